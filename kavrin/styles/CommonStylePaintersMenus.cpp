#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/BackstageButtonStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonFrameMenuStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractTextDocumentLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <tuple>

namespace Kavrin {

namespace {

// A recent document's entry names the file, then after a dash its folder.
// Where it does not fit, the folder is shortened in its middle, so that its
// last folder, what tells two files of one name apart, still shows; the file
// name is cut only when it alone does not fit.
QString recentFileEntryElided(const QString &entry, const QFontMetrics &metrics, int width)
{
    const auto measure = [&metrics](const QString &text) {
        return metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    };
    if (measure(entry) <= width)
        return entry;
    static const QString dash = QStringLiteral(" \u2014 ");
    const qsizetype at = entry.lastIndexOf(dash);
    const QString head = at < 0 ? entry : entry.left(at + dash.size());
    const int room = width - measure(head);
    if (at < 0 || room < metrics.horizontalAdvance(QStringLiteral("\u2026")) * 3)
        return metrics.elidedText(entry, Qt::ElideRight, width, Qt::TextShowMnemonic);
    return head + metrics.elidedText(entry.mid(at + dash.size()), Qt::ElideMiddle, room, Qt::TextShowMnemonic);
}

// The marker the ribbon puts into the text of split items; never shown.
const QLatin1String splitActionMarker("SplitActionPopup_");

QColor separatorDark(const QPalette &palette)
{
    return palette.color(QPalette::Midlight).darker(105);
}

// The two rows of the menus' two-tone separator, dark then light, over the
// ground they lie on. A separator parts groups of commands: its first row
// stands out 3:1 there (in some themes both rows nearly matched the menu's
// ground), the one a side pane leaves uncovered.
QPair<QColor, QColor> separatorRows(const QPalette &palette, const QColor &ground)
{
    return { StyleHelper::colorStandingOutOn(separatorDark(palette), ground, 3.0),
             palette.color(QPalette::Light) };
}

// The two-tone horizontal separator of the menus: a dark row above the
// centre and a light row on it.
void drawSeparatorLines(QPainter *painter, const QPalette &palette, const QColor &ground, int x1, int x2,
                        int centreY)
{
    const QPair<QColor, QColor> rows = separatorRows(palette, ground);
    painter->setPen(rows.first);
    painter->drawLine(x1, centreY - 1, x2, centreY - 1);
    painter->setPen(rows.second);
    painter->drawLine(x1, centreY, x2, centreY);
}

QFont boldFont(const QFont &font)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return bold;
}

} // namespace

// System menu.

bool CommonStylePrivate::drawRibbonSysFrameMenu(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const RibbonFrameMenuStyleOption *>(option);
    if (!opt)
        return true;
    const QPalette &pal = opt->palette;
    painter->save();
    painter->fillRect(opt->rect, pal.color(QPalette::Base));
    // The menu hangs over the bar it opens from and the window under it: its
    // edge stands out 3:1 from both (1.4-1.8:1 in most looks) to show where
    // it ends.
    const QWidget *opener = widget ? widget->parentWidget() : nullptr;
    const QColor bar = (opener ? opener->palette() : pal).color(QPalette::Window);
    const QColor window = (opener ? opener->window()->palette() : pal).color(QPalette::Window);
    painter->setPen(markColor(markColor(pal.color(QPalette::Mid), bar), window));
    painter->setBrush(Qt::NoBrush);
    kvr_drawRect(painter, opt->rect);
    // The rules above the commands and above the bottom buttons part groups
    // of commands: 3:1 on the menu's ground.
    painter->setPen(StyleHelper::colorStandingOutOn(pal.color(QPalette::Mid), pal.color(QPalette::Base), 3.0));

    const QRect content = opt->rect.marginsRemoved(opt->margins);
    painter->drawLine(content.left(), content.top(), content.right(), content.top());
    painter->drawLine(content.left(), content.bottom(), content.right(), content.bottom());

    QRect column = content;
    column.setWidth(opt->itemsWidth);
    if (column.isValid())
        painter->fillRect(column.adjusted(0, 1, 0, -1), darkBackgroundLight(pal));
    if (opt->hasSidePane && column.isValid()) {
        const int x = column.right();
        const QPair<QColor, QColor> rows = separatorRows(pal, darkBackgroundLight(pal));
        painter->setPen(rows.first);
        painter->drawLine(x, column.top() + 1, x, column.bottom() - 1);
        painter->setPen(rows.second);
        painter->drawLine(x + 1, column.top() + 1, x + 1, column.bottom() - 1);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSysFramePagePopup(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *opt = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!opt)
        return false;
    const QPalette &pal = opt->palette;
    painter->save();
    painter->fillRect(opt->rect, darkBackgroundLight(pal));
    // The popup lies over the window as the system menu does: its edge
    // stands out 3:1 there and on its own ground (1.1-1.7:1 before).
    painter->setPen(markColor(markColor(separatorDark(pal), pal.color(QPalette::Window)), darkBackgroundLight(pal)));
    painter->setBrush(Qt::NoBrush);
    kvr_drawRect(painter, opt->rect);

    const QRect caption = opt->menuRect;
    if (caption.isValid()) {
        painter->fillRect(caption, pal.color(QPalette::Base));
        painter->setPen(StyleHelper::colorStandingOutOn(separatorDark(pal), pal.color(QPalette::Base), 3.0));
        painter->drawLine(caption.left(), caption.bottom() - 1, caption.right(), caption.bottom() - 1);

        const QFont font = boldFont(painter->font());
        painter->setFont(font);
        QPalette captionPalette = pal;
        captionPalette.setColor(QPalette::All, QPalette::WindowText,
                                readableTextColor(pal, pal.color(QPalette::Base), pal.color(QPalette::Dark).darker(150)));
        const QString text = QFontMetrics(font).elidedText(opt->text, Qt::ElideRight, caption.width() - 4);
        kvr_p()->proxy()->drawItemText(painter, caption.translated(7, 0),
                                       Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
                                       captionPalette, opt->state & QStyle::State_Enabled, text,
                                       QPalette::WindowText);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSysFramePagePopupList(const QStyleOption *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    // The caption is the widget's window title: nothing to show without one.
    if (!option || !widget)
        return true;
    const QStyle *style = kvr_p()->proxy();
    const QRect caption = style->subElementRect(static_cast<QStyle::SubElement>(
                                                    CommonStyle::SE_RibbonPopupListCaption),
                                                option, widget);
    const int indent = style->pixelMetric(static_cast<QStyle::PixelMetric>(
                                              CommonStyle::PM_RibbonPopupListCaptionIndent),
                                          option, widget);
    painter->save();
    painter->setFont(boldFont(painter->font()));
    QPalette pal = option->palette;
    pal.setColor(QPalette::All, QPalette::WindowText,
                 readableTextColor(option->palette, option->palette.color(widget->backgroundRole()),
                                   option->palette.color(QPalette::Dark).darker(150)));
    style->drawItemText(painter, caption.adjusted(indent, 0, 0, 0),
                        Qt::AlignVCenter | Qt::TextSingleLine, pal, option->state & QStyle::State_Enabled,
                        widget->windowTitle(), QPalette::WindowText);
    const QPair<QColor, QColor> rows = separatorRows(option->palette, option->palette.color(widget->backgroundRole()));
    painter->setPen(rows.first);
    painter->drawLine(caption.left(), caption.bottom(), caption.right(), caption.bottom());
    painter->setPen(rows.second);
    painter->drawLine(caption.left(), caption.bottom() + 1, caption.right(), caption.bottom() + 1);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSysMenuItem(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const StyleOptionMenuScrollItem *>(option);
    if (!opt)
        return true;
    const QStyle *style = kvr_p()->proxy();
    const QPalette &pal = opt->palette;
    const QRect r = opt->rect;
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool selected = opt->state & QStyle::State_Selected;

    const bool inPage = widget && widget->inherits("Kavrin::RibbonPageSystemPopup");
    QString text = opt->text;
    if (inPage)
        text += QLatin1Char('\n') + opt->toolTip;
    const bool bigItems = widget && (widget->inherits("Kavrin::RibbonSystemMenu") || inPage);
    const int iconExtent = style->pixelMetric(bigItems ? QStyle::PM_ToolBarIconSize : QStyle::PM_SmallIconSize,
                                              opt, widget);
    // A small item's icon keeps a margin inside the selection frame: in a
    // column as wide as itself it painted over the frame's edge.
    const int iconPadding = bigItems ? 0 : dpiScaled(3, widget);
    int checkWidth = bigItems ? iconExtent : qMax(opt->maxIconWidth, 16) + 2 * iconPadding;

    const QPair<QColor, QColor> selection =
        selected ? menuSelectionColors(pal, false, widget) : QPair<QColor, QColor>();
    const QColor selectionFill = selection.first;
    // Text that reads on the selection, which some themes make pale.
    const auto onSelection = [&](const QColor &color) {
        return selected ? readableTextColor(pal, selectionFill, color) : color;
    };
    painter->save();
    if (selected) {
        painter->fillRect(r, selectionFill);
        painter->setPen(selection.second);
        painter->setBrush(Qt::NoBrush);
        kvr_drawRect(painter, r);
        if (text.contains(splitActionMarker)) {
            const int dividerX = x + w - (h - 4) / 2 - 8;
            painter->drawLine(dividerX, y + 1, dividerX, y + h - 2);
        }
    }

    if (opt->menuItemType == QStyleOptionMenuItem::Separator) {
        const int start = widget && widget->inherits("Kavrin::OfficePopupMenu") ? 0 : iconExtent;
        drawSeparatorLines(painter, pal, darkBackgroundLight(pal), x + start + 2, x + w - 4, y + h / 2);
        painter->restore();
        return true;
    }

    if (bigItems) {
        int extent = style->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
        if (h < extent)
            extent = style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        checkWidth = extent + 6;
    }
    if (!opt->icon.isNull()) {
        const int iconSize = std::max(1, std::min(style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget),
                                                  bigItems ? h : h - 2 * iconPadding));
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Active : QIcon::Normal);
        const QIcon::State state = opt->checked ? QIcon::On : QIcon::Off;
        const QRect column = QStyle::visualRect(opt->direction, r, QRect(x, y, checkWidth, h));
        const QRect target = QStyle::alignedRect(opt->direction, Qt::AlignCenter,
                                                 opt->icon.actualSize(QSize(iconSize, iconSize), mode, state), column);
        // Icons that follow the text colour take the row's, readable on the
        // selection as its label is.
        painter->setPen(onSelection(pal.color(QPalette::WindowText)));
        opt->icon.paint(painter, target, Qt::AlignCenter, mode, state);
    }

    const QColor textColor = enabled ? onSelection(pal.color(QPalette::WindowText))
                                     : pal.color(QPalette::Disabled, QPalette::WindowText);
    checkWidth += 5;
    text.remove(splitActionMarker);
    const QStringList lines = text.split(QLatin1Char('\n'));

    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget))
        flags |= Qt::TextHideMnemonic;

    // Draws one line with its shortcut after a tab, right of the text.
    const auto drawLine = [&](QString line, const QRect &textRect, const QColor &color, bool etch) {
        QString shortcut;
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            shortcut = line.mid(tab + 1);
            line.truncate(tab);
        }
        const QRect shortcutRect = QStyle::visualRect(
            opt->direction, r, QRect(QPoint(textRect.right() + 1, textRect.top()), QPoint(r.right(), textRect.bottom())));
        const QRect logical = QStyle::visualRect(opt->direction, r, textRect);
        if (etch) {
            painter->setPen(pal.color(QPalette::Light));
            painter->drawText(logical.translated(1, 1), flags, line);
            if (!shortcut.isEmpty())
                painter->drawText(shortcutRect.translated(1, 1), flags, shortcut);
        }
        painter->setPen(color);
        painter->drawText(logical, flags, line);
        if (!shortcut.isEmpty())
            painter->drawText(shortcutRect, flags, shortcut);
    };

    // The etched copy reads as engraved on a light menu only: on a dark one
    // it doubled the disabled text.
    const bool etch = !enabled && !selected && style->styleHint(QStyle::SH_EtchDisabledText, opt, widget)
        && kvr_isColorLight(pal.color(QPalette::Window));
    if (lines.size() == 1) {
        QFont font = opt->font;
        if (opt->menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setWeight(QFont::Bold);
        painter->setFont(font);
        drawLine(lines.first(), QRect(x + checkWidth, y + 8, w - checkWidth - opt->reservedShortcutWidth - 14, h - 16),
                 textColor, etch);
    } else {
        const QFont titleFont = boldFont(opt->font);
        const int titleHeight = QFontMetrics(titleFont).height();
        const QRect titleRect(x + checkWidth, y + 10, w - checkWidth - opt->reservedShortcutWidth - 14, titleHeight);
        painter->setFont(titleFont);
        const QColor titleColor = enabled ? onSelection(pal.color(QPalette::Active, QPalette::WindowText)) : textColor;
        drawLine(lines.first(), titleRect, titleColor, false);

        // The description goes below the title, wrapped to the item's width.
        const QString description = lines.mid(1).join(QLatin1Char('\n'));
        const int descFlags = (flags & ~Qt::TextSingleLine) | Qt::TextWordWrap;
        const int descTop = titleRect.bottom() + 1;
        painter->setFont(opt->font);
        QRect descRect = painter->fontMetrics().boundingRect(QRect(x + checkWidth, descTop, w - checkWidth - 1, h),
                                                             descFlags, description);
        descRect = QStyle::visualRect(opt->direction, r, descRect);
        descRect.moveTop(descTop);
        descRect.setWidth(w - checkWidth - 1);
        painter->setPen(textColor);
        painter->drawText(descRect, descFlags, description);
    }

    if (opt->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int side = (h - 4) / 3;
        QStyleOptionMenuItem arrow = *opt;
        arrow.rect = QStyle::visualRect(opt->direction, r, QRect(x + w - side - 8, y + h / 2 - (h - 4) / 6, side, side));
        arrow.state = opt->state & QStyle::State_Enabled;
        if (selected)
            arrow.palette.setColor(QPalette::All, QPalette::ButtonText, onSelection(pal.color(QPalette::HighlightedText)));
        style->drawPrimitive(opt->direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                               : QStyle::PE_IndicatorArrowRight,
                             &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSysRecentFileItem(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!opt)
        return true;
    const bool selected = opt->state & QStyle::State_Selected;
    QPalette palette = opt->palette;
    painter->save();
    if (selected) {
        const auto [fill, outline] = menuSelectionColors(opt->palette, false, widget);
        // Some themes give a pale highlight, on which the highlighted text
        // colour would vanish.
        palette.setColor(QPalette::WindowText,
                         readableTextColor(opt->palette, fill, opt->palette.color(QPalette::HighlightedText)));
        painter->fillRect(opt->rect, fill);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        kvr_drawRect(painter, opt->rect);
    }
    // The same margin on both sides: a cut entry ran up to the selection's rim.
    const QRect textRect = opt->rect.adjusted(7, 0, -7, 0);
    const QString text = recentFileEntryElided(opt->text, opt->fontMetrics, textRect.width());
    kvr_p()->proxy()->drawItemText(painter, textRect,
                                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                                   palette, opt->state & QStyle::State_Enabled, text, QPalette::WindowText);
    painter->restore();
    return true;
}

// Backstage.

bool CommonStylePrivate::drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *opt = qstyleoption_cast<const RibbonBackstageStyleOption *>(option);
    if (!opt)
        return false;
    painter->fillRect(opt->rect, backstageGround(opt->palette));
    return true;
}

QColor CommonStylePrivate::backstageGround(const QPalette &palette) const
{
    return palette.color(QPalette::Base);
}

bool CommonStylePrivate::drawRibbonBackstageMenuItem(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!opt)
        return true;
    const QStyle *style = kvr_p()->proxy();
    const QRect r = opt->rect;
    const QRect item = r.adjusted(15, 0, 0, 0);
    painter->save();
    if (opt->menuItemType == QStyleOptionMenuItem::Separator) {
        const int a = style->pixelMetric(QStyle::PM_ToolBarIconSize, opt, widget);
        drawSeparatorLines(painter, opt->palette, backstageGround(opt->palette), r.x() + a + 2,
                           r.x() + r.width() - 4, r.y() + r.height() / 2);
        painter->restore();
        return true;
    }

    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool focus = opt->state & QStyle::State_HasFocus;
    QPalette palette = opt->palette;
    if (enabled && ((opt->state & QStyle::State_Selected) || focus)) {
        // Fill and frame on the same rectangle: the fill ran a row below it.
        const QRect area = r.adjusted(1, 0, -2, -1);
        auto [fill, outline] = menuSelectionColors(opt->palette, focus, widget);
        // A hovered command whose fill hardly leaves the ground (Gray's
        // 1.4:1) is outlined as a mark, 3:1 on it.
        const QColor ground = backstageGround(opt->palette);
        const auto [hoveredFill, hoveredRim] = menuSelectionColors(opt->palette, false, widget);
        QColor hovered = hoveredRim;
        if (StyleHelper::contrastRatio(hoveredFill, ground) < StyleHelper::StateFillApart
            && StyleHelper::contrastRatio(hovered, ground) < StyleHelper::StateMarkApart) {
            hovered.setAlpha(255);
            hovered = markColor(hovered, ground);
        }
        if (!focus)
            outline = hovered;
        // The open page keeps an outline of its own, apart from a hovered
        // command whose fill may be all but the same.
        if (focus) {
            // Its fill too, where the pressed fill is all but the hovered
            // one (1.13:1 in the studio themes): the checked buttons' tint.
            if (StyleHelper::contrastRatio(fill, hoveredFill) < StyleHelper::StateFillApart)
                fill = checkedButtonFill(opt->palette, widget);
            outline = checkedMarkColor(opt->palette);
            // Where a hovered command's outline is that same colour, the open
            // page takes the text colour instead.
            if (StyleHelper::contrastRatio(outline, hovered) < StyleHelper::StateFillApart)
                outline = opt->palette.color(QPalette::WindowText);
            // Where the two outlines stay under 3:1 apart, the fills tell them
            // (the office look's were 2.9:1 and 1.26:1).
            if (StyleHelper::contrastRatio(outline, hovered) < StyleHelper::StateMarkApart)
                fill = StyleHelper::colorStandingOutOn(fill, hoveredFill, StyleHelper::StateFillApart);
        }
        // With room to spare: a label's thin strokes, antialiased, fall short
        // of its colour (a 4.58:1 colour read 4.17:1 on the hover blue).
        palette.setColor(QPalette::WindowText,
                         StyleHelper::colorStandingOutOn(
                             readableTextColor(palette, fill, palette.color(QPalette::WindowText)), fill, 5.5));
        painter->fillRect(area, fill);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        kvr_drawRect(painter, area);
    }

    // Icons are centred in a column as wide as a large icon, and every label
    // starts after that column, whatever the item's icon.
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
    int b = large;
    if (r.width() < b || r.height() < b)
        b = style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
    const bool subMenu = opt->menuItemType == QStyleOptionMenuItem::SubMenu;
    const int offset = subMenu ? 6 : 0;
    const bool hasIcon = !opt->icon.isNull();
    if (hasIcon) {
        // Icons that follow the text colour take the row's: on the selection
        // and hover fill the window's text colour all but vanished.
        painter->setPen(palette.color(QPalette::WindowText));
        opt->icon.paint(painter, QRect(item.left() + offset + (large - b) / 2, item.top() + (item.height() - b) / 2, b, b),
                        Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    }
    if (subMenu) {
        // A page of its own opens from here: the arrow says so.
        const int side = qMax(7, dpiScaled(9, widget));
        QStyleOption arrow;
        arrow.rect = QRect(r.right() - side - dpiScaled(8, widget), r.top() + (r.height() - side) / 2, side, side);
        arrow.palette = palette;
        arrow.state = opt->state & QStyle::State_Enabled;
        style->drawPrimitive(opt->direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                               : QStyle::PE_IndicatorArrowRight,
                             &arrow, painter, widget);
    }

    if (!opt->text.isEmpty()) {
        QRect textRect = item.adjusted(large + offset + 7, 0, 0, 0);
        if (textRect.height() < b)
            textRect.setHeight(b);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // An "&" with a blank after it is meant literally ("Save & Close"),
        // not as a mnemonic.
        const int amp = opt->text.indexOf(QLatin1Char('&'));
        const bool literalAmpersand = amp >= 0 && opt->text.indexOf(QLatin1Char(' '), amp + 1) > amp;
        if (!literalAmpersand)
            flags |= Qt::TextHideMnemonic;
        style->drawItemText(painter, textRect, flags, palette, enabled, opt->text, QPalette::WindowText);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonBackstageButton(const QStyleOptionComplex *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const BackstageButtonStyleOption *>(option);
    if (!opt)
        return false;
    const QStyle *style = kvr_p()->proxy();

    QStyle::State labelState = opt->state & ~QStyle::State_Sunken;
    if ((opt->state & QStyle::State_AutoRaise)
        && !((opt->state & QStyle::State_MouseOver) && (opt->state & QStyle::State_Enabled)))
        labelState &= ~QStyle::State_Raised;
    if ((opt->state & QStyle::State_Sunken) && (opt->activeSubControls & QStyle::SC_ToolButton))
        labelState |= QStyle::State_Sunken;

    BackstageButtonStyleOption panel = *opt;
    style->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBackstagePanelButton), &panel,
                         painter, widget);
    BackstageButtonStyleOption label = *opt;
    label.state = labelState;
    // The label reads on the panel's fill, which a hot, pressed or checked
    // button takes from the highlight (pale text on it in the dark looks).
    if (opt->state & QStyle::State_Enabled) {
        const QColor fill = backstageButtonColors(opt, widget).first;
        const QColor ink = readableTextColor(opt->palette, fill, opt->palette.color(QPalette::ButtonText));
        label.palette.setColor(QPalette::ButtonText, ink);
    }
    style->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonBackstageButtonLabel), &label,
                       painter, widget);

    QTextDocument *document = opt->document;
    if (!document || (opt->toolButtonStyle != Qt::ToolButtonTextOnly
                      && opt->toolButtonStyle != Qt::ToolButtonTextUnderIcon))
        return true;

    const QFontMetrics fm(opt->font);
    const int margin = dpiScaled(2, widget);
    QRect area = opt->rect.adjusted(margin, 0, -margin, 0);
    if (opt->toolButtonStyle == Qt::ToolButtonTextUnderIcon && !opt->icon.isNull())
        area.setTop(opt->rect.top() + opt->iconSize.height() + (fm.height() / 2 + 2) / 2);

    QPalette pal = label.palette;
    pal.setColor(QPalette::All, QPalette::Text, pal.color(QPalette::ButtonText));
    document->setTextWidth(area.width());
    const QSizeF docSize = document->size();
    const int docTop = area.top() + qRound((area.height() - docSize.height()) / 2.0);

    painter->save();
    painter->setClipRect(area);
    painter->translate(area.left(), docTop);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = pal;
    context.cursorPosition = -1;
    document->documentLayout()->draw(painter, context);
    painter->restore();

    if (!(opt->features & QStyleOptionToolButton::HasMenu))
        return true;
    const QTextLayout *layout = document->firstBlock().layout();
    const int lineCount = layout ? layout->lineCount() : 0;
    if (lineCount == 0)
        return true;
    const int g = style->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget) - 5;
    // The last line where the document laid it out, inside its margin and
    // at its own height: counted in font heights from the document's top,
    // the arrow stood at the top of the second line.
    const QRect lineBox = layout->lineAt(lineCount - 1)
                              .naturalTextRect()
                              .translated(layout->position() + QPointF(area.left(), docTop))
                              .toAlignedRect();
    QStyleOptionToolButton arrow = *opt;
    if (lineCount == 1)
        arrow.rect = QRect(lineBox.center().x() - g / 2, docTop + qRound(docSize.height()), g, g);
    else
        arrow.rect = QRect(fm.horizontalAdvance(QLatin1Char('x')) + lineBox.right() - g / 2,
                           lineBox.center().y() - g / 2, g, g);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonBackstageButtonLabel(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const BackstageButtonStyleOption *>(option);
    if (!opt)
        return false;
    const bool hasArrow = opt->features & QStyleOptionToolButton::Arrow;
    // The button paints the text document of these itself.
    if ((!hasArrow && opt->icon.isNull() && !opt->text.isEmpty()) || opt->toolButtonStyle == Qt::ToolButtonTextOnly)
        return true;

    const QStyle *style = kvr_p()->proxy();
    const QRect r = opt->rect;
    QSize iconSize = opt->iconSize;
    if (qMin(r.width(), r.height()) < iconSize.width()) {
        const int small = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, widget);
        iconSize = QSize(small, small);
    }
    QIcon::Mode mode = QIcon::Normal;
    if (!(opt->state & QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if ((opt->state & QStyle::State_MouseOver) && (opt->state & QStyle::State_AutoRaise))
        mode = QIcon::Active;
    const QIcon::State state = opt->state & QStyle::State_On ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = preparePixmap(opt->icon, iconSize.boundedTo(r.size()), mode, state, widget);
    const QSize pixmapSize = pixmap.deviceIndependentSize().toSize();

    painter->save();
    switch (opt->toolButtonStyle) {
    case Qt::ToolButtonTextUnderIcon: {
        if (!hasArrow && !pixmap.isNull()) {
            const int top = r.top() + (opt->fontMetrics.height() / 2 + 2) / 2;
            const QRect target(r.left() + (r.width() - pixmapSize.width()) / 2, top, pixmapSize.width(),
                               pixmapSize.height());
            painter->drawPixmap(QStyle::visualRect(opt->direction, r, target).topLeft(), pixmap);
        }
        break;
    }
    case Qt::ToolButtonTextBesideIcon: {
        const QRect box(r.left() + 4, r.top() + (r.height() - pixmapSize.height()) / 2, pixmapSize.width(),
                        pixmapSize.height());
        if (!hasArrow && !pixmap.isNull())
            painter->drawPixmap(QStyle::visualRect(opt->direction, r, box).topLeft(), pixmap);
        const QSize textSize = opt->fontMetrics.size(Qt::TextSingleLine, opt->text);
        const QRect textRect(QPoint(box.right() + 4, r.top() + (r.height() - textSize.height()) / 2), textSize);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget))
            flags |= Qt::TextHideMnemonic;
        style->drawItemText(painter, QStyle::visualRect(opt->direction, r, textRect), flags, opt->palette,
                            opt->state & QStyle::State_Enabled, opt->text, QPalette::ButtonText);
        break;
    }
    default: {
        QRect area = r;
        if (opt->features & QStyleOptionToolButton::HasMenu)
            area.setRight(area.right() - style->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget));
        const QRect target = QStyle::alignedRect(opt->direction, Qt::AlignCenter, pixmapSize, area);
        painter->drawPixmap(target.topLeft(), pixmap);
        break;
    }
    }
    painter->restore();
    return true;
}

QPair<QColor, QColor> CommonStylePrivate::backstageButtonColors(const QStyleOptionComplex *option,
                                                                 const QWidget *widget) const
{
    const QPalette &pal = option->palette;
    const QStyle::State state = option->state;
    const QColor rest = pal.color(QPalette::Midlight).darker(105).darker(110);
    if (!(state & QStyle::State_Enabled))
        return { QColor(), pal.color(QPalette::Light) };
    // Pressed and checked as the ribbon's buttons show them: a deeper fill
    // that keeps the hover's rim, and a checked button the checked mark (a
    // pale corner colour for the one and a 1.2:1 fill for the other hardly
    // told them from a button at rest).
    const bool sunken = state & QStyle::State_Sunken;
    if ((state & QStyle::State_On) && !sunken)
        return { (state & QStyle::State_MouseOver) ? hotButtonColors(pal, false, widget).first
                                                   : checkedButtonFill(pal, widget),
                 checkedMarkColor(pal) };
    if (!(state & QStyle::State_MouseOver) && !sunken)
        return { pal.color(QPalette::Button), rest };
    auto [fill, outline] = hotButtonColors(pal, sunken, widget);
    // Hovered, the button stands out more than at rest, pressed never less.
    const QColor window = pal.color(QPalette::Window);
    if (StyleHelper::contrastRatio(outline, window) < StyleHelper::contrastRatio(rest, window))
        outline = sunken ? rest : markColor(rest, window);
    return { fill, outline };
}

bool CommonStylePrivate::drawRibbonBackstagePanelButton(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const BackstageButtonStyleOption *>(option);
    if (!opt)
        return false;
    const auto [fill, outline] = backstageButtonColors(opt, widget);
    const bool hovered = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver)
        && !(opt->state & QStyle::State_Sunken) && !(opt->state & QStyle::State_On);
    // A flat button hovered takes the hot rim, as a raised one does in every
    // look (DarkGray's fill stood alone, a column short of the others); a
    // checked one keeps its checked mark, or it showed only the pressed fill.
    const bool checked = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_On)
        && !(opt->state & QStyle::State_Sunken);
    const bool rim = !opt->flatStyle || checked || hovered;
    painter->save();
    if (fill.isValid())
        // Up to the rim where one is drawn: a column short of it let the
        // ground show through as a seam.
        painter->fillRect(opt->rect.adjusted(0, 0, opt->flatStyle && !rim ? -2 : -1, -1), fill);
    if (rim) {
        // Mitred: a bevelled join left each corner's outer device pixel
        // out at twice the scale.
        painter->setPen(kvr_createPen(outline, 1));
        painter->setBrush(Qt::NoBrush);
        kvr_drawRect(painter, opt->rect);
    }
    painter->restore();
    return true;
}

// Galleries.

QColor CommonStylePrivate::galleryGroundColor(const QPalette &palette, bool hot) const
{
    return QColor(StyleHelper::colorMakeDarker(palette.color(QPalette::Base).rgb(), hot ? 0.01 : 0.03));
}

bool CommonStylePrivate::drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!opt)
        return false;
    if (const QMenu *menu = galleryMenu(widget)) {
        painter->fillRect(opt->rect, darkBackgroundLight(menu->palette()).lighter(150));
        return true;
    }
    painter->save();
    const bool hot = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver);
    if (opt->features & QStyleOptionFrame::Flat)
        painter->fillRect(opt->rect, galleryGroundColor(opt->palette, hot));
    if (opt->lineWidth > 0)
        drawGalleryFrame(painter, opt->rect, opt->palette, separatorDark(opt->palette), hot);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonGalleryButton(const QStyleOptionComplex *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!opt || !widget)
        return false;
    int pixmap = 0;
    if (widget->property("PopupButtonGallery").toBool())
        pixmap = CommonStyle::SP_RibbonButtonPopupMenu;
    else if (widget->property("ScrollUpButtonGallery").toBool())
        pixmap = CommonStyle::SP_RibbonShadedArrowUp;
    else if (widget->property("ScrollDownButtonGallery").toBool())
        pixmap = CommonStyle::SP_RibbonShadedArrowDown;
    if (pixmap == 0)
        return false;
    const QIcon icon = kvr_p()->proxy()->standardIcon(static_cast<QStyle::StandardPixmap>(pixmap), opt, widget);
    if (icon.isNull())
        return false;

    painter->save();
    // Hot or pressed, the button takes the hot colours inside its frame,
    // which it keeps: the highlight drawn over it took its top and bottom.
    QColor fill = opt->palette.color(QPalette::Base);
    QColor frame = separatorDark(opt->palette);
    if ((opt->state & QStyle::State_Enabled) && (opt->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
        const auto hot = hotButtonColors(opt->palette, opt->state & QStyle::State_Sunken, widget);
        fill = hot.first;
        // The frame stays at least as strong as at rest (a see-through rim
        // shows fainter than it measures).
        const QColor window = opt->palette.color(QPalette::Window);
        if (hot.second.alpha() == 255
            && StyleHelper::contrastRatio(hot.second, window) >= StyleHelper::contrastRatio(frame, window))
            frame = hot.second;
    }
    painter->fillRect(opt->rect, fill);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    kvr_drawRect(painter, opt->rect);
    const int side = qMin(opt->rect.width(), opt->rect.height()) - 2 * dpiScaled(2, widget);
    if (side > 0) {
        const QRect square = QStyle::alignedRect(opt->direction, Qt::AlignCenter, QSize(side, side), opt->rect);
        paintGlyph(painter, icon, square, opt, fill);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const RibbonGalleryItemStyleOption *>(option);
    if (!opt)
        return true;
    if (!opt->separator) {
        drawGalleryItem(opt, painter, widget);
        return true;
    }
    const QRect r = opt->rect;
    painter->save();
    painter->fillRect(r, opt->palette.color(QPalette::Base));
    painter->setPen(separatorDark(opt->palette));
    painter->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
    painter->setFont(boldFont(painter->font()));
    QPalette pal = opt->palette;
    // The caption reads as body text on its strip.
    pal.setColor(QPalette::All, QPalette::WindowText,
                 StyleHelper::colorStandingOutOn(textGalleryItem(opt->palette), opt->palette.color(QPalette::Base),
                                                 4.5));
    kvr_p()->proxy()->drawItemText(painter, r.adjusted(10, 0, 0, 0),
                                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pal,
                                   opt->state & QStyle::State_Enabled, opt->text, QPalette::WindowText);
    painter->restore();
    return true;
}

void CommonStylePrivate::drawGalleryItem(const RibbonGalleryItemStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (!option)
        return;
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    const bool pressed = state & QStyle::State_Sunken;
    const bool checked = state & QStyle::State_On;
    const bool hot = state & QStyle::State_MouseOver;
    painter->save();
    // What the icon lies on: the gallery, or the item's fill.
    QColor under = galleryItemGround(option->palette);
    if (enabled && (pressed || checked || hot)) {
        // The box holds the item's label too, which is drawn below the picture.
        const QRect box = option->rect.adjusted(0, 0, 0, option->labelHeight);
        const QColor ground = under;
        const auto [hoverFill, hoverRim] = galleryHoverColors(option->palette, widget);
        QColor fill;
        QColor outline;
        if (pressed) {
            // The pressed fill as the ribbon's buttons show it: apart from the
            // hovered one and from the ground.
            std::tie(fill, outline) = hotButtonColors(option->palette, true, widget);
        } else if (checked) {
            // The current item keeps a fill of its own, 1.5:1 from the hovered
            // and the pressed one (it shared the pressed fill), and the checked
            // rim; under the pointer it takes the hovered fill inside that rim.
            fill = hot ? hoverFill : galleryCurrentFill(option->palette, widget);
            outline = markColor(checkedMarkColor(option->palette), ground, StyleHelper::StateMarkApart);
        } else {
            fill = hoverFill;
            outline = hoverRim;
        }
        painter->fillRect(box, fill);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        kvr_drawRect(painter, box);
        under = kvr_mixColors(ground, fill, fill.alphaF());
    }
    // Icons that follow the text colour take one that reads where they lie,
    // as a menu row's do: they took whatever pen was left, 1.1-2.9:1 on the
    // hovered, held and checked fills and black on the dark themes' gallery.
    const QPalette &palette = option->palette;
    painter->setPen(enabled ? readableTextColor(palette, under, palette.color(QPalette::WindowText))
                            : palette.color(QPalette::Disabled, QPalette::WindowText));
    option->icon.paint(painter, option->rect.marginsRemoved(option->margins), Qt::AlignCenter,
                       enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    painter->restore();
}

QColor CommonStylePrivate::galleryItemGround(const QPalette &palette) const
{
    const QColor ground = galleryGroundColor(palette, false);
    return ground.isValid() ? ground : palette.color(QPalette::Base);
}

QPair<QColor, QColor> CommonStylePrivate::galleryHoverColors(const QPalette &palette, const QWidget *widget) const
{
    const QColor fill = hotButtonColors(palette, false, widget).first;
    // An outline that marks the item as a rim marks a state, 3:1 on the
    // gallery's ground and on the page (2.2:1 before, all but the resting
    // item in some looks). A see-through sampled outline starts from the fill.
    QColor outline = buttonHighlightColor(palette, false, true, widget);
    if (outline.alpha() != 255)
        outline = fill;
    outline.setAlpha(255);
    for (const bool hot : { false, true }) {
        const QColor ground = galleryGroundColor(palette, hot);
        outline = markColor(outline, ground.isValid() ? ground : palette.color(QPalette::Base),
                            StyleHelper::StateMarkApart);
    }
    outline = markColor(outline, palette.color(QPalette::Window), StyleHelper::StateMarkApart);
    return { fill, outline };
}

QColor CommonStylePrivate::galleryCurrentFill(const QPalette &palette, const QWidget *widget) const
{
    // The fills as they show over the gallery: a base style's samples may be
    // see-through.
    const QColor ground = galleryItemGround(palette);
    const auto shown = [&ground](const QColor &color) { return kvr_mixColors(ground, color, color.alphaF()); };
    const QColor hover = shown(galleryHoverColors(palette, widget).first);
    const QColor pressed = shown(hotButtonColors(palette, true, widget).first);
    // The checked buttons' tint where it stands apart; else the highlight,
    // leaned towards black or white until it does.
    const QColor tint = shown(checkedButtonFill(palette, widget));
    if (fillApart(tint, hover, pressed))
        return tint;
    return leanedApart(palette.color(QPalette::Highlight), hover, pressed);
}

// Key tips.

bool CommonStylePrivate::drawKeyTip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (!option)
        return true;
    const QRect r = option->rect;
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, option->palette.color(QPalette::Base));
    gradient.setColorAt(1, option->palette.color(QPalette::Midlight));
    painter->save();
    painter->fillRect(r, gradient);
    // A tip floats over whatever control it names, on the window or a
    // ribbon page: its edge is the mark that finds it, 3:1 on both.
    QColor edge = option->palette.color(QPalette::Dark);
    for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Button })
        edge = StyleHelper::colorStandingOutOn(edge, option->palette.color(ground), StyleHelper::StateMarkApart);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    kvr_drawRect(painter, r);
    painter->restore();
    return true;
}

} // namespace Kavrin
