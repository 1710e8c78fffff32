#pragma once

#include "design/model/StyleShape.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <bit>
#include <cstring>

class StyleObject;
class StyleObjectLayout;
class StyleShape;
class StyleShapeConstraint;
class StyleShapeMargins;

// What design objects need from their auto layouts, in one place: objects
// reach their layouts only through these functions. Where no layout exists
// (none made yet, or a workspace artboard), layoutOf answers null and the
// callers store their values directly.
namespace StyleLayoutSupport {

// The layout a container owns (a component: its active state's); with create,
// a missing one is made through the tree. Null for the workspace artboard and
// for objects that cannot hold one.
StyleObjectLayout *layoutOf(StyleObject *object, bool create);
// Whether layoutOf with create gives a layout, without making one.
bool canHoldLayout(StyleObject *object);
// The slot a container keeps its layout in; null for objects without one.
// Shape containers and component states provide theirs as
// `StyleObjectLayout **layoutSlot()`.
StyleObjectLayout **layoutSlot(StyleObject *object);
// Deletes a layout its container no longer wants.
void deleteLayout(StyleObjectLayout *layout);

void invalidate(StyleObjectLayout *layout);
void requestRebuild(StyleObjectLayout *layout);
void markDirty(StyleObjectLayout *layout);
void updateChain(StyleObjectLayout *layout);
QRectF requestChildRect(StyleObjectLayout *layout, StyleShape *child, const QRectF &rect, int flags);
bool childAboutToReshape(StyleObjectLayout *layout, StyleShape *child);
void childReshaped(StyleObjectLayout *layout, StyleShape *child, bool settled);
void setChildVisible(StyleObjectLayout *layout, StyleShape *child, bool visible);
void setChildPosition(StyleObjectLayout *layout, StyleShape *child, const QPointF &position);
void setChildMargins(StyleObjectLayout *layout, StyleShape *child, const StyleShapeMargins &margins);
void setChildConstraint(StyleObjectLayout *layout, StyleShape *child, const StyleShapeConstraint &constraint);
void setFrame(StyleObjectLayout *layout, bool frame);
// Lays the children out in rect; the rectangle they take.
QRectF setGeometry(StyleObjectLayout *layout, const QRectF &rect, int flags);
QRectF clientRect(StyleObjectLayout *layout);
QRectF rectForClientRect(StyleObjectLayout *layout, const QRectF &rect, int flags);
QSizeF sizeHint(StyleObjectLayout *layout, const QSizeF &available);
QSizeF minimumSize(StyleObjectLayout *layout);
QSizeF maximumSize(StyleObjectLayout *layout);

// Exact, where QRectF's comparison is fuzzy; -0 and 0 told apart too. With
// withSize false, the top left corners alone.
inline bool identical(const QRectF &a, const QRectF &b, bool withSize = true)
{
    // Compared as bits one value at a time: a moved rect differs at its first.
    const auto same = [](double p, double q) { return std::bit_cast<quint64>(p) == std::bit_cast<quint64>(q); };
    return same(a.x(), b.x()) && same(a.y(), b.y())
        && (!withSize || (same(a.width(), b.width()) && same(a.height(), b.height())));
}

} // namespace StyleLayoutSupport

// rect resized to size, each axis's difference shared between its two edges in
// proportion to how far each moved from reference (halves when neither did).
QRectF fitRect(const QRectF &rect, const QRectF &reference, const QSizeF &size);
// The same with the shape standing at position. Taken for every child by
// every bounds and every settling check: inline.
inline QRectF shapeLayoutRectAt(const StyleShape *shape, const QRectF &rect, const QPointF &position,
                                bool withMargins)
{
    QRectF result = rect.translated(position);
    if (withMargins) {
        const StyleShapeMargins &margins = shape->margins();
        result.adjust(-margins.marginLeft(), -margins.marginTop(), margins.marginRight(), margins.marginBottom());
    }
    return result;
}
// A shape's local rect mapped into its parent (position only), grown by its
// margins when asked.
inline QRectF shapeLayoutRect(const StyleShape *shape, const QRectF &rect, bool withMargins)
{
    return shapeLayoutRectAt(shape, rect, shape->position(), withMargins);
}
// Layout bounds of the shapes in children (last to first) and their painted
// bounds through the full transforms; null rects when nothing joined.
QRectF childrenRect(const QList<StyleObject *> &children, QRectF &paintedBounds);
