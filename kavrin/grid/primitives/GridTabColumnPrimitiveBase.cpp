#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QHelpEvent>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace Kavrin {

namespace {

// The caption is text on whatever the style paints for a tab.
constexpr double CaptionContrast = 4.5;

// The colour moved until it reads on every pixel of the painted shape.
QColor readableOn(const QImage &shape, const QColor &color)
{
    QColor weakest;
    double lowest = 22.0;
    for (int y = 0; y < shape.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shape.constScanLine(y));
        for (int x = 0; x < shape.width(); ++x) {
            // Edges smoothed into what lies behind the tab do not count.
            if (qAlpha(line[x]) < 255)
                continue;
            const QColor ground = QColor::fromRgb(line[x]);
            const double ratio = kvr_contrastRatio(color, ground);
            if (ratio < lowest) {
                lowest = ratio;
                weakest = ground;
            }
        }
    }
    if (!weakest.isValid())
        return color;
    // Towards black or white, whichever reads with the smaller change: a
    // middle gray may need either.
    for (int step = 0; step <= 20; ++step) {
        for (const QColor &target : {QColor(Qt::black), QColor(Qt::white)}) {
            const QColor moved = kvr_mixColors(color, target, step / 20.0);
            if (kvr_contrastRatio(moved, weakest) >= CaptionContrast)
                return moved;
        }
    }
    return kvr_colorWithContrast(color, weakest, CaptionContrast);
}

} // namespace

GridTabColumnPrimitiveBase::GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column)
    : GridShadeButtonPrimitive(parent),
      m_column(column)
{
    setId(PrimitiveId);
}

GridTabColumnPrimitiveBase::~GridTabColumnPrimitiveBase() = default;

QWidget *GridTabColumnPrimitiveBase::gridWidget() const
{
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    return view ? view->grid() : nullptr;
}

void GridTabColumnPrimitiveBase::click(QMouseEvent *event)
{
    if (m_column)
        m_column->click(event);
}

void GridTabColumnPrimitiveBase::paintTexture(QPainter *painter, const QColor &color, const QRect &rect)
{
    paintGlass(painter, GridPushButtonPrimitive::pushGlass(), color, rect);
}

QPalette GridTabColumnPrimitiveBase::palette() const
{
    QPalette result = GridShadeButtonPrimitive::palette();
    if (m_column && m_column->view())
        result.setBrush(QPalette::ButtonText, m_column->view()->getColumnPen(m_column).brush());
    return result;
}

QSize GridTabColumnPrimitiveBase::sizeHint() const
{
    QWidget *grid = gridWidget();
    if (!grid)
        return QSize(MinimumWidth, 0);
    QSize size = kvr_getItemSizeHint(grid, m_column, m_column->view()->getColumnFont(m_column), 1.0,
                                     m_column->caption(), nullptr);
    size.rwidth() += 15;
    const QSize close = closeButtonSizeHint(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid));
    // A hidden button answers an empty size, whose width is -1: it takes no room.
    size.rwidth() += qMax(0, close.width());
    size.setHeight(qMax(size.height(), close.height()));
    size.setWidth(qBound(MinimumWidth, size.width(), MaximumWidth));
    return size;
}

void GridTabColumnPrimitiveBase::paintEvent(QPainter &painter)
{
    QWidget *grid = gridWidget();
    if (!grid || !control())
        return;
    QStyleOptionHeader option;
    // The sort mark stays as the column sets it.
    m_column->initStyleOption(option);
    const QFont font = m_column->view()->getColumnFont(m_column);
    painter.save();
    painter.setFont(font);
    option.fontMetrics = QFontMetrics(font);
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    option.orientation = Qt::Horizontal;
    option.textAlignment = Qt::AlignRight | Qt::AlignVCenter;
    option.rect = QRect(0, 0, width(), height());
    // The focused column is marked in the rows: a focus frame on a tab
    // boxed its caption like selected text.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_HasFocus);
    option.state |= isLeftButtonPressed() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.state.setFlag(QStyle::State_MouseOver, isMouseOverRecursive());
    option.palette = palette();

    const int margin = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, control());
    const int left = leftIndent(margin);
    const int right = rightIndent(margin);
    // The style's tab may be darker than the header the caption's colour was
    // chosen for: the shape is painted aside, measured, and the caption moved
    // until it reads on it.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage shape(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(ratio);
    shape.fill(Qt::transparent);
    {
        QPainter shapePainter(&shape);
        shapePainter.setFont(font);
        kvr_paintColumnHeaderBackground(grid, nullptr, &shapePainter, option, m_column->backgroundColor());
    }
    painter.drawImage(option.rect.topLeft(), shape);
    const QRect caption = option.rect.adjusted(left + margin, margin, -margin - right, -margin);
    const QRect measured(caption.topLeft() * ratio, caption.size() * ratio);
    option.palette.setColor(QPalette::ButtonText,
                            readableOn(shape.copy(measured), option.palette.color(QPalette::ButtonText)));
    if (isDown())
        painter.translate(1, 1);
    kvr_paintColumnHeader(grid, nullptr, &painter, option, m_column->textElideMode(), false, left, right, 1.0);
    painter.restore();
}

void GridTabColumnPrimitiveBase::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    if (!view || !view->options()->isColumnHeaderHints())
        return;
    const QString text = m_column->getToolTipText();
    if (text != toolTip())
        setToolTip(text);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, control());
    event->accept();
}

GridDragDropObject *GridTabColumnPrimitiveBase::createDragDropObject(const QPoint &point)
{
    // Unlike a header, a tab may always be dragged: dropping it back into
    // the header is how a grouped column comes back.
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    if (!view || !view->layout())
        return nullptr;
    return view->layout()->createDragColumnObject(m_column, point, this);
}

GridTabColumnPrimitiveBase *kvr_tabColumnGPCast(GraphicPrimitive *primitive)
{
    // From the primitive part to the whole tab object.
    return primitive && primitive->id() == GridTabColumnPrimitiveBase::PrimitiveId
        ? static_cast<GridTabColumnPrimitiveBase *>(primitive)
        : nullptr;
}

} // namespace Kavrin
