#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QIcon>
#include <QMargins>
#include <QString>
#include <QStyleOption>

namespace Kavrin {

// One item of a ribbon gallery; the option's rect excludes the label line.
class RibbonGalleryItemStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonGalleryItemStyleOption()
        : QStyleOption(Version, Type)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonGalleryItemStyleOption(const RibbonGalleryItemStyleOption &other)
        : QStyleOption(Version, Type)
    {
        *this = other;
    }

    RibbonGalleryItemStyleOption &operator=(const RibbonGalleryItemStyleOption &other) = default;
    ~RibbonGalleryItemStyleOption() = default;

    bool separator = false;
    // All 0 for separators.
    QMargins margins;
    int labelHeight = 0;
    QString text;
    QIcon icon;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonGalleryItemStyleOption)
