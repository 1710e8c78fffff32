#pragma once

#include <QColor>

namespace Kavrin {

// The family's one test of whether text on this colour should be dark.
bool kvr_isColorLight(const QColor &color);
// The contrast of two opaque colours as the accessibility guidelines measure
// it: from 1 (alike) to 21 (black on white).
double kvr_contrastRatio(const QColor &first, const QColor &second);

} // namespace Kavrin
