#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridHeaderStyleOption.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/KavrinAnimation.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

// What an On label's colour must reach on its track before smoothing, so
// that its smoothed strokes still reach 4.5:1.
constexpr double OnLabelContrast = 5.5;

QPen controlPen(const QColor &color)
{
    return QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QColor withAlphaFactor(QColor color, double factor)
{
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

// A disabled tab's label stays dimmer than the others but reads at 3:1 on
// every tab: the disabled text stood 1.4 to 2.7:1. Tabs are filled a shade
// off the window or button colour, darker when not current, lighter when
// current, so the label holds against those shades too.
QPalette readableDisabledTabPalette(QPalette palette)
{
    QList<QColor> grounds;
    for (const QPalette::ColorRole role : { QPalette::Window, QPalette::Button }) {
        const QColor face = palette.color(QPalette::Active, role);
        grounds << face << face.darker(110) << face.lighter(104);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     kvr_readableDisabledText(palette, QPalette::WindowText, grounds, 3.0));
    return palette;
}

int grayValue(const QColor &color)
{
    return (color.red() * 11 + color.green() * 16 + color.blue() * 5) / 32;
}

// The done part of a studio bar, on the window its groove shows.
QColor studioProgressFill(const QStyleOption *option)
{
    return CommonStylePrivate::progressFill(option->palette, option->state & QStyle::State_Enabled,
                                            option->palette.color(QPalette::Window));
}

double luma(const QColor &color)
{
    return 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue();
}

void drawToolButtonArrow(const QStyle *style, const QStyleOptionToolButton *toolButton, const QRect &rect,
                         QPainter *painter, const QWidget *widget)
{
    QStyle::PrimitiveElement element;
    switch (toolButton->arrowType) {
    case Qt::UpArrow:
        element = QStyle::PE_IndicatorArrowUp;
        break;
    case Qt::DownArrow:
        element = QStyle::PE_IndicatorArrowDown;
        break;
    case Qt::LeftArrow:
        element = QStyle::PE_IndicatorArrowLeft;
        break;
    case Qt::RightArrow:
        element = QStyle::PE_IndicatorArrowRight;
        break;
    default:
        return;
    }
    QStyleOptionToolButton arrow;
    arrow.rect = rect;
    arrow.palette = toolButton->palette;
    arrow.state = toolButton->state;
    style->drawPrimitive(element, &arrow, painter, widget);
}

// Lays text out line by line in rect and elides the line at which the room
// runs out, so that a narrow button keeps the start of every line it shows.
QString wrappedElidedText(const QString &text, const QFont &font, const QRect &rect, Qt::Alignment alignment,
                          Qt::TextElideMode mode, Qt::LayoutDirection direction)
{
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(direction);
    QTextLayout layout(text, font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    double height = 0;
    double width = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();

    const QRect block = QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment,
                                            QSize(int(std::ceil(width)), int(std::ceil(height))), rect);
    const QFontMetrics metrics(font);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double top = block.top() + line.y();
        if (top + line.height() <= rect.top())
            continue;
        QString part = text.mid(line.textStart(), line.textLength());
        const bool lastThatFits = top + 2 * line.height() > rect.bottom() + 1 || i == layout.lineCount() - 1;
        if (line.naturalTextWidth() > rect.width() || (lastThatFits && i < layout.lineCount() - 1)) {
            if (part.endsWith(QChar::LineSeparator))
                part.back() = QChar(0x2026);
            part = metrics.elidedText(part, mode, rect.width());
        }
        if (part.endsWith(QChar::LineSeparator))
            part.chop(1);
        lines.append(part);
        if (lastThatFits)
            break;
    }
    return lines.join(QChar::LineSeparator);
}

} // namespace

void CommonStylePrivate::drawHighlightButton(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (!(option->state & QStyle::State_Enabled)
        || !(option->state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        return;
    const bool pressed = option->state & QStyle::State_Sunken;
    const auto [fill, rim] = hotButtonColors(option->palette, pressed, widget);
    const QPen oldPen = painter->pen();
    // The fill and its outline cover one rectangle, the outline drawn inside
    // it: an outline round the fill's own rectangle stood a pixel beyond the
    // fill, a whole device pixel off it at twice the scale.
    const QRect frame = option->rect.adjusted(1, 0, -1, 0);
    painter->fillRect(frame, fill);
    painter->setPen(kvr_createPen(rim, 1));
    painter->setBrush(Qt::NoBrush);
    kvr_drawRect(painter, frame);
    painter->setPen(oldPen);
}

bool CommonStylePrivate::drawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::DockPanelSplitter"))
        return false;
    painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
    return true;
}

bool CommonStylePrivate::drawTabBarTabShape(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::DockAutoHideLayoutPanel")
        || !qstyleoption_cast<const QStyleOptionTab *>(option))
        return false;
    painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
    return true;
}

bool CommonStylePrivate::drawToolBar(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return widget && widget->inherits("Kavrin::RibbonQuickAccessBar");
}

bool CommonStylePrivate::drawPanelMenu(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return widget && widget->inherits("Kavrin::PopupMenuView")
           && kvr_selfOrAncestorInherits(widget, "Kavrin::RibbonSystemMenu");
}

bool CommonStylePrivate::drawToolBoxTabLabel(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::GridBase"))
        return false;
    q->QCommonStyle::drawControl(QStyle::CE_ToolBoxTabLabel, option, painter, widget);
    return true;
}

bool CommonStylePrivate::drawToolBoxTabShape(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::GridBase") || !qstyleoption_cast<const QStyleOptionToolBox *>(option))
        return false;
    const bool hovered = option->state & QStyle::State_MouseOver;
    const bool pressed = option->state & QStyle::State_Sunken;
    const QColor color = option->palette.color(hovered && pressed ? QPalette::Dark
                                               : hovered          ? QPalette::Light
                                                                  : QPalette::Mid);
    if (color.alpha() == 0)
        return true;
    const QImage glass(QStringLiteral(":res/glass_background.png"));
    if (glass.isNull()) {
        // Without the glass picture the tab keeps its colour.
        painter->fillRect(option->rect, color);
        return true;
    }
    kvr_draw_tinted_texture(painter, option->rect, glass, color, 2, 2, 2, 2);
    return true;
}

bool CommonStylePrivate::drawIndicatorTabClose(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (!widget)
        return false;
    QRect rect = option->rect;
    // A base style's tab close button, a grey box with a white cross, stood
    // 2.1 to 2.3:1 on the tab at rest and kept one look held and hovered: it
    // is a cross in the text colour, as on the family's own tabs.
    const bool closeButton = widget->inherits("CloseButton");
    if (closeButton) {
        const int inset = dpiScaled(3, widget);
        rect.adjust(inset, inset, -inset, -inset);
    } else if (!widget->inherits("Kavrin::AbstractTab")) {
        return false;
    }
    // Under the pointer and held the cross lies on a box that steps from the
    // window the tab lies on, held a step further: a red cross on a box of
    // the window's own colour was the hover's only sign, 1.1-1.3:1 in the
    // grey themes, and a held button looked like one at rest.
    const QColor window = option->palette.color(QPalette::Window);
    const bool held = option->state & QStyle::State_Sunken;
    const bool hot = held || (option->state & QStyle::State_Raised);
    // Each box steps no further than it must, in fine steps: two coarse ones
    // left the grey looks' held box so deep that no ink read on both boxes.
    const QColor away = StyleHelper::farthestFrom(window);
    const auto stepFrom = [&away](const QColor &from) {
        QColor to = from;
        for (int k = 1; k <= 40 && StyleHelper::contrastRatio(to, from) < StyleHelper::StateFillApart; ++k)
            to = kvr_mixColors(from, away, k / 40.0);
        return to;
    };
    const QColor hoverBox = stepFrom(window);
    const QColor heldBox = stepFrom(hoverBox);
    const QColor box = held ? heldBox : hoverBox;
    // Hot, the cross turns red, one red that reads on the hover's box and the
    // press's alike: each box leaning it its own way flipped it from a dark
    // red to a pale one as the button went down.
    // Where no ink reads 4.5:1 on both (mid greys), it reads so on the
    // hover's box and stands out as a mark on the held one.
    QColor hotInk = markColorOnAll(QColor(Qt::red), { hoverBox, heldBox }, StyleHelper::TextReadable);
    if (StyleHelper::contrastRatio(hotInk, hoverBox) < StyleHelper::TextReadable) {
        const QColor hoverInk = StyleHelper::colorStandingOutOn(QColor(Qt::red), hoverBox, StyleHelper::TextReadable);
        if (StyleHelper::contrastRatio(hoverInk, heldBox) >= StyleHelper::StateMarkApart)
            hotInk = hoverInk;
    }
    const QColor color = hot ? hotInk : option->palette.color(QPalette::WindowText);
    // The glyph font's thin cross is all antialiased and never reaches its
    // colour (2.5:1 on a darker tab where the text reads 4.9:1): the cross is
    // drawn on whole pixels, as large as the glyph's ink.
    // No larger than the studio themes' cross: the family's roomier close
    // box gave a 14 px cross, as tall as the label beside it.
    const int side = qMin(qMin(rect.width(), rect.height()) * 7 / 10, dpiScaled(11, widget));
    if (side < 4) {
        SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeClose, rect, color);
        return true;
    }
    const QRect cross(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
    painter->save();
    if (hot)
        painter->fillRect(cross.adjusted(-2, -2, 2, 2).intersected(option->rect), box);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(color, qMax(1, side / 8)));
    painter->drawLine(cross.topLeft(), cross.bottomRight());
    painter->drawLine(cross.topRight(), cross.bottomLeft());
    painter->restore();
    return true;
}

namespace {

// A checked, unpressed tool button of a status bar: a view switch.
bool isCheckedStatusTool(const QStyleOption *option, const QWidget *widget)
{
    if ((option->state & (QStyle::State_On | QStyle::State_Sunken)) != QStyle::State_On)
        return false;
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->inherits("QStatusBar"))
            return true;
    }
    return false;
}

} // namespace

bool CommonStylePrivate::drawCheckedStatusMark(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (!isCheckedStatusTool(option, widget))
        return false;
    // Its fill alone hardly shows on the bar, least of all in the dark looks.
    painter->save();
    painter->setPen(checkedMarkColor(option->palette));
    painter->setBrush(Qt::NoBrush);
    kvr_drawRect(painter, option->rect);
    painter->restore();
    return true;
}

QColor CommonStylePrivate::titleBarPressedFill(const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    return kvr_isColorLight(palette.color(QPalette::Window)) ? highlight.darker(125) : highlight.lighter(125);
}

bool CommonStylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (isCheckedStatusTool(option, widget)) {
        // The base style's panel, then the mark over it.
        q->baseStyle()->drawPrimitive(QStyle::PE_PanelButtonTool, option, painter, widget);
        return drawCheckedStatusMark(option, painter, widget);
    }
    if (widget && widget->parentWidget() && widget->parentWidget()->inherits("Kavrin::RibbonGroup")) {
        if (!(option->state & QStyle::State_MouseOver))
            return false;
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.brush(QPalette::Window));
        const QPen oldPen = painter->pen();
        painter->setPen(buttonHighlightColor(option->palette, true, true, widget));
        kvr_drawRect(painter, option->rect);
        painter->setPen(oldPen);
        return true;
    }
    if (option->type == QStyleOption::SO_TitleBar) {
        QColor fill = Qt::transparent;
        if (option->state & QStyle::State_Sunken)
            fill = titleBarPressedFill(option->palette);
        else if (option->state & QStyle::State_MouseOver)
            fill = option->palette.color(QPalette::Active, QPalette::Highlight);
        painter->fillRect(option->rect, fill);
        return true;
    }
    return false;
}

bool CommonStylePrivate::drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const QMdiArea *area = widget ? qobject_cast<const QMdiArea *>(widget) : nullptr;
    if (!area || !area->parentWidget() || !kvr_findChildWidget(area->parentWidget(), "Kavrin::RibbonBar")
        || !qstyleoption_cast<const QStyleOptionButton *>(option))
        return false;
    const bool hot = (option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver);
    const bool pressed = (option->state & QStyle::State_Sunken) || ((option->state & QStyle::State_On) && !hot);
    if (!pressed && !hot)
        return true;
    const QColor fill = buttonHighlightColor(option->palette, pressed, false, widget);
    const QColor border = buttonHighlightColor(option->palette, pressed, true, widget);
    const QBrush oldBrush = painter->brush();
    const QPen oldPen = painter->pen();
    painter->setBrush(fill);
    painter->setPen(controlPen(border));
    kvr_drawRect(painter, option->rect);
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
    return true;
}

bool CommonStylePrivate::drawToolBarCustomizeButton(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    drawHighlightButton(option, painter, widget);
    const QPixmap pixmap = q->proxy()->standardPixmap(QStyle::StandardPixmap(QStyle::SP_CustomBase + 1), option,
                                                      widget);
    // In an ink that stands out on the hot fill too: the image's one grey
    // fell to 1.1-1.6:1 on the studio themes' highlight.
    const bool hot = (option->state & QStyle::State_Enabled)
        && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    const QColor ground = hot ? hotButtonColors(option->palette, option->state & QStyle::State_Sunken, widget).first
                              : option->palette.color(QPalette::Window);
    const QSize size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    paintGlyph(painter, QIcon(pixmap), QStyle::alignedRect(option->direction, Qt::AlignCenter, size, option->rect),
               option, ground);
    return true;
}

bool CommonStylePrivate::drawNavigationBackButton(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    QStyleOption copy = *option;
    const QColor highlight = option->palette.color(QPalette::Highlight).darker(120);
    copy.palette.setColor(QPalette::Button, Qt::transparent);
    copy.palette.setColor(QPalette::Highlight, highlight);
    painter->fillRect(option->rect, (option->state & QStyle::State_MouseOver)
                                        ? copy.palette.brush(QPalette::Highlight)
                                        : copy.palette.brush(QPalette::Button));
    const int inset = copy.rect.height() / 2.81;
    copy.rect.adjust(inset, inset, -inset, -inset);
    const QPixmap pixmap = q->proxy()->standardPixmap(QStyle::StandardPixmap(QStyle::SP_CustomBase + 11), &copy,
                                                      widget);
    q->proxy()->drawItemPixmap(painter, option->rect, Qt::AlignCenter, pixmap);
    return true;
}

bool CommonStylePrivate::drawOfficePopupSizeGrip(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *) const
{
    if (option->type != QStyleOption::SO_SizeGrip)
        return true;
    const QRect &r = option->rect;
    const QColor button = option->palette.color(QPalette::Button);
    painter->fillRect(r, button);
    // The dots are a handle to grab: the Midlight they were drawn in stood
    // 1.4:1 on the button; they lean towards the text until they show 3:1.
    const QColor dots = StyleHelper::colorStandingOut(option->palette.color(QPalette::Midlight), button,
                                                      option->palette.color(QPalette::ButtonText), 3.0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3 - row; ++column)
            painter->fillRect(QRect(r.right() - 4 * column - 3, r.bottom() - 4 * row - 3, 2, 2), dots);
    }
    return true;
}

bool CommonStylePrivate::drawHeaderLabel(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::GridBase"))
        return false;
    GridHeaderStyleOption header;
    if (const auto *record = qstyleoption_cast<const GridHeaderStyleOption *>(option)) {
        header = *record;
    } else {
        // A caller with a plain header option hands the grid's record over
        // the widget: zoom, elision and the document come from there, the
        // painted section's own fields with the call.
        const QVariant property = widget->property("kvr_header_style_option");
        if (property.metaType() != QMetaType::fromType<GridHeaderStyleOption>())
            return false;
        header = property.value<GridHeaderStyleOption>();
        if (const auto *section = qstyleoption_cast<const QStyleOptionHeader *>(option))
            static_cast<QStyleOptionHeader &>(header) = *section;
    }

    QPen pen = painter->pen();
    pen.setBrush(header.palette.brush(QPalette::ButtonText));
    painter->setPen(pen);

    const QStyle *style = q->proxy();
    const int margin = qRound(style->pixelMetric(QStyle::PM_HeaderMargin, &header, widget) * header.zoomFactor);
    const int iconExtent = qRound(style->pixelMetric(QStyle::PM_SmallIconSize, &header, widget) * header.zoomFactor);
    bool fits = false;
    const QRect textRect = kvr_paint_icon_and_text(
        *painter, header.direction, header.palette, header.rect, header.icon, QSize(iconExtent, iconExtent),
        header.state & QStyle::State_Enabled, header.iconAlignment, header.text, header.textAlignment,
        Qt::TextElideMode(header.textElideMode), margin, &fits, QString(), Qt::CaseInsensitive);

    if (QTextDocument *document = header.document) {
        header.rect = textRect;
        if (document->defaultFont() != painter->font())
            document->setDefaultFont(painter->font());
        if (qRound(document->textWidth()) != textRect.width())
            document->setTextWidth(textRect.width());
        if (document->defaultTextOption().alignment() != header.textAlignment)
            document->setDefaultTextOption(QTextOption(header.textAlignment));
        painter->save();
        painter->translate(textRect.topLeft());
        document->drawContents(painter, QRectF(QPointF(0, 0), textRect.size()));
        painter->restore();
        // The grid hits its links against where the document went.
        if (header.documentRect)
            *header.documentRect = textRect;
        else
            const_cast<QWidget *>(widget)->setProperty("kvr_header_style_option", QVariant::fromValue(header));
    }
    return true;
}

bool CommonStylePrivate::drawTabBarTabLabel(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    if (!widget)
        return false;
    if (!widget->inherits("Kavrin::AbstractTab")) {
        // Another tab bar's disabled label is the base painter's, in a
        // colour that reads.
        const auto *plain = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (!plain || (plain->state & QStyle::State_Enabled))
            return false;
        QStyleOptionTab readable = *plain;
        readable.palette = readableDisabledTabPalette(plain->palette);
        if (isKavrinStyle())
            q->QCommonStyle::drawControl(QStyle::CE_TabBarTabLabel, &readable, painter, widget);
        else
            q->QProxyStyle::drawControl(QStyle::CE_TabBarTabLabel, &readable, painter, widget);
        return true;
    }
    const auto *tab = qstyleoption_cast<const StyleOptionTab *>(option);
    if (!tab)
        return true;
    const QStyle *style = q->proxy();
    const bool underline = style->styleHint(QStyle::SH_UnderlineShortcut, option, widget);
    QRect textRect;
    QRect iconRect;
    tabLayout(tab, widget, &textRect, &iconRect);
    textRect = style->subElementRect(QStyle::SE_TabBarTabText, option, widget);

    const bool enabled = tab->state & QStyle::State_Enabled;
    if (!tab->icon.isNull()) {
        painter->setPen(tab->palette.color(QPalette::WindowText));
        // The disabled icon is made against the application's palette: on a
        // dark panel a light icon stayed as bright as an enabled one. There
        // it fades into the panel as the label does.
        painter->save();
        if (!enabled && !kvr_isColorLight(tab->palette.color(QPalette::Window)))
            painter->setOpacity(painter->opacity() * 0.4);
        tab->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled,
                        (tab->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off);
        painter->restore();
    }
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    QPalette palette = tab->palette;
    if (!enabled)
        palette = readableDisabledTabPalette(palette);
    style->drawItemText(painter, textRect, flags, palette, enabled, tab->text, QPalette::WindowText);

    if (!tab->rightButtonSize.isEmpty()) {
        StyleOptionTab closeOption(*tab);
        closeOption.rect = style->subElementRect(QStyle::SE_TabBarTabRightButton, option, widget)
                               .adjusted(10, 0, 0, 0);
        closeOption.state = tab->closeButtonState;
        style->drawPrimitive(QStyle::PE_IndicatorTabClose, &closeOption, painter, widget);
    }

    if (tab->state & QStyle::State_HasFocus) {
        const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth, option, widget);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*tab);
        const QRect &r = tab->rect;
        focus.rect = QRect(r.left() + f + 2, r.top() + f + 1, r.right() - 2 * f - r.left() - 3,
                           r.height() - 2 * f - 2);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    return true;
}

bool CommonStylePrivate::drawToggleSwitch(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *sw = qstyleoption_cast<const ToggleSwitchStyleOption *>(option);
    if (!sw)
        return false;
    const QStyle *style = q->proxy();
    const int f = style->pixelMetric(QStyle::PM_DefaultFrameWidth, option, widget);
    const QRect content = option->rect.adjusted(f, f, -f, -f);
    if (content.isEmpty())
        return true;

    const bool disabled = !(sw->state & QStyle::State_Enabled);
    const double opacity = sw->disabledOpacity;

    // The caption takes the room the switch leaves, on the text's side.
    QSize switchSize = sw->switchSize;
    switchSize.setHeight(std::min(switchSize.height(), content.height()));
    QRect captionRect = QStyle::alignedRect(sw->direction, sw->textAlignment,
                                            QSize(content.width() - switchSize.width(), content.height()), content);
    const bool switchRight = sw->textAlignment & Qt::AlignLeft;
    const QRectF switchAligned = QStyle::alignedRect(
        sw->direction, (switchRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, switchSize, content);
    // The gap goes on the caption's side that faces the switch, as the
    // switch lies on the screen: right to left, it was put on the far side
    // and the caption touched the switch.
    const int gap = std::max(f, dpiScaled(6, widget));
    if (switchAligned.center().x() > captionRect.center().x())
        captionRect.setRight(std::min(captionRect.right(), int(switchAligned.left()) - gap));
    else
        captionRect.setLeft(std::max(captionRect.left(), int(switchAligned.right()) + 1 + gap));
    if (captionRect.width() < 0)
        captionRect.setWidth(0);
    // Text on the switch's right starts beside it, as a check box's does,
    // not at the far end of the room the switch leaves. The alignment is
    // resolved by the switch's direction: the painter's own follows the text.
    Qt::Alignment captionAlignment = sw->textAlignment;
    if (captionAlignment & Qt::AlignRight)
        captionAlignment = (captionAlignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    captionAlignment = QStyle::visualAlignment(sw->direction, captionAlignment);
    if (!sw->text.isEmpty())
        style->drawItemText(painter, captionRect, int(captionAlignment | Qt::AlignVCenter | Qt::AlignBaseline),
                            sw->palette, !disabled, sw->text, QPalette::WindowText);

    const bool on = sw->state & QStyle::State_On;
    const bool rounded = sw->shape == 4 || sw->shape == 5;
    QRectF switchRect = switchAligned;
    // A thin track is too thin for its label at the font's size: the label
    // stands beside it, on the side away from the caption, and the track is
    // twice as long as it is tall.
    const bool thin = sw->shape == 1 || sw->shape == 3 || sw->shape == 5;
    QRectF beside;
    if (thin && (sw->subControls & 4) && sw->orientation == Qt::Horizontal) {
        const double length = 2 * switchRect.height();
        if (switchRect.width() > length) {
            beside = switchRect;
            if (switchAligned.center().x() > captionRect.center().x()) {
                switchRect.setWidth(length);
                beside.setLeft(switchRect.right());
            } else {
                switchRect.setLeft(switchRect.right() - length);
                beside.setRight(switchRect.left());
            }
        }
    }
    QRectF thumb = switchRect;
    QRectF label = switchRect;
    const double position = sw->animated ? sw->animationProgress : 0.0;
    // The label names the state the switch is turning to: faded in over the
    // first half of the thumb's travel, it reads from the middle on. Faded
    // over the whole travel it stood at 2.3:1 halfway.
    const double labelShown = std::clamp(2 * (1.0 - position), 0.0, 1.0);
    double t = 0;
    double g = 0;
    if (sw->orientation == Qt::Horizontal) {
        // The thumb is as tall as the switch; a taller content rectangle
        // would make it stick out of the track.
        t = rounded ? switchRect.height() - 1 : switchRect.height() * 2 / 3;
        g = std::max(t / 6, 2.0);
        label.adjust(g, g, -g, -g);
        // Over a thin track the thumb is the widest part: the label keeps the
        // margin from it that it keeps from the track's end, so that its first
        // letter does not touch the thumb.
        const double gap = sw->shape == 1 || sw->shape == 3 || sw->shape == 5 ? g : 1;
        // Right to left the switch is mirrored: on, the thumb stands at the
        // left, where the reading ends.
        const bool atRight = on != (sw->direction == Qt::RightToLeft);
        if (atRight) {
            thumb.setLeft(thumb.right() - t);
            label.setRight(thumb.left() - gap);
        } else {
            thumb.setRight(thumb.left() + t);
            label.setLeft(thumb.right() + gap);
        }
        if (sw->animated)
            thumb.translate(atRight ? (thumb.width() - switchRect.width()) * position
                                    : (switchRect.width() - thumb.width()) * position,
                            0);
    } else {
        t = rounded ? thumb.width() : thumb.width() * 2 / 3;
        g = std::max(t / 6, 2.0);
        switchRect.adjust(g, g, -g, -g);
        if (on) {
            thumb.setTop(thumb.bottom() - t);
            label.setBottom(thumb.top() - 1);
        } else {
            thumb.setBottom(thumb.top() + t);
            label.setTop(thumb.bottom() + 1);
        }
        if (sw->animated)
            thumb.translate(0, on ? (thumb.height() - switchRect.height()) * position
                                  : (switchRect.height() - thumb.height()) * position);
    }

    painter->save();
    // What the switch stands on: the parent's background where there is one
    // (a title bar, a panel), the switch's window otherwise.
    QColor ground = sw->palette.color(QPalette::Window);
    if (widget && widget->parentWidget())
        ground = widget->parentWidget()->palette().color(widget->parentWidget()->backgroundRole());
    // The track under the label, as it shows over what it stands on: faded
    // over its own window's light colour, the dark panel under a studio
    // switch was missed and its locked On label came out 2:1.
    // The On track carries its label, small text: on a highlight where even
    // the best text colour only just reaches 4.5:1 (the black look's bright
    // blue under white) the smoothed letters fall short, so the track is
    // deepened away from the label until the label reads with some margin.
    QColor onTrack = sw->palette.color(QPalette::Highlight);
    if (on && !disabled && (sw->subControls & 4) && beside.isNull()) {
        QColor text = sw->palette.color(QPalette::ButtonText);
        const QColor highlighted = sw->palette.color(QPalette::HighlightedText);
        if (StyleHelper::contrastRatio(highlighted, onTrack) > StyleHelper::contrastRatio(text, onTrack))
            text = highlighted;
        if (StyleHelper::contrastRatio(text, onTrack) < OnLabelContrast)
            onTrack = StyleHelper::colorStandingOut(onTrack, text, StyleHelper::farthestFrom(text), OnLabelContrast);
    }
    // Held down, the track's face steps from the one under the pointer, as a
    // held button's does: the pointer's rim alone showed both (1.1-1.4:1).
    const bool held = !disabled && (sw->state & QStyle::State_Sunken);
    const QColor trackFace = held ? StyleHelper::heldFace(on ? onTrack : sw->palette.color(QPalette::Button))
                                  : (on ? onTrack : sw->palette.color(QPalette::Button));
    QColor trackSeen = trackFace;
    if (disabled)
        trackSeen = QColor::fromRgb(StyleHelper::blendColors(trackSeen.rgb(), ground.rgb(), opacity));
    if (sw->subControls & 1) {
        QColor outline = sw->palette.color(on ? QPalette::Light : QPalette::Mid);
        QColor fill = trackFace;
        // Off, the track is about the colour of what it stands on: only its
        // rim draws the switch, and it must stand out 3:1 from that ground,
        // smoothed over two pixel rows on the thin tracks as well.
        if (!on && StyleHelper::contrastRatio(fill, ground) < 3.0)
            outline = StyleHelper::colorStandingOutOn(outline, ground, 4.5);
        // On, the highlight may lie close to a dark panel (2.6:1): the rim
        // then stands out 3:1 from the panel, so that the track does.
        if (on && StyleHelper::contrastRatio(fill, ground) < 3.0)
            outline = StyleHelper::colorStandingOutOn(outline, ground, 3.0);
        if (disabled) {
            outline = withAlphaFactor(outline, opacity);
            fill = withAlphaFactor(fill, opacity);
        }
        QPen pen = controlPen(outline);
        if (!disabled && (sw->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
            // The pointer over the track: its edge takes the highlight, deeper
            // than the rim at rest and twice as thick. The plain highlight
            // only changed the rim's hue (1.05:1 from the rim at rest) and on
            // a dark ground made it fainter.
            const double rest = StyleHelper::contrastRatio(outline, ground);
            outline = StyleHelper::colorStandingOutOn(sw->palette.color(QPalette::Highlight), ground,
                                                      std::min(std::max(rest * 1.5, 4.5), 15.0));
            pen = controlPen(outline);
            pen.setWidthF(2.0);
        }
        painter->setPen(pen);
        painter->setBrush(fill);
        // The thin tracks are thinner across only: shortened as well, the
        // thumb at either end stuck out on one side and the switch seemed to
        // jump sideways when it turned.
        const bool horizontal = sw->orientation == Qt::Horizontal;
        const auto thinned = [&](double inset) {
            return horizontal ? switchRect.adjusted(0, inset, 0, -inset) : switchRect.adjusted(inset, 0, -inset, 0);
        };
        QRectF track = switchRect;
        double radius = 0;
        switch (sw->shape) {
        case 1:
            track = thinned(1.5 * g);
            break;
        case 2:
            radius = 2 * g;
            break;
        case 3:
            track = thinned(1.5 * g);
            radius = 1.5 * g;
            break;
        case 4:
            radius = t / 2;
            break;
        case 5:
            track = thinned(g);
            radius = t / 4;
            break;
        default:
            break;
        }
        if (radius > 0) {
            // A rounded track's edges fall between pixel rows: on whole ones
            // the rim stays one crisp row instead of two faint ones (the
            // circle track's long sides came out 2.1:1 with a 4.5:1 colour).
            // A rim twice as thick lies on two whole rows inside the track.
            const double half = pen.widthF() / 2;
            track = QRectF(std::round(track.left()) + half, std::round(track.top()) + half,
                           std::round(track.width()) - 2 * half, std::round(track.height()) - 2 * half);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawRoundedRect(track, radius, radius);
            painter->setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter->drawRect(track);
        }
    }

    if ((sw->subControls & 4) && !beside.isNull() && !sw->stateText.isEmpty()) {
        // Beside the track the label stands on the ground, as the caption
        // does; a locked switch's state still reads, faded as far as 4.5:1.
        QColor color = sw->palette.color(QPalette::Active, QPalette::WindowText);
        if (disabled)
            color = QColor::fromRgb(StyleHelper::blendColors(color.rgb(), ground.rgb(), opacity));
        color = StyleHelper::colorStandingOutOn(color, ground, 4.5);
        if (!disabled)
            color = withAlphaFactor(color, labelShown);
        const QFontMetricsF metrics(painter->font());
        // The switch leaves an "X" beyond its widest label for the gap.
        const double gap = metrics.horizontalAdvance(QLatin1Char('X')) * 3 / 4;
        const bool right = beside.left() >= switchRect.right();
        const QRectF room = right ? beside.adjusted(gap, 0, 0, 0) : beside.adjusted(0, 0, -gap, 0);
        // Where the switch was not given the room, the knob's place alone
        // tells the state.
        if (metrics.horizontalAdvance(sw->stateText) <= room.width() + 0.5) {
            painter->setPen(color);
            painter->drawText(room, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter,
                              sw->stateText);
        }
    } else if (sw->subControls & 4) {
        if (sw->orientation == Qt::Horizontal)
            label.adjust(0, 0, -1, 0);
        else
            label.adjust(0, 0, 0, -1);
        QColor color = sw->palette.color(on ? QPalette::ButtonText : QPalette::Text);
        // The On label lies on the highlight: the button's text may not read
        // there (black on a mid blue, 3.8:1), the highlight's own text may.
        if (on) {
            const QColor highlighted = sw->palette.color(QPalette::HighlightedText);
            if (StyleHelper::contrastRatio(highlighted, trackSeen) > StyleHelper::contrastRatio(color, trackSeen))
                color = highlighted;
            color = StyleHelper::colorStandingOutOn(color, trackSeen, 4.5);
        } else if (held) {
            // The Off label keeps reading on the held, deeper face.
            color = StyleHelper::colorStandingOutOn(color, trackSeen, 4.5);
        }
        if (disabled) {
            // Faded as much as the track, the label vanished into it. The faded
            // track and thumb give the disabled look; the label, thin strokes
            // that lose their depth to smoothing, is held at the ratio of text.
            // Light text on a track faded light leans towards the other text colour.
            // Both come from the active colours: the disabled ones are pale
            // themselves, and a locked switch's state must still read.
            color = sw->palette.color(QPalette::Active, on ? QPalette::ButtonText : QPalette::Text);
            const QColor other = sw->palette.color(QPalette::Active, on ? QPalette::Text : QPalette::ButtonText);
            const bool otherReads =
                StyleHelper::contrastRatio(other, trackSeen) > StyleHelper::contrastRatio(color, trackSeen);
            const QColor target = otherReads ? other : color;
            const QColor faded = QColor::fromRgb(StyleHelper::blendColors(color.rgb(), trackSeen.rgb(), opacity));
            // Where the target itself falls short, it leans to black or white
            // first. A little over 4.5: the faded track is composed with
            // rounding, a shade off the colour worked out here.
            const QColor readable =
                StyleHelper::colorStandingOutOn(target, trackSeen, 4.6);
            color = StyleHelper::colorStandingOut(faded, trackSeen, readable, 4.6);
        } else
            color = withAlphaFactor(color, labelShown);
        painter->setPen(color);
        // Inside a thin track (one not given room for its label beside it)
        // the label keeps within the track's outline at the font's size, or
        // is left out: shrunk to fit, its letters were 5 pixels tall, and the
        // knob's place alone tells the state.
        bool fits = true;
        if (thin && !sw->stateText.isEmpty()) {
            const double inset = (sw->shape == 5 ? g : 1.5 * g) + 1;
            const double room = (sw->orientation == Qt::Horizontal ? switchRect.height() : switchRect.width())
                - 2 * inset;
            if (sw->orientation == Qt::Horizontal) {
                label.setTop(switchRect.top() + inset);
                label.setBottom(switchRect.bottom() - inset);
            }
            fits = QFontMetrics(painter->font()).height() <= room;
        }
        // The thumb on its way still lies over the label's place: the label
        // waits until the thumb has passed its letters, a cut word under a
        // sliding knob read as a stray mark.
        if (fits && sw->animated && position > 0) {
            const QRectF letters = QFontMetricsF(painter->font())
                                       .boundingRect(label, Qt::AlignHCenter | Qt::AlignVCenter, sw->stateText);
            const bool covered = sw->orientation == Qt::Horizontal
                                     ? thumb.left() < letters.right() + 1 && thumb.right() > letters.left() - 1
                                     : thumb.top() < letters.bottom() + 1 && thumb.bottom() > letters.top() - 1;
            fits = !covered;
        }
        if (fits)
            painter->drawText(label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBaseline, sw->stateText);
    }

    if (sw->subControls & 2) {
        if (sw->shape == 4) {
            const int inset = style->pixelMetric(QStyle::PixelMetric(QStyle::PM_CustomBase + 12), option, widget);
            thumb.adjust(inset, inset, -inset, -inset);
        }
        QColor outline;
        QColor fill;
        if (on) {
            outline = sw->palette.color(QPalette::Dark);
            fill = sw->palette.color(QPalette::Base);
            // The knob sits at the track's end, against the panel: a dark
            // base vanished into a dark panel (1.2:1). Where the base falls
            // short on the track or the panel, the knob takes the ink
            // farthest from the track if that shows better on the panel.
            const QColor track = onTrack;
            QColor ink = StyleHelper::farthestFrom(track);
            // Black ink on a mid blue (the black look's) read as a hole in the
            // track: the knob stays a light disc, as in the other looks, its
            // own colour lifted until it stands out from the track.
            const QColor white(Qt::white);
            if (ink.lightnessF() < track.lightnessF() && StyleHelper::contrastRatio(white, track) >= 3.0)
                ink = StyleHelper::colorStandingOut(fill, track, white, 3.0);
            if ((StyleHelper::contrastRatio(fill, track) < 3.0 || StyleHelper::contrastRatio(fill, ground) < 3.0)
                && StyleHelper::contrastRatio(ink, ground) > StyleHelper::contrastRatio(fill, ground)) {
                fill = ink;
                if (StyleHelper::contrastRatio(outline, ground) < StyleHelper::contrastRatio(fill, ground))
                    outline = fill;
            }
            // A knob of the panel's colour is drawn by its rim, as an Off
            // track is, smoothed over two pixels on the rounded knobs too.
            if (StyleHelper::contrastRatio(fill, ground) < 3.0)
                outline = StyleHelper::colorStandingOutOn(outline, ground, 4.5);
        } else {
            outline = sw->palette.color(QPalette::Midlight);
            fill = sw->palette.color(isKavrinStyle() ? QPalette::Window : QPalette::Dark);
            // The knob of an Off switch is its mark: a pale disc on the
            // pale track was 1.3 to 2.3:1. It is a solid disc that stands
            // out from the track 3:1, as the track's rim does from the ground.
            const QColor track = sw->palette.color(QPalette::Button);
            fill = StyleHelper::colorStandingOutOn(fill, track, 3.0);
            outline = fill;
        }
        if (disabled) {
            outline = withAlphaFactor(outline, opacity);
            fill = withAlphaFactor(fill, opacity);
        } else if (sw->state & QStyle::State_Sunken) {
            // Held down, the thumb takes half the highlight, so that a press
            // shows before the switch turns.
            const QColor highlight = sw->palette.color(QPalette::Highlight);
            outline = highlight;
            fill = QColor::fromRgb(StyleHelper::blendColors(highlight.rgb(), fill.rgb(), 0.5));
        }
        painter->setPen(controlPen(outline));
        painter->setBrush(fill);
        if (sw->shape == 2 || sw->shape == 3) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            // Its rim on whole pixels: between two, it showed at half its contrast.
            painter->drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 1.5 * g, 1.5 * g);
        } else if (rounded) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawEllipse(thumb);
        } else {
            painter->drawRect(thumb);
        }
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider) {
        painter->restore();
        return true;
    }

    double offset = -1.0;
    double scale = 1.0;
    bool expandedBar = slider->activeSubControls != QStyle::SC_None;
    if (widget) {
        QObject *bar = const_cast<QWidget *>(widget);
        const int storedControls = bar->property(StyleRecord::Controls).toInt();
        const bool idle = slider->activeSubControls == QStyle::SC_None && !(slider->state & QStyle::State_On);
        const bool unchanged = bar->property(StyleRecord::Position).toInt() == slider->sliderPosition
                               && bar->property(StyleRecord::Minimum).toInt() == slider->minimum
                               && bar->property(StyleRecord::Maximum).toInt() == slider->maximum
                               && bar->property(StyleRecord::Rect).toRect() == slider->rect
                               && bar->property(StyleRecord::State).toInt() == int(slider->state)
                               && storedControls == int(slider->activeSubControls);
        double opacity = 0.0;
        auto *animation = static_cast<ScrollbarAnimation *>(findAnimation(bar));
        if (!(idle && unchanged)) {
            bar->setProperty(StyleRecord::Position, slider->sliderPosition);
            bar->setProperty(StyleRecord::Minimum, slider->minimum);
            bar->setProperty(StyleRecord::Maximum, slider->maximum);
            bar->setProperty(StyleRecord::Rect, slider->rect);
            bar->setProperty(StyleRecord::State, int(slider->state));
            bar->setProperty(StyleRecord::Controls, int(slider->activeSubControls));
            opacity = 1.0;
            if (idle) {
                if (animation && !animation->isFadeIn()) {
                    animation->setStartTime(KavrinAnimation::now());
                    animation->setRunning(true);
                } else if (animationEnabled) {
                    startAnimation(new ScrollbarAnimation(bar, false));
                }
            } else if (animation && !animation->isFadeIn()) {
                stopAnimation(bar);
            }
            animation = static_cast<ScrollbarAnimation *>(findAnimation(bar));
        }
        bool expanded = false;
        if (animation && !animation->isFadeIn()) {
            if (storedControls != 0)
                animation->setWasActive(true);
            expanded = animation->wasActive();
            opacity = 1.0 - animation->progress();
        }
        if (slider->activeSubControls != QStyle::SC_None || expanded) {
            expandedBar = true;
            if (!animation && storedControls == 0 && animationEnabled) {
                startAnimation(new ScrollbarAnimation(bar, true));
                animation = static_cast<ScrollbarAnimation *>(findAnimation(bar));
            }
            if (animation && animation->isFadeIn()) {
                const double p = animation->progress();
                offset = p * 5.5 - 1;
                scale = 1 + p * 4 / 9;
            } else {
                offset = 4.5;
                scale = 13.0 / 9;
            }
        }
        painter->setOpacity(opacity);
    }

    const QStyle *style = q->proxy();
    QRect sliderRect = style->subControlRect(QStyle::CC_ScrollBar, slider, QStyle::SC_ScrollBarSlider, widget);
    QRect grooveRect = style->subControlRect(QStyle::CC_ScrollBar, slider, QStyle::SC_ScrollBarGroove, widget);
    QRect barRect = slider->rect;

    QPalette palette = slider->palette;
    // A workspace shows its own colour and whatever the user drew on it.
    bool workspace = false;
    // Where the other bar of the area crosses this one, across its far end.
    int corner = 0;
    if (const auto *scrollBar = qobject_cast<const QScrollBar *>(widget)) {
        const QWidget *parent = scrollBar->parentWidget();
        const QWidget *grandParent = parent ? parent->parentWidget() : nullptr;
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(grandParent)) {
            palette = grandParent->palette();
            const bool across = scrollBar == area->horizontalScrollBar();
            const QScrollBar *other = across ? area->verticalScrollBar() : area->horizontalScrollBar();
            // Not hidden rather than visible: an area painted before it is shown counts too.
            if (other && !other->isHidden() && other->property("kvr_transient").toBool()
                && QRect(other->mapTo(area, QPoint(0, 0)), other->size())
                       .intersects(QRect(scrollBar->mapTo(area, QPoint(0, 0)), scrollBar->size())))
                corner = across ? other->width() : other->height();
        }
        workspace = grandParent && grandParent->inherits("Kavrin::RibbonScrollArea");
    }
    QColor outline = palette.window().style() == Qt::TexturePattern ? QColor(0, 0, 0, 160)
                                                                     : palette.color(QPalette::Window).darker(140);
    outline.setAlpha(180);
    const QColor buttonBase = palette.color(QPalette::Button);
    QColor buttonColor = buttonBase.lighter(100 + std::max(1, (180 - grayValue(buttonBase)) / 6));
    buttonColor.setHsv(buttonColor.hue(), int(buttonColor.saturation() * 0.75), buttonColor.value(),
                       buttonColor.alpha());
    const bool lightBackground = luma(palette.color(QPalette::Base)) > 150;

    const bool horizontal = slider->orientation == Qt::Horizontal;
    const int shift = int(4.5 - offset);
    if (horizontal) {
        barRect.moveTop(barRect.y() + shift);
        sliderRect.moveTop(sliderRect.y() + shift);
        grooveRect.moveTop(grooveRect.y() + shift);
        barRect.setHeight(int(barRect.height() * scale));
        grooveRect.setHeight(int(grooveRect.height() * scale));
    } else {
        barRect.moveLeft(barRect.x() + shift);
        sliderRect.moveLeft(sliderRect.x() + shift);
        grooveRect.moveLeft(grooveRect.x() + shift);
        barRect.setWidth(int(barRect.width() * scale));
        grooveRect.setWidth(int(grooveRect.width() * scale));
    }

    // An opened bar's groove stops short of the corner the other bar crosses.
    const bool cornerFirst = horizontal && slider->direction == Qt::RightToLeft;
    for (QRect *trimmed : { &barRect, &grooveRect }) {
        if (corner <= 0)
            break;
        if (!horizontal)
            trimmed->setBottom(qMin(trimmed->bottom(), slider->rect.bottom() - corner));
        else if (cornerFirst)
            trimmed->setLeft(qMax(trimmed->left(), slider->rect.left() + corner));
        else
            trimmed->setRight(qMin(trimmed->right(), slider->rect.right() - corner));
    }
    if (expandedBar && (slider->subControls & QStyle::SC_ScrollBarGroove)) {
        QLinearGradient gradient = horizontal ? QLinearGradient(QPointF(barRect.center().x(), barRect.top()),
                                                                QPointF(barRect.center().x(), barRect.bottom()))
                                              : QLinearGradient(QPointF(barRect.left(), barRect.center().y()),
                                                                QPointF(barRect.right(), barRect.center().y()));
        if (lightBackground) {
            gradient.setColorAt(0, buttonColor.darker(107));
            gradient.setColorAt(0.1, buttonColor.darker(105));
            gradient.setColorAt(0.9, buttonColor.darker(105));
            gradient.setColorAt(1, buttonColor.darker(107));
        } else {
            const QColor base = palette.color(QPalette::Base);
            gradient.setColorAt(0, base.lighter(157));
            gradient.setColorAt(0.1, base.lighter(155));
            gradient.setColorAt(0.9, base.lighter(155));
            gradient.setColorAt(1, base.lighter(157));
        }
        painter->save();
        const double savedOpacity = painter->opacity();
        painter->setOpacity(savedOpacity * 0.8);
        painter->fillRect(barRect, gradient);
        painter->setOpacity(savedOpacity * 0.4);
        painter->setPen(outline);
        if (horizontal)
            painter->drawLine(barRect.topLeft(), barRect.topRight());
        else
            painter->drawLine(barRect.topLeft(), barRect.bottomLeft());
        QColor faint = outline;
        faint.setAlpha(40);
        painter->setPen(faint);
        painter->setBrush(Qt::NoBrush);
        painter->setClipRect(grooveRect.adjusted(1, 0, -1, -3));
        painter->drawRect(grooveRect.adjusted(1, 0, -1, -1));
        painter->restore();
    }

    if (slider->subControls & QStyle::SC_ScrollBarSlider) {
        // A whole pill 2 px inside the bar's outer edge, thin at rest and
        // widening as the bar opens under the pointer. Shifted with the bar
        // it ran into the area's frame as half a pill, 7 px over the content.
        const QRect full = slider->rect;
        const int across = horizontal ? full.height() : full.width();
        const int inset = 2;
        const int rest = std::max(4, across / 3);
        const int open = std::max(rest, across - 2 * inset);
        const double grown = expandedBar ? std::clamp((offset + 1) / 5.5, 0.0, 1.0) : 0.0;
        const int thickness = rest + int(std::lround((open - rest) * grown));
        // Where both bars show, each thumb runs on the bar less the corner
        // the other crosses: they met there in a doubled knot.
        if (corner > 0 && corner < (horizontal ? full.width() : full.height())) {
            const int start = horizontal ? full.left() : full.top();
            const int length = horizontal ? full.width() : full.height();
            // A right-to-left area has its vertical bar, so the corner, at the left.
            const int lead = cornerFirst ? corner : 0;
            const double kept = double(length - corner) / length;
            const auto squeezed = [&](int at) { return start + lead + int(std::lround((at - start) * kept)); };
            if (horizontal)
                sliderRect = QRect(QPoint(squeezed(sliderRect.left()), sliderRect.top()),
                                   QPoint(squeezed(sliderRect.right() + 1) - 1, sliderRect.bottom()));
            else
                sliderRect = QRect(QPoint(sliderRect.left(), squeezed(sliderRect.top())),
                                   QPoint(sliderRect.right(), squeezed(sliderRect.bottom() + 1) - 1));
        }
        QRect r;
        if (horizontal) {
            const int bottom = full.bottom() - inset;
            r = QRect(sliderRect.left() + 1, bottom - thickness + 1, sliderRect.width() - 2, thickness);
        } else if (slider->direction == Qt::RightToLeft) {
            r = QRect(full.left() + inset, sliderRect.top() + 1, thickness, sliderRect.height() - 2);
        } else {
            const int right = full.right() - inset;
            r = QRect(right - thickness + 1, sliderRect.top() + 1, thickness, sliderRect.height() - 2);
        }
        painter->setPen(Qt::NoPen);
        // Faint as it is meant to be, the thumb at rest must still stand out
        // from the window and the base colour under it: it darkens (or
        // lightens) only as far as that takes.
        QColor ink = lightBackground ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 90);
        const auto readsOn = [&ink](const QColor &ground, double least = 3.0) {
            const QColor seen =
                QColor::fromRgb(StyleHelper::blendColors(ink.rgb(), ground.rgb(), ink.alpha() / 255.0));
            return StyleHelper::contrastRatio(seen, ground) >= least;
        };
        // A workspace's own colour is its palette's Dark (drawWorkspace); the
        // thumb's core is narrow there, and its smoothed pixels fall a little
        // short of the blend worked out here. Over an area's content the core
        // meets shades a little off the window and base colours: a margin
        // keeps it at 3:1 there too.
        const auto readsOnAll = [&] {
            return readsOn(palette.color(QPalette::Window), 3.3) && readsOn(palette.color(QPalette::Base), 3.3)
                && (!workspace || readsOn(palette.color(QPalette::Dark), 3.2));
        };
        while (ink.alpha() < 255 && !readsOnAll())
            ink.setAlpha(std::min(255, ink.alpha() + 5));
        const int radius = std::min(r.width(), r.height()) / 2;
        // No one ink reads on every colour an area's content may have (a
        // drawing, tiles, pictures): a rim of the other one keeps the thumb
        // apart from what lies under it.
        QPainterPath rim;
        rim.addRoundedRect(QRectF(r), radius, radius);
        QPainterPath core;
        const QRectF inner = QRectF(r).adjusted(1, 1, -1, -1);
        core.addRoundedRect(inner, radius - 1, radius - 1);
        painter->fillPath(rim - core, lightBackground ? QColor(255, 255, 255, 210) : QColor(0, 0, 0, 210));
        painter->fillPath(core, ink);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawProgressBar(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::RibbonProgressBar"))
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return false;
    QObject *target = option->styleObject;
    auto *animation = static_cast<ProgressBarAnimation *>(target ? findAnimation(target) : nullptr);
    if (!animation && bar->progress == -1)
        return true;

    // A busy bar (minimum equal to maximum) has no fraction to slide to: it
    // counts as empty instead of dividing by zero.
    auto fraction = [](int value, int minimum, int maximum) {
        return maximum == minimum ? 0.0 : double(value - minimum) / double(maximum - minimum);
    };
    if (target) {
        const QVariant v = target->property(StyleRecord::Value);
        const QVariant mn = target->property(StyleRecord::Minimum);
        const QVariant mx = target->property(StyleRecord::Maximum);
        const int storedValue = v.isValid() ? v.toInt() : bar->progress;
        const int storedMin = mn.isValid() ? mn.toInt() : bar->minimum;
        const int storedMax = mx.isValid() ? mx.toInt() : bar->maximum;
        const double newFraction = fraction(bar->progress, bar->minimum, bar->maximum);
        if (storedValue != storedMax
            && (storedValue != bar->progress || storedMin != bar->minimum || storedMax != bar->maximum)) {
            if (animation) {
                if (animation->targetFraction != newFraction) {
                    animation->targetFraction = newFraction;
                    animation->startFraction = animation->currentFraction;
                    animation->setStartTime(KavrinAnimation::now());
                    animation->setRunning(true);
                }
            } else if (animationEnabled) {
                auto *created = new ProgressBarAnimation(target);
                created->startFraction = created->currentFraction = fraction(storedValue, storedMin, storedMax);
                created->targetFraction = newFraction;
                startAnimation(created);
                animation = created;
            }
        }
        target->setProperty(StyleRecord::Value, bar->progress);
        target->setProperty(StyleRecord::Minimum, bar->minimum);
        target->setProperty(StyleRecord::Maximum, bar->maximum);
    }

    if (!animation)
        return bar->progress == bar->maximum;

    if (bar->progress == bar->maximum && animation->startFraction != animation->targetFraction) {
        animation->startFraction = animation->targetFraction;
        animation->setDelay(1000);
        animation->setStartTime(KavrinAnimation::now());
        animation->setRunning(true);
    }
    const double p = animation->progress();
    double f = animation->targetFraction;
    double opacity = 1.0;
    if (animation->startFraction == animation->targetFraction) {
        opacity = 1.0 - p;
    } else {
        f = animation->startFraction + (animation->targetFraction - animation->startFraction) * p;
        animation->currentFraction = f;
    }
    QStyleOptionProgressBar copy = *bar;
    copy.minimum = 0;
    copy.maximum = 1000000;
    copy.progress = qRound(1000000 * f);
    painter->save();
    painter->setOpacity(opacity);
    if (isKavrinStyle())
        q->QCommonStyle::drawControl(QStyle::CE_ProgressBar, &copy, painter, widget);
    else
        q->QProxyStyle::drawControl(QStyle::CE_ProgressBar, &copy, painter, widget);
    painter->restore();
    return true;
}

// A groove closed on all four sides, its edge 3:1 on the window: the base
// painter's sunken panel left the right and bottom in the light colour,
// which vanished on a light window.
bool CommonStylePrivate::drawProgressBarGroove(const QStyleOption *option, QPainter *painter,
                                               const QWidget *) const
{
    if (!isKavrinStyle())
        return false;
    const QRect &r = option->rect;
    if (!r.isValid())
        return true;
    const QPalette &palette = option->palette;
    painter->fillRect(r, palette.brush(QPalette::Window));
    painter->setPen(markColor(palette.color(QPalette::Dark), palette.color(QPalette::Window)));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    return true;
}

// A strip's scroll arrow lies on the strip's ground, parted by a line from
// what it covers: drawn bare, it ran into the next tab's icon.
bool CommonStylePrivate::drawMenuScroller(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (!widget || !widget->inherits("Kavrin::ScrollWidgetBarButton"))
        return false;
    const QRect &r = option->rect;
    const QPalette &palette = option->palette;
    QColor ground = palette.color(QPalette::Window);
    const QWidget *strip = widget->parentWidget();
    const auto *menu = strip ? qobject_cast<const QMenu *>(strip->parentWidget()) : nullptr;
    if (menu) {
        // A popup menu's arrows are part of the menu: they lie on its ground
        // and its frame runs round them. On the window's ground they sat
        // outside the frame, 1.00:1 against whatever lay under the popup.
        painter->save();
        painter->setTransform(QTransform::fromTranslate(-widget->mapTo(menu, QPoint(0, 0)).x(),
                                                        -widget->mapTo(menu, QPoint(0, 0)).y()));
        QStyleOptionMenuItem panel;
        panel.initFrom(menu);
        panel.rect = menu->rect();
        panel.menuRect = menu->rect();
        panel.state = QStyle::State_None;
        panel.maxIconWidth = 0;
        panel.checkType = QStyleOptionMenuItem::NotCheckable;
        panel.menuItemType = QStyleOptionMenuItem::EmptyArea;
        q->proxy()->drawControl(QStyle::CE_MenuEmptyArea, &panel, painter, menu);
        panel.menuItemType = QStyleOptionMenuItem::Normal;
        q->proxy()->drawPrimitive(QStyle::PE_PanelMenu, &panel, painter, menu);
        painter->restore();
        ground = menu->palette().color(menu->backgroundRole());
    } else {
        // Under the pointer and held the arrow shows a face of its own, a
        // state apart from the strip's ground and from each other: it was a
        // bare arrow that gave no sign it could be pressed.
        QColor face = ground;
        if (widget->isEnabled() && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
            face = StyleHelper::colorStandingOut(ground, ground, palette.color(QPalette::WindowText),
                                                 StyleHelper::StateFillApart);
            if (option->state & QStyle::State_Sunken)
                face = StyleHelper::heldFace(face);
        }
        painter->fillRect(r, face);
        ground = face;
    }
    // The arrow down (along a strip: forward) sits at the far end, its inner
    // side at the top of its rectangle; the arrow up at the near end.
    const bool forward = option->state & QStyle::State_DownArrow;
    // Side by side at the far end the two arrows are one control: the line
    // goes before both, not between them.
    const bool beside = strip && strip->property("kvr_scrollButtonsBeside").toBool();
    // A menu pages by whole items inside its frame and needs no parting
    // line: beside a separator ending the page it drew a doubled rule.
    if (!menu && !(beside && forward)) {
        painter->fillRect(QRect(r.left(), forward || beside ? r.top() : r.bottom(), r.width(), 1),
                          markColor(palette.color(QPalette::Dark), ground));
    }
    // A solid triangle of the text's ink, as large as the button allows: the
    // base style's arrow was a 4x7 px blend of ink and ground that read
    // 2.6:1 on a held face. A disabled arrow keeps the disabled ink.
    QColor ink = palette.color(QPalette::WindowText);
    if (widget->isEnabled())
        ink = StyleHelper::colorStandingOutOn(ink, ground, StyleHelper::StateMarkApart);
    const int along = qMax(4, r.height() * 5 / 14);
    const int across = 2 * along - 1;
    const int left = r.left() + (r.width() - across) / 2;
    const int top = r.top() + (r.height() - along) / 2;
    for (int row = 0; row < along; ++row) {
        // Pointing down the widest row is the top one, pointing up the bottom one.
        const int inset = forward ? row : along - 1 - row;
        painter->fillRect(QRect(left + inset, top + row, across - 2 * inset, 1), ink);
    }
    return true;
}

// The highlight stood 1.25:1 on a dark groove, told apart by hue alone: its
// lightness moves away from the groove, keeping hue and saturation. A
// disabled bar greys halfway into the groove, as a disabled slider's groove
// does, or less where it would no longer show there.
QColor CommonStylePrivate::progressFill(const QPalette &palette, bool enabled, const QColor &groove, double shows)
{
    // The enabled highlight: a base style's disabled one may be grey already.
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const bool lighter = StyleHelper::farthestFrom(groove) == QColor(Qt::white);
    const QColor tint = QColor::fromHslF(highlight.hslHueF(), highlight.hslSaturationF(), lighter ? 0.9f : 0.1f);
    const QColor fill = StyleHelper::colorStandingOut(highlight, groove, tint, 3.0);
    if (enabled)
        return fill;
    return StyleHelper::colorStandingOut(kvr_mixColors(fill, groove, 0.5), groove, fill, shows);
}

bool CommonStylePrivate::drawProgressBarContents(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *) const
{
    if (!isKavrinStyle())
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return true;
    const QRect &rect = bar->rect;
    const bool indeterminate = bar->minimum == 0 && bar->maximum == 0;
    const bool complete = bar->progress == bar->maximum;
    const bool reverse = (bar->direction == Qt::RightToLeft) != bar->invertedAppearance;
    const qint64 span = std::max<qint64>(1, qint64(bar->maximum) - bar->minimum);
    const int width = indeterminate
                          ? rect.width()
                          : int((qint64(std::max(bar->progress, bar->minimum)) - bar->minimum) * rect.width() / span);

    // A disabled bar is one flat greyed fill: darker edges would stand out
    // more than the fill itself.
    const bool enabled = bar->state & QStyle::State_Enabled;
    const QColor fill = studioProgressFill(bar);
    const QColor highlightDark = enabled ? fill.darker(140) : fill;
    QColor outline = bar->palette.color(QPalette::Window).darker(140);
    if (!enabled || grayValue(highlightDark) < grayValue(outline))
        outline = highlightDark;

    // Nothing done yet shows the empty groove: the edge lines alone read as a
    // sliver of progress.
    if (!indeterminate && bar->progress <= bar->minimum)
        return true;
    painter->save();
    QRect progressBar;
    if (!indeterminate) {
        painter->setPen(QColor(0, 0, 0, 35));
        if (!reverse) {
            progressBar = QRect(rect.left(), rect.top(), width - 1, rect.height() - 1);
            if (!complete) {
                painter->drawLine(progressBar.right() + 2, rect.top(), progressBar.right() + 2, rect.bottom());
                painter->setPen(highlightDark);
                painter->drawLine(progressBar.right() + 1, rect.top(), progressBar.right() + 1, rect.bottom());
            }
        } else {
            progressBar = QRect(rect.right() - width - 1, rect.top(), width + 2, rect.height() - 1);
            if (!complete) {
                painter->drawLine(progressBar.left() - 2, rect.top(), progressBar.left() - 2, rect.bottom());
                painter->setPen(highlightDark);
                painter->drawLine(progressBar.left() - 1, rect.top(), progressBar.left() - 1, rect.bottom());
            }
        }
    } else {
        progressBar = QRect(rect.left(), rect.top(), width - 1, rect.height() - 1);
    }

    painter->setPen(outline);
    QLinearGradient gradient(progressBar.topLeft(), progressBar.bottomLeft());
    gradient.setColorAt(0, fill);
    gradient.setColorAt(1, fill);
    painter->setBrush(gradient);
    const bool plain = indeterminate || complete;
    const QRect drawn = progressBar.adjusted(reverse && !plain ? -2 : 0, 0, plain || reverse ? 0 : 2, 0);
    if (indeterminate) {
        // Busy fills the whole bar as done does, in the bar's colour: paler
        // stripes over it tell the two apart. The stripes' colour as the
        // ground came out a bright cyan, 2.0:1 on a light groove.
        painter->drawRect(drawn);
        painter->setBrush(QBrush(StyleHelper::colorStandingOut(fill, fill, StyleHelper::farthestFrom(fill),
                                                               StyleHelper::StateMarkApart),
                                 Qt::BDiagPattern));
    }
    painter->drawRect(drawn);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawProgressBarLabel(const QStyleOption *option, QPainter *painter,
                                              const QWidget *) const
{
    if (!isKavrinStyle())
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return true;
    const QRect &rect = bar->rect;
    const QColor textColor = bar->palette.color(QPalette::Text);
    // The text over the done part reads on the bar's colour: the themes'
    // highlighted text stood 2.7 to 3.4:1 there.
    const QColor barColor = studioProgressFill(bar);
    const QColor alternate =
        StyleHelper::colorStandingOutOn(bar->palette.color(QPalette::HighlightedText), barColor, 4.5);
    const qint64 span = std::max<qint64>(1, qint64(bar->maximum) - bar->minimum);
    const qint64 filled = (qint64(bar->progress) - bar->minimum) * rect.width() / span;
    // The done part's ink covers the columns the chunk covers, its rim two
    // columns past the filled width included, from the side it grows from:
    // ending short of the rim, a glyph on the edge split one pixel off
    // ("5C%"), and a right-to-left bar's inks swapped sides away from half.
    QRect filledRect;
    if (filled > 0 && filled <= rect.width()) {
        const bool reverse = (bar->direction == Qt::RightToLeft) != bar->invertedAppearance;
        const int covered = bar->progress >= bar->maximum ? rect.width() : int(filled) + (reverse ? 4 : 2);
        filledRect = reverse ? QRect(rect.right() - covered + 1, rect.top(), covered, rect.height())
                             : QRect(rect.left(), rect.top(), covered, rect.height());
        filledRect &= rect;
    }
    const int flags = Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignVCenter;

    painter->save();
    painter->setClipRegion(QRegion(rect).subtracted(filledRect));
    painter->setPen(textColor);
    painter->drawText(rect, flags, bar->text);
    if (!filledRect.isNull()) {
        painter->setPen(alternate);
        painter->setClipRect(filledRect);
        painter->drawText(rect, flags, bar->text);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (!widget)
        return false;
    const auto *toolButton = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    const QStyle *style = q->proxy();
    const bool underline = style->styleHint(QStyle::SH_UnderlineShortcut, option, widget);
    const int mnemonic = underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;

    if (widget->parentWidget() && widget->parentWidget()->inherits("Kavrin::RibbonQuickAccessBar")) {
        if (!toolButton)
            return false;
        QRect rect = toolButton->rect;
        const bool hasArrow = toolButton->features & QStyleOptionToolButton::Arrow;
        if ((!hasArrow && toolButton->icon.isNull() && !toolButton->text.isEmpty())
            || toolButton->toolButtonStyle == Qt::ToolButtonTextOnly) {
            painter->save();
            painter->setFont(toolButton->font);
            style->drawItemText(painter, rect, Qt::AlignCenter | mnemonic, toolButton->palette,
                                toolButton->state & QStyle::State_Enabled, toolButton->text, QPalette::ButtonText);
            painter->restore();
            return true;
        }
        QPixmap pixmap;
        QSize pictureSize = toolButton->iconSize.boundedTo(rect.size());
        if (!toolButton->icon.isNull()) {
            const QIcon::Mode mode = !(toolButton->state & QStyle::State_Enabled) ? QIcon::Disabled
                                     : (toolButton->state & QStyle::State_MouseOver)
                                             && (toolButton->state & QStyle::State_AutoRaise)
                                         ? QIcon::Active
                                         : QIcon::Normal;
            const QIcon::State state = (toolButton->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
            const double dpr = widget->devicePixelRatioF();
            pixmap = toolButton->icon.pixmap(pictureSize, dpr, mode, state);
            pictureSize = QSize(qRound(pixmap.width() / pixmap.devicePixelRatio()),
                                qRound(pixmap.height() / pixmap.devicePixelRatio()));
        }
        auto drawPicture = [&](const QRect &r) {
            if (hasArrow) {
                drawToolButtonArrow(style, toolButton, r, painter, widget);
            } else if (widget->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                // The overflow chevron comes as a fixed black image: it takes
                // the bar's ink as the customize button beside it does.
                const bool hot = (option->state & QStyle::State_Enabled)
                    && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken));
                const QColor ground = hot ? hotButtonColors(option->palette, option->state & QStyle::State_Sunken,
                                                            widget).first
                                          : option->palette.color(QPalette::Window);
                paintGlyph(painter, toolButton->icon,
                           QStyle::alignedRect(toolButton->direction, Qt::AlignCenter, pictureSize, r), option,
                           ground);
            } else {
                style->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
            }
        };
        if (toolButton->toolButtonStyle == Qt::ToolButtonIconOnly || toolButton->text.isEmpty()) {
            drawPicture(rect);
            return true;
        }
        QRect pictureRect = rect;
        QRect textRect = rect;
        Qt::Alignment alignment;
        if (toolButton->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            pictureRect.setHeight(pictureSize.height() + 4);
            textRect.adjust(0, pictureRect.height() - 1, 0, -1);
            alignment = Qt::AlignCenter;
        } else {
            pictureRect.setWidth(pictureSize.width() + 4);
            textRect.setLeft(pictureRect.right() + 1);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        pictureRect = QStyle::visualRect(toolButton->direction, rect, pictureRect);
        textRect = QStyle::visualRect(toolButton->direction, rect, textRect);
        drawPicture(pictureRect);
        QString text = toolButton->text;
        if (QFontMetrics(toolButton->font).horizontalAdvance(text) > textRect.width()) {
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            text = wrappedElidedText(text, toolButton->font, textRect, alignment | Qt::AlignTop, Qt::ElideMiddle,
                                     toolButton->direction);
        }
        painter->save();
        painter->setFont(toolButton->font);
        style->drawItemText(painter, textRect, int(alignment) | mnemonic, toolButton->palette,
                            toolButton->state & QStyle::State_Enabled, text, QPalette::ButtonText);
        painter->restore();
        return true;
    }

    // A disabled button of the system menu's row greys as the menu's disabled
    // entries do: some themes give its disabled text the enabled colour.
    if (toolButton && widget->inherits("Kavrin::RibbonSystemMenuButton")
        && !(toolButton->state & QStyle::State_Enabled)) {
        QStyleOptionToolButton greyed = *toolButton;
        // The row lies on the menu's ground.
        const QWidget *menu = widget->parentWidget() ? widget->parentWidget() : widget;
        const QColor ground = menu->palette().color(QPalette::Active, QPalette::Base);
        const QColor enabled = toolButton->palette.color(QPalette::Active, QPalette::ButtonText);
        QColor disabled = toolButton->palette.color(QPalette::Disabled, QPalette::ButtonText);
        if (StyleHelper::contrastRatio(disabled, enabled) < 1.5)
            disabled = QColor(StyleHelper::blendColors(ground.rgb(), enabled.rgb(), 0.5));
        // A little above 3:1: a colour just at the line fell below it where
        // a face's thin strokes never cover a whole pixel.
        greyed.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                                StyleHelper::colorStandingOut(disabled, ground, enabled, 3.2));
        q->QCommonStyle::drawControl(QStyle::CE_ToolButtonLabel, &greyed, painter, widget);
        return true;
    }
    if (!widget->inherits("Kavrin::RibbonSystemButton") || !toolButton)
        return false;
    QRect rect = toolButton->rect;
    if (toolButton->state & (QStyle::State_Sunken | QStyle::State_On))
        rect.translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, option, widget),
                       style->pixelMetric(QStyle::PM_ButtonShiftVertical, option, widget));
    const bool hasArrow = toolButton->features & QStyleOptionToolButton::Arrow;
    const bool enabled = toolButton->state & QStyle::State_Enabled;
    if ((!hasArrow && toolButton->icon.isNull() && !toolButton->text.isEmpty())
        || toolButton->toolButtonStyle == Qt::ToolButtonTextOnly) {
        painter->save();
        painter->setFont(toolButton->font);
        style->drawItemText(painter, rect, Qt::AlignCenter | mnemonic, toolButton->palette, enabled,
                            toolButton->text, QPalette::ButtonText);
        painter->restore();
        return true;
    }
    const QPixmap pixmap = kvr_toolButtonIconPixmap(toolButton->icon, rect, toolButton->iconSize, toolButton->state,
                                                    widget);
    const QSize pictureSize = pixmap.isNull() ? toolButton->iconSize
                                              : (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    auto drawPicture = [&](const QRect &r) {
        if (hasArrow)
            drawToolButtonArrow(style, toolButton, r, painter, widget);
        else
            style->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
    };
    if (toolButton->toolButtonStyle == Qt::ToolButtonIconOnly || toolButton->text.isEmpty()) {
        drawPicture(rect);
        return true;
    }
    QRect pictureRect = rect;
    QRect textRect = rect;
    int alignment;
    if (toolButton->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        pictureRect.setHeight(pictureSize.height() + 6);
        textRect.adjust(0, pictureSize.height() - 1, 0, -1);
        alignment = Qt::AlignCenter;
    } else {
        pictureRect.setWidth(pictureSize.width() + 8);
        textRect.setLeft(pictureRect.right() + 1);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
        pictureRect = QStyle::visualRect(toolButton->direction, rect, pictureRect);
        textRect = QStyle::visualRect(toolButton->direction, rect, textRect);
    }
    drawPicture(pictureRect);
    painter->save();
    painter->setFont(toolButton->font);
    style->drawItemText(painter, textRect, alignment | mnemonic, toolButton->palette, enabled, toolButton->text,
                        QPalette::ButtonText);
    painter->restore();
    return true;
}

bool kvr_selfOrAncestorInherits(const QWidget *widget, const char *className)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->inherits(className))
            return true;
    }
    return false;
}

} // namespace Kavrin
