#pragma once

#include <QHash>
#include <QList>

namespace Kavrin {

class GraphicPrimitive;
class GridColumnBase;
class GridRowLayoutItem;
class GridSummaryCellPrimitive;
class GridViewBase;

// The summary cells of one summary row, one per column: the footer's, or
// the group summaries of one row item. The engine owns its cells and places
// them in its parent primitive.
class GridSummaryLayoutEngine
{
public:
    explicit GridSummaryLayoutEngine(GridViewBase *view);
    GridSummaryLayoutEngine(GridViewBase *view, GridRowLayoutItem *rowItem);
    virtual ~GridSummaryLayoutEngine();

    // Places the cells in the parent primitive.
    virtual void updateCellsLayout() = 0;

    GridViewBase *view() const { return m_view; }
    // The row item whose group summaries the engine serves; null for the footer.
    GridRowLayoutItem *rowItem() const { return m_rowItem; }
    GraphicPrimitive *parentPrimitive() const { return m_parentPrimitive; }
    // Makes every cell a child of the primitive; null detaches them.
    void setParentPrimitive(GraphicPrimitive *primitive);

    // A group summary cell with a row item, a footer summary cell without.
    void addColumn(GridColumnBase *column);
    void removeColumn(GridColumnBase *column);
    GridSummaryCellPrimitive *cell(const GridColumnBase *column) const;
    // The cells in the order their columns came.
    const QList<GridSummaryCellPrimitive *> &cells() const { return m_order; }

    // Every cell builds its text again before it paints next.
    void updateValues();

private:
    Q_DISABLE_COPY_MOVE(GridSummaryLayoutEngine)

    QHash<const GridColumnBase *, GridSummaryCellPrimitive *> m_cells;
    QList<GridSummaryCellPrimitive *> m_order;
    GridViewBase *m_view;
    GridRowLayoutItem *m_rowItem = nullptr;
    GraphicPrimitive *m_parentPrimitive = nullptr;
};

} // namespace Kavrin
