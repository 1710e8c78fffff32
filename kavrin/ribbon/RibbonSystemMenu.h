#pragma once

#include "kavrin/widgets/PopupMenu.h"

class QToolButton;

namespace Kavrin {

class RibbonPageSystemPopup;
class RibbonPageSystemRecentFileList;
class RibbonSystemMenuPrivate;

// The application menu that the system button opens: a column of commands,
// side pages that open beside it, an optional recent-documents pane and a
// row of buttons along the bottom edge.
class RibbonSystemMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemMenu(QWidget *parent = nullptr);
    ~RibbonSystemMenu() override;

    // With split set, a click on the item's text runs the action and only its
    // arrow part opens the page.
    RibbonPageSystemPopup *addPageSystemPopup(const QString &caption, QAction *action, bool split);
    RibbonPageSystemRecentFileList *addPageSystemRecentFileList(const QString &caption = QString());
    QAction *addSystemMenuButton(const QString &text);
    void addSystemMenuButton(QAction *action, Qt::ToolButtonStyle style = Qt::ToolButtonTextOnly);

    QList<QToolButton *> systemMenuButtons() const;
    QList<RibbonPageSystemPopup *> pageSystemPopups() const;

    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    void updateLayout() override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonSystemMenu)
    RibbonSystemMenuPrivate *d() const;
};

} // namespace Kavrin
