#include "kavrin/widgets/ColorButton.h"

#include "kavrin/styles/StyleDrawHelpers.h"

#include <QGradient>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace Kavrin {

namespace {

// The colour the swatch shows. A gradient or texture brush carries no
// colour of its own (black), so its text colour follows what is painted.
QColor shownColor(const QBrush &brush)
{
    if (const QGradient *gradient = brush.gradient()) {
        const QGradientStops stops = gradient->stops();
        if (stops.isEmpty())
            return brush.color();
        double r = 0, g = 0, b = 0;
        for (const QGradientStop &stop : stops) {
            r += stop.second.redF();
            g += stop.second.greenF();
            b += stop.second.blueF();
        }
        const double n = double(stops.size());
        return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
    }
    if (brush.style() == Qt::TexturePattern) {
        const QImage texture = brush.textureImage();
        if (!texture.isNull())
            return texture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    return brush.color();
}

} // namespace

class ColorButtonPrivate
{
public:
    explicit ColorButtonPrivate(ColorButton *owner)
        : m_owner(owner)
    {
    }
    ColorButton *kvr_p() const { return m_owner; }

    ColorButton *m_owner;
    QBrush brush;
};

ColorButton::ColorButton(const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_d(new ColorButtonPrivate(this))
{
    m_d->brush = QBrush(color);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_MouseTracking);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Light, Qt::white);
    setPalette(palette);
}

ColorButton::~ColorButton()
{
    delete m_d;
}

QColor ColorButton::color() const
{
    return m_d->brush.color();
}

QBrush ColorButton::brush() const
{
    return m_d->brush;
}

void ColorButton::setColor(const QColor &color)
{
    if (m_d->brush.color() == color)
        return;
    m_d->brush.setColor(color);
    Q_EMIT colorChanged(color);
    update();
}

void ColorButton::setBrush(const QBrush &brush)
{
    if (m_d->brush == brush)
        return;
    m_d->brush = brush;
    update();
}

QSize ColorButton::sizeHint() const
{
    return kvr_DPIScaled(QSize(40, 40), this);
}

void ColorButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ColorButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void ColorButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // The light follows the pointer.
    update();
}

void ColorButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        kvr_clickLight(this);
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect rect(0, 0, width(), height());
    const QColor color = m_d->brush.color();
    painter.fillRect(rect, m_d->brush);
    painter.setPen(kvr_isColorLight(shownColor(m_d->brush)) ? Qt::black : Qt::white);
    painter.drawText(rect, Qt::AlignCenter, text());
    const bool hovered = underMouse();
    if (hovered)
        kvr_paintLight(this, &painter, rect);
    painter.setPen(QPen(color.darker(150), kvr_DPIScaled(1, this)));
    painter.setBrush(Qt::NoBrush);
    kvr_drawRect(&painter, rect);
    if (hovered)
        kvr_paintLightFrame(this, &painter, rect);
}

} // namespace Kavrin
