#pragma once

#include "kavrin/grid/graphics/GridDragDropObject.h"

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QDrag;
class QMimeData;

namespace Kavrin {

class ColumnArrowWidget;
class GridTableCellPrimitiveAbstract;
class GridViewBase;

// Drags model data through a view in both directions. As a source it turns
// the selected cells or rows into mime data and runs the toolkit's drag; as
// a target it follows a drag over the rows, shows where the data would go
// and drops it: rows move inside an internal-move view, everything else goes
// through the model's drop.
class GridCellDragObject : public GridNativeDragObject
{
    Q_OBJECT
public:
    // cell is null for a drag entering the grid from outside; point is the
    // press position.
    GridCellDragObject(GridViewBase *view, GridTableCellPrimitiveAbstract *cell, const QPoint &point);
    ~GridCellDragObject() override;

    GridViewBase *view() const { return m_view; }
    bool isSource() const { return m_isSource; }
    const QPoint &pressPos() const { return m_pressPos; }
    const QModelIndex &dropParent() const { return m_dropParent; }
    int dropRow() const { return m_dropRow; }
    int dropColumn() const { return m_dropColumn; }
    const QModelIndex &sourceIndex() const { return m_sourceIndex; }
    const QList<QModelIndex> &indexes() const { return m_indexes; }
    const QByteArray &indexData() const { return m_indexData; }
    const QPixmap &pixmap() const { return m_pixmap; }
    // Selection policies 1 and 3: rows are dragged whole.
    static bool selectsWholeRows(const GridViewBase *view);
    // Whether the drag came from this grid (its viewport or the grid itself).
    bool isSameGrid() const;
    // The orientation, in the sense of the drop position functions (1 or 2),
    // in which one record follows another: cards of a horizontal card view
    // follow each other from left to right, so their halves are left and
    // right.
    int recordOrientation() const;

    // Where a drop at a place would go, with the markers placed when it is
    // allowed. position: 3 above, 4 below, anything else onto a cell when
    // onCell; primitive is a data row, a cell or null (the empty rows area).
    bool checkDropTarget(int position, bool onCell, GraphicPrimitive *primitive);

    bool initialize() override;
    void beginEvent() override;
    void moveEvent(const QPoint &point) override;
    void acceptEvent() override;
    void endEvent() override;

    // The drag image of cells: the grid icon with the number of cells.
    QPixmap createCellsPixmap() const;
    // The drag image of rows: the first ten dragged rows, fading out.
    QPixmap createRowsPixmap() const;

    // Runs the toolkit's drag loop and tells where the drop went (null for
    // another application). Replaceable where no drag loop can run.
    using DragExecutor = std::function<Qt::DropAction(QDrag *drag, Qt::DropActions supported,
                                                      Qt::DropAction defaultAction, QObject **target)>;
    static void setDragExecutor(const DragExecutor &executor);

private:
    Q_DISABLE_COPY_MOVE(GridCellDragObject)
    bool rowDropTarget(int position, GraphicPrimitive *primitive);
    bool isDropAllowed();
    void placeRowMarker(int position, const QRect &rowRect, int depth);
    // The top and bottom arrows pointing at x from above top and below bottom
    // (global coordinates); the side arrows hidden.
    void placeEndArrows(int x, int top, int bottom);
    void hideArrows();
    bool hasArrows() const;
    // The drag's data as the model may see it: a foreign process's index
    // list is left out, since its identifiers mean nothing here.
    const QMimeData *modelMimeData();
    Qt::DropAction internalMove(QMimeData *data);

    QPointer<GridViewBase> m_view;
    bool m_isSource = false;
    QPoint m_pressPos;
    // Windows of the grid: they go with it should it go first.
    QPointer<ColumnArrowWidget> m_bottomArrow;
    QPointer<ColumnArrowWidget> m_topArrow;
    QPointer<ColumnArrowWidget> m_rightArrow;
    QPointer<ColumnArrowWidget> m_leftArrow;
    QModelIndex m_dropParent;
    int m_dropRow = -1;
    int m_dropColumn = 0;
    QModelIndex m_sourceIndex;
    QList<QModelIndex> m_indexes;
    QByteArray m_indexData;
    QPixmap m_pixmap;
    // Ours until the toolkit's drag takes it.
    QMimeData *m_ownedMimeData = nullptr;
    // Where the drag loop's drop went.
    QPointer<QObject> m_dropTarget;
    bool m_dropTargetKnown = false;
    std::unique_ptr<QMimeData> m_filteredMimeData;
    const QMimeData *m_filteredFrom = nullptr;
};

} // namespace Kavrin
