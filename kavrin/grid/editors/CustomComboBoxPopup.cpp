/*
 * Reports cancelling and hiding back to the owning combo box, for as long as the box leaves its
 * pointer set.
 */
#include "kavrin/grid/editors/CustomComboBoxPopup.h"

#include "kavrin/grid/editors/CustomComboBox.h"

namespace Kavrin {

CustomComboBoxPopup::CustomComboBoxPopup(CustomComboBox *comboBox, bool okVisible, bool cancelVisible,
                                         bool crossVisible)
    : EditorPopup(comboBox, okVisible, cancelVisible, crossVisible)
    , m_comboBox(comboBox)
{
}

CustomComboBoxPopup::~CustomComboBoxPopup() = default;

void CustomComboBoxPopup::cancelClick()
{
    if (m_comboBox) {
        // The value is restored and the flag cleared before the base class acts, so a hide that
        // follows emits no dataChanged().
        m_comboBox->undoModified();
        m_comboBox->setModified(false);
    }
    EditorPopup::cancelClick();
}

void CustomComboBoxPopup::hideEvent(QHideEvent *event)
{
    EditorPopup::hideEvent(event);
    if (m_comboBox)
        m_comboBox->hidePopup();
}

} // namespace Kavrin
