#pragma once

#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"

#include <QPoint>
#include <QPointer>

namespace Kavrin {

class GridRowLayoutItem;
class GridViewBase;

// Sizes one record row from the grip of its row header: its height in a
// horizontal view, its width in a vertical one. It starts on the press,
// accepts every position and keeps the sizing cursor; the row follows the
// pointer live.
class GridTableRowSizingObject : public GridDragDropObject
{
    Q_OBJECT
public:
    enum Orientation {
        HorizontalOrientation = 1,
        VerticalOrientation = 2
    };

    // pressPoint: where the press was, in the control's coordinates.
    GridTableRowSizingObject(GridRowLayoutItem *item, int orientation, const QPoint &pressPoint);
    ~GridTableRowSizingObject() override;

    GridViewBase *view() const { return m_view; }
    int orientation() const { return m_orientation; }
    const GridRow &row() const { return m_row; }
    int startExtent() const { return m_startExtent; }

    void beginEvent() override;
    void moveEvent(const QPoint &point) override;
    void acceptEvent() override;
    bool isAccepted() const override;

private:
    Q_DISABLE_COPY_MOVE(GridTableRowSizingObject)

    // The view may go mid-gesture (a handler closing the window).
    QPointer<GridViewBase> m_view;
    int m_orientation;
    QPoint m_startPos;
    GridRow m_row;
    int m_startExtent = 0;
};

} // namespace Kavrin
