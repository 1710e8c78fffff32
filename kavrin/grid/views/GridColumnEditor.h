#pragma once

#include <QObject>

class QWidget;

namespace Kavrin {

class GridColumnBase;

// Supplies a widget that a column shows inside its header (a filter box, a
// check box, ...). Attach one with GridColumnBase::setColumnEditor.
//
// Ownership: the editor object stays the application's; the grid never
// deletes it, and forgets it when the application deletes it first. The
// widget that editorWidget() returns is handed to the header, which deletes it
// when the header lets the editor go (column removed, editor replaced, view
// destroyed). An application may still delete that widget itself at any
// time: the header then simply shows nothing.
class GridColumnEditor : public QObject
{
    Q_OBJECT
public:
    explicit GridColumnEditor(int borderThickness = 1);
    ~GridColumnEditor() override;

    // The border, in pixels, the header draws around the widget.
    int borderThickness() const { return m_borderThickness; }
    // A new widget for the column; called each time a header embeds the editor.
    virtual QWidget *editorWidget(GridColumnBase *column) = 0;

private:
    Q_DISABLE_COPY_MOVE(GridColumnEditor)
    int m_borderThickness;
};

} // namespace Kavrin
