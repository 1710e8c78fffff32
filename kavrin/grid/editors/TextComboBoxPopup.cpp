/*
 * Passes the combo box on to the base popup and adds no behaviour of its own.
 */
#include "kavrin/grid/editors/TextComboBoxPopup.h"

#include "kavrin/grid/editors/TextComboBox.h"

namespace Kavrin {

TextComboBoxPopup::TextComboBoxPopup(TextComboBox *comboBox)
    : CustomComboBoxPopup(comboBox, true, true, true)
{
}

TextComboBoxPopup::~TextComboBoxPopup() = default;

} // namespace Kavrin
