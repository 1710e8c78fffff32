#pragma once

#include "kavrin/grid/graphics/GraphicControl.h"

namespace Kavrin {

class GridBase;
class GridViewBase;

// The grid widget's drawing surface: shows the primitive tree of the grid's
// root view, and a short note on an empty grid when there is no view.
class GridViewport : public GraphicControl
{
    Q_OBJECT
public:
    explicit GridViewport(GridBase *grid);
    ~GridViewport() override;

    GridBase *grid() const { return m_grid; }
    GridViewBase *view() const { return m_view; }
    // Shows the view's primitive tree; the view keeps owning it. Null leaves
    // the empty-grid note.
    void setView(GridViewBase *view);

    bool isPaintLocked() const override;
    GridNativeDragObject *createNativeDragDropObject(const QPoint &point) override;

    // The note of an empty grid, for a widget of any size.
    static void paintNotConfigured(QWidget *widget, QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridViewport)
    GridBase *m_grid;
    GridViewBase *m_view = nullptr;
};

} // namespace Kavrin
