#include "converter/Converter.h"
#include "converter/HeapPrefaulter.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The converter talks to its user through standard output and its exit code
// only; Qt's diagnostics (platform notes, image decoder warnings) are shown
// when VHMAKE_DIAGNOSTICS is set.
void diagnosticsHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    static const bool shown = !qEnvironmentVariableIsEmpty("VHMAKE_DIAGNOSTICS");
    if (shown || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // One conversion, then exit: blocks of up to 64 MiB (decompressed
    // messages, decoded canvases, output buffers) are taken from the heap and
    // used again once freed, instead of being mapped, faulted in page by page
    // and unmapped at every growth.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A console tool must run on machines without a display; the text
    // measuring of the importers works the same off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(diagnosticsHandler);
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
#endif
    int exitCode = 0;
    {
        QGuiApplication application(argc, argv);
        std::setvbuf(stdout, nullptr, _IONBF, 0);

        QStringList arguments;
        if (argc > 0 && argv) {
            for (int i = 1; i < argc; ++i)
                arguments.append(QString::fromLocal8Bit(argv[i]));
        }
        Converter converter;
        if (!converter.parseArguments(arguments)) {
            exitCode = -1;
        } else if (converter.help) {
            converterPrint(Converter::usageText(argc > 0 && argv ? QString::fromLocal8Bit(argv[0]) : QString()));
        } else {
            // Sixteen megabytes ahead stay ahead of a conversion that takes a
            // few hundred megabytes a second, at a small cost in memory.
            const HeapPrefaulter prefaulter(16 << 20);
            exitCode = converter.run() ? 0 : -1;
        }
        // Every file is written and closed by now; the system takes back the
        // converted document and the rest at once, faster than freeing them
        // one by one.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
