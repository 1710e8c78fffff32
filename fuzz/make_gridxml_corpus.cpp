// Writes the seed corpus of fuzz_grid_xml into the folder given as the only
// argument: rows, filter and summary sections, each as plain XML and as
// Fast Infoset. Run it again whenever a section's format changes.

#include "tests/kavrin/grid/FakeGridView.h"
#include "tests/kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>

namespace {

// Shared by rowsSection and the handwritten seeds, so that both bind the Kavrin prefix to the same
// namespace.
const QString familyUri = QStringLiteral("urn:vh:gridxml");

bool store(const QDir &dir, const QString &name, const QByteArray &data)
{
    QFile file(dir.filePath(name));
    // WriteOnly truncates an existing file, so a new run replaces the old seeds; a short write
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The same document token by token through the Fast Infoset writer.
QByteArray toFastInfoset(const QByteArray &xml)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Kavrin::FastInfosetStreamWriter writer(&buffer, nullptr);
    QXmlStreamReader reader(xml);
    // An error may show up only once readNext has run, so it is tested again before the token is
    // passed on. Tokens written before an error stay in the result.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!reader.hasError())
            writer.writeCurrentToken(reader);
    }
    return buffer.data();
}

// The open groups of a two-level grouping, with repeated and empty texts.
QByteArray rowsSection()
{
    // Declared before the controller, so it is destroyed after the controller that uses it.
    VectorTableModel model(3);
    // Column 1 gives the groups X, Y and the number 42. Column 2 repeats A under X and Y, leaves
    // n2 empty and uses X again one level down.
    model.rows = {{QStringLiteral("n1"), QStringLiteral("X"), QStringLiteral("A")},
                  {QStringLiteral("n2"), QStringLiteral("X"), QString()},
                  {QStringLiteral("n3"), QStringLiteral("Y"), QStringLiteral("A")},
                  {QStringLiteral("n4"), 42, QStringLiteral("X")}};
    FakeGridView *view = nullptr;
    std::unique_ptr<Kavrin::GridModelController> controller(FakeGridView::create(&view));
    controller->setModel(&model);
    for (int c = 0; c < 3; ++c)
        view->addColumn(c);
    controller->beginUpdate();
    controller->setGroupOrder(view->columns.at(1), -1, Kavrin::SortAscending);
    controller->setGroupOrder(view->columns.at(2), -1, Kavrin::SortAscending);
    controller->endUpdate();
    // The section records open groups, so they are opened before saveToXML runs.
    controller->expandAllGroup();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Kavrin::XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    // QXmlStreamReader reports an undeclared prefix as an error, so without this declaration
    // toFastInfoset would stop at the root element.
    writer.writeNamespace(familyUri, QStringLiteral("Kavrin"));
    writer.writeStartElement(QStringLiteral("Kavrin:Misc"));
    controller->saveToXML(&writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return buffer.data();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Tested after app exists, because QGuiApplication takes argc by reference and removes the
    // options it recognises.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // The folder must exist already: opening a file in it does not create it, and the run then
    // ends with 1.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray ns = " xmlns:Kavrin=\"" + familyUri.toUtf8() + "\"";
    // Each name becomes a file stem, so these four seeds give eight files. rows-malformed is still
    // well-formed XML and so converts in full; only its groups are odd: abc under valueType 2, an
    // index in place of a value, a missing valueType and g1 twice.
    const QList<QPair<QString, QByteArray>> seeds{
        {QStringLiteral("rows"), rowsSection()},
        {QStringLiteral("rows-malformed"),
         head + "<Kavrin:Misc" + ns + "><Kavrin:GridRows><Kavrin:Groups>"
                "<Kavrin:Group valueType=\"2\" column=\"1\" value=\"abc\"/>"
                "<Kavrin:Group valueType=\"10\" column=\"1\" index=\"7\"/>"
                "<Kavrin:Group column=\"1\" value=\"g1\"/>"
                "<Kavrin:Group valueType=\"10\" column=\"1\" value=\"g1\"/>"
                "</Kavrin:Groups></Kavrin:GridRows></Kavrin:Misc>"},
        {QStringLiteral("filter"),
         head + "<Kavrin:Filter" + ns + " version=\"1.0\" active=\"true\">"
                "<Kavrin:GroupCondition operator=\"1\"><Kavrin:Item>"
                "<Kavrin:ValueCondition column=\"1\" role=\"0\" operator=\"0\">"
                "<Kavrin:Value>AAAACgAAAAAGAEIAbwBi</Kavrin:Value><Kavrin:Value>AAAAAgAAAAAq</Kavrin:Value>"
                "</Kavrin:ValueCondition></Kavrin:Item></Kavrin:GroupCondition>"
                "<Kavrin:FilterHistory currentIndex=\"0\"><Kavrin:GroupCondition operator=\"0\"/>"
                "</Kavrin:FilterHistory></Kavrin:Filter>"},
        {QStringLiteral("summary"),
         head + "<Kavrin:Misc" + ns + "><Kavrin:Summary>"
                "<Kavrin:FooterSetting type=\"1\" columnName=\"c2\"/>"
                "<Kavrin:FooterSetting type=\"8\" column=\"0\"/>"
                "<Kavrin:GroupSettingItem columnName=\"c1\"><Kavrin:GroupSetting type=\"16\" column=\"2\"/>"
                "</Kavrin:GroupSettingItem></Kavrin:Summary></Kavrin:Misc>"},
    };
    for (const auto &seed : seeds) {
        // The first failure ends the run; files already stored stay in the folder.
        if (!store(dir, seed.first + QStringLiteral(".xml"), seed.second)
            || !store(dir, seed.first + QStringLiteral(".fi"), toFastInfoset(seed.second)))
            return 1;
    }
    return 0;
}
