/*
 * Holds three independent groups of helpers: reading and writing variables in lists of environment
 * strings, copying pixels between images, and asking once whether the system can blur behind a
 * window. The environment functions share one lookup, so reading and replacing agree on which
 * entry counts as a match. The image copy clips first, then compares rows, and writes only from
 * the first difference onward.
 */
#include "kavrin/frame/FrameFunctions.h"

#include <QOperatingSystemVersion>
#include <QProcess>

#include <algorithm>
#include <cstring>

namespace Kavrin {

namespace {

// An entry matches when it splits at "=" into exactly the name and a value.
bool matches(const QString &entry, const QString &name)
{
    // Empty parts are kept so that "A=" still gives two parts, "A" and "". A bare "A" gives one
    // part and "A=b=c" three, so neither matches.
    const QStringList parts = entry.split(QLatin1Char('='), Qt::KeepEmptyParts);
    return parts.size() == 2 && parts.at(0).compare(name, Qt::CaseInsensitive) == 0;
}

qsizetype findEntry(const QStringList &environment, const QString &name)
{
    for (qsizetype i = 0; i < environment.size(); ++i) {
        if (matches(environment.at(i), name))
            return i;
    }
    return -1;
}

QString lookUp(const QStringList &environment, const QString &name)
{
    const qsizetype i = findEntry(environment, name);
    if (i < 0)
        return QString();
    // For "TEMP=x" the sign is at index 4, so the value starts at 5 and has length 6 - 4 - 1 = 1.
    const QString &entry = environment.at(i);
    // Not null even when empty: "A=" is set, to nothing.
    return QString(entry.constData() + entry.indexOf(QLatin1Char('=')) + 1,
                   entry.size() - entry.indexOf(QLatin1Char('=')) - 1);
}

bool isVersionAtLeast(const QOperatingSystemVersion &current, const QOperatingSystemVersion &wanted)
{
    // Version numbers of different systems say nothing about each other, so the types must agree
    // before the numbers count.
    return current.type() == wanted.type() && current >= wanted;
}

} // namespace

QString getEnvironmentVariable(QProcess *process, const QString &name)
{
    return lookUp(process->environment(), name);
}

QString getSystemEnvironmentVariable(const QString &name)
{
    return lookUp(QProcess::systemEnvironment(), name);
}

void setEnvironmentVariable(QProcess *process, const QString &name, const QString &value)
{
    QStringList environment = process->environment();
    // The two-argument arg() fills both places in one pass, so a "%2" inside the name is not
    // replaced by the value.
    const QString entry = QStringLiteral("%1=%2").arg(name, value);
    const qsizetype i = findEntry(environment, name);
    if (i < 0)
        environment.append(entry);
    else
        environment[i] = entry;
    process->setEnvironment(environment);
}

bool kvr_image_copy(QImage &dst, const QPoint &pos, const QImage &src)
{
    if (dst.format() != src.format())
        return false;
    if (src.format() != QImage::Format_ARGB32 && src.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (src.width() <= 0 || src.height() <= 0)
        return false;

    // A negative position moves the start into the source instead. With pos (-10, 5), a 40x20
    // source and a 100x20 destination, srcX is 10 and dstY is 5, which leaves a width of min(30,
    // 100) = 30 and a height of min(20, 15) = 15.
    const int dstX = std::max(pos.x(), 0);
    const int dstY = std::max(pos.y(), 0);
    const int srcX = std::max(-pos.x(), 0);
    const int srcY = std::max(-pos.y(), 0);
    const int width = dstX > dst.width() ? 0 : std::min(std::max(src.width() - srcX, 0), dst.width() - dstX);
    const int height = dstY > dst.height() ? 0 : std::min(std::max(src.height() - srcY, 0), dst.height() - dstY);
    if (width <= 0 || height <= 0)
        return false;

    const qsizetype bytesPerPixel = src.depth() / 8;
    const qsizetype rowBytes = width * bytesPerPixel;
    const qsizetype srcStride = src.bytesPerLine();
    const qsizetype dstStride = dst.bytesPerLine();
    const uchar *from = src.constBits() + srcY * srcStride + srcX * bytesPerPixel;

    // Compare first without detaching, so an unchanged image stays shared.
    int row = 0;
    {
        const uchar *to = dst.constBits() + dstY * dstStride + dstX * bytesPerPixel;
        while (row < height && std::memcmp(to + row * dstStride, from + row * srcStride, size_t(rowBytes)) == 0)
            ++row;
    }
    if (row == height)
        return false;

    // bits() detaches and may move the pixels, so the address is taken anew here. The loop goes on
    // from the first differing row and copies the rest without comparing.
    uchar *to = dst.bits() + dstY * dstStride + dstX * bytesPerPixel;
    for (; row < height; ++row)
        std::memcpy(to + row * dstStride, from + row * srcStride, size_t(rowBytes));
    return true;
}

bool kvr_blurBehindSupported()
{
    static const bool supported = [] {
        const QOperatingSystemVersion current = QOperatingSystemVersion::current();
        return isVersionAtLeast(current, QOperatingSystemVersion::Windows10)
            || isVersionAtLeast(current, QOperatingSystemVersion::OSXYosemite);
    }();
    return supported;
}

} // namespace Kavrin
