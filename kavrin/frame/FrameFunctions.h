#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class QProcess;

namespace Kavrin {

// Environment entries are "name=value" strings; a name matches regardless of
// case, and an entry whose value itself holds "=" never matches.
// The value of name in the process's environment; a null string when absent.
QString getEnvironmentVariable(QProcess *process, const QString &name);
// The same over QProcess::systemEnvironment().
QString getSystemEnvironmentVariable(const QString &name);
// Replaces the first matching entry of the process's environment, or appends one.
void setEnvironmentVariable(QProcess *process, const QString &name, const QString &value);

// Copies src into dst at pos (which may be negative), clipped to both images.
// Only two images of one 32-bit ARGB format are copied. Rows equal to the
// destination are skipped until the first that differs; the result tells
// whether any pixel was written, so callers can skip work on an unchanged
// background.
bool kvr_image_copy(QImage &dst, const QPoint &pos, const QImage &src);

// Whether the system itself can blur what lies behind a window.
bool kvr_blurBehindSupported();

} // namespace Kavrin
