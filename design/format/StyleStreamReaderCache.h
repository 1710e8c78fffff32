#pragma once

#include "kavrin/xml/IXmlStreamReader.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Kavrin {
class FastInfosetStreamReader;
}

// Stands between the design file reader and a stream reader and keeps the
// current element's attribute list until the stream moves on. The element
// readers ask for the attributes many times per element, and the Fast
// Infoset reader converts every typed value to text on each request.
class StyleStreamReaderCache : public Kavrin::IXmlStreamReader
{
public:
    // stream is not owned and must outlive the cache.
    explicit StyleStreamReaderCache(Kavrin::IXmlStreamReader *stream);
    ~StyleStreamReaderCache() override;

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

    // The stream when it reads Fast Infoset, else null.
    Kavrin::FastInfosetStreamReader *fastInfoset() const { return m_fastInfoset; }

    // Reals made from Fast Infoset values the stream repeats from its value
    // table, by table position: a document's coordinates repeat a lot, and
    // each text then is parsed once. Not-a-number marks a position not yet
    // seen; the reader's reals are always finite.
    bool tableReal(int position, double &value) const
    {
        const size_t page = size_t(position) >> TablePageBits;
        if (position < 0 || page >= m_tableReals.size() || !m_tableReals[page])
            return false;
        const double kept = m_tableReals[page][size_t(position) & (TablePageSize - 1)];
        if (std::isnan(kept))
            return false;
        value = kept;
        return true;
    }
    void setTableReal(int position, double value);

private:
    // Asks for the reals kept for the start element's table values: the
    // element readers look them up after the object is made, and by then
    // they have come from memory.
    void prefetchTableReals() const;

    Kavrin::IXmlStreamReader *m_stream;
    Kavrin::FastInfosetStreamReader *m_fastInfoset;
    QXmlStreamAttributes m_attributes;
    bool m_cached = false;
    // In pages, made as positions come: no copies as the table grows.
    static constexpr int TablePageBits = 12;
    static constexpr size_t TablePageSize = size_t(1) << TablePageBits;
    std::vector<std::unique_ptr<double[]>> m_tableReals;
};
