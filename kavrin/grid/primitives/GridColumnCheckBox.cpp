/*
 * Takes its text from the column's caption once, at construction; a null column gives an empty
 * text.
 */
#include "kavrin/grid/primitives/GridColumnCheckBox.h"

#include "kavrin/grid/views/GridColumnBase.h"

namespace Kavrin {

GridColumnCheckBox::GridColumnCheckBox(GridColumnBase *column, QWidget *parent)
    : QCheckBox(column ? column->caption() : QString(), parent), m_column(column)
{
}

GridColumnCheckBox::~GridColumnCheckBox() = default;

} // namespace Kavrin
