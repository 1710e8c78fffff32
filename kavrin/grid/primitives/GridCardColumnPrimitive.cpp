#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/primitives/GridCardDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridColumnEditorPrimitive.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridColumnEditor.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <cmath>

namespace Kavrin {

GridCardColumnPrimitive::GridCardColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitive(parent, column)
{
}

GridCardColumnPrimitive::~GridCardColumnPrimitive() = default;

QString GridCardColumnPrimitive::captionText(const GridColumnBase *column)
{
    return column->caption() + QLatin1Char(':');
}

void GridCardColumnPrimitive::click(QMouseEvent *event)
{
    Q_UNUSED(event);
}

int GridCardColumnPrimitive::getMovePosition(const QPoint &point, bool allowVertical)
{
    return kvr_getMovePosition(this, point, int(Qt::Vertical), allowVertical);
}

QSize GridCardColumnPrimitive::sizeHint() const
{
    GridViewBase *view = this->view();
    const double zoom = zoomFactor();
    const QFont font = view ? view->getColumnFont(column()) : column()->font();
    QSize hint = kvr_getItemSizeHint(gridWidget(), column(), font, zoom, column()->caption(), captionDocument());
    if (view && view->getColumnHeight(column()) > 0)
        hint.setHeight(int(std::lround(view->getColumnHeight(column()) * zoom)));
    if (column()->textOrientation() == Qt::Vertical)
        hint.transpose();
    return hint;
}

bool GridCardColumnPrimitive::CaptionLook::operator==(const CaptionLook &other) const
{
    return size == other.size && color == other.color && zoom == other.zoom && ratio == other.ratio
        && elide == other.elide && text == other.text && font == other.font;
}

void GridCardColumnPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *view = this->view();
    QWidget *grid = gridWidget();
    if (!view || !grid)
        return;
    const QFont font = view->getColumnFont(column());
    QPen pen = view->getColumnPen(column());
    // The caption stands out from the card under it, also where the style
    // fills a selected card with the highlight.
    auto *card = dynamic_cast<GridCardDataRowPrimitive *>(parentGP());
    if (card && card->cardGround().isValid() && pen.brush().style() == Qt::SolidPattern)
        pen.setColor(kvr_colorWithContrast(pen.color(), card->cardGround(), 4.5));
    const GridColumnEditorPrimitive *editor = editorPrimitive();
    const bool hovered = editor && editor->isMouseOver();
    // Every card shows the same caption: a plain one is drawn once into a
    // pixmap the card item keeps while it is recycled.
    const bool plain = !editor && !filterButton() && !menuButton() && !checkBox() && !captionDocument()
        && pen.brush().style() == Qt::SolidPattern;
    CaptionLook look;
    if (plain) {
        look.size = QSize(width(), height());
        look.color = pen.color().rgba();
        look.font = font;
        look.zoom = zoomFactor();
        look.ratio = painter.device()->devicePixelRatioF();
        look.elide = int(column()->textElideMode());
        look.text = column()->isCaptionVisible() ? captionText(column()) : QString();
        if (!m_cachedCaption.isNull() && look == m_cachedLook) {
            painter.drawPixmap(0, 0, m_cachedCaption);
            return;
        }
    }

    QStyleOptionHeader option;
    GridColumnPrimitive::initStyleOption(option);
    painter.setFont(font);
    option.fontMetrics = QFontMetrics(font);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.sortIndicator = QStyleOptionHeader::None;
    option.text = captionText(column());
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;

    const double zoom = zoomFactor();
    const int margin = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid);
    int rightIndent = 0;
    if (filterButton())
        rightIndent = filterButton()->width() + int(std::lround(margin * zoom));
    int leftIndent = 0;
    if (menuButton())
        leftIndent = menuButton()->left() + menuButton()->width();
    if (checkBox())
        leftIndent += checkBox()->width();
    if (!column()->isCaptionVisible() || captionDocument())
        option.text.clear();

    option.palette.setBrush(QPalette::All, QPalette::ButtonText, pen.brush());
    painter.setPen(pen);
    // A caption is one line of a card, as tall as a value: the header's
    // margins above and below the text would cut its descenders.
    const int verticalMargin = int(std::lround(margin * zoom));
    option.rect.adjust(0, -verticalMargin, 0, verticalMargin);
    if (!plain) {
        kvr_paintColumnHeader(grid, this, &painter, option, column()->textElideMode(), false, leftIndent,
                              rightIndent, zoom);
        return;
    }
    QPixmap pixmap(look.size * look.ratio);
    pixmap.setDevicePixelRatio(look.ratio);
    pixmap.fill(Qt::transparent);
    QPainter captionPainter(&pixmap);
    captionPainter.setFont(font);
    captionPainter.setPen(pen);
    kvr_paintColumnHeader(grid, this, &captionPainter, option, column()->textElideMode(), false, leftIndent,
                          rightIndent, zoom);
    captionPainter.end();
    m_cachedCaption = pixmap;
    m_cachedLook = look;
    painter.drawPixmap(0, 0, m_cachedCaption);
}

void GridCardColumnPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    event->setAccepted(false);
    GridColumnPrimitive::mousePressEvent(point, event);
    if (event->isAccepted() || !checkClickEvent(event, false, Qt::LeftButton))
        return;
    auto *row = dynamic_cast<GridRowPrimitiveAbstract *>(parentGP());
    GridViewBase *view = this->view();
    if (!row || !view)
        return;
    view->setCellFocus(row->item()->rowIndex(), view->getColumnIndex(column()), event->modifiers(),
                       GridEditor::ActivationPolicyFlag(0));
}

} // namespace Kavrin
