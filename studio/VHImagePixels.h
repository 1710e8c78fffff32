#pragma once

#include <QImage>

// Copies the pixels of from's rect to `at` in to, row by row; both images of
// 32 bits a pixel and both areas within them.
void copyImagePixels(QImage &to, const QPoint &at, const QImage &from, const QRect &rect);
