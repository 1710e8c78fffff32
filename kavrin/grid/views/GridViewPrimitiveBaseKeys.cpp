// The view's keys: navigation, editing and selection by keyboard.

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QKeyEvent>
#include <QTimer>

namespace Kavrin {

void GridViewPrimitiveBase::flushRowsScroll()
{
    if (!m_rowsScrollTimer || !m_rowsScrollTimer->isActive())
        return;
    m_rowsScrollTimer->stop();
    updateRowsScrollTimeout();
}

void GridViewPrimitiveBase::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    GridViewBase *view = m_view;
    if (!view || !view->modelController() || !view->options())
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();

    if (key == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        view->setCellFocus(view->focusedRowIndex(), view->focusedColumnIndex(), modifiers,
                           GridEditor::ToggleSelection);
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Tab:
        view->navigateTab(modifiers);
        break;
    case Qt::Key_Backtab:
        view->navigateBacktab(modifiers);
        break;
    case Qt::Key_Left:
        view->navigateLeft(modifiers);
        break;
    case Qt::Key_Up:
        view->navigateUp(modifiers);
        break;
    case Qt::Key_Right:
        view->navigateRight(modifiers);
        break;
    case Qt::Key_Down:
        view->navigateDown(modifiers);
        break;
    case Qt::Key_PageUp:
        view->navigatePageUp(modifiers);
        break;
    case Qt::Key_PageDown:
        view->navigatePageDown(modifiers);
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int rows = view->getRowCount();
        if (rows <= 0)
            return;
        view->setFocusedRowIndex(key == Qt::Key_Home ? 0 : rows - 1, modifiers, GridEditor::TypingKey);
        break;
    }
    default:
        return;
    }
    event->accept();
}

} // namespace Kavrin
