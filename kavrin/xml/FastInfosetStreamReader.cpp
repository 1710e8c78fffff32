/*
 * Turns a Fast Infoset octet stream into the tokens of an XML pull reader. readNext() runs
 * readToken(), which first finishes what the previous token left open, such as a second element
 * end or namespace bindings to undo, and then lets readItem() decode the next item by its first
 * octet. Open elements sit on a stack with their declaration ranges, so an end token can still
 * report the name and declarations of its element. Decoding failures travel as exceptions up to
 * the public methods, which record the first one; from then on readNext() gives only Invalid.
 * Without a device there is no private object, and the getters fall back to defaults.
 */
#include "kavrin/xml/FastInfosetStreamReader.h"

#include "kavrin/xml/FastInfosetConstants.h"
#include "kavrin/xml/FastInfosetQName.h"
#include "kavrin/xml/FastInfosetStreamReader_p.h"
#include "kavrin/xml/FastInfosetVocabulary.h"

#include <QFile>

namespace Kavrin {

using FastInfoset::ErrorText;
using FastInfoset::errorText;
using FastInfoset::illegalState;
using FastInfoset::misc;
using Token = QXmlStreamReader::TokenType;

namespace {

// The positions are fixed by name(), which passes 0 to 4, so new texts belong at the end. There is
// no range check.
const QString &literal(int which)
{
    static const QString texts[] = {
        QStringLiteral("#document"), QStringLiteral("#cdata-section"), QStringLiteral("#text"),
        QStringLiteral("#comment"), QStringLiteral("dtd"),
    };
    return texts[which];
}

} // namespace

// ---------------------------------------------------------------- private

FastInfosetStreamReaderPrivate::FastInfosetStreamReaderPrivate(FastInfosetStreamReader *q, QIODevice *device,
                                                               bool ownsDevice)
    : FastInfosetDecoder(device, ownsDevice)
    , q_ptr(q)
    , elementStack(32)
    , declarationPrefixes(32)
    , declarationNamespaces(32)
    , declarationPrefixValues(32)
    , attributeNames(8, nullptr)
    , attributeValues(8)
    , characterEncodingScheme(FastInfoset::utf8EncodingName())
{
}

FastInfosetStreamReaderPrivate::~FastInfosetStreamReaderPrivate() = default;

void FastInfosetStreamReaderPrivate::recordError(int code, const QString &text)
{
    // The first error wins, since later ones tend to be its consequences. A code of 0 would read
    // as no error in hasError(), so it is replaced.
    if (errorCode == 0) {
        errorCode = code ? code : FastInfoset::MiscError;
        errorMessage = text;
    }
    tokenType = QXmlStreamReader::Invalid;
}

void FastInfosetStreamReaderPrivate::recordUnknownError()
{
    recordError(FastInfoset::MiscError, errorText(ErrorText::UnknownError));
}

// The state tells what the previous token left to do. Cases that return have produced a token of
// their own; those that break go on to readItem() in the same call.
void FastInfosetStreamReaderPrivate::readToken()
{
    switch (state) {
    case ReadItem:
        // The first call consumes just the header and reports StartDocument. The optional document
        // properties follow in the stream and are read by the next call, before its item.
        if (tokenType == QXmlStreamReader::NoToken) {
            requireHeader();
            tokenType = QXmlStreamReader::StartDocument;
            state = ReadDocumentProperties;
            return;
        }
        break;
    case ReadDocumentProperties:
        readDocumentProperties();
        state = ReadItem;
        break;
    // The element's end has no further octet to read here. The bindings are undone at once, and
    // the next state is ReadItem although pop() restores the same declaration range;
    // UndeclareNamespaces would unbind them a second time.
    case EmptyElementEnd:
        if (currentDeclarationEnd > 0)
            undeclare();
        pop();
        state = ReadItem;
        tokenType = QXmlStreamReader::EndElement;
        return;
    // The bindings outlive the EndElement token by one call, so they are undone here, before the
    // next item is decoded.
    case UndeclareNamespaces:
        undeclare();
        state = ReadItem;
        break;
    // Second half of a double terminator. The element closed by the first half may still have
    // bindings, and these go before the enclosing element is popped, because pop() overwrites the
    // declaration range. With no element left, this half closes the document.
    case SecondTerminator:
        if (currentDeclarationEnd > 0)
            undeclare();
        if (elementTop < 0) {
            state = DocumentEnded;
            tokenType = QXmlStreamReader::EndDocument;
            return;
        }
        pop();
        state = currentDeclarationEnd > 0 ? UndeclareNamespaces : ReadItem;
        tokenType = QXmlStreamReader::EndElement;
        return;
    case DocumentEnded:
        tokenType = QXmlStreamReader::Invalid;
        return;
    }
    readItem();
}

void FastInfosetStreamReaderPrivate::readDocumentProperties()
{
    const int b = readOctet();
    // Shortcut for a document with an initial vocabulary and nothing else; the tests below would
    // come to the same result.
    if (b == 0x20) {
        readInitialVocabulary();
        return;
    }
    // Each flag announces a field, and the fields follow in the order of the bits from high to
    // low. Reordering these tests would read one field as another.
    if (b & 0x40)
        skipAdditionalData();
    if (b & 0x20)
        readInitialVocabulary();
    if (b & 0x10)
        skipNotations();
    if (b & 0x08)
        skipUnparsedEntities();
    if (b & 0x04)
        characterEncodingScheme = decodeCharacterEncodingScheme();
    if (b & 0x02)
        standalone = readOctet() != 0;
    if (b & 0x01)
        version = decodeOtherString();
}

void FastInfosetStreamReaderPrivate::readItem()
{
    // textData may point into a decoder buffer or table, so the previous item's text is dropped
    // before anything new is decoded.
    textData = nullptr;
    textLength = 0;
    textPending = false;
    if (!encodedOctets.isEmpty())
        encodedOctets.resize(0);
    cdata = false;
    // An end of 0 marks an element without declarations. The first index is then stale, so code
    // has to test the end before using the range.
    currentDeclarationEnd = 0;

    for (;;) {
        const int b = readOctet();
        m_currentOctet = b;
        // Octets below 0x80 start an element. Bit 0x40 says that attributes follow, and the low
        // six bits choose how the name is given: 0x45 is the name at index 5, with attributes.
        if (b < 0x80) {
            const int kind = b & 0x3F;
            if (kind <= 0x30) {
                startElement(m_elementNameTable->get(readElementIndex(b)), b & 0x40);
            } else if (kind == 0x38) {
                // The octet of the element itself comes after the declarations, so this call also
                // starts the element.
                readNamespaceDeclarations();
            } else if (kind >= 0x3C) {
                startElement(readLiteralQualifiedName(b, *m_elementNameTable, false), b & 0x40);
            } else {
                illegalState(ErrorText::IllegalStateAfterNamespaceAttributes);
            }
            return;
        }
        // From here the value ranges select the item: 0x80 to 0x9F is literal text and 0xA0 to
        // 0xB8 is text from the chunk table.
        if (b < 0xA0) {
            readCharacterChunk(b);
            return;
        }
        if (b <= 0xB8) {
            readIndexedCharacterChunk(b);
            return;
        }
        switch (b) {
        case 0xC4: case 0xC5: case 0xC6: case 0xC7:
            readDocumentTypeDeclaration();
            return;
        case 0xC8: case 0xC9: case 0xCA: case 0xCB:
            // Unexpanded entity references are read and dropped.
            skipEntityReference(b);
            continue;
        case 0xE1:
            readProcessingInstruction();
            return;
        case 0xE2:
            readComment();
            return;
        case 0xF0:
            terminate(false);
            return;
        case 0xFF:
            terminate(true);
            return;
        default:
            illegalState(ErrorText::IllegalStateAfterNamespaceAttributes);
        }
    }
}

int FastInfosetStreamReaderPrivate::readElementIndex(int b)
{
    // Four lengths of index follow one another without overlap: 0 to 31 in the octet itself, then
    // from 32, from 2080 and from 526368. Each base is the previous base plus the size of its
    // range, as in 32 + 2048 = 2080. For v = 0x21 and a next octet of 0x05 the index is 261 + 32 =
    // 293.
    const int v = b & 0x3F;
    int index;
    if (v < 0x20) {
        index = v;
    } else if (v < 0x28) {
        const int o1 = readOctet();
        index = (((v & 0x07) << 8) | o1) + 32;
    } else if (v < 0x30) {
        const int o1 = readOctet();
        const int o2 = readOctet();
        index = (((v & 0x07) << 16) | (o1 << 8) | o2) + 2080;
    } else {
        const int o1 = readOctet();
        const int o2 = readOctet();
        const int o3 = readOctet();
        index = (((o1 & 0x0F) << 16) | (o2 << 8) | o3) + 526368;
    }
    // The index comes from the document, so it is checked against the table before the caller
    // fetches the name with it.
    checkPosition(index, m_elementNameTable->count());
    return index;
}

FastInfosetQName *FastInfosetStreamReaderPrivate::readLiteralQualifiedName(int b, QualifiedNameVector &table,
                                                                           bool attribute)
{
    // The two low bits tell which parts are present. The stream holds them as prefix, namespace
    // name, local name, and they have to be decoded in that order.
    const bool hasPrefix = b & 0x02;
    const bool hasNamespace = b & 0x01;
    if (hasPrefix && !hasNamespace)
        misc(ErrorText::LiteralQNamePrefixWithoutNamespace);
    QString prefix;
    QString namespaceName;
    int prefixValue = -1;
    int namespaceValue = -1;
    if (hasPrefix) {
        prefix = decodePrefix(true);
        prefixValue = m_prefixIndex;
    }
    if (hasNamespace) {
        namespaceName = decodeNamespaceName(prefixValue == 0);
        namespaceValue = m_namespaceNameIndex;
    }
    const QString &localName = decodeIdentifyingString(m_vocabulary->localNames);
    auto *name = new FastInfosetQName(prefix, namespaceName, localName, prefixValue, namespaceValue, m_identifier);
    // Only attribute names take part in the duplicate check, so element names keep the default
    // slot.
    if (attribute)
        name->setAttributeSlot(256);
    // The table position is what later items use to refer to this name, so each literal name is
    // added, in document order.
    table.add(name); // owns the record, also when it raises
    return name;
}

void FastInfosetStreamReaderPrivate::readNamespaceDeclarations()
{
    m_prefixTable->startDeclarations();
    // The element owns the range from here to the count after the loop. Ranges of nested elements
    // follow one another in the same lists.
    currentDeclarationFirst = declarationCount;
    for (;;) {
        const int b = readOctet();
        // 0xCC to 0xCF are declarations; the low bits say whether a prefix and a namespace name
        // follow. With 0xCD there is no prefix, and its value stays -1, which undeclare() later
        // hands to unbindPrefix(). Anything else has to be the terminator 0xF0.
        if ((b & 0xFC) != 0xCC) {
            if (b != 0xF0)
                illegalState(ErrorText::NamespaceNamesNotTerminated);
            break;
        }
        QString prefix;
        QString namespaceName;
        int prefixValue = -1;
        int namespaceValue = -1;
        if (b & 0x02) {
            prefix = decodePrefixDeclaration();
            prefixValue = m_prefixIndex;
        }
        if (b & 0x01) {
            namespaceName = decodeNamespaceNameDeclaration(prefixValue == 0);
            namespaceValue = m_namespaceNameIndex;
        }
        // The three lists share one index and grow together, from 32 entries to 64 and so on.
        if (declarationCount == int(declarationPrefixValues.size())) {
            const qsizetype grown = qsizetype(declarationCount) * 2;
            declarationPrefixes.resize(grown);
            declarationNamespaces.resize(grown);
            declarationPrefixValues.resize(size_t(grown));
        }
        // Binding happens before the element name is read, because startElement() checks that name
        // against the bindings now in force.
        m_prefixTable->bindPrefix(prefix, namespaceName, prefixValue, namespaceValue);
        declarationPrefixes[declarationCount] = prefix;
        declarationNamespaces[declarationCount] = namespaceName;
        declarationPrefixValues[size_t(declarationCount)] = prefixValue;
        ++declarationCount;
    }
    currentDeclarationEnd = declarationCount;

    const int b = readOctet();
    const int kind = b & 0x3F;
    // After declarations the element octet may not carry bit 0x40. What remains is an indexed name
    // up to 0x30 or a literal one from 0x3C to 0x3F.
    if (b >= 0x40 || (kind > 0x30 && kind < 0x3C))
        illegalState(ErrorText::IllegalStateAfterNamespaceAttributes);
    FastInfosetQName *name = kind <= 0x30 ? m_elementNameTable->get(readElementIndex(b))
                                          : readLiteralQualifiedName(b, *m_elementNameTable, false);
    // The attribute flag sits on the octet that opened the declarations, 0x38 or 0x78, which
    // readItem() kept in m_currentOctet.
    startElement(name, m_currentOctet & 0x40);
}

void FastInfosetStreamReaderPrivate::startElement(FastInfosetQName *name, bool hasAttributes)
{
    // An indexed name may have been stored under other bindings. If its prefix now means another
    // namespace, using the record would report the wrong one, so the pair is checked for each
    // start.
    if (m_prefixTable->boundNamespaceIndex(name->prefixIndex) != name->namespaceNameIndex)
        misc(ErrorText::ElementQNameNotInScope);
    tokenType = QXmlStreamReader::StartElement;
    currentElement = name;
    if (attributesStored)
        clearAttributes();
    // Attributes are read before the element goes on the stack, so if reading them raises, the
    // stack still holds just the enclosing elements.
    if (hasAttributes)
        readAttributes();
    ++elementTop;
    // elementTop is the index of the innermost open element and is negative when none is open. The
    // stack doubles once that index reaches its size.
    if (elementTop == int(elementStack.size()))
        elementStack.resize(elementStack.size() * 2);
    elementStack[size_t(elementTop)] = ElementEntry{name, currentDeclarationFirst, currentDeclarationEnd};
}

void FastInfosetStreamReaderPrivate::pop()
{
    // The entry is copied back into the current fields, so that the name and declaration getters
    // work on the EndElement token. An element has to be open: callers test elementTop first or
    // have just pushed one.
    const ElementEntry &top = elementStack[size_t(elementTop)];
    currentElement = top.name;
    currentDeclarationFirst = top.declarationFirst;
    currentDeclarationEnd = top.declarationEnd;
    --elementTop;
}

void FastInfosetStreamReaderPrivate::undeclare()
{
    // Bindings are undone in reverse order of their making, so a prefix declared twice is unwound
    // step by step. The texts stay in the lists and only the count drops, so the range remains
    // readable until new declarations overwrite it.
    for (int i = currentDeclarationEnd - 1; i >= currentDeclarationFirst; --i)
        m_prefixTable->unbindPrefix(declarationPrefixValues[size_t(i)]);
    declarationCount = currentDeclarationFirst;
}

void FastInfosetStreamReaderPrivate::terminate(bool doubleTerminator)
{
    // With no element open, a terminator of either kind ends the document.
    if (elementTop < 0) {
        state = DocumentEnded;
        tokenType = QXmlStreamReader::EndDocument;
        return;
    }
    pop();
    // 0xFF closes two levels but a call reports one token, so the second level waits for the next
    // readToken(), which also undoes this element's bindings.
    if (doubleTerminator)
        state = SecondTerminator;
    else
        state = currentDeclarationEnd > 0 ? UndeclareNamespaces : ReadItem;
    tokenType = QXmlStreamReader::EndElement;
}

void FastInfosetStreamReaderPrivate::readCharacterChunk(int b)
{
    if ((b & 0x0C) == 0x0C) {
        readEncodedCharacterChunk(b);
        return;
    }
    // Bits 0x0C select the encoding: 0x00 is UTF-8, 0x04 is UTF-16 and 0x08 is a restricted
    // alphabet. 0x0C, an encoding algorithm, was handled above.
    switch (b & 0x0C) {
    case 0x00:
        decodeLengthOnSeventhBit(b);
        decodeUtf8();
        break;
    case 0x04:
        decodeLengthOnSeventhBit(b);
        decodeUtf16();
        break;
    default: {
        const int b2 = readOctet();
        // The alphabet number straddles two octets, two bits in the first and six in the second.
        // Octets 0x89 and 0x0B give 64 + 2 = 66, and the low bits of the second go on to the
        // length.
        const int id = ((b & 0x03) << 6) | (b2 >> 2);
        decodeLengthOnSeventhBit(b2);
        decodeRestrictedAlphabet(id);
        break;
    }
    }
    // The document itself flags chunks to be remembered. Skipping one would shift the index of
    // those added after it, and later references would fetch the wrong text.
    if (b & 0x10)
        m_characterChunkTable->add(m_chars.constData(), m_charCount);
    textData = m_chars.constData();
    textLength = m_charCount;
    tokenType = QXmlStreamReader::Characters;
}

void FastInfosetStreamReaderPrivate::readIndexedCharacterChunk(int b)
{
    int index;
    // The ranges start at 0, 16, 1040 and 263184, each where the one before it stops. Octets 0xB1
    // and 0x02 give 258 + 16 = 274.
    if (b < 0xB0) {
        index = b & 0x0F;
    } else if (b < 0xB4) {
        const int o1 = readOctet();
        index = (((b & 0x03) << 8) | o1) + 16;
    } else if (b < 0xB8) {
        const int o1 = readOctet();
        const int o2 = readOctet();
        index = (((b & 0x03) << 16) | (o1 << 8) | o2) + 1040;
    } else {
        const int o1 = readOctet();
        const int o2 = readOctet();
        const int o3 = readOctet();
        index = (((o1 & 0x0F) << 16) | (o2 << 8) | o3) + 263184;
    }
    checkPosition(index, m_characterChunkTable->count());
    // The text is a view of the table's storage, not a copy.
    const QStringView text = m_characterChunkTable->view(index);
    textData = text.data();
    textLength = text.size();
    tokenType = QXmlStreamReader::Characters;
}

void FastInfosetStreamReaderPrivate::readComment()
{
    // Tells readNext() to release the token texts before the next token.
    tokenTextsSet = true;
    FastInfosetStringVector &table = m_vocabulary->otherStrings;
    // The decoding call reports the form of the string and leaves its details in members: the
    // characters, the index, and whether the text is to be added to the table.
    switch (decodeNonIdentifyingString()) {
    case LiteralString:
        commentText = charBufferString();
        if (m_addToTable)
            table.add(commentText);
        break;
    case IndexedString:
        checkPosition(m_nonIdentifyingIndex, table.count());
        commentText = table.get(m_nonIdentifyingIndex);
        break;
    case EncodedString:
        throw FastInfosetNotSupportedError(errorText(ErrorText::CommentEncodingAlgorithm));
    case EmptyString:
        commentText = QString();
        break;
    }
    tokenType = QXmlStreamReader::Comment;
}

void FastInfosetStreamReaderPrivate::readProcessingInstruction()
{
    tokenTextsSet = true;
    // The target comes first in the stream and uses the table of names; the data after it shares
    // its table with comments.
    piTarget = decodeIdentifyingString(m_vocabulary->otherNCNames);
    FastInfosetStringVector &table = m_vocabulary->otherStrings;
    switch (decodeNonIdentifyingString()) {
    case LiteralString:
        piData = charBufferString();
        if (m_addToTable)
            table.add(piData);
        break;
    case IndexedString:
        checkPosition(m_nonIdentifyingIndex, table.count());
        piData = table.get(m_nonIdentifyingIndex);
        break;
    case EncodedString:
        throw FastInfosetEncodingAlgorithmError(errorText(ErrorText::ProcessingInstructionEncodingAlgorithm));
    case EmptyString:
        piData = QString();
        break;
    }
    tokenType = QXmlStreamReader::ProcessingInstruction;
}

void FastInfosetStreamReaderPrivate::readDocumentTypeDeclaration()
{
    const int b = m_currentOctet;
    // A document may hold one declaration; a second one raises.
    if (dtdSeen)
        illegalState(ErrorText::SecondDocumentTypeDeclaration);
    dtdSeen = true;
    tokenTextsSet = true;
    if (b & 0x02)
        dtdSystemId = decodeIdentifyingString(m_vocabulary->otherUris);
    if (b & 0x01)
        dtdPublicId = decodeIdentifyingString(m_vocabulary->otherUris);
    for (;;) {
        // Processing instructions inside the declaration yield no tokens. They are still decoded
        // in full, and flagged data still enters the table, because later indexes count it.
        const int o = readOctet();
        if (o == 0xE1) {
            decodeIdentifyingString(m_vocabulary->otherNCNames);
            switch (decodeNonIdentifyingString()) {
            case LiteralString:
                if (m_addToTable)
                    m_vocabulary->otherStrings.add(charBufferString());
                break;
            case IndexedString:
                checkPosition(m_nonIdentifyingIndex, m_vocabulary->otherStrings.count());
                break;
            case EncodedString:
                illegalState(ErrorText::ProcessingInstructionEncodingAlgorithm);
            case EmptyString:
                break;
            }
        } else if (o >= 0xF0) {
            if (o == 0xFF) {
                // A double terminator also closes the level around the
                // declaration: leave that half for the next item.
                --m_pos;
                // The step back lands on the octet just read. Rewritten as 0xF0, it is met by the
                // next readItem() as a single terminator.
                m_buffer[m_pos] = 0xF0;
            }
            break;
        } else {
            illegalState(ErrorText::DtdProcessingInstructionsNotTerminated);
        }
    }
    tokenType = QXmlStreamReader::DTD;
}

void FastInfosetStreamReaderPrivate::skipEntityReference(int b)
{
    // Nothing is kept, but the strings have to be decoded to find where the next item begins. The
    // two low bits tell which of the URIs are present.
    decodeIdentifyingString(m_vocabulary->otherNCNames);
    if (b & 0x02)
        decodeIdentifyingString(m_vocabulary->otherUris);
    if (b & 0x01)
        decodeIdentifyingString(m_vocabulary->otherUris);
}

// ---------------------------------------------------------------- public

FastInfosetStreamReader::FastInfosetStreamReader(const QString &fileName, QObject *parent)
    : IXmlStreamReader(parent)
{
    // The decoder owns the file; it has no QObject parent so that exactly
    // one owner deletes it.
    auto file = std::make_unique<QFile>(fileName);
    // If the file cannot be opened, d stays empty and the reader acts as one without a device:
    // readNext() gives Invalid and atEnd() is true.
    if (file->open(QIODevice::ReadOnly))
        d = std::make_unique<FastInfosetStreamReaderPrivate>(this, file.release(), true);
}

FastInfosetStreamReader::FastInfosetStreamReader(QIODevice *device, QObject *parent)
    : IXmlStreamReader(parent)
{
    if (device)
        d = std::make_unique<FastInfosetStreamReaderPrivate>(this, device, false);
}

FastInfosetStreamReader::FastInfosetStreamReader(QObject *parent)
    : IXmlStreamReader(parent)
{
}

// Defined here because destroying the unique_ptr needs the complete private class.
FastInfosetStreamReader::~FastInfosetStreamReader() = default;

void FastInfosetStreamReader::setDevice(QIODevice *device)
{
    // All parsing state lives in the private object, so replacing it starts a new document. The
    // device remains the caller's, as the false argument says.
    d.reset();
    if (device)
        d = std::make_unique<FastInfosetStreamReaderPrivate>(this, device, false);
}

QIODevice *FastInfosetStreamReader::device() const
{
    return d ? d->device() : nullptr;
}

void FastInfosetStreamReader::clear()
{
    setDevice(nullptr);
}

bool FastInfosetStreamReader::atEnd() const
{
    if (!d)
        return true;
    // After the document's end or an error nothing more will come, whatever
    // the device still holds; a read loop must not spin on it.
    return d->tokenType == QXmlStreamReader::EndDocument || d->tokenType == QXmlStreamReader::Invalid;
}

FastInfosetStreamReader::TokenType FastInfosetStreamReader::readNext()
{
    if (!d)
        return QXmlStreamReader::Invalid;
    // An error is final: the position in the stream can no longer be relied on, so nothing more is
    // decoded until setDevice() starts afresh.
    if (d->errorCode != 0)
        return d->tokenType = QXmlStreamReader::Invalid;
    // Most tokens leave these alone: releasing them only when set keeps the
    // element path short.
    if (d->tokenTextsSet) {
        d->tokenTextsSet = false;
        for (QString *text : {&d->dtdSystemId, &d->dtdPublicId, &d->piTarget, &d->piData, &d->commentText})
            *text = QString();
    }
    // No exception leaves this method; a failure becomes an Invalid token with its code and
    // message recorded.
    try {
        d->readToken();
    } catch (const FastInfosetException &e) {
        d->recordError(e.code, e.text);
    } catch (...) {
        d->recordUnknownError();
    }
    return d->tokenType;
}

bool FastInfosetStreamReader::readNextStartElement()
{
    if (!d)
        return false;
    for (;;) {
        // EndDocument needs no case of its own: the following readNext() gives Invalid, which ends
        // the loop.
        switch (readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
}

void FastInfosetStreamReader::skipCurrentElement()
{
    if (!d)
        return;
    // The count starts at 1 for the element already entered. Skipping an a that holds one empty b
    // goes 1, 2, 1, 0 and stops on the end of a.
    int depth = 1;
    while (depth > 0) {
        switch (readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
            return;
        default:
            break;
        }
    }
}

FastInfosetStreamReader::TokenType FastInfosetStreamReader::tokenType()
{
    return d ? d->tokenType : QXmlStreamReader::Invalid;
}

QString FastInfosetStreamReader::tokenString()
{
    // Indexed by the numeric value of the token type, so the order has to match
    // QXmlStreamReader::TokenType.
    static const char *const names[] = {
        "NoToken", "Invalid", "StartDocument", "EndDocument", "StartElement", "EndElement",
        "Characters", "Comment", "DTD", "EntityReference", "ProcessingInstruction",
    };
    const int token = d ? int(d->tokenType) : int(QXmlStreamReader::Invalid);
    return QString::fromLatin1(names[token]);
}

// Namespaces cannot be switched off: startElement() checks the bindings for each element.
void FastInfosetStreamReader::setNamespaceProcessing(bool) {}
bool FastInfosetStreamReader::namespaceProcessing() const { return true; }

bool FastInfosetStreamReader::isWhitespace() const
{
    if (!d || d->tokenType != QXmlStreamReader::Characters)
        return false;
    try {
        // Text sent through an encoding algorithm has to be converted before its characters can be
        // examined. That can raise, in which case even this const query moves the reader to
        // Invalid.
        d->convertEncodedText();
    } catch (const FastInfosetException &e) {
        d->recordError(e.code, e.text);
        return false;
    } catch (...) {
        d->recordUnknownError();
        return false;
    }
    // An empty chunk passes the loop and counts as whitespace.
    for (qsizetype i = 0; i < d->textLength; ++i) {
        const char16_t c = d->textData[i].unicode();
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

bool FastInfosetStreamReader::isCDATA() const
{
    return d && d->tokenType == QXmlStreamReader::Characters && d->cdata;
}

bool FastInfosetStreamReader::isStandaloneDocument() const { return d && d->standalone; }

QStringSubset FastInfosetStreamReader::documentVersion()
{
    return d ? QStringSubset(d->version) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::documentEncoding()
{
    return d ? QStringSubset(d->characterEncodingScheme) : QStringSubset();
}

qint64 FastInfosetStreamReader::lineNumber() const { return 0; }
qint64 FastInfosetStreamReader::columnNumber() const { return 0; }
qint64 FastInfosetStreamReader::characterOffset() const { return 0; }

QStringSubset FastInfosetStreamReader::name()
{
    if (!d)
        return {};
    // Tokens without a name of their own get a fixed text, such as #text for characters.
    switch (d->tokenType) {
    case QXmlStreamReader::StartElement:
    case QXmlStreamReader::EndElement:
        return d->currentElement ? QStringSubset(d->currentElement->localName) : QStringSubset();
    case QXmlStreamReader::StartDocument:
        return literal(0);
    case QXmlStreamReader::Characters:
        return literal(d->cdata ? 1 : 2);
    case QXmlStreamReader::Comment:
        return literal(3);
    case QXmlStreamReader::DTD:
        return literal(4);
    case QXmlStreamReader::ProcessingInstruction:
        return d->piTarget;
    default:
        return {};
    }
}

QStringSubset FastInfosetStreamReader::qualifiedName()
{
    // currentElement still points to the last element while text or comments are current, so the
    // token type has to be tested as well.
    if (d && d->currentElement
        && (d->tokenType == QXmlStreamReader::StartElement || d->tokenType == QXmlStreamReader::EndElement))
        return d->currentElement->qualifiedName;
    return name();
}

QStringSubset FastInfosetStreamReader::namespaceUri()
{
    if (d && d->currentElement
        && (d->tokenType == QXmlStreamReader::StartElement || d->tokenType == QXmlStreamReader::EndElement))
        return d->currentElement->namespaceName;
    return {};
}

QStringSubset FastInfosetStreamReader::prefix()
{
    if (d && d->currentElement
        && (d->tokenType == QXmlStreamReader::StartElement || d->tokenType == QXmlStreamReader::EndElement))
        return d->currentElement->prefix;
    return {};
}

QStringSubset FastInfosetStreamReader::processingInstructionTarget()
{
    if (!d)
        return {};
    // Asking at the wrong token is recorded as an error and so stops the reader for good; callers
    // need to check the token type first. processingInstructionData() and namespaceDeclarations()
    // do the same.
    if (d->tokenType != QXmlStreamReader::ProcessingInstruction) {
        d->recordError(FastInfoset::IllegalStateError, errorText(ErrorText::PiTargetInvalidState));
        return {};
    }
    return d->piTarget;
}

QStringSubset FastInfosetStreamReader::processingInstructionData()
{
    if (!d)
        return {};
    if (d->tokenType != QXmlStreamReader::ProcessingInstruction) {
        d->recordError(FastInfoset::IllegalStateError, errorText(ErrorText::PiDataInvalidState));
        return {};
    }
    return d->piData;
}

QStringSubset FastInfosetStreamReader::text()
{
    if (!d)
        return {};
    switch (d->tokenType) {
    case QXmlStreamReader::Characters:
        // The conversion is put off until the text is asked for, so a failure in it shows up here
        // and not in readNext().
        try {
            d->convertEncodedText();
        } catch (const FastInfosetException &e) {
            d->recordError(e.code, e.text);
            return {};
        } catch (...) {
            d->recordUnknownError();
            return {};
        }
        return QStringSubset(d->textData, d->textLength);
    case QXmlStreamReader::Comment:
        return d->commentText;
    case QXmlStreamReader::ProcessingInstruction:
        return d->piData;
    default:
        return {};
    }
}

QList<QXmlStreamNamespaceDeclaration> FastInfosetStreamReader::namespaceDeclarations()
{
    QList<QXmlStreamNamespaceDeclaration> declarations;
    if (!d)
        return declarations;
    if (d->tokenType != QXmlStreamReader::StartElement && d->tokenType != QXmlStreamReader::EndElement) {
        d->recordError(FastInfoset::IllegalStateError, errorText(ErrorText::GetNamespaceCountInvalidState));
        return declarations;
    }
    // An end above 0 does not mean the range has entries: an empty declaration list inside an
    // outer scope gives equal bounds, and the loop below then adds nothing.
    if (d->currentDeclarationEnd <= 0)
        return declarations;
    declarations.reserve(d->currentDeclarationEnd - d->currentDeclarationFirst);
    for (int i = d->currentDeclarationFirst; i < d->currentDeclarationEnd; ++i)
        declarations.append(QXmlStreamNamespaceDeclaration(d->declarationPrefixes.at(i), d->declarationNamespaces.at(i)));
    return declarations;
}

// Notations and unparsed entities are skipped while the document properties are read, so there is
// nothing to list.
QList<QXmlStreamNotationDeclaration> FastInfosetStreamReader::notationDeclarations() { return {}; }
QList<QXmlStreamEntityDeclaration> FastInfosetStreamReader::entityDeclarations() { return {}; }
QStringSubset FastInfosetStreamReader::dtdName() { return {}; }
// Both identifiers are released by the next readNext(), so they have to be fetched while the DTD
// token is current.
QStringSubset FastInfosetStreamReader::dtdPublicId() { return d ? QStringSubset(d->dtdPublicId) : QStringSubset(); }
QStringSubset FastInfosetStreamReader::dtdSystemId() { return d ? QStringSubset(d->dtdSystemId) : QStringSubset(); }
// readItem() drops entity references without expanding them, so a limit would have no effect.
int FastInfosetStreamReader::entityExpansionLimit() const { return -1; }
void FastInfosetStreamReader::setEntityExpansionLimit(int) {}

QString FastInfosetStreamReader::errorString() { return d ? d->errorMessage : QString(); }
bool FastInfosetStreamReader::hasError() const { return d && d->errorCode != 0; }

FastInfoset::ErrorCode FastInfosetStreamReader::error() const
{
    return d ? FastInfoset::ErrorCode(d->errorCode) : FastInfoset::NoError;
}

bool FastInfosetStreamReader::isStartDocument() const { return d && d->tokenType == QXmlStreamReader::StartDocument; }
bool FastInfosetStreamReader::isEndDocument() const { return d && d->tokenType == QXmlStreamReader::EndDocument; }
bool FastInfosetStreamReader::isStartElement() const { return d && d->tokenType == QXmlStreamReader::StartElement; }
bool FastInfosetStreamReader::isEndElement() const { return d && d->tokenType == QXmlStreamReader::EndElement; }
bool FastInfosetStreamReader::isCharacters() const { return d && d->tokenType == QXmlStreamReader::Characters; }
bool FastInfosetStreamReader::isComment() const { return d && d->tokenType == QXmlStreamReader::Comment; }
bool FastInfosetStreamReader::isDTD() const { return d && d->tokenType == QXmlStreamReader::DTD; }
bool FastInfosetStreamReader::isEntityReference() const { return d && d->tokenType == QXmlStreamReader::EntityReference; }
bool FastInfosetStreamReader::isProcessingInstruction() const
{
    return d && d->tokenType == QXmlStreamReader::ProcessingInstruction;
}

void FastInfosetStreamReader::setApplicationAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms)
{
    // The algorithms are handed to the current private object alone. After setDevice() they have
    // to be set again, and without a device the call does nothing.
    if (d)
        d->setApplicationAlgorithms(algorithms);
}

} // namespace Kavrin
