#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridColumnBase;

// The column menu button at the top-left corner of a column header: unseen
// until the header is hovered, it opens the column's actions as a menu.
class GridTableColumnMenuButton : public GraphicPrimitive
{
public:
    GridTableColumnMenuButton(GridColumnBase *column, GraphicPrimitive *parent);
    ~GridTableColumnMenuButton() override;

    GridColumnBase *column() const { return m_column; }
    // 1.0 while the button is hovered, 0.6 while its header is, else 0.
    double iconOpacity() const;

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableColumnMenuButton)
    GridColumnBase *m_column;
};

} // namespace Kavrin
