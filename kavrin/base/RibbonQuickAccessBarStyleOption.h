#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// The quick access bar's background follows its place and the system button's look.
class RibbonQuickAccessBarStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonQuickAccessBarStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonQuickAccessBarStyleOption(const RibbonQuickAccessBarStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    RibbonQuickAccessBarStyleOption &operator=(const RibbonQuickAccessBarStyleOption &other) = default;
    ~RibbonQuickAccessBarStyleOption() = default;

    // 1 above the ribbon, 2 below it.
    int quickAccessBarPosition = 1;
    bool systemButtonIconOnly = false;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonQuickAccessBarStyleOption)
