// Object tree model over a large document: a full walk through rowCount,
// index, parent and data, parent() on the last rows of a long sibling list,
// and the cost of one insertion's notification. Prints figures only.

#include "design/document/ArtboardDocumentModel.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentModel.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace {

struct WalkStats
{
    qint64 rows = 0;
    qint64 badParents = 0;
    qint64 dataBytes = 0;
};

void walk(const QAbstractItemModel &model, const QModelIndex &parent, WalkStats &stats)
{
    const int rows = model.rowCount(parent);
    const int columns = model.columnCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex first = model.index(r, 0, parent);
        if (model.parent(first) != parent)
            ++stats.badParents;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex cell = c == 0 ? first : model.index(r, c, parent);
            stats.dataBytes += model.data(cell, Qt::DisplayRole).toString().size();
        }
        ++stats.rows;
        walk(model, first, stats);
    }
}

double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    constexpr int groups = 40;
    constexpr int perGroup = 999;
    constexpr int flat = 10000;
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObjectTreeMeta *tree = document->tree();
    const StyleObjectRef workspace = document->artboardAt(0);

    QElapsedTimer timer;
    timer.start();
    // Built straight through the tree: the document's unique naming would
    // dominate otherwise.
    for (int g = 0; g < groups; ++g) {
        const StyleObjectRef group = tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Group, workspace, -1);
        for (int i = 0; i < perGroup; ++i)
            tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, group, -1);
    }
    const int second = document->addArtboard(QStringLiteral("Long list"), QSize(1000, 1000));
    const StyleObjectRef longList = document->artboardAt(second);
    for (int i = 0; i < flat; ++i)
        tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Ellipse, longList, -1);
    std::printf("build: %d objects in %.1f ms\n", tree->objectCount(), ms(timer));

    ArtboardDocumentModel model(document.get(), tree->artboards());

    for (int pass = 1; pass <= 3; ++pass) {
        WalkStats stats;
        timer.restart();
        walk(model, QModelIndex(), stats);
        std::printf("full walk %d: %lld rows, 3 columns, %.1f ms (wrong parents: %lld)\n", pass,
                    static_cast<long long>(stats.rows), ms(timer), static_cast<long long>(stats.badParents));
    }

    // parent() of rows at the end of the long list, one index each.
    const QModelIndex listIndex = model.index(1, 0);
    QList<QModelIndex> tail;
    for (int i = 0; i < 1000; ++i)
        tail.append(model.index(flat - 1 - i, 0, listIndex));
    timer.restart();
    qint64 check = 0;
    for (int repeat = 0; repeat < 100; ++repeat)
        for (const QModelIndex &index : tail)
            check += model.parent(index).row();
    std::printf("parent(): %.1f ns per call over a %d-row list (check %lld)\n", ms(timer) * 1e6 / (100.0 * tail.size()),
                flat, static_cast<long long>(check));

    // For comparison: the document's own row look-up scans the siblings.
    timer.restart();
    for (int i = 0; i < 1000; ++i)
        check += document->childIndex(longList.data()->childAt(flat - 1 - i));
    std::printf("document childIndex(): %.1f ns per call on the same rows\n", ms(timer) * 1e6 / 1000.0);

    // index() deep in the long list.
    timer.restart();
    for (int repeat = 0; repeat < 100; ++repeat)
        for (int i = 0; i < 1000; ++i)
            check += model.index(flat - 1 - i, 0, listIndex).row();
    std::printf("index(): %.1f ns per call\n", ms(timer) * 1e6 / 100000.0);

    // One insertion at the front of the long list, with the model's signals,
    // then the first parent() of a shifted row (its sibling rows are read
    // again once).
    int inserted = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    timer.restart();
    tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, longList, 0);
    const double insertMs = ms(timer);
    timer.restart();
    const QModelIndex shifted = model.index(flat, 0, listIndex);
    const QModelIndex child = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    check += model.parent(shifted).row() + model.parent(child).row();
    std::printf("insert at row 0 of %d: %.3f ms (%d signal); next parent(): %.3f ms\n", flat, insertMs, inserted,
                ms(timer));

    // One insertion into a group of the document model over the whole tree.
    StyleDocumentModel whole(document.get(), tree->root());
    StyleObject *group = workspace.data()->childAt(groups / 2).data();
    timer.restart();
    tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(group), 0);
    std::printf("insert into a %d-child group, two models listening: %.3f ms\n", perGroup, ms(timer));

    WalkStats stats;
    timer.restart();
    walk(whole, QModelIndex(), stats);
    std::printf("full walk of the root model: %lld rows, %.1f ms (wrong parents: %lld)\n",
                static_cast<long long>(stats.rows), ms(timer), static_cast<long long>(stats.badParents));
    return check == -1 ? 1 : 0;
}
