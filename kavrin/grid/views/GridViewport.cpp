#include "kavrin/grid/views/GridViewport.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace Kavrin {

GridViewport::GridViewport(GridBase *grid)
    : GraphicControl(grid), m_grid(grid)
{
    setAttribute(Qt::WA_InputMethodEnabled);
}

GridViewport::~GridViewport() = default;

void GridViewport::setView(GridViewBase *view)
{
    m_view = view;
    // The grid lets the old view go before it sets a new one; deleting the old
    // tree took it off the control, so setRoot finds nothing of it to delete.
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (rootPrimitive() != layout)
        setRoot(layout);
    update();
}

bool GridViewport::isPaintLocked() const
{
    return m_view && m_view->isUpdating();
}

GridNativeDragObject *GridViewport::createNativeDragDropObject(const QPoint &point)
{
    if (m_view && m_view->layout()) {
        if (GridNativeDragObject *object = m_view->layout()->createCellDragObject(point))
            return object;
    }
    return GraphicControl::createNativeDragDropObject(point);
}

void GridViewport::paintEvent(QPaintEvent *event)
{
    if (rootPrimitive()) {
        GraphicControl::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintNotConfigured(this, painter);
}

void GridViewport::paintNotConfigured(QWidget *widget, QPainter &painter)
{
    const QRect area = widget->rect();
    painter.fillRect(area, widget->palette().color(widget->backgroundRole()));

    const QPixmap logo(QStringLiteral(":/res/kavrinlogo32x32.png"));
    const QString text = GridBase::tr_compatible("The grid is not configured to show data.");
    const int spacing = kvr_DPIScaled(10, widget);
    // Measured on the painter's device, as the text is drawn.
    const QFontMetrics metrics = painter.fontMetrics();
    const int textWidth = qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).width() + 1);
    const int wanted = textWidth + spacing + logo.width();
    const QRect target = QStyle::alignedRect(widget->layoutDirection(), Qt::AlignCenter,
                                             QSize(qMin(area.width(), wanted), area.height()), area);

    // A muted gray, moved until it reads on the look's own ground.
    const QColor ground = widget->palette().color(widget->backgroundRole());
    const QColor muted = kvr_colorWithContrast(QColor(Qt::gray), ground, 4.5);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Light, muted);
    palette.setColor(QPalette::Text, muted);
    palette.setColor(QPalette::WindowText, muted);
    painter.setPen(muted);
    painter.save();
    painter.setClipRect(area);
    if (wanted <= area.width()) {
        kvr_paint_icon_and_text(painter, widget->layoutDirection(), palette, target, QIcon(logo), logo.size(), true,
                                Qt::AlignLeft | Qt::AlignVCenter, text, Qt::AlignCenter, Qt::ElideRight, spacing,
                                nullptr, QString(), Qt::CaseInsensitive);
    } else {
        // Too narrow for the note beside the logo: the logo goes above and
        // the note wraps under it, so it is read whole rather than cut.
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const int textRoom = qMax(1, area.width() - 2 * spacing);
        const int textHeight = metrics.boundingRect(QRect(0, 0, textRoom, area.height()), flags, text).height();
        const int top = area.top() + qMax(0, (area.height() - logo.height() - spacing - textHeight) / 2);
        painter.drawPixmap(area.left() + (area.width() - logo.width()) / 2, top, logo);
        painter.drawText(QRect(area.left() + spacing, top + logo.height() + spacing, textRoom, textHeight), flags,
                         text);
    }
    painter.restore();
    painter.setPen(kvr_colorWithContrast(QColor(Qt::gray), ground, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

} // namespace Kavrin
