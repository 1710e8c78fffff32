/*
 * Maps an editor type to a new repository of the matching kind, the one place here where the
 * concrete repository classes meet the type enumeration. Callers work with the base class alone
 * and need none of the headers above.
 */
#include "kavrin/grid/editors/GridBlobEditor.h"
#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/editors/GridColorEditor.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridDateTimeEditor.h"
#include "kavrin/grid/editors/GridDelegateAdapterEditor.h"
#include "kavrin/grid/editors/GridMemoEditor.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridPictureComboBoxEditor.h"
#include "kavrin/grid/editors/GridPictureEditor.h"
#include "kavrin/grid/editors/GridProgressEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/editors/GridTableEditorRepository.h"

namespace Kavrin {

// Each call makes a separate object and passes it no parent, so the caller takes charge of its
// lifetime. The result is never null, whatever the type.
GridEditorRepository *kvr_createEditorRepository(GridEditor::Type type)
{
    switch (type) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository();
    case GridEditor::DelegateAdapter:
        // Starts without a delegate; setDelegate has to supply one.
        return new GridDelegateAdapterEditorRepository();
    case GridEditor::Numeric:
        return new GridNumericEditorRepository();
    case GridEditor::CheckBox:
        return new GridCheckBoxEditorRepository();
    case GridEditor::Color:
        return new GridColorEditorRepository();
    case GridEditor::DateTime:
        return new GridDateTimeEditorRepository();
    case GridEditor::Time:
        return new GridTimeEditorRepository();
    case GridEditor::Date:
        return new GridDateEditorRepository();
    case GridEditor::Progress:
        return new GridProgressEditorRepository();
    case GridEditor::Blob:
        return new GridBlobEditorRepository();
    case GridEditor::Picture:
        return new GridPictureEditorRepository();
    case GridEditor::PictureComboBox:
        return new GridPictureComboBoxEditorRepository();
    case GridEditor::ComboBox:
        return new GridComboBoxEditorRepository();
    case GridEditor::Table:
        return new GridTableEditorRepository();
    // Auto and String both end here, as does any value without a case. A type newly added to the
    // enumeration therefore gets a string editor until it has a case of its own.
    default:
        return new GridStringEditorRepository();
    }
}

} // namespace Kavrin
