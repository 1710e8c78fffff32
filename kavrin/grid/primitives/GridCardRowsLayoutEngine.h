#pragma once

#include "kavrin/grid/views/GridRowsLayoutEngine.h"

namespace Kavrin {

class GridColumnBase;
class GridRowsPrimitiveAbstract;
class GridViewBase;

// Places the cards of a card view in lines: along a line while they fit,
// then on the next line; group rows and group footers take a whole line.
// Each line is aligned once it is complete. Without a rows primitive it is a
// print engine.
class GridCardRowsLayoutEngine : public GridRowsLayoutEngine
{
    Q_OBJECT
public:
    GridCardRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rowsGP);

    int lineStartSlot() const { return m_lineStartSlot; }
    int lineExtent() const { return m_lineExtent; }

    void beginLayout(int rowWidth, int extent, int firstRowOffset, bool forceItemLayout) override;
    void endLayout() override;
    void removeColumnCells(GridColumnBase *column) override;
    void updateColumnCells(GridColumnBase *column) override;
    GridRowLayoutItem *createItem() override;
    // All rows, pinned ones too, flow along the lines; false once a line
    // starts past the visible extent.
    bool placeRow(const GridRow &row, bool groupFooter, int pinnedPosition, QRect *rect) override;

protected:
    // The lines of cards that fit, and a line for every group row that might.
    int poolItemsFor(int extent, int sizingHeight) const override;

private:
    Q_DISABLE_COPY_MOVE(GridCardRowsLayoutEngine)
    bool isHorizontal() const;
    // Spreads the line's free space by the options' alignment and, with
    // automatic heights, gives its cards the tallest card's extent.
    void alignLine(int first, int last);

    int m_lineStartSlot = -1;
    int m_lineExtent = 0;
    int m_cardsPerLine = 1;
};

} // namespace Kavrin
