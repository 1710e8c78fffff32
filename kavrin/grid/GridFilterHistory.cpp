/*
 * Keeps a bounded list of root conditions, which the history owns, and a current index for
 * stepping through it. addCondition appends roots, and setCurrentIndex hands the filter a clone,
 * so later edits to the filter's tree do not reach the stored entry. The whole list can also be
 * replaced, from XML or from another history.
 */
#include "kavrin/grid/GridFilterHistory.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterXml_p.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <memory>

namespace Kavrin {

GridFilterHistory::GridFilterHistory(GridFilter *filter)
    : QObject(nullptr)
    , m_filter(filter)
{
}

GridFilterHistory::~GridFilterHistory()
{
    clear();
}

GridFilterGroupCondition *GridFilterHistory::getCondition(int index) const
{
    return index >= 0 && index < m_conditions.size() ? m_conditions.at(index) : nullptr;
}

void GridFilterHistory::addCondition(GridFilterGroupCondition *condition)
{
    // With four entries and the current index at 1, entries 3 and 2 are deleted and the new one
    // lands at index 2.
    while (m_conditions.size() - 1 > m_currentIndex)
        delete m_conditions.takeLast();
    m_conditions.append(condition);
    if (m_conditions.size() > MaxEntries)
        delete m_conditions.takeFirst();
    m_currentIndex = int(m_conditions.size()) - 1;
    emit changed();
}

void GridFilterHistory::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_conditions.size())
        return;
    m_currentIndex = index;
    if (!m_filter)
        return;
    auto *root = static_cast<GridFilterGroupCondition *>(m_conditions.at(index)->clone());
    if (m_filter->isActive()) {
        m_filter->setCondition(root, false);
        return;
    }
    // An inactive filter gets its root before it is switched on, so activation finds the chosen
    // condition in place.
    m_filter->replaceCondition(root);
    m_filter->setActive(true);
}

void GridFilterHistory::clear()
{
    // The member list is already empty while the entries are destroyed, so getCondition cannot
    // return a dangling pointer meanwhile.
    const QList<GridFilterGroupCondition *> entries = std::exchange(m_conditions, {});
    qDeleteAll(entries);
    emit changed();
}

void GridFilterHistory::adopt(GridFilterHistory &other)
{
    // The inner exchange empties the other history, so each entry keeps a single owner and the
    // other's destructor does not delete it.
    const QList<GridFilterGroupCondition *> old = std::exchange(m_conditions, std::exchange(other.m_conditions, {}));
    qDeleteAll(old);
    m_currentIndex = other.m_currentIndex;
    for (GridFilterGroupCondition *entry : std::as_const(m_conditions))
        entry->setFilter(m_filter);
    emit changed();
}

bool GridFilterHistory::saveToXML(IXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("Kavrin:FilterHistory"));
    if (m_currentIndex >= 0)
        writer->writeAttribute(QStringLiteral("currentIndex"), QString::number(m_currentIndex));
    for (GridFilterGroupCondition *entry : std::as_const(m_conditions))
        entry->saveToXML(writer);
    writer->writeEndElement();
    return true;
}

bool GridFilterHistory::loadFromXML(IXmlStreamReader *reader)
{
    clear();
    if (!gridxml::isStartOf(reader, QStringLiteral("Kavrin:FilterHistory")))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    // Malformed text reads as 0. The value is clamped once the entries are known: 7 with three
    // entries becomes 2, and with none it becomes -1.
    m_currentIndex = attributes.hasAttribute(QStringLiteral("currentIndex"))
                         ? gridxml::toInt(attributes.value(QStringLiteral("currentIndex")))
                         : -1;
    while (reader->readNextStartElement()) {
        if (!gridxml::nameIs(reader, QStringLiteral("Kavrin:GroupCondition")))
            return false;
        auto entry = std::make_unique<GridFilterGroupCondition>(m_filter);
        if (!entry->loadFromXML(reader)) {
            clear();
            return false;
        }
        m_conditions.append(entry.release());
    }
    // The loop also ends when reading fails, so the error has to be asked for separately.
    if (reader->hasError()) {
        clear();
        return false;
    }
    // The index later picks an entry; one beyond the list would pick none.
    m_currentIndex = qBound(-1, m_currentIndex, int(m_conditions.size()) - 1);
    emit changed();
    return true;
}

} // namespace Kavrin
