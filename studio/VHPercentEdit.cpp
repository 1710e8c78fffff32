/*
 * Keeps a line edit at its size hint, whose width is that of a row of zeros in its font.
 */
#include "studio/VHPercentEdit.h"

VHPercentEdit::VHPercentEdit(bool wide)
    : m_wide(wide)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

VHPercentEdit::~VHPercentEdit() = default;

QSize VHPercentEdit::sizeHint() const
{
    const QString sample = m_wide ? QStringLiteral("0000000") : QStringLiteral("0000");
    return QSize(fontMetrics().boundingRect(sample).width(), QLineEdit::sizeHint().height());
}
