/*
 * Checks that a grid filter survives being written to XML or Fast Infoset and read back, and that
 * bad input is refused without changing the filter it was loaded into. A small grid of three rows
 * gives each test a live filter, so results are compared as visible rows as well as conditions.
 * Save helpers turn a filter into bytes, load helpers feed bytes back, and text builders assemble
 * documents by hand for forms the writer would not produce. The accepted and refused tests are
 * driven by tables: a data function fills named columns and the test of the same name runs once
 * per row.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QDataStream>
#include <QPointF>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

using Op = GridFilterCondition::ValueOperator;
using GroupOp = GridFilterCondition::GroupOperator;

// Member order matters here. The view pointer is declared before the controller, so its null
// initializer runs before create() writes the real address into it. Members are destroyed in
// reverse, so the controller goes away while the model it was given still exists.
struct Grid
{
    VectorTableModel model;
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;

    Grid()
        : controller(FakeGridView::create(&view))
    {
        // Three rows that the filters can tell apart: row 2 has a blank name, and row 0 has a day
        // of exactly 2020-01-01, which tests the boundary of a "less than" comparison.
        model.headers = {QStringLiteral("Name"), QStringLiteral("Age"), QStringLiteral("Day")};
        model.rows = {
            {QStringLiteral("Bob"), 42, QDate(2020, 1, 1)},
            {QStringLiteral("Ann"), 7, QDate(2021, 5, 1)},
            {QVariant(), 30, QDate(2019, 3, 3)},
        };
        view->captions = model.headers;
        controller->setModel(&model);
        // The view holds a column, and so the binding, of every model column.
        for (int c = 0; c < model.columnCount(); ++c)
            view->addColumn(c);
    }
    // Runs before any member is destroyed, so the view already has the flag set when the
    // controller is torn down.
    ~Grid() { view->destroying = true; }

    GridFilter *filter() const { return controller->filter(); }
    // Gives the source-model row numbers of the records that pass the filter. Sorting makes the
    // result independent of the order in which the controller lists them, so two grids can be
    // compared directly.
    QList<int> rows() const
    {
        QList<int> result;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            result << controller->records()->getModelIndex(i, 0).row();
        std::sort(result.begin(), result.end());
        return result;
    }
};

// A condition that cannot be written.
class UnsavableCondition : public GridFilterCondition
{
public:
    bool isTrue(const QModelIndex &) override { return true; }
    // A copy is again of this class, so cloning a tree that holds one keeps the unwritable child.
    GridFilterCondition *clone() const override { return new UnsavableCondition; }
    QString createPresentation() override { return QString(); }
    int conditionCount() const override { return 0; }
};

// Returns an empty array when saving fails or the writer reports an error, so callers test
// isEmpty() where the save itself matters. Formatting is fixed here, which lets two saved states
// be compared byte for byte.
QByteArray savePlain(GridFilter *filter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    if (!filter->saveToXML(&writer) || writer.hasError())
        return QByteArray();
    return buffer.data();
}

QByteArray saveFastInfoset(GridFilter *filter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read, so whatever it writes on
        // destruction is part of the result.
        FastInfosetStreamWriter writer(&buffer, nullptr);
        if (!filter->saveToXML(&writer) || writer.hasError())
            return QByteArray();
    }
    return buffer.data();
}

bool loadPlain(GridFilter *filter, const QByteArray &bytes)
{
    QBuffer buffer;
    // The data has to be set before open(): QBuffer ignores setData() on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    return filter->loadFromXML(&reader);
}

bool loadFastInfoset(GridFilter *filter, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer, nullptr);
    return filter->loadFromXML(&reader);
}

// Builds the text of a value element: the variant is streamed with its type, then turned into
// Base64. The tests use it both to compose documents and to search for a value in saved text. The
// stream keeps Qt's default version.
QString encode(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return QString::fromLatin1(bytes.toBase64());
}

// The body starts inside the root's start tag: it supplies the remaining attributes and the
// closing ">" itself, followed by the children. For example, version="1.0"> gives a filter with no
// children. Both texts go through one arg() call, so a percent sign in the first cannot be taken
// for a placeholder of the second.
QByteArray document(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Kavrin:Filter xmlns:Kavrin=\"%1\" %2</Kavrin:Filter>\n")
        .arg(QString::fromLatin1(kvr_familyNamespaceUri), body)
        .toUtf8();
}

// Wraps ready-made value elements in a value condition and its item. The default attributes mean
// column 0 and the display role; a caller replaces the whole attribute string to leave one of them
// out.
QString valueCondition(const QString &values, const QString &attributes = QStringLiteral("column=\"0\" role=\"0\" operator=\"0\""))
{
    return QStringLiteral("<Kavrin:Item><Kavrin:ValueCondition %1>%2</Kavrin:ValueCondition></Kavrin:Item>")
        .arg(attributes, values);
}

QString value(const QVariant &v)
{
    return QStringLiteral("<Kavrin:Value>%1</Kavrin:Value>").arg(encode(v));
}

// The depth counts groups, including the root, which has no item around it. Depth 2 gives group,
// item, group, then the closing tags of the inner group, its item and the root. The innermost
// group is empty.
QString nestedGroups(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += i == 0 ? QStringLiteral("<Kavrin:GroupCondition>") : QStringLiteral("<Kavrin:Item><Kavrin:GroupCondition>");
    for (int i = depth - 1; i >= 0; --i)
        text += i == 0 ? QStringLiteral("</Kavrin:GroupCondition>") : QStringLiteral("</Kavrin:GroupCondition></Kavrin:Item>");
    return text;
}

// Name = Bob, active, one history entry.
void setKnownState(Grid &grid)
{
    // The filter is given the root, which is not deleted here. Passing true records it in the
    // history, and with the filter active just row 0 remains visible.
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::EqualOperator);
    grid.filter()->setCondition(root, true);
    grid.filter()->setActive(true);
}

} // namespace

class TestGridFilterXml : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<bool>("fastInfoset");
        QTest::newRow("plain") << false;
        QTest::newRow("fast infoset") << true;
    }

    void roundTrip()
    {
        QFETCH(bool, fastInfoset);

        Grid source;
        // This condition is replaced below, but it was recorded first, so the history ends up with
        // two entries and the current index at 1.
        auto *first = new GridFilterGroupCondition;
        first->addValue(1, Qt::DisplayRole, 10, Op::GreaterOperator);
        source.filter()->setCondition(first, true);
        auto *root = new GridFilterGroupCondition;
        root->setGroupOperator(GroupOp::OrOperator);
        GridFilterValueCondition *names = root->addValue(0, Qt::DisplayRole, QStringLiteral("Ann"), Op::EqualOperator);
        names->addValue(QVariant()); // blank
        names->addValue(QStringLiteral("Zed"));
        GridFilterGroupCondition *inner = root->addGroup(GroupOp::AndNotOperator);
        inner->addValue(1, Qt::EditRole, 40, Op::GreaterOrEqualOperator);
        inner->addValue(2, Qt::DisplayRole, QDate(2020, 1, 1), Op::LessOperator);
        source.filter()->setCondition(root, true);
        source.filter()->setActive(true);
        // Row 1 passes by the name Ann and row 2 by its blank name. Row 0 passes through the inner
        // group: 42 >= 40 holds, but 2020-01-01 is not before itself, so the AND is false and its
        // negation true. The parentheses keep the commas of the list from splitting the macro's
        // arguments.
        QCOMPARE(source.rows(), (QList<int>{0, 1, 2}));

        const QByteArray bytes = fastInfoset ? saveFastInfoset(source.filter()) : savePlain(source.filter());
        QVERIFY(!bytes.isEmpty());

        Grid target;
        QVERIFY(fastInfoset ? loadFastInfoset(target.filter(), bytes) : loadPlain(target.filter(), bytes));
        QVERIFY(target.filter()->isActive());
        QCOMPARE(target.rows(), source.rows());
        QCOMPARE(target.filter()->getPresentation(target.filter()->condition()),
                 source.filter()->getPresentation(source.filter()->condition()));
        QCOMPARE(target.filter()->history()->count(), 2);
        QCOMPARE(target.filter()->history()->currentIndex(), 1);
        // Loaded conditions must point back to the filter they were loaded into.
        QCOMPARE(target.filter()->condition()->filter(), target.filter());
        // The names condition was added to the root first, so it is child 0; the cast relies on
        // that. The blank must come back as an invalid variant in its old place, between the two
        // strings.
        auto *loadedNames = static_cast<GridFilterValueCondition *>(target.filter()->condition()->getCondition(0));
        QCOMPARE(loadedNames->values(), (QVariantList{QStringLiteral("Ann"), QVariant(), QStringLiteral("Zed")}));
        // The whole state, history included, writes back the same document.
        QCOMPARE(savePlain(target.filter()), savePlain(source.filter()));
    }

    void writtenForm()
    {
        Grid grid;
        // An inactive filter without a root writes neither the active attribute nor a group, which
        // is why loading has to treat a missing attribute as false.
        const QString empty = QString::fromUtf8(savePlain(grid.filter()));
        QVERIFY2(empty.contains(QLatin1String("<Kavrin:Filter xmlns:Kavrin=\"") + QLatin1String(kvr_familyNamespaceUri)
                                + QLatin1String("\" version=\"1.0\">")),
                 qPrintable(empty));
        QVERIFY(!empty.contains(QLatin1String("active")));
        QVERIFY(!empty.contains(QLatin1String("GroupCondition")));

        // Values keep the order they were added in; a string's bytes are
        // Qt's own QVariant stream format.
        auto *root = new GridFilterGroupCondition;
        GridFilterValueCondition *names = root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::EqualOperator);
        names->addValue(QStringLiteral("Zed"));
        names->addValue(QStringLiteral("Ann"));
        grid.filter()->setCondition(root, false);
        grid.filter()->setActive(true);
        const QString text = QString::fromUtf8(savePlain(grid.filter()));
        QVERIFY(text.contains(QLatin1String("version=\"1.0\" active=\"true\"")));
        QVERIFY(text.contains(QLatin1String("<Kavrin:Value>AAAACgAAAAAGAEIAbwBi</Kavrin:Value>")));
        const qsizetype bob = text.indexOf(encode(QStringLiteral("Bob")));
        const qsizetype zed = text.indexOf(encode(QStringLiteral("Zed")));
        const qsizetype ann = text.indexOf(encode(QStringLiteral("Ann")));
        // indexOf() gives -1 for a missing value. The first test catches that for Bob, and the
        // ordering then fails if either of the other two is absent.
        QVERIFY(bob > 0 && bob < zed && zed < ann);
    }

    void accepted_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("groupOperator");
        QTest::addColumn<int>("children");

        const QString bob = valueCondition(value(QStringLiteral("Bob")));
        // Element names match in any letter case, and the namespace here is just "u", so loading
        // does not depend on the URI that the writer uses.
        QTest::newRow("lower-case element names")
            << QStringLiteral("<?xml version=\"1.0\"?><kavrin:filter xmlns:kavrin=\"u\" version=\"1.0\" active=\"true\">"
                              "<kavrin:groupcondition operator=\"0\"><kavrin:item><kavrin:valuecondition column=\"0\" "
                              "role=\"0\" operator=\"0\"><kavrin:value>%1</kavrin:value></kavrin:valuecondition>"
                              "</kavrin:item></kavrin:groupcondition></kavrin:filter>")
                   .arg(encode(QStringLiteral("Bob")))
                   .toUtf8()
            << true << 0 << 1;
        // The group in these rows has no operator attribute and no items, hence the expected
        // operator 1 and no children.
        for (const char *on : {"TRUE", "1", "yes"})
            QTest::addRow("active=%s", on) << document(QStringLiteral("version=\"1.0\" active=\"%1\"><Kavrin:GroupCondition/>").arg(QLatin1String(on)))
                                           << true << 1 << 0;
        for (const char *off : {"False", "0", ""})
            QTest::addRow("active='%s'", off) << document(QStringLiteral("version=\"1.0\" active=\"%1\"><Kavrin:GroupCondition/>").arg(QLatin1String(off)))
                                              << false << 1 << 0;
        QTest::newRow("operator missing is AND") << document(QStringLiteral("version=\"1.0\"><Kavrin:GroupCondition>%1</Kavrin:GroupCondition>").arg(bob))
                                                 << false << 1 << 1;
        // An operator text that is not a number reads as 0, which is OR, whereas a missing
        // attribute gives 1, which is AND.
        QTest::newRow("operator x is OR") << document(QStringLiteral("version=\"1.0\"><Kavrin:GroupCondition operator=\"x\">%1</Kavrin:GroupCondition>").arg(bob))
                                          << false << 0 << 1;
        // Items with nothing inside add no child, whether self-closed or written as a pair of
        // tags, so just the one for Bob is counted.
        QTest::newRow("empty item skipped") << document(QStringLiteral("version=\"1.0\"><Kavrin:GroupCondition><Kavrin:Item/>%1<Kavrin:Item></Kavrin:Item></Kavrin:GroupCondition>").arg(bob))
                                            << false << 1 << 1;
        QTest::newRow("unknown filter child skipped") << document(QStringLiteral("version=\"1.0\"><Kavrin:Other><x/></Kavrin:Other><Kavrin:GroupCondition>%1</Kavrin:GroupCondition>").arg(bob))
                                                      << false << 1 << 1;
        // The deepest nesting that must still load. The row with one more group, among the refused
        // documents, pins the other side of the limit.
        QTest::newRow("groups at the depth limit") << document(QStringLiteral("version=\"1.0\">") + nestedGroups(GridFilterCondition::MaxDepth))
                                                   << false << 1 << 1;
    }

    void accepted()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, active);
        QFETCH(int, groupOperator);
        QFETCH(int, children);

        Grid grid;
        QVERIFY(loadPlain(grid.filter(), xml));
        QCOMPARE(grid.filter()->isActive(), active);
        QVERIFY(grid.filter()->condition());
        QCOMPARE(int(grid.filter()->condition()->groupOperator()), groupOperator);
        QCOMPARE(grid.filter()->condition()->count(), children);
    }

    void filterWithoutRootOrHistory()
    {
        Grid grid;
        setKnownState(grid);
        GridFilterGroupCondition *root = grid.filter()->condition();
        // No group: the root stays and only the flag is applied.
        QVERIFY(loadPlain(grid.filter(), document(QStringLiteral("version=\"1.0\">"))));
        QCOMPARE(grid.filter()->condition(), root);
        QVERIFY(!grid.filter()->isActive());

        // A filter without history skips the history element.
        GridFilter *relation = grid.controller->relationFilter();
        QVERIFY(loadPlain(relation, document(QStringLiteral("version=\"1.0\"><Kavrin:FilterHistory currentIndex=\"0\"><Kavrin:GroupCondition/></Kavrin:FilterHistory>"))));
        QCOMPARE(relation->history(), nullptr);
    }

    void historyIndexIsClamped()
    {
        Grid grid;
        // Two entries have the valid indexes 0 and 1, so the stored 9 becomes 1, the last one.
        QVERIFY(loadPlain(grid.filter(), document(QStringLiteral("version=\"1.0\"><Kavrin:FilterHistory currentIndex=\"9\">"
                                                                 "<Kavrin:GroupCondition/><Kavrin:GroupCondition/></Kavrin:FilterHistory>"))));
        QCOMPARE(grid.filter()->history()->count(), 2);
        QCOMPARE(grid.filter()->history()->currentIndex(), 1);
        QVERIFY(grid.filter()->history()->getCondition(grid.filter()->history()->currentIndex()));
    }

    void unsavableChildLeavesEmptyItem()
    {
        Grid grid;
        auto *root = new GridFilterGroupCondition;
        // The save still succeeds with this child in the tree. On loading, its empty item is
        // skipped, so the target has one child where the source had two.
        root->addCondition(new UnsavableCondition);
        root->addValue(0, Qt::DisplayRole, QStringLiteral("Bob"), Op::EqualOperator);
        grid.filter()->setCondition(root, false);
        const QByteArray bytes = savePlain(grid.filter());
        QVERIFY(!bytes.isEmpty());
        Grid target;
        QVERIFY(loadPlain(target.filter(), bytes));
        QCOMPARE(target.filter()->condition()->count(), 1);
        QCOMPARE(target.filter()->conditionCount(), 1);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");

        const QString bob = valueCondition(value(QStringLiteral("Bob")));
        // Produces a document body, start-tag attributes included, with the given items inside the
        // root group.
        auto group = [](const QString &items) {
            return QStringLiteral("version=\"1.0\"><Kavrin:GroupCondition>%1</Kavrin:GroupCondition>").arg(items);
        };
        QTest::newRow("version 1.1") << document(QStringLiteral("version=\"1.1\" active=\"true\"><Kavrin:GroupCondition/>"));
        QTest::newRow("no version") << document(QStringLiteral("active=\"true\"><Kavrin:GroupCondition/>"));
        // Unlike element names, attribute names are case-sensitive, so this counts as having no
        // version.
        QTest::newRow("attribute name in other case") << document(QStringLiteral("Version=\"1.0\"><Kavrin:GroupCondition/>"));
        QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?><Kavrin:Filters xmlns:Kavrin=\"u\" version=\"1.0\"/>");
        QTest::newRow("unknown item element") << document(group(QStringLiteral("<Kavrin:Item><Kavrin:Mystery/></Kavrin:Item>")));
        // QString is a registered Qt type name but not a condition, so naming a known type is not
        // enough to be accepted as an item.
        QTest::newRow("other meta-type name") << document(group(QStringLiteral("<Kavrin:Item><Kavrin:QString/></Kavrin:Item>")));
        QTest::newRow("non-item child") << document(group(QStringLiteral("<Kavrin:Value/>")));
        QTest::newRow("value without text") << document(group(valueCondition(QStringLiteral("<Kavrin:Value/>"))));
        QTest::newRow("value condition without column")
            << document(group(valueCondition(value(1), QStringLiteral("role=\"0\" operator=\"0\""))));
        QTest::newRow("value condition bad child") << document(group(valueCondition(QStringLiteral("<Kavrin:Item/>"))));
        QTest::newRow("list value") << document(group(valueCondition(value(QVariantList{1, 2}))));
        QTest::newRow("map value") << document(group(valueCondition(value(QVariantMap{{QStringLiteral("a"), 1}}))));
        QTest::newRow("non-scalar value") << document(group(valueCondition(value(QPointF(1, 2)))));
        // "Bobby" streams to 19 bytes: 4 for the type, 1 for the null flag, 4 for the length and
        // 10 of UTF-16 text. Three are cut, so the length promises 10 bytes and 7 follow. Encoding
        // again keeps the Base64 valid, which leaves the short stream as the reason for refusal.
        QByteArray truncated = QByteArray::fromBase64(encode(QStringLiteral("Bobby")).toLatin1());
        truncated.chop(3);
        QTest::newRow("truncated value") << document(group(valueCondition(
            QStringLiteral("<Kavrin:Value>%1</Kavrin:Value>").arg(QString::fromLatin1(truncated.toBase64())))));
        QTest::newRow("value text over the cap")
            << document(group(valueCondition(QStringLiteral("<Kavrin:Value>%1</Kavrin:Value>").arg(QString(2 << 20, QLatin1Char('A'))))));
        {
            // 50,000 nested lists: enough to exhaust the stack of a reader
            // that follows them.
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            // Each turn writes one list header of 9 bytes: type, null flag and a count of one,
            // whose single element is the next list. The integer after the loop ends the chain.
            // The whole is 450,009 bytes, or 600,012 Base64 characters, less than a third of the
            // text in the row above.
            for (int i = 0; i < 50000; ++i)
                stream << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
            stream << quint32(QMetaType::Int) << qint8(0) << qint32(1);
            QTest::newRow("deeply nested lists") << document(group(valueCondition(
                QStringLiteral("<Kavrin:Value>%1</Kavrin:Value>").arg(QString::fromLatin1(bytes.toBase64())))));
        }
        QTest::newRow("groups beyond the depth limit")
            << document(QStringLiteral("version=\"1.0\">") + nestedGroups(GridFilterCondition::MaxDepth + 1));
        // With 100,000 levels, refusal has to come at the limit rather than after following the
        // nesting to its end.
        QTest::newRow("groups far beyond the depth limit")
            << document(QStringLiteral("version=\"1.0\">") + nestedGroups(100000));
        // The first entry is good and the second is not, so an entry already read must not reach
        // the filter's history.
        QTest::newRow("history with a stranger")
            << document(QStringLiteral("version=\"1.0\"><Kavrin:FilterHistory><Kavrin:GroupCondition/><Kavrin:Value/></Kavrin:FilterHistory>"));
        QTest::newRow("bad group after good history")
            << document(QStringLiteral("version=\"1.0\"><Kavrin:FilterHistory><Kavrin:GroupCondition/></Kavrin:FilterHistory>")
                        + group(QStringLiteral("<Kavrin:Item><Kavrin:Mystery/></Kavrin:Item>")).mid(15));
        const QByteArray whole = document(group(bob));
        // The last 30 characters are the 17 of the root's end tag and newline plus 13 of the
        // group's end tag. Bob's condition is therefore complete when the error shows up, which
        // catches a load that applies what it has read before the document ends.
        QTest::newRow("truncated document") << whole.left(whole.size() - 30);
        QTest::newRow("not xml") << QByteArray("\x01\x02garbage");
        QTest::newRow("empty") << QByteArray();
    }

    void refused()
    {
        QFETCH(QByteArray, xml);

        Grid grid;
        setKnownState(grid);
        // The saved text covers the history as well as the root and the flag, so comparing it at
        // the end detects a change in any of them.
        const QByteArray before = savePlain(grid.filter());
        const QList<int> rowsBefore = grid.rows();
        GridFilterGroupCondition *root = grid.filter()->condition();
        // The spy is attached and the log cleared after the setup, so whatever they record comes
        // from the load.
        QSignalSpy historyChanged(grid.filter()->history(), &GridFilterHistory::changed);
        grid.view->log.clear();

        QVERIFY(!loadPlain(grid.filter(), xml));
        // Compares pointers: the old root itself must remain, not an equal copy.
        QCOMPARE(grid.filter()->condition(), root);
        QVERIFY(grid.filter()->isActive());
        QCOMPARE(historyChanged.count(), 0);
        // The log is checked before rows() and savePlain() run again, so nothing they do can add
        // to it.
        QCOMPARE(grid.view->log, QStringList());
        QCOMPARE(grid.rows(), rowsBefore);
        QCOMPARE(savePlain(grid.filter()), before);
    }

    void refusedFastInfoset()
    {
        Grid source;
        setKnownState(source);
        const QByteArray whole = saveFastInfoset(source.filter());
        // With more than 20 bytes the three cuts differ and grow: 4, at least 10 and at least 15.
        // The cast on the 4 is needed because the elements of the braced list must all have one
        // type.
        QVERIFY(whole.size() > 20);
        for (qsizetype cut : {qsizetype(4), whole.size() / 2, whole.size() * 3 / 4}) {
            Grid grid;
            QVERIFY2(!loadFastInfoset(grid.filter(), whole.left(cut)), qPrintable(QString::number(cut) + QLatin1Char('/') + QString::number(whole.size())));
            // The grid is new and has had no condition set, so a null root and an inactive flag
            // mean that nothing from the partial data was kept.
            QCOMPARE(grid.filter()->condition(), nullptr);
            QVERIFY(!grid.filter()->isActive());
        }
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("filter.xml"));
        Grid source;
        setKnownState(source);
        QVERIFY(source.filter()->saveToFile(path));
        Grid target;
        QVERIFY(target.filter()->loadFromFile(path));
        QVERIFY(target.filter()->isActive());
        QCOMPARE(target.rows(), QList<int>{0});
        QCOMPARE(target.filter()->history()->count(), 1);
        QCOMPARE(savePlain(target.filter()), savePlain(source.filter()));
        // File errors are reported through the return value: a missing file on loading and a
        // directory that does not exist on saving both give false.
        QVERIFY(!target.filter()->loadFromFile(dir.filePath(QStringLiteral("missing.xml"))));
        QVERIFY(!source.filter()->saveToFile(dir.filePath(QStringLiteral("no/such/dir/filter.xml"))));
    }
};

// The test class is declared in this source file with Q_OBJECT, so the generated moc code has to
// be included here, after the class definition.
QTEST_MAIN(TestGridFilterXml)
#include "tst_gridfilterxml.moc"
