#pragma once

#include "studio/VHDocumentInplaceEdit.h"

// Groups, components and other containers: the base frame plus the client
// area of the container.
class VHDocumentContainerInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;

    void paintFrame(QPainter *painter, StyleObject *object) override;
};
