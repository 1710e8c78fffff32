/*
 * Paints a corner button of the header as a styled section and opens a popup list of check boxes
 * when it is pressed. The options are read afresh at every call, and painting, pressing and tool
 * tips all go through the same two tests of them. The layout places up to two child buttons from
 * the left, and painting steps over the same widths to find the room for the glyph. The popup's
 * visibility is read back while painting, so opening or closing the list must be followed by a
 * repaint.
 */
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnCustomizationBar.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"
#include "kavrin/grid/primitives/GridTableColumnFrozenPlaceButtonGraphic.h"
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <cmath>

namespace Kavrin {

// Both child buttons are created for either kind, but the layout shows them on a columns button
// only. They start hidden, so nothing of them appears before the first layout.
GridColumnQuickButtonPrimitive::GridColumnQuickButtonPrimitive(GraphicPrimitive *parent, GridTableView *view,
                                                               Kind kind)
    : GraphicPrimitive(parent), m_view(view), m_kind(kind),
      m_popup(new GridColumnsQuickCustomization(view)),
      m_pinnedPlaceButton(new GridTableColumnFrozenPlaceButtonGraphic(view, this)),
      m_quickSelectButton(new GridTableQuickSelectButtonPrimitive(this, view, nullptr))
{
    m_popup->hide();
    m_pinnedPlaceButton->setVisibility(false);
    m_quickSelectButton->setVisibility(false);
}

GridColumnQuickButtonPrimitive::~GridColumnQuickButtonPrimitive()
{
    // Detaching clears the popup's view before hiding it, so the hide event does not ask the
    // view's layout for a repaint while this button is being destroyed. If the grid widget has
    // already deleted the popup, the guarded pointer is null and the delete below does nothing.
    if (m_popup)
        m_popup->detach();
    delete m_popup;
}

// A view without the options object of the button's kind counts as switched off. A true result
// therefore also proves that the object exists, which the tool tip code relies on.
bool GridColumnQuickButtonPrimitive::isButtonEnabled() const
{
    if (m_kind == BandsButton) {
        const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
        return banded && banded->bandsQuickCustomization();
    }
    const GridTableViewOptions *table = m_view->tableOptions();
    return table && table->columnsQuickCustomization();
}

// Kept apart from the enabled test: a button that is enabled but has its menu off still shows
// hover as a header section, yet has no glyph, tool tip or list.
bool GridColumnQuickButtonPrimitive::isMenuVisible() const
{
    if (m_kind == BandsButton) {
        const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
        return banded && banded->bandsQuickMenuVisible();
    }
    const GridTableViewOptions *table = m_view->tableOptions();
    return table && table->columnsQuickMenuVisible();
}

// Reads 0 once the popup is gone; the setter then drops its value, as the number is stored in the
// popup's bar alone.
int GridColumnQuickButtonPrimitive::maxViewItemCount() const
{
    return m_popup ? m_popup->bar()->maxViewItemCount() : 0;
}

void GridColumnQuickButtonPrimitive::setMaxViewItemCount(int count)
{
    if (m_popup)
        m_popup->bar()->setMaxViewItemCount(count);
}

void GridColumnQuickButtonPrimitive::showPopup(const QPoint &globalPos)
{
    if (!m_popup)
        return;
    // The font goes in before the layout, since the boxes' text decides the size that is compared
    // with the screen below.
    m_popup->setFont(m_view->options()->columnFont());
    // Sized to its boxes first, so that the room it needs is known.
    m_popup->updateLayout();
    const QRect available = kvr_availableGeometry(m_popup);
    const QSize size = m_popup->size();
    QPoint pos = globalPos;
    // With 1920 pixels available from x = 0, a popup 200 wide asked for at 1800 would end at 2000,
    // so it moves to 1720. The vertical test works the same way.
    if (pos.x() + size.width() > available.x() + available.width())
        pos.setX(available.x() + available.width() - size.width());
    if (pos.y() + size.height() > available.y() + available.height())
        pos.setY(available.y() + available.height() - size.height());
    // A list larger than the screen keeps its start on it.
    pos.setX(qMax(pos.x(), qMax(available.x(), 0)));
    pos.setY(qMax(pos.y(), qMax(available.y(), 0)));
    m_popup->move(pos);
    m_popup->show();
    // The button is drawn sunken while the popup is visible, so it repaints now; on closing, the
    // popup's hide event asks for the repaint.
    update();
}

// The select-all button needs multi-selection as well as its own option. Both child buttons depend
// on the table options, so a view without them shows neither.
void GridColumnQuickButtonPrimitive::updateLayout()
{
    const GridTableViewOptions *table = m_view->tableOptions();
    const bool columns = m_kind == ColumnsButton && table;
    m_pinnedPlaceButton->setVisibility(columns && table->frozenPlaceQuickSelection());
    m_quickSelectButton->setVisibility(columns && table->rowsQuickSelection() && m_view->options()->isMultiSelect());
    QWidget *grid = m_view->grid();
    const double zoom = m_view->options()->zoomFactor();
    const int m = int(std::lround(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
    // Each visible child moves the left edge on by its width and one margin, while a hidden one
    // takes no room. With a margin of 4 and a first child 16 wide, the first sits at 4 and the
    // second at 24.
    QRect room = boundedRect().adjusted(m, 0, 0, 0);
    for (GraphicPrimitive *child : {static_cast<GraphicPrimitive *>(m_pinnedPlaceButton),
                                    static_cast<GraphicPrimitive *>(m_quickSelectButton)}) {
        if (!child->visibility())
            continue;
        const QSize hint = child->sizeHint();
        const QSize size(int(std::lround(hint.width() * zoom)), int(std::lround(hint.height() * zoom)));
        child->setRect(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, size, room));
        room.setLeft(room.left() + m + size.width());
    }
    GraphicPrimitive::updateLayout();
}

QSize GridColumnQuickButtonPrimitive::sizeHint() const
{
    GridTableViewPrimitive *layout = m_view->layout();
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    // The cast is unchecked, so a columns button must have the header panel as its parent. Asking
    // the panel keeps the corner as wide as the row headers under it.
    if (m_kind == ColumnsButton) {
        // The corner buttons are children of the header panel.
        return static_cast<const GridTableHeaderPanelPrimitive *>(parentGP())->rowHeaderSizeHint(GridRow());
    }
    const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
    if (!banded)
        return QSize(0, 0);
    QWidget *grid = m_view->grid();
    const double zoom = m_view->options()->zoomFactor();
    // The sample text gives the height of one line in the band font; the width it yields is
    // replaced below.
    QSize size = kvr_getItemSizeHint(grid, nullptr, banded->bandFont(), zoom, QStringLiteral("Ag"), nullptr);
    int width = 0;
    // As the row headers below it, the band chooser is the screen's only.
    if (banded->bandsQuickCustomization() && !GridPrintLook::isPrinting(grid)) {
        // At zoom 1 and normal DPI a margin of 4 gives 4 + 15 + 4 = 23. The parts are rounded one
        // by one, as in painting, so that the room matches what is drawn in it.
        const int m = int(std::lround(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
        width = m + int(std::lround(kvr_DPIScaled(15, grid) * zoom)) + m;
    }
    size.setWidth(width);
    // Without a chooser a horizontal layout keeps the line height at zero width, while any other
    // orientation gives up both. A view with no layout yet counts as horizontal.
    if (width == 0 && !horizontal)
        size.setHeight(0);
    return size;
}

void GridColumnQuickButtonPrimitive::printSection(QPainter &painter)
{
    // While the flag is set, painting treats the button as disabled, which leaves out hover, the
    // sunken look and the glyph. It has to be cleared afterwards, or the button would stay plain
    // on screen.
    m_printing = true;
    print(painter);
    m_printing = false;
}

void GridColumnQuickButtonPrimitive::paintEvent(QPainter &painter)
{
    const QRect bounds = boundedRect();
    if (bounds.isEmpty())
        return;
    QWidget *grid = m_view->grid();
    const bool enabled = isButtonEnabled() && !m_printing;
    QStyleOptionHeader option;
    option.initFrom(grid);
    // Replaces the state taken from the grid, so that the grid's own focus, hover or disabled
    // state does not show in the corner.
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(QPoint(0, 0), bounds.size());
    if (enabled) {
        option.selectedPosition = QStyleOptionHeader::NotAdjacent;
        if (isMouseOver())
            option.state |= QStyle::State_MouseOver;
        if (m_popup && m_popup->isVisible())
            option.state |= QStyle::State_Sunken;
    }
    // Drawn apart, so that the section's look never depends on the painter's
    // clip or translation.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The pixmap is sized in device pixels: 100 by 20 at a ratio of 1.5 becomes 150 by 30. Setting
    // the ratio lets the style go on drawing in logical coordinates.
    QPixmap pixmap(bounds.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, and a style may leave parts of the section unpainted.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is drawn, since a pixmap should not
        // be read while a painter is still active on it.
        QPainter section(&pixmap);
        grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &section, grid);
    }
    painter.drawPixmap(bounds.topLeft(), pixmap);

    if (!enabled || !isMenuVisible())
        return;
    const double zoom = m_view->options()->zoomFactor();
    const int m = int(std::lround(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
    // Slightly smaller than the 15 reserved in the size hint: 13.5 rounds to 14 at zoom 1, and
    // zoom 2 gives 27.
    const int g = int(std::lround(kvr_DPIScaled(15, grid) * 0.9 * zoom));
    QRect room = bounds.adjusted(m, 0, -m, 0);
    // Must advance as the layout does, or the glyph could land on a child button. The child widths
    // already include the zoom.
    for (const GraphicPrimitive *child : {static_cast<const GraphicPrimitive *>(m_pinnedPlaceButton),
                                          static_cast<const GraphicPrimitive *>(m_quickSelectButton)}) {
        if (child->visibility())
            room.setLeft(room.left() + m + child->width());
    }
    // The alignment follows the grid's direction, so in a right-to-left grid the glyph moves to
    // the left end of the remaining room.
    const QRect glyph = QStyle::alignedRect(grid->layoutDirection(), Qt::AlignRight | Qt::AlignVCenter, QSize(g, g), room);
    kvr_getGridIcon(1, QSize(g, g), grid).paint(&painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

// The list opens on the press, with its corner at the button's lower left. The event is accepted
// only when the list was opened.
void GridColumnQuickButtonPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    GraphicPrimitive::mousePressEvent(point, event);
    if (isButtonEnabled() && isMenuVisible()) {
        showPopup(mapToGlobal(QPoint(0, height())));
        event->accept();
    }
    update();
}

void GridColumnQuickButtonPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    GraphicPrimitive::mouseReleaseEvent(point, event);
    update();
}

// Painting reads the hover state directly, so entering and leaving both have to request a repaint.
void GridColumnQuickButtonPrimitive::mouseOverEvent(const QPoint &point)
{
    GraphicPrimitive::mouseOverEvent(point);
    update();
}

void GridColumnQuickButtonPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    update();
}

void GridColumnQuickButtonPrimitive::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    if (!isButtonEnabled() || !isMenuVisible())
        return;
    QString text;
    if (m_kind == BandsButton) {
        // The options object needs no null test here, because the enabled test above already
        // failed without it. A text set in the options wins over the translated default.
        text = GridBandedTableViewOptions::get(m_view)->bandsQuickCustomizationToolTip();
        if (text.isEmpty())
            text = GridBase::tr_compatible("Bands quick customization...");
    } else {
        text = m_view->tableOptions()->columnsQuickCustomizationToolTip();
        if (text.isEmpty())
            text = GridBase::tr_compatible("Columns quick customization...");
    }
    QToolTip::showText(event->globalPos(), text, control(), QRect(), -1);
    event->accept();
}

} // namespace Kavrin
