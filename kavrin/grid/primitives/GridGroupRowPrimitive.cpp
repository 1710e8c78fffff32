/*
 * Paints a group's row and turns mouse input on it into focus changes, click signals and expanding
 * or collapsing. The row owns a branch button that works on the same layout item, so a press on
 * the button and a double click on the row both end in that item's toggle. The button must be
 * placed before the row paints, since the caption starts where the button ends. The table variant
 * adds scrolling by shifting the painter before the common painting.
 */
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cmath>

namespace Kavrin {

namespace {

// The branch button's side at zoom 1.
constexpr int BranchButtonSide = 15;

} // namespace

GridGroupRowPrimitive::GridGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
{
    m_branchButton = new GridTableGroupBranchButton(this, item);
    m_branchButton->setId(16);
}

GridGroupRowPrimitive::~GridGroupRowPrimitive()
{
    delete m_branchButton;
}

// Shared by the caption, the focus frame and the branch arrow, so that all three agree on one row.
// An unselected row starts from the bright text colour and adjusts it to a contrast of 4.5 against
// the dark shade.
QColor kvr_groupRowTextColor(const QPalette &groupPalette, bool selected)
{
    if (selected)
        return groupPalette.color(QPalette::HighlightedText);
    // The group's ground is its palette's dark shade.
    return kvr_colorWithContrast(groupPalette.color(QPalette::BrightText), groupPalette.color(QPalette::Dark), 4.5);
}

// Paints from back to front: the base row, the ground with its selection, the caption and last the
// focus frame, which would otherwise be painted over.
void GridGroupRowPrimitive::paintEvent(QPainter &painter)
{
    GridRowPrimitiveAbstract::paintEvent(painter);
    const QRect cells = cellsRect(false);
    const GridViewOptions *options = view()->options();
    const int depth = item()->row().isValid() ? item()->row().depth() : 0;
    const QPalette groupPalette = options->groupPalette(depth);

    GridEditorStyleOption option;
    initRowStyleOption(option, cells);
    // The style paints the alternate ground, which carries the group's colour.
    option.palette.setBrush(QPalette::AlternateBase, groupPalette.brush(QPalette::Dark));
    // Goes with the brush set above: the replaced colour counts only for an item marked as
    // alternate.
    option.features |= QStyleOptionViewItem::Alternate;
    const QBrush textBrush(kvr_groupRowTextColor(groupPalette, option.state & QStyle::State_Selected));
    paintSelection(painter, option);

    // With this place the caption is left out altogether, while the ground above and the focus
    // frame below are still painted.
    if (int(options->groupSummaryPlace()) != 1) {
        painter.save();
        painter.setPen(QPen(textBrush, 1));
        painter.setFont(kvr_zoomedFont(kvr_getGroupRowFont(depth, *options), options->zoomFactor()));
        QWidget *grid = view()->grid();
        // The style's margin knows nothing of the view's zoom, so it is scaled here: 4 at zoom 1.5
        // becomes 6.
        const int margin = int(std::lround(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid) * options->zoomFactor()));
        QRect text = cells.adjusted(margin, margin, -margin, -margin);
        const bool rowStyle1 = int(options->rowStyle()) == 1;
        const QString caption = kvr_groupRowText(item());
        const QFontMetrics metrics = painter.fontMetrics();
        if (orientation() == Qt::Horizontal) {
            // Replaces the left margin by the button's right end; the right edge stays, so the
            // text gets narrower and is elided to what is left.
            text.setLeft(m_branchButton->left() + m_branchButton->width());
            const QString elided = metrics.elidedText(caption, Qt::ElideRight, text.width());
            Qt::Alignment alignment = rowStyle1 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignTop);
            if (options->groupSummaryPlace() == GridViewOptions::SummaryUnderGroupCaption) {
                // The summaries take a band under the caption: the caption
                // stands centred with its arrow in the band above them.
                text.setTop(cells.top());
                text.setHeight(qMin(cells.height(), kvr_getGroupRowHeight(depth, grid, *options)));
                alignment = Qt::AlignLeft | Qt::AlignVCenter;
            }
            painter.drawText(text, alignment, elided);
        } else {
            text.setTop(m_branchButton->top() + m_branchButton->height());
            const QString elided = metrics.elidedText(caption, Qt::ElideRight, text.height());
            painter.rotate(-90);
            // After the turn by -90 degrees, x runs up the row and y runs to the right. A text
            // area at (4, 20) of 30 x 100 thus becomes (-120, 4) of 100 x 30, and the caption
            // reads from bottom to top. That is also why it is elided to the area's height.
            const QRect turned(-text.height() - text.top(), text.left(), text.height(), text.width());
            painter.drawText(turned, rowStyle1 ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignTop),
                             elided);
        }
        painter.restore();
    }

    if (options->isFocusFrameEnabled() && item()->isFocused() && control() && control()->hasFocus())
        kvr_drawFocusRect(&painter, textBrush.color(), cells, control());
}

void GridGroupRowPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    Q_UNUSED(event);
    GridViewBase *gridView = view();
    // Nothing is done for a row that has the focus already, nor in new row mode, where moving the
    // mouse must not take the focus away.
    if (gridView->options()->isFocusFollowsMouse() && !item()->isFocused()
        && !gridView->modelController()->isNewRowMode())
        gridView->setFocusedRowIndex(item()->rowIndex(), Qt::NoModifier, GridEditor::FocusFollowsMouse);
}

// A release that ends a double click sends only rowDblClicked, not rowClicked as well. The
// arguments live on the stack, so a receiver may use the pointer only while the signal is being
// delivered.
void GridGroupRowPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    GridViewBase *gridView = view();
    if (isLeftButtonDblClicked() && isMouseOverRecursive()) {
        RowClickEventArgs args(item()->row());
        Q_EMIT gridView->rowDblClicked(&args);
    } else if (checkClickEvent(event, false, Qt::LeftButton)) {
        RowClickEventArgs args(item()->row());
        Q_EMIT gridView->rowClicked(&args);
    }
}

// The group toggles here, on the second press, while the double click signal waits for the
// release. A drag in progress suppresses the toggle.
void GridGroupRowPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    if (control() && control()->dragDropState() == GridDragDropObject::Running)
        return;
    if (event->button() == Qt::LeftButton)
        item()->toggleGroupExpanded();
}

// A group row leaves the drag to the rows primitive. The point goes through site coordinates,
// because the two primitives have different origins.
GridDragDropObject *GridGroupRowPrimitive::createDragDropObject(const QPoint &point)
{
    GridRowsPrimitiveAbstract *rows = viewPrimitive()->rowsGP();
    if (!rows)
        return nullptr;
    return rows->createDragDropObject(rows->mapFromSite(mapToSite(point)));
}

GridTableGroupRowPrimitive::GridTableGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridGroupRowPrimitive(parent, item)
{
}

void GridTableGroupRowPrimitive::paintEvent(QPainter &painter)
{
    // Shifted before the common painting, so that ground, caption and focus frame move together.
    // With a fixed left part the painter is left where it is.
    if (viewPrimitive()->fixedLeftExtent() <= 0)
        painter.translate(-scrollX(), -scrollY());
    GridGroupRowPrimitive::paintEvent(painter);
}

int GridTableGroupRowPrimitive::scrollX() const
{
    return kvr_tableRowScrollX(this);
}

int GridTableGroupRowPrimitive::scrollY() const
{
    return kvr_tableRowScrollY(this);
}

GridTableGroupBranchButton::GridTableGroupBranchButton(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GraphicPrimitive(parent)
    , m_item(item)
{
}

// The button is a square of 15 times the zoom, rounded: 23 at zoom 1.5. In a horizontal view at
// zoom 1, an indent 20 wide and a group height of 35 put it at (20, 10). A vertical view swaps the
// axes, so the indent's height sets its y.
void GridTableGroupBranchButton::place(const QRect &indent, int groupHeight, bool horizontal)
{
    GridViewBase *view = m_item->view();
    const int side = int(std::lround(BranchButtonSide * view->options()->zoomFactor()));
    const QRect box = horizontal ? QRect(indent.width(), 0, side, groupHeight)
                                 : QRect(0, indent.height(), groupHeight, side);
    const Qt::Alignment alignment = horizontal ? Qt::AlignCenter : Qt::AlignVCenter;
    setRect(QStyle::alignedRect(view->grid()->layoutDirection(), alignment, QSize(side, side), box));
}

void GridTableGroupBranchButton::paintEvent(QPainter &painter)
{
    const GridRow &row = m_item->row();
    if (!row.isValid())
        return;
    GridViewBase *view = m_item->view();
    const bool expanded = row.isGroupExpanded();
    if (int(view->options()->rowStyle()) == 1) {
        // One pixel is kept free on each side: a button of 15 gets an icon of 13.
        const QSize size = rect().size() - QSize(2, 2);
        const QIcon icon = kvr_getGridIcon(expanded ? GridThemeManager::GroupExpandedIcon
                                                    : GridThemeManager::GroupCollapsedIcon,
                                           size, view->grid());
        const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, QRect(QPoint(0, 0), rect().size()));
        icon.paint(&painter, target);
        return;
    }
    QStyleOptionViewItem option;
    QWidget *grid = view->grid();
    option.initFrom(control() ? static_cast<QWidget *>(control()) : grid);
    // The style draws its arrow at its own size: drawn at zoom 1 and scaled.
    const double zoom = view->options()->zoomFactor() > 0 ? view->options()->zoomFactor() : 1.0;
    // The painter's scale undoes this division: a button of 30 at zoom 2 is described to the style
    // as 15 and comes out as 30 again.
    option.rect = QRect(0, 0, int(std::lround(width() / zoom)), int(std::lround(height() / zoom)));
    // Styles draw the expand arrow only for a branch that has children; the open flag then chooses
    // its direction.
    option.state |= QStyle::State_Children | QStyle::State_Item;
    if (expanded)
        option.state |= QStyle::State_Open;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    // The arrow lies on the group row's shade: it takes the caption's colour.
    const QColor mark = kvr_groupRowTextColor(view->options()->groupPalette(row.depth()), m_item->isSelected());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        option.palette.setColor(role, mark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    grid->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, grid);
    painter.restore();
}

// Toggles on the press itself, without waiting for a release, and accepts the event as handled.
void GridTableGroupBranchButton::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    if (event->button() == Qt::LeftButton && isMouseOverRecursive()) {
        event->accept();
        m_item->toggleGroupExpanded();
    }
}

// The hover look is chosen while painting, so entering and leaving both have to ask for a repaint,
// which goes through the row's item.
void GridTableGroupBranchButton::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    m_item->update();
}

void GridTableGroupBranchButton::mouseOutEvent()
{
    m_item->update();
}

} // namespace Kavrin
