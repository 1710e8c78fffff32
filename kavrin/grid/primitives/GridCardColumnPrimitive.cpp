#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"

#include "kavrin/grid/primitives/GridColumnEditorPrimitive.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridColumnEditor.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <cmath>

namespace Kavrin {

GridCardColumnPrimitive::GridCardColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitive(parent, column)
{
}

GridCardColumnPrimitive::~GridCardColumnPrimitive() = default;

QString GridCardColumnPrimitive::captionText(const GridColumnBase *column)
{
    return column->caption() + QLatin1Char(':');
}

void GridCardColumnPrimitive::click(QMouseEvent *event)
{
    Q_UNUSED(event);
}

int GridCardColumnPrimitive::getMovePosition(const QPoint &point, bool allowVertical)
{
    return kvr_getMovePosition(this, point, int(Qt::Vertical), allowVertical);
}

QSize GridCardColumnPrimitive::sizeHint() const
{
    GridViewBase *view = this->view();
    const double zoom = zoomFactor();
    const QFont font = view ? view->getColumnFont(column()) : column()->font();
    QSize hint = kvr_getItemSizeHint(gridWidget(), column(), font, zoom, column()->caption(), captionDocument());
    if (view && view->getColumnHeight(column()) > 0)
        hint.setHeight(int(std::lround(view->getColumnHeight(column()) * zoom)));
    if (column()->textOrientation() == Qt::Vertical)
        hint.transpose();
    return hint;
}

void GridCardColumnPrimitive::paintEvent(QPainter &painter)
{
    QStyleOptionHeader option;
    GridColumnPrimitive::initStyleOption(option);
    GridViewBase *view = this->view();
    QWidget *grid = gridWidget();
    if (!view || !grid)
        return;
    const QFont font = view->getColumnFont(column());
    painter.setFont(font);
    option.fontMetrics = QFontMetrics(font);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.sortIndicator = QStyleOptionHeader::None;
    option.text = captionText(column());
    const GridColumnEditorPrimitive *editor = editorPrimitive();
    if (editor && editor->isMouseOver())
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;

    const double zoom = zoomFactor();
    const int margin = kvr_getPixelMetric(QStyle::PM_HeaderMargin, grid);
    int rightIndent = 0;
    if (filterButton())
        rightIndent = filterButton()->width() + int(std::lround(margin * zoom));
    int leftIndent = 0;
    if (menuButton())
        leftIndent = menuButton()->left() + menuButton()->width();
    if (checkBox())
        leftIndent += checkBox()->width();
    if (!column()->isCaptionVisible() || captionDocument())
        option.text.clear();

    const QPen pen = view->getColumnPen(column());
    option.palette.setBrush(QPalette::All, QPalette::ButtonText, pen.brush());
    painter.setPen(pen);
    kvr_paintColumnHeader(grid, this, &painter, option, column()->textElideMode(), false, leftIndent, rightIndent,
                          zoom);
}

void GridCardColumnPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    event->setAccepted(false);
    GridColumnPrimitive::mousePressEvent(point, event);
    if (event->isAccepted() || !checkClickEvent(event, false, Qt::LeftButton))
        return;
    auto *row = dynamic_cast<GridRowPrimitiveAbstract *>(parentGP());
    GridViewBase *view = this->view();
    if (!row || !view)
        return;
    view->setCellFocus(row->item()->rowIndex(), view->getColumnIndex(column()), event->modifiers(),
                       GridEditor::ActivationPolicyFlag(0));
}

} // namespace Kavrin
