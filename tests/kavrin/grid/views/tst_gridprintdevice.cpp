/*
 * Runs each drawing twice, once with a painter directly on an image and once with a painter on a
 * GridPrintDevice that wraps another painter, and requires the two images to be equal. The
 * drawings travel as std::function values in the test data, so both runs execute the same code.
 * Both images start from the same blank page and painter state, which leaves the device as the
 * difference under test.
 */
#include "kavrin/grid/views/GridPrintDevice_p.h"

#include <QImage>
#include <QPainterPath>
#include <QtTest>

#include <functional>

using namespace Kavrin;

namespace {

using Drawing = std::function<void(QPainter &)>;

// The printer painter's own state while rows print: the sheet's clip, moved
// to the sheet's slice.
void prepareSheet(QPainter &painter)
{
    // The move comes first, so the clip is in moved coordinates: x 5 to 155 lands on image columns
    // -5 to 145, y 5 to 125 on rows 10 to 130.
    painter.translate(-10, 5);
    painter.setClipRect(QRect(5, 5, 150, 120));
}

QImage blank()
{
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Lets a test data column hold a Drawing; the macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Drawing)

class tst_GridPrintDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsAsThePainterItPassesTo_data();
    void drawsAsThePainterItPassesTo();
};

void tst_GridPrintDevice::drawsAsThePainterItPassesTo_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::newRow("saves, moves and clips that draw nothing") << Drawing([](QPainter &p) {
        p.save();
        p.setClipRect(QRect(0, 0, 10, 10));
        p.translate(40, 40);
        p.restore();
        p.save();
        p.translate(20, 20);
        p.setClipRect(QRect(0, 0, 60, 12));
        p.setPen(Qt::darkBlue);
        p.drawText(QRect(0, 0, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("R12C3 cut"));
        p.restore();
        p.setPen(QPen(Qt::gray, 1));
        // Runs past x = 80, where the restored clip ended, so a clip or move left over from above
        // would show here.
        p.drawLine(QLineF(20.5, 40.5, 140.5, 40.5));
    });
    QTest::newRow("clips intersected and replaced") << Drawing([](QPainter &p) {
        p.setClipRect(QRect(10, 10, 100, 50));
        // Narrows the first clip to x 30.5 to 70.5 and y 10 to 60, with edges that fall between
        // whole pixels.
        p.setClipRect(QRectF(30.5, 0, 40, 200), Qt::IntersectClip);
        p.fillRect(QRect(0, 0, 200, 150), Qt::red);
        p.setClipRegion(QRegion(QRect(60, 60, 20, 20)) + QRegion(QRect(90, 70, 30, 30)));
        p.fillRect(QRect(0, 0, 200, 150), Qt::blue);
    });
    QTest::newRow("clip switched off and on") << Drawing([](QPainter &p) {
        p.setClipRect(QRect(20, 20, 30, 30));
        p.setClipping(false);
        p.fillRect(QRect(0, 0, 200, 150), Qt::yellow);
        // Brings back the square set before clipping was switched off, so green covers only 30 by
        // 30 of the yellow.
        p.setClipping(true);
        p.fillRect(QRect(0, 0, 200, 150), Qt::darkGreen);
        p.setClipping(false);
        p.drawRect(QRect(100, 100, 80, 80));
    });
    QTest::newRow("round clip on a turned painter") << Drawing([](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(80, 60);
        p.rotate(30);
        QPainterPath round;
        round.addEllipse(QRectF(-50, -30, 100, 60));
        p.setClipPath(round);
        p.setBrush(QBrush(Qt::magenta, Qt::DiagCrossPattern));
        p.setBrushOrigin(3, 1);
        const QPointF triangle[3] = {{-60, 40}, {0, -60}, {60, 40}};
        p.drawPolygon(triangle, 3);
        p.drawEllipse(QRectF(-20, -20, 40, 30));
        QImage square(12, 12, QImage::Format_ARGB32_Premultiplied);
        square.fill(QColor(0, 128, 255, 160));
        p.drawImage(QPointF(-30, -10), square);
        p.drawPixmap(QPointF(10, -10), QPixmap::fromImage(square));
    });
    QTest::newRow("pen, background and opacity") << Drawing([](QPainter &p) {
        p.setOpacity(0.5);
        p.fillRect(QRect(10, 10, 60, 60), Qt::black);
        p.setOpacity(1.0);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::cyan);
        p.setPen(QPen(Qt::darkRed, 3, Qt::DashLine));
        p.drawLine(0, 100, 200, 100);
        const QPoint points[3] = {{20, 120}, {60, 130}, {100, 115}};
        p.drawPolyline(points, 3);
        p.drawPoints(points, 3);
    });
}

void tst_GridPrintDevice::drawsAsThePainterItPassesTo()
{
    QFETCH(Drawing, drawing);
    QImage direct = blank();
    {
        QPainter painter(&direct);
        prepareSheet(painter);
        drawing(painter);
    }
    QImage passed = blank();
    {
        QPainter painter(&passed);
        prepareSheet(painter);
        painter.save();
        GridPrintDevice device(&painter);
        QPainter rows(&device);
        // A new painter starts without a clip, so it gets the sheet's, in the outer painter's
        // logical coordinates.
        rows.setClipRect(painter.clipBoundingRect().toAlignedRect());
        drawing(rows);
        // Must come before the restore: the row painter has to finish while the outer painter's
        // saved state is still on the stack.
        rows.end();
        painter.restore();
        // The printer painter gets its own state back for what follows.
        QCOMPARE(painter.transform(), QTransform::fromTranslate(-10, 5));
        QCOMPARE(painter.clipBoundingRect(), QRectF(5, 5, 150, 120));
    }
    QCOMPARE(passed, direct);
}

QTEST_MAIN(tst_GridPrintDevice)
#include "tst_gridprintdevice.moc"
