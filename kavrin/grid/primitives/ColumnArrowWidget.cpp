#include "kavrin/grid/primitives/ColumnArrowWidget.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace Kavrin {

namespace {

constexpr int ArrowExtent = 11;

} // namespace

ColumnArrowWidget::ColumnArrowWidget(QWidget *grid, int direction)
    : GridTranslucentWindow(grid), m_direction(direction)
{
    setGeometry(0, 0, ArrowExtent, ArrowExtent);
    // A window does not inherit its parent's palette: the grid's look decides.
    const QPalette &palette = grid ? grid->palette() : this->palette();
    const QPalette::ColorGroup group = palette.currentColorGroup();
    m_color = kvr_isColorLight(palette.color(group, QPalette::Window)) ? QColor(Qt::darkRed) : QColor(Qt::red);
    // The arrows stand beside the header, over the grid's window and its
    // rows: the red moves off each ground it does not read on (plain red
    // reads under 3:1 on the mid-grey looks).
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        m_color = GridCloseButtonPrimitive::redOn(palette.color(group, ground), m_color);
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
    // The caret's ink fills the widget: drawn at its em size it covered a
    // third of it, a few pixels hardly seen.
    SegoeMDL2Font font;
    font.setPixelSize(100);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString(QChar(SegoeMDL2Font::code(symbol))));
    const QRectF ink = glyph.boundingRect();
    if (ink.isEmpty())
        return;
    // Turned about the centre, so the glyph fills the widget at any angle.
    QTransform rotation;
    rotation.translate(width() / 2.0, height() / 2.0);
    rotation.rotate(angle);
    rotation.translate(-width() / 2.0, -height() / 2.0);
    const QRectF mapped = rotation.mapRect(QRectF(rect()));
    const double scale = qMin(mapped.width() / ink.width(), mapped.height() / ink.height());
    painter.setTransform(rotation.inverted(), true);
    painter.translate(mapped.center());
    painter.scale(scale, scale);
    painter.translate(-ink.center());
    painter.fillPath(glyph, m_color);
}

} // namespace Kavrin
