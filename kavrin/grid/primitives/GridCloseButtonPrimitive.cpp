#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/FluentIcons.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QPainter>

namespace Kavrin {

namespace {

// The pressed or hovered cross, moved off a ground it does not stand out
// from: darker on a light one, towards a light red on a dark one (towards
// white it would turn the grey pink of the resting cross).
const QColor CloseRed(0xC2, 0x1C, 0x14);
const QColor LightRed(0xFF, 0xB4, 0xAC);
// The cross is a thin mark: at 13 pixels its strokes cover no pixel whole,
// so it needs at least the contrast of body text to show 3:1 on the screen;
// a red moved off its ground goes further, as red strokes lose more.
constexpr double MarkContrast = 4.5;
constexpr double MovedRedContrast = 7.0;

} // namespace

QColor GridCloseButtonPrimitive::redOn(const QColor &ground)
{
    return redOn(ground, CloseRed);
}

QColor GridCloseButtonPrimitive::redOn(const QColor &ground, const QColor &red)
{
    if (kvr_contrastRatio(red, ground) >= MarkContrast)
        return red;
    return kvr_isColorLight(ground) ? kvr_colorWithContrast(red, ground, MovedRedContrast)
                                    : StyleHelper::colorStandingOut(red, ground, LightRed, MovedRedContrast);
}

GridCloseButtonPrimitive::GridCloseButtonPrimitive(GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
{
    setToolTip(GridBase::tr_compatible("Close"));
}

GridCloseButtonPrimitive::~GridCloseButtonPrimitive() = default;

QSize GridCloseButtonPrimitive::sizeHint() const
{
    return kvr_DPIScaled(QSize(13, 13), control());
}

void GridCloseButtonPrimitive::paintEvent(QPainter &painter)
{
    const QRect r = boundedRect();
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(height(), height()), r);
    painter.save();
    QColor ground = m_ground.isValid() ? m_ground
                    : control()        ? control()->palette().color(QPalette::Window)
                                       : QColor(Qt::white);
    if (isDown()) {
        // Held, the cross was the hovered red one pixel lower: a held face
        // under it tells the press.
        ground = StyleHelper::heldFace(ground);
        painter.fillRect(square, ground);
        const int shift = kvr_DPIScaled(1, control());
        painter.translate(shift, shift);
    }
    // Bold: at 13 pixels the regular strokes cover no pixel whole, and the
    // hovered red read under 3:1 on the darker grounds.
    const QIcon icon = FluentIcons::icon(FluentIcons::Dismiss, QColor(), QFont::Bold);
    if (isDown()) {
        // No red reads on every held face: the cross takes the face's farthest ink.
        painter.setPen(StyleHelper::farthestFrom(ground));
        painter.setOpacity(1.0);
    } else if (isMouseOver()) {
        painter.setPen(redOn(ground));
        painter.setOpacity(1.0);
    } else {
        // At half opacity the thin cross was lost on every ground: at rest it
        // is opaque in the pen's colour, or the text's where the pen does not
        // read; the red under the pointer still sets it apart.
        QColor rest = painter.pen().color();
        if (kvr_contrastRatio(rest, ground) < MarkContrast) {
            const QColor text = control() ? control()->palette().color(QPalette::WindowText) : QColor(Qt::black);
            rest = kvr_colorWithContrast(text, ground, MarkContrast);
        }
        painter.setPen(rest);
        painter.setOpacity(1.0);
    }
    icon.paint(&painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

} // namespace Kavrin
