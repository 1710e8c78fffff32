/*
 * Stores style-sheet values by slot number and supplies the widgets that the style measures and
 * paints with. A value that was never written, or was reset, is an invalid variant, which is how
 * readers tell unset from zero. The button proxies belong to one object of this class, while the
 * table view proxy is static.
 */
#include "GridStyleSheetInfo.h"

#include "kavrin/grid/editors/GridRowCheckBox.h"
#include "kavrin/grid/editors/GridRowRadioButton.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QStyle>
#include <QTableView>

namespace Kavrin {

GridStyleSheetInfo::GridStyleSheetInfo()
    : m_values(SlotCount)
{
}

GridStyleSheetInfo::~GridStyleSheetInfo()
{
    // The grid's members are destroyed before its QWidget base deletes children, so a button
    // parented to the grid is not deleted twice.
    delete m_rowCheckBox;
    delete m_rowRadioButton;
}

QVariant &GridStyleSheetInfo::value(int slot)
{
    Q_ASSERT(slot >= 0 && slot < SlotCount);
    return m_values[slot];
}

const QVariant &GridStyleSheetInfo::value(int slot) const
{
    Q_ASSERT(slot >= 0 && slot < SlotCount);
    return m_values.at(slot);
}

void GridStyleSheetInfo::setValue(int slot, const QVariant &value)
{
    // The parameter hides the method of the same name, hence this->.
    this->value(slot) = value;
}

void GridStyleSheetInfo::reset()
{
    // Clears in place: the list keeps its SlotCount entries, which value() relies on.
    for (QVariant &value : m_values)
        value = QVariant();
}

QWidget *GridStyleSheetInfo::itemViewProxy(GridBase *grid, QAbstractItemView::SelectionBehavior behavior)
{
    // The style-sheet style looks its rules up by the widget it is given.
    if (qstrcmp(grid->style()->metaObject()->className(), "QStyleSheetStyle") == 0)
        return grid;

    // Never shown, shared by every grid and kept for the rest of the process.
    static QTableView *const proxy = new QTableView();
    // Another grid may have set the shared view up differently, so its state holds only until the
    // next call.
    if (proxy->selectionBehavior() != behavior)
        proxy->setSelectionBehavior(behavior);
    const GridViewBase *view = grid->rootView();
    // Without a root view or options the rows count as not alternating.
    const bool alternating = view && view->options() && view->options()->isAlternatingRowColors();
    if (proxy->alternatingRowColors() != alternating)
        proxy->setAlternatingRowColors(alternating);
    return proxy;
}

GridRowCheckBox *GridStyleSheetInfo::rowCheckBoxProxy(GridBase *grid)
{
    if (!m_rowCheckBox) {
        m_rowCheckBox = new GridRowCheckBox(grid, nullptr);
        m_rowCheckBox->hide();
    }
    return m_rowCheckBox;
}

GridRowRadioButton *GridStyleSheetInfo::rowRadioButtonProxy(GridBase *grid)
{
    if (!m_rowRadioButton) {
        m_rowRadioButton = new GridRowRadioButton(grid);
        m_rowRadioButton->hide();
    }
    return m_rowRadioButton;
}

Qt::PenStyle kvr_toPenStyle(int style)
{
    switch (style) {
    case 25:
        return Qt::DotLine;
    case 26:
        return Qt::DashLine;
    case 27:
        return Qt::DashDotLine;
    case 28:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace Kavrin
