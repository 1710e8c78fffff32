#pragma once

#include <QWidget>

namespace Kavrin {

// Marks the grid as painting while code outside its paint event borrows its
// painting (a header image, a print job); the previous state comes back
// however that code ends.
class GridPaintingMark
{
public:
    explicit GridPaintingMark(QWidget *grid)
        : m_grid(grid), m_was(grid && grid->testAttribute(Qt::WA_WState_InPaintEvent))
    {
        if (m_grid)
            m_grid->setAttribute(Qt::WA_WState_InPaintEvent, true);
    }
    ~GridPaintingMark()
    {
        if (m_grid)
            m_grid->setAttribute(Qt::WA_WState_InPaintEvent, m_was);
    }

private:
    Q_DISABLE_COPY_MOVE(GridPaintingMark)
    QWidget *m_grid;
    bool m_was;
};

} // namespace Kavrin
