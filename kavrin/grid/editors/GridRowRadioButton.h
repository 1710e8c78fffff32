#pragma once

#include <QRadioButton>

namespace Kavrin {

// The grid's hidden radio button that cells measure and paint their radio
// buttons with, so that a style sheet aimed at it reaches every cell.
class GridRowRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit GridRowRadioButton(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(GridRowRadioButton)
};

} // namespace Kavrin
