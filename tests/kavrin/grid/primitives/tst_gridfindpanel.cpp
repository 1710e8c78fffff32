// The find panel over a table: typing, stepping forwards and back with
// wrap-around, the searched columns, filtering by matches, closing, the
// slide, and the keys that reach it through the view.

#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/primitives/FindFilterCondition.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/primitives/GridFindPanelWidget.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/KavrinAnimation.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <QStyle>
#include <QLayout>
#include <QtTest>

using namespace Kavrin;

namespace {

using Cell = QPair<int, int>;

// Repeated values, blanks and mixed types: the texts "apple" stand in three
// rows and in one note, in both cases; the second column holds an int, a
// blank, a double and a bool.
struct Fixture
{
    // The view type is set before the root view is fetched, because the cast to GridTableView
    // holds only for a table view.
    Fixture()
        : model(3)
    {
        model.headers = {QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("Note")};
        model.rows = {
            {QStringLiteral("apple"), 10, QStringLiteral("red")},
            {QStringLiteral("Banana"), QVariant(), QStringLiteral("yellow")},
            {QStringLiteral("apple"), 2.5, QString()},
            {QStringLiteral("cherry"), true, QStringLiteral("red apple")},
            {QStringLiteral("Apple"), 10, QVariant()},
        };
        grid.setViewType(Grid::TableView);
        // The view and the panel are borrowed from the grid and its layout, so the fixture does
        // not delete them.
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(500, 300);
        panel = view->layout()->findPanelGP();
    }

    // The row here is the grid's row index, which follows the filter. With only "Apple" left by a
    // filter, model row 4 is grid row 0.
    Cell focus() const { return {view->focusedRowIndex(), view->focusedColumnIndex()}; }
    // The focused row in the model: filtering renumbers the grid rows.
    int focusedModelRow() const { return view->focusedRow().modelIndex(0).row(); }
    void focusCell(const Cell &cell) { view->setCellFocus(cell.first, cell.second, Qt::NoModifier, {}); }
    QLineEdit *edit() const { return panel->panelWidget()->lineEdit(); }
    GridFilter *findFilter() const { return view->modelController()->findFilter(); }
    // The find filter's conditions below its root group.
    int findConditions() const
    {
        // The root group may be missing, which counts as no conditions.
        GridFilterGroupCondition *root = findFilter()->condition();
        return root ? root->count() : 0;
    }
    // The text to highlight that a cell of row 0 gets when its style option is filled. It depends
    // on whether the column is searched, not on whether the cell matches: with "apple" searched in
    // all columns, the cell showing 10 gets "apple" too.
    QString paintedSearchText(int column)
    {
        GridEditorStyleOption option;
        auto *boundColumn = qobject_cast<GridColumn *>(view->getColumn(column));
        kvr_initCellStyleOption(view, &option, boundColumn->dataBinding(), view->getRow(0), column, false, false, true,
                                false, QRect(0, 0, 50, 20), 0);
        return option.searchText;
    }

    // Declared first: the grid lets go of the model before it goes.
    VectorTableModel model;
    Grid grid;
    GridTableView *view = nullptr;
    GridFindPanelPrimitive *panel = nullptr;
};

// Milliseconds that move only when a test moves them, so that the heights in the middle of a slide
// can be worked out exactly.
qint64 manualNow = 0;
qint64 manualClock()
{
    return manualNow;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row of its _data slot if it has one.
// All tests but valueGridPanelHasNoBoxes() start from a fresh Fixture, and only keys() shows the
// grid, because it needs real keyboard focus.
class tst_GridFindPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void typingSearchesFromTheFirstRow_data();
    void typingSearchesFromTheFirstRow();
    void stepping_data();
    void stepping();
    void findColumnList_data();
    void findColumnList();
    void filterByMatches();
    void closingClears();
    void slide();
    void valueGridPanelHasNoBoxes();
    void boxesStandApartFromTheLabelBefore();
    void removedColumnIsNeverMatched();
    void keys();
    void disabledFindRefusesToOpen();
    void actions();
};

void tst_GridFindPanel::cleanup()
{
    // The clock is shared by the whole process. It is reset here, after every test and also after
    // a failed one, because a manual clock left in place would stand still for the tests that
    // follow.
    KavrinAnimation::setClock(nullptr);
}

void tst_GridFindPanel::typingSearchesFromTheFirstRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<Cell>("expected");

    QTest::newRow("first row") << QStringLiteral("app") << false << Cell(0, 0);
    // The lower case "apple" in rows 0 and 2 and in the note of row 3 must be passed over.
    QTest::newRow("matching case") << QStringLiteral("Apple") << true << Cell(4, 0);
    QTest::newRow("number shown as text") << QStringLiteral("10") << false << Cell(0, 1);
    QTest::newRow("bool shown as text") << QStringLiteral("true") << false << Cell(3, 1);
    QTest::newRow("in the last column") << QStringLiteral("yell") << false << Cell(1, 2);
    // No cell holds even the "k", so no key moves the focus from the start cell (3, 1).
    QTest::newRow("no match keeps the focus") << QStringLiteral("kiwi") << false << Cell(3, 1);
}

void tst_GridFindPanel::typingSearchesFromTheFirstRow()
{
    QFETCH(QString, typed);
    QFETCH(bool, matchCase);
    QFETCH(Cell, expected);

    Fixture f;
    f.view->showFindPanel();
    QVERIFY(f.view->isFindPanelVisible());
    // Set before typing, so that the first key already searches with the wanted case setting.
    f.panel->panelWidget()->matchCaseBox()->setChecked(matchCase);
    // Past every match of "app": typing must start over at the first row.
    f.focusCell({3, 1});
    // The keys arrive one at a time and each one searches again, so the expected cell is where the
    // last key leaves the focus.
    QTest::keyClicks(f.edit(), typed);
    QCOMPARE(f.panel->text(), typed);
    QCOMPARE(f.focus(), expected);
}

void tst_GridFindPanel::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Cell>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QList<Cell>>("expected");

    // "apple" in visual order: (0,0), (2,0), (3,2), (4,0).
    QTest::newRow("forwards, wrapping past the last row")
        << QStringLiteral("apple") << Cell(2, 0) << true << QList<Cell>{{3, 2}, {4, 0}, {0, 0}, {2, 0}};
    QTest::newRow("backwards, wrapping past the first row")
        << QStringLiteral("apple") << Cell(2, 0) << false << QList<Cell>{{0, 0}, {4, 0}, {3, 2}, {2, 0}};
    // The cell right after the start, (1, 2), holds "yellow", so the step goes on to the next row.
    QTest::newRow("from a cell between matches")
        << QStringLiteral("apple") << Cell(1, 1) << true << QList<Cell>{{2, 0}};
    // The search wraps round the whole table and comes back to the cell it started from.
    QTest::newRow("a lone match keeps the focus")
        << QStringLiteral("cherry") << Cell(3, 0) << true << QList<Cell>{{3, 0}, {3, 0}};
    QTest::newRow("a lone match keeps the focus backwards")
        << QStringLiteral("cherry") << Cell(3, 0) << false << QList<Cell>{{3, 0}};
}

void tst_GridFindPanel::stepping()
{
    QFETCH(QString, text);
    QFETCH(Cell, start);
    QFETCH(bool, forward);
    QFETCH(QList<Cell>, expected);

    Fixture f;
    // Searching moves the focus to the first match, so the start cell has to be set after it, not
    // before.
    f.view->find(text);
    f.focusCell(start);
    QCOMPARE(f.focus(), start);
    for (const Cell &cell : expected) {
        if (forward)
            f.view->findNext();
        else
            f.view->findPrevious();
        QCOMPARE(f.focus(), cell);
    }
}

void tst_GridFindPanel::findColumnList_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<Cell>("firstMatch");
    QTest::addColumn<int>("filteredRows");
    QTest::addColumn<QStringList>("painted");

    // "apple" stands in rows 0, 2, 3 and 4, which makes four filtered rows. The painted texts are
    // listed by column.
    QTest::newRow("all columns") << QStringList() << Cell(0, 0) << 4
                                 << QStringList{QStringLiteral("apple"), QStringLiteral("apple"), QStringLiteral("apple")};
    // Only the note "red apple" in row 3 counts now, so the focus lands there and the filter
    // leaves one row.
    QTest::newRow("the notes only") << QStringList{QStringLiteral("Note")} << Cell(3, 2) << 1
                                    << QStringList{QString(), QString(), QStringLiteral("apple")};
    // Names compare with case: "note" names no column.
    QTest::newRow("names with case") << QStringList{QStringLiteral("note")} << Cell(1, 1) << 0
                                     << QStringList{QString(), QString(), QString()};
}

void tst_GridFindPanel::findColumnList()
{
    QFETCH(QStringList, columns);
    QFETCH(Cell, firstMatch);
    QFETCH(int, filteredRows);
    QFETCH(QStringList, painted);

    Fixture f;
    // The list is set before the search, since the first match depends on it.
    f.view->options()->setFindColumnList(columns);
    f.focusCell({1, 1});
    f.view->find(QStringLiteral("apple"));
    QCOMPARE(f.focus(), firstMatch);
    for (int column = 0; column < painted.size(); ++column)
        QCOMPARE(f.paintedSearchText(column), painted.at(column));
    // The filter comes on only after the focus and the painted texts are checked, because
    // filtering renumbers the rows that both of them use.
    f.panel->setFilterEnabled(true);
    QCOMPARE(f.view->modelController()->getRecordCount(), filteredRows);
}

void tst_GridFindPanel::filterByMatches()
{
    Fixture f;
    // Opening with true switches the filter on while the text is still empty, and its one
    // condition is already in place.
    f.view->showFindPanel(true);
    QVERIFY(f.panel->isFilterEnabled());
    QVERIFY(f.findFilter()->isActive());
    QCOMPARE(f.findConditions(), 1);
    // On again, by the box and by the view: still one condition.
    f.panel->setFilterEnabled(true);
    f.view->find(QStringLiteral("red"), Qt::CaseInsensitive, true);
    QCOMPARE(f.findConditions(), 1);
    // "red" is in the notes of rows 0 and 3.
    QCOMPARE(f.view->modelController()->getRecordCount(), 2);
    // The filter follows a new text at once, and the case setting.
    QTest::keyClick(f.edit(), Qt::Key_Backspace);
    QTest::keyClick(f.edit(), Qt::Key_Backspace);
    QTest::keyClick(f.edit(), Qt::Key_Backspace);
    // The three backspaces took away the three letters of "red", so the text is now exactly what
    // is typed here.
    QTest::keyClicks(f.edit(), QStringLiteral("Apple"));
    // Case does not count yet, so rows 0, 2, 3 and 4 all match "Apple".
    QCOMPARE(f.view->modelController()->getRecordCount(), 4);
    f.panel->panelWidget()->matchCaseBox()->setChecked(true);
    QCOMPARE(f.panel->caseSensitivity(), Qt::CaseSensitive);
    // With case counted, only row 4 is spelt with a capital A.
    QCOMPARE(f.view->modelController()->getRecordCount(), 1);
    auto *condition = static_cast<FindFilterCondition *>(f.findFilter()->condition()->getCondition(0));
    // One condition below the root holds a part for each of the three searched columns, which is
    // why the count below the root stays 1.
    QCOMPARE(condition->conditionCount(), 3);
    QVERIFY(!condition->saveToXML(nullptr));
    // Off by the box: every row is back.
    f.panel->panelWidget()->filterBox()->setChecked(false);
    QVERIFY(!f.findFilter()->isActive());
    // The condition is taken out of the root group, not merely switched off.
    QCOMPARE(f.findConditions(), 0);
    QCOMPARE(f.view->modelController()->getRecordCount(), 5);
}

void tst_GridFindPanel::closingClears()
{
    Fixture f;
    // Focused before the panel opens, because opening is when the panel saves the focus that is
    // checked at the end.
    f.focusCell({1, 1});
    f.view->showFindPanel(true);
    f.view->find(QStringLiteral("Apple"), Qt::CaseSensitive, false);
    // The false passed to find() does not take off the filter that opening switched on, so only
    // the row with "Apple" is left.
    QCOMPARE(f.view->modelController()->getRecordCount(), 1);
    // The row is compared in the model because the filter has made it grid row 0.
    QCOMPARE(f.focusedModelRow(), 4);
    f.view->hideFindPanel();
    QVERIFY(!f.view->isFindPanelVisible());
    QVERIFY(f.panel->text().isEmpty());
    QVERIFY(f.edit()->text().isEmpty());
    QVERIFY(!f.panel->isFilterEnabled());
    QVERIFY(!f.findFilter()->isActive());
    QCOMPARE(f.panel->caseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!f.panel->panelWidget()->matchCaseBox()->isChecked());
    // Closing also takes the highlighted text away from the cells.
    QCOMPARE(f.paintedSearchText(0), QString());
    // The focus stays on the last match, and the saved focus where it was
    // when the panel opened.
    QCOMPARE(f.view->modelController()->getRecordCount(), 5);
    // With the filter gone the grid rows are numbered like the model's again, so model row 4 is
    // grid row 4.
    QCOMPARE(f.focus(), Cell(4, 0));
    QCOMPARE(f.panel->savedFocus().rowIndex(), 1);
    QCOMPARE(f.panel->savedFocus().columnIndex(), 1);
}

void tst_GridFindPanel::slide()
{
    // Set before the panel exists, so that no step can read the real time.
    KavrinAnimation::setClock(&manualClock);
    manualNow = 1000;
    Fixture f;
    auto *timer = f.panel->findChild<QTimer *>();
    QVERIFY(timer);
    // The open panel is 6 pixels higher than the widget inside it.
    const int full = f.panel->panelWidget()->sizeHint().height() + 6;

    f.view->showFindPanel();
    QVERIFY(timer->isActive());
    // A single-shot timer is started again by each step that needs another, so an inactive timer
    // means the slide is over.
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), GridFindPanelPrimitive::SlideStep);
    // The first step starts the clock; the timer's steps follow on their own.
    f.panel->updateLayoutTimeout();
    // No time has passed on the manual clock since the start, so the panel still has no height.
    QCOMPARE(f.panel->currentHeight(), 0);
    // 75 ms is half of the 150 ms slide. QTRY_COMPARE lets the real timer fire while the manual
    // clock stands still, so the height waits at the half however late the step comes.
    manualNow += 75;
    QTRY_COMPARE(f.panel->currentHeight(), int(full * 0.5));
    // Opacity does not follow the height in proportion: it is 0.35 at half height and 1 at full
    // height.
    QCOMPARE(f.panel->opacity(), 0.35);
    QVERIFY(timer->isActive());
    // 75 + 76 = 151 ms, just past the end of the slide, so the height must stop at full and not
    // grow beyond it.
    manualNow += 76;
    QTRY_COMPARE(f.panel->currentHeight(), full);
    QCOMPARE(f.panel->opacity(), 1.0);
    QTRY_VERIFY(!timer->isActive());

    // Closed for 100 ms of 150, then opened again: two thirds at once.
    f.view->hideFindPanel();
    f.panel->updateLayoutTimeout();
    manualNow += 100;
    // After 100 of 150 ms one third is left. With a full height of 36 that is 36 - 24 = 12.
    QTRY_COMPARE(f.panel->currentHeight(), full - int(full * 100.0 / 150));
    f.view->showFindPanel();
    f.panel->updateLayoutTimeout();
    // The 100 ms already run count towards the opening, so its first step gives 24 of 36. The step
    // was called directly, so there is nothing to wait for.
    QCOMPARE(f.panel->currentHeight(), int(full * 100.0 / 150));
    // 100 + 60 = 160 ms is past the 150 ms, so the opening ends here.
    manualNow += 60;
    QTRY_COMPARE(f.panel->currentHeight(), full);
    QTRY_VERIFY(!timer->isActive());

    // Opened again before a close made its first step: it simply stays.
    f.view->hideFindPanel();
    f.view->showFindPanel();
    QVERIFY(f.view->isFindPanelVisible());
    // Opening again calls off the waiting close, so no step is left to run and the height was
    // never touched.
    QVERIFY(!timer->isActive());
    QCOMPARE(f.panel->currentHeight(), full);
}

void tst_GridFindPanel::valueGridPanelHasNoBoxes()
{
    Grid valueGrid;
    // The panel widget goes by the grid's object name, so the name has to be set before the widget
    // is built.
    valueGrid.setObjectName(QStringLiteral("kvr_filtervaluegrid"));
    GridFindPanelWidget inPopup(&valueGrid);
    QVERIFY(!inPopup.matchCaseBox());
    QVERIFY(!inPopup.filterBox());
    QVERIFY(inPopup.backButton() && inPopup.forwardButton());
    // Giving the focus to the panel widget passes it on to the line edit.
    QCOMPARE(inPopup.focusProxy(), inPopup.lineEdit());

    Grid plain;
    GridFindPanelWidget inView(&plain);
    QVERIFY(inView.matchCaseBox());
    QVERIFY(inView.filterBox());
}

void tst_GridFindPanel::removedColumnIsNeverMatched()
{
    Fixture f;
    f.view->find(QStringLiteral("apple"));
    auto *removed = qobject_cast<GridColumn *>(f.view->getColumn(2));
    // The binding goes with its column, so the address is kept as a plain number and never
    // followed afterwards.
    const quintptr address = quintptr(removed->dataBinding());
    QVERIFY(f.panel->hasSearchBinding(removed->dataBinding()));
    QVERIFY(f.view->removeColumn(2));
    // Only the address is compared, as a new binding there would be.
    QVERIFY(!f.panel->hasSearchBinding(reinterpret_cast<const GridModelDataBinding *>(address)));
    QCOMPARE(f.panel->searchBindingCount(), 2);
    // Without the notes the matches are (0, 0), (2, 0) and (4, 0), so three steps come back to the
    // first. If the note in row 3 still counted, the third step would stop at (4, 0).
    f.view->findNext();
    f.view->findNext();
    f.view->findNext();
    QCOMPARE(f.focus(), Cell(0, 0));
}

void tst_GridFindPanel::keys()
{
    Fixture f;
    f.grid.show();
    f.grid.activateWindow();
    // Keyboard focus needs an active window, so the focus checks below mean nothing until the
    // window is.
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.viewport()->setFocus();
    f.focusCell({1, 1});

    f.view->showFindPanel();
    QVERIFY(f.panel->hasEditorFocus());
    // Typed keys reach the panel's line edit through the viewport.
    QTest::keyClicks(f.grid.viewport(), QStringLiteral("apple"));
    QCOMPARE(f.edit()->text(), QStringLiteral("apple"));
    QCOMPARE(f.focus(), Cell(0, 0));
    QVERIFY(f.panel->hasEditorFocus());
    // Return steps to the next match and leaves the panel open.
    QTest::keyClick(f.grid.viewport(), Qt::Key_Return);
    QCOMPARE(f.focus(), Cell(2, 0));
    QVERIFY(f.view->isFindPanelVisible());
    // Escape closes the panel and clears its text but leaves the focus on the last match.
    QTest::keyClick(f.grid.viewport(), Qt::Key_Escape);
    QVERIFY(!f.view->isFindPanelVisible());
    QVERIFY(f.panel->text().isEmpty());
    QCOMPARE(f.focus(), Cell(2, 0));
}

void tst_GridFindPanel::disabledFindRefusesToOpen()
{
    Fixture f;
    f.view->options()->setFindEnabled(false);
    // Asking for the filter as well shows that a refused opening does not switch it on behind the
    // hidden panel.
    f.view->showFindPanel(true);
    QVERIFY(!f.view->isFindPanelVisible());
    QVERIFY(!f.findFilter()->isActive());

    f.view->options()->setFindEnabled(true);
    f.view->showFindPanel();
    QVERIFY(f.view->isFindPanelVisible());
    // Disabling the search also closes a panel that is already open.
    f.view->options()->setFindEnabled(false);
    QVERIFY(!f.view->isFindPanelVisible());
}

void tst_GridFindPanel::actions()
{
    Fixture f;
    f.view->action(GridViewBase::FindPanelAction)->trigger();
    QVERIFY(f.view->isFindPanelVisible());
    f.view->find(QStringLiteral("apple"));
    QCOMPARE(f.focus(), Cell(0, 0));
    // The actions step through the same matches as findNext() and findPrevious(): from (0, 0) to
    // (2, 0) and back.
    f.view->action(GridViewBase::FindNextAction)->trigger();
    QCOMPARE(f.focus(), Cell(2, 0));
    f.view->action(GridViewBase::FindPreviousAction)->trigger();
    QCOMPARE(f.focus(), Cell(0, 0));
}

// A check box between two labels belongs to the one after it: the room
// before a box is well more than the room between a box and its own label.
void tst_GridFindPanel::boxesStandApartFromTheLabelBefore()
{
    Fixture f;
    GridFindPanelWidget *widget = f.panel->panelWidget();
    widget->resize(600, widget->sizeHint().height());
    // The widget is never shown, so the layout is run by hand to give the boxes their places.
    widget->layout()->activate();
    const int own = widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget->matchCaseBox());
    // Children are listed in the order they were made, so last() relies on the forward button
    // being the last tool button the panel creates.
    QWidget *forward = widget->findChildren<GridGroupPanelToolButton *>(Qt::FindDirectChildrenOnly).last();
    const QList<QWidget *> order{forward, widget->matchCaseBox(), widget->filterBox()};
    for (int i = 1; i < order.size(); ++i) {
        // QRect::right() is the last pixel inside, hence the 1 taken off. A button ending at 99
        // and a box starting at 112 leave 12 pixels, just enough for a label spacing of 4.
        const int gap = order[i]->geometry().left() - order[i - 1]->geometry().right() - 1;
        QVERIFY2(gap >= 3 * own, qPrintable(QStringLiteral("%1 px before box %2, %3 px to its label").arg(gap).arg(i).arg(own)));
    }
}

// Makes a main() with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_GridFindPanel)
#include "tst_gridfindpanel.moc"
