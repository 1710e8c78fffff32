#pragma once

#include "studio/VHPreviewBase.h"

// The preview window of all artboards of a document, one at a time, chosen in the box.
class VHArtboardsPreview : public VHPreviewBase
{
    Q_OBJECT
public:
    VHArtboardsPreview(IStyledObjectRender *render, QWidget *parent = nullptr);
    ~VHArtboardsPreview() override;

private:
    Q_DISABLE_COPY_MOVE(VHArtboardsPreview)
};
