#pragma once

#include <QString>

namespace Kavrin {
namespace FastInfoset {

// Every Fast Infoset error text. Each one except NotImplemented starts with
// "FastInfoset::ErrorCode: "; texts ending in ": " are followed by the value
// that failed, numbers formatted with numberText().
enum class ErrorText : int {
    // decoder
    NotFastInfosetDocument,
    UnexpectedEof,
    UnknownError,
    ExternalVocabularyNotRegistered,
    NoExternalVocabularies,
    NotationsNotTerminated,
    UnparsedEntitiesNotTerminated,
    DuplicateAttribute,
    NameSurrogatePrefixWithoutNamespace,
    XmlPrefixWithoutXmlNamespace,
    XmlPrefixWithOtherNamespace,
    XmlNamespaceWithoutXmlPrefix,
    XmlnsNamespaceBound,
    XmlPrefixLiteralIllegal,
    XmlnsPrefixBound,
    RestrictedAlphabetReserved,
    RestrictedAlphabetNotPresent,
    RestrictedAlphabetNotTerminated,
    RestrictedAlphabetTooSmall,
    DocumentVersionEncodingAlgorithm,
    IllegalStateIdentifyingStringFirstBit,
    IllegalStatePrefixFirstBit,
    IllegalStateNamespaceNameFirstBit,
    IllegalStateIndexSecondBit,
    IllegalStateOctetStringSecondBit,
    IllegalStateNonIdentifyingString,
    IllegalStateOctets,
    IllegalStateEncodedCharacterString,
    IllegalStateUtf8,
    LengthDelimiterTooSmall,
    XmlNamespaceLiteralIllegal,
    // vocabulary tables
    DuplicateNamespaceAttribute,
    MaximumCharactersReached,
    ArrayMaximumCapacity,
    // reader
    ElementQNameNotInScope,
    AttributeQNameNotInScope,
    LiteralQNamePrefixWithoutNamespace,
    EmptyLocalName,
    CommentEncodingAlgorithm,
    CdataNotSupported,
    IllegalStateAttributes,
    IllegalStateAttributeValue,
    IllegalStateAfterNamespaceAttributes,
    NamespaceNamesNotTerminated,
    SecondDocumentTypeDeclaration,
    DtdProcessingInstructionsNotTerminated,
    ProcessingInstructionEncodingAlgorithm,
    GetAttributeValueInvalidState,
    GetNamespaceCountInvalidState,
    PiTargetInvalidState,
    PiDataInvalidState,
    ApplicationAlgorithmDataNotReported,
    AlgorithmUriNotPresent,
    EncodingAlgorithmReserved,
    // encoder
    Utf8FourByteError,
    EncodedIntegerTooLarge,
    NamespaceNotIndexed,
    PrefixNotIndexed,
    UnsupportedBuiltInAlgorithm,
    AlgorithmUriNotInTable,
    // writer
    UriUnboundForAttribute,
    NamespaceEmpty,
    AttributeWritingNotAllowed,
    // built-in algorithms
    InvalidUuidString,
    EncodingOctetLength,
    UuidLength,
    UnusedBitsTooLarge4,
    UnusedBitsTooLarge8,
    // without the prefix
    NotImplemented,
    // a device that refuses octets; followed by the device's error text
    DeviceWriteError,

    Count
};

// The constant text, prefix included. Built once, on first use.
const QString &errorText(ErrorText id);

// Throw the reader's errors with their constant texts.
[[noreturn]] void illegalState(ErrorText text);
[[noreturn]] void misc(ErrorText text);

// A number as the error texts append it: fixed notation, ten decimals
// (33 gives "33.0000000000").
QString numberText(double value);

// Built-in restricted alphabets by identifier: 0 numeric, 1 date and time.
const QString &restrictedAlphabet(int id);
constexpr int BuiltInRestrictedAlphabetCount = 2;

const QString &xmlPrefix();             // "xml"
const QString &xmlnsPrefix();           // "xmlns"
const QString &xmlNamespaceName();      // bound to "xml"
const QString &xmlnsNamespaceName();    // reserved for namespace declarations

const QString &utf8EncodingName();      // "UTF-8"
const QString &utf16beEncodingName();   // "UTF-16BE"

// The XML declarations allowed in front of a document, by position 1 to 9,
// in the order a reader tries them. Out of range gives an empty string.
const QString &xmlDeclaration(int position);
constexpr int XmlDeclarationCount = 9;

} // namespace FastInfoset
} // namespace Kavrin
