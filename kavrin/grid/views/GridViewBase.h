#pragma once

#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewOptionsAbstract.h"

#include <QFlags>
#include <QFocusEvent>
#include <QFont>
#include <QGradient>
#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QPen>
#include <QPoint>
#include <QString>

class QAbstractItemModel;
class QAction;
class QMenu;
class QMimeData;
class QPrinter;
class QScrollBar;

namespace Kavrin {

class CellClickEventArgs;
class CellMouseClickHandler;
class ColumnClickEventArgs;
class ColumnFilterMenuArgs;
class ColumnGroupArgs;
class ColumnLinkEventArgs;
class ContextMenuEventArgs;
class DragArgs;
class DragDropArgs;
class EditorEventArgs;
class EditorLinkEventArgs;
class EditorValidationEventArgs;
class EditorValueToTextEventArgs;
class ErrorEventArgs;
class GridBase;
class GridColumn;
class GridColumnBase;
class GridEditor;
class GridEditorRepository;
class GridFieldChooserProvider;
class GridFilter;
class GridModelDataBinding;
class GridModelGroup;
class GridSelection;
class GraphicPrimitive;
class GridTableCellPrimitive;
class GridSummaryCellPrimitive;
class GridViewBasePrivate;
class GridViewOptions;
class GridViewPrimitiveBase;
class GridViewSelectionTracker;
class IXmlStreamReader;
class IXmlStreamWriter;
class NewRowEventArgs;
class PreviewRowArgs;
class PreviewRowLinkEventArgs;
class RelationEventArgs;
class RowClickEventArgs;
class RowRemovingEventArgs;
class SummaryGroupTextEventArgs;
class SummaryTextEventArgs;

// The base of every grid view. A view belongs to one grid widget, binds one
// model controller, and owns its columns, options and primitive tree.
//
// Every change that alters what the view shows goes through one bracket:
// beginUpdate, or bits into the view state, endUpdate. The outermost
// endUpdate hands the collected state, with the controller's own change
// flags, to applyChanges once.
class GridViewBase : public QObject
{
    Q_OBJECT
public:
    enum GridViewStateFlag {
        ColumnsChanged = 0x01,
        RowsChanged = 0x02,
        LayoutChanged = 0x04,
        FocusedCellChanged = 0x20,
        MetricsChanged = 0x40,
        Destroying = 0x100,
    };
    Q_DECLARE_FLAGS(GridViewState, GridViewStateFlag)

    // The view's own commands; each is one action of the grid widget.
    enum ActionType {
        ExpandAllAction = 0,
        CollapseAllAction = 1,
        ClearSortingAction = 2,
        SortAscendingAction = 3,
        SortDescendingAction = 4,
        HideColumnAction = 5,
        GroupByColumnAction = 6,
        GroupByBoxAction = 7,
        FieldChooserAction = 8,
        FooterAction = 9,
        GroupFootersAction = 10,
        AlignmentAction = 11,
        AlignLeftAction = 12,
        AlignRightAction = 13,
        AlignCenterAction = 14,
        FilterAction = 15,
        FilterEditorAction = 16,
        FindPanelAction = 17,
        FindNextAction = 18,
        FindPreviousAction = 19,
        ZoomInAction = 20,
        ZoomOutAction = 21,
        RemoveRowAction = 22,
        BestFitAction = 23,
        CopyAction = 24,
        PasteAction = 25,
    };
    Q_ENUM(ActionType)

    explicit GridViewBase(GridBase *grid);
    ~GridViewBase() override;

    // Marks the view destroying, finalizes and deletes it.
    static void destroyView(GridViewBase *view);

    GridBase *grid() const;
    GridViewPrimitiveBase *layout() const;
    GridModelController *modelController() const;
    QAbstractItemModel *model() const;
    GridViewOptions *options() const;
    GridFilter *filter() const;
    GridSelection *selection() const;
    bool isUpdating() const;
    bool isDestroying() const;
    GridViewState state() const;
    // Replaces the collected state (the grid sets exactly Destroying before it
    // lets a view go).
    void setState(GridViewState state);

    void setModel(QAbstractItemModel *model, const QModelIndex &parent = QModelIndex());
    void requestUpdateLayout(bool metrics = false);
    // The next controller change resets the header layout.
    void markColumnsChanged();
    void applyChanges(GridModelController::ChangeFlags changes, GridViewState state);
    void controllerChanging();
    void controllerChanged(GridModelController::ChangeFlags changes);
    // The width of the columns area visible past the columns fixed at the left.
    int actualWidth() const;

    // Columns.
    int getColumnCount() const;
    GridColumnBase *getColumn(int index) const;
    GridColumnBase *getColumnByModelColumn(int modelColumn) const;
    GridColumnBase *addColumn(int modelColumn, const QString &caption);
    bool removeColumn(int index);
    void removeColumns();
    const QList<GridColumnBase *> &columns() const;
    // The first model column whose header text is exactly the name.
    GridColumnBase *addColumn(const QString &modelColumnName, const QString &caption);
    GridColumnBase *getColumnByCaption(const QString &caption) const;
    GridColumn *getColumnByDataBinding(const GridModelDataBinding *binding) const;
    GridColumn *getColumnByModelColumnName(const QString &name) const;
    GridModelDataBinding *getDataBinding(const GridColumnBase *column) const;
    bool isColumnVisible(const GridColumnBase *column) const;
    // The next / previous visible sibling (column or band) in the header.
    GridColumnBase *getNext(const GridColumnBase *column) const;
    GridColumnBase *getPrevious(const GridColumnBase *column) const;
    // The column's editor repository takes its new alignment.
    void textAlignmentChanged(GridColumnBase *column);
    // A new repository for the column's editor kind (the automatic kind
    // chosen by the first row's value), initialized and announced; never null.
    GridEditorRepository *createEditorRepository(const GridColumn *column);
    // Whether the focused column's editor opens for this reason: every bit
    // of the reason must be in its repository's policy.
    bool checkActivationEditorPolicy(GridEditor::ActivationPolicyFlag reason) const;

    // Grouping and sorting. A group index is a position among the grouped
    // columns; -1 ungroups.
    void setColumnGroupIndex(GridColumn *column, int groupIndex, bool caseSensitive, bool localeAware);
    void changeGrouping(GridColumn *column, int groupIndex, bool caseSensitive, bool localeAware);
    void clearGrouping();
    int columnGroupIndex(const GridColumnBase *column) const;
    GridColumnBase *groupColumnByIndex(int groupIndex) const;
    int groupColumnCount() const;
    void setColumnSortOrder(GridColumn *column, SortOrder order, bool caseSensitive, bool localeAware);
    SortOrder getColumnSortOrder(const GridColumn *column) const;
    void clearSorting();

    // The field chooser's providers, in the order its panels show them; the
    // view owns them. A view puts its own in front.
    const QList<GridFieldChooserProvider *> &fieldChooserProviders() const;
    void insertFieldChooserProvider(GridFieldChooserProvider *provider);

    // Focus.
    GridRow focusedRow() const;
    int focusedRowIndex() const;
    int focusedColumnIndex() const;
    // The cell last reported through focusRowChanged and focusColumnChanged.
    const GridCell &focusedCell() const;
    // Moves the focus for a reason (a GridEditor::ActivationPolicyFlag, or
    // 0 for a move of the program's own); an editor whose policy holds the
    // reason opens. False when the move was refused.
    bool setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers,
                      GridEditor::ActivationPolicyFlag reason);
    bool setFocusedRowIndex(int rowIndex, Qt::KeyboardModifiers modifiers, GridEditor::ActivationPolicyFlag reason);
    bool setFocusedColumnIndex(int columnIndex, Qt::KeyboardModifiers modifiers,
                               GridEditor::ActivationPolicyFlag reason);
    GridRow getRow(int rowIndex) const;
    GridRow getRow(const QModelIndex &index) const;
    int getRowCount() const;
    // Scrolls a row into view, at the top of the rows area or at its bottom;
    // pinned rows always show and are left alone.
    void scrollToRow(const GridRow &row, bool atTop);
    void scrollToIndex(const QModelIndex &index, bool atTop);
    // Whether the row shows whole in the scrolled rows area.
    bool isRowShowing(const GridRow &row) const;
    bool isPreviewRowExpanded(const GridRow &row) const;
    void setPreviewRowExpanded(const GridRow &row, bool expanded);
    QScrollBar *horizontalScrollBar() const;
    QScrollBar *verticalScrollBar() const;
    // The click a cell began, from its press to the next press; the view
    // owns it and deletes the one it replaces.
    CellMouseClickHandler *pendingClick() const;
    void setPendingClick(CellMouseClickHandler *handler);
    // Whether the last focus move opened an editor (or cancelled one).
    bool isEditorActivated() const;
    void setEditorActivated(bool activated);
    // Inside applyChanges: what changes now is the view's own doing.
    bool isApplyingChanges() const;

    // In-place editing: at most one cell of the view is edited at a time.
    // Opens the focused cell's editor for a reason, the focused row brought
    // on screen first (unless a new row is being added).
    bool showEditor(GridEditor::ActivationPolicyFlag reason);
    bool isEditing() const;
    // The open editor holds a change not yet written to the model.
    bool isModified() const;
    bool validateEditor();
    // Writes a changed value through the column's binding; true when there
    // was nothing to write. Editing goes on either way.
    bool postEditor();
    // Posts and leaves edit mode; false (still editing) when a handler, the
    // validation or the model refused.
    bool closeEditor();
    // Leaves edit mode, dropping the change.
    void hideEditor();
    // The editor in edit mode and the cell that hosts it; null when idle.
    GridEditor *activeEditor() const;
    GridTableCellPrimitive *editingCell() const;
    // Appends a row to the model and focuses it; it is kept only once
    // something was posted into it (or a newRowEditorClicked handler marked
    // it modified).
    bool showNewRowEditor();
    // Ends adding the row: submitted and kept when changed, else removed.
    bool closeNewRowEditor();
    // Ends adding the row and removes it.
    void hideNewRowEditor();
    bool isNewRowEditing() const;
    // A value was posted to the row being added (it will be kept).
    bool isNewRowModified() const;
    // Selection. Rows are grid row indexes, columns view column indexes;
    // an operator set of 0 changes nothing.
    GridViewSelectionTracker *selectionTracker() const;
    // The rows between the two, and the visible columns between the two on
    // screen; a column index out of range selects whole rows.
    void selectRange(int fromRow, int toRow, int fromColumnIndex, int toColumnIndex,
                     const SelectionOperators &operators);
    void selectRow(int rowIndex, const SelectionOperators &operators);
    // Whole rows; a single-select view takes fromRow alone.
    void selectRowRange(int fromRow, int toRow, const SelectionOperators &operators);

    // Virtual operations, in the order every view keeps them.
    virtual void beginUpdate();
    virtual void endUpdate();
    virtual void addColumns();
    virtual void navigatePageUp(Qt::KeyboardModifiers modifiers);
    virtual void navigatePageDown(Qt::KeyboardModifiers modifiers);
    virtual void navigateTab(Qt::KeyboardModifiers modifiers);
    virtual void navigateBacktab(Qt::KeyboardModifiers modifiers);
    virtual void navigateUp(Qt::KeyboardModifiers modifiers) = 0;
    virtual void navigateDown(Qt::KeyboardModifiers modifiers) = 0;
    virtual void navigateLeft(Qt::KeyboardModifiers modifiers) = 0;
    virtual void navigateRight(Qt::KeyboardModifiers modifiers) = 0;
    virtual QFont getColumnFont(const GridColumnBase *column) const;
    virtual QPen getColumnPen(const GridColumnBase *column) const;
    virtual int getColumnHeight(const GridColumnBase *column) const;
    virtual GridColumn *getFirstColumn() const;
    virtual GridColumn *getLastColumn() const;
    virtual GridColumn *getNextColumn(const GridColumn *column) const;
    virtual GridColumn *getPrevColumn(const GridColumn *column) const;
    virtual bool hasVisibleParent(const GridColumnBase *column) const;
    virtual GridColumnBase *createColumn(int modelColumn, const QString &caption) = 0;
    virtual void initialize();
    virtual void finalize();
    virtual void updateControllerModel();
    virtual int getVisualIndex(const GridColumnBase *column) const;
    virtual void setVisualIndex(const GridColumnBase *column, int visualIndex);
    virtual int getColumnIndex(const GridColumnBase *column) const;
    virtual ItemPosition getColumnFixedPosition(const GridColumnBase *column) const;
    virtual void setColumnFixedPosition(GridColumnBase *column, ItemPosition position);
    virtual int getColumnRowIndex(const GridColumn *column) const;
    virtual void setColumnVisible(GridColumnBase *column, bool visible);
    virtual void raiseError(const QString &error, const QString &description);
    virtual void columnCreated(GridColumnBase *column);
    virtual void columnDestroying(GridColumnBase *column);
    virtual void columnWidthChanged(GridColumnBase *column);
    virtual bool checkMove(const GridColumnBase *column) const;
    virtual bool checkRemove(const GridColumnBase *column) const;
    virtual bool checkGrouping(const GridColumnBase *column) const;
    // The grid-state document's columns section, and one column's element in
    // it; a view with more to keep (bands) writes and reads it around these.
    virtual bool saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags);
    virtual bool loadLayoutFromXML(IXmlStreamReader *reader);
    virtual bool saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer);
    virtual bool loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader);
    virtual void showColumnOnScreen(int oldColumnIndex, int columnIndex) = 0;
    virtual void updateOptions(GridViewOptionsAbstract::Changes changes);
    virtual GridViewPrimitiveBase *createLayout();
    virtual void focusInEvent(QFocusEvent *event);
    virtual void focusOutEvent(QFocusEvent *event);
    virtual bool hasGroupingIndent(const GridColumnBase *column) const;

    // Brings the row the focus moved to on screen: moving up puts it at the
    // top, moving down at the bottom.
    virtual void showRowOnScreen(int oldRowIndex, int rowIndex);

    // The view's actions, alive from initialize to finalize.
    const QMap<ActionType, QAction *> &actions() const;
    QAction *action(ActionType type) const;
    // The primitive under the context menu while it runs; null otherwise,
    // and as soon as that primitive is deleted.
    GraphicPrimitive *contextPrimitive() const;
    // The summary type menu of the group or footer summary cell at a
    // viewport position; nothing elsewhere.
    void showSummaryContextMenu(const QPoint &pos);

    void print(QPrinter *printer);

    // Grid rows leave the model through removeModelIndexes; false while a new
    // row is edited, for an invalid row, or when the removal was refused.
    bool removeRow(const GridRow &row);
    bool removeRowByIndex(int rowIndex);
    bool removeRows(const GridRow &row, int count);
    bool removeRowsByIndex(int rowIndex, int count);

    // The whole grid-state document ("Kavrin:GridStorage"); the columns
    // section comes from saveLayoutToXML. False when a part could not be
    // written, or at the first part read that does not fit; what was read
    // before stays applied. Values a file cannot sensibly hold (negative or
    // non-finite widths, unknown sort orders, group indexes below -1) are
    // ignored as if absent; a zoom is kept within 0.25 to 4.
    bool saveToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags);
    bool loadFromXML(IXmlStreamReader *reader);
    // The parts of the document a view kind's sections are made of: the
    // alignment, elide mode and visibility of a column or band as attributes
    // of the current element, and the "Kavrin:Misc" section.
    bool saveColumnBaseLayout(const GridColumnBase *column, IXmlStreamWriter *writer);
    bool loadColumnBaseLayout(GridColumnBase *column, IXmlStreamReader *reader);
    bool saveMiscToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags);
    bool loadMiscFromXML(IXmlStreamReader *reader);
    // The grid-state section "Kavrin:FindPanel": the search text, filtering
    // by matches and case sensitivity, written only while the panel is open.
    // Loading stands on the section's start element, opens the panel with
    // the settings and leaves the reader after the element.
    bool saveFindPanelToXML(IXmlStreamWriter *writer) const;
    bool loadFindPanelFromXML(IXmlStreamReader *reader);

    // Finding: the find panel's search, from the first row forwards; filter
    // keeps only the rows with a match.
    void find(const QString &text, Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive, bool filter = false);
    void findClear();

    // A widget of the application's at the right end of the group-by box,
    // left of the box's own buttons. The widget is shown on the grid's
    // viewport but stays the application's: the grid never deletes it, and
    // gives it back to its former parent, hidden, when the view goes. The
    // application may delete it at any time.
    void addToolWidget(QWidget *widget);

public Q_SLOTS:
    void expandAll();
    void collapseAll();
    void groupByBox();
    void showHideFooter();
    void showHideGroupFooters();
    void zoomIn();
    void zoomOut();
    void printAreaRequested(QPrinter *printer);
    void printPreview();
    void showFilterPanel();
    void hideFilterPanel();
    bool isFilterPanelVisible() const;
    // The "Custom Filter" dialog on the focused column. The dialog is kept,
    // with the user's entries, while the filter is active.
    void executeFilterDialog();
    // The filter editor over the active filter's condition; it applies its
    // tree itself.
    void showFilterEditor();
    // Needs the option findEnabled; filterActive switches filtering by
    // matches on. Hiding clears the text and the filter.
    void showFindPanel(bool filterActive = false);
    void hideFindPanel(bool cancel = false);
    bool isFindPanelVisible() const;
    // The next or previous match from the focused cell, wrapping around.
    void findNext();
    void findPrevious();
    // The field chooser, at the right edge of the view.
    void showFieldChooser();
    void hideFieldChooser();
    bool isFieldChooserVisible() const;
    // Best-fit widths for every column, then a new layout.
    void bestFit(Kavrin::BestFitMode mode = Kavrin::BestFitMode(Kavrin::BestFitHeader | Kavrin::BestFitRowsOnScreen));
    // The view's context menu for what lies at a viewport position.
    void showContextMenu(const QPoint &pos);
    // The selected cells to the clipboard: the model's own data, an HTML
    // table and tab-separated text.
    void copy();
    // The clipboard below the focused row: through the model's drop when it
    // takes it, else as new rows from tab-separated text.
    void paste();
    // Adds every row to the selection; nothing without columns.
    void selectAll();
    void deselectAll();
    // The summary a footer or group summary cell shows, in one controller
    // bracket; nothing for a null cell.
    void summaryNone(Kavrin::GridSummaryCellPrimitive *cell);
    void summarySum(Kavrin::GridSummaryCellPrimitive *cell);
    void summaryMin(Kavrin::GridSummaryCellPrimitive *cell);
    void summaryMax(Kavrin::GridSummaryCellPrimitive *cell);
    void summaryCount(Kavrin::GridSummaryCellPrimitive *cell);
    void summaryAvg(Kavrin::GridSummaryCellPrimitive *cell);

Q_SIGNALS:
    void columnClicked(Kavrin::ColumnClickEventArgs *args);
    void rowClicked(Kavrin::RowClickEventArgs *args);
    void rowDblClicked(Kavrin::RowClickEventArgs *args);
    void cellClicked(Kavrin::CellClickEventArgs *args);
    void cellDblClicked(Kavrin::CellClickEventArgs *args);
    void summaryCalculated();
    void contextMenu(Kavrin::ContextMenuEventArgs *args);
    void error(Kavrin::ErrorEventArgs *args);
    void columnsUpdated();
    void columnMoved(const Kavrin::GridColumnBase *column, int fromVisualIndex);
    void columnVisibleChanged(Kavrin::GridColumnBase *column, bool visible);
    void groupExpanding(Kavrin::GridModelGroup *group, bool &allow);
    void groupExpanded(Kavrin::GridModelGroup *group);
    void groupCollapsing(Kavrin::GridModelGroup *group, bool &allow);
    void groupCollapsed(Kavrin::GridModelGroup *group);
    void rowRemoving(Kavrin::RowRemovingEventArgs *args);
    void filterActivated();
    void filterDeactivated();
    void columnFilterMenuUpdating(Kavrin::ColumnFilterMenuArgs *args);
    void columnFilterMenuUpdated(Kavrin::ColumnFilterMenuArgs *args);
    void focusRowChanged(int oldRowIndex, int rowIndex);
    void focusColumnChanged(int oldColumnIndex, int columnIndex);
    void editorRepositoryCreated(const Kavrin::GridColumn *column, Kavrin::GridEditorRepository *repository);
    void editorCreated(Kavrin::GridEditor *editor);
    void editorDestroying(Kavrin::GridEditor *editor);
    void editorModifying(Kavrin::GridEditor *editor);
    void editorEditModeChanged(Kavrin::GridEditor *editor);
    void editorUpdated(Kavrin::GridEditor *editor);
    void editorStarting(Kavrin::EditorEventArgs *args);
    void editorStarted(Kavrin::EditorEventArgs *args);
    void editorStoping(Kavrin::EditorEventArgs *args);
    void editorStoped(Kavrin::EditorEventArgs *args);
    void editorValidating(Kavrin::EditorValidationEventArgs *args);
    void editorPosting(Kavrin::EditorEventArgs *args);
    void editorPosted(Kavrin::EditorEventArgs *args);
    void editorValueToText(Kavrin::EditorValueToTextEventArgs *args);
    void relationConnecting(Kavrin::RelationEventArgs *args);
    void startDragDrop(Kavrin::DragArgs *args);
    void endDragDrop(Kavrin::DragArgs *args);
    void checkDragDrop(Kavrin::DragDropArgs *args);
    void dragDrop(Kavrin::DragDropArgs *args);
    void newRowEditorClicked(Kavrin::NewRowEventArgs *args);
    void startGrouping(Kavrin::ColumnGroupArgs *args);
    void groupingChanged();
    void sortingChanged();
    void selectionChanged(Kavrin::GridSelection *selection, Kavrin::GridSelection *oldSelection);
    void zoomChanged(int value);
    void summaryFooterTextChanging(Kavrin::SummaryTextEventArgs *args);
    void summaryGroupTextChanging(Kavrin::SummaryGroupTextEventArgs *args);
    void previewLinkActivated(Kavrin::PreviewRowLinkEventArgs *args);
    void columnLinkActivated(Kavrin::ColumnLinkEventArgs *args);
    void editorLinkActivated(Kavrin::EditorLinkEventArgs *args);
    void previewRowChanged(Kavrin::PreviewRowArgs *args);

protected:
    // Leaves edit mode without posting.
    void cancelEditing();
    // Opens the focused cell's editor for the reason. A handler of
    // editorStarting that marks it handled keeps it closed (true all the same).
    bool showEditorInternal(GridEditor::ActivationPolicyFlag reason);
    // Posts, then leaves edit mode; false keeps editing.
    bool closeEditorInternal();
    // The column's cells and editors are made anew from its current repository.
    void resetEditor(const GridColumn *column);
    // One keyboard step across rows or columns; the views map their arrow
    // keys onto these by orientation.
    void doNavigateNextRow(Qt::KeyboardModifiers modifiers);
    void doNavigatePrevRow(Qt::KeyboardModifiers modifiers);
    void doNavigateNextColumn(Qt::KeyboardModifiers modifiers);
    void doNavigatePrevColumn(Qt::KeyboardModifiers modifiers);
    // Gives primitive focus to what shows the focused cell.
    void updateFocusedGP();
    // A view kind's own options replace the base record (which is deleted).
    void setOptions(GridViewOptions *options);
    GridViewBasePrivate *kvr_d() const { return m_d; }
    void removeSelectedRows();
    // Rows are grouped by parent; each parent's rows go through
    // removeModelRows. True for an empty list.
    bool removeModelIndexes(const QList<QModelIndex> &indexes);
    // Announces the rows (a handler may veto or edit the list), then removes
    // runs of adjacent rows from the last one up and submits the model.
    bool removeModelRows(const QModelIndex &parent, QList<int> &rows);
    // The indexes as an HTML table and as tab-separated text.
    void addTextToMimeData(QMimeData *mime, const QList<QModelIndex> &indexes);
    void createActions();
    // The theme manager calls it again when the theme changes.
    void setActionIcons();
    void removeActions();
    void showFilterDialog(int columnIndex);
    void destroyFilterDialog();
    // Fills the hash with the menu's entries by summary type.
    QMenu *createSummaryContextMenu(QHash<GridSummary::SummaryType, QAction *> &actions);

private Q_SLOTS:
    // The "Remove Row" command: the selection under a multi-select policy,
    // else the row under the context menu or the focused row.
    void slot_removeRow();
    // The context column's commands: the column of the header (or, for the
    // alignment, the cell) under the context menu.
    void sortNone();
    void sortAscending();
    void sortDescending();
    void hideColumn();
    void groupByColumn();
    void alignLeftAct();
    void alignRightAct();
    void alignCenterAct();
    // One range per column, or whole rows when the list is empty.
    void selectColumnRange(const GridRow &top, const GridRow &bottom, const QList<GridColumn *> &columns,
                           const SelectionOperators &operators);
    void selectCurrentRanges(const QList<GridCellSelectionRange> &ranges, const SelectionOperators &operators);

private:
    friend class GridColumn;
    friend class GridColumnFilterPopup;
    friend class GridViewBasePrivate;
    friend class GridViewInterfaceImpl;
    friend class GridViewPrimitiveBase;
    friend class GridThemeManager;
    friend class GridEditorRepository;
    friend class GridCellDragObject;
    friend class GridTableViewSelectionObject;
    Q_DISABLE_COPY_MOVE(GridViewBase)
    GridViewBasePrivate *m_d;
};

// The gradient behind drag pixmaps: the colour darkened at the top-left,
// faint at the bottom-right.
QGradient kvr_createShadeGradient(const QColor &color, const QRect &rect);

} // namespace Kavrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Kavrin::GridViewBase::GridViewState)
