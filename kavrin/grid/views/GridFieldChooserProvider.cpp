#include "kavrin/grid/views/GridFieldChooserProvider.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridFieldChooserColumnProvider::GridFieldChooserColumnProvider(GridViewBase *view)
    : m_view(view)
{
}

QString GridFieldChooserColumnProvider::caption() const
{
    return GridBase::tr_compatible("Columns");
}

QString GridFieldChooserColumnProvider::hint() const
{
    return GridBase::tr_compatible("Drag and drop columns here to customize layout");
}

QList<GridColumnBase *> GridFieldChooserColumnProvider::items() const
{
    return m_view->columns();
}

} // namespace Kavrin
