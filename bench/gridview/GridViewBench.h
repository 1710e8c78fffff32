#pragma once

// The sections of bench_gridview: each source file in this folder registers
// one or more, and the program runs them in the order of their names.

#include <QString>

class QScrollBar;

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

// The scroll values of a stepping case: from the middle of the bar forwards
// by a step, steps / 2 times, then back again.
std::vector<int> stepValues(const QScrollBar *bar, int step, int steps);

} // namespace GridViewBench

#define GRIDVIEW_BENCH_SECTION(id, name, function) \
    static const GridViewBench::Registration gridViewBenchSection_##id(name, function)
