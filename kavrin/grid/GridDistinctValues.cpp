/*
 * Collects values without duplicates, keeping a list in order of first insertion beside a set of
 * hashed keys that decides what is new. Insertion and lookup hash the value first, and key
 * equality then settles collisions. The hash and the equality must agree: values that compare
 * equal have to hash alike, or duplicates would slip in.
 */
#include "kavrin/grid/GridDistinctValues.h"

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

bool isNumber(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isNaN(const QVariant &value, int type)
{
    return (type == QMetaType::Double || type == QMetaType::Float) && std::isnan(value.toDouble());
}

// Numbers hash by their value as a double, so that equal numbers of any
// kinds meet; two integers a double cannot tell apart only collide.
size_t hashOf(const QVariant &value)
{
    const int type = value.userType();
    if (type == QMetaType::UnknownType)
        return 0;
    if (isNumber(type)) {
        double d = value.toDouble();
        // Equality treats every NaN as the same value, so they must all share one hash.
        if (std::isnan(d))
            return 1;
        if (d == 0)
            d = 0; // -0 meets 0
        return ::qHash(d, size_t(0));
    }
    // Values other than numbers are equal only within one type, so the type can be mixed into the
    // hash.
    return ::qHash(value.toString(), size_t(0)) ^ size_t(type);
}

} // namespace

bool operator==(const GridDistinctValues::Key &a, const GridDistinctValues::Key &b)
{
    if (a.hash != b.hash)
        return false;
    const int ta = a.value.userType(), tb = b.value.userType();
    if (ta == QMetaType::UnknownType || tb == QMetaType::UnknownType)
        return ta == tb;
    // Integer 1 and double 1.0 are one value, while the text "1" stays separate.
    if (isNumber(ta) != isNumber(tb))
        return false;
    if (!isNumber(ta) && ta != tb)
        return false;
    // NaN never equals itself under ==, so without this each NaN would be added as a new value.
    if (isNaN(a.value, ta) || isNaN(b.value, tb))
        return isNaN(a.value, ta) && isNaN(b.value, tb);
    return a.value == b.value;
}

// Orders invalid values first, then by type id, and compares contents only within one type;
// integer 2 therefore sorts before double 1.0.
bool kvr_variantLess(const QVariant &a, const QVariant &b)
{
    const bool va = a.isValid(), vb = b.isValid();
    if (va != vb)
        return !va;
    if (!va)
        return false;
    const int ta = a.userType(), tb = b.userType();
    if (ta != tb)
        return ta < tb;
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return true;
    if (order != QPartialOrdering::Unordered)
        return false;
    // Values of a type without a usable ordering fall back to their text.
    return a.toString() < b.toString();
}

bool GridDistinctValues::insert(const QVariant &value)
{
    const qsizetype before = m_keys.size();
    m_keys.insert(Key{value, hashOf(value)});
    // An unchanged size means an equal key was already there, so the list keeps the first value
    // seen.
    if (m_keys.size() == before)
        return false;
    m_values.append(value);
    return true;
}

bool GridDistinctValues::contains(const QVariant &value) const
{
    return m_keys.contains(Key{value, hashOf(value)});
}

void GridDistinctValues::clear()
{
    m_values.clear();
    m_keys.clear();
}

void GridDistinctValues::reserve(qsizetype size)
{
    m_values.reserve(size);
    m_keys.reserve(size);
}

QList<QVariant> GridDistinctValues::sortedValues() const
{
    // Sorts a copy, leaving the insertion order intact.
    QList<QVariant> sorted = m_values;
    std::sort(sorted.begin(), sorted.end(), kvr_variantLess);
    return sorted;
}

} // namespace Kavrin
