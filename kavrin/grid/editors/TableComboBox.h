#pragma once

#include "kavrin/grid/editors/CustomComboBox.h"

#include "kavrin/grid/views/GridEventArgs.h"

class QAbstractItemModel;

namespace Kavrin {

class Grid;
class GridTableView;
class TableComboBoxPrivate;

// A combo field that picks a row of an item model in a table popup; the
// field shows the focused row's value in the model column.
class TableComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit TableComboBox(QWidget *parent);
    ~TableComboBox() override;

    void setModel(QAbstractItemModel *model);
    int modelColumn() const;
    void setModelColumn(int column);
    Grid *grid() const;
    // Null until a model is set.
    GridTableView *view() const;
    // The focused row's display text in the model column, or the fixed text
    // when one is set.
    QString currentText() const;
    // A text the field shows whatever row is focused (the name of a key whose
    // detail records the popup lists); a null text turns it off.
    void setFixedText(const QString &text);
    void showPopup() override;

protected:
    QWidget *editorWidget() const override;
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;
    int popupWidthHint() const override;
    void initStyleOption(QStyleOptionComboBox *option) const override;

private Q_SLOTS:
    void grid_focusRowChanged(int oldRowIndex, int rowIndex);
    void grid_rowClicked(Kavrin::RowClickEventArgs *args);

private:
    Q_DISABLE_COPY_MOVE(TableComboBox)
    TableComboBoxPrivate *m_d;
};

} // namespace Kavrin
