#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QMargins>
#include <QStyleOption>

namespace Kavrin {

// The ribbon system menu's background: item column, side pane and button strip.
class RibbonFrameMenuStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonFrameMenuStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonFrameMenuStyleOption(const RibbonFrameMenuStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    RibbonFrameMenuStyleOption &operator=(const RibbonFrameMenuStyleOption &other) = default;
    ~RibbonFrameMenuStyleOption() = default;

    bool hasSidePane = false;
    int itemsWidth = 0;
    int menuHeight = 0;
    // Of the item area.
    QMargins margins;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonFrameMenuStyleOption)
