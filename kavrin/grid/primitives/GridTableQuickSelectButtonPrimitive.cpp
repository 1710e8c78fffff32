/*
 * Paints the select box of a row header or of the header corner, and turns a click on it into a
 * selection change in the view. A null item makes it the select-all box, so both the checked state
 * and the click branch on it. The box is drawn at full size into a pixmap with the style of a
 * proxy widget from the grid, then centred in the button. No checked state is stored here: paint
 * and click ask the item or the model controller each time.
 */
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridRowCheckBox.h"
#include "kavrin/grid/editors/GridRowRadioButton.h"
#include "kavrin/grid/editors/GridPixmapHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace Kavrin {

GridTableQuickSelectButtonPrimitive::GridTableQuickSelectButtonPrimitive(GraphicPrimitive *parent,
                                                                         GridViewBase *view, GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_view(view), m_item(item)
{
}

GridTableQuickSelectButtonPrimitive::~GridTableQuickSelectButtonPrimitive() = default;

bool GridTableQuickSelectButtonPrimitive::isChecked() const
{
    if (m_item)
        return m_item->isSelected();
    const GridModelController *controller = m_view->modelController();
    return controller && controller->isAllSelected();
}

QSize GridTableQuickSelectButtonPrimitive::sizeHint() const
{
    return sizeHintFor(m_view);
}

QSize GridTableQuickSelectButtonPrimitive::sizeHintFor(const GridViewBase *view)
{
    // Without a layout there are no metrics to read; the empty size makes paintEvent() draw
    // nothing.
    const GridViewPrimitiveBase *layout = view->layout();
    if (!layout)
        return QSize(0, 0);
    const GridCellMetrics &metrics = layout->cellMetrics();
    return view->options()->isMultiSelect() ? metrics.checkBoxSize : metrics.radioButtonSize;
}

void GridTableQuickSelectButtonPrimitive::paintEvent(QPainter &painter)
{
    const QSize hint = sizeHint();
    if (hint.isEmpty())
        return;
    const bool multi = m_view->options()->isMultiSelect();
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isLeftButtonPressed())
        option.state |= QStyle::State_Sunken;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    // The box is drawn in the pixmap's own coordinates, so its rectangle starts at zero, not at
    // the button's place.
    option.rect = QRect(QPoint(0, 0), hint);

    auto *grid = m_view->grid();
    QWidget *proxy = multi ? static_cast<QWidget *>(grid->rowCheckBoxProxy())
                           : static_cast<QWidget *>(grid->rowRadioButtonProxy());
    option.palette = proxy->palette();
    option.direction = control()->layoutDirection();
    option.fontMetrics = proxy->fontMetrics();

    QPixmap pixmap = kvr_createPixmapForPainter(&painter, hint);
    // A radio button leaves the corners unpainted: they must show the header.
    pixmap.fill(Qt::transparent);
    {
        QPainter boxPainter(&pixmap);
        proxy->style()->drawControl(multi ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option, &boxPainter,
                                    proxy);
    }
    QSize target = hint;
    const double zoom = m_view->options()->zoomFactor();
    // Zoom shrinks the box but does not enlarge it: at 0.5 a side of 13 becomes int(6.5 + 1) = 7,
    // and the added 1 keeps a side from reaching zero. From 1.0 up the full size stays.
    if (zoom < 1.0)
        target = QSize(int(zoom * hint.width() + 1), int(zoom * hint.height() + 1));
    painter.drawPixmap(QStyle::alignedRect(control()->layoutDirection(), Qt::AlignCenter, target, boundedRect()),
                       pixmap);
}

void GridTableQuickSelectButtonPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    if (!checkClickEvent(event, false, Qt::LeftButton) || !isMouseOver())
        return;
    if (m_item) {
        // An item with row index -1 has no row to select, so the click is dropped.
        const int row = m_item->rowIndex();
        if (row == -1)
            return;
        SelectionOperators operators = m_item->isSelected() ? SelectionOperator::Deselect : SelectionOperator::Select;
        // Clear goes along in a single-select view, so that the row selected before does not stay
        // selected.
        if (!m_view->options()->isMultiSelect())
            operators |= SelectionOperator::Clear;
        // A row is selected as the range of cells from the first to the last column, so without
        // columns nothing is selected.
        const GridColumn *first = m_view->getFirstColumn();
        const GridColumn *last = m_view->getLastColumn();
        if (first && last)
            m_view->selectRange(row, row, m_view->getColumnIndex(first), m_view->getColumnIndex(last), operators);
    } else if (isChecked()) {
        m_view->deselectAll();
    } else {
        m_view->selectAll();
    }
    // Clear and the select-all box change other rows too, so the whole rows area is repainted, not
    // just this button.
    if (GridRowsPrimitiveAbstract *rows = m_view->layout() ? m_view->layout()->rowsGP() : nullptr)
        rows->update();
}

void GridTableQuickSelectButtonPrimitive::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    // The hover look is read at paint time, so entering has to ask for a repaint.
    update();
}

void GridTableQuickSelectButtonPrimitive::mouseOutEvent()
{
    update();
}

} // namespace Kavrin
