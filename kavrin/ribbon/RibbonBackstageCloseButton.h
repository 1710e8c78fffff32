#pragma once

#include <QToolButton>

namespace Kavrin {

// The back-arrow button at the top of the full-window backstage's command column.
class RibbonBackstageCloseButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonBackstageCloseButton(QWidget *parent = nullptr);
    ~RibbonBackstageCloseButton() override;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstageCloseButton)
};

} // namespace Kavrin
