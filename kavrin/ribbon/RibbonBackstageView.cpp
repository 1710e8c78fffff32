/*
 * Lays a column of items and one active page over the window, below the ribbon's tabs or across
 * the whole parent as the style asks. A change of size, page or visibility runs layoutBackstage()
 * and then updateScrollBars(), in that order, because the bars are computed from sizes the layout
 * records. Scrolling by bar or wheel changes the offsets and goes through updateScrollPositions(),
 * which lays out again. Pages arrive as widget actions of the view, and the ribbon bar is told
 * when the backstage is shown and hidden.
 */
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBackstageView_p.h"

#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/ribbon/RibbonBackstageCloseButton.h"
#include "kavrin/ribbon/RibbonBackstageViewMenu.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidgetAction>

namespace Kavrin {

// --- RibbonBackstageViewPrivate ---

RibbonBackstageViewPrivate::RibbonBackstageViewPrivate(RibbonBackstageView *view)
    : m_view(view)
{
}

RibbonBackstageViewPrivate::~RibbonBackstageViewPrivate()
{
    if (m_filteredParent)
        m_filteredParent->removeEventFilter(m_view);
}

RibbonBackstageViewPrivate *RibbonBackstageViewPrivate::get(const RibbonBackstageView *view)
{
    return view ? view->kvr_d() : nullptr;
}

void RibbonBackstageViewPrivate::init()
{
    RibbonBackstageView *view = m_view;
    // Mouse events the view does not handle stop here instead of going on to the window beneath.
    view->setAttribute(Qt::WA_NoMousePropagation);
    if (QWidget *parent = view->parentWidget()) {
        // The view follows the parent's size, which it learns of in eventFilter(); the parent is
        // remembered so the filter can be taken off again.
        parent->installEventFilter(view);
        m_filteredParent = parent;
    }
    m_menu = new RibbonBackstageViewMenu(view);
    m_verticalBar = new QScrollBar(Qt::Vertical, view);
    m_verticalBar->setGeometry(QRect());
    // QAbstractSlider emits actionTriggered() when the slider position has moved but the value has
    // not, so the handler can still correct the position.
    connect(m_verticalBar, &QScrollBar::actionTriggered, this, &RibbonBackstageViewPrivate::scrollVertTriggered);
    m_horizontalBar = new QScrollBar(Qt::Horizontal, view);
    m_horizontalBar->setGeometry(QRect());
    connect(m_horizontalBar, &QScrollBar::actionTriggered, this, &RibbonBackstageViewPrivate::scrollHorzTriggered);
    // An explicit hide keeps the view from appearing together with its parent; open() shows it.
    view->hide();
}

// A bar counts only when its system button names this very view as its backstage; callers take
// null as having no ribbon above.
RibbonBar *RibbonBackstageViewPrivate::ownerBar() const
{
    auto *window = qobject_cast<QMainWindow *>(m_view->parentWidget());
    auto *bar = window ? qobject_cast<RibbonBar *>(window->menuWidget()) : nullptr;
    if (!bar || !bar->systemButton() || bar->systemButton()->backstage() != m_view)
        return nullptr;
    return bar;
}

int RibbonBackstageViewPrivate::backstageTopOffset() const
{
    RibbonBar *bar = ownerBar();
    if (!bar || !bar->isVisible())
        return 0;
    // Below the ribbon's title and tab rows, wherever the bar lays them out.
    const QRect tabs = RibbonBarPrivate::get(bar)->tabArea();
    // QRect::bottom() is the last row inside, hence the 1: tabs ending at row 54 of a bar at the
    // window's top give 55.
    return bar->mapTo(m_view->parentWidget(), QPoint(0, tabs.bottom() + 1)).y();
}

int RibbonBackstageViewPrivate::keyTipRoom() const
{
    RibbonBar *bar = ownerBar();
    if (!bar || isFullWindow() || backstageTopOffset() <= 0)
        return 0;
    // A pixel between a tip and what follows.
    return RibbonBarPrivate::get(bar)->tabKeyTipReach() + 1;
}

// Asked of the style each time, so nothing is cached that a style change could make stale.
bool RibbonBackstageViewPrivate::isFullWindow() const
{
    return m_view->style()->styleHint(static_cast<QStyle::StyleHint>(QStyle::SH_CustomBase + 5), nullptr, nullptr)
           != 0;
}

void RibbonBackstageViewPrivate::layoutBackstage()
{
    RibbonBackstageView *view = m_view;
    m_menu->updateCloseButton();
    QWidget *parent = view->parentWidget();
    const QRect area = parent ? parent->rect() : view->rect();
    const bool fullWindow = isFullWindow();
    const int topOffset = backstageTopOffset();

    QRect viewRect = area;
    // setLeft() keeps the right edge, so the view grows wider by the offset as it slides left.
    viewRect.setLeft(area.left() - m_horizontalOffset);
    // Below the tabs the view itself starts lower; in full window mode it covers them and the page
    // is moved down instead.
    if (!fullWindow)
        viewRect.setTop(area.top() + topOffset);
    if (parent)
        view->setGeometry(viewRect);

    // The column scrolls sideways with the view; its items scroll with the vertical offset.
    const int menuWidth = m_menu->sizeHint().width();
    m_menu->setGeometry(QRect(0, 0, menuWidth, view->height()));
    m_menu->raise();
    if (RibbonBackstageCloseButton *close = m_menu->closeButton())
        close->raise();

    if (m_activePage) {
        // Adding the offset back when the page size is recorded keeps that size free of the scroll
        // position. With a top offset of 55 in full window mode and a scroll of 20 the page starts
        // at 35, and a minimum height of 500 is recorded as 555.
        const int top = (fullWindow ? topOffset : qMax(2, keyTipRoom())) - m_verticalOffset;
        QRect pageRect(QPoint(menuWidth, top), view->rect().bottomRight());
        const QSize minimum = m_activePage->minimumSize().expandedTo(m_activePage->minimumSizeHint());
        if (pageRect.width() < minimum.width())
            pageRect.setWidth(minimum.width());
        if (pageRect.height() < minimum.height())
            pageRect.setHeight(minimum.height());
        m_activePage->setGeometry(pageRect);
        // The scroll ranges cover what the page needs, not what it was given.
        m_pageSizes.insert(m_activePage, QSize(minimum.width(), minimum.height() + top + m_verticalOffset));
    }
    m_pageSize = m_activePage ? m_pageSizes.value(m_activePage, QSize()) : QSize();
    // With a page the height is taken afresh from the column; without one it can only grow.
    if (m_activePage)
        m_contentHeight = 0;
    m_contentHeight = qMax(m_contentHeight, m_menu->contentHeight());
}

// Needs the sizes left by layoutBackstage(). For a view 400 high and content of 555 the vertical
// range is 0 to 155 with a page step of 400, and an offset of 200 is pulled back to 155. A bar
// that is not needed is hidden and its offset reset to 0.
void RibbonBackstageViewPrivate::updateScrollBars()
{
    RibbonBackstageView *view = m_view;
    const int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const QRect v = view->rect();
    const int pageWidth = m_pageSize.isValid() ? m_pageSize.width() : 0;
    const int pageHeight = m_pageSize.isValid() ? m_pageSize.height() : 0;
    const int contentWidth = pageWidth + m_menu->sizeHint().width();
    const int contentHeight = qMax(m_contentHeight, pageHeight);
    const int oldVertical = m_verticalOffset;
    const int oldHorizontal = m_horizontalOffset;

    const bool vertical = v.height() < contentHeight;
    if (vertical) {
        const int height = v.height() - (v.width() < contentWidth ? extent : 0);
        m_verticalBar->setGeometry(QRect(v.right() - extent + 1, v.top(), extent, height));
        m_verticalBar->show();
        m_verticalBar->raise();
        m_verticalBar->setRange(0, contentHeight - v.height());
        m_verticalBar->setPageStep(v.height());
        m_verticalOffset = qBound(0, m_verticalOffset, contentHeight - v.height());
        m_verticalBar->setSliderPosition(m_verticalOffset);
    } else {
        m_verticalBar->hide();
        m_verticalOffset = 0;
    }

    if (v.width() < contentWidth) {
        const int width = v.width() - (vertical ? extent : 0);
        m_horizontalBar->setGeometry(QRect(v.left(), v.bottom() - extent + 1, width, extent));
        m_horizontalBar->show();
        m_horizontalBar->raise();
        m_horizontalBar->setRange(0, contentWidth - v.width());
        m_horizontalBar->setPageStep(v.width());
        m_horizontalOffset = qBound(0, m_horizontalOffset, contentWidth - v.width());
        m_horizontalBar->setSliderPosition(m_horizontalOffset);
    } else {
        m_horizontalBar->hide();
        m_horizontalOffset = 0;
    }

    // A clamped offset leaves the column and the page at the old place until they are laid out
    // again.
    if ((oldVertical != m_verticalOffset || oldHorizontal != m_horizontalOffset) && m_menu)
        updateScrollPositions();
}

void RibbonBackstageViewPrivate::updateScrollPositions()
{
    // Sideways scrolling leaves the column's own layout alone; the view's geometry carries it.
    if (m_menu->verticalOffset() != m_verticalOffset) {
        m_menu->setVerticalOffset(m_verticalOffset);
        m_menu->setDirty();
        m_menu->update();
        m_menu->updateLayout();
        m_menu->update();
    }
    layoutBackstage();
    // layoutBackstage() raises the column and its close button, so the bars have to come back on
    // top.
    m_verticalBar->raise();
    m_horizontalBar->raise();
}

// An arrow click moves by a whole page step, a drag takes the slider's position, and other actions
// change nothing. With content of 1000 and a step of 400 the maximum is 600, so two clicks from 0
// go to 400 and then 600. An overflow of less than 2 pixels does not scroll.
void RibbonBackstageViewPrivate::scrollTriggered(bool vertical, int action)
{
    QScrollBar *bar = vertical ? m_verticalBar : m_horizontalBar;
    int &offset = vertical ? m_verticalOffset : m_horizontalOffset;
    const int step = bar->pageStep();
    const int content = vertical ? qMax(m_contentHeight, m_pageSize.isValid() ? m_pageSize.height() : 0)
                                 : (m_pageSize.isValid() ? m_pageSize.width() : 0) + m_menu->sizeHint().width();
    const int maximum = content - step;
    int value = offset;
    if (maximum >= 2) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: value += step; break;
        case QAbstractSlider::SliderSingleStepSub: value -= step; break;
        case QAbstractSlider::SliderMove: value = bar->sliderPosition(); break;
        default: break;
        }
        value = qBound(0, value, maximum);
        if (value != offset) {
            offset = value;
            updateScrollPositions();
        }
    }
    // The bar moved itself already: trough clicks and the like leave the content where it is.
    bar->setSliderPosition(offset);
}

void RibbonBackstageViewPrivate::scrollVertTriggered(int action)
{
    scrollTriggered(true, action);
}

void RibbonBackstageViewPrivate::scrollHorzTriggered(int action)
{
    scrollTriggered(false, action);
}

// --- RibbonBackstageView ---

RibbonBackstageView::RibbonBackstageView(QWidget *parent)
    : QWidget(parent)
    , m_d(new RibbonBackstageViewPrivate(this))
{
    m_d->init();
}

RibbonBackstageView::~RibbonBackstageView()
{
    delete m_d;
}

int RibbonBackstageView::closePrevented() const
{
    return m_d->m_closePrevented ? 1 : 0;
}

void RibbonBackstageView::setClosePrevented(int prevented)
{
    // Kept as a flag, so any value other than 0 reads back as 1.
    m_d->m_closePrevented = prevented != 0;
}

QWidget *RibbonBackstageView::activePage() const
{
    return m_d->m_activePage;
}

RibbonBackstageViewMenu *RibbonBackstageView::menu() const
{
    return m_d->m_menu;
}

// The page must be the default widget of one of the view's visible widget actions; otherwise the
// call is ignored and the present page stays.
void RibbonBackstageView::setActivePage(QWidget *page)
{
    QWidgetAction *pageAction = nullptr;
    const QList<QAction *> list = actions();
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction && widgetAction->defaultWidget() == page) {
            pageAction = widgetAction;
            break;
        }
    }
    if (!page || !pageAction || !pageAction->isVisible())
        return;

    RibbonBackstageViewMenu *menu = m_d->m_menu;
    const auto repaintItemOf = [this, menu, &list](QWidget *widget) {
        for (QAction *action : list) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (widgetAction && widget && widgetAction->defaultWidget() == widget)
                menu->update(menu->actionRect(action));
        }
        Q_UNUSED(this);
    };
    // Called before and after the switch, so that the column repaints the items of both the old
    // and the new page.
    repaintItemOf(m_d->m_activePage);
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        QWidget *widget = widgetAction ? widgetAction->defaultWidget() : nullptr;
        if (!widget)
            continue;
        if (widget == page) {
            // Set before the layout, which places whatever page is active; the page is shown only
            // once it has its geometry and the scroll bars are settled.
            m_d->m_activePage = widget;
            m_d->layoutBackstage();
            menu->setDirty();
            m_d->updateScrollBars();
            widget->show();
        } else {
            widget->hide();
        }
    }
    repaintItemOf(m_d->m_activePage);
}

void RibbonBackstageView::open()
{
    // Polishing first lets the style have its say before showEvent() measures anything.
    ensurePolished();
    setVisible(true);
}

bool RibbonBackstageView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            close();
        break;
    // The filter moves along with the view: off the old parent before the change, onto the new one
    // after it.
    case QEvent::ParentAboutToChange:
        if (m_d->m_filteredParent)
            m_d->m_filteredParent->removeEventFilter(this);
        m_d->m_filteredParent = nullptr;
        break;
    case QEvent::ParentChange:
        if (QWidget *parent = parentWidget()) {
            parent->installEventFilter(this);
            m_d->m_filteredParent = parent;
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

bool RibbonBackstageView::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden view skips the work because showEvent() lays out anyway.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        m_d->m_menu->setDirty();
        m_d->m_menu->update();
        m_d->layoutBackstage();
        m_d->updateScrollBars();
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBackstageView::wheelEvent(QWheelEvent *event)
{
    if (m_d->m_verticalBar->isHidden() || QApplication::activePopupWidget())
        return;
    const QPoint delta = event->angleDelta();
    const int value = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    // One step for each full 120 units, the usual wheel notch: -240 gives two steps down, each a
    // page step long, and the loop stops early at either end.
    const int steps = qAbs(value) / 120;
    const int step = m_d->m_verticalBar->pageStep();
    const int content = qMax(m_d->m_contentHeight, m_d->m_pageSize.isValid() ? m_d->m_pageSize.height() : 0);
    const int maximum = content - step;
    for (int i = 0; i < steps && maximum >= 2; ++i) {
        const int offset = qBound(0, m_d->m_verticalOffset + (value < 0 ? step : -step), maximum);
        if (offset == m_d->m_verticalOffset)
            break;
        m_d->m_verticalOffset = offset;
        m_d->updateScrollPositions();
        m_d->m_verticalBar->setSliderPosition(offset);
    }
}

void RibbonBackstageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The family's option record: the painter takes no plain option, and the
    // view must cover the window beneath it.
    RibbonBackstageStyleOption option;
    option.initFrom(this);
    option.menuWidth = m_d->m_menu->columnWidth();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBackstageFrame), &option,
                           &painter, this);
}

void RibbonBackstageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With a parent, layoutBackstage() sets the view's geometry and can itself cause this event,
    // so laying out again here would repeat the work. The parent's resize arrives in
    // eventFilter().
    if (!parentWidget()) {
        m_d->layoutBackstage();
        m_d->updateScrollBars();
    }
}

void RibbonBackstageView::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    QAction *action = event->action();
    auto *widgetAction = qobject_cast<QWidgetAction *>(action);
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (widgetAction) {
            // requestWidget() puts the page under the view; it is remembered so that removal can
            // hand back the same widget.
            if (QWidget *widget = widgetAction->requestWidget(this))
                m_d->m_widgets.insert(action, widget);
        }
        break;
    case QEvent::ActionRemoved:
        if (widgetAction && m_d->m_widgets.contains(action))
            widgetAction->releaseWidget(m_d->m_widgets.value(action));
        m_d->m_widgets.remove(action);
        // Removing the active page leaves none active; hiding it, below, passes the role to the
        // first visible page.
        if (widgetAction && widgetAction->defaultWidget() == m_d->m_activePage)
            m_d->m_activePage = nullptr;
        if (m_d->m_hoveredAction == action)
            m_d->m_hoveredAction = nullptr;
        break;
    case QEvent::ActionChanged:
        if (widgetAction && !widgetAction->isVisible() && widgetAction->defaultWidget()) {
            QWidget *widget = widgetAction->defaultWidget();
            widget->hide();
            if (widget == m_d->m_activePage) {
                for (QAction *other : actions()) {
                    auto *candidate = qobject_cast<QWidgetAction *>(other);
                    if (candidate && candidate->isVisible() && candidate->defaultWidget()) {
                        setActivePage(candidate->defaultWidget());
                        break;
                    }
                }
            }
        }
        break;
    default: break;
    }
    m_d->m_menu->setDirty();
    m_d->m_menu->update();
}

void RibbonBackstageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The bar changes mode first, since layoutBackstage() measures its tab area.
    if (RibbonBar *bar = m_d->ownerBar())
        RibbonBarPrivate::get(bar)->setBackstageMode(true);
    m_d->m_menu->setDirty();
    m_d->layoutBackstage();
    m_d->updateScrollBars();
    raise();
    // Key presses go to the focus widget, so this is what lets Escape reach event().
    setFocus(Qt::OtherFocusReason);
    // Sent last, with the layout already done.
    Q_EMIT aboutToShow();
}

void RibbonBackstageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (RibbonBar *bar = m_d->ownerBar())
        RibbonBarPrivate::get(bar)->setBackstageMode(false);
    Q_EMIT aboutToHide();
}

} // namespace Kavrin
