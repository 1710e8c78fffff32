#pragma once

#include "studio/VHPropLineEdit.h"

// A percentage edit: four digits wide, or seven when wide.
class VHPercentEdit : public VHPropLineEdit
{
    Q_OBJECT
public:
    explicit VHPercentEdit(bool wide);
    ~VHPercentEdit() override;

    QSize sizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(VHPercentEdit)
    bool m_wide;
};
