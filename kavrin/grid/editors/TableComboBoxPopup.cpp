/*
 * Passes the combo box on to the base popup and adds no behaviour of its own.
 */
#include "kavrin/grid/editors/TableComboBoxPopup.h"

#include "kavrin/grid/editors/TableComboBox.h"

namespace Kavrin {

TableComboBoxPopup::TableComboBoxPopup(TableComboBox *comboBox)
    : CustomComboBoxPopup(comboBox, true, true, true)
{
}

TableComboBoxPopup::~TableComboBoxPopup() = default;

} // namespace Kavrin
