#pragma once

#include "kavrin/grid/primitives/GridTranslucentWindow.h"

#include <QPointer>

namespace Kavrin {

class GridColumnBase;

// The image of a dragged column's header that follows the pointer.
class DragColumnWidget : public GridTranslucentWindow
{
    Q_OBJECT
public:
    DragColumnWidget(QWidget *grid, GridColumnBase *column, const QSize &size);
    ~DragColumnWidget() override;

    GridColumnBase *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(DragColumnWidget)
    QPointer<GridColumnBase> m_column;
};

} // namespace Kavrin
