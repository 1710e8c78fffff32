#include "design/document/StyleDocumentPainter.h"

StyleDocumentPainter::StyleDocumentPainter(StyleObjectTree *tree) : StyleObjectPainter(tree) {}

StyleDocumentPainter::~StyleDocumentPainter() = default;

void StyleDocumentPainter::paint(QPainter *painter, StyleObject *object, const QRegion &exposed)
{
    if (!painter || !object)
        return;
    if (m_mode == SkipSelected && object == m_selected)
        return;
    StyleObjectPainter::paint(painter, object, exposed);
}
