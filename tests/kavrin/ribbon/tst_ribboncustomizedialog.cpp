/*
 * Tests the ribbon's customize dialog, its two pages, the rename form and the item delegates by
 * driving real widgets with mouse clicks. Most tests first build a small fixed ribbon with
 * makeWindow(), then either open the dialog through runDialog() or show a customize page on its
 * own. Edits are checked twice: in the page's tree or list while the dialog is open, and on the
 * bar itself, flattened to text by describe(), once it has closed. The look tests grab widgets
 * into images and compare contrast ratios. The dialog runs a nested event loop, so work on it has
 * to be queued before the call that opens it. The window is shared state within one test and
 * cleanup() destroys it after each run.
 */
#include "RibbonDemo.h"

#include "common/ImageCounts.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBarCustomizePage.h"
#include "kavrin/ribbon/RibbonCustomizeDialog.h"
#include "kavrin/ribbon/RibbonCustomizeEngine.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeManager_p.h"
#include "kavrin/ribbon/RibbonCustomizeStyledItemDelegate.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"
#include "kavrin/ribbon/RibbonRenameDialogForm.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// The ribbon as the fixture builds it, in the form describe() gives.
const QStringList defaultState{
    QStringLiteral("&Home: Clipboard(Paste,Cut,Copy) Font(Bold,Italic)"),
    QStringLiteral("&Insert: Tables(Table) Links(Link,Bookmark)"),
    QStringLiteral("&View: Zoom(Zoom In,Zoom Out)"),
    QStringLiteral("QAT: Save,Undo,Redo"),
};

// Pages with their groups and commands, a hidden page marked "-", then the
// quick access bar's visible commands ("|" for a separator).
QStringList describe(RibbonBar *bar)
{
    // Gives one line for each page in bar order and the quick access line last, so tests may index
    // pages by position and read the bar's line with constLast(). Titles and command texts keep
    // their "&", unlike the texts shown in the dialog.
    QStringList lines;
    const QList<RibbonPage *> pages = bar->pages();
    for (RibbonPage *page : pages) {
        QStringList groups;
        for (RibbonGroup *group : page->groups()) {
            QStringList commands;
            for (QAction *action : group->actions()) {
                // Separators inside a group are dropped, so an expected line names commands only;
                // the quick access bar below does report its separators.
                if (!action->isSeparator())
                    commands.append(action->text());
            }
            groups.append(group->title() + QLatin1Char('(') + commands.join(QLatin1Char(',')) + QLatin1Char(')'));
        }
        lines.append((page->isPageVisible() ? QString() : QStringLiteral("-")) + page->title() + QStringLiteral(": ")
                     + groups.join(QLatin1Char(' ')));
    }
    QStringList quick;
    RibbonQuickAccessBar *quickAccessBar = bar->quickAccessBar();
    for (QAction *action : quickAccessBar->actions()) {
        // The bar's own customize action is not a user command, and a hidden action would not be
        // seen, so neither may appear in the expected text.
        if (action == quickAccessBar->customizeAction() || !action->isVisible())
            continue;
        quick.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    lines.append(QStringLiteral("QAT: ") + quick.join(QLatin1Char(',')));
    return lines;
}

// Takes the list by value, so defaultState stays untouched and each data row starts from the same
// base. The index must be within the list: 0 to 2 are the pages, 3 the quick access line.
QStringList replaced(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

// The tree item reached by a path of display texts, "Home/Clipboard/Cut".
QTreeWidgetItem *treeItem(QTreeWidget *tree, const QString &path)
{
    // A missing part at any depth ends the search with null, which callers have to check. Among
    // siblings of equal text the first one wins, and a text that itself contains "/" cannot be
    // reached.
    const QStringList parts = path.split(QLatin1Char('/'));
    QTreeWidgetItem *found = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !found; ++i) {
        if (tree->topLevelItem(i)->text(0) == parts.first())
            found = tree->topLevelItem(i);
    }
    // Each round looks among the children of the last match only. For "Home/Clipboard/Cut" the
    // loop runs twice, once for the group and once for the command.
    for (int part = 1; part < parts.size() && found; ++part) {
        QTreeWidgetItem *parent = found;
        found = nullptr;
        for (int i = 0; i < parent->childCount() && !found; ++i) {
            if (parent->child(i)->text(0) == parts.at(part))
                found = parent->child(i);
        }
    }
    return found;
}

// The reverse of treeItem(): walks up the parents and puts each text in front. A null item gives
// an empty string, so comparing the path of a missing current item fails cleanly instead of
// crashing.
QString itemPath(const QTreeWidgetItem *item)
{
    QStringList parts;
    for (; item; item = item->parent())
        parts.prepend(item->text(0));
    return parts.join(QLatin1Char('/'));
}

// How far the arrow on a button stands out from the button's face: the
// face is the colour most of the button shows, the arrow the pixel of the
// icon's square that differs most from it.
double arrowContrast(QPushButton *button)
{
    // The grabbed image is in device pixels, so every logical length below is multiplied by the
    // ratio. At a ratio of 2 the rim is 6 pixels and half the icon square is 16.
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.devicePixelRatio();
    // The face is taken inside the rim: on a button this small the rim's
    // pixels can outnumber any one shade of a gradient face.
    const int rim = qRound(3 * ratio);
    const QRgb face = VHTest::commonestColor(image.copy(image.rect().adjusted(rim, rim, -rim, -rim)));
    const QPoint centre(image.width() / 2, image.height() / 2);
    // The square scanned is 16 logical pixels wide around the centre. The loops do not clip, so
    // the button has to be at least that large in both directions.
    const int half = qRound(8 * ratio);
    // Two equal colours have a ratio of 1, so a button without a visible arrow returns 1.0.
    double best = 1.0;
    for (int y = centre.y() - half; y < centre.y() + half; ++y)
        for (int x = centre.x() - half; x < centre.x() + half; ++x)
            best = qMax(best, kvr_contrastRatio(image.pixelColor(x, y), QColor(face)));
    return best;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Runs work on the next modal dialog that opens, for example from a click.
void onNextModal(const std::function<void(QWidget *)> &work)
{
    // A modal dialog blocks the code that opens it, so this has to be called before the click. The
    // timer then fires inside the dialog's own event loop and polls until a modal widget is there.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The customize dialog is itself modal while runDialog() works in it, so it is passed
            // over; the timer waits for the message box or rename dialog opened on top of it.
            if (!qobject_cast<RibbonCustomizeDialog *>(modal)) {
                // Stopped before work runs, because work may process events and a further tick
                // would run it a second time. Deletion is deferred since the timer is still
                // emitting its signal here.
                timer->stop();
                timer->deleteLater();
                work(modal);
            }
        }
    });
    timer->start();
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name, and Qt Test runs that slot
// once for each row, with cleanup() after each run. A test that needs the ribbon has to call
// makeWindow() itself.
class tst_RibbonCustomizeDialog : public QObject
{
    Q_OBJECT

private:
    // A customize page of the ribbon or of the quick access bar, in the
    // family style (theme -1) or in studio, set to the theme with its palette.
    std::unique_ptr<QWidget> customizePage(bool ribbonPage, int theme, AdobePhotoshopStyle &studio)
    {
        // The page is built first and styled afterwards, so its widgets have to follow a later
        // change of style or palette. setStyle() does not take ownership: studio has to outlive
        // the returned page, which is why callers declare it before the page.
        std::unique_ptr<QWidget> page;
        if (ribbonPage)
            page = std::make_unique<RibbonBarCustomizePage>(bar());
        else
            page = std::make_unique<RibbonQuickAccessBarCustomizePage>(bar());
        // With theme -1 nothing is set and the page keeps the application's style and palette.
        if (theme >= 0) {
            studio.setTheme(AdobePhotoshopStyle::Theme(theme));
            page->setStyle(&studio);
            // The theme has to be set before this, as polish() fills the palette from the style's
            // current theme. The page gets its own palette because setting a style on one widget
            // does not change the colours it inherits.
            QPalette palette;
            studio.polish(palette);
            page->setPalette(palette);
        }
        return page;
    }

    // Null outside a test that called makeWindow(); bar() and engine() dereference it without a
    // check.
    std::unique_ptr<RibbonMainWindow> m_window;
    QList<QAction *> m_extra;

    RibbonBar *bar() const { return m_window->ribbonBar(); }
    // The engine is reached through the manager's private header, since the tests need to fill its
    // command categories directly.
    RibbonBarCustomizeEngine *engine() const
    {
        return RibbonCustomizeManagerPrivate::get(bar()->customizeManager())->m_engine;
    }

    // Builds the ribbon of defaultState afresh and returns false if the window is not exposed or
    // the bar does not read as expected. Callers wrap it in QVERIFY, so a broken fixture stops the
    // test before any edit is judged.
    bool makeWindow()
    {
        m_window.reset(new RibbonMainWindow);
        m_window->setCentralWidget(new QTextEdit);
        RibbonBar *ribbon = m_window->ribbonBar();
        const auto add = [](RibbonGroup *group, const QStringList &texts) {
            for (const QString &text : texts)
                group->addAction(RibbonDemo::icon(60), text, Qt::ToolButtonTextBesideIcon);
        };
        RibbonPage *home = ribbon->addPage(QStringLiteral("&Home"));
        add(home->addGroup(QStringLiteral("Clipboard")), {"Paste", "Cut", "Copy"});
        add(home->addGroup(QStringLiteral("Font")), {"Bold", "Italic"});
        RibbonPage *insert = ribbon->addPage(QStringLiteral("&Insert"));
        add(insert->addGroup(QStringLiteral("Tables")), {"Table"});
        add(insert->addGroup(QStringLiteral("Links")), {"Link", "Bookmark"});
        RibbonPage *view = ribbon->addPage(QStringLiteral("&View"));
        add(view->addGroup(QStringLiteral("Zoom")), {"Zoom In", "Zoom Out"});
        for (const char *text : {"Save", "Undo", "Redo"})
            ribbon->quickAccessBar()->addAction(RibbonDemo::icon(800), QString::fromLatin1(text));
        // Has to follow the last page and quick access command, as this is the state the Reset
        // buttons return to. The "reset" rows expect the whole of defaultState back.
        ribbon->customizeManager()->setDefaultState();

        // Two command categories: loose commands, and whole pages.
        m_extra.clear();
        // These two actions go into a source category and not onto the bar, so the final
        // comparison with defaultState still holds. "&Print" has a mnemonic so that tests can tell
        // a command's real text from the stripped one in the lists.
        for (const char *text : {"&Print", "Find"}) {
            auto *action = new QAction(RibbonDemo::icon(700), QString::fromLatin1(text), m_window.get());
            m_extra.append(action);
            engine()->addActionToCategory(QStringLiteral("Extra"), action);
        }
        // Makes the Insert page a source to copy from, either whole or by group, as "Insert" and
        // "Insert/Links" in the "Pages" category.
        engine()->setPageCategory(insert, QStringLiteral("Pages"));

        m_window->resize(900, 500);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get()) && describe(ribbon) == defaultState;
    }

    // Opens the dialog through the bar and runs work in it; work ends by
    // pressing OK or Cancel. Returns the dialog's result.
    int runDialog(const std::function<void(RibbonCustomizeDialog *)> &work)
    {
        // Set once the queued call has run. If the dialog's event loop never started, the result
        // is -1, which matches neither Accepted nor Rejected.
        bool ran = false;
        // The timer cannot fire here; it fires in the event loop that showCustomizeDialog() starts
        // below, when the dialog is already the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<RibbonCustomizeDialog *>(QApplication::activeModalWidget());
            ran = true;
            if (!dialog)
                return;
            work(dialog);
            // A failed QVERIFY inside work returns from that lambda only, before it reaches
            // finish(). Without the reject() the dialog would stay open and the call below would
            // never return, hanging the whole run.
            if (dialog->isVisible()) {
                qWarning("the dialog was left open");
                dialog->reject();
            }
        });
        const int result = bar()->showCustomizeDialog();
        return ran ? result : -1;
    }

    // Finds the button by object name and fails if it is missing or disabled, because a click on a
    // disabled button would do nothing and go unnoticed. QVERIFY2 returns from this helper only:
    // the failure is recorded, but the calling test goes on.
    static void press(QWidget *page, const char *button)
    {
        auto *push = page->findChild<QPushButton *>(QLatin1String(button));
        QVERIFY2(push && push->isEnabled(), button);
        QTest::mouseClick(push, Qt::LeftButton);
    }

    // Clicks the real OK or Cancel button instead of calling accept() or reject(), so whatever the
    // dialog connects to its button box runs as it would for a user.
    static void finish(RibbonCustomizeDialog *dialog, bool accept)
    {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs once before all tests. The cast relies on ensureStyle() having made a CommonStyle the
    // application's style. Animations are turned off so that images are not grabbed halfway
    // through a transition.
    void initTestCase()
    {
        CommonStyle::ensureStyle();
        qobject_cast<CommonStyle *>(QApplication::style())->setAnimationEnabled(false);
    }

    // Runs after each test and data row, failed ones included. The window goes first, then the
    // event loop runs so deferred deletions happen, and then no top-level widget may be left: a
    // leftover would show a leak and could also disturb the next test.
    void cleanup()
    {
        m_window.reset();
        QTest::qWait(50);
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void dialogShowsItsPages()
    {
        QVERIFY(makeWindow());
        QImage logo(QStringLiteral(":/res/kavrinlogo32x32.png"));
        // A missing resource would load as a null image; checking the size here keeps the later
        // comparison with the header's pixmap from passing on two empty images.
        QCOMPARE(logo.size(), QSize(32, 32));
        const int result = runDialog([&](RibbonCustomizeDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
            const QRect available = kvr_availableGeometry(dialog);
            // The dialog takes two fifths of the available screen in each direction, in integer
            // arithmetic: 1920 by 1040 gives 768 by 416. The product is formed first, so only the
            // final division truncates.
            QCOMPARE(dialog->size(), QSize(2 * available.width() / 5, 2 * available.height() / 5));
            QCOMPARE(dialog->pageCount(), 2);
            QVERIFY(qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->page(0)));
            QVERIFY(qobject_cast<RibbonBarCustomizePage *>(dialog->page(1)));
            auto *list = dialog->findChild<QListWidget *>();
            QCOMPARE(listTexts(list), (QStringList{"Quick Access Toolbar", "Customize Ribbon"}));
            // Nothing chosen before: the first page shows, with its header.
            QVERIFY(dialog->page(0)->isVisible());
            QVERIFY(!dialog->page(1)->isVisible());
            QWidget *wrapper = dialog->page(0)->parentWidget();
            // Limited to direct children because the page inside the wrapper has labels of its
            // own, which would spoil the count. The picture label comes first and the title
            // second.
            const QList<QLabel *> labels = wrapper->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            QCOMPARE(labels.size(), 2);
            QCOMPARE(labels.at(1)->text(), QStringLiteral("Customize the Quick Access Toolbar"));
            QVERIFY(labels.at(1)->font().bold());
            // Both sides are converted to one format, as QImage treats images of different formats
            // as unequal even when the pixels match.
            QCOMPARE(labels.at(0)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     logo.convertToFormat(QImage::Format_ARGB32));
            // Edit mode is on for as long as the dialog is open and has to be off again after it
            // closes, also when it is cancelled; see the check after runDialog().
            QVERIFY(bar()->customizeManager()->isEditMode());
            // Covers one direction, from the list to the pages. The calls to setCurrentPage()
            // below cover the other, where the list's row has to follow.
            list->setCurrentRow(1);
            QVERIFY(dialog->page(1)->isVisible());
            QVERIFY(!dialog->page(0)->isVisible());
            // Chosen from code while the dialog shows, one page still shows alone.
            dialog->setCurrentPage(dialog->page(0));
            QVERIFY(dialog->page(0)->isVisible());
            QVERIFY(!dialog->page(1)->isVisible());
            QCOMPARE(list->currentRow(), 0);
            dialog->setCurrentPage(dialog->page(1));
            QVERIFY(!dialog->page(0)->isVisible());
            finish(dialog, false);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Cancelled above, so leaving edit mode must not depend on the dialog being accepted.
        QVERIFY(!bar()->customizeManager()->isEditMode());
        // Reopened, the dialog keeps the page last shown.
        runDialog([&](RibbonCustomizeDialog *dialog) {
            QVERIFY(dialog->page(1)->isVisible());
            finish(dialog, true);
        });
        // The second opening was accepted without an edit, and OK alone must not alter the bar.
        QCOMPARE(describe(bar()), defaultState);
    }

    // Four looks for each of the two pages. The dark flag is combined with the family style only,
    // since the studio themes bring their own palette.
    void moveArrowsReadAndDiffer_data()
    {
        QTest::addColumn<int>("theme"); // -1: the family style
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("ribbonPage");
        for (const bool ribbonPage : {true, false}) {
            const char *page = ribbonPage ? "ribbon page" : "quick access page";
            QTest::addRow("%s, family, light", page) << -1 << false << ribbonPage;
            QTest::addRow("%s, family, dark palette", page) << -1 << true << ribbonPage;
            QTest::addRow("%s, studio, dark gray", page) << int(AdobePhotoshopStyle::DarkGray) << false << ribbonPage;
            QTest::addRow("%s, studio, black", page) << int(AdobePhotoshopStyle::Black) << false << ribbonPage;
        }
    }

    // The enabled Move up and Move down arrows read on their buttons in every
    // look, and a disabled one is the fainter; a palette or style given after
    // the page was built counts.
    void moveArrowsReadAndDiffer()
    {
        QFETCH(int, theme);
        QFETCH(bool, dark);
        QFETCH(bool, ribbonPage);
        QVERIFY(makeWindow());
        AdobePhotoshopStyle studio;
        std::unique_ptr<QWidget> page = customizePage(ribbonPage, theme, studio);
        // Changes the palette of a page that already exists, so arrows coloured once at
        // construction would keep their old shade and fail the contrast check. The disabled text
        // colour is set separately, as a dark grey that stays apart from the enabled one.
        if (dark) {
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
            palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
            page->setPalette(palette);
        }
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto *up = page->findChild<QPushButton *>(QStringLiteral("upButton"));
        auto *down = page->findChild<QPushButton *>(QStringLiteral("downButton"));
        QVERIFY(up && down);
        for (QPushButton *button : {up, down}) {
            // The state is forced on the button itself, whatever the page's selection would allow,
            // so that both arrows can be measured in both states.
            button->setEnabled(true);
            const double enabled = arrowContrast(button);
            button->setEnabled(false);
            const double disabled = arrowContrast(button);
            QVERIFY2(enabled >= 3.0, qPrintable(QStringLiteral("%1 enabled %2").arg(button->objectName()).arg(enabled)));
            // The disabled arrow has to lose over a quarter of the contrast: if the enabled one
            // reaches 8.0, the disabled one must stay below 6.0.
            QVERIFY2(disabled < enabled * 0.75,
                     qPrintable(QStringLiteral("%1 enabled %2, disabled %3")
                                    .arg(button->objectName())
                                    .arg(enabled)
                                    .arg(disabled)));
        }
        // The page must be gone before studio, which it may be using as its style. If a check
        // fails earlier, the order still holds, because page is declared after studio and is
        // destroyed first.
        page.reset();
    }

    void dialogHostsAnyPage_data()
    {
        QTest::addColumn<bool>("expanding");
        QTest::addRow("page of fixed height sits at the top") << false;
        QTest::addRow("expanding page fills the frame") << true;
    }

    // Uses a dialog without any ribbon, so makeWindow() is not needed. The page is created with
    // new and handed over: it ends up as a child of a wrapper within the dialog and is freed with
    // it.
    void dialogHostsAnyPage()
    {
        QFETCH(bool, expanding);
        RibbonCustomizeDialog dialog;
        // Has to be registered before the call that logs. It also makes the test fail if the
        // warning does not come, so it checks that a null page is reported as well as refused.
        QTest::ignoreMessage(QtWarningMsg, "RibbonCustomizeDialogPrivate::addPage: Cannot insert null page");
        dialog.addPage(nullptr);
        QCOMPARE(dialog.pageCount(), 0);
        // The two branches have different pointer types, so one is cast to QWidget to give the
        // conditional expression a common type.
        QWidget *page = expanding ? static_cast<QWidget *>(new QTextEdit) : new QLabel(QStringLiteral("Plain"));
        page->setWindowTitle(QStringLiteral("Plain page"));
        dialog.addPage(page);
        dialog.resize(500, 400);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(page->isVisible());
        QWidget *wrapper = page->parentWidget();
        QWidget *frame = wrapper->parentWidget();
        // The retrying checks give the layout time to settle after the window shows. In a frame
        // 300 pixels high an expanding page needs a wrapper taller than 225, while a fixed one has
        // to end above 150.
        if (expanding)
            QTRY_VERIFY(wrapper->height() > frame->height() * 3 / 4);
        else
            QTRY_VERIFY(wrapper->geometry().bottom() < frame->height() / 2);
        // Without accepted() and rejected() slots OK only closes it.
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // "current" is the path of the tree's current item when the edit is done, and "expected" the
    // bar after the dialog has closed. Tree paths drop the "&" and mark the user's own entries
    // with "(Custom)"; describe() shows the raw titles, so the same page reads "New Page".
    void ribbonPageEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("expected");

        const QString home = QStringLiteral("&Home: Clipboard(Paste,Cut,Copy) Font(Bold,Italic)");
        QTest::addRow("new tab after the selected page")
            << "newTab" << true << "New Page (Custom)/New Group (Custom)"
            << QStringList{home, "New Page: New Group()", defaultState[1], defaultState[2], defaultState[3]};
        QTest::addRow("new group after the selected group")
            << "newGroup" << true << "Home/New Group (Custom)"
            << replaced(defaultState, 0, "&Home: Clipboard(Paste,Cut,Copy) New Group() Font(Bold,Italic)");
        // Find is added before Print, and each command lands after the one added before it, hence
        // the order "Find,&Print".
        QTest::addRow("add commands to a custom group")
            << "addCommands" << true << "Home/New Group (Custom)/Print"
            << replaced(defaultState, 0, "&Home: Clipboard(Paste,Cut,Copy) New Group(Find,&Print) Font(Bold,Italic)");
        // Starts from the same "Find,&Print", moves Print up to the front and then removes Find,
        // which leaves Print both alone in the group and current.
        QTest::addRow("remove and reorder commands of a custom group")
            << "editCommands" << true << "Home/New Group (Custom)/Print"
            << replaced(defaultState, 0, "&Home: Clipboard(Paste,Cut,Copy) New Group(&Print) Font(Bold,Italic)");
        QTest::addRow("adding to a default group warns") << "addToDefault" << true << "Home/Clipboard/Cut"
                                                         << defaultState;
        QTest::addRow("copy a group into another page")
            << "copyGroup" << true << "View/Links"
            << replaced(defaultState, 2, "&View: Zoom(Zoom In,Zoom Out) Links(Link,Bookmark)");
        // The copy goes behind View, the selected page, and carries its title without the
        // mnemonic: "Insert" beside the original "&Insert".
        QTest::addRow("copy a whole page")
            << "copyPage" << true << "Insert (Custom)"
            << QStringList{home, defaultState[1], defaultState[2], "Insert: Tables(Table) Links(Link,Bookmark)",
                           defaultState[3]};
        // When Links is removed the selection moves to the group that remains, Tables.
        QTest::addRow("remove a group") << "removeGroup" << true << "Insert/Tables"
                                        << replaced(defaultState, 1, "&Insert: Tables(Table)");
        QTest::addRow("remove a custom page") << "removePage" << true << "View" << defaultState;
        QTest::addRow("move a page down")
            << "pageDown" << true << "Home" << QStringList{defaultState[1], home, defaultState[2], defaultState[3]};
        QTest::addRow("move a group up") << "groupUp" << true << "Home/Font"
                                         << replaced(defaultState, 0, "&Home: Font(Bold,Italic) Clipboard(Paste,Cut,Copy)");
        // Only the "-" in front of the View line differs: a hidden page stays on the bar with its
        // groups and its position.
        QTest::addRow("hide a page") << "hidePage" << true << "Home"
                                     << replaced(defaultState, 2, "-&View: Zoom(Zoom In,Zoom Out)");
        QTest::addRow("rename a page and a group")
            << "rename" << true << "Additions/Web"
            << replaced(defaultState, 1, "Add&itions: Tables(Table) Web(Link,Bookmark)");
        QTest::addRow("rename cancelled") << "renameCancelled" << true << "Insert" << defaultState;
        QTest::addRow("reset") << "reset" << true << "Home" << defaultState;
        // The same edit as the first row, cancelled. The tree still shows the new page as current
        // before the dialog closes, but the bar has to come back unchanged.
        QTest::addRow("cancel") << "newTab" << false << "New Page (Custom)/New Group (Custom)" << defaultState;
    }

    // One body for all rows: "edit" picks the branch, and the checks on the current item, the
    // result and the bar are shared at the end. Every branch starts from a new window with Home as
    // the current item.
    void ribbonPageEdits()
    {
        QFETCH(QString, edit);
        QFETCH(bool, accept);
        QFETCH(QString, current);
        QFETCH(QStringList, expected);
        QVERIFY(makeWindow());
        const int result = runDialog([&](RibbonCustomizeDialog *dialog) {
            auto *page = qobject_cast<RibbonBarCustomizePage *>(dialog->page(1));
            QVERIFY(page);
            // Commands by category, and pages with their groups: read when the page shows.
            page->setCategories({QStringLiteral("Extra"), QStringLiteral("Pages")});
            dialog->setCurrentPage(page);
            QVERIFY(page->isVisible());
            auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
            auto *source = page->findChild<QTreeWidget *>(QStringLiteral("treeCommands"));
            auto *categories = page->findChild<QComboBox *>(QStringLiteral("comboBoxSourceCategory"));
            QCOMPARE(categories->count(), 2);
            // A failed lookup returns from this lambda only, leaving the selection where it was;
            // the failure is recorded all the same.
            const auto select = [&](const QString &path) {
                QTreeWidgetItem *item = treeItem(tree, path);
                QVERIFY2(item, qPrintable(path));
                tree->setCurrentItem(item);
            };
            // The category has to be set first, since it decides what the source tree holds: plain
            // commands for "Extra", a page with its groups for "Pages". An item looked up earlier
            // would belong to the previous content.
            const auto choose = [&](const QString &category, const QString &path) {
                categories->setCurrentText(category);
                QTreeWidgetItem *item = treeItem(source, path);
                QVERIFY2(item, qPrintable(path));
                source->setCurrentItem(item);
            };
            // Returns the name the rename dialog offered on opening, which is the raw title with
            // its "&" and not the tree's text. The lambda returns a value, so it cannot use
            // QVERIFY directly, whose failure path is a plain return.
            const auto rename = [&](const QString &path, const QString &text, bool ok) {
                select(path);
                QString shown;
                // Queued before the button is pressed, because press() returns only after the
                // rename dialog has closed. That also keeps the captured locals alive while the
                // work runs.
                onNextModal([&](QWidget *modal) {
                    auto *line = modal->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
                    shown = line->text();
                    line->setText(text);
                    QTest::mouseClick(modal->findChild<QDialogButtonBox *>()->button(ok ? QDialogButtonBox::Ok
                                                                                       : QDialogButtonBox::Cancel),
                                      Qt::LeftButton);
                });
                press(page, "renameButton");
                return shown;
            };
            // Every opening starts from the bar: the first page current.
            QCOMPARE(itemPath(tree->currentItem()), QStringLiteral("Home"));
            QCOMPARE(tree->topLevelItemCount(), 3);

            if (edit == "newTab") {
                // Home is still current from the opening, so the new page goes in behind it. It
                // comes with an empty group, and that group becomes the current item.
                press(page, "newTabButton");
            } else if (edit == "newGroup" || edit == "addCommands" || edit == "editCommands") {
                // The new group is placed after the selected one, between Clipboard and Font. All
                // three variants share this start and differ in what they then do with the group.
                select("Home/Clipboard");
                press(page, "newGroupButton");
                if (edit != "newGroup") {
                    choose("Extra", "Find");
                    press(page, "addButton");
                    // The source moves on, so Add goes on with the next command.
                    QCOMPARE(source->currentItem()->text(0), QStringLiteral("Print"));
                    press(page, "addButton");
                    // After adding, the current item is the new command, so its parent is the
                    // custom group and has to hold both commands.
                    QCOMPARE(tree->currentItem()->parent()->childCount(), 2);
                }
                if (edit == "editCommands") {
                    auto *up = page->findChild<QPushButton *>(QStringLiteral("upButton"));
                    auto *down = page->findChild<QPushButton *>(QStringLiteral("downButton"));
                    // Print was added last and is current, so it can move up but not down. After
                    // the move it is first and the two buttons have to swap states.
                    QVERIFY(up->isEnabled() && !down->isEnabled());
                    press(page, "upButton");
                    QVERIFY(!up->isEnabled() && down->isEnabled());
                    select("Home/New Group (Custom)/Find");
                    press(page, "removeButton");
                }
            } else if (edit == "addToDefault") {
                select("Home/Clipboard/Cut");
                choose("Extra", "Find");
                QString warning;
                onNextModal([&](QWidget *modal) {
                    // If some other modal widget opened instead, the cast gives null, the text
                    // stays empty and the comparison below fails. The widget is closed in either
                    // case, so press() can return.
                    auto *box = qobject_cast<QMessageBox *>(modal);
                    warning = box ? box->text() : QString();
                    modal->close();
                });
                press(page, "addButton");
                QCOMPARE(warning, QStringLiteral("One should add commands to custom groups. To create a group, choose "
                                                 "page in list and press button 'Create group'."));
                // Commands of default groups are gray and can be neither removed nor moved.
                QCOMPARE(tree->currentItem()->foreground(0).color(), QColor(Qt::gray));
                for (const char *button : {"removeButton", "upButton", "downButton"})
                    QVERIFY(!page->findChild<QPushButton *>(QLatin1String(button))->isEnabled());
            } else if (edit == "copyGroup") {
                // The target is the selected page: the group copied from Insert is appended behind
                // Zoom, and the original on Insert stays.
                select("View");
                choose("Pages", "Insert/Links");
                press(page, "addButton");
            } else if (edit == "copyPage") {
                select("View");
                choose("Pages", "Insert");
                press(page, "addButton");
                // Tables and Links came along with the copy, and its check mark means that the new
                // page is visible.
                QCOMPARE(tree->currentItem()->childCount(), 2);
                QCOMPARE(tree->currentItem()->checkState(0), Qt::Checked);
            } else if (edit == "removeGroup") {
                select("Insert/Links");
                press(page, "removeButton");
            } else if (edit == "removePage") {
                select("View");
                press(page, "newTabButton");
                // Adding the page made its group current, so the page has to be selected first, or
                // Remove would act on the group.
                select("New Page (Custom)");
                press(page, "removeButton");
                // A page of the bar is not removable.
                QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("removeButton"))->isEnabled());
            } else if (edit == "pageDown") {
                select("Home");
                press(page, "downButton");
            } else if (edit == "groupUp") {
                select("Home/Font");
                press(page, "upButton");
                // Font is now the first group, so there is nowhere further up to go.
                QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("upButton"))->isEnabled());
            } else if (edit == "hidePage") {
                // The check box stands for the page's visibility. A partly checked state must not
                // count as hidden; only unchecked hides the page, and the manager knows of it at
                // once, before OK is pressed.
                treeItem(tree, "View")->setCheckState(0, Qt::PartiallyChecked);
                QVERIFY(!bar()->customizeManager()->isPageHidden(bar()->page(2)));
                treeItem(tree, "View")->setCheckState(0, Qt::Unchecked);
                QVERIFY(bar()->customizeManager()->isPageHidden(bar()->page(2)));
            } else if (edit == "rename") {
                // The dialog has to offer the stored title "&Insert", while the tree shows it
                // without the mnemonic, as the next check does for the new name.
                QCOMPARE(rename("Insert", "Add&itions", true), QStringLiteral("&Insert"));
                QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Additions"));
                // The path starts with the new page name, since the tree was updated by the first
                // rename.
                QCOMPARE(rename("Additions/Links", "Web", true), QStringLiteral("Links"));
            } else if (edit == "renameCancelled") {
                rename("Insert", "Other", false);
                QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Insert"));
            } else if (edit == "reset") {
                // Stacks one edit of each kind, a removed group, an added page, a hidden page and
                // a moved page, so Reset has to undo all of them together and also bring the
                // selection back to Home.
                select("Insert/Links");
                press(page, "removeButton");
                press(page, "newTabButton");
                treeItem(tree, "View")->setCheckState(0, Qt::Unchecked);
                select("Home");
                press(page, "downButton");
                press(page, "resetButton");
                QCOMPARE(tree->topLevelItemCount(), 3);
            }
            // Checked before finish(), while the dialog and its tree still exist.
            QCOMPARE(itemPath(tree->currentItem()), current);
            finish(dialog, accept);
        });
        QCOMPARE(result, int(accept ? QDialog::Accepted : QDialog::Rejected));
        // Read only after the dialog has closed, because cancelling restores the bar at that
        // point. For an accepted edit this shows that the change was kept.
        QCOMPARE(describe(bar()), expected);
        QVERIFY(!bar()->customizeManager()->isEditMode());
    }

    // The tree leaves out pages and groups without text; the buttons still
    // act on the selected object, not on the one at its tree row.
    void entriesWithoutTextBeforeTheSelection()
    {
        QVERIFY(makeWindow());
        RibbonCustomizeManager *manager = bar()->customizeManager();
        // A title given through the manager takes precedence; where it has none, the page's own
        // title is used. The unnamed page yields an empty string both ways.
        const auto titles = [&](const QList<RibbonPage *> &pages) {
            QStringList list;
            for (RibbonPage *page : pages)
                list.append(manager->pageTitle(page).isEmpty() ? page->title() : manager->pageTitle(page));
            return list;
        };
        const auto groupTitles = [&](RibbonPage *page) {
            QStringList list;
            for (RibbonGroup *group : manager->pageGroups(page))
                list.append(group->title());
            return list;
        };
        runDialog([&](RibbonCustomizeDialog *dialog) {
            // Both pointers are taken before the unnamed page is inserted, so the indexes still
            // mean Home and Insert.
            RibbonPage *home = bar()->page(0);
            RibbonPage *insert = bar()->page(1);
            // Afterwards the pages are "", Home, Insert, View, so each tree row is one less than
            // the page's index. Home's groups become "", Clipboard, Font and Insert's become
            // Tables, "", Links, which puts an unnamed entry before the selection in one and in
            // the middle of the other.
            manager->createPage(QString(), 0);
            manager->createGroup(home, QString(), 0);
            manager->createGroup(insert, QString(), 1);
            auto *page = qobject_cast<RibbonBarCustomizePage *>(dialog->page(1));
            // The page is shown only now, after the unnamed entries exist, so its tree is filled
            // with them already in place.
            dialog->setCurrentPage(page);
            auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
            QCOMPARE(tree->topLevelItemCount(), 3);

            // Font is row 1 under Home in the tree but index 2 among the groups. Using the tree
            // row would move Clipboard instead and give a different order.
            tree->setCurrentItem(treeItem(tree, "Home/Font"));
            press(page, "upButton");
            QCOMPARE(groupTitles(home), (QStringList{"", "Font", "Clipboard"}));
            // View is tree row 2 and page index 3; moved up by one it has to pass Insert, not
            // Home.
            tree->setCurrentItem(treeItem(tree, "View"));
            press(page, "upButton");
            QCOMPARE(titles(manager->pages()), (QStringList{"", "&Home", "&View", "&Insert"}));
            tree->setCurrentItem(treeItem(tree, "Home"));
            press(page, "downButton");
            QCOMPARE(titles(manager->pages()), (QStringList{"", "&View", "&Home", "&Insert"}));
            // Links is tree row 1 but group index 2; removing by row would delete the unnamed
            // group and leave Links behind.
            tree->setCurrentItem(treeItem(tree, "Insert/Links"));
            press(page, "removeButton");
            QCOMPARE(groupTitles(insert), (QStringList{"Tables", ""}));
            finish(dialog, false);
        });
        // The unnamed entries were created while the dialog was open, so cancelling has to take
        // them back along with the moves.
        QCOMPARE(describe(bar()), defaultState);
    }

    // "list" is what the dialog's list shows before closing and "expected" the bar's line
    // afterwards, without its "QAT: " prefix. The two spell things differently: "Print" against
    // "&Print", and "<Separator>" against "|".
    void quickAccessPageEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("position");

        const int top = RibbonBar::TopPosition;
        QTest::addRow("add a command after the selected one")
            << "addCommand" << true << QStringList{"Save", "Undo", "Print", "Redo"} << "Save,Undo,&Print,Redo" << top;
        QTest::addRow("add a separator") << "addSeparator" << true
                                         << QStringList{"Save", "<Separator>", "Undo", "Redo"} << "Save,|,Undo,Redo"
                                         << top;
        QTest::addRow("remove") << "remove" << true << QStringList{"Save", "Redo"} << "Save,Redo" << top;
        QTest::addRow("move down") << "down" << true << QStringList{"Undo", "Save", "Redo"} << "Undo,Save,Redo"
                                   << top;
        QTest::addRow("reset") << "reset" << true << QStringList{"Save", "Undo", "Redo"} << "Save,Undo,Redo" << top;
        QTest::addRow("below the ribbon") << "below" << true << QStringList{"Save", "Undo", "Redo"}
                                          << "Save,Undo,Redo" << int(RibbonBar::BottomPosition);
        // The list already lacks Undo when Cancel is pressed, yet the bar has to keep it.
        QTest::addRow("cancel") << "remove" << false << QStringList{"Save", "Redo"} << "Save,Undo,Redo" << top;
    }

    void quickAccessPageEdits()
    {
        QFETCH(QString, edit);
        QFETCH(bool, accept);
        QFETCH(QStringList, list);
        QFETCH(QString, expected);
        QFETCH(int, position);
        QVERIFY(makeWindow());
        runDialog([&](RibbonCustomizeDialog *dialog) {
            // The ribbon is new, so no page was chosen earlier and the quick access page is the
            // one on show.
            QWidget *page = dialog->page(0);
            QVERIFY(page->isVisible());
            auto *commands = page->findChild<QListWidget *>(QStringLiteral("commandsList"));
            auto *barList = page->findChild<QListWidget *>(QStringLiteral("quickAccessBarList"));
            auto *categories = page->findChild<QComboBox *>(QStringLiteral("comboBoxSourceCategory"));
            QCOMPARE(listTexts(barList), (QStringList{"Save", "Undo", "Redo"}));
            QCOMPARE(barList->currentRow(), 0);
            // Sorted by text without "&", after the separator entry.
            categories->setCurrentText(QStringLiteral("Extra"));
            QCOMPARE(listTexts(commands), (QStringList{"<Separator>", "Find", "Print"}));
            QCOMPARE(commands->currentRow(), 0);

            if (edit == "addCommand") {
                // Row 1 of the bar is Undo and row 2 of the commands is Print, so Print goes
                // between Undo and Redo.
                barList->setCurrentRow(1);
                commands->setCurrentRow(2);
                press(page, "addButton");
                // On the bar now: no second time.
                commands->setCurrentRow(2);
                QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("addButton"))->isEnabled());
            } else if (edit == "addSeparator") {
                // Relies on the rows checked above: Save is current on the bar and the separator
                // entry in the commands, so the separator lands directly after Save.
                press(page, "addButton");
            } else if (edit == "remove") {
                barList->setCurrentRow(1);
                press(page, "removeButton");
                // Undo was at row 1; the selection stays on that row, which now holds Redo.
                QCOMPARE(barList->currentRow(), 1);
            } else if (edit == "down") {
                // Save is current and first, so moving up must not be offered.
                QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("upButton"))->isEnabled());
                press(page, "downButton");
            } else if (edit == "reset") {
                barList->setCurrentRow(1);
                press(page, "removeButton");
                press(page, "pushButtonReset");
            } else if (edit == "below") {
                // Changes only where the bar sits. The list and the commands stay as they were,
                // and the new position is checked after the dialog closes.
                page->findChild<QCheckBox *>(QStringLiteral("checkBoxQATOn"))->setChecked(true);
            }
            QCOMPARE(listTexts(barList), list);
            finish(dialog, accept);
        });
        QCOMPARE(describe(bar()).constLast(), QStringLiteral("QAT: ") + expected);
        QCOMPARE(int(bar()->quickAccessBarPosition()), position);
    }

    // The row with an empty name makes sure that OK stays usable then; the form itself does not
    // refuse it.
    void renameForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addRow("ok") << "New name" << true;
        QTest::addRow("ok with an empty name") << "" << true;
        QTest::addRow("cancel") << "New name" << false;
    }

    // Tests the form on a plain QDialog, without ribbon or customize dialog, so the texts and the
    // button connections come from setupUi() alone.
    void renameForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QDialog dialog;
        RibbonRenameDialogForm form;
        form.setupUi(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("RibbonRenameDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename"));
        QCOMPARE(form.label->text(), QStringLiteral("&Display Name:"));
        QCOMPARE(form.label->buddy(), form.lineEditName);
        form.lineEditName->setText(text);
        // exec() blocks, so the click is queued first. It goes through the form's own button box,
        // and the modal widget passed in is not needed.
        onNextModal([&](QWidget *) {
            QTest::mouseClick(form.buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(ok ? QDialog::Accepted : QDialog::Rejected));
        // The form does not restore the old text on Cancel; ignoring it is up to the caller, who
        // has to look at the result.
        QCOMPARE(form.lineEditName->text(), text);
    }

    // The commands list lines icons up at x = 3 and texts at x = 20 plus the
    // focus margin, whatever the style would place them at.
    void listDelegateFixedColumns()
    {
        // Notes where each text is painted and passes the call on. The list is mutable because
        // drawItemText() is const in QStyle.
        struct RecordingStyle : QProxyStyle
        {
            mutable QList<QRect> textRects;
            int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
            {
                // Pins the margin so that the expected position does not depend on the platform's
                // style: the texts have to start at 20 + 6, which is this 5 and one pixel more.
                if (metric == PM_FocusFrameHMargin)
                    return 5;
                return QProxyStyle::pixelMetric(metric, option, widget);
            }
            void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                              const QString &text, QPalette::ColorRole role) const override
            {
                textRects.append(rect);
                QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            }
        };
        // Declared before the list, which uses it without owning it, so the list is destroyed
        // first.
        RecordingStyle style;
        QListWidget list;
        list.setStyle(&style);
        list.setItemDelegate(new RibbonCustomizeStyledItemDelegate(&list));
        // Dark enough to read on the list as it is, so the icon keeps it.
        QPixmap red(16, 16);
        red.fill(Qt::darkRed);
        new QListWidgetItem(QIcon(red), QStringLiteral("With icon"), &list);
        new QListWidgetItem(QStringLiteral("Without icon"), &list);
        // An icon without a text: it must paint no text at all, hence two recorded rectangles for
        // three items.
        new QListWidgetItem(QIcon(red), QString(), &list);
        list.resize(200, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        // Without a current row no item is drawn as selected, so the search for the icon's exact
        // colour is not upset by a highlight.
        list.setCurrentRow(-1);
        // Showing the list has already painted it and filled the record. It is emptied here so
        // that it holds only the texts painted by the grab below.
        style.textRects.clear();
        const QImage image = list.viewport()->grab().toImage();
        // In paint order: one text per item that has one.
        QCOMPARE(style.textRects.size(), 2);
        for (const QRect &rect : qAsConst(style.textRects))
            QCOMPARE(rect.left(), 20 + 6);
        for (int row = 0; row < list.count(); ++row) {
            QListWidgetItem *item = list.item(row);
            const QRect rect = list.visualItemRect(item);
            int firstRed = -1;
            // Scans column by column from the left and stops at the first one with a pixel of
            // exactly the icon's colour. firstRed stays -1 if the row has none, which is what the
            // item without an icon has to give.
            for (int x = 0; x < image.width() && firstRed < 0; ++x) {
                for (int y = rect.top(); y <= rect.bottom(); ++y) {
                    if (image.pixelColor(x, y) == QColor(Qt::darkRed)) {
                        firstRed = x;
                        break;
                    }
                }
            }
            QCOMPARE(firstRed, item->icon().isNull() ? -1 : 3);
        }
    }

    void builtInCommandsRead_data()
    {
        QTest::addColumn<int>("theme"); // -1: the family style
        QTest::addColumn<bool>("dark");
        QTest::addRow("family, light") << -1 << false;
        QTest::addRow("family, dark palette") << -1 << true;
        QTest::addRow("studio, light gray") << int(AdobePhotoshopStyle::LightGray) << false;
        QTest::addRow("studio, black") << int(AdobePhotoshopStyle::Black) << false;
    }

    // The commands of a built-in group are greyed as a hint that they stay,
    // yet their names read on the tree's ground in every look, and stay
    // fainter than the names the user may edit.
    void builtInCommandsRead()
    {
        // Like the arrow test, this styles a page after building it, but here the text colours on
        // the tree's base are what counts, so the dark palette sets Base and Text.
        QFETCH(int, theme);
        QFETCH(bool, dark);
        QVERIFY(makeWindow());
        RibbonBarCustomizePage page(bar());
        AdobePhotoshopStyle studio;
        if (theme >= 0) {
            studio.setTheme(AdobePhotoshopStyle::Theme(theme));
            page.setStyle(&studio);
            QPalette palette;
            studio.polish(palette);
            page.setPalette(palette);
        }
        if (dark) {
            QPalette palette = page.palette();
            palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
            page.setPalette(palette);
        }
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *tree = page.findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
        QVERIFY(tree);
        QTreeWidgetItem *fixed = treeItem(tree, QStringLiteral("Home/Clipboard/Paste"));
        QTreeWidgetItem *homeItem = treeItem(tree, QStringLiteral("Home"));
        QVERIFY(fixed && homeItem);
        // An item inside a collapsed group has no visual rectangle, so the group has to be open
        // before Paste can be measured.
        fixed->parent()->setExpanded(true);
        // A highlight behind Home, the item current at the start, would change both its ground and
        // its text colour and so falsify the comparison.
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        QApplication::processEvents();
        const QImage image = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor ground = tree->palette().color(QPalette::Active, QPalette::Base);
        // The strongest pixel of an item's text part against the ground.
        const auto textContrast = [&](QTreeWidgetItem *item) {
            QRect rect = tree->visualItemRect(item);
            rect.setLeft(rect.left() + 20); // past the icon column
            // Keeps the loops within the grabbed image, as an item's rectangle can reach past the
            // visible part of the tree.
            rect = rect.intersected(image.rect());
            double best = 1.0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    best = qMax(best, kvr_contrastRatio(image.pixelColor(x, y), ground));
            return best;
        };
        const double fixedText = textContrast(fixed);
        const double pageText = textContrast(homeItem);
        QVERIFY2(fixedText >= 4.5, qPrintable(QStringLiteral("built-in command %1:1").arg(fixedText)));
        // Being readable is not enough: the greyed command also has to stay weaker than the page
        // name, measured against the same ground.
        QVERIFY2(fixedText < pageText, qPrintable(QStringLiteral("built-in %1:1, page %2:1").arg(fixedText).arg(pageText)));
    }

    // Five looks for each of the two pages; the flag for a dark palette again goes with the family
    // style only.
    void commandIconsRead_data()
    {
        QTest::addColumn<int>("theme"); // -1: the family style
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("ribbonPage");
        for (const bool ribbonPage : {true, false}) {
            const char *page = ribbonPage ? "ribbon page" : "quick access page";
            QTest::addRow("%s, family, light", page) << -1 << false << ribbonPage;
            QTest::addRow("%s, family, dark palette", page) << -1 << true << ribbonPage;
            QTest::addRow("%s, studio, light gray", page) << int(AdobePhotoshopStyle::LightGray) << false << ribbonPage;
            QTest::addRow("%s, studio, dark gray", page) << int(AdobePhotoshopStyle::DarkGray) << false << ribbonPage;
            QTest::addRow("%s, studio, black", page) << int(AdobePhotoshopStyle::Black) << false << ribbonPage;
        }
    }

    // A command's icon in the pages' lists stands out from its row in every
    // look, whatever fixed tint the command brings and also in the grey of a
    // built-in command.
    void commandIconsRead()
    {
        QFETCH(int, theme);
        QFETCH(bool, dark);
        QFETCH(bool, ribbonPage);
        QVERIFY(makeWindow());
        AdobePhotoshopStyle studio;
        std::unique_ptr<QWidget> page = customizePage(ribbonPage, theme, studio);
        if (dark) {
            QPalette palette = page->palette();
            palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
            page->setPalette(palette);
        }
        page->resize(700, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The rows to measure, by view.
        QList<QPair<QAbstractItemView *, QModelIndex>> rows;
        if (ribbonPage) {
            auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
            auto *commands = page->findChild<QTreeWidget *>(QStringLiteral("treeCommands"));
            QVERIFY(tree && commands);
            // Both are built-in commands, so their icons are drawn in the greyed form. The group
            // and the page above are expanded, as a row in a closed branch has no place on screen.
            for (const char *path : {"Home/Clipboard/Paste", "Home/Clipboard/Cut"}) {
                QTreeWidgetItem *item = treeItem(tree, QString::fromLatin1(path));
                QVERIFY2(item, path);
                item->parent()->setExpanded(true);
                item->parent()->parent()->setExpanded(true);
                rows.append({tree, tree->indexFromItem(item)});
            }
            // Only top-level entries with an icon are measured; one without would show nothing but
            // ground in the icon column and fail.
            for (int i = 0; i < commands->topLevelItemCount(); ++i) {
                if (!commands->topLevelItem(i)->icon(0).isNull())
                    rows.append({commands, commands->indexFromItem(commands->topLevelItem(i))});
            }
        } else {
            auto *list = page->findChild<QListWidget *>(QStringLiteral("commandsList"));
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i) {
                if (!list->item(i)->icon().isNull())
                    rows.append({list, list->indexFromItem(list->item(i))});
            }
        }
        int measured = 0;
        for (const auto &[view, index] : qAsConst(rows)) {
            // Drops the selection and the current index together, so the row is painted on its
            // normal ground and not on a highlight.
            view->selectionModel()->clear();
            QApplication::processEvents();
            const QRect row = view->visualRect(index);
            // A row that is cut off or scrolled out would give an incomplete image, so it is
            // skipped. The count below guards against skipping too many.
            if (!view->viewport()->rect().contains(row))
                continue;
            const QImage image = view->viewport()->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
            // Taken from the row itself, whose most frequent colour is the background; this also
            // works where a style paints rows in a shade other than the palette's base.
            const QColor ground = QColor(VHTest::commonestColor(image));
            // The icon column: the row's first 21 px, short of its text.
            const QRect column = QRect(0, 0, qRound(21 * image.devicePixelRatio()), image.height());
            double best = 1.0;
            for (int y = column.top(); y <= column.bottom(); ++y)
                for (int x = column.left(); x <= column.right(); ++x)
                    best = qMax(best, kvr_contrastRatio(image.pixelColor(x, y), ground));
            QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1: icon %2:1").arg(index.data().toString()).arg(best)));
            ++measured;
        }
        // If all rows were skipped the loop would check nothing and the test would pass, so at
        // least two must have been measured.
        QVERIFY2(measured >= 2, "no icon row was on screen");
        page.reset();
    }

    // "Customizations:" keeps clear of the Reset button beside it.
    void customizationsLabelClearOfReset()
    {
        QVERIFY(makeWindow());
        RibbonBarCustomizePage page(bar());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *label = page.findChild<QLabel *>(QStringLiteral("labelCustomizations"));
        auto *reset = page.findChild<QPushButton *>(QStringLiteral("resetButton"));
        QVERIFY(label && reset);
        // The end of the text is worked out from the font, not from the label's width, because the
        // label may be wider or narrower than its text. The sum assumes left-aligned text, and it
        // compares with reset->x() as both widgets' positions are in their parents' coordinates.
        const int textRight = label->x() + label->contentsRect().left() + label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(reset->x() - textRight >= 4, qPrintable(QStringLiteral("gap %1 px").arg(reset->x() - textRight)));
    }

    // Among commands, an entry without a picture (or with an empty one)
    // starts its text where its neighbours with pictures do; pages and
    // groups, which have none, keep no empty column.
    void treeDelegateLinesUpTexts()
    {
        // Copy, Close All and New... are siblings, one with a picture, one with none and one with
        // a transparent 6 by 6 picture. Group and Other are siblings without pictures, so both
        // cases occur in one tree.
        QTreeWidget tree;
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        auto *page = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Page")));
        auto *group = new QTreeWidgetItem(page, QStringList(QStringLiteral("Group")));
        auto *pictured = new QTreeWidgetItem(group, QStringList(QStringLiteral("Copy")));
        pictured->setIcon(0, QIcon(picture));
        auto *plain = new QTreeWidgetItem(group, QStringList(QStringLiteral("Close All")));
        QPixmap empty(6, 6);
        empty.fill(Qt::transparent);
        auto *small = new QTreeWidgetItem(group, QStringList(QStringLiteral("New...")));
        small->setIcon(0, QIcon(empty));
        auto *other = new QTreeWidgetItem(page, QStringList(QStringLiteral("Other")));
        tree.expandAll();
        tree.resize(300, 300);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // The using declarations make the protected initStyleOption() callable from the test and
        // inherit the constructors, so the object can be created without arguments.
        struct Exposed : RibbonCustomizeRibbonStyledItemDelegate
        {
            using RibbonCustomizeRibbonStyledItemDelegate::initStyleOption;
            using RibbonCustomizeRibbonStyledItemDelegate::RibbonCustomizeRibbonStyledItemDelegate;
        } exposed;
        // Does what the view does before painting: fills an option, lets the delegate adjust it
        // and asks the style where the text would go. This gives a position without comparing any
        // pixels.
        const auto textLeft = [&](QTreeWidgetItem *item) {
            QStyleOptionViewItem option;
            option.initFrom(&tree);
            option.decorationSize = QSize(16, 16); // as the view hands it over
            option.rect = tree.visualItemRect(item);
            exposed.initStyleOption(&option, tree.indexFromItem(item));
            return tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree).left();
        };
        QCOMPARE(textLeft(plain), textLeft(pictured));
        QCOMPARE(textLeft(small), textLeft(pictured));
        // A group among groups, none with a picture, keeps no empty column.
        const auto offset = [&](QTreeWidgetItem *item) { return textLeft(item) - tree.visualItemRect(item).left(); };
        // Other sits one level higher than Copy, so their absolute positions differ by the
        // indentation alone. Measured from each item's own left edge, only the space kept for a
        // picture makes the difference.
        QVERIFY2(offset(other) < offset(pictured), qPrintable(QStringLiteral("%1 / %2").arg(offset(other)).arg(offset(pictured))));
    }

    void treeDelegateFlushTexts()
    {
        QTreeWidget tree;
        auto *parent = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Page")));
        auto *child = new QTreeWidgetItem(parent, QStringList(QStringLiteral("Group")));
        parent->setExpanded(true);
        tree.resize(200, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const QModelIndex index = tree.indexFromItem(child);
        QStyleOptionViewItem option;
        option.rect = tree.visualItemRect(child);
        // Without an indentation the flush result would equal the normal one and the test would
        // prove nothing.
        QVERIFY(option.rect.left() > 0);
        struct Exposed : RibbonCustomizeRibbonStyledItemDelegate
        {
            using RibbonCustomizeRibbonStyledItemDelegate::initStyleOption;
            using RibbonCustomizeRibbonStyledItemDelegate::RibbonCustomizeRibbonStyledItemDelegate;
        } exposed;
        // A copy for each call, so option keeps the view's rectangle as the reference for both
        // results.
        QStyleOptionViewItem plain = option;
        exposed.initStyleOption(&plain, index);
        QCOMPARE(plain.rect, option.rect);
        // Items are picked by their text. For a match the rectangle is stretched to the left edge
        // of the view over the indentation, while its right edge stays, so the row becomes wider
        // and is not shifted.
        exposed.setFlushTexts({QStringLiteral("Group")});
        QStyleOptionViewItem flush = option;
        exposed.initStyleOption(&flush, index);
        QCOMPARE(flush.rect.left(), 0);
        QCOMPARE(flush.rect.right(), option.rect.right());
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_RibbonCustomizeDialog)
#include "tst_ribboncustomizedialog.moc"
