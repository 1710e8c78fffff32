#pragma once

#include <QByteArray>

#include <cstring>
#include <limits>

namespace Kavrin {

// Typed, growable array holding the values of one built-in encoding
// algorithm. Values are kept in native byte order; the algorithms turn them
// into X.891's big-endian octets.
class FastInfosetAlgorithmBuffer
{
public:
    enum Type : int {
        Boolean = 0,
        Long = 1,     // long and uuid
        Short = 2,
        Int = 3,
        Octets = 4,   // base64 and hexadecimal
        Float = 5,
        Double = 6
    };

    explicit FastInfosetAlgorithmBuffer(Type type);
    virtual ~FastInfosetAlgorithmBuffer();

    Type type() const { return m_type; }
    int elementSize() const { return m_elementSize; }
    int capacity() const { return m_capacity; }
    int count() const { return m_count; }
    int octetSize() const { return m_count * m_elementSize; }
    char *data() { return m_data.data(); }
    const char *constData() const { return m_data.constData(); }

    // Appending a value of another type than the buffer's is ignored.
    void addBoolean(bool value);
    void addLong(qint64 value);
    void addShort(qint16 value);
    void addInt(qint32 value);
    void addOctet(quint8 value);
    void addFloat(float value);
    void addDouble(double value);

    // Octets buffers only: the content becomes these bytes.
    void setOctets(const QByteArray &bytes);
    // Makes the count n, growing the capacity by doubling; new items are zero.
    void resize(int n);

    bool booleanAt(int i) const { return m_data.constData()[i] != 0; }
    qint64 longAt(int i) const { return at<qint64>(i); }
    qint16 shortAt(int i) const { return at<qint16>(i); }
    qint32 intAt(int i) const { return at<qint32>(i); }
    quint8 octetAt(int i) const { return quint8(m_data.constData()[i]); }
    float floatAt(int i) const { return at<float>(i); }
    double doubleAt(int i) const { return at<double>(i); }

    void setBooleanAt(int i, bool v) { m_data.data()[i] = v ? 1 : 0; }
    void setLongAt(int i, qint64 v) { put(i, v); }
    void setShortAt(int i, qint16 v) { put(i, v); }
    void setIntAt(int i, qint32 v) { put(i, v); }
    void setOctetAt(int i, quint8 v) { m_data.data()[i] = char(v); }
    void setFloatAt(int i, float v) { put(i, v); }
    void setDoubleAt(int i, double v) { put(i, v); }

private:
    template<typename T> T at(int i) const
    {
        T v;
        memcpy(&v, m_data.constData() + qsizetype(i) * sizeof(T), sizeof(T));
        return v;
    }
    template<typename T> void put(int i, T v)
    {
        memcpy(m_data.data() + qsizetype(i) * sizeof(T), &v, sizeof(T));
    }
    template<typename T> void append(Type expected, T v);
    void growTo(int elements);

    Type m_type;
    int m_elementSize;
    int m_capacity = 64;
    int m_count = 0;
    QByteArray m_data;
};

} // namespace Kavrin
