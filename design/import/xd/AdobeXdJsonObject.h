#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QVarLengthArray>

class AdobeXdJsonArray;
class AdobeXdJsonObject;

// Read-only looks at parsed JSON for the importer's walk over large scenes.
// A look shares the parsed document with the Qt value it was made from:
// taking one copies no members. Values read the way QJsonValue reads them; a
// missing member reads as undefined.

// One value: a member of an object or an item of an array.
class AdobeXdJsonValue
{
public:
    AdobeXdJsonValue() = default;
    explicit AdobeXdJsonValue(const QJsonValue &value) : m_value(value) {}

    QJsonValue::Type type() const { return m_value.type(); }
    bool isUndefined() const { return m_value.isUndefined(); }
    bool isDouble() const { return m_value.isDouble(); }
    bool isString() const { return m_value.isString(); }
    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }

    double toDouble(double defaultValue = 0.0) const { return m_value.toDouble(defaultValue); }
    int toInt(int defaultValue = 0) const { return m_value.toInt(defaultValue); }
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
    const QJsonValue &toJsonValue() const { return m_value; }

private:
    QJsonValue m_value{QJsonValue::Undefined};
    mutable QString m_text;
    mutable bool m_textMade = false;
};

class AdobeXdJsonObject
{
public:
    AdobeXdJsonObject() = default;
    // Implicit: every reader takes plain objects too.
    AdobeXdJsonObject(const QJsonObject &object) : m_object(object) {}

    bool isEmpty() const { return m_object.isEmpty(); }
    qsizetype size() const { return m_object.size(); }
    // The member named key (plain ASCII); undefined when there is none.
    AdobeXdJsonValue value(QLatin1StringView key) const { return AdobeXdJsonValue(m_object.value(key)); }
    bool contains(QLatin1StringView key) const { return m_object.contains(key); }
    // Calls member(key, value) for each member, in Qt's key order. Keys
    // beyond plain ASCII are left out: they never equal the names the
    // readers look for.
    template<typename Member>
    void forEachMember(Member &&member) const
    {
        QVarLengthArray<char, 64> latin1;
        for (auto it = m_object.constBegin(), end = m_object.constEnd(); it != end; ++it) {
            const QString key = it.key();
            latin1.resize(key.size());
            bool plain = true;
            for (qsizetype i = 0; i < key.size() && plain; ++i) {
                const char16_t unit = key.at(i).unicode();
                plain = unit < 0x80;
                latin1[i] = char(unit);
            }
            if (plain)
                member(QLatin1StringView(latin1.constData(), latin1.size()), AdobeXdJsonValue(it.value()));
        }
    }
    // The members named keys[i] into values[i]; those missing are left as
    // they are.
    template<qsizetype N>
    void pick(const QLatin1StringView (&keys)[N], AdobeXdJsonValue (&values)[N]) const
    {
        for (qsizetype i = 0; i < N; ++i) {
            const QJsonValue found = m_object.value(keys[i]);
            if (!found.isUndefined())
                values[i] = AdobeXdJsonValue(found);
        }
    }
    const QJsonObject &toJsonObject() const { return m_object; }

private:
    QJsonObject m_object;
};

class AdobeXdJsonArray
{
public:
    AdobeXdJsonArray() = default;
    AdobeXdJsonArray(const QJsonArray &array) : m_array(array) {}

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
    QJsonArray m_array;
};

inline AdobeXdJsonObject AdobeXdJsonValue::toObject() const
{
    return AdobeXdJsonObject(m_value.toObject());
}

inline AdobeXdJsonArray AdobeXdJsonValue::toArray() const
{
    return AdobeXdJsonArray(m_value.toArray());
}
