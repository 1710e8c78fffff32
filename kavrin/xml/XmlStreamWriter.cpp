/*
 * Writes XML text by forwarding to one QXmlStreamWriter, which keeps the open elements and the
 * output device. Three things are worked out here first: typed values become text through the kvr_
 * functions, a document type declaration is put together from its parts, and an element with an
 * explicit prefix gets its binding declared on its own tag. A rejected declaration never reaches
 * Qt, so it is remembered in m_rejectedDtd and reported by hasError() along with Qt's own errors.
 * Callers learn of failures by asking hasError(), since the write methods return nothing.
 */
#include "kavrin/xml/XmlStreamWriter.h"

#include "kavrin/xml/XmlStreamGlobal.h"

namespace Kavrin {

XmlStreamWriter::XmlStreamWriter(QIODevice *device)
    : IXmlStreamWriter(nullptr)
    , m_writer(device)
{
}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::setDevice(QIODevice *device) { m_writer.setDevice(device); }
QIODevice *XmlStreamWriter::device() const { return m_writer.device(); }
void XmlStreamWriter::setAutoFormatting(bool enabled) { m_writer.setAutoFormatting(enabled); }
bool XmlStreamWriter::autoFormatting() const { return m_writer.autoFormatting(); }
void XmlStreamWriter::setAutoFormattingIndent(int spacesOrTabs) { m_writer.setAutoFormattingIndent(spacesOrTabs); }
int XmlStreamWriter::autoFormattingIndent() const { return m_writer.autoFormattingIndent(); }
void XmlStreamWriter::writeAttribute(const QXmlStreamAttribute &attribute) { m_writer.writeAttribute(attribute); }

void XmlStreamWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    m_writer.writeAttribute(namespaceUri, name, value);
}

void XmlStreamWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    m_writer.writeAttribute(qualifiedName, value);
}

// Shares kvr_realToString's text form: 3.0 is written as 3 and 0.1 as 0.10000000000000001.
void XmlStreamWriter::writeRealAttribute(const QString &qualifiedName, double value)
{
    m_writer.writeAttribute(qualifiedName, kvr_realToString(value));
}

void XmlStreamWriter::writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value)
{
    // Goes through the virtual writeAttribute(), so a subclass overriding that also receives the
    // typed values. A variant that has no text form still produces the attribute, with an empty
    // value.
    writeAttribute(namespaceUri, name, kvr_variantToString(value));
}

void XmlStreamWriter::writeAttributeValue(const QString &qualifiedName, const QVariant &value)
{
    writeAttribute(qualifiedName, kvr_variantToString(value));
}

void XmlStreamWriter::writeAttributes(const QXmlStreamAttributes &attributes) { m_writer.writeAttributes(attributes); }
void XmlStreamWriter::writeCDATA(const QString &text) { m_writer.writeCDATA(text); }
void XmlStreamWriter::writeCharacters(const QString &text) { m_writer.writeCharacters(text); }
void XmlStreamWriter::writeComment(const QString &text) { m_writer.writeComment(text); }

// Appends a space and the quoted identifier to out, choosing the mark that the identifier does not
// contain: a"b becomes 'a"b', and an empty one becomes "". Both marks are looked for before
// anything is appended, so out is unchanged when false is returned.
static bool quoteIdentifier(const QString &id, QString &out)
{
    const bool hasDouble = id.contains(u'"');
    const bool hasSingle = id.contains(u'\'');
    if (hasDouble && hasSingle)
        return false;
    const QChar quote = hasDouble ? u'\'' : u'"';
    out += u' ';
    out += quote;
    out += id;
    out += quote;
    return true;
}

// Builds the whole declaration in a local string, so a rejected identifier leaves no partial
// output. With name x, public identifier P and no system identifier the result is <!DOCTYPE x
// PUBLIC "P" "">; with neither identifier it is <!DOCTYPE x>. An empty name is replaced by the
// fixed word dtdname, because the declaration needs one.
void XmlStreamWriter::writeDTD(const QString &name, const QString &systemId, const QString &publicId)
{
    QString dtd = name.isEmpty() ? QStringLiteral("<!DOCTYPE dtdname")
                                 : QStringLiteral("<!DOCTYPE ") + name;
    bool ok = true;
    if (!publicId.isEmpty()) {
        // An external identifier with a public part always carries a system
        // literal too, possibly empty.
        dtd += QStringLiteral(" PUBLIC");
        ok = quoteIdentifier(publicId, dtd) && quoteIdentifier(systemId, dtd);
    } else if (!systemId.isEmpty()) {
        dtd += QStringLiteral(" SYSTEM");
        ok = quoteIdentifier(systemId, dtd);
    }
    if (!ok) {
        // Stays set from here on; neither setDevice() nor a later accepted declaration resets it.
        m_rejectedDtd = true;
        return;
    }
    dtd += u'>';
    m_writer.writeDTD(dtd);
}

// Must follow directly after the start or empty tag is written, as Qt attaches the declaration to
// the tag that is still open. It does not look at enclosing elements, so a nested element with the
// same prefix and namespace repeats the binding.
void XmlStreamWriter::declareFor(const QString &prefix, const QString &namespaceUri)
{
    if (prefix.isEmpty())
        m_writer.writeDefaultNamespace(namespaceUri);
    else
        m_writer.writeNamespace(namespaceUri, prefix);
}

// Prefix k, name a and namespace urn:x give <k:a xmlns:k="urn:x"/>; with an empty prefix the
// result is <a xmlns="urn:x"/>. The namespace comes last here but first in the two-argument
// overload, and as all are strings the compiler will not notice a mix-up.
void XmlStreamWriter::writeEmptyElement(const QString &prefix, const QString &localName, const QString &namespaceUri)
{
    // A prefix needs a namespace to be bound to; without one the element is
    // written in no namespace.
    if (namespaceUri.isEmpty()) {
        m_writer.writeEmptyElement(localName);
        return;
    }
    // The binding is declared once the tag is open, so that it lands on this
    // element and not on a start tag still waiting to be closed.
    m_writer.writeEmptyElement(prefix.isEmpty() ? localName : prefix + u':' + localName);
    declareFor(prefix, namespaceUri);
}

// Leaves the prefix to Qt, which reuses one already bound to the namespace or makes one up. Use
// the three-argument form when the prefix itself matters.
void XmlStreamWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    m_writer.writeEmptyElement(namespaceUri, name);
}

void XmlStreamWriter::writeEmptyElement(const QString &qualifiedName) { m_writer.writeEmptyElement(qualifiedName); }

void XmlStreamWriter::writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
{
    m_writer.writeTextElement(namespaceUri, name, text);
}

void XmlStreamWriter::writeTextElement(const QString &qualifiedName, const QString &text)
{
    m_writer.writeTextElement(qualifiedName, text);
}

void XmlStreamWriter::writeEndDocument() { m_writer.writeEndDocument(); }
void XmlStreamWriter::writeEndElement() { m_writer.writeEndElement(); }
void XmlStreamWriter::writeEntityReference(const QString &name) { m_writer.writeEntityReference(name); }

// With an empty prefix Qt generates one; it does not set the default namespace, which is why
// declareFor() tells the two cases apart.
void XmlStreamWriter::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    m_writer.writeNamespace(namespaceUri, prefix);
}

void XmlStreamWriter::writeDefaultNamespace(const QString &namespaceUri) { m_writer.writeDefaultNamespace(namespaceUri); }

void XmlStreamWriter::writeProcessingInstruction(const QString &target, const QString &data)
{
    m_writer.writeProcessingInstruction(target, data);
}

void XmlStreamWriter::writeStartDocument(const QString &version, bool standalone)
{
    m_writer.writeStartDocument(version, standalone);
}

void XmlStreamWriter::writeStartDocument(const QString &version) { m_writer.writeStartDocument(version); }
void XmlStreamWriter::writeStartDocument() { m_writer.writeStartDocument(); }

// Follows the same rules as the three-argument writeEmptyElement(): without a namespace the prefix
// is dropped, otherwise the tag is opened first and the binding declared on it. The element stays
// open until writeEndElement().
void XmlStreamWriter::writeStartElement(const QString &prefix, const QString &localName, const QString &namespaceUri)
{
    if (namespaceUri.isEmpty()) {
        m_writer.writeStartElement(localName);
        return;
    }
    m_writer.writeStartElement(prefix.isEmpty() ? localName : prefix + u':' + localName);
    declareFor(prefix, namespaceUri);
}

void XmlStreamWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    m_writer.writeStartElement(namespaceUri, name);
}

void XmlStreamWriter::writeStartElement(const QString &qualifiedName) { m_writer.writeStartElement(qualifiedName); }
// Takes Qt's reader and not the family's reader interface, so a token from the latter cannot be
// copied this way.
void XmlStreamWriter::writeCurrentToken(const QXmlStreamReader &reader) { m_writer.writeCurrentToken(reader); }
// Qt's writer knows nothing of a declaration that was held back, so both sources have to be
// combined.
bool XmlStreamWriter::hasError() const { return m_writer.hasError() || m_rejectedDtd; }

} // namespace Kavrin
