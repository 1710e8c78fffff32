#pragma once

#include <QProgressBar>

namespace Kavrin {

class RibbonProgressBarPrivate;

// The ribbon's progress bar: a thin bar without text whose value may be set
// from any thread through setValueSafe().
class RibbonProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RibbonProgressBar(QWidget *parent = nullptr);
    ~RibbonProgressBar() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // At once on the bar's own thread; from another thread the value is posted
    // and arrives, in order, when the bar's thread processes its events.
    void setValueSafe(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonProgressBar)
    RibbonProgressBarPrivate *kvr_d() const { return m_d; }
    RibbonProgressBarPrivate *m_d;
};

} // namespace Kavrin
