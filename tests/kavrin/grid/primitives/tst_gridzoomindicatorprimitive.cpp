/*
 * Tests an indicator that draws a zoom percentage into a picture and fades it out over a view.
 * Font size, text and position, contrast, fading and the on/off option each have a test of their
 * own. The drawing tests show the window, call showIndicator(), force a repaint and then read the
 * picture out of the running fade effect, so that order matters. The text is compared with a
 * rendering made here with the indicator's own size and font, which keeps the check independent of
 * the installed fonts.
 */
#include "../views/TestGridView.h"
#include "PanelHost.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/primitives/GridZoomIndicatorPrimitive.h"

#include <QTextOption>

using namespace Kavrin;
using namespace PanelTest;

namespace {

// Shows the fading picture the indicator drew its value into.
class Indicator : public GridZoomIndicatorPrimitive
{
public:
    using GridZoomIndicatorPrimitive::GridZoomIndicatorPrimitive;
    // The const_cast lets a const indicator serve as the lookup key. The cast to SmoothEffect is
    // unchecked but keeps null as null, which is how fadesAndHides() sees that no fade is left.
    SmoothEffect *fade() const { return static_cast<SmoothEffect *>(effects()->smoothEffect(const_cast<Indicator *>(this))); }
};

// The value as the indicator should draw it into its picture.
QImage valuePicture(const GridZoomIndicatorPrimitive &indicator, const QString &text)
{
    QImage image(indicator.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill stray pixels would count as
    // differences.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(indicator.font());
    painter.setPen(Qt::darkGray);
    // The default QTextOption aligns to the top left, so the text starts at the corner of the box
    // and is not centred in it.
    painter.drawText(QRectF(QPointF(0, 0), QSizeF(indicator.size())), text, QTextOption());
    return image;
}

// Counts the pixels whose alpha or grey level differs by more than 6: a difference of 6 passes, 7
// counts. Pictures of unequal size give -1, which fails both a comparison with 0 and a "more than
// 50" check.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qAlpha(p) - qAlpha(q)) > 6 || qAbs(qGray(p) - qGray(q)) > 6)
                ++count;
        }
    }
    return count;
}

// A plain parent whose rectangle a test can set freely, whatever the size of the host's window.
class Area : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row of the
// slot with the same name plus _data.
class tst_GridZoomIndicatorPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontFollowsParent_data();
    void fontFollowsParent();
    void showsZoomValue_data();
    void showsZoomValue();
    void valueReads_data();
    void valueReads();
    void fadesAndHides();
    void zoomChangeShowsIndicator();
};

void tst_GridZoomIndicatorPrimitive::fontFollowsParent_data()
{
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<int>("pixelSize");
    // The shorter side counts: 300 / 4 = 75, while 400 / 4 would give 100.
    QTest::addRow("a quarter of the height") << QSize(400, 300) << 75;
    QTest::addRow("a quarter of the width") << QSize(200, 300) << 50;
    QTest::addRow("odd side, truncated") << QSize(203, 300) << 50;
    // 30 / 4 gives 7, which is raised to the lower limit of 10.
    QTest::addRow("never below 10") << QSize(30, 30) << 10;
    QTest::addRow("just above 10") << QSize(44, 100) << 11;
    QTest::addRow("never above 100") << QSize(1000, 800) << 100;
}

void tst_GridZoomIndicatorPrimitive::fontFollowsParent()
{
    QFETCH(QSize, parent);
    QFETCH(int, pixelSize);
    Host host;
    auto *area = new Area(host.root);
    area->setRect(QRect(QPoint(0, 0), parent));
    // Declared after the host, so it is destroyed first, while its parent still exists.
    GridZoomIndicatorPrimitive indicator(area, nullptr);
    QCOMPARE(indicator.font().pixelSize(), pixelSize);
    QCOMPARE(indicator.font().weight(), QFont::Bold);
    QCOMPARE(indicator.font().family(), host.control->font().family());
}

void tst_GridZoomIndicatorPrimitive::showsZoomValue_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("125 percent") << 1.25 << QStringLiteral("125%") << QStringLiteral("126%");
    QTest::newRow("50 percent") << 0.5 << QStringLiteral("50%") << QStringLiteral("5%");
    // 0.625 is exact in binary, so the product is exactly 62.5; the wrong text is what truncation
    // would give.
    QTest::addRow("half rounded up") << 0.625 << QStringLiteral("63%") << QStringLiteral("62%");
}

// The value is drawn once into the fading picture, centred on the view.
void tst_GridZoomIndicatorPrimitive::showsZoomValue()
{
    QFETCH(double, zoom);
    QFETCH(QString, text);
    QFETCH(QString, wrong);
    GridViewsTest::TestGrid grid;
    grid.resize(400, 300);
    GridViewsTest::TestGridView *view = grid.setTestView();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    view->options()->setZoomFactor(zoom);
    GraphicPrimitive *layout = view->layout();
    auto *indicator = new Indicator(layout, view);
    // Hidden first, so that the visibility checked below can only come from showIndicator().
    indicator->setVisibility(false);
    indicator->showIndicator();
    QVERIFY(indicator->visibility());
    QCOMPARE(layout->childrenGP().last(), indicator);
    // The box is measured from a fixed three-digit text, so 50% and 125% get the same size and
    // position.
    const QRect box = QFontMetrics(indicator->font()).boundingRect(QStringLiteral("000%"));
    QCOMPARE(indicator->size(), box.size());
    // Both halves are truncated separately: a width of 400 and a box of 121 give 200 - 60 = 140,
    // where (400 - 121) / 2 would give 139.
    QCOMPARE(indicator->left(), layout->width() / 2 - box.width() / 2);
    QCOMPARE(indicator->top(), layout->height() / 2 - box.height() / 2);

    // repaint() paints before it returns, so the fade can be read at once without running the
    // event loop.
    grid.gridViewport()->repaint();
    SmoothEffect *fade = indicator->fade();
    QVERIFY(fade);
    QCOMPARE(fade->duration(), 300);
    // Glyph edges may come out a few levels apart between two drawings of
    // the same text; a neighbouring value differs in whole glyphs.
    QCOMPARE(differingPixels(fade->image(), valuePicture(*indicator, text)), 0);
    QVERIFY(differingPixels(fade->image(), valuePicture(*indicator, wrong)) > 50);
}

void tst_GridZoomIndicatorPrimitive::valueReads_data()
{
    QTest::addColumn<QSize>("gridSize");
    QTest::addColumn<double>("needed");
    // Bold from 14 points (19 pixels) up is large text, which reads at 3:1.
    QTest::addRow("large figures") << QSize(400, 300) << 3.0;
    // A quarter of 64 is 16 pixels, below the 19 at which bold text counts as large.
    QTest::addRow("a small grid's small figures") << QSize(80, 64) << 4.5;
}

// The value reads on the rows it is drawn over: large figures at the 3:1 of
// large text, a small grid's smaller ones at the 4.5:1 of body text.
void tst_GridZoomIndicatorPrimitive::valueReads()
{
    QFETCH(QSize, gridSize);
    QFETCH(double, needed);
    GridViewsTest::TestGrid grid;
    grid.resize(gridSize);
    GridViewsTest::TestGridView *view = grid.setTestView();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    view->options()->setZoomFactor(1.25);
    auto *indicator = new Indicator(view->layout(), view);
    indicator->showIndicator();
    // Ties each row's ratio to the font size really used, so a change in the size rule cannot
    // leave a row testing the wrong limit.
    QCOMPARE(indicator->font().pixelSize() >= 19, needed == 3.0);
    grid.gridViewport()->repaint();
    SmoothEffect *fade = indicator->fade();
    QVERIFY(fade);
    const QImage &picture = fade->image();
    const QColor ground = grid.gridViewport()->palette().color(QPalette::Base);
    // 1.0 is the lowest possible contrast ratio, so a picture without an opaque pixel fails the
    // check.
    double strongest = 1.0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Only opaque pixels appear on the ground in their own colour; translucent glyph edges
            // blend with it and would read as stronger than they look.
            if (qAlpha(picture.pixel(x, y)) == 255)
                strongest = qMax(strongest, kvr_contrastRatio(picture.pixelColor(x, y), ground));
        }
    }
    QVERIFY2(strongest >= needed, qPrintable(QStringLiteral("%1:1 at %2 px").arg(strongest, 0, 'f', 2)
                                                 .arg(indicator->font().pixelSize())));
}

void tst_GridZoomIndicatorPrimitive::fadesAndHides()
{
    Host host;
    auto *indicator = new Indicator(host.root, nullptr);
    QVERIFY(host.show());
    indicator->showIndicator();
    host.control->repaint();
    QVERIFY(indicator->fade());
    QVERIFY(indicator->visibility());
    // Waiting runs the event loop, which the fade needs to advance; the indicator must hide itself
    // within five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!indicator->visibility(), 5000);
    QVERIFY(!indicator->fade());
    // Shown again with a new value, it fades again.
    indicator->showIndicator();
    // The earlier effect is gone by now, so another paint is needed before a fade can be found.
    host.control->repaint();
    QVERIFY(indicator->fade());
    QVERIFY(indicator->visibility());
}

// A zoom change of a view with the indicator switched on shows it; switched
// off, none is made.
void tst_GridZoomIndicatorPrimitive::zoomChangeShowsIndicator()
{
    for (const bool active : {false, true}) {
        GridViewsTest::TestGrid grid;
        grid.resize(400, 300);
        GridViewsTest::TestGridView *view = grid.setTestView();
        // The option is set before the layout is asked to show the indicator, and each pass has a
        // fresh grid, so nothing carries over from the pass with it switched off.
        view->options()->setZoomIndicatorActive(active);
        view->layout()->showZoomIndicator();
        QCOMPARE(view->layout()->zoomIndicatorGP() != nullptr, active);
        if (active)
            QVERIFY(view->layout()->zoomIndicatorGP()->visibility());
    }
}

QTEST_MAIN(tst_GridZoomIndicatorPrimitive)
#include "tst_gridzoomindicatorprimitive.moc"
