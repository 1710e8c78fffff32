#pragma once

namespace Kavrin {

// Registers the grid's compiled-in images (":/res/Grid/...",
// ":/res/grid_glass_bg.png") and translations (":/translations/grid"). Every
// grid widget calls it when it is made; registering again changes nothing.
void kvr_registerGridResources();

} // namespace Kavrin
