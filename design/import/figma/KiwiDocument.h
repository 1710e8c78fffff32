#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cstddef>

// A member name written in a reader's code ("name"_kiwi). Its id in a
// document is looked up once per document and kept here, so that reading a
// member compares integers rather than hashing and comparing its name.
class KiwiName
{
public:
    explicit constexpr KiwiName(QLatin1String name) : m_name(name) {}
    KiwiName(const KiwiName &) = delete;
    KiwiName &operator=(const KiwiName &) = delete;
    QLatin1String latin1() const { return m_name; }

private:
    friend class KiwiDocument;

    QLatin1String m_name;
    // The key serial of the document last asked above the id there plus
    // one; relaxed, since a stale pair only costs a lookup.
    mutable std::atomic<quint64> m_cached{0};
};

namespace KiwiNames {

template<std::size_t N>
struct Literal
{
    constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

template<Literal L>
inline KiwiName name{QLatin1String(L.chars, qsizetype(sizeof(L.chars) - 1))};

} // namespace KiwiNames

// One KiwiName for each distinct literal in the program.
template<KiwiNames::Literal L>
constexpr const KiwiName &operator""_kiwi()
{
    return KiwiNames::name<L>;
}

// Names of enum values compared without regard to case, for the ASCII names
// that files hold: no upper-cased copy, no call into the string code.
namespace KiwiText {

inline bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// For ASCII text: whether it equals name, an upper-case ASCII name ended
// by a null, once its letters are upper-cased.
template<typename Unit>
bool equalsUpper(const Unit *asciiText, qsizetype size, const char *name)
{
    qsizetype i = 0;
    for (; i < size; ++i) {
        unsigned c = asciiText[i];
        if (c - 'a' < 26u)
            c -= 'a' - 'A';
        if (!name[i] || c != uchar(name[i]))
            return false;
    }
    return !name[i];
}

inline bool equalsUpper(QStringView asciiText, const char *name)
{
    return equalsUpper(asciiText.utf16(), asciiText.size(), name);
}

// Compares a text with upper-case ASCII names as text.toUpper() == name
// does: ASCII text in place, other text upper-cased once. The text must
// outlive the match.
class UpperMatch
{
public:
    explicit UpperMatch(const QString &text) : m_text(text), m_ascii(isAscii(text))
    {
        if (!m_ascii)
            m_upper = text.toUpper();
    }
    bool operator()(const char *name) const
    {
        return m_ascii ? equalsUpper(m_text, name) : m_upper == QLatin1String(name);
    }

private:
    QStringView m_text;
    bool m_ascii;
    QString m_upper;
};

} // namespace KiwiText

// A decoded Kiwi message held compactly: every value is one 12-byte slot,
// the members of a message or struct and the elements of an array are runs of
// slots, field names are interned, and strings and byte arrays stay where
// they are in the decompressed buffer, which the document keeps. Readers
// read the values in place (KiwiValue); JSON is made only where a reader asks
// for it, so that a whole canvas never exists as a JSON tree.
class KiwiDocument
{
public:
    // String: UTF-8 in the buffer; Text: a string the document holds whole
    // (an enum's name; every string of a document made from JSON, which may
    // hold what UTF-8 cannot). Undefined is what a reader gets for a missing
    // member; no slot holds it.
    enum Tag : quint8 { Null, Bool, Integer, Double, String, Text, Object, Array, Bytes, Undefined };

    struct Range
    {
        quint32 first;  // run of members or elements, string or byte range, text index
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
    // The document of a canvas given as JSON, for readers of the compact
    // form; false, and an empty document, when it does not fit the slots.
    bool assignJson(const QJsonValue &value);
    const Slot &root() const { return m_root; }
    const Slot &slot(quint32 index) const { return m_slots.at(index); }
    const Slot *slotData() const { return m_slots.constData(); }
    // The name of a member.
    const QString &keyName(const Slot &member) const { return m_keys.at(member.key); }
    // The interned id of a member name, or -1 when the document has no such
    // name; readers then compare ids rather than names.
    qint32 keyId(QLatin1String key) const;
    qint32 keyId(QStringView key) const;
    qint32 keyId(const KiwiName &name) const
    {
        if (m_keyTable.isEmpty())
            return -1;
        const quint64 cached = name.m_cached.load(std::memory_order_relaxed);
        if (cached >> CachedIdBits == m_keySerial)
            return qint32(cached & ((quint64(1) << CachedIdBits) - 1)) - 1;
        return cacheKeyId(name);
    }
    const char *bufferData() const { return m_buffer.constData(); }
    // Tells documents apart: new for every decode or conversion, shared by
    // copies, which hold the same texts by the same indices.
    quint64 serial() const { return m_keySerial; }
    qsizetype slotCount() const { return m_slots.size(); }
    // Bytes held beyond the decompressed buffer.
    qint64 footprint() const;
    qint64 bufferSize() const { return m_buffer.size(); }

    // The member of an object slot called key, or null when it has none.
    const Slot *member(const Slot &object, QLatin1String key) const;
    // The member with key id among count members from first, or null.
    static const Slot *findMember(const Slot *first, quint32 count, qint32 id)
    {
        if (id < 0)
            return nullptr;
        for (const Slot *it = first, *end = first + count; it != end; ++it) {
            if (it->key == quint32(id))
                return it;
        }
        return nullptr;
    }
    QString string(const Slot &value) const;
    // Whether the string of a slot equals name, an upper-case ASCII name,
    // once its ASCII letters are upper-cased: 1 or 0 without making a QString,
    // or -1 when the string holds other than ASCII and the caller decides.
    // Any other slot reads as the empty string.
    int matchesName(const Slot &value, const char *name) const;

    QJsonValue toJson(const Slot &value) const;

private:
    friend class KiwiSchema;

    QByteArray m_buffer;
    QVector<Slot> m_slots;
    QVector<QString> m_keys;
    // Ids of the names by a hash of the name, open addressing; -1 is free.
    QVector<qint32> m_keyTable;
    quint64 m_keySeed = 0;
    // Tells key tables apart for the ids KiwiName keeps: new for every table
    // built, shared by copies of the document, which hold the same names.
    quint64 m_keySerial = 0;
    static constexpr int CachedIdBits = 25; // MaxKeys ids plus one
    qint32 cacheKeyId(const KiwiName &name) const;
    void buildKeyTable();
    template<typename Key>
    qint32 findKey(Key key) const;
    QVector<QString> m_texts; // what Text slots name, by index
    Slot m_root;
    struct Prototype
    {
        QVector<quint32> keys;
        QJsonObject object;
    };
    QJsonObject objectOf(const Slot *const *members, qsizetype count) const;
    // Makes room for count slots at the end; false past what the ranges hold.
    bool appendRun(quint64 count, quint32 &first);
    bool appendJson(const QJsonValue &value, Slot &slot, QHash<QString, quint32> &keys, int depth);
    // Objects with a given run of keys and null values, by a hash of that
    // run: copying one and filling in the values allocates once; bounded.
    mutable QHash<quint64, QVector<Prototype>> m_prototypes;
    mutable qsizetype m_prototypeCount = 0;
};

// Slots are plain bytes: runs of them grow and move as memory does.
Q_DECLARE_TYPEINFO(KiwiDocument::Slot, Q_PRIMITIVE_TYPE);
