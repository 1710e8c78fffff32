#pragma once

#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/views/GridColumn.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace Kavrin {

class GridEditor;

// Hosts the cell editor of one column outside any grid, always in edit mode,
// so that a dialog takes a value with the same editor that edits the
// column's cells.
class GridEditorWidgetContainer : public QWidget, public GridEditorSite
{
    Q_OBJECT
public:
    explicit GridEditorWidgetContainer(QWidget *parent = nullptr);
    ~GridEditorWidgetContainer() override;

    GridColumn *column() const { return m_column; }
    // Replaces the hosted editor; a null column, or one without repository,
    // leaves the container empty.
    void setColumn(GridColumn *column);
    GridEditor *editor() const { return m_editor; }
    QWidget *editorWidget() const { return m_widget; }

    // The value the user typed, as the editor holds it: a lookup column's
    // key, not the name it shows. False when the editor refuses it; an empty
    // container succeeds and leaves value as it was.
    bool editValue(QVariant &value);
    // Adds to group the comparison of the column with the typed value, as
    // the condition keeps it (the column's filter role). False when the
    // editor refuses the value; without a column nothing is added.
    bool addComparison(GridFilterGroupCondition *group, GridFilterCondition::ValueOperator op);

    // The editor site.
    using QWidget::update;
    void update(bool wholeView) override;
    GridModelDataBinding *dataBinding() const override;
    QModelIndex modelIndex() const override;
    QWidget *widget() const override;
    QRect rect() const override;
    bool isEnabled() const override;
    bool isSelected() const override;
    void initStyleOption(GridEditorStyleOption *option) override;
    void showToolTip(const QString &text) override;
    void setCursor(const QCursor &cursor) override;
    void linkActivated(const QString &anchor) override;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void destroyEditor();

    // A column removed while a kept dialog still shows it leaves the
    // container without a column.
    QPointer<GridColumn> m_column;
    GridEditor *m_editor = nullptr;
    QPointer<QWidget> m_widget;
};

} // namespace Kavrin
