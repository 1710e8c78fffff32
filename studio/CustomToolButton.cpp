/*
 * Hands the parent to QToolButton and adds no behaviour of its own.
 */
#include "studio/CustomToolButton.h"

CustomToolButton::CustomToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

CustomToolButton::~CustomToolButton() = default;
