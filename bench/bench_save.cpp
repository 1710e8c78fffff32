// Saving a large document in the studio: Save runs on the job's worker while
// the window stays alive. Times the studio's save of N objects (a million by
// default) in the open format (XML) and the quick format (Fast Infoset), each
// beside a bare write of the same bytes: the document serialised into memory
// first, untimed, then written to the file in one QSaveFile write and commit,
// as the save writes and commits its file. The document's own write on the GUI
// thread, as the save ran before, is timed as well, and the GUI thread's
// longest pause during the studio's save is reported. Prints
//   vs-bare-write: <format> studio save <ours ms> <bare ms> <ours/bare>
//   vs-bare-write: <format> document write <ms> <bare ms> <ratio>
//   size: <format> <bytes>
//   gui: <format> longest pause <ms> over <ms>
// (medians over the rounds); never run by CTest.
//   bench_save [--dir DIR] [--objects N] [--repeat N]

#include "BenchCases.h"
#include "BenchDesignDocument.h"

#include "design/document/StyleDocument.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "studio/MainWindow.h"
#include "studio/VHDocumentPanel.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Options
{
    QString dir = QDir::temp().filePath(QStringLiteral("vh-save-bench"));
    int objects = 1000000;
    int repeat = 3;
};

// Answers the next file dialog with the path from the event loop.
class DialogAnswer
{
public:
    explicit DialogAnswer(const QString &path, std::function<void()> accepted) : m_path(path)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this, accepted] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!edit)
                return;
            m_poll.stop();
            edit->setText(m_path);
            accepted();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        m_poll.start();
    }

private:
    QString m_path;
    QTimer m_poll;
};

// The longest stretch without a turn of the GUI thread's event loop.
class PauseWatch
{
public:
    PauseWatch()
    {
        m_ticks.setInterval(2);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        longest = 0;
        m_clock.start();
        m_last = 0;
        m_ticks.start();
    }
    void stop()
    {
        tick();
        m_ticks.stop();
    }
    qint64 longest = 0;

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        longest = qMax(longest, now - m_last);
        m_last = now;
    }
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
};

QByteArray serialised(StyleDocument *document, bool compressed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    StyleObjectMetaWriter writer(document->tree(), 0);
    if (!writer.saveToDevice(&buffer, compressed))
        std::fprintf(stderr, "bench_save: the document did not serialise\n");
    return bytes;
}

bool sameBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result() == QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool bareWrite(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    MainWindow::prepareProcess();
    QApplication app(argc, argv);
    Options o;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--dir"))
            o.dir = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--objects"))
            o.objects = qMax(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--repeat"))
            o.repeat = qMax(1, args.at(i + 1).toInt());
    }
    QDir().mkpath(o.dir);
    const QDir dir(o.dir);
    const QString source = dir.filePath(QStringLiteral("source.design"));
    {
        StyleObjectTreeMeta tree;
        BenchDesign::buildDocument(tree, o.objects);
        StyleObjectMetaWriter writer(&tree, 0);
        if (!writer.save(source, true)) {
            std::fprintf(stderr, "bench_save: cannot write %s\n", qPrintable(source));
            return 1;
        }
    }

    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    {
        DialogAnswer answer(source, [] {});
        window.openDocument();
        QElapsedTimer wait;
        wait.start();
        while ((window.pendingJob() || !window.activeDocumentPanel()) && wait.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    VHDocumentPanel *panel = window.activeDocumentPanel();
    auto *document = panel ? dynamic_cast<StyleDocument *>(panel->document()) : nullptr;
    if (!document) {
        std::fprintf(stderr, "bench_save: the studio did not open %s\n", qPrintable(source));
        return 1;
    }
    std::printf("objects: %d\n", document->tree()->objectCount());
    std::fflush(stdout);

    struct Format
    {
        const char *name;
        bool compressed;
        QString studioPath, barePath, directPath;
        QByteArray bytes;
        qint64 longestPause = 0;
    };
    Format formats[] = {
        {"open format (XML)", false, dir.filePath(QStringLiteral("studio.design")),
         dir.filePath(QStringLiteral("bare.design")), dir.filePath(QStringLiteral("direct.design")), {}},
        {"quick format (Fast Infoset)", true, dir.filePath(QStringLiteral("studio-fi.design")),
         dir.filePath(QStringLiteral("bare-fi.design")), dir.filePath(QStringLiteral("direct-fi.design")), {}},
    };
    for (Format &f : formats)
        f.bytes = serialised(document, f.compressed);

    PauseWatch pauses;
    QElapsedTimer clock;
    // The studio's case is timed by its own clock, from the acceptance of the
    // name in the save dialog; the runner's round without timing comes first.
    std::vector<std::vector<double>> studioTimes(std::size(formats));
    std::vector<BenchCases::Case> cases;
    for (size_t i = 0; i < std::size(formats); ++i) {
        Format &f = formats[i];
        // Gone before each save: Save As would first ask to replace it.
        cases.push_back({[&] { QFile::remove(f.studioPath); }, [&, i] {
                             DialogAnswer answer(f.studioPath, [&] {
                                 pauses.start();
                                 clock.start();
                             });
                             f.compressed ? window.saveDocumentAsCompressed() : window.saveDocumentAsXML();
                             studioTimes[i].push_back(double(clock.nsecsElapsed()) / 1e6);
                             pauses.stop();
                             if (studioTimes[i].size() > 1)
                                 f.longestPause = qMax(f.longestPause, pauses.longest);
                         }});
        cases.push_back({[] {}, [&] {
                             if (!bareWrite(f.barePath, f.bytes))
                                 std::fprintf(stderr, "bench_save: bare write failed\n");
                         }});
        cases.push_back({[] {}, [&] {
                             if (!document->writeFile(f.directPath, f.compressed, false, nullptr))
                                 std::fprintf(stderr, "bench_save: document write failed\n");
                         }});
    }
    const std::vector<std::vector<double>> times = BenchCases::sortedTimesMs(o.repeat, cases);
    for (size_t i = 0; i < std::size(formats); ++i) {
        const Format &f = formats[i];
        std::vector<double> studio(studioTimes[i].begin() + 1, studioTimes[i].end());
        std::sort(studio.begin(), studio.end());
        const double bare = BenchCases::median(times[i * 3 + 1]);
        const double direct = BenchCases::median(times[i * 3 + 2]);
        BenchCases::report("bare-write", qPrintable(QStringLiteral("%1 studio save").arg(QLatin1String(f.name))),
                           BenchCases::median(studio), bare);
        BenchCases::report("bare-write", qPrintable(QStringLiteral("%1 document write").arg(QLatin1String(f.name))),
                           direct, bare);
        std::printf("size: %s %lld\n", f.name, qlonglong(QFileInfo(f.studioPath).size()));
        std::printf("gui: %s longest pause %.1f ms over %.1f ms\n", f.name, double(f.longestPause) / 1e6,
                    BenchCases::median(studio));
        std::printf("check: %s studio file %s the bare bytes\n", f.name,
                    sameBytes(f.studioPath, f.bytes) && sameBytes(f.barePath, f.bytes) ? "holds" : "DIFFERS FROM");
    }
    std::fflush(stdout);
    // Left by deletion: the document is unmodified after its saves.
    return 0;
}
