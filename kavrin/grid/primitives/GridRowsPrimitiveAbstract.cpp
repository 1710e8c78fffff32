/*
 * Fits the parts of a rows area that do not scroll around the rows that do. layoutFixedRows does
 * this from the view's layout, options and controller and from the two extents stored by
 * setPinnedExtents, so the extents have to be set before it runs. A press handled here closes the
 * editor and then clears the focused row, and a cell drag is tested as a drop without a target
 * row.
 */
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowSplitterPrimitive.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

namespace {

constexpr int SplitterExtent = GridRowSplitterPrimitive::Thickness;

GridRowSplitterPrimitive *createSplitter(GridViewBase *view, GraphicPrimitive *parent)
{
    auto *splitter = new GridRowSplitterPrimitive(view, parent);
    // Hidden until layoutFixedRows has decided whether the bar is needed and given it a place.
    splitter->setVisibility(false);
    return splitter;
}

} // namespace

// The new-row line is not made here: it stays null, and is skipped in layout, until setNewRowGP is
// given one.
GridRowsPrimitiveAbstract::GridRowsPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(parent)
    , m_view(view)
    , m_newRowSplitter(createSplitter(view, this))
    , m_topPinnedSplitter(createSplitter(view, this))
    , m_bottomPinnedSplitter(createSplitter(view, this))
{
}

GridRowsPrimitiveAbstract::~GridRowsPrimitiveAbstract()
{
    // The items' primitives are children of this one: they go with the engine.
    delete m_layoutEngine;
    m_layoutEngine = nullptr;
}

GridViewPrimitiveBase *GridRowsPrimitiveAbstract::viewGP() const
{
    return m_view ? m_view->layout() : nullptr;
}

void GridRowsPrimitiveAbstract::setLayoutEngine(GridRowsLayoutEngine *engine)
{
    // The old engine goes first, so the argument must be another engine or null, not the one
    // already held.
    delete m_layoutEngine;
    m_layoutEngine = engine;
}

void GridRowsPrimitiveAbstract::setPinnedExtents(int top, int bottom)
{
    m_topPinnedExtent = top;
    m_bottomPinnedExtent = bottom;
}

// Clearing each pointer lets a second call pass without effect. layoutFixedRows uses the pinned
// bars without a null check, so it must not place rows after this.
void GridRowsPrimitiveAbstract::deleteFixedParts()
{
    delete m_newRowGP;
    m_newRowGP = nullptr;
    delete m_newRowSplitter;
    m_newRowSplitter = nullptr;
    delete m_topPinnedSplitter;
    m_topPinnedSplitter = nullptr;
    delete m_bottomPinnedSplitter;
    m_bottomPinnedSplitter = nullptr;
}

QRect GridRowsPrimitiveAbstract::newRowRect() const
{
    return m_newRowGP ? m_newRowGP->contentRect() : QRect();
}

void GridRowsPrimitiveAbstract::calculatePinnedExtents()
{
    setPinnedExtents(0, 0);
}

void GridRowsPrimitiveAbstract::layoutFixedRows()
{
    GridViewPrimitiveBase *layout = viewGP();
    // A null view gives a null layout, so the first test also covers m_view in the second. Leaving
    // here keeps the earlier geometry and visibility.
    if (!layout || !m_view->options())
        return;
    const GridViewOptions *options = m_view->options();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int contentWidth = layout->columnsWidth();
    const int contentHeight = layout->columnsHeight();
    const QRect scrolled = layout->scrollableRowsRect();
    const int place = options->newRowPlace();

    if (m_newRowGP && m_newRowSplitter) {
        const int newRow = layout->newRowHeight();
        if (place == AtBeginning || place == AtEnd) {
            // While a row is being added the engine's new-row item shows it here.
            m_newRowGP->setVisibility(!(m_view->modelController() && m_view->modelController()->isNewRowMode()));
            m_newRowSplitter->setVisibility(true);
            m_newRowSplitter->setBorderBrush(options->gridLineBrush());
            QRect line;
            QRect splitter;
            if (place == AtBeginning) {
                if (horizontal) {
                    line = QRect(0, 0, contentWidth, newRow);
                    splitter = QRect(0, line.bottom() + 1, contentWidth, SplitterExtent);
                } else {
                    line = QRect(0, 0, newRow, contentHeight);
                    splitter = QRect(line.right() + 1, 0, SplitterExtent, contentHeight);
                }
            } else if (horizontal) {
                // The bottom extent includes the line, which takes its outer end. With scrolled
                // rows at top 40 and height 200, an extent of 60 and a line of 24, the line starts
                // at 40 + 200 + 60 - 24 = 276 and its bar ends just above.
                line = QRect(0, scrolled.top() + scrolled.height() + m_bottomPinnedExtent - newRow, contentWidth,
                             newRow);
                splitter = QRect(0, line.top() - SplitterExtent, contentWidth, SplitterExtent);
            } else {
                line = QRect(scrolled.left() + scrolled.width() + m_bottomPinnedExtent - newRow, 0, newRow,
                             contentHeight);
                splitter = QRect(line.left() - SplitterExtent, 0, SplitterExtent, contentHeight);
            }
            // Set even while the line is hidden for a row being added, because newRowRect takes
            // that row's place from it.
            m_newRowGP->setRect(line);
            m_newRowSplitter->setRect(splitter);
        } else {
            m_newRowGP->setVisibility(false);
            m_newRowSplitter->setVisibility(false);
            // Hiding is not enough: newRowRect asks for the line's geometry without checking
            // whether it is visible.
            m_newRowGP->setRect(QRect(0, 0, 0, 0));
            m_newRowSplitter->setRect(QRect(0, 0, 0, 0));
        }
    }

    const GridModelController *controller = m_view->modelController();
    const bool pinnedAtBeginning = controller && controller->getPinnedGridRowAtBeginningCount() > 0;
    const bool pinnedAtEnd = controller && controller->getPinnedGridRowAtEndCount() > 0;
    m_topPinnedSplitter->setVisibility(pinnedAtBeginning);
    if (pinnedAtBeginning) {
        // The top extent includes this bar, which takes its last pixels, next to the scrolled
        // rows. Its place is left alone while no rows are pinned there.
        m_topPinnedSplitter->setRect(horizontal
                                         ? QRect(0, m_topPinnedExtent - SplitterExtent, contentWidth, SplitterExtent)
                                         : QRect(m_topPinnedExtent - SplitterExtent, 0, SplitterExtent, contentHeight));
    }
    m_bottomPinnedSplitter->setVisibility(pinnedAtEnd);
    if (pinnedAtEnd) {
        // This bar takes the first pixels after the scrolled rows, at 240 in the numbers above.
        m_bottomPinnedSplitter->setRect(
            horizontal ? QRect(0, scrolled.top() + scrolled.height(), contentWidth, SplitterExtent)
                       : QRect(scrolled.left() + scrolled.width(), 0, SplitterExtent, contentHeight));
    }
}

void GridRowsPrimitiveAbstract::updateLayout()
{
    ScrollableGraphicPrimitive::updateLayout();
}

void GridRowsPrimitiveAbstract::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    ScrollableGraphicPrimitive::mousePressEvent(point, event);
    if (!m_view)
        return;
    // Leaving the edited cell posts its value, as any focus change does; a
    // value the editor or the model refuses keeps the editor open and the focus.
    if (!m_view->closeEditor())
        return;
    // The index -1 means no row. It is set only after closeEditor succeeds, so a refused value
    // still has its row focused.
    m_view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
}

GraphicPrimitive::DropResult GridRowsPrimitiveAbstract::checkDragDropEvent(const QPoint &point,
                                                                          GridDragDropObject *object)
{
    // Where no row is hit, data goes to the end of the view's rows.
    if (auto *drag = qobject_cast<GridCellDragObject *>(object))
        return drag->checkDropTarget(0, false, nullptr) ? DropAccepted : DropNone;
    return ScrollableGraphicPrimitive::checkDragDropEvent(point, object);
}

} // namespace Kavrin
