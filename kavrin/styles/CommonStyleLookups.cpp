#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace Kavrin {

QBrush CommonStylePrivate::brushSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.brushSubControl(className, subControl, group, role);
}

QColor CommonStylePrivate::colorSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.colorSubControl(className, subControl, group, role);
}

int CommonStylePrivate::colorBrightness(const QColor &color)
{
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}


QColor CommonStylePrivate::readableTextColor(const QPalette &palette, const QColor &ground, const QColor &preferred)
{
    // Body text needs 4.5:1; the text roles come first, then the grounds.
    constexpr double Readable = 4.5;
    if (StyleHelper::contrastRatio(preferred, ground) >= Readable)
        return preferred;
    QColor best = preferred;
    double bestRatio = StyleHelper::contrastRatio(preferred, ground);
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                            QPalette::HighlightedText, QPalette::Base, QPalette::Window,
                                            QPalette::Dark, QPalette::Shadow }) {
        const QColor candidate = palette.color(role);
        const double ratio = StyleHelper::contrastRatio(candidate, ground);
        if (ratio >= Readable)
            return candidate;
        if (ratio > bestRatio) {
            best = candidate;
            bestRatio = ratio;
        }
    }
    // No role reads there: the best one leans to black or white until it does.
    return StyleHelper::colorStandingOutOn(best, ground, Readable);
}

QColor CommonStylePrivate::checkedMarkColor(const QPalette &palette)
{
    // The highlight, or the button text where the highlight is too faint on
    // a dark page: a mark of its own, apart from the pressed look.
    const QColor ground = palette.color(QPalette::Button);
    const QColor highlight = palette.color(QPalette::Highlight);
    if (StyleHelper::contrastRatio(highlight, ground) >= 3.0)
        return highlight;
    return palette.color(QPalette::ButtonText);
}

QColor CommonStylePrivate::markColor(const QColor &preferred, const QColor &ground, double ratio)
{
    QColor mark = preferred;
    const bool lightGround = kvr_isColorLight(ground);
    for (int step = 0; step < 24 && StyleHelper::contrastRatio(mark, ground) < ratio; ++step)
        mark = lightGround ? mark.darker(112) : mark.lighter(112);
    return mark;
}

QColor CommonStylePrivate::markColorOnAll(const QColor &preferred, const QList<QColor> &grounds, double ratio)
{
    const auto weakest = [&grounds](const QColor &candidate) {
        double least = 21.0;
        for (const QColor &ground : grounds)
            least = std::min(least, StyleHelper::contrastRatio(candidate, ground));
        return least;
    };
    QColor best = preferred;
    double bestRatio = weakest(preferred);
    const QColor first = grounds.isEmpty() ? QColor(Qt::black) : StyleHelper::farthestFrom(grounds.first());
    const QColor second = first == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    for (const QColor &target : { first, second }) {
        for (int step = 1; step <= 20 && bestRatio < ratio; ++step) {
            const QColor candidate = kvr_mixColors(preferred, target, step / 20.0);
            const double ratio = weakest(candidate);
            if (ratio > bestRatio) {
                best = candidate;
                bestRatio = ratio;
            }
        }
    }
    return best;
}

void CommonStylePrivate::drawPopupEdge(QPainter *painter, const QImage &inside, const QColor &preferred,
                                       const QList<QColor> &under)
{
    const QRect r = inside.rect();
    if (r.width() < 3 || r.height() < 3)
        return;
    // Just inside each side, past the frame's own line (the bottom at its
    // start: a caption may stand in its middle).
    QList<QColor> grounds;
    for (const QPoint &p : { QPoint(2, r.height() / 2), QPoint(r.width() - 3, r.height() / 2),
                             QPoint(r.width() / 2, 2), QPoint(2, r.height() - 3) })
        grounds.append(inside.pixelColor(p));
    grounds.append(under);
    painter->save();
    painter->setPen(markColorOnAll(preferred, grounds));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->restore();
}

QColor CommonStylePrivate::galleryFrameColor(const QPalette &palette, const QColor &preferred, bool hot)
{
    // A gallery's frame is the border a user must find: it stands 3:1 from
    // the page it lies on, which a ribbon page paints in Button.
    const QColor page = palette.color(QPalette::Button);
    const QColor target = StyleHelper::farthestFrom(page);
    const QColor rest = StyleHelper::colorStandingOut(preferred, page, target, 3.0);
    if (!hot)
        return rest;
    // The frame at rest already stands out: under the pointer it takes the
    // highlight the ribbon's buttons show there, no fainter than at rest.
    const double ratio = std::max(3.0, StyleHelper::contrastRatio(rest, page));
    const QColor hotFrame = StyleHelper::colorStandingOut(palette.color(QPalette::Highlight), page, target, ratio);
    // A hue of its own is no state a user can see: the highlight stood
    // 1.0-1.4:1 from the resting frame, so it leans on until it is a state
    // apart from it.
    return StyleHelper::colorStandingOut(hotFrame, rest, target, StyleHelper::StateFillApart);
}

QColor CommonStylePrivate::menuEdgeColor(const QPalette &palette)
{
    // A menu lies over the window and differs little from it.
    const QColor base = palette.color(QPalette::Base);
    const QColor window = palette.color(QPalette::Window);
    const QColor edge = StyleHelper::colorStandingOutOn(window, window, 3.0);
    return StyleHelper::colorStandingOutOn(edge, base, 3.0);
}

void CommonStylePrivate::drawGalleryFrame(QPainter *painter, const QRect &rect, const QPalette &palette,
                                          const QColor &preferred, bool hot)
{
    // Two pixels wide under the pointer, so the hover shows beside a rest
    // frame that already stands out.
    const QPen pen(galleryFrameColor(palette, preferred, hot), hot ? 2 : 1, Qt::SolidLine, Qt::SquareCap,
                   Qt::MiterJoin);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(kvr_adjustRect(pen, rect));
    painter->restore();
}

const QMenu *CommonStylePrivate::galleryMenu(const QWidget *gallery)
{
    // A menu holds a gallery through a widget action, which makes it the parent.
    return qobject_cast<const QMenu *>(gallery ? gallery->parentWidget() : nullptr);
}

void CommonStylePrivate::paintGlyph(QPainter *painter, const QIcon &icon, const QRect &rect,
                                    const QStyleOption *option, const QColor &ground)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor text = option->palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QColor ink = enabled ? StyleHelper::colorStandingOutOn(text, ground, 4.5)
                               : text;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage shape = icon.pixmap(rect.size(), ratio, enabled ? QIcon::Normal : QIcon::Disabled)
                       .toImage()
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shape.isNull())
        return;
    {
        QPainter fill(&shape);
        fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
        fill.fillRect(shape.rect(), ink);
    }
    const QSize size = (QSizeF(shape.size()) / shape.devicePixelRatio()).toSize();
    painter->drawImage(QStyle::alignedRect(option->direction, Qt::AlignCenter, size, rect), shape);
}

QPair<QColor, QColor> CommonStylePrivate::menuSelectionColors(const QPalette &palette, bool pressed,
                                                               const QWidget *widget) const
{
    QColor fill = buttonHighlightColor(palette, pressed, false, widget);
    QColor outline = buttonHighlightColor(palette, pressed, true, widget);
    // A hot button fill barely apart from the menu's ground would hide the
    // selection (its faint outline too): outline it in the highlight over a
    // tint of it instead.
    constexpr double Apart = 1.15;
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    if (fill.alpha() == 255 && std::min(StyleHelper::contrastRatio(fill, window), StyleHelper::contrastRatio(fill, base)) < Apart) {
        const QColor highlight = palette.color(QPalette::Highlight);
        fill = QColor::fromRgbF(0.8f * base.redF() + 0.2f * highlight.redF(),
                                0.8f * base.greenF() + 0.2f * highlight.greenF(),
                                0.8f * base.blueF() + 0.2f * highlight.blueF());
        outline = highlight;
    }
    // A fill only a little apart from the menu's ground (1.45:1 in some
    // themes) leaves the selection to its outline: 3:1 from the ground.
    for (const QColor &ground : { window, base }) {
        if (fill.alpha() == 255 && StyleHelper::contrastRatio(fill, ground) < StyleHelper::StateFillApart)
            outline = StyleHelper::colorStandingOutOn(outline, ground, StyleHelper::StateMarkApart);
    }
    return { fill, outline };
}

QPair<QColor, QColor> CommonStylePrivate::hotButtonColors(const QPalette &palette, bool pressed,
                                                           const QWidget *widget) const
{
    const QColor page = palette.color(QPalette::Window);
    // As they show over the page: a base style's samples may be see-through.
    const auto onPage = [&page](const QColor &color) {
        const double a = color.alphaF();
        return QColor::fromRgbF(float(color.redF() * a + page.redF() * (1 - a)),
                                float(color.greenF() * a + page.greenF() * (1 - a)),
                                float(color.blueF() * a + page.blueF() * (1 - a)));
    };
    QColor fill = buttonHighlightColor(palette, pressed, false, widget);
    QColor rim = buttonHighlightColor(palette, pressed, true, widget);
    const QColor hotFill = pressed ? onPage(buttonHighlightColor(palette, false, false, widget)) : onPage(fill);
    // A hot fill all but the page's own colour (1.06:1 in some looks) would
    // hide where the pointer is: a rim at 3:1 against the page tells it, and
    // a press keeps it. A pressed button's rim is its own, apart from a
    // checked one's.
    constexpr double FillApart = StyleHelper::StateFillApart;
    const bool lightPage = kvr_isColorLight(page);
    const auto deepen = [lightPage](const QColor &color) { return lightPage ? color.darker(108) : color.lighter(108); };
    if (StyleHelper::contrastRatio(hotFill, page) < FillApart) {
        rim = markColor(onPage(rim), page);
        const QColor checked = checkedMarkColor(palette);
        for (int step = 0; pressed && step < 40 && StyleHelper::contrastRatio(rim, checked) < 1.6; ++step)
            rim = deepen(rim);
    }
    if (!pressed)
        return { fill, rim };
    // A press must show: a pressed fill all but the resting page's colour
    // (1.2:1 in the family look) is deepened until it stands apart, and one
    // all but the hovered fill (1.13:1 in the studio themes) too.
    constexpr double PressApart = StyleHelper::StateFillApart;
    if (StyleHelper::contrastRatio(onPage(fill), page) < FillApart)
        fill = markColor(onPage(fill), page, FillApart + 0.05);
    // Further the way it already leans from the hovered fill.
    const bool darker = StyleHelper::contrastRatio(onPage(fill), Qt::black) < StyleHelper::contrastRatio(hotFill, Qt::black);
    for (int step = 0; step < 24 && StyleHelper::contrastRatio(onPage(fill), hotFill) < PressApart; ++step)
        fill = darker ? onPage(fill).darker(108) : onPage(fill).lighter(108);
    return { fill, rim };
}

QColor CommonStylePrivate::checkedButtonFill(const QPalette &palette, const QWidget *widget) const
{
    // A tint of the hovered fill over the page, 1.5:1 from the page, the
    // hovered and the pressed fill: checked shared the pressed fill and
    // stood 1.3:1 from the hovered one in the studio themes. A look whose
    // hovered fill is all but the page's takes the pressed fill deepened
    // until it stands apart: sharing it, only a thin rim told a checked
    // button from a held one.
    const QColor page = palette.color(QPalette::Window);
    const QColor hover = hotButtonColors(palette, false, widget).first;
    const QColor pressed = hotButtonColors(palette, true, widget).first;
    const auto onPage = [&page](const QColor &color) {
        const double a = color.alphaF();
        return QColor::fromRgbF(float(color.redF() * a + page.redF() * (1 - a)),
                                float(color.greenF() * a + page.greenF() * (1 - a)),
                                float(color.blueF() * a + page.blueF() * (1 - a)));
    };
    const QColor hot = onPage(hover);
    constexpr double Apart = StyleHelper::StateFillApart;
    for (int step = 1; step < 20; ++step) {
        const QColor tint = kvr_mixColors(page, hot, step / 20.0);
        if (StyleHelper::contrastRatio(tint, page) >= Apart && StyleHelper::contrastRatio(tint, hot) >= Apart
            && StyleHelper::contrastRatio(tint, onPage(pressed)) >= Apart)
            return tint;
    }
    return leanedApart(onPage(pressed), hot, onPage(pressed));
}

bool CommonStylePrivate::fillApart(const QColor &fill, const QColor &hover, const QColor &pressed)
{
    return StyleHelper::contrastRatio(fill, hover) >= StyleHelper::StateFillApart
        && StyleHelper::contrastRatio(fill, pressed) >= StyleHelper::StateFillApart;
}

QColor CommonStylePrivate::leanedApart(const QColor &start, const QColor &hover, const QColor &pressed)
{
    for (const QColor &end : { QColor(Qt::black), QColor(Qt::white) }) {
        for (int step = 0; step < 20; ++step) {
            const QColor candidate = kvr_mixColors(start, end, step / 20.0);
            if (fillApart(candidate, hover, pressed))
                return candidate;
        }
    }
    return start;
}

QColor CommonStylePrivate::darkBackground(const QPalette &palette) const
{
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::darkBackgroundLight(const QPalette &palette) const
{
    // Lightening or darkening by the factor 100 keeps the colour as it is.
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::buttonHighlightColor(const QPalette &palette, bool pressed, bool sampleCorner,
                                                const QWidget *widget) const
{
    Q_UNUSED(widget);
    // The colour the style itself gives a hot tool button, whatever the
    // base style: paint one and sample it, in the palette it is asked for
    // (the application's made a dark panel's hover near white).
    QImage image(3, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QStyleOption option;
    option.palette = palette;
    option.rect = QRect(0, 0, 3, 3);
    option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_MouseOver);
    {
        QPainter painter(&image);
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, nullptr);
    }
    return sampleCorner ? image.pixelColor(2, 2) : image.pixelColor(1, 1);
}

int CommonStylePrivate::dpiScaled(int value, const QWidget *widget)
{
    return kvr_DPIScaled(value, widget);
}

double CommonStylePrivate::dpiScaledF(double value, const QWidget *widget)
{
    return value * dpiScaleFactor(widget);
}

double CommonStylePrivate::dpiScaleFactor(const QWidget *widget)
{
    if (kvr_isDPIScalingActive())
        return 1.0;
    return kvr_getDPI(widget) / 96.0;
}

bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &imageName, const QRect &rect,
                                          QPainter *painter, const QMargins &margins,
                                          const QColor &colorKey) const
{
    const QPixmap pixmap = getCachedPixmap(className, imageName, rect.size(), margins, colorKey);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(rect, pixmap);
    return true;
}

bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &imageName, const QRect &rect,
                                          QPainter *painter, int index, int count, const QMargins &margins,
                                          const QColor &colorKey) const
{
    const QPixmap pixmap = getCachedPixmap(className, imageName, rect.size(), index, count, margins, colorKey);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(rect, pixmap);
    return true;
}

uint CommonStyle::darkColor(const uint &rgb, int factor)
{
    return StyleHelper::darkColor(rgb, factor);
}

QImage CommonStyle::addaptColors(const QImage &image, uint baseColor, uint toneColor, bool flag)
{
    return StyleHelper::addaptColors(image, baseColor, toneColor, flag);
}

QColor CommonStyle::contextColorToColor(ContextColor color)
{
    switch (color) {
    case ContextColorGreen: return QColor(113, 190, 89);
    case ContextColorBlue: return QColor(128, 181, 196);
    case ContextColorRed: return QColor(255, 160, 160);
    case ContextColorYellow: return QColor(253, 229, 27);
    case ContextColorCyan: return QColor(114, 163, 224);
    case ContextColorPurple: return QColor(214, 178, 209);
    case ContextColorOrange: return QColor(239, 189, 55);
    default: return QColor();
    }
}

} // namespace Kavrin
