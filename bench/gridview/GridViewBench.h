#pragma once

// The sections of bench_gridview: each source file in this folder registers
// one or more, and the program runs them in the order of their names.

#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace GridViewBench {

struct Options
{
    int repeat = 200;
    // Where a section may write its pictures; empty for none.
    QString pngDir;
};

// Answers the number of failed checks.
using Section = int (*)(const Options &options);

const std::vector<std::pair<const char *, Section>> &sections();

struct Registration
{
    Registration(const char *name, Section section);
};

// The scroll values of a frame-by-frame case: steps values from the middle
// of the bar's range down by step, then back.
inline std::vector<int> stepValues(const QScrollBar *bar, int step, int steps)
{
    std::vector<int> values;
    const int start = bar->maximum() / 2;
    for (int i = 0; i < steps; ++i) {
        const int k = i < steps / 2 ? i + 1 : steps - 1 - i;
        values.push_back(std::clamp(start + k * step, bar->minimum(), bar->maximum()));
    }
    return values;
}

} // namespace GridViewBench

#define GRIDVIEW_BENCH_SECTION(id, name, function) \
    static const GridViewBench::Registration gridViewBenchSection_##id(name, function)
