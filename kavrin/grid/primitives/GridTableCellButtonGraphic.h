#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridCellButtonInfo;
class GridTableCellPrimitive;

// One of a column's cell buttons in one cell. Its cell lays it out and
// slides it in and out; a handler of the column's buttonStateChanged may
// disable it.
class GridTableCellButtonGraphic : public GraphicPrimitive
{
public:
    enum { ButtonId = 12 };

    GridTableCellButtonGraphic(GridTableCellPrimitive *cell, GridCellButtonInfo *info);
    ~GridTableCellButtonGraphic() override;

    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;

    GridTableCellPrimitive *cell() const { return m_cell; }
    GridCellButtonInfo *info() const { return m_info; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    // The width the button takes from the cell's editor area, while sliding
    // less than the info's full width.
    int currentWidth() const { return m_currentWidth; }
    void setCurrentWidth(int width) { m_currentWidth = width; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    GridTableCellPrimitive *m_cell;
    GridCellButtonInfo *m_info;
    bool m_shown = false;
    int m_currentWidth = 0;
    bool m_enabled = true;
};

} // namespace Kavrin
