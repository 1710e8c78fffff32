/*
 * Sends mouse, paint and tool tip events to the cells of a small grid and checks what comes of
 * them: the reasons given for opening an editor, the click signals, the focus, the painted pixels
 * and the dirty flag. Grid, model and cells come from a Fixture that each test builds anew. Clicks
 * go to the viewport of a shown window, as a user's would, while pictures come from painting one
 * cell directly. Listeners are connected after the set-up steps, so they record the tested action
 * alone.
 */
#include "CellFixture.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/primitives/CellMouseClickHandler.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace Kavrin;
using namespace CellTest;

namespace {

// The steps of one user action on the viewport.
enum Step { Press, Release, DoubleClick };

// Every reason an editor was asked to start for; handled, so that none
// opens and every later reason is heard too.
struct ReasonLog
{
    // The connection lives as long as the view, and the lambda holds a pointer to this log, so the
    // view must not start an editor once the log is gone.
    explicit ReasonLog(GridViewBase *view)
    {
        QObject::connect(view, &GridViewBase::editorStarting, view, [this](EditorEventArgs *args) {
            reasons.append(int(args->activationPolicy()));
            args->setHandled(true);
        });
    }
    QList<int> reasons;
};

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data only supplies the rows
// for the test it is named after.
class tst_GridTableCellPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void activationCauses_data();
    void activationCauses();
    void pressReplacesPendingClick();
    void invalidRowPaintsBackgroundOnly();
    void hiddenValueKeepsBackground();
    void toolTips_data();
    void toolTips();
    void fadeInWhileScrolling_data();
    void fadeInWhileScrolling();
};

// Reasons are compared in order. The focus is stored as column and row, so row 1, column 2 is
// expected as QPoint(2, 1).
void tst_GridTableCellPrimitive::activationCauses_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("reasons");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<QPoint>("focus");

    const QList<int> click{Press, Release};
    // The second release must not count as another click: the double click rows still expect one
    // click and one double click.
    const QList<int> doubleClick{Press, Release, DoubleClick, Release};
    // The focus starts on (0, 0).
    QTest::addRow("another cell") << 1 << 2 << Qt::KeyboardModifiers() << click << QList<int>{4, 1} << 1 << 0
                                  << QPoint(2, 1);
    // A cell that had the focus before the press gives 8 and then 2, where one that gains it gives
    // 4 and then 1.
    QTest::addRow("the focused cell") << 0 << 0 << Qt::KeyboardModifiers() << click << QList<int>{8, 2} << 1 << 0
                                      << QPoint(0, 0);
    // The first press has already moved the focus to this cell when the double click comes, yet 16
    // is expected here and not the 32 of a cell focused from the start.
    QTest::addRow("double click, another cell") << 2 << 1 << Qt::KeyboardModifiers() << doubleClick
                                                << QList<int>{4, 1, 16} << 1 << 1 << QPoint(1, 2);
    QTest::addRow("double click, the focused cell") << 0 << 0 << Qt::KeyboardModifiers() << doubleClick
                                                    << QList<int>{8, 2, 32} << 1 << 1 << QPoint(0, 0);
    // A toggle moves the focus on the press only, and double clicks move nothing.
    QTest::addRow("ctrl click") << 3 << 1 << Qt::KeyboardModifiers(Qt::ControlModifier) << click
                                << QList<int>{0x1000} << 1 << 0 << QPoint(1, 3);
    // The double click is still signalled, but it adds no second reason to start an editor.
    QTest::addRow("ctrl double click") << 3 << 1 << Qt::KeyboardModifiers(Qt::ControlModifier) << doubleClick
                                       << QList<int>{0x1000} << 1 << 1 << QPoint(1, 3);
}

void tst_GridTableCellPrimitive::activationCauses()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, reasons);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    QFETCH(QPoint, focus);

    Fixture f;
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // The focus is set before the log and the spies exist, so whatever it triggers is not counted.
    f.focusCell(0, 0);
    for (int i = 0; i < f.view->getColumnCount(); ++i) {
        auto *boundColumn = qobject_cast<GridColumn *>(f.view->getColumn(i));
        // The mask has its low 14 bits set and so holds each reason the data expects, the largest
        // being 0x1000, which is bit 12.
        boundColumn->editorRepository()->setEditorActivationPolicy(GridEditor::ActivationPolicy(0x3fff));
    }
    ReasonLog log(f.view);
    QSignalSpy rowClicked(f.view, &GridViewBase::rowClicked);
    QSignalSpy cellClicked(f.view, &GridViewBase::cellClicked);
    QSignalSpy rowDblClicked(f.view, &GridViewBase::rowDblClicked);
    QList<QPoint> clickedCells;
    connect(f.view, &GridViewBase::cellClicked, this, [&clickedCells](CellClickEventArgs *args) {
        clickedCells.append(QPoint(args->cell().columnIndex(), args->cell().rowIndex()));
    });
    QList<QPoint> dblClickedCells;
    connect(f.view, &GridViewBase::cellDblClicked, this, [&dblClickedCells](CellClickEventArgs *args) {
        dblClickedCells.append(QPoint(args->cell().columnIndex(), args->cell().rowIndex()));
    });

    QWidget *viewport = f.control();
    const QPoint point = f.centre(row, column);
    for (int step : std::as_const(steps)) {
        if (step == Press)
            QTest::mousePress(viewport, Qt::LeftButton, modifiers, point);
        else if (step == Release)
            QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, point);
        else
            QTest::mouseDClick(viewport, Qt::LeftButton, modifiers, point);
    }

    QCOMPARE(log.reasons, reasons);
    QCOMPARE(rowClicked.count(), clicks);
    QCOMPARE(cellClicked.count(), clicks);
    QCOMPARE(rowDblClicked.count(), doubleClicks);
    // A list of n equal points checks the number of signals and the cell they name in one go; with
    // n = 0 it is empty, so no signal may have come.
    QCOMPARE(clickedCells, QList<QPoint>(clicks, QPoint(column, row)));
    QCOMPARE(dblClickedCells, QList<QPoint>(doubleClicks, QPoint(column, row)));
    QCOMPARE(QPoint(f.view->focusedColumnIndex(), f.view->focusedRowIndex()), focus);
}

void tst_GridTableCellPrimitive::pressReplacesPendingClick()
{
    Fixture f;
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QWidget *viewport = f.control();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, f.centre(1, 1));
    // This pointer is read again after the release, which therefore must leave the handler alive.
    // The next press may replace it, so later checks ask the view anew.
    CellMouseClickHandler *first = f.view->pendingClick();
    QVERIFY(first);
    QCOMPARE(first->column(), 1);
    QCOMPARE(first->row()->rowIndex(), 1);
    QVERIFY(first->isPressed());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, f.centre(1, 1));
    QVERIFY(!first->isPressed());

    // A right press moves the focus too, with no reason to open an editor.
    ReasonLog log(f.view);
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, f.centre(2, 0));
    QVERIFY(f.view->pendingClick());
    // Column 0 tells this handler from the first one, which was for column 1.
    QCOMPARE(f.view->pendingClick()->column(), 0);
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.view->focusedColumnIndex(), 0);
    QVERIFY(log.reasons.isEmpty());
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, f.centre(2, 0));
}

void tst_GridTableCellPrimitive::invalidRowPaintsBackgroundOnly()
{
    Fixture f(2, 2);
    // A row index of -1 gives a cell with no valid row behind it; it comes third, hence
    // cells.at(2) below.
    f.addRow(-1);
    // Editors are made during painting, so the count is the proof: 0 after the invalid cell, 1
    // after the valid one. The invalid cell has to be painted first for the 0 to mean anything.
    QSignalSpy created(f.view, &GridViewBase::editorCreated);
    GridTableCellPrimitive *invalid = f.cells.at(2).at(0);
    QVERIFY(!invalid->gridRow().isValid());
    const QImage empty = f.picture(invalid);
    QVERIFY(!invalid->editor());
    QCOMPARE(created.count(), 0);
    QVERIFY(!invalid->isDirty());
    // The same cell over a valid row paints its value on that background.
    GridTableCellPrimitive *valid = f.cells.at(0).at(0);
    const QImage filled = f.picture(valid);
    QVERIFY(valid->editor());
    QCOMPARE(created.count(), 1);
    QVERIFY(filled != empty);
}

void tst_GridTableCellPrimitive::hiddenValueKeepsBackground()
{
    Fixture f(2, 2);
    // Both cells of the row get the same background, so that their pictures differ by the value
    // alone.
    for (int column = 0; column < 2; ++column)
        f.model->item(1, column)->setBackground(QColor(Qt::red));
    f.model->hiddenValue = f.model->index(1, 0);

    GridTableCellPrimitive *hidden = f.cells.at(1).at(0);
    GridTableCellPrimitive *shown = f.cells.at(1).at(1);
    const QImage hiddenPicture = f.picture(hidden);
    const QImage shownPicture = f.picture(shown);
    QVERIFY(hidden->editor());
    QVERIFY(!hidden->editor()->isVisible());
    QVERIFY(shown->editor()->isVisible());

    // Counts pixels of exactly opaque red, so blended text edges count as covered.
    auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        }
        return count;
    };
    const int area = hiddenPicture.width() * hiddenPicture.height();
    // The background is there; only the shown value covers some of it.
    QCOMPARE(redPixels(hiddenPicture), area);
    // The bounds rely on both cells having one size: at 100 x 20 the area is 2000, and the shown
    // cell must have from 1001 to 1999 red pixels.
    QVERIFY(redPixels(shownPicture) > area / 2);
    QVERIFY(redPixels(shownPicture) < area);
}

void tst_GridTableCellPrimitive::toolTips_data()
{
    QTest::addColumn<QVariant>("toolTip");
    QTest::addColumn<QString>("expected");
    QTest::addRow("the model's") << QVariant(QStringLiteral("from the model")) << QStringLiteral("from the model");
    // A value that fits its cell gives the editor nothing to say.
    QTest::addRow("none") << QVariant() << QString();
}

void tst_GridTableCellPrimitive::toolTips()
{
    QFETCH(QVariant, toolTip);
    QFETCH(QString, expected);
    Fixture f(2, 2);
    f.model->setData(f.model->index(0, 1), toolTip, Qt::ToolTipRole);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridTableCellPrimitive *cell = f.cells.at(0).at(1);
    f.picture(cell);

    const QPoint point = f.centre(0, 1);
    QHelpEvent help(QEvent::ToolTip, point, f.control()->mapToGlobal(point));
    // Qt events start out accepted; clearing that first makes an accepted event the cell's own
    // doing.
    help.ignore();
    cell->toolTipEvent(QPoint(4, 4), &help);
    QCOMPARE(help.isAccepted(), !expected.isEmpty());
    if (expected.isEmpty())
        return;
    // The tip may appear a little later, so the check polls for it.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    QToolTip::hideText();
}

void tst_GridTableCellPrimitive::fadeInWhileScrolling_data()
{
    QTest::addColumn<bool>("fastScrollEffect");
    QTest::addRow("fast scroll effect") << true;
    QTest::addRow("no fast scroll effect") << false;
}

// A cell of a table's rows whose row changed fades its new value in only
// with the fast scroll effect: the first paint starts the fade and leaves
// the value for the next ones; otherwise the value is read and painted at
// once. (A print engine never asks for the effect.)
void tst_GridTableCellPrimitive::fadeInWhileScrolling()
{
    QFETCH(bool, fastScrollEffect);

    Fixture f(4, 2);
    f.view->options()->setFastScrollEffect(fastScrollEffect);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.view->layout()->updateLayout();
    f.view->layout()->layoutRows(true);
    GridRowsLayoutEngine *engine = f.view->layout()->rowsLayoutEngine();
    GridTableCellPrimitive *cell = nullptr;
    // The index alone is not enough to pick an item, as an item can also be unbound.
    for (int i = 0; i < engine->itemCount() && !cell; ++i) {
        if (engine->itemAt(i)->rowIndex() == 1 && engine->itemAt(i)->isBound())
            cell = engine->itemAt(i)->getCellGP(f.view->getColumn(0));
    }
    QVERIFY(cell);
    QCOMPARE(engine->useFastScrollEffect(), fastScrollEffect);

    cell->setDirty();
    f.picture(cell);
    // The dirty flag shows which way was taken: with the effect it survives the first paint and is
    // cleared by the second, without it one paint clears it.
    QCOMPARE(cell->isDirty(), fastScrollEffect);
    f.picture(cell);
    QVERIFY(!cell->isDirty());
    QVERIFY(cell->editor());
}

// The test class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(tst_GridTableCellPrimitive)
#include "tst_gridtablecellprimitive.moc"
