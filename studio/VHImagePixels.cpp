#include "studio/VHImagePixels.h"

#include <cstring>

void copyImagePixels(QImage &to, const QPoint &at, const QImage &from, const QRect &rect)
{
    if (rect.isEmpty())
        return;
    // Row addresses from the strides: a scan line asked for each row costs
    // as much as its copy for the narrow areas this serves.
    const size_t bytes = size_t(rect.width()) * 4;
    const qsizetype toStride = to.bytesPerLine();
    const qsizetype fromStride = from.bytesPerLine();
    uchar *target = to.bits() + at.y() * toStride + qsizetype(at.x()) * 4;
    const uchar *source = from.constBits() + rect.y() * fromStride + qsizetype(rect.x()) * 4;
    for (int y = 0; y < rect.height(); ++y, target += toStride, source += fromStride)
        std::memcpy(target, source, bytes);
}
