/*
 * Checks how a tool bar control splits its buttons into runs at separators and packs those runs
 * into rows at the different group sizes. Fixture turns a short layout string into a group with
 * one control; a test then sets a size code through layoutAt and reads rows, widths and button
 * properties. Sizes are forced on the group directly, so a layout must follow each change before
 * results are read. The tests with a RibbonBar add simplified mode, where runs that do not fit
 * move to an overflow menu.
 */
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/styles/CommonStyle.h"

#include <QtTest>
#include <QtWidgets>

using namespace Kavrin;
using Size = RibbonControlSizeDefinition;

namespace {

// A tool bar control in a group on a page; 'a'..'z' add a button, '|' a separator.
struct Fixture
{
    // Hosts the group only when no bar is given; otherwise the bar's own new page does and this
    // one stays empty.
    RibbonPage page;
    RibbonGroup *group = nullptr;
    RibbonToolBarControl *control = nullptr;
    // Keyed by the layout letter, so a repeated letter would replace the earlier entry.
    QMap<QString, QAction *> actions;
    // In layout order, so index 0 is the leftmost separator.
    QList<QAction *> separators;

    Fixture(const QIcon &icon, const QString &layout, RibbonBar *bar = nullptr)
    {
        RibbonPage *host = &page;
        if (bar)
            host = bar->addPage(QStringLiteral("Home"));
        group = host->addGroup(QString());
        control = new RibbonToolBarControl;
        group->addControl(control);
        for (QChar c : layout) {
            if (c == QLatin1Char('|'))
                separators.append(control->addSeparator());
            else
                actions.insert(QString(c), control->addAction(icon, QString(c), Qt::ToolButtonIconOnly));
        }
        // Wide enough that the page has no need to shrink the group before a test picks its own
        // size.
        pageOf()->resize(1600, 120);
        pageOf()->updateLayout();
    }
    RibbonPage *pageOf() const { return group->parentWidget() ? static_cast<RibbonPage *>(group->parentWidget()) : nullptr; }
    // An unknown name looks up a null action, so tests should ask only for letters in their
    // layout.
    QWidget *widget(const QString &name) const { return control->widgetForAction(actions.value(name)); }
    // Relayouts the group at a size code without the page refitting it.
    void layoutAt(int size)
    {
        RibbonGroupPrivate::get(group)->setCurrentSize(size);
        // Called for its side effect, the relayout at the new size; the returned hint is not
        // needed.
        group->sizeHint();
    }
};

} // namespace

class tst_RibbonToolBarControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runsSplitAtSeparatorsAndMerge();
    void rowsBySize_data();
    void rowsBySize();
    void rowEndingSeparatorHidden();
    void simplifiedStepsThenOverflow();
    void modeSwitchRestylesButtons();

private:
    QIcon m_icon;
};

void tst_RibbonToolBarControl::initTestCase()
{
    CommonStyle::ensureStyle();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    m_icon = QIcon(pixmap);
}

// Each button carries properties telling whether it begins or ends a run. Written as brackets,
// "ab|c" becomes "[ab][c]", and without its separator "[abc]".
void tst_RibbonToolBarControl::runsSplitAtSeparatorsAndMerge()
{
    Fixture fixture(m_icon, QStringLiteral("ab|c"));
    auto strip = [&fixture](const QString &name) {
        QWidget *widget = fixture.widget(name);
        return QStringLiteral("%1%2%3")
            .arg(widget->property("BeginToolBarGroup").toBool() ? "[" : "")
            .arg(name)
            .arg(widget->property("EndToolBarGroup").toBool() ? "]" : "");
    };
    QCOMPARE(strip("a") + strip("b") + strip("c"), QStringLiteral("[ab][c]"));
    QVERIFY(fixture.widget("a")->property("ToolBarGroup").toBool());

    fixture.control->removeAction(fixture.separators.first());
    // The run properties are refreshed by a layout, so one has to run between the removal and the
    // next comparison.
    fixture.layoutAt(Size::GroupLarge);
    QCOMPARE(strip("a") + strip("b") + strip("c"), QStringLiteral("[abc]"));
    // The action pointer serves only as a lookup key here; the control must no longer have a
    // widget for it.
    QVERIFY(!fixture.control->widgetForAction(fixture.separators.first()));
}

void tst_RibbonToolBarControl::rowsBySize_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rows");

    // At these sizes three runs share two rows; size 4 gives each run its own row.
    for (int size : { 1, 2, 8 })
        QTest::addRow("three runs at %d", size) << "ab|cd|ef" << size << 2;
    QTest::addRow("three runs at 4") << "ab|cd|ef" << 4 << 3;
    QTest::addRow("one run at 1") << "abcd" << 1 << 1;
    // Runs are not broken up, so a single one takes one row even where three are possible.
    QTest::addRow("one run at 4") << "abcd" << 4 << 1;
    QTest::addRow("two runs at 4") << "ab|cd" << 4 << 2;
}

void tst_RibbonToolBarControl::rowsBySize()
{
    QFETCH(QString, layout);
    QFETCH(int, size);
    QFETCH(int, rows);

    Fixture fixture(m_icon, layout);
    fixture.layoutAt(Size::GroupLarge);
    // Measured on the same control before the size changes, as the baseline for the width
    // comparison.
    const int widthAtLarge = fixture.control->sizeHint().width();
    fixture.layoutAt(size);
    QCOMPARE(fixture.control->rowsUsed(), rows);
    const RibbonRowMetrics metrics = RibbonGroupPrivate::get(fixture.group)->metrics();
    // The height covers the group's full set of rows whatever number is used: a row height of 22
    // and three rows give 66 even for a single run.
    QCOMPARE(fixture.control->sizeHint().height(), metrics.rowHeight * metrics.rowCount);
    // More rows, narrower control; the same rows, the same width.
    if (size == Size::GroupSmall && rows == 3)
        QVERIFY(fixture.control->sizeHint().width() < widthAtLarge);
    else
        QCOMPARE(fixture.control->sizeHint().width(), widthAtLarge);
    // Every button sits inside the control, on a row.
    for (QAction *action : std::as_const(fixture.actions)) {
        QWidget *widget = fixture.control->widgetForAction(action);
        // The page is never shown, so isVisible() would be false; isVisibleTo asks whether the
        // button would show along with the control.
        QVERIFY(widget->isVisibleTo(fixture.control));
        QVERIFY(fixture.control->rect().contains(widget->geometry()));
    }
}

void tst_RibbonToolBarControl::rowEndingSeparatorHidden()
{
    // Four runs in two rows of two: the separator inside a row shows, the one
    // that would end the first row does not.
    Fixture fixture(m_icon, QStringLiteral("a|b|c|d"));
    fixture.layoutAt(Size::GroupLarge);
    QCOMPARE(fixture.control->rowsUsed(), 2);
    const QList<QAction *> &separators = fixture.separators;
    auto shown = [&fixture](QAction *action) { return fixture.control->widgetForAction(action)->isVisibleTo(fixture.control); };
    QVERIFY(shown(separators.at(0)));
    // Separator 1 stands between b and c, just where the first row ends, so it would divide
    // nothing.
    QVERIFY(!shown(separators.at(1)));
    QVERIFY(shown(separators.at(2)));
    QCOMPARE(fixture.widget("a")->y(), fixture.widget("b")->y());
    QVERIFY(fixture.widget("c")->y() > fixture.widget("a")->y());
}

void tst_RibbonToolBarControl::simplifiedStepsThenOverflow()
{
    RibbonBar bar;
    bar.resize(1600, 200);
    // Set before the fixture adds its page, so the control is built in a bar that is already
    // simplified.
    bar.setSimplifiedMode(true);
    Fixture fixture(m_icon, QStringLiteral("ab|cd|ef|gh"), &bar);
    bar.show();
    RibbonToolBarControl *control = fixture.control;
    fixture.layoutAt(Size::GroupSimplified);
    QCOMPARE(control->currentSize(), int(Size::GroupSimplified));
    QVERIFY(!control->hasOverflow());
    QCOMPARE(control->rowsUsed(), 1);

    // Each step narrows the control to the next packing, pushing runs out.
    QList<int> widths{ control->sizeHint().width() };
    // The call returns true while a smaller step exists. The step that leaves the simplified size
    // also ends the loop, so its width is not recorded.
    while (control->adjustCurrentSize(false) && control->currentSize() == Size::GroupSimplified) {
        fixture.layoutAt(Size::GroupSimplified);
        widths.append(control->sizeHint().width());
        QVERIFY(control->hasOverflow());
        // Strictly smaller, so a step that changes nothing fails here.
        QVERIFY2(widths.last() < widths.at(widths.size() - 2), qPrintable(QString::number(widths.last())));
    }
    // The full width plus at least three narrower packings.
    QVERIFY2(widths.size() >= 4, qPrintable(QString::number(widths.size())));
    // The last packing before the overflow size places no run at all.
    QCOMPARE(widths.last(), 0);
    // Then the control itself goes to the overflow size.
    QCOMPARE(control->currentSize(), int(Size::GroupSimplifiedOverflow));

    // The overflow menu lends the unplaced buttons and gives them back.
    control->setCurrentSize(Size::GroupSimplified);
    fixture.layoutAt(Size::GroupSimplified);
    QMenu *menu = control->overflowMenu();
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!menu->actions().isEmpty());
    menu->hide();
    // The menu empties after it is hidden, so this is polled; only then are the buttons' parents
    // checked.
    QTRY_VERIFY(menu->actions().isEmpty());
    for (QAction *action : std::as_const(fixture.actions))
        QCOMPARE(control->widgetForAction(action)->parentWidget(), control);
}

void tst_RibbonToolBarControl::modeSwitchRestylesButtons()
{
    RibbonBar bar;
    bar.resize(1600, 200);
    Fixture fixture(m_icon, QStringLiteral("ab|cd|ef"), &bar);
    bar.show();
    fixture.layoutAt(Size::GroupLarge);
    QCOMPARE(fixture.control->rowsUsed(), 2);
    // The pointer is kept across both mode switches, so the checks below show that the existing
    // button is restyled and not replaced.
    auto *button = qobject_cast<RibbonButton *>(fixture.widget("a"));
    QVERIFY(button);
    QVERIFY(!button->isSimplified());

    bar.setSimplifiedMode(true);
    // The mode switch alone does not fix the group's size in this test, so it is set and laid out
    // before the control is read.
    fixture.layoutAt(Size::GroupSimplified);
    QCOMPARE(fixture.control->currentSize(), int(Size::GroupSimplified));
    QVERIFY(button->isSimplified());
    QCOMPARE(fixture.control->rowsUsed(), 1);

    bar.setSimplifiedMode(false);
    fixture.layoutAt(Size::GroupLarge);
    QCOMPARE(fixture.control->currentSize(), int(Size::GroupLarge));
    QVERIFY(!button->isSimplified());
    // Back at the large size the three runs return to two rows, so simplified mode leaves no trace
    // in the packing.
    QCOMPARE(fixture.control->rowsUsed(), 2);
}

QTEST_MAIN(tst_RibbonToolBarControl)
#include "tst_ribbontoolbarcontrol.moc"
