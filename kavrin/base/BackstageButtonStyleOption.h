#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QStyleOption>

class QTextDocument;

namespace Kavrin {

// A backstage button whose label may be rich text.
class BackstageButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType { Type = SO_ToolButton };
    enum StyleOptionVersion { Version = 101 };

    BackstageButtonStyleOption()
        : QStyleOptionToolButton(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    BackstageButtonStyleOption(const BackstageButtonStyleOption &other)
        : QStyleOptionToolButton(Version)
    {
        *this = other;
    }

    BackstageButtonStyleOption &operator=(const BackstageButtonStyleOption &other) = default;
    ~BackstageButtonStyleOption() = default;

    bool flatStyle = false;
    // Borrowed for one paint call; null means no rich text.
    QTextDocument *document = nullptr;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::BackstageButtonStyleOption)
