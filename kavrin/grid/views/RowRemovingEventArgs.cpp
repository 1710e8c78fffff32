#include "kavrin/grid/views/GridEventArgs.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QAbstractItemModel>

namespace Kavrin {

// Apart from the other records: it is the only one that asks the view.
QModelIndex RowRemovingEventArgs::index(int i) const
{
    if (!m_view || i < 0 || i >= m_rows.size())
        return QModelIndex();
    GridModelController *controller = m_view->modelController();
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    if (!model)
        return QModelIndex();
    return model->index(m_rows.at(i), 0, controller->parentIndex());
}

} // namespace Kavrin
