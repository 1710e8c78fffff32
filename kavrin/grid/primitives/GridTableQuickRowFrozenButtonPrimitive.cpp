/*
 * Draws a button on a row's header that pins the row or releases it, and carries out that change
 * on a left click. The row layout item supplies the row's kind, which selects both the glyph and
 * the action. Painting relies on the header having painted first, since the button samples its
 * fill to choose colours that stand out. The three mouse handlers therefore ask the parent, not
 * the button alone, to repaint.
 */
#include "kavrin/grid/primitives/GridTableQuickRowFrozenButtonPrimitive.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnPrimitiveBase.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace Kavrin {

GridTableQuickRowFrozenButtonPrimitive::GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent,
                                                                               GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_item(item)
{
}

GridTableQuickRowFrozenButtonPrimitive::~GridTableQuickRowFrozenButtonPrimitive() = default;

// Rounds after scaling, halves away from zero: a metric of 15 at zoom 1.5 gives 22.5 and so 23.
int GridTableQuickRowFrozenButtonPrimitive::glyphSide(const QWidget *grid, double zoom)
{
    return int(std::lround(kvr_gridPixelMetric(QStyle::PM_CustomBase + 11, grid) * zoom));
}

QColor GridTableQuickRowFrozenButtonPrimitive::headerFill(const QColor &fallback) const
{
    // The header paints first; its background, kept from that paint, is the
    // section's fill in its present state under the button.
    const auto *header = dynamic_cast<const GridColumnPrimitiveBase *>(parentGP());
    if (!header)
        return fallback;
    const QImage &background = header->effectSettings().image();
    // The image is stored in device pixels while the button's rectangle is in logical ones: a
    // centre of (8, 10) at a ratio of 2 reads pixel (16, 20).
    const QPoint at = (QPointF(rect().center()) * background.devicePixelRatio()).toPoint();
    // An image that is still empty, or too small to reach the button, contains no such point and
    // yields the fallback.
    if (!background.rect().contains(at))
        return fallback;
    const QColor fill = background.pixelColor(at);
    return fill.alpha() == 255 ? fill : fallback;
}

void GridTableQuickRowFrozenButtonPrimitive::paintEvent(QPainter &painter)
{
    const QRect bounds = boundedRect();
    const bool over = isMouseOver();
    // The look's own colours: a fixed light grey press and a fixed pale
    // frame were lost on the dark looks, the glyph on the press with them.
    const QPalette &palette = control()->palette();
    const QColor face = headerFill(palette.color(QPalette::Button));
    QColor ground = face;
    if (over && isLeftButtonPressed()) {
        ground = StyleHelper::heldFace(face);
        painter.fillRect(bounds, ground);
    }
    const bool pinned = m_item->kind() == GridRowLayoutItem::PinnedRow;
    const GraphicPrimitive *header = parentGP();
    // A pinned row shows its glyph all the time; other rows show one only while the mouse is
    // somewhere over the header.
    if (pinned || (header && header->isMouseOverRecursive())) {
        GridViewBase *view = m_item->view();
        const int side = glyphSide(view->grid(), view->options()->zoomFactor());
        const QRect glyph =
            QStyle::alignedRect(control()->layoutDirection(), Qt::AlignCenter, QSize(side, side), bounds);
        painter.save();
        // An uncoloured glyph takes the pen.
        painter.setPen(over && isLeftButtonPressed()
                           ? StyleHelper::farthestFrom(ground)
                           : StyleHelper::colorStandingOutOn(palette.color(QPalette::ButtonText), ground,
                                                             StyleHelper::StateMarkApart));
        kvr_getGridIcon(pinned ? GridThemeManager::UnpinIcon : GridThemeManager::PinIcon, glyph.size(), view->grid())
            .paint(&painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter.restore();
    }
    if (over) {
        painter.save();
        // The frame is measured against the header's fill and not the pressed ground, so its
        // colour stays the same through a press.
        painter.setPen(
            StyleHelper::colorStandingOutOn(palette.color(QPalette::Mid), face, StyleHelper::StateMarkApart));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void GridTableQuickRowFrozenButtonPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    // Releasing the button away from the control cancels the click, as the mouse has to be over it
    // still.
    if (event->button() == Qt::LeftButton && isLeftButtonPressed() && isMouseOver()) {
        GridModelController *controller = m_item->view()->modelController();
        // The row is looked up by its index at the click; without a controller it stays invalid
        // and nothing changes. Kinds other than data and pinned rows are ignored.
        GridRow row = controller ? controller->getGridRow(m_item->rowIndex()) : GridRow();
        if (row.isValid()) {
            if (m_item->kind() == GridRowLayoutItem::DataRow)
                row.setPinned(true);
            else if (m_item->kind() == GridRowLayoutItem::PinnedRow)
                row.setPinned(false);
        }
    }
    if (GraphicPrimitive *parent = parentGP())
        parent->update();
}

void GridTableQuickRowFrozenButtonPrimitive::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    if (GraphicPrimitive *parent = parentGP())
        parent->update();
}

void GridTableQuickRowFrozenButtonPrimitive::mouseOutEvent()
{
    if (GraphicPrimitive *parent = parentGP())
        parent->update();
}

} // namespace Kavrin
