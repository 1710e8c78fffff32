/*
 * Takes a Figma archive from its zip entries to a filled object tree. Each import starts with
 * reset(), sets the target tree and resets it, obtains a decoded canvas and hands it to build(),
 * which runs buildDocument(). The archive route registers the images while reading and decodes the
 * canvas entry last; the importCanvas() overloads start from a canvas already decoded. QZipReader
 * supplies the entry list, while BoundedZipEntries unpacks the data under the limits in m_limits.
 * Errors gather in errorText, and the cause of a failed canvas read goes to m_canvasFailure.
 */
#include "design/import/figma/FigmaImporter.h"

#include "design/format/DesignFileFormat.h"
#include "design/format/IStyleReaderProgress.h"

#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QtGui/private/qzipreader_p.h>

namespace {

const QString CanvasEntry = QStringLiteral("canvas.fig");
// Seven characters long, which is the count readArchive() cuts off to get an image's key.
const QString ImagesPrefix = QStringLiteral("images/");

// Assembled byte by byte, so neither the alignment of p nor the machine's byte order matters:
// bytes 50 4B give 0x4B50. The caller makes sure the bytes exist.
quint32 le16(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 le32(const uchar *p)
{
    return le16(p) | le16(p + 2) << 16;
}

// The entries of a zip archive as its central directory lists them, read
// without trusting the sizes it declares: an entry's data is inflated with
// its output bounded, so a directory that understates a size cannot make the
// reader allocate more than the caller allows.
class BoundedZipEntries
{
public:
    // TooLarge means just that the output would pass the cap; a missing name, a bad header, an
    // unknown method or short data are all Broken.
    enum Result { Ok, TooLarge, Broken };

    // A file that cannot be opened, or has no directory, leaves the table empty, and read() then
    // answers Broken for any name.
    explicit BoundedZipEntries(const QString &fileName) : m_file(fileName)
    {
        if (m_file.open(QIODevice::ReadOnly))
            readDirectory();
    }

    // Unpacks one entry into out, with at most cap bytes of output. The contents of out are
    // complete only when the answer is Ok.
    Result read(const QString &name, qint64 cap, QByteArray &out)
    {
        out.clear();
        const auto it = m_entries.constFind(name);
        if (it == m_entries.cend())
            return Broken;
        const Entry &entry = *it;
        uchar local[30];
        if (!m_file.seek(qint64(entry.localOffset)) || m_file.read(reinterpret_cast<char *>(local), 30) != 30
            || le32(local) != 0x04034b50u)
            return Broken;
        // The name and extra field lengths are taken from the local header, as they may differ
        // from the directory's. With the header at 100, a name of 10 and an extra field of 4, the
        // data starts at 144.
        const qint64 dataOffset = qint64(entry.localOffset) + 30 + le16(local + 26) + le16(local + 28);
        // Checked before reading, so the declared size cannot ask for a buffer larger than the
        // file. A data offset past the end makes the right side negative and fails too.
        if (qint64(entry.compressedSize) > m_file.size() - dataOffset)
            return Broken;
        // Method 0 is stored data: its packed size is its output size, so the cap can be tested
        // before reading.
        if (entry.method == 0) {
            if (qint64(entry.compressedSize) > cap)
                return TooLarge;
            if (!m_file.seek(dataOffset))
                return Broken;
            out = m_file.read(qint64(entry.compressedSize));
            return out.size() == qint64(entry.compressedSize) ? Ok : Broken;
        }
        if (entry.method != 8 || !m_file.seek(dataOffset))
            return Broken;
        const QByteArray packed = m_file.read(qint64(entry.compressedSize));
        if (packed.size() != qint64(entry.compressedSize))
            return Broken;
        // Zip entries hold raw deflate without a zlib header, hence -15 below. The flag separates
        // output over the cap from a damaged stream, since both make inflateRange() fail.
        bool exceeded = false;
        if (inflateRange(packed, 0, packed.size(), out, -15, cap, &exceeded))
            return Ok;
        return exceeded ? TooLarge : Broken;
    }

private:
    // What read() needs from a directory record. The uncompressed size is left out, because the
    // caller's cap bounds the output instead.
    struct Entry
    {
        quint16 method = 0;
        quint64 compressedSize = 0;
        quint64 localOffset = 0;
    };

    void readDirectory()
    {
        const qint64 size = m_file.size();
        // The end record has 22 fixed bytes and a comment of up to 65535, so it must start within
        // the last 65557 bytes.
        const qint64 tail = qMin<qint64>(size, 65535 + 22);
        if (tail < 22 || !m_file.seek(size - tail))
            return;
        const QByteArray end = m_file.read(tail);
        const auto *bytes = reinterpret_cast<const uchar *>(end.constData());
        qint64 eocd = -1;
        // Searched backwards, so the signature nearest the end of the file is taken.
        for (qint64 i = end.size() - 22; i >= 0; --i) {
            if (le32(bytes + i) == 0x06054b50u) {
                eocd = i;
                break;
            }
        }
        if (eocd < 0)
            return;
        const quint32 count = le16(bytes + eocd + 10);
        const quint32 directorySize = le32(bytes + eocd + 12);
        const quint32 directoryOffset = le32(bytes + eocd + 16);
        // The sum is made in 64 bits, where two 32-bit values cannot wrap around and slip under
        // the file size.
        if (qint64(directoryOffset) + directorySize > size || !m_file.seek(directoryOffset))
            return;
        const QByteArray directory = m_file.read(directorySize);
        const auto *d = reinterpret_cast<const uchar *>(directory.constData());
        qint64 pos = 0;
        // A record has 46 fixed bytes before its name. The loop stops at the declared count or
        // when the directory runs out, and entries listed up to then are kept.
        for (quint32 i = 0; i < count && pos + 46 <= directory.size(); ++i) {
            if (le32(d + pos) != 0x02014b50u)
                return;
            Entry entry;
            const quint32 flags = le16(d + pos + 8);
            entry.method = quint16(le16(d + pos + 10));
            entry.compressedSize = le32(d + pos + 20);
            const quint32 nameLength = le16(d + pos + 28);
            // The extra field and comment are not read, but their lengths are needed to find the
            // next record.
            const quint32 skip = le16(d + pos + 30) + le16(d + pos + 32);
            entry.localOffset = le32(d + pos + 42);
            if (pos + 46 + nameLength > directory.size())
                return;
            // A name listed twice keeps its later entry, as insert() replaces the earlier one.
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char *>(d + pos + 46), qsizetype(nameLength));
            // Encrypted entries cannot be read.
            if (!(flags & 1))
                m_entries.insert(name, entry);
            pos += 46 + nameLength + skip;
        }
    }

    QFile m_file;
    QHash<QString, Entry> m_entries;
};

} // namespace

FigmaImporter::FigmaImporter(int mode, bool dumpJson, bool dumpSchema, IStyleReaderProgress *progress)
    : progress(progress),
      mode(mode),
      flags(quint8((dumpJson ? DumpJsonFlag : 0) | (dumpSchema ? DumpSchemaFlag : 0)))
{
    registerConverters();
}

FigmaImporter::~FigmaImporter()
{
    reset();
}

// Clears what an import gathers. It also sets tree to null, so callers set their target after this
// and not before.
void FigmaImporter::reset()
{
    // A canvas imported without an archive keeps this fixed seed, and newUuid() derives its
    // identities from it with the counts 1, 2, 3 and on. Reading an archive replaces the seed with
    // one derived from its directory.
    static const QUuid defaultSeed(QStringLiteral("{8d2b6e14-7a3f-4c90-b5d1-2e9f6a0c3b77}"));
    m_uuidSeed = defaultSeed;
    m_uuidCounter = 0;
    errorText.clear();
    tree = nullptr;
    workspaceArtboard = StyleObjectRef();
    internalPageCount = 0;
    artboards.clear();
    blobs.clear();
    images.clear();
    variableModes.clear();
    variables.clear();
    assetReferences.clear();
    libraryVariables.clear();
    variableKeys.clear();
    // The node tables too, so that an importer used again reads the next
    // document as a new one would: left over, the previous document's nodes
    // refuse the new ones with the same guids, and its stack records point
    // at objects the tree has since deleted.
    releaseCanvas();
    m_records.clear();
    m_recordOf.clear();
    m_childRecords.clear();
    overrideKeys.clear();
    pendingSymbols.clear();
    variableSets.clear();
    horizontalStacks.clear();
    verticalStacks.clear();
    resizeToFitGroups.clear();
    m_walkDepth = 0;
}

void FigmaImporter::report(int percent)
{
    if (progress)
        progress->setProgress(percent);
}

void FigmaImporter::appendError(const QString &fileName)
{
    errorText += styleReaderErrorText(ZipStructureError, fileName);
}

bool FigmaImporter::import(StyleObjectTreeMeta *target, const QString &fileName)
{
    reset();
    tree = target;
    resetTree();
    // Held outside m_canvas because readArchive() ends by releasing that member; it is moved in
    // afterwards for build().
    KiwiDocument canvas;
    if (!readArchive(fileName, canvas))
        return false;
    m_canvas = std::move(canvas);
    return build(fileName);
}

bool FigmaImporter::importCanvas(StyleObjectTreeMeta *target, const QJsonValue &canvas, const QString &fileName)
{
    reset();
    tree = target;
    resetTree();
    // A canvas that cannot be converted fails without adding an error line.
    if (!m_canvas.assignJson(canvas))
        return false;
    return build(fileName);
}

bool FigmaImporter::importCanvas(StyleObjectTreeMeta *target, KiwiDocument &&canvas, const QString &fileName)
{
    reset();
    tree = target;
    resetTree();
    m_canvas = std::move(canvas);
    // Leaves the caller's document empty rather than in an unspecified moved-from state.
    canvas.clear();
    return build(fileName);
}

bool FigmaImporter::build(const QString &fileName)
{
    if (!buildDocument()) {
        // An error line is added just for a broken node list; other failures of the build answer
        // false alone.
        if (m_nodeListBroken)
            appendError(fileName);
        return false;
    }
    report(100);
    return true;
}

bool FigmaImporter::readArchive(const QString &fileName, KiwiDocument &canvas)
{
    // The canvas is decoded compactly into m_canvas; only a message too large
    // for that form comes back as JSON.
    canvas.clear();
    QJsonValue json;
    m_decodeCompact = true;
    bool read = readArchive(fileName, json);
    // Switched off again at once, so that a later direct call of the JSON overload is not
    // affected.
    m_decodeCompact = false;
    // m_compact tells which form the decoder produced. The move has to come before releaseCanvas()
    // below.
    if (read && m_compact)
        canvas = std::move(m_canvas);
    else if (read)
        read = canvas.assignJson(json);
    releaseCanvas();
    return read;
}

bool FigmaImporter::readArchive(const QString &fileName, QJsonValue &canvas)
{
    m_canvasFailure.clear();
    // A missing or unopenable file answers false without an error line, unlike an archive with no
    // entries.
    if (!QFileInfo::exists(fileName))
        return false;
    QZipReader zip(fileName, QIODevice::ReadOnly);
    if (!zip.exists())
        return false;
    const QList<QZipReader::FileInfo> entries = zip.fileInfoList();
    if (entries.isEmpty()) {
        appendError(fileName);
        return false;
    }
    {
        // The archive's directory tells documents apart cheaply.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QZipReader::FileInfo &info : entries) {
            hash.addData(info.filePath.toUtf8());
            hash.addData(QByteArray::number(info.size));
            hash.addData(QByteArray::number(info.crc));
        }
        // Names, sizes and checksums feed the seed, so the same archive gives the same made-up
        // identities on each import.
        m_uuidSeed = QUuid::createUuidV5(m_uuidSeed, hash.result());
    }
    report(10);
    BoundedZipEntries data(fileName);
    qint64 total = 0;
    qint64 canvasSize = -1;
    // Declared sizes are checked before anything is inflated; the inflating
    // itself is bounded too, since the declared sizes may lie.
    auto admit = [&](qint64 size) {
        // With the default limits and 3.5 GiB already read, an entry declared as 0.75 GiB is
        // refused, since 4.25 GiB passes the total of 4 GiB.
        return size >= 0 && size <= m_limits.maxEntrySize && total + size <= m_limits.maxArchiveTotal;
    };
    // The output allowed for the next entry: in the same example 0.5 GiB, what is left of the
    // total, rather than the 1 GiB for one entry.
    auto cap = [&]() { return qMin(m_limits.maxEntrySize, m_limits.maxArchiveTotal - total); };
    for (const QZipReader::FileInfo &info : entries) {
        if (!info.isFile)
            continue;
        if (info.filePath.startsWith(ImagesPrefix)) {
            // Without a target tree, as when an archive is read just for its canvas, images are
            // neither unpacked nor counted.
            if (!tree)
                continue;
            const QString key = info.filePath.mid(7);
            QByteArray bytes;
            // An oversized image is dropped with a warning and the import goes on; an oversized
            // canvas ends it.
            if (!admit(info.size) || data.read(info.filePath, cap(), bytes) == BoundedZipEntries::TooLarge) {
                qWarning("Image %s is too large and is skipped", qPrintable(key));
                continue;
            }
            // Counts the bytes really unpacked, not the declared size.
            total += bytes.size();
            addImage(key, bytes);
        } else if (info.filePath == CanvasEntry) {
            // Only noted here and read after the loop, so the images are registered, and counted
            // against the total, before the canvas is decoded.
            canvasSize = info.size;
        }
    }
    // Still -1 when the archive lists no canvas entry.
    if (canvasSize < 0 || !admit(canvasSize)) {
        appendError(fileName);
        return false;
    }
    report(30);
    QByteArray bytes;
    const BoundedZipEntries::Result entryRead = data.read(CanvasEntry, cap(), bytes);
    if (entryRead == BoundedZipEntries::TooLarge) {
        appendError(fileName);
        return false;
    }
    const bool decoded = decodeCanvas(bytes, fileName, canvas);
    // A Broken entry does not stop the decoding attempt above; the unpacking is named as the cause
    // only when decoding failed as well.
    if (!decoded && entryRead == BoundedZipEntries::Broken)
        m_canvasFailure = QStringLiteral("the entry cannot be unpacked from the archive");
    report(40);
    return decoded;
}
