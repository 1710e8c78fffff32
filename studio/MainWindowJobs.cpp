// The main window's document jobs: new, open, import and save.

#include "studio/MainWindow.h"

#include "studio/StyleReaderProgress.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentLoaderData.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentSubWindow.h"

#include "design/document/StyleDocument.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleTextPaintInfo.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonProgressBar.h"
#include "kavrin/ribbon/RibbonProgressOperation.h"

#include <QCloseEvent>
#include <QDir>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::atomic<bool> s_workerHeld{false};

// Keeps input away from a window while its document is written on the
// worker: the document takes no edit meanwhile, and neither it nor the
// window closes; painting, resizing and the progress go on.
class SaveInputLock : public QObject
{
public:
    explicit SaveInputLock(QWidget *window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~SaveInputLock() override
    {
        QGuiApplication::restoreOverrideCursor();
        QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            // Actions take their shortcuts from anywhere in the window.
            return true;
        case QEvent::ShortcutOverride:
            // Taken by the focus widget, the key tries no shortcut.
            if (covers(watched)) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::Close:
            if (covers(watched)) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletPress:
        case QEvent::InputMethod:
            return covers(watched);
        default:
            return false;
        }
    }

private:
    bool covers(QObject *watched) const
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Popups and menus of the window are windows of their own.
        for (; widget; widget = widget->parentWidget()) {
            if (widget == m_window)
                return true;
        }
        return false;
    }

    QPointer<QWidget> m_window;
};

const QString designSuffix()
{
    return QStringLiteral("design");
}

} // namespace

VHDocumentPanel *MainWindow::savingPanel() const
{
    return m_savingPanel.data();
}

void MainWindow::setJobWorkerHeld(bool held)
{
    s_workerHeld.store(held, std::memory_order_release);
}

void MainWindow::setJobCompletionHeld(bool held)
{
    m_jobCompletionHeld = held;
    releaseHeldCompletion();
}

void MainWindow::releaseHeldCompletion()
{
    if (m_jobCompletionHeld || m_openDialogShown || !m_heldCompletion)
        return;
    Kavrin::RibbonProgressData *data = m_heldCompletion;
    m_heldCompletion = nullptr;
    loadDocumentCompleted(data);
}

void MainWindow::newDocument()
{
    createDocumentPanel(StyleDocument::create());
}

void MainWindow::openDocument()
{
    // Refused until the previous job has been handed back, not only while its
    // worker runs: its record is still in use until then.
    if (m_pendingJob || m_progressOperation->isRunning())
        return;
    const QString filter = tr("Design File Format (*.%1)").arg(designSuffix());
    QFileDialog dialog(this, tr("Open Style Design Document from File"), QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The job starts as the name is accepted: the dialog's closing, which
    // writes its state to disk, then overlaps the read. A job done before the
    // dialog is gone is handed back after it.
    connect(&dialog, &QFileDialog::filesSelected, this, [this](const QStringList &fileNames) {
        const QString fileName = fileNames.value(0);
        if (fileName.isEmpty())
            return;
        // A second document on one file would lose whichever was saved first.
        if (QMdiSubWindow *open = subWindowOfFile(fileName)) {
            m_mdiArea->setActiveSubWindow(open);
            return;
        }
        static VHDocumentLoaderData record;
        startDocumentJob(&record, VHDocumentLoaderData::OpenDesignFile, fileName);
    });
    m_openDialogShown = true;
    dialog.exec();
    m_openDialogShown = false;
    releaseHeldCompletion();
}

QMdiSubWindow *MainWindow::subWindowOfFile(const QString &fileName) const
{
    // Links and relative parts name one file in many ways.
    const QString wanted = QFileInfo(fileName).canonicalFilePath();
    if (wanted.isEmpty())
        return nullptr;
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow *window : windows) {
        const auto *panel = qobject_cast<VHDocumentPanel *>(window->widget());
        if (panel && QFileInfo(panel->path()).canonicalFilePath() == wanted)
            return window;
    }
    return nullptr;
}

void MainWindow::importDocumentAdobeXD()
{
    if (m_pendingJob || m_progressOperation->isRunning())
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Import from Adobe XD File"),
                                                          QDir::currentPath() + QLatin1Char('/'),
                                                          QStringLiteral("Adobe XD (*.xd)"));
    if (fileName.isEmpty())
        return;
    if (!QFileInfo(fileName).completeSuffix().contains(QLatin1String("xd"), Qt::CaseInsensitive)) {
        showLoadError(this, tr("Input file is not Adobe XD document"));
        return;
    }
    static VHDocumentLoaderData record;
    startDocumentJob(&record, VHDocumentLoaderData::ImportAdobeXD, fileName);
}

void MainWindow::importDocumentFigma()
{
    if (m_pendingJob || m_progressOperation->isRunning())
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Import from Figma File"),
                                                          QDir::currentPath() + QLatin1Char('/'),
                                                          QStringLiteral("Figma (*.fig)"));
    if (fileName.isEmpty())
        return;
    if (!QFileInfo(fileName).completeSuffix().contains(QLatin1String("fig"), Qt::CaseInsensitive)) {
        showLoadError(this, tr("Input file is not Figma document"));
        return;
    }
    static VHDocumentLoaderData record;
    startDocumentJob(&record, VHDocumentLoaderData::ImportFigma, fileName);
}

void MainWindow::startDocumentJob(VHDocumentLoaderData *record, int kind, const QString &fileName)
{
    // A dialog was open meanwhile: make sure nothing started in between.
    if (m_pendingJob || m_progressOperation->isRunning())
        return;
    record->reset();
    record->kind = kind;
    record->document = new StyleDocument();
    record->fileName = fileName;
    // A window destroyed before the hand-back still frees the job's document.
    connect(m_progressOperation, &QObject::destroyed, this, &MainWindow::discardPendingJob,
            Qt::UniqueConnection);
    if (!m_progressOperation->start(record, ribbonBar()->progressBar())) {
        delete record->document;
        record->document = nullptr;
        return;
    }
    m_pendingJob = record;
    holdCanvases(true);
}

void MainWindow::discardPendingJob()
{
    m_heldCompletion = nullptr;
    holdCanvases(false);
    if (!m_pendingJob)
        return;
    delete m_pendingJob->document;
    m_pendingJob->document = nullptr;
    m_pendingJob = nullptr;
}

void MainWindow::holdCanvases(bool held)
{
    if (held == m_canvasesHeld)
        return;
    m_canvasesHeld = held;
    if (held)
        VHDocumentEditor::holdBackgroundWork();
    else
        VHDocumentEditor::releaseBackgroundWork();
}

void MainWindow::prepareProcess()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    // A canvas render that would hold the GUI thread past a frame goes on
    // in slices, with the event loop turning between them.
    VHDocumentEditor::setRenderBudget(10);
#ifdef __GLIBC__
    // Documents are read on the job's worker thread, then live and die on the
    // GUI thread. In an allocator arena of its own, the worker took 585 ms to
    // read a 100,000-object Fast Infoset file that the GUI thread reads in
    // 326 ms; sharing the GUI thread's arena, it takes as long as there. The
    // GUI thread allocates little while a job runs: canvases hold their
    // background renders and preparation until the job's window is placed.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void MainWindow::loadDocument(Kavrin::RibbonProgressData *data, Kavrin::RibbonProgressBar *progressBar)
{
    // Worker thread: touches only the record, its document and the bar's
    // thread-safe setter, and creates no QObject, pixmap or timer.
    auto *record = dynamic_cast<VHDocumentLoaderData *>(data);
    if (!record || !(record->isSave() ? record->savedDocument != nullptr : record->document != nullptr))
        return;
    while (s_workerHeld.load(std::memory_order_acquire) && !QThread::currentThread()->isInterruptionRequested())
        QThread::msleep(2);

    StyleReaderProgress progress(progressBar);
    if (progressBar)
        progressBar->setValueSafe(0);
    progress.setLastValue(0);

    if (record->isSave()) {
        // Only reads the document, which takes no edits until the hand-back.
        record->failed = !record->savedDocument->writeFile(
            record->fileName, record->compressed, record->kind == VHDocumentLoaderData::SaveComponents, &progress);
        if (progress.lastValue() != 100 && progressBar)
            progressBar->setValueSafe(100);
        return;
    }

    StyleDocument *document = record->document;
    const quint64 documentsBefore = StyleTextPaintInfo::documentsMadeOnThisThread();
    bool loaded = false;
    switch (record->kind) {
    case VHDocumentLoaderData::ImportAdobeXD:
        loaded = document->importAdobeXD(record->fileName, record->errorText, &progress);
        break;
    case VHDocumentLoaderData::ImportFigma:
        loaded = document->importFigma(record->fileName, record->errorText, &progress);
        break;
    default:
        loaded = document->open(record->fileName, record->errorText, &progress);
        break;
    }
    record->failed = !loaded;
    if (loaded && document->artboardCount() == 0)
        document->ensureWorkspace();
    // The new window first asks for the whole tree's extent (its content
    // origin, the fit): measured here, the GUI thread need not walk the tree
    // for it. Texts keep their measures; a text document drawing made here
    // would belong to this thread and is dropped below. Dropping walks every
    // object of the tree, so it runs only when this thread made one.
    if (loaded) {
        if (StyleObject *root = document->tree()->root().data()) {
            root->rect();
            root->boundingRect();
        }
    }
    if (StyleTextPaintInfo::documentsMadeOnThisThread() != documentsBefore)
        document->tree()->resetTextPaintInfo();
    if (progress.lastValue() != 100 && progressBar)
        progressBar->setValueSafe(100);
}

void MainWindow::loadDocumentCompleted(Kavrin::RibbonProgressData *data)
{
    auto *record = dynamic_cast<VHDocumentLoaderData *>(data);
    if (!record)
        return;
    if (record->isSave()) {
        // The saving window carries on from its loop.
        m_pendingJob = nullptr;
        holdCanvases(false);
        if (m_saveLoop)
            m_saveLoop->quit();
        return;
    }
    if (m_jobCompletionHeld || m_openDialogShown) {
        m_heldCompletion = data;
        return;
    }
    StyleDocument *document = record->document;
    record->document = nullptr;
    if (record->failed || !document) {
        m_pendingJob = nullptr;
        holdCanvases(false);
        delete document;
        showLoadError(this, QString(record->errorText));
        return;
    }
    // A large window built in one go would hold the GUI thread for tens of
    // milliseconds: it is built one part a turn of the event loop, in the
    // same order. The job stays pending, and Open refused, until it is shown.
    m_panelInBuild = new VHDocumentPanel(m_mdiArea, document, m_settings, VHDocumentPanel::InParts);
    QMetaObject::invokeMethod(this, &MainWindow::continueHandBack, Qt::QueuedConnection);
}

void MainWindow::continueHandBack()
{
    VHDocumentPanel *panel = m_panelInBuild;
    if (!panel || !m_pendingJob)
        return;
    if (panel->buildNextPart()) {
        QMetaObject::invokeMethod(this, &MainWindow::continueHandBack, Qt::QueuedConnection);
        return;
    }
    m_panelInBuild = nullptr;
    const VHDocumentLoaderData *record = m_pendingJob;
    m_pendingJob = nullptr;
    placeDocumentPanel(panel);
    if (record->kind == VHDocumentLoaderData::OpenDesignFile)
        panel->setPath(record->fileName);
    else
        panel->setPath(QFileInfo(record->fileName).absolutePath());
    holdCanvases(false);
}

VHDocumentPanel *MainWindow::createDocumentPanel(StyleDocument *document)
{
    return placeDocumentPanel(new VHDocumentPanel(m_mdiArea, document, m_settings));
}

VHDocumentPanel *MainWindow::placeDocumentPanel(VHDocumentPanel *panel)
{
    // Made inside the area, not as a window of its own: a window has another
    // font and palette, and the panel's few hundred widgets would resolve
    // both twice more, once on the way in and once as the area takes it.
    auto *subWindow = new VHDocumentSubWindow(m_mdiArea->viewport());
    // A sub-window made here, not by the area, is deleted on close only when asked.
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWidget(panel);
    subWindow->setSaveHandler([this, panel]() { return saveDocumentFile(panel, false, false); });
    m_mdiArea->addSubWindow(subWindow);
    subWindow->activateWindow();
    panel->show();
    panel->fitOnce();
    return panel;
}

void MainWindow::saveDocument()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        saveDocumentFile(panel, false, false);
}

void MainWindow::saveDocumentAsXML()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        saveDocumentFile(panel, true, false);
}

void MainWindow::saveDocumentAsCompressed()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        saveDocumentFile(panel, true, true);
}

void MainWindow::saveComponentsAsXML()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        saveComponentsFile(panel, false);
}

void MainWindow::saveComponentsAsCompressed()
{
    if (VHDocumentPanel *panel = activeDocumentPanel())
        saveComponentsFile(panel, true);
}

bool MainWindow::saveDocumentFile(VHDocumentPanel *panel, bool askName, bool compressed)
{
    IStyleDocument *document = panel ? panel->document() : nullptr;
    if (!document)
        return false;
    QString target = panel->path();
    const QFileInfo info(target);
    // A new document has no path, an import has its directory: both ask.
    if (askName || !info.isFile()) {
        QString suggestion = info.absoluteFilePath();
        if (!info.isFile()) {
            QString name = document->name();
            if (name.isEmpty())
                name = tr("Untitled Design Document");
            suggestion = QStringLiteral("%1/%2.%3").arg(suggestion, name, designSuffix());
        }
        const QString filter = tr("Desgin File Format (*.%1)").arg(designSuffix());
        target = QFileDialog::getSaveFileName(this, tr("Save Style Design Document to File"), suggestion, filter);
        if (target.isEmpty())
            return false;
    }
    if (!writeDocumentFile(panel, target, compressed, false)) {
        QMessageBox::critical(this, tr("File Save Error"),
                              tr("The document could not be saved to \"%1\".\nThe previous file is unchanged.")
                                  .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    panel->setPath(target);
    Q_EMIT panel->panelUpdated();
    return true;
}

bool MainWindow::saveComponentsFile(VHDocumentPanel *panel, bool compressed)
{
    IStyleDocument *document = panel ? panel->document() : nullptr;
    if (!document)
        return false;
    const QFileInfo info(panel->path());
    const QString directory = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QString name = document->name();
    if (name.isEmpty())
        name = tr("Untitled Design Components");
    const QString suggestion = QStringLiteral("%1/%2.%3").arg(directory, name, QStringLiteral("co-design"));
    const QString filter = tr("Design File Format (*.%1)").arg(QStringLiteral("co-design"));
    const QString target =
        QFileDialog::getSaveFileName(this, tr("Save Style Design Components to File"), suggestion, filter);
    if (target.isEmpty())
        return false;
    if (!writeDocumentFile(panel, target, compressed, true)) {
        QMessageBox::critical(this, tr("File Save Error"),
                              tr("The components could not be saved to \"%1\".\nThe previous file is unchanged.")
                                  .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    Q_EMIT panel->panelUpdated();
    return true;
}

bool MainWindow::writeDocumentFile(VHDocumentPanel *panel, const QString &target, bool compressed,
                                   bool componentsOnly)
{
    auto *document = dynamic_cast<StyleDocument *>(panel->document());
    if (!document)
        return panel->document()->save(target, compressed, componentsOnly);
    const QPointer<VHDocumentPanel> guard(panel);
    SaveInputLock lock(this);
    // The one worker finishes the job it has, hand-back included, first.
    while (m_pendingJob || m_progressOperation->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    static VHDocumentLoaderData record;
    record.reset();
    record.kind = componentsOnly ? VHDocumentLoaderData::SaveComponents : VHDocumentLoaderData::SaveDocument;
    record.fileName = target;
    record.savedDocument = document;
    record.compressed = compressed;
    // Until the worker says otherwise: a worker stopped early wrote nothing.
    record.failed = true;
    if (!m_progressOperation->start(&record, ribbonBar()->progressBar()))
        return false;
    m_pendingJob = &record;
    m_savingPanel = panel;
    holdCanvases(true);
    QEventLoop loop;
    m_saveLoop = &loop;
    // Ended by the job's completion, which may have come already.
    if (m_pendingJob == &record)
        loop.exec();
    m_saveLoop = nullptr;
    m_savingPanel = nullptr;
    if (record.failed || !guard)
        return false;
    document->fileWritten(target, componentsOnly);
    return true;
}

void MainWindow::showLoadError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, tr("File Load Error"), text, QMessageBox::Ok, QMessageBox::NoButton);
}
