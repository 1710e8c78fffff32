#include "RibbonDemo.h"
#include "RibbonLooks.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/styles/CommonStyle.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

using namespace Kavrin;
using Size = RibbonControlSizeDefinition;

namespace {

// A control whose width depends on the group size: a tall large button at 1,
// a small one in a row at 2 and 4, a one-row control in simplified mode.
class SteppedControl : public RibbonControl
{
public:
    QSize sizeHint() const override
    {
        switch (currentSize()) {
        case Size::GroupMedium: return QSize(60, 22);
        case Size::GroupSmall: return QSize(40, 22);
        case Size::GroupSimplified:
        case Size::GroupSimplifiedOverflow: return QSize(45, 22);
        default: return QSize(50, 66);
        }
    }
};

using State = QList<int>;

const int groupCount = 3;
const int controlsPerGroup = 4;

void fillPage(RibbonPage *page)
{
    for (int g = 0; g < groupCount; ++g) {
        RibbonGroup *group = page->addGroup(QStringLiteral("G%1").arg(g));
        for (int c = 0; c < controlsPerGroup; ++c)
            group->addControl(new SteppedControl);
    }
}

State state(const RibbonPage *page)
{
    State codes;
    for (RibbonGroup *group : page->groups())
        codes.append(RibbonGroupPrivate::get(group)->currentSize());
    return codes;
}

// The group widths of a state, measured on a page of its own.
int totalWidth(const State &codes)
{
    RibbonPage page;
    fillPage(&page);
    int total = 0;
    for (int g = 0; g < codes.size(); ++g) {
        RibbonGroup *group = page.group(g);
        RibbonGroupPrivate::get(group)->setCurrentSize(codes.at(g));
        total += group->sizeHint().width();
    }
    return total;
}

// The order in which the normal ribbon gives way: within a code the last
// group first, and a code only after every group has passed the one before.
const QList<State> &reductionOrder()
{
    static const QList<State> order = {
        { 1, 1, 1 }, { 1, 1, 2 }, { 1, 2, 2 }, { 2, 2, 2 }, { 2, 2, 4 },
        { 2, 4, 4 }, { 4, 4, 4 }, { 4, 4, 8 }, { 4, 8, 8 }, { 8, 8, 8 },
    };
    return order;
}

void layoutAt(RibbonPage *page, int width)
{
    page->resize(width, 120);
    page->updateLayout();
}

// A 32 px square of one colour.
QIcon plainIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

QString describe(const State &codes)
{
    QStringList parts;
    for (int code : codes)
        parts.append(QString::number(code));
    return parts.join(QLatin1Char(','));
}

} // namespace

class tst_RibbonPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reduction_data();
    void reduction();
    void neverBeyondPopupInNormalMode();
    void scrolling();
    void scrollAnimation_data();
    void scrollAnimation();
    void groupListOperations();
    void titleSignalOnce();
    void simplifiedShedsControlsOneAtATime();
    void realGroupsShrinkStepByStep();
    void captionsWholeWhereThereIsRoom();
    void tabMirrorsGroupActions();
    // Last: it changes the application's style.
    void simplifiedRowKeepsWhatFits_data();
    void simplifiedRowKeepsWhatFits();
    void reducedPopupShowsWholeTexts_data();
    void reducedPopupShowsWholeTexts();
    void noStepWidensAGroup_data();
    void noStepWidensAGroup();
};

void tst_RibbonPage::initTestCase()
{
    CommonStyle::ensureStyle();
    // The widths must give way in strictly smaller steps for the table to mean anything.
    int previous = INT_MAX;
    for (const State &codes : reductionOrder()) {
        const int total = totalWidth(codes);
        QVERIFY2(total < previous, qPrintable(describe(codes)));
        previous = total;
    }
}

void tst_RibbonPage::reduction_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("road");

    const QList<State> &order = reductionOrder();
    for (int i = 0; i < order.size(); ++i) {
        for (const char *road : { "fresh", "shrinking", "widening" }) {
            QTest::addRow("%s, fits %s exactly", road, qPrintable(describe(order.at(i)))) << i << 0 << road;
            QTest::addRow("%s, 1 px short of %s", road, qPrintable(describe(order.at(i)))) << i << -1 << road;
        }
    }
}

void tst_RibbonPage::reduction()
{
    QFETCH(int, index);
    QFETCH(int, delta);
    QFETCH(QString, road);

    const QList<State> &order = reductionOrder();
    const int width = totalWidth(order.at(index)) + delta;
    const State expected = order.at(delta < 0 ? qMin(index + 1, int(order.size()) - 1) : index);

    RibbonPage page;
    fillPage(&page);
    if (road == QLatin1String("shrinking")) {
        for (int w = totalWidth(order.first()) + 50; w > width; w -= 7)
            layoutAt(&page, w);
    } else if (road == QLatin1String("widening")) {
        for (int w = 40; w < width; w += 7)
            layoutAt(&page, w);
    }
    layoutAt(&page, width);
    QCOMPARE(describe(state(&page)), describe(expected));
    const int content = RibbonPagePrivate::get(&page)->contentWidth();
    if (expected != order.last())
        QVERIFY2(content <= width, qPrintable(QStringLiteral("%1 > %2").arg(content).arg(width)));
    QCOMPARE(content, totalWidth(expected));
}

void tst_RibbonPage::neverBeyondPopupInNormalMode()
{
    RibbonPage page;
    fillPage(&page);
    layoutAt(&page, 30);
    QCOMPARE(describe(state(&page)), describe(reductionOrder().last()));
    for (RibbonGroup *group : page.groups())
        QVERIFY(group->isReduced());
}

void tst_RibbonPage::scrolling()
{
    QApplication::setDoubleClickInterval(100);
    RibbonPage page;
    fillPage(&page);
    page.show();
    RibbonPagePrivate *d = RibbonPagePrivate::get(&page);
    layoutAt(&page, 10);
    const int content = d->contentWidth();
    // Three chunks: two page widths and a shorter rest.
    const int pageWidth = content * 2 / 5;
    layoutAt(&page, pageWidth);
    QCOMPARE(d->contentWidth(), content);
    QVERIFY(content > 2 * pageWidth);
    QCOMPARE(d->m_scrollOffset, 0);
    QVERIFY(d->m_buttonScrollRight && d->m_buttonScrollRight->isVisible());
    QVERIFY(!d->m_buttonScrollLeft || !d->m_buttonScrollLeft->isVisible());

    // Each press moves one page width; the last one only by what is left.
    int expected = 0;
    const int presses = (content - 1) / pageWidth;
    for (int press = 0; press < presses; ++press) {
        expected = qMin(expected + pageWidth, content - pageWidth);
        d->pressRightScrollButton();
        QTRY_COMPARE(d->m_scrollOffset, expected);
        QTRY_VERIFY(!d->m_animating);
    }
    QCOMPARE(d->m_scrollOffset, content - pageWidth);
    QVERIFY(!d->m_buttonScrollRight->isVisible());
    QVERIFY(d->m_buttonScrollLeft && d->m_buttonScrollLeft->isVisible());
    // The groups moved with the offset.
    QCOMPARE(page.group(0)->x(), -d->m_scrollOffset);

    // Widening until everything fits takes the scrolling away.
    layoutAt(&page, content + 10);
    QCOMPARE(d->m_scrollOffset, 0);
    QVERIFY(!d->m_buttonScrollLeft->isVisible());
    QVERIFY(!d->m_buttonScrollRight->isVisible());
}

void tst_RibbonPage::scrollAnimation_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("duration");
    QTest::addColumn<double>("divisor");

    QTest::addRow("400 ms") << 400 << 320 << 8.0;
    QTest::addRow("250 ms") << 250 << 200 << 3.0;
    QTest::addRow("100 ms") << 100 << 80 << 3.0;
}

void tst_RibbonPage::scrollAnimation()
{
    QFETCH(int, interval);
    QFETCH(int, duration);
    QFETCH(double, divisor);

    QApplication::setDoubleClickInterval(interval);
    RibbonPage page;
    fillPage(&page);
    page.show();
    RibbonPagePrivate *d = RibbonPagePrivate::get(&page);
    layoutAt(&page, 10);
    const int pageWidth = d->contentWidth() / 3;
    layoutAt(&page, pageWidth);
    d->pressRightScrollButton();
    QCOMPARE(d->m_scrollDuration, duration);
    QCOMPARE(d->m_scrollStep, pageWidth / divisor);
    QVERIFY(d->m_animating);
    QVERIFY(d->m_scrollOffset > 0 && d->m_scrollOffset < pageWidth);
    QTRY_VERIFY(!d->m_animating);
    QCOMPARE(d->m_scrollOffset, pageWidth);
}

void tst_RibbonPage::groupListOperations()
{
    RibbonPage page;
    RibbonGroup *a = page.addGroup(QStringLiteral("A"));
    RibbonGroup *b = page.addGroup(QStringLiteral("B"));
    auto *c = new RibbonGroup(nullptr, QStringLiteral("C"));
    page.insertGroup(0, c);
    QCOMPARE(page.groups(), (QList<RibbonGroup *>{ c, a, b }));
    QCOMPARE(page.group(3), nullptr);
    QCOMPARE(page.group(-1), nullptr);
    page.insertGroup(99, new RibbonGroup(nullptr, QStringLiteral("D")));
    QCOMPARE(page.group(3)->title(), QStringLiteral("D"));

    RibbonGroup stranger(nullptr, QStringLiteral("Elsewhere"));
    page.removeGroup(&stranger);
    page.detachGroup(&stranger);
    QCOMPARE(page.groupCount(), 4);

    page.detachGroup(a);
    QCOMPARE(page.groupCount(), 3);
    QCOMPARE(a->parentWidget(), nullptr);
    delete a;

    QPointer<RibbonGroup> removed = b;
    page.removeGroup(b);
    QVERIFY(removed.isNull());
    QCOMPARE(page.groups(), (QList<RibbonGroup *>{ c, page.group(1) }));

    // A group its owner deletes leaves the list, and the page lays out on.
    delete c;
    QCOMPARE(page.groupCount(), 1);
    QCOMPARE(page.group(0)->title(), QStringLiteral("D"));
    page.resize(400, 120);
    page.updateLayout();
}

void tst_RibbonPage::titleSignalOnce()
{
    RibbonPage page;
    QVERIFY(!page.title().isEmpty());
    QSignalSpy spy(&page, &RibbonPage::titleChanged);
    page.setTitle(QStringLiteral("Home"));
    page.setTitle(QStringLiteral("Home"));
    QCOMPARE(spy.count(), 1);
}

void tst_RibbonPage::simplifiedShedsControlsOneAtATime()
{
    RibbonBar bar;
    bar.resize(1200, 200);
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    fillPage(page);
    bar.setSimplifiedMode(true);
    bar.show();
    QVERIFY(bar.isSimplifiedMode());

    auto controlCodes = [page]() {
        QList<int> codes;
        for (RibbonGroup *group : page->groups()) {
            for (int c = 0; c < group->controlCount(); ++c)
                codes.append(group->control(c)->currentSize());
        }
        return codes;
    };
    // The bar's layout margins come off the page width.
    const QMargins lm = kvr_ribbonRowMetrics(&bar, page).layoutMargins;
    auto fitTo = [&](int content) { layoutAt(page, content + lm.left() + lm.right()); };
    fitTo(2000);
    QCOMPARE(describe(state(page)), QStringLiteral("16,16,16"));
    const QList<int> all16 = controlCodes();
    QCOMPARE(all16, QList<int>(groupCount * controlsPerGroup, 16));
    QVERIFY(RibbonPagePrivate::get(page)->overflowGroups().isEmpty());

    // One pixel short sends one control to the overflow menu, the last one first.
    for (int shed = 1; shed <= 2; ++shed) {
        fitTo(RibbonPagePrivate::get(page)->contentWidth() - 1);
        QList<int> expected = all16;
        for (int i = 0; i < shed; ++i)
            expected[expected.size() - 1 - i] = 32;
        QCOMPARE(controlCodes(), expected);
        QCOMPARE(describe(state(page)), QStringLiteral("16,16,16"));
        QCOMPARE(RibbonPagePrivate::get(page)->overflowGroups(), QList<RibbonGroup *>{ page->group(2) });
    }

    // The last group empties completely before the one before it gives anything.
    const int firstTwo = page->group(0)->sizeHint().width() + page->group(1)->sizeHint().width();
    fitTo(firstTwo);
    QList<int> expected = all16;
    for (int i = 0; i < controlsPerGroup; ++i)
        expected[expected.size() - 1 - i] = 32;
    QCOMPARE(controlCodes(), expected);
    QCOMPARE(describe(state(page)), QStringLiteral("16,16,16"));

    // Room again brings the controls back.
    fitTo(2000);
    QCOMPARE(controlCodes(), all16);
    QVERIFY(RibbonPagePrivate::get(page)->overflowGroups().isEmpty());
}

// Real groups of large and small buttons and a tool bar control in a bar,
// narrowed pixel by pixel: codes only grow, a later group is never larger than
// an earlier one, no group passes a code before all have reached it, and the
// groups fit whenever something could still give way.
void tst_RibbonPage::realGroupsShrinkStepByStep()
{
    RibbonBar bar;
    bar.resize(1600, 200);
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    const QIcon icon = plainIcon();
    RibbonGroup *large = page->addGroup(QStringLiteral("Clipboard"));
    for (const char *text : { "Paste", "Format Painter", "Select" })
        large->addAction(icon, QString::fromLatin1(text), Qt::ToolButtonTextUnderIcon);
    RibbonGroup *small = page->addGroup(QStringLiteral("Paragraph"));
    for (const char *text : { "Bullets", "Numbering", "Indent", "Outdent", "Borders" })
        small->addAction(icon, QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
    RibbonGroup *tools = page->addGroup(QStringLiteral("Font"));
    auto *toolBar = new RibbonToolBarControl;
    for (int i = 0; i < 9; ++i) {
        if (i % 3 == 0 && i > 0)
            toolBar->addSeparator();
        toolBar->addAction(icon, QStringLiteral("Tool %1").arg(i), Qt::ToolButtonIconOnly);
    }
    tools->addControl(toolBar);
    RibbonGroup *mixed = page->addGroup(QStringLiteral("Editing"));
    mixed->addAction(icon, QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon);
    for (const char *text : { "Replace", "Go To", "Select All" })
        mixed->addAction(icon, QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
    bar.show();

    const QMargins lm = kvr_ribbonRowMetrics(&bar, page).layoutMargins;
    layoutAt(page, 3000);
    QCOMPARE(describe(state(page)), QStringLiteral("1,1,1,1"));
    const int full = RibbonPagePrivate::get(page)->contentWidth();

    State previous = state(page);
    QList<State> seen{ previous };
    for (int available = full + 20; available >= 60; --available) {
        layoutAt(page, available + lm.left() + lm.right());
        const State codes = state(page);
        const int smallest = *std::min_element(codes.cbegin(), codes.cend());
        const int largest = *std::max_element(codes.cbegin(), codes.cend());
        const QString where = QStringLiteral("at %1: %2").arg(available).arg(describe(codes));
        for (int g = 0; g < codes.size(); ++g) {
            QVERIFY2(codes.at(g) >= previous.at(g), qPrintable(where));
            if (g > 0)
                QVERIFY2(codes.at(g) >= codes.at(g - 1), qPrintable(where));
        }
        QVERIFY2(largest <= 2 * smallest, qPrintable(where));
        if (smallest < int(Size::GroupPopup))
            QVERIFY2(RibbonPagePrivate::get(page)->contentWidth() <= available, qPrintable(where));
        if (codes != previous)
            seen.append(codes);
        previous = codes;
    }
    QCOMPARE(describe(previous), QStringLiteral("8,8,8,8"));
    // Step by step, not all at once.
    QVERIFY2(seen.size() >= 5, qPrintable(QString::number(seen.size())));

    // The full width again brings the full size back: no step on the way
    // back is wider than the full size.
    layoutAt(page, full + lm.left() + lm.right());
    QCOMPARE(describe(state(page)), QStringLiteral("1,1,1,1"));
}

// Narrowed pixel by pixel, a group at a smaller size whose caption the painter
// would cut gets the width of its whole caption whenever the page has that
// room to spare; where the page has no room the groups keep their own widths.
void tst_RibbonPage::captionsWholeWhereThereIsRoom()
{
    RibbonBar bar;
    bar.resize(1600, 200);
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    const QIcon icon = plainIcon();
    RibbonGroup *clipboard = page->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(icon, QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    for (const char *text : { "Cut", "Copy" })
        clipboard->addAction(icon, QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
    clipboard->setOptionButtonVisible(true);
    RibbonGroup *paragraph = page->addGroup(QStringLiteral("Paragraph and Spacing"));
    for (const char *text : { "Bullets", "Indent" })
        paragraph->addAction(icon, QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
    RibbonGroup *editing = page->addGroup(QStringLiteral("Editing"));
    editing->addAction(icon, QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon);
    for (const char *text : { "Replace", "Select All" })
        editing->addAction(icon, QString::fromLatin1(text), Qt::ToolButtonTextBesideIcon);
    bar.show();

    const QMargins lm = kvr_ribbonRowMetrics(&bar, page).layoutMargins;
    int widened = 0;
    for (int available = 700; available >= 100; --available) {
        layoutAt(page, available + lm.left() + lm.right());
        const int content = RibbonPagePrivate::get(page)->contentWidth();
        int hinted = 0;
        int cutShort = 0;
        QString cut;
        for (RibbonGroup *group : page->groups()) {
            const int hint = group->sizeHint().width();
            hinted += hint;
            QVERIFY(group->width() >= hint);
            if (group->isReduced()) {
                QCOMPARE(group->width(), hint);
                continue;
            }
            // What the caption painters leave the text: the group's width and
            // 2 px, less the option button.
            const QFontMetrics fm(group->titleFont());
            const int option = group->isOptionButtonVisible()
                ? RibbonGroupPrivate::get(group)->m_optionButton->sizeHint().width() : 0;
            const int room = group->width() + 2 - option;
            const int text = fm.horizontalAdvance(group->title());
            if (fm.elidedText(group->title(), Qt::ElideRight, room) != group->title()) {
                // The width its caption lacks: its text and the option button.
                cutShort = qMax(cutShort, text + option - group->width());
                cut = group->title();
            }
            if (group->width() > hint) {
                ++widened;
                // Widened only as far as the caption asks: a space or two on either side.
                QVERIFY(group->width() <= text + 4 * fm.horizontalAdvance(QLatin1Char(' ')) + option);
            }
        }
        const QString where = QStringLiteral("at %1: %2 of %3, \"%4\" short by %5")
                                  .arg(available).arg(content).arg(hinted).arg(cut).arg(cutShort);
        // No room: the fitting's own widths.
        if (hinted >= available)
            QVERIFY2(content == hinted, qPrintable(where));
        else
            QVERIFY2(content <= available, qPrintable(where));
        if (cutShort > 0)
            QVERIFY2(available - content < cutShort, qPrintable(where));
    }
    QVERIFY(widened > 0);
}

// The page's tab carries every action of its groups, so that their shortcuts
// work whichever page is shown.
void tst_RibbonPage::tabMirrorsGroupActions()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
    QAction *before = group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    QWidget *tab = RibbonPagePrivate::get(page)->associatedTab();
    QVERIFY(tab);
    QVERIFY(tab->actions().contains(before));
    QAction *after = group->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    QVERIFY(tab->actions().contains(after));
    group->removeAction(after);
    QVERIFY(!tab->actions().contains(after));

    // Moving the page to another tab moves the actions along, once.
    QWidget other;
    RibbonPagePrivate::get(page)->setAssociatedTab(&other);
    QCOMPARE(other.actions(), QList<QAction *>{ before });
    QVERIFY(!tab->actions().contains(before));
    RibbonPagePrivate::get(page)->setAssociatedTab(tab);
    QCOMPARE(RibbonPagePrivate::get(page)->m_mirroredActions, QList<QAction *>{ before });
}

// A window built before it is shown and opened in simplified mode (as one
// restoring a user's choice is): at 1,000 px the row keeps every command that
// fits, and when something goes to the overflow menu, less than that command's
// width is left free. Commands measured in another window's font (the reduced
// groups' popups, where they were put while the window was still small) were
// thought wider than they are drawn, and the row stopped early.
void tst_RibbonPage::simplifiedRowKeepsWhatFits_data()
{
    RibbonLooks::addLooks();
}

void tst_RibbonPage::simplifiedRowKeepsWhatFits()
{
    QFETCH(int, look);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(1000, 300));
    RibbonBar *bar = window->ribbonBar();
    bar->setFrameThemeEnabled(true);
    bar->setSimplifiedMode(true);
    window->show();
    QCoreApplication::processEvents();
    RibbonPage *page = bar->currentPage();
    QVERIFY(page);
    const QMargins lm = kvr_ribbonRowMetrics(bar, page).layoutMargins;
    const int available = page->width() - lm.left() - lm.right();
    const int content = RibbonPagePrivate::get(page)->contentWidth();
    QVERIFY2(content <= available, qPrintable(QStringLiteral("%1 of %2").arg(content).arg(available)));

    // The commands in their order; the first sent to the overflow menu is the
    // next to come back.
    QList<RibbonControl *> controls;
    for (RibbonGroup *group : page->groups()) {
        for (int c = 0; c < group->controlCount(); ++c)
            controls.append(group->control(c));
    }
    qsizetype firstOut = -1;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (controls.at(i)->currentSize() == Size::GroupSimplifiedOverflow) {
            if (firstOut < 0)
                firstOut = i;
        } else {
            QVERIFY2(firstOut < 0, "a command after one in the overflow menu stayed in the row");
        }
    }
    QVERIFY2(firstOut >= 0, "the demo's Home page does not fit 1,000 px: nothing to check");
    QVERIFY(!RibbonPagePrivate::get(page)->overflowGroups().isEmpty());
    RibbonControl *next = controls.at(firstOut);
    const QString name = next->defaultAction() ? next->defaultAction()->text() : QString();

    // The command's width as the row draws it: with room for everything.
    window->resize(3000, 300);
    QCoreApplication::processEvents();
    QCOMPARE(next->currentSize(), int(Size::GroupSimplified));
    QVERIFY(next->isVisible());
    const int drawn = next->width();
    QVERIFY2(available - content < drawn, qPrintable(QStringLiteral("%1 px free, \"%2\" takes %3 px")
                                                          .arg(available - content)
                                                          .arg(name)
                                                          .arg(drawn)));
}

// A reduced group of check boxes and radio buttons opens a popup as wide as
// its content: every control shows its whole text, in every theme.
void tst_RibbonPage::reducedPopupShowsWholeTexts_data()
{
    QTest::addColumn<int>("look");
    QTest::addRow("LightGray") << 0;
    QTest::addRow("Gray") << 1;
    QTest::addRow("DarkGray") << 2;
    QTest::addRow("Black") << 3;
}

void tst_RibbonPage::reducedPopupShowsWholeTexts()
{
    QFETCH(int, look);
    auto *style = new AdobePhotoshopStyle;
    style->setTheme(AdobePhotoshopStyle::Theme(look));
    QApplication::setStyle(style);
    auto *window = new RibbonMainWindow;
    std::unique_ptr<RibbonMainWindow> guard(window);
    window->setCentralWidget(new QTextEdit);
    RibbonBar *bar = window->ribbonBar();
    bar->setFrameThemeEnabled(true);
    RibbonPage *page = bar->addPage(QStringLiteral("&View"));
    RibbonGroup *behaviour = page->addGroup(QStringLiteral("Themes && Behaviour"));
    QList<QAbstractButton *> buttons;
    for (const char *text : { "Workspace MDI", "Status Bar", "Acrylic Effect" })
        buttons.append(new QCheckBox(QString::fromLatin1(text)));
    for (const char *text : { "Position Bottom", "Light Theme", "DarkGray Theme", "Black Theme" })
        buttons.append(new QRadioButton(QString::fromLatin1(text)));
    for (QAbstractButton *button : std::as_const(buttons))
        behaviour->addWidget(button);
    window->resize(120, 500);
    window->show();
    QCoreApplication::processEvents();
    QVERIFY(behaviour->isReduced());
    QTest::mouseClick(behaviour, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    QWidget *popup = RibbonGroupPrivate::get(behaviour)->popup(false);
    QVERIFY(popup && popup->isVisible());
    for (QAbstractButton *button : std::as_const(buttons)) {
        QCOMPARE(button->window(), popup);
        const QRect inPopup(button->mapTo(popup, QPoint(0, 0)), button->size());
        QVERIFY2(button->width() >= button->sizeHint().width() && popup->rect().contains(inPopup),
                 qPrintable(QStringLiteral("%1: %2 of %3 in a popup %4 wide")
                                .arg(button->text())
                                .arg(button->width())
                                .arg(button->sizeHint().width())
                                .arg(popup->width()) + QStringLiteral(" at %1").arg(inPopup.x())));
    }
    // The popup's caption is the group's: the same letters at the same
    // height above the foot as in the ribbon (in the popup's own font it
    // stood larger, closer to the border).
    const int titleHeight = QFontMetrics(behaviour->titleFont()).height() * 12 / 10;
    const auto captionRows = [titleHeight](const QImage &image) {
        const QRgb ground = image.pixel(image.width() / 2, image.height() - 2);
        int top = -1;
        int bottom = -1;
        for (int y = image.height() - titleHeight - 2; y < image.height() - 1; ++y) {
            for (int x = 4; x < image.width() - 6; ++x) {
                if (image.pixel(x, y) != ground) {
                    if (top < 0)
                        top = image.height() - y;
                    bottom = image.height() - y;
                    break;
                }
            }
        }
        return QPair<int, int>(top, bottom);
    };
    const auto inPopup = captionRows(popup->grab().toImage());
    popup->hide();
    window->resize(1200, 500);
    QCoreApplication::processEvents();
    QVERIFY(!behaviour->isReduced());
    const auto inRibbon = captionRows(behaviour->grab().toImage());
    QVERIFY2(inRibbon.first > 0 && qAbs(inPopup.first - inRibbon.first) <= 1
                 && qAbs(inPopup.second - inRibbon.second) <= 1,
             qPrintable(QStringLiteral("caption rows %1..%2 above the popup's foot, %3..%4 in the ribbon")
                            .arg(inPopup.first)
                            .arg(inPopup.second)
                            .arg(inRibbon.first)
                            .arg(inRibbon.second)));
}

QTEST_MAIN(tst_RibbonPage)
// The demo's Home page narrowed pixel by pixel in every look: no group grows
// while the page narrows. A large button gone small beside a full column of
// small ones needs a second column, so the Clipboard group's medium layout is
// wider than its large one; stepping into it took room the other groups then
// paid for with their labels.
void tst_RibbonPage::noStepWidensAGroup_data()
{
    RibbonLooks::addLooks();
}

void tst_RibbonPage::noStepWidensAGroup()
{
    QFETCH(int, look);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(1600, 300));
    RibbonBar *bar = window->ribbonBar();
    window->show();
    QCoreApplication::processEvents();
    RibbonPage *page = bar->page(0);
    const QMargins lm = kvr_ribbonRowMetrics(bar, page).layoutMargins;
    layoutAt(page, 3000);
    const int full = RibbonPagePrivate::get(page)->contentWidth();
    auto widths = [page] {
        QList<int> list;
        for (RibbonGroup *group : page->groups())
            list.append(group->sizeHint().width());
        return list;
    };
    QList<int> previous = widths();
    int steps = 0;
    for (int available = full; available >= 40; --available) {
        layoutAt(page, available + lm.left() + lm.right());
        const QList<int> now = widths();
        for (qsizetype g = 0; g < now.size(); ++g) {
            QVERIFY2(now.at(g) <= previous.at(g),
                     qPrintable(QStringLiteral("at %1: \"%2\" (code %3) grew from %4 to %5 px")
                                    .arg(available)
                                    .arg(page->group(int(g))->title())
                                    .arg(RibbonGroupPrivate::get(page->group(int(g)))->currentSize())
                                    .arg(previous.at(g))
                                    .arg(now.at(g))));
        }
        if (now != previous)
            ++steps;
        previous = now;
    }
    QVERIFY2(steps >= 5, qPrintable(QString::number(steps)));
    QCOMPARE(describe(state(page)), QStringLiteral("8,8,8,8,8"));
}

#include "tst_ribbonpage.moc"
