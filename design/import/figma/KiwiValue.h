#pragma once

#include "design/import/figma/KiwiDocument.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringView>

#include <limits>
#include <memory>

class KiwiArray;
class KiwiObject;

// One value of a decoded canvas, read where it lies in its document. It
// answers as the QJsonValue of the same value would (a missing member is
// undefined, a value of another type gives the default), so that readers
// written against the JSON form read the compact one unchanged. It points
// into its document, which must outlive it, unless it was made from JSON:
// then it keeps the document it was converted into.
class KiwiValue
{
public:
    KiwiValue() { m_slot.tag = KiwiDocument::Undefined; }
    KiwiValue(const KiwiDocument *document, const KiwiDocument::Slot &slot) : m_document(document), m_slot(slot) {}
    KiwiValue(const QJsonValue &value);
    KiwiValue(const QJsonObject &object) : KiwiValue(QJsonValue(object)) {}
    KiwiValue(const QJsonArray &array) : KiwiValue(QJsonValue(array)) {}

    // What the value holds, telling integers from other numbers.
    KiwiDocument::Tag tag() const { return KiwiDocument::Tag(m_slot.tag); }
    bool isUndefined() const { return m_slot.tag == KiwiDocument::Undefined; }
    bool isNull() const { return m_slot.tag == KiwiDocument::Null; }
    bool isBool() const { return m_slot.tag == KiwiDocument::Bool; }
    bool isDouble() const { return m_slot.tag == KiwiDocument::Integer || m_slot.tag == KiwiDocument::Double; }
    bool isString() const { return m_slot.tag == KiwiDocument::String || m_slot.tag == KiwiDocument::Text; }
    bool isArray() const { return m_slot.tag == KiwiDocument::Array || m_slot.tag == KiwiDocument::Bytes; }
    bool isObject() const { return m_slot.tag == KiwiDocument::Object; }

    bool toBool(bool defaultValue = false) const
    {
        return m_slot.tag == KiwiDocument::Bool ? m_slot.integer != 0 : defaultValue;
    }
    // An integer reads as the JSON value reads it, in place; the JSON value
    // converts the rest.
    int toInt(int defaultValue = 0) const
    {
        if (m_slot.tag == KiwiDocument::Integer)
            return qint64(int(m_slot.integer)) == m_slot.integer ? int(m_slot.integer) : defaultValue;
        return number().toInt(defaultValue);
    }
    qint64 toInteger(qint64 defaultValue = 0) const
    {
        return m_slot.tag == KiwiDocument::Integer ? m_slot.integer : number().toInteger(defaultValue);
    }
    double toDouble(double defaultValue = 0) const
    {
        if (m_slot.tag == KiwiDocument::Double)
            return m_slot.real;
        if (m_slot.tag == KiwiDocument::Integer)
            return double(m_slot.integer);
        return defaultValue;
    }
    QString toString() const;
    QString toString(const QString &defaultValue) const { return isString() ? toString() : defaultValue; }
    inline KiwiObject toObject() const;
    inline KiwiArray toArray() const;
    // As toString().toUpper() == name and as toString().compare(name,
    // Qt::CaseInsensitive) == 0, for an upper-case ASCII name; ASCII strings
    // are compared in place.
    // Values that are no strings, most often missing members, read as the
    // empty string without a call.
    bool upperEquals(const char *name) const { return isString() ? stringUpperEquals(name) : !*name; }
    bool equalsIgnoringCase(const char *name) const { return isString() ? stringEqualsIgnoringCase(name) : !*name; }
    // As toString().isEmpty().
    bool isEmptyString() const { return !isString() || stringIsEmpty(); }
    // As toString().toLatin1(); ASCII strings are copied as they lie.
    QByteArray toLatin1() const;
    // For a Text value, the place of its text in the document, which the
    // values of one enum name in a decoded message share; -1 for any other.
    qint64 textIndex() const { return m_slot.tag == KiwiDocument::Text ? qint64(m_slot.range.first) : -1; }
    // The bytes toLatin1() gives, where they lie in the buffer: for an ASCII
    // string; false for any other value.
    bool asciiBytes(QByteArrayView &bytes) const;

    KiwiValue operator[](QLatin1String key) const;
    KiwiValue operator[](const KiwiName &key) const;
    KiwiValue operator[](qsizetype index) const;

    QJsonValue toJson() const;

private:
    friend class KiwiArray;
    friend class KiwiObject;
    friend class KiwiNameCodes;

    bool stringUpperEquals(const char *name) const;
    bool stringEqualsIgnoringCase(const char *name) const;
    bool stringIsEmpty() const;

    // Numbers and booleans as the JSON value would hold them, which makes the
    // conversions the JSON value's own; no allocation.
    QJsonValue number() const;

    const KiwiDocument *m_document = nullptr;
    KiwiDocument::Slot m_slot;
    std::shared_ptr<const KiwiDocument> m_owner;
};

// The members of a message or struct, in the key order of the JSON object.
class KiwiObject
{
public:
    class const_iterator
    {
    public:
        const_iterator() = default;
        const_iterator(const KiwiObject *object, const KiwiDocument::Slot *slot) : m_object(object), m_slot(slot) {}
        QString key() const { return m_object->m_document->keyName(*m_slot); }
        KiwiValue value() const { return m_object->valueOf(m_slot); }
        KiwiValue operator*() const { return value(); }
        struct Arrow
        {
            KiwiValue value;
            const KiwiValue *operator->() const { return &value; }
        };
        Arrow operator->() const { return Arrow{value()}; }
        const_iterator &operator++()
        {
            ++m_slot;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_slot == other.m_slot; }
        bool operator!=(const const_iterator &other) const { return m_slot != other.m_slot; }

    private:
        const KiwiObject *m_object = nullptr;
        const KiwiDocument::Slot *m_slot = nullptr;
    };
    using ConstIterator = const_iterator;

    KiwiObject() = default;
    KiwiObject(const QJsonObject &object);

    bool isEmpty() const { return m_count == 0; }
    qsizetype size() const { return m_count; }
    qsizetype count() const { return m_count; }

    KiwiValue value(QLatin1String key) const;
    KiwiValue value(const QString &key) const;
    KiwiValue value(const KiwiName &key) const { return valueOf(find(key)); }
    KiwiValue operator[](QLatin1String key) const { return value(key); }
    KiwiValue operator[](const KiwiName &key) const { return value(key); }
    bool contains(QLatin1String key) const { return find(key) != nullptr; }
    bool contains(const QString &key) const { return find(key) != nullptr; }
    bool contains(const KiwiName &key) const { return find(key) != nullptr; }

    const_iterator constFind(QLatin1String key) const;
    const_iterator constFind(const QString &key) const;
    const_iterator constFind(const KiwiName &key) const
    {
        const KiwiDocument::Slot *slot = find(key);
        return slot ? const_iterator(this, slot) : constEnd();
    }
    // The numbers of several members, as value(names[i]).toDouble(values[i])
    // reads them: a member that is missing or holds no number leaves its
    // value as it is. Each search starts after the member found last, so
    // that names given in the object's key order take a step each.
    template<std::size_t N>
    void readNumbers(const KiwiName *const (&names)[N], double (&values)[N]) const
    {
        if (!m_count)
            return;
        quint32 at = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const qint32 id = m_document->keyId(*names[i]);
            if (id < 0)
                continue;
            for (quint32 step = 0; step < m_count; ++step) {
                const quint32 index = at + step < m_count ? at + step : at + step - m_count;
                const KiwiDocument::Slot &slot = m_members[index];
                if (slot.key != quint32(id))
                    continue;
                if (slot.tag == KiwiDocument::Double)
                    values[i] = slot.real;
                else if (slot.tag == KiwiDocument::Integer)
                    values[i] = double(slot.integer);
                at = index + 1 < m_count ? index + 1 : 0;
                break;
            }
        }
    }

    const_iterator constBegin() const { return const_iterator(this, m_members); }
    const_iterator constEnd() const { return const_iterator(this, m_members + m_count); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }

    QJsonObject toJson() const;

private:
    friend class KiwiValue;

    const KiwiDocument::Slot *findId(qint32 id) const;
    const KiwiDocument::Slot *find(QLatin1String key) const;
    const KiwiDocument::Slot *find(const QString &key) const;
    const KiwiDocument::Slot *find(const KiwiName &key) const
    {
        return m_count ? KiwiDocument::findMember(m_members, m_count, m_document->keyId(key)) : nullptr;
    }
    KiwiValue valueOf(const KiwiDocument::Slot *slot) const
    {
        if (!slot)
            return KiwiValue();
        KiwiValue value(m_document, *slot);
        value.m_owner = m_owner;
        return value;
    }

    const KiwiDocument *m_document = nullptr;
    const KiwiDocument::Slot *m_members = nullptr;
    quint32 m_count = 0;
    std::shared_ptr<const KiwiDocument> m_owner;
};

// The elements of an array; a byte array's elements are its bytes as numbers.
class KiwiArray
{
public:
    class const_iterator
    {
    public:
        const_iterator() = default;
        const_iterator(const KiwiArray *array, qsizetype index) : m_array(array), m_index(index) {}
        KiwiValue operator*() const { return m_array->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const KiwiArray *m_array = nullptr;
        qsizetype m_index = 0;
    };

    KiwiArray() { m_slot.tag = KiwiDocument::Array; }
    KiwiArray(const QJsonArray &array);

    bool isEmpty() const { return m_slot.range.count == 0; }
    qsizetype size() const { return m_slot.range.count; }
    qsizetype count() const { return size(); }
    // Undefined outside the array, as in the JSON array.
    KiwiValue at(qsizetype index) const;
    KiwiValue operator[](qsizetype index) const { return at(index); }
    KiwiValue first() const { return at(0); }
    KiwiValue last() const { return at(size() - 1); }
    // The bytes of a byte array where they lie; empty for other arrays.
    QByteArrayView byteView() const;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    QJsonArray toJson() const;

private:
    friend class KiwiValue;

    const KiwiDocument *m_document = nullptr;
    KiwiDocument::Slot m_slot;
    std::shared_ptr<const KiwiDocument> m_owner;
};

// The code of a value's text, found once per text: the values of one enum
// name share their text in a document, so a text is matched once and its
// code kept for the document's other values.
class KiwiNameCodes
{
public:
    // match(value.toString()) as it gives the code; values that are no
    // strings read as the empty string.
    template<typename Match>
    int code(const KiwiValue &value, Match &&match)
    {
        const qint64 text = value.isString() ? value.textIndex() : -1;
        // Enum names are few; a document made from JSON holds every string as
        // a text, and those are matched each time past the bound.
        const bool kept = text >= 0 && text < MaxTexts;
        if (kept) {
            if (value.m_document->serial() != m_serial) {
                m_serial = value.m_document->serial();
                m_codes.clear();
            }
            if (text < m_codes.size() && m_codes.at(text))
                return m_codes.at(text) - Offset;
        }
        const int code = match(value.toString());
        if (kept && code + Offset > 0 && code + Offset <= std::numeric_limits<qint16>::max()) {
            if (text >= m_codes.size())
                m_codes.resize(text + 1);
            m_codes[text] = qint16(code + Offset);
        }
        return code;
    }

    // The index of a value's text among upper-case ASCII names, as matching
    // value.toString().toUpper() with each name in turn gives it, -1 for none.
    template<std::size_t N>
    int indexOf(const KiwiValue &value, const char *const (&names)[N])
    {
        return code(value, [&names](const QString &string) {
            const KiwiText::UpperMatch matches(string);
            for (std::size_t i = 0; i < N; ++i) {
                if (matches(names[i]))
                    return int(i);
            }
            return -1;
        });
    }

private:
    // Kept codes are stored plus this, so that 0 marks a text not met yet.
    static constexpr int Offset = 3;
    static constexpr qint64 MaxTexts = 1 << 12;
    quint64 m_serial = 0;
    QList<qint16> m_codes;
};

KiwiObject KiwiValue::toObject() const
{
    KiwiObject object;
    if (m_slot.tag != KiwiDocument::Object)
        return object;
    object.m_document = m_document;
    object.m_members = m_document->slotData() + m_slot.range.first;
    object.m_count = m_slot.range.count;
    object.m_owner = m_owner;
    return object;
}

KiwiArray KiwiValue::toArray() const
{
    KiwiArray array;
    if (!isArray())
        return array;
    array.m_document = m_document;
    array.m_slot = m_slot;
    array.m_owner = m_owner;
    return array;
}
