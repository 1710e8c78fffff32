/*
 * Checks the ribbon's tab row and what hangs on it: contextual headers in the title strip, the
 * search bar, minimized mode, scrolling, the overflow menu and the group popup. Most tests build a
 * bar or a demo window, send synthetic input or set properties, then read the outcome through the
 * private classes. Data-driven tests take their rows from the function of the same name ending in
 * _data. The style and font set once in initTestCase must be in place before geometry is measured,
 * and cleanup waits for a test's windows to go before the next one starts.
 */
#include "RibbonDemo.h"
#include "common/VHTest.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroupPopup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonOverflowMenu.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/widgets/AbstractScrollWidgetBar.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/CommonStyle.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Kavrin;

namespace {

// Answers the ribbon's upper-case hint with yes.
class UpperCaseStyle : public QProxyStyle
{
public:
    // Naming a base style gives the proxy its own Fusion instance, so the result does not depend
    // on the application style.
    UpperCaseStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        // The hint is a CommonStyle enumerator, not one of QStyle's own names, hence the cast
        // before comparing.
        if (hint == static_cast<StyleHint>(CommonStyle::SH_RibbonItemUpperCase))
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

class tst_RibbonTabs : public QObject
{
    Q_OBJECT

private:
    static RibbonBarPrivate *d(RibbonBar *bar) { return RibbonBarPrivate::get(bar); }
    static RibbonTab *tab(RibbonBar *bar, int index) { return d(bar)->tabBar()->ribbonTab(index); }
    // Returns null when the window is not exposed in time, so callers verify the pointer before
    // using it. QVERIFY cannot stand here because it returns without a value.
    static std::unique_ptr<RibbonMainWindow> shownWindow(int width)
    {
        std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(width));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }
    // Flattens each header to "title:first-last", such as "Tools:A-C", so a whole layout compares
    // as one string list. A header without a last tab ends in a bare dash.
    static QStringList headerTitles(RibbonBar *bar)
    {
        QStringList titles;
        for (const ContextualTab *header : d(bar)->titleWidget()->contextualTabs())
            titles << QStringLiteral("%1:%2-%3")
                          .arg(header->title(), header->firstTab()->text(),
                               header->lastTab() ? header->lastTab()->text() : QString());
        return titles;
    }

private Q_SLOTS:
    void initTestCase()
    {
        VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
        // Tab widths, and with them header positions and scrolling, follow the font, so one family
        // and size is fixed for the whole run.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        CommonStyle::ensureStyle();
        // The cast gives null unless the application style is a CommonStyle, and its result is
        // used unchecked, so ensureStyle has to run first.
        qobject_cast<CommonStyle *>(QApplication::style())->setAnimationEnabled(false);
    }

    // Runs after each test function and each data row. The retry spins the event loop, so windows
    // with a pending deletion can still go; one that stays fails the test that left it behind.
    void cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

    // Adding a page creates its tab, and the two must point at each other. The bar is never shown,
    // so this covers state that exists before any layout on screen.
    void newTab()
    {
        RibbonBar bar;
        RibbonPage *page = bar.addPage(QStringLiteral("Home"));
        RibbonTab *home = tab(&bar, 0);
        QVERIFY(home);
        QCOMPARE(home->page(), page);
        QCOMPARE(home->ribbonBar(), &bar);
        QCOMPARE(home->alignment(), Qt::AlignCenter);
        QCOMPARE(home->sizePolicy().controlType(), QSizePolicy::Label);
        QVERIFY(!home->sizePolicy().hasHeightForWidth());
        QCOMPARE(RibbonPagePrivate::get(page)->associatedTab(), static_cast<QWidget *>(home));
        QVERIFY(home->defaultAction());
        // Word wrap is what makes the height depend on the width, so the size policy has to follow
        // the alignment flag; before this call the same check is false.
        home->setAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
        QVERIFY(home->sizePolicy().hasHeightForWidth());
        page->setTitle(QStringLiteral("Start"));
        QCOMPARE(home->text(), QStringLiteral("Start"));
    }

    // Upper case is applied while the style option is filled, for painting only. The tab's own
    // text keeps its spelling, so code reading text() sees what the page was given.
    void upperCaseHint()
    {
        RibbonBar bar;
        bar.addPage(QStringLiteral("Mixed Case"));
        UpperCaseStyle style;
        RibbonTab *mixed = tab(&bar, 0);
        mixed->setStyle(&style);
        StyleOptionTab option;
        mixed->initStyleOption(&option);
        QCOMPARE(option.text, QStringLiteral("MIXED CASE"));
        QCOMPARE(mixed->text(), QStringLiteral("Mixed Case"));
        // setStyle does not take ownership, and the local style is destroyed before the bar
        // declared above it. Resetting it keeps the tab from holding a dangling style pointer.
        mixed->setStyle(nullptr);
    }

    // Neighbouring tabs of one context group share a header; hidden tabs are
    // skipped, an empty group name stands alone.
    void contextualHeaders_data()
    {
        QTest::addColumn<QStringList>("pages");
        // Index of the page to hide once the window is up, or -1 to hide none.
        QTest::addColumn<int>("hidden");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("headers");
        // Each page as "title/context title/group name".
        QTest::newRow("one group of three")
            << QStringList{"Home//", "A/Tools/t", "B/Tools/t", "C/Tools/t"} << -1 << true
            << QStringList{"Tools:A-C"};
        // Page 1 is B. Hiding it must not split the group, so the single header still runs from A
        // to C.
        QTest::newRow("hidden tab inside") << QStringList{"A/Tools/t", "B/Tools/t", "C/Tools/t"} << 1 << true
                                           << QStringList{"Tools:A-C"};
        // Both tabs carry the same title, yet an empty group name never matches another, so two
        // headers of one tab each result.
        QTest::newRow("empty group names") << QStringList{"A/Tools/", "B/Tools/"} << -1 << true
                                           << QStringList{"Tools:A-A", "Tools:B-B"};
        // A and B share title and group name here, but Home lies between them; sharing a header
        // takes adjacency as well as equal names.
        QTest::newRow("broken by a plain page")
            << QStringList{"A/Tools/t", "Home//", "B/Tools/t"} << -1 << true << QStringList{"Tools:A-A", "Tools:B-B"};
        QTest::newRow("two groups") << QStringList{"A/Tools/t", "B/Other/o"} << -1 << true
                                    << QStringList{"Tools:A-A", "Other:B-B"};
        // Context data is set on both pages while the bar's switch is off, so the expected list is
        // empty.
        QTest::newRow("headers off") << QStringList{"A/Tools/t", "B/Tools/t"} << -1 << false << QStringList{};
    }

    void contextualHeaders()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, hidden);
        QFETCH(bool, visible);
        QFETCH(QStringList, headers);
        RibbonMainWindow window;
        RibbonBar *bar = window.ribbonBar();
        for (const QString &described : pages) {
            // Empty parts are kept, so "Home//" yields "Home" and two empty strings and the three
            // at() calls stay in range. A row with fewer slashes would break them.
            const QStringList parts = described.split(QLatin1Char('/'));
            RibbonPage *page = bar->addPage(parts.at(0));
            page->setContextTitle(parts.at(1));
            page->setContextGroupName(parts.at(2));
            page->setContextColor(Qt::darkGreen);
        }
        bar->setContextualTabsVisible(visible);
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (hidden >= 0)
            bar->page(hidden)->setVisible(false);
        // Recomputes the headers at once, so the comparison below does not depend on when a
        // pending layout would run.
        d(bar)->titleWidget()->updateLayout();
        QCOMPARE(headerTitles(bar), headers);
        // Without headers there is only the title to check, and the early return keeps first()
        // below from being called on an empty list.
        if (headers.isEmpty()) {
            QVERIFY(d(bar)->titleWidget()->titleRect().width() > 0);
            return;
        }
        // The header spans its tabs, from the first tab's left edge to the last one's right edge.
        const ContextualTab *first = d(bar)->titleWidget()->contextualTabs().first();
        // Header rectangles are in the bar's coordinates while a tab's geometry is relative to its
        // own parent, so the tab is mapped to the bar before comparing.
        const QRect firstTab(first->firstTab()->mapTo(bar, QPoint(0, 0)), first->firstTab()->size());
        QCOMPARE(first->rect().left(), firstTab.left());
        QCOMPARE(first->rect().top(), 0);
        QCOMPARE(first->rect().height(), d(bar)->titleWidget()->height());
    }

    // A context title longer than its only tab must widen that tab. Both pages are named "X", so a
    // difference between the two hints comes from the context title and not from the tab text.
    void headerWidensSingleTab()
    {
        RibbonBar bar;
        RibbonPage *plain = bar.addPage(QStringLiteral("X"));
        RibbonPage *context = bar.addPage(QStringLiteral("X"));
        context->setContextTitle(QStringLiteral("A rather long context title"));
        // The bar is never shown, so the headers are brought up to date by hand before the size
        // hint is read.
        d(&bar)->titleWidget()->updateContextualTabs();
        QCOMPARE(d(&bar)->titleWidget()->contextualTabs().size(), 1);
        RibbonTab *widened = tab(&bar, 1);
        const int space = widened->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, d(&bar)->tabBar());
        const int advance = QFontMetrics(d(&bar)->titleWidget()->font()).horizontalAdvance(context->contextTitle());
        // The title is measured in the title strip's font, with the style's space added on both
        // sides: a title 180 pixels wide and a space of 6 give a hint of 192.
        QCOMPARE(widened->sizeHint().width(), advance + 2 * space);
        QVERIFY(tab(&bar, 0)->sizeHint().width() < widened->sizeHint().width());
        Q_UNUSED(plain)
    }

    void searchBarAppearance_data()
    {
        // Plain int rather than the enum, so a row can also pass a number outside the named modes.
        QTest::addColumn<int>("appearance");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("compact");
        QTest::newRow("expanded") << 1 << true << false;
        QTest::newRow("compact") << 2 << true << true;
        QTest::newRow("hidden") << 3 << false << false;
        // An unlisted value is stored and read back unchanged, but the search bar stays hidden.
        // The compact column is not checked for hidden rows.
        QTest::newRow("other") << 7 << false << false;
    }

    void searchBarAppearance()
    {
        QFETCH(int, appearance);
        QFETCH(bool, shown);
        QFETCH(bool, compact);
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        RibbonSearchBar *search = d(bar)->titleWidget()->searchBar();
        QVERIFY(search);
        // The starting state is checked first, so the rows that expect a visible search bar prove
        // a real change.
        QVERIFY(search->isHidden());
        QCOMPARE(bar->searchBarAppearance(), RibbonBar::SearchBarHidden);
        // Going through the property system also covers the declared property and its conversion
        // from int, not just the C++ setter.
        bar->setProperty("searchBarAppearance", appearance);
        QCOMPARE(int(bar->searchBarAppearance()), appearance);
        QCOMPARE(!search->isHidden(), shown);
        if (shown)
            QCOMPARE(search->isCompact(), compact);
    }

    void headerClickAndTitle()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        RibbonTitleBarWidget *strip = d(bar)->titleWidget();
        strip->updateLayout();
        QCOMPARE(headerTitles(bar), QStringList{"Table Tools:Design-Layout"});
        // The right edge of a QRect is its last pixel inside. With a header ending at 299 and a
        // scaled gap of 8, the title must start at 307.
        const QRect header = strip->contextualTabs().first()->rect();
        // The title moves right of the headers when there is more room there,
        // kept apart from them.
        QCOMPARE(strip->titleRect().left(), header.right() + kvr_DPIScaled(8, strip));
        QVERIFY(strip->titleRect().width() > 0);
        QCOMPARE(strip->title(), window->windowTitle());

        // The header rectangle is in bar coordinates but the click is sent to the strip, so the
        // strip's position is subtracted.
        QTest::mouseClick(strip, Qt::LeftButton, {}, header.center() - strip->pos());
        QCOMPARE(bar->currentPageIndex(), 3);
        // Back to page 0 first; otherwise a click beside the header that wrongly did nothing or
        // something could not be told apart by the index.
        bar->setCurrentPageIndex(0);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(header.right() + 40, 5));
        QCOMPARE(bar->currentPageIndex(), 0);

        // With more room left of the headers than right of them, no title.
        for (int i = 0; i < 6; ++i)
            bar->insertPage(0, new RibbonPage);
        // The six pages put in front push the context tabs to the right. The resize and its events
        // must be handled before the layout is recomputed, or old tab positions would be used.
        window->resize(1000, 500);
        QCoreApplication::processEvents();
        strip->updateLayout();
        const QRect moved = strip->contextualTabs().first()->rect();
        // Confirms the setup: room on the left is at least the room on the right. If this fails,
        // the window or tab widths are off, not the title rule checked next.
        QVERIFY(moved.left() - strip->captionRect().left() >= strip->captionRect().right() - moved.right());
        QCOMPARE(strip->titleRect().width(), 0);

        window->setWindowTitle(QStringLiteral("Another[*]"));
        window->setWindowModified(true);
        // Qt's "[*]" placeholder turns into a star while the window is modified, and the strip
        // must show the resolved form.
        QCOMPARE(strip->title(), QStringLiteral("Another*"));
    }

    // Follows one bar through minimized mode; each step starts from the state the last one left,
    // so the order of the clicks matters.
    void minimizedClicks()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        RibbonPagePopup *popup = d(bar)->pagePopup();
        bar->setMinimized(true);
        QVERIFY(!popup->isVisible());
        // Minimizing moves the current page into the popup straight away, although the popup
        // itself stays closed until a tab is clicked.
        QCOMPARE(bar->currentPage()->parentWidget(), static_cast<QWidget *>(popup));

        // The current tab opens the popup below the tabs, with the page inside.
        QTest::mouseClick(tab(bar, 0), Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        // bottomLeft() is the last row inside the tab area, hence the extra pixel: a tab area
        // ending at row 53 puts the popup at 54.
        QCOMPARE(popup->geometry().top(), bar->mapToGlobal(d(bar)->tabArea().bottomLeft()).y() + 1);
        QVERIFY(bar->page(0)->isVisible());
        QCOMPARE(bar->page(0)->geometry(), d(bar)->pageRect());

        // Pressing the current tab while the popup is open reaches the tab
        // through the popup and closes it.
        QTest::mouseClick(tab(bar, 0), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
        // Opens the popup once more, because the next step needs it open when the other tab is
        // clicked.
        QTest::mouseClick(tab(bar, 0), Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());

        // Another tab switches the page and keeps a popup open.
        QTest::mouseClick(tab(bar, 1), Qt::LeftButton);
        QTRY_COMPARE(bar->currentPageIndex(), 1);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(bar->page(1)->isVisible());

        // The wheel over the tabs does nothing while minimized.
        QWheelEvent wheel(QPointF(5, 5), d(bar)->tabBar()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers synchronously, so the index can be compared right after it without
        // waiting.
        QCoreApplication::sendEvent(d(bar)->tabBar(), &wheel);
        QCOMPARE(bar->currentPageIndex(), 1);

        // A double click leaves minimized mode.
        popup->hide();
        QSignalSpy spy(bar, &RibbonBar::minimizationChanged);
        QTest::mouseDClick(tab(bar, 1), Qt::LeftButton);
        QTRY_VERIFY(!bar->isMinimized());
        // QTest's double click also sends ordinary presses and releases, so the count makes sure
        // that the whole sequence changes the mode only once.
        QCOMPARE(spy.count(), 1);
        // Out of minimized mode the page belongs to the bar's view again instead of the popup.
        QCOMPARE(bar->page(1)->parentWidget(), static_cast<QWidget *>(d(bar)->view()));
    }

    void wheelSwitchesPages()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        // A point over the page area, in the bar's own coordinates, since the event goes straight
        // to the bar.
        const QPointF local(20, d(bar)->pageArea().center().y());
        QWheelEvent wheel(local, bar->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        // One notch down, an angle delta of -120, moves on by one page.
        QCOMPARE(bar->currentPageIndex(), 1);
        // The bar switches the page yet leaves the event ignored, so Qt may still offer it to
        // parent widgets.
        QVERIFY(!wheel.isAccepted());
    }

    // A narrow window scrolls its tab row; the arrows draw only an arrow,
    // so no tab may show under one (at 250 px "La" ran on under the arrow).
    void scrollArrowsCoverNoTab_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("steps");
        // With no steps the row stands at its start, so only the next arrow is expected.
        QTest::newRow("250, first tabs") << 250 << 0;
        QTest::newRow("250, scrolled") << 250 << 2;
        // Twenty is just an upper limit; the loop stops as soon as the next arrow disappears.
        QTest::newRow("250, scrolled to the end") << 250 << 20;
    }

    void scrollArrowsCoverNoTab()
    {
        QFETCH(int, width);
        QFETCH(int, steps);
        std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(width));
        // The family caption, as the studio shows the ribbon.
        window->ribbonBar()->setFrameThemeEnabled(true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        RibbonTabBar *tabs = d(window->ribbonBar())->tabBar();
        auto *strip = tabs->findChild<AbstractScrollWidgetBar *>();
        QVERIFY(strip);
        // The arrow appears only after the row has been laid out at the narrow width, so it is
        // waited for. The strip's width is printed on failure.
        QTRY_VERIFY2(strip->nextButton()->isVisible(), qPrintable(QString::number(strip->width())));
        for (int i = 0; i < steps && strip->nextButton()->isVisible(); ++i) {
            strip->moveNext();
            // Each scroll has to finish before the next one, as tab positions and arrow visibility
            // are read from the settled state.
            QTRY_VERIFY(!strip->isScrollAnimationRunning());
        }
        QWidget *view = strip->viewWidget();
        // An empty mask means that none is set, in which case the whole view shows.
        const QRegion shown = view->mask().isEmpty() ? QRegion(view->rect()) : view->mask();
        int arrows = 0;
        for (QWidget *arrow : { static_cast<QWidget *>(strip->prevButton()), static_cast<QWidget *>(strip->nextButton()) }) {
            if (arrow->isHidden())
                continue;
            ++arrows;
            // Moves the arrow into the view's coordinates, where tabs and mask live. With the view
            // at x = -60, an arrow at x = 0 covers the view from x = 60.
            const QRect under = arrow->geometry().translated(-view->pos());
            for (AbstractTab *tab : tabs->visibleTabs()) {
                // A tab may lie beneath an arrow as long as the mask cuts that part away, so only
                // the shared area is tested against the mask.
                const QRect covered = tab->geometry() & under;
                if (!covered.isEmpty())
                    QVERIFY2(!shown.intersects(covered), qPrintable(tab->text()));
            }
        }
        // Without a visible arrow the loop above would check nothing and still pass.
        QVERIFY(arrows > 0);
        QCOMPARE(strip->prevButton()->isVisible(), steps > 0);
    }

    // The simplified ribbon's menu: one section per group, a separator for a
    // separator, the command itself for a button and the widget itself,
    // enabled as its overflow size says, for anything else.
    void overflowMenu_data()
    {
        QTest::addColumn<bool>("overflowVisible");
        QTest::addColumn<bool>("widgetEnabled");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("all in the menu") << true << false << QStringList{"section G", "widget off", "separator", "Cmd"};
        QTest::newRow("widget enabled") << true << true << QStringList{"section G", "widget on", "separator", "Cmd"};
        // A group that offers nothing adds no section heading either, so the menu stays empty.
        QTest::newRow("nothing qualifies") << false << true << QStringList{};
    }

    void overflowMenu()
    {
        QFETCH(bool, overflowVisible);
        QFETCH(bool, widgetEnabled);
        QFETCH(QStringList, entries);
        using Size = RibbonControlSizeDefinition;
        // Declared before the menu, so the menu that was handed its address is destroyed first.
        RibbonGroup group(nullptr, QStringLiteral("G"));
        auto *edit = new QLineEdit;
        group.addWidget(edit);
        group.addSeparator();
        QAction *command = group.addAction(QIcon(), QStringLiteral("Cmd"), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(group.controlCount(), 3);
        for (int i = 0; i < group.controlCount(); ++i) {
            // Hidden at the simplified size, a control becomes a candidate for the menu; its
            // overflow size then decides whether it is listed.
            group.control(i)->sizeDefinition(Size::GroupSimplified)->setVisible(false);
            group.control(i)->sizeDefinition(Size::GroupSimplifiedOverflow)->setVisible(overflowVisible);
        }
        // Control 0 is the line edit, since controls keep the order in which they were added.
        group.control(0)->sizeDefinition(Size::GroupSimplifiedOverflow)->setEnabled(widgetEnabled);
        RibbonOverflowMenu menu;
        menu.addGroup(&group);
        menu.rebuild();
        QStringList actual;
        for (QAction *action : menu.actions()) {
            if (auto *entry = qobject_cast<QWidgetAction *>(action); entry && dynamic_cast<RibbonOverflowAction *>(entry)) {
                // The menu action is disabled in both cases; whether the widget can be used is
                // read from the control it carries.
                QVERIFY(!action->isEnabled());
                auto *control = static_cast<RibbonOverflowAction *>(entry)->control();
                actual << (control->isEnabled() ? QStringLiteral("widget on") : QStringLiteral("widget off"));
            } else if (action->isSeparator()) {
                // A section heading is a separator with text, so the text alone tells the two
                // kinds apart.
                actual << (action->text().isEmpty() ? QStringLiteral("separator") : QStringLiteral("section ") + action->text());
            } else {
                // The very same QAction must appear, so its state and triggering stay shared with
                // the group's button.
                QCOMPARE(action, command);
                actual << action->text();
            }
        }
        QCOMPARE(actual, entries);
        menu.clear();
        menu.clearGroups();
        QVERIFY(menu.isEmpty());
    }

    // A reduced group opens its content as a popup, kept on the screen.
    void groupPopup()
    {
        // At 200 pixels the last group has no room for its controls and collapses into a single
        // button.
        auto window = shownWindow(200);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        RibbonGroup *group = bar->currentPage()->groups().last();
        QTRY_VERIFY(group->isReduced());
        // A press without a release is enough to open the popup.
        QTest::mousePress(group, Qt::LeftButton);
        auto *popup = static_cast<RibbonGroupPopup *>(RibbonGroupPrivate::get(group)->popup(false));
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->size(), popup->sizeHint());
        QCOMPARE(popup->pos(), group->mapToGlobal(group->rect().bottomLeft()));
        QVERIFY(popup->findChildren<RibbonControl *>().size() > 0);

        // Pressing the group again closes the popup and does not reopen it.
        QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(group->mapToGlobal(QPoint(5, 5))));
        QTRY_VERIFY(!popup->isVisible());
        // Gives a queued reopening the chance to happen before the popup is checked again.
        QCoreApplication::processEvents();
        QVERIFY(!popup->isVisible());

        // Near the bottom right corner of the screen it moves up and left.
        const QRect available = kvr_availableGeometry(group);
        const int margin = group->style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, group);
        // Ten pixels from the corner leave no room for the content, which forces both corrections.
        popup->popup(available.bottomRight() - QPoint(10, 10));
        QCOMPARE(popup->geometry().bottom(), available.height() - 1);
        // The style's desktop margin stays free at the side: a right edge of 1919 with a margin of
        // 4 puts the popup's right edge at 1915.
        QCOMPARE(popup->geometry().right(), available.right() - margin);
        popup->close();
    }
};

// The include below supplies the meta-object code that a Q_OBJECT class defined in a source file
// needs.
QTEST_MAIN(tst_RibbonTabs)
#include "tst_ribbontabs.moc"
