#pragma once

#include <QAbstractButton>

namespace Kavrin {

// The arrow button of a scroll widget bar, drawn as a menu scroller.
class ScrollWidgetBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ScrollWidgetBarButton(QWidget *parent = nullptr);
    ~ScrollWidgetBarButton() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ScrollWidgetBarButton)
};

} // namespace Kavrin
