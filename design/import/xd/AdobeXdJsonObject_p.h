/*
 * Reads JSON members, items and scalars straight from the element list of Qt's parsed container. A
 * value look is a container pointer and an element index; an object or array look needs only the
 * container pointer, and null stands for missing or empty. Lookups by key or position return a
 * value look, whose toObject or toArray then steps into the nested container. Since each accessor
 * handles a null pointer, lookups can be chained through missing members and end in undefined, an
 * empty result or the caller's default.
 */
#pragma once

// The inline members of the JSON looks. They read Qt's parsed form directly:
// a container of elements, an object's as key, value pairs, strings kept as
// ASCII (or UTF-8) bytes or as UTF-16.

#include "design/import/xd/AdobeXdJsonObject.h"

#include <QtCore/private/qcborvalue_p.h>
#include <QtCore/private/qjson_p.h>

#include <cstring>

namespace AdobeXdJsonDetail {

// Folds only A to Z and returns other bytes as they are, so the result does not depend on the
// locale.
inline char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether the string element e is key (plain ASCII). Equal code points are
// equal bytes in UTF-8 for an ASCII key.
inline bool keyEquals(const QCborContainerPrivate *d, const QtCbor::Element &e, QLatin1StringView key)
{
    if (e.type != QCborValue::String)
        return false;
    const QtCbor::ByteData *b = d->byteData(e);
    // A string element without byte data is an empty string, so it matches only an empty key.
    if (!b)
        return key.isEmpty();
    if (e.flags & QtCbor::Element::StringIsUtf16) {
        // The stored length counts bytes, two for each UTF-16 unit: the key "name" needs a length
        // of 8.
        if (b->len != key.size() * 2)
            return false;
        const QChar *units = b->utf16();
        for (qsizetype i = 0; i < key.size(); ++i) {
            if (units[i].unicode() != uchar(key.data()[i]))
                return false;
        }
        return true;
    }
    return b->len == key.size() && std::memcmp(b->byte(), key.data(), size_t(key.size())) == 0;
}

} // namespace AdobeXdJsonDetail

inline QJsonValue::Type AdobeXdJsonValue::type() const
{
    if (!d)
        return QJsonValue::Undefined;
    switch (d->elements.at(index).type) {
    case QCborValue::Null:
        return QJsonValue::Null;
    case QCborValue::True:
    case QCborValue::False:
        return QJsonValue::Bool;
    case QCborValue::Double:
    case QCborValue::Integer:
        return QJsonValue::Double;
    case QCborValue::String:
        return QJsonValue::String;
    case QCborValue::Array:
        return QJsonValue::Array;
    case QCborValue::Map:
        return QJsonValue::Object;
    // Element types that JSON does not have, such as CBOR tags or byte arrays, read as undefined
    // too.
    default:
        return QJsonValue::Undefined;
    }
}

inline bool AdobeXdJsonValue::isUndefined() const
{
    return type() == QJsonValue::Undefined;
}

inline bool AdobeXdJsonValue::isDouble() const
{
    return type() == QJsonValue::Double;
}

inline bool AdobeXdJsonValue::isString() const
{
    return type() == QJsonValue::String;
}

inline bool AdobeXdJsonValue::isObject() const
{
    return type() == QJsonValue::Object;
}

inline bool AdobeXdJsonValue::isArray() const
{
    return type() == QJsonValue::Array;
}

inline double AdobeXdJsonValue::toDouble(double defaultValue) const
{
    if (!d)
        return defaultValue;
    const QtCbor::Element &e = d->elements.at(index);
    // A double's bits and an integer share the element's value field, so the type must be checked
    // before either is read.
    if (e.type == QCborValue::Double)
        return e.fpvalue();
    if (e.type == QCborValue::Integer)
        return double(e.value);
    return defaultValue;
}

inline int AdobeXdJsonValue::toInt(int defaultValue) const
{
    if (!d)
        return defaultValue;
    const QtCbor::Element &e = d->elements.at(index);
    // The round trip through int detects overflow: 4294967297 narrows to 1, which differs from the
    // original, so the default is returned.
    if (e.type == QCborValue::Integer && qint64(int(e.value)) == e.value)
        return int(e.value);
    // Doubles convert only when whole and in range: Qt's own rule decides.
    if (e.type == QCborValue::Double)
        return toJsonValue().toInt(defaultValue);
    return defaultValue;
}

inline bool AdobeXdJsonValue::toBool(bool defaultValue) const
{
    if (!d)
        return defaultValue;
    const QCborValue::Type type = d->elements.at(index).type;
    // Only real booleans count; a number 1 or a string "true" gives the default.
    return type == QCborValue::True ? true : type == QCborValue::False ? false : defaultValue;
}

inline QString AdobeXdJsonValue::toString() const
{
    if (!d || d->elements.at(index).type != QCborValue::String)
        return QString();
    return d->stringAt(index);
}

// The container of a nested map or array. An element of another type, one without a container and
// one whose container is empty all give null, so callers need to test only one case.
inline const QCborContainerPrivate *AdobeXdJsonValue::nonEmptyContainer(int type) const
{
    if (!d)
        return nullptr;
    const QtCbor::Element &e = d->elements.at(index);
    if (e.type != QCborValue::Type(type) || !(e.flags & QtCbor::Element::IsContainer) || !e.container
        || e.container->elements.isEmpty())
        return nullptr;
    return e.container;
}

inline AdobeXdJsonObject AdobeXdJsonValue::toObject() const
{
    const QCborContainerPrivate *container = nonEmptyContainer(QCborValue::Map);
    return container ? AdobeXdJsonObject(container) : AdobeXdJsonObject();
}

inline AdobeXdJsonArray AdobeXdJsonValue::toArray() const
{
    const QCborContainerPrivate *container = nonEmptyContainer(QCborValue::Array);
    return container ? AdobeXdJsonArray(container) : AdobeXdJsonArray();
}

inline bool AdobeXdJsonValue::equals(QLatin1StringView word) const
{
    // A missing or non-string value counts as an empty string here, so it equals an empty word.
    if (!d || d->elements.at(index).type != QCborValue::String)
        return word.isEmpty();
    const QtCbor::Element &e = d->elements.at(index);
    const QtCbor::ByteData *b = d->byteData(e);
    if (!b)
        return word.isEmpty();
    // Beyond ASCII, case folding is Unicode's: Qt compares.
    if (!(e.flags & QtCbor::Element::StringIsAscii))
        return toString().compare(word, Qt::CaseInsensitive) == 0;
    // Both texts have one byte per character at this point, so different lengths rule out a match,
    // and the loop can index both with i.
    if (b->len != word.size())
        return false;
    const char *bytes = b->byte();
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (AdobeXdJsonDetail::asciiLower(bytes[i]) != AdobeXdJsonDetail::asciiLower(word.data()[i]))
            return false;
    }
    return true;
}

// Points text at the stored bytes instead of copying them, so the view must not outlive the
// container. When the result is false, text is left unchanged; that includes an empty string
// stored without byte data.
inline bool AdobeXdJsonValue::asciiText(QLatin1StringView &text) const
{
    if (!d)
        return false;
    const QtCbor::Element &e = d->elements.at(index);
    if (e.type != QCborValue::String || !(e.flags & QtCbor::Element::StringIsAscii))
        return false;
    const QtCbor::ByteData *b = d->byteData(e);
    if (!b)
        return false;
    text = b->asLatin1();
    return true;
}

inline QJsonValue AdobeXdJsonValue::toJsonValue() const
{
    if (!d)
        return QJsonValue(QJsonValue::Undefined);
    return QJsonPrivate::Value::fromTrustedCbor(d->valueAt(index));
}

inline bool AdobeXdJsonObject::isEmpty() const
{
    return !d || d->elements.isEmpty();
}

inline qsizetype AdobeXdJsonObject::size() const
{
    // Keys and values alternate in the list, so 6 elements are 3 members.
    return d ? d->elements.size() / 2 : 0;
}

inline AdobeXdJsonValue AdobeXdJsonObject::value(QLatin1StringView key) const
{
    if (!d)
        return AdobeXdJsonValue();
    // Scene objects have a handful of members: a scan over the keys beats a
    // binary search (its branches mispredict), through Qt's generic
    // comparison or not. Parsing left each key once.
    const QtCbor::Element *elements = d->elements.constData();
    const qsizetype count = d->elements.size();
    const char *base = d->data.constData();
    const qsizetype size = key.size();
    // Keys sit at even positions, each followed by its value at i + 1; the bound keeps that value
    // inside the list.
    for (qsizetype i = 0; i + 1 < count; i += 2) {
        const QtCbor::Element &e = elements[i];
        // The quick path takes keys stored as ASCII or UTF-8 bytes, whose value field is an offset
        // into the container's data. UTF-16 keys and those without byte data go through keyEquals.
        if (e.type == QCborValue::String
            && (e.flags & (QtCbor::Element::HasByteData | QtCbor::Element::StringIsUtf16))
                == QtCbor::Element::HasByteData) {
            const auto *b = reinterpret_cast<const QtCbor::ByteData *>(base + e.value);
            // Comparing the first byte spares most calls to memcmp; the test for size 0 comes
            // first because an empty key has no first byte to read.
            if (b->len == size
                && (size == 0 || (b->byte()[0] == key.data()[0] && std::memcmp(b->byte(), key.data(), size_t(size)) == 0)))
                return AdobeXdJsonValue(d, i + 1);
        } else if (AdobeXdJsonDetail::keyEquals(d, e, key)) {
            return AdobeXdJsonValue(d, i + 1);
        }
    }
    return AdobeXdJsonValue();
}

// Calls member(name, value) for the members in stored order, leaving out names that are not plain
// ASCII. A name may lie in a local buffer that the next pass reuses, so the callback must copy it
// to keep it.
template<typename Member>
void AdobeXdJsonObject::forEachMember(Member &&member) const
{
    if (!d)
        return;
    const QtCbor::Element *elements = d->elements.constData();
    const qsizetype count = d->elements.size();
    for (qsizetype i = 0; i + 1 < count; i += 2) {
        const QtCbor::Element &e = elements[i];
        const QtCbor::ByteData *b = e.type == QCborValue::String ? d->byteData(e) : nullptr;
        if (!b) {
            // The key is an empty string, which is still a valid JSON name.
            if (e.type == QCborValue::String)
                member(QLatin1StringView(), AdobeXdJsonValue(d, i + 1));
            continue;
        }
        if (!(e.flags & QtCbor::Element::StringIsUtf16)) {
            // ASCII, or UTF-8 that may go beyond it.
            if ((e.flags & QtCbor::Element::StringIsAscii) || QtPrivate::isAscii(b->asLatin1()))
                member(b->asLatin1(), AdobeXdJsonValue(d, i + 1));
            continue;
        }
        // Stored as UTF-16 (a key written with escapes): passed on when it
        // is plain ASCII all the same.
        char ascii[64];
        const qsizetype length = b->len / 2;
        // One char is kept per UTF-16 unit, so 128 bytes of key just fit; a longer key is passed
        // over.
        if (length > qsizetype(sizeof(ascii)))
            continue;
        bool plain = true;
        for (qsizetype j = 0; j < length && plain; ++j) {
            const char16_t unit = b->utf16()[j].unicode();
            // A unit of 0x80 or above ends the loop, and the buffer holding its truncated value is
            // then never passed on.
            plain = unit < 0x80;
            ascii[j] = char(unit);
        }
        if (plain)
            member(QLatin1StringView(ascii, length), AdobeXdJsonValue(d, i + 1));
    }
}

inline bool AdobeXdJsonObject::contains(QLatin1StringView key) const
{
    // A member whose value is null still counts as present, because null and undefined are
    // different types.
    return !value(key).isUndefined();
}

inline QJsonObject AdobeXdJsonObject::toJsonObject() const
{
    if (!d)
        return QJsonObject();
    // Index -1 makes a value that stands for the whole container rather than for one of its
    // elements. The const_cast is there because makeValue takes a non-const pointer.
    const QCborValue map =
        QCborContainerPrivate::makeValue(QCborValue::Map, -1, const_cast<QCborContainerPrivate *>(d));
    return QJsonPrivate::Value::fromTrustedCbor(map).toObject();
}

inline qsizetype AdobeXdJsonArray::size() const
{
    return d ? d->elements.size() : 0;
}

inline AdobeXdJsonValue AdobeXdJsonArray::at(qsizetype i) const
{
    // QList::at requires an index within the list, so the range is checked first.
    if (!d || i < 0 || i >= d->elements.size())
        return AdobeXdJsonValue();
    return AdobeXdJsonValue(d, i);
}

inline bool AdobeXdJsonArray::isEmpty() const
{
    return size() == 0;
}

inline AdobeXdJsonArray::const_iterator AdobeXdJsonArray::end() const
{
    // The iterators keep a pointer to this array look, which must therefore stay alive and in
    // place during the loop.
    return const_iterator(this, size());
}

inline AdobeXdJsonValue AdobeXdJsonArray::const_iterator::operator*() const
{
    // The value is made anew on each dereference and returned by value, not as a reference into
    // the array.
    return array->at(i);
}
