#pragma once

#include "kavrin/grid/views/GridColumn.h"

namespace Kavrin {

class GridCardView;

// A field of the cards of a card view: its caption stands left of its value
// on one line of every card.
class GridCardColumn : public GridColumn
{
    Q_OBJECT
    friend class GridCardView;
public:
    ~GridCardColumn() override;

    GridCardView *view() const;

    QString getToolTipText() const override;
    void updateActions() override;

public Q_SLOTS:
    // The captions share one width: fitting one fits them all.
    void bestFit(Kavrin::BestFitMode mode);
    void bestFit() { bestFit(BestFitHeader); }

protected:
    GridCardColumn(GridCardView *view, int modelColumn, const QString &caption);

private:
    Q_DISABLE_COPY_MOVE(GridCardColumn)
};

} // namespace Kavrin
