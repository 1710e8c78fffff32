/*
 * Checks the kvr_ drawing, scaling and lookup helpers of the widget styles, mostly by painting
 * into transparent off-screen images and comparing pixels. Table-driven tests take their inputs
 * and expected results from a matching _data slot; geometry and colour rules are spelled out there
 * as numbers. Where text is drawn, a second painter produces the reference image with plain Qt
 * calls, so font rendering cancels out. The click-light tests follow one ClickLightAnimation child
 * of a widget from creation through restart to self-deletion. The light-painting tests need an
 * exposed window and a real cursor position, so they wait on the event loop before painting.
 */
#include "kavrin/styles/ClickLightAnimation.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include "kavrin/base/OffscreenScreens.h"

#include <QtTest/QtTest>
#include <QtWidgets>

using namespace Kavrin;

namespace Kavrin {
// Stands in for a family widget in class-name lookups.
class TestPanel : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

// Qt Test pairs slots by name: X_data() fills a table, then X() runs once for every row and reads
// the columns with QFETCH. The column name and type in a fetch must match those given to
// addColumn, or the test aborts at run time. The object has no data members, so tests share
// nothing but application-wide state such as the cursor and the default font.
class tst_StyleDrawHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dpiScaled_data();
    void dpiScaled();
    void adjustRect_data();
    void adjustRect();
    void drawRectStaysInside_data();
    void drawRectStaysInside();
    void isColorLight_data();
    void isColorLight();
    void ninePiece_data();
    void ninePiece();
    void iconAndTextFit_data();
    void iconAndTextFit();
    void iconAndTextMeasuresEachFont_data();
    void iconAndTextMeasuresEachFont();
    void iconAndTextIcon_data();
    void iconAndTextIcon();
    void iconAndTextHighlight_data();
    void iconAndTextHighlight();
    void shadeColor();
    void findChildWidget_data();
    void findChildWidget();
    void widgetClassName();
    void scrollBarButtonColor_data();
    void scrollBarButtonColor();
    void toolButtonIconPixmap_data();
    void toolButtonIconPixmap();
    void clickLightLifecycle();
    void clickLightRunsOut();
    void paintLight_data();
    void paintLight();
    void paintLightFrame_data();
    void paintLightFrame();
};

namespace {

using Pairs = QList<QPoint>; // value -> expected, as x -> y

// The fill is required because a new QImage has uninitialised pixels. With a fully transparent
// start, a pixel with non-zero alpha proves that something painted there.
QImage blankImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// As with QImage, the contents are undefined until filled. A single flat colour lets a test tell
// from any one pixel which pixmap was used.
QPixmap filledPixmap(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// A widget that counts its repaints and paints nothing.
class CountingWidget : public QWidget
{
public:
    // Tests compare two readings of this counter instead of an absolute number, since showing and
    // exposing the widget already causes repaints.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

// Integer results are the value times dpi / 96, rounded to the nearest integer with halves going
// away from zero. At 120 dpi the factor is 1.25, so 2 becomes 2.5 and then 3, while -2 becomes
// -2.5 and then -3. The floating-point column keeps the unrounded product.
void tst_StyleDrawHelpers::dpiScaled_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("qtScaling");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QPointF>("scaledF");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("96 dpi") << "dpi96.json" << false << Pairs{{1, 1}, {5, 5}, {-3, -3}} << QPointF(1, 2) << "9x9.png";
    // The factor is 110 / 96, about 1.146, so 10 becomes 11.46 and rounds to 11. The
    // floating-point result is written as the same division to avoid a rounded literal.
    QTest::newRow("110 dpi") << "dpi110.json" << false << Pairs{{10, 11}} << QPointF(1.0 * 110 / 96, 2.0 * 110 / 96)
                             << "11x11.png";
    QTest::newRow("120 dpi") << "dpi120.json" << false
                             << Pairs{{1, 1}, {2, 3}, {3, 4}, {5, 6}, {10, 13}, {-2, -3}, {0, 0}}
                             << QPointF(1.25, 2.5) << "13x13.png";
    // The suffix does not follow the factor continuously: 120 and 144 dpi share 13x13, while 168
    // and 192 dpi share 18x18. A factor of 1.5 therefore still selects the 13-pixel name.
    QTest::newRow("144 dpi") << "dpi144.json" << false << Pairs{{1, 2}, {3, 5}, {5, 8}, {10, 15}, {-1, -2}}
                             << QPointF(1.5, 3) << "13x13.png";
    QTest::newRow("168 dpi") << "dpi168.json" << false << Pairs{{10, 18}} << QPointF(1.75, 3.5) << "18x18.png";
    QTest::newRow("192 dpi") << "dpi192.json" << false << Pairs{{1, 2}, {5, 10}, {-3, -6}} << QPointF(2, 4)
                             << "18x18.png";
    // While Qt scales by itself every value comes back unchanged.
    QTest::newRow("144 dpi, Qt scaling") << "dpi144.json" << true << Pairs{{1, 1}, {5, 5}, {-2, -2}} << QPointF(1, 2)
                                         << "9x9.png";
    QTest::newRow("192 dpi, Qt scaling") << "dpi192.json" << true << Pairs{{5, 5}} << QPointF(1, 2) << "9x9.png";
    // A screen with a device pixel ratio counts like Qt's own scaling: values stay in logical
    // units, so 5 stays 5 although qtScaling is false in this row.
    QTest::newRow("device pixel ratio 1.5") << "dpr150.json" << false << Pairs{{5, 5}} << QPointF(1, 2) << "9x9.png";
}

void tst_StyleDrawHelpers::dpiScaled()
{
    QFETCH(QString, fixture);
    QFETCH(bool, qtScaling);
    VH_ON_SCREENS(fixture, qtScaling);
    QFETCH(Pairs, pairs);
    QFETCH(QPointF, scaledF);
    QFETCH(QString, suffix);

    // The window is created after the screen setup above and must be exposed before it is used, so
    // that it is really associated with a screen when the helpers ask for its resolution.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QPoint &pair : pairs) {
        QCOMPARE(kvr_DPIScaled(pair.x(), &window), pair.y());
        // A null widget is valid input and has to give the same factor as the window.
        QCOMPARE(kvr_DPIScaled(pair.x(), nullptr), pair.y());
        // The mirrored y coordinate checks symmetry about zero for every pair. At 120 dpi,
        // QPoint(10, -10) must give QPoint(13, -13), which a rounding that always moves halves
        // upwards would miss.
        QCOMPARE(kvr_DPIScaled(QPoint(pair.x(), -pair.x()), &window), QPoint(pair.y(), -pair.y()));
        QCOMPARE(kvr_DPIScaled(QSize(pair.x(), pair.x()), &window), QSize(pair.y(), pair.y()));
    }
    QCOMPARE(kvr_DPIScaledF(QPointF(1, 2), &window), scaledF);
    QCOMPARE(kvr_DPIScaledF(QSizeF(1, 2), &window), QSizeF(scaledF.x(), scaledF.y()));
    QCOMPARE(kvr_standardPixmapSizeSuffix(&window), suffix);
}

// The integer version moves the left and top edges in by half the pen width rounded down, and the
// right and bottom edges by half rounded up. The floating-point version moves all four edges by
// exactly half. For width 3 that is 1 and 2 pixels against 1.5 on each side, which turns 30 x 40
// into 27 x 37.
void tst_StyleDrawHelpers::adjustRect_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QRectF>("expectedF");

    const QRect r(10, 20, 30, 40);
    // A pen of width 0 must leave the rectangle as it is.
    QTest::newRow("width 0") << 0.0 << r << QRectF(r);
    QTest::newRow("width 1") << 1.0 << r.adjusted(0, 0, -1, -1) << QRectF(10.5, 20.5, 29, 39);
    QTest::newRow("width 2") << 2.0 << r.adjusted(1, 1, -1, -1) << QRectF(11, 21, 28, 38);
    QTest::newRow("width 3") << 3.0 << r.adjusted(1, 1, -2, -2) << QRectF(11.5, 21.5, 27, 37);
}

void tst_StyleDrawHelpers::adjustRect()
{
    QFETCH(double, width);
    QFETCH(QRect, expected);
    QFETCH(QRectF, expectedF);
    const QPen pen = kvr_createPen(Qt::red, width);
    QCOMPARE(kvr_adjustRect(pen, QRect(10, 20, 30, 40)), expected);
    QCOMPARE(kvr_adjustRectF(pen, QRectF(10, 20, 30, 40)), expectedF);
}

// The focus row must carry 3 because kvr_paint_keyboard_focus chooses its own pen; here penWidth
// is only the expected band, not an input to the drawing.
void tst_StyleDrawHelpers::drawRectStaysInside_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("focusFrame");

    QTest::newRow("pen 1") << 1 << false;
    QTest::newRow("pen 4") << 4 << false;
    QTest::newRow("keyboard focus") << 3 << true;
}

// The stroke covers exactly a band of the pen's width along the inside of the rectangle.
void tst_StyleDrawHelpers::drawRectStaysInside()
{
    QFETCH(int, penWidth);
    QFETCH(bool, focusFrame);

    const QRect rect(5, 5, 20, 14);
    QImage image = blankImage(QSize(30, 24));
    QPainter painter(&image);
    if (focusFrame) {
        kvr_paint_keyboard_focus(&painter, rect, Qt::blue);
        // The focus helper leaves its pen set on the painter, and the test reads it back after the
        // call. A caller that goes on drawing with the same painter will use that 3-pixel pen
        // unless it sets another.
        QCOMPARE(painter.pen().widthF(), 3.0);
        QCOMPARE(painter.pen().color(), QColor(Qt::blue));
    } else {
        painter.setPen(kvr_createPen(Qt::blue, penWidth));
        kvr_drawRect(&painter, rect);
    }
    painter.end();

    // Band pixels are those in rect but outside this rectangle. For pen 4 the 20 x 14 rectangle at
    // (5, 5) leaves an inner one of 12 x 6 at (9, 9). Both directions are checked: a gap in the
    // band fails, and so does an opaque pixel beside it.
    const QRect inner = rect.adjusted(penWidth, penWidth, -penWidth, -penWidth);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inBand = rect.contains(x, y) && !inner.contains(x, y);
            QVERIFY2((qAlpha(image.pixel(x, y)) == 255) == inBand, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

// The limit is exclusive: grey 150 is dark and 151 is light. The saturated rows agree with qGray's
// weights of 11, 16 and 5 in 32, by which pure green gives 127 and counts as dark, while yellow
// gives 215 and counts as light.
void tst_StyleDrawHelpers::isColorLight_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("light");

    QTest::newRow("red") << QColor(255, 0, 0) << false;
    QTest::newRow("yellow") << QColor(255, 255, 0) << true;
    QTest::newRow("grey 150 is the limit") << QColor(150, 150, 150) << false;
    QTest::newRow("grey 151") << QColor(151, 151, 151) << true;
    QTest::newRow("green") << QColor(0, 255, 0) << false;
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("black") << QColor(Qt::black) << false;
}

void tst_StyleDrawHelpers::isColorLight()
{
    QFETCH(QColor, color);
    QFETCH(bool, light);
    QCOMPARE(kvr_isColorLight(color), light);
}

// The margins are in QMargins order: left, top, right, bottom. The last rows make the target
// smaller than its fixed borders, where the middle disappears and opposite pieces overlap.
void tst_StyleDrawHelpers::ninePiece_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QSize>("sourceMiddle");
    QTest::addColumn<QRect>("target");

    QTest::newRow("equal margins") << QMargins(2, 2, 2, 2) << QSize(3, 3) << QRect(4, 3, 20, 12);
    QTest::newRow("unequal margins") << QMargins(6, 6, 5, 5) << QSize(4, 2) << QRect(1, 2, 30, 25);
    QTest::newRow("target shrinks the middle") << QMargins(6, 6, 5, 5) << QSize(8, 8) << QRect(0, 0, 13, 14);
    // Left 6 and right 5 need 11 columns but only 9 exist. The right piece starts at 8 + 9 - 5 =
    // 12, so columns 8 to 11 show the left piece, columns 12 to 16 the right one, and the middle
    // is gone.
    QTest::newRow("narrower than both margins") << QMargins(6, 6, 5, 5) << QSize(4, 4) << QRect(8, 3, 9, 20);
    // With 4 columns the right piece would start at 8 + 4 - 5 = 7, left of the target. It covers
    // the whole width, and the part that sticks out must be clipped.
    QTest::newRow("narrower than one margin") << QMargins(6, 6, 5, 5) << QSize(4, 4) << QRect(8, 3, 4, 20);
    QTest::newRow("lower than both margins") << QMargins(2, 6, 2, 5) << QSize(4, 4) << QRect(3, 8, 20, 7);
}

// The source is nine blocks of one colour each; every target pixel must show
// the colour of the block that covers it, and nothing may leave the target.
void tst_StyleDrawHelpers::ninePiece()
{
    QFETCH(QMargins, margins);
    QFETCH(QSize, sourceMiddle);
    QFETCH(QRect, target);

    const int l = margins.left(), t = margins.top(), r = margins.right(), b = margins.bottom();
    // The column sets red and the row sets green, in steps of 40, 120 and 200, so all nine blocks
    // differ. Full alpha keeps the colours exact when they are drawn into the premultiplied image.
    const auto blockColor = [](int column, int row) { return QColor(40 + 80 * column, 40 + 80 * row, 200, 255); };
    QImage source(l + sourceMiddle.width() + r, t + sourceMiddle.height() + b, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int column = x < l ? 0 : x < l + sourceMiddle.width() ? 1 : 2;
            const int row = y < t ? 0 : y < t + sourceMiddle.height() ? 1 : 2;
            source.setPixelColor(x, y, blockColor(column, row));
        }
    }

    // The target's offset is at most 8 in either direction, so the extra 20 pixels leave at least
    // 12 clear ones beyond its right and bottom edges. Painting that runs over there lands in the
    // image and is caught.
    QImage image = blankImage(target.size() + QSize(20, 20));
    QPainter painter(&image);
    kvr_draw_pixmap_texture(&painter, target, QPixmap::fromImage(source), l, t, r, b);
    painter.end();

    // Right and bottom pieces are drawn last, so they win where pieces meet.
    const auto band = [](int p, int start, int size, int before, int after) {
        // The order of the two tests matters: the far piece is asked first, which gives it the
        // overlap. Swapping them would expect the near piece to win in the rows with too little
        // room.
        return p >= start + size - after ? 2 : p < start + before ? 0 : 1;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QString where = QStringLiteral("%1,%2").arg(x).arg(y);
            if (!target.contains(x, y)) {
                QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(where));
                continue;
            }
            const QColor expected = blockColor(band(x, target.x(), target.width(), l, r),
                                               band(y, target.y(), target.height(), t, b));
            QVERIFY2(image.pixelColor(x, y) == expected, qPrintable(where));
        }
    }
}

// The text fits only if its bounding width is strictly smaller than the room. The extra column is
// added to the measured width, so 0 is the exact limit and 1 is the smallest room that counts as
// fitting.
void tst_StyleDrawHelpers::iconAndTextFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extra");
    QTest::addColumn<Qt::TextElideMode>("elideMode");
    QTest::addColumn<bool>("fits");

    QTest::newRow("bounding width equal: elided") << "Hello World" << 0 << Qt::ElideRight << false;
    QTest::newRow("one pixel wider: fits") << "Hello World" << 1 << Qt::ElideRight << true;
    QTest::newRow("much narrower") << "Hello World" << -30 << Qt::ElideRight << false;
    QTest::newRow("much narrower, elided left") << "Hello World" << -30 << Qt::ElideLeft << false;
    QTest::newRow("wide room") << "Hi" << 40 << Qt::ElideRight << true;
}

// What is drawn is the whole text when it fits, else the text elided to the room.
void tst_StyleDrawHelpers::iconAndTextFit()
{
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(Qt::TextElideMode, elideMode);
    QFETCH(bool, fits);

    QImage image = blankImage(QSize(200, 30));
    QImage expected = image;
    QPainter painter(&image);
    // The metrics come from the painter so that they use the resolution of the image being
    // painted, not that of a screen.
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect rect(2, 2, metrics.boundingRect(text).width() + extra, 24);

    // Starting from the opposite of the expected result makes the test fail if the helper never
    // writes the flag.
    bool fitted = !fits;
    const QRect room = kvr_paint_icon_and_text(painter, Qt::LeftToRight, QPalette(), rect, QIcon(), QSize(16, 16), true,
                                               Qt::AlignLeft, text, Qt::AlignLeft, elideMode, 4, &fitted, QString(),
                                               Qt::CaseSensitive);
    painter.end();
    // A null icon takes no room, not even the spacing of 4, so the returned text area is the whole
    // rectangle.
    QCOMPARE(room, rect);
    QCOMPARE(fitted, fits);

    QPainter reference(&expected);
    const QString shown = fits ? text : metrics.elidedText(text, elideMode, rect.width());
    // Makes sure the narrow rows really shorten the text. At extra 0 that may not happen: the
    // helper reports no fit by the bounding width, while elidedText measures in its own way and
    // may return the text unchanged.
    QVERIFY(fits || shown != text || extra == 0);
    // The reference is centred vertically although the helper was passed only AlignLeft, so the
    // helper has to add the vertical centring itself.
    reference.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    reference.end();
    QCOMPARE(image, expected);
}

// Each row makes the second measurement wider by a single cause: point size, weight or device
// resolution. The text and the rectangle stay the same, so a width remembered by text alone would
// give the wrong answer in every row.
void tst_StyleDrawHelpers::iconAndTextMeasuresEachFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("dpi");

    QTest::newRow("larger") << 14 << false << 96;
    QTest::newRow("bold") << 9 << true << 96;
    QTest::newRow("higher resolution") << 9 << false << 192;
}

// The same text measured first in one font, then in a wider one (or at a
// higher resolution) in a room that fits only the first: the second is elided.
void tst_StyleDrawHelpers::iconAndTextMeasuresEachFont()
{
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(int, dpi);

    const QString text = QStringLiteral("Hello World");
    QFont first = QApplication::font();
    first.setPointSize(9);
    QImage image = blankImage(QSize(300, 60));
    QPainter painter(&image);
    painter.setFont(first);
    // One pixel more than the bounding width is the smallest room that fits the first font.
    const QRect rect(2, 2, painter.fontMetrics().boundingRect(text).width() + 1, 50);
    bool fits = false;
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, QPalette(), rect, QIcon(), QSize(16, 16), true, Qt::AlignLeft,
                            text, Qt::AlignLeft, Qt::ElideRight, 4, &fits, QString(), Qt::CaseSensitive);
    painter.end();
    QVERIFY(fits);

    QFont second = first;
    second.setPointSize(pointSize);
    second.setBold(bold);
    QImage wider = blankImage(QSize(300, 60));
    // QImage stores its resolution in dots per metre, and an inch is 0.0254 m: 96 dpi gives 3780
    // and 192 dpi gives 7559. Point-sized fonts follow this value, so 9 points at 192 dpi are
    // about twice as wide as at 96.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    wider.setDotsPerMeterX(dotsPerMeter);
    wider.setDotsPerMeterY(dotsPerMeter);
    // Copied after the resolution is set, so the reference text is laid out at the same size and
    // the final image comparison also finds equal resolutions.
    QImage expected = wider;
    painter.begin(&wider);
    painter.setFont(second);
    const QFontMetrics metrics = painter.fontMetrics();
    // Checks the premise of the test: an equal width already counts as not fitting, hence >=.
    // Without this, a font that happens to be no wider would make the later check meaningless.
    QVERIFY(metrics.boundingRect(text).width() >= rect.width());
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, QPalette(), rect, QIcon(), QSize(16, 16), true, Qt::AlignLeft,
                            text, Qt::AlignLeft, Qt::ElideRight, 4, &fits, QString(), Qt::CaseSensitive);
    painter.end();
    // The flag still held true from the first call, so a false here must have been written by the
    // second one.
    QVERIFY(!fits);

    QPainter reference(&expected);
    reference.setFont(second);
    reference.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       metrics.elidedText(text, Qt::ElideRight, rect.width()));
    reference.end();
    QCOMPARE(wider, expected);
}

// The remaining room is the rectangle less the 16-pixel icon and the spacing of 4: 100 - 20 = 80.
// The icon is centred vertically at (20 - 16) / 2 = 2, and in right-to-left layout it moves to 100
// - 16 = 84. A rectangle only as wide as the icon leaves 16 - 20 = -4, and this negative width is
// returned as it is.
void tst_StyleDrawHelpers::iconAndTextIcon_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("iconArea");
    QTest::addColumn<QRect>("room");

    QTest::newRow("left to right") << Qt::LeftToRight << QRect(0, 0, 100, 20) << QRect(0, 2, 16, 16)
                                   << QRect(20, 0, 80, 20);
    QTest::newRow("right to left") << Qt::RightToLeft << QRect(0, 0, 100, 20) << QRect(84, 2, 16, 16)
                                   << QRect(0, 0, 80, 20);
    QTest::newRow("icon fills the rectangle") << Qt::LeftToRight << QRect(0, 2, 16, 16) << QRect(0, 2, 16, 16)
                                              << QRect(20, 2, -4, 16);
}

void tst_StyleDrawHelpers::iconAndTextIcon()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QRect, rect);
    QFETCH(QRect, iconArea);
    QFETCH(QRect, room);

    const QIcon icon(filledPixmap(QSize(16, 16), Qt::red));
    QImage image = blankImage(QSize(100, 20));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    bool fits = true;
    // Text is passed only in the row without room for it. The other rows draw the icon alone, so
    // that glyphs cannot disturb the comparison of red pixels.
    const QRect result =
        kvr_paint_icon_and_text(painter, direction, QPalette(), rect, icon, QSize(16, 16), true,
                                Qt::AlignLeft | Qt::AlignVCenter, room.isEmpty() ? QStringLiteral("Text") : QString(),
                                Qt::AlignLeft, Qt::ElideRight, 4, &fits, QString(), Qt::CaseSensitive);
    painter.end();
    QCOMPARE(result, room);
    // With no room left the helper must report that the text does not fit; in the other rows the
    // flag may have either value.
    QVERIFY(!fits || !room.isEmpty());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool red = image.pixel(x, y) == qRgb(255, 0, 0);
            QVERIFY2(red == iconArea.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // An empty remainder gets no text at all.
    if (room.isEmpty()) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(iconArea.contains(x, y) || qAlpha(image.pixel(x, y)) == 0);
        }
    }
}

// Each digit in the marked column stands for one character as shown, ellipsis included, with 1 for
// a highlighted one. A room of 0 means a 200-pixel rectangle and no elision; otherwise it is the
// width in characters of the fixed-pitch font.
void tst_StyleDrawHelpers::iconAndTextHighlight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<Qt::CaseSensitivity>("cs");
    QTest::addColumn<Qt::TextElideMode>("mode");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("marked");

    // Matches do not overlap: "aa" in "aaaa" is two ranges, in "aaa" one.
    const Qt::CaseSensitivity exact = Qt::CaseSensitive;
    QTest::newRow("aa in aaaa") << "aaaa" << "aa" << exact << Qt::ElideRight << 0 << "1111";
    QTest::newRow("aa in aaa") << "aaa" << "aa" << exact << Qt::ElideRight << 0 << "110";
    QTest::newRow("case sensitive") << "aAxaa" << "aa" << exact << Qt::ElideRight << 0 << "00011";
    QTest::newRow("case insensitive") << "aAxaa" << "aa" << Qt::CaseInsensitive << Qt::ElideRight << 0 << "11011";
    QTest::newRow("no match") << "bbbb" << "aa" << exact << Qt::ElideRight << 0 << "0000";

    // "abcdefghijkl" in room for eight characters shows "abcdef…",
    // "…ghijkl" or "abc…jkl". A match in the elided part marks nothing, one
    // cut by the ellipsis marks its shown part; the ellipsis is never marked.
    const QString text = QStringLiteral("abcdefghijkl");
    QTest::newRow("elided right: match shown") << text << "bc" << exact << Qt::ElideRight << 8 << "0110000";
    QTest::newRow("elided right: match elided") << text << "jk" << exact << Qt::ElideRight << 8 << "0000000";
    QTest::newRow("elided right: match cut") << text << "efg" << exact << Qt::ElideRight << 8 << "0000110";
    QTest::newRow("elided left: match at the end") << text << "kl" << exact << Qt::ElideLeft << 8 << "0000011";
    QTest::newRow("elided left: match elided") << text << "ab" << exact << Qt::ElideLeft << 8 << "0000000";
    QTest::newRow("elided middle: the start") << text << "ab" << exact << Qt::ElideMiddle << 8 << "1100000";
    QTest::newRow("elided middle: the end") << text << "kl" << exact << Qt::ElideMiddle << 8 << "0000011";
    QTest::newRow("elided middle: elided") << text << "ef" << exact << Qt::ElideMiddle << 8 << "0000000";
}

// The marker appears behind exactly the matched characters that show, in
// its own colour: the palette's selection colour (green here) marks
// nothing, so a match in a selected row stays visible.
void tst_StyleDrawHelpers::iconAndTextHighlight()
{
    QFETCH(QString, text);
    QFETCH(QString, highlight);
    QFETCH(Qt::CaseSensitivity, cs);
    QFETCH(Qt::TextElideMode, mode);
    QFETCH(int, room);
    QFETCH(QString, marked);

    QPalette palette;
    palette.setBrush(QPalette::Current, QPalette::Highlight, QColor(0, 255, 0));
    palette.setBrush(QPalette::Current, QPalette::HighlightedText, QColor(255, 0, 255));
    QImage image = blankImage(QSize(200, 30));
    QPainter painter(&image);
    QFont font = painter.font();
    // A fixed-pitch font makes every character cell equally wide, so a room given in characters
    // elides at a predictable place.
    font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect rect(0, 0, room > 0 ? metrics.horizontalAdvance(QString(room, QLatin1Char('m'))) : 200, 30);
    const QString shown = room > 0 ? metrics.elidedText(text, mode, rect.width()) : text;
    // The tables assume a certain number of visible characters. If the font in use elides
    // elsewhere, the test stops here and prints the text instead of comparing the wrong cells.
    QVERIFY2(shown.size() == marked.size(), qPrintable(shown));
    // Without an icon and with spacing 0 the text starts at x = 0, which the sampling positions
    // below rely on. The null pointer shows that the fit flag is optional.
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, palette, rect, QIcon(), QSize(), true, Qt::AlignLeft, text,
                            Qt::AlignLeft, mode, 0, nullptr, highlight, cs);
    painter.end();

    const int y = rect.center().y();
    for (int i = 0; i < shown.size(); ++i) {
        // The middle of each character cell, clear of the cell borders.
        const int x = (metrics.horizontalAdvance(shown.left(i)) + metrics.horizontalAdvance(shown.left(i + 1))) / 2;
        int marker = 0;
        // Samples 11 pixels of one column because a glyph stroke can hide the marker in some of
        // them. One pixel of the marker colour is enough to count the character as highlighted.
        for (int dy = -5; dy <= 5; ++dy) {
            marker += image.pixel(x, y + dy) == kvr_findMatchBackground().rgb();
            QVERIFY(image.pixel(x, y + dy) != qRgb(0, 255, 0));
        }
        QVERIFY2((marker > 0) == (marked.at(i) == QLatin1Char('1')),
                 qPrintable(QStringLiteral("%1 at %2 of \"%3\"").arg(marker).arg(i).arg(shown)));
    }
}

// Replacement compares red, green and blue exactly and keeps the pixel's alpha, so (10, 20, 30,
// 100) becomes (200, 100, 50, 100). Fully transparent pixels are left alone even if their colour
// matches, and a difference of 1 in one channel is no match. The helper takes the new colour
// before the old one.
void tst_StyleDrawHelpers::shadeColor()
{
    const QColor oldColor(10, 20, 30);
    const QColor newColor(200, 100, 50);
    // The format is not premultiplied, so the half-transparent and transparent pixels keep their
    // exact colour values and can be compared bit by bit.
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(10, 20, 30, 100));
    image.setPixel(2, 0, qRgba(10, 20, 30, 0));
    image.setPixel(3, 0, qRgba(10, 20, 31, 255));
    image.setPixel(4, 0, qRgba(1, 2, 3, 255));
    kvr_set_shadecolor(image, newColor, oldColor);
    QCOMPARE(image.pixel(0, 0), qRgba(200, 100, 50, 255));
    QCOMPARE(image.pixel(1, 0), qRgba(200, 100, 50, 100));
    QCOMPARE(image.pixel(2, 0), qRgba(10, 20, 30, 0));
    QCOMPARE(image.pixel(3, 0), qRgba(10, 20, 31, 255));
    QCOMPARE(image.pixel(4, 0), qRgba(1, 2, 3, 255));

    // An indexed image keeps its indexes; the matching table entry changes.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(10, 20, 30, 255), qRgba(1, 2, 3, 255)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    kvr_set_shadecolor(indexed, newColor, oldColor);
    QCOMPARE(indexed.format(), QImage::Format_Indexed8);
    QCOMPARE(indexed.pixelIndex(0, 0), 0);
    QCOMPARE(indexed.pixelIndex(1, 0), 1);
    QCOMPARE(indexed.pixel(0, 0), qRgba(200, 100, 50, 255));
    QCOMPARE(indexed.pixel(1, 0), qRgba(1, 2, 3, 255));
}

// The search covers descendants, not the root itself, and accepts derived classes. A QLabel is a
// QFrame, so both names lead to the same label. Class names are given in full, with their
// namespace.
void tst_StyleDrawHelpers::findChildWidget_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("expected");

    // The timer is the first direct child and inherits QObject: the search stops there.
    QTest::newRow("first direct child is no widget") << QByteArray("QObject") << QString();
    QTest::newRow("direct child") << QByteArray("QWidget") << "a";
    QTest::newRow("depth first") << QByteArray("QLabel") << "deep";
    QTest::newRow("base class") << QByteArray("QFrame") << "deep";
    QTest::newRow("family class") << QByteArray("Kavrin::TestPanel") << "panel";
    QTest::newRow("absent") << QByteArray("QPushButton") << QString();
}

void tst_StyleDrawHelpers::findChildWidget()
{
    QFETCH(QByteArray, className);
    QFETCH(QString, expected);

    // root: timer, a (b (deep label)), c (label, panel)
    QWidget root;
    // Creation order is part of the test, since Qt lists children in the order they were added.
    // The timer has to come first for the QObject row, and a before c so that the nested label is
    // reached ahead of the shallow one.
    new QTimer(&root);
    auto *a = new QWidget(&root);
    a->setObjectName(QStringLiteral("a"));
    auto *b = new QWidget(a);
    (new QLabel(b))->setObjectName(QStringLiteral("deep"));
    auto *c = new QWidget(&root);
    (new QLabel(c))->setObjectName(QStringLiteral("shallow"));
    (new TestPanel)->setParent(c);
    // TestPanel declares no constructor that takes a parent, so it was attached with setParent and
    // is fetched again here to be named.
    c->findChild<TestPanel *>()->setObjectName(QStringLiteral("panel"));

    QWidget *found = kvr_findChildWidget(&root, className.constData());
    QCOMPARE(found ? found->objectName() : QString(), expected);
    QCOMPARE(kvr_findChildWidget(nullptr, className.constData()), nullptr);
    QCOMPARE(kvr_findChildWidget(&root, nullptr), nullptr);
}

void tst_StyleDrawHelpers::widgetClassName()
{
    TestPanel panel;
    QLabel label;
    // The namespace is dropped from the result, unlike in kvr_findChildWidget, where the lookup
    // uses the qualified name.
    QCOMPARE(kvr_widgetClassName(&panel), QStringLiteral("TestPanel"));
    QCOMPARE(kvr_widgetClassName(&label), QStringLiteral("QLabel"));
    QCOMPARE(kvr_widgetClassName(nullptr), QString());
}

// The percentage is added to 100 and used as in QColor::lighter. Grey 60 gives (180 - 60) / 6 =
// 20, so 60 * 1.2 = 72. Grey 240 would give a negative value and falls back to 1, so 240 * 1.01 =
// 242.
void tst_StyleDrawHelpers::scrollBarButtonColor_data()
{
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("expected");

    // Light buttons are lightened by the minimum 1 %, dark ones by (180 - grey) / 6 %.
    QTest::newRow("light grey") << QColor(240, 240, 240) << QColor(242, 242, 242);
    QTest::newRow("dark grey") << QColor(60, 60, 60) << QColor(72, 72, 72);
    // grey 93: lighter(114) takes the value to 245, then saturation 255 drops to 191.
    QTest::newRow("blue") << QColor(0, 120, 215) << QColor::fromHsv(QColor(0, 120, 215).hue(), 191, 245);
}

void tst_StyleDrawHelpers::scrollBarButtonColor()
{
    QFETCH(QColor, button);
    QFETCH(QColor, expected);
    QPalette palette;
    palette.setColor(QPalette::Button, button);
    // Must follow the call above, which sets the role in all colour groups. The red then shows up
    // in the result if the helper reads the disabled group.
    palette.setColor(QPalette::Disabled, QPalette::Button, Qt::red);
    const QColor color = kvr_scrollBarButtonColor(palette);
    // Both sides are converted to RGB because QColor's equality also compares the colour model,
    // and the blue row's expected value is built in HSV.
    QCOMPARE(color.toRgb(), expected.toRgb());
    QCOMPARE(color.alpha(), 255);
}

// The expected colour tells which icon variant was chosen: red for normal, yellow for on, green
// for active and blue for disabled. Active needs both the pointer over the button and auto-raise;
// without State_Enabled the disabled variant wins even then.
void tst_StyleDrawHelpers::toolButtonIconPixmap_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("rectSize");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QSize>("pixelSize");

    const int enabled = QStyle::State_Enabled;
    const int hover = QStyle::State_MouseOver | QStyle::State_AutoRaise;
    QTest::newRow("normal") << "" << enabled << QSize(40, 40) << QColor(Qt::red) << QSize(16, 16);
    QTest::newRow("on") << "" << (enabled | QStyle::State_On) << QSize(40, 40) << QColor(Qt::yellow) << QSize(16, 16);
    QTest::newRow("hover on an auto-raise button") << "" << (enabled | hover) << QSize(40, 40) << QColor(Qt::green)
                                                   << QSize(16, 16);
    QTest::newRow("hover alone") << "" << (enabled | int(QStyle::State_MouseOver)) << QSize(40, 40)
                                 << QColor(Qt::red) << QSize(16, 16);
    QTest::newRow("disabled") << "" << hover << QSize(40, 40) << QColor(Qt::blue) << QSize(16, 16);
    // Bounded by a small rectangle, then brought back up to the icon size.
    QTest::newRow("small rectangle") << "" << enabled << QSize(10, 10) << QColor(Qt::red) << QSize(16, 16);
    // The size is in device pixels: 16 logical pixels at ratio 1.5 make 24.
    QTest::newRow("device pixel ratio 1.5") << "dpr150.json" << enabled << QSize(40, 40) << QColor(Qt::red)
                                            << QSize(24, 24);
}

void tst_StyleDrawHelpers::toolButtonIconPixmap()
{
    QFETCH(QString, fixture);
    if (!fixture.isEmpty())
        VH_ON_SCREENS(fixture, false);
    QFETCH(int, state);
    QFETCH(QSize, rectSize);
    QFETCH(QColor, color);
    QFETCH(QSize, pixelSize);

    QIcon icon;
    // Size 24 exists for the ratio of 1.5, because QIcon does not enlarge a pixmap beyond the
    // sizes it holds.
    for (const int size : {16, 24}) {
        icon.addPixmap(filledPixmap(QSize(size, size), Qt::red), QIcon::Normal, QIcon::Off);
        icon.addPixmap(filledPixmap(QSize(size, size), Qt::yellow), QIcon::Normal, QIcon::On);
        icon.addPixmap(filledPixmap(QSize(size, size), Qt::green), QIcon::Active, QIcon::Off);
        icon.addPixmap(filledPixmap(QSize(size, size), Qt::blue), QIcon::Disabled, QIcon::Off);
    }
    QWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    const QPixmap pixmap = kvr_toolButtonIconPixmap(icon, QRect(QPoint(3, 3), rectSize), QSize(16, 16),
                                                    QStyle::State(state), &widget);
    QCOMPARE(pixmap.size(), pixelSize);
    QCOMPARE(pixmap.toImage().pixelColor(pixelSize.width() / 2, pixelSize.height() / 2), color);
    QVERIFY(kvr_toolButtonIconPixmap(QIcon(), QRect(0, 0, 40, 40), QSize(16, 16), QStyle::State(state), &widget)
                .isNull());
}

void tst_StyleDrawHelpers::clickLightLifecycle()
{
    CountingWidget widget;
    widget.resize(60, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    // The helper creates the animation as a child of the widget, so findChildren can reach it and
    // the widget's destruction would take it along.
    kvr_clickLight(&widget);
    const QList<ClickLightAnimation *> first = widget.findChildren<ClickLightAnimation *>();
    QCOMPARE(first.size(), 1);
    ClickLightAnimation *animation = first.constFirst();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->duration(), 1000);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InCirc);

    // Each step of the ring repaints the widget.
    QCoreApplication::processEvents();
    // Read after the pending events are handled, so repaints left over from showing the widget are
    // not mistaken for the one caused by the animation step.
    const int paints = widget.paints;
    animation->setCurrentTime(500);
    // Repaint requests are delivered through the event loop, so the check retries instead of
    // looking once.
    QTRY_VERIFY(widget.paints > paints);

    // A second click restarts the same ring from the start.
    kvr_clickLight(&widget);
    QCOMPARE(widget.findChildren<ClickLightAnimation *>(), first);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    // The animation keeps running in real time, so the test asks for less than the 500 set before,
    // not for exactly 0.
    QVERIFY(animation->currentTime() < 500);

    // At its end the ring removes itself.
    QPointer<ClickLightAnimation> guard(animation);
    // Reaching the full duration stops the animation. It is then deleted, so from the next line on
    // neither animation nor the list in first may be dereferenced; the guard is the pointer that
    // turns null.
    animation->setCurrentTime(1000);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(widget.findChildren<ClickLightAnimation *>().isEmpty());
}

void tst_StyleDrawHelpers::clickLightRunsOut()
{
    QWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    kvr_clickLight(&widget);
    QPointer<ClickLightAnimation> animation = widget.findChild<ClickLightAnimation *>();
    QVERIFY(animation);
    // Here the animation runs by its own timer for its 1000 ms, without being moved by hand. The
    // long timeout leaves room for a slow machine and does not delay a passing run.
    QTRY_VERIFY_WITH_TIMEOUT(animation.isNull(), 10000);
}

// The base opacity is 0.3 for dark pens and 0.5 for light ones, and pressing adds 0.2 to either.
void tst_StyleDrawHelpers::paintLight_data()
{
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("opacity");

    QTest::newRow("dark text") << QColor(Qt::black) << false << 0.3;
    QTest::newRow("dark text, pressed") << QColor(Qt::black) << true << 0.5;
    QTest::newRow("light text") << QColor(Qt::white) << false << 0.5;
    QTest::newRow("light text, pressed") << QColor(Qt::white) << true << 0.7;
}

// Under the pointer the spot has the pen's colour at half alpha, times the opacity.
void tst_StyleDrawHelpers::paintLight()
{
    QFETCH(QColor, pen);
    QFETCH(bool, pressed);
    QFETCH(double, opacity);

    QWidget widget;
    widget.resize(60, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QPoint pointer(20, 15);
    QCursor::setPos(widget.mapToGlobal(pointer));
    // The window system may move the cursor with a delay, so the test waits until the position
    // read back matches before painting.
    QTRY_COMPARE(widget.mapFromGlobal(QCursor::pos()), pointer);
    if (pressed)
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, pointer);

    QImage image = blankImage(widget.size());
    QPainter painter(&image);
    painter.setPen(pen);
    kvr_paintLight(&widget, &painter, widget.rect());
    painter.end();

    const QColor spot = image.pixelColor(pointer);
    // For opacity 0.3 the expected alpha is 128 / 255 * 0.3, about 0.15, and for 0.5 it is 0.25.
    // The tolerance of 0.02 absorbs 8-bit rounding and still separates neighbouring rows.
    QVERIFY2(qAbs(spot.alphaF() - 128.0 / 255 * opacity) < 0.02, qPrintable(QString::number(spot.alphaF())));
    QCOMPARE(spot.red(), pen.red());
    // The outermost pixel ring stays clear.
    QCOMPARE(qAlpha(image.pixel(0, 15)), 0);
    QCOMPARE(qAlpha(image.pixel(59, 15)), 0);
    QVERIFY(qAlpha(image.pixel(1, 15)) > 0);

    // A running ring changes the light away from the pointer.
    kvr_clickLight(&widget);
    auto *animation = widget.findChild<ClickLightAnimation *>();
    // Pausing keeps the timer from moving the animation, and 900 stays below the 1000 at which it
    // would delete itself. With the InCirc curve the eased progress at that time is about 0.56,
    // not 0.9.
    animation->pause();
    animation->setCurrentTime(900);
    QImage ringed = blankImage(widget.size());
    QPainter ringPainter(&ringed);
    ringPainter.setPen(pen);
    kvr_paintLight(&widget, &ringPainter, widget.rect());
    ringPainter.end();
    QVERIFY(ringed != image);
    QCOMPARE(ringed.pixelColor(pointer), spot);
    // The button is held until both images are painted, because the pressed state changes the
    // opacity and the spot under the pointer is compared between them.
    if (pressed)
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, pointer);
}

// Unlike the area light, the frame light applies its opacity to the pen's colour at full alpha, so
// the expected alpha equals the opacity itself.
void tst_StyleDrawHelpers::paintLightFrame_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("opacity");

    QTest::newRow("hover") << false << 0.5;
    QTest::newRow("pressed") << true << 0.8;
}

// The frame light lies in a band of two pixels along the inside of the rectangle.
void tst_StyleDrawHelpers::paintLightFrame()
{
    QFETCH(bool, pressed);
    QFETCH(double, opacity);

    QWidget widget;
    widget.resize(60, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Lies inside the two-pixel band, at its inner column, so the brightest point of the light is
    // actually painted and can be measured.
    const QPoint pointer(1, 15);
    QCursor::setPos(widget.mapToGlobal(pointer));
    QTRY_COMPARE(widget.mapFromGlobal(QCursor::pos()), pointer);
    if (pressed)
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, pointer);

    QImage image = blankImage(widget.size());
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 255));
    kvr_paintLightFrame(&widget, &painter, widget.rect());
    painter.end();
    // Released before the checks, since a failing one returns at once and would leave the button
    // down for later tests.
    if (pressed)
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, pointer);

    // The pixel's centre lies half a pixel off the gradient's centre.
    const double alpha = image.pixelColor(pointer).alphaF();
    // The offset of half a pixel in x and y is a distance of about 0.71, some 2 % of the radius of
    // 30, so the measured alpha is slightly off the peak value.
    QVERIFY2(qAbs(alpha - opacity) < 0.04, qPrintable(QString::number(alpha)));
    QVERIFY(qAlpha(image.pixel(0, 15)) > 0);
    QVERIFY(qAlpha(image.pixel(5, 0)) > 0);
    // The points at x = 2 are the first pixels past the band. They stay clear although they are
    // next to the pointer, so the light is cut off by the frame and not by distance.
    for (const QPoint inside : {QPoint(2, 15), QPoint(3, 15), QPoint(10, 10), QPoint(2, 2)})
        QCOMPARE(qAlpha(image.pixel(inside)), 0);
    // Beyond the gradient's radius (the shorter side) nothing is lit.
    QCOMPARE(qAlpha(image.pixel(59, 0)), 0);
}

// The classes with Q_OBJECT are defined in this source file, so their generated meta-object code
// has to be included below it, after the definitions.
QTEST_MAIN(tst_StyleDrawHelpers)
#include "tst_styledrawhelpers.moc"
