/*
 * Creates artboards through the document, which alone decides their place: the parent and index
 * passed in are ignored. Failure gives null.
 */
#include "studio/VHDocumentArtboardInplaceEdit.h"

#include "design/document/IStyleDocument.h"
#include "design/model/StyleObject.h"

#include <QSize>

StyleObject *VHDocumentArtboardInplaceEdit::createObject(StyleObject *, int)
{
    IStyleDocument *doc = document();
    if (!doc)
        return nullptr;
    const int index = doc->addArtboard(QString(), QSize(10, 10));
    if (index < 0)
        return nullptr;
    return doc->object(doc->artboardAt(index));
}
