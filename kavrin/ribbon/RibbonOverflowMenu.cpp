/*
 * Fills the simplified ribbon's "more" menu from the groups that the page's layout registered. A
 * press on the button rebuilds the menu, passes the press to the tool button and clears the menu
 * afterwards. Buttons lend their own action, tool bars their own overflow menu, and other controls
 * are moved into the menu as widgets until it lets go of them.
 */
#include "kavrin/ribbon/RibbonOverflowMenu.h"
#include "kavrin/ribbon/RibbonOverflowMenuButton.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonButtonControl.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/styles/CommonStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

// --- RibbonOverflowMenu ---

RibbonOverflowMenu::RibbonOverflowMenu(QWidget *parent)
    : PopupMenu(parent)
{
}

RibbonOverflowMenu::~RibbonOverflowMenu() = default;

void RibbonOverflowMenu::addGroup(RibbonGroup *group)
{
    m_groups.append(group);
}

void RibbonOverflowMenu::clearGroups()
{
    // Forgets the groups only; entries already in the menu stay until clear() or the next
    // rebuild().
    m_groups.clear();
}

void RibbonOverflowMenu::rebuild()
{
    clear();
    using Size = RibbonControlSizeDefinition;
    for (RibbonGroup *group : std::as_const(m_groups)) {
        // The heading is added before it is known whether the group has an entry, and is taken out
        // again below if none was added.
        QAction *section = addSection(group->title());
        QAction *last = section;
        bool added = false;
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->control(i);
            const Size *simplified = control->sizeDefinition(Size::GroupSimplified);
            const Size *overflow = control->sizeDefinition(Size::GroupSimplifiedOverflow);
            auto *toolBar = qobject_cast<RibbonToolBarControl *>(control);
            // A tool bar still in the row qualifies, since it may have pushed out only some of its
            // buttons. Another control qualifies when its definition hides it in the row or when
            // it now has the overflow size. Either way its overflow definition must be visible.
            const bool qualifies = overflow->isVisible()
                                   && ((toolBar && control->currentSize() == Size::GroupSimplified)
                                       || !simplified->isVisible() || control->currentSize() == Size::GroupSimplifiedOverflow);
            if (!qualifies)
                continue;
            QAction *action = control->defaultAction();
            if (action && action->isSeparator()) {
                last = addSeparator();
            } else if (toolBar) {
                if (!toolBar->hasOverflow()) {
                    // Nothing pushed out of the rows: only moves the previous entry to the end.
                    addAction(last);
                } else {
                    // The entry borrows the text of the one before it, or the group's title when
                    // the tool bar comes first.
                    auto *entry = new QAction(last->text(), this);
                    entry->setMenu(toolBar->overflowMenu());
                    addAction(entry);
                    last = entry;
                }
            } else if (qobject_cast<RibbonButtonControl *>(control) && action) {
                // The button's own action is shared, not copied, so its state and its trigger are
                // the same in both places.
                addAction(action);
                last = action;
            } else {
                auto *entry = new RibbonOverflowAction(control, this);
                // The entry only carries the control and cannot be chosen itself; whether the
                // control can be used follows its overflow definition.
                entry->setEnabled(false);
                control->setEnabled(overflow->isEnabled());
                addAction(entry);
                last = entry;
            }
            added = true;
        }
        if (!added)
            removeAction(section);
    }
}

// --- RibbonOverflowAction ---

RibbonOverflowAction::RibbonOverflowAction(QWidget *control, QObject *parent)
    : QWidgetAction(parent)
    , m_control(control)
{
}

RibbonOverflowAction::~RibbonOverflowAction() = default;

QWidget *RibbonOverflowAction::createWidget(QWidget *parent)
{
    if (!m_control)
        return nullptr;
    // Takes the control out of its group's widget tree; deleteWidget() is the way back.
    m_control->setParent(parent);
    return m_control;
}

// Replaces the base behaviour, which would delete the widget.
void RibbonOverflowAction::deleteWidget(QWidget *widget)
{
    // The control belongs to its group: the next page layout places it again.
    if (widget == m_control)
        widget->setParent(nullptr);
}

// --- RibbonOverflowMenuButton ---

RibbonOverflowMenuButton::RibbonOverflowMenuButton(QWidget *parent)
    : RibbonButton(parent)
{
}

RibbonOverflowMenuButton::~RibbonOverflowMenuButton() = default;

void RibbonOverflowMenuButton::mousePressEvent(QMouseEvent *event)
{
    // Ignored at first, so that a press with another button goes on to the parent widget.
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    if (auto *overflow = qobject_cast<RibbonOverflowMenu *>(menu())) {
        // The menu must be filled before the base handler, which may open it, and is cleared after
        // that handler returns so that borrowed controls are released.
        overflow->rebuild();
        QToolButton::mousePressEvent(event);
        overflow->clear();
    } else {
        QToolButton::mousePressEvent(event);
    }
    event->accept();
}

void RibbonOverflowMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features = QStyleOptionToolButton::None;
    // A button of 40 by 24 gives 24 / 2.5 = 9.6, so an icon of 10 pixels.
    const int extent = qRound(qMin(option.rect.width(), option.rect.height()) / 2.5);
    option.icon = QIcon(SegoeMDL2Font::pixmap(static_cast<SegoeMDL2Font::IconSymbol>(697), QSize(extent, extent),
                                              palette().color(foregroundRole())));
    option.iconSize = QSize(extent, extent);
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonButton), &option, &painter,
                                this);
}

} // namespace Kavrin

#include "moc_RibbonOverflowMenu.cpp"
