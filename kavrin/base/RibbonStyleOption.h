#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QColor>
#include <QRect>
#include <QStyleOption>

namespace Kavrin {

// What the ribbon bar's background and page frame painters need beyond the widget state.
class RibbonStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonStyleOption(const RibbonStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    RibbonStyleOption &operator=(const RibbonStyleOption &other) = default;
    ~RibbonStyleOption() = default;

    // In bar coordinates.
    QRect tabBarRect;
    // The page frame leaves a gap under it.
    QRect currentTabRect;
    // Non-zero while the ribbon draws into the window caption.
    int titleBarHeight = 0;
    bool minimized = false;
    bool backstageVisible = false;
    int tabBarPosition = 1;
    // 1 above the ribbon, 2 below it.
    int quickAccessBarPosition = 1;
    QColor contextColor;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonStyleOption)
