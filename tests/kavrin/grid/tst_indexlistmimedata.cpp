/*
 * Checks the byte payload that carries a list of model indexes, in three steps: indexes to bytes,
 * bytes back to indexes, and indexes to one entry per row. Two identically filled models supply
 * the data: payloads from m_model must come back as the same indexes, while entries from m_twin or
 * with altered fields must come back invalid. The payload holds internal ids, so neither model may
 * change between building a payload and decoding it.
 */
#include "kavrin/grid/GridIndexListMimeData.h"

#include <QDataStream>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kavrin;

class TestIndexListMimeData : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the data functions too, which matters because malformedPayload_data() builds its
    // payloads from live indexes of both models.
    void initTestCase()
    {
        fill(m_model);
        fill(m_twin);
    }

    void payloadLayout()
    {
        const QModelIndex child = m_model.index(1, 0, m_model.index(0, 0));
        const QList<QModelIndex> list{m_model.index(1, 2), child, m_model.index(0, 0)};
        const QByteArray data = kvr_indexListToData(&m_model, list);
        // Three entries of 4 + 4 + 8 bytes.
        QCOMPARE(data.size(), 48);
        // Big-endian qint32 row, qint32 column, qint64 id, no header.
        QDataStream in(data);
        in.setByteOrder(QDataStream::BigEndian);
        qint32 row, column;
        qint64 id;
        in >> row >> column >> id;
        QCOMPARE(row, 1);
        QCOMPARE(column, 2);
        QCOMPARE(quintptr(id), list.at(0).internalId());
        // Byte 3 is the last byte of the first row number; finding the 1 there shows big-endian
        // order without going through QDataStream.
        QCOMPARE(quint8(data.at(3)), quint8(1));

        const QList<QModelIndex> back = kvr_dataToIndexList(&m_model, data);
        QCOMPARE(back, list);
        QCOMPARE(back.at(1).data().toString(), QStringLiteral("child1"));

        QVERIFY(kvr_indexListToData(&m_model, {}).isEmpty());
        QVERIFY(kvr_dataToIndexList(&m_model, QByteArray()).isEmpty());
        // A null model gives an empty list even for a well-formed payload.
        QVERIFY(kvr_dataToIndexList(nullptr, data).isEmpty());
    }

    // Whatever the payload says, an index comes back only when the model
    // itself has it: a forged or foreign internal id never becomes an
    // internal pointer.
    void malformedPayload_data()
    {
        QTest::addColumn<QByteArray>("data");
        // count is the length of the decoded list, one index per whole 16-byte entry; live is how
        // many of those are valid.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("live");
        const QModelIndex top = m_model.index(0, 0);
        const QByteArray one = kvr_indexListToData(&m_model, {m_model.index(1, 0)});
        // Writes one entry with chosen fields. QDataStream is big-endian by default, which matches
        // the payload's order.
        const auto entry = [](qint32 row, qint32 column, quint64 id) {
            QByteArray data;
            QDataStream out(&data, QIODevice::WriteOnly);
            out << row << column << qint64(id);
            return data;
        };
        QTest::newRow("two bytes") << QByteArray("\x01\x02", 2) << 0 << 0;
        QTest::newRow("fifteen bytes") << one.left(15) << 0 << 0;
        // Of these 24 bytes the first 16 make one index and the 8 left over are dropped.
        QTest::newRow("one and a half entries") << one + one.left(8) << 1 << 1;
        // The text is 32 characters long, so it reads as two entries, neither naming a real cell.
        QTest::newRow("random text") << QByteArray("not an index list at all, really") << 2 << 0;
        // The same rows of an identical model: its ids are its own items.
        const QModelIndex twinTop = m_twin.index(0, 0);
        QTest::newRow("another model")
            << kvr_indexListToData(&m_twin, {twinTop, m_twin.index(1, 2), m_twin.index(1, 0, twinTop)}) << 3 << 0;
        QTest::newRow("forged id at a live cell") << entry(1, 0, 0xdead0) << 1 << 0;
        QTest::newRow("child's id one item off")
            << entry(1, 0, m_model.index(1, 0, top).internalId() + sizeof(void *)) << 1 << 0;
        QTest::newRow("live id, row outside") << entry(7, 0, top.internalId()) << 1 << 0;
        QTest::newRow("live id, negative row") << entry(-1, 0, top.internalId()) << 1 << 0;
        QTest::newRow("live id, column outside") << entry(0, 3, top.internalId()) << 1 << 0;
        // An entry that fails to resolve keeps its place as an invalid index and doesn't stop the
        // one after it.
        QTest::newRow("forged then live")
            << entry(0, 0, 0x10) + kvr_indexListToData(&m_model, {m_model.index(1, 1, top)}) << 2 << 1;
    }

    void malformedPayload()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(int, live);
        const QList<QModelIndex> list = kvr_dataToIndexList(&m_model, data);
        QCOMPARE(list.size(), count);
        int valid = 0;
        for (const QModelIndex &index : list) {
            if (!index.isValid())
                continue;
            ++valid;
            // Live means the model's own index, reachable from its root.
            QCOMPARE(index.model(), &m_model);
            QCOMPARE(m_model.index(index.row(), index.column(), index.parent()), index);
            QVERIFY(m_model.itemFromIndex(index));
        }
        QCOMPARE(valid, live);
        // Nothing foreign survives the step to rows either.
        QCOMPARE(kvr_getRowsFromIndexList(list).size(), qsizetype(live));
    }

    void rowsFromIndexList()
    {
        const QModelIndex top = m_model.index(0, 0);
        QList<QModelIndex> cells;
        for (int r : {1, 0})
            for (int c = 0; c < 3; ++c)
                cells.append(m_model.index(r, c));
        // This child row is first met at column 1, yet the result names it by its column 0 cell.
        cells.append(m_model.index(0, 1, top));
        cells.append(m_model.index(0, 0, top));
        cells.append(QModelIndex());
        const QList<QModelIndex> rows = kvr_getRowsFromIndexList(cells);
        // Nine cells shrink to three rows, in order of first appearance and not sorted: row 1
        // comes before row 0. The invalid index is dropped.
        QCOMPARE(rows, (QList<QModelIndex>{m_model.index(1, 0), m_model.index(0, 0), m_model.index(0, 0, top)}));
        // The same through a payload round trip.
        QCOMPARE(kvr_getRowsFromIndexList(kvr_dataToIndexList(&m_model, kvr_indexListToData(&m_model, cells))), rows);
        QVERIFY(kvr_getRowsFromIndexList({}).isEmpty());
    }

private:
    // Two top-level rows of three columns, the first with two children.
    static void fill(QStandardItemModel &model)
    {
        model.setColumnCount(3);
        for (int r = 0; r < 2; ++r) {
            QList<QStandardItem *> row;
            for (int c = 0; c < 3; ++c)
                row.append(new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
            model.appendRow(row);
        }
        // Child rows have two columns, which the tests need for index(1, 1, top) and index(0, 1,
        // top).
        for (int r = 0; r < 2; ++r)
            model.item(0)->appendRow({new QStandardItem(QStringLiteral("child%1").arg(r)), new QStandardItem});
    }

    QStandardItemModel m_model;
    QStandardItemModel m_twin;
};

QTEST_GUILESS_MAIN(TestIndexListMimeData)
#include "tst_indexlistmimedata.moc"
