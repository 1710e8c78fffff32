/*
 * Places a close button at the trailing edge of a column's tab and reports the room it takes, so
 * that the base class can size the tab and keep the caption clear of the button.
 */
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTabColumnCloseButtonPrimitive.h"

#include <QStyle>

namespace Kavrin {

GridTabColumnPrimitive::GridTabColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(parent, column),
      m_closeButton(new GridTabColumnCloseButtonPrimitive(this))
{
}

GridTabColumnPrimitive::~GridTabColumnPrimitive() = default;

QSize GridTabColumnPrimitive::closeButtonSizeHint(int margin) const
{
    if (!m_closeButton->visibility())
        return QSize();
    QSize size = m_closeButton->sizeHint();
    if (size.width() > 0)
        size.rwidth() += margin;
    return size;
}

int GridTabColumnPrimitive::leftIndent(int margin) const
{
    Q_UNUSED(margin);
    return 0;
}

int GridTabColumnPrimitive::rightIndent(int margin) const
{
    // The button's width is the one updateLayout() last gave it.
    return m_closeButton->visibility() ? margin + m_closeButton->width() : 0;
}

void GridTabColumnPrimitive::updateLayout()
{
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    // 5 px stay free at the right: in a tab 100 px wide that starts at 0, a 16 px button starts at
    // x 79.
    m_closeButton->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter,
                                               m_closeButton->sizeHint(), boundedRect().adjusted(0, 0, -5, 0)));
    GridTabColumnPrimitiveBase::updateLayout();
}

} // namespace Kavrin
