/*
 * Gives a primitive a scroll offset and up to two scroll bars, which are real child widgets of the
 * control and are created on first use. Layout and overflow changes run updateScrollBars, which
 * decides on the bars, places them and sets their ranges from the view size. Input travels the
 * other way: a wheel turn or drag moves a bar, its valueChanged reaches scrollHorChanged or
 * scrollVerChanged, and these store the offset and call the event hook. The visibility flags say
 * whether a bar is wanted; its widget is also hidden while the primitive is off screen.
 */
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace Kavrin {

namespace {

// The scroll step of primitives and grid rows alike.
constexpr int ScrollStep = 24;

// Undecided marks an axis whose content fits only while the other bar is absent; updateScrollBars
// settles it from the other axis.
enum class BarDecision { No, Yes, Undecided };

// The other bar's thickness is already taken off available. With available 180 and a 16 pixel bar,
// content of 180 needs no bar, 200 exceeds 196 and needs one, and 190 depends on the other axis.
BarDecision decideBar(int overflow, int available, int otherBarExtent, int content)
{
    if (overflow == ScrollableGraphicPrimitive::ScrollOverflowHidden)
        return BarDecision::No;
    if (overflow == ScrollableGraphicPrimitive::ScrollOverflowVisible)
        return BarDecision::Yes;
    if (available >= content)
        return BarDecision::No;
    if (otherBarExtent + available < content)
        return BarDecision::Yes;
    // It fits only without the other bar.
    return BarDecision::Undecided;
}

} // namespace

// ---- scroll bar ----

GraphicPrimitiveScrollBar::GraphicPrimitiveScrollBar(Qt::Orientation orientation, ScrollableGraphicPrimitive *owner)
    : QScrollBar(orientation, owner->control())
    , m_owner(owner)
{
    // Without tracking, moves with no button held would not arrive, and mouseMoveEvent could not
    // pass the hover on.
    setMouseTracking(true);
    connect(this, &QScrollBar::valueChanged, this, &GraphicPrimitiveScrollBar::slot_valueChanged);
}

void GraphicPrimitiveScrollBar::mousePressEvent(QMouseEvent *event)
{
    // On an axis the owner refuses to scroll, the press is dropped before QScrollBar can act on
    // it.
    const bool can = orientation() == Qt::Horizontal ? m_owner->canScrollX() : m_owner->canScrollY();
    if (!can)
        return;
    QScrollBar::mousePressEvent(event);
}

void GraphicPrimitiveScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    QScrollBar::mouseMoveEvent(event);
    GraphicControl *control = m_owner->control();
    if (!control)
        return;
    // Hover tracking goes on over the bar.
    QMouseEvent copy(event->type(), mapTo(control, event->position().toPoint()), event->scenePosition(),
                     event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                     event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    copy.setAccepted(false);
    QCoreApplication::sendEvent(control, &copy);
}

void GraphicPrimitiveScrollBar::slot_valueChanged(int value)
{
    if (orientation() == Qt::Horizontal)
        m_owner->scrollHorChanged(value);
    else
        m_owner->scrollVerChanged(value);
}

// ---- primitive ----

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent)
    : GraphicPrimitive(control, parent)
    , m_viewSize(size())
{
}

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , m_viewSize(size())
{
}

ScrollableGraphicPrimitive::~ScrollableGraphicPrimitive()
{
    // The control may have deleted its child bars already; the QPointers are null then and delete
    // does nothing.
    delete m_verScrollBar;
    delete m_horScrollBar;
}

QRect ScrollableGraphicPrimitive::viewRect() const
{
    // Never smaller than the primitive itself: a 200x100 primitive with a 150x300 view size gives
    // 200x300.
    return QRect(rect().topLeft(), rect().size().expandedTo(m_viewSize));
}

void ScrollableGraphicPrimitive::updateLayout()
{
    updateScrollBars();
    GraphicPrimitive::updateLayout();
}

bool ScrollableGraphicPrimitive::scrollable() const
{
    return true;
}

void ScrollableGraphicPrimitive::wheelEvent(const QPoint &, QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    QScrollBar *bar = nullptr;
    // The stronger direction picks the bar: (120, 40) goes to a shown horizontal bar, while a tie
    // goes to the vertical one. A vertical turn with only the horizontal bar shown reaches no bar.
    if (m_horScrollBarVisible && qAbs(delta.x()) > qAbs(delta.y()))
        bar = scrollHor();
    else if (m_verScrollBarVisible)
        bar = scrollVer();
    if (bar)
        QCoreApplication::sendEvent(bar, event);
}

int ScrollableGraphicPrimitive::scrollX() const
{
    return m_scrollX;
}

int ScrollableGraphicPrimitive::scrollY() const
{
    return m_scrollY;
}

bool ScrollableGraphicPrimitive::canScrollX() const
{
    return true;
}

bool ScrollableGraphicPrimitive::canScrollY() const
{
    return true;
}

void ScrollableGraphicPrimitive::scrollXEvent(int)
{
    if (m_updateOnScrolling)
        update();
}

void ScrollableGraphicPrimitive::scrollYEvent(int)
{
    if (m_updateOnScrolling)
        update();
}

void ScrollableGraphicPrimitive::scrollHorChanged(int offset)
{
    // An offset stored beforehand with setScrollX raises no event when the bar later reports the
    // same value.
    if (offset == m_scrollX)
        return;
    m_scrollX = offset;
    scrollXEvent(offset);
}

void ScrollableGraphicPrimitive::scrollVerChanged(int offset)
{
    if (offset == m_scrollY)
        return;
    m_scrollY = offset;
    scrollYEvent(offset);
}

void ScrollableGraphicPrimitive::setViewSize(const QSize &size)
{
    // Only stored: the bars and their ranges follow at the next updateScrollBars.
    if (size != m_viewSize)
        m_viewSize = size;
}

void ScrollableGraphicPrimitive::setOverflow(int overflow)
{
    if (overflow == m_overflowX && overflow == m_overflowY)
        return;
    // Both axes are set before the single update, since the decision on one bar can depend on the
    // other.
    m_overflowX = overflow;
    m_overflowY = overflow;
    updateScrollBars();
}

void ScrollableGraphicPrimitive::setOverflowX(int overflow)
{
    if (overflow == m_overflowX)
        return;
    m_overflowX = overflow;
    updateScrollBars();
}

void ScrollableGraphicPrimitive::setOverflowY(int overflow)
{
    if (overflow == m_overflowY)
        return;
    m_overflowY = overflow;
    updateScrollBars();
}

void ScrollableGraphicPrimitive::setHorScrollBarVisible(bool visible)
{
    m_horScrollBarVisible = visible;
    if (visible)
        scrollHor();
}

void ScrollableGraphicPrimitive::setVerScrollBarVisible(bool visible)
{
    m_verScrollBarVisible = visible;
    if (visible)
        scrollVer();
}

QScrollBar *ScrollableGraphicPrimitive::scrollHor()
{
    if (!m_horScrollBar) {
        m_horScrollBar = new GraphicPrimitiveScrollBar(Qt::Horizontal, this);
        // An explicit hide keeps Qt from showing the bar along with the control;
        // setScrollBarsPosition shows it.
        m_horScrollBar->hide();
    }
    return m_horScrollBar;
}

QScrollBar *ScrollableGraphicPrimitive::scrollVer()
{
    if (!m_verScrollBar) {
        m_verScrollBar = new GraphicPrimitiveScrollBar(Qt::Vertical, this);
        m_verScrollBar->hide();
    }
    return m_verScrollBar;
}

QSize ScrollableGraphicPrimitive::scrollBarSizeHint(Qt::Orientation orientation) const
{
    for (QWidget *w = control(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            return orientation == Qt::Horizontal ? area->horizontalScrollBar()->sizeHint()
                                                 : area->verticalScrollBar()->sizeHint();
        }
    }
    return QSize();
}

int ScrollableGraphicPrimitive::verScrollBarExtent() const
{
    // Without a host scroll area the hint is QSize(), whose width is -1, hence the clamp to 0.
    return m_verScrollBarVisible ? qMax(0, scrollBarSizeHint(Qt::Vertical).width()) : 0;
}

int ScrollableGraphicPrimitive::horScrollBarExtent() const
{
    return m_horScrollBarVisible ? qMax(0, scrollBarSizeHint(Qt::Horizontal).height()) : 0;
}

QRect ScrollableGraphicPrimitive::boundedRect() const
{
    QRect r = GraphicPrimitive::boundedRect();
    if (m_horScrollBarVisible && m_horScrollBar)
        r.setHeight(qMax(0, r.height() - scrollBarSizeHint(Qt::Horizontal).height()));
    if (m_verScrollBarVisible && m_verScrollBar)
        r.setWidth(qMax(0, r.width() - scrollBarSizeHint(Qt::Vertical).width()));
    return r;
}

QSize ScrollableGraphicPrimitive::minBoundedSize() const
{
    // Both bars are taken off whether shown or not. A tiny primitive can give negative sizes,
    // which decideBar merely compares.
    return QSize(width() - borderLeft() - borderRight() - scrollBarSizeHint(Qt::Vertical).width(),
                 height() - borderTop() - borderBottom() - scrollBarSizeHint(Qt::Horizontal).height());
}

void ScrollableGraphicPrimitive::updateScrollBars()
{
    const QSize m = minBoundedSize();
    const QSize v = m_viewSize;
    BarDecision h = decideBar(m_overflowX, m.width(), scrollBarSizeHint(Qt::Vertical).width(), v.width());
    BarDecision w = decideBar(m_overflowY, m.height(), scrollBarSizeHint(Qt::Horizontal).height(), v.height());
    // A bar on one axis takes room from the other, so an undecided axis needs a bar exactly when
    // the decided one has it. With both undecided, leaving both out lets both fit.
    if (h != BarDecision::Undecided && w == BarDecision::Undecided)
        w = h;
    else if (h == BarDecision::Undecided && w != BarDecision::Undecided)
        h = w;
    else if (h == BarDecision::Undecided && w == BarDecision::Undecided)
        h = w = BarDecision::No;
    setHorScrollBarVisible(h == BarDecision::Yes);
    setVerScrollBarVisible(w == BarDecision::Yes);

    // The flags must be set by now: placing the bars and boundedRect both read them.
    setScrollBarsPosition();

    const QRect b = boundedRect();
    if (m_horScrollBarVisible) {
        QScrollBar *bar = scrollHor();
        // The largest offset brings the content's end to the edge: content 500 wide in 200 gives 0
        // to 300. When the range shrinks below the value, QScrollBar clamps it and valueChanged
        // carries the new offset back here.
        bar->setRange(0, qMax(0, v.width() - b.width()));
        bar->setSingleStep(ScrollStep);
        bar->setPageStep(b.width());
    }
    if (m_verScrollBarVisible) {
        QScrollBar *bar = scrollVer();
        bar->setRange(0, qMax(0, v.height() - b.height()));
        bar->setSingleStep(ScrollStep);
        bar->setPageStep(b.height());
    }
}

void ScrollableGraphicPrimitive::setScrollBarsPosition()
{
    // The bars are widgets, not painted content, so they have to be hidden separately when the
    // primitive is off screen.
    const bool onScreen = visibleOnScreen();
    const bool showHor = m_horScrollBarVisible && onScreen;
    const bool showVer = m_verScrollBarVisible && onScreen;
    if (m_horScrollBar)
        m_horScrollBar->setVisible(showHor);
    if (m_verScrollBar)
        m_verScrollBar->setVisible(showVer);
    const int hh = m_horScrollBarVisible ? scrollBarSizeHint(Qt::Horizontal).height() : 0;
    const int vw = m_verScrollBarVisible ? scrollBarSizeHint(Qt::Vertical).width() : 0;
    // The base version is called because this class's own has the bars taken off already. In
    // 200x100 with 16 pixel bars, the horizontal one starts at (0, 84) and is 184 wide, the
    // vertical one starts at (184, 0) and is 84 high, and the corner stays free.
    const QRect k = GraphicPrimitive::boundedRect();
    // Content coordinates start inside the borders: mapToSite adds them back.
    if (showHor)
        m_horScrollBar->setGeometry(QRect(mapToSite(QPoint(0, k.height() - hh)), QSize(k.width() - vw, hh)));
    if (showVer)
        m_verScrollBar->setGeometry(QRect(mapToSite(QPoint(k.width() - vw, 0)), QSize(vw, k.height() - hh)));
}

void ScrollableGraphicPrimitive::initGP()
{
    m_horScrollBarVisible = false;
    m_verScrollBarVisible = false;
    m_horScrollBar = nullptr;
    m_verScrollBar = nullptr;
}

} // namespace Kavrin
