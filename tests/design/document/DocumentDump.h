/*
 * Turns a document into one multi-line string, so that two states of it can be compared as plain
 * text. dump() drives the pass: it walks the object tree from the root through dumpObject(), then
 * appends the theme, the component index, the selection and the bytes the meta writer saves.
 * fillText() and fontText() give fills and fonts the same form wherever they occur. Lists keep
 * their stored order, except component ids and the instances of an entry, which are sorted.
 * Everything is read through the live document, so the tree must stay unchanged during a call.
 */
#pragma once

#include "design/document/StyleDocument.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QStringList>

// A canonical text of a whole document: the object tree with identities,
// component bookkeeping and the design file's own rendering of every object,
// the theme as stored (values per theme with their flags), and the selection.
namespace DocumentDump {

// The colour is written as #AARRGGBB, so opaque red gives #ffff0000 and a change of alpha alone
// still shows. The texture appears by its id, not by its pixels. The flag prints as 0 or 1.
inline QString fillText(const StyleShapeFill &fill)
{
    return QStringLiteral("fill(%1 %2 %3 %4 %5 %6)")
        .arg(fill.fillType())
        .arg(fill.color().name(QColor::HexArgb))
        .arg(fill.isTransparent())
        .arg(fill.opacity())
        .arg(fill.colorLink().toString(QUuid::WithoutBraces))
        .arg(fill.texture().uid().toString(QUuid::WithoutBraces));
}

// The font link is printed next to the concrete family, size and weight, so two fonts that look
// the same but differ in their link give different texts.
inline QString fontText(const StyleShapeFont &font)
{
    return QStringLiteral("font(%1 %2 %3 %4)")
        .arg(font.family())
        .arg(font.size())
        .arg(font.weight())
        .arg(font.fontLink().toString(QUuid::WithoutBraces));
}

// Writes one line for the object and then recurses into its children, so a parent stands directly
// above its subtree. The object must not be null, as it is used at once.
inline void dumpObject(StyleObject *object, int depth, QStringList &out)
{
    // Laying a text out gives it its default block without any report; lay
    // everything out first so that a dump never depends on what was painted.
    object->boundingRect();
    // Two blanks per level show the nesting: a grandchild of the root, at depth 2, starts after
    // four blanks.
    QString line = QString(depth * 2, QLatin1Char(' '));
    // The id and the name are filled in by one arg() call, which replaces both in a single pass,
    // so a name such as 'a %2' comes out unchanged.
    line += QStringLiteral("%1 %2 '%3'").arg(object->kind()).arg(object->uuid().toString(QUuid::WithoutBraces),
                                                                   object->name());
    // This block and the ones below append their part when the cast succeeds. They are independent
    // of each other, so one object can carry several parts, in this fixed order.
    if (StyleShape *shape = StyleShape::cast(object)) {
        line += QStringLiteral(" pos(%1,%2) rot %3 vis %4")
                    .arg(shape->position().x())
                    .arg(shape->position().y())
                    .arg(shape->rotation())
                    .arg(shape->isVisible());
    }
    if (IStyleShapeAppearance *look = IStyleShapeAppearance::cast(object))
        line += QStringLiteral(" op %1 %2 stroke %3").arg(look->opacity()).arg(fillText(look->fill()), fillText(look->stroke().fill()));
    // The inherited values are given by their number alone: replacing one by another leaves this
    // part of the line as it was.
    if (StyleComponentMeta *component = StyleComponentMeta::cast(object)) {
        line += QStringLiteral(" comp %1 role %2 linked %3 active %4 published %5 inherited %6")
                    .arg(component->componentId().toString(QUuid::WithoutBraces))
                    .arg(component->role())
                    .arg(component->isLinked())
                    .arg(component->activeStateIndex())
                    .arg(component->isPublished())
                    .arg(component->metainfo().Inherited.size());
    }
    if (StyleComponentStateMeta *state = StyleComponentStateMeta::cast(object))
        line += QStringLiteral(" state %1").arg(state->stateId().toString(QUuid::WithoutBraces));
    if (const StyleArtboard *artboard = StyleArtboard::cast(object))
        line += QStringLiteral(" workspace %1").arg(artboard->isWorkspace());
    // The line has to go out before the loop, or the children would stand above their parent.
    out << line;
    const int count = object->childCount();
    for (int i = 0; i < count; ++i) {
        // An empty child slot is passed over without a line.
        if (StyleObject *child = object->childAt(i).data())
            dumpObject(child, depth + 1, out);
    }
}

// The parts are joined by newlines in a fixed order, so the first differing line of two dumps
// tells which part of the document differs.
inline QString dump(StyleDocument *document)
{
    QStringList out;
    StyleObjectTreeMeta *tree = document->tree();
    dumpObject(tree->root().data(), 0, out);
    const StyleObjectTheme *theme = tree->theme();
    out << QStringLiteral("themes %1 current %2").arg(theme->themeNames().join(QLatin1Char('|'))).arg(theme->currentTheme());
    // One line per colour, with a bracketed pair of fill and exclusive flag for each stored value,
    // in the order in which the theme holds them.
    for (const StyleThemeColor &color : theme->colors()) {
        QString line = QStringLiteral("color %1 '%2'").arg(color.uid().toString(QUuid::WithoutBraces), color.name());
        for (const StyleThemeColorValue &value : color.values())
            line += QStringLiteral(" [%1 %2]").arg(fillText(value.fill())).arg(value.isExclusive());
        out << line;
    }
    for (const StyleThemeFont &font : theme->fonts()) {
        QString line = QStringLiteral("font %1 '%2'").arg(font.uid().toString(QUuid::WithoutBraces), font.name());
        for (const StyleThemeFontValue &value : font.values())
            line += QStringLiteral(" [%1 %2]").arg(fontText(value.font()), fillText(value.fill()));
        out << line;
    }
    for (const StyleThemeResource &resource : theme->resources()) {
        // The pixels go in as a SHA-1 digest to keep the line short. A null image adds no data, so
        // it gives the digest of empty input instead of reading a null pointer.
        QCryptographicHash pixels(QCryptographicHash::Sha1);
        const QImage &image = resource.image();
        if (!image.isNull())
            pixels.addData(QByteArrayView(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
        out << QStringLiteral("resource %1 '%2' %3 %4 %5")
                   .arg(resource.uid().toString(QUuid::WithoutBraces), resource.name())
                   .arg(resource.format())
                   .arg(QString::fromLatin1(resource.content().toHex()), QString::fromLatin1(pixels.result().toHex()));
    }
    // The index lists ids in registration order, which re-creation changes:
    // sorted, only the content counts.
    QList<QUuid> ids = tree->componentIds();
    std::sort(ids.begin(), ids.end());
    for (const QUuid &id : std::as_const(ids)) {
        // An id without an entry, or with an empty one, gives no line, so a leftover id does not
        // make two otherwise equal documents differ.
        const StyleComponentEntry *entry = tree->findComponentEntry(id);
        if (!entry || entry->isEmpty())
            continue;
        // Instances are listed by id and sorted, so their order in the entry does not count. A
        // null instance stays visible as "null".
        QStringList instances;
        for (StyleObject *instance : entry->instances)
            instances << (instance ? instance->uuid().toString(QUuid::WithoutBraces) : QStringLiteral("null"));
        instances.sort();
        out << QStringLiteral("entry %1 master %2 linked %3 instances %4")
                   .arg(id.toString(QUuid::WithoutBraces),
                        entry->master ? entry->master->uuid().toString(QUuid::WithoutBraces) : QStringLiteral("-"),
                        entry->linkedInstance ? entry->linkedInstance->uuid().toString(QUuid::WithoutBraces)
                                              : QStringLiteral("-"),
                        instances.join(QLatin1Char(',')));
    }
    const StyleObjectRef selected = document->selectedObject();
    out << QStringLiteral("selection %1").arg(selected ? selected.data()->uuid().toString(QUuid::WithoutBraces)
                                                       : QStringLiteral("none"));
    // The design file's own view of every object and theme item.
    QBuffer buffer;
    // The buffer has to be open for writing before the writer gets it. The result of the save is
    // printed as well, so a failed save shows in the text next to whatever bytes were written.
    buffer.open(QIODevice::WriteOnly);
    StyleObjectMetaWriter writer(tree, 0);
    const bool written = writer.saveToDevice(&buffer, false);
    out << QStringLiteral("file %1").arg(written);
    out << QString::fromUtf8(buffer.data());
    return out.join(QLatin1Char('\n'));
}

} // namespace DocumentDump
