/*
 * Carries a drag of grid cells or rows through both of its ends. At the source, initialize gathers
 * the indexes and the data, beginEvent draws a picture and runs the drag, and endEvent removes
 * rows that were moved away. At the target, checkDropTarget and rowDropTarget turn the hovered
 * cell or row into m_dropRow, m_dropColumn and m_dropParent, ask isDropAllowed and place the
 * arrows; acceptEvent then drops at that position. Handlers of the view's signals can replace the
 * built-in start, check, drop and finish.
 */
#include "kavrin/grid/primitives/GridCellDragObject.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridIndexListMimeData.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridPaintingMark.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridTreeViewOptions.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAbstractItemModel>
#include <QDrag>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScopeGuard>

namespace Kavrin {

namespace {

constexpr int DragIconSize = 64;
constexpr int DragIconTextSpace = 20;
constexpr int DragImageMaxRows = 10;
constexpr int DragMaxRememberedRows = 10000;
constexpr int DragGridIconKind = 12;

// One executor serves all drags of the process. Until setDragExecutor fills it, it is empty and
// beginEvent falls back to QDrag::exec.
GridCellDragObject::DragExecutor &dragExecutor()
{
    static GridCellDragObject::DragExecutor executor;
    return executor;
}

// Puts the index list into the drag's data for as long as it lives, when
// the data does not carry it already.
class IndexListScope
{
public:
    // m_data stays null unless this scope itself adds the list, so the destructor leaves alone a
    // list that came with the data. The data must outlive the scope.
    IndexListScope(QMimeData *data, const QByteArray &list, bool active)
        : m_data(active && data && !data->hasFormat(kavrinIndexListMimeType) ? data : nullptr)
    {
        if (m_data)
            m_data->setData(kavrinIndexListMimeType, list);
    }
    ~IndexListScope()
    {
        if (m_data)
            m_data->removeFormat(kavrinIndexListMimeType);
    }

private:
    Q_DISABLE_COPY_MOVE(IndexListScope)
    QMimeData *m_data;
};

} // namespace

// The pressed cell's model index is kept for the flag check in initialize. It stays invalid when
// there is no cell or its column has no data binding.
GridCellDragObject::GridCellDragObject(GridViewBase *view, GridTableCellPrimitiveAbstract *cell, const QPoint &point)
    : GridNativeDragObject(view && view->layout() ? view->layout()->control() : nullptr, cell)
    , m_view(view)
    , m_pressPos(point)
{
    if (view && view->options())
        setSupportedDropActions(view->options()->supportedDropActions());
    if (cell) {
        const GridColumn *column = qobject_cast<const GridColumn *>(cell->column());
        const GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
        if (binding)
            m_sourceIndex = cell->gridRow().modelIndex(binding->column());
    }
    QWidget *grid = view ? view->grid() : nullptr;
    m_bottomArrow = new ColumnArrowWidget(grid, 3);
    m_topArrow = new ColumnArrowWidget(grid, 4);
    m_rightArrow = new ColumnArrowWidget(grid, 1);
    m_leftArrow = new ColumnArrowWidget(grid, 2);
    for (ColumnArrowWidget *arrow : {m_bottomArrow.data(), m_topArrow.data(), m_rightArrow.data(), m_leftArrow.data()})
        arrow->resize(arrow->sizeHint());
}

// The arrows sit in guarded pointers, so one deleted elsewhere reads as null and is not deleted
// twice. m_ownedMimeData is still set here when initialize prepared the data but no QDrag took it
// over.
GridCellDragObject::~GridCellDragObject()
{
    delete m_bottomArrow;
    delete m_topArrow;
    delete m_rightArrow;
    delete m_leftArrow;
    delete m_ownedMimeData;
}

void GridCellDragObject::setDragExecutor(const DragExecutor &executor)
{
    dragExecutor() = executor;
}

// A drag counts as the grid's own when its source is this viewport or the viewport's parent.
// Without a source object, as for a drag from another application, the answer is false.
bool GridCellDragObject::isSameGrid() const
{
    const GraphicControl *viewport = control();
    const QObject *source = sourceObject();
    return viewport && source && (source == viewport || source == viewport->parent());
}

// Gives 1 when records stack downwards and 2 when they stand side by side. Cards flow the other
// way from table rows: a horizontal table gives 1 and a horizontal card view 2, a vertical table 2
// and a vertical card view 1. A missing layout counts as horizontal.
int GridCellDragObject::recordOrientation() const
{
    const GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    const bool cards = qobject_cast<const GridCardView *>(m_view.data()) != nullptr;
    return horizontal != cards ? 1 : 2;
}

bool GridCellDragObject::selectsWholeRows(const GridViewBase *view)
{
    const int policy = view && view->options() ? int(view->options()->selectionPolicy()) : 0;
    return policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
}

// ---- source ----

bool GridCellDragObject::initialize()
{
    if (!m_view || !m_view->options() || !m_view->modelController())
        return false;
    const GridViewOptions *options = m_view->options();
    // Unless the options enable dragging outright, the model's item flags decide: the pressed item
    // must be draggable, and items that are not are taken out of the selection below.
    const bool checkFlags = !options->isModelItemsDragEnabled();
    if (checkFlags && (!m_sourceIndex.isValid() || !(m_sourceIndex.flags() & Qt::ItemIsDragEnabled)))
        return false;

    m_indexes = m_view->selection()->selectedIndexes();
    if (checkFlags) {
        m_indexes.removeIf([](const QModelIndex &index) { return !(index.flags() & Qt::ItemIsDragEnabled); });
    }

    DragArgs args(nullptr);
    args.setSupportedDropActions(supportedDropActions());
    args.setDefaultDropAction(defaultDropAction());
    args.setIndexes(m_indexes);
    emit m_view->startDragDrop(&args);
    // A handler that takes over and refuses ends the drag, and data it may have set is deleted
    // here because no later step will own it. If it accepts, its actions, indexes and picture
    // replace the defaults. Data it set is used even when it did not mark the event as handled.
    if (args.isHandled()) {
        if (!args.isAccepted()) {
            delete args.mimeData();
            return false;
        }
        setDefaultDropAction(args.defaultDropAction());
        setSupportedDropActions(args.supportedDropActions());
        m_indexes = args.indexes();
        m_pixmap = args.pixmap();
    }

    QMimeData *data = args.mimeData();
    if (!data) {
        if (m_indexes.isEmpty())
            return false;
        data = m_view->modelController()->createMimeData(m_indexes);
        if (!data)
            return false;
        m_view->addTextToMimeData(data, m_indexes);
    }
    // Kept apart from the data as well, so that isDropAllowed and acceptEvent can lend the list to
    // data that lacks it.
    m_indexData = kvr_indexListToData(m_view->model(), m_indexes);
    // Grids of this process that know the rows (inspectors of one document)
    // read them from the list; a drop elsewhere ignores it.
    if (!m_indexData.isEmpty() && !data->hasFormat(kavrinIndexListMimeType))
        data->setData(kavrinIndexListMimeType, m_indexData);
    m_ownedMimeData = data;
    setMimeData(data);
    m_isSource = true;
    return GridNativeDragObject::initialize();
}

void GridCellDragObject::beginEvent()
{
    if (!m_isSource) {
        // In internal-move mode a drag that was not started by this object is turned away, except
        // as a copy.
        if (m_view && m_view->options() && m_view->options()->dragDropMode() == QAbstractItemView::InternalMove
            && defaultDropAction() != Qt::CopyAction)
            setTarget(nullptr);
        return;
    }
    if (!m_view || !m_ownedMimeData)
        return;
    m_view->hideEditor();
    if (m_pixmap.isNull())
        m_pixmap = selectsWholeRows(m_view) ? createRowsPixmap() : createCellsPixmap();

    auto *drag = new QDrag(m_view->grid());
    drag->setPixmap(m_pixmap);
    // The hot spot is the middle of the lower edge: a picture of 200 by 80 is held at (100, 80)
    // and so hangs above the pointer.
    drag->setHotSpot(QPoint(m_pixmap.width() / 2, m_pixmap.height()));
    drag->setMimeData(m_ownedMimeData);
    // QDrag owns the data from here on; keeping the pointer would make the destructor delete it a
    // second time.
    m_ownedMimeData = nullptr;

    QObject *target = nullptr;
    Qt::DropAction result = Qt::IgnoreAction;
    // The drag runs its own event loop, in which this object can be destroyed. No member may be
    // touched afterwards until self has been tested.
    const QPointer<GridCellDragObject> self = this;
    if (const DragExecutor &executor = dragExecutor()) {
        result = executor(drag, supportedDropActions(), defaultDropAction(), &target);
    } else {
        result = drag->exec(supportedDropActions(), defaultDropAction());
        target = drag->target();
    }
    // The drag takes its data with it.
    delete drag;
    if (!self)
        return;
    // The data died with the drag, so the base class must not keep pointing at it.
    setMimeData(nullptr);
    m_dropTarget = target;
    // A null target is a valid answer, so a separate flag tells it from a drag that did not run.
    // The result reaches endEvent as the default drop action.
    m_dropTargetKnown = true;
    setDefaultDropAction(result);
    stopDragDrop();
}

void GridCellDragObject::endEvent()
{
    GridNativeDragObject::endEvent();
    if (!m_isSource || !m_view)
        return;
    hideArrows();
    DragArgs args(nullptr);
    args.setDefaultDropAction(defaultDropAction());
    args.setSupportedDropActions(supportedDropActions());
    args.setIndexes(m_indexes);
    emit m_view->endDragDrop(&args);
    // The view is tested again because a handler may have destroyed it. Rows are removed just for
    // a finished, unhandled move; after a copy, a refused drop or a drag that did not run they
    // stay.
    if (args.isHandled() || !m_view || defaultDropAction() != Qt::MoveAction || !m_dropTargetKnown)
        return;
    // A move out of the grid takes the rows with it; a move onto this grid
    // was carried out by its own drop. A null target is another application.
    QWidget *grid = m_view->grid();
    if (QObject *target = m_dropTarget.data()) {
        if (target == grid)
            return;
        // The target may be a child such as the viewport, so its ancestors are searched for the
        // grid.
        for (QObject *p = target->parent(); p; p = p->parent()) {
            if (p == grid)
                return;
        }
    }
    m_view->removeModelIndexes(kvr_getRowsFromIndexList(m_indexes));
    m_indexes.clear();
    m_indexData.clear();
}

QPixmap GridCellDragObject::createCellsPixmap() const
{
    // The canvas is 64 + 20 = 84 pixels square: the icon takes the upper 64, inset by 10 on each
    // side, and the count takes the 20 below.
    const int side = DragIconSize + DragIconTextSpace;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn whole and, where the theme gives the mark no colour, in the
        // grid's text colour: a faded or black mark vanishes on a dark grid.
        const QColor ink = m_view && m_view->grid() ? m_view->grid()->palette().color(QPalette::Text) : QColor(Qt::black);
        painter.setPen(ink);
        const QIcon icon = kvr_getGridIcon(DragGridIconKind, QSize(DragIconSize, DragIconSize), m_view ? m_view->grid() : nullptr);
        icon.paint(&painter, QRect((side - DragIconSize) / 2, 0, DragIconSize, DragIconSize));
        QFont font = m_view && m_view->grid() ? m_view->grid()->font() : painter.font();
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        const QString noun = m_indexes.size() == 1 ? GridBase::tr_compatible("Cell") : GridBase::tr_compatible("Cells");
        const QString text = QStringLiteral("%1 %2").arg(m_indexes.size()).arg(noun);
        const int width = painter.fontMetrics().horizontalAdvance(text);
        // The count sits on a plate of the grid's ground: bare, it printed
        // over whatever text the drag passed.
        const QColor ground = m_view && m_view->grid() ? m_view->grid()->palette().color(QPalette::Base)
                                                       : QColor(Qt::white);
        // The plate is limited to the canvas width. A 40 pixel text gives a plate of 48 whose
        // outline starts at 18.5; the half pixel lets the thin outline fall on whole pixels under
        // antialiasing.
        const int plateWidth = qMin(side, width + 8);
        const QRectF plate((side - plateWidth) / 2 + 0.5, DragIconSize + 0.5, plateWidth - 1, DragIconTextSpace - 1);
        painter.setBrush(ground);
        painter.setPen(kvr_mixColors(ground, ink, 0.5));
        painter.drawRoundedRect(plate, 3, 3);
        painter.setPen(ink);
        painter.drawText(QPoint((side - width) / 2, DragIconSize + 15), text);
    }
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(QColor(40, 40, 40, 245));
    shadow->setOffset(0, 10);
    shadow->setBlurRadius(50);
    return kvr_renderPixmapWithEffect(pixmap, shadow, 1.0);
}

// Lays the dragged rows out in a print engine of their own, paints them into an image of fixed
// extent and crops it to what was printed. The result is a null pixmap when there is no rows area,
// no room across the rows or nothing printed.
QPixmap GridCellDragObject::createRowsPixmap() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridRowsPrimitiveAbstract *rows = layout ? layout->rowsGP() : nullptr;
    if (!rows)
        return QPixmap();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    QImage image;
    int printed = 0;
    {
        // The rows print from their unscrolled places; the screen keeps its own.
        const GridPaintingMark painting(m_view->grid());
        const int savedX = layout->scrollX();
        const int savedY = layout->scrollY();
        layout->setScrollX(0);
        layout->setScrollY(0);
        const auto restore = qScopeGuard([&] {
            layout->setScrollX(savedX);
            layout->setScrollY(savedY);
        });

        const int w = qMin(layout->columnsWidth(), layout->rect().width());
        const int h = qMin(layout->columnsHeight(), layout->rect().height());
        const int extent = kvr_DPIScaled(horizontal ? 400 : 600, m_view->grid());
        const std::unique_ptr<GridRowsLayoutEngine> engine(rows->createLayoutEngine());
        // Only the extent across the rows counts: a card view has no header
        // height in its horizontal form, nor a header width in its vertical one.
        if (!engine || (horizontal ? w : h) <= 0)
            return QPixmap();
        const QSize area = horizontal ? QSize(w, extent) : QSize(extent, h);
        engine->setMaskRect(QRect(QPoint(0, 0), area));
        engine->beginLayout(horizontal ? w : h, extent, 0, true);
        engine->setRowsAreaSize(area.width(), area.height());
        int taken = 0;
        int last = -1;
        for (const QModelIndex &index : m_indexes) {
            if (taken >= DragImageMaxRows)
                break;
            const GridRow row = m_view->getRow(index);
            // Several cells of one row bring several indexes, so a row not beyond the last one
            // taken is skipped. Indexes in rows 2, 2, 5 and 3 give rows 2 and 5: for each row to
            // appear, the indexes have to come in ascending row order.
            if (!row.isValid() || row.rowIndex() <= last)
                continue;
            if (!engine->addRowWithFooters(row))
                break;
            last = row.rowIndex();
            ++taken;
        }
        engine->endLayout();
        image = QImage(area, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        engine->printRows(painter, &printed);
    }
    // Crops in the direction the layout grows: 120 printed of an extent of 400 leaves a picture
    // 120 high in the horizontal form, and a larger print is cut at the image's edge.
    const QSize size = horizontal ? QSize(image.width(), qMin(printed, image.height()))
                                  : QSize(qMin(printed, image.width()), image.height());
    if (size.isEmpty())
        return QPixmap();
    // The picture is carried over live rows: see-through, its texts would
    // collide with theirs. It shows the rows whole, edged so that it stands
    // apart from the rows under it.
    const QPalette palette = m_view->grid()->palette();
    QPixmap pixmap(size);
    pixmap.fill(palette.color(QPalette::Base));
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    painter.setPen(kvr_colorWithContrast(palette.color(QPalette::Mid), palette.color(QPalette::Base), 3.0));
    // drawRect draws its right and lower edges one pixel beyond the given size, so the rectangle
    // is shrunk to keep them inside the picture.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return pixmap;
}

// ---- target ----

void GridCellDragObject::moveEvent(const QPoint &point)
{
    GridNativeDragObject::moveEvent(point);
    if (!m_view)
        return;
    // Repeats the rule of beginEvent while the drag moves, this time for drags from outside this
    // grid. Once there is no target, the old drop position is cleared along with its arrows so
    // that nothing stale remains.
    if (!isSameGrid() && m_view->options()->dragDropMode() == QAbstractItemView::InternalMove
        && defaultDropAction() != Qt::CopyAction)
        setTarget(nullptr);
    if (!target()) {
        m_dropRow = -1;
        m_dropColumn = 0;
        m_dropParent = QModelIndex();
        hideArrows();
    }
    if (GridViewPrimitiveBase *layout = m_view->layout(); layout && control())
        layout->checkAutoScroll(control()->mapToGlobal(point));
}

bool GridCellDragObject::hasArrows() const
{
    return m_bottomArrow && m_topArrow && m_rightArrow && m_leftArrow;
}

void GridCellDragObject::hideArrows()
{
    for (ColumnArrowWidget *arrow : {m_bottomArrow.data(), m_topArrow.data(), m_rightArrow.data(), m_leftArrow.data()}) {
        if (arrow)
            arrow->hide();
    }
}

// Above or below a cell, the cell's row settles the drop. On the cell itself the cell's index
// becomes the parent, with row and column -1, which in Qt models means dropping onto that item.
bool GridCellDragObject::checkDropTarget(int position, bool onCell, GraphicPrimitive *primitive)
{
    GridTableCellPrimitiveAbstract *cell = onCell ? kvr_cellOrPreviewGPCast(primitive) : nullptr;
    if (!cell)
        return rowDropTarget(position, primitive);

    const GridColumn *column = qobject_cast<const GridColumn *>(cell->column());
    const GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    const int k = binding ? binding->column() : -1;
    if (position == DropAbove || position == DropBelow) {
        GraphicPrimitive *row = cell->parentGP();
        const bool result = rowDropTarget(position, row);
        // Set after the call, as rowDropTarget resets the column to 0.
        m_dropColumn = k;
        return result;
    }
    m_dropParent = cell->gridRow().modelIndex(k);
    m_dropRow = -1;
    m_dropColumn = -1;
    if (!isDropAllowed())
        return false;
    // Missing arrows cost the marker, not the drop.
    if (!hasArrows())
        return true;
    const QRect site = kvr_siteRect(cell);
    GraphicControl *viewport = control();
    const QRect global(viewport ? viewport->mapToGlobal(site.topLeft()) : site.topLeft(), site.size());
    placeEndArrows(global.center().x(), global.top(), global.bottom());
    return true;
}

bool GridCellDragObject::rowDropTarget(int position, GraphicPrimitive *primitive)
{
    m_dropRow = -1;
    m_dropColumn = 0;
    m_dropParent = QModelIndex();
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!controller || !layout || !m_view->model())
        return false;

    auto *rowGP = dynamic_cast<GridRowPrimitiveAbstract *>(primitive);
    GridRowLayoutItem *item = rowGP ? rowGP->item() : nullptr;
    QRect rowRect;
    if (item && item->row().isValid()) {
        GridRow row = item->row();
        if (position == DropBelow) {
            // Below a row means in front of the row displayed next, as long as both have the same
            // parent, and that row need not be the neighbour in the model. If model row 4 is
            // followed by model row 9 on screen, m_dropRow becomes 9. Without such a sibling it is
            // 4 + 1 = 5.
            const GridRow next = controller->getGridRow(row.rowIndex() + 1);
            if (next.isValid() && next.modelIndex(0).parent() == row.modelIndex(0).parent())
                row = next;
            else
                m_dropRow = row.modelIndex(0).row() + 1;
        }
        if (m_dropRow < 0)
            m_dropRow = row.modelIndex(0).row();
        m_dropParent = row.modelIndex(0).parent();
        rowRect = kvr_siteRect(primitive);
    } else {
        // Away from valid rows the drop appends under the controller's parent index. The marker
        // goes after the last scrolled record or, failing that, to the leading edge of the rows
        // area as a rectangle without thickness.
        m_dropParent = controller->parentIndex();
        m_dropRow = m_view->model()->rowCount(m_dropParent);
        GridRowsPrimitiveAbstract *rows = layout->rowsGP();
        GridRowsLayoutEngine *engine = rows ? rows->layoutEngine() : nullptr;
        GridRowLayoutItem *last = engine ? engine->lastScrolledItem() : nullptr;
        if (last && last->dataRowGP() && last->isRecordRow()) {
            position = DropBelow;
            rowRect = kvr_siteRect(last->dataRowGP());
        } else if (rows) {
            position = DropAbove;
            const QRect area = kvr_siteRect(rows);
            const bool sideBySide = recordOrientation() == 2;
            rowRect = QRect(area.topLeft(), sideBySide ? QSize(0, area.height()) : QSize(area.width(), 0));
        }
    }
    if (!isDropAllowed())
        return false;
    int depth = 0;
    if (qobject_cast<GridTreeView *>(m_view.data()))
        depth = controller->treeDepth(m_dropParent) + (m_dropParent.isValid() ? 1 : 0);
    placeRowMarker(position, rowRect, depth);
    return true;
}

void GridCellDragObject::placeRowMarker(int position, const QRect &rowRect, int depth)
{
    GraphicControl *viewport = control();
    GridRowsPrimitiveAbstract *rows = m_view && m_view->layout() ? m_view->layout()->rowsGP() : nullptr;
    if (!viewport || !rows || !hasArrows())
        return;
    QRect line = rowRect;
    if (auto *tree = qobject_cast<GridTreeView *>(m_view.data()); tree && tree->treeOptions())
        line.setLeft(line.left() + tree->treeOptions()->indentation() * depth);
    // A line outside the rows area, or one without thickness, gives an empty intersection and is
    // kept unclipped.
    const QRect clipped = line.intersected(kvr_siteRect(rows));
    if (!clipped.isEmpty())
        line = clipped;
    if (recordOrientation() == 2) {
        // Records side by side: an upright line at the record's leading or
        // trailing edge.
        const int x = position == DropAbove ? rowRect.left() : rowRect.right() + 1;
        const QPoint top = viewport->mapToGlobal(QPoint(x, line.top()));
        placeEndArrows(top.x(), top.y(), viewport->mapToGlobal(QPoint(x, line.bottom())).y());
        return;
    }
    // QRect::bottom() is the last pixel inside: a row at 40 with height 20 ends at 59, so the line
    // below it lies at 60.
    const int y = position == DropAbove ? rowRect.top() : rowRect.bottom() + 1;
    const QPoint left = viewport->mapToGlobal(QPoint(line.left(), y));
    const QPoint right = viewport->mapToGlobal(QPoint(line.right(), y));
    const QSize leftSize = m_leftArrow->sizeHint();
    const QSize rightSize = m_rightArrow->sizeHint();
    m_leftArrow->move(left.x() - leftSize.width(), left.y() - leftSize.height() / 2);
    m_rightArrow->move(right.x(), right.y() - rightSize.height() / 2);
    m_topArrow->hide();
    m_bottomArrow->hide();
    m_leftArrow->show();
    m_rightArrow->show();
}

// Takes global coordinates. The arrows stand just outside the span and are centred on x: with x =
// 100 and an arrow 10 wide, its left edge is at 95. The sideways pair is hidden, so that one pair
// at a time marks the position.
void GridCellDragObject::placeEndArrows(int x, int top, int bottom)
{
    const QSize topSize = m_topArrow->sizeHint();
    const QSize bottomSize = m_bottomArrow->sizeHint();
    m_topArrow->move(x - topSize.width() / 2, top - topSize.height());
    m_bottomArrow->move(x - bottomSize.width() / 2, bottom + 1);
    m_leftArrow->hide();
    m_rightArrow->hide();
    m_topArrow->show();
    m_bottomArrow->show();
}

// Judges the position held in the three drop fields, so callers have to fill them first. A
// handler's verdict comes before the model's.
bool GridCellDragObject::isDropAllowed()
{
    const QMimeData *data = modelMimeData();
    if (!data || !m_view)
        return false;
    const bool same = isSameGrid();
    const bool internalMove = m_view->options()->dragDropMode() == QAbstractItemView::InternalMove;
    const Qt::DropAction action = same && internalMove ? Qt::MoveAction : defaultDropAction();
    DragDropArgs args(const_cast<QMimeData *>(data), m_dropRow, m_dropColumn, m_dropParent);
    args.setDefaultDropAction(action);
    args.setSupportedDropActions(supportedDropActions());
    emit m_view->checkDragDrop(&args);
    if (args.isHandled())
        return args.isAccepted();
    if (!m_view)
        return false;
    // Lends the index list to the data just while the model is asked, and just for a drag from
    // this grid.
    const IndexListScope list(const_cast<QMimeData *>(data), m_indexData, same);
    return m_view->modelController()->canDropMimeData(data, action, m_dropRow, m_dropColumn, m_dropParent);
}

// Gives the data as the model may see it. Without a source object, a list that came with the data
// is left out of a filtered copy, which this object owns. The copy is reused until other data
// arrives, since each check during a move asks for it.
const QMimeData *GridCellDragObject::modelMimeData()
{
    const QMimeData *data = mimeData();
    // Only a drag of this process can name our rows by identifier.
    if (!data || sourceObject() || !data->hasFormat(kavrinIndexListMimeType))
        return data;
    if (m_filteredFrom != data || !m_filteredMimeData) {
        m_filteredMimeData = std::make_unique<QMimeData>();
        for (const QString &format : data->formats()) {
            if (format != kavrinIndexListMimeType)
                m_filteredMimeData->setData(format, data->data(format));
        }
        // An image set as a value does not read back from its bytes: the
        // copy keeps it as a value.
        if (data->hasImage())
            m_filteredMimeData->setImageData(data->imageData());
        m_filteredFrom = data;
    }
    return m_filteredMimeData.get();
}

void GridCellDragObject::acceptEvent()
{
    if (!m_view)
        return;
    const QMimeData *constData = modelMimeData();
    if (!constData)
        return;
    auto *data = const_cast<QMimeData *>(constData);
    const bool same = isSameGrid();
    const bool internalMoveMode = m_view->options()->dragDropMode() == QAbstractItemView::InternalMove;
    Qt::DropAction action = defaultDropAction();
    bool internal = false;
    if (same) {
        internal = true;
        if (internalMoveMode)
            action = Qt::MoveAction;
        // A drag from this grid ends in one of three ways: whole rows in internal-move mode go to
        // internalMove, whole rows in other modes are dropped by the model with the index list
        // lent to it, and cells are dropped as a copy without that loan.
        if (selectsWholeRows(m_view)) {
            m_dropColumn = 0;
        } else {
            // Cells are never moved: a drag of cells inside the grid copies them.
            action = Qt::CopyAction;
            internal = false;
        }
    }

    DragDropArgs args(data, m_dropRow, m_dropColumn, m_dropParent);
    args.setDefaultDropAction(action);
    args.setSupportedDropActions(supportedDropActions());
    emit m_view->dragDrop(&args);
    if (args.isHandled()) {
        setDefaultDropAction(args.defaultDropAction());
        return;
    }
    if (!m_view)
        return;

    {
        const IndexListScope list(data, m_indexData, internal);
        if (internal && internalMoveMode) {
            action = internalMove(data);
        } else {
            m_view->beginUpdate();
            const auto end = qScopeGuard([this] {
                if (m_view)
                    m_view->endUpdate();
            });
            m_view->modelController()->dropMimeData(data, action, m_dropRow, m_dropColumn, m_dropParent);
        }
    }
    // Cleared after the drop, since internalMove reads m_indexes and the scope above lends
    // m_indexData. The action carried out is then reported as the default drop action.
    m_indexes.clear();
    m_indexData.clear();
    setDefaultDropAction(action);
}

// First asks the model to move the rows itself. If no move succeeds, the data is dropped as new
// rows, which are focused and selected before the old ones are removed.
Qt::DropAction GridCellDragObject::internalMove(QMimeData *data)
{
    QAbstractItemModel *model = m_view->model();
    GridModelController *controller = m_view->modelController();
    const QList<QModelIndex> sourceRows = kvr_getRowsFromIndexList(m_indexes);
    // Persistent indexes follow their rows while moves and insertions shift the row numbers.
    QList<QPersistentModelIndex> remembered;
    remembered.reserve(qMin<qsizetype>(sourceRows.size(), DragMaxRememberedRows));
    for (const QModelIndex &index : sourceRows) {
        if (remembered.size() >= DragMaxRememberedRows)
            break;
        remembered.append(index);
    }

    QList<QModelIndex> added;
    {
        m_view->beginUpdate();
        const auto end = qScopeGuard([this] {
            if (m_view)
                m_view->endUpdate();
        });
        // Each row goes in front of the same row (or to the end), so the moved
        // rows keep their order whichever way they travel.
        const QPersistentModelIndex before =
            m_dropRow >= 0 ? model->index(m_dropRow, 0, m_dropParent) : QModelIndex();
        const QPersistentModelIndex parent = m_dropParent;
        bool moved = false;
        for (const QPersistentModelIndex &source : std::as_const(remembered)) {
            if (!source.isValid())
                continue;
            // Looked up anew each time, as earlier moves may shift it. Take A and C going in front
            // of D in A B C D: A moves from 0 to 3 and gives B C A D, then C moves from 1 to 3 and
            // gives B A C D.
            const int destination = before.isValid() ? before.row() : model->rowCount(parent);
            if (model->moveRow(source.parent(), source.row(), parent, destination))
                moved = true;
        }
        // One successful move rules the fallback out, because dropping the data as well would
        // duplicate the moved rows.
        if (moved)
            return Qt::MoveAction;
        added = controller->dropMimeData(data, Qt::MoveAction, m_dropRow, m_dropColumn, m_dropParent);
    }
    // The new rows are in the view only once its bracket is closed.
    if (added.isEmpty() || !m_view)
        return Qt::MoveAction;
    // Reached just when rows were added. After a drop that added none, the old rows stay, as
    // removing them would lose them altogether.
    QList<QPersistentModelIndex> newRows(added.cbegin(), added.cend());
    controller->clearSelect();
    const GridRow first = m_view->getRow(newRows.constFirst());
    if (first.isValid())
        m_view->setFocusedRowIndex(first.rowIndex(), Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    for (const QPersistentModelIndex &index : std::as_const(newRows)) {
        const GridRow row = m_view->getRow(QModelIndex(index));
        if (row.isValid())
            m_view->selectRow(row.rowIndex(), SelectionOperator::Select);
    }
    // The old rows go last; their persistent indexes still find them although the insertion may
    // have shifted them, and rows already gone are left out.
    QList<QModelIndex> stale;
    for (const QPersistentModelIndex &source : std::as_const(remembered)) {
        if (source.isValid())
            stale.append(source);
    }
    m_view->removeModelIndexes(stale);
    return Qt::MoveAction;
}

} // namespace Kavrin
