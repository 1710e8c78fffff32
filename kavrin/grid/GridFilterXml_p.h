#pragma once

// Reading and writing helpers shared by the filter's XML readers and writers.

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/xml/IXmlStreamReader.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QVariant>

namespace Kavrin::gridxml {

// Element names compare without regard to letter case; attributes exactly.
inline bool nameIs(IXmlStreamReader *reader, const QString &qualifiedName)
{
    return kvr_equalsNoCase(reader->qualifiedName(), qualifiedName);
}

inline bool isStartOf(IXmlStreamReader *reader, const QString &qualifiedName)
{
    return reader->tokenType() == QXmlStreamReader::StartElement && nameIs(reader, qualifiedName);
}

// The type a condition's element name stands for; 0 for none.
inline int typeIdOf(const QString &xmlName)
{
    return QMetaType::fromName(xmlName.toLatin1()).id();
}

// A decimal int; anything else reads as 0.
inline int toInt(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Absent, empty, "false" in any case and "0" are false; anything else true.
inline bool toBool(const QXmlStreamAttributes &attributes, const QString &name)
{
    if (!attributes.hasAttribute(name))
        return false;
    return kvr_attributeToBool(attributes.value(name));
}

inline QString encodeVariant(const QVariant &value)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
    }
    return QString::fromLatin1(bytes.toBase64());
}

// Values in files are plain scalars; containers and named user types would
// let a file choose the reader's recursion depth and allocations.
// A filter value may also be invalid (an empty condition operand).
inline bool isScalarType(int typeId)
{
    return typeId == QMetaType::UnknownType || kvr_isScalarValueType(typeId);
}

// Longest value text accepted, in Base64 characters.
constexpr qsizetype MaxValueText = 1 << 20;

inline bool decodeVariant(QStringView text, QVariant &value)
{
    if (text.size() > MaxValueText)
        return false;
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QDataStream stream(bytes);
    quint32 typeId = 0;
    stream >> typeId;
    if (stream.status() != QDataStream::Ok || !isScalarType(int(typeId)))
        return false;
    stream.device()->seek(0);
    QVariant read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    value = read;
    return true;
}

} // namespace Kavrin::gridxml
