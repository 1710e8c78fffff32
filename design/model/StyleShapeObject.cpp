/*
 * Holds the four paint values of a shape and routes each change through changeValue with the
 * property bit that names it. Setters leave early when nothing changes, so an equal value triggers
 * neither changeValue nor the theme. Fill and stroke can carry theme links, so their setters also
 * tell the theme about this object, and unlink goes through those same setters.
 */
#include "design/model/StyleShapeObject.h"

#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTree.h"

StyleShapeObject::StyleShapeObject(StyleObjectTree *tree, int kind) : StyleShape(tree, kind) {}

StyleShapeObject::~StyleShapeObject() = default;

void StyleShapeObject::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShape::copyFrom(source, mask);
    // The base part is copied for any source, but the cast below holds only for an object of the
    // same kind.
    if (source.kind() != kind())
        return;
    const StyleShapeObject &other = static_cast<const StyleShapeObject &>(source);
    if (mask & StyleObjectProperty::Composition)
        m_composition = other.m_composition;
    if (mask & StyleObjectProperty::Opacity)
        m_opacity = other.m_opacity;
    if (mask & StyleObjectProperty::Fill)
        m_fill = other.m_fill;
    if (mask & StyleObjectProperty::Stroke)
        m_stroke = other.m_stroke;
}

bool StyleShapeObject::equals(const StyleObject &other) const
{
    // The base comparison has to come first: the cast is reached only for objects it accepted.
    if (!StyleShape::equals(other))
        return false;
    const StyleShapeObject &shape = static_cast<const StyleShapeObject &>(other);
    return m_composition == shape.m_composition && m_opacity == shape.m_opacity && m_fill == shape.m_fill
        && m_stroke == shape.m_stroke;
}

bool StyleShapeObject::hasLinks() const
{
    return stroke().hasLink() || fill().hasLink();
}

void StyleShapeObject::unlink(const QUuid &id)
{
    if (fill().isLinkedTo(id)) {
        // Edits a copy and hands it to the setter; changing the stored fill in place would bypass
        // changeValue and the theme.
        StyleShapeFill fill = this->fill();
        fill.unlink(tree(), id);
        setFill(fill);
    }
    if (stroke().isLinkedTo(id)) {
        StyleShapeStroke stroke = this->stroke();
        stroke.unlink(tree(), id);
        setStroke(stroke);
    }
}

void StyleShapeObject::setComposition(Composition composition)
{
    if (composition == m_composition)
        return;
    changeValue(m_composition, composition, StyleObjectProperty::Composition);
}

void StyleShapeObject::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    changeValue(m_opacity, opacity, StyleObjectProperty::Opacity);
}

void StyleShapeObject::setFill(const StyleShapeFill &fill)
{
    if (fill == m_fill.value())
        return;
    changeValue(m_fill, fill, StyleObjectProperty::Fill);
    // Runs after changeValue, so the theme finds the new fill on the object. An object may have no
    // tree, and a tree no theme.
    if (tree() && tree()->theme())
        tree()->theme()->updateLinkedObject(this);
}

void StyleShapeObject::setStroke(const StyleShapeStroke &stroke)
{
    if (stroke == m_stroke.value())
        return;
    changeValue(m_stroke, stroke, StyleObjectProperty::Stroke);
    if (tree() && tree()->theme())
        tree()->theme()->updateLinkedObject(this);
}
