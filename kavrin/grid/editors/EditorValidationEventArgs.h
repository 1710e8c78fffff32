#pragma once

#include "kavrin/base/BaseEventArgs.h"

#include <QModelIndex>
#include <QString>
#include <QVariant>

namespace Kavrin {

class GridEditor;
class GridModelDataBinding;

// Passed with the view's editorValidating. A handler that decides marks the
// arguments handled; it may declare the value invalid, change the hint shown
// then (empty: none), or replace the value being edited.
class EditorValidationEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    EditorValidationEventArgs(GridEditor *editor, const QVariant &editingValue, const QVariant &editValue);
    ~EditorValidationEventArgs() override;

    GridEditor *editor() const { return m_editor; }
    const QVariant &editingValue() const { return m_editingValue; }
    void setEditingValue(const QVariant &value);
    bool isEditingValueChanged() const { return m_editingValueChanged; }
    // The committed value of the cell.
    const QVariant &editValue() const { return m_editValue; }
    bool isValueValid() const { return m_valueValid; }
    void setValueValid(bool valid) { m_valueValid = valid; }
    const QString &errorHint() const { return m_errorHint; }
    void setErrorHint(const QString &hint) { m_errorHint = hint; }
    GridModelDataBinding *dataBinding() const;
    QModelIndex modelIndex() const;

private:
    GridEditor *m_editor;
    QVariant m_editingValue;
    QVariant m_editValue;
    QString m_errorHint;
    bool m_valueValid = true;
    bool m_editingValueChanged = false;
};

} // namespace Kavrin
