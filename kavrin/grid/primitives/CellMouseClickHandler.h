#pragma once

#include <QtGlobal>

namespace Kavrin {

class GridPersistentRow;
class GridRow;
class GridViewBase;

// One click on a cell, from its press to the next press: the row it began
// on (kept across model changes), the column, and what happened so far.
// The view keeps at most one, its pending click.
class CellMouseClickHandler
{
public:
    CellMouseClickHandler(GridViewBase *view, int column, const GridRow &row);
    virtual ~CellMouseClickHandler();

    GridViewBase *view() const { return m_view; }
    GridPersistentRow *row() const { return m_row; }
    int column() const { return m_column; }

    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    bool isDoubleClicked() const { return m_doubleClicked; }
    void setDoubleClicked(bool doubleClicked) { m_doubleClicked = doubleClicked; }
    // The press hit the cell that already had the focus.
    bool isSameCell() const { return m_sameCell; }
    void setSameCell(bool sameCell) { m_sameCell = sameCell; }

private:
    Q_DISABLE_COPY_MOVE(CellMouseClickHandler)

    GridViewBase *m_view;
    GridPersistentRow *m_row;
    int m_column;
    bool m_pressed = false;
    bool m_doubleClicked = false;
    bool m_sameCell = false;
};

} // namespace Kavrin
