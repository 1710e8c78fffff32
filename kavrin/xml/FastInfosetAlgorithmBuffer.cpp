/*
 * Appends to, bulk-loads and resizes one typed buffer whose items lie packed in a single byte
 * array. Each path that adds items first makes room through growTo, then writes the bytes and
 * updates the count last. The capacity never shrinks, so a smaller count keeps its storage.
 */
#include "kavrin/xml/FastInfosetAlgorithmBuffer.h"

#include <cstring>

namespace Kavrin {

namespace {
int sizeOf(FastInfosetAlgorithmBuffer::Type type)
{
    switch (type) {
    case FastInfosetAlgorithmBuffer::Long:
    case FastInfosetAlgorithmBuffer::Double:
        return 8;
    case FastInfosetAlgorithmBuffer::Int:
    case FastInfosetAlgorithmBuffer::Float:
        return 4;
    case FastInfosetAlgorithmBuffer::Short:
        return 2;
    default:
        return 1;
    }
}
} // namespace

// m_data is sized from m_elementSize, which must therefore stay declared before it, and its 64
// items must match m_capacity's initial value.
FastInfosetAlgorithmBuffer::FastInfosetAlgorithmBuffer(Type type)
    : m_type(type)
    , m_elementSize(sizeOf(type))
    , m_data(qsizetype(64) * m_elementSize, '\0')
{
}

FastInfosetAlgorithmBuffer::~FastInfosetAlgorithmBuffer() = default;

void FastInfosetAlgorithmBuffer::growTo(int elements)
{
    if (elements <= m_capacity)
        return;
    // Doubling in 64 bits cannot overflow: 100 items on a capacity of 64 give 128.
    qint64 capacity = qMax(m_capacity, 1);
    while (capacity < elements)
        capacity *= 2;
    m_capacity = int(qMin<qint64>(capacity, std::numeric_limits<int>::max() / 8));
    m_data.resize(qsizetype(m_capacity) * m_elementSize, '\0');
}

// T must be as wide as sizeOf(expected), because put places items by sizeof(T).
template<typename T>
void FastInfosetAlgorithmBuffer::append(Type expected, T v)
{
    if (m_type != expected)
        return;
    if (m_count == m_capacity)
        growTo(m_capacity * 2);
    put(m_count, v);
    ++m_count;
}

void FastInfosetAlgorithmBuffer::addBoolean(bool value)
{
    append<quint8>(Boolean, value ? 1 : 0);
}

void FastInfosetAlgorithmBuffer::addLong(qint64 value) { append(Long, value); }
void FastInfosetAlgorithmBuffer::addShort(qint16 value) { append(Short, value); }
void FastInfosetAlgorithmBuffer::addInt(qint32 value) { append(Int, value); }
void FastInfosetAlgorithmBuffer::addOctet(quint8 value) { append(Octets, value); }
void FastInfosetAlgorithmBuffer::addFloat(float value) { append(Float, value); }
void FastInfosetAlgorithmBuffer::addDouble(double value) { append(Double, value); }

void FastInfosetAlgorithmBuffer::setOctets(const QByteArray &bytes)
{
    if (m_type != Octets)
        return;
    growTo(int(bytes.size()));
    if (!bytes.isEmpty())
        memcpy(m_data.data(), bytes.constData(), size_t(bytes.size()));
    m_count = int(bytes.size());
}

void FastInfosetAlgorithmBuffer::resize(int n)
{
    if (n < 0)
        n = 0;
    growTo(n);
    // Storage past the count can still hold items from before a shrink, so it is cleared as it
    // comes back into use.
    if (n > m_count)
        memset(m_data.data() + qsizetype(m_count) * m_elementSize, 0,
               size_t(n - m_count) * size_t(m_elementSize));
    m_count = n;
}

} // namespace Kavrin
