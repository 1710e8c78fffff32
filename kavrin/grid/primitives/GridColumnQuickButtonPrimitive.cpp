#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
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

GridColumnQuickButtonPrimitive::GridColumnQuickButtonPrimitive(GraphicPrimitive *parent, GridTableView *view,
                                                               Kind kind)
    : GraphicPrimitive(parent), m_view(view), m_kind(kind)
{
}

GridColumnQuickButtonPrimitive::~GridColumnQuickButtonPrimitive() = default;

bool GridColumnQuickButtonPrimitive::isButtonEnabled() const
{
    if (m_kind == BandsButton) {
        const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
        return banded && banded->bandsQuickCustomization();
    }
    const GridTableViewOptions *table = m_view->tableOptions();
    return table && table->columnsQuickCustomization();
}

bool GridColumnQuickButtonPrimitive::isMenuVisible() const
{
    if (m_kind == BandsButton) {
        const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
        return banded && banded->bandsQuickMenuVisible();
    }
    const GridTableViewOptions *table = m_view->tableOptions();
    return table && table->columnsQuickMenuVisible();
}

void GridColumnQuickButtonPrimitive::setMaxViewItemCount(int count)
{
    m_maxViewItemCount = count;
}

void GridColumnQuickButtonPrimitive::showPopup(const QPoint &globalPos)
{
    Q_UNUSED(globalPos);
}

QSize GridColumnQuickButtonPrimitive::sizeHint() const
{
    GridTableViewPrimitive *layout = m_view->layout();
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    if (m_kind == ColumnsButton) {
        // The corner buttons are children of the header panel.
        return static_cast<const GridTableHeaderPanelPrimitive *>(parentGP())->rowHeaderSizeHint(GridRow());
    }
    const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(m_view);
    if (!banded)
        return QSize(0, 0);
    QWidget *grid = m_view->grid();
    const double zoom = m_view->options()->zoomFactor();
    QSize size = kvr_getItemSizeHint(grid, nullptr, banded->bandFont(), zoom, QStringLiteral("Ag"), nullptr);
    int width = 0;
    if (banded->bandsQuickCustomization()) {
        const int m = int(std::lround(kvr_getPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
        width = m + int(std::lround(kvr_DPIScaled(15, grid) * zoom)) + m;
    }
    size.setWidth(width);
    if (width == 0 && !horizontal)
        size.setHeight(0);
    return size;
}

void GridColumnQuickButtonPrimitive::paintEvent(QPainter &painter)
{
    const QRect bounds = boundedRect();
    if (bounds.isEmpty())
        return;
    QWidget *grid = m_view->grid();
    const bool enabled = isButtonEnabled();
    QStyleOptionHeader option;
    option.initFrom(grid);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(QPoint(0, 0), bounds.size());
    if (enabled) {
        option.selectedPosition = QStyleOptionHeader::NotAdjacent;
        if (isMouseOver())
            option.state |= QStyle::State_MouseOver;
        if (isLeftButtonPressed())
            option.state |= QStyle::State_Sunken;
    }
    // Drawn apart, so that the section's look never depends on the painter's
    // clip or translation.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QPixmap pixmap(bounds.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter section(&pixmap);
        grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &section, grid);
    }
    painter.drawPixmap(bounds.topLeft(), pixmap);

    if (!enabled || !isMenuVisible())
        return;
    const double zoom = m_view->options()->zoomFactor();
    const int m = int(std::lround(kvr_getPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
    const int g = int(std::lround(kvr_DPIScaled(15, grid) * 0.9 * zoom));
    const QRect room = bounds.adjusted(m, 0, -m, 0);
    const QRect glyph = QStyle::alignedRect(grid->layoutDirection(), Qt::AlignRight | Qt::AlignVCenter, QSize(g, g), room);
    kvr_getGridIcon(1, QSize(g, g), grid).paint(&painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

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
