#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// The style option of a cell button, as a custom-draw handler receives it.
class GridCellButtonStyleOption : public QStyleOption
{
public:
    // A type of its own: no other option of the family is taken for it.
    enum StyleOptionType { Type = SO_CustomBase + 1 };
    enum StyleOptionVersion { Version = 101 };

    explicit GridCellButtonStyleOption(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    // Qt's own copy constructor would reset the version and type to Qt's.
    GridCellButtonStyleOption(const GridCellButtonStyleOption &other)
        : QStyleOption(other.version, other.type)
    {
        *this = other;
    }

    GridCellButtonStyleOption &operator=(const GridCellButtonStyleOption &other) = default;
    ~GridCellButtonStyleOption() = default;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::GridCellButtonStyleOption)
