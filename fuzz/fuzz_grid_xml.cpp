// libFuzzer target: arbitrary octets as a grid-state XML section, read as
// plain XML and as Fast Infoset by the rows, filter and summary readers of
// a grouped grid. No input may crash, hang, leak or grow without bound.

#include "tests/kavrin/grid/FakeGridView.h"
#include "tests/kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

volatile qsizetype g_sink = 0;

std::unique_ptr<Kavrin::IXmlStreamReader> makeReader(QBuffer *buffer, bool fastInfoset)
{
    if (fastInfoset)
        return std::make_unique<Kavrin::FastInfosetStreamReader>(buffer);
    return std::make_unique<Kavrin::XmlStreamReader>(buffer);
}

bool isSection(Kavrin::IXmlStreamReader *reader, const QString &name)
{
    return reader->qualifiedName().view().compare(name, Qt::CaseInsensitive) == 0;
}

void readInto(const QByteArray &data, bool fastInfoset)
{
    // Rows {name, group, number}, grouped by the second column.
    VectorTableModel model(3);
    for (int r = 0; r < 6; ++r)
        model.rows.append({QStringLiteral("n%1").arg(r), QStringLiteral("g%1").arg(r % 3), r});
    FakeGridView *view = nullptr;
    std::unique_ptr<Kavrin::GridModelController> controller(FakeGridView::create(&view));
    controller->setModel(&model);
    for (int c = 0; c < 3; ++c)
        view->addColumn(c);
    controller->setGroupOrder(view->columns.at(1), -1, Kavrin::SortAscending);

    // The filter reads whole documents.
    {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        const auto reader = makeReader(&buffer, fastInfoset);
        g_sink = g_sink + controller->filter()->loadFromXML(reader.get());
    }
    // The rows and summary sections are read where they stand, in a misc
    // section or as the root.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const auto reader = makeReader(&buffer, fastInfoset);
    for (int steps = 0; steps < 64 && reader->readNextStartElement(); ++steps) {
        if (isSection(reader.get(), QStringLiteral("Kavrin:GridRows")))
            g_sink = g_sink + controller->loadFromXML(reader.get());
        else if (isSection(reader.get(), QStringLiteral("Kavrin:Summary")))
            g_sink = g_sink + controller->summary()->loadFromXML(reader.get());
    }
    g_sink = g_sink + controller->getGridRowCount() + controller->modelGroupCount();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    readInto(input, false);
    readInto(input, true);
    return 0;
}
