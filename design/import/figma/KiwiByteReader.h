/*
 * Turns bytes into numbers and strings while keeping one position that never passes the end of the
 * buffer. One-byte integers and floats are read inline here, and longer integers and strings are
 * handed to out-of-line members. Copying is disabled because two readers owning one buffer would
 * both free it.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstring>

// Read cursor over a byte buffer holding Kiwi-encoded data. The buffer is used
// in place; the reader frees it only when it was handed over as owned.
class KiwiByteReader
{
public:
    KiwiByteReader(const char *data, qint64 size, bool owned = false);
    ~KiwiByteReader();
    KiwiByteReader(const KiwiByteReader &) = delete;
    KiwiByteReader &operator=(const KiwiByteReader &) = delete;

    const uchar *data() const { return m_data; }
    quint64 size() const { return m_size; }
    quint64 pos() const { return m_pos; }
    // Clamping keeps m_pos at or below m_size; otherwise remaining() would wrap round to a huge
    // unsigned number.
    void setPos(quint64 pos) { m_pos = pos < m_size ? pos : m_size; }
    quint64 remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }

    bool readByte(quint8 &value)
    {
        if (m_pos >= m_size)
            return false;
        value = m_data[m_pos++];
        return true;
    }
    bool readVarUint(quint32 &value)
    {
        // Most values are below 128: one byte, read here.
        if (m_pos < m_size && m_data[m_pos] < 0x80) {
            value = m_data[m_pos++];
            return true;
        }
        return readLongVarUint(value);
    }
    bool readVarUint64(quint64 &value);
    bool readVarInt(qint32 &value)
    {
        quint32 v;
        if (!readVarUint(v))
            return false;
        // Zigzag: the low bit selects the sign, so 2 gives 1, 1 gives -1 and 3 gives ~1 = -2.
        value = (v & 1) ? qint32(~(v >> 1)) : qint32(v >> 1);
        return true;
    }
    bool readVarInt64(qint64 &value)
    {
        quint64 v;
        if (!readVarUint64(v))
            return false;
        value = (v & 1) ? qint64(~(v >> 1)) : qint64(v >> 1);
        return true;
    }
    bool readString(QString &value);
    bool readFloat(float &value)
    {
        if (m_pos >= m_size)
            return false;
        const quint8 first = m_data[m_pos];
        // A first byte of zero stands for the whole value, so 0.0f takes one byte instead of four.
        if (first == 0) {
            ++m_pos;
            value = 0.0f;
            return true;
        }
        if (m_size - m_pos < 4) {
            value = 0.0f;
            return false;
        }
        quint32 bits = quint32(first) | quint32(m_data[m_pos + 1]) << 8 | quint32(m_data[m_pos + 2]) << 16
            | quint32(m_data[m_pos + 3]) << 24;
        m_pos += 4;
        // The exponent is stored in the low byte, and rotating right by nine puts it back: bytes
        // 7F 00 00 00 are 127, and 127 << 23 is 0x3F800000, which is 1.0f.
        bits = (bits << 23) | (bits >> 9);
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // Byte range of the next NUL-terminated string without decoding it.
    bool skipString(quint64 &begin, quint64 &length);

private:
    bool readLongVarUint(quint32 &value);

    const uchar *m_data;
    quint64 m_size;
    quint64 m_pos = 0;
    bool m_owned;
};
