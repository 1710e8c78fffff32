#pragma once

#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"

namespace Kavrin {

// The summary of a column over one group, in the group row or in the
// group footer of its row item.
class GridTableGroupSummaryCellPrimitive : public GridSummaryCellPrimitive
{
public:
    enum { CellId = 13 };

    GridTableGroupSummaryCellPrimitive(GridSummaryLayoutEngine *engine, GridColumn *column);

    // The row index of the engine's row item, -1 without one.
    int rowIndex() const;

    void setSummaryType(int type) override;
    void updateText() override;
    // In the group row the whole row shows the hover.
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

protected:
    bool isGroupCell() const override { return true; }

private:
    void updateRowPrimitive();
};

} // namespace Kavrin
