#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QStyleOption>

namespace Kavrin {

// A tab of the family's tab bars.
class StyleOptionTab : public QStyleOptionTab
{
public:
    enum StyleOptionType { Type = SO_Tab };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionTab()
        : QStyleOptionTab(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    StyleOptionTab(const StyleOptionTab &other)
        : QStyleOptionTab(Version)
    {
        *this = other;
    }

    StyleOptionTab(StyleOptionTab &&other)
        : QStyleOptionTab(Version)
    {
        *this = std::move(other);
    }

    StyleOptionTab &operator=(const StyleOptionTab &other) = default;
    StyleOptionTab &operator=(StyleOptionTab &&other) = default;
    ~StyleOptionTab() = default;

    // Drawn into pixmapRect when both are set.
    QPixmap pixmap;
    QRect pixmapRect;
    // Enabled when tabs are closable, plus hover and press.
    QStyle::State closeButtonState = QStyle::State_None;

protected:
    // Lets a derived record carry its own version.
    explicit StyleOptionTab(int version)
        : QStyleOptionTab(version)
    {
    }
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::StyleOptionTab)
