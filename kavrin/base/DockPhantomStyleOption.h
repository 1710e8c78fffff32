#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QRect>
#include <QStyleOption>

namespace Kavrin {

// The phantom that shows where a dragged dock window would land.
class DockPhantomStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    DockPhantomStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    DockPhantomStyleOption(const DockPhantomStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    DockPhantomStyleOption &operator=(const DockPhantomStyleOption &other) = default;
    ~DockPhantomStyleOption() = default;

    // A hatched outline instead of a filled frame.
    bool outline = false;
    // 3 puts a tab above the phantom, 4 below it.
    int tabPosition = 1;
    int borderWidth = 7;
    QRect tabRect;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::DockPhantomStyleOption)
