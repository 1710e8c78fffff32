/*
 * Lets a column's cell editor work in a plain widget by acting as the editor's site. setColumn()
 * creates the editor from the column's repository, puts it in edit mode and fits its widget to the
 * container. A dialog then reads the typed value through editValue(), or has addComparison() put
 * it into a filter group. The site methods answer for a cell that belongs to no row, and the
 * column is checked before use because it may vanish meanwhile.
 */
#include "kavrin/grid/filter/GridEditorWidgetContainer.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QLineEdit>
#include <QToolTip>

namespace Kavrin {

GridEditorWidgetContainer::GridEditorWidgetContainer(QWidget *parent)
    : QWidget(parent)
{
}

GridEditorWidgetContainer::~GridEditorWidgetContainer()
{
    destroyEditor();
}

void GridEditorWidgetContainer::destroyEditor()
{
    if (!m_editor)
        return;
    // The members are cleared first, so a call that comes back to the container while the editor
    // shuts down finds it empty. Edit mode ends before the deletion.
    GridEditor *editor = m_editor;
    m_editor = nullptr;
    m_widget = nullptr;
    if (editor->isEditMode())
        editor->setEditMode(false);
    delete editor;
}

void GridEditorWidgetContainer::setColumn(GridColumn *column)
{
    destroyEditor();
    m_column = column;
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    if (!repository)
        return;

    m_editor = repository->createEditor();
    // The container is the editor's site, so m_column must already be set: dataBinding() and
    // initStyleOption() answer from it.
    m_editor->initEditor(repository, this);
    m_editor->setEditMode(true);
    // With no row to read from, editing starts at the binding's default value.
    if (GridModelDataBinding *binding = column->dataBinding())
        m_editor->updateContext(binding->defaultValue(binding->editRole()));

    m_widget = m_editor->getCellWidget();
    if (!m_widget)
        return;
    m_widget->setAttribute(Qt::WA_NoSystemBackground, false);
    m_widget->setEnabled(true);
    m_widget->show();
    m_widget->setGeometry(0, 0, width(), height());
    // The container takes over the widget's size limits, so a layout treats it like the editor
    // itself. updateGeometry() makes the layout ask for the new size hint.
    setMinimumSize(m_widget->minimumSize());
    setMaximumSize(m_widget->maximumSize());
    updateGeometry();
}

bool GridEditorWidgetContainer::editValue(QVariant &value)
{
    GridModelDataBinding *binding = dataBinding();
    if (!m_editor || !binding)
        return true;
    // The editor validates before its value is read, so a refusal leaves value as it was.
    if (!m_editor->validate())
        return false;
    value = m_editor->getContextValue();
    return true;
}

bool GridEditorWidgetContainer::addComparison(GridFilterGroupCondition *group, GridFilterCondition::ValueOperator op)
{
    QVariant typed;
    // The value is read before group is touched, so a refused one adds nothing.
    if (!editValue(typed))
        return false;
    if (GridModelDataBinding *binding = dataBinding())
        group->addValue(binding->column(), binding->filterRole(), typed, op);
    return true;
}

void GridEditorWidgetContainer::update(bool wholeView)
{
    Q_UNUSED(wholeView);
    QWidget::update();
}

GridModelDataBinding *GridEditorWidgetContainer::dataBinding() const
{
    return m_column ? m_column->dataBinding() : nullptr;
}

// Invalid, since the edited value belongs to no cell of the model.
QModelIndex GridEditorWidgetContainer::modelIndex() const
{
    return QModelIndex();
}

QWidget *GridEditorWidgetContainer::widget() const
{
    return const_cast<GridEditorWidgetContainer *>(this);
}

QRect GridEditorWidgetContainer::rect() const
{
    return QRect(0, 0, width(), height());
}

bool GridEditorWidgetContainer::isEnabled() const
{
    return true;
}

// The editor is told that its cell is selected, while initStyleOption() asks for an unselected
// look.
bool GridEditorWidgetContainer::isSelected() const
{
    return true;
}

void GridEditorWidgetContainer::initStyleOption(GridEditorStyleOption *option)
{
    GridViewBase *view = m_column ? m_column->view() : nullptr;
    if (!view)
        return;
    // Without a repository the option is centred and disabled. GridRow::empty() takes the place of
    // the missing row.
    GridEditorRepository *repository = m_column->editorRepository();
    const int alignment = repository ? int(repository->alignment()) : int(Qt::AlignCenter);
    // Not drawn as a selected cell: the value field looks like any input field.
    kvr_initCellStyleOption(view, option, dataBinding(), GridRow::empty(), view->getColumnIndex(m_column), false,
                            false, repository && repository->isEnabled(), underMouse(), rect(), alignment);
}

void GridEditorWidgetContainer::showToolTip(const QString &text)
{
    QToolTip::showText(mapToGlobal(QPoint(0, 0)), text, nullptr, QRect());
}

void GridEditorWidgetContainer::setCursor(const QCursor &cursor)
{
    QWidget::setCursor(cursor);
}

void GridEditorWidgetContainer::linkActivated(const QString &anchor)
{
    Q_UNUSED(anchor);
}

// An empty container takes the size of a line edit, so it keeps a usual field's height.
QSize GridEditorWidgetContainer::sizeHint() const
{
    if (m_widget)
        return m_widget->sizeHint();
    return QLineEdit().sizeHint();
}

void GridEditorWidgetContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_widget)
        m_widget->setGeometry(0, 0, width(), height());
}

} // namespace Kavrin
