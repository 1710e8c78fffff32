/*
 * Checks how the open groups of a grid are saved to XML and loaded back, both as plain text XML
 * and as Fast Infoset. A save writes the open groups with their value, type and column. A load
 * turns them into keys that the next regrouping uses up, so a grid that is already grouped applies
 * them at once and an ungrouped one holds them back. The data-driven tests separate two kinds of
 * faulty input: entries that are skipped while the rest still loads, and sections that fail the
 * load and must leave the grid as it was.
 */
#include "FakeGridView.h"
#include "VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Kavrin;

namespace {

// Has to equal the xmlns value in misc() and in the expected text of the first test.
const QString familyUri = QStringLiteral("urn:vh:test");

// Rows {name, outer group, inner group}, grouped by column 1, then column 2.
struct Grid
{
    VectorTableModel model{3};
    FakeGridView *view = nullptr;
    // Declared last and so destroyed first, while the model it was given still exists.
    std::unique_ptr<GridModelController> controller;

    Grid()
    {
        // The inner value A occurs under both X and Y. The tests of shared texts and of shared
        // keys depend on this.
        model.rows = {{QStringLiteral("n1"), QStringLiteral("X"), QStringLiteral("A")},
                      {QStringLiteral("n2"), QStringLiteral("X"), QStringLiteral("B")},
                      {QStringLiteral("n3"), QStringLiteral("Y"), QStringLiteral("A")},
                      {QStringLiteral("n4"), QStringLiteral("Y"), QStringLiteral("C")}};
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        for (int c = 0; c < 3; ++c)
            view->addColumn(c);
    }
    void groupBoth()
    {
        // The order of the two calls sets the nesting: column 1 becomes the outer level and column
        // 2 the inner one.
        controller->setGroupOrder(view->columns.at(1), -1, SortAscending);
        controller->setGroupOrder(view->columns.at(2), -1, SortAscending);
    }
    // "X/A" style paths of the expanded groups, in list order.
    QStringList openGroups() const
    {
        QStringList open;
        const QList<GridModelGroup> &groups = controller->groups();
        // Goes through the groups themselves and not the grid rows, so an open group hidden inside
        // a closed one is listed as well.
        for (const GridModelGroup &group : groups) {
            if (!group.expanded)
                continue;
            QString path = group.value.toString();
            // Climbs by list position until the parent is -1. For Y/A the path starts as "A" and
            // gets "Y/" put in front.
            for (int p = group.parent; p != -1; p = groups.at(p).parent)
                path.prepend(groups.at(p).value.toString() + QLatin1Char('/'));
            open << path;
        }
        return open;
    }
    // Finds a group by its text among the visible rows and takes the first match. An inner group
    // can therefore be reached only while its outer group is open, and with X and Y both open "A"
    // means X/A.
    void setExpanded(const QString &value, bool expanded)
    {
        for (int r = 0; r < controller->getGridRowCount(); ++r) {
            GridRow row = controller->getGridRow(r);
            if (row.type() == GridRow::GroupRow && row.groupValue().toString() == value) {
                // QVERIFY and QFAIL leave a function with a plain return, which is why this helper
                // is void. A failure is recorded, but the calling test carries on.
                QVERIFY(row.setGroupExpanded(expanded));
                return;
            }
        }
        QFAIL("no such group row");
    }
};

QByteArray save(const GridModelController &controller, bool fastInfoset)
{
    // Declared before the writer that holds its address, so it outlives it.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<IXmlStreamWriter> writer;
    if (fastInfoset)
        writer = std::make_unique<FastInfosetStreamWriter>(&buffer, nullptr);
    else
        writer = std::make_unique<XmlStreamWriter>(&buffer);
    writer->writeStartDocument();
    // Comes before the start element, so that the prefix is declared when the root uses it.
    writer->writeNamespace(familyUri, QStringLiteral("Kavrin"));
    writer->writeStartElement(QStringLiteral("Kavrin:Misc"));
    // Called with the root element open, so the rows section becomes its child. load() counts on
    // this shape.
    controller.saveToXML(writer.get());
    writer->writeEndElement();
    writer->writeEndDocument();
    return buffer.data();
}

// Reads a document whose root holds the rows section, standing on it.
bool load(GridModelController &controller, const QByteArray &data, bool fastInfoset)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<IXmlStreamReader> reader;
    if (fastInfoset)
        reader = std::make_unique<FastInfosetStreamReader>(&buffer);
    else
        reader = std::make_unique<XmlStreamReader>(&buffer);
    // The first call reaches the root and the second its first child, where loadFromXML expects to
    // stand. A document without a root or with an empty one gives false.
    if (!reader->readNextStartElement() || !reader->readNextStartElement())
        return false;
    return controller.loadFromXML(reader.get());
}

QByteArray misc(const QByteArray &body)
{
    // The body goes in unescaped, so tests can pass broken or unclosed markup through here.
    return "<?xml version=\"1.0\"?><Kavrin:Misc xmlns:Kavrin=\"urn:vh:test\">" + body + "</Kavrin:Misc>";
}

QStringList keys(GridModelController &controller)
{
    QStringList list;
    const auto &state = controller.groupingState();
    // Each key is written as type:text@column, so the string A grouped by column 2 gives "10:A@2".
    // The type keeps equal texts of different types apart.
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        list << QStringLiteral("%1:%2@%3").arg(it.key().value.typeId()).arg(it.key().value.toString()).arg(it.key().column);
    // Sorted so that comparisons do not depend on the order in which the state is iterated.
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Each _data function fills a table, and QtTest runs the function of the same name once for each
// of its rows.
class tst_GridRowsXml : public QObject
{
    Q_OBJECT

private slots:
    void writesOpenGroupsWithSharedTexts();
    void roundTrip_data();
    void roundTrip();
    void readsGroups_data();
    void readsGroups();
    void refusesHostileSections_data();
    void refusesHostileSections();
};

void tst_GridRowsXml::writesOpenGroupsWithSharedTexts()
{
    Grid grid;
    // Without grouping the section is still written, with an empty Groups element.
    QCOMPARE(save(*grid.controller, false),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Kavrin:Misc xmlns:Kavrin=\"urn:vh:test\">"
                        "<Kavrin:GridRows><Kavrin:Groups/></Kavrin:GridRows></Kavrin:Misc>\n"));
    grid.groupBoth();
    grid.controller->expandAllGroup();
    // A collapsed outer group keeps its open subgroup in the XML.
    grid.setExpanded(QStringLiteral("Y"), false);
    // Y itself is closed and missing from the list, but its subgroups keep their own open flags.
    QCOMPARE(grid.openGroups(), QStringList({"X", "X/A", "X/B", "Y/A", "Y/C"}));
    const QByteArray xml = save(*grid.controller, false);
    // The index numbers the distinct texts in the order they first appear: X 0, A 1, B 2, C 3. The
    // second A, from Y, repeats index 1 and leaves out the value. Y is closed, so it has no
    // element, though its subgroups do.
    QVERIFY2(xml.contains("<Kavrin:Groups>"
                          "<Kavrin:Group valueType=\"10\" column=\"1\" depth=\"0\" index=\"0\" value=\"X\"/>"
                          "<Kavrin:Group valueType=\"10\" column=\"2\" depth=\"1\" index=\"1\" value=\"A\"/>"
                          "<Kavrin:Group valueType=\"10\" column=\"2\" depth=\"1\" index=\"2\" value=\"B\"/>"
                          "<Kavrin:Group valueType=\"10\" column=\"2\" depth=\"1\" index=\"1\"/>"
                          "<Kavrin:Group valueType=\"10\" column=\"2\" depth=\"1\" index=\"3\" value=\"C\"/>"
                          "</Kavrin:Groups>"),
             xml.constData());
}

void tst_GridRowsXml::roundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::newRow("plain") << false;
    QTest::newRow("fast infoset") << true;
}

void tst_GridRowsXml::roundTrip()
{
    QFETCH(bool, fastInfoset);
    Grid source;
    source.groupBoth();
    // Y must be opened first. X stays closed, so the first visible "A" is the one under Y.
    source.setExpanded(QStringLiteral("Y"), true);
    source.setExpanded(QStringLiteral("A"), true);
    QCOMPARE(source.openGroups(), QStringList({"Y", "Y/A"}));
    const QByteArray data = save(*source.controller, fastInfoset);

    // Equal value and column share one key: A opens under X as well.
    Grid target;
    target.groupBoth();
    // Everything starts open, so the load also has to close groups: X, X/B and Y/C must end up
    // closed.
    target.controller->expandAllGroup();
    QVERIFY(load(*target.controller, data, fastInfoset));
    QCOMPARE(target.openGroups(), QStringList({"X/A", "Y", "Y/A"}));
    // The target is already grouped, so the loaded keys were applied and used up during the load.
    QVERIFY(target.controller->groupingState().isEmpty());

    // A grid without grouping keeps the loaded keys for its next regrouping.
    Grid later;
    QVERIFY(load(*later.controller, data, fastInfoset));
    // Nothing is grouped yet, so the two keys wait in the state.
    QCOMPARE(keys(*later.controller), QStringList({"10:A@2", "10:Y@1"}));
    // The first regrouping consumes the state, so both levels arrive at once.
    later.controller->beginUpdate();
    // Grouping by column 1 on its own would use up the state, and the key 10:A@2 would be gone
    // before column 2 is grouped.
    later.groupBoth();
    later.controller->endUpdate();
    QCOMPARE(later.openGroups(), QStringList({"X/A", "Y", "Y/A"}));
    QVERIFY(later.controller->groupingState().isEmpty());
}

void tst_GridRowsXml::readsGroups_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QStringList>("expected");
    // A valid entry placed after a faulty one. If it alone turns up in the result, the faulty
    // entry was skipped and reading went on.
    const QByteArray last = "<Kavrin:Group valueType=\"10\" column=\"1\" value=\"last\"/>";
    // The third entry has no value. Its index 0 points back to "A", which gives the key 10:A@2.
    QTest::newRow("shared texts") << QByteArray("<Kavrin:Group valueType=\"10\" column=\"1\" index=\"0\" value=\"A\"/>"
                                                "<Kavrin:Group valueType=\"10\" column=\"1\" index=\"1\" value=\"B\"/>"
                                                "<Kavrin:Group valueType=\"10\" column=\"2\" index=\"0\"/>")
                                  << QStringList({"10:A@1", "10:A@2", "10:B@1"});
    // The same text under two types makes two keys. The result is sorted as text, so "10:42@1"
    // comes before "2:42@1".
    QTest::newRow("int stays int") << QByteArray("<Kavrin:Group valueType=\"2\" column=\"1\" value=\"42\"/>"
                                                 "<Kavrin:Group valueType=\"10\" column=\"1\" value=\"42\"/>")
                                   << QStringList({"10:42@1", "2:42@1"});
    QTest::newRow("no valueType") << QByteArray("<Kavrin:Group column=\"1\" value=\"a\"/>") + last
                                  << QStringList({"10:last@1"});
    QTest::newRow("empty valueType") << QByteArray("<Kavrin:Group valueType=\"\" column=\"1\" value=\"a\"/>") + last
                                     << QStringList({"10:last@1"});
    // No text has been read when index 0 is looked up, so the entry has nothing to refer to.
    QTest::newRow("index beyond texts") << QByteArray("<Kavrin:Group valueType=\"10\" column=\"1\" index=\"0\"/>") + last
                                        << QStringList({"10:last@1"});
    // The text "abc" does not convert to the int that its type asks for.
    QTest::newRow("no conversion") << QByteArray("<Kavrin:Group valueType=\"2\" column=\"1\" value=\"abc\"/>") + last
                                   << QStringList({"10:last@1"});
    QTest::newRow("no column") << QByteArray("<Kavrin:Group valueType=\"10\" value=\"a\"/>") + last
                               << QStringList({"10:last@1"});
    QTest::newRow("column -1") << QByteArray("<Kavrin:Group valueType=\"10\" column=\"-1\" value=\"a\"/>") + last
                               << QStringList({"10:last@1"});
    QTest::newRow("container type") << QByteArray("<Kavrin:Group valueType=\"9\" column=\"1\" value=\"a\"/>"
                                                  "<Kavrin:Group valueType=\"11\" column=\"1\" value=\"b\"/>") + last
                                    << QStringList({"10:last@1"});
    // User type ids in Qt start at 65536, so 65600 is not a built-in type.
    QTest::newRow("user type") << QByteArray("<Kavrin:Group valueType=\"65600\" column=\"1\" value=\"a\"/>") + last
                               << QStringList({"10:last@1"});
    // An empty value counts as a text, so later indexes stay aligned.
    QTest::newRow("empty value") << QByteArray("<Kavrin:Group valueType=\"10\" column=\"1\" index=\"0\" value=\"\"/>"
                                               "<Kavrin:Group valueType=\"10\" column=\"1\" index=\"1\" value=\"B\"/>"
                                               "<Kavrin:Group valueType=\"10\" column=\"2\" index=\"1\"/>")
                                 << QStringList({"10:@1", "10:B@1", "10:B@2"});
    // Element names match regardless of case, so GROUP is read like Group.
    QTest::newRow("case of names") << QByteArray("<Kavrin:GROUP valueType=\"10\" column=\"1\" value=\"a\"/>")
                                   << QStringList({"10:a@1"});
}

void tst_GridRowsXml::readsGroups()
{
    QFETCH(QByteArray, groups);
    QFETCH(QStringList, expected);
    // Left ungrouped on purpose: with grouping the keys would be used up at once and could not be
    // compared.
    Grid grid;
    QVERIFY(load(*grid.controller, misc("<Kavrin:GridRows><Kavrin:Groups>" + groups + "</Kavrin:Groups></Kavrin:GridRows>"),
                 false));
    QCOMPARE(keys(*grid.controller), expected);
}

void tst_GridRowsXml::refusesHostileSections_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Names X, which is closed in the test grid. If a failed load applied this entry all the same,
    // X would turn up among the open groups.
    const QByteArray good = "<Kavrin:Group valueType=\"10\" column=\"1\" value=\"X\"/>";
    QTest::newRow("not the rows section") << misc("<Kavrin:Filter/>");
    // The valid entry comes first, so the failure strikes after a key has already been read.
    QTest::newRow("unknown element in groups") << misc("<Kavrin:GridRows><Kavrin:Groups>" + good
                                                       + "<Kavrin:Other/></Kavrin:Groups></Kavrin:GridRows>");
    QTest::newRow("unknown section child") << misc("<Kavrin:GridRows><Kavrin:Other/></Kavrin:GridRows>");
    QTest::newRow("child inside a group") << misc("<Kavrin:GridRows><Kavrin:Groups><Kavrin:Group valueType=\"10\" "
                                                  "column=\"1\" value=\"X\"><a><a><a/></a></a></Kavrin:Group>"
                                                  "</Kavrin:Groups></Kavrin:GridRows>");
    // A column that is no number fails the whole load, unlike a missing column or -1, which just
    // drops the entry.
    QTest::newRow("column not a number") << misc("<Kavrin:GridRows><Kavrin:Groups><Kavrin:Group valueType=\"10\" "
                                                 "column=\"x\" value=\"X\"/></Kavrin:Groups></Kavrin:GridRows>");
    QTest::newRow("index out of int range") << misc("<Kavrin:GridRows><Kavrin:Groups><Kavrin:Group valueType=\"10\" "
                                                    "column=\"1\" index=\"99999999999\"/></Kavrin:Groups></Kavrin:GridRows>");
    // The 14 bytes cut off are exactly the closing tag of the root, so the input ends inside
    // Groups.
    QTest::newRow("truncated") << misc("<Kavrin:GridRows><Kavrin:Groups>" + good).chopped(14);
    QByteArray deep = "<Kavrin:GridRows><Kavrin:Groups>" + good;
    // Five thousand Groups elements, one inside the other and none closed. The load has to return
    // false at this depth too.
    for (int i = 0; i < 5000; ++i)
        deep += "<Kavrin:Groups>";
    QTest::newRow("deep nesting") << misc(deep);
}

void tst_GridRowsXml::refusesHostileSections()
{
    QFETCH(QByteArray, xml);
    Grid grid;
    grid.groupBoth();
    // Y is open and the other groups are closed, so both a lost and a wrongly added expansion
    // would show in the comparison.
    grid.setExpanded(QStringLiteral("Y"), true);
    const QStringList before = grid.openGroups();
    const int groupCount = grid.controller->modelGroupCount();
    QVERIFY(!load(*grid.controller, xml, false));
    QCOMPARE(grid.openGroups(), before);
    QCOMPARE(grid.controller->modelGroupCount(), groupCount);
    // No key may stay behind either, or the next regrouping would apply part of a document that
    // failed to load.
    QVERIFY(grid.controller->groupingState().isEmpty());
}

QTEST_MAIN(tst_GridRowsXml)
#include "tst_gridrowsxml.moc"
