#pragma once

#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"

namespace Kavrin {

// Table summaries sit under their column headers, in the footer or in the
// group rows and group footers.
class GridTableSummaryLayoutEngine : public GridSummaryLayoutEngine
{
public:
    using GridSummaryLayoutEngine::GridSummaryLayoutEngine;

    void updateCellsLayout() override;
};

} // namespace Kavrin
