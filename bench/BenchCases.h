#pragma once

// The timing of the comparing benches: every case of a comparison runs in
// turn in each round, so that a load on the machine falls on both sides
// alike, and one "vs-<peer>: <case> <ours ms> <peer ms> <ours/peer>" line
// reports the medians.

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace BenchCases {

// One case of a comparison: prepare runs untimed before each timed work.
struct Case
{
    std::function<void()> prepare;
    std::function<void()> work;
};

// Every timed run of each case over repeat rounds, after one untimed round,
// sorted from the fastest.
inline std::vector<std::vector<double>> sortedTimesMs(int repeat, const std::vector<Case> &cases)
{
    std::vector<std::vector<double>> times(cases.size());
    for (int r = -1; r < repeat; ++r) {
        for (size_t c = 0; c < cases.size(); ++c) {
            cases[c].prepare();
            QElapsedTimer timer;
            timer.start();
            cases[c].work();
            if (r >= 0)
                times[c].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    for (std::vector<double> &t : times)
        std::sort(t.begin(), t.end());
    return times;
}

// The value below which the given fraction of sorted times lies (nearest rank).
inline double percentile(const std::vector<double> &sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    const size_t rank = size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

inline double median(const std::vector<double> &sorted)
{
    const size_t n = sorted.size();
    if (n == 0)
        return 0;
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// The median time of each case over repeat rounds, after one untimed round.
inline std::vector<double> medianMs(int repeat, const std::vector<Case> &cases)
{
    std::vector<double> medians;
    for (const std::vector<double> &t : sortedTimesMs(repeat, cases))
        medians.push_back(median(t));
    return medians;
}

inline void report(const char *peer, const char *what, double ours, double theirs, int decimals = 2)
{
    std::printf("vs-%s: %s %.*f %.*f %.3f\n", peer, what, decimals, ours, decimals, theirs,
                theirs > 0 ? ours / theirs : 0.0);
    std::fflush(stdout);
}

} // namespace BenchCases
