#include "kavrin/grid/primitives/ColumnArrowWidget.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"

#include <QPainter>
#include <QTransform>

namespace Kavrin {

namespace {

constexpr int ArrowExtent = 11;

} // namespace

ColumnArrowWidget::ColumnArrowWidget(QWidget *grid, int direction)
    : GridTranslucentWindow(grid), m_direction(direction)
{
    setGeometry(0, 0, ArrowExtent, ArrowExtent);
    const QPalette &palette = this->palette();
    m_color = kvr_isColorLight(palette.color(palette.currentColorGroup(), QPalette::Window)) ? QColor(Qt::darkRed)
                                                                                           : QColor(Qt::red);
}

ColumnArrowWidget::~ColumnArrowWidget() = default;

QSize ColumnArrowWidget::sizeHint() const
{
    return QSize(ArrowExtent, ArrowExtent);
}

void ColumnArrowWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    SegoeMDL2Font::IconSymbol symbol = SegoeMDL2Font::CaretRightSolid;
    qreal angle = 0;
    switch (m_direction) {
    case 1:
        symbol = SegoeMDL2Font::CaretLeftSolid;
        break;
    case 3:
        angle = 90;
        break;
    case 4:
        angle = -90;
        break;
    default:
        break;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Turned about the centre, so the glyph fills the widget at any angle.
    QTransform rotation;
    rotation.translate(width() / 2.0, height() / 2.0);
    rotation.rotate(angle);
    rotation.translate(-width() / 2.0, -height() / 2.0);
    const QRect mapped = rotation.mapRect(rect());
    painter.setTransform(rotation.inverted(), true);
    SegoeMDL2Font::paintSymbol(&painter, symbol, mapped, m_color);
}

} // namespace Kavrin
