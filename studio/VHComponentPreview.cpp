/*
 * Adds only construction and destruction to VHPreviewBase, which gets both arguments.
 */
#include "studio/VHComponentPreview.h"

VHComponentPreview::VHComponentPreview(IStyledObjectRender *render, QWidget *parent)
    : VHPreviewBase(render, parent)
{
}

VHComponentPreview::~VHComponentPreview() = default;
