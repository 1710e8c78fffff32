#include "design/document/StyleDocumentPainter.h"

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
