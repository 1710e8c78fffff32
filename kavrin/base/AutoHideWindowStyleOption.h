#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// An auto-hide window's frame; the border goes on the edge opposite its side.
class AutoHideWindowStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    AutoHideWindowStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    AutoHideWindowStyleOption(const AutoHideWindowStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    AutoHideWindowStyleOption &operator=(const AutoHideWindowStyleOption &other) = default;
    ~AutoHideWindowStyleOption() = default;

    // 1 left, 2 right, 3 top, 4 bottom.
    int position = 1;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::AutoHideWindowStyleOption)
