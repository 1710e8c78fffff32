#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the API: used by the Fast Infoset reader only.
//

#include "kavrin/xml/FastInfosetDecoder.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetVector.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QXmlStreamReader>

#include <vector>

namespace Kavrin {

class FastInfosetQName;

// Short texts that go into the attribute value table share blocks: one
// allocation for many values, packed close together. A block lives while
// any of its texts does, so a value kept alone holds at most BlockUnits
// units.
class FastInfosetTextBlocks
{
public:
    static constexpr qsizetype BlockUnits = 512;
    // Texts longer than this get their own allocation.
    static constexpr qsizetype MaximumUnits = 128;

    FastInfosetTextBlocks() = default;
    FastInfosetTextBlocks(const FastInfosetTextBlocks &) = delete;
    FastInfosetTextBlocks &operator=(const FastInfosetTextBlocks &) = delete;
    ~FastInfosetTextBlocks() { release(); }

    // Room for n units (at most MaximumUnits) and a terminator.
    char16_t *reserve(qsizetype n)
    {
        if (m_end - m_next <= n)
            startBlock();
        return m_next;
    }
    // The text of the first `units` units at the reserved place.
    QString take(qsizetype units)
    {
        m_next[units] = 0;
        m_block->ref();
        QString text(QStringPrivate(m_block, m_next, units));
        m_next += units + 1;
        return text;
    }

private:
    void startBlock();
    void release();

    QTypedArrayData<char16_t> *m_block = nullptr;
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
};

class FastInfosetStreamReaderPrivate : public FastInfosetDecoder
{
public:
    enum State {
        ReadItem,
        ReadDocumentProperties,
        EmptyElementEnd,
        UndeclareNamespaces,
        SecondTerminator,
        DocumentEnded
    };

    struct ElementEntry
    {
        FastInfosetQName *name;
        int declarationFirst;
        int declarationEnd;
    };

    FastInfosetStreamReaderPrivate(FastInfosetStreamReader *q, QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamReaderPrivate() override;

    // Token machine; raises on malformed input.
    void readToken();
    void readItem();
    void readDocumentProperties();
    void readNamespaceDeclarations();
    void readDocumentTypeDeclaration();
    void readComment();
    void readProcessingInstruction();
    void skipEntityReference(int b);
    void readCharacterChunk(int b);
    void readIndexedCharacterChunk(int b);
    FastInfosetQName *readLiteralQualifiedName(int b, QualifiedNameVector &table, bool attribute);
    int readElementIndex(int b);
    void startElement(FastInfosetQName *name, bool hasAttributes);
    void pop();
    void undeclare();
    void terminate(bool doubleTerminator);

    // Attributes and encoded values.
    void clearAttributes();
    void readAttributes();
    // After its first octet b, into the slot, reusing its storage when the
    // type stays.
    // Stores the value in slot; for a value from the table, gives its
    // position instead and leaves slot to the caller.
    int readAttributeValue(int b, QVariant &slot);
    // Attribute i's value, its slot filled first when its table text is still
    // deferred.
    const QVariant &attributeValue(int i)
    {
        if (isDeferred(i))
            fillDeferredValue(i);
        return attributeValues[size_t(i)];
    }
    bool isDeferred(int i) const { return deferredValues != 0 && i < DeferredLimit && (deferredValues >> i & 1); }
    void fillDeferredValue(int i);
    int tablePosition(int i) const
    {
        return i < DeferredLimit && (tableValues >> i & 1) ? deferredPositions[i] : -1;
    }
    // Attribute i's table text while it is deferred, else null.
    const QString *deferredText(int i) const
    {
        if (isDeferred(i))
            return &m_attributeValueTable->get(deferredPositions[i]);
        return nullptr;
    }
    QVariant decodeEncodedValue(int id, const char *octets, int length);
    const QString &algorithmUri(int id);
    void readEncodedCharacterChunk(int b);
    bool nextIsBase64Chunk();
    // Produces the text of an encoded chunk on first use; raises.
    void convertEncodedText();
    int findAttribute(const QString &namespaceUri, const QString &name) const;
    // findAttribute() for a plain name while attributeLookupByHint holds.
    int findByHint(const QString &name) const;
    // findByHint() past its first guess, position i.
    int findByHintFrom(const QString &name, int i) const;

    // Keeps the first error; the reader then stays failed.
    void recordError(int code, const QString &text);
    void recordUnknownError();

    FastInfosetStreamReader *q_ptr;

    bool dtdSeen = false;
    uchar base64Carry[3] = {0, 0, 0};
    int base64CarryCount = 0;
    State state = ReadItem;
    QXmlStreamReader::TokenType tokenType = QXmlStreamReader::NoToken;

    std::vector<ElementEntry> elementStack;
    int elementTop = -1;

    QList<QString> declarationPrefixes;
    QList<QString> declarationNamespaces;
    std::vector<int> declarationPrefixValues;
    int declarationCount = 0;
    int currentDeclarationFirst = 0;
    int currentDeclarationEnd = 0;
    FastInfosetQName *currentElement = nullptr;

    int attributeCount = 0;
    std::vector<FastInfosetQName *> attributeNames;
    std::vector<QVariant> attributeValues;
    // Values repeated from the table wait there until asked for: copying them
    // into the slots touches each table text's block once more, mostly a
    // cache miss in large documents, where loaders read most of them as text
    // anyway. Bit i marks attribute i; deferredPositions holds its position.
    static constexpr int DeferredLimit = 64;
    quint64 deferredValues = 0;
    // The same attributes, kept when their slots are filled.
    quint64 tableValues = 0;
    int deferredPositions[DeferredLimit];
    bool attributesStored = false;
    // Up to this many attributes on an element, the duplicate check compares
    // their keys directly; more go through m_attributeCheck.
    static constexpr int DirectCheckLimit = 16;
    qint64 attributeKeys[DirectCheckLimit];
    size_t attributeHashes[DirectCheckLimit];
    // Set when every qualified name of the element is unique and splits into
    // prefix and local name: a lookup may then start after the last hit,
    // since loaders mostly ask for the attributes in their stored order.
    bool attributeLookupByHint = false;
    // The qualifiedNameBit of every attribute of the element.
    quint64 attributeNameMask = 0;
    mutable int attributeHint = -1;

    // The current chunk's text: into the character buffer, the chunk table
    // or encodedText.
    const QChar *textData = nullptr;
    qsizetype textLength = 0;
    bool textPending = false;
    QString encodedText;
    QString encodingAlgorithmUri;
    int encodingAlgorithmId = -1;
    QByteArray encodedOctets;

    FastInfosetTextBlocks tableTexts;

    QString characterEncodingScheme;
    bool standalone = false;
    QString version;
    // Set once any of the next five texts may hold something.
    bool tokenTextsSet = false;
    QString dtdSystemId;
    QString dtdPublicId;
    QString piTarget;
    QString piData;
    QString commentText;
    QString errorMessage;
    int errorCode = 0;
    bool cdata = false;
};

} // namespace Kavrin
