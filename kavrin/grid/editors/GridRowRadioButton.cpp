/*
 * Hands the parent to QRadioButton and adds nothing else.
 */
#include "kavrin/grid/editors/GridRowRadioButton.h"

namespace Kavrin {

GridRowRadioButton::GridRowRadioButton(QWidget *parent)
    : QRadioButton(parent)
{
}

} // namespace Kavrin
