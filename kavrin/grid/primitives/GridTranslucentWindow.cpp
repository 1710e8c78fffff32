/*
 * Sets the translucency attributes in the constructor, because Qt needs them before the window is
 * first shown.
 */
#include "kavrin/grid/primitives/GridTranslucentWindow.h"

namespace Kavrin {

GridTranslucentWindow::GridTranslucentWindow(QWidget *grid)
    : QWidget(grid, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

GridTranslucentWindow::~GridTranslucentWindow() = default;

} // namespace Kavrin
