#pragma once

#include "kavrin/grid/filter/GridEditorWidgetContainer.h"

#include <QVariant>
#include <QWidget>

namespace Kavrin {

class FilterEditor;
class GridFilterValueCondition;
class RemoveButton;
class TextLinkComboBox;

// The value field of a comparison in the filter editor: it tells the editor
// when the user changed the value.
class FilterEditorValueContainer : public GridEditorWidgetContainer
{
    Q_OBJECT
public:
    FilterEditorValueContainer(FilterEditor *filterEditor, QWidget *parent = nullptr);

    using GridEditorWidgetContainer::update;
    void update(bool wholeView) override;

private:
    FilterEditor *m_filterEditor;
};

// One comparison of the filter editor: column link, operator, value and a
// remove cross on one line.
class FilterEditorValueWidget : public QWidget
{
    Q_OBJECT
public:
    FilterEditorValueWidget(FilterEditor *editor, QWidget *parent = nullptr);

    FilterEditor *editor() const { return m_editor; }
    TextLinkComboBox *columnBox() const { return m_columnBox; }
    TextLinkComboBox *operatorBox() const { return m_operatorBox; }
    FilterEditorValueContainer *valueContainer() const { return m_value; }
    RemoveButton *removeButton() const { return m_removeButton; }

    // Shows the condition's column and operator with value in the editor.
    void load(GridFilterValueCondition *condition, const QVariant &value);
    void layoutValue();

public Q_SLOTS:
    void columnsChanged(int index);
    void operatorChanged(int index);
    void removeClicked();

private:
    FilterEditor *m_editor;
    TextLinkComboBox *m_columnBox;
    TextLinkComboBox *m_operatorBox;
    FilterEditorValueContainer *m_value;
    RemoveButton *m_removeButton;
};

} // namespace Kavrin
