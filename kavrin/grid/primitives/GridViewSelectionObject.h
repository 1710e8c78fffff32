#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"

#include <QBasicTimer>
#include <QPoint>
#include <QPointer>

namespace Kavrin {

class GridRowsPrimitiveAbstract;
class GridViewBase;

// The band drawn over the rows while a block of cells is selected by mouse.
class GridTableSelectionRubberBand : public GraphicPrimitive
{
public:
    explicit GridTableSelectionRubberBand(GraphicPrimitive *parent);

protected:
    void paintEvent(QPainter &painter) override;
};

// Selects by dragging over the rows: tracks the gesture from the row it
// started in, scrolls the view while the cursor is outside the rows area and
// draws the band. Subclasses turn the band into a selection.
class GridViewSelectionObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // point: the press, in the rows primitive's coordinates. The band exists
    // while the gesture runs.
    GridViewSelectionObject(GridViewBase *view, const QPoint &point);
    ~GridViewSelectionObject() override;

    enum { AutoScrollInterval = 1000, OutsideAnchorDistance = 10 };

    GridViewBase *view() const { return m_view; }
    GridTableSelectionRubberBand *rubberBand() const { return m_rubberBand; }
    int startRow() const { return m_startRow; }
    bool isStartInside() const { return m_startInside; }
    const QPoint &lastPoint() const { return m_lastPoint; }
    bool isAutoScrolling() const { return m_autoScrollTimer.isActive(); }
    int autoScrollTimerId() const { return m_autoScrollTimer.timerId(); }

    bool event(QEvent *event) override;
    void beginEvent() override;
    void moveEvent(const QPoint &point) override;
    void acceptEvent() override;
    void endEvent() override;

    // The record or group row under a point of the rows primitive (-1 when
    // none), and whether the point lies within that row along the rows.
    int rowAt(const QPoint &point, bool *inside, QRect *rowRect = nullptr) const;

protected:
    virtual void selectTo(const QPoint &point) = 0;
    GridRowsPrimitiveAbstract *rowsGP() const;
    bool isHorizontal() const;

private:
    Q_DISABLE_COPY_MOVE(GridViewSelectionObject)
    QPoint anchorCorner() const;
    void deleteRubberBand();

    QPointer<GridViewBase> m_view;
    GridTableSelectionRubberBand *m_rubberBand = nullptr;
    QPoint m_lastPoint;
    int m_startRow = -1;
    QPoint m_anchor;
    bool m_startInside = false;
    QBasicTimer m_autoScrollTimer;
};

} // namespace Kavrin
