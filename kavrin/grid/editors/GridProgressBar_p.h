#pragma once

// Not part of the family's interface: used by GridProgressBar and its tests.

#include "kavrin/grid/editors/GridProgressBar.h"

#include <QRect>

namespace Kavrin {

class GridProgressBarPrivate
{
public:
    // Which spin button is held, and by what.
    enum ButtonStateFlag {
        Keyboard = 0x01,
        Mouse = 0x02,
        Up = 0x10,
        Down = 0x20,
    };

    explicit GridProgressBarPrivate(GridProgressBar *owner);

    GridProgressBar *kvr_p() const { return m_owner; }

    // The step of the held button, or a reset when its direction ran out.
    void spinStep();
    void readSpinIntervals();
    // 1 or -1 for an enabled up or down button under the mouse, else 0.
    int enabledButtonUnderMouse() const;
    void turnDialTo(const QPoint &pos);

    GridProgressBar *m_owner;
    GridProgressBar::EditFieldKind editFieldKind = GridProgressBar::NoEditField;
    int buttonState = 0;
    QAbstractSpinBox::ButtonSymbols buttonSymbols = QAbstractSpinBox::UpDownArrows;
    bool accelerate = true;
    int acceleration = 0;
    int effectiveSpinRepeatRate = 1;
    int spinClickTimerId = -1;
    int spinClickThresholdTimerId = -1;
    int spinClickTimerInterval = 100;
    int spinClickThresholdTimerInterval = -1;
    QStyle::SubControl hoverControl = QStyle::SC_None;
    QRect hoverRect;
    double singleStep = 1.0;
    double pageStep = 10.0;
    bool wrapping = false;
    double notchTarget = 3.7;

private:
    Q_DISABLE_COPY_MOVE(GridProgressBarPrivate)
};

} // namespace Kavrin
