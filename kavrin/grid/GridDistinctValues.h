#pragma once

#include <QList>
#include <QSet>
#include <QVariant>

namespace Kavrin {

// A total order over values of any types, for lists a person reads: invalid
// values first, then by type, then by value; values of one type that do not
// compare (NaN, types without an order) fall back to their texts.
bool kvr_variantLess(const QVariant &a, const QVariant &b);

// The distinct values of a column, in the order they were first met.
//
// QVariant's own equality is not transitive (the text "1" equals 1, and 1
// equals 1.0, but "1" differs from "1.0"), so a hashed set cannot rest on it.
// Here numbers of every kind (bool included) are one kind and equal by value,
// NaN equals NaN, and any other value equals only a value of its own type.
class GridDistinctValues
{
public:
    // False when an equal value is there already.
    bool insert(const QVariant &value);
    bool contains(const QVariant &value) const;
    qsizetype size() const { return m_values.size(); }
    void clear();
    void reserve(qsizetype size);
    const QList<QVariant> &values() const { return m_values; }
    // The values in kvr_variantLess order.
    QList<QVariant> sortedValues() const;

    struct Key
    {
        QVariant value;
        size_t hash;
    };

private:
    QList<QVariant> m_values;
    QSet<Key> m_keys;
};

bool operator==(const GridDistinctValues::Key &a, const GridDistinctValues::Key &b);
inline size_t qHash(const GridDistinctValues::Key &key, size_t seed = 0) { return key.hash ^ seed; }

} // namespace Kavrin
