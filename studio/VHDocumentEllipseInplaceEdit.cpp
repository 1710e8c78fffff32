/*
 * Supplies the new ellipse that beginEdit, with its command already open, then binds, positions
 * and selects.
 */
#include "studio/VHDocumentEllipseInplaceEdit.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"

StyleObject *VHDocumentEllipseInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleShape *shape = StyleShape::cast(createDocumentObject(StyleObjectKind::Ellipse, parent, index));
    // Without a document or a parent nothing is created; returning null makes beginEdit cancel the
    // command it opened.
    if (!shape)
        return nullptr;
    shape->setStroke(strokeOf(Qt::darkGray));
    shape->setFill(whiteFill());
    return shape;
}
