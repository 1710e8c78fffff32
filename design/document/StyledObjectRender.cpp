/*
 * Keeps a private copy of one document object and paints, pages, resizes, saves or reloads it
 * without going back to the document. The constructor builds a tree with its painter, copies the
 * theme and clones the object in; painting and geometry then go through target(), which picks the
 * page, the object or the tree's root. State calls look at the object alone: a component switches
 * its own active state, while an Artboards object switches the page that target() returns.
 */
#include "design/document/StyledObjectRender.h"

#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentPainter.h"
#include "design/format/StyleObjectReader.h"
#include "design/format/StyleObjectWriter.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QPainter>

StyledObjectRenderBase::StyledObjectRenderBase() = default;

StyledObjectRenderBase::~StyledObjectRenderBase()
{
    delete m_painter;
}

StyleObject *StyledObjectRenderBase::target() const
{
    if (m_page)
        return m_page.data();
    if (m_object)
        return m_object.data();
    return m_tree ? m_tree->root().data() : nullptr;
}

void StyledObjectRenderBase::paint(QPainter *painter, const QRegion &region)
{
    StyleObject *object = target();
    if (!painter || !object)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = object->rect();
    // The region counts from the object's top-left corner, so it is shifted into tree coordinates:
    // with the object at (40, 30), a region at (0, 0) becomes one at (40, 30). An empty region
    // means the whole object.
    const QRegion clip = region.isEmpty() ? QRegion(r.toRect()) : region.translated(r.toRect().topLeft());
    const QTransform kept = painter->transform();
    // Points are translated first and scaled second, so the object's corner lands on the painter's
    // origin at any scale. With a scale of 2 and the corner at (40, 30), the point (50, 30) is
    // drawn at (20, 0).
    painter->scale(m_scale, m_scale);
    painter->translate(-r.topLeft());
    m_painter->paint(painter, object, clip);
    painter->setTransform(kept);
}

int StyledObjectRenderBase::stateCount() const
{
    StyleObject *object = m_object.data();
    if (const StyleComponent *component = StyleComponent::cast(object))
        return component->stateCount();
    if (object && object->kind() == StyleObjectKind::Artboards)
        return object->childCount();
    return 0;
}

QString StyledObjectRenderBase::stateName(int index) const
{
    StyleObject *object = m_object.data();
    if (StyleComponent *component = StyleComponent::cast(object)) {
        const QString &name = component->stateName(index);
        // A state without a name of its own goes by the component's name.
        return name.isEmpty() ? component->name() : name;
    }
    if (object && object->kind() == StyleObjectKind::Artboards) {
        StyleObject *child = object->childAt(index).data();
        return child ? child->name() : QString();
    }
    return QString();
}

int StyledObjectRenderBase::currentState()
{
    StyleObject *object = m_object.data();
    if (const StyleComponent *component = StyleComponent::cast(object))
        return component->activeStateIndex();
    if (object && object->kind() == StyleObjectKind::Artboards) {
        // Asking for the state of an Artboards object selects its first child if no page is set.
        // From then on target() returns that page instead of the whole object, which is why this
        // method is not const.
        if (!m_page)
            m_page = object->childAt(0);
        return m_page ? object->indexOf(m_page.data()) : -1;
    }
    return -1;
}

void StyledObjectRenderBase::setCurrentState(int index)
{
    StyleObject *object = m_object.data();
    if (StyleComponent *component = StyleComponent::cast(object))
        component->setActiveStateIndex(index);
    else if (object && object->kind() == StyleObjectKind::Artboards)
        m_page = object->childAt(index);
}

QPointF StyledObjectRenderBase::position() const
{
    StyleObject *object = target();
    return object ? object->rect().topLeft() : QPointF();
}

QSize StyledObjectRenderBase::size() const
{
    StyleObject *object = target();
    return object ? object->rect().size().toSize() : QSize();
}

void StyledObjectRenderBase::resize(const QSize &size)
{
    StyleShape *shape = StyleShape::cast(target());
    if (!shape)
        return;
    // The top-left corner stays put; only the extent changes.
    shape->setRect(QRectF(shape->rect().topLeft(), QSizeF(size)), StyleShape::FromCanonical);
}

StyledObjectRender::StyledObjectRender(StyleDocument *document, StyleObjectRef object)
{
    m_tree = new StyleObjectTree();
    m_painter = new StyleDocumentPainter(m_tree);
    m_tree->root();
    if (!document)
        return;
    m_tree->copyTheme(document->objectTree());
    // This works on the document's own object, and must come before the clone for the copy to
    // include its result.
    if (StyleComponentMeta *component = StyleComponentMeta::cast(object.data()))
        component->ensureComponentStates();
    if (object)
        m_object = m_tree->clone(object, m_tree->root(), -1, true, nullptr);
}

StyledObjectRender::~StyledObjectRender()
{
    delete m_tree;
    m_tree = nullptr;
}

void StyledObjectRender::save(const QString &fileName)
{
    StyleObjectWriter writer(m_tree, 0);
    writer.save(fileName, false);
}

void StyledObjectRender::load(const QString &fileName)
{
    // The copied object and the page belonged to the old tree.
    m_object = StyleObjectRef();
    m_page = StyleObjectRef();
    delete m_tree;
    m_tree = new StyleObjectTree();
    // A painter stays with the tree it was made for.
    delete m_painter;
    m_painter = new StyleDocumentPainter(m_tree);
    StyleObjectReader reader(m_tree);
    reader.load(fileName);
}
