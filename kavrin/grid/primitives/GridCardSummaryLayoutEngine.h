#pragma once

#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"

namespace Kavrin {

// Card summaries stack down the right side of the card, only for the
// columns that have a summary setting.
class GridCardSummaryLayoutEngine : public GridSummaryLayoutEngine
{
public:
    using GridSummaryLayoutEngine::GridSummaryLayoutEngine;

    // The width of a card summary and the gap around it.
    static constexpr int CellWidth = 170;
    static constexpr int Gap = 4;

    void updateCellsLayout() override;
};

} // namespace Kavrin
