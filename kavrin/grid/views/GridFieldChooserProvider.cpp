/*
 * Supplies a field chooser with a view's columns in one of two orders. The base provider returns
 * the view's own list, while the card variant walks the top items of the layout's header. Both ask
 * the view at call time, so the result follows the layout of that moment and is not updated later.
 */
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

#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

GridFieldChooserCardColumnProvider::GridFieldChooserCardColumnProvider(GridViewBase *view)
    : GridFieldChooserColumnProvider(view), m_cardView(view)
{
}

QList<GridColumnBase *> GridFieldChooserCardColumnProvider::items() const
{
    const GridViewPrimitiveBase *layout = m_cardView->layout();
    const GridColumnHeaderLayout *header = layout ? layout->headerLayout() : nullptr;
    // Without a layout or header there is no card order to follow, so the view's own order stands
    // in.
    if (!header)
        return GridFieldChooserColumnProvider::items();
    QList<GridColumnBase *> columns;
    for (const GridColumnHeaderItem *item : header->topItems())
        columns.append(item->object());
    return columns;
}

} // namespace Kavrin
