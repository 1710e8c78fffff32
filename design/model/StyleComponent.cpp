/*
 * Keeps an ordered list of states and forwards looks, rect, frame and client area to the one at
 * m_activeIndex, falling back to fixed defaults when there is none. Append, insert and remove read
 * the active state before they touch the list and hand it back to setActiveState afterwards, so
 * the index follows the state and not the position. A rect goes down to the active state in
 * doSetRect and comes back up through calculateRects. Setters that affect layout check updateCount
 * first, since the layout calls back into the component inside an update bracket.
 */
#include "design/model/StyleComponent.h"

#include "design/model/StyleComponentState.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShapeContainer.h"

#include <algorithm>

namespace {

// What a component without an active state answers.
const StyleShapeFill &noFill()
{
    // The getters return references, so the fallback has to outlive the call; a function static is
    // built at first use and then shared by all components.
    static const StyleShapeFill fill;
    return fill;
}

const StyleShapeStroke &noStroke()
{
    // Built by a lambda run once, because these values need setters and the shared object is const
    // afterwards.
    static const StyleShapeStroke stroke = [] {
        StyleShapeStroke s;
        s.setStyle(0);
        s.setAlignType(0);
        s.setCap(0);
        s.setJoin(0);
        s.setWidth(1.0);
        s.setMiterLimit(1.0);
        return s;
    }();
    return stroke;
}

const StyleShapeCorners &noCorners()
{
    static const StyleShapeCorners corners;
    return corners;
}

const StyleShapePaddings &noPaddings()
{
    static const StyleShapePaddings paddings;
    return paddings;
}

const QString &noName()
{
    static const QString name;
    return name;
}

} // namespace

StyleComponent::StyleComponent(StyleObjectTree *tree) : StyleShape(tree, StyleObjectKind::Component) {}

StyleComponent::~StyleComponent() = default;

StyleComponent *StyleComponent::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Component ? static_cast<StyleComponent *>(object) : nullptr;
}

const StyleComponent *StyleComponent::cast(const StyleObject *object)
{
    // The const is dropped to reuse the kind check above and comes back with the return type; the
    // object is not modified.
    return cast(const_cast<StyleObject *>(object));
}

StyleComponentState *StyleComponent::asState(StyleObject *object)
{
    return StyleComponentState::cast(object);
}

const QUuid &StyleComponent::componentId() const
{
    return nullUuid();
}

int StyleComponent::role() const
{
    return 0;
}

void StyleComponent::setRole(int) {}

int StyleComponent::stateCount() const
{
    return int(m_states.size());
}

const QString &StyleComponent::stateName(int index) const
{
    return index >= 0 && index < m_states.size() ? m_states.at(index)->name() : noName();
}

StyleComponentState *StyleComponent::state(int index)
{
    return index >= 0 && index < m_states.size() ? m_states.at(index) : nullptr;
}

int StyleComponent::stateIndex(const StyleComponentState *state) const
{
    // The list holds non-const pointers, so the const_cast is there for the comparison alone. A
    // null or unlisted state gives -1.
    return int(m_states.indexOf(const_cast<StyleComponentState *>(state)));
}

bool StyleComponent::isDefaultState(const StyleComponentState *state) const
{
    // The empty check comes first because first() must not be called on an empty list.
    return !m_states.isEmpty() && m_states.first() == state;
}

StyleComponentState *StyleComponent::defaultState()
{
    // Asks the virtual isDefaultState for each state instead of taking the first one, so a
    // subclass that overrides the rule changes this answer too.
    for (StyleComponentState *state : std::as_const(m_states)) {
        if (isDefaultState(state))
            return state;
    }
    return nullptr;
}

bool StyleComponent::inUnlinkedComponent() const
{
    return false;
}

StyleComponentState *StyleComponent::activeState() const
{
    // The range check covers -1 for no state as well as an index that the current list does not
    // reach; callers get null in both cases.
    return m_activeIndex >= 0 && m_activeIndex < m_states.size() ? m_states.at(m_activeIndex) : nullptr;
}

int StyleComponent::activeStateIndex() const
{
    return stateIndex(activeState());
}

void StyleComponent::setActiveState(StyleComponentState *state)
{
    // Set by detach: without this, each state removed there would make the next one active and
    // send reports for it.
    if (m_locked)
        return;
    // After this, state is null only when the list is empty, and the index becomes -1. A state
    // that is not listed here also gives -1.
    if (!state && !m_states.isEmpty())
        state = m_states.first();
    const int index = state ? int(m_states.indexOf(state)) : -1;
    if (index == m_activeIndex)
        return;
    // Listeners read the flag while they handle the reports.
    m_changingActiveState = true;
    // The index changes between the two reports, so the first is sent while the old state is still
    // active and the second when the new one is.
    aboutToChange(StyleObjectProperty::ActiveState);
    m_activeIndex = index;
    changed(StyleObjectProperty::ActiveState);
    m_changingActiveState = false;
}

void StyleComponent::setActiveStateIndex(int index)
{
    // Out of range indexes are ignored, not clamped, so this call cannot leave a component with
    // states without an active one.
    if (index == activeStateIndex() || index < 0 || index >= stateCount())
        return;
    // Must be read before the switch: calculateRects takes the rect from the active state, so
    // afterwards the previous size would be lost.
    const QRectF previous = rect();
    setActiveState(state(index));
    if (updateCount() > 0)
        return;
    // The new state is laid out at the component's previous size, as the
    // auto layout places it (inside the bracket, from canonical values).
    if (StyleLayoutSupport::layoutOf(this, true)) {
        beginUpdate();
        StyleObjectUpdateGuard guard(this);
        setRect(previous, FromCanonical | Placing);
    }
}

void StyleComponent::setPublished(bool published)
{
    if (published == m_published)
        return;
    changeValue(m_published, published, StyleObjectProperty::Published);
}

StyleComponentState *StyleComponent::createState(const QUuid &uuid, const QUuid &stateId)
{
    StyleObjectTree *owner = tree();
    if (!owner)
        return nullptr;
    // The tree creates the state with this component as parent, and -1 as the position. The result
    // is null without a tree, or when what was created is not a state.
    return StyleComponentState::cast(
        owner->object(owner->create(uuid, stateId, StyleObjectKind::ComponentState, StyleObjectRef(this), -1)));
}

int StyleComponent::indexOfStateId(const StyleComponent *component, const QUuid &id)
{
    if (!component)
        return -1;
    // With duplicate ids the lowest index wins, and stateById inherits that because it looks up
    // through here.
    for (int i = 0; i < component->m_states.size(); ++i) {
        if (component->m_states.at(i)->stateId() == id)
            return i;
    }
    return -1;
}

StyleComponentState *StyleComponent::stateById(const StyleComponent *component, const QUuid &id)
{
    const int index = indexOfStateId(component, id);
    return index >= 0 ? component->m_states.at(index) : nullptr;
}

void StyleComponent::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShape::copyFrom(source, mask);
    // The index is copied as a plain number, without the reports setActiveState sends. It refers
    // to this component's own list, against which activeState checks it.
    if (const StyleComponent *other = cast(&source)) {
        // Whatever the mask.
        m_activeIndex = other->m_activeIndex;
        m_published = other->m_published;
    }
}

bool StyleComponent::equals(const StyleObject &other) const
{
    if (!StyleShape::equals(other))
        return false;
    const StyleComponent &component = static_cast<const StyleComponent &>(other);
    // Beyond the base comparison just these two values count here; the states themselves are not
    // compared, and neither is the lock or the changing flag.
    return m_activeIndex == component.m_activeIndex && m_published == component.m_published;
}

void StyleComponent::doSetRect(const QRectF &rect, int flags)
{
    captureCanonicalSize();
    // The component stores no rect here: the active state takes it, and the other states keep
    // theirs until they are switched to. Without an active state the rect is dropped.
    if (StyleComponentState *active = activeState())
        active->doSetRect(rect, flags);
}

QRectF StyleComponent::calculateRects(QRectF &paintedBounds)
{
    const StyleComponentState *active = activeState();
    if (!active) {
        // The out parameter is set on this path too, so a caller never reads bounds left from an
        // earlier call.
        paintedBounds = QRectF();
        return QRectF();
    }
    paintedBounds = active->boundingRect();
    return active->rect();
}

void StyleComponent::detach()
{
    // The removals below must not move the active state around.
    m_locked = true;
    if (StyleObjectTree *owner = tree()) {
        while (!m_states.isEmpty()) {
            StyleComponentState *first = m_states.first();
            owner->remove(StyleObjectRef(first));
            // Shrinks the list even if the tree's remove left the state in it, so the loop ends.
            // It compares pointers and does not read the state, which may be gone by now.
            m_states.removeAll(first);
        }
    }
    StyleShape::detach();
}

QSizeF StyleComponent::adjustedSize(const QSizeF &offered)
{
    const StyleComponentState *active = activeState();
    if (!active)
        return QSizeF();
    const StyleShapePaddings &p = active->paddings();
    // The paddings are taken off before the layout is asked and put back on its answer. With 10 on
    // each side, an offered width of 100 leaves 80 for the content; a hint of 60 then gives 80 in
    // all. Without a layout the content size passes through unchanged.
    QSizeF content = StyleShapeContainer::contentRect(QRectF(QPointF(), offered), p).size();
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        content = StyleLayoutSupport::sizeHint(layout, content);
    return StyleShapeContainer::paddedRect(QRectF(QPointF(), content), p).size();
}

StyleObjectRef StyleComponent::childAt(int index) const
{
    return index >= 0 && index < m_states.size() ? StyleObjectRef(m_states.at(index)) : StyleObjectRef();
}

int StyleComponent::indexOf(const StyleObject *object) const
{
    StyleObject *resolved = const_cast<StyleObject *>(object);
    // Looked up through the tree first, so the list is searched for the object the tree holds
    // under that reference. Anything but a state ends as -1.
    if (tree())
        resolved = tree()->object(StyleObjectRef(resolved));
    const StyleComponentState *state = asState(resolved);
    return state ? int(m_states.indexOf(const_cast<StyleComponentState *>(state))) : -1;
}

int StyleComponent::append(StyleObject *object)
{
    StyleComponentState *state = asState(object);
    if (!state)
        return -1;
    // Read before the list grows. For the first state this is null, which setActiveState turns
    // into the first entry, so the new state becomes active.
    StyleComponentState *active = activeState();
    noteListed(state);
    m_states.append(state);
    setActiveState(active);
    return int(m_states.size()) - 1;
}

bool StyleComponent::remove(StyleObject *object)
{
    StyleComponentState *state = asState(object);
    if (!state || !m_states.contains(state))
        return false;
    StyleComponentState *active = activeState();
    // The argument is evaluated before the call, so noteUnlisted runs with the state already out
    // of the list and gets the number of entries removed.
    noteUnlisted(state, m_states.removeAll(state));
    // Removing the active state falls back to the first one left. Otherwise the state stays and
    // its index follows: with A, B, C and C active, removing A moves the index from 2 to 1.
    setActiveState(state == active ? nullptr : active);
    return true;
}

int StyleComponent::insert(int index, StyleObject *object)
{
    StyleComponentState *state = asState(object);
    if (!state)
        return -1;
    StyleComponentState *active = activeState();
    // In a list of 3, -1 becomes 0 and 10 becomes 3, which appends. The clamped index is what the
    // caller gets back.
    index = std::clamp(index, 0, int(m_states.size()));
    noteListed(state);
    m_states.insert(index, state);
    // The active state keeps its identity; a shifted index is reported.
    setActiveState(active);
    return index;
}

int StyleComponent::move(int, int)
{
    return -1;
}

IStyleShapeAppearance::Composition StyleComponent::composition() const
{
    const StyleComponentState *active = activeState();
    return active ? active->composition() : Normal;
}

void StyleComponent::setComposition(Composition composition)
{
    // Without an active state the value is dropped, not kept for a later one; the appearance,
    // frame and client setters below do the same.
    if (StyleComponentState *active = activeState())
        active->setComposition(composition);
}

double StyleComponent::opacity() const
{
    const StyleComponentState *active = activeState();
    return active ? active->opacity() : 1.0;
}

void StyleComponent::setOpacity(double opacity)
{
    if (StyleComponentState *active = activeState())
        active->setOpacity(opacity);
}

const StyleShapeFill &StyleComponent::fill() const
{
    const StyleComponentState *active = activeState();
    // The fill belongs to the active state, so a reference kept across a switch would not follow
    // to the new one.
    return active ? active->fill() : noFill();
}

void StyleComponent::setFill(const StyleShapeFill &fill)
{
    if (StyleComponentState *active = activeState())
        active->setFill(fill);
}

const StyleShapeStroke &StyleComponent::stroke() const
{
    const StyleComponentState *active = activeState();
    return active ? active->stroke() : noStroke();
}

void StyleComponent::setStroke(const StyleShapeStroke &stroke)
{
    if (StyleComponentState *active = activeState())
        active->setStroke(stroke);
}

const StyleShapeCorners &StyleComponent::corners() const
{
    const StyleComponentState *active = activeState();
    return active ? active->corners() : noCorners();
}

void StyleComponent::setCorners(const StyleShapeCorners &corners)
{
    if (StyleComponentState *active = activeState())
        active->setCorners(corners);
}

QMarginsF StyleComponent::borders() const
{
    const StyleComponentState *active = activeState();
    return active ? active->borders() : QMarginsF();
}

void StyleComponent::setBorders(const QMarginsF &borders)
{
    if (StyleComponentState *active = activeState())
        active->setBorders(borders);
}

bool StyleComponent::isClipping() const
{
    const StyleComponentState *active = activeState();
    return active && active->isClipping();
}

void StyleComponent::setClipping(bool clipping)
{
    if (StyleComponentState *active = activeState())
        active->setClipping(clipping);
}

bool StyleComponent::isFrame() const
{
    const StyleComponentState *active = activeState();
    return active && active->isFrame();
}

void StyleComponent::setFrame(bool frame)
{
    StyleComponentState *active = activeState();
    if (!active || frame == active->isFrame())
        return;
    // On the way back from the layout updateCount is at least 1, so this branch is skipped and the
    // flag reaches the state. Without the check the two would call each other endlessly.
    if (updateCount() < 1) {
        // The layout brackets the component and comes back here.
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true)) {
            StyleLayoutSupport::setFrame(layout, frame);
            return;
        }
    }
    active->setFrame(frame);
}

QSizeF StyleComponent::size() const
{
    const StyleComponentState *active = activeState();
    return active ? active->size() : QSizeF(-1.0, -1.0);
}

void StyleComponent::setSize(const QSizeF &size)
{
    if (StyleComponentState *active = activeState())
        active->setSize(size);
}

const StyleShapePaddings &StyleComponent::paddings() const
{
    const StyleComponentState *active = activeState();
    return active ? active->paddings() : noPaddings();
}

void StyleComponent::setPaddings(const StyleShapePaddings &paddings)
{
    StyleComponentState *active = activeState();
    if (!active || paddings == active->paddings())
        return;
    aboutToChange(StyleObjectProperty::Paddings);
    // Measured with the old paddings, so it must come before they are replaced. A width of 100
    // with 10 on each side holds 80 of content; paddings of 20 then make the component 120 wide.
    // Inside an update bracket the paddings change but the rect is not set here.
    const QRectF content = StyleShapeContainer::contentRect(rect(), active->paddings());
    active->setPaddings(paddings);
    changed(StyleObjectProperty::Paddings);
    // The content keeps its size; the component grows or shrinks around it.
    if (updateCount() < 1)
        setRect(StyleShapeContainer::paddedRect(content, paddings));
}

bool StyleComponent::isContentAware() const
{
    const StyleComponentState *active = activeState();
    return active && active->isContentAware();
}

void StyleComponent::setContentAware(bool contentAware)
{
    if (StyleComponentState *active = activeState())
        active->setContentAware(contentAware);
}

QRectF StyleComponent::clientRect()
{
    StyleComponentState *active = activeState();
    // An empty rect stands for no active state, as in calculateRects.
    return active ? active->clientRect() : QRectF();
}

void StyleComponent::setClientRect(const QRectF &rect, int flags)
{
    if (StyleComponentState *active = activeState())
        active->setClientRect(rect, flags);
}
