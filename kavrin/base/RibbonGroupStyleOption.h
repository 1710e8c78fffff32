#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>

namespace Kavrin {

// A ribbon group's frame, title and, when fully reduced, its single button.
class RibbonGroupStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonGroupStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonGroupStyleOption(const RibbonGroupStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    RibbonGroupStyleOption &operator=(const RibbonGroupStyleOption &other) = default;
    ~RibbonGroupStyleOption() = default;

    // 0 while the option button is hidden.
    int optionButtonWidth = 0;
    // 0 while the bar hides group titles.
    int titleHeight = 0;
    QString text;
    QIcon icon;
    QSize iconSize = QSize(32, 32);
    // Copied into the reduced group's tool-button option.
    QStyle::SubControls subControls = QStyle::SC_ToolButton;
    QStyleOptionToolButton::ToolButtonFeatures features = QStyleOptionToolButton::HasMenu;
    Qt::Alignment textAlignment = Qt::AlignCenter;
    Qt::TextElideMode textElideMode = Qt::ElideNone;
    QColor contextColor;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonGroupStyleOption)
