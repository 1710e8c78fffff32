#pragma once

#include "kavrin/grid/editors/EditorPopup.h"

namespace Kavrin {

class CustomComboBox;

// The popup of a combo field: Cancel undoes the field's change, and every way
// of hiding reports to the field.
class CustomComboBoxPopup : public EditorPopup
{
    Q_OBJECT
public:
    CustomComboBoxPopup(CustomComboBox *comboBox, bool okVisible, bool cancelVisible, bool crossVisible);
    ~CustomComboBoxPopup() override;

    CustomComboBox *comboBox() const { return m_comboBox; }

public Q_SLOTS:
    void cancelClick() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(CustomComboBoxPopup)
    friend class CustomComboBox;
    CustomComboBox *m_comboBox;
};

} // namespace Kavrin
