#pragma once

#include "kavrin/grid/primitives/GridTableCellPrimitive.h"

#include <QRect>

namespace Kavrin {

// The data cell of tree grids. In the model's first column it is indented
// by its record's depth and draws the branch lines and the record's expand
// mark in front of the value; a press on the mark expands or collapses the
// record without moving the focus.
class GridTreeCellPrimitive : public GridTableCellPrimitive
{
public:
    GridTreeCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                          GridColumnBase *column);
    ~GridTreeCellPrimitive() override;

    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOutEvent() override;

    void paintEditor(QPainter &painter, GridEditorStyleOption *option) override;
    int leftIndent() const override;

    // The record's own expand mark in the cell's coordinates; empty for a
    // record without children and outside the model's first column.
    QRect branchRect() const;
    bool isBranchHovered() const { return m_branchHovered; }

private:
    Q_DISABLE_COPY_MOVE(GridTreeCellPrimitive)
    int depth() const;
    int indentation() const;
    // Where the branch columns start: past what the table cell keeps at its
    // start (a row header placed inside the first cell).
    int branchStart() const;

    bool m_branchHovered = false;
};

} // namespace Kavrin
