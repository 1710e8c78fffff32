/*
 * Reads the multi-byte forms of Kiwi data: variable-length integers and NUL-terminated UTF-8
 * strings. Each read checks for the end of the buffer before touching a byte and returns false on
 * failure, leaving the caller's output as it was. An integer cut short still moves the position to
 * the end, while an unterminated string leaves it in place.
 */
#include "design/import/figma/KiwiByteReader.h"

#include <cstring>

KiwiByteReader::KiwiByteReader(const char *data, qint64 size, bool owned)
    : m_data(reinterpret_cast<const uchar *>(data)), m_size(size > 0 ? quint64(size) : 0), m_owned(owned)
{
}

KiwiByteReader::~KiwiByteReader()
{
    if (m_owned)
        delete[] m_data;
}

bool KiwiByteReader::readLongVarUint(quint32 &value)
{
    // At most five bytes; payload bits beyond the 32-bit accumulator are dropped.
    quint32 result = 0;
    // The bytes AC 02 give 0x2C | 2 << 7 = 300. A fifth byte ends the value whatever its top bit
    // says.
    int shift = 0;
    quint8 byte;
    do {
        if (m_pos >= m_size)
            return false;
        byte = m_data[m_pos++];
        if (shift < 32)
            result |= quint32(byte & 0x7f) << shift;
        shift += 7;
    } while ((byte & 0x80) && shift < 35);
    value = result;
    return true;
}

bool KiwiByteReader::readVarUint64(quint64 &value)
{
    // Eight bytes of seven bits; a ninth byte carries its full eight bits, so
    // every 64-bit value fits in at most nine bytes.
    quint64 result = 0;
    int shift = 0;
    quint8 byte;
    for (;;) {
        if (m_pos >= m_size)
            return false;
        byte = m_data[m_pos++];
        if (shift == 56) {
            result |= quint64(byte) << 56;
            break;
        }
        result |= quint64(byte & 0x7f) << shift;
        shift += 7;
        if (!(byte & 0x80))
            break;
    }
    value = result;
    return true;
}

bool KiwiByteReader::skipString(quint64 &begin, quint64 &length)
{
    if (m_pos >= m_size)
        return false;
    const void *nul = std::memchr(m_data + m_pos, 0, m_size - m_pos);
    if (!nul)
        return false;
    begin = m_pos;
    length = quint64(static_cast<const uchar *>(nul) - (m_data + m_pos));
    // Steps over the terminator too: a string at 10 with its NUL at 13 has length 3 and leaves the
    // position at 14.
    m_pos += length + 1;
    return true;
}

bool KiwiByteReader::readString(QString &value)
{
    quint64 begin, length;
    if (!skipString(begin, length))
        return false;
    value = QString::fromUtf8(reinterpret_cast<const char *>(m_data + begin), qsizetype(length));
    return true;
}
