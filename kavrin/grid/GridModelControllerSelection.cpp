// Selection and focus of GridModelController.

#include "kavrin/grid/GridModelController.h"

#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridViewInterface.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace Kavrin {

namespace {

using Range = GridCellSelectionRange;

// Both edges are inclusive, so a single cell has top equal to bottom and left equal to right.
// Initialisers list top, bottom, left, right, whereas makeRange takes top, left, bottom, right.
struct Rect
{
    int top, bottom, left, right;
};

Rect rectOf(const Range &range)
{
    return Rect{range.top(), range.bottom(), range.left(), range.right()};
}

// Edges are inclusive, so sharing one row is enough: rows 2..4 and 4..6 overlap, rows 2..4 and
// 5..7 do not.
bool overlaps(const Rect &a, const Rect &b)
{
    return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

Range makeRange(GridModelController *controller, int top, int left, int bottom, int right)
{
    return Range(controller, GridCell(controller, top, left), GridCell(controller, bottom, right));
}

// Replaces every range of list that overlaps piece by what is left of it
// around the piece, appended at the end.
void splitAround(GridModelController *controller, QList<Range> &list, const Rect &piece)
{
    // The index stays put after a removal because the next range slides into its place. The
    // leftovers appended at the end never overlap the piece, so the loop passes over them and
    // ends.
    for (qsizetype i = 0; i < list.size();) {
        if (!list.at(i).isValid() || !overlaps(rectOf(list.at(i)), piece)) {
            ++i;
            continue;
        }
        Rect r = rectOf(list.at(i));
        list.removeAt(i);
        // Rows above and below the piece keep the full width, then r shrinks to the piece's rows
        // so that the side parts don't overlap them. Cutting rows 4..5, column 1 from rows 0..9,
        // columns 0..3 leaves rows 0..3 and 6..9 at full width, plus rows 4..5 in column 0 and in
        // columns 2..3.
        if (r.top < piece.top) {
            list.append(makeRange(controller, r.top, r.left, piece.top - 1, r.right));
            r.top = piece.top;
        }
        if (piece.bottom < r.bottom) {
            list.append(makeRange(controller, piece.bottom + 1, r.left, r.bottom, r.right));
            r.bottom = piece.bottom;
        }
        if (r.left < piece.left)
            list.append(makeRange(controller, r.top, r.left, r.bottom, piece.left - 1));
        if (piece.right < r.right)
            list.append(makeRange(controller, r.top, piece.right + 1, r.bottom, r.right));
    }
}

// Merges ranges of the same columns whose rows touch or overlap.
void normalise(GridModelController *controller, QList<Range> &list)
{
    if (list.size() <= 1)
        return;
    struct Entry
    {
        Rect rect;
        // Position in list, so that a range that was not merged is copied over as it is instead of
        // being rebuilt.
        qsizetype source;
    };
    QList<Entry> entries;
    entries.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        entries.append(Entry{rectOf(list.at(i)), i});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.rect.left != b.rect.left ? a.rect.left < b.rect.left : a.rect.top < b.rect.top;
    });
    QList<Range> result;
    result.reserve(list.size());
    Entry current = entries.first();
    bool merged = false;
    const auto flush = [&] {
        if (merged)
            result.append(makeRange(controller, current.rect.top, current.rect.left, current.rect.bottom,
                                    current.rect.right));
        else
            result.append(list.at(current.source));
    };
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const Entry &next = entries.at(i);
        // The + 1 joins ranges that only touch: rows 0..2 and 3..5 become 0..5. Taking the larger
        // bottom keeps 0..9 whole when 2..4 lies inside it.
        if (next.rect.top <= current.rect.bottom + 1 && next.rect.left == current.rect.left
            && next.rect.right == current.rect.right) {
            current.rect.top = std::min(current.rect.top, next.rect.top);
            current.rect.bottom = std::max(current.rect.bottom, next.rect.bottom);
            merged = true;
        } else {
            flush();
            current = next;
            merged = false;
        }
    }
    flush();
    // Assigned only after the last flush, because flush still reads unmerged ranges from list.
    list = result;
}

// Combines source into target by first cutting their common cells out of target. With target rows
// 0..4 and source rows 3..6 in the same columns, a plain select gives 0..6, toggle gives 0..2 and
// 5..6, and deselect gives 0..2.
void applyRanges(GridModelController *controller, const QList<Range> &source, QList<Range> &target,
                 bool toggle, bool deselect)
{
    QList<Range> copy;
    copy.reserve(source.size());
    for (const Range &range : source) {
        if (range.isValid())
            copy.append(range);
    }
    // Every intersection is collected before anything is cut, since splitAround changes the lists
    // being walked here.
    QList<Rect> pieces;
    for (const Range &s : std::as_const(copy)) {
        const Rect sr = rectOf(s);
        for (const Range &t : std::as_const(target)) {
            if (!t.isValid())
                continue;
            const Rect tr = rectOf(t);
            if (overlaps(sr, tr))
                pieces.append(Rect{std::max(sr.top, tr.top), std::min(sr.bottom, tr.bottom),
                                   std::max(sr.left, tr.left), std::min(sr.right, tr.right)});
        }
    }
    for (const Rect &piece : std::as_const(pieces)) {
        splitAround(controller, target, piece);
        // Toggle also cuts the common cells out of the copy, so the append below does not bring
        // them back.
        if (toggle)
            splitAround(controller, copy, piece);
    }
    if (!deselect)
        target.append(copy);
    normalise(controller, target);
}

// With wholeRow set the column is ignored, and a range in any column of the row counts.
bool inAny(const QList<Range> &ranges, int row, int column, bool wholeRow)
{
    for (const Range &range : ranges) {
        if (row >= range.top() && row <= range.bottom()
            && (wholeRow || (column >= range.left() && column <= range.right())))
            return true;
    }
    return false;
}

} // namespace

// Computes the selection as it stands now, committed ranges combined with the current ones, on a
// copy, so the current ranges stay open to replacement.
QList<GridCellSelectionRange> GridModelController::effectiveRanges() const
{
    QList<Range> ranges = m_selectedRanges;
    applyRanges(const_cast<GridModelController *>(this), m_currentRanges, ranges,
                m_currentOperator & int(SelectionOperator::Toggle),
                m_currentOperator & int(SelectionOperator::Deselect));
    return ranges;
}

// Folds the current ranges into the committed ones under the operator they were set with. Clearing
// them afterwards matters: a toggle left in place would be applied a second time and undo itself.
void GridModelController::commitCurrentSelect()
{
    applyRanges(this, m_currentRanges, m_selectedRanges, m_currentOperator & int(SelectionOperator::Toggle),
                m_currentOperator & int(SelectionOperator::Deselect));
    m_currentRanges.clear();
}

void GridModelController::selectRanges(const QList<GridCellSelectionRange> &ranges,
                                       const SelectionOperators &flags)
{
    if (!flags)
        return;
    m_selectedRanges.removeIf([](const Range &range) { return !range.isValid(); });

    // The old state must be captured before either list changes, because the view is given both
    // the old and the new selection.
    GridSelection oldSelection(this);
    oldSelection.m_ranges = effectiveRanges();

    if (flags & SelectionOperator::Clear) {
        m_selectedRanges.clear();
        m_currentRanges.clear();
    }
    // Without the Current flag the previous ranges become permanent, and this must happen before
    // m_currentOperator is overwritten below. With the flag they are simply replaced, so a range
    // that grows to rows 2..8 and shrinks back to 2..5 leaves nothing behind in 6..8.
    if (!(flags & SelectionOperator::Current))
        commitCurrentSelect();
    if (flags & (SelectionOperator::Select | SelectionOperator::Deselect | SelectionOperator::Toggle)) {
        m_currentOperator = int(flags);
        m_currentRanges = ranges;
    }
    m_selection.clear();
    m_selection.m_ranges = effectiveRanges();
    // oldSelection lives on the stack, so its pointer is valid only during this call.
    if (m_view)
        m_view->raiseSelectionChanged(&m_selection, &oldSelection);
}

// Goes through selectRanges, so the view is told about the change, unlike clearSelection, which
// empties the lists silently.
void GridModelController::clearSelect()
{
    selectRanges({}, SelectionOperator::Clear);
}

void GridModelController::clearSelection()
{
    m_currentRanges.clear();
    m_selectedRanges.clear();
    m_selection.clear();
}

// Returns the controller's own member, not a snapshot, so a later selectRanges changes what the
// caller sees through the pointer.
GridSelection *GridModelController::selection() const
{
    // The cells are built again only when the selection changed.
    m_selection.toFirst();
    return &m_selection;
}

// Answers from the two lists directly, without building effectiveRanges. With rows 0..4 committed
// and 3..6 toggled, row 3 is in both and so not selected, while row 5 is only in the current
// ranges and is.
bool GridModelController::isCellSelected(const GridCell &cell) const
{
    if (cell.rowIndex() < 0)
        return false;
    const bool a = inAny(m_selectedRanges, cell.rowIndex(), cell.columnIndex(), false);
    const bool b = inAny(m_currentRanges, cell.rowIndex(), cell.columnIndex(), false);
    if ((m_currentOperator & int(SelectionOperator::Deselect)) && a)
        return !b;
    if (m_currentOperator & int(SelectionOperator::Toggle))
        return a != b;
    if (!(m_currentOperator & int(SelectionOperator::Select)))
        return a;
    return a || b;
}

// Tests row indexes only; the -1 passed as column is a placeholder that inAny ignores for whole
// rows.
bool GridModelController::isRowSelected(const GridRow &row) const
{
    if (!row.isValid() || row.rowIndex() < 0)
        return false;
    const bool a = inAny(m_selectedRanges, row.rowIndex(), -1, true);
    const bool b = inAny(m_currentRanges, row.rowIndex(), -1, true);
    if ((m_currentOperator & int(SelectionOperator::Deselect)) && a)
        return !b;
    if (m_currentOperator & int(SelectionOperator::Toggle))
        return a != b;
    if (!(m_currentOperator & int(SelectionOperator::Select)))
        return a;
    return a || b;
}

// Compares rows, not columns, and looks at the first range alone. It relies on normalise having
// joined touching ranges: with 10 rows, 0..4 and 5..9 are stored as 0..9, and 9 reaches the last
// row. An empty grid is never fully selected.
bool GridModelController::isAllSelected() const
{
    if (m_selection.m_ranges.isEmpty() || m_gridRowCount == 0)
        return false;
    const Range &first = m_selection.m_ranges.first();
    return first.isValid() && first.top() <= 0 && first.bottom() >= m_gridRowCount - 1;
}

void GridModelController::deselectRemovedRows(const QModelIndex &parent, int start, int end)
{
    // One range per run of adjacent grid rows, spanning all columns, and
    // only where it meets the selection: cutting out anything else changes
    // nothing.
    QList<Range> ranges;
    if (m_model && (!m_selectedRanges.isEmpty() || !m_currentRanges.isEmpty())) {
        QList<int> rows;
        // These lookups need the rows still in the model and the grid rows still numbered as
        // before the removal.
        for (int r = start; r <= end; ++r) {
            const int record = m_records->getIndex(m_model->index(r, 0, parent));
            if (record >= 0)
                rows.append(findRowIndexByRecord(record));
        }
        std::sort(rows.begin(), rows.end());
        QList<Rect> existing;
        for (const QList<Range> *list : {&m_selectedRanges, &m_currentRanges}) {
            for (const Range &range : *list) {
                if (range.isValid())
                    existing.append(rectOf(range));
            }
        }
        const int lastColumn = getModelColumnCount() - 1;
        for (qsizetype i = 0; i < rows.size();) {
            qsizetype j = i + 1;
            // The test accepts equal neighbours as well as adjacent ones, so rows 3, 3, 4, 7 give
            // the blocks 3..4 and 7..7. It depends on the sort above.
            while (j < rows.size() && rows.at(j) <= rows.at(j - 1) + 1)
                ++j;
            const Rect block{rows.at(i), rows.at(j - 1), 0, lastColumn};
            if (std::any_of(existing.cbegin(), existing.cend(),
                            [&block](const Rect &rect) { return overlaps(rect, block); }))
                ranges.append(makeRange(this, block.top, 0, block.bottom, lastColumn));
            i = j;
        }
    }
    selectRanges(ranges, SelectionOperator::Deselect);
    // Committed at once so that the deselect does not stay current, where it would go on cutting
    // the same row numbers out of the selection.
    commitCurrentSelect();
}

// ------------------------------------------------------------------- focus

GridRow GridModelController::focusedRow() const
{
    return m_focusRow.row();
}

int GridModelController::focusedRowIndex() const
{
    return m_focusRow.rowIndex();
}

int GridModelController::focusedColumnIndex() const
{
    return m_focusRow.columnIndex();
}

bool GridModelController::isRowFocused(const GridRow &row) const
{
    return row.isValid() && row.rowIndex() == focusedRowIndex();
}

bool GridModelController::isCellFocused(const GridRow &row, int column) const
{
    return row.rowIndex() == focusedRowIndex() && column == focusedColumnIndex();
}

// Returns true only if the focus moved, so a caller can tell a real change from a repeated
// request.
bool GridModelController::setFocusCell(const GridRow &row, int column)
{
    if (isCellFocused(row, column))
        return false;
    m_focusRow.set(row);
    m_focusRow.setColumnIndex(column);
    return true;
}

// Fills in missing parts of the focus: row 0 if asked for and no valid row is focused, and the
// view's column while the stored one is -1. Returns whether anything changed.
bool GridModelController::ensureFocus(bool focusFirstRow)
{
    GridRow target = m_focusRow.row();
    if (focusFirstRow && !target.isValid())
        target = getGridRow(0);
    int column = m_focusRow.columnIndex();
    if (column == -1 && m_view)
        column = m_view->getFocusedColumnIndex();
    if (m_focusRow.rowIndex() == target.rowIndex() && column == m_focusRow.columnIndex())
        return false;
    m_focusRow.set(target);
    m_focusRow.setColumnIndex(column);
    return true;
}

GridModelGroup *GridModelController::findGroupByRecord(int record)
{
    // Last group, in list order, that starts at or before the record; then
    // the outermost group of a collapsed chain that shares its row.
    qsizetype lo = -1;
    qsizetype hi = m_groups.size();
    // Groups up to lo start at or before the record and groups from hi on start after it, which
    // requires m_groups to be ordered by firstRecord. For starts 0, 0, 5, 5, 9 and record 6, lo
    // ends at 3.
    while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_groups.at(mid).firstRecord <= record)
            lo = mid;
        else
            hi = mid;
    }
    if (lo < 0)
        return nullptr;
    // Groups hidden inside a collapsed one share its row index, so walking back reaches the group
    // that has to be expanded first.
    while (lo > 0 && m_groups.at(lo - 1).rowIndex == m_groups.at(lo).rowIndex)
        --lo;
    return &m_groups[lo];
}

// Expands collapsed groups from the outside in until the record's row can show, and returns that
// row. It returns -1 for an unknown record or when the view refuses an expansion; groups expanded
// before the refusal stay expanded.
int GridModelController::ensureVisible(const QModelIndex &index)
{
    const int record = m_records->getIndex(index);
    if (record < 0)
        return -1;
    GridModelGroup *group = m_groups.isEmpty() ? nullptr : findGroupByRecord(record);
    qsizetype position = group ? group->index : -1;
    while (position >= 0 && !m_groups.at(position).expanded) {
        GridModelGroup *current = &m_groups[position];
        beginUpdate();
        bool allow = true;
        m_view->raiseGroupExpanding(current, allow);
        if (!allow) {
            // The refusal path must close the update too, or beginUpdate would stay unbalanced.
            endUpdate();
            return -1;
        }
        current->expanded = true;
        m_changes |= RowsChanged;
        m_view->raiseGroupExpanded(current);
        endUpdate();
        // Go on with the child group on the record's path, passing over
        // sibling groups that come before it.
        const int level = m_groups.at(position).level;
        // Children follow their parent in the list with a higher level. Under a group of records
        // 0..9 with children 0..4 and 5..9, record 7 skips the first child and stops at the
        // second.
        qsizetype next = position + 1;
        while (next < m_groups.size() && m_groups.at(next).level > level
               && !(m_groups.at(next).firstRecord <= record && m_groups.at(next).lastRecord >= record))
            ++next;
        if (next >= m_groups.size() || m_groups.at(next).level <= level)
            break;
        position = next;
    }
    // Looked up only now, because each expansion can move the rows.
    return findRowIndexByRecord(record);
}

} // namespace Kavrin
