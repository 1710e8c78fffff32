/*
 * Feeds a field chooser with the bands of a banded view, as two translated strings and a list
 * built on each call. The view is borrowed, so it must be set and must outlive the provider.
 */
#include "kavrin/grid/views/GridFieldChooserBandColumnProvider.h"

#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridTableBand.h"

GridFieldChooserBandColumnProvider::GridFieldChooserBandColumnProvider(Kavrin::GridBandedTableView *view)
    : m_view(view)
{
}

QString GridFieldChooserBandColumnProvider::caption() const
{
    return Kavrin::GridBase::tr_compatible("Bands");
}

QString GridFieldChooserBandColumnProvider::hint() const
{
    return Kavrin::GridBase::tr_compatible("Drag and drop bands here to customize layout");
}

QList<Kavrin::GridColumnBase *> GridFieldChooserBandColumnProvider::items() const
{
    // Copied one by one: a band pointer converts to a GridColumnBase pointer, but a list of them
    // does not.
    QList<Kavrin::GridColumnBase *> result;
    for (Kavrin::GridTableBand *band : m_view->bands())
        result.append(band);
    return result;
}
