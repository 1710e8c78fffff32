#pragma once

#include <QAbstractItemModel>

namespace Kavrin {

// Builds an index from its parts as the model itself would: the columns of
// one row share the row's internal identifier.
inline QModelIndex kvr_makeModelIndex(const QAbstractItemModel *model, int row, int column, quintptr id)
{
    struct IndexFactory : QAbstractItemModel
    {
        static QModelIndex make(const QAbstractItemModel *model, int row, int column, quintptr id)
        {
            using Create = QModelIndex (QAbstractItemModel::*)(int, int, quintptr) const;
            const Create create = &IndexFactory::createIndex;
            return (model->*create)(row, column, id);
        }
    };
    return IndexFactory::make(model, row, column, id);
}

} // namespace Kavrin
