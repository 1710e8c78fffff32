#pragma once

// Attribute parsing shared by the reader's files; not part of the API.

#include <QColor>
#include <QStringView>
#include <QUuid>
#include <QVariant>
#include <QXmlStreamAttributes>

#include <cmath>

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

} // namespace StyleReaderValues
