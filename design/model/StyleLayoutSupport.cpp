/*
 * Connects design objects with their auto layouts and holds the rectangle arithmetic that goes
 * with them. layoutOf finds or makes a layout by way of heldSlot and layoutSlot; the small
 * functions after it pass a call on to the layout they are given. fitRect and childrenRect stand
 * apart from that: they compute from their arguments and change no object.
 */
#include "design/model/StyleLayoutSupport.h"

#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace StyleLayoutSupport {

namespace {

// The slot that holds the layout of object, a component's being its active
// state's: object then becomes that state. Null where none can be held.
StyleObjectLayout **heldSlot(StyleObject *&object)
{
    // Asked for every change of every object: most are shapes without a
    // slot, answered before anything else is looked at.
    StyleObjectLayout **slot = layoutSlot(object);
    if (!slot) {
        StyleComponent *component = StyleComponent::cast(object);
        StyleObject *state = component ? component->activeState() : nullptr;
        if (!state)
            return nullptr;
        // object is a reference, so the caller's pointer moves to the state as well. The second
        // call finds the slot of the state itself.
        object = state;
        return heldSlot(object);
    }
    // The workspace artboard has a slot like other artboards, but is refused here so that no
    // layout is made for it.
    return isWorkspaceArtboard(object) ? nullptr : slot;
}

} // namespace

StyleObjectLayout *layoutOf(StyleObject *object, bool create)
{
    StyleObjectLayout **slot = heldSlot(object);
    if (!slot)
        return nullptr;
    // From here object may be the active state instead of the component that was passed in, and
    // the new layout is made for that state. Without a tree nothing is made and the result is
    // null.
    if (!*slot && create && object->tree())
        *slot = object->tree()->createLayout(object);
    return *slot;
}

bool canHoldLayout(StyleObject *object)
{
    return heldSlot(object) && object->tree();
}

// Gets the pointer by value, so the slot it came from is not reset; whoever owns the slot must do
// that.
void deleteLayout(StyleObjectLayout *layout)
{
    delete layout;
}

// This and the forwarders below dereference layout unchecked. A null answer from layoutOf has to
// be handled before calling them.
void invalidate(StyleObjectLayout *layout)
{
    layout->invalidate();
}

void requestRebuild(StyleObjectLayout *layout)
{
    layout->requestRebuild();
}

void markDirty(StyleObjectLayout *layout)
{
    layout->markDirty();
}

void updateChain(StyleObjectLayout *layout)
{
    layout->updateChain();
}

QRectF requestChildRect(StyleObjectLayout *layout, StyleShape *child, const QRectF &rect, int flags)
{
    return layout->requestChildRect(child, rect, flags);
}

bool childAboutToReshape(StyleObjectLayout *layout, StyleShape *child)
{
    return layout->childAboutToReshape(child);
}

void childReshaped(StyleObjectLayout *layout, StyleShape *child, bool settled)
{
    layout->childReshaped(child, settled);
}

void setChildVisible(StyleObjectLayout *layout, StyleShape *child, bool visible)
{
    layout->setChildVisible(child, visible);
}

void setChildPosition(StyleObjectLayout *layout, StyleShape *child, const QPointF &position)
{
    layout->setChildPosition(child, position);
}

void setChildMargins(StyleObjectLayout *layout, StyleShape *child, const StyleShapeMargins &margins)
{
    layout->setChildMargins(child, margins);
}

void setChildConstraint(StyleObjectLayout *layout, StyleShape *child, const StyleShapeConstraint &constraint)
{
    layout->setChildConstraint(child, constraint);
}

void setFrame(StyleObjectLayout *layout, bool frame)
{
    layout->setFrame(frame);
}

QRectF setGeometry(StyleObjectLayout *layout, const QRectF &rect, int flags)
{
    // The layout arranges from the canonical values whatever the caller's mode.
    Q_UNUSED(flags);
    return layout->setGeometry(rect);
}

QRectF clientRect(StyleObjectLayout *layout)
{
    return layout->clientRect();
}

QRectF rectForClientRect(StyleObjectLayout *layout, const QRectF &rect, int flags)
{
    return layout->rectForClientRect(rect, flags);
}

QSizeF sizeHint(StyleObjectLayout *layout, const QSizeF &available)
{
    return layout->sizeHint(available);
}

QSizeF minimumSize(StyleObjectLayout *layout)
{
    return layout->minimumSize();
}

QSizeF maximumSize(StyleObjectLayout *layout)
{
    return layout->maximumSize();
}

} // namespace StyleLayoutSupport

// Worked example for one axis: the reference spans 0 to 100, rect spans -30 to 110 and the wanted
// width is 120. The left edge moved by 30 and the right by 10, so the left takes 3/4 of the excess
// of 20 and the result spans -15 to 105. With a size larger than rect the excess is negative and
// the edges move outwards.
QRectF fitRect(const QRectF &rect, const QRectF &reference, const QSizeF &size)
{
    if (rect.width() == size.width() && rect.height() == size.height())
        return rect;
    double left = rect.left();
    double top = rect.top();
    // An axis that already has the wanted size keeps its edge untouched.
    if (rect.width() != size.width()) {
        const double dl = std::fabs(rect.left() - reference.left());
        const double dr = std::fabs(rect.right() - reference.right());
        const double sum = dl + dr;
        // Where neither edge moved the sum is about zero; halves avoid the division and keep the
        // rect centred.
        const double shareLeft = sum <= 1e-12 ? 0.5 : dl / sum;
        const double shareRight = sum <= 1e-12 ? 0.5 : dr / sum;
        const double excess = rect.width() - size.width();
        // The right edge takes the rest: the size is set exactly below.
        Q_UNUSED(shareRight);
        left += shareLeft * excess;
    }
    if (rect.height() != size.height()) {
        const double dt = std::fabs(rect.top() - reference.top());
        const double db = std::fabs(rect.bottom() - reference.bottom());
        const double sum = dt + db;
        const double shareTop = sum <= 1e-12 ? 0.5 : dt / sum;
        const double shareBottom = sum <= 1e-12 ? 0.5 : db / sum;
        const double excess = rect.height() - size.height();
        Q_UNUSED(shareBottom);
        top += shareTop * excess;
    }
    return QRectF(QPointF(left, top), size);
}

namespace {

// A running range along one axis. The limits start reversed, so the first join replaces both;
// joined keeps those starting values from leaking out of start and length.
struct Extent
{
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    bool joined = false;

    void join(double a, double b)
    {
        // The two ends may come in either order, as they do for a rect with negative width.
        low = std::min(low, std::min(a, b));
        high = std::max(high, std::max(a, b));
        joined = true;
    }
    double start() const { return joined ? low : 0.0; }
    double length() const { return joined ? high - low : 0.0; }
};

QRectF toRect(const Extent &x, const Extent &y)
{
    // Null only when both axes are empty. If one alone was joined, the other contributes start 0
    // and length 0.
    if (!x.joined && !y.joined)
        return QRectF();
    return QRectF(x.start(), y.start(), x.length(), y.length());
}

} // namespace

QRectF childrenRect(const QList<StyleObject *> &children, QRectF &paintedBounds)
{
    Extent layoutX, layoutY, paintedX, paintedY;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        const StyleShape *shape = StyleShape::cast(children.at(i));
        if (!shape)
            continue;
        // One look-up serves both rects of the child.
        const StyleObjectPaintInfo *info = shape->paintInfo(StyleObject::GeometryPart);
        // A child without geometry information counts as an empty rect at its position; it is not
        // skipped.
        const QRectF &local = info ? info->rect() : StyleObject::emptyRect();
        const QRectF &bounding = info ? info->paintedBounds() : StyleObject::emptyRect();
        const QRectF layoutRect = shapeLayoutRect(shape, local, true);
        const int alignment = shape->constraint().alignment();
        const bool docked = alignment != StyleShapeConstraint::AlignNone;
        const bool vertical = alignment == StyleShapeConstraint::AlignTop
            || alignment == StyleShapeConstraint::AlignBottom;
        // A hidden docked child gives up its room only along the axis it is docked on. Hidden at
        // the top with 100 by 20, it still counts 100 towards the width but nothing towards the
        // height. Undocked children count on both axes, hidden or not.
        if (shape->isVisible() || !docked || vertical)
            layoutX.join(layoutRect.left(), layoutRect.right());
        if (shape->isVisible() || !docked || !vertical)
            layoutY.join(layoutRect.top(), layoutRect.bottom());
        // Most children are unrotated: their transform is a plain translation,
        // which needs no matrix.
        const QRectF painted = shape->rotation() == 0.0
            ? bounding.translated(shape->x(), shape->y())
            : objectTransform(shape, true).mapRect(bounding);
        // Joined without a visibility test and without margins, unlike the layout extents.
        paintedX.join(painted.left(), painted.right());
        paintedY.join(painted.top(), painted.bottom());
    }
    paintedBounds = toRect(paintedX, paintedY);
    return toRect(layoutX, layoutY);
}

StyleObjectLayout **StyleLayoutSupport::layoutSlot(StyleObject *object)
{
    // The casts below are unchecked and rest on the kind alone. A container kind not listed here
    // gets no slot, so layoutOf finds no layout for it. Components are absent on purpose of
    // heldSlot, which turns to their active state.
    switch (object ? object->kind() : 0) {
    case StyleObjectKind::ComponentState:
        return static_cast<StyleComponentState *>(object)->layoutSlot();
    case StyleObjectKind::Link:
    case StyleObjectKind::Artboard:
    case StyleObjectKind::Group:
    case StyleObjectKind::Compound:
    case StyleObjectKind::Grid:
    case StyleObjectKind::Mask:
        return static_cast<StyleShapeContainer *>(object)->layoutSlot();
    default:
        return nullptr;
    }
}
