#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QColor>

namespace Kavrin {

class GridRowLayoutItem;

// The pin button of a row header: pins a data row at the grid's default
// end, or unpins a pinned one. Its glyph shows on pinned rows, and
// on others while the mouse is over their row header.
class GridTableQuickRowFrozenButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTableQuickRowFrozenButtonPrimitive() override;

    GridRowLayoutItem *item() const { return m_item; }
    // The side of the pin glyph at a zoom, for the grid widget.
    static int glyphSide(const QWidget *grid, double zoom);

    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    // The row header's fill under the button, or the fallback before it painted.
    QColor headerFill(const QColor &fallback) const;

    Q_DISABLE_COPY_MOVE(GridTableQuickRowFrozenButtonPrimitive)
    GridRowLayoutItem *m_item;
};

} // namespace Kavrin
