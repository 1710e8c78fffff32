/*
 * Splits a view into its areas and slides the auto-hidden footer in and out. layoutAreas measures
 * the areas, updates the scroll bars, sets the rectangles, lets each area place its children and
 * finally reports the result through areasLaidOut. The footer's motion rests on three shared
 * things: the shown flag, a single-shot timer and an elapsed clock. showFooter and hideFooter set
 * the flag and start the timer, and each timeout moves the footer by the time elapsed, not by a
 * count of steps.
 */
#include "kavrin/grid/views/GridViewLayoutPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QTimer>

namespace Kavrin {

namespace {

// What stays of an auto-hidden footer: a strip to hover.
constexpr int FooterStripExtent = 5;
// Milliseconds between two moves; a slide of 150 ms takes about fifteen of them.
constexpr int FooterSlideStep = 10;
constexpr int FooterHideDelay = 500;

} // namespace

GridViewLayoutPrimitive::GridViewLayoutPrimitive(GraphicControl *control)
    : QObject(), ScrollableGraphicPrimitive(control, nullptr),
      m_headerGP(new GridViewHeaderPrimitive(this)),
      m_columnsGP(new GridViewColumnsPrimitive(this)),
      m_footerGP(new GridViewFooterPrimitive(this)),
      m_topRowsGP(new GridViewTopRowsPrimitive(this)),
      m_bottomRowsGP(new GridViewBottomRowsPrimitive(this)),
      m_centralRowsGP(new GridViewCentralRowsPrimitive(this)),
      m_footerTimer(new QTimer(this))
{
    m_footerGP->setVisibility(false);
    // The footer slides over the rows: it lies above every other area.
    m_footerGP->raise();
    m_footerTimer->setSingleShot(true);
    // A coarse timer may fire its half-second hide delay up to 5% early,
    // under load enough to cut the wait and the slide short.
    m_footerTimer->setTimerType(Qt::PreciseTimer);
    connect(m_footerTimer, &QTimer::timeout, this, &GridViewLayoutPrimitive::footerUpdateTimeout);
}

GridViewLayoutPrimitive::~GridViewLayoutPrimitive() = default;

void GridViewLayoutPrimitive::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
}

void GridViewLayoutPrimitive::setFooterAutoHide(bool autoHide)
{
    // A pending hide delay or a running slide ends here, so no old timeout moves the footer under
    // the new setting. The next layout places it.
    m_footerTimer->stop();
    m_footerAutoHide = autoHide;
}

int GridViewLayoutPrimitive::footerSlideDistance() const
{
    // The strip stays visible, so a footer 25 high with a strip of 5 travels 20.
    return m_footerGP->height() - kvr_DPIScaled(FooterStripExtent, control());
}

void GridViewLayoutPrimitive::showFooter()
{
    if (m_footerShown)
        return;
    m_footerShown = true;
    if (!m_footerAutoHide)
        return;
    // An idle timer means no slide and no delay: the clock is invalidated so that the first
    // timeout starts it at zero.
    if (!m_footerTimer->isActive()) {
        m_footerSlideStart.invalidate();
        m_footerTimer->start(FooterSlideStep);
    } else if (!m_footerSlideStart.isValid()) {
        // Back before the hide delay ran out: the footer stays where it is.
        m_footerSlideStart.start();
        // The clock is made valid first, as an invalid clock beside a running timer means a
        // pending hide delay.
        m_footerTimer->stop();
    } else {
        m_footerTimer->start(FooterSlideStep);
    }
}

void GridViewLayoutPrimitive::hideFooter()
{
    if (!m_footerShown)
        return;
    m_footerShown = false;
    if (!m_footerAutoHide)
        return;
    // Leaving during a slide turns it round at once, without the delay. The clock keeps running.
    if (m_footerTimer->isActive() && m_footerSlideStart.isValid()) {
        m_footerTimer->start(FooterSlideStep);
    } else {
        // The clock stays invalid during the delay; the timeout that ends it starts the clock and
        // with it the slide.
        m_footerSlideStart.invalidate();
        m_footerTimer->start(FooterHideDelay);
    }
}

void GridViewLayoutPrimitive::footerUpdateTimeout()
{
    updateFooterPosition(true);
}

void GridViewLayoutPrimitive::updateFooterPosition(bool repaint)
{
    if (!m_footerAutoHide)
        return;
    // The clock starts on the first call of a slide, which may come from the timer or from a
    // layout.
    if (!m_footerSlideStart.isValid())
        m_footerSlideStart.start();
    const qint64 elapsed = m_footerSlideStart.elapsed();
    const int distance = footerSlideDistance();
    int top;
    if (elapsed > m_footerSlideDuration) {
        // With a view 300 high, a footer of 25 and a strip of 5, the hidden top is 295 and the
        // distance 20, so the shown top is 275.
        top = m_footerShown ? m_footerHiddenTop - distance : m_footerHiddenTop;
    } else {
        // The timer fires once per start, so each unfinished step has to start it again. Halfway,
        // at 75 of 150 ms, the footer has travelled 10 of 20 and its top is 285 in either
        // direction.
        m_footerTimer->start(FooterSlideStep);
        const double travelled = double(elapsed) / m_footerSlideDuration * distance;
        top = int(m_footerShown ? m_footerHiddenTop - travelled : m_footerHiddenTop - (distance - travelled));
    }
    m_footerGP->setTop(top);
    if (repaint && control()) {
        const int height = m_footerGP->height();
        // Covers the whole path of the footer plus the strip, so the rows it has just uncovered
        // are painted too. In the example above that is 270 to 300.
        const QPoint origin = mapToSite(QPoint(0, m_footerHiddenTop - height));
        control()->update(QRect(origin, QSize(m_footerGP->width(),
                                              height + kvr_DPIScaled(FooterStripExtent, control()))));
    }
}

QSize GridViewLayoutPrimitive::rowsAreaSize() const
{
    const QRect bounded = boundedRect();
    auto extent = [](const GraphicPrimitive *area, bool alongY) {
        if (!area->visibility())
            return 0;
        return alongY ? area->height() : area->width();
    };
    // The extent is -1 before the first layout, which would otherwise add a pixel to the rows.
    const int footer = qMax(0, m_footerExtent);
    if (m_orientation == Qt::Horizontal) {
        const int height = bounded.height() - extent(m_headerGP, true) - extent(m_columnsGP, true)
            - extent(m_topRowsGP, true) - extent(m_bottomRowsGP, true) - footer;
        return QSize(qMax(0, bounded.width()), qMax(0, height));
    }
    const int width = bounded.width() - extent(m_columnsGP, false) - extent(m_topRowsGP, false)
        - extent(m_bottomRowsGP, false);
    const int height = bounded.height() - extent(m_headerGP, true) - footer;
    return QSize(qMax(0, width), qMax(0, height));
}

QRect GridViewLayoutPrimitive::scrollableRowsRect() const
{
    const QSize size = rowsAreaSize();
    QRect rect(QPoint(0, 0), size);
    const int start = topPinnedExtent();
    const int end = bottomPinnedExtent();
    if (m_orientation == Qt::Horizontal) {
        const int top = qMin(start, size.height());
        // setTop keeps the bottom edge and so changes the height; the height has to be set after
        // it. For 200 high rows with 30 pinned above and 20 below, the result starts at 30 and is
        // 150 high.
        rect.setTop(top);
        rect.setHeight(qMax(0, size.height() - top - end));
    } else {
        const int left = qMin(start, size.width());
        rect.setLeft(left);
        rect.setWidth(qMax(0, size.width() - left - end));
    }
    return rect;
}

QRect GridViewLayoutPrimitive::columnsViewRect() const
{
    const int header = rowHeaderWidth();
    // Only the extent along the columns counts; the other one is left at zero.
    if (m_orientation == Qt::Horizontal)
        return QRect(header, 0, m_columnsGP->width() - header, 0);
    return QRect(0, header, 0, m_columnsGP->height() - header);
}

int GridViewLayoutPrimitive::topPinnedExtent() const
{
    return 0;
}

int GridViewLayoutPrimitive::bottomPinnedExtent() const
{
    return 0;
}

int GridViewLayoutPrimitive::rowHeaderWidth() const
{
    return 0;
}

void GridViewLayoutPrimitive::updateLayout()
{
    layoutAreas();
}

void GridViewLayoutPrimitive::layoutAreas()
{
    const bool horizontal = m_orientation == Qt::Horizontal;
    auto hint = [horizontal](const GraphicPrimitive *area, bool alongRows) {
        if (!area->visibility())
            return 0;
        const QSize size = area->sizeHint();
        return alongRows && !horizontal ? size.width() : size.height();
    };

    const int headerH = hint(m_headerGP, false);
    int footerH = 0;
    // Settled before updateScrollBars, since rowsAreaSize reads it. An auto-hidden footer reserves
    // just its strip, so the rows keep their place while it slides over them.
    m_footerExtent = 0;
    if (m_footerGP->visibility()) {
        footerH = m_footerGP->sizeHint().height();
        m_footerExtent = m_footerAutoHide && footerH > 0 ? kvr_DPIScaled(FooterStripExtent, control()) : footerH;
    }
    const int topExtent = hint(m_topRowsGP, true);
    const int bottomExtent = hint(m_bottomRowsGP, true);

    updateScrollBars();

    // Read after the scroll bars are updated, so that a change they make to the bounds is taken
    // in.
    const QRect bounded = boundedRect();
    m_headerGP->setRect(QRect(0, 0, bounded.width(), headerH));
    m_footerHiddenTop = bounded.height() - m_footerExtent;
    // An auto-hidden footer keeps its current top for now; updateFooterPosition below moves it to
    // where the slide stands.
    const int footerTop = m_footerAutoHide ? m_footerGP->top() : bounded.height() - m_footerExtent;
    m_footerGP->setRect(QRect(0, footerTop, bounded.width(), footerH));

    if (horizontal) {
        const int columnsH = hint(m_columnsGP, false);
        m_columnsGP->setRect(QRect(0, headerH, bounded.width(), columnsH));
        m_topRowsGP->setRect(QRect(0, headerH + columnsH, bounded.width(), topExtent));
        m_bottomRowsGP->setRect(
            QRect(0, bounded.height() - bottomExtent - m_footerExtent, bounded.width(), bottomExtent));
        // QRect::bottom() is top + height - 1, hence the extra 1. With the top rows empty at 50,
        // bottom() is 49; bottom rows at 275 leave 275 - 49 - 1 = 225.
        const int centralH = qMax(0, m_bottomRowsGP->rect().top() - m_topRowsGP->rect().bottom() - 1);
        m_centralRowsGP->setRect(QRect(0, headerH + columnsH + topExtent, bounded.width(), centralH));
    } else {
        const int height = qMax(0, bounded.height() - m_footerExtent - headerH);
        const int columnsW = m_columnsGP->visibility() ? m_columnsGP->sizeHint().width() : 0;
        m_columnsGP->setRect(QRect(0, headerH, columnsW, height));
        m_topRowsGP->setRect(QRect(columnsW, headerH, topExtent, height));
        m_bottomRowsGP->setRect(QRect(bounded.width() - bottomExtent, headerH, bottomExtent, height));
        // One pixel wider than the gap: the central area overlaps the bottom
        // rows by one, as the vertical views draw their separators there.
        const int centralW = qMax(0, m_bottomRowsGP->rect().left() - m_topRowsGP->rect().right());
        m_centralRowsGP->setRect(QRect(columnsW + topExtent, headerH, centralW, height));
    }

    m_headerGP->layoutChildren();
    m_columnsGP->layoutChildren();
    m_footerGP->layoutChildren();
    m_centralRowsGP->layoutChildren();
    m_topRowsGP->layoutChildren();
    m_bottomRowsGP->layoutChildren();
    // Needs the new hidden top and footer height, so it follows the rectangles.
    updateFooterPosition(false);
    if (control())
        control()->geometryChanged();
    // In the vertical layout the rows start beside the columns, directly under the header.
    const QPoint rowsStart = horizontal ? m_topRowsGP->rect().topLeft() : QPoint(0, headerH);
    areasLaidOut(mapToSite(QPoint(0, headerH)).y(), mapToSite(rowsStart).y());
}

void GridViewLayoutPrimitive::areasLaidOut(int panelsBottom, int rowsTop)
{
    Q_UNUSED(panelsBottom);
    Q_UNUSED(rowsTop);
}

} // namespace Kavrin
