#include "kavrin/xml/XmlStreamGlobal.h"

#include <QByteArray>
#include <QMetaType>
#include <QUuid>

QString kvr_variantToString(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray: {
        QByteArray bytes;
        if (value.metaType() == QMetaType::fromType<QByteArray>())
            bytes = value.toByteArray();
        else
            QMetaType::convert(value.metaType(), value.constData(),
                               QMetaType::fromType<QByteArray>(), &bytes);
        return QString::fromLatin1(bytes.toBase64());
    }
    case QMetaType::QUuid:
        return value.toUuid().toString(QUuid::WithoutBraces);
    default:
        return value.toString();
    }
}
