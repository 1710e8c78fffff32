#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Artboards: a new one starts at 10 x 10 among the document's artboards.
class VHDocumentArtboardInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreateArtboardCommand; }
    int editCommandKind() const override { return EditArtboardCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
