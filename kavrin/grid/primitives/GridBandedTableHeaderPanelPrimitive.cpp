#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"

#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"
#include "kavrin/grid/primitives/GridTableBandPrimitive.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"

namespace Kavrin {

GridBandedTableHeaderPanelPrimitive::GridBandedTableHeaderPanelPrimitive(GridTableView *view,
                                                                         GraphicPrimitive *parent)
    : GridTableHeaderPanelPrimitive(view, parent),
      m_bandedView(qobject_cast<GridBandedTableView *>(view)),
      m_quickBandsButton(new GridColumnQuickButtonPrimitive(this, view, GridColumnQuickButtonPrimitive::BandsButton)),
      m_quickColumnsButton(quickButton())
{
    if (const GridBandedTableViewOptions *banded = GridBandedTableViewOptions::get(view))
        m_quickBandsButton->setMaxViewItemCount(banded->bandsQuickCustomizationMaxDropDownCount());
}

GridBandedTableHeaderPanelPrimitive::~GridBandedTableHeaderPanelPrimitive()
{
    delete m_quickBandsButton;
    m_quickBandsButton = nullptr;
    // The band headers are child primitives: the base deletes them.
    m_bands.clear();
}

void GridBandedTableHeaderPanelPrimitive::columnAdded(GridColumnBase *column)
{
    auto *band = qobject_cast<GridTableBand *>(column);
    if (!band) {
        GridTableHeaderPanelPrimitive::columnAdded(column);
        return;
    }
    if (m_bands.contains(band))
        return;
    if (GridColumnsQuickCustomization *popup = m_quickBandsButton->popup())
        popup->columnAdded(band);
    auto *header = new GridTableBandPrimitive(this, band);
    header->createEditorPrimitive();
    m_bands.insert(band, header);
}

void GridBandedTableHeaderPanelPrimitive::columnRemoved(GridColumnBase *column)
{
    // An object without a band header is a column's.
    if (GridTableBandPrimitive *header = m_bands.take(column)) {
        if (GridColumnsQuickCustomization *popup = m_quickBandsButton->popup())
            popup->columnRemoved(column);
        delete header;
        return;
    }
    GridTableHeaderPanelPrimitive::columnRemoved(column);
}

GridColumnPrimitive *GridBandedTableHeaderPanelPrimitive::getColumnPrimitive(const GridColumnBase *column) const
{
    if (GridTableBandPrimitive *header = m_bands.value(column, nullptr))
        return header;
    return GridTableHeaderPanelPrimitive::getColumnPrimitive(column);
}

void GridBandedTableHeaderPanelPrimitive::updateQuickButtonSize()
{
    QSize bands = m_quickBandsButton->sizeHint();
    QSize columns = m_quickColumnsButton->sizeHint();
    if (isHorizontal()) {
        const int width = qMax(bands.width(), columns.width());
        bands.setWidth(width);
        columns.setWidth(width);
    } else {
        const int height = qMax(bands.height(), columns.height());
        bands.setHeight(height);
        columns.setHeight(height);
    }
    m_quickBandsButton->setRect(QRect(m_quickBandsButton->rect().topLeft(), bands));
    m_quickColumnsButton->setRect(QRect(m_quickColumnsButton->rect().topLeft(), columns));
    m_quickBandsButton->setVisibility(bands.width() != 0);
    m_quickColumnsButton->setVisibility(columns.width() != 0);
}

void GridBandedTableHeaderPanelPrimitive::setQuickButtonFixed(bool horizontal, bool fixed)
{
    GridTableHeaderPanelPrimitive::setQuickButtonFixed(horizontal, fixed);
    applyQuickButtonFixed(m_quickBandsButton, horizontal, fixed);
}

QSize GridBandedTableHeaderPanelPrimitive::updateHeaderLayout()
{
    updateQuickButtonSize();
    updateColumnsLayout();
    GridTableViewPrimitive *layout = view() ? view()->layout() : nullptr;
    GridColumnHeaderLayout *header = layout ? layout->headerLayout() : nullptr;
    if (!header)
        return QSize(0, 0);
    const int indent = groupIndent();
    QSize bandsPart = header->bandAreaSize();
    QSize columnsPart = header->columnAreaSize();
    const QSize bandsButton = m_quickBandsButton->size();
    const QSize columnsButton = m_quickColumnsButton->size();
    if (isHorizontal()) {
        const int qb = columnsButton.width();
        if (bandsPart.height() == 0 && header->isBandsHeaderVisible())
            bandsPart.setHeight(bandsButton.height());
        if (columnsPart.height() == 0 && header->isColumnsHeaderVisible())
            columnsPart.setHeight(columnsButton.height());
        bandsPart.rwidth() += qb + indent;
        columnsPart.rwidth() += qb + indent;
        m_quickBandsButton->setRect(QRect(0, 0, bandsButton.width(), bandsPart.height()));
        m_quickColumnsButton->setRect(QRect(0, bandsPart.height(), bandsButton.width(), columnsPart.height()));
        return QSize(qMax(bandsPart.width(), columnsPart.width()), columnsPart.height() + bandsPart.height());
    }
    const int qb = columnsButton.height();
    if (bandsPart.width() == 0 && header->isBandsHeaderVisible())
        bandsPart.setWidth(bandsButton.width());
    if (columnsPart.width() == 0 && header->isColumnsHeaderVisible())
        columnsPart.setWidth(columnsButton.width());
    bandsPart.rheight() += qb + indent;
    columnsPart.rheight() += qb + indent;
    m_quickBandsButton->setRect(QRect(0, 0, bandsPart.width(), bandsButton.height()));
    m_quickColumnsButton->setRect(QRect(bandsPart.width(), 0, columnsPart.width(), bandsButton.height()));
    return QSize(columnsPart.width() + bandsPart.width(), qMax(bandsPart.height(), columnsPart.height()));
}

} // namespace Kavrin
