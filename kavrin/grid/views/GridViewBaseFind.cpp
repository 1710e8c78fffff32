// The view's find operations: the find panel does the searching.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

namespace Kavrin {

namespace {

// Null when there is no layout or no panel; the callers test for this and then do nothing.
GridFindPanelPrimitive *findPanel(const GridViewBase *view)
{
    return view->layout() ? view->layout()->findPanelGP() : nullptr;
}

} // namespace

// Writes one empty element, and only for a visible panel. A hidden or absent panel writes nothing
// and still counts as success.
bool GridViewBase::saveFindPanelToXML(IXmlStreamWriter *writer) const
{
    const GridFindPanelPrimitive *panel = findPanel(this);
    if (!writer || !panel || !panel->isVisible())
        return true;
    writer->writeEmptyElement(QStringLiteral("Kavrin:FindPanel"));
    writer->writeAttribute(QStringLiteral("text"), panel->text());
    // Flags are written as numbers, 1 for on and 0 for off.
    writer->writeAttribute(QStringLiteral("filter"), QStringLiteral("%1").arg(int(panel->isFilterEnabled())));
    writer->writeAttribute(QStringLiteral("caseSensitivity"),
                           QStringLiteral("%1").arg(int(panel->caseSensitivity() == Qt::CaseSensitive)));
    return true;
}

// The reader must stand on the panel's start element; otherwise false is returned and the reader
// does not move.
bool GridViewBase::loadFindPanelFromXML(IXmlStreamReader *reader)
{
    if (!reader || reader->tokenType() != QXmlStreamReader::StartElement)
        return false;
    auto attribute = [reader](const QString &name) {
        return reader->hasAttribute(name) ? reader->attributeValue(name).toString() : QString();
    };
    const QString text = attribute(QStringLiteral("text"));
    const bool filter = kvr_attributeToBool(attribute(QStringLiteral("filter")));
    const bool caseSensitive = kvr_attributeToBool(attribute(QStringLiteral("caseSensitivity")));
    if (GridFindPanelPrimitive *panel = findPanel(this)) {
        // The text comes last, so the case setting and the filter are already in place when it
        // arrives. The panel is shown before filtering is turned on because only an opened panel
        // filters.
        panel->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        panel->setVisible(true);
        if (filter)
            panel->setFilterEnabled(true);
        panel->setText(text);
    }
    // Done even when there is no panel to restore, so the reader moves past this element and the
    // caller can go on with the next one.
    reader->skipCurrentElement();
    return true;
}

// The panel's visibility is not tested here, so the search is passed on to a hidden panel too.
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

// Passing false leaves the panel's filtering as it was; it does not turn it off.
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

// Stepping is left to the panel, which holds the search text, so no position is kept in the view.
// findPrevious works the same way in the other direction.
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
