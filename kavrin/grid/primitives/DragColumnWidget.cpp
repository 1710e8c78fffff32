#include "kavrin/grid/primitives/DragColumnWidget.h"

#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridPaintingMark.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionHeader>

namespace Kavrin {

namespace {

constexpr double DragImageOpacity = 0.7;
constexpr double CaptionContrast = 4.5;

// The caption colour, leaning to black or white where needed, that still
// reads as body text once the window's opacity lets the ground under the
// image through (a ground like the header's own, which it mostly lies on).
QColor readableSeenThrough(const QColor &text, const QColor &ground)
{
    const QColor away = kvr_isColorLight(ground) ? QColor(Qt::black) : QColor(Qt::white);
    QColor color = text;
    for (int step = 1; step <= 20; ++step) {
        if (kvr_contrastRatio(kvr_mixColors(ground, color, DragImageOpacity), ground) >= CaptionContrast)
            break;
        color = kvr_mixColors(text, away, step / 20.0);
    }
    return color;
}

} // namespace

DragColumnWidget::DragColumnWidget(QWidget *grid, GridColumnBase *column, const QSize &size)
    : GridTranslucentWindow(grid), m_column(column)
{
    setGeometry(0, 0, size.width(), size.height());
    setWindowOpacity(DragImageOpacity);
}

DragColumnWidget::~DragColumnWidget() = default;

void DragColumnWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_column)
        return;
    QPainter painter(this);
    GridBase *grid = m_column->view()->grid();
    GridPaintingMark mark(grid);
    QStyleOptionHeader option;
    m_column->initStyleOption(option);
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    option.state |= QStyle::State_Raised;
    option.rect = QRect(0, 0, width(), height());
    option.textAlignment = Qt::AlignRight;
    painter.setFont(m_column->view()->getColumnFont(m_column));
    painter.setPen(m_column->view()->getColumnPen(m_column));
    GridColumnPrimitive *header = nullptr;
    if (auto *table = qobject_cast<GridTableView *>(m_column->view()); table && table->layout()
        && table->layout()->headerPanelGP())
        header = table->layout()->headerPanelGP()->getColumnPrimitive(m_column);

    // The ground first, on a picture of its own: the caption and the frame
    // are chosen against it as it is painted.
    const qreal ratio = devicePixelRatioF();
    QImage ground((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    ground.setDevicePixelRatio(ratio);
    ground.fill(Qt::transparent);
    {
        QPainter groundPainter(&ground);
        groundPainter.setFont(painter.font());
        groundPainter.setPen(painter.pen());
        kvr_paintColumnHeaderBackground(grid, header, &groundPainter, option, m_column->backgroundColor());
    }
    painter.drawImage(QPoint(0, 0), ground);
    const QColor mean = kvr_meanGroundColor(ground);
    const QColor caption = readableSeenThrough(option.palette.color(QPalette::ButtonText), mean);
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        option.palette.setColor(role, caption);
    kvr_paintColumnHeader(grid, header, &painter, option, m_column->textElideMode(), true, 0, 0, 1.0);
    // Over a row of headers like it the image showed only as a second
    // caption: a frame sets it apart.
    painter.setPen(QPen(caption, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace Kavrin
