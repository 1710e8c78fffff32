/*
 * Turns a command kind and the name of its subject into the translated text of an undo step. The
 * kind is used directly as a position in the table, so the order of the entries is part of their
 * meaning and has to match the numbers that callers pass to beginCommand. A new kind needs its
 * text at exactly its own position and a matching Count. Too many entries fail to compile, but too
 * few leave null pointers at the end without an error.
 */
#include "design/document/StyleCommandText.h"

#include <QObject>

namespace {

// Kept as QT_TR_NOOP entries so the translation tools see every text; kind 5's
// blank before the quote and the shared text of 20 and 27 are as designed.
const char *const commandTexts[StyleCommandKind::Count] = {
    QT_TR_NOOP("Select '%1'"),
    QT_TR_NOOP("Change Name for '%1'"),
    QT_TR_NOOP("Change Visibility for '%1'"),
    QT_TR_NOOP("Change property 'Margins' for '%1'"),
    QT_TR_NOOP("Change property 'Padding' for '%1'"),
    QT_TR_NOOP("Change property 'Radius Corners ' for '%1'"),
    QT_TR_NOOP("Change property 'Stroke' for '%1'"),
    QT_TR_NOOP("Change property 'Fill' for '%1'"),
    QT_TR_NOOP("Change property 'Local Position' for '%1'"),
    QT_TR_NOOP("Change property 'Screen Position' for '%1'"),
    QT_TR_NOOP("Change property 'Size' for '%1'"),
    QT_TR_NOOP("Change property 'Client Size' for '%1'"),
    QT_TR_NOOP("Change property 'Rotation' for '%1'"),
    QT_TR_NOOP("Change property 'Center' for '%1'"),
    QT_TR_NOOP("Change property 'Opacity' for '%1'"),
    QT_TR_NOOP("Change property 'Composition' for '%1'"),
    QT_TR_NOOP("Change property 'Constraint' for '%1'"),
    QT_TR_NOOP("Change property 'Minimum Size' for '%1'"),
    QT_TR_NOOP("Change property 'Maximum Size' for '%1'"),
    QT_TR_NOOP("Change property 'Clipping' for '%1'"),
    QT_TR_NOOP("Change property 'Frame' for '%1'"),
    QT_TR_NOOP("Change property 'Proportional' for '%1'"),
    QT_TR_NOOP("Change property 'Vertical-Spacing' for '%1'"),
    QT_TR_NOOP("Change property 'Horizontal-Spacing' for '%1'"),
    QT_TR_NOOP("Change property 'Content-Aware' for '%1'"),
    QT_TR_NOOP("Change 'Text' for '%1'"),
    QT_TR_NOOP("Change property 'Font' for '%1'"),
    QT_TR_NOOP("Change property 'Frame' for '%1'"),
    QT_TR_NOOP("Change property 'State' for '%1'"),
    QT_TR_NOOP("Rename 'State' '%1'"),
    QT_TR_NOOP("Add 'State' for '%1'"),
    QT_TR_NOOP("Remove 'State' for '%1'"),
    QT_TR_NOOP("Make a Group from '%1'"),
    QT_TR_NOOP("Make a Component from '%1'"),
    QT_TR_NOOP("Remove Component '%1'"),
    QT_TR_NOOP("Start Edit Component '%1'"),
    QT_TR_NOOP("Component '%1' is published"),
    QT_TR_NOOP("Component '%1' is unpublished"),
    QT_TR_NOOP("Delete '%1'"),
    QT_TR_NOOP("Best Size '%1'"),
    QT_TR_NOOP("Move '%1'"),
    QT_TR_NOOP("Resize '%1'"),
    QT_TR_NOOP("Create Rectangle '%1'"),
    QT_TR_NOOP("Create Line '%1'"),
    QT_TR_NOOP("Create Polyline '%1'"),
    QT_TR_NOOP("Create Ellipse '%1'"),
    QT_TR_NOOP("Create Path '%1'"),
    QT_TR_NOOP("Create Text '%1'"),
    QT_TR_NOOP("Create Artboard '%1'"),
    QT_TR_NOOP("Rename Artboard '%1'"),
    QT_TR_NOOP("Insert Component '%1'"),
    QT_TR_NOOP("Edit Rectangle '%1'"),
    QT_TR_NOOP("Edit Line '%1'"),
    QT_TR_NOOP("Edit Polyline '%1'"),
    QT_TR_NOOP("Edit Ellipse '%1'"),
    QT_TR_NOOP("Edit Path '%1'"),
    QT_TR_NOOP("Edit Text '%1'"),
    QT_TR_NOOP("Edit Artboard '%1'"),
    QT_TR_NOOP("Add Theme '%1'"),
    QT_TR_NOOP("Remove Theme '%1'"),
    QT_TR_NOOP("Rename Theme '%1'"),
    QT_TR_NOOP("Change Theme '%1'"),
    QT_TR_NOOP("Add Color '%1'"),
    QT_TR_NOOP("Remove Color '%1'"),
    QT_TR_NOOP("Rename Color '%1'"),
    QT_TR_NOOP("Change Color '%1'"),
    QT_TR_NOOP("Move Color '%1'"),
    QT_TR_NOOP("Add Font '%1'"),
    QT_TR_NOOP("Remove Font '%1'"),
    QT_TR_NOOP("Rename Font '%1'"),
    QT_TR_NOOP("Change Font '%1'"),
    QT_TR_NOOP("Move Font '%1'"),
    QT_TR_NOOP("Add Resource '%1'"),
    QT_TR_NOOP("Remove Resource '%1'"),
    QT_TR_NOOP("Rename Resource '%1'"),
    QT_TR_NOOP("Move Resource '%1'"),
    QT_TR_NOOP("Change Resource '%1'"),
    QT_TR_NOOP("Create fill color link for '%1'"),
    QT_TR_NOOP("Create stroke color link for '%1'"),
    QT_TR_NOOP("Create font link for '%1'"),
};

} // namespace

// For example, kind 36 with subject "Button" gives "Component 'Button' is published" when no
// translation is installed.
QString styleCommandText(int kind, const QString &subject)
{
    // Guards the table access below: a kind outside the range gets an empty string instead of
    // reading beyond the array. First and Last therefore have to stay within the table's bounds.
    if (kind < StyleCommandKind::First || kind > StyleCommandKind::Last)
        return QString();
    // The lookup happens on each call, so the text follows the translator installed at that
    // moment. Translation comes before arg because the catalogue holds the pattern with its %1,
    // not the finished sentence; a translation has to keep that marker for the name to appear. The
    // subject is inserted in a single pass, so a name that itself contains %1 is shown as typed.
    return QObject::tr(commandTexts[kind]).arg(subject);
}
