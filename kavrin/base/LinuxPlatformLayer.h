#pragma once

#include "kavrin/base/PlatformLayer.h"

#include <QMap>
#include <utility>

namespace Kavrin {

// The platform layer where the system offers none of the optional functions
// and no registry: every helper takes its "missing" path. Frame sizes and
// system metrics are fixed Windows-like values at 96 DPI, scaled to the DPI
// asked for; system commands map onto QWindow's system move, resize and show
// states. Registry values can be set in memory, for tests.
class LinuxPlatformLayer : public PlatformLayer
{
public:
    LinuxPlatformLayer() = default;

    void setRegistryValue(const QString &key, const QString &name, const QVariant &value);
    void clearRegistry();

    QVariant registryValue(const QString &key, const QString &name) const override;
    bool adjustWindowRectEx(QRect *rect, quint32 style, bool menu, quint32 exStyle, int dpi) const override;
    int systemMetric(int index, int dpi) const override;
    quint32 sysColor(int index) const override;
    QString desktopWallpaperPath() const override;
    bool isWindow(WId handle) const override;
    bool releaseCapture() override;
    bool moveWindow(QWindow *window, const QRect &frame, bool repaint) override;
    bool sendSystemCommand(QWindow *window, quint32 command, const QPoint &globalPos) override;
    QImage createBitmap(HDC hdc, const QSize &size, QImage::Format format, HBITMAP *bitmap) override;
    void deleteBitmap(HDC hdc, HBITMAP bitmap) override;
    HDC createCompatibleDC() override;
    void deleteDC(HDC hdc) override;
    int screenDepth() const override;
    quint32 lastError() const override;

protected:
    bool lookUp(Function function) override;

private:
    QMap<std::pair<QString, QString>, QVariant> m_registry;
};

} // namespace Kavrin
