#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// The ribbon's system button as the system menu redraws it over itself.
class CaptionButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType { Type = SO_ToolButton };
    enum StyleOptionVersion { Version = 101 };

    CaptionButtonStyleOption()
        : QStyleOptionToolButton(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    CaptionButtonStyleOption(const CaptionButtonStyleOption &other)
        : QStyleOptionToolButton(Version)
    {
        *this = other;
    }

    CaptionButtonStyleOption(CaptionButtonStyleOption &&other)
        : QStyleOptionToolButton(Version)
    {
        *this = std::move(other);
    }

    CaptionButtonStyleOption &operator=(const CaptionButtonStyleOption &other) = default;
    CaptionButtonStyleOption &operator=(CaptionButtonStyleOption &&other) = default;
    ~CaptionButtonStyleOption() = default;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::CaptionButtonStyleOption)
