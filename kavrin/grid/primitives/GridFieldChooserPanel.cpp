/*
 * Keeps one tab primitive for each column a provider lists, measures the room the tabs want and
 * stacks them beside a caption turned on its side. updateColumns() brings the hash m_tabs in line
 * with the provider, and until it has run there are no tabs. The chooser asks contentSize() and
 * gives the panel a rectangle from it. updateLayout() then shows, hides and places the tabs and
 * leaves in m_empty whether paintEvent() has to write the hint. Measuring, placing and listing
 * share one test, isTabShown(), so they agree on which tabs count.
 */
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCardColumnTabPrimitive.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>
#include <QTextOption>
#include <QWheelEvent>

#include <utility>

namespace Kavrin {

namespace {

// Room the hint keeps around its words.
constexpr int HintPaddingWidth = 6;
constexpr int HintPaddingHeight = 4;
// How many margins the list keeps free below it.
constexpr int BottomMargins = 5;

// The grid's font goes before the control's. With neither at hand the application's default font
// is measured, so sizes can be asked for without a view.
QFont gridFont(const GridViewBase *view, const GraphicControl *control)
{
    if (view && view->grid())
        return view->grid()->font();
    return control ? control->font() : QFont();
}

QFont boldFont(const GridViewBase *view, const GraphicControl *control)
{
    QFont font = gridFont(view, control);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

GridFieldChooserPanel::GridFieldChooserPanel(GraphicPrimitive *parent, GridFieldChooserProvider *provider)
    : ScrollableGraphicPrimitive(parent), m_provider(provider)
{
    setUpdateOnScrolling(true);
    setOverflowY(ScrollOverflowAuto);
}

GridFieldChooserPanel::~GridFieldChooserPanel() = default;

// The id stands in for a run-time cast: a parent of another class that carried the same id would
// make the static_cast wrong. On null the callers act as if there were no view and no drops.
GridFieldChooserPrimitive *GridFieldChooserPanel::fieldChooser() const
{
    GraphicPrimitive *parent = parentGP();
    return parent && parent->id() == GridFieldChooserPrimitive::PrimitiveId
        ? static_cast<GridFieldChooserPrimitive *>(parent)
        : nullptr;
}

// Walks the provider's items because the hash has no order of its own. An item that has no tab yet
// looks up as null and is skipped.
QList<GridTabColumnPrimitiveBase *> GridFieldChooserPanel::columnTabs() const
{
    QList<GridTabColumnPrimitiveBase *> tabs;
    if (!m_provider)
        return tabs;
    const QList<GridColumnBase *> items = m_provider->items();
    for (const GridColumnBase *item : items) {
        GridTabColumnPrimitiveBase *tab = m_tabs.value(item);
        if (tab && isTabShown(tab))
            tabs.append(tab);
    }
    return tabs;
}

GridTabColumnPrimitiveBase *GridFieldChooserPanel::columnTab(const GridColumnBase *column) const
{
    return m_tabs.value(column);
}

// The copied item list serves as the work still to do: each kept tab strikes its column out, and
// what is left gets a new tab. With items A, B, C and tabs for B and D, the tab of B stays, that
// of D is deleted, and A and C get new ones.
void GridFieldChooserPanel::updateColumns()
{
    QList<GridColumnBase *> items = m_provider ? m_provider->items() : QList<GridColumnBase *>();
    const QHash<const GridColumnBase *, GridTabColumnPrimitiveBase *> old = std::exchange(m_tabs, {});
    // In the order the tabs were made, not the hash's.
    const QList<GraphicPrimitive *> children = childrenGP();
    for (GraphicPrimitive *child : children) {
        GridTabColumnPrimitiveBase *tab = kvr_tabColumnGPCast(child);
        // A child tab the hash did not hold under its column is passed over, neither kept nor
        // deleted.
        if (!tab || old.value(tab->column()) != tab)
            continue;
        if (items.removeOne(tab->column()))
            m_tabs.insert(tab->column(), tab);
        else
            delete tab;
    }
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    const bool cards = chooser && chooser->isDropEnabled();
    for (GridColumnBase *column : std::as_const(items)) {
        // removeOne() strikes out a single entry, so a column listed twice is still here once.
        // Without the contains test it would get a second tab that pushes the first out of the
        // hash.
        if (!column || m_tabs.contains(column))
            continue;
        // The kind of tab is settled here by the drop mode, and arrangeTabs() casts on the
        // strength of the same mode. A change of mode therefore needs the tabs made again.
        GridTabColumnPrimitiveBase *tab = cards ? static_cast<GridTabColumnPrimitiveBase *>(
                                                      new GridCardColumnTabPrimitive(this, column))
                                                : new GridTabColumnPrimitive(this, column);
        m_tabs.insert(column, tab);
    }
}

// A column without a tab yields null, and deleting that does nothing. The remaining tabs are not
// moved here; they close the gap at the next updateLayout().
void GridFieldChooserPanel::removeColumn(const GridColumnBase *column)
{
    delete m_tabs.take(column);
}

bool GridFieldChooserPanel::isTabShown(const GridTabColumnPrimitiveBase *tab) const
{
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    if (chooser && chooser->isDropEnabled())
        return true;
    const GridViewBase *view = chooser ? chooser->view() : nullptr;
    return view && !view->isColumnVisible(tab->column());
}

// Width and height are maximised apart: hints of 80x20 and 60x24 give 80x24. With no tab shown the
// size stays at the invalid -1x-1, which contentSize() absorbs by multiplying the height by 0 and
// taking the larger of the two widths.
QSize GridFieldChooserPanel::tabSize() const
{
    QSize size;
    for (const GridTabColumnPrimitiveBase *tab : std::as_const(m_tabs)) {
        if (isTabShown(tab))
            size = size.expandedTo(tab->sizeHint());
    }
    return size;
}

// The caption is drawn turned by a quarter, so the height of its line is the width it takes up.
int GridFieldChooserPanel::captionWidth() const
{
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    return QFontMetrics(boldFont(chooser ? chooser->view() : nullptr, control())).height();
}

QSize GridFieldChooserPanel::contentSize(int topHeight) const
{
    const int m = kvr_DPIScaled(Margin, control());
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    const GridViewBase *view = chooser ? chooser->view() : nullptr;
    const QSize tab = tabSize();
    int shown = 0;
    for (const GridTabColumnPrimitiveBase *t : std::as_const(m_tabs)) {
        if (isTabShown(t))
            ++shown;
    }
    const int y = tab.height() * shown;
    const QString caption = m_provider ? m_provider->caption() : QString();
    const QString hint = m_provider ? m_provider->hint() : QString();
    // For the same reason the caption's length counts here as height.
    int height = qMax(y, QFontMetrics(boldFont(view, control())).horizontalAdvance(caption));
    // Word wrap in a rectangle of width 0 breaks after each word, so the hint asks for little more
    // than its longest word in width and grows in height instead. It is counted even while tabs
    // show.
    const QRect hintRect = QFontMetrics(gridFont(view, control()))
                               .boundingRect(QRect(0, 0, 0, height), Qt::TextWordWrap, hint)
                               .adjusted(0, 0, HintPaddingWidth, HintPaddingHeight);
    height = qMax(height, hintRect.height());
    int width = qMax(tab.width(), hintRect.width()) + captionWidth() + m;
    const GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (layout) {
        // With a margin of 5, a layout 400 high and a top area of 30, the list may take 400 - 25 -
        // 30 = 345.
        const int available = layout->height() - BottomMargins * m - topHeight;
        if (height > available) {
            height = qMax(0, available);
            // Only tabs that do not fit call for the scroll bar's width: 20 tabs of 20 need 400
            // and exceed 345, while a caption or hint that is too long just has the height cut.
            if (available < y)
                width += qMax(0, scrollBarSizeHint(Qt::Vertical).width());
        }
    }
    return QSize(width, height);
}

void GridFieldChooserPanel::arrangeTabs()
{
    const int m = kvr_DPIScaled(Margin, control());
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    const bool cards = chooser && chooser->isDropEnabled();
    m_empty = true;
    for (GridTabColumnPrimitiveBase *tab : std::as_const(m_tabs)) {
        const bool shown = isTabShown(tab);
        tab->setVisibility(shown);
        if (shown)
            m_empty = false;
        // The cast holds only for tabs made while drops were enabled.
        if (cards)
            static_cast<GridCardColumnTabPrimitive *>(tab)->updateCheckBox();
    }
    const QSize size = tabSize();
    const int left = captionWidth() + m;
    int y = 0;
    // Every shown tab gets the common size, so with a height of 24 they start at 0, 24, 48 and so
    // on.
    for (GridTabColumnPrimitiveBase *tab : columnTabs()) {
        tab->setRect(QRect(QPoint(left, y), size));
        tab->updateLayout();
        y += size.height();
    }
    setViewSize(QSize(size.width(), y));
}

void GridFieldChooserPanel::updateLayout()
{
    // The tabs come first, so that the base class lays out with the view size they have just set.
    arrangeTabs();
    ScrollableGraphicPrimitive::updateLayout();
}

void GridFieldChooserPanel::paintEvent(QPainter &painter)
{
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    if (!chooser || !m_provider)
        return;
    const GridViewBase *view = chooser->view();
    const QFont bold = boldFont(view, control());
    const QFontMetrics boldMetrics(bold);
    const int strip = kvr_DPIScaled(Margin, control()) + boldMetrics.height();
    const int m = kvr_DPIScaled(Margin, control());
    painter.save();
    if (m_empty) {
        const QFont font = gridFont(view, control());
        const QRect area = boundedRect().adjusted(strip, m, -m, -m);
        painter.setFont(font);
        painter.setPen(chooser->textColor());
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        painter.drawText(QRectF(area), m_provider->hint(), option);
    }
    const QString caption = m_provider->caption();
    painter.setFont(bold);
    painter.setPen(chooser->textColor());
    // After the turn a point (x, y) lands at (y, -x). For a height of 200 the rectangle from x
    // -200 to 0 thus covers the left edge from y 200 up to 0.
    painter.rotate(-90);
    // Turned, the strip along the left edge reads from bottom to top.
    painter.drawText(QRect(-height(), 0, height(), strip), Qt::AlignHCenter | Qt::AlignVCenter, caption);
    painter.restore();
}

void GridFieldChooserPanel::wheelEvent(const QPoint &point, QWheelEvent *event)
{
    ScrollableGraphicPrimitive::wheelEvent(point, event);
    // The list scrolls, never the view under the chooser.
    event->accept();
}

// A drag that carries no column is left undecided. A column drag always gets a definite answer:
// refused unless the chooser takes drops, the source is a column tab and the drag object agrees to
// the spot.
GraphicPrimitive::DropResult GridFieldChooserPanel::checkDragDropEvent(const QPoint &point,
                                                                       GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    if (!drag)
        return DropUndecided;
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    if (!chooser || !chooser->isDropEnabled())
        return DropNone;
    const GridTabColumnPrimitiveBase *tab = kvr_tabColumnGPCast(drag->source());
    if (!tab)
        return DropNone;
    auto *column = qobject_cast<GridColumn *>(tab->column());
    if (!column)
        return DropNone;
    return drag->checkFieldChooserTarget(point, this, column) ? DropAccepted : DropNone;
}

} // namespace Kavrin
