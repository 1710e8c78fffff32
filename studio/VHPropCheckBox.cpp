/*
 * Takes a check box's least height from its font's glyph bounds, 15 high giving 22, and keeps its
 * own width.
 */
#include "studio/VHPropCheckBox.h"

VHPropCheckBox::VHPropCheckBox() = default;

VHPropCheckBox::~VHPropCheckBox() = default;

QSize VHPropCheckBox::minimumSizeHint() const
{
    const int height = static_cast<int>(fontMetrics().boundingRect(QStringLiteral("Gg")).height() * 1.5);
    return QSize(QCheckBox::minimumSizeHint().width(), height);
}
