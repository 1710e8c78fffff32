#pragma once

#include "kavrin/grid/primitives/GridViewSelectionObject.h"

namespace Kavrin {

// The rubber band of table views: the rows between the start row and the
// row under the cursor, in the columns whose headers the band crosses.
class GridTableViewSelectionObject : public GridViewSelectionObject
{
    Q_OBJECT
public:
    GridTableViewSelectionObject(GridViewBase *view, const QPoint &point);
    ~GridTableViewSelectionObject() override;

protected:
    void selectTo(const QPoint &point) override;
};

} // namespace Kavrin
