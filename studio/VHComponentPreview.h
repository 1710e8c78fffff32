#pragma once

#include "studio/VHPreviewBase.h"

// The preview window of a component, with a box to choose the state shown.
class VHComponentPreview : public VHPreviewBase
{
    Q_OBJECT
public:
    VHComponentPreview(IStyledObjectRender *render, QWidget *parent = nullptr);
    ~VHComponentPreview() override;

private:
    Q_DISABLE_COPY_MOVE(VHComponentPreview)
};
