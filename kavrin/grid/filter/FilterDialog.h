#pragma once

#include <QDialog>

class QAbstractButton;
class QComboBox;

namespace Kavrin {

class FilterDialogPrivate;
class GridFilterGroupCondition;
class GridViewBase;

// The "Custom Filter" dialog: one or two column comparisons joined by OR,
// AND or AND NOT, optionally added to the conditions already in force. It
// edits a private copy of a condition; the caller installs a clone of it.
class FilterDialog : public QDialog
{
    Q_OBJECT
public:
    // Works on a clone of condition, or on a new group of the view's filter
    // when there is none.
    FilterDialog(GridViewBase *view, GridFilterGroupCondition *condition, QWidget *parent = nullptr);
    ~FilterDialog() override;

    // The working condition; the dialog keeps it.
    GridFilterGroupCondition *condition() const;
    // Both column boxes select the view column at index, when they offer it.
    void selectColumn(int index);

    FilterDialogPrivate *kvr_d() const { return m_d; }

private Q_SLOTS:
    void dialogOk();
    void dialogCancel();
    void dialogClicked(QAbstractButton *button);
    void clickedOR(bool checked);
    void clickedAND(bool checked);
    void clickedANDNOT(bool checked);
    void column1IndexChanged(int index);
    void column2IndexChanged(int index);

private:
    Q_DISABLE_COPY_MOVE(FilterDialog)
    FilterDialogPrivate *m_d;
};

// The view's columns that show a filter button: caption, view column index
// as Qt::UserRole data.
void kvr_fillColumnComboBox(GridViewBase *view, QComboBox *comboBox);
// The view column index those boxes give the column that shows modelColumn;
// -1 when no column shows it or its filter button is hidden.
int kvr_filterColumnIndex(GridViewBase *view, int modelColumn);
// The comparison operators offered by the filter dialogs, with their
// GridFilterCondition::ValueOperator as Qt::UserRole data.
void kvr_fillOperatorComboBox(QComboBox *comboBox);

} // namespace Kavrin
