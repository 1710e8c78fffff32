/*
 * Sizes a square dial from the font height, so a 20-pixel height gives 68 by 68.
 */
#include "studio/PropDial.h"

#include <cmath>

PropDial::PropDial(QWidget *parent)
    : QDial(parent)
{
}

PropDial::~PropDial() = default;

QSize PropDial::sizeHint() const
{
    const int side = int(std::lround(fontMetrics().height() * 3.4));
    return QSize(side, side);
}

QSize PropDial::minimumSizeHint() const
{
    return sizeHint();
}
