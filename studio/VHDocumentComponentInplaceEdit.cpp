/*
 * Inserts an instance of the component chosen in the editor, under the given parent at the given
 * index. A missing document, repository, editor, parent or component gives null before anything is
 * created.
 */
#include "studio/VHDocumentComponentInplaceEdit.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/model/StyleObject.h"
#include "studio/VHDocumentEditor.h"

StyleObject *VHDocumentComponentInplaceEdit::createObject(StyleObject *parent, int index)
{
    IStyleDocument *doc = document();
    IStyleComponentRepository *repository = doc ? doc->componentRepository() : nullptr;
    if (!repository || !editor() || !parent)
        return nullptr;
    const int componentIndex = editor()->componentIndex();
    // With 3 components, indexes 0 to 2 pass; -1 or 3 creates nothing.
    if (componentIndex < 0 || componentIndex >= repository->componentCount())
        return nullptr;
    const StyleObjectRef component = repository->componentAt(componentIndex);
    if (!component)
        return nullptr;
    return doc->object(repository->createInstance(component, StyleObjectRef(parent), index));
}
