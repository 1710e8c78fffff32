/*
 * Adds to the plain object reading what a stored document carries beyond it: object ids, export
 * flags, state ids, component metainfo and progress figures. The overrides are reached through the
 * base reader's virtual calls; they take their attributes from the current start element and leave
 * the rest to the base version. The counts on the document and Resources tags have to be stored
 * before the contents below them are read, because the percentages divide by them. Resources lead
 * up to 30, objects run from 30 to 99, and the end of a successful read gives 100.
 */
#include "design/format/StyleObjectMetaReader.h"

#include "design/format/IStyleReaderProgress.h"
#include "design/format/StyleObjectReader_p.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectMetainfo.h"
#include "design/model/StyleObjectTheme.h"
#include "kavrin/xml/IXmlStreamReader.h"

#include <algorithm>
#include <cmath>

using namespace StyleReaderValues;

// Both pointers are only stored. The defaulted destructor does not delete progress, so it has to
// stay alive for as long as this reader is used.
StyleObjectMetaReader::StyleObjectMetaReader(IStyleObjectTree *tree_, IStyleReaderProgress *progress_)
    : StyleObjectReader(tree_), progress(progress_)
{
}

StyleObjectMetaReader::~StyleObjectMetaReader() = default;

void StyleObjectMetaReader::report(double value)
{
    // NaN would pass through the clamp, and converting it to int is undefined, so it is dropped
    // here.
    if (!progress || !std::isfinite(value))
        return;
    // Clamped before the cast, which also keeps huge values inside int. 47.9 becomes 47, and 130
    // becomes 100.
    const int percent = int(std::clamp(value, 0.0, 100.0));
    if (percent <= lastReported)
        return;
    lastReported = percent;
    progress->setProgress(percent);
}

bool StyleObjectMetaReader::read(Reader *reader, IStyleObjectTree *tree_)
{
    // Below 0, so that a first report of 0 gets through. A 100 left from an earlier read would
    // silence this one.
    lastReported = -1;
    if (!StyleObjectReader::read(reader, tree_))
        return false;
    if (objectCount > 0)
        report(100.0);
    return true;
}

bool StyleObjectMetaReader::readDocument(Reader *reader, IStyleObjectTree *tree_)
{
    // The count is taken before the base call, which moves on to the child elements and reports
    // against it while it reads them.
    const ElementAttributes attributes(reader);
    // Any version reads the same way; it is not kept.
    if (attributes.hasAttribute(QLatin1String("count")))
        objectCount = integer(attributes, QLatin1String("count"));
    return StyleObjectReader::readDocument(reader, tree_);
}

bool StyleObjectMetaReader::readResources(Reader *reader, StyleObjectTheme *theme)
{
    if (reader->name().view() != QLatin1String("Resources"))
        return false;
    const ElementAttributes attributes(reader);
    if (attributes.hasAttribute(QLatin1String("count")))
        resourceCount = integer(attributes, QLatin1String("count"));
    // Goes through readResource for its progress, so resourceCount has to be set by now.
    if (!StyleObjectReader::readResources(reader, theme))
        return false;
    // Closes the resource share even when the tag had no count. If objects have already taken
    // progress past 30, report drops it.
    report(30.0);
    return true;
}

bool StyleObjectMetaReader::readResource(Reader *reader, StyleThemeResource &resource)
{
    if (!StyleObjectReader::readResource(reader, resource))
        return false;
    // With 20 resources announced and 7 in the theme, 7 * 30 / 20 is 10.5 and 10 is reported. A
    // missing, zero or negative count skips the division.
    if (progress && resourceCount > 0 && tree && tree->theme())
        report(std::trunc(tree->theme()->resourceCount() * 30.0 / resourceCount));
    return true;
}

bool StyleObjectMetaReader::readObject(Reader *reader, StyleObject *parent)
{
    // The base call reads the whole subtree and comes back here for each nested object, so
    // children report before their parent. With 200 announced and 50 in the tree, 50 * 70 / 200 +
    // 30 is 47.5, reported as 47.
    const bool ok = StyleObjectReader::readObject(reader, parent);
    // 100 is left for the end of the document.
    if (progress && objectCount > 0 && tree)
        report(std::min(std::trunc(tree->objectCount() * 70.0 / objectCount + 30.0), 99.0));
    return ok;
}

bool StyleObjectMetaReader::readObjectMetainfo(Reader *reader, StyleObject *object)
{
    StyleObjectMetainfo info;
    // -1 stands for no "mod"; StyleObjectMetaWriter writes the attribute only from 0 up. Only
    // readMetainfo reads a real value.
    info.mod = -1;
    const ElementAttributes attributes(reader);
    if (attributes.hasAttribute(QLatin1String("ForExport")))
        info.ForExport = flag(attributes, QLatin1String("ForExport"));
    setObjectMetainfo(object, info);
    return true;
}

bool StyleObjectMetaReader::readRect(Reader *reader, IStyleObjectTree *tree_, StyleRect *rect)
{
    // Has to come before the base reader. The flag sits on the object's own tag, and base readers
    // such as readLine move on to child elements.
    readObjectMetainfo(reader, rect);
    return StyleObjectReader::readRect(reader, tree_, rect);
}

bool StyleObjectMetaReader::readLine(Reader *reader, IStyleObjectTree *tree_, StyleLine *line)
{
    readObjectMetainfo(reader, line);
    return StyleObjectReader::readLine(reader, tree_, line);
}

bool StyleObjectMetaReader::readEllipse(Reader *reader, IStyleObjectTree *tree_, StyleEllipse *ellipse)
{
    readObjectMetainfo(reader, ellipse);
    return StyleObjectReader::readEllipse(reader, tree_, ellipse);
}

bool StyleObjectMetaReader::readPolygon(Reader *reader, IStyleObjectTree *tree_, StylePolygon *polygon)
{
    readObjectMetainfo(reader, polygon);
    return StyleObjectReader::readPolygon(reader, tree_, polygon);
}

bool StyleObjectMetaReader::readPath(Reader *reader, IStyleObjectTree *tree_, StylePath *path)
{
    readObjectMetainfo(reader, path);
    return StyleObjectReader::readPath(reader, tree_, path);
}

bool StyleObjectMetaReader::readText(Reader *reader, IStyleObjectTree *tree_, StyleText *text)
{
    readObjectMetainfo(reader, text);
    return StyleObjectReader::readText(reader, tree_, text);
}

bool StyleObjectMetaReader::readRoot(Reader *reader, IStyleObjectTree *tree_, StyleObject *root)
{
    // The fixed containers get no metainfo: an export flag on Root or Components is not looked at.
    return StyleObjectReader::readRoot(reader, tree_, root);
}

bool StyleObjectMetaReader::readComponents(Reader *reader, IStyleObjectTree *tree_, StyleObject *container)
{
    return StyleObjectReader::readComponents(reader, tree_, container);
}

bool StyleObjectMetaReader::readArtboard(Reader *reader, IStyleObjectTree *tree_, StyleArtboard *artboard)
{
    readObjectMetainfo(reader, artboard);
    return StyleObjectReader::readArtboard(reader, tree_, artboard);
}

bool StyleObjectMetaReader::readCompound(Reader *reader, IStyleObjectTree *tree_, StyleCompound *compound)
{
    readObjectMetainfo(reader, compound);
    return StyleObjectReader::readCompound(reader, tree_, compound);
}

bool StyleObjectMetaReader::readGrid(Reader *reader, IStyleObjectTree *tree_, StyleGrid *grid)
{
    readObjectMetainfo(reader, grid);
    return StyleObjectReader::readGrid(reader, tree_, grid);
}

bool StyleObjectMetaReader::readGroup(Reader *reader, IStyleObjectTree *tree_, StyleGroup *group)
{
    readObjectMetainfo(reader, group);
    return StyleObjectReader::readGroup(reader, tree_, group);
}

bool StyleObjectMetaReader::readMask(Reader *reader, IStyleObjectTree *tree_, StyleMask *mask)
{
    readObjectMetainfo(reader, mask);
    return StyleObjectReader::readMask(reader, tree_, mask);
}

bool StyleObjectMetaReader::readComponent(Reader *reader, IStyleObjectTree *tree_, StyleComponent *component)
{
    // No flag is read from the component's tag. Its metainfo comes from the nested "Metainfo"
    // element, which the base hands to readMetainfo.
    return StyleObjectReader::readComponent(reader, tree_, component);
}

bool StyleObjectMetaReader::readComponentState(Reader *reader, IStyleObjectTree *tree_, StyleComponent *component,
                                               StyleComponentState *state)
{
    StyleComponentStateMetainfo info;
    info.mod = -1;
    const ElementAttributes attributes(reader);
    if (attributes.hasAttribute(QLatin1String("stateid")))
        info.stateid = uuid(attributes, QLatin1String("stateid"));
    // Set before the name check, so a foreign child still gets its (null) id.
    setObjectMetainfo(state, info);
    return StyleObjectReader::readComponentState(reader, tree_, component, state);
}

// Replaces the base version, which skips the element. It has to finish on the end tag of
// "Metainfo", so that the loop in readComponent goes on with the next sibling.
bool StyleObjectMetaReader::readMetainfo(Reader *reader, StyleComponent *component)
{
    StyleComponentMetainfo info;
    info.mod = -1;
    const ElementAttributes attributes(reader);
    if (attributes.hasAttribute(QLatin1String("mod")))
        info.mod = integer(attributes, QLatin1String("mod"));
    if (attributes.hasAttribute(QLatin1String("ForExport")))
        info.ForExport = flag(attributes, QLatin1String("ForExport"));
    while (reader->readNextStartElement()) {
        if (reader->name().view() == QLatin1String("Inherited")) {
            // Both ids are attributes of this tag, so they are taken before the skip below leaves
            // it.
            const ElementAttributes pair(reader);
            info.Inherited.insert(uuid(pair, QLatin1String("key")), uuid(pair, QLatin1String("value")));
        }
        // Runs for "Inherited" and unknown children alike, so each pass ends on the child's end
        // tag.
        reader->skipCurrentElement();
    }
    setObjectMetainfo(component, info);
    return true;
}

QUuid StyleObjectMetaReader::readUuid(Reader *reader)
{
    // The base calls this before it creates an object or a state, while the reader still stands on
    // that start tag.
    return uuid(ElementAttributes(reader), QLatin1String("uuid"));
}
