// libFuzzer target: arbitrary octets as a whole grid-state document, read as
// plain XML and as Fast Infoset into a table view and into a banded view with
// three bands, each then laid out and painted. No input may crash, hang, leak or grow without
// bound.

#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamReader.h"

#include "fuzz/GridStateFixture.h"
#include "fuzz/WidgetFuzzTarget.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

volatile qsizetype g_sink = 0;

void readInto(const QByteArray &data, bool fastInfoset, Kavrin::Grid::GridViewType type)
{
    VectorTableModel model(4);
    GridStateFixture::fillModel(model);
    Kavrin::Grid grid;
    Kavrin::GridViewBase *view = GridStateFixture::setUp(grid, model, type);

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<Kavrin::IXmlStreamReader> reader;
    if (fastInfoset)
        reader = std::make_unique<Kavrin::FastInfosetStreamReader>(&buffer);
    else
        reader = std::make_unique<Kavrin::XmlStreamReader>(&buffer);
    g_sink = g_sink + grid.loadLayoutFromXML(reader.get());

    // Whatever was read is laid out and painted.
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    grid.render(&image);
    g_sink = g_sink + view->getRowCount() + view->groupColumnCount();
}

void readInto(const QByteArray &data, bool fastInfoset)
{
    readInto(data, fastInfoset, Kavrin::Grid::TableView);
    readInto(data, fastInfoset, Kavrin::Grid::BandedTableView);
}

} // namespace
