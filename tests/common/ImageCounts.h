#pragma once

#include <QHash>
#include <QImage>
#include <QRect>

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

// The colour most pixels show, the ground of a picture of a control; of
// colours shown equally often the lowest value, so the answer never depends
// on the hash's order.
inline QRgb commonestColor(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb commonest = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() < commonest)) {
            commonest = it.key();
            most = it.value();
        }
    }
    return commonest;
}

// The smallest rectangle holding every pixel that passes the test.
inline QRect boundsOf(const QImage &image, const std::function<bool(QRgb)> &test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace VHTest
