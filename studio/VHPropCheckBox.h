#pragma once

#include <QCheckBox>

// A check box as tall as one and a half lines of its font, so rows of check
// boxes and edits line up.
class VHPropCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    VHPropCheckBox();
    ~VHPropCheckBox() override;

    QSize minimumSizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(VHPropCheckBox)
};
