/*
 * Drives the studio's main window through Qt Test and checks what a user would meet: the state at
 * start, settings kept between runs, document windows, tools, themes and ribbon layout. A test
 * makes its window with makeWindow(), adds documents with addDocument(), and reaches ribbon
 * actions and widgets by their visible text through findAction() and findWidget(). The window
 * lives in m_window; resetting it in the middle of a test and making another stands for closing
 * and restarting the program. The settings store is the other shared state: init() empties it, so
 * a test that needs stored values must write them before it makes the window. Dialogs that block
 * are answered by timers, which have to be set before the call that opens the dialog.
 */
#include "StudioTestSupport.h"
#include "common/ImageCounts.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocument.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleText.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonControl_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHArtboardsPreview.h"
#include "studio/VHComponentGallery.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBox>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The whole title while no document is open. With one open, titleAndActionsFollowTheDocument()
// expects the document's name and Qt's modified marker after it.
const QString studioTitle = QStringLiteral("Calderwick - VH Studio Tool");

// The caller owns the returned object, and each use here wraps it in a unique_ptr. Its destruction
// writes pending values out, so a test that seeds the store closes this object before it makes the
// window that is to read them.
QSettings *openStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calderwick"),
                         QCoreApplication::applicationName());
}

// The one action of the window with this text; the window's own wins over
// the ribbon's inner copies.
QAction *findAction(QWidget *window, const QString &text)
{
    // Holds the first match that is not a direct child of the window. It is returned only if the
    // search ends without finding one the window itself owns.
    QAction *found = nullptr;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() != text)
            continue;
        // findChildren() descends through the whole object tree, so an action owned by the ribbon
        // can turn up before the window's own action of the same text. The parent tells them
        // apart.
        if (action->parent() == window)
            return action;
        if (!found)
            found = action;
    }
    // Null when no action has the text. The match is exact, so mnemonics and dots count: "&Save"
    // and "Save ..." are different actions.
    return found;
}

// A widget of the ribbon's groups by its text; groups lay out (and adopt)
// their widgets only when shown, so they are reached through the controls.
template<class T>
T *findWidget(MainWindow *window, const QString &text)
{
    // Walks pages, groups and controls in order and returns the first content widget that is a T
    // with exactly this text, or null. T needs a text() method, as QRadioButton and QCheckBox
    // have.
    for (Kavrin::RibbonPage *page : window->ribbonBar()->pages()) {
        for (Kavrin::RibbonGroup *group : page->groups()) {
            for (int i = 0; i < group->controlCount(); ++i) {
                // Controls that are not widget controls give null here and are passed over, as are
                // content widgets of another class on the next line.
                auto *control = qobject_cast<Kavrin::RibbonWidgetControl *>(group->control(i));
                auto *widget = control ? qobject_cast<T *>(control->contentWidget()) : nullptr;
                if (widget && widget->text() == text)
                    return widget;
            }
        }
    }
    return nullptr;
}

// The tool actions that must be disabled without a document and unchecked while a component is
// being placed. Positions agree with the tool modes checked below: "Selection" is 0 and
// "Rectangle" is 3.
const char *const toolTexts[] = {"Selection", "Line", "Polyline", "Rectangle", "Ellipse", "Path", "Text",
                                 "Artboard"};

// What a user sees of the ribbon: pages, their groups, the quick access bar.
QStringList ribbonOutline(MainWindow *window)
{
    // Builds one line per item in display order: page titles bare, group titles indented by two
    // spaces, quick access actions after "qab ". Comparing two such lists shows a lost, added,
    // renamed or moved item.
    QStringList outline;
    Kavrin::RibbonBar *bar = window->ribbonBar();
    for (Kavrin::RibbonPage *page : bar->pages()) {
        outline << page->title();
        for (Kavrin::RibbonGroup *group : page->groups())
            outline << QStringLiteral("  ") + group->title();
    }
    for (QAction *action : bar->quickAccessBar()->actions())
        outline << QStringLiteral("qab ") + action->text();
    return outline;
}

} // namespace

// Holds the one main window a test works on. Qt Test calls the private slots, with init() before
// and cleanup() after each test function, and for a data-driven test around each of its rows, so
// no window passes from one row to the next.
class tst_MainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    // Makes a new window the current one and returns a pointer that m_window still owns; it
    // dangles after m_window.reset() or the next call. With show set to false the result is not
    // null, and the caller can size the window or choose a page before its first layout. With show
    // set to true, null means the window was not exposed in time.
    MainWindow *makeWindow(bool show = true)
    {
        // The new window is fully constructed before the assignment destroys the old one, so for a
        // moment both exist. Tests that imitate a restart reset m_window first, so that the old
        // window is gone before the new one starts.
        m_window = std::make_unique<MainWindow>();
        if (show) {
            m_window->show();
            QApplication::setActiveWindow(m_window.get());
            if (!QTest::qWaitForWindowExposed(m_window.get()))
                return nullptr;
        }
        return m_window.get();
    }

    // Creates a document in the current window, activates it and returns its panel. Needs m_window
    // to be set. Null means that the number of sub-windows did not grow by exactly one, or that
    // the new sub-window does not hold a VHDocumentPanel.
    VHDocumentPanel *addDocument()
    {
        const int before = m_window->mdiArea()->subWindowList().size();
        m_window->newDocument();
        if (m_window->mdiArea()->subWindowList().size() != before + 1)
            return nullptr;
        // subWindowList() is in creation order by default, so the newest window is the last one.
        QMdiSubWindow *window = m_window->mdiArea()->subWindowList().constLast();
        m_window->mdiArea()->setActiveSubWindow(window);
        return qobject_cast<VHDocumentPanel *>(window->widget());
    }

    // Whether the panel's panelUpdated reaches the main window, and through
    // exactly one connection: the probe removes the connections it counts.
    int mainWindowConnections(VHDocumentPanel *panel)
    {
        // After this call the main window no longer hears the panel's panelUpdated, so a test can
        // use it only once it has finished with that link.
        int count = 0;
        while (QObject::disconnect(panel, &VHDocumentPanel::panelUpdated, m_window.get(),
                                   &MainWindow::currentPanelUpdated))
            ++count;
        return count;
    }

private Q_SLOTS:
    // Runs once, before the first test. The organisation name is the one openStore() uses, and
    // menus open without animation, so that no test has to wait for one.
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    }

    void init()
    {
        // Without this, a test that leaves AutoSave on would pass its theme, geometry and ribbon
        // layout to the next one. The store object goes away at the end of init(), so the emptied
        // store is written before the test begins.
        std::unique_ptr<QSettings> store(openStore());
        store->clear();
    }

    // The window is destroyed before the messages are checked, so whatever its destruction logs
    // has been logged by then. When a test has already reset the window, or made none, the reset
    // does nothing.
    void cleanup()
    {
        // Modified documents would ask on closing; the test is done with them.
        m_window.reset();
        StudioTest::checkMessages();
    }

    // A slot whose name ends in _data fills the table for the slot of the same name without the
    // ending. That slot then runs once per row and reads its columns with QFETCH, so the column
    // names in both must agree.
    void startsCentredAndEmpty();
    void fullScreenAndEscape_data();
    void fullScreenAndEscape();
    void fileMenuAndPresets();
    void settingsAtStart_data();
    void settingsAtStart();
    void settingsRoundTrip();
    void emptyAreaSaysHowToBegin();
    void narrowWindowSharesThePanes_data();
    void narrowWindowSharesThePanes();
    void reopensAsItWasLeft_data();
    void reopensAsItWasLeft();
    void autoSaveOffLeavesOnlyTheSwitch();
    void corruptCustomizationKeepsTheRibbon();
    void customizeOffersTheCommands();
    void settingsObjectIsDeleted();
    void bracketAppliesOnce();
    void tabPositions_data();
    void tabPositions();
    void workspaceMDI();
    void subWindowsShowTheStudioIcon();
    void activePanelIsTheOnlyOneConnected();
    void titleAndActionsFollowTheDocument();
    void documentShowsFittedAtOnce();
    void componentPlacingFollowsTheGallery();
    void refusingDocumentKeepsTheWindowOpen();
    void exitEndsTheProgramWithAPreviewOpen();
    void designIgnoresTheTheme();
    void workAreaFollowsTheTheme();
    void simplifiedRowUsesItsRoom_data();
    void simplifiedRowUsesItsRoom();
    void reducedGroupsLeaveNoRoom_data();
    void reducedGroupsLeaveNoRoom();
};

void tst_MainWindow::startsCentredAndEmpty()
{
    // Made hidden so that the size and place chosen by the constructor can be read before the
    // window system has a say. Showing the window must then leave the size alone.
    MainWindow *window = makeWindow(false);
    // Two thirds of the 1920x1040 available area, centred in it.
    QCOMPARE(window->size(), QSize(1280, 693));
    // The height is 1040 * 2 / 3 = 693.3, cut to 693. Centring gives (1920 - 1280) / 2 = 320
    // across and (1040 - 693) / 2 = 173.5, cut to 173, down. Other screen dimensions would need
    // other numbers.
    QCOMPARE(window->pos(), QPoint(320, 173));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(1280, 693));

    // These commands need a document, or in the last three cases a document window, to act on. The
    // text is passed as the failure message, so a failing run names the action.
    for (const char *text : {"&Save", "Save (Open Format)...", "Save ...", "Save Components (Open Format)...",
                             "Save Components...", "Cl&ose", "Close &All", "&Cascade", "Ne&xt", "Pre&vious"}) {
        QAction *action = findAction(window, QString::fromLatin1(text));
        QVERIFY2(action, text);
        QVERIFY2(!action->isEnabled(), text);
    }
    for (const char *text : toolTexts) {
        QAction *action = findAction(window, QString::fromLatin1(text));
        QVERIFY2(action, text);
        QVERIFY2(!action->isEnabled(), text);
        QVERIFY2(!action->isChecked(), text);
    }
    for (const char *text : {"&New...", "&Open...", "Adobe &XD", "&Figma", "E&xit"})
        QVERIFY2(findAction(window, QString::fromLatin1(text))->isEnabled(), text);
    // Arranging icons has a meaning only for free sub-windows, and the area starts with tabs.
    // workspaceMDI() checks that the action follows the view mode.
    QVERIFY(!findAction(window, QStringLiteral("&Arrange Icons"))->isEnabled());

    // One gallery serves the whole window. It has no group of its own: the active document panel
    // lends its group, so it is disabled and empty while there is no panel.
    const QList<VHComponentGallery *> galleries = window->findChildren<VHComponentGallery *>();
    QCOMPARE(galleries.size(), 1);
    QVERIFY(!galleries.first()->isEnabled());
    QVERIFY(!galleries.first()->galleryGroup());

    QAction *undo = findAction(window, QStringLiteral("Undo"));
    QAction *redo = findAction(window, QStringLiteral("Redo"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // No command text: an action's tip falls back to its own name.
    QCOMPARE(undo->toolTip(), QStringLiteral("Undo"));
    QCOMPARE(redo->toolTip(), QStringLiteral("Redo"));
    // QKeySequence::Undo is the platform's standard undo key, so the check holds on every platform
    // without naming the keys.
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));

    // No document is open, so the title carries neither a name nor the place for the modified
    // marker.
    QCOMPARE(window->windowTitle(), studioTitle);
    QVERIFY(!window->isWindowModified());
    QVERIFY(!window->statusBar()->isVisible());
    // AutoSave, Undo and Redo ride in the quick access bar.
    const QList<QAction *> quick = window->ribbonBar()->quickAccessBar()->actions();
    QVERIFY(quick.indexOf(findAction(window, QStringLiteral("&AutoSave"))) >= 0);
    QVERIFY(quick.indexOf(undo) < quick.indexOf(redo));
}

void tst_MainWindow::fullScreenAndEscape_data()
{
    // The window state before full screen, which Escape has to bring back. One row alone could
    // pass if Escape simply went to a fixed state.
    QTest::addColumn<Qt::WindowState>("initial");
    QTest::newRow("normal") << Qt::WindowNoState;
    QTest::newRow("maximised") << Qt::WindowMaximized;
}

// Leaving full screen with Escape must undo all three effects of the action: its check mark, the
// window state and the hidden ribbon. The first Escape is sent outside full screen to show that
// the key has no effect there.
void tst_MainWindow::fullScreenAndEscape()
{
    QFETCH(Qt::WindowState, initial);
    MainWindow *window = makeWindow();
    QVERIFY(window);
    window->setWindowState(initial);
    QAction *fullScreen = findAction(window, QStringLiteral("&Full Screen"));
    QVERIFY(fullScreen && fullScreen->isCheckable());

    // Escape outside full screen changes nothing.
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(window->windowState(), Qt::WindowStates(initial));
    QVERIFY(window->ribbonBar()->isVisible());

    // The action is checkable, so trigger() also flips its check mark. The mark, the window state
    // and the ribbon's visibility are checked apart because each could go wrong alone.
    fullScreen->trigger();
    QVERIFY(fullScreen->isChecked());
    QVERIFY(window->windowState() & Qt::WindowFullScreen);
    QVERIFY(!window->ribbonBar()->isVisible());

    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!fullScreen->isChecked());
    QCOMPARE(window->windowState(), Qt::WindowStates(initial));
    QVERIFY(window->ribbonBar()->isVisible());

    // Unchecking the action by other means than Escape stays in full screen.
    fullScreen->trigger();
    // The first trigger of this pair enters full screen and the second only clears the check mark.
    // The window state stays, which makes Escape the way back.
    fullScreen->trigger();
    QVERIFY(!fullScreen->isChecked());
    QVERIFY(window->windowState() & Qt::WindowFullScreen);
}

void tst_MainWindow::fileMenuAndPresets()
{
    // Goes through the artboard presets first, without a document, and then adds one for the
    // commands that open a dialog.
    MainWindow *window = makeWindow();
    QVERIFY(window);

    QAction *artboard = findAction(window, QStringLiteral("Artboard"));
    QVERIFY(artboard && artboard->menu());
    QStringList sections;
    QStringList entries;
    for (QAction *action : artboard->menu()->actions()) {
        // Separators carry the section titles, so they are gathered apart and do not count in the
        // numbering of the presets.
        if (action->isSeparator()) {
            sections << action->text();
            continue;
        }
        // Each preset stores its running number, counted across both sections without the
        // separators. createArtboard() picks the preset by this number, so a gap or a wrong order
        // would create the wrong artboard.
        QCOMPARE(action->data().toInt(), int(entries.size()));
        entries << action->text();
    }
    QCOMPARE(sections, QStringList({QStringLiteral("Mobile"), QStringLiteral("Table")}));
    QCOMPARE(entries.size(), 16);
    const QList<QAction *> all = artboard->menu()->actions();
    QVERIFY(all.at(0)->isSeparator());
    // Two separators and 16 presets make 18 menu actions. Separators at 0 and 10 leave nine
    // presets in the first section, so the preset with number 9 is the first of the second
    // section, at menu position 11.
    QVERIFY(all.at(10)->isSeparator());
    QCOMPARE(entries.first(), QStringLiteral("IPhone 14 Pro Max (430, 932)"));
    QCOMPARE(entries.at(9), QStringLiteral("iPad Pro 12.9` (1024, 1366)"));
    QCOMPARE(entries.last(), QStringLiteral("Surface Pro 8 (1440, 960)"));
    // No document: choosing a preset does nothing.
    all.at(1)->trigger();
    QCOMPARE(window->mdiArea()->subWindowList().size(), 0);
    QVERIFY(!findAction(window, QStringLiteral("Undo"))->isEnabled());

    // "&Save As..." itself runs Save (Open Format), which needs a document;
    // its name dialog is closed unanswered.
    QVERIFY(addDocument());
    // Has to be called before the action that opens the dialog, because that action does not
    // return until the dialog is closed. The timer fires in the dialog's own event loop, and the
    // queued call lets the timer's handler finish before the dialog is rejected. If no modal
    // widget is up by then, nothing happens.
    auto rejectDialog = [] {
        QTimer::singleShot(0, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
    };
    QAction *saveAs = findAction(window, QStringLiteral("&Save As..."));
    QAction *saveAsXML = findAction(window, QStringLiteral("Save (Open Format)..."));
    QVERIFY(saveAs && saveAsXML);
    // Watches the target action and not "&Save As..." itself, so the count shows that the command
    // was really passed on.
    QSignalSpy forwarded(saveAsXML, &QAction::triggered);
    rejectDialog();
    saveAs->trigger();
    QCOMPARE(forwarded.count(), 1);
    // Ctrl+Shift+S, the keys Save As has everywhere, runs it as well.
    QApplication::setActiveWindow(window);
    // A shortcut is matched against the active window, so the key press would be lost if another
    // window had the focus after the dialog closed.
    QVERIFY(QTest::qWaitForWindowActive(window));
    rejectDialog();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The spy keeps counting: one signal from the menu entry and one from the keys.
    QCOMPARE(forwarded.count(), 2);
    QAction *importFrom = findAction(window, QStringLiteral("&Import From..."));
    // "&Import From..." is expected to run the "Adobe &XD" import, in the same way that Save As
    // runs its own target.
    QSignalSpy imported(findAction(window, QStringLiteral("Adobe &XD")), &QAction::triggered);
    QVERIFY(importFrom);
    rejectDialog();
    importFrom->trigger();
    QCOMPARE(imported.count(), 1);

    QAction *option = findAction(window, QStringLiteral("Option"));
    QVERIFY(option);
    // A document is open at this point, so this action stays disabled for another reason than the
    // lack of one.
    QVERIFY(!option->isEnabled());
}

void tst_MainWindow::settingsAtStart_data()
{
    // "stored" is written to the store before the window starts; the other columns are what the
    // window must then show. "radio" is the text of the theme button that has to be checked.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("expert");
    QTest::addColumn<bool>("acrylic");

    const auto gray = int(Kavrin::AdobePhotoshopStyle::Gray);
    // With nothing stored, the defaults apply: gray theme, expert mode off, acrylic on, and
    // AutoSave itself off.
    QTest::newRow("empty store") << QVariantMap() << gray << "Gray Theme" << false << true;
    QTest::newRow("black") << QVariantMap{{"autosave", true}, {"style", "black"}, {"acrylic", true}}
                           << int(Kavrin::AdobePhotoshopStyle::Black) << "Black Theme" << false << true;
    QTest::newRow("dark") << QVariantMap{{"autosave", true}, {"style", "dark"}, {"acrylic", true}}
                          << int(Kavrin::AdobePhotoshopStyle::DarkGray) << "DarkGray Theme" << false << true;
    // A style name that is not known falls back to gray and does not disturb the other stored
    // values.
    QTest::newRow("blue reads gray") << QVariantMap{{"autosave", true}, {"style", "blue"}, {"acrylic", true}}
                                     << gray << "Gray Theme" << false << true;
    // With AutoSave on, a missing "acrylic" key reads as off, although the default for an empty
    // store is on. A missing style still gives gray.
    QTest::newRow("no style, no acrylic")
        << QVariantMap{{"autosave", true}, {"expertMode", true}} << gray << "Gray Theme" << true << false;
    QTest::newRow("light, expert") << QVariantMap{{"autosave", true}, {"style", "light"}, {"expertMode", true},
                                                  {"acrylic", true}}
                                   << int(Kavrin::AdobePhotoshopStyle::LightGray) << "Light Theme" << true << true;
    // Each value stored here differs from its default, so the row would fail if any of them were
    // read while the switch is off.
    QTest::newRow("autosave off ignores the rest")
        << QVariantMap{{"autosave", false}, {"style", "black"}, {"expertMode", true}, {"acrylic", false}} << gray
        << "Gray Theme" << false << true;
}

void tst_MainWindow::settingsAtStart()
{
    QFETCH(QVariantMap, stored);
    QFETCH(int, theme);
    QFETCH(QString, radio);
    QFETCH(bool, expert);
    QFETCH(bool, acrylic);
    {
        // The inner block ends the store's life, and so writes the values, before the window is
        // made and reads them.
        std::unique_ptr<QSettings> store(openStore());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store->setValue(it.key(), it.value());
    }
    // Another theme in force before the start shows that the start applies its own.
    if (auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style()))
        style->setTheme(theme == 3 ? Kavrin::AdobePhotoshopStyle::LightGray : Kavrin::AdobePhotoshopStyle::Black);

    // The window is not shown: the settings have to be in force once it is constructed.
    MainWindow *window = makeWindow(false);
    auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(int(style->theme()), theme);
    QVERIFY(findWidget<QRadioButton>(window, radio)->isChecked());
    // Counting all four buttons shows that they exclude each other. The check above would also
    // pass with two buttons checked.
    int checkedThemes = 0;
    for (const char *text : {"Light Theme", "Gray Theme", "DarkGray Theme", "Black Theme"})
        checkedThemes += findWidget<QRadioButton>(window, QString::fromLatin1(text))->isChecked() ? 1 : 0;
    QCOMPARE(checkedThemes, 1);
    QCOMPARE(window->settings()->isExpertMode(), expert);
    QCOMPARE(findAction(window, QStringLiteral("Expert Mode"))->isChecked(), expert);
    // The same value is read at three places, the settings object, the check box and the ribbon
    // bar, because each could fall out of step with the others.
    QCOMPARE(window->settings()->isAcrylicEnabled(), acrylic);
    QCOMPARE(findWidget<QCheckBox>(window, QStringLiteral("Acrylic Effect"))->isChecked(), acrylic);
    QCOMPARE(window->ribbonBar()->isAcrylicEnabled(), acrylic);
    // An empty map yields an invalid QVariant, which reads as false, so the "empty store" row
    // expects the switch to be off.
    QCOMPARE(findAction(window, QStringLiteral("&AutoSave"))->isChecked(), stored.value("autosave").toBool());
}

void tst_MainWindow::settingsRoundTrip()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    // Has to be on before the window is closed: with AutoSave off only the switch itself is kept,
    // as autoSaveOffLeavesOnlyTheSwitch() shows.
    findAction(window, QStringLiteral("&AutoSave"))->setChecked(true);
    findWidget<QRadioButton>(window, QStringLiteral("Black Theme"))->setChecked(true);
    findAction(window, QStringLiteral("Expert Mode"))->trigger();
    findWidget<QCheckBox>(window, QStringLiteral("Acrylic Effect"))->setChecked(false);
    QCOMPARE(window->settings()->style(), QStringLiteral("black"));
    QVERIFY(window->settings()->isExpertMode());
    // Set on the bar directly and not through the settings object. The state must reach the store
    // all the same.
    window->ribbonBar()->setMinimized(true);
    const QStringList outline = ribbonOutline(window);
    // Closing the first session comes before the store is read, since values such as the geometry
    // and the ribbon's customization describe the window as it was left.
    m_window.reset();

    {
        // The settings are checked in the store first and in a new window afterwards. A failure
        // thus tells whether writing or reading went wrong.
        std::unique_ptr<QSettings> store(openStore());
        QCOMPARE(store->value("style").toString(), QStringLiteral("black"));
        QCOMPARE(store->value("expertMode").toBool(), true);
        QCOMPARE(store->value("acrylic").toBool(), false);
        QCOMPARE(store->value("minimized").toBool(), true);
        QCOMPARE(store->value("quickAccessBarPosition").toBool(), true);
        QVERIFY(!store->value("ribbonUICustomization").toByteArray().isEmpty());
        QVERIFY(!store->value("geometry").toByteArray().isEmpty());
        // No accent colour was chosen in this session, so no key may appear for one.
        QVERIFY(!store->contains("accentColor"));
    }

    // The second session is not shown; its state must come from the store alone, since the first
    // window is already gone.
    window = makeWindow(false);
    auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    QCOMPARE(style->theme(), Kavrin::AdobePhotoshopStyle::Black);
    QVERIFY(findWidget<QRadioButton>(window, QStringLiteral("Black Theme"))->isChecked());
    QVERIFY(window->settings()->isExpertMode());
    QVERIFY(!window->settings()->isAcrylicEnabled());
    QVERIFY(window->ribbonBar()->isMinimized());
    QVERIFY(findAction(window, QStringLiteral("&AutoSave"))->isChecked());
    // The stored customization gives back the same ribbon.
    QCOMPARE(ribbonOutline(window), outline);
}

// Without a document the area tells how to begin, readable on its ground;
// a document covers the hint and closing the last one brings it back.
void tst_MainWindow::emptyAreaSaysHowToBegin()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    // The label is found by its object name under the viewport, so renaming it or moving it to
    // another parent breaks this test.
    auto *hint = window->mdiArea()->viewport()->findChild<QLabel *>(QStringLiteral("emptyAreaHint"));
    QVERIFY(hint);
    QTRY_VERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QStringLiteral("Ctrl+N")));
    QVERIFY(window->mdiArea()->viewport()->rect().contains(hint->geometry()));
    const QImage area = window->mdiArea()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The label's geometry is in logical pixels and the grabbed image in device pixels. At a ratio
    // of 2, a label at (100, 50) starts at (200, 100) in the image; without the factor the cut
    // would miss the text.
    const QImage shown = area.copy(QRect(hint->geometry().topLeft() * area.devicePixelRatio(),
                                         hint->size() * area.devicePixelRatio()));
    const QColor ground = window->mdiArea()->background().color();
    // Most of the area has to be plain ground. This ties the colour used for the contrast below to
    // what is really painted.
    QCOMPARE(QColor(VHTest::commonestColor(area)), ground);
    // 1.0 is the ratio of two equal colours, the lowest there is. Smoothed glyph edges are blends
    // with the ground, so the best pixel, and not an average, stands for the colour of the text.
    double best = 1.0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            best = std::max(best, Kavrin::kvr_contrastRatio(shown.pixelColor(x, y), ground));
    }
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3").arg(best).arg(hint->palette().color(QPalette::WindowText).name(), ground.name())));

    QVERIFY(addDocument());
    QTRY_VERIFY(!hint->isVisible());
    // The new document is unmodified, so it closes without a question and no timer has to answer
    // one.
    window->mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(hint->isVisible());
}

void tst_MainWindow::narrowWindowSharesThePanes_data()
{
    // Both rows end at the same width by different ways: a first layout at 700 px, and a layout
    // made for 1400 px that has to shrink. The panes must come out readable in both.
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("opened at 700 px") << false;
    QTest::newRow("narrowed to 700 px") << true;
}

// In a 700 px window the inspectors keep the width their names read at: the
// property panel gives way first, as far as its own least width.
void tst_MainWindow::narrowWindowSharesThePanes()
{
    QFETCH(bool, narrowed);
    MainWindow *window = makeWindow(false);
    window->resize(narrowed ? 1400 : 700, 700);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VHDocumentPanel *panel = addDocument();
    QVERIFY(panel);
    // The panel's layout and the splitter's sizes settle through posted events, so they are
    // processed before the window is narrowed or measured.
    QCoreApplication::processEvents();
    if (narrowed) {
        window->resize(700, 700);
        QCoreApplication::processEvents();
    }
    // A wider face can make the window's least width more than 700.
    QCOMPARE(window->width(), qMax(700, window->minimumSizeHint().width()));
    auto *splitter = panel->findChild<QSplitter *>();
    QVERIFY(splitter);
    // The panes are the tool box with the inspectors at 0, the canvas at 1 and the properties at
    // 2. The checks below rely on this order.
    QCOMPARE(splitter->count(), 3);
    QToolBox *tools = panel->toolBox();
    QCOMPARE(splitter->widget(0), tools);
    QWidget *properties = splitter->widget(2);
    // A splitter reports zero sizes until it has been laid out, and reading them too early would
    // fail for no good reason.
    QTRY_VERIFY(splitter->sizes().at(0) > 0);
    QCoreApplication::processEvents();
    const QList<int> sizes = splitter->sizes();
    const QString report = QStringLiteral("inspectors, canvas, properties: %1, %2, %3")
                               .arg(sizes.at(0))
                               .arg(sizes.at(1))
                               .arg(sizes.at(2));
    // The properties pane may give way to the inspectors, but not below the width its own contents
    // ask for.
    QVERIFY2(sizes.at(2) >= properties->minimumSizeHint().width(), qPrintable(report));
    // The page titles read whole.
    const QList<QAbstractButton *> titles =
        tools->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly);
    // QToolBox gives its title buttons this object name. Comparing the count with the number of
    // pages matters because an empty list would let the loop below pass without checking anything.
    QCOMPARE(titles.size(), tools->count());
    for (QAbstractButton *title : titles)
        QVERIFY2(title->width() >= title->sizeHint().width(), qPrintable(title->text() + QLatin1String(", ") + report));
    // The layer list shows a name of a word or two beside whole Type and Hide
    // columns.
    Kavrin::GridTreeView *view = panel->artboardInspector()->view();
    auto *table = qobject_cast<Kavrin::GridTableView *>(view);
    QVERIFY(table);
    // The part of the list that is really visible. The columns together may be wider, and what
    // lies beyond this edge is cut off.
    const int shown = panel->artboardInspector()->grid()->gridViewport()->width();
    // Measured in the column's own font, so the check keeps its meaning with a larger or wider
    // typeface.
    const QFontMetrics metrics(view->getColumnFont(view->getColumn(0)));
    Kavrin::GridTableColumnPrimitive *name = table->layout()->columnPrimitive(view->getColumn(0));
    QVERIFY(name);
    QVERIFY2(name->width() > metrics.horizontalAdvance(QStringLiteral("Rectangle 2")),
             qPrintable(QStringLiteral("name column %1 px, ").arg(name->width()) + report));
    for (int c = 1; c < view->getColumnCount(); ++c) {
        Kavrin::GridTableColumnPrimitive *header = table->layout()->columnPrimitive(view->getColumn(c));
        QVERIFY(header);
        // The right edge of each further column must lie within the visible width. A header
        // starting at 180 and 60 wide needs at least 240 px of viewport.
        QVERIFY2(header->mapToSite(QPoint(0, 0)).x() + header->width() <= shown, qPrintable(report));
    }
    qDebug("%s", qPrintable(report));
}

void tst_MainWindow::reopensAsItWasLeft_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("maximised") << true;
    QTest::newRow("normal") << false;
}

// With the settings kept, the window opens again maximised, or at the place
// and size it was left at.
void tst_MainWindow::reopensAsItWasLeft()
{
    QFETCH(bool, maximised);
    MainWindow *window = makeWindow();
    QVERIFY(window);
    // Without AutoSave no geometry is kept, and the second window would open at the default place
    // and size.
    findAction(window, QStringLiteral("&AutoSave"))->setChecked(true);
    const QRect normal(QPoint(60, 50), QSize(900, 620));
    window->setGeometry(normal);
    QCoreApplication::processEvents();
    // Read back and not taken from "normal", because the window's least size or the window system
    // may have changed the request. What counts is where the window really was.
    const QRect left = window->geometry();
    if (maximised) {
        // Maximised only after the normal geometry was set, so the stored state has to hold both
        // the maximised flag and the geometry beneath it.
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
    }
    m_window.reset();

    window = makeWindow();
    QVERIFY(window);
    QCoreApplication::processEvents();
    QCOMPARE(window->isMaximized(), maximised);
    if (maximised) {
        // Leaving the maximised state brings out the normal geometry that came from the store. A
        // window that kept only its maximised size would fail the comparison below.
        window->showNormal();
        QCoreApplication::processEvents();
    }
    QCOMPARE(window->geometry(), left);
}

void tst_MainWindow::autoSaveOffLeavesOnlyTheSwitch()
{
    {
        // Fills the store with more than the switch, partly with values that cannot be read, such
        // as "x" for the customization and the geometry. The window has to start in spite of them,
        // and the old keys have to be gone at the end.
        std::unique_ptr<QSettings> store(openStore());
        const QVariantMap stored{{"autosave", true},          {"style", "black"},
                                 {"expertMode", true},        {"acrylic", true},
                                 {"ribbonUICustomization", "x"}, {"geometry", QByteArray("x")},
                                 {"minimized", false},        {"quickAccessBarPosition", false},
                                 {"simplifiedMode", false},   {"accentColor", "x"},
                                 {"backgroundName", "x"}};
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store->setValue(it.key(), it.value());
    }
    MainWindow *window = makeWindow(false);
    QAction *autoSave = findAction(window, QStringLiteral("&AutoSave"));
    QVERIFY(autoSave->isChecked());
    // Only the switch changes in this session. Destroying the window next must then remove the
    // other keys and not just stop updating them.
    autoSave->setChecked(false);
    m_window.reset();

    std::unique_ptr<QSettings> store(openStore());
    // Comparing the full key list catches a leftover of any name, also one that this test did not
    // put there.
    QCOMPARE(store->allKeys(), QStringList{QStringLiteral("autosave")});
    QCOMPARE(store->value("autosave").toBool(), false);
}

void tst_MainWindow::corruptCustomizationKeepsTheRibbon()
{
    MainWindow *window = makeWindow(false);
    // The ribbon as it is built without any stored customization, which is what the broken data
    // must lead back to.
    const QStringList outline = ribbonOutline(window);
    QVERIFY(outline.contains(QStringLiteral("&Shapes")));
    m_window.reset();

    {
        std::unique_ptr<QSettings> store(openStore());
        // The first window may have written to the store when it was destroyed. Clearing it leaves
        // just the two values set here.
        store->clear();
        store->setValue("autosave", true);
        // The XML breaks off inside a tag, after a complete page element has begun. A reader that
        // applied changes while parsing would leave a "broken" page or lose the others, and the
        // outline would differ.
        store->setValue("ribbonUICustomization", QByteArray("<RibbonStorage><page title=\"broken\"><gro"));
    }
    window = makeWindow(false);
    QCOMPARE(ribbonOutline(window), outline);
}

// The customize pages offer the window's commands: with nothing filed, "Choose
// commands from:" stayed empty and there was nothing to add.
void tst_MainWindow::customizeOffersTheCommands()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    Kavrin::RibbonCustomizeManager *manager = window->ribbonBar()->customizeManager();
    QCOMPARE(manager->categories(), QStringList({QStringLiteral("All Commands"), QStringLiteral("File Menu")}));
    // Collects the texts of a category's actions in the manager's order, so the checks below can
    // look commands up by name.
    const auto texts = [manager](const QString &category) {
        QStringList names;
        for (QAction *action : manager->actionsOfCategory(category))
            names << action->text();
        return names;
    };
    const QStringList file = texts(QStringLiteral("File Menu"));
    for (const char *name : {"&New...", "&Open...", "&Save", "Cl&ose", "E&xit"})
        QVERIFY2(file.contains(QLatin1String(name)), name);
    const QStringList all = texts(QStringLiteral("All Commands"));
    for (const char *name : {"&Open...", "Undo", "Rectangle", "Artboard"})
        QVERIFY2(all.contains(QLatin1String(name)), qPrintable(all.join(QLatin1Char('|'))));
    // Actions without a text would be blank lines in the list a user chooses from, so none may be
    // filed.
    QVERIFY(!all.contains(QString()));

    // What a user sees: the quick access page lists the first category's commands.
    Kavrin::RibbonQuickAccessBarCustomizePage page(window->ribbonBar());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *categories = page.findChild<QComboBox *>(QStringLiteral("comboBoxSourceCategory"));
    auto *commands = page.findChild<QListWidget *>(QStringLiteral("commandsList"));
    // Both widgets are found by object name. They are checked before use because the next lines
    // call into them.
    QVERIFY(categories && commands);
    QCOMPARE(categories->count(), 2);
    QVERIFY(commands->count() >= all.size() - 1);
}

void tst_MainWindow::settingsObjectIsDeleted()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    QVERIFY(addDocument());
    // A QPointer turns null when its object is deleted. The check follows the reset directly, with
    // no events processed between them, so a deletion left to the event loop would not satisfy it.
    QPointer<SDApplicationSettings> settings = window->settings();
    QVERIFY(settings);
    m_window.reset();
    QVERIFY(settings.isNull());
}

void tst_MainWindow::bracketAppliesOnce()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    // Two documents are needed to show that a change reaches an inactive panel as well as the
    // active one.
    VHDocumentPanel *first = addDocument();
    VHDocumentPanel *second = addDocument();
    QVERIFY(first && second);
    // Every applied change reaches every document window, which reports it.
    QSignalSpy firstUpdated(first, &VHDocumentPanel::panelUpdated);
    QSignalSpy secondUpdated(second, &VHDocumentPanel::panelUpdated);
    SDApplicationSettings *settings = window->settings();

    // Between beginUpdate() and endUpdate() changes are only gathered. Three setters are called
    // here, yet each panel must report once, at the end, and not three times.
    settings->beginUpdate();
    settings->setGridSize(2.0);
    settings->setGridVisible(false);
    settings->setExpertMode(true);
    QCOMPARE(firstUpdated.count(), 0);
    settings->endUpdate();
    QCOMPARE(firstUpdated.count(), 1);
    QCOMPARE(secondUpdated.count(), 1);
    QVERIFY(findAction(window, QStringLiteral("Expert Mode"))->isChecked());

    // The ribbon's own controls go through the same settings.
    QCheckBox *showGrid = findWidget<QCheckBox>(window, QStringLiteral("Show Grid"));
    // The grid is already hidden by the bracket above, so this changes nothing and the count stays
    // at 1. Only the real change to shown raises it to 2.
    showGrid->setChecked(false);
    QCOMPARE(firstUpdated.count(), 1);
    showGrid->setChecked(true);
    QVERIFY(settings->isGridVisible());
    QCOMPARE(firstUpdated.count(), 2);
    // The grid size is already 2.0 from the bracket. Setting an equal value must not cause another
    // update.
    settings->setGridSize(2.0);
    QCOMPARE(firstUpdated.count(), 2);
}

void tst_MainWindow::tabPositions_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QTabWidget::TabPosition>("position");
    QTest::newRow("top") << "Position Top" << QTabWidget::North;
    QTest::newRow("bottom") << "Position Bottom" << QTabWidget::South;
    QTest::newRow("right") << "Position Right" << QTabWidget::East;
    // "Left" is also the position at start, so this row leaves it first and then returns.
    QTest::newRow("left again") << "Position Left" << QTabWidget::West;
}

void tst_MainWindow::tabPositions()
{
    QFETCH(QString, radio);
    QFETCH(QTabWidget::TabPosition, position);
    MainWindow *window = makeWindow(false);
    // Document tabs start on the left.
    QCOMPARE(window->mdiArea()->tabPosition(), QTabWidget::West);
    QVERIFY(findWidget<QRadioButton>(window, QStringLiteral("Position Left"))->isChecked());
    // A checked radio button does not signal when it is checked again. Without this detour through
    // "Position Top" the "left again" row would pass without anything having moved.
    if (position == QTabWidget::West)
        findWidget<QRadioButton>(window, QStringLiteral("Position Top"))->setChecked(true);

    findWidget<QRadioButton>(window, radio)->setChecked(true);
    QCOMPARE(window->mdiArea()->tabPosition(), position);
    // Exactly one of the four may be checked, which shows that choosing one position releases the
    // last.
    int checked = 0;
    for (const char *text : {"Position Top", "Position Bottom", "Position Left", "Position Right"})
        checked += findWidget<QRadioButton>(window, QString::fromLatin1(text))->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
}

void tst_MainWindow::workspaceMDI()
{
    MainWindow *window = makeWindow(false);
    QCheckBox *workspace = findWidget<QCheckBox>(window, QStringLiteral("Workspace MDI"));
    QAction *arrange = findAction(window, QStringLiteral("&Arrange Icons"));
    QCOMPARE(window->mdiArea()->viewMode(), QMdiArea::TabbedView);
    // Unchecked means free sub-windows. Tab positions have no meaning then and are disabled, while
    // arranging icons becomes possible; checking the box again reverses both.
    workspace->setChecked(false);
    QCOMPARE(window->mdiArea()->viewMode(), QMdiArea::SubWindowView);
    QVERIFY(!findWidget<QRadioButton>(window, QStringLiteral("Position Top"))->isEnabled());
    QVERIFY(arrange->isEnabled());
    workspace->setChecked(true);
    QCOMPARE(window->mdiArea()->viewMode(), QMdiArea::TabbedView);
    QVERIFY(findWidget<QRadioButton>(window, QStringLiteral("Position Right"))->isEnabled());
    QVERIFY(!arrange->isEnabled());
}

// Side by side, a document window's caption shows the studio's icon, not the
// toolkit's logo that a window without an icon gets.
void tst_MainWindow::subWindowsShowTheStudioIcon()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    QVERIFY(addDocument());
    window->mdiArea()->setViewMode(QMdiArea::SubWindowView);
    QMdiSubWindow *sub = window->mdiArea()->subWindowList().constFirst();
    // Checked before the keys are compared, since two null icons have equal keys and would pass as
    // the same icon.
    QVERIFY(!sub->windowIcon().isNull());
    // Copies of one QIcon share its cache key, so equal keys show that the caption uses the main
    // window's icon itself.
    QCOMPARE(sub->windowIcon().cacheKey(), window->windowIcon().cacheKey());
}

void tst_MainWindow::activePanelIsTheOnlyOneConnected()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    VHDocumentPanel *first = addDocument();
    VHDocumentPanel *second = addDocument();
    QVERIFY(first && second);
    QMdiArea *area = window->mdiArea();

    // The list is in creation order, so position 0 belongs to "first" and position 1 to "second".
    area->setActiveSubWindow(area->subWindowList().at(0));
    QCOMPARE(window->currentPanel(), first);
    // Going to the other window and back makes the main window drop and renew its link to the
    // first panel, which is where a link to the inactive panel could be left behind.
    area->setActiveSubWindow(area->subWindowList().at(1));
    area->setActiveSubWindow(area->subWindowList().at(0));
    QCOMPARE(window->currentPanel(), first);
    // Activating the current window again changes nothing.
    window->subWindowActivated(area->currentSubWindow());
    QCOMPARE(window->currentPanel(), first);

    // These come last because the probe breaks the links it finds. The inactive panel must have
    // none and the active panel must still have its own.
    QCOMPARE(mainWindowConnections(second), 0);
    QCOMPARE(mainWindowConnections(first), 1);
}

// A document's window shows its content fitted from its first paint: a zoom
// animated from 1 over an empty view laid the main window out and painted
// for every frame before anything of the document showed.
void tst_MainWindow::documentShowsFittedAtOnce()
{
    // Uses a panel of its own without a main window, so nothing but the panel can bring about the
    // fitting.
    StyleDocument *document = StyleDocument::create();
    QVERIFY(document->addArtboard(QStringLiteral("Tall"), QSize(400, 3000)) >= 0);
    VHDocumentPanel panel(nullptr, document, nullptr);
    panel.resize(1000, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    VHDocumentEditor *editor = panel.documentEditor();
    QVERIFY(editor);
    panel.fitOnce();
    const double fitted = editor->scaleFactor();
    // An artboard 3000 high in a panel 700 high can be shown at 700 / 3000 = 0.23 at most, while
    // an unfitted view stands at 1. The limit of 0.5 lies clearly between them, whatever space the
    // panel's other parts take.
    QVERIFY2(fitted < 0.5, qPrintable(QString::number(fitted)));
    QVERIFY(editor->showsFitted(StyleObjectRef(), 1.0));
    // Nothing moves afterwards.
    QTest::qWait(300);
    // The wait above gives an animation time to move the zoom. An unchanged factor shows that the
    // fitted value was final when first read.
    QCOMPARE(editor->scaleFactor(), fitted);
}

void tst_MainWindow::titleAndActionsFollowTheDocument()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    VHDocumentPanel *panel = addDocument();
    QVERIFY(panel);
    const QString name = panel->document()->name();
    // windowTitle() returns the text with Qt's "[*]" placeholder still in it. Qt shows an asterisk
    // in its place while isWindowModified() is true.
    QCOMPARE(window->windowTitle(), studioTitle + QStringLiteral(" (%1)[*]").arg(name));
    QCOMPARE(window->mdiArea()->currentSubWindow()->windowTitle(), name);
    QVERIFY(!window->isWindowModified());
    for (const char *text : {"&Save", "Save ...", "Save Components...", "Close &All", "Ne&xt"})
        QVERIFY2(findAction(window, QString::fromLatin1(text))->isEnabled(), text);
    QAction *selection = findAction(window, QStringLiteral("Selection"));
    QVERIFY(selection->isEnabled());
    QCOMPARE(selection->isChecked(), panel->toolMode() == 0);
    VHComponentGallery *gallery = window->findChildren<VHComponentGallery *>().constFirst();
    QVERIFY(gallery->isEnabled());
    // The gallery must show the very group that belongs to the active panel, so the two addresses
    // are compared and not their contents.
    QCOMPARE(static_cast<void *>(gallery->galleryGroup()), static_cast<void *>(panel->galleryGroup()));

    // A tool chosen on the ribbon is the panel's mode, and the only one checked.
    QAction *rectangle = findAction(window, QStringLiteral("Rectangle"));
    rectangle->trigger();
    // The mode has to arrive at the panel, since it is the panel and not the ribbon that holds the
    // current tool.
    QCOMPARE(panel->toolMode(), 3);
    QVERIFY(rectangle->isChecked());
    QVERIFY(!selection->isChecked());
    findAction(window, QStringLiteral("Selection"))->trigger();
    QCOMPARE(panel->toolMode(), 0);

    // A preset is one undo step named after it; the title marks the change.
    QAction *preset = nullptr;
    // Looked up by its text and not by its position, so a reordered menu does not make this test
    // use another preset.
    for (QAction *action : findAction(window, QStringLiteral("Artboard"))->menu()->actions()) {
        if (action->text() == QStringLiteral("IPhone 14 Pro (393, 852)"))
            preset = action;
    }
    QVERIFY(preset);
    const int artboards = panel->document()->artboardCount();
    // Entries without a preset index do nothing.
    QAction outside(QStringLiteral("outside"));
    // The valid numbers run from 0 to 15, so -1 and 16 lie just outside. An invalid QVariant
    // converts to 0, which is a real preset, so missing data has to be told apart from the number
    // 0.
    for (const QVariant &data : {QVariant(), QVariant(-1), QVariant(16)}) {
        outside.setData(data);
        window->createArtboard(&outside);
    }
    window->createArtboard(nullptr);
    QCOMPARE(panel->document()->artboardCount(), artboards);
    // Besides adding no artboard, the refused calls must not leave an empty step in the undo
    // history.
    QVERIFY(!panel->document()->history()->canUndo());
    preset->trigger();
    QCOMPARE(panel->document()->artboardCount(), artboards + 1);
    QAction *undo = findAction(window, QStringLiteral("Undo"));
    QAction *redo = findAction(window, QStringLiteral("Redo"));
    QVERIFY(undo->isEnabled());
    // The step is named after the preset alone, without the size that its menu text adds, and the
    // tip shows this name in place of the plain "Undo" seen at start.
    QCOMPARE(undo->toolTip(), QStringLiteral("Create Artboard 'IPhone 14 Pro'"));
    QVERIFY(window->isWindowModified());

    undo->trigger();
    // Undoing takes the artboard away again and hands the same step name over to Redo.
    QCOMPARE(panel->document()->artboardCount(), artboards);
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->toolTip(), QStringLiteral("Create Artboard 'IPhone 14 Pro'"));
    redo->trigger();
    QCOMPARE(panel->document()->artboardCount(), artboards + 1);

    // With the last window gone the window is empty again.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Discard)->click();
    });
    // The redo has left the document modified, so closing asks whether to save. The timer above
    // was set first because close() waits for the answer; Discard lets the window go.
    window->mdiArea()->currentSubWindow()->close();
    // A closed sub-window may leave the list only once events have been processed, so the checks
    // keep trying for a while.
    QTRY_VERIFY(window->mdiArea()->subWindowList().isEmpty());
    QTRY_COMPARE(window->windowTitle(), studioTitle);
    QVERIFY(!findAction(window, QStringLiteral("&Save"))->isEnabled());
    QVERIFY(!findAction(window, QStringLiteral("Rectangle"))->isEnabled());
    QVERIFY(!undo->isEnabled());
    QVERIFY(!gallery->galleryGroup());
}

void tst_MainWindow::componentPlacingFollowsTheGallery()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    VHDocumentPanel *panel = addDocument();
    QVERIFY(panel);
    IStyleDocument *document = panel->document();
    // The workspace artboard is the document's place for objects that belong to no artboard added
    // by the user.
    StyleObject *workspace = document->workspaceArtboard().data();
    StyleObject *rect = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                               StyleObjectRef(workspace), -1, QStringLiteral("Chip"));
    document->setGeometry(StyleObjectRef(rect), QRectF(0, 0, 40, 20));
    document->beginCommand(33, QStringLiteral("Chip"));
    document->makeComponent(StyleObjectRef(rect));
    document->endCommand(false);
    ComponentGalleryGroup *group = panel->galleryGroup();
    QVERIFY(group);
    // The group belonging to the panel picks up the new component by itself; nothing here adds it
    // to the gallery.
    QCOMPARE(group->itemCount(), 1);

    VHComponentGallery *gallery = window->findChildren<VHComponentGallery *>().constFirst();
    gallery->setCurrentIndex(0);
    // Placing a component is a mode of its own, outside the eight entries of toolTexts, so none of
    // those tools may look chosen.
    QCOMPARE(panel->toolMode(), 8);
    for (const char *text : toolTexts)
        QVERIFY2(!findAction(window, QString::fromLatin1(text))->isChecked(), text);
    // The placed component stays current until another tool is chosen.
    QVERIFY(gallery->currentItem());
    findAction(window, QStringLiteral("Rectangle"))->trigger();
    QCOMPARE(panel->toolMode(), 3);
    // Choosing a tool has to clear the gallery's choice too, or the gallery would still show a
    // component as being placed.
    QVERIFY(!gallery->currentItem());
}

void tst_MainWindow::refusingDocumentKeepsTheWindowOpen()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    VHDocumentPanel *panel = addDocument();
    // The second document stays unmodified, to show that closing the main window asks only about
    // the changed one.
    QVERIFY(addDocument());
    QVERIFY(panel);
    panel->document()->beginCommand(48, QStringLiteral("Changed"));
    panel->document()->addArtboard(QStringLiteral("Changed 2"), QSize(100, 100));
    panel->document()->endCommand(false);
    QVERIFY(panel->document()->isModified());

    // Answers a single message box and has to be called again for each close(). The button is
    // copied into the timer's function, because that function runs after answer() has returned.
    auto answer = [](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [button] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    // Cancel in the question for one document must stop the main window from closing, so close()
    // returns false.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    // The unmodified window closed without a question, the modified one stayed.
    QCOMPARE(window->mdiArea()->subWindowList().size(), 1);

    answer(QMessageBox::Discard);
    // This time the change is given up, so nothing holds the window back.
    QVERIFY(window->close());
}

// Exit closes the main window; a preview window left open must not keep the
// program running. The program's own event loop shows it: it ends.
void tst_MainWindow::exitEndsTheProgramWithAPreviewOpen()
{
    MainWindow *window = makeWindow();
    QVERIFY(window);
    VHDocumentPanel *panel = addDocument();
    QVERIFY(panel);
    // A modified document would bring up a question on Exit, and nothing here would answer it.
    QVERIFY(!panel->document()->isModified());
    QTest::mouseClick(panel->statusPanel()->playAllButton(), Qt::LeftButton);
    QPointer<VHArtboardsPreview> preview;
    // The click hands back no pointer, so the preview is looked for among the top-level windows.
    // The QPointer notices its deletion later on.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<VHArtboardsPreview *>(widget))
            preview = found;
    }
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview.data()));

    bool stuck = false;
    // Fires once exec() is running, so Exit is chosen inside the program's own loop as a user
    // would do it. With the window as context, the call is dropped if the window is gone.
    QTimer::singleShot(0, window, [window] { findAction(window, QStringLiteral("E&xit"))->trigger(); });
    QTimer guard;
    // A safety net: if the program does not end by itself within ten seconds, the timer ends the
    // loop and the test fails with a message in place of hanging. The timer is declared after
    // "stuck" and so destroyed before it, which keeps the captured reference valid.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&stuck] {
        stuck = true;
        QCoreApplication::quit();
    });
    guard.start(10000);
    // Returns when the application quits, either through Exit or through the guard; "stuck" tells
    // which.
    QApplication::exec();
    QVERIFY2(!stuck, "the program still ran after Exit");
    QVERIFY(!window->isVisible());
    // The preview went with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A deleteLater() has no effect until its event is delivered, and the loop that would do so
    // has ended. The call above delivers it, so the pointer can be checked here.
    QVERIFY(preview.isNull());
}

void tst_MainWindow::designIgnoresTheTheme()
{
    // One design under two themes: what the canvas and the document's own
    // rendering show of it is the design's, whatever the window's colours.
    QList<QImage> rendered;
    QList<QImage> shown;
    // Each theme gets a window and a document of its own, built by the same steps, so any
    // difference between the two pairs of images comes from the theme.
    for (const char *theme : {"light", "black"}) {
        MainWindow *window = makeWindow();
        QVERIFY(window);
        window->settings()->setStyle(QString::fromLatin1(theme));
        VHDocumentPanel *panel = addDocument();
        QVERIFY(panel);
        IStyleDocument *document = panel->document();
        document->beginCommand(0, QString());
        const StyleObjectRef board =
            document->artboardAt(document->addArtboard(QStringLiteral("Card"), QSize(240, 120)));
        StyleObject *caption = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text, board, -1,
                                                      QStringLiteral("Caption"));
        QVERIFY(caption);
        StyleText::cast(caption)->setText(QStringLiteral("Good morning"));
        // A frame of fixed size keeps the line breaks from depending on anything but the text and
        // its font.
        StyleText::cast(caption)->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 200, 40));
        StyleShape::cast(caption)->setPosition(QPointF(16, 40));
        document->endCommand(false);
        // An empty reference clears the selection, so that no selection marks appear in the canvas
        // image.
        document->select(StyleObjectRef());

        // Exactly the size of the artboard at scale 1.0. The white fill gives both images the same
        // known ground under whatever the document does not paint.
        QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is stored.
            QPainter painter(&image);
            document->paint(&painter, board, QRegion(0, 0, 240, 120), 1.0);
        }
        rendered.append(image);

        VHDocumentEditor *canvas = panel->documentEditor();
        // With animation off, the scale and the scroll position below are reached at once and the
        // grab does not catch a frame on the way.
        canvas->setKineticAnimationEnabled(false);
        canvas->setScaleFactor(1.0);
        // Puts the artboard's top left corner at (20, 20) in the viewport. At scale 1.0 the 240 by
        // 120 area grabbed below then covers the artboard and none of the pasteboard, whose colour
        // does follow the theme.
        canvas->scrollToViewport(canvas->documentRectOf(board.data()).topLeft(), QPointF(20, 20));
        QCoreApplication::processEvents();
        const QRect area(20, 20, 240, 120);
        // Makes sure the window is large enough: a part outside the viewport would be missing from
        // both images alike and the comparison would say nothing about it.
        QVERIFY(canvas->viewport()->rect().contains(area));
        shown.append(canvas->viewport()->grab(area).toImage());
        m_window.reset();
    }
    // The document's own rendering and the canvas are compared apart, so a failure shows which of
    // the two takes colours from the theme.
    QCOMPARE(rendered.at(1), rendered.at(0));
    QCOMPARE(shown.at(1), shown.at(0));
}

void tst_MainWindow::workAreaFollowsTheTheme()
{
    // The empty work area takes the pasteboard's colour of the theme in
    // force, never the one before it, whichever way the themes are walked:
    // in a window that shows while the theme changes, and in one made under
    // the previous theme and shown after the change.
    QSet<QRgb> seen;
    // The first pass changes the theme of a visible window, the second that of a window not yet
    // shown, where no repaint on screen can hide a palette left from before.
    for (const bool shownFirst : {true, false}) {
        // Gray and light come up twice, reached from different neighbours, so a colour that lags
        // one step behind is noticed in both directions.
        for (const char *theme : {"light", "gray", "dark", "black", "gray", "light"}) {
            MainWindow *window = makeWindow(shownFirst);
            QVERIFY(window);
            window->settings()->setStyle(QString::fromLatin1(theme));
            if (!shownFirst) {
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window));
            }
            QCoreApplication::processEvents();
            QMdiArea *area = window->mdiArea();
            // The palette the application holds for this widget's class is the reference, so no
            // colour values are written into the test.
            const QColor expected = QApplication::palette(area).color(QPalette::Active, QPalette::Dark);
            // Three stages are checked in turn: the palette the area has, the brush it paints its
            // ground with, and a pixel as it is really painted. The first to fail shows where the
            // old colour was kept.
            QCOMPARE(area->palette().color(QPalette::Active, QPalette::Dark), expected);
            QCOMPARE(area->background().color(), expected);
            // A small patch away from the corner, read at an inner pixel, so that no frame or edge
            // is caught.
            QCOMPARE(area->viewport()->grab(QRect(40, 40, 4, 4)).toImage().pixelColor(1, 1), expected);
            seen.insert(expected.rgb());
        }
    }
    // Four themes must give four different colours. If the expected colour did not change with the
    // theme, all the comparisons above would pass for nothing.
    QCOMPARE(seen.size(), 4);
}

// The studio's window at 1,000 px in the Simplified ribbon, opened so from the
// settings or switched once shown: on every page, a command goes to the
// overflow menu only when the room left in the row is less than it takes.
void tst_MainWindow::simplifiedRowUsesItsRoom_data()
{
    // "atStart" chooses between a ribbon that opens simplified from the stored settings and one
    // that is switched once the window is on screen.
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("atStart");
    for (const char *theme : {"light", "gray", "dark", "black"}) {
        QTest::addRow("%s, opens simplified", theme) << QString::fromLatin1(theme) << true;
        QTest::addRow("%s, switched after showing", theme) << QString::fromLatin1(theme) << false;
    }
}

void tst_MainWindow::simplifiedRowUsesItsRoom()
{
    QFETCH(QString, theme);
    QFETCH(bool, atStart);
    {
        std::unique_ptr<QSettings> store(openStore());
        // The style and the mode are read only while this switch is on.
        store->setValue(QStringLiteral("autosave"), true);
        store->setValue(QStringLiteral("style"), theme);
        store->setValue(QStringLiteral("simplifiedMode"), atStart);
    }
    MainWindow *window = makeWindow(false);
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Kavrin::RibbonBar *bar = window->ribbonBar();
    if (!atStart)
        bar->setSimplifiedMode(true);
    QCoreApplication::processEvents();
    QVERIFY(bar->isSimplifiedMode());
    QStringList report;
    for (int index = 0; index < bar->pageCount(); ++index) {
        Kavrin::RibbonPage *page = bar->page(index);
        // Pages with a context title belong to a particular context and are not part of the
        // ordinary row, so they are left out.
        if (!page->contextTitle().isEmpty())
            continue;
        bar->setCurrentPageIndex(index);
        // The previous round may have left the window at 3000 px, so the width is set again for
        // each page before anything is measured.
        window->resize(1000, 700);
        QCoreApplication::processEvents();
        const QMargins lm = Kavrin::kvr_ribbonRowMetrics(bar, page).layoutMargins;
        // What the row leaves unused at 1000 px. A page 980 wide with margins of 4 on both sides
        // and 900 of content has 980 - 4 - 4 - 900 = 72 px free. It must be read before the window
        // is widened below.
        const int free = page->width() - lm.left() - lm.right() - Kavrin::RibbonPagePrivate::get(page)->contentWidth();
        // The first control, in row order, that went to the overflow menu. It is the next one that
        // could have been taken in, so its width is the one to compare.
        Kavrin::RibbonControl *next = nullptr;
        for (Kavrin::RibbonGroup *group : page->groups()) {
            for (int c = 0; c < group->controlCount() && !next; ++c) {
                if (group->control(c)->currentSize() == Kavrin::RibbonControlSizeDefinition::GroupSimplifiedOverflow)
                    next = group->control(c);
            }
        }
        if (!next) {
            report.append(QStringLiteral("%1: all in, %2 px free").arg(page->title()).arg(free));
            continue;
        }
        // A control in the overflow menu is not laid out in the row. In a window this wide it
        // should return there, so its true width can be read.
        window->resize(3000, 700);
        QCoreApplication::processEvents();
        const int drawn = next->width();
        const QString name = next->defaultAction() ? next->defaultAction()->text() : QString();
        report.append(QStringLiteral("%1: %2 px free, \"%3\" takes %4").arg(page->title()).arg(free).arg(name).arg(drawn));
        // Room equal to the control's width would have been enough, so the test is strict: with 72
        // px free a control of 72 px must be in the row, while one of 73 may be left out.
        QVERIFY2(free < drawn, qPrintable(report.constLast()));
    }
    // Printed for passing runs too, to show how close each page came.
    qDebug("%s", qPrintable(report.join(QStringLiteral("; "))));
}

// The studio's window at 740 px on the View page, in each theme, with the page
// current from the start, reached from another page, or narrowed from a wider
// window: the row is stable, and the first group shown as its popup button
// could not be whole in the room the row leaves free.
void tst_MainWindow::reducedGroupsLeaveNoRoom_data()
{
    QTest::addColumn<QString>("theme");
    // 0 makes the page current before the window shows, 1 goes to it from the first page, and 2
    // narrows the window from 1600 px. The resulting row must not depend on the way taken.
    QTest::addColumn<int>("route");
    for (const char *theme : {"light", "gray", "dark", "black"}) {
        QTest::addRow("%s, current", theme) << QString::fromLatin1(theme) << 0;
        QTest::addRow("%s, from another page", theme) << QString::fromLatin1(theme) << 1;
        QTest::addRow("%s, narrowed", theme) << QString::fromLatin1(theme) << 2;
    }
}

void tst_MainWindow::reducedGroupsLeaveNoRoom()
{
    QFETCH(QString, theme);
    QFETCH(int, route);
    {
        std::unique_ptr<QSettings> store(openStore());
        store->setValue(QStringLiteral("autosave"), true);
        store->setValue(QStringLiteral("style"), theme);
    }
    MainWindow *window = makeWindow(false);
    Kavrin::RibbonBar *bar = window->ribbonBar();
    Kavrin::RibbonPage *page = nullptr;
    int viewIndex = -1;
    // The page is found by its title, and its index is kept because the bar switches pages by
    // index.
    for (int index = 0; index < bar->pageCount(); ++index) {
        if (bar->page(index)->title() == QStringLiteral("&View")) {
            page = bar->page(index);
            viewIndex = index;
        }
    }
    QVERIFY(page);
    // Set before the window shows, so the page gets its first layout at the final width.
    if (route == 0)
        bar->setCurrentPageIndex(viewIndex);
    window->resize(route == 2 ? 1600 : 740, 700);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    if (route == 1) {
        // Showing page 0 first and processing its events makes sure that the switch back is a real
        // change of page.
        bar->setCurrentPageIndex(0);
        QCoreApplication::processEvents();
        bar->setCurrentPageIndex(viewIndex);
    } else if (route == 2) {
        bar->setCurrentPageIndex(viewIndex);
        QCoreApplication::processEvents();
        // The page has been laid out at 1600 px by now, so its groups have to shrink from a wide
        // state.
        window->resize(740, 700);
    }
    QCoreApplication::processEvents();
    // Checked because a least width above 740 would silently make the window wider, and the
    // measurements below would then answer another question.
    QCOMPARE(window->width(), 740);
    QCOMPARE(bar->currentPageIndex(), viewIndex);

    const QMargins lm = Kavrin::kvr_ribbonRowMetrics(bar, page).layoutMargins;
    const int free = page->width() - lm.left() - lm.right() - Kavrin::RibbonPagePrivate::get(page)->contentWidth();
    QStringList report(QStringLiteral("page %1, %2 px free").arg(page->width()).arg(free));
    // The groups shown as popup buttons, in row order, each with the width it takes in that form.
    QList<QPair<Kavrin::RibbonGroup *, int>> reduced;
    for (Kavrin::RibbonGroup *group : page->groups()) {
        report.append(QStringLiteral("\"%1\" %2%3").arg(group->title()).arg(group->sizeHint().width())
                          .arg(group->isReduced() ? QStringLiteral(" reduced") : QString()));
        if (group->isReduced())
            reduced.append({group, group->sizeHint().width()});
    }
    // A second layout at the same width keeps the row as it is.
    QList<int> widths;
    // The widths from the first layout, kept to find out whether another pass moves anything. A
    // row that switches between two states would differ here.
    for (Kavrin::RibbonGroup *group : page->groups())
        widths.append(group->width());
    Kavrin::RibbonPagePrivate::get(page)->updateLayout(true);
    for (qsizetype i = 0; i < page->groups().size(); ++i)
        QCOMPARE(page->groups().at(i)->width(), widths.at(i));
    // Later groups give way first, so only the first reduced group could be
    // whole again: the free room must be less than it needs for that.
    // Measured once the row is read, then put back.
    if (!reduced.isEmpty()) {
        const auto [group, width] = reduced.constFirst();
        Kavrin::RibbonGroupPrivate *gd = Kavrin::RibbonGroupPrivate::get(group);
        const int size = gd->currentSize();
        // Gives the group the size it would have as a whole group in its small form, just long
        // enough to ask for its width. The old size is put back before anything can lay the row
        // out again.
        gd->setCurrentSize(Kavrin::RibbonControlSizeDefinition::GroupSmall);
        const int whole = group->sizeHint().width();
        gd->setCurrentSize(size);
        report.append(QStringLiteral("\"%1\" whole %2").arg(group->title()).arg(whole));
        // Going from button to whole group costs the difference of the two widths. A button of 50
        // and a whole width of 180 need 130 px more: with 100 free the group is rightly reduced,
        // with 130 free it should have been whole and the check fails.
        QVERIFY2(whole - width > free, qPrintable(report.join(QStringLiteral("; "))));
    }
    qDebug("%s", qPrintable(report.join(QStringLiteral("; "))));
}

// The include that follows brings in moc's output for the Q_OBJECT class defined in this source
// file. It has to come after the class, which that output refers to.
VH_WIDE_SCREEN_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
