// The column drag over the group-by box and the field chooser.

#include "kavrin/grid/primitives/GridTableDragColumnObject.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

namespace {

// The group-by box lays its tabs out this far apart.
constexpr int GroupTabGap = 5;

// Null stands for a missing view, layout, group box or chooser alike, so callers test only the
// result.
GridFieldChooserPrimitive *fieldChooserOf(const GridViewBase *view)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GridGroupPanelPrimitive *box = layout ? layout->groupPanelGP() : nullptr;
    return box ? box->fieldChooser() : nullptr;
}

} // namespace

bool GridTableDragColumnObject::isOverFieldChooser(const QPoint &point) const
{
    GraphicControl *control = this->control();
    // The hit may be a child of the chooser, so the walk tries the primitive under the point and
    // then its parents, up to the root.
    for (GraphicPrimitive *p = control ? control->hitTest(point) : nullptr; p; p = p->parentGP()) {
        if (p->id() == GridFieldChooserPrimitive::PrimitiveId)
            return true;
    }
    return false;
}

void GridTableDragColumnObject::showFieldChooserDropTarget(bool show)
{
    GridFieldChooserPrimitive *chooser = fieldChooserOf(m_view);
    // The chooser is told only when the state changes, so repeated moves over the same place cause
    // no further calls.
    if (chooser && chooser->isDropTargetShown() != show)
        chooser->showDropTarget(show);
}

bool GridTableDragColumnObject::isFieldChooserDropEnabled() const
{
    const GridFieldChooserPrimitive *chooser = fieldChooserOf(m_view);
    return chooser && chooser->isDropEnabled();
}

bool GridTableDragColumnObject::checkGroupTarget(const QPoint &point, GridGroupPanelPrimitive *groupPanel,
                                                 GridColumnBase *column)
{
    resetTarget();
    if (!groupPanel || !m_view)
        return false;
    // The tabs as the box placed them, in group order. A narrow box wraps
    // them onto further lines: the point's line is the one whose band
    // holds its y, and the drop falls between that line's tabs.
    QList<const GridTabColumnPrimitive *> tabs;
    // Runs parallel to the tabs. A group column without a tab is skipped, so a tab's place in the
    // list can differ from its group index: columns 0, 1 and 2 with no tab for 1 give the indexes
    // 0 and 2.
    QList<int> groupIndexes;
    for (int groupIndex = 0; groupIndex < m_view->groupColumnCount(); ++groupIndex) {
        if (const GridTabColumnPrimitive *tab = groupPanel->getColumnPrimitive(m_view->groupColumnByIndex(groupIndex))) {
            tabs.append(tab);
            groupIndexes.append(groupIndex);
        }
    }
    // The tabs from first up to, but not including, end are the point's line. A tab that does not
    // start further right than the one before it opens a new line.
    int first = 0;
    int end = int(tabs.size());
    for (int i = 1; i < tabs.size(); ++i) {
        if (tabs.at(i)->rect().left() > tabs.at(i - 1)->rect().left())
            continue;
        // Line breaks halfway between the lines.
        int lineBottom = 0;
        for (int j = first; j < i; ++j)
            lineBottom = qMax(lineBottom, tabs.at(j)->rect().bottom());
        // With a line bottom of 20 and the next tab's top at 26 the break is 23: y 22 ends the
        // search on the upper line, y 23 moves first on to the next one.
        if (point.y() < (lineBottom + tabs.at(i)->rect().top()) / 2) {
            end = i;
            break;
        }
        first = i;
    }
    // A point left of all the line's tabs drops before its first tab; a box without tabs gives
    // index 0.
    m_targetGroupIndex = first < groupIndexes.size() ? groupIndexes.at(first) : 0;
    // Later tabs override earlier ones. For a tab of group index 1 with left 100 and width 60, x
    // from 95 to 130 gives 1, and from 131 on gives 2.
    for (int i = first; i < end; ++i) {
        const QRect r = tabs.at(i)->rect();
        if (point.x() >= r.left() - GroupTabGap)
            m_targetGroupIndex = groupIndexes.at(i);
        if (point.x() > r.left() + r.width() / 2)
            m_targetGroupIndex = groupIndexes.at(i) + 1;
    }
    // Right before or after its own tab the column would stay where it is.
    const auto *dragged = qobject_cast<const GridColumn *>(column ? column : m_column.data());
    // A dragged object that is no GridColumn, or is not grouped, gives -1 and skips the check of
    // its own place.
    const int grouped = dragged ? dragged->groupIndex() : -1;
    // A column at group index 1 is refused at targets 1 and 2, while 0 and 3 are real moves. The
    // target goes back to -1, as a refused drop must leave none behind.
    if (grouped != -1 && (m_targetGroupIndex == grouped || m_targetGroupIndex == grouped + 1)) {
        m_targetGroupIndex = -1;
        return false;
    }

    // The arrows point at the leading edge of the tab the column goes
    // before, at the end of the line's last tab, or at the box's start.
    const GridTabColumnPrimitive *tab = nullptr;
    // Compares with >= because indexes may have gaps: with tabs for 0 and 2, target 1 points at
    // the tab of 2.
    for (int i = first; i < end && !tab; ++i) {
        if (groupIndexes.at(i) >= m_targetGroupIndex)
            tab = tabs.at(i);
    }
    int insertion = 0;
    QRect around;
    if (tab) {
        around = globalRect(tab);
        insertion = around.left() - (m_targetGroupIndex > 0 ? 2 : 0);
    } else if (end > first) {
        around = globalRect(tabs.at(end - 1));
        insertion = around.left() + around.width() - 1;
    } else {
        around = globalRect(groupPanel);
        insertion = around.left();
    }
    // Both arrows are centred on the insertion x, the upper one ending at the top of the rectangle
    // and the lower one starting right below it.
    if (m_topArrow && m_bottomArrow) {
        m_topArrow->move(insertion - m_topArrow->width() / 2, around.top() - m_topArrow->height());
        m_bottomArrow->move(insertion - m_bottomArrow->width() / 2, around.top() + around.height());
        m_topArrow->show();
        m_bottomArrow->show();
    }
    // Tabs run left to right, so the side arrows are not used here whatever the header's
    // direction.
    if (m_leftArrow)
        m_leftArrow->hide();
    if (m_rightArrow)
        m_rightArrow->hide();
    return true;
}

bool GridTableDragColumnObject::checkFieldChooserTarget(const QPoint &point, GridFieldChooserPanel *fieldChooserPanel,
                                                        GridColumnBase *column)
{
    resetTarget();
    const GridColumnBase *dragged = column ? column : m_column.data();
    if (!fieldChooserPanel || !dragged)
        return false;
    // The first tab whose vertical span holds the point decides; x is not looked at. Without such
    // a tab the target stays reset and the drop is refused.
    for (GridTabColumnPrimitiveBase *tab : fieldChooserPanel->columnTabs()) {
        const GridColumnBase *tabColumn = tab->column();
        if (!tabColumn)
            continue;
        const QRect &r = tab->rect();
        // For a tab with top 40 and height 20, y 40 to 49 drops before it and y 50 to 59 after it.
        const int middle = r.top() + r.height() / 2;
        int position = DropOutside;
        if (point.y() >= r.top() && point.y() < middle)
            position = DropBefore;
        else if (point.y() >= middle && point.y() < r.top() + r.height())
            position = DropAfter;
        if (position == DropOutside)
            continue;
        const int tabIndex = tabColumn->visualIndex();
        int index = tabIndex + (position == DropAfter ? 1 : 0);
        // Taking out a column that stands earlier moves the tab's place down by one. Dragging
        // column 1 onto tab 4 gives 3 before it and 4 after it; dragging column 6 there gives 4
        // and 5.
        if (dragged->visualIndex() < tabIndex)
            --index;
        m_targetVisualIndex = index;
        showArrows(tab, position);
        return true;
    }
    return false;
}

} // namespace Kavrin
