// The grid-state document of a table and a banded view through the plain-XML
// and the Fast Infoset streams: the bytes a saved layout makes, a layout
// restored by another grid, the documents the reader takes and refuses, and
// the values from a hostile file that it ignores or bounds while the rest
// loads.

#include "common/VHTest.h"
#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace Kavrin;

namespace {

// The indenting flag together with the five optional sections of "Kavrin:Misc". The golden test
// saves with this set, so a new section has to be added here before that test can cover it.
const GridBase::SaveOptionFlags AllSections = GridBase::SaveAutoFormatting | GridBase::SaveFilter
    | GridBase::SaveFilterHistory | GridBase::SaveFindPanel | GridBase::SaveSummary | GridBase::SaveGroupRows;

// A table view over four columns "Id", "Name", "Price" and "Group"; the
// header ids "k0".."k3" when asked. A banded view starts with the four
// columns in its default "Band 1".
struct Fixture
{
    // The view type is chosen before rootView() is read, so the stored pointer is the view of that
    // type. The model is filled before the view sees it, so the columns can be looked up by name
    // at once. Row 1, for example, is 1, "n1", 10.5, "B".
    explicit Fixture(bool headerIds = false, Grid::GridViewType type = Grid::TableView)
        : model(4)
    {
        model.headers = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Group")};
        if (headerIds)
            model.headerIds = {QStringLiteral("k0"), QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")};
        for (int r = 0; r < 6; ++r)
            model.rows.append({r, QStringLiteral("n%1").arg(r), 10.5 * r, r % 2 ? QStringLiteral("B") : QStringLiteral("A")});
        grid.setViewType(type);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(600, 300);
    }

    // Looks the column up by its model header text, so tests stay independent of the visual order
    // that they change.
    GridColumn *column(const QString &name) const { return view->getColumnByModelColumnName(name); }
    // Widths belong to the header item of the layout, not to the column, so tests that set or read
    // a width go through this lookup.
    GridColumnHeaderItem *item(const QString &name) const
    {
        return view->layout()->headerLayout()->getItem(column(name));
    }
    // This is the width without the zoom: 123.5 set at zoom 1 is still expected as 123.5 after the
    // zoom becomes 1.5. Scaled widths are read with zoomedWidth() instead.
    double width(const QString &name) const { return item(name)->width(); }
    // The cast gives null for a plain table view. The band helpers below dereference the result
    // unchecked, so they need a fixture made with Grid::BandedTableView.
    GridBandedTableView *banded() const { return qobject_cast<GridBandedTableView *>(view); }
    GridBandedTableColumn *bandedColumn(const QString &name) const
    {
        return qobject_cast<GridBandedTableColumn *>(column(name));
    }
    GridColumnHeaderItem *bandItem(int band) const
    {
        return view->layout()->headerLayout()->getItem(banded()->getBand(band));
    }
    // The band after "Band 1": "Top" and "Right" at the top, made by the
    // application as every banded layout needs its bands before it loads.
    void addBands() const
    {
        // The order of the two calls fixes the indices that the tests and their documents use:
        // "Band 1" is 0, "Top" is 1 and "Right" is 2.
        banded()->addBand(QStringLiteral("Top"));
        banded()->addBand(QStringLiteral("Right"));
    }
    // The index of each band's parent band, in band order.
    QList<int> bandParents() const
    {
        // Despite its name, bandIndex() of a band gives the index of its parent, with -1 for a
        // band at the top. Bands 0 and 2 nested in band 1 therefore give {1, -1, 1}.
        QList<int> parents;
        for (const GridTableBand *band : banded()->bands())
            parents << band->bandIndex();
        return parents;
    }

    // Writes the layout into memory with the chosen stream. A failed save gives an empty array,
    // which callers that need a document check for before reading it. Indenting is set on the
    // plain writer alone, so the flag has to be taken over from the save options by hand.
    QByteArray save(GridBase::SaveOptionFlags flags, bool fastInfoset)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        std::unique_ptr<IXmlStreamWriter> writer;
        if (fastInfoset) {
            writer = std::make_unique<FastInfosetStreamWriter>(&buffer, nullptr);
        } else {
            writer = std::make_unique<XmlStreamWriter>(&buffer);
            writer->setAutoFormatting(flags.testFlag(GridBase::SaveAutoFormatting));
        }
        if (!grid.saveLayoutToXML(writer.get(), flags))
            return QByteArray();
        return buffer.data();
    }
    // Returns the verdict of the grid's reader. False does not mean that nothing changed: values
    // read before the refusal stay applied, which documents() and bandedDocuments() check. The
    // buffer is declared before the reader, so it outlives the reader that points to it.
    bool load(const QByteArray &data, bool fastInfoset)
    {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<IXmlStreamReader> reader;
        if (fastInfoset)
            reader = std::make_unique<FastInfosetStreamReader>(&buffer);
        else
            reader = std::make_unique<XmlStreamReader>(&buffer);
        return grid.loadLayoutFromXML(reader.get());
    }

    // The model outlives the grid that shows it.
    VectorTableModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

// The same document token by token through the Fast Infoset writer.
QByteArray toFastInfoset(const QByteArray &xml)
{
    // Lets a test write its document once as readable XML and feed it to both readers. The text is
    // parsed by Qt's own reader, not by the one under test, so a malformed test document gives an
    // empty array here instead of a misleading refusal later.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer, nullptr);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return QByteArray();
        writer.writeCurrentToken(reader);
    }
    return buffer.data();
}

// Plain XML passes through unchanged, so the grid's reader sees the exact bytes of the test
// document, including its line ends.
QByteArray encode(const QByteArray &xml, bool fastInfoset)
{
    return fastInfoset ? toFastInfoset(xml) : xml;
}

// What a reader makes of a document, one line per element and text, so that
// both encodings of one document can be compared.
QStringList tokens(const QByteArray &data, bool fastInfoset)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<IXmlStreamReader> reader;
    if (fastInfoset)
        reader = std::make_unique<FastInfosetStreamReader>(&buffer);
    else
        reader = std::make_unique<XmlStreamReader>(&buffer);
    QStringList lines;
    while (!reader->atEnd() && !reader->hasError()) {
        switch (reader->readNext()) {
        case QXmlStreamReader::StartElement: {
            // The line is left without its closing bracket, as in <Kavrin:Band id="2" bid="1", so
            // tests can match it by its start. An element without attributes is the bare name,
            // which lets indexOf() find "<Kavrin:Bands" as a whole line.
            QString line = QLatin1Char('<') + reader->qualifiedName().toString();
            for (const QXmlStreamAttribute &attribute : reader->attributes())
                line += QStringLiteral(" %1=\"%2\"").arg(attribute.qualifiedName(), attribute.value());
            // Namespace declarations go after the attributes wherever the document has them. The
            // root line therefore starts with its type and version, which sections() relies on.
            for (const QXmlStreamNamespaceDeclaration &declaration : reader->namespaceDeclarations())
                line += QStringLiteral(" xmlns:%1=\"%2\"").arg(declaration.prefix(), declaration.namespaceUri());
            lines << line;
            break;
        }
        case QXmlStreamReader::EndElement:
            lines << QStringLiteral("</") + reader->qualifiedName().toString();
            break;
        case QXmlStreamReader::Characters:
            // Indentation arrives as whitespace text. Dropping it lets an indented XML document
            // equal a Fast Infoset one that has none.
            if (!reader->isWhitespace())
                lines << reader->text().toString();
            break;
        default:
            break;
        }
    }
    // A read error becomes the last line, so a comparison with a complete document fails and shows
    // the reason.
    if (reader->hasError())
        lines << QStringLiteral("error: ") + reader->errorString();
    return lines;
}

// A grid-state document around a columns section and a misc section.
QByteArray document(const QString &columns, const QString &misc = QStringLiteral("<Kavrin:Options/>"),
                    const QString &root = QStringLiteral("Kavrin:GridStorage"),
                    const QString &version = QStringLiteral("2.3"),
                    const std::optional<QString> &bands = std::nullopt)
{
    // A root under another prefix needs that prefix bound as well.
    const QString uri = QString::fromLatin1(kvr_familyNamespaceUri);
    // For "kavrin:gridstorage" the prefix is "kavrin", which differs in case from the "Kavrin"
    // that the inner elements use. Prefixes are case-sensitive in XML, so without a second
    // declaration the root would be malformed rather than merely spelled differently.
    const QString prefix = root.section(QLatin1Char(':'), 0, 0);
    QString declarations = QStringLiteral("xmlns:Kavrin=\"%1\"").arg(uri);
    if (prefix != QLatin1String("Kavrin"))
        declarations += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, uri);
    // No value leaves the section out, while an empty string writes an empty section. Banded views
    // refuse the first and accept the second, so the two must stay apart.
    const QString bandsSection = bands ? QStringLiteral("<Kavrin:Bands>%1</Kavrin:Bands>").arg(*bands) : QString();
    // The placeholders are numbered by argument, not by position: %6 stands first because the
    // bands come before the columns. Passing all arguments in one call replaces them in a single
    // pass, so a percent sign inside the inserted content is not taken for a placeholder.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<%1 %2 type=\"layout\" version=\"%3\">"
                          "%6<Kavrin:Columns>%4</Kavrin:Columns><Kavrin:Misc>%5</Kavrin:Misc></%1>\n")
        .arg(root, declarations, version, columns, misc, bandsSection)
        .toUtf8();
}

// The layout every saved document below starts from: "Group" first and
// grouped, "Name" hidden, "Price" 123.5 wide and sorted descending.
void arrange(Fixture &f, double zoom)
{
    // The changes touch order, grouping, visibility, width, sorting and zoom, each on a value that
    // a new grid does not have. A restored grid can then match only by reading the document.
    GridColumn *group = f.column(QStringLiteral("Group"));
    f.view->setVisualIndex(group, 0);
    f.view->setColumnGroupIndex(group, 0, false, false);
    f.column(QStringLiteral("Name"))->setVisible(false);
    f.item(QStringLiteral("Price"))->setWidth(123.5);
    f.view->setColumnSortOrder(f.column(QStringLiteral("Price")), SortDescending, false, false);
    // The zoom comes last, after the width was set, so the tests also show that a stored width
    // does not depend on the zoom.
    f.view->options()->setZoomFactor(zoom);
}

QStringList visualOrder(const Fixture &f)
{
    // The map sorts the names by visual index. Two columns with the same index would overwrite
    // each other and shorten the list, so a damaged order shows up in the comparison as well.
    QMap<int, QString> order;
    for (GridColumnBase *column : f.view->columns())
        order.insert(f.view->getVisualIndex(column), static_cast<GridColumn *>(column)->dataBinding()->columnName());
    return order.values();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a function once for
// each row of its "_data" partner. Most tables repeat their rows for both encodings, so a
// difference between the two streams fails under the name of its stream.
class tst_GridStateXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void golden_data();
    void golden();
    void roundTrip_data();
    void roundTrip();
    void bandsRoundTrip_data();
    void bandsRoundTrip();
    void sections_data();
    void sections();
    void documents_data();
    void documents();
    void bandedDocuments_data();
    void bandedDocuments();
    void hostileValues_data();
    void hostileValues();
    void visibilitySignal();
};

void tst_GridStateXml::golden_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addRow("xml") << false;
    QTest::addRow("fast infoset") << true;
}

// Every section once, as the bytes of the plain writer with indenting on;
// the Fast Infoset document carries the same elements and attributes.
void tst_GridStateXml::golden()
{
    // The saved document is compared with a stored file, so each value that reaches it must be the
    // same on any machine. That is why the four widths are fixed: three here and "Price" in
    // arrange().
    QFETCH(bool, fastInfoset);
    Fixture f;
    arrange(f, 1.5);
    // Widths measured from captions would follow the installed fonts.
    f.item(QStringLiteral("Id"))->setWidth(50);
    f.item(QStringLiteral("Name"))->setWidth(90);
    f.item(QStringLiteral("Group"))->setWidth(70.25);
    GridModelController *controller = f.view->modelController();
    // The footer sum is attached to the data binding of "Price", not to the view column. The
    // restored grid must end up with exactly one such setting.
    controller->summary()->setFooterSetting(f.column(QStringLiteral("Price"))->dataBinding(), Qt::DisplayRole,
                                            GridSummary::SummarySum);
    auto *condition = new GridFilterGroupCondition(f.view->filter());
    // The 3 is the model column "Group", so the condition keeps the rows whose group is "A". The
    // restored filter is expected to be active with this one condition.
    condition->addValue(3, Qt::DisplayRole, QStringLiteral("A"), GridFilterCondition::EqualOperator);
    f.view->filter()->setCondition(condition, false);
    f.view->showFilterPanel();
    // The find panel is written just while it is open, so it has to be shown before saving or its
    // section would be missing.
    f.view->showFindPanel();
    f.view->find(QStringLiteral("n1"), Qt::CaseSensitive, false);

    // The file is opened without text mode, so its line ends take part in the comparison. An
    // editor that converts them would break the plain XML row.
    QFile file(VHTest::testData(QStringLiteral("gridstate-golden.xml")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray golden = file.readAll();
    const QByteArray saved = f.save(AllSections, fastInfoset);
    QVERIFY(!saved.isEmpty());
    // Binary bytes cannot be compared with the XML file, so this row compares what the readers
    // make of each. The plain row compares the text itself and thereby covers indentation and
    // attribute order too.
    if (fastInfoset)
        QCOMPARE(tokens(saved, true), tokens(golden, false));
    else
        QCOMPARE(QString::fromUtf8(saved), QString::fromUtf8(golden));

    // And it reads back into a grid that had none of it.
    Fixture restored;
    QVERIFY(restored.load(saved, fastInfoset));
    QVERIFY(restored.view->filter()->isActive());
    QCOMPARE(restored.view->filter()->conditionCount(), 1);
    QVERIFY(restored.view->isFindPanelVisible());
    QVERIFY(restored.view->isFilterPanelVisible());
    QCOMPARE(restored.view->modelController()->summary()->footerSettingsCount(), 1);
}

void tst_GridStateXml::roundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<double>("zoom");
    // Two zooms are needed because they take different paths: 1.5 is written and restored, while 1
    // is left out and must not touch the zoom of the restoring grid.
    for (bool fastInfoset : {false, true}) {
        const char *stream = fastInfoset ? "fast infoset" : "xml";
        QTest::addRow("%s, zoom 1.5", stream) << fastInfoset << 1.5;
        QTest::addRow("%s, zoom 1", stream) << fastInfoset << 1.0;
    }
}

void tst_GridStateXml::roundTrip()
{
    QFETCH(bool, fastInfoset);
    QFETCH(double, zoom);
    Fixture saved;
    arrange(saved, zoom);
    const QByteArray data = saved.save(GridBase::SaveAutoFormatting, fastInfoset);
    QVERIFY(!data.isEmpty());

    const QStringList lines = tokens(data, fastInfoset);
    // value(0) gives an empty string when no options line exists, so the next check fails and
    // prints the whole document instead of reading past the end of the list.
    const QString options = lines.filter(QStringLiteral("<Kavrin:Options")).value(0);
    QVERIFY2(options.contains(QStringLiteral("groupsHeader=")), qPrintable(lines.join(QLatin1Char('\n'))));
    // A zoom of 1 is the default and is not written.
    QCOMPARE(options.contains(QStringLiteral("zoom=")), zoom != 1.0);
    // Exactly one match shows that the width was written for "Price" and that no other column took
    // it over.
    QVERIFY2(lines.filter(QStringLiteral("width=\"123.5\"")).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));

    Fixture restored;
    // 0.5 is neither the default nor a zoom that the rows save. If loading reset a missing zoom to
    // 1, the last check would see 1 instead of 0.5.
    restored.view->options()->setZoomFactor(0.5);
    // The spy is created before loading so that it sees the signals the load sends. One is
    // expected, as "Name" is the one column whose visibility differs.
    QSignalSpy hidden(restored.view, &GridViewBase::columnVisibleChanged);
    QVERIFY(restored.load(data, fastInfoset));
    QCOMPARE(visualOrder(restored), visualOrder(saved));
    QCOMPARE(visualOrder(restored).value(0), QStringLiteral("Group"));
    QCOMPARE(restored.width(QStringLiteral("Price")), 123.5);
    QVERIFY(!restored.column(QStringLiteral("Name"))->isVisible());
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(restored.view->getColumnSortOrder(restored.column(QStringLiteral("Price"))), SortDescending);
    // Being grouped and standing first are separate states of "Group", so both are checked: the
    // visual order above, the group index here.
    QCOMPARE(restored.view->columnGroupIndex(restored.column(QStringLiteral("Group"))), 0);
    QCOMPARE(restored.view->groupColumnCount(), 1);
    // A document without a zoom leaves the grid's own.
    QCOMPARE(restored.view->options()->zoomFactor(), zoom != 1.0 ? zoom : 0.5);
}

void tst_GridStateXml::bandsRoundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addRow("xml") << false;
    QTest::addRow("fast infoset") << true;
}

// A banded layout restored into a grid whose application made the same bands
// but left them flat: the band tree, its order, widths and visibility, and
// each column's band, row and span come back with the columns' own state.
void tst_GridStateXml::bandsRoundTrip()
{
    // The test goes through four stages: build a nested layout, check its text, load it into flat
    // bands and save it again. The text checks find out what was written wrongly, and the later
    // ones what was read wrongly.
    QFETCH(bool, fastInfoset);
    Fixture saved(false, Grid::BandedTableView);
    saved.addBands();
    arrange(saved, 1.5);
    GridBandedTableView *view = saved.banded();
    // "Top" holds "Right" before "Band 1"; "Right" holds "Price" and
    // "Group", "Price" in a second row; "Id" spans two rows.
    view->getBand(0)->setBandIndex(1);
    view->getBand(2)->setBandIndex(1);
    // Both bands now lie in "Top", and this moves "Right" in front of "Band 1". The order of the
    // siblings then differs from their indices, so a reader that ignored the stored position would
    // be noticed.
    view->getBand(2)->setVisualIndex(0);
    // The columns move to their band before a row is set, because a row index counts within the
    // band that holds the column.
    saved.bandedColumn(QStringLiteral("Price"))->setBandIndex(2);
    saved.bandedColumn(QStringLiteral("Group"))->setBandIndex(2);
    saved.bandedColumn(QStringLiteral("Price"))->setRowIndex(1);
    saved.column(QStringLiteral("Id"))->setRowSpan(2);
    view->getBand(0)->setVisible(false);
    // Checks the starting layout itself. Without it, two grids with equally wrong trees would
    // still agree further down.
    QCOMPARE(saved.bandParents(), (QList<int>{1, -1, 1}));

    const QByteArray data = saved.save(GridBase::SaveAutoFormatting, fastInfoset);
    QVERIFY(!data.isEmpty());
    const QStringList lines = tokens(data, fastInfoset);
    const QString text = lines.join(QLatin1Char('\n'));
    // The bands come first, in visual order, each addressed by its position.
    QVERIFY2(lines.indexOf(QStringLiteral("<Kavrin:Bands")) == 1, qPrintable(text));
    // The bands section has to end before the columns start, since a column names its band by
    // index and the reader refuses a banded document without that section.
    QVERIFY2(lines.indexOf(QStringLiteral("</Kavrin:Bands")) < lines.indexOf(QStringLiteral("<Kavrin:Columns")),
             qPrintable(text));
    // The blank after the name keeps out "<Kavrin:Bands" and "<Kavrin:BandedData", which begin
    // with the same letters.
    const QStringList bands = lines.filter(QStringLiteral("<Kavrin:Band "));
    QCOMPARE(bands.size(), 3);
    // Band 2 is written before band 1, its parent. A reader must therefore resolve "bid" against
    // the bands the grid already has, not against the lines read so far.
    QVERIFY2(bands.at(0).startsWith(QStringLiteral("<Kavrin:Band id=\"2\" bid=\"1\" width=\"")), qPrintable(text));
    QVERIFY2(bands.at(0).contains(QStringLiteral(" visual=\"0\" ")), qPrintable(text));
    QVERIFY2(bands.at(1).startsWith(QStringLiteral("<Kavrin:Band id=\"1\" bid=\"-1\"")), qPrintable(text));
    QVERIFY2(bands.at(2).contains(QStringLiteral("visible=\"0\"")), qPrintable(text));
    // "Price" is the column in band 2, second row, one row high. The next check finds "Id" in band
    // 0, first row, two rows high. One match each shows that no other column has the same place.
    QVERIFY2(lines.filter(QStringLiteral("<Kavrin:BandedData bid=\"2\" rindex=\"1\" rspan=\"1\"")).size() == 1,
             qPrintable(text));
    QVERIFY2(lines.filter(QStringLiteral("<Kavrin:BandedData bid=\"0\" rindex=\"0\" rspan=\"2\"")).size() == 1,
             qPrintable(text));

    Fixture restored(false, Grid::BandedTableView);
    restored.addBands();
    // The bands start flat, so the equal parents after loading can come only from the document.
    QCOMPARE(restored.bandParents(), (QList<int>{-1, -1, -1}));
    QVERIFY(restored.load(data, fastInfoset));
    GridBandedTableView *loaded = restored.banded();
    QCOMPARE(restored.bandParents(), saved.bandParents());
    QCOMPARE(loaded->rootBands(), QList<GridTableBand *>{loaded->getBand(1)});
    // The order of the children matters as much as their parent: "Right" must come before "Band 1"
    // although its index is higher.
    QCOMPARE(loaded->getBand(1)->bands(), (QList<GridTableBand *>{loaded->getBand(2), loaded->getBand(0)}));
    // Columns of two grids are different objects, so their order is compared through the model
    // column names.
    const auto names = [](const QList<GridBandedTableColumn *> &columns) {
        QStringList result;
        for (const GridBandedTableColumn *column : columns)
            result << column->dataBinding()->columnName();
        return result;
    };
    QCOMPARE(names(loaded->getBand(2)->columns()), names(view->getBand(2)->columns()));
    // Comparing the two grids would also succeed if both bands were empty. The count rules that
    // out.
    QCOMPARE(names(loaded->getBand(2)->columns()).size(), 2);
    QCOMPARE(restored.bandedColumn(QStringLiteral("Price"))->rowIndex(), 1);
    QCOMPARE(restored.bandedColumn(QStringLiteral("Group"))->rowIndex(), 0);
    // Spans and rows are kept apart from the band: "Id" stays in band 0 with a span of 2, although
    // that band is hidden.
    QCOMPARE(restored.column(QStringLiteral("Id"))->rowSpan(), 2);
    // Written with six digits.
    QCOMPARE(QString::number(restored.bandItem(2)->width(), 'g', 6), QString::number(saved.bandItem(2)->width(), 'g', 6));
    QVERIFY(!loaded->getBand(0)->isVisible());
    QVERIFY(loaded->getBand(2)->isVisible());
    // The columns' own state comes back as in a table view.
    QCOMPARE(QString::number(restored.width(QStringLiteral("Price")), 'g', 6),
             QString::number(saved.width(QStringLiteral("Price")), 'g', 6));
    QVERIFY(!restored.column(QStringLiteral("Name"))->isVisible());
    QCOMPARE(loaded->getColumnSortOrder(restored.column(QStringLiteral("Price"))), SortDescending);
    QCOMPARE(loaded->columnGroupIndex(restored.column(QStringLiteral("Group"))), 0);
    QCOMPARE(loaded->options()->zoomFactor(), 1.5);

    // Saved again, the restored grid writes the same document.
    QCOMPARE(tokens(restored.save(GridBase::SaveAutoFormatting, fastInfoset), fastInfoset), lines);
}

void tst_GridStateXml::sections_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("findPanelOpen");
    QTest::addColumn<QStringList>("expected");

    const QString filter = QStringLiteral("<Kavrin:Filter");
    const QString history = QStringLiteral("<Kavrin:FilterHistory");
    const QString summary = QStringLiteral("<Kavrin:Summary");
    const QString rows = QStringLiteral("<Kavrin:GridRows");
    const QString find = QStringLiteral("<Kavrin:FindPanel");
    for (bool fastInfoset : {false, true}) {
        const char *stream = fastInfoset ? "fast infoset" : "xml";
        // The find panel is open here but its flag is not set, so the section must stay out. The
        // state of the view alone does not add a section.
        QTest::addRow("%s, columns and options only", stream) << fastInfoset << 0x01 << true << QStringList();
        QTest::addRow("%s, filter", stream) << fastInfoset << 0x04 << false << QStringList{filter};
        // 0x0c is the filter flag 0x04 together with the history flag 0x08. The history is written
        // as an addition to the filter, so 0x08 alone in the next row gives no section at all.
        QTest::addRow("%s, filter with history", stream)
            << fastInfoset << 0x0c << false << QStringList{filter, history};
        QTest::addRow("%s, history alone", stream) << fastInfoset << 0x08 << false << QStringList();
        QTest::addRow("%s, summary", stream) << fastInfoset << 0x20 << false << QStringList{summary};
        QTest::addRow("%s, group rows", stream) << fastInfoset << 0x40 << false << QStringList{rows};
        QTest::addRow("%s, find panel open", stream) << fastInfoset << 0x10 << true << QStringList{find};
        QTest::addRow("%s, find panel closed", stream) << fastInfoset << 0x10 << false << QStringList();
        // 0x7d combines 0x01, 0x04, 0x08, 0x10, 0x20 and 0x40. The find panel comes last in the
        // document although its flag 0x10 is lower than those of the summary and the group rows,
        // so the order does not follow the flags.
        QTest::addRow("%s, all, in order", stream)
            << fastInfoset << 0x7d << true << QStringList{filter, history, summary, rows, find};
    }
}

// The flags choose the sections of "Kavrin:Misc", which follow the options
// in a fixed order; the find panel is written only while it is open.
void tst_GridStateXml::sections()
{
    QFETCH(bool, fastInfoset);
    QFETCH(int, flags);
    QFETCH(bool, findPanelOpen);
    QFETCH(QStringList, expected);
    Fixture f;
    // The history is switched on in all rows, so a missing history section is due to the flags and
    // not to the filter's own setting.
    f.view->filter()->setHistoryEnabled(true);
    if (findPanelOpen)
        f.view->showFindPanel();
    const QStringList lines = tokens(f.save(GridBase::SaveOptionFlags(flags), fastInfoset), fastInfoset);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.first().startsWith(QStringLiteral("<Kavrin:GridStorage type=\"layout\" version=\"2.3\"")),
             qPrintable(lines.first()));
    // No flag controls the columns, so all four are expected in each row, as are the options
    // checked below.
    QCOMPARE(lines.filter(QStringLiteral("<Kavrin:Column ")).size(), 4);
    const qsizetype misc = lines.indexOf(QStringLiteral("<Kavrin:Misc"));
    QVERIFY(misc > 0);
    QVERIFY(lines.at(misc + 1).startsWith(QStringLiteral("<Kavrin:Options ")));
    QStringList sections;
    // The scan starts after the options line, which has just been checked. It collects the
    // sections in document order, so the comparison covers their order as well as their presence.
    for (qsizetype i = misc + 2; i < lines.size(); ++i) {
        for (const QString &name : {QStringLiteral("<Kavrin:Filter"), QStringLiteral("<Kavrin:FilterHistory"),
                                    QStringLiteral("<Kavrin:Summary"), QStringLiteral("<Kavrin:GridRows"),
                                    QStringLiteral("<Kavrin:FindPanel")}) {
            // The name must end the line or be followed by a blank. A plain prefix test would also
            // count "<Kavrin:FilterHistory" as "<Kavrin:Filter".
            if (lines.at(i) == name || lines.at(i).startsWith(name + QLatin1Char(' ')))
                sections << name;
        }
    }
    QCOMPARE(sections, expected);
}

void tst_GridStateXml::documents_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("hidden");

    // The hidden column serves as a trace: if "Name" is hidden after loading, the reader got as
    // far as this element, even when it then refused the document.
    const QString hideName = QStringLiteral("<Kavrin:Column name=\"Name\" visible=\"0\"><Kavrin:TabularData/></Kavrin:Column>");
    for (bool fastInfoset : {false, true}) {
        const char *stream = fastInfoset ? "fast infoset" : "xml";
        for (const char *version : {"1.1", "1.2", "2.0", "2.1", "2.2", "2.3"})
            QTest::addRow("%s, version %s", stream, version)
                << fastInfoset << document(hideName, QStringLiteral("<Kavrin:Options/>"), QStringLiteral("Kavrin:GridStorage"), QLatin1String(version))
                << true << QStringLiteral("Name");
        // The last of these ends in a blank, so the version is compared exactly and neither
        // trimmed nor read as a number.
        for (const char *version : {"1.0", "2.4", "", "2.3 "})
            QTest::addRow("%s, version '%s' refused", stream, version)
                << fastInfoset << document(hideName, QStringLiteral("<Kavrin:Options/>"), QStringLiteral("Kavrin:GridStorage"), QLatin1String(version))
                << false << QString();
        // The root is accepted in lower case, but a column two rows further down is not. That
        // document is refused before any column is touched.
        QTest::addRow("%s, lower-case root", stream)
            << fastInfoset << document(hideName, QStringLiteral("<Kavrin:Options/>"), QStringLiteral("kavrin:gridstorage"))
            << true << QStringLiteral("Name");
        QTest::addRow("%s, other root refused", stream)
            << fastInfoset << document(hideName, QStringLiteral("<Kavrin:Options/>"), QStringLiteral("Kavrin:GridState"))
            << false << QString();
        QTest::addRow("%s, lower-case column refused", stream)
            << fastInfoset
            << document(QStringLiteral("<Kavrin:column name=\"Name\" visible=\"0\"><Kavrin:TabularData/></Kavrin:column>"))
            << false << QString();
        // The visibility is applied from the element's attributes before the missing
        // "Kavrin:TabularData" is noticed, so the document is refused with "Name" already hidden.
        QTest::addRow("%s, column without its data refused", stream)
            << fastInfoset << document(QStringLiteral("<Kavrin:Column name=\"Name\" visible=\"0\"/>")) << false
            << QStringLiteral("Name");
        // The text is spelled out here because document() writes a misc section in all cases. The
        // columns come first and stay applied when the missing section leads to the refusal.
        QTest::addRow("%s, misc missing", stream)
            << fastInfoset
            << QStringLiteral("<Kavrin:GridStorage xmlns:Kavrin=\"u\" type=\"layout\" version=\"2.3\"><Kavrin:Columns>%1"
                              "</Kavrin:Columns></Kavrin:GridStorage>").arg(hideName).toUtf8()
            << false << QStringLiteral("Name");
        // The unknown column stands before the known one, so hiding "Name" shows that the reader
        // went on after skipping it.
        QTest::addRow("%s, unknown column skipped", stream)
            << fastInfoset
            << document(QStringLiteral("<Kavrin:Column name=\"Nobody\" visible=\"0\"><Kavrin:TabularData/></Kavrin:Column>")
                        + hideName)
            << true << QStringLiteral("Name");
        // The id is a column position counted from 0, so 2 means "Price".
        QTest::addRow("%s, older id attribute", stream)
            << fastInfoset
            << document(QStringLiteral("<Kavrin:Column id=\"2\" visible=\"0\"><Kavrin:TabularData/></Kavrin:Column>"))
            << true << QStringLiteral("Price");
        // The two attributes point to different columns: "Name" by its name, "Price" by its header
        // id "k2". Hiding "Price" shows that the header id wins.
        QTest::addRow("%s, hid found first", stream)
            << fastInfoset
            << document(QStringLiteral("<Kavrin:Column name=\"Name\" hid=\"k2\" visible=\"0\"><Kavrin:TabularData/></Kavrin:Column>"))
            << true << QStringLiteral("Price");
        QTest::addRow("%s, unknown hid falls back to the name", stream)
            << fastInfoset
            << document(QStringLiteral("<Kavrin:Column name=\"Name\" hid=\"k9\" visible=\"0\"><Kavrin:TabularData/></Kavrin:Column>"))
            << true << QStringLiteral("Name");
        // The unknown section has an attribute and a child, so the reader has to skip the whole
        // element and not just its start.
        QTest::addRow("%s, unknown misc sections skipped", stream)
            << fastInfoset << document(hideName, QStringLiteral("<Kavrin:Options/><Kavrin:Later a=\"1\"><x/></Kavrin:Later>"))
            << true << QStringLiteral("Name");
    }
}

// Which documents are read, and that a refused one stops where it was
// refused: what came before stays applied.
void tst_GridStateXml::documents()
{
    QFETCH(bool, fastInfoset);
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    QFETCH(QString, hidden);
    // The header ids are switched on for the rows with a "hid" attribute. The other rows then show
    // that a column is still found by name when it also has an id.
    Fixture f(true);
    const QByteArray data = encode(xml, fastInfoset);
    // An empty array would mean that the test document is not well-formed XML. That must not pass
    // for a refusal by the grid.
    QVERIFY(!data.isEmpty());
    QCOMPARE(f.load(data, fastInfoset), accepted);
    QStringList actual;
    for (GridColumnBase *column : f.view->columns()) {
        if (!column->isVisible())
            actual << static_cast<GridColumn *>(column)->dataBinding()->columnName();
    }
    // The names are joined so that a second hidden column, or one hidden in place of another,
    // fails the comparison too.
    QCOMPARE(actual.join(QLatin1Char(',')), hidden);
}

void tst_GridStateXml::bandedDocuments_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("idData");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("idHidden");

    const QString data = QStringLiteral("<Kavrin:BandedData/>");
    for (bool fastInfoset : {false, true}) {
        const char *stream = fastInfoset ? "fast infoset" : "xml";
        // The fixture has bands 0 to 2, so id 2 is the highest one that can be addressed. The next
        // rows use 7 and -1, on both sides of that range.
        QTest::addRow("%s, read", stream) << fastInfoset << QStringLiteral("<Kavrin:Band id=\"2\"/>") << data << true
                                          << true;
        // The null string stands for a missing section, which the test tells from an empty one by
        // isNull(). The refusal comes before the columns are read, so "Id" stays visible, as in
        // the rows below that fail among the bands.
        QTest::addRow("%s, no bands section", stream) << fastInfoset << QString() << data << false << false;
        QTest::addRow("%s, band id 7 of three", stream)
            << fastInfoset << QStringLiteral("<Kavrin:Band id=\"7\"/>") << data << false << false;
        QTest::addRow("%s, band id -1", stream)
            << fastInfoset << QStringLiteral("<Kavrin:Band id=\"-1\"/>") << data << false << false;
        QTest::addRow("%s, band without id", stream)
            << fastInfoset << QStringLiteral("<Kavrin:Band bid=\"1\"/>") << data << false << false;
        QTest::addRow("%s, lower-case band", stream)
            << fastInfoset << QStringLiteral("<Kavrin:band id=\"0\"/>") << data << false << false;
        QTest::addRow("%s, other element among the bands", stream)
            << fastInfoset << QStringLiteral("<Kavrin:Column id=\"0\"/>") << data << false << false;
        // The column's base attributes are applied before its data is missed.
        QTest::addRow("%s, column without banded data", stream)
            << fastInfoset << QStringLiteral("<Kavrin:Band id=\"0\"/>") << QString() << false << true;
    }
}

// Which banded documents are read: the bands section comes first, its bands
// exist, and every column carries its banded data.
void tst_GridStateXml::bandedDocuments()
{
    QFETCH(bool, fastInfoset);
    QFETCH(QString, bands);
    QFETCH(QString, idData);
    QFETCH(bool, accepted);
    QFETCH(bool, idHidden);
    Fixture f(false, Grid::BandedTableView);
    f.addBands();
    // "Id" asks to be hidden before its banded data is due, so its visibility tells whether a
    // refusal happened among the bands or inside the column.
    const QString columns =
        QStringLiteral("<Kavrin:Column name=\"Id\" visible=\"0\"><Kavrin:TabularData/>%1</Kavrin:Column>").arg(idData);
    const QByteArray xml = document(columns, QStringLiteral("<Kavrin:Options/>"), QStringLiteral("Kavrin:GridStorage"),
                                    QStringLiteral("2.3"), bands.isNull() ? std::nullopt : std::optional<QString>(bands));
    QCOMPARE(f.load(encode(xml, fastInfoset), fastInfoset), accepted);
    QCOMPARE(!f.column(QStringLiteral("Id"))->isVisible(), idHidden);
}

void tst_GridStateXml::hostileValues_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("options");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("summaryPlace");
    QTest::addColumn<bool>("banded");
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("priceBanded");
    QTest::addColumn<double>("bandWidth");
    QTest::addColumn<QList<int>>("bandParents");
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<int>("rowSpan");

    // The grid starts with "Price" 80 wide and sorted ascending, "Group"
    // grouped, a zoom of 1.5 and the default group summary place. A banded
    // grid has its three bands at the top, "Band 1" 100 wide and holding the
    // four columns, "Price" in its second row and two rows high.
    const QList<int> flat{-1, -1, -1};
    for (bool fastInfoset : {false, true}) {
        const char *stream = fastInfoset ? "fast infoset" : "xml";
        // Builds a row for a plain table view and fills the band columns with blanks, which the
        // test does not reach because it returns before the band checks.
        auto row = [&](const char *name, const char *price, const char *group, const char *options, double width,
                       int sortOrder, int groupIndex, double zoom, int summaryPlace) {
            QTest::addRow("%s, %s", stream, name)
                << fastInfoset << QString::fromLatin1(price) << QString::fromLatin1(group)
                << QString::fromLatin1(options) << width << sortOrder << groupIndex << zoom << summaryPlace
                << false << QString() << QString() << 0.0 << QList<int>() << 0 << 0;
        };
        // Builds a row for a banded view. The table values are the ones the grid starts with, so
        // each band row also checks that sorting, grouping, zoom and summary place were left
        // alone.
        auto bandRow = [&](const char *name, const char *bands, const char *priceBanded, double bandWidth,
                           const QList<int> &bandParents, int rowIndex, int rowSpan) {
            QTest::addRow("%s, banded, %s", stream, name)
                << fastInfoset << QString() << QString() << QString() << 80.0 << 1 << 0 << 1.5 << 0 << true
                << QString::fromLatin1(bands) << QString::fromLatin1(priceBanded) << bandWidth << bandParents
                << rowIndex << rowSpan;
        };
        // Usable values must be taken over, or a reader that ignored everything would pass the
        // rows below. A group of -1 is valid and ungroups the column, unlike the -5 further down.
        row("valid values", "width=\"90.25\" sortOrder=\"2\"", "group=\"-1\"", "zoom=\"2\"", 90.25, 2, -1, 2.0, 0);
        row("nothing given keeps everything", "", "", "", 80.0, 1, 0, 1.5, 0);
        row("width nan", "width=\"nan\"", "", "", 80.0, 1, 0, 1.5, 0);
        row("width negative", "width=\"-5\"", "", "", 80.0, 1, 0, 1.5, 0);
        row("width infinite", "width=\"inf\"", "", "", 80.0, 1, 0, 1.5, 0);
        row("width minus infinite", "width=\"-inf\"", "", "", 80.0, 1, 0, 1.5, 0);
        // -1: the column's largest width.
        row("width huge", "width=\"1e300\"", "", "", -1, 1, 0, 1.5, 0);
        row("width not a number", "width=\"wide\"", "", "", 80.0, 1, 0, 1.5, 0);
        row("sort order 9", "sortOrder=\"9\"", "", "", 80.0, 1, 0, 1.5, 0);
        row("sort order -1", "sortOrder=\"-1\"", "", "", 80.0, 1, 0, 1.5, 0);
        row("group -5", "", "group=\"-5\"", "", 80.0, 1, 0, 1.5, 0);
        row("group not a number", "", "group=\"x\"", "", 80.0, 1, 0, 1.5, 0);
        row("group huge", "", "group=\"1000000000\"", "", 80.0, 1, 0, 1.5, 0);
        // A finite zoom is pulled to the nearest limit, 1e9 to 4 and 0.01 to 0.25. NaN and
        // infinity have no useful nearest value, so they leave the zoom at 1.5.
        row("zoom 1e9", "", "", "zoom=\"1e9\"", 80.0, 1, 0, 4.0, 0);
        row("zoom 0.01", "", "", "zoom=\"0.01\"", 80.0, 1, 0, 0.25, 0);
        row("zoom nan", "", "", "zoom=\"nan\"", 80.0, 1, 0, 1.5, 0);
        row("zoom infinite", "", "", "zoom=\"inf\"", 80.0, 1, 0, 1.5, 0);
        // 3 is accepted as a summary place, while 7 and -1 lie outside the range and keep the
        // starting value 0.
        row("group summary place 3", "", "", "groupSummary=\"3\"", 80.0, 1, 0, 1.5, 3);
        row("group summary place 7", "", "", "groupSummary=\"7\"", 80.0, 1, 0, 1.5, 0);
        row("group summary place -1", "", "", "groupSummary=\"-1\"", 80.0, 1, 0, 1.5, 0);

        // The second band leaves out its width, and the first leaves out its parent. Missing
        // attributes keep what the band had, so just band 2 gets a new parent.
        bandRow("valid values", "<Kavrin:Band id=\"0\" width=\"150.5\"/><Kavrin:Band id=\"2\" bid=\"1\"/>",
                "rindex=\"0\" rspan=\"3\"", 150.5, {-1, -1, 1}, 0, 3);
        bandRow("nothing given keeps everything", "", "", 100.0, flat, 1, 2);
        bandRow("band width nan", "<Kavrin:Band id=\"0\" width=\"nan\"/>", "", 100.0, flat, 1, 2);
        bandRow("band width negative", "<Kavrin:Band id=\"0\" width=\"-5\"/>", "", 100.0, flat, 1, 2);
        bandRow("band width infinite", "<Kavrin:Band id=\"0\" width=\"inf\"/>", "", 100.0, flat, 1, 2);
        // The band's largest width.
        bandRow("band width huge", "<Kavrin:Band id=\"0\" width=\"1e300\"/>", "", 10000.0, flat, 1, 2);
        // The lines apply in turn. Band 2 goes under band 1, and then band 1 asks to go under band
        // 2, which already lies below it. That second move is dropped, which leaves {-1, -1, 1}.
        bandRow("band cycle through bid", "<Kavrin:Band id=\"2\" bid=\"1\"/><Kavrin:Band id=\"1\" bid=\"2\"/>", "",
                100.0, {-1, -1, 1}, 1, 2);
        // Band 0 goes under 2 and band 2 under 1. Band 1 under 0 would close the ring 0, 2, 1, so
        // it is dropped and band 1 stays at the top. Finding this takes a walk through all
        // ancestors, not just a look at the direct parent.
        bandRow("band cycle over two levels",
                "<Kavrin:Band id=\"0\" bid=\"2\"/><Kavrin:Band id=\"2\" bid=\"1\"/><Kavrin:Band id=\"1\" bid=\"0\"/>",
                "", -1, {2, -1, 1}, 1, 2);
        bandRow("band under itself", "<Kavrin:Band id=\"2\" bid=\"2\"/>", "", 100.0, flat, 1, 2);
        bandRow("rspan negative", "", "rspan=\"-3\"", 100.0, flat, 1, 2);
        bandRow("rindex negative", "", "rindex=\"-2\"", 100.0, flat, 1, 2);
        // Zero is raised to the smallest span of 1, while the negative span two rows above is
        // ignored and keeps 2.
        bandRow("rspan 0", "", "rspan=\"0\"", 100.0, flat, 1, 1);
        // Bounded by the four columns a band could stack.
        bandRow("rspan 1e9", "", "rspan=\"1e9\"", 100.0, flat, 1, 4);
        bandRow("rspan 1000000000", "", "rspan=\"1000000000\"", 100.0, flat, 1, 4);
        // This number does not fit an int, so the limit must be applied before the conversion. It
        // ends at 4, like the smaller ones above.
        bandRow("rspan beyond int", "", "rspan=\"1e300\"", 100.0, flat, 1, 4);
        bandRow("rspan nan", "", "rspan=\"nan\"", 100.0, flat, 1, 2);
        // A row beyond the band's rows closes up to the row after the last.
        bandRow("rindex 1e9", "", "rindex=\"1e9\"", 100.0, flat, 1, 2);
        // "Price" moves to band 2, which has no columns yet, so its row closes up to 0. In the row
        // above, the other three columns fill row 0 of "Band 1", and "Price" ends in row 1.
        bandRow("rindex 1000000000 in an empty band", "", "bid=\"2\" rindex=\"1000000000\"", 100.0, flat, 0, 2);
    }
}

// A value no grid could hold is ignored as if it were absent, or bounded,
// and the rest of the file loads: "Id" is hidden by the same document.
void tst_GridStateXml::hostileValues()
{
    QFETCH(bool, fastInfoset);
    QFETCH(QString, price);
    QFETCH(QString, group);
    QFETCH(QString, options);
    QFETCH(double, width);
    QFETCH(int, sortOrder);
    QFETCH(int, groupIndex);
    QFETCH(double, zoom);
    QFETCH(int, summaryPlace);
    QFETCH(bool, banded);
    QFETCH(QString, bands);
    QFETCH(QString, priceBanded);
    QFETCH(double, bandWidth);
    QFETCH(QList<int>, bandParents);
    QFETCH(int, rowIndex);
    QFETCH(int, rowSpan);

    const bool isBanded = banded;
    Fixture f(false, isBanded ? Grid::BandedTableView : Grid::TableView);
    GridColumn *priceColumn = f.column(QStringLiteral("Price"));
    GridColumn *groupColumn = f.column(QStringLiteral("Group"));
    // The starting values differ from what a new grid would have, so a value that is ignored can
    // be told from one that is reset to its default.
    f.item(QStringLiteral("Price"))->setWidth(80);
    f.view->setColumnSortOrder(priceColumn, SortAscending, false, false);
    f.view->setColumnGroupIndex(groupColumn, 0, false, false);
    f.view->options()->setZoomFactor(1.5);
    if (isBanded) {
        f.addBands();
        // The bands must exist before the width is set. The row and span of "Price" are set in the
        // band that already holds the four columns, and 1 and 2 differ from the first row and the
        // single height of a plain cell.
        f.bandItem(0)->setWidth(100);
        f.bandedColumn(QStringLiteral("Price"))->setRowIndex(1);
        priceColumn->setRowSpan(2);
    }

    const QString data = isBanded ? QStringLiteral("<Kavrin:BandedData/>") : QString();
    // "Price" carries the table and band values under test, "Group" the grouping. "Id" comes last,
    // so its visibility shows that reading went on past both. In a plain table view %3 and %4 are
    // empty and no banded data is written.
    const QString columns = QStringLiteral(
        "<Kavrin:Column name=\"Price\"><Kavrin:TabularData %1/>%3</Kavrin:Column>"
        "<Kavrin:Column name=\"Group\"><Kavrin:TabularData %2/>%4</Kavrin:Column>"
        "<Kavrin:Column name=\"Id\" visible=\"0\"><Kavrin:TabularData/>%4</Kavrin:Column>")
        .arg(price, group, isBanded ? QStringLiteral("<Kavrin:BandedData %1/>").arg(priceBanded) : QString(), data);
    const QByteArray xml = document(columns, QStringLiteral("<Kavrin:Options %1/>").arg(options),
                                    QStringLiteral("Kavrin:GridStorage"), QStringLiteral("2.3"),
                                    isBanded ? std::optional<QString>(bands) : std::nullopt);
    // Loading must succeed in each row: one value out of range is no reason to refuse the
    // document.
    QVERIFY(f.load(encode(xml, fastInfoset), fastInfoset));

    QVERIFY(!f.column(QStringLiteral("Id"))->isVisible());
    // In a band, the columns of a line share the band's width.
    if (isBanded)
        ;
    else if (width < 0)
        QCOMPARE(f.item(QStringLiteral("Price"))->zoomedWidth(), f.item(QStringLiteral("Price"))->zoomedMaxWidth());
    else
        QCOMPARE(f.width(QStringLiteral("Price")), width);
    QCOMPARE(int(f.view->getColumnSortOrder(priceColumn)), sortOrder);
    QCOMPARE(f.view->columnGroupIndex(groupColumn), groupIndex);
    // "Group" is the one column that is ever grouped here, so an index of 0 means one group column
    // and -1 means none.
    QCOMPARE(f.view->groupColumnCount(), groupIndex + 1);
    QCOMPARE(f.view->options()->zoomFactor(), zoom);
    QCOMPARE(int(f.view->options()->groupSummaryPlace()), summaryPlace);
    // The grid still lays itself out and paints with what it read.
    QImage image(f.grid.size(), QImage::Format_ARGB32);
    // Rendering into an image needs no visible window. The pixels are not compared; the call makes
    // the grid lay out and paint with the loaded values, so one that breaks either step ends the
    // test here.
    f.grid.render(&image);
    if (!isBanded)
        return;
    // -1: nested, the band is as wide as its parent's layout makes it.
    if (bandWidth >= 0)
        QCOMPARE(f.bandItem(0)->width(), bandWidth);
    // The parents are compared for all bands, so a dropped move also shows that the moves before
    // it were kept.
    QCOMPARE(f.bandParents(), bandParents);
    QCOMPARE(f.bandedColumn(QStringLiteral("Price"))->rowIndex(), rowIndex);
    QCOMPARE(priceColumn->rowSpan(), rowSpan);
}

// "visible" announces a change of the column, and nothing when it stays.
void tst_GridStateXml::visibilitySignal()
{
    Fixture f;
    QSignalSpy spy(f.view, &GridViewBase::columnVisibleChanged);
    // "Price" is visible already, so its "visible" attribute of 1 changes nothing and must not
    // send a signal. "Name" is the one real change.
    const QByteArray hide = document(QStringLiteral(
        "<Kavrin:Column name=\"Name\" visible=\"0\"><Kavrin:TabularData/></Kavrin:Column>"
        "<Kavrin:Column name=\"Price\" visible=\"1\"><Kavrin:TabularData/></Kavrin:Column>"));
    QVERIFY(f.load(hide, false));
    QCOMPARE(spy.size(), 1);
    // The signal carries the column first and its new visibility second. The casts bring both
    // sides to the base pointer type that the signal uses.
    QCOMPARE(spy.at(0).at(0).value<GridColumnBase *>(), static_cast<GridColumnBase *>(f.column(QStringLiteral("Name"))));
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    // The same document is loaded again. "Name" is hidden by now, so the count stays at 1.
    QVERIFY(f.load(hide, false));
    QCOMPARE(spy.size(), 1);
}

QTEST_MAIN(tst_GridStateXml)
#include "tst_gridstatexml.moc"
