/*
 * Checks the behaviour of a tab bar through a fixture subclass: which tab is current as tabs are
 * added, removed, hidden, disabled or scrolled, how tabs share too little width, and how side
 * widgets, keys, wheel, tool tips and mnemonics act. Test functions build a bar of their own,
 * usually with fill(), and those that measure geometry or send input show it first through
 * showBar(). Tables in the _data functions feed the functions of the same name, one run per row.
 * Tabs are labelled by the index they were added at, so a label still names the tab after its
 * index has shifted. Signal spies are created after the setup whose signals must not count.
 */
#include "TabBarFixture.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <QtWidgets>

using Kavrin::AbstractTabBar;

// Test columns travel as QVariant, so the enum must be a known metatype before
// removalSelectsNext_data() adds a column of it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(AbstractTabBar::SelectionBehavior)

namespace {

// A shown bar of count tabs "T0", "T1", ... of the given size.
void fill(FixtureTabBar &bar, int count, const QSize &hint = QSize(100, 24), const QSize &minimum = QSize(20, 24))
{
    bar.tabHint = hint;
    bar.tabMinimum = minimum;
    // Styles commonly ask for no eliding, which keeps tabs at their hint.
    if (bar.count() == 0 && bar.elideMode() == Qt::ElideNone)
        bar.setElideMode(Qt::ElideRight);
    // Labels start from T0 on each call, whatever the bar already holds, so a second call on one
    // bar would give duplicate labels.
    for (int i = 0; i < count; ++i)
        bar.addTab(QStringLiteral("T%1").arg(i));
}

// A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
// runs on. The height of 30 is more than the usual tab height of 24, which lets a test see where
// tabs stand vertically.
void showBar(FixtureTabBar &bar, int width)
{
    bar.resize(width, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

// The first argument of each recorded signal, oldest first. The spy is read, not emptied, so its
// count stays valid. The signal must have at least one argument that converts to int.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself but fills the table for its namesake.
class tst_TabBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nullIconGetsDocumentSymbol();
    void insertKeepsCurrentTab_data();
    void insertKeepsCurrentTab();
    void vetoKeepsCurrentTab();
    void removalSelectsNext_data();
    void removalSelectsNext();
    void closeButtonRequestsClose();
    void hidingAndDisablingMoveCurrent();
    void shrinking_data();
    void shrinking();
    void shrunkTabsElideText();
    void currentTabKeepsRoom_data();
    void currentTabKeepsRoom();
    void sideWidgets();
    void sideWidgetOutOfRange_data();
    void sideWidgetOutOfRange();
    void calcMinSizeFollowsPolicy();
    void scrollingKeepsTabs();
    void scrollArrowsStandClear();
    void deletedTabLeavesTheBar();
    void keysAndWheel_data();
    void keysAndWheel();
    void toolTipsAndShortcuts();
};

void tst_TabBar::nullIconGetsDocumentSymbol()
{
    FixtureTabBar bar;
    const QIcon own = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    bar.addTab(QStringLiteral("Plain"));
    bar.addTab(own, QStringLiteral("Own"));

    const QPixmap expected = Kavrin::SegoeMDL2Font::pixmap(Kavrin::SegoeMDL2Font::Document, bar.iconSize(),
                                                           QColor(Qt::black));
    // Without this a failed glyph rendering would give a null image, and the comparison below
    // could pass by matching nothing with nothing.
    QVERIFY(!expected.isNull());
    QVERIFY(!bar.tab(0)->icon().isNull());
    QCOMPARE(bar.tab(0)->icon().pixmap(expected.size()).toImage(), expected.toImage());
    // Copies of a QIcon share its cache key, so equal keys show that the given icon was kept
    // rather than replaced or redrawn.
    QCOMPARE(bar.tab(1)->icon().cacheKey(), own.cacheKey());
}

// The current tab is T2 at index 2. An insertion at or before index 2 pushes it to 3; one behind
// it leaves it at 2. Appending to four tabs gives index 4.
void tst_TabBar::insertKeepsCurrentTab_data()
{
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<int>("insertedIndex");
    QTest::addColumn<int>("expectedCurrent");

    QTest::addRow("before current") << 0 << 0 << 3;
    QTest::addRow("at current") << 2 << 2 << 3;
    QTest::addRow("after current") << 3 << 3 << 2;
    QTest::addRow("negative appends") << -1 << 4 << 2;
    QTest::addRow("beyond the end appends") << 99 << 4 << 2;
}

void tst_TabBar::insertKeepsCurrentTab()
{
    QFETCH(int, insertAt);
    QFETCH(int, insertedIndex);
    QFETCH(int, expectedCurrent);

    FixtureTabBar bar;
    fill(bar, 4);
    bar.setCurrentIndex(2);
    // Created after the selection, so that only signals from the insertion count. None is expected
    // even where the current index moves from 2 to 3, because the current tab itself is the same.
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);

    QCOMPARE(bar.insertTab(insertAt, QStringLiteral("New")), insertedIndex);
    QCOMPARE(bar.count(), 5);
    QCOMPARE(bar.tab(insertedIndex)->text(), QStringLiteral("New"));
    QCOMPARE(bar.currentIndex(), expectedCurrent);
    QCOMPARE(bar.currentTab()->text(), QStringLiteral("T2"));
    QCOMPARE(changed.count(), 0);
}

void tst_TabBar::vetoKeepsCurrentTab()
{
    FixtureTabBar bar;
    // The spy must exist before the tabs do, or the signal for the first tab becoming current
    // would be missed.
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    fill(bar, 3);
    // The first tab becomes current by itself.
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(ints(changed), QList<int>{0});

    bool veto = true;
    QList<int> asked;
    // The second argument is a reference that the bar reads back after the signal, so the handler
    // has to run directly inside the emission. A queued connection could not deliver the veto in
    // time.
    connect(&bar, &AbstractTabBar::currentAboutToBeChanged, &bar, [&](int index, bool &change) {
        // Recorded before the veto is applied, so a refused request shows up in the list as well.
        asked << index;
        if (veto)
            change = false;
    });
    bar.setCurrentIndex(2);
    QCOMPARE(bar.currentIndex(), 0);

    veto = false;
    // Index 7 does not exist among three tabs. The handler is still asked and lets it pass, yet
    // the current tab stays and no currentChanged follows.
    bar.setCurrentIndex(7);
    QCOMPARE(bar.currentIndex(), 0);
    bar.setCurrentIndex(0);
    bar.setCurrentIndex(1);
    QCOMPARE(bar.currentIndex(), 1);

    // Asking for the current tab asks nobody.
    QCOMPARE(asked, (QList<int>{2, 7, 1}));
    QCOMPARE(ints(changed), (QList<int>{0, 1}));
}

// The history is selected in order before the removal. Expected signals carry indexes as they are
// after the removal, while the expected tab is named by its label.
void tst_TabBar::removalSelectsNext_data()
{
    QTest::addColumn<AbstractTabBar::SelectionBehavior>("behavior");
    QTest::addColumn<int>("tabCount");
    QTest::addColumn<QList<int>>("history");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("expectedTab");
    QTest::addColumn<QList<int>>("expectedSignals");

    // T3 moves from index 3 into the gap at 2, so the signal says 2 although T2 was current at
    // that same index.
    QTest::addRow("right: the following tab") << AbstractTabBar::SelectRightTab << 5 << QList<int>{4, 2} << 2
                                              << "T3" << QList<int>{2};
    QTest::addRow("left: the tab before") << AbstractTabBar::SelectLeftTab << 5 << QList<int>{4, 2} << 2 << "T1"
                                          << QList<int>{1};
    // T4 was current before T2. Removing index 2 shifts it from 4 to 3, so the remembered tab has
    // to be found by identity or have its index adjusted.
    QTest::addRow("previous: the one current before, after it")
        << AbstractTabBar::SelectPreviousTab << 5 << QList<int>{4, 2} << 2 << "T4" << QList<int>{3};
    QTest::addRow("previous: the one current before, before it")
        << AbstractTabBar::SelectPreviousTab << 5 << QList<int>{1, 3} << 3 << "T1" << QList<int>{1};
    // T0 became current on being added and nothing was current before it. Its right neighbour T1
    // takes over and slides to index 0.
    QTest::addRow("previous: none remembered falls back to right")
        << AbstractTabBar::SelectPreviousTab << 5 << QList<int>{} << 0 << "T1" << QList<int>{0};
    QTest::addRow("right: removing the last tab of the row") << AbstractTabBar::SelectRightTab << 3
                                                             << QList<int>{2} << 2 << "T1" << QList<int>{1};
    // The current tab stays T3 but its index drops from 3 to 2, and that is signalled. An
    // insertion that shifts the current index, as in insertKeepsCurrentTab(), is silent.
    QTest::addRow("a tab before the current one") << AbstractTabBar::SelectRightTab << 5 << QList<int>{3} << 1
                                                  << "T3" << QList<int>{2};
    QTest::addRow("a tab after the current one") << AbstractTabBar::SelectRightTab << 5 << QList<int>{1} << 3
                                                 << "T1" << QList<int>{};
    // An empty label stands for no current tab, which the bar reports as index -1.
    QTest::addRow("the only tab") << AbstractTabBar::SelectRightTab << 1 << QList<int>{} << 0 << QString()
                                  << QList<int>{-1};
}

void tst_TabBar::removalSelectsNext()
{
    QFETCH(AbstractTabBar::SelectionBehavior, behavior);
    QFETCH(int, tabCount);
    QFETCH(QList<int>, history);
    QFETCH(int, removed);
    QFETCH(QString, expectedTab);
    QFETCH(QList<int>, expectedSignals);

    FixtureTabBar bar;
    bar.setSelectionBehaviorOnRemove(behavior);
    fill(bar, tabCount);
    for (int index : history)
        bar.setCurrentIndex(index);
    // Becomes null when the tab is destroyed, which lets the end of the test prove that removal
    // also deletes it.
    QPointer<Kavrin::AbstractTab> gone = bar.tabAt(removed);
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);

    bar.removeTab(removed);
    QCOMPARE(bar.count(), tabCount - 1);
    QCOMPARE(ints(changed), expectedSignals);
    if (expectedTab.isEmpty()) {
        QCOMPARE(bar.currentIndex(), -1);
        QVERIFY(!bar.currentTab());
    } else {
        QVERIFY(bar.currentTab());
        QCOMPARE(bar.currentTab()->text(), expectedTab);
    }
    // No event loop runs here, so a deletion put off with deleteLater() has to be flushed by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
}

void tst_TabBar::closeButtonRequestsClose()
{
    FixtureTabBar bar;
    fill(bar, 3, QSize(120, 28));
    bar.setTabsClosable(true);
    showBar(bar, 400);
    QSignalSpy requested(&bar, &AbstractTabBar::tabCloseRequested);
    // Closing from the request, as an application does, deletes the tab
    // whose release is being handled.
    connect(&bar, &AbstractTabBar::tabCloseRequested, &bar, &AbstractTabBar::removeTab);

    FixtureTab *tab = bar.tab(1);
    Kavrin::StyleOptionTab option;
    // The style places the button from this option, so it must be filled before the rectangle is
    // asked for. The result is in the tab's own coordinates, as the mouse events below need.
    tab->initStyleOption(&option);
    QVERIFY(option.rightButtonSize.isValid());
    QVERIFY(option.closeButtonState & QStyle::State_Enabled);
    const QRect button = tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
    QVERIFY(!button.isEmpty());

    // Pressed on the button, released beside it: no request.
    QTest::mousePress(tab, Qt::LeftButton, {}, button.center());
    QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(requested.count(), 0);
    // A press on the button does not select the tab; one beside it does.
    QCOMPARE(bar.currentIndex(), 0);
    // The same spot as the release before, but now pressed there too. This shows that the earlier
    // press on the button, not the position, kept the tab from being selected.
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(bar.currentIndex(), 1);
    QCOMPARE(requested.count(), 0);

    QTest::mousePress(tab, Qt::LeftButton, {}, button.center());
    // The release emits the request, which runs removeTab() before returning. The tab pointer must
    // not be used after this line.
    QTest::mouseRelease(tab, Qt::LeftButton, {}, button.center());
    QCOMPARE(ints(requested), QList<int>{1});
    QCOMPARE(bar.texts(), (QStringList{"T0", "T2"}));
    // Lets pending events and deferred deletions run while the bar still exists, so trouble after
    // the removal shows up in this test.
    QTest::qWait(1);
}

void tst_TabBar::hidingAndDisablingMoveCurrent()
{
    FixtureTabBar bar;
    fill(bar, 4);
    bar.setCurrentIndex(1);

    // Disabling the current tab moves on to the next usable one on the right. The tab keeps its
    // index, so later indexes in this test do not shift.
    bar.setTabEnabled(1, false);
    QCOMPARE(bar.currentIndex(), 2);
    QVERIFY(!bar.isTabEnabled(1));

    bar.setTabVisible(2, false);
    QCOMPARE(bar.currentIndex(), 3);
    QVERIFY(!bar.isTabVisible(2));
    QVERIFY(!bar.tabRect(2).isValid());

    // Hiding the last usable tab searches backwards, skipping the disabled one.
    bar.setTabVisible(3, false);
    // Nothing lies to the right of 3. Going back, 2 is hidden and 1 is disabled, which leaves 0.
    QCOMPARE(bar.currentIndex(), 0);
}

void tst_TabBar::shrinking_data()
{
    QTest::addColumn<int>("tabCount");
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("elideMode");
    QTest::addColumn<int>("expectedWidth");

    // qRound(100 / 5) + 1 = 21 taken from each.
    QTest::addRow("five in 400") << 5 << 20 << 400 << int(Qt::ElideRight) << 79;
    // The hints sum to 400, 100 too much. qRound(100 / 4) + 1 = 26 is taken from each, leaving 74.
    QTest::addRow("four in 300") << 4 << 20 << 300 << int(Qt::ElideRight) << 74;
    // The even share would give 79, below the minimum of 90. The five tabs then take 450 and run
    // past the bar's 400.
    QTest::addRow("minimum is larger") << 5 << 90 << 400 << int(Qt::ElideRight) << 90;
    QTest::addRow("elide none never shrinks") << 5 << 20 << 400 << int(Qt::ElideNone) << 100;
    QTest::addRow("room enough") << 5 << 20 << 600 << int(Qt::ElideRight) << 100;
}

void tst_TabBar::shrinking()
{
    QFETCH(int, tabCount);
    QFETCH(int, minimumWidth);
    QFETCH(int, barWidth);
    QFETCH(int, elideMode);
    QFETCH(int, expectedWidth);

    FixtureTabBar bar;
    fill(bar, tabCount, QSize(100, 24), QSize(minimumWidth, 24));
    // Must follow fill(), which turns ElideNone into ElideRight on an empty bar. Set earlier, the
    // row that expects no shrinking would be lost.
    bar.setElideMode(Qt::TextElideMode(elideMode));
    showBar(bar, barWidth);
    // The bar's hint is the sum of the tabs' full hints and does not follow the width they were
    // shrunk to.
    QCOMPARE(bar.sizeHint(), QSize(100 * tabCount, 24));

    // Walks the row to show that each tab starts where the one before it ends, with neither gap
    // nor overlap.
    int x = 0;
    for (int i = 0; i < tabCount; ++i) {
        const QRect rect = bar.tabRect(i);
        QCOMPARE(rect.width(), expectedWidth);
        QCOMPARE(rect.x(), x);
        // Tabs stand on the bar's bottom edge.
        QCOMPARE(rect.bottom(), bar.height() - 1);
        x += expectedWidth;
    }
}

void tst_TabBar::shrunkTabsElideText()
{
    FixtureTabBar bar;
    bar.setElideMode(Qt::ElideRight);
    const QString text = QStringLiteral("A rather long page caption");
    for (int i = 0; i < 4; ++i)
        bar.addTab(text);
    const int hint = bar.tab(0)->sizeHint().width();
    QVERIFY(bar.tab(0)->minimumSizeHint().width() < hint);
    // Exactly the room the four hints need, so this is the widest state to compare with before the
    // bar is halved.
    showBar(bar, 4 * hint);

    Kavrin::StyleOptionTab option;
    bar.tab(0)->initStyleOption(&option);
    QCOMPARE(option.text, text);

    bar.resize(2 * hint, bar.height());
    // The current tab (the first) keeps its title; the others give way.
    bar.tab(0)->initStyleOption(&option);
    QCOMPARE(option.text, text);
    QVERIFY(bar.tabRect(1).width() < hint);
    bar.tab(1)->initStyleOption(&option);
    // U+2026 is the single ellipsis character that eliding puts in place of the cut letters.
    QVERIFY(option.text.endsWith(QChar(0x2026)));
    QVERIFY(option.text.size() < text.size());
    // The hint stays that of the whole text.
    QCOMPARE(bar.tab(0)->sizeHint().width(), hint);
}

// Widths are given as a share of the hints' sum, since the real hints depend on font and style.
// Index 2 is the shortest title and index 3 the longest.
void tst_TabBar::currentTabKeepsRoom_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("wholeTitle");

    // Of the hints' sum: the others shrink so that the current keeps its title.
    QTest::addRow("shortest is current, two thirds") << 2 << 67 << true;
    QTest::addRow("longest is current, two thirds") << 3 << 67 << true;
    QTest::addRow("first is current, three quarters") << 0 << 75 << true;
    // Every other tab at its minimum, and still too little room.
    QTest::addRow("too narrow for the title") << 3 << 25 << false;
}

// A shrunk bar of real captions cut every title to three letters, the
// current one's too: the current tab keeps its whole title while the others
// can give up room, the icons go before the letters, and a cut tab's tool tip
// gives its title.
void tst_TabBar::currentTabKeepsRoom()
{
    QFETCH(int, current);
    QFETCH(int, percent);
    QFETCH(bool, wholeTitle);

    FixtureTabBar bar;
    bar.setElideMode(Qt::ElideRight);
    const QStringList titles = {QStringLiteral("Quarterly report"), QStringLiteral("Budget overview"),
                                QStringLiteral("Meeting notes"), QStringLiteral("Presentation draft"),
                                QStringLiteral("Annual summary")};
    for (const QString &title : titles)
        bar.addTab(title);
    bar.setCurrentIndex(current);
    int hints = 0;
    for (int i = 0; i < bar.count(); ++i)
        hints += bar.tab(i)->sizeHint().width();
    // Integer arithmetic, rounding down: hints of 600 at 67 percent would give 402.
    showBar(bar, hints * percent / 100);

    int x = 0;
    for (int i = 0; i < bar.count(); ++i) {
        const QRect rect = bar.tabRect(i);
        QCOMPARE(rect.x(), x);
        QVERIFY(rect.width() >= bar.tab(i)->minimumSizeHint().width());
        x += rect.width();
        Kavrin::StyleOptionTab option;
        bar.tab(i)->initStyleOption(&option);
        // When the bar is too narrow for the title, the current tab falls through and is held to
        // the same checks as the others: cut text, no icon, tool tip.
        if (i == current && wholeTitle) {
            QCOMPARE(option.text, titles.at(i));
            continue;
        }
        QVERIFY2(option.text.endsWith(QChar(0x2026)), qPrintable(option.text));
        // A cut title has given up its icon first.
        QVERIFY(option.icon.isNull());
        // The event goes to the bar in the bar's coordinates, so the bar itself has to find the
        // tab under the position.
        const QPoint over = bar.tabRect(i).center();
        QHelpEvent help(QEvent::ToolTip, over, bar.mapToGlobal(over));
        QVERIFY(QApplication::sendEvent(&bar, &help));
        // The tip of the previous tab may linger after hideText(), so the text is polled until
        // this tab's title appears.
        QTRY_COMPARE(QToolTip::text(), titles.at(i));
        QToolTip::hideText();
    }
    if (wholeTitle)
        QVERIFY(x <= bar.width());
    else {
        for (int i = 0; i < bar.count(); ++i) {
            if (i != current)
                QCOMPARE(bar.tabRect(i).width(), bar.tab(i)->minimumSizeHint().width());
        }
    }
}

void tst_TabBar::sideWidgets()
{
    FixtureTabBar bar;
    fill(bar, 5);
    // The side widgets become children of the bar, which would delete them. Declared after it,
    // they are destroyed first and leave their parent, so the bar never deletes a stack object.
    QWidget left;
    left.setFixedSize(30, 20);
    QWidget right;
    right.setFixedSize(40, 20);
    QWidget right2;
    right2.setFixedSize(10, 20);
    bar.addWidgetToLeftSide(&left);
    bar.addWidgetToRightSide(&right);
    // The newest right-side widget comes first in the right group.
    bar.addWidgetToRightSide(&right2);
    showBar(bar, 400);

    QCOMPARE(left.parentWidget(), &bar);
    QCOMPARE(left.geometry().x(), 0);
    QCOMPARE(right2.geometry().right(), right.geometry().left() - 1);
    QCOMPARE(right.geometry().right(), 399);
    // The left widget takes 30 and the two right ones 40 + 10 = 50, which leaves 320 for the tabs.
    QCOMPARE(bar.centerRect(), QRect(30, 0, 400 - 30 - 50, bar.height()));
    // 500 in 320: qRound(180 / 5) + 1 = 37 taken from each, after the left widget.
    QCOMPARE(bar.tabRect(0), QRect(30, bar.height() - 24, 63, 24));
    QCOMPARE(bar.tabRect(4).right(), 30 + 5 * 63 - 1);

    bar.removeWidget(&right2);
    // Removal hides the widget without deleting it, so the caller can go on using it.
    QVERIFY(right2.isHidden());
    QCOMPARE(bar.centerRect().right(), right.geometry().left() - 1);
    // The room grows to 330, so the overflow is 170. qRound(34) + 1 = 35 is taken from each tab,
    // leaving 65.
    QCOMPARE(bar.tabRect(0).width(), 100 - (qRound(170 / 5.0) + 1));

    // Right after the tabs when asked to follow them.
    bar.removeWidget(&left);
    // Three visible tabs need 300 and now fit beside the 40 wide widget. With the left widget gone
    // they start at 0 and end at 300, where the right widget follows.
    bar.setTabVisible(4, false);
    bar.setTabVisible(3, false);
    bar.setDirectionRightSide(QBoxLayout::LeftToRight);
    QCOMPARE(right.geometry().x(), 300);
}

// Indexes run across both sides: left is at 0 and right at 1. A refused index on the left lands at
// 2, behind everything; on the right it lands at 1, the front of the right group. An empty message
// means that no warning is expected.
void tst_TabBar::sideWidgetOutOfRange_data()
{
    QTest::addColumn<bool>("leftSide");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("expectedIndex");

    QTest::addRow("left, negative") << true << -1
                                    << "AbstractTabBar::insertWidgetToLeftSide: Index out of range (-1), appending widget"
                                    << 2;
    QTest::addRow("left, inside the right side")
        << true << 2 << "AbstractTabBar::insertWidgetToLeftSide: Index out of range (2), appending widget" << 2;
    QTest::addRow("right, inside the left side")
        << false << 0 << "AbstractTabBar::insertWidgetToRightSide: Index out of range (0), appending widget" << 1;
    QTest::addRow("right, beyond the end")
        << false << 5 << "AbstractTabBar::insertWidgetToRightSide: Index out of range (5), appending widget" << 1;
    QTest::addRow("left, at the end of the left side") << true << 1 << QString() << 1;
}

void tst_TabBar::sideWidgetOutOfRange()
{
    QFETCH(bool, leftSide);
    QFETCH(int, index);
    QFETCH(QString, message);
    QFETCH(int, expectedIndex);

    FixtureTabBar bar;
    fill(bar, 2);
    QWidget left;
    left.setFixedSize(30, 20);
    QWidget right;
    right.setFixedSize(40, 20);
    QWidget extra;
    extra.setFixedSize(20, 20);
    bar.addWidgetToLeftSide(&left);
    bar.addWidgetToRightSide(&right);
    // A null widget is refused and takes no slot, or the indexes expected below would be off by
    // one.
    QCOMPARE(bar.insertWidgetToLeftSide(0, nullptr), -1);

    // Does more than silence the warning: the test fails if the announced message never arrives.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    const int used = leftSide ? bar.insertWidgetToLeftSide(index, &extra) : bar.insertWidgetToRightSide(index, &extra);
    QCOMPARE(used, expectedIndex);
    showBar(bar, 400);

    if (leftSide && !message.isEmpty()) {
        // Appended after the right side, and shown there.
        QCOMPARE(extra.geometry().left(), right.geometry().right() + 1);
    } else if (leftSide) {
        QCOMPARE(extra.geometry().left(), left.geometry().right() + 1);
    } else {
        QCOMPARE(extra.geometry().right(), right.geometry().left() - 1);
    }
}

void tst_TabBar::calcMinSizeFollowsPolicy()
{
    QPushButton button(QStringLiteral("A fairly long caption"));
    const QSize hint = button.sizeHint();
    const QSize minHint = button.minimumSizeHint();
    // A Fixed direction cannot shrink, so the larger of the two hints counts. Preferred can, so
    // the height falls to the minimum hint.
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    QCOMPARE(FixtureTabBar::calcMinSize(&button), QSize(qMax(hint.width(), minHint.width()), minHint.height()));
    // Ignored disregards the hints altogether, giving a width of 0.
    button.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QCOMPARE(FixtureTabBar::calcMinSize(&button), QSize(0, qMax(hint.height(), minHint.height())));
    // Explicit limits win over policy and hints: the minimum of 7 lifts the ignored width of 0,
    // and the maximum of 5 caps the fixed height.
    button.setMinimumWidth(7);
    button.setMaximumHeight(5);
    QCOMPARE(FixtureTabBar::calcMinSize(&button), QSize(7, 5));
}

void tst_TabBar::scrollingKeepsTabs()
{
    FixtureTabBar bar;
    fill(bar, 5, QSize(100, 24), QSize(90, 24));
    bar.setTabVisible(1, false);
    showBar(bar, 250);
    bar.setCurrentIndex(4);
    // Four tabs of at least 90 do not fit into 250.
    QVERIFY(!bar.rect().contains(bar.tabRect(4)));

    bar.setScrollable(true);
    QVERIFY(bar.isScrollable());
    // While scrolling is off the bar itself is the scroll view. Switching it on moves the tabs,
    // the hidden one included, into another parent widget.
    QVERIFY(bar.scrollView() != &bar);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(bar.tabAt(i)->parentWidget(), bar.scrollView());
    // Four tabs at their minimum still overflow the row, which scrolls: cut
    // to their minimum they gained nothing and lost letters ("Vi…" for
    // "View"), so they keep their hint. The strip scrolls the current one
    // into view.
    QCOMPARE(bar.tabRect(4).width(), 100);
    QCOMPARE(bar.tabRect(2).width(), 100);
    QTRY_VERIFY(bar.rect().contains(bar.tabRect(4)));
    bar.setCurrentIndex(0);
    QTRY_VERIFY(bar.rect().contains(bar.tabRect(0)));

    // Going back must return each tab to the bar with order and visibility intact, so tab 1 has to
    // come back hidden.
    bar.setScrollable(false);
    QVERIFY(!bar.isScrollable());
    QCOMPARE(bar.scrollView(), &bar);
    QCOMPARE(bar.count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(bar.tabAt(i)->parentWidget(), &bar);
        QCOMPARE(bar.isTabVisible(i), i != 1);
    }
    QCOMPARE(bar.texts(), (QStringList{"T0", "T1", "T2", "T3", "T4"}));
}

void tst_TabBar::scrollArrowsStandClear()
{
    // The tabs are cut away under the strip's arrows, at rest and while they
    // slide: drawn over the next tab, an arrow fused with its icon.
    FixtureTabBar bar;
    fill(bar, 6, QSize(100, 24), QSize(90, 24));
    showBar(bar, 250);
    bar.setScrollable(true);
    Kavrin::ScrollContainer *strip = bar.priv()->scrollContainer;
    QVERIFY(strip);
    QWidget *view = bar.scrollView();
    // True when each visible arrow lies outside the view's mask. An empty mask means that nothing
    // is cut away, so it fails, and so does having no visible arrow, which keeps the check from
    // passing vacuously.
    const auto clear = [&] {
        bool any = false;
        for (QWidget *button : {static_cast<QWidget *>(strip->prevButton()), static_cast<QWidget *>(strip->nextButton())}) {
            if (button->isHidden())
                continue;
            any = true;
            // Brings the button into the view's coordinates, where the mask lives. With the view
            // scrolled to x = -100, a button at 230 covers the view from 330 on.
            const QRect under = button->geometry().translated(-view->pos());
            if (view->mask().isEmpty() || view->mask().intersects(under))
                return false;
        }
        return any;
    };
    QTRY_VERIFY(!strip->nextButton()->isHidden());
    QVERIFY(clear());
    bar.setCurrentIndex(5);
    QVERIFY(strip->isScrollAnimationRunning());
    // Waits until the view has left its starting position, so that the next check falls into the
    // slide and not before it.
    QTRY_VERIFY(view->pos().x() < 0);
    QVERIFY(clear());
    QTRY_VERIFY(!strip->isScrollAnimationRunning());
    QVERIFY(!strip->prevButton()->isHidden());
    QVERIFY(clear());
}

void tst_TabBar::deletedTabLeavesTheBar()
{
    FixtureTabBar bar;
    fill(bar, 4);
    bar.setCurrentIndex(2);
    showBar(bar, 600);
    // Deleted directly and not through removeTab(), so the bar must notice the destruction itself
    // and drop its entry. T2 moves from index 2 to 1 and stays current.
    delete bar.tabAt(1);
    QCOMPARE(bar.count(), 3);
    QCOMPARE(bar.texts(), (QStringList{"T0", "T2", "T3"}));
    QCOMPARE(bar.currentTab()->text(), QStringLiteral("T2"));
    // Index 2 is T3 by now. Removing it shows that the bar's indexes are sound after the deletion.
    bar.removeTab(2);
    QCOMPARE(bar.texts(), (QStringList{"T0", "T2"}));
}

// A key of 0 marks a wheel row. From tab 2 the only usable neighbours are 4 to the right and 0 to
// the left.
void tst_TabBar::keysAndWheel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("wheel");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("expected");

    // Tab 3 is disabled and tab 1 hidden; tab 2 is current.
    QTest::addRow("right skips disabled") << int(Qt::Key_Right) << QPoint() << false << 4;
    QTest::addRow("left skips hidden") << int(Qt::Key_Left) << QPoint() << false << 0;
    // In a mirrored bar lower indexes lie to the right, so the right key goes back to 0.
    QTest::addRow("right mirrored") << int(Qt::Key_Right) << QPoint() << true << 0;
    QTest::addRow("wheel down") << 0 << QPoint(0, -120) << false << 4;
    QTest::addRow("wheel up") << 0 << QPoint(0, 120) << false << 0;
    // The larger horizontal part decides, and being positive it goes back to 0. The vertical -60
    // alone would go forward to 4.
    QTest::addRow("horizontal wheel wins") << 0 << QPoint(120, -60) << false << 0;
    QTest::addRow("zero wheel moves on") << 0 << QPoint(0, 0) << false << 4;
}

void tst_TabBar::keysAndWheel()
{
    QFETCH(int, key);
    QFETCH(QPoint, wheel);
    QFETCH(bool, rightToLeft);
    QFETCH(int, expected);

    FixtureTabBar bar;
    if (rightToLeft)
        bar.setLayoutDirection(Qt::RightToLeft);
    fill(bar, 5);
    bar.setTabVisible(1, false);
    bar.setTabEnabled(3, false);
    bar.setCurrentIndex(2);
    showBar(bar, 600);

    if (key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
        QVERIFY(press.isAccepted());
    } else {
        const QPointF pos(10, 10);
        // The wheel value is passed as the angle delta, in eighths of a degree, where 120 is one
        // usual notch. The pixel delta stays empty.
        QWheelEvent event(pos, bar.mapToGlobal(pos), QPoint(), wheel, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &event);
        QVERIFY(event.isAccepted());
    }
    QCOMPARE(bar.currentIndex(), expected);
}

void tst_TabBar::toolTipsAndShortcuts()
{
    FixtureTabBar bar;
    bar.addTab(QStringLiteral("&Alpha"));
    bar.addTab(QStringLiteral("&Beta"));
    bar.addTab(QStringLiteral("&Gamma"));
    bar.setTabToolTip(1, QStringLiteral("The second page"));
    showBar(bar, 400);
    // Mnemonics are shortcuts and fire only in the active window, so the key clicks below would do
    // nothing without this.
    QApplication::setActiveWindow(&bar);
    QVERIFY(QTest::qWaitForWindowActive(&bar));

    const QPoint over = bar.tabRect(1).center();
    QHelpEvent help(QEvent::ToolTip, over, bar.mapToGlobal(over));
    QVERIFY(QApplication::sendEvent(&bar, &help));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("The second page"));
    QToolTip::hideText();
    // Hiding is delayed, so wait until the first tip is gone. Otherwise the last visibility check
    // could see it and blame the second event.
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint plain = bar.tabRect(0).center();
    QHelpEvent none(QEvent::ToolTip, plain, bar.mapToGlobal(plain));
    QApplication::sendEvent(&bar, &none);
    // A tab with no tool tip of its own and an uncut title has nothing to show, so the event is
    // left unaccepted.
    QVERIFY(!none.isAccepted());
    QVERIFY(!QToolTip::isVisible());

    QTest::keyClick(&bar, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(bar.currentIndex(), 1);
    // A disabled tab's mnemonic does nothing; a new text brings a new one.
    bar.setTabEnabled(2, false);
    QTest::keyClick(&bar, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(bar.currentIndex(), 1);
    // Tab 1 is current here, so a leftover Alt+A would show as a jump to tab 0. Only Alt+O, from
    // the new text, may cause it.
    bar.tab(0)->setText(QStringLiteral("&Omega"));
    QTest::keyClick(&bar, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(bar.currentIndex(), 1);
    QTest::keyClick(&bar, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(bar.currentIndex(), 0);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_TabBar)
#include "tst_tabbar.moc"
