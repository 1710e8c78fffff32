#pragma once

#include "kavrin/xml/FastInfosetQName.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace Kavrin {

// Reader-side vocabulary table: entries by position. Position p holds X.891
// index p + 1 (p + 2 in the prefix and namespace-name tables, whose built-in
// entry is not stored). Positions are not range-checked here: the decoder
// checks them against count() before use.
class FastInfosetVector
{
public:
    FastInfosetVector(int readOnlySize, int maximum);
    virtual ~FastInfosetVector();

    virtual void setParent(FastInfosetVector *parent, bool clear) = 0;
    virtual void clear() = 0;

    int count() const { return m_count; }
    int readOnlySize() const { return m_readOnlySize; }
    int maximum() const { return m_maximum; }

protected:
    // Capacity after growing a full table; raises at the maximum.
    int grownCapacity(int capacity) const;

    int m_count = 0;
    int m_readOnlySize = 0;
    int m_maximum = 0;
};

class FastInfosetStringVector : public FastInfosetVector
{
public:
    FastInfosetStringVector(int initialCapacity, int maximum, bool clearStrings = false);
    ~FastInfosetStringVector() override;

    void setParent(FastInfosetVector *parent, bool clear) override;
    void clear() override;

    // Stores the string at position count(); returns the new count.
    int add(const QString &string)
    {
        if (m_count >= int(m_strings.size()))
            grow();
        m_strings.data()[m_count] = string;
        return ++m_count;
    }
    int add(QString &&string)
    {
        if (m_count >= int(m_strings.size()))
            grow();
        m_strings.data()[m_count] = std::move(string);
        return ++m_count;
    }
    const QString &get(int position) const { return m_strings.at(position); }
    int capacity() const { return int(m_strings.size()); }

private:
    void grow();

    QList<QString> m_strings;
    FastInfosetStringVector *m_parent = nullptr;
    bool m_clearStrings = false;
};

// The prefix table together with the namespace scopes of the prefixes.
// Scope position 0 is the empty prefix, 1 is "xml", k + 2 the table's prefix
// k; prefix value k (X.891 index - 1, -1 for the empty prefix) is at scope
// position k + 1.
class FastInfosetPrefixVector : public FastInfosetVector
{
public:
    struct Binding
    {
        int declarationNumber = 0;
        int namespaceNameIndex = 0;
        QString prefix;
        QString namespaceName;
        Binding *previous = nullptr;
        bool permanent = false;
    };

    FastInfosetPrefixVector(int initialCapacity, int maximum);
    ~FastInfosetPrefixVector() override;

    void setParent(FastInfosetVector *parent, bool clear) override;
    void clear() override;

    int add(const QString &prefix);
    const QString &get(int position) const { return m_prefixes.at(position); }

    // Starts the namespace declarations of one element: a prefix may be
    // bound only once between two calls.
    void startDeclarations();
    void bindPrefix(const QString &prefix, const QString &namespaceName, int prefixValue,
                    int namespaceNameValue);
    void unbindPrefix(int prefixValue);

    // The namespace-name index (value + 1) bound at a scope position; 0 when
    // nothing is bound.
    int boundNamespaceIndex(int scopePosition) const
    {
        if (scopePosition < 0 || scopePosition >= int(m_current.size()))
            return 0;
        return m_current[size_t(scopePosition)];
    }
    // The binding in force at a scope position, or null.
    const Binding *binding(int scopePosition) const;
    int scopeSize() const { return int(m_current.size()); }

private:
    Binding *takeBinding();
    void releaseBinding(Binding *b);
    void resetScopes();
    void growScopes(int size);

    std::vector<int> m_current;
    QList<QString> m_prefixes;
    std::vector<Binding *> m_inScope;
    FastInfosetPrefixVector *m_parent = nullptr;
    std::vector<std::unique_ptr<Binding[]>> m_poolChunks;
    std::vector<Binding *> m_pool;
    int m_initialCapacity = 0;
    int m_declarationNumber = 0;
    Binding m_emptyBinding;
    Binding m_xmlBinding;
};

class QualifiedNameVector : public FastInfosetVector
{
public:
    QualifiedNameVector(int initialCapacity, int maximum);
    ~QualifiedNameVector() override;

    void setParent(FastInfosetVector *parent, bool clear) override;
    void clear() override;

    // Takes ownership of the record; returns the new count.
    int add(FastInfosetQName *name);
    FastInfosetQName *get(int position) const { return m_names[size_t(position)].get(); }

private:
    std::vector<std::unique_ptr<FastInfosetQName>> m_names;
    QualifiedNameVector *m_parent = nullptr;
};

// Content character chunks: all characters in one string, entries as
// (offset, length) pairs.
class FastInfosetStringBuffer : public FastInfosetVector
{
public:
    FastInfosetStringBuffer(int initialCapacity, int maximum, int initialCharacters = 512,
                            int characterLimit = 2147483647);
    ~FastInfosetStringBuffer() override;

    void setParent(FastInfosetVector *parent, bool clear) override;
    void clear() override;

    int add(const QChar *chars, int length);
    QString get(int position) const { return view(position).toString(); }
    QStringView view(int position) const
    {
        const Span &s = m_spans[size_t(position)];
        return QStringView(m_characters.constData() + s.offset, s.length);
    }
    // Makes room for this many more characters.
    void reserveCharacters(int extra);
    int usedCharacters() const { return m_used; }
    int characterLimit() const { return m_characterLimit; }

private:
    struct Span
    {
        int offset;
        int length;
    };

    int m_characterLimit;
    std::vector<Span> m_spans;
    QString m_characters;
    int m_used = 0;
    FastInfosetStringBuffer *m_parent = nullptr;
    int m_parentCharacters = 0;
};

} // namespace Kavrin
