#pragma once

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

namespace Kavrin {

class GridSummaryLayoutEngine;
class GridViewBase;

// The footer summary row below the rows: it hosts the footer's summary
// engine and scrolls across the columns with the header.
class GridFooterSummaryPrimitive : public ScrollableGraphicPrimitive
{
public:
    ~GridFooterSummaryPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridSummaryLayoutEngine *engine() const { return m_engine; }

    QSize sizeHint() const override;
    void resizeEvent(const QRect &rect) override;
    void paintEvent(QPainter &painter) override;
    void updateLayout() override;
    int scrollX() const override;
    int scrollY() const override;

protected:
    // Takes ownership of the engine and becomes its parent primitive.
    GridFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridSummaryLayoutEngine *engine);

private:
    Q_DISABLE_COPY_MOVE(GridFooterSummaryPrimitive)
    bool isHorizontal() const;

    GridViewBase *m_view;
    GridSummaryLayoutEngine *m_engine;
};

class GridTableFooterSummaryPrimitive : public GridFooterSummaryPrimitive
{
public:
    GridTableFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent);
};

class GridCardFooterSummaryPrimitive : public GridFooterSummaryPrimitive
{
public:
    GridCardFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent);
};

} // namespace Kavrin
