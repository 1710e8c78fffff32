#pragma once

// Attribute parsing shared by the reader's files; not part of the API.

#include "kavrin/xml/IXmlStreamReader.h"

#include <QColor>
#include <QStringView>
#include <QUuid>
#include <QVarLengthArray>
#include <QVariant>
#include <QXmlStreamAttributes>

#include <cmath>

namespace Kavrin {
class FastInfosetStreamReader;
} // namespace Kavrin

namespace StyleReaderValues {

inline bool isTrue(QStringView text)
{
    return text == QLatin1String("true");
}

// Decimal, 32-bit; anything else gives 0.
inline int toInt(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The plain decimal form the writer produces ([-]digits[.digits][e[+-]digits]),
// parsed without the locale machinery; false for anything else, and for values
// that under- or overflow, which the general parser then decides.
bool toDoubleFast(QStringView text, double &value);

// Locale-independent; malformed or not finite gives 0, and ok tells which.
inline double toDouble(QStringView text, bool *ok = nullptr)
{
    double value = 0.0;
    if (toDoubleFast(text, value)) {
        if (ok)
            *ok = true;
        return value;
    }
    bool parsed = false;
    value = text.toDouble(&parsed);
    if (!parsed || !std::isfinite(value)) {
        parsed = false;
        value = 0.0;
    }
    if (ok)
        *ok = parsed;
    return value;
}

inline QUuid toUuid(QStringView text)
{
    return QUuid::fromString(text);
}

inline QColor toColor(QStringView text)
{
    return QColor(text.toString());
}

inline bool flag(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return isTrue(attributes.value(name));
}

inline int integer(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return toInt(attributes.value(name));
}

inline double real(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return toDouble(attributes.value(name));
}

// The attribute's value when present, else fallback.
inline double realOr(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback)
{
    return attributes.hasAttribute(name) ? toDouble(attributes.value(name)) : fallback;
}

inline QUuid uuid(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return toUuid(attributes.value(name));
}

// A typed stream value (Fast Infoset) or its text form (plain XML).
inline QUuid variantUuid(const QVariant &value)
{
    if (value.typeId() == QMetaType::QUuid)
        return value.value<QUuid>();
    return QUuid::fromString(value.toString());
}

// The current element's attributes for the element readers. From a Fast
// Infoset stream the stored typed values are taken as they are, where making
// their text and parsing it again would give the same result; from other
// streams, the stream's attribute list. Texts given out stay valid while
// this object lives.
class ElementAttributes
{
public:
    explicit ElementAttributes(Kavrin::IXmlStreamReader *reader)
        : m_typed(typedSource(reader))
        , m_attributes(m_typed ? QXmlStreamAttributes() : reader->attributes())
    {
    }

    bool hasAttribute(QLatin1String name) const
    {
        return m_typed ? find(name) >= 0 : m_attributes.hasAttribute(name);
    }
    QStringView value(QLatin1String name) const
    {
        return m_typed ? typedValue(name) : m_attributes.value(name);
    }
    double real(QLatin1String name) const
    {
        return m_typed ? typedReal(name) : toDouble(m_attributes.value(name));
    }
    int integer(QLatin1String name) const
    {
        return m_typed ? typedInteger(name) : toInt(m_attributes.value(name));
    }
    bool flag(QLatin1String name) const
    {
        return m_typed ? typedFlag(name) : isTrue(m_attributes.value(name));
    }
    QUuid uuid(QLatin1String name) const
    {
        return m_typed ? typedUuid(name) : toUuid(m_attributes.value(name));
    }

private:
    // The Fast Infoset stream under the reader when it stands on a start
    // element, else null (the list call then records any misuse).
    static Kavrin::FastInfosetStreamReader *typedSource(Kavrin::IXmlStreamReader *reader);
    int find(QLatin1String name) const;
    const QString &textAt(int index) const;
    QStringView typedValue(QLatin1String name) const;
    double typedReal(QLatin1String name) const;
    int typedInteger(QLatin1String name) const;
    bool typedFlag(QLatin1String name) const;
    QUuid typedUuid(QLatin1String name) const;

    Kavrin::FastInfosetStreamReader *m_typed = nullptr;
    QXmlStreamAttributes m_attributes;
    // By position, made on first use.
    mutable QVarLengthArray<QString, 8> m_texts;
};

inline bool flag(const ElementAttributes &attributes, QLatin1String name)
{
    return attributes.flag(name);
}

inline int integer(const ElementAttributes &attributes, QLatin1String name)
{
    return attributes.integer(name);
}

inline double real(const ElementAttributes &attributes, QLatin1String name)
{
    return attributes.real(name);
}

inline double realOr(const ElementAttributes &attributes, QLatin1String name, double fallback)
{
    return attributes.hasAttribute(name) ? attributes.real(name) : fallback;
}

inline QUuid uuid(const ElementAttributes &attributes, QLatin1String name)
{
    return attributes.uuid(name);
}

} // namespace StyleReaderValues
