/*
 * Tracks which prefix means which namespace while elements nest, and answers look-ups in both
 * directions. push() saves the binding count, declare() adds or replaces bindings, and pop() cuts
 * the count back to the saved value, so the calls have to pair up. Entries past the count stay in
 * the lists as leftovers, so searches are bounded by the count and not by the list size.
 */
#include "kavrin/xml/FastInfosetNamespaceContext.h"

#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"

namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;

FastInfosetNamespaceContext::FastInfosetNamespaceContext()
{
    m_prefixes.resize(8);
    m_namespaceNames.resize(8);
    m_contexts.resize(8, 0);
    m_prefixes[0] = FastInfoset::xmlPrefix();
    m_namespaceNames[0] = FastInfoset::xmlNamespaceName();
    m_prefixes[1] = FastInfoset::xmlnsPrefix();
    m_namespaceNames[1] = FastInfoset::xmlnsNamespaceName();
    m_count = 2;
    m_currentContextStart = 2;
}

void FastInfosetNamespaceContext::declare(const QString &prefix, const QString &namespaceName)
{
    if (prefix == FastInfoset::xmlPrefix() || prefix == FastInfoset::xmlnsPrefix())
        return;
    // Only a binding of the current context is replaced. An outer one with the same prefix is kept
    // and merely hidden, so that pop() brings it back.
    for (int i = m_currentContextStart; i < m_count; ++i) {
        if (m_prefixes.at(i) == prefix) {
            m_namespaceNames[i] = namespaceName;
            return;
        }
    }
    if (m_count >= m_prefixes.size()) {
        // Both lists grow together because they share one index; 8 entries become 13.
        const qsizetype size = m_prefixes.size() * 3 / 2 + 1;
        m_prefixes.resize(size);
        m_namespaceNames.resize(size);
    }
    m_prefixes[m_count] = prefix;
    m_namespaceNames[m_count] = namespaceName;
    ++m_count;
}

void FastInfosetNamespaceContext::push()
{
    if (m_top >= m_contexts.size())
        m_contexts.resize(m_contexts.size() * 3 / 2 + 1, 0);
    m_contexts[m_top] = m_count;
    ++m_top;
    m_currentContextStart = m_count;
}

void FastInfosetNamespaceContext::pop()
{
    // A pop without a matching push leaves the bindings as they are.
    if (m_top <= 0)
        return;
    --m_top;
    m_count = m_contexts.at(m_top);
    m_currentContextStart = m_count;
}

QString FastInfosetNamespaceContext::lookUpNamespace(const QString &prefix) const
{
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_prefixes.at(i) == prefix)
            return m_namespaceNames.at(i);
    }
    return QString();
}

bool FastInfosetNamespaceContext::reboundLater(int binding) const
{
    const QString &prefix = m_prefixes.at(binding);
    for (int j = binding + 1; j < m_count; ++j) {
        if (m_prefixes.at(j) == prefix)
            return true;
    }
    return false;
}

QString FastInfosetNamespaceContext::prefixForElementNamespace(const QString &namespaceName) const
{
    for (int i = m_count - 1; i >= 0; --i) {
        // With a bound to X and later to Y, a look-up of X must not give a, which now means Y; the
        // search goes on to older bindings.
        if (m_namespaceNames.at(i) == namespaceName && !reboundLater(i))
            return m_prefixes.at(i);
    }
    return QString();
}

QString FastInfosetNamespaceContext::attributePrefixForNamespace(const QString &namespaceName) const
{
    if (namespaceName.isEmpty())
        throw FastInfosetIllegalArgumentError(errorText(ErrorText::NamespaceEmpty));
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_namespaceNames.at(i) == namespaceName && !m_prefixes.at(i).isEmpty())
            return reboundLater(i) ? QString() : m_prefixes.at(i);
    }
    return QString();
}

} // namespace Kavrin
