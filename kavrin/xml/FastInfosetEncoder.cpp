/*
 * Turns names, text and typed values into Fast Infoset octets, collected in m_out and passed to
 * the device when it fills up or the document ends. Names and most strings are first looked up in
 * m_vocabulary: a hit is written as an index, a miss as a literal that takes the next index while
 * the table has room, and a reader has to number the same literals in the same order. Many octets
 * are built in steps: a caller puts the lead bits in m_currentOctet, then an integer or length
 * method ORs in its part and writes it. Text is converted into m_stringBuffer first, because its
 * octet length precedes it. finishDocument must come last, or buffered octets stay unwritten.
 */
#include "kavrin/xml/FastInfosetEncoder.h"

#include "kavrin/xml/EncodingAlgorithm.h"
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"
#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/FastInfosetXmlChar.h"

#include <QFileDevice>
#include <QIODevice>

#include <cstring>
#include <limits>

namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;

namespace {

[[noreturn]] void throwIntegerTooLarge()
{
    throw FastInfosetMiscError(errorText(ErrorText::EncodedIntegerTooLarge)
                               + FastInfoset::numberText(1048576));
}

} // namespace

FastInfosetEncoder::FastInfosetEncoder(QIODevice *device, bool ownsDevice)
    : m_stringBuffer(StringBufferSize)
    , m_device(device)
    , m_ownsDevice(ownsDevice)
    , m_out(OutputBufferSize, '\0')
{
    FastInfoset::initXmlCharClasses();
}

// Octets still in m_out are not written here; finishDocument has to run before destruction.
FastInfosetEncoder::~FastInfosetEncoder()
{
    if (m_ownsDevice)
        delete m_device;
}

// ---------------------------------------------------------------- output

void FastInfosetEncoder::writeToDevice(const char *data, qint64 length)
{
    // An empty write succeeds even without a device.
    if (length <= 0)
        return;
    // A missing device counts as a failed write, so it takes the same error path as a refused or
    // partial one.
    const qint64 written = m_device ? m_device->write(data, length) : -1;
    if (written != length) {
        const QString reason = m_device ? m_device->errorString() : QString();
        throw FastInfosetMiscError(errorText(ErrorText::DeviceWriteError) + reason);
    }
}

// Empties m_out to the device and makes octet the first of the next filling. If the write throws,
// octet is not stored either.
void FastInfosetEncoder::flushFullBufferAndWrite(int octet)
{
    // The buffer's octets are dropped even when the device refuses them, so
    // that a failing device does not make the buffer grow or repeat octets.
    const int used = m_outIndex;
    m_outIndex = 0;
    writeToDevice(m_out.data(), used);
    m_out[0] = char(octet);
    m_outIndex = 1;
}

// Appends a block to m_out, or sends it straight to the device when it would fill or exceed the
// buffer.
void FastInfosetEncoder::writeOctets(const char *data, int offset, int length)
{
    if (length <= 0)
        return;
    if (m_outIndex + qint64(length) < qint64(m_out.size())) {
        memcpy(m_out.data() + m_outIndex, data + offset, size_t(length));
        m_outIndex += length;
        return;
    }
    // The buffered octets precede this block in the document, so they must reach the device first.
    // The index is cleared before the write because the write may throw.
    const int used = m_outIndex;
    m_outIndex = 0;
    writeToDevice(m_out.data(), used);
    writeToDevice(data + offset, length);
}

// Makes room so that a caller can write count octets directly at m_outIndex and then advance it.
// With m_outIndex 100 and count 2000, a buffer smaller than 2100 grows to 3151. Resizing can move
// the storage, so take m_out.data() only after this call.
void FastInfosetEncoder::reserveOctets(int count)
{
    const qint64 needed = qint64(m_outIndex) + qMax(count, 0);
    if (needed > qint64(m_out.size()))
        m_out.resize(size_t(needed * 3 / 2 + 1), '\0');
}

// Four octets: the Fast Infoset identification E0 00, then version 1 as 00 01. They bypass m_out,
// so this must run before anything is buffered, or the header would land behind later flushed
// octets in the wrong order.
void FastInfosetEncoder::writeHeader()
{
    static const char header[4] = {char(0xE0), 0x00, 0x00, 0x01};
    writeToDevice(header, 4);
}

// The zero octet says that no optional document property follows, an initial vocabulary included.
// The tables are cleared to match, since an index left from an earlier document would mean nothing
// to the reader.
void FastInfosetEncoder::writeInitialVocabulary()
{
    m_vocabulary.clear();
    writeOctet(0x00);
}

// Holds the end mark back in m_currentOctet, because two ends can share one octet. Three calls in
// a row from a cleared octet hold 0xF0, then hold 0xFF, then write 0xFF and hold 0xF0. Other
// methods overwrite m_currentOctet, so a pending terminator must be written before they are used.
void FastInfosetEncoder::markElementEnd()
{
    // One double terminator closes two levels; a third level writes the
    // double terminator out and starts a single one.
    m_terminatorPending = true;
    if (m_currentOctet == 0xF0) {
        m_currentOctet = 0xFF;
    } else if (m_currentOctet == 0xFF) {
        writeOctet(0xFF);
        m_currentOctet = 0xF0;
    } else {
        m_currentOctet = 0xF0;
    }
}

// The first call adds the document's own end, which can pair with the end of the root element: a
// held 0xF0 becomes 0xFF and goes out as one octet.
void FastInfosetEncoder::finishDocument()
{
    markElementEnd();
    writePendingTerminator();
    const int used = m_outIndex;
    m_outIndex = 0;
    writeToDevice(m_out.data(), used);
    // A file keeps written octets in its own buffer, where a full disk shows
    // only when they are pushed out: push them now, so that the failure
    // reaches the caller instead of being lost when the file is closed.
    if (auto *file = qobject_cast<QFileDevice *>(m_device)) {
        if (!file->flush())
            throw FastInfosetMiscError(errorText(ErrorText::DeviceWriteError) + file->errorString());
    }
}

// ---------------------------------------------------------------- strings

void FastInfosetEncoder::ensureStringBuffer(qint64 octets)
{
    // The count arrives as qint64 so that a caller's multiplication cannot overflow before this
    // test. Past it, octet counts fit an int, which the length methods take.
    if (octets > std::numeric_limits<int>::max())
        throwIntegerTooLarge();
    if (octets > qint64(m_stringBuffer.size()))
        m_stringBuffer.resize(size_t(octets));
}

// Leaves the octets at the start of m_stringBuffer, over whatever the last conversion put there,
// and returns their number. An unpaired surrogate throws.
int FastInfosetEncoder::encodeUtf8(const QChar *chars, int length)
{
    // Four octets per unit is an upper bound: a single unit needs at most three, and a surrogate
    // pair gives four for two units. It also means that more than 536870911 units are rejected.
    ensureStringBuffer(qint64(length) * 4);
    const char16_t *p = reinterpret_cast<const char16_t *>(chars);
    unsigned char *out = reinterpret_cast<unsigned char *>(m_stringBuffer.data());
    unsigned char *const start = out;
    for (int i = 0; i < length; ++i) {
        const uint c = p[i];
        if (c < 0x80) {
            *out++ = uchar(c);
        } else if (c < 0x800) {
            *out++ = uchar(0xC0 | (c >> 6));
            *out++ = uchar(0x80 | (c & 0x3F));
        } else if (!FastInfoset::highSurrogate(c) && !FastInfoset::lowSurrogate(c)) {
            *out++ = uchar(0xE0 | (c >> 12));
            *out++ = uchar(0x80 | ((c >> 6) & 0x3F));
            *out++ = uchar(0x80 | (c & 0x3F));
        } else {
            // Only a high surrogate followed by a low one makes a character.
            if (!FastInfoset::highSurrogate(c) || i + 1 >= length
                || !FastInfoset::lowSurrogate(p[i + 1]))
                throw FastInfosetMiscError(errorText(ErrorText::Utf8FourByteError));
            // Each surrogate carries ten bits of the character less 0x10000. D83D DE00 gives 0x3D
            // << 10 | 0x200 = 0xF600, plus 0x10000 = 0x1F600, written as F0 9F 98 80.
            const uint cp = (((c & 0x3FF) << 10) | (uint(p[i + 1]) & 0x3FF)) + 0x10000;
            // The low surrogate is used up with the high one.
            ++i;
            *out++ = uchar(0xF0 | (cp >> 18));
            *out++ = uchar(0x80 | ((cp >> 12) & 0x3F));
            *out++ = uchar(0x80 | ((cp >> 6) & 0x3F));
            *out++ = uchar(0x80 | (cp & 0x3F));
        }
    }
    return int(out - start);
}

// Writes each unit high octet first, as UTF-16BE requires, without examining surrogates. The
// doubled length fits an int because ensureStringBuffer has already rejected larger ones.
int FastInfosetEncoder::encodeUtf16(const QChar *chars, int length)
{
    ensureStringBuffer(qint64(length) * 2);
    char *out = m_stringBuffer.data();
    for (int i = 0; i < length; ++i) {
        const ushort c = chars[i].unicode();
        *out++ = char(c >> 8);
        *out++ = char(c & 0xFF);
    }
    return length * 2;
}

// The three members must change together: the two octet values announce to the reader the encoding
// that m_utf8Strings stands for. Any name but the UTF-16BE one selects UTF-8. Identifying strings
// and CDATA call encodeUtf8 directly and do not follow this setting.
void FastInfosetEncoder::setEncoding(const QString &name)
{
    if (name == FastInfoset::utf16beEncodingName()) {
        m_utf8Strings = false;
        m_chunkLiteralOctet = 0x84;
        m_firstBitLiteralBits = 0x10;
    } else {
        m_utf8Strings = true;
        m_chunkLiteralOctet = 0x80;
        m_firstBitLiteralBits = 0x00;
    }
}

// Reports the encoding in effect, so a name that setEncoding did not recognise reads back as
// UTF-8.
const QString &FastInfosetEncoder::encoding() const
{
    return m_utf8Strings ? FastInfoset::utf8EncodingName() : FastInfoset::utf16beEncodingName();
}

// ---------------------------------------------------------------- integers and lengths

void FastInfosetEncoder::writeIntegerOnThirdBit(int i)
{
    // The lead bits must be in m_currentOctet with its lower six bits clear. Each longer form
    // starts counting where the shorter one ends, so the offset is subtracted first: 1000 - 32 =
    // 968 = 0x3C8, which gives 0x23 and 0xC8.
    if (i < 32) {
        m_currentOctet |= i;
        writeOctet(m_currentOctet);
    } else if (i < 2080) {
        i -= 32;
        m_currentOctet |= 0x20 | (i >> 8);
        writeOctet(m_currentOctet);
        writeOctet(i & 0xFF);
    } else if (i < 526368) {
        i -= 2080;
        m_currentOctet |= 0x28 | (i >> 16);
        writeOctet(m_currentOctet);
        writeOctet((i >> 8) & 0xFF);
        writeOctet(i & 0xFF);
    } else if (i < 1048576) {
        i -= 526368;
        // The last form has no value bits in its first octet; the value takes three octets of its
        // own.
        m_currentOctet |= 0x30;
        writeOctet(m_currentOctet);
        writeOctet(i >> 16);
        writeOctet((i >> 8) & 0xFF);
        writeOctet(i & 0xFF);
    } else {
        throwIntegerTooLarge();
    }
}

// The three index forms starting on the second bit differ only in the bits
// that lead them, which the first bit decides.
void FastInfosetEncoder::writeIntegerOnSecondBit(int i, quint8 small, quint8 medium, quint8 large)
{
    // Replaces m_currentOctet in the longer forms instead of ORing into it, as the lead bits come
    // in as arguments. Index 100 gives medium and then 36; index 100000 leaves 91744 = 0x16660, so
    // large | 1, then 0x66 and 0x60.
    if (i < 64) {
        writeOctet(small | i);
    } else if (i < 8256) {
        i -= 64;
        m_currentOctet = medium | (i >> 8);
        writeOctet(m_currentOctet);
        writeOctet(i & 0xFF);
    } else if (i < 1048576) {
        i -= 8256;
        m_currentOctet = large | (i >> 16);
        writeOctet(m_currentOctet);
        writeOctet((i >> 8) & 0xFF);
        writeOctet(i & 0xFF);
    } else {
        throwIntegerTooLarge();
    }
}

// Needs the lower five bits of m_currentOctet clear. With the lead 0xA0, index 500 becomes 484 =
// 0x1E4 and is written as 0xB1 0xE4. The last form keeps a full twenty bits after its offset, so
// the limit here is higher than in the other index methods.
void FastInfosetEncoder::writeIntegerOnFourthBit(int i)
{
    if (i < 16) {
        m_currentOctet |= i;
        writeOctet(m_currentOctet);
    } else if (i < 1040) {
        i -= 16;
        m_currentOctet |= 0x10 | (i >> 8);
        writeOctet(m_currentOctet);
        writeOctet(i & 0xFF);
    } else if (i < 263184) {
        i -= 1040;
        m_currentOctet |= 0x14 | (i >> 16);
        writeOctet(m_currentOctet);
        writeOctet((i >> 8) & 0xFF);
        writeOctet(i & 0xFF);
    } else if (i < 263184 + 1048576) {
        i -= 263184;
        m_currentOctet |= 0x18;
        writeOctet(m_currentOctet);
        writeOctet(i >> 16);
        writeOctet((i >> 8) & 0xFF);
        writeOctet(i & 0xFF);
    } else {
        throwIntegerTooLarge();
    }
}

// Most significant octet first, the order of the long length forms.
static inline void writeFourOctets(FastInfosetEncoder *e, quint32 v)
{
    e->writeOctet(int(v >> 24));
    e->writeOctet(int((v >> 16) & 0xFF));
    e->writeOctet(int((v >> 8) & 0xFF));
    e->writeOctet(int(v & 0xFF));
}

// Lengths count from 1, so length must not be 0: the short form would turn it into -1. Callers
// exclude empty strings beforehand. Length 64 is the single octet 0x3F, 65 is 0x40 0x00, 320 is
// 0x40 0xFF, and 321 is 0x60 with four zero octets.
void FastInfosetEncoder::writeLengthOnSecondBit(int length)
{
    if (length < 65) {
        writeOctet(length - 1);
    } else if (length < 321) {
        writeOctet(0x40);
        writeOctet(length - 65);
    } else {
        writeOctet(0x60);
        writeFourOctets(this, quint32(length - 321));
    }
}

// Needs the lower four bits of m_currentOctet clear and a length of at least 1. Lengths 1 to 8 fit
// in the octet itself; 9 adds 0x08 and a zero octet, 264 adds 0x08 and 0xFF.
void FastInfosetEncoder::writeLengthOnFifthBit(int length)
{
    if (length < 9) {
        m_currentOctet |= length - 1;
        writeOctet(m_currentOctet);
    } else if (length < 265) {
        m_currentOctet |= 0x08;
        writeOctet(m_currentOctet);
        writeOctet(length - 9);
    } else {
        m_currentOctet |= 0x0C;
        writeOctet(m_currentOctet);
        writeFourOctets(this, quint32(length - 265));
    }
}

// Needs the lower two bits of m_currentOctet clear and a length of at least 1. Only 1 and 2 fit in
// the octet itself; 3 to 258 take one more octet holding length - 3, and longer ones take four.
void FastInfosetEncoder::writeLengthOnSeventhBit(int length)
{
    if (length < 3) {
        m_currentOctet |= length - 1;
        writeOctet(m_currentOctet);
    } else if (length < 259) {
        m_currentOctet |= 0x02;
        writeOctet(m_currentOctet);
        writeOctet(length - 3);
    } else {
        m_currentOctet |= 0x03;
        writeOctet(m_currentOctet);
        writeFourOctets(this, quint32(length - 259));
    }
}

// ---------------------------------------------------------------- identifying strings and names

int FastInfosetEncoder::indexOrAddBounded(FastInfosetStringHash &table, const QString &string, bool &added)
{
    // A negative result tells the caller to write a literal. That happens both for a string just
    // entered and for one missing from a full table; added is true only for the first. A full
    // table is still searched, so its strings keep going out as indexes.
    added = false;
    if (table.nextIndex() >= MaximumTableEntries)
        return table.get(string);
    const int index = table.indexOrAdd(string);
    added = index < 0;
    return index;
}

// The length written is that of the UTF-8 octets, not of the characters, so the conversion has to
// come first.
void FastInfosetEncoder::writeLiteralIdentifyingString(const QString &string)
{
    const int octets = encodeUtf8(string.constData(), int(string.size()));
    writeLengthOnSecondBit(octets);
    writeOctets(m_stringBuffer.data(), 0, octets);
}

// On a miss the string is already in the table if there was room, so its next use is written as an
// index.
void FastInfosetEncoder::writeIdentifyingString(const QString &string, FastInfosetStringHash &table)
{
    bool added = false;
    const int index = indexOrAddBounded(table, string, added);
    if (index >= 0)
        writeIntegerOnSecondBitFirstBitOne(index);
    else
        writeLiteralIdentifyingString(string);
}

// The presence bits come first, then the prefix, then the namespace name. With both empty the item
// is 0xCC alone. This also enters both strings in the vocabulary, which a later literal name in
// that namespace depends on, so an element's namespace attributes must be written before such
// names.
void FastInfosetEncoder::writeNamespaceAttribute(const QString &prefix, const QString &namespaceName)
{
    m_currentOctet = 0xCC;
    if (!prefix.isEmpty())
        m_currentOctet |= 0x02;
    if (!namespaceName.isEmpty())
        m_currentOctet |= 0x01;
    writeOctet(m_currentOctet);
    if (!prefix.isEmpty())
        writeIdentifyingString(prefix, m_vocabulary.prefixes);
    if (!namespaceName.isEmpty())
        writeIdentifyingString(namespaceName, m_vocabulary.namespaceNames);
}

namespace {

// Namespace and prefix indexes of a literal name; a prefix counts only with
// a namespace name. Both must already be in the vocabulary.
void resolveNameIndexes(HashVocabulary &v, const QString &namespaceName, const QString &prefix,
                        int &namespaceIndex, int &prefixIndex)
{
    namespaceIndex = -1;
    prefixIndex = -1;
    if (namespaceName.isEmpty())
        return;
    // Looked up but not added: a literal name refers to its namespace and prefix by index alone,
    // so the reader must have met them earlier.
    namespaceIndex = v.namespaceNames.get(namespaceName);
    if (namespaceIndex < 0)
        throw FastInfosetMiscError(errorText(ErrorText::NamespaceNotIndexed) + namespaceName);
    if (!prefix.isEmpty()) {
        prefixIndex = v.prefixes.get(prefix);
        if (prefixIndex < 0)
            throw FastInfosetMiscError(errorText(ErrorText::PrefixNotIndexed) + prefix);
    }
}

// An empty string has no encoded form, since literal lengths start at 1.
void checkLocalName(const QString &localName)
{
    if (localName.isEmpty())
        throw FastInfosetIllegalArgumentError(errorText(ErrorText::EmptyLocalName));
}

} // namespace

// Writes the presence bits, then the prefix index, the namespace index and the local name. With
// both present, an attribute's 0x78 becomes 0x7B. The local name can still be an index here, for
// instance when the same one was used before in another namespace.
void FastInfosetEncoder::writeQualifiedNameLiteral(int firstOctet, const QString &namespaceName,
                                                   const QString &prefix, const QString &localName)
{
    int namespaceIndex;
    int prefixIndex;
    resolveNameIndexes(m_vocabulary, namespaceName, prefix, namespaceIndex, prefixIndex);
    bool added = false;
    // Comes after the namespace and prefix are resolved, so a name that fails there does not enter
    // localNames.
    const int localIndex = indexOrAddBounded(m_vocabulary.localNames, localName, added);

    m_currentOctet = firstOctet;
    if (namespaceIndex >= 0) {
        m_currentOctet |= 0x01;
        if (prefixIndex >= 0)
            m_currentOctet |= 0x02;
    }
    writeOctet(m_currentOctet);
    if (prefixIndex >= 0)
        writeIntegerOnSecondBitFirstBitOne(prefixIndex);
    if (namespaceIndex >= 0)
        writeIntegerOnSecondBitFirstBitOne(namespaceIndex);
    if (localIndex >= 0)
        writeIntegerOnSecondBitFirstBitOne(localIndex);
    else
        writeLiteralIdentifyingString(localName);
}

// Returns the name's index, or -1 when the table is full and the name was not in it. Bits the
// caller has put in m_currentOctet survive, because both the index form and the literal lead are
// ORed into it. Names are grouped by local name, and a different prefix makes a different name
// even in the same namespace.
int FastInfosetEncoder::writeElementName(const QString &namespaceName, const QString &prefix,
                                         const QString &localName)
{
    checkLocalName(localName);
    FastInfosetQNameHash::Entry *entry = m_vocabulary.elementNames.entryFor(localName);
    for (const FastInfosetQName &name : entry->names) {
        if (FastInfosetHash::sameText(name.prefix, prefix)
            && FastInfosetHash::sameText(name.namespaceName, namespaceName)) {
            writeIntegerOnThirdBit(name.index);
            return name.index;
        }
    }
    int index = -1;
    if (m_vocabulary.elementNames.nextIndex() < MaximumTableEntries) {
        // The reader numbers literal names as they arrive, so each literal must take an index
        // while the table has room, or later indexes would point to other names.
        index = m_vocabulary.elementNames.takeIndex();
        entry->names.emplace_back(prefix, namespaceName, localName, index);
    }
    writeQualifiedNameLiteral(m_currentOctet | 0x3C, namespaceName, prefix, localName);
    return index;
}

// Works like writeElementName on its own table and with the same result, but starts a fresh octet:
// an index has its first bit clear and a literal starts from 0x78, so nothing is taken from
// m_currentOctet.
int FastInfosetEncoder::writeAttributeName(const QString &namespaceName, const QString &prefix,
                                           const QString &localName)
{
    checkLocalName(localName);
    FastInfosetQNameHash::Entry *entry = m_vocabulary.attributeNames.entryFor(localName);
    for (const FastInfosetQName &name : entry->names) {
        if (FastInfosetHash::sameText(name.prefix, prefix)
            && FastInfosetHash::sameText(name.namespaceName, namespaceName)) {
            writeIntegerOnSecondBitFirstBitZero(name.index);
            return name.index;
        }
    }
    int namespaceIndex;
    int prefixIndex;
    // Done before an index is taken, so a namespace or prefix that is not indexed throws without
    // using one up.
    resolveNameIndexes(m_vocabulary, namespaceName, prefix, namespaceIndex, prefixIndex);
    int index = -1;
    if (m_vocabulary.attributeNames.nextIndex() < MaximumTableEntries) {
        index = m_vocabulary.attributeNames.takeIndex();
        entry->names.emplace_back(prefix, namespaceName, localName, index);
    }
    writeQualifiedNameLiteral(0x78, namespaceName, prefix, localName);
    return index;
}

// ---------------------------------------------------------------- values

void FastInfosetEncoder::writeLiteralOnFirstBit(const QChar *chars, int length, int flags)
{
    // The lower four bits of flags must be clear, as the length goes there. Five UTF-8 octets that
    // the reader should add to its table start with 0x40 | 4 = 0x44.
    const int octets = encodeNonIdentifying(chars, length);
    m_currentOctet = flags;
    writeLengthOnFifthBit(octets);
    writeOctets(m_stringBuffer.data(), 0, octets);
}

// Returns the index under which the value is in the table, or -1 when it is not there. An empty
// value is the single octet 0xFF and does not enter the table.
int FastInfosetEncoder::writeAttributeText(QStringView text, const QString *shared, bool addToTable)
{
    const int length = int(text.size());
    if (length == 0) {
        writeOctet(0xFF);
        return -1;
    }
    int flags = m_firstBitLiteralBits;
    int added = -1;
    if (addToTable) {
        FastInfosetStringHash &table = m_vocabulary.attributeValues;
        // Both the characters held and the number of entries are bounded. Once either limit is
        // reached the value is only looked up, so earlier values are still written as indexes.
        const bool canAdd = qint64(table.totalCharacterCount()) + length < m_attributeValueTableLimit
                            && table.nextIndex() < MaximumTableEntries;
        const int index = canAdd ? table.indexOrAdd(text, shared) : table.get(text);
        if (index >= 0) {
            writeIntegerOnSecondBitFirstBitOne(index);
            return index;
        }
        if (canAdd) {
            // This bit tells the reader to add the literal. It must be set exactly when the value
            // was added here, or the two tables number later values differently.
            flags |= 0x40;
            // The value has just been added, so its index is one below the next free one.
            added = table.nextIndex() - 1;
        }
    }
    writeLiteralOnFirstBit(reinterpret_cast<const QChar *>(text.data()), length, flags);
    return added;
}

// Guards the lookup of a built-in algorithm: only 0 to 8 return, and everything else throws. CDATA
// is refused because writeCdata writes it without such a lookup.
void FastInfosetEncoder::checkAlgorithmId(int id)
{
    if (id >= 0 && id <= 8)
        return;
    if (id == FastInfoset::CdataAlgorithm)
        throw FastInfosetNotSupportedError(errorText(ErrorText::CdataNotSupported));
    if (id >= 10 && id <= 31)
        throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::EncodingAlgorithmReserved));
    // Negative ids, and application-defined ones (32 and above), for which
    // this encoder has no conversion.
    throw FastInfosetNotSupportedError(errorText(ErrorText::UnsupportedBuiltInAlgorithm)
                                       + FastInfoset::numberText(id));
}

void FastInfosetEncoder::writeAttributeEncoded(int id, const FastInfosetAlgorithmBuffer &data)
{
    checkAlgorithmId(id);
    const EncodingAlgorithm *algorithm = FastInfoset::builtInAlgorithm(id);
    const int octets = algorithm->octetLengthFromPrimitiveLength(data.count());
    if (octets <= 0) {
        // X.891's lengths start at 1: a value without items is the empty string.
        writeOctet(0xFF);
        return;
    }
    // The identifier's eight bits straddle two octets: four end this one and four start the next,
    // whose lower half holds the length. Identifier 4 with 8 octets gives 0x30 0x47.
    m_currentOctet = 0x30 | (id >> 4);
    writeOctet(m_currentOctet);
    m_currentOctet = (id << 4) & 0xF0;
    writeLengthOnFifthBit(octets);
    // Reserved after the length is written, since writing it moves m_outIndex. The algorithm then
    // converts straight into m_out, without passing through m_stringBuffer.
    reserveOctets(octets);
    algorithm->encodeToBytes(data, 0, data.count(), m_out.data(), m_outIndex);
    m_outIndex += octets;
}

// Takes octets that are already encoded and uses the layout of writeAttributeEncoded. The length
// must be at least 1; unlike there, no empty form is chosen here.
void FastInfosetEncoder::writeAttributeOctets(int id, const char *octets, int length)
{
    m_currentOctet = 0x30 | (id >> 4);
    writeOctet(m_currentOctet);
    m_currentOctet = (id << 4) & 0xF0;
    writeLengthOnFifthBit(length);
    reserveOctets(length);
    memcpy(m_out.data() + m_outIndex, octets, size_t(length));
    m_outIndex += length;
}

// Writes a chunk as an index into characterContentChunks or as a literal. Lengths that
// characterChunkCandidate turns down go out as literals without touching the table.
void FastInfosetEncoder::writeCharacters(const QChar *chars, int start, int length)
{
    if (length <= 0)
        return;
    const QChar *text = chars + start;
    if (characterChunkCandidate(length)) {
        WideCharBufferHash &table = m_vocabulary.characterContentChunks;
        // Decided before the lookup, because adding the chunk changes both totals and the
        // literal's add bit below has to reflect the same decision.
        const bool canAdd = qint64(table.totalCharacterCount()) + length < m_chunkTableLimit
                            && table.readOnlySize() + table.count() < MaximumTableEntries;
        const int index = canAdd ? table.indexOrAdd(text, 0, length) : table.get(text, 0, length);
        if (index >= 0) {
            m_currentOctet = 0xA0;
            writeIntegerOnFourthBit(index);
            return;
        }
        // A miss while there was room means that the chunk was added, and 0x10 tells the reader to
        // do the same. Ten UTF-8 octets then start with 0x92 0x07.
        m_currentOctet = canAdd ? (m_chunkLiteralOctet | 0x10) : m_chunkLiteralOctet;
    } else {
        m_currentOctet = m_chunkLiteralOctet;
    }
    const int octets = encodeNonIdentifying(text, length);
    writeLengthOnSeventhBit(octets);
    writeOctets(m_stringBuffer.data(), 0, octets);
}

void FastInfosetEncoder::writeCharactersEncoded(int id, const FastInfosetAlgorithmBuffer &data)
{
    checkAlgorithmId(id);
    const EncodingAlgorithm *algorithm = FastInfoset::builtInAlgorithm(id);
    const int octets = algorithm->octetLengthFromPrimitiveLength(data.count());
    if (octets <= 0)
        return; // a chunk cannot be empty: nothing to write
    // Here the identifier splits into two bits and six, and the length begins in the last two bits
    // of the second octet. Identifier 4 with 8 octets gives 0x8C 0x12 0x05.
    m_currentOctet = 0x8C | (id >> 6);
    writeOctet(m_currentOctet);
    m_currentOctet = (id & 0x3F) << 2;
    writeLengthOnSeventhBit(octets);
    reserveOctets(octets);
    algorithm->encodeToBytes(data, 0, data.count(), m_out.data(), m_outIndex);
    m_outIndex += octets;
}

void FastInfosetEncoder::writeCdata(const QChar *chars, int start, int length)
{
    if (length <= 0)
        return;
    // CDATA sections are always UTF-8, whatever the string setting.
    const int octets = encodeUtf8(chars + start, length);
    // The lead octet carries no identifier bits, which is right for an identifier below 64. CDATA
    // text does not go through the chunk table.
    m_currentOctet = 0x8C;
    writeOctet(m_currentOctet);
    m_currentOctet = (FastInfoset::CdataAlgorithm & 0x3F) << 2;
    writeLengthOnSeventhBit(octets);
    writeOctets(m_stringBuffer.data(), 0, octets);
}

// Writes octets that are already encoded, in the layout of writeCharactersEncoded. A large block
// goes through writeOctets directly to the device instead of enlarging m_out.
void FastInfosetEncoder::writeBytesChunk(int id, const char *bytes, int offset, int length)
{
    if (length <= 0)
        return;
    m_currentOctet = 0x8C | (id >> 6);
    writeOctet(m_currentOctet);
    m_currentOctet = (id & 0x3F) << 2;
    writeLengthOnSeventhBit(length);
    writeOctets(bytes, offset, length);
}

// Used for comment text and processing instruction data. An empty string still needs an octet,
// 0xFF, because the item around it has already been started.
void FastInfosetEncoder::writeOtherString(const QChar *chars, int length)
{
    if (length <= 0) {
        writeOctet(0xFF);
        return;
    }
    int flags = m_firstBitLiteralBits;
    if (characterChunkCandidate(length)) {
        WideCharBufferHash &table = m_vocabulary.otherStrings;
        // The same limits as for character chunks, applied to a table of its own, and again fixed
        // before the lookup so that the 0x40 bit matches what was added.
        const bool canAdd = qint64(table.totalCharacterCount()) + length < m_chunkTableLimit
                            && table.readOnlySize() + table.count() < MaximumTableEntries;
        const int index = canAdd ? table.indexOrAdd(chars, 0, length) : table.get(chars, 0, length);
        if (index >= 0) {
            writeIntegerOnSecondBitFirstBitOne(index);
            return;
        }
        if (canAdd)
            flags |= 0x40;
    }
    writeLiteralOnFirstBit(chars, length, flags);
}

// An empty comment is still written, as 0xE2 0xFF.
void FastInfosetEncoder::writeComment(const QChar *chars, int start, int length)
{
    writeOctet(0xE2);
    writeOtherString(chars + start, length);
}

// The target is tested before the first octet, so an empty one throws with nothing of the item
// written. A repeated target goes out as an index; empty data becomes 0xFF.
void FastInfosetEncoder::writeProcessingInstruction(const QString &target, const QString &data)
{
    // The target is an NCName; X.891 has no form for an empty one.
    checkLocalName(target);
    writeOctet(0xE1);
    writeIdentifyingString(target, m_vocabulary.otherNCNames);
    writeOtherString(data.constData(), int(data.size()));
}

// The presence bits come first, then the system identifier, then the public one; with both, the
// octet is 0xC7. They share one table, so equal texts make the second an index. No terminator is
// written here.
void FastInfosetEncoder::writeDocumentTypeDeclaration(const QString &systemId, const QString &publicId)
{
    m_currentOctet = 0xC4;
    if (!systemId.isEmpty())
        m_currentOctet |= 0x02;
    if (!publicId.isEmpty())
        m_currentOctet |= 0x01;
    writeOctet(m_currentOctet);
    if (!systemId.isEmpty())
        writeIdentifyingString(systemId, m_vocabulary.otherUris);
    if (!publicId.isEmpty())
        writeIdentifyingString(publicId, m_vocabulary.otherUris);
}

} // namespace Kavrin
