// The view's actions and its context menus: the actions as the grid widget
// carries them, and the menu as a contextMenu handler finds it for what lies
// under the pointer. Every handler here marks the menu handled, so no menu
// runs modally.

#include "GridTestModels.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <QtTest>

#include <functional>

using Kavrin::Grid;
using Kavrin::GridHitInfo;
using Kavrin::GridViewBase;
using Type = Kavrin::GridViewBase::ActionType;

// Lets the data tables carry an action type: addColumn<Type>, the values streamed into a row and
// QFETCH(Type, ...) all go through Qt's metatype system. The macro has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(Kavrin::GridViewBase::ActionType)

namespace {

// A shown table of three text columns and four rows.
struct Table
{
    // The view type is set before rootView() is read, since the view comes and goes with the type:
    // setting Grid::UndefinedView later leaves rootView() null.
    Table()
        : model(3, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                    {QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")},
                    {QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")},
                    {QStringLiteral("j"), QStringLiteral("k"), QStringLiteral("l")}})
    {
        grid.setFrameShape(QFrame::NoFrame);
        grid.setViewType(Grid::TableView);
        view = grid.rootView();
        view->setModel(&model);
        grid.resize(420, 300);
        grid.show();
    }

    // Shown and laid out, rows bound to their items.
    bool ready()
    {
        // Hit tests need real geometry, so the window must be exposed first, and the layout is
        // then brought up to date by hand instead of waiting for the event loop. Returns false if
        // the window never shows; callers wrap the call in QVERIFY, which can end a test only from
        // the test's own body.
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        return true;
    }
    // The first viewport point whose hit answers the test.
    QPoint find(const std::function<bool(const GridHitInfo &)> &test) const
    {
        // Scans row by row from the top left in steps of 3 pixels, so an area under 3 pixels wide
        // or high can be missed. A 420 by 300 viewport takes at most 140 x 100 = 14000 hit tests,
        // with x running 1, 4, ... 418 and y 1, 4, ... 298.
        const QSize size = grid.viewport()->size();
        for (int y = 1; y < size.height(); y += 3) {
            for (int x = 1; x < size.width(); x += 3) {
                if (test(grid.hitInfo(QPoint(x, y))))
                    return QPoint(x, y);
            }
        }
        // Nothing matched. A point that was found has both coordinates at least 1, so callers tell
        // the two apart with x() >= 0.
        return QPoint(-1, -1);
    }
    QPoint header(int column) const
    {
        // The scan goes from the top down, so the point found lies near the header's top left
        // corner, not in its middle.
        return find([column](const GridHitInfo &hit) {
            return hit.info() == GridHitInfo::ColumnHeader && hit.columnIndex() == column;
        });
    }
    QPoint cell(int row, int column) const
    {
        return find([row, column](const GridHitInfo &hit) {
            return hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == row && hit.columnIndex() == column;
        });
    }
    QPoint emptyArea() const
    {
        // RowsArea is what a hit reports where the rows' area holds no cell, so this point exists
        // only while the rows or columns leave some of it free.
        return find([](const GridHitInfo &hit) { return hit.info() == GridHitInfo::RowsArea; });
    }
    // A right click as the window system reports it.
    void contextClick(const QPoint &at)
    {
        // The event carries the same spot twice, in viewport and in screen coordinates. sendEvent
        // delivers it at once, so the contextMenu handlers have already run when this returns and
        // the tests can check what they recorded on the next line.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid.viewport(), &event);
    }
    Kavrin::GridColumn *column(int index) const { return qobject_cast<Kavrin::GridColumn *>(view->getColumn(index)); }

    // Declared before the grid, so it is destroyed after it: the view never outlives the model it
    // was first given.
    GridViewsTest::LoggingTableModel model;
    Grid grid;
    GridViewBase *view = nullptr;
};

// What a handler saw of the menu: each action's state as letters (v visible,
// e enabled, c checked; "-" for none), the hit, and whether the action was
// in the menu at all.
struct MenuSeen
{
    int calls = 0;
    // Keyed by the action type as an int. An action that was left out of the menu is stored as
    // "absent", which differs from "---", an entry that is in the menu but hidden.
    QMap<int, QString> states;
    // Starts as a hit on nothing, with no view and -1 for row and column.
    GridHitInfo hit{GridHitInfo::None, nullptr, QRect(), -1, -1};
    // Whether the view had a context primitive while the handler ran. The tests set it against
    // contextPrimitive() after the click, which has to be null again.
    bool contextWhileShown = false;

    // Gives an empty string for a type that was never recorded, which matches none of the expected
    // states.
    QString state(Type type) const { return states.value(int(type)); }
};

// Records the menu and marks it handled; then runs what the test wants done
// while the menu is up.
QMetaObject::Connection watchMenu(GridViewBase *view, MenuSeen *seen,
                                  const std::function<void(Kavrin::ContextMenuEventArgs *)> &during = {})
{
    // The view is the connection's context object, so the handler goes away with it. The function
    // to run is copied into the handler, but seen is kept as a bare pointer and must stay alive
    // for as long as menus can open on this connection. The connection is returned so that a test
    // which opens several menus can end one watch before the next.
    return QObject::connect(view, &GridViewBase::contextMenu, view, [view, seen, during](Kavrin::ContextMenuEventArgs *args) {
        ++seen->calls;
        seen->hit = args->hitInfo();
        seen->contextWhileShown = view->contextPrimitive() != nullptr;
        // Gathers the entries of the menu and of its direct sub-menus, so that Left, Right and
        // Center count as being in the menu. The loop walks its own copy of the top-level list, so
        // appending to this one does not disturb it.
        QList<QAction *> inMenu = args->contextMenu()->actions();
        for (QAction *entry : args->contextMenu()->actions()) {
            if (entry->menu())
                inMenu += entry->menu()->actions();
        }
        // Goes through the view's actions instead of the menu's entries; otherwise an action
        // missing from the menu would leave no trace.
        for (auto it = view->actions().cbegin(); it != view->actions().cend(); ++it) {
            QAction *action = it.value();
            if (!inMenu.contains(action)) {
                seen->states.insert(int(it.key()), QStringLiteral("absent"));
                continue;
            }
            QString letters;
            // Each letter has a fixed place: visible first, then enabled, then checked. "ve-" is
            // an entry that can be chosen and is unchecked, "v--" one that is shown greyed.
            letters += action->isVisible() ? u'v' : u'-';
            letters += action->isEnabled() ? u'e' : u'-';
            letters += action->isChecked() ? u'c' : u'-';
            seen->states.insert(int(it.key()), letters);
        }
        // Runs after the recording, so the states are those the menu opened with, not those a
        // command leaves behind. The context primitive is still set at this point, which the
        // column commands depend on.
        if (during)
            during(args);
        args->setHandled(true);
    });
}

// A menu's item as its style is given it.
class StyledMenu : public QMenu
{
public:
    using QMenu::initStyleOption;
};

// One expected action. An empty shortcut means that the action must have none.
struct ActionRow
{
    Type type;
    const char *text;
    QKeySequence shortcut;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first, to fill the table for the test of the same name. Each test builds its own grid, so no
// view state passes from one to the next or from one data row to another. Most of them follow one
// path: find a point by hit testing, send a context click there, act from inside the handler, then
// compare what was recorded and what the view has become.
class tst_GridActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actionTable_data();
    void actionTable();
    void creationOrderAndRemoval();
    void shortcutsStayWithTheirGrid();
    void menuForWhatIsHit_data();
    void menuForWhatIsHit();
    void optionsHideEntries();
    void switchesShowTheirState_data();
    void switchesShowTheirState();
    void zoomBounds_data();
    void zoomBounds();
    void alignment_data();
    void alignment();
    void columnCommands_data();
    void columnCommands();
    void deletedContextPrimitiveIsForgotten_data();
    void deletedContextPrimitiveIsForgotten();
    void viewDestroyedByHandler();
};

void tst_GridActions::actionTable_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH looks them up by
    // name. The types must match exactly, which is why enums and flags are cast to int wherever a
    // column holds an int.
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    // A shortcut built from a standard key is the platform's primary binding for it, so the
    // expected sequences differ between platforms. Find Next and Find Previous are expected to
    // carry the find panel's text.
    const ActionRow rows[] = {
        {GridViewBase::ExpandAllAction, "Expand All", {}},
        {GridViewBase::CollapseAllAction, "Collapse All", {}},
        {GridViewBase::ClearSortingAction, "Clear Sorting", {}},
        {GridViewBase::SortAscendingAction, "Sort Ascending", {}},
        {GridViewBase::SortDescendingAction, "Sort Descending", {}},
        {GridViewBase::HideColumnAction, "Hide This Column", {}},
        {GridViewBase::GroupByColumnAction, "Group By This Column", {}},
        {GridViewBase::GroupByBoxAction, "Group By Box", {}},
        {GridViewBase::FieldChooserAction, "Field Chooser", {}},
        {GridViewBase::FooterAction, "Footer", {}},
        {GridViewBase::GroupFootersAction, "Group Footers", {}},
        {GridViewBase::AlignmentAction, "Alignment", {}},
        {GridViewBase::AlignLeftAction, "Left", {}},
        {GridViewBase::AlignRightAction, "Right", {}},
        {GridViewBase::AlignCenterAction, "Center", {}},
        {GridViewBase::FilterAction, "Filter", QKeySequence(QStringLiteral("Ctrl+Shift+F"))},
        {GridViewBase::FilterEditorAction, "Filter Editor...", QKeySequence(QStringLiteral("Ctrl+Shift+E"))},
        {GridViewBase::FindPanelAction, "Show Find Panel", QKeySequence(QKeySequence::Find)},
        {GridViewBase::FindNextAction, "Show Find Panel", QKeySequence(QKeySequence::FindNext)},
        {GridViewBase::FindPreviousAction, "Show Find Panel", QKeySequence(QKeySequence::FindPrevious)},
        {GridViewBase::ZoomInAction, "Zoom In", QKeySequence(QKeySequence::ZoomIn)},
        {GridViewBase::ZoomOutAction, "Zoom Out", QKeySequence(QKeySequence::ZoomOut)},
        {GridViewBase::RemoveRowAction, "Remove Row", QKeySequence(QKeySequence::Delete)},
        {GridViewBase::BestFitAction, "Best Fit", QKeySequence(QKeySequence::Refresh)},
        {GridViewBase::CopyAction, "Copy", QKeySequence(QKeySequence::Copy)},
        {GridViewBase::PasteAction, "Paste", QKeySequence(QKeySequence::Paste)},
    };
    // The type's number makes each row name unique: three rows share the text "Show Find Panel".
    for (const ActionRow &row : rows)
        QTest::addRow("%d %s", int(row.type), row.text) << row.type << QString::fromLatin1(row.text) << row.shortcut;
}

void tst_GridActions::actionTable()
{
    QFETCH(Type, type);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    Grid grid;
    grid.setViewType(Grid::TableView);
    QAction *action = grid.rootView()->action(type);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // Compares the whole list, so a second binding on the action would fail too. A row without a
    // shortcut expects an empty list, not a list holding one empty sequence.
    QCOMPARE(action->shortcuts(), shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{shortcut});
    // A shortcut answers only while its own grid has the keyboard.
    if (!shortcut.isEmpty())
        QCOMPARE(action->shortcutContext(), Qt::WidgetShortcut);
}

void tst_GridActions::creationOrderAndRemoval()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    // Action types by number, in the order in which the widget must list its actions. There are 25
    // of them, 0 to 25 without 11. The comparison is exact, so an extra, missing or moved action
    // fails it.
    const int order[] = {15, 16, 17, 18, 19, 24, 25, 23, 3, 4, 2, 20, 21, 0, 1, 6, 7, 5, 8, 9, 10, 12, 13, 14, 22};
    QList<QAction *> expected;
    for (int type : order)
        expected << view->action(Type(type));
    QCOMPARE(grid.actions(), expected);

    // The three alignment entries are reached through this sub-menu, which hangs on its own
    // action, and they must be in it in the order left, right, center.
    QMenu *alignment = view->action(GridViewBase::AlignmentAction)->menu();
    QVERIFY(alignment);
    QCOMPARE(alignment->title(), QStringLiteral("Alignment"));
    // The menu's parent is the grid widget, not the view. The grid lives on when the view goes, so
    // its destruction cannot account for the menu being gone at the end of this test.
    QCOMPARE(alignment->parentWidget(), &grid);
    QCOMPARE(alignment->actions(), (QList<QAction *>{view->action(GridViewBase::AlignLeftAction),
                                                     view->action(GridViewBase::AlignRightAction),
                                                     view->action(GridViewBase::AlignCenterAction)}));

    // Icons by kind; Clear Sorting has none on purpose.
    for (Type type : {GridViewBase::SortAscendingAction, GridViewBase::ZoomInAction, GridViewBase::AlignCenterAction,
                      GridViewBase::RemoveRowAction, GridViewBase::FilterAction})
        QVERIFY2(!view->action(type)->icon().isNull(), QByteArray::number(int(type)).constData());
    QVERIFY(view->action(GridViewBase::ClearSortingAction)->icon().isNull());

    // The commands reach the view's slots.
    view->action(GridViewBase::ZoomInAction)->trigger();
    // One step of 0.25 up from the initial factor of 1.0.
    QCOMPARE(view->options()->zoomFactor(), 1.25);
    // Read first and compared with its opposite, so the check holds whichever way the option
    // starts.
    const bool box = view->options()->isGroupsHeader();
    view->action(GridViewBase::GroupByBoxAction)->trigger();
    QCOMPARE(view->options()->isGroupsHeader(), !box);

    // Guarded pointers, taken while the objects still exist. The plain pointers, alignment and
    // view among them, must not be used once the view type changes.
    QPointer<QAction> zoom = view->action(GridViewBase::ZoomInAction);
    QPointer<QMenu> menu = alignment;
    // Drops the view. The checks follow without a turn of the event loop, so the actions and the
    // sub-menu have to be deleted at once; a deferred deletion would still leave them here.
    grid.setViewType(Grid::UndefinedView);
    QVERIFY(zoom.isNull());
    QVERIFY(menu.isNull());
    QVERIFY(grid.actions().isEmpty());
}

void tst_GridActions::shortcutsStayWithTheirGrid()
{
    // Two grids in one window have the same shortcuts. If these answered window-wide, Qt would
    // find the keys ambiguous and trigger neither action.
    QWidget window;
    auto *first = new Grid(&window);
    auto *second = new Grid(&window);
    first->setGeometry(0, 0, 200, 150);
    second->setGeometry(200, 0, 200, 150);
    first->setViewType(Grid::TableView);
    second->setViewType(Grid::TableView);
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in the active window, so this has to come before the
    // focus is set and checked.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());

    // The keys are sent to the window, so the focus alone decides which grid answers. The second
    // grid goes from 1.0 to 1.25 and the first stays. With the focus moved, zooming out takes the
    // first from 1.0 to 0.75 and leaves the second at 1.25, so each view keeps its own factor.
    QTest::keySequence(&window, QKeySequence::ZoomIn);
    QCOMPARE(first->rootView()->options()->zoomFactor(), 1.0);
    QCOMPARE(second->rootView()->options()->zoomFactor(), 1.25);
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keySequence(&window, QKeySequence::ZoomOut);
    QCOMPARE(first->rootView()->options()->zoomFactor(), 0.75);
    QCOMPARE(second->rootView()->options()->zoomFactor(), 1.25);
}

void tst_GridActions::menuForWhatIsHit_data()
{
    // The string columns from sort onwards hold states in the letters MenuSeen uses. A header has
    // a column but no row, so its row is -1 and Remove Row is greyed; a cell has both, yet
    // sorting, hiding and grouping stay greyed there while alignment is open.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("removeRow");
    QTest::addRow("header") << "header" << int(GridHitInfo::ColumnHeader) << -1 << 1 << "ve-" << "ve-" << "ve-"
                            << "ve-" << "vec" << "v--";
    QTest::addRow("cell") << "cell" << int(GridHitInfo::Cell) << 2 << 1 << "v--" << "v--" << "v--" << "ve-"
                          << "vec" << "ve-";
    // Without a column the sub-menu is disabled; its entries are only unchecked.
    QTest::addRow("empty area") << "empty" << int(GridHitInfo::RowsArea) << -1 << -1 << "v--" << "v--" << "v--"
                                << "v--" << "ve-" << "v--";
}

void tst_GridActions::menuForWhatIsHit()
{
    QFETCH(QString, where);
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, column);
    Table table;
    QVERIFY(table.ready());
    const QPoint at = where == QLatin1String("header") ? table.header(1)
        : where == QLatin1String("cell")                ? table.cell(2, 1)
                                                        : table.emptyArea();
    QVERIFY(at.x() >= 0);

    MenuSeen seen;
    watchMenu(table.view, &seen);
    table.contextClick(at);
    QCOMPARE(seen.calls, 1);
    QVERIFY(seen.contextWhileShown);
    QCOMPARE(int(seen.hit.info()), kind);
    QCOMPARE(seen.hit.view(), table.view);
    QCOMPARE(seen.hit.cell().rowIndex(), row);
    QCOMPARE(seen.hit.columnIndex(), column);
    // The hit's rectangle is in viewport coordinates, the same as the clicked point.
    QVERIFY(seen.hit.rect().contains(at));
    // QTEST compares with the current row's value in the named column. One sort column serves all
    // three sorting actions, since they are enabled together.
    QTEST(seen.state(GridViewBase::SortAscendingAction), "sort");
    QTEST(seen.state(GridViewBase::SortDescendingAction), "sort");
    QTEST(seen.state(GridViewBase::ClearSortingAction), "sort");
    QTEST(seen.state(GridViewBase::HideColumnAction), "hide");
    QTEST(seen.state(GridViewBase::GroupByColumnAction), "group");
    QTEST(seen.state(GridViewBase::AlignmentAction), "alignment");
    // The columns start right-aligned: only Right is checked.
    QTEST(seen.state(GridViewBase::AlignRightAction), "right");
    QCOMPARE(seen.state(GridViewBase::AlignLeftAction), QStringLiteral("ve-"));
    QCOMPARE(seen.state(GridViewBase::AlignCenterAction), QStringLiteral("ve-"));
    QTEST(seen.state(GridViewBase::RemoveRowAction), "removeRow");
    // Not grouped: nothing to expand or collapse.
    QCOMPARE(seen.state(GridViewBase::ExpandAllAction), QStringLiteral("v--"));
    QCOMPARE(seen.state(GridViewBase::CollapseAllAction), QStringLiteral("v--"));
    QCOMPARE(seen.state(GridViewBase::FindPanelAction), QStringLiteral("ve-"));
    // Only the find panel's own entry is in the menu, not Find Next or Previous.
    QCOMPARE(seen.state(GridViewBase::FindNextAction), QStringLiteral("absent"));
    QCOMPARE(seen.state(GridViewBase::CopyAction), QStringLiteral("absent"));
    // Handled: no menu ran, and the context is let go.
    QVERIFY(!table.view->contextPrimitive());
    QVERIFY(!QApplication::activePopupWidget());

    // With the main menu disabled the same click announces nothing.
    table.view->options()->setMainMenuDisabled(true);
    // The same point is still good, since nothing has moved. The watch is still connected, so a
    // second announcement would raise the count to 2.
    table.contextClick(at);
    QCOMPARE(seen.calls, 1);
}

void tst_GridActions::optionsHideEntries()
{
    Table table;
    QVERIFY(table.ready());
    // On a cell, so that Remove Row would be enabled but for the option.
    const QPoint at = table.cell(0, 0);
    Kavrin::GridViewOptions *options = table.view->options();
    options->setFindEnabled(false);
    options->setFilterEnabled(false);
    options->setZoomEnabled(false);
    options->setRowRemoveEnabled(false);
    MenuSeen seen;
    watchMenu(table.view, &seen);
    table.contextClick(at);
    QCOMPARE(seen.calls, 1);
    // Only the first letter, the visible one, is compared for these three.
    for (Type type : {GridViewBase::FindPanelAction, GridViewBase::FilterAction, GridViewBase::FilterEditorAction})
        QCOMPARE(seen.state(type).at(0), u'-');
    QCOMPARE(seen.state(GridViewBase::ZoomInAction), QStringLiteral("---"));
    QCOMPARE(seen.state(GridViewBase::ZoomOutAction), QStringLiteral("---"));
    // Hidden (and so disabled), though a row lies under the pointer.
    QCOMPARE(seen.state(GridViewBase::RemoveRowAction), QStringLiteral("---"));
}

void tst_GridActions::switchesShowTheirState_data()
{
    // Each switch is on alone once, which shows that no item takes its check from another's
    // option; the first and last rows cover none and all.
    QTest::addColumn<bool>("groupByBox");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("groupFooters");
    QTest::newRow("all off") << false << false << false;
    QTest::newRow("group-by box on") << true << false << false;
    QTest::newRow("footer on") << false << true << false;
    QTest::newRow("group footers on") << false << false << true;
    QTest::newRow("all on") << true << true << true;
}

// The items that switch a part of the view on and off are checked while it
// is on; choosing one switches it and its check.
void tst_GridActions::switchesShowTheirState()
{
    QFETCH(bool, groupByBox);
    QFETCH(bool, footer);
    QFETCH(bool, groupFooters);
    Table table;
    QVERIFY(table.ready());
    Kavrin::GridViewOptions *options = table.view->options();
    options->setGroupsHeader(groupByBox);
    options->setFooterSummaryVisible(footer);
    // The group footers have no on/off option of their own: their item counts as on when the group
    // summaries are placed in the group footer.
    options->setGroupSummaryPlace(groupFooters ? Kavrin::GridViewOptions::SummaryInGroupFooter
                                               : Kavrin::GridViewOptions::SummaryDefault);
    const auto letters = [](bool on) { return on ? QStringLiteral("vec") : QStringLiteral("ve-"); };
    MenuSeen seen;
    const QMetaObject::Connection watch = watchMenu(table.view, &seen);
    table.contextClick(table.cell(0, 0));
    QCOMPARE(seen.calls, 1);
    QCOMPARE(seen.state(GridViewBase::GroupByBoxAction), letters(groupByBox));
    QCOMPARE(seen.state(GridViewBase::FooterAction), letters(footer));
    QCOMPARE(seen.state(GridViewBase::GroupFootersAction), letters(groupFooters));
    // Otherwise this handler would also record the menus opened below.
    QObject::disconnect(watch);
    // Each is drawn as a check item, as a menu hands it to the style: the
    // group-by box's icon, framed when on, stood beside the others' boxes.
    for (const Type type : {GridViewBase::GroupByBoxAction, GridViewBase::FooterAction,
                            GridViewBase::GroupFootersAction}) {
        // A menu of its own for each action, so the style option does not depend on other entries.
        // StyledMenu makes the protected initStyleOption callable from here.
        StyledMenu menu;
        QAction *action = table.view->action(type);
        menu.addAction(action);
        QStyleOptionMenuItem item;
        menu.initStyleOption(&item, action);
        QVERIFY2(item.checkType == QStyleOptionMenuItem::NonExclusive && item.icon.isNull(), qPrintable(action->text()));
    }

    // The states in after were recorded before the trigger, so they still show the old check. A
    // third menu is needed to see the new one.
    MenuSeen after;
    const QMetaObject::Connection choose = watchMenu(table.view, &after, [&](Kavrin::ContextMenuEventArgs *) {
        table.view->action(GridViewBase::FooterAction)->trigger();
    });
    table.contextClick(table.cell(0, 0));
    // Left connected, this handler would flip the footer once more when the next menu opens.
    QObject::disconnect(choose);
    QCOMPARE(options->isFooterSummaryVisible(), !footer);
    MenuSeen again;
    watchMenu(table.view, &again);
    table.contextClick(table.cell(0, 0));
    QCOMPARE(again.state(GridViewBase::FooterAction), letters(!footer));
}

void tst_GridActions::zoomBounds_data()
{
    // The factor runs from 0.25 to 3.0, and the rows test each bound and the value one step of
    // 0.25 inside it. At 3.0 only zooming in is greyed, at 2.75 neither is. All these values are
    // exact in binary, so a comparison with a bound is not upset by rounding.
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("zoomIn");
    QTest::addColumn<QString>("zoomOut");
    QTest::addRow("at the ceiling") << 3.0 << "v--" << "ve-";
    QTest::addRow("below the ceiling") << 2.75 << "ve-" << "ve-";
    QTest::addRow("at the floor") << 0.25 << "ve-" << "v--";
    QTest::addRow("above the floor") << 0.5 << "ve-" << "ve-";
}

void tst_GridActions::zoomBounds()
{
    QFETCH(double, factor);
    Table table;
    // Tall enough that the four rows leave room below them at the ceiling,
    // whatever height the installed fonts give a row.
    table.grid.resize(420, 1200);
    QVERIFY(table.ready());
    // Changes the size of the rows after ready() has laid them out, so the layout is updated again
    // before the viewport is searched.
    table.view->options()->setZoomFactor(factor);
    table.view->layout()->updateLayout();
    table.view->layout()->layoutRows(true);
    const QPoint empty = table.emptyArea();
    QVERIFY(empty.x() >= 0);
    MenuSeen seen;
    watchMenu(table.view, &seen);
    table.contextClick(empty);
    QCOMPARE(seen.calls, 1);
    QTEST(seen.state(GridViewBase::ZoomInAction), "zoomIn");
    QTEST(seen.state(GridViewBase::ZoomOutAction), "zoomOut");
}

void tst_GridActions::alignment_data()
{
    // An alignment command replaces the horizontal flags left, right and center, and keeps the
    // rest. Right with bottom becomes center with bottom, and justify survives. Where right and
    // center are both set, Left clears both and adds no vertical flag.
    QTest::addColumn<bool>("onCell");
    QTest::addColumn<int>("before");
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("after");
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::addRow("center a right-aligned cell") << true << right << GridViewBase::AlignCenterAction
                                                 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::addRow("center from the header") << false << int(Qt::AlignRight | Qt::AlignBottom)
                                            << GridViewBase::AlignCenterAction
                                            << int(Qt::AlignHCenter | Qt::AlignBottom);
    QTest::addRow("left keeps top") << true << int(Qt::AlignHCenter | Qt::AlignTop) << GridViewBase::AlignLeftAction
                                    << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::addRow("right keeps justify") << false << int(Qt::AlignLeft | Qt::AlignJustify | Qt::AlignVCenter)
                                         << GridViewBase::AlignRightAction
                                         << int(Qt::AlignRight | Qt::AlignJustify | Qt::AlignVCenter);
    QTest::addRow("left of several clears both") << true << int(Qt::AlignRight | Qt::AlignHCenter)
                                                 << GridViewBase::AlignLeftAction << int(Qt::AlignLeft);
}

void tst_GridActions::alignment()
{
    QFETCH(bool, onCell);
    QFETCH(int, before);
    QFETCH(Type, type);
    QFETCH(int, after);
    Table table;
    QVERIFY(table.ready());
    Kavrin::GridColumn *column = table.column(1);
    column->setTextAlignment(Qt::Alignment(before));
    const QPoint at = onCell ? table.cell(1, 1) : table.header(1);
    QVERIFY(at.x() >= 0);
    MenuSeen seen;
    // The command runs from inside the handler because it takes its column from the view's context
    // primitive, which is set only while the menu is being handled.
    watchMenu(table.view, &seen, [&](Kavrin::ContextMenuEventArgs *) { table.view->action(type)->trigger(); });
    table.contextClick(at);
    QCOMPARE(seen.calls, 1);
    QCOMPARE(int(column->textAlignment()), after);
    // Other columns are left alone.
    QCOMPARE(table.column(0)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);

    // Outside the menu there is no context column: the command does nothing.
    table.view->action(GridViewBase::AlignLeftAction)->trigger();
    QCOMPARE(int(column->textAlignment()), after);
}

void tst_GridActions::columnCommands_data()
{
    // The last three columns are what the clicked column and the view must show after the command,
    // not what they start with.
    QTest::addColumn<QString>("where");
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<int>("groupCount");
    QTest::addColumn<bool>("visible");
    QTest::addRow("sort descending") << "header" << GridViewBase::SortDescendingAction << int(Kavrin::SortDescending)
                                     << 0 << true;
    QTest::addRow("sort ascending") << "header" << GridViewBase::SortAscendingAction << int(Kavrin::SortAscending)
                                    << 0 << true;
    QTest::addRow("clear sorting") << "header" << GridViewBase::ClearSortingAction << int(Kavrin::SortNone) << 0
                                   << true;
    // A grouped column sorts its groups, ascending by default.
    QTest::addRow("group by") << "header" << GridViewBase::GroupByColumnAction << int(Kavrin::SortAscending) << 1
                              << true;
    QTest::addRow("hide") << "header" << GridViewBase::HideColumnAction << int(Kavrin::SortNone) << 0 << false;
    // A cell is no context column for these commands.
    QTest::addRow("sort from a cell") << "cell" << GridViewBase::SortDescendingAction << int(Kavrin::SortNone) << 0
                                      << true;
    QTest::addRow("hide from a cell") << "cell" << GridViewBase::HideColumnAction << int(Kavrin::SortNone) << 0
                                      << true;
}

void tst_GridActions::columnCommands()
{
    QFETCH(QString, where);
    QFETCH(Type, type);
    QFETCH(int, sortOrder);
    QFETCH(int, groupCount);
    QFETCH(bool, visible);
    Table table;
    QVERIFY(table.ready());
    Kavrin::GridColumn *column = table.column(2);
    // Gives Clear Sorting something to clear. In the other rows the column starts unsorted.
    if (type == GridViewBase::ClearSortingAction)
        table.view->setColumnSortOrder(column, Kavrin::SortAscending, false, false);
    const QPoint at = where == QLatin1String("header") ? table.header(2) : table.cell(0, 2);
    QVERIFY(at.x() >= 0);
    MenuSeen seen;
    watchMenu(table.view, &seen, [&](Kavrin::ContextMenuEventArgs *) { table.view->action(type)->trigger(); });
    table.contextClick(at);
    QCOMPARE(seen.calls, 1);
    QCOMPARE(int(table.view->getColumnSortOrder(column)), sortOrder);
    QCOMPARE(table.view->groupColumnCount(), groupCount);
    // The group index follows from the count, as only this column can be grouped: with one group
    // it is 0, with none it is -1.
    QCOMPARE(table.view->columnGroupIndex(column), groupCount - 1);
    QCOMPARE(column->isVisible(), visible);
    // Only the column under the pointer.
    QCOMPARE(int(table.view->getColumnSortOrder(table.column(1))), int(Kavrin::SortNone));
    QVERIFY(table.column(1)->isVisible());
}

void tst_GridActions::deletedContextPrimitiveIsForgotten_data()
{
    // Two ways to lose the clicked header while its menu is up: its column is removed, or the
    // whole model is replaced.
    QTest::addColumn<bool>("replaceModel");
    QTest::addColumn<Type>("type");
    QTest::addRow("column removed, then sort") << false << GridViewBase::SortDescendingAction;
    QTest::addRow("column removed, then alignment") << false << GridViewBase::AlignCenterAction;
    QTest::addRow("model replaced, then hide") << true << GridViewBase::HideColumnAction;
    QTest::addRow("model replaced, then group") << true << GridViewBase::GroupByColumnAction;
}

// A handler (or a command run from the menu) may delete the header under
// the menu; the commands that follow must not reach it.
void tst_GridActions::deletedContextPrimitiveIsForgotten()
{
    QFETCH(bool, replaceModel);
    QFETCH(Type, type);
    Table table;
    QVERIFY(table.ready());
    // Has two columns, the same number that removing one of the first model's three leaves, so
    // both cases share the checks at the end.
    GridViewsTest::LoggingTableModel other(2, {{1, 2}, {3, 4}});
    const QPoint at = table.header(1);
    QVERIFY(at.x() >= 0);
    MenuSeen seen;
    bool forgotten = false;
    watchMenu(table.view, &seen, [&](Kavrin::ContextMenuEventArgs *) {
        // In a lambda a failed QVERIFY leaves only the lambda. The flag forgotten then stays
        // false, and the check after the click ends the test.
        QVERIFY(table.view->contextPrimitive());
        if (replaceModel)
            table.view->setModel(&other);
        else
            table.view->removeColumn(1);
        // Read between the deletion and the command, so it shows that the deletion itself cleared
        // the context primitive. The command that follows then has no column to work on.
        forgotten = !table.view->contextPrimitive();
        table.view->action(type)->trigger();
    });
    table.contextClick(at);
    QCOMPARE(seen.calls, 1);
    QVERIFY(forgotten);
    QCOMPARE(table.view->getColumnCount(), 2);
    // From here on, each effect the four commands could have had is ruled out: grouping, hiding,
    // aligning and sorting, on both remaining columns.
    QCOMPARE(table.view->groupColumnCount(), 0);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(table.column(i)->isVisible());
        QCOMPARE(table.column(i)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(int(table.view->getColumnSortOrder(table.column(i))), int(Kavrin::SortNone));
    }
}

// A handler that lets the whole view go: the menu goes with it, unrun.
void tst_GridActions::viewDestroyedByHandler()
{
    Table table;
    QVERIFY(table.ready());
    QPointer<QMenu> menu;
    // Connected by hand instead of through watchMenu, with the grid as context object, because the
    // view is destroyed while the handler runs. The handler does not mark the menu handled, so the
    // missing popup at the end is not owed to that flag.
    QObject::connect(table.view, &GridViewBase::contextMenu, &table.grid, [&](Kavrin::ContextMenuEventArgs *args) {
        menu = args->contextMenu();
        table.grid.setViewType(Grid::UndefinedView);
    });
    table.contextClick(table.cell(0, 0));
    // From here table.view points to a deleted object, so the checks go through the grid and the
    // guarded menu pointer. That pointer being null shows that the menu was deleted and not left
    // behind.
    QVERIFY(!table.grid.rootView());
    QVERIFY(menu.isNull());
    QVERIFY(!QApplication::activePopupWidget());
}

// Creates the QApplication that widgets need and then runs the slots. The moc output is included
// after it because the class is declared in a source file, not in a header.
QTEST_MAIN(tst_GridActions)
#include "tst_gridactions.moc"
