#include "kavrin/grid/graphics/CustomShadowEffect.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"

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
};

// A document of solid black blocks, far larger than the rectangle.
void tst_GraphicsFunctions::textDocumentIsCut_data()
{
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("inked");
    QTest::addRow("cut at the rectangle") << QRect() << QRect(10, 10, 40, 20) << QRect(10, 10, 40, 20);
    QTest::addRow("cut at the painter's clip") << QRect(0, 0, 30, 100) << QRect(10, 10, 40, 20) << QRect(10, 10, 20, 20);
    QTest::addRow("partly outside the device") << QRect() << QRect(80, 80, 60, 60) << QRect(80, 80, 20, 20);
}

void tst_GraphicsFunctions::textDocumentIsCut()
{
    QFETCH(QRect, clip);
    QFETCH(QRect, rect);
    QFETCH(QRect, inked);
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setTextWidth(400);
    QString html;
    for (int i = 0; i < 40; ++i)
        html += QStringLiteral("<p style=\"margin:0; background-color:black\">&nbsp;</p>");
    document.setHtml(html);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        if (!clip.isNull())
            painter.setClipRect(clip);
        kvr_drawTextDocument(&painter, &document, QPalette(), rect);
    }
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
    shadow->setDistance(12);
    const QPixmap result = kvr_renderPixmapWithEffect(source, shadow, 1.0);
    QCOMPARE(result.size(), source.size());
    QVERIFY(!result.isNull());
}

QTEST_MAIN(tst_GraphicsFunctions)
#include "tst_graphicsfunctions.moc"
