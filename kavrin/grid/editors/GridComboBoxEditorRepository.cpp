/*
 * Sets up a combo box column with 0 as its default value and an empty item list.
 */
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridComboBoxEditor.h"

#include <QStringList>

namespace Kavrin {

GridComboBoxEditorRepository::GridComboBoxEditorRepository()
{
    m_defaultDisplayValue = QVariant(0);
    m_defaultEditValue = QVariant(0);
}

GridEditor *GridComboBoxEditorRepository::createEditor()
{
    return new GridComboBoxEditor();
}

void GridComboBoxEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    GridEditorRepository::initialize(view, binding);
    // An empty string list is still a type that fillFromItems accepts, so filling from this
    // default empties the box.
    setDefaultValue(QVariant(QStringList()), Qt::ItemDataRole(ComboBoxItemsRole));
}

} // namespace Kavrin
