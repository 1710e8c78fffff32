#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/TitleBarStyleOption.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

// The base painters of the ribbon bar's parts.

namespace Kavrin {

namespace {

QPen linePen(const QColor &color, Qt::PenJoinStyle join)
{
    QPen pen(color, 1);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(join);
    return pen;
}

void fillAndOutline(QPainter *painter, const QRect &rect, const QColor &fill, const QColor &outline)
{
    painter->setPen(linePen(outline, Qt::BevelJoin));
    painter->setBrush(fill);
    kvr_drawRect(painter, rect);
}

int mnemonicFlags(const QStyle *style, const QStyleOption *option, const QWidget *widget)
{
    return Qt::TextShowMnemonic
        | (style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? 0 : int(Qt::TextHideMnemonic));
}

// Whether the text needs more than one line inside rect; lineHeight gets the
// font's line height.
bool canWordWrap(const QRect &rect, const QFontMetrics &metrics, const QString &text, int *lineHeight)
{
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextHideMnemonic;
    const QRect bounds = metrics.boundingRect(rect, flags, text);
    const int height = metrics.height();
    if (lineHeight && height != 0)
        *lineHeight = height;
    return height > 0 && qRound(double(bounds.height()) / height) > 1;
}

bool insideRibbonTabBar(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->inherits("Kavrin::RibbonTabBar"))
            return true;
    }
    return false;
}

// How far a quiet line of the bar (the page's frame)
// stands from the grounds beside it: as far as the faintest of the
// light looks' page frames, so that the dark looks do not lose it.
constexpr double QuietLineContrast = 1.38;

// A quiet line over a ground, leaning the way it already leans (a shade
// darker in every look but a near-black ground) until it shows.
QColor quietLine(const QColor &preferred, const QColor &ground)
{
    const bool darker = StyleHelper::contrastRatio(Qt::black, ground) >= QuietLineContrast;
    return StyleHelper::colorStandingOut(preferred, ground, darker ? QColor(Qt::black) : QColor(Qt::white),
                                         QuietLineContrast);
}

QIcon::Mode iconMode(const QStyleOption *option)
{
    if (!(option->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if ((option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_AutoRaise))
        return QIcon::Active;
    return QIcon::Normal;
}

QStyle::PrimitiveElement arrowElement(Qt::ArrowType type)
{
    switch (type) {
    case Qt::UpArrow: return QStyle::PE_IndicatorArrowUp;
    case Qt::DownArrow: return QStyle::PE_IndicatorArrowDown;
    case Qt::LeftArrow: return QStyle::PE_IndicatorArrowLeft;
    case Qt::RightArrow: return QStyle::PE_IndicatorArrowRight;
    default: return QStyle::PE_CustomBase;
    }
}

// The text as at most two lines of the width: words fill the first line as
// word wrapping fills it, and past two lines the rest joins the second, cut
// with an ellipsis, short of the room kept at its end. Shortened, it shows
// no mnemonic: its letter may be gone.
QString atMostTwoLines(const QString &text, const QFontMetrics &metrics, int width, int endRoom)
{
    if (width <= 0)
        return text;
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic;
    const int line = metrics.height();
    if (line <= 0 || metrics.boundingRect(QRect(0, 0, width, 1 << 16), flags, text).height() <= 2 * line)
        return text;
    const QStringList words = QString(text).remove(QLatin1Char('&')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    qsizetype used = 0;
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words.at(used) : first + QLatin1Char(' ') + words.at(used);
        if (!first.isEmpty() && metrics.horizontalAdvance(longer) > width)
            break;
        first = longer;
    }
    const QString rest = words.mid(used).join(QLatin1Char(' '));
    return metrics.elidedText(first, Qt::ElideRight, width) + QLatin1Char('\n')
        + metrics.elidedText(rest, Qt::ElideRight, width - endRoom);
}

QSize logicalSize(const QPixmap &pixmap)
{
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

} // namespace

// Bar.

bool CommonStylePrivate::drawRibbonBarArea(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    const auto *ribbon = qstyleoption_cast<const RibbonStyleOption *>(option);
    if (!ribbon)
        return false;
    const QPalette::ColorRole role = widget ? widget->backgroundRole() : QPalette::Window;
    painter->fillRect(option->rect, option->palette.color(role));
    if (ribbon->minimized) {
        painter->save();
        // With the pages folded away this line is all that parts the tabs
        // from the document: a mark, 3:1 on the bar (1.4-1.7:1 before).
        painter->setPen(linePen(markColorOnAll(option->palette.color(QPalette::Dark).lighter(135),
                                               { option->palette.color(role) }),
                                Qt::MiterJoin));
        painter->drawLine(option->rect.left(), option->rect.bottom(), option->rect.right(), option->rect.bottom());
        painter->restore();
    }
    return true;
}

bool CommonStylePrivate::drawRibbonBarFrame(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    const auto *ribbon = qstyleoption_cast<const RibbonStyleOption *>(option);
    if (!ribbon)
        return true;
    const QRect r = option->rect;
    painter->fillRect(r, option->palette.color(QPalette::Button));

    // The page's edge shows against its own fill and the bar around it.
    const QColor midlight =
        quietLine(quietLine(option->palette.color(QPalette::Midlight), option->palette.color(QPalette::Button)),
                  option->palette.color(QPalette::Window));
    const QColor frame = ribbon->contextColor.isValid() ? ribbon->contextColor : midlight;
    const QRect tab = ribbon->currentTabRect;
    painter->save();
    if (ribbon->tabBarPosition == 1) {
        painter->setPen(linePen(frame, Qt::MiterJoin));
        painter->drawLine(r.left(), r.top(), tab.left(), r.top());
        painter->drawLine(tab.right(), r.top(), r.right(), r.top());
        painter->setPen(linePen(midlight, Qt::MiterJoin));
        const QPoint edges[] = {r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()};
        painter->drawPolyline(edges, 4);
    } else if (ribbon->tabBarPosition == 2) {
        painter->setPen(linePen(frame, Qt::BevelJoin));
        painter->drawLine(r.left(), r.bottom(), tab.left(), r.bottom());
        painter->drawLine(tab.right(), r.bottom(), r.right(), r.bottom());
        const QPoint edges[] = {r.bottomRight(), r.topRight(), r.topLeft(), r.bottomLeft()};
        painter->drawPolyline(edges, 4);
    }
    painter->restore();
    return true;
}

// Tabs.

namespace {

// A hovered tab's fill stands apart from the tab row as a state's fill does
// (1.35:1 before, a shade the eye hardly caught). It leans away from the
// tab's name where it can, yet never lighter than the row: a lighter tab
// lifted as the open one does over a light page, and looked more selected
// than it (Gray); it takes a shade darker there, and its name an ink that
// reads on it.
QColor hoveredTabFill(const QPalette &palette)
{
    constexpr double HotApart = StyleHelper::StateFillApart + 0.02;
    const QColor row = palette.color(QPalette::Window);
    const QColor soft = palette.color(QPalette::Mid).lighter(158);
    const QColor away = StyleHelper::farthestFrom(palette.color(QPalette::WindowText));
    QColor hot = StyleHelper::colorStandingOut(soft, row, away, HotApart);
    if (StyleHelper::contrastRatio(hot, row) < HotApart)
        hot = CommonStylePrivate::markColor(soft, row, HotApart);
    if (StyleHelper::contrastRatio(hot, Qt::black) > StyleHelper::contrastRatio(row, Qt::black))
        hot = StyleHelper::colorStandingOut(row, row, Qt::black, HotApart);
    return hot;
}

} // namespace

bool CommonStylePrivate::drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const RibbonOptionHeaderStyleOption *>(option);
    if (!tab)
        return true;
    const QPalette &palette = option->palette;
    QRect r = option->rect;
    const bool selected = option->state & QStyle::State_Selected;
    if (!selected)
        r.setBottom(r.bottom() - q->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabsOverlap), nullptr,
                                                 widget));

    painter->save();
    if (selected || (option->state & QStyle::State_MouseOver)) {
        painter->fillRect(r, selected ? palette.color(QPalette::Button) : hoveredTabFill(palette));
        QPainterPath path;
        path.moveTo(r.left(), r.bottom() - 1);
        path.lineTo(r.left(), r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom() - 1);
        // The open page's tab is outlined at 3:1 against the tab row, so that
        // it stands out more than a hovered one, which keeps the faint line;
        // a contextual tab's outline keeps its context's hue.
        QColor outline = tab->contextColor.isValid() ? tab->contextColor : palette.color(QPalette::Midlight);
        if (selected)
            outline = markColor(outline, palette.color(QPalette::Window));
        painter->setPen(linePen(outline, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        // The open page's tab carries the accent along its top in every look:
        // outlined alone, it looked less chosen than a hovered tab's solid fill.
        if (selected && !tab->contextColor.isValid()) {
            const QRect inner = option->rect.adjusted(1, 1, -1, -1);
            painter->fillRect(QRect(inner.left(), inner.top(), inner.width(), dpiScaled(3, widget) + 1),
                              palette.color(QPalette::Highlight));
        }
    } else if (option->state & QStyle::State_Small) {
        const QColor line = kvr_isColorLight(palette.color(QPalette::Window))
            ? palette.color(QPalette::Dark).lighter(150)
            : palette.color(QPalette::Light).darker(200);
        // The separator between compact tabs is a mark, 3:1 on the row: a
        // quiet line stood 1.4-2.2:1 (white on a light grey row hid it).
        painter->setPen(linePen(markColorOnAll(line, { palette.color(QPalette::Window) }), Qt::BevelJoin));
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    } else if (tab->contextColor.isValid()) {
        // A contextual tab wears a tint of its context's colour, as its
        // header does, so that it reads as one of that context's tabs.
        QColor tint = tab->contextColor;
        tint.setAlpha(56);
        painter->fillRect(r, tint);
    }
    if (!selected && !(option->state & QStyle::State_MouseOver) && !(option->state & QStyle::State_Small)
        && tab->contextColor.isValid() && (tab->firstTab || tab->lastTab)) {
        QLinearGradient gradient(0, r.top(), 0, r.bottom());
        gradient.setColorAt(0, palette.color(QPalette::Dark).lighter(110));
        // Fading into the tab row: a quiet divider in dark looks too, where
        // white would stand out as a bright stripe.
        gradient.setColorAt(1, palette.color(QPalette::Window));
        // Two whole pixels inside the tab, down to the foot of its tint: a
        // bar on half pixels stopped short of it and blurred at 2x.
        if (tab->firstTab)
            painter->fillRect(QRect(r.left(), r.top(), 2, r.height()), gradient);
        if (tab->lastTab)
            painter->fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), gradient);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const RibbonOptionHeaderStyleOption *>(option);
    if (!tab)
        return true;
    const int flags = tab->textAlignment | mnemonicFlags(q, option, widget);
    QRect rect = option->rect;
    QString text = tab->text;
    // A compact tab, given less than its name asks for, keeps its name clear
    // of the separator at its right edge, centred in what is left, and cut
    // with an ellipsis where it does not fit.
    if (option->state & QStyle::State_Small) {
        rect.adjust(dpiScaled(3, widget), 0, -dpiScaled(4, widget), 0);
        text = option->fontMetrics.elidedText(text, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic);
    }
    QPalette palette = option->palette;
    if ((option->state & QStyle::State_MouseOver) && !(option->state & QStyle::State_Selected)
        && (option->state & QStyle::State_Enabled))
        palette.setColor(QPalette::WindowText,
                         readableTextColor(palette, hoveredTabFill(palette), palette.color(QPalette::WindowText)));
    q->drawItemText(painter, rect, flags, palette, option->state & QStyle::State_Enabled, text, QPalette::WindowText);
    return true;
}

// Groups.

bool CommonStylePrivate::drawRibbonFrameGroup(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    if (!option)
        return true;
    const QRect &r = option->rect;
    painter->save();
    // The line that parts two groups is a mark, 3:1 on the page and on the
    // window: some looks' Midlight is their window's own colour, and the
    // dark looks' quiet line stood 1.4:1.
    const QPalette &palette = option->palette;
    const QColor line = markColorOnAll(palette.color(QPalette::Midlight),
                                       { palette.color(QPalette::Button), palette.color(QPalette::Window) });
    painter->setPen(linePen(line, Qt::MiterJoin));
    painter->drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom() - 6);
    painter->restore();
    return true;
}

namespace {

// The colour a tool panel shows in an option's state over a ground, taken
// from a small picture of it.
template<class Option>
QColor toolPanelGround(const QStyle *style, const Option &option, const QColor &ground, const QWidget *widget)
{
    QImage probe(9, 9, QImage::Format_ARGB32_Premultiplied);
    probe.fill(ground);
    Option small = option;
    small.rect = probe.rect();
    {
        QPainter probePainter(&probe);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &small, &probePainter, widget);
    }
    return probe.pixelColor(4, 4);
}

// The fill and the edge a tool panel shows in an option's state over a
// ground, taken from a picture of it at its own size: a small one may lose
// the edge a large one shows.
QPair<QColor, QColor> toolPanelColors(const QStyle *style, const QStyleOptionToolButton &option, const QColor &ground,
                                      const QWidget *widget)
{
    const QSize size = option.rect.size().expandedTo(QSize(9, 9)).boundedTo(QSize(256, 256));
    QImage probe(size, QImage::Format_ARGB32_Premultiplied);
    probe.fill(ground);
    QStyleOptionToolButton copy = option;
    copy.rect = probe.rect();
    {
        QPainter probePainter(&probe);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, &probePainter, widget);
    }
    return { probe.pixelColor(size.width() / 2, size.height() / 2), probe.pixelColor(0, size.height() / 2) };
}

} // namespace

bool CommonStylePrivate::drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *group = qstyleoption_cast<const RibbonGroupStyleOption *>(option);
    if (!group)
        return true;
    QRect caption(option->rect.left(), option->rect.bottom() - group->titleHeight + 1, option->rect.width(),
                  group->titleHeight);
    // Clear of the separator at the group's right edge by four pixels.
    caption.adjust(-2, 0, -group->optionButtonWidth - dpiScaled(4, widget), 0);
    const QString text = option->fontMetrics.elidedText(group->text, group->textElideMode, caption.width());
    if (text.isEmpty())
        return true;
    painter->save();
    painter->setPen(option->palette.color(QPalette::WindowText).lighter(150));
    painter->drawText(caption, int(group->textAlignment) | Qt::TextHideMnemonic, text);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonReducedGroup(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *group = qstyleoption_cast<const RibbonGroupStyleOption *>(option);
    if (!group)
        return false;
    const QStyle *proxy = q->proxy();
    const int m3 = dpiScaled(3, widget);
    const int m6 = dpiScaled(6, widget);
    const QRect inner = option->rect.adjusted(m3, 0, -m3, 0);

    QStyleOptionToolButton button;
    button.rect = option->rect;
    button.state = option->state;
    button.palette = option->palette;
    button.fontMetrics = option->fontMetrics;
    button.direction = option->direction;
    button.subControls = group->subControls;
    button.features = group->features;
    button.icon = group->icon;
    button.iconSize = group->iconSize;
    proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);

    painter->save();
    // Over a tool panel that hardly changes under the pointer (1.04:1 in the
    // family looks), the ribbon's hot rim says where it is: a mark 3:1 on
    // the window and 1.5:1 from the edge the panel shows at rest.
    if ((option->state & QStyle::State_Enabled) && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
        const QColor window = option->palette.color(QPalette::Window);
        QStyleOptionToolButton rest = button;
        rest.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
        const auto [hotFill, hotEdge] = toolPanelColors(proxy, button, window, widget);
        const auto [restFill, restEdge] = toolPanelColors(proxy, rest, window, widget);
        const bool shows = StyleHelper::contrastRatio(hotFill, restFill) >= StyleHelper::StateFillApart
            || (StyleHelper::contrastRatio(hotEdge, window) >= StyleHelper::StateMarkApart
                && StyleHelper::contrastRatio(hotEdge, restEdge) >= StyleHelper::StateFillApart);
        if (!isKavrinStyle() || !shows) {
            QColor rim = hotButtonColors(option->palette, option->state & QStyle::State_Sunken, widget).second;
            rim.setAlpha(255);
            rim = markColor(markColor(rim, window), hotFill);
            // Away from the resting edge the way that keeps it a mark on the window.
            if (StyleHelper::contrastRatio(rim, restEdge) < StyleHelper::StateFillApart)
                rim = StyleHelper::colorStandingOut(rim, restEdge, StyleHelper::farthestFrom(window),
                                                    StyleHelper::StateFillApart + 0.05);
            // Four strips, whole pixels at any scale: a pen's line fell
            // between device pixels and came out half as strong.
            const QRect &r = option->rect;
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), rim);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), rim);
            painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), rim);
            painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), rim);
        }
    }
    // The caption reads on the panel the button shows, which an open group
    // darkens: the window's text stood 3:1 there. Icons that follow the text
    // colour take the caption's.
    QPalette textPalette = option->palette;
    if (option->state & QStyle::State_Enabled) {
        const QColor panel = toolPanelGround(proxy, button, option->palette.color(QPalette::Window), widget);
        textPalette.setColor(QPalette::WindowText,
                             StyleHelper::colorStandingOutOn(textPalette.color(QPalette::WindowText), panel, 4.5));
    }
    int iconHeight = 0;
    if (!group->icon.isNull()) {
        const QIcon::Mode mode = iconMode(option);
        const QIcon::State state = (option->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
        const QSize size = group->icon.actualSize(group->iconSize.boundedTo(option->rect.size()), mode, state);
        iconHeight = size.height();
        QRect box(inner.left() + (inner.width() - size.width()) / 2, inner.top() + 2 * m6, size.width(),
                  size.height());
        box.adjust(-m6, -m6, m6, m6);
        QColor fill = option->palette.color(QPalette::Light);
        fill.setAlpha(50);
        // Disabled, the frame greys with the icon and caption: its vivid
        // highlight made the group look half enabled.
        const QColor frame = option->palette.color(QPalette::Active, QPalette::Highlight).lighter(185);
        painter->setPen((option->state & QStyle::State_Enabled)
                            ? frame
                            : kvr_mixColors(option->palette.color(QPalette::Disabled, QPalette::WindowText),
                                            option->palette.color(QPalette::Window), 0.5));
        painter->setBrush(fill);
        kvr_drawRect(painter, box);
        painter->setPen(textPalette.color(QPalette::WindowText));
        group->icon.paint(painter, QStyle::alignedRect(option->direction, Qt::AlignCenter, size, box), Qt::AlignCenter,
                          mode, state);
    }

    QRect textRect = inner;
    textRect.setTop(inner.top() + iconHeight + 4 * m6);
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap | mnemonicFlags(q, option, widget);
    const QFontMetrics &metrics = option->fontMetrics;
    // Two lines at most, the second ending in an ellipsis: a long caption
    // wrapped to five filled the button and pushed its icon out.
    const int g = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
    // The arrow follows a wrapped caption's last word.
    const QString caption = atMostTwoLines(group->text, metrics, textRect.width(), g + m3);
    QRect bounds = metrics.boundingRect(textRect, flags, caption);
    // Measured like the caption itself: a single line must not count as wrapped.
    const int line = metrics.boundingRect(textRect, flags, QStringLiteral("Ag")).height();

    QRect arrow;
    if (line < bounds.height()) {
        static const QRegularExpression wordBreak(QStringLiteral("\\W+"));
        const QStringList words = caption.split(wordBreak, Qt::SkipEmptyParts);
        // A shortened caption's last line is laid out alone, its ellipsis too.
        const QString last = caption.contains(QLatin1Char('\n')) ? caption.section(QLatin1Char('\n'), -1)
                             : words.isEmpty()                    ? caption
                                                                  : words.constLast();
        const QRect lastRect = metrics.boundingRect(textRect, flags, last);
        arrow = QRect(lastRect.right() + m3, bounds.bottom() - line / 2 - g / 2, g, g);
        const int overflow = arrow.right() - textRect.right();
        if (overflow > 0) {
            bounds.translate(-overflow, 0);
            arrow.translate(-overflow, 0);
        }
    } else {
        arrow = QRect(bounds.center().x() - g / 2, bounds.top() + line + metrics.descent() + 1, g, g);
    }

    q->drawItemText(painter, bounds, flags, textPalette, option->state & QStyle::State_Enabled, caption,
                    QPalette::WindowText);
    QStyleOption arrowOption;
    arrowOption.palette = textPalette;
    // A disabled group's arrow greys with its caption.
    arrowOption.state = option->state & QStyle::State_Enabled;
    if (!(option->state & QStyle::State_Enabled))
        arrowOption.palette.setCurrentColorGroup(QPalette::Disabled);
    arrowOption.rect = arrow;
    proxy->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonGroupScrollButton(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!button)
        return false;
    const QPalette &palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor window = palette.color(QPalette::Window);
    QColor fill = window;
    QColor outline = palette.color(QPalette::Mid).lighter(130);
    // Hovered, a pale tint of the highlight, apart from the window as a
    // state's fill is: lightened as far as it was, it all but matched a
    // light window.
    constexpr double Apart = StyleHelper::StateFillApart + 0.02;
    const QColor hot = StyleHelper::colorStandingOut(palette.color(QPalette::Highlight).lighter(210), window,
                                                     palette.color(QPalette::Highlight), Apart);
    if (enabled && (option->state & QStyle::State_Sunken)) {
        // Pressed keeps the highlight it had under the pointer, deeper, and
        // a step apart from the hovered tint.
        fill = StyleHelper::colorStandingOut(palette.color(QPalette::Highlight).lighter(150), hot,
                                             StyleHelper::farthestFrom(hot), Apart);
        outline = palette.color(QPalette::Highlight);
    } else if (enabled && (option->state & QStyle::State_MouseOver)) {
        fill = hot;
        outline = palette.color(QPalette::Highlight).lighter(180);
    }
    painter->save();
    fillAndOutline(painter, option->rect, fill, outline);
    painter->restore();

    const QStyle *proxy = q->proxy();
    const int side = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget) - 3;
    QStyle::PrimitiveElement element = QStyle::PE_IndicatorArrowLeft;
    if (button->arrowType == Qt::RightArrow || button->arrowType == Qt::UpArrow
        || button->arrowType == Qt::DownArrow)
        element = arrowElement(button->arrowType);
    QStyleOption arrow;
    arrow.palette = palette;
    if (enabled) {
        // On the highlight a dark look's pale arrow would vanish.
        const QColor ink = readableTextColor(palette, fill, palette.color(QPalette::ButtonText));
        for (const QPalette::ColorRole role : { QPalette::ButtonText, QPalette::WindowText, QPalette::Text })
            arrow.palette.setColor(role, ink);
    } else {
        // Dimmer than an enabled arrow, yet found: some looks' disabled ink
        // all but vanished on the window (1.97:1). A base style may draw the
        // arrow fainter than its ink, so the ink is taken from a picture of
        // it, leaning from the disabled colour to the enabled one.
        const QColor from = palette.color(QPalette::Disabled, QPalette::ButtonText);
        const QColor to = palette.color(QPalette::Active, QPalette::ButtonText);
        arrow.palette.setCurrentColorGroup(QPalette::Disabled);
        QImage probe(side + 4, side + 4, QImage::Format_ARGB32_Premultiplied);
        for (int tenth = 0; tenth <= 10; ++tenth) {
            const QColor ink = kvr_mixColors(from, to, tenth / 10.0);
            for (const QPalette::ColorRole role : { QPalette::ButtonText, QPalette::WindowText, QPalette::Text })
                arrow.palette.setColor(QPalette::Disabled, role, ink);
            probe.fill(fill);
            {
                QPainter probePainter(&probe);
                QStyleOption small = arrow;
                small.state = QStyle::State_None;
                small.rect = QRect(2, 2, side, side);
                proxy->drawPrimitive(element, &small, &probePainter, widget);
            }
            double strongest = 1.0;
            for (int y = 0; y < probe.height(); ++y)
                for (int x = 0; x < probe.width(); ++x)
                    strongest = std::max(strongest, StyleHelper::contrastRatio(probe.pixelColor(x, y), fill));
            if (strongest >= StyleHelper::StateMarkApart)
                break;
        }
    }
    arrow.state = option->state & QStyle::State_Enabled;
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(option->rect.center());
    proxy->drawPrimitive(element, &arrow, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonOptionButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    if (!option)
        return true;
    drawHighlightButton(option, painter, widget);
    const int margin = dpiScaled(3, widget);
    const QIcon icon = q->standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption), option, widget);
    const bool hot = (option->state & QStyle::State_Enabled)
        && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    const QColor ground = hot ? hotButtonColors(option->palette, option->state & QStyle::State_Sunken, widget).first
                              : option->palette.color(QPalette::Window);
    paintGlyph(painter, icon, option->rect.adjusted(margin, margin, -margin, -margin), option, ground);
    return true;
}

// Buttons.

namespace {

// The one ink of what lies on a part of a split button (its icon, its label,
// its arrow): it reads on the fill the panel gives that part in the button's
// state, and is invalid where the part shows none. A lit part's, main or
// menu, reads on the hovered and the pressed fill alike, so that a press
// keeps it and either part held shows one ink (a held main part's white sat
// beside a held menu part's black); a pressed menu part lights the whole
// button, and every mark on it takes that ink.
QColor splitPartInk(const CommonStylePrivate *d, const QStyleOptionToolButton &button, QStyle::SubControl part,
                    const QWidget *widget)
{
    const QStyle::State state = button.state;
    if (!(state & QStyle::State_Enabled) || !(button.features & QStyleOptionToolButton::Menu))
        return QColor();
    const QPalette &palette = button.palette;
    const bool hovered = state & QStyle::State_MouseOver;
    const bool sunken = state & QStyle::State_Sunken;
    const bool on = state & QStyle::State_On;
    const bool mainActive = button.activeSubControls & QStyle::SC_ToolButton;
    const bool menuActive = button.activeSubControls & QStyle::SC_ToolButtonMenu;
    const QColor preferred = palette.color(QPalette::ButtonText);
    const auto litInk = [&] {
        const QColor hover = d->hotButtonColors(palette, false, widget).first;
        const QColor pressed = d->hotButtonColors(palette, true, widget).first;
        const auto worst = [&](const QColor &ink) {
            return std::min(StyleHelper::contrastRatio(ink, pressed), StyleHelper::contrastRatio(ink, hover));
        };
        const QColor ink = CommonStylePrivate::readableTextColor(palette, pressed, preferred);
        if (worst(ink) >= StyleHelper::TextReadable)
            return ink;
        return worst(Qt::black) >= worst(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    };
    if ((sunken && menuActive) || (part == QStyle::SC_ToolButtonMenu && hovered && menuActive))
        return litInk();
    const bool mainHot = hovered && mainActive;
    if (part != QStyle::SC_ToolButton || !(mainHot || on))
        return QColor();
    if (on && !sunken && !mainHot)
        return CommonStylePrivate::readableTextColor(palette, d->checkedButtonFill(palette, widget), preferred);
    return litInk();
}

} // namespace

bool CommonStylePrivate::drawRibbonPanelButton(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!button)
        return true;
    const QStyle::State state = option->state;
    const QPalette &palette = option->palette;
    const bool enabled = state & QStyle::State_Enabled;
    const bool hovered = state & QStyle::State_MouseOver;
    const bool sunken = state & QStyle::State_Sunken;
    const bool on = state & QStyle::State_On;
    const bool hot = hovered && enabled;
    const bool mainHot = hovered && (button->activeSubControls & QStyle::SC_ToolButton);
    const bool menuHot = hovered && (button->activeSubControls & QStyle::SC_ToolButtonMenu);
    const bool menuPressed = sunken && (button->activeSubControls & QStyle::SC_ToolButtonMenu);
    const QStyle *proxy = q->proxy();
    auto bhc = [&](bool pressed, bool corner) {
        const auto [fill, rim] = hotButtonColors(palette, pressed, widget);
        return corner ? rim : fill;
    };

    painter->save();
    if (button->features & QStyleOptionToolButton::Menu) {
        if (hot) {
            // Where the hot fill hardly leaves the window (1.07:1 in the family
            // looks), the hot half's outline says which half a click runs: the
            // whole button is outlined a step quieter, 1.5:1 from it.
            QColor outline = bhc(sunken, true);
            const QColor window = palette.color(QPalette::Window);
            if ((mainHot != menuHot) && !menuPressed && outline.alpha() == 255
                && StyleHelper::contrastRatio(bhc(sunken, false), window) < StyleHelper::StateFillApart)
                outline = StyleHelper::colorStandingOut(outline, outline, window, StyleHelper::StateFillApart + 0.05);
            painter->setPen(linePen(outline, Qt::BevelJoin));
            painter->setBrush(Qt::NoBrush);
            kvr_drawRect(painter, option->rect);
        }
        QRect main;
        if ((mainHot || on) && enabled) {
            const bool pressedLook = on || menuPressed || sunken;
            main = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                         QStyle::SC_ToolButton, widget);
            const bool checkedLook = on && !sunken && !menuPressed;
            fillAndOutline(painter, main,
                           checkedLook && !mainHot ? checkedButtonFill(palette, widget) : bhc(pressedLook, false),
                           checkedLook ? checkedMarkColor(palette) : bhc(pressedLook, true));
        }
        if (enabled && (menuHot || menuPressed || on)) {
            if (menuPressed) {
                fillAndOutline(painter, option->rect, bhc(true, false), bhc(true, true));
            } else {
                QRect menu = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                                   QStyle::SC_ToolButtonMenu, widget);
                // The two parts share one divider line rather than drawing two side by side.
                if (!main.isEmpty() && menu.left() == main.right() + 1)
                    menu.setLeft(main.right());
                else if (!main.isEmpty() && menu.right() + 1 == main.left())
                    menu.setRight(main.left());
                else if (!main.isEmpty() && menu.top() == main.bottom() + 1)
                    menu.setTop(main.bottom());
                // A checked button's menu part away from the pointer is only
                // outlined with the checked part: in the hover fill it looked
                // as if the pointer were over the arrow.
                if (menuHot) {
                    fillAndOutline(painter, menu, bhc(sunken, false), bhc(sunken, true));
                } else {
                    painter->setPen(linePen(checkedMarkColor(palette), Qt::MiterJoin));
                    painter->setBrush(Qt::NoBrush);
                    kvr_drawRect(painter, menu);
                }
            }
        }
    } else if ((state & QStyle::State_AutoRaise)
               || (widget && widget->parentWidget() && widget->parentWidget()->inherits("QStatusBar"))) {
        if (enabled) {
            if (menuPressed || sunken)
                fillAndOutline(painter, option->rect, bhc(true, false), bhc(true, true));
            else if (on)
                fillAndOutline(painter, option->rect, hot ? bhc(false, false) : checkedButtonFill(palette, widget),
                               checkedMarkColor(palette));
            else if (hot)
                fillAndOutline(painter, option->rect, bhc(false, false), bhc(false, true));
        }
    } else {
        QStyleOptionButton command;
        command.state = state;
        command.rect = option->rect;
        command.palette = palette;
        command.direction = option->direction;
        command.fontMetrics = option->fontMetrics;
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &command, painter, widget);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonButton(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!button)
        return true;
    const QStyle *proxy = q->proxy();
    const QStyle::State state = option->state;

    QStyle::State labelState = state & ~QStyle::State_Sunken;
    if ((state & QStyle::State_AutoRaise)
        && !((state & QStyle::State_MouseOver) && (state & QStyle::State_Enabled)))
        labelState &= ~QStyle::State_Raised;
    if ((state & QStyle::State_Sunken) && (button->activeSubControls & QStyle::SC_ToolButton))
        labelState |= QStyle::State_Sunken;
    // A pressed menu part lights the whole button: the label reads on it too.
    const QStyle::State arrowState = labelState | (state & QStyle::State_Sunken);

    proxy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPanelButton), option, painter, widget);

    const bool hasMenu = (button->subControls & QStyle::SC_ToolButtonMenu)
        || (button->features & QStyleOptionToolButton::HasMenu);
    int line = button->fontMetrics.height();
    const bool wrap = canWordWrap(option->rect, button->fontMetrics, button->text, &line);
    const bool underIcon = button->toolButtonStyle == Qt::ToolButtonTextUnderIcon;

    QStyleOptionToolButton label = *button;
    label.state = arrowState;
    if (wrap && hasMenu && underIcon)
        label.text += QStringLiteral("  ");
    drawRibbonButtonLabel(&label, painter, widget);

    if (hasMenu) {
        const QRect menu = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), option,
                                                 QStyle::SC_ToolButtonMenu, widget);
        const int s = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget) - dpiScaled(4, widget);
        QRect arrow;
        if (!underIcon)
            arrow = QRect(menu.left() + (menu.width() - s) / 2 - 1, menu.top() + (menu.height() - s) / 2, s, s);
        else if (wrap)
            arrow = QRect(menu.right() - s - 1, menu.top() + line + (line - s) / 2, s, s);
        else
            arrow = QRect(menu.left() + (menu.width() - s) / 2, menu.top() + line + (line - s) / 2, s, s);
        QStyleOption arrowOption;
        arrowOption.palette = option->palette;
        // On a lit menu part a dark look's pale arrow would vanish.
        const QColor ink = splitPartInk(this, *button, QStyle::SC_ToolButtonMenu, widget);
        if (ink.isValid()) {
            for (const QPalette::ColorRole role : { QPalette::ButtonText, QPalette::WindowText, QPalette::Text })
                arrowOption.palette.setColor(role, ink);
        }
        arrowOption.state = arrowState;
        arrowOption.rect = arrow;
        proxy->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
    }
    return true;
}

bool CommonStylePrivate::drawRibbonButtonLabel(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!button)
        return true;
    const QStyle *proxy = q->proxy();
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    QPalette palette = option->palette;
    QString text = button->text;

    QPalette::ColorRole role = QPalette::ButtonText;
    // The ink of icons that follow the text colour: the label's, unless the
    // icon lies on a part the label is not on.
    QColor iconInk;
    if (insideRibbonTabBar(widget)) {
        if (q->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget))
            text = text.toUpper();
        if (isKavrinStyle()) {
            const QString className = QStringLiteral("RibbonTabBar");
            const QString subControl = QStringLiteral("RibbonButton");
            palette.setBrush(QPalette::ButtonText,
                             brushSubControl(className, subControl, enabled ? QPalette::Active : QPalette::Disabled,
                                             QPalette::ButtonText));
            palette.setBrush(QPalette::HighlightedText,
                             brushSubControl(className, subControl, QPalette::Active, QPalette::HighlightedText));
        }
    } else if (button->features & QStyleOptionToolButton::Menu) {
        // A split button's label lies on its main part, or under the icon on
        // its menu part; the icon lies on the main part. Each takes the ink
        // of its part where that part is lit, which a dark palette's pale
        // text would not read on.
        const bool underIcon = button->toolButtonStyle == Qt::ToolButtonTextUnderIcon;
        const QColor labelInk =
            splitPartInk(this, *button, underIcon ? QStyle::SC_ToolButtonMenu : QStyle::SC_ToolButton, widget);
        if (labelInk.isValid()) {
            role = QPalette::Text;
            palette.setColor(role, labelInk);
        }
        if (underIcon) {
            iconInk = splitPartInk(this, *button, QStyle::SC_ToolButton, widget);
            if (!iconInk.isValid())
                iconInk = option->palette.color(QPalette::ButtonText);
        }
    } else if (enabled && (state & QStyle::State_AutoRaise)
               && (state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On))) {
        // Over the highlight the panel gives a hot, pressed or checked
        // button, which a dark palette may leave as pale as its text.
        role = QPalette::Text;
        const bool checkedRest = (state & QStyle::State_On) && !(state & (QStyle::State_Sunken | QStyle::State_MouseOver));
        const QColor ground = checkedRest
            ? checkedButtonFill(palette, widget)
            : hotButtonColors(palette, state & (QStyle::State_Sunken | QStyle::State_On), widget).first;
        palette.setColor(role, readableTextColor(palette, ground, palette.color(role)));
    }

    painter->save();
    painter->setFont(button->font);
    const bool hasMenu = (button->subControls & QStyle::SC_ToolButtonMenu)
        || (button->features & QStyleOptionToolButton::HasMenu);
    const bool hasArrow = button->features & QStyleOptionToolButton::Arrow;
    const int indicator = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);
    const int mnemonics = mnemonicFlags(q, option, widget);

    auto paintIcon = [&](const QRect &area) {
        if (hasArrow) {
            const QStyle::PrimitiveElement element = arrowElement(button->arrowType);
            if (element == QStyle::PE_CustomBase)
                return;
            QStyleOptionToolButton arrow;
            arrow.rect = area;
            arrow.palette = palette;
            arrow.state = state;
            q->drawPrimitive(element, &arrow, painter, widget);
            return;
        }
        if (button->icon.isNull())
            return;
        const QIcon::State iconState = (state & QStyle::State_On) ? QIcon::On : QIcon::Off;
        const QColor ink = iconInk.isValid() ? iconInk : palette.color(role);
        const QPixmap pixmap = preparePixmap(enabled ? kvr_iconInPen(button->icon, ink) : button->icon,
                                             button->iconSize.boundedTo(area.size()), iconMode(option), iconState,
                                             widget);
        painter->setPen(ink);
        q->drawItemPixmap(painter, area, Qt::AlignCenter, pixmap);
    };

    const bool textOnly = (!hasArrow && button->icon.isNull() && !text.isEmpty())
        || button->toolButtonStyle == Qt::ToolButtonTextOnly;
    if (textOnly) {
        QRect area = option->rect;
        if (hasMenu)
            area.setRight(area.right() - indicator);
        q->drawItemText(painter, area, Qt::AlignCenter | mnemonics, palette, enabled, text, role);
    } else if (!text.isEmpty() && button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            const QRect menu = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                                     QStyle::SC_ToolButtonMenu, widget);
            paintIcon(option->rect.adjusted(0, 0, 0, -menu.height()));
            const QRect area = QStyle::visualRect(option->direction, option->rect, menu).adjusted(1, 0, -1, 0);
            int flags = Qt::AlignHCenter | Qt::AlignTop | mnemonics;
            if (widget && widget->property("wordWrap").toBool())
                flags |= Qt::TextWordWrap;
            q->drawItemText(painter, area, flags, palette, enabled, text, role);
        } else {
            const QRect &r = option->rect;
            // Four pixels of face each side of the icon, so that it keeps
            // clear of the rim as far as above and below it (it was 2 px).
            const QRect iconArea(r.left(), r.top(),
                                 std::max(button->iconSize.width() + dpiScaled(8, widget), r.height()), r.height());
            QRect textArea = r;
            textArea.setLeft(iconArea.right() + 1);
            paintIcon(QStyle::visualRect(option->direction, r, iconArea));
            q->drawItemText(painter, QStyle::visualRect(option->direction, r, textArea),
                            Qt::AlignLeft | Qt::AlignVCenter | mnemonics, palette, enabled, text, role);
        }
    } else if (hasArrow) {
        paintIcon(option->rect);
    } else {
        QRect area = option->rect;
        const bool large = button->iconSize.width() == proxy->pixelMetric(QStyle::PM_LargeIconSize, option, widget)
            && button->toolButtonStyle == Qt::ToolButtonIconOnly;
        if (large)
            area.setBottom(area.bottom()
                           - proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                                   QStyle::SC_ToolButtonMenu, widget)
                                 .height());
        else if (hasMenu)
            area.setRight(area.right() - indicator);
        paintIcon(area);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSliderButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    if (!option)
        return true;
    const int side = dpiScaled(7, widget);
    QRect square(0, 0, side, side);
    square.moveCenter(option->rect.center());
    QColor color = option->palette.color(QPalette::ButtonText);
    painter->save();
    if ((option->state & QStyle::State_Enabled) && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
        // Hovered, the button shows the hot tile the ribbon's buttons show,
        // and its ink reads there as well as at rest: an ink turned to the
        // highlight grew fainter (9.8:1 to 3:1 on a dark window).
        const auto [fill, rim] = hotButtonColors(option->palette, option->state & QStyle::State_Sunken, widget);
        fillAndOutline(painter, option->rect, fill, rim);
        const double rest = StyleHelper::contrastRatio(color, option->palette.color(QPalette::Window));
        color = StyleHelper::colorStandingOutOn(color, fill,
                                                std::max(StyleHelper::StateMarkApart, std::min(rest, 7.0)));
    }
    const QPoint centre = square.center();
    painter->setPen(QPen(color, 1));
    painter->drawLine(square.left(), centre.y(), square.right(), centre.y());
    // The slider's decrease button comes right-to-left: a minus.
    if (option->direction != Qt::RightToLeft)
        painter->drawLine(centre.x(), square.top(), centre.x(), square.bottom());
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSystemButton(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const RibbonSystemButtonStyleOption *>(option);
    if (!button)
        return false;
    const QPalette &palette = option->palette;
    const QStyle::State state = option->state;
    QColor color = palette.isBrushSet(palette.currentColorGroup(), QPalette::Button)
        ? palette.color(QPalette::Button)
        : QColor(0x19, 0x79, 0xCA);
    const QPalette::ColorRole role = widget ? widget->foregroundRole() : QPalette::ButtonText;
    // The label reads on the button's colour: the palette's text when it does,
    // else white or black; hovered, the button darkens where lightening it
    // would take the label below what reads.
    constexpr double Readable = 4.5;
    QColor text = palette.color(role);
    if (StyleHelper::contrastRatio(text, color) < Readable) {
        const QColor white(Qt::white);
        const QColor black(Qt::black);
        text = StyleHelper::contrastRatio(white, color) >= Readable
                || StyleHelper::contrastRatio(white, color) >= StyleHelper::contrastRatio(black, color)
            ? white
            : black;
    }
    if ((state & QStyle::State_MouseOver) && (state & QStyle::State_Enabled)) {
        const bool menuPressed = (state & QStyle::State_Sunken)
            && (button->activeSubControls & QStyle::SC_ToolButtonMenu);
        const QColor rest = color;
        // Hovered, the colour moves 1.5:1 from its colour at rest (1.3:1
        // before): lighter where the label still reads, else darker; held,
        // a step further from the hovered colour.
        constexpr double Apart = StyleHelper::StateFillApart;
        color = rest.lighter(125);
        for (int step = 0; step < 10 && StyleHelper::contrastRatio(color, rest) < Apart; ++step)
            color = color.lighter(106);
        if (StyleHelper::contrastRatio(text, color) < Readable || StyleHelper::contrastRatio(color, rest) < Apart) {
            color = rest.darker(115);
            for (int step = 0; step < 16 && StyleHelper::contrastRatio(color, rest) < Apart; ++step)
                color = color.darker(103);
        }
        if (menuPressed) {
            const bool darker = StyleHelper::contrastRatio(color, Qt::black) < StyleHelper::contrastRatio(rest, Qt::black);
            color = StyleHelper::colorStandingOut(color, color, darker ? QColor(Qt::black) : QColor(Qt::white), Apart);
        }
        if (StyleHelper::contrastRatio(text, color) < Readable)
            text = StyleHelper::contrastRatio(Qt::white, color) >= StyleHelper::contrastRatio(Qt::black, color)
                ? QColor(Qt::white)
                : QColor(Qt::black);
    }
    // Disabled, the button greys and sinks into the window it stands on
    // until it stands out less than the enabled one: greyed at its own
    // brightness, or halfway into a dark window, it stood out more. Its
    // label, which often keeps one colour in every group and so read at
    // 4-5:1 as if the button worked, dims to a mark, 3:1 on the button.
    QPalette readable = palette;
    if (!(state & QStyle::State_Enabled)) {
        const QColor window = palette.color(QPalette::Window);
        const QColor rest = color;
        const QColor grey = QColor::fromHsv(color.hsvHue(), color.hsvSaturation() / 3, color.value());
        for (int step = 10; step <= 20; ++step) {
            color = kvr_mixColors(grey, window, step / 20.0);
            if (StyleHelper::contrastRatio(color, window) < StyleHelper::contrastRatio(rest, window) / 1.2)
                break;
        }
        const QColor preferred = palette.color(QPalette::Disabled, role);
        const QColor target = StyleHelper::contrastRatio(preferred, color) >= StyleHelper::StateMarkApart
            ? preferred
            : StyleHelper::farthestFrom(color);
        text = StyleHelper::colorStandingOut(color, color, target, StyleHelper::StateMarkApart);
    }
    painter->fillRect(option->rect, color);

    if (button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            readable.setColor(group, role, text);
        q->drawItemText(painter, option->rect, Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlags(q, option, widget),
                        readable, state & QStyle::State_Enabled, button->text, role);
    } else if (!button->icon.isNull()) {
        const QPixmap pixmap =
            button->icon.pixmap(button->iconSize, painter->device() ? painter->device()->devicePixelRatio() : 1.0,
                                (state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                (state & QStyle::State_MouseOver) ? QIcon::On : QIcon::Off);
        const QSize size = logicalSize(pixmap);
        const QRect &r = option->rect;
        painter->drawPixmap((r.left() + r.right() - size.width()) / 2, (r.top() + r.bottom() - size.height() + 1) / 2,
                            pixmap);
    }
    return true;
}

// Title bar.

bool CommonStylePrivate::drawRibbonTitleBarButton(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (!titleBar)
        return true;
    QStyleOptionTitleBar copy = *titleBar;
    // The label reads on what it lies on: the window, or the hovered panel,
    // taken from a small picture of it.
    QColor ground = option->palette.color(QPalette::Window);
    if (option->state & QStyle::State_MouseOver) {
        copy.palette.setBrush(QPalette::Shadow, copy.palette.brush(QPalette::Highlight));
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, painter, widget);
        ground = toolPanelGround(q->proxy(), copy, ground, widget);
    }
    const QColor ink = StyleHelper::colorStandingOutOn(option->palette.color(QPalette::WindowText), ground, 4.5);
    const QRect &r = option->rect;
    const int inset = r.height() / 10;
    QRect iconRect = r;
    if (!titleBar->text.isEmpty())
        iconRect.setWidth(r.height());
    painter->save();
    painter->setPen(ink);
    titleBar->icon.paint(painter, iconRect.adjusted(inset, inset, -inset, -inset), Qt::AlignCenter, QIcon::Normal,
                         QIcon::Off);
    if (!titleBar->text.isEmpty()) {
        const QRect textRect = QRect(QPoint(r.left() + r.height(), r.top()), r.bottomRight())
                                   .adjusted(0, inset, -inset, -inset);
        const QString text = painter->fontMetrics().elidedText(titleBar->text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonTitleBarWidget(const QStyleOptionComplex *option, QPainter *painter,
                                                  const QWidget *) const
{
    const auto *titleBar = qstyleoption_cast<const TitleBarStyleOption *>(option);
    if (!titleBar)
        return false;
    const QPalette &palette = option->palette;
    if (!titleBar->contextData.isEmpty()) {
        painter->save();
        painter->setClipRect(titleBar->leftRect);
        painter->setFont(titleBar->titleFont);
        const QFontMetrics metrics = painter->fontMetrics();
        for (const TitleBarStyleOption::ContextData &header : titleBar->contextData) {
            painter->fillRect(header.rect, header.color);
            QColor textColor = header.textColor;
            if (!textColor.isValid())
                textColor = kvr_isColorLight(header.color) ? palette.color(QPalette::Dark).darker(240)
                                                           : palette.color(QPalette::Dark).lighter(240);
            // The title reads as body text on its header's colour.
            textColor = StyleHelper::colorStandingOutOn(textColor, header.color, 4.5);
            painter->setPen(textColor);
            // A header partly hidden by the caption's widgets keeps its title in the part that shows.
            const QRect shown = header.rect & titleBar->leftRect;
            painter->drawText(shown, Qt::AlignCenter | Qt::TextSingleLine,
                              metrics.elidedText(header.title, Qt::ElideRight, shown.width()));
        }
        painter->restore();
    }

    painter->save();
    painter->setFont(titleBar->mdiTitleFont);
    const QString text =
        painter->fontMetrics().elidedText(titleBar->text, Qt::ElideRight, titleBar->textRect.width());
    int alignment = titleBar->alignment;
    if (text != titleBar->text && (alignment & Qt::AlignHCenter))
        alignment = (alignment & ~Qt::AlignHCenter) | Qt::AlignLeft;
    // Themes give the inactive title the active colour: dimmed, an inactive
    // window's caption reads as such, still 4.5:1 on the caption's ground.
    QPalette titlePalette = palette;
    if (!(option->state & QStyle::State_Active)) {
        titlePalette.setColor(QPalette::WindowText,
                              kvr_inactiveCaptionColor(palette, QPalette::WindowText,
                                                       palette.color(QPalette::Inactive, QPalette::Window), 4.5));
    }
    q->proxy()->drawItemText(painter, titleBar->textRect, alignment, titlePalette, true, text, QPalette::WindowText);
    painter->restore();
    return true;
}

} // namespace Kavrin
