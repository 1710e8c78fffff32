#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the public API: the Fast Infoset writer's private object.
//

#include "kavrin/xml/FastInfosetEncoder.h"
#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/FastInfosetNamespaceContext.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>
#include <bit>
#include <vector>

namespace Kavrin {

class FastInfosetStreamWriter;

class FastInfosetStreamWriterPrivate : public FastInfosetEncoder
{
public:
    // An attribute as given with its namespace name, or any name not yet
    // in the table: written by name.
    struct Attribute
    {
        QString prefix;
        QString localName;
        QString namespaceName;
        // The qualified name it was given as, when it was; the name's slot
        // learns its index from it.
        QString qualifiedName;
    };

    // A held attribute; most are a name index and a number or a shared
    // string, with nothing to allocate or free.
    struct PendingAttribute
    {
        enum Kind : int { Text, Real, Uuid, Double, Variant };
        // The attribute name's table index; ~position in pendingNames when
        // the name is written out in full.
        int name = 0;
        Kind kind = Text;
        int algorithmId = -1;
        double real = 0.0;
        // Uuid: the algorithm's sixteen octets.
        char octets[16] = {};
        QString text;
    };

    // A qualified name given as one string, split once. The slot keeps a
    // copy of its key, so that the characters at that address stay as they
    // were (Qt's rule for shared and raw data alike): the same address and
    // length is the same name. The indexes are those of the name without
    // a namespace, -1 until written once.
    struct NameSlot
    {
        QString key;
        QString prefix;
        QString localName;
        int elementIndex = -1;
        int attributeIndex = -1;
    };

    // Numbers already found in the value table, by their bits.
    struct RealSlot
    {
        quint64 bits = 0;
        int index = -1;
    };

    // The value last written for an attribute name, and its index.
    struct LastValue
    {
        QString text;
        int index = -1;
    };

    FastInfosetStreamWriterPrivate(FastInfosetStreamWriter *q, QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamWriterPrivate() override;

    void flushStartTag(bool withTerminator)
    {
        // Without a held start tag a pending terminator stays pending unless
        // the caller starts an item now: an element end may still turn it
        // into a double terminator.
        if (startTagPending)
            writeHeldStartTag(withTerminator);
        else if (withTerminator)
            writePendingTerminator();
    }
    void writeHeldStartTag(bool withTerminator);
    void holdStartTag(const QString &prefix, const QString &localName, const QString &namespaceName,
                      bool empty);
    void holdStartTag(NameSlot &name, const QString &namespaceName);
    // The held tag's element opens a scope one level deeper.
    void openHeldScope(bool empty);
    void writeHeldElementName();
    void endElement();
    void declareBinding(const QString &prefix, const QString &namespaceName);
    void addPendingAttribute(const QString &prefix, const QString &localName,
                             const QString &namespaceName, const QVariant &value, int algorithmId);
    Q_ALWAYS_INLINE PendingAttribute &addPendingName(const QString &qualifiedName)
    {
        if (!startTagPending)
            throwAttributeNotAllowed();
        // Without a namespace name the attribute cannot be a declaration.
        const NameSlot &slot = attributeSlot(qualifiedName);
        PendingAttribute &attribute = pendingAttributes.emplace_back();
        if (slot.attributeIndex >= 0)
            attribute.name = slot.attributeIndex;
        else
            addNameInFull(attribute, slot);
        return attribute;
    }
    [[noreturn]] static void throwAttributeNotAllowed();
    // A held attribute named by its parts; null for a declaration, which is
    // not an attribute.
    PendingAttribute *addPendingParts(const QString &prefix, const QString &localName,
                                      const QString &namespaceName);
    void addNameInFull(PendingAttribute &attribute, const NameSlot &slot);
    void addPendingText(const QString &qualifiedName, const QString &text);
    void addPendingText(const QString &prefix, const QString &localName, const QString &namespaceName,
                        const QString &text);
    void addPendingReal(const QString &qualifiedName, double value);
    void addPendingValue(const QString &qualifiedName, const QVariant &value, int algorithmId);
    QString attributePrefix(const QString &namespaceName) const;
    void encodedAttribute(const QString &namespaceName, const QString &name, const QVariant &value,
                          int algorithmId);
    void encodedCharacters(const QString &text, int algorithmId);
    // Most held attributes have a name in the table and a number or a text:
    // those take the inline paths.
    Q_ALWAYS_INLINE void writePendingName(const PendingAttribute &attribute)
    {
        if (attribute.name >= 0)
            writeAttributeNameIndex(attribute.name);
        else
            writeNameInFull(attribute);
    }
    Q_ALWAYS_INLINE void writePendingValue(const PendingAttribute &attribute, int variant)
    {
        if (attribute.kind == PendingAttribute::Real)
            writeRealValue(attribute.real);
        else if (attribute.kind == PendingAttribute::Text && attribute.name >= 0)
            writeNamedText(attribute.name, attribute.text);
        else
            writeOtherValue(attribute, variant);
    }
    void writeNameInFull(const PendingAttribute &attribute);
    void writeOtherValue(const PendingAttribute &attribute, int variant);
    void writeRealValue(double value);
    void writeNamedText(int name, const QString &text);
    void forgetIndexes();
    void closeScope();
    void recordError(const FastInfosetException &e);

    NameSlot &elementSlot(const QString &qualifiedName)
    {
        return nameSlot(elementSlots, qualifiedName);
    }
    // The slot of an element name seen before, without filling one.
    NameSlot *knownElementSlot(const QString &qualifiedName)
    {
        return knownSlot(elementSlots, qualifiedName);
    }
    // The slot of a name seen before, in its place or its neighbour's;
    // null when neither holds it.
    template<size_t N>
    static NameSlot *knownSlot(std::array<NameSlot, N> &table, const QString &qualifiedName)
    {
        NameSlot &slot = slotFor(table, qualifiedName);
        if (sameKey(slot, qualifiedName))
            return &slot;
        NameSlot &neighbour = table[size_t(&slot - table.data()) ^ 1];
        return sameKey(neighbour, qualifiedName) ? &neighbour : nullptr;
    }
    NameSlot &attributeSlot(const QString &qualifiedName)
    {
        return nameSlot(attributeSlots, qualifiedName);
    }
    template<size_t N>
    static NameSlot &slotFor(std::array<NameSlot, N> &table, const QString &qualifiedName)
    {
        // Literals lie close together: the address is mixed before it picks a slot.
        static_assert((N & (N - 1)) == 0);
        const auto mixed = quint64(quintptr(qualifiedName.data_ptr().data())) * 0x9E3779B97F4A7C15ull;
        return table[size_t(mixed >> (64 - std::countr_zero(N)))];
    }
    static bool sameKey(const NameSlot &slot, const QString &qualifiedName)
    {
        // The raw address, null for a null string: that is still one key.
        return slot.key.data_ptr().data() == qualifiedName.data_ptr().data()
               && slot.key.size() == qualifiedName.size();
    }
    template<size_t N>
    Q_ALWAYS_INLINE static NameSlot &nameSlot(std::array<NameSlot, N> &table, const QString &qualifiedName)
    {
        NameSlot &slot = slotFor(table, qualifiedName);
        if (sameKey(slot, qualifiedName))
            return slot;
        return otherSlot(table.data(), size_t(&slot - table.data()), qualifiedName);
    }
    Q_NEVER_INLINE static NameSlot &otherSlot(NameSlot *table, size_t position, const QString &qualifiedName);
    static void fillSlot(NameSlot &slot, const QString &qualifiedName);

    static int algorithmIdForVariant(const QVariant &value, QVariant *converted);
    static void splitQualifiedName(const QString &qualifiedName, QString &prefix, QString &localName);

    FastInfosetStreamWriter *q_ptr;

    // The held start tag: by its name's slot, or by its parts.
    NameSlot *pendingName = nullptr;
    QString pendingLocalName;
    QString pendingNamespaceName;
    QString pendingPrefix;
    bool startTagPending = false;
    bool emptyElement = false;
    std::vector<PendingAttribute> pendingAttributes;
    // Storage of the held attributes written by name and of the held
    // values of other types, reused from element to element.
    std::vector<Attribute> pendingNames;
    std::vector<QVariant> pendingVariants;
    QList<QPair<QString, QString>> pendingNamespaces;
    // Per open element, whether it opened a namespace context.
    std::vector<char> scopeStack;
    int depth = -1;
    FastInfosetNamespaceContext namespaceContext;
    QString errorMessage;
    int errorCode = 0;

    std::array<NameSlot, 256> elementSlots;
    std::array<NameSlot, 1024> attributeSlots;
    std::array<RealSlot, 4096> realSlots;
    // By attribute name index.
    std::vector<LastValue> lastValues;
};

} // namespace Kavrin
