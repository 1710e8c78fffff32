#pragma once

class QCursor;
class QString;

namespace Kavrin {

// Registers the grid's compiled-in images (":/res/Grid/...",
// ":/res/grid_glass_bg.png") and translations (":/translations/grid"). Every
// grid widget calls it when it is made; registering again changes nothing.
void kvr_registerGridResources();

// A cursor drawn from the grid's image ":/res/Grid/<name>.png", turned by
// degrees, with its magenta pixels see-through and its hot spot at the
// centre; the default cursor when there is no such image.
QCursor kvr_gridCursor(const QString &name, int degrees = 0);

} // namespace Kavrin
