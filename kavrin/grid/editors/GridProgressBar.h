#pragma once

#include <QAbstractSpinBox>
#include <QProgressBar>
#include <QStyle>

class QStyleOptionSlider;
class QStyleOptionSpinBox;

namespace Kavrin {

class GridProgressBarPrivate;

// The progress cell's widget: a progress bar that can also be stepped with
// spin buttons (auto-repeating while held) or set with a dial at its right
// end. Every change of the value goes out through valueChanged(int).
class GridProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    enum EditFieldKind {
        NoEditField = 0,
        SpinEditField = 1,
        DialEditField = 2,
    };
    Q_ENUM(EditFieldKind)

    explicit GridProgressBar(QWidget *parent = nullptr);
    ~GridProgressBar() override;

    EditFieldKind editFieldKind() const;
    void setEditFieldKind(EditFieldKind kind);

    double singleStep() const;
    void setSingleStep(double step);

    bool wrapping() const;
    void setWrapping(bool wrapping);

    void stepBy(int steps);
    // The value brought into range the way the dial does: wrapped around
    // with wrapping, clamped without.
    int bound(int value) const;

    GridProgressBarPrivate *kvr_d() const { return m_d; }

    // Where the bar is painted: the groove, the chunk's room inside it and
    // the label. A label beside the bar keeps clear of the groove and has
    // room for its text; the groove gives way when the field is narrow.
    struct BarRects
    {
        QRect groove;
        QRect contents;
        QRect label;
    };
    BarRects barRects() const;

protected:
    // The value brought into range the way a spin box steps: old and steps
    // tell which end a wrapped value came from.
    QVariant bound(const QVariant &value, const QVariant &old, int steps) const;

    void spin_initStyleOption(QStyleOptionSpinBox *option) const;
    QAbstractSpinBox::StepEnabled spin_stepEnabled() const;
    void spin_updateState(bool up, bool fromKeyboard);
    void spin_reset();
    QStyle::SubControl newSpinBoxHoverControl(const QPoint &pos);
    void updateSpiBoxHoverControl(const QPoint &pos);

    void dial_initStyleOption(QStyleOptionSlider *option) const;
    int dial_valueFromPoint(const QPoint &point) const;
    int notchSize() const;

    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class GridProgressBarPrivate;
    Q_DISABLE_COPY_MOVE(GridProgressBar)
    GridProgressBarPrivate *m_d;
};

} // namespace Kavrin
