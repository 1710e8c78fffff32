#pragma once

#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"

namespace Kavrin {

// The summary of a column over all rows, in the footer.
class GridTableFooterSummaryCellGraphic : public GridSummaryCellPrimitive
{
public:
    enum { CellId = 14 };

    GridTableFooterSummaryCellGraphic(GridSummaryLayoutEngine *engine, GridColumn *column);

    void setSummaryType(int type) override;
    void updateText() override;

protected:
    bool isGroupCell() const override { return false; }
};

} // namespace Kavrin
