#pragma once

#include <Qt>

namespace Kavrin {

class GridViewBase;

// Turns each focus move of a view into one selection change: a plain move
// selects only the new cell, Shift extends from the anchor, Ctrl with a
// toggle click flips one cell and moves the anchor. The view hands it the
// modifiers and the reason of the move before the move is applied.
class GridViewSelectionTracker
{
public:
    explicit GridViewSelectionTracker(GridViewBase *view);

    GridViewBase *view() const { return m_view; }

    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    void setModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }
    // GridEditor::ActivationPolicyFlag bits of the current focus move.
    int activationPolicy() const { return m_activationPolicy; }
    void setActivationPolicy(int flags) { m_activationPolicy = flags; }
    // While set, a move onto a selected row or cell leaves the selection as
    // it is (a right-button press that opens a menu for it).
    bool isKeepSelected() const { return m_keepSelected; }
    void setKeepSelected(bool keep) { m_keepSelected = keep; }

    int anchorRow() const { return m_anchorRow; }
    int anchorColumn() const { return m_anchorColumn; }

    // The selection after a focus move to a grid row and a view column.
    void selectTo(int row, int column);

private:
    GridViewBase *m_view;
    Qt::KeyboardModifiers m_modifiers;
    int m_activationPolicy = 0;
    int m_anchorColumn = -1;
    int m_anchorRow = -1;
    bool m_selecting = false;
    bool m_keepSelected = false;
};

} // namespace Kavrin
