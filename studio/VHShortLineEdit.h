#pragma once

#include "studio/VHPropLineEdit.h"

// A number edit as wide as "000.000".
class VHShortLineEdit : public VHPropLineEdit
{
    Q_OBJECT
public:
    VHShortLineEdit();
    ~VHShortLineEdit() override;

    QSize sizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(VHShortLineEdit)
};
