// The ribbon window under the frame theme on a real X display with a window
// manager (run through the frame tests' run-xvfb.sh): one caption, ours, with
// the quick access bar and the title strip in it; tabs, moving and maximising
// driven with the X pointer.

#include "RibbonDemo.h"
#include "common/VHTest.h"
#include "common/XPointer.h"

#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/frame/WindowTitleBar_p.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

using XPointer::click;

// Every pixel of the demo's icons is drawn in this colour or a blend of it
// with the background: a pixel close to it is a piece of an icon.
bool hasIconPixel(const QImage &image, const QRect &area)
{
    const QColor icon = RibbonDemo::iconColor;
    const QRect rect = area.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - icon.red()) + qAbs(c.green() - icon.green()) + qAbs(c.blue() - icon.blue()) < 40)
                return true;
        }
    }
    return false;
}

// Opens its menu in place of the ribbon's own on a right click.
class ContextMenuOpener : public QObject
{
public:
    explicit ContextMenuOpener(QMenu *menu)
        : m_menu(menu)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return QObject::eventFilter(watched, event);
        m_menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }

private:
    QMenu *m_menu;
};

// Counts the leaves a widget is told of.
class LeaveCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class xvfb_RibbonWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RibbonMainWindow> m_window;
    RibbonBar *m_bar = nullptr;
    WindowTitleBar *m_titleBar = nullptr;

    RibbonBarPrivate *barData() const { return RibbonBarPrivate::get(m_bar); }
    RibbonTitleBarWidget *strip() const { return barData()->titleWidget(); }
    // The strip is not a child of the window: the caption paints it and
    // hands it its input, at the host's place less its margins.
    QRect stripInWindow() const
    {
        const BackstageWidget *host = WindowTitleBarPrivate::get(m_titleBar)->backstageWidget;
        return host ? host->geometry().marginsRemoved(host->margins()) : QRect();
    }
    // A window-relative rectangle of a widget in the window or in the strip.
    QRect inWindow(const QWidget *widget) const
    {
        if (widget == strip() || strip()->isAncestorOf(widget))
            return QRect(stripInWindow().topLeft() + widget->mapTo(strip(), QPoint(0, 0)), widget->size());
        return QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
    }
    QRect captionBand() const { return QRect(0, 0, m_window->width(), m_titleBar->titleHeight()); }
    // The middle of the window title in the strip: caption, not a control.
    QPoint captionPoint() const
    {
        return m_window->mapToGlobal(stripInWindow().topLeft() + strip()->titleRect().center());
    }

    // Whether the window manager has placed the window where it says it is,
    // with what the server sent up to now taken in.
    bool settled() { return QTest::qWaitFor([this] { return XPointer::placed(m_window.get()); }, 10000); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneCaption();
    void quickAccessBarAndStripInCaption();
    void tabClickSwitchesPage();
    void moveByCaption();
    void doubleClickMaximizes();
    void hoverEndsWhenMenuClosesElsewhere_data();
    void hoverEndsWhenMenuClosesElsewhere();
};

void xvfb_RibbonWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run through run-xvfb.sh");
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    CommonStyle::ensureStyle();
    if (auto *style = qobject_cast<CommonStyle *>(QApplication::style()))
        style->setAnimationEnabled(false);
    // Icons of a colour of their own, found by their pixels.
    RibbonDemo::iconColor = QColor(0x3c, 0x78, 0xc8);
}

void xvfb_RibbonWindow::init()
{
    m_window.reset(RibbonDemo::makeWindow(1000, 600));
    m_bar = m_window->ribbonBar();
    m_bar->setFrameThemeEnabled();
    QVERIFY(m_bar->isFrameThemeEnabled());
    m_window->move(150, 120);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_titleBar = WindowTitleBar::find(m_window.get());
    QVERIFY(m_titleBar);
    QVERIFY(m_titleBar->isVisible());
    // The window manager takes its frame away once it has seen the new hints.
    QTRY_COMPARE(m_window->windowHandle()->frameMargins(), QMargins());
    QVERIFY(settled());
    QVERIFY(m_titleBar->titleHeight() > 0);
}

void xvfb_RibbonWindow::cleanup()
{
    m_window.reset();
    m_bar = nullptr;
    m_titleBar = nullptr;
}

void xvfb_RibbonWindow::oneCaption()
{
    // A plain window beside ours shows that the window manager does frame windows.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    plain.setGeometry(1200, 150, 300, 200);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QTRY_VERIFY(plain.windowHandle()->frameMargins().top() > 0);

    QVERIFY(m_window->windowHandle()->flags() & Qt::FramelessWindowHint);
    QCOMPARE(m_window->windowHandle()->frameMargins(), QMargins());
    QTRY_COMPARE(m_window->windowHandle()->frameGeometry(), m_window->windowHandle()->geometry());
    // The ribbon starts below the caption, so nothing of it is covered by a second one.
    QCOMPARE(m_window->contentsMargins().top(), m_titleBar->titleHeight());
    QVERIFY(inWindow(m_bar).top() >= m_titleBar->titleHeight());
    QVERIFY(inWindow(barData()->tabBar()).top() >= m_titleBar->titleHeight());
}

void xvfb_RibbonWindow::quickAccessBarAndStripInCaption()
{
    RibbonQuickAccessBar *quick = m_bar->quickAccessBar();
    QCOMPARE(m_titleBar->widget(), static_cast<QWidget *>(strip()));
    QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(strip()));
    QVERIFY(!strip()->isHidden());
    QVERIFY(!quick->isHidden());
    QCOMPARE(strip()->title(), m_window->windowTitle());

    // Geometry: the strip and the quick access bar lie in the caption band,
    // the bar at the left of the title, the title clear of the caption buttons.
    const QRect band = captionBand();
    const QRect stripRect = inWindow(strip());
    const QRect quickRect = inWindow(quick);
    QVERIFY2(band.contains(stripRect), "the title strip is inside the caption");
    QVERIFY2(band.contains(quickRect), "the quick access bar is inside the caption");
    QVERIFY(quickRect.width() > 0 && quickRect.height() > 0);
    QCOMPARE(stripRect.size(), strip()->size());
    const QRect titleRect = strip()->titleRect().translated(stripInWindow().topLeft());
    QVERIFY2(!titleRect.isEmpty(), "the title has room at this width");
    QVERIFY(quickRect.right() < titleRect.left());
    QVERIFY(titleRect.right() < m_titleBar->systemButtonsRect().left());
    int shownButtons = 0;
    for (QToolButton *button : quick->findChildren<QToolButton *>()) {
        if (!button->isHidden() && button->defaultAction() && !button->defaultAction()->text().isEmpty()
            && button->defaultAction() != quick->customizeAction()) {
            ++shownButtons;
            QVERIFY(band.contains(inWindow(button)));
        }
    }
    QCOMPARE(shownButtons, 3);

    // What the X server shows: the screen at the window's place carries the
    // quick access icons inside the caption band, and the title row matches
    // what the window paints there (no frame of the window manager over it).
    m_window->raise();
    QVERIFY(settled());
    const QPoint origin = m_window->mapToGlobal(QPoint(0, 0));
    QScreen *screen = m_window->screen();
    const QImage shown = screen->grabWindow(0, origin.x(), origin.y(), m_window->width(), m_window->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), m_window->size());
    QVERIFY2(hasIconPixel(shown, quickRect), "the quick access icons are on screen in the caption");
    QVERIFY2(!hasIconPixel(shown, QRect(titleRect.left(), 0, titleRect.width(), band.height())),
             "no icon in the title's place");
    const QImage painted = m_window->grab(band).toImage().convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            if (painted.pixel(x, y) != shown.pixel(x, y))
                ++differing;
        }
    }
    QVERIFY2(differing * 50 < band.width() * band.height(),
             qPrintable(QStringLiteral("%1 of the caption's pixels differ from the window's own").arg(differing)));
    // The title text: the caption around the title is not one flat colour.
    const QRect textArea = titleRect.intersected(band);
    const QRgb background = shown.pixel(textArea.left(), textArea.top());
    bool text = false;
    for (int y = textArea.top(); y <= textArea.bottom() && !text; ++y) {
        for (int x = textArea.left(); x <= textArea.right() && !text; ++x)
            text = shown.pixel(x, y) != background;
    }
    QVERIFY2(text, "the window title is drawn in the caption");
}

void xvfb_RibbonWindow::tabClickSwitchesPage()
{
    QCOMPARE(m_bar->currentPageIndex(), 0);
    RibbonTabBar *tabs = barData()->tabBar();
    QSignalSpy spy(m_bar, &RibbonBar::currentPageIndexChanged);
    for (int index : {1, 2, 0}) {
        RibbonTab *tab = tabs->ribbonTab(index);
        QVERIFY(tab && tab->isVisible());
        QVERIFY(inWindow(tab).top() >= m_titleBar->titleHeight());
        QVERIFY(click(tab->mapToGlobal(tab->rect().center())));
        QTRY_COMPARE(m_bar->currentPageIndex(), index);
        QTRY_VERIFY(m_bar->page(index)->isVisible());
        for (int other = 0; other < 3; ++other) {
            if (other != index)
                QVERIFY(!m_bar->page(other)->isVisible());
        }
    }
    QCOMPARE(spy.count(), 3);
}

void xvfb_RibbonWindow::moveByCaption()
{
    const QPoint before = m_window->geometry().topLeft();
    const QSize size = m_window->size();
    const QPoint start = captionPoint();
    QVERIFY(XPointer::windowManagerDrag(start, start + QPoint(160, 90)));
    QTRY_VERIFY((m_window->geometry().topLeft() - (before + QPoint(160, 90))).manhattanLength() <= 2);
    QCOMPARE(m_window->size(), size);
    QVERIFY(!m_window->isMaximized());
    // The ribbon went along: its caption strip is still in the caption.
    QCOMPARE(m_titleBar->widget(), static_cast<QWidget *>(strip()));
    QVERIFY(captionBand().contains(inWindow(m_bar->quickAccessBar())));
}

void xvfb_RibbonWindow::doubleClickMaximizes()
{
    const QRect normal = m_window->geometry();
    const int page = m_bar->currentPageIndex();
    QVERIFY(click(captionPoint(), 2));
    QTRY_VERIFY(m_window->isMaximized());
    QTRY_VERIFY(m_window->width() > normal.width());
    // The caption strip follows the new width and stays in the caption.
    QTRY_VERIFY(strip()->titleRect().center().x() > normal.width() / 2);
    QVERIFY(captionBand().contains(inWindow(strip())));
    QCOMPARE(m_bar->currentPageIndex(), page);
    QVERIFY(settled());

    QVERIFY(click(captionPoint(), 2));
    QTRY_VERIFY(!m_window->isMaximized());
    QTRY_COMPARE(m_window->geometry(), normal);
}

// A menu that opens over a hovered button holds the pointer; the window
// under it hears nothing of the pointer leaving the button meanwhile, not
// even once the menu has gone and a dialog has opened and closed over it.
void xvfb_RibbonWindow::hoverEndsWhenMenuClosesElsewhere_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("hoveredAfter");

    QTest::newRow("click beside the menu") << QStringLiteral("beside") << false;
    QTest::newRow("entry opening a dialog") << QStringLiteral("dialog") << false;
    QTest::newRow("escape over the button") << QStringLiteral("escape") << true;
}

void xvfb_RibbonWindow::hoverEndsWhenMenuClosesElsewhere()
{
    QFETCH(QString, closing);
    QFETCH(bool, hoveredAfter);

    QToolButton *paste = nullptr;
    for (QToolButton *button : m_bar->page(0)->findChildren<QToolButton *>()) {
        if (button->text() == QLatin1String("Paste"))
            paste = button;
    }
    QVERIFY(paste && paste->isVisible());
    const QRect onScreen(paste->mapToGlobal(QPoint(0, 0)), paste->size());
    const auto look = [&onScreen] {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
            .toImage();
    };
    const QImage plain = look();
    QVERIFY(XPointer::moveMouse(onScreen.center()));
    QTRY_VERIFY(paste->underMouse());
    QTRY_VERIFY(look() != plain);
    const QImage hovered = look();

    // The button's context menu, by a right click on it.
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    QAction *away = menu.addAction(QStringLiteral("Away"));
    QDialog dialog(m_window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(300, 200);
    // Shown, not run: the test goes on driving the pointer meanwhile.
    connect(away, &QAction::triggered, &dialog, &QDialog::show);
    ContextMenuOpener opener(&menu);
    paste->installEventFilter(&opener);
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(settled());

    const QPoint inEditor = m_window->centralWidget()->mapToGlobal(m_window->centralWidget()->rect().center());
    LeaveCounter leaves;
    if (closing == QLatin1String("beside")) {
        QVERIFY(click(inEditor));
    } else if (closing == QLatin1String("dialog")) {
        const QPoint entry = menu.mapToGlobal(menu.actionGeometry(away).center());
        QVERIFY(!onScreen.contains(entry));
        // The menu takes a press only on the entry the pointer has made current.
        QVERIFY(XPointer::moveMouse(entry - QPoint(4, 0)));
        QTRY_COMPARE(menu.activeAction(), away);
        QVERIFY(click(entry));
        QTRY_VERIFY(dialog.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(XPointer::moveMouse(dialog.mapToGlobal(dialog.rect().center())));
        QTRY_VERIFY(dialog.isActiveWindow());
        QVERIFY(XPointer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(dialog.isHidden());
        QVERIFY(XPointer::moveMouse(inEditor));
    } else {
        paste->installEventFilter(&leaves);
        QVERIFY(XPointer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    }
    QTRY_VERIFY(menu.isHidden());
    if (hoveredAfter) {
        // Still under the pointer: the button keeps its look, without a flicker.
        QVERIFY(paste->underMouse());
        QVERIFY(settled());
        QVERIFY(paste->underMouse());
        QCOMPARE(leaves.count, 0);
        // The screen shows it once the window has repainted what the menu
        // covered, which the server asks for only after the menu is gone.
        QTRY_COMPARE(look(), hovered);
        QCOMPARE(leaves.count, 0);
    } else {
        QTRY_VERIFY(!paste->underMouse());
        QTRY_COMPARE(look(), plain);
    }
}

QTEST_MAIN(xvfb_RibbonWindow)
#include "xvfb_ribbonwindow.moc"
