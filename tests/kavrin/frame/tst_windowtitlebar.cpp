/*
 * Drives the custom window caption on real, shown windows and checks the frame it puts around
 * them. A typical test calls makeWindow(), which shows a RecordingWindow and installs a
 * WindowTitleBar on it, then reads the private object for geometry or sends mouse events to the
 * native QWindow so they take the path real input takes. What the caption will draw is read as a
 * snapshot through initStyleOption(), and what it did draw through grab(). The window owns the
 * title bar, so cleanup() destroys both by resetting the window and then waits until no top-level
 * widget is left over for the next test.
 */
#include "common/ImageCounts.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/frame/WindowTitleBar_p.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QWizard>
#include <QtTest>

using namespace Kavrin;

namespace {

// Remembers what its own paint events asked for.
class RecordingWindow : public QWidget
{
public:
    // Union of the regions of the paint events so far, in window coordinates. It only grows, so a
    // test that wants one update has to clear it first.
    QRegion painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        ++paints;
        QPainter painter(this);
        // A fixed colour that windowPaintSeesClientOnly() looks for in the grabbed image to tell
        // the window's own painting from the caption's.
        painter.fillRect(event->rect(), QColor(10, 200, 30));
    }
};

// A caption widget of a chosen preferred width.
class SizedWidget : public QWidget
{
public:
    explicit SizedWidget(int width)
        : m_width(width)
    {
    }
    // Only the width varies. captionLayout() compares it with the label area to tell a widget that
    // fits from one that has to be cut down.
    QSize sizeHint() const override { return QSize(m_width, 20); }

private:
    int m_width;
};

// Places the family's extra caption buttons, which the base look leaves out,
// at the left of the caption.
class PlacingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the base style, so the CommonStyle goes away with this
    // object.
    PlacingStyle()
        : QProxyStyle(new CommonStyle)
    {
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override
    {
        if (control == CC_TitleBar && (subControl == 0x200 || subControl == 0x400 || subControl == 0x800)) {
            // A button that was not switched on has no bit in subControls and gets an empty
            // rectangle, so a test must call setSystemButtonVisible() before it can find the
            // button's place.
            if (!(option->subControls & subControl))
                return QRect();
            // Slots are 30 pixels apart and 26 wide, which leaves a gap of 4. For 0x400 the slot
            // is 1, so the button starts at x = 40 + 30 = 70 and covers 70 to 95; the next one
            // starts at 100.
            const int slot = subControl == 0x200 ? 0 : subControl == 0x400 ? 1 : 2;
            return QRect(40 + slot * 30, 4, 26, 20);
        }
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
};

// Goes through find(), which does not create a title bar, so the window must already have one from
// WindowTitleBar::get().
WindowTitleBarPrivate *privateOf(QWidget *window)
{
    return WindowTitleBarPrivate::get(WindowTitleBar::find(window));
}

// Rounds to whole pixels first, because the synthetic mouse events take a QPoint.
QPoint centreOf(const QRectF &rect)
{
    return rect.toRect().center();
}

} // namespace

class tst_WindowTitleBar : public QObject
{
    Q_OBJECT

private:
    // Owns the window and, through the parent link, the title bar as well. m_titleBar is a plain
    // pointer into that tree and is valid only as long as this window.
    std::unique_ptr<RecordingWindow> m_window;
    WindowTitleBar *m_titleBar = nullptr;

    // A shown, active window with the family's caption.
    void makeWindow(Qt::WindowFlags flags = {})
    {
        m_window = std::make_unique<RecordingWindow>();
        // Set before show(), because changing the flags of a visible widget hides it and may
        // recreate its native window.
        if (flags)
            m_window->setWindowFlags(flags);
        m_window->setWindowTitle(QStringLiteral("Caption"));
        m_window->resize(480, 320);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Installed only once the window is exposed, so the native window exists and margins and
        // metrics are valid as soon as show() returns. installWaitsForNativeWindow() covers the
        // opposite order.
        m_titleBar = WindowTitleBar::get(m_window.get());
        m_titleBar->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Empty when the part is not shown in the current state, as with the restore button of a
    // window that is not maximized.
    QRectF buttonRect(int subControl) const { return privateOf(m_window.get())->subControlRect(subControl); }

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void findAndGet();
    void installAndUninstall();
    void installWaitsForNativeWindow();
    void metricsFollowStyleUpdates();
    void systemButtonBits();
    void frameSections_data();
    void frameSections();
    void hitTest_data();
    void hitTest();
    void maximizedState();
    void captionLayout_data();
    void captionLayout();
    void windowPaintSeesClientOnly();
    void colouredCaptionInactive();
    void hostedCaptionReadsInactive_data();
    void hostedCaptionReadsInactive();
    void iconOnItsOwnColour();
    void extendedView();
    void extendedViewForwardsPresses();
    void buttonHoverAndPress();
    void buttonClicks_data();
    void buttonClicks();
    void pressAndReleaseElsewhere();
    void doubleClickOnCaption();
    void wizardMargins();
    void removeAndDelete();
    void removeAndDeleteFromHandler();
};

void tst_WindowTitleBar::initTestCase()
{
    CommonStyle::ensureStyle();
}

void tst_WindowTitleBar::cleanup()
{
    // Qt Test runs this after each test function and each data row. Resetting the window deletes
    // the title bar too, so the pointer is cleared right after it.
    m_window.reset();
    m_titleBar = nullptr;
    // Hosting leaves a hidden helper window that goes away with a deferred delete.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

void tst_WindowTitleBar::findAndGet()
{
    QWidget window;
    QWidget child(&window);
    // A null window is a valid question with the answer null.
    QCOMPARE(WindowTitleBar::find(nullptr), nullptr);
    // Only a direct child counts.
    WindowTitleBar *grandchild = WindowTitleBar::get(&child);
    // This title bar belongs to child, which makes it a grandchild of window. A recursive search
    // from window would find it, and the next check would then fail.
    QVERIFY(grandchild);
    QCOMPARE(WindowTitleBar::find(&window), nullptr);

    WindowTitleBar *first = WindowTitleBar::get(&window);
    QVERIFY(first && first != grandchild);
    // get() creates on the first call and returns the same object afterwards, so a window does not
    // collect several title bars.
    QCOMPARE(WindowTitleBar::get(&window), first);
    QCOMPARE(WindowTitleBar::find(&window), first);
    QCOMPARE(first->parent(), &window);
    QCOMPARE(QString::fromLatin1(first->metaObject()->className()), QStringLiteral("Kavrin::WindowTitleBar"));
    // No show() came before this, so removal has to work for a title bar that was never installed.
    // It is gone by the time the call returns.
    first->removeAndDelete();
    QCOMPARE(WindowTitleBar::find(&window), nullptr);
}

void tst_WindowTitleBar::installAndUninstall()
{
    makeWindow();
    QVERIFY(m_titleBar->isVisible());
    QVERIFY(m_titleBar->styledFrame());
    // Read from the title bar instead of written as numbers, since both values come from the style
    // in use.
    const int b = m_titleBar->borderThickness();
    const int t = m_titleBar->titleHeight();
    QVERIFY(b > 0);
    QVERIFY(t > b);
    // QMargins takes left, top, right, bottom: the caption replaces the top border, it is not
    // added to it.
    QCOMPARE(m_window->contentsMargins(), QMargins(b, t, b, b));
    // The window manager's frame gives way to ours.
    QVERIFY(m_window->windowHandle()->flags() & Qt::FramelessWindowHint);
    QVERIFY(m_window->testAttribute(Qt::WA_Hover));
    QVERIFY(m_window->isVisible());

    m_titleBar->hide();
    QVERIFY(!m_titleBar->isVisible());
    QCOMPARE(m_window->contentsMargins(), QMargins());
    QVERIFY(!(m_window->windowHandle()->flags() & Qt::FramelessWindowHint));
    QVERIFY(!m_window->testAttribute(Qt::WA_Hover));
    QVERIFY(m_window->isVisible());
    // A height of -1 means the frame is not installed; installWaitsForNativeWindow() relies on the
    // same value.
    QCOMPARE(m_titleBar->titleHeight(), -1);

    // Margins of the window's own are kept around ours and come back.
    m_window->setContentsMargins(3, 4, 5, 6);
    m_titleBar->show();
    // Our frame is added side by side to the margins already there: the top gains the caption
    // height t and the other three sides gain b. Hiding takes off the same amounts, which leaves
    // 3, 4, 5, 6 again.
    QCOMPARE(m_window->contentsMargins(), QMargins(3 + b, 4 + t, 5 + b, 6 + b));
    m_titleBar->hide();
    QCOMPARE(m_window->contentsMargins(), QMargins(3, 4, 5, 6));
}

void tst_WindowTitleBar::installWaitsForNativeWindow()
{
    m_window = std::make_unique<RecordingWindow>();
    m_window->resize(300, 200);
    WindowTitleBar *titleBar = WindowTitleBar::get(m_window.get());
    titleBar->show();
    // Asking for the caption before the window has been shown is remembered but changes nothing
    // yet: no margins, and a height of -1.
    QCOMPARE(m_window->contentsMargins(), QMargins());
    QCOMPARE(titleBar->titleHeight(), -1);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // No second call to the title bar was made. Showing the window is enough to finish the pending
    // installation, and the margins follow the height at once.
    QVERIFY(titleBar->titleHeight() > 0);
    QCOMPARE(m_window->contentsMargins().top(), titleBar->titleHeight());
}

void tst_WindowTitleBar::metricsFollowStyleUpdates()
{
    makeWindow();
    const int height = m_titleBar->titleHeight();
    const int border = m_titleBar->borderThickness();

    // The new height is stored but not yet applied, so the getter and the margins keep the old
    // value until the next style update.
    m_titleBar->setTitleHeight(height + 11);
    QCOMPARE(m_titleBar->titleHeight(), height);
    QCOMPARE(m_window->contentsMargins().top(), height);

    // A new border thickness updates the style and picks the height up too.
    m_titleBar->setBorderThickness(border + 2);
    QCOMPARE(m_titleBar->borderThickness(), border + 2);
    // The pending height of height + 11 takes effect together with the border, which shows that
    // the metrics are refreshed as a group.
    QCOMPARE(m_titleBar->titleHeight(), height + 11);
    QCOMPARE(m_window->contentsMargins(), QMargins(border + 2, height + 11, border + 2, border + 2));

    // The same value again changes nothing, not even a pending height.
    m_titleBar->setTitleHeight(height);
    m_titleBar->setBorderThickness(border + 2);
    // Setting an equal border returns early without a style update, so the height set just before
    // stays pending and the earlier height + 11 is still in force.
    QCOMPARE(m_titleBar->titleHeight(), height + 11);
}

void tst_WindowTitleBar::systemButtonBits()
{
    makeWindow();
    using B = WindowTitleBar;
    QVERIFY(m_titleBar->isSysMenuButtonVisible());
    QVERIFY(!m_titleBar->isSystemButtonVisible(B::SettingsButton));

    // Switched on alone first, so that the combined call below meets one bit already set. An early
    // return on "some bit is already visible" would lose the settings button.
    m_titleBar->setSystemButtonVisible(B::DarkModeButton, true);
    // One of two already shown: the other one must still appear.
    m_titleBar->setSystemButtonVisible(B::DarkModeButton | B::SettingsButton, true);
    QVERIFY(m_titleBar->isSystemButtonVisible(B::DarkModeButton));
    QVERIFY(m_titleBar->isSystemButtonVisible(B::SettingsButton));
    StyleOptionWindowTitleBar option;
    m_titleBar->initStyleOption(&option);
    // The visible buttons also have to reach the style. Here 0x400 is the dark mode button and
    // 0x800 the settings button, the values PlacingStyle tests for.
    QVERIFY(option.subControls & 0x400);
    QVERIFY(option.subControls & 0x800);

    m_titleBar->setSystemButtonVisible(B::DarkModeButton | B::SettingsButton, false);
    QVERIFY(!m_titleBar->isSystemButtonVisible(B::DarkModeButton | B::SettingsButton));
    m_titleBar->setSysMenuButtonVisible(false);
    // The option is a copy of the state at the time of the call, so it has to be filled again
    // after each change.
    m_titleBar->initStyleOption(&option);
    QVERIFY(!(option.subControls & QStyle::SC_TitleBarSysMenu));
}

void tst_WindowTitleBar::frameSections_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QPointF>("point"); // negative coordinates count from the far edge
    QTest::addColumn<int>("section");

    const int k = 5; // the resize band at 96 DPI
    // Points for a 480 by 320 window. With a band of 5, x = 4 is still the left edge while x = 6
    // is client. A point of (-1, 150) becomes x = 479, the last column, and -481 becomes -1, just
    // outside. x = 480 and y = 320 lie one past the last pixel and must give no section.
    const struct
    {
        const char *name;
        QPointF point;
        Qt::WindowFrameSection section;
    } normal[] = {
        {"top-left corner", {0, 0}, Qt::TopLeftSection},
        {"top edge", {100, 1}, Qt::TopSection},
        {"top-right corner", {-1, 0}, Qt::TopRightSection},
        {"right edge", {-1, 150}, Qt::RightSection},
        {"bottom-right corner", {-1, -1}, Qt::BottomRightSection},
        {"bottom edge", {100, -2}, Qt::BottomSection},
        {"bottom-left corner", {0, -1}, Qt::BottomLeftSection},
        {"left edge", {k - 1, 150}, Qt::LeftSection},
        {"caption", {100, 15}, Qt::TitleBarArea},
        {"client", {100, 150}, Qt::NoSection},
        {"inside the band is not the band", {k + 1, 150}, Qt::NoSection},
        {"x equal to the width", {480, 150}, Qt::NoSection},
        {"y equal to the height", {100, 320}, Qt::NoSection},
        {"left of the window", {-481, 150}, Qt::NoSection},
    };
    for (const auto &row : normal)
        QTest::addRow("normal: %s", row.name) << "normal" << row.point << int(row.section);

    // A maximized window cannot be resized by its edges, so the points that gave a corner and an
    // edge above now count as caption. The left border at y = 150 does so too, although it lies
    // far below the caption.
    QTest::addRow("maximized: top-left corner") << "maximized" << QPointF(0, 0) << int(Qt::TitleBarArea);
    QTest::addRow("maximized: left edge") << "maximized" << QPointF(0, 150) << int(Qt::TitleBarArea);
    QTest::addRow("maximized: client") << "maximized" << QPointF(100, 150) << int(Qt::NoSection);
    // Without resizing, the border behaves like the caption on every side tested: y = -1 is the
    // bottom row, 319, and still reads as TitleBarArea.
    QTest::addRow("not resizible: top edge") << "fixed" << QPointF(100, 1) << int(Qt::TitleBarArea);
    QTest::addRow("not resizible: bottom edge") << "fixed" << QPointF(100, -1) << int(Qt::TitleBarArea);
    // In full screen the frame is gone, so even a point near the top belongs to the client.
    QTest::addRow("full screen: caption") << "fullscreen" << QPointF(100, 5) << int(Qt::NoSection);
}

void tst_WindowTitleBar::frameSections()
{
    QFETCH(QString, state);
    QFETCH(QPointF, point);
    QFETCH(int, section);

    makeWindow();
    if (state == QLatin1String("maximized")) {
        m_window->showMaximized();
        // Waits for the title bar's own flag, since frameSectionAt() goes by the private state,
        // which follows the window's state change through events.
        QTRY_VERIFY(privateOf(m_window.get())->maximized);
    } else if (state == QLatin1String("fixed")) {
        m_titleBar->setResizible(false);
    } else if (state == QLatin1String("fullscreen")) {
        m_window->showFullScreen();
        QTRY_VERIFY(privateOf(m_window.get())->fullScreen);
        QCOMPARE(m_window->contentsMargins(), QMargins());
    }
    WindowTitleBarPrivate *d = privateOf(m_window.get());
    const QSizeF size(m_window->size());
    // The sections are worked out against the size the title bar has recorded. If that lagged
    // behind the window, points counted from the far edge would test the wrong place.
    QCOMPARE(d->size, size);
    QPointF p = point;
    // Turns a distance from the far edge into a coordinate: (100, -2) in a window 320 high becomes
    // (100, 318).
    if (p.x() < 0)
        p.rx() += size.width();
    if (p.y() < 0)
        p.ry() += size.height();
    QCOMPARE(int(d->frameSectionAt(p)), section);
}

void tst_WindowTitleBar::hitTest_data()
{
    QTest::addColumn<int>("subControl");
    QTest::addRow("close") << int(QStyle::SC_TitleBarCloseButton);
    QTest::addRow("maximize") << int(QStyle::SC_TitleBarMaxButton);
    QTest::addRow("minimize") << int(QStyle::SC_TitleBarMinButton);
    QTest::addRow("label") << int(QStyle::SC_TitleBarLabel);
    QTest::addRow("back") << 0x200;
    QTest::addRow("dark mode") << 0x400;
    QTest::addRow("settings") << 0x800;
}

void tst_WindowTitleBar::hitTest()
{
    QFETCH(int, subControl);
    makeWindow();
    PlacingStyle style;
    m_window->setStyle(&style);
    // Sets the bits PlacingStyle checks; without them the three extra buttons would have empty
    // rectangles and their rows would fail.
    m_titleBar->setSystemButtonVisible(WindowTitleBar::BackButton | WindowTitleBar::DarkModeButton
                                           | WindowTitleBar::SettingsButton,
                                       true);
    WindowTitleBarPrivate *d = privateOf(m_window.get());
    const QRectF rect = d->subControlRect(subControl);
    QVERIFY2(!rect.isEmpty(), "the part has a place in the caption");
    QVERIFY(rect.bottom() <= m_titleBar->titleHeight());
    // -1 is not a value of Qt::WindowFrameSection, so a hitTest() that forgot to write the section
    // would be noticed.
    int section = -1;
    QCOMPARE(d->hitTest(centreOf(rect), &section), subControl);
    QCOMPARE(section, int(Qt::TitleBarArea));

    // The buttons together make up the button strip, which the label avoids.
    const QRectF buttons = QRectF(m_titleBar->systemButtonsRect());
    // The label may overlap the strip by up to 2 pixels at either end, which is why the strip is
    // narrowed before the comparison.
    if (subControl == QStyle::SC_TitleBarLabel)
        QVERIFY(!rect.intersects(buttons.adjusted(2, 0, -2, 0)));
    else if (subControl < 0x200)
        QVERIFY(buttons.contains(rect));

    // The client area is nobody's.
    QCOMPARE(d->hitTest(QPointF(100, 200), &section), 0);
    QCOMPARE(section, int(Qt::NoSection));
}

void tst_WindowTitleBar::maximizedState()
{
    makeWindow();
    // Kept for two comparisons: how far the strip moves when the window grows, and whether it
    // returns to the same place afterwards.
    const QRect normalButtons = m_titleBar->systemButtonsRect();
    QVERIFY(!buttonRect(QStyle::SC_TitleBarMaxButton).isEmpty());
    QVERIFY(buttonRect(QStyle::SC_TitleBarNormalButton).isEmpty());

    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    // isMaximized() can turn true before the title bar has recorded the new size, and the
    // rectangles read below depend on that size.
    QTRY_COMPARE(privateOf(m_window.get())->size, QSizeF(m_window->size()));
    // The restore button takes the maximise button's place at the new right edge.
    QVERIFY(buttonRect(QStyle::SC_TitleBarMaxButton).isEmpty());
    const QRectF restore = buttonRect(QStyle::SC_TitleBarNormalButton);
    QVERIFY(!restore.isEmpty());
    const QRect maxButtons = m_titleBar->systemButtonsRect();
    QCOMPARE(maxButtons.width(), normalButtons.width());
    // The strip keeps its distance from the right edge, so it moves by exactly the growth in
    // width. A window that goes from 480 to 1920 moves it by 1440.
    QCOMPARE(maxButtons.right() - normalButtons.right(), m_window->width() - 480);
    StyleOptionWindowTitleBar option;
    m_titleBar->initStyleOption(&option);
    QVERIFY(option.titleBarState & Qt::WindowMaximized);
    QCOMPARE(option.titleBarRect, QRectF(0, 0, m_window->width(), m_titleBar->titleHeight()));

    m_window->showNormal();
    QTRY_VERIFY(!m_window->isMaximized());
    QTRY_COMPARE(m_titleBar->systemButtonsRect(), normalButtons);
}

void tst_WindowTitleBar::captionLayout_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("widgetWidth"); // 0: wider than the whole caption

    QTest::addRow("left, narrow") << int(WindowTitleBar::WidgetAlignLeft) << 60;
    QTest::addRow("right, narrow") << int(WindowTitleBar::WidgetAlignRight) << 60;
    QTest::addRow("stretch") << int(WindowTitleBar::WidgetAlignStretch) << 60;
    QTest::addRow("left, too wide") << int(WindowTitleBar::WidgetAlignLeft) << 0;
    QTest::addRow("right, too wide") << int(WindowTitleBar::WidgetAlignRight) << 0;
}

void tst_WindowTitleBar::captionLayout()
{
    QFETCH(int, align);
    QFETCH(int, widgetWidth);
    makeWindow();
    // A width of 0 in the table stands for 2000, far more than the label of a 480 pixel window can
    // hold.
    auto *edit = new SizedWidget(widgetWidth ? widgetWidth : 2000);
    m_titleBar->setWidget(edit, WindowTitleBar::WidgetAlign(align));
    QCOMPARE(m_titleBar->widget(), edit);

    WindowTitleBarPrivate *d = privateOf(m_window.get());
    // Read after the widget is set, so that label, backstage and text rectangle describe the same
    // layout.
    const QRect label = d->subControlRect(QStyle::SC_TitleBarLabel).toRect();
    BackstageWidget *backstage = d->backstageWidget;
    QVERIFY(backstage);
    const QRect area = backstage->geometry();
    QCOMPARE(area, QRect(0, 0, m_window->width(), m_titleBar->titleHeight()));
    // The backstage widget covers the whole caption, and its margins say where in it the hosted
    // widget sits. Taking them off the area gives the hosted widget's place.
    const QMargins m = backstage->margins();
    const QRect placed = area.marginsRemoved(m);
    QVERIFY2(label.contains(placed), "the hosted widget stays inside the label area");
    const QRect text = d->captionTextRect;

    switch (align) {
    // QRect::right() is the last pixel inside, so the text shares one column with the widget. With
    // a label from 30 to 329 and a widget of 60, the widget covers 30 to 89 and the text 89 to
    // 329: 241 = 300 - 60 + 1. A widget that is too wide is cut to the label's 300, which leaves
    // the text a width of 1.
    case WindowTitleBar::WidgetAlignLeft:
        if (widgetWidth) {
            QCOMPARE(placed.left(), label.left());
            QCOMPARE(placed.width(), widgetWidth);
            QCOMPARE(text.left(), placed.right());
        } else {
            QCOMPARE(placed, QRect(label.left(), placed.top(), label.width(), placed.height()));
            QCOMPARE(text.width(), 1);
        }
        QCOMPARE(text.right(), label.right());
        QCOMPARE(text.width(), label.width() - placed.width() + 1);
        break;
    // Here the two do not overlap. With the same label from 30 to 329 the widget covers 270 to 329
    // and the text 30 to 269, which is 240 = 300 - 60. A widget that is too wide takes the full
    // 300 and leaves an empty text rectangle.
    case WindowTitleBar::WidgetAlignRight:
        if (widgetWidth) {
            QCOMPARE(placed.right(), label.right());
            QCOMPARE(placed.width(), widgetWidth);
            QCOMPARE(text.right() + 1, placed.left());
        } else {
            QVERIFY(text.isEmpty());
        }
        QCOMPARE(text.left(), label.left());
        QCOMPARE(text.width(), label.width() - placed.width());
        break;
    // Stretching ignores the preferred width of 60 and fills the label from end to end.
    default:
        QCOMPARE(placed.left(), label.left());
        QCOMPARE(placed.width(), label.width());
        break;
    }

    // The widget is removed again on request, and the caption text has the label back.
    m_titleBar->setWidget(nullptr);
    QCOMPARE(m_titleBar->widget(), nullptr);
    QCOMPARE(d->backstageWidget, nullptr);
    // Taking the widget out also gives up its parent, so ownership is back with the caller and the
    // test has to delete it.
    QVERIFY(!edit->parent());
    delete edit;
}

void tst_WindowTitleBar::windowPaintSeesClientOnly()
{
    makeWindow();
    // Drops what the first show painted, so that only the update below is measured.
    m_window->painted = QRegion();
    m_window->update();
    QTRY_VERIFY(!m_window->painted.isEmpty());
    // The window's rectangle without its margins. With a border of 4 and a caption of 30 this
    // would be (4, 30, 472, 286).
    const QRect client(m_titleBar->borderThickness(), m_titleBar->titleHeight(),
                       480 - 2 * m_titleBar->borderThickness(),
                       320 - m_titleBar->titleHeight() - m_titleBar->borderThickness());
    QVERIFY(!m_window->painted.isEmpty());
    // An exact match, not just containment: the window's own paint event must cover the whole
    // client and no pixel of caption or border, although update() asked for the full window.
    QCOMPARE(m_window->painted, QRegion(client));

    // The caption is the style's, not the window's green.
    const QImage image = m_window->grab().toImage();
    const QColor caption = image.pixelColor(200, m_titleBar->titleHeight() / 2);
    QVERIFY(caption != QColor(10, 200, 30));
    QCOMPARE(image.pixelColor(200, 200), QColor(10, 200, 30));
}

// An inactive coloured caption keeps a tint of its colour: in the window's
// own colour it merged into the body below it.
void tst_WindowTitleBar::colouredCaptionInactive()
{
    makeWindow();
    const QColor brand(0x2b, 0x57, 0x9a);
    m_titleBar->setBackgroundColor(brand);
    StyleOptionWindowTitleBar option;
    m_titleBar->initStyleOption(&option);
    // While the window is active the caption uses the colour exactly as it was set.
    QCOMPARE(option.palette.color(QPalette::Window), brand);

    // A second window takes the activation away, which puts the first one into its inactive look.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_window->isActiveWindow());
    // Filled again because the option still describes the active state.
    m_titleBar->initStyleOption(&option);
    QVERIFY(!(option.state & QStyle::State_Active));
    const QColor caption = option.palette.color(QPalette::Window);
    // The palette's inactive group is named outright, since this is the colour drawn right below
    // the inactive caption.
    const QColor body = m_window->palette().color(QPalette::Inactive, QPalette::Window);
    const double apart = Kavrin::StyleHelper::contrastRatio(caption, body);
    // A ratio of 1 would mean equal luminance, so 1.2 asks for a small but visible step. The
    // measured value is printed on failure.
    QVERIFY2(apart >= 1.2, QByteArray::number(apart));
    // Still a tint of the caption's colour, not the colour itself.
    QVERIFY(caption != brand);
}

void tst_WindowTitleBar::hostedCaptionReadsInactive_data()
{
    QTest::addColumn<int>("theme");
    QTest::addRow("LightGray") << int(Kavrin::AdobePhotoshopStyle::LightGray);
    QTest::addRow("Gray") << int(Kavrin::AdobePhotoshopStyle::Gray);
    QTest::addRow("DarkGray") << int(Kavrin::AdobePhotoshopStyle::DarkGray);
    QTest::addRow("Black") << int(Kavrin::AdobePhotoshopStyle::Black);
}

// Beside a hosted widget the frame writes the caption itself; inactive, it
// dims only as far as it still reads on the ground the style filled, which in
// the studio's looks is Window, not the base look's Base.
void tst_WindowTitleBar::hostedCaptionReadsInactive()
{
    QFETCH(int, theme);
    makeWindow();
    Kavrin::AdobePhotoshopStyle style;
    style.setTheme(Kavrin::AdobePhotoshopStyle::Theme(theme));
    QPalette palette;
    // Fills a fresh palette with the theme's colours. The window gets both style and palette,
    // because setting a style on a single widget does not pass its palette on.
    style.polish(palette);
    m_window->setStyle(&style);
    m_window->setPalette(palette);
    auto *hosted = new SizedWidget(60);
    // With a widget hosted at the left, the caption text goes into captionTextRect, which is the
    // part of the image examined below.
    m_titleBar->setWidget(hosted, WindowTitleBar::WidgetAlignLeft);

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Lets the change of activation and the repaints it queued run before the image is taken.
    QCoreApplication::processEvents();
    const QImage image = m_window->grab().toImage();
    const QRect text = privateOf(m_window.get())->captionTextRect;
    QVERIFY(!text.isEmpty());
    // The ground is the caption's commonest colour, the text its strongest.
    const QImage caption = image.copy(text);
    const QColor ground = QColor::fromRgb(VHTest::commonestColor(caption));
    double best = 1;
    // Used only to visit the pixels: the callback returns false for each one and records the
    // highest contrast against the ground on the way.
    VHTest::countPixels(caption, [&](QRgb pixel) {
        best = qMax(best, Kavrin::StyleHelper::contrastRatio(QColor::fromRgb(pixel), ground));
        return false;
    });
    // Given back, the widget is the caller's again.
    m_titleBar->setWidget(nullptr);
    delete hosted;
    // The style is a local object and the check below returns from the function when it fails, so
    // the widget and the style are let go before it.
    m_window->setStyle(nullptr);
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(ground.name())));
}

// An icon whose tile is the caption's colour keeps its shape: a ring in the
// caption's text colour goes round it.
void tst_WindowTitleBar::iconOnItsOwnColour()
{
    makeWindow();
    const QColor brand(0x2b, 0x57, 0x9a);
    QPixmap tile(32, 32);
    tile.fill(brand);
    // The painter is a temporary that ends with this statement, so the pixmap is no longer being
    // painted on when the icon is made from it. The stroke covers columns 12 to 19 of 32, the
    // middle of the tile.
    QPainter(&tile).fillRect(12, 8, 8, 16, Qt::white);
    m_window->setWindowIcon(QIcon(tile));
    m_titleBar->setBackgroundColor(brand);
    m_titleBar->setTextColor(Qt::white);
    QCoreApplication::processEvents();
    const QImage image = m_window->grab().toImage();
    const QRect button = buttonRect(QStyle::SC_TitleBarSysMenu).toRect();
    QVERIFY(!button.isEmpty());
    StyleOptionWindowTitleBar option;
    m_titleBar->initStyleOption(&option);
    const QColor text = option.palette.color(QPalette::WindowText);
    // A precondition for the check below: a ring in the text colour can only stand out by 3.0 if
    // the text colour itself does.
    QVERIFY(Kavrin::StyleHelper::contrastRatio(text, brand) >= 3.0);
    // Along the button's middle row, from just outside the icon to the left
    // of its white stroke, some pixel stands out from the caption: the ring.
    double strongest = 1;
    const int y = button.center().y();
    // Starts 3 pixels left of the button, but not outside the image, and stops 3 pixels before its
    // centre. For a button from 4 to 27 the centre is 15 and x runs from 1 to 11. Going further
    // would reach the white stroke, which would pass the check without any ring.
    for (int x = std::max(0, button.left() - 3); x < button.center().x() - 3; ++x)
        strongest = qMax(strongest, Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), brand));
    QVERIFY2(strongest >= 3.0, QByteArray::number(strongest));
}

void tst_WindowTitleBar::extendedView()
{
    makeWindow();
    const int b = m_titleBar->borderThickness();
    m_titleBar->setExtendViewIntoTitleBar(true);
    // The top margin shrinks from the caption height to the border thickness, so the client gains
    // the rows under the caption.
    QCOMPARE(m_window->contentsMargins(), QMargins(b, b, b, b));
    auto *overlay = m_window->findChild<ExendedView *>();
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    // The overlay lies above the client over the whole window; if it took mouse events, no child
    // below it could be clicked.
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(overlay->geometry(), m_window->rect());

    // The client reaches under the caption; the overlay, drawn last, keeps the caption visible.
    QCOMPARE(m_window->contentsRect().top(), b);
    // A child added later goes on top of its siblings, the overlay included, and would hide the
    // caption. The wait below checks that the overlay moves back to the end of the list.
    auto *child = new QWidget(m_window.get());
    child->show();
    QTest::qWait(0);
    m_window->update();
    QTRY_COMPARE(m_window->children().constLast(), overlay);
    StyleOptionWindowTitleBar option;
    m_titleBar->initStyleOption(&option);
    QVERIFY(option.extendViewIntoTitleBar);
    // The window does have a title, but in this mode the style must not write it over the client's
    // content.
    QVERIFY(option.text.isEmpty());

    // It draws the caption and the frame only: an update of the client below
    // the caption does not repaint it, one of the caption does.
    struct PaintCount : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Counts paint events and lets them pass, so the overlay still draws as usual.
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int paints = 0;
    } overlayPaints;
    overlay->installEventFilter(&overlayPaints);
    const int t = m_titleBar->titleHeight();
    // Placed 40 pixels clear of both border and caption, so that its update region does not touch
    // the part the overlay draws.
    child->setGeometry(b + 40, t + 40, 100, 60);
    // Flushes the updates already queued by moving the child. Otherwise they would be counted
    // together with the one under test.
    QCoreApplication::sendPostedEvents(m_window.get(), QEvent::UpdateRequest);
    overlayPaints.paints = 0;
    child->update();
    QCoreApplication::sendPostedEvents(m_window.get(), QEvent::UpdateRequest);
    QCOMPARE(overlayPaints.paints, 0);
    // The strip from the top down to the caption height, across the full width; this is the area
    // where the overlay does have something to draw.
    m_window->update(QRect(0, 0, m_window->width(), t));
    QCoreApplication::sendPostedEvents(m_window.get(), QEvent::UpdateRequest);
    QCOMPARE(overlayPaints.paints, 1);
    overlay->removeEventFilter(&overlayPaints);

    m_titleBar->setExtendViewIntoTitleBar(false);
    QVERIFY(!overlay->isVisible());
}

void tst_WindowTitleBar::extendedViewForwardsPresses()
{
    makeWindow();
    m_titleBar->setExtendViewIntoTitleBar(true);
    // A button of the client drawn under the caption label.
    const QRect label = privateOf(m_window.get())->subControlRect(QStyle::SC_TitleBarLabel).toRect();
    auto *button = new QPushButton(QStringLiteral("Tab"), m_window.get());
    // Fits inside the caption with 2 pixels free above and below, so a click on its centre is also
    // a click on the caption label.
    button->setGeometry(label.left() + 20, 2, 80, m_titleBar->titleHeight() - 4);
    button->show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    // Clicks go to the native window and not to the button, because the title bar decides at that
    // level whether the caption or the client gets them.
    QWindow *handle = m_window->windowHandle();

    QTest::mouseClick(handle, Qt::LeftButton, {}, button->geometry().center());
    QCOMPARE(clicked.count(), 1);
    // The forwarded click must not act on the caption as well.
    QVERIFY(!m_window->isMaximized());

    // Caption buttons stay the caption's.
    const QPoint max = centreOf(buttonRect(QStyle::SC_TitleBarMaxButton));
    QTest::mouseClick(handle, Qt::LeftButton, {}, max);
    // The right to forward ends at the caption's buttons: the same kind of click there still
    // reaches the title bar.
    QTRY_VERIFY(m_window->isMaximized());
}

void tst_WindowTitleBar::buttonHoverAndPress()
{
    makeWindow();
    QWindow *handle = m_window->windowHandle();
    const QPoint close = centreOf(buttonRect(QStyle::SC_TitleBarCloseButton));

    // Entering the window asks the cursor where the mouse is.
    QCursor::setPos(handle->mapToGlobal(close));
    QTest::mouseMove(handle, close);
    StyleOptionWindowTitleBar option;
    m_titleBar->initStyleOption(&option);
    QVERIFY(option.state & QStyle::State_MouseOver);
    // The state flag says that some button is hovered, and activeSubControls says which; the style
    // needs both.
    QCOMPARE(int(option.activeSubControls), int(QStyle::SC_TitleBarCloseButton));

    QTest::mousePress(handle, Qt::LeftButton, {}, close);
    m_titleBar->initStyleOption(&option);
    // The press shows up in the option before any release, since the style draws the sunken look
    // while the button is held.
    QVERIFY(option.state & QStyle::State_Sunken);
    QCOMPARE(int(option.activeSubControls), int(QStyle::SC_TitleBarCloseButton));

    // Leaving the caption for the client area drops hover and press.
    QTest::mouseRelease(handle, Qt::RightButton, {}, close);
    QTest::mouseMove(handle, QPoint(200, 200));
    m_titleBar->initStyleOption(&option);
    QVERIFY(!(option.state & QStyle::State_MouseOver));
    QCOMPARE(int(option.activeSubControls), 0);
    // The left button went down on close but only the right one was released there, so no click
    // was completed and the window must still be open.
    QVERIFY(m_window->isVisible());

    // Hovering the label is not hovering a button.
    QTest::mouseMove(handle, centreOf(buttonRect(QStyle::SC_TitleBarLabel)));
    m_titleBar->initStyleOption(&option);
    // The label has a sub-control of its own, but hover is reported for the buttons alone.
    QVERIFY(!(option.state & QStyle::State_MouseOver));
}

void tst_WindowTitleBar::buttonClicks_data()
{
    QTest::addColumn<int>("subControl");
    // Either a window state or the full signature of a signal; buttonClicks() tells them apart by
    // the closing parenthesis.
    QTest::addColumn<QString>("expect");

    QTest::addRow("close") << int(QStyle::SC_TitleBarCloseButton) << "closed";
    QTest::addRow("maximize") << int(QStyle::SC_TitleBarMaxButton) << "maximized";
    QTest::addRow("minimize") << int(QStyle::SC_TitleBarMinButton) << "minimized";
    QTest::addRow("help") << int(QStyle::SC_TitleBarContextHelpButton) << "showHelp()";
    QTest::addRow("back") << 0x200 << "backRequested()";
    QTest::addRow("dark mode") << 0x400 << "darkModeActivated(bool)";
    QTest::addRow("settings") << 0x800 << "showSettings()";
}

void tst_WindowTitleBar::buttonClicks()
{
    QFETCH(int, subControl);
    QFETCH(QString, expect);

    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // The help button only exists when the window asks for it, and the flags have to be there
    // before the window is shown.
    if (subControl == QStyle::SC_TitleBarContextHelpButton)
        flags |= Qt::WindowContextHelpButtonHint;
    makeWindow(flags);
    PlacingStyle style;
    m_window->setStyle(&style);
    m_titleBar->setSystemButtonVisible(WindowTitleBar::BackButton | WindowTitleBar::DarkModeButton
                                           | WindowTitleBar::SettingsButton,
                                       true);
    const QRectF rect = buttonRect(subControl);
    QVERIFY(!rect.isEmpty());

    std::unique_ptr<QSignalSpy> spy;
    if (expect.endsWith(QLatin1Char(')'))) {
        // The leading "2" is the code Qt's SIGNAL() macro puts before a signature, here built by
        // hand because the name comes from the table: "2showHelp()".
        const QByteArray signal = "2" + expect.toLatin1();
        spy = std::make_unique<QSignalSpy>(m_titleBar, signal.constData());
    }
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, centreOf(rect));

    if (expect == QLatin1String("closed")) {
        // Window states change through the event loop and may take a moment, so these three
        // branches wait. The signals in the last branch must already have arrived when the click
        // returns.
        QTRY_VERIFY(!m_window->isVisible());
    } else if (expect == QLatin1String("maximized")) {
        QTRY_VERIFY(m_window->isMaximized());
        QTRY_VERIFY(privateOf(m_window.get())->maximized);
    } else if (expect == QLatin1String("minimized")) {
        QTRY_VERIFY(m_window->isMinimized());
    } else {
        QCOMPARE(spy->count(), 1);
        if (subControl == 0x400) {
            // The first argument of the first emission is the new state. Dark mode starts off, so
            // one click has to report true, and the getter must agree.
            QCOMPARE(spy->at(0).at(0).toBool(), true);
            QVERIFY(m_titleBar->isDarkMode());
        }
    }
}

void tst_WindowTitleBar::pressAndReleaseElsewhere()
{
    makeWindow();
    QWindow *handle = m_window->windowHandle();
    const QPoint max = centreOf(buttonRect(QStyle::SC_TitleBarMaxButton));
    const QPoint min = centreOf(buttonRect(QStyle::SC_TitleBarMinButton));
    // Press on maximize, release on minimize: a click needs both on the same button, so neither
    // action may run.
    QTest::mouseMove(handle, max);
    QTest::mousePress(handle, Qt::LeftButton, {}, max);
    QTest::mouseMove(handle, min);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, min);
    QVERIFY(!m_window->isMaximized());
    QVERIFY(!m_window->isMinimized());
    // Back to 0 after the release, even though nothing was triggered. A press left over here could
    // pair up with a later release.
    QCOMPARE(privateOf(m_window.get())->pressedSubControl, 0);
}

void tst_WindowTitleBar::doubleClickOnCaption()
{
    makeWindow();
    QWindow *handle = m_window->windowHandle();
    const QPoint caption(100, m_titleBar->titleHeight() / 2);
    // Makes sure the chosen point is plain caption, so the double click below tests the caption
    // and not a resize edge.
    QCOMPARE(privateOf(m_window.get())->frameSectionAt(caption), Qt::TitleBarArea);

    QTest::mouseDClick(handle, Qt::LeftButton, {}, caption);
    QTRY_VERIFY(m_window->isMaximized());

    // Worked out anew because the caption's height may differ once the window is maximized.
    const QPoint again(100, m_titleBar->titleHeight() / 2);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, again);
    QTRY_VERIFY(!m_window->isMaximized());

    // Two single clicks far apart in place are not a double click.
    QTest::mouseClick(handle, Qt::LeftButton, {}, caption);
    // The second click comes quickly but 150 pixels away, so time alone must not turn the pair
    // into a double click.
    QTest::mouseClick(handle, Qt::LeftButton, {}, caption + QPoint(150, 0));
    QVERIFY(!m_window->isMaximized());
}

void tst_WindowTitleBar::wizardMargins()
{
    QWizard wizard;
    wizard.resize(400, 300);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    WindowTitleBar *titleBar = WindowTitleBar::get(&wizard);
    titleBar->show();
    QWidget *first = wizard.findChild<QWidget *>();
    QVERIFY(first);
    QVERIFY(wizard.contentsMargins().top() > 0);
    // In a wizard the frame's margins are applied to this child widget as well as to the wizard
    // itself, and the two have to stay equal.
    QCOMPARE(first->contentsMargins(), wizard.contentsMargins());
}

void tst_WindowTitleBar::removeAndDelete()
{
    makeWindow();
    QPointer<WindowTitleBar> titleBar = m_titleBar;
    const QMargins before = m_window->contentsMargins();
    QVERIFY(before.top() > 0);
    m_titleBar->removeAndDelete();
    // Outside a handler the deletion is immediate: no event loop runs between the call and this
    // check.
    QVERIFY(titleBar.isNull());
    QCOMPARE(m_window->contentsMargins(), QMargins());
    // Removal also undoes the installation, so the window gets the window manager's frame back
    // without a separate hide().
    QVERIFY(!(m_window->windowHandle()->flags() & Qt::FramelessWindowHint));

    // A title bar that outlives nothing: deleting the window takes it along.
    auto *window = new QWidget;
    window->show();
    QPointer<WindowTitleBar> owned = WindowTitleBar::get(window);
    owned->show();
    // The title bar is still installed at this point, so its destructor runs while its window is
    // being torn down.
    delete window;
    QVERIFY(owned.isNull());
}

void tst_WindowTitleBar::removeAndDeleteFromHandler()
{
    makeWindow();
    PlacingStyle style;
    m_window->setStyle(&style);
    m_titleBar->setSystemButtonVisible(WindowTitleBar::SettingsButton, true);
    QPointer<WindowTitleBar> titleBar = m_titleBar;
    // The click is still being handled when the title bar is asked to go.
    bool aliveAfterRequest = false;
    // The handler runs inside the title bar's own mouse handling. The QPointer it captures can
    // tell whether the object survived the request.
    connect(m_titleBar, &WindowTitleBar::showSettings, this, [&] {
        titleBar->removeAndDelete();
        aliveAfterRequest = !titleBar.isNull();
    });
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, centreOf(buttonRect(0x800)));
    // Deleting at once would free the object whose code is still on the call stack, so inside a
    // handler the deletion has to be put off.
    QVERIFY(aliveAfterRequest);
    // Only the deletion is delayed. The frame is already taken off the window when the click
    // returns.
    QCOMPARE(m_window->contentsMargins(), QMargins());
    // Runs the event loop until the deferred deletion happens, after which find() must not return
    // the old title bar.
    QTRY_VERIFY(titleBar.isNull());
    QCOMPARE(WindowTitleBar::find(m_window.get()), nullptr);
    // The style is local to this function while the window lives on until cleanup(), so the window
    // is set back to the application's style first.
    m_window->setStyle(nullptr);
}

// Creates the QApplication the widgets need and runs the private slots as tests. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_WindowTitleBar)
#include "tst_windowtitlebar.moc"
