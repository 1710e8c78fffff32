#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QLine>

namespace Kavrin {

class GridTableView;

// A transparent primitive over the whole table view that draws the lines
// bounding the columns fixed at the leading and at the trailing edge.
class GridTableViewFixedSeparatorPrimitive : public GraphicPrimitive
{
public:
    explicit GridTableViewFixedSeparatorPrimitive(GridTableView *view);
    ~GridTableViewFixedSeparatorPrimitive() override;

    GridTableView *view() const { return m_view; }
    // The lines to draw now, in the primitive's coordinates; a null line for
    // one that does not exist.
    void separatorLines(QLine *leading, QLine *trailing) const;

    void paintEvent(QPainter &painter) override;

private:
    Q_DISABLE_COPY_MOVE(GridTableViewFixedSeparatorPrimitive)
    GridTableView *m_view;
};

} // namespace Kavrin
