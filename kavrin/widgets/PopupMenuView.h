#pragma once

// Not part of the family's interface: the sliding view of a PopupMenu's strip,
// which paints the menu's items.

#include <QWidget>

class QMouseEvent;

namespace Kavrin {

class PopupMenu;

class PopupMenuView : public QWidget
{
    Q_OBJECT
public:
    PopupMenuView(PopupMenu *menu, QWidget *parent);
    ~PopupMenuView() override;

    PopupMenu *menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(PopupMenuView)
    void forwardMouse(QMouseEvent *event);
    PopupMenu *m_menu;
};

} // namespace Kavrin
