#pragma once

#include <QString>

namespace Kavrin {

// A qualified name as both codec sides keep it in their name tables.
class FastInfosetQName
{
public:
    FastInfosetQName() = default;

    // Reader side: prefixValue and namespaceNameValue are the decoded values
    // (-1 when absent) and are stored plus one, so 0 means absent.
    FastInfosetQName(const QString &prefix, const QString &namespaceName, const QString &localName,
                     int prefixValue, int namespaceNameValue, int localNameIndex);

    // Encoder side: the record's own table index; the name indexes stay -1.
    FastInfosetQName(const QString &prefix, const QString &namespaceName, const QString &localName,
                     int index);

    // Identifier and hash slot used by the duplicate-attribute check.
    void setAttributeSlot(int slotCount);

    QString namespaceName;
    QString qualifiedName;
    QString prefix;
    QString localName;
    int index = -1;
    int prefixIndex = -1;
    int namespaceNameIndex = -1;
    int localNameIndex = -1;
    int attributeIdentifier = 0;
    int attributeSlot = 0;
    // The qualified name splits at its first colon into prefix and local
    // name, so that a lookup by qualified name can compare it whole.
    bool qualifiedNameSplits = true;
    // Equal qualified names have equal hashes: an element whose attribute
    // hashes all differ has no two attributes of the same qualified name.
    size_t qualifiedNameHash = 0;
    // One bit from the qualified name's length and end characters, as
    // lookupBit() gives it: an element's attributes united in one mask tell
    // most names that are not there without comparing them.
    quint64 qualifiedNameBit = 0;
    // One bit from the local name's hash: attributes whose bits differ have
    // different local names.
    quint64 localNameBit = 0;

    template<typename Text>
    static quint64 lookupBit(const Text &name)
    {
        const qsizetype size = name.size();
        if (size == 0)
            return 1;
        const uint first = name.front().unicode();
        const uint last = name.back().unicode();
        return quint64(1) << ((uint(size) * 7 + first + last * 3) & 63);
    }

private:
    void buildQualifiedName();
};

} // namespace Kavrin
