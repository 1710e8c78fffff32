/*
 * Fills in a name record: both constructors end in buildQualifiedName(), which joins prefix and
 * local name and derives the hash and mask bits from the texts. Changing a text field afterwards
 * does not refresh these derived values.
 */
#include "kavrin/xml/FastInfosetQName.h"

#include <QHashFunctions>

namespace Kavrin {

FastInfosetQName::FastInfosetQName(const QString &prefix, const QString &namespaceName,
                                   const QString &localName, int prefixValue,
                                   int namespaceNameValue, int localNameIndex)
    : namespaceName(namespaceName)
    , prefix(prefix)
    , localName(localName)
    , prefixIndex(prefixValue + 1)
    , namespaceNameIndex(namespaceNameValue + 1)
    , localNameIndex(localNameIndex)
{
    buildQualifiedName();
}

FastInfosetQName::FastInfosetQName(const QString &prefix, const QString &namespaceName,
                                   const QString &localName, int index)
    : namespaceName(namespaceName)
    , prefix(prefix)
    , localName(localName)
    , index(index)
{
    buildQualifiedName();
}

void FastInfosetQName::buildQualifiedName()
{
    if (prefix.isEmpty()) {
        qualifiedName = localName;
    } else {
        qualifiedName.reserve(prefix.size() + 1 + localName.size());
        qualifiedName = prefix;
        qualifiedName += QLatin1Char(':');
        qualifiedName += localName;
    }
    // Names read from a document may hold colons of their own.
    qualifiedNameSplits = !(prefix.isEmpty() ? localName : prefix).contains(QLatin1Char(':'));
    // The fixed seed keeps hashes of separately built records comparable.
    qualifiedNameHash = qHash(qualifiedName, 0);
    qualifiedNameBit = lookupBit(qualifiedName);
    localNameBit = quint64(1) << (qHash(localName, 0) & 63);
}

void FastInfosetQName::setAttributeSlot(int slotCount)
{
    // Local name index 300 and stored namespace index 2 give 300 | 2097152 = 2097452; with 256
    // slots the slot is 300 % 256 = 44.
    attributeIdentifier = localNameIndex | (namespaceNameIndex << 20);
    attributeSlot = slotCount > 0 ? localNameIndex % slotCount : 0;
    // A local name index of -1 leaves the remainder -1, which becomes the last slot.
    if (attributeSlot < 0)
        attributeSlot += slotCount;
}

} // namespace Kavrin
