#pragma once

#include "kavrin/grid/graphics/GridDragDropObject.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

namespace Kavrin {

class GridColumnBase;
class GridColumnHeaderLayout;
class GridColumnPrimitive;
class GridTableView;

// Sizes a column from a sizing edge of a header: its width (mode 1) or its
// row span (mode 2). It starts on the press, accepts every position and keeps
// the sizing cursor. With the view's showResizeContent on, the width follows
// the pointer live; with it off, a copy of the header layout takes the width
// and only a marker line moves until the release applies it.
class GridTableColumnSizingObject : public GridDragDropObject
{
    Q_OBJECT
public:
    enum Mode {
        WidthMode = 1,
        SpanMode = 2
    };

    // source: the pressed header; columnGP: the header of the column sized
    // (the neighbour's on its left edge); pressPoint: where the press was, in
    // the control's coordinates.
    GridTableColumnSizingObject(GridColumnPrimitive *source, GridColumnPrimitive *columnGP, int mode,
                                const QPoint &pressPoint);
    ~GridTableColumnSizingObject() override;

    int mode() const { return m_mode; }
    // The header of the column sized; null once the column has gone.
    GridColumnPrimitive *columnGP() const;
    // The copy of the header layout while sizing is not live; null otherwise.
    GridColumnHeaderLayout *previewLayout() const { return m_previewLayout; }
    int startWidth() const { return m_startWidth; }
    int widthDelta() const { return m_widthDelta; }
    int spanDelta() const { return m_spanDelta; }
    // The marker line painted last.
    const QRect &markerRect() const { return m_markerRect; }

    void beginEvent() override;
    void moveEvent(const QPoint &point) override;
    void acceptEvent() override;
    void paintEvent(QPainter &painter) override;
    bool isAccepted() const override;

private:
    Q_DISABLE_COPY_MOVE(GridTableColumnSizingObject)
    GridTableView *view() const;
    void repaintView() const;
    // Where the marker stands for the current deltas, in the control's
    // coordinates; empty while the header is gone.
    QRect currentMarkerRect() const;
    // The row span the gesture asks for, with h the height of one header row.
    int requestedSpan(int span, int rowHeight) const;

    QRect m_markerRect;
    QPoint m_startPos;
    // The header is found again each time: the column may go mid-gesture.
    QPointer<GridColumnBase> m_column;
    GridColumnHeaderLayout *m_previewLayout = nullptr;
    int m_startWidth = 0;
    int m_widthDelta = 0;
    int m_spanDelta = 0;
    int m_mode;
};

} // namespace Kavrin
