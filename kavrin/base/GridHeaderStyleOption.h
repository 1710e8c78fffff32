#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QColor>
#include <QMargins>
#include <QStyleOption>

class QTextDocument;

namespace Kavrin {

// A grid column header, zoomed with the grid and optionally rich text.
class GridHeaderStyleOption : public QStyleOptionHeader
{
public:
    enum StyleOptionType { Type = SO_Header };
    enum StyleOptionVersion { Version = 101 };

    // Keeps every field of the Qt header option; the own fields start at
    // their defaults.
    explicit GridHeaderStyleOption(const QStyleOptionHeader &other)
        : QStyleOptionHeader(Version)
    {
        QStyleOptionHeader::operator=(other);
    }

    GridHeaderStyleOption()
        : QStyleOptionHeader(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    GridHeaderStyleOption(const GridHeaderStyleOption &other)
        : QStyleOptionHeader(Version)
    {
        *this = other;
    }

    GridHeaderStyleOption &operator=(const GridHeaderStyleOption &other) = default;
    ~GridHeaderStyleOption() = default;

    QMargins margins;
    int textElideMode = Qt::ElideRight;
    // Scales the header margin and the small icon size.
    double zoomFactor = 1.0;
    QColor backgroundColor = Qt::transparent;
    // Borrowed for one paint call.
    QTextDocument *document = nullptr;
    // Borrowed for one paint call: a style that draws the document writes
    // where it went, so that the grid hits its links there.
    QRect *documentRect = nullptr;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::GridHeaderStyleOption)
