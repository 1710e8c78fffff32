// The banded view's part of the grid-state document: the bands with their
// parents, widths and order, and for every column its band, row and span.

#include "kavrin/grid/views/GridBandedTableView.h"

#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/grid/views/GridViewXml_p.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QXmlStreamAttributes>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Kavrin {

namespace {

// A row index or span: a decimal number as written, or any number within
// bounds (a huge one reads as the limit); malformed text reads as 0. False
// when absent, negative or not finite.
bool rowAttribute(const QXmlStreamAttributes &attributes, const QString &name, int limit, int &value)
{
    if (!attributes.hasAttribute(name))
        return false;
    const QStringView text = attributes.value(name);
    bool ok = false;
    value = text.toInt(&ok, 10);
    if (!ok) {
        const double number = text.toDouble(&ok);
        if (ok && !std::isfinite(number))
            return false;
        value = !ok ? 0 : number >= limit ? limit : number < 0 ? -1 : int(number);
    }
    if (value < 0)
        return false;
    value = std::min(value, limit);
    return true;
}

} // namespace

bool GridBandedTableView::saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags)
{
    GridColumnHeaderLayout *header = headerLayout();
    // In visual order; of bands sharing a visual index the later one in the
    // list goes first.
    std::vector<std::pair<int, GridTableBand *>> ordered;
    ordered.reserve(std::size_t(m_bands.size()));
    for (qsizetype i = m_bands.size() - 1; i >= 0; --i)
        ordered.emplace_back(m_bands.at(i)->visualIndex(), m_bands.at(i));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    writer->writeStartElement(QStringLiteral("Kavrin:Bands"));
    for (const auto &[visual, band] : ordered) {
        const GridColumnHeaderItem *item = header ? header->getItem(band) : nullptr;
        writer->writeStartElement(QStringLiteral("Kavrin:Band"));
        writer->writeAttribute(QStringLiteral("id"), QString::number(getBandIndex(band)));
        writer->writeAttribute(QStringLiteral("bid"), QString::number(band->bandIndex()));
        writer->writeAttribute(QStringLiteral("width"),
                               QString::number(item ? item->width() : double(band->width()), 'g', 6));
        writer->writeAttribute(QStringLiteral("visual"), QString::number(visual));
        if (!saveColumnBaseLayout(band, writer))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return GridTableView::saveLayoutToXML(writer, flags);
}

bool GridBandedTableView::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    if (!GridTableView::saveTableColumnLayout(column, writer))
        return false;
    const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
    writer->writeEmptyElement(QStringLiteral("Kavrin:BandedData"));
    writer->writeAttribute(QStringLiteral("bid"), QString::number(banded ? banded->bandIndex() : -1));
    writer->writeAttribute(QStringLiteral("rindex"), QString::number(getColumnRowIndex(column)));
    writer->writeAttribute(QStringLiteral("rspan"), QString::number(column->rowSpan()));
    return true;
}

bool GridBandedTableView::loadLayoutFromXML(IXmlStreamReader *reader)
{
    if (reader->name() != QLatin1String("Bands"))
        return false;
    GridColumnHeaderLayout *header = headerLayout();
    while (reader->readNextStartElement()) {
        if (reader->name() != QLatin1String("Band"))
            return false;
        const QXmlStreamAttributes attributes = reader->attributes();
        int id = -1;
        GridTableBand *band = kvr_intAttribute(attributes, QStringLiteral("id"), id) ? getBand(id) : nullptr;
        if (!band)
            return false;
        int value = 0;
        // A parent that would close a loop is refused by the header layout.
        if (kvr_intAttribute(attributes, QStringLiteral("bid"), value))
            band->setBandIndex(value);
        double width = 0;
        if (kvr_widthAttribute(attributes, QStringLiteral("width"), width)) {
            if (GridColumnHeaderItem *item = header ? header->getItem(band) : nullptr)
                item->setWidth(width);
        }
        if (kvr_intAttribute(attributes, QStringLiteral("visual"), value))
            setVisualIndex(band, value);
        if (!loadColumnBaseLayout(band, reader))
            return false;
        reader->skipCurrentElement();
    }
    if (reader->tokenType() != QXmlStreamReader::EndElement || !reader->readNextStartElement())
        return false;
    return GridTableView::loadLayoutFromXML(reader);
}

bool GridBandedTableView::loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader)
{
    if (!GridTableView::loadTableColumnLayout(column, reader))
        return false;
    if (!reader->readNextStartElement() || reader->name() != QLatin1String("BandedData"))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    int value = 0;
    auto *banded = qobject_cast<GridBandedTableColumn *>(column);
    // Malformed numbers read as 0, as older documents expect.
    if (banded && attributes.hasAttribute(QStringLiteral("bid"))) {
        value = attributes.value(QStringLiteral("bid")).toInt(nullptr, 10);
        if (value != banded->bandIndex())
            banded->setBandIndex(value);
    }
    // A row or span beyond the view's column count is bounded there: no band
    // stacks more rows than it has columns, and the empty rows between would
    // each cost a layout step. Negative ones are refused.
    const int rowLimit = std::max(1, int(columns().size()));
    if (rowAttribute(attributes, QStringLiteral("rindex"), rowLimit - 1, value) && value != getColumnRowIndex(column))
        setColumnRowIndex(column, value);
    if (rowAttribute(attributes, QStringLiteral("rspan"), rowLimit, value) && value != column->rowSpan())
        column->setRowSpan(value);
    reader->skipCurrentElement();
    return true;
}

} // namespace Kavrin
