/*
 * Checks the primitive that carries a real check box widget inside a grid's drawing tree: how the
 * widget is set up, how hovering is passed on to the parent, and how the primitive behaves once
 * its widget is gone. Each test builds its own grid and view and calls the primitive directly,
 * without simulated mouse input.
 */
#include "../views/TestGridView.h"

#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"

#include <QPointer>
#include <QtTest>

using namespace Kavrin;

namespace {

// A header-like parent that logs what hovering tells it.
class HoverParent : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    // Logs the point as received, so a missing translation between child and parent shows up in
    // the text.
    void mouseOverEvent(const QPoint &point) override { log.append(QStringLiteral("over %1,%2").arg(point.x()).arg(point.y())); }
    void mouseOutEvent() override { log.append(QStringLiteral("out")); }
    QStringList log;
};

} // namespace

class tst_GridCheckBoxPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embedsGridCheckBox_data();
    void embedsGridCheckBox();
    void hoverReachesParent();
    void checkedStateAndDeletedBox();
};

void tst_GridCheckBoxPrimitive::embedsGridCheckBox_data()
{
    QTest::addColumn<bool>("styled");
    QTest::addRow("styled") << true;
    QTest::addRow("plain") << false;
}

void tst_GridCheckBoxPrimitive::embedsGridCheckBox()
{
    QFETCH(bool, styled);
    GridViewsTest::TestGrid grid;
    grid.resize(300, 200);
    GridViewsTest::TestGridView *view = grid.setTestView();
    // Declared after the grid, so the primitive is destroyed while the view's layout, its parent,
    // still exists.
    GridCheckBoxPrimitive box(view->layout(), styled);

    GridCheckBox *check = box.checkBox();
    QVERIFY(check);
    QCOMPARE(check, box.widget());
    QCOMPARE(check->grid(), &grid);
    QVERIFY(check->testAttribute(Qt::WA_NoSystemBackground));
    // The flag given to the constructor decides only the hover painting here; the appearance below
    // is the same for both rows.
    QCOMPARE(check->isMouseOverPaintEnabled(), styled);
    QCOMPARE(check->appearance(), GridCheckBox::CheckBoxAppearance);
}

void tst_GridCheckBoxPrimitive::hoverReachesParent()
{
    GridViewsTest::TestGrid grid;
    grid.resize(300, 200);
    GridViewsTest::TestGridView *view = grid.setTestView();
    auto *parent = new HoverParent(view->layout());
    parent->setRect(QRect(40, 30, 120, 40));
    auto *box = new GridCheckBoxPrimitive(parent, true);
    box->setRect(QRect(10, 5, 20, 20));

    // The parent hears the point in its own coordinates.
    box->mouseOverEvent(QPoint(3, 4));
    box->mouseOutEvent();
    // The box lies at (10, 5) in its parent, so its point (3, 4) arrives as (10 + 3, 5 + 4) = (13,
    // 9).
    QCOMPARE(parent->log, QStringList({QStringLiteral("over 13,9"), QStringLiteral("out")}));
}

void tst_GridCheckBoxPrimitive::checkedStateAndDeletedBox()
{
    GridViewsTest::TestGrid grid;
    grid.resize(300, 200);
    GridViewsTest::TestGridView *view = grid.setTestView();
    GridCheckBoxPrimitive box(view->layout(), true);
    QSignalSpy toggled(box.checkBox(), &QAbstractButton::toggled);
    box.setChecked(true);
    QVERIFY(box.checkBox()->isChecked());
    box.setChecked(false);
    // One signal for each real change, off to on and on to off, which also shows that the box
    // started unchecked.
    QCOMPARE(toggled.count(), 2);

    // An application that deletes the box leaves an empty primitive.
    delete box.checkBox();
    QVERIFY(!box.checkBox());
    // Nothing is compared after this call: the test passes if setting the state without a widget
    // does no harm.
    box.setChecked(true);
}

QTEST_MAIN(tst_GridCheckBoxPrimitive)
#include "tst_gridcheckboxprimitive.moc"
