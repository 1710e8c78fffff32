// Undo cost at document scale: a document of 50,000 objects, one property
// change per command (recorded and pushed), undo and redo of such a step, and
// the heap held by 1,000 steps. Prints figures; asserts nothing.
#include "design/document/DocumentHistoryManager.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace {

// Specific to glibc. Counts the bytes in use in the malloc arenas; large blocks that malloc maps
// on their own are kept in another field and are not included.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int groups = 500;
    const int perGroup = 99; // groups plus their rectangles: 50,000 objects
    const int steps = 1000;

    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    // Relies on a new document having an artboard at index 0.
    StyleObject *workspace = document->artboardAt(0).data();
    QList<StyleObject *> rects;
    // Reserves all 49500 entries, so the list does not regrow during the timed build.
    rects.reserve(groups * perGroup);
    QElapsedTimer timer;
    timer.start();
    for (int g = 0; g < groups; ++g) {
        StyleObject *group = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                    StyleObjectRef(workspace), -1, QString());
        for (int r = 0; r < perGroup; ++r) {
            rects << document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                            StyleObjectRef(group), -1, QString());
        }
    }
    const qint64 buildMs = timer.elapsed();
    std::printf("objects in tree: %d (built in %lld ms)\n", document->tree()->objectCount(), buildMs);

    // A fixed seed picks the same sequence of rectangles in every run.
    QRandomGenerator random(7);
    // Taken after the build, so the difference further down leaves out the document as built and
    // shows what the recording loop added.
    const size_t heapBefore = heapInUse();
    timer.restart();
    for (int i = 0; i < steps; ++i) {
        StyleShape *shape = StyleShape::cast(rects.at(random.bounded(int(rects.size()))));
        // One pair of beginCommand and endCommand per round makes each change a step of its own,
        // which the undo and redo loops below count on.
        document->beginCommand(14, QStringLiteral("bench"));
        // Runs through 0.01 to 0.99 and starts again: i = 98 gives 0.99, i = 99 gives 0.01. Two
        // steps in a row thus differ in value.
        shape->setOpacity(0.01 * (1 + i % 99));
        document->endCommand(false);
    }
    const qint64 recordNs = timer.nsecsElapsed();
    const size_t heapAfter = heapInUse();
    std::printf("record and push, one property change: %.3f ms per step\n", recordNs / 1e6 / steps);
    std::printf("history held by %d steps: %.1f KB (%.2f KB per step)\n", steps,
                (heapAfter - heapBefore) / 1024.0, (heapAfter - heapBefore) / 1024.0 / steps);

    IDocumentHistory *history = document->history();
    timer.restart();
    // As many undos as recorded steps, then as many redos, so the document is back in its changed
    // state before the next command is recorded.
    for (int i = 0; i < steps; ++i)
        history->undo();
    const qint64 undoNs = timer.nsecsElapsed();
    timer.restart();
    for (int i = 0; i < steps; ++i)
        history->redo();
    const qint64 redoNs = timer.nsecsElapsed();
    std::printf("undo: %.3f ms per step, redo: %.3f ms per step\n", undoNs / 1e6 / steps, redoNs / 1e6 / steps);

    // A whole group moved in one step: the cost follows what changed.
    StyleObject *firstGroup = workspace->childAt(0).data();
    timer.restart();
    document->beginCommand(40, QStringLiteral("bench"));
    // All 99 rectangles of the group change inside one command, so the single undo below takes
    // them all back.
    for (int r = 0; r < firstGroup->childCount(); ++r)
        StyleShape::cast(firstGroup->childAt(r).data())->setPosition(QPointF(r, r));
    document->endCommand(false);
    const qint64 bigStepNs = timer.nsecsElapsed();
    timer.restart();
    history->undo();
    const qint64 bigUndoNs = timer.nsecsElapsed();
    std::printf("step changing %d objects: record %.3f ms, undo %.3f ms\n", int(firstGroup->childCount()),
                bigStepNs / 1e6, bigUndoNs / 1e6);

    // Destroyed here by hand, so that it can be timed while the application object still exists;
    // at the end of main it would go unmeasured.
    timer.restart();
    document.reset();
    std::printf("destroying the document with its history: %lld ms\n", timer.elapsed());
    return 0;
}
