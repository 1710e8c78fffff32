/*
 * Keeps a slider pane's working state out of its public header: pointers to its child widgets and
 * layout, two connection handles, and the pane itself.
 */
#pragma once

// Not part of the family's interface: used by RibbonSliderPane only.

#include <QMetaObject>
#include <QObject>

class QHBoxLayout;

namespace Kavrin {

class RibbonSliderButton;
class RibbonSliderPane;
class RibbonSliderSlider;

class RibbonSliderPanePrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonSliderPanePrivate(RibbonSliderPane *pane);
    RibbonSliderPane *kvr_p() const { return m_pane; }

    // The pointers start out null, and the step buttons are optional.
    RibbonSliderSlider *m_slider = nullptr;
    RibbonSliderButton *m_incrementButton = nullptr;
    RibbonSliderButton *m_decrementButton = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QMetaObject::Connection m_incrementConnection;
    QMetaObject::Connection m_decrementConnection;

private:
    RibbonSliderPane *m_pane;
};

} // namespace Kavrin
