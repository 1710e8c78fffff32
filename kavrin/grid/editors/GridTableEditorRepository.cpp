/*
 * Creates GridTableEditor objects for table cells and sets their button icon, loaded from the
 * resources with its magenta pixels masked out; a picture that fails to load stays empty.
 */
#include "kavrin/grid/editors/GridTableEditorRepository.h"

#include "kavrin/grid/editors/GridTableEditor.h"

#include <QBitmap>
#include <QPixmap>

namespace Kavrin {

GridTableEditorRepository::GridTableEditorRepository()
{
    QPixmap icon(QStringLiteral(":res/Grid/combobox_table_icon.png"));
    // The picture's ground is magenta.
    if (!icon.isNull())
        icon.setMask(icon.createMaskFromColor(Qt::magenta));
    setIcon(QIcon(icon));
}

GridEditor *GridTableEditorRepository::createEditor()
{
    return new GridTableEditor();
}

} // namespace Kavrin
