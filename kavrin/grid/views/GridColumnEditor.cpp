/*
 * Stores the border thickness; the editor gets no QObject parent to delete it.
 */
#include "kavrin/grid/views/GridColumnEditor.h"

namespace Kavrin {

GridColumnEditor::GridColumnEditor(int borderThickness)
    : QObject(nullptr), m_borderThickness(borderThickness)
{
}

GridColumnEditor::~GridColumnEditor() = default;

} // namespace Kavrin
