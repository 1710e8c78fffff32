/*
 * Keeps a QImage and the platform bitmap behind it in step, both made and released through
 * PlatformLayer. Each resize, the constructor's included, drops the old pair and then asks for a
 * new one on the device context, which lives as long as the object. A failed creation leaves a
 * null image and no bitmap.
 */
#include "kavrin/base/ImageHDC.h"

#include <QDebug>

namespace Kavrin {

ImageHDC::ImageHDC(int width, int height, QImage::Format format)
    : m_format(format)
    , m_hdc(PlatformLayer::instance()->createCompatibleDC())
{
    resize(QSize(width, height));
}

ImageHDC::~ImageHDC()
{
    // The bitmap is released first, since deleteBitmap() is handed the context that the next line
    // deletes.
    clearBitmap();
    PlatformLayer::instance()->deleteDC(m_hdc);
}

bool ImageHDC::resize(const QSize &size)
{
    clearBitmap();
    if (m_format == QImage::Format_Invalid)
        m_format = systemFormat();
    if (size.isEmpty()) {
        m_image = QImage(size, m_format);
        return true;
    }
    m_image = PlatformLayer::instance()->createBitmap(m_hdc, size, m_format, &m_bitmap);
    if (m_image.isNull()) {
        qWarning("%s: CreateDIBSection failed.", "Kavrin::kvr_createDIB");
        m_bitmap = nullptr;
        return false;
    }
    m_hasBitmap = true;
    return true;
}

void ImageHDC::clearBitmap()
{
    if (!m_hasBitmap)
        return;
    // The image points into the bitmap's memory: drop it first.
    m_image = QImage();
    PlatformLayer::instance()->deleteBitmap(m_hdc, m_bitmap);
    m_bitmap = nullptr;
    m_hasBitmap = false;
}

QImage::Format ImageHDC::systemFormat()
{
    static const int depth = [] {
        const int bits = PlatformLayer::instance()->screenDepth();
        return bits < 0 ? 32 : bits;
    }();
    return depth == 16 ? QImage::Format_RGB16 : QImage::Format_ARGB32_Premultiplied;
}

} // namespace Kavrin
