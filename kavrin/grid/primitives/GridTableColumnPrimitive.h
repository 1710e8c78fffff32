#pragma once

#include "kavrin/grid/primitives/GridColumnPrimitive.h"

namespace Kavrin {

class GridTableView;

// The header of a table-view column: the column header with its sizing
// edges, its check box, menu and filter buttons as the column asks, and the
// quick-customization popup on a right click.
class GridTableColumnPrimitive : public GridColumnPrimitive
{
public:
    // What a point of the header sizes.
    enum SizingKind {
        NoSizing = 0,
        WidthSizing = 1,
        HeightSizing = 2
    };

    GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTableColumnPrimitive() override;

    // The sizing edge under a point (bottom, then left, then right, each
    // kvr_DPIScaled(4) pixels) and the column it sizes.
    SizingKind sizingEdgeAt(const QPoint &point, GridColumnBase **target) const;

    bool isCheckBoxVisible() const override;
    bool isMenuButtonVisible() const override;
    bool isFilterButtonVisible() const override;

    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableColumnPrimitive)
};

} // namespace Kavrin
