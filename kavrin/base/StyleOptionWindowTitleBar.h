#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QStyleOption>

namespace Kavrin {

// The caption of a window whose frame the family draws.
class StyleOptionWindowTitleBar : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionWindowTitleBar()
        : QStyleOptionTitleBar(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    StyleOptionWindowTitleBar(const StyleOptionWindowTitleBar &other)
        : QStyleOptionTitleBar(Version)
    {
        *this = other;
    }

    StyleOptionWindowTitleBar &operator=(const StyleOptionWindowTitleBar &other) = default;
    ~StyleOptionWindowTitleBar() = default;

    // Client margins; top is the title-bar height, 0 in full screen.
    QMarginsF frameMargins;
    // The client draws into the caption area.
    bool extendViewIntoTitleBar = false;
    bool darkMode = false;
    QRectF titleBarRect;
    QSizeF windowSize;
};

} // namespace Kavrin

KVR_DECLARE_SIBLING_STYLE_OPTION_CAST(Kavrin::StyleOptionWindowTitleBar)
