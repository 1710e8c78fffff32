/*
 * Paints a subclass's content with an edge line and a drop shadow, through a cached pixmap.
 * paintEvent() compares the cache with the current size, pixel ratio, palette and font, and calls
 * renderPicture() on a mismatch. Resizing or contentChanged() empties the cache, which forces the
 * next paint to render. The pixmap is larger than the primitive by shadowMargin() on each side,
 * and clipRect(), rendering and drawing must all use that same margin.
 */
#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QGraphicsDropShadowEffect>
#include <QPaintDevice>
#include <QPainter>

namespace Kavrin {

GridWinShadowedPrimitive::GridWinShadowedPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

GridWinShadowedPrimitive::~GridWinShadowedPrimitive() = default;

int GridWinShadowedPrimitive::shadowMargin() const
{
    // Has to hold the blur of 30 plus the offset of 5 set in renderPicture().
    return kvr_DPIScaled(50, control());
}

QRect GridWinShadowedPrimitive::clipRect() const
{
    const int m = shadowMargin();
    return rect().adjusted(-m, -m, m, m);
}

QColor GridWinShadowedPrimitive::edgeColor(const QPalette &palette)
{
    // Adjusted against Base first, then the result against AlternateBase.
    const QColor base = kvr_colorWithContrast(palette.color(QPalette::Mid), palette.color(QPalette::Base), 3.0);
    return kvr_colorWithContrast(base, palette.color(QPalette::AlternateBase), 3.0);
}

QColor GridWinShadowedPrimitive::shadowColor(const QPalette &palette)
{
    // A grey shadow is lighter than the darkest grounds and shows nothing
    // there: under a dark look it is black.
    return kvr_isColorLight(palette.color(QPalette::Base)) ? QColor(40, 40, 40, 245) : QColor(0, 0, 0, 255);
}

void GridWinShadowedPrimitive::resizeEvent(const QRect &rect)
{
    // A picture of the old size is never drawn again.
    m_picture = QPixmap();
    GraphicPrimitive::resizeEvent(rect);
}

void GridWinShadowedPrimitive::contentChanged()
{
    // Only drops the picture; no repaint is requested here.
    m_picture = QPixmap();
}

QPixmap GridWinShadowedPrimitive::renderPicture(qreal pixelRatio)
{
    const int m = shadowMargin();
    const QSize size(width() + 2 * m, height() + 2 * m);
    QPixmap content(size * pixelRatio);
    content.setDevicePixelRatio(pixelRatio);
    content.fill(Qt::transparent);
    {
        // The inner block ends the painter before the effect reads the pixmap.
        QPainter painter(&content);
        painter.translate(m, m);
        paintContent(&painter);
        if (!drawsOwnEdge()) {
            painter.setPen(edgeColor(control() ? control()->palette() : QPalette()));
            painter.setBrush(Qt::NoBrush);
            // For a popup of 100 by 60 the line runs through x = -1 and 100 and y = -1 and 60,
            // just outside the content's 0..99 and 0..59.
            painter.drawRect(QRect(-1, -1, width() + 1, height() + 1));
        }
    }
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(shadowColor(control() ? control()->palette() : QPalette()));
    shadow->setOffset(0, 5);
    shadow->setBlurRadius(30);
    return kvr_renderPixmapWithEffect(content, shadow, 1.0);
}

void GridWinShadowedPrimitive::paintEvent(QPainter &painter)
{
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QPalette palette = control() ? control()->palette() : QPalette();
    const QFont font = control() ? control()->font() : QFont();
    const int m = shadowMargin();
    // Must be computed as in renderPicture(): at ratio 2, a width of 100 with a margin of 50 gives
    // 400 pixels. A differing result would render the shadow anew on every paint.
    const QSize pixels = QSize(width() + 2 * m, height() + 2 * m) * pixelRatio;
    if (m_picture.isNull() || m_picture.size() != pixels || m_picture.devicePixelRatio() != pixelRatio
        || !(m_palette.isCopyOf(palette) || m_palette == palette) || m_font != font) {
        m_picture = renderPicture(pixelRatio);
        m_picture.setDevicePixelRatio(pixelRatio);
        m_palette = palette;
        m_font = font;
    }
    painter.drawPixmap(-m, -m, m_picture);
}

} // namespace Kavrin
