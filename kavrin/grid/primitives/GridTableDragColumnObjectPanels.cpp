// The column drag over the group-by box and the field chooser.

#include "kavrin/grid/primitives/GridTableDragColumnObject.h"

namespace Kavrin {

bool GridTableDragColumnObject::isOverFieldChooser(const QPoint &point) const
{
    Q_UNUSED(point);
    return false;
}

void GridTableDragColumnObject::showFieldChooserDropTarget(bool show)
{
    Q_UNUSED(show);
}

bool GridTableDragColumnObject::isFieldChooserDropEnabled() const
{
    return false;
}

bool GridTableDragColumnObject::checkGroupTarget(const QPoint &point, GridGroupPanelPrimitive *groupPanel,
                                                 GridColumnBase *column)
{
    Q_UNUSED(point);
    Q_UNUSED(groupPanel);
    Q_UNUSED(column);
    resetTarget();
    return false;
}

bool GridTableDragColumnObject::checkFieldChooserTarget(const QPoint &point, GridFieldChooserPanel *fieldChooserPanel,
                                                        GridColumnBase *column)
{
    Q_UNUSED(point);
    Q_UNUSED(fieldChooserPanel);
    Q_UNUSED(column);
    resetTarget();
    return false;
}

} // namespace Kavrin
