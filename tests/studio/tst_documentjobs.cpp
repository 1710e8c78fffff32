// The studio's document jobs: new, open and import on the worker, the saves,
// and what keeps work from being lost (failed saves, closing modified
// documents, quitting during a job).

#include "StudioTestSupport.h"

#include "common/VHTest.h"
#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocument.h"
#include "design/document/StyleDocument.h"
#include "XdBoardFixture.h"
#include "design/import/xd/XdTestSupport.h"
#include "design/model/IStyleObjectTree.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonProgressBar.h"
#include "kavrin/ribbon/RibbonProgressOperation.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/StyleReaderProgress.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentLoaderData.h"
#include "studio/VHDocumentPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

// How far a job has come when a second request arrives.
enum JobStage { WorkerRuns, BeforeCompletion, WindowBuilt };

// The tests compare these strings with what the message boxes show, whole or in part, so a change
// of wording in the studio has to be made here as well.
const QString LoadErrorTitle = QStringLiteral("File Load Error");
const QString NotXd = QStringLiteral("Input file is not Adobe XD document");
const QString NotFigma = QStringLiteral("Input file is not Figma document");

// Answers the modal widgets that appear, one step per widget, in order, and
// logs what each one was. A widget beyond the steps is rejected and logged.
// Modal dialogs run their own loop, so a timer is the only way in.
class ModalScript
{
public:
    using Step = std::function<void(QWidget *)>;

    // Polling starts with construction, so a script has to exist before the call that opens the
    // dialog: that call blocks until the dialog is answered. The timer is a member, so polling
    // ends with the script's scope, and a dialog that appears later gets no answer.
    explicit ModalScript(QList<Step> steps = {}) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start();
    }

    // One entry per modal widget: "icon|title|text" for a message box, "file" for a file dialog,
    // the class name for anything else. An empty log therefore shows that no dialog came up while
    // the script ran.
    QStringList log;

    // Types path into a file dialog and accepts it (rejects it when path is
    // empty); appends what the dialog suggested to suggestions when given.
    static Step file(const QString &path, QStringList *suggestions = nullptr)
    {
        // The step keeps its own copy of path but only the pointer to suggestions, so that list
        // must outlive the script.
        return [path, suggestions](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            // "fileNameEdit" is the object name of the line edit in Qt's own widget file dialog. A
            // widget without it is rejected, so an unexpected dialog ends the wait instead of
            // blocking the test.
            auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!edit) {
                // Queued, here and in the other steps, because the step runs from a timer inside
                // the dialog's own event loop: poll() returns first and the dialog closes on a
                // later turn.
                QMetaObject::invokeMethod(widget, "reject", Qt::QueuedConnection);
                return;
            }
            // Read before setText() below replaces the text the dialog came up with.
            if (suggestions)
                suggestions->append(edit->text());
            if (path.isEmpty()) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                return;
            }
            edit->setText(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    }

    static Step button(QMessageBox::StandardButton which)
    {
        // Clicks the real button, so the caller gets the result a user's click would give. A box
        // without that button is rejected, and the failure then shows in the caller's result or in
        // the log.
        return [which](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QAbstractButton *target = box ? box->button(which) : nullptr;
            if (target)
                QMetaObject::invokeMethod(target, "click", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(widget, "reject", Qt::QueuedConnection);
        };
    }

private:
    void poll()
    {
        QWidget *widget = QApplication::activeModalWidget();
        // The timer fires again while an answered widget is still closing. Without the comparison
        // with m_last, the same dialog would be logged twice and would use up the step meant for
        // the next one.
        if (!widget || widget == m_last)
            return;
        m_last = widget;
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            const char *icon = box->icon() == QMessageBox::Critical   ? "critical"
                               : box->icon() == QMessageBox::Question ? "question"
                                                                      : "other";
            // loadError() builds the same "icon|title|text" form, so the two have to stay in step.
            log.append(QStringLiteral("%1|%2|%3").arg(QLatin1String(icon), box->windowTitle(), box->text()));
        } else if (qobject_cast<QFileDialog *>(widget)) {
            log.append(QStringLiteral("file"));
        } else {
            log.append(QString::fromLatin1(widget->metaObject()->className()));
        }
        if (m_next < m_steps.size())
            m_steps.at(m_next++)(widget);
        else
            QMetaObject::invokeMethod(widget, "reject", Qt::QueuedConnection);
    }

    QList<Step> m_steps;
    qsizetype m_next = 0;
    QTimer m_timer;
    // A QPointer turns null when the widget is destroyed, so a later dialog that happens to get
    // the same address still counts as new.
    QPointer<QWidget> m_last;
};

// The log entry that ModalScript writes for a critical box with the load error title and this
// text.
QString loadError(const QString &text)
{
    return QStringLiteral("critical|") + LoadErrorTitle + QLatin1Char('|') + text;
}

QUuid fixedUuid(uint n)
{
    // Only the first field varies with n, so ids are the same in each run and differ for different
    // n. addContent() uses seed and seed + 1, so seeds used on one document must be at least 2
    // apart: writeDesign() takes 1 and 2, and the tests add from 10, 20, 30 or 40.
    return QUuid(0x5eed0000u + n, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
}

// One artboard with a rectangle and an ellipse, made as one user command so
// that the document is modified.
void addContent(IStyleDocument *document, uint seed)
{
    // The artboard and both objects lie between beginCommand() and endCommand(), so one undo step
    // covers all three.
    document->beginCommand(48, QStringLiteral("Create Artboard 'Phone'"));
    const int index = document->addArtboard(QStringLiteral("Phone"), QSize(390, 844));
    const StyleObjectRef board = document->artboardAt(index);
    document->createObject(fixedUuid(seed), QUuid(), 9, board, -1, QStringLiteral("Header"));
    document->createObject(fixedUuid(seed + 1), QUuid(), 11, board, -1, QStringLiteral("Dot"));
    document->endCommand(false);
}

// Counts the object itself and everything below it: an artboard holding a rectangle and an ellipse
// gives 1 + 1 + 1 = 3.
int objectCount(IStyleDocument *document, StyleObjectRef object)
{
    int count = 1;
    const int children = document->childCount(object);
    for (int i = 0; i < children; ++i)
        count += objectCount(document, document->childAt(object, i));
    return count;
}

int objectCount(IStyleDocument *document)
{
    // The tree's root is counted too, so the tests use this number only to compare states of a
    // document, not as a number of shapes.
    return objectCount(document, document->objectTree()->root());
}

// Returns an empty array both for an empty file and for one that cannot be opened; callers that
// need content check for that themselves.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and write() took every byte.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A design file written by the document itself, as the studio saves it.
QString writeDesign(const QTemporaryDir &dir, const QString &name, bool compressed = false)
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    addContent(document.get(), 1);
    const QString path = dir.filePath(name);
    // An empty path reports a failed save, which callers can check before they use the file.
    return document->save(path, compressed, false) ? path : QString();
}

// Wraps a single rectangle in an XD file, enough for an import that succeeds. The name is free,
// and saveSuggestions() even passes ".xd", which has no base name.
QString writeXd(const QTemporaryDir &dir, const QString &name)
{
    return StudioTest::writeBoardXd(
        dir, name,
        QJsonArray{XdTest::rectNode("33333333-0000-4000-8000-0000000000a1", "Header", 375, 80,
                                    XdTest::solidStyle(20, 40, 200))});
}

// Counts the values that crossed to the bar's thread: each arrives as one
// queued call.
class QueuedCallCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A queued slot call reaches its receiver as a MetaCall event, while a direct call posts
        // none, so this counts only calls that went through the event queue. Returning false below
        // lets the call go on to the bar.
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

// How long a job may take before a wait gives up: a bound, not an expectation.
// A real sample's import takes seconds here and many times that on a machine
// busy with other work; a wait returns as soon as the job is done.
constexpr int JobWaitBound = 120000;

} // namespace

// Each test gets a new main window and a new temporary folder from init(). Jobs are stopped at a
// chosen point with two holds: one keeps the worker from running, the other keeps a finished job
// from being handed back to the window.
class tst_DocumentJobs : public QObject
{
    Q_OBJECT

private:
    // Empty after quitDuringJob(), which destroys the window itself, so cleanup() has to check it
    // before use.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;

    QMdiArea *area() const { return m_window->mdiArea(); }
    int windowCount() const { return int(area()->subWindowList().size()); }
    // Runs a request slot under a script and returns once its job is handed back.
    bool openThrough(void (MainWindow::*slot)(), const QString &path);

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void saveThenOpen_data();
    void saveThenOpen();
    void openWhileOpen_data();
    void openWhileOpen();
    void importSuffixTest_data();
    void importSuffixTest();
    void loadFailure_data();
    void loadFailure();
    void requestDuringJob_data();
    void requestDuringJob();
    void settingsWhileWindowBuilt_data();
    void settingsWhileWindowBuilt();
    void progressValues();
    void readerProgressCrossesOnce_data();
    void readerProgressCrossesOnce();
    void saveSuggestions_data();
    void saveSuggestions();
    void failedSave_data();
    void failedSave();
    void saveOnWorker_data();
    void saveOnWorker();
    void closeModified_data();
    void closeModified();
    void quitDuringJob();
    void realSamples_data();
    void realSamples();
};

bool tst_DocumentJobs::openThrough(void (MainWindow::*slot)(), const QString &path)
{
    // Success is measured as exactly one window more than now. That makes this helper unfit for a
    // file that is open already or fails to load: no window is added, and the wait runs to its
    // bound.
    const int before = windowCount();
    {
        // The script lives only for the request. The slot returns once the dialog is answered and
        // the job is started, so a log other than one "file" means the request was refused or
        // asked something else.
        ModalScript driver({ModalScript::file(path)});
        (m_window.get()->*slot)();
        if (driver.log != QStringList{QStringLiteral("file")})
            return false;
    }
    // Both conditions are needed: the job must be handed back and its window must be in the area,
    // since requestDuringJob() shows a moment when the job has ended but no window is there.
    return QTest::qWaitFor([&]() { return !m_window->pendingJob() && windowCount() == before + 1; }, JobWaitBound);
}

void tst_DocumentJobs::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    // Installed once before any window exists; cleanup() checks the collected messages after each
    // test.
    StudioTest::installMessageHandler();
}

void tst_DocumentJobs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // Painting, focus and activation depend on a window that is really on screen, so no test
    // starts before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_DocumentJobs::cleanup()
{
    // This hold is static and would outlast the window. A test that fails halfway returns without
    // releasing it, and the next test's job would then wait for ever.
    MainWindow::setJobWorkerHeld(false);
    if (m_window)
        m_window->setJobCompletionHeld(false);
    // Modified documents would ask on close: the tests leave them by deletion.
    m_window.reset();
    // The folder goes after the window: a job may still be reading a file in it, and
    // quitDuringJob() checks that destroying the window lets the job end first.
    m_dir.reset();
    StudioTest::checkMessages();
}

void tst_DocumentJobs::saveThenOpen_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

void tst_DocumentJobs::saveThenOpen()
{
    QFETCH(bool, compressed);
    const QString path = m_dir->filePath(QStringLiteral("a.design"));

    m_window->newDocument();
    VHDocumentPanel *created = m_window->activeDocumentPanel();
    QVERIFY(created);
    addContent(created->document(), 10);
    QVERIFY(m_window->isWindowModified());
    {
        ModalScript driver({ModalScript::file(path)});
        compressed ? m_window->saveDocumentAsCompressed() : m_window->saveDocumentAsXML();
        QCOMPARE(driver.log, QStringList{QStringLiteral("file")});
    }
    // No wait is needed, since a save slot returns only when the file is written and the panel has
    // taken over the new path.
    QCOMPARE(created->path(), path);
    QVERIFY(!m_window->isWindowModified());
    const QByteArray written = readFile(path);
    QVERIFY(!written.isEmpty());
    // Only the XML form begins with the XML declaration, so this tells which of the two formats
    // was written.
    QCOMPARE(written.startsWith("<?xml"), !compressed);

    // Closed first: a file still open would only be shown again.
    const int artboards = created->document()->artboardCount();
    // Counted now because the panel and its document go away with the window closed below.
    const int objects = objectCount(created->document());
    // No script runs here. The document has just been saved, so closing it asks nothing.
    area()->closeActiveSubWindow();
    QTRY_COMPARE(windowCount(), 0);
    QVERIFY(openThrough(&MainWindow::openDocument, path));
    VHDocumentPanel *opened = m_window->activeDocumentPanel();
    QVERIFY(opened);
    QCOMPARE(opened->path(), path);
    QCOMPARE(opened->document()->name(), QStringLiteral("a"));
    QCOMPARE(opened->document()->artboardCount(), artboards);
    QCOMPARE(objectCount(opened->document()), objects);

    // Save writes straight to the opened file, as XML whatever it was.
    QVERIFY(writeFile(path, "stale"));
    // A script without steps still logs every dialog, so the empty log below shows that Save asked
    // for no name. The document is unmodified at this point and the file holds only "stale", so
    // the XML found afterwards must come from this Save.
    ModalScript none;
    m_window->saveDocument();
    QCOMPARE(none.log, QStringList());
    QVERIFY(readFile(path).startsWith("<?xml"));
    QCOMPARE(opened->path(), path);
}

void tst_DocumentJobs::openWhileOpen_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("same name") << false;
    QTest::newRow("through a link") << true;
}

// Opening a file that a window already holds shows that window: a second
// document on the file would overwrite, when saved, what the first changed.
void tst_DocumentJobs::openWhileOpen()
{
    QFETCH(bool, throughLink);
    const QString path = writeDesign(*m_dir, QStringLiteral("shared.design"));
    QVERIFY(!path.isEmpty());
    QVERIFY(openThrough(&MainWindow::openDocument, path));
    VHDocumentPanel *first = m_window->activeDocumentPanel();
    QVERIFY(first);
    // The added objects exist only in memory. If the second request read the file again into this
    // window, the object count at the end would drop.
    addContent(first->document(), 20);
    const int objects = objectCount(first->document());
    // Makes another window active, so that finding the first panel active later proves that the
    // request brought it forward.
    m_window->newDocument();
    QVERIFY(m_window->activeDocumentPanel() != first);

    QString again = path;
    // The link has a different path but leads to the same file, so comparing path strings would
    // not find the open window. The panel must also keep the path it was opened with, not the
    // link's.
    if (throughLink) {
        again = m_dir->filePath(QStringLiteral("link.design"));
        QVERIFY(QFile::link(path, again));
    }
    const int windows = windowCount();
    {
        ModalScript driver({ModalScript::file(again)});
        m_window->openDocument();
        QCOMPARE(driver.log, QStringList{QStringLiteral("file")});
    }
    // Checked without waiting: showing the existing window starts no job at all.
    QVERIFY(!m_window->pendingJob());
    QCOMPARE(windowCount(), windows);
    QCOMPARE(m_window->activeDocumentPanel(), first);
    QCOMPARE(first->path(), path);
    QCOMPARE(objectCount(first->document()), objects);
    QVERIFY(m_window->isWindowModified());
}

void tst_DocumentJobs::importSuffixTest_data()
{
    // The rows pin down a loose test of the name: case does not matter (Board.XD passes), and
    // neither does text after the suffix (board.xdx, board.fig.bak). A name with neither suffix is
    // refused by both imports.
    QTest::addColumn<bool>("figma");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Board.XD") << false << QStringLiteral("Board.XD") << false;
    QTest::newRow("board.xdx") << false << QStringLiteral("board.xdx") << false;
    QTest::newRow("board.sketch as XD") << false << QStringLiteral("board.sketch") << true;
    QTest::newRow("board.fig.bak") << true << QStringLiteral("board.fig.bak") << false;
    QTest::newRow("board.sketch as Figma") << true << QStringLiteral("board.sketch") << true;
}

void tst_DocumentJobs::importSuffixTest()
{
    QFETCH(bool, figma);
    QFETCH(QString, fileName);
    QFETCH(bool, refused);
    // Not an archive: a file that passes the test starts a job, whose importer fails.
    const QString path = m_dir->filePath(fileName);
    QVERIFY(writeFile(path, "not an archive"));
    // Lives to the end of the test because the second step answers the error box, which comes
    // inside the slot for a refused name but only after the job for an accepted one.
    ModalScript driver({ModalScript::file(path), ModalScript::button(QMessageBox::Ok)});
    figma ? m_window->importDocumentFigma() : m_window->importDocumentAdobeXD();
    if (refused) {
        // Both dialogs have come and gone when the slot returns, and no job was started.
        QCOMPARE(driver.log, QStringList({QStringLiteral("file"), loadError(figma ? NotFigma : NotXd)}));
        QVERIFY(!m_window->pendingJob());
    } else {
        QVERIFY(QTest::qWaitFor([&]() { return driver.log.size() == 2; }, JobWaitBound));
        QVERIFY(driver.log.at(1).startsWith(QStringLiteral("critical|") + LoadErrorTitle));
        // The error must come from the importer. The suffix message here would mean that the file
        // was turned away before the job.
        QVERIFY(!driver.log.at(1).contains(figma ? NotFigma : NotXd));
        // The numbered line is followed by what is wrong, in plain words.
        const QString format = figma ? QStringLiteral("Figma") : QStringLiteral("Adobe XD");
        QVERIFY2(driver.log.at(1).endsWith(
                     QStringLiteral("\r\nThe file is no %1 file: %1 files are zip archives, and this one is not.\r\n")
                         .arg(format)),
                 qPrintable(driver.log.at(1)));
    }
    QTRY_VERIFY(!m_window->pendingJob());
    QCOMPARE(windowCount(), 0);
}

void tst_DocumentJobs::loadFailure_data()
{
    QTest::addColumn<QByteArray>("content");
    // Needed only until the bytes are read: the rows carry content, and loadFailure() writes it to
    // its own folder.
    const QTemporaryDir dir;
    const QByteArray good = readFile(writeDesign(dir, QStringLiteral("good.design")));
    // Also catches a failed write, since readFile() then returns nothing. With more than 200
    // bytes, half the file is a document broken off in the middle and not an empty one.
    QVERIFY(good.size() > 200);
    QTest::newRow("truncated") << good.left(good.size() / 2);
    // Well-formed XML, so here the parser is satisfied and the document itself has to refuse the
    // root element.
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?>\n<Drawing version=\"1.0\"/>\n");
}

void tst_DocumentJobs::loadFailure()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir->filePath(QStringLiteral("bad.design"));
    QVERIFY(writeFile(path, content));
    // The expected text is taken from a plain StyleDocument that opens the same file, so the test
    // checks that the studio passes the message on unchanged and does not fix its wording.
    QString expected;
    {
        StyleDocument reference;
        QVERIFY(!reference.open(path, expected, nullptr));
        QVERIFY(!expected.isEmpty());
    }

    // Held before the request, so that the record can be examined while the job is certain not to
    // have run.
    MainWindow::setJobWorkerHeld(true);
    ModalScript driver({ModalScript::file(path), ModalScript::button(QMessageBox::Ok)});
    m_window->openDocument();
    // The record is read again below after pendingJob() has turned null, so the test relies on the
    // record outliving its job.
    const VHDocumentLoaderData *record = m_window->pendingJob();
    QVERIFY(record);
    QVERIFY(record->document);
    // Canvases keep their background work back while the job runs.
    QVERIFY(VHDocumentEditor::isBackgroundWorkHeld());
    MainWindow::setJobWorkerHeld(false);
    QVERIFY(QTest::qWaitFor([&]() { return driver.log.size() == 2; }, JobWaitBound));
    QCOMPARE(driver.log.at(1), loadError(expected));
    QVERIFY(!m_window->pendingJob());
    QVERIFY(!VHDocumentEditor::isBackgroundWorkHeld());
    // A failed load leaves no document behind in the record, and no window is made for it.
    QVERIFY(!record->document);
    QCOMPARE(windowCount(), 0);
}

void tst_DocumentJobs::requestDuringJob_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("request");
    const char *names[] = {"Open", "Adobe XD", "Figma"};
    // Nine rows: three requests at each of three stages. The request number is an index into names
    // here and into the requests array in the test, so both must keep the same order.
    for (int request = 0; request < 3; ++request) {
        QTest::addRow("%s while the worker runs", names[request]) << int(WorkerRuns) << request;
        QTest::addRow("%s before the completion", names[request]) << int(BeforeCompletion) << request;
        QTest::addRow("%s while the window is built", names[request]) << int(WindowBuilt) << request;
    }
}

void tst_DocumentJobs::requestDuringJob()
{
    QFETCH(int, stage);
    QFETCH(int, request);
    const QString path = writeDesign(*m_dir, QStringLiteral("a.design"));
    QVERIFY(!path.isEmpty());

    // With the worker held, the job is stopped before it has run. With the completion held, the
    // worker finishes but the window does not take the result. Both later stages start from the
    // second state.
    const bool workerEnded = stage != WorkerRuns;
    if (workerEnded)
        m_window->setJobCompletionHeld(true);
    else
        MainWindow::setJobWorkerHeld(true);
    // Created before the job starts, so the signal cannot be missed.
    QSignalSpy completed(m_window->progressOperation(), &Kavrin::RibbonProgressOperation::completed);
    {
        ModalScript driver({ModalScript::file(path)});
        m_window->openDocument();
        QCOMPARE(driver.log, QStringList{QStringLiteral("file")});
    }
    const VHDocumentLoaderData *record = m_window->pendingJob();
    QVERIFY(record);
    // Kept to compare at the end: the opened panel must hold this very object, which shows that
    // the job was neither restarted nor its document replaced.
    StyleDocument *document = record->document;
    QVERIFY(document);
    if (workerEnded)
        QTRY_COMPARE(completed.count(), 1); // and held
    if (stage == WindowBuilt) {
        // The hand-back starts the window; the rest of it waits for the event loop.
        m_window->setJobCompletionHeld(false);
        QVERIFY(!record->document);
        QCOMPARE(windowCount(), 0);
    }

    {
        // The refused request must not even show its file dialog. Had it done so, the slot would
        // block in the dialog's loop and this script would log it.
        ModalScript none;
        void (MainWindow::*requests[])() = {&MainWindow::openDocument, &MainWindow::importDocumentAdobeXD,
                                            &MainWindow::importDocumentFigma};
        (m_window.get()->*requests[request])();
        QCOMPARE(none.log, QStringList());
    }
    // The same record, file name and document as before: the second request left the running job
    // alone.
    QCOMPARE(m_window->pendingJob(), record);
    QVERIFY(VHDocumentEditor::isBackgroundWorkHeld());
    // Once the window is begun, its panel holds the document.
    QCOMPARE(record->document, stage == WindowBuilt ? static_cast<StyleDocument *>(nullptr) : document);
    QCOMPARE(record->fileName, path);

    // New is never blocked.
    m_window->newDocument();
    // Only the new document's window is counted, even in the stage where the opened one is already
    // begun.
    QCOMPARE(windowCount(), 1);

    // Both holds are released whatever the stage was, so the job can go on from wherever it
    // stopped.
    MainWindow::setJobWorkerHeld(false);
    m_window->setJobCompletionHeld(false);
    QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 2, JobWaitBound);
    QVERIFY(!m_window->pendingJob());
    QVERIFY(!VHDocumentEditor::isBackgroundWorkHeld());
    QCOMPARE(m_window->activeDocumentPanel()->path(), path);
    QCOMPARE(m_window->activeDocumentPanel()->document(), static_cast<IStyleDocument *>(document));
}

void tst_DocumentJobs::settingsWhileWindowBuilt_data()
{
    QTest::addColumn<int>("turns");
    // Six rows, from a change directly after the hand-back to one after five turns, so that the
    // steps of building the window are covered without the test knowing how many there are.
    for (int turns = 0; turns <= 5; ++turns)
        QTest::addRow("after %d turns of the hand-back", turns) << turns;
}

void tst_DocumentJobs::settingsWhileWindowBuilt()
{
    // The opened window is built over a few turns of the event loop; a
    // settings change at any of them reaches it as it reaches shown windows.
    QFETCH(int, turns);
    const QString path = writeDesign(*m_dir, QStringLiteral("a.design"));
    QVERIFY(!path.isEmpty());
    // Holding the completion gives a fixed starting point: the turns are counted from the release
    // below and not from whenever the worker happens to end.
    m_window->setJobCompletionHeld(true);
    QSignalSpy completed(m_window->progressOperation(), &Kavrin::RibbonProgressOperation::completed);
    {
        ModalScript driver({ModalScript::file(path)});
        m_window->openDocument();
        QCOMPARE(driver.log, QStringList{QStringLiteral("file")});
    }
    QTRY_COMPARE(completed.count(), 1); // and held
    m_window->setJobCompletionHeld(false);
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
    SDApplicationSettings *settings = m_window->settings();
    // Derived from the current size, so it is certain to be a change whatever the settings hold.
    const double size = settings->gridSize() + 3.0;
    settings->setGridSize(size);
    // In the rows with more turns the window may be finished before the setting changes; the
    // condition and the checks below hold for both cases.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->pendingJob() && windowCount() == 1, JobWaitBound);
    VHDocumentPanel *panel = m_window->activeDocumentPanel();
    QVERIFY(panel);
    QCOMPARE(panel->path(), path);
    QCOMPARE(panel->documentEditor()->gridSize(), size);
}

void tst_DocumentJobs::progressValues()
{
    Kavrin::RibbonProgressBar *bar = m_window->ribbonBar()->progressBar();
    QVERIFY(bar);
    // The second run checks that the bar starts again at 0 after a job has already filled it.
    for (int run = 0; run < 2; ++run) {
        // A file of its own each run: a file open already is not read again.
        const QString path = writeDesign(*m_dir, QStringLiteral("run%1.design").arg(run));
        QList<int> values;
        QueuedCallCounter crossings;
        bar->installEventFilter(&crossings);
        // The lambda refers to values, which lives for one run only, so the connection is kept and
        // cut before the run ends.
        const QMetaObject::Connection connection =
            connect(bar, &QProgressBar::valueChanged, this, [&values](int value) { values.append(value); });
        QVERIFY(openThrough(&MainWindow::openDocument, path));
        // The last value may still be in the queue when the window is there, so 100 is waited for
        // and not just compared.
        QTRY_VERIFY(!values.isEmpty() && values.last() == 100);
        disconnect(connection);
        bar->removeEventFilter(&crossings);
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.count(100), 1);
        // Every value that crossed threads was a new one.
        QCOMPARE(crossings.count, int(values.size()));
    }
}

void tst_DocumentJobs::readerProgressCrossesOnce_data()
{
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<QList<int>>("shown");
    // Seven reports become three calls, as each repeat of the value just before is dropped.
    QTest::newRow("repeats") << QList<int>{0, 0, 40, 40, 40, 100, 100} << QList<int>{0, 40, 100};
    // Only the previous value matters: the second 10 follows 20 and is sent again, while the third
    // repeats the one before it and is not.
    QTest::newRow("back and forth") << QList<int>{10, 20, 10, 10} << QList<int>{10, 20, 10};
}

void tst_DocumentJobs::readerProgressCrossesOnce()
{
    QFETCH(QList<int>, reported);
    QFETCH(QList<int>, shown);
    Kavrin::RibbonProgressBar bar;
    // After reset() a QProgressBar's value lies below its minimum, so a first report of 0 still
    // counts as a change and is signalled.
    bar.reset();
    QList<int> values;
    connect(&bar, &QProgressBar::valueChanged, this, [&values](int value) { values.append(value); });
    QueuedCallCounter crossings;
    bar.installEventFilter(&crossings);
    // The reader's progress object is made and used on the worker, while the bar belongs to the
    // test's thread, as in a real job. The bar is declared before the worker and so outlives it.
    std::unique_ptr<QThread> worker(QThread::create([&bar, reported]() {
        StyleReaderProgress progress(&bar);
        for (int value : reported)
            progress.setProgress(value);
    }));
    worker->start();
    // This wait does not run the event loop, so the calls pile up until the QTRY_COMPARE below
    // delivers them. It also means that reporting must not wait for the bar's thread to answer.
    QVERIFY(worker->wait(5000));
    QTRY_COMPARE(values, shown);
    QCOMPARE(crossings.count, int(shown.size()));
}

void tst_DocumentJobs::saveSuggestions_data()
{
    QTest::addColumn<QString>("source"); // empty: a new document
    QTest::addColumn<bool>("components");
    QTest::addColumn<QString>("suggestedName");
    QTest::addColumn<QString>("suggestedDir"); // relative to the test folder
    // An empty suggestedDir stands for the test folder. The name is the source's base name with
    // the new suffix; where that base name is empty, as for ".xd", a default name takes its place.
    QTest::newRow("new document") << QString() << false << QStringLiteral("Design Document.design")
                                  << QStringLiteral("/");
    QTest::newRow("imported board.xd") << QStringLiteral("board.xd") << false
                                       << QStringLiteral("board.design") << QString();
    QTest::newRow("imported without a name") << QStringLiteral(".xd") << false
                                             << QStringLiteral("Untitled Design Document.design") << QString();
    QTest::newRow("components of a.design") << QStringLiteral("a.design") << true
                                            << QStringLiteral("a.co-design") << QString();
}

void tst_DocumentJobs::saveSuggestions()
{
    QFETCH(QString, source);
    QFETCH(bool, components);
    QFETCH(QString, suggestedName);
    QFETCH(QString, suggestedDir);
    // Made absolute because it is compared with the absolute path the dialog reports.
    const QString dirPath = QFileInfo(m_dir->path()).absoluteFilePath();
    QString pathBefore;
    if (source.isEmpty()) {
        m_window->newDocument();
    } else if (source.endsWith(QLatin1String(".xd"))) {
        QVERIFY(openThrough(&MainWindow::importDocumentAdobeXD, writeXd(*m_dir, source)));
        // An imported document's path is the folder of its source and not the source file, so Save
        // has to ask for a name and cannot write over the .xd file.
        pathBefore = dirPath;
    } else {
        pathBefore = writeDesign(*m_dir, source);
        QVERIFY(openThrough(&MainWindow::openDocument, pathBefore));
    }
    VHDocumentPanel *panel = m_window->activeDocumentPanel();
    QVERIFY(panel);
    QCOMPARE(panel->path(), pathBefore);
    // Modified on purpose, so that the check after the cancelled dialog can show that the change
    // still counts as unsaved.
    addContent(panel->document(), 20);

    QString shownDir;
    QStringList suggestions;
    {
        // The folder must be read while the dialog is open. The wrapped step then records the
        // suggested name and, because its path is empty, cancels.
        ModalScript driver({[&](QWidget *widget) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget))
                shownDir = dialog->directory().absolutePath();
            ModalScript::file(QString(), &suggestions)(widget);
        }});
        // Save brings up the dialog in these rows because neither a new nor an imported document
        // has a design file yet; the row that does have one saves its components instead.
        components ? m_window->saveComponentsAsXML() : m_window->saveDocument();
        QCOMPARE(driver.log, QStringList{QStringLiteral("file")});
    }
    QCOMPARE(suggestions, QStringList{suggestedName});
    QCOMPARE(shownDir, suggestedDir.isEmpty() ? dirPath : suggestedDir);
    // A cancelled dialog changes nothing.
    QCOMPARE(panel->path(), pathBefore);
    QVERIFY(m_window->isWindowModified());

    if (components) {
        // Saving the components keeps the document's path, and its artboards
        // still count as unsaved.
        const QString target = m_dir->filePath(QStringLiteral("a.co-design"));
        ModalScript answer({ModalScript::file(target)});
        m_window->saveComponentsAsXML();
        QCOMPARE(answer.log, QStringList{QStringLiteral("file")});
        QVERIFY(QFileInfo(target).isFile());
        QCOMPARE(panel->path(), pathBefore);
        QVERIFY(panel->document()->isModified());
        QVERIFY(m_window->isWindowModified());
    }
}

void tst_DocumentJobs::failedSave_data()
{
    QTest::addColumn<int>("setup"); // 0 none, 1 file size limit, 2 the file replaced by a directory
    QTest::addColumn<bool>("components");
    QTest::addColumn<QString>("answer"); // typed into the save dialog; empty: no dialog expected
    QTest::newRow("disk limit, Save") << 1 << false << QString();
    // With a directory at the document's path, Save asks for a name, as it does for an imported
    // document whose path is a folder. The name typed in lies in a folder that does not exist, so
    // that save fails too.
    QTest::newRow("directory in the way, Save") << 2 << false << QStringLiteral("missing/a.design");
    QTest::newRow("components to a missing folder") << 0 << true << QStringLiteral("missing/a.co-design");
}

void tst_DocumentJobs::failedSave()
{
    QFETCH(int, setup);
    QFETCH(bool, components);
    QFETCH(QString, answer);
    const QString path = writeDesign(*m_dir, QStringLiteral("a.design"));
    QVERIFY(openThrough(&MainWindow::openDocument, path));
    VHDocumentPanel *panel = m_window->activeDocumentPanel();
    addContent(panel->document(), 30);
    QVERIFY(m_window->isWindowModified());
    const QByteArray before = readFile(path);
    if (setup == 2) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    }
    // Taken after the setup and with hidden files included, so that a partly written or temporary
    // file left behind by the failed save would show as an extra entry.
    const QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QList<ModalScript::Step> steps;
    if (!answer.isEmpty())
        steps.append(ModalScript::file(m_dir->filePath(answer)));
    // The error box comes last in every row, after the file dialog if there is one.
    steps.append(ModalScript::button(QMessageBox::Ok));
    ModalScript driver(steps);
    rlimit saved{};
    void (*savedHandler)(int) = SIG_DFL;
    if (setup == 1) {
        // The new file cannot grow past a few bytes, as on a full disk.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error that the save can report.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        tight.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    components ? m_window->saveComponentsAsXML() : m_window->saveDocument();
    // The limit covers the whole process and a failed check returns from the test at once, so both
    // settings are restored before anything is checked.
    if (setup == 1) {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    // As many dialogs as steps: the error was shown once, and a file dialog came up only where one
    // was expected.
    QCOMPARE(driver.log.size(), steps.size());
    if (!answer.isEmpty())
        QCOMPARE(driver.log.first(), QStringLiteral("file"));
    QVERIFY2(driver.log.last().startsWith(QStringLiteral("critical|File Save Error|")), qPrintable(driver.log.last()));

    QCOMPARE(panel->path(), path);
    QVERIFY(panel->document()->isModified());
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    // The save must not touch what was there: the directory stays empty, or the old file keeps
    // every byte, which rules out truncating it before the new content is complete.
    if (setup == 2)
        QVERIFY(QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    else
        QCOMPARE(readFile(path), before);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only counts; returning false lets the widget paint as usual.
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void tst_DocumentJobs::saveOnWorker_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::newRow("Save, XML to the opened file") << false;
    QTest::newRow("Save As, Fast Infoset") << true;
}

// The file is written on the job's worker: meanwhile the window repaints and
// shows progress, and neither takes an edit nor closes; the file written is
// the one the document writes by itself.
void tst_DocumentJobs::saveOnWorker()
{
    QFETCH(bool, compressed);
    const QString path = writeDesign(*m_dir, QStringLiteral("a.design"));
    QVERIFY(openThrough(&MainWindow::openDocument, path));
    VHDocumentPanel *panel = m_window->activeDocumentPanel();
    QVERIFY(panel);
    IStyleDocument *document = panel->document();
    addContent(document, 40);
    // The artboard just added is the last one, and its first child is the rectangle. Selecting it
    // gives the Delete key something to remove.
    const StyleObjectRef board = document->artboardAt(document->artboardCount() - 1);
    document->select(document->childAt(board, 0));
    QVERIFY(document->selectedObject());
    const QString target = compressed ? m_dir->filePath(QStringLiteral("b.design")) : path;
    const QString reference = m_dir->filePath(QStringLiteral("reference.design"));
    // Written with the same format before the save begins, to be compared byte for byte later. It
    // leaves the document modified, as the check below confirms.
    QVERIFY(dynamic_cast<StyleDocument *>(document)->writeFile(reference, compressed, false, nullptr));
    const int objects = objectCount(document);
    const int historyIndex = document->history()->index();
    QVERIFY(m_window->isWindowModified());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    VHDocumentEditor *canvas = panel->documentEditor();
    QVERIFY(canvas);
    Kavrin::RibbonProgressBar *bar = m_window->ribbonBar()->progressBar();
    // A value other than 0 and 100, so that the 100 found at the end must come from this save.
    bar->setValue(50);

    // The save slot runs the event loop while it waits for the worker, which is how the probe gets
    // in. The worker stays held until the probe releases it, so all of the probe's checks happen
    // during the save.
    MainWindow::setJobWorkerHeld(true);
    bool during = false;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, this, [&]() {
        // Inside the save, once it has started: the worker waits, the window is alive.
        if (!m_window->savingPanel() || during)
            return;
        // Stopped first, because the waits and key clicks below run the event loop and would
        // otherwise start the probe a second time inside itself.
        probe.stop();
        // A failed check returns from the lambda at once. Releasing by scope lets the save end in
        // that case too; otherwise the slot below would not return.
        QScopeGuard release([]() { MainWindow::setJobWorkerHeld(false); });
        QCOMPARE(m_window->savingPanel(), panel);
        QVERIFY(m_window->pendingJob() && m_window->pendingJob()->isSave());
        QVERIFY(m_window->progressOperation()->isRunning());
        QVERIFY(bar->isVisible());
        PaintCounter paints;
        bar->installEventFilter(&paints);
        // update() only schedules a paint, so a paint that arrives shows that the window's event
        // loop is running during the save.
        bar->update();
        QTRY_VERIFY(paints.count > 0);
        bar->removeEventFilter(&paints);
        // No edit reaches the document: neither the Delete of the selected
        // object on the canvas nor Undo anywhere in the window.
        canvas->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(canvas, Qt::Key_Delete);
        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, canvas->viewport()->rect().center());
        QCOMPARE(objectCount(document), objects);
        QCOMPARE(document->history()->index(), historyIndex);
        // Neither the document's window nor the studio closes.
        QVERIFY(!panel->parentWidget()->close());
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        QCOMPARE(windowCount(), 1);
        // Set last, so it stays false if the save was over before the probe ran or if any check
        // above failed.
        during = true;
    });
    probe.start();
    {
        ModalScript driver(compressed ? QList<ModalScript::Step>{ModalScript::file(target)} : QList<ModalScript::Step>{});
        compressed ? m_window->saveDocumentAsCompressed() : m_window->saveDocument();
        QCOMPARE(driver.log, compressed ? QStringList{QStringLiteral("file")} : QStringList());
    }
    QVERIFY(during);
    QVERIFY(!m_window->savingPanel());
    QVERIFY(!m_window->pendingJob());
    QVERIFY(!VHDocumentEditor::isBackgroundWorkHeld());
    QCOMPARE(bar->value(), 100);
    // The worker's file must equal the one written directly, so saving through a job changes
    // nothing in the content.
    QCOMPARE(readFile(target), readFile(reference));
    QCOMPARE(panel->path(), target);
    QVERIFY(!document->isModified());
    QVERIFY(!m_window->isWindowModified());
    QCOMPARE(document->name(), QFileInfo(target).baseName());

    // The window takes input again: the same keys now delete and undo.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    canvas->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(canvas, Qt::Key_Delete);
    // The rectangle has no children, so deleting it lowers the count by exactly one, and the undo
    // below brings it back.
    QCOMPARE(objectCount(document), objects - 1);
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(objectCount(document), objects);
}

void tst_DocumentJobs::closeModified_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<bool>("modified");
    // Each entry becomes one ModalScript step, in the order in which the dialogs are expected.
    QTest::addColumn<QStringList>("script"); // "save", "discard", "cancel", "file:<name>", "file:", "ok"
    QTest::addColumn<QStringList>("seen");   // "question", "file", "error"
    QTest::addColumn<bool>("closed");
    const QStringList none;
    QTest::newRow("unmodified") << true << false << none << none << true;
    QTest::newRow("cancel") << true << true << QStringList{"cancel"} << QStringList{"question"} << false;
    QTest::newRow("discard") << true << true << QStringList{"discard"} << QStringList{"question"} << true;
    QTest::newRow("save to its file") << true << true << QStringList{"save"} << QStringList{"question"} << true;
    QTest::newRow("save a new document")
        << false << true << QStringList{"save", "file:new.design"} << QStringList{"question", "file"} << true;
    QTest::newRow("save dialog cancelled")
        << false << true << QStringList{"save", "file:"} << QStringList{"question", "file"} << false;
    QTest::newRow("save fails") << false << true << QStringList{"save", "file:missing/new.design", "ok"}
                                << QStringList{"question", "file", "error"} << false;
}

void tst_DocumentJobs::closeModified()
{
    QFETCH(bool, hasFile);
    QFETCH(bool, modified);
    QFETCH(QStringList, script);
    QFETCH(QStringList, seen);
    QFETCH(bool, closed);
    QString path;
    if (hasFile) {
        path = writeDesign(*m_dir, QStringLiteral("a.design"));
        QVERIFY(openThrough(&MainWindow::openDocument, path));
    } else {
        m_window->newDocument();
    }
    VHDocumentPanel *panel = m_window->activeDocumentPanel();
    QVERIFY(panel);
    if (modified)
        addContent(panel->document(), 40);
    const QByteArray before = hasFile ? readFile(path) : QByteArray();

    // Read before the close, since the document may be gone when the question's text is checked.
    const QString name = panel->document()->name();
    QList<ModalScript::Step> steps;
    // For "file:new.design" the text after the 5 characters of "file:" is the name; a bare "file:"
    // gives an empty path, which cancels the dialog.
    for (const QString &step : script) {
        if (step == QLatin1String("save"))
            steps.append(ModalScript::button(QMessageBox::Save));
        else if (step == QLatin1String("discard"))
            steps.append(ModalScript::button(QMessageBox::Discard));
        else if (step == QLatin1String("cancel"))
            steps.append(ModalScript::button(QMessageBox::Cancel));
        else if (step == QLatin1String("ok"))
            steps.append(ModalScript::button(QMessageBox::Ok));
        else if (step.startsWith(QLatin1String("file:")))
            steps.append(ModalScript::file(step.size() > 5 ? m_dir->filePath(step.mid(5)) : QString()));
    }
    // Turns null when the panel is destroyed, so the test can see that a closed window is really
    // deleted and not just hidden.
    QPointer<VHDocumentPanel> watched(panel);
    QStringList log;
    {
        ModalScript driver(steps);
        // close() returns after the question, and any save it led to, is finished, so its result
        // already tells whether the window agreed.
        QCOMPARE(area()->subWindowList().first()->close(), closed);
        log = driver.log;
    }
    // Reduces each log entry to its kind, so the rows need not spell out titles and texts.
    QStringList kinds;
    for (const QString &entry : log)
        kinds.append(entry == QLatin1String("file")                ? QStringLiteral("file")
                     : entry.startsWith(QLatin1String("question|")) ? QStringLiteral("question")
                     : entry.startsWith(QLatin1String("critical|")) ? QStringLiteral("error")
                                                                     : entry);
    QCOMPARE(kinds, seen);
    if (!seen.isEmpty())
        QVERIFY(log.first().contains(QLatin1Char('"') + name + QLatin1Char('"')));
    QTRY_COMPARE(windowCount(), closed ? 0 : 1);
    QTRY_COMPARE(watched.isNull(), closed);

    if (script.value(0) == QLatin1String("save") && closed) {
        const QString target = hasFile ? path : m_dir->filePath(QStringLiteral("new.design"));
        StyleDocument reopened;
        QString error;
        QVERIFY2(reopened.open(target, error, nullptr), qPrintable(error));
        // A document starts with one artboard and addContent() adds one, so the saved new document
        // has 2. The file from writeDesign() already had 2, and the change made here brings it to
        // 3.
        QCOMPARE(reopened.artboardCount(), hasFile ? 3 : 2);
    } else if (hasFile) {
        // Reached with a file only when it was not saved (unmodified, cancel, discard), so its
        // bytes must be the old ones.
        QCOMPARE(readFile(path), before);
    }

    if (!closed) {
        // A window that refuses keeps the main window open; Discard lets both go.
        {
            // Closing the main window asks again about the document that stayed open, and a single
            // Cancel is enough to stop it.
            ModalScript refuse({ModalScript::button(QMessageBox::Cancel)});
            QVERIFY(!m_window->close());
            QCOMPARE(refuse.log.size(), 1);
        }
        QCOMPARE(windowCount(), 1);
        QVERIFY(m_window->isVisible());
        ModalScript discard({ModalScript::button(QMessageBox::Discard)});
        QVERIFY(m_window->close());
        QCOMPARE(discard.log.size(), 1);
        QCOMPARE(windowCount(), 0);
    }
}

void tst_DocumentJobs::quitDuringJob()
{
    // A file that fails to load: the record then shows that the job ran to
    // its end before the window was gone.
    const QString path = m_dir->filePath(QStringLiteral("bad.design"));
    QVERIFY(writeFile(path, "<?xml version=\"1.0\"?>\n<Drawing/>\n"));
    // Keeps the job from having run when the window is destroyed below.
    MainWindow::setJobWorkerHeld(true);
    {
        ModalScript driver({ModalScript::file(path)});
        m_window->openDocument();
        QCOMPARE(driver.log, QStringList{QStringLiteral("file")});
    }
    // Read again after the window is destroyed, so the test relies on the record outliving the
    // window as well as the job.
    const VHDocumentLoaderData *record = m_window->pendingJob();
    QVERIFY(record && record->document);
    QVERIFY(m_window->progressOperation()->isRunning());
    QVERIFY(!record->failed);

    // The worker is still held here. The checks below pass only if the destruction lets the job
    // run to its end and waits for it.
    m_window.reset();
    QVERIFY(!record->document);
    QVERIFY(record->failed);
    QVERIFY(!record->errorText.isEmpty());
    // The worker ended inside the window's destruction, so a completion for
    // the window that is gone would already be posted: delivered here, it
    // would show a load error or take the record's state back.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!record->document);
    QVERIFY(record->failed);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A load error shown for the vanished window would be a visible top-level widget.
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *w) { return w->isVisible(); }));
}

void tst_DocumentJobs::realSamples_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("figma");
    QTest::newRow("figma") << QStringLiteral("shapes-sample.fig") << true;
    QTest::newRow("adobe xd") << QStringLiteral("single-artboard.xd") << false;
}

void tst_DocumentJobs::realSamples()
{
    QFETCH(QString, sample);
    QFETCH(bool, figma);
    // The samples may be absent on a machine; the test is then skipped instead of failing.
    const QString path = VHTest::realSample(sample);
    if (!QFileInfo::exists(path))
        VH_SKIP_MISSING(QStringLiteral("the real sample %1 is missing").arg(sample));
    QVERIFY(openThrough(figma ? &MainWindow::importDocumentFigma : &MainWindow::importDocumentAdobeXD, path));
    VHDocumentPanel *panel = m_window->activeDocumentPanel();
    QVERIFY(panel);
    // As with any import, the path is the folder of the source file, while the document takes its
    // name from the file.
    QCOMPARE(panel->path(), QFileInfo(path).absolutePath());
    IStyleDocument *document = panel->document();
    QCOMPARE(document->name(), QFileInfo(path).baseName());
    QVERIFY(document->artboardCount() > 0);
    // Each artboard's count includes the artboard itself, hence the 1 taken off in the loop: an
    // artboard with 4 objects in it adds 5 - 1 = 4.
    int shapes = 0;
    for (int i = 0; i < document->artboardCount(); ++i)
        shapes += objectCount(document, document->artboardAt(i)) - 1;
    QVERIFY(shapes > 0);
    QVERIFY(panel->isVisible());
}

// Supplies main() with an application object and runs the slots above. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_DocumentJobs)
#include "tst_documentjobs.moc"
