#pragma once

#include <QModelIndex>
#include <QRect>
#include <QString>

class QCursor;
class QWidget;

namespace Kavrin {

class GridEditorStyleOption;
class GridModelDataBinding;

// Where a cell editor is shown: a drawn table cell, an editor container
// widget or the value field of a filter dialog. Editors keep the site for
// their lifetime; the host outlives them.
class GridEditorSite
{
public:
    GridEditorSite() = default;
    GridEditorSite(const GridEditorSite &) {}
    GridEditorSite &operator=(const GridEditorSite &) { return *this; }
    virtual ~GridEditorSite() = default;

    // With wholeView, the whole area of the view that hosts the site.
    virtual void update(bool wholeView) = 0;
    // Null when the site has no column.
    virtual GridModelDataBinding *dataBinding() const = 0;
    // Invalid when the site edits no model cell.
    virtual QModelIndex modelIndex() const = 0;
    // Parent of the editor's own widgets; null for a site that is only drawn.
    virtual QWidget *widget() const = 0;
    // In the coordinates in which the editor paints.
    virtual QRect rect() const = 0;
    virtual bool isEnabled() const = 0;
    virtual bool isSelected() const = 0;
    virtual void initStyleOption(GridEditorStyleOption *option) = 0;
    // Shown at the site's top-left corner on the screen.
    virtual void showToolTip(const QString &text) = 0;
    virtual void setCursor(const QCursor &cursor) = 0;
    virtual void linkActivated(const QString &anchor) = 0;
};

} // namespace Kavrin
