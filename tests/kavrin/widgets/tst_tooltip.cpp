/*
 * Drives the static tool tip interface and checks lifetime, closing, placement, text handling and
 * layout of the single tip it manages. Each test shows a tip for a shared owner button, picks it
 * up through ToolTip::instance() and compares its state, reading timers and the expiry interval
 * from the private object. Closing has two stages: the tip is hidden first and instance() turns
 * null later, so tests check visibility directly but poll for the null. Icon visibility and wrap
 * mode are static settings that outlive a tip, so cleanup puts them back between tests.
 */
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/ToolTip.h"
#include "kavrin/widgets/ToolTip_p.h"

#include "kavrin/base/OffscreenScreens.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QtTest/QtTest>

using namespace Kavrin;

// Qt Test runs the private slots as tests, calling init and cleanup around every data row. A slot
// ending in _data only supplies rows to the slot of the same name and must declare its columns
// with the types QFETCH asks for.
class tst_ToolTip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void expiry_data();
    void expiry();
    void sameContentKeepsTimers();
    void emptyTextHides();
    void inputCloses_data();
    void inputCloses();
    void onlyOneTip();
    void placement_data();
    void placement();
    void placementOnTwoScreens_data();
    void placementOnTwoScreens();
    void iconsOff();
    void mnemonics_data();
    void mnemonics();
    void paintWrap();
    void titleAndIcon();

private:
    // Top-level button that the tips belong to, created afresh for each row. Deleting it is up to
    // cleanup, since it has no parent.
    QWidget *m_owner = nullptr;
};

namespace {

// Returns exactly length characters in words of five letters, with every sixth character a space,
// so that long texts have places to wrap. For length 12 the result is "abcde ghijk " with a
// trailing space. There is no ampersand in it, so mnemonic stripping leaves it alone.
QString textOf(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(i % 6 == 5 ? ' ' : 'a' + i % 26);
    return text;
}

QIcon squareIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::darkGreen);
    return QIcon(pixmap);
}

} // namespace

void tst_ToolTip::initTestCase()
{
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void tst_ToolTip::init()
{
    m_owner = new QPushButton(QStringLiteral("Owner"));
    // As a top-level window the button covers x 100 to 299 and y 100 to 159 on the screen, so the
    // points (120, 120) and (150, 120) used below lie over it.
    m_owner->setGeometry(100, 100, 200, 60);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner));
    // Delivers events still queued from showing the window. A late focus event could otherwise
    // arrive while a test has its tip open, and focus events close tips.
    QCoreApplication::processEvents();
}

void tst_ToolTip::cleanup()
{
    // The tip goes before the widget it was shown for. Deleting a null instance is harmless, so
    // tests may end with or without a tip.
    delete ToolTip::instance();
    delete m_owner;
    m_owner = nullptr;
    ToolTip::setIconVisible(true);
    ToolTip::setWrapMode(ToolTip::LabelWrap);
    // Flushes objects waiting on deleteLater, which would otherwise still be counted by the check
    // below. That check makes a test fail if it leaves a top-level widget behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ToolTip::expiry_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");

    // The lifetime is 10000 ms up to 100 characters and grows by 40 ms for each one beyond that:
    // 101 gives 10040, and 300 gives 10000 + 200 * 40 = 18000.
    QTest::addRow("short") << 12 << 10000;
    QTest::addRow("100 characters") << 100 << 10000;
    QTest::addRow("101 characters") << 101 << 10040;
    QTest::addRow("300 characters") << 300 << 18000;
}

void tst_ToolTip::expiry()
{
    QFETCH(int, length);
    QFETCH(int, expected);

    // The title does not count.
    ToolTip::showToolTip(QPoint(120, 120), textOf(50), textOf(length), QIcon(), m_owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    QVERIFY(tip->kvr_d()->expireTimer.isActive());
    QVERIFY(!tip->kvr_d()->hideTimer.isActive());
    QCOMPARE(tip->kvr_d()->expireInterval, expected);

    // The timer firing closes the tip and lets it go.
    QTimerEvent expired(tip->kvr_d()->expireTimer.timerId());
    // Sending the timer event by hand runs the expiry at once instead of waiting ten seconds or
    // more. The id has to be that of the running timer, so the event is built while the timer is
    // still active.
    QCoreApplication::sendEvent(tip, &expired);
    QVERIFY(!tip->isVisible());
    QVERIFY(!tip->kvr_d()->expireTimer.isActive());
    // The object outlives its closing for a moment, so this spins the event loop until the
    // instance is gone.
    QTRY_VERIFY(!ToolTip::instance());
}

void tst_ToolTip::sameContentKeepsTimers()
{
    const QPoint pos(150, 120);
    ToolTip::showToolTip(pos, QStringLiteral("Align"), QStringLiteral("Aligns the selection"), QIcon(), m_owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    const QPoint placed = tip->pos();
    tip->hideTip();
    // hideTip only starts the delay. The tip stays up, which gives the next call a pending hide to
    // preserve or cancel.
    QVERIFY(tip->kvr_d()->hideTimer.isActive());

    // The same content at another point leaves the tip alone, hide timer included.
    ToolTip::showToolTip(pos + QPoint(30, 5), QStringLiteral("Align"), QStringLiteral("Aligns the selection"),
                         QIcon(), m_owner);
    QCOMPARE(ToolTip::instance(), tip);
    QVERIFY(tip->kvr_d()->hideTimer.isActive());
    QCOMPARE(tip->pos(), placed);

    // New content reuses the tip and starts its lifetime again.
    const QString longer = textOf(150);
    ToolTip::showToolTip(pos + QPoint(30, 5), QStringLiteral("Align"), longer, QIcon(), m_owner);
    QCOMPARE(ToolTip::instance(), tip);
    QCOMPARE(tip->text(), longer);
    QVERIFY(!tip->kvr_d()->hideTimer.isActive());
    QVERIFY(tip->kvr_d()->expireTimer.isActive());
    // 150 characters are 50 over the limit, so 10000 + 50 * 40 = 12000. The title "Align" adds
    // nothing.
    QCOMPARE(tip->kvr_d()->expireInterval, 12000);
    QCOMPARE(tip->pos(), pos + QPoint(30, 5));

    // Another widget counts as new content too.
    QPushButton other(QStringLiteral("Other"));
    // Starts the hide timer again so that its stopping below can only come from the change of
    // widget; title and text are the same as before.
    tip->hideTip();
    ToolTip::showToolTip(pos, QStringLiteral("Align"), longer, QIcon(), &other);
    QCOMPARE(ToolTip::instance(), tip);
    QVERIFY(!tip->kvr_d()->hideTimer.isActive());
    // The tip lives on until cleanup while the local button dies at the end of this function, so
    // the tip is detached from it first.
    tip->setTipRect(nullptr, QRect());
}

void tst_ToolTip::emptyTextHides()
{
    // Without a tip an empty text shows nothing.
    ToolTip::hideToolTip();
    QVERIFY(!ToolTip::instance());

    ToolTip::showToolTip(QPoint(150, 120), QString(), QStringLiteral("Group"), QIcon(), m_owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    ToolTip::hideToolTip();
    // Not at once: after the short hide delay.
    QVERIFY(tip->isVisible());
    QVERIFY(tip->kvr_d()->hideTimer.isActive());
    QVERIFY(ToolTip::isToolTipVisible());
    // Waiting runs the event loop, after which the tip pointer may dangle. From here on only the
    // static functions are used.
    QTRY_VERIFY_WITH_TIMEOUT(!ToolTip::instance(), 2000);
    QVERIFY(!ToolTip::isToolTipVisible());
}

void tst_ToolTip::inputCloses_data()
{
    QTest::addColumn<int>("input");

    // The numbers select the case in the switch of inputCloses; 3 takes the default branch.
    QTest::addRow("click on the owner") << 0;
    QTest::addRow("click elsewhere") << 1;
    QTest::addRow("wheel") << 2;
    QTest::addRow("key focus") << 3;
}

void tst_ToolTip::inputCloses()
{
    QFETCH(int, input);

    QWidget elsewhere;
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.setGeometry(400, 300, 100, 100);
    // This window is shown and its events are processed before the tip opens, so that its own
    // activation cannot close the tip and make a row pass by accident.
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    QCoreApplication::processEvents();

    ToolTip::showToolTip(QPoint(150, 120), QString(), QStringLiteral("Fill colour"), QIcon(), m_owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    QVERIFY(tip->isVisible());

    switch (input) {
    case 0:
        QTest::mouseClick(m_owner, Qt::LeftButton);
        break;
    case 1:
        QTest::mouseClick(&elsewhere, Qt::RightButton);
        break;
    case 2: {
        // The global position matches the local one: the window sits at (400, 300), so (10, 10)
        // inside it is (410, 310) on the screen. The angle delta of 120 is one notch of an
        // ordinary wheel.
        QWheelEvent wheel(QPointF(10, 10), QPointF(410, 310), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to another widget, not to the tip, so the tip has to notice input that is
        // delivered elsewhere in the application.
        QCoreApplication::sendEvent(&elsewhere, &wheel);
        break;
    }
    default: {
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(&elsewhere, &focus);
        break;
    }
    }
    // At once, not after a delay.
    QVERIFY(!tip->isVisible());
    QTRY_VERIFY(!ToolTip::instance());
}

void tst_ToolTip::onlyOneTip()
{
    auto *first = new ToolTip(QStringLiteral("One"), QStringLiteral("First"));
    QCOMPARE(ToolTip::instance(), first);
    QPointer<ToolTip> guard(first);
    auto *second = new ToolTip(QStringLiteral("Two"), QStringLiteral("Second"));
    // No event loop runs between the two constructors, so the first tip must be destroyed directly
    // while the second is built; a deferred delete would leave the guard set.
    QVERIFY(!guard);
    QCOMPARE(ToolTip::instance(), second);
    delete second;
    QVERIFY(!ToolTip::instance());
}

void tst_ToolTip::placement_data()
{
    // How each coordinate ends: as asked, moved away from the edge past the
    // pointer (left by width + 4, up by height + 24), or against an edge.
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QString>("xRule");
    QTest::addColumn<QString>("yRule");

    // Offsets from the top-left corner; negative ones count from the
    // bottom-right corner of the screen.
    QTest::addRow("inside") << QPoint(100, 100) << "asked" << "asked";
    QTest::addRow("at the right edge") << QPoint(-10, 100) << "moved" << "asked";
    QTest::addRow("at the bottom edge") << QPoint(100, -10) << "asked" << "moved";
    QTest::addRow("bottom-right corner") << QPoint(-10, -10) << "moved" << "moved";
    QTest::addRow("above and left of the screen") << QPoint(-5000, -5000) << "start" << "start";
    QTest::addRow("below and right of the screen") << QPoint(5000, 5000) << "end" << "end";
}

void tst_ToolTip::placement()
{
    QFETCH(QPoint, offset);
    QFETCH(QString, xRule);
    QFETCH(QString, yRule);

    const QRect screen = m_owner->screen()->geometry();
    // A negative offset counts from the far edge. QRect::right() is left + width - 1, hence the +
    // 1: on a screen 800 wide starting at 0, an offset of -10 gives 799 + 1 - 10 = 790. The rows
    // with 5000 are replaced below by points measured from the centre.
    QPoint pos(offset.x() >= 0 ? screen.left() + offset.x() : screen.right() + 1 + offset.x(),
               offset.y() >= 0 ? screen.top() + offset.y() : screen.bottom() + 1 + offset.y());
    if (qAbs(offset.x()) == 5000)
        pos = screen.center() + offset;

    ToolTip::showToolTip(pos, QStringLiteral("Distribute"), textOf(120), QIcon(), m_owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    const QSize size = tip->size();
    // With a tip under half the screen in both directions, a moved tip still fits on the other
    // side of the point, so no row is affected by a second edge.
    QVERIFY(size.width() < screen.width() / 2 && size.height() < screen.height() / 2);

    // Works out one coordinate by rule. With a screen from 0 to 800, a tip 150 wide and a point at
    // 790, "moved" gives 790 - 150 - 4 = 636.
    const auto expected = [](const QString &rule, int asked, int extent, int gap, int start, int length) {
        if (rule == QLatin1String("asked"))
            return asked;
        if (rule == QLatin1String("moved"))
            return asked - extent - gap;
        if (rule == QLatin1String("start"))
            return start;
        // What remains is "end": the tip lies flush with the far edge, at 0 + 800 - 150 = 650 in
        // the same example. The gap plays no part here.
        return start + length - extent;
    };
    QCOMPARE(tip->x(), expected(xRule, pos.x(), size.width(), 4, screen.x(), screen.width()));
    QCOMPARE(tip->y(), expected(yRule, pos.y(), size.height(), 24, screen.y(), screen.height()));
}

void tst_ToolTip::placementOnTwoScreens_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("moved");

    // Side by side, 1920 x 1080 each; the owner sits on the left one. Each
    // tip keeps to the screen under the point, not the owner's.
    QTest::addRow("left screen, right edge") << QPoint(1900, 500) << QPoint(1, 0);
    QTest::addRow("right screen, left part") << QPoint(1930, 500) << QPoint(0, 0);
    QTest::addRow("right screen, bottom-right corner") << QPoint(3830, 1070) << QPoint(1, 1);
}

void tst_ToolTip::placementOnTwoScreens()
{
    VH_ON_SCREENS("twoscreens.json", false);
    QFETCH(QPoint, pos);
    QFETCH(QPoint, moved);

    // The row coordinates only make sense with both screens present, so the count is checked
    // before a tip is placed.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    ToolTip::showToolTip(pos, QStringLiteral("Arrange"), textOf(120), QIcon(), m_owner);
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    // For a tip of 150 x 60 at (3830, 1070) with both factors 1, the expected position is (3830 -
    // 154, 1070 - 84) = (3676, 986).
    QCOMPARE(tip->pos(), pos - QPoint(moved.x() * (tip->width() + 4), moved.y() * (tip->height() + 24)));
}

void tst_ToolTip::iconsOff()
{
    const QIcon icon = squareIcon(32);
    ToolTip::setIconVisible(false);
    QVERIFY(!ToolTip::isIconVisible());
    ToolTip::showToolTip(QPoint(150, 120), QStringLiteral("Crop"), QStringLiteral("Crops the image"), icon,
                         m_owner);
    QVERIFY(ToolTip::instance());
    QVERIFY(ToolTip::instance()->icon().isNull());
    // Kept for the width comparison at the end, which shows this same title and text again with
    // the icon allowed.
    const QSize without = ToolTip::instance()->size();

    // A reused tip also leaves it out.
    ToolTip::showToolTip(QPoint(150, 120), QStringLiteral("Crop"), QStringLiteral("Crops the picture"), icon,
                         m_owner);
    QVERIFY(ToolTip::instance()->icon().isNull());

    ToolTip::setIconVisible(true);
    // The text differs from the one now showing, so the call counts as new content and the icon is
    // picked up. It equals the first text, so the two widths differ by the icon alone.
    ToolTip::showToolTip(QPoint(150, 120), QStringLiteral("Crop"), QStringLiteral("Crops the image"), icon,
                         m_owner);
    QVERIFY(!ToolTip::instance()->icon().isNull());
    QVERIFY(ToolTip::instance()->width() > without.width());
}

void tst_ToolTip::mnemonics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::addRow("doubled ampersand") << "Save && close" << "Save & close";
    QTest::addRow("mnemonic") << "&Open a file" << "Open a file";
    // A bracketed mnemonic disappears together with the space before it, which is why the next row
    // keeps a single space between its words.
    QTest::addRow("bracketed mnemonic") << "Print (&P)" << "Print";
    QTest::addRow("bracketed mnemonic mid-text") << "Print (&P) now" << "Print now";
    // A doubled ampersand in brackets is a literal one, so the brackets stay and only the pair
    // collapses.
    QTest::addRow("bracketed ampersand kept") << "A (&&) B" << "A (&) B";
    QTest::addRow("lone ampersand at the end") << "Rock &" << "Rock ";
    QTest::addRow("plain") << "Nothing to strip" << "Nothing to strip";
}

void tst_ToolTip::mnemonics()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    ToolTip::showToolTip(QPoint(150, 120), QString(), text, QIcon(), m_owner);
    QVERIFY(ToolTip::instance());
    // The label exists because the default wrap mode is in force, which cleanup restores after
    // paintWrap.
    auto *label = ToolTip::instance()->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    QVERIFY(label->wordWrap());
    // The tip keeps the text as given.
    QCOMPARE(ToolTip::instance()->text(), text);
}

void tst_ToolTip::paintWrap()
{
    ToolTip::setWrapMode(ToolTip::PaintWrap);
    QCOMPARE(ToolTip::wordWrap(), ToolTip::PaintWrap);
    ToolTip::showToolTip(QPoint(150, 120), QString(), QStringLiteral("Short"), QIcon(), m_owner);
    QVERIFY(ToolTip::instance());
    // In this mode the tip has no label to inspect, so the remaining checks go by its size.
    QVERIFY(!ToolTip::instance()->findChild<QLabel *>());
    const QSize oneLine = ToolTip::instance()->size();

    // A long text wraps within the text width instead of widening the tip.
    ToolTip::showToolTip(QPoint(150, 120), QString(), textOf(200), QIcon(), m_owner);
    const QSize wrapped = ToolTip::instance()->size();
    QVERIFY2(wrapped.width() <= 161, qPrintable(QString::number(wrapped.width())));
    // Asks for more than one and a half times the one-line height, so small differences in height
    // do not count as wrapping. With a one-line tip 20 high, the wrapped one must exceed 30.
    QVERIFY(wrapped.height() > 3 * oneLine.height() / 2);

    // The painted text drops a bracketed mnemonic as the label does.
    ToolTip::showToolTip(QPoint(150, 120), QString(), QStringLiteral("Rotate the other way"), QIcon(), m_owner);
    const QSize plain = ToolTip::instance()->size();
    ToolTip::showToolTip(QPoint(150, 120), QString(), QStringLiteral("Rotate the other way (&R)"), QIcon(), m_owner);
    // The raw texts differ, so the second call lays the tip out again. Equal sizes then mean the "
    // (&R)" part took up no room.
    QCOMPARE(ToolTip::instance()->size(), plain);
}

void tst_ToolTip::titleAndIcon()
{
    ToolTip::showToolTip(QPoint(150, 120), QString(), QStringLiteral("Rotates the selection"), QIcon(), m_owner);
    const QSize plain = ToolTip::instance()->size();
    ToolTip::showToolTip(QPoint(150, 120), QStringLiteral("Rotate"), QStringLiteral("Rotates the selection"),
                         QIcon(), m_owner);
    const QSize titled = ToolTip::instance()->size();
    // Both tips carry the same text, so the extra height comes from the title.
    QVERIFY(titled.height() > plain.height());

    // A large icon takes a column of its own beside the text. (The icon
    // alone is no new content for a shown tip.)
    delete ToolTip::instance();
    ToolTip::showToolTip(QPoint(150, 120), QStringLiteral("Rotate"), QStringLiteral("Rotates the selection"),
                         squareIcon(32), m_owner);
    const QSize withIcon = ToolTip::instance()->size();
    QVERIFY(withIcon.width() >= titled.width() + 32);
    auto *label = ToolTip::instance()->findChild<QLabel *>();
    // The text starts at least the icon's width from the left, so it sits beside the icon and not
    // beneath it.
    QVERIFY(label->x() >= 32);
}

// Provides main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_ToolTip)
#include "tst_tooltip.moc"
