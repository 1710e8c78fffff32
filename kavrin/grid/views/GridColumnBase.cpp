#include "kavrin/grid/views/GridColumnBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridColumnBase::GridColumnBase(GridViewBase *view)
    : m_view(view)
{
}

GridColumnBase::~GridColumnBase() = default;

int GridColumnBase::index() const
{
    if (m_index < 0 || m_index >= m_view->getColumnCount() || m_view->getColumn(m_index) != this)
        m_index = int(m_view->columns().indexOf(const_cast<GridColumnBase *>(this)));
    return m_index;
}

void GridColumnBase::setCaption(const QString &caption)
{
    m_caption = caption;
}

void GridColumnBase::setIcon(const QIcon &icon)
{
    m_icon = icon;
}

void GridColumnBase::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_view->setColumnVisible(this, visible);
    emit m_view->columnVisibleChanged(this, visible);
}

void GridColumnBase::initialize()
{
    m_view->columnCreated(this);
}

void GridColumnBase::finalize()
{
    m_view->columnDestroying(this);
}

GridColumn::GridColumn(GridViewBase *view, int modelColumn)
    : GridColumnBase(view),
      m_binding(view->modelController()->getDataBinding(modelColumn))
{
}

GridColumn::~GridColumn()
{
    if (m_binding)
        view()->modelController()->destroyDataBinding(m_binding);
}

int GridColumn::modelColumn() const
{
    return m_binding ? m_binding->column() : -1;
}

} // namespace Kavrin
