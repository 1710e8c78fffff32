/*
 * Paints a flat button in three steps: a tinted glass ground chosen by pointer state, a rim while
 * the pointer is over it, then icon and caption. getButtonPalette supplies the colours to both
 * paintEvent and restGround, and paintTexture lays the glass for both, so the colour restGround
 * reports matches what is painted at rest. sizeHint also feeds restGround, which measures a button
 * of that size.
 */
#include "kavrin/grid/editors/GridEditorButton.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QImage>
#include <QPainter>
#include <QStyle>

namespace Kavrin {

// Owned by the button, which creates it in its constructor and deletes it in its destructor.
class GridEditorButtonPrivate
{
public:
    bool autoRaise = false;
};

GridEditorButton::GridEditorButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_d(new GridEditorButtonPrivate)
{
    setMouseTracking(true);
}

GridEditorButton::~GridEditorButton()
{
    delete m_d;
}

void GridEditorButton::setAutoRaise(bool autoRaise)
{
    if (m_d->autoRaise == autoRaise)
        return;
    m_d->autoRaise = autoRaise;
    update();
}

bool GridEditorButton::autoRise() const
{
    return m_d->autoRaise;
}

// The search climbs the whole parent chain, so a button in a popup parented somewhere below a grid
// counts as inside it. Only Mid, Light and Dark come from the theme; the text and window colours
// stay the button's own.
QPalette GridEditorButton::getButtonPalette() const
{
    QPalette result = palette();
    bool inGrid = false;
    for (const QWidget *ancestor = parentWidget(); ancestor && !inGrid; ancestor = ancestor->parentWidget())
        inGrid = qobject_cast<const GridBase *>(ancestor) != nullptr;
    if (!inGrid)
        return result;
    // Inside a grid the button takes the grid theme's shades, so that it
    // matches the grid's panel buttons.
    const QPalette &theme = GridBase::themeManager()->palette();
    for (const QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark})
        result.setColor(role, theme.color(role));
    return result;
}

void GridEditorButton::paintTexture(QPainter &painter, const QColor &color, const QRect &rect) const
{
    const GridShadeButtonPrimitive::Glass glass = GridShadeButtonPrimitive::shadeGlass();
    // Without a glass picture the ground is a plain fill of the tint.
    if (glass.picture.isNull()) {
        painter.fillRect(rect, color);
        return;
    }
    kvr_draw_tinted_texture(&painter, rect, glass.picture, color, glass.left, glass.top, glass.right, glass.bottom);
}

QColor GridEditorButton::restGround() const
{
    const QColor tint = GridShadeButtonPrimitive::stateGrounds(getButtonPalette()).rest;
    // The button's height decides how far the glass's shine stretches; its
    // size policy keeps it at its hint, also before it is first laid out.
    QImage picture(sizeHint().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(palette().color(QPalette::Window));
    {
        // The inner scope ends the painter before the picture is read.
        QPainter painter(&picture);
        paintTexture(painter, tint, picture.rect());
    }
    return kvr_meanGroundColor(picture);
}

void GridEditorButton::paintEvent(QPaintEvent *)
{
    const QPalette buttonPalette = getButtonPalette();
    // The grid's panel buttons' grounds, so that both kinds show their states
    // alike even where a theme gives Mid, Light and Dark one colour.
    const GridShadeButtonPrimitive::StateGrounds grounds = GridShadeButtonPrimitive::stateGrounds(buttonPalette);
    QColor background = grounds.rest;
    // The pressed ground shows only under the pointer. Away from it an auto-raised button has no
    // ground, and any other shows its rest ground.
    if (underMouse())
        background = isDown() ? grounds.pressed : grounds.hovered;
    else if (m_d->autoRaise)
        background = Qt::transparent;

    QPainter painter(this);
    if (background.alpha() != 0)
        paintTexture(painter, background, rect());
    if (underMouse())
        GridShadeButtonPrimitive::paintRim(
            &painter,
            GridShadeButtonPrimitive::rimOnGlass(grounds.rim, grounds.rest, GridShadeButtonPrimitive::shadeGlass(),
                                                 size(), palette().color(QPalette::Window)),
            rect());

    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const QRect contents = rect().adjusted(margin, margin, -margin, -margin);
    painter.setFont(font());
    painter.setOpacity(1.0);
    // The caption colour is picked against the ground just chosen, so it can change with the
    // button's state.
    painter.setPen(GridShadeButtonPrimitive::captionColor(buttonPalette.color(QPalette::Text), background,
                                                          GridShadeButtonPrimitive::shadeGlass(), height()));
    // The icon is a square as high as the contents: a button 24 high with a margin of 4 gives a 16
    // by 16 icon at the left, with the caption centred.
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, buttonPalette, contents, icon(),
                            QSize(contents.height(), contents.height()), true, Qt::AlignLeft | Qt::AlignVCenter,
                            text(), Qt::AlignCenter, Qt::ElideRight, 5, nullptr, QString(), Qt::CaseSensitive);
}

QSize GridEditorButton::sizeHint() const
{
    QSize size = kvr_getItemSizeHint(const_cast<GridEditorButton *>(this), nullptr, font(), 1.0, text(), nullptr);
    // Room for a square icon of the hint's height plus a gap of 5, the same 5 that paintEvent
    // passes on: a text hint of 60 by 20 grows to 85 by 20.
    if (!icon().isNull())
        size.rwidth() += size.height() + 5;
    return size;
}

} // namespace Kavrin
