#include "kavrin/grid/views/GridHitInfo.h"

#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridHitInfo::GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column)
    : m_info(info), m_view(view), m_rect(rect),
      m_cell(view ? view->modelController() : nullptr, row, column)
{
}

GridHitInfo GridHitInfo::fromPrimitive(GridViewBase *view, GraphicPrimitive *primitive)
{
    if (!primitive)
        return GridHitInfo(None, view, QRect(), -1, -1);
    const QRect rect(primitive->mapToSite(QPoint(0, 0)), primitive->size());
    return GridHitInfo(Info(primitive->id()), view, rect, -1, -1);
}

GridRow GridHitInfo::row() const
{
    return m_cell.row();
}

} // namespace Kavrin
