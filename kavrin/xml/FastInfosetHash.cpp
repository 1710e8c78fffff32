/*
 * Implements the chained hash tables that give each distinct key an index, so that a repeat can be
 * written as a number. A look-up tries the parent table first, then this table's bucket; an add
 * that finds nothing stores the key and returns -1, telling the caller to write the literal.
 * Bucket counts are powers of two, so a hash is masked rather than divided. The tables share one
 * growth rule but redistribute their own buckets. The parent is borrowed: it must outlive the
 * table, and its size is read once, when it is set.
 */
#include "kavrin/xml/FastInfosetHash.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kavrin {

// ---------------------------------------------------------------- base

FastInfosetHash::FastInfosetHash(int initialCapacity, float loadFactor)
{
    // A negative or oversized request gets the largest table instead of an error.
    if (initialCapacity < 0 || initialCapacity > MaximumCapacity)
        initialCapacity = MaximumCapacity;
    // Written as a negated test so that NaN is replaced as well as zero and negative factors.
    if (!(loadFactor > 0.0f))
        loadFactor = 0.75f;
    // For this size the given load factor is ignored and 0.75 is used.
    if (initialCapacity == 16) {
        m_capacity = 16;
        m_loadFactor = 0.75f;
        m_threshold = 12;
        return;
    }
    // Rounds up to a power of two, which the bucket masks depend on. A request for 20 gives 32
    // buckets and, at 0.75, a threshold of 24; a request for 0 gives one bucket and a threshold of
    // 0, so the first insertion already grows the table.
    int capacity = 1;
    while (capacity < initialCapacity)
        capacity <<= 1;
    m_capacity = capacity;
    m_loadFactor = loadFactor;
    m_threshold = int(float(capacity) * loadFactor);
}

FastInfosetHash::~FastInfosetHash() = default;

// Must be called before the new entry is linked and counted. With 16 buckets and a threshold of
// 12, the thirteenth insertion finds a count of 12 and doubles the table to 32. On a non-zero
// result the caller has to rebuild its buckets at once, since the capacity has already changed.
int FastInfosetHash::growForInsert()
{
    if (m_count < m_threshold)
        return 0;
    if (m_capacity >= MaximumCapacity) {
        // At the largest size the table still accepts entries, in longer chains; the raised
        // threshold makes later calls return at the first test.
        m_threshold = std::numeric_limits<int>::max();
        return 0;
    }
    m_capacity *= 2;
    m_threshold = int(float(m_capacity) * m_loadFactor);
    return m_capacity;
}

// ---------------------------------------------------------------- strings

int FastInfosetStringHash::mixedHash(QStringView string)
{
    return FastInfosetHash::stringHash(string);
}

FastInfosetStringHash::FastInfosetStringHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
    , m_buckets(size_t(m_capacity), -1)
{
}

FastInfosetStringHash::~FastInfosetStringHash() = default;

// The bucket array keeps its grown size, so the capacity and threshold stay valid. The last hit is
// a position in the emptied array and must go too.
void FastInfosetStringHash::dropEntries()
{
    std::fill(m_buckets.begin(), m_buckets.end(), -1);
    m_entries.clear();
    m_lastHit = -1;
}

void FastInfosetStringHash::clear()
{
    dropEntries();
    m_count = 0;
    m_nextIndex = m_readOnlySize;
    m_totalCharacters = 0;
}

// A null parent, or one of another table kind, leaves the table without a parent. With a parent of
// 5 entries and no parent of its own, numbering here starts at 5. The parent must not gain entries
// afterwards, or both tables would give out the same index.
void FastInfosetStringHash::setParent(FastInfosetHash *parent, bool clearTable)
{
    m_parent = dynamic_cast<FastInfosetStringHash *>(parent);
    m_readOnlySize = m_parent ? m_parent->readOnlySize() + m_parent->count() : 0;
    // The clear is virtual, so an anchored table puts its anchor back here. It has to follow the
    // new read-only size, from which it restarts the numbering.
    if (clearTable)
        clear();
    else
        m_nextIndex = m_readOnlySize + m_count;
}

// The stored hash is compared before the text, so most strangers in a bucket are passed over
// without reading their characters.
int FastInfosetStringHash::find(QStringView string, int hash) const
{
    for (int i = m_buckets[size_t(hash) & (m_buckets.size() - 1)]; i >= 0; i = m_entries[size_t(i)].next) {
        const Entry &e = m_entries[size_t(i)];
        if (e.hash == hash && sameText(e.string, string))
            return i;
    }
    return -1;
}

void FastInfosetStringHash::insert(const QString &string, int hash)
{
    if (const int newCapacity = growForInsert()) {
        // Rebuilt in insertion order; the order within a bucket does not
        // matter, as keys are unique.
        m_buckets.assign(size_t(newCapacity), -1);
        // The capacity is a power of two, so its predecessor masks the low bits; a negative hash
        // also yields a valid slot.
        const size_t mask = size_t(newCapacity) - 1;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            int &slot = m_buckets[size_t(m_entries[i].hash) & mask];
            m_entries[i].next = slot;
            slot = int(i);
        }
    }
    // Looked up after any growth, because the mask and the array may just have changed. The new
    // entry takes the old head as its successor and becomes the head.
    int &slot = m_buckets[size_t(hash) & (m_buckets.size() - 1)];
    m_entries.push_back(Entry{hash, m_nextIndex++, string, slot});
    slot = int(m_entries.size() - 1);
    ++m_count;
    m_totalCharacters += int(string.size());
}

// When a shared string is given it must hold the same text as the view: the hash and the search
// use the view, but the shared string is what gets stored.
int FastInfosetStringHash::indexOrAdd(QStringView string, const QString *shared)
{
    // Tried before hashing, so a run of equal keys costs one comparison each. The position refers
    // to this table's own entries; a hit in the parent is not remembered here.
    if (m_lastHit >= 0 && sameText(m_entries[size_t(m_lastHit)].string, string))
        return m_entries[size_t(m_lastHit)].index;
    const int hash = mixedHash(string);
    if (m_parent) {
        const int index = m_parent->get(string);
        if (index >= 0)
            return index;
    }
    const int found = find(string, hash);
    if (found >= 0) {
        m_lastHit = found;
        return m_entries[size_t(found)].index;
    }
    insert(shared ? *shared : string.toString(), hash);
    return -1;
}

int FastInfosetStringHash::get(QStringView string)
{
    if (m_lastHit >= 0 && sameText(m_entries[size_t(m_lastHit)].string, string))
        return m_entries[size_t(m_lastHit)].index;
    if (m_parent) {
        const int index = m_parent->get(string);
        if (index >= 0)
            return index;
    }
    const int found = find(string, mixedHash(string));
    if (found >= 0) {
        m_lastHit = found;
        return m_entries[size_t(found)].index;
    }
    return -1;
}

// ---------------------------------------------------------------- anchored

FastInfosetStringAnchorHash::FastInfosetStringAnchorHash(const QString &anchor, int initialCapacity,
                                                         float loadFactor)
    : FastInfosetStringHash(initialCapacity, loadFactor)
    , m_anchor(anchor)
{
    // The base class has already built the buckets, so the anchor can go in as the first entry,
    // with index 0.
    m_anchorIndex = m_nextIndex;
    insert(m_anchor, mixedHash(m_anchor));
}

FastInfosetStringAnchorHash::~FastInfosetStringAnchorHash() = default;

// The counters are reset before the anchor is inserted, since insertion takes the next index and
// raises both the count and the character total.
void FastInfosetStringAnchorHash::clear()
{
    dropEntries();
    m_count = 0;
    m_nextIndex = m_readOnlySize;
    m_totalCharacters = 0;
    insert(m_anchor, mixedHash(m_anchor));
}

// ---------------------------------------------------------------- characters

WideCharBufferHash::WideCharBufferHashBucket::WideCharBufferHashBucket(
    int hash, int index, const QChar *chars, int length, WideCharBufferHashBucket *next)
    : hash(hash)
    , index(index)
    , characters(new QChar[size_t(qMax(length, 1))])
    , length(length)
    , next(next)
{
    if (length > 0)
        memcpy(static_cast<void *>(characters), chars, size_t(length) * sizeof(QChar));
}

// Frees every bucket linked behind this one, so deleting a chain's head releases the whole chain.
WideCharBufferHash::WideCharBufferHashBucket::~WideCharBufferHashBucket()
{
    delete[] characters;
    // Iterative, so that a long chain cannot exhaust the stack.
    WideCharBufferHashBucket *e = next;
    while (e) {
        WideCharBufferHashBucket *n = e->next;
        // Unlinked first, so that the nested destructor finds no successor and does not free the
        // rest a second time.
        e->next = nullptr;
        delete e;
        e = n;
    }
}

bool WideCharBufferHash::WideCharBufferHashBucket::equals(const QChar *chars, int len) const
{
    return len == length
           && (len == 0 || memcmp(characters, chars, size_t(len) * sizeof(QChar)) == 0);
}

WideCharBufferHash::WideCharBufferHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
    , m_buckets(size_t(m_capacity), nullptr)
{
}

WideCharBufferHash::~WideCharBufferHash()
{
    dropEntries();
}

void WideCharBufferHash::dropEntries()
{
    for (WideCharBufferHashBucket *&head : m_buckets) {
        delete head;
        head = nullptr;
    }
}

void WideCharBufferHash::clear()
{
    dropEntries();
    m_count = 0;
    m_totalCharacters = 0;
}

void WideCharBufferHash::setParent(FastInfosetHash *parent, bool clearTable)
{
    m_parent = dynamic_cast<WideCharBufferHash *>(parent);
    m_readOnlySize = m_parent ? m_parent->readOnlySize() + m_parent->count() : 0;
    if (clearTable)
        clear();
}

WideCharBufferHash::WideCharBufferHashBucket *
WideCharBufferHash::find(const QChar *chars, int length, int hash) const
{
    for (WideCharBufferHashBucket *e = m_buckets[size_t(hash) & (m_buckets.size() - 1)]; e; e = e->next) {
        if (e->hash == hash && e->equals(chars, length))
            return e;
    }
    return nullptr;
}

// The parent receives the original pointer and offset, not the adjusted key, because it applies
// the offset itself.
int WideCharBufferHash::get(const QChar *chars, int offset, int length) const
{
    const QChar *key = chars + offset;
    if (m_parent) {
        const int index = m_parent->get(chars, offset, length);
        if (index >= 0)
            return index;
    }
    const int hash = stringHash(QStringView(key, length));
    if (WideCharBufferHashBucket *e = find(key, length, hash))
        return e->index;
    return -1;
}

int WideCharBufferHash::indexOrAdd(const QChar *chars, int offset, int length)
{
    const QChar *key = chars + offset;
    if (m_parent) {
        const int index = m_parent->get(chars, offset, length);
        if (index >= 0)
            return index;
    }
    const int hash = stringHash(QStringView(key, length));
    if (WideCharBufferHashBucket *e = find(key, length, hash))
        return e->index;

    if (const int newCapacity = growForInsert()) {
        std::vector<WideCharBufferHashBucket *> buckets(size_t(newCapacity), nullptr);
        const size_t mask = size_t(newCapacity) - 1;
        for (WideCharBufferHashBucket *head : m_buckets) {
            // Buckets are relinked, not copied. The successor is saved first, as the link is
            // overwritten, and no bucket may be deleted while still chained.
            while (head) {
                WideCharBufferHashBucket *next = head->next;
                WideCharBufferHashBucket *&slot = buckets[size_t(head->hash) & mask];
                head->next = slot;
                slot = head;
                head = next;
            }
        }
        m_buckets.swap(buckets);
    }
    WideCharBufferHashBucket *&slot = m_buckets[size_t(hash) & (m_buckets.size() - 1)];
    // The index uses the count before it is raised: with 5 read-only entries and 2 here, the new
    // one gets 7.
    slot = new WideCharBufferHashBucket(hash, m_readOnlySize + m_count, key, length, slot);
    ++m_count;
    m_totalCharacters += length;
    return -1;
}

// ---------------------------------------------------------------- qualified names

FastInfosetQNameHash::FastInfosetQNameHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
    , m_buckets(size_t(m_capacity), nullptr)
{
}

FastInfosetQNameHash::~FastInfosetQNameHash()
{
    dropEntries();
}

void FastInfosetQNameHash::dropEntries()
{
    // The recent slots hold plain pointers to entries about to be deleted, so they are emptied
    // along with the buckets.
    m_recent.fill(Recent());
    for (Entry *&head : m_buckets) {
        Entry *e = head;
        while (e) {
            Entry *next = e->next;
            delete e;
            e = next;
        }
        head = nullptr;
    }
}

void FastInfosetQNameHash::clear()
{
    dropEntries();
    m_count = 0;
    // Numbering continues from the parent's next index, not its count: the count covers local
    // names, and one local name can hold several qualified names, each with an index of its own.
    m_nextIndex = m_parent ? m_parent->nextIndex() : 0;
}

void FastInfosetQNameHash::setParent(FastInfosetHash *parent, bool clearTable)
{
    m_parent = dynamic_cast<FastInfosetQNameHash *>(parent);
    m_readOnlySize = m_parent ? m_parent->readOnlySize() + m_parent->count() : 0;
    if (clearTable)
        clear();
}

FastInfosetQNameHash::Entry *FastInfosetQNameHash::find(const QString &localName, int hash) const
{
    for (Entry *e = m_buckets[size_t(hash) & (m_buckets.size() - 1)]; e; e = e->next) {
        if (e->hash == hash && sameText(e->localName, localName))
            return e;
    }
    return nullptr;
}

// Reached when the recent slot does not answer. A parent's entry is returned without being
// remembered, as entryFor bypasses the slots while a parent is set.
FastInfosetQNameHash::Entry *FastInfosetQNameHash::lookUp(const QString &localName)
{
    Recent &recent = m_recent[recentSlot(localName.constData())];
    const int hash = stringHash(localName);
    if (m_parent) {
        if (Entry *e = m_parent->find(localName, hash))
            return e;
    }
    if (Entry *e = find(localName, hash)) {
        recent.key = localName;
        recent.entry = e;
        return e;
    }

    if (const int newCapacity = growForInsert()) {
        std::vector<Entry *> buckets(size_t(newCapacity), nullptr);
        const size_t mask = size_t(newCapacity) - 1;
        for (Entry *head : m_buckets) {
            while (head) {
                Entry *next = head->next;
                Entry *&slot = buckets[size_t(head->hash) & mask];
                head->next = slot;
                slot = head;
                head = next;
            }
        }
        // Entries stay at their addresses while the buckets are replaced, so pointers held by
        // callers and by the recent slots remain valid.
        m_buckets.swap(buckets);
    }
    Entry *&slot = m_buckets[size_t(hash) & (m_buckets.size() - 1)];
    // Starts with no qualified names and takes no index; the caller fills the list and draws
    // indexes through takeIndex.
    Entry *e = new Entry{localName, hash, {}, slot};
    slot = e;
    ++m_count;
    recent.key = localName;
    recent.entry = e;
    return e;
}

} // namespace Kavrin
