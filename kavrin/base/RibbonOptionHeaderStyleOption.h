#pragma once

#include "kavrin/base/StyleOptionCast.h"
#include "kavrin/base/StyleOptionTab.h"

#include <QColor>
#include <QRect>
#include <QStyleOption>

namespace Kavrin {

// A ribbon page tab, told apart from a plain family tab by its version.
class RibbonOptionHeaderStyleOption : public StyleOptionTab
{
public:
    enum StyleOptionType { Type = SO_Tab };
    enum StyleOptionVersion { Version = 201 };

    // Takes the tab part and the family tab fields; the version is this
    // record's whatever the source's was.
    explicit RibbonOptionHeaderStyleOption(const StyleOptionTab &other)
        : StyleOptionTab(Version)
    {
        StyleOptionTab::operator=(other);
    }

    RibbonOptionHeaderStyleOption()
        : StyleOptionTab(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    RibbonOptionHeaderStyleOption(const RibbonOptionHeaderStyleOption &other)
        : StyleOptionTab(Version)
    {
        *this = other;
    }

    RibbonOptionHeaderStyleOption &operator=(const RibbonOptionHeaderStyleOption &other) = default;
    ~RibbonOptionHeaderStyleOption() = default;

    // First tab of its contextual group.
    bool firstTab = false;
    bool lastTab = false;
    bool minimized = false;
    QRect firstTabRect;
    QRect lastTabRect;
    QColor contextColor;
    int textAlignment = Qt::AlignLeft;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::RibbonOptionHeaderStyleOption)
