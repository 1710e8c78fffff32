#pragma once

// Not part of the family's interface: the scrolling strip of a PopupMenu.

#include "kavrin/widgets/AbstractScrollWidgetBar.h"

namespace Kavrin {

class PopupMenu;

class PopupMenuBar : public AbstractScrollWidgetBar
{
    Q_OBJECT
public:
    explicit PopupMenuBar(PopupMenu *menu);
    ~PopupMenuBar() override;

    PopupMenu *menu() const { return m_menu; }
    // Along the orientation: 0 at rest at the start, negative once scrolled.
    int viewOffset() const { return m_viewOffset; }

    int getColumnCount() const override;
    QSize getColumnSize(int column) override;
    void updateLayout() override;

protected:
    QWidget *createViewWidget() override;
    void updateItemsLayout() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class PopupMenu;
    bool needsScrolling(int length);
    void updatePageIndent(int length);
    Q_DISABLE_COPY_MOVE(PopupMenuBar)
    PopupMenu *m_menu;
    int m_viewOffset = 0;
};

} // namespace Kavrin
