#pragma once

#include "kavrin/grid/graphics/GridDragDropObject.h"

#include <QCursor>
#include <QPoint>
#include <QPointer>
#include <QRect>

namespace Kavrin {

class ColumnArrowWidget;
class DragColumnWidget;
class GraphicControl;
class GridColumnBase;
class GridColumnPrimitive;
class GridFieldChooserPanel;
class GridGroupPanelPrimitive;
class GridViewBase;
class GridViewPrimitiveBase;

// Moves a column of a table view by its header. It ends on another header
// (the column moves there), on the group-by box (the view groups by it), on
// the field chooser of a card view (the field moves there) or outside the
// view (the column is hidden). While it runs the header's image follows the
// pointer and two arrows point at the place the column would go.
//
// Primitives recognise a column drag by its class (qobject_cast) and ask it
// whether a point of theirs is a place to drop it.
class GridTableDragColumnObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // point: where the source was grabbed, in its own coordinates.
    GridTableDragColumnObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *source);
    ~GridTableDragColumnObject() override;

    GridViewBase *view() const;
    GridColumnBase *column() const;
    int targetGroupIndex() const { return m_targetGroupIndex; }
    int targetVisualIndex() const { return m_targetVisualIndex; }
    // The pointer shows the remove cursor: a release hides the column.
    bool isHideOnDrop() const { return m_hideOnDrop; }
    const QPoint &grabPoint() const { return m_grabPoint; }
    DragColumnWidget *dragWidget() const;
    ColumnArrowWidget *topArrow() const;
    ColumnArrowWidget *bottomArrow() const;
    ColumnArrowWidget *leftArrow() const;
    ColumnArrowWidget *rightArrow() const;
    const QCursor &removeCursor() const { return m_removeCursor; }

    void beginEvent() override;
    void moveEvent(const QPoint &point) override;
    void acceptEvent() override;
    void endEvent() override;

    // Each check forgets the last target first, and gives true when the
    // point is a place to drop the column: the caller becomes the target.
    // primitive: a column (or band) header or a card caption; null for the
    // empty header.
    virtual bool checkColumnTarget(const QPoint &point, GraphicPrimitive *primitive);
    virtual bool checkGroupTarget(const QPoint &point, GridGroupPanelPrimitive *groupPanel, GridColumnBase *column);
    virtual bool checkFieldChooserTarget(const QPoint &point, GridFieldChooserPanel *fieldChooserPanel,
                                         GridColumnBase *column);
    virtual void resetTarget();
    // The column after which a drop on the empty part of the header goes.
    virtual GridColumnBase *lastColumn() const;
    // Whether the arrows stand above and below the header (true) or at its
    // sides.
    virtual bool isHorizontal() const;
    virtual void autoScroll(const QPoint &globalPos);

protected:
    GridViewPrimitiveBase *layout() const;
    GraphicControl *control() const;
    // A primitive's whole rectangle, borders included, on the screen.
    static QRect globalRect(const GraphicPrimitive *primitive);
    // The primitive as the header of a column or band (or a card caption),
    // or null when it is none.
    static GridColumnPrimitive *headerCast(GraphicPrimitive *primitive);
    // The arrows at the leading (position 1) or trailing (2) edge of a
    // primitive.
    void showArrows(GraphicPrimitive *primitive, int position);
    void hideArrows();
    // The view's field chooser takes fields dropped on it (card views).
    bool isFieldChooserDropEnabled() const;
    // The table rules of a drop: to the target place, or to the group index.
    void acceptVisualOrGroupIndex();
    void setTargetVisualIndex(int index) { m_targetVisualIndex = index; }
    void setTargetGroupIndex(int index) { m_targetGroupIndex = index; }

private:
    Q_DISABLE_COPY_MOVE(GridTableDragColumnObject)
    // Whether the primitive under a point of the control is the field
    // chooser or lies on it.
    bool isOverFieldChooser(const QPoint &point) const;
    void showFieldChooserDropTarget(bool show);

    QPointer<GridViewBase> m_view;
    QPointer<GridColumnBase> m_column;
    QPoint m_grabPoint;
    QPointer<DragColumnWidget> m_dragWidget;
    QCursor m_removeCursor;
    int m_targetGroupIndex = -1;
    int m_targetVisualIndex = -1;
    bool m_hideOnDrop = false;
    QPointer<ColumnArrowWidget> m_bottomArrow;
    QPointer<ColumnArrowWidget> m_topArrow;
    QPointer<ColumnArrowWidget> m_rightArrow;
    QPointer<ColumnArrowWidget> m_leftArrow;
};

} // namespace Kavrin
