// Paint time of one frame of a ribbon gallery of 10,000 items while it
// scrolls: the viewport rendered at successive scroll positions, repeated.
//   bench_ribbongallery [items] [rounds]

#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/styles/CommonStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Kavrin;

// Fills a gallery group, attaches it to a gallery and renders the viewport into an image at scroll
// positions from top to bottom. Filling and attaching are timed once each, the frames in every
// round. The gallery is shown and pending events are processed before the scroll range and
// viewport size are read, as both depend on the finished layout. The group is declared before the
// gallery, so it outlives it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CommonStyle::ensureStyle();
    const int items = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QPixmap pixmap(48, 36);
    pixmap.fill(QColor(0x2980b9));
    // One icon shared by all items, so the items differ only in text.
    const QIcon icon(pixmap);
    RibbonGalleryGroup group;
    QElapsedTimer fillTimer;
    fillTimer.start();
    // Filled detached: a shown gallery lays out again after every append.
    for (int i = 0; i < items; ++i) {
        auto *item = new RibbonGalleryItem;
        item->setText(QStringLiteral("Item %1").arg(i));
        item->setIcon(icon);
        group.appendItem(item);
    }
    const double fillMs = fillTimer.nsecsElapsed() / 1e6;

    RibbonGallery gallery;
    gallery.setLabelsVisible(true);
    gallery.resize(640, 420);
    QElapsedTimer attachTimer;
    attachTimer.start();
    gallery.setGalleryGroup(&group);
    const double attachMs = attachTimer.nsecsElapsed() / 1e6;
    gallery.show();
    app.processEvents();

    const int max = gallery.verticalScrollBar()->maximum();
    const int step = 37;
    QImage frame(gallery.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::printf("gallery: %d items, viewport %dx%d, scroll range %d, fill %.1f ms, attach (layout) %.2f ms\n", items,
                frame.width(), frame.height(), max, fillMs, attachMs);
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> times;
        // The step is the smallest multiple of 37 above max / 400, which keeps a round to 400
        // frames at most. A range of 100,000 gives 250, so 37 * 7 = 259 and 387 frames; a range
        // under 400 uses 37.
        for (int y = 0; y <= max; y += std::max(1, max / 400 ? step * (max / 400 / step + 1) : step)) {
            gallery.setVerticalOffset(y);
            // Started after the scroll, so only clearing and rendering are timed.
            QElapsedTimer timer;
            timer.start();
            frame.fill(Qt::white);
            gallery.viewport()->render(&frame);
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times)
            sum += t;
        // The loop always runs for y = 0, so times is never empty here.
        std::printf("round %d: %zu frames, paint per frame median %.3f ms, mean %.3f ms, worst %.3f ms "
                    "(goal under 8 ms)\n",
                    round + 1, times.size(), times[times.size() / 2], sum / double(times.size()), times.back());
    }
    return 0;
}
