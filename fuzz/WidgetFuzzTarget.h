#pragma once

// The libFuzzer entry points of a target that reads into widgets: the file
// defines WidgetFuzz::readInto(input, fastInfoset), which gets every input
// twice, as plain XML and as Fast Infoset.

#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace WidgetFuzz {
void readInto(const QByteArray &input, bool fastInfoset);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing Qt's widget application down from the exit
    // handlers runs after Qt's own thread storage is gone.
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    WidgetFuzz::readInto(input, false);
    WidgetFuzz::readInto(input, true);
    // No event loop runs here: what the widgets posted or deleted later goes now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
