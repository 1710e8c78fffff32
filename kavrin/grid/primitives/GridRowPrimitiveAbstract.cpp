/*
 * Holds the painting and mouse handling that rows share. The view, the options and the row data
 * are fetched through the layout item at each call rather than kept here. paintEvent() lays down
 * the background, the grid lines and the group bands in that order, while paintSelection() and
 * initRowStyleOption() are helpers for derived rows. Lines, bands and cell geometry all read the
 * border widths that updateBorders() sets, so those must be current before a paint. The free
 * functions at the end serve the group caption, the group end test and the scroll offsets of table
 * rows.
 */
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace Kavrin {

namespace {

// The bands of a group indent are this wide at every zoom.
constexpr int kGroupBandExtent = 15;


} // namespace

GridRowPrimitiveAbstract::GridRowPrimitiveAbstract(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : ScrollableGraphicPrimitive(parent)
    , m_item(item)
{
    // A row starts hidden, so one created ahead of its use does not show until it is made visible.
    setVisibility(false);
}

GridRowPrimitiveAbstract::~GridRowPrimitiveAbstract() = default;

GridViewBase *GridRowPrimitiveAbstract::view() const
{
    return m_item->view();
}

GridViewPrimitiveBase *GridRowPrimitiveAbstract::viewPrimitive() const
{
    return view()->layout();
}

Qt::Orientation GridRowPrimitiveAbstract::orientation() const
{
    return viewPrimitive()->orientation();
}

bool GridRowPrimitiveAbstract::isRowSelection() const
{
    const int policy = int(view()->options()->selectionPolicy());
    return policy == 1 || policy == 3;
}

void GridRowPrimitiveAbstract::updateBorders()
{
    const GridCellMetrics &metrics = viewPrimitive()->cellMetrics();
    // Left and top stay at 0: the line between two neighbours is drawn once, by the row before it.
    setBorder(0, metrics.verticalLineWidth, 0, metrics.horizontalLineWidth);
    setBorderPen(view()->options()->gridLinePen());
}

QSize GridRowPrimitiveAbstract::fixedCorrectedSize() const
{
    QSize size = rect().size();
    GridViewPrimitiveBase *layout = viewPrimitive();
    const QSize shift(scrollX(), scrollY());
    // Scrolling shortens the row when columns are fixed at the left and lengthens it when they are
    // fixed at the right. A row 500 wide scrolled by 40 gives 460, 540, or 500 when both sides are
    // fixed, as the two steps then cancel out.
    if (layout->fixedLeftExtent() > 0)
        size -= shift;
    if (layout->fixedRightExtent() > 0)
        size += shift;
    return size;
}

int GridRowPrimitiveAbstract::rowGripExtent() const
{
    const GridViewPrimitiveBase *layout = viewPrimitive();
    return layout->cellMetrics().rowSeparators ? layout->rowSplitterSize() : 0;
}

QRect GridRowPrimitiveAbstract::cellsRect(bool excludeRowGrip) const
{
    QRect cells = boundedRect();
    const QRect indent = m_item->indentRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    // right() is the last pixel inside the indent, hence the 1: an indent from 0 to 29 puts the
    // cells at 30. A default, empty rectangle has right() at -1, so nothing is cut off.
    if (horizontal)
        cells.setLeft(cells.left() + indent.right() + 1);
    else
        cells.setTop(cells.top() + indent.bottom() + 1);

    GridViewPrimitiveBase *layout = viewPrimitive();
    const QSize shift(scrollX(), scrollY());
    if (layout->fixedLeftExtent() > 0)
        cells.setSize(cells.size() - shift);
    if (layout->fixedRightExtent() > 0)
        cells.setSize(cells.size() + shift);

    // A row without a border at its far edge keeps its full extent, even when the grip was to be
    // left out.
    if (excludeRowGrip && (horizontal ? borderBottom() : borderRight()) > 0) {
        const GridCellMetrics &metrics = layout->cellMetrics();
        // The cut is at least one pixel more than the line, so cells stay clear of the line even
        // with a thin splitter: a splitter of 1 and a line of 3 cut 4 pixels. Without row
        // separators nothing is cut.
        const int grip = metrics.rowSeparators
                             ? qMax(layout->rowSplitterSize(), metrics.horizontalLineWidth + 1)
                             : 0;
        if (horizontal)
            cells.setHeight(cells.height() - grip);
        else
            cells.setWidth(cells.width() - grip);
    }
    return cells;
}

void GridRowPrimitiveAbstract::initRowStyleOption(GridEditorStyleOption &option, const QRect &rect) const
{
    m_item->initCellStyleOption(&option, nullptr, -1, isMouseOverRecursive(), true, &rect, 0);
}

void GridRowPrimitiveAbstract::paintSelection(QPainter &painter, GridEditorStyleOption &option)
{
    const bool groupRow = m_item->kind() == GridRowLayoutItem::GroupRow;
    // A group row counts as cell selection here even when rows are selected whole, so it gets the
    // SelectItems proxy.
    const bool wholeRow = isRowSelection() && !groupRow;
    const QRect saved = option.rect;
    if (groupRow) {
        QRect shifted = option.rect;
        if (orientation() == Qt::Horizontal)
            shifted.setLeft(shifted.left() + kGroupBandExtent - borderRight());
        else
            shifted.setTop(shifted.top() + kGroupBandExtent - borderBottom());
        // Only an open group has its panel start past its own band; from left 0 with a right
        // border of 1 it starts at 14. A closed group's panel covers the whole rectangle.
        if (m_item->row().isGroupExpanded())
            option.rect = shifted;
    }

    GridBase *grid = view()->grid();
    QWidget *proxy = GridStyleSheetInfo::itemViewProxy(
        grid, wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    QStyle *style = grid->style();
    style->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, proxy);
    if (groupRow) {
        // The rectangle goes back before the item is drawn, so the item spans the full row and the
        // caller's option keeps the rectangle it came with.
        option.rect = saved;
        style->drawControl(QStyle::CE_ItemViewItem, &option, &painter, proxy);
    }
}

void GridRowPrimitiveAbstract::paintEvent(QPainter &painter)
{
    const GridViewOptions *options = view()->options();
    if (!options->isTransparentBackground()) {
        const QWidget *grid = view()->grid();
        const QBrush background = grid->palette().brush(grid->backgroundRole());
        // With equal brushes the row skips the fill and relies on what is already painted beneath
        // it.
        if (background != QBrush(options->backgroundColor()))
            painter.fillRect(boundedRect(), background);
    }
    // The bands come after the lines, so their fills and edges lie on top where the two meet.
    paintRowLines(painter);
    // Every table row keeps its group indent.
    paintGroupBands(painter);
}

void GridRowPrimitiveAbstract::paintRowLines(QPainter &painter)
{
    if (borderRight() <= 0 && borderBottom() <= 0)
        return;
    const QPen &pen = borderPen();
    // The path runs half a pen width inside the row, so the whole stroke stays within it: at width
    // 100 and pen 1 the right line is centred on 99.5 and covers pixel 99.
    const double half = pen.widthF() / 2.0;
    const QSize size = fixedCorrectedSize();
    const double w = size.width();
    const double h = size.height();
    const GridRowLayoutItem *next = m_item->nextLineItem();
    const QRect nextIndent = next ? next->indentRect() : QRect();
    const bool horizontal = orientation() == Qt::Horizontal;

    QPainterPath path;
    if (borderRight() > 0) {
        double start = 0;
        // In a turned view the next row stands to the right, so here the right line gives way to
        // that row's indent.
        if (!horizontal && !nextIndent.isEmpty())
            start = nextIndent.height() - borderBottom();
        path.moveTo(w - half, start + half);
        path.lineTo(w - half, h - half);
    }
    if (borderBottom() > 0) {
        // The line stops where the next row's indent begins: its bands draw
        // their own edge.
        double end = 0;
        // With a next indent of 30, a right border of 1 and a pen of 1, the line runs back to x
        // 29.5. With no indent it runs to the row's start.
        if (horizontal && !nextIndent.isEmpty())
            end = nextIndent.width() - borderRight();
        path.moveTo(w - half, h - half);
        path.lineTo(end + half, h - half);
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(path);
    painter.restore();
}

// Walks the group levels from the outermost inwards, one 15 pixel box for each, filling it in the
// level's colour and drawing the edge towards the next box. New rows, pinned rows, invalid rows
// and rows of negative depth get no bands. A data row of depth 2 with no left border has its boxes
// at 0, 15 and 30.
void GridRowPrimitiveAbstract::paintGroupBands(QPainter &painter)
{
    const int kind = m_item->kind();
    if (kind == GridRowLayoutItem::NewRow || kind == GridRowLayoutItem::PinnedRow)
        return;
    const GridRow &row = m_item->row();
    const int depth = row.isValid() ? row.depth() : -1;
    if (depth < 0)
        return;

    const GridViewOptions *options = view()->options();
    const GridCellMetrics &metrics = viewPrimitive()->cellMetrics();
    const int v = metrics.verticalLineWidth;
    const int h = metrics.horizontalLineWidth;
    const bool horizontal = orientation() == Qt::Horizontal;
    const int lineWidth = options->gridLineWidth();
    const double half = lineWidth / 2.0;
    const int lines = int(options->gridLines());
    // The width passed is a nominal 1, since only a result above 0 matters: it tells whether the
    // bands get separators at all.
    const bool separators = horizontal ? GridCellMetrics::verticalLineWidthFor(lines, 1) > 0
                                       : GridCellMetrics::horizontalLineWidthFor(lines, 1) > 0;
    const bool rowStyle1 = int(options->rowStyle()) == 1;

    painter.save();
    QPen pen = options->gridLinePen();
    pen.setWidth(lineWidth);
    painter.setPen(pen);

    QRect box;
    if (horizontal) {
        box = QRect(borderLeft(), 0, width() - borderLeft() - borderRight(), height());
        box.setWidth(kGroupBandExtent);
        painter.drawLine(QLineF(box.left() + half, box.top(), box.left() + half, box.bottom() + 1));
    } else {
        box = QRect(0, borderTop(), width(), height() - borderTop() - borderBottom());
        box.setHeight(kGroupBandExtent);
        painter.drawLine(QLineF(box.left(), box.top() + half, box.right() + 1, box.top() + half));
    }

    const GridRowLayoutItem *next = m_item->nextLineItem();
    const QRect nextIndentRect = next ? next->indentRect() : QRect();
    int nextIndent = horizontal ? nextIndentRect.width() : nextIndentRect.height();
    if (nextIndent < 0)
        nextIndent = 0;

    // nextIndent is what remains of the next row's indent from this level on. Above 0, the band
    // runs through the border to join the band that follows; at 0 it stops short and leaves the
    // row line visible. At depth 1 with a next indent of 15, level 0 runs through and level 1
    // stops short.
    for (int level = 0; level <= depth; ++level) {
        const QPalette palette = options->groupPalette(level);
        QRect band = box;
        if (horizontal) {
            // The strip left free at the band's end is where the separator goes: with lines of 1,
            // the first band from 0 fills 14 pixels and the separator is centred on 14.5.
            band.setWidth(band.width() - v);
            if (nextIndent == 0)
                band.setHeight(band.height() - borderBottom());
        } else {
            band.setHeight(band.height() - h);
            if (nextIndent == 0)
                band.setWidth(band.width() - borderRight());
        }
        // In this row style, data rows and group footers leave their innermost level unfilled; the
        // separator before it was already drawn by the previous pass.
        if (rowStyle1 && level == depth
            && (kind == GridRowLayoutItem::DataRow || kind == GridRowLayoutItem::GroupFooter))
            break;
        painter.fillRect(band, palette.color(QPalette::Dark));
        // A group row's own band is its last and gets no separator, so no line parts it from the
        // rest of the row.
        if (kind == GridRowLayoutItem::GroupRow && level == depth)
            break;

        if (horizontal)
            box.translate(kGroupBandExtent, 0);
        else
            box.translate(0, kGroupBandExtent);
        nextIndent = qMax(0, nextIndent - kGroupBandExtent);
        if (separators) {
            if (horizontal) {
                const double x = box.left() - v + half;
                painter.drawLine(QLineF(x, band.top(), x, band.bottom() + 1));
            } else {
                const double y = box.top() - h + half;
                painter.drawLine(QLineF(band.left(), y, band.right() + 1, y));
            }
        }
    }
    painter.restore();
}

void GridRowPrimitiveAbstract::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    if (!checkClickEvent(event, false, Qt::LeftButton))
        return;
    view()->setFocusedRowIndex(m_item->rowIndex(), event->modifiers(), GridEditor::ActivationPolicyFlag(0));
    event->accept();
}

// The hover state enters the style option through isMouseOverRecursive(), so entering the row
// needs a repaint, and so does leaving it.
void GridRowPrimitiveAbstract::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    update();
}

void GridRowPrimitiveAbstract::mouseOutEvent()
{
    update();
}

// Draws nothing, but the border widths still count: the row lines, the bands and cellsRect() are
// computed from them.
void GridRowPrimitiveAbstract::paintBorder(QPainter &painter)
{
    Q_UNUSED(painter);
}

bool kvr_isGroupEnd(const GridRow &row)
{
    if (row.type() == GridRow::DataRow)
        return row.last();
    if (row.type() == GridRow::GroupRow)
        return !row.isGroupExpanded();
    // An expanded group is not an end because its own rows come next; other row types fall through
    // to here.
    return false;
}

QString kvr_groupRowText(const GridRowLayoutItem *item)
{
    const GridRow &row = item->row();
    if (!row.isValid())
        return QString();
    GridColumnBase *column = item->view()->getColumnByModelColumn(row.groupColumn());
    if (!column)
        return QString();
    const QVariant value = row.groupValue();
    auto *bound = qobject_cast<GridColumn *>(column);
    GridEditorRepository *repository = bound ? bound->editorRepository() : nullptr;
    // The repository formats the value for display; a column that is not a GridColumn, or has no
    // repository, falls back to the variant's plain text.
    const QString text = repository ? repository->valueToText(value) : value.toString();
    // Both arguments go in with one arg() call, so a caption that itself contains %2 is not filled
    // with the value. Caption City and value Oslo give " City: Oslo".
    return QStringLiteral(" %1: %2").arg(column->caption(), text);
}

int kvr_tableRowScrollX(const GridRowPrimitiveAbstract *row)
{
    return row->orientation() == Qt::Horizontal ? row->viewPrimitive()->scrollX() : 0;
}

int kvr_tableRowScrollY(const GridRowPrimitiveAbstract *row)
{
    return row->orientation() == Qt::Horizontal ? 0 : row->viewPrimitive()->scrollY();
}

} // namespace Kavrin
