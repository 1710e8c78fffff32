/*
 * Drops paint calls that have no painter or object, and in SkipSelected mode those for the
 * selected object; the rest go on to the base painter.
 */
#include "design/document/StyleDocumentPainter.h"

#include "design/model/StyleObject.h"

StyleDocumentPainter::StyleDocumentPainter(StyleObjectTree *tree) : StyleObjectPainter(tree) {}

StyleDocumentPainter::~StyleDocumentPainter() = default;

void StyleDocumentPainter::paint(QPainter *painter, StyleObject *object, const QRegion &exposed)
{
    if (!painter || !object)
        return;
    if (leavesOut(object))
        return;
    StyleObjectPainter::paint(painter, object, exposed);
}

bool StyleDocumentPainter::leavesOut(StyleObject *object) const
{
    return m_mode == SkipSelected && object == m_selected;
}

bool StyleDocumentPainter::leavesOutWithin(StyleObject *object) const
{
    if (m_mode != SkipSelected || !m_selected || !object)
        return false;
    // The walk starts at the parent, so the selected object is not within itself: for root, group,
    // selected it answers true for root and group only.
    for (const StyleObject *above = m_selected->parent(); above; above = above->parent()) {
        if (above == object)
            return true;
    }
    return false;
}
