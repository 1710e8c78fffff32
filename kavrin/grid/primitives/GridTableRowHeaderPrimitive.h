#pragma once

#include "kavrin/grid/primitives/GridColumnPrimitiveBase.h"

namespace Kavrin {

class GridRowLayoutItem;
class GridTableQuickRowFrozenButtonPrimitive;
class GridTableQuickSelectButtonPrimitive;

// The block at the start of a table row, painted as a header section: the
// focus or edit mark of the focused row, and the row's pin and select
// buttons. A click focuses the row; its end edge sizes the row.
class GridTableRowHeaderPrimitive : public GridColumnPrimitiveBase
{
public:
    GridTableRowHeaderPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTableRowHeaderPrimitive() override;

    GridRowLayoutItem *item() const { return m_item; }
    GridTableQuickRowFrozenButtonPrimitive *rowFrozenButton() const { return m_rowFrozenButton; }
    GridTableQuickSelectButtonPrimitive *selectButton() const { return m_selectButton; }
    // Where the focus or edit mark goes; empty without columns quick
    // customization.
    const QRect &indicatorRect() const { return m_indicatorRect; }

    // Whether the item's table view shows quick select or pin buttons.
    bool hasQuickButtons() const;
    // The strip at the header's end that sizes a record row; empty for
    // other rows and without row sizing.
    QRect sizingGripRect() const;

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    void initStyleOption(QStyleOptionHeader &option) const override;
    void paintForeground(QPainter *painter, const QStyleOptionHeader &option) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableRowHeaderPrimitive)
    // Repaints what shows the row's hover: the row itself when the header
    // lies in its first cell.
    void updateHover();

    GridRowLayoutItem *m_item;
    GridTableQuickRowFrozenButtonPrimitive *m_rowFrozenButton;
    GridTableQuickSelectButtonPrimitive *m_selectButton;
    QRect m_indicatorRect;
};

} // namespace Kavrin
