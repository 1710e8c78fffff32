// The property panel's own widgets as a person sees them under each of the
// studio's four themes, measured from the pixels.

#include "StudioTestSupport.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/AppearanceFrame.h"
#include "studio/VHTiniToolBar.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QtTest>

#include <memory>

using Kavrin::AdobePhotoshopStyle;

class tst_PanelLooks : public QObject
{
    Q_OBJECT

    static AdobePhotoshopStyle *style() { return qobject_cast<AdobePhotoshopStyle *>(QApplication::style()); }

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        auto *studio = new AdobePhotoshopStyle;
        studio->setAnimationEnabled(false);
        QApplication::setStyle(studio);
    }
    void cleanup() { StudioTest::checkMessages(); }

    void themes_data();
    void tinyBarsFramedAllRound_data() { themes_data(); }
    void tinyBarsFramedAllRound();
};

void tst_PanelLooks::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addRow("light") << int(AdobePhotoshopStyle::LightGray);
    QTest::addRow("gray") << int(AdobePhotoshopStyle::Gray);
    QTest::addRow("dark gray") << int(AdobePhotoshopStyle::DarkGray);
    QTest::addRow("black") << int(AdobePhotoshopStyle::Black);
}

// The "Outline" and "Cap" bars are framed on all four sides.
void tst_PanelLooks::tinyBarsFramedAllRound()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    AppearanceFrame frame(nullptr);
    frame.resize(frame.sizeHint().expandedTo(QSize(360, 0)));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QImage shown = frame.grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const QList<VHTiniToolBar *> bars = frame.findChildren<VHTiniToolBar *>();
    QCOMPARE(bars.size(), 2);
    for (VHTiniToolBar *bar : bars) {
        const QRect box(bar->mapTo(&frame, QPoint(0, 0)), bar->size());
        const auto at = [&](int x, int y) { return shown.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))); };
        const QColor ground = at(box.center().x(), box.top() - 2);
        const struct
        {
            const char *side;
            QPoint point;
        } sides[] = {{"top", QPoint(box.center().x(), box.top())},
                     {"bottom", QPoint(box.center().x(), box.bottom())},
                     {"left", QPoint(box.left(), box.center().y())},
                     {"right", QPoint(box.right(), box.center().y())}};
        for (const auto &side : sides) {
            const double contrast = Kavrin::kvr_contrastRatio(at(side.point.x(), side.point.y()), ground);
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(side.side)).arg(contrast)));
        }
    }
}

QTEST_MAIN(tst_PanelLooks)
#include "tst_panellooks.moc"
