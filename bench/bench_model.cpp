// Object model cost: 100,000 shapes created through the factory under
// artboards and groups, five properties set on each inside one tree update
// bracket, then everything removed. Prints time per call and heap bytes per
// object for a plain tree and for the meta tree that documents use.

#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QUuid>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Builds a three-level tree of objects and measures it from outside, by elapsed time and by growth
// of the malloc heap. run() reaches either kind of tree through the base class reference and keeps
// a fixed order: heap reading, creation, heap reading, setters, removal. The later steps work on
// the artboards and shapes that creation collected. Results travel as Figures to print(), and
// main() hands run() a new tree each time.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large requests are served by mmap and counted in hblkhd, not in uordblks, so both are needed
    // for the full sum.
    return info.uordblks + info.hblkhd;
}

// Deterministic uuids so the meta tree indexes every object.
QUuid uuidFor(quint32 n)
{
    return QUuid(n, 0x1234, 0x5678, 1, 2, 3, 4, 5, 6, 7, 8);
}

// Nanoseconds and bytes. Create, remove and heap figures are per object, artboards and groups
// included; setter figures are per shape.
struct Figures
{
    double createNs = 0;
    double setterNs = 0;
    double removeNs = 0;
    double bytesPerObject = 0;
    // Indexed by the case number of the switch in run(), as are the names, which point to string
    // literals and so outlive run().
    double perSetterNs[5] = {};
    const char *setterNames[5] = {};
};

Figures run(StyleObjectTree &tree, int artboards, int groups, int shapes)
{
    Figures f;
    // Also the object count: 100 artboards of 10 groups of 100 shapes end with next at 101,101, so
    // 101,100 objects.
    quint32 next = 1;
    QList<StyleObjectRef> boards;
    QList<StyleObject *> leaves;
    // Reserved before the first heap reading, so this array is neither counted as object memory
    // nor regrown while creation is timed.
    leaves.reserve(artboards * groups * shapes);

    malloc_trim(0);
    const size_t heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    for (int a = 0; a < artboards; ++a) {
        StyleObjectRef board = tree.create(uuidFor(next++), QUuid(), StyleObjectKind::Artboard,
                                           tree.artboards());
        boards.append(board);
        for (int g = 0; g < groups; ++g) {
            StyleObjectRef group = tree.create(uuidFor(next++), QUuid(), StyleObjectKind::Group, board);
            for (int s = 0; s < shapes; ++s)
                leaves.append(tree.create(uuidFor(next++), QUuid(), StyleObjectKind::Rect, group).data());
        }
    }
    // Read before the heap is examined, which keeps mallinfo2() out of the creation time.
    const qint64 createNs = timer.nsecsElapsed();
    const size_t heapAfter = heapInUse();
    const int objects = int(next - 1);
    f.createNs = double(createNs) / objects;
    f.bytesPerObject = double(heapAfter - heapBefore) / objects;

    StyleShapeFill fill;
    fill.setColor(QColor(200, 40, 40));
    // One loop per setter, so the figures show which one costs.
    const char *names[5] = {"name", "opacity", "fill", "visible", "position"};
    qint64 total = 0;
    tree.beginUpdate();
    for (int which = 0; which < 5; ++which) {
        timer.restart();
        int i = 0;
        for (StyleObject *leaf : std::as_const(leaves)) {
            // The cast runs in all five passes, even for setName(), so each figure carries the
            // same loop overhead.
            StyleShape *shape = StyleShape::cast(leaf);
            switch (which) {
            case 0: leaf->setName(QStringLiteral("Rect")); break;
            case 1: shape->setOpacity(0.5); break;
            case 2: shape->setFill(fill); break;
            case 3: shape->setVisible((i & 1) == 0); break;
            // Lays the shapes out in rows of 400: shape 1234 goes to (34, 3).
            case 4: shape->setPosition(QPointF(i % 400, i / 400)); break;
            }
            ++i;
        }
        const qint64 ns = timer.nsecsElapsed();
        total += ns;
        f.perSetterNs[which] = double(ns) / leaves.size();
        f.setterNames[which] = names[which];
    }
    // Comes after the last pass was read, so the cost of closing the bracket is in none of the
    // figures.
    tree.endUpdate();
    f.setterNs = double(total) / (5.0 * leaves.size());

    timer.restart();
    for (StyleObjectRef board : std::as_const(boards))
        tree.remove(board);
    // Divided by all objects although the loop makes one call per artboard, since groups and
    // shapes go with their artboard.
    f.removeNs = double(timer.nsecsElapsed()) / objects;
    return f;
}

void print(const char *name, const Figures &f)
{
    std::printf("%-10s create %8.1f ns/object   setter %7.1f ns/call   remove %8.1f ns/object   heap %7.0f B/object\n",
                name, f.createNs, f.setterNs, f.removeNs, f.bytesPerObject);
    std::printf("           ");
    for (int i = 0; i < 5; ++i)
        std::printf(" %s %.1f ns", f.setterNames[i], f.perSetterNs[i]);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, whose constructor picks the platform plugin; a value
    // set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An artboard count as the first argument makes a smaller run for profiling.
    const int artboards = argc > 1 ? qBound(1, std::atoi(argv[1]), 1000) : 100;
    const int groups = 10, shapes = 100;
    std::printf("%d artboards x %d groups x %d rectangles = %d shapes\n", artboards, groups, shapes,
                artboards * groups * shapes);
    // Any first argument also cuts the run to one round.
    const int rounds = argc > 1 ? 1 : 3;
    for (int round = 0; round < rounds; ++round) {
        {
            // The block destroys this tree before the meta tree is built, so the two never share
            // the heap.
            StyleObjectTree plain;
            print("plain", run(plain, artboards, groups, shapes));
        }
        {
            StyleObjectTreeMeta meta;
            print("meta", run(meta, artboards, groups, shapes));
        }
    }
    return EXIT_SUCCESS;
}
