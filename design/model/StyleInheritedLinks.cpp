/*
 * Stores key and value pairs in the order they were made and answers look-ups by key, newest
 * first. contains, value and values all go through forEachOf, which scans short lists from the end
 * and searches a sorted list of positions in longer ones. That index is built by the first look-up
 * that needs it, so even const look-ups may write m_byKey. It is valid only while it has as many
 * entries as m_links: insert extends it or drops it, and remove and clear drop it.
 */
#include "design/model/StyleInheritedLinks.h"

#include <algorithm>

namespace {

// Below this many links a scan is as quick as the index.
constexpr qsizetype IndexedFrom = 32;

// Takes its list by value, so the caller's order, which carries the age of the links, is left
// alone.
QList<StyleInheritedLinks::Link> sorted(QList<StyleInheritedLinks::Link> links)
{
    std::sort(links.begin(), links.end());
    return links;
}

// Counts distinct keys by comparing neighbours, so equal keys must already stand together.
qsizetype keyCount(const QList<StyleInheritedLinks::Link> &sortedLinks)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < sortedLinks.size(); ++i) {
        if (i == 0 || sortedLinks.at(i).first != sortedLinks.at(i - 1).first)
            ++count;
    }
    return count;
}

} // namespace

void StyleInheritedLinks::insert(const QUuid &key, const QUuid &value)
{
    // Has to be worked out before the append below, which makes the sizes differ.
    const bool inStep = !m_byKey.isEmpty() && m_byKey.size() == m_links.size();
    m_links.append(Link(key, value));
    if (!inStep) {
        m_byKey = QList<qsizetype>();
        return;
    }
    // The newest position of a key goes after its others.
    const auto at = std::upper_bound(m_byKey.begin(), m_byKey.end(), key,
                                     [this](const QUuid &k, qsizetype i) { return k < m_links.at(i).first; });
    m_byKey.insert(at, m_links.size() - 1);
}

qsizetype StyleInheritedLinks::remove(const QUuid &key, const QUuid &value)
{
    const Link link(key, value);
    const qsizetype removed = m_links.removeAll(link);
    // Removal shifts the later links down, so positions in the index would point at the wrong
    // ones.
    if (removed)
        m_byKey = QList<qsizetype>();
    return removed;
}

void StyleInheritedLinks::clear()
{
    // QList::clear keeps the capacity, and a shared list gets a copy of it:
    // a cleared copy of a component's links would hold their room again.
    m_links = QList<Link>();
    m_byKey = QList<qsizetype>();
}

void StyleInheritedLinks::squeeze()
{
    // Squeezing a list that shares its data would first make a private copy, using more memory
    // instead of less.
    if (m_links.isDetached() && m_links.capacity() > m_links.size())
        m_links.squeeze();
}

bool StyleInheritedLinks::indexed() const
{
    if (m_links.size() < IndexedFrom)
        return false;
    if (m_byKey.size() != m_links.size()) {
        m_byKey.resize(m_links.size());
        for (qsizetype i = 0; i < m_byKey.size(); ++i)
            m_byKey[i] = i;
        // Must be stable: equal keys keep their positions ascending, which forEachOf relies on for
        // age. Links A1, B2, A3 give the index 0, 2, 1.
        std::stable_sort(m_byKey.begin(), m_byKey.end(),
                         [this](qsizetype a, qsizetype b) { return m_links.at(a).first < m_links.at(b).first; });
    }
    return true;
}

template<typename F>
void StyleInheritedLinks::forEachOf(const QUuid &key, F &&f) const
{
    if (indexed()) {
        const auto byKey = [this](qsizetype i, const QUuid &k) { return m_links.at(i).first < k; };
        const auto first = std::lower_bound(m_byKey.cbegin(), m_byKey.cend(), key, byKey);
        auto last = first;
        while (last != m_byKey.cend() && m_links.at(*last).first == key)
            ++last;
        // Walks the key's run backwards, since its highest position is its newest link.
        for (auto it = last; it != first;) {
            --it;
            if (!f(*it))
                return;
        }
        return;
    }
    for (qsizetype i = m_links.size() - 1; i >= 0; --i) {
        if (m_links.at(i).first == key && !f(i))
            return;
    }
}

bool StyleInheritedLinks::contains(const QUuid &key) const
{
    bool found = false;
    forEachOf(key, [&](qsizetype) {
        found = true;
        // Returning false ends the walk at the first hit.
        return false;
    });
    return found;
}

QUuid StyleInheritedLinks::value(const QUuid &key) const
{
    QUuid found;
    forEachOf(key, [&](qsizetype i) {
        found = m_links.at(i).second;
        return false;
    });
    return found;
}

QList<QUuid> StyleInheritedLinks::values(const QUuid &key) const
{
    QList<QUuid> result;
    forEachOf(key, [&](qsizetype i) {
        result.append(m_links.at(i).second);
        return true;
    });
    return result;
}

bool operator==(const StyleInheritedLinks &a, const StyleInheritedLinks &b)
{
    if (a.m_links.size() != b.m_links.size())
        return false;
    // Copies that still share one buffer are equal without any sorting.
    if (a.m_links.isEmpty() || a.m_links.constData() == b.m_links.constData())
        return true;
    // Sorted once here, the copies serve both the key count and the binary search; the order in
    // which links were made does not affect equality.
    const QList<StyleInheritedLinks::Link> here = sorted(a.m_links);
    const QList<StyleInheritedLinks::Link> there = sorted(b.m_links);
    if (keyCount(here) != keyCount(there))
        return false;
    return std::all_of(there.cbegin(), there.cend(), [&](const StyleInheritedLinks::Link &link) {
        return std::binary_search(here.cbegin(), here.cend(), link);
    });
}
