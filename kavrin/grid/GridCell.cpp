/*
 * Turns a cell's stored indexes into a row or a model index by asking the controller at each call.
 */
#include "kavrin/grid/GridCell.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/GridViewInterface.h"

namespace Kavrin {

// An invalid row stores row index -1 but keeps its controller.
GridCell::GridCell(const GridRow &row, int column)
    : m_controller(row.controller()), m_rowIndex(row.isValid() ? row.rowIndex() : -1), m_columnIndex(column)
{
}

GridRow GridCell::row() const
{
    return m_controller ? m_controller->getGridRow(m_rowIndex) : GridRow();
}

QModelIndex GridCell::modelIndex() const
{
    if (!m_controller)
        return QModelIndex();
    const GridRow gridRow = m_controller->getGridRow(m_rowIndex);
    if (!gridRow.isValid())
        return QModelIndex();
    // The view column selects a binding, and the binding's column is the one looked up in the row.
    GridModelDataBinding *binding = m_controller->view()->dataBinding(m_columnIndex);
    if (!binding)
        return QModelIndex();
    return gridRow.modelIndex(binding->column());
}

} // namespace Kavrin
