#include "studio/VHDocumentPathInplaceEdit.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"

StyleObject *VHDocumentPathInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleShape *shape = StyleShape::cast(createDocumentObject(StyleObjectKind::Path, parent, index));
    if (!shape)
        return nullptr;
    shape->setStroke(strokeOf(Qt::gray));
    shape->setFill(whiteFill());
    return shape;
}
