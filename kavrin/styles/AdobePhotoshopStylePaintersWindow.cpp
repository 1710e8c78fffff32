#include "kavrin/styles/AdobePhotoshopStyle_p.h"

#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace Kavrin {

namespace {

void drawOutline(QPainter *painter, const QRect &rect, const QColor &color, int width)
{
    const QPen pen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(kvr_adjustRect(pen, rect));
}

// Small caption buttons (the MDI title bar is shorter than a window's)
// give up part of the margin so that the glyph keeps 9 pixels.
int glyphMargin(int side, int margin)
{
    return qBound(0, (side - 9) / 2, margin);
}

QRect glyphSquare(const QRect &button, int preferredMargin)
{
    const int side = button.height();
    const int margin = glyphMargin(side, preferredMargin);
    QRect square(button.left() + (button.width() - side) / 2, button.top(), side, side);
    return square.adjusted(margin, margin, -margin, -margin);
}

// A caption glyph as large as the square glyphSquare gives: the drawn
// chrome symbols take half the rectangle they are given, on whole pixels
// and in one stroke, so that the buttons of one bar match.
void paintCaptionGlyph(QPainter *painter, SegoeMDL2Font::IconSymbol symbol, const QRect &square, const QColor &color)
{
    const int grow = square.width() / 2;
    SegoeMDL2Font::paintSymbol(painter, symbol, square.adjusted(-grow, -grow, grow, grow), color);
}

void drawCaptionButtonBackground(QPainter *painter, const QRect &rect, const QPalette &palette, bool hover,
                                 bool pressed, bool flat = false)
{
    // A window's own caption buttons are flat cells: a box drawn in the
    // caption's light colour stood 1.2-1.3:1 on the dark themes' captions,
    // so the glyphs seemed to float in half-seen frames.
    if (flat) {
        if (pressed)
            painter->fillRect(rect, palette.brush(QPalette::Light));
        else if (hover)
            painter->fillRect(rect, palette.brush(QPalette::Highlight));
        return;
    }
    // The buttons sit inside the caption, so their box is closed all round,
    // its outline 3:1 on the caption: the light colour alone stood 1.2:1 on
    // the themes' captions, and the glyphs seemed to float in half-seen frames.
    if (pressed)
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette.brush(QPalette::Light));
    else if (hover)
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette.brush(QPalette::Highlight));
    painter->setPen(StyleHelper::colorStandingOutOn(palette.color(QPalette::Light), palette.color(QPalette::Window),
                                                    StyleHelper::StateMarkApart));
    painter->drawLine(rect.left() + 2, rect.top(), rect.right() - 2, rect.top());
    painter->drawLine(rect.left() + 2, rect.bottom(), rect.right() - 2, rect.bottom());
    painter->drawLine(rect.left(), rect.top() + 2, rect.left(), rect.bottom() - 2);
    painter->drawLine(rect.right(), rect.top() + 2, rect.right(), rect.bottom() - 2);
    painter->drawPoint(rect.left() + 1, rect.top() + 1);
    painter->drawPoint(rect.right() - 1, rect.top() + 1);
    painter->drawPoint(rect.left() + 1, rect.bottom() - 1);
    painter->drawPoint(rect.right() - 1, rect.bottom() - 1);
}

} // namespace

bool AdobePhotoshopStylePrivate::drawFrameWindow(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (option && option->version > 100)
        return CommonStylePrivate::drawFrameWindow(option, painter, widget);
    if (!qstyleoption_cast<const QStyleOptionFrame *>(option))
        return false;
    const QPalette &palette = option->palette;
    QRect r = option->rect;
    painter->save();
    // A document window's outer edge must stand out from the work area
    // around it, active or not, or it melts into the area.
    QColor edge = palette.color(QPalette::Light);
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(widget)) {
        if (const QMdiArea *area = sub->mdiArea()) {
            const QColor ground = area->background().color();
            edge = StyleHelper::colorStandingOutOn(edge, ground, 3.0);
        }
    }
    drawOutline(painter, r, edge, 1);
    r.adjust(1, 1, -1, -1);
    drawOutline(painter, r, palette.color(QPalette::Midlight), 3);
    r.adjust(3, 3, -3, -3);
    drawOutline(painter, r, palette.color(QPalette::Light), 1);
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (!title)
        return true;
    const QStyle *proxy = q->proxy();
    painter->save();
    // The glyphs and boxes are drawn pixel by pixel: smoothing (the window
    // frame paints with it) or a fractional offset would blur them.
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (painter->transform().type() <= QTransform::TxTranslate)
        painter->setTransform(QTransform::fromTranslate(qRound(painter->transform().dx()),
                                                        qRound(painter->transform().dy())));
    const bool active = title->titleBarState & QStyle::State_Active;
    const QColor window = title->palette.color(QPalette::Window);
    // The themes give inactive windows the active colours: the caption dims.
    const QColor text = active ? title->palette.color(QPalette::Text)
                               : kvr_inactiveCaptionColor(title->palette, QPalette::Text, window, 4.5);
    const QColor frame = titleBarFrameColor(title->palette, active, false);
    Q_UNUSED(frame);
    // The active window is marked by a band of the highlight along the top
    // of its caption, so that it shows which window the keys go to, not only
    // by a title a shade dimmer: on the grey themes' mid grounds a title
    // dimmed as far as it still reads was 1.24-1.34:1 from the active one.
    // Sub-windows side by side share one bar colour, and so do windows.
    QRect band;
    // The family's own title bar may leave its caption to the view.
    if (const auto *family = qstyleoption_cast<const StyleOptionWindowTitleBar *>(option)) {
        painter->fillRect(family->titleBarRect, family->extendViewIntoTitleBar ? QColor(Qt::transparent) : window);
        if (!family->extendViewIntoTitleBar) {
            // Below the window's frame lines, which cover the caption's top rows.
            const QRect bar = family->titleBarRect.toRect();
            band = QRect(bar.left(), bar.top() + 2, bar.width(), 3);
        }
    } else {
        painter->fillRect(title->rect, window);
        // A document window's frame covers the caption's top row: three rows
        // show below it (one, side by side with inactive windows, hardly
        // told the active one).
        band = QRect(title->rect.left(), title->rect.top(), title->rect.width(), 4);
    }

    // Before the buttons: a hovered or pressed tile covers the band whole,
    // where the band drawn over it cut three rows out of the tile.
    if (active && !band.isEmpty())
        painter->fillRect(band, StyleHelper::colorStandingOut(title->palette.color(QPalette::Highlight), window,
                                                              title->palette.color(QPalette::Text), 3.0));

    if (title->subControls & QStyle::SC_TitleBarLabel) {
        const QRect label = proxy->subControlRect(QStyle::CC_TitleBar, title, QStyle::SC_TitleBarLabel, widget);
        const QString shown = painter->fontMetrics().elidedText(title->text, Qt::ElideRight, label.width() - 14);
        painter->setPen(text);
        painter->drawText(label, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }

    QPalette buttons = title->palette;
    buttons.setBrush(QPalette::Light,
                     brushSubControl(QStringLiteral("QMainWindow"), QStringLiteral("TitleBarCloseButton"),
                                     QPalette::Active, QPalette::Light));
    // The themes' hover fill sits 1.01-1.2:1 off the caption, so a hovered
    // button looked like a resting one: it leans towards the glyph colour
    // until it stands a state apart, keeping the theme's tint where that
    // already does.
    const QColor hoverFace = StyleHelper::colorStandingOut(
        brushSubControl(QStringLiteral("QMainWindow"), QStringLiteral("TitleBarCloseButton"), QPalette::Active,
                        QPalette::Highlight)
            .color(),
        window, text, StyleHelper::StateFillApart);
    buttons.setColor(QPalette::Highlight, hoverFace);
    // Held, the face moves on from the hover's as far again: the themes'
    // pressed colour lay 1.2:1 from it on the dark themes. Light is also the
    // framed buttons' rim, so the held face goes in a palette of its own.
    QPalette heldButtons = buttons;
    if (StyleHelper::contrastRatio(buttons.color(QPalette::Light), hoverFace) < StyleHelper::StateFillApart)
        heldButtons.setColor(QPalette::Light, StyleHelper::heldFace(hoverFace));
    const Qt::WindowFlags flags = title->titleBarFlags;
    const bool minimized = title->titleBarState & Qt::WindowMinimized;
    const bool maximized = title->titleBarState & Qt::WindowMaximized;
    auto hovered = [&](QStyle::SubControl control) {
        return title->activeSubControls == control && (title->state & QStyle::State_MouseOver);
    };
    auto pressed = [&](QStyle::SubControl control) {
        return title->activeSubControls == control && (title->state & QStyle::State_Sunken);
    };
    auto buttonRect = [&](QStyle::SubControl control) {
        return proxy->subControlRect(QStyle::CC_TitleBar, title, control, widget);
    };
    // On a hovered or pressed face the glyph reads as text does: on Gray's
    // pressed face the caption's text colour stood at 2.55:1.
    auto glyphOn = [&](const QPalette &faces, QStyle::SubControl control, const QColor &glyph) {
        if (pressed(control))
            return StyleHelper::colorStandingOutOn(glyph, faces.color(QPalette::Light), 4.5);
        if (hovered(control))
            return StyleHelper::colorStandingOutOn(glyph, faces.color(QPalette::Highlight), 4.5);
        return glyph;
    };

    // A window's own caption: flat cells with glyphs of about 10 px, drawn
    // in the middle of buttons as tall as the caption.
    const bool flat = option->version == int(StyleOptionWindowTitleBar::Version);
    const int glyphInset = flat ? 100 : 5;
    if ((title->subControls & QStyle::SC_TitleBarMinButton) && (flags & Qt::WindowMinimizeButtonHint) && !minimized) {
        const QRect rect = buttonRect(QStyle::SC_TitleBarMinButton);
        const QPalette &faces = pressed(QStyle::SC_TitleBarMinButton) ? heldButtons : buttons;
        drawCaptionButtonBackground(painter, rect, faces, hovered(QStyle::SC_TitleBarMinButton), pressed(QStyle::SC_TitleBarMinButton), flat);
        paintCaptionGlyph(painter, SegoeMDL2Font::ChromeMinimize, glyphSquare(rect, glyphInset),
                          glyphOn(faces, QStyle::SC_TitleBarMinButton, text));
    }
    if ((title->subControls & QStyle::SC_TitleBarMaxButton) && (flags & Qt::WindowMaximizeButtonHint) && !maximized) {
        const QRect rect = buttonRect(QStyle::SC_TitleBarMaxButton);
        const QPalette &faces = pressed(QStyle::SC_TitleBarMaxButton) ? heldButtons : buttons;
        drawCaptionButtonBackground(painter, rect, faces, hovered(QStyle::SC_TitleBarMaxButton), pressed(QStyle::SC_TitleBarMaxButton), flat);
        paintCaptionGlyph(painter, SegoeMDL2Font::ChromeMaximize, glyphSquare(rect, glyphInset),
                          glyphOn(faces, QStyle::SC_TitleBarMaxButton, text));
    }
    if ((title->subControls & QStyle::SC_TitleBarCloseButton) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect rect = buttonRect(QStyle::SC_TitleBarCloseButton);
        const bool closable = kvr_titleBarClosable(flags);
        QColor glyph = text;
        QPalette closePalette = buttons;
        if (!closable) {
            glyph = title->palette.color(QPalette::Disabled, QPalette::Text);
            closePalette.setBrush(QPalette::Highlight, title->palette.brush(QPalette::Highlight));
        } else {
            // Closing turns the button red under the pointer, a deeper red
            // held: the white cross 4.6:1 and 8:1 on them, the hover 1.5:1
            // and more off every theme's caption, the held red 1.7:1 off it.
            closePalette.setColor(QPalette::Highlight, QColor(232, 17, 35));
            // Light is also the framed buttons' rim: red only while held.
            if (pressed(QStyle::SC_TitleBarCloseButton))
                closePalette.setColor(QPalette::Light, QColor(160, 16, 24));
            if (hovered(QStyle::SC_TitleBarCloseButton) || pressed(QStyle::SC_TitleBarCloseButton))
                glyph = Qt::white;
        }
        drawCaptionButtonBackground(painter, rect, closePalette, closable && hovered(QStyle::SC_TitleBarCloseButton),
                                    closable && pressed(QStyle::SC_TitleBarCloseButton), flat);
        paintCaptionGlyph(painter, SegoeMDL2Font::ChromeClose, glyphSquare(rect, glyphInset), glyph);
    }
    if ((title->subControls & QStyle::SC_TitleBarNormalButton)
        && (((flags & Qt::WindowMinimizeButtonHint) && minimized)
            || ((flags & Qt::WindowMaximizeButtonHint) && maximized))) {
        const QRect rect = buttonRect(QStyle::SC_TitleBarNormalButton);
        const QPalette &faces = pressed(QStyle::SC_TitleBarNormalButton) ? heldButtons : buttons;
        drawCaptionButtonBackground(painter, rect, faces, hovered(QStyle::SC_TitleBarNormalButton), pressed(QStyle::SC_TitleBarNormalButton), flat);
        paintCaptionGlyph(painter, SegoeMDL2Font::ChromeRestore, glyphSquare(rect, glyphInset),
                          glyphOn(faces, QStyle::SC_TitleBarNormalButton, text));
    }
    if ((title->subControls & QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)) {
        const QRect rect = buttonRect(QStyle::SC_TitleBarContextHelpButton);
        const QPalette &faces = pressed(QStyle::SC_TitleBarContextHelpButton) ? heldButtons : buttons;
        drawCaptionButtonBackground(painter, rect, faces, hovered(QStyle::SC_TitleBarContextHelpButton), pressed(QStyle::SC_TitleBarContextHelpButton), flat);
        paintCaptionGlyph(painter, SegoeMDL2Font::QuestionMark, glyphSquare(rect, glyphInset),
                          glyphOn(faces, QStyle::SC_TitleBarContextHelpButton, text));
    }
    if (flags & Qt::WindowShadeButtonHint) {
        if (title->subControls & QStyle::SC_TitleBarShadeButton) {
            const QRect rect = buttonRect(QStyle::SC_TitleBarShadeButton);
            const int inset = title->rect.height() * 15 / 100;
            const QRect area = rect.adjusted(inset, inset, -inset, -inset);
            const bool hover = hovered(QStyle::SC_TitleBarShadeButton);
            const QColor color = title->palette.color(hover ? QPalette::HighlightedText : QPalette::WindowText);
            if (title->icon.isNull())
                SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, area, color);
            else
                title->icon.paint(painter, area);
        }
        if (title->subControls & QStyle::SC_TitleBarUnshadeButton) {
            const QRect rect = buttonRect(QStyle::SC_TitleBarUnshadeButton);
            const int inset = title->rect.height() * 20 / 100;
            title->icon.paint(painter, rect.adjusted(inset, inset, -inset, -inset));
        }
    }
    if ((title->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect rect = buttonRect(QStyle::SC_TitleBarSysMenu);
        if (title->icon.isNull()) {
            const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarMenuButton, title, widget).pixmap(16, 16);
            proxy->drawItemPixmap(painter, rect, Qt::AlignCenter, pixmap);
        } else {
            title->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    if (const auto *dock = qobject_cast<const QDockWidget *>(widget)) {
        const auto *title = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
        if (!title)
            return true;
        const QStyle *proxy = q->proxy();
        const bool vertical = title->verticalTitleBar;
        QRect r = option->rect;
        painter->save();
        if (vertical) {
            r = QRect(0, 0, option->rect.height(), option->rect.width());
            painter->translate(option->rect.left(), option->rect.top() + option->rect.height());
            painter->rotate(-90);
        }
        const QColor window = option->palette.color(QPalette::Window);
        const QRect panel = r.adjusted(0, 1, -1, -3);
        painter->fillRect(panel, window.darker(110));
        drawOutline(painter, panel, window.darker(130), 1);

        QRect area = r.adjusted(0, 2, -1, -3);
        const int margin = proxy->pixelMetric(QStyle::PM_DockWidgetTitleMargin, option, widget);
        auto buttonRoom = [&](QStyle::StandardPixmap pixmap) {
            return proxy->standardIcon(pixmap, option, widget).actualSize(QSize(10, 10)).width() + margin + 4;
        };
        if (title->closable)
            area.setRight(area.right() - buttonRoom(QStyle::SP_TitleBarCloseButton));
        if (title->floatable)
            area.setRight(area.right() - buttonRoom(QStyle::SP_TitleBarMaxButton));
        if (dock->isFloating()) {
            area.setTop(area.top() - proxy->pixelMetric(QStyle::PM_DockWidgetFrameWidth, option, widget));
            if (dock->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
                area.setLeft(area.left() + margin + area.height());
        } else {
            area.setLeft(area.left() + margin);
            if (!title->closable && !title->floatable)
                area.setRight(area.right() - margin);
        }
        if (!vertical)
            area = QStyle::visualRect(option->direction, r, area);
        if (!title->title.isEmpty()) {
            const int room = vertical ? area.height() : area.width();
            const QString text = option->fontMetrics.elidedText(title->title, Qt::ElideRight, room);
            proxy->drawItemText(painter, r.adjusted(5, 1, -5, -1), Qt::AlignLeft | Qt::AlignVCenter, option->palette,
                                option->state & QStyle::State_Enabled, text, QPalette::WindowText);
        }
        painter->restore();
        return true;
    }
    if (widget && widget->inherits("Kavrin::DockTitleBar")) {
        const auto *title = qstyleoption_cast<const DockTitleBarStyleOption *>(option);
        if (!title)
            return false;
        painter->save();
        // The title follows its window's state, whichever group the palette
        // came in (a title widget not shown yet hands in the active one):
        // the looks set the active and inactive titles apart by their
        // colours alone.
        QPalette palette = option->palette;
        palette.setCurrentColorGroup(!(option->state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : option->state & QStyle::State_Active   ? QPalette::Active
                                                                              : QPalette::Inactive);
        painter->fillRect(option->rect, palette.color(QPalette::Window));
        if (theme == AdobePhotoshopStyle::LightGray || theme == AdobePhotoshopStyle::DarkGray) {
            // The grip fills the room between the title and the buttons.
            const QRect layoutText = option->rect;
            const int step = dpiScaled(4, widget);
            const QFontMetrics metrics = option->fontMetrics;
            const int textEnd = option->rect.left() + 6 + metrics.horizontalAdvance(title->title) + step;
            const int buttonsLeft = option->rect.right() - dpiScaled(3, widget) - qMax(0, title->buttonsSize.width())
                                    - step;
            const QRect gripRect(textEnd, layoutText.top(), buttonsLeft - textEnd, layoutText.height());
            if (gripRect.width() > 2 * step) {
                painter->setPen(QPen(palette.color(QPalette::Dark), dpiScaled(1, widget), Qt::SolidLine,
                                     Qt::SquareCap));
                const int cy = gripRect.center().y() + 1;
                const int dy = dpiScaled(2, widget);
                for (int x = gripRect.left(); x <= gripRect.right() - step; x += step) {
                    painter->drawPoint(x, cy - dy);
                    painter->drawPoint(x, cy + dy);
                }
                for (int x = gripRect.left() + step / 2; x <= gripRect.right() - 2 * step; x += step)
                    painter->drawPoint(x, cy);
            }
        }
        const QStyle *proxy = q->proxy();
        const int margin = dpiScaled(3, widget);
        QRect icon(option->rect.topLeft(), QSize(0, 0));
        if (!title->icon.isNull()) {
            const int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
            icon = QRect(option->rect.left() + margin, option->rect.top() + (option->rect.height() - size) / 2, size,
                         size);
            title->icon.paint(painter, icon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
        const int buttonsLeft = option->rect.left() + option->rect.width() - margin
                                - qMax(0, title->buttonsSize.width());
        const int iconRight = icon.left() + icon.width();
        QRect text(iconRight, option->rect.top(), buttonsLeft - iconRight, option->rect.height());
        const QString shown = option->fontMetrics.elidedText(title->title, Qt::ElideMiddle, text.width() - 6);
        proxy->drawItemText(painter, text.translated(6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                            palette, true, shown, QPalette::WindowText);
        painter->restore();
        return true;
    }
    return CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
}

QColor AdobePhotoshopStylePrivate::galleryGroundColor(const QPalette &palette, bool hot) const
{
    double factor = -1;
    switch (theme) {
    case AdobePhotoshopStyle::LightGray:
        factor = hot ? 0.03 : 0.018;
        break;
    case AdobePhotoshopStyle::Gray:
        factor = hot ? 0.18 : 0.14;
        break;
    case AdobePhotoshopStyle::DarkGray:
        // Lightened as far as Black's, DarkGray's Base became a light slab on
        // its ribbon, under which the items' labels fell below 4.5:1: the
        // ground is the theme's own face grey, a little lighter hovered.
        factor = hot ? 0.3 : 0.2;
        break;
    case AdobePhotoshopStyle::Black:
        factor = hot ? 0.8 : 0.6;
        break;
    default:
        break;
    }
    if (factor < 0)
        return QColor();
    return QColor::fromRgb(StyleHelper::colorMakeLighter(palette.color(QPalette::Base).rgb(), factor));
}

bool AdobePhotoshopStylePrivate::drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame)
        return false;
    if (const QMenu *menu = galleryMenu(widget)) {
        painter->fillRect(option->rect, menu->palette().color(QPalette::Base));
        return true;
    }
    const bool hot = (option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver);
    if (frame->features & QStyleOptionFrame::Flat) {
        const QColor ground = galleryGroundColor(option->palette, hot);
        if (ground.isValid())
            painter->fillRect(option->rect, ground);
    }
    // Midlight sits on the page (Button) at about 1.5:1, or not at all in
    // the darker themes: the frame is taken to stand out from it.
    if (frame->lineWidth > 0)
        drawGalleryFrame(painter, option->rect, option->palette, option->palette.color(QPalette::Midlight), hot);
    return true;
}

bool AdobePhotoshopStylePrivate::drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *) const
{
    const auto *backstage = qstyleoption_cast<const RibbonBackstageStyleOption *>(option);
    if (!backstage)
        return false;
    const QColor ground = backstageGround(option->palette);
    painter->fillRect(option->rect, ground);
    // The menu and its page share the ground: the line between them is the
    // menu's edge, 3:1 on it.
    if (backstage->menuWidth != -1)
        painter->fillRect(QRect(backstage->menuWidth, 0, 2, option->rect.bottom() + 1),
                          StyleHelper::colorStandingOutOn(option->palette.color(QPalette::Dark), ground, 3.0));
    return true;
}

QColor AdobePhotoshopStylePrivate::backstageGround(const QPalette &palette) const
{
    return palette.color(QPalette::Window);
}

bool AdobePhotoshopStylePrivate::drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter,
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
    // Dimmed under the controls, yet text on the page: darker() dims the light
    // text of the dark themes below what reads.
    painter->setPen(readableTextColor(option->palette, option->palette.color(QPalette::Button),
                                      option->palette.color(QPalette::WindowText).darker(130)));
    const int flags = int(group->textAlignment) | Qt::TextHideMnemonic;
    painter->drawText(caption, flags, text);
    painter->restore();
    Q_UNUSED(widget);
    return true;
}

bool AdobePhotoshopStylePrivate::drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const RibbonGalleryItemStyleOption *>(option);
    if (!item)
        return true;
    if (!item->separator) {
        drawGalleryItem(item, painter, widget);
        return true;
    }
    const QRect r = option->rect;
    painter->save();
    painter->fillRect(r, option->palette.color(QPalette::Mid));
    painter->setPen(outlineMidlight(option->palette));
    painter->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    // The caption reads as body text on its strip.
    const QColor strip = option->palette.color(QPalette::Mid);
    painter->setPen(StyleHelper::colorStandingOutOn(textGalleryItem(option->palette), strip, 4.5));
    painter->drawText(r.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->text);
    painter->restore();
    return true;
}

QColor AdobePhotoshopStylePrivate::textGalleryItem(const QPalette &palette) const
{
    return palette.color(QPalette::WindowText);
}

QColor AdobePhotoshopStylePrivate::buttonHighlightColor(const QPalette &palette, bool pressed, bool sampleCorner,
                                                        const QWidget *) const
{
    if (sampleCorner)
        return palette.color(QPalette::Light);
    return palette.color(QPalette::Highlight).lighter(pressed ? 155 : 170);
}

QColor AdobePhotoshopStylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool) const
{
    return palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Midlight);
}

} // namespace Kavrin
