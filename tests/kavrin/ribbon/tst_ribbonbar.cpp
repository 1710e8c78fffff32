/*
 * Checks the ribbon bar's page list, row heights, group reduction, simplified and minimized modes,
 * caption strip, quick access placement and translations, many of them on the demo window.
 * shownWindow() supplies that window and d() opens the bar's private object, from which layout
 * rectangles and inner widgets are read. The pixel numbers hold only with the font and the
 * disabled animation set up in initTestCase(); pageSwitchAnimation() turns animation on for itself
 * and puts it back. Each test must leave no top-level widget, and translation() must stay last
 * because its translator remains installed.
 */
#include "RibbonDemo.h"
#include "common/VHTest.h"

#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonOverflowMenu.h"
#include "kavrin/ribbon/RibbonOverflowMenuButton.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/ribbon/RibbonProgressBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/ToggleSwitch.h"

#include <QFontDatabase>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>

using namespace Kavrin;

class tst_RibbonBar : public QObject
{
    Q_OBJECT

private:
    static RibbonBarPrivate *d(RibbonBar *bar) { return RibbonBarPrivate::get(bar); }
    // One size code per group, in page order. The tests tie 8 to isReduced() and accept 16 or 32
    // in simplified mode; along the demo's first page the codes tell which group has given way.
    static QList<int> groupSizes(RibbonPage *page)
    {
        QList<int> sizes;
        for (RibbonGroup *group : page->groups())
            sizes.append(RibbonGroupPrivate::get(group)->currentSize());
        return sizes;
    }
    // The switch's track sits at the left of its text.
    static QPoint trackPoint(QWidget *toggle) { return QPoint(12, toggle->height() / 2); }
    // Takes ownership of the demo window, which makeWindow() sizes but does not show. The result
    // is null when the window is not exposed in time, so callers check it with QVERIFY before
    // using it.
    static std::unique_ptr<RibbonMainWindow> shownWindow(int width)
    {
        std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(width));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
        // Widths below are measured with this font.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        CommonStyle::ensureStyle();
        auto *style = qobject_cast<CommonStyle *>(QApplication::style());
        // Required, because the pixel checks read geometry right after a change and would see a
        // half-finished animation if it stayed on.
        QVERIFY(style);
        style->setAnimationEnabled(false);
    }

    // Runs after the test's own windows have gone out of scope. It retries so that widgets
    // released with deleteLater() have time to go.
    void cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

    void pageList()
    {
        RibbonBar bar;
        RibbonPage *first = bar.addPage(QStringLiteral("First"));
        RibbonPage *second = bar.addPage(QStringLiteral("Second"));
        QCOMPARE(bar.pageCount(), 2);
        QCOMPARE(bar.pages(), (QList<RibbonPage *>{first, second}));
        QCOMPARE(bar.page(1), second);
        // An index outside the list gives null on both sides instead of failing.
        QCOMPARE(bar.page(2), nullptr);
        QCOMPARE(bar.page(-1), nullptr);
        QCOMPARE(first->ribbonBar(), &bar);
        QCOMPARE(first->parentWidget(), d(&bar)->pageHost());

        // Must be announced before the call. The test also fails if the warning does not come, so
        // this checks that the second insertion is refused with a message.
        QTest::ignoreMessage(QtWarningMsg, "RibbonBar::insertPage: Can't add page twice.");
        bar.insertPage(0, second);
        QCOMPARE(bar.pageCount(), 2);

        // A page on the stack that was never added: removePage() must leave it alone, since
        // deleting it would be an error and the count must not change.
        RibbonPage foreign;
        bar.removePage(&foreign);
        QCOMPARE(bar.pageCount(), 2);

        // QPointer turns null when its object is deleted, which tells detaching from removing. A
        // detached page lives on without parent or bar, and is the caller's until it is inserted
        // again.
        QPointer<RibbonPage> detached = first;
        bar.detachPage(first);
        QVERIFY(detached);
        QCOMPARE(detached->parentWidget(), nullptr);
        QCOMPARE(detached->ribbonBar(), nullptr);
        QCOMPARE(bar.pages(), QList<RibbonPage *>{second});
        bar.insertPage(0, first);
        QCOMPARE(bar.pages(), (QList<RibbonPage *>{first, second}));

        QPointer<RibbonPage> removed = second;
        // The pointer is checked with no event processing in between, so the page must be deleted
        // within the call itself and not later.
        bar.removePage(second);
        QVERIFY(!removed);
        QCOMPARE(bar.pageCount(), 1);
    }

    void updateScopeLaysOutOnce()
    {
        RibbonBar bar;
        bar.addPage(QStringLiteral("Page"));
        // Counted against a starting value, since adding the page may already have caused passes.
        const int before = d(&bar)->layoutPassCount();
        for (int i = 0; i < 10; ++i)
            bar.beginUpdate();
        // Nine of ten scopes closed still leaves one open, so nothing may be laid out yet; the
        // tenth endUpdate() brings exactly one pass.
        for (int i = 0; i < 9; ++i)
            bar.endUpdate();
        QCOMPARE(d(&bar)->layoutPassCount(), before);
        bar.endUpdate();
        QCOMPARE(d(&bar)->layoutPassCount(), before + 1);
        {
            // The scopes close in reverse order at the brace. The inner one ends without effect,
            // and the outer one triggers the single pass for the page added inside.
            RibbonBarUpdateScope outer(&bar);
            RibbonBarUpdateScope inner(&bar);
            bar.addPage(QStringLiteral("Another"));
            QCOMPARE(d(&bar)->layoutPassCount(), before + 1);
        }
        QCOMPARE(d(&bar)->layoutPassCount(), before + 2);
        // A null bar is accepted, so callers need not check before opening a scope.
        RibbonBarUpdateScope nothing(nullptr);
    }

    // The page row: rows x row height + page and layout margins + group captions.
    void pageRowHeight_data()
    {
        QTest::addColumn<bool>("simplified");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageHeight");
        // 72 for the rows, 8 for the margins and 12 for the captions make 92. The simplified row
        // below has no captions and one taller row: 29 + 8 = 37.
        QTest::newRow("normal") << false << 3 << 3 * 24 + 3 + 1 + 1 + 3 + 12;
        QTest::newRow("simplified") << true << 1 << 1 * (24 + 5) + 8;
    }

    void pageRowHeight()
    {
        QFETCH(bool, simplified);
        QFETCH(int, rows);
        QFETCH(int, pageHeight);
        auto window = shownWindow(1200);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        // Read before the mode changes, so the simplified row can be compared with the normal one.
        const int normalRow = bar->rowItemHeight();
        bar->setSimplifiedMode(simplified);
        QCOMPARE(bar->rowItemCount(), rows);
        QCOMPARE(d(bar)->pageMargins(), QMargins(3, 3, 3, 3));
        QCOMPARE(d(bar)->layoutMargins(), QMargins(1, 1, 1, 1));
        const int caption = simplified ? 0 : d(bar)->groupTitleHeight();
        QCOMPARE(d(bar)->groupTitleHeight() == 0, simplified);
        QCOMPARE(bar->rowItemHeight(), normalRow + (simplified ? kvr_DPIScaled(5, bar) : 0));
        // The 8 is the vertical sum of the margins checked above: 3 + 1 at the top and 1 + 3 at
        // the bottom.
        QCOMPARE(d(bar)->pageArea().height(), rows * bar->rowItemHeight() + 8 + caption);
        // The product is cut to a whole number: a font 10 pixels high gives 12.
        if (!simplified)
            QCOMPARE(caption, int(QFontMetrics(bar->font()).height() * 1.2));
        QCOMPARE(bar->currentPage()->geometry(), d(bar)->pageRect());
        // Rows of 24: the measuring ribbon button's 16-pixel icon and 4 above
        // and below, whatever the font. Captions of 12: the ribbon's font is
        // the menu bar's less two points (DejaVu Sans 7, 10 high). A 22-pixel
        // row would take an icon under 16 pixels.
        QCOMPARE(d(bar)->pageArea().height(), pageHeight);
        // The window's layout applies the new height later than the size hint changes, so the bar
        // needs time to follow.
        QTRY_COMPARE(bar->height(), bar->sizeHint().height());
        QCOMPARE(bar->sizeHint().width(), kvr_DPIScaled(400, bar));
    }

    // Which group is reduced at which width: the last groups give way first.
    void reductionByWidth_data()
    {
        QTest::addColumn<int>("width");
        // One code per group from left to right: Clipboard, Font, Paragraph, Styles, Editing. A
        // code never falls from one group to the next in a row, because the right-hand groups are
        // reduced at least as far as those before them.
        QTest::addColumn<QList<int>>("sizes");
        // The widths are measured ones: at 700 just the last group has changed, at 600 all five
        // have, and at 250 the first group alone still escapes the form that counts as reduced.
        QTest::newRow("1600") << 1600 << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("1000") << 1000 << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("700") << 700 << QList<int>{1, 1, 1, 1, 2};
        QTest::newRow("600") << 600 << QList<int>{2, 2, 2, 4, 4};
        QTest::newRow("500") << 500 << QList<int>{2, 2, 4, 4, 4};
        QTest::newRow("400") << 400 << QList<int>{2, 4, 4, 4, 4};
        QTest::newRow("300") << 300 << QList<int>{4, 4, 4, 4, 4};
        QTest::newRow("250") << 250 << QList<int>{4, 8, 8, 8, 8};
        QTest::newRow("200") << 200 << QList<int>{8, 8, 8, 8, 8};
    }

    void reductionByWidth()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, sizes);
        auto window = shownWindow(1600);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        // Narrowing step by step and jumping straight there agree.
        for (int w = 1600; w > width; w -= 50) {
            // For 700 this runs through 1600, 1550 and so on down to 750. Events are processed at
            // each width so that every reduction starts from the result of the one before. For
            // 1600 the loop does not run at all.
            window->resize(w, 500);
            QCoreApplication::processEvents();
        }
        window->resize(width, 500);
        QCoreApplication::processEvents();
        QCOMPARE(groupSizes(bar->currentPage()), sizes);
        // Code 8 and isReduced() must agree in both directions; the groups with 2 or 4 are
        // narrower but not reduced.
        for (RibbonGroup *group : bar->currentPage()->groups())
            QCOMPARE(group->isReduced(), RibbonGroupPrivate::get(group)->currentSize() == 8);
        // And widening gives everything back.
        window->resize(1600, 500);
        // Without this the sizes could still be those of the narrow window, and the check that
        // nothing stays reduced would read old values.
        QCoreApplication::processEvents();
        QCOMPARE(groupSizes(bar->currentPage()), (QList<int>{1, 1, 1, 1, 1}));
    }

    void simplifiedModeOverflow()
    {
        auto window = shownWindow(1600);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        auto *toggle = qobject_cast<ToggleSwitch *>(d(bar)->simplifiedSwitch());
        QVERIFY(toggle);
        QSignalSpy spy(bar, &RibbonBar::simplifiedModeChanged);
        QVERIFY(toggle->isVisible());
        // Clicks the track itself, since the middle of the widget may lie on its label.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, trackPoint(toggle));
        QCOMPARE(spy.count(), 1);
        QVERIFY(bar->isSimplifiedMode());
        // The group captions go together with the mode, and at this width everything fits, so no
        // overflow button may show.
        QVERIFY(!bar->isTitleGroupsVisible());
        QVERIFY(!d(bar)->overflowButton()->isVisible());
        // The simplified row has size codes of its own; none of the normal ones may remain.
        for (const int size : groupSizes(bar->currentPage()))
            QVERIFY(size == 16 || size == 32);

        window->resize(600, 500);
        QCoreApplication::processEvents();
        RibbonOverflowMenuButton *more = d(bar)->overflowButton();
        QVERIFY(more->isVisible());
        auto *menu = qobject_cast<RibbonOverflowMenu *>(more->menu());
        QVERIFY(menu);
        // The list of overflowing groups is already filled by the layout, before the menu has been
        // opened.
        QVERIFY(!menu->groups().isEmpty());
        // The button sits right of the page's content and inside the bar.
        QVERIFY(more->geometry().left() >= bar->currentPage()->geometry().left());
        QVERIFY(more->geometry().right() <= bar->width());

        // A press rebuilds the menu with one section per overflowing group.
        QStringList sections;
        // Queued before the click so that it runs while the menu is open, even if the press does
        // not return until the menu closes. It notes the sections and then closes the menu, which
        // lets the test go on.
        QTimer::singleShot(0, menu, [menu, &sections] {
            for (QAction *action : menu->actions()) {
                // A separator with text is a section heading; one without text just divides
                // commands and is passed over.
                if (action->isSeparator() && !action->text().isEmpty())
                    sections << action->text();
            }
            menu->close();
        });
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(!sections.isEmpty());
        QCOMPARE(sections.last(), menu->groups().last()->title());
        // The menu is empty again once closed, so its content can be read only from the callback
        // above.
        QVERIFY(menu->actions().isEmpty());

        // The second click must undo the mode and the overflow button, and adds the second signal.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, trackPoint(toggle));
        QVERIFY(!bar->isSimplifiedMode());
        QVERIFY(!more->isVisible());
        QCOMPARE(spy.count(), 2);
    }

    void modeSignals()
    {
        RibbonBar bar;
        bar.addPage(QStringLiteral("One"));
        bar.addPage(QStringLiteral("Two"));
        QSignalSpy minimized(&bar, &RibbonBar::minimizationChanged);
        QSignalSpy simplified(&bar, &RibbonBar::simplifiedModeChanged);
        // Two spies could count the signals but not tell which came first, so both connections
        // write into one list.
        QStringList order;
        connect(&bar, &RibbonBar::minimizationChanged, this, [&order](bool on) { order << QStringLiteral("min %1").arg(on); });
        connect(&bar, &RibbonBar::simplifiedModeChanged, this, [&order](bool on) { order << QStringLiteral("simple %1").arg(on); });

        bar.setMinimized(true);
        // Setting the same state again must emit nothing, hence the single count.
        bar.setMinimized(true);
        QCOMPARE(minimized.count(), 1);
        // Minimizing moves the pages themselves into the popup; no copies are made.
        for (RibbonPage *page : bar.pages())
            QCOMPARE(page->parentWidget(), static_cast<QWidget *>(d(&bar)->pagePopup()));

        bar.setSimplifiedMode(true);
        // Simplified mode ends the minimized state first, so "min 0" comes before "simple 1". A
        // listener never sees both modes on at once.
        QCOMPARE(order, (QStringList{"min 1", "min 0", "simple 1"}));
        QVERIFY(!bar.isMinimized());
        for (RibbonPage *page : bar.pages())
            QCOMPARE(page->parentWidget(), static_cast<QWidget *>(d(&bar)->view()));
        QVERIFY(d(&bar)->simplifiedSwitchAction()->isChecked());

        // Asking for captions has no effect while the row is simplified.
        bar.setTitleGroupsVisible(true);
        QVERIFY(!bar.isTitleGroupsVisible());

        // Taking the switch away also leaves simplified mode, and the captions are visible again.
        bar.setSimplifiedModeSwitchVisible(false);
        QCOMPARE(order.last(), QStringLiteral("simple 0"));
        QVERIFY(!bar.isSimplifiedMode());
        QVERIFY(!d(&bar)->simplifiedSwitchAction()->isVisible());
        QVERIFY(bar.isTitleGroupsVisible());
    }

    // In the simplified row a group's separator stands as far from the last
    // mark of its own commands as from the first mark of the next group's.
    void simplifiedSeparatorsCentred()
    {
        auto window = shownWindow(1600);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        bar->setSimplifiedMode(true);
        QCoreApplication::processEvents();
        RibbonPage *page = bar->currentPage();
        // Pixels are looked up with widget coordinates, which fits only while the image has one
        // pixel per logical pixel.
        const QImage image = page->grab().toImage();
        const QList<RibbonGroup *> groups = page->groups();
        int checked = 0;
        // The last group is left out because no group follows its separator; the five groups of
        // the first page give the four checks counted at the end.
        for (qsizetype i = 0; i + 1 < groups.size(); ++i) {
            const QRect rect = groups.at(i)->geometry();
            const QList<RibbonControl *> controls = groups.at(i)->findChildren<RibbonControl *>();
            QVERIFY(!controls.isEmpty());
            const int top = rect.top() + controls.first()->geometry().top();
            const int bottom = top + controls.first()->height() - 1;
            // The line is expected in the last column but one of the group: with right() at 120 it
            // stands at 119.
            const int separator = rect.right() - 1;
            // The background colour is taken right beside the line, at half height. The next check
            // makes sure that the line differs from it, or the distances would mean nothing.
            const QRgb ground = image.pixel(separator + 1, (top + bottom) / 2);
            QVERIFY(image.pixel(separator, (top + bottom) / 2) != ground);
            // A column counts as blank when every pixel between top and bottom has the background
            // colour, so a single pixel of an icon or a letter ends the run.
            auto blank = [&](int x) {
                for (int y = top; y <= bottom; ++y) {
                    if (image.pixel(x, y) != ground)
                        return false;
                }
                return true;
            };
            int left = 0;
            // Walks away from the line until something is drawn. With the line at 100, a mark at
            // 93 gives left = 6 and one at 108 gives right = 7, which is within the tolerance of
            // 2.
            while (blank(separator - 1 - left))
                ++left;
            int right = 0;
            while (blank(separator + 1 + right))
                ++right;
            QVERIFY2(qAbs(left - right) <= 2, qPrintable(QStringLiteral("%1: %2 px before the separator, %3 after")
                                                              .arg(groups.at(i)->title()).arg(left).arg(right)));
            ++checked;
        }
        // Guards against a loop that passes because it had too few groups to look at.
        QCOMPARE(checked, 4);
    }

    // The minimized bar's page drops down in the form the docked row shows:
    // same group sizes, each group as wide and its controls in the same rows.
    void minimizedPopupLaysOutAsDocked()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        RibbonPage *home = bar->currentPage();
        QVERIFY(home);
        // Records for each group its size, then the rectangles of its controls in their parent's
        // coordinates. The group's rectangle starts at the origin on purpose: its position on the
        // page is not compared, only its size.
        auto layoutOf = [home] {
            QList<QList<QRect>> groups;
            for (RibbonGroup *group : home->groups()) {
                QList<QRect> rects{ QRect(QPoint(), group->size()) };
                for (RibbonControl *control : group->findChildren<RibbonControl *>())
                    rects.append(control->geometry());
                groups.append(rects);
            }
            return groups;
        };
        // Taken while the page is docked, since minimizing moves the same page object into the
        // popup.
        const QList<int> dockedSizes = groupSizes(home);
        const auto docked = layoutOf();

        bar->setMinimized(true);
        // Minimizing alone does not drop the page down, so the popup is opened explicitly.
        d(bar)->showPagePopup();
        QTRY_VERIFY(d(bar)->isPagePopupVisible());
        QCOMPARE(home->parentWidget(), static_cast<QWidget *>(d(bar)->pagePopup()));
        QCOMPARE(groupSizes(home), dockedSizes);
        QCOMPARE(layoutOf(), docked);
        // Closed again, so that no open popup is left when the window is destroyed.
        d(bar)->hidePagePopup();
    }

    // Short of room the document's title gives way first, then the simplified
    // switch's label, then the switch; the contextual header keeps covering its
    // tabs as far as the caption reaches, and the title keeps apart from its
    // neighbours.
    void captionWidgetsFit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("simplified");
        // 0 keeps the width that the window gave the strip; another value forces the strip to that
        // width after the window has been laid out.
        QTest::addColumn<int>("stripWidth");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("shown");
        // The same four widths run in both modes, which gives eight rows with equal expectations.
        for (const bool simplified : {false, true}) {
            const char *mode = simplified ? " simplified" : "";
            // As the window lays the strip out: room for the switch's label.
            QTest::addRow("1000%s", mode) << 1000 << simplified << 0 << true << true;
            // The label is decoration: it goes before the document's title
            // is cut ("Document1 - D…" beside "Simplified Ribbon").
            QTest::addRow("700%s", mode) << 700 << simplified << 0 << false << true;
            // Narrower strips: the label goes, then the switch.
            QTest::addRow("strip 360%s", mode) << 1000 << simplified << 360 << false << true;
            QTest::addRow("strip 250%s", mode) << 1000 << simplified << 250 << false << false;
        }
    }

    void captionWidgetsFit()
    {
        QFETCH(int, width);
        QFETCH(bool, simplified);
        QFETCH(int, stripWidth);
        QFETCH(bool, label);
        QFETCH(bool, shown);
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        // Puts the caption strip into the window's title bar, where it shares the row with the
        // caption buttons.
        bar->setFrameThemeEnabled(true);
        bar->setSimplifiedMode(simplified);
        window->resize(width, 500);
        QCoreApplication::processEvents();
        RibbonTitleBarWidget *strip = d(bar)->titleWidget();
        // Resized directly and without processing events afterwards, so the strip has to rearrange
        // its widgets within the resize and the window's layout cannot set the width back first.
        if (stripWidth > 0)
            strip->resize(stripWidth, strip->height());
        auto *toggle = qobject_cast<ToggleSwitch *>(d(bar)->simplifiedSwitch());
        QVERIFY(toggle);
        QCOMPARE(toggle->isVisible(), shown);
        QCOMPARE(!toggle->text().isEmpty(), label);
        if (toggle->isVisible()) {
            // A visible switch must have its full width: it drops its label or hides instead of
            // being squeezed.
            QVERIFY2(toggle->width() >= toggle->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 of %2").arg(toggle->width()).arg(toggle->sizeHint().width())));
            QVERIFY(toggle->geometry().right() < strip->width());
        }
        // Once the label is gone, the tool tip has to say what the switch is.
        if (toggle->text().isEmpty())
            QCOMPARE(toggle->toolTip().isEmpty(), false);
        // The whole title is demanded only at the strip's own width; in the forced narrow strips
        // it may be cut.
        if (shown && stripWidth == 0 && !strip->title().isEmpty())
            QVERIFY2(strip->titleRect().width() >= strip->fontMetrics().horizontalAdvance(strip->title()),
                     qPrintable(strip->title()));

        const QRect caption = strip->captionRect();
        const QList<ContextualTab *> headers = strip->contextualTabs();
        QVERIFY(!headers.isEmpty());
        for (const ContextualTab *header : headers) {
            // Only the part of a header that lies on the strip counts. In a strip 250 wide, a
            // header from 200 to 400 leaves 200 to 249, and that part must lie wholly inside the
            // caption.
            const QRect reach = header->rect() & QRect(0, 0, strip->width(), strip->height());
            QCOMPARE(reach & caption, reach);
            if (toggle->isVisible())
                QVERIFY(!toggle->geometry().intersects(reach));
        }
        const QRect title = strip->titleRect();
        // A title without width has given way completely, so there are no gaps to check.
        if (title.width() > 0) {
            // right() is the last pixel of the header, so 6 more leaves five free: a header ending
            // at 300 lets the title start at 306. The gap before the switch is counted the same
            // way.
            QVERIFY2(title.left() >= headers.last()->rect().right() + 6, qPrintable(QString::number(title.left())));
            if (toggle->isVisible())
                QVERIFY2(title.right() <= toggle->geometry().left() - 6, qPrintable(QString::number(title.right())));
        }
    }

    // With no room even for the bare switch beside the caption's other
    // widgets, the switch stands aside instead of running under the caption
    // buttons, and comes back when there is room again.
    void captionSwitchStandsAside()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        bar->setFrameThemeEnabled(true);
        QCoreApplication::processEvents();
        RibbonTitleBarWidget *strip = d(bar)->titleWidget();
        auto *toggle = qobject_cast<ToggleSwitch *>(d(bar)->simplifiedSwitch());
        QVERIFY(toggle && toggle->isVisible());
        // Kept so that the strip can get exactly its old width back.
        const int roomy = strip->width();
        // Half of the layout's minimum is too narrow for the widgets that must stay, whatever the
        // font or style makes that minimum.
        strip->resize(strip->layout()->minimumSize().width() / 2, strip->height());
        QVERIFY(!toggle->isVisible());
        // Only the widget is hidden for lack of room; its action stays visible. That difference
        // lets the switch return, and sets it apart from setSimplifiedModeSwitchVisible(false),
        // which hides the action.
        QVERIFY(d(bar)->simplifiedSwitchAction()->isVisible());
        strip->resize(roomy, strip->height());
        QVERIFY(toggle->isVisible());
        QVERIFY(toggle->geometry().right() < strip->width());
    }

    void frameTheme()
    {
        // Not the layout's menu bar: the theme stays off.
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *loose = new RibbonBar(&host);
        layout->addWidget(loose);
        QSignalSpy spy(loose, &RibbonBar::frameThemeChanged);
        loose->setFrameThemeEnabled(true);
        // The refused request still emits the signal once, with false, so a control bound to it
        // can fall back to off.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QVERIFY(!loose->property("frameThemeEnabled").toBool());

        // The ribbon window takes the family title bar and hosts its caption strip there.
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        // Called without an argument, which means on.
        bar->setFrameThemeEnabled();
        QVERIFY(bar->isFrameThemeEnabled());
        WindowTitleBar *titleBar = WindowTitleBar::find(window.get());
        QVERIFY(titleBar);
        QVERIFY(titleBar->isVisible());
        // No system draws a caption here: even where the style asks for an
        // unstyled frame, the family caption has its height.
        QVERIFY(titleBar->titleHeight() > 0);
        // The window's content starts below the family caption, so the ribbon does not slide under
        // it.
        QCOMPARE(window->contentsMargins().top(), titleBar->titleHeight());
        QCOMPARE(titleBar->widget(), static_cast<QWidget *>(d(bar)->titleWidget()));
        QCOMPARE(bar->quickAccessBar()->parentWidget(), static_cast<QWidget *>(d(bar)->titleWidget()));
        // The bar must be found from the quick access bar even now, when that sits in the title
        // bar and not below the ribbon.
        QCOMPARE(kvr_findRibbonBar(bar->quickAccessBar()), bar);
        QCOMPARE(d(bar)->titleWidget()->title(), window->windowTitle());

        bar->setFrameThemeEnabled(false);
        QCOMPARE(WindowTitleBar::find(window.get()), nullptr);
        // The strip has to outlive the title bar it was in, so it goes back to the ribbon's own
        // view.
        QCOMPARE(d(bar)->titleWidget()->parentWidget(), static_cast<QWidget *>(d(bar)->view()));
    }

    void sizeHintRows_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("progress");
        QTest::newRow("plain") << false << false << false;
        QTest::newRow("minimized") << true << false << false;
        QTest::newRow("quick access below") << false << true << false;
        QTest::newRow("progress") << false << false << true;
        QTest::newRow("minimized, below, progress") << true << true << true;
    }

    void sizeHintRows()
    {
        QFETCH(bool, minimized);
        QFETCH(bool, bottom);
        QFETCH(bool, progress);
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        const int th = bar->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window.get());
        const int ov = bar->style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonTabsOverlap),
                                                 nullptr, bar);
        const int tabs = d(bar)->tabBar()->sizeHint().height();
        // Read before the bar is minimized, since the page row then no longer has its docked
        // place.
        const int pageRow = d(bar)->pageArea().height();
        bar->setMinimized(minimized);
        if (bottom)
            bar->setQuickAccessBarPosition(RibbonBar::BottomPosition);
        int progressHeight = 0;
        // The progress bar is asked for only in the rows that expect it; the others call for no
        // height and never touch it.
        if (progress)
            progressHeight = bar->progressBar()->sizeHint().height();
        QCoreApplication::processEvents();
        // With th = 30, tabs = 28, ov = 1 and pageRow = 92, the plain row gives 30 + 27 + 92 =
        // 149. Minimized, below and with a progress bar of 5, it gives 30 + 28 + 30 + 5 = 93. The
        // overlap counts only where a page row follows the tabs.
        const int expected =
            th + (minimized ? tabs : tabs - ov + pageRow) + (bottom ? th : 0) + progressHeight;
        QCOMPARE(bar->sizeHint().height(), expected);
        QTRY_COMPARE(bar->height(), expected);
        QCOMPARE(d(bar)->pageArea().top(), minimized ? 0 : th + tabs - ov);
        if (bottom) {
            const QRect area = d(bar)->quickAccessArea();
            QCOMPARE(area.height(), th);
            // Below the ribbon the quick access bar gets its preferred width and not the full
            // width of the window.
            QCOMPARE(area.width(), bar->quickAccessBar()->sizeHint().width());
            QCOMPARE(bar->quickAccessBar()->geometry(), area);
            QCOMPARE(bar->quickAccessBar()->parentWidget(), static_cast<QWidget *>(d(bar)->view()));
        } else {
            QVERIFY(d(bar)->quickAccessArea().isNull());
            // In its upper place the bar is laid out by the caption strip, so the ribbon keeps no
            // area for it.
            QCOMPARE(bar->quickAccessBar()->parentWidget(), static_cast<QWidget *>(d(bar)->titleWidget()));
        }
        if (progress)
            QCOMPARE(bar->progressBar()->geometry(), d(bar)->progressArea());
    }

    void cornerWidgets()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        auto *left = new QToolButton;
        auto *right = new QToolButton;
        // Only the right button gets content. The empty left one is expected to end up hidden.
        right->setText(QStringLiteral("?"));
        bar->setCornerWidget(left, Qt::TopLeftCorner);
        bar->setCornerWidget(right, Qt::TopRightCorner);
        right->show();
        QCoreApplication::processEvents();
        QTRY_VERIFY(left->isHidden());
        const QRect tabs = d(bar)->tabBar()->geometry();
        // Centred in the tab row: with tabs at 30, 28 high, a button of 20 stands at 34.
        QCOMPARE(right->y(), tabs.top() + (tabs.height() - right->height()) / 2);
        QVERIFY(tabs.right() < right->geometry().left());
    }

    void pageSwitchAndVeto()
    {
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        RibbonTabBar *tabs = d(bar)->tabBar();
        QSignalSpy changed(bar, &RibbonBar::currentPageChanged);
        QTest::mouseClick(tabs->tabAt(1), Qt::LeftButton);
        QCOMPARE(bar->currentPageIndex(), 1);
        // One click gives one signal, and the pages' visibility must already match the new index.
        QCOMPARE(changed.count(), 1);
        QVERIFY(bar->page(1)->isVisible());
        QVERIFY(!bar->page(0)->isVisible());
        QCOMPARE(bar->page(1)->geometry(), d(bar)->pageRect());

        // The slot answers through the reference, so it has to run before the signal returns; a
        // direct connection, as used within one thread, does that.
        connect(bar, &RibbonBar::pageAboutToBeChanged, this, [](RibbonPage *, bool &allow) { allow = false; });
        QTest::mouseClick(tabs->tabAt(2), Qt::LeftButton);
        QCOMPARE(bar->currentPageIndex(), 1);
        // The refused switch changes neither the index nor the signal count.
        QCOMPARE(changed.count(), 1);
    }

    // The page slides in from below while it fades in, unless an update scope is open.
    void pageSwitchAnimation()
    {
        auto *style = qobject_cast<CommonStyle *>(QApplication::style());
        style->setAnimationEnabled(true);
        // Restores the setting on every way out, including a failed check that returns early. Left
        // on, animation would disturb the geometry checks of later tests.
        auto restore = qScopeGuard([style] { style->setAnimationEnabled(false); });
        auto window = shownWindow(1000);
        QVERIFY(window);
        RibbonBar *bar = window->ribbonBar();
        bar->setCurrentPageIndex(1);
        RibbonPage *page = bar->page(1);
        // Read directly after the switch: the page is still below its final place and carries the
        // effect used for fading.
        QVERIFY(page->geometry().top() > d(bar)->pageRect().top());
        QVERIFY(page->graphicsEffect());
        QTRY_COMPARE(page->geometry(), d(bar)->pageRect());
        // The position and the fade are awaited separately, and the effect has to be removed at
        // the end, not just be fully opaque.
        QTRY_VERIFY(!page->graphicsEffect());

        bar->beginUpdate();
        bar->setCurrentPageIndex(2);
        bar->endUpdate();
        // Compared without waiting, because a switch inside an update scope must put the page in
        // place at once.
        QCOMPARE(bar->page(2)->geometry(), d(bar)->pageRect());
        QVERIFY(!bar->page(2)->graphicsEffect());
    }

    void mainWindow()
    {
        RibbonMainWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("RibbonMainWindow"));
        RibbonBar *bar = window.ribbonBar();
        QVERIFY(bar);
        // Asking again must return the same bar and not make a second one.
        QCOMPARE(window.ribbonBar(), bar);
        QCOMPARE(window.menuWidget(), bar);
        auto *other = new RibbonBar;
        window.setRibbonBar(other);
        QCOMPARE(window.ribbonBar(), other);
        // With a plain widget as menu, the window has no ribbon: ribbonBar() gives null instead of
        // putting a new bar in its place.
        window.setMenuWidget(new QWidget);
        QCOMPARE(window.ribbonBar(), nullptr);
    }

    // Every language compiled in answers through the ribbon's context, and
    // leaves none of the context menu's texts untranslated.
    void translationFiles_data()
    {
        // The name of the compiled file below the resource folder; source and translation are one
        // known pair from it.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("translation");
        QTest::newRow("German") << "de_DE" << QByteArray("Minimize the Ribbon") << QString::fromUtf8("Menüband minimieren");
        QTest::newRow("French") << "fr_FR" << QByteArray("Search...") << QString::fromUtf8("Rechercher...");
        QTest::newRow("Italian") << "it_IT" << QByteArray("Simplified Ribbon")
                                 << QString::fromUtf8("Barra multifunzione semplificata");
        QTest::newRow("Polish") << "pl_PL" << QByteArray("Untitled") << QString::fromUtf8("Bez tytułu");
        QTest::newRow("Russian") << "ru_RU" << QByteArray("Customize Quick Access Toolbar...")
                                 << QString::fromUtf8("Настроить панель быстрого доступа...");
        QTest::newRow("Chinese") << "zh_CN" << QByteArray("Item %1") << QString::fromUtf8("项目 %1");
    }

    void translationFiles()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, source);
        QFETCH(QString, translation);
        QTranslator translator;
        QVERIFY2(translator.load(language, QStringLiteral(":/translations/ribbon")), qPrintable(language));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Declared after the translator, so it runs first and the translator is uninstalled before
        // it is destroyed. Later tests then see the source texts again.
        auto remove = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        QCOMPARE(kvr_ribbonTranslate(source.constData()), translation);
        for (const char *text : {KvrRibbonCustomizeQuickAccessToolBarDotString, KvrRibbonCustomizeQuickAccessToolBarString,
                                 KvrRibbonShowQuickAccessToolBarBelowString, KvrRibbonShowQuickAccessToolBarAboveString,
                                 KvrRibbonCustomizeActionString, KvrRibbonMinimizeActionString}) {
            // Asks the translator itself, which returns nothing for a missing entry. The
            // application's lookup would fall back to the source text and hide the gap.
            QVERIFY2(!translator.translate("Kavrin::RibbonBar", text).isEmpty(), text);
        }
    }

    // Runs last: the translator, once installed, stays for the process.
    void translation()
    {
        // An unknown language must report failure and leave the source text as the answer; it must
        // also not count as the one installation made further down.
        QVERIFY(!kvr_loadRibbonTranslation(QStringLiteral("xx_YY")));
        QCOMPARE(kvr_ribbonTranslate("Simplified Ribbon"), QStringLiteral("Simplified Ribbon"));

        // Set before the windows are created, because their construction is what loads the
        // translation for the default locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        RibbonMainWindow first;
        // The second window shows that the texts are translated there too, although the translator
        // was already in place when it was built.
        RibbonMainWindow second;
        QCOMPARE(kvr_ribbonTranslate("Simplified Ribbon"), QString::fromUtf8("Vereinfachtes Menüband"));
        QCOMPARE(d(second.ribbonBar())->simplifiedSwitchAction()->text(), QString::fromUtf8("Vereinfachtes Menüband"));
        QCOMPARE(second.ribbonBar()->quickAccessBar()->customizeAction()->toolTip(),
                 QString::fromUtf8("Symbolleiste für den Schnellzugriff anpassen..."));
        // A page without a title shows the translated word for untitled, so the title is filled in
        // through the translation as well.
        second.ribbonBar()->addPage(new RibbonPage);
        QCOMPARE(second.ribbonBar()->page(0)->title(), QStringLiteral("Unbenannt"));
        // Installed once: a later request is answered by the first.
        QVERIFY(kvr_loadRibbonTranslation(QStringLiteral("xx_YY")));
        // The translator is a child of the application, which is why it outlives both windows. Two
        // windows and the extra request must still leave just one.
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
    }
};

// Qt Test runs the slots in the order of their declaration, which is what keeps translation()
// last; a new test belongs above it.
QTEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
