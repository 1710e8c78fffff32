/*
 * Recolours a style's standard arrow and sets it as a button's icon. Construction installs an
 * event filter and draws the icon once; later palette or style changes reach the filter and run
 * the same drawing again. The style's pixmap serves as a mask, filled once for the normal and once
 * for the disabled icon.
 */
#include "kavrin/ribbon/RibbonCustomizeArrowTint.h"

#include "kavrin/base/ColorHelpers.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

namespace Kavrin {

namespace {

constexpr int ArrowSize = 24;
// How far the disabled arrow goes from the text colour towards the button.
constexpr double DisabledFade = 0.6;

// SourceIn replaces the colour and keeps the shape's alpha, so a half transparent edge pixel stays
// half transparent and the outline remains smooth.
QPixmap tinted(const QImage &shape, const QColor &color)
{
    QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

// The button is also the QObject parent, so it deletes this object and m_button needs no guard.
RibbonCustomizeArrowTint::RibbonCustomizeArrowTint(QAbstractButton *button, unsigned pixmap)
    : QObject(button)
    , m_button(button)
    , m_pixmap(pixmap)
{
    m_button->installEventFilter(this);
    apply();
}

RibbonCustomizeArrowTint::~RibbonCustomizeArrowTint() = default;

bool RibbonCustomizeArrowTint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        apply();
    // The event is only observed; the button still handles it.
    return QObject::eventFilter(watched, event);
}

void RibbonCustomizeArrowTint::apply()
{
    const QPixmap arrow =
        m_button->style()->standardPixmap(static_cast<QStyle::StandardPixmap>(m_pixmap), nullptr, m_button);
    if (arrow.isNull()) {
        m_button->setIcon(QIcon());
        return;
    }
    // Only the arrow's shape is kept; its colours come from the button.
    const QImage shape = arrow.toImage()
                             .scaled(QSize(ArrowSize, ArrowSize), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The active colours are read even while the button is disabled or its window inactive, so the
    // normal icon is not drawn faded.
    const QPalette palette = m_button->palette();
    const QColor text = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    QIcon icon;
    icon.addPixmap(tinted(shape, text), QIcon::Normal);
    icon.addPixmap(tinted(shape, kvr_mixColors(text, face, DisabledFade)), QIcon::Disabled);
    m_button->setIcon(icon);
}

} // namespace Kavrin
