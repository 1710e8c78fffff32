#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QSize>
#include <QString>
#include <QStyleOption>

namespace Kavrin {

// A toggle switch: track, thumb and the on/off label inside the track.
class ToggleSwitchStyleOption : public QStyleOptionButton
{
public:
    enum StyleOptionType { Type = SO_Button };
    enum StyleOptionVersion { Version = 101 };

    ToggleSwitchStyleOption()
        : QStyleOptionButton(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    ToggleSwitchStyleOption(const ToggleSwitchStyleOption &other)
        : QStyleOptionButton(Version)
    {
        *this = other;
    }

    ToggleSwitchStyleOption &operator=(const ToggleSwitchStyleOption &other) = default;
    ~ToggleSwitchStyleOption() = default;

    // The thumb follows animationProgress.
    bool animated = false;
    // Of the track.
    QSize switchSize;
    Qt::Orientation orientation = Qt::Horizontal;
    // The track goes to the opposite side.
    Qt::Alignment textAlignment = Qt::AlignLeft;
    // 0x1 track, 0x4 label in the track.
    int subControls = 0;
    int shape = 4;
    // Remaining fraction of the thumb's travel.
    double animationProgress = 0.0;
    double disabledOpacity = 0.4;
    QString stateText;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::ToggleSwitchStyleOption)
