#pragma once

#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"

namespace Kavrin {

class GridCheckBoxPrimitive;
class GridTableColumnFilterButton;

// The tab of a card view's field in the field chooser, which lists every
// field: a check box at its end shows or hides the field, and, for a field
// that shows one, the field's filter button stands at its start.
class GridCardColumnTabPrimitive : public GridTabColumnPrimitiveBase
{
    Q_OBJECT
public:
    GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridCardColumnTabPrimitive() override;

    GridCheckBoxPrimitive *checkBox() const { return m_checkBox; }
    // Null while the field shows no filter button; made and dropped as the
    // tab is measured.
    GridTableColumnFilterButton *filterButton() const { return m_filterButton; }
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
    // Creates or deletes the filter button as the field shows one or not.
    void updateFilterButton();

    GridCheckBoxPrimitive *m_checkBox;
    GridTableColumnFilterButton *m_filterButton = nullptr;
};

} // namespace Kavrin
