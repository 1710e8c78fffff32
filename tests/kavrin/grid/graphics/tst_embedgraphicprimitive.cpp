/*
 * Drives a graphic primitive that hosts a real line edit, mostly by sending events to the
 * surrounding control and then looking at the edit. Mouse, key, input method and wheel events
 * enter at the control, pass to the primitive and reach the hosted widget, while cursor rectangles
 * and repaint requests travel back translated into control coordinates. The tests share one
 * fixture, which has to be shown and active before focus can be checked. Painting is checked apart
 * from the window, on an image, and the last test covers who deletes the hosted widget.
 */
#include "RecordingPrimitive.h"

#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace GraphicsTest;
using Kavrin::EmbedGraphicPrimitive;

namespace {

// A control (300 x 100) with the embedded primitive E (10,10 200x30) holding a line edit.
struct Host
{
    explicit Host(bool withEdit = true)
    {
        control.resize(300, 100);
        control.setFocusPolicy(Qt::StrongFocus);
        root = new Node(&log, QStringLiteral("root"), &control, QRect(), Qt::white);
        embed = new EmbedGraphicPrimitive(root);
        embed->setRect(QRect(10, 10, 200, 30));
        control.setRoot(root);
        if (withEdit) {
            edit = new QLineEdit;
            edit->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
            embed->setWidget(edit);
        }
    }
    // Deleting the root takes the embedded primitive and its hosted edit along. It has to happen
    // here, while the control still exists, because the control does not delete its root.
    ~Host() { delete control.rootPrimitive(); }
    bool show()
    {
        control.show();
        control.activateWindow();
        control.setFocus();
        return QTest::qWaitForWindowActive(&control);
    }

    // Declared first so that it is destroyed last: the nodes keep its address.
    QStringList log;
    TestControl control;
    Node *root;
    EmbedGraphicPrimitive *embed;
    // A guarded pointer, because the ownership test deletes the edit while the fixture lives on.
    QPointer<QLineEdit> edit;
};

// The image starts fully transparent and has the primitive's size, so a pixel with non-zero alpha
// can only come from paintEvent. Opacity goes in through the painter, as it would from a parent.
QImage paintAt(EmbedGraphicPrimitive *embed, double opacity)
{
    QImage image(embed->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    embed->paintEvent(painter);
    return image;
}

bool anyPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs a slot once per row of the _data slot with the same name. The fixture is local to
// the test, so rows share no state.
class tst_EmbedGraphicPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickPlacesCursor_data();
    void clickPlacesCursor();
    void typingAndInputMethod();
    void focusedPrimitiveFocusesNewWidget();
    void paintsOnlyWhenVisible();
    void sceneChangesInsideMarginsOnly_data();
    void sceneChangesInsideMarginsOnly();
    void ownership();
};

void tst_EmbedGraphicPrimitive::clickPlacesCursor_data()
{
    QTest::addColumn<int>("chars");
    QTest::addRow("start") << 0;
    QTest::addRow("fifth character") << 5;
    QTest::addRow("twelfth character") << 12;
}

void tst_EmbedGraphicPrimitive::clickPlacesCursor()
{
    QFETCH(int, chars);
    Host host;
    QVERIFY(host.show());
    // Where the line edit itself puts that cursor position.
    host.edit->setCursorPosition(chars);
    const int x = host.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // Park the cursor at a position no row expects, so a click that never arrives cannot pass.
    host.edit->setCursorPosition(20);
    // The edit starts at x 10 of the control, hence the offset; y 25 is the middle of its 30 pixel
    // height.
    const QPoint point(10 + x, 25);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), host.control.mapToGlobal(QPointF(point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setAccepted(false);
    QApplication::sendEvent(&host.control, &press);
    QCOMPARE(host.control.pressedGP(), host.embed);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), host.control.mapToGlobal(QPointF(point)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&host.control, &release);
    QCOMPARE(host.edit->cursorPosition(), chars);
}

void tst_EmbedGraphicPrimitive::typingAndInputMethod()
{
    Host host;
    QVERIFY(host.show());
    host.embed->setFocus();
    QTRY_VERIFY(host.edit->hasFocus());
    host.edit->clear();
    // The keys go to the control, not to the edit, so the text proves that they were forwarded.
    QTest::keyClicks(&host.control, QStringLiteral("grid"));
    QCOMPARE(host.edit->text(), QStringLiteral("grid"));
    QVERIFY(host.control.testAttribute(Qt::WA_InputMethodEnabled));

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(&host.control, &commit);
    QCOMPARE(host.edit->text(), QStringLiteral("grid\u00e9"));
    // The cursor rectangle comes back in control coordinates.
    const QRect cursor = host.control.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The edit reports its own coordinates; the primitive sits at (10,10), so a rectangle at
    // (30,5) in the edit must come back at (40,15).
    QCOMPARE(cursor, host.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(10, 10));
}

void tst_EmbedGraphicPrimitive::focusedPrimitiveFocusesNewWidget()
{
    Host host(false);
    QVERIFY(host.show());
    // Focus is given while nothing is hosted; the widget set afterwards has to pick it up.
    host.embed->setFocus();
    auto *edit = new QLineEdit;
    host.embed->setWidget(edit);
    QTRY_VERIFY(edit->hasFocus());
    // The same widget again changes nothing.
    host.embed->setWidget(edit);
    QCOMPARE(host.embed->widget(), edit);
}

void tst_EmbedGraphicPrimitive::paintsOnlyWhenVisible()
{
    Host host;
    QVERIFY(host.show());
    QVERIFY(anyPixel(paintAt(host.embed, 1.0)));
    QVERIFY(!anyPixel(paintAt(host.embed, 0.0)));
}

// Margins 5 on every side: the content is (5,5 190x20) of E.
void tst_EmbedGraphicPrimitive::sceneChangesInsideMarginsOnly_data()
{
    // Changes are in the primitive's coordinates, repaints in the control's, 10 further right and
    // down. For the cut row, (0,0 20x10) meets the content in (5,5 15x5), which becomes (15,15
    // 15x5).
    QTest::addColumn<QRectF>("changed");
    QTest::addColumn<QRegion>("repainted");
    QTest::addRow("inside") << QRectF(10, 8, 20, 5) << QRegion(20, 18, 20, 5);
    QTest::addRow("cut at the margin") << QRectF(0, 0, 20, 10) << QRegion(15, 15, 15, 5);
    QTest::addRow("in the margin only") << QRectF(0, 0, 4, 30) << QRegion();
    QTest::addRow("below") << QRectF(20, 26, 10, 4) << QRegion();
}

void tst_EmbedGraphicPrimitive::sceneChangesInsideMarginsOnly()
{
    QFETCH(QRectF, changed);
    QFETCH(QRegion, repainted);
    Host host;
    // Gaining focus would repaint the whole control and hide the small regions expected here.
    host.control.setFocusPolicy(Qt::NoFocus);
    host.embed->setMargins(5, 5, 5, 5);
    host.control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.control));
    QTRY_VERIFY(!host.control.paintRegions.isEmpty());
    QCoreApplication::processEvents();
    // The first full paint must be over before recording starts, or it would cover every region.
    host.control.paintRegions.clear();
    host.embed->sceneChanged({changed});
    // A marker far away shows that the queue is through.
    host.root->update(QRect(290, 90, 1, 1));
    QTRY_VERIFY(!host.control.paintRegions.isEmpty());
    // The two requests may arrive in one paint event or in several, so only their union is
    // compared.
    QRegion all;
    for (const QRegion &region : std::as_const(host.control.paintRegions))
        all += region;
    QCOMPARE(all, repainted + QRegion(290, 90, 1, 1));
}

// The primitive owns what it hosts; a widget deleted elsewhere leaves it empty.
void tst_EmbedGraphicPrimitive::ownership()
{
    Host host;
    QVERIFY(host.show());
    // Make the primitive hovered and focused first, so that the control still refers to it when
    // its widget disappears.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 20), host.control.mapToGlobal(QPointF(30, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&host.control, &move);
    QCOMPARE(host.control.overGP(), host.embed);
    host.embed->setFocus();

    delete host.edit.data();
    QCOMPARE(host.embed->widget(), nullptr);
    QCOMPARE(host.embed->sizeHint(), QSize(50, 10));
    // Painting and every kind of input are harmless now.
    QVERIFY(!anyPixel(paintAt(host.embed, 1.0)));
    // The point (30,20) lies inside the primitive, so click and wheel are really routed to it, and
    // the key goes there through focus.
    QTest::mouseClick(&host.control, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::keyClicks(&host.control, QStringLiteral("x"));
    QWheelEvent wheel(QPointF(30, 20), host.control.mapToGlobal(QPointF(30, 20)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host.control, &wheel);
    host.embed->sceneChanged({QRectF(0, 0, 10, 10)});

    // A replaced widget goes back to the caller; the hosted one goes with the primitive.
    QPointer<QLineEdit> first = new QLineEdit;
    QPointer<QLineEdit> second = new QLineEdit;
    host.embed->setWidget(first);
    host.embed->setWidget(second);
    QVERIFY(first);
    QCOMPARE(first->parent(), nullptr);
    // The root is still deleted by the fixture later, so the primitive must leave its parent's
    // child list here to avoid a second deletion.
    delete host.embed;
    QVERIFY(!second);
    QVERIFY(first);
    delete first.data();
}

QTEST_MAIN(tst_EmbedGraphicPrimitive)
#include "tst_embedgraphicprimitive.moc"
