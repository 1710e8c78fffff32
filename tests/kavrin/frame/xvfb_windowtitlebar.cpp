// The family's caption on a real X display with a window manager (run
// through run-xvfb.sh): the window manager's frame gives way to ours, and the
// caption and edges move and resize the window through the window manager.

#include "common/XPointer.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/frame/WindowTitleBar_p.h"
#include "kavrin/styles/CommonStyle.h"

#include <QApplication>
#include <QProcess>
#include <QStyle>
#include <QWindow>
#include <QtTest>

using namespace Kavrin;

namespace {

using XPointer::click;

} // namespace

// Each test starts from a fresh, framed-by-us window built in init(), drives it with real pointer
// input through XPointer and then polls, because the window manager answers asynchronously. Points
// are worked out from the window's current layout just before they are used, so a test that has
// changed the geometry calls settled() before it aims the next click.
class xvfb_WindowTitleBar : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    // Not owned here: init() fetches it for the current window and cleanup() clears it, so d() and
    // the point helpers work only between the two.
    WindowTitleBar *m_titleBar = nullptr;

    WindowTitleBarPrivate *d() const { return WindowTitleBarPrivate::get(m_titleBar); }
    QPoint globalOf(const QPoint &local) const { return m_window->mapToGlobal(local); }
    QPoint buttonCentre(int subControl) const { return globalOf(d()->subControlRect(subControl).toRect().center()); }
    // 120 pixels from the left, halfway down the caption. On the 520 pixel wide window of init()
    // this lies well away from both side edges, so a press here moves the window instead of
    // resizing it.
    QPoint captionPoint() const { return globalOf(QPoint(120, m_titleBar->titleHeight() / 2)); }

    // Whether the window manager has placed the window where it says it is,
    // with what the server sent up to now taken in.
    bool settled() { return QTest::qWaitFor([this] { return XPointer::placed(m_window.get()); }, 10000); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneCaption();
    void moveByCaption();
    void resizeFromEdges_data();
    void resizeFromEdges();
    void doubleClickMaximizes();
    void captionButtons();
};

void xvfb_WindowTitleBar::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class, so init() never waits for a
    // window manager on another platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run through run-xvfb.sh");
    CommonStyle::ensureStyle();
}

void xvfb_WindowTitleBar::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("Framed"));
    m_window->setGeometry(200, 150, 520, 360);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The title bar is fetched only once the window is on screen, so the tests cover taking over
    // from a frame the window manager may already have drawn.
    m_titleBar = WindowTitleBar::get(m_window.get());
    m_titleBar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The window manager takes its frame away once it has seen the new hints.
    QTRY_COMPARE(m_window->windowHandle()->frameMargins(), QMargins());
    QVERIFY(settled());
    // With a height of 0 the margin comparison in oneCaption() could pass without any caption, and
    // captionPoint() would fall on the window's top row.
    QVERIFY(m_titleBar->titleHeight() > 0);
}

void xvfb_WindowTitleBar::cleanup()
{
    m_window.reset();
    m_titleBar = nullptr;
}

void xvfb_WindowTitleBar::oneCaption()
{
    // A plain window beside ours shows that the window manager does frame windows.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    plain.setGeometry(800, 150, 300, 200);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // Without this check, a window manager that frames nothing would let the empty margins below
    // pass for the wrong reason.
    QTRY_VERIFY(plain.windowHandle()->frameMargins().top() > 0);

    QVERIFY(m_window->windowHandle()->flags() & Qt::FramelessWindowHint);
    QCOMPARE(m_window->windowHandle()->frameMargins(), QMargins());
    QTRY_COMPARE(m_window->windowHandle()->frameGeometry(), m_window->windowHandle()->geometry());
    // Our caption is painted inside the window.
    QCOMPARE(m_window->contentsMargins().top(), m_titleBar->titleHeight());
    const QImage image = m_window->grab().toImage();
    const QColor caption = image.pixelColor(m_window->width() / 2, m_titleBar->titleHeight() / 2);
    const QColor client = image.pixelColor(m_window->width() / 2, m_window->height() / 2);
    QVERIFY2(caption != client, "the caption is drawn over the window's top");
}

void xvfb_WindowTitleBar::moveByCaption()
{
    const QPoint before = m_window->geometry().topLeft();
    const QSize size = m_window->size();
    const QPoint start = captionPoint();
    QVERIFY(XPointer::windowManagerDrag(start, start + QPoint(160, 90)));
    // The move starts with the first motion, so the window follows all of
    // the drag but that first pixel.
    QTRY_VERIFY((m_window->geometry().topLeft() - (before + QPoint(160, 90))).manhattanLength() <= 2);
    // An unchanged size shows that the drag was taken as a move and not as a resize from an edge.
    QCOMPARE(m_window->size(), size);
    QVERIFY(!m_window->isMaximized());
}

void xvfb_WindowTitleBar::resizeFromEdges_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QSize>("growth");
    QTest::addColumn<QPoint>("shift");

    QTest::addRow("right edge") << "right" << QPoint(70, 0) << QSize(70, 0) << QPoint(0, 0);
    QTest::addRow("bottom edge") << "bottom" << QPoint(0, 50) << QSize(0, 50) << QPoint(0, 0);
    QTest::addRow("bottom-right corner") << "bottomright" << QPoint(60, 40) << QSize(60, 40) << QPoint(0, 0);
    // Dragging the top-left corner moves the origin and keeps the opposite corner in place: a
    // 520x360 window at (200, 150) becomes 570x390 at (150, 120). The other rows leave the origin
    // alone, so their shift is zero.
    QTest::addRow("top-left corner") << "topleft" << QPoint(-50, -30) << QSize(50, 30) << QPoint(-50, -30);
}

void xvfb_WindowTitleBar::resizeFromEdges()
{
    QFETCH(QString, edge);
    QFETCH(QPoint, delta);
    QFETCH(QSize, growth);
    QFETCH(QPoint, shift);

    const QRect before = m_window->geometry();
    const int w = before.width();
    const int h = before.height();
    QPoint local;
    // The last pixel column is w - 1, so w - 2 is one pixel inside the edge. For 520x360 the right
    // edge is gripped at (518, 180) and the bottom-right corner at (518, 358).
    if (edge == QLatin1String("right"))
        local = QPoint(w - 2, h / 2);
    else if (edge == QLatin1String("bottom"))
        local = QPoint(w / 2, h - 2);
    else if (edge == QLatin1String("bottomright"))
        local = QPoint(w - 2, h - 2);
    else
        local = QPoint(1, 1);
    // Checked before the drag, so that a wrong hit test is reported as such and not as a window
    // that failed to grow.
    const int section = d()->frameSectionAt(local);
    QVERIFY2(WindowTitleBarPrivate::isResizeSection(section), "the point lies on a resize band");

    QVERIFY(XPointer::windowManagerDrag(globalOf(local), globalOf(local) + delta));
    QTRY_COMPARE(m_window->size(), before.size() + growth);
    QTRY_COMPARE(m_window->geometry().topLeft(), before.topLeft() + shift);
    // The caption follows the new width.
    QTRY_COMPARE(QSizeF(m_window->size()), d()->size);
    // QRect::right() is the last pixel inside the rectangle, hence the - 1. Growing 520 by 70
    // gives a width of 590, so the button must end at 589 less the border.
    QTRY_COMPARE(d()->subControlRect(QStyle::SC_TitleBarCloseButton).toRect().right(),
                 before.width() + growth.width() - 1 - m_titleBar->borderThickness());
}

void xvfb_WindowTitleBar::doubleClickMaximizes()
{
    const QRect normal = m_window->geometry();
    QVERIFY(click(captionPoint(), 2));
    QTRY_VERIFY(m_window->isMaximized());
    // The maximized state and the new geometry can arrive separately, so the width is awaited as
    // well.
    QTRY_VERIFY(m_window->width() > normal.width());
    // Maximised, the window has no resize bands: a corner is caption.
    QCOMPARE(int(d()->frameSectionAt(QPointF(1, 1))), int(Qt::TitleBarArea));
    QVERIFY(settled());

    QVERIFY(click(captionPoint(), 2));
    QTRY_VERIFY(!m_window->isMaximized());
    QTRY_COMPARE(m_window->geometry(), normal);
}

void xvfb_WindowTitleBar::captionButtons()
{
    const QRect normal = m_window->geometry();
    QVERIFY(click(buttonCentre(QStyle::SC_TitleBarMaxButton)));
    QTRY_VERIFY(m_window->isMaximized());
    QVERIFY(settled());

    // The normal button is looked up after settled(), since maximizing has moved the caption's
    // right end on the screen.
    QVERIFY(click(buttonCentre(QStyle::SC_TitleBarNormalButton)));
    QTRY_VERIFY(!m_window->isMaximized());
    QTRY_COMPARE(m_window->geometry(), normal);
    QVERIFY(settled());

    QVERIFY(click(buttonCentre(QStyle::SC_TitleBarMinButton)));
    QTRY_VERIFY(m_window->isMinimized());
    // A minimized window offers no caption to click, so it is brought back from code and must be
    // exposed and placed again before the close button is aimed at.
    m_window->showNormal();
    m_window->activateWindow();
    QTRY_VERIFY(!m_window->isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(settled());

    // Closing comes last because it hides the window. The widget itself lives on in m_window, so
    // isVisible() can still be asked, and cleanup() destroys it.
    QVERIFY(click(buttonCentre(QStyle::SC_TitleBarCloseButton)));
    QTRY_VERIFY(!m_window->isVisible());
}

QTEST_MAIN(xvfb_WindowTitleBar)
#include "xvfb_windowtitlebar.moc"
