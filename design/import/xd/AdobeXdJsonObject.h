#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

class AdobeXdJsonArray;
class AdobeXdJsonObject;

// Read-only looks at parsed JSON for the importer's walk over large scenes.
// A look shares the parsed document with the Qt value it was made from:
// taking one copies no members. The looks read through Qt's CBOR view of the
// same document, which finds a member by name with a plain equality scan
// (objects here have a handful of members) where QJsonObject's ordered
// search compares each key through UTF-8. Values read the way QJsonValue
// reads them; a missing member reads as undefined.

// One value: a member of an object or an item of an array.
class AdobeXdJsonValue
{
public:
    AdobeXdJsonValue() = default;
    explicit AdobeXdJsonValue(const QJsonValue &value) : m_value(QCborValue::fromJsonValue(value)) {}
    explicit AdobeXdJsonValue(QCborValue value) : m_value(std::move(value)) {}

    QJsonValue::Type type() const
    {
        switch (m_value.type()) {
        case QCborValue::Null:
            return QJsonValue::Null;
        case QCborValue::False:
        case QCborValue::True:
            return QJsonValue::Bool;
        case QCborValue::Integer:
        case QCborValue::Double:
            return QJsonValue::Double;
        case QCborValue::String:
            return QJsonValue::String;
        case QCborValue::Array:
            return QJsonValue::Array;
        case QCborValue::Map:
            return QJsonValue::Object;
        default:
            return QJsonValue::Undefined;
        }
    }
    bool isUndefined() const { return type() == QJsonValue::Undefined; }
    bool isDouble() const { return m_value.isDouble() || m_value.isInteger(); }
    bool isString() const { return m_value.isString(); }
    bool isObject() const { return m_value.isMap(); }
    bool isArray() const { return m_value.isArray(); }

    double toDouble(double defaultValue = 0.0) const { return m_value.toDouble(defaultValue); }
    int toInt(int defaultValue = 0) const
    {
        if (m_value.isInteger()) {
            const qint64 n = m_value.toInteger();
            return qint64(int(n)) == n ? int(n) : defaultValue;
        }
        // Doubles convert only when whole and in range: Qt's own rule decides.
        return m_value.isDouble() ? QJsonValue(m_value.toDouble()).toInt(defaultValue) : defaultValue;
    }
    bool toBool(bool defaultValue = false) const { return m_value.toBool(defaultValue); }
    QString toString() const { return m_value.toString(); }
    inline AdobeXdJsonObject toObject() const;
    inline AdobeXdJsonArray toArray() const;
    // A string equal to word, ignoring case; word is plain ASCII. Any other
    // value reads as an empty string.
    bool equals(QLatin1StringView word) const
    {
        // Readers compare one value with word after word: its text is made
        // once.
        if (!m_textMade) {
            m_text = m_value.toString();
            m_textMade = true;
        }
        return m_text.compare(word, Qt::CaseInsensitive) == 0;
    }
    // An owning copy in JSON form; nested containers are copied. CBOR's
    // conversion would make a missing member null.
    QJsonValue toJsonValue() const
    {
        return m_value.isUndefined() ? QJsonValue(QJsonValue::Undefined) : m_value.toJsonValue();
    }

private:
    QCborValue m_value{QCborValue::Undefined};
    mutable QString m_text;
    mutable bool m_textMade = false;
};

class AdobeXdJsonObject
{
public:
    AdobeXdJsonObject() = default;
    // Implicit: every reader takes plain objects too.
    AdobeXdJsonObject(const QJsonObject &object) : m_map(QCborMap::fromJsonObject(object)) {}
    explicit AdobeXdJsonObject(QCborMap map) : m_map(std::move(map)) {}

    bool isEmpty() const { return m_map.isEmpty(); }
    qsizetype size() const { return m_map.size(); }
    // The member named key (plain ASCII); undefined when there is none.
    AdobeXdJsonValue value(QLatin1StringView key) const { return AdobeXdJsonValue(m_map.value(key)); }
    // The same for a name read from the document.
    AdobeXdJsonValue value(const QString &key) const { return AdobeXdJsonValue(m_map.value(key)); }
    bool contains(QLatin1StringView key) const { return m_map.contains(key); }
    // The members named keys[i] into values[i]; those missing are left as
    // they are.
    template<qsizetype N>
    void pick(const QLatin1StringView (&keys)[N], AdobeXdJsonValue (&values)[N]) const
    {
        const auto end = m_map.constEnd();
        for (qsizetype i = 0; i < N; ++i) {
            const auto found = m_map.constFind(keys[i]);
            if (found != end)
                values[i] = AdobeXdJsonValue(found.value());
        }
    }
    // An owning copy in JSON form, for the few readers that walk members by
    // name; its members are copied.
    QJsonObject toJsonObject() const { return m_map.toJsonObject(); }

private:
    QCborMap m_map;
};

class AdobeXdJsonArray
{
public:
    AdobeXdJsonArray() = default;
    AdobeXdJsonArray(const QJsonArray &array) : m_array(QCborArray::fromJsonArray(array)) {}
    explicit AdobeXdJsonArray(QCborArray array) : m_array(std::move(array)) {}

    bool isEmpty() const { return m_array.isEmpty(); }
    qsizetype size() const { return m_array.size(); }
    // Undefined outside the array.
    AdobeXdJsonValue at(qsizetype i) const { return AdobeXdJsonValue(m_array.at(i)); }

    class const_iterator
    {
    public:
        AdobeXdJsonValue operator*() const { return array->at(i); }
        const_iterator &operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return i != other.i; }

    private:
        friend class AdobeXdJsonArray;
        const_iterator(const AdobeXdJsonArray *array, qsizetype i) : array(array), i(i) {}
        const AdobeXdJsonArray *array;
        qsizetype i;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    QCborArray m_array;
};

inline AdobeXdJsonObject AdobeXdJsonValue::toObject() const
{
    return AdobeXdJsonObject(m_value.toMap());
}

inline AdobeXdJsonArray AdobeXdJsonValue::toArray() const
{
    return AdobeXdJsonArray(m_value.toArray());
}
