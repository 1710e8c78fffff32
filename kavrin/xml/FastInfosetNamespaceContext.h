#pragma once

#include <QList>
#include <QString>

namespace Kavrin {

// In-scope prefix bindings of the Fast Infoset writer: parallel lists of
// bindings and a stack of the binding counts where each context started.
// Binding 0 is "xml" and binding 1 "xmlns"; neither can be redeclared.
class FastInfosetNamespaceContext
{
public:
    FastInfosetNamespaceContext();

    void declare(const QString &prefix, const QString &namespaceName);
    void push();
    void pop();

    // The namespace name bound to the prefix, newest binding first; empty
    // when unbound.
    QString namespaceForPrefix(const QString &prefix) const
    {
        // Only the built-in bindings, whose prefixes are not empty: the
        // common look-up of a document without namespaces.
        if (m_count == 2 && prefix.isEmpty())
            return QString();
        return lookUpNamespace(prefix);
    }
    // The newest prefix (possibly the empty one) bound to the namespace name
    // and not hidden by a later binding of that prefix; empty when none.
    QString prefixForElementNamespace(const QString &namespaceName) const;
    // The newest non-empty prefix bound to the namespace name; empty when
    // none or when that prefix has been rebound since. Raises for an empty
    // namespace name.
    QString attributePrefixForNamespace(const QString &namespaceName) const;

    int bindingCount() const { return m_count; }
    int depth() const { return m_top; }

private:
    QString lookUpNamespace(const QString &prefix) const;
    bool reboundLater(int binding) const;

    QList<QString> m_prefixes;
    QList<QString> m_namespaceNames;
    int m_count = 0;
    QList<int> m_contexts;
    int m_top = 0;
    int m_currentContextStart = 0;
};

} // namespace Kavrin
