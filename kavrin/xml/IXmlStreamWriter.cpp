/*
 * Gives the writer operations empty default bodies, so that output appears only where a subclass
 * supplies it. Setters ignore their argument, getters return null, false or zero, and hasError()
 * returns true. The one default with work to do is writeRealAttribute(), which turns a number into
 * text and passes it to writeAttribute().
 */
#include "kavrin/xml/IXmlStreamWriter.h"

#include "kavrin/xml/XmlStreamGlobal.h"

namespace Kavrin {

IXmlStreamWriter::IXmlStreamWriter(QObject *parent)
    : QObject(parent)
{
}

IXmlStreamWriter::~IXmlStreamWriter() = default;

void IXmlStreamWriter::setDevice(QIODevice *) {}
// Null even after setDevice(), which keeps nothing.
QIODevice *IXmlStreamWriter::device() const { return nullptr; }
void IXmlStreamWriter::setAutoFormatting(bool) {}
bool IXmlStreamWriter::autoFormatting() const { return false; }
void IXmlStreamWriter::setAutoFormattingIndent(int) {}
int IXmlStreamWriter::autoFormattingIndent() const { return 0; }
void IXmlStreamWriter::writeAttribute(const QXmlStreamAttribute &) {}
void IXmlStreamWriter::writeAttribute(const QString &, const QString &, const QString &) {}
void IXmlStreamWriter::writeAttribute(const QString &, const QString &) {}

// Formats through kvr_realToString() and hands over to the overload that takes a qualified name
// and text. With the empty body above, the converted text is dropped.
void IXmlStreamWriter::writeRealAttribute(const QString &qualifiedName, double value)
{
    writeAttribute(qualifiedName, kvr_realToString(value));
}

// The value is not turned into text and passed to writeAttribute(), so a subclass must decide
// itself how a QVariant is written.
void IXmlStreamWriter::writeAttributeValue(const QString &, const QString &, const QVariant &) {}
void IXmlStreamWriter::writeAttributeValue(const QString &, const QVariant &) {}
void IXmlStreamWriter::writeAttributes(const QXmlStreamAttributes &) {}
void IXmlStreamWriter::writeCDATA(const QString &) {}
void IXmlStreamWriter::writeCharacters(const QString &) {}
void IXmlStreamWriter::writeComment(const QString &) {}
void IXmlStreamWriter::writeDTD(const QString &, const QString &, const QString &) {}
void IXmlStreamWriter::writeEmptyElement(const QString &, const QString &, const QString &) {}
void IXmlStreamWriter::writeEmptyElement(const QString &, const QString &) {}
void IXmlStreamWriter::writeEmptyElement(const QString &) {}
// Not built from writeStartElement(), writeCharacters() and writeEndElement(), so a subclass that
// has those three still needs its own body here.
void IXmlStreamWriter::writeTextElement(const QString &, const QString &, const QString &) {}
void IXmlStreamWriter::writeTextElement(const QString &, const QString &) {}
void IXmlStreamWriter::writeEndDocument() {}
void IXmlStreamWriter::writeEndElement() {}
void IXmlStreamWriter::writeEntityReference(const QString &) {}
void IXmlStreamWriter::writeNamespace(const QString &, const QString &) {}
void IXmlStreamWriter::writeDefaultNamespace(const QString &) {}
void IXmlStreamWriter::writeProcessingInstruction(const QString &, const QString &) {}
void IXmlStreamWriter::writeStartDocument(const QString &, bool) {}
void IXmlStreamWriter::writeStartDocument(const QString &) {}
void IXmlStreamWriter::writeStartDocument() {}
void IXmlStreamWriter::writeStartElement(const QString &, const QString &, const QString &) {}
void IXmlStreamWriter::writeStartElement(const QString &, const QString &) {}
void IXmlStreamWriter::writeStartElement(const QString &) {}
void IXmlStreamWriter::writeCurrentToken(const QXmlStreamReader &) {}
// True from the start, so a caller that checks a writer implementing nothing sees a failure
// instead of taking silence for success.
bool IXmlStreamWriter::hasError() const { return true; }

} // namespace Kavrin
