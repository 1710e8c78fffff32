/*
 * Checks dragging cells out of a grid and dropping data onto it, both through the controller.
 * Going out, the cells are encoded into MIME data and decoded again here to see which columns and
 * roles were taken. Coming in, the model inserts rows of its own choosing during the drop, and the
 * controller must report where those rows stand once the drop is over. A controller without a
 * model must answer both directions with nothing.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"

#include <QDataStream>
#include <QMimeData>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// The format in which Qt's own item models encode dragged cells; a model that does not override
// mimeTypes() offers this one.
const QString dataListType = QStringLiteral("application/x-qabstractitemmodeldatalist");

// A vector model that drops by inserting rows at given places, answers
// role 1256, and can offer other MIME formats than the data list.
class DropModel : public VectorTableModel
{
public:
    DropModel() : VectorTableModel(3) {}

    // Places for one row each, used in this order during a drop. Each place counts in the model as
    // the earlier inserts have left it.
    QList<int> insertAt;
    bool refuse = false;
    QStringList types{dataListType};

    // Qt::UserRole is 256, so the role answered here is 1256. Only column 2 has a value for it,
    // for example "auto3" in row 3.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::UserRole + 1000)
            return index.column() == 2 ? QVariant(QStringLiteral("auto%1").arg(index.row())) : QVariant();
        return VectorTableModel::data(index, role);
    }
    QStringList mimeTypes() const override { return types; }
    // Every role of a cell: what encoding a cell for the data list costs.
    QMap<int, QVariant> itemData(const QModelIndex &index) const override
    {
        ++itemDataCalls;
        return VectorTableModel::itemData(index);
    }
    // Mutable because itemData() is const but has to count its calls.
    mutable int itemDataCalls = 0;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        // Only data that carries text is accepted, so the tests must set a text before they drop.
        return !refuse && data && data->hasText();
    }
    bool dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) override
    {
        for (int at : std::as_const(insertAt))
            insertValues(at, {{QStringLiteral("dropped"), QVariant(), QVariant()}});
        return !refuse;
    }
};

// The model is declared before the controller and therefore outlives it on destruction.
struct Grid
{
    DropModel model;
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    Grid()
    {
        for (int r = 0; r < 4; ++r)
            model.rows.append({QStringLiteral("r%1").arg(r), r, QVariant()});
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
    }
};

// The data list as (row, column, roles) triples.
QList<std::tuple<int, int, QMap<int, QVariant>>> decode(const QByteArray &data)
{
    // Reads the layout Qt uses for dragged cells: row and column as 32-bit integers, then the map
    // of roles, repeated to the end of the stream.
    QList<std::tuple<int, int, QMap<int, QVariant>>> entries;
    QDataStream stream(data);
    while (!stream.atEnd()) {
        qint32 row = 0;
        qint32 column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        // A cut-off stream fails in the middle of an entry; stopping here keeps the half-read
        // entry out of the result.
        if (stream.status() != QDataStream::Ok)
            break;
        entries.append({row, column, roles});
    }
    return entries;
}

} // namespace

class tst_GridDrop : public QObject
{
    Q_OBJECT

private slots:
    void mimeDataCarriesBoundColumnsOnly();
    void drop_data();
    void drop();
    void withoutModel();
};

void tst_GridDrop::mimeDataCarriesBoundColumnsOnly()
{
    Grid grid;
    // Column 1 is bound as a plain column and column 2 as an auto-value one; column 0 stays
    // unbound, so its cell must be left out.
    grid.view->addColumn(1);
    grid.view->addColumn(2)->setAutoValue(true);
    const QList<QModelIndex> cells{grid.model.index(1, 0), grid.model.index(1, 1), grid.model.index(1, 2),
                                   grid.model.index(3, 2), grid.model.index(0, 1)};
    std::unique_ptr<QMimeData> data(grid.controller->createMimeData(cells));
    QVERIFY(data);
    const auto entries = decode(data->data(dataListType));
    // Five cells were passed and the one in column 0 is dropped. The remaining four keep the order
    // of the list rather than being sorted by row.
    QCOMPARE(entries.size(), 4);
    const QMap<int, QVariant> plain{{Qt::DisplayRole, 1}, {Qt::EditRole, 1}};
    QCOMPARE(entries.at(0), std::make_tuple(1, 1, plain));
    // An auto-value column carries role 1256 alone, without display or edit data.
    QCOMPARE(entries.at(1), std::make_tuple(1, 2, QMap<int, QVariant>{{1256, QStringLiteral("auto1")}}));
    QCOMPARE(entries.at(2), std::make_tuple(3, 2, QMap<int, QVariant>{{1256, QStringLiteral("auto3")}}));
    QCOMPARE(std::get<0>(entries.at(3)), 0);
    // Each bound plain cell is read once; the others not at all.
    QCOMPARE(grid.model.itemDataCalls, 2);

    // A model that offers another format gets its data back untouched.
    grid.model.types = QStringList{QStringLiteral("text/plain")};
    std::unique_ptr<QMimeData> other(grid.controller->createMimeData(cells));
    QVERIFY(!other || !other->hasFormat(dataListType));
}

void tst_GridDrop::drop_data()
{
    QTest::addColumn<QList<int>>("insertAt");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("action");
    // The rows as they stand after the whole drop, listed in the order in which they were
    // inserted.
    QTest::addColumn<QList<int>>("expected");
    // The model has rows 0 to 3, so 4 appends a row and 5 appends another behind it; neither
    // insert moves the other.
    QTest::newRow("rows 4 and 5") << QList<int>{4, 5} << false << int(Qt::CopyAction) << QList<int>{4, 5};
    // The first dropped row moves down when the second lands above it.
    QTest::newRow("second above first") << QList<int>{2, 0} << false << int(Qt::MoveAction) << QList<int>{3, 0};
    QTest::newRow("refused") << QList<int>{4} << true << int(Qt::CopyAction) << QList<int>{};
    QTest::newRow("ignore action") << QList<int>{4} << false << int(Qt::IgnoreAction) << QList<int>{};
}

void tst_GridDrop::drop()
{
    QFETCH(QList<int>, insertAt);
    QFETCH(bool, refuse);
    QFETCH(int, action);
    QFETCH(QList<int>, expected);
    Grid grid;
    grid.model.insertAt = insertAt;
    grid.model.refuse = refuse;
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QCOMPARE(grid.controller->canDropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()), !refuse);
    // Returns one index per inserted row, in column 0. The indexes are read after the last insert,
    // so they must already have moved with the model.
    const QList<QModelIndex> dropped =
        grid.controller->dropMimeData(&data, Qt::DropAction(action), -1, -1, QModelIndex());
    QList<int> rows;
    for (const QModelIndex &index : dropped) {
        QCOMPARE(index.column(), 0);
        QCOMPARE(index.data().toString(), QStringLiteral("dropped"));
        rows << index.row();
    }
    QCOMPARE(rows, expected);

    // Rows inserted after the drop are not reported by the next one.
    grid.model.insertValues(0, {{QStringLiteral("later"), 9, QVariant()}});
    // With no places left this drop inserts nothing, so a row in its result could only be left
    // over from before.
    grid.model.insertAt.clear();
    QVERIFY(grid.controller->dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()).isEmpty());
}

void tst_GridDrop::withoutModel()
{
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller(FakeGridView::create(&view));
    QMimeData data;
    // Without a model there is nothing to encode, and the result is null rather than an empty
    // object.
    QVERIFY(!controller->createMimeData({}));
    QVERIFY(!controller->canDropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()));
    QVERIFY(controller->dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()).isEmpty());
}

// Includes the moc output behind the class, as its Q_OBJECT macro needs when the class is defined
// in a source file.
QTEST_MAIN(tst_GridDrop)
#include "tst_griddrop.moc"
