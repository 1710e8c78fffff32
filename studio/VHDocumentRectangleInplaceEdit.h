#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Rectangles: created with a white fill and a dark grey stroke.
class VHDocumentRectangleInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreateRectangleCommand; }
    int editCommandKind() const override { return EditRectangleCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
