// The "Custom Filter" dialog run by the view's command, its value fields
// (the editor container), and the command's keeping of the dialog.

#include "../editors/DialogDriver.h"
#include "FilterFixture.h"

#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/EditorValidationEventArgs.h"
#include "kavrin/grid/filter/FilterDialog.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kavrin;
using namespace GridFilterTest;

namespace {

// Looks through all descendants for the object name and type together. Gives nullptr if either
// does not match; most callers use the result at once, so the names here must stay the same as in
// the dialog.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Goes by the button's standard role rather than its label, which depends on the platform and
// language.
QPushButton *dialogButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// Turns the data table's join text into the radio button. Any other text gives nullptr, by which
// accept() knows to leave the second comparison alone.
QRadioButton *joiner(QWidget *dialog, const QString &text)
{
    if (text == QLatin1String("OR"))
        return child<QRadioButton>(dialog, "orButton");
    if (text == QLatin1String("AND"))
        return child<QRadioButton>(dialog, "andButton");
    if (text == QLatin1String("AND NOT"))
        return child<QRadioButton>(dialog, "andNotButton");
    return nullptr;
}

// Each entry's data holds the view column, which need not equal its place in the box: with column
// 1 not offered, view column 2 stands at index 1. A column that is not offered gives index -1 and
// clears the selection.
void selectColumn(QWidget *dialog, const char *box, int viewColumn)
{
    auto *combo = child<QComboBox>(dialog, box);
    combo->setCurrentIndex(combo->findData(viewColumn));
}

} // namespace

// Each test makes its own Fixture, so no filter, history entry or kept dialog carries over from
// one to the next.
class tst_FilterDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accept_data();
    void accept();
    void hiddenFilterButtonsAreNotOffered();
    void refusedSecondValueKeepsCondition();
    void dialogKeptWhileFilterActive();
    void containerRelationValue_data();
    void containerRelationValue();
    void containerColumns();
};

void tst_FilterDialog::accept_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("searchInResults");
    QTest::addColumn<QString>("join");
    QTest::addColumn<bool>("reset");
    // The number of the root's group operator, as the joiner rows show: 0 for OR, 1 for AND, 2 for
    // AND NOT. A single comparison ends up with 1.
    QTest::addColumn<int>("groupOperator");
    QTest::addColumn<QStringList>("conditions");

    // Written as describe() gives them, "column operator value": "1 0 x" is column 1 equal to x,
    // and "2 1 2" is column 2 not equal to 2.
    const QStringList one = {QStringLiteral("1 0 x")};
    const QStringList two = {QStringLiteral("1 0 x"), QStringLiteral("2 1 2")};
    QTest::addRow("one comparison") << false << false << QString() << false << 1 << one;
    QTest::addRow("replaces the filter") << true << false << QString() << false << 1 << one;
    QTest::addRow("OR") << false << false << QStringLiteral("OR") << false << 0 << two;
    QTest::addRow("AND") << false << false << QStringLiteral("AND") << false << 1 << two;
    QTest::addRow("AND NOT") << false << false << QStringLiteral("AND NOT") << false << 2 << two;
    // OR is chosen and the second comparison filled in before the reset, yet only the first
    // survives and the operator falls back to 1.
    QTest::addRow("reset drops the second") << false << false << QStringLiteral("OR") << true << 1 << one;
    // The filter's own comparison stays first and the two new ones follow it in the same group,
    // which takes over the OR chosen in the dialog.
    QTest::addRow("search in results")
        << true << true << QStringLiteral("OR") << false << 0
        << QStringList{QStringLiteral("1 0 y"), QStringLiteral("1 0 x"), QStringLiteral("2 1 2")};
}

void tst_FilterDialog::accept()
{
    QFETCH(bool, existing);
    QFETCH(bool, searchInResults);
    QFETCH(QString, join);
    QFETCH(bool, reset);
    QFETCH(int, groupOperator);
    QFETCH(QStringList, conditions);

    Fixture f;
    if (existing)
        f.setFilter(1, {QStringLiteral("y")});
    // Counted after setFilter, so that only the entry added by accepting the dialog makes the
    // difference of one.
    const int historyBefore = f.view->filter()->history()->count();
    f.view->focusCell(0, 2);

    // Results are carried out of the step in flags and verified after the run, since QVERIFY
    // returns without a value and cannot stand in a lambda that returns bool. They start true so
    // that rows without a reset pass.
    bool resetLeftNoneChecked = true;
    bool secondDisabledAfterReset = true;
    DialogDriver driver({[&](QWidget *dialog) {
        if (!qobject_cast<FilterDialog *>(dialog))
            return false;
        // The focused column is preselected.
        if (child<QComboBox>(dialog, "column1")->currentData().toInt() != 2)
            return false;
        // The column comes before the text: a new column gives the value field a new editor, and
        // anything typed into the old one would be lost.
        selectColumn(dialog, "column1", 1);
        typeInto(child<GridEditorWidgetContainer>(dialog, "value1"), QStringLiteral("x"));
        // The joiner is clicked first because the second comparison's fields are disabled while
        // none is checked.
        if (QRadioButton *radio = joiner(dialog, join)) {
            radio->click();
            selectColumn(dialog, "column2", 2);
            auto *op = child<QComboBox>(dialog, "operator2");
            op->setCurrentIndex(op->findData(int(GridFilterCondition::NotEqualOperator)));
            typeInto(child<GridEditorWidgetContainer>(dialog, "value2"), QStringLiteral("2"));
        }
        if (reset) {
            dialogButton(dialog, QDialogButtonBox::RestoreDefaults)->click();
            // A user cannot uncheck the last of a set of exclusive radio buttons by clicking, so
            // the reset has to clear all three itself.
            for (const char *name : {"orButton", "andButton", "andNotButton"})
                resetLeftNoneChecked = resetLeftNoneChecked && !child<QRadioButton>(dialog, name)->isChecked();
            secondDisabledAfterReset = !child<QComboBox>(dialog, "column2")->isEnabled();
        }
        if (searchInResults)
            child<QCheckBox>(dialog, "searchInResults")->setChecked(true);
        dialogButton(dialog, QDialogButtonBox::Ok)->click();
        return true;
    }});
    f.view->executeFilterDialog();
    QVERIFY(runUntilDone(driver));
    QVERIFY(resetLeftNoneChecked);
    QVERIFY(secondDisabledAfterReset);

    GridFilterGroupCondition *root = f.view->filter()->condition();
    QVERIFY(root);
    QCOMPARE(int(root->groupOperator()), groupOperator);
    QCOMPARE(describeAll(root), conditions);
    QVERIFY(f.view->filter()->isActive());
    QVERIFY(f.view->isFilterPanelVisible());
    // One acceptance makes one history entry, even when it replaces a filter or adds to it.
    QCOMPARE(f.view->filter()->history()->count(), historyBefore + 1);
    // Hiding the panel on acceptance let the dialog go.
    QVERIFY(!f.grid.findChild<FilterDialog *>());
}

void tst_FilterDialog::hiddenFilterButtonsAreNotOffered()
{
    Fixture f;
    // Taking out the middle column makes box index and view column differ: index 1 must carry view
    // column 2.
    f.column(1)->setFilterButtonVisible(false);
    FilterDialog dialog(f.view, nullptr, &f.grid);
    for (const char *name : {"column1", "column2"}) {
        auto *box = child<QComboBox>(&dialog, name);
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("Name"));
        QCOMPARE(box->itemData(0).toInt(), 0);
        QCOMPARE(box->itemText(1), QStringLiteral("Count"));
        QCOMPARE(box->itemData(1).toInt(), 2);
    }
    // Filling the boxes put the first offered column into both value fields.
    QCOMPARE(child<GridEditorWidgetContainer>(&dialog, "value1")->column(), f.column(0));
    QCOMPARE(child<GridEditorWidgetContainer>(&dialog, "value2")->column(), f.column(0));
    // A column not offered is not selected.
    dialog.selectColumn(1);
    // The selection stays on column 0 instead of becoming empty.
    QCOMPARE(child<QComboBox>(&dialog, "column1")->currentData().toInt(), 0);
}

void tst_FilterDialog::refusedSecondValueKeepsCondition()
{
    Fixture f;
    f.setFilter(1, {QStringLiteral("y")});
    // Stands in for an application's own validation: it refuses the text "bad" and marks the event
    // as handled, while any other value passes through untouched. The connection ends with the
    // fixture's view.
    connect(f.view, &GridViewBase::editorValidating, this, [](EditorValidationEventArgs *args) {
        if (args->editingValue().toString() == QLatin1String("bad")) {
            args->setValueValid(false);
            args->setHandled(true);
        }
    });

    FilterDialog dialog(f.view, f.view->filter()->condition(), &f.grid);
    dialog.selectColumn(1);
    // Keeps the existing comparison in the dialog's condition, so there is something that a
    // refused OK could spoil.
    child<QCheckBox>(&dialog, "searchInResults")->setChecked(true);
    QVERIFY(typeInto(child<GridEditorWidgetContainer>(&dialog, "value1"), QStringLiteral("x")));
    child<QRadioButton>(&dialog, "orButton")->click();
    QVERIFY(typeInto(child<GridEditorWidgetContainer>(&dialog, "value2"), QStringLiteral("bad")));

    // OK twice on the refused value: each refusal leaves the condition as it
    // was, so the second adds no comparison the first left behind.
    const auto okRefused = [&] {
        dialogButton(&dialog, QDialogButtonBox::Ok)->click();
        // The dialog is never executed, so its result starts as Rejected; staying there shows that
        // OK did not accept it.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(describeAll(dialog.condition()), QStringList{QStringLiteral("1 0 y")});
        // Still AND although the OR button is checked: the operator, like the valid first value,
        // is applied only once both values have passed.
        QCOMPARE(dialog.condition()->groupOperator(), GridFilterCondition::AndOperator);
    };
    okRefused();
    // A failed QCOMPARE inside the lambda leaves only the lambda, so the test has to ask for the
    // failure and stop here itself.
    QVERIFY(!QTest::currentTestFailed());
    okRefused();
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(typeInto(child<GridEditorWidgetContainer>(&dialog, "value2"), QStringLiteral("z")));
    dialogButton(&dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // With the second value mended, the same dialog adds x and z once each after the kept y.
    QCOMPARE(describeAll(dialog.condition()),
             (QStringList{QStringLiteral("1 0 y"), QStringLiteral("1 0 x"), QStringLiteral("1 0 z")}));
    QCOMPARE(dialog.condition()->groupOperator(), GridFilterCondition::OrOperator);
    // The dialog worked on a copy; the filter is untouched until the view installs it.
    QCOMPARE(describeAll(f.view->filter()->condition()), QStringList{QStringLiteral("1 0 y")});
}

void tst_FilterDialog::dialogKeptWhileFilterActive()
{
    Fixture f;
    auto reject = [](QWidget *dialog) {
        if (!qobject_cast<FilterDialog *>(dialog))
            return false;
        dialogButton(dialog, QDialogButtonBox::Cancel)->click();
        return true;
    };

    // Rejected while no filter is active: the dialog goes.
    {
        // Each driver lives in a block of its own, so it is gone before the next one is made.
        DialogDriver driver({reject});
        f.view->executeFilterDialog();
        QVERIFY(runUntilDone(driver));
        QVERIFY(!f.grid.findChild<FilterDialog *>());
    }

    // Rejected while the filter is active: kept with the user's entries.
    f.setFilter(1, {QStringLiteral("y")});
    // A QPointer turns null when the dialog is deleted, so it shows both that the dialog was kept
    // and, later, that it was let go.
    QPointer<FilterDialog> first;
    {
        DialogDriver driver({[&](QWidget *dialog) {
            auto *filterDialog = qobject_cast<FilterDialog *>(dialog);
            if (!filterDialog)
                return false;
            first = filterDialog;
            typeInto(child<GridEditorWidgetContainer>(dialog, "value1"), QStringLiteral("kept"));
            dialogButton(dialog, QDialogButtonBox::Cancel)->click();
            return true;
        }});
        f.view->executeFilterDialog();
        QVERIFY(runUntilDone(driver));
    }
    QVERIFY(first);
    QCOMPARE(describeAll(f.view->filter()->condition()), QStringList{QStringLiteral("1 0 y")});

    // The next run shows the same dialog, entries and all; accepting it
    // installs its condition and lets it go.
    QString shownText;
    {
        DialogDriver driver({[&](QWidget *dialog) {
            // Compares the object itself, since a fresh FilterDialog would also pass a check of
            // the type.
            if (dialog != first)
                return false;
            auto *container = child<GridEditorWidgetContainer>(dialog, "value1");
            shownText = qobject_cast<QLineEdit *>(container->editorWidget())->text();
            dialogButton(dialog, QDialogButtonBox::Ok)->click();
            return true;
        }});
        f.view->executeFilterDialog();
        QVERIFY(runUntilDone(driver));
    }
    QCOMPARE(shownText, QStringLiteral("kept"));
    QVERIFY(!first);
    // No column was picked, so the comparison is on column 0. The former "1 0 y" is gone because
    // the search in results was not asked for.
    QCOMPARE(describeAll(f.view->filter()->condition()), QStringList{QStringLiteral("0 0 kept")});
    QVERIFY(f.view->filter()->isActive());
}

void tst_FilterDialog::containerRelationValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("presentation");

    // In the keys set below, k2 stands in rows 1 and 5 and k9 in row 4. The presentation shows the
    // related name Beta for k2, while the comparison itself works on the key.
    QTest::addRow("key of a row") << QStringLiteral("k2") << QList<int>{1, 5}
                                  << QStringLiteral("'Kind' Equal 'Beta'");
    // A key without a relation row is still a key, and is named as such.
    QTest::addRow("unknown key") << QStringLiteral("k9") << QList<int>{4} << QStringLiteral("'Kind' Equal 'k9'");
}

void tst_FilterDialog::containerRelationValue()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, rows);
    QFETCH(QString, presentation);

    // The grid holds keys; the relation model maps them to names.
    QStandardItemModel relation(2, 2);
    // Column 0 of the relation holds the names and column 1 the keys; k9 is left out on purpose.
    relation.setItem(0, 0, new QStandardItem(QStringLiteral("Alpha")));
    relation.setItem(0, 1, new QStandardItem(QStringLiteral("k1")));
    relation.setItem(1, 0, new QStandardItem(QStringLiteral("Beta")));
    relation.setItem(1, 1, new QStandardItem(QStringLiteral("k2")));

    Fixture f;
    const QString keys[] = {QStringLiteral("k1"), QStringLiteral("k2"), QString(),
                            QStringLiteral("k1"), QStringLiteral("k9"), QStringLiteral("k2")};
    for (int row = 0; row < 6; ++row)
        QVERIFY(f.model.setData(f.model.index(row, 1), keys[row]));
    GridColumn *column = f.column(1);
    GridModelDataBinding *binding = column->dataBinding();
    binding->setRelationModel(&relation);
    binding->setForeignKey(1, Qt::DisplayRole, Qt::EditRole);
    // Confirms that the lookup is in force; without it the keys would be plain values and the test
    // would prove nothing about relations.
    QCOMPARE(binding->relationMode(), GridModelDataBinding::RelationLookup);
    // A plain text editor, so that the key can be typed.
    column->setEditorType(GridEditor::String);

    GridEditorWidgetContainer container;
    container.setColumn(column);
    QVERIFY(typeInto(&container, typed));
    // Starts with a value that is neither key nor name, so that editValue() has to overwrite it
    // for the comparison to hold.
    QVariant value(QStringLiteral("untouched"));
    QVERIFY(container.editValue(value));
    QCOMPARE(value, QVariant(typed));

    // The comparison keeps the key as the editor held it, not the name the
    // cell shows: loaded back, the editor gets what it gave.
    GridFilterGroupCondition group(f.view->filter());
    QVERIFY(container.addComparison(&group, GridFilterCondition::EqualOperator));
    QCOMPARE(describeAll(&group), QStringList{QStringLiteral("1 0 %1").arg(typed)});
    // The cast holds because describeAll gives "?" for any condition that is not a value
    // comparison, and the line before would have failed.
    auto *comparison = static_cast<GridFilterValueCondition *>(group.getCondition(0));
    QCOMPARE(comparison->modelRole(), Qt::EditRole);
    QList<int> passing;
    for (int row = 0; row < 6; ++row) {
        // The index names column 0, yet the keys are in column 1: the comparison takes the row
        // from the index and the column from itself.
        if (comparison->isTrue(f.model.index(row, 0)))
            passing << row;
    }
    QCOMPARE(passing, rows);
    QCOMPARE(comparison->createPresentation(), presentation);
}

void tst_FilterDialog::containerColumns()
{
    Fixture f;
    GridEditorWidgetContainer container;
    // Without a column the container takes the size of a plain line edit, so the dialog's layout
    // does not jump when an editor arrives.
    const QSize lineEdit = QLineEdit().sizeHint();
    QCOMPARE(container.sizeHint(), lineEdit);
    QVariant value(42);
    // With no editor the call still succeeds and leaves the caller's value as it was.
    QVERIFY(container.editValue(value));
    QCOMPARE(value, QVariant(42));

    container.setColumn(f.column(0));
    QPointer<QWidget> first = container.editorWidget();
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), &container);
    QVERIFY(container.editor()->isEditMode());

    container.setColumn(f.column(2));
    // The former editor is deleted during setColumn itself, as no event loop runs between the two
    // lines.
    QVERIFY(!first);
    QVERIFY(container.editorWidget());
    QCOMPARE(container.dataBinding(), f.column(2)->dataBinding());

    // A null column takes the container back to its first state: no editor, the line edit's size,
    // and values passed through unchanged.
    container.setColumn(nullptr);
    QVERIFY(!container.editor());
    QCOMPARE(container.sizeHint(), lineEdit);
    QVERIFY(container.editValue(value));
    QCOMPARE(value, QVariant(42));
}

QTEST_MAIN(tst_FilterDialog)
#include "tst_filterdialog.moc"
