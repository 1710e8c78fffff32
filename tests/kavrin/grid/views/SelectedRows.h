#pragma once

// The grid rows a controller reports selected, in row order.

#include "kavrin/grid/GridModelController.h"

#include <QList>

namespace GridViewsTest {

inline QList<int> selectedRows(const Kavrin::GridModelController *controller)
{
    QList<int> rows;
    for (int r = 0; r < controller->getGridRowCount(); ++r) {
        if (controller->isRowSelected(controller->getGridRow(r)))
            rows << r;
    }
    return rows;
}

} // namespace GridViewsTest
