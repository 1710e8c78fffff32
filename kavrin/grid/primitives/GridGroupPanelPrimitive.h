#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace Kavrin {

class GridColumnBase;
class GridFieldChooserPrimitive;
class GridTabColumnPrimitive;
class GridViewBase;

// The group-by box: the strip above the column headers that shows the
// grouped columns as a staircase of tabs (or a hint while nothing is
// grouped), takes column headers dropped on it to group by them, and carries
// tool widgets at its right end. It owns the view's field chooser, which it
// places at the right edge of the view.
//
// Tool widgets: the three buttons the box makes are its own; a widget the
// application adds stays the application's. The box shows it, but never
// deletes it: when the box goes, the widget is hidden and handed back to the
// parent it had, and a widget the application deletes first simply drops
// out of the box.
class GridGroupPanelPrimitive : public GraphicPrimitive
{
public:
    static constexpr int PrimitiveId = 1;
    // The tool buttons the box makes, at the front of the tool widgets.
    enum ToolButton {
        FieldChooserButton = 0,
        FilterButton = 1,
        FindButton = 2,
        ToolButtonCount = 3,
    };

    GridGroupPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridGroupPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    // One tab per grouped column, in group order.
    const QList<GridTabColumnPrimitive *> &columnTabs() const { return m_columnTabs; }
    GridTabColumnPrimitive *getColumnPrimitive(const GridColumnBase *column) const;
    GridFieldChooserPrimitive *fieldChooser() const { return m_fieldChooser; }
    // The live tool widgets in their order: the box's buttons, then the
    // application's.
    QList<QWidget *> toolWidgets() const;
    QWidget *toolButton(ToolButton button) const;
    // The x just after the rightmost tab; where the tool widgets may begin.
    int tabsRight() const { return m_tabsRight; }
    // The width the right margin and the shown tool widgets take.
    int toolsWidth() const { return m_toolsWidth; }

    // A tab for the column at the group index; nothing when it has one.
    void insertColumn(int groupIndex, GridColumnBase *column);
    void moveColumn(int from, int to);
    void removeColumnAt(int groupIndex);
    // Drops the column's tab wherever it stands; the column is going.
    void removeColumn(const GridColumnBase *column);
    // The widget becomes a child of the grid's viewport, shown at the box's
    // right end before the box's own buttons leave room; it stays the
    // caller's (see above).
    void addToolWidget(QWidget *widget);
    // Places the tool widgets from the right end leftwards, hiding those the
    // tabs reach, then the field chooser when it is shown.
    void updateToolWidgets();

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

private:
    struct ToolWidget
    {
        QPointer<QWidget> widget;
        // Where an application's widget goes back to; unused for the box's own.
        QPointer<QWidget> formerParent;
        bool own = false;
    };
    bool isToolEnabled(int index) const;
    // The width the shown tools take at the right, their margin included, and the tallest one's height.
    QSize toolsExtent() const;
    QColor connectorColor() const;
    void dropDeletedToolWidgets();

    GridViewBase *m_view;
    QList<GridTabColumnPrimitive *> m_columnTabs;
    GridFieldChooserPrimitive *m_fieldChooser = nullptr;
    QList<ToolWidget> m_toolWidgets;
    QSize m_sizeHint;
    int m_tabsRight = 5;
    int m_toolsWidth = 0;
    // Where the hint must end: the first tool's icon, or the box's end.
    int m_hintRight = 0;
    // Where the tabs leave no room beside them, the tools stand on a line
    // of their own under the tabs, centred on this y; else 0.
    int m_toolsLineCentre = 0;
};

} // namespace Kavrin
