/*
 * Stores the primitive before moving and showing the popup, so hit() is already current when the
 * menu appears.
 */
#include "kavrin/grid/views/GridContextMenu.h"

namespace Kavrin {

GridContextMenu::GridContextMenu(QWidget *parent)
    : PopupMenu(parent)
{
}

GridContextMenu::~GridContextMenu() = default;

void GridContextMenu::show(int x, int y, GraphicPrimitive *primitive)
{
    m_hit = primitive;
    move(x, y);
    PopupMenu::show();
}

} // namespace Kavrin
