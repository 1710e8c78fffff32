// libFuzzer target: arbitrary octets as a whole grid-state document, read as
// plain XML and as Fast Infoset into a table view and into a banded view with
// three bands, each then laid out and painted. No input may crash, hang, leak or grow without
// bound.

#include "tests/kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamReader.h"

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
    // Rows {id, name, price, group}: the columns a saved layout names.
    VectorTableModel model(4);
    model.headers = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Group")};
    model.headerIds = {QStringLiteral("k0"), QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")};
    for (int r = 0; r < 6; ++r)
        model.rows.append({r, QStringLiteral("n%1").arg(r), 10.5 * r, r % 2 ? QStringLiteral("B") : QStringLiteral("A")});
    Kavrin::Grid grid;
    grid.setViewType(type);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    // "Band 1" holds the columns; a file may nest the others.
    if (auto *banded = qobject_cast<Kavrin::GridBandedTableView *>(view)) {
        banded->addBand(QStringLiteral("Top"));
        banded->addBand(QStringLiteral("Right"));
    }
    grid.resize(320, 160);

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
