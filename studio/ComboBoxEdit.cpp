/*
 * Turns off insertion, so confirming typed text adds no entry.
 */
#include "studio/ComboBoxEdit.h"

ComboBoxEdit::ComboBoxEdit(QWidget *parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
}

ComboBoxEdit::~ComboBoxEdit() = default;
