// The node tree of a decoded canvas: node table, walk, page artboards and
// their placement.
#include "design/import/figma/FigmaImporter.h"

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

const QString InternalOnlyCanvas = QStringLiteral("Internal Only Canvas");
const QString WorkspaceName = QStringLiteral("Workspace");

struct NamedCode
{
    const char *name;
    int code;
};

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

constexpr const char *BlendModes[] = {
    "PASS_THROUGH", "NORMAL", "DARKEN", "MULTIPLY", "LINEAR_BURN", "COLOR_BURN", "LIGHTEN",
    "SCREEN", "LINEAR_DODGE", "COLOR_DODGE", "OVERLAY", "SOFT_LIGHT", "HARD_LIGHT", "DIFFERENCE",
    "EXCLUSION", "HUE", "SATURATION", "COLOR", "LUMINOSITY",
};

// Reads "sessionID" and "localID" of a guid object into the packed form.
bool packedGuid(const KiwiObject &guid, qint64 &value)
{
    const auto sessionID = guid.constFind("sessionID"_kiwi);
    const auto localID = guid.constFind("localID"_kiwi);
    if (sessionID == guid.constEnd() || localID == guid.constEnd())
        return false;
    const qint64 session = sessionID->toInteger(-1);
    const qint64 local = localID->toInteger(-1);
    value = qint64(quint64(local) << 32 | (quint64(session) & 0xffffffffu));
    return true;
}

QUuid uuidOfGuid(qint64 guid)
{
    return guidToUuid(qint64(quint32(quint64(guid) >> 32)), qint64(quint32(quint64(guid))));
}

// What the first pass over the node list reads of each node.
struct NodeHeader
{
    QString type;
    bool typed = false;
    bool guidRead = false;
    qint64 guid = -1;
    bool hasParent = false;
    QByteArray position;
    qint64 parentGuid = -1;
    QString name;
    bool overridden = false;
    qint64 overrideKey = -1;
    bool stateGroup = false;
};

void readHeader(const KiwiObject &node, NodeHeader &header)
{
    const auto type = node.constFind("type"_kiwi);
    header.typed = type != node.constEnd();
    if (header.typed)
        header.type = type->toString();
    header.guidRead = packedGuid(node.value("guid"_kiwi).toObject(), header.guid);
    const KiwiObject parentIndex = node.value("parentIndex"_kiwi).toObject();
    header.hasParent = !parentIndex.isEmpty() && parentIndex.contains("position"_kiwi);
    if (header.hasParent) {
        header.position = parentIndex.value("position"_kiwi).toLatin1();
        header.hasParent = readGuid(parentIndex, "guid"_kiwi, header.parentGuid);
    }
    header.name = node.value("name"_kiwi).toString();
    header.overridden = node.contains("overrideKey"_kiwi)
        && readGuid(node, "overrideKey"_kiwi, header.overrideKey);
    header.stateGroup = node.value("isStateGroup"_kiwi).toBool();
}

} // namespace

bool readGuid(const KiwiObject &object, const QString &member, qint64 &guid)
{
    return packedGuid(object.value(member).toObject(), guid);
}

bool readGuid(const KiwiObject &object, const KiwiName &member, qint64 &guid)
{
    return packedGuid(object.value(member).toObject(), guid);
}

QUuid guidToUuid(qint64 first, qint64 second)
{
    const quint64 a = quint64(first);
    const quint64 b = quint64(second);
    return QUuid(uint(a & 0xffffffffu), ushort((a >> 32) & 0xffff), ushort((a >> 48) & 0xffff), uchar(b),
                 uchar(b >> 8), uchar(b >> 16), uchar(b >> 24), uchar(b >> 32), uchar(b >> 40), uchar(b >> 48),
                 uchar(b >> 56));
}

QUuid guidUuid(const KiwiObject &guid)
{
    return guidToUuid(guid.value("localID"_kiwi).toInteger(-1),
                      guid.value("sessionID"_kiwi).toInteger(-1));
}

int blendModeComposition(int blendMode)
{
    using C = IStyleShapeAppearance;
    switch (blendMode) {
    case 0: return C::PassThrough;
    case 2: return C::Darken;
    case 3: return C::Multiply;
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
    default: return C::Normal;
    }
}

void FigmaImporter::registerConverters()
{
    // Page converter; the converters of frames, shapes, text and symbols are
    // registered here as they are written.
    m_converters.insert(Canvas, std::mem_fn(&FigmaImporter::createCanvas));
    // Frames, variables, symbols
    m_converters.insert(Frame, std::mem_fn(&FigmaImporter::createFrame));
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
    if (it == node.constEnd())
        return -2;
    const QString mode = it->toString();
    const KiwiText::UpperMatch matches(mode);
    for (int i = 0; i < int(std::size(BlendModes)); ++i) {
        if (matches(BlendModes[i]))
            return i;
    }
    return -1;
}

bool FigmaImporter::readColor(const KiwiObject &color, QColor &value)
{
    value.setRgbF(float(color.value("r"_kiwi).toDouble(1.0)),
                  float(color.value("g"_kiwi).toDouble(1.0)),
                  float(color.value("b"_kiwi).toDouble(1.0)), 1.0f);
    value.setAlphaF(float(color.value("a"_kiwi).toDouble(1.0)));
    return true;
}

bool FigmaImporter::readTransform(const KiwiObject &node, QTransform &transform)
{
    const auto it = node.constFind("transform"_kiwi);
    if (it == node.constEnd())
        return false;
    const KiwiObject m = it->toObject();
    auto entry = [&m](const KiwiName &name) { return m.value(name).toDouble(-1); };
    transform.setMatrix(entry("m00"_kiwi), entry("m10"_kiwi), 0, entry("m01"_kiwi), entry("m11"_kiwi), 0,
                        entry("m02"_kiwi), entry("m12"_kiwi), 1);
    return true;
}

double FigmaImporter::roundOpacity(double opacity)
{
    // Only a broken file holds values outside 0..1.
    if (qIsNaN(opacity))
        return 1;
    opacity = qBound(0.0, opacity, 1.0);
    const double scaled = opacity * 10 + (opacity >= 0 ? 0.5 : -0.5);
    return double(qint64(scaled)) / 10;
}

bool FigmaImporter::buildDocument()
{
    m_nodeListBroken = false;
    const KiwiObject root = KiwiValue(&m_canvas, m_canvas.root()).toObject();
    if (!readBlobs(root))
        return false;
    // A broken node list fails the import: an empty document is no success.
    const bool read = readNodeChanges(root) && !m_nodeListBroken;
    // The node tree is built: nothing reads the canvas any more.
    releaseCanvas();
    if (!read) {
        m_nodeListBroken = true;
        return false;
    }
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
    collectArtboards(ordered);
    qint64 total = 0;
    int count = 0;
    fitArtboards(ordered, total, count);
    count = qMax(count, 1);

    const int gap = int(qMax(double((total * 10) / (qint64(count) * 100)), 10.0));
    double y = gap;
    double rowBottom = gap;
    int i = 0;
    while (i < ordered.size()) {
        double x = gap;
        int placed = 0;
        while (placed < 3 && i < ordered.size()) {
            const ArtboardEntry &entry = ordered.at(i++);
            StyleObject *artboard = entry.artboard;
            if (artboard == workspaceArtboard.data())
                continue;
            StyleShape *shape = StyleShape::cast(artboard);
            if (!shape)
                continue;
            QSizeF size = artboard->rect().size();
            const bool shown = (entry.flags & ArtboardEntry::Visible) && !(entry.flags & ArtboardEntry::InternalOnly);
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
        y = rowBottom;
    }
    return true;
}

void FigmaImporter::releaseCanvas()
{
    m_nodes = KiwiArray();
    m_canvas.clear();
    m_compact = false;
}

bool FigmaImporter::readBlobs(const KiwiObject &root)
{
    const KiwiArray list = root.value("blobs"_kiwi).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const KiwiArray bytes = list.at(i).toObject().value("bytes"_kiwi).toArray();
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

bool FigmaImporter::readNodeChanges(const KiwiObject &root)
{
    m_nodes = root.value("nodeChanges"_kiwi).toArray();
    QList<qint64> symbols;
    QList<qint64> stateGroups;
    bool haveDocument = false;
    const qsizetype count = nodeCount();
    nodeTable.reserve(count + 1);
    for (qsizetype i = 0; i < count; ++i) {
        NodeHeader header;
        readHeader(nodeAt(i), header);
        const int type = typeCode(header.typed, header.type);
        if (!header.guidRead)
            return false;
        const qint64 guid = header.guid;
        QByteArray position = header.position;
        qint64 parentGuid = header.parentGuid;
        const bool hasParent = header.hasParent;
        if (!hasParent) {
            if (type != Document)
                return false;
            position.clear();
            parentGuid = -1;
        }
        if (type == Document)
            haveDocument = true;
        // The all-ones guid stands for "no node" and roots the walk; a node
        // may neither claim it nor appear twice.
        if (guid == -1 || guid == parentGuid)
            return false;
        auto it = nodeTable.find(guid);
        if (it == nodeTable.end()) {
            it = nodeTable.insert(guid, NodeRecord());
        } else if (it->index >= 0) {
            return false;
        }
        it->index = int(i);
        it->type = type;
        it->name = header.name;
        it->guid = guid;
        it->parentGuid = parentGuid;

        if (header.overridden)
            overrideKeys.insert(uuidOfGuid(header.overrideKey), uuidOfGuid(guid));

        if (type == Symbol) {
            it->componentName = it->name;
            it->stateId = newUuid(); // made up; tests give a repeatable source
            it->componentId = it->stateId;
            symbols.append(guid);
        } else if (type == Frame && header.stateGroup) {
            stateGroups.append(guid);
        } else if (type == VariableSet) { // Frames, variables, symbols
            readVariableSet(nodeAt(i), guid);
        } else if (type == Variable) {
            readVariable(nodeAt(i), guid);
        }

        auto parent = nodeTable.find(parentGuid);
        if (parent == nodeTable.end())
            parent = nodeTable.insert(parentGuid, NodeRecord());
        // Lists give siblings mostly in position order: the hint at the end
        // then saves the search.
        parent->children.insert(parent->children.cend(), position, guid);
    }
    if (!haveDocument || hasParentCycle())
        return false;
    propagateStateGroups(stateGroups);
    queuePendingSymbols(symbols);
    report(60);
    buildThemes(); // Frames, variables, symbols

    // Components in the order their first symbol comes in the list, so that
    // the result does not depend on hash order.
    flags |= BuildingComponentsFlag;
    for (qint64 symbol : std::as_const(symbols)) {
        const QUuid componentId = nodeTable.value(symbol).componentId;
        if (pendingSymbols.contains(componentId))
            buildComponent(componentId);
    }
    while (!pendingSymbols.isEmpty())
        buildComponent(pendingSymbols.constBegin().key());
    flags &= ~BuildingComponentsFlag;

    return buildNode(-1, StyleObjectRef());
}

bool FigmaImporter::hasParentCycle() const
{
    // By node index, which every listed node has and no other: 1 on the
    // chain being followed, 2 known to end outside any loop.
    QVector<quint8> state(nodeCount(), 0);
    QList<int> chain;
    for (auto it = nodeTable.cbegin(); it != nodeTable.cend(); ++it) {
        chain.clear();
        const NodeRecord *record = &it.value();
        while (record->index >= 0) {
            quint8 &mark = state[record->index];
            if (mark == 2)
                break;
            if (mark == 1)
                return true;
            mark = 1;
            chain.append(record->index);
            const auto parent = nodeTable.constFind(record->parentGuid);
            if (parent == nodeTable.cend())
                break;
            record = &parent.value();
        }
        for (int done : std::as_const(chain))
            state[done] = 2;
    }
    return false;
}

void FigmaImporter::propagateStateGroups(const QList<qint64> &stateGroups)
{
    for (qint64 group : stateGroups) {
        const auto groupIt = nodeTable.constFind(group);
        if (groupIt == nodeTable.cend())
            continue;
        const QString name = groupIt->name;
        const QList<qint64> children = groupIt->children.values();
        QUuid shared;
        for (qint64 child : children) {
            const auto it = nodeTable.constFind(child);
            if (it != nodeTable.cend() && !it->componentId.isNull()) {
                shared = it->componentId;
                break;
            }
        }
        for (qint64 child : children) {
            auto it = nodeTable.find(child);
            if (it == nodeTable.end())
                continue;
            it->componentName = name;
            it->componentId = shared;
        }
    }
}

void FigmaImporter::queuePendingSymbols(const QList<qint64> &symbols)
{
    pendingSymbols.clear();
    for (qint64 symbol : symbols) {
        const auto it = nodeTable.constFind(symbol);
        if (it == nodeTable.cend())
            break;
        pendingSymbols.insert(it->componentId, symbol);
    }
}

StyleObject *FigmaImporter::buildComponent(const QUuid &componentId)
{
    while (pendingSymbols.contains(componentId)) {
        const qint64 guid = pendingSymbols.value(componentId);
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

bool FigmaImporter::buildNode(qint64 guid, StyleObjectRef parent)
{
    const auto it = nodeTable.find(guid);
    if (it == nodeTable.end())
        return false;
    // Only a malformed list can reach a node again while it is being built, or
    // nest deeper than any real document.
    if (m_walking.contains(guid) || m_walkDepth >= m_limits.maxNodeDepth) {
        m_nodeListBroken = true;
        return false;
    }
    m_walking.insert(guid);
    ++m_walkDepth;
    const auto leave = qScopeGuard([this, guid] {
        m_walking.remove(guid);
        --m_walkDepth;
    });

    NodeRecord &record = *it;
    StyleObjectRef created;
    // On every way out, also when a child fails the walk.
    const auto dropUnplaced = qScopeGuard([this, &created] { discardUnplaced(created); });
    if (record.index >= 0 && record.index < nodeCount()) {
        const KiwiObject node = nodeAt(record.index);
        int type = record.type;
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
    const QMap<QByteArray, qint64> children = record.children;
    if (created && isStackContainer(created.data())) {
        for (auto child = children.cbegin(); child != children.cend(); ++child) {
            if (!buildNode(child.value(), created))
                return false;
        }
    } else {
        for (auto child = children.cend(); child != children.cbegin();) {
            --child;
            if (!buildNode(child.value(), created))
                return false;
        }
    }
    finishLayout(created); // Frames, variables, symbols
    return true;
}

void FigmaImporter::discardUnplaced(StyleObjectRef created)
{
    // A malformed list can put a node under one that holds no children; what
    // was made for it then belongs to no tree and is dropped, not leaked.
    StyleObject *object = created.data();
    if (!object || object->parent() || object->kind() == StyleObjectKind::Root
        || object->kind() == StyleObjectKind::Components || object->kind() == StyleObjectKind::Artboards)
        return;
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
    tree->remove(created);
}

StyleObjectRef FigmaImporter::createNode(int type, const KiwiObject &node, NodeRecord &record,
                                         StyleObjectRef parent)
{
    // Shared styles are definitions, not objects.
    if (const KiwiValue styleType = node.value("styleType"_kiwi); !styleType.toString().isEmpty()) {
        // Shapes, paints, text: a fill style may name the image it paints with.
        if (styleType.upperEquals("FILL"))
            readFillStyle(node);
        return StyleObjectRef();
    }
    if (type == Document)
        return tree->artboards();
    const auto converter = m_converters.constFind(type);
    if (converter == m_converters.cend())
        return StyleObjectRef();
    return converter.value()(*this, node, record, parent);
}

StyleObjectRef FigmaImporter::createCanvas(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    const QUuid uuid = uuidOfGuid(record.guid);
    const bool internalOnly = node.value("internalOnly"_kiwi).toBool(false);
    const bool visible = node.value("visible"_kiwi).toBool(true);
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
        QColor color;
        const auto background = node.constFind("backgroundColor"_kiwi);
        if (background != node.constEnd())
            readColor(background->toObject(), color);
        const auto opacity = node.constFind("backgroundOpacity"_kiwi);
        // Without a colour the page keeps no fill: an invalid colour would be
        // stored as opaque black.
        if (color.isValid()) {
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
    readTransform(node, transform);
    shape->setPosition(QPointF(transform.dx(), transform.dy()));
    if (StyleShapeContainer *container = StyleShapeContainer::cast(artboard)) {
        container->setFrameWidth(0);
        container->setFrameHeight(0);
    }
    return StyleObjectRef(artboard);
}

StyleObject *FigmaImporter::createArtboard(const QUuid &uuid, const QString &name, bool workspace,
                                           quint8 entryFlags, StyleObjectRef parent)
{
    StyleObject *artboard = tree->object(tree->create(uuid, QUuid(), StyleObjectKind::Artboard, parent, -1));
    if (!artboard)
        return nullptr;
    if (workspace) {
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
    QList<ArtboardEntry> later;
    for (const ArtboardEntry &entry : std::as_const(artboards)) {
        const bool shown = (entry.flags & ArtboardEntry::Visible) && !(entry.flags & ArtboardEntry::InternalOnly);
        if (shown && entry.artboard != workspaceArtboard.data()) {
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
        QRectF united;
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            if (const StyleShape *shape = StyleShape::cast(*child))
                united = united.united(shape->geometry());
        }
        container->setFrameWidth(united.width());
        container->setFrameHeight(united.height());
        // Widths from a broken file could pass what the sum holds.
        const double sum = double(total) + container->frameWidth();
        total = qIsNaN(sum) ? total : qint64(qBound(-1e9, sum, 1e9));
        ++count;
        const QPointF offset = united.topLeft();
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            StyleShape *shape = StyleShape::cast(*child);
            if (!shape)
                continue;
            (*child)->beginUpdate();
            shape->setPosition(shape->position() - offset);
            (*child)->endUpdate();
        }
    }
}

bool FigmaImporter::readGuidPath(const KiwiObject &node, QList<QUuid> &path) const
{
    path.clear();
    const KiwiArray guids =
        node.value("guidPath"_kiwi).toObject().value("guids"_kiwi).toArray();
    for (const KiwiValue &guid : guids) {
        QUuid uuid = guidUuid(guid.toObject());
        const auto mapped = overrideKeys.constFind(uuid);
        if (mapped != overrideKeys.cend())
            uuid = mapped.value();
        path.append(uuid);
    }
    return !guids.isEmpty();
}

StyleObject *FigmaImporter::findByGuidPath(StyleObject *object, const QList<QUuid> &path) const
{
    StyleObject *found = nullptr;
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    for (qsizetype i = 0; i < path.size() && component; ++i) {
        const QList<QUuid> values = component->inheritedValues(path.at(i));
        if (values.size() != 1)
            return nullptr;
        found = tree->object(tree->find(values.first()));
        if (!found)
            return nullptr;
        component = StyleComponentMeta::cast(found);
    }
    return found;
}
