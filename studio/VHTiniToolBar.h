#pragma once

#include <QToolBar>

// A small sunken bar for a row of exclusive choices; only the sunken frame is
// painted, not the tool bar's own background.
class VHTiniToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit VHTiniToolBar(QWidget *parent = nullptr);
    ~VHTiniToolBar() override;

    // That of its layout: the tool bar's own hint would reserve room for the
    // extension button and the handle.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(VHTiniToolBar)
};
