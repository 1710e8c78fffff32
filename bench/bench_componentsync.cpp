// Component synchronisation fan-out: a master whose default state holds 50
// rectangles, N instances on an artboard and synchronisation on, as inside a
// document command. Measures one property change of a master rectangle and
// one insertion into the master's state, for several N, and prints the
// figures (median of the repetitions). Timings are reported, never checked.

#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleObjectTreeListener.h"
#include "design/model/StyleShapeFill.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Also the modulus that picks the rectangle to change in each round.
constexpr int ChildCount = 50;
constexpr int Repetitions = 9;

// Counts the notifications a document would receive.
class CountingListener : public StyleObjectTreeListener
{
public:
    // Both counters are set to zero just before the operation they belong to, so each holds the
    // notifications of a single operation.
    long changes = 0;
    long inserts = 0;

    void themeInserted(const QString &, int) override {}
    void themeAboutToBeRemoved(int) override {}
    void themeRemoved(int) override {}
    void currentThemeChanged(int, int) override {}
    void themeNameChanged(const QString &, const QString &, int) override {}
    void colorInserted(const QString &, const QUuid &, const QList<StyleThemeColorValue> &, int) override {}
    void colorRemoved(int) override {}
    void colorAboutToBeMoved(int, int) override {}
    void colorMoved(int, int) override {}
    void colorValueChanged(const StyleShapeFill &, int, int) override {}
    void colorNameChanged(const QString &, const QString &, int) override {}
    void fontInserted(const QString &, const QUuid &, const QList<StyleThemeFontValue> &, int) override {}
    void fontRemoved(int) override {}
    void fontAboutToBeMoved(int, int) override {}
    void fontMoved(int, int) override {}
    void fontValueChanged(const StyleThemeFontValue &, int, int) override {}
    void fontNameChanged(const QString &, const QString &, int) override {}
    void resourceInserted(const StyleThemeResource &, int) override {}
    void resourceRemoved(int) override {}
    void resourceAboutToBeMoved(int, int) override {}
    void resourceMoved(int, int) override {}
    void resourceChanged(const StyleThemeResource &, int) override {}
    void resourceNameChanged(const QString &, const QString &, int) override {}
    void objectInserted(StyleObject *) override { ++inserts; }
    void objectAboutToBeRemoved(StyleObject *) override {}
    void objectRemoved(StyleObject *, StyleObject *) override {}
    void objectAboutToBeMoved(StyleObject *, StyleObject *, int) override {}
    void objectMoved(StyleObject *, StyleObject *, StyleObject *, int) override {}
    // Left uncounted, so that changes rises in objectChanged alone.
    void objectAboutToChange(StyleObject *, quint64) override {}
    void objectChanged(StyleObject *, quint64) override { ++changes; }
    void objectCloned(StyleObject *, StyleObject *) override {}
    void objectCloneFinished(StyleObject *, StyleObject *) override {}
};

// Fills the first field alone, so callers must keep their numbers apart: run uses 1 to 4 for the
// fixed parts, 100 to 149 for the rectangles and 10000 upwards for the inserted ones.
QUuid fixedId(uint n)
{
    return QUuid(n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty. Nine values give
// the fifth smallest; an even number would give the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times are in milliseconds. The two counts are those of the last repetition, not a sum or a
// median.
struct Figures
{
    double buildMs = 0;
    double changeMs = 0;
    double insertMs = 0;
    long changesReported = 0;
    long insertsReported = 0;
};

// Builds a fresh tree for each instance count, so that no figure carries objects left over from a
// smaller run.
Figures run(int instanceCount)
{
    Figures figures;
    StyleObjectTreeMeta tree;
    CountingListener listener;
    tree.setListener(&listener);
    StyleObject *board = tree.createArtboard(fixedId(1));
    auto *master = StyleComponentMeta::cast(tree.createComponent(fixedId(2), tree.components(), fixedId(3)));
    StyleComponentState *state = master->createState(fixedId(4), fixedId(3));
    std::vector<StyleObject *> children;
    for (int i = 0; i < ChildCount; ++i)
        children.push_back(tree.createRect(fixedId(100 + i), StyleObjectRef(state)));

    // Switched on after the master is filled and before the first instance is made, so the build
    // time below is measured with synchronisation on.
    tree.setSyncEnabled(true);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < instanceCount; ++i)
        master->createInstance(board);
    figures.buildMs = timer.nsecsElapsed() / 1e6;

    std::vector<double> changes, inserts;
    for (int r = 0; r < Repetitions; ++r) {
        StyleShapeFill fill;
        // Red goes from 0 to 160 in steps of 20, so each round sets a new colour. More than 13
        // repetitions would take it past 255.
        fill.setColor(QColor::fromRgb(r * 20, 40, 200));
        listener.changes = 0;
        timer.restart();
        // The cast is unchecked; it relies on children holding nothing but what createRect
        // returned.
        static_cast<StyleShapeObject *>(children[r % ChildCount])->setFill(fill);
        changes.push_back(timer.nsecsElapsed() / 1e6);
        figures.changesReported = listener.changes;

        listener.inserts = 0;
        timer.restart();
        // The state grows by one rectangle per round: round 0 inserts into 50 children, round 8
        // into 58. Index r puts each new one right behind those inserted before it.
        tree.create(fixedId(10000 + r), QUuid(), StyleObjectKind::Rect, StyleObjectRef(state), r);
        inserts.push_back(timer.nsecsElapsed() / 1e6);
        figures.insertsReported = listener.inserts;
    }
    figures.changeMs = median(changes);
    figures.insertMs = median(inserts);
    // The listener was declared after the tree and so is destroyed first. Detaching it here keeps
    // the tree from holding a dangling pointer during its own destruction.
    tree.setListener(nullptr);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "Component sync fan-out: master with " << ChildCount << " rectangles, median of " << Repetitions
        << " runs\n";
    // The field width stays set on the stream until it is put back to 0; otherwise the line end
    // would be padded to ten characters too.
    out << qSetFieldWidth(10) << Qt::right << "instances" << "build ms" << "change ms" << "us/target"
        << "insert ms" << "us/target" << "changed" << "inserted" << qSetFieldWidth(0) << "\n";
    // Each count doubles the one before, so a cost that grows in step with the instances shows as
    // a steady us/target column.
    for (int count : {125, 250, 500, 1000, 2000, 4000}) {
        const Figures f = run(count);
        // Milliseconds times 1000 over the count: 2 ms for 500 instances is 4.00 us per target.
        out << qSetFieldWidth(10) << count << QString::number(f.buildMs, 'f', 1) << QString::number(f.changeMs, 'f', 3)
            << QString::number(f.changeMs * 1000.0 / count, 'f', 2) << QString::number(f.insertMs, 'f', 3)
            << QString::number(f.insertMs * 1000.0 / count, 'f', 2) << f.changesReported << f.insertsReported
            << qSetFieldWidth(0) << "\n";
        // Shows each row before the next, larger run begins.
        out.flush();
    }
    return 0;
}
