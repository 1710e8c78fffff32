#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QStyleOption>

namespace Kavrin {

// A dock window's title bar with an icon and a button box.
class DockTitleBarStyleOption : public QStyleOptionDockWidget
{
public:
    enum StyleOptionType { Type = SO_DockWidget };
    enum StyleOptionVersion { Version = 101 };

    DockTitleBarStyleOption()
        : QStyleOptionDockWidget(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    DockTitleBarStyleOption(const DockTitleBarStyleOption &other)
        : QStyleOptionDockWidget(Version)
    {
        *this = other;
    }

    DockTitleBarStyleOption &operator=(const DockTitleBarStyleOption &other) = default;
    ~DockTitleBarStyleOption() = default;

    QIcon icon;
    QRect iconRect;
    // Negative sizes count as 0.
    QSize buttonsSize;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::DockTitleBarStyleOption)
