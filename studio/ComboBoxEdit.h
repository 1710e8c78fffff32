#pragma once

#include <QComboBox>

// A combo box that never adds what the user types to its list: the frame that
// owns it decides what the entries are.
class ComboBoxEdit : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBoxEdit(QWidget *parent = nullptr);
    ~ComboBoxEdit() override;

private:
    Q_DISABLE_COPY_MOVE(ComboBoxEdit)
};
