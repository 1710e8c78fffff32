#include "design/model/StylePath.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StylePolygon.h"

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
    aboutToChange(StyleObjectProperty::None);
    m_elements = elements;
    dropOutline();
    changed(StyleObjectProperty::None);
}

bool StylePath::holdsRect(const QRectF &rect) const
{
    return rect == this->rect();
}

QRectF StylePath::calculateRects(QRectF &paintedBounds)
{
    const QRectF rect = toPainterPath().boundingRect();
    paintedBounds = rect;
    stroke().adjustRect(paintedBounds);
    return rect;
}

void StylePath::setElements(const QList<StylePathElement> &elements)
{
    StyleObjectTree *objectTree = tree();
    if (updateCount() < 1 && objectTree) {
        if (StyleObjectLayout *layout = objectTree->parentLayout(this))
            StyleLayoutSupport::updateChain(layout);
    }
    aboutToChange(StyleObjectProperty::None);
    m_elements = elements;
    dropOutline();
    changed(StyleObjectProperty::None);
    // The reshaped path may have a new extent: let the layout place it.
    if (updateCount() <= 0 && objectTree) {
        if (StyleObjectLayout *layout = objectTree->parentLayout(this))
            StyleLayoutSupport::requestChildRect(layout, this, rect(), 0);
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
