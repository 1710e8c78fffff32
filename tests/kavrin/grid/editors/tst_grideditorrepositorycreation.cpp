/*
 * Checks which editor repository a grid column gets and how it behaves afterwards. Each test
 * builds a Fixture, a two-column typed model shown in a test view, and asks a GridColumn for its
 * repository; the first request creates one that suits the value in the first row and the view
 * announces it by signal. Further tests replace the repository by type or by instance, destroy it
 * while an editor made from it lives on, and ask the view whether an activation reason may open
 * the focused column's editor. Because asking for a repository creates it, signal spies and "no
 * repository" cases depend on the order of calls.
 */
#include "FakeEditorSite.h"
#include "TypedValuesModel.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/editors/GridColorEditor.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridDateTimeEditor.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridProgressEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridEditorsTest::TypedValuesModel;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

// The kind a repository serves, most derived classes first.
int kindOf(GridEditorRepository *repository)
{
    if (dynamic_cast<GridProgressEditorRepository *>(repository))
        return GridEditor::Progress;
    if (dynamic_cast<GridNumericEditorRepository *>(repository))
        return GridEditor::Numeric;
    if (dynamic_cast<GridCheckBoxEditorRepository *>(repository))
        return GridEditor::CheckBox;
    if (dynamic_cast<GridColorEditorRepository *>(repository))
        return GridEditor::Color;
    if (dynamic_cast<GridDateEditorRepository *>(repository))
        return GridEditor::Date;
    if (dynamic_cast<GridTimeEditorRepository *>(repository))
        return GridEditor::Time;
    if (dynamic_cast<GridDateTimeEditorRepository *>(repository))
        return GridEditor::DateTime;
    if (dynamic_cast<GridComboBoxEditorRepository *>(repository))
        return GridEditor::ComboBox;
    if (dynamic_cast<GridStringEditorRepository *>(repository))
        return GridEditor::String;
    // Equals none of the kinds returned above, so a comparison with an expected kind fails. A null
    // repository also ends here, since dynamic_cast of a null pointer yields null.
    return -1;
}

// A model shown in a test view. The column count is given apart from the rows, so a model without
// rows still has a column 0 to ask for its repository.
struct Fixture
{
    explicit Fixture(const QList<QList<QVariant>> &rows, Qt::ItemFlags extraFlags = Qt::NoItemFlags)
        : model(rows, 2, extraFlags)
    {
        view = grid.setTestView();
        view->setModel(&model);
    }

    // Null when the view's column is not a GridColumn.
    GridColumn *column(int index = 0) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }

    // Declared before the grid, so it is destroyed after it and the view never outlives its model
    // during teardown.
    TypedValuesModel model;
    TestGrid grid;
    // Comes from setTestView(); the fixture does not delete it.
    TestGridView *view = nullptr;
};

} // namespace

class tst_GridEditorRepositoryCreation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chosenByTheFirstRow_data();
    void chosenByTheFirstRow();
    void setEditorTypeAnnouncesOnce();
    void editorsOutliveTheirColumn_data();
    void editorsOutliveTheirColumn();
    void activationPolicyOfTheFocusedColumn_data();
    void activationPolicyOfTheFocusedColumn();
};

void tst_GridEditorRepositoryCreation::chosenByTheFirstRow_data()
{
    // Values in the rows below follow this column order. An expected -1 for decimals marks kinds
    // that have none; the test reads decimals only from numeric repositories.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("autoTristate");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("summaries");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("tristate");
    QTest::addColumn<int>("role");

    // The role column holds int, and Qt Test insists on the exact column type, so the enum values
    // in these rows are converted to int first.
    const int display = Qt::DisplayRole;
    // The invalid QVariant makes the test build a model with no rows at all.
    QTest::newRow("empty model: string, count only") << QVariant() << false << int(GridEditor::String) << 8 << -1
                                                     << false << display;
    QTest::newRow("int: numeric with no decimals") << QVariant(7) << false << int(GridEditor::Numeric) << 31 << 0
                                                   << false << display;
    QTest::newRow("uint: numeric with no decimals") << QVariant(7u) << false << int(GridEditor::Numeric) << 31 << 0
                                                    << false << display;
    // Unlike int and uint, which expect 0 decimals, this integer type expects 2, the same as
    // double.
    QTest::newRow("qlonglong keeps the default decimals")
        << QVariant(qlonglong(7)) << false << int(GridEditor::Numeric) << 31 << 2 << false << display;
    QTest::newRow("double") << QVariant(7.5) << false << int(GridEditor::Numeric) << 31 << 2 << false << display;
    QTest::newRow("bool: check box") << QVariant(true) << false << int(GridEditor::CheckBox) << 15 << -1 << false
                                     << display;
    // The same bool value as above, but the item flags turn the expected role from DisplayRole to
    // CheckStateRole and the check box to tristate.
    QTest::newRow("bool, auto tristate: check states")
        << QVariant(true) << true << int(GridEditor::CheckBox) << 15 << -1 << true << int(Qt::CheckStateRole);
    QTest::newRow("QChar: string, ordered") << QVariant(QChar('x')) << false << int(GridEditor::String) << 14 << -1
                                            << false << display;
    QTest::newRow("QString: string") << QVariant(QStringLiteral("x")) << false << int(GridEditor::String) << 8 << -1
                                     << false << display;
    QTest::newRow("QDate: date") << QVariant(QDate(2024, 2, 29)) << false << int(GridEditor::Date) << 14 << -1
                                 << false << display;
    QTest::newRow("QTime: time") << QVariant(QTime(12, 30)) << false << int(GridEditor::Time) << 31 << -1 << false
                                 << display;
    QTest::newRow("QDateTime: date-time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 30))) << false
                                          << int(GridEditor::DateTime) << 14 << -1 << false << display;
    QTest::newRow("QColor: colour") << QVariant(QColor(Qt::red)) << false << int(GridEditor::Color) << 8 << -1
                                    << false << display;
    QTest::newRow("string list: combo box") << QVariant(QStringList{QStringLiteral("a")}) << false
                                            << int(GridEditor::ComboBox) << 8 << -1 << false << display;
    QTest::newRow("other types: string") << QVariant(QSize(2, 3)) << false << int(GridEditor::String) << 8 << -1
                                         << false << display;
}

void tst_GridEditorRepositoryCreation::chosenByTheFirstRow()
{
    QFETCH(QVariant, value);
    QFETCH(bool, autoTristate);
    QFETCH(int, kind);
    QFETCH(int, summaries);
    QFETCH(int, decimals);
    QFETCH(bool, tristate);
    QFETCH(int, role);

    QList<QList<QVariant>> rows;
    // The second column holds only strings, so a repository chosen from the wrong column would
    // show up as the string kind.
    if (value.isValid())
        rows = {{value, QStringLiteral("second column")}, {value, QString()}};
    Fixture f(rows, autoTristate ? Qt::ItemIsAutoTristate | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    GridColumn *column = f.column();
    QVERIFY(column);
    // Set before any repository exists: the new one must take this alignment over, and the later
    // change must reach the existing one.
    column->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Has to be in place before the first editorRepository() call, which creates the repository
    // and emits the signal.
    QSignalSpy created(f.view, &GridViewBase::editorRepositoryCreated);

    GridEditorRepository *repository = column->editorRepository();
    QCOMPARE(created.count(), 1);
    // The signal's second argument is the repository, the very one the call returned.
    QCOMPARE(created.at(0).at(1).value<GridEditorRepository *>(), repository);
    // A second request returns the same object instead of creating another.
    QCOMPARE(column->editorRepository(), repository);
    QCOMPARE(kindOf(repository), kind);
    QCOMPARE(repository->view(), f.view);
    QCOMPARE(repository->dataBinding(), column->dataBinding());
    QCOMPARE(repository->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    column->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(repository->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(int(column->dataBinding()->supportedSummaryTypes()), summaries);
    QCOMPARE(int(column->dataBinding()->displayRole()), role);
    // A column that displays DisplayRole edits EditRole; with another role both are the same, so
    // CheckStateRole is displayed and edited as CheckStateRole.
    QCOMPARE(int(column->dataBinding()->editRole()), role == Qt::DisplayRole ? int(Qt::EditRole) : role);
    if (auto *numbers = dynamic_cast<GridNumericEditorRepository *>(repository))
        QCOMPARE(numbers->decimals(), decimals);
    if (auto *checks = dynamic_cast<GridCheckBoxEditorRepository *>(repository))
        QCOMPARE(checks->isTristate(), tristate);
}

void tst_GridEditorRepositoryCreation::setEditorTypeAnnouncesOnce()
{
    Fixture f({{QVariant(true), QVariant(1)}});
    GridColumn *column = f.column();
    // Creates the automatic repository before the spy exists, so its announcement is not counted
    // below.
    column->editorRepository();
    // Replaces the summaries the bool value gave, so that a later reset by the binding's new
    // repository would be noticed.
    const auto summaries = GridSummary::SummaryTypes(GridSummary::SummaryMax);
    column->dataBinding()->setSupportedSummaryTypes(summaries);
    QSignalSpy created(f.view, &GridViewBase::editorRepositoryCreated);

    // The check box kind leaves the binding's summaries alone.
    column->setEditorType(GridEditor::CheckBox);
    // setEditorType() itself announces the new repository; nothing has asked the column for one
    // since the spy was set up.
    QCOMPARE(created.count(), 1);
    QCOMPARE(kindOf(column->editorRepository()), int(GridEditor::CheckBox));
    QCOMPARE(column->dataBinding()->supportedSummaryTypes(), summaries);

    column->setEditorType(GridEditor::Progress);
    QCOMPARE(created.count(), 2);
    QCOMPARE(kindOf(column->editorRepository()), int(GridEditor::Progress));
    // Unlike the check box kind, progress overwrites the summaries set above.
    QCOMPARE(int(column->dataBinding()->supportedSummaryTypes()), 31);
    // Its own defaults, not those of the first row's type.
    QCOMPARE(column->dataBinding()->defaultValue(Qt::DisplayRole), QVariant(0.0));

    // A repository supplied by the caller is not announced, so the count stays at 2. It is still
    // attached to the view and brings its own default value to the binding. The test hands over
    // the raw pointer and does not delete it.
    auto *own = new GridColorEditorRepository();
    column->setEditorRepository(own);
    QCOMPARE(created.count(), 2);
    QCOMPARE(column->editorRepository(), own);
    QCOMPARE(own->view(), f.view);
    QCOMPARE(column->dataBinding()->defaultValue(Qt::EditRole), QVariant(QColor(Qt::white)));
}

void tst_GridEditorRepositoryCreation::editorsOutliveTheirColumn_data()
{
    QTest::addColumn<bool>("wholeView");
    QTest::newRow("column removed") << false;
    QTest::newRow("view replaced") << true;
}

void tst_GridEditorRepositoryCreation::editorsOutliveTheirColumn()
{
    QFETCH(bool, wholeView);

    Fixture f({{QStringLiteral("a"), QStringLiteral("b")}});
    // The QPointer turns null when the repository is destroyed, which is how the test sees that it
    // is gone.
    QPointer<GridEditorRepository> repository = f.column()->editorRepository();
    // Declared before the editor, which holds a pointer to it, so that it lives longer.
    FakeEditorSite site;
    // A stand-alone editor (a filter value field keeps one) made from the
    // column's repository.
    std::unique_ptr<GridEditor> editor(repository->createEditor());
    editor->initEditor(repository, &site);
    editor->updateContext(QStringLiteral("value"));

    // Both ways destroy the column. After clearView() the code below uses only the editor and the
    // QPointer, not f.view.
    if (wholeView)
        f.grid.clearView();
    else
        QVERIFY(f.view->removeColumn(0));
    QVERIFY(repository.isNull());
    // The editor has let go of the destroyed repository but keeps its own value.
    QCOMPARE(editor->editorRepository(), nullptr);
    QCOMPARE(editor->getContextValue(), QVariant(QStringLiteral("value")));
    // Destroys the editor while its repository is already gone; a destructor that still used the
    // repository would fail here.
    editor.reset();
}

void tst_GridEditorRepositoryCreation::activationPolicyOfTheFocusedColumn_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("withRepository");
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("opens");

    QTest::newRow("default policy, Enter") << true << true << int(GridEditor::DefaultActivationPolicy)
                                           << int(GridEditor::EnterKey) << true;
    QTest::newRow("default policy, typing") << true << true << int(GridEditor::DefaultActivationPolicy)
                                            << int(GridEditor::TypingKey) << false;
    // A reason of 0 has no bit in common with any policy, and in the next row a policy of 0 has
    // none in common with any reason.
    QTest::newRow("reason 0") << true << true << int(GridEditor::DefaultActivationPolicy) << 0 << false;
    QTest::newRow("policy 0") << true << true << 0 << int(GridEditor::EnterKey) << false;
    // 0xfff covers bits 0 to 11 and 0x1000 is bit 12, so even with all twelve flags set the two
    // share no bit.
    QTest::newRow("all twelve, toggle") << true << true << 0xfff << 0x1000 << false;
    QTest::newRow("all twelve, F2") << true << true << 0xfff << int(GridEditor::F2Key) << true;
    // The policy value goes unused here, since there is no repository to set it on.
    QTest::newRow("no repository yet") << true << false << 0xfff << int(GridEditor::F2Key) << false;
    QTest::newRow("another column focused") << false << true << 0xfff << int(GridEditor::F2Key) << false;
}

void tst_GridEditorRepositoryCreation::activationPolicyOfTheFocusedColumn()
{
    QFETCH(bool, focused);
    QFETCH(bool, withRepository);
    QFETCH(int, policy);
    QFETCH(int, reason);
    QFETCH(bool, opens);

    Fixture f({{QVariant(QStringLiteral("a")), QVariant(1)}, {QVariant(QStringLiteral("b")), QVariant(2)}});
    GridColumn *column = f.column(1);
    QVERIFY(column);
    // editorRepository() would create the repository, so the case without one must not call it;
    // hasEditorRepository() only looks.
    if (withRepository)
        column->editorRepository()->setEditorActivationPolicy(GridEditor::ActivationPolicy(policy));
    QVERIFY(column->hasEditorRepository() == withRepository);
    if (focused)
        QVERIFY(f.view->modelController()->setFocusCell(f.view->modelController()->getGridRow(1), 1));
    // The view focuses the first cell of a new model; that column has no repository.
    QCOMPARE(f.view->focusedColumnIndex(), focused ? 1 : 0);
    // With column 0 focused nothing may open, although column 1 has a repository that allows the
    // reason: only the focused column's policy counts.
    QVERIFY(!f.column(0)->hasEditorRepository());
    QCOMPARE(f.view->checkActivationEditorPolicy(GridEditor::ActivationPolicyFlag(reason)), opens);
}

QTEST_MAIN(tst_GridEditorRepositoryCreation)
#include "tst_grideditorrepositorycreation.moc"
