// Auto-layout timings: a container with n top-docked children is laid out
// again after one child's size changed, through the object model (the
// child's setRect reaches the container's layout) and through the engine
// alone (invalidate, then the container's new geometry), and one free child
// of a plain group moved through its position setter. Prints one line per
// case; started by hand, never by CTest.

#include "design/model/StyleGroup.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeConstraint.h"

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double ChildHeight = 10.0;
constexpr double Width = 100.0;

// Containers get their auto layouts on demand, whatever the plain tree does.
class LayoutTree : public StyleObjectTree
{
public:
    StyleObjectLayout *createLayout(StyleObject *container) override
    {
        return container ? new StyleObjectLayout(container, this) : nullptr;
    }
};

struct Fixture
{
    LayoutTree tree;
    StyleGroup *group = nullptr;
    QList<StyleRect *> children;

    explicit Fixture(int count)
    {
        tree.root();
        group = static_cast<StyleGroup *>(tree.object(
            tree.create(QUuid(), QUuid(), StyleObjectKind::Group, tree.artboards(), -1)));
        for (int i = 0; i < count; ++i) {
            auto *rect = static_cast<StyleRect *>(
                tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(group), -1)));
            rect->beginUpdate();
            rect->setRect(QRectF(0, 0, Width, ChildHeight));
            rect->setPosition(QPointF(0, i * ChildHeight));
            // Pinned heights: the others keep theirs, the container follows.
            rect->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignTop, false, true, false, false, false,
                                                     false, 0.0, 0.0));
            rect->endUpdate();
            children.append(rect);
        }
    }
};

struct Timing
{
    double median = 0;
    double mean = 0;
    double worst = 0;
};

Timing summarize(QList<double> samples)
{
    Timing t;
    if (samples.isEmpty())
        return t;
    std::sort(samples.begin(), samples.end());
    t.median = samples.at(samples.size() / 2);
    t.worst = samples.last();
    double sum = 0;
    for (double s : std::as_const(samples))
        sum += s;
    t.mean = sum / samples.size();
    return t;
}

// One child's size changes through its setter; the layout re-places everything.
Timing throughObjects(int count, int rounds, double *finalHeight)
{
    Fixture f(count);
    StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(f.group, true);
    if (!layout)
        return Timing();
    f.group->StyleShape::setRect(QRectF(0, 0, Width, count * ChildHeight));
    QList<double> samples;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        StyleRect *child = f.children.at((r * 7919) % count);
        const double height = child->rect().height() == ChildHeight ? ChildHeight * 1.5 : ChildHeight;
        timer.start();
        child->StyleShape::setRect(QRectF(0, 0, Width, height));
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    *finalHeight = f.group->rect().height();
    return summarize(samples);
}

// The same change made quietly; the engine refreshes and lays the container out.
Timing throughEngine(int count, int rounds)
{
    Fixture f(count);
    StyleObjectLayout layout(f.group, &f.tree);
    double height = count * ChildHeight;
    layout.setGeometry(QRectF(0, 0, Width, height));
    QList<double> samples;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        StyleRect *child = f.children.at((r * 7919) % count);
        const double old = child->rect().height();
        const double changed = old == ChildHeight ? ChildHeight * 1.5 : ChildHeight;
        child->beginUpdate();
        child->setRect(QRectF(0, 0, Width, changed));
        child->endUpdate();
        height += changed - old;
        timer.start();
        layout.invalidate();
        layout.setGeometry(QRectF(0, 0, Width, height));
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    return summarize(samples);
}

// A child at the bottom of depth nested top-docked groups changes size; the
// placement climbs every level and arranges once at the top.
Timing throughNesting(int depth, int rounds)
{
    LayoutTree tree;
    tree.root();
    StyleObject *parent = tree.object(tree.artboards());
    const StyleShapeConstraint top(StyleShapeConstraint::AlignTop, false, false, false, false, false, false, 0.0,
                                   0.0);
    for (int level = 0; level < depth; ++level) {
        StyleObject *group =
            tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(parent), -1));
        auto *shape = static_cast<StyleShape *>(group);
        shape->beginUpdate();
        shape->setConstraint(top);
        shape->endUpdate();
        parent = group;
    }
    auto *leaf = static_cast<StyleRect *>(
        tree.object(tree.create(QUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(parent), -1)));
    leaf->beginUpdate();
    leaf->setRect(QRectF(0, 0, Width, ChildHeight));
    leaf->setConstraint(top);
    leaf->endUpdate();
    QList<double> samples;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        const double height = r % 2 ? ChildHeight : ChildHeight * 1.5;
        timer.start();
        leaf->StyleShape::setRect(QRectF(0, 0, Width, height));
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    return summarize(samples);
}

// One free child of a group of count free children moves (its position
// setter), in the tree documents use; the group follows its content.
Timing freeMove(int count, int rounds, QRectF *finalGroup)
{
    StyleObjectTreeMeta tree;
    quint32 next = 1;
    auto uuid = [&next] { return QUuid(next++, 0xbe00, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 3); };
    StyleObject *board = tree.createArtboard(uuid());
    StyleObject *group = tree.createGroup(uuid(), StyleObjectRef(board));
    QList<StyleRect *> children;
    for (int i = 0; i < count; ++i) {
        auto *rect = StyleRect::cast(tree.createRect(uuid(), StyleObjectRef(group)));
        rect->setRect(QRectF(0, 0, 20, 10));
        rect->setPosition(QPointF((i % 10) * 30, (i / 10) * 15));
        children.append(rect);
    }
    QList<double> samples;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        StyleRect *child = children.at((r * 7919) % count);
        const QPointF to = child->position() + QPointF(r % 2 ? -3 : 3, r % 3 ? 1 : -1);
        timer.start();
        child->setPosition(to);
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    *finalGroup = StyleShape::cast(group)->geometry();
    return summarize(samples);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::printf("# auto layout after one child's size change, %d rounds, milliseconds\n", rounds);
    std::printf("%-8s %-8s %10s %10s %10s\n", "path", "children", "median", "mean", "worst");
    for (int count : {10, 100, 1000}) {
        const Timing engine = throughEngine(count, rounds);
        std::printf("%-8s %-8d %10.4f %10.4f %10.4f\n", "engine", count, engine.median, engine.mean, engine.worst);
        double finalHeight = 0;
        const Timing objects = throughObjects(count, rounds, &finalHeight);
        std::printf("%-8s %-8d %10.4f %10.4f %10.4f   (container height %.1f)\n", "objects", count,
                    objects.median, objects.mean, objects.worst, finalHeight);
    }
    for (int depth : {1, 5, 20}) {
        const Timing nested = throughNesting(depth, rounds);
        std::printf("%-8s %-8d %10.4f %10.4f %10.4f   (nesting depth)\n", "nested", depth, nested.median,
                    nested.mean, nested.worst);
    }
    for (int count : {10, 100, 1000}) {
        QRectF group;
        const Timing move = freeMove(count, std::max(rounds, 1000), &group);
        std::printf("%-8s %-8d %10.4f %10.4f %10.4f   (one free child's setPosition; group %.0f,%.0f %.0fx%.0f)\n",
                    "move", count, move.median, move.mean, move.worst, group.x(), group.y(), group.width(),
                    group.height());
    }
    return 0;
}
