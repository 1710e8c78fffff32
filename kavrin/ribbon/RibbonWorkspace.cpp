/*
 * Builds a scroll area whose bars are transparent from the start.
 */
#include "RibbonWorkspace.h"

namespace Kavrin {

RibbonWorkspace::RibbonWorkspace(QWidget *parent)
    : RibbonScrollArea(parent)
{
    setScrollBarsTransparent(true);
}

RibbonWorkspace::~RibbonWorkspace() = default;

} // namespace Kavrin
