/*
 * Drives the backstage view of a ribbon window with synthetic mouse, wheel and key events and
 * checks its visibility, layout, page choice and scrolling. Tests that need a window call
 * makeWindow(), which leaves the view attached to the system button but empty and closed; they
 * then add commands or pages and open it. Positions come from the menu column, in whose
 * coordinates the mouse helpers work. The window owns the view, and cleanup() destroys both after
 * each test, so only the style setting made in initTestCase() carries over.
 */
#include "RibbonDemo.h"

#include "kavrin/ribbon/RibbonBackstageButton.h"
#include "kavrin/ribbon/RibbonBackstageCloseButton.h"
#include "kavrin/ribbon/RibbonBackstagePage.h"
#include "kavrin/ribbon/RibbonBackstageSeparator.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBackstageViewMenu.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"

#include <QLabel>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextEdit>
#include <QWidgetAction>

#include <memory>

using namespace Kavrin;

namespace {

// Asks for the full-window backstage, as some application styles do.
class FullWindowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Answers a single hint with 1 and hands the others to the base style. The hint is written as
    // a bare offset, so it has to stay equal to the one the view asks for, or
    // fullWindowCloseButton() would find no close button.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == QStyle::SH_CustomBase + 5)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Adds a page entry and returns its action; tests reach the page through defaultWidget(). The
// action belongs to the view and takes ownership of the page, so neither is deleted by hand. A
// minimum height of 0 sets no limit, while scrolling() passes 900 to make the content overflow.
QWidgetAction *addPage(RibbonBackstageView *view, const QString &text, int minimumHeight = 0)
{
    auto *page = new RibbonBackstagePage;
    page->setObjectName(text);
    page->setMinimumHeight(minimumHeight);
    auto *action = new QWidgetAction(view);
    action->setText(text);
    action->setDefaultWidget(page);
    view->addAction(action);
    return action;
}

} // namespace

class tst_RibbonBackstage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RibbonMainWindow> m_window;
    // Child of m_window, so it dies with it; cleanup() clears the pointer for that reason.
    RibbonBackstageView *m_view = nullptr;

    RibbonBar *bar() const { return m_window->ribbonBar(); }

    // A shown ribbon window whose system button holds a fresh backstage view.
    bool makeWindow(const QSize &size = QSize(900, 500))
    {
        // Destroys the window of an earlier call first. From here until the new view is created,
        // m_view must not be touched.
        m_window.reset(new RibbonMainWindow);
        m_window->setCentralWidget(new QTextEdit);
        RibbonDemo::fill(bar());
        // Has to come before setBackstage(), which is called on the button that this line adds.
        bar()->addSystemButton(QStringLiteral("&File"));
        m_view = new RibbonBackstageView(m_window.get());
        bar()->systemButton()->setBackstage(m_view);
        m_window->resize(size);
        m_window->show();
        // False when the window system does not expose the window in time. Callers wrap the result
        // in QVERIFY, because a QVERIFY in here would leave only the helper and not the test.
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    RibbonBackstageViewMenu *menu() const { return m_view->menu(); }

    // In the menu's coordinates, so events at this point must be sent to menu(). The item needs a
    // rectangle: a hidden action has a null one, as pageChanges() shows.
    QPoint itemCentre(QAction *action) const { return menu()->actionRect(action).center(); }

    // QTest sends no move to the position the cursor already has.
    void hover(const QPoint &pos)
    {
        // Goes one pixel off first, so the second move is a real change even when the cursor
        // already stands at pos.
        QTest::mouseMove(menu(), pos + QPoint(1, 1));
        QTest::mouseMove(menu(), pos);
    }

    void hoverAndClick(QAction *action)
    {
        // The hover is needed: the last row of commandRelease() shows that a release on an item
        // that is not hovered does nothing.
        hover(itemCentre(action));
        QTest::mouseClick(menu(), Qt::LeftButton, {}, itemCentre(action));
    }

private Q_SLOTS:
    void initTestCase()
    {
        CommonStyle::ensureStyle();
        // With animation off, visibility and geometry can be compared straight after a call. Under
        // another style the cast gives null and nothing is changed.
        if (auto *style = qobject_cast<CommonStyle *>(QApplication::style()))
            style->setAnimationEnabled(false);
    }

    void cleanup()
    {
        m_window.reset();
        m_view = nullptr;
        // Retried, because widgets released with deleteLater() go only once events are processed.
        // A top-level widget that stays behind fails the test that left it.
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void systemButtonOpensAndClosesTheView_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("system button") << QStringLiteral("button");
        QTest::newRow("a ribbon tab") << QStringLiteral("tab");
    }

    void systemButtonOpensAndClosesTheView()
    {
        QFETCH(QString, closeBy);
        QVERIFY(makeWindow());
        m_view->addAction(QStringLiteral("&Save"));
        // Both spies exist before the first click, so a count of 1 means exactly one signal for
        // the whole opening or closing.
        QSignalSpy shown(m_view, &RibbonBackstageView::aboutToShow);
        QSignalSpy hidden(m_view, &RibbonBackstageView::aboutToHide);
        RibbonSystemButton *button = bar()->systemButton();
        QCOMPARE(button->backstage(), m_view);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_view->isVisible());
        QCOMPARE(shown.size(), 1);
        QVERIFY(bar()->isBackstageVisible());
        // Below the ribbon's tab row, down to the window's bottom.
        RibbonTabBar *tabs = RibbonBarPrivate::get(bar())->tabBar();
        // The point just under the tab row is mapped into window coordinates, the system in which
        // the view, a child of the window, reports its own y.
        QCOMPARE(m_view->y(), tabs->mapTo(m_window.get(), QPoint(0, tabs->height())).y());
        QCOMPARE(m_view->geometry().bottom(), m_window->rect().bottom());
        QCOMPARE(menu()->x(), 0);
        // The view holds just a command here, and a command has no page that could become active.
        QVERIFY(!m_view->activePage());

        // Each way of closing must give the same result: view hidden, one aboutToHide, and the bar
        // no longer reporting a backstage. The tab row clicks the second tab found under the tab
        // bar.
        if (closeBy == QLatin1String("escape"))
            QTest::keyClick(m_view, Qt::Key_Escape);
        else if (closeBy == QLatin1String("button"))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::mouseClick(tabs->findChildren<AbstractTab *>().value(1), Qt::LeftButton);
        QVERIFY(!m_view->isVisible());
        QCOMPARE(hidden.size(), 1);
        QVERIFY(!bar()->isBackstageVisible());
    }

    void pagesAndCommandsLayout_data()
    {
        QTest::addColumn<bool>("firstEnabled");
        QTest::addColumn<int>("selected");
        // The selected column is an index into the two pages: a disabled first page is passed over
        // and the second becomes active.
        QTest::newRow("first page enabled") << true << 0;
        QTest::newRow("first page disabled") << false << 1;
    }

    void pagesAndCommandsLayout()
    {
        QFETCH(bool, firstEnabled);
        QFETCH(int, selected);
        QVERIFY(makeWindow());
        QWidgetAction *pages[] = {addPage(m_view, QStringLiteral("Info")), addPage(m_view, QStringLiteral("Open"))};
        // Set before open(), because the active page is chosen when the view is laid out.
        pages[0]->setEnabled(firstEnabled);
        QAction *command = m_view->addAction(QStringLiteral("&Close"));
        m_view->open();
        QCOMPARE(m_view->activePage(), pages[selected]->defaultWidget());
        QVERIFY(pages[selected]->defaultWidget()->isVisible());
        // 1 - selected is the index of the other page: 0 gives 1 and 1 gives 0.
        QVERIFY(!pages[1 - selected]->defaultWidget()->isVisible());

        // The font decides only when it is tall. A font 15 pixels high asks for 25 and gets 37;
        // one 30 pixels high gets 40.
        const int height = qMax(menu()->fontMetrics().height() + 10, 37);
        const QRect first = menu()->actionRect(pages[0]);
        const QRect second = menu()->actionRect(pages[1]);
        QCOMPARE(first.height(), height + 1); // built from its two corner points
        // Items follow each other at height + 2. With a height of 37 and a first top of 0, the
        // first item covers rows 0 to 37, row 38 stays free and the second starts at 39.
        QCOMPARE(second.top(), first.top() + height + 2);
        QCOMPARE(menu()->actionRect(command).top(), second.top() + height + 2);
        QCOMPARE(menu()->actionRect(command).left(), 6);
        // The page sits right of the column.
        QCOMPARE(m_view->activePage()->x(), menu()->columnWidth());
    }

    void commandRelease_data()
    {
        QTest::addColumn<int>("prevented");
        QTest::addColumn<bool>("hovered");
        // What closePrevented returns after being set: the row that writes 2 expects 1, so the
        // property keeps on or off and not the number.
        QTest::addColumn<int>("readBack");
        QTest::addColumn<int>("triggered");
        QTest::addColumn<bool>("open");
        QTest::newRow("closes and triggers") << 0 << true << 0 << 1 << false;
        // Preventing the close does not stop the command: it still triggers once, and the view
        // just stays open.
        QTest::newRow("prevented") << 1 << true << 1 << 1 << true;
        QTest::newRow("prevented by 2 reads 1") << 2 << true << 1 << 1 << true;
        QTest::newRow("release without hover does nothing") << 0 << false << 0 << 0 << true;
    }

    void commandRelease()
    {
        QFETCH(int, prevented);
        QFETCH(bool, hovered);
        QFETCH(int, readBack);
        QFETCH(int, triggered);
        QFETCH(bool, open);
        QVERIFY(makeWindow());
        QAction *other = m_view->addAction(QStringLiteral("&Print"));
        QAction *command = m_view->addAction(QStringLiteral("&Close"));
        // Set by name, the way code that knows the view only as a QObject would do it.
        m_view->setProperty("closePrevented", prevented);
        QCOMPARE(m_view->property("closePrevented").toInt(), readBack);
        QSignalSpy spy(command, &QAction::triggered);
        m_view->open();
        // In the unhovered row the cursor rests on the other command while the release lands on
        // this one.
        hover(itemCentre(hovered ? command : other));
        // No press is sent before it, so the hover and the release alone must be enough to trigger
        // the command.
        QTest::mouseRelease(menu(), Qt::LeftButton, {}, itemCentre(command));
        QCOMPARE(spy.size(), triggered);
        QCOMPARE(m_view->isVisible(), open);
    }

    void pressSelectsPage()
    {
        QVERIFY(makeWindow());
        QWidgetAction *info = addPage(m_view, QStringLiteral("Info"));
        QWidgetAction *open = addPage(m_view, QStringLiteral("Open"));
        m_view->open();
        QCOMPARE(m_view->activePage(), info->defaultWidget());
        // Clicking a page entry swaps the page and leaves the view open, unlike clicking a
        // command.
        hoverAndClick(open);
        QCOMPARE(m_view->activePage(), open->defaultWidget());
        QVERIFY(m_view->isVisible());
        QStyleOptionMenuItem option;
        menu()->initStyleOption(&option, open);
        // Page entries describe themselves to the style as submenus and commands as normal items;
        // shortcutOnlyInTheOption() checks the second half.
        QCOMPARE(option.menuItemType, QStyleOptionMenuItem::SubMenu);
        // The focus flag marks the entry of the active page, so after the click it is set for one
        // entry and clear for the other.
        QVERIFY(option.state & QStyle::State_HasFocus);
        menu()->initStyleOption(&option, info);
        QVERIFY(!(option.state & QStyle::State_HasFocus));
    }

    void pageChanges()
    {
        QVERIFY(makeWindow());
        m_view->addAction(QStringLiteral("&Save"));
        m_view->open();
        QVERIFY(!m_view->activePage());
        // Added while shown: chosen at the next layout, not before.
        QWidgetAction *info = addPage(m_view, QStringLiteral("Info"));
        QWidgetAction *open = addPage(m_view, QStringLiteral("Open"));
        QVERIFY(!m_view->activePage());
        // Forces the layout now, so the check does not depend on when a posted layout request
        // would arrive.
        menu()->updateLayout();
        QCOMPARE(m_view->activePage(), info->defaultWidget());
        // Hiding the active page's action moves to the first visible page.
        info->setVisible(false);
        QCOMPARE(m_view->activePage(), open->defaultWidget());
        QVERIFY(!info->defaultWidget()->isVisible());
        // A hidden entry has no place in the column, so its centre must not be used for mouse
        // events.
        QVERIFY(menu()->actionRect(info).isNull());
        // The active page survives hiding and showing the view.
        m_view->close();
        m_view->open();
        QCOMPARE(m_view->activePage(), open->defaultWidget());
    }

    void shortcutOnlyInTheOption()
    {
        QVERIFY(makeWindow());
        QAction *command = m_view->addAction(QStringLiteral("&Save"));
        command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QStyleOptionMenuItem option;
        menu()->initStyleOption(&option, command);
        // The text handed to the style follows the menu convention of label, tab, shortcut. The
        // expected shortcut is built with NativeText because its spelling differs between
        // platforms.
        QCOMPARE(option.text,
                 QStringLiteral("&Save\t") + QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText));
        QCOMPARE(option.menuItemType, QStyleOptionMenuItem::Normal);
    }

    void columnNeverShrinks()
    {
        QVERIFY(makeWindow());
        QAction *command = m_view->addAction(QStringLiteral("&Save"));
        const int narrow = menu()->sizeHint().width();
        // The width the column starts from with a short command.
        QCOMPARE(narrow, 132);
        command->setText(QStringLiteral("Save a copy of the whole design under another name"));
        // Asking for the hint here matters: it measures the long text, and the check after the
        // text is shortened expects that width to be kept.
        const int wide = menu()->sizeHint().width();
        QVERIFY(wide > narrow);
        command->setText(QStringLiteral("&Save"));
        QCOMPARE(menu()->sizeHint().width(), wide);
    }

    void scrolling_data()
    {
        // A slider action to trigger on the scroll bar, or -1 when the row sends a wheel event
        // instead.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<bool>("scrolls");
        // One single step moves the content by a whole view height, while the page step that a
        // trough click causes moves nothing.
        QTest::newRow("arrow down") << int(QAbstractSlider::SliderSingleStepAdd) << 0 << true;
        QTest::newRow("trough click") << int(QAbstractSlider::SliderPageStepAdd) << 0 << false;
        QTest::newRow("wheel notch") << -1 << -120 << true;
        // Qt reports a usual wheel notch as 120, so 60 is half a notch and must not scroll.
        QTest::newRow("small wheel delta") << -1 << -60 << false;
    }

    void scrolling()
    {
        QFETCH(int, action);
        QFETCH(int, wheel);
        QFETCH(bool, scrolls);
        // A window 330 high cannot hold a page of 900, so the vertical scroll bar has to appear.
        QVERIFY(makeWindow(QSize(700, 330)));
        for (int i = 0; i < 12; ++i)
            m_view->addAction(QStringLiteral("Command %1").arg(i + 1));
        QWidgetAction *page = addPage(m_view, QStringLiteral("Info"), 900);
        m_view->open();
        QCOMPARE(m_view->activePage(), page->defaultWidget());
        QScrollBar *vertical = nullptr;
        // The view may hold scroll bars of both orientations, so the vertical one is picked out.
        // The loop variable hides the bar() helper inside the loop.
        for (QScrollBar *bar : m_view->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Vertical)
                vertical = bar;
        }
        QVERIFY(vertical);
        QVERIFY(vertical->isVisible());
        QCOMPARE(vertical->pageStep(), m_view->height());
        const QRect before = menu()->actionRect(m_view->actions().first());
        const int pageTop = page->defaultWidget()->y();
        if (action >= 0) {
            vertical->triggerAction(QAbstractSlider::SliderAction(action));
        } else {
            const QPoint pos = m_view->rect().center();
            // The pixel delta is empty, so the angle delta alone tells how far the wheel turned.
            // sendEvent() delivers at once, which lets the positions be read directly afterwards.
            QWheelEvent event(pos, m_view->mapToGlobal(pos), QPoint(), QPoint(0, wheel), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_view, &event);
        }
        // The column and the page move together. In a view 300 high an item at 10 goes to -290,
        // the page's top drops by 300 and the slider stands at 300.
        const int shift = scrolls ? m_view->height() : 0;
        QCOMPARE(menu()->actionRect(m_view->actions().first()).top(), before.top() - shift);
        QCOMPARE(page->defaultWidget()->y(), pageTop - shift);
        QCOMPARE(vertical->sliderPosition(), shift);
    }

    void fullWindowCloseButton()
    {
        QVERIFY(makeWindow());
        FullWindowStyle style(QStringLiteral("Fusion"));
        // Set on the view and on the menu, because setStyle() on a widget does not reach its
        // children.
        m_view->setStyle(&style);
        menu()->setStyle(&style);
        m_view->addAction(QStringLiteral("&Save"));
        m_view->open();
        RibbonBackstageCloseButton *close = menu()->closeButton();
        QVERIFY(close);
        QVERIFY(close->isVisible());
        QVERIFY(!close->icon().isNull());
        // The view covers the whole window and the first item starts below the button.
        QCOMPARE(m_view->geometry(), m_window->rect());
        QVERIFY(menu()->actionRect(m_view->actions().first()).top() > close->geometry().bottom());
        QTest::mouseMove(close);
        // Retried, because the enter event that sets underMouse() may arrive only once events are
        // processed.
        QTRY_VERIFY(close->underMouse());
        QTest::mousePress(close, Qt::LeftButton);
        // The press alone closes the view, before the button is released.
        QVERIFY(!m_view->isVisible());
        // Completes the click, so no button is left down for the next test.
        QTest::mouseRelease(close, Qt::LeftButton);
        // The style lives on the stack and widgets do not own their style, so both go back to the
        // application's before it is destroyed; the window itself lives on until cleanup().
        m_view->setStyle(nullptr);
        menu()->setStyle(nullptr);
    }

    void metaObjectOnlyClasses()
    {
        RibbonBackstageButton button;
        QVERIFY(!button.property("tabStyle").toBool());
        // setProperty() returns true only for a property the class declares; for an unknown name
        // it would add a dynamic one and return false.
        QVERIFY(button.setProperty("tabStyle", true));
        QVERIFY(button.tabStyle());
        RibbonBackstageSeparator separator;
        QCOMPARE(separator.property("orientation").value<Qt::Orientation>(), Qt::Horizontal);
        separator.setProperty("orientation", QVariant::fromValue(Qt::Vertical));
        // The orientation is carried by the frame shape, so setting it to vertical must turn the
        // line as well.
        QCOMPARE(separator.frameShape(), QFrame::VLine);
        QCOMPARE(separator.orientation(), Qt::Vertical);
        RibbonBackstagePage page;
        // A class without its own meta-object would report the name of its base here.
        QCOMPARE(QString::fromLatin1(page.metaObject()->className()), QStringLiteral("Kavrin::RibbonBackstagePage"));
        QCOMPARE(QString::fromLatin1(RibbonBackstageView::staticMetaObject.className()),
                 QStringLiteral("Kavrin::RibbonBackstageView"));
    }
};

// The generated meta-object code is included after the class because the class is declared in a
// source file and not in a header.
QTEST_MAIN(tst_RibbonBackstage)
#include "tst_ribbonbackstage.moc"
