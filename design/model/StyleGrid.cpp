/*
 * Repeats the children's layout rect as a cell over an area of its own and works out how many
 * columns and rows that takes. calculateRects fills the cell rect and both counts together, and
 * the getters for them call rect() first so that they read current values. The area is independent
 * of the children: doSetRect resizes the area and only moves the content.
 */
#include "design/model/StyleGrid.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleShapeStroke.h"

#include <algorithm>
#include <cmath>

StyleGrid::StyleGrid(StyleObjectTree *tree) : StyleShapeContainer(tree, StyleObjectKind::Grid) {}

StyleGrid::~StyleGrid() = default;

StyleGrid *StyleGrid::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Grid ? static_cast<StyleGrid *>(object) : nullptr;
}

const StyleGrid *StyleGrid::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

// Rounds up so that a partly covered cell counts: area 100, cell 30 and gap 10 make a step of 40,
// and 2.5 becomes 3.
int StyleGrid::cellCount(double area, double cell, double gap)
{
    const double step = cell + gap;
    // Written as negated comparisons so that NaN fails them too. The initial grid size of -1 by -1
    // also ends here with 0.
    if (!(step > 0.0) || !(area > 0.0))
        return 0;
    const double count = std::ceil(area / step);
    if (!std::isfinite(count))
        return 0;
    // Capped while still a double, because converting a value beyond the range of int is
    // undefined.
    return int(std::min(count, double(MaximumCellCount)));
}

void StyleGrid::setGridSize(const QSizeF &size)
{
    m_gridSize = size;
    invalidate();
}

void StyleGrid::setGridPaddingX(double padding)
{
    m_gridPaddingX = padding;
    invalidate();
}

void StyleGrid::setGridPaddingY(double padding)
{
    m_gridPaddingY = padding;
    invalidate();
}

QRectF StyleGrid::cellRect() const
{
    // Called for its effect, not its result: m_cellRect is a by-product of the geometry.
    rect();
    return m_cellRect;
}

int StyleGrid::columns() const
{
    rect();
    return m_columns;
}

int StyleGrid::rows() const
{
    rect();
    return m_rows;
}

void StyleGrid::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeContainer::copyFrom(source, mask);
    if (const StyleGrid *other = cast(&source)) {
        m_gridSize = other->m_gridSize;
        m_gridPaddingX = other->m_gridPaddingX;
        m_gridPaddingY = other->m_gridPaddingY;
    }
}

bool StyleGrid::equals(const StyleObject &other) const
{
    if (!StyleShapeContainer::equals(other))
        return false;
    const StyleGrid &grid = static_cast<const StyleGrid &>(other);
    return m_gridSize == grid.m_gridSize && m_gridPaddingX == grid.m_gridPaddingX
        && m_gridPaddingY == grid.m_gridPaddingY;
}

QRectF StyleGrid::calculateRects(QRectF &paintedBounds)
{
    // Its painted bounds are its own area: what children paint is not asked.
    QRectF local = childrenLayoutRect();
    m_cellRect = local;
    if (count() > 0) {
        m_columns = cellCount(m_gridSize.width(), m_cellRect.width(), m_gridPaddingX);
        m_rows = cellCount(m_gridSize.height(), m_cellRect.height(), m_gridPaddingY);
    } else {
        m_columns = 0;
        m_rows = 0;
    }
    // The grid starts at the cell's top left corner but takes its size from m_gridSize, whatever
    // the children span.
    local = QRectF(local.topLeft(), m_gridSize);
    paintedBounds = local;
    stroke().adjustRect(paintedBounds);
    return local;
}

void StyleGrid::doSetRect(const QRectF &rect, int flags)
{
    captureCanonicalSize();
    QRectF unused;
    const QRectF cell = childrenRect(children(), unused);
    // The cell keeps its present size and just moves to the new top left corner; rect's size goes
    // to the grid area below.
    layOutContent(QRectF(rect.topLeft(), cell.size()), flags);
    // The grid area always follows the new size, reported as a class change.
    aboutToChange(StyleObjectProperty::None);
    m_gridSize = rect.size();
    changed(StyleObjectProperty::None);
}

QSizeF StyleGrid::adjustedSize(const QSizeF &offered)
{
    const StyleShapePaddings &p = paddings();
    // Each axis is raised separately to the sum of its paddings: 10 by 50 offered against 16 by 8
    // gives 16 by 50.
    return offered.expandedTo(QSizeF(p.paddingLeft() + p.paddingRight(), p.paddingTop() + p.paddingBottom()));
}
