// Editing a cell with real keys, on an X display with a window manager (run
// through the frame tests' run-xvfb.sh): Return opens the focused cell's
// editor, the typed text reaches it, and a second Return writes it to the
// model; a real click on the focused cell opens its editor, F4 opens the
// editor's popup under the cell, and a click outside closes it.

#include "common/XPointer.h"

#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/TextComboBox.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

using Kavrin::Grid;

// Drives a grid's cell editing from outside the toolkit: XPointer sends keys and clicks to the X
// server, and the checks read the view, the editor widget and the model. Each test builds its own
// model and grid, waits until the window is exposed and active and the viewport has focus, then
// focuses cell (2, 1) in code before any input goes out. Input arrives through the event loop some
// time after the call returns, so what it causes is polled for before the next step relies on it.
class xvfb_GridEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realKeysEditCell();
    void realClickAndKeyOpenPopupUnderCell();
};

void xvfb_GridEditing::realKeysEditCell()
{
    // Declared before the grid, so it is destroyed after the view that uses it.
    QStandardItemModel model(4, 2);
    // Each text names its own cell, so (2, 1) holds "r2c1" and an edit landing elsewhere shows.
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            model.setData(model.index(row, column), QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    Grid grid;
    grid.setWindowTitle(QStringLiteral("grid"));
    grid.setGeometry(100, 100, 420, 300);
    grid.setViewType(Grid::TableView);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.viewport()->setFocus();
    QTRY_VERIFY(grid.viewport()->hasFocus());
    QVERIFY(view->setCellFocus(2, 1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0)));

    const auto key = [](const char *name) { return XPointer::xdotool({QStringLiteral("key"), QLatin1String(name)}); };
    QVERIFY(key("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(view->isEditing(), 20000);
    auto *edit = qobject_cast<QLineEdit *>(view->activeEditor()->getCellWidget());
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("r2c1"));

    // End puts the cursor behind the text and drops any selection, so typing appends: "r2c1"
    // becomes "r2c1x y".
    QVERIFY(key("End"));
    QVERIFY(XPointer::xdotool({QStringLiteral("type"), QStringLiteral("x y")}));
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("r2c1x y"), 20000);
    // Nothing is written before the commit.
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("r2c1"));

    QVERIFY(key("Return"));
    // The model is compared without polling, so the write must be done by the time editing ends.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isEditing(), 20000);
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("r2c1x y"));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("r1c1"));
    QCOMPARE(view->focusedRowIndex(), 2);
}

void xvfb_GridEditing::realClickAndKeyOpenPopupUnderCell()
{
    // Application-wide, and not set back afterwards.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QStandardItemModel model(4, 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            model.setData(model.index(row, column), QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    Grid grid;
    grid.setWindowTitle(QStringLiteral("grid popups"));
    grid.setGeometry(120, 140, 420, 300);
    grid.setViewType(Grid::TableView);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(&model);
    auto *column = qobject_cast<Kavrin::GridColumn *>(view->getColumn(1));
    // This editor type is what makes the cell's widget the TextComboBox cast to below.
    column->setEditorType(Kavrin::GridEditor::Blob);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.viewport()->setFocus();
    QTRY_VERIFY(grid.viewport()->hasFocus());
    QVERIFY(view->setCellFocus(2, 1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0)));

    Kavrin::GridTableCellPrimitive *cell = nullptr;
    // Looked up afresh on each poll, since the engine, the row's item or its cell may still be
    // null.
    QTRY_VERIFY([&] {
        Kavrin::GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        const Kavrin::GridRowLayoutItem *item = engine ? engine->findItem(2, false) : nullptr;
        cell = item ? item->getCellGP(column) : nullptr;
        return cell != nullptr;
    }());
    // Pressed on the focused cell, near its start, away from the arrow.
    QVERIFY(XPointer::click(cell->mapToGlobal(QPoint(6, cell->height() / 2))));
    QTRY_VERIFY_WITH_TIMEOUT(view->isEditing(), 20000);
    auto *box = qobject_cast<Kavrin::TextComboBox *>(view->activeEditor()->getCellWidget());
    QVERIFY(box);
    // The popup's place is measured from this cell, so it must be the one being edited.
    QCOMPARE(view->editingCell(), cell);

    QVERIFY(XPointer::xdotool({QStringLiteral("key"), QStringLiteral("F4")}));
    QTRY_VERIFY_WITH_TIMEOUT(box->popup() && box->popup()->isVisible(), 20000);
    Kavrin::CustomComboBoxPopup *popup = box->popup();
    const QPoint cellOrigin = cell->mapToGlobal(QPoint(0, 0));
    // The popup's corner belongs at the editor's bottom left. With the cell at (230, 220) and an
    // editor 20 high at (0, 0) inside it, that is (230, 240).
    QTRY_COMPARE_WITH_TIMEOUT(popup->geometry().topLeft(), cellOrigin + box->pos() + QPoint(0, box->height()),
                              20000);
    QCOMPARE(view->focusedRowIndex(), 2);

    // A click on the bare desktop, away from the grid and the popup.
    const QRect screen = grid.screen()->geometry();
    // On a 1280x1024 screen at the origin, bottomRight() is (1279, 1023), giving (1239, 983).
    const QPoint away = screen.bottomRight() - QPoint(40, 40);
    // On a screen too small for this the test stops here, before clicking into the grid or the
    // popup.
    QVERIFY(!grid.frameGeometry().contains(away) && !popup->geometry().contains(away));
    QVERIFY(XPointer::click(away));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 20000);
}

QTEST_MAIN(xvfb_GridEditing)
#include "xvfb_gridediting.moc"
