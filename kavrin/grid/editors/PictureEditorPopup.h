/*
 * Declares a combo box popup that accepts only a PictureComboBox and can be neither copied nor
 * moved.
 */
#pragma once

#include "kavrin/grid/editors/CustomComboBoxPopup.h"

namespace Kavrin {

class PictureComboBox;

class PictureEditorPopup : public CustomComboBoxPopup
{
    Q_OBJECT
public:
    explicit PictureEditorPopup(PictureComboBox *comboBox);
    ~PictureEditorPopup() override;

private:
    Q_DISABLE_COPY_MOVE(PictureEditorPopup)
};

} // namespace Kavrin
