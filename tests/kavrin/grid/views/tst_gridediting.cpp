// In-place editing on a table view over a real model: the editor's signal
// sequence, the cases that keep it closed, posting and the edit strategies'
// submits, every editor kind written back to the model, and the new row.

#include "GridTestModels.h"
#include "SelectedRows.h"
#include "../LookPixels.h"
#include "../editors/TypedValuesModel.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/EditorValidationEventArgs.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridDateTimeEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridMemoEditor.h"
#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QStandardItemModel>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QtTest>

using Kavrin::GridEditor;
using Kavrin::GridViewBase;
using GridViewsTest::LoggingTableModel;

namespace {

// No activation flag at all. Table::focus() passes it so that moving the focus gives no reason to
// open an editor; tests open one themselves.
constexpr auto NoReason = GridEditor::ActivationPolicyFlag(0);

// Three rows of two cells. Tests count on these places: "b" at row 0, column 1, "c" at row 1,
// column 0 and "e" at row 2, column 0. With three rows, a new row lands at index 3.
QList<LoggingTableModel::Row> letterRows()
{
    return {{QStringLiteral("a"), QStringLiteral("b")},
            {QStringLiteral("c"), QStringLiteral("d")},
            {QStringLiteral("e"), QStringLiteral("f")}};
}

// A table view over the model, shown, so that its rows are laid out.
struct Table
{
    // The tester is attached before the view sees the model, so that it checks the changes the
    // view causes as well; a broken model rule counts as a test failure. The model is not owned
    // and must outlive the Table, so tests declare it first.
    explicit Table(QAbstractItemModel *model)
        : tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        // Tall enough that three rows leave free space under them, which
        // pressOnEmptyRowsLeavesTheCell() clicks on.
        grid.resize(480, 320);
        grid.setViewType(Kavrin::Grid::TableView);
        // Taken after setViewType(), so that the pointer is to the table view the type asks for.
        view = grid.rootView();
        view->setModel(model);
        grid.show();
    }

    Kavrin::GridColumn *column(int index) const { return qobject_cast<Kavrin::GridColumn *>(view->getColumn(index)); }
    // False means that the view refused to leave the current cell, for example because submitting
    // its row failed.
    bool focus(int row, int column) const { return view->setCellFocus(row, column, Qt::NoModifier, NoReason); }
    // Opens the cell's editor as F2 does and paints the grid with it laid out.
    bool openAndPaint(int row, int column)
    {
        if (!focus(row, column) || !view->showEditor(GridEditor::F2Key))
            return false;
        // The new editor gets its place in the layout first, and repaint() then paints at once. A
        // mere update() would wait for the event loop, and the caller would measure a stale cell.
        view->layout()->layoutRows(true);
        grid.repaint();
        return true;
    }
    QWidget *viewport() const { return grid.gridViewport(); }
    // Null when no editor is active, or when the active one has no widget. Tests take null as the
    // sign that the cell is closed.
    QWidget *editorWidget() const
    {
        return view->activeEditor() ? view->activeEditor()->getCellWidget() : nullptr;
    }
    // Keys as the user types them: into the grid, which hands them to the
    // focused cell and on to the editor's widget.
    void type(const QString &text) const { QTest::keyClicks(viewport(), text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(viewport(), key, modifiers);
    }

    // Members are destroyed in reverse order, so the grid lets go of the model before the tester
    // stops watching it.
    QAbstractItemModelTester tester;
    Kavrin::Grid grid;
    GridViewBase *view = nullptr;
};

// Every editor signal of the view, in the order the view raised them.
QStringList *logEditorSignals(GridViewBase *view, QStringList *log)
{
    // Makes one slot per signal. Each keeps the log's address, so the log has to outlive the
    // view's last signal, and each keeps its name by value. Signals raised before
    // logEditorSignals() is called are not recorded.
    const auto add = [log](const char *name) { return [log, name] { log->append(QLatin1String(name)); }; };
    QObject::connect(view, &GridViewBase::editorStarting, view, add("starting"));
    QObject::connect(view, &GridViewBase::editorStarted, view, add("started"));
    QObject::connect(view, &GridViewBase::editorEditModeChanged, view, add("editModeChanged"));
    QObject::connect(view, &GridViewBase::editorModifying, view, add("modifying"));
    QObject::connect(view, &GridViewBase::editorValidating, view, add("validating"));
    QObject::connect(view, &GridViewBase::editorStoping, view, add("stoping"));
    QObject::connect(view, &GridViewBase::editorPosting, view, add("posting"));
    QObject::connect(view, &GridViewBase::editorPosted, view, add("posted"));
    QObject::connect(view, &GridViewBase::editorStoped, view, add("stoped"));
    return log;
}

// Errors are answered here, so that no message box waits for a click.
struct ErrorLog
{
    explicit ErrorLog(GridViewBase *view)
    {
        QObject::connect(view, &GridViewBase::error, view, [this](Kavrin::ErrorEventArgs *args) {
            // An entry reads "error: description", such as "Data Error: Can't submit row data to
            // model.", which is the form the tests compare with.
            entries << args->error() + QLatin1String(": ") + args->description();
            args->setHandled(true);
        });
    }
    QStringList entries;
};

// The keys that reach the grid widget: those the viewport left unaccepted.
struct UnacceptedKeys : QObject
{
    // Qt hands a key event that a child widget ignores on to its parent. A press seen by this
    // filter on the grid has therefore passed through the viewport without being accepted.
    explicit UnacceptedKeys(QWidget *grid) { grid->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        // Watches without consuming: the grid still handles the key as usual.
        return false;
    }
    QList<int> keys;
};

} // namespace

// The tests build the model first and the Table over it second, so the view is gone before the
// model. Tests that click or read pixels also wait for the window to be exposed, as geometry and
// painting are not settled before that.
class tst_GridEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorKeys_data();
    void editorKeys();
    void signalSequence_data();
    void signalSequence();
    void editorStaysClosed_data();
    void editorStaysClosed();
    void closingIsRefused_data();
    void closingIsRefused();
    void hidingTheColumnClosesTheEditor_data();
    void hidingTheColumnClosesTheEditor();
    void pressOnEmptyRowsLeavesTheCell_data();
    void pressOnEmptyRowsLeavesTheCell();
    void immediatePostWritesWhileEditing();
    void editStrategySubmits_data();
    void editStrategySubmits();
    void failingSubmitKeepsFocus();
    void everyKindWritesTheModel_data();
    void everyKindWritesTheModel();
    void editorTypeChangeWhileShown();
    void newRowLifecycle_data();
    void newRowLifecycle();
    void newRowRefusals_data();
    void newRowRefusals();
    void newRowDoubleClickAddsOneRow();
    void newRowShownInLineAndInPlace_data();
    void newRowShownInLineAndInPlace();
    void newRowStopsPulsingWhenPosted();
    void newRowStartsEmpty_data();
    void newRowStartsEmpty();
    void newRowTakesTheKindsDefault();
    void openColourCellShowsItIsOpen_data();
    void openColourCellShowsItIsOpen();
    void openEditorShowsItsTextWhole_data();
    void openEditorShowsItsTextWhole();
    void openMemoShowsItsFirstLine_data();
    void openMemoShowsItsFirstLine();
    void openSpinArrowsRead_data() { LookPixels::addLookRows(); }
    void openSpinArrowsRead();
};

void tst_GridEditing::editorKeys_data()
{
    // An empty selected list leaves the selection unchecked.
    // Setup words: "multi" (multi-row selection), "edit" (the focused cell
    // edited with "x" typed), "newrow" (a new row added first, "newrow edit"
    // with its first cell edited), "reject" (a validator refusing values).
    QTest::addColumn<int>("policy");
    // Where a new row may be added: above the rows, below them or not at all. The arrow keys
    // create one only at the matching end.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Whether the viewport consumed the key. An unaccepted key travels on to the grid and could
    // reach its parents.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<bool>("newRow");
    // What the model holds at row 1, column 0 after the key, whichever row the case starts from.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("selected");

    const int defaults = GridEditor::DefaultActivationPolicy;
    const int none = Qt::NoModifier;
    const int end = Kavrin::AtEnd;
    const int begin = Kavrin::AtBeginning;
    const int off = Kavrin::NoPosition;
    const QList<int> focused{1};
    // The F2 flag is added by hand because the default policy lacks it, as the next case shows:
    // there the same key is left unaccepted and nothing opens.
    QTest::newRow("F2 opens the editor") << (defaults | GridEditor::F2Key) << off << "" << 1 << int(Qt::Key_F2)
                                         << none << true << true << "c" << false << "c" << focused;
    QTest::newRow("F2 outside the policy") << defaults << off << "" << 1 << int(Qt::Key_F2) << none << false << false
                                           << "" << false << "c" << focused;
    QTest::newRow("Return opens the editor") << defaults << off << "" << 1 << int(Qt::Key_Return) << none << true
                                             << true << "c" << false << "c" << focused;
    // TypingKey lets a character open the editor, and PassKeyToEditor then types that character
    // into it. With both, "c" becomes "cx"; with TypingKey alone the x is used up by the opening
    // and the text stays "c".
    QTest::newRow("typing opens the editor and passes the key")
        << (defaults | GridEditor::TypingKey | GridEditor::PassKeyToEditor) << off << "" << 1 << int(Qt::Key_X)
        << none << true << true << "cx" << false << "c" << focused;
    QTest::newRow("typing opens the editor without the key")
        << (defaults | GridEditor::TypingKey) << off << "" << 1 << int(Qt::Key_X) << none << true << true << "c"
        << false << "c" << focused;
    QTest::newRow("typing outside the policy") << defaults << off << "" << 1 << int(Qt::Key_X) << none << false
                                               << false << "" << false << "c" << focused;
    QTest::newRow("Return posts and closes") << defaults << off << "edit" << 1 << int(Qt::Key_Return) << none << true
                                             << false << "" << false << "cx" << focused;
    // A refused value leaves the key unaccepted, the editor open on "cx" and the model at "c", so
    // the user loses no typing.
    QTest::newRow("Return with a refusing validator") << defaults << off << "edit reject" << 1
                                                      << int(Qt::Key_Return) << none << false << true << "cx"
                                                      << false << "c" << focused;
    QTest::newRow("Escape cancels editing") << defaults << off << "edit" << 1 << int(Qt::Key_Escape) << none << true
                                            << false << "" << false << "c" << focused;
    // One Escape takes back both the edit and the row being added; it does not need a second press
    // for the row.
    QTest::newRow("Escape drops the new row with its editor")
        << defaults << end << "newrow edit" << 1 << int(Qt::Key_Escape) << none << true << false << "" << false
        << "c" << QList<int>();
    // With nothing to cancel, Escape is left unaccepted, so that something further out can use it.
    QTest::newRow("Escape with nothing open") << defaults << end << "" << 1 << int(Qt::Key_Escape) << none << false
                                              << false << "" << false << "c" << focused;
    // Row 2 is the last of three, so Down has nowhere to go and adds row 3. With Shift or Ctrl, as
    // in the next two cases, the key is still accepted but the row count stays 3.
    QTest::newRow("Down on the last row adds the new row")
        << defaults << end << "" << 2 << int(Qt::Key_Down) << none << true << false << "" << true << "c"
        << QList<int>();
    QTest::newRow("Shift+Down on the last row adds nothing")
        << defaults << end << "" << 2 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << true << false << ""
        << false << "c" << QList<int>{2};
    QTest::newRow("Ctrl+Down on the last row adds nothing")
        << defaults << end << "" << 2 << int(Qt::Key_Down) << int(Qt::ControlModifier) << true << false << ""
        << false << "c" << QList<int>{2};
    QTest::newRow("Up on row 0 adds the new row above") << defaults << begin << "" << 0 << int(Qt::Key_Up) << none
                                                        << true << false << "" << true << "c" << QList<int>();
    // The new row was never given a value, so moving off it removes it again and the count returns
    // to 3.
    QTest::newRow("Down from the new row above drops it untouched")
        << defaults << begin << "newrow" << 0 << int(Qt::Key_Down) << none << true << false << "" << false << "c"
        << QList<int>();
    QTest::newRow("Ctrl+A selects all with multi-select") << defaults << off << "multi" << 1 << int(Qt::Key_A)
                                                          << int(Qt::ControlModifier) << true << false << ""
                                                          << false << "c" << QList<int>{0, 1, 2};
    // With one row selectable there is nothing for Ctrl+A to do, so the key is refused and the
    // selection stays on row 1.
    QTest::newRow("Ctrl+A in single select") << defaults << off << "" << 1 << int(Qt::Key_A)
                                             << int(Qt::ControlModifier) << false << false << "" << false << "c"
                                             << focused;
}

void tst_GridEditing::editorKeys()
{
    QFETCH(int, policy);
    QFETCH(int, place);
    QFETCH(QString, setup);
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    QFETCH(bool, editing);
    QFETCH(QString, editorText);
    QFETCH(bool, newRow);
    QFETCH(QString, stored);
    QFETCH(QList<int>, selected);

    LoggingTableModel model(2, letterRows());
    Table table(&model);
    table.view->options()->setNewRowPlace(Kavrin::ItemPosition(place));
    table.view->options()->setSelectionPolicy(setup.contains(QLatin1String("multi"))
                                                  ? Kavrin::GridViewOptions::MultiRowSelection
                                                  : Kavrin::GridViewOptions::RowSelection);
    // Set on column 0 alone, the column the focus goes to, and before the key under test is sent.
    table.column(0)->editorRepository()->setEditorActivationPolicy(GridEditor::ActivationPolicy(policy));
    QVERIFY(table.focus(startRow, 0));
    if (setup.contains(QLatin1String("newrow"))) {
        QVERIFY(table.view->showNewRowEditor());
        QCOMPARE(model.rowCount(), 4);
    }
    if (setup.contains(QLatin1String("edit"))) {
        // The policy governs keys, not this direct call: the "edit" cases keep the default policy,
        // under which pressing F2 opens nothing.
        QVERIFY(table.view->showEditor(GridEditor::F2Key));
        // End drops any selection and puts the caret behind the text. Otherwise the x could
        // replace "c" instead of making "cx".
        table.key(Qt::Key_End);
        table.type(QStringLiteral("x"));
    }
    if (setup.contains(QLatin1String("reject"))) {
        // Connected after the typing, so the refusal meets the key under test. Marking the event
        // handled makes the handler's verdict final.
        QObject::connect(table.view, &GridViewBase::editorValidating, table.view,
                         [](Kavrin::EditorValidationEventArgs *args) {
                             args->setValueValid(false);
                             args->setHandled(true);
                         });
    }

    // Installed after the setup, so that keys sent to prepare the case cannot be mistaken for the
    // one being tested.
    UnacceptedKeys unaccepted(&table.grid);
    table.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(!unaccepted.keys.contains(key), accepted);
    QCOMPARE(table.view->isEditing(), editing);
    const auto *edit = qobject_cast<QLineEdit *>(table.editorWidget());
    // With no editor open the cast gives null and the text counts as empty, which also checks that
    // closed cases have no line edit.
    QCOMPARE(edit ? edit->text() : QString(), editorText);
    QCOMPARE(table.view->isNewRowEditing(), newRow);
    QCOMPARE(model.rowCount(), newRow ? 4 : 3);
    QCOMPARE(model.data(model.index(1, 0)).toString(), stored);
    if (!selected.isEmpty())
        QCOMPARE(GridViewsTest::selectedRows(table.view->modelController()), selected);
}

void tst_GridEditing::signalSequence_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("stored");
    // Closing asks before it writes: "stoping" and "validating" can each refuse, and only then do
    // "posting" and "posted" surround the write. The edit mode changes twice, on entering and on
    // leaving.
    QTest::newRow("closed (Enter)") << true
                                    << QStringList{"starting", "editModeChanged", "started", "modifying", "stoping",
                                                   "validating", "posting", "posted", "editModeChanged", "stoped"}
                                    << "cx";
    // Cancelling skips the four steps that ask and write. No handler is given a chance to keep the
    // editor open, and the model is not touched.
    QTest::newRow("hidden (Escape)") << false
                                     << QStringList{"starting", "editModeChanged", "started", "modifying",
                                                    "editModeChanged", "stoped"}
                                     << "c";
}

void tst_GridEditing::signalSequence()
{
    QFETCH(bool, post);
    QFETCH(QStringList, expected);
    QFETCH(QString, stored);
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    QVERIFY(table.focus(1, 0));
    QStringList log;
    // Logging starts after the focus has moved, so the first entry belongs to opening the editor.
    logEditorSignals(table.view, &log);

    table.key(Qt::Key_Return);
    QVERIFY(table.view->isEditing());
    auto *edit = qobject_cast<QLineEdit *>(table.editorWidget());
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("c"));
    // The qualified name calls that base's version of widget() directly. The cell has to embed the
    // very widget the editor reports, as painting and key forwarding go through the cell.
    QCOMPARE(table.view->editingCell()->EmbedGraphicPrimitive::widget(), edit);
    table.key(Qt::Key_End);
    table.type(QStringLiteral("x"));
    QCOMPARE(edit->text(), QStringLiteral("cx"));
    QVERIFY(table.view->isModified());

    table.key(post ? Qt::Key_Return : Qt::Key_Escape);
    QCOMPARE(log, expected);
    QVERIFY(!table.view->isEditing());
    QVERIFY(!table.editorWidget());
    QCOMPARE(model.data(model.index(1, 0)).toString(), stored);
    // Posting makes exactly one setData() and no submit(), because the row has not been left yet.
    // Cancelling makes no call.
    QCOMPARE(model.calls, post ? QStringList{"setData(1,0)"} : QStringList());
}

void tst_GridEditing::editorStaysClosed_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("starting");
    // The view announces the start before it finds that the cell cannot be edited, so one
    // editorStarting is expected here. A group row has no cell to edit and is turned down before
    // the signal.
    QTest::newRow("read-only model") << "read-only" << false << 1;
    QTest::newRow("disabled repository") << "disabled" << false << 1;
    QTest::newRow("repository not editable") << "not editable" << false << 1;
    // The handler answers for the editor: shown as far as the caller knows.
    QTest::newRow("starting handled") << "handled" << true << 1;
    QTest::newRow("group row") << "group" << false << 0;
}

void tst_GridEditing::editorStaysClosed()
{
    QFETCH(QString, cause);
    QFETCH(bool, result);
    QFETCH(int, starting);
    LoggingTableModel model(2, letterRows());
    model.editable = cause != QLatin1String("read-only");
    Table table(&model);
    if (cause == QLatin1String("disabled"))
        table.column(1)->editorRepository()->setEnabled(false);
    if (cause == QLatin1String("not editable"))
        table.column(1)->editorRepository()->setEditable(false);
    if (cause == QLatin1String("handled")) {
        QObject::connect(table.view, &GridViewBase::editorStarting, table.view,
                         [](Kavrin::EditorEventArgs *args) { args->setHandled(true); });
    }
    if (cause == QLatin1String("group")) {
        // Grouping by column 0 puts a group row at view row 0, the row focused below. The type is
        // checked so that the case cannot pass on an ordinary data row.
        table.view->setColumnGroupIndex(table.column(0), 0, false, false);
        QCOMPARE(table.view->modelController()->getGridRow(0).type(), Kavrin::GridRow::GroupRow);
    }
    QVERIFY(table.focus(0, 1));
    QSignalSpy starts(table.view, &GridViewBase::editorStarting);
    QSignalSpy started(table.view, &GridViewBase::editorStarted);

    // A handled start returns true with no editor shown: the handler is taken to have done the
    // editing in its own way. The return value therefore does not tell whether an editor is open;
    // isEditing() does.
    QCOMPARE(table.view->showEditor(GridEditor::F2Key), result);
    QCOMPARE(starts.count(), starting);
    QCOMPARE(started.count(), 0);
    QVERIFY(!table.view->isEditing());
    QVERIFY(!table.editorWidget());
    QVERIFY(!table.view->isEditorActivated());
}

void tst_GridEditing::closingIsRefused_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("posted");
    QTest::addColumn<QString>("stored");
    // Nothing changed: closing writes nothing and succeeds.
    QTest::newRow("unchanged") << "unchanged" << 0 << "b";
    // The three refusals strike at successive stages: before validation, during it, and when
    // setData() itself fails. In all of them the typed value must stay in the editor and out of
    // the model.
    QTest::newRow("stoping handled") << "stoping" << 0 << "b";
    QTest::newRow("validator rejects") << "invalid" << 0 << "b";
    QTest::newRow("model refuses the value") << "refused" << 0 << "b";
}

void tst_GridEditing::closingIsRefused()
{
    QFETCH(QString, cause);
    QFETCH(int, posted);
    QFETCH(QString, stored);
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    QVERIFY(table.focus(0, 1));
    QVERIFY(table.view->showEditor(GridEditor::EnterKey));
    const bool unchanged = cause == QLatin1String("unchanged");
    // Typing z behind "b" gives "bz" and marks the editor as modified. Without a change, closing
    // would have nothing to post and no refusal could be provoked.
    if (!unchanged) {
        table.key(Qt::Key_End);
        table.type(QStringLiteral("z"));
    }
    if (cause == QLatin1String("stoping")) {
        QObject::connect(table.view, &GridViewBase::editorStoping, table.view,
                         [](Kavrin::EditorEventArgs *args) { args->setHandled(true); });
    }
    if (cause == QLatin1String("invalid")) {
        QObject::connect(table.view, &GridViewBase::editorValidating, table.view,
                         [](Kavrin::EditorValidationEventArgs *args) {
                             args->setValueValid(false);
                             args->setHandled(true);
                         });
    }
    // Switched on after the editor is open and filled, so that the write at closing is what fails.
    model.failSetData = cause == QLatin1String("refused");
    QSignalSpy posting(table.view, &GridViewBase::editorPosting);
    QSignalSpy postedSpy(table.view, &GridViewBase::editorPosted);
    QSignalSpy stoped(table.view, &GridViewBase::editorStoped);

    // closeEditor() succeeds only in the unchanged case; callers have to take false as "still
    // editing".
    QCOMPARE(table.view->closeEditor(), unchanged);
    QCOMPARE(postedSpy.count(), posted);
    QCOMPARE(model.data(model.index(0, 1)).toString(), stored);
    if (unchanged) {
        QCOMPARE(posting.count(), 0);
        QCOMPARE(stoped.count(), 1);
        QVERIFY(!table.view->isEditing());
        return;
    }
    // Refused: the edit goes on with the typed value, and a second close
    // once the cause is gone writes it.
    QCOMPARE(posting.count(), cause == QLatin1String("refused") ? 1 : 0);
    // A failed write has announced itself with editorPosting but must not report editorPosted or
    // editorStoped.
    QCOMPARE(stoped.count(), 0);
    QVERIFY(table.view->isEditing());
    QCOMPARE(qobject_cast<QLineEdit *>(table.editorWidget())->text(), QStringLiteral("bz"));
    // Removes the connections from the view whose receiver is also the view, which is how the
    // refusing handlers were attached. The signal spies are receivers of their own and stay
    // connected.
    table.view->disconnect(table.view, nullptr, table.view, nullptr);
    model.failSetData = false;
    QVERIFY(table.view->closeEditor());
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("bz"));
}

void tst_GridEditing::hidingTheColumnClosesTheEditor_data()
{
    QTest::addColumn<int>("hidden");
    QTest::addColumn<bool>("refuseStop");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("stored");
    QTest::newRow("its own column: posted and closed") << 1 << false << false << "bz";
    // The column is going away, so a refused close cannot keep the editor alive. It closes all the
    // same, and the typed "bz" is dropped because it never got past the refusal.
    QTest::newRow("its own column, closing refused: closed unposted") << 1 << true << false << "b";
    // The edited cell is still visible, so the editor remains with "bz" in it. The model shows "b"
    // simply because nothing has been posted yet.
    QTest::newRow("another column: left open") << 0 << false << true << "b";
}

void tst_GridEditing::hidingTheColumnClosesTheEditor()
{
    QFETCH(int, hidden);
    QFETCH(bool, refuseStop);
    QFETCH(bool, editing);
    QFETCH(QString, stored);
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    QVERIFY(table.focus(0, 1));
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    table.key(Qt::Key_End);
    table.type(QStringLiteral("z"));
    if (refuseStop) {
        QObject::connect(table.view, &GridViewBase::editorStoping, table.view,
                         [](Kavrin::EditorEventArgs *args) { args->setHandled(true); });
    }

    table.column(hidden)->setVisible(false);
    // The edit state and the widget are checked separately: a closed edit that left its widget
    // behind, or the reverse, would fail.
    QCOMPARE(table.view->isEditing(), editing);
    QCOMPARE(table.editorWidget() != nullptr, editing);
    QCOMPARE(model.data(model.index(0, 1)).toString(), stored);
}

void tst_GridEditing::pressOnEmptyRowsLeavesTheCell_data()
{
    QTest::addColumn<bool>("keepFocusedRow");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("focusedRow");
    QTest::addColumn<bool>("editing");
    // Leaving the cell posts the typed value and closes the editor, whether
    // the view then gives up its focused row or keeps it.
    QTest::newRow("focus cleared: posted") << false << false << "bz" << -1 << false;
    QTest::newRow("focused row kept: posted") << true << false << "bz" << 0 << false;
    // A value the validator refuses is not lost: the edit and the focus stay.
    QTest::newRow("value refused: editing goes on") << false << true << "b" << 0 << true;
}

void tst_GridEditing::pressOnEmptyRowsLeavesTheCell()
{
    QFETCH(bool, keepFocusedRow);
    QFETCH(bool, refuse);
    QFETCH(QString, stored);
    QFETCH(int, focusedRow);
    QFETCH(bool, editing);
    // Outlive the view, whose destruction still closes an editor left open.
    int validations = 0;
    QStringList log;
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    // The click below depends on real geometry, which is settled once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    table.view->options()->setKeepFocusedRow(keepFocusedRow);
    QVERIFY(table.focus(0, 1));
    table.key(Qt::Key_Return);
    QVERIFY(table.view->isEditing());
    table.key(Qt::Key_End);
    table.type(QStringLiteral("z"));
    // Connected after the typing, so the counter sees just the validations that the click causes.
    QObject::connect(table.view, &GridViewBase::editorValidating, table.view,
                     [&](Kavrin::EditorValidationEventArgs *args) {
                         ++validations;
                         if (refuse) {
                             args->setValueValid(false);
                             args->setHandled(true);
                         }
                     });
    logEditorSignals(table.view, &log);

    // Below the last of the three rows: the empty part of the rows area.
    Kavrin::GraphicPrimitive *rows = table.view->layout()->rowsGP();
    // A point 10 pixels in from the left and 10 above the bottom of the rows area, in that area's
    // own coordinates, then mapped to the viewport, where the click is sent.
    const QPoint empty = rows->mapViewportFromSite(QPoint(10, rows->height() - 10));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, empty);

    QCOMPARE(model.data(model.index(0, 1)).toString(), stored);
    QCOMPARE(table.view->isEditing(), editing);
    QCOMPARE(table.editorWidget() != nullptr, editing);
    QCOMPARE(table.view->focusedRowIndex(), focusedRow);
    // The value is asked for once: a refused one is not validated again.
    QCOMPARE(validations, 1);
    if (!editing) {
        // The same order that Return gives in signalSequence(): leaving the cell by mouse goes
        // through the full closing sequence rather than a shortcut.
        QCOMPARE(log, (QStringList{"stoping", "validating", "posting", "posted", "editModeChanged", "stoped"}));
    } else {
        QCOMPARE(qobject_cast<QLineEdit *>(table.editorWidget())->text(), QStringLiteral("bz"));
    }
}

void tst_GridEditing::immediatePostWritesWhileEditing()
{
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    // With this set, each change of the text is posted as it happens instead of waiting for the
    // close.
    table.column(0)->editorRepository()->setImmediatePost(true);
    QVERIFY(table.focus(2, 0));
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    QSignalSpy posted(table.view, &GridViewBase::editorPosted);
    table.key(Qt::Key_End);
    table.type(QStringLiteral("12"));

    // Each change is in the model at once; the editor stays open on it.
    QCOMPARE(posted.count(), 2);
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("e12"));
    QVERIFY(table.view->isEditing());
    // Each post brings the editor level with the model, so nothing is pending. That is why closing
    // afterwards leaves the count at 2.
    QVERIFY(!table.view->isModified());
    QCOMPARE(qobject_cast<QLineEdit *>(table.editorWidget())->text(), QStringLiteral("e12"));
    QVERIFY(table.view->closeEditor());
    QCOMPARE(posted.count(), 2);
}

void tst_GridEditing::editStrategySubmits_data()
{
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("sameRowSubmits");
    QTest::addColumn<int>("otherRowSubmits");
    // The first number counts submits after moving within the row, the second those added by
    // moving to another row. Strategy 0 gives 1 and then 2 in total, strategy 1 gives 0 and then
    // 1, and strategy 2 stays at 0.
    QTest::newRow("0: every cell change") << 0 << 1 << 1;
    QTest::newRow("1: row change only") << 1 << 0 << 1;
    QTest::newRow("2: never") << 2 << 0 << 0;
}

void tst_GridEditing::editStrategySubmits()
{
    QFETCH(int, strategy);
    QFETCH(int, sameRowSubmits);
    QFETCH(int, otherRowSubmits);
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    table.view->modelController()->setEditStrategy(Kavrin::EditStrategy(strategy));
    // QVERIFY leaves the function it stands in with a plain return, which is why these steps are
    // in a lambda without a result.
    const auto editCell = [&](int row, int column, const QString &text) {
        QVERIFY(table.focus(row, column));
        QVERIFY(table.view->showEditor(GridEditor::F2Key));
        table.type(text);
        QVERIFY(table.view->closeEditor());
    };

    editCell(0, 0, QStringLiteral("1"));
    // Closing the editor writes the value but submits nothing yet. The submit is decided when the
    // focus moves on, so the count is still 0 for each strategy.
    QCOMPARE(model.submitCalls, 0);
    QVERIFY(table.focus(0, 1));
    QCOMPARE(model.submitCalls, sameRowSubmits);

    editCell(0, 1, QStringLiteral("2"));
    QVERIFY(table.focus(1, 1));
    // The second edit must have been made for this to count: the row change submits because row 0
    // has an unsubmitted value again.
    QCOMPARE(model.submitCalls, sameRowSubmits + otherRowSubmits);
}

void tst_GridEditing::failingSubmitKeepsFocus()
{
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    ErrorLog errors(table.view);
    QVERIFY(table.focus(0, 0));
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    table.type(QStringLiteral("q"));
    QVERIFY(table.view->closeEditor());
    // Set after the value has gone into the model, so that the submit on leaving the row is what
    // fails.
    model.failSubmit = true;

    // Focus may not leave a row whose data could not be submitted. The view reports one error and
    // stays on row 0.
    QVERIFY(!table.focus(2, 0));
    QCOMPARE(errors.entries, QStringList{"Data Error: Can't submit row data to model."});
    QCOMPARE(table.view->focusedRowIndex(), 0);
    model.failSubmit = false;
    // The refusal is not final: once the submit works, the same move succeeds without editing
    // again.
    QVERIFY(table.focus(2, 0));
    QCOMPARE(table.view->focusedRowIndex(), 2);
}

void tst_GridEditing::everyKindWritesTheModel_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    // How the user changes the value: "select:" replaces the whole text with what follows, the
    // other words stand for one key, and "dialog" picks the stored colour in the colour dialog.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("string") << QVariant(QStringLiteral("old")) << int(GridEditor::Auto) << "select:new"
                            << QVariant(QStringLiteral("new"));
    // The typed text 42 is expected back as the double 42.0, in keeping with the 1.5 it replaces.
    QTest::newRow("number") << QVariant(1.5) << int(GridEditor::Auto) << "select:42" << QVariant(42.0);
    QTest::newRow("check") << QVariant(false) << int(GridEditor::Auto) << "space" << QVariant(true);
    QTest::newRow("colour") << QVariant(QColor(Qt::red)) << int(GridEditor::Auto) << "dialog"
                            << QVariant(QColor(Qt::blue));
    // Up steps the section under the caret. The format starts with the year, so 2024-02-10 becomes
    // 2025-02-10; for the time, HH:mm starts with the hour and 13:05 becomes 14:05.
    QTest::newRow("date") << QVariant(QDate(2024, 2, 10)) << int(GridEditor::Auto) << "up"
                          << QVariant(QDate(2025, 2, 10));
    QTest::newRow("time") << QVariant(QTime(13, 5)) << int(GridEditor::Auto) << "up" << QVariant(QTime(14, 5));
    // The kind is named here, while the other cases leave the choice to Auto. Page Down lowers the
    // value by 10, from 50 to 40.
    QTest::newRow("progress") << QVariant(50) << int(GridEditor::Progress) << "pagedown" << QVariant(40);
}

void tst_GridEditing::everyKindWritesTheModel()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, keys);
    QFETCH(QVariant, stored);
    // Both rows hold the same value and row 1 is edited, so a write to the wrong row would show up
    // in row 0.
    GridEditorsTest::TypedValuesModel model({{QStringLiteral("first"), value}, {QStringLiteral("second"), value}}, 2);
    Table table(&model);
    if (type != GridEditor::Auto)
        table.column(1)->setEditorType(GridEditor::Type(type));
    auto *repository = table.column(1)->editorRepository();
    // A fixed format keeps the test independent of the locale, whose date order would decide which
    // section Up changes.
    if (auto *dated = qobject_cast<Kavrin::GridDateTimeEditorRepository *>(repository))
        dated->setDisplayFormat(value.typeId() == QMetaType::QTime ? QStringLiteral("HH:mm")
                                                                   : QStringLiteral("yyyy-MM-dd"));
    QVERIFY(table.focus(1, 1));
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    QVERIFY(table.editorWidget());

    if (keys.startsWith(QLatin1String("select:"))) {
        // Selecting the text first makes the typing replace it. The prefix "select:" is 7
        // characters long, so mid(7) leaves the part to type.
        table.key(Qt::Key_A, Qt::ControlModifier);
        table.type(keys.mid(7));
    } else if (keys == QLatin1String("space")) {
        table.key(Qt::Key_Space);
    } else if (keys == QLatin1String("up")) {
        table.key(Qt::Key_Up);
    } else if (keys == QLatin1String("pagedown")) {
        table.key(Qt::Key_PageDown);
    } else if (keys == QLatin1String("dialog")) {
        // The colour is picked in its dialog, which the user closes with OK.
        QTimer pick;
        // The dialog runs its own event loop inside the key press, so code after that call cannot
        // reach it. The timer polls from within that loop until a colour dialog is the active
        // modal widget, then answers it.
        QObject::connect(&pick, &QTimer::timeout, &pick, [&] {
            if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
                pick.stop();
                dialog->setCurrentColor(stored.value<QColor>());
                dialog->accept();
            }
        });
        // Has to run before the key is sent, since the call returns only after the dialog has
        // closed.
        pick.start(10);
        table.key(Qt::Key_Space);
        // The timer stops only when it has found the dialog, so a stopped timer proves that the
        // dialog really appeared.
        QVERIFY(!pick.isActive());
    }
    // Checked before closing: an editor that missed the change would close without writing, and
    // the failure would be harder to place.
    QVERIFY(table.view->isModified());
    // The colour button keeps Return for itself: its value is closed in.
    if (keys == QLatin1String("dialog"))
        QVERIFY(table.view->closeEditor());
    else
        table.key(Qt::Key_Return);
    QVERIFY(!table.view->isEditing());
    QCOMPARE(model.data(model.index(1, 1), Qt::EditRole), stored);
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole), value);
}

void tst_GridEditing::editorTypeChangeWhileShown()
{
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    QVERIFY(table.focus(0, 1));
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    // The column's cells go with the old repository, the open editor first.
    table.column(1)->setEditorType(GridEditor::Numeric);
    QVERIFY(!table.view->isEditing());
    table.grid.repaint();
    // The focus has not been set again, so this also shows that the cell kept it when the
    // repository was replaced.
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    // The widget follows the column's new kind, not the value: the cell holds the text "b" and
    // still gets a spin box.
    QVERIFY(qobject_cast<QDoubleSpinBox *>(table.editorWidget()));
}

void tst_GridEditing::newRowLifecycle_data()
{
    // The action is read in parts: beginning with "post" edits a value into the row, ending with
    // "hide" drops the row instead of closing it, and "mark" has the click handler declare it
    // modified.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("kept");
    // What the model sees after the row is added with the bindings'
    // default values (display and edit role of both columns).
    QTest::addColumn<QStringList>("calls");
    // Three rows exist, so the new one is row 3. On closing, an untouched row is removed, while a
    // modified one is submitted and kept.
    QTest::newRow("untouched goes") << "close" << false << QStringList{"removeRows(3,1)"};
    QTest::newRow("posted stays") << "post" << true << QStringList{"setData(3,0)", "submit()"};
    QTest::newRow("marked modified stays") << "mark" << true << QStringList{"submit()"};
    // Hiding is a cancel: the row is removed even though a value was written to it, and there is
    // no submit().
    QTest::newRow("hidden goes though posted") << "post hide" << false
                                               << QStringList{"setData(3,0)", "removeRows(3,1)"};
}

void tst_GridEditing::newRowLifecycle()
{
    QFETCH(QString, action);
    QFETCH(bool, kept);
    QFETCH(QStringList, calls);
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    table.view->options()->setNewRowPlace(Kavrin::AtEnd);
    QVERIFY(table.focus(0, 0));
    QSignalSpy clicked(table.view, &GridViewBase::newRowEditorClicked);
    // Connected before the row is shown, because the handler's answer is taken from the signal
    // that announces it.
    if (action == QLatin1String("mark")) {
        QObject::connect(table.view, &GridViewBase::newRowEditorClicked, table.view,
                         [](Kavrin::NewRowEventArgs *args) { args->setModified(true); });
    }

    QVERIFY(table.view->showNewRowEditor());
    QVERIFY(table.view->isNewRowEditing());
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(table.view->focusedRowIndex(), 3);
    // A second call adds nothing.
    QVERIFY(table.view->showNewRowEditor());
    QCOMPARE(model.rowCount(), 4);
    // The second call finds the row already there: it returns true without another signal or
    // another insert.
    QCOMPARE(clicked.count(), 1);

    if (action.startsWith(QLatin1String("post"))) {
        QVERIFY(table.view->showEditor(GridEditor::F2Key));
        table.type(QStringLiteral("new"));
        QVERIFY(table.view->closeEditor());
    }
    if (action.endsWith(QLatin1String("hide")))
        table.view->hideNewRowEditor();
    else
        QVERIFY(table.view->closeNewRowEditor());
    QVERIFY(!table.view->isNewRowEditing());
    QCOMPARE(model.rowCount(), kept ? 4 : 3);
    // One insert, then two columns times two roles makes four setData() calls. The log holds no
    // role, so each pair looks alike.
    const QStringList added{"insertRows(3,1)", "setData(3,0)", "setData(3,0)", "setData(3,1)", "setData(3,1)"};
    // The whole call list is compared, so a write or submit too many fails the test as surely as a
    // missing one.
    QCOMPARE(model.calls, added + calls);
    // Closing again is a no-op.
    QVERIFY(table.view->closeNewRowEditor());
    QCOMPARE(model.rowCount(), kept ? 4 : 3);
}

void tst_GridEditing::newRowRefusals_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("rows");
    QTest::newRow("no new row place") << "place 0" << false << QStringList() << 3;
    QTest::newRow("handler takes the click") << "handled" << true << QStringList() << 3;
    QTest::newRow("model refuses the row")
        << "insert" << false << QStringList{"Data Error: Can't add new row to the model. Data provider is invalid."}
        << 3;
    // The failed submit leaves the added row in the model, which makes 4 rows, and the view stays
    // on it so that the user can correct it or try again.
    QTest::newRow("submit fails: adding goes on")
        << "submit" << true << QStringList{"Data Error: Can't submit row data to model."} << 4;
}

void tst_GridEditing::newRowRefusals()
{
    QFETCH(QString, cause);
    QFETCH(bool, result);
    QFETCH(QStringList, errors);
    QFETCH(int, rows);
    GridViewsTest::RefusingTableModel model(2, letterRows());
    // Leaves setData() working, so that the refused insert, or later the failed submit, is the
    // sole obstacle.
    model.refuseSetData = false;
    model.refuseInsertRows = cause == QLatin1String("insert");
    Table table(&model);
    ErrorLog errorLog(table.view);
    table.view->options()->setNewRowPlace(cause == QLatin1String("place 0") ? Kavrin::NoPosition : Kavrin::AtEnd);
    QVERIFY(table.focus(0, 0));
    QSignalSpy clicked(table.view, &GridViewBase::newRowEditorClicked);
    if (cause == QLatin1String("handled")) {
        QObject::connect(table.view, &GridViewBase::newRowEditorClicked, table.view,
                         [](Kavrin::NewRowEventArgs *args) { args->setHandled(true); });
    }

    bool shown = table.view->showNewRowEditor();
    if (cause == QLatin1String("submit")) {
        QVERIFY(shown);
        QVERIFY(table.view->showEditor(GridEditor::F2Key));
        table.type(QStringLiteral("n"));
        QVERIFY(table.view->closeEditor());
        // Set after the value has been posted, so that closing the new row fails at the submit and
        // not at the edit.
        model.failSubmit = true;
        shown = table.view->closeNewRowEditor();
        QVERIFY(!shown);
        QVERIFY(table.view->isNewRowEditing());
        QCOMPARE(table.view->focusedRowIndex(), 3);
        // closeNewRowEditor() has just been checked to return false. The variable is set back to
        // the answer of showNewRowEditor(), which is what the result column describes.
        shown = true;
    }
    QCOMPARE(shown, result);
    // Without a place for the new row the view stops before announcing a click. In the other cases
    // the signal comes first, even where the model then refuses the insert.
    QCOMPARE(clicked.count(), cause == QLatin1String("place 0") ? 0 : 1);
    QCOMPARE(errorLog.entries, errors);
    QCOMPARE(model.rowCount(), rows);
    if (cause != QLatin1String("submit"))
        QVERIFY(!table.view->isNewRowEditing());
}

void tst_GridEditing::newRowDoubleClickAddsOneRow()
{
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    table.view->options()->setNewRowPlace(Kavrin::AtBeginning);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    Kavrin::GridNewRowPrimitive *line = table.view->layout()->rowsGP()->newRowGP();
    QVERIFY(line);
    // The line gets its rectangle from a layout pass that may come later, so the test waits; an
    // empty rectangle would give a useless point to click.
    QTRY_VERIFY(line->visibility() && !line->rect().isEmpty());
    QSignalSpy clicked(table.view, &GridViewBase::newRowEditorClicked);
    QSignalSpy started(table.view, &GridViewBase::editorStarted);

    // A double click as the toolkit delivers it, the pointer over the line.
    QWidget *viewport = table.viewport();
    // mapToSite() is given a point relative to the line itself, so its origin is subtracted. For a
    // line at (0, 24) of 480 by 20, center() is (239, 33) and the point passed is (239, 9).
    const QPoint centre = line->mapToSite(line->rect().center() - line->rect().topLeft());
    QMouseEvent move(QEvent::MouseMove, centre, viewport->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The simulated presses do not move the pointer first, so this event lets the line know that
    // the pointer is over it.
    QApplication::sendEvent(viewport, &move);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    // One click announced, one row added, and one editor open in it.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(table.view->isNewRowEditing());
    // The later presses of the double click must not close and reopen the editor, or this count
    // would go above 1.
    QCOMPARE(started.count(), 1);
    QVERIFY(table.view->isEditing());
    // The model row is looked up in the view instead of comparing with 3, so the check does not
    // assume that both count rows alike.
    QCOMPARE(table.view->focusedRowIndex(), table.view->getRow(model.index(3, 0)).rowIndex());
}

void tst_GridEditing::newRowShownInLineAndInPlace_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("new-row line at the top") << int(Kavrin::AtBeginning);
    QTest::newRow("new-row line at the bottom") << int(Kavrin::AtEnd);
}

void tst_GridEditing::newRowShownInLineAndInPlace()
{
    // The row being added is edited in the new-row line; among the rows it
    // shows once more, where it will stay, pulsing until a value is posted.
    // No third copy, and both show what was posted: the copy in its place
    // in the normal row look, readable.
    QFETCH(int, place);
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    table.view->options()->setNewRowPlace(Kavrin::ItemPosition(place));
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    // Starts from a row in the middle, so that neither place of the line is next to the focus by
    // chance.
    QVERIFY(table.focus(1, 0));
    QVERIFY(table.view->showNewRowEditor());
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    table.type(QStringLiteral("new"));
    QVERIFY(table.view->closeEditor());
    table.grid.repaint();

    Kavrin::GridRowsLayoutEngine *engine = table.view->layout()->rowsGP()->layoutEngine();
    const int newRow = table.view->focusedRowIndex();
    // The new row is row 3 for both places: the line may stand at the top, but the model appends
    // the row at the end.
    QCOMPARE(newRow, 3);
    QList<Kavrin::GridRowLayoutItem *> showing;
    // Counts the items showing row 3 among the rows. Unbound items are skipped because they show
    // no row. The new-row line is not in this count; newRowItem() supplies it.
    for (int i = 0; i < engine->itemCount(); ++i) {
        Kavrin::GridRowLayoutItem *item = engine->itemAt(i);
        if (item->kind() != Kavrin::GridRowLayoutItem::Unbound && item->rowIndex() == newRow)
            showing << item;
    }
    QCOMPARE(showing.size(), 1);
    Kavrin::GridRowLayoutItem *inPlace = showing.first();
    Kavrin::GridRowLayoutItem *line = engine->newRowItem();
    QCOMPARE(line->kind(), int(Kavrin::GridRowLayoutItem::NewRow));
    QCOMPARE(line->rowIndex(), newRow);
    QCOMPARE(inPlace->kind(), int(Kavrin::GridRowLayoutItem::DataRow));
    // A value has been posted, so no item may be left pulsing and both copies are fully opaque.
    QVERIFY(!engine->flashItem());
    QCOMPARE(inPlace->opacity(), 1.0);
    QCOMPARE(line->opacity(), 1.0);
    // With the line at the bottom it lies close to row 3 itself; the two copies must not cover
    // each other.
    QVERIFY(!line->rect().intersects(inPlace->rect()));
    // Both copies read their text from their own cell editor, so a copy that was not refreshed
    // after the post would still be empty here.
    for (const Kavrin::GridRowLayoutItem *item : {line, inPlace}) {
        QVERIFY(item->dataRowGP()->visibility());
        const Kavrin::GridTableCellPrimitive *cell = item->getCellGP(table.view->getColumn(0));
        QVERIFY(cell && cell->editor());
        QCOMPARE(cell->editor()->getContextValue().toString(), QStringLiteral("new"));
    }
    // One row looks current: the line, not the copy among the rows.
    const auto cellState = [](const Kavrin::GridRowLayoutItem *item) {
        // Builds the style option the item would use for its cell and keeps two bits, selected and
        // focused. A result of 0 means that the cell is painted like that of any other row.
        Kavrin::GridEditorStyleOption option;
        item->initCellStyleOption(&option, nullptr, 0, false, true, nullptr, 0);
        return option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    };
    QVERIFY(!inPlace->isSelected());
    QCOMPARE(int(cellState(inPlace)), 0);
    QVERIFY(cellState(line) & QStyle::State_HasFocus);

    // Done with the row: it shows once, in its place, and nothing pulses.
    QVERIFY(table.view->closeNewRowEditor());
    table.grid.repaint();
    // The line gives up the row on closing. The row itself stays, since it has a posted value, and
    // is found among the rows at full opacity.
    QCOMPARE(line->kind(), int(Kavrin::GridRowLayoutItem::Unbound));
    QVERIFY(!engine->flashItem());
    QVERIFY(engine->findItem(3, false));
    QCOMPARE(engine->findItem(3, false)->opacity(), 1.0);
}

// The copy of the row being added pulses until a value of it is posted, and
// from that moment on shows in the normal row look: not only once the next
// layout pass or tick of the pulse comes round.
void tst_GridEditing::newRowStopsPulsingWhenPosted()
{
    // An editor that posts every change keeps the cell open: no layout pass
    // follows the post.
    LoggingTableModel model(2, letterRows());
    Table table(&model);
    table.view->options()->setNewRowPlace(Kavrin::AtEnd);
    table.column(0)->editorRepository()->setImmediatePost(true);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.focus(1, 0));
    QVERIFY(table.view->showNewRowEditor());
    // Brings the layout up to date, so that the item that pulses exists before it is asked for.
    table.grid.repaint();
    Kavrin::GridRowsLayoutEngine *engine = table.view->layout()->rowsGP()->layoutEngine();
    // The pointer is kept because flashItem() returns null after the post, and the test still has
    // to see what became of this item.
    Kavrin::GridRowLayoutItem *pulsing = engine->flashItem();
    QVERIFY(pulsing);
    // Below 1.0 before the post, or the return to 1.0 would prove nothing.
    QVERIFY(pulsing->opacity() < 1.0);
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    QSignalSpy posted(table.view, &GridViewBase::editorPosted);
    table.type(QStringLiteral("n"));
    QCOMPARE(posted.count(), 1);
    QVERIFY(table.view->isEditing());
    QVERIFY(!engine->flashItem());
    // Checked with no repaint in between. The item and the primitive that draws its row each hold
    // an opacity, so both have to be reset; otherwise the row would stay pale on screen.
    QCOMPARE(pulsing->opacity(), 1.0);
    QCOMPARE(pulsing->dataRowGP()->opacity(), 1.0);
}

void tst_GridEditing::newRowStartsEmpty_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("automatic kind") << int(GridEditor::Auto);
    QTest::newRow("a combo box over texts") << int(GridEditor::ComboBox);
    QTest::newRow("a plain string") << int(GridEditor::String);
}

// A text column's cell in the row being added starts empty, whatever kind
// edits it: not the 0 of a kind's own default.
void tst_GridEditing::newRowStartsEmpty()
{
    QFETCH(int, kind);
    // Starts with no rows and two columns; appendRow() then adds two rows, so the new row is row
    // 2.
    QStandardItemModel model(0, 2);
    for (const char *team : {"Build", "Design"}) {
        auto *name = new QStandardItem;
        name->setData(QStringLiteral("x"), Qt::EditRole);
        auto *item = new QStandardItem;
        item->setData(QString::fromLatin1(team), Qt::EditRole);
        // The choices sit on each item. The row being added has no such item data yet, which is
        // the state in which a kind's own default could slip in.
        item->setData(QStringList{QStringLiteral("Build"), QStringLiteral("Design")}, Kavrin::ComboBoxItemsRole);
        model.appendRow({name, item});
    }
    Table table(&model);
    table.column(1)->setEditorType(GridEditor::Type(kind));
    table.view->options()->setNewRowPlace(Kavrin::AtBeginning);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.view->showNewRowEditor());
    QCOMPARE(model.rowCount(), 3);
    const QVariant value = model.index(2, 1).data(Qt::DisplayRole);
    QVERIFY2(value.toString().isEmpty(), qPrintable(value.toString()));
    // The value is also passed through the repository, because a value that is empty in the model
    // could still be turned into a text such as 0 for display.
    QCOMPARE(table.column(1)->editorRepository()->valueToText(value), QString());
}

// A kind's own default of the column's type is what a new row starts with:
// a colour column's white, not an invalid colour painted as black.
void tst_GridEditing::newRowTakesTheKindsDefault()
{
    QStandardItemModel model(0, 2);
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        auto *name = new QStandardItem;
        name->setData(QStringLiteral("x"), Qt::EditRole);
        auto *item = new QStandardItem;
        item->setData(colour, Qt::EditRole);
        model.appendRow({name, item});
    }
    Table table(&model);
    // The kind is set by hand, so the default in question is the colour kind's.
    table.column(1)->setEditorType(GridEditor::Color);
    table.view->options()->setNewRowPlace(Kavrin::AtBeginning);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.view->showNewRowEditor());
    QCOMPARE(model.rowCount(), 3);
    // Read under the edit role and compared as a colour; an invalid QColor would not equal white.
    QCOMPARE(model.index(2, 1).data(Qt::EditRole).value<QColor>(), QColor(Qt::white));
}

void tst_GridEditing::openColourCellShowsItIsOpen_data()
{
    QTest::addColumn<QColor>("colour");
    // One dark and one light swatch, so that a rim of a single fixed tone that suits just one of
    // them is caught.
    QTest::newRow("a dark swatch") << QColor(0x15, 0x65, 0xc0);
    QTest::newRow("a light swatch") << QColor(0xf9, 0xa8, 0x25);
}

// An open colour cell is told from the closed one: a rim that parts from
// the swatch (3:1 or more) runs round it.
void tst_GridEditing::openColourCellShowsItIsOpen()
{
    QFETCH(QColor, colour);
    GridEditorsTest::TypedValuesModel model({{QStringLiteral("first"), QVariant(colour)}}, 2);
    Table table(&model);
    table.column(1)->setEditorType(GridEditor::Color);
    table.column(1)->setWidth(120);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.focus(0, 1));
    // Lays out the rows, finds the cell, renders the whole grid and cuts the cell out. It is
    // called before and after opening, so both pictures are made the same way; a cell that is not
    // laid out gives a null image.
    const auto cellPicture = [&table]() {
        table.view->layout()->layoutRows(true);
        Kavrin::GridRowLayoutItem *item = table.view->layout()->rowsGP()->layoutEngine()->findItem(0, false);
        const Kavrin::GridTableCellPrimitive *cell = item ? item->getCellGP(table.view->getColumn(1)) : nullptr;
        if (!cell)
            return QImage();
        // The cell's origin is mapped to the viewport and from there to the grid, because the
        // picture is of the whole grid with its frame and not of the viewport.
        const QPoint origin = table.grid.gridViewport()->mapTo(&table.grid, cell->mapToSite(QPoint(0, 0)));
        QImage image(table.grid.size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before rendering; leftovers could
        // otherwise count as differences.
        image.fill(Qt::white);
        table.grid.render(&image);
        return image.copy(QRect(origin, cell->rect().size()));
    };
    const QImage closed = cellPicture();
    QVERIFY(!closed.isNull());
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    const QImage open = cellPicture();
    // The pictures are compared pixel by pixel, which needs equal sizes.
    QCOMPARE(open.size(), closed.size());

    // Along the middle of the cell's height, from its left edge inwards:
    // the rim's pixels differ from the closed cell and one of them reaches
    // 3:1 against the swatch.
    const int y = open.height() / 2;
    // 1.0 is the lowest contrast ratio there is, so the first changed pixel can raise it.
    double best = 1.0;
    int changed = 0;
    for (int x = 0; x < qMin(8, open.width()); ++x) {
        // Pixels equal in both pictures say nothing about being open and are left out. Otherwise a
        // contrasting part of the closed cell could pass for the rim.
        if (open.pixel(x, y) == closed.pixel(x, y))
            continue;
        ++changed;
        best = qMax(best, Kavrin::StyleHelper::contrastRatio(QColor(open.pixel(x, y)), colour));
    }
    // Checked separately from the contrast, so that the message tells a missing rim from one that
    // is too faint.
    QVERIFY2(changed > 0, "the open cell looks like the closed one");
    QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
}

void tst_GridEditing::openEditorShowsItsTextWhole_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    const struct
    {
        const char *name;
        GridEditor::Type kind;
        QVariant value;
    } kinds[] = {{"string", GridEditor::String, QVariant(QStringLiteral("Bergman gy"))},
                 {"number", GridEditor::Numeric, QVariant(2085)},
                 {"date", GridEditor::Date, QVariant(QDate(2011, 1, 10))},
                 {"combo box", GridEditor::ComboBox, QVariant(QStringLiteral("Design"))}};
    // Each look is combined with each of the four kinds, and the row names join both, as in
    // "<look>, date".
    for (const LookPixels::NamedLook &look : LookPixels::looks) {
        for (const auto &kind : kinds)
            QTest::addRow("%s, %s", look.name, kind.name) << look.look << int(kind.kind) << kind.value;
    }
}

// An editor open in a cell takes the cell's whole height and shows its text
// whole, where the closed cell drew it: a frame of its own in the cell's
// text rectangle cut the glyphs' tops and bottoms ("2,085" read "D.085").
void tst_GridEditing::openEditorShowsItsTextWhole()
{
    QFETCH(int, look);
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    LookPixels::applyLook(look);
    GridEditorsTest::TypedValuesModel model({{QStringLiteral("first"), value}, {QStringLiteral("second"), value}}, 2);
    Table table(&model);
    table.column(1)->setEditorType(GridEditor::Type(kind));
    // drawnAt is measured from the left edge, so the text has to start there whatever alignment
    // the kind would choose.
    table.column(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table.column(1)->setWidth(160);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.focus(1, 1));
    // Lays out afresh and looks the cell up on each call, because a pointer kept from before the
    // editor opened might no longer be the cell on show.
    const auto cell = [&table]() -> Kavrin::GridTableCellPrimitive * {
        table.view->layout()->layoutRows(true);
        Kavrin::GridRowLayoutItem *item = table.view->layout()->rowsGP()->layoutEngine()->findItem(1, false);
        return item ? item->getCellGP(table.view->getColumn(1)) : nullptr;
    };
    QVERIFY(cell());
    // The closed cell draws its text this far into the cell.
    const int drawnAt = cell()->margins().left() + Kavrin::kvr_DPIScaled(4, &table.grid);
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    table.grid.repaint();
    QWidget *widget = table.editorWidget();
    QVERIFY(widget);
    QVERIFY(cell());
    // The editor has to fill the cell from top to bottom; a lower one is what cut the glyphs.
    QCOMPARE(widget->height(), cell()->boundedRect().height());

    // The caret at the start of the text lies inside what the editor shows.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    // Spin boxes and date fields hold their text in a QLineEdit child, so the search goes one step
    // inside when the editor's widget is not a line edit itself.
    if (!edit)
        edit = widget->findChild<QLineEdit *>();
    // A combo box of choices draws its text itself: it has the whole cell.
    if (!edit)
        return;
    // At position 0 the caret marks where the text begins, both across and down.
    edit->setCursorPosition(0);
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int line = edit->fontMetrics().height();
    // The font's line height is used rather than the caret's, which may be shorter than the
    // glyphs. With the caret at 2 and a line of 16, the field has to be at least 18 high.
    QVERIFY2(caret.top() >= 0 && caret.top() + line <= edit->height(),
             qPrintable(QStringLiteral("caret from %1 to %2 in an edit %3 high")
                            .arg(caret.top()).arg(caret.bottom()).arg(edit->height())));
    // Only here do the caret's coordinates start at the editor's own left edge. For a line edit
    // inside a spin box its offset in the parent would have to be added.
    if (edit == widget) {
        const int textAt = cell()->margins().left() + caret.center().x();
        // One pixel of tolerance allows for taking the centre of the caret's rectangle. More than
        // that would be seen as the text jumping when the cell opens.
        QVERIFY2(qAbs(textAt - drawnAt) <= 1, qPrintable(QStringLiteral("text at %1, drawn at %2").arg(textAt).arg(drawnAt)));
    }
}

void tst_GridEditing::openMemoShowsItsFirstLine_data()
{
    LookPixels::addLookRows();
}

// A memo opened in a cell a line high shows that line whole and readable, as
// the closed cell drew it, before the user moves in it: its frame, scroll bar
// and document margin left half a line, or none, in the cell.
void tst_GridEditing::openMemoShowsItsFirstLine()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    QStandardItemModel model(2, 2);
    for (int row = 0; row < 2; ++row) {
        model.setData(model.index(row, 0), QStringLiteral("Harbour"));
        model.setData(model.index(row, 1), QStringLiteral("<b>Phase 2</b> starts in <i>March</i>, after the survey."));
    }
    Table table(&model);
    table.column(1)->setEditorType(GridEditor::Memo);
    // The cast is unchecked and relies on the Memo kind set just before. HTML mode has to be on
    // for the tags to become bold and italic text.
    static_cast<Kavrin::GridMemoEditorRepository *>(table.column(1)->editorRepository())->setHTML(true);
    // Narrow enough to break the sentence into several lines, so that there is a second line that
    // could show in part.
    table.column(1)->setWidth(130);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.openAndPaint(0, 1));
    auto *memo = qobject_cast<QTextEdit *>(table.editorWidget());
    QVERIFY(memo);

    // The first line where the editor has it now, scrolled as it is.
    const QTextBlock first = memo->document()->begin();
    QVERIFY(first.layout() && first.layout()->lineCount() > 0);
    // naturalTextRect() is relative to the block's layout. Adding the layout's position gives
    // document coordinates, and subtracting the scroll values gives the viewport's.
    // toAlignedRect() rounds outwards, so a line cut by a fraction of a pixel still fails.
    const QRect line = first.layout()
                           ->lineAt(0)
                           .naturalTextRect()
                           .translated(first.layout()->position())
                           .translated(-memo->horizontalScrollBar()->value(), -memo->verticalScrollBar()->value())
                           .toAlignedRect();
    const QRect viewport = memo->viewport()->rect();
    // The width is tested as well, because an empty line would fit in the viewport and prove
    // nothing.
    QVERIFY2(line.width() > 0 && line.top() >= viewport.top() && line.bottom() <= viewport.bottom(),
             qPrintable(QStringLiteral("the first line at %1,%2 %3x%4 in a viewport %5x%6")
                            .arg(line.x()).arg(line.y()).arg(line.width()).arg(line.height())
                            .arg(viewport.width()).arg(viewport.height())));
    // No line shows in part: the next one peeking in under it reads as
    // neither.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QRectF each = block.layout()->lineAt(i).naturalTextRect().translated(
                block.layout()->position() - QPointF(0, memo->verticalScrollBar()->value()));
            // In a viewport 20 high, a line from 0 to 16 is inside and one from 20 to 36 is
            // outside. One from 16 to 32 is neither, so its upper edge would peek in and the check
            // fails.
            const bool inside = each.top() >= 0 && each.bottom() <= viewport.height();
            const bool outside = each.bottom() <= 0 || each.top() >= viewport.height();
            QVERIFY2(inside || outside, qPrintable(QStringLiteral("a line from %1 to %2 in a viewport %3 high")
                                                       .arg(each.top()).arg(each.bottom()).arg(viewport.height())));
        }
    }
    // And it reads there, in what the grid shows: the cell draws the editor,
    // which lives off-screen, at its margins.
    Kavrin::GridRowLayoutItem *item = table.view->layout()->rowsGP()->layoutEngine()->findItem(0, false);
    QVERIFY(item);
    Kavrin::GridTableCellPrimitive *cell = item->getCellGP(table.view->getColumn(1));
    QVERIFY(cell);
    // The widget cannot be grabbed where it is shown, so its place in the grid is worked out: the
    // cell's origin plus its left and top margins.
    const QPoint editorAt = cell->mapToSite(QPoint(cell->margins().left(), cell->margins().top()));
    const QImage image = table.viewport()->grab().toImage();
    // Adds three offsets: the editor in the grid, the memo's viewport within the memo, and the
    // line within that viewport.
    const QRect shown(editorAt + memo->viewport()->pos() + line.topLeft(), line.size());
    const double reached = LookPixels::strongestContrast(image, shown);
    // Text is held to 4.5:1, more than the 3:1 asked of the colour cell's rim and of the step
    // arrows.
    QVERIFY2(reached >= 4.5, qPrintable(QStringLiteral("the line reads at %1:1").arg(reached, 0, 'f', 2)));
}

// A number open in a selected cell: its step arrows read on what they stand
// on. Drawn for the field, they stood on the selection the cell left showing
// through the editor, at 2.1 to 2.8:1.
void tst_GridEditing::openSpinArrowsRead()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    GridEditorsTest::TypedValuesModel model({{QStringLiteral("first"), 310}, {QStringLiteral("second"), 2085}}, 2);
    Table table(&model);
    table.column(1)->setEditorType(GridEditor::Numeric);
    table.column(1)->setWidth(160);
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.openAndPaint(1, 1));
    auto *spin = qobject_cast<QAbstractSpinBox *>(table.editorWidget());
    QVERIFY(spin);
    // The symbols are checked because a style may also show plus and minus or no buttons, and the
    // test would then measure something other than arrows.
    QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    Kavrin::GridRowLayoutItem *item = table.view->layout()->rowsGP()->layoutEngine()->findItem(1, false);
    // The cell must be selected, since the arrows are to be read against what the selection leaves
    // behind them.
    QVERIFY(item && item->isSelected());
    Kavrin::GridTableCellPrimitive *cell = item->getCellGP(table.view->getColumn(1));
    QVERIFY(cell);

    // initStyleOption() is protected in QAbstractSpinBox, so the option is filled by hand. Frame
    // and button symbols must match the widget's, because the style uses them to place the
    // buttons.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                         | QStyle::SC_SpinBoxDown;
    // The spin box is painted into the cell at its margins, so button rectangles in widget
    // coordinates are moved by this offset to find them in the grabbed picture.
    const QPoint editorAt = cell->mapToSite(QPoint(cell->margins().left(), cell->margins().top()));
    const QImage image = table.viewport()->grab().toImage();
    for (const QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin);
        // An empty rectangle would mean that the style gives this button no room, and there would
        // be no pixels to measure.
        QVERIFY(!rect.isEmpty());
        // The arrow in the middle of its button, clear of the focus frame
        // the cell draws on its edges.
        const QRect shown = rect.translated(editorAt).adjusted(3, 2, -3, -2);
        // The trimmed rectangle loses 6 pixels in width and 4 in height: a button of 16 by 10 is
        // measured over 10 by 6. The strongest contrast inside it is taken as the arrow against
        // its ground.
        const double reached = LookPixels::strongestContrast(image, shown);
        // The message names the commonest colour in the rectangle, so a failure shows what the
        // arrow stood on.
        QVERIFY2(reached >= 3.0, qPrintable(QStringLiteral("%1 arrow at %2:1 on %3")
                                                .arg(button == QStyle::SC_SpinBoxUp ? "up" : "down")
                                                .arg(reached, 0, 'f', 2)
                                                .arg(LookPixels::commonestColour(image, shown).name())));
    }
}

// Creates the QApplication before the first test, which the grids, the editors and the colour
// dialog all need.
QTEST_MAIN(tst_GridEditing)
#include "tst_gridediting.moc"
