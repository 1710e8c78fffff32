#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the API: used by the Fast Infoset reader only.
//

#include "kavrin/xml/FastInfosetDecoder.h"
#include "kavrin/xml/FastInfosetStreamReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QXmlStreamReader>

#include <vector>

namespace Kavrin {

class FastInfosetQName;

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
    // Into the slot, reusing its storage when the type stays.
    void readAttributeValue(QVariant &slot);
    QVariant decodeEncodedValue(int id, const char *octets, int length);
    const QString &algorithmUri(int id);
    void readEncodedCharacterChunk(int b);
    bool nextIsBase64Chunk();
    // Produces the text of an encoded chunk on first use; raises.
    void convertEncodedText();
    int findAttribute(const QString &namespaceUri, const QString &name) const;
    // findAttribute() for a plain name while attributeLookupByHint holds.
    int findByHint(const QString &name) const;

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

    QString characterEncodingScheme;
    bool standalone = false;
    QString version;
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
