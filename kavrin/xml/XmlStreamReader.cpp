/*
 * Reads XML text with one QXmlStreamReader, which pulls its bytes through a small device wrapped
 * around the caller's. The wrapper remembers a failed read, and each method that moves the reader
 * calls checkInput() afterwards to turn that memory into a reader error. The other methods forward
 * to Qt or report on the state left by the last move. The reader holds a plain pointer to the
 * wrapper, so the wrapper is replaced or destroyed only after the reader has let go of it.
 */
#include "kavrin/xml/XmlStreamReader.h"

#include <QIODevice>

namespace Kavrin {

// Passes the caller's device through to Qt and remembers a read that failed:
// Qt takes a failed read for the end of the input, and would then report a
// document cut short as merely incomplete, or one whose last octets were lost
// after the root element as complete.
class XmlStreamReaderInput : public QIODevice
{
public:
    explicit XmlStreamReaderInput(QIODevice *source) : m_source(source)
    {
        // QIODevice refuses to read until it is opened. Unbuffered keeps this layer from holding
        // octets of its own, so atEnd() and bytesAvailable() can simply ask the source.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    QIODevice *source() const { return m_source; }
    bool failed() const { return m_failed; }

    // Reported as sequential even over a file, because seeking is not passed on to the source.
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_source->atEnd(); }
    qint64 bytesAvailable() const override { return m_source->bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = m_source->read(data, maxSize);
        if (n < 0) {
            // The flag is never cleared, so one check after a call that read many times still sees
            // the failure. A new device gets a new wrapper and starts with a clean flag.
            m_failed = true;
            setErrorString(m_source->errorString());
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Not owned; it must stay alive while the reader may still read from it.
    QIODevice *m_source;
    bool m_failed = false;
};

XmlStreamReader::XmlStreamReader(QIODevice *device)
    : IXmlStreamReader(nullptr)
{
    setDevice(device);
}

// Defined here because the unique_ptr needs the complete XmlStreamReaderInput to delete it. The
// reader member is declared after the wrapper and is therefore destroyed first.
XmlStreamReader::~XmlStreamReader() = default;

void XmlStreamReader::setDevice(QIODevice *device)
{
    // The reader is switched to the new wrapper before the old one is destroyed by the move, so it
    // never points at a deleted device. A null device leaves both without input.
    std::unique_ptr<XmlStreamReaderInput> input(device ? new XmlStreamReaderInput(device) : nullptr);
    m_reader.setDevice(input.get());
    m_input = std::move(input);
}

// Gives back the caller's own device; asking the Qt reader would return the wrapper.
QIODevice *XmlStreamReader::device() const { return m_input ? m_input->source() : nullptr; }

void XmlStreamReader::clear()
{
    // The reader drops its device first, and then the wrapper can go.
    m_reader.clear();
    m_input.reset();
}

bool XmlStreamReader::atEnd() const { return m_reader.atEnd(); }

// Other errors, such as malformed markup, are kept as Qt reported them. Raising the error makes it
// a custom one, so later calls fail the condition and do not raise it again.
void XmlStreamReader::checkInput()
{
    // Whatever token Qt made of the input it got, the input is broken: the
    // device's failure is the error, and reading stops there.
    if (m_input && m_input->failed()
        && (m_reader.error() == QXmlStreamReader::NoError
            || m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError))
        m_reader.raiseError(m_input->errorString());
}

XmlStreamReader::TokenType XmlStreamReader::readNext()
{
    m_reader.readNext();
    checkInput();
    // Asked again after the check, because a raised error changes the token to Invalid; the value
    // readNext() returned could be out of date.
    return m_reader.tokenType();
}

bool XmlStreamReader::readNextStartElement()
{
    const bool found = m_reader.readNextStartElement();
    checkInput();
    // Qt may have found an element although the device failed during the same call, so the error
    // has to be tested as well.
    return found && !hasError();
}

void XmlStreamReader::skipCurrentElement()
{
    m_reader.skipCurrentElement();
    checkInput();
}

XmlStreamReader::TokenType XmlStreamReader::tokenType() { return m_reader.tokenType(); }
QString XmlStreamReader::tokenString() { return m_reader.tokenString(); }
void XmlStreamReader::setNamespaceProcessing(bool enabled) { m_reader.setNamespaceProcessing(enabled); }
bool XmlStreamReader::namespaceProcessing() const { return m_reader.namespaceProcessing(); }
bool XmlStreamReader::isWhitespace() const { return m_reader.isWhitespace(); }
bool XmlStreamReader::isCDATA() const { return m_reader.isCDATA(); }
bool XmlStreamReader::isStandaloneDocument() const { return m_reader.isStandaloneDocument(); }
// This and the other getters returning QStringSubset copy no text. Call toString() on the result
// to keep it beyond the next read.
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
