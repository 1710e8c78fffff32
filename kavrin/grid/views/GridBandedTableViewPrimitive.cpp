#include "kavrin/grid/views/GridBandedTableViewPrimitive.h"

#include "kavrin/grid/primitives/GridBandedTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableBandPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace Kavrin {

namespace {

// A primitive's span along the columns direction.
struct Span
{
    int from;
    int to;
};

Span spanOf(const GraphicPrimitive *primitive, bool horizontal)
{
    const QRect &rect = primitive->rect();
    return horizontal ? Span{rect.left(), rect.left() + rect.width()} : Span{rect.top(), rect.top() + rect.height()};
}

bool isShown(const GraphicPrimitive *primitive)
{
    return primitive && primitive->visibility() && !primitive->rect().isEmpty();
}

} // namespace

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *viewport)
    : GridTableViewPrimitive(viewport)
{
}

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridDragDropObject *GridBandedTableViewPrimitive::createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                                                          GraphicPrimitive *source)
{
    return new GridBandedTableDragColumnObject(point, column, source);
}

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(tableView(), parent);
}

// ---- printing ----

// Bands nest and a bottom band may stack its columns in several lines, so a
// sheet cannot be filled by walking the columns one after another: every
// header part is printed where the header panel places it, shifted by where
// the sheet begins. A sheet begins at a column's start, so that the rows,
// moved on by the same distance, stay under their headers.
bool GridBandedTableViewPrimitive::printHeader(QPainter *painter, int *extent, int *column)
{
    auto *view = qobject_cast<GridBandedTableView *>(GridViewPrimitiveBase::view());
    auto *panel = static_cast<GridBandedTableHeaderPanelPrimitive *>(headerPanelGP());
    if (!painter || !extent || !column || !view || !panel)
        return true;
    const bool horizontal = orientation() == Qt::Horizontal;

    // Where the sheet begins in the header: at the resume column, or at the
    // corner on the first sheet.
    const GraphicPrimitive *resume = *column >= 0 ? columnPrimitive(view->getColumn(*column)) : nullptr;
    if (*column >= 0 && !isShown(resume))
        return true;
    const int from = resume ? spanOf(resume, horizontal).from : 0;
    const int full = *extent;
    const int to = from + full;

    // The next sheet begins with the first column that does not fit, which
    // this sheet leaves out whole. One that alone is longer than a sheet is
    // printed cut once: the next sheet begins with the column that starts
    // after it.
    int next = std::numeric_limits<int>::max();
    int nextAfterLong = std::numeric_limits<int>::max();
    int nextColumn = -1;
    int nextAfterLongColumn = -1;
    int end = from;
    for (GridColumnBase *base : view->columns()) {
        const GraphicPrimitive *header = columnPrimitive(base);
        if (!isShown(header) || !view->hasVisibleParent(base))
            continue;
        const Span span = spanOf(header, horizontal);
        end = std::max(end, span.to);
        if (span.from <= from)
            continue;
        if (span.to > to && span.from < next) {
            next = span.from;
            nextColumn = base->index();
        }
        if (span.from < nextAfterLong) {
            nextAfterLong = span.from;
            nextAfterLongColumn = base->index();
        }
    }
    bool complete = false;
    if (end <= to) {
        complete = true;
    } else if (nextColumn < 0) {
        // Only columns that begin before the sheet run past it.
        if (nextAfterLongColumn < 0) {
            complete = true;
            end = to;
        } else {
            next = nextAfterLong;
            nextColumn = nextAfterLongColumn;
        }
    }
    // What this sheet shows ends where the next sheet begins.
    const int cut = complete ? end : next;

    painter->save();
    if (horizontal)
        painter->setClipRect(QRect(0, 0, std::min(full, cut - from), columnsHeight()), Qt::IntersectClip);
    else
        painter->setClipRect(QRect(0, 0, columnsWidth(), std::min(full, cut - from)), Qt::IntersectClip);
    // Where no header stands (beside a band of fewer lines) the view's
    // ground shows on screen; the paper would show white.
    const GridViewOptions *options = view->options();
    const int groundExtent = std::min(full, (horizontal ? columnsWidth() : columnsHeight()) - from);
    if (options && !options->isTransparentBackground() && groundExtent > 0)
        painter->fillRect(horizontal ? QRect(0, 0, groundExtent, columnsHeight())
                                     : QRect(0, 0, columnsWidth(), groundExtent),
                          options->backgroundColor());
    if (from == 0) {
        for (GridColumnQuickButtonPrimitive *button : {panel->quickBandsButton(), panel->quickColumnsButton()}) {
            if (!isShown(button))
                continue;
            painter->save();
            painter->translate(button->rect().topLeft());
            button->printSection(*painter);
            painter->restore();
        }
    }
    for (GridTableBand *band : view->rootBands())
        printBand(painter, from, std::min(to, cut), band);
    painter->restore();
    if (horizontal)
        painter->translate(0, columnsHeight());
    else
        painter->translate(columnsWidth(), 0);

    if (complete) {
        *extent = full - (end - from);
        return true;
    }
    *extent = full - (next - from);
    *column = nextColumn;
    return false;
}

void GridBandedTableViewPrimitive::printBand(QPainter *painter, int from, int to, GridTableBand *band)
{
    if (!band || !band->isVisible())
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    const auto printAt = [painter, from, to, horizontal](GraphicPrimitive *primitive, bool column) {
        if (!isShown(primitive))
            return;
        const Span span = spanOf(primitive, horizontal);
        if (span.to <= from || span.from >= to)
            return;
        // A column that begins on this sheet and runs past its end is left
        // whole to the next; bands run on over the sheets they span.
        if (column && span.to > to && span.from > from)
            return;
        painter->save();
        const QPoint at = primitive->rect().topLeft();
        painter->translate(horizontal ? QPoint(at.x() - from, at.y()) : QPoint(at.x(), at.y() - from));
        primitive->print(*painter);
        painter->restore();
    };
    printAt(band->columnGP(), false);
    if (!band->isBottomBand()) {
        for (GridTableBand *child : band->bands())
            printBand(painter, from, to, child);
        return;
    }
    for (GridBandedTableColumn *column : band->columns())
        printAt(columnPrimitive(column), true);
}

} // namespace Kavrin
