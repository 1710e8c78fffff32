#include "kavrin/grid/primitives/DragColumnWidget.h"

#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridPaintingMark.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace Kavrin {

namespace {

constexpr double DragImageOpacity = 0.7;

} // namespace

DragColumnWidget::DragColumnWidget(QWidget *grid, GridColumnBase *column, const QSize &size)
    : GridTranslucentWindow(grid), m_column(column)
{
    setGeometry(0, 0, size.width(), size.height());
    setWindowOpacity(DragImageOpacity);
}

DragColumnWidget::~DragColumnWidget() = default;

void DragColumnWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_column)
        return;
    QPainter painter(this);
    GridBase *grid = m_column->view()->grid();
    GridPaintingMark mark(grid);
    QStyleOptionHeader option;
    m_column->initStyleOption(option);
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    option.state |= QStyle::State_Raised;
    option.rect = QRect(0, 0, width(), height());
    option.textAlignment = Qt::AlignRight;
    painter.setFont(m_column->view()->getColumnFont(m_column));
    painter.setPen(m_column->view()->getColumnPen(m_column));
    GridColumnPrimitive *header = nullptr;
    if (auto *table = qobject_cast<GridTableView *>(m_column->view()); table && table->layout()
        && table->layout()->headerPanelGP())
        header = table->layout()->headerPanelGP()->getColumnPrimitive(m_column);
    kvr_paintColumnHeaderBackground(grid, header, &painter, option, m_column->backgroundColor());
    kvr_paintColumnHeader(grid, header, &painter, option, m_column->textElideMode(), true, 0, 0, 1.0);
}

} // namespace Kavrin
