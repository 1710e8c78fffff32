#pragma once

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include <QString>

class QStyleOptionViewItem;

namespace Kavrin {

class GridEditorStyleOption;
class GridRow;
class GridRowLayoutItem;
class GridViewBase;
class GridViewPrimitiveBase;

// One row shown by a recycled row item: the base of data, group and summary
// rows. It draws the row's own lines (so its border painting is off), the
// coloured bands of the group indent and the selection panel; the view,
// options and row are always those of its item.
class GridRowPrimitiveAbstract : public ScrollableGraphicPrimitive
{
public:
    GridRowPrimitiveAbstract(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridRowPrimitiveAbstract() override;

    GridRowLayoutItem *item() const { return m_item; }
    GridViewBase *view() const;
    GridViewPrimitiveBase *viewPrimitive() const;
    Qt::Orientation orientation() const;

    void paintEvent(QPainter &painter) override;
    // A left click focuses the row.
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void paintBorder(QPainter &painter) override;

    // Right and bottom borders from the grid lines, with the grid line pen.
    virtual void updateBorders();
    // The part of the row the cells paint in: past the group indent, corrected
    // for fixed columns and, when asked, short of the row sizing grip.
    virtual QRect cellsRect(bool excludeRowGrip) const;
    // The row panel behind the cells, through the style.
    virtual void paintSelection(QPainter &painter, GridEditorStyleOption &option);

protected:
    // The row's size corrected for columns fixed at either side.
    QSize fixedCorrectedSize() const;
    // The thickness of the row sizing strip at the row's end: only with row lines.
    int rowGripExtent() const;
    // Whether the rows are selected as a whole (not cell by cell).
    bool isRowSelection() const;
    // A cell style option of the whole row, as the cells get theirs.
    void initRowStyleOption(GridEditorStyleOption &option, const QRect &rect) const;

private:
    void paintRowLines(QPainter &painter);
    void paintGroupBands(QPainter &painter);

    GridRowLayoutItem *m_item;
};

// A data row that is the last of its group, or a collapsed group row: a
// group footer follows it.
bool kvr_isGroupEnd(const GridRow &row);
// The caption of a group row, " Column: value"; empty for an invalid row or
// when the grouped model column has no view column.
QString kvr_groupRowText(const GridRowLayoutItem *item);
// What the table row flavours scroll by: the view's scrolling across the columns.
int kvr_tableRowScrollX(const GridRowPrimitiveAbstract *row);
int kvr_tableRowScrollY(const GridRowPrimitiveAbstract *row);

} // namespace Kavrin
