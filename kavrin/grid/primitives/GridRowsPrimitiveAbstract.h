#pragma once

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

namespace Kavrin {

class GridNewRowPrimitive;
class GridRowSplitterPrimitive;
class GridRowsLayoutEngine;
class GridViewBase;
class GridViewPrimitiveBase;

// The scrollable area of a view in which its row primitives live. It owns the
// view's row layout engine, the new-row line and the three splitter bars, and
// knows how much of the area the pinned rows and the new-row line take from
// the scrolled rows.
class GridRowsPrimitiveAbstract : public ScrollableGraphicPrimitive
{
public:
    GridRowsPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent);
    ~GridRowsPrimitiveAbstract() override;

    GridViewBase *view() const { return m_view; }
    GridViewPrimitiveBase *viewGP() const;
    GridRowsLayoutEngine *layoutEngine() const { return m_layoutEngine; }
    GridNewRowPrimitive *newRowGP() const { return m_newRowGP; }
    GridRowSplitterPrimitive *newRowSplitter() const { return m_newRowSplitter; }
    GridRowSplitterPrimitive *topPinnedSplitter() const { return m_topPinnedSplitter; }
    GridRowSplitterPrimitive *bottomPinnedSplitter() const { return m_bottomPinnedSplitter; }

    // Extent: height in horizontal views, width in vertical ones.
    int topPinnedExtent() const { return m_topPinnedExtent; }
    int bottomPinnedExtent() const { return m_bottomPinnedExtent; }

    // Places the new-row line, its splitter and the two pinned splitters.
    void layoutFixedRows();
    // Where the row being added is shown: the new-row line's content; empty
    // without a line.
    QRect newRowRect() const;

    void updateLayout() override;
    // A press on the empty rows area leaves no focused row.
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

    // The base reserves nothing.
    virtual void calculatePinnedExtents();
    // A new engine of this rows kind with no rows primitive, initialized: a
    // print engine. The caller owns it.
    virtual GridRowsLayoutEngine *createLayoutEngine() = 0;

protected:
    // Takes ownership.
    void setLayoutEngine(GridRowsLayoutEngine *engine);
    void setNewRowGP(GridNewRowPrimitive *newRow) { m_newRowGP = newRow; }
    void setPinnedExtents(int top, int bottom);
    // The table rows delete the fixed parts themselves, before the engine goes.
    void deleteFixedParts();

private:
    Q_DISABLE_COPY_MOVE(GridRowsPrimitiveAbstract)
    GridViewBase *m_view;
    GridRowsLayoutEngine *m_layoutEngine = nullptr;
    GridNewRowPrimitive *m_newRowGP = nullptr;
    GridRowSplitterPrimitive *m_newRowSplitter = nullptr;
    GridRowSplitterPrimitive *m_topPinnedSplitter = nullptr;
    GridRowSplitterPrimitive *m_bottomPinnedSplitter = nullptr;
    int m_topPinnedExtent = 0;
    int m_bottomPinnedExtent = 0;
};

} // namespace Kavrin
