#pragma once

#include <QWidget>

namespace Kavrin {

// A frameless, always-on-top tool window with a see-through background,
// parented to the grid: what floats over the grid while a column is dragged.
class GridTranslucentWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GridTranslucentWindow(QWidget *grid);
    ~GridTranslucentWindow() override;

private:
    Q_DISABLE_COPY_MOVE(GridTranslucentWindow)
};

} // namespace Kavrin
