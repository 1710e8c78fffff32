#pragma once

#include <QRectF>

class StyleObject;

// The central area of a container's auto layout.
class IStyleClient
{
public:
    virtual ~IStyleClient() = default;

    virtual QRectF clientRect() = 0;
    virtual void setClientRect(const QRectF &rect, int flags) = 0;

    // Kinds 4, 6, 7, 8, 15 to 18; null otherwise.
    static IStyleClient *cast(StyleObject *object);
};
