#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QPixmap>
#include <QStyleOption>

namespace Kavrin {

// The title bar of a popup window.
class StyleOptionPopupTitleBar : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    // Not the window's version: the window's painter must not take a popup's
    // record for its own.
    enum StyleOptionVersion { Version = 102 };

    StyleOptionPopupTitleBar()
        : QStyleOptionTitleBar(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    StyleOptionPopupTitleBar(const StyleOptionPopupTitleBar &other)
        : QStyleOptionTitleBar(Version)
    {
        *this = other;
    }

    StyleOptionPopupTitleBar &operator=(const StyleOptionPopupTitleBar &other) = default;
    ~StyleOptionPopupTitleBar() = default;

    QPixmap pixmap;
};

} // namespace Kavrin

KVR_DECLARE_SIBLING_STYLE_OPTION_CAST(Kavrin::StyleOptionPopupTitleBar)
