/*
 * Tests the mapping from a point over a primitive to a numeric drop position, for column moves and
 * row moves, and then the colour, size and painting of the drop arrow. Positions 1 and 2 are the
 * halves along the view's orientation, 3 and 4 the two ends across it, and 0 means no drop. In row
 * mode the rows expect only 3, 4 or 0. Each position row builds its own host, so no state passes
 * from one row to the next.
 */
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/GridDropPosition.h"

#include <QtTest>

using Kavrin::GraphicPrimitive;

class tst_GridDropPosition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs a test with its table by name: movePosition runs once for each row that
    // movePosition_data adds, so the two names must change together.
    void movePosition_data();
    void movePosition();
    void rowMovePosition_data();
    void rowMovePosition();
    void arrowColourFollowsPalette_data();
    void arrowColourFollowsPalette();
};

namespace {

// A 100 x 50 primitive: halves at x 50 (y 25), fifths of 10 across (20 along x in vertical views).
struct Host
{
    Host()
    {
        root.setRect(QRect(0, 0, 100, 50));
    }
    Kavrin::GraphicControl control;
    // root is built with the address of control, so control has to stay declared above it: members
    // are constructed in this order and destroyed in reverse.
    GraphicPrimitive root{&control, nullptr};
};

} // namespace

void tst_GridDropPosition::movePosition_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("withVertical");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");
    // The column is declared as int, and QtTest checks streamed values against the declared type,
    // so the enum values are converted first.
    const int h = Qt::Horizontal;
    const int v = Qt::Vertical;
    QTest::newRow("h left edge") << h << false << QPoint(0, 25) << 1;
    QTest::newRow("h middle belongs to the left") << h << false << QPoint(50, 25) << 1;
    QTest::newRow("h past middle") << h << false << QPoint(51, 25) << 2;
    // The far edge counts as inside: x 100 still gives 2, although QRect(0, 0, 100, 50) has its
    // right() at 99. One pixel further gives 0.
    QTest::newRow("h right edge") << h << false << QPoint(100, 25) << 2;
    QTest::newRow("h left of it") << h << false << QPoint(-1, 25) << 0;
    QTest::newRow("h right of it") << h << false << QPoint(101, 25) << 0;
    QTest::newRow("h top fifth ignored") << h << false << QPoint(10, 0) << 1;
    // Same point as the row before; only the switch differs, and it turns position 1 into 3.
    QTest::newRow("h top fifth") << h << true << QPoint(10, 0) << 3;
    QTest::newRow("h top fifth end") << h << true << QPoint(90, 9) << 3;
    QTest::newRow("h below top fifth") << h << true << QPoint(90, 10) << 2;
    QTest::newRow("h above bottom fifth") << h << true << QPoint(10, 40) << 1;
    QTest::newRow("h bottom fifth") << h << true << QPoint(10, 41) << 4;
    QTest::newRow("h bottom edge") << h << true << QPoint(90, 50) << 4;
    // Past the bottom edge the fifth no longer applies and the halves decide again: x 90 lies
    // beyond 50, so the answer is 2, not 0.
    QTest::newRow("h below it") << h << true << QPoint(90, 51) << 2;
    QTest::newRow("v top edge") << v << false << QPoint(50, 0) << 1;
    QTest::newRow("v middle belongs to the top") << v << false << QPoint(50, 25) << 1;
    QTest::newRow("v past middle") << v << false << QPoint(50, 26) << 2;
    QTest::newRow("v bottom edge") << v << false << QPoint(50, 50) << 2;
    QTest::newRow("v below it") << v << false << QPoint(50, 51) << 0;
    QTest::newRow("v left fifth") << v << true << QPoint(19, 40) << 3;
    QTest::newRow("v past left fifth") << v << true << QPoint(20, 40) << 2;
    QTest::newRow("v right fifth") << v << true << QPoint(81, 10) << 4;
    QTest::newRow("v right edge") << v << true << QPoint(100, 10) << 4;
}

void tst_GridDropPosition::movePosition()
{
    QFETCH(int, orientation);
    QFETCH(bool, withVertical);
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    Host host;
    QCOMPARE(Kavrin::kvr_getMovePosition(&host.root, point, orientation, withVertical), expected);
    // Without the row mode a row move is a column move with the fifths.
    QCOMPARE(Kavrin::kvr_getRowMovePosition(&host.root, point, orientation, false),
             Kavrin::kvr_getMovePosition(&host.root, point, orientation, true));
}

void tst_GridDropPosition::rowMovePosition_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");
    const int h = Qt::Horizontal;
    const int v = Qt::Vertical;
    QTest::newRow("h top edge") << h << QPoint(0, 0) << 3;
    QTest::newRow("h upper half end") << h << QPoint(50, 24) << 3;
    // The middle belongs to the second half here, unlike in a column move: y 25 of 50 gives 4,
    // while a column move in a vertical view gives 1.
    QTest::newRow("h lower half") << h << QPoint(50, 25) << 4;
    QTest::newRow("h bottom edge") << h << QPoint(99, 50) << 4;
    QTest::newRow("h right edge") << h << QPoint(100, 49) << 4;
    QTest::newRow("h above") << h << QPoint(50, -1) << 0;
    QTest::newRow("h below") << h << QPoint(50, 51) << 0;
    QTest::newRow("h left of it") << h << QPoint(-1, 40) << 0;
    QTest::newRow("v first half") << v << QPoint(49, 40) << 3;
    QTest::newRow("v second half") << v << QPoint(50, 10) << 4;
    QTest::newRow("v right edge") << v << QPoint(100, 10) << 4;
    QTest::newRow("v right of it") << v << QPoint(101, 10) << 0;
}

void tst_GridDropPosition::rowMovePosition()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    Host host;
    QCOMPARE(Kavrin::kvr_getRowMovePosition(&host.root, point, orientation, true), expected);
}

void tst_GridDropPosition::arrowColourFollowsPalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("arrow");
    // A valid arrow colour is compared exactly. An invalid one, as in the dark row, asks for the
    // contrast and redness checks instead.
    QTest::newRow("light") << QColor(240, 240, 240) << QColor(Qt::darkRed);
    // Plain red reads under 4.5:1 on a dark grey: a lighter red stands in.
    QTest::newRow("dark") << QColor(40, 40, 40) << QColor();
}

void tst_GridDropPosition::arrowColourFollowsPalette()
{
    QFETCH(QColor, window);
    QFETCH(QColor, arrow);
    QWidget grid;
    QPalette palette = grid.palette();
    // The background roles share one colour, so the expected result does not depend on which of
    // them the arrow is matched to.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        palette.setColor(role, window);
    grid.setPalette(palette);
    Kavrin::ColumnArrowWidget widget(&grid, 3);
    if (arrow.isValid()) {
        QCOMPARE(widget.color(), arrow);
    } else {
        const QColor shown = widget.color();
        QVERIFY2(Kavrin::kvr_contrastRatio(shown, window) >= 4.5, qPrintable(shown.name()));
        // Contrast alone would accept a light grey. With red at least 61 above green and blue,
        // (200, 200, 200) fails while a light red passes.
        QVERIFY2(shown.red() > shown.green() + 60 && shown.red() > shown.blue() + 60, qPrintable(shown.name()));
    }
    QCOMPARE(widget.size(), QSize(11, 11));
    QCOMPARE(widget.sizeHint(), QSize(11, 11));
    QVERIFY(widget.windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(widget.testAttribute(Qt::WA_TranslucentBackground));
    // The glyph is drawn in the arrow's colour.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the image's transparent fill in place, so
    // opaque pixels come from the glyph.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRgb drawn = widget.color().rgb();
    bool found = false;
    // Only fully opaque pixels are compared, because smoothed edges are blends with another
    // colour. The search stops at the first match.
    for (int y = 0; y < image.height() && !found; ++y) {
        for (int x = 0; x < image.width() && !found; ++x)
            found = qAlpha(image.pixel(x, y)) == 255 && QColor(image.pixel(x, y)).rgb() == drawn;
    }
    QVERIFY(found);
}

QTEST_MAIN(tst_GridDropPosition)
#include "tst_griddropposition.moc"
