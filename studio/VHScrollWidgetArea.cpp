/*
 * Scrolls one widget by moving it about inside the viewport. Once setWidget has taken a widget
 * over, resizes of the area or the widget, style changes and layout requests lead to
 * updateScrollBars, which sizes the widget, sets the bars' ranges from what sticks out and ends in
 * updateWidgetPosition. A moved bar comes in through scrollContentsBy and only repositions the
 * widget. Tabbing to a field goes through ensureWidgetVisible, which moves the bars and so joins
 * the same path.
 */
#include "studio/VHScrollWidgetArea.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtWidgets/private/qlayoutengine_p.h>

namespace {

// The family's overlay bars fade out at rest; this one stays drawn, thin,
// while there is something to scroll to, so that a panel cut at the bottom
// says so. "On" is what a bar just flashed reports to the style.
class ResidentScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void initStyleOption(QStyleOptionSlider *option) const override
    {
        // The base fills in the state, so the flag is added after it.
        QScrollBar::initStyleOption(option);
        if (minimum() < maximum())
            option->state |= QStyle::State_On;
    }
};

} // namespace

VHScrollWidgetArea::VHScrollWidgetArea(QWidget *parent)
    : Kavrin::AbstractScrollArea(parent)
{
    // Neither the viewport nor the area fills its ground, so what lies beneath shows through.
    viewport()->setBackgroundRole(QPalette::NoRole);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto *bar = new ResidentScrollBar(orientation);
        // A transparent bar shows the content below it.
        bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (orientation == Qt::Horizontal)
            setHorizontalScrollBar(bar);
        else
            setVerticalScrollBar(bar);
    }
    setScrollBarsTransparent(true);
    setKineticAnimationEnabled(true);
    setFrameShape(QFrame::NoFrame);
}

VHScrollWidgetArea::~VHScrollWidgetArea() = default;

void VHScrollWidgetArea::setWidget(QWidget *widget)
{
    // Null is ignored, so the area cannot be emptied this way; so is the widget already shown,
    // which the delete below would destroy.
    if (!widget || widget == m_widget)
        return;
    // Taken over before the old widget goes, so a widget that lived inside
    // the old one survives its deletion.
    if (widget->parentWidget() != viewport())
        widget->setParent(viewport());
    delete m_widget.data();
    // m_widget is null at this point, its object being gone, so scrollContentsBy has to cope with
    // moves that find no widget.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (!widget->testAttribute(Qt::WA_Resized))
        widget->resize(widget->sizeHint());
    m_widget = widget;
    widget->installEventFilter(this);
    // Drops the old widget's size, which sizeHint keeps.
    m_widgetSize = QSize();
    // Done before show, so the widget first appears at its proper size and place.
    updateScrollBars();
    widget->show();
}

bool VHScrollWidgetArea::event(QEvent *event)
{
    const bool result = Kavrin::AbstractScrollArea::event(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutRequest)
        updateScrollBars();
    return result;
}

bool VHScrollWidgetArea::eventFilter(QObject *watched, QEvent *event)
{
    // The resize made by updateScrollBars lands here too; the nested pass works out the same size
    // and so resizes nothing further.
    if (watched == m_widget && event->type() == QEvent::Resize)
        updateScrollBars();
    // The widget's least width, which this area's own follows, may change.
    if (watched == m_widget && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return Kavrin::AbstractScrollArea::eventFilter(watched, event);
}

void VHScrollWidgetArea::resizeEvent(QResizeEvent *event)
{
    Kavrin::AbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void VHScrollWidgetArea::scrollContentsBy(int, int)
{
    if (m_widget)
        updateWidgetPosition();
}

bool VHScrollWidgetArea::focusNextPrevChild(bool next)
{
    // False means the focus found no further child here, so there is nothing to scroll to.
    if (!Kavrin::AbstractScrollArea::focusNextPrevChild(next))
        return false;
    QWidget *focused = focusWidget();
    if (focused && m_widget && m_widget->isAncestorOf(focused))
        ensureWidgetVisible(focused, 50, 50);
    return true;
}

QSize VHScrollWidgetArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize size(frame, frame);
    const int fontHeight = fontMetrics().height();
    if (m_widget) {
        // Measured on the first call and then kept until setWidget clears it.
        if (!m_widgetSize.isValid())
            m_widgetSize = m_widgetResizable ? m_widget->sizeHint() : m_widget->size();
        size += m_widgetSize;
    } else {
        size += QSize(12 * fontHeight, 8 * fontHeight);
    }
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    // The cap keeps a long panel from asking for its whole length: a font height of 16 limits the
    // hint to 576 by 384.
    return size.boundedTo(QSize(36 * fontHeight, 24 * fontHeight));
}

QSize VHScrollWidgetArea::minimumSizeHint() const
{
    QSize size = Kavrin::AbstractScrollArea::minimumSizeHint();
    // Nothing scrolls sideways: narrower than its widget the area would cut
    // fields off out of reach.
    if (m_widget && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        // The layout's own least width: a widget may claim a smaller hint,
        // and its layout then lays the children out past its edge.
        int least = qSmartMinSize(m_widget.data()).width();
        if (const QLayout *layout = m_widget->layout())
            least = qMax(least, layout->totalMinimumSize().width());
        int width = least + 2 * frameWidth();
        // Overlay bars lie over the viewport, opaque ones beside it.
        if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !isScrollBarsTransparent())
            width += verticalScrollBar()->sizeHint().width();
        size.setWidth(qMax(size.width(), width));
    }
    return size;
}

QSize VHScrollWidgetArea::viewportSizeHint() const
{
    if (m_widget)
        return m_widget->sizeHint();
    const int fontHeight = fontMetrics().height();
    return QSize(6 * fontHeight, 4 * fontHeight);
}

void VHScrollWidgetArea::updateScrollBars()
{
    if (!m_widget)
        return;
    QWidget *widget = m_widget;
    // p is the viewport as it is now, m the one there would be with no bars shown.
    QSize p = viewport()->size();
    const QSize m = maximumViewportSize();
    QSize min = qSmartMinSize(widget);
    QSize max = qSmartMaxSize(widget);

    const bool heightForWidth = widget->layout() ? widget->layout()->hasHeightForWidth()
                                                 : widget->sizePolicy().hasHeightForWidth();
    if (heightForWidth) {
        const QSize bounded = p.expandedTo(min).boundedTo(max);
        int h = widget->heightForWidth(bounded.width());
        if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
            const int barWidth = verticalScrollBar()->sizeHint().width();
            QSize widest = m.expandedTo(min).boundedTo(max);
            // Narrower by the bar's width, the content fits without the bar:
            // give up a few pixels of width rather than show one.
            if (widget->heightForWidth(widest.width() - barWidth) <= m.height()) {
                // Take content always 105 taller than it is wide, a 300 by 400 viewport and a bar
                // 10 wide. At 290 it needs 395, so it can fit; the loop then narrows it from 405
                // high at 300 to 400 high at 295 and stops there.
                for (int i = 0; i < barWidth && h > m.height(); ++i) {
                    widest.rwidth() -= 1;
                    h = widget->heightForWidth(widest.width());
                }
            }
            max = QSize(widest.width(), qMax(widest.height(), h));
        }
        // The least height becomes what the content needs at this width, so that the surplus is
        // scrolled rather than squeezed.
        min = QSize(bounded.width(), qMax(bounded.height(), h));
    }

    // If the widget can take exactly the viewport without bars, the ranges are reckoned from that
    // and come out empty. Reckoned from p, a bar already shown could keep itself needed by the
    // room it takes.
    if (m.expandedTo(min) == m && m.boundedTo(max) == m)
        p = m;

    widget->resize(p.expandedTo(min).boundedTo(max));
    const QSize size = widget->size();
    QScrollBar *hbar = horizontalScrollBar();
    QScrollBar *vbar = verticalScrollBar();
    // A widget 900 high in a viewport 400 high gets a vertical range of 0 to 500. One smaller than
    // the viewport gives a negative end, which setRange turns into an empty range at 0.
    hbar->setRange(0, size.width() - p.width());
    hbar->setPageStep(p.width());
    vbar->setRange(0, size.height() - p.height());
    vbar->setPageStep(p.height());
    updateWidgetPosition();
}

void VHScrollWidgetArea::updateWidgetPosition()
{
    QWidget *widget = m_widget;
    const QRect area = viewport()->rect();
    // For right-to-left layouts this mirrors the position, so that value 0 shows the right edge.
    const QRect scrolled = QStyle::visualRect(layoutDirection(), area,
        QRect(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), widget->size()));
    const QRect aligned = QStyle::alignedRect(layoutDirection(), m_alignment, widget->size(), area);
    // Each axis is settled by itself: a widget at least as large as the viewport follows its bar,
    // a vertical value of 120 putting it at y -120, and a smaller one is aligned.
    widget->move(widget->width() < area.width() ? aligned.x() : scrolled.x(),
                 widget->height() < area.height() ? aligned.y() : scrolled.y());
}

void VHScrollWidgetArea::ensureWidgetVisible(QWidget *child, int xMargin, int yMargin)
{
    const QPoint origin = child->mapTo(m_widget, QPoint(0, 0));
    const QRect cursorRect = child->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // QWidget's stock answer for a widget with no text cursor of its own. A different answer is
    // taken as a real cursor, and then only the cursor is brought into view, not the whole of a
    // tall editor.
    const QRect defaultRect(child->width() / 2, 0, 1, child->height());
    QRect focusRect = cursorRect != defaultRect ? cursorRect.translated(origin)
                                                : QRect(origin, child->size());
    const QSize viewSize = viewport()->size();
    // The part now showing, in the widget's own coordinates: at y -200 under a 400 high viewport,
    // rows 200 to 599.
    const QRect visible(-m_widget->pos(), viewSize);
    if (visible.contains(focusRect))
        return;
    // Widened only after the test above, so a child already in full view causes no scrolling.
    focusRect.adjust(-xMargin, -yMargin, xMargin, yMargin);

    QScrollBar *hbar = horizontalScrollBar();
    if (focusRect.width() > visible.width())
        hbar->setValue(focusRect.center().x() - viewSize.width() / 2);
    else if (focusRect.right() > visible.right())
        hbar->setValue(focusRect.right() - viewSize.width() + 1);
    else if (focusRect.left() < visible.left())
        hbar->setValue(focusRect.left());

    // With rows 200 to 599 showing, a field 24 high at 650 becomes 600 to 723 with its margins;
    // the bar goes to 723 - 400 + 1 = 324, which shows rows 324 to 723. A rectangle taller than
    // the viewport is centred instead.
    QScrollBar *vbar = verticalScrollBar();
    if (focusRect.height() > visible.height())
        vbar->setValue(focusRect.center().y() - viewSize.height() / 2);
    else if (focusRect.bottom() > visible.bottom())
        vbar->setValue(focusRect.bottom() - viewSize.height() + 1);
    else if (focusRect.top() < visible.top())
        vbar->setValue(focusRect.top());
}
