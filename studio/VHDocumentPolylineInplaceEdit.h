#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Polylines (polygon objects): created as a small closed diamond with a dark grey
// stroke.
class VHDocumentPolylineInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    int createCommandKind() const override { return CreatePolylineCommand; }
    int editCommandKind() const override { return EditPolylineCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
};
