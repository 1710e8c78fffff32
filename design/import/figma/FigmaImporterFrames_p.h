#pragma once

// Helpers shared by the frame, variable and symbol converters of the Figma
// importer.

#include "design/import/figma/KiwiValue.h"

#include <QRectF>
#include <QSizeF>
#include <QUuid>

namespace FigmaFrames {

// The uuid of a node's packed guid (sessionID low, localID high).
QUuid uuidOfGuid(qint64 guid);
// The importer's size reader: {"x", "y"}, infinite extents -1; false when absent.
bool readNodeSize(const KiwiValue &value, QSizeF &size);
// Equality of extents that tolerates rounding of the layout arithmetic.
bool sameDouble(double a, double b);
// The rect (0, 0, size) without the paddings, never below zero.
QRectF frameContent(const QSizeF &size, double left, double top, double right, double bottom);

} // namespace FigmaFrames
