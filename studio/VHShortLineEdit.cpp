/*
 * Sets a number edit's preferred width by measuring sample digits; the height stays QLineEdit's.
 */
#include "studio/VHShortLineEdit.h"

VHShortLineEdit::VHShortLineEdit() = default;

VHShortLineEdit::~VHShortLineEdit() = default;

QSize VHShortLineEdit::sizeHint() const
{
    return QSize(fontMetrics().boundingRect(QStringLiteral("000.000")).width(), QLineEdit::sizeHint().height());
}
