// Editing a cell with real keys, on an X display with a window manager (run
// through the frame tests' run-xvfb.sh): Return opens the focused cell's
// editor, the typed text reaches it, and a second Return writes it to the
// model.

#include "common/XPointer.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

using Kavrin::Grid;

class xvfb_GridEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realKeysEditCell();
};

void xvfb_GridEditing::realKeysEditCell()
{
    QStandardItemModel model(4, 2);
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

    QVERIFY(key("End"));
    QVERIFY(XPointer::xdotool({QStringLiteral("type"), QStringLiteral("x y")}));
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("r2c1x y"), 20000);
    // Nothing is written before the commit.
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("r2c1"));

    QVERIFY(key("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(!view->isEditing(), 20000);
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("r2c1x y"));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("r1c1"));
    QCOMPARE(view->focusedRowIndex(), 2);
}

QTEST_MAIN(xvfb_GridEditing)
#include "xvfb_gridediting.moc"
