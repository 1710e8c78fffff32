/*
 * Drives a grid view over a small item model and checks what comes out: signals, layout passes,
 * focus and the list of columns. Each test builds its own Fixture, so no state passes from one to
 * the next. Changes go in through the view, through the model, or through the interface by which
 * the controller calls back into the view. Setting the model already does some of this work, so
 * the tests that count start their spies and note the number of layout passes only after the
 * fixture is built, and compare against that mark.
 */
#include "TestGridView.h"

#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridEventArgs.h"

#include <QAbstractItemModelTester>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace GridViewsTest;
using Kavrin::GridModelController;
using Kavrin::GridViewBase;

namespace {

// Ten rows of four columns, "r,c" in every cell.
QStandardItemModel *makeModel(QObject *parent)
{
    // The parent owns the model, and the model owns the items set into it, so nothing here needs
    // deleting by hand.
    auto *model = new QStandardItemModel(10, 4, parent);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 4; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("%1,%2").arg(row).arg(column)));
    }
    return model;
}

// The order of the members matters. The grid is built first because it is the model's parent, then
// the model, then the tester that watches it. Destruction runs the other way, so the tester is
// gone before the grid deletes the model.
struct Fixture
{
    Fixture()
        : model(makeModel(&grid)),
          tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        grid.resize(400, 300);
        view = grid.setTestView();
        // Done last, with the tester already attached. This one call creates the columns and puts
        // the focus on the first cell, the starting point the focus tests count on.
        view->setModel(model);
    }
    TestGrid grid;
    QStandardItemModel *model;
    QAbstractItemModelTester tester;
    TestGridView *view = nullptr;
};

} // namespace

class tst_GridViewBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsFollowTheModel();
    void nestedBracketAppliesOnce();
    void destroyingBlocksEverything();
    void modelAboutToBeReset_data();
    void modelAboutToBeReset();
    void focusSignals_data();
    void focusSignals();
    void raiseErrorHandled();
    void zoomSteps_data();
    void zoomSteps();
    void filterOnlyChangeStillReportsColumns();
    void controllerReachesTheColumns();
    void printsNothingWithoutRowsArea();
    void fieldChooserProviders();
};

// Setting a model without naming columns gives one view column for each model column, in the same
// order. Both numbers are checked: the model column a view column reads from, and its own place in
// the view.
void tst_GridViewBase::columnsFollowTheModel()
{
    Fixture f;
    QCOMPARE(f.view->getColumnCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto *column = qobject_cast<Kavrin::GridColumn *>(f.view->getColumn(i));
        QVERIFY(column);
        QCOMPARE(column->modelColumn(), i);
        QCOMPARE(column->index(), i);
    }
    QCOMPARE(f.view->modelController()->getGridRowCount(), 10);
}

// Opens two brackets and changes something in each. Closing the inner one must hold everything
// back; closing the outer one must apply it all at once, so two removals give one signal and one
// layout pass.
void tst_GridViewBase::nestedBracketAppliesOnce()
{
    Fixture f;
    QSignalSpy columnsUpdated(f.view, &GridViewBase::columnsUpdated);
    const int passes = f.view->testLayout()->layoutPasses;

    f.view->beginUpdate();
    f.view->beginUpdate();
    // The last column goes first, so index 2 still means the same column when it is removed
    // further down: 4 columns, then 3, then 2.
    f.view->removeColumn(3);
    // A layout asked for inside a bracket is only remembered; the pass count after the inner
    // endUpdate shows that it has not run yet.
    f.view->requestUpdateLayout();
    f.view->endUpdate();
    QCOMPARE(columnsUpdated.count(), 0);
    QCOMPARE(f.view->testLayout()->layoutPasses, passes);
    f.view->removeColumn(2);
    f.view->endUpdate();

    QCOMPARE(columnsUpdated.count(), 1);
    QCOMPARE(f.view->testLayout()->layoutPasses, passes + 1);
    // An empty state shows that the brackets left no flag behind, which could hold up later
    // updates.
    QCOMPARE(f.view->state(), GridViewBase::GridViewState());
    QCOMPARE(f.view->getColumnCount(), 2);
}

// Once the view is marked as being destroyed, a layout request, a style change, a focus move and a
// column removal must all pass without a layout or a signal.
void tst_GridViewBase::destroyingBlocksEverything()
{
    Fixture f;
    QSignalSpy columnsUpdated(f.view, &GridViewBase::columnsUpdated);
    QSignalSpy rowChanged(f.view, &GridViewBase::focusRowChanged);
    const int passes = f.view->testLayout()->layoutPasses;

    f.view->setState(GridViewBase::Destroying);
    f.view->requestUpdateLayout(true);
    // The request must not add a flag of its own either: Destroying stays the only one set.
    QCOMPARE(f.view->state(), GridViewBase::GridViewState(GridViewBase::Destroying));
    f.view->updateOptions(Kavrin::GridViewOptionsAbstract::StyleChanged);
    // On a live view this would report a move from row 0 to row 4, so the empty spy shows the
    // state at work.
    f.view->focusCell(4, 1);
    f.view->removeColumn(0);

    QCOMPARE(f.view->testLayout()->layoutPasses, passes);
    QCOMPARE(columnsUpdated.count(), 0);
    QCOMPARE(rowChanged.count(), 0);
    // The flag was set by hand, so it is taken off again and the fixture is torn down from a
    // normal state.
    f.view->setState(GridViewBase::GridViewState());
}

void tst_GridViewBase::modelAboutToBeReset_data()
{
    QTest::addColumn<bool>("resetColumns");
    QTest::addColumn<int>("columnsAfter");
    QTest::addColumn<QStringList>("focusChanges");
    // With the columns kept, the focus stays on row 2, so no change is expected in the log.
    QTest::addRow("keeps the columns") << false << 4 << QStringList();
    // The focused cell was dropped: the change pass reports the controller's
    // focus as new, coming from no row.
    QTest::addRow("drops the columns") << true << 0 << QStringList{"row -1 0"};
}

void tst_GridViewBase::modelAboutToBeReset()
{
    QFETCH(bool, resetColumns);
    QFETCH(int, columnsAfter);
    QFETCH(QStringList, focusChanges);
    Fixture f;
    f.view->focusCell(2, 1);
    // Makes sure the focus really left row 0; otherwise the check for a kept focus at the end
    // would prove little.
    QCOMPARE(f.view->focusedCell().rowIndex(), 2);
    QStringList log;
    // Connected only after the focus was moved, so that the move from row 0 to row 2 does not land
    // in the log.
    connect(f.view, &GridViewBase::focusRowChanged, f.view,
            [&](int oldRow, int newRow) { log << QStringLiteral("row %1 %2").arg(oldRow).arg(newRow); });

    // Called through the interface pointer the controller holds for its view, the route by which a
    // model reset is announced to the view.
    f.view->modelController()->view()->modelAboutToBeReset(resetColumns);

    QCOMPARE(f.view->getColumnCount(), columnsAfter);
    QCOMPARE(log, focusChanges);
    // Only asked when the columns stay, since dropping them drops the focused cell too.
    if (!resetColumns)
        QCOMPARE(f.view->focusedCell().rowIndex(), 2);
}

// Rows start from cell 0,0. Only the part that really changes may be reported, and when both
// change the row comes before the column: going to 3,2 gives "row 0 3" and then "column 0 2".
void tst_GridViewBase::focusSignals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("row and column") << 3 << 2 << QStringList{"row 0 3", "column 0 2"};
    QTest::addRow("row only") << 5 << 0 << QStringList{"row 0 5"};
    QTest::addRow("column only") << 0 << 3 << QStringList{"column 0 3"};
}

void tst_GridViewBase::focusSignals()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    Fixture f;
    // The first bracket settles the focus on the first cell.
    QCOMPARE(f.view->focusedCell().rowIndex(), 0);
    QCOMPARE(f.view->focusedCell().columnIndex(), 0);

    QStringList log;
    // Both signals write to one list, so the comparison checks their order as well as their
    // values; two separate spies would not show which came first.
    connect(f.view, &GridViewBase::focusRowChanged, f.view,
            [&](int oldRow, int newRow) { log << QStringLiteral("row %1 %2").arg(oldRow).arg(newRow); });
    connect(f.view, &GridViewBase::focusColumnChanged, f.view,
            [&](int oldColumn, int newColumn) { log << QStringLiteral("column %1 %2").arg(oldColumn).arg(newColumn); });
    f.view->focusCell(row, column);

    QCOMPARE(log, expected);
    QCOMPARE(f.view->focusedCell().rowIndex(), row);
    QCOMPARE(f.view->focusedCell().columnIndex(), column);
}

// An error raised on the view reaches the listener with its title and description, and a listener
// that marks it handled keeps the view from opening a message box.
void tst_GridViewBase::raiseErrorHandled()
{
    Fixture f;
    QStringList seen;
    connect(f.view, &GridViewBase::error, f.view, [&](Kavrin::ErrorEventArgs *args) {
        seen << args->error() << args->description();
        QCOMPARE(args->view(), f.view);
        // Has to be set while the signal is being delivered; a dialog left open would halt a test
        // that nobody is watching.
        args->setHandled(true);
    });
    f.view->raiseError(QStringLiteral("Data Error"), QStringLiteral("The model refused the value."));
    QCOMPARE(seen, QStringList({"Data Error", "The model refused the value."}));
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_GridViewBase::zoomSteps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("expected");
    QTest::addRow("in from 1") << 1.0 << true << true << 1.25;
    QTest::addRow("in stops at 3") << 2.9 << true << true << 3.0;
    QTest::addRow("in at 3 keeps 3") << 3.0 << true << true << 3.0;
    QTest::addRow("out from 1") << 1.0 << false << true << 0.75;
    QTest::addRow("out stops at 0.25") << 0.4 << false << true << 0.25;
    QTest::addRow("out at 0.25 keeps it") << 0.25 << false << true << 0.25;
    QTest::addRow("disabled in") << 1.5 << true << false << 1.5;
    QTest::addRow("disabled out") << 1.5 << false << false << 1.5;
}

void tst_GridViewBase::zoomSteps()
{
    QFETCH(double, start);
    QFETCH(bool, in);
    QFETCH(bool, enabled);
    QFETCH(double, expected);
    Fixture f;
    Kavrin::GridViewOptions *options = f.view->options();
    // The starting factor is set while zooming is still enabled, so that the disabled rows begin
    // from it as well.
    options->setZoomFactor(start);
    options->setZoomEnabled(enabled);
    if (in)
        f.view->zoomIn();
    else
        f.view->zoomOut();
    // Enabled again before reading, so the comparison sees the stored factor and does not depend
    // on what is reported while zooming is off.
    options->setZoomEnabled(true);
    QCOMPARE(options->zoomFactor(), expected);
}

void tst_GridViewBase::filterOnlyChangeStillReportsColumns()
{
    Fixture f;
    // Takes column 3 out first, outside the bracket, so that there is a model column left to add
    // back and the spies below do not count the removal.
    QVERIFY(f.view->removeColumn(3));
    QSignalSpy columnsUpdated(f.view, &GridViewBase::columnsUpdated);
    QSignalSpy rowChanged(f.view, &GridViewBase::focusRowChanged);
    const int passes = f.view->testLayout()->layoutPasses;
    // A copy taken while aboutToBeChanged is being sent, which shows the flags as they stood when
    // the change was about to be applied.
    Kavrin::GridModelController::ChangeFlags reported;
    connect(f.view->modelController(), &GridModelController::aboutToBeChanged, f.view,
            [&] { reported = f.view->modelController()->changes(); });

    f.view->beginUpdate();
    QVERIFY(f.view->addColumn(3, QString()));
    // changes() gives access to the controller's own flags; or-ing the filter flag in marks a
    // filter change without setting a real filter.
    f.view->modelController()->changes() |= GridModelController::FilterChanged;
    f.view->endUpdate();

    // Exactly a filter change: one layout pass and no focus move, but
    // whatever lists the columns learns of the new one.
    QCOMPARE(reported, Kavrin::GridModelController::ChangeFlags(GridModelController::FilterChanged));
    QCOMPARE(f.view->testLayout()->layoutPasses, passes + 1);
    QCOMPARE(rowChanged.count(), 0);
    QCOMPARE(columnsUpdated.count(), 1);
}

// Follows changes both ways: the controller asks the view about its columns through the interface,
// and changes to the model's columns and headers show up in the view.
void tst_GridViewBase::controllerReachesTheColumns()
{
    Fixture f;
    Kavrin::GridViewInterface *face = f.view->modelController()->view();
    QCOMPARE(face->getFocusedColumnIndex(), 0);
    QCOMPARE(face->dataBinding(2), qobject_cast<Kavrin::GridColumn *>(f.view->getColumn(2))->dataBinding());
    // With four columns the valid indexes are 0 to 3. One past the end and -1 both have to give a
    // null binding.
    QVERIFY(!face->dataBinding(4));
    QVERIFY(!face->dataBinding(-1));

    // The view picks up a column inserted into the model by itself, with no new call to setModel.
    f.model->insertColumn(4);
    QCOMPARE(f.view->getColumnCount(), 5);
    QCOMPARE(qobject_cast<Kavrin::GridColumn *>(f.view->getColumn(4))->modelColumn(), 4);

    f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Name"));
    QCOMPARE(f.view->getColumn(1)->caption(), QStringLiteral("Name"));
    QCOMPARE(face->getColumnCaption(1), QStringLiteral("Name"));
    // An index beyond the last column gives an empty caption, in line with the null binding above.
    QCOMPARE(face->getColumnCaption(9), QString());

    // The focus was on column 0; hiding that column moves it to the next visible one.
    f.view->getColumn(0)->setVisible(false);
    QCOMPARE(face->getFocusedColumnIndex(), 1);

    // Taking out the model's first column leaves 4 of the 5, and the rest move down by one: the
    // column captioned "Name" goes from index 1 to 0.
    f.model->removeColumn(0);
    QCOMPARE(f.view->getColumnCount(), 4);
    QCOMPARE(f.view->getColumn(0)->caption(), QStringLiteral("Name"));
    QCOMPARE(f.view->getColumn(0)->index(), 0);
}

void tst_GridViewBase::printsNothingWithoutRowsArea()
{
    // The test view has no rows area, so no print engine: the job writes no
    // page and leaves the grid's painting state as it found it.
    Fixture f;
    QTemporaryDir dir;
    // If the directory could not be made, the file would be missing for the wrong reason and the
    // last check would mean nothing.
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("grid.pdf"));
    {
        // The printer has a block of its own, so it is destroyed, and with it any output still
        // pending, before the test looks for the file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        f.view->print(&printer);
        QVERIFY(!f.grid.testAttribute(Qt::WA_WState_InPaintEvent));
    }
    QVERIFY(!QFile::exists(path));
}

void tst_GridViewBase::fieldChooserProviders()
{
    Fixture f;
    auto *columns = new Kavrin::GridFieldChooserColumnProvider(f.view);
    auto *front = new Kavrin::GridFieldChooserColumnProvider(f.view);
    f.view->insertFieldChooserProvider(columns);
    f.view->insertFieldChooserProvider(front);
    // A provider inserted without a position goes to the front, so the one inserted second comes
    // first.
    QCOMPARE(f.view->fieldChooserProviders(), (QList<Kavrin::GridFieldChooserProvider *>{front, columns}));
    QCOMPARE(columns->caption(), QStringLiteral("Columns"));
    QCOMPARE(columns->hint(), QStringLiteral("Drag and drop columns here to customize layout"));
    // The provider offers the view's own columns, in the view's order.
    QCOMPARE(columns->items(), f.view->columns());
    QCOMPARE(columns->items().size(), 4);
}

QTEST_MAIN(tst_GridViewBase)
#include "tst_gridviewbase.moc"
