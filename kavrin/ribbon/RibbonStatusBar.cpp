/*
 * Turns the actions of a status bar, or of a group placed in one, into flat tool buttons, and
 * tracks which widgets stand at the permanent end. actionEvent() makes the widget and records the
 * pair in m_actionWidgets, so that the removal can find it again. A removed child marks the sorted
 * lists stale and empties them; scan() refills them on the next resize or straight after an action
 * is removed. Until then childrenPermanentRect() gives an empty rectangle.
 */
#include "kavrin/ribbon/RibbonStatusBar.h"
#include "kavrin/ribbon/RibbonStatusBar_p.h"

#include <QActionEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace Kavrin {

namespace {

void registerStatusBarTypes()
{
    qRegisterMetaType<RibbonStatusBar>();
    qRegisterMetaType<RibbonStatusBarGroup>();
    qRegisterMetaType<RibbonStatusBarButton>();
    qRegisterMetaType<RibbonStatusBarSeparator>();
}
Q_CONSTRUCTOR_FUNCTION(registerStatusBarTypes)

// The layout that directly holds widget. The status bar nests its item row
// as the first layout of each level, so only that one is followed.
QLayout *holdingLayout(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // widget must not be null: spacers and nested layouts report a null widget and would match
        // it.
        if (item->widget() == widget)
            return layout;
        // A nested layout ends the search here, found or not. The size grip stands outside the
        // item row, so it yields null, which scan() relies on.
        if (QLayout *inner = item->layout())
            return holdingLayout(inner, widget);
    }
    return nullptr;
}

// Shared by the bar and the group. The default action supplies text, icon and state and passes
// later changes on to the button; without a focus policy, a click leaves the keyboard focus where
// it was.
RibbonStatusBarButton *makeButton(QWidget *parent, QAction *action)
{
    auto *button = new RibbonStatusBarButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(action);
    return button;
}

} // namespace

// --- RibbonStatusBarActionWidgets ---

QToolButton *RibbonStatusBarActionWidgets::find(const QAction *action) const
{
    if (!action)
        return nullptr;
    for (const auto &item : m_items) {
        if (item.first == action && item.second)
            return item.second;
    }
    return nullptr;
}

// Removes the entry and hands the widget to the caller, who deletes it. The action is compared by
// address and not dereferenced, so this works while the action is being destroyed.
QToolButton *RibbonStatusBarActionWidgets::take(const QAction *action)
{
    // Entries whose widget someone else deleted go as well.
    m_items.removeIf([](const auto &item) { return item.second.isNull(); });
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first == action)
            return m_items.takeAt(i).second;
    }
    return nullptr;
}

// --- RibbonStatusBarPrivate ---

RibbonStatusBarPrivate::RibbonStatusBarPrivate(RibbonStatusBar *bar)
    : m_bar(bar)
{
}

void RibbonStatusBarPrivate::scan()
{
    // The flag starts out false and is raised in event(), so nothing is sorted before the bar has
    // lost a child.
    if (!m_needsScan)
        return;
    QLayout *layout = m_bar->layout();
    for (QObject *object : m_bar->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child)
            continue;
        QLayout *holder = layout ? holdingLayout(layout, child) : nullptr;
        if (!holder) {
            if (auto *grip = qobject_cast<QSizeGrip *>(child))
                m_sizeGrip = grip;
            continue;
        }
        // The status bar's row is: a spacing, the normal items, a stretch,
        // the permanent items and a closing spacing. Walking back, the normal
        // items are those met after the second spacer.
        int spacers = 0;
        // For spacing, A, B, stretch, P, spacing the walk meets one spacer before P, which is
        // permanent, and two before B and A, which are normal. Prepending restores the
        // left-to-right order A, B.
        for (int i = holder->count() - 1; i >= 0; --i) {
            QLayoutItem *item = holder->itemAt(i);
            if (item->spacerItem()) {
                ++spacers;
                continue;
            }
            QWidget *widget = item->widget();
            if (!widget)
                continue;
            QSizePolicy policy = widget->sizePolicy();
            policy.setVerticalPolicy(QSizePolicy::Expanding);
            widget->setSizePolicy(policy);
            if (spacers == 2)
                m_normalWidgets.prepend(widget);
            else
                m_permanentWidgets.prepend(widget);
        }
        break;
    }
    m_needsScan = false;
}

// --- RibbonStatusBar ---

RibbonStatusBar::RibbonStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_d(new RibbonStatusBarPrivate(this))
{
}

// m_d has no QObject parent and is deleted by hand. Child removals during the base destructors no
// longer reach event(), which reads m_d.
RibbonStatusBar::~RibbonStatusBar()
{
    delete m_d;
}

QRect RibbonStatusBar::childrenPermanentRect() const
{
    QRect rect;
    // Starting from a null rectangle, the union is just the widgets' own area, in the bar's
    // coordinates. Hidden permanent widgets count too, a hidden size grip does not.
    for (const QWidget *widget : std::as_const(m_d->m_permanentWidgets))
        rect |= widget->geometry();
    if (m_d->m_sizeGrip && m_d->m_sizeGrip->isVisible())
        rect |= m_d->m_sizeGrip->geometry();
    return rect;
}

bool RibbonStatusBar::event(QEvent *event)
{
    const bool result = QStatusBar::event(event);
    // The status bar replaces its layout whenever its items change; the old
    // lists may then name widgets that are gone.
    if (event->type() == QEvent::ChildRemoved && !m_d->m_needsScan) {
        // scan() prepends to these lists, so they must be empty when the flag goes up. While it is
        // up, further removals have nothing left to clear.
        m_d->m_needsScan = true;
        m_d->m_normalWidgets.clear();
        m_d->m_permanentWidgets.clear();
        m_d->m_sizeGrip = nullptr;
    }
    return result;
}

void RibbonStatusBar::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QToolButton *widget = nullptr;
        if (action->isSeparator()) {
            widget = new RibbonStatusBarSeparator(this);
            widget->setFocusPolicy(Qt::NoFocus);
        } else {
            widget = makeButton(this, action);
        }
        int index = -1;
        if (QToolButton *before = m_d->m_actionWidgets.find(event->before())) {
            if (QLayout *holder = layout() ? holdingLayout(layout(), before) : nullptr) {
                // Normal items are numbered among the row's widgets.
                int position = 0;
                // With a spacing, A and B in the row and B as the following widget, A is counted,
                // the spacing is not, and index becomes 1.
                for (int i = 0; i < holder->count(); ++i) {
                    QWidget *item = holder->itemAt(i)->widget();
                    if (item == before) {
                        index = position;
                        break;
                    }
                    if (item)
                        ++position;
                }
            }
        }
        m_d->m_actionWidgets.add(action, widget);
        if (index >= 0)
            insertWidget(index, widget);
        else
            addWidget(widget);
        break;
    }
    case QEvent::ActionRemoved:
        if (QToolButton *button = m_d->m_actionWidgets.take(action)) {
            // removeWidget() takes the button out of the bar without deleting it. The scan runs at
            // once because no resize need follow.
            removeWidget(button);
            delete button;
            m_d->scan();
        }
        break;
    default:
        break;
    }
    QStatusBar::actionEvent(event);
}

void RibbonStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    m_d->scan();
}

// --- RibbonStatusBarGroupPrivate ---

RibbonStatusBarGroupPrivate::RibbonStatusBarGroupPrivate(RibbonStatusBarGroup *group)
    : m_group(group)
{
}

// Must run after each change to the layout. Three buttons get 0, 1 and 2, and the group gets 3;
// removing the middle one renumbers the last from 2 to 1.
void RibbonStatusBarGroupPrivate::updateIndexes()
{
    // Numbered as the buttons stand, so that a style can round the ends.
    int count = 0;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget())
            widget->setProperty("IndexGroup", count++);
    }
    m_group->setProperty("SwitchCount", count);
}

// --- RibbonStatusBarGroup ---

RibbonStatusBarGroup::RibbonStatusBarGroup()
    : QWidget(nullptr)
    , m_d(new RibbonStatusBarGroupPrivate(this))
{
    m_d->m_layout = new QHBoxLayout;
    m_d->m_layout->setContentsMargins(0, 0, 0, 0);
    m_d->m_layout->setSpacing(0);
    setLayout(m_d->m_layout);
}

RibbonStatusBarGroup::~RibbonStatusBarGroup()
{
    delete m_d;
}

void RibbonStatusBarGroup::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        RibbonStatusBarButton *button = makeButton(this, action);
        QToolButton *before = m_d->m_actionWidgets.find(event->before());
        // indexOf() gives -1 for a widget not in the layout, and insertWidget() appends on a
        // negative index.
        const int index = before ? m_d->m_layout->indexOf(before) : -1;
        m_d->m_actionWidgets.add(action, button);
        m_d->m_layout->insertWidget(index, button);
        m_d->updateIndexes();
        break;
    }
    case QEvent::ActionRemoved:
        if (QToolButton *button = m_d->m_actionWidgets.take(action)) {
            m_d->m_layout->removeWidget(button);
            delete button;
        }
        m_d->updateIndexes();
        break;
    default:
        break;
    }
    QWidget::actionEvent(event);
}

// --- RibbonStatusBarButton ---

RibbonStatusBarButton::RibbonStatusBarButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonStatusBarButton::~RibbonStatusBarButton() = default;

void RibbonStatusBarButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The largest size the icon offers that still fits the button's area;
    // smaller buttons keep the size the option came with.
    const qint64 area = qint64(option.rect.width()) * option.rect.height();
    // -1 means that no size fits yet. In a 24 by 24 button, area 576, with square icons of 16, 24
    // and 32, only 16 passes: 24 equals the area and fails the strict comparison.
    qint64 bestArea = -1;
    QSize best;
    const QList<QSize> sizes = option.icon.availableSizes(QIcon::Normal, QIcon::Off);
    for (const QSize &size : sizes) {
        const qint64 a = qint64(size.width()) * size.height();
        if (a < area && a > bestArea) {
            bestArea = a;
            best = size;
        }
    }
    if (bestArea >= 0)
        option.iconSize = option.icon.actualSize(best, QIcon::Normal, QIcon::Off);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// --- RibbonStatusBarSeparator ---

namespace {

// Shared by sizing and painting so that the style sees the same state for both. State_Horizontal
// describes the bar's direction, so the separator line itself stands upright.
QStyleOption separatorOption(const QWidget *separator)
{
    QStyleOption option(1);
    option.initFrom(separator);
    option.state |= QStyle::State_Horizontal;
    return option;
}

} // namespace

RibbonStatusBarSeparator::RibbonStatusBarSeparator(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonStatusBarSeparator::~RibbonStatusBarSeparator() = default;

QSize RibbonStatusBarSeparator::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    const QStyleOption option = separatorOption(this);
    size.setWidth(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget()));
    return size;
}

void RibbonStatusBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QStyleOption option = separatorOption(this);
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}

} // namespace Kavrin
