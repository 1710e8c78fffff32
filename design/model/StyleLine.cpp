#include "design/model/StyleLine.h"

#include <algorithm>

StyleLine::StyleLine(StyleObjectTree *tree) : StyleShapeObject(tree, StyleObjectKind::Line) {}

StyleLine::~StyleLine() = default;

void StyleLine::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeObject::copyFrom(source, mask);
    if (const StyleLine *other = cast(&source)) {
        m_p1 = other->m_p1;
        m_p2 = other->m_p2;
    }
}

bool StyleLine::equals(const StyleObject &other) const
{
    if (!StyleShapeObject::equals(other))
        return false;
    const StyleLine *line = cast(&other);
    return line && m_p1 == line->m_p1 && m_p2 == line->m_p2;
}

void StyleLine::doSetRect(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    captureCanonicalSize();
    // A side of at most the minimum extent is a flat line, not a sliver.
    const double width = rect.width() <= StyleShape::MinimumExtent ? 0.0 : rect.width();
    const double height = rect.height() <= StyleShape::MinimumExtent ? 0.0 : rect.height();
    const QPointF p1 = rect.topLeft();
    const QPointF p2 = p1 + QPointF(width, height);
    if (p1 == m_p1 && p2 == m_p2)
        return;
    aboutToChange(StyleObjectProperty::None);
    m_p1 = p1;
    m_p2 = p2;
    changed(StyleObjectProperty::None);
}

QRectF StyleLine::calculateRects(QRectF &paintedBounds)
{
    QRectF rect(QPointF(std::min(m_p1.x(), m_p2.x()), std::min(m_p1.y(), m_p2.y())),
                QPointF(std::max(m_p1.x(), m_p2.x()), std::max(m_p1.y(), m_p2.y())));
    rect.setWidth(std::max(rect.width(), StyleShape::MinimumExtent));
    rect.setHeight(std::max(rect.height(), StyleShape::MinimumExtent));
    paintedBounds = rect;
    stroke().adjustRect(paintedBounds);
    return rect;
}

void StyleLine::setP1(const QPointF &p)
{
    if (p == m_p1)
        return;
    changeValue(m_p1, p, StyleObjectProperty::None);
}

void StyleLine::setP2(const QPointF &p)
{
    if (p == m_p2)
        return;
    changeValue(m_p2, p, StyleObjectProperty::None);
}

StyleLine *StyleLine::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Line ? static_cast<StyleLine *>(object) : nullptr;
}

const StyleLine *StyleLine::cast(const StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Line ? static_cast<const StyleLine *>(object) : nullptr;
}
