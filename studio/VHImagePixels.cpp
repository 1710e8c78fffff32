#include "studio/VHImagePixels.h"

#include <cstring>

void copyImagePixels(QImage &to, const QPoint &at, const QImage &from, const QRect &rect)
{
    const size_t bytes = size_t(rect.width()) * 4;
    for (int y = 0; y < rect.height(); ++y) {
        const uchar *source = from.constScanLine(rect.y() + y) + qsizetype(rect.x()) * 4;
        std::memcpy(to.scanLine(at.y() + y) + qsizetype(at.x()) * 4, source, bytes);
    }
}
