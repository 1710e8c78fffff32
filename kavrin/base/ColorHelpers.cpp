/*
 * Judges how light colours are and shifts a colour until it reads against a ground;
 * kvr_colorWithContrast builds on the other public helpers.
 */
#include "ColorHelpers.h"

#include <cmath>

namespace Kavrin {

bool kvr_isColorLight(const QColor &color)
{
    // The weights add up to 1, so the sum stays within 0 to 255; a grey of exactly 150 is not
    // light.
    return 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue() > 150.0;
}

namespace {

// Relative luminance of an sRGB colour, as the accessibility guidelines define it.
double luminance(const QColor &color)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

} // namespace

double kvr_contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QColor kvr_mixColors(const QColor &from, const QColor &to, double t)
{
    // Alpha is not mixed: the result is opaque.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

QColor kvr_colorWithContrast(const QColor &color, const QColor &ground, double ratio)
{
    const QColor target = kvr_isColorLight(ground) ? QColor(Qt::black) : QColor(Qt::white);
    QColor result = color;
    // Each step mixes from the original colour, not from the last result, so step 5 is a quarter
    // of the way. Step 20 is the target itself, returned even if it misses the ratio.
    for (int step = 1; step <= 20 && kvr_contrastRatio(result, ground) < ratio; ++step) {
        result = kvr_mixColors(color, target, step / 20.0);
    }
    return result;
}

} // namespace Kavrin
