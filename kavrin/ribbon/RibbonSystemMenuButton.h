#pragma once

#include <QToolButton>

namespace Kavrin {

// One of the buttons along the bottom edge of the system menu.
class RibbonSystemMenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemMenuButton(QWidget *parent = nullptr);
    ~RibbonSystemMenuButton() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonSystemMenuButton)
};

} // namespace Kavrin
