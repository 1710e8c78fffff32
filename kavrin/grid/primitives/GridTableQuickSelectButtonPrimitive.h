#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridRowLayoutItem;
class GridViewBase;

// The check box (radio button in single-select views) that selects a row
// from its row header; without a row it is the select-all box of the
// header's corner.
class GridTableQuickSelectButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickSelectButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridRowLayoutItem *item);
    ~GridTableQuickSelectButtonPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridRowLayoutItem *item() const { return m_item; }
    // The row is selected; for the select-all box, every row.
    bool isChecked() const;

    QSize sizeHint() const override;
    // The size of the box a view shows: the button's size hint, also for
    // measuring before any button exists.
    static QSize sizeHintFor(const GridViewBase *view);
    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    Q_DISABLE_COPY_MOVE(GridTableQuickSelectButtonPrimitive)
    GridViewBase *m_view;
    GridRowLayoutItem *m_item;
};

} // namespace Kavrin
