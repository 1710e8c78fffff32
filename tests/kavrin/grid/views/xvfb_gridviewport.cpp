// The auto-hidden footer under the real pointer, on an X display with a
// window manager (run through the frame tests' run-xvfb.sh): hovering its
// strip slides it in, leaving slides it out after the hide delay, and coming
// back during the delay keeps it up.

#include "TestGridView.h"
#include "common/XPointer.h"

#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using namespace GridViewsTest;

class xvfb_GridViewport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void footerFollowsThePointer();
};

void xvfb_GridViewport::footerFollowsThePointer()
{
    TestGrid grid;
    grid.setWindowTitle(QStringLiteral("grid"));
    grid.setFrameShape(QFrame::NoFrame);
    grid.setGeometry(100, 100, 400, 300);
    QStandardItemModel model(10, 3);
    TestGridView *view = grid.setTestView();
    view->setModel(&model);
    TestViewPrimitive *layout = view->testLayout();
    view->options()->setGridLinePen(QPen(Qt::gray, 0));
    // A strip of its own stands in for the filter panel.
    layout->filterPanelGP()->setVisibility(false);
    new Panel(layout->footerGP(), QSize(0, 30));
    view->options()->setFilterAutoHide(true);
    view->showFilterPanel();
    // Showing the filter panel slides the footer in; it goes when the pointer
    // leaves it, as here.
    layout->hideFooter();

    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QWidget *viewport = grid.viewport();
    const int height = viewport->height();
    auto *timer = layout->findChild<QTimer *>();
    QVERIFY(timer);
    QTRY_COMPARE(layout->footerGP()->top(), height - 5);
    QTRY_VERIFY(!timer->isActive());

    QVERIFY(XPointer::moveMouse(viewport->mapToGlobal(QPoint(200, 40))));
    QVERIFY(XPointer::moveMouse(viewport->mapToGlobal(QPoint(200, height - 2))));
    QTRY_VERIFY(layout->isFooterShown());
    QTRY_COMPARE(layout->footerGP()->top(), height - 30);
    QTRY_VERIFY(!timer->isActive());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(XPointer::moveMouse(viewport->mapToGlobal(QPoint(200, 40))));
    QTRY_VERIFY(!layout->isFooterShown());
    QTRY_COMPARE(layout->footerGP()->top(), height - 5);
    QVERIFY(clock.elapsed() >= 650);

    // Back in during the hide delay: the footer stays where it is. The two
    // calls come at once: a pointer moved out and in again may take longer
    // than the delay on a busy machine.
    QVERIFY(XPointer::moveMouse(viewport->mapToGlobal(QPoint(200, height - 2))));
    QTRY_COMPARE(layout->footerGP()->top(), height - 30);
    QTRY_VERIFY(!timer->isActive());
    layout->hideFooter();
    QVERIFY(timer->isActive());
    layout->showFooter();
    QVERIFY(!timer->isActive());
    QCOMPARE(layout->footerGP()->top(), height - 30);
    view->setModel(nullptr);
}

QTEST_MAIN(xvfb_GridViewport)
#include "xvfb_gridviewport.moc"
