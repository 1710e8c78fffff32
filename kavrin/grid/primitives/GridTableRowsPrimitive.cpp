/*
 * Sets up the rows area with its new-row primitive and layout engine, and adds up the room that
 * the new-row line and the pinned rows take at either end. A layout pass places the fixed rows
 * before the base class does its own layout. It also supplies an engine for printing and the
 * object that runs a selection drag.
 */
#include "kavrin/grid/primitives/GridTableRowsPrimitive.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"
#include "kavrin/grid/primitives/GridTableViewSelectionObject.h"
#include "kavrin/grid/primitives/GridTableRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

GridTableRowsPrimitive::GridTableRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridRowsPrimitiveAbstract(view, parent)
{
    setId(PrimitiveId);
    auto *newRow = new GridNewRowPrimitive(view, this);
    newRow->setVisibility(false);
    setNewRowGP(newRow);
    auto *engine = new GridTableRowsLayoutEngine(view, this);
    setLayoutEngine(engine);
    engine->initialize();
}

GridTableRowsPrimitive::~GridTableRowsPrimitive()
{
    deleteFixedParts();
}

void GridTableRowsPrimitive::updateLayout()
{
    layoutFixedRows();
    GridRowsPrimitiveAbstract::updateLayout();
}

GridDragDropObject *GridTableRowsPrimitive::createDragDropObject(const QPoint &point)
{
    // Without multiple selection there is no object, and so no selection drag.
    if (!view() || !view()->options() || !view()->options()->isMultiSelect())
        return nullptr;
    return new GridTableViewSelectionObject(view(), point);
}

void GridTableRowsPrimitive::calculatePinnedExtents()
{
    GridViewPrimitiveBase *layout = viewGP();
    const GridModelController *controller = view() ? view()->modelController() : nullptr;
    if (!layout || !controller || !view()->options()) {
        // With nothing to measure, both extents are reset so that old values do not linger.
        setPinnedExtents(0, 0);
        return;
    }
    constexpr int Splitter = GridRowSplitterPrimitive::Thickness;
    const int place = view()->options()->newRowPlace();
    const int newRow = layout->newRowHeight();
    int top = 0;
    int bottom = 0;
    if (place == AtBeginning)
        top += newRow + Splitter;
    const int atBeginning = controller->getPinnedGridRowAtBeginningCount();
    for (int i = 0; i < atBeginning; ++i)
        top += layout->rowHeight(controller->getGridRow(i), false);
    // One splitter closes the whole pinned band, not each row: a new-row line of 22 and two pinned
    // rows of 20 make 62 plus two splitters.
    if (atBeginning > 0)
        top += Splitter;
    if (place == AtEnd)
        bottom += newRow + Splitter;
    const int count = controller->getGridRowCount();
    const int atEnd = controller->getPinnedGridRowAtEndCount();
    // Rows pinned at the end are the last grid rows: of 10 rows with 2 pinned, these are 8 and 9.
    for (int i = count - atEnd; i < count; ++i)
        bottom += layout->rowHeight(controller->getGridRow(i), false);
    if (atEnd > 0)
        bottom += Splitter;
    setPinnedExtents(top, bottom);
}

GridRowsLayoutEngine *GridTableRowsPrimitive::createLayoutEngine()
{
    // The null rows primitive makes it a print engine. It is returned without being kept here, so
    // the area's own engine stays in place.
    auto *engine = new GridTableRowsLayoutEngine(view(), nullptr);
    engine->initialize();
    return engine;
}

} // namespace Kavrin
