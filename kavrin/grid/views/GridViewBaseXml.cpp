// The grid-state document: a view's columns, a few options and, on request,
// the controller's filter, summaries and open groups and the find panel.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderItem.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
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

const QString StorageElement = QStringLiteral("Kavrin:GridStorage");
const QString StorageType = QStringLiteral("layout");
// The version written to new documents. It must also be in the list of isReadableVersion(), or the
// view would refuse what it has just saved.
const QString StorageVersion = QStringLiteral("2.3");
const QString MiscElement = QStringLiteral("Kavrin:Misc");
const QString OptionsElement = QStringLiteral("Kavrin:Options");

// The zoom factors a file may set, as the zoom commands reach them.
constexpr double MinLoadedZoom = 0.25;
constexpr double MaxLoadedZoom = 4.0;

// The match is on the exact text, not on a number or range: "2.3" is accepted, "2.30" and "1.3"
// are not.
bool isReadableVersion(QStringView version)
{
    for (const char16_t *known : {u"1.1", u"1.2", u"2.0", u"2.1", u"2.2", u"2.3"}) {
        if (version == QStringView(known))
            return true;
    }
    return false;
}

QString flagText(bool value)
{
    return QStringLiteral("%1").arg(int(value));
}

// Whitespace and comments between the root's end and the document's end.
QXmlStreamReader::TokenType readPastTrailingSpace(IXmlStreamReader *reader)
{
    QXmlStreamReader::TokenType token = reader->readNext();
    while ((token == QXmlStreamReader::Characters && reader->isWhitespace()) || token == QXmlStreamReader::Comment)
        token = reader->readNext();
    return token;
}

} // namespace

// Writes the columns first and the miscellaneous part second, the order loadFromXML() requires.
// When a part fails, the method returns with elements still open, so the caller must discard what
// was written.
bool GridViewBase::saveToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags)
{
    if (!writer)
        return false;
    writer->writeStartDocument();
    // Bound before the first element: a Fast Infoset writer keeps the prefix
    // of an element only when it is bound by then.
    writer->writeNamespace(QString::fromLatin1(kvr_familyNamespaceUri), QStringLiteral("Kavrin"));
    writer->writeStartElement(StorageElement);
    writer->writeAttribute(QStringLiteral("type"), StorageType);
    writer->writeAttribute(QStringLiteral("version"), StorageVersion);
    if (!saveLayoutToXML(writer, flags) || !saveMiscToXML(writer, flags))
        return false;
    writer->writeEndElement();
    writer->writeEndDocument();
    return true;
}

bool GridViewBase::saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags)
{
    Q_UNUSED(flags);
    // In visual order; of columns sharing a visual index the later one in
    // the list goes first.
    std::vector<std::pair<int, const GridColumn *>> ordered;
    ordered.reserve(std::size_t(m_d->columns.size()));
    // The list is walked backwards and then sorted stably, which gives the order described above.
    // Columns A, B and C with visual indexes 1, 0 and 1 are collected as C, B, A and come out as
    // B, C, A.
    for (qsizetype i = m_d->columns.size() - 1; i >= 0; --i) {
        const auto *column = qobject_cast<const GridColumn *>(m_d->columns.at(i));
        // A column of another class makes the whole save fail rather than being left out.
        if (!column)
            return false;
        ordered.emplace_back(getVisualIndex(column), column);
    }
    // The sort must stay stable: std::sort could put columns with equal indexes in either order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    writer->writeStartElement(QStringLiteral("Kavrin:Columns"));
    for (const auto &[visual, column] : ordered) {
        Q_UNUSED(visual);
        writer->writeStartElement(QStringLiteral("Kavrin:Column"));
        const GridModelDataBinding *binding = column->dataBinding();
        // The name is written even when it is empty, the id only when the binding has one. Loading
        // tries the id first and falls back to the name.
        writer->writeAttribute(QStringLiteral("name"), binding ? binding->columnName() : QString());
        const QVariant id = binding ? binding->id() : QVariant();
        if (id.isValid())
            writer->writeAttribute(QStringLiteral("hid"), id.toString());
        // This order matters: the base layout adds attributes to the open Column element, and the
        // table layout then starts a child element, after which the column can take no more
        // attributes.
        if (!saveColumnBaseLayout(column, writer) || !saveTableColumnLayout(column, writer))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

bool GridViewBase::saveColumnBaseLayout(const GridColumnBase *column, IXmlStreamWriter *writer)
{
    writer->writeAttribute(QStringLiteral("iconAlignment"), QString::number(int(column->iconAlignment())));
    writer->writeAttribute(QStringLiteral("textAlignment"), QString::number(int(column->textAlignment())));
    writer->writeAttribute(QStringLiteral("textElideMode"), QString::number(int(column->textElideMode())));
    writer->writeAttribute(QStringLiteral("visible"), QString::number(int(column->isVisible())));
    return true;
}

bool GridViewBase::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    GridColumnHeaderLayout *header = m_d->layout ? m_d->layout->headerLayout() : nullptr;
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    // An empty element needs no matching end call; the attributes that follow belong to it.
    writer->writeEmptyElement(QStringLiteral("Kavrin:TabularData"));
    writer->writeAttribute(QStringLiteral("visual"), QString::number(getVisualIndex(column)));
    // The header item's width is preferred, and the column's own width stands in when there is no
    // item. Six significant digits are kept, so 1234.5678 is written as 1234.57.
    writer->writeAttribute(QStringLiteral("width"),
                           QString::number(item ? item->width() : double(column->width()), 'g', 6));
    writer->writeAttribute(QStringLiteral("sortOrder"), QString::number(int(getColumnSortOrder(column))));
    const int group = columnGroupIndex(column);
    // A negative index means that the column is not grouped, and the attribute is left out.
    if (group >= 0)
        writer->writeAttribute(QStringLiteral("group"), QString::number(group));
    return true;
}

// The options element is written in any case, without attributes if the view has no options. The
// flags then decide which sections follow. The filter, summary and group sections also need a
// controller and are passed over without one.
bool GridViewBase::saveMiscToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags)
{
    writer->writeStartElement(MiscElement);
    writer->writeEmptyElement(OptionsElement);
    if (const GridViewOptions *options = m_d->options) {
        writer->writeAttribute(QStringLiteral("groupsHeader"), flagText(options->isGroupsHeader()));
        writer->writeAttribute(QStringLiteral("footerSummary"), flagText(options->isFooterSummaryVisible()));
        writer->writeAttribute(QStringLiteral("groupSummary"), QStringLiteral("%1").arg(int(options->groupSummaryPlace())));
        // A zoom is written only when zooming is enabled and the factor differs from 1.
        if (options->isZoomEnabled() && options->zoomFactor() != 1.0)
            writer->writeAttribute(QStringLiteral("zoom"), QString::number(options->zoomFactor(), 'g', 6));
    }
    GridModelController *controller = m_d->controller;
    // A section that cannot be written would make a document its own reader
    // refuses: the save fails rather than report success.
    if (controller && flags.testFlag(GridBase::SaveFilter)
        && !controller->filter()->saveDataToXML(writer, flags.testFlag(GridBase::SaveFilterHistory)))
        return false;
    if (controller && flags.testFlag(GridBase::SaveSummary) && !controller->summary()->saveToXML(writer))
        return false;
    if (controller && flags.testFlag(GridBase::SaveGroupRows) && !controller->saveToXML(writer))
        return false;
    if (flags.testFlag(GridBase::SaveFindPanel) && !saveFindPanelToXML(writer))
        return false;
    writer->writeEndElement();
    return true;
}

// Reads the parts in the order saveToXML() writes them, applying each as it is read. A false
// result therefore does not mean an unchanged view: if the miscellaneous part is refused, the
// columns already have their new layout.
bool GridViewBase::loadFromXML(IXmlStreamReader *reader)
{
    if (!reader)
        return false;
    // A local object, so the bracket ends on each return path, the failing ones included.
    GridViewUpdateBracket bracket(this);
    // The reader must not have been advanced yet: its first token has to be the start of the
    // document. The root's name is compared with its prefix but without regard to case.
    if (reader->readNext() != QXmlStreamReader::StartDocument || !reader->readNextStartElement()
        || !kvr_equalsNoCase(reader->qualifiedName(), StorageElement))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    if (!isReadableVersion(attributes.value(QStringLiteral("version")))
        || attributes.value(QStringLiteral("type")) != StorageType)
        return false;
    if (!reader->readNextStartElement() || !loadLayoutFromXML(reader))
        return false;
    // Set as soon as the columns are in, so the change is recorded even when the rest of the
    // document is refused.
    if (!isDestroying())
        m_d->state |= LayoutChanged;
    if (!reader->readNextStartElement() || !kvr_equalsNoCase(reader->qualifiedName(), MiscElement)
        || !loadMiscFromXML(reader))
        return false;
    // The reader stands at the end of the miscellaneous element here, so this call runs on to the
    // end of the root and passes over any elements still between them.
    reader->skipCurrentElement();
    return readPastTrailingSpace(reader) == QXmlStreamReader::EndDocument;
}

// Expects the reader on the start of the columns element and leaves it on its end. Names are
// compared without their prefix here, but case counts.
bool GridViewBase::loadLayoutFromXML(IXmlStreamReader *reader)
{
    if (reader->name() != QLatin1String("Columns"))
        return false;
    while (reader->readNextStartElement()) {
        if (reader->name() != QLatin1String("Column"))
            return false;
        const QXmlStreamAttributes attributes = reader->attributes();
        // The column is looked up by binding id, then by name, and by model column number when the
        // element has no name attribute. A name that matches nothing does not fall through to the
        // number.
        GridColumn *column = nullptr;
        if (attributes.hasAttribute(QStringLiteral("hid"))) {
            const QVariant hid(attributes.value(QStringLiteral("hid")).toString());
            for (GridColumnBase *candidate : std::as_const(m_d->columns)) {
                auto *bound = qobject_cast<GridColumn *>(candidate);
                const QVariant id = bound && bound->dataBinding() ? bound->dataBinding()->id() : QVariant();
                if (!id.isValid())
                    break;
                if (id == hid) {
                    column = bound;
                    break;
                }
            }
        }
        int modelColumn = -1;
        if (!column && attributes.hasAttribute(QStringLiteral("name")))
            column = getColumnByModelColumnName(attributes.value(QStringLiteral("name")).toString());
        else if (!column && kvr_intAttribute(attributes, QStringLiteral("id"), modelColumn))
            column = qobject_cast<GridColumn *>(getColumnByModelColumn(modelColumn));
        // A column this view does not have is skipped with its contents, so a document from a view
        // with other columns still loads.
        if (!column) {
            reader->skipCurrentElement();
            continue;
        }
        // The base layout is read from the attributes of the Column element, so it must be loaded
        // before the reader moves on to the child element.
        if (!loadColumnBaseLayout(column, reader) || !reader->readNextStartElement()
            || !loadTableColumnLayout(column, reader))
            return false;
        // The table layout leaves the reader at the end of its own element. This call goes on to
        // the end of the column, so that the loop next meets a sibling.
        reader->skipCurrentElement();
    }
    // The loop ends both at the closing tag and on a read error; only the closing tag counts as
    // success.
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

// An attribute that is missing leaves the column's present setting as it is.
bool GridViewBase::loadColumnBaseLayout(GridColumnBase *column, IXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    // Malformed numbers read as 0, as older documents expect; values outside
    // an enumeration are left out.
    auto number = [&attributes](const QString &name, int &value) {
        if (!attributes.hasAttribute(name))
            return false;
        value = attributes.value(name).toInt(nullptr, 10);
        return true;
    };
    int value = 0;
    if (number(QStringLiteral("iconApperance"), value) && value >= GridColumnBase::IconHidden
        && value <= GridColumnBase::IconAtEnd)
        column->setIconApperance(GridColumnBase::IconApperance(value));
    // Alignments are combinations of flags, so no range is checked: left with vertical centre is 1
    // + 128, stored as 129.
    if (number(QStringLiteral("iconAlignment"), value))
        column->setIconAlignment(Qt::Alignment(value));
    if (number(QStringLiteral("textAlignment"), value))
        column->setTextAlignment(Qt::Alignment(value));
    // The range runs from 0 to 3, so 4 is ignored, while unreadable text becomes 0 and sets
    // ElideLeft.
    if (number(QStringLiteral("textElideMode"), value) && value >= Qt::ElideLeft && value <= Qt::ElideNone)
        column->setTextElideMode(Qt::TextElideMode(value));
    if (number(QStringLiteral("visible"), value))
        column->setVisible(value != 0);
    return true;
}

// Each value is applied only if it can be read, and the visual index, sort order and group index
// only if they also differ from the present ones, so unchanged columns are not moved, sorted or
// grouped again.
bool GridViewBase::loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader)
{
    if (reader->name() != QLatin1String("TabularData"))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    int visual = 0;
    if (kvr_intAttribute(attributes, QStringLiteral("visual"), visual) && visual != getVisualIndex(column))
        setVisualIndex(column, visual);
    double width = 0;
    if (kvr_widthAttribute(attributes, QStringLiteral("width"), width)) {
        GridColumnHeaderLayout *header = m_d->layout ? m_d->layout->headerLayout() : nullptr;
        // The width goes to the header item, which is also where saving looks first. Without an
        // item the value is dropped.
        if (GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr)
            item->setWidth(width);
    }
    int order = 0;
    // The range is checked before the cast to SortOrder. The document holds no case or locale
    // setting for sorting, so the column's own are passed along.
    if (kvr_intAttribute(attributes, QStringLiteral("sortOrder"), order) && order >= SortNone && order <= SortDescending
        && order != getColumnSortOrder(column))
        setColumnSortOrder(column, SortOrder(order), column->sortCaseSensitivity(), column->isSortLocaleAware());
    int group = 0;
    // An index of -1 is accepted and differs from that of a grouped column, so a document can take
    // a column out of the grouping; lower values are ignored.
    if (kvr_intAttribute(attributes, QStringLiteral("group"), group) && group >= -1 && group != columnGroupIndex(column))
        setColumnGroupIndex(column, group, column->sortCaseSensitivity(), column->isSortLocaleAware());
    reader->skipCurrentElement();
    return true;
}

// The sections may come in any order, and unknown ones are skipped. Each branch has to use up its
// element to the end, or the loop would take a nested element for the next section.
bool GridViewBase::loadMiscFromXML(IXmlStreamReader *reader)
{
    GridModelController *controller = m_d->controller;
    while (reader->readNextStartElement()) {
        // The view points into the reader's data and may not outlive the next read. That holds
        // here because the reader moves only inside the branch that matched.
        const QStringView name = reader->qualifiedName();
        if (kvr_equalsNoCase(name, OptionsElement)) {
            if (GridViewOptions *options = m_d->options) {
                const QXmlStreamAttributes attributes = reader->attributes();
                const QString groupsHeader = QStringLiteral("groupsHeader");
                if (attributes.hasAttribute(groupsHeader)) {
                    const bool shown = kvr_attributeToBool(attributes.value(groupsHeader));
                    // The state flag is set only for a real change, so loading the same value
                    // again asks for no new layout on this account.
                    if (shown != options->isGroupsHeader()) {
                        options->setGroupsHeader(shown);
                        m_d->state |= LayoutChanged;
                    }
                }
                const QString footerSummary = QStringLiteral("footerSummary");
                if (attributes.hasAttribute(footerSummary)) {
                    const bool shown = kvr_attributeToBool(attributes.value(footerSummary));
                    if (shown != options->isFooterSummaryVisible()) {
                        options->setFooterSummaryVisible(shown);
                        m_d->state |= GridViewState(LayoutChanged) | MetricsChanged;
                    }
                }
                int place = 0;
                if (kvr_intAttribute(attributes, QStringLiteral("groupSummary"), place)
                    && place >= GridViewOptions::SummaryDefault && place <= GridViewOptions::SummaryInGroupFooter
                    && place != options->groupSummaryPlace()) {
                    options->setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(place));
                    // The engine's summary layouts depend on the place, so they are updated after
                    // the option is set.
                    if (GridRowsLayoutEngine *engine = m_d->layout ? m_d->layout->rowsLayoutEngine() : nullptr)
                        engine->updateSummaryLayouts();
                    m_d->state |= GridViewState(LayoutChanged) | MetricsChanged;
                }
                double zoom = 0;
                // The finite check comes first because std::clamp would let a NaN through. A
                // factor of 10 becomes 4 and 0.1 becomes 0.25.
                if (kvr_doubleAttribute(attributes, QStringLiteral("zoom"), zoom) && std::isfinite(zoom))
                    options->setZoomFactor(std::clamp(zoom, MinLoadedZoom, MaxLoadedZoom));
            }
            reader->skipCurrentElement();
        } else if (kvr_equalsNoCase(name, QStringLiteral("Kavrin:Summary"))) {
            // A summary section in a view without a controller fails the load, whereas saving
            // simply leaves that section out.
            if (!controller || !controller->summary()->loadFromXML(reader))
                return false;
        } else if (kvr_equalsNoCase(name, QStringLiteral("Kavrin:GridRows"))) {
            if (!controller)
                return false;
            // Unless the options ask to keep the focused row, the row focus is cleared before the
            // group rows are loaded. The focused column is kept.
            if (!m_d->options || !m_d->options->isKeepFocusedRow())
                controller->setFocusCell(GridRow(), controller->focusedColumnIndex());
            if (!controller->loadFromXML(reader))
                return false;
        } else if (kvr_equalsNoCase(name, QStringLiteral("Kavrin:Filter"))) {
            GridFilter *userFilter = filter();
            if (!userFilter || !userFilter->loadDataFromXML(reader))
                return false;
            // The panel follows the loaded filter: an inactive one hides a panel that was open
            // before.
            if (userFilter->isActive())
                showFilterPanel();
            else
                hideFilterPanel();
        } else if (kvr_equalsNoCase(name, QStringLiteral("Kavrin:FindPanel"))) {
            if (!loadFindPanelFromXML(reader))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

} // namespace Kavrin
