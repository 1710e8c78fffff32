#pragma once

#include <QWidget>

class QLabel;
class VHPercentEdit;
namespace Kavrin {
class RibbonSliderPane;
}

// A percentage chosen with a 0-100 slider or typed (typed values are not
// clamped; only the slider is).
class VHPercentFactorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VHPercentFactorWidget(QWidget *parent = nullptr);
    ~VHPercentFactorWidget() override;

    Kavrin::RibbonSliderPane *slider() const { return m_slider; }
    VHPercentEdit *edit() const { return m_edit; }

    // Shows the whole part of percent; emits nothing.
    void setValue(double percent);

Q_SIGNALS:
    void valueChanged(double value);

private Q_SLOTS:
    void sliderValueChanged(int value);
    void editingFinished();

private:
    Q_DISABLE_COPY_MOVE(VHPercentFactorWidget)
    Kavrin::RibbonSliderPane *m_slider;
    QLabel *m_percentLabel;
    VHPercentEdit *m_edit;
};
