#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridColumn;

// The filter button at the right edge of a column header: shown while the
// header is hovered or the column filters, active while the button is
// hovered or the column's filter popup is open; a press opens that popup.
class GridTableColumnFilterButton : public GraphicPrimitive
{
public:
    // The primitive id of the header filter buttons.
    static constexpr int PrimitiveId = 6;

    GridTableColumnFilterButton(GridColumn *column, GraphicPrimitive *parent);
    ~GridTableColumnFilterButton() override;

    GridColumn *column() const { return m_column; }
    // The grid icon kind the button shows now (4 active, 3 at rest), 0 for none.
    int iconKind() const;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableColumnFilterButton)
    GridColumn *m_column;
};

} // namespace Kavrin
