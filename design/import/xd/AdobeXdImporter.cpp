/*
 * Reads a zipped design document and builds its theme, artboards and nodes in a
 * StyleObjectTreeMeta. Both import overloads reset the state through start and hand a device to
 * readArchive, which goes over the entries twice. The first pass fills the theme and creates the
 * artboards; the second reads the node scenes into them, so the passes cannot be swapped. Member
 * tables carry group names, clip paths and gradients from the library to later steps. Generated
 * ids come from a seed and a counter and therefore depend on the order of calls.
 */
#include "design/import/xd/AdobeXdImporter.h"

#include "design/import/xd/AdobeXdArchive.h"
#include "design/import/xd/AdobeXdImporter_p.h"

#include "design/format/DesignFileFormat.h"
#include "design/format/IStyleReaderProgress.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonParseError>
#include <QObject>

#include <limits>

namespace {

const QString ResourcesPrefix = QStringLiteral("resources/");
const QString GraphicContent = QStringLiteral("graphics/graphicContent.agc");
const QString PasteboardEntry = QStringLiteral("artwork/pasteboard/graphics/graphicContent.agc");

// Reads entries within the size limits: the sizes the directory states are
// checked before anything is inflated, and inflating never goes beyond them.
class EntryReader
{
public:
    // Both arguments are kept by reference and have to outlive the reader.
    EntryReader(const AdobeXdArchive &zip, const AdobeXdImportLimits &limits) : m_zip(zip), m_limits(limits) {}

    bool read(const AdobeXdArchive::Entry &info, QByteArray &data)
    {
        // The total is tested with the declared size, before unpacking: with 70 bytes read so far
        // and a total limit of 100, an entry of 40 is refused.
        if (info.size < 0 || info.size > m_limits.maxEntrySize || m_total + info.size > m_limits.maxArchiveTotal)
            return false;
        if (!m_zip.read(info, m_limits.maxEntrySize, data))
            return false;
        // Only successful reads count towards the total.
        m_total += data.size();
        return true;
    }

private:
    const AdobeXdArchive &m_zip;
    const AdobeXdImportLimits &m_limits;
    qint64 m_total = 0;
};

// True only for valid JSON whose root is an object; an array as root fails too. The caller's
// document is overwritten in either case.
bool parseRoot(const QByteArray &bytes, QJsonDocument &document)
{
    QJsonParseError error;
    document = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

// Whether path is artwork/*/graphics/graphicContent.agc, ignoring case, with
// no further folder in place of the star. Matching it as a wildcard pattern
// allocated on every entry, just after the previous entry's scene was freed,
// when an allocation costs most.
bool isArtworkEntry(const QString &path)
{
    static const QLatin1StringView head("artwork/");
    static const QLatin1StringView tail("/graphics/graphicContent.agc");
    // The length test keeps head and tail from sharing a slash.
    // "artwork/graphics/graphicContent.agc" starts and ends as required, but its 35 characters are
    // fewer than the 8 + 28 needed.
    if (path.size() < head.size() + tail.size() || !path.startsWith(head, Qt::CaseInsensitive)
        || !path.endsWith(tail, Qt::CaseInsensitive))
        return false;
    // What remains between head and tail is the folder name, and a slash in it would mean a deeper
    // path.
    return !QStringView(path).mid(head.size(), path.size() - head.size() - tail.size()).contains(u'/');
}

// Derives the seed from each entry's path, size and checksum in directory order, so the same
// archive gives the same seed at each import, without unpacking anything. Reordering the entries
// changes it.
QUuid archiveSeed(const QList<AdobeXdArchive::Entry> &entries)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const AdobeXdArchive::Entry &info : entries) {
        hash.addData(info.filePath.toUtf8());
        hash.addData(QByteArray::number(info.size));
        hash.addData(QByteArray::number(info.crc));
    }
    // Generated ids depend on this namespace, so changing it gives every archive a different seed.
    static const QUuid ns(QStringLiteral("{6f1c2a9e-3b7d-4c55-9a1e-7d0b8e2f4c31}"));
    return QUuid::createUuidV5(ns, hash.result());
}

} // namespace

// Import road ----------------------------------------------------------------

bool AdobeXdImporter::import(StyleObjectTreeMeta *target, const QString &fileName)
{
    if (!target)
        return false;
    target->beginUpdate();
    StyleObjectTreeUpdateGuard guard(target);
    // The target is reset before the file is opened, so this happens even when the file turns out
    // to be missing.
    start(target);
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        errorText += styleReaderErrorText(FileNotFoundError, fileName, QString());
        return false;
    }
    return readArchive(&file, fileName);
}

bool AdobeXdImporter::import(StyleObjectTreeMeta *target, QIODevice *device, const QString &fileName)
{
    if (!target)
        return false;
    target->beginUpdate();
    StyleObjectTreeUpdateGuard guard(target);
    start(target);
    // A device that is already open is used as it is; a closed one is opened here and not closed
    // again.
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) {
        errorText += styleReaderErrorText(FileNotFoundError, fileName, QString());
        return false;
    }
    return readArchive(device, fileName);
}

// Brings the counters and flags back to their initial values. The id counter has to restart at 0,
// or a second import with the same seed would generate other ids.
void AdobeXdImporter::start(StyleObjectTreeMeta *target)
{
    tree = target;
    tree->reset();
    errorText.clear();
    m_uuidCounter = 0;
    m_depth = 0;
    m_tooDeep = false;
    m_colorIndexValid = false;
}

bool AdobeXdImporter::readArchive(QIODevice *device, const QString &fileName)
{
    AdobeXdArchive zip;
    // The result is kept and tested together with the entries, because a directory that fails
    // halfway may have left some in the list.
    const bool opened = zip.open(device, m_limits.maxEntryCount);
    const QList<AdobeXdArchive::Entry> &entries = zip.entries();
    if (!opened || entries.isEmpty()) {
        errorText += styleReaderErrorText(ZipStructureError, fileName);
        return false;
    }
    // A seed that is already set is kept. This has to come before the first newUuid() call, which
    // would otherwise settle on its fixed fallback seed.
    if (m_uuidSeed.isNull())
        m_uuidSeed = archiveSeed(entries);
    auto fail = [&]() {
        errorText += styleReaderErrorText(ZipStructureError, fileName);
        return false;
    };

    reportProgress(10);

    // The workspace takes the first generated id, and it is created before the library adds the
    // document's artboards.
    StyleObject *workspace = tree->createArtboard(newUuid());
    if (StyleArtboard *artboard = StyleArtboard::cast(workspace))
        artboard->setWorkspace(true);
    workspace->setName(QStringLiteral("Workspace"));
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(workspace)) {
        StyleShapeFill fill;
        fill.setColor(QColor(0xE4, 0xE4, 0xE4));
        appearance->setFill(fill);
    }
    setObjectMetainfo(workspace, StyleObjectMetainfo());

    EntryReader reader(zip, m_limits);

    // Pass 1: the document library and the resources.
    for (const AdobeXdArchive::Entry &info : entries) {
        if (!info.isFile || !info.filePath.startsWith(ResourcesPrefix))
            continue;
        QString rest = info.filePath;
        rest.remove(ResourcesPrefix);
        if (rest.compare(GraphicContent, Qt::CaseInsensitive) == 0) {
            QByteArray bytes;
            if (!reader.read(info, bytes) || !parseRoot(bytes, document))
                return fail();
            reportProgress(30);
            const AdobeXdJsonObject root = document.object();
            readDocumentLibrary(root);
            readSymbols(root);
            if (m_tooDeep)
                return fail();
            continue;
        }
        // Resource files are named by their id, so the part before the first dot has to parse as
        // one; other files are passed over without being read.
        const QUuid uid = uuidFromId(QFileInfo(rest).baseName());
        if (uid.isNull())
            continue;
        StyleObjectTheme *theme = tree->theme();
        // An id the theme already holds is not read again, so of two files with the same id the
        // first one stays.
        if (theme->resourceIndex(uid) >= 0)
            continue;
        QByteArray bytes;
        if (!reader.read(info, bytes))
            return fail();
        QImage image;
        // Whatever QImage cannot decode is no error: it is stored as media. The raw bytes are kept
        // in both cases.
        const bool isImage = image.loadFromData(bytes);
        theme->addResource(StyleThemeResource(uid, QString(), image, bytes,
                                              isImage ? StyleThemeResource::Image : StyleThemeResource::Media),
                           -1);
    }

    reportProgress(50);
    // Counted after the first pass, because the library creates the artboards there; the one taken
    // off is the workspace.
    const int n = StyleObject::childCount(tree->object(tree->artboards())) - 1;

    // Pass 2: the pasteboard and the artwork entries.
    int k = 0;
    // With n = 4 the steps report 60, 70, 80 and 90, and a fifth for the pasteboard would give 100
    // and is held at 90. Without artboards the value is 90 at once.
    auto passProgress = [&]() {
        ++k;
        // Bounded to the pass's share; the pasteboard counts as a step too.
        const int value = n > 0 ? 50 + (40 * k) / n : 90;
        reportProgress(qMin(value, 90));
    };
    // One buffer serves every entry: freed between entries, its block went to
    // the walk's small allocations, and each entry was inflated into fresh
    // memory, page faults and all.
    QByteArray bytes;
    for (const AdobeXdArchive::Entry &info : entries) {
        if (!info.isFile)
            continue;
        // The pasteboard's path also fits the artwork pattern, so it is told apart first; its
        // nodes go below the workspace instead of an artboard.
        const bool pasteboard = info.filePath.compare(PasteboardEntry, Qt::CaseInsensitive) == 0;
        if (!pasteboard && !isArtworkEntry(info.filePath))
            continue;
        QJsonDocument scene;
        if (!reader.read(info, bytes) || !parseRoot(bytes, scene))
            return fail();
        const AdobeXdJsonArray children = xdArray(scene.object(), "children");
        if (pasteboard) {
            if (!children.isEmpty())
                readChildren(children, StyleObjectRef(workspace), QTransform());
        } else {
            // Only nodes of type artboard are taken from the top level of an artwork scene. One
            // that finds no artboard in the tree is skipped without failing the import.
            for (qsizetype i = children.size() - 1; i >= 0; --i) {
                const AdobeXdJsonObject node = children.at(i).toObject();
                if (xdStringIs(node, "type", "artboard"))
                    readArtboard(node);
            }
        }
        // The results of readChildren and readArtboard are not looked at above, so too deep
        // nesting is noticed through this flag.
        if (m_tooDeep)
            return fail();
        passProgress();
    }

    // Post-processing.
    for (StyleObject *component : std::as_const(components)) {
        linkComponentStates(component);
        // Groups list master components, so the group name is looked up by the master's id.
        // Without metadata the id is null, which is in no group, and the name stays.
        StyleComponentMeta *meta = StyleComponentMeta::cast(component);
        const QUuid masterUuid = meta ? objectUuid(meta->masterComponent()) : QUuid();
        component->setName(groupedName(componentGroups, component->name(), masterUuid));
    }
    const QList<QUuid> ids = tree->componentIds();
    // Runs after the loop above, when the states of all the collected components have been linked
    // and their names settled.
    for (const QUuid &id : ids)
        syncComponentStates(id);
    adjustFrameContainers();

    components.clear();
    componentGroups.clear();
    colorGroups.clear();
    characterStyleGroups.clear();

    reportProgress(100);
    return true;
}

void AdobeXdImporter::reportProgress(int value)
{
    // The progress receiver is optional, and values outside 0 to 100 are clamped.
    if (progress)
        progress->setProgress(qBound(0, value, 100));
}

// Dispatch -------------------------------------------------------------------

bool AdobeXdImporter::readChildren(const AdobeXdJsonArray &children, StyleObjectRef parent,
                                   const QTransform &parentTransform)
{
    // A missing parent means there is nothing to add to and does not count as a failure.
    StyleObject *parentObject = tree->object(parent);
    if (!parentObject)
        return true;
    // Deeper nesting than any real document is not recursed into, and fails
    // the import.
    if (m_depth >= m_limits.maxNodeDepth) {
        m_tooDeep = true;
        return false;
    }
    ++m_depth;
    struct DepthGuard
    {
        int &depth;
        // The destructor lowers the depth on every way out, so siblings start from the same depth.
        // With a limit of 3, three nested calls get past the test above and the fourth fails.
        ~DepthGuard() { --depth; }
    } depthGuard{m_depth};

    StyleObject *tested = parentObject;
    if (parentObject->kind() == StyleObjectKind::Link) {
        // A link is judged by its target, so a link to a grid is treated as a grid.
        if (StyleObjectLink *link = StyleObjectLink::cast(parentObject))
            tested = link->target();
    }
    const bool gridParent = tested && tested->kind() == StyleObjectKind::Grid;

    // Children are read from last to first, and a depth failure in one ends the loop for the rest.
    // Below a grid only the first child in the list is read.
    for (qsizetype i = children.size() - 1; i >= 0 && !m_tooDeep; --i) {
        if (gridParent && i != 0)
            continue;
        const AdobeXdJsonObject node = children.at(i).toObject();
        const AdobeXdJsonValue type = node.value(QLatin1StringView("type"));
        if (xdEquals(type, "group")) {
            readGroup(node, parent, parentTransform);
        } else if (xdEquals(type, "shape")) {
            readShape(node, parent, parentTransform);
        } else if (xdEquals(type, "syncref")) {
            const QUuid source = xdUuid(node, "syncSourceGuid");
            // A reference whose source is not in the tree is dropped, so sources have to be
            // created before the nodes that refer to them.
            if (!source.isNull() && tree->find(source))
                readSyncRef(node, parent, parentTransform);
        } else if (xdEquals(type, "text")) {
            readText(node, parent, parentTransform);
        }
    }
    return !m_tooDeep;
}

// Fills an artboard that readDocumentLibrary has already created; it never creates one. The ref
// has to name an existing object of artboard kind, otherwise nothing is read and the result is
// false.
bool AdobeXdImporter::readArtboard(const AdobeXdJsonObject &node)
{
    const AdobeXdJsonObject info = xdObject(node, "artboard");
    const QUuid ref = xdUuid(info, "ref");
    const AdobeXdJsonArray children = xdArray(info, "children");
    StyleObject *artboard = ref.isNull() ? nullptr : tree->find(ref).data();
    if (!artboard || artboard->kind() != StyleObjectKind::Artboard)
        return false;
    const AdobeXdJsonObject style = xdObject(node, "style");
    if (!style.isEmpty()) {
        StyleShapeFill fill;
        // The artboard keeps its present fill unless the style yields one.
        if (readFill(style, fill)) {
            if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(artboard))
                appearance->setFill(fill);
        }
    }
    return readChildren(children, StyleObjectRef(artboard), objectTransform(artboard, true));
}

// Small helpers ---------------------------------------------------------------

QString AdobeXdImporter::readName(const AdobeXdJsonObject &node)
{
    QString name = xdString(node, "name");
    // Vertical tabs and form feeds become line feeds, so a name has a single kind of line break.
    name.replace(QChar(0x0B), QChar(0x0A));
    name.replace(QChar(0x0C), QChar(0x0A));
    return name;
}

// Accepts what QUuid can parse and also 32 digits without dashes. Anything else, the empty string
// included, gives a null id, which callers treat as no id.
QUuid AdobeXdImporter::uuidFromId(const QString &id)
{
    if (id.isEmpty())
        return QUuid();
    QUuid uuid = QUuid::fromString(id);
    if (uuid.isNull() && id.size() == 32) {
        QString dashed = id;
        // The dashes go in from the back, so that each insertion leaves the earlier positions
        // valid. The result has groups of 8, 4, 4, 4 and 12 digits.
        dashed.insert(20, QLatin1Char('-'));
        dashed.insert(16, QLatin1Char('-'));
        dashed.insert(12, QLatin1Char('-'));
        dashed.insert(8, QLatin1Char('-'));
        uuid = QUuid::fromString(dashed);
    }
    return uuid;
}

StyleShapePaddings AdobeXdImporter::readContentPadding(const AdobeXdJsonObject &ux)
{
    const AdobeXdJsonValue value = ux.value(QLatin1StringView("contentPadding"));
    // Anything but an object counts as no padding.
    if (!value.isObject())
        return StyleShapePaddings();
    const AdobeXdJsonObject p = value.toObject();
    return StyleShapePaddings(xdNumber(p, "left"), xdNumber(p, "top"), xdNumber(p, "right"), xdNumber(p, "bottom"));
}

// Hashes the seed with a counter that starts at 1, so the nth call of an import gives the same id
// every time. An extra call anywhere shifts all generated ids after it.
QUuid AdobeXdImporter::newUuid()
{
    if (m_uuidSeed.isNull())
        m_uuidSeed = QUuid(QStringLiteral("{0b5e7a43-2d6c-4f18-8e3a-5c9d1f2b7a60}"));
    return QUuid::createUuidV5(m_uuidSeed, QByteArray::number(++m_uuidCounter));
}

// The node's own id comes first, so that references to it can be resolved; the counter moves only
// for nodes without one.
QUuid AdobeXdImporter::nodeUuid(const AdobeXdJsonObject &node)
{
    const QUuid uuid = xdUuid(node, "id");
    return uuid.isNull() ? newUuid() : uuid;
}

// Keeps a set for membership and a list for the order of first insertion. Both must change
// together, so add containers only through here.
void AdobeXdImporter::addFrameContainer(StyleObject *object)
{
    if (!object)
        return;
    const qsizetype known = frameContainers.size();
    // The set grows only when the object is new, so comparing sizes avoids a separate lookup and
    // keeps duplicates out of the list.
    frameContainers.insert(object);
    if (frameContainers.size() != known)
        m_frameContainerOrder.append(object);
}

// Document library -------------------------------------------------------------

namespace {

// Tells which root a parent id names: 1 for components, 2 for colours, 3 for character styles, and
// 0 for an ordinary group, which groupPath has to follow further up.
int rootKind(const QString &parentId)
{
    if (parentId.compare(QLatin1String("groupComponents"), Qt::CaseInsensitive) == 0)
        return 1;
    if (parentId.compare(QLatin1String("groupColors"), Qt::CaseInsensitive) == 0)
        return 2;
    if (parentId.compare(QLatin1String("groupCharacterStyles"), Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
}

// The item's theme from an "@Theme / name" prefix; -1 for none.
int splitThemePrefix(StyleObjectTheme *theme, QString &name)
{
    // "@Dark / Brand / Blue" gives the theme "Dark" and leaves "Brand / Blue" as the name, since
    // only the first separator counts. "Brand / Blue" has no @ and stays unchanged. The theme is
    // created if it does not exist yet.
    const int i = int(name.indexOf(QLatin1String(" / ")));
    if (i < 0)
        return -1;
    const QString head = name.left(i);
    if (!head.startsWith(QLatin1Char('@')))
        return -1;
    const int index = AdobeXdImporter::ensureTheme(theme, head.mid(1));
    name = name.mid(i + 3);
    return index;
}

// Maps a representation's type to the number readPaint takes: 1 for a colour, 2 for a linear
// gradient, 3 for a pattern and 0 for any other type.
int paintKind(const QString &type)
{
    if (type.compare(QLatin1String("application/vnd.adobe.xdcolor+json"), Qt::CaseInsensitive) == 0)
        return 1;
    if (type.compare(QLatin1String("application/vnd.adobe.xdpattern+json"), Qt::CaseInsensitive) == 0)
        return 3;
    if (type.compare(QLatin1String("application/vnd.adobe.xdlineargradient+json"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

} // namespace

// Groups are read before elements, because the element readers look up their group names in the
// tables filled here. Missing sections read as empty and are no failure.
bool AdobeXdImporter::readDocumentLibrary(const AdobeXdJsonObject &root)
{
    const AdobeXdJsonObject res = root.value(QLatin1String("resources")).toObject();
    const AdobeXdJsonObject ux =
        res.value(QLatin1String("meta")).toObject().value(QLatin1String("ux")).toObject();
    const AdobeXdJsonObject lib = ux.value(QLatin1String("documentLibrary")).toObject();
    const AdobeXdJsonArray elements = lib.value(QLatin1String("elements")).toArray();

    clipPaths = res.value(QLatin1String("clipPaths")).toObject();
    gradients = res.value(QLatin1String("gradients")).toObject();
    m_colorIndexValid = false;

    const AdobeXdJsonObject groupData = lib.value(QLatin1String("groupData")).toObject();
    const AdobeXdJsonValue groupList = groupData.value(QLatin1StringView("groups"));
    if (!groupList.isUndefined()) {
        GroupTable table;
        const AdobeXdJsonArray groups = groupList.toArray();
        // Each path is resolved against the groups listed up to this point, so a parent has to
        // come before its children for them to reach a root.
        for (AdobeXdJsonValue value : groups) {
            const AdobeXdJsonObject group = value.toObject();
            const QString name = group.value(QLatin1String("name")).toString();
            const QString id = group.value(QLatin1String("id")).toString();
            const QString parentId = group.value(QLatin1String("parentId")).toString();
            table.insert(uuidFromId(id), GroupRecord{name, parentId});
            int kind = 0;
            // kind is set by groupPath and decides which table receives the members; for an
            // unrooted group it is 0 and the members are not recorded.
            const QString path = groupPath(table, id, kind);
            if ((kind == 2 || kind == 3) && path == name && name.startsWith(QLatin1Char('@')))
                ensureTheme(tree->theme(), name.mid(1));
            QHash<QUuid, QString> *target = kind == 1   ? &componentGroups
                                            : kind == 2 ? &colorGroups
                                            : kind == 3 ? &characterStyleGroups
                                                        : nullptr;
            // Maps each member to its group's path. Null ids are left out, which lets groupedName
            // return the plain name for an element without an id.
            const AdobeXdJsonArray elementIds = group.value(QLatin1String("elementIds")).toArray();
            for (AdobeXdJsonValue elementId : elementIds) {
                const QUuid uid = uuidFromId(elementId.toString());
                if (!uid.isNull() && target)
                    target->insert(uid, path);
            }
        }
    }

    for (qsizetype i = elements.size() - 1; i >= 0; --i) {
        const AdobeXdJsonObject element = elements.at(i).toObject();
        const QString type = element.value(QLatin1String("type")).toString();
        if (type.compare(QLatin1String("application/vnd.adobe.element.color+dcx"), Qt::CaseInsensitive) == 0
            || type.compare(QLatin1String("application/vnd.adobe.element.gradient+dcx"), Qt::CaseInsensitive) == 0)
            readColorElement(element);
        else if (type.compare(QLatin1String("application/vnd.adobe.element.characterstyle+dcx"),
                              Qt::CaseInsensitive)
                 == 0)
            readCharacterStyleElement(element);
        else if (type.compare(QLatin1String("application/vnd.adobe.element.video+dcx"), Qt::CaseInsensitive) == 0)
            readVideoElement(element);
    }

    const QJsonObject artboards = root.value(QLatin1String("artboards")).toObject().toJsonObject();
    for (auto it = artboards.constBegin(); it != artboards.constEnd(); ++it) {
        QUuid uuid = QUuid::fromString(it.key());
        // A key that is no id still gives an artboard, but under a generated id.
        if (uuid.isNull())
            uuid = newUuid();
        StyleObject *artboard = tree->createArtboard(uuid);
        if (!artboard)
            continue;
        const AdobeXdJsonObject value = it.value().toObject();
        artboard->setName(readName(value));
        if (StyleShapeContainer *container = StyleShapeContainer::cast(artboard)) {
            container->setFrameWidth(value.value(QLatin1String("width")).toDouble());
            container->setFrameHeight(value.value(QLatin1String("height")).toDouble());
            container->setX(value.value(QLatin1String("x")).toDouble());
            container->setY(value.value(QLatin1String("y")).toDouble());
        }
    }
    return true;
}

QString AdobeXdImporter::groupPath(const GroupTable &groups, const QString &id, int &kind)
{
    // Walks up the chain iteratively; a chain that comes back to a group
    // already on it is cut there and counts as unrooted.
    QStringList names;
    // Each id is entered once, so the loop ends after at most as many steps as there are groups,
    // even if parents form a circle.
    QSet<QUuid> seen;
    QUuid uid = uuidFromId(id);
    kind = 0;
    bool first = true;
    while (true) {
        auto it = groups.constFind(uid);
        if (it == groups.constEnd() || seen.contains(uid)) {
            // An unknown starting id gives an empty path. A chain that breaks later gets an empty
            // first name instead: B with a missing parent becomes " / B", with kind 0.
            if (first)
                return QString();
            names.prepend(QString());
            kind = 0;
            break;
        }
        seen.insert(uid);
        first = false;
        // Parents go in front: for B inside A, with A below the colour root, the path is "A / B"
        // and kind is 2.
        names.prepend(it->name);
        const int root = rootKind(it->parentId);
        if (root) {
            kind = root;
            break;
        }
        uid = uuidFromId(it->parentId);
    }
    return names.join(QLatin1String(" / "));
}

// Puts the group's path before the name unless it is there already. A colour "Blue" in the group
// "@Dark / Brand" becomes "@Dark / Brand / Blue", from which splitThemePrefix can then take the
// theme.
QString AdobeXdImporter::groupedName(const QHash<QUuid, QString> &groups, const QString &name, const QUuid &id)
{
    auto it = groups.constFind(id);
    if (it == groups.constEnd() || name.startsWith(*it))
        return name;
    return *it + QLatin1String(" / ") + name;
}

int AdobeXdImporter::ensureTheme(StyleObjectTheme *theme, const QString &name)
{
    const int index = theme->themeIndexByName(name);
    if (index >= 0)
        return index;
    // A single theme without a name is the blank initial one and is renamed rather than kept
    // beside the new one.
    if (theme->themeCount() == 1 && theme->themeName(0).isEmpty())
        theme->renameTheme(0, name);
    else
        theme->insertTheme(name, -1);
    // After the renaming this is 0; after an insertion it relies on -1 adding the theme at the
    // end.
    return theme->themeCount() - 1;
}

namespace {

// The full comparison that decides a match. Fills that are equal here must also get equal keys
// from fillKey, or the index would miss them.
bool sameFill(const StyleShapeFill &a, const StyleShapeFill &b)
{
    return a.fillType() == b.fillType() && a.isTransparent() == b.isTransparent() && a.opacity() == b.opacity()
        && a.color() == b.color() && a.texture() == b.texture() && a.gradient() == b.gradient()
        && a.colorLink() == b.colorLink();
}

// The values of a theme colour that findThemeColor compares, in theme order.
template<typename F>
void forComparedValues(const StyleObjectTheme *theme, const StyleThemeColor &color, F &&f)
{
    static const StyleShapeFill none;
    const QList<StyleThemeColorValue> &values = color.values();
    const StyleShapeFill &base = values.isEmpty() ? none : values.at(0).fill();
    // At least one round is made, so a colour is compared even if the theme count is 0. A theme
    // without an exclusive value of its own falls back to the base: with three themes and an
    // exclusive blue in the second over a red base, f gets red, blue, red.
    const int themes = qMax(1, theme->themeCount());
    for (int j = 0; j < themes; ++j) {
        if (j > 0 && j < values.size() && values.at(j).isExclusive())
            f(values.at(j).fill());
        else
            f(base);
    }
}

// A coarser form of the fill for hashing. Opacity and gradient are left out, so different fills
// may share a key, and sameFill has to confirm each hit. An invalid colour counts as 0.
AdobeXdImporter::FillKey fillKey(const StyleShapeFill &fill)
{
    return AdobeXdImporter::FillKey{fill.fillType(), fill.isTransparent(),
                                    fill.color().isValid() ? fill.color().rgba() : 0u, fill.texture().uid(),
                                    fill.colorLink()};
}

} // namespace

// Searches all colours in theme order and returns the first match, or a null id. themeColorFor
// gives its answers through an index instead of this full pass.
QUuid AdobeXdImporter::findThemeColor(StyleObjectTheme *theme, const StyleShapeFill &fill)
{
    if (!theme)
        return QUuid();
    for (int i = 0; i < theme->colorCount(); ++i) {
        const StyleThemeColor &color = theme->color(i);
        bool found = false;
        forComparedValues(theme, color, [&](const StyleShapeFill &value) { found = found || sameFill(value, fill); });
        if (found)
            return color.uid();
    }
    return QUuid();
}

// Keys that compare equal must hash equal, so a field added to the key's comparison may be left
// out here, but a field hashed here must be part of that comparison.
size_t qHash(const AdobeXdImporter::FillKey &key, size_t seed)
{
    return qHashMulti(seed, key.type, key.transparent, key.rgba, key.texture, key.link);
}

QUuid AdobeXdImporter::themeColorFor(const StyleShapeFill &fill)
{
    StyleObjectTheme *theme = tree ? tree->theme() : nullptr;
    if (!theme)
        return QUuid();
    // The index is built on the first search after the flag was cleared, which start,
    // readDocumentLibrary and readColorElement do. Runs of searches in between share one pass over
    // the theme.
    if (!m_colorIndexValid) {
        m_colorIndex.clear();
        for (int i = 0; i < theme->colorCount(); ++i) {
            forComparedValues(theme, theme->color(i), [&](const StyleShapeFill &value) {
                // A colour can yield the same value for several themes. As i only rises, checking
                // the last entry is enough to list it once, and the list stays in theme order.
                QList<int> &list = m_colorIndex[fillKey(value)];
                if (list.isEmpty() || list.last() != i)
                    list.append(i);
            });
        }
        m_colorIndexValid = true;
    }
    auto it = m_colorIndex.constFind(fillKey(fill));
    if (it == m_colorIndex.constEnd())
        return QUuid();
    for (int i : *it) {
        // The lists hold positions, not ids, so a position beyond the present colours ends the
        // search; later ones are larger still.
        if (i >= theme->colorCount())
            break;
        const StyleThemeColor &color = theme->color(i);
        // The key only narrows the choice, so the candidate's values are compared in full. The
        // lowest position that matches wins, as in findThemeColor.
        bool found = false;
        forComparedValues(theme, color, [&](const StyleShapeFill &value) { found = found || sameFill(value, fill); });
        if (found)
            return color.uid();
    }
    return QUuid();
}

// Adds a library colour to the theme, or gives a further theme's value to a colour of the same
// name. Paints that cannot be read are skipped and do not make the result false.
bool AdobeXdImporter::readColorElement(const AdobeXdJsonObject &element)
{
    StyleObjectTheme *theme = tree->theme();
    const QString id = element.value(QLatin1String("id")).toString();
    QString name = element.value(QLatin1String("name")).toString();
    if (name.isEmpty())
        name = element.value(QLatin1String("displayName")).toString();
    // The fallback is numbered from the present count: with four colours it is "Color - 5".
    if (name.isEmpty())
        name = QObject::tr("Color - %1").arg(theme->colorCount() + 1);
    const QUuid uuid = QUuid::fromString(id);
    // The group path has to be added before the theme prefix is split off, because the prefix may
    // come from the group's name.
    name = groupedName(colorGroups, name, uuid);
    // Fills link to colours by uid: a colour without one gets its own.
    const QUuid uid = uuid.isNull() ? newUuid() : uuid;
    const int themeIndex = splitThemePrefix(theme, name);

    // "@Light / Blue" and "@Dark / Blue" are both looked up as "Blue", so they share one entry
    // with a value per theme. The entry keeps the id of the element that added it.
    int index = theme->colorIndexByName(name);
    if (index == -1)
        index = theme->addColor(name, uid, StyleShapeFill(), -1);
    m_colorIndexValid = false;

    const AdobeXdJsonArray representations = element.value(QLatin1String("representations")).toArray();
    // Going from last to first, the first readable representation in the list is the one set last.
    // Names without a theme prefix set theme 0.
    for (qsizetype i = representations.size() - 1; i >= 0; --i) {
        const AdobeXdJsonObject representation = representations.at(i).toObject();
        const int kind = paintKind(representation.value(QLatin1String("type")).toString());
        StyleShapeFill fill;
        if (readPaint(representation.value(QLatin1String("content")), kind, fill))
            theme->setColorValue(index, themeIndex < 0 ? 0 : themeIndex, StyleThemeColorValue(fill, true));
    }
    return true;
}

// Follows readColorElement, but adds the font entry only once a representation has been read, so
// an element without usable content leaves no empty style behind.
bool AdobeXdImporter::readCharacterStyleElement(const AdobeXdJsonObject &element)
{
    StyleObjectTheme *theme = tree->theme();
    QString name = element.value(QLatin1String("name")).toString();
    const QUuid uuid = QUuid::fromString(element.value(QLatin1String("id")).toString());
    name = groupedName(characterStyleGroups, name, uuid);
    const QUuid uid = uuid.isNull() ? newUuid() : uuid;
    const int themeIndex = splitThemePrefix(theme, name);

    const AdobeXdJsonArray representations = element.value(QLatin1String("representations")).toArray();
    for (qsizetype i = representations.size() - 1; i >= 0; --i) {
        const AdobeXdJsonObject representation = representations.at(i).toObject();
        if (representation.value(QLatin1String("type"))
                .toString()
                .compare(QLatin1String("application/vnd.adobe.characterstyle+json"), Qt::CaseInsensitive)
            != 0)
            continue;
        StyleThemeFontValue value{StyleShapeFont(), StyleShapeFill()};
        if (!readCharacterStyleContent(representation, value))
            continue;
        // Looked up again for each representation: the first one read may add the entry, and those
        // after it then find it by name.
        int index = theme->fontIndexByName(name);
        if (index == -1)
            index = theme->addFont(name, uid, StyleShapeFont(), -1);
        theme->setFontValue(index, themeIndex < 0 ? 0 : themeIndex, value);
    }
    return true;
}

// Gives a name to a resource the theme already holds, found by the guid of the element's first
// representation. It adds no resource itself, and returns true also when there is nothing to
// change.
bool AdobeXdImporter::readVideoElement(const AdobeXdJsonObject &element)
{
    StyleObjectTheme *theme = tree->theme();
    QString name = element.value(QLatin1String("name")).toString();
    if (name.isEmpty())
        name = element.value(QLatin1String("displayName")).toString();
    const QString guid = element.value(QLatin1String("representations"))
                             .toArray()
                             .at(0)
                             .toObject()
                             .value(QLatin1String("content"))
                             .toObject()
                             .value(QLatin1String("guid"))
                             .toString();
    if (name.isEmpty() || guid.isEmpty())
        return true;
    const int index = theme->resourceIndex(uuidFromId(guid));
    if (index < 0)
        return true;
    // The changes are made on a copy, which then has to be written back to take effect in the
    // theme.
    StyleThemeResource resource = theme->resource(index);
    resource.setFormat(StyleThemeResource::Media);
    resource.setName(name);
    theme->setResource(index, resource);
    return true;
}
