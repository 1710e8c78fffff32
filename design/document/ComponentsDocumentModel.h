#pragma once

#include "design/document/StyleDocumentModel.h"

class IStyleComponentRepository;

// The components inspector's model: every object under the components
// container is a row, states included; column 2 of a component is its
// published flag.
class ComponentsDocumentModel : public StyleDocumentModel
{
public:
    ComponentsDocumentModel(IStyleDocument *document, IStyleComponentRepository *repository,
                            QObject *parent = nullptr);

    // Flag of column 2 below the top level: a cell that shows nothing to edit.
    static constexpr int DisabledCellFlag = 0x10000;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A component row also carries its component index, so that a drop on
    // the canvas places an instance of it.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // Removes the component at row as one step; true only when every row
    // asked for was removed.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void publishedChanged(StyleObject *component, bool published) override;

private:
    IStyleComponentRepository *m_repository;
};
