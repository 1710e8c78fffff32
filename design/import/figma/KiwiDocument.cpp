/*
 * Holds a decoded canvas as a flat array of slots and answers lookups on it by interned name id.
 * Slots refer to their children, texts and bytes by index or offset, so the array can grow without
 * breaking them. assignJson fills the slots from JSON recursively and then builds the hash table
 * from names to ids, on which lookups by name depend. toJson goes the other way for one value and
 * its descendants, copying remembered objects with the same keys to save insertions.
 */
#include "design/import/figma/KiwiDocument.h"

#include <QVarLengthArray>
#include <QVariant>

#include <limits>

namespace {

// Counts prototypes over all hashes together; once it is reached, objects of new shapes are built
// member by member.
constexpr qsizetype ObjectPrototypeLimit = 4096;
// Nesting of a JSON canvas beyond this is refused; decoded canvases stop far
// earlier.
constexpr int MaxJsonDepth = 1024;

} // namespace

namespace {

// The cast through quint8 keeps 0xE9 at 233 instead of sign-extending it. Latin-1 bytes equal the
// UTF-16 units of the same characters, so a name hashes alike through either overload. findKey
// needs this, as the table is filled from UTF-16 names and may be searched with Latin-1 ones.
quint32 unitAt(QLatin1String key, qsizetype i)
{
    return quint8(key.data()[i]);
}

quint32 unitAt(QStringView key, qsizetype i)
{
    return key.utf16()[i];
}

// Equality of a stored name and a name looked up: the importer's names are
// short Latin-1 literals, compared here without a call into the string code.
bool sameName(const QString &stored, QLatin1String key)
{
    if (stored.size() != key.size())
        return false;
    const QChar *units = stored.constData();
    const char *bytes = key.data();
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (units[i].unicode() != char16_t(uchar(bytes[i])))
            return false;
    }
    return true;
}

bool sameName(const QString &stored, QStringView key)
{
    return stored == key;
}

// A hash of every character from the process's seed: names come from the
// file, and names made to share a few characters must not share a chain. Four
// characters go in per multiply; a lookup hashes its name every time.
template<typename Key>
quint32 keyHash(Key key, quint64 seed)
{
    quint64 hash = seed ^ (quint64(key.size()) * 0x9e3779b97f4a7c15ull);
    qsizetype i = 0;
    // Ten characters give end = 8: two words of four, then two characters one at a time.
    for (const qsizetype end = key.size() & ~qsizetype(3); i < end; i += 4) {
        const quint64 word = quint64(unitAt(key, i)) | quint64(unitAt(key, i + 1)) << 16
            | quint64(unitAt(key, i + 2)) << 32 | quint64(unitAt(key, i + 3)) << 48;
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
    }
    for (; i < key.size(); ++i)
        hash = (hash ^ unitAt(key, i)) * 0xc4ceb9fe1a85ec53ull;
    // Folds high bits into the low ones, since a mask takes the table index from the low bits.
    return quint32(hash >> 32) ^ quint32(hash >> 7);
}

} // namespace

// Sizes the table to a power of two at least twice the number of names, so 20 names get 64
// entries. At least half stay free, which is what ends the probing here and in findKey. Must run
// once m_keys is complete, as ids are positions in it.
void KiwiDocument::buildKeyTable()
{
    qsizetype size = 16;
    while (size < m_keys.size() * 2)
        size *= 2;
    m_keyTable.fill(-1, size);
    m_keySeed = quint64(QHashSeed::globalSeed());
    static std::atomic<quint64> lastSerial{0};
    // Serials start at 1 because a fresh KiwiName holds 0; a table with serial 0 would take that
    // for a cached miss.
    m_keySerial = lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    const quint32 mask = quint32(size - 1);
    for (qsizetype id = 0; id < m_keys.size(); ++id) {
        quint32 at = keyHash(QStringView(m_keys.at(id)), m_keySeed) & mask;
        while (m_keyTable.at(at) >= 0)
            at = (at + 1) & mask;
        m_keyTable[at] = qint32(id);
    }
}

template<typename Key>
qint32 KiwiDocument::findKey(Key key) const
{
    if (m_keyTable.isEmpty())
        return -1;
    const quint32 mask = quint32(m_keyTable.size() - 1);
    for (quint32 at = keyHash(key, m_keySeed) & mask;; at = (at + 1) & mask) {
        const qint32 id = m_keyTable.at(at);
        // A free entry holds -1, which is also the answer for an unknown name.
        if (id < 0 || sameName(m_keys.at(id), key))
            return id;
    }
}

qint32 KiwiDocument::keyId(QLatin1String key) const
{
    return findKey(key);
}

qint32 KiwiDocument::keyId(QStringView key) const
{
    return findKey(key);
}

// Misses are cached as well: id + 1 turns -1 into zero. Serial 3 with id 7 is stored as 3 << 25 |
// 8, which keyId(const KiwiName &) takes apart again.
qint32 KiwiDocument::cacheKeyId(const KiwiName &name) const
{
    static_assert(MaxKeys < (1 << CachedIdBits));
    const qint32 id = findKey(name.latin1());
    name.m_cached.store(m_keySerial << CachedIdBits | quint64(id + 1), std::memory_order_relaxed);
    return id;
}

// Assigning fresh containers gives up their memory, where clear() on a vector can keep its
// capacity.
void KiwiDocument::clear()
{
    m_buffer = QByteArray();
    m_slots = QVector<Slot>();
    m_keys = QVector<QString>();
    m_keyTable = QVector<qint32>();
    m_keySerial = 0;
    m_texts = QVector<QString>();
    m_root = Slot();
    m_prototypes = QHash<quint64, QVector<Prototype>>();
    m_prototypeCount = 0;
}

qint64 KiwiDocument::footprint() const
{
    return qint64(m_slots.capacity()) * qint64(sizeof(Slot));
}

// An unknown name gives id -1, which findMember answers with null without a scan.
const KiwiDocument::Slot *KiwiDocument::member(const Slot &object, QLatin1String key) const
{
    if (object.tag != Object)
        return nullptr;
    return findMember(m_slots.constData() + object.range.first, object.range.count, keyId(key));
}

QString KiwiDocument::string(const Slot &value) const
{
    if (value.tag == Text)
        return m_texts.at(value.range.first);
    if (value.tag != String)
        return QString();
    return QString::fromUtf8(m_buffer.constData() + value.range.first, qsizetype(value.range.count));
}

int KiwiDocument::matchesName(const Slot &value, const char *name) const
{
    if (value.tag == Text) {
        const QString &text = m_texts.at(value.range.first);
        // Non-ASCII text is left to the caller because upper-casing can turn it into ASCII
        // letters, as ß becomes SS.
        if (!KiwiText::isAscii(text))
            return -1;
        return KiwiText::equalsUpper(QStringView(text), name) ? 1 : 0;
    }
    if (value.tag != String)
        return *name ? 0 : 1;
    // ASCII bytes decode to the same characters; anything else is UTF-8 the
    // caller decodes.
    const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData()) + value.range.first;
    for (quint32 i = 0; i < value.range.count; ++i) {
        if (bytes[i] >= 0x80)
            return -1;
    }
    return KiwiText::equalsUpper(bytes, qsizetype(value.range.count), name) ? 1 : 0;
}

QJsonValue KiwiDocument::toJson(const Slot &value) const
{
    switch (value.tag) {
    case Bool: return QJsonValue(value.integer != 0);
    case Integer: return QJsonValue(value.integer);
    case Double: return QJsonValue(value.real);
    case String:
    case Text: return QJsonValue(string(value));
    case Object: {
        QVarLengthArray<const Slot *, 64> members(value.range.count);
        for (quint32 i = 0; i < value.range.count; ++i)
            members[i] = &m_slots.at(value.range.first + i);
        return objectOf(members.constData(), members.size());
    }
    case Array: {
        QJsonArray array;
        for (quint32 i = 0; i < value.range.count; ++i)
            array.append(toJson(m_slots.at(value.range.first + i)));
        return array;
    }
    // Spelled out as numbers, the same form KiwiSchema::decodeValueAt gives byte arrays.
    case Bytes: {
        QJsonArray array;
        const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData()) + value.range.first;
        for (quint32 i = 0; i < value.range.count; ++i)
            array.append(int(bytes[i]));
        return array;
    }
    case Undefined: return QJsonValue(QJsonValue::Undefined);
    default: return QJsonValue();
    }
}

// The local hash interns names during the walk; m_keyTable is built only once all of them are
// known. A failure at any depth clears what was filled so far.
bool KiwiDocument::assignJson(const QJsonValue &value)
{
    clear();
    QHash<QString, quint32> keys;
    Slot root;
    if (!appendJson(value, root, keys, 0)) {
        clear();
        return false;
    }
    m_root = root;
    m_slots.squeeze();
    buildKeyTable();
    return true;
}

// Children of one parent must be contiguous, so their run is reserved before any child is
// converted, and the grandchildren's runs follow it. It reports an index because later growth may
// move the slots.
bool KiwiDocument::appendRun(quint64 count, quint32 &first)
{
    if (quint64(m_slots.size()) + count > std::numeric_limits<quint32>::max())
        return false;
    first = quint32(m_slots.size());
    m_slots.resize(m_slots.size() + qsizetype(count));
    return true;
}

// slot must not refer into m_slots, since the recursion resizes that array; the calls below pass a
// local and store it afterwards.
bool KiwiDocument::appendJson(const QJsonValue &value, Slot &slot, QHash<QString, quint32> &keys, int depth)
{
    constexpr quint64 Max = std::numeric_limits<quint32>::max();
    slot.tag = Null;
    slot.integer = 0;
    switch (value.type()) {
    case QJsonValue::Bool:
        slot.tag = Bool;
        slot.integer = value.toBool();
        return true;
    case QJsonValue::Double:
        // Integers stay integers, so that every reading of them is the same.
        if (value.toVariant().userType() == QMetaType::LongLong) {
            slot.tag = Integer;
            slot.integer = value.toInteger();
        } else {
            slot.tag = Double;
            slot.real = value.toDouble();
        }
        return true;
    case QJsonValue::String:
        if (quint64(m_texts.size()) >= Max)
            return false;
        slot.tag = Text;
        slot.range = {quint32(m_texts.size()), 0};
        m_texts.append(value.toString());
        return true;
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        quint32 first = 0;
        if (depth >= MaxJsonDepth || !appendRun(quint64(object.size()), first))
            return false;
        quint32 i = first;
        // QJsonObject iterates in its own key order, and objectOf later relies on members being
        // stored in that order.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it, ++i) {
            // The id, not an iterator into keys: the members' own names may
            // grow the hash and move its entries.
            quint32 keyId = 0;
            if (const auto known = keys.constFind(it.key()); known != keys.cend()) {
                keyId = *known;
            } else {
                if (m_keys.size() >= MaxKeys)
                    return false;
                keyId = quint32(m_keys.size());
                keys.insert(it.key(), keyId);
                m_keys.append(it.key());
            }
            Slot member;
            if (!appendJson(it.value(), member, keys, depth + 1))
                return false;
            member.key = keyId;
            m_slots[i] = member;
        }
        slot.tag = Object;
        slot.range = {first, quint32(object.size())};
        return true;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        quint32 first = 0;
        if (depth >= MaxJsonDepth || !appendRun(quint64(array.size()), first))
            return false;
        for (qsizetype i = 0; i < array.size(); ++i) {
            Slot element;
            if (!appendJson(array.at(i), element, keys, depth + 1))
                return false;
            m_slots[first + quint32(i)] = element;
        }
        slot.tag = Array;
        slot.range = {first, quint32(array.size())};
        return true;
    }
    case QJsonValue::Undefined:
        slot.tag = Undefined;
        return true;
    default:
        return true;
    }
}

// Looks for a remembered object with exactly this run of keys, copies it and fills in the values.
// A new run is remembered while there is room under the limit. Members must come in QJsonObject's
// key order, or values would land under the wrong names.
QJsonObject KiwiDocument::objectOf(const Slot *const *members, qsizetype count) const
{
    if (count == 0)
        return QJsonObject();
    quint64 hash = 14695981039346656037ull ^ quint64(count);
    for (qsizetype i = 0; i < count; ++i)
        hash = (hash ^ members[i]->key) * 1099511628211ull;
    auto found = m_prototypes.find(hash);
    if (found == m_prototypes.end() && m_prototypeCount < ObjectPrototypeLimit)
        found = m_prototypes.insert(hash, QVector<Prototype>());
    static const QVector<Prototype> None;
    const QVector<Prototype> &candidates = found == m_prototypes.end() ? None : *found;
    const Prototype *prototype = nullptr;
    for (const Prototype &candidate : candidates) {
        if (candidate.keys.size() != count)
            continue;
        // Different runs can share a hash, so the keys themselves decide.
        qsizetype i = 0;
        while (i < count && candidate.keys.at(i) == members[i]->key)
            ++i;
        if (i == count) {
            prototype = &candidate;
            break;
        }
    }
    if (!prototype) {
        // Members are stored in the object's own key order, so each insert
        // lands at the end.
        Prototype made;
        for (qsizetype i = 0; i < count; ++i) {
            made.keys.append(members[i]->key);
            made.object.insert(m_keys.at(members[i]->key), QJsonValue());
        }
        if (found == m_prototypes.end() || m_prototypeCount >= ObjectPrototypeLimit) {
            QJsonObject object = made.object;
            for (qsizetype i = 0; i < count; ++i)
                object.insert(m_keys.at(members[i]->key), toJson(*members[i]));
            return object;
        }
        ++m_prototypeCount;
        found->append(made);
        prototype = &found->last();
    }
    // Copied before toJson recurses: nested objects may add prototypes and move the entry that
    // prototype points to.
    QJsonObject object = prototype->object;
    qsizetype i = 0;
    for (auto it = object.begin(); it != object.end() && i < count; ++it, ++i)
        it.value() = toJson(*members[i]);
    return object;
}
