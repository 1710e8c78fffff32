#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>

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

// The largest of the four channels' mean absolute differences; 255 for
// images of different sizes.
inline double meanChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255.0;
    qint64 sums[4] = {0, 0, 0, 0};
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sums[0] += std::abs(qRed(p[x]) - qRed(q[x]));
            sums[1] += std::abs(qGreen(p[x]) - qGreen(q[x]));
            sums[2] += std::abs(qBlue(p[x]) - qBlue(q[x]));
            sums[3] += std::abs(qAlpha(p[x]) - qAlpha(q[x]));
        }
    }
    return double(*std::max_element(std::begin(sums), std::end(sums))) / (double(a.width()) * a.height());
}

} // namespace VHTest
