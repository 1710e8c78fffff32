/*
 * Lays out and drives a field chooser tab with a check box at one end and an optional filter
 * button at the other. Measuring comes first: closeButtonSizeHint creates or drops the filter
 * button, and the indents and updateLayout then work with whatever button that left. Visibility
 * runs both ways: updateCheckBox copies the column's state into the box, and a click writes it
 * back to the column.
 */
#include "kavrin/grid/primitives/GridCardColumnTabPrimitive.h"

#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnBase.h"

#include <QStyle>

namespace Kavrin {

namespace {

constexpr int EndGap = 5;

} // namespace

GridCardColumnTabPrimitive::GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(parent, column),
      m_checkBox(new GridCheckBoxPrimitive(this, true))
{
    // Connected by name at run time: if checkBoxClicked is renamed or its argument changes, this
    // still compiles but the box stops working.
    if (GridCheckBox *box = m_checkBox->checkBox())
        connect(box, SIGNAL(clicked(bool)), this, SLOT(checkBoxClicked(bool)));
    updateCheckBox();
}

GridCardColumnTabPrimitive::~GridCardColumnTabPrimitive() = default;

void GridCardColumnTabPrimitive::updateCheckBox()
{
    GridCheckBox *box = m_checkBox->checkBox();
    if (!box || !column())
        return;
    // Set by the program: not a click of the user's.
    const QSignalBlocker blocker(box);
    box->setChecked(column()->isVisible());
}

void GridCardColumnTabPrimitive::checkBoxClicked(bool on)
{
    if (column())
        column()->setVisible(on);
}

void GridCardColumnTabPrimitive::updateFilterButton()
{
    auto *bound = qobject_cast<GridColumn *>(column());
    if (!bound || !kvr_isFilterButtonVisible(bound)) {
        delete m_filterButton;
        m_filterButton = nullptr;
    } else if (!m_filterButton) {
        m_filterButton = new GridTableColumnFilterButton(bound, this);
    }
}

QSize GridCardColumnTabPrimitive::closeButtonSizeHint(int margin) const
{
    // Every measure of the tab passes here: the button follows the field's
    // filter settings before the tab's size is taken.
    const_cast<GridCardColumnTabPrimitive *>(this)->updateFilterButton();
    // A hidden box leaves an invalid size of width -1, which the qMax below turns into 0. With
    // margin 4 and a filter button 16 wide, a box 14 wide gives 14 + 4 + 4 + 16 = 38, and no box
    // gives 20.
    QSize size = m_checkBox->visibility() ? m_checkBox->sizeHint() : QSize();
    if (size.width() > 0)
        size.rwidth() += margin;
    if (m_filterButton)
        size.setWidth(qMax(0, size.width()) + margin + m_filterButton->sizeHint().width());
    return size;
}

int GridCardColumnTabPrimitive::leftIndent(int margin) const
{
    return m_filterButton ? margin + m_filterButton->width() : 0;
}

int GridCardColumnTabPrimitive::rightIndent(int margin) const
{
    return m_checkBox->visibility() ? margin + m_checkBox->width() : 0;
}

void GridCardColumnTabPrimitive::updateLayout()
{
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    // Both children get their rectangles before the base lays out the rest, because leftIndent and
    // rightIndent read their current widths. alignedRect swaps the sides in a right-to-left
    // layout.
    m_checkBox->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, m_checkBox->sizeHint(),
                                            boundedRect().adjusted(0, 0, -EndGap, 0)));
    if (m_filterButton) {
        m_filterButton->setRect(QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                    m_filterButton->sizeHint(),
                                                    boundedRect().adjusted(EndGap, 0, 0, 0)));
    }
    GridTabColumnPrimitiveBase::updateLayout();
}

} // namespace Kavrin
