#pragma once

#include "kavrin/widgets/PopupMenu.h"

namespace Kavrin {

class GraphicPrimitive;

// The view's context menu: remembers the primitive it was opened over.
class GridContextMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit GridContextMenu(QWidget *parent = nullptr);
    ~GridContextMenu() override;

    void show(int x, int y, GraphicPrimitive *primitive);
    // Null until show().
    GraphicPrimitive *hit() const { return m_hit; }

private:
    Q_DISABLE_COPY_MOVE(GridContextMenu)
    GraphicPrimitive *m_hit = nullptr;
};

} // namespace Kavrin
