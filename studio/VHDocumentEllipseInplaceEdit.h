#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Ellipses: created with a white fill and a dark grey stroke.
class VHDocumentEllipseInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreateEllipseCommand; }
    int editCommandKind() const override { return EditEllipseCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
