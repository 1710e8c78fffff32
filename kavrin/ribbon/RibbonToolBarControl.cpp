/*
 * Packs the small commands of a ribbon group into rows and works out at which widths the group can
 * show them. An added or removed action arrives in actionEvent, which creates or drops its widget,
 * updates the list of runs and marks the layout dirty. The next updateLayout lets calcWidths try
 * packRuns at many widths, picks one of the widths found and packs again, where a completed pack
 * goes on to applyGeometry. The run list is the shared state: packing writes a row and a rectangle
 * into it, and the overflow menu reads it to find runs without a row. Run sizes are measured in
 * calcWidths, so packRuns relies on it having run since the last change.
 */
#include "kavrin/ribbon/RibbonToolBarControl.h"

#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonControl_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonOverflowMenu.h"
#include "kavrin/ribbon/RibbonToolBarControl_p.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace Kavrin {

using Size = RibbonControlSizeDefinition;
using Run = RibbonToolBarControlRun;
using Item = RibbonToolBarControlItem;

namespace {

bool isSeparator(const Item &item)
{
    return item.action && item.action->isSeparator();
}

// Items that take room in a run: a widget, a visible action, no separator.
bool takesRoom(const Item &item)
{
    return item.widget && item.action && item.action->isVisible() && !item.action->isSeparator();
}

// One past the last pixel column, unlike QRect::right(), which is left + width - 1. For left 10
// and width 20 this gives 30 where right() gives 29, so the next run can start at this value plus
// the gap.
int rightEdge(const QRect &rect)
{
    return rect.left() + rect.width();
}

} // namespace

// ---------------------------------------------------------------------------
// RibbonToolBarSeparator

RibbonToolBarSeparator::RibbonToolBarSeparator(QWidget *parent)
    : QWidget(parent)
{
}

QSize RibbonToolBarSeparator::sizeHint() const
{
    QStyleOption option;
    option.initFrom(this);
    // The state describes the bar and not the line: in a horizontal bar the style measures and
    // draws an upright separator.
    option.state |= QStyle::State_Horizontal;
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget());
    return QSize(extent, QWidget::sizeHint().width());
}

void RibbonToolBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}

// ---------------------------------------------------------------------------
// RibbonToolBarOverflowMenu

RibbonToolBarOverflowMenu::RibbonToolBarOverflowMenu(RibbonToolBarControl *control)
    : PopupMenu(control)
    , m_control(control)
{
    // The menu is filled at each opening and emptied at each closing, so it follows the latest
    // packing and borrows widgets just while it is open.
    connect(this, &QMenu::aboutToShow, this, &RibbonToolBarOverflowMenu::fill);
    connect(this, &QMenu::aboutToHide, this, &RibbonToolBarOverflowMenu::release);
}

void RibbonToolBarOverflowMenu::fill()
{
    RibbonToolBarControlPrivate *d = m_control->kvr_d();
    for (Run &run : d->m_runs) {
        if (run.row != Run::NotPlaced)
            continue;
        for (Item &item : run.items) {
            if (!item.action || !item.action->isVisible())
                continue;
            // A separator or tool button is fully described by its action, so the widget can stay
            // in the control. Another kind of widget, such as a combo box, has to move into the
            // menu itself.
            if (item.action->isSeparator() || qobject_cast<QToolButton *>(item.widget)) {
                addAction(item.action);
            } else if (item.widget) {
                // The place in the control is noted before the widget is handed to the overflow
                // action, because release() needs it to put the widget back.
                item.savedGeometry = item.widget->geometry();
                addAction(new RibbonOverflowAction(item.widget, this));
            }
        }
    }
}

void RibbonToolBarOverflowMenu::release()
{
    // Entries made here go with the menu; borrowed widgets come home.
    const QList<QAction *> entries = actions();
    clear();
    for (QAction *entry : entries) {
        if (entry->parent() == this)
            delete entry;
    }
    RibbonToolBarControlPrivate *d = m_control->kvr_d();
    for (Run &run : d->m_runs) {
        for (Item &item : run.items) {
            // A parent other than the control marks a widget as lent to the menu. setParent()
            // moves a widget to the origin of its new parent, so the saved geometry has to be set
            // after it.
            if (item.widget && item.widget->parentWidget() != m_control) {
                item.widget->setParent(m_control);
                item.widget->setGeometry(item.savedGeometry);
                item.widget->show();
            }
        }
    }
}

// ---------------------------------------------------------------------------
// RibbonToolBarControlPrivate

RibbonToolBarControlPrivate::RibbonToolBarControlPrivate(RibbonToolBarControl *control)
    : m_control(control)
{
}

// Without a parent group there are no metrics to ask, and the height falls back to 22 pixels.
int RibbonToolBarControlPrivate::rowHeight() const
{
    RibbonGroup *group = m_control->parentGroup();
    return group ? RibbonGroupPrivate::get(group)->metrics().rowHeight : 22;
}

// A separator is kept as the last item of the run it closes, so a new run starts with the first
// item and after each separator. Adding A, B, a separator and C gives the runs [A, B, |] and [C].
void RibbonToolBarControlPrivate::appendItem(QAction *action, QWidget *widget)
{
    if (m_runs.isEmpty() || (!m_runs.last().items.isEmpty() && isSeparator(m_runs.last().items.last()))) {
        Run run;
        m_runs.append(run);
    }
    Item item;
    item.action = action;
    item.widget = widget;
    m_runs.last().items.append(item);
}

void RibbonToolBarControlPrivate::removeItem(QAction *action)
{
    for (int r = 0; r < m_runs.size(); ++r) {
        Run &run = m_runs[r];
        for (int i = 0; i < run.items.size(); ++i) {
            if (run.items.at(i).action != action)
                continue;
            QWidget *widget = run.items.at(i).widget;
            // The widget of a QWidgetAction belongs to that action and is handed back to it, while
            // separators and plain buttons were created in actionEvent and are deleted here.
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action))
                widgetAction->releaseWidget(widget);
            else
                delete widget;
            run.items.removeAt(i);
            // No empty run may stay in the list, since appendItem and the gap count in calcWidths
            // take each run as real. When a separator goes, its run is no longer closed and takes
            // over the items of the next one: [A, |] and [B] become [A, B].
            if (run.items.isEmpty()) {
                m_runs.removeAt(r);
            } else if (action->isSeparator() && r + 1 < m_runs.size()) {
                run.items.append(m_runs.at(r + 1).items);
                m_runs.removeAt(r + 1);
            }
            return;
        }
    }
}

// Measures the runs for packRuns. Separators and invisible actions add no width here; the room for
// separators is the gap that packing puts between runs. The height is at least one row, and a
// larger value is what later marks a run as tall.
void RibbonToolBarControlPrivate::calcRunSizes(int rowHeight)
{
    for (Run &run : m_runs) {
        int width = 0;
        int height = rowHeight;
        for (const Item &item : std::as_const(run.items)) {
            if (!takesRoom(item))
                continue;
            const QSize size = item.widget->sizeHint().expandedTo(item.widget->minimumSizeHint())
                                   .expandedTo(item.widget->minimumSize())
                                   .boundedTo(item.widget->maximumSize());
            width += size.width();
            height = qMax(height, size.height());
        }
        run.size = QSize(width, height);
    }
}

// Fills m_widths with the widths that updateLayout chooses from, widest first, by packing on trial
// without touching the widgets. In simplified mode the entries are successive levels; otherwise
// the first two serve the two-row and three-row modes. It also resets the simplified level to 0.
void RibbonToolBarControlPrivate::calcWidths(int height)
{
    m_widths.clear();
    m_widthMap.clear();
    RibbonGroup *group = m_control->parentGroup();
    QStyleOption option;
    option.initFrom(m_control);
    m_separatorExtent = m_control->style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, group);
    m_simplifiedLevel = 0;
    int best = -1;
    const int rowH = rowHeight();
    calcRunSizes(rowH);
    // The extra 16 matches the search step below. With runs and gaps of 100 the limit is 116, so
    // the last trial width is 112, which still covers the 100.
    int total = 16;
    for (const Run &run : std::as_const(m_runs))
        total += run.size.width();
    if (m_runs.size() > 1)
        total += int(m_runs.size() - 1) * (m_margin + m_separatorExtent);

    if (m_control->currentSize() == Size::GroupSimplified) {
        // Simplified mode starts with room for all runs and narrows until nothing fits. With one
        // row, runs of 60 and 40 and a gap of 10, the first trial is 126 wide and packs 110. The
        // next is 95 wide, where the second run fails and 60 is left. At 45 nothing fits, the loop
        // ends, and the list becomes 110, 60, 0.
        QRect rect(0, 0, total, height);
        while (rect.width() > 0) {
            packRuns(rect, false);
            if (best == -1 || m_packedWidth < best) {
                best = m_packedWidth;
                if (best < 1) {
                    if (m_widths.isEmpty()) {
                        m_widths.append(0);
                        m_widthMap[m_margin] = rect.width();
                        return;
                    }
                    break;
                }
                m_widths.append(best);
                m_widthMap[m_margin + best] = rect.width();
                // The next trial is set below the width just packed, since a wider one would give
                // the same result again. QRect counts its right edge inclusively, so a best of 110
                // gives right 94 and width 95.
                rect.setRight(best - 16);
            } else {
                rect.setRight(rect.right() - 16);
            }
        }
    } else {
        // For each row count, grow the width until the runs fill just that many rows. With height
        // for three rows, three runs of 50 and a gap of 10, one row takes 170, two rows 110 and
        // three rows 50.
        for (int rows = 1; rows <= 3; ++rows) {
            QRect rect(0, 0, 0, height);
            while (rect.width() < total) {
                packRuns(rect, false);
                if (best != -1 && m_packedWidth > best)
                    break;
                if (m_rowsUsed == rows && m_packedWidth > 0) {
                    // A packing in two rows replaces the one-row width, so that index 0 is the
                    // two-row width. The one-row result stays when two rows cannot be had, for
                    // example with a single run.
                    if (rows == 2)
                        m_widths.clear();
                    m_widths.append(m_packedWidth);
                    m_widthMap[m_margin + m_packedWidth] = rect.width();
                    best = m_packedWidth;
                    break;
                }
                rect.setWidth(rect.width() + 16);
            }
        }
    }
    if (m_widths.isEmpty())
        m_widths.append(0);
    // updateLayout uses index 1 for three rows, so a lone width is doubled to serve both modes.
    if (m_widths.size() == 1)
        m_widths.append(m_widths.first());
    // The closing 0 is the last simplified level; the indexes 0 and 1 of the other modes do not
    // reach it.
    m_widths.append(0);
}

// Gives the runs their rows and rectangles: tall runs first at the left, then the others row by
// row, then a balancing pass. If a run does not fit, m_rowsUsed becomes 0 and the method returns;
// the runs placed so far keep their places and count in m_packedWidth, which is how calcWidths
// finds the narrower simplified levels.
void RibbonToolBarControlPrivate::packRuns(QRect rect, bool useCache)
{
    m_packedWidth = 0;
    m_rowsUsed = 0;
    RibbonGroup *group = m_control->parentGroup();
    if (!group)
        return;
    // Places from an earlier pack must go first, because the method can return early and
    // hasOverflow() and the overflow menu go by NotPlaced.
    for (Run &run : m_runs) {
        run.row = Run::NotPlaced;
        run.rect = QRect();
    }
    int available = rect.width();
    const int titleWidth = QFontMetrics(group->titleFont()).boundingRect(group->title()).width();
    if (rect.width() < titleWidth)
        rect.setWidth(titleWidth);
    if (useCache) {
        const auto it = m_widthMap.constFind(available);
        if (it != m_widthMap.constEnd())
            available = it.value();
    }
    const int rowH = rowHeight();
    const int gap = m_margin + m_separatorExtent;

    int x = rect.left();
    bool anyTall = false;
    for (Run &run : m_runs) {
        // A run higher than one row stands beside the rows over the full height, left of them
        // whatever its position in the list. Its width is not checked against the available room.
        if (run.size.height() <= rowH)
            continue;
        run.row = Run::TallRow;
        run.rect = QRect(x, rect.top(), run.size.width(), rect.height());
        x += run.size.width() + gap;
        anyTall = true;
        m_packedWidth = qMax(m_packedWidth, rightEdge(run.rect));
    }
    const int rowLeft = x;
    int rowTop = rect.top();
    int row = 0;
    int currentRowHeight = rowH;
    QList<int> rowWidths;
    QList<int> rowHeights;
    bool rowStarted = false;
    for (Run &run : m_runs) {
        if (run.row == Run::TallRow)
            continue;
        const int width = run.size.width();
        // Such a run would not fit even in a row of its own, so wrapping cannot help.
        if (width > available) {
            m_rowsUsed = 0;
            return;
        }
        // Only a row that already holds a run can wrap. The first run of a row is placed even when
        // tall runs at its left push it past the available width.
        if (rowStarted && x + width > rect.left() + available) {
            rowTop += currentRowHeight;
            ++row;
            x = rowLeft;
            currentRowHeight = rowH;
            rowStarted = false;
        }
        currentRowHeight = qMax(currentRowHeight, run.size.height());
        // Checked before the run gets its row, so a run that would start a row below the bottom
        // edge stays NotPlaced.
        if (rowTop + currentRowHeight > rect.top() + rect.height()) {
            m_rowsUsed = 0;
            return;
        }
        if (!rowStarted) {
            rowWidths.append(0);
            rowHeights.append(0);
        }
        run.row = row;
        run.rect = QRect(x, rowTop, width, currentRowHeight);
        x += width;
        rowWidths[row] = x;
        rowHeights[row] = currentRowHeight;
        m_packedWidth = qMax(m_packedWidth, x);
        x += gap;
        rowStarted = true;
    }
    const int rows = int(rowWidths.size());
    // Tall runs alone fill no normal row, yet count as one, so that the search for a one-row width
    // can succeed.
    m_rowsUsed = rows + (anyTall && rows == 0 ? 1 : 0);

    // Greedy filling leaves the upper rows full and the last one short. To even this out, the
    // narrowest run of the widest row moves to the first lower row that would still end up
    // narrower than the widest row is now. Runs move downwards only, and the loop ends when no
    // such row is left.
    if (rows > 1) {
        bool moved = false;
        for (int guard = 0; guard < 1000; ++guard) {
            int widest = -1;
            for (int r = 0; r < rows; ++r) {
                if (rowWidths.at(r) > 0 && (widest == -1 || rowWidths.at(r) > rowWidths.at(widest)))
                    widest = r;
            }
            if (widest == -1)
                break;
            Run *narrowest = nullptr;
            int narrowestWidth = 9999;
            for (Run &run : m_runs) {
                if (run.row == widest && !run.rect.isEmpty() && run.rect.width() < narrowestWidth) {
                    narrowest = &run;
                    narrowestWidth = run.rect.width();
                }
            }
            if (!narrowest)
                break;
            int target = -1;
            for (int r = widest + 1; r < rows; ++r) {
                if (rowWidths.at(r) + narrowestWidth < rowWidths.at(widest)) {
                    target = r;
                    break;
                }
            }
            if (target == -1)
                break;
            // The moved run goes after the rightmost run of the target row, so its place in a row
            // can differ from the order in the list.
            int left = rowLeft;
            int top = narrowest->rect.top();
            for (const Run &run : std::as_const(m_runs)) {
                if (run.row == target) {
                    left = qMax(left, rightEdge(run.rect) + gap);
                    top = run.rect.top();
                }
            }
            const int oldLeft = narrowest->rect.left();
            // Runs to the right of the gap left behind close up by the width of the moved run plus
            // one gap.
            for (Run &run : m_runs) {
                if (run.row == widest && &run != narrowest && run.rect.left() > oldLeft)
                    run.rect.translate(-(gap + narrowestWidth), 0);
            }
            narrowest->rect.moveTo(left, top);
            narrowest->row = target;
            rowWidths[target] += narrowestWidth;
            rowWidths[widest] -= narrowestWidth;
            moved = true;
        }
        if (moved) {
            // Moves change where the rows end, so the packed width is measured again from the
            // rectangles.
            m_packedWidth = 0;
            for (const Run &run : std::as_const(m_runs)) {
                if (run.row != Run::NotPlaced)
                    m_packedWidth = qMax(m_packedWidth, run.rect.right() + 1);
            }
        }
        // Spare height is shared out above, between and below the rows, taking the last row's
        // height for each row. With height 66 and two rows of 22, spread is 22 / 3 = 7; row 0 then
        // moves its top by 6 and row 1 by 12.
        const int lastHeight = rowHeights.last();
        const int spread = (rect.height() - rows * lastHeight) / (rows + 1);
        if (spread > 0) {
            for (Run &run : m_runs) {
                if (run.row == Run::NotPlaced || run.row == Run::TallRow || run.rect.isEmpty())
                    continue;
                const int d = spread * (run.row + 1) - run.row;
                run.rect.setTop(run.rect.top() + d - 1);
                run.rect.setBottom(run.rect.bottom() + d);
            }
        }
    }
    if (useCache)
        applyGeometry();
}

// Turns the packed rectangles into widget geometry. Visibility is first collected in two lists,
// because a separator is placed with its own run and may have to be hidden once the row of the
// next run is known; a widget in both lists ends up hidden.
void RibbonToolBarControlPrivate::applyGeometry()
{
    const int rowH = rowHeight();
    QList<QWidget *> shown;
    QList<QWidget *> hidden;
    QWidget *lastSeparator = nullptr;
    int previousRow = Run::NotPlaced;
    bool first = true;
    for (const Run &run : std::as_const(m_runs)) {
        if (run.row == Run::NotPlaced) {
            for (const Item &item : run.items) {
                if (item.widget)
                    hidden.append(item.widget);
            }
            continue;
        }
        // When a run starts on another row, the separator before it has nothing left to divide.
        if (!first && run.row != Run::TallRow && run.row != previousRow && lastSeparator)
            hidden.append(lastSeparator);
        first = false;
        if (run.row != Run::TallRow)
            previousRow = run.row;
        int x = run.rect.left();
        const int y = run.rect.top();
        int previousHeight = rowH;
        for (const Item &item : run.items) {
            if (!item.widget)
                continue;
            if (!item.action || !item.action->isVisible()) {
                hidden.append(item.widget);
                continue;
            }
            QSize size = item.widget->sizeHint().expandedTo(item.widget->minimumSizeHint())
                             .boundedTo(item.widget->maximumSize());
            size.setHeight(qMax(size.height(), rowH));
            if (item.action->isSeparator()) {
                // A separator takes the height of the widget before it, or the row height if it is
                // the first one placed in its run.
                size.setHeight(previousHeight);
                lastSeparator = item.widget;
            }
            item.widget->setGeometry(x, y, size.width(), size.height());
            previousHeight = size.height();
            x += size.width();
            shown.append(item.widget);
        }
    }
    // A separator that ends the last run has no run after it, so it is hidden as well.
    if (!m_runs.isEmpty() && !m_runs.last().items.isEmpty()) {
        const Item &last = m_runs.last().items.last();
        if (isSeparator(last) && last.widget)
            hidden.append(last.widget);
    }
    for (QWidget *widget : std::as_const(shown)) {
        if (widget->isHidden() && !hidden.contains(widget))
            widget->show();
    }
    for (QWidget *widget : std::as_const(hidden)) {
        if (!widget->isHidden())
            widget->hide();
    }
}

// Sets dynamic properties that tell where a widget stands in its strip. In a run A, B, C the first
// flag is true for A and the last for C; a single widget gets both. Hidden actions are skipped, so
// the flags must be set again when visibility changes, which the dirty flag takes care of.
void RibbonToolBarControlPrivate::markStrips()
{
    for (const Run &run : std::as_const(m_runs)) {
        QWidget *last = nullptr;
        for (const Item &item : run.items) {
            if (!item.widget || !item.action || !item.action->isVisible() || item.action->isSeparator())
                continue;
            item.widget->setProperty("BeginToolBarGroup", last == nullptr);
            item.widget->setProperty("ToolBarGroup", true);
            item.widget->setProperty("EndToolBarGroup", false);
            last = item.widget;
        }
        if (last)
            last->setProperty("EndToolBarGroup", true);
    }
}

// ---------------------------------------------------------------------------
// RibbonToolBarControl

RibbonToolBarControl::RibbonToolBarControl(RibbonGroup *parent)
    : RibbonControl(parent)
    , m_d(new RibbonToolBarControlPrivate(this))
{
    m_d->m_overflowMenu = new RibbonToolBarOverflowMenu(this);
}

RibbonToolBarControl::~RibbonToolBarControl()
{
    delete m_d;
    m_d = nullptr;
}

QAction *RibbonToolBarControl::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                                         QMenu *menu, QToolButton::ToolButtonPopupMode mode)
{
    QAction *action = nullptr;
    // With instant popup the menu's own action stands for the button, so no new action is made and
    // the menu takes on the given icon and text.
    if (mode == QToolButton::InstantPopup && menu) {
        action = menu->menuAction();
        action->setIcon(icon);
        menu->setTitle(text);
    } else {
        action = new QAction(icon, text, this);
    }
    // addAction() sends ActionAdded at once, so actionEvent has created the button by the time
    // widgetForAction() looks for it.
    QWidget::addAction(action);
    if (auto *button = qobject_cast<RibbonButton *>(widgetForAction(action))) {
        button->setToolButtonStyle(style);
        button->setLargeIcon(style == Qt::ToolButtonTextUnderIcon);
        if (menu && mode != QToolButton::InstantPopup) {
            button->setPopupMode(mode);
            button->setMenu(menu);
        } else if (menu) {
            button->setPopupMode(mode);
        }
    }
    return action;
}

// Unlike the overload above, the action belongs to the caller. The popup mode is also applied when
// the action brings its own menu, and a menu given here is set on the button.
QAction *RibbonToolBarControl::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                         QToolButton::ToolButtonPopupMode mode)
{
    QWidget::addAction(action);
    if (auto *button = qobject_cast<RibbonButton *>(widgetForAction(action))) {
        button->setToolButtonStyle(style);
        if (menu || action->menu()) {
            button->setPopupMode(mode);
            if (menu)
                button->setMenu(menu);
        }
    }
    return action;
}

QAction *RibbonToolBarControl::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

QWidgetAction *RibbonToolBarControl::addWidget(QWidget *widget)
{
    return addWidget(QIcon(), QString(), widget);
}

QWidgetAction *RibbonToolBarControl::addWidget(const QIcon &icon, const QString &text, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setIcon(icon);
    action->setText(text);
    // The action takes ownership of the widget, so the widget lives as long as the action unless
    // it is deleted earlier.
    action->setDefaultWidget(widget);
    QWidget::addAction(action);
    return action;
}

// Returns null for an action that was not added to this control.
QWidget *RibbonToolBarControl::widgetForAction(QAction *action) const
{
    for (const Run &run : std::as_const(m_d->m_runs)) {
        for (const Item &item : run.items) {
            if (item.action == action)
                return item.widget;
        }
    }
    return nullptr;
}

QMenu *RibbonToolBarControl::overflowMenu() const
{
    return m_d->m_overflowMenu;
}

bool RibbonToolBarControl::hasOverflow() const
{
    for (const Run &run : std::as_const(m_d->m_runs)) {
        if (run.row == Run::NotPlaced)
            return true;
    }
    return false;
}

int RibbonToolBarControl::rowsUsed() const
{
    return m_d->m_rowsUsed;
}

// Computed by the last updateLayout, so a change shows up here after the next layout.
QSize RibbonToolBarControl::sizeHint() const
{
    return m_d->m_sizeHint;
}

// In simplified mode, shrinking steps to the next narrower entry of m_widths and expanding steps
// back. With the widths 110, 60 and 0, two shrinks succeed, and a third falls through to the base
// class. The new level takes effect in updateLayout.
bool RibbonToolBarControl::adjustCurrentSize(bool expand)
{
    if (currentSize() == Size::GroupSimplified) {
        const int level = m_d->m_simplifiedLevel + (expand ? -1 : 1);
        if (level >= 0 && level < m_d->m_widths.size()) {
            m_d->m_simplifiedLevel = level;
            return true;
        }
    }
    return RibbonControl::adjustCurrentSize(expand);
}

void RibbonToolBarControl::setCurrentSize(int size)
{
    // The previous mode is kept to detect a switch to or from one row, since calcWidths builds a
    // different list for simplified mode. Changing between two and three rows just picks another
    // entry of the same list. Sizes not named in the switch keep the current mode.
    const int old = m_d->m_rowMode;
    RibbonControl::setCurrentSize(size);
    switch (size) {
    case Size::GroupLarge:
    case Size::GroupMedium:
    case Size::GroupPopup:
        m_d->m_rowMode = 2;
        break;
    case Size::GroupSmall:
        m_d->m_rowMode = 3;
        break;
    case Size::GroupSimplified:
        m_d->m_rowMode = 1;
        break;
    default:
        break;
    }
    // Entering or leaving simplified mode changes the rows: pack anew.
    if ((old == 1) != (m_d->m_rowMode == 1))
        m_d->m_dirty = true;
    const bool simplified = size == Size::GroupSimplified || size == Size::GroupSimplifiedOverflow;
    for (const Run &run : std::as_const(m_d->m_runs)) {
        for (const Item &item : run.items) {
            if (auto *button = qobject_cast<RibbonButton *>(item.widget))
                button->setSimplified(simplified);
        }
    }
}

void RibbonToolBarControl::updateLayout()
{
    RibbonGroup *group = parentGroup();
    if (!group)
        return;
    const RibbonRowMetrics metrics = RibbonGroupPrivate::get(group)->metrics();
    const int height = metrics.rowHeight * metrics.rowCount;
    // The flag is cleared and the widths are found before the index is chosen, because calcWidths
    // can change the length of the list and resets the simplified level.
    if (m_d->m_dirty) {
        m_d->m_dirty = false;
        m_d->calcWidths(height);
        m_d->markStrips();
    }
    int index = 0;
    if (currentSize() == Size::GroupSimplified)
        index = m_d->m_simplifiedLevel;
    else
        index = m_d->m_rowMode == 2 ? 0 : 1;
    index = qBound(0, index, int(m_d->m_widths.size()) - 1);
    const int width = m_d->m_widths.value(index);
    m_d->packRuns(QRect(m_d->m_margin, 0, width, height), true);
    // The runs start at m_margin, and the hint adds the same margin at the right.
    m_d->m_sizeHint = QSize(width + 2 * m_d->m_margin, height);
}

// Marks the widths as outdated and refreshes the icon sizes; packing itself waits for
// updateLayout.
void RibbonToolBarControl::invalidateLayout()
{
    m_d->m_dirty = true;
    for (const Run &run : std::as_const(m_d->m_runs)) {
        for (const Item &item : run.items) {
            if (auto *button = qobject_cast<RibbonButton *>(item.widget))
                button->updateIconSize();
        }
    }
}

void RibbonToolBarControl::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = nullptr;
        if (action->isSeparator()) {
            widget = new RibbonToolBarSeparator(this);
            widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        } else {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action))
                widget = widgetAction->requestWidget(this);
            // A plain action, or a QWidgetAction that supplies no widget, is shown as a button.
            if (!widget) {
                auto *button = new RibbonButton(this);
                button->setAutoRaise(true);
                button->setFocusPolicy(Qt::NoFocus);
                button->setDefaultAction(action);
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
                widget = button;
            }
        }
        // The widget stays hidden until applyGeometry has given it a place, so it does not appear
        // at the origin.
        widget->hide();
        m_d->appendItem(action, widget);
        // A default QFont drops a font set on the widget itself, so it follows the inherited one.
        // This also applies to widgets passed to addWidget().
        widget->setFont(QFont());
        break;
    }
    case QEvent::ActionRemoved:
        m_d->removeItem(action);
        break;
    default:
        break;
    }
    // ActionChanged counts too, because a new text, icon or visibility can alter the width of a
    // run. The group is asked for a layout after the control is marked dirty, so that it does not
    // reuse old widths.
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved
        || event->type() == QEvent::ActionChanged) {
        invalidateLayout();
        if (RibbonGroup *group = parentGroup())
            RibbonGroupPrivate::get(group)->requestLayout();
    }
    RibbonControl::actionEvent(event);
}

void RibbonToolBarControl::changeEvent(QEvent *event)
{
    // A new style can bring other fonts and separator extents, so the fonts are reset before the
    // widths are marked outdated.
    if (event->type() == QEvent::StyleChange) {
        for (const Run &run : std::as_const(m_d->m_runs)) {
            for (const Item &item : run.items) {
                if (item.widget)
                    item.widget->setFont(QFont());
            }
        }
        invalidateLayout();
    } else if (event->type() == QEvent::FontChange) {
        invalidateLayout();
    }
    RibbonControl::changeEvent(event);
}

} // namespace Kavrin
