/*
 * Carries what the views have in common: setting up and tearing down, the column list, the update
 * bracket, and the switches for zoom, printing and panels. Changes leave bits in the view state;
 * controllerChanged or endUpdate takes the bits out and passes them to applyChanges, which
 * refreshes the primitive tree and then reports focus moves. The controller holds the focus
 * itself, while the view remembers the cell it last announced and compares the two. Methods called
 * before initialize or after finalize find no controller or layout, hence the many null tests.
 */
#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/primitives/GridFooterSummaryPrimitive.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridPaintingMark.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewInterfaceImpl.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QAbstractItemModel>
#include <QScopedValueRollback>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace Kavrin {

using ViewUpdateBracket = GridViewUpdateBracket;

// The state is emptied before the caller acts on the copy. Bits set while the changes are applied
// therefore collect for a later pass, and no bit is applied twice.
GridViewBase::GridViewState GridViewBasePrivate::takeState()
{
    const GridViewBase::GridViewState taken = state;
    state = GridViewBase::GridViewState();
    return taken;
}

GridViewBase::GridViewBase(GridBase *grid)
    : QObject(grid), m_d(new GridViewBasePrivate(this))
{
    m_d->grid = grid;
}

// A controller still present means that finalize has not run, since finalize sets it to null. The
// call names the base version because the derived part of the object is already gone here.
GridViewBase::~GridViewBase()
{
    // Deleted without destroyView: let go of the model, the tree and the
    // controller all the same, and leave no viewport showing a gone tree.
    if (m_d->controller) {
        m_d->state = Destroying;
        GridViewBase::finalize();
    }
    if (m_d->grid && m_d->grid->gridViewport() && m_d->grid->gridViewport()->view() == this)
        m_d->grid->gridViewport()->setView(nullptr);
    // The options go last, after finalize, so the teardown of columns and layout can still read
    // them.
    delete m_d->options;
    delete m_d;
}

// Finalizing before the delete lets the virtual call reach the derived view's finalize while that
// object is still whole. Null is accepted.
void GridViewBase::destroyView(GridViewBase *view)
{
    if (!view)
        return;
    // Replaces the whole state, so layout or column bits still waiting are dropped with it.
    view->setState(Destroying);
    view->finalize();
    delete view;
}

GridBase *GridViewBase::grid() const
{
    return m_d->grid;
}

GridViewPrimitiveBase *GridViewBase::layout() const
{
    return m_d->layout;
}

GridModelController *GridViewBase::modelController() const
{
    return m_d->controller;
}

QAbstractItemModel *GridViewBase::model() const
{
    return m_d->controller ? m_d->controller->model() : nullptr;
}

GridViewOptions *GridViewBase::options() const
{
    return m_d->options;
}

GridFilter *GridViewBase::filter() const
{
    return m_d->controller ? m_d->controller->filter() : nullptr;
}

GridSelection *GridViewBase::selection() const
{
    return m_d->controller ? m_d->controller->selection() : nullptr;
}

bool GridViewBase::isUpdating() const
{
    return m_d->controller && m_d->controller->isDataUpdating();
}

bool GridViewBase::isDestroying() const
{
    return m_d->state.testFlag(Destroying);
}

GridViewBase::GridViewState GridViewBase::state() const
{
    return m_d->state;
}

void GridViewBase::setState(GridViewState state)
{
    m_d->state = state;
}

void GridViewBase::setModel(QAbstractItemModel *model, const QModelIndex &parent)
{
    if (!m_d->controller)
        return;
    ViewUpdateBracket bracket(this);
    m_d->controller->setModel(model, parent);
}

// Inside an outer bracket this only leaves a mark, and several requests end in one layout. Outside
// one, the local bracket closes on return and the layout is done at once.
void GridViewBase::requestUpdateLayout(bool metrics)
{
    if (isDestroying())
        return;
    ViewUpdateBracket bracket(this);
    m_d->state |= metrics ? GridViewState(LayoutChanged | MetricsChanged) : GridViewState(LayoutChanged);
}

// Opens no bracket of its own: the bit waits until another change brings the state to
// applyChanges.
void GridViewBase::markColumnsChanged()
{
    m_d->state |= ColumnsChanged;
}

// Works in a fixed order: metrics, rows and footer values, the lists of columns, the layout, and
// the focus last, so that focus handlers meet a tree that already shows the new rows.
void GridViewBase::applyChanges(GridModelController::ChangeFlags changes, GridViewState state)
{
    GridViewPrimitiveBase *layout = m_d->layout;
    if (!layout)
        return;
    // The previous value comes back on every return, so a nested call does not clear the mark of
    // the outer one.
    const QScopedValueRollback<bool> applying(m_d->applyingChanges, true);
    if (state.testFlag(MetricsChanged))
        layout->updateMetrics();
    // The usual end of a bracket in which nothing happened, or whose changes were already taken by
    // controllerChanged.
    if (changes == GridModelController::ChangeFlags() && state == GridViewState())
        return;
    if (changes != GridModelController::ChangeFlags()) {
        // Row indexes mean other rows now: no item keeps the row it showed,
        // and heights and stored values follow the rows anew.
        layout->cleanupRowValues(false);
        layout->resetRowHeights();
        if (GridRowsLayoutEngine *engine = layout->rowsLayoutEngine())
            engine->resetItems();
        // The footer's summaries were computed again.
        if (auto *footer = dynamic_cast<GridFooterSummaryPrimitive *>(layout->footerSummaryGP()))
            footer->engine()->updateValues();
    }
    // The field chooser lists the columns as they are now, whatever else
    // the bracket brought.
    if (state.testFlag(ColumnsChanged)) {
        if (GridFieldChooserPrimitive *chooser = layout->fieldChooserGP())
            chooser->updateColumns();
    }
    // An exact match, not a flag test: FilterChanged together with RowsChanged takes the full path
    // below.
    if (changes == GridModelController::FilterChanged) {
        // Only the records were filtered again: one layout pass is all the
        // rows need. What lists the columns still hears of a column change
        // collected with it, so that nothing keeps a column that is gone.
        layout->updateLayout();
        if (state.testFlag(ColumnsChanged))
            emit columnsUpdated();
        return;
    }

    // Kept for the time of the pass only, so that code called from here can ask what is being
    // applied. The guard sets it back to 0 at whichever return ends the pass.
    m_d->appliedState = int(state);
    struct ResetApplied {
        int &applied;
        ~ResetApplied() { applied = 0; }
    } resetApplied{m_d->appliedState};

    // Translates the controller's flags into the view's own: changed summaries count as changed
    // rows here.
    if (changes & (GridModelController::RowsChanged | GridModelController::SummaryChanged))
        m_d->appliedState |= RowsChanged;

    // A pure repaint is enough for a few cases. SummaryChanged with an empty state gives false and
    // only refills the rows, while FocusedCellChanged alone is neither empty nor RowsChanged and
    // gives true.
    bool relayout = (state != GridViewState() && state != GridViewState(RowsChanged))
        || (changes & (GridModelController::RowsChanged | GridModelController::FilterChanged));
    // Listeners of columnsUpdated are told before the layout pass, so what they change in answer
    // is still laid out by it.
    if ((changes & GridModelController::RowsChanged) || (state & (ColumnsChanged | LayoutChanged))) {
        relayout = true;
        if (state.testFlag(ColumnsChanged))
            emit columnsUpdated();
    }

    // When the focus was moved on purpose, ensureFocus is not asked at all. Otherwise it may have
    // to find the focus a new place after rows changed, and its answer decides whether the
    // comparison below runs.
    const bool focusCheck = state.testFlag(FocusedCellChanged)
        || m_d->controller->ensureFocus(m_d->options && m_d->options->isKeepFocusedRow());

    if (relayout) {
        layout->updateLayout();
    } else {
        // The items let go of their rows above; an open editor's row comes
        // back to its item at once.
        if (changes != GridModelController::ChangeFlags())
            layout->layoutRows(false);
        layout->update();
    }

    if (!focusCheck)
        return;
    // A focus that follows the mouse is never scrolled to.
    const bool followsMouse =
        m_d->selectionTracker && m_d->selectionTracker->activationPolicy() == GridEditor::FocusFollowsMouse;
    // A focus that ensureFocus had to correct does not scroll the view; only a requested move
    // does.
    const bool scroll = state.testFlag(FocusedCellChanged) && !followsMouse;
    // The old values come from the last announced cell, the new ones from the controller.
    const int oldRow = m_d->focusedCell.rowIndex();
    const int newRow = m_d->controller->focusedRowIndex();
    if (newRow != oldRow) {
        if (scroll)
            showRowOnScreen(oldRow, newRow);
        // Row and column are stored and announced one at a time. For a move from row 2, column 1
        // to row 5, column 3, a focusRowChanged handler sees row 5 with column 1, and the column
        // follows with its own signal.
        m_d->focusedCell = GridCell(m_d->controller, newRow, m_d->focusedCell.columnIndex());
        emit focusRowChanged(oldRow, newRow);
    }
    const int oldColumn = m_d->focusedCell.columnIndex();
    const int newColumn = m_d->controller->focusedColumnIndex();
    if (newColumn != oldColumn) {
        if (scroll)
            showColumnOnScreen(oldColumn, newColumn);
        // The row read here is already the new one, stored in the step above.
        m_d->focusedCell = GridCell(m_d->controller, m_d->focusedCell.rowIndex(), newColumn);
        emit focusColumnChanged(oldColumn, newColumn);
        // The headers are painted again because the focused column is another one.
        layout->columnsGP()->update();
    }
    // Runs even if neither index changed, so the selection is brought to the focus again after the
    // rows under it changed.
    if (m_d->selectionTracker && m_d->options && m_d->options->selectionPolicy() != GridViewOptions::NoSelection)
        m_d->selectionTracker->selectTo(newRow, newColumn);
    updateFocusedGP();
}

// Comes before the changes are applied, so the state bits are still in place and are only read
// here; controllerChanged takes them.
void GridViewBase::controllerChanging()
{
    if (isDestroying() || !m_d->layout)
        return;
    GridColumnHeaderLayout *header = m_d->layout->headerLayout();
    if (header && (m_d->state & (ColumnsChanged | LayoutChanged)))
        header->reset();
    m_d->layout->update();
}

// View bits collected so far join the controller's flags in one pass. If this runs inside the
// controller's endUpdate, the view's own endUpdate afterwards finds only bits set since.
void GridViewBase::controllerChanged(GridModelController::ChangeFlags changes)
{
    applyChanges(changes, m_d->takeState());
}

int GridViewBase::actualWidth() const
{
    if (!m_d->layout)
        return 0;
    // A 500 pixel area with 120 pixels fixed at the left gives 380. With the area narrowed to 100
    // the difference is -20, and the result is 0.
    return qMax(0, m_d->layout->columnsViewRect().width() - m_d->layout->fixedLeftExtent());
}

// ---- columns ----

int GridViewBase::getColumnCount() const
{
    return int(m_d->columns.size());
}

GridColumnBase *GridViewBase::getColumn(int index) const
{
    return index >= 0 && index < m_d->columns.size() ? m_d->columns.at(index) : nullptr;
}

// Gives the first match in list order, since several columns may show one model column. Entries
// that are not a GridColumn are passed over.
GridColumnBase *GridViewBase::getColumnByModelColumn(int modelColumn) const
{
    for (GridColumnBase *column : m_d->columns) {
        if (auto *bound = qobject_cast<GridColumn *>(column); bound && bound->modelColumn() == modelColumn)
            return column;
    }
    return nullptr;
}

const QList<GridColumnBase *> &GridViewBase::columns() const
{
    return m_d->columns;
}

// Returns null, with no column added, if there is no model, the model column is out of range or
// the view creates none. The caption falls back to the model's header text and then to a numbered
// one, such as "Column 3" for model column 3.
GridColumnBase *GridViewBase::addColumn(int modelColumn, const QString &caption)
{
    QAbstractItemModel *model = this->model();
    if (!model || modelColumn < 0 || modelColumn >= model->columnCount(m_d->controller->parentIndex()))
        return nullptr;
    ViewUpdateBracket bracket(this);
    QString text = caption;
    if (text.isEmpty())
        text = model->headerData(modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty())
        text = QStringLiteral("Column %1").arg(modelColumn);
    GridColumnBase *column = createColumn(modelColumn, text);
    if (!column)
        return nullptr;
    column->setCaption(text);
    // The column joins the list before its initialize runs, so that code called from there can
    // already find it by index.
    m_d->columns.append(column);
    column->initialize();
    m_d->state |= ColumnsChanged;
    return column;
}

// Adds a column for each model column that has none yet, then sorts the list by model column. With
// columns for 2 and 0 present in a four-column model, 1 and 3 are appended to give 2, 0, 1, 3, and
// the sort makes it 0, 1, 2, 3.
void GridViewBase::addColumns()
{
    QAbstractItemModel *model = this->model();
    if (!model)
        return;
    bool added = false;
    {
        ViewUpdateBracket bracket(this);
        const int count = model->columnCount(m_d->controller->parentIndex());
        for (int modelColumn = 0; modelColumn < count; ++modelColumn) {
            // addColumn stands on the left of the "or" on purpose: the other way round, the first
            // success would keep the remaining columns from being added.
            if (!getColumnByModelColumn(modelColumn))
                added = addColumn(modelColumn, QString()) || added;
        }
    }
    if (!added)
        return;
    // Columns of one model column keep the order they had among themselves.
    auto modelColumnOf = [](const GridColumnBase *column) {
        // Entries without a model column count as -1 and so sort to the front.
        auto *bound = qobject_cast<const GridColumn *>(column);
        return bound ? bound->modelColumn() : -1;
    };
    std::stable_sort(m_d->columns.begin(), m_d->columns.end(),
                     [&](const GridColumnBase *a, const GridColumnBase *b) {
                         return modelColumnOf(a) < modelColumnOf(b);
                     });
    // The sort may have moved any column, so each stored index is dropped.
    for (GridColumnBase *column : std::as_const(m_d->columns))
        column->m_index = -1;
}

// The column leaves the list and the grouped columns before it is finalized and deleted, so
// neither list is left with a pointer to it. An index out of range changes nothing.
bool GridViewBase::removeColumn(int index)
{
    if (index < 0 || index >= m_d->columns.size())
        return false;
    ViewUpdateBracket bracket(this);
    GridColumnBase *column = m_d->columns.takeAt(index);
    // Only the columns behind the gap moved. Removing index 1 of four resets the two now at 1 and
    // 2; the one at 0 keeps its index.
    for (int i = index; i < m_d->columns.size(); ++i)
        m_d->columns.at(i)->m_index = -1;
    m_d->groupColumns.removeAll(column);
    column->finalize();
    delete column;
    m_d->state |= ColumnsChanged;
    return true;
}

void GridViewBase::removeColumns()
{
    ViewUpdateBracket bracket(this);
    // Taking the last one each time means no other column has to shift, and the outer bracket
    // joins all removals into one change.
    while (!m_d->columns.isEmpty())
        removeColumn(int(m_d->columns.size()) - 1);
}

const QList<GridFieldChooserProvider *> &GridViewBase::fieldChooserProviders() const
{
    return m_d->fieldChooserProviders;
}

void GridViewBase::insertFieldChooserProvider(GridFieldChooserProvider *provider)
{
    // From here on the view owns the provider; finalize deletes it.
    if (provider)
        m_d->fieldChooserProviders.prepend(provider);
}

// ---- focus ----

GridRow GridViewBase::focusedRow() const
{
    return m_d->controller ? m_d->controller->focusedRow() : GridRow();
}

int GridViewBase::focusedRowIndex() const
{
    return m_d->controller ? m_d->controller->focusedRowIndex() : -1;
}

int GridViewBase::focusedColumnIndex() const
{
    return m_d->controller ? m_d->controller->focusedColumnIndex() : -1;
}

const GridCell &GridViewBase::focusedCell() const
{
    // May lag behind the controller's focus until applyChanges has compared them.
    return m_d->focusedCell;
}

// ---- virtual operations ----

void GridViewBase::beginUpdate()
{
    // The controller keeps the nesting; without one there is no bracket to open.
    if (m_d->controller)
        m_d->controller->beginUpdate();
}

// Only the end that leaves the controller no longer updating goes on to apply. This picks up bits
// the view set itself, for which the controller has no change to report.
void GridViewBase::endUpdate()
{
    if (!m_d->controller)
        return;
    m_d->controller->endUpdate();
    if (m_d->controller->isDataUpdating() || isDestroying())
        return;
    applyChanges(GridModelController::ChangeFlags(), m_d->takeState());
}

int GridViewBase::getColumnHeight(const GridColumnBase *column) const
{
    Q_UNUSED(column);
    // Gives the same height for every column, or -1 while there are no options.
    return m_d->options ? m_d->options->columnHeight() : -1;
}

GridColumn *GridViewBase::getFirstColumn() const
{
    // Null as the starting column asks for the first one; getLastColumn uses the same convention
    // from the other end.
    return getNextColumn(nullptr);
}

GridColumn *GridViewBase::getLastColumn() const
{
    return getPrevColumn(nullptr);
}

GridColumn *GridViewBase::getNextColumn(const GridColumn *column) const
{
    GridColumnHeaderLayout *header = m_d->layout ? m_d->layout->headerLayout() : nullptr;
    // Null at the end of the header, without a header layout, or if the neighbour is not a
    // GridColumn.
    return header ? qobject_cast<GridColumn *>(header->getNextColumn(column)) : nullptr;
}

GridColumn *GridViewBase::getPrevColumn(const GridColumn *column) const
{
    GridColumnHeaderLayout *header = m_d->layout ? m_d->layout->headerLayout() : nullptr;
    return header ? qobject_cast<GridColumn *>(header->getPrevColumn(column)) : nullptr;
}

bool GridViewBase::hasVisibleParent(const GridColumnBase *column) const
{
    Q_UNUSED(column);
    return true;
}

// The controller, the tracker and the options come before the layout, which is handed the view and
// may ask for them. A view whose createLayout gives null still works, but has nothing to show.
void GridViewBase::initialize()
{
    m_d->controller = m_d->grid->createController(new GridViewInterfaceImpl(this));
    m_d->selectionTracker = std::make_unique<GridViewSelectionTracker>(this);
    m_d->options = new GridViewOptions(this);
    m_d->layout = createLayout();
    if (m_d->layout)
        m_d->layout->initialize(this);
    createActions();
}

// Takes the view apart against the order of its parts' dependence: first the model, then panels
// and editing, then the columns, and the layout only after them, since a column being destroyed
// still has to be reported to it.
void GridViewBase::finalize()
{
    setPendingClick(nullptr);
    if (m_d->controller) {
        {
            // A bracket of its own, closed before the panel is hidden, so the loss of the model is
            // dealt with first.
            ViewUpdateBracket bracket(this);
            m_d->controller->setModel(nullptr, QModelIndex());
        }
        hideFilterPanel();
        {
            ViewUpdateBracket bracket(this);
            cancelEditing();
        }
        removeColumns();
    }
    removeActions();
    m_d->selectionTracker.reset();
    delete m_d->layout;
    // Set to null at once because the other methods test this pointer before using the tree.
    m_d->layout = nullptr;
    delete m_d->filterDialog;
    delete m_d->controller;
    // Also the mark by which the destructor knows that finalize is done.
    m_d->controller = nullptr;
    qDeleteAll(m_d->fieldChooserProviders);
    m_d->fieldChooserProviders.clear();
}

void GridViewBase::updateControllerModel()
{
}

int GridViewBase::getVisualIndex(const GridColumnBase *column) const
{
    return m_d->layout ? m_d->layout->getVisualIndex(column) : -1;
}

void GridViewBase::setVisualIndex(const GridColumnBase *column, int visualIndex)
{
    if (!m_d->layout)
        return;
    ViewUpdateBracket bracket(this);
    // Read before the move, as the signal reports where the column came from. The signal goes out
    // inside the bracket, before the new layout has been applied by it.
    const int old = getVisualIndex(column);
    m_d->layout->setVisualIndex(column, visualIndex);
    emit columnMoved(column, old);
}

int GridViewBase::getColumnRowIndex(const GridColumn *column) const
{
    Q_UNUSED(column);
    // The headers form a single row here, so every column is in row 0.
    return 0;
}

// A handler that marks the error handled suppresses the message box. Otherwise the box shows the
// description as the arguments hold it after the handlers ran.
void GridViewBase::raiseError(const QString &error, const QString &description)
{
    ErrorEventArgs args(this, error, description);
    emit this->error(&args);
    if (args.isHandled())
        return;
    QMessageBox::critical(m_d->grid, error, args.description(), QMessageBox::Ok);
}

void GridViewBase::columnDestroying(GridColumnBase *column)
{
    // The column's cells go: none of them may be left in edit mode.
    if (m_d->editingCellPrimitive && m_d->editingCellPrimitive->column() == column)
        cancelEditing();
    // A kept filter dialog lists the columns by index and hosts their editors.
    destroyFilterDialog();
    // The layout hears of it last, when neither an open editor nor the filter dialog needs the
    // column any more.
    if (m_d->layout)
        m_d->layout->columnRemoved(column);
}

void GridViewBase::columnWidthChanged(GridColumnBase *column)
{
    Q_UNUSED(column);
}

// The options object is told first, so the layout pass that follows measures with the new values.
// A view being destroyed stops there.
void GridViewBase::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    if (m_d->options)
        m_d->options->updateOptions(changes);
    if (isDestroying())
        return;
    if (GridFindPanelPrimitive *findPanel = m_d->layout ? m_d->layout->findPanelGP() : nullptr)
        findPanel->updateStyle();
    ViewUpdateBracket bracket(this);
    m_d->state |= GridViewState(LayoutChanged) | MetricsChanged;
}

GridViewPrimitiveBase *GridViewBase::createLayout()
{
    // The base has no primitive tree of its own; a derived view supplies one.
    return nullptr;
}

void GridViewBase::focusInEvent(QFocusEvent *event)
{
    Q_UNUSED(event);
    // A repaint of the rows is enough, since gaining or losing the keyboard focus moves nothing.
    if (m_d->layout)
        m_d->layout->centralRowsGP()->update();
}

void GridViewBase::focusOutEvent(QFocusEvent *event)
{
    Q_UNUSED(event);
    if (m_d->layout)
        m_d->layout->centralRowsGP()->update();
}

// Takes ownership of the new record. Without the test for the same pointer, the record would be
// deleted and then kept.
void GridViewBase::setOptions(GridViewOptions *options)
{
    if (options == m_d->options)
        return;
    delete m_d->options;
    m_d->options = options;
}

// ---- zoom and printing ----

void GridViewBase::zoomIn()
{
    if (!m_d->options || !m_d->options->isZoomEnabled())
        return;
    // Steps of 0.25 with a ceiling: from 2.9 the sum 3.15 is cut to 3.0.
    m_d->options->setZoomFactor(qMin(3.0, m_d->options->zoomFactor() + 0.25));
}

void GridViewBase::zoomOut()
{
    if (!m_d->options || !m_d->options->isZoomEnabled())
        return;
    // The floor equals one step, so the factor stays above zero: from 0.4 the result is 0.25, not
    // 0.15.
    m_d->options->setZoomFactor(qMax(0.25, m_d->options->zoomFactor() - 0.25));
}

void GridViewBase::print(QPrinter *printer)
{
    if (!m_d->layout || !printer)
        return;
    // Lives until the end of the method and so covers the whole printout.
    const GridPaintingMark painting(m_d->grid);
    m_d->layout->print(printer);
}

void GridViewBase::printAreaRequested(QPrinter *printer)
{
    print(printer);
}

// The dialog draws its pages by asking for them through paintRequested, which it may emit again
// when the page setup changes. Printer and dialog live on the stack, which works because exec
// returns only once the dialog is closed.
void GridViewBase::printPreview()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintPreviewDialog dialog(&printer, m_d->grid);
    connect(&dialog, SIGNAL(paintRequested(QPrinter *)), this, SLOT(printAreaRequested(QPrinter *)));
    dialog.exec();
}

// The panel sits in the footer, so the footer is shown with it, and the filter is switched on
// along with the display.
void GridViewBase::showFilterPanel()
{
    if (m_d->layout) {
        m_d->layout->showFooter();
        m_d->layout->footerGP()->setVisibility(true);
    }
    if (GridFilter *userFilter = filter())
        userFilter->setActive(true);
    requestUpdateLayout();
}

// The reverse of showFilterPanel, and also a step of finalize. The dialog and the column popups go
// first, because they are kept only for an active filter.
void GridViewBase::hideFilterPanel()
{
    delete m_d->filterDialog;
    if (m_d->layout) {
        m_d->layout->deleteColumnFilterPopups();
        m_d->layout->hideFooter();
        m_d->layout->footerGP()->setVisibility(false);
        if (GridFilterPanelPrimitive *panel = m_d->layout->filterPanelGP())
            panel->setHistoryVisible(false);
    }
    if (GridFilter *userFilter = filter())
        userFilter->setActive(false);
    requestUpdateLayout();
}

bool GridViewBase::isFilterPanelVisible() const
{
    // The footer's visibility serves as the panel's state, as set by the two methods above.
    return m_d->layout && m_d->layout->footerGP()->visibility();
}

void GridViewBase::showFieldChooser()
{
    // Without a layout or a chooser nothing is shown, but the layout request is still made.
    if (GridFieldChooserPrimitive *chooser = m_d->layout ? m_d->layout->fieldChooserGP() : nullptr)
        chooser->setVisible(true);
    requestUpdateLayout();
}

void GridViewBase::hideFieldChooser()
{
    if (GridFieldChooserPrimitive *chooser = m_d->layout ? m_d->layout->fieldChooserGP() : nullptr)
        chooser->setVisible(false);
    requestUpdateLayout();
}

bool GridViewBase::isFieldChooserVisible() const
{
    const GridFieldChooserPrimitive *chooser = m_d->layout ? m_d->layout->fieldChooserGP() : nullptr;
    return chooser && chooser->isVisible();
}

void GridViewBase::addToolWidget(QWidget *widget)
{
    // The widget is left untouched when the view has no group panel.
    if (GridGroupPanelPrimitive *box = m_d->layout ? m_d->layout->groupPanelGP() : nullptr)
        box->addToolWidget(widget);
    requestUpdateLayout();
}

// Only the size of the rectangle counts, not its position: 200 by 100 gives a diagonal from (0, 0)
// to (200, 100), so the painter must have its origin at the top-left of the target. The start has
// half the colour's brightness, and the end keeps the colour at an alpha of 90 out of 255, about
// 35 percent.
QGradient kvr_createShadeGradient(const QColor &color, const QRect &rect)
{
    QLinearGradient gradient(0, 0, rect.width(), rect.height());
    gradient.setColorAt(0, color.darker(200));
    QColor faint = color;
    faint.setAlpha(90);
    gradient.setColorAt(1, faint);
    return gradient;
}

} // namespace Kavrin
