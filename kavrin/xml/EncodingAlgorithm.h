#pragma once

#include <QString>
#include <QVariant>

class QIODevice;

namespace Kavrin {

class FastInfosetAlgorithmBuffer;

// An encoding algorithm stores a character or attribute value as octets of a
// primitive type instead of as text. Octet layouts are big-endian (X.891).
// Instances are stateless; every operation works only on its arguments.
class EncodingAlgorithm
{
public:
    virtual ~EncodingAlgorithm();

    // Writes the data's octets, laid out as encodeToBytes lays them out.
    virtual void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const = 0;
    // A new buffer of the algorithm's type, owned by the caller. It may hold
    // no items (an empty base64 or hexadecimal text, a null image): X.891's
    // lengths cannot carry zero octets, so a writer writes such a value as
    // the empty string and leaves such a character chunk out.
    virtual FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const = 0;
    virtual void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const = 0;
    // A new buffer, owned by the caller, from `length` octets at `offset`.
    // Raises FastInfosetEncodingAlgorithmError when the length does not fit.
    virtual FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const = 0;
    // Writes the octets of `count` items from item `start` into `out` at
    // `outOffset`; `out` must have octetLengthFromPrimitiveLength(count) room.
    virtual void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count,
                               char *out, int outOffset) const = 0;
    virtual int primitiveLengthFromOctetLength(int octets) const = 0;
    virtual int octetLengthFromPrimitiveLength(int items) const = 0;
};

class BuiltInEncodingAlgorithm : public EncodingAlgorithm
{
public:
    // The characters of the range with XML white space left out.
    static QString removeWhitespace(const QString &text, int start, int length);
};

class HexadecimalEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    // Appends two upper-case digits per octet to the result's current text.
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

class BASE64EncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    // QByteArray as is, QPixmap and QImage as PNG, anything else as Base64 text.
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

class BooleanEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    // The item count depends on the first octet, not on the length alone:
    // raises FastInfosetNotImplementedError.
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

// Groups the two's complement integer algorithms.
class IntegerEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
};

class ShortEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

class IntEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

class LongEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

// A uuid is two long items: its 16 octets in network order.
class UUIDEncodingAlgorithm : public LongEncodingAlgorithm
{
public:
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
};

// Groups the IEEE 754 algorithms.
class IEEE754FloatingPointEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
};

class FloatEncodingAlgorithm : public IEEE754FloatingPointEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

class DoubleEncodingAlgorithm : public IEEE754FloatingPointEncodingAlgorithm
{
public:
    void encodeToDevice(const FastInfosetAlgorithmBuffer &data, QIODevice *device) const override;
    FastInfosetAlgorithmBuffer *fromVariant(const QVariant &value) const override;
    void toVariant(const FastInfosetAlgorithmBuffer &data, QVariant &result) const override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const char *octets, int offset, int length) const override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer &data, int start, int count, char *out, int outOffset) const override;
    int primitiveLengthFromOctetLength(int octets) const override;
    int octetLengthFromPrimitiveLength(int items) const override;
};

namespace FastInfoset {

// Algorithm ids are X.891's algorithm indexes minus one.
enum BuiltInAlgorithmIndex : int {
    HexadecimalAlgorithm = 0,
    Base64Algorithm = 1,
    ShortAlgorithm = 2,
    IntAlgorithm = 3,
    LongAlgorithm = 4,
    BooleanAlgorithm = 5,
    FloatAlgorithm = 6,
    DoubleAlgorithm = 7,
    UuidAlgorithm = 8,
    CdataAlgorithm = 9,
    BuiltInAlgorithmCount = 10
};

// The shared instance for ids 0-8; null for 9 (cdata has no class) and for
// any id outside 0-9.
EncodingAlgorithm *builtInAlgorithm(int id);

// Convenience for readers: decodes the octets with the built-in algorithm
// and returns its value (typed for one item, text otherwise). Raises the
// algorithm's errors.
QVariant decodeBuiltInValue(int id, const char *octets, int length);

} // namespace FastInfoset
} // namespace Kavrin
