#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Reads the entries of a zip archive with every size bounded: the central
// directory is parsed and checked against the device's size, and an entry is
// inflated into a buffer that never grows beyond its declared size, which the
// caller limits before anything is read. Stored and deflated entries only.
class AdobeXdArchive
{
public:
    struct Entry
    {
        QString filePath;
        bool isFile = false;
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        qint64 compressedSize = 0;
        qint64 size = 0;
        qint64 localOffset = 0;
    };

    // False when the device holds no readable zip directory or lists more
    // than maxEntries entries.
    bool open(QIODevice *device, int maxEntries);
    const QList<Entry> &entries() const { return m_entries; }

    // The entry's bytes; false when it is larger than maxSize, compressed
    // with another method, encrypted, truncated or fails its checksum.
    bool read(const Entry &entry, qint64 maxSize, QByteArray &data) const;

private:
    bool readAt(qint64 offset, qint64 length, QByteArray &out) const;

    QIODevice *m_device = nullptr;
    qint64 m_deviceSize = 0;
    QList<Entry> m_entries;
};
