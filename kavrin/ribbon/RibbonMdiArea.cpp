/*
 * Places the tab bar of an MDI area again after each event that can move it: a resize, a layout
 * request or a style change.
 */
#include "RibbonMdiArea.h"

#include <QEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace Kavrin {

RibbonMdiArea::RibbonMdiArea(QWidget *parent)
    : QMdiArea(parent)
{
}

RibbonMdiArea::~RibbonMdiArea() = default;

bool RibbonMdiArea::event(QEvent *event)
{
    // The base class goes first because it lays out the tab bar itself; the geometry set
    // afterwards is the one that stays.
    const bool result = QMdiArea::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::StyleChange:
        fixupTabBar(this);
        break;
    default:
        break;
    }
    return result;
}

void RibbonMdiArea::fixupTabBar(RibbonMdiArea *area)
{
    auto *tabBar = area->findChild<QTabBar *>();
    if (!tabBar)
        return;
    const QMargins m = area->contentsMargins();
    const QMargins v = area->viewportMargins();
    const int w = area->width();
    const int h = area->height();
    QRect rect = tabBar->geometry();
    switch (area->tabPosition()) {
    case QTabWidget::North:
        // With side margins of 4, a width of 800 and a top viewport margin of 30, the bar gets x
        // 4, width 792 and height 30.
        rect = QRect(m.left(), 0, w - m.left() - m.right(), v.top());
        break;
    case QTabWidget::South:
        rect = QRect(m.left(), h - v.bottom(), w - m.left() - m.right(), v.bottom());
        break;
    case QTabWidget::West:
        rect = QRect(0, m.top(), v.left(), h - m.top() - m.bottom());
        break;
    case QTabWidget::East:
        rect = QRect(w - v.right(), m.top(), v.right(), h - m.top() - m.bottom());
        break;
    }
    // Mirrors the rectangle inside the contents area when the layout runs right to left.
    tabBar->setGeometry(QStyle::visualRect(area->layoutDirection(), area->contentsRect(), rect));
}

} // namespace Kavrin
