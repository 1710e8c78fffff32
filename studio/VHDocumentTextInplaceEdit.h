#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Text objects: a new one reads "Text" on a white fill.
class VHDocumentTextInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreateTextCommand; }
    int editCommandKind() const override { return EditTextCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
