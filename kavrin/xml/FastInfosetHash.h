#pragma once

#include "kavrin/xml/FastInfosetQName.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstring>
#include <vector>

namespace Kavrin {

// Writer-side vocabulary table: maps a key to the index it was given when it
// was first added. Indexes are handed out from 0 in insertion order (after a
// read-only parent's); index i stands for X.891 index i + 1.
class FastInfosetHash
{
public:
    static constexpr int MaximumCapacity = 1 << 20;

    FastInfosetHash(int initialCapacity, float loadFactor);
    virtual ~FastInfosetHash();

    virtual void clear() = 0;
    virtual void setParent(FastInfosetHash *parent, bool clear) = 0;

    int readOnlySize() const { return m_readOnlySize; }
    int count() const { return m_count; }
    int threshold() const { return m_threshold; }
    float loadFactor() const { return m_loadFactor; }
    int capacity() const { return m_capacity; }

    // Keys hash without a seed, so that a run is repeatable; a few
    // multiplications cover the short names and values of a document.
    static int stringHash(QStringView string)
    {
        const char16_t *p = string.utf16();
        qsizetype n = string.size();
        quint64 h = quint64(n) * 0x9E3779B97F4A7C15ull;
        for (; n >= 4; n -= 4, p += 4) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        quint64 tail = 0;
        for (qsizetype i = 0; i < n; ++i)
            tail |= quint64(p[i]) << (16 * i);
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 32;
        return int(h);
    }
    static bool sameText(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        const char16_t *p = a.utf16();
        const char16_t *q = b.utf16();
        if (p == q)
            return true;
        // Keys are short: words compared inline beat Qt's out-of-line call.
        qsizetype n = a.size();
        for (; n >= 4; n -= 4, p += 4, q += 4) {
            if (std::memcmp(p, q, 8) != 0)
                return false;
        }
        for (; n > 0; --n, ++p, ++q) {
            if (*p != *q)
                return false;
        }
        return true;
    }

protected:
    // Doubles the capacity when an insertion finds the count at the
    // threshold; returns the new bucket count when the buckets must be
    // redistributed, 0 otherwise.
    int growForInsert();

    int m_readOnlySize = 0;
    int m_count = 0;
    int m_threshold = 0;
    float m_loadFactor = 0.75f;
    int m_capacity = 0;
};

// Strings (prefixes, namespace names, local names, other NCNames, other URIs,
// attribute values). The last hit is kept for repeated look-ups of one key.
class FastInfosetStringHash : public FastInfosetHash
{
public:
    struct Entry
    {
        int hash;
        int index;
        QString string;
        int next; // position of the next entry of the bucket, or -1
    };

    explicit FastInfosetStringHash(int initialCapacity = 16, float loadFactor = 0.75f);
    ~FastInfosetStringHash() override;

    void clear() override;
    void setParent(FastInfosetHash *parent, bool clear) override;

    // The index of the string, or -1 after adding it with the next index.
    int indexOrAdd(const QString &string) { return indexOrAdd(QStringView(string), &string); }
    // The same for characters held elsewhere; the table keeps the shared
    // string when given one, a copy of the characters otherwise.
    int indexOrAdd(QStringView string, const QString *shared);
    // The index of the string, or -1.
    int get(QStringView string);

    int nextIndex() const { return m_nextIndex; }
    int totalCharacterCount() const { return m_totalCharacters; }

    static int mixedHash(QStringView string);

protected:
    // Position of the entry in m_entries, or -1.
    int find(QStringView string, int hash) const;
    void insert(const QString &string, int hash);
    void dropEntries();

    FastInfosetStringHash *m_parent = nullptr;
    int m_lastHit = -1;
    // Entries live in one array, in insertion order, and chain through
    // positions: no allocation per entry, none to free one by one.
    std::vector<int> m_buckets;
    std::vector<Entry> m_entries;
    int m_nextIndex = 0;
    int m_totalCharacters = 0;
};

// A string table with one fixed first entry (the built-in "xml" prefix or the
// XML namespace name) that survives clear().
class FastInfosetStringAnchorHash : public FastInfosetStringHash
{
public:
    FastInfosetStringAnchorHash(const QString &anchor, int initialCapacity = 8, float loadFactor = 0.75f);
    ~FastInfosetStringAnchorHash() override;

    void clear() override;

private:
    QString m_anchor;
    int m_anchorIndex = 0;
};

// Character sequences (other strings, content character chunks); the
// characters are copied into the entry.
class WideCharBufferHash : public FastInfosetHash
{
public:
    class WideCharBufferHashBucket
    {
    public:
        WideCharBufferHashBucket(int hash, int index, const QChar *chars, int length,
                                 WideCharBufferHashBucket *next);
        virtual ~WideCharBufferHashBucket();

        bool equals(const QChar *chars, int length) const;

        int hash;
        int index;
        QChar *characters;
        int length;
        WideCharBufferHashBucket *next;
    };

    explicit WideCharBufferHash(int initialCapacity = 16, float loadFactor = 0.75f);
    ~WideCharBufferHash() override;

    void clear() override;
    void setParent(FastInfosetHash *parent, bool clear) override;

    int indexOrAdd(const QChar *chars, int offset, int length);
    int get(const QChar *chars, int offset, int length) const;

    int totalCharacterCount() const { return m_totalCharacters; }

private:
    WideCharBufferHashBucket *find(const QChar *chars, int length, int hash) const;
    void dropEntries();

    WideCharBufferHash *m_parent = nullptr;
    int m_totalCharacters = 0;
    std::vector<WideCharBufferHashBucket *> m_buckets;
};

// Element and attribute names, keyed by local name; each entry lists the
// qualified names with that local name in the order they were added.
class FastInfosetQNameHash : public FastInfosetHash
{
public:
    struct Entry
    {
        QString localName;
        int hash;
        std::vector<FastInfosetQName> names;
        int nameCount() const { return int(names.size()); }
        Entry *next;
    };

    explicit FastInfosetQNameHash(int initialCapacity = 16, float loadFactor = 0.75f);
    ~FastInfosetQNameHash() override;

    void clear() override;
    void setParent(FastInfosetHash *parent, bool clear) override;

    // The entry of the local name, created empty when absent.
    Entry *entryFor(const QString &localName)
    {
        const Recent &recent = m_recent[recentSlot(localName.constData())];
        if (!m_parent && recent.entry && recent.key.constData() == localName.constData()
            && recent.key.size() == localName.size())
            return recent.entry;
        return lookUp(localName);
    }
    // The next qualified-name index; increments it.
    int takeIndex() { return m_nextIndex++; }
    int nextIndex() const { return m_nextIndex; }

private:
    Entry *lookUp(const QString &localName);
    Entry *find(const QString &localName, int hash) const;
    // Literals lie close together: the address is mixed before it picks a slot.
    static size_t recentSlot(const QChar *characters)
    {
        return size_t((quint64(quintptr(characters)) * 0x9E3779B97F4A7C15ull) >> 56);
    }
    void dropEntries();

    std::vector<Entry *> m_buckets;
    FastInfosetQNameHash *m_parent = nullptr;
    int m_nextIndex = 0;
    // Entries last found, by the address of the key's characters: names
    // mostly come from a few string literals. The slot keeps a copy of its
    // key, so that the characters at that address stay as they were (Qt's
    // rule for shared and raw data alike): the same address and length is
    // the same name, without hashing or comparing.
    struct Recent
    {
        QString key;
        Entry *entry = nullptr;
    };
    std::array<Recent, 256> m_recent;
};

} // namespace Kavrin
