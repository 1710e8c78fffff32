/*
 * Creates a rectangle object, then styles it through its shape interface; the result is null when
 * the cast yields no shape.
 */
#include "studio/VHDocumentRectangleInplaceEdit.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"

StyleObject *VHDocumentRectangleInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleObject *object = createDocumentObject(StyleObjectKind::Rect, parent, index);
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return nullptr;
    // Each path from here must reach endUpdate, or the update stays open.
    object->beginUpdate();
    shape->setStroke(strokeOf(Qt::darkGray));
    shape->setFill(whiteFill());
    object->endUpdate();
    return object;
}
