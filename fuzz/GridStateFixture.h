#pragma once

// The grid the grid-state fuzz target reads into and its seed corpus is saved
// from: the seeds only reach deep when both name the same columns and bands.

#include "tests/kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace GridStateFixture {

// Rows {id, name, price, group}: the columns a saved layout names.
inline void fillModel(VectorTableModel &model)
{
    model.headers = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Group")};
    model.headerIds = {QStringLiteral("k0"), QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")};
    for (int r = 0; r < 6; ++r)
        model.rows.append({r, QStringLiteral("n%1").arg(r), 10.5 * r, r % 2 ? QStringLiteral("B") : QStringLiteral("A")});
}

// A view of the given type over model; a banded view has "Band 1" with the
// columns, "Top" and "Right", which a file may nest.
inline Kavrin::GridViewBase *setUp(Kavrin::Grid &grid, VectorTableModel &model, Kavrin::Grid::GridViewType type)
{
    grid.setViewType(type);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    if (auto *banded = qobject_cast<Kavrin::GridBandedTableView *>(view)) {
        banded->addBand(QStringLiteral("Top"));
        banded->addBand(QStringLiteral("Right"));
    }
    grid.resize(320, 160);
    return view;
}

} // namespace GridStateFixture
