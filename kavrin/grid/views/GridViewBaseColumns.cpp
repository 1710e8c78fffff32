// The view's column management and its grouping and sorting commands.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridSQLSupport.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <QAbstractItemModel>

namespace Kavrin {

namespace {

// Grouping, sorting, or expanding every group moves the focused record
// without focusing it anew: the rows scroll to it once laid out.
void rearranging(GridViewPrimitiveBase *layout)
{
    // Callers ask for this before they call the controller, so the request is already in place
    // when the rows move. A view without a layout skips it.
    if (layout)
        layout->showFocusedRowAfterRearranging();
}

} // namespace

// ---- lookups ----

GridColumnBase *GridViewBase::addColumn(const QString &modelColumnName, const QString &caption)
{
    QAbstractItemModel *model = this->model();
    if (!model)
        return nullptr;
    // Columns are counted under the controller's parent index, the root of what the grid shows,
    // which need not be the model's own root.
    const int count = model->columnCount(m_d->controller->parentIndex());
    for (int modelColumn = 0; modelColumn < count; ++modelColumn) {
        // The match is exact and case-sensitive, against the header's display text. When two
        // headers share a text, the lower model column is taken.
        if (model->headerData(modelColumn, Qt::Horizontal, Qt::DisplayRole).toString() == modelColumnName)
            return addColumn(modelColumn, caption);
    }
    return nullptr;
}

// Captions need not be unique: the first column in list order wins, and null means that none
// matches.
GridColumnBase *GridViewBase::getColumnByCaption(const QString &caption) const
{
    for (GridColumnBase *column : std::as_const(m_d->columns)) {
        if (column->caption() == caption)
            return column;
    }
    return nullptr;
}

// Bindings are compared by address, not by content. Entries of the list that are not a GridColumn
// have no binding to compare and are passed over.
GridColumn *GridViewBase::getColumnByDataBinding(const GridModelDataBinding *binding) const
{
    for (GridColumnBase *column : std::as_const(m_d->columns)) {
        if (auto *bound = qobject_cast<GridColumn *>(column); bound && bound->dataBinding() == binding)
            return bound;
    }
    return nullptr;
}

GridColumn *GridViewBase::getColumnByModelColumnName(const QString &name) const
{
    for (GridColumnBase *column : std::as_const(m_d->columns)) {
        auto *bound = qobject_cast<GridColumn *>(column);
        if (bound && bound->dataBinding() && bound->dataBinding()->columnName() == name)
            return bound;
    }
    return nullptr;
}

GridModelDataBinding *GridViewBase::getDataBinding(const GridColumnBase *column) const
{
    auto *bound = qobject_cast<const GridColumn *>(column);
    return bound ? bound->dataBinding() : nullptr;
}

// Four conditions must hold together: a column, membership in this view, its own visible flag and
// a visible parent. A column whose own flag is set still counts as hidden while its parent is.
bool GridViewBase::isColumnVisible(const GridColumnBase *column) const
{
    // The view's own index tells whether the column (or a band of a banded
    // view) is the view's.
    return column && getColumnIndex(column) >= 0 && column->isVisible() && hasVisibleParent(column);
}

int GridViewBase::getColumnIndex(const GridColumnBase *column) const
{
    if (!column)
        return -1;
    // The cache is also checked, since the list may have changed since.
    const int cached = column->m_index;
    // The cached index is trusted only if the list still holds this very column there. If a column
    // cached at 3 has been moved to 1, position 3 holds another column or none, and the search
    // stores 1. A column outside the list stores -1 and is searched for again on the next call.
    if (cached < 0 || cached >= m_d->columns.size() || m_d->columns.at(cached) != column)
        column->m_index = int(m_d->columns.indexOf(const_cast<GridColumnBase *>(column)));
    return column->m_index;
}

ItemPosition GridViewBase::getColumnFixedPosition(const GridColumnBase *column) const
{
    return column ? column->m_fixedPosition : NoPosition;
}

// This just records the position: no state flag is set and no layout is requested here, so a
// caller that needs the change shown has to ask for that itself.
void GridViewBase::setColumnFixedPosition(GridColumnBase *column, ItemPosition position)
{
    if (column)
        column->m_fixedPosition = position;
}

// Neighbours come from the header layout and not from the order of the column list, so without a
// layout there are none.
GridColumnBase *GridViewBase::getNext(const GridColumnBase *column) const
{
    return m_d->layout ? m_d->layout->headerLayout()->getNext(column) : nullptr;
}

GridColumnBase *GridViewBase::getPrevious(const GridColumnBase *column) const
{
    return m_d->layout ? m_d->layout->headerLayout()->getPrevious(column) : nullptr;
}

// ---- showing and hiding ----

void GridViewBase::setColumnVisible(GridColumnBase *column, bool visible)
{
    // The bracket lives until the method returns, by the early return as well, so the flags and
    // focus changes made below are complete when it closes.
    GridViewUpdateBracket bracket(this);
    if (m_d->layout)
        m_d->layout->setBandVisible(column, visible);
    m_d->state |= ColumnsChanged;
    GridModelController *controller = m_d->controller;
    if (!controller)
        return;
    if (!visible && m_d->activeEditor) {
        // An editor left open in a hidden column would go on taking keys
        // for a cell nobody sees: it posts and closes, or, when closing is
        // refused, closes without posting.
        const GridEditorSite *site = m_d->activeEditor->site();
        // The open editor is matched to the column through the binding. A column that has none,
        // such as one that is not a GridColumn, leaves the editor open.
        GridModelDataBinding *binding = getDataBinding(column);
        if (site && binding && site->dataBinding() == binding && !closeEditorInternal())
            cancelEditing();
    }
    // The controller keeps its focus as a column index. An index of -1, for a column that is not
    // in the view's list, leaves the focus alone in both branches below.
    const int index = getColumnIndex(column);
    if (visible) {
        // A column being shown takes the focus only when no column has it, which is how the focus
        // comes back after the last focusable column was hidden.
        if (controller->focusedColumnIndex() == -1 && index >= 0
            && controller->setFocusCell(controller->focusedRow(), index))
            m_d->state |= FocusedCellChanged;
    } else if (index >= 0 && index == controller->focusedColumnIndex()) {
        // Hiding the focused column hands the focus to the first column in the same row, or to -1
        // when there is none. The flag is set only if the controller accepts the move.
        GridColumn *first = getFirstColumn();
        if (controller->setFocusCell(controller->focusedRow(), first ? getColumnIndex(first) : -1))
            m_d->state |= FocusedCellChanged;
    }
}

// ---- header looks ----

QFont GridViewBase::getColumnFont(const GridColumnBase *column) const
{
    // Fonts are layered, the most specific first: attributes set on the column win, then those of
    // the options, and the grid's font fills in the rest.
    QFont font = column ? column->font() : QFont();
    if (m_d->options) {
        const QFont optionFont = m_d->options->columnFont();
        font = font.resolve(optionFont);
        // QFont::resolve() keeps the mask of the font it is called on, so the attributes taken
        // from the options must be marked as set by hand. With bold from the column, size 12 from
        // the options and size 9 from the grid, the result is bold at 12; without this line the
        // last resolve would bring back 9.
        font.setResolveMask(font.resolveMask() | optionFont.resolveMask());
    }
    return font.resolve(m_d->grid->font());
}

QPen GridViewBase::getColumnPen(const GridColumnBase *column) const
{
    // The column's own pen comes first, then the model's header foreground, then the options' pen.
    // A pen equal to a default QPen counts as not set.
    if (column && column->pen() != QPen())
        return column->pen();
    auto *bound = qobject_cast<const GridColumn *>(column);
    QAbstractItemModel *model = this->model();
    if (bound && model && m_d->options && m_d->options->isModelDecoration()) {
        const QVariant foreground = model->headerData(bound->modelColumn(), Qt::Horizontal, Qt::ForegroundRole);
        QPen pen;
        if (foreground.typeId() == QMetaType::QColor)
            pen.setColor(foreground.value<QColor>());
        else if (foreground.typeId() == QMetaType::QBrush)
            pen.setBrush(foreground.value<QBrush>());
        else if (foreground.typeId() == QMetaType::QPen)
            pen = foreground.value<QPen>();
        // A foreground that is missing or of some other type leaves the pen at its default, and
        // the search goes on to the options.
        if (pen != QPen())
            return pen;
    }
    return m_d->options ? m_d->options->columnPen() : QPen();
}

void GridViewBase::textAlignmentChanged(GridColumnBase *column)
{
    // The alignment is passed on only if the column reports an editor repository, while the layout
    // is updated in either case.
    if (auto *bound = qobject_cast<GridColumn *>(column); bound && bound->hasEditorRepository())
        bound->editorRepository()->setAlignment(bound->textAlignment());
    if (m_d->layout)
        m_d->layout->update();
}

bool GridViewBase::hasGroupingIndent(const GridColumnBase *column) const
{
    return column && m_d->controller && m_d->controller->hasGrouping() && column->isShowingFirst();
}

// ---- registration ----

void GridViewBase::columnCreated(GridColumnBase *column)
{
    if (m_d->layout)
        m_d->layout->columnAdded(column);
    GridSQLSupport::setPrimaryKey(model(), column);
}

// ---- permissions ----

bool GridViewBase::checkMove(const GridColumnBase *column) const
{
    auto *bound = qobject_cast<const GridColumn *>(column);
    if (!bound || !bound->isMovingEnabled())
        return false;
    if (m_d->options && m_d->options->isLastColumnMovingEnabled())
        return true;
    // Without the option, moving needs at least two visible columns in the view. Counting stops at
    // the second one, and the column asked about need not be among them.
    int visible = 0;
    for (GridColumnBase *other : std::as_const(m_d->columns)) {
        if (isColumnVisible(other) && ++visible > 1)
            return true;
    }
    return false;
}

// The view's options and the column must both allow hiding. A view without options refuses,
// whereas checkMove can still allow a move without them.
bool GridViewBase::checkRemove(const GridColumnBase *column) const
{
    auto *bound = qobject_cast<const GridColumn *>(column);
    return bound && m_d->options && m_d->options->isColumnHidingEnabled() && bound->isHidingEnabled();
}

bool GridViewBase::checkGrouping(const GridColumnBase *column) const
{
    auto *bound = qobject_cast<const GridColumn *>(column);
    return bound && m_d->options && m_d->options->isGroupingEnabled() && bound->isGroupingEnabled();
}

// ---- grouping ----

int GridViewBase::columnGroupIndex(const GridColumnBase *column) const
{
    // The position in this list is the group index, and -1 means not grouped, the same value that
    // setColumnGroupIndex takes to ungroup.
    return int(m_d->groupColumns.indexOf(const_cast<GridColumnBase *>(column)));
}

GridColumnBase *GridViewBase::groupColumnByIndex(int groupIndex) const
{
    return groupIndex >= 0 && groupIndex < m_d->groupColumns.size() ? m_d->groupColumns.at(groupIndex) : nullptr;
}

int GridViewBase::groupColumnCount() const
{
    return int(m_d->groupColumns.size());
}

// An index of -1 ungroups the column; 0 or more groups it there, or moves it if it is grouped
// already. The list, the group panel and the controller must all receive the same change, or their
// group indexes stop agreeing.
void GridViewBase::setColumnGroupIndex(GridColumn *column, int groupIndex, bool caseSensitive, bool localeAware)
{
    if (!column || groupIndex < -1)
        return;
    const int current = columnGroupIndex(column);
    // This also ends a request to ungroup a column that is not grouped, since both values are -1.
    // The removal further down therefore starts from a column that was found in the list.
    if (groupIndex == current)
        return;
    ColumnGroupArgs args(column, groupIndex);
    emit startGrouping(&args);
    // Nothing has been changed yet, so a handler that refuses leaves the grouping as it was, and
    // groupingChanged is not sent.
    if (args.isHandled())
        return;
    {
        GridViewUpdateBracket bracket(this);
        QList<GridColumnBase *> &grouped = m_d->groupColumns;
        GridGroupPanelPrimitive *box = m_d->layout ? m_d->layout->groupPanelGP() : nullptr;
        if (groupIndex != -1) {
            // A new column may go one past the end, so with three grouped columns a request for 7
            // becomes 3 and appends.
            groupIndex = qMin(groupIndex, int(grouped.size()));
            if (current >= 0) {
                // A move does not lengthen the list, so its last valid target is one lower: with
                // three grouped columns a request for 7 becomes 2. If the column is at 2 already,
                // list and panel stay untouched.
                groupIndex = qMin(groupIndex, int(grouped.size()) - 1);
                if (groupIndex != current) {
                    grouped.move(current, groupIndex);
                    if (box)
                        box->moveColumn(current, groupIndex);
                }
            } else {
                if (box)
                    box->insertColumn(groupIndex, column);
                grouped.insert(groupIndex, column);
            }
        } else {
            if (box)
                box->removeColumnAt(current);
            grouped.removeAt(current);
        }
        // The group-by box lays its tabs out anew.
        m_d->state |= LayoutChanged;
        // The controller gets the index after clamping, the one that list and panel now use, and
        // not the one asked for.
        changeGrouping(column, groupIndex, caseSensitive, localeAware);
    }
    // The signal waits until the bracket above has closed, so handlers run outside this method's
    // own update.
    emit groupingChanged();
}

void GridViewBase::changeGrouping(GridColumn *column, int groupIndex, bool caseSensitive, bool localeAware)
{
    if (!column || !column->dataBinding())
        return;
    GridViewUpdateBracket bracket(this);
    rearranging(m_d->layout);
    // Ungrouping reaches the controller as no order; a grouped column sorts
    // its groups its own way, ascending when it is not sorted.
    SortOrder order = SortNone;
    if (groupIndex != -1) {
        order = column->sortOrder();
        if (order == SortNone)
            order = SortAscending;
    }
    // A column sorted descending and grouped at 1 is passed on with index 1 and descending order;
    // ungrouping passes -1 with SortNone.
    m_d->controller->setGroupOrder(column->dataBinding(), groupIndex, order, caseSensitive, localeAware);
}

void GridViewBase::clearGrouping()
{
    // Every column grouped now is asked once, first to last; a column whose
    // ungrouping a handler refuses stays grouped and is passed over, so that
    // the request never repeats.
    const QList<GridColumnBase *> grouped = m_d->groupColumns;
    // The loop runs over a copy because setColumnGroupIndex takes entries out of the live list.
    // With A, B and C grouped and B refused, A and C go and B remains.
    for (GridColumnBase *column : grouped) {
        auto *bound = qobject_cast<GridColumn *>(column);
        // A handler called for an earlier column may have ungrouped this one already, so the live
        // list is checked again.
        if (bound && m_d->groupColumns.contains(column))
            setColumnGroupIndex(bound, -1, bound->sortCaseSensitivity(), bound->isSortLocaleAware());
    }
}

// ---- sorting ----

SortOrder GridViewBase::getColumnSortOrder(const GridColumn *column) const
{
    if (!column || !column->dataBinding() || !m_d->controller)
        return SortNone;
    return m_d->controller->getSortOrder(column->dataBinding());
}

void GridViewBase::setColumnSortOrder(GridColumn *column, SortOrder order, bool caseSensitive, bool localeAware)
{
    // Asking for the order the column already has ends here without a signal, whatever the two
    // flags say.
    if (!column || !column->dataBinding() || order == getColumnSortOrder(column))
        return;
    {
        GridViewUpdateBracket bracket(this);
        rearranging(m_d->layout);
        m_d->controller->setSortOrder(column->dataBinding(), -1, order, caseSensitive, localeAware);
    }
    emit sortingChanged();
}

void GridViewBase::clearSorting()
{
    rearranging(m_d->layout);
    m_d->controller->clearSorting();
    // The signal is sent even when nothing was sorted before.
    emit sortingChanged();
}

// ---- slots ----

void GridViewBase::bestFit(BestFitMode mode)
{
    if (!m_d->layout)
        return;
    m_d->layout->headerLayout()->bestFit(mode);
    // A view that is being destroyed still gets its columns fitted but asks for no new layout.
    if (!isDestroying())
        requestUpdateLayout();
}

void GridViewBase::expandAll()
{
    rearranging(m_d->layout);
    m_d->controller->expandAllGroup();
}

void GridViewBase::collapseAll()
{
    rearranging(m_d->layout);
    m_d->controller->collapseAllGroup();
}

void GridViewBase::groupByBox()
{
    if (!m_d->options)
        return;
    m_d->options->setGroupsHeader(!m_d->options->isGroupsHeader());
    requestUpdateLayout();
}

void GridViewBase::showHideFooter()
{
    if (!m_d->options)
        return;
    m_d->options->setFooterSummaryVisible(!m_d->options->isFooterSummaryVisible());
    requestUpdateLayout(true);
}

void GridViewBase::showHideGroupFooters()
{
    if (!m_d->options)
        return;
    // Any place other than the default counts as shown. From a third setting the first call
    // therefore goes back to the default, and the next one puts the summaries in the group
    // footers.
    const bool shown = m_d->options->groupSummaryPlace() != GridViewOptions::SummaryDefault;
    m_d->options->setGroupSummaryPlace(shown ? GridViewOptions::SummaryDefault : GridViewOptions::SummaryInGroupFooter);
    requestUpdateLayout(true);
}

} // namespace Kavrin
