#pragma once

#include "kavrin/widgets/StyleOptionCast.h"

#include <QPixmap>
#include <QStyleOption>

namespace Kavrin {

// The title bar of a popup window.
class StyleOptionPopupTitleBar : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    enum StyleOptionVersion { Version = 101 };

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

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::StyleOptionPopupTitleBar)
