/*
 * Supplies the fixed texts of the fast infoset code: error messages, restricted alphabets,
 * reserved XML names, encoding names and XML declarations. The lookups return const references to
 * strings held in function-local statics, so a caller owns nothing and may keep the reference
 * while the program runs; numberText alone builds a new string per call. Lookups by number check
 * their range and answer with an empty string instead of failing, so an empty result means there
 * is no such entry. illegalState and misc fetch their message through errorText and throw it.
 */
#include "kavrin/xml/FastInfosetConstants.h"

#include "kavrin/xml/FastInfosetException.h"

#include <array>

namespace Kavrin {
namespace FastInfoset {

namespace {

// Both names serve twice, in the error texts and in the accessors further down, so a message
// cannot name another namespace than the one handed out. They are char arrays, not string literals
// at the point of use, which is why they are converted with QLatin1String and not QStringLiteral.
constexpr char XmlNamespace[] = "http://www.w3.org/XML/1998/namespace";
// The trailing slash is part of this name, while the XML namespace has none. Namespace names are
// compared character by character, so adding or dropping a slash would make a different namespace.
constexpr char XmlnsNamespace[] = "http://www.w3.org/2000/xmlns/";

// The message table, filled completely by its constructor and handed out as const by errorTexts,
// so it needs no lock once it is built.
struct ErrorTexts
{
    // Indexed by the enumerator's value, with Count as the size. An enumerator added without a
    // matching text below keeps a null QString, which errorText returns without complaint.
    std::array<QString, int(ErrorText::Count)> texts;

    ErrorTexts()
    {
        const QString prefix = QStringLiteral("FastInfoset::ErrorCode: ");
        // Stores by enumerator, so the order of the calls below does not matter, and a second call
        // for the same id would replace the first. UnknownError becomes "FastInfoset::ErrorCode:
        // Unknown error.". A text that ends in a colon and a space, such as the one for
        // EncodedIntegerTooLarge, is only the start of a message and leaves room for a detail
        // after it.
        auto set = [&](ErrorText id, const QString &rest) { texts[int(id)] = prefix + rest; };
        using E = ErrorText;
        set(E::NotFastInfosetDocument, QStringLiteral("Input stream is not a fast infoset document."));
        set(E::UnexpectedEof, QStringLiteral("Unexpeceted EOF error."));
        set(E::UnknownError, QStringLiteral("Unknown error."));
        set(E::ExternalVocabularyNotRegistered, QStringLiteral("External vocabulary referenced by URI is not registered: "));
        set(E::NoExternalVocabularies, QStringLiteral("No external vocabularies registered."));
        set(E::NotationsNotTerminated, QStringLiteral("Notation IIs not terminated correctly."));
        set(E::UnparsedEntitiesNotTerminated, QStringLiteral("Unparsed entities not terminated correctly."));
        set(E::DuplicateAttribute, QStringLiteral("Duplicate attribute present."));
        set(E::NameSurrogatePrefixWithoutNamespace, QStringLiteral("Name surrogate prefix is present when namespace name is absent."));
        set(E::XmlPrefixWithoutXmlNamespace, QStringLiteral("'xml' prefix without an XML namespace name."));
        set(E::XmlPrefixWithOtherNamespace, QStringLiteral("'xml' prefix  with a namespace name other than XML namespace name."));
        set(E::XmlNamespaceWithoutXmlPrefix, QStringLiteral("The XML namespace is not allowed without the XML prefix."));
        set(E::XmlnsNamespaceBound, QStringLiteral("The namespace '") + QLatin1String(XmlnsNamespace)
                                        + QStringLiteral("' cannot be bound to any prefix explicitly."));
        set(E::XmlPrefixLiteralIllegal, QStringLiteral("The literal identifying string for the 'xml' prefix is illegal."));
        set(E::XmlnsPrefixBound, QStringLiteral("The prefix 'xmlns' cannot be bound to any namespace explicitly."));
        set(E::RestrictedAlphabetReserved, QStringLiteral("Restricted alphabet identifiers 2 up to and including 31 are reserved for future use."));
        set(E::RestrictedAlphabetNotPresent, QStringLiteral("Restricted alphabet not present for identifier: "));
        set(E::RestrictedAlphabetNotTerminated, QStringLiteral("Restricted alphabet incorrectly terminated."));
        set(E::RestrictedAlphabetTooSmall, QStringLiteral("Restricted Alphabet must contain 2 or more characters."));
        set(E::DocumentVersionEncodingAlgorithm, QStringLiteral("Document version with encoding algorithm decoding not supported."));
        set(E::IllegalStateIdentifyingStringFirstBit, QStringLiteral("Illegal state when decoding identifying string on first bit."));
        set(E::IllegalStatePrefixFirstBit, QStringLiteral("Illegal state when decoding identifying string for prefix on first bit."));
        set(E::IllegalStateNamespaceNameFirstBit, QStringLiteral("Illegal state when decoding identifying string for namespace name on first bit."));
        set(E::IllegalStateIndexSecondBit, QStringLiteral("Illegal state when decoding index on second bit."));
        set(E::IllegalStateOctetStringSecondBit, QStringLiteral("Illegal state when decoding non empty octet string on second bit."));
        set(E::IllegalStateNonIdentifyingString, QStringLiteral("Illegal state when decoding non identifying string."));
        set(E::IllegalStateOctets, QStringLiteral("Illegal state when decoding octets."));
        set(E::IllegalStateEncodedCharacterString, QStringLiteral("Illegal state for decoding of EncodedCharacterString."));
        set(E::IllegalStateUtf8, QStringLiteral("Illegal state for UTF-8 encoded string."));
        set(E::LengthDelimiterTooSmall, QStringLiteral("Length deliminator too small."));
        set(E::XmlNamespaceLiteralIllegal, QStringLiteral("The literal identifying string for the '") + QLatin1String(XmlNamespace)
                                               + QStringLiteral("' namespace name is illegal."));
        set(E::DuplicateNamespaceAttribute, QStringLiteral("Duplicate namespace attribute entry."));
        set(E::MaximumCharactersReached, QStringLiteral("Maximum number of characters is reached."));
        set(E::ArrayMaximumCapacity, QStringLiteral("Array has reached maximum capacity."));
        set(E::ElementQNameNotInScope, QStringLiteral("Qualified name of EII not in scope."));
        set(E::AttributeQNameNotInScope, QStringLiteral("Qualified name of AII not in scope."));
        set(E::LiteralQNamePrefixWithoutNamespace, QStringLiteral("Literal qualified name with prefix but no namespace name."));
        set(E::EmptyLocalName, QStringLiteral("Local name cannot be empty."));
        set(E::CommentEncodingAlgorithm, QStringLiteral("Comment II with encoding algorithm decoding not supported."));
        set(E::CdataNotSupported, QStringLiteral("CDATA encoding is not supported"));
        set(E::IllegalStateAttributes, QStringLiteral("Illegal state when decoding AIIs."));
        set(E::IllegalStateAttributeValue, QStringLiteral("Illegal state when decoding AII value."));
        set(E::IllegalStateAfterNamespaceAttributes, QStringLiteral("Illegal state when decoding EII after the namespace AIIs."));
        set(E::NamespaceNamesNotTerminated, QStringLiteral("Namespace names of EII not terminated correctly."));
        set(E::SecondDocumentTypeDeclaration, QStringLiteral("A second occurence of a Document Type Declaration II is present."));
        set(E::DtdProcessingInstructionsNotTerminated, QStringLiteral("Processing instruction IIs of Document Type Declaraion II not terminated correctly."));
        set(E::ProcessingInstructionEncodingAlgorithm, QStringLiteral("Processing II with encoding algorithm decoding not supported."));
        set(E::GetAttributeValueInvalidState, QStringLiteral("Method getAttributeValue() called in invalid state."));
        set(E::GetNamespaceCountInvalidState, QStringLiteral("Method getNamespaceCount() called in invalid state."));
        set(E::PiTargetInvalidState, QStringLiteral("Method get PI target called in invalid state."));
        set(E::PiDataInvalidState, QStringLiteral("Method get PI data called in invalid state."));
        set(E::ApplicationAlgorithmDataNotReported, QStringLiteral("Document contains application-defined encoding algorithm data that cannot be reported."));
        set(E::AlgorithmUriNotPresent, QStringLiteral("URI not present for encoding algorithm identifier: "));
        set(E::EncodingAlgorithmReserved, QStringLiteral("Encoding algorithm identifiers 10 up to and including 31 are reserved for future use."));
        set(E::Utf8FourByteError, QStringLiteral("Error while encode character as UTF8 4 byte."));
        set(E::EncodedIntegerTooLarge, QStringLiteral("Encoded integer more than max size: "));
        set(E::NamespaceNotIndexed, QStringLiteral("Namespace URI of local name not indexed: "));
        set(E::PrefixNotIndexed, QStringLiteral("Prefix of local name not indexed: "));
        set(E::UnsupportedBuiltInAlgorithm, QStringLiteral("Unsupported built-in encoding algorithm: "));
        set(E::AlgorithmUriNotInTable, QStringLiteral("Encoding algorithm URI not a member of the encoding algorithm table."));
        set(E::UriUnboundForAttribute, QStringLiteral("URI is unbound for this attribute: "));
        set(E::NamespaceEmpty, QStringLiteral("Namespace cannot be empty."));
        set(E::AttributeWritingNotAllowed, QStringLiteral("Current state does not allow attribute writing."));
        set(E::InvalidUuidString, QStringLiteral("Invalid UUID string: "));
        set(E::EncodingOctetLength, QStringLiteral("Encoding octet length error."));
        set(E::UuidLength, QStringLiteral("Length is not a corresponding to the size of the 'UUID' primitive type."));
        set(E::UnusedBitsTooLarge4, QStringLiteral("The number of unused bits is too large (should be < 4)."));
        set(E::UnusedBitsTooLarge8, QStringLiteral("The number of unused bits is too large (should be < 8)."));
        set(E::DeviceWriteError, QStringLiteral("Write error on the output device: "));
        // Assigned directly and not through set, so this message carries no
        // "FastInfoset::ErrorCode: " prefix. Code that recognises messages by that prefix would
        // not match it.
        texts[int(E::NotImplemented)] = QStringLiteral("Operation is not implemented.");
    }
};

// Function-local statics: built once on first use, safe from any thread and
// free of static-initialisation-order problems.
const ErrorTexts &errorTexts()
{
    static const ErrorTexts instance;
    return instance;
}

// The shared answer for ids out of range. The lookups return references, so they need a string
// that outlives the call; a temporary would leave the caller with a dangling reference.
const QString &emptyString()
{
    static const QString empty;
    return empty;
}

} // namespace

// Always throws, so nothing after a call to it runs. It adds no detail to the text, which suits
// messages that are complete by themselves; a text ending in a colon would reach the catcher
// unfinished.
void illegalState(ErrorText text)
{
    throw FastInfosetIllegalStateError(errorText(text));
}

// Works as illegalState does and differs only in the exception class, which is what lets a handler
// tell the two kinds apart.
void misc(ErrorText text)
{
    throw FastInfosetMiscError(errorText(text));
}

const QString &errorText(ErrorText id)
{
    const int i = int(id);
    // Checked before the table is touched, because indexing a std::array does no check of its own.
    // Count is one past the last message and is rejected as well.
    if (i < 0 || i >= int(ErrorText::Count))
        return emptyString();
    return errorTexts().texts[i];
}

// Fixed notation with ten decimals, whatever the locale: 1.5 gives "1.5000000000". No exponent is
// ever written, so a large value becomes a long row of digits, and a magnitude as small as 1e-11
// comes out as zero.
QString numberText(double value)
{
    return QString::number(value, 'f', 10);
}

// Ids start at 0: the numeric alphabet, then the one for dates and times. The order of the
// characters is part of the format, because X.891 encodes a character as its position in the
// alphabet. In the numeric one "-1.5" is 10, 1, 12, 5. Each alphabet has 15 characters, so
// positions 0 to 14 fit in four bits and the value 15 is left over for padding. Moving, adding or
// removing a character would change how existing documents decode.
const QString &restrictedAlphabet(int id)
{
    static const QString alphabets[BuiltInRestrictedAlphabetCount] = {
        QStringLiteral("0123456789-+.E "),
        QStringLiteral("0123456789-:TZ "),
    };
    if (id < 0 || id >= BuiltInRestrictedAlphabetCount)
        return emptyString();
    return alphabets[id];
}

const QString &xmlPrefix()
{
    static const QString s = QStringLiteral("xml");
    return s;
}

const QString &xmlnsPrefix()
{
    static const QString s = QStringLiteral("xmlns");
    return s;
}

// Converted from the Latin-1 constant on the first call only; later calls return the same string.
const QString &xmlNamespaceName()
{
    static const QString s = QLatin1String(XmlNamespace);
    return s;
}

const QString &xmlnsNamespaceName()
{
    static const QString s = QLatin1String(XmlnsNamespace);
    return s;
}

const QString &utf8EncodingName()
{
    static const QString s = QStringLiteral("UTF-8");
    return s;
}

// The name fixes the byte order as big-endian, so text labelled with it needs no byte order mark.
const QString &utf16beEncodingName()
{
    static const QString s = QStringLiteral("UTF-16BE");
    return s;
}

// Positions count from 1, not 0 as the alphabet ids do. Position 5 reads index 4, the declaration
// with standalone='yes' and no version. The order of the entries is therefore part of the
// contract: a new order would silently pair positions with other declarations.
const QString &xmlDeclaration(int position)
{
    static const QString declarations[XmlDeclarationCount] = {
        QStringLiteral("<?xml encoding='finf'?>"),
        QStringLiteral("<?xml version='1.0' encoding='finf'?>"),
        QStringLiteral("<?xml version='1.1' encoding='finf'?>"),
        QStringLiteral("<?xml encoding='finf' standalone='no'?>"),
        QStringLiteral("<?xml encoding='finf' standalone='yes'?>"),
        QStringLiteral("<?xml version='1.0' encoding='finf' standalone='no'?>"),
        QStringLiteral("<?xml version='1.1' encoding='finf' standalone='no'?>"),
        QStringLiteral("<?xml version='1.0' encoding='finf' standalone='yes'?>"),
        QStringLiteral("<?xml version='1.1' encoding='finf' standalone='yes'?>"),
    };
    // Position 0 must be turned away here too, since it would read index -1 below.
    // XmlDeclarationCount itself is valid and selects the last entry, version 1.1 with
    // standalone='yes'.
    if (position < 1 || position > XmlDeclarationCount)
        return emptyString();
    return declarations[position - 1];
}

} // namespace FastInfoset
} // namespace Kavrin
