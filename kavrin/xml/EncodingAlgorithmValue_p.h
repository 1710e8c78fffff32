#pragma once

// The octet forms of single built-in values, shared by the algorithm classes
// and the stream reader's attribute path, where they are inlined: that path
// runs once per attribute of a document.

#include "kavrin/xml/EncodingAlgorithm.h"

#include <QByteArray>
#include <QUuid>
#include <QtEndian>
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

// Whole big-endian items, as one load each.
template<typename T>
inline T loadBigEndian(const char *in)
{
    return qFromBigEndian<T>(in);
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

// Into the slot's own storage when it holds a T already (a small value kept
// inside the variant), else a new value: setValue() without its call.
template<typename T>
Q_ALWAYS_INLINE void storeInSlot(QVariant &slot, const T &value)
{
    static_assert(QVariant::Private::CanUseInternalSpace<T>);
    QVariant::Private &d = slot.data_ptr();
    if (!d.is_shared && d.type() == QMetaType::fromType<T>())
        *reinterpret_cast<T *>(d.data.data) = value;
    else
        slot = QVariant::fromValue(value);
}

// The same for a value that is given up.
template<typename T>
Q_ALWAYS_INLINE void moveIntoSlot(QVariant &slot, T &&value)
{
    static_assert(QVariant::Private::CanUseInternalSpace<T>);
    QVariant::Private &d = slot.data_ptr();
    if (!d.is_shared && d.type() == QMetaType::fromType<T>())
        *reinterpret_cast<T *>(d.data.data) = std::move(value);
    else
        slot = QVariant::fromValue(std::move(value));
}

// A copy of a stored value as the reader hands it out. The plain values the
// reader stores inside the variant are copied as they lie and a text by its
// reference: the general copy goes through a call into the type's interface
// for every one of them.
inline QVariant copyStoredValue(const QVariant &value)
{
    const QVariant::Private &d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface *type = d.typeInterface();
    if (!d.is_shared && type) {
        switch (type->typeId.loadRelaxed()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::Bool:
        case QMetaType::QUuid: {
            QVariant copy;
            copy.data_ptr() = d;
            return copy;
        }
        case QMetaType::QString: {
            QVariant copy;
            copy.data_ptr() = d;
            new (copy.data_ptr().data.data) QString(*reinterpret_cast<const QString *>(d.data.data));
            return copy;
        }
        default:
            break;
        }
    }
    return value;
}

// The common single-item values (one short, int, long, float, double, uuid or
// boolean, or base64 octets) straight into the slot, whose storage is reused
// when it holds the same type; false, with the slot untouched, for the rest.
Q_ALWAYS_INLINE bool storeSingleBuiltInValue(int id, const char *octets, int length, QVariant &slot)
{
    switch (id) {
    case ShortAlgorithm:
        if (length != 2)
            return false;
        storeInSlot(slot, short(qint16(loadBigEndian<quint16>(octets))));
        return true;
    case IntAlgorithm:
        if (length != 4)
            return false;
        storeInSlot(slot, int(qint32(loadBigEndian<quint32>(octets))));
        return true;
    case LongAlgorithm:
        if (length != 8)
            return false;
        storeInSlot(slot, qlonglong(loadBigEndian<quint64>(octets)));
        return true;
    case FloatAlgorithm: {
        if (length != 4)
            return false;
        const quint32 bits = loadBigEndian<quint32>(octets);
        float f;
        memcpy(&f, &bits, 4);
        storeInSlot(slot, f);
        return true;
    }
    case DoubleAlgorithm: {
        if (length != 8)
            return false;
        const quint64 bits = loadBigEndian<quint64>(octets);
        double d;
        memcpy(&d, &bits, 8);
        storeInSlot(slot, d);
        return true;
    }
    case UuidAlgorithm:
        if (length != 16)
            return false;
        storeInSlot(slot, QUuid::fromRfc4122(QByteArrayView(octets, 16)));
        return true;
    case BooleanAlgorithm:
        if (length != 1 || quint8(octets[0]) >> 4 != 3)
            return false;
        storeInSlot(slot, (octets[0] & 0x08) != 0);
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
