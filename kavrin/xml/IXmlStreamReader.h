/*
 * Declares the interface for pulling XML tokens: a caller sets a device, advances with readNext()
 * or readNextStartElement(), and asks about the current token through the other calls.
 * Implementations derive from it and override the operations they support, while the rest fall
 * back to the base bodies.
 */
#pragma once

#include "kavrin/xml/QStringSubset.h"
#include "kavrin/xml/XmlStreamGlobal.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QXmlStreamReader>

// A forward declaration is enough, as only pointers to QIODevice appear here.
class QIODevice;

namespace Kavrin {

// Pull reader over XML, mirroring QXmlStreamReader with virtual operations so
// that loaders work unchanged on plain XML and on Fast Infoset. Every
// operation has a default body; a reader that implements nothing reports
// itself as failed and finished.
class IXmlStreamReader : public QObject
{
public:
    using TokenType = QXmlStreamReader::TokenType;

    explicit IXmlStreamReader(QObject *parent = nullptr);
    ~IXmlStreamReader() override;

    virtual void setDevice(QIODevice *device);
    virtual QIODevice *device() const;
    virtual void clear();
    virtual bool atEnd() const;
    virtual TokenType readNext();
    virtual bool readNextStartElement();
    virtual void skipCurrentElement();
    virtual TokenType tokenType();
    virtual QString tokenString();
    virtual void setNamespaceProcessing(bool enabled);
    virtual bool namespaceProcessing() const;
    virtual bool isWhitespace() const;
    virtual bool isCDATA() const;
    virtual bool isStandaloneDocument() const;
    virtual QStringSubset documentVersion();
    virtual QStringSubset documentEncoding();
    virtual qint64 lineNumber() const;
    virtual qint64 columnNumber() const;
    virtual qint64 characterOffset() const;
    // The default hasAttribute() and attributeValue() bodies read this list, so overriding it
    // alone makes all four lookups work.
    virtual QXmlStreamAttributes attributes();
    // Overriding one overload hides the other in the derived class, unless that is overridden too
    // or brought back by a using declaration.
    virtual bool hasAttribute(const QString &namespaceUri, const QString &name) const;
    virtual bool hasAttribute(const QString &qualifiedName) const;
    // The default gives the attribute's text; the QVariant leaves an override free to return a
    // typed value.
    virtual QVariant attributeValue(const QString &namespaceUri, const QString &name);
    virtual QVariant attributeValue(const QString &qualifiedName);
    virtual QStringSubset name();
    virtual QStringSubset namespaceUri();
    virtual QStringSubset qualifiedName();
    virtual QStringSubset prefix();
    virtual QStringSubset processingInstructionTarget();
    virtual QStringSubset processingInstructionData();
    virtual QStringSubset text();
    virtual QList<QXmlStreamNamespaceDeclaration> namespaceDeclarations();
    virtual QList<QXmlStreamNotationDeclaration> notationDeclarations();
    virtual QList<QXmlStreamEntityDeclaration> entityDeclarations();
    virtual QStringSubset dtdName();
    virtual QStringSubset dtdPublicId();
    virtual QStringSubset dtdSystemId();
    virtual int entityExpansionLimit() const;
    virtual void setEntityExpansionLimit(int limit);
    virtual QString errorString();
    virtual bool hasError() const;

};

} // namespace Kavrin
