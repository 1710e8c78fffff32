// Row heights and the values a row keeps across model changes.

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <cmath>

namespace Kavrin {

namespace {

// Heights are kept in 16 bits: taller content is cut, never wrapped round.
quint16 clampedHeight(int height)
{
    // 70000 becomes 65535 here, where a bare cast would give 4464; negative heights become 0.
    return quint16(qBound(0, height, 0xFFFF));
}

int zoomed(int value, double zoom)
{
    // Rounds to the nearest pixel: 21 at a zoom of 1.25 is 26.25 and gives 26.
    return int(std::lround(value * zoom));
}

} // namespace

int GridViewPrimitiveBase::rowHeight(const GridRow &row, bool withGroupFooters) const
{
    if (!withGroupFooters || !row.isValid())
        return 0;
    // A data row closes its group when it is the last one in it. A group row does so when
    // collapsed, as no rows of its own follow it.
    const bool closes = row.type() == GridRow::DataRow ? row.last() : !row.isGroupExpanded();
    if (!closes)
        return 0;
    int footers = 0;
    // Climbs from the row itself and goes on to the parent only while the current group is the
    // last of its siblings. If a collapsed last group and its parent, which is not last, each have
    // a footer of 20, the result is 40.
    for (GridRow group = row; group.isValid(); group = group.parentGroupRow()) {
        footers += groupFooterHeight(group);
        const GridModelGroup *modelGroup = group.modelGroup();
        if (!modelGroup || !modelGroup->last)
            break;
    }
    return footers;
}

const QVariant &GridViewPrimitiveBase::getRowValue(const GridRow &row, int kind) const
{
    // A shared invalid value, so that a reference can be returned for a row without an entry.
    static const QVariant none;
    const GridPersistentRow *entry = m_rowValues.value(row.modelIndex(0));
    return entry ? entry->getValue(kind) : none;
}

void GridViewPrimitiveBase::setRowValue(const GridRow &row, int kind, const QVariant &value)
{
    // The index in column 0 stands for the whole row, here and in getRowValue, so both find the
    // same entry.
    const QModelIndex key = row.modelIndex(0);
    GridPersistentRow *entry = m_rowValues.value(key);
    if (!entry) {
        // Clearing a value never creates an entry. An existing entry stays even when its last
        // value is cleared, until cleanupRowValues removes it.
        if (!value.isValid() || !key.isValid())
            return;
        entry = new GridPersistentRow(row);
        m_rowValues.insert(key, entry);
    }
    entry->setValue(kind, value);
    // Row heights can depend on the stored values, so the cached heights and scroll positions are
    // dropped with each change.
    resetRowHeights();
}

bool GridViewPrimitiveBase::isPreviewRowExpanded(const GridRow &row) const
{
    if (!m_view || !m_view->options()
        || m_view->options()->previewRowExpandStyle() == GridViewOptions::PreviewAlwaysExpanded)
        return true;
    // A row with nothing stored yields an invalid variant, which reads as false: expandable
    // previews start collapsed.
    return getRowValue(row, PreviewExpandedValue).toBool();
}

void GridViewPrimitiveBase::setPreviewRowExpanded(const GridRow &row, bool expanded)
{
    if (expanded) {
        setRowValue(row, PreviewExpandedValue, true);
    } else {
        // The user's height belongs to the open preview and goes with it.
        setRowValue(row, PreviewExpandedValue, QVariant());
        setRowValue(row, RowHeightValue, QVariant());
    }
    if (m_view)
        m_view->requestUpdateLayout(false);
}

int GridViewPrimitiveBase::userRowHeight(const GridRow &row) const
{
    if (!row.isValid() || row.type() != GridRow::DataRow || m_rowValues.isEmpty())
        return -1;
    const QVariant &value = getRowValue(row, RowHeightValue);
    if (!value.isValid())
        return -1;
    // The stored height is unzoomed, so it follows the zoom: 40 stored gives 60 at a factor of
    // 1.5.
    return int(std::lround(value.toDouble() * m_cellMetrics.zoomFactor));
}

void GridViewPrimitiveBase::setUserRowHeight(const GridRow &row, int height, int natural)
{
    if (!m_view || !m_view->options())
        return;
    const GridViewOptions &options = *m_view->options();
    if (options.isPreviewRowEnabled() && options.previewRowExpandStyle() != GridViewOptions::PreviewAlwaysExpanded
        && !getRowValue(row, PreviewExpandedValue).toBool())
        return;
    const double zoom = options.zoomFactor() > 0 ? options.zoomFactor() : 1.0;
    // Both heights arrive zoomed and are divided after the maximum is taken. A height of 90 with a
    // natural 60 at zoom 1.5 is stored as 60; a height of 30 is raised to 60 and stored as 40.
    setRowValue(row, RowHeightValue, qMax(natural, height) / zoom);
}

void GridViewPrimitiveBase::cleanupRowValues(bool force)
{
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    const bool previewExpandable = options && options->isPreviewRowEnabled()
        && options->previewRowExpandStyle() != GridViewOptions::PreviewAlwaysExpanded;
    const bool rowSizing = rowSplitterSize() > 0;
    // Even without force nothing is kept once the view is being destroyed, or when neither
    // expandable previews nor row sizing could use a value.
    const bool keep = !force && m_view && !m_view->isDestroying() && (previewExpandable || rowSizing);

    // The surviving entries go into a new hash, as their keys may have changed. Until it replaces
    // m_rowValues below, the old hash still holds pointers to deleted entries, so no row value may
    // be looked up in this loop.
    QHash<QModelIndex, GridPersistentRow *> kept;
    for (GridPersistentRow *entry : std::as_const(m_rowValues)) {
        if (!keep || !entry->isValid()) {
            delete entry;
            continue;
        }
        if (!previewExpandable)
            entry->setValue(PreviewExpandedValue, QVariant());
        if (!rowSizing)
            entry->setValue(RowHeightValue, QVariant());
        // Entries emptied just now, or earlier by setRowValue, are deleted here; the hash owns its
        // entries.
        if (!entry->hasValues()) {
            delete entry;
            continue;
        }
        // Rows may have moved: the entry goes under its row's index of now.
        kept.insert(entry->modelIndex(), entry);
    }
    m_rowValues = kept;
}

int GridViewPrimitiveBase::rowSplitterSize() const
{
    // Zero means rows cannot be sized by the user, and cleanupRowValues then drops stored heights.
    // A view with row sizing overrides this.
    return 0;
}

void GridViewPrimitiveBase::resetRowHeights()
{
    m_rowsExtent = -1;
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    const bool autoHeight = m_view && m_view->options() && m_view->options()->isRowAutoHeight();
    // Set before the cache is sized, since it is the number of entries each row takes.
    m_autoHeightCellRowCount = autoHeight ? qMax(0, calculateAutoHeightCellRowCount()) : 0;
    const int rows = controller ? controller->getGridRowCount() : 0;
    // Zero marks a height as not computed yet; autoRowHeights fills it on demand. 1000 rows of 2
    // cell rows take 2000 entries, and the product is formed in qsizetype to avoid int overflow.
    m_rowHeights.fill(0, qsizetype(rows) * m_autoHeightCellRowCount);
    m_rowScrollPositions.clear();
    if (isPixelScrolling())
        m_rowScrollPositions.fill(0, rows);
}

const quint16 *GridViewPrimitiveBase::autoRowHeights(const GridRow &row) const
{
    if (m_autoHeightCellRowCount <= 0 || !row.isValid())
        return nullptr;
    // A row's heights lie side by side: with 2 cell rows, row 5 owns entries 10 and 11. A row
    // outside the cache gets null.
    const qsizetype start = qsizetype(row.rowIndex()) * m_autoHeightCellRowCount;
    if (row.rowIndex() < 0 || start + m_autoHeightCellRowCount > m_rowHeights.size())
        return nullptr;
    // The pointer leads into the cache itself, so callers must not hold it across resetRowHeights.
    quint16 *heights = m_rowHeights.data() + start;
    // Only the first entry tells whether the row was computed. The cast is needed because the
    // virtual calculation is not const, while readers are.
    if (heights[0] == 0)
        const_cast<GridViewPrimitiveBase *>(this)->calculateAutoRowHeights(row, heights);
    return heights;
}

int GridViewPrimitiveBase::getRowHeight(const GridRow &row) const
{
    const quint16 *heights = autoRowHeights(row);
    // Zero covers both automatic heights being off and a row outside the cache.
    if (!heights)
        return 0;
    int sum = 0;
    for (int i = 0; i < m_autoHeightCellRowCount; ++i)
        sum += heights[i];
    return sum;
}

void GridViewPrimitiveBase::calculateAutoRowHeights(const GridRow &row, quint16 *heights)
{
    if (!m_view || !m_view->options() || !heights)
        return;
    const double zoom = m_cellMetrics.zoomFactor;
    const int base = int(m_cellMetrics.cellSize.height() * zoom);
    const QFont font = kvr_zoomedFont(m_view->options()->cellFont(), zoom);
    for (GridColumnBase *columnBase : m_view->columns()) {
        auto *column = qobject_cast<GridColumn *>(columnBase);
        if (!column || !m_view->isColumnVisible(column))
            continue;
        const int cellRow = m_view->getColumnRowIndex(column);
        // Keeps the write below inside the row's own entries, of which there are
        // m_autoHeightCellRowCount.
        if (cellRow < 0 || cellRow >= m_autoHeightCellRowCount)
            continue;
        // A column without a binding, a value or a positive content height still claims the plain
        // cell height.
        int height = base;
        const GridModelDataBinding *binding = m_view->getDataBinding(column);
        QVariant value;
        if (binding && binding->getValue(row.modelIndex(binding->column()), binding->displayRole(), value)) {
            const int content = column->editorRepository()->heightForWidth(column->width(), font, value);
            if (content > 0)
                height = qMax(base, zoomed(content, zoom));
        }
        // Columns sharing a cell row compete for the tallest: 20 and 48 give 48. The entries start
        // at zero from resetRowHeights.
        heights[cellRow] = qMax(heights[cellRow], clampedHeight(height));
    }
}

int GridViewPrimitiveBase::calculateAutoHeightCellRowCount()
{
    if (!m_view)
        return 0;
    // Hidden columns are skipped, so a hidden spanning column does not switch automatic heights
    // off, while a visible one does by returning 0.
    int count = 0;
    for (GridColumnBase *columnBase : m_view->columns()) {
        auto *column = qobject_cast<GridColumn *>(columnBase);
        if (!column || !m_view->isColumnVisible(column))
            continue;
        // A cell spanning several cell rows has no one row to size.
        if (column->rowSpan() > 1)
            return 0;
        // Highest index plus one, so gaps count: columns in cell rows 0, 0 and 2 give 3.
        count = qMax(count, m_view->getColumnRowIndex(column) + 1);
    }
    return count;
}

} // namespace Kavrin
