#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <cmath>

namespace Kavrin {

namespace {

// A caption is text: it reads at the text threshold on its button.
constexpr double CaptionContrast = 4.5;
// The least room between a caption and its button's edge, at 96 DPI.
constexpr int CaptionInset = 6;
// The glass lifts the ground under the caption by up to about 1.7 in ratio:
// the flat grounds keep that margin over the threshold.
constexpr double GroundContrast = 7.5;

} // namespace

GridShadeButtonPrimitive::StateGrounds GridShadeButtonPrimitive::stateGrounds(const QPalette &pal)
{
    StateGrounds grounds{pal.color(QPalette::Mid), pal.color(QPalette::Light), pal.color(QPalette::Dark), QColor()};
    const QColor text = pal.color(QPalette::Text);
    // Some themes give the three roles one colour, or nearly: the states would
    // look alike. Hovered then goes towards the text, pressed into the dark.
    if (kvr_contrastRatio(grounds.hovered, grounds.rest) < 1.15)
        grounds.hovered = kvr_mixColors(grounds.rest, text, 0.2);
    if (kvr_contrastRatio(grounds.pressed, grounds.rest) < 1.15)
        grounds.pressed = kvr_mixColors(grounds.rest, Qt::black, 0.3);
    // The caption stays readable on every ground: all three move away
    // from the text colour alike, so that they stay apart.
    const QColor away = kvr_isColorLight(text) ? QColor(Qt::black) : QColor(Qt::white);
    const StateGrounds chosen = grounds;
    for (int step = 1; step <= 20; ++step) {
        if (kvr_contrastRatio(text, grounds.rest) >= GroundContrast
            && kvr_contrastRatio(text, grounds.hovered) >= GroundContrast
            && kvr_contrastRatio(text, grounds.pressed) >= GroundContrast)
            break;
        const double t = step / 20.0;
        grounds = {kvr_mixColors(chosen.rest, away, t), kvr_mixColors(chosen.hovered, away, t),
                   kvr_mixColors(chosen.pressed, away, t), QColor()};
    }
    // Moved for the caption, the grounds came within 1.01 to 1.4:1 of each
    // other in some themes. A hover whose fill stays near the rest one keeps
    // the rest fill and is told by a rim standing out from it, which a press
    // keeps. A press leans further, dark first, until its fill stands apart
    // from rest and hover; where the caption leaves it no room, the rest fill
    // (and a hover that shares it) gives way, the least that makes room.
    constexpr double Apart = StyleHelper::StateFillApart;
    // The glass over a fill moves it a little: a press is sought with room.
    constexpr double PressApart = Apart + 0.1;
    const auto reads = [&text](const QColor &ground) { return kvr_contrastRatio(text, ground) >= GroundContrast; };
    const auto pressedApart = [&](const QColor &rest, const QColor &hovered, const QColor &end, QColor *pressed) {
        const auto apart = [&](const QColor &color) {
            return kvr_contrastRatio(color, rest) >= PressApart && kvr_contrastRatio(color, hovered) >= PressApart;
        };
        if (apart(*pressed))
            return true;
        for (int step = 1; step <= 40; ++step) {
            const QColor candidate = kvr_mixColors(*pressed, end, step / 40.0);
            if (!reads(candidate))
                break;
            if (apart(candidate)) {
                *pressed = candidate;
                return true;
            }
        }
        return false;
    };
    const StateGrounds read = grounds;
    bool hoverApart = kvr_contrastRatio(read.hovered, read.rest) >= Apart;
    bool pressApart = false;
    // A press goes dark where it can, the rest fill giving way a little for
    // it; a hover apart by its own fill that leaves a press no room gives way
    // to the rest fill and the rim.
    for (const QColor &pressEnd : {QColor(Qt::black), QColor(Qt::white)}) {
        for (const bool ownHover : {hoverApart, false}) {
            for (int step = 0; step <= 20 && !pressApart; ++step) {
                for (const QColor &end : {away, text}) {
                    const QColor rest = kvr_mixColors(read.rest, end, step / 20.0);
                    const QColor hovered = ownHover ? read.hovered : rest;
                    if (step > 0 && (!reads(rest) || (ownHover && kvr_contrastRatio(hovered, rest) < PressApart)))
                        continue;
                    QColor pressed = read.pressed;
                    if (pressedApart(rest, hovered, pressEnd, &pressed)) {
                        grounds = {rest, hovered, pressed, QColor()};
                        pressApart = true;
                        hoverApart = ownHover;
                        break;
                    }
                }
            }
            if (pressApart)
                break;
        }
        if (pressApart)
            break;
    }
    if (!pressApart && !hoverApart)
        grounds.hovered = grounds.rest;
    if (!hoverApart || !pressApart) {
        const QColor mark = pal.color(QPalette::Highlight);
        grounds.rim = StyleHelper::colorStandingOutOn(mark, grounds.rest, StyleHelper::StateMarkApart);
        for (const QColor &fill : {grounds.hovered, grounds.pressed})
            grounds.rim = StyleHelper::colorStandingOutOn(grounds.rim, fill, StyleHelper::StateMarkApart);
    }
    return grounds;
}

QColor GridShadeButtonPrimitive::rimOnGlass(const QColor &rim, const QColor &rest, const Glass &glass, const QSize &size,
                                            const QColor &page)
{
    if (!rim.isValid() || size.isEmpty())
        return rim;
    // The rim lies where the glass at rest draws its own edge, darker or
    // lighter than its fill: it stands out from that edge too.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    {
        QPainter painter(&image);
        paintGlass(&painter, glass, rest, image.rect());
    }
    const int w = size.width();
    const int h = size.height();
    const QPoint points[] = {{0, h / 2}, {w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}};
    QColor result = rim;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QPoint &point : points)
            result = StyleHelper::colorStandingOutOn(result, image.pixelColor(point), StyleHelper::StateMarkApart);
    }
    return result;
}

void GridShadeButtonPrimitive::paintRim(QPainter *painter, const QColor &rim, const QRect &rect)
{
    if (!rim.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(rim);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

GridShadeButtonPrimitive::Glass GridShadeButtonPrimitive::shadeGlass()
{
    return {QImage(QStringLiteral(":res/grid_glass_bg.png")), 6, 6, 5, 5};
}

QColor GridShadeButtonPrimitive::captionColor(const QColor &text, const QColor &ground, const Glass &glass,
                                              int height)
{
    if (ground.alpha() == 0)
        return text;
    const QImage &picture = glass.picture;
    // The caption's rows (the middle two fifths) as rows of the picture, which
    // keeps its borders and stretches its middle.
    QList<QColor> seen{ground};
    const int middle = height - glass.top - glass.bottom;
    const int pictureMiddle = picture.height() - glass.top - glass.bottom;
    if (!picture.isNull() && middle > 0 && pictureMiddle > 0) {
        const auto shineAt = [&](int row) {
            return picture.pixelColor(picture.width() / 2, qBound(0, row, picture.height() - 1));
        };
        for (int y = height * 3 / 10; y < height * 7 / 10; ++y) {
            QColor shine;
            if (y < glass.top) {
                shine = shineAt(y);
            } else if (y >= height - glass.bottom) {
                shine = shineAt(picture.height() - (height - y));
            } else {
                // Stretched smoothly: between the two nearest rows of the picture.
                const double at = glass.top + (y - glass.top + 0.5) * pictureMiddle / middle - 0.5;
                const int row = int(std::floor(at));
                const QColor above = shineAt(row);
                const QColor below = shineAt(row + 1);
                const double t = at - row;
                shine = kvr_mixColors(above, below, t);
                shine.setAlphaF(float(above.alphaF() + (below.alphaF() - above.alphaF()) * t));
            }
            seen.append(kvr_mixColors(ground, QColor(shine.rgb()), shine.alphaF()));
        }
    }
    const auto worst = [&](const QColor &pen) {
        double result = 21.0;
        for (const QColor &color : std::as_const(seen))
            result = qMin(result, kvr_contrastRatio(pen, color));
        return result;
    };
    // The palette's colour where it reads; else that colour moved towards
    // white or black until it reads on the glass; else whichever extreme
    // reads best.
    if (worst(text) >= CaptionContrast)
        return text;
    // The glass is sampled here, not painted: a moved colour keeps a margin.
    const double wanted = CaptionContrast * 1.05;
    QColor best = text;
    for (int step = 1; step <= 20; ++step) {
        for (const QColor &extreme : {QColor(Qt::white), QColor(Qt::black)}) {
            const QColor pen = kvr_mixColors(text, extreme, step / 20.0);
            if (worst(pen) >= wanted)
                return pen;
            if (worst(pen) > worst(best))
                best = pen;
        }
    }
    return best;
}

GridShadeButtonPrimitive::GridShadeButtonPrimitive(GraphicPrimitive *parent)
    : QObject(nullptr)
    , GraphicPrimitive(parent)
{
}

GridShadeButtonPrimitive::~GridShadeButtonPrimitive() = default;

void GridShadeButtonPrimitive::setText(const QString &text)
{
    m_text = text;
    update();
}

void GridShadeButtonPrimitive::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void GridShadeButtonPrimitive::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void GridShadeButtonPrimitive::click(QMouseEvent *)
{
    Q_EMIT clicked();
}

void GridShadeButtonPrimitive::paintTexture(QPainter *painter, const QColor &color, const QRect &rect)
{
    paintGlass(painter, glass(), color, rect);
}

GridShadeButtonPrimitive::Glass GridShadeButtonPrimitive::glass() const
{
    return shadeGlass();
}

void GridShadeButtonPrimitive::paintGlass(QPainter *painter, const Glass &glass, const QColor &color,
                                          const QRect &rect)
{
    if (glass.picture.isNull()) {
        // Without its picture the button keeps its colour.
        painter->fillRect(rect, color);
        return;
    }
    kvr_draw_tinted_texture(painter, rect, glass.picture, color, glass.left, glass.top, glass.right, glass.bottom);
}

QPalette GridShadeButtonPrimitive::palette() const
{
    QPalette result = control() ? control()->palette() : QPalette();
    const QPalette &theme = GridBase::themeManager()->palette();
    const struct
    {
        QPalette::ColorRole role;
        QPalette::ColorRole from;
    } roles[] = {{QPalette::Mid, QPalette::Mid},
                 {QPalette::Light, QPalette::Light},
                 {QPalette::Dark, QPalette::Dark},
                 {QPalette::Button, QPalette::Dark}};
    for (const auto &r : roles)
        result.setBrush(r.role, QBrush(theme.color(QPalette::Current, r.from)));
    return result;
}

bool GridShadeButtonPrimitive::isDown() const
{
    return isLeftButtonPressed() && isMouseOverRecursive();
}

QSize GridShadeButtonPrimitive::sizeHint() const
{
    QWidget *widget = control() ? control()->parentWidget() : nullptr;
    // Sized as a header item without a column, at zoom 1.
    QSize size = kvr_getItemSizeHint(widget, nullptr, control() ? control()->font() : QFont(), 1.0, m_text, nullptr);
    if (!m_icon.isNull())
        size.rwidth() += size.height() + 6;
    // The header's margin is widened to the caption's inset on either side.
    const int margin = widget ? kvr_gridPixelMetric(QStyle::PM_HeaderMargin, widget) : 0;
    size.rwidth() += 2 * qMax(0, captionInset() - margin);
    return size;
}

int GridShadeButtonPrimitive::captionInset() const
{
    QWidget *widget = control() ? control()->parentWidget() : nullptr;
    const int margin = widget ? kvr_gridPixelMetric(QStyle::PM_HeaderMargin, widget) : 0;
    return qMax(margin, kvr_DPIScaled(CaptionInset, widget));
}

void GridShadeButtonPrimitive::paintEvent(QPainter &painter)
{
    const QPalette pal = palette();
    painter.save();
    const StateGrounds grounds = stateGrounds(pal);
    QColor color = Qt::transparent;
    if (isDown())
        color = grounds.pressed;
    else if (isMouseOver())
        color = grounds.hovered;
    else if (!m_flat)
        color = grounds.rest;

    QRect r(0, 0, width(), height());
    if (color != QColor(Qt::transparent))
        paintTexture(&painter, color, r);
    if (isDown() || isMouseOver())
        paintRim(&painter, rimOnGlass(grounds.rim, grounds.rest, glass(), r.size(), pal.color(QPalette::Window)), r);

    // The caption keeps off the button's edges.
    const int margin = captionInset();
    r.adjust(margin, 0, -margin, 0);

    if (control())
        painter.setFont(control()->font());
    painter.setPen(color == QColor(Qt::transparent) ? pal.color(QPalette::Text)
                                                    : captionColor(pal.color(QPalette::Text), color, glass(), height()));
    painter.setOpacity(1.0);
    if (isDown())
        painter.translate(1, 1);
    const bool enabled = control() && control()->isEnabled();
    const Qt::Alignment textAlignment =
        m_text.isEmpty() ? (Qt::AlignHCenter | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, pal, r, m_icon, QSize(height(), height()), enabled,
                            textAlignment, m_text, textAlignment, Qt::ElideRight, 6, nullptr, QString(),
                            Qt::CaseInsensitive);
    painter.restore();
}

void GridShadeButtonPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    update();
    if (m_hoverToParent && parentGP())
        parentGP()->mouseMoveEvent(point, event);
}

void GridShadeButtonPrimitive::mousePressEvent(const QPoint &, QMouseEvent *)
{
    update();
}

void GridShadeButtonPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *event)
{
    update();
    if (checkClickEvent(event, false, Qt::LeftButton))
        click(event);
}

void GridShadeButtonPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *)
{
    update();
}

void GridShadeButtonPrimitive::mouseOverEvent(const QPoint &point)
{
    update();
    if (m_hoverToParent && parentGP())
        parentGP()->mouseOverEvent(point);
}

void GridShadeButtonPrimitive::mouseOutEvent()
{
    update();
    if (m_hoverToParent && parentGP())
        parentGP()->mouseOutEvent();
}

void GridShadeButtonPrimitive::toolTipEvent(const QPoint &, QHelpEvent *event)
{
    if (m_toolTip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), m_toolTip, control());
    event->accept();
}

} // namespace Kavrin
