#pragma once

#include "kavrin/grid/views/GridFieldChooserProvider.h"

namespace Kavrin {
class GridBandedTableView;
} // namespace Kavrin

// The bands of a banded view, for the field chooser and the quick bands list.
class GridFieldChooserBandColumnProvider : public Kavrin::GridFieldChooserProvider
{
public:
    explicit GridFieldChooserBandColumnProvider(Kavrin::GridBandedTableView *view);
    QString caption() const override;
    QString hint() const override;
    QList<Kavrin::GridColumnBase *> items() const override;

private:
    Kavrin::GridBandedTableView *m_view;
};
