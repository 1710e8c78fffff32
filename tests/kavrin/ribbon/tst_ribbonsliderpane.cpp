/*
 * Tests a slider pane with an optional minus and plus button at its ends, using its public
 * setters, simulated clicks and keys, and offscreen rendering. Functions ending in _data feed rows
 * to the test of the same name, and every test works on a pane of its own, so no state passes
 * between them. Tests that send clicks or keys first show the pane and wait until its window is
 * exposed. A recording style stands in where the result would otherwise depend on how a real style
 * measures and paints.
 */
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/styles/CommonStyle.h"

#include <QHBoxLayout>
#include <QMetaProperty>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>

#include <climits>
#include <memory>

using namespace Kavrin;

namespace {

// Answers the slider button's size and records the direction each button paints with.
class SpyStyle : public QProxyStyle
{
public:
    // A fixed base style keeps the results independent of the desktop the test runs on.
    SpyStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // The added 2 and 4 make the answer recognisable: a button that passes in 12 by 12 gets
        // back 14 by 16, so its size hint shows whether it asked the style at all.
        if (type == ContentsType(CommonStyle::CT_RibbonSliderButton))
            return size + QSize(2, 4);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The custom element is recorded and goes no further, because Fusion has no drawing for
        // it.
        if (element == PrimitiveElement(CommonStyle::PE_RibbonSliderButton)) {
            directions.append(option->direction);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because the style's drawing functions are const. Entries stand in paint order.
    mutable QList<Qt::LayoutDirection> directions;
};

QList<RibbonSliderButton *> buttons(const RibbonSliderPane &pane)
{
    return pane.findChildren<RibbonSliderButton *>();
}

RibbonSliderButton *button(const RibbonSliderPane &pane, int arrow)
{
    // The arrow is what tells the two buttons apart. The result is null when no button has it, as
    // on a pane whose scroll buttons are off.
    for (RibbonSliderButton *b : buttons(pane)) {
        if (b->arrow() == arrow)
            return b;
    }
    return nullptr;
}

} // namespace

class tst_RibbonSliderPane : public QObject
{
    Q_OBJECT

private slots:
    void steppingButtons_data();
    void steppingButtons();
    void valueAndSignals();
    void scrollButtonsOnOff_data();
    void scrollButtonsOnOff();
    void buttonLook();
    void createdByMetaType();
};

void tst_RibbonSliderPane::steppingButtons_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected");

    // A step that would leave the range is dropped, not shortened to the limit: 15 - 10 = 5 lies
    // below 10, so the position stays 15. Landing exactly on the limit is allowed, as in 20 - 10 =
    // 10.
    QTest::addRow("minus below the minimum does nothing") << 10 << 400 << 10 << 15 << false << 15;
    QTest::addRow("minus reaching the minimum") << 10 << 400 << 10 << 20 << false << 10;
    QTest::addRow("minus at the minimum") << 10 << 400 << 10 << 10 << false << 10;
    QTest::addRow("plus past the maximum does nothing") << 10 << 400 << 10 << 395 << true << 395;
    QTest::addRow("plus reaching the maximum") << 10 << 400 << 10 << 390 << true << 400;
    QTest::addRow("plus in the middle") << 10 << 400 << 25 << 100 << true << 125;
    // Here the sum itself does not fit: INT_MAX - 5 + 10 overflows an int, so the limit has to be
    // tested without computing the sum as an int. The next row is the mirror case at INT_MIN.
    QTest::addRow("plus at the top of int") << 0 << INT_MAX << 10 << INT_MAX - 5 << true << INT_MAX - 5;
    QTest::addRow("minus at the bottom of int") << INT_MIN << 0 << 10 << INT_MIN + 5 << false << INT_MIN + 5;
}

void tst_RibbonSliderPane::steppingButtons()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(int, expected);

    RibbonSliderPane pane;
    // The range comes before the position because a Qt slider bounds positions by its current
    // range, which is 0 to 99 by default. A start of 390 would not survive the other order.
    pane.setRange(minimum, maximum);
    pane.setSingleStep(step);
    pane.setSliderPosition(start);
    pane.setScrollButtons(true);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // Created after the start position is set, so that it counts the signals of the click alone.
    QSignalSpy changed(&pane, &RibbonSliderPane::valueChanged);

    RibbonSliderButton *b = button(pane, plus ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(pane.sliderPosition(), expected);
    QCOMPARE(pane.value(), expected);
    // A dropped step must be silent, while a step that is taken reports exactly one change.
    QCOMPARE(changed.size(), expected == start ? 0 : 1);
}

// Takes one pane through the values 40, 55 and 62, set by property, by dragging and by key. The
// count of change signals runs on through the stages, so their order matters.
void tst_RibbonSliderPane::valueAndSignals()
{
    RibbonSliderPane pane;
    pane.setRange(0, 100);
    QSignalSpy changed(&pane, &RibbonSliderPane::valueChanged);
    QSignalSpy moved(&pane, &RibbonSliderPane::sliderMoved);

    const QMetaProperty user = pane.metaObject()->userProperty();
    QCOMPARE(QByteArray(user.name()), QByteArray("value"));
    // setProperty returns true only for a property declared on the class. An unknown name would
    // become a dynamic property and return false.
    QVERIFY(pane.setProperty("value", 40));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), 40);
    QCOMPARE(pane.property("value").toInt(), 40);
    QVERIFY(pane.setProperty("singleStep", 7));
    QCOMPARE(pane.singleStep(), 7);

    // Moving the slider by hand reaches the pane's own signals.
    auto *slider = pane.findChild<RibbonSliderSlider *>();
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    // Qt sliders emit sliderMoved only while the slider is down, so the press must come before the
    // new position. Tracking is on by default, so the value follows during the drag and the
    // release adds no second change.
    slider->setSliderDown(true);
    pane.setProperty("sliderPosition", 55);
    slider->setSliderDown(false);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().first().toInt(), 55);
    QCOMPARE(pane.value(), 55);
    QCOMPARE(changed.size(), 2);

    // Keys on the slider step by the pane's single step.
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTest::keyClick(slider, Qt::Key_Right);
    // The step of 7 set on the pane earlier applies to the slider's keys: 55 + 7 = 62.
    QCOMPARE(pane.value(), 62);
    QCOMPARE(changed.size(), 3);
}

void tst_RibbonSliderPane::scrollButtonsOnOff_data()
{
    QTest::addColumn<QList<bool>>("calls");
    QTest::addColumn<bool>("expectPair");

    // Each list is replayed in order on a fresh pane, and the last call decides whether a pair of
    // buttons is expected.
    QTest::addRow("on") << QList<bool>{true} << true;
    QTest::addRow("on twice keeps one pair") << QList<bool>{true, true} << true;
    QTest::addRow("off, on again") << QList<bool>{true, false, true} << true;
    QTest::addRow("on, off") << QList<bool>{true, false} << false;
    QTest::addRow("off without buttons") << QList<bool>{false} << false;
    QTest::addRow("off twice") << QList<bool>{true, false, false} << false;
}

void tst_RibbonSliderPane::scrollButtonsOnOff()
{
    QFETCH(QList<bool>, calls);
    QFETCH(bool, expectPair);

    RibbonSliderPane pane;
    pane.setRange(0, 100);
    pane.setSingleStep(10);
    pane.setValue(50);
    for (bool on : calls)
        pane.setScrollButtons(on);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));

    const QList<RibbonSliderButton *> found = buttons(pane);
    QCOMPARE(found.size(), expectPair ? 2 : 0);
    auto *layout = qobject_cast<QHBoxLayout *>(pane.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->spacing(), 4);
    if (!expectPair) {
        QCOMPARE(layout->count(), 1);
        return;
    }
    // Minus, slider, plus; one click is one step, whatever came before.
    QCOMPARE(layout->count(), 3);
    auto *minus = qobject_cast<RibbonSliderButton *>(layout->itemAt(0)->widget());
    auto *plus = qobject_cast<RibbonSliderButton *>(layout->itemAt(2)->widget());
    QVERIFY(minus && plus);
    QCOMPARE(minus->arrow(), int(QStyle::PE_IndicatorArrowDown));
    QCOMPARE(plus->arrow(), int(QStyle::PE_IndicatorArrowUp));
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(layout->itemAt(2)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // Checks the real positions on screen as well as the order in the layout.
    QVERIFY(minus->geometry().right() < plus->geometry().left());
    // The clicks give 50 + 10 = 60, then 60 - 10 - 10 = 40. A connection made twice by repeated
    // switching would show here, as the first click would reach 70.
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(pane.value(), 60);
    QTest::mouseClick(minus, Qt::LeftButton);
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(pane.value(), 40);
}

void tst_RibbonSliderPane::buttonLook()
{
    // Declared before the pane so that it is destroyed after it, since setStyle does not take
    // ownership.
    SpyStyle style;
    RibbonSliderPane pane;
    pane.setScrollButtons(true);
    RibbonSliderButton *minus = button(pane, QStyle::PE_IndicatorArrowDown);
    RibbonSliderButton *plus = button(pane, QStyle::PE_IndicatorArrowUp);
    // Set on both buttons because a widget's style is not handed down to its children.
    minus->setStyle(&style);
    plus->setStyle(&style);
    // 12 by 12 at 96 DPI, as the style's answer makes it.
    QCOMPARE(minus->sizeHint(), QSize(14, 16));

    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    minus->resize(14, 16);
    plus->resize(14, 16);
    // render paints at once and needs no shown window. Minus goes first, which fixes the order of
    // the recorded directions: right to left for minus, left to right for plus.
    minus->render(&image);
    plus->render(&image);
    QCOMPARE(style.directions, (QList<Qt::LayoutDirection>{Qt::RightToLeft, Qt::LeftToRight}));
}

void tst_RibbonSliderPane::createdByMetaType()
{
    // Looking up a type by name works only if it has been registered, so a valid result also
    // proves the registration.
    const QMetaType type = QMetaType::fromName("Kavrin::RibbonSliderPane");
    QVERIFY(type.isValid());
    // create returns an untyped pointer to a default-constructed pane that the caller owns. The
    // cast to QWidget holds only while that base lies at the start of the object.
    std::unique_ptr<QWidget> widget(static_cast<QWidget *>(type.create()));
    QVERIFY(qobject_cast<RibbonSliderPane *>(widget.get()));
    QVERIFY(widget->findChild<RibbonSliderSlider *>());
}

QTEST_MAIN(tst_RibbonSliderPane)
#include "tst_ribbonsliderpane.moc"
