#include "kavrin/grid/primitives/GridTableRowLayoutItem.h"

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableRowsLayoutEngine.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QStyle>

namespace Kavrin {

GridTableRowLayoutItem::GridTableRowLayoutItem(GridTableRowsLayoutEngine *engine)
    : GridRowLayoutItem(engine)
{
}

void GridTableRowLayoutItem::setFixedPrimitive(GraphicPrimitive *primitive, bool horizontal, bool fixed)
{
    ScrollableGraphicPrimitive::setFixedGPX(primitive, horizontal ? fixed : true);
    ScrollableGraphicPrimitive::setFixedGPY(primitive, horizontal ? true : fixed);
    primitive->setMasked(!fixed);
}

GridViewPrimitiveBase *GridTableRowLayoutItem::viewGP() const
{
    return view() ? view()->layout() : nullptr;
}

GraphicPrimitive *GridTableRowLayoutItem::rowsParent() const
{
    return engine()->hostGP();
}

void GridTableRowLayoutItem::createDataRow()
{
}

void GridTableRowLayoutItem::createGroupRow()
{
}

void GridTableRowLayoutItem::createGroupFooter()
{
}

void GridTableRowLayoutItem::addColumn(GridColumnBase *column)
{
    Q_UNUSED(column);
}

void GridTableRowLayoutItem::removeColumn(GridColumnBase *column)
{
    Q_UNUSED(column);
}

void GridTableRowLayoutItem::setGroupFooterVisible(bool visible)
{
    GridRowLayoutItem::setGroupFooterVisible(visible);
    GraphicPrimitive *footer = groupFooterGP();
    GridViewPrimitiveBase *layout = viewGP();
    if (!visible || !footer || !layout)
        return;
    updateMask(footer);
    footer->setRect(shortenedByRowHeader(rect()));
}

QRect GridTableRowLayoutItem::shortenedByRowHeader(const QRect &itemRect) const
{
    if (hasRowStyle1())
        return itemRect;
    const int header = viewGP()->rowHeaderWidth();
    QRect result = itemRect;
    if (viewGP()->orientation() == Qt::Horizontal)
        result.setLeft(result.left() + header);
    else
        result.setTop(result.top() + header);
    return result;
}

void GridTableRowLayoutItem::setGroupRowVisible(bool visible)
{
    GridRowLayoutItem::setGroupRowVisible(visible);
    GraphicPrimitive *groupRow = groupRowGP();
    if (!visible || !groupRow || !viewGP())
        return;
    updateMask(groupRow);
    groupRow->setRect(shortenedByRowHeader(rect()));
}

void GridTableRowLayoutItem::setDataRowVisible(bool visible)
{
    GridRowLayoutItem::setDataRowVisible(visible);
    GraphicPrimitive *dataRow = dataRowGP();
    if (!visible || !dataRow || !viewGP())
        return;
    dataRow->setRect(shortenedByRowHeader(rect()));
}

} // namespace Kavrin
