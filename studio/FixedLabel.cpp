#include "studio/FixedLabel.h"

FixedLabel::FixedLabel()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

FixedLabel::~FixedLabel() = default;
