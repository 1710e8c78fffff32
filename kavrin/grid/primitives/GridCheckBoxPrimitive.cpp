/*
 * Embeds a real GridCheckBox in the primitive tree and relays hover to the parent primitive once
 * the base class has handled it. The constructor hands the box to the base class, and setChecked
 * finds it again through checkBox(), so no second pointer to it is kept here.
 */
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"

#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridBase.h"

namespace Kavrin {

GridCheckBoxPrimitive::GridCheckBoxPrimitive(GraphicPrimitive *parent, bool styled)
    : EmbedGraphicPrimitive(parent)
{
    auto *grid = qobject_cast<GridBase *>(control()->parentWidget());
    auto *box = new GridCheckBox(grid, nullptr);
    if (!styled) {
        box->setAppearance(GridCheckBox::CheckBoxAppearance);
        box->setMouseOverPaintEnabled(false);
    }
    box->setAttribute(Qt::WA_NoSystemBackground);
    setWidget(box);
}

GridCheckBoxPrimitive::~GridCheckBoxPrimitive() = default;

void GridCheckBoxPrimitive::mouseOverEvent(const QPoint &point)
{
    EmbedGraphicPrimitive::mouseOverEvent(point);
    // The point is mapped out of this primitive and into the parent, whose handler takes positions
    // in its own coordinates.
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseOverEvent(parent->mapViewportFromSite(mapViewportToSite(point)));
}

void GridCheckBoxPrimitive::mouseOutEvent()
{
    EmbedGraphicPrimitive::mouseOutEvent();
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseOutEvent();
}

GridCheckBox *GridCheckBoxPrimitive::checkBox() const
{
    return qobject_cast<GridCheckBox *>(widget());
}

void GridCheckBoxPrimitive::setChecked(bool checked)
{
    if (GridCheckBox *box = checkBox())
        box->setChecked(checked);
}

} // namespace Kavrin
