/*
 * Hands a validating handler the value being edited together with the cell's committed value,
 * starting out valid and with a translated default hint, and finds the cell's binding and index
 * through the editor's site.
 */
#include "kavrin/grid/editors/EditorValidationEventArgs.h"

#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridBase.h"

namespace Kavrin {

EditorValidationEventArgs::EditorValidationEventArgs(GridEditor *editor, const QVariant &editingValue,
                                                     const QVariant &editValue)
    : m_editor(editor)
    , m_editingValue(editingValue)
    , m_editValue(editValue)
    , m_errorHint(GridBase::tr_compatible("Validation Error"))
{
}

EditorValidationEventArgs::~EditorValidationEventArgs() = default;

void EditorValidationEventArgs::setEditingValue(const QVariant &value)
{
    m_editingValue = value;
    // Nothing is compared: setting a value equal to the old one raises the flag too.
    m_editingValueChanged = true;
}

GridModelDataBinding *EditorValidationEventArgs::dataBinding() const
{
    GridEditorSite *site = m_editor ? m_editor->site() : nullptr;
    return site ? site->dataBinding() : nullptr;
}

QModelIndex EditorValidationEventArgs::modelIndex() const
{
    GridEditorSite *site = m_editor ? m_editor->site() : nullptr;
    return site ? site->modelIndex() : QModelIndex();
}

} // namespace Kavrin
