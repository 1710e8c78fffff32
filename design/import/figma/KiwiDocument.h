#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QVector>

// A decoded Kiwi message held compactly: every value is one 12-byte slot,
// the members of a message or struct and the elements of an array are runs of
// slots, field names are interned, and strings and byte arrays stay where
// they are in the decompressed buffer, which the document keeps. Values are
// turned into JSON only where a reader asks for them, so that a whole canvas
// never exists as a JSON tree.
class KiwiDocument
{
public:
    enum Tag : quint8 { Null, Bool, Integer, Double, String, EnumName, Object, Array, Bytes };

    struct Range
    {
        quint32 first;  // run of members or elements, string or byte range, enum name
        quint32 count;
    };
    // Interned names fit the 24 bits a slot has for them.
    static constexpr int MaxKeys = 1 << 24;
#pragma pack(push, 4)
    struct Slot
    {
        quint32 key : 24 = 0; // interned name of a member; unused for elements
        quint32 tag : 8 = Null;
        union {
            qint64 integer = 0;
            double real;
            Range range;
        };
    };
#pragma pack(pop)
    static_assert(sizeof(Slot) == 12);

    void clear();
    const Slot &root() const { return m_root; }
    const Slot &slot(quint32 index) const { return m_slots.at(index); }
    qsizetype slotCount() const { return m_slots.size(); }
    // Bytes held beyond the decompressed buffer.
    qint64 footprint() const;
    qint64 bufferSize() const { return m_buffer.size(); }

    // The member of an object slot called key, or null when it has none.
    const Slot *member(const Slot &object, QLatin1String key) const;
    QString string(const Slot &value) const;
    QByteArray bytes(const Slot &value) const;

    QJsonValue toJson(const Slot &value) const;
    // Only the named members of an object slot, for readers that need a few.
    QJsonObject toObject(const Slot &object, const QList<QLatin1String> &keys) const;

private:
    friend class KiwiSchema;

    QByteArray m_buffer;
    QVector<Slot> m_slots;
    QVector<QString> m_keys;
    QVector<QString> m_enumNames;
    Slot m_root;
    struct Prototype
    {
        QVector<quint32> keys;
        QJsonObject object;
    };
    QJsonObject objectOf(const Slot *const *members, qsizetype count) const;
    // Objects with a given run of keys and null values, by a hash of that
    // run: copying one and filling in the values allocates once; bounded.
    mutable QHash<quint64, QVector<Prototype>> m_prototypes;
    mutable qsizetype m_prototypeCount = 0;
};
