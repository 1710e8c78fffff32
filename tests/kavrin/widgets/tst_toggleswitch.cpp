/*
 * Checks a toggle switch from three sides: its input, its link to a QAction and the pixels that
 * the style paints for it. Input tests show the switch at its size hint and click or hover near
 * one end, where either the track or the text lies. Picture tests render it into an image and
 * compare whole images, the bounds of what differs, or contrast ratios. All of them rely on the
 * application style set once at the start, and each builds its own switch, which must be gone when
 * the test ends.
 */
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/widgets/ToggleSwitch.h"
#include "kavrin/widgets/ToggleSwitchAction.h"
#include "kavrin/widgets/ToggleSwitch_p.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QtTest/QtTest>

using namespace Kavrin;

class tst_ToggleSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void click_data();
    void click();
    void hoverOnlyOverTrack();
    void disabledSwallowsInput();
    void keyboardToggles();
    void animation_data();
    void animation();
    void setOnSameState();
    void sizeHint();
    void thinLabelsKeepTheirSize_data();
    void thinLabelsKeepTheirSize();
    void defaultAction();
    void actionInMenu();
    void rightToLeftIsMirrored();
    void offRimAndHoverShow_data();
    void offRimAndHoverShow();
    void onKnobIsLight_data();
    void onKnobIsLight();
};

namespace {

// Where a point lies along the switch: the track sits at one end, the text
// takes the rest.
enum Edge { Leading, Trailing };

// Leading is the left end and Trailing the right end whatever the layout direction, so
// right-to-left rows have to name the end where the track really is. In a switch 200 wide the
// points are x = 4 and x = 195, both 4 px in from the edge.
QPoint pointAt(const QWidget &widget, Edge edge)
{
    const int x = edge == Leading ? 4 : widget.width() - 5;
    return QPoint(x, widget.height() / 2);
}

// Fills an option from the switch's present state, as painting needs it. The tests read the hover
// flag from it or change its flags before drawing.
ToggleSwitchStyleOption optionOf(const ToggleSwitch &toggle)
{
    ToggleSwitchStyleOption option;
    toggle.kvr_d()->initStyleOption(&option);
    return option;
}

// A new image has undefined pixels, and the white ground makes two pictures of the same state
// equal pixel for pixel. render() also works on a switch that was never shown.
QImage paint(ToggleSwitch &toggle)
{
    QImage image(toggle.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    toggle.render(&image);
    return image;
}

// The size hint leaves no spare room, so the track and the text reach the two ends that pointAt()
// aims at. The text is set first because the hint depends on it.
void showSwitch(ToggleSwitch &toggle, const QString &text)
{
    toggle.setText(text);
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
}

} // namespace

void tst_ToggleSwitch::initTestCase()
{
    // The application takes ownership of the style. Building it on Fusion by name keeps sizes and
    // colours from following the platform's own style, and the drawing tests need CommonStyle for
    // its CE_ToggleSwitch element.
    QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void tst_ToggleSwitch::cleanup()
{
    // The switches and the menu are locals of their tests, so any top-level widget still alive
    // here has leaked and could take input meant for the next test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The alignment places the text, and the track takes the other end: with AlignLeft the track is on
// the right. Right to left swaps the two, so the same AlignLeft puts the track on the left.
// Alignment and edge are stored as int and cast back in click().
void tst_ToggleSwitch::click_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("edge");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("toggles");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::addRow("track") << Qt::LeftToRight << left << int(Trailing) << Qt::LeftButton << true;
    QTest::addRow("text") << Qt::LeftToRight << left << int(Leading) << Qt::LeftButton << false;
    QTest::addRow("track, right button") << Qt::LeftToRight << left << int(Trailing) << Qt::RightButton << false;
    QTest::addRow("text on the right, track") << Qt::LeftToRight << right << int(Leading) << Qt::LeftButton << true;
    QTest::addRow("text on the right, text") << Qt::LeftToRight << right << int(Trailing) << Qt::LeftButton << false;
    QTest::addRow("right to left, track") << Qt::RightToLeft << left << int(Leading) << Qt::LeftButton << true;
    QTest::addRow("right to left, text") << Qt::RightToLeft << left << int(Trailing) << Qt::LeftButton << false;
}

void tst_ToggleSwitch::click()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, alignment);
    QFETCH(int, edge);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, toggles);

    ToggleSwitch toggle;
    toggle.setLayoutDirection(direction);
    toggle.setTextAlignment(Qt::Alignment(alignment));
    showSwitch(toggle, QStringLiteral("Show the grid lines"));
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    QSignalSpy clicked(&toggle, &QAbstractButton::clicked);

    // The switch starts off, so after one click isOn() must equal the row's expectation. Press and
    // release both fall on the same point, and a click on the text must produce no signal at all,
    // not just leave the state alone.
    QTest::mouseClick(&toggle, button, Qt::NoModifier, pointAt(toggle, Edge(edge)));
    QCOMPARE(toggle.isOn(), toggles);
    QCOMPARE(toggled.count(), toggles ? 1 : 0);
    QCOMPARE(clicked.count(), toggles ? 1 : 0);

    // A second click on the same spot undoes the first.
    QTest::mouseClick(&toggle, button, Qt::NoModifier, pointAt(toggle, Edge(edge)));
    QVERIFY(!toggle.isOn());
    QCOMPARE(toggled.count(), toggles ? 2 : 0);
}

void tst_ToggleSwitch::hoverOnlyOverTrack()
{
    ToggleSwitch toggle;
    showSwitch(toggle, QStringLiteral("Snap to objects"));

    QTest::mouseMove(&toggle, pointAt(toggle, Leading));
    // The enter event arrives through the window system, hence the wait. Starting over the text
    // shows that being under the mouse is not enough for the hover flag: the pointer has to be
    // over the track.
    QTRY_VERIFY(toggle.underMouse());
    QVERIFY(!(optionOf(toggle).state & QStyle::State_MouseOver));

    QTest::mouseMove(&toggle, pointAt(toggle, Trailing));
    QVERIFY(optionOf(toggle).state & QStyle::State_MouseOver);

    QTest::mouseMove(&toggle, pointAt(toggle, Leading));
    QVERIFY(!(optionOf(toggle).state & QStyle::State_MouseOver));
}

void tst_ToggleSwitch::disabledSwallowsInput()
{
    ToggleSwitch toggle;
    showSwitch(toggle, QStringLiteral("Locked"));
    toggle.setEnabled(false);
    QSignalSpy pressed(&toggle, &QAbstractButton::pressed);

    QTest::mouseMove(&toggle, pointAt(toggle, Trailing));
    QTest::mouseClick(&toggle, Qt::LeftButton, Qt::NoModifier, pointAt(toggle, Trailing));
    QVERIFY(!toggle.isOn());
    QCOMPARE(pressed.count(), 0);
    // The move over the track must leave no trace either. A flag set while disabled would show the
    // switch as hovered when it is enabled again.
    QVERIFY(!toggle.kvr_d()->overSwitch);

    // Enabled again, the same click toggles.
    toggle.setEnabled(true);
    // Same point and same button as before, so only the disabled state can have stopped the first
    // click.
    QTest::mouseClick(&toggle, Qt::LeftButton, Qt::NoModifier, pointAt(toggle, Trailing));
    QVERIFY(toggle.isOn());
}

void tst_ToggleSwitch::keyboardToggles()
{
    ToggleSwitch toggle;
    showSwitch(toggle, QStringLiteral("Rulers"));
    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(toggle.isOn());
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(!toggle.isOn());
}

void tst_ToggleSwitch::animation_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("on");

    QTest::addRow("animated, switched on") << true << true;
    QTest::addRow("animated, switched off") << true << false;
    QTest::addRow("jumps, switched on") << false << true;
    QTest::addRow("jumps, switched off") << false << false;
}

void tst_ToggleSwitch::animation()
{
    QFETCH(bool, animated);
    QFETCH(bool, on);

    ToggleSwitch toggle;
    // Animation stays off while the two end pictures are taken, so each state is reached at once
    // and no slide is left over when the animation under test starts.
    toggle.setAnimated(false);
    toggle.setOn(!on);
    showSwitch(toggle, QStringLiteral("Guides"));
    const QImage before = paint(toggle);
    // Where the thumb ends: the state reached without animation.
    toggle.setOn(on);
    const QImage after = paint(toggle);
    // If both states looked the same, the picture comparisons below would pass without proving
    // anything.
    QVERIFY(after != before);
    toggle.setOn(!on);

    toggle.setAnimated(animated);
    toggle.setOn(on);
    ToggleSwitchPrivate *d = toggle.kvr_d();
    QCOMPARE(toggle.isOn(), on);
    if (!animated) {
        // The animation may never have been created or may exist and be stopped; both mean that
        // the thumb jumped. A progress of 0 is the resting value in either state.
        QVERIFY(!d->animation || d->animation->state() == QAbstractAnimation::Stopped);
        QCOMPARE(d->animationProgress, 0.0);
        QCOMPARE(paint(toggle), after);
        return;
    }

    // Driven by hand instead of by the clock: 200 ms, the whole travel left
    // at the start and none at the end.
    QVERIFY(d->animation);
    QCOMPARE(d->animation->state(), QAbstractAnimation::Running);
    QCOMPARE(d->animation->duration(), 200);
    // Progress is the part of the way still to go, so it starts at 1 and falls. isOn() has already
    // changed, yet the thumb is still painted away from its new end.
    QCOMPARE(d->animationProgress, 1.0);
    const QImage start = paint(toggle);
    QVERIFY(start != after);

    // After 50 of 200 ms a quarter of the way is done and 0.75 is left, so the slide is linear. No
    // event loop runs between these lines, so the clock cannot move the thumb between setting the
    // time and painting.
    d->animation->setCurrentTime(50);
    QCOMPARE(d->animationProgress, 0.75);
    const QImage quarter = paint(toggle);
    QVERIFY(quarter != start);
    QVERIFY(quarter != after);

    // Setting the time to the full duration ends the animation, which stops it without waiting.
    // The picture must then match the one reached without animation exactly.
    d->animation->setCurrentTime(200);
    QCOMPARE(d->animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(d->animationProgress, 0.0);
    QCOMPARE(paint(toggle), after);

    // A change while the thumb still slides starts over from the other end.
    toggle.setOn(!on);
    // Halfway, 0.5 of the travel is left. Switching back sets progress to 1.0 and time to 0, so
    // the slide does not continue from the middle.
    d->animation->setCurrentTime(100);
    toggle.setOn(on);
    QCOMPARE(d->animationProgress, 1.0);
    QCOMPARE(d->animation->currentTime(), 0);
}

void tst_ToggleSwitch::setOnSameState()
{
    ToggleSwitch toggle;
    QAction action(QStringLiteral("Grid"));
    action.setCheckable(true);
    toggle.setDefaultAction(&action);
    // The action also sets the switch's text, so this call comes after setDefaultAction(). The
    // spies are created later still and do not count the changes made by the setup.
    showSwitch(toggle, QStringLiteral("Grid"));
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    QSignalSpy actionChanged(&action, &QAction::changed);

    toggle.setOn(false);
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(actionChanged.count(), 0);
    // The animation object is created by the first real change, so a null pointer proves that
    // setting the same state did not get as far as starting one.
    QVERIFY(!toggle.kvr_d()->animation);

    toggle.setOn();
    QCOMPARE(toggled.count(), 1);
    QVERIFY(action.isChecked());
    QVERIFY(toggle.kvr_d()->animation);
    // The slide is brought to its end first. A repeated setOn(true) that wrongly started it again
    // would then show up as a state other than Stopped.
    toggle.kvr_d()->animation->setCurrentTime(200);
    toggle.setOn(true);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggle.kvr_d()->animation->state(), QAbstractAnimation::Stopped);
}

void tst_ToggleSwitch::sizeHint()
{
    ToggleSwitch toggle;
    toggle.setText(QStringLiteral("Align"));
    const QSize small = toggle.sizeHint();
    // The minimum equals the hint, so a layout cannot squeeze the switch until its text or labels
    // are cut.
    QCOMPARE(toggle.minimumSizeHint(), small);
    QVERIFY(small.width() > small.height());

    // A longer text, a larger font and wider labels each make room.
    toggle.setText(QStringLiteral("Align to the pixel grid"));
    const QSize longer = toggle.sizeHint();
    QVERIFY(longer.width() > small.width());
    // The caption stays on one line, so a longer text adds width and no height. The larger font
    // below adds both.
    QCOMPARE(longer.height(), small.height());

    QFont font = toggle.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    toggle.setFont(font);
    const QSize larger = toggle.sizeHint();
    QVERIFY(larger.width() > longer.width());
    QVERIFY(larger.height() > longer.height());
    QCOMPARE(toggle.minimumSizeHint(), larger);

    // The On label counts towards the width although the switch is off, so the widget does not
    // need to grow when it is toggled. The label goes back to "On" before the shape is changed, so
    // that the last comparison with the larger size measures the shape alone.
    toggle.setLabelOn(QStringLiteral("Switched on"));
    QVERIFY(toggle.sizeHint().width() > larger.width());

    // The shape sets the thumb: a round thumb is as tall as the track.
    toggle.setLabelOn(QStringLiteral("On"));
    toggle.setShape(ToggleSwitch::ShapeRectangle);
    QVERIFY(toggle.sizeHint().width() < larger.width());
}

void tst_ToggleSwitch::thinLabelsKeepTheirSize_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("alignment");
    // These shapes are each measured against ShapeCircle, with the text on both sides, because the
    // label has to stay clear of the track on whichever side it lands.
    for (const int shape : {1, 3, 5}) {
        QTest::addRow("shape %d, text on the left", shape) << shape << int(Qt::AlignLeft);
        QTest::addRow("shape %d, text on the right", shape) << shape << int(Qt::AlignRight);
    }
}

// A thin track's On label has the letters of the full shapes' labels, whole,
// clear of the track and thumb.
void tst_ToggleSwitch::thinLabelsKeepTheirSize()
{
    QFETCH(int, shape);
    QFETCH(int, alignment);
    // The label's ink: what the On label adds to a switch of the same size.
    struct Ink
    {
        QRect label;
        QRect track;
        QSize size;
    };
    // Paints the switch without and with its On label and takes the bounds of the pixels that
    // differ, which finds the label without knowing where the style puts it. Pictures of different
    // sizes cannot be compared; the bounds then stay empty and the checks on them below fail.
    const auto inkOf = [&](int switchShape) {
        QImage images[2];
        QSize size;
        for (const bool labelled : {false, true}) {
            ToggleSwitch toggle;
            toggle.setAnimated(false);
            toggle.setShape(ToggleSwitch::Shape(switchShape));
            toggle.setTextAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
            // "Off" is the wider label either way, so both switches are as wide.
            toggle.setLabelOn(labelled ? QStringLiteral("On") : QString());
            // Only an On switch paints the On label. Animation is off, so the thumb is at its end
            // in both pictures and does not count as a difference.
            toggle.setOn(true);
            toggle.resize(toggle.sizeHint());
            size = toggle.size();
            images[labelled] = paint(toggle);
        }
        Ink ink{QRect(), QRect(), size};
        if (images[0].size() != images[1].size())
            return ink;
        // Each differing pixel is united into the rectangle as a 1 by 1 square. Uniting with an
        // empty rectangle gives the other one, so the first hit needs no special case.
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x)
                if (images[0].pixel(x, y) != images[1].pixel(x, y))
                    ink.label |= QRect(x, y, 1, 1);
        // The track and thumb: all the bare switch paints on its ground (its
        // corner, inside the frame), as it has no caption.
        const QRgb ground = images[0].pixel(0, 0);
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x)
                if (images[0].pixel(x, y) != ground)
                    ink.track |= QRect(x, y, 1, 1);
        return ink;
    };
    const Ink full = inkOf(ToggleSwitch::ShapeCircle);
    const Ink thin = inkOf(shape);
    QVERIFY(!full.label.isEmpty());
    QVERIFY2(!thin.label.isEmpty(), "no label");
    // The same letters: as tall and as wide as on the full track.
    QVERIFY2(qAbs(thin.label.height() - full.label.height()) <= 1,
             qPrintable(QStringLiteral("%1 px tall, %2 on the full track").arg(thin.label.height()).arg(full.label.height())));
    // One pixel of tolerance allows for smoothed letter edges that fall differently on the pixel
    // grid.
    QVERIFY2(qAbs(thin.label.width() - full.label.width()) <= 1,
             qPrintable(QStringLiteral("%1 px wide, %2 on the full track").arg(thin.label.width()).arg(full.label.width())));
    // Beside the track, not over its outline, and not cut at the widget's edge.
    QVERIFY(!thin.track.isEmpty());
    // right() is the last column inside a QRect, so the strict comparison means that label and
    // track do not share even one column.
    QVERIFY2(thin.label.right() < thin.track.left() || thin.label.left() > thin.track.right(),
             qPrintable(QStringLiteral("label %1-%2, track %3-%4").arg(thin.label.left()).arg(thin.label.right())
                            .arg(thin.track.left()).arg(thin.track.right())));
    // The outermost row or column on each side must stay free of ink, since a letter cut off by
    // the widget's edge would touch it. In a switch 80 wide the label may end at column 78 at the
    // latest.
    QVERIFY(thin.label.left() > 0 && thin.label.right() < thin.size.width() - 1);
    QVERIFY(thin.label.top() > 0 && thin.label.bottom() < thin.size.height() - 1);
}

void tst_ToggleSwitch::defaultAction()
{
    // The action is declared before the switch, so it is destroyed after it and the switch does
    // not outlive its action.
    QAction action(QStringLiteral("&Rulers"));
    action.setCheckable(true);
    action.setChecked(true);
    action.setToolTip(QStringLiteral("Show rulers"));
    ToggleSwitch toggle(&action, nullptr);
    QCOMPARE(toggle.defaultAction(), &action);
    QVERIFY(toggle.actions().contains(&action));
    QVERIFY(toggle.isOn());
    // An action without an icon text of its own derives one from its text and drops the mnemonic
    // mark, so "&Rulers" shows as "Rulers".
    QCOMPARE(toggle.text(), action.iconText());
    QCOMPARE(toggle.toolTip(), QStringLiteral("Show rulers"));

    // State passes from the action to the switch here, enabled state included, and from the switch
    // to the action further down.
    action.setChecked(false);
    QVERIFY(!toggle.isOn());
    action.setEnabled(false);
    QVERIFY(!toggle.isEnabled());
    action.setEnabled(true);

    toggle.setOn(true);
    QVERIFY(action.isChecked());

    // Removed, the action no longer reaches the switch.
    toggle.removeAction(&action);
    // Removing the default action also clears it. The switch was turned on just before, so its
    // staying on while the action goes off shows that the link is cut.
    QCOMPARE(toggle.defaultAction(), nullptr);
    action.setChecked(false);
    QVERIFY(toggle.isOn());
}

void tst_ToggleSwitch::actionInMenu()
{
    QMenu menu;
    auto *action = new ToggleSwitchAction(QStringLiteral("Simplified ribbon"), &menu);
    menu.addAction(action);
    // popup() returns at once, where exec() would block the test. The menu owns the action, and
    // the switch that shows it is found as a child of the menu.
    menu.popup(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto *toggle = menu.findChild<ToggleSwitch *>();
    QVERIFY(toggle);
    QCOMPARE(toggle->text(), QStringLiteral("Simplified ribbon"));
    QCOMPARE(toggle->textAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(!toggle->isOn());

    action->setChecked(true);
    QVERIFY(toggle->isOn());
    action->setChecked(false);
    QVERIFY(!toggle->isOn());

    // The spy starts after the changes made in code, so it counts the click alone. One signal
    // means that switch and action do not send the change back and forth.
    QSignalSpy toggled(action, &QAction::toggled);
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, pointAt(*toggle, Trailing));
    QVERIFY(toggle->isOn());
    QVERIFY(action->isChecked());
    QCOMPARE(toggled.count(), 1);
    menu.close();
}

// Right to left, an On switch drew its thumb at the right as left to right
// does: it is the mirror image, the thumb at the left.
void tst_ToggleSwitch::rightToLeftIsMirrored()
{
    const auto draw = [](Qt::LayoutDirection direction) {
        ToggleSwitch toggle;
        // A slide would be caught with the thumb still near its starting end and spoil the
        // comparison of the two directions.
        toggle.setAnimated(false);
        // Without the track's label, whose letters are not mirrored.
        toggle.setVisibleLabels(false);
        toggle.setLayoutDirection(direction);
        toggle.setOn(true);
        toggle.resize(toggle.sizeHint());
        return paint(toggle);
    };
    const QImage ltr = draw(Qt::LeftToRight);
    const QImage rtl = draw(Qt::RightToLeft);
    QCOMPARE(rtl.size(), ltr.size());
    // Counts the pixels whose red, green and blue differ by more than 60 in sum. The comparison
    // binds weaker than the additions, so each pixel adds 0 or 1, and slight differences in
    // smoothed edges are ignored.
    const auto differing = [](const QImage &a, const QImage &b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                count += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 60;
            }
        }
        return count;
    };
    // In a picture of 800 pixels more than 80 must differ between the two directions, while at
    // most 26 may differ from the flipped left-to-right picture. The first check keeps the second
    // from passing on a switch that looks symmetrical.
    const int all = ltr.width() * ltr.height();
    QVERIFY2(differing(rtl, ltr) * 10 > all, "right to left looks as left to right");
    QVERIFY2(differing(rtl, ltr.mirrored(true, false)) * 30 < all, "right to left is not the mirror image");
}

void tst_ToggleSwitch::offRimAndHoverShow_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("dark");
    for (int shape = 0; shape <= 5; ++shape) {
        QTest::addRow("shape %d, light", shape) << shape << false;
        QTest::addRow("shape %d, dark", shape) << shape << true;
    }
}

// Off, the track stands out 3:1 from what it stands on, along its long
// sides too (a rim smoothed over two rows came out 2.1:1); under the pointer
// it changes visibly and never grows fainter (the plain highlight only
// changed the rim's hue, 1.05:1, and on a dark ground weakened it).
void tst_ToggleSwitch::offRimAndHoverShow()
{
    QFETCH(int, shape);
    QFETCH(bool, dark);
    ToggleSwitch toggle;
    toggle.setAnimated(false);
    toggle.setVisibleLabels(false);
    toggle.setShape(ToggleSwitch::Shape(shape));
    // The palette is set before the size hint and the ground colour are read. The light rows keep
    // the switch's own palette.
    if (dark) {
        QPalette palette = toggle.palette();
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
        palette.setColor(QPalette::Mid, QColor(0x4a, 0x4a, 0x4a));
        palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
        palette.setColor(QPalette::Highlight, QColor(0x1e, 0x5a, 0x80));
        palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        palette.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
        toggle.setPalette(palette);
    }
    toggle.resize(toggle.sizeHint());
    const QColor ground = toggle.palette().color(QPalette::Window);
    // Hover is set in the option and not by moving a pointer. Clearing both flags first keeps a
    // real pointer over the switch from changing the resting picture, so the two images differ by
    // this one flag.
    const auto draw = [&](bool hover) {
        ToggleSwitchStyleOption option = optionOf(toggle);
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
        if (hover)
            option.state |= QStyle::State_MouseOver;
        QImage image(toggle.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        QPainter painter(&image);
        // The element number belongs to CommonStyle and is not one of QStyle's own, hence the
        // cast.
        toggle.style()->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, &toggle);
        return image;
    };
    const QImage rest = draw(false);
    const QImage hover = draw(true);
    // A column across the track's long sides, clear of the thumb at the start.
    const int x = toggle.width() * 3 / 4;
    double restEdge = 0;
    double hoverEdge = 0;
    double change = 0;
    // Takes the strongest contrast found anywhere down the column, so the rim may lie in any row.
    // The change is measured row by row between the two pictures, so a rim that merely looked
    // different elsewhere would not count.
    for (int y = 0; y < rest.height(); ++y) {
        const QColor r = rest.pixelColor(x, y);
        const QColor h = hover.pixelColor(x, y);
        restEdge = qMax(restEdge, StyleHelper::contrastRatio(r, ground));
        hoverEdge = qMax(hoverEdge, StyleHelper::contrastRatio(h, ground));
        change = qMax(change, StyleHelper::contrastRatio(r, h));
    }
    QVERIFY2(restEdge >= 3.0, qPrintable(QStringLiteral("off %1:1").arg(restEdge)));
    QVERIFY2(hoverEdge >= restEdge, qPrintable(QStringLiteral("hover %1:1, off %2:1").arg(hoverEdge).arg(restEdge)));
    QVERIFY2(change >= 1.4, qPrintable(QStringLiteral("hover %1:1 from off").arg(change)));
}

// The dark base is run through all shapes, the light one through a single shape. Base is also used
// as the window colour, so it is the ground the switch stands on as well.
void tst_ToggleSwitch::onKnobIsLight_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("highlight");
    // The black look: a dark knob colour on a mid blue, where the ink
    // farthest from the track is black.
    for (int shape = 0; shape <= 5; ++shape)
        QTest::addRow("shape %d, black look", shape) << shape << QColor(0x40, 0x40, 0x40) << QColor(0x00, 0x7a, 0xcc);
    QTest::addRow("shape 4, light look") << 4 << QColor(0xee, 0xee, 0xee) << QColor(0x2b, 0x57, 0x9a);
}

// On, the knob is a light disc on the track, 3:1 from it: black on the
// black look's blue read as a hole in the track.
void tst_ToggleSwitch::onKnobIsLight()
{
    QFETCH(int, shape);
    QFETCH(QColor, base);
    QFETCH(QColor, highlight);
    ToggleSwitch toggle;
    toggle.setAnimated(false);
    toggle.setVisibleLabels(false);
    toggle.setShape(ToggleSwitch::Shape(shape));
    QPalette palette = toggle.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::Dark, QColor(0x5f, 0x5f, 0x5f));
    toggle.setPalette(palette);
    toggle.setOn(true);
    toggle.resize(toggle.sizeHint());
    ToggleSwitchStyleOption option = optionOf(toggle);
    // The focus flag goes too, since a focus mark could fall on one of the two sampled pixels.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    // The switch alone, filling the picture inside the frame.
    option.text.clear();
    // The rectangle is the switch plus the frame on each side, so the switch starts at (f, f).
    // With f = 2 and a switch of 40 by 20 the picture is 44 by 24; the track is read at x = 12 and
    // the knob at x = 35, both at half height.
    const int f = toggle.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &toggle);
    option.rect = QRect(QPoint(0, 0), option.switchSize + QSize(2 * f, 2 * f));
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(base);
    QPainter painter(&image);
    toggle.style()->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, &toggle);
    // Painting is ended before the pixels are read, so all of it has reached the image.
    painter.end();
    const int y = image.height() / 2;
    const QColor track = image.pixelColor(f + option.switchSize.width() / 4, y);
    const QColor knob = image.pixelColor(image.width() - 1 - f - option.switchSize.height() / 3, y);
    // The track must be close to the highlight colour. This also confirms that the first sample
    // hit the track, without which the knob's contrast would be measured against something else.
    QVERIFY2(StyleHelper::contrastRatio(track, highlight) < 1.5, qPrintable(track.name()));
    QVERIFY2(StyleHelper::contrastRatio(knob, track) >= 3.0,
             qPrintable(QStringLiteral("knob %1 on track %2").arg(knob.name(), track.name())));
    // A contrast ratio is the same whichever colour is lighter, so a black knob could pass the
    // check above. This one settles the direction.
    QVERIFY2(knob.lightnessF() > track.lightnessF(),
             qPrintable(QStringLiteral("knob %1 darker than track %2").arg(knob.name(), track.name())));
}

// Creates the QApplication before any slot runs, which initTestCase() needs in order to set its
// style.
QTEST_MAIN(tst_ToggleSwitch)
#include "tst_toggleswitch.moc"
