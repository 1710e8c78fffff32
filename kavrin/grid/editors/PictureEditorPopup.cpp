/*
 * Builds the picture popup by passing its combo box and three enabled options to the base class.
 */
#include "kavrin/grid/editors/PictureEditorPopup.h"

#include "kavrin/grid/editors/PictureComboBox.h"

namespace Kavrin {

PictureEditorPopup::PictureEditorPopup(PictureComboBox *comboBox)
    : CustomComboBoxPopup(comboBox, true, true, true)
{
}

PictureEditorPopup::~PictureEditorPopup() = default;

} // namespace Kavrin
