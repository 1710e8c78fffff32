#pragma once

#include <QList>
#include <QUuid>
#include <QtGlobal>

#include <utility>

// A component's links from master-side objects (keys) to its own objects
// (values); a key may have several values. Every component of an imported
// design holds some, most only a handful, and a hash takes over a kilobyte
// even for one: the links are a list in the order they were made, and a key
// index is built only once a component holds many and is asked by key.
// Answers are those of a multi-hash: a key's values come newest first.
class StyleInheritedLinks
{
public:
    using Link = std::pair<QUuid, QUuid>;

    class const_iterator
    {
    public:
        const_iterator() = default;
        const QUuid &key() const { return m_link->first; }
        const QUuid &value() const { return m_link->second; }
        const_iterator &operator++()
        {
            ++m_link;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_link == other.m_link; }
        bool operator!=(const const_iterator &other) const { return m_link != other.m_link; }

    private:
        friend class StyleInheritedLinks;
        explicit const_iterator(const Link *link) : m_link(link) {}
        const Link *m_link = nullptr;
    };

    void insert(const QUuid &key, const QUuid &value);
    // Removes every link of the pair; returns how many there were.
    qsizetype remove(const QUuid &key, const QUuid &value);
    void clear();
    // Gives back the room the list grew by, unless it is shared.
    void squeeze();

    qsizetype size() const { return m_links.size(); }
    bool isEmpty() const { return m_links.isEmpty(); }
    bool contains(const QUuid &key) const;
    // The newest value of the key, null when it has none.
    QUuid value(const QUuid &key) const;
    QList<QUuid> values(const QUuid &key) const;

    const_iterator cbegin() const { return const_iterator(m_links.constData()); }
    const_iterator cend() const { return const_iterator(m_links.constData() + m_links.size()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

    // Equal as multi-hashes compare: as many links and keys, and every link of
    // the other one found here.
    friend bool operator==(const StyleInheritedLinks &a, const StyleInheritedLinks &b);
    friend bool operator!=(const StyleInheritedLinks &a, const StyleInheritedLinks &b) { return !(a == b); }

private:
    // Calls f with the positions of the key's links, newest first, until it
    // returns false.
    template<typename F>
    void forEachOf(const QUuid &key, F &&f) const;
    bool indexed() const;

    QList<Link> m_links;
    // Positions in m_links ordered by key, then position; empty while unused.
    mutable QList<qsizetype> m_byKey;
};
