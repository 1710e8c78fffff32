#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"

class QComboBox;

namespace Kavrin {

class GridComboBoxEditorRepository;

// Picks a cell's value from the cell's item list, or in a lookup column from
// the rows of the relation model. The cell paints the value itself (for a
// list item its position), not the item's text.
class GridComboBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridComboBoxEditor();
    ~GridComboBoxEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;

    // The value the item at index stands for.
    void resolveValue(int index, QVariant &value) const;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void currentIndexChanged(int index);

private:
    GridComboBoxEditorRepository *repository() const;
    void fillFromItems(const QVariant &items, const QVariant &value);

    QComboBox *m_widget = nullptr;
};

} // namespace Kavrin
