/*
 * Keeps the growing, position-indexed tables that a reader fills while decoding: plain strings,
 * prefixes with their namespace scopes, qualified names and character chunks. Each table has two
 * parts: entries copied from a parent come first and end at m_readOnlySize, and the table's own
 * entries follow up to m_count. add() writes at m_count and grows the storage through
 * grownCapacity(), clear() drops just the own part, and setParent() rebuilds the table behind a
 * new parent part. The prefix table also keeps a stack of bindings for each scope position, pushed
 * by bindPrefix() and popped by unbindPrefix().
 */
#include "kavrin/xml/FastInfosetVector.h"

#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"

#include <limits>

namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;

// ---------------------------------------------------------------- base

FastInfosetVector::FastInfosetVector(int readOnlySize, int maximum)
    : m_count(readOnlySize)
    , m_readOnlySize(readOnlySize)
    , m_maximum(maximum)
{
}

FastInfosetVector::~FastInfosetVector() = default;

// Grows by half plus one and stops at the maximum: a table limited to 256 that starts at 10 goes
// to 16, 25, 38, 58, 88, 133, 200 and 256, and the next call raises. The plus one matters at
// capacity 1, where the half rounds down to nothing.
int FastInfosetVector::grownCapacity(int capacity) const
{
    if (capacity >= m_maximum)
        throw FastInfosetMiscError(errorText(ErrorText::ArrayMaximumCapacity));
    // The product is taken in 64 bits because three times a large int capacity would overflow
    // before the division.
    return int(qMin<qint64>(m_maximum, qint64(capacity) * 3 / 2 + 1));
}

// ---------------------------------------------------------------- strings

FastInfosetStringVector::FastInfosetStringVector(int initialCapacity, int maximum, bool clearStrings)
    : FastInfosetVector(0, maximum)
    , m_clearStrings(clearStrings)
{
    m_strings.resize(qMax(initialCapacity, 1));
}

FastInfosetStringVector::~FastInfosetStringVector() = default;

void FastInfosetStringVector::grow()
{
    m_strings.resize(grownCapacity(int(m_strings.size())));
}

void FastInfosetStringVector::clear()
{
    // Without m_clearStrings the old strings stay in their slots until add() overwrites them; they
    // lie beyond m_count, so they no longer count as entries.
    if (m_clearStrings) {
        for (int i = m_readOnlySize; i < m_count; ++i)
            m_strings[i] = QString();
    }
    m_count = m_readOnlySize;
}

void FastInfosetStringVector::setParent(FastInfosetVector *parent, bool clearTable)
{
    // The parent's entries (which already start with its own parent's) become
    // our first positions; our own entries follow them.
    QList<QString> own;
    // The own entries must be taken out first, while m_readOnlySize still marks where the old
    // parent part ends.
    if (!clearTable)
        own = m_strings.mid(m_readOnlySize, m_count - m_readOnlySize);
    // A null parent, or one of another table type, casts to null and leaves the table with no
    // inherited part.
    m_parent = dynamic_cast<FastInfosetStringVector *>(parent);
    const int parentCount = m_parent ? m_parent->count() : 0;
    QList<QString> strings;
    strings.reserve(parentCount + own.size() + 10);
    for (int i = 0; i < parentCount; ++i)
        strings.append(m_parent->get(i));
    strings.append(own);
    m_readOnlySize = parentCount;
    m_count = int(strings.size());
    // With a parent of 3 entries and 2 own ones, m_count is 5 and 15 slots are wanted; a larger
    // existing size is kept, so the table does not shrink here.
    strings.resize(qMax<qsizetype>(strings.size() + 10, m_strings.size()));
    m_strings = std::move(strings);
}

// ---------------------------------------------------------------- prefixes

FastInfosetPrefixVector::FastInfosetPrefixVector(int initialCapacity, int maximum)
    : FastInfosetVector(0, maximum)
    , m_initialCapacity(qMax(initialCapacity, 1))
{
    m_prefixes.resize(m_initialCapacity);
    growScopes(m_initialCapacity + 2);
    m_emptyBinding.permanent = true;
    m_xmlBinding.permanent = true;
    m_xmlBinding.prefix = FastInfoset::xmlPrefix();
    m_xmlBinding.namespaceName = FastInfoset::xmlNamespaceName();
    // Indexes are value + 1, so 1 stands for namespace-name value 0, the built-in XML namespace.
    m_xmlBinding.namespaceNameIndex = 1;
    resetScopes();
}

FastInfosetPrefixVector::~FastInfosetPrefixVector() = default;

// Keeps m_current and m_inScope the same length, since a position checked against one is also used
// in the other.
void FastInfosetPrefixVector::growScopes(int size)
{
    if (size > int(m_current.size())) {
        m_current.resize(size_t(size), 0);
        m_inScope.resize(size_t(size), nullptr);
    }
}

// Hands out bindings from chunks of 16 that the table owns until it is destroyed. Each chunk is
// its own array, so the raw pointers in m_inScope and m_pool stay valid when m_poolChunks grows.
FastInfosetPrefixVector::Binding *FastInfosetPrefixVector::takeBinding()
{
    if (m_pool.empty()) {
        constexpr int Chunk = 16;
        m_poolChunks.emplace_back(new Binding[Chunk]);
        Binding *chunk = m_poolChunks.back().get();
        for (int i = Chunk - 1; i >= 0; --i)
            m_pool.push_back(chunk + i);
    }
    Binding *b = m_pool.back();
    m_pool.pop_back();
    return b;
}

// Gives a binding back to the pool, not to the heap. Emptying the strings lets go of their data
// while the binding waits for reuse.
void FastInfosetPrefixVector::releaseBinding(Binding *b)
{
    b->prefix = QString();
    b->namespaceName = QString();
    b->previous = nullptr;
    b->declarationNumber = 0;
    b->namespaceNameIndex = 0;
    m_pool.push_back(b);
}

void FastInfosetPrefixVector::resetScopes()
{
    for (size_t pos = 0; pos < m_inScope.size(); ++pos) {
        Binding *b = m_inScope[pos];
        // The walk stops at a permanent binding because m_emptyBinding and m_xmlBinding are
        // members and must not enter the pool.
        while (b && !b->permanent) {
            Binding *previous = b->previous;
            releaseBinding(b);
            b = previous;
        }
        m_inScope[pos] = nullptr;
        m_current[pos] = 0;
    }
    // Zero makes the built-in bindings older than any element, so that a declaration made after
    // startDeclarations() may hide them.
    m_emptyBinding.declarationNumber = 0;
    m_xmlBinding.declarationNumber = 0;
    // Both positions exist because the constructor calls growScopes() with at least 3 before its
    // first reset.
    m_inScope[0] = &m_emptyBinding;
    m_inScope[1] = &m_xmlBinding;
    m_current[0] = 0;
    m_current[1] = 1;
}

int FastInfosetPrefixVector::add(const QString &prefix)
{
    if (m_count >= int(m_prefixes.size())) {
        const int capacity = grownCapacity(int(m_prefixes.size()));
        m_prefixes.resize(capacity);
        growScopes(capacity + 2);
    }
    m_prefixes[m_count] = prefix;
    return ++m_count;
}

void FastInfosetPrefixVector::clear()
{
    m_count = m_readOnlySize;
    resetScopes();
}

void FastInfosetPrefixVector::setParent(FastInfosetVector *parent, bool clearTable)
{
    QList<QString> own;
    if (!clearTable)
        own = m_prefixes.mid(m_readOnlySize, m_count - m_readOnlySize);
    m_parent = dynamic_cast<FastInfosetPrefixVector *>(parent);
    const int parentCount = m_parent ? m_parent->count() : 0;
    QList<QString> prefixes;
    prefixes.reserve(parentCount + own.size() + m_initialCapacity);
    for (int i = 0; i < parentCount; ++i)
        prefixes.append(m_parent->get(i));
    prefixes.append(own);
    m_readOnlySize = parentCount;
    m_count = int(prefixes.size());
    prefixes.resize(qMax<qsizetype>(prefixes.size() + m_initialCapacity, m_prefixes.size()));
    m_prefixes = std::move(prefixes);
    growScopes(int(m_prefixes.size()) + 2);
    if (clearTable)
        resetScopes();
}

void FastInfosetPrefixVector::startDeclarations()
{
    // A rising declaration number marks every older binding as belonging to
    // an earlier element without visiting them; only on wrap-around are the
    // bindings renumbered.
    if (m_declarationNumber == std::numeric_limits<int>::max()) {
        // Numbering restarts at 1 while the bindings in scope fall to 0, so they still count as
        // older than the element now starting.
        for (Binding *b : m_inScope) {
            for (; b; b = b->previous)
                b->declarationNumber = 0;
        }
        m_declarationNumber = 0;
    }
    ++m_declarationNumber;
}

// Pushes a binding on the stack of its scope position, to be popped by one unbindPrefix() call.
// Prefix value 1 with namespace value 2 goes to position 2 and stores index 3. The empty prefix,
// value -1, goes to position 0, and namespace value -1 stores 0, which reads as unbound.
void FastInfosetPrefixVector::bindPrefix(const QString &prefix, const QString &namespaceName,
                                         int prefixValue, int namespaceNameValue)
{
    const int pos = prefixValue + 1;
    if (pos < 0)
        return;
    growScopes(pos + 1);
    Binding *old = m_inScope[size_t(pos)];
    // A binding with the current number was made for this same element, so the prefix is declared
    // twice. Before the first startDeclarations() both numbers are 0, and binding the empty prefix
    // or "xml" would raise too.
    if (old && old->declarationNumber >= m_declarationNumber)
        throw FastInfosetMiscError(errorText(ErrorText::DuplicateNamespaceAttribute));
    Binding *b = takeBinding();
    b->declarationNumber = m_declarationNumber;
    b->namespaceNameIndex = namespaceNameValue + 1;
    b->prefix = prefix;
    b->namespaceName = namespaceName;
    b->previous = old;
    b->permanent = false;
    m_inScope[size_t(pos)] = b;
    m_current[size_t(pos)] = namespaceNameValue + 1;
}

// Pops the newest binding and puts the one below it back in force, in m_current as well, where
// boundNamespaceIndex() reads it. Built-in bindings stay, so a surplus call does nothing to them.
void FastInfosetPrefixVector::unbindPrefix(int prefixValue)
{
    const int pos = prefixValue + 1;
    if (pos < 0 || pos >= int(m_inScope.size()))
        return;
    Binding *b = m_inScope[size_t(pos)];
    if (!b || b->permanent)
        return;
    // Read before releaseBinding(), which clears the link.
    Binding *previous = b->previous;
    m_inScope[size_t(pos)] = previous;
    m_current[size_t(pos)] = previous ? previous->namespaceNameIndex : 0;
    releaseBinding(b);
}

const FastInfosetPrefixVector::Binding *FastInfosetPrefixVector::binding(int scopePosition) const
{
    if (scopePosition < 0 || scopePosition >= int(m_inScope.size()))
        return nullptr;
    return m_inScope[size_t(scopePosition)];
}

// ---------------------------------------------------------------- qualified names

QualifiedNameVector::QualifiedNameVector(int initialCapacity, int maximum)
    : FastInfosetVector(0, maximum)
{
    m_names.resize(size_t(qMax(initialCapacity, 1)));
}

QualifiedNameVector::~QualifiedNameVector() = default;

int QualifiedNameVector::add(FastInfosetQName *name)
{
    // Ownership is taken before anything can fail, so the record is freed if grownCapacity()
    // raises.
    std::unique_ptr<FastInfosetQName> owned(name);
    if (m_count >= int(m_names.size()))
        m_names.resize(size_t(grownCapacity(int(m_names.size()))));
    m_names[size_t(m_count)] = std::move(owned);
    return ++m_count;
}

void QualifiedNameVector::clear()
{
    for (int i = m_readOnlySize; i < m_count; ++i)
        m_names[size_t(i)].reset();
    m_count = m_readOnlySize;
}

void QualifiedNameVector::setParent(FastInfosetVector *parent, bool clearTable)
{
    std::vector<std::unique_ptr<FastInfosetQName>> own;
    if (!clearTable) {
        for (int i = m_readOnlySize; i < m_count; ++i)
            own.push_back(std::move(m_names[size_t(i)]));
    }
    m_parent = dynamic_cast<QualifiedNameVector *>(parent);
    const int parentCount = m_parent ? m_parent->count() : 0;
    std::vector<std::unique_ptr<FastInfosetQName>> names;
    names.reserve(size_t(parentCount) + own.size() + 10);
    // Parent records are copied because both tables own theirs through unique_ptr; the table's own
    // records can simply be moved.
    for (int i = 0; i < parentCount; ++i)
        names.emplace_back(new FastInfosetQName(*m_parent->get(i)));
    for (auto &n : own)
        names.push_back(std::move(n));
    m_readOnlySize = parentCount;
    m_count = int(names.size());
    names.resize(qMax(names.size() + 10, m_names.size()));
    m_names = std::move(names);
}

// ---------------------------------------------------------------- character chunks

FastInfosetStringBuffer::FastInfosetStringBuffer(int initialCapacity, int maximum,
                                                 int initialCharacters, int characterLimit)
    : FastInfosetVector(0, maximum)
    , m_characterLimit(characterLimit)
{
    m_spans.resize(size_t(qMax(initialCapacity, 1)));
    m_characters.resize(qMin(qMax(initialCharacters, 1), characterLimit));
}

FastInfosetStringBuffer::~FastInfosetStringBuffer() = default;

// Grows to half as much again as is needed: with 512 characters, 500 used and 100 extra, 600 are
// needed and the string grows to 901. Growing may move the text, so a result of view() must not be
// kept across it.
void FastInfosetStringBuffer::reserveCharacters(int extra)
{
    const qint64 needed = qint64(m_used) + qMax(extra, 0);
    if (needed < m_characters.size())
        return;
    if (m_used >= m_characterLimit || needed > m_characterLimit)
        throw FastInfosetMiscError(errorText(ErrorText::MaximumCharactersReached));
    m_characters.resize(qsizetype(qMin<qint64>(m_characterLimit, needed * 3 / 2 + 1)));
}

int FastInfosetStringBuffer::add(const QChar *chars, int length)
{
    length = qMax(length, 0);
    // Both steps that can raise come before the first write, so a failed call leaves the entries
    // and m_used as they were.
    reserveCharacters(length);
    if (m_count >= int(m_spans.size()))
        m_spans.resize(size_t(grownCapacity(int(m_spans.size()))));
    if (length > 0)
        memcpy(static_cast<void *>(m_characters.data() + m_used), chars, size_t(length) * sizeof(QChar));
    m_spans[size_t(m_count)] = Span{m_used, length};
    m_used += length;
    return ++m_count;
}

void FastInfosetStringBuffer::clear()
{
    m_count = m_readOnlySize;
    // New chunks then overwrite the old own text from the end of the parent's characters.
    m_used = m_parentCharacters;
}

void FastInfosetStringBuffer::setParent(FastInfosetVector *parent, bool clearTable)
{
    m_parent = dynamic_cast<FastInfosetStringBuffer *>(parent);
    std::vector<QString> own;
    // Copied out as separate strings, because the add() calls below write over m_characters from
    // its start.
    if (!clearTable) {
        for (int i = m_readOnlySize; i < m_count; ++i)
            own.push_back(get(i));
    }
    m_count = 0;
    m_used = 0;
    m_readOnlySize = 0;
    m_parentCharacters = 0;
    if (m_parent) {
        for (int i = 0; i < m_parent->count(); ++i) {
            const QStringView v = m_parent->view(i);
            add(v.data(), int(v.size()));
        }
        // Everything added so far is the parent's. The marks must be set before the own chunks go
        // in, or clear() would keep those too.
        m_readOnlySize = m_count;
        m_parentCharacters = m_used;
    }
    for (const QString &s : own)
        add(s.constData(), int(s.size()));
}

} // namespace Kavrin
