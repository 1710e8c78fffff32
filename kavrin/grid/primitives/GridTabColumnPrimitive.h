#pragma once

#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"

namespace Kavrin {

class GridTabColumnCloseButtonPrimitive;

// The tab of a grouped column in the group-by box: a tab column with a close
// button at its end.
class GridTabColumnPrimitive : public GridTabColumnPrimitiveBase
{
    Q_OBJECT
public:
    GridTabColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTabColumnPrimitive() override;

    GridTabColumnCloseButtonPrimitive *closeButton() const { return m_closeButton; }

    QSize closeButtonSizeHint(int margin) const override;
    int leftIndent(int margin) const override;
    int rightIndent(int margin) const override;
    void updateLayout() override;

private:
    Q_DISABLE_COPY_MOVE(GridTabColumnPrimitive)
    GridTabColumnCloseButtonPrimitive *m_closeButton;
};

} // namespace Kavrin
