#pragma once

#include "kavrin/grid/views/GridRowLayoutItem.h"

namespace Kavrin {

class GraphicPrimitive;
class GridCardDataRowPrimitive;
class GridCardRowsLayoutEngine;
class GridCardViewPrimitive;
class GridColumnBase;

// One recycled card: the card's data row with a caption and a value cell per
// field, laid out line under line from the view's column header layout; or a
// group row or group footer across a whole line.
class GridCardRowLayoutItem : public GridRowLayoutItem
{
public:
    explicit GridCardRowLayoutItem(GridCardRowsLayoutEngine *engine);

    // How far the card's content starts after the item's start along the
    // line, past the group indent: the gap an aligned line leaves before its
    // first card.
    int contentOffset() const { return m_contentOffset; }
    GridCardDataRowPrimitive *cardRowGP() const;

    // True at the start of a line.
    bool isLineStart() const override;
    void addColumn(GridColumnBase *column) override;
    void removeColumn(GridColumnBase *column) override;
    void setDataRowVisible(bool visible) override;
    void setGroupRowVisible(bool visible) override;
    void setGroupFooterVisible(bool visible) override;
    void createDataRow() override;
    void createGroupRow() override;
    void createGroupFooter() override;

    // Makes the column's value cell anew, with the buttons the column has now.
    void updateCellButtons(GridColumnBase *column);

private:
    Q_DISABLE_COPY_MOVE(GridCardRowLayoutItem)
    GridCardViewPrimitive *viewGP() const;
    GraphicPrimitive *rowsParent() const;
    void layoutFields(GridCardDataRowPrimitive *dataRow, const QRect &content);

    int m_contentOffset = 0;
};

} // namespace Kavrin
