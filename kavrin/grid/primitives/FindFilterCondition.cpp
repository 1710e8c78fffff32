#include "kavrin/grid/primitives/FindFilterCondition.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QAbstractItemModel>

namespace Kavrin {

FindFilterCondition::FindFilterCondition(GridFilter *filter, GridFindPanelPrimitive *panel)
    : GridFilterCondition(filter), m_panel(panel)
{
}

FindFilterCondition::~FindFilterCondition() = default;

bool FindFilterCondition::isTrue(const QModelIndex &index)
{
    GridFindPanelPrimitive *panel = m_panel;
    if (!panel || panel->text().isEmpty())
        return true;
    GridViewBase *view = panel->view();
    if (!view)
        return true;
    // Hidden columns are searched too: the filter does not follow the layout.
    for (int i = 0; i < view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
        GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
        if (!panel->hasSearchBinding(binding))
            continue;
        QVariant value;
        if (!binding->getValue(index, binding->displayRole(), value))
            continue;
        GridEditorRepository *repository = column->editorRepository();
        const QString text = repository ? repository->valueToText(value) : value.toString();
        if (text.contains(panel->text(), panel->caseSensitivity()))
            return true;
    }
    GridModelController *controller = view->modelController();
    const QAbstractItemModel *model = index.model();
    if (!model || !controller || !kvr_isTreeGrid(view) || !controller->isExpanded(index))
        return false;
    const QModelIndex parent = index.siblingAtColumn(0);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if (controller->validateIndex(model->index(row, 0, parent)))
            return true;
    }
    return false;
}

GridFilterCondition *FindFilterCondition::clone() const
{
    return new FindFilterCondition(m_filter, m_panel);
}

QString FindFilterCondition::createPresentation()
{
    return QStringLiteral("find filter: row in ()");
}

int FindFilterCondition::conditionCount() const
{
    return m_panel ? qMax(0, m_panel->searchBindingCount()) : 0;
}

bool FindFilterCondition::saveToXML(IXmlStreamWriter *writer)
{
    Q_UNUSED(writer);
    return false;
}

bool FindFilterCondition::loadFromXML(IXmlStreamReader *reader)
{
    Q_UNUSED(reader);
    return false;
}

} // namespace Kavrin
