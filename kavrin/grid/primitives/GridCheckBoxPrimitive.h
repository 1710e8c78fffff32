#pragma once

#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"

namespace Kavrin {

class GridCheckBox;

// A real check box inside the primitive tree (column headers, the filter
// panel, card captions). The parent keeps its hover look while the mouse is
// over the box.
class GridCheckBoxPrimitive : public EmbedGraphicPrimitive
{
public:
    // Unstyled boxes draw the plain check box without a hover look.
    GridCheckBoxPrimitive(GraphicPrimitive *parent, bool styled);
    ~GridCheckBoxPrimitive() override;

    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

    // Null once the application deleted the box.
    GridCheckBox *checkBox() const;
    void setChecked(bool checked);
};

} // namespace Kavrin
