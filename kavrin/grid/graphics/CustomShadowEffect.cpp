/*
 * Draws a blurred, coloured copy of the source's shape, slightly enlarged, and the source itself
 * on top. The distance and the blur radius set how far the shadow reaches, so their setters renew
 * the bounding rectangle, while a new colour needs only a repaint.
 */
#include "kavrin/grid/graphics/CustomShadowEffect.h"

#include <QPainter>

// Qt exports this function but declares it in no public header, so it is declared here by hand.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);
QT_END_NAMESPACE

namespace Kavrin {

CustomShadowEffect::CustomShadowEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void CustomShadowEffect::setDistance(double distance)
{
    m_distance = distance;
    updateBoundingRect();
}

void CustomShadowEffect::setBlurRadius(double radius)
{
    m_blurRadius = radius;
    updateBoundingRect();
}

void CustomShadowEffect::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QRectF CustomShadowEffect::boundingRectFor(const QRectF &rect) const
{
    // With distance 4 and radius 10 each side grows by 14: a 100 by 50 source gets 128 by 78.
    const double grow = m_distance + m_blurRadius;
    return rect.united(rect.adjusted(-grow, -grow, grow, grow));
}

void CustomShadowEffect::draw(QPainter *painter)
{
    if (m_distance + m_blurRadius <= 0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;
    const QTransform transform = painter->worldTransform();
    // The pixmap and its offset are in device coordinates, so the painter's transform must not
    // apply again.
    painter->setWorldTransform(QTransform());

    // A distance of 4 stretches the pixmap by 8 pixels and shifts it by -4, which keeps it
    // centred.
    const int grow = qRound(2 * m_distance);
    const QSize size = pixmap.size() + QSize(grow, grow);
    QImage spread(size, QImage::Format_ARGB32_Premultiplied);
    spread.fill(0);
    {
        QPainter p(&spread);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(QRectF(QPointF(-m_distance, -m_distance), QSizeF(size)), pixmap, QRectF(pixmap.rect()));
    }
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        qt_blurImage(&p, spread, m_blurRadius, false, true);
    }
    {
        QPainter p(&shadow);
        // SourceIn keeps the blurred alpha and swaps in the colour, whose own alpha weakens the
        // shadow further.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), m_color);
    }
    painter->drawImage(offset, shadow);
    painter->drawPixmap(offset, pixmap);
    painter->setWorldTransform(transform);
}

} // namespace Kavrin
