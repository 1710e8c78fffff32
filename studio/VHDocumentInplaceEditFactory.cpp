/*
 * Builds the in-place editor that fits an existing object or, in creation form, a drawing tool.
 * Each path returns a newly allocated editor, so the caller never gets null and takes over
 * ownership. A new editor class needs its include here and a case in each switch it takes part in.
 */
#include "studio/VHDocumentArtboardInplaceEdit.h"
#include "studio/VHDocumentComponentInplaceEdit.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentEllipseInplaceEdit.h"
#include "studio/VHDocumentGroupInplaceEdit.h"
#include "studio/VHDocumentLineInplaceEdit.h"
#include "studio/VHDocumentPathInplaceEdit.h"
#include "studio/VHDocumentPolylineInplaceEdit.h"
#include "studio/VHDocumentRectangleInplaceEdit.h"
#include "studio/VHDocumentTextInplaceEdit.h"

#include "design/model/StyleObject.h"

// An object's kind chooses its editor; without an object the tool mode
// chooses the creation editor (tool modes are numbered apart from kinds).
VHDocumentInplaceEdit *VHDocumentEditor::createInplaceEdit(int mode, StyleObject *object)
{
    // An object of kind Null is treated like no object: control goes on to the mode switch, and
    // the editor made there gets nullptr instead of it.
    if (object && object->kind() != StyleObjectKind::Null) {
        switch (object->kind()) {
        case StyleObjectKind::Component:
            return new VHDocumentComponentInplaceEdit(this, object);
        case StyleObjectKind::Artboard:
            return new VHDocumentArtboardInplaceEdit(this, object);
        case StyleObjectKind::Rect:
            return new VHDocumentRectangleInplaceEdit(this, object);
        case StyleObjectKind::Line:
            return new VHDocumentLineInplaceEdit(this, object);
        case StyleObjectKind::Ellipse:
            return new VHDocumentEllipseInplaceEdit(this, object);
        case StyleObjectKind::Polygon:
            return new VHDocumentPolylineInplaceEdit(this, object);
        case StyleObjectKind::Path:
            return new VHDocumentPathInplaceEdit(this, object);
        case StyleObjectKind::Text:
            return new VHDocumentTextInplaceEdit(this, object);
        case StyleObjectKind::Group:
            return new VHDocumentGroupInplaceEdit(this, object);
        // Kinds without an editor class of their own still get the base frame, handles and drags.
        default:
            return new VHDocumentInplaceEdit(this, object);
        }
    }
    // Group has no mode here, so its editor is made only for an existing object. Mode 3 gives the
    // rectangle editor whatever number the Rect kind has.
    switch (mode) {
    case 1:
        return new VHDocumentLineInplaceEdit(this, nullptr);
    case 2:
        return new VHDocumentPolylineInplaceEdit(this, nullptr);
    case 3:
        return new VHDocumentRectangleInplaceEdit(this, nullptr);
    case 4:
        return new VHDocumentEllipseInplaceEdit(this, nullptr);
    case 5:
        return new VHDocumentPathInplaceEdit(this, nullptr);
    case 6:
        return new VHDocumentTextInplaceEdit(this, nullptr);
    case 7:
        return new VHDocumentArtboardInplaceEdit(this, nullptr);
    case 8:
        return new VHDocumentComponentInplaceEdit(this, nullptr);
    // Mode 0, a negative mode or one above 8 ends here, with a base editor bound to no object.
    default:
        return new VHDocumentInplaceEdit(this, nullptr);
    }
}
