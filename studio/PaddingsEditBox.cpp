/*
 * Adapts the shared four-value box to paddings, with fields 0 to 3 standing for left, top, right
 * and bottom throughout.
 */
#include "studio/PaddingsEditBox.h"

#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

PaddingsEditBox::PaddingsEditBox(QWidget *parent)
    : Value4EditBox(parent)
{
    enabledBox()->setText(tr("Paddings"));
    edit(0)->setToolTip(tr("Left Padding"));
    edit(1)->setToolTip(tr("Top Padding"));
    edit(2)->setToolTip(tr("Right Padding"));
    edit(3)->setToolTip(tr("Bottom Padding"));
}

PaddingsEditBox::~PaddingsEditBox() = default;

void PaddingsEditBox::setPaddings(const StyleShapePaddings &paddings)
{
    // The argument order must match the tooltips above and the reads in emitChanged, or sides
    // would swap silently.
    setValues(paddings.paddingLeft(), paddings.paddingTop(), paddings.paddingRight(), paddings.paddingBottom());
}

void PaddingsEditBox::emitChanged()
{
    Q_EMIT changed(StyleShapePaddings(editValue(0), editValue(1), editValue(2), editValue(3)));
}
