#pragma once

// Not part of the family's interface: used by AbstractTabBar, AbstractTab and
// the classes derived from them.

#include "kavrin/widgets/AbstractScrollWidgetBar.h"
#include "kavrin/widgets/AbstractTabBar.h"

#include <QBoxLayout>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QVariantAnimation>
#include <QWidget>

class QAction;
class QHBoxLayout;

namespace Kavrin {

class AbstractTab;

// The floating image of a dragged tab.
class MovableTabWidget : public QWidget
{
public:
    explicit MovableTabWidget(QWidget *parent);
    void setPixmap(const QPixmap &pixmap);
    // The widget is wider than the tab by the style's tab overlap on each side.
    void setPixmapOffset(int offset) { m_offset = offset; }
    int pixmapOffset() const { return m_offset; }
    // The room on each side for the shadow that lifts the dragged tab.
    static constexpr int ShadowWidth = 4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    int m_offset = 0;
};

// Slides one tab from its drag offset back to offset 0.
class DragTabAnimation : public QVariantAnimation
{
public:
    DragTabAnimation(AbstractTab *tab, AbstractTabBar *bar);
    // Stops without ending the drag, for a restart or a removal.
    void stopQuietly();

protected:
    void updateCurrentValue(const QVariant &value) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    AbstractTab *m_tab;
    AbstractTabBar *m_bar;
    bool m_quiet = false;
};

// The scrolling strip of the tab bar: its columns are the bar's visible tabs,
// which the bar places itself.
class ScrollContainer : public AbstractScrollWidgetBar
{
public:
    explicit ScrollContainer(AbstractTabBar *bar);

    int getColumnCount() const override;
    QSize getColumnSize(int column) override;
    QPoint viewOffset() { return getViewOffset(); }

protected:
    void updateItemsLayout() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    AbstractTabBar *m_bar;
};

struct TabBarSideWidget
{
    int stretch = 0;
    QWidget *widget = nullptr;
    bool rightSide = false;
    // Set when the widget was made for a QWidgetAction, which gets it back.
    bool createdForAction = false;
    Qt::Alignment alignment;
    QAction *action = nullptr;
};

class AbstractTabBarPrivate
{
public:
    AbstractTabBarPrivate() = default;
    virtual ~AbstractTabBarPrivate();
    AbstractTabBar *kvr_p() const { return q; }

    void init();
    void refresh();
    void calcFirstLastVisible(int index, bool visible, bool remove);
    int selectNewCurrentIndexFrom(int from) const;
    void setCurrentNextEnabledIndex(int step);
    int indexAtPos(const QPoint &pos) const;
    int tabAt(const QPoint &pos) const;
    static int calcPosition(int from, int to, int index);
    void releaseSideWidget(TabBarSideWidget *record);

    // Slots of the tabs: their geometry without the drag offset.
    QRect slotRect(const AbstractTab *tab) const;
    void setSlotRect(AbstractTab *tab, const QRect &rect);
    // Widens the current one of the visible tabs' widths at the others' cost.
    void giveCurrentTabRoom(QList<int> &widths, int current) const;
    void setDragOffset(AbstractTab *tab, int offset);
    void placeMovableTab();

    // Drag-moving.
    void createMovableTab();
    bool stopAnimation();
    void moveTabPosition(int from, int to);
    void moveTabStopped(int index);
    bool isAnimated() const;
    bool isTabAnimationRunning() const;
    bool mouseButtonsDown() const;
    // Ends a drag and every slide at once.
    void endDrag();

    int firstRightSide() const;
    int insertSideWidget(int index, QWidget *widget, int stretch, Qt::Alignment alignment, bool rightSide);

    int currentIndex = -1;
    int pressedIndex = -1;
    int dragStartIndex = -1;
    int firstVisible = 0;
    int lastVisible = -1;
    bool layoutDirty = false;
    QList<AbstractTab *> tabs;
    mutable QList<AbstractTab *> visibleTabs;
    QSize iconSize;
    Qt::TextElideMode elideMode = Qt::ElideRight;
    bool tabsClosable = false;
    QPoint dragStartPosition;
    bool movable = false;
    bool dragging = false;
    AbstractTabBar::SelectionBehavior selectionBehaviorOnRemove = AbstractTabBar::SelectRightTab;
    MovableTabWidget *movableTabWidget = nullptr;
    ScrollContainer *scrollContainer = nullptr;
    QBoxLayout::Direction directionRightSide = QBoxLayout::RightToLeft;
    QHBoxLayout *sideLayout = nullptr;
    QList<TabBarSideWidget *> sideWidgets;

private:
    friend class AbstractTabBar;
    AbstractTabBar *q = nullptr;
    Q_DISABLE_COPY_MOVE(AbstractTabBarPrivate)
};

} // namespace Kavrin
