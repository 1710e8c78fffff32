#pragma once

#include "studio/VHDocumentContainerInplaceEdit.h"

// Component instances: the tool inserts an instance of the canvas's chosen
// component.
class VHDocumentComponentInplaceEdit : public VHDocumentContainerInplaceEdit
{
public:
    using VHDocumentContainerInplaceEdit::VHDocumentContainerInplaceEdit;

    int createCommandKind() const override { return InsertComponentCommand; }
    int editCommandKind() const override { return StartEditComponentCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
