// The node tree of a decoded canvas: node table, walk, page artboards and
// their placement.
#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/FigmaImporterFrames_p.h"

#include "design/format/IStyleReaderProgress.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"

#include <QImage>
#include <QScopeGuard>

namespace {

// A page with exactly this name, case included, becomes the workspace and is renamed to
// WorkspaceName.
const QString InternalOnlyCanvas = QStringLiteral("Internal Only Canvas");
const QString WorkspaceName = QStringLiteral("Workspace");

struct NamedCode
{
    const char *name;
    int code;
};

// Names are in upper case because typeCode compares them with the upper-cased text of the node. A
// new type needs a row here, and a converter in registerConverters if it is to produce an object.
constexpr NamedCode NodeTypes[] = {
    {"DOCUMENT", FigmaImporter::Document},
    {"CANVAS", FigmaImporter::Canvas},
    {"FRAME", FigmaImporter::Frame},
    {"BOOLEAN_OPERATION", FigmaImporter::BooleanOperation},
    {"VECTOR", FigmaImporter::Vector},
    {"STAR", FigmaImporter::Star},
    {"LINE", FigmaImporter::Line},
    {"ELLIPSE", FigmaImporter::Ellipse},
    {"REGULAR_POLYGON", FigmaImporter::RegularPolygon},
    {"ROUNDED_RECTANGLE", FigmaImporter::RoundedRectangle},
    {"TEXT", FigmaImporter::Text},
    {"SYMBOL", FigmaImporter::Symbol},
    {"INSTANCE", FigmaImporter::Instance},
    {"SECTION", FigmaImporter::Section},
    {"VARIABLE", FigmaImporter::Variable},
    {"VARIABLE_SET", FigmaImporter::VariableSet},
    {"BRUSH", FigmaImporter::Brush},
};

// The place in this list is the code that blendMode hands out and blendModeComposition switches
// on, so the order of the two must change together. MULTIPLY stands at 3 and meets case 3 there.
constexpr const char *BlendModes[] = {
    "PASS_THROUGH", "NORMAL", "DARKEN", "MULTIPLY", "LINEAR_BURN", "COLOR_BURN", "LIGHTEN",
    "SCREEN", "LINEAR_DODGE", "COLOR_DODGE", "OVERLAY", "SOFT_LIGHT", "HARD_LIGHT", "DIFFERENCE",
    "EXCLUSION", "HUE", "SATURATION", "COLOR", "LUMINOSITY",
};

// Reads "sessionID" and "localID" of a guid object into the packed form.
bool packedGuid(const KiwiObject &guid, qint64 &value)
{
    // Both halves have to be present; otherwise value stays as the caller set it.
    const auto sessionID = guid.constFind("sessionID"_kiwi);
    const auto localID = guid.constFind("localID"_kiwi);
    if (sessionID == guid.constEnd() || localID == guid.constEnd())
        return false;
    const qint64 session = sessionID->toInteger(-1);
    const qint64 local = localID->toInteger(-1);
    // localID fills the upper 32 bits and sessionID the lower: session 1 and local 5 give 5 *
    // 4294967296 + 1 = 21474836481. The mask keeps a negative session from spilling its sign bits
    // over the local half. Two halves of -1 give -1, the value that stands for no node.
    value = qint64(quint64(local) << 32 | (quint64(session) & 0xffffffffu));
    return true;
}

// What the first pass over the node list reads of each node.
struct NodeHeader
{
    int type = FigmaImporter::NoType;
    bool guidRead = false;
    qint64 guid = -1;
    bool hasParent = false;
    // Only a view: the bytes belong to the canvas or to the converted list of readHeader, and both
    // have to outlive it.
    QByteArrayView position;
    qint64 parentGuid = -1;
    QString name;
    bool overridden = false;
    qint64 overrideKey = -1;
    bool stateGroup = false;
};

// converted keeps the positions that are not ASCII as they read in Latin-1;
// typeCodes, the type codes of the enum names met so far.
void readHeader(const KiwiObject &node, NodeHeader &header, QList<QByteArray> &converted, KiwiNameCodes &typeCodes)
{
    const auto type = node.constFind("type"_kiwi);
    if (type != node.constEnd())
        header.type = typeCodes.code(*type, [](const QString &name) { return FigmaImporter::typeCode(true, name); });
    header.guidRead = packedGuid(node.value("guid"_kiwi).toObject(), header.guid);
    const KiwiObject parentIndex = node.value("parentIndex"_kiwi).toObject();
    // Having a parent takes both a position and a readable parent guid. If one is missing,
    // readNodeChanges accepts the node only as the document.
    header.hasParent = !parentIndex.isEmpty() && parentIndex.contains("position"_kiwi);
    if (header.hasParent) {
        const KiwiValue position = parentIndex.value("position"_kiwi);
        // An ASCII position is viewed in place. Any other is converted and kept in the list, and
        // the view points at the array's heap data, which stays put when the list grows.
        if (!position.asciiBytes(header.position)) {
            converted.append(position.toLatin1());
            header.position = converted.constLast();
        }
        header.hasParent = readGuid(parentIndex, "guid"_kiwi, header.parentGuid);
    }
    header.name = node.value("name"_kiwi).toString();
    // An override key that cannot be read counts as none, so no mapping from a default of -1 is
    // recorded.
    header.overridden = node.contains("overrideKey"_kiwi)
        && readGuid(node, "overrideKey"_kiwi, header.overrideKey);
    header.stateGroup = node.value("isStateGroup"_kiwi).toBool();
}

// Positions order siblings as the bytes of the Latin-1 text compare.
bool positionBefore(QByteArrayView a, QByteArrayView b)
{
    // Bytes compare as unsigned values, and when one position is the start of the other the
    // shorter comes first: "a" before "ab". With an empty view there are no bytes to compare, and
    // memcmp is not called on what may be a null pointer.
    const qsizetype common = qMin(a.size(), b.size());
    if (common > 0) {
        if (const int order = std::memcmp(a.data(), b.data(), size_t(common)))
            return order < 0;
    }
    return a.size() < b.size();
}

// One child as the node list names it: the records of parent and child.
struct ChildLink
{
    // Parent and child are indexes into m_records rather than pointers, because the table still
    // grows while the links are collected.
    int parent;
    int child;
    QByteArrayView position;
};

} // namespace

// Returns false and leaves guid alone when the member lacks either half, so a default set by the
// caller survives.
bool readGuid(const KiwiObject &object, const QString &member, qint64 &guid)
{
    return packedGuid(object.value(member).toObject(), guid);
}

bool readGuid(const KiwiObject &object, const KiwiName &member, qint64 &guid)
{
    return packedGuid(object.value(member).toObject(), guid);
}

// The first value fills the leading groups and the second goes in byte by byte from its lowest: 7
// and 2 give 00000007-0000-0000-0200-000000000000. Node uuids and override keys depend on this
// layout, so changing it changes every uuid derived from a guid.
QUuid guidToUuid(qint64 first, qint64 second)
{
    const quint64 a = quint64(first);
    const quint64 b = quint64(second);
    return QUuid(uint(a & 0xffffffffu), ushort((a >> 32) & 0xffff), ushort((a >> 48) & 0xffff), uchar(b),
                 uchar(b >> 8), uchar(b >> 16), uchar(b >> 24), uchar(b >> 32), uchar(b >> 40), uchar(b >> 48),
                 uchar(b >> 56));
}

// localID comes first, as in uuidOfGuid. For ids that fit in 32 bits both give the same uuid,
// which readGuidPath relies on when it looks these up among the override keys.
QUuid guidUuid(const KiwiObject &guid)
{
    return guidToUuid(guid.value("localID"_kiwi).toInteger(-1),
                      guid.value("sessionID"_kiwi).toInteger(-1));
}

// Takes the codes of the BlendModes list.
int blendModeComposition(int blendMode)
{
    using C = IStyleShapeAppearance;
    switch (blendMode) {
    case 0: return C::PassThrough;
    case 2: return C::Darken;
    case 3: return C::Multiply;
    // LINEAR_BURN and COLOR_BURN share one composition, and so do LINEAR_DODGE and COLOR_DODGE
    // further down; the difference within each pair is lost.
    case 4:
    case 5: return C::ColorBurn;
    case 6: return C::Lighten;
    case 7: return C::Screen;
    case 8:
    case 9: return C::ColorDodge;
    case 10: return C::Overlay;
    case 11: return C::SoftLight;
    case 12: return C::HardLight;
    case 13: return C::Difference;
    case 14: return C::Exclusion;
    case 15: return C::Hue;
    case 16: return C::Saturation;
    case 17: return C::Color;
    case 18: return C::Luminosity;
    // Takes in NORMAL, which has code 1, the -2 of a node without a blend mode, and any other
    // code.
    default: return C::Normal;
    }
}

// Fills the table that createNode looks types up in. std::mem_fn turns each method into a callable
// that takes the importer first, matching the call made there. Document is absent because
// createNode answers it directly, and variables and their sets because the first pass over the
// list reads them.
void FigmaImporter::registerConverters()
{
    // Page converter; the converters of frames, shapes, text and symbols are
    // registered here as they are written.
    m_converters.insert(Canvas, std::mem_fn(&FigmaImporter::createCanvas));
    // Frames, variables, symbols
    m_converters.insert(Frame, std::mem_fn(&FigmaImporter::createFrame));
    // A section is converted by the same method as a frame.
    m_converters.insert(Section, std::mem_fn(&FigmaImporter::createFrame));
    m_converters.insert(Symbol, std::mem_fn(&FigmaImporter::createSymbol));
    m_converters.insert(Instance, std::mem_fn(&FigmaImporter::createInstance));
    // End of frames, variables, symbols
    // Shapes, paints, text
    m_converters.insert(Vector, std::mem_fn(&FigmaImporter::createVector));
    m_converters.insert(Brush, std::mem_fn(&FigmaImporter::createVector));
    m_converters.insert(Line, std::mem_fn(&FigmaImporter::createLine));
    m_converters.insert(Ellipse, std::mem_fn(&FigmaImporter::createEllipse));
    m_converters.insert(RoundedRectangle, std::mem_fn(&FigmaImporter::createRectangle));
    m_converters.insert(BooleanOperation, std::mem_fn(&FigmaImporter::createBooleanOperation));
    m_converters.insert(Text, std::mem_fn(&FigmaImporter::createText));
    // The polygon converter takes one argument more than the table's signature allows, so a lambda
    // supplies it: false for a star, true for a regular polygon.
    m_converters.insert(Star, [](FigmaImporter &importer, const KiwiObject &node, NodeRecord &record,
                                 StyleObjectRef parent) { return importer.createPolygon(node, record, parent, false); });
    m_converters.insert(RegularPolygon,
                        [](FigmaImporter &importer, const KiwiObject &node, NodeRecord &record,
                           StyleObjectRef parent) { return importer.createPolygon(node, record, parent, true); });
    // End of shapes, paints, text
}

void FigmaImporter::resetTree()
{
    if (tree)
        tree->reset();
}

void FigmaImporter::addImage(const QString &key, const QByteArray &data)
{
    StyleObjectTheme *theme = tree->theme();
    // Named after its archive entry, so that converting the same file twice
    // writes the same bytes.
    static const QUuid imageNamespace(QStringLiteral("{3c6f0d52-8e47-4b1a-9f26-1d7a5e3b9c84}"));
    const QUuid uuid = QUuid::createUuidV5(imageNamespace, key.toUtf8());
    // Taken before the resource is added, so it is the index the new one will get. With two
    // resources present the entry records index 2 and the name is Picture3.
    const int count = theme->resourceCount();
    QImage image;
    if (image.loadFromData(data)) {
        images.insert(key, ImageEntry{uuid, count, 0});
        theme->addResource(StyleThemeResource(uuid, QStringLiteral("Picture") + QString::number(count + 1), image,
                                              data, StyleThemeResource::Image));
    } else {
        // Recorded without a resource index, so that nothing that follows the
        // entry can reach the resource of another image.
        images.insert(key, ImageEntry{uuid, -1, 0});
        qWarning("Can't load data for image %s", qPrintable(key));
    }
}

// Searches by uuid instead of trusting the index in the entry, so the answer holds even if the
// resources have changed places. An image that could not be decoded added no resource and so gives
// -1, as do an unknown key and a missing tree.
int FigmaImporter::imageResourceIndex(const QString &key) const
{
    const auto it = images.constFind(key);
    if (it == images.cend() || !tree)
        return -1;
    const QList<StyleThemeResource> &resources = tree->theme()->resources();
    for (int i = 0; i < resources.size(); ++i) {
        if (resources.at(i).uid() == it->uuid)
            return i;
    }
    return -1;
}

int FigmaImporter::nodeType(const KiwiObject &node)
{
    const auto it = node.constFind("type"_kiwi);
    return typeCode(it != node.constEnd(), it != node.constEnd() ? it->toString() : QString());
}

// Tells a node without a type, NoType, from one whose type is not in the table, UnknownType. The
// caller reports presence separately, as an absent member and an empty name would look the same in
// the text.
int FigmaImporter::typeCode(bool present, const QString &name)
{
    if (!present)
        return NoType;
    const KiwiText::UpperMatch matches(name);
    for (const NamedCode &entry : NodeTypes) {
        if (matches(entry.name))
            return entry.code;
    }
    return UnknownType;
}

int FigmaImporter::blendMode(const KiwiObject &node)
{
    const auto it = node.constFind("blendMode"_kiwi);
    // -2 marks an absent member; blendModeComposition turns it into Normal.
    if (it == node.constEnd())
        return -2;
    return m_blendModes.indexOf(*it, BlendModes);
}

bool FigmaImporter::readColor(const KiwiObject &color, QColor &value)
{
    double channels[4] = {1.0, 1.0, 1.0, 1.0};
    // In the members' order: a b g r.
    color.readNumbers({&"a"_kiwi, &"b"_kiwi, &"g"_kiwi, &"r"_kiwi}, channels);
    // The array is in the order a, b, g, r, so red is last: r 1, g 0.5, b 0 and a 0.25 lie in it
    // as 0.25, 0, 0.5, 1. The alpha is set separately from the first entry.
    value.setRgbF(float(channels[3]), float(channels[2]), float(channels[1]), 1.0f);
    value.setAlphaF(float(channels[0]));
    return true;
}

// Without a transform the argument keeps its value, so callers that start from a default
// QTransform go on with the identity.
bool FigmaImporter::readTransform(const KiwiObject &node, QTransform &transform)
{
    const auto it = node.constFind("transform"_kiwi);
    if (it == node.constEnd())
        return false;
    // In the members' order: m00 m01 m02 m10 m11 m12.
    double m[6] = {-1, -1, -1, -1, -1, -1};
    it->toObject().readNumbers({&"m00"_kiwi, &"m01"_kiwi, &"m02"_kiwi, &"m10"_kiwi, &"m11"_kiwi, &"m12"_kiwi}, m);
    // QTransform multiplies row vectors, so the node's matrix goes in transposed and its last
    // column becomes the translation: m02 = 40 and m12 = 25 give dx 40 and dy 25. The fixed 0, 0,
    // 1 keeps the result affine.
    transform.setMatrix(m[0], m[3], 0, m[1], m[4], 0, m[2], m[5], 1);
    return true;
}

// Rounds to one decimal: 0.25 becomes 2.5 + 0.5 = 3 and then 0.3, 0.84 becomes 8.9, is cut to 8
// and gives 0.8, and 0.04 falls to 0. NaN counts as fully opaque.
double FigmaImporter::roundOpacity(double opacity)
{
    // Only a broken file holds values outside 0..1.
    if (qIsNaN(opacity))
        return 1;
    // Bounding first also keeps the conversion to qint64 below within its range.
    opacity = qBound(0.0, opacity, 1.0);
    const double scaled = opacity * 10 + (opacity >= 0 ? 0.5 : -0.5);
    return double(qint64(scaled)) / 10;
}

// Runs the whole conversion: blobs, then the node list with its themes, components and pages, then
// a workspace if no page supplied one, and last the layout of the artboards in rows of three.
// False means that no usable document was built.
bool FigmaImporter::buildDocument()
{
    // Cleared here because the walk sets it deep inside buildRecord, and a value from an earlier
    // run would fail this one.
    m_nodeListBroken = false;
    const KiwiObject root = KiwiValue(&m_canvas, m_canvas.root()).toObject();
    if (!readBlobs(root))
        return false;
    // A broken node list fails the import: an empty document is no success.
    const bool read = readNodeChanges(root) && !m_nodeListBroken;
    // The node tree is built: nothing reads the canvas any more.
    releaseCanvas();
    // A list refused before the walk has not set the flag itself, so it is set here and then
    // agrees with the result in either case.
    if (!read) {
        m_nodeListBroken = true;
        return false;
    }
    // No page became the workspace, so an empty one is made. It is flagged InternalOnly and not
    // Visible, which makes collectArtboards put it behind the shown pages.
    if (!workspaceArtboard) {
        StyleObject *artboard = tree->object(tree->create(newUuid(), QUuid(), StyleObjectKind::Artboard,
                                                          tree->artboards(), -1));
        if (StyleArtboard *workspace = StyleArtboard::cast(artboard))
            workspace->setWorkspace(true);
        artboard->setName(WorkspaceName);
        workspaceArtboard = StyleObjectRef(artboard);
        artboards.append(ArtboardEntry{ArtboardEntry::InternalOnly, artboard});
    }
    report(90);

    QList<ArtboardEntry> ordered;
    // Settles which artboards exist and in what order; fitArtboards then sizes exactly those, and
    // the rows below read the sizes it sets.
    collectArtboards(ordered);
    qint64 total = 0;
    int count = 0;
    fitArtboards(ordered, total, count);
    // Keeps the division below from dividing by zero.
    count = qMax(count, 1);

    // A tenth of the average width in whole units, and at least 10. A total of 4800 over 4
    // artboards gives 48000 / 400 = 120. The workspace is part of the count but adds no width.
    const int gap = int(qMax(double((total * 10) / (qint64(count) * 100)), 10.0));
    double y = gap;
    double rowBottom = gap;
    int i = 0;
    // Fills rows of up to three. With a gap of 10, artboards of 100 x 200 and 300 x 50 go to x 10
    // and 120, and the tallest one puts the next row at y 10 + 200 + 10 = 220. The inner loop
    // moves i on even for entries it skips, so the outer one ends.
    while (i < ordered.size()) {
        double x = gap;
        int placed = 0;
        while (placed < 3 && i < ordered.size()) {
            const ArtboardEntry &entry = ordered.at(i++);
            StyleObject *artboard = entry.artboard;
            // The workspace takes no place in the rows and keeps its position.
            if (artboard == workspaceArtboard.data())
                continue;
            StyleShape *shape = StyleShape::cast(artboard);
            if (!shape)
                continue;
            QSizeF size = artboard->rect().size();
            const bool shown = (entry.flags & ArtboardEntry::Visible) && !(entry.flags & ArtboardEntry::InternalOnly);
            // A size of 0 x 0 is valid; only a negative extent is not. A hidden or internal
            // artboard with such a size is laid out as if it were 10 x 10, while a shown one is
            // passed over without using up a place in the row.
            if (!size.isValid() && !shown)
                size = QSizeF(10, 10);
            if (!size.isValid())
                continue;
            shape->setX(x);
            shape->setY(y);
            ++placed;
            x += size.width() + gap;
            rowBottom = qMax(rowBottom, y + size.height() + gap);
        }
        // rowBottom never falls, so a row in which nothing was placed leaves y where it was.
        y = rowBottom;
    }
    return true;
}

// Lets go of the node array before the canvas it was read from. nodeAt must not be used after
// this, whereas the records keep their own copies of names and guids.
void FigmaImporter::releaseCanvas()
{
    m_nodes = KiwiArray();
    m_canvas.clear();
    m_compact = false;
}

// Blobs are stored under their place in the list, the number by which nodes can refer to them, so
// an empty one is recorded too and the numbering has no gaps.
bool FigmaImporter::readBlobs(const KiwiObject &root)
{
    const KiwiArray list = root.value("blobs"_kiwi).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const KiwiArray bytes = list.at(i).toObject().value("bytes"_kiwi).toArray();
        // Takes the bytes in one piece where the array offers them so. An empty view falls through
        // to the loop, which then stores an empty blob or collects the bytes one by one.
        if (const QByteArrayView view = bytes.byteView(); !view.isEmpty()) {
            blobs.insert(i, view.toByteArray());
            continue;
        }
        QByteArray blob(bytes.size(), Qt::Uninitialized);
        char *out = blob.data();
        for (const KiwiValue byte : bytes)
            *out++ = char(byte.toInt());
        blobs.insert(i, blob);
    }
    return true;
}

// Works in phases that depend on each other: one pass gives each node a record, children are
// grouped and sorted by parent, state groups pass their component on to their symbols, components
// are built, and finally the pages are walked from the root record. A missing guid, a missing
// parent, a repeated node or a loop of parents refuses the whole list.
bool FigmaImporter::readNodeChanges(const KiwiObject &root)
{
    m_nodes = root.value("nodeChanges"_kiwi).toArray();
    QList<qint64> symbols;
    QList<qint64> stateGroups;
    bool haveDocument = false;
    const qsizetype count = nodeCount();
    // One more than the nodes listed, for the root record of guid -1. Parents that are named but
    // never listed can still make the table grow.
    m_records.reserve(count + 1);
    m_recordOf.reserve(count + 1);
    QList<ChildLink> links;
    links.reserve(count);
    // Holds the bytes behind the converted positions, so it has to live until the siblings are
    // sorted.
    QList<QByteArray> converted;
    KiwiNameCodes typeCodes;
    for (qsizetype i = 0; i < count; ++i) {
        NodeHeader header;
        readHeader(nodeAt(i), header, converted, typeCodes);
        const int type = header.type;
        if (!header.guidRead)
            return false;
        const qint64 guid = header.guid;
        QByteArrayView position = header.position;
        qint64 parentGuid = header.parentGuid;
        const bool hasParent = header.hasParent;
        // Only the document may lack a parent. It is hung under guid -1, and this is how the root
        // record comes about where the last walk starts.
        if (!hasParent) {
            if (type != Document)
                return false;
            position = QByteArrayView();
            parentGuid = -1;
        }
        if (type == Document)
            haveDocument = true;
        // The all-ones guid stands for "no node" and roots the walk; a node
        // may neither claim it nor appear twice.
        if (guid == -1 || guid == parentGuid)
            return false;
        // The record may exist already, made when a child listed earlier named this node as its
        // parent; it has no list index yet. One that has an index was listed before, and the
        // repeated node is refused.
        int index = recordOf(guid);
        if (index < 0)
            index = addRecord(guid);
        else if (m_records.at(index).index >= 0)
            return false;
        int parent = recordOf(parentGuid);
        if (parent < 0)
            parent = addRecord(parentGuid);
        // Taken only after both addRecord calls, because a growing table may move its records and
        // leave an earlier reference dangling.
        NodeRecord &record = m_records[index];
        record.index = int(i);
        record.type = type;
        record.name = header.name;
        record.parentGuid = parentGuid;
        record.parent = parent;

        // Maps the key under which overrides name the node to the node's own uuid; readGuidPath
        // translates paths with it.
        if (header.overridden)
            overrideKeys.insert(FigmaFrames::uuidOfGuid(header.overrideKey), FigmaFrames::uuidOfGuid(guid));

        // Each symbol starts as a component of its own with the state's id as component id.
        // propagateStateGroups later replaces the component id for symbols in a state group, while
        // the state id stays.
        if (type == Symbol) {
            record.componentName = record.name;
            record.stateId = newUuid(); // made up; tests give a repeatable source
            record.componentId = record.stateId;
            symbols.append(guid);
        } else if (type == Frame && header.stateGroup) {
            stateGroups.append(guid);
        } else if (type == VariableSet) { // Frames, variables, symbols
            readVariableSet(nodeAt(i), guid);
        } else if (type == Variable) {
            readVariable(nodeAt(i), guid);
        }
        links.append(ChildLink{parent, index, position});
    }
    // Checked before any walk: nodes on a loop of parents cannot be reached from the root and
    // would go missing without an error.
    if (!haveDocument || hasParentCycle())
        return false;

    // Each parent's children in a run, in list order, then in position
    // order; of two children at one position the later one is kept.
    QList<quint32> ends(m_records.size() + 1, 0);
    for (const ChildLink &link : std::as_const(links))
        ++ends[link.parent + 1];
    // Running sums turn the counts into starts. If record 0 has two children, record 1 none and
    // record 2 one, the counts 0, 2, 0, 1 give the firstChild values 0, 2, 2.
    for (qsizetype r = 0; r < m_records.size(); ++r) {
        m_records[r].firstChild = ends.at(r);
        ends[r + 1] += ends.at(r);
    }
    m_childRecords.resize(links.size());
    QList<QByteArrayView> positions(links.size());
    for (const ChildLink &link : std::as_const(links)) {
        NodeRecord &parent = m_records[link.parent];
        // childCount serves as the fill mark while the links are spread out, and holds the number
        // of children once all are placed. The links are taken in list order, so that order is
        // kept within each run.
        const quint32 at = parent.firstChild + parent.childCount++;
        m_childRecords[at] = link.child;
        positions[at] = link.position;
    }
    links = QList<ChildLink>();
    struct Sibling
    {
        QByteArrayView position;
        int child;
    };
    QList<Sibling> siblings;
    for (NodeRecord &parent : m_records) {
        const QByteArrayView *run = positions.constData() + parent.firstChild;
        // Looks for the end of the strictly ascending start of the run. A run that ascends
        // throughout needs no sorting and holds no equal positions, and neither does one with
        // fewer than two children, so these are left as they are.
        quint32 sorted = 1;
        while (sorted < parent.childCount && positionBefore(run[sorted - 1], run[sorted]))
            ++sorted;
        if (sorted >= parent.childCount)
            continue;
        siblings.clear();
        for (quint32 c = 0; c < parent.childCount; ++c)
            siblings.append(Sibling{run[c], m_childRecords.at(parent.firstChild + c)});
        std::stable_sort(siblings.begin(), siblings.end(), [](const Sibling &a, const Sibling &b) {
            return positionBefore(a.position, b.position);
        });
        quint32 kept = 0;
        for (qsizetype c = 0; c < siblings.size(); ++c) {
            // After the sort, a next sibling that does not come later has the same position, so
            // this one gives way to it. The stable sort keeps list order among equals: P at "a", Q
            // at "b" and R at "b" leave P and R.
            if (c + 1 < siblings.size() && !positionBefore(siblings.at(c).position, siblings.at(c + 1).position))
                continue;
            m_childRecords[parent.firstChild + kept++] = siblings.at(c).child;
        }
        // The run only becomes shorter; the slots behind it stay in m_childRecords but are no
        // longer reached through this parent.
        parent.childCount = kept;
    }

    // Has to come before the queue is filled, since it changes the component ids by which the
    // queue is keyed.
    propagateStateGroups(stateGroups);
    queuePendingSymbols(symbols);
    report(60);
    buildThemes(); // Frames, variables, symbols

    // Components in the order their first symbol comes in the list, so that
    // the result does not depend on hash order.
    flags |= BuildingComponentsFlag;
    // One call builds all symbols of a component, so the later symbols of the same component find
    // nothing pending and are skipped.
    for (qint64 symbol : std::as_const(symbols)) {
        const QUuid componentId = m_records.at(recordOf(symbol)).componentId;
        if (pendingSymbols.contains(componentId))
            buildComponent(componentId);
    }
    // Picks up what is left when a component failed part of the way. Each call takes at least one
    // symbol out of the queue, so the loop ends; a broken walk is remembered in m_nodeListBroken,
    // as the results are not looked at here.
    while (!pendingSymbols.isEmpty())
        buildComponent(pendingSymbols.constBegin().key());
    // From here on buildRecord treats a symbol met on a page as an instance.
    flags &= ~BuildingComponentsFlag;

    // The root record stands for no listed node, so it creates nothing, and the walk goes straight
    // on to the document beneath it.
    return buildNode(-1, StyleObjectRef());
}

// The new record knows only its guid until its node turns up in the list. Adding one may move the
// table, so references to records must not be held across the call.
int FigmaImporter::addRecord(qint64 guid)
{
    const int index = int(m_records.size());
    NodeRecord &record = m_records.emplace_back();
    record.guid = guid;
    m_recordOf.insert(guid, index);
    return index;
}

// A copy keyed by guid, which also holds the root at -1 and parents that were named but never
// listed. Changes to it do not reach the importer's table.
QHash<qint64, FigmaImporter::NodeRecord> FigmaImporter::nodeRecords() const
{
    QHash<qint64, NodeRecord> records;
    for (const NodeRecord &record : m_records)
        records.insert(record.guid, record);
    return records;
}

// Gives the children in position order with duplicates of a position already dropped, so it is
// meaningful only after readNodeChanges has sorted the runs. An unknown guid gives an empty list.
QList<qint64> FigmaImporter::nodeChildren(qint64 guid) const
{
    QList<qint64> children;
    if (const int index = recordOf(guid); index >= 0) {
        const NodeRecord &record = m_records.at(index);
        for (quint32 c = 0; c < record.childCount; ++c)
            children.append(m_records.at(m_childRecords.at(record.firstChild + c)).guid);
    }
    return children;
}

// Follows the parents up from each record. With A under B and B under A, starting at A marks both
// with 1 and then meets A's mark again, which is the loop. Each record is marked once, so the
// total work grows with the number of records and not with the depth.
bool FigmaImporter::hasParentCycle() const
{
    // By record: 1 on the chain being followed, 2 known to end outside any
    // loop. Records of listed nodes have a parent's; the others end a chain.
    QVector<quint8> state(m_records.size(), 0);
    QList<int> chain;
    for (int start = 0; start < int(m_records.size()); ++start) {
        chain.clear();
        int index = start;
        while (m_records.at(index).index >= 0) {
            quint8 &mark = state[index];
            if (mark == 2)
                break;
            if (mark == 1)
                return true;
            mark = 1;
            chain.append(index);
            index = m_records.at(index).parent;
        }
        // The chain ended at an unlisted record or at one already cleared, so all its members are
        // cleared too and later chains stop at them.
        for (int done : std::as_const(chain))
            state[done] = 2;
    }
    return false;
}

// Makes the children of a state group states of one component. The first child with a component id
// lends it to all, and the group's name becomes the component's name: two symbols with ids X and Y
// both end up with X.
void FigmaImporter::propagateStateGroups(const QList<qint64> &stateGroups)
{
    for (qint64 group : stateGroups) {
        const int groupIndex = recordOf(group);
        if (groupIndex < 0)
            continue;
        const NodeRecord &groupRecord = m_records.at(groupIndex);
        const QString name = groupRecord.name;
        const int *first = m_childRecords.constData() + groupRecord.firstChild;
        const int *last = first + groupRecord.childCount;
        QUuid shared;
        for (const int *child = first; child != last; ++child) {
            if (!m_records.at(*child).componentId.isNull()) {
                shared = m_records.at(*child).componentId;
                break;
            }
        }
        // Applies to each child of the group, symbol or not; if none had a component id, the
        // shared one is null.
        for (const int *child = first; child != last; ++child) {
            NodeRecord &record = m_records[*child];
            record.componentName = name;
            record.componentId = shared;
        }
    }
}

// Files each symbol under its component id, so the symbols of one state group lie together under
// one key and buildComponent can take them as a set.
void FigmaImporter::queuePendingSymbols(const QList<qint64> &symbols)
{
    pendingSymbols.clear();
    for (qint64 symbol : symbols) {
        const int index = recordOf(symbol);
        if (index < 0)
            break;
        pendingSymbols.insert(m_records.at(index).componentId, symbol);
    }
}

// Builds all pending symbols of one component beneath the tree's components and returns its
// master. The result is null when a symbol fails, or when the tree has no entry for the component
// afterwards.
StyleObject *FigmaImporter::buildComponent(const QUuid &componentId)
{
    while (pendingSymbols.contains(componentId)) {
        const qint64 guid = pendingSymbols.value(componentId);
        // Taken out before it is built, so that a request for the same component made during the
        // build does not start this symbol a second time.
        pendingSymbols.remove(componentId, guid);
        if (!buildNode(guid, tree->components()))
            return nullptr;
    }
    const StyleComponentEntry *entry = tree->findComponentEntry(componentId);
    return entry ? entry->master : nullptr;
}

bool FigmaImporter::isStackContainer(StyleObject *object) const
{
    return horizontalStacks.contains(object) || verticalStacks.contains(object);
}

// A guid without a record gives false, the same as a failed walk.
bool FigmaImporter::buildNode(qint64 guid, StyleObjectRef parent)
{
    const int index = recordOf(guid);
    return index >= 0 && buildRecord(index, parent);
}

// Builds one node and then its children beneath it. False stands for a broken list only: a node
// that yields no object still returns true, and its children are built with a null parent.
bool FigmaImporter::buildRecord(int index, StyleObjectRef parent)
{
    // The table holds its size through the walk: the record stays put.
    NodeRecord &record = m_records[index];
    // Only a malformed list can reach a node again while it is being built, or
    // nest deeper than any real document.
    if (record.walking || m_walkDepth >= m_limits.maxNodeDepth) {
        // The flag carries the failure up to buildDocument even where a caller ignores the result,
        // as the component loops do.
        m_nodeListBroken = true;
        return false;
    }
    record.walking = true;
    ++m_walkDepth;
    // Undoes the mark and the depth on each way out. Without it a symbol that failed or returned
    // early would look as if it were still being built.
    const auto leave = qScopeGuard([this, &record] {
        record.walking = false;
        --m_walkDepth;
    });

    // Declared ahead of the guard that captures it by reference, so it is still alive when the
    // guard runs.
    StyleObjectRef created;
    // On every way out, also when a child fails the walk.
    const auto dropUnplaced = qScopeGuard([this, &created] { discardUnplaced(created); });
    if (record.index >= 0 && record.index < nodeCount()) {
        const KiwiObject node = nodeAt(record.index);
        int type = record.type;
        // An internal page is left out together with its children, without being an error. Symbols
        // on it are still built, because the queue of components is filled from the whole list.
        if (type == Canvas && node.value("internalOnly"_kiwi).toBool())
            return true;
        // Outside the component pass a symbol met on a page is an instance of
        // the component built from it.
        if (!(flags & BuildingComponentsFlag) && type == Symbol)
            type = Instance;
        created = createNode(type, node, record, parent);
        // An instance's content comes from its component.
        if (type == Instance) {
            finishLayout(created); // Frames, variables, symbols
            return true;
        }
    }
    const quint32 first = record.firstChild;
    const quint32 count = record.childCount;
    // Stacks get their children in position order, other parents from the last to the first.
    // finishLayout then orders a stack's children by coordinate, and their index decides between
    // equal ones.
    if (created && isStackContainer(created.data())) {
        for (quint32 c = 0; c < count; ++c) {
            if (!buildRecord(m_childRecords.at(first + c), created))
                return false;
        }
    } else {
        // c is unsigned and so runs from count down to 1, with the index one less; a test for c >=
        // 0 would never fail.
        for (quint32 c = count; c > 0; --c) {
            if (!buildRecord(m_childRecords.at(first + c - 1), created))
                return false;
        }
    }
    // Comes after the children because it measures and moves them.
    finishLayout(created); // Frames, variables, symbols
    return true;
}

void FigmaImporter::discardUnplaced(StyleObjectRef created)
{
    // A malformed list can put a node under one that holds no children; what
    // was made for it then belongs to no tree and is dropped, not leaked.
    StyleObject *object = created.data();
    // An object with a parent has been placed and stays. The tree's own containers are spared as
    // well: for a document node, created is the artboards container itself.
    if (!object || object->parent() || object->kind() == StyleObjectKind::Root
        || object->kind() == StyleObjectKind::Components || object->kind() == StyleObjectKind::Artboards)
        return;
    // Goes through the whole subtree to take its objects out of the maps keyed by address. An
    // entry left behind would make a later object at the same address pass for a stack or a fitted
    // group.
    QList<StyleObject *> pending{object};
    while (!pending.isEmpty()) {
        StyleObject *next = pending.takeLast();
        horizontalStacks.remove(next);
        verticalStacks.remove(next);
        resizeToFitGroups.remove(next);
        if (const IStyleObjectContainer *container = IStyleObjectContainer::cast(next)) {
            for (int i = 0; i < container->count(); ++i)
                pending.append(container->childAt(i).data());
        }
    }
    // Comes last, since the loop above still reads the objects.
    tree->remove(created);
}

// Style definitions are sorted out before the type is looked at, so a rectangle or text that
// carries a style never becomes an object. The result is also null for a type without a converter.
StyleObjectRef FigmaImporter::createNode(int type, const KiwiObject &node, NodeRecord &record,
                                         StyleObjectRef parent)
{
    // Shared styles are definitions, not objects.
    if (const KiwiValue styleType = node.value("styleType"_kiwi); !styleType.toString().isEmpty()) {
        // Shapes, paints, text: a fill style may name the image it paints with.
        if (styleType.upperEquals("FILL"))
            readFillStyle(node);
        else if (styleType.upperEquals("TEXT"))
            readTextStyleDefinition(node, record);
        return StyleObjectRef();
    }
    // The document makes nothing new: its pages are placed in the container the tree already has.
    if (type == Document)
        return tree->artboards();
    const auto converter = m_converters.constFind(type);
    if (converter == m_converters.cend())
        return StyleObjectRef();
    return converter.value()(*this, node, record, parent);
}

// Turns a page into an artboard with its background, blend mode, opacity and offset. Its size
// stays 0 until fitArtboards measures the children, and the offset set here is replaced for each
// artboard that buildDocument lays out in rows.
StyleObjectRef FigmaImporter::createCanvas(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    const QUuid uuid = FigmaFrames::uuidOfGuid(record.guid);
    const bool internalOnly = node.value("internalOnly"_kiwi).toBool(false);
    const bool visible = node.value("visible"_kiwi).toBool(true);
    // collectArtboards takes this number off the artboards to find out whether the file has a
    // single ordinary page.
    if (internalOnly)
        ++internalPageCount;
    const bool workspace = record.name == InternalOnlyCanvas;
    const quint8 entryFlags =
        quint8((visible ? ArtboardEntry::Visible : 0) | (internalOnly ? ArtboardEntry::InternalOnly : 0));
    // Pages belong under the artboards container even in a malformed list.
    if (!parent || parent.kind() != StyleObjectKind::Artboards)
        parent = tree->artboards();
    StyleObject *artboard =
        createArtboard(uuid, workspace ? WorkspaceName : record.name, workspace, entryFlags, parent);
    if (!artboard)
        return StyleObjectRef();

    StyleShape *shape = StyleShape::cast(artboard);
    if (node.value("backgroundEnabled"_kiwi).toBool(false)) {
        // Starts out invalid and stays so without a backgroundColor, which the test below relies
        // on.
        QColor color;
        const auto background = node.constFind("backgroundColor"_kiwi);
        if (background != node.constEnd())
            readColor(background->toObject(), color);
        const auto opacity = node.constFind("backgroundOpacity"_kiwi);
        // Without a colour the page keeps no fill: an invalid colour would be
        // stored as opaque black.
        if (color.isValid()) {
            // The background's opacity is folded into the alpha of the colour, so 0.5 and 0.5 give
            // 0.25. The fill itself is therefore given an opacity of 1, or the factor would count
            // twice.
            if (opacity != node.constEnd())
                color.setAlphaF(float(color.alphaF() * opacity->toDouble()));
            StyleShapeFill fill;
            fill.setColor(color);
            fill.setOpacity(1.0);
            shape->setFill(fill);
        }
    }
    shape->setComposition(IStyleShapeAppearance::Composition(blendModeComposition(blendMode(node))));
    shape->setOpacity(roundOpacity(node.value("opacity"_kiwi).toDouble(1.0)));
    QTransform transform;
    // The result can be ignored: without a transform the identity remains and the page goes to 0,
    // 0. Only the translation is used, not a rotation or scale.
    readTransform(node, transform);
    shape->setPosition(QPointF(transform.dx(), transform.dy()));
    if (StyleShapeContainer *container = StyleShapeContainer::cast(artboard)) {
        container->setFrameWidth(0);
        container->setFrameHeight(0);
    }
    return StyleObjectRef(artboard);
}

// Creates the artboard and enters it in the artboards list, from which collectArtboards later
// draws the final order. An object made without this entry would be neither fitted nor laid out.
StyleObject *FigmaImporter::createArtboard(const QUuid &uuid, const QString &name, bool workspace,
                                           quint8 entryFlags, StyleObjectRef parent)
{
    StyleObject *artboard = tree->object(tree->create(uuid, QUuid(), StyleObjectKind::Artboard, parent, -1));
    if (!artboard)
        return nullptr;
    if (workspace) {
        // Remembering it keeps buildDocument from adding a second workspace.
        workspaceArtboard = StyleObjectRef(artboard);
        if (StyleArtboard *board = StyleArtboard::cast(artboard))
            board->setWorkspace(true);
    }
    artboard->setName(name);
    artboards.append(ArtboardEntry{entryFlags, artboard});
    return artboard;
}

void FigmaImporter::collectArtboards(QList<ArtboardEntry> &ordered)
{
    // Modes 1 and 2 split a page made only of clipped groups (frames) into
    // one artboard per group; mode 1 only when the file has a single page.
    const bool split = mode == 2 || (mode == 1 && artboards.size() - internalPageCount == 1);
    // Hidden and internal artboards and the workspace wait here and follow the shown pages, with
    // their order among themselves kept.
    QList<ArtboardEntry> later;
    for (const ArtboardEntry &entry : std::as_const(artboards)) {
        const bool shown = (entry.flags & ArtboardEntry::Visible) && !(entry.flags & ArtboardEntry::InternalOnly);
        if (shown && entry.artboard != workspaceArtboard.data()) {
            // A page that was split is not added itself; splitPage is given the ordered list for
            // what takes its place.
            if (split && splitPage(entry.artboard, ordered)) // Frames, variables, symbols
                continue;
            ordered.append(entry);
        } else {
            later.append(entry);
        }
    }
    ordered.append(later);
    artboards.clear();
}

// Sizes each artboard to the bounds of its children and adds up the widths for the gap in
// buildDocument. The workspace is only counted and keeps its size.
void FigmaImporter::fitArtboards(const QList<ArtboardEntry> &ordered, qint64 &total, int &count)
{
    for (const ArtboardEntry &entry : ordered) {
        StyleObject *artboard = entry.artboard;
        if (artboard == workspaceArtboard.data()) {
            ++count;
            continue;
        }
        StyleShapeContainer *container = StyleShapeContainer::cast(artboard);
        if (!container)
            continue;
        const QList<StyleObject *> children = container->children();
        // A null rect leaves the other one as it is when united, so the first shape sets the
        // bounds, and a page without shapes ends up 0 x 0 with no offset.
        QRectF united;
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            if (const StyleShape *shape = StyleShape::cast(*child))
                united = united.united(shape->geometry());
        }
        container->setFrameWidth(united.width());
        container->setFrameHeight(united.height());
        // Widths from a broken file could pass what the sum holds.
        const double sum = double(total) + container->frameWidth();
        // The bound keeps the conversion to qint64 and the later multiplication by 10 in range; a
        // width that is not a number leaves the total as it was.
        total = qIsNaN(sum) ? total : qint64(qBound(-1e9, sum, 1e9));
        ++count;
        const QPointF offset = united.topLeft();
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            StyleShape *shape = StyleShape::cast(*child);
            if (!shape)
                continue;
            (*child)->beginUpdate();
            // Moves the content so that its top left comes to the artboard's origin. Children at
            // (50, 20) and (200, 80) go to (0, 0) and (150, 60).
            shape->setPosition(shape->position() - offset);
            (*child)->endUpdate();
        }
    }
}

// Reads the way to an object nested in instances, outermost step first. The path is cleared
// beforehand, and an empty list of guids gives false.
bool FigmaImporter::readGuidPath(const KiwiObject &node, QList<QUuid> &path) const
{
    path.clear();
    const KiwiArray guids =
        node.value("guidPath"_kiwi).toObject().value("guids"_kiwi).toArray();
    for (const KiwiValue &guid : guids) {
        QUuid uuid = guidUuid(guid.toObject());
        const auto mapped = overrideKeys.constFind(uuid);
        // A step may name a node by its override key; it is replaced by the node's own uuid, and a
        // guid without a mapping is used as it is.
        if (mapped != overrideKeys.cend())
            uuid = mapped.value();
        path.append(uuid);
    }
    return !guids.isEmpty();
}

// Follows the path one component at a time: each step is looked up in the object found by the step
// before. An empty path, or a start that is no component, gives null.
StyleObject *FigmaImporter::findByGuidPath(StyleObject *object, const QList<QUuid> &path) const
{
    StyleObject *found = nullptr;
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    for (qsizetype i = 0; i < path.size() && component; ++i) {
        const QList<QUuid> values = component->inheritedValues(path.at(i));
        // A step has to lead to exactly one object; none or several make the path unusable rather
        // than picking one.
        if (values.size() != 1)
            return nullptr;
        found = tree->object(tree->find(values.first()));
        if (!found)
            return nullptr;
        component = StyleComponentMeta::cast(found);
    }
    return found;
}
