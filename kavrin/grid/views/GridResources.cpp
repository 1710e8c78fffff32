/*
 * Makes the grid's compiled-in images and translations available and turns such an image into a
 * mouse cursor.
 */
#include "GridResources.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTransform>
#include <QtCore/qglobal.h>

// The resource initializers are declared where Q_INIT_RESOURCE stands, and
// they live outside any namespace.
static void kvr_initGridResources()
{
    Q_INIT_RESOURCE(kavrin_grid_images);
    Q_INIT_RESOURCE(kavrin_grid_translations);
}

namespace Kavrin {

void kvr_registerGridResources()
{
    kvr_initGridResources();
}

QCursor kvr_gridCursor(const QString &name, int degrees)
{
    const QImage image(QStringLiteral(":res/Grid/%1.png").arg(name));
    if (image.isNull())
        return QCursor();
    // The mask and the hot spot come from the turned pixmap: a 16x32 image turned by 90 degrees
    // becomes 32x16, with its hot spot at (16, 8).
    QPixmap pixmap = QPixmap::fromImage(degrees ? image.transformed(QTransform().rotate(degrees)) : image);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta));
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

} // namespace Kavrin
