/*
 * Lays out, places and paints the ribbon's application menu: a strip of commands on the left, a
 * side pane for popup pages or a preview such as the recent-documents list, and a row of buttons
 * along the bottom. sizeHint() works out the margins and stores them, and updateLayout() divides
 * the space by those stored values, so the two must agree on every gap. setVisible() fixes the
 * vertical position before the base class shows the menu. The input handlers add the system button
 * drawn on top, split commands and keys meant for the list.
 */
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/ribbon/RibbonSystemMenu_p.h"

#include "kavrin/base/RibbonFrameMenuStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPageSystemPopup.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonSystemMenuButton.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/widgets/PopupMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>

namespace Kavrin {

namespace {

const char splitActionProperty[] = "SplitActionPopup_";

} // namespace

RibbonBar *RibbonSystemMenuPrivate::ribbonBar() const
{
    // Null when the owner is not a ribbon bar; callers fall back or skip their bar-specific part.
    return qobject_cast<RibbonBar *>(m_owner.data());
}

QMargins RibbonSystemMenuPrivate::menuMargins() const
{
    const PopupMenu *menu = kvr_p();
    const int side = CommonStylePrivate::dpiScaled(1, menu);
    const RibbonBar *bar = ribbonBar();
    // The top leaves room for the system button's row: a row height of 24 gives 26, no bar gives
    // 2. The bottom holds the button row placed by updateLayout().
    const int top = (bar ? bar->rowItemHeight() : 0) + 2;
    return QMargins(side, top, side, CommonStylePrivate::dpiScaled(29, menu));
}

RibbonSystemMenu::RibbonSystemMenu(QWidget *parent)
    : PopupMenu(*new RibbonSystemMenuPrivate, parent)
{
    d()->m_owner = parent;
}

RibbonSystemMenu::~RibbonSystemMenu() = default;

RibbonSystemMenuPrivate *RibbonSystemMenu::d() const
{
    return static_cast<RibbonSystemMenuPrivate *>(kvr_d());
}

// A page without an action still counts for the width of the side pane, but no command leads to
// it, and split is then ignored.
RibbonPageSystemPopup *RibbonSystemMenu::addPageSystemPopup(const QString &caption, QAction *action, bool split)
{
    auto *page = new RibbonPageSystemPopup(caption, this);
    if (action) {
        page->setDefaultAction(action);
        if (split)
            action->setProperty(splitActionProperty, true);
        action->setMenu(page);
    }
    d()->m_pages.append(page);
    return page;
}

RibbonPageSystemRecentFileList *RibbonSystemMenu::addPageSystemRecentFileList(const QString &caption)
{
    auto *list = new RibbonPageSystemRecentFileList(
        caption.isEmpty() ? kvr_ribbonTranslate("Recent Documents") : caption);
    list->setAttribute(Qt::WA_MouseTracking);
    setPreviewWidget(list);
    return list;
}

QAction *RibbonSystemMenu::addSystemMenuButton(const QString &text)
{
    auto *button = new RibbonSystemMenuButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    d()->m_buttons.append(button);
    button->setText(text);
    // The action is a child of the button and goes with it; the caller gets it to connect to, not
    // to own.
    auto *action = new QAction(text, button);
    button->setDefaultAction(action);
    return action;
}

void RibbonSystemMenu::addSystemMenuButton(QAction *action, Qt::ToolButtonStyle style)
{
    // The row is one text line high: a label under an icon does not fit.
    if (style == Qt::ToolButtonTextUnderIcon)
        return;
    auto *button = new RibbonSystemMenuButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(style);
    d()->m_buttons.append(button);
    if (action) {
        button->setText(action->text());
        button->setDefaultAction(action);
    }
}

QList<QToolButton *> RibbonSystemMenu::systemMenuButtons() const
{
    QList<QToolButton *> buttons;
    for (RibbonSystemMenuButton *button : d()->m_buttons)
        buttons.append(button);
    return buttons;
}

QList<RibbonPageSystemPopup *> RibbonSystemMenu::pageSystemPopups() const
{
    return d()->m_pages;
}

void RibbonSystemMenu::setVisible(bool visible)
{
    // Placed only under a ribbon bar; any other menu still shows and hides,
    // so that it can always be closed.
    RibbonBar *bar = qobject_cast<RibbonBar *>(parentWidget());
    if (visible && bar) {
        RibbonTabBar *tabBar = RibbonBarPrivate::get(bar)->tabBar();
        const int y0 = tabBar ? tabBar->mapToGlobal(QPoint(0, 0)).y() : bar->mapToGlobal(QPoint(0, 0)).y();
        const QRect screen = kvr_availableGeometry(bar);
        const int height = sizeHint().height();
        int y = y0;
        QWidget *window = bar->window();
        // bottom() is the last row inside the screen, hence the + 1. On a screen from 0 to 1079, a
        // menu 400 high at 800 would end at 1200: with the window top at 700 it moves to 300, with
        // the window top at 250 to 0.
        if (y0 + height > screen.bottom() + 1 && window && window != bar) {
            const int frameTop = window->frameGeometry().top();
            // Above the window when there is room there, else from the top of the screen.
            y = frameTop - screen.top() < height ? screen.top() : frameTop - height;
        }
        move(x(), y);
    }
    PopupMenu::setVisible(visible);
}

QSize RibbonSystemMenu::sizeHint() const
{
    const QMargins margins = d()->menuMargins();
    d()->setMargins(margins);
    QSize size = PopupMenu::sizeHint();
    int widestPage = 0;
    for (RibbonPageSystemPopup *page : d()->m_pages)
        widestPage = qMax(widestPage, page->sizeHint().width());
    QWidget *preview = previewWidget();
    // The side pane must fit its widest page. With a page of 300 and a preview of 200 the menu
    // grows by 100; without a preview it grows by the full 300.
    const int previewWidth = preview ? preview->sizeHint().width() : 0;
    if (widestPage > previewWidth)
        size.rwidth() += widestPage - previewWidth;
    // The buttons along the bottom fit whole: a narrow menu of short commands
    // pushed the first one out past its left edge.
    if (!d()->m_buttons.isEmpty()) {
        // Mirrors updateLayout(): the left margin is taken off twice there, and - 6 cancels the
        // gap after the last button. Margins of 1 and buttons of 80 and 60 give -3 + 86 + 66 =
        // 149, which puts the last button's left edge at 1.
        int row = 2 * margins.left() + margins.right() - 6;
        for (RibbonSystemMenuButton *button : d()->m_buttons)
            row += button->sizeHint().width() + 6;
        size.setWidth(qMax(size.width(), row));
    }
    // The recent-documents pane may list more entries than the menu has commands.
    if (preview)
        size.setHeight(qMax(size.height(), margins.top() + preview->sizeHint().height() + margins.bottom()));
    return size;
}

void RibbonSystemMenu::updateLayout()
{
    const QMargins m = d()->margins();
    PopupMenuBar *strip = d()->scrollMenuBar();
    const QRect stripRect(m.left(), m.top(), strip->sizeHint().width(), height() - m.top() - m.bottom());
    // A new size brings the strip a resize event of its own; when the size stays the same none
    // comes, so its layout is refreshed explicitly.
    const bool resized = strip->geometry().size() != stripRect.size();
    strip->setGeometry(stripRect);
    if (!resized)
        strip->updateLayout();

    // Buttons run from right to left, the first added being the rightmost.
    int right = width() - m.right() - m.left();
    for (RibbonSystemMenuButton *button : std::as_const(d()->m_buttons)) {
        const int left = right - button->sizeHint().width();
        button->setGeometry(QRect(QPoint(left, height() - m.bottom() + 2), QPoint(right, height() - 3)));
        right = left - 6;
    }

    QWidget *preview = previewWidget();
    // Pages and preview share one width, the widest of them, so the side pane keeps its size
    // whichever is showing.
    int w = preview ? preview->sizeHint().width() : 0;
    for (RibbonPageSystemPopup *page : std::as_const(d()->m_pages))
        w = qMax(w, page->sizeHint().width());
    for (RibbonPageSystemPopup *page : std::as_const(d()->m_pages))
        page->setMinimumWidth(w);
    if (preview)
        preview->setGeometry(QRect(m.left() + stripRect.width(), m.top(), w, stripRect.height()));
}

void RibbonSystemMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonSysMenuItem), option, painter,
                         this);
}

void RibbonSystemMenu::mousePressEvent(QMouseEvent *event)
{
    RibbonBar *bar = d()->ribbonBar();
    RibbonSystemButton *button = bar ? bar->systemButton() : nullptr;
    if (button && button->isVisible()) {
        const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (buttonRect.contains(event->globalPosition().toPoint())) {
            // The button is drawn over the menu: a press on it closes the menu.
            const QPointF outside(-1, -1);
            // QMenu closes on a press outside itself, so the press is passed on at a point that is
            // outside.
            QMouseEvent press(event->type(), outside, mapToGlobal(outside), event->button(), event->buttons(),
                              event->modifiers(), QPointingDevice::primaryPointingDevice());
            QMenu::mousePressEvent(&press);
            return;
        }
    }
    QMenu::mousePressEvent(event);
}

void RibbonSystemMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *action = actionAt(event->position().toPoint());
    if (action && action->property(splitActionProperty).toBool()) {
        // The last 20 scaled pixels are not part of the text. Of an item 200 wide at scale 1, the
        // first 180 run the command; a release on the rest ends at the return below and neither
        // runs it nor closes the menu.
        const QRect textPart = actionGeometry(action).adjusted(0, 0, -CommonStylePrivate::dpiScaled(20, this), 0);
        if (textPart.contains(event->position().toPoint())) {
            // The text part runs the command; the menu closes as for any command.
            const QPointer<RibbonSystemMenu> self(this);
            QMenu::mousePressEvent(event);
            if (self)
                close();
            action->activate(QAction::Trigger);
        }
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void RibbonSystemMenu::keyPressEvent(QKeyEvent *event)
{
    // Handling a key can run a command that deletes the menu, so self is tested before anything
    // else is touched. Keys the menu leaves unaccepted go on to the recent-documents list, if that
    // is the preview.
    const QPointer<RibbonSystemMenu> self(this);
    PopupMenu::keyPressEvent(event);
    if (!self || event->isAccepted())
        return;
    if (auto *list = qobject_cast<RibbonPageSystemRecentFileList *>(previewWidget()))
        QApplication::sendEvent(list, event);
}

void RibbonSystemMenu::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    RibbonFrameMenuStyleOption option;
    option.initFrom(this);
    option.hasSidePane = !d()->m_pages.isEmpty() || previewWidget();
    option.itemsWidth = scrollMenuRect().width();
    option.margins = d()->menuMargins();
    option.menuHeight = PopupMenu::sizeHint().height();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonSysFrameMenu), &option,
                           &painter, this);

    RibbonBar *bar = d()->ribbonBar();
    RibbonSystemButton *button = bar ? bar->systemButton() : nullptr;
    if (!button || geometry().top() == button->geometry().top())
        return;
    // The menu opens over the system button: the button shows through it.
    RibbonSystemButtonStyleOption buttonOption;
    button->initStyleOption(&buttonOption);
    buttonOption.toolButtonStyle = button->toolButtonStyle();
    // Maps the real button's place into the menu, so the painted copy lies exactly over it.
    buttonOption.rect = QRect(mapFromGlobal(button->mapToGlobal(QPoint(0, 0))), button->size());
    if (!buttonOption.icon.isNull()) {
        // Same size correction as in the button's own paintEvent(); if the two differed, the icon
        // would change when the menu opens.
        const QPixmap pixmap = buttonOption.icon.pixmap(buttonOption.iconSize, devicePixelRatio());
        buttonOption.iconSize = pixmap.deviceIndependentSize().toSize();
    }
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonSystemButton),
                                &buttonOption, &painter, button);
}

void RibbonSystemMenu::changeEvent(QEvent *event)
{
    PopupMenu::changeEvent(event);
}

} // namespace Kavrin
