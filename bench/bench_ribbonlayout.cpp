// Adaptive ribbon layout: a ribbon of 8 pages x 6 groups x 10 controls (large
// and small buttons and a tool bar control) resized through every width from
// 1920 down to 300 pixels. Prints the time of each page relayout and of each
// whole-bar relayout (median, 99th percentile, worst, count over 2 ms), and the
// process RSS and heap in use before and after 1,000 further resizes.
// Started by hand (QT_QPA_PLATFORM=offscreen), never by CTest.
//   bench_ribbonlayout [--csv <file>]   also writes width,page_us,bar_us lines

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/styles/CommonStyle.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Kavrin;

namespace {

// Fills a ribbon bar, narrows it pixel by pixel while timing the current page and the whole bar,
// and then repeats resizes to watch memory. fillGroup() supplies the content, summarize() reduces
// the timings, and rssKiB() and heapInUseKiB() are read around each batch of resizes. Timings are
// in microseconds. The bar must be filled, shown and through its pending events before its current
// page and height are used.
constexpr int Pages = 8;
constexpr int Groups = 6;
constexpr int WidestWidth = 1920;
constexpr int NarrowestWidth = 300;
constexpr int ExtraResizes = 1000;

// Takes the number from a line such as "VmRSS:   12345 kB": the six-character label is cut, the
// rest trimmed, and the part before the space converted. Returns -1 if the file can't be opened or
// has no such line.
long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long heapInUseKiB()
{
    // Bytes in use in malloc's arenas, rounded down to KiB; blocks obtained by mmap are counted in
    // another field.
    return long(mallinfo2().uordblks / 1024);
}

QIcon makeIcon(int seed)
{
    QPixmap pixmap(32, 32);
    // The modulo keeps the hue within 0 to 359, and neighbouring seeds lie 37 degrees apart: seed
    // 10 gives 370, so hue 10.
    pixmap.fill(QColor::fromHsv((seed * 37) % 360, 160, 200));
    return QIcon(pixmap);
}

// Ten controls: three large buttons, six small ones and a tool bar control.
void fillGroup(RibbonGroup *group, int seed)
{
    for (int i = 0; i < 3; ++i)
        group->addAction(makeIcon(seed + i), QStringLiteral("Command %1").arg(seed + i),
                         Qt::ToolButtonTextUnderIcon);
    for (int i = 0; i < 6; ++i)
        group->addAction(makeIcon(seed + 3 + i), QStringLiteral("Small %1").arg(seed + i),
                         Qt::ToolButtonTextBesideIcon);
    auto *toolBar = new RibbonToolBarControl;
    for (int i = 0; i < 6; ++i) {
        // Separators before the third and fifth action split the six into three pairs.
        if (i == 2 || i == 4)
            toolBar->addSeparator();
        toolBar->addAction(makeIcon(seed + 9 + i), QStringLiteral("Tool %1").arg(i), Qt::ToolButtonIconOnly);
    }
    group->addControl(toolBar);
}

// Microseconds, apart from the count.
struct Stats
{
    double median = 0, p99 = 0, worst = 0;
    int over2ms = 0;
};

// Sorts its own copy, so the caller's samples stay in order of width. No samples give all zeros.
Stats summarize(std::vector<double> values)
{
    Stats stats;
    if (values.empty())
        return stats;
    std::sort(values.begin(), values.end());
    stats.median = values[values.size() / 2];
    // For the 1,621 widths this is index 1604, leaving 16 samples above it.
    stats.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    stats.worst = values.back();
    stats.over2ms = int(std::count_if(values.begin(), values.end(), [](double v) { return v > 2000.0; }));
    return stats;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CommonStyle::ensureStyle();
    QString csvPath;
    // The bound guarantees a value after the option, so a trailing --csv is ignored; if it is
    // repeated, the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--csv") == 0)
            csvPath = QString::fromLocal8Bit(argv[i + 1]);
    }

    QWidget host;
    host.resize(WidestWidth, 300);
    auto *bar = new RibbonBar(&host);
    bar->beginUpdate();
    for (int p = 0; p < Pages; ++p) {
        RibbonPage *page = bar->addPage(QStringLiteral("Page %1").arg(p));
        for (int g = 0; g < Groups; ++g)
            fillGroup(page->addGroup(QStringLiteral("Group %1.%2").arg(p).arg(g)), p * 100 + g * 10);
    }
    bar->endUpdate();
    // Taken once the groups are in place and then held constant, so the later resizes change only
    // the width.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, WidestWidth, barHeight);
    host.show();
    QApplication::processEvents();
    RibbonPage *page = bar->currentPage();
    if (!page) {
        std::fprintf(stderr, "bench_ribbonlayout: the bar shows no page\n");
        return 1;
    }
    const int pageHeight = page->height();

    // Page relayout alone, then the whole bar, at every width.
    std::vector<double> pageTimes;
    std::vector<double> barTimes;
    QList<QByteArray> csv;
    QElapsedTimer timer;
    for (int width = WidestWidth; width >= NarrowestWidth; --width) {
        // Left outside the timer, so the page figure covers the explicit updateLayout() call
        // alone.
        page->resize(width, pageHeight);
        timer.start();
        page->updateLayout();
        const double pageMicros = timer.nsecsElapsed() / 1000.0;
        timer.start();
        // Qt delivers the resize event of a visible widget inside resize(), so layout done in that
        // handler is timed. Work posted to the event loop is not.
        bar->resize(width, barHeight);
        const double barMicros = timer.nsecsElapsed() / 1000.0;
        pageTimes.push_back(pageMicros);
        barTimes.push_back(barMicros);
        csv.append(QByteArray::number(width) + ',' + QByteArray::number(pageMicros, 'f', 1) + ','
                   + QByteArray::number(barMicros, 'f', 1));
    }
    for (size_t i = 0; i < pageTimes.size(); ++i) {
        // Index i belongs to width 1920 - i, because the sweep ran downwards: index 1620 is width
        // 300.
        if (pageTimes[i] > 2000.0 || barTimes[i] > 2000.0)
            std::printf("over 2 ms at width %d: page %.1f us, bar %.1f us\n", WidestWidth - int(i), pageTimes[i],
                        barTimes[i]);
    }
    const Stats pageStats = summarize(pageTimes);
    const Stats barStats = summarize(barTimes);
    std::printf("relayouts: %zu widths %d..%d, %d pages x %d groups x 10 controls\n", pageTimes.size(),
                WidestWidth, NarrowestWidth, Pages, Groups);
    std::printf("page relayout us: median %.1f  p99 %.1f  worst %.1f  over 2 ms: %d\n", pageStats.median,
                pageStats.p99, pageStats.worst, pageStats.over2ms);
    std::printf("bar relayout us:  median %.1f  p99 %.1f  worst %.1f  over 2 ms: %d\n", barStats.median,
                barStats.p99, barStats.worst, barStats.over2ms);

    // Memory over 1,000 further resizes, back and forth across the range.
    QApplication::processEvents();
    // Pending events were processed just before, and are again before the second reading, so
    // leftover work from the sweep isn't charged to these resizes.
    const long rssBefore = rssKiB();
    const long heapBefore = heapInUseKiB();
    const int span = WidestWidth - NarrowestWidth;
    for (int i = 0; i < ExtraResizes; ++i) {
        // Jumps by 97 and wraps at the span of 1620: i = 16 gives width 1852 and i = 17 gives 329.
        // As 97 and 1620 share no factor, the 1,000 widths are all different, between 300 and
        // 1919.
        const int width = NarrowestWidth + (i * 97) % span;
        bar->resize(width, barHeight);
    }
    QApplication::processEvents();
    const long rssAfter = rssKiB();
    const long heapAfter = heapInUseKiB();
    std::printf("rss KiB: before %ld after %ld (%+ld)\n", rssBefore, rssAfter, rssAfter - rssBefore);
    std::printf("heap in use KiB: before %ld after %ld (%+ld)\n", heapBefore, heapAfter, heapAfter - heapBefore);
    // More rounds tell a one-off (caches, lazily made popups) from growth;
    // the page alone tells the page's own share from the bar's.
    for (int round = 2; round <= 4; ++round) {
        const long rss = rssKiB();
        const long heap = heapInUseKiB();
        // Repeats the same widths in the same order, which makes the rounds comparable with each
        // other.
        for (int i = 0; i < ExtraResizes; ++i)
            bar->resize(NarrowestWidth + (i * 97) % span, barHeight);
        QApplication::processEvents();
        std::printf("bar, round %d of 1,000 resizes: rss %+ld KiB, heap in use %+ld KiB\n", round,
                    rssKiB() - rss, heapInUseKiB() - heap);
    }
    for (int round = 1; round <= 6; ++round) {
        const long rss = rssKiB();
        const long heap = heapInUseKiB();
        for (int i = 0; i < ExtraResizes; ++i) {
            // The bar keeps its size here, so updateLayout() is called directly on the page.
            page->resize(NarrowestWidth + (i * 97) % span, pageHeight);
            page->updateLayout();
        }
        QApplication::processEvents();
        std::printf("page, round %d of 1,000 relayouts: rss %+ld KiB, heap in use %+ld KiB\n", round,
                    rssKiB() - rss, heapInUseKiB() - heap);
    }

    // Written last, so file access falls into none of the timings or memory readings.
    if (!csvPath.isEmpty()) {
        QFile file(csvPath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("width,page_us,bar_us\n");
            for (const QByteArray &line : std::as_const(csv))
                file.write(line + '\n');
        }
    }
    return 0;
}
