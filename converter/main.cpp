#include "converter/Converter.h"

#include <QGuiApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#if defined(__GLIBC__) && defined(Q_OS_LINUX)
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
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

#if defined(__GLIBC__) && defined(Q_OS_LINUX)
// glibc backs its heap with transparent huge pages only when its tunables say
// so at start-up, and a conversion spends about a third of its time faulting
// in fresh memory page by page without them. The converter starts itself once
// more with that tunable, unless the system has huge pages off or the
// environment already decides; where it cannot, it goes on as it is.
void restartWithHugePages(char **argv)
{
    static const char tunable[] = "glibc.malloc.hugetlb";
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    if (!argv || !argv[0] || (tunables && std::strstr(tunables, tunable)))
        return;
    std::FILE *mode = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!mode)
        return;
    char text[128] = {};
    const size_t read = std::fread(text, 1, sizeof text - 1, mode);
    std::fclose(mode);
    if (read == 0 || std::strstr(text, "[never]"))
        return;
    std::string value = tunables && *tunables ? std::string(tunables) + ':' : std::string();
    value += tunable;
    value += "=1";
    // Set either way: a failed start must not be tried again further down.
    if (::setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0)
        ::execv("/proc/self/exe", argv);
}
#endif

} // namespace

int main(int argc, char *argv[])
{
#if defined(__GLIBC__) && defined(Q_OS_LINUX)
    restartWithHugePages(argv);
#endif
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
        if (!converter.parseArguments(arguments))
            exitCode = -1;
        else if (converter.help)
            converterPrint(Converter::usageText(argc > 0 && argv ? QString::fromLocal8Bit(argv[0]) : QString()));
        else
            exitCode = converter.run() ? 0 : -1;
    }
    return exitCode;
}
