#include "kavrin/widgets/ColorButton.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace Kavrin {

namespace {

// The lowest contrast a pen has over the pixels of the box. A gradient or a
// texture is judged by what lies under the text, not by a mean colour: a
// pale end or a light square under a white label hid it.
double lowestContrast(const QImage &swatch, const QRect &box, const QColor &pen)
{
    double lowest = 21;
    const QRect r = box & swatch.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(swatch.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            lowest = std::min(lowest, kvr_contrastRatio(QColor::fromRgb(line[x]), pen));
    }
    return lowest;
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

int ColorButton::labelMargin() const
{
    return kvr_DPIScaled(4, this);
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
    if (!text().isEmpty()) {
        // The label keeps clear of the frame where the button has the room;
        // a label wider than that keeps all of its text.
        const QString shown = text();
        const int textWidth = fontMetrics().horizontalAdvance(shown);
        const int margin = std::clamp((rect.width() - textWidth) / 2, 0, labelMargin());
        const QRect room = rect.adjusted(margin, 0, -margin, 0);
        const QRect box = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                              fontMetrics().boundingRect(shown).size(), room)
                              .adjusted(-1, -1, 1, 1);
        // Black or white, whichever reads better on the pixels under the text.
        QImage swatch(rect.size(), QImage::Format_RGB32);
        swatch.fill(palette().color(backgroundRole()));
        QPainter(&swatch).fillRect(rect, m_d->brush);
        const double black = lowestContrast(swatch, box, Qt::black);
        const double white = lowestContrast(swatch, box, Qt::white);
        const QColor pen = black >= white ? QColor(Qt::black) : QColor(Qt::white);
        // Where neither reads over the whole box (a checker, a gradient from
        // dark to light), the letters get a rim of the other colour; so they
        // do over a texture or a hatch, whose edges cut through the letters
        // even where the pen reads on every pixel. A plate under the whole
        // label hid the gradient or texture the button stands for.
        const Qt::BrushStyle style = m_d->brush.style();
        const bool patterned =
            style == Qt::TexturePattern || (style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern);
        if (patterned || std::max(black, white) < 4.5) {
            QColor rim = black >= white ? QColor(Qt::white) : QColor(Qt::black);
            rim.setAlpha(215);
            QPainterPath path;
            const QFontMetrics metrics = fontMetrics();
            const QString plain = QString(shown).remove(QLatin1Char('&'));
            const QPoint origin(room.left() + (room.width() - metrics.horizontalAdvance(plain)) / 2,
                                room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent());
            path.addText(origin, font(), plain);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.strokePath(path, QPen(rim, kvr_DPIScaled(2, this), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(path, pen);
            painter.restore();
        } else {
            painter.setPen(pen);
            painter.drawText(room, Qt::AlignCenter, shown);
        }
    }
    const bool hovered = underMouse();
    if (hovered)
        kvr_paintLight(this, &painter, rect);
    // The frame is the swatch's edge: where the swatch is about the colour of
    // what it stands on, the frame leans away from that ground to 3:1.
    QColor frame = color.darker(150);
    const QWidget *parent = parentWidget();
    const QColor ground = parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
    if (StyleHelper::contrastRatio(color, ground) < 3.0)
        frame = StyleHelper::colorStandingOutOn(frame, ground, 3.0);
    painter.setPen(QPen(frame, kvr_DPIScaled(1, this)));
    painter.setBrush(Qt::NoBrush);
    kvr_drawRect(&painter, rect);
    if (hovered)
        kvr_paintLightFrame(this, &painter, rect);
}

} // namespace Kavrin
