#pragma once

#include "kavrin/xml/FastInfosetVocabulary.h"

#include <QString>

#include <vector>

class QIODevice;

namespace Kavrin {

class FastInfosetAlgorithmBuffer;

// Turns writer events into the octets of a Fast Infoset document (ITU-T
// X.891): chooses between vocabulary indexes and literals, fills the
// vocabulary, buffers the output and tracks the pending terminator. Failures
// are thrown as FastInfosetException; the writer catches them.
class FastInfosetEncoder
{
public:
    // No table grows beyond this many entries: X.891's index forms end at
    // 2^20, and later strings are written as literals.
    static constexpr int MaximumTableEntries = 1 << 20;
    static constexpr int OutputBufferSize = 1024;
    static constexpr int StringBufferSize = 512;

    FastInfosetEncoder(QIODevice *device, bool ownsDevice);
    virtual ~FastInfosetEncoder();

    QIODevice *device() const { return m_device; }
    HashVocabulary &vocabulary() { return m_vocabulary; }
    const HashVocabulary &vocabulary() const { return m_vocabulary; }

    // Output buffer; octets reach the device only when it is full, for large
    // blocks and at finishDocument. Every device write is checked.
    inline void writeOctet(int octet)
    {
        if (m_outIndex < int(m_out.size())) {
            m_out[size_t(m_outIndex++)] = char(octet);
            return;
        }
        flushFullBufferAndWrite(octet);
    }
    void writeOctets(const char *data, int offset, int length);
    void reserveOctets(int count);

    void writeHeader();
    void writeInitialVocabulary();
    void clearPendingTerminator() { m_terminatorPending = false; }
    void writePendingTerminator()
    {
        if (m_terminatorPending) {
            writeOctet(m_currentOctet);
            m_currentOctet = 0;
            m_terminatorPending = false;
        }
    }
    void markElementEnd();
    void finishDocument();

    void writeNamespaceAttribute(const QString &prefix, const QString &namespaceName);
    // Both return the name's table index, found or just given; -1 when the
    // table is full and the name went out as a literal.
    int writeElementName(const QString &namespaceName, const QString &prefix, const QString &localName);
    int writeAttributeName(const QString &namespaceName, const QString &prefix, const QString &localName);
    // A name or value known to be in its table, by the index those returned.
    void writeElementNameIndex(int index)
    {
        if (index < 32) {
            m_currentOctet |= index;
            writeOctet(m_currentOctet);
        } else {
            writeIntegerOnThirdBit(index);
        }
    }
    void writeAttributeNameIndex(int index) { writeIntegerOnSecondBitFirstBitZero(index); }
    void writeAttributeValueIndex(int index) { writeIntegerOnSecondBitFirstBitOne(index); }
    int writeAttributeText(const QString &text, bool addToTable) { return writeAttributeText(text, &text, addToTable); }
    // The table keeps the shared string when given one, a copy otherwise.
    // Returns the text's index in the value table, found or just given; -1
    // when the text went out as a literal outside the table.
    int writeAttributeText(QStringView text, const QString *shared, bool addToTable);
    void writeAttributeEncoded(int id, const FastInfosetAlgorithmBuffer &data);
    // A value of a built-in algorithm whose big-endian octets are already
    // known (uuid, double): the same octets as writeAttributeEncoded.
    void writeAttributeOctets(int id, const char *octets, int length);
    void writeCharacters(const QChar *chars, int start, int length);
    void writeCharactersEncoded(int id, const FastInfosetAlgorithmBuffer &data);
    void writeCdata(const QChar *chars, int start, int length);
    void writeBytesChunk(int id, const char *bytes, int offset, int length);
    void writeComment(const QChar *chars, int start, int length);
    void writeProcessingInstruction(const QString &target, const QString &data);
    void writeDocumentTypeDeclaration(const QString &systemId, const QString &publicId);

    // Exactly "UTF-16BE" selects UTF-16BE for literal non-identifying
    // strings; anything else UTF-8.
    void setEncoding(const QString &name);
    const QString &encoding() const;

    // Raises the encoder's error for an id that names no built-in algorithm
    // with a conversion (everything but 0-8).
    static void checkAlgorithmId(int id);

    // Whether a string of this length may go into the attribute value or
    // character chunk table.
    bool attributeValueCandidate(int length) const
    {
        return length >= m_attributeValueMinLength && length < m_attributeValueMaxLength;
    }
    bool characterChunkCandidate(int length) const
    {
        return length >= m_chunkMinLength && length < m_chunkMaxLength;
    }

    int currentOctet() const { return m_currentOctet; }
    void setCurrentOctet(int octet) { m_currentOctet = octet; }
    bool terminatorPending() const { return m_terminatorPending; }
    void setTerminatorPending(bool pending) { m_terminatorPending = pending; }
    int outputBufferSize() const { return int(m_out.size()); }
    int outputIndex() const { return m_outIndex; }

protected:
    bool m_utf8Strings = true;
    int m_chunkLiteralOctet = 0x80;
    int m_firstBitLiteralBits = 0x00;

private:
    void flushFullBufferAndWrite(int octet);
    void writeToDevice(const char *data, qint64 length);

    // Encodes into the string buffer; returns the octet count.
    int encodeUtf8(const QChar *chars, int length);
    int encodeUtf16(const QChar *chars, int length);
    int encodeNonIdentifying(const QChar *chars, int length)
    {
        return m_utf8Strings ? encodeUtf8(chars, length) : encodeUtf16(chars, length);
    }
    void ensureStringBuffer(qint64 octets);

    void writeIntegerOnThirdBit(int index);
    // Indexes below 64, most of a document's, take one octet, written inline.
    void writeIntegerOnSecondBitFirstBitOne(int index)
    {
        if (index < 64)
            writeOctet(0x80 | index);
        else
            writeIntegerOnSecondBit(index, 0x80, 0xC0, 0xE0);
    }
    void writeIntegerOnSecondBitFirstBitZero(int index)
    {
        if (index < 64)
            writeOctet(index);
        else
            writeIntegerOnSecondBit(index, 0x00, 0x40, 0x60);
    }
    void writeIntegerOnSecondBit(int index, quint8 small, quint8 medium, quint8 large);
    void writeIntegerOnFourthBit(int index);
    void writeLengthOnSecondBit(int length);
    void writeLengthOnFifthBit(int length);
    void writeLengthOnSeventhBit(int length);

    // An identifying string as its index, or as a literal added to the table.
    void writeIdentifyingString(const QString &string, FastInfosetStringHash &table);
    void writeLiteralIdentifyingString(const QString &string);
    // A non-identifying string starting on the first bit, from a character
    // sequence table (comments, processing-instruction data).
    void writeOtherString(const QChar *chars, int length);
    void writeLiteralOnFirstBit(const QChar *chars, int length, int flags);
    void writeQualifiedNameLiteral(int firstOctet, const QString &namespaceName,
                                   const QString &prefix, const QString &localName);

    // Look-up that adds only while the table has room.
    static int indexOrAddBounded(FastInfosetStringHash &table, const QString &string, bool &added);

    std::vector<char> m_stringBuffer;
    HashVocabulary m_vocabulary;
    bool m_terminatorPending = false;
    int m_currentOctet = 0;
    QIODevice *m_device = nullptr;
    bool m_ownsDevice = false;
    std::vector<char> m_out;
    int m_outIndex = 0;
    int m_attributeValueMinLength = 0;
    int m_attributeValueMaxLength = 32;
    int m_attributeValueTableLimit = 1073741823;
    int m_chunkMinLength = 0;
    int m_chunkMaxLength = 32;
    int m_chunkTableLimit = 1073741823;
};

} // namespace Kavrin
