#pragma once

// The octet forms of single built-in values, shared by the algorithm classes
// and the stream reader's attribute path, where they are inlined: that path
// runs once per attribute of a document.

#include "kavrin/xml/EncodingAlgorithm.h"

#include <QByteArray>
#include <QUuid>
#include <QVariant>

#include <cstring>

namespace Kavrin {
namespace FastInfoset {

inline quint64 getBigEndian(const char *in, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(in[i]);
    return value;
}

inline QUuid uuidFromItems(qint64 first, qint64 second)
{
    const quint64 hi = quint64(first);
    const quint64 lo = quint64(second);
    uchar tail[8];
    for (int i = 0; i < 8; ++i)
        tail[i] = uchar(lo >> (56 - 8 * i));
    return QUuid(uint(hi >> 32), ushort(hi >> 16), ushort(hi), tail[0], tail[1], tail[2], tail[3],
                 tail[4], tail[5], tail[6], tail[7]);
}

// The common single-item values (one short, int, long, float, double, uuid or
// boolean, or base64 octets) straight into the slot, whose storage is reused
// when it holds the same type; false, with the slot untouched, for the rest.
inline bool storeSingleBuiltInValue(int id, const char *octets, int length, QVariant &slot)
{
    switch (id) {
    case ShortAlgorithm:
        if (length != 2)
            return false;
        slot.setValue<short>(qint16(getBigEndian(octets, 2)));
        return true;
    case IntAlgorithm:
        if (length != 4)
            return false;
        slot.setValue(int(qint32(getBigEndian(octets, 4))));
        return true;
    case LongAlgorithm:
        if (length != 8)
            return false;
        slot.setValue(qlonglong(getBigEndian(octets, 8)));
        return true;
    case FloatAlgorithm: {
        if (length != 4)
            return false;
        const quint32 bits = quint32(getBigEndian(octets, 4));
        float f;
        memcpy(&f, &bits, 4);
        slot.setValue(f);
        return true;
    }
    case DoubleAlgorithm: {
        if (length != 8)
            return false;
        const quint64 bits = getBigEndian(octets, 8);
        double d;
        memcpy(&d, &bits, 8);
        slot.setValue(d);
        return true;
    }
    case UuidAlgorithm:
        if (length != 16)
            return false;
        slot.setValue(uuidFromItems(qint64(getBigEndian(octets, 8)), qint64(getBigEndian(octets + 8, 8))));
        return true;
    case BooleanAlgorithm:
        if (length != 1 || quint8(octets[0]) >> 4 != 3)
            return false;
        slot.setValue((octets[0] & 0x08) != 0);
        return true;
    case Base64Algorithm:
        slot.setValue(QByteArray(octets, qMax(length, 0)));
        return true;
    default:
        return false;
    }
}

} // namespace FastInfoset
} // namespace Kavrin
