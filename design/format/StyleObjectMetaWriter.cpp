/*
 * Writes the extra data of a meta tree around what the base writer produces, as the counterpart of
 * StyleObjectMetaReader. For shapes, groups and artboards the export flag goes out first, as an
 * attribute, and the base version then writes the rest. Components work the other way round: the
 * base part comes first and a "Metainfo" element follows it. Writer errors come back as false, and
 * the && chains then stop before the next part.
 */
#include "design/format/StyleObjectMetaWriter.h"

#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectMetainfo.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <utility>

StyleObjectMetaWriter::StyleObjectMetaWriter(IStyleObjectTree *tree_, int componentsOnly_)
    : StyleObjectWriter(tree_, componentsOnly_)
{
}

StyleObjectMetaWriter::~StyleObjectMetaWriter() = default;

// Writes an attribute, so it has to run while the object's start tag is still open, before any
// child element. A null object or one without metainfo writes nothing, which is no failure.
bool StyleObjectMetaWriter::writeExportFlag(Writer *writer, StyleObject *object)
{
    const StyleObjectMetainfo *info = object ? objectMetainfo(object) : nullptr;
    // Only a true flag is written. When it is absent, the reader leaves the flag of a fresh
    // StyleObjectMetainfo as it is.
    if (info && info->ForExport)
        writer->writeAttributeValue(QStringLiteral("ForExport"), QVariant(QStringLiteral("true")));
    return !writer->hasError();
}

bool StyleObjectMetaWriter::writeMetainfo(Writer *writer, StyleComponent *component)
{
    const StyleObjectMetainfo *info = component ? objectMetainfo(component) : nullptr;
    // A component without metainfo gets no element at all, and that counts as success.
    if (!info)
        return true;
    writer->writeStartElement(QStringLiteral("Metainfo"));
    // The reader sets -1 when the file has no "mod", so a missing value stays missing after a
    // round trip, while 0 is a real value and is written.
    if (info->mod >= 0)
        writer->writeAttributeValue(QStringLiteral("mod"), QVariant(QString::number(info->mod)));
    if (info->ForExport)
        writer->writeAttributeValue(QStringLiteral("ForExport"), QVariant(QStringLiteral("true")));
    // Only a component record has the Inherited links. The record type has to be checked before
    // the static_cast, which checks nothing itself.
    if (info->recordType() == StyleObjectMetainfo::ComponentRecord) {
        const auto &inherited = static_cast<const StyleComponentMetainfo *>(info)->Inherited;
        // Sorted, the same links give the same file whatever order they were made in.
        QList<std::pair<QUuid, QUuid>> pairs;
        pairs.reserve(inherited.size());
        for (auto it = inherited.cbegin(); it != inherited.cend(); ++it)
            pairs.append({it.key(), it.value()});
        // Ordered by key, then by value, so that entries sharing a key would also have one fixed
        // order.
        std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
            if (a.first != b.first)
                return a.first < b.first;
            return a.second < b.second;
        });
        for (const auto &pair : pairs) {
            writer->writeStartElement(QStringLiteral("Inherited"));
            writer->writeAttributeValue(QStringLiteral("key"), QVariant::fromValue(pair.first));
            writer->writeAttributeValue(QStringLiteral("value"), QVariant::fromValue(pair.second));
            writer->writeEndElement();
        }
    }
    // Closes "Metainfo" for each record type, with or without links inside.
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectMetaWriter::writeRect(Writer *writer, IStyleObjectTree *tree_, StyleRect *rect)
{
    // The flag comes first because the base call may go on to child elements, after which the tag
    // takes no more attributes. The other shapes follow the same order.
    return writeExportFlag(writer, rect) && StyleObjectWriter::writeRect(writer, tree_, rect);
}

bool StyleObjectMetaWriter::writeLine(Writer *writer, IStyleObjectTree *tree_, StyleLine *line)
{
    return writeExportFlag(writer, line) && StyleObjectWriter::writeLine(writer, tree_, line);
}

bool StyleObjectMetaWriter::writeEllipse(Writer *writer, IStyleObjectTree *tree_, StyleEllipse *ellipse)
{
    return writeExportFlag(writer, ellipse) && StyleObjectWriter::writeEllipse(writer, tree_, ellipse);
}

bool StyleObjectMetaWriter::writePolygon(Writer *writer, IStyleObjectTree *tree_, StylePolygon *polygon)
{
    return writeExportFlag(writer, polygon) && StyleObjectWriter::writePolygon(writer, tree_, polygon);
}

bool StyleObjectMetaWriter::writePath(Writer *writer, IStyleObjectTree *tree_, StylePath *path)
{
    return writeExportFlag(writer, path) && StyleObjectWriter::writePath(writer, tree_, path);
}

bool StyleObjectMetaWriter::writeText(Writer *writer, IStyleObjectTree *tree_, StyleText *text)
{
    return writeExportFlag(writer, text) && StyleObjectWriter::writeText(writer, tree_, text);
}

bool StyleObjectMetaWriter::writeRoot(Writer *writer, IStyleObjectTree *tree_, StyleObject *root)
{
    // Root and the Components container carry no export flag, which matches the reader.
    return StyleObjectWriter::writeRoot(writer, tree_, root);
}

bool StyleObjectMetaWriter::writeComponents(Writer *writer, IStyleObjectTree *tree_, StyleObject *container)
{
    return StyleObjectWriter::writeComponents(writer, tree_, container);
}

bool StyleObjectMetaWriter::writeArtboard(Writer *writer, IStyleObjectTree *tree_, StyleArtboard *artboard)
{
    return writeExportFlag(writer, artboard) && StyleObjectWriter::writeArtboard(writer, tree_, artboard);
}

bool StyleObjectMetaWriter::writeCompound(Writer *writer, IStyleObjectTree *tree_, StyleCompound *compound)
{
    return writeExportFlag(writer, compound) && StyleObjectWriter::writeCompound(writer, tree_, compound);
}

bool StyleObjectMetaWriter::writeGroup(Writer *writer, IStyleObjectTree *tree_, StyleGroup *group)
{
    return writeExportFlag(writer, group) && StyleObjectWriter::writeGroup(writer, tree_, group);
}

bool StyleObjectMetaWriter::writeGrid(Writer *writer, IStyleObjectTree *tree_, StyleGrid *grid)
{
    return writeExportFlag(writer, grid) && StyleObjectWriter::writeGrid(writer, tree_, grid);
}

bool StyleObjectMetaWriter::writeComponent(Writer *writer, IStyleObjectTree *tree_, StyleComponent *component)
{
    // "Metainfo" is written only if the base part succeeded. The reader finds it by name among the
    // component's children, so its place relative to "States" does not matter.
    return StyleObjectWriter::writeComponent(writer, tree_, component) && writeMetainfo(writer, component);
}

bool StyleObjectMetaWriter::writeComponentState(Writer *writer, IStyleObjectTree *tree_, StyleComponent *component,
                                                StyleComponentState *state)
{
    // Checked before state is used for its id below, so a null state fails with nothing written.
    if (!state)
        return false;
    // An attribute of the state's tag, so it precedes the base call. StyleObjectMetaReader reads
    // it back under the same name.
    writer->writeAttributeValue(QStringLiteral("stateid"), QVariant::fromValue(state->stateId()));
    return StyleObjectWriter::writeComponentState(writer, tree_, component, state);
}

bool StyleObjectMetaWriter::writeMask(Writer *writer, IStyleObjectTree *tree_, StyleMask *mask)
{
    return writeExportFlag(writer, mask) && StyleObjectWriter::writeMask(writer, tree_, mask);
}

bool StyleObjectMetaWriter::writeUuid(Writer *writer, StyleObject *object)
{
    // Written whatever the id is, even a null one. readUuid in the meta reader takes it from the
    // same attribute.
    writer->writeAttributeValue(QStringLiteral("uuid"), QVariant::fromValue(objectUuid(object)));
    return !writer->hasError();
}
