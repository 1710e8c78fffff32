/*
 * Keeps a check box and four number edits in step: a click or a finished edit ends in
 * emitChanged(), empty here for subclasses to override, while setValues() fills the widgets
 * without calling it.
 */
#include "studio/Value4EditBox.h"

#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

#include <QHBoxLayout>

Value4EditBox::Value4EditBox(QWidget *parent)
    : QWidget(parent)
    , m_enabledBox(new VHPropCheckBox)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->setSpacing(3);
    layout->addWidget(m_enabledBox);
    for (VHShortLineEdit *&edit : m_edits) {
        edit = new VHShortLineEdit;
        layout->addWidget(edit);
        connect(edit, &QLineEdit::editingFinished, this, &Value4EditBox::editFinished);
    }
    m_enabledBox->setChecked(false);
    setEditsVisible(false);
    // Unlike toggled, clicked is not emitted by setChecked(), so setValues() does not come back
    // through enabledClicked().
    connect(m_enabledBox, &QCheckBox::clicked, this, &Value4EditBox::enabledClicked);
}

Value4EditBox::~Value4EditBox() = default;

VHShortLineEdit *Value4EditBox::edit(int index) const
{
    return index >= 0 && index < 4 ? m_edits[index] : nullptr;
}

void Value4EditBox::setValues(double value1, double value2, double value3, double value4)
{
    const double values[4] = {value1, value2, value3, value4};
    bool any = false;
    for (double value : values)
        any = any || !(value == 0.0); // NaN counts as set
    m_enabledBox->setChecked(any);
    setEditsVisible(any);
    // With 0, 2.5, 0, 0 any is true, so all four edits show, the zeros included.
    for (int i = 0; i < 4; ++i)
        m_edits[i]->showText(any ? VHPropLineEdit::numberText(values[i]) : QStringLiteral("0"));
}

void Value4EditBox::emitChanged()
{
}

double Value4EditBox::editValue(int index) const
{
    // Unlike edit(), this has no range check: index must be 0 to 3.
    return m_edits[index]->text().toDouble();
}

void Value4EditBox::enabledClicked(bool checked)
{
    m_enabledBox->setChecked(checked);
    setEditsVisible(checked);
    // Zeroing comes before emitChanged(), so an override that reads the edits finds the off state;
    // switching on reports nothing until an edit finishes.
    if (!checked) {
        setValues(0, 0, 0, 0);
        emitChanged();
    }
}

void Value4EditBox::editFinished()
{
    emitChanged();
}

void Value4EditBox::setEditsVisible(bool visible)
{
    for (VHShortLineEdit *edit : m_edits)
        edit->setVisible(visible);
}
