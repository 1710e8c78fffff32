/*
 * Creates line objects: the base class makes the object in the document, then the stroke is set.
 */
#include "studio/VHDocumentLineInplaceEdit.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeStroke.h"

StyleObject *VHDocumentLineInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleShape *shape = StyleShape::cast(createDocumentObject(StyleObjectKind::Line, parent, index));
    // A refusal by the document reaches the caller as null.
    if (!shape)
        return nullptr;
    shape->setStroke(strokeOf(Qt::darkGray));
    return shape;
}
