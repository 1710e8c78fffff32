// Attributes with typed values, encoded character chunks and the attribute
// accessors of the Fast Infoset reader.

#include "kavrin/xml/FastInfosetStreamReader.h"

#include "kavrin/xml/EncodingAlgorithm.h"
#include "kavrin/xml/EncodingAlgorithmValue_p.h"
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetQName.h"
#include "kavrin/xml/FastInfosetStreamReader_p.h"
#include "kavrin/xml/FastInfosetVocabulary.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <cstring>
#include <memory>

namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;

namespace {

// Does not return, so callers can end a failing branch with it and need no value or break after
// the call.
[[noreturn]] void algorithmError(ErrorText text)
{
    throw FastInfosetEncodingAlgorithmError(errorText(text));
}

} // namespace

// The old block is let go before the new one is asked for. Should the allocation fail, release()
// has already left all three pointers null and nothing here points into freed memory.
void FastInfosetTextBlocks::startBlock()
{
    release();
    auto [block, data] = QTypedArrayData<char16_t>::allocate(BlockUnits);
    Q_CHECK_PTR(data);
    m_block = block;
    m_next = data;
    m_end = data + BlockUnits;
}

// Gives up this object's own reference. deref() answers false when that was the last one, and the
// characters are freed only then; texts that still refer to the block keep it alive.
void FastInfosetTextBlocks::release()
{
    if (m_block && !m_block->deref())
        QTypedArrayData<char16_t>::deallocate(m_block);
    m_block = nullptr;
    m_next = m_end = nullptr;
}

void FastInfosetStreamReaderPrivate::clearAttributes()
{
    // Names and values stay until they are overwritten: releasing them one
    // by one for every element costs more than it saves. Nothing reads past
    // attributeCount.
    attributeCount = 0;
    attributesStored = false;
    attributeLookupByHint = false;
    // With -1 the next lookup begins at position 0, since the search starts one after the hint.
    attributeHint = -1;
    attributeNameMask = 0;
    // A set bit says that the text is in the value table and not in the slot. A bit left from the
    // previous element would make a lookup answer with that element's text.
    deferredValues = 0;
    tableValues = 0;
}

// Each turn of the loop reads a name, checks it and reads its value, until a terminator octet ends
// the list. deferredValues and tableValues only gain bits here, so they have to be zero on entry,
// as clearAttributes() leaves them.
void FastInfosetStreamReaderPrivate::readAttributes()
{
    attributesStored = true;
    // Kept in locals for the loop: the stores into values and names would
    // make the compiler reload members.
    bool byHint = true;
    int count = 0;
    quint64 nameMask = 0;
    quint64 localMask = 0;
    int capacity = int(attributeNames.size());
    FastInfosetQName **names = attributeNames.data();
    QVariant *values = attributeValues.data();
    // The read position too: kept in memory, each octet read waited for the
    // store of the one before. It goes back to m_pos before anything else
    // reads or may throw, and is taken up again after.
    int pos = m_pos;
    // Takes the octet from the buffer while there is one. The slow read works on m_pos, so the
    // local position is handed over before it and fetched again after it.
    const auto nextOctet = [this, &pos]() -> int {
        if (pos < m_end)
            return m_buffer[pos++];
        m_pos = pos;
        const int octet = readOctetSlow();
        pos = m_pos;
        return octet;
    };
    for (;;) {
        const int b = nextOctet();
        FastInfosetQName *name;
        // Octets below 0x40 are themselves the position of a name in the table, 0 to 63. The
        // longer forms below continue the numbering where the shorter one stops.
        if (b < 0x40) {
            if (Q_UNLIKELY(b >= m_attributeNameTable->count())) {
                m_pos = pos;
                checkPosition(b, m_attributeNameTable->count());
            }
            name = m_attributeNameTable->get(b);
        } else {
            m_pos = pos;
            if (b < 0x60) {
                const int o1 = readOctet();
                // Thirteen bits on top of the 64 one-octet positions, giving 64 to 8255. The
                // octets 0x41 0x05 give ((1 << 8) | 5) + 64 = 325.
                const int index = (((b & 0x1F) << 8) | o1) + 64;
                checkPosition(index, m_attributeNameTable->count());
                name = m_attributeNameTable->get(index);
            } else if (b < 0x70) {
                const int o1 = readOctet();
                const int o2 = readOctet();
                // Twenty bits after the 8256 positions that the shorter forms reach, so 0x60 0x00
                // 0x02 gives position 8258.
                const int index = (((b & 0x0F) << 16) | (o1 << 8) | o2) + 8256;
                checkPosition(index, m_attributeNameTable->count());
                name = m_attributeNameTable->get(index);
            } else if (b >= 0x78 && b <= 0x7B) {
                name = readLiteralQualifiedName(b, *m_attributeNameTable, true);
            } else if (b == 0xF0) {
                // Leaves the for loop. m_pos was stored on entering this branch and already stands
                // after the terminator, so nothing has to be written back.
                break;
            } else if (b == 0xFF) {
                // This octet ends the attributes and the element together. The state keeps that
                // for the next read, as no further octet will announce the end of the element.
                state = EmptyElementEnd;
                break;
            } else {
                throw FastInfosetIllegalStateError(errorText(ErrorText::IllegalStateAttributes));
            }
            pos = m_pos;
        }

        // A name in the table keeps the namespace it was entered with, while its prefix may since
        // have been bound to another one or to none. The name may be used only where the prefix
        // still leads to the same namespace.
        if (name->prefixIndex > 0
            && m_prefixTable->boundNamespaceIndex(name->prefixIndex) != name->namespaceNameIndex) {
            m_pos = pos;
            throw FastInfosetMiscError(errorText(ErrorText::AttributeQNameNotInScope));
        }
        // Local name and namespace identify an attribute; the prefix does not.
        const qint64 key = qint64(name->namespaceNameIndex) << 32 | quint32(name->localNameIndex);
        // Up to DirectCheckLimit attributes are compared with one another, which needs no setup.
        // From there on m_attributeCheck finds duplicates, so that the work does not grow with the
        // square of the count.
        if (count < DirectCheckLimit) {
            const size_t hash = name->qualifiedNameHash;
            // Two attributes of the same key or of the same splitting
            // qualified name have equal local names: only a local name seen
            // before on this element needs the comparisons.
            if (localMask & name->localNameBit) {
                for (int i = 0; i < count; ++i) {
                    if (attributeKeys[i] == key) {
                        m_pos = pos;
                        throw FastInfosetMiscError(errorText(ErrorText::DuplicateAttribute));
                    }
                    // Equal hashes are enough to give up the hint. If the names differ after all,
                    // lookups on this element merely take the slower path.
                    byHint = byHint && attributeHashes[i] != hash;
                }
            }
            localMask |= name->localNameBit;
            attributeKeys[count] = key;
            attributeHashes[count] = hash;
        } else {
            m_pos = pos;
            // The first attribute past the limit opens a round in m_attributeCheck and enters the
            // keys gathered so far. Without them a repeat of one of the early attributes would go
            // unnoticed.
            if (count == DirectCheckLimit) {
                if (!m_attributeCheck.nextIteration()) {
                    m_attributeCheck.clear();
                    m_attributeCheck.nextIteration();
                }
                for (int i = 0; i < DirectCheckLimit; ++i)
                    m_attributeCheck.check(names[i]->attributeSlot, attributeKeys[i]);
            }
            m_attributeCheck.check(name->attributeSlot, key);
            // Qualified names are not compared with one another past the limit, so it is no longer
            // known that they are unique, which the search by hint relies on.
            byHint = false;
        }
        byHint = byHint && name->qualifiedNameSplits;
        nameMask |= name->qualifiedNameBit;

        // Names and values grow together, so one capacity serves both: 0 becomes 1, then 2, 4 and
        // 7. The local pointers have to be fetched again because resize() may move the storage.
        if (count == capacity) {
            const size_t grown = size_t(count) * 3 / 2 + 1;
            attributeNames.resize(grown, nullptr);
            attributeValues.resize(grown);
            capacity = int(grown);
            names = attributeNames.data();
            values = attributeValues.data();
        }
        // The slot may still hold a value of an earlier element; the code below overwrites it or
        // marks it as deferred.
        QVariant &slot = values[count];
        const int v = nextOctet();
        // The usual typed value inline: a built-in algorithm's up to 264
        // octets, not added to the table, whole in the buffer.
        if ((v & 0xF0) == 0x30 && m_end - pos >= 2) {
            const int v2 = m_buffer[pos];
            int length = (v2 & 0x07) + 1;
            int header = 1;
            if (v2 & 0x08) {
                // Nine to 264 octets: the length in the next octet.
                length = (v2 & 0x0F) == 0x08 ? m_buffer[pos + 1] + 9 : 0;
                header = 2;
            }
            // A length of 0 marks a longer form that is not handled here. pos has not moved yet,
            // so whenever this shortcut does not apply, the general path below starts again at the
            // same octet.
            if (length > 0 && length <= m_end - pos - header) {
                const int id = ((v & 0x0F) << 4) | (v2 >> 4);
                const char *octets = reinterpret_cast<const char *>(m_buffer + pos + header);
                if (FastInfoset::storeSingleBuiltInValue(id, octets, length, slot)) {
                    pos += header + length;
                    names[count] = name;
                    ++count;
                    continue;
                }
            }
        }
        m_pos = pos;
        // A result of 0 or more is a position in the value table and the slot is untouched. With
        // -1 the slot already holds the value.
        const int position = readAttributeValue(v, slot);
        pos = m_pos;
        if (position >= 0) {
            // The table's entry is mostly far from the last ones read: asked
            // for now, it has arrived when the loader wants the value.
            __builtin_prefetch(&m_attributeValueTable->get(position));
            // The masks have one bit per attribute in 64 bits, so DeferredLimit must not exceed
            // 64. Below it the text is left in the table until it is asked for, and the slot keeps
            // its stale content; later attributes are filled at once and have no table position.
            if (count < DeferredLimit) {
                deferredPositions[count] = position;
                deferredValues |= quint64(1) << count;
                tableValues |= quint64(1) << count;
            } else {
                slot.setValue(m_attributeValueTable->get(position));
            }
        }
        names[count] = name;
        ++count;
    }
    // m_attributeCheck is first used for the attribute at index DirectCheckLimit, so an element
    // with exactly that many has nothing to reset.
    if (count > DirectCheckLimit)
        m_attributeCheck.reset();
    // The members get their values after the whole list has been read. An exception in the loop
    // therefore does not make a partly read list visible through the count.
    attributeCount = count;
    attributeNameMask = nameMask;
    attributeLookupByHint = byHint;
}

// Copies the table's text into the slot and clears the deferred bit, after which the slot can be
// read like any other. The bit in tableValues stays, so the value's table position can still be
// told. i must be below DeferredLimit.
void FastInfosetStreamReaderPrivate::fillDeferredValue(int i)
{
    attributeValues[size_t(i)].setValue(m_attributeValueTable->get(deferredPositions[i]));
    deferredValues &= ~(quint64(1) << i);
}

// Reads one value whose first octet b is already taken. Literal, encoded and empty values go into
// the slot and give -1; a reference to the table gives its position and leaves the slot alone.
int FastInfosetStreamReaderPrivate::readAttributeValue(int b, QVariant &slot)
{
    // The mask ignores 0x40, the bit that asks for the text to be added to the table. So 0x04 and
    // 0x44 are both literals of five octets, and 0x44 is also entered.
    if ((b & 0xBF) <= 0x08) {
        // A UTF-8 literal of up to 264 octets, decoded straight into its text.
        // Up to eight octets, or nine to 264 with the length in the next one.
        if ((b & 0x0F) < 8) {
            takeOctets((b & 0x0F) + 1);
        } else if (m_end - m_pos >= 1 && m_buffer[m_pos] + 9 <= m_end - m_pos - 1) {
            const int length = m_buffer[m_pos++] + 9;
            m_stringStart = m_pos;
            m_stringLength = length;
            m_pos += length;
        } else {
            decodeLengthOnFifthBit(b);
        }
        const int length = m_stringLength;
        if ((b & 0x40) && length <= FastInfosetTextBlocks::MaximumUnits) {
            // UTF-8 never decodes to more UTF-16 units than it has octets, four octets giving two
            // units at most, so reserving the octet length is enough. take() then gets the number
            // really written.
            const int units = decodeUtf8(tableTexts.reserve(length));
            QString text = tableTexts.take(units);
            // The slot mostly holds the previous element's text from the
            // same block: its reference then passes to the new text, and the
            // taken one to the table, without two more count updates.
            QVariant::Private &d = slot.data_ptr();
            // The QString may be reached this way only when the variant stores it inside itself
            // and really has that type.
            if (!d.is_shared && d.type() == QMetaType::fromType<QString>()) {
                QStringPrivate &held = reinterpret_cast<QString *>(d.data.data)->data_ptr();
                QStringPrivate &taken = text.data_ptr();
                // Both texts must lie in the same block. Otherwise the slot's reference would
                // count for one block while its pointer led into another, and the wrong one would
                // be freed.
                if (held.d_ptr() == taken.d_ptr()) {
                    held.setBegin(taken.data());
                    held.size = taken.size;
                    m_attributeValueTable->add(std::move(text));
                    return -1;
                }
            }
            // The table is given its copy first, because the move into the slot leaves text
            // without its content.
            m_attributeValueTable->add(text);
            FastInfoset::moveIntoSlot(slot, std::move(text));
            return -1;
        }
        QString text = decodeUtf8String();
        if (b & 0x40)
            m_attributeValueTable->add(text);
        slot.setValue(std::move(text));
        return -1;
    }
    // 0xFF is let through because it stands for the empty string. The other octets from 0xF0 up
    // cannot begin a value, among them the 0xF0 that ends an attribute list.
    if (b >= 0xF0 && b != 0xFF)
        throw FastInfosetIllegalStateError(errorText(ErrorText::IllegalStateAttributeValue));
    // Besides the kind, this call leaves its results in members: m_addToTable, and the index, or
    // the algorithm's identifier with its octets.
    switch (decodeNonIdentifyingString(b)) {
    case LiteralString: {
        QString text = charBufferString();
        if (m_addToTable)
            m_attributeValueTable->add(text);
        slot.setValue(std::move(text));
        return -1;
    }
    case IndexedString:
        // The position comes from the document, so it is checked before the caller uses it on the
        // table.
        checkPosition(m_nonIdentifyingIndex, m_attributeValueTable->count());
        return m_nonIdentifyingIndex;
    case EncodedString: {
        const int id = m_identifier;
        if (id == FastInfoset::CdataAlgorithm)
            throw FastInfosetNotSupportedError(errorText(ErrorText::CdataNotSupported));
        const char *octets = reinterpret_cast<const char *>(octetStringData());
        const int length = octetStringLength();
        // Single built-in values are stored directly. What that call declines, and the
        // application's own algorithms, go through decodeEncodedValue().
        if (!FastInfoset::storeSingleBuiltInValue(id, octets, length, slot))
            slot = decodeEncodedValue(id, octets, length);
        // The table holds text. The element that carries the encoded value gets it typed, while a
        // later reference to this entry gives a QString.
        if (m_addToTable)
            m_attributeValueTable->add(kvr_variantToString(slot));
        return -1;
    }
    case EmptyString:
        break;
    }
    // An empty value is a valid variant holding an empty QString, which callers can tell from the
    // invalid variant for an absent attribute.
    slot.setValue(QString());
    return -1;
}

// Expects an identifier above CdataAlgorithm. Those from 10 to 31 are refused, and from 32 on they
// count through the vocabulary's table, 33 being position 1. An empty entry is treated like a
// missing one.
const QString &FastInfosetStreamReaderPrivate::algorithmUri(int id)
{
    if (id >= 10 && id < 32)
        algorithmError(ErrorText::EncodingAlgorithmReserved);
    FastInfosetStringVector &table = m_vocabulary->encodingAlgorithms;
    const int position = id - 32;
    if (position >= table.count() || table.get(position).isEmpty())
        throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::AlgorithmUriNotPresent)
                                                + FastInfoset::numberText(id));
    return table.get(position);
}

// Built-in identifiers are decoded at once; others lead through their URI to an algorithm set by
// the application. CdataAlgorithm has to be dealt with by the caller, as it belongs to neither
// group.
QVariant FastInfosetStreamReaderPrivate::decodeEncodedValue(int id, const char *octets, int length)
{
    if (id < FastInfoset::CdataAlgorithm)
        return FastInfoset::decodeBuiltInValue(id, octets, length);
    EncodingAlgorithm *algorithm = m_applicationAlgorithms.value(algorithmUri(id));
    if (!algorithm)
        algorithmError(ErrorText::ApplicationAlgorithmDataNotReported);
    // The buffer is owned here and freed on every way out, also when toVariant() throws. Without a
    // buffer the result is an invalid variant.
    const std::unique_ptr<FastInfosetAlgorithmBuffer> data(algorithm->decodeFromBytes(octets, 0, length));
    QVariant value;
    if (data)
        algorithm->toVariant(*data, value);
    return value;
}

// Looks ahead without consuming. 0x8C and 0x9C both begin an encoded chunk whose identifier has
// its two high bits clear; they differ in the bit that adds the text to the table. The upper six
// bits of the second octet are the rest of the identifier.
bool FastInfosetStreamReaderPrivate::nextIsBase64Chunk()
{
    const int b = tryPeekOctet(0);
    if (b != 0x8C && b != 0x9C)
        return false;
    const int b2 = tryPeekOctet(1);
    // A negative b2 means that there is no second octet to look at.
    return b2 >= 0 && (b2 >> 2) == FastInfoset::Base64Algorithm;
}

void FastInfosetStreamReaderPrivate::readEncodedCharacterChunk(int b)
{
    const int b2 = readOctet();
    // The identifier spans two octets: 0x8C 0x84 gives 33 and 0x8D 0x04 gives 65. The low two bits
    // of b2 belong to the length, which is decoded next.
    const int id = ((b & 0x03) << 6) | (b2 >> 2);
    decodeLengthOnSeventhBit(b2);
    encodingAlgorithmId = id;
    encodingAlgorithmUri = QString();
    // The URI is settled while the chunk is read, so an unknown identifier fails here and not at
    // the first request for the text. convertEncodedText() later finds the algorithm by it.
    if (id > FastInfoset::CdataAlgorithm)
        encodingAlgorithmUri = algorithmUri(id);

    const char *octets = reinterpret_cast<const char *>(octetStringData());
    const int length = octetStringLength();
    encodedOctets.resize(0);
    if (id == FastInfoset::Base64Algorithm) {
        // Base64 text comes in whole groups of three octets, so that the texts
        // of a run of base64 chunks join into the text of all their octets.
        encodedOctets.append(reinterpret_cast<const char *>(base64Carry), base64CarryCount);
        // The octets are copied before the look ahead below, which may have to read on in the
        // device; the pointer into the reader's storage is not used after that.
        encodedOctets.append(octets, length);
        base64CarryCount = 0;
        if (nextIsBase64Chunk()) {
            const int total = int(encodedOctets.size());
            // With 10 octets and another base64 chunk behind them, 9 are converted now and 1 is
            // carried; a following last chunk of 5 makes 6. Octets are held back only when a
            // base64 chunk follows, so they cannot end up in other content, and the last chunk
            // keeps its remainder and gets the padding.
            const int keep = total % 3;
            for (int i = 0; i < keep; ++i)
                base64Carry[i] = uchar(encodedOctets.at(total - keep + i));
            base64CarryCount = keep;
            encodedOctets.truncate(total - keep);
        }
    } else {
        encodedOctets.append(octets, length);
    }

    // The text is made when it is first needed, so a reader that wants just the octets does not
    // pay for it. Until then textData is null.
    textPending = true;
    textData = nullptr;
    textLength = 0;
    tokenType = QXmlStreamReader::Characters;
    cdata = id == FastInfoset::CdataAlgorithm;
    // The chunk table stores characters, so a chunk that is to be added must be converted right
    // away.
    if (b & 0x10) {
        convertEncodedText();
        m_characterChunkTable->add(textData, int(textLength));
    }
}

// Turns the octets of the current chunk into text once; further calls return at once. textData
// points into encodedText, which must stay unchanged for as long as the text is in use.
void FastInfosetStreamReaderPrivate::convertEncodedText()
{
    if (!textPending)
        return;
    // Cleared before the work, so a conversion that throws is not tried again and the text stays
    // null.
    textPending = false;
    const int id = encodingAlgorithmId;
    if (id == FastInfoset::Base64Algorithm) {
        encodedText = QString::fromLatin1(encodedOctets.toBase64());
    } else if (id == FastInfoset::CdataAlgorithm) {
        encodedText = QString::fromUtf8(encodedOctets);
    } else if (id < FastInfoset::CdataAlgorithm) {
        encodedText = kvr_variantToString(
            FastInfoset::decodeBuiltInValue(id, encodedOctets.constData(), int(encodedOctets.size())));
    } else {
        EncodingAlgorithm *algorithm = m_applicationAlgorithms.value(encodingAlgorithmUri);
        if (!algorithm)
            algorithmError(ErrorText::ApplicationAlgorithmDataNotReported);
        const std::unique_ptr<FastInfosetAlgorithmBuffer> data(
            algorithm->decodeFromBytes(encodedOctets.constData(), 0, int(encodedOctets.size())));
        QVariant value;
        if (data)
            algorithm->toVariant(*data, value);
        encodedText = kvr_variantToString(value);
    }
    textData = encodedText.constData();
    textLength = encodedText.size();
}

template<typename T>
static inline T loadUnits(const QChar *p)
{
    // memcpy() reads the units without demanding the alignment of the wider type, which a position
    // inside a string need not have.
    T v;
    memcpy(&v, p, sizeof(T));
    return v;
}

// Attribute names are short: two overlapping loads from each end cover up to
// eight characters, cheaper than a loop or the call into Qt's general string
// comparison on this path.
static inline bool sameText(const QString &a, const QString &b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    if (size >= 4) {
        // The loop stops before the last group, which the load from the end covers. For 10
        // characters it compares 0 to 3 and 4 to 7, and the final load 6 to 9; for 4 it does not
        // run.
        for (qsizetype i = 0; i + 4 < size; i += 4) {
            if (loadUnits<quint64>(x + i) != loadUnits<quint64>(y + i))
                return false;
        }
        return loadUnits<quint64>(x + size - 4) == loadUnits<quint64>(y + size - 4);
    }
    // Two or three characters: the loads coincide for two and share the middle one for three, so
    // nothing outside the strings is read.
    if (size >= 2)
        return loadUnits<quint32>(x) == loadUnits<quint32>(y)
               && loadUnits<quint32>(x + size - 2) == loadUnits<quint32>(y + size - 2);
    return size == 0 || x[0] == y[0];
}

// The rest of findByHint(): every other position.
int FastInfosetStreamReaderPrivate::findByHintFrom(const QString &name, int i) const
{
    const int count = attributeCount;
    const int last = attributeHint;
    // A clear bit proves that the name is absent, which spares the comparisons; a set bit may come
    // from another name and proves nothing.
    if (!(attributeNameMask & FastInfosetQName::lookupBit(name)))
        return -1;
    // Goes round from the position after i, which the caller has compared already. With five
    // attributes and i at 2 the order is 3, 4, 0, 1, leaving out the last hit, which was compared
    // too.
    for (int k = 1; k < count; ++k) {
        if (++i == count)
            i = 0;
        if (i != last && sameText(attributeNames[size_t(i)]->qualifiedName, name)) {
            attributeHint = i;
            return i;
        }
    }
    return -1;
}

// Loaders ask for the attribute after the last one, or for the last one again
// (a test for presence, then the value): those two first.
Q_ALWAYS_INLINE int FastInfosetStreamReaderPrivate::findByHint(const QString &name) const
{
    const int count = attributeCount;
    if (count == 0)
        return -1;
    const int last = attributeHint;
    // After the last attribute, and on the first lookup with a hint of -1, this is position 0.
    const int i = last + 1 < count ? last + 1 : 0;
    if (sameText(attributeNames[size_t(i)]->qualifiedName, name)) {
        attributeHint = i;
        return i;
    }
    // With a single attribute both candidates are the same position, which is not compared twice.
    // On a match the hint already has the right value.
    if (last >= 0 && last != i && sameText(attributeNames[size_t(last)]->qualifiedName, name))
        return last;
    return findByHintFrom(name, i);
}

// With a namespace, attributes are matched by namespace and local name, whatever their prefix.
// Without one, name is taken as a qualified name, and the first match in document order is
// returned.
int FastInfosetStreamReaderPrivate::findAttribute(const QString &namespaceUri, const QString &name) const
{
    if (!namespaceUri.isEmpty()) {
        for (int i = 0; i < attributeCount; ++i) {
            const FastInfosetQName *n = attributeNames[size_t(i)];
            if (n->localName == name && n->namespaceName == namespaceUri)
                return i;
        }
        return -1;
    }
    // Most lookups compare the name whole against qualified names that split
    // back into their prefix and local name; a name starting with a colon or
    // a record that does not split takes the general comparison from there.
    if (attributeLookupByHint && !name.isEmpty() && name.front() != u':')
        return findByHint(name);
    int first = 0;
    if (!name.isEmpty() && name.front() != u':') {
        for (; first < attributeCount; ++first) {
            const FastInfosetQName *n = attributeNames[size_t(first)];
            // The attributes before this one are ruled out, so the general comparison can start
            // here and still find the first match.
            if (!n->qualifiedNameSplits)
                break;
            if (sameText(n->qualifiedName, name))
                return first;
        }
        if (first == attributeCount)
            return -1;
    }
    // "a:b" is looked for as prefix a and local name b. A name without a colon matches attributes
    // without a prefix, and so does ":b", whose prefix is empty.
    const qsizetype colon = name.indexOf(u':');
    const QStringView prefix = colon < 0 ? QStringView() : QStringView(name).left(colon);
    const QStringView local = colon < 0 ? QStringView(name) : QStringView(name).mid(colon + 1);
    for (int i = first; i < attributeCount; ++i) {
        const FastInfosetQName *n = attributeNames[size_t(i)];
        if (QStringView(n->localName) == local && QStringView(n->prefix) == prefix)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- public

QXmlStreamAttributes FastInfosetStreamReader::attributes()
{
    QXmlStreamAttributes list;
    if (!d)
        return list;
    if (d->tokenType != QXmlStreamReader::StartElement) {
        d->recordError(FastInfoset::IllegalStateError, errorText(ErrorText::GetAttributeValueInvalidState));
        return list;
    }
    // Getting a value or turning it into text may throw. The error is then recorded and the list
    // given up, so that the caller never gets a part of it.
    try {
        list.reserve(d->attributeCount);
        for (int i = 0; i < d->attributeCount; ++i) {
            const FastInfosetQName *n = d->attributeNames[size_t(i)];
            list.append(QXmlStreamAttribute(n->namespaceName, n->qualifiedName,
                                            kvr_variantToString(d->attributeValue(i))));
        }
    } catch (...) {
        d->recordUnknownError();
        return {};
    }
    return list;
}

// The accessors by position test their index against this count. Zero without d or on another
// token makes every index out of range, so they need no checks of their own for either.
int FastInfosetStreamReader::attributeCount() const
{
    return d && d->tokenType == QXmlStreamReader::StartElement ? d->attributeCount : 0;
}

QStringView FastInfosetStreamReader::attributeQualifiedName(int index) const
{
    if (index < 0 || index >= attributeCount())
        return {};
    return d->attributeNames[size_t(index)]->qualifiedName;
}

QVariant FastInfosetStreamReader::attributeValueAt(int index) const
{
    if (index < 0 || index >= attributeCount())
        return {};
    return FastInfoset::copyStoredValue(d->attributeValue(index));
}

QStringView FastInfosetStreamReader::attributeTextAt(int index) const
{
    if (index < 0 || index >= attributeCount())
        return {};
    // Must come before the slot is looked at: while a value is deferred, the slot still holds what
    // an earlier element left there.
    if (const QString *deferred = d->deferredText(index))
        return *deferred;
    const QVariant &value = d->attributeValues[size_t(index)];
    if (value.typeId() != QMetaType::QString)
        return {};
    return *static_cast<const QString *>(value.constData());
}

int FastInfosetStreamReader::attributeTablePosition(int index) const
{
    if (index < 0 || index >= attributeCount())
        return -1;
    return d->tablePosition(index);
}

static inline bool sameText(const QString &a, QLatin1StringView b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    const QChar *x = a.constData();
    const char *y = b.data();
    for (qsizetype i = 0; i < size; ++i) {
        // The octet goes through uchar because plain char may be signed, and a character such as
        // 0xE9 would then compare as a negative number. Latin-1 codes equal the first 256 of
        // Unicode.
        if (x[i].unicode() != uchar(y[i]))
            return false;
    }
    return true;
}

quint64 FastInfosetStreamReader::attributeTableMask() const
{
    return attributeCount() > 0 ? d->tableValues : 0;
}

quint64 FastInfosetStreamReader::attributeNameMask() const
{
    return attributeCount() > 0 ? d->attributeNameMask : 0;
}

int FastInfosetStreamReader::attributeIndex(QLatin1StringView qualifiedName) const
{
    const int count = attributeCount();
    if (count == 0 || !(d->attributeNameMask & FastInfosetQName::lookupBit(qualifiedName)))
        return -1;
    // As in findAttribute(): with unique names, from after the last hit.
    if (d->attributeLookupByHint) {
        // The last hit itself is compared last, as the search starts one position after it. The
        // hint is either -1 or a position found on this same element, so it stays below count.
        int i = d->attributeHint;
        for (int k = 0; k < count; ++k) {
            if (++i == count)
                i = 0;
            if (sameText(d->attributeNames[size_t(i)]->qualifiedName, qualifiedName)) {
                d->attributeHint = i;
                return i;
            }
        }
        return -1;
    }
    // Names may repeat here, so the search runs from the front to give the first one and leaves
    // the hint alone.
    for (int i = 0; i < count; ++i) {
        if (sameText(d->attributeNames[size_t(i)]->qualifiedName, qualifiedName))
            return i;
    }
    return -1;
}

// The lookups report a call on the wrong token or with an empty name as the
// reader's error; they return the neutral value.
static int lookUpGeneral(FastInfosetStreamReaderPrivate *d, const QString &namespaceUri, const QString &name)
{
    // Checked before the name, so a call on the wrong token is reported as that even when the name
    // is empty too.
    if (d->tokenType != QXmlStreamReader::StartElement) {
        d->recordError(FastInfoset::IllegalStateError, errorText(ErrorText::GetAttributeValueInvalidState));
        return -1;
    }
    if (name.isEmpty()) {
        d->recordError(FastInfoset::IllegalArgumentError, errorText(ErrorText::EmptyLocalName));
        return -1;
    }
    return d->findAttribute(namespaceUri, name);
}

// The usual case inline: a plain name on an element whose names are unique.
static Q_ALWAYS_INLINE int lookUp(FastInfosetStreamReaderPrivate *d, const QString &name)
{
    // An empty name goes the general way to have its error recorded, and one with a leading colon
    // because it has to be split.
    if (d->attributeLookupByHint && d->tokenType == QXmlStreamReader::StartElement && !name.isEmpty()
        && name.front() != u':')
        return d->findByHint(name);
    return lookUpGeneral(d, QString(), name);
}

static inline int lookUp(FastInfosetStreamReaderPrivate *d, const QString &namespaceUri, const QString &name)
{
    // An empty namespace does not mean "no namespace" here: the name is then looked up as a
    // qualified name, prefix included.
    return namespaceUri.isEmpty() ? lookUp(d, name) : lookUpGeneral(d, namespaceUri, name);
}

bool FastInfosetStreamReader::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    // Although const, this may record an error through d when the token or the name is wrong, and
    // the answer is then false.
    return d && lookUp(d.get(), namespaceUri, name) >= 0;
}

bool FastInfosetStreamReader::hasAttribute(const QString &qualifiedName) const
{
    return d && lookUp(d.get(), qualifiedName) >= 0;
}

QVariant FastInfosetStreamReader::attributeValue(const QString &namespaceUri, const QString &name)
{
    if (!d)
        return QVariant(false);
    const int i = lookUp(d.get(), namespaceUri, name);
    // Stands for an absent attribute as well as for a lookup that recorded an error; hasError()
    // tells them apart.
    if (i < 0)
        return QVariant();
    return FastInfoset::copyStoredValue(d->attributeValue(i));
}

QVariant FastInfosetStreamReader::attributeValue(const QString &qualifiedName)
{
    if (!d)
        return QVariant(false);
    const int i = lookUp(d.get(), qualifiedName);
    if (i < 0)
        return QVariant();
    return FastInfoset::copyStoredValue(d->attributeValue(i));
}

} // namespace Kavrin
