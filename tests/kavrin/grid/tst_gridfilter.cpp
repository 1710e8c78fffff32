/*
 * Checks which rows a grid lets through under its filters, and how conditions are built, copied,
 * named and remembered. Most tests build a tree of conditions, give it to a filter, activate the
 * filter and compare the model rows that remain. Row tests are often made twice, once from the
 * records the controller rebuilt and once by asking it about every row, because both ways must
 * agree. Setting a condition does not filter anything by itself; the filter must also be active.
 * The view's log serves to count rebuilds and notifications.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelRecords.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Kavrin;

namespace {

using Op = GridFilterCondition::ValueOperator;
using GroupOp = GridFilterCondition::GroupOperator;

// NaN is not equal to itself in plain C++, so the rows below that look for it need a rule of their
// own in the filter.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Name, Age, Score, Path: blanks, a NaN and texts holding '/'.
void fill(VectorTableModel &model)
{
    // In the rows below, row 2 has an empty name and row 3 a null one. Both count as blank, which
    // is why many expected lists hold 2 and 3 together.
    model.headers = {QStringLiteral("Name"), QStringLiteral("Age"), QStringLiteral("Score"), QStringLiteral("Path")};
    model.rows = {
        {QStringLiteral("ABC"), 7, 1.5, QStringLiteral("a/b/c")},
        {QStringLiteral("abc"), 3, NaN, QStringLiteral("x")},
        {QStringLiteral(""), 5, 2.0, QStringLiteral("a/b")},
        {QVariant(), 1, QVariant(), QStringLiteral("abxde")},
        {QStringLiteral("Bob"), 42, 0.5, QStringLiteral("bob")},
    };
}

struct Grid
{
    // The view pointer must also be declared before the controller, whose initialiser writes to
    // it; the model comes first so that it is destroyed last.
    VectorTableModel model;
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    Grid()
        : controller(FakeGridView::create(&view))
    {
        fill(model);
        view->captions = model.headers;
        controller->setModel(&model);
        // The view holds a column, and so the binding, of every model column.
        for (int c = 0; c < model.columnCount(); ++c)
            view->addColumn(c);
        // Adding columns may log changes too; clearing here lets the tests count refreshes from
        // zero.
        view->log.clear();
    }
    // Runs before the members are destroyed, so the view knows of the teardown when the controller
    // goes.
    ~Grid() { view->destroying = true; }

    GridFilter *filter() const { return controller->filter(); }

    // Maps each visible record back to its model row. The result is sorted because the tests care
    // about which rows pass, not in what order they are shown.
    QList<int> rows() const
    {
        QList<int> result;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            result << controller->records()->getModelIndex(i, 0).row();
        std::sort(result.begin(), result.end());
        return result;
    }
    // The rows the controller's own row test lets through, one by one: the
    // general path, which the rebuild's one-pass test must agree with.
    QList<int> testedRows() const
    {
        QList<int> result;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (controller->validateIndex(model.index(r, 0)))
                result << r;
        }
        return result;
    }
    // Rebuilds of the records since the log was last cleared.
    int refreshes() const
    {
        int count = 0;
        // An entry looks like "changed(0x1f)". The prefix is 10 characters long and a bracket
        // closes it, so size minus 11 leaves the hex digits: 13 - 11 = 2 for "1f". Only entries
        // with the filter bit set are counted.
        for (const QString &entry : view->log) {
            if (entry.startsWith(QLatin1String("changed(0x"))
                && (entry.mid(10, entry.size() - 11).toInt(nullptr, 16) & GridModelController::FilterChanged))
                ++count;
        }
        return count;
    }
    // Counts the entries equal to the whole text, not those that merely contain it.
    int logged(const QString &entry) const { return int(view->log.count(entry)); }
};

// Builds the smallest usable tree, a group with one value condition. The operator is an int so
// that test rows can pass values outside the enumeration, such as 99 or -1. The group owns its
// child, and the tests hand the root to setCondition() without deleting it.
GridFilterGroupCondition *valueRoot(int column, int op, const QVariantList &values)
{
    auto *root = new GridFilterGroupCondition;
    auto *condition = new GridFilterValueCondition;
    condition->setModelColumn(column);
    condition->setValueOperator(Op(op));
    for (const QVariant &v : values)
        condition->addValue(v);
    root->addCondition(condition);
    return root;
}

// A child with a fixed answer, for the group operators.
class FixedCondition : public GridFilterCondition
{
public:
    explicit FixedCondition(bool answer)
        : m_answer(answer)
    {
    }
    // Ignores the index, so a group of these can be tested with an invalid one and without a
    // model.
    bool isTrue(const QModelIndex &) override { return m_answer; }
    GridFilterCondition *clone() const override { return new FixedCondition(m_answer); }
    QString createPresentation() override { return m_answer ? QStringLiteral("T") : QStringLiteral("F"); }
    // Counts as one condition, like a value condition with a single value.
    int conditionCount() const override { return 1; }

private:
    bool m_answer;
};

} // namespace

class TestGridFilter : public QObject
{
    Q_OBJECT

private slots:
    void valueConditions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<int>>("accepted");

        // What a condition gives when it does not restrict anything.
        const QList<int> all = {0, 1, 2, 3, 4};
        QTest::newRow("equal") << 0 << int(Op::EqualOperator) << QVariantList{QStringLiteral("Bob")} << QList<int>{4};
        // Equality respects case, unlike the pattern operators further down, which do not.
        QTest::newRow("equal is case-sensitive") << 0 << int(Op::EqualOperator) << QVariantList{QStringLiteral("abc")} << QList<int>{1};
        QTest::newRow("equal blank") << 0 << int(Op::EqualOperator) << QVariantList{QVariant()} << QList<int>{2, 3};
        QTest::newRow("not equal blank") << 0 << int(Op::NotEqualOperator) << QVariantList{QVariant()} << QList<int>{0, 1, 4};
        // Blank names differ from "Bob" and therefore pass.
        QTest::newRow("not equal value") << 0 << int(Op::NotEqualOperator) << QVariantList{QStringLiteral("Bob")} << QList<int>{0, 1, 2, 3};
        // Equality with several values means any of them: 3 is in row 1, 42 in row 4, and 99
        // matches nothing.
        QTest::newRow("equal several") << 1 << int(Op::EqualOperator) << QVariantList{3, 42, 99} << QList<int>{1, 4};
        // The bool is compared as a number, and age 1 is in row 3.
        QTest::newRow("equal bool true is 1") << 1 << int(Op::EqualOperator) << QVariantList{true} << QList<int>{3};
        QTest::newRow("equal text 42 is int 42") << 1 << int(Op::EqualOperator) << QVariantList{QStringLiteral("42")} << QList<int>{4};
        // Twenty numbers that match no row. The cases that use them repeat the short ones with a
        // long list, which must not change the answer for blanks, NaN, bools or plain numbers.
        QVariantList many;
        for (int i = 100; i < 120; ++i)
            many << i;
        QTest::newRow("equal many values") << 1 << int(Op::EqualOperator) << (many + QVariantList{3, true}) << QList<int>{1, 3};
        QTest::newRow("equal many values, blank") << 0 << int(Op::EqualOperator) << (many + QVariantList{QVariant()}) << QList<int>{2, 3};
        QTest::newRow("equal many values, NaN") << 2 << int(Op::EqualOperator) << (many + QVariantList{NaN}) << QList<int>{1};
        // Inequality must hold against every value: ages 3 and 42 fall out, while 7, 5 and 1 stay.
        QTest::newRow("not equal many values") << 1 << int(Op::NotEqualOperator) << (many + QVariantList{3, 42}) << QList<int>{0, 2, 3};
        QTest::newRow("equal NaN") << 2 << int(Op::EqualOperator) << QVariantList{NaN} << QList<int>{1};
        // Ordering operators must hold for every value as well. Above 1 and above 5 leaves 7 and
        // 42; the 5 in row 2 fails the second test.
        QTest::newRow("greater all") << 1 << int(Op::GreaterOperator) << QVariantList{1, 5} << QList<int>{0, 4};
        QTest::newRow("less or equal") << 1 << int(Op::LessOrEqualOperator) << QVariantList{5} << QList<int>{1, 2, 3};
        QTest::newRow("greater or equal") << 1 << int(Op::GreaterOrEqualOperator) << QVariantList{7} << QList<int>{0, 4};
        QTest::newRow("less") << 1 << int(Op::LessOperator) << QVariantList{3} << QList<int>{3};
        // With no values there is nothing to fail, so every row passes.
        QTest::newRow("ordering without values") << 1 << int(Op::LessOperator) << QVariantList{} << all;
        // A NaN on either side compares as greater; a blank row as less.
        QTest::newRow("double greater, NaN row") << 2 << int(Op::GreaterOperator) << QVariantList{1.0} << QList<int>{0, 1, 2};
        // 0.5 in row 4 is below 1.0 and the blank in row 3 counts as less. The NaN in row 1 counts
        // as greater and stays out.
        QTest::newRow("double less, blank row") << 2 << int(Op::LessOperator) << QVariantList{1.0} << QList<int>{3, 4};
        // Against a NaN operand even 2.0 counts as greater, so only the blank row passes.
        QTest::newRow("double against NaN operand") << 2 << int(Op::LessOrEqualOperator) << QVariantList{NaN} << QList<int>{3};
        // The int and the text are both compared as numbers. 1.5 fails against 2, so 2.0 and the
        // NaN, which counts as greater, remain.
        QTest::newRow("double against int and text") << 2 << int(Op::GreaterOrEqualOperator) << QVariantList{2, QStringLiteral("1.5")} << QList<int>{1, 2};
        // A pattern without wildcards matches anywhere in the text, here in "ABC", "abc" and
        // "Bob".
        QTest::newRow("like substring any case") << 0 << int(Op::LikeOperator) << QVariantList{QStringLiteral("b")} << QList<int>{0, 1, 4};
        QTest::newRow("like question mark") << 3 << int(Op::LikeOperator) << QVariantList{QStringLiteral("b?d")} << QList<int>{3};
        QTest::newRow("like across slash") << 3 << int(Op::LikeOperator) << QVariantList{QStringLiteral("b")} << QList<int>{0, 2, 3, 4};
        // The star runs over the slashes of "a/b/c". File name matching would stop there.
        QTest::newRow("like star across slash") << 3 << int(Op::LikeOperator) << QVariantList{QStringLiteral("a*c")} << QList<int>{0};
        QTest::newRow("like set") << 3 << int(Op::LikeOperator) << QVariantList{QStringLiteral("[xy]")} << QList<int>{1, 3};
        // One character outside the set is enough: "abxde" has d and e, "bob" has o. The other
        // paths consist of listed characters alone.
        QTest::newRow("like negated set") << 3 << int(Op::LikeOperator) << QVariantList{QStringLiteral("[!abcx/]")} << QList<int>{3, 4};
        // The dot stands for itself. Read as a regular expression it would match "a/b".
        QTest::newRow("like regex characters literal") << 3 << int(Op::LikeOperator) << QVariantList{QStringLiteral("a.b")} << QList<int>{};
        QTest::newRow("like without values") << 3 << int(Op::LikeOperator) << QVariantList{} << all;
        // The blank names in rows 2 and 3 do not contain the pattern, so they pass.
        QTest::newRow("not like") << 0 << int(Op::NotLikeOperator) << QVariantList{QStringLiteral("b")} << QList<int>{2, 3};
        // An operator the condition does not know rejects every row once there is a value to test.
        QTest::newRow("unknown operator") << 0 << 99 << QVariantList{QStringLiteral("Bob")} << QList<int>{};
        QTest::newRow("no operator, no values") << 0 << -1 << QVariantList{} << all;
        // A column the model does not have, below zero or past the end, switches the condition off
        // instead of hiding all rows.
        QTest::newRow("negative column") << -1 << int(Op::EqualOperator) << QVariantList{QStringLiteral("x")} << all;
        QTest::newRow("column beyond model") << 9 << int(Op::EqualOperator) << QVariantList{QStringLiteral("x")} << all;
    }

    void valueConditions()
    {
        QFETCH(int, column);
        QFETCH(int, op);
        QFETCH(QVariantList, values);
        QFETCH(QList<int>, accepted);

        Grid grid;
        // Set while the filter is inactive, so the next check must still see all five rows;
        // activation then does the filtering.
        grid.filter()->setCondition(valueRoot(column, op, values), false);
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 2, 3, 4})); // inactive: everything
        grid.filter()->setActive(true);
        QCOMPARE(grid.rows(), accepted);
        // The row-by-row test has to agree with the rebuilt records.
        QCOMPARE(grid.testedRows(), accepted);
    }

    // Row values of one type against operands of another, and texts with
    // line breaks, which a wildcard does not span.
    void typedRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<int>>("accepted");

        const QDate may(2020, 5, 1);
        // Row 3 holds an invalid date, which sorts before every valid one, so it passes next to
        // the last day of 2019.
        QTest::newRow("date less") << 1 << int(Op::LessOperator) << QVariantList{may} << QList<int>{0, 3};
        // Both operands must be met, so the later date decides and the earlier one changes
        // nothing.
        QTest::newRow("date greater or equal, two") << 1 << int(Op::GreaterOrEqualOperator) << QVariantList{may, QDate(2020, 1, 1)} << QList<int>{1, 2};
        // For ordering, the text is turned into a date. The equality case with the same text
        // further down matches nothing, so the two operators treat text differently here.
        QTest::newRow("date less than text") << 1 << int(Op::LessOperator) << QVariantList{QStringLiteral("2020-05-01")} << QList<int>{0, 3};
        QTest::newRow("date equal") << 1 << int(Op::EqualOperator) << QVariantList{may} << QList<int>{1};
        QTest::newRow("date equal text") << 1 << int(Op::EqualOperator) << QVariantList{QStringLiteral("2020-05-01")} << QList<int>{};
        // Compared as numbers: 3 and 9 are below 10. As texts neither "3" nor "9" would sort
        // before "10".
        QTest::newRow("int less than text") << 2 << int(Op::LessOperator) << QVariantList{QStringLiteral("10")} << QList<int>{0, 2};
        QTest::newRow("int less than double") << 2 << int(Op::LessOperator) << QVariantList{9.9} << QList<int>{0, 2};
        QTest::newRow("int equal long long") << 2 << int(Op::EqualOperator) << QVariantList{qlonglong(9)} << QList<int>{2};
        // Rows 1 and 2 also contain "ab", but a line break follows it. The pattern has to cover
        // the whole text and its wildcards stop at the break.
        QTest::newRow("like any case") << 0 << int(Op::LikeOperator) << QVariantList{QStringLiteral("aB")} << QList<int>{0};
        QTest::newRow("like not across line break") << 0 << int(Op::LikeOperator) << QVariantList{QStringLiteral("x")} << QList<int>{0};
        // The exact opposite of the like case: the two texts with line breaks do not match and
        // therefore pass here.
        QTest::newRow("not like, line break") << 0 << int(Op::NotLikeOperator) << QVariantList{QStringLiteral("ab")} << QList<int>{1, 2, 3};
    }

    void typedRows()
    {
        QFETCH(int, column);
        QFETCH(int, op);
        QFETCH(QVariantList, values);
        QFETCH(QList<int>, accepted);

        // Built without the Grid fixture because the columns have other types; the view therefore
        // gets no columns, and its destroying flag is set by hand at the end.
        VectorTableModel model;
        model.headers = {QStringLiteral("Text"), QStringLiteral("Day"), QStringLiteral("Count")};
        model.rows = {
            {QStringLiteral("xAb"), QDate(2019, 12, 31), 3},
            {QStringLiteral("ab\nx"), QDate(2020, 5, 1), 12},
            {QStringLiteral("ab\n"), QDate(2020, 6, 1), 9},
            {QStringLiteral("q"), QDate(), 10},
        };
        FakeGridView *view = nullptr;
        std::unique_ptr<GridModelController> controller(FakeGridView::create(&view));
        controller->setModel(&model);
        controller->filter()->setCondition(valueRoot(column, op, values), false);
        controller->filter()->setActive(true);
        QList<int> rows;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            rows << controller->records()->getModelIndex(i, 0).row();
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, accepted);
        QList<int> tested;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (controller->validateIndex(model.index(r, 0)))
                tested << r;
        }
        QCOMPARE(tested, accepted);
        view->destroying = true;
    }

    // Like on texts that a plain ASCII search could get wrong: case folding
    // beyond ASCII, neighbours of letters, control characters, non-texts.
    void likeTexts_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("accepted");

        // Finds "TAB" and "plain ab". Row 4 ends in an A with an umlaut and a B, and that letter
        // is not a plain A.
        QTest::newRow("ascii any case") << int(Op::LikeOperator) << QStringLiteral("AB") << QList<int>{3, 5};
        // The first text starts with U+212A, the Kelvin sign, whose case-folded form is an
        // ordinary k. A search that looks at ASCII letters alone would miss it.
        QTest::newRow("kelvin sign folds to k") << int(Op::LikeOperator) << QStringLiteral("ke") << QList<int>{0};
        // The codes of @ and the grave accent, 0x40 and 0x60, differ by 0x20, the same distance as
        // between upper and lower case letters. Folding case by that bit without checking for a
        // letter would mix them up.
        QTest::newRow("at is not grave") << int(Op::LikeOperator) << QStringLiteral("@") << QList<int>{2};
        QTest::newRow("grave is not at") << int(Op::LikeOperator) << QStringLiteral("`") << QList<int>{1};
        // A tab is matched like any other character; in the typed rows above it is the line break
        // that stops a pattern.
        QTest::newRow("tab spanned") << int(Op::LikeOperator) << QStringLiteral("B\tX") << QList<int>{3};
        QTest::newRow("non-ascii pattern any case") << int(Op::LikeOperator) << QStringLiteral("\u00e4b") << QList<int>{4};
        // Takes the empty text, the null cell and the number as well.
        QTest::newRow("empty pattern takes all") << int(Op::LikeOperator) << QString() << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        // The cell holds the int 42 and is searched in its text form.
        QTest::newRow("number cell as text") << int(Op::LikeOperator) << QStringLiteral("4") << QList<int>{8};
        // The complement of the first case: every row but 3 and 5, blanks and the number included.
        QTest::newRow("not like, ascii") << int(Op::NotLikeOperator) << QStringLiteral("aB") << QList<int>{0, 1, 2, 4, 6, 7, 8};
        QTest::newRow("wildcard and case") << int(Op::LikeOperator) << QStringLiteral("p*A") << QList<int>{5};
    }

    void likeTexts()
    {
        QFETCH(int, op);
        QFETCH(QString, pattern);
        QFETCH(QList<int>, accepted);

        // One column and nine rows, numbered from 0 in the order given; the expected lists above
        // refer to these numbers.
        VectorTableModel model(1);
        model.rows = {{QStringLiteral("\u212Aelvin")}, {QStringLiteral("grave `")}, {QStringLiteral("at @")},
                      {QStringLiteral("TAB\tx")}, {QStringLiteral("\u00dcn\u00efcode \u00c4B")},
                      {QStringLiteral("plain ab")}, {QStringLiteral("")}, {QVariant()}, {42}};
        FakeGridView *view = nullptr;
        std::unique_ptr<GridModelController> controller(FakeGridView::create(&view));
        controller->setModel(&model);
        controller->filter()->setCondition(valueRoot(0, op, {pattern}), false);
        controller->filter()->setActive(true);
        QList<int> rows, tested;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            rows << controller->records()->getModelIndex(i, 0).row();
        std::sort(rows.begin(), rows.end());
        for (int r = 0; r < model.rowCount(); ++r) {
            if (controller->validateIndex(model.index(r, 0)))
                tested << r;
        }
        QCOMPARE(rows, accepted);
        QCOMPARE(tested, accepted);
        view->destroying = true;
    }

    // A filter on a column no view holds reads it through a binding the
    // controller keeps; the view's bindings stay the view's.
    void filterOnColumnWithoutViewBinding()
    {
        VectorTableModel model;
        fill(model);
        FakeGridView *view = nullptr;
        std::unique_ptr<GridModelController> controller(FakeGridView::create(&view));
        controller->setModel(&model);
        // The view takes the name column alone, while the filter works on the age column, number
        // 1.
        view->addColumn(0);

        // Ages 7, 5 and 42 are above 4, hence three records.
        controller->filter()->setCondition(valueRoot(1, Op::GreaterOperator, {4}), false);
        controller->filter()->setActive(true);
        QCOMPARE(controller->getRecordCount(), 3);
        QVERIFY(!controller->dataBindings().at(1));
        QVERIFY(!controller->getDataBindingByName(QStringLiteral("Age")));

        // A view taking the column afterwards gets a binding of its own.
        GridModelDataBinding *age = view->addColumn(1);
        QVERIFY(age);
        QCOMPARE(controller->dataBindings().at(1), age);
        // Now that the view has its own binding for the column, the filter must go on working:
        // ages 3 and 1 are below 4.
        controller->filter()->setCondition(valueRoot(1, Op::LessOperator, {4}), false);
        QCOMPARE(controller->getRecordCount(), 2);
        view->destroying = true;
    }

    // A column shown through a lookup is tested on the looked-up value; a
    // row whose key finds nothing reads as blank.
    void filterOnLookedUpColumn_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<int>>("accepted");

        QTest::newRow("equal name") << int(Op::EqualOperator) << QVariant(QStringLiteral("bee")) << QList<int>{1};
        // The raw key "b" is in the cell, but the filter sees "bee" and so finds nothing.
        QTest::newRow("not the key") << int(Op::EqualOperator) << QVariant(QStringLiteral("b")) << QList<int>{};
        // Key "zz" in row 2 has no partner in the relation, and that row is the one found as
        // blank.
        QTest::newRow("blank when not found") << int(Op::EqualOperator) << QVariant() << QList<int>{2};
        // Matches "first a" without regard to case; "bee" has no a, and a blank has no text to
        // match.
        QTest::newRow("like") << int(Op::LikeOperator) << QVariant(QStringLiteral("A")) << QList<int>{0};
    }

    void filterOnLookedUpColumn()
    {
        QFETCH(int, op);
        QFETCH(QVariant, value);
        QFETCH(QList<int>, accepted);

        QStandardItemModel relation; // outlives the grid, which reads it until its end
        Grid grid;
        grid.model.rows = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("zz"), 3}};
        relation.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("name")});
        for (const auto &[key, name] : {std::pair{"a", "first a"}, std::pair{"b", "bee"}})
            relation.appendRow({new QStandardItem(QString::fromLatin1(key)), new QStandardItem(QString::fromLatin1(name))});
        GridModelDataBinding *binding = grid.controller->getDataBinding(0);
        // These three calls work together: the cell's value is looked up in the "key" column of
        // the relation, and the display role then answers with the "name" of the row found, so "b"
        // reads as "bee".
        binding->setRelationModel(&relation, QModelIndex());
        binding->setForeignKey(QStringLiteral("key"), Qt::DisplayRole, Qt::EditRole);
        binding->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"), Qt::DisplayRole);
        grid.filter()->setCondition(valueRoot(0, op, {value}), false);
        grid.filter()->setActive(true);
        QCOMPARE(grid.rows(), accepted);
        QCOMPARE(grid.testedRows(), accepted);
    }

    void groupOperators_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QList<bool>>("children");
        QTest::addColumn<bool>("expected");

        // A group without children restricts nothing, whatever its operator, as the next row shows
        // with an unknown one.
        QTest::newRow("empty") << int(GroupOp::AndOperator) << QList<bool>{} << true;
        QTest::newRow("empty, unknown operator") << 7 << QList<bool>{} << true;
        // With a child to judge, an unknown operator rejects, even though the child is true.
        QTest::newRow("unknown operator") << 7 << QList<bool>{true} << false;
        QTest::newRow("and") << int(GroupOp::AndOperator) << QList<bool>{true, false} << false;
        QTest::newRow("or") << int(GroupOp::OrOperator) << QList<bool>{false, true} << true;
        QTest::newRow("or first child alone") << int(GroupOp::OrOperator) << QList<bool>{false} << false;
        // This operator wants the first child true and all the later ones false. It does not
        // negate the first.
        QTest::newRow("and not") << int(GroupOp::AndNotOperator) << QList<bool>{true, false, false} << true;
        QTest::newRow("and not, second true") << int(GroupOp::AndNotOperator) << QList<bool>{true, true, false} << false;
        QTest::newRow("and not, third true") << int(GroupOp::AndNotOperator) << QList<bool>{true, false, true} << false;
        QTest::newRow("and not, first false") << int(GroupOp::AndNotOperator) << QList<bool>{false, false, false} << false;
        // With no later children there is nothing to exclude, so the first child alone decides.
        QTest::newRow("and not, one child") << int(GroupOp::AndNotOperator) << QList<bool>{true} << true;
    }

    void groupOperators()
    {
        QFETCH(int, op);
        QFETCH(QList<bool>, children);
        QFETCH(bool, expected);

        GridFilterGroupCondition group;
        group.setGroupOperator(GroupOp(op));
        // The group takes the children over, so they are not deleted here.
        for (bool child : children)
            group.addCondition(new FixedCondition(child));
        QCOMPARE(group.isTrue(QModelIndex()), expected);
    }

    void groupStructure()
    {
        GridFilterGroupCondition group;
        // Creates the value condition inside the group and returns it, so that more values can be
        // added to it.
        auto *values = group.addValue(1, Qt::DisplayRole, 1, Op::EqualOperator);
        values->addValue(2);
        values->addValue(3);
        values->addValue(2); // already there
        group.addGroup(GroupOp::OrOperator);
        QCOMPARE(group.count(), 2);
        // Counts values, not children: 1, 2 and 3 make three, the repeated 2 is ignored, and the
        // empty group adds none. count() above gives the direct children, two.
        QCOMPARE(group.conditionCount(), 3);
        QCOMPARE(group.getCondition(2), nullptr);
        QCOMPARE(group.getCondition(-1), nullptr);
        // Positions outside the list are ignored, here one below and one past the end.
        group.removeCondition(-1);
        group.removeCondition(2);
        QCOMPARE(group.count(), 2);
        // Removes the value condition. What is left is the empty group, so there is still one
        // child but no condition.
        group.removeCondition(0);
        QCOMPARE(group.count(), 1);
        QCOMPARE(group.conditionCount(), 0);
    }

    void copiesOwnTheirChildren()
    {
        auto original = std::make_unique<GridFilterGroupCondition>();
        original->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::EqualOperator);
        GridFilterGroupCondition copy(*original);
        QCOMPARE(copy.count(), 1);
        // The copy is deep: the children are separate objects, not shared pointers, or else
        // destroying the original would leave the copy with a dead child.
        QVERIFY(copy.getCondition(0) != original->getCondition(0));
        original.reset(); // the copy's child must survive
        QCOMPARE(static_cast<GridFilterValueCondition *>(copy.getCondition(0))->values(),
                 QVariantList{QStringLiteral("Bob")});
        GridFilterGroupCondition assigned;
        // Assignment must clone in the same way as the copy constructor.
        assigned = copy;
        QCOMPARE(assigned.conditionCount(), 1);
        QVERIFY(assigned.getCondition(0) != copy.getCondition(0));
    }

    void presentation_data()
    {
        QTest::addColumn<QString>("expected");
        // The trees cannot be stored in the test table, so a number picks the one to build in the
        // switch of the test.
        QTest::addColumn<int>("shape");

        QTest::newRow("one value") << QStringLiteral("'Name' Equal 'Bob'") << 0;
        // Two values of one condition are joined with OR, without brackets when they stand
        // directly below the root.
        QTest::newRow("two values, root keeps no brackets")
            << QStringLiteral("'Name' Equal 'Bob' OR 'Name' Equal 'Ann'") << 1;
        QTest::newRow("blank") << QStringLiteral("'Name' is Blank''") << 2;
        QTest::newRow("nested group bracketed")
            << QStringLiteral("'Age' Greater '5' AND ('Name' Like 'b' OR ('Name' Not Equal 'Bob' OR 'Name' Not Equal 'Ann'))")
            << 3;
        QTest::newRow("empty filter") << QStringLiteral("<Filter is Empty>") << 4;
        QTest::newRow("unknown operator") << QString() << 5;
    }

    void presentation()
    {
        QFETCH(QString, expected);
        QFETCH(int, shape);

        Grid grid;
        auto *root = new GridFilterGroupCondition;
        switch (shape) {
        case 0: root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::EqualOperator); break;
        case 1: root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::EqualOperator)->addValue(QStringLiteral("Ann")); break;
        case 2: root->addValue(0, Qt::DisplayRole, QVariant(), Op::EqualOperator); break;
        case 3: {
            root->addValue(1, Qt::DisplayRole, 5, Op::GreaterOperator);
            GridFilterGroupCondition *inner = root->addGroup(GroupOp::OrOperator);
            inner->addValue(0, Qt::DisplayRole, QStringLiteral("b"), Op::LikeOperator);
            inner->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::NotEqualOperator)->addValue(QStringLiteral("Ann"));
            break;
        }
        // Leaves the filter without a condition. Nothing has taken the root over yet, so it is
        // deleted here.
        case 4: delete root; root = nullptr; break;
        case 5: root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op(42)); break;
        }
        if (root)
            grid.filter()->setCondition(root, false);
        QCOMPARE(grid.filter()->getPresentation(grid.filter()->condition()), expected);
        // No name was set, so getName() answers with the same text as the presentation.
        QCOMPARE(grid.filter()->getName(), expected);
    }

    void presentationIsCapped()
    {
        Grid grid;
        auto *root = new GridFilterGroupCondition;
        GridFilterGroupCondition *inner = root->addGroup(GroupOp::OrOperator);
        // Each value adds about 26 characters or more, so all 500 would run past 12,000; the text
        // must stop soon after 1024.
        GridFilterValueCondition *many = inner->addValue(0, Qt::DisplayRole, 0, Op::EqualOperator);
        for (int i = 1; i < 500; ++i)
            many->addValue(QStringLiteral("value %1").arg(i));
        inner->addValue(1, Qt::DisplayRole, 1, Op::EqualOperator);
        grid.filter()->setCondition(root, false);
        const QString text = grid.filter()->getPresentation(root);
        QVERIFY(text.size() >= 1024);
        QVERIFY(text.size() < 1100);
        // The inner group would end in a bracket. Its absence shows that the text broke off before
        // the group was closed.
        QVERIFY(!text.endsWith(QLatin1Char(')')));
    }

    void nameStaysUntilSet()
    {
        Grid grid;
        grid.filter()->setCondition(valueRoot(0, Op::EqualOperator, {QStringLiteral("Bob")}), false);
        // Asking for the name also fixes it: the generated text is kept, and a new condition does
        // not change it.
        QCOMPARE(grid.filter()->getName(), QStringLiteral("'Name' Equal 'Bob'"));
        grid.filter()->setCondition(valueRoot(0, Op::EqualOperator, {QStringLiteral("Ann")}), false);
        QCOMPARE(grid.filter()->getName(), QStringLiteral("'Name' Equal 'Bob'"));
        // Setting a null name lifts that, and the next call builds the text from the current
        // condition.
        grid.filter()->setName(QString());
        QCOMPARE(grid.filter()->getName(), QStringLiteral("'Name' Equal 'Ann'"));
    }

    void activation()
    {
        Grid grid;
        GridFilter *filter = grid.filter();
        filter->setCondition(valueRoot(0, Op::EqualOperator, {QStringLiteral("Bob")}), false);
        QCOMPARE(grid.refreshes(), 0); // inactive: no refresh
        filter->setActive(true);
        // The second call changes nothing, so there is still one refresh and one notification.
        filter->setActive(true);
        QCOMPARE(grid.refreshes(), 1);
        QCOMPARE(grid.logged(QStringLiteral("filterActivated")), 1);
        QCOMPARE(grid.rows(), QList<int>{4});

        // Passing the filter's own root keeps it alive and refreshes.
        filter->setCondition(filter->condition(), false);
        QCOMPARE(grid.rows(), QList<int>{4});
        QCOMPARE(grid.refreshes(), 2);

        filter->setActive(false);
        QCOMPARE(grid.logged(QStringLiteral("filterDeactivated")), 1);
        // Deactivating shows all rows again at once.
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 2, 3, 4}));
        QVERIFY(filter->condition()); // an inactive filter keeps its root
    }

    void filtersCombine()
    {
        Grid grid;
        // The three filters are joined with AND. This one passes rows 0, 1, 2 and 4, the next one
        // rows 0, 1 and 4, and the last one rows 3 and 4, so row 4 alone passes all three.
        grid.controller->relationFilter()->setCondition(valueRoot(1, Op::GreaterOperator, {2}), false);
        grid.controller->findFilter()->setCondition(valueRoot(0, Op::LikeOperator, {QStringLiteral("b")}), false);
        grid.filter()->setCondition(valueRoot(2, Op::LessOperator, {1.0}), true);
        // All three have conditions by now, but none of them is active.
        QVERIFY(!grid.controller->isAnyFilterActive());
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 2, 3, 4}));
        grid.controller->relationFilter()->setActive(true);
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 2, 4}));
        grid.controller->findFilter()->setActive(true);
        QCOMPARE(grid.rows(), (QList<int>{0, 1, 4}));
        grid.filter()->setActive(true);
        QCOMPARE(grid.rows(), QList<int>{4});

        grid.view->log.clear();
        QSignalSpy historyChanged(grid.filter()->history(), &GridFilterHistory::changed);
        // Taking the model away empties all three filters and the history. The view gets no
        // deactivation notice for it, though the history does signal its change.
        grid.controller->setModel(nullptr);
        QCOMPARE(grid.logged(QStringLiteral("filterDeactivated")), 0);
        QVERIFY(historyChanged.count() >= 1);
        QCOMPARE(grid.filter()->history()->count(), 0);
        for (GridFilter *f : {grid.filter(), grid.controller->relationFilter(), grid.controller->findFilter()}) {
            QVERIFY(!f->isActive());
            QCOMPARE(f->condition(), nullptr);
        }
    }

    void newRowPassesFilters()
    {
        Grid grid;
        grid.filter()->setCondition(valueRoot(0, Op::EqualOperator, {QStringLiteral("Bob")}), false);
        grid.filter()->setActive(true);
        QCOMPARE(grid.controller->getRecordCount(), 1);
        QVERIFY(grid.controller->addNewRow());
        const QModelIndex added = grid.controller->newRowModelIndex();
        QVERIFY(added.isValid());
        // The new row has no name "Bob" and would fail the condition. It passes because it is the
        // row being added, while the ordinary row 0 is still rejected.
        QVERIFY(grid.controller->validateIndex(added));
        QVERIFY(!grid.controller->validateIndex(grid.model.index(0, 0)));
        // Also when the rows are filtered again as a whole.
        QVERIFY(grid.rows().contains(added.row()));
        grid.controller->refresh();
        QCOMPARE(grid.rows(), (QList<int>{4, added.row()}));
        grid.controller->endAddRow(true);
    }

    void history()
    {
        Grid grid;
        GridFilter *filter = grid.filter();
        GridFilterHistory *history = filter->history();
        QVERIFY(history);
        // Of the filters, the grid's own one has a history here; the relation filter has none.
        QVERIFY(!grid.controller->relationFilter()->history());
        QSignalSpy changed(history, &GridFilterHistory::changed);
        // Six conditions are recorded with the values 0 to 5. The history keeps five, so value 0
        // falls out, the entries hold 1 to 5, and the last one, index 4, is current.
        for (int i = 0; i < 6; ++i)
            filter->setCondition(valueRoot(1, Op::EqualOperator, {i}), true);
        QCOMPARE(changed.count(), 6);
        QCOMPARE(history->count(), 5);
        QCOMPARE(history->currentIndex(), 4);
        // Reads the first value of an entry's first child; the casts hold because valueRoot()
        // built every recorded tree.
        auto firstValue = [&](int entry) {
            auto *value = static_cast<GridFilterValueCondition *>(history->getCondition(entry)->getCondition(0));
            return value->values().first().toInt();
        };
        QCOMPARE(firstValue(0), 1); // the oldest was dropped
        QVERIFY(history->getCondition(4) != filter->condition()); // entries are clones

        // Choosing an entry installs a clone, activates and refreshes once.
        grid.view->log.clear();
        history->setCurrentIndex(1);
        QCOMPARE(history->currentIndex(), 1);
        QVERIFY(filter->isActive());
        QCOMPARE(grid.refreshes(), 1);
        QCOMPARE(grid.logged(QStringLiteral("filterActivated")), 1);
        QCOMPARE(grid.rows(), QList<int>{}); // Age 2: no such row
        QVERIFY(filter->condition() != history->getCondition(1));
        // Moving within the history does not count as a change of it, so the count stays at the
        // six additions.
        QCOMPARE(changed.count(), 6);

        // Recording after a step back drops the entries behind the current one: entries 0 and 1
        // stay, the new one becomes index 2, and three are left.
        filter->setCondition(valueRoot(1, Op::EqualOperator, {42}), true);
        QCOMPARE(history->count(), 3);
        QCOMPARE(history->currentIndex(), 2);
        QCOMPARE(firstValue(2), 42);
        QCOMPARE(grid.rows(), QList<int>{4});

        grid.view->log.clear();
        // One past the end and -1 are both ignored: the current entry stays and no rebuild takes
        // place.
        history->setCurrentIndex(history->count());
        history->setCurrentIndex(-1);
        QCOMPARE(history->currentIndex(), 2);
        QCOMPARE(grid.refreshes(), 0);

        // Removing the condition adds no entry, even though recording was asked for.
        filter->setCondition(nullptr, true);
        QCOMPARE(history->count(), 3);
        filter->setHistoryEnabled(false);
        QCOMPARE(filter->history(), nullptr);
    }

    void factoryRegistry()
    {
        // Registering null under an unknown name is harmless and creates nothing.
        GridFilter::addFactory(QStringLiteral("NoSuchCondition"), nullptr);
        QCOMPARE(GridFilter::createCondition(QStringLiteral("NoSuchCondition")), nullptr);
        GridFilter::addFactory(QStringLiteral("Fixed"), new FixedCondition(true));
        GridFilter::addFactory(QStringLiteral("Fixed"), new FixedCondition(false)); // replaces
        // The registry returns a new object that belongs to the caller. Its answer is false, which
        // shows that the second factory replaced the first.
        std::unique_ptr<GridFilterCondition> made(GridFilter::createCondition(QStringLiteral("Fixed")));
        QVERIFY(made);
        QCOMPARE(made->isTrue(QModelIndex()), false);
        // Null unregisters the name. The registry is reached through static functions, so the
        // entry would otherwise outlast this test.
        GridFilter::addFactory(QStringLiteral("Fixed"), nullptr);
        QCOMPARE(GridFilter::createCondition(QStringLiteral("Fixed")), nullptr);
    }

    void typeIds()
    {
        Grid grid; // the first filter registers the XML names
        GridFilterGroupCondition group;
        GridFilterValueCondition value;
        QVERIFY(group.typeId() > 0);
        // The id must be the one registered with Qt's meta-type system under the XML name, so that
        // a type can be found from its name.
        QCOMPARE(group.typeId(), QMetaType::fromName("GroupCondition").id());
        QCOMPARE(value.typeId(), QMetaType::fromName("ValueCondition").id());
        QVERIFY(group.typeId() != value.typeId());
    }
};

// The moc output follows the class, since its Q_OBJECT macro stands in a source file and not in a
// header.
QTEST_MAIN(TestGridFilter)
#include "tst_gridfilter.moc"
