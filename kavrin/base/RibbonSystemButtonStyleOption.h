#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// Marks the ribbon's system button.
class RibbonSystemButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType { Type = SO_ToolButton };
    enum StyleOptionVersion { Version = 101 };

    RibbonSystemButtonStyleOption()
        : QStyleOptionToolButton(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonSystemButtonStyleOption(const RibbonSystemButtonStyleOption &other)
        : QStyleOptionToolButton(Version)
    {
        *this = other;
    }

    RibbonSystemButtonStyleOption &operator=(const RibbonSystemButtonStyleOption &other) = default;
    ~RibbonSystemButtonStyleOption() = default;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonSystemButtonStyleOption)
