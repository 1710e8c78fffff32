// The release a control never sees, on a real X display with a window manager
// (run through the frame tests' run-xvfb.sh): a press opens a popup, which
// grabs the pointer, and the button goes up over the popup. The pressed
// primitive still gets its release, one with no button, from the release check.

#include "RecordingPrimitive.h"
#include "common/XPointer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QtTest>

using namespace GraphicsTest;

namespace {

// Starts the clock when the button goes up anywhere in the application.
class ReleaseWatch : public QObject
{
public:
    explicit ReleaseWatch(QElapsedTimer *timer)
        : m_timer(timer)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && !m_timer->isValid())
            m_timer->start();
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer *m_timer;
};

} // namespace

class xvfb_GraphicControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lostReleaseIsMadeUp();
};

void xvfb_GraphicControl::lostReleaseIsMadeUp()
{
    QStringList log;
    TestControl control;
    control.setWindowTitle(QStringLiteral("control"));
    control.setGeometry(100, 100, 300, 200);
    auto *root = new Node(&log, QStringLiteral("root"), &control, QRect());
    auto *pressed = new Node(&log, QStringLiteral("P"), root, QRect(20, 20, 100, 100), Qt::red);
    control.setRoot(root);

    QMenu popup;
    popup.addAction(QStringLiteral("Another window"));
    // From the button going up (over the popup) to the made-up release.
    QElapsedTimer sinceRelease;
    qint64 waited = -1;
    pressed->behaviour.actOn = QStringLiteral("press");
    pressed->behaviour.act = [&](GraphicPrimitive *self) {
        popup.popup(QPoint(700, 400));
        static_cast<Node *>(self)->behaviour.actOn = QStringLiteral("release");
        static_cast<Node *>(self)->behaviour.act = [&](GraphicPrimitive *) { waited = sinceRelease.elapsed(); };
    };
    ReleaseWatch watch(&sinceRelease);
    qApp->installEventFilter(&watch);

    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&control));

    QVERIFY(XPointer::moveMouse(control.mapToGlobal(QPoint(60, 60))));
    QTRY_COMPARE(control.overGP(), pressed);
    QVERIFY(XPointer::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTRY_COMPARE(control.pressedGP(), pressed);
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTRY_COMPARE(QApplication::activePopupWidget(), &popup);

    const QPoint overPopup = popup.mapToGlobal(QPoint(popup.width() / 2, popup.height() - 2));
    QVERIFY(XPointer::moveMouse(overPopup));
    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // The toolkit has seen the button go up, over the popup.
    QTRY_VERIFY(!(QApplication::mouseButtons() & Qt::LeftButton));
    QTRY_COMPARE(entries(log, "P release").size(), 1);
    QVERIFY(sinceRelease.isValid());
    QVERIFY2(entries(log, "P release").first().endsWith(QLatin1String("button=0")), qPrintable(log.join(", ")));
    QCOMPARE(control.pressedGP(), nullptr);
    QVERIFY(!pressed->isLeftButtonPressed());
    qInfo("release made up %lld ms after the button went up", waited);
    popup.close();
    delete control.rootPrimitive();
}

QTEST_MAIN(xvfb_GraphicControl)
#include "xvfb_graphiccontrol.moc"
