/*
 * Presents the component tree through StyleDocumentModel and adds a published column, bold default
 * states and a drag payload naming the component. Reads go from a live index to its object, then
 * either get answered here or fall through to the base class. Edits to the published flag and row
 * removals go to the repository between beginCommand and endCommand, so each forms one step.
 * Top-level row numbers double as repository indexes, so both sides must list the components in
 * the same order.
 */
#include "design/document/ComponentsDocumentModel.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/document/StyleDragData.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"

#include <QCoreApplication>
#include <QFont>
#include <QMimeData>

namespace {

// These values are positions in the command text table: 34 yields "Remove Component", 36 and 37
// the published and unpublished texts. Reordering that table means changing them too.
enum : int { RemoveComponent = 34, PublishComponent = 36, UnpublishComponent = 37 };

} // namespace

ComponentsDocumentModel::ComponentsDocumentModel(IStyleDocument *document, IStyleComponentRepository *repository,
                                                 QObject *parent)
    : StyleDocumentModel(document, repository ? repository->root() : StyleObjectRef(), true, parent),
      m_repository(repository)
{
}

QVariant ComponentsDocumentModel::data(const QModelIndex &index, int role) const
{
    // Checked before objectOf so that nothing below works on an index whose object is gone.
    if (!isLive(index))
        return QVariant();
    StyleObject *object = objectOf(index);
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.column() == 2 && !index.parent().isValid()) {
        if (const StyleComponent *component = StyleComponent::cast(object))
            return component->isPublished();
        return QVariant();
    }
    // Only the name cell of a state is considered; the state is bold when its parent component
    // reports it as the default one.
    if (role == Qt::FontRole && index.column() == 0 && object->kind() == StyleObjectKind::ComponentState) {
        const StyleComponent *component = StyleComponent::cast(object->parent());
        if (component && component->isDefaultState(StyleComponentState::cast(object))) {
            QFont font;
            font.setWeight(QFont::Bold);
            return font;
        }
        return QVariant();
    }
    return StyleDocumentModel::data(index, role);
}

QVariant ComponentsDocumentModel::headerData(int section, Qt::Orientation, int) const
{
    switch (section) {
    case 0:
        return QCoreApplication::translate("ComponentsDocumentModel", "Name");
    case 1:
        return QCoreApplication::translate("ComponentsDocumentModel", "Type");
    case 2:
        return QCoreApplication::translate("ComponentsDocumentModel", "Published");
    default:
        return QVariant();
    }
}

Qt::ItemFlags ComponentsDocumentModel::flags(const QModelIndex &index) const
{
    // The flag is returned alone, without the enabled or selectable bits, so the cell is inert and
    // a delegate can recognise it.
    if (index.isValid() && index.column() == 2 && index.parent().isValid())
        return Qt::ItemFlags(DisabledCellFlag);
    return StyleDocumentModel::flags(index);
}

QStringList ComponentsDocumentModel::mimeTypes() const
{
    return StyleDocumentModel::mimeTypes() << componentIndexMimeType();
}

QMimeData *ComponentsDocumentModel::mimeData(const QModelIndexList &indexes) const
{
    QMimeData *data = StyleDocumentModel::mimeData(indexes);
    if (!data || !m_repository || indexes.isEmpty())
        return data;
    // Only the first dragged index counts: dragging components 3 and 5 together attaches 3. A
    // state row, or an object the repository answers -1 for, leaves the base data as it is.
    const QModelIndex &first = indexes.first();
    if (!isLive(first) || first.parent().isValid())
        return data;
    StyleObject *object = objectOf(first);
    const int index = StyleComponent::cast(object) ? m_repository->componentIndexOf(StyleObjectRef(object)) : -1;
    if (index >= 0)
        setComponentIndexData(data, index);
    return data;
}

bool ComponentsDocumentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.column() == 2 && isLive(index)
        && !index.parent().isValid()) {
        StyleObject *object = objectOf(index);
        if (!StyleComponent::cast(object) || !m_repository)
            return false;
        const bool published = value.toBool();
        m_document->beginCommand(published ? PublishComponent : UnpublishComponent, object->name());
        m_repository->setPublished(index.row(), published);
        m_document->endCommand(false);
        return true;
    }
    return StyleDocumentModel::setData(index, value, role);
}

bool ComponentsDocumentModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || !m_repository || !m_document || row < 0 || row >= m_repository->componentCount())
        return false;
    // The name is read before the removal, while row still refers to the component being removed.
    m_document->beginCommand(RemoveComponent, m_repository->componentName(row));
    const bool removed = m_repository->removeComponent(row);
    m_document->endCommand(false);
    // One component per call: a larger count is not honoured in full.
    return removed && count == 1;
}

void ComponentsDocumentModel::publishedChanged(StyleObject *component, bool)
{
    QModelIndex index;
    if (component && indexOfObject(component, index) && index.isValid()) {
        const QModelIndex cell = this->index(index.row(), 2, index.parent());
        // Only the published cell is refreshed; the empty role list tells views that any role may
        // have changed.
        if (cell.isValid())
            emit dataChanged(cell, cell, {});
    }
}
