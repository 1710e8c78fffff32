/*
 * Stores the look and frame values of one component state and hands its geometry to an auto layout
 * that it owns. The value setters compare first and return if nothing changes; otherwise
 * changeValue announces the change, stores the value and reports it under its mask. Fill and
 * stroke also refresh the theme links afterwards. copyFrom writes the fields directly and bypasses
 * this path.
 */
#include "design/model/StyleComponentState.h"

#include "design/model/StyleComponent.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShapeContainer.h"

namespace {

// Qt's fuzzy comparison of point and size coordinates, for one value.
bool fuzzyEqual(double a, double b)
{
    // qFuzzyCompare is relative and fails against zero, so a zero on either side switches to an
    // absolute test. 0 and 1e-13 count as equal through qFuzzyIsNull, and 100 and 100 + 1e-11
    // through qFuzzyCompare.
    return (a == 0.0 || b == 0.0) ? qFuzzyIsNull(a - b) : qFuzzyCompare(a, b);
}

bool fuzzyEqual(const QMarginsF &a, const QMarginsF &b)
{
    return fuzzyEqual(a.left(), b.left()) && fuzzyEqual(a.top(), b.top()) && fuzzyEqual(a.right(), b.right())
        && fuzzyEqual(a.bottom(), b.bottom());
}

} // namespace

StyleComponentState::StyleComponentState(StyleObjectTree *tree)
    : StyleObjectContainer(tree, StyleObjectKind::ComponentState)
{
}

StyleComponentState::~StyleComponentState()
{
    // An object deleted without passing through detach still owns its layout.
    StyleLayoutSupport::deleteLayout(m_layout);
}

// Accepts states of plain and meta trees alike, so a non-null result does not show that a meta
// state is at hand.
StyleComponentState *StyleComponentState::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::ComponentState ? static_cast<StyleComponentState *>(object)
                                                                        : nullptr;
}

const StyleComponentState *StyleComponentState::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

const QUuid &StyleComponentState::stateId() const
{
    return nullUuid();
}

bool StyleComponentState::isActive() const
{
    // Without a component as parent, a state is not active. Otherwise it must be the very object
    // the component shows, not merely an equal one.
    const StyleComponent *component = StyleComponent::cast(parent());
    return component && component->activeState() == this;
}

// Each mask bit copies its own field and nothing else: a mask of Opacity and Fill leaves the
// stroke as it was.
void StyleComponentState::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleObjectContainer::copyFrom(source, mask);
    const StyleComponentState *other = cast(&source);
    if (!other)
        return;
    if (mask & StyleObjectProperty::Composition)
        m_composition = other->m_composition;
    if (mask & StyleObjectProperty::Opacity)
        m_opacity = other->m_opacity;
    if (mask & StyleObjectProperty::Fill)
        m_fill = other->m_fill;
    if (mask & StyleObjectProperty::Stroke)
        m_stroke = other->m_stroke;
    if (mask & StyleObjectProperty::Corners)
        m_corners = other->m_corners;
    if (mask & StyleObjectProperty::Borders)
        m_borders = other->m_borders;
    if (mask & StyleObjectProperty::Clipping)
        m_clipping = other->m_clipping;
    if (mask & StyleObjectProperty::Paddings)
        m_paddings = other->m_paddings;
    if (mask & StyleObjectProperty::FrameSize)
        m_frameSize = other->m_frameSize;
    if (mask & StyleObjectProperty::Frame) {
        // Only the flag moves here. Unlike setFrame(false), copying a cleared flag leaves
        // m_frameSize alone unless FrameSize is in the mask too. The layout asked to rebuild is
        // the parent's, not this state's own.
        m_frame = other->m_frame;
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(parent(), false))
            StyleLayoutSupport::requestRebuild(layout);
    }
    if (mask & StyleObjectProperty::ContentAware)
        m_contentAware = other->m_contentAware;
}

bool StyleComponentState::equals(const StyleObject &other) const
{
    if (!StyleObjectContainer::equals(other))
        return false;
    // The cast is unchecked, so it relies on the base comparison having turned away objects of
    // other kinds.
    const StyleComponentState &state = static_cast<const StyleComponentState &>(other);
    return m_composition == state.m_composition && m_opacity == state.m_opacity && m_fill == state.m_fill
        && m_stroke == state.m_stroke && m_corners == state.m_corners
        && fuzzyEqual(m_borders.value(), state.m_borders.value())
        && m_clipping == state.m_clipping && m_paddings == state.m_paddings && m_frameSize == state.m_frameSize
        && m_frame == state.m_frame && m_contentAware == state.m_contentAware;
}

void StyleComponentState::doSetRect(const QRectF &rect, int flags)
{
    // A state is not a shape: no canonical size of its own.
    const QRectF content = StyleShapeContainer::contentRect(rect, m_paddings);
    // Without a layout the content rectangle itself is used. With one, the layout's answer wins:
    // given 100 by 40 and answering 100 by 60, it makes a frame store 100 by 60.
    QRectF used = content;
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        used = StyleLayoutSupport::setGeometry(layout, content, flags);
    if (m_frame)
        setSize(used.size());
}

QRectF StyleComponentState::calculateRects(QRectF &paintedBounds)
{
    return StyleShapeContainer::frameRects(children(), *this, stroke(), paintedBounds);
}

void StyleComponentState::detach()
{
    StyleLayoutSupport::deleteLayout(m_layout);
    // Cleared so that the destructor, which deletes m_layout as well, does not delete the same
    // layout twice.
    m_layout = nullptr;
    StyleObjectContainer::detach();
}

bool StyleComponentState::hasLinks() const
{
    return fill().hasLink() || stroke().hasLink();
}

void StyleComponentState::unlink(const QUuid &id)
{
    if (fill().isLinkedTo(id)) {
        // Works on a copy and stores it through setFill, which sees a difference only because the
        // stored fill is still untouched. An id used by both fill and stroke gives two separate
        // change reports.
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

void StyleComponentState::updateThemeLinks()
{
    if (tree() && tree()->theme())
        tree()->theme()->updateLinkedObject(this);
}

void StyleComponentState::setComposition(Composition composition)
{
    if (composition == m_composition)
        return;
    changeValue(m_composition, composition, StyleObjectProperty::Composition);
}

void StyleComponentState::setOpacity(double opacity)
{
    // Compared exactly, unlike borders, and stored as given without clamping.
    if (opacity == m_opacity)
        return;
    changeValue(m_opacity, opacity, StyleObjectProperty::Opacity);
}

void StyleComponentState::setFill(const StyleShapeFill &fill)
{
    if (fill == m_fill.value())
        return;
    changeValue(m_fill, fill, StyleObjectProperty::Fill);
    // Comes after the store, so the theme sees the new fill. An equal fill has returned above and
    // refreshes nothing.
    updateThemeLinks();
}

void StyleComponentState::setStroke(const StyleShapeStroke &stroke)
{
    if (stroke == m_stroke.value())
        return;
    changeValue(m_stroke, stroke, StyleObjectProperty::Stroke);
    updateThemeLinks();
}

void StyleComponentState::setCorners(const StyleShapeCorners &corners)
{
    if (corners == m_corners.value())
        return;
    changeValue(m_corners, corners, StyleObjectProperty::Corners);
}

void StyleComponentState::setBorders(const QMarginsF &borders)
{
    // The tolerance keeps rounding noise from being reported as a change: a left border going from
    // 0 to 1e-13 is ignored.
    if (fuzzyEqual(borders, m_borders.value()))
        return;
    changeValue(m_borders, borders, StyleObjectProperty::Borders);
}

void StyleComponentState::setClipping(bool clipping)
{
    if (clipping == m_clipping)
        return;
    changeValue(m_clipping, clipping, StyleObjectProperty::Clipping);
}

void StyleComponentState::setFrame(bool frame)
{
    if (frame == m_frame)
        return;
    changeValue(m_frame, frame, StyleObjectProperty::Frame);
    // Leaving frame mode puts the size back to its initial -1 by -1, reported separately under
    // FrameSize. Entering it keeps the present size until doSetRect stores a new one.
    if (!frame)
        setSize(QSizeF(-1.0, -1.0));
}

void StyleComponentState::setSize(const QSizeF &size)
{
    // QSizeF compares fuzzily, so doSetRect can pass the same size again and again without causing
    // reports.
    if (size == m_frameSize)
        return;
    changeValue(m_frameSize, size, StyleObjectProperty::FrameSize);
}

void StyleComponentState::setPaddings(const StyleShapePaddings &paddings)
{
    if (paddings == m_paddings)
        return;
    // Existing geometry is not recalculated here; doSetRect and the client rectangle methods read
    // the new paddings when next called.
    changeValue(m_paddings, paddings, StyleObjectProperty::Paddings);
}

bool StyleComponentState::isContentAware() const
{
    // False only for a state in a meta tree whose flag is unset. In a plain tree, or with no tree,
    // the answer is true whatever is stored.
    return !(tree() && tree()->isMeta() && !m_contentAware);
}

void StyleComponentState::setContentAware(bool contentAware)
{
    // Compares with the stored flag, not with isContentAware(), so setting true in a plain tree
    // can still be a reported change.
    if (contentAware == m_contentAware)
        return;
    changeValue(m_contentAware, contentAware, StyleObjectProperty::ContentAware);
}

QRectF StyleComponentState::clientRect()
{
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        return StyleLayoutSupport::clientRect(layout).translated(m_paddings.paddingLeft(), m_paddings.paddingTop());
    return QRectF();
}

void StyleComponentState::setClientRect(const QRectF &rect, int flags)
{
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        StyleLayoutSupport::rectForClientRect(layout, rect.translated(-m_paddings.paddingLeft(),
                                                                      -m_paddings.paddingTop()),
                                              flags);
}
