// The view's find operations: the find panel does the searching.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

namespace {

GridFindPanelPrimitive *findPanel(const GridViewBase *view)
{
    return view->layout() ? view->layout()->findPanelGP() : nullptr;
}

} // namespace

void GridViewBase::find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter)
{
    if (GridFindPanelPrimitive *panel = findPanel(this))
        panel->find(text, caseSensitivity, filter);
}

void GridViewBase::findClear()
{
    if (GridFindPanelPrimitive *panel = findPanel(this))
        panel->findClear();
}

void GridViewBase::showFindPanel(bool filterActive)
{
    GridFindPanelPrimitive *panel = findPanel(this);
    if (!panel)
        return;
    panel->setVisible(true);
    // Only an opened panel filters; a refused opening changes nothing.
    if (filterActive && panel->isVisible())
        panel->setFilterEnabled(true);
}

void GridViewBase::hideFindPanel(bool cancel)
{
    Q_UNUSED(cancel);
    if (GridFindPanelPrimitive *panel = findPanel(this))
        panel->setVisible(false);
}

bool GridViewBase::isFindPanelVisible() const
{
    const GridFindPanelPrimitive *panel = findPanel(this);
    return panel && panel->isVisible();
}

void GridViewBase::findNext()
{
    if (GridFindPanelPrimitive *panel = findPanel(this))
        panel->forwardClicked();
}

void GridViewBase::findPrevious()
{
    if (GridFindPanelPrimitive *panel = findPanel(this))
        panel->backClicked();
}

} // namespace Kavrin
