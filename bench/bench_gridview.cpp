// The grid views beside their Qt peers, section by section (bench/gridview):
// each prints "vs-<peer>: <case> <ours ms> <peer ms> <ours/peer>" lines
// (medians of --repeat rounds after a warm-up; each round runs every case of
// a comparison in turn, so that a load on the machine falls on both sides
// alike), plus "check:" lines; exits with 1 when a check fails. Never run by
// CTest.
//   bench_gridview [--repeat N] [--png DIR] [--only SECTION]

#include "gridview/GridViewBench.h"

#include <QApplication>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace GridViewBench {

namespace {
std::vector<std::pair<const char *, Section>> &registry()
{
    static std::vector<std::pair<const char *, Section>> all;
    return all;
}
} // namespace

const std::vector<std::pair<const char *, Section>> &sections()
{
    return registry();
}

std::vector<int> stepValues(const QScrollBar *bar, int step, int steps)
{
    std::vector<int> values;
    const int start = bar->maximum() / 2;
    for (int i = 0; i < steps; ++i) {
        const int k = i < steps / 2 ? i + 1 : steps - 1 - i;
        values.push_back(std::clamp(start + k * step, bar->minimum(), bar->maximum()));
    }
    return values;
}

Registration::Registration(const char *name, Section section)
{
    auto &all = registry();
    // Static registrations run in link order; the names give the order.
    const auto at = std::lower_bound(all.begin(), all.end(), name,
                                     [](const auto &entry, const char *n) { return std::strcmp(entry.first, n) < 0; });
    all.insert(at, {name, section});
}

} // namespace GridViewBench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    GridViewBench::Options options;
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--repeat"))
            options.repeat = std::clamp(args[i + 1].toInt(), 1, 100000);
        else if (args[i] == QLatin1String("--png"))
            options.pngDir = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
    }
    int failures = 0;
    bool ran = false;
    for (const auto &[name, section] : GridViewBench::sections()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        ran = true;
        std::printf("section: %s\n", name);
        std::fflush(stdout);
        failures += section(options);
    }
    if (!ran) {
        std::fprintf(stderr, "no section named %s\n", qPrintable(only));
        return 2;
    }
    return failures ? 1 : 0;
}
