#include "kavrin/xml/XmlStreamReader.h"

namespace Kavrin {

XmlStreamReader::XmlStreamReader(QIODevice *device)
    : IXmlStreamReader(nullptr)
    , m_reader(device)
{
}

XmlStreamReader::~XmlStreamReader() = default;

void XmlStreamReader::setDevice(QIODevice *device) { m_reader.setDevice(device); }
QIODevice *XmlStreamReader::device() const { return m_reader.device(); }
void XmlStreamReader::clear() { m_reader.clear(); }
bool XmlStreamReader::atEnd() const { return m_reader.atEnd(); }
XmlStreamReader::TokenType XmlStreamReader::readNext() { return m_reader.readNext(); }
bool XmlStreamReader::readNextStartElement() { return m_reader.readNextStartElement(); }
void XmlStreamReader::skipCurrentElement() { m_reader.skipCurrentElement(); }
XmlStreamReader::TokenType XmlStreamReader::tokenType() { return m_reader.tokenType(); }
QString XmlStreamReader::tokenString() { return m_reader.tokenString(); }
void XmlStreamReader::setNamespaceProcessing(bool enabled) { m_reader.setNamespaceProcessing(enabled); }
bool XmlStreamReader::namespaceProcessing() const { return m_reader.namespaceProcessing(); }
bool XmlStreamReader::isWhitespace() const { return m_reader.isWhitespace(); }
bool XmlStreamReader::isCDATA() const { return m_reader.isCDATA(); }
bool XmlStreamReader::isStandaloneDocument() const { return m_reader.isStandaloneDocument(); }
QStringSubset XmlStreamReader::documentVersion() { return QStringSubset(m_reader.documentVersion()); }
QStringSubset XmlStreamReader::documentEncoding() { return QStringSubset(m_reader.documentEncoding()); }
qint64 XmlStreamReader::lineNumber() const { return m_reader.lineNumber(); }
qint64 XmlStreamReader::columnNumber() const { return m_reader.columnNumber(); }
qint64 XmlStreamReader::characterOffset() const { return m_reader.characterOffset(); }
QXmlStreamAttributes XmlStreamReader::attributes() { return m_reader.attributes(); }
QStringSubset XmlStreamReader::name() { return QStringSubset(m_reader.name()); }
QStringSubset XmlStreamReader::namespaceUri() { return QStringSubset(m_reader.namespaceUri()); }
QStringSubset XmlStreamReader::qualifiedName() { return QStringSubset(m_reader.qualifiedName()); }
QStringSubset XmlStreamReader::prefix() { return QStringSubset(m_reader.prefix()); }
QStringSubset XmlStreamReader::processingInstructionTarget() { return QStringSubset(m_reader.processingInstructionTarget()); }
QStringSubset XmlStreamReader::processingInstructionData() { return QStringSubset(m_reader.processingInstructionData()); }
QStringSubset XmlStreamReader::text() { return QStringSubset(m_reader.text()); }
QList<QXmlStreamNamespaceDeclaration> XmlStreamReader::namespaceDeclarations() { return m_reader.namespaceDeclarations(); }
QList<QXmlStreamNotationDeclaration> XmlStreamReader::notationDeclarations() { return m_reader.notationDeclarations(); }
QList<QXmlStreamEntityDeclaration> XmlStreamReader::entityDeclarations() { return m_reader.entityDeclarations(); }
QStringSubset XmlStreamReader::dtdName() { return QStringSubset(m_reader.dtdName()); }
QStringSubset XmlStreamReader::dtdPublicId() { return QStringSubset(m_reader.dtdPublicId()); }
QStringSubset XmlStreamReader::dtdSystemId() { return QStringSubset(m_reader.dtdSystemId()); }
int XmlStreamReader::entityExpansionLimit() const { return m_reader.entityExpansionLimit(); }
void XmlStreamReader::setEntityExpansionLimit(int limit) { m_reader.setEntityExpansionLimit(limit); }
QString XmlStreamReader::errorString() { return m_reader.errorString(); }
bool XmlStreamReader::hasError() const { return m_reader.error() != QXmlStreamReader::NoError; }

} // namespace Kavrin
