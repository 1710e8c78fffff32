/*
 * Runs the main window of the design tool: ribbon, File menu, tabbed document area, status bar and
 * stored settings. Actions and ribbon controls call slots that forward to the active document
 * panel or write to m_settings. Changes come back through currentPanelUpdated, which refreshes
 * title, galleries, tools, undo and status bar from the active panel, and settingsUpdated, which
 * brings controls and style in line with m_settings. The constructor's order matters, since later
 * steps use the area, settings and actions made earlier; the destructor takes them down in a fixed
 * order too.
 */
#include "studio/MainWindow.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleDocument.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/RoundIcon.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/OfficePopupMenu.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonGalleryControl.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPageSystemPopup.h"
#include "kavrin/ribbon/RibbonProgressBar.h"
#include "kavrin/ribbon/RibbonProgressData.h"
#include "kavrin/ribbon/RibbonProgressOperation.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonStatusBar.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/widgets/ColorPickerButton.h"
#include "kavrin/widgets/ToggleSwitchAction.h"
#include "studio/AdobeXdWidget.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHComponentGallery.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHPreviewBase.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSizeF>
#include <QStatusBar>
#include <QStyle>
#include <QWidgetAction>

#include <iterator>

namespace {

// One entry of the artboard menu: a UTF-8 caption and the size handed to the panel when it is
// chosen.
struct ArtboardPreset
{
    const char *name;
    QSizeF size;
};

// Indices 0 to 8 are the phones, 9 to 15 the tablets; a preset action's data
// is its index here.
const ArtboardPreset artboardPresets[] = {
    {"IPhone 14 Pro Max", QSizeF(430, 932)},
    {"IPhone 14 Pro", QSizeF(393, 852)},
    {"IPhone 14 Plus, 13 Pro Max, 12 Pro Max", QSizeF(428, 926)},
    {"IPhone 14, 13 Pro, 13, 12 Pro, 12", QSizeF(390, 844)},
    {"IPhone 13 Mini", QSizeF(375, 812)},
    {"IPhone XR, XS Max, 11", QSizeF(414, 896)},
    {"IPhone X, XS, 11 Pro", QSizeF(375, 812)},
    {"Google Pixel 7 Pro, 6 Pro", QSizeF(412, 892)},
    {"Google Pixel 7, 6, 6a, 5a", QSizeF(412, 915)},
    {"iPad Pro 12.9`", QSizeF(1024, 1366)},
    {"iPad Pro 11`", QSizeF(834, 1194)},
    {"iPad Air", QSizeF(820, 1180)},
    {"iPad", QSizeF(768, 1024)},
    {"iPad Mini", QSizeF(744, 1133)},
    {"Samsung Galaxy Tab10", QSizeF(800, 1280)},
    {"Surface Pro 8", QSizeF(1440, 960)},
};
// Splits the table between the two menu sections in createShapesPage, so it must grow with each
// phone added; phones have to stay in front of the tablets.
constexpr int phonePresetCount = 9;
constexpr int presetCount = int(std::size(artboardPresets));

// Builds the menu text from name and whole-number size: the entry with 768 by 1024 reads "iPad
// (768, 1024)".
QString presetCaption(const ArtboardPreset &preset)
{
    return QStringLiteral("%1 (%2, %3)")
        .arg(QString::fromUtf8(preset.name))
        .arg(int(preset.size.width()))
        .arg(int(preset.size.height()));
}

QIcon roundedIcon(const QString &resource)
{
    return Kavrin::RoundIcon(QPixmap(resource), 5, false);
}

// Takes a plain int so that the tool table can hold glyph numbers; the number must be one of the
// font's symbols, as the cast does not check it.
QIcon symbolIcon(int symbol)
{
    return Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::IconSymbol(symbol), QColor());
}

// Settings keys.
const QString autoSaveKey = QStringLiteral("autosave");
// Holds the name that settingsUpdated compares: light, gray, dark or black.
const QString styleKey = QStringLiteral("style");
const QString expertModeKey = QStringLiteral("expertMode");
const QString acrylicKey = QStringLiteral("acrylic");
const QString customizationKey = QStringLiteral("ribbonUICustomization");
const QString geometryKey = QStringLiteral("geometry");
const QString minimizedKey = QStringLiteral("minimized");
// Stored as a bool: true is the top position, false the bottom, and a missing key reads as top.
const QString quickAccessBarPositionKey = QStringLiteral("quickAccessBarPosition");
const QString simplifiedModeKey = QStringLiteral("simplifiedMode");
// Neither readSettings nor writeSettings stores or loads this key or the next; they are just
// cleared with the others when saving is off.
const QString accentColorKey = QStringLiteral("accentColor");
const QString backgroundNameKey = QStringLiteral("backgroundName");

} // namespace

MainWindow::MainWindow()
    : Kavrin::RibbonMainWindow(nullptr, {})
{
    m_progressOperation = new Kavrin::RibbonProgressOperation;
    // A direct connection runs loadDocument on whichever thread emits execute. The completed
    // signal below uses the default connection, which queues across threads, so
    // loadDocumentCompleted runs on the window's own thread.
    connect(m_progressOperation, &Kavrin::RibbonProgressOperation::execute, this, &MainWindow::loadDocument,
            Qt::DirectConnection);
    connect(m_progressOperation, &Kavrin::RibbonProgressOperation::completed, this,
            &MainWindow::loadDocumentCompleted);

    // Must exist before the View page is built: ticking the grid box there already writes to it
    // through showGrid.
    m_settings = new SDApplicationSettings(this);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setFrameShape(QFrame::Panel);
    m_mdiArea->setFrameShadow(QFrame::Sunken);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    // Two filters, two purposes: the area itself reports palette changes, while its viewport,
    // filtered below, reports resizing and children coming or going.
    m_mdiArea->installEventFilter(this);
    // Without a document the area was a bare ground: it says how to begin.
    m_emptyHint = new QLabel(tr("No design is open.\nCreate one with New (Ctrl+N) or open one with Open (Ctrl+O) "
                                "from the File menu."),
                             m_mdiArea->viewport());
    m_emptyHint->setObjectName(QStringLiteral("emptyAreaHint"));
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    // Makes the label draw with the WindowText colour, the palette entry that updateAreaGround
    // adjusts for contrast.
    m_emptyHint->setForegroundRole(QPalette::WindowText);
    m_mdiViewport = m_mdiArea->viewport();
    m_mdiViewport->installEventFilter(this);
    updateAreaGround();

    // The File menu, the quick access bar and the customize categories all take these actions, so
    // they are created first.
    createActions();
    createFileMenu();

    Kavrin::RibbonBar *bar = ribbonBar();
    bar->setFrameThemeEnabled(true);
    bar->setSimplifiedModeSwitchVisible(false);
    // The progress bar must exist before the first job reports to it.
    bar->progressBar();

    createShapesPage();
    createViewPage();

    Kavrin::RibbonQuickAccessBar *quickAccessBar = bar->quickAccessBar();
    quickAccessBar->addAction(m_autoSaveAction);
    quickAccessBar->addAction(m_undoAction);
    quickAccessBar->addAction(m_redoAction);
    quickAccessBar->setVisible(true);

    setStatusBar(new Kavrin::RibbonStatusBar);

    // The quick access bar and the File menu's pages live in windows of their
    // own, and a window shortcut fires only for actions shown in the active
    // window: the window itself carries every action that has a shortcut.
    for (QAction *action : findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (!action->shortcuts().isEmpty())
            addAction(action);
    }

    // No document is open yet, so this greys out saving, closing and window switching.
    updateActions();
    setUnifiedTitleAndToolBarOnMac(true);
    m_savedWindowState = windowState();

    // Centred in the available size; the area's origin is left out on purpose.
    const QRect available = screen()->availableGeometry();
    // An available area of 1920 by 1040 gives a window of 1280 by 693 at (320, 173). A stored
    // geometry, read further down, replaces this.
    resize((2 * available.width()) / 3, (2 * available.height()) / 3);
    move((available.width() - width()) / 2, (available.height() - height()) / 2);

    offerCommandsForCustomizing();
    // Recorded before the stored customization replaces it, so a reset
    // returns to the ribbon as built here.
    bar->customizeManager()->setDefaultState();
    readSettings();
    // With no panel this sets the plain title, disables the tools and undo, and hides the status
    // bar.
    currentPanelUpdated();
}

MainWindow::~MainWindow()
{
    // Joins a running job's thread.
    delete m_progressOperation;
    m_progressOperation = nullptr;
    // Needs the ribbon, the AutoSave action and m_settings alive, so it comes before the deletions
    // below.
    writeSettings();

    // The document windows go before the settings they were given, and no
    // signal of theirs may reach this half-destroyed window.
    m_mdiArea->disconnect(this);
    if (m_currentPanel)
        m_currentPanel->disconnect(this);
    m_currentPanel = nullptr;
    delete m_mdiArea;
    // Cleared because activeDocumentPanel and event test this pointer and may still be reached
    // while the window is torn down.
    m_mdiArea = nullptr;
    // The popup was created without a parent in createShapesPage, so it is deleted by hand.
    delete m_componentPopupMenu;
    m_componentPopupMenu = nullptr;
    delete m_settings;
    m_settings = nullptr;
}

VHDocumentPanel *MainWindow::currentPanel() const
{
    return m_currentPanel.data();
}

VHDocumentPanel *MainWindow::activeDocumentPanel() const
{
    // Uses the current rather than the active sub-window: Qt keeps the current one while another
    // application is in front, so the commands still find their document then. A sub-window
    // holding another kind of widget gives null, as does an empty area.
    QMdiSubWindow *window = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    return window ? qobject_cast<VHDocumentPanel *>(window->widget()) : nullptr;
}

// Construction steps -----------------------------------------------------

void MainWindow::createActions()
{
    // Decides whether settings persist: readSettings restores its state, and writeSettings stores
    // the other values only while it is on.
    m_autoSaveAction = new Kavrin::ToggleSwitchAction(tr("&AutoSave"), this);
    m_autoSaveAction->setChecked(false);

    m_undoAction = new QAction(symbolIcon(1167), tr("Undo"), this);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    connect(m_undoAction, &QAction::triggered, this, &MainWindow::undo);

    m_redoAction = new QAction(symbolIcon(893), tr("Redo"), this);
    m_redoAction->setShortcuts(QKeySequence::Redo);
    connect(m_redoAction, &QAction::triggered, this, &MainWindow::redo);

    m_newAction = new QAction(roundedIcon(QStringLiteral(":/res/document-new.png")), tr("&New..."), this);
    m_newAction->setShortcuts(QKeySequence::New);
    m_newAction->setStatusTip(tr("Create a new document with base settings"));
    connect(m_newAction, &QAction::triggered, this, &MainWindow::newDocument);

    m_openAction = new QAction(roundedIcon(QStringLiteral(":/res/document-open.png")), tr("&Open..."), this);
    m_openAction->setShortcuts(QKeySequence::Open);
    m_openAction->setStatusTip(tr("Open an existing document"));
    connect(m_openAction, &QAction::triggered, this, &MainWindow::openDocument);

    const QIcon saveIcon = roundedIcon(QStringLiteral(":/res/document-save.png"));
    m_saveAction = new QAction(saveIcon, tr("&Save"), this);
    m_saveAction->setShortcuts(QKeySequence::Save);
    m_saveAction->setStatusTip(tr("Save the document to disk"));
    connect(m_saveAction, &QAction::triggered, this, &MainWindow::saveDocument);

    m_saveAsXMLAction = new QAction(saveIcon, tr("Save (Open Format)..."), this);
    // Where the platform names no Save As keys (as on a bare X11 desktop),
    // the one people know from everywhere else still works.
    QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    const QKeySequence usualSaveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // The check keeps the key from being listed twice. Putting it first makes it the primary
    // shortcut, the one menus display, with the platform's own keys still working behind it.
    if (!saveAsKeys.contains(usualSaveAs))
        saveAsKeys.prepend(usualSaveAs);
    m_saveAsXMLAction->setShortcuts(saveAsKeys);
    m_saveAsXMLAction->setToolTip(tr("Save the Design Document under a new name in the open format (XML)."));
    connect(m_saveAsXMLAction, &QAction::triggered, this, &MainWindow::saveDocumentAsXML);

    m_saveAsCompressedAction = new QAction(saveIcon, tr("Save ..."), this);
    m_saveAsCompressedAction->setToolTip(tr("Save the Design Document under a new name in a quick and fast file "
                                            "format to reduce the file size and loading time."));
    connect(m_saveAsCompressedAction, &QAction::triggered, this, &MainWindow::saveDocumentAsCompressed);

    const QIcon saveComponentsIcon = roundedIcon(QStringLiteral(":/res/document-save-com.png"));
    m_saveComponentsAsXMLAction = new QAction(saveComponentsIcon, tr("Save Components (Open Format)..."), this);
    m_saveComponentsAsXMLAction->setToolTip(
        tr("Save the Design Components under a new name in the open format (XML)."));
    connect(m_saveComponentsAsXMLAction, &QAction::triggered, this, &MainWindow::saveComponentsAsXML);

    m_saveComponentsAsCompressedAction = new QAction(saveComponentsIcon, tr("Save Components..."), this);
    m_saveComponentsAsCompressedAction->setToolTip(tr("Save the Design Components under a new name in a quick and "
                                                      "fast file format to reduce the file size and loading time."));
    connect(m_saveComponentsAsCompressedAction, &QAction::triggered, this, &MainWindow::saveComponentsAsCompressed);

    m_exitAction = new QAction(tr("E&xit"), this);
    m_exitAction->setShortcuts(QKeySequence::Quit);
    m_exitAction->setStatusTip(tr("Exit the application"));
    // Goes through close rather than quitting, so closeEvent can still keep the window open when a
    // document refuses.
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    m_closeAction = new QAction(QIcon(QStringLiteral(":/res/close.png")), tr("Cl&ose"), this);
    m_closeAction->setStatusTip(tr("Close current document"));
    // This and the other window commands connect straight to the area; the resulting change of
    // current window comes back through subWindowActivated.
    connect(m_closeAction, &QAction::triggered, m_mdiArea, &QMdiArea::closeActiveSubWindow);

    m_closeAllAction = new QAction(tr("Close &All"), this);
    m_closeAllAction->setStatusTip(tr("Close all documents"));
    connect(m_closeAllAction, &QAction::triggered, m_mdiArea, &QMdiArea::closeAllSubWindows);

    m_importAdobeXDAction = new QAction(QIcon(QStringLiteral(":/res/adobe-xd.png")), tr("Adobe &XD"), this);
    m_importAdobeXDAction->setStatusTip(tr("Import from Adobe XD file format."));
    m_importAdobeXDAction->setToolTip(tr("Import from Adobe XD file format, most versions are supported."));
    connect(m_importAdobeXDAction, &QAction::triggered, this, &MainWindow::importDocumentAdobeXD);

    m_importFigmaAction = new QAction(QIcon(QStringLiteral(":/res/figma.png")), tr("&Figma"), this);
    m_importFigmaAction->setStatusTip(tr("Import from Figma file format."));
    m_importFigmaAction->setToolTip(tr("Import from Figma file format, most versions are supported."));
    connect(m_importFigmaAction, &QAction::triggered, this, &MainWindow::importDocumentFigma);

    m_arrangeIconsAction =
        new QAction(QIcon(QStringLiteral(":/res/arrangeicons.png")), tr("&Arrange Icons"), this);
    m_arrangeIconsAction->setStatusTip(tr("Arrange icons at the bottom of the window"));
    connect(m_arrangeIconsAction, &QAction::triggered, m_mdiArea, &QMdiArea::tileSubWindows);
    m_arrangeIconsAction->setEnabled(false);

    m_cascadeAction = new QAction(tr("&Cascade"), this);
    m_cascadeAction->setStatusTip(tr("Cascade the windows"));
    connect(m_cascadeAction, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);

    m_nextAction = new QAction(tr("Ne&xt"), this);
    m_nextAction->setShortcuts(QKeySequence::NextChild);
    m_nextAction->setStatusTip(tr("Move the focus to the next window"));
    connect(m_nextAction, &QAction::triggered, m_mdiArea, &QMdiArea::activateNextSubWindow);

    m_previousAction = new QAction(tr("Pre&vious"), this);
    m_previousAction->setShortcuts(QKeySequence::PreviousChild);
    m_previousAction->setStatusTip(tr("Move the focus to the previous window"));
    connect(m_previousAction, &QAction::triggered, m_mdiArea, &QMdiArea::activatePreviousSubWindow);
}

// The customize dialog's "Choose commands from:" offers nothing the window
// does not file: its File menu's commands, and every command it has.
void MainWindow::offerCommandsForCustomizing()
{
    // Has to run after both pages are built, because it gathers commands from the groups that
    // exist at this moment.
    Kavrin::RibbonCustomizeManager *manager = ribbonBar()->customizeManager();
    const QString fileMenu = tr("File Menu");
    const QString all = tr("All Commands");
    QList<QAction *> commands = {m_newAction,
                                 m_openAction,
                                 m_saveAction,
                                 m_saveAsXMLAction,
                                 m_saveAsCompressedAction,
                                 m_saveComponentsAsXMLAction,
                                 m_saveComponentsAsCompressedAction,
                                 m_importAdobeXDAction,
                                 m_importFigmaAction,
                                 m_closeAction,
                                 m_closeAllAction,
                                 m_exitAction};
    for (QAction *action : std::as_const(commands))
        manager->addToCategory(fileMenu, action);
    // The same list goes on to serve the second category, so the File menu's commands appear in
    // both.
    commands << m_undoAction << m_redoAction;
    for (Kavrin::RibbonPage *page : ribbonBar()->pages()) {
        for (Kavrin::RibbonGroup *group : page->groups())
            commands << group->actions();
    }
    for (QAction *action : std::as_const(commands)) {
        // A control's widget action (the components gallery) is no command.
        if (!action->isSeparator() && !action->text().isEmpty() && !qobject_cast<QWidgetAction *>(action))
            manager->addToCategory(all, action);
    }
}

// Fills the File menu with entries made in createActions. Entries with several variants get a
// popup page, and activating such an entry runs the first variant through trigger, so the work
// stays in one slot for each variant.
void MainWindow::createFileMenu()
{
    QIcon fileIcon;
    fileIcon.addPixmap(QPixmap(QStringLiteral(":/res/kavrin.png")), QIcon::Normal, QIcon::Off);
    fileIcon.addPixmap(QPixmap(QStringLiteral(":/res/kavrinlogo32x32.png")), QIcon::Normal, QIcon::Off);
    // The document sub-windows take the window's icon: without one they
    // showed the toolkit's logo in their captions.
    if (windowIcon().isNull())
        setWindowIcon(fileIcon);
    QAction *fileAction = ribbonBar()->addSystemButton(fileIcon, tr("&File"));
    fileAction->setToolTip(tr("Click here to see everything<br />you can do with your<br />document"));
    // The rest depends on the ribbon's own menu type; with any other menu the button stays and the
    // entries are left out.
    auto *menu = qobject_cast<Kavrin::RibbonSystemMenu *>(fileAction->menu());
    if (!menu)
        return;

    menu->addAction(m_newAction);
    menu->addAction(m_openAction);
    menu->addSeparator();
    menu->addAction(m_saveAction);

    // Each entry runs its popup's first command when chosen itself.
    QAction *saveAs = menu->addAction(m_saveAsXMLAction->icon(), tr("&Save As..."));
    // Forwards to the action instead of its slot, so a later change to the action's connections
    // holds here too.
    connect(saveAs, &QAction::triggered, m_saveAsXMLAction, &QAction::trigger);
    Kavrin::RibbonPageSystemPopup *page = menu->addPageSystemPopup(tr("Save Document As..."), saveAs, true);
    page->addAction(m_saveAsXMLAction);
    page->addAction(m_saveAsCompressedAction);

    QAction *saveComponentsAs = menu->addAction(m_saveComponentsAsXMLAction->icon(), tr("&Save Components As..."));
    connect(saveComponentsAs, &QAction::triggered, m_saveComponentsAsXMLAction, &QAction::trigger);
    // Reuses the page variable: from here on, entries go to the components popup, and after the
    // next assignment to the import popup.
    page = menu->addPageSystemPopup(tr("Save Components As..."), saveComponentsAs, true);
    page->addAction(m_saveComponentsAsXMLAction);
    page->addAction(m_saveComponentsAsCompressedAction);
    menu->addSeparator();

    QAction *importFrom =
        menu->addAction(roundedIcon(QStringLiteral(":/res/document-import.png")), tr("&Import From..."));
    connect(importFrom, &QAction::triggered, m_importAdobeXDAction, &QAction::trigger);
    page = menu->addPageSystemPopup(tr("Import from popular formats"), importFrom, true);
    page->addAction(m_importAdobeXDAction);
    page->addAction(m_importFigmaAction);
    menu->addSeparator();
    menu->addAction(m_closeAllAction);

    menu->addSystemMenuButton(m_exitAction, Qt::ToolButtonTextOnly);
    QAction *option = menu->addSystemMenuButton(tr("Option"));
    // Shown but not selectable, since nothing is connected to it.
    option->setEnabled(false);

    menu->addPageSystemRecentFileList(tr("Recent Documents"));
}

// Builds the tool buttons from a table, then the component gallery with its popup. A button's
// position in the table is its tool mode, the number updateToolActions compares with the panel's
// toolMode.
void MainWindow::createShapesPage()
{
    Kavrin::RibbonPage *page = ribbonBar()->addPage(tr("&Shapes"));
    Kavrin::RibbonGroup *tools = page->addGroup(tr("Tools"));
    tools->setSizeDefinition(Kavrin::RibbonControlSizeDefinition::GroupSizes(0x11));

    // The texts are marked for translation here and translated with tr when the action is made,
    // because the table is static and filled just once.
    struct ToolEntry
    {
        const char *text;
        int symbol;
        const char *tip;
        void (MainWindow::*slot)();
    };
    static const ToolEntry entries[] = {
        {QT_TR_NOOP("Selection"), 225, QT_TR_NOOP("Choose object selection tool"), &MainWindow::selectionToolAction},
        {QT_TR_NOOP("Line"), 468, QT_TR_NOOP("Choose line drawing tool"), &MainWindow::lineToolAction},
        {QT_TR_NOOP("Polyline"), 464, QT_TR_NOOP("Choose polyline drawing tool"), &MainWindow::polylineToolAction},
        {QT_TR_NOOP("Rectangle"), 572, QT_TR_NOOP("Choose rectangle drawing tool"),
         &MainWindow::rectangleToolAction},
        {QT_TR_NOOP("Ellipse"), 1055, QT_TR_NOOP("Choose circle drawing tool"), &MainWindow::ellipseToolAction},
        {QT_TR_NOOP("Path"), 1101, QT_TR_NOOP("Choose path drawing tool"), &MainWindow::pathToolAction},
        {QT_TR_NOOP("Text"), 424, QT_TR_NOOP("Choose text drawing tool"), &MainWindow::textToolAction},
        {QT_TR_NOOP("Artboard"), 774, QT_TR_NOOP("Choose artboard creation tool"), &MainWindow::artboardToolAction},
    };
    // The row order is a contract with the panel's mode numbers, so a row added or removed has to
    // be matched there and in the test for mode 8 in updateToolActions.
    static_assert(std::size(entries) == 8);

    for (int mode = 0; mode < int(std::size(entries)); ++mode) {
        const ToolEntry &entry = entries[mode];
        auto *action = new QAction(symbolIcon(entry.symbol), tr(entry.text), this);
        action->setToolTip(tr(entry.tip));
        action->setStatusTip(tr(entry.tip));
        // Checkable but in no exclusive group: updateToolActions sets all the check marks, which
        // also allows none to be checked while a component is being placed.
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, entry.slot);
        m_toolActions[mode] = action;

        // Row 7 is the artboard tool, the one button with a menu. Choosing a preset there reaches
        // createArtboard through the menu's triggered signal.
        if (mode == 7) {
            auto *presets = new QMenu(ribbonBar());
            connect(presets, &QMenu::triggered, this, &MainWindow::createArtboard);
            presets->addSection(QStringLiteral("Mobile"));
            for (int i = 0; i < phonePresetCount; ++i)
                presets->addAction(presetCaption(artboardPresets[i]))->setData(i);
            presets->addSection(QStringLiteral("Table"));
            // Continues the same index instead of restarting at 0, so an action's data addresses
            // the whole table: the first tablet carries 9.
            for (int i = phonePresetCount; i < presetCount; ++i)
                presets->addAction(presetCaption(artboardPresets[i]))->setData(i);
            action->setMenu(presets);
        }
        tools->addAction(action);
    }

    Kavrin::RibbonGroup *components =
        page->addGroup(QIcon(QStringLiteral(":/res/circle.png")), tr("&Components"));
    // The strip in the ribbon and the larger gallery in the popup are separate widgets;
    // currentPanelUpdated gives both the same group of components.
    m_componentGallery = new VHComponentGallery;
    m_componentGallery->setLabelsVisible(false);
    m_componentGallery->setBorderVisible(true);
    m_componentGallery->setRowCount(1);
    connect(m_componentGallery, &Kavrin::RibbonGallery::currentItemChanged, this,
            &MainWindow::componentItemClicked);

    using Size = Kavrin::RibbonControlSizeDefinition;
    auto *control = new Kavrin::RibbonGalleryControl(components, m_componentGallery);
    const struct
    {
        Size::GroupSize size;
        int maximum;
        int minimum;
    } counts[] = {
        {Size::GroupLarge, 7, 5}, {Size::GroupMedium, 4, 3},     {Size::GroupSmall, 2, 1},
        {Size::GroupPopup, 4, 4}, {Size::GroupSimplified, 4, 1}, {Size::GroupSimplifiedOverflow, -1, 1},
    };
    for (const auto &count : counts) {
        // For the overflow size just the minimum of 1 is set; GroupLarge gets at most 7 and at
        // least 5.
        if (count.maximum >= 0)
            control->sizeDefinition(count.size)->setMaximumItemCount(count.maximum);
        control->sizeDefinition(count.size)->setMinimumItemCount(count.minimum);
    }
    components->addControl(control);

    m_popupComponentGallery = new VHComponentGallery;
    m_popupComponentGallery->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *popup = new Kavrin::OfficePopupMenu;
    popup->addWidget(m_popupComponentGallery);
    m_componentPopupMenu = popup;
    m_componentGallery->setPopupMenu(popup);
}

// Builds the View page. Whether a control is set before or after its connect matters throughout:
// set before, it just shows a value; set after, the slot runs at once and applies it.
void MainWindow::createViewPage()
{
    Kavrin::RibbonPage *page = ribbonBar()->addPage(tr("&View"));

    Kavrin::RibbonGroup *views = page->addGroup(tr("Document Views"));
    views->addAction(QIcon(QStringLiteral(":/res/printpreview.png")), tr("&Print Preview"),
                     Qt::ToolButtonTextUnderIcon, nullptr, QToolButton::MenuButtonPopup);
    m_fullScreenAction = views->addAction(QIcon(QStringLiteral(":/res/fullscreen.png")), tr("&Full Screen"),
                                          Qt::ToolButtonTextUnderIcon, nullptr, QToolButton::MenuButtonPopup);
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setChecked(false);
    connect(m_fullScreenAction, &QAction::triggered, this, &MainWindow::fullScreen);

    Kavrin::RibbonGroup *behaviour = page->addGroup(tr("Themes && Behaviour"));
    auto *workspaceMDI = new QCheckBox(tr("Workspace MDI"));
    // Ticked before connecting: workspaceMDIClicked would otherwise run now and reach for the tab
    // position buttons, which do not exist yet.
    workspaceMDI->setChecked(true);
    connect(workspaceMDI, &QCheckBox::stateChanged, this, &MainWindow::workspaceMDIClicked);
    behaviour->addWidget(workspaceMDI);
    auto *statusBarCheck = new QCheckBox(tr("Status Bar"));
    statusBarCheck->setChecked(true);
    connect(statusBarCheck, &QCheckBox::stateChanged, this, &MainWindow::statusBarClicked);
    behaviour->addWidget(statusBarCheck);
    behaviour->addSeparator();

    // Radio buttons under one parent exclude each other by default. Separate button groups keep
    // the tab positions and the themes from unchecking one another.
    auto *positions = new QButtonGroup(this);
    m_tabTop = new QRadioButton(tr("Position Top"));
    positions->addButton(m_tabTop);
    connect(m_tabTop, &QRadioButton::toggled, this, &MainWindow::setTabPositionTop);
    // Already connected, so this moves the tabs to the top at once; the last line of this method
    // then moves them to the left.
    m_tabTop->setChecked(true);
    behaviour->addWidget(m_tabTop);
    m_tabBottom = new QRadioButton(tr("Position Bottom"));
    positions->addButton(m_tabBottom);
    connect(m_tabBottom, &QRadioButton::toggled, this, &MainWindow::setTabPositionBottom);
    behaviour->addWidget(m_tabBottom);
    m_tabLeft = new QRadioButton(tr("Position Left"));
    positions->addButton(m_tabLeft);
    connect(m_tabLeft, &QRadioButton::toggled, this, &MainWindow::setTabPositionLeft);
    behaviour->addWidget(m_tabLeft);
    m_tabRight = new QRadioButton(tr("Position Right"));
    positions->addButton(m_tabRight);
    connect(m_tabRight, &QRadioButton::toggled, this, &MainWindow::setTabPositionRight);
    behaviour->addWidget(m_tabRight);
    behaviour->addSeparator();

    auto *themes = new QButtonGroup(this);
    // No theme button is checked while building; settingsUpdated checks the one that matches the
    // stored style.
    m_lightTheme = new QRadioButton(tr("Light Theme"));
    themes->addButton(m_lightTheme);
    connect(m_lightTheme, &QRadioButton::toggled, this, &MainWindow::setLightTheme);
    behaviour->addWidget(m_lightTheme);
    m_grayTheme = new QRadioButton(tr("Gray Theme"));
    themes->addButton(m_grayTheme);
    connect(m_grayTheme, &QRadioButton::toggled, this, &MainWindow::setGrayTheme);
    behaviour->addWidget(m_grayTheme);
    m_acrylicCheck = new QCheckBox(tr("Acrylic Effect"));
    // Set before connecting, so building the page does not write the effect into m_settings.
    m_acrylicCheck->setChecked(true);
    connect(m_acrylicCheck, &QCheckBox::toggled, this, &MainWindow::setAcrylicEnabled);
    behaviour->addWidget(m_acrylicCheck);
    m_darkGrayTheme = new QRadioButton(tr("DarkGray Theme"));
    themes->addButton(m_darkGrayTheme);
    connect(m_darkGrayTheme, &QRadioButton::toggled, this, &MainWindow::setDarkGrayTheme);
    behaviour->addWidget(m_darkGrayTheme);
    m_blackTheme = new QRadioButton(tr("Black Theme"));
    themes->addButton(m_blackTheme);
    connect(m_blackTheme, &QRadioButton::toggled, this, &MainWindow::setBlackTheme);
    behaviour->addWidget(m_blackTheme);

    // Must be called while this page is the last one, because createGridGroup looks it up by
    // position. Its place here also puts the grid between themes and advanced options.
    createGridGroup();

    Kavrin::RibbonGroup *advanced = page->addGroup(tr("Advanced"));
    m_expertModeAction = new QAction(tr("Expert Mode"), this);
    m_expertModeAction->setCheckable(true);
    advanced->addAction(m_expertModeAction, Qt::ToolButtonTextOnly, nullptr, QToolButton::MenuButtonPopup);
    // Uses triggered, which setChecked does not emit, so settingsUpdated can set the check mark
    // without coming back through expertModeClicked.
    connect(m_expertModeAction, &QAction::triggered, this, &MainWindow::expertModeClicked);

    // Document tabs start on the left.
    m_tabLeft->setChecked(true);
}

void MainWindow::createGridGroup()
{
    // Takes the page most recently added, which is the View page when called from createViewPage.
    Kavrin::RibbonPage *page = ribbonBar()->pages().constLast();
    Kavrin::RibbonGroup *grid = page->addGroup(tr("Grid"));

    m_showGridCheck = new QCheckBox(tr("Show Grid"));
    connect(m_showGridCheck, &QCheckBox::stateChanged, this, &MainWindow::showGrid);
    // Connected first on purpose or not, the effect counts: ticking runs showGrid, which makes the
    // grid visible in m_settings.
    m_showGridCheck->setChecked(true);
    grid->addWidget(m_showGridCheck);

    auto *size = new QDoubleSpinBox;
    size->setMinimumWidth(100);
    size->setSuffix(tr(" pt"));
    size->setSingleStep(1);
    // Limits what can be typed or stepped to 0.5 to 10, so gridSizeChanged never passes zero or a
    // negative size to the settings.
    size->setRange(0.5, 10);
    size->setValue(1);
    connect(size, &QDoubleSpinBox::valueChanged, this, &MainWindow::gridSizeChanged);
    grid->addWidget(QIcon(), tr("Size:"), size);
    m_gridSizeSpin = size;

    auto *color = new Kavrin::ColorPickerButton(Qt::darkGray);
    // The shown colour is set before the connection, so nothing reaches the settings until the
    // user picks one.
    color->setColor(Qt::gray);
    connect(color, &Kavrin::ColorPickerButton::colorSelected, this, &MainWindow::gridColorChanged);
    grid->addWidget(QIcon(), tr("Color:"), color);
    m_gridColorButton = color;
}

// Settings ---------------------------------------------------------------

void MainWindow::readSettings()
{
    // Found by organization and application name, so both must be set before the window is
    // constructed; writeSettings opens the same store.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    QCoreApplication::applicationName());
    // Opens a batch that endUpdate closes below, so the three setters in between do not each
    // restyle the window.
    m_settings->beginUpdate();
    // Gates all the rest: with the flag off or missing, the other keys are not looked at and the
    // window keeps its built state.
    const bool autoSave = store.value(autoSaveKey, false).toBool();
    m_autoSaveAction->setChecked(autoSave);
    if (autoSave) {
        // The fallback name matches none of the four themes in settingsUpdated, so the style's
        // theme is left as it is and no theme button is checked.
        const QString style = store.value(styleKey, QStringLiteral("Default")).toString();
        const bool expert = store.value(expertModeKey, false).toBool();
        // Read without a default: a store without the key turns the effect off.
        const bool acrylic = store.value(acrylicKey).toBool();
        m_settings->setExpertMode(expert);
        m_settings->setAcrylicEnabled(acrylic);
        m_settings->setStyle(style);

        // A damaged customization is refused by the manager and the built
        // ribbon stays.
        QByteArray customization = store.value(customizationKey).toByteArray();
        QBuffer buffer(&customization);
        if (buffer.open(QIODevice::ReadOnly))
            ribbonBar()->customizeManager()->loadStateFromDevice(&buffer);

        // Comes after the constructor's centring and so overrides it; without a stored geometry
        // the centred size stays.
        const QByteArray geometry = store.value(geometryKey).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);

        Kavrin::RibbonBar *bar = ribbonBar();
        bar->setMinimized(store.value(minimizedKey, false).toBool());
        bar->setQuickAccessBarPosition(store.value(quickAccessBarPositionKey, true).toBool()
                                           ? Kavrin::RibbonBar::TopPosition
                                           : Kavrin::RibbonBar::BottomPosition);
        bar->setSimplifiedMode(store.value(simplifiedModeKey, false).toBool());
    }
    // Applies once, also when nothing was read: the style is in force before
    // the window first shows.
    m_settings->endUpdate();
}

// Writes the full state when AutoSave is on; otherwise it stores the flag and deletes the rest, so
// old values cannot return later. A new stored setting needs three changes: a write here, its key
// in the removal list and a read in readSettings. Tab position, grid and status bar choices are
// not stored.
void MainWindow::writeSettings()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    QCoreApplication::applicationName());
    const bool autoSave = m_autoSaveAction->isChecked();
    // Stored in both cases, as readSettings needs the flag to know whether to look further.
    store.setValue(autoSaveKey, autoSave);
    if (autoSave) {
        QByteArray customization;
        QBuffer buffer(&customization);
        if (buffer.open(QIODevice::WriteOnly))
            ribbonBar()->customizeManager()->saveStateToDevice(&buffer, true);
        buffer.close();
        store.setValue(customizationKey, customization);
        store.setValue(geometryKey, saveGeometry());
        Kavrin::RibbonBar *bar = ribbonBar();
        store.setValue(minimizedKey, bar->isMinimized());
        store.setValue(quickAccessBarPositionKey, bar->quickAccessBarPosition() == Kavrin::RibbonBar::TopPosition);
        store.setValue(simplifiedModeKey, bar->isSimplifiedMode());
        store.setValue(expertModeKey, m_settings->isExpertMode());
        store.setValue(acrylicKey, m_settings->isAcrylicEnabled());
        store.setValue(styleKey, m_settings->style());
    } else {
        for (const QString &key : {customizationKey, styleKey, geometryKey, accentColorKey, minimizedKey,
                                   quickAccessBarPositionKey, backgroundNameKey, simplifiedModeKey, expertModeKey,
                                   acrylicKey})
            store.remove(key);
    }
}

// Brings the window in line with m_settings: the check marks, the acrylic effect and the
// application's theme.
void MainWindow::settingsUpdated()
{
    // A document window still being built is no sub-window yet: it comes last.
    if (m_panelInBuild)
        m_panelInBuild->settingsUpdated(m_settings);
    m_expertModeAction->setChecked(m_settings->isExpertMode());
    const bool acrylic = m_settings->isAcrylicEnabled();
    // If this changes the box, its toggled signal runs setAcrylicEnabled, which hands m_settings
    // the value it already has. The theme buttons below echo in the same way.
    m_acrylicCheck->setChecked(acrylic);
    ribbonBar()->setAcrylicEnabled(acrylic);

    // Reuses the running style when it is already of this type and makes a new one otherwise;
    // QApplication takes ownership of a style given to setStyle.
    auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    if (!style)
        style = new Kavrin::AdobePhotoshopStyle;
    const QString name = m_settings->style();
    // These four names must match the ones the theme slots write; any other name falls through and
    // changes nothing.
    if (name == QLatin1String("light")) {
        style->setTheme(Kavrin::AdobePhotoshopStyle::LightGray);
        m_lightTheme->setChecked(true);
    } else if (name == QLatin1String("gray")) {
        style->setTheme(Kavrin::AdobePhotoshopStyle::Gray);
        m_grayTheme->setChecked(true);
    } else if (name == QLatin1String("dark")) {
        style->setTheme(Kavrin::AdobePhotoshopStyle::DarkGray);
        m_darkGrayTheme->setChecked(true);
    } else if (name == QLatin1String("black")) {
        style->setTheme(Kavrin::AdobePhotoshopStyle::Black);
        m_blackTheme->setChecked(true);
    }
    // Comes after setTheme, so a newly made style already has its theme when it is installed.
    QApplication::setStyle(style);
}

// State refresh ----------------------------------------------------------

void MainWindow::subWindowActivated(QMdiSubWindow *)
{
    VHDocumentPanel *panel = activeDocumentPanel();
    // Activating the same document again, as when returning from another application, ends here
    // and leaves its panel untouched.
    if (panel == m_currentPanel)
        return;
    if (m_currentPanel)
        m_currentPanel->deactivate();
    // Stored before the refresh calls, so anything that asks currentPanel during them gets the new
    // panel. The new panel is activated last, when the window already shows its state.
    m_currentPanel = panel;
    updateActions();
    currentPanelUpdated();
    if (panel) {
        connect(panel, &VHDocumentPanel::panelUpdated, this, &MainWindow::currentPanelUpdated);
        panel->activate();
    }
}

// Refreshes all that depends on the active document. It runs on a switch of documents, whenever a
// connected panel reports an update, and once at start-up, so it must cope with having no panel.
void MainWindow::currentPanelUpdated()
{
    VHDocumentPanel *panel = activeDocumentPanel();
    QString title = tr("Calderwick - VH Studio Tool");
    bool modified = false;
    if (panel && m_mdiArea->currentSubWindow()) {
        IStyleDocument *document = panel->document();
        const QString name = document->name();
        m_mdiArea->currentSubWindow()->setWindowTitle(name);
        // The [*] is Qt's place for the modified mark: a document named Home gives "(Home)" in the
        // title, with the mark shown while windowModified is true.
        title += QStringLiteral(" (%1)[*]").arg(name);
        modified = document->isModified();
    }
    setWindowTitle(title);
    if (modified != isWindowModified())
        setWindowModified(modified);

    // Without a panel both galleries get a null group, so components of a closed document do not
    // linger.
    ComponentGalleryGroup *group = panel ? panel->galleryGroup() : nullptr;
    m_componentGallery->setGalleryGroup(group);
    m_popupComponentGallery->setGalleryGroup(group);
    m_popupComponentGallery->setItemSize(QSize(150, 150));

    updateToolActions();
    updateUndoActions();

    SDDocumentStatusBarPanel *status = panel ? panel->statusPanel() : nullptr;
    // The bar is hidden when there is no document to describe or when the user switched it off.
    if (!status || !m_settings || !m_settings->isStatusBarVisible()) {
        statusBar()->hide();
        return;
    }
    QStatusBar *bar = statusBar();
    bool found = false;
    // Status panels of the documents shown so far stay in the bar as hidden children, so switching
    // back finds them here; just the active document's one is visible.
    for (QObject *child : bar->children()) {
        auto *other = qobject_cast<SDDocumentStatusBarPanel *>(child);
        if (other == status)
            found = true;
        else if (other)
            other->hide();
    }
    // Runs the first time a document's status panel is shown: addPermanentWidget makes it a child
    // of the bar, so the next refresh finds it and skips the rebuild.
    if (!found) {
        status->rebuild();
        status->applySettings(m_settings);
        bar->addPermanentWidget(status, 0);
    }
    status->show();
    bar->show();
}

// Rebuilds the window list from scratch, with the active document checked.
void MainWindow::updateWindowMenu()
{
    if (!m_windowMenu)
        return;
    m_windowMenu->clear();
    // Creation order keeps each number with its document, whichever window is in front.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    VHDocumentPanel *active = activeDocumentPanel();
    for (int i = 0; i < windows.size(); ++i) {
        auto *panel = qobject_cast<VHDocumentPanel *>(windows.at(i)->widget());
        if (!panel)
            continue;
        // The number goes in before the path, so a percent sign in a path is not taken for a
        // placeholder. The first window reads "1" and its path, with 1 as its mnemonic.
        QAction *action = m_windowMenu->addAction(tr("&%1 %2").arg(i + 1).arg(panel->path()));
        action->setCheckable(true);
        action->setChecked(panel == active);
    }
}

void MainWindow::updateActions()
{
    // One condition serves the whole list: these commands make sense only with a document in
    // front. New, Open and the imports are left out and stay available.
    const bool enabled = activeDocumentPanel() != nullptr;
    for (QAction *action : {m_saveAction, m_saveAsXMLAction, m_saveAsCompressedAction, m_saveComponentsAsXMLAction,
                            m_saveComponentsAsCompressedAction, m_closeAction, m_closeAllAction, m_cascadeAction,
                            m_nextAction, m_previousAction})
        action->setEnabled(enabled);
}

// Makes the buttons follow the panel's actual mode, not the last click. Modes 0 to 7 are the rows
// of the tool table.
void MainWindow::updateToolActions()
{
    VHDocumentPanel *panel = activeDocumentPanel();
    for (QAction *action : m_toolActions)
        action->setEnabled(panel != nullptr);
    m_componentGallery->setEnabled(panel != nullptr);
    // Without a panel, -1 matches no button, so all are unchecked as well as disabled. Mode 8
    // matches none either.
    const int mode = panel ? panel->toolMode() : -1;
    for (int i = 0; i < int(std::size(m_toolActions)); ++i)
        m_toolActions[i]->setChecked(i == mode);
    if (!panel)
        return;
    // The current item is the component being placed.
    if (mode != 8)
        m_componentGallery->setCurrentIndex(-1);
}

void MainWindow::updateUndoActions()
{
    VHDocumentPanel *panel = activeDocumentPanel();
    // A null history stands for no document and leads to disabled buttons and empty tooltips in
    // the lines below.
    IDocumentHistory *history = panel ? panel->document()->history() : nullptr;
    m_undoAction->setEnabled(history && history->canUndo());
    m_redoAction->setEnabled(history && history->canRedo());
    IHistoryCommand *undoCommand = history ? history->undoCommand() : nullptr;
    IHistoryCommand *redoCommand = history ? history->redoCommand() : nullptr;
    // Shows what would be undone. With an empty tooltip QAction falls back to its own text.
    m_undoAction->setToolTip(undoCommand ? undoCommand->text() : QString());
    m_redoAction->setToolTip(redoCommand ? redoCommand->text() : QString());
}

// Forwarding slots ---------------------------------------------------------

void MainWindow::cut()
{
    // With no active document the request is dropped without notice; the other forwarding slots do
    // the same.
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->cut();
}

void MainWindow::copy()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->copy();
}

void MainWindow::paste()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->paste();
}

void MainWindow::undo()
{
    // The buttons are not refreshed here: currentPanelUpdated does that when the panel emits
    // panelUpdated.
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->undo();
}

void MainWindow::redo()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->redo();
}

void MainWindow::selectionToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setSelectionTool();
    // Needed even if the tool did not change: a click flips the button's check mark before this
    // slot runs, so clicking the active tool would leave it unchecked. The refresh sets the marks
    // again from the panel's mode.
    updateToolActions();
}

void MainWindow::lineToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setLineTool();
    updateToolActions();
}

void MainWindow::polylineToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setPolylineTool();
    updateToolActions();
}

void MainWindow::rectangleToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setRectangleTool();
    updateToolActions();
}

void MainWindow::ellipseToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setEllipseTool();
    updateToolActions();
}

void MainWindow::pathToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setPathTool();
    updateToolActions();
}

void MainWindow::textToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setTextTool();
    updateToolActions();
}

void MainWindow::artboardToolAction()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        panel->setArtboardTool();
    updateToolActions();
}

// Starts placing the chosen component. It answers the gallery's change of current item, not just
// clicks, so it must cope with a change made by code.
void MainWindow::componentItemClicked(Kavrin::RibbonGalleryItem *item, Kavrin::RibbonGalleryItem *)
{
    VHDocumentPanel *panel = activeDocumentPanel();
    // The cast gives null for a null item, as when the selection is cleared, and for items of
    // other types; both end here without touching the tool.
    auto *component = dynamic_cast<ComponentGalleryItem *>(item);
    if (!panel || !component)
        return;
    panel->setComponentTool(component->componentIndex());
    // With the panel in mode 8 this unchecks all eight tool buttons and keeps the gallery's
    // current item.
    updateToolActions();
}

void MainWindow::createArtboard(QAction *action)
{
    // The validity test matters because missing data would convert to 0 and create the first
    // phone's artboard.
    if (!action || !action->data().isValid())
        return;
    const int index = action->data().toInt();
    VHDocumentPanel *panel = activeDocumentPanel();
    // Guards the table access: valid indices run from 0 to 15.
    if (!panel || index < 0 || index >= presetCount)
        return;
    const ArtboardPreset &preset = artboardPresets[index];
    // Index 12, for example, passes the name "iPad" and 768 by 1024; toSize rounds to whole
    // numbers, which these sizes already are.
    panel->createArtboard(QString::fromUtf8(preset.name), preset.size.toSize());
}

// MDI slots ----------------------------------------------------------------

void MainWindow::setActiveSubWindow(QWidget *window)
{
    // Accepts any widget but acts on sub-windows alone; a null pointer or another widget leaves
    // the active window as it is.
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(window))
        m_mdiArea->setActiveSubWindow(subWindow);
}

void MainWindow::workspaceMDIClicked(int state)
{
    const bool tabbed = state == Qt::Checked;
    m_mdiArea->setViewMode(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    // Tab positions have no meaning for free windows, so their buttons are disabled then;
    // arranging has none for tabs, so its action is enabled the other way round.
    for (QRadioButton *radio : {m_tabTop, m_tabBottom, m_tabLeft, m_tabRight})
        radio->setEnabled(tabbed);
    m_arrangeIconsAction->setEnabled(!tabbed);
}

void MainWindow::setFrameThemeEnabled(bool enabled)
{
    ribbonBar()->setFrameThemeEnabled(enabled);
}

void MainWindow::setTabPositionLeft(bool state)
{
    // Choosing another position makes two buttons emit toggled: the old one with false, the new
    // one with true. Acting on true alone gives one change, whichever signal comes first.
    if (state)
        m_mdiArea->setTabPosition(QTabWidget::West);
}

void MainWindow::setTabPositionTop(bool state)
{
    if (state)
        m_mdiArea->setTabPosition(QTabWidget::North);
}

void MainWindow::setTabPositionBottom(bool state)
{
    if (state)
        m_mdiArea->setTabPosition(QTabWidget::South);
}

void MainWindow::setTabPositionRight(bool state)
{
    if (state)
        m_mdiArea->setTabPosition(QTabWidget::East);
}

// Settings slots -----------------------------------------------------------

void MainWindow::statusBarClicked(int state)
{
    // Just records the choice; currentPanelUpdated reads it when it decides whether to show the
    // bar.
    m_settings->setStatusBarVisible(state == Qt::Checked);
}

void MainWindow::expertModeClicked()
{
    // The action has already flipped its check mark when triggered arrives, so it holds the new
    // value.
    m_settings->setExpertMode(m_expertModeAction->isChecked());
}

void MainWindow::setLightTheme(bool state)
{
    // Ignores the false from the button that loses its check mark, so one choice writes one name.
    // The name must be one that settingsUpdated knows.
    if (state)
        m_settings->setStyle(QStringLiteral("light"));
}

void MainWindow::setGrayTheme(bool state)
{
    if (state)
        m_settings->setStyle(QStringLiteral("gray"));
}

void MainWindow::setDarkGrayTheme(bool state)
{
    if (state)
        m_settings->setStyle(QStringLiteral("dark"));
}

void MainWindow::setBlackTheme(bool state)
{
    // The last of the four names; a new theme needs a button, a slot like this one and a branch in
    // settingsUpdated.
    if (state)
        m_settings->setStyle(QStringLiteral("black"));
}

void MainWindow::setAcrylicEnabled(bool state)
{
    m_settings->setAcrylicEnabled(state);
}

void MainWindow::showGrid(int value)
{
    // The box reports a Qt::CheckState as a number, where 0 is unchecked and a ticked box sends 2.
    m_settings->setGridVisible(value != 0);
}

void MainWindow::gridSizeChanged(double value)
{
    m_settings->setGridSize(value);
}

void MainWindow::gridColorChanged(const QColor &value)
{
    m_settings->setGridColor(value);
}

// Full screen, events --------------------------------------------------------

void MainWindow::fullScreen(bool on)
{
    // Handles entering alone. The ribbon with its button is hidden in full screen, so the way back
    // is Escape in keyPressEvent.
    if (!on)
        return;
    // Taken before the change, so a maximized window comes back maximized after Escape.
    m_savedWindowState = windowState();
    // The check mark doubles as the full screen flag that keyPressEvent tests, so it is set here
    // too for calls that do not come from the action.
    m_fullScreenAction->setChecked(true);
    ribbonBar()->hide();
    setWindowState(Qt::WindowFullScreen);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    Kavrin::RibbonMainWindow::keyPressEvent(event);
    // Escape acts here just while full screen is on; at other times the base class alone has
    // handled the key.
    if (event->key() == Qt::Key_Escape && m_fullScreenAction->isChecked()) {
        ribbonBar()->show();
        setWindowState(m_savedWindowState);
        m_fullScreenAction->setChecked(false);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Each document window gets its own close event and may refuse; the result is read from what
    // is left open.
    m_mdiArea->closeAllSubWindows();
    // A document window that refused to close keeps the studio open, also
    // when it is not the current one.
    bool remaining = false;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        // A closed sub-window can stay in the list, hidden, until Qt deletes it later, so being
        // listed is not enough to count as open.
        if (!window->isHidden())
            remaining = true;
    }
    if (remaining || m_mdiArea->currentSubWindow()) {
        event->ignore();
        return;
    }
    // From here on the studio is certain to close, so the previews are closed after this point; a
    // refusal above leaves them on screen.
    event->accept();
    // The preview windows have no parent: they go with the studio rather
    // than stay on screen while it ends.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && (qobject_cast<VHPreviewBase *>(window) || qobject_cast<AdobeXdWidget *>(window)))
            window->close();
    }
}

// Colours the empty area and its hint from the current palette. It runs at construction and again
// after style and palette changes.
void MainWindow::updateAreaGround()
{
    const QBrush ground = m_mdiArea->palette().brush(QPalette::Current, QPalette::Dark);
    m_mdiArea->setBackground(ground);
    if (!m_emptyHint)
        return;
    // The theme's text colour can fall short on the area's darker ground:
    // it is drawn towards black or white, whichever stands out more there.
    const QColor back = ground.color();
    const QColor text = m_mdiArea->palette().color(QPalette::WindowText);
    const QColor toward = Kavrin::kvr_contrastRatio(Qt::black, back) > Kavrin::kvr_contrastRatio(Qt::white, back)
                              ? QColor(Qt::black)
                              : QColor(Qt::white);
    QColor readable = text;
    // Each step mixes 5 percent more of the target into the original text colour, so step 3 uses
    // 0.15; mixing from the original keeps steps from compounding. The loop stops as soon as the
    // ratio reaches 4.5, does not run if the text is readable already, and ends after step 20 in
    // any case.
    for (int step = 1; step <= 20 && Kavrin::kvr_contrastRatio(readable, back) < 4.5; ++step)
        readable = Kavrin::kvr_mixColors(text, toward, step / 20.0);
    QPalette palette = m_emptyHint->palette();
    palette.setColor(QPalette::WindowText, readable);
    // Set on the label, not on the area: a palette change of the area would bring eventFilter back
    // to this method.
    m_emptyHint->setPalette(palette);
}

bool MainWindow::event(QEvent *event)
{
    // The pointer test covers style changes that arrive while the window is being taken down,
    // after the area is gone.
    if (event->type() == QEvent::StyleChange && m_mdiArea)
        updateAreaGround();
    return QMainWindow::event(event);
}

// Centres the hint in the viewport and shows it while no document window exists.
void MainWindow::placeEmptyHint()
{
    if (!m_emptyHint)
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    // Leaves 20 on each side and stops at 420: a viewport 1000 wide gives 420, one 400 wide gives
    // 360. Below 40 the result is negative, and the last line then hides the hint.
    const int width = qMin(area.width() - 40, 420);
    // The text wraps, so its height depends on the width; the lower bound of 1 keeps a negative
    // width out of the calculation.
    const int height = m_emptyHint->heightForWidth(qMax(width, 1));
    m_emptyHint->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(width, height), area));
    m_emptyHint->setVisible(m_mdiArea->subWindowList().isEmpty() && width > 0);
}

// Watches the area and its viewport without consuming anything: the event goes on to the base
// class in every case.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_mdiViewport && watched == m_mdiViewport.data()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            // Queued because Qt sends the child events in the middle of adding or removing a
            // window; by the time the call runs, the sub-window list that placeEmptyHint reads has
            // settled.
            QMetaObject::invokeMethod(this, &MainWindow::placeEmptyHint, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    // A theme's palette can reach the area after the style change (a window
    // polished only when shown takes it then): the empty area follows it.
    if (watched == m_mdiArea && event->type() == QEvent::PaletteChange)
        updateAreaGround();
    return QMainWindow::eventFilter(watched, event);
}
