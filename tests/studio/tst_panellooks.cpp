// The property panel's own widgets as a person sees them under each of the
// studio's four themes, measured from the pixels.

#include "StudioTestSupport.h"
#include "common/ImageCounts.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/AppearanceFrame.h"
#include "studio/ComponentFrame.h"
#include "studio/FixedLabel.h"
#include "studio/ShapeFrame.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHTiniToolBar.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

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
    void labelsOnTheirFieldsLine_data() { themes_data(); }
    void labelsOnTheirFieldsLine();
    void playButtonsStandOut_data() { themes_data(); }
    void playButtonsStandOut();
};

namespace {

// The strongest contrast of the button's symbol against the ground it shows
// most, and whether that symbol is still green (its hue kept).
std::pair<double, bool> symbolOnGround(QToolButton *button)
{
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = VHTest::commonestColor(shown);
    // Only the symbol's own, green pixels count: the button's rim may stand
    // out more than the symbol does.
    double best = 1.0;
    bool green = false;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.green() <= pixel.red() || pixel.green() <= pixel.blue())
                continue;
            green = true;
            best = std::max(best, Kavrin::kvr_contrastRatio(pixel, QColor(ground)));
        }
    }
    return {best, green};
}

} // namespace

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

// Each label of the shape frame sits on its field's line.
void tst_PanelLooks::labelsOnTheirFieldsLine()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    ShapeFrame frame;
    frame.setClientSizeVisible(true);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    int checked = 0;
    for (FixedLabel *label : frame.findChildren<FixedLabel *>()) {
        QWidget *field = label->buddy();
        if (!field || !label->isVisibleTo(&frame) || !field->isVisibleTo(&frame))
            continue;
        const int labelLine = label->mapTo(&frame, label->rect().center()).y();
        const int fieldLine = field->mapTo(&frame, field->rect().center()).y();
        QVERIFY2(qAbs(labelLine - fieldLine) <= 1,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(label->text()).arg(labelLine).arg(fieldLine)));
        ++checked;
    }
    QVERIFY(checked >= 8);
}

// The green play buttons of the component frame and the status panel stay
// green and stand out from their ground in every theme.
void tst_PanelLooks::playButtonsStandOut()
{
    QFETCH(int, theme);
    style()->setTheme(AdobePhotoshopStyle::Theme(theme));
    ComponentFrame frame(nullptr);
    SDDocumentStatusBarPanel status(nullptr);
    for (QWidget *host : {static_cast<QWidget *>(&frame), static_cast<QWidget *>(&status)}) {
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
    }
    for (QToolButton *button : {frame.playButton(), status.playAllButton()}) {
        QVERIFY(button);
        const auto [contrast, green] = symbolOnGround(button);
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        QVERIFY(green);
    }
}

QTEST_MAIN(tst_PanelLooks)
#include "tst_panellooks.moc"
