/*
 * Walks a decoded value recursively and prints it as indented JSON through one reused buffer. Text
 * gathers in m_buffer and goes to the device whenever the buffer reaches its limit; writeDocument
 * flushes the rest, without which the tail would be lost. m_failed stays set after the first bad
 * write: the walk still runs to its end, but later text is dropped and writeDocument returns
 * false.
 */
#include "converter/JsonStreamWriter.h"

#include "design/import/figma/KiwiValue.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>

namespace {

constexpr qsizetype BufferSize = 1 << 20;

} // namespace

JsonStreamWriter::JsonStreamWriter(QIODevice *device) : m_device(device)
{
    // The limit is tested after an append, so the buffer runs past it by up to one piece. The
    // extra 4096 bytes let short pieces do so without a reallocation.
    m_buffer.reserve(BufferSize + 4096);
}

void JsonStreamWriter::flush()
{
    // A short write counts as a failure, just like the -1 of a device error.
    if (!m_buffer.isEmpty() && !m_failed)
        m_failed = m_device->write(m_buffer) != m_buffer.size();
    // Resizing to zero keeps the allocated memory for the next round, where clear() would give it
    // up.
    m_buffer.resize(0);
}

inline void JsonStreamWriter::append(const char *data, qsizetype size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() >= BufferSize)
        flush();
}

inline void JsonStreamWriter::append(char c)
{
    m_buffer.append(c);
    if (m_buffer.size() >= BufferSize)
        flush();
}

void JsonStreamWriter::appendIndent(int indent)
{
    // Indents are copied from one ready block. Depth 70 needs 280 spaces, which go out as 256 and
    // then 24.
    static const QByteArray spaces(256, ' ');
    qsizetype count = qsizetype(indent) * 4;
    while (count > 0) {
        const qsizetype n = qMin(count, spaces.size());
        append(spaces.constData(), n);
        count -= n;
    }
}

void JsonStreamWriter::writeString(const QString &text)
{
    // Plain ASCII is copied; anything that needs escaping or UTF-8 goes
    // through Qt's own writer so that the two texts cannot drift apart.
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    bool plain = true;
    for (const char16_t *p = begin; p != end; ++p) {
        if (*p < 0x20 || *p >= 0x80 || *p == u'"' || *p == u'\\') {
            plain = false;
            break;
        }
    }
    append('"');
    if (plain) {
        // The buffer grows once for the whole string and is then filled in place. The data pointer
        // is taken after the resize, which may move the memory.
        const qsizetype start = m_buffer.size();
        m_buffer.resize(start + text.size());
        char *out = m_buffer.data() + start;
        for (const char16_t *p = begin; p != end; ++p)
            *out++ = char(*p);
        if (m_buffer.size() >= BufferSize)
            flush();
    } else {
        // For the text a"b the compact array is 8 bytes long, and the 4 bytes from offset 2 are
        // a\"b.
        const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        // ["..."]: the escaped text between the brackets and quotes.
        append(quoted.constData() + 2, quoted.size() - 4);
    }
    append('"');
}

void JsonStreamWriter::writeInteger(qint64 value)
{
    // The longest qint64, the smallest negative one, takes 20 characters, so the conversion cannot
    // run out of room and its error code needs no check.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    append(digits, result.ptr - digits);
}

void JsonStreamWriter::writeDouble(double value)
{
    // JSON has no notation for infinity or NaN, so both become null.
    if (std::isfinite(value)) {
        const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
        append(text.constData(), text.size());
    } else {
        append("null", 4);
    }
}

// The separators of the JSON writer: every item on a line of its own, the
// closing bracket on the parent's indent.
void JsonStreamWriter::beginItem(qsizetype index, int indent)
{
    // The comma comes before each item but the first, so the last item needs no special case.
    if (index > 0)
        append(",\n", 2);
    appendIndent(indent + 1);
}

void JsonStreamWriter::endItems(qsizetype count, int indent)
{
    // The opening bracket has already ended its line, so an empty container gets no second line
    // break: at indent 0 an empty array is "[", a line end and "]".
    if (count > 0)
        append('\n');
    appendIndent(indent);
}

void JsonStreamWriter::writeValue(const KiwiValue &value, int indent)
{
    switch (value.tag()) {
    case KiwiDocument::Integer:
        writeInteger(value.toInteger());
        break;
    case KiwiDocument::Double:
        writeDouble(value.toDouble());
        break;
    case KiwiDocument::String:
    case KiwiDocument::Text:
        writeString(value.toString());
        break;
    case KiwiDocument::Bool:
        if (value.toBool())
            append("true", 4);
        else
            append("false", 5);
        break;
    case KiwiDocument::Array:
    case KiwiDocument::Bytes: {
        const KiwiArray array = value.toArray();
        append("[\n", 2);
        // Counts the elements as they are written and then tells endItems whether there were any.
        qsizetype i = 0;
        for (const KiwiValue element : array) {
            beginItem(i++, indent);
            writeValue(element, indent + 1);
        }
        endItems(i, indent);
        append(']');
        break;
    }
    case KiwiDocument::Object: {
        const KiwiObject object = value.toObject();
        append("{\n", 2);
        qsizetype i = 0;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            beginItem(i++, indent);
            writeString(it.key());
            append(": ", 2);
            writeValue(it.value(), indent + 1);
        }
        endItems(i, indent);
        append('}');
        break;
    }
    default:
        append("null", 4);
        break;
    }
}

bool JsonStreamWriter::writeDocument(const KiwiValue &object)
{
    // Anything but an object at the top is replaced by an empty object.
    writeValue(object.isObject() ? object : KiwiValue(QJsonObject()), 0);
    append('\n');
    flush();
    return !m_failed;
}

bool JsonStreamWriter::writeDocument(const QJsonObject &object)
{
    // Read as a decoded canvas, which keeps integers and doubles apart: they
    // print differently.
    return writeDocument(KiwiValue(object));
}
