#pragma once

// The argument records the grid's views and columns pass with their signals.
// The emitter builds one on its stack, emits, and then reads back the handled
// flag and whatever a handler changed; handlers never keep the pointer.

#include "kavrin/base/BaseEventArgs.h"
#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridCellButtonStyleOption.h"
#include "kavrin/grid/views/GridHitInfo.h"

#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QMenu;
class QMimeData;
class QPainter;
class QWidget;

namespace Kavrin {

class GridColumn;
class GridColumnBase;
class GridEditorRepository;
class GridModelDataBinding;
class GridTableColumn;
class GridViewBase;

class CellButtonClickEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    CellButtonClickEventArgs(int buttonIndex, GridTableColumn *column, const GridRow &row);
    ~CellButtonClickEventArgs() override;

    int buttonIndex() const { return m_buttonIndex; }
    GridTableColumn *column() const { return m_column; }
    const GridRow &row() const { return m_row; }

private:
    int m_buttonIndex;
    GridTableColumn *m_column;
    GridRow m_row;
};

// A cell's button being set up: a handler may disable it.
class CellButtonEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    CellButtonEventArgs(const GridRow &row, int columnIndex, int buttonIndex);
    ~CellButtonEventArgs() override;

    GridRow row() const { return m_cell.row(); }
    int columnIndex() const { return m_cell.columnIndex(); }
    QModelIndex modelIndex() const { return m_cell.modelIndex(); }
    int buttonIndex() const { return m_buttonIndex; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    GridCell m_cell;
    int m_buttonIndex;
    bool m_enabled = true;
};

class CellClickEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    explicit CellClickEventArgs(const GridCell &cell);
    ~CellClickEventArgs() override;

    const GridCell &cell() const { return m_cell; }

private:
    GridCell m_cell;
};

class ColumnClickEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    explicit ColumnClickEventArgs(GridColumnBase *column);
    ~ColumnClickEventArgs() override;

    GridColumnBase *column() const { return m_column; }

private:
    GridColumnBase *m_column;
};

class ColumnLinkEventArgs : public ColumnClickEventArgs
{
    Q_OBJECT
public:
    ColumnLinkEventArgs(GridColumnBase *column, const QString &anchor);
    ~ColumnLinkEventArgs() override;

    const QString &anchor() const { return m_anchor; }

private:
    QString m_anchor;
};

class ColumnFilterMenuArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    ColumnFilterMenuArgs(GridViewBase *view, GridColumn *column, QAbstractItemModel *model);
    ~ColumnFilterMenuArgs() override;

    GridViewBase *view() const { return m_view; }
    GridColumn *column() const { return m_column; }
    QAbstractItemModel *model() const { return m_model; }

private:
    GridViewBase *m_view;
    GridColumn *m_column;
    QAbstractItemModel *m_model;
};

class ColumnGroupArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    ColumnGroupArgs(GridColumnBase *column, int groupIndex);
    ~ColumnGroupArgs() override;

    GridColumnBase *column() const { return m_column; }
    int groupIndex() const { return m_groupIndex; }

private:
    GridColumnBase *m_column;
    int m_groupIndex;
};

// Before a context menu shows: handlers may add actions, or suppress the menu.
class ContextMenuEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    ContextMenuEventArgs(GridViewBase *view, QMenu *menu, const GridHitInfo &hitInfo);
    ~ContextMenuEventArgs() override;

    GridViewBase *view() const { return m_view; }
    QMenu *contextMenu() const { return m_menu; }
    const GridHitInfo &hitInfo() const { return m_hitInfo; }

private:
    GridViewBase *m_view;
    QMenu *m_menu;
    GridHitInfo m_hitInfo;
};

// A drop of mime data on the grid: handlers may change what is offered and
// refuse the drop.
class DragDropArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    DragDropArgs(QMimeData *mimeData, int row, int column, const QModelIndex &parent);
    ~DragDropArgs() override;

    QMimeData *mimeData() const { return m_mimeData; }
    void setMimeData(QMimeData *mimeData) { m_mimeData = mimeData; }
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    Qt::DropAction defaultDropAction() const { return m_defaultDropAction; }
    void setDefaultDropAction(Qt::DropAction action) { m_defaultDropAction = action; }
    int row() const { return m_row; }
    int column() const { return m_column; }
    const QModelIndex &parentIndex() const { return m_parent; }
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }

private:
    QMimeData *m_mimeData;
    Qt::DropActions m_supportedDropActions = Qt::CopyAction | Qt::MoveAction;
    Qt::DropAction m_defaultDropAction = Qt::CopyAction;
    int m_row;
    int m_column;
    QModelIndex m_parent;
    bool m_accepted = true;
};

// A drag of rows or cells out of the grid.
class DragArgs : public DragDropArgs
{
    Q_OBJECT
public:
    explicit DragArgs(QMimeData *mimeData);
    ~DragArgs() override;

    const QList<QModelIndex> &indexes() const { return m_indexes; }
    void setIndexes(const QList<QModelIndex> &indexes) { m_indexes = indexes; }
    const QPixmap &pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }

private:
    QList<QModelIndex> m_indexes;
    QPixmap m_pixmap;
};

// A repository turning a value into display text: the handler's text replaces it.
class EditorValueToTextEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    EditorValueToTextEventArgs(GridEditorRepository *repository, const QVariant &value);
    ~EditorValueToTextEventArgs() override;

    GridEditorRepository *repository() const { return m_repository; }
    const QVariant &value() const { return m_value; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    GridEditorRepository *m_repository;
    QVariant m_value;
    QString m_text;
};

class ErrorEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    ErrorEventArgs(GridViewBase *view, const QString &error, const QString &description);
    ~ErrorEventArgs() override;

    GridViewBase *view() const { return m_view; }
    const QString &error() const { return m_error; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

private:
    GridViewBase *m_view;
    QString m_error;
    QString m_description;
};

class GridCustomDrawEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    GridCustomDrawEventArgs(QPainter *painter, GridCellButtonStyleOption *option);
    ~GridCustomDrawEventArgs() override;

    QPainter *painter() const { return m_painter; }
    GridCellButtonStyleOption *option() const { return m_option; }

private:
    QPainter *m_painter;
    GridCellButtonStyleOption *m_option;
};

class NewRowEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    NewRowEventArgs();
    ~NewRowEventArgs() override;

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

private:
    bool m_modified = false;
};

// A preview row shown for a row: a handler may give the widget to show in it.
class PreviewRowArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    PreviewRowArgs(const GridRow &row, QWidget *widget);
    ~PreviewRowArgs() override;

    const GridRow &row() const { return m_row; }
    // The row's model index of column 0; invalid for an invalid row.
    QModelIndex index() const;
    QWidget *widget() const { return m_widget; }
    void setWidget(QWidget *widget) { m_widget = widget; }

private:
    GridRow m_row;
    QWidget *m_widget;
};

class RowClickEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    explicit RowClickEventArgs(const GridRow &row);
    ~RowClickEventArgs() override;

    const GridRow &row() const { return m_row; }

private:
    GridRow m_row;
};

class PreviewRowLinkEventArgs : public RowClickEventArgs
{
    Q_OBJECT
public:
    PreviewRowLinkEventArgs(const GridRow &row, const QString &anchor);
    ~PreviewRowLinkEventArgs() override;

    const QString &anchor() const { return m_anchor; }

private:
    QString m_anchor;
};

// Model rows about to be removed; handled cancels. The row list is the
// emitter's and lives as long as the emission.
class RowRemovingEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    // A handler may change the emitter's list: the rows it leaves are removed.
    RowRemovingEventArgs(GridViewBase *view, QList<int> &rows);
    ~RowRemovingEventArgs() override;

    GridViewBase *view() const { return m_view; }
    const QList<int> &rows() const { return m_rows; }
    QList<int> &rows() { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // The model's index of rows()[i], column 0, under the controller's parent index.
    QModelIndex index(int i) const;

private:
    GridViewBase *m_view;
    QList<int> &m_rows;
};

// A footer summary cell formatting its text. A colour left transparent tells
// the cell that the handler set none.
class SummaryTextEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    SummaryTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type, const QVariant &value,
                         const QString &text);
    ~SummaryTextEventArgs() override;

    GridModelDataBinding *dataBinding() const { return m_binding; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    GridSummary::SummaryType type() const { return m_type; }
    const QVariant &value() const { return m_value; }
    const QColor &textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    Qt::Alignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(Qt::Alignment alignment) { m_textAlignment = alignment; }

private:
    GridModelDataBinding *m_binding;
    QString m_text;
    GridSummary::SummaryType m_type;
    QVariant m_value;
    QColor m_textColor = Qt::transparent;
    QColor m_backgroundColor = Qt::transparent;
    Qt::Alignment m_textAlignment = Qt::AlignRight | Qt::AlignVCenter;
};

class SummaryGroupTextEventArgs : public SummaryTextEventArgs
{
    Q_OBJECT
public:
    SummaryGroupTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type, const QVariant &value,
                              int modelGroupColumn, const QString &text);
    ~SummaryGroupTextEventArgs() override;

    int modelGroupColumn() const { return m_modelGroupColumn; }

private:
    int m_modelGroupColumn;
};

// Editing of a cell: what is edited and why the editor opened.
class EditorEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    EditorEventArgs(const GridColumnBase *column, const GridRow &row,
                    GridEditor::ActivationPolicyFlag activationPolicy);
    ~EditorEventArgs() override;

    const GridColumnBase *column() const { return m_column; }
    const GridRow &row() const { return m_row; }
    GridEditor::ActivationPolicyFlag activationPolicy() const { return m_activationPolicy; }
    // The column's binding when it is bound to the model, else null.
    GridModelDataBinding *dataBinding() const;

private:
    const GridColumnBase *m_column;
    GridRow m_row;
    GridEditor::ActivationPolicyFlag m_activationPolicy;
};

// A link activated in a cell; no activation reason goes with it.
class EditorLinkEventArgs : public EditorEventArgs
{
    Q_OBJECT
public:
    EditorLinkEventArgs(const GridColumnBase *column, const GridRow &row, const QString &anchor);
    ~EditorLinkEventArgs() override;

    const QString &anchor() const { return m_anchor; }

private:
    QString m_anchor;
};

} // namespace Kavrin
