#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

namespace Kavrin {

// A guide-diamond marker of dock dragging.
class DockMarkerStyleOption : public QStyleOptionComplex
{
public:
    enum StyleOptionType { Type = SO_Complex };
    enum StyleOptionVersion { Version = 101 };

    DockMarkerStyleOption()
        : QStyleOptionComplex(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    DockMarkerStyleOption(const DockMarkerStyleOption &other)
        : QStyleOptionComplex(Version, Type)
    {
        *this = other;
    }

    DockMarkerStyleOption &operator=(const DockMarkerStyleOption &other) = default;
    ~DockMarkerStyleOption() = default;

    // 2 large, 1 medium, other values small.
    int markerFlags = 0;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::DockMarkerStyleOption)
