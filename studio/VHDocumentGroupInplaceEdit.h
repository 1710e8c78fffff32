#pragma once

#include "studio/VHDocumentContainerInplaceEdit.h"

// Groups: moved, resized and framed like every container; never created by a
// tool.
class VHDocumentGroupInplaceEdit : public VHDocumentContainerInplaceEdit
{
public:
    using VHDocumentContainerInplaceEdit::VHDocumentContainerInplaceEdit;
};
