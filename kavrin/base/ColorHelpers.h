#pragma once

#include <QColor>

namespace Kavrin {

// The family's one test of whether text on this colour should be dark.
bool kvr_isColorLight(const QColor &color);

} // namespace Kavrin
