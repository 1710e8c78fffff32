#pragma once

// Not part of the family's interface: the state of RibbonBackstageView.

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>

class QAction;
class QScrollBar;
class QWidget;

namespace Kavrin {

class RibbonBackstageView;
class RibbonBackstageViewMenu;
class RibbonBar;

class RibbonBackstageViewPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonBackstageViewPrivate(RibbonBackstageView *view);
    ~RibbonBackstageViewPrivate() override;

    RibbonBackstageView *kvr_p() const { return m_view; }
    static RibbonBackstageViewPrivate *get(const RibbonBackstageView *view);

    void init();
    // The ribbon bar whose system button holds this view, when the view covers its main window.
    RibbonBar *ownerBar() const;
    // Where the view starts below the ribbon: its title and tab rows, 0 without a visible owner.
    int backstageTopOffset() const;
    bool isFullWindow() const;
    // The band at the view's top that the ribbon's tab-row key tips hang
    // into, kept free of items and page; 0 when the view is not under the tabs.
    int keyTipRoom() const;

    void layoutBackstage();
    void updateScrollBars();
    void updateScrollPositions();

    RibbonBackstageView *m_view;
    bool m_closePrevented = false;
    int m_verticalOffset = 0;
    int m_horizontalOffset = 0;
    QMap<QWidget *, QSize> m_pageSizes;
    QScrollBar *m_verticalBar = nullptr;
    QScrollBar *m_horizontalBar = nullptr;
    RibbonBackstageViewMenu *m_menu = nullptr;
    QPointer<QWidget> m_activePage;
    QAction *m_hoveredAction = nullptr;
    QSize m_pageSize;
    int m_contentHeight = 0;
    QHash<QAction *, QWidget *> m_widgets;
    QPointer<QWidget> m_filteredParent;

public Q_SLOTS:
    void scrollVertTriggered(int action);
    void scrollHorzTriggered(int action);

private:
    void scrollTriggered(bool vertical, int action);
};

} // namespace Kavrin
