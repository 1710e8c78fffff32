#include "kavrin/grid/filter/FilterEditorButtons.h"

#include "kavrin/base/FluentIcons.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>

namespace Kavrin {

AddButton::AddButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

QSize AddButton::sizeHint() const
{
    const int side = fontMetrics().boundingRect(QStringLiteral("Ag")).height();
    return QSize(side, side) + kvr_DPIScaled(QSize(5, 5), this);
}

void AddButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = QWidget::rect();
    if (isDown() && underMouse())
        area.translate(kvr_DPIScaled(1, this), kvr_DPIScaled(1, this));
    const QIcon icon = kvr_getGridIcon(GridThemeManager::FilterEditorAddIcon, area.size(), nullptr);
    icon.paint(&painter, area, Qt::AlignCenter);
}

RemoveButton::RemoveButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

QSize RemoveButton::sizeHint() const
{
    return kvr_DPIScaled(QSize(17, 17), this);
}

void RemoveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kvr_paintRemoveButton(&painter, QWidget::rect(), isDown(), underMouse(), this);
}

void kvr_paintRemoveButton(QPainter *painter, const QRect &rect, bool pressed, bool hovered, const QWidget *widget)
{
    painter->save();
    if (pressed && hovered)
        painter->translate(kvr_DPIScaled(1, widget), kvr_DPIScaled(1, widget));
    const int side = rect.height();
    QRect square(0, 0, side, side);
    square.moveCenter(rect.center());
    painter->setOpacity(pressed || hovered ? 1.0 : 0.5);
    FluentIcons::paintSymbol(painter, FluentIcons::Dismiss, QRectF(square), QColor(0xC2, 0x1C, 0x14));
    painter->restore();
}

} // namespace Kavrin
