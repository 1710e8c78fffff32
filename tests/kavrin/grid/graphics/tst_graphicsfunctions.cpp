/*
 * Draws into small off-screen images or measures text, then compares the pixels, sizes and strings
 * that three free functions produce. The clipping and eliding checks are table driven: a _data
 * slot fills the rows, and Qt Test runs the slot of the same name once per row, where QFETCH reads
 * the columns by name. The shadow check needs no table. No window is shown, but pixmaps and font
 * metrics still rely on the application object that QTEST_MAIN creates.
 */
#include "kavrin/grid/graphics/CustomShadowEffect.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <QtTest>

using namespace Kavrin;

class tst_GraphicsFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textDocumentIsCut_data();
    void textDocumentIsCut();
    void shadowKeepsSourceSize();
    void elidedAtWords_data();
    void elidedAtWords();
};

// A document of solid black blocks, far larger than the rectangle.
void tst_GraphicsFunctions::textDocumentIsCut_data()
{
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("inked");
    // A null clip means the painter gets no clip of its own, so the ink is expected to fill the
    // rectangle exactly.
    QTest::addRow("cut at the rectangle") << QRect() << QRect(10, 10, 40, 20) << QRect(10, 10, 40, 20);
    // The clip covers columns 0 to 29 and the rectangle 10 to 49. They share 10 to 29, so the ink
    // is 20 wide, while the height stays 20.
    QTest::addRow("cut at the painter's clip") << QRect(0, 0, 30, 100) << QRect(10, 10, 40, 20) << QRect(10, 10, 20, 20);
    // The image is 100 x 100, so a rectangle starting at 80 has only 20 pixels left in each
    // direction.
    QTest::addRow("partly outside the device") << QRect() << QRect(80, 80, 60, 60) << QRect(80, 80, 20, 20);
}

void tst_GraphicsFunctions::textDocumentIsCut()
{
    QFETCH(QRect, clip);
    QFETCH(QRect, rect);
    QFETCH(QRect, inked);
    QTextDocument document;
    // A margin would leave white pixels along the top and left edges, and the ink found would then
    // be smaller than the rectangle.
    document.setDocumentMargin(0);
    document.setTextWidth(400);
    QString html;
    for (int i = 0; i < 40; ++i)
        html += QStringLiteral("<p style=\"margin:0; background-color:black\">&nbsp;</p>");
    document.setHtml(html);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read back.
        QPainter painter(&image);
        if (!clip.isNull())
            painter.setClipRect(clip);
        kvr_drawTextDocument(&painter, &document, QPalette(), rect);
    }
    // Uniting one-pixel rectangles gives the bounding box of the black pixels. It starts null, so
    // a drawing without any ink fails the comparison too.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::black))
                found |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(found, inked);
}

void tst_GraphicsFunctions::shadowKeepsSourceSize()
{
    QPixmap source(40, 30);
    source.fill(Qt::blue);
    auto *shadow = new CustomShadowEffect;
    // A shadow 12 pixels away reaches past the 40 x 30 source, so a result grown to hold it would
    // fail the size check.
    shadow->setDistance(12);
    const QPixmap result = kvr_renderPixmapWithEffect(source, shadow, 1.0);
    QCOMPARE(result.size(), source.size());
    QVERIFY(!result.isNull());
}

void tst_GraphicsFunctions::elidedAtWords_data()
{
    QTest::addColumn<QString>("text");
    // The room is what this text takes, with a pixel to spare, or none.
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("shown");
    const QString hint = QStringLiteral("Drag a column header here to group by that column");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("fits") << hint << hint << hint;
    QTest::newRow("whole words") << hint << QStringLiteral("Drag a column header") + ellipsis
                                 << QStringLiteral("Drag a column header") + ellipsis;
    // The room ends inside "header", so that word goes as a whole, together with the space before
    // it.
    QTest::newRow("between words") << hint << QStringLiteral("Drag a column head") + ellipsis
                                   << QStringLiteral("Drag a column") + ellipsis;
    QTest::newRow("first word only") << hint << QStringLiteral("Drag") + ellipsis << QStringLiteral("Drag") + ellipsis;
    // With no room for even "Drag", the text is cut inside the word instead of shrinking to a bare
    // ellipsis.
    QTest::newRow("not even the first word") << hint << QStringLiteral("Dra") + ellipsis
                                             << QStringLiteral("Dra") + ellipsis;
    QTest::newRow("one long word") << QStringLiteral("Supercalifragilistic") << QStringLiteral("Supercali") + ellipsis
                                   << QStringLiteral("Supercali") + ellipsis;
}

// A hint cut short keeps its words whole where one fits: "by that colu..."
// read as a word that is not there.
void tst_GraphicsFunctions::elidedAtWords()
{
    QFETCH(QString, text);
    QFETCH(QString, room);
    QFETCH(QString, shown);
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // The room is measured with the same metrics the function receives, so the rows do not depend
    // on which font the platform picks.
    QCOMPARE(kvr_elidedAtWords(metrics, text, metrics.horizontalAdvance(room) + 1), shown);
}

QTEST_MAIN(tst_GraphicsFunctions)
#include "tst_graphicsfunctions.moc"
