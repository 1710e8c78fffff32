/*
 * Copies the clicked row into a GridPersistentRow that the handler owns and deletes; it is created
 * on an invalid index and then filled by set().
 */
#include "kavrin/grid/primitives/CellMouseClickHandler.h"

#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

CellMouseClickHandler::CellMouseClickHandler(GridViewBase *view, int column, const GridRow &row)
    : m_view(view),
      m_row(new GridPersistentRow(view->modelController(), QModelIndex())),
      m_column(column)
{
    m_row->set(row);
}

CellMouseClickHandler::~CellMouseClickHandler()
{
    delete m_row;
}

} // namespace Kavrin
