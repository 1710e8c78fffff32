/*
 * Paints the line that adds a row and, once a left click on it completes, asks the view to open
 * its new row editor. Painting goes from back to front: the background over the whole bounds, then
 * the header section with its icon, then the bold caption. The caption is centred only in the part
 * that visibleRect() finds on show. That part has to be worked out from the parent's size and
 * scroll bars, because the constructor fixes the line against scrolling on both axes.
 */
#include "kavrin/grid/primitives/GridNewRowPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextOption>

#include <cmath>

namespace Kavrin {

namespace {

// In pixels at zoom 1. paintEvent() multiplies it by the zoom and rounds to the nearest pixel, so
// a zoom of 1.5 turns 16.5 into 17.
constexpr int IconSide = 11;

} // namespace

GridNewRowPrimitive::GridNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , m_view(view)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

GridNewRowPrimitive::~GridNewRowPrimitive() = default;

QRect GridNewRowPrimitive::contentRect() const
{
    return rect();
}

void GridNewRowPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->layout() || !control())
        return;
    GridViewPrimitiveBase *viewGP = m_view->layout();
    QWidget *grid = m_view->grid();
    const bool horizontal = viewGP->orientation() == Qt::Horizontal;
    const double zoom = m_view->options()->zoomFactor();

    QStyleOptionHeader option;
    option.initFrom(control());
    option.state |= QStyle::State_Enabled | QStyle::State_Active;
    option.orientation = Qt::Horizontal;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;

    const QRect bounded = boundedRect();
    painter.fillRect(bounded, option.palette.brush(QPalette::AlternateBase));

    const int header = viewGP->rowHeaderWidth();
    QRect headerRect = bounded;
    QRect textRect = bounded;
    // The header takes the first pixels along the line and the text starts right after it: from
    // left 0, a header of 20 covers 0 to 19 and the text begins at 20. A turned view splits the
    // height in the same way.
    if (horizontal) {
        headerRect.setWidth(header);
        textRect.setLeft(bounded.left() + header);
    } else {
        headerRect.setHeight(header);
        textRect.setTop(bounded.top() + header);
    }
    if (header != 0) {
        painter.save();
        option.rect = headerRect;
        grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
        painter.restore();
        const int side = int(std::lround(IconSide * zoom));
        const QSize iconSize(side, side);
        const QIcon icon = kvr_getGridIcon(GridThemeManager::NewRowIcon, iconSize, grid);
        QRect iconRect(QPoint(0, 0), iconSize);
        iconRect.moveCenter(headerRect.center());
        icon.paint(&painter, iconRect);
    }

    // The line spans every column but does not scroll with them: its text
    // goes where the rows area shows it, or a narrow grid would cut it.
    textRect &= visibleRect();
    // Returning before save() keeps the painter's save and restore calls paired.
    if (textRect.isEmpty())
        return;
    painter.save();
    if (!horizontal) {
        painter.rotate(-90);
        // After the turn by -90 degrees, x runs up the line and y runs across it, so the rectangle
        // is restated in those axes. A rectangle at (0, 20), 30 wide and 100 high, becomes (-120,
        // 0), 100 wide and 30 high.
        textRect = QRect(-textRect.top() - textRect.height(), textRect.left(), textRect.height(), textRect.width());
    }
    QFont font = grid->font();
    font.setWeight(QFont::Bold);
    painter.setFont(kvr_zoomedFont(font, zoom));
    painter.setPen(GridBase::themeManager()->palette().color(QPalette::WindowText));
    // The elision measures with the painter's current font, so the zoomed bold font has to be set
    // first. The width is that of the turned rectangle, along the text.
    const QString text =
        painter.fontMetrics().elidedText(m_view->options()->newRowText(), Qt::ElideRight, textRect.width());
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    painter.drawText(textRect, text, textOption);
    painter.restore();
}

// Takes the parent's size less its scroll bars, shifts it by the line's position and clips it to
// the line. With a parent 300 wide, a 16 pixel vertical bar and the line at x 10, the range is -10
// to 273 before the clip.
QRect GridNewRowPrimitive::visibleRect() const
{
    const GraphicPrimitive *area = parentGP();
    if (!area)
        return boundedRect();
    QRect shown(QPoint(0, 0), area->boundedRect().size());
    if (area->scrollable()) {
        const auto *scrolled = static_cast<const ScrollableGraphicPrimitive *>(area);
        shown.adjust(0, 0, -scrolled->verScrollBarExtent(), -scrolled->horScrollBarExtent());
    }
    return shown.translated(-rect().topLeft()) & boundedRect();
}

void GridNewRowPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    GraphicPrimitive::mouseReleaseEvent(point, event);
    // The release that ends a double click must not open a second editor.
    if (m_view && checkClickEvent(event, false, Qt::LeftButton))
        m_view->showNewRowEditor();
    update();
}

} // namespace Kavrin
