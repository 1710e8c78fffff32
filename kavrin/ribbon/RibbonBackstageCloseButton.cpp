/*
 * Sizes, guards and paints an icon button. The size comes from the icon, the style draws the
 * background, and the arrow goes on top: as it is on a light ground, recoloured on a dark one.
 */
#include "kavrin/ribbon/RibbonBackstageCloseButton.h"

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

RibbonBackstageCloseButton::RibbonBackstageCloseButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonBackstageCloseButton::~RibbonBackstageCloseButton() = default;

QSize RibbonBackstageCloseButton::sizeHint() const
{
    const QList<QSize> sizes = icon().availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return QToolButton::sizeHint();
    // The first size the icon lists, scaled for the screen; an icon without listed sizes falls
    // back to QToolButton.
    const QSize size = sizes.first();
    return QSize(CommonStylePrivate::dpiScaled(size.width(), this), CommonStylePrivate::dpiScaled(size.height(), this));
}

void RibbonBackstageCloseButton::mousePressEvent(QMouseEvent *event)
{
    // A press delivered while the mouse is not over the button does not push it down.
    if (testAttribute(Qt::WA_UnderMouse))
        QToolButton::mousePressEvent(event);
}

void RibbonBackstageCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.iconSize = sizeHint();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBackstageCloseButton), &option,
                           &painter, this);
    // The arrow itself, over whatever background the style gave the button.
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // The parent's background decides between the two ways of painting, or the button's own
    // without a parent.
    const QWidget *ground = parentWidget() ? parentWidget() : this;
    if (kvr_isColorLight(ground->palette().color(ground->backgroundRole()))) {
        option.icon.paint(&painter, rect(), Qt::AlignCenter, mode, QIcon::Off);
        return;
    }
    // The arrow is drawn dark for a light ground; a dark one gets it in the text colour.
    QPixmap arrow = option.icon.pixmap(size(), devicePixelRatio(), mode, QIcon::Off);
    {
        // The inner block ends this painter before the pixmap is drawn. SourceIn keeps the arrow's
        // alpha and replaces its colour, so the shape and its soft edges stay.
        QPainter tint(&arrow);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(arrow.rect(), palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                    QPalette::WindowText));
    }
    style()->drawItemPixmap(&painter, rect(), Qt::AlignCenter, arrow);
}

} // namespace Kavrin
