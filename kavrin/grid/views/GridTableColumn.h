#pragma once

#include "kavrin/grid/views/GridColumn.h"

class QAction;

namespace Kavrin {

class GridTableColumnPrimitive;
class GridTableView;

// The column of table views: a column with the actions that fix it at either
// edge of the view.
class GridTableColumn : public GridColumn
{
    Q_OBJECT
    friend class GridTableView;
public:
    ~GridTableColumn() override;

    GridTableView *view() const;
    // The column's header in the view's header panel; null while it has none.
    GridTableColumnPrimitive *columnGP() const;
    QAction *fixedLeftAction() const { return m_fixedLeftAction; }
    QAction *fixedRightAction() const { return m_fixedRightAction; }

    QString getToolTipText() const override;
    void updateActions() override;

public Q_SLOTS:
    // The header layout fits the column for the mode; the view lays out again.
    void bestFit(Kavrin::BestFitMode mode);
    void bestFit() { bestFit(BestFitHeader); }
    void fixedLeftChecked(bool checked);
    void fixedRightChecked(bool checked);

protected:
    GridTableColumn(GridTableView *view, int modelColumn, const QString &caption);

private:
    Q_DISABLE_COPY_MOVE(GridTableColumn)
    QAction *m_fixedLeftAction;
    QAction *m_fixedRightAction;
};

} // namespace Kavrin
