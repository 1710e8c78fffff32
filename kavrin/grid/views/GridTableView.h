#pragma once

#include "kavrin/grid/views/GridViewBase.h"

#include <QPoint>

namespace Kavrin {

class GridTableColumn;
class GridTableViewOptions;
class GridTableViewPrimitive;

// The grid's ordinary view: one record per row, one field per column, the
// column header on top. The banded and tree views build on it.
class GridTableView : public GridViewBase
{
    Q_OBJECT
public:
    ~GridTableView() override;

    // Builds and initializes a view of the grid.
    static GridTableView *create(GridBase *grid);

    GridTableViewOptions *tableOptions() const { return m_tableOptions; }
    GridTableViewPrimitive *layout() const;

    GridTableColumn *addColumn(const QString &modelColumnName, const QString &caption);
    GridTableColumn *addColumn(int modelColumn, const QString &caption);

    // Scrolls so that the column's header stands at the start of the visible
    // columns area (alignStart) or at its end.
    void scrollToColumn(int columnIndex, bool alignStart);
    // Opens the quick columns list at a screen position.
    void showQuickColumnsCustomization(const QPoint &globalPos);
    // Whether the column's header lies wholly inside the visible columns
    // area; false for null and for a column without a header.
    bool isColumnOnScreen(const GridColumnBase *column) const;
    // The visual index of the column's last visible sibling; 0 when none.
    int getMaximumVisualIndex(const GridColumnBase *column) const;

    void navigateUp(Qt::KeyboardModifiers modifiers) override;
    void navigateDown(Qt::KeyboardModifiers modifiers) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers) override;
    void navigateRight(Qt::KeyboardModifiers modifiers) override;
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    void initialize() override;
    void setColumnFixedPosition(GridColumnBase *column, ItemPosition position) override;
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;

    // What the sizing of columns and rows by mouse asks.
    virtual GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const;
    virtual GridColumnBase *getNextResizeColumn(GridColumnBase *column) const;
    virtual bool isVerticalResizable(const GridColumnBase *column) const;
    virtual bool isHorizontalResizable(const GridColumnBase *column) const;
    virtual bool checkHorSizing(const GridColumnBase *column) const;

protected:
    explicit GridTableView(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridTableView)
    // One step of the focus across rows or columns.
    void navigateRows(bool forward, Qt::KeyboardModifiers modifiers);
    void navigateColumns(bool forward, Qt::KeyboardModifiers modifiers);

    GridTableViewOptions *m_tableOptions = nullptr;
};

} // namespace Kavrin
