#include "design/model/StyleShapeContainer.h"

#include "design/model/StyleChildrenBounds.h"
#include "design/model/StyleContainerSummary.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectContainer.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShapeStroke.h"

#include <algorithm>

namespace {

void prefetchObject(const StyleObject *object)
{
    // The largest shapes, texts with the room for their paint info, span
    // about twelve cache lines; a smaller one's next neighbour goes soon too.
    const char *start = reinterpret_cast<const char *>(object);
    for (int offset = 0; offset < 768; offset += 64)
        __builtin_prefetch(start + offset);
}

void prefetchName(const StyleObject *object)
{
    __builtin_prefetch(object->name().constData());
}

} // namespace

StyleShapeContainer::StyleShapeContainer(StyleObjectTree *tree, int kind) : StyleShapeRoundedObject(tree, kind) {}

StyleShapeContainer::~StyleShapeContainer()
{
    // An object deleted without passing through detach still owns its layout.
    StyleLayoutSupport::deleteLayout(m_layout);
    delete m_childrenBounds;
}

QRectF StyleShapeContainer::contentRect(const QRectF &rect, const StyleShapePaddings &paddings)
{
    const double width = rect.width() - paddings.paddingLeft() - paddings.paddingRight();
    const double height = rect.height() - paddings.paddingTop() - paddings.paddingBottom();
    return QRectF(rect.topLeft(), QSizeF(std::max(0.0, width), std::max(0.0, height)));
}

QRectF StyleShapeContainer::paddedRect(const QRectF &rect, const StyleShapePaddings &paddings)
{
    return QRectF(rect.topLeft(), QSizeF(rect.width() + paddings.paddingLeft() + paddings.paddingRight(),
                                         rect.height() + paddings.paddingTop() + paddings.paddingBottom()));
}

QRectF StyleShapeContainer::frameRects(const QList<StyleObject *> &children, const IStyleFrame &frame,
                                       const StyleShapeStroke &stroke, QRectF &paintedBounds)
{
    return finishFrameRects(childrenRect(children, paintedBounds), frame, stroke, paintedBounds);
}

QRectF StyleShapeContainer::finishFrameRects(QRectF local, const IStyleFrame &frame, const StyleShapeStroke &stroke,
                                             QRectF &paintedBounds)
{
    if (frame.isFrame()) {
        const QSizeF frameSize = frame.size();
        local = QRectF(0.0, 0.0, frameSize.width(), frameSize.height());
        paintedBounds = paintedBounds.isEmpty() ? local : paintedBounds.united(local);
        stroke.adjustRect(paintedBounds);
    }
    if (frame.isClipping())
        paintedBounds = paintedBounds.intersected(local);
    // Children sit inside the paddings: the content starts at (left, top).
    const StyleShapePaddings &paddings = frame.paddings();
    local = paddedRect(local, paddings);
    paintedBounds.translate(paddings.paddingLeft(), paddings.paddingTop());
    return local;
}

void StyleShapeContainer::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeRoundedObject::copyFrom(source, mask);
    if (source.kind() != kind())
        return;
    const StyleShapeContainer &other = static_cast<const StyleShapeContainer &>(source);
    if (mask & StyleObjectProperty::Clipping)
        m_clipping = other.m_clipping;
    if (mask & StyleObjectProperty::Paddings)
        m_paddings = other.m_paddings;
    if (mask & StyleObjectProperty::FrameSize)
        m_frameSize = other.m_frameSize;
    if (mask & StyleObjectProperty::Frame) {
        m_frame = other.m_frame;
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(parent(), false))
            StyleLayoutSupport::requestRebuild(layout);
    }
    if (mask & StyleObjectProperty::ContentAware)
        m_contentAware = other.m_contentAware;
}

bool StyleShapeContainer::equals(const StyleObject &other) const
{
    if (!StyleShapeRoundedObject::equals(other))
        return false;
    const StyleShapeContainer &container = static_cast<const StyleShapeContainer &>(other);
    return m_clipping == container.m_clipping && m_paddings == container.m_paddings
        && m_frameSize == container.m_frameSize && m_frame == container.m_frame
        && m_contentAware == container.m_contentAware;
}

void StyleShapeContainer::doSetRect(const QRectF &rect, int flags)
{
    captureCanonicalSize();
    layOutContent(contentRect(rect, m_paddings), flags);
}

void StyleShapeContainer::layOutContent(const QRectF &content, int flags)
{
    // Without an auto layout the children stay where they are and the
    // content takes the size it was given.
    QRectF used = content;
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        used = StyleLayoutSupport::setGeometry(layout, content, flags);
    if (isFrame())
        setSize(used.size());
}

QRectF StyleShapeContainer::calculateRects(QRectF &paintedBounds)
{
    // frameRects over bounds kept child by child: moving one child of many
    // must not walk all of them.
    if (!m_childrenBounds)
        m_childrenBounds = new StyleChildrenBounds;
    const QRectF local = m_childrenBounds->layoutRect(m_children);
    paintedBounds = m_childrenBounds->paintedRect(m_children);
    return finishFrameRects(local, *this, stroke(), paintedBounds);
}

QRectF StyleShapeContainer::childrenLayoutRect()
{
    // The rect of finishFrameRects without the painted bounds it would work
    // out alongside. A frame's rect is its size: its children's bounds are
    // not asked for, and stay to be taken when they are.
    const IStyleFrame &frame = *this;
    QRectF local;
    if (frame.isFrame()) {
        const QSizeF frameSize = frame.size();
        local = QRectF(0.0, 0.0, frameSize.width(), frameSize.height());
    } else {
        local = childrenBounds();
    }
    return paddedRect(local, frame.paddings());
}

bool StyleShapeContainer::childrenFitBounds() const
{
    return m_childrenBounds && m_childrenBounds->layoutFits();
}

bool StyleShapeContainer::childrenReachBounds() const
{
    return m_childrenBounds && m_childrenBounds->layoutReachesHighs();
}

bool StyleShapeContainer::rectCurrent() const
{
    return isFrame() || (m_childrenBounds && m_childrenBounds->layoutCurrent());
}

void StyleShapeContainer::allChildrenChanging()
{
    if (m_childrenBounds)
        m_childrenBounds->allChildrenChanging();
}

QRectF StyleShapeContainer::childrenBounds()
{
    if (!m_childrenBounds)
        m_childrenBounds = new StyleChildrenBounds;
    return m_childrenBounds->layoutRect(m_children);
}

std::optional<QRectF> StyleShapeContainer::childrenBoundsWith(const StyleShape *child, const QRectF &layoutRect)
{
    if (!m_childrenBounds || !child)
        return std::nullopt;
    return m_childrenBounds->layoutRectWith(m_children, child, StyleChildExtents::layoutIn(child, layoutRect));
}

void StyleShapeContainer::detach()
{
    StyleLayoutSupport::deleteLayout(m_layout);
    m_layout = nullptr;
    // The children all go: their bounds need no keeping on the way.
    delete m_childrenBounds;
    m_childrenBounds = nullptr;
    if (StyleObjectTree *owner = tree()) {
        // With every child listed once, each leaves from the front and no
        // removal searches the list: a large container goes in linear time.
        // Only a list that took a child listed elsewhere can repeat one.
        m_detachingUnique = !m_mayRepeat || !StyleObjectContainer::hasRepeatedChild(m_children);
        while (!m_children.isEmpty()) {
            StyleObject *child = m_children.first();
            // Removing a child touches the whole of it and its name, which a
            // large tree mostly no longer holds in the caches: the next ones
            // are asked for while this one goes.
            if (m_children.size() > 2)
                prefetchObject(m_children.at(2));
            if (m_children.size() > 1)
                prefetchName(m_children.at(1));
            owner->remove(StyleObjectRef(child));
            // A child that did not take itself out must not stop the loop.
            if (m_childrenBounds)
                m_childrenBounds->childRemoved(child);
            if (!m_detachingUnique)
                m_children.removeAll(child);
            else if (!m_children.isEmpty() && m_children.constFirst() == child)
                m_children.removeFirst();
        }
        m_detachingUnique = false;
        m_mayRepeat = false;
    }
    StyleShapeRoundedObject::detach();
}

std::optional<QRectF> StyleShapeContainer::rectAfter(const QRectF &rect) const
{
    Q_UNUSED(rect);
    if (kind() != StyleObjectKind::Group || m_frame || !m_children.isEmpty())
        return std::nullopt;
    return this->rect();
}

QSizeF StyleShapeContainer::adjustedSize(const QSizeF &offered)
{
    QSizeF content = contentRect(QRectF(QPointF(), offered), m_paddings).size();
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        content = StyleLayoutSupport::sizeHint(layout, content);
    return paddedRect(QRectF(QPointF(), content), m_paddings).size();
}

StyleObjectRef StyleShapeContainer::childAt(int index) const
{
    if (index < 0 || index >= m_children.size())
        return StyleObjectRef();
    return StyleObjectRef(m_children.at(index));
}

int StyleShapeContainer::indexOf(const StyleObject *object) const
{
    return int(m_children.indexOf(const_cast<StyleObject *>(object)));
}

StyleContainerSummary *StyleShapeContainer::currentSummary() const
{
    const StyleObjectPaintInfo *info = existingPaintInfo();
    return info && info->isSummaryCurrent() ? m_summary.get() : nullptr;
}

StyleContainerSummary *StyleShapeContainer::takeSummary() const
{
    StyleObjectPaintInfo *info = paintInfo(GeometryPart);
    if (!m_summary)
        m_summary = std::make_unique<StyleContainerSummary>();
    else if (!info || !info->isSummaryCurrent())
        *m_summary = StyleContainerSummary();
    if (info)
        info->setSummaryCurrent(true);
    return m_summary.get();
}

int StyleShapeContainer::append(StyleObject *object)
{
    dropSummaries(this);
    if (m_childrenBounds)
        m_childrenBounds->childAdded(object);
    m_detachingUnique = false;
    if (noteListed(object))
        m_mayRepeat = true;
    m_children.append(object);
    return int(m_children.size()) - 1;
}

bool StyleShapeContainer::remove(StyleObject *object)
{
    dropSummaries(this);
    // Also for an object no longer listed: the bounds must forget it.
    if (m_childrenBounds)
        m_childrenBounds->childRemoved(object);
    if (m_detachingUnique && !m_children.isEmpty() && m_children.constFirst() == object) {
        m_children.removeFirst();
        noteUnlisted(object, 1);
        return true;
    }
    return unlist(m_children, object, m_mayRepeat);
}

int StyleShapeContainer::insert(int index, StyleObject *object)
{
    dropSummaries(this);
    if (m_childrenBounds)
        m_childrenBounds->childAdded(object);
    // An object added while the list goes may repeat one in it.
    m_detachingUnique = false;
    index = std::clamp(index, 0, int(m_children.size()));
    if (noteListed(object))
        m_mayRepeat = true;
    m_children.insert(index, object);
    return index;
}

int StyleShapeContainer::move(int from, int to)
{
    const int size = int(m_children.size());
    if (from < 0 || from >= size || to < 0 || to >= size)
        return -1;
    dropSummaries(this);
    if (m_childrenBounds)
        m_childrenBounds->childMoved();
    m_detachingUnique = false;
    m_children.move(from, to);
    return to;
}

void StyleShapeContainer::setClipping(bool clipping)
{
    if (clipping == m_clipping)
        return;
    changeValue(m_clipping, clipping, StyleObjectProperty::Clipping);
}

void StyleShapeContainer::setFrame(bool frame)
{
    if (frame == isFrame())
        return;
    if (updateCount() < 1) {
        // The layout brackets this container and comes back here.
        if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true)) {
            StyleLayoutSupport::setFrame(layout, frame);
            return;
        }
    }
    changeValue(m_frame, frame, StyleObjectProperty::Frame);
    if (!frame)
        setSize(QSizeF(-1.0, -1.0));
}

void StyleShapeContainer::setSize(const QSizeF &size)
{
    if (size == m_frameSize)
        return;
    changeValue(m_frameSize, size, StyleObjectProperty::FrameSize);
}

void StyleShapeContainer::setFrameWidth(double width)
{
    setSize(QSizeF(width, m_frameSize.height()));
}

void StyleShapeContainer::setFrameHeight(double height)
{
    setSize(QSizeF(m_frameSize.width(), height));
}

void StyleShapeContainer::setPaddings(const StyleShapePaddings &paddings)
{
    if (paddings == m_paddings)
        return;
    aboutToChange(StyleObjectProperty::Paddings);
    const QRectF content = contentRect(rect(), m_paddings);
    m_paddings = paddings;
    changed(StyleObjectProperty::Paddings);
    // The content keeps its size; the container grows or shrinks around it.
    if (updateCount() < 1)
        setRect(paddedRect(content, m_paddings));
}

bool StyleShapeContainer::isContentAware() const
{
    return !(tree() && tree()->isMeta() && !m_contentAware);
}

void StyleShapeContainer::setContentAware(bool contentAware)
{
    if (contentAware == m_contentAware)
        return;
    changeValue(m_contentAware, contentAware, StyleObjectProperty::ContentAware);
}

QRectF StyleShapeContainer::clientRect()
{
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        return StyleLayoutSupport::clientRect(layout).translated(m_paddings.paddingLeft(), m_paddings.paddingTop());
    return QRectF();
}

void StyleShapeContainer::setClientRect(const QRectF &rect, int flags)
{
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(this, true))
        StyleLayoutSupport::rectForClientRect(layout, rect.translated(-m_paddings.paddingLeft(),
                                                                      -m_paddings.paddingTop()),
                                              flags);
}
