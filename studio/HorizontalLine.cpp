/*
 * Sets up a QFrame to draw itself as a sunken horizontal rule.
 */
#include "studio/HorizontalLine.h"

HorizontalLine::HorizontalLine(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

HorizontalLine::~HorizontalLine() = default;
