// The popups of cell editors inside a real grid: whatever opens them (a key,
// the arrow, a call from code), they open against their cell on the screen
// and go when their editor does; and a press on the focused cell opens its
// editor.

#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/TextComboBox.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

constexpr auto NoReason = GridEditor::ActivationPolicyFlag(0);

// A shown table whose second column edits through a blob's text popup and
// whose third through a list.
struct Table
{
    Table()
        : model(4, 3)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                model.setData(model.index(row, column), QStringLiteral("r%1c%2").arg(row).arg(column));
            model.setData(model.index(row, 2), QStringList{QStringLiteral("r%1c2").arg(row), QStringLiteral("other")},
                          ComboBoxItemsRole);
        }
        grid.setGeometry(60, 40, 420, 260);
        grid.setViewType(Grid::TableView);
        view = grid.rootView();
        view->setModel(&model);
        qobject_cast<GridColumn *>(view->getColumn(1))->setEditorType(GridEditor::Blob);
        qobject_cast<GridColumn *>(view->getColumn(2))->setEditorType(GridEditor::ComboBox);
        // F2 opens the editors too, besides the default reasons.
        for (int column = 0; column < model.columnCount(); ++column) {
            GridEditorRepository *repository = qobject_cast<GridColumn *>(view->getColumn(column))->editorRepository();
            repository->setEditorActivationPolicy(repository->editorActivationPolicy() | GridEditor::F2Key);
        }
        grid.show();
    }

    QWidget *viewport() const { return grid.gridViewport(); }
    // The cell as the grid shows it now, or null.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
        return item ? item->getCellGP(view->getColumn(column)) : nullptr;
    }
    // The cell's bounds on the screen: its own coordinates start at its
    // top-left corner, so they go through the cell's mapping, not the
    // viewport's.
    static QRect globalRect(const GridTableCellPrimitive *cell)
    {
        return QRect(cell->mapToGlobal(QPoint(0, 0)), QSize(cell->width(), cell->height()));
    }
    QWidget *editorWidget() const { return view->activeEditor() ? view->activeEditor()->getCellWidget() : nullptr; }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(viewport(), key, modifiers);
    }

    QStandardItemModel model;
    Grid grid;
    GridViewBase *view = nullptr;
};

} // namespace

class tst_GridCellPopups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void popupOpensUnderItsCell_data();
    void popupOpensUnderItsCell();
    void listOpenedFromCodeOverItsCell();
    void editorClosedUnderOpenPopup_data();
    void editorClosedUnderOpenPopup();
    void pressOnFocusedCellOpensEditor_data();
    void pressOnFocusedCellOpensEditor();
};

void tst_GridCellPopups::initTestCase()
{
    // Popups then show at once instead of rolling down over a timer.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

void tst_GridCellPopups::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void tst_GridCellPopups::popupOpensUnderItsCell_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("windowMoved");
    QTest::newRow("F4") << "F4" << false;
    QTest::newRow("Alt+Down") << "Alt+Down" << false;
    QTest::newRow("a press on the arrow") << "arrow" << false;
    QTest::newRow("from code") << "code" << false;
    // No input told the hidden window where the cell went since.
    QTest::newRow("from code, the grid moved") << "code" << true;
}

void tst_GridCellPopups::popupOpensUnderItsCell()
{
    QFETCH(QString, opener);
    QFETCH(bool, windowMoved);
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    table.viewport()->setFocus();
    QVERIFY(table.view->setCellFocus(2, 1, Qt::NoModifier, NoReason));
    table.key(Qt::Key_F2);
    QVERIFY(table.view->isEditing());
    auto *box = qobject_cast<TextComboBox *>(table.editorWidget());
    QVERIFY(box);
    if (windowMoved) {
        const QPoint before = table.grid.mapToGlobal(QPoint(0, 0));
        table.grid.move(table.grid.pos() + QPoint(90, 70));
        QTRY_COMPARE(table.grid.mapToGlobal(QPoint(0, 0)), before + QPoint(90, 70));
    }
    GridTableCellPrimitive *cell = table.cell(2, 1);
    QVERIFY(cell);
    QCOMPARE(cell, table.view->editingCell());

    if (opener == QLatin1String("F4")) {
        table.key(Qt::Key_F4);
    } else if (opener == QLatin1String("Alt+Down")) {
        table.key(Qt::Key_Down, Qt::AltModifier);
    } else if (opener == QLatin1String("arrow")) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QVERIFY(!arrow.isEmpty());
        // The box sits in the cell at its position in the hidden window.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell->mapToSite(box->pos() + arrow.center()));
    } else {
        box->showPopup();
    }
    CustomComboBoxPopup *popup = box->popup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // The key went to the box, not to the grid's navigation.
    QCOMPARE(table.view->focusedRowIndex(), 2);

    const QRect cellRect = Table::globalRect(cell);
    const QRect shown = popup->geometry();
    QCOMPARE(shown.topLeft(), cellRect.topLeft() + box->pos() + QPoint(0, box->height()));
    QVERIFY(shown.top() > cellRect.top() && shown.top() <= cellRect.bottom() + 1);
    popup->close();
    QTRY_VERIFY(!popup->isVisible());
}

void tst_GridCellPopups::listOpenedFromCodeOverItsCell()
{
    // Qt's own combo box places its list from the box's place on the screen
    // as well: opened from code it must find the cell too.
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    table.viewport()->setFocus();
    QVERIFY(table.view->setCellFocus(1, 2, Qt::NoModifier, NoReason));
    QVERIFY(table.view->showEditor(GridEditor::F2Key));
    auto *box = qobject_cast<QComboBox *>(table.editorWidget());
    QVERIFY(box);
    box->showPopup();
    QWidget *list = box->view()->window();
    QTRY_VERIFY(list->isVisible());
    const QRect cellRect = Table::globalRect(table.cell(1, 2));
    const QRect shown = list->geometry();
    // The list lies over the box, its current item where the box shows it.
    const QRect field(cellRect.topLeft() + box->pos(), box->size());
    QCOMPARE(shown.left(), field.left());
    QVERIFY2(shown.intersects(field), qPrintable(QStringLiteral("list at %1,%2, box at %3,%4")
                                                     .arg(shown.x()).arg(shown.y()).arg(field.x()).arg(field.y())));
    box->hidePopup();
    QTRY_VERIFY(!list->isVisible());
}

void tst_GridCellPopups::editorClosedUnderOpenPopup_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("focus moved from code") << "focus";
    QTest::newRow("editor hidden") << "hide";
    QTest::newRow("model reset") << "reset";
    QTest::newRow("grid destroyed") << "destroy";
}

void tst_GridCellPopups::editorClosedUnderOpenPopup()
{
    // A popup left open over an editor that no longer edits would commit
    // into nothing.
    QFETCH(QString, how);
    auto table = std::make_unique<Table>();
    QVERIFY(QTest::qWaitForWindowExposed(&table->grid));
    table->viewport()->setFocus();
    QVERIFY(table->view->setCellFocus(2, 1, Qt::NoModifier, NoReason));
    table->key(Qt::Key_F2);
    auto *box = qobject_cast<TextComboBox *>(table->editorWidget());
    QVERIFY(box);
    table->key(Qt::Key_F4);
    QPointer<CustomComboBoxPopup> popup = box->popup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    if (how == QLatin1String("focus"))
        QVERIFY(table->view->setCellFocus(3, 1, Qt::NoModifier, NoReason));
    else if (how == QLatin1String("hide"))
        table->view->hideEditor();
    else if (how == QLatin1String("reset"))
        table->model.clear();
    else
        table.reset();
    if (table)
        QVERIFY(!table->view->isEditing());
    QTRY_VERIFY(!popup || !popup->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_GridCellPopups::pressOnFocusedCellOpensEditor_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("onFocusedCell");
    QTest::addColumn<bool>("clickedBefore");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a plain cell, focused") << 0 << true << false << true;
    QTest::newRow("a blob cell, focused") << 1 << true << false << true;
    QTest::newRow("a plain cell, not focused") << 0 << false << false << false;
    // The first click focuses the cell, the second, a while later, opens it.
    QTest::newRow("a plain cell, clicked twice") << 0 << false << true << true;
    QTest::newRow("a blob cell, clicked twice") << 1 << false << true << true;
}

void tst_GridCellPopups::pressOnFocusedCellOpensEditor()
{
    QFETCH(int, column);
    QFETCH(bool, onFocusedCell);
    QFETCH(bool, clickedBefore);
    QFETCH(bool, opens);
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    table.viewport()->setFocus();
    QVERIFY(table.view->setCellFocus(onFocusedCell ? 1 : 3, column, Qt::NoModifier, NoReason));
    QVERIFY(!table.view->isEditing());
    QSignalSpy started(table.view, &GridViewBase::editorStarted);
    GridTableCellPrimitive *cell = table.cell(1, column);
    QVERIFY(cell);

    // Away from a blob's arrow, so that the click only reaches the cell.
    const QPoint at = cell->mapToSite(QPoint(6, cell->height() / 2));
    if (clickedBefore) {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(table.view->focusedRowIndex(), 1);
        QVERIFY(!table.view->isEditing());
        // Slower than a double click.
        QTest::mouseMove(table.viewport(), at, QApplication::doubleClickInterval() + 50);
    }
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(table.view->focusedRowIndex(), 1);
    QCOMPARE(table.view->focusedColumnIndex(), column);
    QCOMPARE(table.view->isEditing(), opens);
    QCOMPARE(started.count(), opens ? 1 : 0);
    if (opens) {
        QCOMPARE(table.view->editingCell(), cell);
        QVERIFY(table.editorWidget());
        QCOMPARE(started.count(), 1);
    }
}

QTEST_MAIN(tst_GridCellPopups)
#include "tst_gridcellpopups.moc"
