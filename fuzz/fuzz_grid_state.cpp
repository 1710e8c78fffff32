// libFuzzer target: arbitrary octets as a whole grid-state document, read as
// plain XML and as Fast Infoset into a table view and into a banded view with
// three bands, each then laid out and painted. No input may crash, hang, leak or grow without
// bound.

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamReader.h"

#include "fuzz/GridStateFixture.h"
#include "fuzz/ReusedFixture.h"
#include "fuzz/WidgetFuzzTarget.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

volatile qsizetype g_sink = 0;

const Kavrin::GridBase::SaveOptionFlags allSections = Kavrin::GridBase::SaveOptionFlags(
    Kavrin::GridBase::SaveFilter | Kavrin::GridBase::SaveFilterHistory | Kavrin::GridBase::SaveFindPanel
    | Kavrin::GridBase::SaveSummary | Kavrin::GridBase::SaveGroupRows);

// A grid over the fixture's model, kept for the whole process; its first
// state is saved with every section.
class GridUnderTest
{
public:
    explicit GridUnderTest(Kavrin::Grid::GridViewType type)
        : m_model(4)
    {
        GridStateFixture::fillModel(m_model);
        m_view = GridStateFixture::setUp(m_grid, m_model, type);
        m_firstState = saved();
        m_firstZoom = m_view->options()->zoomFactor();
        // The first state is laid out and painted once; an input that leaves
        // it as it was needs neither again.
        paint();
    }

    void paint()
    {
        QImage image(m_grid.size(), QImage::Format_ARGB32_Premultiplied);
        m_grid.render(&image);
    }

    Kavrin::Grid &grid() { return m_grid; }
    Kavrin::GridViewBase *view() const { return m_view; }

    void reset()
    {
        // The first state has no grouping and no find panel, and a document
        // that names neither leaves them as they are.
        m_view->clearGrouping();
        if (m_view->isFindPanelVisible())
            m_view->hideFindPanel(true);
        QBuffer buffer(&m_firstState);
        buffer.open(QIODevice::ReadOnly);
        m_grid.loadLayoutFromDevice(&buffer);
        // Nor does a document without a zoom or a filter condition reset them.
        m_view->options()->setZoomFactor(m_firstZoom);
        if (Kavrin::GridFilter *filter = m_view->filter())
            filter->setCondition(nullptr, false);
    }

    // The whole saved state, and what the reader sets that a save leaves out.
    QByteArray fingerprint()
    {
        QByteArray print = saved();
        QDataStream out(&print, QIODevice::Append);
        out << m_view->options()->zoomFactor() << m_view->focusedRowIndex() << m_view->focusedColumnIndex()
            << m_view->isFilterPanelVisible();
        for (const Kavrin::GridColumnBase *column : m_view->columns())
            out << column->isCaptionVisible() << column->icon().isNull();
        if (const auto *banded = qobject_cast<const Kavrin::GridBandedTableView *>(m_view)) {
            for (const Kavrin::GridTableBand *band : banded->bands())
                out << band->isCaptionVisible() << band->icon().isNull();
        }
        const Kavrin::GridViewPrimitiveBase *layout = m_view->layout();
        if (const Kavrin::GridFindPanelPrimitive *panel = layout ? layout->findPanelGP() : nullptr)
            out << panel->isVisible() << panel->text() << int(panel->caseSensitivity()) << panel->isFilterEnabled();
        return print;
    }

private:
    QByteArray saved()
    {
        return writtenBytes([this](QIODevice *device) { m_grid.saveLayoutToDevice(device, allSections); });
    }

    // Declared before the grid, which reads it until it goes.
    VectorTableModel m_model;
    Kavrin::Grid m_grid;
    Kavrin::GridViewBase *m_view = nullptr;
    QByteArray m_firstState;
    double m_firstZoom = 1.0;
};

ReusedFixture<GridUnderTest> &reusedGrid(Kavrin::Grid::GridViewType type)
{
    static ReusedFixture<GridUnderTest> table([] { return new GridUnderTest(Kavrin::Grid::TableView); });
    static ReusedFixture<GridUnderTest> banded([] { return new GridUnderTest(Kavrin::Grid::BandedTableView); });
    return type == Kavrin::Grid::BandedTableView ? banded : table;
}

void readInto(const QByteArray &data, bool fastInfoset, Kavrin::Grid::GridViewType type)
{
    ReusedFixture<GridUnderTest> &reused = reusedGrid(type);
    GridUnderTest &under = reused.fresh();
    Kavrin::Grid &grid = under.grid();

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
    if (!reused.unchanged())
        under.paint();
    g_sink = g_sink + under.view()->getRowCount() + under.view()->groupColumnCount();
}

} // namespace

void WidgetFuzz::readInto(const QByteArray &data, bool fastInfoset)
{
    ::readInto(data, fastInfoset, Kavrin::Grid::TableView);
    ::readInto(data, fastInfoset, Kavrin::Grid::BandedTableView);
}
