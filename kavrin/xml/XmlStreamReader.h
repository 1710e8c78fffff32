#pragma once

#include "kavrin/xml/IXmlStreamReader.h"

#include <QXmlStreamReader>

#include <memory>

namespace Kavrin {

class XmlStreamReaderInput;

// Plain XML text through the family's reader interface: a thin shell around
// one QXmlStreamReader on a device the caller owns and has opened. Errors,
// positions and tokens are Qt's own, except that a read the device fails is
// an error with the device's error text, never an end of the input.
class XmlStreamReader : public IXmlStreamReader
{
public:
    explicit XmlStreamReader(QIODevice *device);
    ~XmlStreamReader() override;

    void setDevice(QIODevice *device) override;
    QIODevice *device() const override;
    void clear() override;
    bool atEnd() const override;
    TokenType readNext() override;
    bool readNextStartElement() override;
    void skipCurrentElement() override;
    TokenType tokenType() override;
    QString tokenString() override;
    void setNamespaceProcessing(bool enabled) override;
    bool namespaceProcessing() const override;
    bool isWhitespace() const override;
    bool isCDATA() const override;
    bool isStandaloneDocument() const override;
    QStringSubset documentVersion() override;
    QStringSubset documentEncoding() override;
    qint64 lineNumber() const override;
    qint64 columnNumber() const override;
    qint64 characterOffset() const override;
    QXmlStreamAttributes attributes() override;
    QStringSubset name() override;
    QStringSubset namespaceUri() override;
    QStringSubset qualifiedName() override;
    QStringSubset prefix() override;
    QStringSubset processingInstructionTarget() override;
    QStringSubset processingInstructionData() override;
    QStringSubset text() override;
    QList<QXmlStreamNamespaceDeclaration> namespaceDeclarations() override;
    QList<QXmlStreamNotationDeclaration> notationDeclarations() override;
    QList<QXmlStreamEntityDeclaration> entityDeclarations() override;
    QStringSubset dtdName() override;
    QStringSubset dtdPublicId() override;
    QStringSubset dtdSystemId() override;
    int entityExpansionLimit() const override;
    void setEntityExpansionLimit(int limit) override;
    QString errorString() override;
    bool hasError() const override;

    // The attribute lookups keep the interface's defaults, which work on the
    // list attributes() returns.
    using IXmlStreamReader::hasAttribute;
    using IXmlStreamReader::attributeValue;

private:
    void checkInput();

    // Qt reads the caller's device through this, so that a failed read is
    // told from the end of the input.
    std::unique_ptr<XmlStreamReaderInput> m_input;
    QXmlStreamReader m_reader;
};

} // namespace Kavrin
