#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class QIODevice;

namespace Kavrin {

class EncodingAlgorithm;
class FastInfosetStringVector;
class FastInfosetPrefixVector;
class QualifiedNameVector;
class FastInfosetStringBuffer;
class VectorVocabulary;

// Finds a repeated attribute name on one element. Each element starts a new
// iteration, so the 256 chains never need clearing between elements.
class FastInfosetAttributeCheck
{
public:
    FastInfosetAttributeCheck();
    ~FastInfosetAttributeCheck();

    // Raises "Duplicate attribute present." when `value` was checked before in
    // this iteration.
    void check(int slot, qint64 value);
    // False when the iteration number has run out; the caller then clears.
    bool nextIteration();
    void clear();
    // Makes every pool entry free again.
    void reset();

private:
    struct Entry
    {
        int iteration;
        int next;
        qint64 value;
    };

    static constexpr int SlotCount = 256;
    int m_heads[SlotCount];
    int m_headIterations[SlotCount];
    std::vector<Entry> m_pool;
    int m_used = 0;
    int m_iteration = 0;
};

// Octet-level half of the Fast Infoset reader: buffered input, the document
// header, X.891's integers, lengths and strings, the reader-side vocabulary.
// Every rejection raises a FastInfosetException subclass.
class FastInfosetDecoder
{
public:
    FastInfosetDecoder(QIODevice *device, bool ownsDevice);
    virtual ~FastInfosetDecoder();

    virtual void setSizeHint(int hint);
    virtual int sizeHint() const;
    // Algorithms for identifiers of 32 and more, by URI; not owned.
    virtual void setApplicationAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms);
    virtual QHash<QString, EncodingAlgorithm *> applicationAlgorithms() const;

    // External vocabularies a document may name; not owned.
    void setExternalVocabularies(const QMap<QString, VectorVocabulary *> &vocabularies);

    QIODevice *device() const { return m_device; }
    VectorVocabulary &vocabulary() { return *m_vocabulary; }

    // Octet input.
    inline int readOctet()
    {
        if (m_pos < m_end)
            return m_buffer[m_pos++];
        return readOctetSlow();
    }
    inline int peekOctet()
    {
        if (m_pos < m_end)
            return m_buffer[m_pos];
        fill(1, true);
        return m_buffer[m_pos];
    }
    int peekNextOctet();
    // The octet `ahead` positions on, or -1 when the input ends first; never raises.
    int tryPeekOctet(int ahead);
    // Makes n octets from the read position available and marks them as the
    // current octet string, without consuming them.
    void ensureOctets(qint64 n);
    const uchar *octetStringData() const { return m_buffer + m_stringStart; }
    int octetStringLength() const { return m_stringLength; }
    // Marks the next n octets as the current octet string and consumes them.
    inline void takeOctets(qint64 n)
    {
        if (n >= 0 && n <= m_end - m_pos) {
            m_stringStart = m_pos;
            m_stringLength = int(n);
            m_pos += int(n);
            return;
        }
        takeOctetsSlow(n);
    }

    bool checkHeader();
    void requireHeader();

    // Integers and lengths. Indexes are X.891 index minus one.
    int decodeIndexOnSecondBit(int b);
    void decodeOctetStringOnSecondBit(int b);
    void decodeLengthOnFifthBit(int b);
    void decodeLengthOnSeventhBit(int b);
    int decodeSequenceLength();

    // Strings from the current octet string into the character buffer.
    void decodeUtf8();
    // Into out, which has room for octetStringLength() units; the number
    // of units written.
    int decodeUtf8(char16_t *out);
    void decodeUtf16();
    void decodeRestrictedAlphabet(int id);
    QString decodeUtf8String();
    QStringView charBuffer() const { return QStringView(m_chars.constData(), m_charCount); }
    QString charBufferString() const { return QString(m_chars.constData(), m_charCount); }
    bool charBufferEquals(const QString &text) const;

    // Identifying strings; the result refers into the table.
    const QString &decodeIdentifyingString(FastInfosetStringVector &table);
    const QString &decodePrefix(bool allowXml);
    const QString &decodeNamespaceName(bool allowXml);
    const QString &decodePrefixDeclaration();
    const QString &decodeNamespaceNameDeclaration(bool allowXml);

    // Non-identifying strings on the first bit.
    enum NonIdentifyingKind { LiteralString = 0, IndexedString = 1, EncodedString = 2, EmptyString = 3 };
    inline NonIdentifyingKind decodeNonIdentifyingString()
    {
        const int b = readOctet();
        // An encoded value of one to eight octets, the usual typed attribute
        // value, without the general decoding.
        if ((b & 0xB0) == 0x30 && m_pos < m_end && (m_buffer[m_pos] & 0x08) == 0) {
            const int b2 = m_buffer[m_pos++];
            m_addToTable = (b & 0x40) != 0;
            m_identifier = ((b & 0x0F) << 4) | (b2 >> 4);
            takeOctets((b2 & 0x07) + 1);
            return EncodedString;
        }
        return decodeNonIdentifyingString(b);
    }
    // The same after its first octet b.
    NonIdentifyingKind decodeNonIdentifyingString(int b);
    QString decodeOtherString();

    // Document properties.
    void readInitialVocabulary();
    void skipAdditionalData();
    void skipNotations();
    void skipUnparsedEntities();
    QString decodeCharacterEncodingScheme();

protected:
    static const QString &emptyString();
    // Throws the EOF error.
    [[noreturn]] static void eof();

    int readOctetSlow();
    void takeOctetsSlow(qint64 n);
    // Makes n octets available from the read position; false (or the EOF
    // error when `raise`) when the input ends first.
    bool fill(qint64 n, bool raise);
    void ensureChars(qint64 n);
    void decodeNameSurrogates(QualifiedNameVector &table, bool attributes);
    void decodeNonIdentifyingLiterals(FastInfosetStringVector *strings, FastInfosetStringBuffer *chunks);
    void checkPosition(int position, int count) const
    {
        if (Q_UNLIKELY(position < 0 || position >= count))
            positionError();
    }
    [[noreturn]] static void positionError();

    QIODevice *m_device = nullptr;
    bool m_ownsDevice = false;
    QMap<QString, VectorVocabulary *> m_externalVocabularies;
    QHash<QString, EncodingAlgorithm *> m_applicationAlgorithms;

    std::unique_ptr<VectorVocabulary> m_vocabulary;
    FastInfosetPrefixVector *m_prefixTable = nullptr;
    QualifiedNameVector *m_elementNameTable = nullptr;
    QualifiedNameVector *m_attributeNameTable = nullptr;
    FastInfosetStringBuffer *m_characterChunkTable = nullptr;
    FastInfosetStringVector *m_attributeValueTable = nullptr;

    int m_currentOctet = 0;
    bool m_addToTable = false;
    int m_nonIdentifyingIndex = -1;
    // Last identifying-string index, or the alphabet or algorithm identifier
    // of the last non-identifying string.
    int m_identifier = -1;
    int m_sizeHint = 1024;

    QByteArray m_block;
    uchar *m_buffer = nullptr;
    int m_capacity = 0;
    int m_stringStart = 0;
    int m_pos = 0;
    int m_stringLength = 0;
    int m_end = 0;

    QString m_chars;
    int m_charCount = 0;

    FastInfosetAttributeCheck m_attributeCheck;

    int m_namespaceNameIndex = -1;
    int m_prefixIndex = -1;
};

// The library's version text.
QString getFastInfosetVersion();

} // namespace Kavrin
