#pragma once

#include "design/model/StyleShapeObject.h"

#include <QList>
#include <QPainterPath>

#include <memory>

// One step of a path. A cubic curve is a Curve element holding the end point
// followed by two CurveData elements holding the control points.
struct StylePathElement
{
    enum Type : qint8 { Move = 0, Line = 1, Curve = 2, CurveData = 3, Close = 4 };

    qint8 type = Move;
    QPointF point;

    StylePathElement() = default;
    StylePathElement(qint8 elementType, const QPointF &elementPoint) : type(elementType), point(elementPoint) {}

    bool operator==(const StylePathElement &other) const { return type == other.type && point == other.point; }
    bool operator!=(const StylePathElement &other) const { return !(*this == other); }
};

// A free-form outline made of move, line, cubic and close steps.
class StylePath : public StyleShapeObject
{
public:
    explicit StylePath(StyleObjectTree *tree);
    ~StylePath() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    bool holdsRect(const QRectF &rect) const override;
    std::optional<QRectF> rectAfter(const QRectF &rect) const override;
    // The bounds of the outline: the geometry follows the path.
    QRectF calculateRects(QRectF &paintedBounds) override;

    const QList<StylePathElement> &elements() const { return m_elements; }
    // Always reports (no comparison), and lets the parent's auto layout re-place it.
    void setElements(const QList<StylePathElement> &elements);
    QPainterPath toPainterPath() const;
    static QPainterPath toPainterPath(const QList<StylePathElement> &elements);
    // toPainterPath().boundingRect(), kept with the outline.
    QRectF outlineBounds() const;
    // The paint info measured the elements as they are now, and takes their
    // outline later, whatever became of them since.
    void holdPaintedElements() const { m_paintedElements = m_elements; }
    QPainterPath takePaintedOutline() const;
    // toPainterPath(elements).boundingRect() without building the outline,
    // for steps that are all moves, lines and closes; false otherwise.
    static bool straightOutlineBounds(const QList<StylePathElement> &elements, QRectF &bounds);

    static StylePath *cast(StyleObject *object);
    static const StylePath *cast(const StyleObject *object);

private:
    // Cleared wherever the elements change.
    void dropOutline()
    {
        m_outlineValid = false;
        m_boundsValid = false;
        m_reshape.reset();
    }
    // The elements moved and scaled so that the outline fills rect.
    QList<StylePathElement> elementsFor(const QRectF &rect) const;

    QList<StylePathElement> m_elements;
    // The outline, kept (shared with every copy handed out): every placement
    // of a sibling asks for the geometry and the outline again, and only the
    // elements decide them.
    mutable QPainterPath m_outline;
    // Its bounds: placing asks for them again and again, drawing alone for
    // the outline, which mostly stays unbuilt until then.
    mutable QRectF m_bounds;
    mutable bool m_outlineValid = false;
    mutable bool m_boundsValid = false;
    // What rectAfter found for a rect, for the doSetRect to that rect which
    // mostly follows: kept while the elements and the rect they came from
    // stay as they are.
    struct Reshape
    {
        QRectF from;
        QRectF rect;
        QList<StylePathElement> elements;
        QRectF bounds;
        // Built only where the bounds needed it (curves).
        QPainterPath outline;
        bool outlineValid = false;
    };
    mutable std::unique_ptr<Reshape> m_reshape;
    // What holdPaintedElements held.
    mutable QList<StylePathElement> m_paintedElements;
};
