#pragma once

#include <QColor>

namespace Kavrin {

// The family's one test of whether text on this colour should be dark.
bool kvr_isColorLight(const QColor &color);
// The contrast of two opaque colours as the accessibility guidelines measure
// it: from 1 (alike) to 21 (black on white).
double kvr_contrastRatio(const QColor &first, const QColor &second);
// The colour a share t (0..1) of the way from from to to, channel by channel.
QColor kvr_mixColors(const QColor &from, const QColor &to, double t);
// color itself when it stands out by ratio from ground; otherwise color
// drawn towards white on a dark ground (black on a light one), in twentieths,
// until it does.
QColor kvr_colorWithContrast(const QColor &color, const QColor &ground, double ratio);

} // namespace Kavrin
