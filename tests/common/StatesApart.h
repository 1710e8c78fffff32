#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <vector>

#include "kavrin/base/ColorHelpers.h"

// How far two pictures of one control in two states lie apart, by the rule
// every look keeps, over more than a handful of pixels: a mark (a tick, a
// ring, a glyph) changes 3:1; or a rim that carries the state, standing 3:1
// on the ground, changes 1.5:1; or a fill changes 1.5:1. The ground is the
// window the control stands on, by default the pictures' corner pixel.
namespace VHTest {

struct StatesApart
{
    // Pixels that change 3:1.
    int marks = 0;
    // Pixels that change 1.5:1 and stand 3:1 on the ground in either picture.
    int rims = 0;
    // Pixels whose whole 3 x 3 neighbourhood changes 1.5:1: a fill, not a
    // thin rim leaning a little.
    int fills = 0;
    double strongest = 1.0;

    // A tick, a ring's side, a bar's row.
    static constexpr int Enough = 6;

    bool apart() const { return marks >= Enough || rims >= Enough || fills >= Enough; }

    QString describe() const
    {
        return QStringLiteral("%1 px change 3:1, %2 px of rim 1.5:1, %3 px of fill 1.5:1, strongest %4:1")
            .arg(marks)
            .arg(rims)
            .arg(fills)
            .arg(strongest, 0, 'f', 2);
    }
};

inline StatesApart statesApart(const QImage &a, const QImage &b, QColor ground = QColor())
{
    StatesApart result;
    if (a.size() != b.size()) {
        result.marks = result.fills = std::max(a.width() * a.height(), StatesApart::Enough);
        return result;
    }
    const int w = a.width();
    const int h = a.height();
    if (w == 0 || h == 0)
        return result;
    if (!ground.isValid())
        ground = a.pixelColor(0, 0);
    std::vector<double> change(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QColor first = a.pixelColor(x, y);
            const QColor second = b.pixelColor(x, y);
            const double c = Kavrin::kvr_contrastRatio(first, second);
            change[size_t(y) * w + x] = c;
            result.strongest = std::max(result.strongest, c);
            result.marks += c >= 3.0 ? 1 : 0;
            const double standing = std::max(Kavrin::kvr_contrastRatio(first, ground),
                                             Kavrin::kvr_contrastRatio(second, ground));
            result.rims += c >= 1.5 && standing >= 3.0 ? 1 : 0;
        }
    }
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = change[size_t(y + dy) * w + x + dx] >= 1.5;
            result.fills += all ? 1 : 0;
        }
    }
    return result;
}

} // namespace VHTest
