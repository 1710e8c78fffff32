#pragma once

#include "kavrin/xml/FastInfosetException.h"
#include "kavrin/xml/IXmlStreamReader.h"

#include <QHash>

#include <memory>

namespace Kavrin {

class EncodingAlgorithm;
class FastInfosetStreamReaderPrivate;

// Reads Fast Infoset (ITU-T X.891 binary XML) through the family's reader
// interface. Attribute values stored with an encoding algorithm keep their
// type: attributeValue() returns int, double, QUuid, QByteArray ... while
// attributes() gives every value as text.
//
// Nothing is thrown to the caller. The first error, from the document or
// from a call on the wrong token, is kept: hasError(), error() and
// errorString() report it and readNext() answers Invalid until setDevice()
// or clear().
class FastInfosetStreamReader : public IXmlStreamReader
{
    Q_OBJECT

public:
    // Opens the file itself; when it cannot be opened the reader has no
    // device and readNext() gives Invalid without an error.
    FastInfosetStreamReader(const QString &fileName, QObject *parent);
    // The device stays the caller's, who opens it for reading.
    explicit FastInfosetStreamReader(QIODevice *device, QObject *parent = nullptr);
    explicit FastInfosetStreamReader(QObject *parent = nullptr);
    ~FastInfosetStreamReader() override;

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
    bool hasAttribute(const QString &namespaceUri, const QString &name) const override;
    bool hasAttribute(const QString &qualifiedName) const override;
    // The stored value: typed for encoded values, QString otherwise; an
    // invalid QVariant when there is no such attribute.
    QVariant attributeValue(const QString &namespaceUri, const QString &name) override;
    QVariant attributeValue(const QString &qualifiedName) override;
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

    FastInfoset::ErrorCode error() const;

    // The current start element's attributes by position, for loaders that
    // take many values per element: their number, the qualified name and the
    // value as attributeValue() gives it. Nothing (0, empty, invalid) on
    // other tokens or for a position out of range; no error is recorded.
    int attributeCount() const;
    QStringView attributeQualifiedName(int index) const;
    QVariant attributeValueAt(int index) const;
    // The value's characters when it is stored as text, without a copy of
    // the variant; null for a typed value. Valid until the next readNext().
    QStringView attributeTextAt(int index) const;
    // Where the element repeats a value from the attribute value table, its
    // position there, else -1. A position stands for the same text for the
    // rest of the document, so readers may keep what they make of it. Past
    // the 64th attribute of an element, -1 always: a reader then makes it
    // again.
    int attributeTablePosition(int index) const;
    // Bit i set where attributeTablePosition(i) gives a position: the
    // attributes to ask for it, without asking for every one.
    quint64 attributeTableMask() const;
    // The position of the first attribute of this qualified name, or -1.
    int attributeIndex(QLatin1StringView qualifiedName) const;
    // The current start element's qualified names united as bits, as
    // FastInfosetQName::lookupBit() gives them: a name whose bit is clear is
    // none of them. 0 on other tokens.
    quint64 attributeNameMask() const;

    bool isStartDocument() const;
    bool isEndDocument() const;
    bool isStartElement() const;
    bool isEndElement() const;
    bool isCharacters() const;
    bool isComment() const;
    bool isDTD() const;
    bool isEntityReference() const;
    bool isProcessingInstruction() const;

    // Algorithms for identifiers of 32 and more, by URI; not owned. Kept
    // until the next setDevice() or clear().
    void setApplicationAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms);

private:
    friend class FastInfosetStreamReaderPrivate;
    std::unique_ptr<FastInfosetStreamReaderPrivate> d;
};

} // namespace Kavrin
