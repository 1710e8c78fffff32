#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridTableView;

// The button that shows and switches the end where new pinned rows go.
class GridTableColumnFrozenPlaceButtonGraphic : public GraphicPrimitive
{
public:
    GridTableColumnFrozenPlaceButtonGraphic(GridTableView *view, GraphicPrimitive *parent);
    ~GridTableColumnFrozenPlaceButtonGraphic() override;

    GridTableView *view() const { return m_view; }

    QSize sizeHint() const override;
    // The button's size hint on a control, also for measuring before any
    // button exists.
    static QSize sizeHintFor(const QWidget *control);
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    Q_DISABLE_COPY_MOVE(GridTableColumnFrozenPlaceButtonGraphic)
    GridTableView *m_view;
};

} // namespace Kavrin
