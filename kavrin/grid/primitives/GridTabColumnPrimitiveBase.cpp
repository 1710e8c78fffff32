#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace Kavrin {

GridTabColumnPrimitiveBase::GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column)
    : GridShadeButtonPrimitive(parent),
      m_column(column)
{
    setId(PrimitiveId);
}

GridTabColumnPrimitiveBase::~GridTabColumnPrimitiveBase() = default;

QWidget *GridTabColumnPrimitiveBase::gridWidget() const
{
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    return view ? view->grid() : nullptr;
}

void GridTabColumnPrimitiveBase::click(QMouseEvent *event)
{
    if (m_column)
        m_column->click(event);
}

void GridTabColumnPrimitiveBase::paintTexture(QPainter *painter, const QColor &color, const QRect &rect)
{
    paintGlass(painter, GridPushButtonPrimitive::pushGlass(), color, rect);
}

QPalette GridTabColumnPrimitiveBase::palette() const
{
    QPalette result = GridShadeButtonPrimitive::palette();
    if (m_column && m_column->view())
        result.setBrush(QPalette::ButtonText, m_column->view()->getColumnPen(m_column).brush());
    return result;
}

QSize GridTabColumnPrimitiveBase::sizeHint() const
{
    QWidget *grid = gridWidget();
    if (!grid)
        return QSize(MinimumWidth, 0);
    QSize size = kvr_getItemSizeHint(grid, m_column, m_column->view()->getColumnFont(m_column), 1.0,
                                     m_column->caption(), nullptr);
    size.rwidth() += 15;
    const QSize close = closeButtonSizeHint(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid));
    size.rwidth() += close.width();
    size.setHeight(qMax(size.height(), close.height()));
    size.setWidth(qBound(MinimumWidth, size.width(), MaximumWidth));
    return size;
}

void GridTabColumnPrimitiveBase::paintEvent(QPainter &painter)
{
    QWidget *grid = gridWidget();
    if (!grid || !control())
        return;
    QStyleOptionHeader option;
    // The sort mark stays as the column sets it.
    m_column->initStyleOption(option);
    const QFont font = m_column->view()->getColumnFont(m_column);
    painter.save();
    painter.setFont(font);
    option.fontMetrics = QFontMetrics(font);
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    option.orientation = Qt::Horizontal;
    option.textAlignment = Qt::AlignRight | Qt::AlignVCenter;
    option.rect = QRect(0, 0, width(), height());
    option.state &= ~(QStyle::State_Sunken | QStyle::State_Raised);
    option.state |= isLeftButtonPressed() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.state.setFlag(QStyle::State_MouseOver, isMouseOverRecursive());
    option.palette = palette();

    const int margin = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, control());
    const int left = leftIndent(margin);
    const int right = rightIndent(margin);
    kvr_paintColumnHeaderBackground(grid, nullptr, &painter, option, m_column->backgroundColor());
    if (isDown())
        painter.translate(1, 1);
    kvr_paintColumnHeader(grid, nullptr, &painter, option, m_column->textElideMode(), false, left, right, 1.0);
    painter.restore();
}

void GridTabColumnPrimitiveBase::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    if (!view || !view->options()->isColumnHeaderHints())
        return;
    const QString text = m_column->getToolTipText();
    if (text != toolTip())
        setToolTip(text);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, control());
    event->accept();
}

GridDragDropObject *GridTabColumnPrimitiveBase::createDragDropObject(const QPoint &point)
{
    // Unlike a header, a tab may always be dragged: dropping it back into
    // the header is how a grouped column comes back.
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    if (!view || !view->layout())
        return nullptr;
    return view->layout()->createDragColumnObject(m_column, point, this);
}

GridTabColumnPrimitiveBase *kvr_tabColumnGPCast(GraphicPrimitive *primitive)
{
    // From the primitive part to the whole tab object.
    return primitive && primitive->id() == GridTabColumnPrimitiveBase::PrimitiveId
        ? static_cast<GridTabColumnPrimitiveBase *>(primitive)
        : nullptr;
}

} // namespace Kavrin
