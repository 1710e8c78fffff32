/*
 * Adapts the shared four-value box to margins; the index order left, top, right, bottom ties
 * tooltips, incoming values and emitted values together.
 */
#include "studio/MarginsEditBox.h"

#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

MarginsEditBox::MarginsEditBox(QWidget *parent)
    : Value4EditBox(parent)
{
    enabledBox()->setText(tr("Margins"));
    edit(0)->setToolTip(tr("Left Margin"));
    edit(1)->setToolTip(tr("Top Margin"));
    edit(2)->setToolTip(tr("Right Margin"));
    edit(3)->setToolTip(tr("Bottom Margin"));
}

MarginsEditBox::~MarginsEditBox() = default;

void MarginsEditBox::setMargins(const StyleShapeMargins &margins)
{
    setValues(margins.marginLeft(), margins.marginTop(), margins.marginRight(), margins.marginBottom());
}

void MarginsEditBox::emitChanged()
{
    // A change to one field still sends the full set, read afresh from the fields.
    Q_EMIT changed(StyleShapeMargins(editValue(0), editValue(1), editValue(2), editValue(3)));
}
