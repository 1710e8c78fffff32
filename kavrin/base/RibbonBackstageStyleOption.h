#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// The backstage view's background with its command column.
class RibbonBackstageStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonBackstageStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonBackstageStyleOption(const RibbonBackstageStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    RibbonBackstageStyleOption &operator=(const RibbonBackstageStyleOption &other) = default;
    ~RibbonBackstageStyleOption() = default;

    int menuWidth = -1;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonBackstageStyleOption)
