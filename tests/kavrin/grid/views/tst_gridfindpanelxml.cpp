// The find panel's section of the grid-state XML, "Kavrin:FindPanel",
// through the plain-XML and the Fast Infoset streams: what an open panel
// writes, that a closed one writes nothing, and that reading opens the panel
// with the text, the filter and the case setting.

#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// The document written by hand in attributes() binds its prefixes to this same URI.
const QString FamilyUri = QStringLiteral("urn:vh:test");

// Owns a small model and a grid with a table view on it. The view and panel pointers are borrowed
// from the grid, so they last only as long as the fixture does.
struct Fixture
{
    Fixture()
        : model(2)
    {
        // Two texts differ in the case of their first letter, so the case setting matters: "apple"
        // occurs in the first two rows when case is ignored, while "Apple" with case occurs only
        // in the second.
        model.rows = {{QStringLiteral("apple"), 1}, {QStringLiteral("Apple pie"), 2}, {QStringLiteral("pear"), 3}};
        grid.setViewType(Grid::TableView);
        // The cast is not checked at run time, so the view type must be set to TableView before
        // rootView() is taken.
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(400, 200);
        panel = view->layout()->findPanelGP();
    }

    // The section inside "Kavrin:Misc", as the grid-state document holds it.
    QByteArray save(bool fastInfoset) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Both writers are driven through the interface, so the calls below are the same for
        // either stream.
        std::unique_ptr<IXmlStreamWriter> writer;
        if (fastInfoset)
            writer = std::make_unique<FastInfosetStreamWriter>(&buffer, nullptr);
        else
            writer = std::make_unique<XmlStreamWriter>(&buffer);
        writer->writeStartDocument();
        writer->writeNamespace(FamilyUri, QStringLiteral("Kavrin"));
        writer->writeStartElement(QStringLiteral("Kavrin:Misc"));
        // A refused save gives an empty array, which roundTrip() tells from a real document with
        // isEmpty().
        if (!view->saveFindPanelToXML(writer.get()))
            return QByteArray();
        writer->writeEndElement();
        writer->writeEndDocument();
        // The returned QByteArray keeps its bytes after the local buffer is gone.
        return buffer.data();
    }
    // Reads the first element inside "Kavrin:Misc"; true when the reader
    // then stands on the end of "Kavrin:Misc".
    bool load(const QByteArray &data, bool fastInfoset)
    {
        QBuffer buffer;
        // QBuffer ignores setData() once it is open, so the data goes in first.
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<IXmlStreamReader> reader;
        if (fastInfoset)
            reader = std::make_unique<FastInfosetStreamReader>(&buffer);
        else
            reader = std::make_unique<XmlStreamReader>(&buffer);
        // The first step enters "Kavrin:Misc" and the second stands on the section's own element,
        // which is where the view is asked to start reading.
        if (!reader->readNextStartElement() || !reader->readNextStartElement())
            return false;
        if (!view->loadFindPanelFromXML(reader.get()))
            return false;
        // No further element may follow inside "Kavrin:Misc". A false from readNextStartElement()
        // can also come from a read error, so the token type has to confirm that an end element
        // was reached.
        return !reader->readNextStartElement() && reader->tokenType() == QXmlStreamReader::EndElement;
    }
    bool findFilterActive() const { return view->modelController()->findFilter()->isActive(); }

    // Members are destroyed in reverse order, so the model declared here outlives the grid that
    // shows it.
    VectorTableModel model;
    Grid grid;
    GridTableView *view = nullptr;
    GridFindPanelPrimitive *panel = nullptr;
};

} // namespace

class tst_GridFindPanelXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void closedPanelWritesNothing();
    void attributes_data();
    void attributes();
};

void tst_GridFindPanelXml::roundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("caseSensitive");

    // The same four cases run through both streams, eight rows in all.
    for (bool fastInfoset : {false, true}) {
        const char *stream = fastInfoset ? "fast infoset" : "xml";
        QTest::addRow("%s, plain", stream) << fastInfoset << QStringLiteral("apple") << false << false;
        QTest::addRow("%s, filter", stream) << fastInfoset << QStringLiteral("apple") << true << false;
        QTest::addRow("%s, case", stream) << fastInfoset << QStringLiteral("Apple") << true << true;
        // The case setting has to survive without any text. A null QString compares equal to an
        // empty one, so the loaded text may be either.
        QTest::addRow("%s, no text", stream) << fastInfoset << QString() << false << true;
    }
}

void tst_GridFindPanelXml::roundTrip()
{
    QFETCH(bool, fastInfoset);
    QFETCH(QString, text);
    QFETCH(bool, filter);
    QFETCH(bool, caseSensitive);

    Fixture saved;
    saved.view->showFindPanel(filter);
    saved.panel->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    saved.panel->setText(text);
    const QByteArray data = saved.save(fastInfoset);
    QVERIFY(!data.isEmpty());

    // A second fixture starts with its panel closed, so the text and settings found after loading
    // come from the data and not from the saving side.
    Fixture loaded;
    QVERIFY(!loaded.view->isFindPanelVisible());
    QVERIFY(loaded.load(data, fastInfoset));
    QVERIFY(loaded.view->isFindPanelVisible());
    QCOMPARE(loaded.panel->text(), text);
    QCOMPARE(loaded.panel->isFilterEnabled(), filter);
    QCOMPARE(loaded.panel->caseSensitivity(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The loaded search filters as the saved one did.
    QCOMPARE(loaded.findFilterActive(), saved.findFilterActive());
    QCOMPARE(loaded.view->getRowCount(), saved.view->getRowCount());
}

void tst_GridFindPanelXml::closedPanelWritesNothing()
{
    Fixture f;
    // The panel is opened, given a text and then closed, so there is recent search state that must
    // stay out of the document.
    f.view->showFindPanel(true);
    f.panel->setText(QStringLiteral("pear"));
    f.view->hideFindPanel();
    // Plain XML is used here because the element name can be searched for directly in its bytes.
    QVERIFY(!f.save(false).contains("FindPanel"));
}

void tst_GridFindPanelXml::attributes_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("caseSensitive");

    QTest::newRow("written form") << QByteArray("<Kavrin:FindPanel text=\"apple\" filter=\"1\" caseSensitivity=\"0\"/>")
                                  << true << false;
    // Words are accepted beside digits, and "FALSE" shows that their case does not matter.
    QTest::newRow("words") << QByteArray("<Kavrin:FindPanel text=\"apple\" filter=\"FALSE\" caseSensitivity=\"true\"/>")
                           << false << true;
    // Missing attributes read as off: no filter, and case ignored.
    QTest::newRow("absent") << QByteArray("<Kavrin:FindPanel text=\"apple\"/>") << false << false;
    // An empty value reads as false, while "2" reads as true, so a number need not be 1 to switch
    // a setting on.
    QTest::newRow("empty and other") << QByteArray("<Kavrin:FindPanel text=\"apple\" filter=\"\" caseSensitivity=\"2\"/>")
                                     << false << true;
    // The element name is matched whatever its case. The child must be passed over, since load()
    // accepts the result only if the reader reaches the end of "Kavrin:Misc" with no element left.
    QTest::newRow("lower-case name, child")
        << QByteArray("<kavrin:findpanel text=\"apple\" filter=\"1\"><Kavrin:Other/></kavrin:findpanel>") << true << false;
}

void tst_GridFindPanelXml::attributes()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, filter);
    QFETCH(bool, caseSensitive);

    Fixture f;
    // Both spellings of the prefix are bound to one URI, so the row with the lower-case name is
    // still well-formed XML.
    const QByteArray document = "<?xml version=\"1.0\"?><Kavrin:Misc xmlns:Kavrin=\"urn:vh:test\" "
                                "xmlns:kavrin=\"urn:vh:test\">"
                                + element + "</Kavrin:Misc>";
    QVERIFY(f.load(document, false));
    QVERIFY(f.view->isFindPanelVisible());
    QCOMPARE(f.panel->text(), QStringLiteral("apple"));
    QCOMPARE(f.panel->isFilterEnabled(), filter);
    QCOMPARE(f.panel->caseSensitivity(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QTEST_MAIN(tst_GridFindPanelXml)
#include "tst_gridfindpanelxml.moc"
