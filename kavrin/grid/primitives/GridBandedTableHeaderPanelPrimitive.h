#pragma once

#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"

#include <QHash>

namespace Kavrin {

class GridBandedTableView;
class GridColumnQuickButtonPrimitive;
class GridTableBand;
class GridTableBandPrimitive;

// The header strip of a banded table view: band headers in rows above the
// column headers, and in the leading corner the bands button above the
// columns button, both equally wide (equally high when turned) so that the
// corner's two rows line up with the headers beside them.
class GridBandedTableHeaderPanelPrimitive : public GridTableHeaderPanelPrimitive
{
public:
    GridBandedTableHeaderPanelPrimitive(GridTableView *view, GraphicPrimitive *parent);
    ~GridBandedTableHeaderPanelPrimitive() override;

    GridColumnQuickButtonPrimitive *quickBandsButton() const { return m_quickBandsButton; }
    GridColumnQuickButtonPrimitive *quickColumnsButton() const { return m_quickColumnsButton; }

    void columnAdded(GridColumnBase *column) override;
    void columnRemoved(GridColumnBase *column) override;
    GridColumnPrimitive *getColumnPrimitive(const GridColumnBase *column) const override;
    QSize updateHeaderLayout() override;
    void updateQuickButtonSize() override;
    void setQuickButtonFixed(bool horizontal, bool fixed) override;

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableHeaderPanelPrimitive)
    GridBandedTableView *m_bandedView;
    GridColumnQuickButtonPrimitive *m_quickBandsButton;
    GridColumnQuickButtonPrimitive *m_quickColumnsButton;
    QHash<const GridColumnBase *, GridTableBandPrimitive *> m_bands;
};

} // namespace Kavrin
