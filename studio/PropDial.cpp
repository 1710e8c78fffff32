#include "studio/PropDial.h"

#include "kavrin/styles/StyleHelper.h"

#include <QStyleOptionSlider>
#include <QStylePainter>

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

void PropDial::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style shades the rim and the pointer in the palette's light and
    // dark, a shade off the dial's own ground in every theme of the studio:
    // both lean towards the text until they stand out from that ground, with
    // a margin for the smoothing of their thin lines.
    QPalette &palette = option.palette;
    const auto groundRole =
        QPalette::ColorRole(style()->styleHint(QStyle::SH_Dial_BackgroundRole, &option, this));
    const QColor ground = palette.color(groundRole);
    const QColor text = palette.color(QPalette::WindowText);
    for (const QPalette::ColorRole role : { QPalette::Light, QPalette::Dark })
        palette.setColor(role, Kavrin::StyleHelper::colorStandingOut(palette.color(role), ground, text, 4.5));
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_Dial, option);
}
