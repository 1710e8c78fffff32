/*
 * Forwards stream reader calls to the wrapped stream and keeps two things on the way: the current
 * element's attribute list and the reals already parsed for value table positions. Calls that move
 * the stream drop the list first, and the next attributes() call fetches it again. The reals live
 * longer, because a table position keeps its meaning across elements; setDevice() and clear() drop
 * them. Once a start element is reached, the reals its attributes refer to are prefetched, ready
 * for the tableReal() lookups that follow.
 */
#include "design/format/StyleStreamReaderCache.h"

#include "kavrin/xml/FastInfosetStreamReader.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cmath>
#include <limits>

// The cast gives null for a stream of another kind, which turns prefetching off; the forwarding
// works the same either way.
StyleStreamReaderCache::StyleStreamReaderCache(Kavrin::IXmlStreamReader *stream)
    : m_stream(stream)
    , m_fastInfoset(dynamic_cast<Kavrin::FastInfosetStreamReader *>(stream))
{
}

StyleStreamReaderCache::~StyleStreamReaderCache() = default;

void StyleStreamReaderCache::setTableReal(int position, double value)
{
    // Infinities and not-a-number are refused as well: a stored NaN would look like a position not
    // yet seen.
    if (position < 0 || !std::isfinite(value))
        return;
    // Positions come from the stream's table, which bounds them.
    const size_t page = size_t(position) >> TablePageBits;
    // Growing the outer vector moves only page pointers. Pages skipped over stay null, which
    // tableReal() answers as not seen.
    if (page >= m_tableReals.size())
        m_tableReals.resize(page + 1);
    // With 4096 reals to a page, position 5000 falls in page 1, slot 904.
    if (!m_tableReals[page]) {
        m_tableReals[page] = std::make_unique<double[]>(TablePageSize);
        // make_unique fills the page with zeros, and a zero would pass for a kept value, so each
        // slot is marked unseen before the first one is set.
        std::fill_n(m_tableReals[page].get(), TablePageSize, std::numeric_limits<double>::quiet_NaN());
    }
    m_tableReals[page][size_t(position) & (TablePageSize - 1)] = value;
}

void StyleStreamReaderCache::setDevice(QIODevice *device)
{
    // Both the attribute list and the table positions belong to the document being left; a real
    // kept from it would answer for another value in the next one.
    m_cached = false;
    m_tableReals.clear();
    m_stream->setDevice(device);
}

QIODevice *StyleStreamReaderCache::device() const { return m_stream->device(); }

void StyleStreamReaderCache::clear()
{
    m_cached = false;
    m_tableReals.clear();
    m_stream->clear();
}

bool StyleStreamReaderCache::atEnd() const { return m_stream->atEnd(); }

void StyleStreamReaderCache::prefetchTableReals() const
{
    // Without kept reals there is nothing to fetch, so the mask is not even asked for.
    if (!m_fastInfoset || m_tableReals.empty())
        return;
    // Each set bit is an attribute index, and mask & (mask - 1) clears the lowest one: mask 10
    // (binary 1010) visits attributes 1 and 3, then ends.
    for (quint64 mask = m_fastInfoset->attributeTableMask(); mask != 0; mask &= mask - 1) {
        const int position = m_fastInfoset->attributeTablePosition(qCountTrailingZeroBits(mask));
        // A negative position turns into a huge page number here and fails the bound check below.
        const size_t page = size_t(position) >> TablePageBits;
        if (page < m_tableReals.size() && m_tableReals[page])
            __builtin_prefetch(&m_tableReals[page][size_t(position) & (TablePageSize - 1)]);
    }
}

Kavrin::IXmlStreamReader::TokenType StyleStreamReaderCache::readNext()
{
    // Cleared before the stream moves, so that the old element's list cannot be returned for the
    // new token.
    m_cached = false;
    const TokenType token = m_stream->readNext();
    if (token == QXmlStreamReader::StartElement)
        prefetchTableReals();
    return token;
}

bool StyleStreamReaderCache::readNextStartElement()
{
    // The wrapped stream advances by itself here, without passing through readNext() above, so the
    // list must be dropped and the reals prefetched here too.
    m_cached = false;
    const bool start = m_stream->readNextStartElement();
    if (start)
        prefetchTableReals();
    return start;
}

void StyleStreamReaderCache::skipCurrentElement()
{
    // Skipping moves the stream as well, so the kept list no longer fits.
    m_cached = false;
    m_stream->skipCurrentElement();
}

Kavrin::IXmlStreamReader::TokenType StyleStreamReaderCache::tokenType() { return m_stream->tokenType(); }
QString StyleStreamReaderCache::tokenString() { return m_stream->tokenString(); }
void StyleStreamReaderCache::setNamespaceProcessing(bool enabled) { m_stream->setNamespaceProcessing(enabled); }
bool StyleStreamReaderCache::namespaceProcessing() const { return m_stream->namespaceProcessing(); }
bool StyleStreamReaderCache::isWhitespace() const { return m_stream->isWhitespace(); }
bool StyleStreamReaderCache::isCDATA() const { return m_stream->isCDATA(); }
bool StyleStreamReaderCache::isStandaloneDocument() const { return m_stream->isStandaloneDocument(); }
QStringSubset StyleStreamReaderCache::documentVersion() { return m_stream->documentVersion(); }
QStringSubset StyleStreamReaderCache::documentEncoding() { return m_stream->documentEncoding(); }
qint64 StyleStreamReaderCache::lineNumber() const { return m_stream->lineNumber(); }
qint64 StyleStreamReaderCache::columnNumber() const { return m_stream->columnNumber(); }
qint64 StyleStreamReaderCache::characterOffset() const { return m_stream->characterOffset(); }

QXmlStreamAttributes StyleStreamReaderCache::attributes()
{
    // A flag rather than a test for an empty list, so that an element without attributes is also
    // fetched just once.
    if (!m_cached) {
        m_attributes = m_stream->attributes();
        m_cached = true;
    }
    return m_attributes;
}

bool StyleStreamReaderCache::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    // Single attribute lookups go straight to the stream; they neither use nor fill the list kept
    // by attributes().
    return m_stream->hasAttribute(namespaceUri, name);
}

bool StyleStreamReaderCache::hasAttribute(const QString &qualifiedName) const
{
    return m_stream->hasAttribute(qualifiedName);
}

QVariant StyleStreamReaderCache::attributeValue(const QString &namespaceUri, const QString &name)
{
    return m_stream->attributeValue(namespaceUri, name);
}

QVariant StyleStreamReaderCache::attributeValue(const QString &qualifiedName)
{
    return m_stream->attributeValue(qualifiedName);
}

// These getters ask the stream each time and keep nothing here, so they leave m_cached as it is.
QStringSubset StyleStreamReaderCache::name() { return m_stream->name(); }
QStringSubset StyleStreamReaderCache::namespaceUri() { return m_stream->namespaceUri(); }
QStringSubset StyleStreamReaderCache::qualifiedName() { return m_stream->qualifiedName(); }
QStringSubset StyleStreamReaderCache::prefix() { return m_stream->prefix(); }
QStringSubset StyleStreamReaderCache::processingInstructionTarget() { return m_stream->processingInstructionTarget(); }
QStringSubset StyleStreamReaderCache::processingInstructionData() { return m_stream->processingInstructionData(); }
QStringSubset StyleStreamReaderCache::text() { return m_stream->text(); }

QList<QXmlStreamNamespaceDeclaration> StyleStreamReaderCache::namespaceDeclarations()
{
    return m_stream->namespaceDeclarations();
}

QList<QXmlStreamNotationDeclaration> StyleStreamReaderCache::notationDeclarations()
{
    return m_stream->notationDeclarations();
}

QList<QXmlStreamEntityDeclaration> StyleStreamReaderCache::entityDeclarations()
{
    return m_stream->entityDeclarations();
}

QStringSubset StyleStreamReaderCache::dtdName() { return m_stream->dtdName(); }
QStringSubset StyleStreamReaderCache::dtdPublicId() { return m_stream->dtdPublicId(); }
QStringSubset StyleStreamReaderCache::dtdSystemId() { return m_stream->dtdSystemId(); }
int StyleStreamReaderCache::entityExpansionLimit() const { return m_stream->entityExpansionLimit(); }
void StyleStreamReaderCache::setEntityExpansionLimit(int limit) { m_stream->setEntityExpansionLimit(limit); }
QString StyleStreamReaderCache::errorString() { return m_stream->errorString(); }
bool StyleStreamReaderCache::hasError() const { return m_stream->hasError(); }
