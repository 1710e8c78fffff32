#pragma once

#include "kavrin/grid/views/GridRowLayoutItem.h"

namespace Kavrin {

class GraphicPrimitive;
class GridColumnBase;
class GridTableRowsLayoutEngine;
class GridViewPrimitiveBase;

// One recycled table row: it makes the table row primitives, a cell per
// column, and lays out the cells of a data row from the column header layout.
class GridTableRowLayoutItem : public GridRowLayoutItem
{
public:
    explicit GridTableRowLayoutItem(GridTableRowsLayoutEngine *engine);

    void createPrimitives() override;
    void addColumn(GridColumnBase *column) override;
    void removeColumn(GridColumnBase *column) override;
    void setDataRowVisible(bool visible) override;
    void setGroupRowVisible(bool visible) override;
    void setGroupFooterVisible(bool visible) override;
    void createDataRow() override;
    void createGroupRow() override;
    void createGroupFooter() override;

    // Makes the column's cell anew, with the buttons and the editor the
    // column has now; the next layout pass places it.
    void updateCellButtons(GridColumnBase *column);

    // Fixes a primitive along the view's orientation: the scrolling axis
    // always, the other by fixed; masked exactly when fixed is false.
    static void setFixedPrimitive(GraphicPrimitive *primitive, bool horizontal, bool fixed);

private:
    GridViewPrimitiveBase *viewGP() const;
    // The row header carries the quick select and pin buttons.
    bool hasQuickButtons() const;
    int rowSplitterSize() const;
    // The rows primitive the row primitives live on.
    GraphicPrimitive *rowsParent() const;
    // The item rect less the row header at its start, unless the header sits
    // in the first cell.
    QRect shortenedByRowHeader(const QRect &itemRect) const;

    Q_DISABLE_COPY_MOVE(GridTableRowLayoutItem)
};

} // namespace Kavrin
