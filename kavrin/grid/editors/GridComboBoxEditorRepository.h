#pragma once

#include "kavrin/grid/editors/GridEditorRepository.h"

namespace Kavrin {

// The data role under which a combo box cell finds its item list: a
// QVariantMap (text to value), a QVariantList or a QStringList. A cell's own
// model data comes first, else the column's default for the role.
constexpr int ComboBoxItemsRole = Qt::UserRole + 100;

class GridComboBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridComboBoxEditorRepository();

    GridEditor *createEditor() override;
    // Also for bindings that make their own values: an empty item list as
    // the column's default, so that every cell has one.
    void initialize(GridViewBase *view, GridModelDataBinding *binding) override;

    // Open editors take it at their next repository update.
    bool isComboBoxEditable() const { return m_comboBoxEditable; }
    void setComboBoxEditable(bool editable) { m_comboBoxEditable = editable; }

private:
    bool m_comboBoxEditable = false;
};

} // namespace Kavrin
