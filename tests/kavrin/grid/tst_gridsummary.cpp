/*
 * Checks the footer and group summaries that GridSummary computes, from first calculation through
 * edits to saving and loading the settings as XML. Tests build a small grid fixture over an
 * in-memory model, set summary types on its column bindings and read the values back through the
 * same bindings. Settings take effect at once unless an update is open, so most tests read a value
 * right after a change. The summaryCompleted signal is how a full recount is told apart from an
 * adjustment in place. The XML tests pass a section through a real writer or reader, positioned
 * inside a root element as loading expects.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridSortColumnRules.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Kavrin;

namespace {

using Type = GridSummary::SummaryType;

// A controller with a fake view over a vector model whose columns are
// {name, group, subgroup, number}.
struct Grid
{
    // Declared before the controller, which keeps a pointer to it: members are destroyed in
    // reverse order, so the controller goes first and never outlives its model.
    VectorTableModel model{4};
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    // The rows and headers are in place before setModel, so the controller meets a filled model
    // and no insert signals are involved. Columns are added in model order, which is why
    // binding(3) is model column 3 all through the tests.
    explicit Grid(const QList<VectorTableModel::Row> &rows = {})
    {
        model.rows = rows;
        model.headers = {QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Sub"),
                         QStringLiteral("Number")};
        // The factory returns the controller, owned here, and hands the view back through the
        // pointer argument. This struct never deletes the view itself.
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        for (int c = 0; c < 4; ++c)
            view->addColumn(c);
    }
    GridModelDataBinding *binding(int column) const { return view->columns.at(column); }
    GridSummary *summary() const { return controller->summary(); }
    // Outside beginUpdate and endUpdate the setting is calculated before the call returns, so the
    // value can be read on the next line.
    void footer(int column, Type type) { summary()->setFooterSetting(binding(column), Qt::DisplayRole, type); }
    const GridSummary::SummaryValue &footerValue(int column) const
    {
        return summary()->getFooterSummaryValue(binding(column));
    }
};

// The parameter order is not the column order: the number comes third because nearly all tests
// need it, and the subgroup is optional. For example row("a", "x", 1, "p") gives the cells a, x,
// p, 1. An omitted subgroup is a null string inside a valid variant, not an empty variant.
VectorTableModel::Row row(const QString &name, const QString &group, const QVariant &number,
                          const QString &sub = QString())
{
    return {name, group, sub, number};
}

enum class Stream { Plain, FastInfoset };

// wrap() spells out the same URI in its root element; the two must stay equal for hand-written and
// saved sections to share a namespace.
const QString Uri = QStringLiteral("urn:vh:test");

// The summary section inside a root that binds the prefix, as the
// grid-state document does.
QByteArray saveSection(const GridSummary *summary, Stream kind)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<IXmlStreamWriter> writer;
    if (kind == Stream::Plain)
        writer.reset(new XmlStreamWriter(&buffer));
    else
        writer.reset(new FastInfosetStreamWriter(&buffer, nullptr));
    writer->writeStartDocument();
    // The namespace is written ahead of the root so that the root's start tag can declare the
    // prefix the section's elements use.
    writer->writeNamespace(Uri, QStringLiteral("Kavrin"));
    writer->writeStartElement(Uri, QStringLiteral("GridStorage"));
    summary->saveToXML(writer.get());
    writer->writeEndElement();
    writer->writeEndDocument();
    // The writer is destroyed before the bytes are taken, so anything it still writes at its end
    // is in the returned array.
    writer.reset();
    return buffer.data();
}

bool loadSection(GridSummary *summary, const QByteArray &data, Stream kind)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<IXmlStreamReader> reader;
    if (kind == Stream::Plain)
        reader.reset(new XmlStreamReader(&buffer));
    else
        reader.reset(new FastInfosetStreamReader(&buffer));
    // The first step enters the root, the second stops on its first child, which is where
    // loadFromXML expects the reader. A document without both elements gives false here, and the
    // caller can't tell that from a refusal by loadFromXML.
    if (!reader->readNextStartElement() || !reader->readNextStartElement())
        return false;
    return summary->loadFromXML(reader.get());
}

// Binds both the capitalised and the lower-case prefix to one URI, because a test row spells its
// elements with the lower-case one and would not parse without the declaration.
QByteArray wrap(const QByteArray &section)
{
    return "<?xml version=\"1.0\"?><Kavrin:GridStorage xmlns:Kavrin=\"urn:vh:test\" xmlns:kavrin=\"urn:vh:test\">" + section
            + "</Kavrin:GridStorage>";
}

} // namespace

class tst_GridSummary : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the slot of the same name plus _data, and runs the test once
    // for each row that the data slot adds.
    void footerValues_data();
    void footerValues();
    void signalsAndCancel();
    void noneWithoutSettingChangesNothing();
    void groupValues();
    void randomEditsMatchRecount_data();
    void randomEditsMatchRecount();
    void lookedUpColumn();
    void roundTrip_data();
    void roundTrip();
    void load_data();
    void load();
    void hostileSectionChangesNothing_data();
    void hostileSectionChangesNothing();
    void loadRebuildsOnce();
};

void tst_GridSummary::footerValues_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("type");
    // An invalid variant here means that no value is expected, which differs from expecting 0.
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("count");

    // An int, a double and an empty cell. The empty cell is counted as a record for each summary
    // type below, so the count stays 3.
    const QVariantList numbers{1, 2.5, QVariant()};
    QTest::newRow("sum counts an empty cell as 0") << numbers << int(GridSummary::SummarySum) << QVariant(3.5) << 3;
    // The stored value for an average is the running sum, here 1 + 2.5 + 0 = 3.5. The mean only
    // comes from dividing it by the count of 3.
    QTest::newRow("avg keeps the sum") << numbers << int(GridSummary::SummaryAvg) << QVariant(3.5) << 3;
    // The expected 3.0 is a double on purpose: the test compares type ids, and a count is
    // delivered as a double.
    QTest::newRow("count counts empty cells") << numbers << int(GridSummary::SummaryCount) << QVariant(3.0) << 3;
    // The empty cell sorts below the numbers and becomes the minimum, so the value is invalid
    // although the count is 3. The row without records differs from this only by its count of 0.
    QTest::newRow("min of numbers and an empty cell") << numbers << int(GridSummary::SummaryMin) << QVariant() << 3;
    QTest::newRow("max of numbers") << numbers << int(GridSummary::SummaryMax) << QVariant(2.5) << 3;
    // Text is compared without case, so b and B tie. The maximum gives way to a later equal value,
    // while the minimum in the next row is replaced only by a smaller one.
    QTest::newRow("max of equal strings takes the later")
            << QVariantList{QStringLiteral("b"), QStringLiteral("B")} << int(GridSummary::SummaryMax)
            << QVariant(QStringLiteral("B")) << 2;
    QTest::newRow("min of equal strings keeps the earlier")
            << QVariantList{QStringLiteral("B"), QStringLiteral("b")} << int(GridSummary::SummaryMin)
            << QVariant(QStringLiteral("B")) << 2;
    QTest::newRow("no records") << QVariantList{} << int(GridSummary::SummarySum) << QVariant() << 0;
    // Mixed types: each value is compared as its own type, against the
    // extreme converted to that type.
    QTest::newRow("max of ints and doubles, a tie takes the later")
            << QVariantList{3, 2.5, 7, 7.0} << int(GridSummary::SummaryMax) << QVariant(7.0) << 4;
    // 2.5 replaces 3 and 2.0 replaces 2.5. The final int 2 is compared as an int with 2.0
    // converted to 2, which ties, so the double stays. The type id check in the test is what tells
    // the two apart.
    QTest::newRow("min of doubles and ints, a tie keeps the earlier")
            << QVariantList{3, 2.5, 2.0, 2} << int(GridSummary::SummaryMin) << QVariant(2.0) << 4;
    // The maximum of 2.0 is lost at the NaN, and 1.0 then takes over from the NaN. The result
    // therefore depends on the order of the records.
    QTest::newRow("max after a NaN is what follows it")
            << QVariantList{2.0, std::nan(""), 1.0} << int(GridSummary::SummaryMax) << QVariant(1.0) << 3;
    QTest::newRow("max of dates and an empty cell")
            << QVariantList{QDate(2020, 1, 2), QDate(2019, 5, 5), QVariant()} << int(GridSummary::SummaryMax)
            << QVariant(QDate(2020, 1, 2)) << 3;
    // The text is converted to the number's type before the comparison; b gives 0 as an int, so 5
    // wins.
    QTest::newRow("max of a number after a text")
            << QVariantList{QStringLiteral("b"), 5} << int(GridSummary::SummaryMax) << QVariant(5) << 2;
    // A text that reads as a number adds its value and any other adds 0: 1.5 + 0 + 2 = 3.5. The
    // unreadable text still counts as a record.
    QTest::newRow("sum of texts and numbers")
            << QVariantList{QStringLiteral("1.5"), QStringLiteral("x"), 2} << int(GridSummary::SummarySum)
            << QVariant(3.5) << 3;
}

void tst_GridSummary::footerValues()
{
    QFETCH(QVariantList, values);
    QFETCH(int, type);
    QFETCH(QVariant, expected);
    QFETCH(int, count);

    QList<VectorTableModel::Row> rows;
    for (int i = 0; i < values.size(); ++i)
        rows << row(QStringLiteral("r%1").arg(i), QStringLiteral("g"), values.at(i));
    Grid grid(rows);
    grid.footer(3, Type(type));

    const GridSummary::SummaryValue &value = grid.footerValue(3);
    QCOMPARE(int(value.type), type);
    QCOMPARE(value.count, count);
    // Validity is compared first, so that an expected empty result is fully checked here and the
    // type and value comparisons run only where there is a value.
    QCOMPARE(value.value.isValid(), expected.isValid());
    if (expected.isValid()) {
        // QVariant treats an int 7 and a double 7.0 as equal, so without the type id check the tie
        // rows could not show which record won.
        QCOMPARE(value.value.typeId(), expected.typeId());
        QCOMPARE(value.value, expected);
    }
    // Another column has no setting and so no value.
    QCOMPARE(int(grid.footerValue(0).type), int(GridSummary::SummaryNone));
}

void tst_GridSummary::signalsAndCancel()
{
    // Declared before the grids, whose rebuilds on destruction still call the handlers.
    QStringList order;
    QStringList emptyOrder;
    int about = 0;
    bool cancelNext = true;
    Grid grid({row("a", "x", 1), row("b", "x", 2)});
    // The handler answers through the reference: setting cancel to true stops the calculation that
    // is about to start.
    connect(grid.controller.get(), &GridModelController::aboutToBeSummaryCalculated,
            [&](bool &cancel) { ++about; cancel = cancelNext; });
    QSignalSpy completed(grid.controller.get(), &GridModelController::summaryCompleted);
    QSignalSpy progress(grid.controller.get(), &GridModelController::summaryProgress);

    // Without settings a rebuild computes nothing and says nothing.
    grid.controller->refresh();
    QCOMPARE(about, 0);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(progress.count(), 0);

    // A cancelling handler gets neither progress nor completion, and no values.
    grid.footer(3, GridSummary::SummarySum);
    // Adding the first setting alone is enough to start a calculation, so the handler has been
    // asked once by now.
    QCOMPARE(about, 1);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(progress.count(), 0);
    QVERIFY(!grid.footerValue(3).value.isValid());
    QCOMPARE(grid.footerValue(3).count, 0);

    // The next change computes, with whole-percent progress.
    cancelNext = false;
    connect(grid.controller.get(), &GridModelController::summaryCompleted, [&order] { order << "completed"; });
    connect(grid.controller.get(), &GridModelController::summaryProgress,
            [&order](int p) { order << QString::number(p); });
    // The cancelled run left no values to adjust, so this edit leads to a full calculation over
    // both records: 5 + 2 = 7. Progress is reported after each of the two, as 50 and 100, and
    // completion follows.
    grid.model.setData(grid.model.index(0, 3), 5);
    QCOMPARE(grid.footerValue(3).value, QVariant(7.0));
    QCOMPARE(order, QStringList({"50", "100", "completed"}));

    // Without records, 100 still comes once, after the completion.
    Grid empty;
    connect(empty.controller.get(), &GridModelController::summaryCompleted, [&emptyOrder] { emptyOrder << "completed"; });
    connect(empty.controller.get(), &GridModelController::summaryProgress,
            [&emptyOrder](int p) { emptyOrder << QString::number(p); });
    empty.footer(3, GridSummary::SummaryMin);
    QCOMPARE(emptyOrder, QStringList({"completed", "100"}));
    QCOMPARE(empty.footerValue(3).count, 0);
    QVERIFY(!empty.footerValue(3).value.isValid());
}

void tst_GridSummary::noneWithoutSettingChangesNothing()
{
    Grid grid({row("a", "x", 1)});
    // The open update holds the rebuild back, so isChanged() can be watched. Outside an update the
    // flag would already be cleared when the setter returned.
    grid.controller->beginUpdate();
    grid.summary()->setFooterSetting(grid.binding(3), Qt::DisplayRole, GridSummary::SummaryNone);
    QVERIFY(!grid.summary()->isChanged());
    grid.summary()->setDefaultGroupSetting(grid.binding(3), Qt::DisplayRole, GridSummary::SummaryNone);
    QVERIFY(!grid.summary()->isChanged());
    grid.summary()->setFooterSetting(grid.binding(3), Qt::DisplayRole, GridSummary::SummaryCount);
    QVERIFY(grid.summary()->isChanged());
    // Closing the update runs the pending calculation and clears the flag.
    grid.controller->endUpdate();
    QVERIFY(!grid.summary()->isChanged());
    QCOMPARE(grid.footerValue(3).value, QVariant(1.0));
}

void tst_GridSummary::groupValues()
{
    Grid grid({row("a", "x", 1, "p"), row("b", "y", 2, "p"), row("c", "x", 4, "q"), row("d", "y", 8, "q")});
    GridSummary *summary = grid.summary();
    // A default applies under every grouped column, unless that grouped column has its own setting
    // for the same summarised column.
    summary->setDefaultGroupSetting(grid.binding(3), Qt::DisplayRole, GridSummary::SummaryCount);
    // The first binding is the grouped column, the second the column being summarised.
    summary->setGroupSetting(grid.binding(1), grid.binding(0), Qt::DisplayRole, GridSummary::SummaryMax);
    // Under the groups of column 2, the default count on column 3 is hidden.
    summary->setGroupSetting(grid.binding(2), grid.binding(3), Qt::DisplayRole, GridSummary::SummaryNone);
    summary->setGroupSetting(grid.binding(2), grid.binding(0), Qt::DisplayRole, GridSummary::SummaryMin);
    // The order of the two calls sets the nesting: column 1 becomes the outer level and column 2
    // the inner one.
    grid.controller->setGroupOrder(grid.binding(1), -1, SortAscending);
    grid.controller->setGroupOrder(grid.binding(2), -1, SortAscending);

    // Groups: x { p, q }, y { p, q }, in display order.
    QStringList seen;
    // The list is flat, with each outer group directly followed by its inner groups. Each entry
    // becomes column:group:count:name, with a dash where no count is shown.
    for (const GridModelGroup &group : grid.controller->groups()) {
        const auto &count = summary->getGroupSummaryValue(&group, grid.binding(3));
        const auto &name = summary->getGroupSummaryValue(&group, grid.binding(0));
        seen << QStringLiteral("%1:%2:%3:%4")
                        .arg(group.binding->column())
                        .arg(group.value.toString())
                        .arg(count.value.isValid() ? QString::number(count.value.toDouble()) : QStringLiteral("-"))
                        .arg(name.value.toString());
    }
    // Group x holds the rows a and c, so its count is 2 and its largest name is c. Inside it, p
    // holds only a: the count is hidden by the type-none setting, and the smallest name is a.
    QCOMPARE(seen, QStringList({"1:x:2:c", "2:p:-:a", "2:q:-:c", "1:y:2:d", "2:p:-:b", "2:q:-:d"}));

    // A group beyond the computed values reads as empty.
    GridModelGroup beyond = grid.controller->groups().last();
    beyond.index = 1000;
    QCOMPARE(int(summary->getGroupSummaryValue(&beyond, grid.binding(3)).type), int(GridSummary::SummaryNone));
}

void tst_GridSummary::randomEditsMatchRecount_data()
{
    QTest::addColumn<int>("groupType");
    QTest::newRow("group max") << int(GridSummary::SummaryMax);
    QTest::newRow("group sum") << int(GridSummary::SummarySum);
    QTest::newRow("group avg") << int(GridSummary::SummaryAvg);
    QTest::newRow("group count") << int(GridSummary::SummaryCount);
}

// Makes 200 random edits and, after each one, compares every summary with a plain recount over the
// model's rows. This catches an in-place adjustment that drifts away from what a full calculation
// would give.
void tst_GridSummary::randomEditsMatchRecount()
{
    QFETCH(int, groupType);
    // The fixed seed makes the same build repeat the same edits, so a failure can be reproduced.
    QRandomGenerator random(20261212);
    QList<VectorTableModel::Row> rows;
    for (int i = 0; i < 300; ++i)
        rows << row(QStringLiteral("n%1").arg(i), QStringLiteral("g%1").arg(random.bounded(7)), random.bounded(1000));
    Grid grid(rows);
    grid.controller->setGroupOrder(grid.binding(1), -1, SortAscending);
    grid.footer(3, GridSummary::SummarySum);
    grid.footer(0, GridSummary::SummaryCount);
    grid.footer(2, GridSummary::SummaryMax);
    grid.summary()->setDefaultGroupSetting(grid.binding(3), Qt::DisplayRole, Type(groupType));
    QSignalSpy recounts(grid.controller.get(), &GridModelController::summaryCompleted);

    for (int step = 0; step < 200; ++step) {
        const int r = random.bounded(int(grid.model.rows.size()));
        switch (random.bounded(4)) {
        case 0:
            // Values and groups stay in place: adjusted without a recount.
            // A few rows, so that one row is edited again before any recount.
            recounts.clear();
            // Column 3 is neither grouped nor sorted here, so its edits must not trigger a
            // recount, even when the edited row held its group's maximum.
            grid.model.setData(grid.model.index(r % 8, 3), random.bounded(1000));
            QCOMPARE(recounts.count(), 0);
            break;
        case 3:
            grid.model.setData(grid.model.index(r, 2), QStringLiteral("s%1").arg(random.bounded(1000)));
            break;
        // Moves a row to another group, so both the old and the new group's values have to change,
        // and a group may appear or vanish.
        case 1:
            grid.model.setData(grid.model.index(r, 1), QStringLiteral("g%1").arg(random.bounded(7)));
            break;
        default:
            // The row is inserted first and filled in by two more edits, so the summaries pass
            // through states in which its group and number are not yet set. Its name is never set,
            // yet the count on column 0 must still include it.
            grid.model.insertRows(r, 1);
            grid.model.setData(grid.model.index(r, 1), QStringLiteral("g%1").arg(random.bounded(7)));
            grid.model.setData(grid.model.index(r, 3), random.bounded(1000));
            break;
        }
        double sum = 0;
        QMap<QString, int> max;
        QMap<QString, double> groupSum;
        QMap<QString, int> groupCount;
        QString maxSub;
        for (const VectorTableModel::Row &r : std::as_const(grid.model.rows)) {
            sum += r.value(3).toDouble();
            // Uses >= and ignores case to follow the footer's own rule that a later equal value
            // wins.
            if (kvr_compareVariants(r.value(2), maxSub, Qt::CaseInsensitive, false) >= 0)
                maxSub = r.value(2).toString();
            const QString group = r.value(1).toString();
            // Numbers in the model are never negative, so -1 as the starting point lets the first
            // row of a group always win, even with 0.
            max[group] = qMax(max.value(group, -1), r.value(3).toInt());
            groupSum[group] += r.value(3).toDouble();
            ++groupCount[group];
        }
        // The numbers are small whole numbers, so doubles hold the sums exactly, and repeated
        // adding and subtracting leaves no rounding error to allow for.
        QCOMPARE(grid.footerValue(3).value.toDouble(), sum);
        QCOMPARE(grid.footerValue(0).value.toDouble(), double(grid.model.rows.size()));
        QCOMPARE(grid.footerValue(2).value.toString(), maxSub);
        // The map has one key for each distinct group name, so its size is the expected number of
        // groups.
        QCOMPARE(grid.controller->modelGroupCount(), int(max.size()));
        for (const GridModelGroup &group : grid.controller->groups()) {
            const auto &value = grid.summary()->getGroupSummaryValue(&group, grid.binding(3));
            const QString key = group.value.toString();
            QCOMPARE(value.count, groupCount.value(key));
            // The last branch serves both sum and average, because an average stores its sum.
            if (groupType == GridSummary::SummaryMax)
                QCOMPARE(value.value.toInt(), max.value(key));
            else if (groupType == GridSummary::SummaryCount)
                QCOMPARE(value.value.toDouble(), double(groupCount.value(key)));
            else
                QCOMPARE(value.value.toDouble(), groupSum.value(key));
        }
    }
}

// A column shown through a lookup is summarised on the looked-up values; a
// key that finds nothing is no value at all, and an edit that makes it find
// one counts it from then on.
void tst_GridSummary::lookedUpColumn()
{
    QStandardItemModel relation; // outlives the grid, which reads it until its end
    // The subgroup cells are keys into the relation: a finds ant, b finds bee and zz finds
    // nothing.
    Grid grid({row("r0", "x", 1, "a"), row("r1", "x", 2, "zz"), row("r2", "y", 3, "b")});
    relation.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("name")});
    relation.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("ant"))});
    relation.appendRow({new QStandardItem(QStringLiteral("b")), new QStandardItem(QStringLiteral("bee"))});
    GridModelDataBinding *sub = grid.binding(2);
    sub->setRelationModel(&relation, QModelIndex());
    sub->setForeignKey(QStringLiteral("key"), Qt::DisplayRole, Qt::EditRole);
    // The displayed text now comes from the relation's name column, and the summaries below work
    // on that text instead of the key.
    sub->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"), Qt::DisplayRole);
    grid.controller->setGroupOrder(grid.binding(1), -1, SortAscending);
    grid.footer(2, GridSummary::SummaryCount);
    grid.summary()->setDefaultGroupSetting(sub, Qt::DisplayRole, GridSummary::SummaryMax);

    // Only column 1 is grouped, so index 0 is group x with the first two rows, and index 1 is
    // group y.
    const auto groupValue = [&](int i) { return grid.summary()->getGroupSummaryValue(&grid.controller->groups().at(i), sub); };
    // Three records but a count of 2: the failed lookup is left out, unlike an empty cell in a
    // column without a lookup, which is counted.
    QCOMPARE(grid.footerValue(2).value, QVariant(2.0));
    QCOMPARE(groupValue(0).value, QVariant(QStringLiteral("ant")));
    QCOMPARE(groupValue(0).count, 1);

    QSignalSpy recounts(grid.controller.get(), &GridModelController::summaryCompleted);
    // The second row's key changes from zz to b and now finds bee. The footer count goes from 2 to
    // 3, and the maximum of group x moves from ant to bee.
    grid.model.setData(grid.model.index(1, 2), QStringLiteral("b"));
    QCOMPARE(recounts.count(), 0); // adjusted in place
    QCOMPARE(grid.footerValue(2).value, QVariant(3.0));
    QCOMPARE(grid.footerValue(2).count, 3);
    QCOMPARE(groupValue(0).value, QVariant(QStringLiteral("bee")));
    QCOMPARE(groupValue(0).count, 2);
}

void tst_GridSummary::roundTrip_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<bool>("withIds");
    QTest::newRow("plain, by name") << int(Stream::Plain) << false;
    QTest::newRow("plain, by id") << int(Stream::Plain) << true;
    QTest::newRow("fast infoset, by name") << int(Stream::FastInfoset) << false;
    QTest::newRow("fast infoset, by id") << int(Stream::FastInfoset) << true;
}

void tst_GridSummary::roundTrip()
{
    QFETCH(int, stream);
    QFETCH(bool, withIds);
    const Stream kind = Stream(stream);

    Grid source({row("a", "x", 1), row("b", "y", 2)});
    // With header ids in the model the section refers to columns by id, otherwise by header text.
    // Both ways must survive the trip.
    if (withIds)
        source.model.headerIds = {QStringLiteral("name"), QStringLiteral("group"), QStringLiteral("sub"),
                                  QStringLiteral("number")};
    GridSummary *summary = source.summary();
    source.footer(3, GridSummary::SummaryAvg);
    source.footer(0, GridSummary::SummaryCount);
    summary->setDefaultGroupSetting(source.binding(3), Qt::DisplayRole, GridSummary::SummarySum);
    summary->setGroupSetting(source.binding(1), source.binding(3), Qt::DisplayRole, GridSummary::SummaryNone);
    summary->setGroupSetting(source.binding(1), source.binding(0), Qt::DisplayRole, GridSummary::SummaryMin);
    const QByteArray saved = saveSection(summary, kind);
    // The attribute check searches text, so it needs the plain form even when the round trip
    // itself uses the binary one.
    const QByteArray plain = saveSection(summary, Stream::Plain);
    QVERIFY(plain.contains(withIds ? "columnId=\"number\"" : "columnName=\"Number\""));

    // The target's columns are in another order; the section follows the names.
    Grid target({row("a", "x", 1)});
    // The headers are the source's in reverse: Number is now column 0 and Name column 3. A load
    // that went by column position would put the settings on the wrong columns.
    target.model.headers = {QStringLiteral("Number"), QStringLiteral("Sub"), QStringLiteral("Group"),
                            QStringLiteral("Name")};
    if (withIds)
        target.model.headerIds = {QStringLiteral("number"), QStringLiteral("sub"), QStringLiteral("group"),
                                  QStringLiteral("name")};
    target.footer(2, GridSummary::SummaryMax); // replaced by the section
    QVERIFY(loadSection(target.summary(), saved, kind));

    // The average follows Number to column 0 and the count follows Name to column 3. Column 2
    // loses the maximum it had before the load.
    QCOMPARE(target.summary()->footerSettingsCount(), 2);
    QCOMPARE(int(target.footerValue(0).type), int(GridSummary::SummaryAvg));
    QCOMPARE(int(target.footerValue(3).type), int(GridSummary::SummaryCount));
    QCOMPARE(int(target.footerValue(2).type), int(GridSummary::SummaryNone));
    QCOMPARE(target.summary()->defaultGroupSettingsCount(), 1);
    // The type-0 setting that hides a default comes back too.
    QCOMPARE(target.summary()->groupSettingsCount(target.binding(2)), 2);
    // Same settings, so the same section (columns written in model order).
    const QByteArray again = saveSection(target.summary(), Stream::Plain);
    // The columns come out in a different order, so the bytes can't be compared. Counting the
    // opening tags shows that no setting was lost or added; closing tags start with a slash and
    // don't match.
    QCOMPARE(again.count("<Kavrin:"), plain.count("<Kavrin:"));
    QCOMPARE(again.count("type=\"0\""), 1);
}

void tst_GridSummary::load_data()
{
    QTest::addColumn<QByteArray>("section");
    // The types are joined without separators, so 00016 reads as 0, 0, 0 and 16.
    QTest::addColumn<QString>("expected"); // "footer types of columns 0-3 / defaults / under column 1"

    QTest::newRow("empty section") << QByteArray("<Kavrin:Summary/>") << "0000/0/0";
    QTest::newRow("column by id, name and number")
            << QByteArray("<Kavrin:Summary><Kavrin:FooterSetting type=\"1\" columnId=\"number\"/>"
                          "<Kavrin:FooterSetting type=\"8\" columnName=\"Name\"/>"
                          "<Kavrin:FooterSetting type=\"2\" column=\"2\"/></Kavrin:Summary>")
            << "8021/0/0";
    // An id that matches no column drops the setting; the valid name beside it is not tried as a
    // fallback.
    QTest::newRow("id wins over name")
            << QByteArray("<Kavrin:Summary><Kavrin:FooterSetting type=\"4\" columnId=\"nope\" columnName=\"Name\"/>"
                          "</Kavrin:Summary>")
            << "0000/0/0";
    QTest::newRow("lower-case element names, unknown elements skipped")
            << QByteArray("<kavrin:summary><Kavrin:Other a=\"1\"><x/></Kavrin:Other>"
                          "<kavrin:footersetting type=\"16\" column=\"3\"/></kavrin:summary>")
            << "00016/0/0";
    // Each setting here is dropped on its own and the load still succeeds, unlike an invalid type
    // number, which makes the whole section fail.
    QTest::newRow("missing type, unknown column and out-of-range number dropped")
            << QByteArray("<Kavrin:Summary><Kavrin:FooterSetting column=\"3\"/>"
                          "<Kavrin:FooterSetting type=\"1\" columnName=\"Gone\"/>"
                          "<Kavrin:FooterSetting type=\"1\" column=\"40\"/></Kavrin:Summary>")
            << "0000/0/0";
    // An item that names no grouped column holds defaults. The item for column 1 contributes two
    // settings, as type 0 is stored too, and the item for a missing column is skipped along with
    // its contents.
    QTest::newRow("group items: default, grouped, missing grouped column skipped")
            << QByteArray("<Kavrin:Summary><Kavrin:GroupSettingItem>"
                          "<Kavrin:GroupSetting type=\"8\" column=\"0\"/></Kavrin:GroupSettingItem>"
                          "<Kavrin:GroupSettingItem groupColumn=\"1\">"
                          "<Kavrin:GroupSetting type=\"0\" column=\"0\"/>"
                          "<Kavrin:GroupSetting type=\"1\" column=\"3\"/></Kavrin:GroupSettingItem>"
                          "<Kavrin:GroupSettingItem columnName=\"Gone\">"
                          "<Kavrin:GroupSetting type=\"2\" column=\"2\"/></Kavrin:GroupSettingItem>"
                          "</Kavrin:Summary>")
            << "0000/1/2";
}

void tst_GridSummary::load()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, expected);

    Grid grid({row("a", "x", 1)});
    // Only column 3 has an id, so the other columns can be found just by name or number.
    grid.model.headerIds = {QVariant(), QVariant(), QVariant(), QStringLiteral("number")};
    // A setting from before the load. Every expected state has 0 for column 1, which shows that a
    // section replaces the old settings instead of adding to them.
    grid.footer(1, GridSummary::SummarySum);
    QVERIFY(loadSection(grid.summary(), wrap(section), Stream::Plain));
    QString state;
    for (int c = 0; c < 4; ++c)
        state += QString::number(int(grid.footerValue(c).type));
    state += QStringLiteral("/%1/%2")
                     .arg(grid.summary()->defaultGroupSettingsCount())
                     .arg(grid.summary()->groupSettingsCount(grid.binding(1)));
    QCOMPARE(state, expected);
}

void tst_GridSummary::hostileSectionChangesNothing_data()
{
    QTest::addColumn<QByteArray>("document");

    QTest::newRow("not a summary element") << wrap("<Kavrin:Filter/>");
    QTest::newRow("type naming no summary kind")
            << wrap("<Kavrin:Summary><Kavrin:FooterSetting type=\"3\" column=\"0\"/></Kavrin:Summary>");
    // Type 8 is accepted elsewhere in these tests, so it is the sign alone that must be refused.
    QTest::newRow("negative type in a group setting")
            << wrap("<Kavrin:Summary><Kavrin:GroupSettingItem><Kavrin:GroupSetting type=\"-8\" column=\"0\"/>"
                    "</Kavrin:GroupSettingItem></Kavrin:Summary>");
    // Written without wrap() because it has to stop in the middle. The footer setting before the
    // break is valid, so applying settings while still reading would leave it behind.
    QTest::newRow("truncated")
            << QByteArray("<Kavrin:GridStorage xmlns:Kavrin=\"urn:vh:test\"><Kavrin:Summary>"
                          "<Kavrin:FooterSetting type=\"8\" column=\"0\"/><Kavrin:GroupSettingItem>");
    QTest::newRow("malformed")
            << wrap("<Kavrin:Summary><Kavrin:FooterSetting type=\"8\" column=\"0\"></Kavrin:Summary>");
    // Well-formed, and unknown elements are normally skipped, but nesting of 5000 levels must make
    // the load fail cleanly and leave the settings alone.
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    for (int i = 0; i < 5000; ++i)
        deep += "</a>";
    QTest::newRow("deep nesting")
            << wrap("<Kavrin:Summary><Kavrin:FooterSetting type=\"8\" column=\"0\"/>" + deep + "</Kavrin:Summary>");
}

void tst_GridSummary::hostileSectionChangesNothing()
{
    QFETCH(QByteArray, document);

    Grid grid({row("a", "x", 1), row("b", "x", 2)});
    grid.footer(3, GridSummary::SummarySum);
    grid.summary()->setDefaultGroupSetting(grid.binding(3), Qt::DisplayRole, GridSummary::SummaryMax);
    // The saved form serves as a snapshot of all settings. The same grid writes its columns in the
    // same order, so here the bytes can be compared directly.
    const QByteArray before = saveSection(grid.summary(), Stream::Plain);

    QVERIFY(!loadSection(grid.summary(), document, Stream::Plain));
    QCOMPARE(saveSection(grid.summary(), Stream::Plain), before);
    // The calculated value must survive as well as the settings: 1 + 2 = 3.
    QCOMPARE(grid.footerValue(3).value, QVariant(3.0));
}

void tst_GridSummary::loadRebuildsOnce()
{
    Grid grid({row("a", "x", 1), row("b", "y", 2)});
    QByteArray section("<Kavrin:Summary>");
    for (int c = 0; c < 4; ++c)
        section += QStringLiteral("<Kavrin:FooterSetting type=\"8\" column=\"%1\"/>").arg(c).toUtf8();
    section += "<Kavrin:GroupSettingItem><Kavrin:GroupSetting type=\"1\" column=\"3\"/></Kavrin:GroupSettingItem>"
               "</Kavrin:Summary>";
    // The spy starts before the load, and the grid has no settings until then, so any completion
    // it sees comes from loading.
    QSignalSpy completed(grid.controller.get(), &GridModelController::summaryCompleted);
    QVERIFY(loadSection(grid.summary(), wrap(section), Stream::Plain));
    // The section brings four footer settings and one default, and calculating after each would
    // give five completions. A single one shows that they are applied together.
    QCOMPARE(completed.count(), 1);
    QCOMPARE(grid.footerValue(2).value, QVariant(2.0));
}

// Runs with a QCoreApplication only, as the fake view needs no display. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_GridSummary)
#include "tst_gridsummary.moc"
