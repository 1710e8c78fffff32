#pragma once

#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"

namespace Kavrin {

class GridCheckBoxPrimitive;

// The tab of a card view's field in the field chooser, which lists every
// field: a check box at its end shows or hides the field.
class GridCardColumnTabPrimitive : public GridTabColumnPrimitiveBase
{
    Q_OBJECT
public:
    GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridCardColumnTabPrimitive() override;

    GridCheckBoxPrimitive *checkBox() const { return m_checkBox; }
    // The box follows the field's visibility.
    void updateCheckBox();

    QSize closeButtonSizeHint(int margin) const override;
    int leftIndent(int margin) const override;
    int rightIndent(int margin) const override;
    void updateLayout() override;

public Q_SLOTS:
    void checkBoxClicked(bool on);

private:
    Q_DISABLE_COPY_MOVE(GridCardColumnTabPrimitive)
    GridCheckBoxPrimitive *m_checkBox;
};

} // namespace Kavrin
