#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStyleOption>

namespace Kavrin {

// The ribbon's title strip with the captions of contextual tab groups.
class TitleBarStyleOption : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    // Neither the window's nor the popup's version: each title bar's painter
    // takes only its own record.
    enum StyleOptionVersion { Version = 103 };

    struct ContextData
    {
        QRect rect;
        QString title;
        QColor color;
        QColor textColor;
    };

    TitleBarStyleOption()
        : QStyleOptionTitleBar(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    TitleBarStyleOption(const TitleBarStyleOption &other)
        : QStyleOptionTitleBar(Version)
    {
        *this = other;
    }

    TitleBarStyleOption &operator=(const TitleBarStyleOption &other) = default;
    ~TitleBarStyleOption() = default;

    QRect textRect;
    bool backstageVisible = false;
    int alignment = 0;
    QRect leftRect;
    // One entry per contextual tab group.
    QList<ContextData> contextData;
    QFont titleFont;
    QFont mdiTitleFont;
};

} // namespace Kavrin

KVR_DECLARE_SIBLING_STYLE_OPTION_CAST(Kavrin::TitleBarStyleOption)
