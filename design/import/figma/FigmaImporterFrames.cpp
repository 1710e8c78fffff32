// Frames and sections, the geometry every node shares, and auto layout:
// Figma stacks become dock layouts with spacing, paddings and margins.
#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/FigmaImporterFrames_p.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"

#include <QtMath>

#include <algorithm>

namespace {

// The least x and y of a list of points, from the first, as qMin takes them.
QPointF leastCorner(const QPointF &first, const QPointF *begin, const QPointF *end)
{
    // x and y are reduced separately, so the result is the top left of the bounding box and need
    // not be one of the corners. An empty range gives back first.
    double x = first.x();
    double y = first.y();
    for (const QPointF *corner = begin; corner != end; ++corner) {
        x = qMin(x, corner->x());
        y = qMin(y, corner->y());
    }
    return QPointF(x, y);
}

bool sameText(const KiwiObject &node, const KiwiName &member, const char *text)
{
    return node.value(member).equalsIgnoringCase(text);
}

// A constraint as the upper-cased text of its member names it.
enum Constraint { OtherConstraint, NoConstraint, MinConstraint, MaxConstraint, CenterConstraint, StretchConstraint };

// The texts are compared in turn. An empty text gives NoConstraint, which readStack may replace
// with MinConstraint, while a text that matches none of the four gives OtherConstraint, which is
// never replaced and sets no anchor.
Constraint constraintOf(const KiwiObject &node, const KiwiName &member)
{
    const KiwiValue value = node.value(member);
    if (value.isEmptyString())
        return NoConstraint;
    if (value.upperEquals("MIN"))
        return MinConstraint;
    if (value.upperEquals("MAX"))
        return MaxConstraint;
    if (value.upperEquals("CENTER"))
        return CenterConstraint;
    if (value.upperEquals("STRETCH"))
        return StretchConstraint;
    return OtherConstraint;
}

} // namespace

namespace FigmaFrames {

// The high 32 bits of the packed guid go in as the first half and the low 32 bits as the second. A
// node with localID 5 and sessionID 1 is packed as 0x0000000500000001 and becomes
// 00000005-0000-0000-0100-000000000000.
QUuid uuidOfGuid(qint64 guid)
{
    // The casts through quint32 keep a half with its top bit set from being sign-extended, so each
    // half reaches guidToUuid as a value from 0 to 4294967295.
    return guidToUuid(qint64(quint32(quint64(guid) >> 32)), qint64(quint32(quint64(guid))));
}

bool readNodeSize(const KiwiValue &value, QSizeF &size)
{
    return FigmaImporter::readSize(value, size);
}

// The tolerance is relative to the smaller magnitude. 100 and 100.00000000005 are the same, as
// 5e-11 * 1e12 = 50 is at most 100; 100 and 100.001 are not, as 1e9 is far above it.
bool sameDouble(double a, double b)
{
    // With a zero on either side the relative test would have a limit of 0 and accept nothing but
    // an exact match, so a fixed tolerance is used here.
    if (a == 0 || b == 0)
        return qAbs(a - b) <= 1e-12;
    return qAbs(a - b) * 1e12 <= qMin(qAbs(a), qAbs(b));
}

// The paddings change only the extent; the rect still starts at 0, 0 and not at left, top. A size
// of 100 x 50 with 10 and 20 at the sides and 5 above and below gives 70 x 40, and paddings wider
// than the size give 0.
QRectF frameContent(const QSizeF &size, double left, double top, double right, double bottom)
{
    return QRectF(0, 0, qMax(size.width() - (left + right), 0.0), qMax(size.height() - (top + bottom), 0.0));
}

} // namespace FigmaFrames

using namespace FigmaFrames;

// Converts frames and sections into a group. The order matters: readGeometry files the node's
// stack record, that record decides whether the size is fixed, and the paddings are in place
// before the children are built, because their positions are taken relative to them. A null
// reference comes back when the tree makes no object.
StyleObjectRef FigmaImporter::createFrame(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    StyleObject *group = tree->object(tree->create(uuidOfGuid(record.guid), QUuid(), StyleObjectKind::Group, parent, -1));
    if (!group)
        return StyleObjectRef();
    group->setName(record.name);
    // Matched by the endUpdate before the last return; a return added in between has to call
    // endUpdate too.
    group->beginUpdate();
    // Has to come before readGeometry: readStack looks the group up in this set when it chooses
    // default constraints.
    if (node.value("resizeToFit"_kiwi).toBool(false))
        resizeToFitGroups.insert(group);
    // Also runs readStack, which fills horizontalStacks and verticalStacks; the lookups further
    // down find nothing if this comes later.
    readGeometry(node, group, true);
    StyleShapeContainer *container = StyleShapeContainer::cast(group);
    readAppearance(node, container);
    readCorners(node, container);
    container->setContentAware(node.contains("targetAspectRatio"_kiwi));
    // An absent frameMaskDisabled counts as true, so a frame clips its content only when the node
    // says false.
    bool maskDisabled = node.value("frameMaskDisabled"_kiwi).toBool(true);

    bool fixed;
    const auto stack = horizontalStacks.constFind(group);
    if (stack != horizontalStacks.cend()) {
        // The size counts as fixed unless both axes hug their content. A stack that hugs along its
        // direction but not across it is still fixed.
        fixed = !(stack->primaryHug && stack->counterHug);
    } else if (const auto vertical = verticalStacks.constFind(group); vertical != verticalStacks.cend()) {
        fixed = !(vertical->primaryHug && vertical->counterHug);
    } else {
        // Without a stack the resizeToFit mark decides alone, and a group that fits its content is
        // also kept from clipping, whatever its mask member says.
        fixed = !resizeToFitGroups.contains(group);
        if (!fixed)
            maskDisabled = true;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    // False also stands for paddings that are all zero; setPaddings is skipped then, and the four
    // zeros still serve the size computation below.
    if (readStackPaddings(node, left, top, right, bottom))
        container->setPaddings(StyleShapePaddings(left, top, right, bottom));
    QSizeF size;
    if (readNodeSize(node.value("size"_kiwi), size)) {
        if (fixed) {
            container->setFrame(true);
            // The node's size includes the paddings, while the frame is given the extent of its
            // content only: 200 wide with 16 on both sides is set as 168.
            container->setSize(frameContent(size, left, top, right, bottom).size());
        } else {
            // A group that is not fixed takes the node's full size as its rect, without taking the
            // paddings off.
            container->setRect(QRectF(QPointF(0, 0), size), StyleShape::FromCanonical);
        }
    }
    container->setClipping(!maskDisabled);
    group->endUpdate();
    return StyleObjectRef(group);
}

// Splits a transform into a rotation in degrees and the least x and y of the transformed rect.
// That position is the corner of the upright bounding box, not the point where the node's own
// origin lands.
void FigmaImporter::transformPlacement(const QTransform &transform, const QSizeF &size, QPointF &position,
                                       double &rotation)
{
    // m21 and m11 hold the node's m01 and m00, as readTransform fills them, and the factor is 180
    // / pi. With m00 = 0 and m01 = 1 the rotation is 90.
    rotation = std::atan2(transform.m21(), transform.m11()) * 57.29577951308232;
    const QTransform::TransformationType type = transform.type();
    if (type == QTransform::TxProject) {
        // Mapped as a list, which clips against the projection's plane.
        const QPolygonF corners = transform.map(QPolygonF(QRectF(QPointF(0, 0), size)));
        position = leastCorner(corners.first(), corners.constData(), corners.constData() + corners.size());
        return;
    }
    // The corners of QPolygonF(QRectF(QPointF(0, 0), size)) as
    // QTransform::map(QPolygonF) maps them, without making the two lists: a
    // translation that is not exactly zero is added, an affine transform maps
    // point by point.
    const double right = 0.0 + size.width();
    // Like the right edge above, this is the sum QRectF itself forms from origin and extent, so
    // the corners match those of the rect exactly.
    const double bottom = 0.0 + size.height();
    // The fifth point closes the polygon by repeating the first; it cannot change the least
    // corner.
    QPointF corners[5] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
    if (type <= QTransform::TxTranslate) {
        const QPointF offset(transform.dx(), transform.dy());
        if (!offset.isNull()) {
            for (QPointF &corner : corners)
                corner += offset;
        }
    } else {
        for (QPointF &corner : corners)
            corner = transform.map(corner);
    }
    // A 100 x 50 rect under m00 = 0, m01 = 1, m10 = -1, m11 = 0 without an offset has its corners
    // at (0, 0), (0, -100), (50, -100) and (50, 0), so the position is (0, -100).
    position = leastCorner(corners[0], std::cbegin(corners), std::cend(corners));
}

// Reads what shapes have in common: placement, visibility, size limits and the stack. Callers that
// place the object themselves pass withTransform as false, and position and rotation stay
// untouched. An object that is no shape is left alone, and the result is true on every path.
bool FigmaImporter::readGeometry(const KiwiObject &node, StyleObject *object, bool withTransform)
{
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return true;
    if (withTransform) {
        QPointF position;
        double rotation = 0;
        QTransform transform;
        QSizeF size;
        // When the transform or the size is missing, position and rotation stay 0, and the
        // parent's paddings are still taken off below.
        if (readTransform(node, transform) && readNodeSize(node.value("size"_kiwi), size))
            transformPlacement(transform, size, position, rotation);
        // The parent's own paddings: for a state, its own rather than those
        // of whichever state its component shows.
        if (const IStyleFrame *frame = IStyleFrame::cast(object->parent())) {
            // Positions in the model count from the content area: x 30 in a parent with a left
            // padding of 10 becomes 20. The parent must therefore have its paddings before its
            // children are read.
            position.rx() -= frame->paddings().paddingLeft();
            position.ry() -= frame->paddings().paddingTop();
        }
        shape->setRotation(rotation);
        shape->setPosition(position);
    }
    shape->setVisible(node.value("visible"_kiwi).toBool(true));
    QSizeF limit;
    if (node.contains("minSize"_kiwi)
        && readNodeSize(node.value("minSize"_kiwi).toObject().value("value"_kiwi), limit)) {
        // Each axis is limited on its own. An extent of 0 or less, such as the -1 of an infinite
        // one, keeps the limit the shape already has: 200 x 0 sets the least width to 200 and
        // leaves the least height.
        const QSizeF current = shape->minimumSize();
        shape->setMinimumSize(QSizeF(limit.width() > 0 ? limit.width() : current.width(),
                                     limit.height() > 0 ? limit.height() : current.height()));
    }
    if (node.contains("maxSize"_kiwi)
        && readNodeSize(node.value("maxSize"_kiwi).toObject().value("value"_kiwi), limit)) {
        // The same rule per axis as for the minimum, so a maximum given for the width alone does
        // not touch the height.
        const QSizeF current = shape->maximumSize();
        shape->setMaximumSize(QSizeF(limit.width() > 0 ? limit.width() : current.width(),
                                     limit.height() > 0 ? limit.height() : current.height()));
    }
    readStack(node, object);
    return true;
}

// Does two jobs: files the object's own stack record, and derives the constraint that holds the
// object inside its parent. The second looks the parent up in the stack maps, so a parent has to
// be read before its children and the object must already be placed in the tree.
void FigmaImporter::readStack(const KiwiObject &node, StyleObject *object)
{
    StyleShape *shape = StyleShape::cast(object);
    if (!shape)
        return;
    StyleShapeConstraint constraint;
    // A wrapping stack counts as none.
    const bool wrap = sameText(node, "stackWrap"_kiwi, "WRAP");
    const KiwiValue mode = node.value("stackMode"_kiwi);
    const bool hasMode = !wrap && !mode.isEmptyString();

    StackRecord record;
    record.shape = object;
    // Even distribution has no spacing of its own and is carried as -1; applyStackToChildren
    // passes that value on to the children's constraints unchanged.
    record.spacing = sameText(node, "stackPrimaryAlignItems"_kiwi, "SPACE_EVENLY")
        ? -1.0
        : node.value("stackSpacing"_kiwi).toDouble(0);
    record.verticalPadding = node.value("stackVerticalPadding"_kiwi).toDouble(0);
    record.horizontalPadding = node.value("stackHorizontalPadding"_kiwi).toDouble(0);
    const KiwiValue primarySizing = node.value("stackPrimarySizing"_kiwi);
    const KiwiValue counterSizing = node.value("stackCounterSizing"_kiwi);
    // An empty sizing text means hugging only when the node is a stack; a node without one hugs
    // only when the text says so.
    record.primaryHug = primarySizing.equalsIgnoringCase("RESIZE_TO_FIT_WITH_IMPLICIT_SIZE")
        || (hasMode && primarySizing.isEmptyString());
    record.counterHug = counterSizing.equalsIgnoringCase("RESIZE_TO_FIT_WITH_IMPLICIT_SIZE")
        || (hasMode && counterSizing.isEmptyString());

    const bool absolute = sameText(node, "stackPositioning"_kiwi, "ABSOLUTE");
    Constraint h = constraintOf(node, "horizontalConstraint"_kiwi);
    Constraint v = constraintOf(node, "verticalConstraint"_kiwi);
    StyleObject *frameParent = object->frameParent();
    // A plain object in a frame that is not an artboard falls back to left and top anchoring where
    // it names no constraint. Stacks, groups that fit their content and components of role 1 keep
    // NoConstraint and so get no anchors from it.
    if (!hasMode && !resizeToFitGroups.contains(object) && frameParent && IStyleFrame::cast(frameParent)
        && frameParent->kind() != StyleObjectKind::Artboard) {
        const StyleComponent *component = StyleComponent::cast(object);
        if (!component || component->role() != 1) {
            if (h == NoConstraint)
                h = MinConstraint;
            if (v == NoConstraint)
                v = MinConstraint;
        }
    }
    bool grow = node.value("stackChildPrimaryGrow"_kiwi).toDouble() == 1.0;
    bool stretch = sameText(node, "stackChildAlignSelf"_kiwi, "AUTO") || sameText(node, "stackChildAlignSelf"_kiwi, "STRETCH");

    if (hasMode && mode.equalsIgnoringCase("HORIZONTAL")) {
        record.orientation = 1;
        horizontalStacks.insert(object, record);
    } else if (hasMode && mode.equalsIgnoringCase("VERTICAL")) {
        record.orientation = 2;
        verticalStacks.insert(object, record);
        std::swap(grow, stretch);
    }
    const bool along = record.primaryHug || grow;
    const bool across = record.counterHug || stretch;

    // Children of a horizontal stack dock left and keep a fixed extent only where nothing lets
    // them size freely. A child without a stack of its own that has a primary grow of 1 leaves its
    // width open, and its height stays fixed unless it stretches.
    if (!absolute && horizontalStacks.contains(frameParent)) {
        constraint.setAlignment(StyleShapeConstraint::AlignLeft);
        constraint.setConstraintWidth(!along);
        constraint.setConstraintHeight(!across);
    } else if (!absolute && verticalStacks.contains(frameParent)) {
        // The mirrored case: the child docks to the top, and the direction of the stack is now its
        // height.
        constraint.setAlignment(StyleShapeConstraint::AlignTop);
        constraint.setConstraintHeight(!along);
        constraint.setConstraintWidth(!across);
    } else {
        // MIN gives left and width, MAX right and width, CENTER the width alone, and STRETCH both
        // sides without a width, so that the object follows its parent. Absolutely positioned
        // children of a stack come here too and are not docked.
        if (h == MinConstraint || h == StretchConstraint)
            constraint.setConstraintLeft(true);
        if (h == MaxConstraint || h == StretchConstraint)
            constraint.setConstraintRight(true);
        if (h == MinConstraint || h == MaxConstraint || h == CenterConstraint)
            constraint.setConstraintWidth(true);
        if (v == MinConstraint || v == StretchConstraint)
            constraint.setConstraintTop(true);
        if (v == MaxConstraint || v == StretchConstraint)
            constraint.setConstraintBottom(true);
        if (v == MinConstraint || v == MaxConstraint || v == CenterConstraint)
            constraint.setConstraintHeight(true);
    }
    shape->setConstraint(constraint);
}

// The left and top paddings come from the stack's horizontal and vertical padding, the right and
// bottom ones from members of their own. Without a stackMode the four values are not written, so
// the caller has to set them beforehand.
bool FigmaImporter::readStackPaddings(const KiwiObject &node, double &left, double &top, double &right,
                                      double &bottom)
{
    // Only the presence of stackMode is tested, so a wrapping stack keeps its paddings although
    // readStack does not treat it as a stack.
    if (!node.contains("stackMode"_kiwi))
        return false;
    left = node.value("stackHorizontalPadding"_kiwi).toDouble(0);
    right = node.value("stackPaddingRight"_kiwi).toDouble(0);
    top = node.value("stackVerticalPadding"_kiwi).toDouble(0);
    bottom = node.value("stackPaddingBottom"_kiwi).toDouble(0);
    return left != 0 || top != 0 || right != 0 || bottom != 0;
}

// The first of the pair is the unit: 0 raw, 1 pixels, 2 percent, -1 a unit not known here, and -2
// no unit at all. PERCENT with a value of 150 gives (2, 150). Only a missing unit makes the result
// false; an unknown one still returns true with its number.
bool FigmaImporter::readUnitValue(const KiwiObject &object, QPair<int, double> &value)
{
    const auto units = object.constFind("units"_kiwi);
    if (units == object.constEnd()) {
        value = qMakePair(-2, 0.0);
        return false;
    }
    const QString unit = units->toString().toUpper();
    int code = -1;
    if (unit == QLatin1String("RAW"))
        code = 0;
    else if (unit == QLatin1String("PIXELS"))
        code = 1;
    else if (unit == QLatin1String("PERCENT"))
        code = 2;
    value = qMakePair(code, object.value("value"_kiwi).toDouble(0));
    return true;
}

// Runs once the object's children have been built, since both the stack and the state case measure
// them.
void FigmaImporter::finishLayout(StyleObjectRef ref)
{
    StyleObject *object = ref.data();
    if (!object || object->kind() == StyleObjectKind::Component)
        return;
    StyleObject *frameObject = object->frameObject();
    const StackRecord *stack = nullptr;
    if (const auto it = horizontalStacks.constFind(frameObject); it != horizontalStacks.cend())
        stack = &it.value();
    else if (const auto vt = verticalStacks.constFind(frameObject); vt != verticalStacks.cend())
        stack = &vt.value();
    if (stack) {
        applyStack(object, *stack);
        return;
    }
    if (StyleComponentState *state = StyleComponentState::cast(object)) {
        QList<StyleObject *> children;
        for (int i = 0; i < state->count(); ++i)
            children.append(state->childAt(i).data());
        QRectF painted;
        const QRectF bounds = childrenRect(children, painted);
        const QSizeF size = state->size();
        // Only the extents are compared, not where the content lies. A state exactly as large as
        // its children has nothing of its own to add as a frame, and the tolerance absorbs
        // rounding in the sums.
        if (sameDouble(size.width(), bounds.width()) && sameDouble(size.height(), bounds.height()))
            state->setFrame(false);
    }
}

namespace {

// Returns a copy of the list, so applyStack can move children in the container without disturbing
// the order it works from.
QList<StyleObject *> childList(StyleObject *container)
{
    QList<StyleObject *> children;
    const int count = container->childCount();
    for (int i = 0; i < count; ++i)
        children.append(container->childAt(i).data());
    return children;
}

} // namespace

// Sorts by x for orientation 1 and by y otherwise. Children A, B and C at 0, 10 and 10 come out as
// A, C, B, because of two equal coordinates the later child goes first.
void FigmaImporter::sortChildrenAlongStack(QList<StyleObject *> &children, int orientation,
                                           const StyleObject *container)
{
    // Index in the container before sorting: equal coordinates put the later
    // child first.
    QHash<const StyleObject *, int> index;
    // The indexes are taken before sorting, while they still describe the old order; without a
    // container the place in the list stands in for them.
    for (int i = 0; i < children.size(); ++i)
        index.insert(children.at(i), container ? container->indexOf(children.at(i)) : i);
    // An object that is no shape has no position and sorts as if it were at 0.
    auto coordinate = [orientation](const StyleObject *child) {
        const StyleShape *shape = StyleShape::cast(child);
        if (!shape)
            return 0.0;
        return orientation == 1 ? shape->position().x() : shape->position().y();
    };
    // A stable sort: the order of equal keys is decided by the index rule, so
    // the result does not depend on the sort's own choices.
    std::stable_sort(children.begin(), children.end(), [&](const StyleObject *a, const StyleObject *b) {
        const double ca = coordinate(a);
        const double cb = coordinate(b);
        if (ca != cb)
            return ca < cb;
        return index.value(a) > index.value(b);
    });
}

// Brings the children into stack order, then makes the frame's content area match their bounds
// exactly: the space around them goes into the paddings, and the children shift back by the same
// amount.
void FigmaImporter::applyStack(StyleObject *container, const StackRecord &record)
{
    QList<StyleObject *> children = childList(container);
    sortChildrenAlongStack(children, record.orientation, container);
    IStyleObjectContainer *list = IStyleObjectContainer::cast(container);
    if (list) {
        // Before step i the places below i are final, so each move only affects the places from i
        // on. A child the container does not know has index -1 and is skipped.
        for (int i = 0; i < children.size(); ++i) {
            const int from = list->indexOf(children.at(i));
            if (from != i && from >= 0)
                list->move(from, i);
        }
    }
    IStyleFrame *frame = IStyleFrame::cast(container);
    // Without children there are no bounds to fit, and the paddings stay as createFrame or another
    // converter set them.
    if (children.isEmpty() || !frame)
        return;
    const StyleShapePaddings paddings = frame->paddings();
    // The content area keeps the rect's origin and loses only extent, as the children's positions
    // already count from inside the paddings.
    QRectF inner = container->rect();
    inner.setWidth(qMax(inner.width() - (paddings.paddingLeft() + paddings.paddingRight()), 0.0));
    inner.setHeight(qMax(inner.height() - (paddings.paddingTop() + paddings.paddingBottom()), 0.0));
    QRectF painted;
    const QRectF bounds = childrenRect(children, painted);
    // With an inner width of 100 and children reaching from 10 to 90, dLeft and dRight are both
    // 10: a left padding of 16 grows to 26 and the inner width falls to 80. Children that stick
    // out give negative distances, which shrink the padding and widen the content area.
    const double dLeft = bounds.left() - inner.left();
    const double dTop = bounds.top() - inner.top();
    const double dRight = inner.right() - bounds.right();
    const double dBottom = inner.bottom() - bounds.bottom();
    if (dLeft != 0 || dTop != 0 || dRight != 0 || dBottom != 0) {
        container->beginUpdate();
        inner.setWidth(qMax(inner.width() - (dLeft + dRight), 0.0));
        inner.setHeight(qMax(inner.height() - (dTop + dBottom), 0.0));
        frame->setPaddings(StyleShapePaddings(paddings.paddingLeft() + dLeft, paddings.paddingTop() + dTop,
                                              paddings.paddingRight() + dRight, paddings.paddingBottom() + dBottom));
        frame->setSize(inner.size());
        container->endUpdate();
    }
    // Runs even when all four distances are 0, since the spacing and the margins across the stack
    // still have to be set.
    applyStackToChildren(container, inner, QPointF(dLeft, dTop), record);
}

// Expects inner as the final content area and offset as the distance its origin moved. The result
// tells whether some undocked child is anchored to a side; applyStack makes no use of it.
bool FigmaImporter::applyStackToChildren(StyleObject *container, const QRectF &inner, const QPointF &offset,
                                         const StackRecord &record)
{
    bool constrained = false;
    const QList<StyleObject *> children = childList(container);
    for (StyleObject *child : children) {
        StyleShape *shape = StyleShape::cast(child);
        if (!shape)
            continue;
        child->beginUpdate();
        // Balances the larger padding, so the child stays where it was on the page: with an offset
        // of 10, x 10 becomes 0 and the padding carries the rest.
        shape->setPosition(shape->position() - offset);
        StyleShapeConstraint constraint = shape->constraint();
        const int alignment = constraint.alignment();
        if (alignment == StyleShapeConstraint::AlignNone) {
            constrained = constrained || constraint.constraintLeft() || constraint.constraintTop()
                || constraint.constraintRight() || constraint.constraintBottom();
        } else if (alignment == StyleShapeConstraint::AlignLeft || alignment == StyleShapeConstraint::AlignTop) {
            // Measured after the shift above, so that position and inner refer to the same origin.
            const QMarginsF distance = shapeMarginsIn(shape, inner);
            StyleShapeMargins margins = shape->margins();
            // Along the stack the spacing keeps the children apart, so only the margins across it
            // are extended. A docked child with 10 free above and 30 below gains those as top and
            // bottom margins.
            if (alignment == StyleShapeConstraint::AlignLeft) {
                constraint.setHorizontalSpacing(record.spacing);
                margins.setMarginTop(margins.marginTop() + distance.top());
                margins.setMarginBottom(margins.marginBottom() + distance.bottom());
            } else {
                constraint.setVerticalSpacing(record.spacing);
                margins.setMarginLeft(margins.marginLeft() + distance.left());
                margins.setMarginRight(margins.marginRight() + distance.right());
            }
            shape->setConstraint(constraint);
            shape->setMargins(margins);
        }
        child->endUpdate();
    }
    return constrained;
}
