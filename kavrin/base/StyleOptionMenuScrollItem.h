#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QString>
#include <QStyleOption>

namespace Kavrin {

// A popup menu item that shows the action's tool tip as its description.
class StyleOptionMenuScrollItem : public QStyleOptionMenuItem
{
public:
    enum StyleOptionType { Type = SO_MenuItem };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionMenuScrollItem()
        : QStyleOptionMenuItem(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    StyleOptionMenuScrollItem(const StyleOptionMenuScrollItem &other)
        : QStyleOptionMenuItem(Version)
    {
        *this = other;
    }

    StyleOptionMenuScrollItem &operator=(const StyleOptionMenuScrollItem &other) = default;
    ~StyleOptionMenuScrollItem() = default;

    QString toolTip;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::StyleOptionMenuScrollItem)
