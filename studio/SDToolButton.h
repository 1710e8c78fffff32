#pragma once

#include <QToolButton>

// The zoom button of the status strip: as wide as the widest percentage, so
// the strip does not move while zooming.
class SDToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SDToolButton(QWidget *parent = nullptr);
    ~SDToolButton() override;

    QSize sizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(SDToolButton)
};
