#pragma once

#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace Kavrin {

class RibbonSliderPanePrivate;

// The slider of a slider pane; a type of its own so that styles can size it.
class RibbonSliderSlider : public QSlider
{
    Q_OBJECT
public:
    explicit RibbonSliderSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~RibbonSliderSlider() override;

private:
    Q_DISABLE_COPY_MOVE(RibbonSliderSlider)
};

// The small "minus" or "plus" button beside a slider pane's slider.
class RibbonSliderButton : public QPushButton
{
    Q_OBJECT
public:
    // arrow: QStyle::PE_IndicatorArrowDown for "minus", PE_IndicatorArrowUp for "plus".
    RibbonSliderButton(QWidget *parent, int arrow);
    ~RibbonSliderButton() override;

    int arrow() const { return m_arrow; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonSliderButton)
    int m_arrow;
};

// A compact horizontal slider for status bars and ribbon groups, optionally
// between a "minus" and a "plus" button that move it by one step.
class RibbonSliderPane : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int sliderPosition READ sliderPosition WRITE setSliderPosition NOTIFY sliderMoved)
public:
    explicit RibbonSliderPane(QWidget *parent = nullptr);
    ~RibbonSliderPane() override;

    void setRange(int minimum, int maximum);

    void setSingleStep(int step);
    int singleStep() const;

    int value() const;

    void setSliderPosition(int position);
    int sliderPosition() const;

    // Shows or removes the two step buttons; showing them twice keeps one pair.
    void setScrollButtons(bool on);

public Q_SLOTS:
    void setValue(int value);

Q_SIGNALS:
    void valueChanged(int value);
    void sliderMoved(int position);

protected Q_SLOTS:
    // One step, only when it stays inside the range.
    void increment();
    void decrement();

private:
    Q_DISABLE_COPY_MOVE(RibbonSliderPane)
    friend class RibbonSliderPanePrivate;
    RibbonSliderPanePrivate *kvr_d() const { return m_d; }
    RibbonSliderPanePrivate *m_d;
};

} // namespace Kavrin
