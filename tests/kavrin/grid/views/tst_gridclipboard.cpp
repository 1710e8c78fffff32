// Row removal and the clipboard: what a view asks of its model, in order,
// and what it leaves on the clipboard.

#include "GridTestModels.h"
#include "TestGridView.h"

#include "kavrin/grid/GridCellSelectionRange.h"
#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardItemModel>
#include <QtTest>

using namespace Kavrin;
using GridViewsTest::LoggingTableModel;
using GridViewsTest::RefusingTableModel;
using GridViewsTest::SmallTreeModel;

namespace {

// Publishes removeModelIndexes with a using declaration, so a test can hand the view a list of
// indexes directly and read the returned bool, without going through a selection.
class ClipboardView : public GridViewsTest::TestGridView
{
public:
    using GridViewsTest::TestGridView::TestGridView;
    using GridViewBase::removeModelIndexes;
};

class ClipboardGrid : public GridViewsTest::TestGrid
{
public:
    // The view is built on this grid, initialized, and only then made the root view. The typed
    // pointer is returned because the tests need the members that ClipboardView adds.
    ClipboardView *setClipboardView()
    {
        auto *view = new ClipboardView(this);
        view->initialize();
        setRootView(view);
        return view;
    }
};

// Adds the cells of rows top..bottom in every view column to the selection.
void selectRows(GridViewBase *view, int top, int bottom)
{
    GridModelController *controller = view->modelController();
    // The range runs from view column 0 to the last view column, so a row counts as selected in
    // full under row and cell policies alike. The view must already have its model and columns.
    const GridCellSelectionRange range(controller, GridCell(controller, top, 0),
                                       GridCell(controller, bottom, view->getColumnCount() - 1));
    // Select adds to what is there: calls for 2..4 and then 7..7 leave rows 2, 3, 4 and 7
    // selected. Callers that want just their own rows call deselectAll() first.
    controller->selectRanges({range}, SelectionOperator::Select);
}

// The view's announcements and errors, in the model's own log.
void logView(GridViewBase *view, QStringList *log, std::function<void(QList<int> &)> edit = {},
             bool veto = false)
{
    // The lambda keeps a copy of the log pointer, so the list must outlive the view. The tests
    // meet this by declaring the model, which owns the log, before the grid.
    QObject::connect(view, &GridViewBase::rowRemoving, view, [=](RowRemovingEventArgs *args) {
        QStringList rows;
        // The rows are written down before the handler edits them, so the log shows what the view
        // offered and not what the handler made of it.
        for (const int row : args->rows())
            rows << QString::number(row);
        *log << QStringLiteral("rowRemoving(%1)").arg(rows.join(u','));
        // An empty std::function tests as false, so a caller that passes no edit leaves the list
        // alone.
        if (edit)
            edit(args->rows());
        // Handled is how a listener vetoes: with true the view makes no removeRows call. It is set
        // on each announcement, also with false.
        args->setHandled(veto);
    });
    QObject::connect(view, &GridViewBase::error, view, [=](ErrorEventArgs *args) {
        *log << QStringLiteral("error(%1: %2)").arg(args->error(), args->description());
        args->setHandled(true);
    });
}

QList<QVariant> firstColumn(const QAbstractItemModel &model)
{
    // Column 0 of numberedRows() holds the row's first position, so after a removal this list
    // names the rows that survived. For 10 rows without 2, 3, 4 and 7 it reads 0, 1, 5, 6, 8, 9.
    QList<QVariant> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data();
    return values;
}

QList<LoggingTableModel::Row> numberedRows(int count)
{
    // A count of 2 gives {0, "v0"} and {1, "v1"}; a count of 0 gives an empty list, which the
    // paste test uses for its empty grid.
    QList<LoggingTableModel::Row> rows;
    for (int row = 0; row < count; ++row)
        rows << LoggingTableModel::Row{row, QStringLiteral("v%1").arg(row)};
    return rows;
}

// Ends inside the first cell, so each expected string goes on with that cell's text. The style
// asks a spreadsheet to keep a br within its cell instead of starting a new one. The expected
// strings end at the last tr, with no closing table tag.
const QString HtmlStart = QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>");

} // namespace

// Each slot ending in _data fills a table, and the test framework runs the slot of the same name
// once for each row of it. The clipboard is shared by the whole process, so a test has to set or
// clear it itself and not count on what an earlier one left.
class tst_GridClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removeSelectedRuns_data();
    void removeSelectedRuns();
    void removeRowCommand_data();
    void removeRowCommand();
    void refusedRemoval_data();
    void refusedRemoval();
    void removeTreeRows_data();
    void removeTreeRows();
    void copyText_data();
    void copyText();
    void copyTextOfValueToTextHandler_data();
    void copyTextOfValueToTextHandler();
    void pasteText_data();
    void pasteText();
    void copyThenPasteThroughTheModel();
};

// Rows 2, 3, 4 and 7 leave in runs from the bottom up; the handler sees the
// list first and may edit it, empty it or veto the removal.
void tst_GridClipboard::removeSelectedRuns_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QList<QVariant>>("left");

    const QString announced = QStringLiteral("rowRemoving(2,3,4,7)");
    // Working from the bottom keeps the waiting row numbers valid. If 2..4 went first, old row 7
    // would sit at 4 and removeRows(7,1) would take old row 10 or fail.
    QTest::newRow("multi-row")
        << int(GridViewOptions::MultiRowSelection) << QString()
        << QStringList{announced, "removeRows(7,1)", "removeRows(2,3)", "submit()"}
        << QList<QVariant>{0, 1, 5, 6, 8, 9};
    // Both cells of each row are selected, eight in all, yet each row is announced and removed
    // once.
    QTest::newRow("multi-cell, two cells a row")
        << int(GridViewOptions::MultiCellSelection) << QString()
        << QStringList{announced, "removeRows(7,1)", "removeRows(2,3)", "submit()"}
        << QList<QVariant>{0, 1, 5, 6, 8, 9};
    // Without 3 the run 2..4 falls apart, so rows 4 and 2 go in calls of their own, the higher one
    // first.
    QTest::newRow("handler keeps row 3")
        << int(GridViewOptions::MultiRowSelection) << QStringLiteral("drop3")
        << QStringList{announced, "removeRows(7,1)", "removeRows(4,1)", "removeRows(2,1)", "submit()"}
        << QList<QVariant>{0, 1, 3, 5, 6, 8, 9};
    // The handler's list is 2, 3, 4, 7, 0. The removal still goes 7, 2..4, 0, so the order is
    // settled after the handler returns. Row 0 does not touch row 2 and makes its own run.
    QTest::newRow("handler adds row 0 out of order")
        << int(GridViewOptions::MultiRowSelection) << QStringLiteral("add0")
        << QStringList{announced, "removeRows(7,1)", "removeRows(2,3)", "removeRows(0,1)", "submit()"}
        << QList<QVariant>{1, 5, 6, 8, 9};
    // With no row left to remove there is no submit() either.
    QTest::newRow("handler empties the list")
        << int(GridViewOptions::MultiRowSelection) << QStringLiteral("empty") << QStringList{announced}
        << QList<QVariant>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("handler vetoes")
        << int(GridViewOptions::MultiRowSelection) << QStringLiteral("veto") << QStringList{announced}
        << QList<QVariant>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

void tst_GridClipboard::removeSelectedRuns()
{
    QFETCH(int, policy);
    QFETCH(QString, handler);
    QFETCH(QStringList, log);
    QFETCH(QList<QVariant>, left);

    // The model is declared before the grid and so is destroyed after it. Its calls list also
    // takes the view's events, which lets one comparison check the order between the two.
    LoggingTableModel model(2, numberedRows(10));
    ClipboardGrid grid;
    ClipboardView *view = grid.setClipboardView();
    view->setModel(&model);
    // The tables carry the policy as a plain int and it is cast back here.
    view->options()->setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
    std::function<void(QList<int> &)> edit;
    if (handler == QLatin1String("drop3"))
        edit = [](QList<int> &rows) { rows.removeOne(3); };
    else if (handler == QLatin1String("add0"))
        edit = [](QList<int> &rows) { rows.append(0); };
    else if (handler == QLatin1String("empty"))
        edit = [](QList<int> &rows) { rows.clear(); };
    logView(view, &model.calls, edit, handler == QLatin1String("veto"));
    // The focus moves first: the view selects the row it moves to.
    view->focusCell(5, 0);
    // Drops row 5, which the focus had selected. The focus itself stays on 5, and as no expected
    // log has a 5, the removal is shown to follow the selection.
    view->deselectAll();
    selectRows(view, 2, 4);
    selectRows(view, 7, 7);

    // Calling the slot by name works whatever its access level, and gives false if there is no
    // such slot. In the same thread the call is direct, so the log is complete on return.
    QVERIFY(QMetaObject::invokeMethod(view, "slot_removeRow"));
    QCOMPARE(model.calls, log);
    QCOMPARE(firstColumn(model), left);
}

// The command under each policy and with removal switched off: the option
// holds for the Delete shortcut too.
void tst_GridClipboard::removeRowCommand_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("rowsLeft");

    // The focus is on row 5 while rows 2 and 3 are selected afterwards. The single policies act on
    // the focused row, 8 - 1 = 7 left; the multi policy acts on the selection, 8 - 2 = 6 left.
    QTest::newRow("single-select: the focused row")
        << int(GridViewOptions::RowSelection) << true
        << QStringList{"rowRemoving(5)", "removeRows(5,1)", "submit()"} << 7;
    QTest::newRow("single-cell: the focused row")
        << int(GridViewOptions::CellSelection) << true
        << QStringList{"rowRemoving(5)", "removeRows(5,1)", "submit()"} << 7;
    QTest::newRow("multi-select: the selection")
        << int(GridViewOptions::MultiRowSelection) << true
        << QStringList{"rowRemoving(2,3)", "removeRows(2,2)", "submit()"} << 6;
    // The empty log means that the switch is looked at before the announcement: listeners hear
    // nothing of a removal that is turned off.
    QTest::newRow("single-select, removal off") << int(GridViewOptions::RowSelection) << false << QStringList() << 8;
    QTest::newRow("multi-select, removal off")
        << int(GridViewOptions::MultiRowSelection) << false << QStringList() << 8;
}

void tst_GridClipboard::removeRowCommand()
{
    QFETCH(int, policy);
    QFETCH(bool, enabled);
    QFETCH(QStringList, log);
    QFETCH(int, rowsLeft);

    LoggingTableModel model(2, numberedRows(8));
    ClipboardGrid grid;
    ClipboardView *view = grid.setClipboardView();
    view->setModel(&model);
    view->options()->setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
    view->options()->setRowRemoveEnabled(enabled);
    logView(view, &model.calls);
    // The focus is put in column 1 to show that the cell's column does not matter, just its row.
    view->focusCell(5, 1);
    view->deselectAll();
    selectRows(view, 2, 3);

    QVERIFY(QMetaObject::invokeMethod(view, "slot_removeRow"));
    QCOMPARE(model.calls, log);
    QCOMPARE(model.rowCount(), rowsLeft);
}

// A run the model refuses ends the walk with a message; rows removed before
// it stay removed. A failed submit is reported the same way.
void tst_GridClipboard::refusedRemoval_data()
{
    QTest::addColumn<bool>("refuseRemove");
    QTest::addColumn<bool>("failSubmit");
    QTest::addColumn<QStringList>("log");

    // Row 7 is the first run, so its refusal leaves 2..4 untried, submits nothing and keeps all 10
    // rows.
    QTest::newRow("refused run")
        << true << false
        << QStringList{"rowRemoving(2,3,4,7)", "removeRows(7,1)", "error(Data Error: Can't remove row.)"};
    // All four rows are out of the model before submit() fails. The result is false although 6
    // rows remain, so false does not mean that nothing was removed.
    QTest::newRow("failed submit")
        << false << true
        << QStringList{"rowRemoving(2,3,4,7)", "removeRows(7,1)", "removeRows(2,3)", "submit()",
                       "error(Data Error: Can't submit row data to model.)"};
}

void tst_GridClipboard::refusedRemoval()
{
    QFETCH(bool, refuseRemove);
    QFETCH(bool, failSubmit);
    QFETCH(QStringList, log);

    RefusingTableModel model(2, numberedRows(10));
    model.refuseRemoveRows = refuseRemove;
    model.failSubmit = failSubmit;
    ClipboardGrid grid;
    ClipboardView *view = grid.setClipboardView();
    view->setModel(&model);
    logView(view, &model.calls);

    // The index for row 3 lies in column 1. It still joins the run 2..4, because rows are gathered
    // whatever the column of their index.
    QVERIFY(!view->removeModelIndexes({model.index(2, 0), model.index(3, 1), model.index(4, 0), model.index(7, 0)}));
    QCOMPARE(model.calls, log);
    QCOMPARE(model.rowCount(), refuseRemove ? 10 : 6);
}

// A parent removed together with rows under it takes them along: no call
// reaches the model through a parent that is gone, and a parent that moved
// up is found where it is now.
void tst_GridClipboard::removeTreeRows_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("left");

    // The log holds one announcement and one call: a1 and a2x lie under a, so they are dropped
    // from the work before anything is announced.
    QTest::newRow("parent with its children and grandchild")
        << QStringList{"a", "a/a1", "a/a2/a2x"} << QStringList{"rowRemoving(0)", "removeRows(0,1)"}
        << QStringList{"b", "c"};
    // Once a is gone, b moves from row 1 to row 0. The second call must still name b as its
    // parent, so a row number noted beforehand would not do. Each parent gets its own rowRemoving.
    QTest::newRow("child of a parent that moved up")
        << QStringList{"a", "b/b1"}
        << QStringList{"rowRemoving(0)", "removeRows(0,1)", "rowRemoving(0)", "removeRows(b,0,1)"}
        << QStringList{"b", "c"};
    // The paths name the grandchild first, but the log starts with the rows under a. Removing a1
    // moves a2 up, and a2x is then removed through a2 at its new place.
    QTest::newRow("children only")
        << QStringList{"a/a2/a2x", "a/a1"}
        << QStringList{"rowRemoving(0)", "removeRows(a,0,1)", "rowRemoving(0)", "removeRows(a/a2,0,1)"}
        << QStringList{"a", "b", "c"};
}

void tst_GridClipboard::removeTreeRows()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, log);
    QFETCH(QStringList, left);

    SmallTreeModel model;
    ClipboardGrid grid;
    ClipboardView *view = grid.setClipboardView();
    view->setModel(&model);
    logView(view, &model.calls);
    QList<QModelIndex> indexes;
    // Plain indexes do not follow a removal, so all of them are looked up first and handed over in
    // one call while the tree is still whole.
    for (const QString &path : std::as_const(paths))
        indexes << model.find(path);

    QVERIFY(view->removeModelIndexes(indexes));
    QCOMPARE(model.calls, log);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    // Just the top level is compared here; what happened further down shows in the log.
    QCOMPARE(names, left);
}

// Text and HTML of the selected cells, beside the model's own data; a
// vertical view writes each column as one row.
void tst_GridClipboard::copyText_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QList<QStringList>>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    // Cells are parted by a tab and rows by a line feed, with neither after the last one. A
    // trailing line feed would make an extra row on pasting.
    QTest::newRow("one row") << int(Grid::TableView) << QList<QStringList>{{"a", "b"}} << QStringLiteral("a\tb")
                             << HtmlStart + "a</td><td>b</td></tr>";
    QTest::newRow("two rows") << int(Grid::TableView) << QList<QStringList>{{"a", "b"}, {"c", "d"}}
                              << QStringLiteral("a\tb\nc\td")
                              << HtmlStart + "a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>";
    // The plain text keeps the line feed and the markup as they are. In the HTML the line feed
    // becomes a br and the markup is escaped, so the &amp; already in the value turns into
    // &amp;amp;.
    QTest::newRow("line feed and markup")
        << int(Grid::TableView) << QList<QStringList>{{"x\ny", "<b>&amp;</td>"}}
        << QStringLiteral("x\ny\t<b>&amp;</td>") << HtmlStart + "x<br>y</td><td>&lt;b&gt;&amp;amp;&lt;/td&gt;</td></tr>";
    // The model rows are a, b and c, d. Read by column they give a, c on the first line and b, d
    // on the second.
    QTest::newRow("vertical view by column")
        << int(Grid::TableViewVertical) << QList<QStringList>{{"a", "b"}, {"c", "d"}}
        << QStringLiteral("a\tc\nb\td") << HtmlStart + "a</td><td>c</td></tr><tr><td>b</td><td>d</td></tr>";
}

void tst_GridClipboard::copyText()
{
    QFETCH(int, viewType);
    QFETCH(QList<QStringList>, values);
    QFETCH(QString, text);
    QFETCH(QString, html);

    QStandardItemModel model;
    for (const QStringList &row : std::as_const(values)) {
        QList<QStandardItem *> items;
        for (const QString &value : row)
            items << new QStandardItem(value);
        // appendRow() hands the new items over to the model, which deletes them.
        model.appendRow(items);
    }
    Grid grid;
    grid.setViewType(Grid::GridViewType(viewType));
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    // selectRows() takes its right edge from this count, so a view without its two columns would
    // spoil every comparison below.
    QCOMPARE(view->getColumnCount(), 2);
    // Text left by another test or program would defeat the check that an empty selection copies
    // nothing.
    QGuiApplication::clipboard()->clear();
    // The focused row came selected with the model.
    view->deselectAll();
    view->copy();
    // Nothing selected, nothing copied.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

    selectRows(view, 0, int(values.size()) - 1);
    view->copy();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(mime->text(), text);
    QCOMPARE(mime->html(), html);
    // This is the item model's own format. It must stand beside text and HTML, since a paste
    // through the model's drop depends on it.
    QVERIFY(mime->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
}

// A handler of the view's value-to-text request writes the cell's text
// while it is connected and marks the request handled; otherwise the
// repository's own text is copied.
void tst_GridClipboard::copyTextOfValueToTextHandler_data()
{
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<QString>("text");

    // The handler wraps each value in angle brackets. In the second row it does so too but leaves
    // the request unhandled, and its text is then ignored.
    QTest::newRow("handled") << true << false << QStringLiteral("<a>\t<b>");
    QTest::newRow("not handled") << false << false << QStringLiteral("a\tb");
    QTest::newRow("disconnected") << true << true << QStringLiteral("a\tb");
}

void tst_GridClipboard::copyTextOfValueToTextHandler()
{
    QFETCH(bool, handled);
    QFETCH(bool, disconnect);
    QFETCH(QString, text);

    QStandardItemModel model;
    model.appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("b"))});
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    int requests = 0;
    const QMetaObject::Connection connection =
        connect(view, &GridViewBase::editorValueToText, view, [&](EditorValueToTextEventArgs *args) {
            ++requests;
            args->setText(QLatin1Char('<') + args->value().toString() + QLatin1Char('>'));
            args->setHandled(handled);
        });
    if (disconnect)
        QObject::disconnect(connection);
    selectRows(view, 0, 0);
    // Requests made while selecting are not the subject; the count starts again so that it covers
    // the copy alone.
    requests = 0;

    view->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // One row of two cells asks twice, once per cell, whether or not the handler marks the request
    // as handled.
    QCOMPARE(requests, disconnect ? 0 : 2);
}

// Pasted text becomes new rows below the focused row, one a line; nothing
// is written where no row was made, nor past the view's columns.
void tst_GridClipboard::pasteText_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("viewColumns");
    QTest::addColumn<bool>("refuseInsert");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QList<QVariant>>("firstColumn");

    // The text splits into "x, y" and an empty line, so two rows go in at 1. The empty line still
    // writes its one empty cell at (2,0), and old row 1 ends up at row 3.
    QTest::newRow("below the focus, a trailing line feed adds an empty row")
        << 2 << 0 << 2 << false << QStringLiteral("x\ty\n")
        << QStringList{"insertRows(1,2)", "setData(1,0)", "setData(1,1)", "setData(2,0)", "submit()"}
        << QList<QVariant>{0, "x", "", 1};
    QTest::newRow("empty grid: row 0")
        << 0 << -1 << 2 << false << QStringLiteral("x\ty")
        << QStringList{"insertRows(0,1)", "setData(0,0)", "setData(0,1)", "submit()"} << QList<QVariant>{"x"};
    // After the refusal there is neither setData nor submit. Writing on regardless would put x
    // over the old row 1.
    QTest::newRow("refused insertion overwrites nothing")
        << 2 << 0 << 2 << true << QStringLiteral("x\ty\nz") << QStringList{"insertRows(1,2)"}
        << QList<QVariant>{0, 1};
    QTest::newRow("cells past the model's columns")
        << 1 << 0 << 2 << false << QStringLiteral("x\ty\tz\tw")
        << QStringList{"insertRows(1,1)", "setData(1,0)", "setData(1,1)", "submit()"} << QList<QVariant>{0, "x"};
    // The model has two columns but the view shows one, so y is dropped: the view's column count
    // is the limit.
    QTest::newRow("cells past the view's columns")
        << 1 << 0 << 1 << false << QStringLiteral("x\ty")
        << QStringList{"insertRows(1,1)", "setData(1,0)", "submit()"} << QList<QVariant>{0, "x"};
}

void tst_GridClipboard::pasteText()
{
    QFETCH(int, rows);
    QFETCH(int, focus);
    QFETCH(int, viewColumns);
    QFETCH(bool, refuseInsert);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    QFETCH(QList<QVariant>, firstColumn);

    RefusingTableModel model(2, numberedRows(rows));
    model.refuseInsertRows = refuseInsert;
    // Writes have to be accepted here, so that the insertion is the one step that can be refused.
    model.refuseSetData = false;
    ClipboardGrid grid;
    ClipboardView *view = grid.setClipboardView();
    view->setModel(&model);
    // Columns go from the right end, so view column 0 stays on model column 0 and the logged
    // column numbers hold.
    while (view->getColumnCount() > viewColumns)
        QVERIFY(view->removeColumn(view->getColumnCount() - 1));
    // A focus of -1 stands for the empty grid, where there is no row to focus.
    if (focus >= 0)
        view->focusCell(focus, 0);
    QGuiApplication::clipboard()->setText(text);

    view->paste();
    QCOMPARE(model.calls, log);
    // The leading colons are needed: the fetched variable firstColumn hides the function of the
    // same name.
    QCOMPARE(::firstColumn(model), firstColumn);
    if (refuseInsert)
        QCOMPARE(model.rows, numberedRows(rows));
}

// The model's own data goes back through its drop, below the focused row.
void tst_GridClipboard::copyThenPasteThroughTheModel()
{
    QStandardItemModel model;
    for (const char *name : {"a", "b", "c"})
        model.appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem(QStringLiteral("x"))});
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    selectRows(view, 0, 0);
    view->copy();
    // The focus moves to b without any editor activation flag. The copied row a must then land
    // right below it, at row 2, and push c down to row 3.
    view->setFocusedRowIndex(1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    QCOMPARE(view->focusedRowIndex(), 1);

    view->paste();
    QCOMPARE(firstColumn(model), (QList<QVariant>{"a", "b", "a", "c"}));
    // Column 1 came along as well, so the whole row was dropped and not just the cell in column 0.
    QCOMPARE(model.index(2, 1).data(), QVariant("x"));
}

// The clipboard and the views need an application object, which QTEST_MAIN creates before it runs
// the slots. The .moc include below is needed because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(tst_GridClipboard)
#include "tst_gridclipboard.moc"
