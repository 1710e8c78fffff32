#include "studio/VHPropLineEdit.h"

#include <cmath>

VHPropLineEdit::VHPropLineEdit()
{
    setReadOnly(true);
}

VHPropLineEdit::~VHPropLineEdit() = default;

QString VHPropLineEdit::numberText(double value)
{
    double whole = 0.0;
    if (!std::isnan(value) && std::modf(value, &whole) == 0.0)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

void VHPropLineEdit::showText(const QString &text)
{
    setReadOnly(true);
    if (this->text() != text)
        setText(text);
}

void VHPropLineEdit::mousePressEvent(QMouseEvent *event)
{
    setReadOnly(false);
    QLineEdit::mousePressEvent(event);
}

void VHPropLineEdit::focusInEvent(QFocusEvent *event)
{
    setReadOnly(false);
    QLineEdit::focusInEvent(event);
}

void VHPropLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setReadOnly(true);
}
