/*
 * Paints the menu's items on the sliding view and passes pointer events back to the menu. For
 * painting, each item's rectangle is taken from the menu's layout, mapped into the view and handed
 * with a filled style option to paintMenuItem(), which subclasses can override. Press, release and
 * move events take the other way through forwardMouse(), which converts their position to menu
 * coordinates and calls the menu's handlers. Such a handler may delete the menu, so code after a
 * forwarded call has to check before it touches members.
 */
#include "kavrin/widgets/PopupMenuView.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/PopupMenu.h"
#include "kavrin/widgets/PopupMenuBar.h"
#include "kavrin/widgets/PopupMenu_p.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include <QAction>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>

namespace Kavrin {

namespace {

const char splitActionProperty[] = "SplitActionPopup_";

} // namespace

PopupMenuView::PopupMenuView(PopupMenu *menu, QWidget *parent)
    : QWidget(parent)
    , m_menu(menu)
{
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // not reach the menu.
    setAttribute(Qt::WA_MouseTracking);
}

PopupMenuView::~PopupMenuView() = default;

void PopupMenuView::paintEvent(QPaintEvent *event)
{
    PopupMenuBar *bar = PopupMenuPrivate::_get(m_menu)->scrollMenuBar();
    const bool multiColumn = bar->orientation() == Qt::Horizontal;
    // At rest (0, 0); while sliding it makes the items follow the view.
    const QPoint shift = multiColumn ? QPoint(x() - bar->viewOffset(), 0) : QPoint(0, y() - bar->viewOffset());

    QRegion clip(bar->rect());
    for (QWidget *button : { static_cast<QWidget *>(bar->prevButton()), static_cast<QWidget *>(bar->nextButton()) }) {
        if (!button->isHidden())
            clip -= button->geometry();
    }
    // The clip was built in the strip's coordinates. For a view at y -60 it moves down by 60 to
    // match the painter.
    clip.translate(-pos());
    clip &= event->region();

    QPainter painter(this);
    painter.setClipRegion(clip);
    const QPoint cursor = mapFromGlobal(kvr_cursor(this));
    const int splitWidth = kvr_DPIScaled(20, this);
    const QList<QAction *> actions = m_menu->actions();
    for (QAction *action : actions) {
        // An embedded widget draws itself in this item's place.
        if (action->property("PopupMenuIgnorePaint").toBool())
            continue;
        QRect rect = m_menu->actionGeometry(action);
        if (rect.isNull())
            continue;
        rect.moveTopLeft(mapFrom(m_menu, rect.topLeft()) + shift);
        if (!event->rect().intersects(rect))
            continue;

        StyleOptionMenuScrollItem option;
        m_menu->initStyleOption(&option, action);
        option.rect = rect;
        option.toolTip = action->toolTip();
        if (action->property(splitActionProperty).toBool()) {
            // The split mark travels to paintMenuItem() as a prefix of the text. The check type
            // tells whether the cursor is on the main part: with a splitWidth of 20, the left 180
            // of an item 200 wide.
            option.text.prepend(QLatin1String(splitActionProperty));
            if (rect.adjusted(0, 0, -splitWidth, 0).contains(cursor))
                option.checkType = QStyleOptionMenuItem::Exclusive;
        }
        m_menu->paintMenuItem(&painter, &option);
    }
}

void PopupMenuView::forwardMouse(QMouseEvent *event)
{
    PopupMenuPrivate *d = PopupMenuPrivate::_get(m_menu);
    // mapTo() is given whole pixels, so the fraction is added back: 10.75 is mapped as 11 and then
    // corrected by -0.25.
    const QPointF position = mapTo(m_menu, event->position().toPoint()) + (event->position() - event->position().toPoint());
    QMouseEvent forwarded(event->type(), position, event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), QPointingDevice::primaryPointingDevice());

    // Columns scrolled in from the right lie past QMenu's edge: widen the menu
    // for the call so that QMenu accepts positions there.
    const bool widen = d->scrollMenuBar()->orientation() == Qt::Horizontal && d->scrollMenuBar()->viewOffset() != 0;
    const QRect geometry = m_menu->geometry();
    // A release may trigger an action whose handler deletes the menu.
    const QPointer<PopupMenu> menu(m_menu);
    const QPointer<PopupMenuView> self(this);
    if (widen) {
        d->m_updating = true;
        // The offset is negative once scrolled, so -120 moves the right edge out by 120. The flag
        // set before keeps the strip from being laid out for this passing size.
        m_menu->setGeometry(geometry.adjusted(0, 0, -d->scrollMenuBar()->viewOffset(), 0));
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_menu->mousePressEvent(&forwarded);
        break;
    case QEvent::MouseButtonRelease:
        m_menu->mouseReleaseEvent(&forwarded);
        break;
    default:
        m_menu->mouseMoveEvent(&forwarded);
        break;
    }
    // The geometry and the flag belong to the menu, so they are restored only if it still exists.
    if (!menu || !self)
        return;
    if (widen) {
        m_menu->setGeometry(geometry);
        d->m_updating = false;
    }
    // Qt decides on the original event, so the menu's answer is copied back to it.
    event->setAccepted(forwarded.isAccepted());
}

void PopupMenuView::mousePressEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void PopupMenuView::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void PopupMenuView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointer<PopupMenuView> self(this);
    forwardMouse(event);
    // The split marker follows the cursor.
    if (self)
        update();
}

void PopupMenuView::enterEvent(QEnterEvent *event)
{
    // The view covers the menu's items, so the menu is told here when the pointer comes and,
    // below, when it goes.
    m_menu->enterEvent(event);
}

void PopupMenuView::leaveEvent(QEvent *event)
{
    m_menu->leaveEvent(event);
}

} // namespace Kavrin
