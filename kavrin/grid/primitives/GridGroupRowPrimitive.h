#pragma once

#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"

namespace Kavrin {

// The pen of a group row's caption and in-row summaries: the group palette's
// bright text, drawn towards legibility where a theme's group shade is close
// to it.
QColor kvr_groupRowTextColor(const QPalette &groupPalette, bool selected);

class GridTableGroupBranchButton;

// The row of a group: its branch button and its caption on the group's colour.
class GridGroupRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridGroupRowPrimitive() override;

    GridTableGroupBranchButton *branchButton() const { return m_branchButton; }

    void paintEvent(QPainter &painter) override;
    // Focus follows the mouse onto the row when the options ask so.
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    // A double click opens or closes the group.
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    // A rubber band starts here as from the empty rows area.
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

private:
    GridTableGroupBranchButton *m_branchButton;
};

class GridTableGroupRowPrimitive : public GridGroupRowPrimitive
{
public:
    GridTableGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);

    void paintEvent(QPainter &painter) override;
    int scrollX() const override;
    int scrollY() const override;
};

// The expand and collapse button of a group row: 15 by 15 pixels at zoom 1,
// growing with the zoom as the caption beside it does.
class GridTableGroupBranchButton : public GraphicPrimitive
{
public:
    GridTableGroupBranchButton(GraphicPrimitive *parent, GridRowLayoutItem *item);

    GridRowLayoutItem *item() const { return m_item; }
    // Places the button after the group indent, in a box as high as the
    // group row (as wide, turned).
    void place(const QRect &indent, int groupHeight, bool horizontal);

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    GridRowLayoutItem *m_item;
};

} // namespace Kavrin
