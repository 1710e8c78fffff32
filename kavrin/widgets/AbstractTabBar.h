#pragma once

#include <QBoxLayout>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;
class QStyleOptionTabBarBase;

namespace Kavrin {

class AbstractTab;
class AbstractTabBarPrivate;

// The family's tab strip. Tabs are child widgets made by the subclass through
// createTab(); the bar lays them out in one row, shrinks them toward their
// minimum when space is short, holds extra widgets on its left and right
// sides, can scroll the tabs with arrow buttons and lets the user drag tabs
// to another place when it is movable.
class AbstractTabBar : public QWidget
{
    Q_OBJECT
public:
    // Which tab becomes current when the current one is removed.
    enum SelectionBehavior
    {
        SelectLeftTab = 0,
        SelectRightTab = 1,
        SelectPreviousTab = 2,
    };

    explicit AbstractTabBar(QWidget *parent = nullptr);
    ~AbstractTabBar() override;

    int addTab(const QString &text, QObject *object = nullptr);
    int addTab(const QIcon &icon, const QString &text, QObject *object = nullptr);
    int insertTab(int index, const QString &text, QObject *object = nullptr);
    int insertTab(int index, const QIcon &icon, const QString &text, QObject *object = nullptr);
    void removeTab(int index);
    virtual void moveTab(int from, int to);

    int count() const;
    // The tabs that are not hidden, as the last size pass found them.
    QList<AbstractTab *> visibleTabs() const;
    AbstractTab *tabAt(int index);
    const AbstractTab *tabAt(int index) const;
    int tabIndex(const AbstractTab *tab) const;
    bool isIndexValid(int index) const;
    int currentIndex() const;
    AbstractTab *currentTab() const;
    QRect tabRect(int index) const;

    bool isTabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);
    bool isTabVisible(int index) const;
    void setTabVisible(int index, bool visible);
    QString tabToolTip(int index) const;
    void setTabToolTip(int index, const QString &tip);

    QSize iconSize() const;
    void setIconSize(const QSize &size);
    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);
    bool tabsClosable() const;
    void setTabsClosable(bool closable);
    bool isMovable() const;
    void setMovable(bool movable);
    SelectionBehavior selectionBehaviorOnRemove() const;
    void setSelectionBehaviorOnRemove(SelectionBehavior behavior);

    bool isScrollable() const;
    void setScrollable(bool scrollable);
    // The widget that holds the tabs: the scroll strip's view, or the bar.
    QWidget *scrollView() const;
    bool scrollButtonsBeside() const;
    void setScrollButtonsBeside(bool beside);

    void addWidgetToLeftSide(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void addWidgetToRightSide(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    int insertWidgetToLeftSide(int index, QWidget *widget, int stretch = 0,
                               Qt::Alignment alignment = Qt::Alignment());
    int insertWidgetToRightSide(int index, QWidget *widget, int stretch = 0,
                                Qt::Alignment alignment = Qt::Alignment());
    void removeWidget(QWidget *widget);
    QBoxLayout::Direction directionRightSide() const;
    void setDirectionRightSide(QBoxLayout::Direction direction);

    QSize sizeHint() const override;

public Q_SLOTS:
    void setCurrentIndex(int index);

Q_SIGNALS:
    // A receiver that sets changed to false keeps the current tab.
    void currentAboutToBeChanged(int index, bool &changed);
    void currentChanged(int index);
    void tabCloseRequested(int index);
    void tabMoved(int from, int to);

protected:
    AbstractTabBar(AbstractTabBarPrivate &dd, QWidget *parent);

    virtual AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) = 0;
    // Pixels at the bottom of the bar that the side-widget layout leaves free.
    virtual int overlapping() const;
    virtual void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) = 0;
    virtual void setLayoutDirty();

    void updateLayout(bool force);
    void updateLayoutWidgets();
    QSize calcSizeHint() const;
    QRect calcCenterRect() const;
    static QSize calcMinSize(QWidget *widget);
    int indexToLastRightWidget() const;
    void closeButtonPressed(int index);
    void moveTabOffset(int index, int offset);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    AbstractTabBarPrivate *kvr_d() const { return m_d; }

private:
    friend class AbstractTab;
    friend class AbstractTabBarPrivate;
    friend class DragTabAnimation;
    friend class ScrollContainer;
    Q_DISABLE_COPY_MOVE(AbstractTabBar)
    AbstractTabBarPrivate *m_d;
};

} // namespace Kavrin
