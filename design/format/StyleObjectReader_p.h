#pragma once

// Attribute parsing shared by the reader's files; not part of the API.

#include "kavrin/xml/FastInfosetQName.h"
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

class StyleStreamReaderCache;

namespace StyleReaderValues {

inline bool nameIs(Kavrin::IXmlStreamReader *reader, QLatin1String name)
{
    return reader->name().view() == name;
}

inline bool nameIs(Kavrin::IXmlStreamReader *reader, const QString &name)
{
    return reader->name().view() == QStringView(name);
}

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
    if (text.isEmpty()) {
        // Mostly an absent attribute.
        if (ok)
            *ok = false;
        return value;
    }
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
        : m_typed(typedSource(reader, m_cache))
        , m_attributes(m_typed ? QXmlStreamAttributes() : reader->attributes())
        , m_nameMask(m_typed ? typedNameMask() : 0)
    {
    }

    bool hasAttribute(QLatin1String name) const { return find(name) >= 0; }
    QStringView value(QLatin1String name) const
    {
        return m_typed ? typedValue(name) : listValue(name);
    }
    double real(QLatin1String name) const
    {
        return m_typed ? typedReal(name) : toDouble(listValue(name));
    }
    int integer(QLatin1String name) const
    {
        return m_typed ? typedInteger(name) : toInt(listValue(name));
    }
    bool flag(QLatin1String name) const
    {
        return m_typed ? typedFlag(name) : isTrue(listValue(name));
    }
    QUuid uuid(QLatin1String name) const
    {
        return m_typed ? typedUuid(name) : toUuid(listValue(name));
    }

private:
    // The Fast Infoset stream under the reader when it stands on a start
    // element, else null (the list call then records any misuse).
    static Kavrin::FastInfosetStreamReader *typedSource(Kavrin::IXmlStreamReader *reader,
                                                        StyleStreamReaderCache *&cache);
    // The attribute's position, or -1. The element readers often ask for
    // the same name twice in a row (present? then its value): the last
    // answer is kept for the same literal. Names are literals, told apart by
    // their pointer and size; a name in a reused buffer would need a compare.
    int find(QLatin1String name) const
    {
        if (name.data() != m_lastName.data() || name.size() != m_lastName.size()) {
            m_lastName = name;
            // Most names the element readers ask for are absent, and the
            // mask tells most of those without a call.
            if (!m_typed)
                m_lastIndex = listFind(name);
            else if (m_nameMask & Kavrin::FastInfosetQName::lookupBit(name))
                m_lastIndex = typedFind(name);
            else
                m_lastIndex = -1;
        }
        return m_lastIndex;
    }
    int typedFind(QLatin1String name) const;
    quint64 typedNameMask() const;
    int listFind(QLatin1String name) const;
    QStringView listValue(QLatin1String name) const
    {
        const int i = find(name);
        return i < 0 ? QStringView() : m_attributes[i].value();
    }
    const QString &textAt(int index) const;
    QStringView typedValue(QLatin1String name) const;
    double typedReal(QLatin1String name) const;
    double typedRealAt(int index) const;
    int typedInteger(QLatin1String name) const;
    bool typedFlag(QLatin1String name) const;
    QUuid typedUuid(QLatin1String name) const;

    // Declared first: the constructor sets it while finding m_typed.
    StyleStreamReaderCache *m_cache = nullptr;
    Kavrin::FastInfosetStreamReader *m_typed = nullptr;
    QXmlStreamAttributes m_attributes;
    quint64 m_nameMask = 0;
    // By position, made on first use.
    mutable QVarLengthArray<QString, 8> m_texts;
    mutable QLatin1String m_lastName;
    mutable int m_lastIndex = -1;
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
