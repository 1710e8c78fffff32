#include "TestGridView.h"

#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using namespace GridViewsTest;
using Kavrin::GraphicPrimitive;
using Kavrin::GridViewLayoutPrimitive;

namespace {

QStandardItemModel *makeModel(int rows, QObject *parent)
{
    auto *model = new QStandardItemModel(rows, 2, parent);
    for (int row = 0; row < rows; ++row) {
        model->setItem(row, 0, new QStandardItem(QString::number(row)));
        model->setItem(row, 1, new QStandardItem(QStringLiteral("r%1").arg(row)));
    }
    return model;
}

struct Fixture
{
    explicit Fixture(int rows = 10)
        : model(makeModel(rows, &grid)),
          tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        grid.setFrameShape(QFrame::NoFrame);
        grid.resize(400, 300);
        view = grid.setTestView();
        // No group-by box: the header holds only the panels a test puts there.
        view->options()->setGroupsHeader(false);
        view->setModel(model);
        layout = view->testLayout();
        // The footer's own strip stands in for the filter panel, so that the
        // areas come out in round numbers.
        layout->filterPanelGP()->setVisibility(false);
    }

    // A footer of exactly 30 pixels that hides itself.
    void autoHideFooter()
    {
        view->options()->setGridLinePen(QPen(Qt::gray, 0));
        new Panel(layout->footerGP(), QSize(0, 30));
        layout->setFooterAutoHide(true);
        view->showFilterPanel();
        // Showing the filter panel slides the footer in; it goes when the
        // pointer leaves it, as here.
        layout->hideFooter();
    }
    // Shown, the pointer over the rows, with the auto-hidden footer settled
    // below its strip: its first slide over, so that the next one starts
    // afresh.
    bool showWithHiddenFooter()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        QTest::mouseMove(grid.viewport(), QPoint(200, 50));
        autoHideFooter();
        const int hiddenTop = grid.viewport()->height() - 5;
        return QTest::qWaitFor(
            [&] { return layout->footerGP()->top() == hiddenTop && !footerTimer()->isActive(); });
    }
    QTimer *footerTimer() const { return layout->findChild<QTimer *>(); }

    TestGrid grid;
    QStandardItemModel *model;
    QAbstractItemModelTester tester;
    TestGridView *view = nullptr;
    TestViewPrimitive *layout = nullptr;
};

} // namespace

class tst_GridViewport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void areas_data();
    void areas();
    void footerSlides();
    void reenteringKeepsTheFooterUp();
    void ctrlWheelZooms_data();
    void ctrlWheelZooms();
    void sizeHintCountsAtMost15Rows_data();
    void sizeHintCountsAtMost15Rows();
    void viewLeavesThePlaceholder();
    void placeholderReads_data();
    void placeholderReads();
    void narrowPlaceholderShowsTheWholeNote();
};

void tst_GridViewport::areas_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("header");
    QTest::addColumn<QRect>("columns");
    QTest::addColumn<QRect>("central");
    QTest::addColumn<QRect>("bottom");
    QTest::addColumn<QRect>("footer");
    // Header 20 high, columns 25 (40 wide when vertical), footer summary 15
    // (10 wide), footer 30, in 400 x 300.
    QTest::addRow("horizontal") << int(Qt::Horizontal) << QRect(0, 0, 400, 20) << QRect(0, 20, 400, 25)
                                << QRect(0, 45, 400, 210) << QRect(0, 255, 400, 15) << QRect(0, 270, 400, 30);
    QTest::addRow("vertical") << int(Qt::Vertical) << QRect(0, 0, 400, 20) << QRect(0, 20, 40, 250)
                              << QRect(40, 20, 351, 250) << QRect(390, 20, 10, 250) << QRect(0, 270, 400, 30);
}

void tst_GridViewport::areas()
{
    QFETCH(int, orientation);
    QFETCH(QRect, header);
    QFETCH(QRect, columns);
    QFETCH(QRect, central);
    QFETCH(QRect, bottom);
    QFETCH(QRect, footer);
    Fixture f;
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QCOMPARE(f.grid.viewport()->size(), QSize(400, 300));
    f.view->options()->setGridLinePen(QPen(Qt::gray, 0));
    f.layout->setOrientation(Qt::Orientation(orientation));
    new Panel(f.layout->headerGP(), QSize(0, 20));
    new Panel(f.layout->columnsGP(), QSize(40, 25));
    new Panel(f.layout->bottomRowsGP(), QSize(10, 15));
    new Panel(f.layout->footerGP(), QSize(0, 30));
    f.view->showFilterPanel();

    QCOMPARE(f.layout->headerGP()->rect(), header);
    QCOMPARE(f.layout->columnsGP()->rect(), columns);
    QCOMPARE(f.layout->centralRowsGP()->rect(), central);
    QCOMPARE(f.layout->bottomRowsGP()->rect(), bottom);
    QCOMPARE(f.layout->footerGP()->rect(), footer);
    QCOMPARE(f.layout->footerExtent(), 30);
    QCOMPARE(f.layout->topRowsGP()->rect().size().isEmpty(), true);
}

void tst_GridViewport::footerSlides()
{
    Fixture f;
    QVERIFY(f.showWithHiddenFooter());
    QWidget *viewport = f.grid.viewport();
    const int height = viewport->height();

    // Only a strip stays reserved; the footer lies below it until hovered.
    QCOMPARE(f.layout->footerExtent(), Kavrin::kvr_DPIScaled(5, viewport));
    QCOMPARE(f.layout->footerHiddenTop(), height - 5);
    QCOMPARE(f.layout->footerGP()->height(), 30);

    QElapsedTimer clock;
    clock.start();
    QTest::mouseMove(viewport, QPoint(200, height - 2));
    QVERIFY(f.layout->isFooterShown());
    QTRY_COMPARE(f.layout->footerGP()->top(), height - 30);
    QVERIFY(clock.elapsed() >= 150);
    // The slide is over; only then does leaving wait.
    QTRY_VERIFY(!f.footerTimer()->isActive());

    clock.restart();
    QTest::mouseMove(viewport, QPoint(200, 50));
    QVERIFY(!f.layout->isFooterShown());
    QTRY_VERIFY(f.layout->footerGP()->top() > height - 30);
    QVERIFY(clock.elapsed() >= 500);
    QTRY_COMPARE(f.layout->footerGP()->top(), height - 5);
    QVERIFY(clock.elapsed() >= 650);
}

void tst_GridViewport::reenteringKeepsTheFooterUp()
{
    Fixture f;
    QVERIFY(f.showWithHiddenFooter());
    QWidget *viewport = f.grid.viewport();
    const int height = viewport->height();

    QTest::mouseMove(viewport, QPoint(200, height - 2));
    QTRY_COMPARE(f.layout->footerGP()->top(), height - 30);
    QTRY_VERIFY(!f.footerTimer()->isActive());

    // Leaving and coming back within the hide delay, told to the layout
    // directly: two pointer moves each process events, and a process held up
    // for longer than the delay between them would see the hide begin.
    f.layout->hideFooter();
    QVERIFY(f.footerTimer()->isActive());
    f.layout->showFooter();

    // The pending hide is dropped: nothing is left to move the footer.
    QVERIFY(f.layout->isFooterShown());
    QVERIFY(!f.footerTimer()->isActive());
    QCOMPARE(f.layout->footerGP()->top(), height - 30);
}

void tst_GridViewport::ctrlWheelZooms_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<double>("zoom");
    QTest::addRow("up") << QPoint(0, 120) << true << false << 1.25;
    QTest::addRow("down") << QPoint(0, -120) << true << false << 0.75;
    QTest::addRow("mostly right") << QPoint(120, -30) << true << false << 1.25;
    QTest::addRow("mostly left") << QPoint(-120, 30) << true << false << 0.75;
    QTest::addRow("tie goes vertical") << QPoint(-60, 60) << true << false << 1.25;
    QTest::addRow("without control") << QPoint(0, 120) << false << false << 1.0;
    QTest::addRow("kinetic scrolling") << QPoint(0, 120) << true << true << 1.0;
}

void tst_GridViewport::ctrlWheelZooms()
{
    QFETCH(QPoint, delta);
    QFETCH(bool, control);
    QFETCH(bool, kinetic);
    QFETCH(double, zoom);
    Fixture f;
    f.grid.setKineticAnimationEnabled(kinetic);
    QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), delta, Qt::NoButton,
                      control ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(false);
    f.layout->wheelEvent(QPoint(100, 100), &event);
    QCOMPARE(f.view->options()->zoomFactor(), zoom);
    if (zoom != 1.0)
        QVERIFY(event.isAccepted());
}

void tst_GridViewport::sizeHintCountsAtMost15Rows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("counted");
    QTest::addRow("none") << 0 << 0;
    QTest::addRow("three") << 3 << 3;
    QTest::addRow("fifteen") << 15 << 15;
    QTest::addRow("a hundred") << 100 << 15;
}

void tst_GridViewport::sizeHintCountsAtMost15Rows()
{
    QFETCH(int, rows);
    QFETCH(int, counted);
    Fixture f(rows);
    const int rowHeight = f.layout->rowHeight(Kavrin::GridRow(), false);
    QVERIFY(rowHeight > 0);
    QCOMPARE(f.grid.sizeHint().height(), rowHeight * counted);
}

void tst_GridViewport::viewLeavesThePlaceholder()
{
    TestGrid grid;
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(300, 120);
    auto *viewport = static_cast<Kavrin::GridViewport *>(grid.viewport());
    QVERIFY(!viewport->rootPrimitive());
    TestGridView *view = grid.setTestView();
    QCOMPARE(viewport->view(), view);
    QCOMPARE(viewport->rootPrimitive(), static_cast<GraphicPrimitive *>(view->layout()));
    grid.clearView();
    QVERIFY(!viewport->view());
    QVERIFY(!viewport->rootPrimitive());

    // A view deleted outright, model and all, leaves the note behind too.
    QStandardItemModel model(3, 2);
    view = grid.setTestView();
    view->setModel(&model);
    delete view;
    QVERIFY(!grid.rootView());
    QVERIFY(!viewport->rootPrimitive());
    QCOMPARE(grid.sizeHint(), QSize(200, 200));
}

void tst_GridViewport::placeholderReads_data()
{
    QTest::addColumn<QColor>("ground");
    // The grounds of the looks: white, the studio's light and gray themes,
    // its dark gray and black ones.
    QTest::addRow("white") << QColor(0xffffff);
    QTest::addRow("light gray") << QColor(0xfcfcfc);
    QTest::addRow("gray") << QColor(0xd1d1d1);
    QTest::addRow("dark gray") << QColor(0x454545);
    QTest::addRow("black") << QColor(0x292929);
}

void tst_GridViewport::placeholderReads()
{
    // The note of a grid without a view is text: its strongest pixel right of
    // the centre, where the logo never is, reaches 4.5:1 on the ground.
    QFETCH(QColor, ground);
    QWidget widget;
    widget.resize(600, 60);
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), ground);
    widget.setPalette(palette);
    QImage image(widget.size(), QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        Kavrin::GridViewport::paintNotConfigured(&widget, painter);
    }
    double strongest = 1.0;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = image.width() / 2; x < image.width() - 2; ++x)
            strongest = qMax(strongest, Kavrin::kvr_contrastRatio(image.pixelColor(x, y), ground));
    }
    QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("the note reads at %1:1").arg(strongest, 0, 'f', 2)));
}

void tst_GridViewport::narrowPlaceholderShowsTheWholeNote()
{
    // In a grid too narrow for the note on one line, the note wraps: its
    // painted lines together are about as long as the note itself, where a
    // note cut to "The grid..." covers a fraction of it.
    QWidget widget;
    widget.resize(110, 200);
    const QColor ground = widget.palette().color(widget.backgroundRole());
    QImage image(widget.size(), QImage::Format_ARGB32);
    int advance = 0;
    {
        QPainter painter(&image);
        advance = painter.fontMetrics().horizontalAdvance(
            Kavrin::GridBase::tr_compatible("The grid is not configured to show data."));
        Kavrin::GridViewport::paintNotConfigured(&widget, painter);
    }
    // Bands of inked rows inside the frame; each band's width is the ink's
    // extent across it.
    int painted = 0;
    int bandLeft = image.width();
    int bandRight = -1;
    for (int y = 2; y < image.height() - 1; ++y) {
        int left = image.width();
        int right = -1;
        for (int x = 2; x < image.width() - 2; ++x) {
            if (image.pixelColor(x, y) != ground) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
        if (right >= 0) {
            bandLeft = qMin(bandLeft, left);
            bandRight = qMax(bandRight, right);
        } else if (bandRight >= 0) {
            painted += bandRight - bandLeft + 1;
            bandLeft = image.width();
            bandRight = -1;
        }
    }
    QVERIFY2(painted >= advance * 9 / 10,
             qPrintable(QStringLiteral("%1 px of a %2 px note painted").arg(painted).arg(advance)));
}

QTEST_MAIN(tst_GridViewport)
#include "tst_gridviewport.moc"
