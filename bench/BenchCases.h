#pragma once

// The timing of the comparing benches: every case of a comparison runs in
// turn in each round, so that a load on the machine falls on both sides
// alike, and one "vs-<peer>: <case> <ours ms> <peer ms> <ours/peer>" line
// reports the medians.

#include <QElapsedTimer>

#include <algorithm>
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

// The median time of each case over repeat rounds, after one untimed round.
inline std::vector<double> medianMs(int repeat, const std::vector<Case> &cases)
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
    std::vector<double> medians;
    for (std::vector<double> &t : times) {
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        medians.push_back(n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2);
    }
    return medians;
}

inline void report(const char *peer, const char *what, double ours, double theirs, int decimals = 2)
{
    std::printf("vs-%s: %s %.*f %.*f %.3f\n", peer, what, decimals, ours, decimals, theirs,
                theirs > 0 ? ours / theirs : 0.0);
    std::fflush(stdout);
}

} // namespace BenchCases
