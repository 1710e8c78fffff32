/*
 * Gives every reader operation a neutral default body, so that a subclass overrides just what it
 * supports. The defaults hold no state: setters ignore their argument, and getters return null,
 * zero, false, no token or empty values, apart from atEnd() and hasError(), which return true.
 * Only the attribute lookups do real work, by searching the list that attributes() returns.
 */
#include "kavrin/xml/IXmlStreamReader.h"

namespace Kavrin {

IXmlStreamReader::IXmlStreamReader(QObject *parent)
    : QObject(parent)
{
}

IXmlStreamReader::~IXmlStreamReader() = default;

void IXmlStreamReader::setDevice(QIODevice *) {}
QIODevice *IXmlStreamReader::device() const { return nullptr; }
void IXmlStreamReader::clear() {}
// True ends a loop on !atEnd() before its first pass, so a subclass that overrides readNext() has
// to override this too.
bool IXmlStreamReader::atEnd() const { return true; }
IXmlStreamReader::TokenType IXmlStreamReader::readNext() { return QXmlStreamReader::NoToken; }
bool IXmlStreamReader::readNextStartElement() { return false; }
void IXmlStreamReader::skipCurrentElement() {}
IXmlStreamReader::TokenType IXmlStreamReader::tokenType() { return QXmlStreamReader::NoToken; }
QString IXmlStreamReader::tokenString() { return QString(); }
void IXmlStreamReader::setNamespaceProcessing(bool) {}
// Stays false whatever setNamespaceProcessing() was given.
bool IXmlStreamReader::namespaceProcessing() const { return false; }
bool IXmlStreamReader::isWhitespace() const { return false; }
bool IXmlStreamReader::isCDATA() const { return false; }
bool IXmlStreamReader::isStandaloneDocument() const { return false; }
QStringSubset IXmlStreamReader::documentVersion() { return {}; }
QStringSubset IXmlStreamReader::documentEncoding() { return {}; }
qint64 IXmlStreamReader::lineNumber() const { return 0; }
qint64 IXmlStreamReader::columnNumber() const { return 0; }
qint64 IXmlStreamReader::characterOffset() const { return 0; }
QXmlStreamAttributes IXmlStreamReader::attributes() { return QXmlStreamAttributes(); }

// The lookups work on whatever list the implementation's attributes() gives;
// they are logically read-only, so the const ones may call it.
bool IXmlStreamReader::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    const QXmlStreamAttributes list = const_cast<IXmlStreamReader *>(this)->attributes();
    // value() gives a null string when nothing matches, and that is the test for a missing
    // attribute.
    return !list.value(namespaceUri, name).isNull();
}

bool IXmlStreamReader::hasAttribute(const QString &qualifiedName) const
{
    const QXmlStreamAttributes list = const_cast<IXmlStreamReader *>(this)->attributes();
    // Compares the name as written, prefix included, so the same attribute under another prefix is
    // not found.
    return !list.value(qualifiedName).isNull();
}

// A missing attribute gives a valid variant holding an empty string.
QVariant IXmlStreamReader::attributeValue(const QString &namespaceUri, const QString &name)
{
    const QXmlStreamAttributes list = attributes();
    // toString() copies the text, since what value() returns may refer to the local list, which is
    // gone after the return.
    return QVariant(list.value(namespaceUri, name).toString());
}

QVariant IXmlStreamReader::attributeValue(const QString &qualifiedName)
{
    const QXmlStreamAttributes list = attributes();
    return QVariant(list.value(qualifiedName).toString());
}

QStringSubset IXmlStreamReader::name() { return {}; }
QStringSubset IXmlStreamReader::namespaceUri() { return {}; }
QStringSubset IXmlStreamReader::qualifiedName() { return {}; }
QStringSubset IXmlStreamReader::prefix() { return {}; }
QStringSubset IXmlStreamReader::processingInstructionTarget() { return {}; }
QStringSubset IXmlStreamReader::processingInstructionData() { return {}; }
QStringSubset IXmlStreamReader::text() { return {}; }
QList<QXmlStreamNamespaceDeclaration> IXmlStreamReader::namespaceDeclarations() { return {}; }
QList<QXmlStreamNotationDeclaration> IXmlStreamReader::notationDeclarations() { return {}; }
QList<QXmlStreamEntityDeclaration> IXmlStreamReader::entityDeclarations() { return {}; }
QStringSubset IXmlStreamReader::dtdName() { return {}; }
QStringSubset IXmlStreamReader::dtdPublicId() { return {}; }
QStringSubset IXmlStreamReader::dtdSystemId() { return {}; }
int IXmlStreamReader::entityExpansionLimit() const { return 0; }
void IXmlStreamReader::setEntityExpansionLimit(int) {}
QString IXmlStreamReader::errorString() { return QString(); }
// True although errorString() is empty: a caller that checks after its loop sees a failure and not
// an empty document.
bool IXmlStreamReader::hasError() const { return true; }

} // namespace Kavrin
