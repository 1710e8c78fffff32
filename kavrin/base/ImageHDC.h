#pragma once

#include "kavrin/base/PlatformLayer.h"

#include <QImage>
#include <QSize>

namespace Kavrin {

// An image whose pixels are a system bitmap selected into a memory device
// context, so that the same memory can be painted with QPainter and copied by
// the system. The image is valid until the next resize().
class ImageHDC
{
public:
    // Pass systemFormat(); Format_Invalid takes it at the first resize.
    ImageHDC(int width, int height, QImage::Format format);
    virtual ~ImageHDC();

    HDC hdc() const { return m_hdc; }
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QSize size() const { return m_image.size(); }
    bool hasBitmap() const { return m_hasBitmap; }

    // Replaces the bitmap by one of size. An empty size gives a plain image
    // and no bitmap. False when the memory cannot be had: then there is no
    // bitmap and the image is null, and callers skip what they would paint.
    bool resize(const QSize &size);

    // The screen's format: RGB16 on a 16-bit screen, else premultiplied ARGB32.
    static QImage::Format systemFormat();

private:
    Q_DISABLE_COPY_MOVE(ImageHDC)
    void clearBitmap();

    QImage::Format m_format;
    HDC m_hdc = nullptr;
    QImage m_image;
    HBITMAP m_bitmap = nullptr;
    bool m_hasBitmap = false;
};

} // namespace Kavrin
