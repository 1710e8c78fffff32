/*
 * A popup bound by its constructor to a TableComboBox; everything else it does is inherited from
 * CustomComboBoxPopup.
 */
#pragma once

#include "kavrin/grid/editors/CustomComboBoxPopup.h"

namespace Kavrin {

class TableComboBox;

class TableComboBoxPopup : public CustomComboBoxPopup
{
    Q_OBJECT
public:
    explicit TableComboBoxPopup(TableComboBox *comboBox);
    ~TableComboBoxPopup() override;

private:
    Q_DISABLE_COPY_MOVE(TableComboBoxPopup)
};

} // namespace Kavrin
