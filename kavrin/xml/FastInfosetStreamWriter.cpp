/*
 * Writes a Fast Infoset document, the binary form of XML, from calls shaped like those of
 * QXmlStreamWriter. Starting an element writes nothing yet: its name, declarations and attributes
 * gather in the private object until the next item or the element's end brings them out, because
 * the tag's first octet must already tell whether attributes and declarations follow. A stack of
 * scopes ties namespace bindings to the element that added them. Vocabulary indexes found once are
 * kept to save lookups and hold for one document only, so writeStartDocument() forgets them. Codec
 * exceptions end at the public calls and become the writer's error.
 */
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/FastInfosetStreamWriter_p.h"

#include "kavrin/xml/EncodingAlgorithm.h"
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/IXmlStreamReader.h"

#include <QFile>
#include <QMetaType>
#include <QUuid>
#include <QXmlStreamReader>

#include <cstring>
#include <limits>
#include <memory>

namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;

// ---------------------------------------------------------------- private

FastInfosetStreamWriterPrivate::FastInfosetStreamWriterPrivate(FastInfosetStreamWriter *q,
                                                               QIODevice *device, bool ownsDevice)
    : FastInfosetEncoder(device, ownsDevice)
    , q_ptr(q)
    , scopeStack(32, 0)
{
    // Starting capacities only: both lists grow past them when an element has more.
    pendingAttributes.reserve(64);
    pendingNamespaces.reserve(16);
}

// Names stay in their slots, as splitting them gives the same parts in every document. Only the
// indexes go: one kept across a new vocabulary would silently point to another name or value.
void FastInfosetStreamWriterPrivate::forgetIndexes()
{
    for (NameSlot &slot : elementSlots)
        slot.elementIndex = slot.attributeIndex = -1;
    for (NameSlot &slot : attributeSlots)
        slot.elementIndex = slot.attributeIndex = -1;
    realSlots.fill(RealSlot());
    lastValues.clear();
}

FastInfosetStreamWriterPrivate::~FastInfosetStreamWriterPrivate() = default;

// A later failure replaces an earlier one, so the code and text describe the latest. Nothing here
// stops later operations from running.
void FastInfosetStreamWriterPrivate::recordError(const FastInfosetException &e)
{
    errorCode = e.code;
    errorMessage = e.text;
}

namespace {

// Names are short: a plain loop beats the library's vectorised search.
qsizetype colonIndex(const QString &name)
{
    const QChar *characters = name.constData();
    for (qsizetype i = 0, size = name.size(); i < size; ++i) {
        if (characters[i] == u':')
            return i;
    }
    return -1;
}

} // namespace

// Splits at the first colon: "a:b:c" gives prefix "a" and local name "b:c". A name without a
// colon, or with one at the very start such as ":a", keeps an empty prefix and stays whole as the
// local name.
void FastInfosetStreamWriterPrivate::splitQualifiedName(const QString &qualifiedName, QString &prefix,
                                                        QString &localName)
{
    // Copies swapped in: QString's assignment is an out-of-line call.
    const qsizetype i = colonIndex(qualifiedName);
    if (i > 0) {
        qualifiedName.left(i).swap(prefix);
        qualifiedName.mid(i + 1).swap(localName);
    } else {
        prefix.clear();
        QString(qualifiedName).swap(localName);
    }
}

// Both indexes must be reset with the key, since they belong to the name the slot held before. -1
// means not known yet.
void FastInfosetStreamWriterPrivate::fillSlot(NameSlot &slot, const QString &qualifiedName)
{
    slot.key = qualifiedName;
    splitQualifiedName(qualifiedName, slot.prefix, slot.localName);
    slot.elementIndex = -1;
    slot.attributeIndex = -1;
}

// Two names whose addresses share a slot would push each other out at every
// use: each slot has a neighbour that keeps the name it held.
FastInfosetStreamWriterPrivate::NameSlot &
FastInfosetStreamWriterPrivate::otherSlot(NameSlot *table, size_t position, const QString &qualifiedName)
{
    // Flipping the lowest bit pairs the slots: 6 with 7, 7 with 6. Say 6 holds A, 7 holds B and C
    // is asked for at 6: A moves to 7, C is filled into 6 and B is lost. References to either slot
    // then see other names, so a held element name must be written before a new one is filled in.
    NameSlot &slot = table[position];
    NameSlot &neighbour = table[position ^ 1];
    if (sameKey(neighbour, qualifiedName))
        return neighbour;
    if (!slot.key.isNull())
        std::swap(slot, neighbour);
    fillSlot(slot, qualifiedName);
    return slot;
}

// Gives the built-in algorithm that suits the value's type, or -1 for plain text. converted is set
// only when the value has to be widened for its algorithm; otherwise it stays invalid, and callers
// take that as a sign to use the original value.
int FastInfosetStreamWriterPrivate::algorithmIdForVariant(const QVariant &value, QVariant *converted)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return FastInfoset::BooleanAlgorithm;
    case QMetaType::Int:
        return FastInfoset::IntAlgorithm;
    case QMetaType::UInt: {
        // Unsigned values beyond the signed range take the next wider
        // algorithm, so that they read back as written.
        const uint v = value.toUInt();
        // 2147483647 still goes out as an int; 3000000000 does not fit and becomes a long long
        // with LongAlgorithm.
        if (v <= uint(std::numeric_limits<int>::max()))
            return FastInfoset::IntAlgorithm;
        *converted = QVariant(qlonglong(v));
        return FastInfoset::LongAlgorithm;
    }
    case QMetaType::LongLong:
        return FastInfoset::LongAlgorithm;
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        if (v <= qulonglong(std::numeric_limits<qlonglong>::max()))
            return FastInfoset::LongAlgorithm;
        return -1; // no wider algorithm: the decimal text
    }
    case QMetaType::Double:
        return FastInfoset::DoubleAlgorithm;
    case QMetaType::Float:
        return FastInfoset::FloatAlgorithm;
    case QMetaType::Short:
        return FastInfoset::ShortAlgorithm;
    case QMetaType::UShort: {
        const ushort v = value.value<ushort>();
        // 32767 still fits a short; 40000 is widened to an int.
        if (v <= ushort(std::numeric_limits<short>::max()))
            return FastInfoset::ShortAlgorithm;
        *converted = QVariant(int(v));
        return FastInfoset::IntAlgorithm;
    }
    case QMetaType::QUuid:
        return FastInfoset::UuidAlgorithm;
    case QMetaType::QByteArray:
    case QMetaType::QPixmap:
    case QMetaType::QImage:
        return FastInfoset::Base64Algorithm;
    default:
        return -1;
    }
}

// Counterpart of openHeldScope(). The entry is 1 only if declareBinding() pushed a namespace
// context for this element, so pushes and pops stay balanced even though most elements may declare
// nothing. With no open element it does nothing.
void FastInfosetStreamWriterPrivate::closeScope()
{
    if (depth < 0)
        return;
    if (scopeStack[size_t(depth)] == 1) {
        scopeStack[size_t(depth)] = 0;
        namespaceContext.pop();
    }
    --depth;
}

// Holds a name given in parts. Clearing pendingName makes writeHeldElementName() read the strings
// stored here instead of a slot left from an earlier element. The previous held tag must have been
// flushed, as its parts are overwritten.
void FastInfosetStreamWriterPrivate::holdStartTag(const QString &prefix, const QString &localName,
                                                  const QString &namespaceName, bool empty)
{
    // Copied and swapped: QString's assignment is an out-of-line call.
    QString(prefix).swap(pendingPrefix);
    QString(localName).swap(pendingLocalName);
    QString(namespaceName).swap(pendingNamespaceName);
    pendingName = nullptr;
    openHeldScope(empty);
}

// The element counts as open from here on, before any octet of it is written, so that declarations
// made while the tag is held land in its own scope.
void FastInfosetStreamWriterPrivate::openHeldScope(bool empty)
{
    startTagPending = true;
    emptyElement = empty;
    ++depth;
    // Depth grows by one at a time, so a single doubling is enough: reaching depth 32 takes the
    // stack from 32 to 64 entries.
    if (size_t(depth) >= scopeStack.size())
        scopeStack.resize(scopeStack.size() * 2, 0);
    // An entry may be reused by a sibling, which starts without a namespace context of its own.
    scopeStack[size_t(depth)] = 0;
}

// Holds a name by pointer to its slot, without copying its parts. The slot must keep this name
// until the tag is written, which is why writeStartElement() flushes the earlier tag before it
// fills a slot.
void FastInfosetStreamWriterPrivate::holdStartTag(NameSlot &name, const QString &namespaceName)
{
    if (namespaceName.isEmpty())
        pendingNamespaceName.clear();
    else
        QString(namespaceName).swap(pendingNamespaceName);
    pendingName = &name;
    openHeldScope(false);
}

// Settles prefix and namespace only now, when the tag is written, so declarations added after the
// element was started count too. For instance, an element started with just a namespace takes the
// prefix that a following writeNamespace() binds to it.
void FastInfosetStreamWriterPrivate::writeHeldElementName()
{
    const QString &localName = pendingName ? pendingName->localName : pendingLocalName;
    const QString &heldPrefix = pendingName ? pendingName->prefix : pendingPrefix;
    // A name without prefix or namespace, while no prefix is declared, is
    // written the same way every time: its index is kept in its slot.
    const bool plain = pendingName && heldPrefix.isEmpty() && pendingNamespaceName.isEmpty()
                       && namespaceContext.bindingCount() == 2;
    // On first use the index is still -1 and the name is written through the vocabulary, with the
    // returned index kept. A negative result leaves the slot as it was in effect, and the next use
    // tries again.
    if (plain) {
        if (pendingName->elementIndex >= 0)
            writeElementNameIndex(pendingName->elementIndex);
        else
            pendingName->elementIndex = writeElementName(QString(), QString(), localName);
        return;
    }
    QString prefix = heldPrefix;
    QString namespaceName = pendingNamespaceName;
    // Without a prefix there are two cases. With no namespace either, the element takes the
    // default namespace in force. With a namespace, it takes a prefix bound to it; if none is
    // found, the name goes out with its namespace and an empty prefix.
    if (prefix.isEmpty()) {
        if (namespaceName.isEmpty()) {
            namespaceName = namespaceContext.namespaceForPrefix(QString());
        } else {
            const QString bound = namespaceContext.prefixForElementNamespace(namespaceName);
            if (!bound.isEmpty())
                prefix = bound;
        }
    }
    writeElementName(namespaceName, prefix, localName);
}

// Writes an attribute name held in pendingNames. The position is stored as its complement, so 0 is
// held as -1 and 1 as -2, and ~ turns it back.
void FastInfosetStreamWriterPrivate::writeNameInFull(const PendingAttribute &attribute)
{
    const Attribute &name = pendingNames[size_t(~attribute.name)];
    const int index = writeAttributeName(name.namespaceName, name.prefix, name.localName);
    // Names given in parts have a null qualified name and thus no slot that could keep the index.
    if (index < 0 || name.qualifiedName.isNull())
        return;
    // The slot is looked up again rather than remembered, because names added since may have
    // pushed this one out. In that case the index is simply not kept.
    if (NameSlot *slot = knownSlot(attributeSlots, name.qualifiedName))
        slot->attributeIndex = index;
}

// Writes a double as text, going by its bit pattern to find an index written before. Comparing
// bits rather than numbers keeps 0.0 apart from -0.0 and lets a NaN match itself.
void FastInfosetStreamWriterPrivate::writeRealValue(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The shift by 52 leaves the top 12 bits of the product, 0 to 4095, and the remainder fits
    // them to the table. Two values that meet in one slot just replace each other, since the full
    // bits are compared before the index is used.
    RealSlot &slot = realSlots[size_t((bits * 0x9E3779B97F4A7C15ull) >> 52) % realSlots.size()];
    if (slot.index >= 0 && slot.bits == bits) {
        writeAttributeValueIndex(slot.index);
        return;
    }
    // Most values are found in the table: their text needs no string.
    char16_t buffer[32];
    const int length = kvr_realToChars(value, buffer);
    // A negative length means the buffer gave no text. The string version takes over, and its
    // index is not kept.
    if (length < 0) {
        const QString text = kvr_realToString(value);
        writeAttributeText(text, attributeValueCandidate(int(text.size())));
        return;
    }
    const int index = writeAttributeText(QStringView(buffer, length), nullptr, attributeValueCandidate(length));
    // Only a value that entered the table has an index to repeat. Otherwise the slot keeps its
    // former pair, which still holds.
    if (index >= 0) {
        slot.bits = bits;
        slot.index = index;
    }
}

// Here name must not be negative: it is used directly as the position in lastValues, which grows
// to reach it. An attribute in pendingNames, marked by a complement, has no place there.
void FastInfosetStreamWriterPrivate::writeNamedText(int name, const QString &text)
{
    // An attribute often repeats its last value: that value's index is
    // kept, which spares hashing the text.
    if (size_t(name) >= lastValues.size())
        lastValues.resize(size_t(name) + 1);
    LastValue &last = lastValues[size_t(name)];
    if (last.index >= 0 && FastInfosetHash::sameText(last.text, text)) {
        writeAttributeValueIndex(last.index);
        return;
    }
    const int index = writeAttributeText(text, attributeValueCandidate(int(text.size())));
    // Text and index change together or not at all. Keeping the new text beside the old index
    // would later write the wrong value.
    if (index >= 0) {
        last.text = text;
        last.index = index;
    }
}

// Writes a held value by its kind. variant is the position in pendingVariants and matters only for
// the Variant kind; the other kinds carry their value in the attribute itself.
void FastInfosetStreamWriterPrivate::writeOtherValue(const PendingAttribute &attribute, int variant)
{
    switch (attribute.kind) {
    case PendingAttribute::Text:
        writeAttributeText(attribute.text, attributeValueCandidate(int(attribute.text.size())));
        return;
    case PendingAttribute::Real:
        writeRealValue(attribute.real);
        return;
    case PendingAttribute::Uuid:
        writeAttributeOctets(FastInfoset::UuidAlgorithm, attribute.octets, 16);
        return;
    case PendingAttribute::Double: {
        quint64 bits;
        std::memcpy(&bits, &attribute.real, sizeof bits);
        char octets[8];
        // Filled from the last octet backwards, which puts the most significant octet first
        // whatever the machine's own order. 1.0 has the bits 0x3FF0000000000000 and gives 3F F0
        // followed by six zero octets.
        for (int i = 7; i >= 0; --i, bits >>= 8)
            octets[i] = char(bits & 0xFF);
        writeAttributeOctets(FastInfoset::DoubleAlgorithm, octets, 8);
        return;
    }
    case PendingAttribute::Variant:
        break;
    }
    const QVariant &value = pendingVariants[size_t(variant)];
    if (attribute.algorithmId == -1) {
        const QString text = kvr_variantToString(value);
        writeAttributeText(text, attributeValueCandidate(int(text.size())));
        return;
    }
    // The id comes unchecked from the caller of the public method, so it must be checked before it
    // selects an algorithm. A failure therefore shows up in the call that brings out the start
    // tag, not in the one that added the attribute.
    checkAlgorithmId(attribute.algorithmId);
    const std::unique_ptr<FastInfosetAlgorithmBuffer> data(
        FastInfoset::builtInAlgorithm(attribute.algorithmId)->fromVariant(value));
    writeAttributeEncoded(attribute.algorithmId, *data);
}

// Writes the held element in the order the format asks for: flags, namespace declarations, name,
// attributes. The lists are emptied on the way so that the next element starts with none.
void FastInfosetStreamWriterPrivate::writeHeldStartTag(bool withTerminator)
{
    // A terminator left over from the item before must come out before the current octet is given
    // this element's first bits.
    writePendingTerminator();

    // 0x40 tells that attributes follow. It has to be known before the name is written, which is
    // the reason for holding the tag at all.
    setCurrentOctet(pendingAttributes.empty() ? 0x00 : 0x40);
    if (!pendingNamespaces.isEmpty()) {
        // 0x38 announces declarations: with attributes too, the octet is 0x78. The list ends with
        // the terminator 0xF0, after which the name starts in a fresh octet with no flag bits set.
        writeOctet(currentOctet() | 0x38);
        for (const auto &declaration : std::as_const(pendingNamespaces))
            writeNamespaceAttribute(declaration.first, declaration.second);
        pendingNamespaces.clear();
        writeOctet(0xF0);
        setCurrentOctet(0x00);
    }

    writeHeldElementName();

    // Counts only attributes of the Variant kind. This works because pendingVariants receives its
    // entries in the same order as pendingAttributes; adding a variant without its attribute, or
    // the reverse, would shift all later values.
    int variant = 0;
    for (const PendingAttribute &attribute : std::as_const(pendingAttributes)) {
        writePendingName(attribute);
        writePendingValue(attribute, variant);
        if (attribute.kind == PendingAttribute::Variant)
            ++variant;
        // The terminator of the attribute list is left pending rather than written, so that an
        // element end right after it can still be taken into account.
        setCurrentOctet(0xF0);
        setTerminatorPending(true);
    }
    pendingAttributes.clear();
    if (!pendingNames.empty())
        pendingNames.clear();
    if (!pendingVariants.empty())
        pendingVariants.clear();
    startTagPending = false;

    // An empty element gets no endElement() call, so its end is marked and its scope closed here.
    // This must wait until name and attributes are written, because the name may need the bindings
    // of that scope.
    if (emptyElement) {
        markElementEnd();
        closeScope();
        emptyElement = false;
    }
    // Content such as characters or a comment needs the attribute list closed first. A following
    // start tag writes the pending terminator itself, and an element end deals with it, so both
    // flush without it.
    if (withTerminator)
        writePendingTerminator();
}

// Flushing comes before the depth test, as it may itself close a held empty element. After an
// empty child, this call thus ends the child's parent; if the empty element was the outermost,
// nothing is left to end.
void FastInfosetStreamWriterPrivate::endElement()
{
    flushStartTag(false);
    if (depth < 0)
        return; // nothing open: like QXmlStreamWriter, ignore the call
    markElementEnd();
    closeScope();
}

// Opens a namespace context at the element's first declaration only: three declarations on one
// element make one push, and closeScope() undoes it with one pop. Outside any element the binding
// goes into the context already there.
void FastInfosetStreamWriterPrivate::declareBinding(const QString &prefix, const QString &namespaceName)
{
    if (depth >= 0 && scopeStack[size_t(depth)] == 0) {
        scopeStack[size_t(depth)] = 1;
        namespaceContext.push();
    }
    namespaceContext.declare(prefix, namespaceName);
}

void FastInfosetStreamWriterPrivate::addPendingAttribute(const QString &prefix, const QString &localName,
                                                         const QString &namespaceName,
                                                         const QVariant &value, int algorithmId)
{
    // A null result means the attribute was dropped. The variant must then not be added either, or
    // it would be written as the value of a later attribute.
    PendingAttribute *attribute = addPendingParts(prefix, localName, namespaceName);
    if (!attribute)
        return;
    attribute->kind = PendingAttribute::Variant;
    attribute->algorithmId = algorithmId;
    pendingVariants.push_back(value);
}

// Adds an attribute whose name comes in parts and leaves kind and value to the caller. Throws when
// no start tag is held. Gives null for the namespace of declarations, which are written from
// pendingNamespaces instead. The pointer holds only until the next attribute is added, since the
// vector may then move.
FastInfosetStreamWriterPrivate::PendingAttribute *
FastInfosetStreamWriterPrivate::addPendingParts(const QString &prefix, const QString &localName,
                                                const QString &namespaceName)
{
    if (!startTagPending)
        throwAttributeNotAllowed();
    if (namespaceName == FastInfoset::xmlnsNamespaceName())
        return nullptr;
    pendingNames.push_back(Attribute{prefix, localName, namespaceName, QString()});
    PendingAttribute &attribute = pendingAttributes.emplace_back();
    attribute.name = ~int(pendingNames.size() - 1);
    return &attribute;
}

void FastInfosetStreamWriterPrivate::throwAttributeNotAllowed()
{
    throw FastInfosetIllegalStateError(errorText(ErrorText::AttributeWritingNotAllowed));
}

// Copies the name's parts, so the attribute no longer depends on the slot, which another name may
// take before the tag is written. The qualified name goes along to let writeNameInFull() find the
// slot again.
void FastInfosetStreamWriterPrivate::addNameInFull(PendingAttribute &attribute, const NameSlot &slot)
{
    pendingNames.push_back(Attribute{slot.prefix, slot.localName, QString(), slot.key});
    attribute.name = ~int(pendingNames.size() - 1);
}

void FastInfosetStreamWriterPrivate::addPendingText(const QString &qualifiedName, const QString &text)
{
    PendingAttribute &attribute = addPendingName(qualifiedName);
    attribute.kind = PendingAttribute::Text;
    QString(text).swap(attribute.text);
}

void FastInfosetStreamWriterPrivate::addPendingText(const QString &prefix, const QString &localName,
                                                    const QString &namespaceName, const QString &text)
{
    PendingAttribute *attribute = addPendingParts(prefix, localName, namespaceName);
    if (!attribute)
        return;
    attribute->kind = PendingAttribute::Text;
    // Copied and swapped: QString's assignment is an out-of-line call.
    QString(text).swap(attribute->text);
}

// The number is kept as it is and turned into text only in writeRealValue(), which can often skip
// that step.
void FastInfosetStreamWriterPrivate::addPendingReal(const QString &qualifiedName, double value)
{
    PendingAttribute &attribute = addPendingName(qualifiedName);
    attribute.kind = PendingAttribute::Real;
    attribute.real = value;
}

// Both algorithm and type must match for the short forms: a UUID given as a string, say, stays a
// variant and is converted by the algorithm when written.
void FastInfosetStreamWriterPrivate::addPendingValue(const QString &qualifiedName, const QVariant &value,
                                                     int algorithmId)
{
    PendingAttribute &attribute = addPendingName(qualifiedName);
    attribute.algorithmId = algorithmId;
    // The common typed values keep their octets; anything else its variant.
    if (algorithmId == FastInfoset::UuidAlgorithm && value.metaType().id() == QMetaType::QUuid) {
        attribute.kind = PendingAttribute::Uuid;
        const QUuid uuid = value.toUuid();
        char *octets = attribute.octets;
        // Most significant octet first, independent of the machine: a data1 of 0x01020304 gives 01
        // 02 03 04. data4 is an array of octets already and is copied unchanged.
        for (int i = 0; i < 4; ++i)
            octets[i] = char(uuid.data1 >> (24 - 8 * i));
        octets[4] = char(uuid.data2 >> 8);
        octets[5] = char(uuid.data2);
        octets[6] = char(uuid.data3 >> 8);
        octets[7] = char(uuid.data3);
        std::memcpy(octets + 8, uuid.data4, 8);
    } else if (algorithmId == FastInfoset::DoubleAlgorithm && value.metaType().id() == QMetaType::Double) {
        attribute.kind = PendingAttribute::Double;
        attribute.real = value.toDouble();
    } else {
        attribute.kind = PendingAttribute::Variant;
        pendingVariants.push_back(value);
    }
}

// The prefix of an attribute in the namespace; empty for no namespace, and
// for the declarations' namespace when no prefix is bound to it (the
// attribute is then dropped).
QString FastInfosetStreamWriterPrivate::attributePrefix(const QString &namespaceName) const
{
    if (namespaceName.isEmpty())
        return QString();
    QString prefix = namespaceContext.attributePrefixForNamespace(namespaceName);
    // An attribute without a prefix is in no namespace, so the default namespace cannot serve here
    // as it does for elements. A prefix has to be bound before the attribute is added; otherwise
    // this throws.
    if (prefix.isEmpty() && namespaceName != FastInfoset::xmlnsNamespaceName())
        throw FastInfosetMiscError(errorText(ErrorText::UriUnboundForAttribute) + namespaceName);
    return prefix;
}

void FastInfosetStreamWriterPrivate::encodedAttribute(const QString &namespaceName, const QString &name,
                                                      const QVariant &value, int algorithmId)
{
    const QString prefix = attributePrefix(namespaceName);
    // Only the declarations' namespace gets here with an empty prefix, as any other unbound
    // namespace has thrown already.
    if (prefix.isEmpty() && !namespaceName.isEmpty())
        return;
    addPendingAttribute(prefix, name, namespaceName, value, algorithmId);
}

// The start tag is flushed even for empty text, which ends the time for adding attributes. An
// algorithmId of -1 means plain characters; any other must be a valid algorithm and has the text
// converted to its octets.
void FastInfosetStreamWriterPrivate::encodedCharacters(const QString &text, int algorithmId)
{
    flushStartTag(true);
    if (algorithmId == -1) {
        if (!text.isEmpty())
            writeCharacters(text.constData(), 0, int(text.size()));
        return;
    }
    checkAlgorithmId(algorithmId);
    const std::unique_ptr<FastInfosetAlgorithmBuffer> data(
        FastInfoset::builtInAlgorithm(algorithmId)->fromVariant(QVariant(text)));
    writeCharactersEncoded(algorithmId, *data);
}

// ---------------------------------------------------------------- writer

namespace {

// Runs one writer operation; a codec failure is kept, never thrown on.
template<typename F>
void guarded(FastInfosetStreamWriterPrivate *d, F &&body)
{
    // Without a private object, thus without a device, an operation does nothing and leaves no
    // error.
    if (!d)
        return;
    // Only codec exceptions are caught; others, such as a failed allocation, pass on to the
    // caller. Output written before the failure stays written.
    try {
        body();
    } catch (const FastInfosetException &e) {
        d->recordError(e);
    }
}

const QString &emptyString()
{
    // Static because encoding() returns a reference, which must outlive the call.
    static const QString empty;
    return empty;
}

} // namespace

FastInfosetStreamWriter::FastInfosetStreamWriter(const QString &fileName, QObject *parent)
    : IXmlStreamWriter(parent)
{
    // When the file cannot be opened, no private object is made: operations then do nothing and
    // device() gives null.
    auto *file = new QFile(fileName, this);
    if (file->open(QIODevice::WriteOnly))
        d_ptr = new FastInfosetStreamWriterPrivate(this, file, true);
    else
        delete file;
}

FastInfosetStreamWriter::FastInfosetStreamWriter(QIODevice *device, QObject *parent)
    : IXmlStreamWriter(parent)
{
    if (device)
        d_ptr = new FastInfosetStreamWriterPrivate(this, device, false);
}

FastInfosetStreamWriter::FastInfosetStreamWriter(QObject *parent)
    : IXmlStreamWriter(parent)
{
}

FastInfosetStreamWriter::~FastInfosetStreamWriter()
{
    delete d_ptr;
}

// A new private object starts with no open elements, no bindings, no kept indexes and no error.
// The device stays the caller's, as the false argument says.
void FastInfosetStreamWriter::setDevice(QIODevice *device)
{
    delete d_ptr;
    d_ptr = device ? new FastInfosetStreamWriterPrivate(this, device, false) : nullptr;
}

QIODevice *FastInfosetStreamWriter::device() const
{
    return d_ptr ? d_ptr->device() : nullptr;
}

// Indentation would add characters to the document, so the formatting settings are accepted and
// ignored.
void FastInfosetStreamWriter::setAutoFormatting(bool) {}
bool FastInfosetStreamWriter::autoFormatting() const { return false; }
void FastInfosetStreamWriter::setAutoFormattingIndent(int) {}
int FastInfosetStreamWriter::autoFormattingIndent() const { return 0; }

// The attribute's own prefix is not used when it has a namespace: the prefix bound to that
// namespace in this writer is looked up instead. An attribute without a namespace goes by its
// qualified name.
void FastInfosetStreamWriter::writeAttribute(const QXmlStreamAttribute &attribute)
{
    if (!attribute.namespaceUri().isEmpty()) {
        // Qt offers no public way to build an attribute with both a local and
        // a qualified name, so readers may put the qualified one in name().
        // A local name has no colon: keep what follows it.
        QStringView name = attribute.name();
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            name = name.mid(colon + 1);
        writeEncodedAttribute(attribute.namespaceUri().toString(), name.toString(),
                              QVariant(attribute.value().toString()), -1);
        return;
    }
    writeEncodedAttribute(attribute.qualifiedName().toString(),
                          QVariant(attribute.value().toString()), -1);
}

// The prefix is looked up at once, not when the tag is written, so writeNamespace() for this
// namespace has to come earlier.
void FastInfosetStreamWriter::writeAttribute(const QString &namespaceUri, const QString &name,
                                             const QString &value)
{
    guarded(d_ptr, [&] {
        const QString prefix = d_ptr->attributePrefix(namespaceUri);
        if (prefix.isEmpty() && !namespaceUri.isEmpty())
            return;
        d_ptr->addPendingText(prefix, name, namespaceUri, value);
    });
}

void FastInfosetStreamWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    guarded(d_ptr, [&] { d_ptr->addPendingText(qualifiedName, value); });
}

void FastInfosetStreamWriter::writeRealAttribute(const QString &qualifiedName, double value)
{
    guarded(d_ptr, [&] { d_ptr->addPendingReal(qualifiedName, value); });
}

void FastInfosetStreamWriter::writeAttributeValue(const QString &namespaceUri, const QString &name,
                                                  const QVariant &value)
{
    QVariant converted;
    const int id = FastInfosetStreamWriterPrivate::algorithmIdForVariant(value, &converted);
    // Passing the original when converted is valid would hand an unsigned value to the wider
    // algorithm chosen for its converted form.
    writeEncodedAttribute(namespaceUri, name, converted.isValid() ? converted : value, id);
}

void FastInfosetStreamWriter::writeAttributeValue(const QString &qualifiedName, const QVariant &value)
{
    QVariant converted;
    const int id = FastInfosetStreamWriterPrivate::algorithmIdForVariant(value, &converted);
    writeEncodedAttribute(qualifiedName, converted.isValid() ? converted : value, id);
}

void FastInfosetStreamWriter::writeAttributes(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes)
        writeAttribute(attribute);
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &prefix, const QString &namespaceUri,
                                                    const QString &localName, const QVariant &value,
                                                    int algorithmId)
{
    guarded(d_ptr, [&] { d_ptr->addPendingAttribute(prefix, localName, namespaceUri, value, algorithmId); });
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &namespaceUri, const QString &name,
                                                    const QVariant &value, int algorithmId)
{
    guarded(d_ptr, [&] { d_ptr->encodedAttribute(namespaceUri, name, value, algorithmId); });
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                                                    int algorithmId)
{
    guarded(d_ptr, [&] { d_ptr->addPendingValue(qualifiedName, value, algorithmId); });
}

void FastInfosetStreamWriter::writeCDATA(const QString &text)
{
    // Returning before the flush keeps the start tag held, so attributes may still be added after
    // an empty call.
    if (text.isEmpty())
        return;
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(true);
        d_ptr->writeCdata(text.constData(), 0, int(text.size()));
    });
}

void FastInfosetStreamWriter::writeCharacters(const QString &text)
{
    writeEncodedCharacters(text, -1);
}

void FastInfosetStreamWriter::writeEncodedCharacters(const QString &text, int algorithmId)
{
    guarded(d_ptr, [&] { d_ptr->encodedCharacters(text, algorithmId); });
}

void FastInfosetStreamWriter::writeBase64(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(true);
        d_ptr->writeBytesChunk(FastInfoset::Base64Algorithm, data.constData(), 0, int(data.size()));
    });
}

void FastInfosetStreamWriter::writeComment(const QString &text)
{
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(true);
        d_ptr->writeComment(text.constData(), 0, int(text.size()));
    });
}

void FastInfosetStreamWriter::writeDTD(const QString &, const QString &systemId, const QString &publicId)
{
    guarded(d_ptr, [&] {
        d_ptr->writePendingTerminator();
        d_ptr->writeDocumentTypeDeclaration(systemId, publicId);
        // The declaration's (empty) list of processing instructions ends
        // with a terminator.
        d_ptr->markElementEnd();
    });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &prefix, const QString &localName,
                                                const QString &namespaceUri)
{
    // The earlier tag must be flushed first, as only one can be held. The new one stays open for
    // attributes and declarations until the next item and then closes by itself.
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(false);
        d_ptr->holdStartTag(prefix, localName, namespaceUri, true);
    });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    writeEmptyElement(QString(), name, namespaceUri);
}

// The name is split here and not kept in a slot, unlike that of a start element.
void FastInfosetStreamWriter::writeEmptyElement(const QString &qualifiedName)
{
    if (!d_ptr)
        return;
    QString prefix;
    QString localName;
    FastInfosetStreamWriterPrivate::splitQualifiedName(qualifiedName, prefix, localName);
    // As for a start tag, the prefix keeps the namespace bound to it when the
    // element is written; without one the name would lose its prefix.
    const QString namespaceName =
        prefix.isEmpty() ? QString() : d_ptr->namespaceContext.namespaceForPrefix(prefix);
    writeEmptyElement(prefix, localName, namespaceName);
}

void FastInfosetStreamWriter::writeTextElement(const QString &namespaceUri, const QString &name,
                                               const QString &text)
{
    writeStartElement(namespaceUri, name);
    writeCharacters(text);
    writeEndElement();
}

void FastInfosetStreamWriter::writeTextElement(const QString &qualifiedName, const QString &text)
{
    writeStartElement(qualifiedName);
    writeCharacters(text);
    writeEndElement();
}

void FastInfosetStreamWriter::writeEndDocument()
{
    guarded(d_ptr, [&] {
        // Each pass lowers the depth by at least one, so the loop ends. An element still held is
        // written by its own endElement(). A failure leaves the whole block, and the document is
        // then not finished.
        while (d_ptr->depth >= 0)
            d_ptr->endElement();
        d_ptr->finishDocument();
    });
}

void FastInfosetStreamWriter::writeEndElement()
{
    guarded(d_ptr, [&] { d_ptr->endElement(); });
}

// Records a not-implemented error and writes nothing.
void FastInfosetStreamWriter::writeEntityReference(const QString &)
{
    guarded(d_ptr, [&] { throw FastInfosetNotImplementedError(); });
}

void FastInfosetStreamWriter::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    if (prefix.isEmpty() || prefix == FastInfoset::xmlnsPrefix()) {
        writeDefaultNamespace(namespaceUri);
        return;
    }
    guarded(d_ptr, [&] {
        d_ptr->pendingNamespaces.append(qMakePair(prefix, namespaceUri));
        // Bound at once, though written later with the start tag, so that attributes added next
        // can already find the prefix.
        d_ptr->declareBinding(prefix, namespaceUri);
    });
}

void FastInfosetStreamWriter::writeDefaultNamespace(const QString &namespaceUri)
{
    guarded(d_ptr, [&] {
        d_ptr->pendingNamespaces.append(qMakePair(QString(), namespaceUri));
        d_ptr->declareBinding(QString(), namespaceUri);
    });
}

void FastInfosetStreamWriter::writeProcessingInstruction(const QString &target, const QString &data)
{
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(true);
        d_ptr->writeProcessingInstruction(target, data);
    });
}

// Version, encoding and standalone flag are dropped: all three forms start the document alike.
void FastInfosetStreamWriter::writeStartDocument(const QString &, bool)
{
    writeStartDocument();
}

void FastInfosetStreamWriter::writeStartDocument(const QString &)
{
    writeStartDocument();
}

void FastInfosetStreamWriter::writeStartDocument()
{
    guarded(d_ptr, [&] {
        // No XML declaration, version or standalone flag: the document
        // starts with the identification and the optional-components octet.
        d_ptr->setEncoding(QStringLiteral("finf"));
        // A terminator pending from an earlier document must not end up in front of the new
        // header.
        d_ptr->clearPendingTerminator();
        // The vocabulary starts empty: no index found before holds.
        d_ptr->forgetIndexes();
        d_ptr->writeHeader();
        d_ptr->writeInitialVocabulary();
    });
}

void FastInfosetStreamWriter::writeStartElement(const QString &prefix, const QString &localName,
                                                const QString &namespaceUri)
{
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(false);
        d_ptr->holdStartTag(prefix, localName, namespaceUri, false);
    });
}

void FastInfosetStreamWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    writeStartElement(QString(), name, namespaceUri);
}

void FastInfosetStreamWriter::writeStartElement(const QString &qualifiedName)
{
    if (!d_ptr)
        return;
    // The namespace is the one bound before the held start tag, which may
    // close a scope, is written.
    QString namespaceName;
    // A known slot has the prefix split off already. An unknown name is not put into a slot yet,
    // since that could push out the name of the start tag still held.
    FastInfosetStreamWriterPrivate::NameSlot *known = d_ptr->knownElementSlot(qualifiedName);
    if (known) {
        namespaceName = d_ptr->namespaceContext.namespaceForPrefix(known->prefix);
    } else if (colonIndex(qualifiedName) <= 0) {
        namespaceName = d_ptr->namespaceContext.namespaceForPrefix(QString());
    } else {
        QString prefix;
        QString localName;
        FastInfosetStreamWriterPrivate::splitQualifiedName(qualifiedName, prefix, localName);
        namespaceName = d_ptr->namespaceContext.namespaceForPrefix(prefix);
    }
    guarded(d_ptr, [&] {
        d_ptr->flushStartTag(false);
        // Writing the held start tag fills no element slot: a known one stays.
        d_ptr->holdStartTag(known ? *known : d_ptr->elementSlot(qualifiedName), namespaceName);
    });
}

// Qt's reader and the family's share the accessor names, so one replay serves both.
template <class Reader>
static void replayToken(FastInfosetStreamWriter &w, Reader &reader)
{
    // Copies the reader's current token by calling the writer's public methods, and does not move
    // the reader on.
    switch (reader.tokenType()) {
    case QXmlStreamReader::NoToken:
        break;
    case QXmlStreamReader::StartDocument:
        w.writeStartDocument();
        break;
    case QXmlStreamReader::EndDocument:
        w.writeEndDocument();
        break;
    case QXmlStreamReader::StartElement: {
        // The element is held first so that its declarations belong to it,
        // not to a parent whose start tag is still held.
        w.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        const auto declarations = reader.namespaceDeclarations();
        // Declarations go before the attributes, whose prefixes are looked up as they are added:
        // in the other order, an attribute using a namespace declared on this same element would
        // fail as unbound.
        for (const QXmlStreamNamespaceDeclaration &declaration : declarations)
            w.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        w.writeAttributes(reader.attributes());
        break;
    }
    case QXmlStreamReader::EndElement:
        w.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        if (reader.isCDATA())
            w.writeCDATA(reader.text().toString());
        else
            w.writeCharacters(reader.text().toString());
        break;
    case QXmlStreamReader::Comment:
        w.writeComment(reader.text().toString());
        break;
    case QXmlStreamReader::DTD:
        w.writeDTD(reader.dtdName().toString(), reader.dtdPublicId().toString(),
                 reader.dtdSystemId().toString());
        break;
    case QXmlStreamReader::EntityReference:
        w.writeEntityReference(reader.name().toString());
        break;
    case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                   reader.processingInstructionData().toString());
        break;
    default:
        // Reached for an invalid token. It only warns; the writer's error state stays as it was.
        qWarning("FastInfosetStreamWriter: writeCurrentToken() with invalid state.");
        break;
    }
}

void FastInfosetStreamWriter::writeCurrentToken(const QXmlStreamReader &reader)
{
    // No guard is needed around this: each writer call has its own, and Qt's reader does not throw
    // codec exceptions.
    replayToken(*this, reader);
}

// The cast to the interface selects the overload below. Without it, the call would match this same
// method best and recurse without end.
void FastInfosetStreamWriter::writeCurrentToken(const FastInfosetStreamReader &reader)
{
    // The reader's accessors move nothing; they are non-const only because
    // the interface declares them so.
    writeCurrentToken(static_cast<IXmlStreamReader &>(const_cast<FastInfosetStreamReader &>(reader)));
}

void FastInfosetStreamWriter::writeCurrentToken(IXmlStreamReader &reader)
{
    // A reader accessor may fail too; its error becomes the writer's.
    guarded(d_ptr, [&] { copyToken(reader); });
}

void FastInfosetStreamWriter::copyToken(IXmlStreamReader &reader)
{
    replayToken(*this, reader);
}

// False also when there is no device, as there is then nothing that could hold an error.
bool FastInfosetStreamWriter::hasError() const
{
    return d_ptr && d_ptr->errorCode != 0;
}

const QString &FastInfosetStreamWriter::encoding() const
{
    return d_ptr ? d_ptr->encoding() : emptyString();
}

void FastInfosetStreamWriter::setEncoding(const QString &encoding)
{
    if (d_ptr)
        d_ptr->setEncoding(encoding);
}

FastInfoset::ErrorCode FastInfosetStreamWriter::error() const
{
    return d_ptr ? FastInfoset::ErrorCode(d_ptr->errorCode) : FastInfoset::NoError;
}

QString FastInfosetStreamWriter::errorString() const
{
    return d_ptr ? d_ptr->errorMessage : QString();
}

} // namespace Kavrin
