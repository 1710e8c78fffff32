/*
 * A popup bound by its constructor to a TextComboBox; everything else it does is inherited from
 * CustomComboBoxPopup.
 */
#pragma once

#include "kavrin/grid/editors/CustomComboBoxPopup.h"

namespace Kavrin {

class TextComboBox;

class TextComboBoxPopup : public CustomComboBoxPopup
{
    Q_OBJECT
public:
    explicit TextComboBoxPopup(TextComboBox *comboBox);
    ~TextComboBoxPopup() override;

private:
    Q_DISABLE_COPY_MOVE(TextComboBoxPopup)
};

} // namespace Kavrin
