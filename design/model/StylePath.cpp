#include "design/model/StylePath.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StylePolygon.h"

#include <cmath>
#include <utility>

StylePath::StylePath(StyleObjectTree *tree) : StyleShapeObject(tree, StyleObjectKind::Path) {}

StylePath::~StylePath() = default;

void StylePath::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeObject::copyFrom(source, mask);
    if (const StylePath *other = cast(&source)) {
        m_elements = other->m_elements;
        dropOutline();
    }
}

bool StylePath::equals(const StyleObject &other) const
{
    if (!StyleShapeObject::equals(other))
        return false;
    const StylePath *path = cast(&other);
    return path && m_elements == path->m_elements;
}

void StylePath::doSetRect(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    captureCanonicalSize();
    if (holdsRect(rect))
        return;
    std::unique_ptr<Reshape> found = std::move(m_reshape);
    // Bit for bit: a zero's sign reaches the elements.
    if (found
        && (!StyleLayoutSupport::identical(rect, found->rect) || !StyleLayoutSupport::identical(this->rect(), found->from)))
        found.reset();
    QList<StylePathElement> elements = found ? std::move(found->elements) : elementsFor(rect);
    aboutToChange(StyleObjectProperty::None);
    m_elements = std::move(elements);
    dropOutline();
    if (found) {
        m_bounds = found->bounds;
        m_boundsValid = true;
        if (found->outlineValid) {
            m_outline = std::move(found->outline);
            m_outlineValid = true;
        }
    }
    changed(StyleObjectProperty::None);
}

QList<StylePathElement> StylePath::elementsFor(const QRectF &rect) const
{
    const QRectF current = this->rect();
    QList<StylePathElement> elements = m_elements;
    double sx = 1.0;
    double sy = 1.0;
    if (styleScaleFactors(current, rect, sx, sy)) {
        for (auto &element : elements) {
            // Close steps carry no point worth keeping in step.
            if (element.type < StylePathElement::Move || element.type > StylePathElement::CurveData)
                continue;
            element.point = QPointF(rect.x() + (element.point.x() - current.x()) * sx,
                                    rect.y() + (element.point.y() - current.y()) * sy);
        }
    }
    return elements;
}

bool StylePath::holdsRect(const QRectF &rect) const
{
    return rect == this->rect();
}

std::optional<QRectF> StylePath::rectAfter(const QRectF &rect) const
{
    if (holdsRect(rect))
        return this->rect();
    // A curve's extent is computed again, and may round otherwise than moved.
    if (!m_reshape)
        m_reshape = std::make_unique<Reshape>();
    m_reshape->from = this->rect();
    m_reshape->rect = rect;
    m_reshape->elements = elementsFor(rect);
    m_reshape->outlineValid = !straightOutlineBounds(m_reshape->elements, m_reshape->bounds);
    if (m_reshape->outlineValid) {
        m_reshape->outline = toPainterPath(m_reshape->elements);
        m_reshape->bounds = m_reshape->outline.boundingRect();
    } else {
        m_reshape->outline = QPainterPath();
    }
    return m_reshape->bounds;
}

QRectF StylePath::calculateRects(QRectF &paintedBounds)
{
    const QRectF rect = outlineBounds();
    paintedBounds = rect;
    stroke().adjustRect(paintedBounds);
    return rect;
}

void StylePath::setElements(const QList<StylePathElement> &elements)
{
    StyleObjectTree *objectTree = tree();
    StyleObjectLayout *layout = updateCount() < 1 && objectTree ? objectTree->parentLayout(this) : nullptr;
    const bool settled = layout && StyleLayoutSupport::childAboutToReshape(layout, this);
    aboutToChange(StyleObjectProperty::None);
    m_elements = elements;
    dropOutline();
    changed(StyleObjectProperty::None);
    // The reshaped path may have a new extent: let the layout place it.
    if (updateCount() <= 0 && objectTree) {
        if (StyleObjectLayout *after = objectTree->parentLayout(this))
            StyleLayoutSupport::childReshaped(after, this, settled);
    }
}

QPainterPath StylePath::toPainterPath() const
{
    if (!m_outlineValid) {
        m_outline = toPainterPath(m_elements);
        m_outlineValid = true;
    }
    return m_outline;
}

QRectF StylePath::outlineBounds() const
{
    if (!m_boundsValid) {
        if (!straightOutlineBounds(m_elements, m_bounds))
            m_bounds = toPainterPath().boundingRect();
        m_boundsValid = true;
    }
    return m_bounds;
}

QPainterPath StylePath::takePaintedOutline() const
{
    const QList<StylePathElement> elements = std::exchange(m_paintedElements, {});
    // Mostly unchanged: the outline is the one kept here, and is kept.
    return elements.isSharedWith(m_elements) ? toPainterPath() : toPainterPath(elements);
}

bool StylePath::straightOutlineBounds(const QList<StylePathElement> &elements, QRectF &bounds)
{
    // Walks the points the outline would hold, filed as QPainterPath files
    // them: a path starts with a move to (0, 0), a move after a move takes
    // its place, a line to (about) the last point adds none, and a close ends
    // where its subpath started. A point counts where it is filed, a move
    // once a line follows it or the walk ends; the bounds then come out of
    // the same comparisons in the same order as QPainterPath's own.
    bool started = false;
    bool moveOpen = false;
    double lastX = 0.0;
    double lastY = 0.0;
    double startX = 0.0;
    double startY = 0.0;
    bool counted = false;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    const auto count = [&](double x, double y) {
        if (!counted) {
            minX = maxX = x;
            minY = maxY = y;
            counted = true;
            return;
        }
        // Of equal values (a zero and a negative zero) the first stays.
        if (x > maxX)
            maxX = x;
        else if (x < minX)
            minX = x;
        if (y > maxY)
            maxY = y;
        else if (y < minY)
            minY = y;
    };
    for (const StylePathElement &element : elements) {
        switch (element.type) {
        case StylePathElement::Move:
        case StylePathElement::Line: {
            const double x = element.point.x();
            const double y = element.point.y();
            // QPainterPath skips such a point: left to it.
            if (!(std::fabs(x) < 1e128) || !(std::fabs(y) < 1e128))
                return false;
            if (!started) {
                started = true;
                moveOpen = true;
            }
            if (element.type == StylePathElement::Move) {
                moveOpen = true;
                lastX = startX = x;
                lastY = startY = y;
                break;
            }
            if (element.point == QPointF(lastX, lastY))
                break;
            if (moveOpen) {
                count(lastX, lastY);
                moveOpen = false;
            }
            count(x, y);
            lastX = x;
            lastY = y;
            break;
        }
        case StylePathElement::Close:
            // A line back to the start, counted already; unless the last
            // point nearly meets the start and is moved onto it: left to
            // QPainterPath.
            if (startX != lastX || startY != lastY) {
                if (qFuzzyCompare(startX, lastX) && qFuzzyCompare(startY, lastY))
                    return false;
                lastX = startX;
                lastY = startY;
            }
            break;
        case StylePathElement::Curve:
            return false;
        default:
            break;
        }
    }
    if (!started) {
        bounds = QRectF();
        return true;
    }
    if (moveOpen)
        count(lastX, lastY);
    bounds = QRectF(minX, minY, maxX - minX, maxY - minY);
    return true;
}

QPainterPath StylePath::toPainterPath(const QList<StylePathElement> &elements)
{
    QPainterPath path;
    const qsizetype count = elements.size();
    for (qsizetype i = 0; i < count; ++i) {
        const StylePathElement &element = elements.at(i);
        switch (element.type) {
        case StylePathElement::Move:
            path.moveTo(element.point);
            break;
        case StylePathElement::Line:
            path.lineTo(element.point);
            break;
        case StylePathElement::Close:
            path.closeSubpath();
            break;
        case StylePathElement::Curve:
            // A curve without both control points ends the walk.
            if (count - i - 1 < 2)
                return path;
            path.cubicTo(elements.at(i + 1).point, elements.at(i + 2).point, element.point);
            i += 2;
            break;
        default:
            break;
        }
    }
    return path;
}

StylePath *StylePath::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Path ? static_cast<StylePath *>(object) : nullptr;
}

const StylePath *StylePath::cast(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Path ? static_cast<const StylePath *>(object) : nullptr;
}
