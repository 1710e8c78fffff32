#pragma once

#include <QImage>

#include <functional>

// Pixel counts that tests of painted images and icons compare.
namespace VHTest {

inline int countPixels(const QImage &image, const std::function<bool(QRgb)> &test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The pixels that are not fully transparent.
inline int paintedPixels(const QImage &image)
{
    return countPixels(image, [](QRgb pixel) { return qAlpha(pixel) != 0; });
}

} // namespace VHTest
