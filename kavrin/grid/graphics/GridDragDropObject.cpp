/*
 * Base behaviour of an interactive drag: it tracks the running state and keeps one override cursor
 * on the application's stack, pushed at the start, replaced on moves and popped at the end.
 * Whether a target is set picks the cursor.
 */
#include "kavrin/grid/graphics/GridDragDropObject.h"

#include "kavrin/grid/graphics/GraphicControl.h"

#include <QGuiApplication>

namespace Kavrin {

GridDragDropObject::GridDragDropObject(GraphicPrimitive *source)
    : m_source(source)
{
}

GridDragDropObject::~GridDragDropObject()
{
    m_source = nullptr;
    m_target = nullptr;
    // An override cursor left behind would outlive every drag.
    if (m_cursorPushed)
        QGuiApplication::restoreOverrideCursor();
}

bool GridDragDropObject::initialize()
{
    m_state = Running;
    return true;
}

void GridDragDropObject::beginEvent()
{
    updateCursor(false);
}

void GridDragDropObject::moveEvent(const QPoint &)
{
    updateCursor(true);
}

void GridDragDropObject::acceptEvent()
{
}

void GridDragDropObject::endEvent()
{
    // Clearing the flag keeps the destructor from popping a second cursor.
    if (m_cursorPushed) {
        m_cursorPushed = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void GridDragDropObject::paintEvent(QPainter &)
{
}

bool GridDragDropObject::isAccepted() const
{
    return m_target != nullptr;
}

// A change before anything was pushed does nothing. The flag stands for a single push, so
// beginEvent must run once per endEvent.
void GridDragDropObject::updateCursor(bool change)
{
    const QCursor &shape = isAccepted() ? m_acceptedCursor : m_cursor;
    if (change && m_cursorPushed) {
        QGuiApplication::changeOverrideCursor(shape);
        return;
    }
    if (change)
        return;
    QGuiApplication::setOverrideCursor(shape);
    m_cursorPushed = true;
}

GridNativeDragObject::GridNativeDragObject(GraphicControl *control, GraphicPrimitive *source)
    : GridDragDropObject(source)
    , m_control(control)
{
}

void GridNativeDragObject::stopDragDrop()
{
    // Only the control's current object may be ended here; a later one is left alone.
    if (m_control && m_control->getDragDropObject() == this)
        m_control->deleteDragDropObject();
}

} // namespace Kavrin
