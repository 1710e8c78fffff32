#pragma once

// A test grid whose view shows a small item model: three columns "Id",
// "Name" and "Price" (a fourth, when asked, without header text) over four
// rows.

#include "TestGridView.h"

#include <QStandardItemModel>

#include <memory>

namespace GridViewsTest {

struct ColumnsFixture
{
    explicit ColumnsFixture(int modelColumns = 3, bool addColumns = true)
        : model(4, modelColumns),
          grid(new TestGrid)
    {
        const QStringList headers{QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Price")};
        for (int column = 0; column < modelColumns; ++column)
            model.setHeaderData(column, Qt::Horizontal, headers.value(column));
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < modelColumns; ++column)
                model.setData(model.index(row, column), row * 10 + column);
        }
        view = grid->setTestView();
        view->options()->setAutoCreateColumns(addColumns);
        view->setModel(&model);
    }

    Kavrin::GridColumn *column(int index) const { return qobject_cast<Kavrin::GridColumn *>(view->getColumn(index)); }
    // The model columns of the view's columns, in the view's order.
    QList<int> modelColumns() const
    {
        QList<int> result;
        for (Kavrin::GridColumnBase *each : view->columns())
            result.append(qobject_cast<Kavrin::GridColumn *>(each)->modelColumn());
        return result;
    }

    // The model outlives the grid that shows it.
    QStandardItemModel model;
    std::unique_ptr<TestGrid> grid;
    TestGridView *view = nullptr;
};

} // namespace GridViewsTest
