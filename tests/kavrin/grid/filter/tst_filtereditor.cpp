// The filter editor dialog: when Ok and Apply are enabled, loading and
// saving condition trees, applying, and the commands that open it.

#include "../LookPixels.h"
#include "../editors/DialogDriver.h"
#include "FilterFixture.h"

#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/filter/FilterEditor.h"
#include "kavrin/grid/filter/FilterEditorButtons.h"
#include "kavrin/grid/filter/FilterEditorDialog.h"
#include "kavrin/grid/filter/FilterEditorGroupWidget.h"
#include "kavrin/grid/filter/FilterEditorValueWidget.h"
#include "kavrin/grid/primitives/FindFilterCondition.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/widgets/TextLinkButton.h"
#include "kavrin/widgets/TextLinkComboBox.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <utility>

using namespace Kavrin;
using namespace GridFilterTest;

namespace {

// Both button helpers dereference what button() returns, which is null for a standard button the
// box lacks, so the dialog must offer both Ok and Apply or the test crashes instead of failing.
bool okEnabled(FilterEditorDialog &dialog)
{
    return dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled();
}

bool applyEnabled(FilterEditorDialog &dialog)
{
    return dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled();
}

// Returns null both for an index past the end, where value() yields a null pointer, and for a
// member that is a nested group. Tests that can meet either case check the result before using it.
FilterEditorValueWidget *valueAt(FilterEditorGroupWidget *group, int index)
{
    return qobject_cast<FilterEditorValueWidget *>(group->members().value(index));
}

// Chooses a command of the group menu the operator button opens.
void chooseFromGroupMenu(FilterEditorGroupWidget *group, const QString &text)
{
    // Queued before the click, because the menu has to be answered while the click is still being
    // handled: callers check the outcome right afterwards without running the event loop
    // themselves. The text is captured by value, so the callback does not depend on the caller's
    // string.
    QTimer::singleShot(0, [text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                // Return triggers the menu's active action, so the action is made active first.
                // The text must match exactly, which is why the data rows spell the entries as the
                // menu shows them.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        // With no matching entry the menu is closed, so it does not stay open and stall the test;
        // the missing choice then shows up in the caller's checks.
        menu->close();
    });
    group->operatorButton()->click();
}

// The tree of a condition as text: groups in brackets with their operator.
QString tree(const GridFilterGroupCondition *group)
{
    // The type id is looked up once and compared with each member's own id. That comparison is
    // what makes the static_cast below valid, so the two must stay together.
    static const int groupType = gridxml::typeIdOf(GridFilterGroupCondition::xml_name);
    QStringList parts;
    for (int i = 0; i < group->count(); ++i) {
        const GridFilterCondition *member = group->getCondition(i);
        parts << (member->typeId() == groupType ? tree(static_cast<const GridFilterGroupCondition *>(member))
                                                : describe(member));
    }
    // The number before the bracket is the group operator, and each comparison inside reads as
    // model column, operator and value. In "1(0 1 r0, 0(1 0 x, 1 0 y))" the inner group has
    // operator 0, which is Or, and holds two comparisons on column 1 for x and y.
    return QStringLiteral("%1(%2)").arg(int(group->groupOperator())).arg(parts.join(QStringLiteral(", ")));
}

// Ids and names of the relation a lookup column shows; id 40 has no rows.
struct Kinds : QStandardItemModel
{
    // Column 0 holds the key and column 1 the name, and LookupGrid refers to them by these
    // numbers.
    Kinds()
    {
        setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name")});
        const std::pair<int, const char *> records[] = {{10, "Alpha"}, {20, "Beta"}, {30, "Gamma"}, {40, "Delta"}};
        for (const auto &[id, name] : records) {
            auto *key = new QStandardItem;
            // The id is stored as an integer through setData, since the text constructor of
            // QStandardItem would turn the key into a string.
            key->setData(id, Qt::DisplayRole);
            appendRow({key, new QStandardItem(QString::fromLatin1(name))});
        }
    }
};

// A table grid like the fixture's whose Kind column holds ids and shows
// their names through a combo box, as a lookup column does.
struct LookupGrid
{
    LookupGrid()
        : model(3)
    {
        model.headers = {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Count")};
        // By row, the kinds are Alpha, Beta, none, Alpha, Gamma and Beta. A filter on key 20
        // therefore leaves rows 1 and 5, and one on key 30 leaves row 4, the numbers the lookup
        // tests expect.
        const QVariant ids[] = {10, 20, QVariant(), 10, 30, 20};
        for (int row = 0; row < 6; ++row)
            model.rows.append({QStringLiteral("r%1").arg(row), ids[row], QString::number(row % 3)});
        grid.setViewType(Grid::TableView);
        view = grid.rootView();
        view->setModel(&model);
        auto *column = qobject_cast<GridColumn *>(view->getColumn(1));
        GridModelDataBinding *binding = column->dataBinding();
        // The cell's text comes from column 1 of the relation, while column 0 supplies the key
        // that is matched with the id in the grid's own model. A filter can therefore hold 20
        // while the user reads Beta.
        binding->setRelationModel(&kinds);
        binding->setRoleMapping(Qt::DisplayRole, 1, Qt::DisplayRole);
        binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        // The lookup tests cast the value container's editor widget to QComboBox, so they depend
        // on this editor type.
        column->setEditorType(GridEditor::ComboBox);
        grid.resize(600, 300);
        grid.show();
    }

    // Members are destroyed in reverse order, so the grid goes first, while both models it reads
    // from still exist. Keep the models declared above the grid.
    Kinds kinds;
    VectorTableModel model;
    Grid grid;
    GridViewBase *view = nullptr;
};

// The model rows the view shows, top down.
QList<int> shownRows(GridViewBase *view)
{
    // Each grid row is mapped back to its row in the source model, so the result tells which
    // records passed the filter and in which order they appear.
    QList<int> rows;
    GridModelController *controller = view->modelController();
    for (int i = 0; i < controller->getGridRowCount(); ++i)
        rows << controller->getGridRow(i).modelIndex(0).row();
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Every test builds its own grid, so none relies on a filter or history
// left by another.
class tst_FilterEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modifiedEnablesOk_data();
    void modifiedEnablesOk();
    void threeValuesLoadAsOrGroup();
    void otherKindsAreDropped();
    void applyKeepsDialogOkCloses();
    void okClosesOnUnchangedFilter();
    void operatorsRead_data();
    void operatorsRead();
    void emptyTreeIsNotApplied();
    void columnAtAnotherViewIndex();
    void editFilterOpensEditor();
    void lookupConditionLoadsAsSaved();
    void lookupNameConditionLoadsItsKey();
};

void tst_FilterEditor::modifiedEnablesOk_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enabled");

    // The empty step changes nothing and serves as the control. The two operator rows expect false
    // as well: changing an operator alone does not count as a modification, whereas adding,
    // removing or typing does.
    QTest::addRow("nothing") << QString() << false;
    QTest::addRow("add button") << QStringLiteral("add") << true;
    QTest::addRow("remove cross") << QStringLiteral("remove") << true;
    QTest::addRow("value typed") << QStringLiteral("value") << true;
    QTest::addRow("operator") << QStringLiteral("operator") << false;
    QTest::addRow("group operator") << QStringLiteral("OR") << false;
    QTest::addRow("add group") << QStringLiteral("Add Group") << true;
    QTest::addRow("clear all") << QStringLiteral("Clear All") << true;
}

// Runs one editing step per data row on a filter with two comparisons, then checks that Apply and
// isModified() agree while Ok stays enabled throughout. Loading the filter again must bring the
// editor back to its unmodified state.
void tst_FilterEditor::modifiedEnablesOk()
{
    QFETCH(QString, step);
    QFETCH(bool, enabled);

    Fixture f;
    f.setFilter(1, {QStringLiteral("x"), QStringLiteral("y")});
    FilterEditorDialog dialog(f.view, &f.grid);
    dialog.editor()->setCondition(f.view->filter()->condition());
    dialog.show();
    FilterEditorGroupWidget *root = dialog.editor()->rootGroup();
    QCOMPARE(root->members().size(), 2);
    // Opened on a filter, Ok closes the dialog; Apply waits for a change.
    QVERIFY(okEnabled(dialog));
    QVERIFY(!applyEnabled(dialog));
    QVERIFY(!dialog.editor()->isModified());

    FilterEditorValueWidget *first = valueAt(root, 0);
    if (step == QLatin1String("add")) {
        QTest::mouseClick(root->addButton(), Qt::LeftButton);
        QCOMPARE(root->members().size(), 3);
    } else if (step == QLatin1String("remove")) {
        QTest::mouseClick(first->removeButton(), Qt::LeftButton);
        QCOMPARE(root->members().size(), 1);
    } else if (step == QLatin1String("value")) {
        QVERIFY(typeInto(first->valueContainer(), QStringLiteral("w")));
    } else if (step == QLatin1String("operator")) {
        first->operatorBox()->setCurrentIndex(first->operatorBox()->findData(int(GridFilterCondition::LikeOperator)));
        // The choice is kept all the same.
        std::unique_ptr<GridFilterGroupCondition> saved(root->createCondition());
        // Only the first comparison took the new operator: x now carries 6, and y keeps 0. The
        // condition belongs to the caller, hence the unique_ptr around it.
        QCOMPARE(describeAll(saved.get()), (QStringList{QStringLiteral("1 6 x"), QStringLiteral("1 0 y")}));
    } else if (!step.isEmpty()) {
        // The remaining steps are texts of group menu entries, so a new menu row in the data table
        // needs no branch of its own here.
        chooseFromGroupMenu(root, step);
    }
    QVERIFY(okEnabled(dialog));
    QCOMPARE(applyEnabled(dialog), enabled);
    QCOMPARE(dialog.editor()->isModified(), enabled);
    // The operator did change, although the editor reports itself as unmodified.
    if (step == QLatin1String("OR"))
        QCOMPARE(root->groupOperator(), int(GridFilterCondition::OrOperator));
    if (step == QLatin1String("Clear All"))
        QVERIFY(root->members().isEmpty());

    // Loading again leaves the editor unmodified.
    dialog.editor()->setCondition(f.view->filter()->condition());
    QVERIFY(okEnabled(dialog));
    QVERIFY(!applyEnabled(dialog));
}

void tst_FilterEditor::okClosesOnUnchangedFilter()
{
    // Opened on a filter and left as it is, Ok closes the dialog and keeps
    // the filter, without a second entry in its history.
    Fixture f;
    f.setFilter(1, {QStringLiteral("x")});
    const int historyBefore = f.view->filter()->history()->count();
    bool okWasEnabled = false;
    // The handler returns false for a widget that is not the editor dialog and true once it has
    // dealt with the dialog. What it sees goes into captured locals and is checked afterwards,
    // because QVERIFY expands to a plain return, which does not fit a function returning bool.
    DialogDriver driver({[&](QWidget *widget) {
        auto *dialog = qobject_cast<FilterEditorDialog *>(widget);
        if (!dialog)
            return false;
        QPushButton *ok = dialog->buttonBox()->button(QDialogButtonBox::Ok);
        okWasEnabled = ok->isEnabled();
        QTest::mouseClick(ok, Qt::LeftButton);
        // If Ok left the dialog open, it is rejected here so that the test still reaches its
        // checks.
        if (dialog->isVisible())
            dialog->reject();
        return true;
    }});
    // The driver has to exist before this call, as it is what answers the dialog that opens.
    f.view->showFilterEditor();
    QVERIFY(runUntilDone(driver));
    QVERIFY(okWasEnabled);
    QVERIFY(f.view->filter()->isActive());
    QCOMPARE(describeAll(f.view->filter()->condition()), QStringList{QStringLiteral("1 0 x")});
    QCOMPARE(f.view->filter()->history()->count(), historyBefore);
}

void tst_FilterEditor::operatorsRead_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : LookPixels::looks)
        QTest::addRow("%s", look.name) << look.look;
}

void tst_FilterEditor::operatorsRead()
{
    // The group operator and a comparison's operator are text in the editor's
    // red: measured from the pixels, their strongest pixel reaches 4.5:1 on
    // the commonest colour around them, the editor's ground.
    QFETCH(int, look);
    // The look is applied before the grid and the dialog are built, so both are created under it.
    LookPixels::applyLook(look);

    Fixture f;
    f.setFilter(1, {QStringLiteral("x"), QStringLiteral("y")});
    FilterEditorDialog dialog(f.view, &f.grid);
    dialog.editor()->setCondition(f.view->filter()->condition());
    dialog.resize(500, 300);
    dialog.show();
    // The dialog is grabbed only once it is on screen, with the fixed size set above, so the
    // operators are measured where the layout has placed them.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    FilterEditorGroupWidget *root = dialog.editor()->rootGroup();
    const QImage image = dialog.grab().toImage();
    const QWidget *parts[] = {root->operatorButton(), valueAt(root, 0)->operatorBox()};
    for (const QWidget *part : parts) {
        // The image covers the whole dialog, so each part's rectangle is converted to dialog
        // coordinates before its pixels are read.
        const QRect rect(part->mapTo(&dialog, QPoint(0, 0)), part->size());
        const double strongest = LookPixels::strongestContrast(image, rect);
        // The message names the part and rounds its contrast to two places, so a value of 4.496
        // fails although it is printed as 4.50.
        QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("%1 reads at %2:1")
                                                  .arg(part->objectName())
                                                  .arg(strongest, 0, 'f', 2)));
    }
}

// The editor gives each comparison a single value, so a condition that lists three values under
// Equal is loaded as a nested Or group of three comparisons. Saving then writes that group instead
// of the original list.
void tst_FilterEditor::threeValuesLoadAsOrGroup()
{
    Fixture f;
    auto *condition = new GridFilterGroupCondition(f.view->filter());
    condition->addValue(0, Qt::DisplayRole, QStringLiteral("r0"), GridFilterCondition::NotEqualOperator);
    // addValue() returns the condition it created, which lets the other two values join the same
    // condition instead of becoming separate members.
    GridFilterValueCondition *three =
        condition->addValue(1, Qt::DisplayRole, QStringLiteral("x"), GridFilterCondition::EqualOperator);
    three->addValue(QStringLiteral("y"));
    three->addValue(QStringLiteral("z"));
    f.view->filter()->setCondition(condition, false);
    f.view->showFilterPanel();

    FilterEditorDialog dialog(f.view, &f.grid);
    dialog.editor()->setCondition(f.view->filter()->condition());
    FilterEditorGroupWidget *root = dialog.editor()->rootGroup();
    QCOMPARE(root->members().size(), 2);
    auto *nested = qobject_cast<FilterEditorGroupWidget *>(root->members().at(1));
    QVERIFY(nested);
    QCOMPARE(nested->groupOperator(), int(GridFilterCondition::OrOperator));
    QCOMPARE(nested->members().size(), 3);
    QCOMPARE(valueAt(nested, 2)->columnBox()->currentText(), QStringLiteral("Kind"));

    std::unique_ptr<GridFilterGroupCondition> saved(root->createCondition());
    // Reading the text: the root has operator 1; its first member is column 0, operator 1 (not
    // equal), r0; its second is a group with operator 0 (Or) holding x, y and z on column 1, each
    // with operator 0 (equal).
    QCOMPARE(tree(saved.get()), QStringLiteral("1(0 1 r0, 0(1 0 x, 1 0 y, 1 0 z))"));
}

// A find condition is neither a value comparison nor a group, so the editor leaves it out when
// loading. Two members go in, one is shown, and applying the edited tree replaces the filter with
// that one alone.
void tst_FilterEditor::otherKindsAreDropped()
{
    Fixture f;
    auto *condition = new GridFilterGroupCondition(f.view->filter());
    condition->addCondition(new FindFilterCondition(f.view->filter(), nullptr));
    condition->addValue(1, Qt::DisplayRole, QStringLiteral("x"), GridFilterCondition::EqualOperator);
    f.view->filter()->setCondition(condition, false);
    f.view->showFilterPanel();

    DialogDriver driver({[&](QWidget *widget) {
        auto *dialog = qobject_cast<FilterEditorDialog *>(widget);
        if (!dialog)
            return false;
        FilterEditorGroupWidget *root = dialog->editor()->rootGroup();
        if (root->members().size() != 1)
            return true; // fails below: the filter stays unchanged
        // A change, so that Ok can apply.
        typeInto(valueAt(root, 0)->valueContainer(), QStringLiteral("y"));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    }});
    f.view->showFilterEditor();
    QVERIFY(runUntilDone(driver));
    // The find condition is gone from the filter itself, and the remaining comparison carries the
    // newly typed y in place of x.
    QCOMPARE(tree(f.view->filter()->condition()), QStringLiteral("1(1 0 y)"));
    QVERIFY(f.view->filter()->isActive());
}

// Starts without a filter, applies a first comparison with Apply and then a second tree with Ok.
// Each of the two applications adds its own history entry, hence historyBefore + 2.
void tst_FilterEditor::applyKeepsDialogOkCloses()
{
    Fixture f;
    const int historyBefore = f.view->filter()->history()->count();
    bool visibleAfterApply = false;
    QString appliedTree;
    DialogDriver driver({[&](QWidget *widget) {
        auto *dialog = qobject_cast<FilterEditorDialog *>(widget);
        if (!dialog)
            return false;
        FilterEditorGroupWidget *root = dialog->editor()->rootGroup();
        QTest::mouseClick(root->addButton(), Qt::LeftButton);
        // A new comparison starts on the first column with operator 0, so typing r1 is enough to
        // give "0 0 r1".
        typeInto(valueAt(root, 0)->valueContainer(), QStringLiteral("r1"));
        dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
        // Recorded between the two clicks, since the Ok below closes the dialog and its state
        // could no longer be read afterwards.
        visibleAfterApply = dialog->isVisible();
        appliedTree = tree(f.view->filter()->condition());
        // A second change gives Ok something new to apply; on an unchanged filter, Ok closes the
        // dialog without adding a history entry.
        QTest::mouseClick(root->addButton(), Qt::LeftButton);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    }});
    f.view->showFilterEditor();
    QVERIFY(runUntilDone(driver));
    QVERIFY(visibleAfterApply);
    QCOMPARE(appliedTree, QStringLiteral("1(0 0 r1)"));
    // Ok applied the tree again, with the second comparison (on the first
    // column, nothing typed).
    const QStringList applied = describeAll(f.view->filter()->condition());
    QCOMPARE(applied.size(), 2);
    QCOMPARE(applied.first(), QStringLiteral("0 0 r1"));
    QVERIFY(f.view->filter()->isActive());
    QVERIFY(f.view->isFilterPanelVisible());
    QCOMPARE(f.view->filter()->history()->count(), historyBefore + 2);
    // The dialog is no longer found among the grid's children, so it was deleted and not merely
    // hidden.
    QVERIFY(!f.grid.findChild<FilterEditorDialog *>());
}

// Removing the only comparison leaves an empty root group. Ok then switches the filter off and
// hides its panel, but does not store the empty tree.
void tst_FilterEditor::emptyTreeIsNotApplied()
{
    Fixture f;
    f.setFilter(1, {QStringLiteral("x")});
    DialogDriver driver({[&](QWidget *widget) {
        auto *dialog = qobject_cast<FilterEditorDialog *>(widget);
        if (!dialog)
            return false;
        FilterEditorGroupWidget *root = dialog->editor()->rootGroup();
        QTest::mouseClick(valueAt(root, 0)->removeButton(), Qt::LeftButton);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    }});
    f.view->showFilterEditor();
    QVERIFY(runUntilDone(driver));
    QVERIFY(!f.view->filter()->isActive());
    QVERIFY(!f.view->isFilterPanelVisible());
    // The old condition survives in the inactive filter.
    QCOMPARE(describeAll(f.view->filter()->condition()), QStringList{QStringLiteral("1 0 x")});
}

// Conditions name columns by model column, while the view counts its own columns from 0. With the
// first column removed the two numberings differ, so an editor that confused them would pick the
// wrong column or none.
void tst_FilterEditor::columnAtAnotherViewIndex()
{
    Fixture f;
    // Model column 2 now shows at view index 1.
    QVERIFY(f.view->removeColumn(0));
    QCOMPARE(f.view->getColumnIndex(f.view->getColumnByModelColumn(2)), 1);
    f.setFilter(2, {QStringLiteral("1")});

    FilterEditorDialog dialog(f.view, &f.grid);
    dialog.editor()->setCondition(f.view->filter()->condition());
    FilterEditorValueWidget *value = valueAt(dialog.editor()->rootGroup(), 0);
    QVERIFY(value);
    QCOMPARE(value->columnBox()->currentText(), QStringLiteral("Count"));
    // Compares the column objects themselves, so the value is edited with the editor of the right
    // column and not just labelled with its name.
    QCOMPARE(value->valueContainer()->column(), f.view->getColumnByModelColumn(2));
    std::unique_ptr<GridFilterGroupCondition> saved(dialog.editor()->rootGroup()->createCondition());
    // The saved comparison still says model column 2, not view index 1, with operator 0 and the
    // value 1.
    QCOMPARE(tree(saved.get()), QStringLiteral("1(2 0 1)"));
}

void tst_FilterEditor::editFilterOpensEditor()
{
    Fixture f;
    f.setFilter(1, {QStringLiteral("x")});
    // Starts at -1 so that a handler that never ran can be told from an editor that loaded
    // nothing, which would give 0.
    int loaded = -1;
    DialogDriver driver({[&](QWidget *widget) {
        auto *dialog = qobject_cast<FilterEditorDialog *>(widget);
        if (!dialog)
            return false;
        loaded = int(dialog->editor()->rootGroup()->members().size());
        dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
        return true;
    }});
    GridFilterPanelPrimitive *panel = f.view->layout()->filterPanelGP();
    QVERIFY(panel);
    // Invoked directly on the panel in place of a mouse click, so the test does not depend on
    // where the panel draws its button.
    panel->editFilterClicked();
    QVERIFY(runUntilDone(driver));
    QCOMPARE(loaded, 1);
    // Cancelled: the filter is as it was.
    QVERIFY(f.view->filter()->isActive());
    QCOMPARE(describeAll(f.view->filter()->condition()), QStringList{QStringLiteral("1 0 x")});
}

// Follows a lookup condition all the way round: chosen in the editor, applied, saved with the
// layout, restored into a second grid and loaded into a new editor. The key 20 has to come through
// each stage unchanged, while the user sees Beta.
void tst_FilterEditor::lookupConditionLoadsAsSaved()
{
    LookupGrid f;
    {
        // Kind = Beta, chosen in the column's own editor.
        FilterEditorDialog dialog(f.view, &f.grid);
        FilterEditorGroupWidget *root = dialog.editor()->rootGroup();
        QTest::mouseClick(root->addButton(), Qt::LeftButton);
        FilterEditorValueWidget *value = valueAt(root, 0);
        QVERIFY(value);
        // The column is chosen before the editor widget is fetched, because the combo box belongs
        // to the Kind column's own editor.
        value->columnBox()->setCurrentIndex(value->columnBox()->findText(QStringLiteral("Kind")));
        auto *box = qobject_cast<QComboBox *>(value->valueContainer()->editorWidget());
        QVERIFY(box);
        box->setCurrentIndex(box->findText(QStringLiteral("Beta")));
        QPushButton *apply = dialog.buttonBox()->button(QDialogButtonBox::Apply);
        QVERIFY(apply->isEnabled());
        apply->click();
    }
    QVERIFY(f.view->filter()->isActive());
    const QStringList saved = describeAll(f.view->filter()->condition());
    // The key, not the name the cell shows.
    QCOMPARE(saved, QStringList{QStringLiteral("1 0 20")});
    const QList<int> rows = shownRows(f.view);
    QCOMPARE(rows, (QList<int>{1, 5}));
    // The filter panel names the row the key stands for.
    QCOMPARE(f.view->filter()->condition()->createPresentation(), QStringLiteral("('Kind' Equal 'Beta')"));

    QBuffer state;
    QVERIFY(state.open(QIODevice::WriteOnly));
    // Only the filter part of the layout is requested.
    QVERIFY(f.grid.saveLayoutToDevice(&state, GridBase::SaveFilter));
    state.close();

    LookupGrid fresh;
    // Opening the buffer again puts its position back at the start, so loading reads from the
    // first byte written.
    QVERIFY(state.open(QIODevice::ReadOnly));
    QVERIFY(fresh.grid.loadLayoutFromDevice(&state));
    // The second grid has the same records but never had a filter set, so a matching condition can
    // only have come from the buffer.
    QCOMPARE(describeAll(fresh.view->filter()->condition()), saved);
    QCOMPARE(shownRows(fresh.view), rows);

    // Loaded into the editor, the condition is the key again, shown by name.
    FilterEditorDialog dialog(fresh.view, &fresh.grid);
    dialog.editor()->setCondition(fresh.view->filter()->condition());
    FilterEditorValueWidget *value = valueAt(dialog.editor()->rootGroup(), 0);
    QVERIFY(value);
    QCOMPARE(value->columnBox()->currentText(), QStringLiteral("Kind"));
    // The editor's value is the key, while the combo box below shows the name that belongs to it.
    QCOMPARE(value->valueContainer()->editor()->getContextValue().toInt(), 20);
    auto *box = qobject_cast<QComboBox *>(value->valueContainer()->editorWidget());
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("Beta"));
    std::unique_ptr<GridFilterGroupCondition> again(dialog.editor()->rootGroup()->createCondition());
    QCOMPARE(describeAll(again.get()), saved);
}

void tst_FilterEditor::lookupNameConditionLoadsItsKey()
{
    // The column filter's value list compares the names a lookup column
    // shows; the editor, which takes keys, gets the key of that name.
    LookupGrid f;
    auto *names = new GridFilterGroupCondition(f.view->filter());
    names->addValue(1, Qt::DisplayRole, QStringLiteral("Gamma"), GridFilterCondition::EqualOperator);
    f.view->filter()->setCondition(names, true);
    f.view->showFilterPanel();
    // Gamma is the name for id 30, which only row 4 holds.
    QCOMPARE(shownRows(f.view), QList<int>{4});

    FilterEditorDialog dialog(f.view, &f.grid);
    dialog.editor()->setCondition(f.view->filter()->condition());
    FilterEditorValueWidget *value = valueAt(dialog.editor()->rootGroup(), 0);
    QVERIFY(value);
    QCOMPARE(value->valueContainer()->editor()->getContextValue().toInt(), 30);
    QCOMPARE(qobject_cast<QComboBox *>(value->valueContainer()->editorWidget())->currentText(),
             QStringLiteral("Gamma"));
    // Taken again from the editor, the comparison holds the key and keeps the rows.
    std::unique_ptr<GridFilterGroupCondition> taken(dialog.editor()->rootGroup()->createCondition());
    QCOMPARE(describeAll(taken.get()), QStringList{QStringLiteral("1 0 30")});
    // release() hands the condition over to the filter, which owns it from here on; keeping it in
    // the unique_ptr would delete it twice.
    f.view->filter()->setCondition(taken.release(), true);
    QVERIFY(f.view->filter()->isActive());
    // The same row as before, now found through key 30 instead of the name.
    QCOMPARE(shownRows(f.view), QList<int>{4});
}

// Supplies main() with the application object that widgets need. The moc include below is required
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_FilterEditor)
#include "tst_filtereditor.moc"
