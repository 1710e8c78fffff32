/*
 * Holds the state that layout, scrolling and painting of the backstage's command column share.
 * Changes are marked with setDirty, and the next updateLayout turns the view's actions into
 * rectangles and sizes. The inline getters do not lay out themselves, so their figures are those
 * of the last layout.
 */
#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QAction;
class QStyleOptionMenuItem;

namespace Kavrin {

class RibbonBackstageCloseButton;
class RibbonBackstageView;

// The command column on the left of a backstage view: lays out, paints and
// hit-tests the view's actions as page items, commands and separators.
class RibbonBackstageViewMenu : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstageViewMenu(RibbonBackstageView *view);
    ~RibbonBackstageViewMenu() override;

    RibbonBackstageView *view() const { return m_view; }
    RibbonBackstageCloseButton *closeButton() const { return m_closeButton; }

    void updateLayout();
    void updateCloseButton();
    QAction *actionAt(const QPoint &pos) const;
    QRect actionRect(QAction *action);
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const;

    void setDirty() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }
    int contentHeight() const { return m_contentHeight; }
    int verticalOffset() const { return m_verticalOffset; }
    // Stores the value only: the rows move with the next layout, so setDirty is needed as well.
    void setVerticalOffset(int offset) { m_verticalOffset = offset; }
    int columnWidth() const { return m_width; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstageViewMenu)
    void repaintAction(QAction *action);

    RibbonBackstageView *m_view;
    RibbonBackstageCloseButton *m_closeButton = nullptr;
    int m_contentHeight = 0;
    int m_verticalOffset = 0;
    bool m_dirty = true;
    bool m_inLayout = false;
    // Starting width and lower bound; layouts only raise it.
    int m_width = 132;
    int m_iconColumn = 0;
    // Parallel to the view's action list, with null rectangles for hidden actions.
    QList<QRect> m_itemRects;
};

} // namespace Kavrin
