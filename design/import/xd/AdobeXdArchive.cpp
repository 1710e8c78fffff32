/*
 * Finds the entries of a zip archive through its central directory and unpacks single entries on
 * request. open() locates the end record, reads the directory it points to and fills m_entries;
 * read() then follows an entry's offset to its local header and data. Both go through readAt(),
 * which refuses ranges outside the device. The device is borrowed, so it must stay open and alive
 * as long as entries are read, and open() must have succeeded first.
 */
#include "design/import/xd/AdobeXdArchive.h"

#include <QIODevice>

#include <zlib.h>

namespace {

constexpr quint32 EndOfDirectorySignature = 0x06054b50;
constexpr quint32 DirectorySignature = 0x02014b50;
constexpr quint32 LocalSignature = 0x04034b50;
constexpr int EndOfDirectorySize = 22;
constexpr int DirectoryEntrySize = 46;
constexpr int LocalHeaderSize = 30;
constexpr int MaximumCommentSize = 0xffff;

// Zip numbers are little-endian: the bytes 0x34 0x12 give 0x1234. The casts to quint8 stop bytes
// from 0x80 up from being sign-extended. The caller checks that both bytes exist.
quint16 u16(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data.at(at)) | quint8(data.at(at + 1)) << 8);
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return quint32(u16(data, at)) | quint32(u16(data, at + 2)) << 16;
}

} // namespace

bool AdobeXdArchive::readAt(qint64 offset, qint64 length, QByteArray &out) const
{
    // The length is compared with what is left after the offset rather than added to it, so huge
    // values cannot overflow the sum. An offset at the very end passes with length 0.
    if (offset < 0 || length < 0 || offset > m_deviceSize || length > m_deviceSize - offset)
        return false;
    if (!m_device->seek(offset))
        return false;
    out = m_device->read(length);
    return out.size() == length;
}

bool AdobeXdArchive::open(QIODevice *device, int maxEntries)
{
    m_entries.clear();
    m_device = device;
    // Reading jumps between the end record, the directory and the entries, which a sequential
    // device cannot do.
    if (!device || !device->isOpen() || device->isSequential())
        return false;
    m_deviceSize = device->size();
    if (m_deviceSize < EndOfDirectorySize)
        return false;

    // The end record sits in the last 22 bytes plus at most a comment.
    const qint64 tailLength = qMin<qint64>(m_deviceSize, EndOfDirectorySize + MaximumCommentSize);
    QByteArray tail;
    if (!readAt(m_deviceSize - tailLength, tailLength, tail))
        return false;
    qsizetype end = -1;
    // The search runs backwards and takes the signature nearest the end. It starts 22 bytes before
    // the end, so the fixed fields read below lie inside the tail.
    for (qsizetype i = tail.size() - EndOfDirectorySize; i >= 0; --i) {
        if (u32(tail, i) == EndOfDirectorySignature) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return false;
    const int count = u16(tail, end + 10);
    const qint64 directorySize = u32(tail, end + 12);
    const qint64 directoryOffset = u32(tail, end + 16);
    // The count is checked before the directory is read, so an oversized archive costs no more
    // than its tail.
    if (count > maxEntries)
        return false;
    QByteArray directory;
    if (!readAt(directoryOffset, directorySize, directory))
        return false;

    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        // The fixed 46 bytes must be present before any field is read; the variable part is
        // checked below, once its three lengths are known.
        if (at + DirectoryEntrySize > directory.size() || u32(directory, at) != DirectorySignature)
            return false;
        Entry entry;
        entry.flags = u16(directory, at + 8);
        entry.method = u16(directory, at + 10);
        entry.crc = u32(directory, at + 16);
        entry.compressedSize = u32(directory, at + 20);
        entry.size = u32(directory, at + 24);
        const int nameLength = u16(directory, at + 28);
        const int extraLength = u16(directory, at + 30);
        const int commentLength = u16(directory, at + 32);
        entry.localOffset = u32(directory, at + 42);
        const qsizetype next = at + DirectoryEntrySize + nameLength + extraLength + commentLength;
        if (next > directory.size())
            return false;
        entry.filePath = QString::fromUtf8(directory.mid(at + DirectoryEntrySize, nameLength));
        entry.isFile = !entry.filePath.endsWith(QLatin1Char('/'));
        m_entries.append(entry);
        at = next;
    }
    return true;
}

bool AdobeXdArchive::read(const Entry &entry, qint64 maxSize, QByteArray &data) const
{
    // Emptied, not freed: a caller that reads entry after entry into one
    // buffer keeps its memory.
    data.resize(0);
    // Bit 0 of the flags marks an encrypted entry, which is refused. The size limit is tested
    // here, before anything is allocated for the entry.
    if (!m_device || !entry.isFile || entry.size > maxSize || (entry.flags & 0x1))
        return false;
    QByteArray local;
    if (!readAt(entry.localOffset, LocalHeaderSize, local) || u32(local, 0) != LocalSignature)
        return false;
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // With a header at 100, a 10-byte name and 4 extra bytes, the data starts at 144.
    const qint64 dataOffset = entry.localOffset + LocalHeaderSize + u16(local, 26) + u16(local, 28);
    QByteArray compressed;
    if (!readAt(dataOffset, entry.compressedSize, compressed))
        return false;

    if (entry.method == 0) {
        if (compressed.size() != entry.size)
            return false;
        data = compressed;
    } else if (entry.method == 8) {
        // Inflated into exactly the declared size: a stream that wants more
        // (or ends early) is refused instead of growing the buffer.
        data.resize(entry.size);
        // Zip holds raw deflate data without a zlib header, which the negative window size tells
        // inflate to expect.
        z_stream stream = {};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return false;
        stream.next_in = reinterpret_cast<Bytef *>(compressed.data());
        stream.avail_in = uInt(compressed.size());
        stream.next_out = reinterpret_cast<Bytef *>(data.data());
        stream.avail_out = uInt(data.size());
        int result = inflate(&stream, Z_FINISH);
        if (result == Z_BUF_ERROR && stream.avail_out == 0) {
            // Room used up: fine only when the stream ends exactly here.
            Bytef probe = 0;
            // A single spare byte lets inflate reach the end marker. If that byte gets written,
            // the stream holds more than the declared size and is refused.
            stream.next_out = &probe;
            stream.avail_out = 1;
            result = inflate(&stream, Z_FINISH);
            if (stream.avail_out == 0)
                result = Z_DATA_ERROR;
        }
        const bool complete = result == Z_STREAM_END && qint64(stream.total_out) == entry.size;
        inflateEnd(&stream);
        if (!complete) {
            data.clear();
            return false;
        }
    } else {
        return false;
    }
    // The checksum covers the unpacked bytes, for stored and deflated entries alike; on a mismatch
    // the buffer is emptied so that no wrong data is passed on.
    const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.constData()),
                                      uInt(data.size())));
    if (crc != entry.crc) {
        data.clear();
        return false;
    }
    return true;
}
