/*
 * Implements a data column of a grid view, tying a model column's binding to an editor repository,
 * cell buttons, a filter popup and the header's check state. Sorting and grouping go to the view
 * and summaries to its controller; the column passes itself or its binding along and keeps just
 * its own switches. Changes to buttons or header features mark the columns changed so that the
 * view can take them in. The view must outlive the column, since the destructor still calls it.
 */
#include "kavrin/grid/views/GridColumn.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/AutoOverrideCursor.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/filter/FilterValueModel.h"
#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QStyle>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QStyleOptionHeader>

#include <memory>

namespace Kavrin {

GridColumn::GridColumn(GridViewBase *view, int modelColumn, const QString &caption)
    : GridColumnBase(view, caption),
      m_binding(view->modelController()->getDataBinding(modelColumn))
{
}

// The binding goes last, because releasing the editor repository still clears default values on
// it. The false argument keeps the cells from being remade.
GridColumn::~GridColumn()
{
    // The view let the column's cells go when it took the column out.
    releaseEditorRepository(false);
    while (!m_buttons.isEmpty())
        removeButton(0);
    deleteFilterPopup();
    // Columns of one model column share its binding: the last one releases it.
    if (m_binding && !view()->getColumnByDataBinding(m_binding))
        view()->modelController()->destroyDataBinding(m_binding);
}

int GridColumn::modelColumn() const
{
    return m_binding ? m_binding->column() : -1;
}

// ---- editing ----

void GridColumn::setEditorType(GridEditor::Type type)
{
    // Stored first, because the view gets this column when it creates the new repository two lines
    // down.
    m_editorType = type;
    releaseEditorRepository();
    editorRepository();
}

GridEditorRepository *GridColumn::editorRepository()
{
    // The view initialises what it makes with the first row's value types as
    // the binding's defaults; initialising it again would put back the
    // kind's own (the combo box kind's 0 in a text column's new row).
    if (!m_editorRepository)
        m_editorRepository = view()->createEditorRepository(this);
    return m_editorRepository;
}

// The column takes ownership and deletes the repository on the next release. After a null one, the
// next editorRepository() call lets the view create a fresh one.
void GridColumn::setEditorRepository(GridEditorRepository *repository)
{
    releaseEditorRepository();
    // The binding keeps only the defaults of the repository it now serves.
    m_editorRepository = repository;
    if (repository)
        repository->initialize(view(), m_binding);
}

void GridColumn::releaseEditorRepository(bool remakeCells)
{
    // The cells' editors go with the cells, before the repository they use;
    // an editor kept elsewhere is let go by the repository.
    if (remakeCells && m_editorRepository && view())
        view()->resetEditor(this);
    delete m_editorRepository;
    m_editorRepository = nullptr;
    if (m_binding)
        m_binding->removeDefaultValues();
}

// ---- sorting and grouping ----

SortOrder GridColumn::sortOrder() const
{
    return view()->getColumnSortOrder(this);
}

void GridColumn::setSortOrder(SortOrder order)
{
    view()->setColumnSortOrder(this, order, m_sortCaseSensitivity, m_sortLocaleAware);
}

void GridColumn::setSortEnabled(bool enabled)
{
    m_sortEnabled = enabled;
    // Switching off also drops the column's current sort; switching on again does not bring it
    // back.
    if (!enabled)
        setSortOrder(SortNone);
}

void GridColumn::setGroupSortEnabled(bool enabled)
{
    m_groupSortEnabled = enabled;
    if (!enabled)
        setSortOrder(SortNone);
}

int GridColumn::groupIndex() const
{
    return view()->columnGroupIndex(this);
}

void GridColumn::setGroupIndex(int index)
{
    view()->setColumnGroupIndex(this, index, m_sortCaseSensitivity, m_sortLocaleAware);
}

void GridColumn::setGroupingEnabled(bool enabled)
{
    m_groupingEnabled = enabled;
    // -1 takes the column out of the grouping; click() likewise reads an index of 0 or more as
    // grouped.
    if (!enabled)
        setGroupIndex(-1);
}

// ---- summaries ----

void GridColumn::setFooterSummary(GridSummary::SummaryType type)
{
    // The setting is passed under binding and role, not under the column, so columns sharing a
    // binding address the same footer summary.
    if (m_binding)
        view()->modelController()->summary()->setFooterSetting(m_binding, m_binding->summaryRole(), type);
}

void GridColumn::setDefaultGroupSummary(GridSummary::SummaryType type)
{
    if (m_binding)
        view()->modelController()->summary()->setDefaultGroupSetting(m_binding, m_binding->summaryRole(), type);
}

void GridColumn::setGroupSummary(GridColumn *groupColumn, GridSummary::SummaryType type)
{
    if (!m_binding)
        return;
    view()->modelController()->summary()->setGroupSetting(groupColumn ? groupColumn->dataBinding() : nullptr,
                                                          m_binding, m_binding->summaryRole(), type);
}

// ---- filtering ----

bool GridColumn::isFilterButtonVisible() const
{
    const GridViewOptions *options = view()->options();
    return options && options->isFilterEnabled() && m_filterButtonVisible;
}

void GridColumn::setFilterButtonVisible(bool visible)
{
    if (m_filterButtonVisible == visible)
        return;
    m_filterButtonVisible = visible;
    markColumnsChanged();
}

// Centres the popup on the position, then pushes it back inside the screen. A later call reuses
// the popup, refreshing its values without adjusting its size again.
void GridColumn::showFilterPopup(const QPoint &position)
{
    GridBase *grid = view()->grid();
    grid->unsetCursor();
    AutoOverrideCursor waiting(true);
    GridColumnFilterPopup *popup = m_filterPopup;
    if (popup) {
        popup->updateValues(false);
    } else {
        popup = new GridColumnFilterPopup(grid, this);
        m_filterPopup = popup;
        popup->updateValues(true);
        popup->adjustSize();
    }
    const QSize size = popup->size();
    const int margin = popup->style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, popup);
    const QRect screen = kvr_availableGeometry(grid);
    int x = position.x() - size.width() / 2;
    int y = position.y();
    // With a width of 200, a position of 1900, a right edge of 1919 and a margin of 1, x starts at
    // 1800 and becomes 1719, so the last pixel is 1918. The left edge is checked afterwards and
    // wins when the popup is too wide for both.
    if (x + size.width() - 1 > screen.right() - margin)
        x = screen.right() - margin - size.width() + 1;
    if (x < screen.left() + margin)
        x = screen.left() + margin;
    // A popup that does not fit below flips above the position: at y 1000, with a height of 300, a
    // bottom edge of 1079 and a margin of 1, the smaller of 699 and 779 is taken and its last row
    // is 998.
    if (y + size.height() - 1 > screen.bottom() - margin)
        y = qMin(y - margin - size.height(), screen.bottom() + 1 - margin - size.height());
    else if (y < screen.top() + margin)
        y = screen.top() + margin;
    if (y < screen.top() + margin)
        y = screen.top() + margin;
    // A popup too high for the space between the margins gives up the margin and is lined up with
    // the bottom edge, so its top may leave the screen.
    if (y + size.height() - 1 > screen.bottom() - margin)
        y = screen.bottom() - size.height() + 1;
    popup->setGeometry(QRect(QPoint(x, y), size));
    if (QApplication::isEffectEnabled(Qt::UI_AnimateMenu) && QApplication::isEffectEnabled(Qt::UI_FadeMenu)) {
        // Qt's menu fade, through the public window opacity.
        popup->setWindowOpacity(0.0);
        popup->show();
        auto *fade = new QPropertyAnimation(popup, "windowOpacity", popup);
        fade->setDuration(150);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        // A fade cut short would leave a reused popup see-through.
        popup->setWindowOpacity(1.0);
        popup->show();
    }
}

GridColumnFilterPopup *GridColumn::filterPopup() const
{
    return m_filterPopup;
}

void GridColumn::deleteFilterPopup()
{
    delete m_filterCondition;
    m_filterCondition = nullptr;
    // The popup may be running the slot that got here (an accepted custom
    // filter hides the filter panel).
    if (GridColumnFilterPopup *popup = m_filterPopup) {
        // Cleared before hide(), so code that runs during hiding finds no popup and cannot come in
        // here twice for it.
        m_filterPopup = nullptr;
        // The popup lives on until the event loop deletes it, possibly longer than the column, so
        // its value model must stop pointing here first.
        popup->valueModel()->setColumn(nullptr);
        popup->hide();
        popup->deleteLater();
    }
}

// ---- the header's check box ----

void GridColumn::setCheckable(bool checkable)
{
    if (m_checkable == checkable)
        return;
    m_checkable = checkable;
    markColumnsChanged();
}

bool GridColumn::isChecked() const
{
    // A model that supplies a check state overrides m_checked, which serves when there is no model
    // or no state. A partially checked state, stored as 1, reads as true.
    if (QAbstractItemModel *model = view()->model()) {
        const QVariant state = model->headerData(modelColumn(), Qt::Horizontal, Qt::CheckStateRole);
        if (state.isValid())
            return state.toBool();
    }
    return m_checked;
}

void GridColumn::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    // Goes out before the model is written, so a slot calling isChecked() may still read the
    // model's earlier state; the argument is the new one.
    emit toggled(checked);
    if (QAbstractItemModel *model = view()->model())
        model->setHeaderData(modelColumn(), Qt::Horizontal, QVariant(checked), Qt::CheckStateRole);
    if (GridViewPrimitiveBase *layout = view()->layout())
        layout->columnCaptionChanged(this);
}

// ---- header rows ----

int GridColumn::rowSpan() const
{
    // Row spans live on the header items; a column without one spans a row.
    GridColumnHeaderLayout *header = headerLayout();
    GridColumnHeaderItem *item = header ? header->getItem(this) : nullptr;
    return item ? item->rowSpan() : 1;
}

void GridColumn::setRowSpan(int rowSpan)
{
    GridColumnHeaderLayout *header = headerLayout();
    GridColumnHeaderItem *item = header ? header->getItem(this) : nullptr;
    if (!item)
        return;
    GridViewUpdateBracket bracket(view());
    item->setRowSpan(rowSpan);
    view()->markColumnsChanged();
}

// ---- cell buttons ----

int GridColumn::addButton(CellButtonIcon icon, ItemPosition position, CellButtonActivatePolicy policy,
                          const QString &text, const QString &toolTip)
{
    return appendButton(icon, QIcon(), position, policy, text, toolTip);
}

int GridColumn::addButton(const QIcon &icon, ItemPosition position, CellButtonActivatePolicy policy,
                          const QString &text, const QString &toolTip)
{
    return appendButton(RemoveButton, icon, position, policy, text, toolTip);
}

int GridColumn::appendButton(int kind, const QIcon &icon, ItemPosition position, CellButtonActivatePolicy policy,
                             const QString &text, const QString &toolTip)
{
    m_buttons.append(new GridCellButtonInfo(this, kind, icon, text, toolTip, position, policy));
    updateCells();
    markColumnsChanged();
    // The index serves button() and removeButton(). It is a position, not an identity: after
    // button 0 is removed, the former button 1 answers to 0.
    return int(m_buttons.size()) - 1;
}

bool GridColumn::removeButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return false;
    // The shown cells let go of the button before it goes.
    std::unique_ptr<GridCellButtonInfo> removed(m_buttons.takeAt(index));
    updateCells();
    markColumnsChanged();
    return true;
}

void GridColumn::updateCells()
{
    GridViewPrimitiveBase *layout = view() ? view()->layout() : nullptr;
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    if (!engine)
        return;
    engine->updateColumnCells(this);
    // The new cells are placed by the next layout pass.
    view()->requestUpdateLayout(false);
}

GridCellButtonInfo *GridColumn::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

// ---- header ----

int GridColumn::extraWidth() const
{
    const int button = headerButtonWidth();
    int width = 0;
    if (isFilterButtonVisible())
        width += button;
    if (isMenuButtonVisible())
        width += button;
    if (m_checkable)
        width += button;
    int cells = 0;
    for (const GridCellButtonInfo *info : m_buttons)
        cells += info->width();
    // Header buttons and cell buttons sit in different rows of one column, so the wider set
    // counts, not the sum: three header buttons of 20 against two cell buttons of 25 give 60.
    return qMax(width, cells);
}

void GridColumn::initStyleOption(QStyleOptionHeader &option) const
{
    GridBase *grid = view()->grid();
    option.initFrom(grid);
    // Overwrites the state from initFrom, so that the grid widget's focus and hover do not show on
    // each header.
    option.state = QStyle::State_Active;
    if (grid->isEnabled())
        option.state |= QStyle::State_Enabled;
    option.orientation = textOrientation();
    if (textOrientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    const int index = this->index();
    // An index of -1 is ruled out first, or a column without a place could match a view without a
    // focused column.
    if (index >= 0 && index == view()->focusedColumnIndex())
        option.state |= QStyle::State_HasFocus;

    option.icon = icon();
    option.iconAlignment = iconAlignment();
    option.textAlignment = textAlignment();
    option.text = caption();
    option.section = index;

    switch (sortOrder()) {
    case SortAscending:
        option.sortIndicator = QStyleOptionHeader::SortUp;
        break;
    case SortDescending:
        option.sortIndicator = QStyleOptionHeader::SortDown;
        break;
    default:
        option.sortIndicator = QStyleOptionHeader::None;
        break;
    }

    option.position = QStyleOptionHeader::SectionPosition(headerSectionPosition());
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    option.rect = QRect(0, 0, 30, 24);
}

// A handler that marks the arguments handled stops the sorting below. A null event counts as a
// click without modifiers.
void GridColumn::click(QMouseEvent *event)
{
    GridViewBase *view = this->view();
    ColumnClickEventArgs args(this);
    emit view->columnClicked(&args);
    if (args.isHandled())
        return;

    GridViewUpdateBracket bracket(view);
    // Read before clearSorting(), which would otherwise make it SortNone and turn each plain click
    // into an ascending sort.
    const SortOrder current = sortOrder();
    const Qt::KeyboardModifiers modifiers = event ? event->modifiers() : Qt::NoModifier;
    SortOrder order = SortNone;
    // Ctrl leaves the order at SortNone, which removes this column from the sort, keeps the others
    // and skips the permission check.
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        // A plain click starts a new single-column sort, Shift-click adds to
        // the current one; the other sorts go even when this column cannot
        // sort.
        if (modifiers != Qt::ShiftModifier) {
            view->clearSorting();
        }
        order = current == SortAscending ? SortDescending : SortAscending;
        const GridViewOptions *options = view->options();
        // A grouped column follows the group sort switches, another one the plain ones. The view
        // and the column must both agree, and missing options count as no.
        const bool allowed = groupIndex() >= 0
            ? options && options->isGroupSortEnabled() && m_groupSortEnabled
            : options && options->isSortEnabled() && m_sortEnabled;
        if (!allowed)
            return;
    }
    view->setColumnSortOrder(this, order, m_sortCaseSensitivity, m_sortLocaleAware);
}

QString GridColumn::getToolTipText() const
{
    return toolTip();
}

void GridColumn::updateActions()
{
}

} // namespace Kavrin
