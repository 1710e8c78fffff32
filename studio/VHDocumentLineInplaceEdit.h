/*
 * Supplies the history kinds and object creation for lines, while the frame, handles and drags
 * come from the base editor.
 */
#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Lines: created with a dark grey stroke.
class VHDocumentLineInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreateLineCommand; }
    int editCommandKind() const override { return EditLineCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
