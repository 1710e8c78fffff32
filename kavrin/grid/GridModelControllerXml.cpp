/*
 * Saves which groups are expanded as XML and loads that state back into the controller. Saving
 * walks m_groups and writes an element for each expanded group with its value type, column and
 * text, giving a repeated text as an index to its first use. Loading rebuilds the same text list
 * in document order, so writer and reader must count texts alike. It gathers the result in a local
 * map and replaces m_groupingState only when the whole section has been read without error.
 */
#include "kavrin/grid/GridModelController.h"

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QMetaType>

namespace Kavrin {

namespace {

const QString gridRowsElement = QStringLiteral("Kavrin:GridRows");
const QString groupsElement = QStringLiteral("Kavrin:Groups");
const QString groupElement = QStringLiteral("Kavrin:Group");

// Compares the qualified name, prefix included, so the same element under another prefix is not
// recognised.
bool isElement(IXmlStreamReader *reader, const QString &name)
{
    return kvr_equalsNoCase(reader->qualifiedName(), name);
}

// An absent attribute is fine; one that is there must be a decimal int.
bool readIntAttribute(IXmlStreamReader *reader, const QString &name, bool &present, int &value)
{
    // When the attribute is absent, value is left alone and the caller's default, such as -1,
    // stays in force.
    present = reader->hasAttribute(name);
    if (!present)
        return true;
    bool ok = false;
    value = reader->attributeValue(name).toString().toInt(&ok, 10);
    return ok;
}

// Moves past the end tag of an element that may hold nothing but text,
// comments or whitespace.
bool skipEmptyElement(IXmlStreamReader *reader)
{
    while (!reader->atEnd()) {
        switch (reader->readNext()) {
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::Invalid:
            // A nested element or a parse error makes the caller refuse the whole section.
            return false;
        default:
            break;
        }
    }
    return false;
}

} // namespace

bool GridModelController::saveToXML(IXmlStreamWriter *writer) const
{
    writer->writeStartElement(gridRowsElement);
    writer->writeStartElement(groupsElement);
    QHash<QString, int> textIndexes;
    int nextIndex = 0;
    for (const GridModelGroup &group : m_groups) {
        // Collapsed groups are left out, so loading only ever records groups as expanded.
        if (!group.expanded)
            continue;
        writer->writeStartElement(groupElement);
        writer->writeAttribute(QStringLiteral("valueType"), QString::number(group.value.typeId()));
        // A group without a binding gets column -1, which the loader skips.
        writer->writeAttribute(QStringLiteral("column"),
                               QString::number(group.binding ? group.binding->column() : -1));
        writer->writeAttribute(QStringLiteral("depth"), QString::number(group.level));
        QString text;
        if (group.value.typeId() == QMetaType::QString)
            text = group.value.toString();
        else if (group.value.isValid())
            QMetaType::convert(group.value.metaType(), group.value.constData(), QMetaType::fromType<QString>(), &text);
        // Groups with texts A, B, A are written as index 0 with value A, index 1 with value B,
        // then index 0 without a value. Only the text is shared; the type is written for each
        // group, so a number and a string that read alike stay distinct.
        const auto it = textIndexes.constFind(text);
        if (it != textIndexes.constEnd()) {
            writer->writeAttribute(QStringLiteral("index"), QString::number(*it));
        } else {
            // An empty text is written as a present, empty value, which the
            // reader counts like any other text.
            writer->writeAttribute(QStringLiteral("index"), QString::number(nextIndex));
            writer->writeAttribute(QStringLiteral("value"), text);
            textIndexes.insert(text, nextIndex++);
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    writer->writeEndElement();
    return true;
}

bool GridModelController::loadFromXML(IXmlStreamReader *reader)
{
    // Pairs beginUpdate with endUpdate on every return path below; copying is disabled so that
    // endUpdate cannot run twice.
    struct Bracket
    {
        GridModelController *controller;
        explicit Bracket(GridModelController *c) : controller(c) { controller->beginUpdate(); }
        ~Bracket() { controller->endUpdate(); }
        Q_DISABLE_COPY_MOVE(Bracket)
    } bracket(this);
    // The reader must already stand on the start tag of the section.
    if (reader->tokenType() != QXmlStreamReader::StartElement || !isElement(reader, gridRowsElement))
        return false;

    // The whole section is read before anything changes, so that a refused
    // section leaves the grid as it was.
    bool sawGroups = false;
    QHash<GroupingKey, bool> state;
    while (reader->readNextStartElement()) {
        if (!isElement(reader, groupsElement))
            return false;
        sawGroups = true;
        // A later groups element replaces what an earlier one gave, and text indexes start again
        // from 0 within each.
        state.clear();
        QStringList texts;
        while (reader->readNextStartElement()) {
            if (!isElement(reader, groupElement))
                return false;
            bool hasType = false;
            bool hasColumn = false;
            bool hasIndex = false;
            int type = 0;
            int column = -1;
            int index = -1;
            // An empty type marks a group to skip, not a broken section.
            const QString typeText = reader->attributeValue(QStringLiteral("valueType")).toString();
            hasType = !typeText.isEmpty();
            if (hasType) {
                bool ok = false;
                type = typeText.toInt(&ok, 10);
                if (!ok)
                    return false;
            }
            if (!readIntAttribute(reader, QStringLiteral("column"), hasColumn, column)
                || !readIntAttribute(reader, QStringLiteral("index"), hasIndex, index))
                return false;
            const bool hasValue = reader->hasAttribute(QStringLiteral("value"));
            const QString value = hasValue ? reader->attributeValue(QStringLiteral("value")).toString() : QString();
            // The end tag has to be consumed here, otherwise the next readNextStartElement would
            // stop at it and the loop would end after one group.
            if (!skipEmptyElement(reader))
                return false;

            QString text;
            // The text is recorded before the checks that may skip the group, because later
            // indexes count it either way. Dropping it would shift every following index by one.
            if (hasValue) {
                text = value;
                texts.append(text);
            } else if (hasIndex && index >= 0 && index < texts.size()) {
                text = texts.at(index);
            } else {
                continue;
            }
            if (!hasType || !kvr_isScalarValueType(type) || !hasColumn || column < 0)
                continue;
            QVariant v(text);
            // Turns the text back into its stored type, so that text 5 saved from an int becomes
            // the int 5 in the key. A failed conversion skips just this group.
            if (!v.convert(QMetaType(type)))
                continue;
            state.insert(GroupingKey{v, column}, true);
        }
        // readNextStartElement returns false both at the end tag and on an error, so this check
        // tells a finished element from a broken one.
        if (reader->hasError())
            return false;
    }
    if (reader->hasError())
        return false;

    // A section without a groups element leaves the current state alone, while an empty groups
    // element replaces it with an empty one.
    if (sawGroups) {
        m_groupingState = state;
        clearModelGroups();
        m_groupingPending = true;
    }
    return true;
}

} // namespace Kavrin
