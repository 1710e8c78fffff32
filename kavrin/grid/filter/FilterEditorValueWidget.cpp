/*
 * Shows one comparison as a row of column, operator, value field and remove cross, and keeps the
 * value field in step with the chosen column. Choosing a column hosts it in the field, so loading
 * a condition settles the column first, then the operator, and sets the value last. An edited
 * value reaches the filter editor's modified flag through the container's update().
 */
#include "kavrin/grid/filter/FilterEditorValueWidget.h"

#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/filter/FilterDialog.h"
#include "kavrin/grid/filter/FilterEditor.h"
#include "kavrin/grid/filter/FilterEditorButtons.h"
#include "kavrin/grid/filter/FilterEditorGroupWidget.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/widgets/TextLinkComboBox.h"

namespace Kavrin {

FilterEditorValueContainer::FilterEditorValueContainer(FilterEditor *filterEditor, QWidget *parent)
    : GridEditorWidgetContainer(parent)
    , m_filterEditor(filterEditor)
{
}

void FilterEditorValueContainer::update(bool wholeView)
{
    // There may be no editor, as before a column is hosted. The flag is only raised here, never
    // lowered.
    if (editor() && editor()->isContextModified())
        m_filterEditor->setModified(true);
    GridEditorWidgetContainer::update(wholeView);
}

FilterEditorValueWidget::FilterEditorValueWidget(FilterEditor *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    m_columnBox = new TextLinkComboBox(this);
    m_columnBox->setObjectName(QStringLiteral("columnBox"));
    m_columnBox->setHyperlink(true);
    const QPalette &shade = GridBase::themeManager()->palette();
    m_columnBox->setTextColor(editor->readableColor(shade.color(shade.currentColorGroup(), QPalette::ButtonText)));
    kvr_fillColumnComboBox(editor->view(), m_columnBox);
    // Connected after the box was filled, so filling it hosts no column; load() or the group's
    // appendValue() does that.
    connect(m_columnBox, SIGNAL(currentIndexChanged(int)), this, SLOT(columnsChanged(int)));

    m_operatorBox = new TextLinkComboBox(this);
    m_operatorBox->setObjectName(QStringLiteral("operatorBox"));
    m_operatorBox->setHyperlink(false);
    kvr_fillOperatorComboBox(m_operatorBox);
    m_operatorBox->setTextColor(editor->color());
    connect(m_operatorBox, SIGNAL(currentIndexChanged(int)), this, SLOT(operatorChanged(int)));

    m_value = new FilterEditorValueContainer(editor, this);
    m_value->setObjectName(QStringLiteral("value"));

    m_removeButton = new RemoveButton(this);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setToolTip(GridBase::tr_compatible("Remove Condition"));
    connect(m_removeButton, SIGNAL(clicked()), this, SLOT(removeClicked()));
}

void FilterEditorValueWidget::load(GridFilterValueCondition *condition, const QVariant &value)
{
    const int item = m_columnBox->findData(kvr_filterColumnIndex(m_editor->view(), condition->modelColumn()));
    // Setting the index a box already has emits no signal. With item 0 wanted and 0 current the
    // column would not be hosted, so the slot is called directly.
    if (item >= 0 && item == m_columnBox->currentIndex())
        columnsChanged(item);
    else if (item >= 0)
        m_columnBox->setCurrentIndex(item);
    const int op = m_operatorBox->findData(int(condition->valueOperator()));
    if (op >= 0)
        m_operatorBox->setCurrentIndex(op);
    // Read only now, since choosing the column above decides which editor and binding the field
    // holds.
    GridModelDataBinding *binding = m_value->dataBinding();
    if (!m_value->editor() || !binding)
        return;
    // The editor of a lookup column takes a key. A condition on the names it
    // shows (the column filter's value list keeps those) gives it the key of
    // the first row with that name.
    const bool names = binding->relationMode() == GridModelDataBinding::RelationLookup
                       && condition->modelRole() == binding->displayRole()
                       && binding->displayRole() != binding->filterRole();
    m_value->editor()->updateContext(names && value.isValid() ? binding->relationKey(value) : value);
}

void FilterEditorValueWidget::layoutValue()
{
    QWidget *parts[] = {m_columnBox, m_operatorBox, m_value, m_removeButton};
    int height = 0;
    for (QWidget *part : parts)
        height = qMax(height, part->sizeHint().height());
    // Hints 16, 16, 22 and 17 high make the row 30 high, with the column box at y = 7 and the
    // value field at y = 4. A column box 60 wide puts the operator at x = 65.
    height += 8;
    int x = 0;
    for (QWidget *part : parts) {
        const QSize hint = part->sizeHint();
        part->setGeometry(x, (height - hint.height()) / 2, hint.width(), hint.height());
        x += hint.width() + 5;
    }
    resize(m_removeButton->geometry().right() + 1, height);
}

void FilterEditorValueWidget::columnsChanged(int index)
{
    // Another column can bring an editor of another size; the tree is laid out when the bracket
    // closes, after the swap.
    FilterEditorUpdate update(m_editor);
    GridViewBase *view = m_editor->view();
    GridColumn *column = nullptr;
    // The item's data is the column index in the view, which may differ from its place in the box.
    // An index of -1 leaves column null, and the field is given no column.
    if (view && index >= 0)
        column = qobject_cast<GridColumn *>(view->getColumn(m_columnBox->itemData(index).toInt()));
    m_value->setColumn(column);
}

void FilterEditorValueWidget::operatorChanged(int index)
{
    Q_UNUSED(index);
    // Another operator text changes the row's width. Inside a bracket, as during a group's load(),
    // the layout at its end covers this.
    if (!m_editor->isUpdating())
        m_editor->relayout();
}

void FilterEditorValueWidget::removeClicked()
{
    if (auto *group = qobject_cast<FilterEditorGroupWidget *>(parentWidget()))
        group->removeMember(this);
}

} // namespace Kavrin
