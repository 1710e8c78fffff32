#pragma once

#include "kavrin/ribbon/RibbonMainWindow.h"

#include <QColor>
#include <QPointer>

class QAction;
class QCheckBox;
class QEventLoop;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QRadioButton;
class SDApplicationSettings;
class StyleDocument;
class VHComponentGallery;
class VHDocumentLoaderData;
class VHDocumentPanel;

namespace Kavrin {
class RibbonGalleryItem;
class RibbonProgressBar;
class RibbonProgressData;
class RibbonProgressOperation;
}

// The studio's one top-level window: the ribbon, an MDI area of document
// windows, the settings and the document jobs.
class MainWindow : public Kavrin::RibbonMainWindow
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // What the process must settle before its application object exists.
    static void prepareProcess();

    QMdiArea *mdiArea() const { return m_mdiArea; }
    SDApplicationSettings *settings() const { return m_settings; }
    VHDocumentPanel *activeDocumentPanel() const;
    VHDocumentPanel *currentPanel() const;
    Kavrin::RibbonProgressOperation *progressOperation() const { return m_progressOperation; }
    // The open, import or save job from its start until its hand-back has run, else null.
    const VHDocumentLoaderData *pendingJob() const { return m_pendingJob; }
    // The window whose document is being written, from the save's start
    // until its end; the window takes no input meanwhile.
    VHDocumentPanel *savingPanel() const;
    // For tests of the document jobs: a held worker waits before it reads its
    // file; a held completion defers the hand-back of a finished job.
    static void setJobWorkerHeld(bool held);
    void setJobCompletionHeld(bool held);

public Q_SLOTS:
    void loadDocument(Kavrin::RibbonProgressData *data, Kavrin::RibbonProgressBar *progressBar);
    void loadDocumentCompleted(Kavrin::RibbonProgressData *data);
    void currentPanelUpdated();
    void updateWindowMenu();
    void newDocument();
    void openDocument();
    void importDocumentAdobeXD();
    void importDocumentFigma();
    void saveDocument();
    void saveDocumentAsXML();
    void saveDocumentAsCompressed();
    void saveComponentsAsXML();
    void saveComponentsAsCompressed();
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();
    void selectionToolAction();
    void lineToolAction();
    void polylineToolAction();
    void rectangleToolAction();
    void ellipseToolAction();
    void pathToolAction();
    void textToolAction();
    void artboardToolAction();
    void componentItemClicked(Kavrin::RibbonGalleryItem *item, Kavrin::RibbonGalleryItem *previous);
    void setActiveSubWindow(QWidget *window);
    void workspaceMDIClicked(int state);
    void statusBarClicked(int state);
    void expertModeClicked();
    void setFrameThemeEnabled(bool enabled);
    void setTabPositionLeft(bool state);
    void setTabPositionTop(bool state);
    void setTabPositionBottom(bool state);
    void setTabPositionRight(bool state);
    void setLightTheme(bool state);
    void setGrayTheme(bool state);
    void setDarkGrayTheme(bool state);
    void setBlackTheme(bool state);
    void setAcrylicEnabled(bool state);
    void showGrid(int value);
    void gridSizeChanged(double value);
    void gridColorChanged(const QColor &value);
    void subWindowActivated(QMdiSubWindow *window);
    void placeEmptyHint();
    void updateAreaGround();
    void fullScreen(bool on);
    void createArtboard(QAction *action);
    void settingsUpdated();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(MainWindow)
    // Construction steps
    void createActions();
    void createFileMenu();
    void createShapesPage();
    void createViewPage();
    void offerCommandsForCustomizing();
    void createGridGroup();
    void readSettings();
    void writeSettings();
    // State refresh
    void updateActions();
    void updateToolActions();
    void updateUndoActions();
    // Jobs
    VHDocumentPanel *createDocumentPanel(StyleDocument *document);
    VHDocumentPanel *placeDocumentPanel(VHDocumentPanel *panel);
    void continueHandBack();
    bool saveDocumentFile(VHDocumentPanel *panel, bool askName, bool compressed);
    bool saveComponentsFile(VHDocumentPanel *panel, bool compressed);
    // Writes the panel's document on the job's worker while the window keeps
    // repainting and shows progress; returns when the file is written.
    bool writeDocumentFile(VHDocumentPanel *panel, const QString &target, bool compressed, bool componentsOnly);
    void showLoadError(QWidget *parent, const QString &text);
    void startDocumentJob(VHDocumentLoaderData *record, int kind, const QString &fileName);
    // The window whose document was opened from or saved to the file, else null.
    QMdiSubWindow *subWindowOfFile(const QString &fileName) const;
    // Frees a job's document once the progress operation is gone: its worker
    // was joined and no completion follows.
    void discardPendingJob();
    // Canvases keep their background work back from a job's start until its
    // window is placed.
    void holdCanvases(bool held);
    // Hands back a completion held for a test or for the open dialog, once neither holds it.
    void releaseHeldCompletion();

    Kavrin::RibbonProgressOperation *m_progressOperation = nullptr;
    SDApplicationSettings *m_settings = nullptr;
    // Guarded: a closed document window is deleted before the MDI area
    // reports the next active one.
    QPointer<VHDocumentPanel> m_currentPanel;
    QMdiArea *m_mdiArea = nullptr;
    QLabel *m_emptyHint = nullptr;
    // Watched while it lives: compared, never reached through the area as it goes.
    QPointer<QWidget> m_mdiViewport;
    // View page controls, owned by the ribbon.
    QRadioButton *m_tabTop = nullptr;
    QRadioButton *m_tabBottom = nullptr;
    QRadioButton *m_tabLeft = nullptr;
    QRadioButton *m_tabRight = nullptr;
    QRadioButton *m_lightTheme = nullptr;
    QRadioButton *m_grayTheme = nullptr;
    QRadioButton *m_darkGrayTheme = nullptr;
    QRadioButton *m_blackTheme = nullptr;
    QCheckBox *m_acrylicCheck = nullptr;
    QCheckBox *m_showGridCheck = nullptr;
    QWidget *m_gridSizeSpin = nullptr;
    QWidget *m_gridColorButton = nullptr;
    QMenu *m_windowMenu = nullptr;
    // Actions
    QAction *m_autoSaveAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_saveAsXMLAction = nullptr;
    QAction *m_saveAsCompressedAction = nullptr;
    QAction *m_saveComponentsAsXMLAction = nullptr;
    QAction *m_saveComponentsAsCompressedAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_importAdobeXDAction = nullptr;
    QAction *m_importFigmaAction = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_closeAllAction = nullptr;
    QAction *m_arrangeIconsAction = nullptr;
    QAction *m_cascadeAction = nullptr;
    QAction *m_nextAction = nullptr;
    QAction *m_previousAction = nullptr;
    Qt::WindowStates m_savedWindowState;
    QAction *m_toolActions[8] = {};
    QAction *m_expertModeAction = nullptr;
    VHComponentGallery *m_componentGallery = nullptr;
    VHComponentGallery *m_popupComponentGallery = nullptr;
    // The popup gallery's menu has no parent: the window deletes it.
    QMenu *m_componentPopupMenu = nullptr;
    // Jobs: Open and Import are refused while a record is pending.
    VHDocumentLoaderData *m_pendingJob = nullptr;
    // The window of a finished job while it is built, part by part.
    QPointer<VHDocumentPanel> m_panelInBuild;
    bool m_canvasesHeld = false;
    Kavrin::RibbonProgressData *m_heldCompletion = nullptr;
    bool m_jobCompletionHeld = false;
    bool m_openDialogShown = false;
    QPointer<VHDocumentPanel> m_savingPanel;
    // Turned while a save's worker writes; the job's completion ends it.
    QEventLoop *m_saveLoop = nullptr;
};
