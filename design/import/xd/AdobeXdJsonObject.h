#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

class QCborContainerPrivate;
class AdobeXdJsonArray;
class AdobeXdJsonObject;

// Read-only looks at parsed JSON in place, for the importer's walk over large
// scenes: members are found by name without building strings, and nested
// objects are looked at without taking copies. A look owns nothing: the
// document (or object) it was made from must outlive it and stay unchanged.
// Values read the way QJsonValue reads them; a missing member reads as
// undefined. The members marked inline are defined in AdobeXdJsonObject_p.h.

// One value: a member of an object or an item of an array.
class AdobeXdJsonValue
{
public:
    AdobeXdJsonValue() = default;

    inline QJsonValue::Type type() const;
    inline bool isUndefined() const;
    inline bool isDouble() const;
    inline bool isString() const;
    inline bool isObject() const;
    inline bool isArray() const;

    inline double toDouble(double defaultValue = 0.0) const;
    inline int toInt(int defaultValue = 0) const;
    inline bool toBool(bool defaultValue = false) const;
    inline QString toString() const;
    inline AdobeXdJsonObject toObject() const;
    inline AdobeXdJsonArray toArray() const;
    // A string equal to word, ignoring case; word is plain ASCII.
    inline bool equals(QLatin1StringView word) const;
    // The text of a string kept as plain ASCII, in place; false for any other
    // value or string.
    inline bool asciiText(QLatin1StringView &text) const;
    // An owning copy, for the few readers that keep values.
    inline QJsonValue toJsonValue() const;

private:
    friend class AdobeXdJsonObject;
    friend class AdobeXdJsonArray;
    AdobeXdJsonValue(const QCborContainerPrivate *d, qsizetype index) : d(d), index(index) {}
    // The nested container when this is a non-empty one of the given type.
    inline const QCborContainerPrivate *nonEmptyContainer(int type) const;

    const QCborContainerPrivate *d = nullptr;
    qsizetype index = 0;
};

class AdobeXdJsonObject
{
public:
    AdobeXdJsonObject() = default;
    // Implicit: every reader takes plain objects too.
    AdobeXdJsonObject(const QJsonObject &object);

    inline bool isEmpty() const;
    inline qsizetype size() const;
    // The member named key (plain ASCII); undefined when there is none.
    inline AdobeXdJsonValue value(QLatin1StringView key) const;
    inline bool contains(QLatin1StringView key) const;
    // Calls member(key, value) for each member, in Qt's key order, so that a
    // reader picks several members up in one pass. Keys beyond plain ASCII
    // are left out: they never equal the names the readers look for.
    template<typename Member>
    void forEachMember(Member &&member) const;
    // The members named keys[i] into values[i], in one pass; those missing
    // are left as they are.
    template<qsizetype N>
    void pick(const QLatin1StringView (&keys)[N], AdobeXdJsonValue (&values)[N]) const
    {
        forEachMember([&](QLatin1StringView key, AdobeXdJsonValue value) {
            for (qsizetype i = 0; i < N; ++i) {
                if (key == keys[i]) {
                    values[i] = value;
                    return;
                }
            }
        });
    }
    inline QJsonObject toJsonObject() const;

private:
    friend class AdobeXdJsonValue;
    explicit AdobeXdJsonObject(const QCborContainerPrivate *d) : d(d) {}

    const QCborContainerPrivate *d = nullptr;
};

class AdobeXdJsonArray
{
public:
    AdobeXdJsonArray() = default;
    AdobeXdJsonArray(const QJsonArray &array);

    inline bool isEmpty() const;
    inline qsizetype size() const;
    inline AdobeXdJsonValue at(qsizetype i) const;

    class const_iterator
    {
    public:
        inline AdobeXdJsonValue operator*() const;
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
    inline const_iterator end() const;

private:
    friend class AdobeXdJsonValue;
    explicit AdobeXdJsonArray(const QCborContainerPrivate *d) : d(d) {}

    const QCborContainerPrivate *d = nullptr;
};
