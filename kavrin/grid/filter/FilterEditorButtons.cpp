/*
 * Draws the two small buttons of the filter editor at sizes that follow the font or the screen
 * scaling. Both shift their picture by one scaled pixel while pressed under the pointer. The cross
 * is painted by a free function that needs no button, and that function looks up the surrounding
 * editor to learn which ground the cross must stand out from.
 */
#include "kavrin/grid/filter/FilterEditorButtons.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/FluentIcons.h"
#include "kavrin/grid/filter/FilterEditor.h"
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
    // A press dragged off the button loses the shift, the sign that releasing there does not
    // click.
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
    // Without save and restore the shift below would stay on the caller's painter.
    painter->save();
    if (pressed && hovered)
        painter->translate(kvr_DPIScaled(1, widget), kvr_DPIScaled(1, widget));
    // The cross stays square in a rect of another shape: 40 by 17 gives a 17 by 17 square around
    // the rect's centre.
    const int side = rect.height();
    QRect square(0, 0, side, side);
    square.moveCenter(rect.center());
    // Half strength at rest; both strengths stay readable on the ground the
    // cross stands on, the active one clearly stronger.
    const QColor cross(0xC2, 0x1C, 0x14);
    // Outside a filter editor the widget's own window colour serves as the ground, and white when
    // there is no widget.
    const FilterEditor *editor = FilterEditor::of(widget);
    const QColor ground = editor ? editor->groundColor()
                                 : (widget ? widget->palette().color(QPalette::Window) : QColor(Qt::white));
    const bool active = pressed || hovered;
    // The ground may be a gradient: the marks keep a margin over 3:1 across it.
    const QColor color = active ? kvr_colorWithContrast(cross, ground, 4.5)
                                : kvr_colorWithContrast(kvr_mixColors(cross, ground, 0.5), ground, 3.5);
    FluentIcons::paintSymbol(painter, FluentIcons::Dismiss, QRectF(square), color);
    painter->restore();
}

} // namespace Kavrin
