/*
 * Takes the container holding the first element, so an empty object or array gets a null one.
 */
#include "design/import/xd/AdobeXdJsonObject_p.h"

AdobeXdJsonObject::AdobeXdJsonObject(const QJsonObject &object)
    : d(object.isEmpty() ? nullptr : QJsonPrivate::Value::container(*object.constBegin()))
{
}

AdobeXdJsonArray::AdobeXdJsonArray(const QJsonArray &array)
    : d(array.isEmpty() ? nullptr : QJsonPrivate::Value::container(*array.constBegin()))
{
}
