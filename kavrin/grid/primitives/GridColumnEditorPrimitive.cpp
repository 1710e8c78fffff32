/*
 * Hosts a column's editor widget inside its header, with a border that turns from white to blue
 * under the mouse. A release goes to the base class first and reaches the column as a click only
 * if it is left unaccepted.
 */
#include "kavrin/grid/primitives/GridColumnEditorPrimitive.h"

#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridColumnEditor.h"

#include <QMouseEvent>
#include <QWidget>

namespace Kavrin {

namespace {

const QColor HoverBorderColor(41, 153, 255);

} // namespace

GridColumnEditorPrimitive::GridColumnEditorPrimitive(GraphicPrimitive *header, GridColumnBase *column)
    : EmbedGraphicPrimitive(header), m_columnEditor(column ? column->columnEditor() : nullptr), m_column(column)
{
    setBorderColor(Qt::white);
    // Without a column or an editor the primitive stays empty, with no widget set.
    if (!m_columnEditor)
        return;
    setBorder(m_columnEditor->borderThickness());
    if (QWidget *widget = m_columnEditor->editorWidget(column)) {
        widget->setAttribute(Qt::WA_NoSystemBackground);
        setWidget(widget);
    }
}

GridColumnEditorPrimitive::~GridColumnEditorPrimitive() = default;

void GridColumnEditorPrimitive::mouseOverEvent(const QPoint &point)
{
    EmbedGraphicPrimitive::mouseOverEvent(point);
    setBorderColor(HoverBorderColor);
    update();
}

void GridColumnEditorPrimitive::mouseOutEvent()
{
    EmbedGraphicPrimitive::mouseOutEvent();
    setBorderColor(Qt::white);
    update();
}

void GridColumnEditorPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    // Mouse events start out accepted, so the flag is cleared first; if it is still clear after
    // the base call, nothing there took the release.
    event->ignore();
    EmbedGraphicPrimitive::mouseReleaseEvent(point, event);
    if (!event->isAccepted() && m_column)
        m_column->click(event);
}

} // namespace Kavrin
