/*
 * Checks the ribbon's tool button, first standing alone and then inside the control that a group
 * on a page supplies for an action. The standalone cases change style, icon and simplified
 * settings and compare size hints, icon sizes and flags before and after. Most of the control
 * cases go through ControlFixture, which builds page, group and action, and then read back the
 * inner button's look or the control's height at a given size code. Table-driven cases pair a
 * _data slot with the slot of the same base name, and the column names must match the QFETCH
 * variables.
 */
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonButtonControl.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/styles/CommonStyle.h"

#include <QtTest>
#include <QtWidgets>

using namespace Kavrin;
using Size = RibbonControlSizeDefinition;

class tst_RibbonButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void largeIconWaitsForInvalidation();
    void simplifiedAppearance_data();
    void simplifiedAppearance();
    void styleChangeGivesFreshSize();
    void controlOutlivesItsAction();
    void controlFollowsGroupSize_data();
    void controlFollowsGroupSize();
    void controlHeights_data();
    void controlHeights();
    void iconTextPreferred_data();
    void iconTextPreferred();

private:
    // Filled once in initTestCase and only read afterwards, so the cases stay independent of each
    // other.
    QIcon m_icon;
};

void tst_RibbonButton::initTestCase()
{
    // Runs before any case creates a widget, so all sizes and metrics compared below are read
    // after this call.
    CommonStyle::ensureStyle();
    // A filled pixmap makes the icon non-null, which the hasIcon checks rely on.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    m_icon = QIcon(pixmap);
}

// Setting the large flag alone must change neither the icon size nor the size hint; both follow
// only at the next invalidation.
void tst_RibbonButton::largeIconWaitsForInvalidation()
{
    RibbonButton button;
    button.setIcon(m_icon);
    button.setText(QStringLiteral("Paste"));
    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QSize before = button.sizeHint();
    const QSize smallIcon = button.iconSize();

    button.setLargeIcon(true);
    QCOMPARE(button.iconSize(), smallIcon);
    QCOMPARE(button.sizeHint(), before);

    // A changed word wrap invalidates: the large icon now applies.
    button.setWordWrap(false);
    // The expected size is asked of the button's own style, so the check holds whatever value that
    // style returns.
    const int large = button.style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, &button);
    QCOMPARE(button.iconSize(), QSize(large, large));
    QVERIFY(button.sizeHint() != before);
}

void tst_RibbonButton::simplifiedAppearance_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("largeBefore");
    QTest::addColumn<int>("styleWhileSimplified");
    QTest::addColumn<int>("styleAfter");
    QTest::addColumn<bool>("largeAfter");

    // Leaving simplified mode with text under the icon gives a large icon whatever the flag was
    // before: this row starts at false, goes to icon-only, and ends under icon with true.
    QTest::addRow("under icon, small before") << int(Qt::ToolButtonTextUnderIcon) << false
                                              << int(Qt::ToolButtonIconOnly) << int(Qt::ToolButtonTextUnderIcon)
                                              << true;
    QTest::addRow("under icon, large before") << int(Qt::ToolButtonTextUnderIcon) << true
                                              << int(Qt::ToolButtonIconOnly) << int(Qt::ToolButtonTextUnderIcon)
                                              << true;
    QTest::addRow("beside icon untouched") << int(Qt::ToolButtonTextBesideIcon) << false
                                           << int(Qt::ToolButtonTextBesideIcon)
                                           << int(Qt::ToolButtonTextBesideIcon) << false;
}

void tst_RibbonButton::simplifiedAppearance()
{
    QFETCH(int, style);
    QFETCH(bool, largeBefore);
    QFETCH(int, styleWhileSimplified);
    QFETCH(int, styleAfter);
    QFETCH(bool, largeAfter);

    RibbonButton button;
    button.setIcon(m_icon);
    button.setText(QStringLiteral("Format Painter"));
    button.setToolButtonStyle(Qt::ToolButtonStyle(style));
    button.setLargeIcon(largeBefore);
    // Needed because setLargeIcon does not resize the icon by itself; the button thus enters
    // simplified mode with the flag already applied.
    button.updateIconSize();

    button.setSimplified(true);
    QVERIFY(button.isSimplified());
    QCOMPARE(int(button.toolButtonStyle()), styleWhileSimplified);
    if (style == Qt::ToolButtonTextUnderIcon)
        QVERIFY(!button.isLargeIcon());

    button.setSimplified(false);
    QCOMPARE(int(button.toolButtonStyle()), styleAfter);
    QCOMPARE(button.isLargeIcon(), largeAfter);
}

// Reads the hint after each style change, so a size kept from the previous style would show up in
// either direction.
void tst_RibbonButton::styleChangeGivesFreshSize()
{
    RibbonButton button;
    button.setIcon(m_icon);
    button.setText(QStringLiteral("A rather long command"));
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QSize iconOnly = button.sizeHint();
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QSize beside = button.sizeHint();
    QVERIFY2(beside.width() > iconOnly.width(), qPrintable(QStringLiteral("%1 vs %2")
                                                               .arg(beside.width())
                                                               .arg(iconOnly.width())));
    // Going back must give exactly the first hint, not the wider one just measured.
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    QCOMPARE(button.sizeHint(), iconOnly);
}

// A button control in a group on a page: its look at each group size.
struct ControlFixture
{
    RibbonPage page;
    RibbonGroup *group = nullptr;
    QAction *action = nullptr;
    RibbonButtonControl *control = nullptr;

    ControlFixture(const QIcon &icon, Qt::ToolButtonStyle style)
    {
        group = page.addGroup(QStringLiteral("Clipboard"));
        // The group is the action's parent and deletes it. The ampersand marks a mnemonic, so the
        // button is expected to show "Paste".
        action = new QAction(icon, QStringLiteral("&Paste"), group);
        group->addAction(action, style);
        // The cast gives null if the group holds no control for the action or one of another type.
        control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
    }
    // The control itself at the size: a lone large button's group keeps
    // its large layout at the medium code, where the beside-icon one is wider.
    void setSize(int size)
    {
        // The group goes first and the control last, so the requested code is the last one the
        // control receives, whatever the group chose for it.
        RibbonGroupPrivate::get(group)->setCurrentSize(size);
        control->setCurrentSize(size);
    }
};

// A control may outlive the action it shows (an action its group does not
// own, deleted by its owner): later restyling must not reach the deleted action.
void tst_RibbonButton::controlOutlivesItsAction()
{
    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Clipboard"));
    auto *control = new RibbonButtonControl(group);
    // Created without a parent, so this test owns the action and may delete it while the control
    // lives on.
    auto *action = new QAction(m_icon, QStringLiteral("&Paste"));
    control->setDefaultAction(action);
    QCOMPARE(control->defaultAction(), action);
    delete action;
    QCOMPARE(control->defaultAction(), nullptr);
    // Restyles twice after the deletion, once through a new size and once through a style change
    // event. sendEvent delivers synchronously, so the event can live on the stack.
    control->setCurrentSize(2);
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(control, &styleChange);
    QCOMPARE(control->currentSize(), 2);
}

void tst_RibbonButton::controlFollowsGroupSize_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expectedStyle");
    QTest::addColumn<bool>("largeIcon");
    QTest::addColumn<bool>("hasIcon");

    const int under = Qt::ToolButtonTextUnderIcon;
    // An under-icon button steps down with the code: large with text below at 1, small with text
    // beside at 2, icon only at 4. Code 8 looks the same as 1.
    QTest::addRow("under icon at 1") << under << 1 << under << true << true;
    QTest::addRow("under icon at 2") << under << 2 << int(Qt::ToolButtonTextBesideIcon) << false << true;
    QTest::addRow("under icon at 4") << under << 4 << int(Qt::ToolButtonIconOnly) << false << true;
    QTest::addRow("under icon at 8") << under << 8 << under << true << true;
    const int textOnly = Qt::ToolButtonTextOnly;
    // Text-only buttons keep their style and show no icon at each of the four codes; the size in
    // the row name keeps the names distinct.
    for (int size : { 1, 2, 4, 8 })
        QTest::addRow("text only at %d", size) << textOnly << size << textOnly << false << false;
    const int iconOnly = Qt::ToolButtonIconOnly;
    // The style stays icon-only here, and only the icon size follows the code: large at 1, small
    // at 2.
    QTest::addRow("icon only at 1") << iconOnly << 1 << iconOnly << true << true;
    QTest::addRow("icon only at 2") << iconOnly << 2 << iconOnly << false << true;
    const int beside = Qt::ToolButtonTextBesideIcon;
    QTest::addRow("beside at 1") << beside << 1 << beside << false << true;
    QTest::addRow("beside at 8") << beside << 8 << beside << false << true;
}

void tst_RibbonButton::controlFollowsGroupSize()
{
    QFETCH(int, buttonStyle);
    QFETCH(int, size);
    QFETCH(int, expectedStyle);
    QFETCH(bool, largeIcon);
    QFETCH(bool, hasIcon);

    ControlFixture fixture(m_icon, Qt::ToolButtonStyle(buttonStyle));
    QVERIFY(fixture.control);
    fixture.setSize(size);
    RibbonButton *button = fixture.control->button();
    QCOMPARE(int(button->toolButtonStyle()), expectedStyle);
    QCOMPARE(button->isLargeIcon(), largeIcon);
    QCOMPARE(!button->icon().isNull(), hasIcon);
    // The text is compared only where the expected style displays it.
    if (expectedStyle != Qt::ToolButtonIconOnly)
        QCOMPARE(button->text(), QStringLiteral("Paste"));
}

void tst_RibbonButton::controlHeights_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rows");

    // Heights are counted in group rows: only the large under-icon button takes three, and the
    // same button at code 2 drops to one.
    QTest::addRow("large under icon") << int(Qt::ToolButtonTextUnderIcon) << 1 << 3;
    QTest::addRow("medium under icon") << int(Qt::ToolButtonTextUnderIcon) << 2 << 1;
    QTest::addRow("text only") << int(Qt::ToolButtonTextOnly) << 1 << 1;
    QTest::addRow("beside") << int(Qt::ToolButtonTextBesideIcon) << 1 << 1;
}

void tst_RibbonButton::controlHeights()
{
    QFETCH(int, buttonStyle);
    QFETCH(int, size);
    QFETCH(int, rows);

    ControlFixture fixture(m_icon, Qt::ToolButtonStyle(buttonStyle));
    fixture.setSize(size);
    const RibbonRowMetrics metrics = RibbonGroupPrivate::get(fixture.group)->metrics();
    // Pins the row count, so that the three rows expected of a large button mean the full height
    // of the group. With a row height of 20, for example, large would be 60 and medium 20.
    QCOMPARE(metrics.rowCount, 3);
    QCOMPARE(fixture.control->sizeHint().height(), metrics.rowHeight * rows);
}

void tst_RibbonButton::iconTextPreferred_data()
{
    QTest::addColumn<QString>("iconText");
    QTest::addColumn<QString>("expected");

    QTest::addRow("icon text") << QStringLiteral("Cut it") << QStringLiteral("Cut it");
    // The empty string means that no icon text is set on the action.
    QTest::addRow("plain text") << QString() << QStringLiteral("Cut");
}

void tst_RibbonButton::iconTextPreferred()
{
    QFETCH(QString, iconText);
    QFETCH(QString, expected);

    RibbonPage page;
    RibbonGroup *group = page.addGroup(QStringLiteral("Clipboard"));
    auto *action = new QAction(m_icon, QStringLiteral("Cu&t"), group);
    // Without an explicit icon text, QAction derives one from its text and strips the mnemonic, so
    // "Cu&t" yields "Cut".
    if (!iconText.isEmpty())
        action->setIconText(iconText);
    group->addAction(action, Qt::ToolButtonTextUnderIcon);
    auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
    QVERIFY(control);
    QCOMPARE(control->button()->text(), expected);
}

// Generates a main that creates the application object, which widgets and pixmaps need, and runs
// the slots. The moc include must follow because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(tst_RibbonButton)
#include "tst_ribbonbutton.moc"
