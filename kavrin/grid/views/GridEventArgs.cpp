/*
 * Builds the argument objects that carry the details of grid events, from clicks and drags to
 * summary texts and editors. The constructors mostly store what the caller passes and compute
 * nothing, so the values have to be right before an object is made. Three derived classes add a
 * link anchor or a group column to a simpler event and hand the rest to its constructor, while the
 * plain drag narrows the drag and drop arguments to the mime data. Two getters, for the preview
 * row's index and the editor's data binding, work out their result from the stored members on each
 * call.
 */
#include "kavrin/grid/views/GridEventArgs.h"

#include "kavrin/grid/views/GridColumn.h"

namespace Kavrin {

CellButtonClickEventArgs::CellButtonClickEventArgs(int buttonIndex, GridTableColumn *column, const GridRow &row)
    : m_buttonIndex(buttonIndex)
    , m_column(column)
    , m_row(row)
{
}

CellButtonClickEventArgs::~CellButtonClickEventArgs() = default;

// Row and column index are joined into one GridCell here, whereas CellButtonClickEventArgs keeps a
// column object and the row side by side.
CellButtonEventArgs::CellButtonEventArgs(const GridRow &row, int columnIndex, int buttonIndex)
    : m_cell(row, columnIndex)
    , m_buttonIndex(buttonIndex)
{
}

CellButtonEventArgs::~CellButtonEventArgs() = default;

CellClickEventArgs::CellClickEventArgs(const GridCell &cell)
    : m_cell(cell)
{
}

CellClickEventArgs::~CellClickEventArgs() = default;

ColumnClickEventArgs::ColumnClickEventArgs(GridColumnBase *column)
    : m_column(column)
{
}

ColumnClickEventArgs::~ColumnClickEventArgs() = default;

ColumnLinkEventArgs::ColumnLinkEventArgs(GridColumnBase *column, const QString &anchor)
    : ColumnClickEventArgs(column)
    , m_anchor(anchor)
{
}

ColumnLinkEventArgs::~ColumnLinkEventArgs() = default;

ColumnFilterMenuArgs::ColumnFilterMenuArgs(GridViewBase *view, GridColumn *column, QAbstractItemModel *model)
    : m_view(view)
    , m_column(column)
    , m_model(model)
{
}

ColumnFilterMenuArgs::~ColumnFilterMenuArgs() = default;

ColumnGroupArgs::ColumnGroupArgs(GridColumnBase *column, int groupIndex)
    : m_column(column)
    , m_groupIndex(groupIndex)
{
}

ColumnGroupArgs::~ColumnGroupArgs() = default;

ContextMenuEventArgs::ContextMenuEventArgs(GridViewBase *view, QMenu *menu, const GridHitInfo &hitInfo)
    : m_view(view)
    , m_menu(menu)
    , m_hitInfo(hitInfo)
{
}

ContextMenuEventArgs::~ContextMenuEventArgs() = default;

DragDropArgs::DragDropArgs(QMimeData *mimeData, int row, int column, const QModelIndex &parent)
    : m_mimeData(mimeData)
    , m_row(row)
    , m_column(column)
    , m_parent(parent)
{
}

DragDropArgs::~DragDropArgs() = default;

// A drag has no drop position, so row and column are -1 and the parent is an invalid index, the
// values Qt's item models use for no particular place.
DragArgs::DragArgs(QMimeData *mimeData)
    : DragDropArgs(mimeData, -1, -1, QModelIndex())
{
}

DragArgs::~DragArgs() = default;

EditorValueToTextEventArgs::EditorValueToTextEventArgs(GridEditorRepository *repository, const QVariant &value)
    : m_repository(repository)
    , m_value(value)
{
}

EditorValueToTextEventArgs::~EditorValueToTextEventArgs() = default;

ErrorEventArgs::ErrorEventArgs(GridViewBase *view, const QString &error, const QString &description)
    : m_view(view)
    , m_error(error)
    , m_description(description)
{
}

ErrorEventArgs::~ErrorEventArgs() = default;

GridCustomDrawEventArgs::GridCustomDrawEventArgs(QPainter *painter, GridCellButtonStyleOption *option)
    : m_painter(painter)
    , m_option(option)
{
}

GridCustomDrawEventArgs::~GridCustomDrawEventArgs() = default;

NewRowEventArgs::NewRowEventArgs() = default;

NewRowEventArgs::~NewRowEventArgs() = default;

PreviewRowArgs::PreviewRowArgs(const GridRow &row, QWidget *widget)
    : m_row(row)
    , m_widget(widget)
{
}

PreviewRowArgs::~PreviewRowArgs() = default;

QModelIndex PreviewRowArgs::index() const
{
    // The index is taken at column 0 of the row. An invalid row is caught first and gives an
    // invalid QModelIndex, so callers test the result with isValid().
    return m_row.isValid() ? m_row.modelIndex(0) : QModelIndex();
}

RowClickEventArgs::RowClickEventArgs(const GridRow &row)
    : m_row(row)
{
}

RowClickEventArgs::~RowClickEventArgs() = default;

PreviewRowLinkEventArgs::PreviewRowLinkEventArgs(const GridRow &row, const QString &anchor)
    : RowClickEventArgs(row)
    , m_anchor(anchor)
{
}

PreviewRowLinkEventArgs::~PreviewRowLinkEventArgs() = default;

// The list is taken by non-const reference, so the caller needs a modifiable named list; a
// temporary does not bind.
RowRemovingEventArgs::RowRemovingEventArgs(GridViewBase *view, QList<int> &rows)
    : m_view(view)
    , m_rows(rows)
{
}

RowRemovingEventArgs::~RowRemovingEventArgs() = default;

SummaryTextEventArgs::SummaryTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type,
                                           const QVariant &value, const QString &text)
    : m_binding(binding)
    , m_text(text)
    , m_type(type)
    , m_value(value)
{
}

SummaryTextEventArgs::~SummaryTextEventArgs() = default;

// The group column comes before the text in this parameter list, but the base expects the text
// straight after the value, so the arguments are not forwarded in their own order.
SummaryGroupTextEventArgs::SummaryGroupTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type,
                                                     const QVariant &value, int modelGroupColumn,
                                                     const QString &text)
    : SummaryTextEventArgs(binding, type, value, text)
    , m_modelGroupColumn(modelGroupColumn)
{
}

SummaryGroupTextEventArgs::~SummaryGroupTextEventArgs() = default;

EditorEventArgs::EditorEventArgs(const GridColumnBase *column, const GridRow &row,
                                 GridEditor::ActivationPolicyFlag activationPolicy)
    : m_column(column)
    , m_row(row)
    , m_activationPolicy(activationPolicy)
{
}

EditorEventArgs::~EditorEventArgs() = default;

GridModelDataBinding *EditorEventArgs::dataBinding() const
{
    // The stored object may be any GridColumnBase, such as a band. The cast gives null for one
    // that is not a GridColumn, and also for a null pointer, so both cases return a null binding.
    const auto *column = qobject_cast<const GridColumn *>(m_column);
    return column ? column->dataBinding() : nullptr;
}

// Link arguments take no activation policy from the caller. The base receives 0, which has no flag
// bit set, so testing it against any nonzero policy flag fails.
EditorLinkEventArgs::EditorLinkEventArgs(const GridColumnBase *column, const GridRow &row, const QString &anchor)
    : EditorEventArgs(column, row, GridEditor::ActivationPolicyFlag(0))
    , m_anchor(anchor)
{
}

EditorLinkEventArgs::~EditorLinkEventArgs() = default;

} // namespace Kavrin
