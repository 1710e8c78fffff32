/*
 * Tests an operation that runs one job at a time on a worker thread and reports back on the GUI
 * thread, together with the progress bar it feeds. The job tests hand a Job to start, a directly
 * connected Worker does it on the operation's thread, and the two sides meet through the job's
 * semaphores, the completed signal or the end of the thread. Further tests cover the bar alone:
 * updates from another thread, size and painting. A message handler installed around each test
 * turns Qt warnings into failures.
 */
#include "kavrin/ribbon/RibbonProgressBar.h"
#include "kavrin/ribbon/RibbonProgressData.h"
#include "kavrin/ribbon/RibbonProgressOperation.h"

#include <QMetaMethod>
#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <QtWidgets>

#include <atomic>
#include <memory>

using namespace Kavrin;

namespace {

// Any message of warning level or above during a test is a failure: thread
// affinity mistakes show up only as such warnings.
QtMessageHandler previousHandler = nullptr;
std::atomic<int> warningCount{0};
QString firstWarning;
// Guards firstWarning, since messages can come from the worker thread as well as the GUI thread.
QMutex warningMutex;

void failOnWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&warningMutex);
        // Counting and storing under one lock makes sure the stored text belongs to the message
        // that found the count at 0.
        if (warningCount++ == 0)
            firstWarning = message;
    }
    previousHandler(type, context, message);
}

// The record given to start, extended with what the worker is told to do and what it reports. The
// plain fields need no lock: the test sets them before start and reads the results after
// completed, stop or the operation's destructor.
struct Job : RibbonProgressData
{
    QThread *thread = nullptr;
    // The worker releases entered once it is inside run; the test releases the other semaphore to
    // let a job with blocks set finish.
    QSemaphore entered;
    QSemaphore release;
    bool blocks = false;
    bool waitForInterruption = false;
    bool interrupted = false;
    QList<int> values;
};

// Does the job on the worker, as the studio's receivers do.
class Worker : public QObject
{
    Q_OBJECT
public:
    int executed = 0;

public slots:
    // The tests connect this slot directly, so it runs on the thread that emits execute although
    // the Worker belongs to the GUI thread. On the GUI thread, waiting here for a semaphore or an
    // interruption would stall the test that has to provide it.
    void run(Kavrin::RibbonProgressData *data, Kavrin::RibbonProgressBar *bar)
    {
        ++executed;
        auto *job = static_cast<Job *>(data);
        job->thread = QThread::currentThread();
        job->entered.release();
        for (int value : job->values)
            bar->setValueSafe(value);
        if (job->blocks)
            job->release.acquire();
        if (job->waitForInterruption) {
            while (!QThread::currentThread()->isInterruptionRequested())
                QThread::msleep(1);
            job->interrupted = true;
        }
    }
};

} // namespace

class TestRibbonProgress : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        warningCount = 0;
        firstWarning.clear();
        previousHandler = qInstallMessageHandler(failOnWarnings);
    }

    void cleanup()
    {
        // Restored before the check, because QVERIFY2 returns at once on failure and would leave
        // the handler installed.
        qInstallMessageHandler(previousHandler);
        QVERIFY2(warningCount == 0, qPrintable(firstWarning));
    }

    void metaObject()
    {
        const QMetaObject &meta = RibbonProgressOperation::staticMetaObject;
        QCOMPARE(meta.className(), "Kavrin::RibbonProgressOperation");
        // The class's own methods start at methodOffset, signals first and in order of
        // declaration, so execute must stay declared ahead of completed, with nothing before or
        // between them.
        const QMetaMethod execute = meta.method(meta.methodOffset());
        const QMetaMethod completed = meta.method(meta.methodOffset() + 1);
        QCOMPARE(execute.methodSignature(), QByteArray("execute(RibbonProgressData*,RibbonProgressBar*)"));
        QCOMPARE(execute.parameterNames(), (QList<QByteArray>{"data", "progressBar"}));
        QCOMPARE(completed.methodSignature(), QByteArray("completed(RibbonProgressData*)"));
        QVERIFY(RibbonProgressBar::staticMetaObject.indexOfSlot("setValueSafe(int)") >= 0);
    }

    // execute on the worker, completed on the GUI thread with the same record,
    // progress values arriving in order through the bar's thread.
    void runsOneJob()
    {
        RibbonProgressOperation operation;
        RibbonProgressBar bar;
        Worker worker;
        connect(&operation, &RibbonProgressOperation::execute, &worker, &Worker::run, Qt::DirectConnection);
        QList<RibbonProgressData *> completed;
        QList<QThread *> completedThreads;
        connect(&operation, &RibbonProgressOperation::completed, this, [&](RibbonProgressData *data) {
            completed.append(data);
            completedThreads.append(QThread::currentThread());
        });
        QList<int> seen;
        connect(&bar, &QProgressBar::valueChanged, this, [&seen](int value) { seen.append(value); });

        Job job;
        // valueChanged is sent only on a change, so the values differ from one another and from a
        // fresh bar's, and lie inside the default range of 0 to 100.
        job.values = {10, 40, 70, 100};
        QVERIFY(operation.start(&job, &bar));
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(completed.at(0), &job);
        QCOMPARE(completedThreads.at(0), QThread::currentThread());
        QVERIFY(job.thread && job.thread != QThread::currentThread());
        QCOMPARE(worker.executed, 1);
        // Compared without another wait: all four values must have reached the bar before
        // completed was delivered.
        QCOMPARE(seen, job.values);
        QVERIFY(!operation.isRunning());

        // Idle again and holding nothing: the next job runs as well.
        Job second;
        QVERIFY(operation.start(&second, &bar));
        QTRY_COMPARE(completed.size(), 2);
        QCOMPARE(completed.at(1), &second);
    }

    void refusesWhileBusy()
    {
        RibbonProgressOperation operation;
        RibbonProgressBar bar;
        Worker worker;
        connect(&operation, &RibbonProgressOperation::execute, &worker, &Worker::run, Qt::DirectConnection);
        QList<RibbonProgressData *> completed;
        connect(&operation, &RibbonProgressOperation::completed, this,
                [&completed](RibbonProgressData *data) { completed.append(data); });

        Job job;
        job.blocks = true;
        QVERIFY(operation.start(&job, &bar));
        // Once entered is acquired the job is inside run, so the checks below cannot come too
        // early.
        job.entered.acquire();
        QVERIFY(operation.isRunning());
        Job other;
        QVERIFY(!operation.start(&other, &bar));

        // Worker ended, completed not yet delivered: still refused, so the
        // late notice cannot clear a new job's record.
        job.release.release();
        QDeadlineTimer deadline(60000);
        while (operation.isRunning() && !deadline.hasExpired()) // no event processing here
            QThread::yieldCurrentThread();
        QVERIFY(!operation.isRunning());
        QVERIFY(!operation.start(&other, &bar));
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(completed.at(0), &job);
        QCOMPARE(worker.executed, 1);
        // The refused record never reached the worker.
        QCOMPARE(other.thread, nullptr);

        QVERIFY(operation.start(&other, &bar));
        QTRY_COMPARE(completed.size(), 2);
        QCOMPARE(completed.at(1), &other);
    }

    void startFromCompleted()
    {
        RibbonProgressOperation operation;
        RibbonProgressBar bar;
        Worker worker;
        connect(&operation, &RibbonProgressOperation::execute, &worker, &Worker::run, Qt::DirectConnection);
        Job first;
        Job second;
        QList<RibbonProgressData *> completed;
        connect(&operation, &RibbonProgressOperation::completed, this, [&](RibbonProgressData *data) {
            completed.append(data);
            // The operation must take a new job while still delivering completed for the last one,
            // so its record has to be free before the signal goes out.
            if (data == &first)
                QVERIFY(operation.start(&second, &bar));
        });
        QVERIFY(operation.start(&first, &bar));
        QTRY_COMPARE(completed.size(), 2);
        QCOMPARE(completed, (QList<RibbonProgressData *>{&first, &second}));
    }

    // stop asks the job to end and waits for it; the thread is never killed.
    void stopJoinsTheWorker()
    {
        RibbonProgressOperation operation;
        operation.stop(); // idle: nothing happens
        QVERIFY(!operation.isRunning());

        RibbonProgressBar bar;
        Worker worker;
        connect(&operation, &RibbonProgressOperation::execute, &worker, &Worker::run, Qt::DirectConnection);
        Job job;
        job.waitForInterruption = true;
        QVERIFY(operation.start(&job, &bar));
        job.entered.acquire();
        operation.stop();
        QVERIFY(!operation.isRunning());
        QVERIFY(job.interrupted);
    }

    void destroyWhileRunning()
    {
        // Declared outside the block, as the thread may use them until the operation's destructor
        // has joined it.
        RibbonProgressBar bar;
        Worker worker;
        Job job;
        job.waitForInterruption = true;
        int completed = 0;
        {
            RibbonProgressOperation operation;
            connect(&operation, &RibbonProgressOperation::execute, &worker, &Worker::run, Qt::DirectConnection);
            connect(&operation, &RibbonProgressOperation::completed, this, [&completed] { ++completed; });
            QVERIFY(operation.start(&job, &bar));
            job.entered.acquire();
        }
        QVERIFY(job.interrupted);
        // Gives a completed notice that might still be queued its chance to arrive before the
        // count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(completed, 0);
    }

    void setValueSafe()
    {
        RibbonProgressBar bar;
        bar.setValueSafe(30);
        QCOMPARE(bar.value(), 30);

        QThread *thread = QThread::create([&bar] { bar.setValueSafe(60); });
        thread->start();
        QVERIFY(thread->wait());
        delete thread;
        // Waiting for the thread handles no events, so the value it set is still pending; it
        // arrives once QTRY_COMPARE runs the event loop.
        QCOMPARE(bar.value(), 30);
        QTRY_COMPARE(bar.value(), 60);
    }

    void sizeHint()
    {
        RibbonProgressBar bar;
        QFont font = bar.font();
        font.setPixelSize(16);
        bar.setFont(font);
        // Integer division: a font height of 19 asks for a bar of 6.
        QCOMPARE(bar.sizeHint().height(), QFontMetrics(font).height() / 3);
        QCOMPARE(bar.sizeHint().width(), bar.QProgressBar::sizeHint().width());
        QCOMPARE(bar.minimumSizeHint(), bar.sizeHint());
    }

    // No percentage text, whatever the format says.
    void paintsNoText()
    {
        const auto render = [](QProgressBar &bar, const QString &format) {
            // The two pictures of a bar differ in the format alone: at 50 of 100, %p% reads as 50%
            // against the literal WWWW.
            bar.setRange(0, 100);
            bar.setValue(50);
            bar.setTextVisible(true);
            bar.setFormat(format);
            bar.resize(200, 24);
            return bar.grab().toImage();
        };
        // Fusion draws the text of a plain bar, so the pair below could differ.
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
        QProgressBar plain;
        // setStyle takes no ownership; the style is declared before both bars and so outlives
        // them.
        plain.setStyle(style.get());
        QVERIFY(render(plain, QStringLiteral("%p%")) != render(plain, QStringLiteral("WWWW")));

        RibbonProgressBar bar;
        bar.setStyle(style.get());
        QCOMPARE(render(bar, QStringLiteral("%p%")), render(bar, QStringLiteral("WWWW")));
    }
};

// Worker and the test class carry Q_OBJECT inside a .cpp, so moc's output is included below them.
QTEST_MAIN(TestRibbonProgress)
#include "tst_ribbonprogress.moc"
