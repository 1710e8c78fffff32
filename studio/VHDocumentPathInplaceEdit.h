#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Paths: created with a grey stroke and a white fill.
class VHDocumentPathInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreatePathCommand; }
    int editCommandKind() const override { return EditPathCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
