/*
 * Turns the actions of a backstage view into a column of clickable rows. updateLayout measures the
 * actions and stores one rectangle per action, in the order of the view's list; hit-testing,
 * repainting and drawing then use these rectangles by index. The layout is lazy: a dirty flag asks
 * for it, and painting, sizeHint or actionRect carries it out. Hover and the current page are not
 * kept here but read from the view and its private object, so a row's look follows them through
 * initStyleOption. Pages react to a mouse press, commands to the release.
 */
#include "kavrin/ribbon/RibbonBackstageViewMenu.h"

#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/ribbon/RibbonBackstageCloseButton.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBackstageView_p.h"
#include "kavrin/styles/CommonStyle.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace Kavrin {

namespace {

// A page item: a QWidgetAction with a page to show.
bool isPageAction(const QAction *action)
{
    const auto *widgetAction = qobject_cast<const QWidgetAction *>(action);
    return widgetAction && widgetAction->defaultWidget();
}

} // namespace

RibbonBackstageViewMenu::RibbonBackstageViewMenu(RibbonBackstageView *view)
    : QWidget(view)
    , m_view(view)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_NoMousePropagation);
}

RibbonBackstageViewMenu::~RibbonBackstageViewMenu() = default;

// Brings the close button in line with the style hint: a non-zero hint creates it once, a zero
// hint deletes it. Repeated calls with an unchanged hint leave the button as it is.
void RibbonBackstageViewMenu::updateCloseButton()
{
    const bool fullWindow = style()->styleHint(static_cast<QStyle::StyleHint>(QStyle::SH_CustomBase + 5), nullptr,
                                               nullptr)
                            != 0;
    if (!fullWindow) {
        delete m_closeButton;
        m_closeButton = nullptr;
    } else if (!m_closeButton) {
        m_closeButton = new RibbonBackstageCloseButton(this);
        // The action only carries the icon; closing hangs on the pressed signal, so the view
        // closes as the button goes down.
        auto *action = new QAction(this);
        action->setIcon(QIcon(QStringLiteral(":/res/ribbonbackstageback_icon.png")));
        m_closeButton->setDefaultAction(action);
        const QSize size = m_closeButton->sizeHint();
        // Inset by half the button's width and its full height: a 40 by 40 button sits at (20,
        // 40).
        m_closeButton->setGeometry(QRect(QPoint(size.width() / 2, size.height()), size));
        m_closeButton->show();
        connect(m_closeButton, &QToolButton::pressed, m_view, &QWidget::close);
    }
    m_dirty = true;
    update();
}

// Works in passes: the icon column first, since the widths build on it, then the column width and
// command height, then the rectangles. Does nothing unless the layout is dirty.
void RibbonBackstageViewMenu::updateLayout()
{
    // setActivePage is called further down while the layout is still being settled, so the flag
    // turns away a nested call.
    if (!m_dirty || m_inLayout)
        return;
    m_inLayout = true;
    ensurePolished();
    const QList<QAction *> actions = m_view->actions();
    // One entry per action, including hidden ones, whose null rectangle keeps the indexes in step
    // with the action list.
    m_itemRects = QList<QRect>(actions.size());

    QStyleOption plain;
    plain.initFrom(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, &plain, this);
    const QFontMetrics metrics = fontMetrics();
    // A 16 pixel font gives 26, raised to the minimum of 37; a 30 pixel font gives 40.
    const int pageHeight = qMax(metrics.height() + 10, 37);

    for (QAction *action : actions) {
        if (action->isVisible() && !action->isSeparator() && !action->icon().isNull())
            m_iconColumn = qMax(m_iconColumn, iconSize + 4);
    }
    int commandHeight = 26;
    for (QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        const bool hasIcon = !option.icon.isNull();
        // The text may include the shortcut. With a 20 pixel icon column, a text of 80 needs 20 +
        // 80 + 57 = 157 with an icon and widens the default 132; without one it needs 127 and does
        // not. Widths carry over between layouts, so the column never narrows.
        const int textWidth = option.fontMetrics.boundingRect(option.text).width() + (hasIcon ? 57 : 27);
        m_width = qMax(m_width, m_iconColumn + textWidth);
        commandHeight = qMax(commandHeight, qMax(option.fontMetrics.height() + 2 * option.fontMetrics.descent(),
                                                 metrics.height() + 2 * metrics.descent()));
        if (hasIcon)
            commandHeight = qMax(commandHeight, iconSize);
    }

    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    // The first row starts below the close button or, without one, below the key tip band.
    // Subtracting the scroll offset moves the rows up as the offset grows.
    int y = (m_closeButton ? spacing + m_closeButton->geometry().bottom()
                           : qMax(spacing / 2, RibbonBackstageViewPrivate::get(m_view)->keyTipRoom()))
        - m_verticalOffset;
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        if (!action->isVisible())
            continue;
        if (qobject_cast<QWidgetAction *>(action)) {
            // Both corner points belong to the rectangle: from y = 100 with a height of 37 it
            // covers 100 to 137, and the next row at 139 leaves one pixel free.
            m_itemRects[i] = QRect(QPoint(0, y), QPoint(m_width, y + pageHeight));
            y += pageHeight + 2;
        } else if (action->isSeparator()) {
            m_itemRects[i] = QRect(QPoint(-6, y), QPoint(m_width - 12, y + commandHeight - 3));
            y += commandHeight - 3;
        } else {
            m_itemRects[i] = QRect(QPoint(6, y), QPoint(m_width - 6, y + commandHeight));
            y += commandHeight + 2;
        }
    }

    // With no page active, the first enabled page is chosen, or simply the first one when none is
    // enabled.
    if (!m_view->activePage()) {
        QWidgetAction *first = nullptr;
        QWidgetAction *firstEnabled = nullptr;
        for (QAction *action : actions) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (!widgetAction)
                continue;
            if (!first)
                first = widgetAction;
            if (!firstEnabled && widgetAction->isEnabled())
                firstEnabled = widgetAction;
        }
        if (QWidgetAction *chosen = firstEnabled ? firstEnabled : first)
            m_view->setActivePage(chosen->defaultWidget());
    }
    // Adding the offset back makes the height independent of scrolling: rows that end at 260 with
    // an offset of 50 give 310.
    m_contentHeight = y + m_verticalOffset;
    m_dirty = false;
    m_inLayout = false;
}

// Uses the rectangles of the last layout without refreshing them. Separators are returned too, so
// callers have to sort them out.
QAction *RibbonBackstageViewMenu::actionAt(const QPoint &pos) const
{
    const QList<QAction *> actions = m_view->actions();
    for (int i = 0; i < actions.size() && i < m_itemRects.size(); ++i) {
        if (!m_itemRects.at(i).isNull() && m_itemRects.at(i).contains(pos))
            return actions.at(i);
    }
    return nullptr;
}

QRect RibbonBackstageViewMenu::actionRect(QAction *action)
{
    updateLayout();
    const int index = int(m_view->actions().indexOf(action));
    return index >= 0 && index < m_itemRects.size() ? m_itemRects.at(index) : QRect();
}

void RibbonBackstageViewMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    option->initFrom(this);
    option->palette = palette();
    option->state = QStyle::State_None;
    if (m_view->window()->isActiveWindow())
        option->state |= QStyle::State_Active;
    const auto *menu = qobject_cast<const QMenu *>(action->menu());
    if (m_view->isEnabled() && action->isEnabled() && (!menu || menu->isEnabled()))
        option->state |= QStyle::State_Enabled;
    if (!(option->state & QStyle::State_Enabled))
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    else
        option->palette.setCurrentColorGroup((option->state & QStyle::State_Active) ? QPalette::Active
                                                                                     : QPalette::Inactive);
    option->font = action->font().resolve(font());
    option->fontMetrics = QFontMetrics(option->font, this);
    const RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    // Selected stands for hover here, and HasFocus below marks the row of the page on show.
    if (d->m_hoveredAction == action && !action->isSeparator())
        option->state |= QStyle::State_Selected;
    if (const auto *widgetAction = qobject_cast<const QWidgetAction *>(action)) {
        option->menuItemType = QStyleOptionMenuItem::SubMenu;
        if (widgetAction->defaultWidget() && widgetAction->defaultWidget() == m_view->activePage())
            option->state |= QStyle::State_HasFocus;
    } else if (action->isSeparator()) {
        option->menuItemType = QStyleOptionMenuItem::Separator;
    } else {
        option->menuItemType = QStyleOptionMenuItem::Normal;
    }
    if (action->isIconVisibleInMenu())
        option->icon = action->icon();
    QString text = action->text();
    // A text with a tab already has its own right-hand part and is left alone; otherwise "Save"
    // with Ctrl+S becomes "Save", a tab and "Ctrl+S".
    if (!text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    option->text = text;
    option->maxIconWidth = m_iconColumn;
    option->menuRect = rect();
}

// Not a plain query: unless a layout is already running, each call forces a new one, which
// rewrites the rectangles and may select a first page.
QSize RibbonBackstageViewMenu::sizeHint() const
{
    auto *self = const_cast<RibbonBackstageViewMenu *>(this);
    self->m_dirty = true;
    self->updateLayout();
    return QSize(m_width, m_contentHeight);
}

void RibbonBackstageViewMenu::repaintAction(QAction *action)
{
    if (!action || action->isSeparator())
        return;
    const int index = int(m_view->actions().indexOf(action));
    if (index >= 0 && index < m_itemRects.size())
        update(m_itemRects.at(index));
}

void RibbonBackstageViewMenu::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos))
        return;
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    QAction *action = actionAt(pos);
    if (d->m_hoveredAction != action) {
        repaintAction(d->m_hoveredAction);
        d->m_hoveredAction = action;
        repaintAction(action);
    }
    setFocus(Qt::OtherFocusReason);
}

void RibbonBackstageViewMenu::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    repaintAction(d->m_hoveredAction);
    // With the hover cleared, a later release finds no match in mouseReleaseEvent and triggers
    // nothing.
    d->m_hoveredAction = nullptr;
}

void RibbonBackstageViewMenu::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !rect().contains(pos))
        return;
    QAction *action = actionAt(pos);
    if (action && action->isEnabled() && !action->isSeparator() && isPageAction(action))
        m_view->setActivePage(static_cast<QWidgetAction *>(action)->defaultWidget());
}

void RibbonBackstageViewMenu::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !rect().contains(pos))
        return;
    QAction *action = actionAt(pos);
    if (!action || !action->isEnabled() || action->isSeparator())
        return;
    // Pages act on the press.
    if (RibbonBackstageViewPrivate::get(m_view)->m_widgets.contains(action))
        return;
    // A command runs only on the row that the last move marked as hovered.
    if (action != RibbonBackstageViewPrivate::get(m_view)->m_hoveredAction)
        return;
    // Closing can run handlers that delete the action, hence the guard. The view closes first, so
    // the command runs with the backstage out of the way.
    const QPointer<QAction> guard(action);
    if (!m_view->closePrevented())
        m_view->close();
    if (guard)
        guard->activate(QAction::Trigger);
}

void RibbonBackstageViewMenu::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void RibbonBackstageViewMenu::paintEvent(QPaintEvent *event)
{
    updateLayout();
    QPainter painter(this);
    RibbonBackstageStyleOption frame;
    if (m_closeButton) {
        frame.initFrom(this);
        frame.rect.adjust(0, 0, -1, -1);
    } else {
        frame.initFrom(m_view);
    }
    frame.menuWidth = m_width;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBackstageFrame), &frame,
                           &painter, m_view);

    const QList<QAction *> actions = m_view->actions();
    for (int i = 0; i < actions.size() && i < m_itemRects.size(); ++i) {
        const QRect rect = m_itemRects.at(i);
        if (rect.isNull() || !rect.intersects(event->rect()))
            continue;
        QStyleOptionMenuItem option;
        initStyleOption(&option, actions.at(i));
        option.rect = rect;
        // Replaces the text built for measuring, so a shortcut added there widens the column but
        // is not drawn.
        option.text = actions.at(i)->text();
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonBackstageMenuItem), &option,
                             &painter, m_view);
    }
}

void RibbonBackstageViewMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_closeButton)
        m_closeButton->show();
}

void RibbonBackstageViewMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_closeButton)
        m_closeButton->hide();
}

} // namespace Kavrin
