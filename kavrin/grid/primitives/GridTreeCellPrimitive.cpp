/*
 * Adds tree branches to a table cell. Each tree level takes one indent-wide strip before the
 * content, and the strip of the row's own level holds the mark that opens or closes the row.
 * depth() drives it all: leftIndent() pushes the content aside, branchRect() finds the mark, and
 * paintEditor() draws the strips. A press or double click on the mark is kept from the base class,
 * while moves go on to it after setting the hover flag that painting reads.
 */
#include "kavrin/grid/primitives/GridTreeCellPrimitive.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridTreeViewOptions.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace Kavrin {

GridTreeCellPrimitive::GridTreeCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                                             GridColumnBase *column)
    : GridTableCellPrimitive(view, parent, item, column)
{
}

GridTreeCellPrimitive::~GridTreeCellPrimitive() = default;

int GridTreeCellPrimitive::depth() const
{
    const GridModelDataBinding *binding = dataBinding();
    const GridRow &row = gridRow();
    // Depth 0 makes this a plain table cell: no extra indent, no strips and no mark.
    if (!binding || !row.isValid())
        return 0;
    return view()->modelController()->treeDepth(row, binding->column());
}

int GridTreeCellPrimitive::indentation() const
{
    const GridTreeViewOptions *options = GridTreeViewOptions::get(view());
    return options ? options->indentation() : 0;
}

int GridTreeCellPrimitive::branchStart() const
{
    // The base class's indent is named on purpose: the override already counts the strips and
    // would put their start behind them.
    return boundedRect().left() + GridTableCellPrimitive::leftIndent();
}

int GridTreeCellPrimitive::leftIndent() const
{
    // A base indent of 4, an indentation of 20 and a depth of 2 give 44.
    return GridTableCellPrimitive::leftIndent() + indentation() * depth();
}

QRect GridTreeCellPrimitive::branchRect() const
{
    const int level = depth();
    // A row without children has no mark. The empty rectangle contains no point, so its presses
    // fall through to the base class.
    if (level <= 0 || !view()->modelController()->hasChildren(gridRow()))
        return QRect();
    const int indent = indentation();
    const QRect bounds = boundedRect();
    QStyleOption option;
    if (GraphicControl *host = control())
        option.initFrom(host);
    // Only the last strip is offered to the style, which picks the mark's area within it. With the
    // start at 4, an indent of 20 and level 3, the strip begins at 44 and is 20 wide.
    option.rect = QRect(branchStart() + indent * (level - 1), bounds.top(), indent, bounds.height());
    const QWidget *host = control();
    // Without a host control the grid's style is asked instead.
    const QStyle *style = host ? host->style() : view()->grid()->style();
    return style->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, host);
}

void GridTreeCellPrimitive::paintEditor(QPainter &painter, GridEditorStyleOption *option)
{
    const int level = depth();
    GraphicControl *host = control();
    if (level > 0 && host) {
        const GridModelController *controller = view()->modelController();
        const GridRow &row = gridRow();
        const int indent = indentation();

        // Works on a copy, so the base class gets its own option with state, palette and rectangle
        // unchanged.
        GridEditorStyleOption branch(*option);
        // The hover state of the cell must not light up the branches; the last strip gets it back
        // only while the pointer is on the mark.
        branch.state &= ~QStyle::State_MouseOver;
        branch.state |= QStyle::State_Sibling;
        branch.rect = boundedRect();
        branch.rect.setLeft(branchStart());
        // On a selected row the marks stand on the highlight: they take the
        // row's selected text colour, as its text does.
        if (branch.state.testFlag(QStyle::State_Selected)) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                const QBrush ink = branch.palette.brush(group, QPalette::HighlightedText);
                for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                                 QPalette::Dark, QPalette::Mid, QPalette::Shadow})
                    branch.palette.setBrush(group, role, ink);
            }
        }
        // Ancestor levels are drawn as continuing lines, whatever the
        // ancestors' own siblings are.
        for (int current = 1; current <= level; ++current) {
            // The rectangle first reaches to the cell's right edge, so it is cut to one strip
            // before drawing and moved on by one indent after.
            branch.rect.setWidth(indent);
            if (current < level) {
                branch.state &= ~(QStyle::State_Item | QStyle::State_Children);
            } else {
                branch.state |= QStyle::State_Item;
                branch.state.setFlag(QStyle::State_MouseOver, m_branchHovered);
                branch.state.setFlag(QStyle::State_Children, controller->hasChildren(row));
                branch.state.setFlag(QStyle::State_Open, controller->isRowExpanded(row));
                // For the last child at level 3, strips 1 and 2 run on as plain lines, while strip
                // 3 is drawn as an item whose line stops at this row.
                if (!controller->hasMoreSiblings(row))
                    branch.state &= ~QStyle::State_Sibling;
            }
            host->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, host);
            branch.rect.translate(indent, 0);
        }
    }
    // The content comes after the branches, and is all that is painted at depth 0 or without a
    // host.
    GridTableCellPrimitive::paintEditor(painter, option);
}

void GridTreeCellPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    if (!branchRect().contains(point)) {
        GridTableCellPrimitive::mousePressEvent(point, event);
        return;
    }
    GridModelController *controller = view()->modelController();
    // A copy: collapsing relays the rows, and this cell's row may change.
    const GridRow row = gridRow();
    // The base class's press handling is not run for the mark, so a toggle does nothing else that
    // a press on the cell would do.
    if (controller->isRowExpanded(row))
        controller->collapseRow(row);
    else
        controller->expandRow(row);
    event->accept();
}

void GridTreeCellPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    // The press of the same double click has toggled the record already.
    if (branchRect().contains(point)) {
        event->accept();
        return;
    }
    GridTableCellPrimitive::mouseDoubleClickEvent(point, event);
}

void GridTreeCellPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    const QRect branch = branchRect();
    // Rows without a mark skip the repaint; otherwise the mark alone is redrawn, not the whole
    // cell.
    if (!branch.isEmpty()) {
        m_branchHovered = branch.contains(point);
        update(branch);
    }
    GridTableCellPrimitive::mouseMoveEvent(point, event);
}

void GridTreeCellPrimitive::mouseOutEvent()
{
    // The pointer can leave the cell straight from the mark, with no further move to clear the
    // flag.
    m_branchHovered = false;
    GridTableCellPrimitive::mouseOutEvent();
}

} // namespace Kavrin
