#pragma once

#include "kavrin/base/StyleOptionCast.h"

#include <QSize>
#include <QString>
#include <QStyleOption>

namespace Kavrin {

// A grid cell or editor, with what the find panel highlights in it.
class GridEditorStyleOption : public QStyleOptionViewItem
{
public:
    enum StyleOptionType { Type = SO_ViewItem };
    enum StyleOptionVersion { Version = 101 };

    GridEditorStyleOption()
        : QStyleOptionViewItem(Version)
    {
    }

    // Qt's own copy constructors would reset the version to Qt's.
    GridEditorStyleOption(const GridEditorStyleOption &other)
        : QStyleOptionViewItem(Version)
    {
        *this = other;
    }

    GridEditorStyleOption(GridEditorStyleOption &&other)
        : QStyleOptionViewItem(Version)
    {
        *this = std::move(other);
    }

    GridEditorStyleOption &operator=(const GridEditorStyleOption &other) = default;
    GridEditorStyleOption &operator=(GridEditorStyleOption &&other) = default;
    ~GridEditorStyleOption() = default;

    // The cell icon's size inside the cell.
    QSize iconSize;
    QString searchText;
    Qt::CaseSensitivity searchCaseSensitivity = Qt::CaseInsensitive;
};

} // namespace Kavrin

KVR_DECLARE_STYLE_OPTION_CAST(Kavrin::GridEditorStyleOption)
