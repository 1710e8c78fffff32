#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"

namespace Kavrin {

class GridModelDataBinding;
class TableComboBox;

// A cell whose popup is a grid over the column's relation model: in a
// lookup column the focused row gives the cell's value; in a detail column
// the popup shows, and edits, the related records of the cell's key.
class GridTableEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridTableEditor();
    ~GridTableEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    // The value the popup's row at index stands for; value is left alone
    // when there is none.
    void resolveValue(int index, QVariant &value) const;
    // The key whose detail records the popup shows.
    const QVariant &detailKey() const { return m_detailKey; }

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void focusChanged();

private:
    GridModelDataBinding *relationBinding() const;
    void addRelationColumns(GridModelDataBinding *binding, bool lookup);
    void showDetails(GridModelDataBinding *binding, const QVariant &key);
    // What a detail cell shows of its key: the name its first detail record
    // gives (the relation's display column), else the key itself.
    QString detailText(GridModelDataBinding *binding, const QVariant &key) const;

    TableComboBox *m_widget = nullptr;
    QVariant m_detailKey;
};

} // namespace Kavrin
