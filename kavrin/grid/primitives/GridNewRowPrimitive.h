#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridViewBase;

// The strip a user clicks to add a row; it stays in place while the rows
// scroll.
class GridNewRowPrimitive : public GraphicPrimitive
{
public:
    GridNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridNewRowPrimitive() override;

    GridViewBase *view() const { return m_view; }
    // Where the row being added is shown.
    virtual QRect contentRect() const;

    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridNewRowPrimitive)
    // The part of the line the rows area shows, in own coordinates.
    QRect visibleRect() const;
    GridViewBase *m_view;
};

} // namespace Kavrin
