#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QMarginsF>
#include <QRectF>
#include <QStyleOption>

namespace Kavrin {

// The border of a window whose frame the family draws.
class StyleOptionWindowFrame : public QStyleOptionFrame
{
public:
    enum StyleOptionType { Type = SO_Frame };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionWindowFrame()
        : QStyleOptionFrame(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    StyleOptionWindowFrame(const StyleOptionWindowFrame &other)
        : QStyleOptionFrame(Version)
    {
        *this = other;
    }

    StyleOptionWindowFrame &operator=(const StyleOptionWindowFrame &other) = default;
    ~StyleOptionWindowFrame() = default;

    // Top is the title-bar height.
    QMarginsF frameMargins;
    QRectF windowRect;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::StyleOptionWindowFrame)
