#include "studio/VHDocumentTextInplaceEdit.h"

#include "design/model/StyleShapeFill.h"
#include "design/model/StyleText.h"

#include <QObject>

StyleObject *VHDocumentTextInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleText *text = StyleText::cast(createDocumentObject(StyleObjectKind::Text, parent, index));
    if (!text)
        return nullptr;
    text->beginUpdate();
    text->setFill(whiteFill());
    text->setText(QObject::tr("Text"));
    text->endUpdate();
    return text;
}
