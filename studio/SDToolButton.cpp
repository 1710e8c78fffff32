/*
 * Takes the width from a sample text with five digits in the button's font; the height stays
 * QToolButton's.
 */
#include "studio/SDToolButton.h"

#include <QFontMetrics>

SDToolButton::SDToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

SDToolButton::~SDToolButton() = default;

QSize SDToolButton::sizeHint() const
{
    QSize hint = QToolButton::sizeHint();
    hint.setWidth(QFontMetrics(font()).boundingRect(QStringLiteral("00000%")).width());
    return hint;
}
