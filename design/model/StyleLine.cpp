/*
 * Keeps a line as two end points and converts between them and the rectangles of the shape
 * interface. endsFor maps a rect to ends and rectOf maps ends to a rect; doSetRect, holdsRect and
 * rectAfter build on these so that setting, testing and predicting agree. Both directions treat
 * the minimum extent alike, which lets a flat line pass through a rect and back unchanged.
 */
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
    const auto [p1, p2] = endsFor(rect);
    if (p1 == m_p1 && p2 == m_p2)
        return;
    // Both ends are replaced within one report, so they are not announced separately.
    aboutToChange(StyleObjectProperty::None);
    m_p1 = p1;
    m_p2 = p2;
    changed(StyleObjectProperty::None);
}

std::pair<QPointF, QPointF> StyleLine::endsFor(const QRectF &rect)
{
    // A side of at most the minimum extent is a flat line, not a sliver.
    const double width = rect.width() <= StyleShape::MinimumExtent ? 0.0 : rect.width();
    const double height = rect.height() <= StyleShape::MinimumExtent ? 0.0 : rect.height();
    const QPointF p1 = rect.topLeft();
    // A rect at (10, 20) of 100 by 50, both sides above the minimum, gives the ends (10, 20) and
    // (110, 70). With a height at or below the minimum, p2 becomes (110, 20).
    return {p1, p1 + QPointF(width, height)};
}

bool StyleLine::holdsRect(const QRectF &rect) const
{
    const auto [p1, p2] = endsFor(rect);
    return p1 == m_p1 && p2 == m_p2;
}

std::optional<QRectF> StyleLine::rectAfter(const QRectF &rect) const
{
    // The comparison of points is fuzzy, so a held rect may differ slightly; doSetRect would then
    // keep the stored ends, and their rect is the true outcome.
    if (holdsRect(rect))
        return rectOf(m_p1, m_p2);
    const auto [p1, p2] = endsFor(rect);
    return rectOf(p1, p2);
}

QRectF StyleLine::rectOf(const QPointF &p1, const QPointF &p2)
{
    // Sorting the coordinates gives a rect of non-negative size whichever way the line runs.
    QRectF rect(QPointF(std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y())),
                QPointF(std::max(p1.x(), p2.x()), std::max(p1.y(), p2.y())));
    // A horizontal or vertical line would otherwise have a side of zero and count as empty.
    // endsFor flattens exactly this extent again, which is why it tests with "at most".
    rect.setWidth(std::max(rect.width(), StyleShape::MinimumExtent));
    rect.setHeight(std::max(rect.height(), StyleShape::MinimumExtent));
    return rect;
}

QRectF StyleLine::calculateRects(QRectF &paintedBounds)
{
    const QRectF rect = rectOf(m_p1, m_p2);
    paintedBounds = rect;
    // The stroke widens only the painted bounds; the returned rect stays that of the bare ends.
    stroke().adjustRect(paintedBounds);
    return rect;
}

void StyleLine::setP1(const QPointF &p)
{
    // An end that compares equal causes no report.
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
