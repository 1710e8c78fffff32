/*
 * Adds only construction and destruction to VHPreviewBase, which gets both arguments.
 */
#include "studio/VHArtboardsPreview.h"

VHArtboardsPreview::VHArtboardsPreview(IStyledObjectRender *render, QWidget *parent)
    : VHPreviewBase(render, parent)
{
}

VHArtboardsPreview::~VHArtboardsPreview() = default;
