/*
 * Edits a cell through a popup grid over the column's relation model. Entering edit mode builds
 * the combo box and its columns by relation mode, and setValueToWidget then either focuses the row
 * that matches the cell's value (lookup) or filters the grid to the records of the cell's key
 * (detail). In the other direction the combo box's dataChanged signal reaches focusChanged, which
 * turns the focused row back into a value through resolveValue. Painting needs no widget and works
 * from the context value alone.
 */
#include "kavrin/grid/editors/GridTableEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/EditorPopup.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/TableComboBox.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QAbstractItemModel>

namespace Kavrin {

GridTableEditor::GridTableEditor() = default;

GridTableEditor::~GridTableEditor()
{
    // Leaving edit mode resets the pointer to null, so this frees a widget only when the editor is
    // destroyed while still editing.
    delete m_widget;
}

QWidget *GridTableEditor::getCellWidget()
{
    return m_widget;
}

// Gives a binding only when it also has a relation model. Callers can therefore use
// relationModel() unchecked once the result is not null, and treat null as nothing to look up.
GridModelDataBinding *GridTableEditor::relationBinding() const
{
    GridModelDataBinding *binding = editorRepository() ? editorRepository()->dataBinding() : nullptr;
    return binding && binding->relationModel() ? binding : nullptr;
}

void GridTableEditor::createEditModeContext()
{
    m_widget = new TableComboBox(site() ? site()->widget() : nullptr);
    connect(m_widget, &CustomComboBox::dataChanged, this, &GridTableEditor::focusChanged);
    if (GridModelDataBinding *binding = relationBinding()) {
        const GridModelDataBinding::RelationMode mode = binding->relationMode();
        if (mode == GridModelDataBinding::RelationLookup) {
            m_widget->setModel(binding->relationModel());
            // A negative mapping, meaning no display column, falls back to the first column.
            m_widget->setModelColumn(qMax(0, binding->getColumnMapping(Qt::DisplayRole)));
            m_widget->view()->options()->setFocusFollowsMouse(true);
            // A value the relation lacks shows no row at all.
            m_widget->view()->options()->setKeepFocusedRow(false);
            m_widget->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
            addRelationColumns(binding, true);
        } else if (mode == GridModelDataBinding::RelationDetail) {
            // The detail popup is there for working on records, so it places the new row at the
            // top and its columns stay editable; the lookup popup has OK and Cancel because it
            // picks one value.
            m_widget->setModel(binding->relationModel());
            m_widget->view()->options()->setNewRowPlace(AtBeginning);
            m_widget->setPopupButtons(EditorPopup::CrossButton);
            addRelationColumns(binding, false);
        }
    }
    // Runs last because it aligns the lookup's columns, which must already exist by then.
    repositoryUpdated();
}

void GridTableEditor::addRelationColumns(GridModelDataBinding *binding, bool lookup)
{
    GridTableView *view = m_widget->view();
    QAbstractItemModel *model = binding->relationModel();
    // Without a foreign key every column shows, also one without a caption.
    const QString keyName = binding->foreignKeyColumn() != -1 ? binding->foreignKeyColumnName() : QString();
    const int pictureColumn = binding->getColumnMapping(Qt::DecorationRole);
    // The bracket groups the column changes into one update of the view. Every path through the
    // loop uses continue, not return, so endUpdate is always reached.
    view->beginUpdate();
    const int columns = model->columnCount(QModelIndex());
    for (int i = 0; i < columns; ++i) {
        const QString caption = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // The foreign key column is recognised by its header text: with a key column named "Id",
        // the column captioned "Id" is left out of the popup.
        if (binding->foreignKeyColumn() != -1 && caption == keyName)
            continue;
        GridColumn *column = view->addColumn(i, caption);
        if (!lookup || !column)
            continue;
        if (i == pictureColumn)
            column->setEditorType(GridEditor::Picture);
        // A lookup only chooses among rows, so its cells must not open editors of their own.
        column->editorRepository()->setEditable(false);
    }
    view->endUpdate();
}

void GridTableEditor::destroyEditModeContext()
{
    delete m_widget;
    m_widget = nullptr;
}

void GridTableEditor::repositoryUpdated()
{
    // Settings can change while the cell is not being edited; there is no widget to refresh then.
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    GridEditorRepository *repo = editorRepository();
    m_widget->setIcon(repo->icon());
    m_widget->setAlignment(repo->alignment());
    m_widget->setIconAlignment(repo->iconAlignment());
    // The lookup's column of the values the cell shows lines them up as the
    // cell does: names the cell sets left do not stand right in the list.
    const GridModelDataBinding *binding = relationBinding();
    // Only the column whose model column equals the widget's modelColumn() takes the cell's
    // alignment; the other columns keep theirs.
    if (binding && binding->relationMode() == GridModelDataBinding::RelationLookup) {
        for (GridColumnBase *each : m_widget->view()->columns()) {
            auto *column = qobject_cast<GridColumn *>(each);
            if (column && column->dataBinding() && column->dataBinding()->column() == m_widget->modelColumn())
                column->setTextAlignment(repo->alignment());
        }
    }
}

void GridTableEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    // The widget gets the value only in edit mode; the base class receives it in either case, and
    // painting reads it back through getContextValue().
    if (m_editMode)
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridTableEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridModelDataBinding *binding = relationBinding();
    GridTableView *view = m_widget->view();
    if (!binding || !view)
        return;
    GridEditorContextUpdate guard(this);
    writeToWidget(m_widget, [this, binding, view, &value] {
        if (binding->relationMode() == GridModelDataBinding::RelationLookup) {
            Qt::ItemDataRole relationRole = Qt::DisplayRole;
            // Searches the relation for the cell's value. A match can still have no row in the
            // view, so the row is checked separately from the index.
            const QModelIndex found = binding->findRelationModelIndex(value, binding->displayRole(), relationRole);
            const GridRow row = found.isValid() ? view->getRow(found) : GridRow();
            if (row.isValid()) {
                view->setFocusedRowIndex(row.rowIndex(), Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
            } else {
                // Clears both focus and selection, otherwise the row of the previously edited
                // value would still look chosen.
                view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
                view->deselectAll();
            }
            // Filling in the cell's own value is not an edit by the user.
            m_widget->setModified(false);
        } else if (binding->relationMode() == GridModelDataBinding::RelationDetail) {
            showDetails(binding, value);
        }
    });
}

void GridTableEditor::showDetails(GridModelDataBinding *binding, const QVariant &key)
{
    // Prepares the popup's grid for one key: default value for new rows, then the filter, then a
    // refresh that applies it. For key 7 the grid lists the rows whose foreign key column equals
    // 7, and a row added there starts with 7, so it belongs to the same key.
    GridModelController *controller = m_widget->view()->modelController();
    const int keyColumn = binding->foreignKeyColumn();
    // New detail rows start with the key.
    if (GridModelDataBinding *keyBinding = controller->getDataBinding(keyColumn))
        keyBinding->setDefaultValue(key, Qt::EditRole);
    GridFilter *filter = controller->relationFilter();
    // The same filter object serves every key, so the condition for the previous key is dropped
    // before the new one is built.
    filter->clear();
    auto *condition = new GridFilterGroupCondition(filter);
    condition->addValue(keyColumn, binding->foreignKeyRole(), key, GridFilterCondition::EqualOperator);
    filter->setCondition(condition, false);
    filter->setActive(true);
    controller->refresh();
    // Kept for resolveValue, which hands this key back as the cell's value in detail mode.
    m_detailKey = key;
    // The field names the key as the cell does, whichever record is focused.
    m_widget->setFixedText(detailText(binding, key));
}

QString GridTableEditor::detailText(GridModelDataBinding *binding, const QVariant &key) const
{
    // Without a foreign key a key is no row number here: it names no record.
    if (binding && binding->foreignKeyColumn() != -1) {
        const QVariant name = binding->relationValue(key, Qt::DisplayRole);
        // A key that has no detail records yet gives no name, and the text falls back to the key
        // itself.
        if (name.isValid())
            return editorRepository()->valueToText(name);
    }
    return editorRepository()->valueToText(key);
}

void GridTableEditor::focusChanged()
{
    // Changes the editor makes to the widget itself, such as focusing the matching row, must not
    // come back as a new value from the user.
    if (isContextUpdating())
        return;
    // Stays -1 when there is no view or no valid focused row. resolveValue then leaves the value
    // untouched, and an invalid QVariant is reported as the edited value.
    int index = -1;
    if (GridTableView *view = m_widget ? m_widget->view() : nullptr) {
        const GridRow row = view->focusedRow();
        // Takes the row in the model, not the position in the view, because resolveValue reads the
        // relation model with it.
        if (row.isValid())
            index = row.modelIndex(0).row();
    }
    QVariant value;
    resolveValue(index, value);
    editingValueUpdated(value, true);
}

void GridTableEditor::resolveValue(int index, QVariant &value) const
{
    if (!m_widget || index < 0)
        return;
    GridModelDataBinding *binding = relationBinding();
    if (!binding)
        return;
    if (binding->relationMode() == GridModelDataBinding::RelationLookup) {
        // Without a foreign key the row number itself is the value: row 3 gives 3. With one, the
        // value is read from that row's key column, so if row 3 holds 42 there, the result is 42.
        const int keyColumn = binding->foreignKeyColumn();
        value = keyColumn == -1 ? QVariant(index)
                                : binding->relationModel()
                                      ->index(index, keyColumn, binding->relationParentIndex())
                                      .data(binding->foreignKeyRole());
    } else if (binding->relationMode() == GridModelDataBinding::RelationDetail) {
        // Moving among the detail records does not change the cell: any row gives back the key the
        // popup was opened for.
        value = m_detailKey;
    }
}

void GridTableEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    // Takes the binding directly instead of through relationBinding(), so the mode is known even
    // without a relation model.
    GridModelDataBinding *binding = editorRepository()->dataBinding();
    const bool detail = binding && binding->relationMode() == GridModelDataBinding::RelationDetail;
    paintSimpleText(painter, option,
                    detail ? detailText(binding, getContextValue())
                           : editorRepository()->valueToText(getContextValue()));
}

} // namespace Kavrin
