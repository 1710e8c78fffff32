/*
 * Adapts the shared four-value box to corner radii, using one index order for tooltips, input and
 * output.
 */
#include "studio/RadiusCornersEditBox.h"

#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

RadiusCornersEditBox::RadiusCornersEditBox(QWidget *parent)
    : Value4EditBox(parent)
{
    enabledBox()->setText(tr("Radius Corners"));
    edit(0)->setToolTip(tr("Top-Left Radius"));
    edit(1)->setToolTip(tr("Top-Right Radius"));
    edit(2)->setToolTip(tr("Bottom-Left Radius"));
    edit(3)->setToolTip(tr("Bottom-Right Radius"));
}

RadiusCornersEditBox::~RadiusCornersEditBox() = default;

void RadiusCornersEditBox::setCorners(const StyleShapeCorners &corners)
{
    // The order goes row by row, not clockwise: index 2 is bottom-left and 3 bottom-right, as
    // emitChanged expects when it rebuilds the corners.
    setValues(corners.radiusTopLeft(), corners.radiusTopRight(), corners.radiusBottomLeft(), corners.radiusBottomRight());
}

void RadiusCornersEditBox::emitChanged()
{
    Q_EMIT changed(StyleShapeCorners(editValue(0), editValue(1), editValue(2), editValue(3)));
}
