/*
 * Lays out child widgets one after another, in a row or a column, and offers each to the scrolling
 * base class as one column. Adding and removing widgets go through a beginUpdate/endUpdate pair,
 * and the layout runs when the outermost pair closes. The same list gives the order for Tab and
 * Backtab.
 */
#include "kavrin/widgets/ScrollWidgetBar.h"

#include <QApplication>

namespace Kavrin {

ScrollWidgetBar::ScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : AbstractScrollWidgetBar(parent, orientation)
{
}

ScrollWidgetBar::~ScrollWidgetBar() = default;

void ScrollWidgetBar::addWidget(QWidget *widget)
{
    beginUpdate();
    widget->setParent(viewWidget());
    m_widgets.append(widget);
    endUpdate();
}

void ScrollWidgetBar::removeWidget(QWidget *widget)
{
    beginUpdate();
    m_widgets.removeOne(widget);
    endUpdate();
}

QWidget *ScrollWidgetBar::getWidget(int index) const
{
    return m_widgets.at(index);
}

int ScrollWidgetBar::getWidgetCount() const
{
    return int(m_widgets.size());
}

void ScrollWidgetBar::beginUpdate()
{
    ++m_updateCount;
}

void ScrollWidgetBar::endUpdate()
{
    // Pairs may nest: with two open, the first endUpdate goes from 2 to 1 and lays nothing out,
    // the second reaches 0 and does.
    if (--m_updateCount == 0)
        updateItemsLayout();
}

bool ScrollWidgetBar::isUpdating() const
{
    return m_updateCount > 0;
}

int ScrollWidgetBar::getColumnCount() const
{
    return int(m_widgets.size());
}

QSize ScrollWidgetBar::getColumnSize(int column)
{
    if (column < 0 || column >= m_widgets.size())
        return QSize();
    return m_widgets.at(column)->sizeHint();
}

int ScrollWidgetBar::getColumnIndex(QWidget *widget) const
{
    return int(m_widgets.indexOf(widget));
}

void ScrollWidgetBar::updateItemsLayout()
{
    if (isUpdating())
        return;
    const QMargins m = margins();
    const bool horizontal = orientation() == Qt::Horizontal;
    int x = 0;
    int y = 0;
    for (QWidget *widget : std::as_const(m_widgets)) {
        // Hidden widgets take neither room nor indent. In a row with widths 30 and 40 and an
        // indent of 5, the third starts at 80 plus the margin.
        if (widget->isHidden())
            continue;
        const QSize size = widget->sizeHint();
        widget->setGeometry(QRect(QPoint(m.left() + x, m.top() + y), size));
        if (horizontal)
            x += size.width() + itemIndent();
        else
            y += size.height() + itemIndent();
    }
}

bool ScrollWidgetBar::focusNextPrevChild(bool next)
{
    int index = int(m_widgets.indexOf(QApplication::focusWidget()));
    // With no listed widget focused, Tab enters at the first and Backtab at the last.
    if (index == -1)
        index = next ? 0 : int(m_widgets.size()) - 1;
    else
        index += next ? 1 : -1;
    // Past either end, or with an empty list, the focus leaves by the normal chain.
    if (index < 0 || index >= m_widgets.size())
        return QWidget::focusNextPrevChild(next);
    m_widgets.at(index)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    ensureVisible(index);
    return true;
}

} // namespace Kavrin
