/*
 * Turns the groups of an XD document into tree objects: plain groups, components with their
 * states, repeat grids, mask groups and copies that refer back to an earlier object. A group is
 * created first, then its properties and children are read into it, and a component is placed only
 * after its states exist, because placement depends on the size they give. A later stage links
 * component states, copies paddings and corrects margins and frames, so it needs the finished
 * tree. Text measuring for the import also lives here, behind a small cache of font metrics shared
 * through m_metrics.
 */
#include "design/import/xd/AdobeXdImporter_p.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// Gives the offset from an object's outer corner to its content area. With paddings of 10 left and
// 4 top it is a translation by (10, 4); an object that is no frame gets the identity, so its
// children are not shifted.
QTransform paddingTransform(StyleObject *object)
{
    const IStyleFrame *frame = IStyleFrame::cast(object);
    if (!frame)
        return QTransform();
    const StyleShapePaddings &p = frame->paddings();
    return QTransform::fromTranslate(p.paddingLeft(), p.paddingTop());
}

AdobeXdJsonArray groupChildren(const AdobeXdJsonObject &node)
{
    return xdArray(xdObject(node, "group"), "children");
}

// Takes the paddings off an outer size, since frames are given their content size. Neither side
// goes below 0: 100 x 40 with 10 left, 10 right, 30 top and 20 bottom gives 80 x 0, not a negative
// height.
QSizeF shrunk(const QSizeF &size, const StyleShapePaddings &p)
{
    return QSizeF(qMax(0.0, size.width() - (p.paddingLeft() + p.paddingRight())),
                  qMax(0.0, size.height() - (p.paddingTop() + p.paddingBottom())));
}

// Kinds a copy may take: shapes proper. Containers of the tree, states,
// artboards and links are never cloned from file data.
bool copyableKind(int kind)
{
    return kind == StyleObjectKind::Component
        || (kind >= StyleObjectKind::Rect && kind <= StyleObjectKind::Mask);
}

} // namespace

// Library symbols and groups ---------------------------------------------------

bool AdobeXdImporter::readSymbols(const AdobeXdJsonObject &root)
{
    // A document without library symbols is a normal case and counts as success.
    const AdobeXdJsonArray symbols = xdArray(xdObject(xdObject(xdObject(root, "resources"), "meta"), "ux"), "symbols");
    if (symbols.isEmpty())
        return true;
    const StyleObjectRef parent = tree->components();
    // The list is walked from its last entry to its first, and entries that are not groups are
    // passed over. The identity transform is used because library symbols hang directly under the
    // components node.
    for (qsizetype i = symbols.size() - 1; i >= 0; --i) {
        const AdobeXdJsonObject node = symbols.at(i).toObject();
        if (xdStringIs(node, "type", "group"))
            readGroup(node, parent, QTransform());
    }
    return true;
}

// Picks one of four kinds for a group, and the order of the tests decides when several apply: a
// symbol reference wins over a repeat grid, which wins over a clip path. Only what is left becomes
// a plain group.
StyleObject *AdobeXdImporter::readGroup(const AdobeXdJsonObject &node, StyleObjectRef parent,
                                        const QTransform &parentTransform)
{
    const AdobeXdJsonObject ux = xdUx(node);
    if (ux.contains(QLatin1String("symbolId")))
        return readSymbol(node, parent, parentTransform);
    if (ux.contains(QLatin1String("repeatGrid")))
        return readRepeatGrid(node, parent, parentTransform);
    // A clip written into the node itself is preferred. Otherwise the style's reference is looked
    // up in clipPaths; an unknown reference yields an empty object, and the node is then read as
    // an ordinary group without a mask.
    AdobeXdJsonObject clip = xdObject(ux, "clipPathResources");
    if (clip.isEmpty()) {
        const QString ref = xdString(xdObject(xdObject(node, "style"), "clipPath"), "ref");
        if (!ref.isEmpty())
            clip = clipPaths.value(ref).toObject();
    }
    if (!clip.isEmpty())
        return readMaskGroup(node, clip, parent, parentTransform);

    StyleObject *group = tree->createGroup(nodeUuid(node), parent);
    return readObject(node, group, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &) {
        // The children's coordinates in the file count from the outer corner, while the model
        // counts from inside the paddings. readTransform subtracts this offset, so a child at x =
        // 30 in a group with 10 of left padding lands at 20.
        readChildren(groupChildren(node), StyleObjectRef(object), paddingTransform(object));
    });
}

// Builds a component in a fixed order: identity and metainfo, then the default state from the node
// itself, then the extra states, and the placement last. If the created object is not a component,
// it is returned untouched and without children.
StyleObject *AdobeXdImporter::readSymbol(const AdobeXdJsonObject &node, StyleObjectRef parent,
                                         const QTransform &parentTransform)
{
    const AdobeXdJsonObject ux = xdUx(node);
    const QString name = readName(node);
    const bool visible = xdBool(node, "visible", true);
    const StyleObjectRef componentsRef = tree->components();

    const QUuid uuid = nodeUuid(node);
    const QUuid componentId = xdUuid(ux, "symbolId");
    StyleObject *object = tree->createComponent(uuid, parent, componentId);
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component)
        return object;
    component->beginUpdate();
    // The guard pairs with the beginUpdate above it, covering the returns further down.
    StyleObjectUpdateGuard guard(component);

    StyleComponentMetainfo info = component->metainfo();
    // Without a modTime the number already held in the metainfo stays.
    const AdobeXdJsonValue modTime = ux.value(QLatin1StringView("modTime"));
    if (!modTime.isUndefined())
        info.mod = modTime.toString().toInt(nullptr, 10);
    info.ForExport = xdBool(ux, "markedForExport", false);
    setObjectMetainfo(component, info);

    // Only a master that sits somewhere in the design is marked as linked. The one under the
    // components node is the library entry itself.
    if (parent != componentsRef && xdBool(ux, "isMaster", false))
        component->setLinked(true);
    component->setName(name);
    component->setVisible(visible);
    // Entered before the states are read, so a component nested in one of those states comes later
    // in this list than the one around it.
    components.append(component);
    readConstraints(ux, component);

    // The node's own content is the default state, and reading it also makes it the active one.
    // That state is remembered here and set again after the loop, so reading the other states
    // cannot leave a different one active.
    readSymbolState(node, component, componentId, true);
    StyleComponentState *active = component->activeState();
    const AdobeXdJsonArray states = xdArray(ux, "states");
    for (AdobeXdJsonValue value : states) {
        const AdobeXdJsonObject state = value.toObject();
        if (xdStringIs(state, "type", "group"))
            readSymbolState(state, component, componentId, false);
    }
    if (active)
        component->setActiveState(active);

    // Must come after the states: a rotated shape is placed by way of its origin, which is only
    // right once the content has given the component its size.
    readTransform(node, ux, parentTransform, component);
    return component;
}

// Reads one state, either from the component's own node (isDefault) or from an entry of its states
// list. Paddings are set before the children, and the frame is decided after them, because that
// decision compares the measured content with the size in the file.
bool AdobeXdImporter::readSymbolState(const AdobeXdJsonObject &stateNode, StyleObject *componentObject,
                                      const QUuid &componentId, bool isDefault)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(componentObject);
    if (!component)
        return true;
    const AdobeXdJsonObject ux = xdUx(stateNode);
    const AdobeXdJsonObject style = xdObject(stateNode, "style");
    // The symbol id stands in where there is no state id. The default state may then carry the
    // component's own id, which the naming test below uses to leave its name alone.
    const QUuid stateId = QUuid::fromString(xdFindEither(ux, "stateId", "symbolId").toString());

    StyleComponentState *state = component->createState(newUuid(), stateId);
    if (!state)
        return true;
    state->beginUpdate();
    StyleObjectUpdateGuard guard(state);

    xdBlendAndOpacity(state, style);
    // Stored on the component rather than on the state, so the maps of all its states end up
    // together.
    readSyncMap(ux, component);
    if (component->role() == StyleComponentMeta::Master && stateId != componentId)
        state->setName(xdString(stateNode, "name"));

    const bool forceFrame = xdStringIs(ux, "componentType", "component");
    // Minus one means not given. QSizeF counts as empty when either side is zero or less, so a
    // width without a height does not fix the frame on its own.
    QSizeF size(-1.0, -1.0);
    xdIfPresent(ux, "width", [&](const AdobeXdJsonValue &v) { size.setWidth(v.toDouble()); });
    xdIfPresent(ux, "height", [&](const AdobeXdJsonValue &v) { size.setHeight(v.toDouble()); });

    const StyleShapePaddings paddings = readContentPadding(ux);
    state->setPaddings(paddings);
    // The children get the same offset as the paddings just set, which keeps their places in line
    // with the state's content area.
    readChildren(groupChildren(stateNode), StyleObjectRef(state),
                 QTransform::fromTranslate(paddings.paddingLeft(), paddings.paddingTop()));

    if (isDefault) {
        component->setActiveState(state);
        component->setVisible(xdBool(stateNode, "visible", true));
    }

    // Fixes the frame when the measured size disagrees with the file's. For a file size of 200 x
    // 50, paddings of 10 on all sides and a measured rect of 190 x 50, the frame is set to 180 x
    // 30, the paddings being added around it. When both sizes agree, the state goes on following
    // its content.
    const QRectF r = state->rect().normalized();
    const bool fixFrame = forceFrame || (!size.isEmpty() && !xdFuzzyEqual(r.size(), size));
    if (fixFrame) {
        state->setFrame(true);
        state->setSize(shrunk(size, state->paddings()));
    }
    return true;
}

bool AdobeXdImporter::readSyncMap(const AdobeXdJsonObject &ux, StyleObject *componentObject)
{
    // Walked by key: an owning object, with Qt's own order.
    const QJsonObject map = xdObject(ux, "syncMap").toJsonObject();
    StyleComponentMeta *component = StyleComponentMeta::cast(componentObject);
    if (map.isEmpty() || !component)
        return false;
    // The key is passed first and the value second, the same argument order as in
    // linkComponentStates, where the reference's id comes before the component's own.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        component->setInherited(QUuid::fromString(it.key()), QUuid::fromString(it.value().toString()));
    return true;
}

// Reads a repeat grid: the overall size and gaps come from the repeatGrid entry, the cell content
// from the group's children.
StyleObject *AdobeXdImporter::readRepeatGrid(const AdobeXdJsonObject &node, StyleObjectRef parent,
                                             const QTransform &parentTransform)
{
    StyleObject *grid = tree->createGrid(nodeUuid(node), parent);
    return readObject(node, grid, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &ux, const AdobeXdJsonObject &) {
        StyleShape *shape = StyleShape::cast(object);
        // The grid's extent comes from its own size, so width and height constraints are switched
        // off while the other sides keep theirs.
        StyleShapeConstraint constraint = shape->constraint();
        constraint.setConstraintWidth(false);
        constraint.setConstraintHeight(false);
        shape->setConstraint(constraint);
        const AdobeXdJsonObject rg = xdObject(ux, "repeatGrid");
        if (StyleGrid *g = StyleGrid::cast(object)) {
            g->setGridSize(QSizeF(xdNumber(rg, "width"), xdNumber(rg, "height")));
            g->setGridPaddingX(xdNumber(rg, "paddingX"));
            g->setGridPaddingY(xdNumber(rg, "paddingY"));
        }
        readChildren(groupChildren(node), StyleObjectRef(object), QTransform());
        // XD steps the cells by its own cell size; the bounds measured here
        // differ from it (text metrics, strokes), and the difference would
        // add up row after row. A fixed frame of that size sets the step.
        const double cellWidth = xdNumber(rg, "cellWidth");
        const double cellHeight = xdNumber(rg, "cellHeight");
        IStyleFrame *frame = IStyleFrame::cast(object);
        // A missing, zero, negative or non-finite cell size leaves the step to the measured
        // bounds. Both sides must be usable; a width alone changes nothing.
        if (frame && cellWidth > 0.0 && cellHeight > 0.0 && std::isfinite(cellWidth) && std::isfinite(cellHeight)) {
            frame->setFrame(true);
            frame->setSize(QSizeF(cellWidth, cellHeight));
        }
    });
}

// Clip shapes and content share one child list, and only the count tells them apart. The clip
// shapes must therefore be read first and counted before the content is added: one clip shape and
// three content nodes give a mask count of 1 and four children.
StyleObject *AdobeXdImporter::readMaskGroup(const AdobeXdJsonObject &node, const AdobeXdJsonObject &clip, StyleObjectRef parent,
                                            const QTransform &parentTransform)
{
    StyleObject *mask = tree->createMask(nodeUuid(node), parent);
    return readObject(node, mask, parentTransform, [&](StyleObject *object, const AdobeXdJsonObject &, const AdobeXdJsonObject &) {
        readChildren(xdArray(clip, "children"), StyleObjectRef(object), QTransform());
        if (StyleMask *m = StyleMask::cast(object))
            m->setMaskCount(object->childCount());
        readChildren(groupChildren(node), StyleObjectRef(object), QTransform());
    });
}

// Makes an object by copying one already in the tree and then applying what the node says
// differently. The source has to be read earlier; if it is not found, or is of a kind that may not
// be copied, nothing is created and null is returned.
StyleObject *AdobeXdImporter::readSyncRef(const AdobeXdJsonObject &node, StyleObjectRef parent,
                                          const QTransform &parentTransform)
{
    QUuid uuid = xdUuid(node, "guid");
    if (uuid.isNull())
        uuid = newUuid();
    const QUuid sourceId = xdUuid(node, "syncSourceGuid");
    StyleObject *source = sourceId.isNull() ? nullptr : tree->find(sourceId).data();
    if (!source || !copyableKind(source->kind()))
        return nullptr;
    StyleObject *copy = tree->object(tree->create(uuid, componentId(source), source->kind(), parent, -1));
    if (!copy)
        return nullptr;
    // All bits set asks for every property group. Whatever the node itself gives is applied
    // afterwards and so overrides the copy.
    copy->copyFrom(*source, ~quint64(0));
    tree->theme()->updateLinkedObject(copy);

    QTransform t;
    if (IStyleFrame::cast(copy)) {
        addFrameContainer(copy);
        t = paddingTransform(copy);
    }
    // Stack membership is kept by object, so the copy does not have it on its own. It must be
    // entered before the children are read, since readConstraints looks up their frame parent in
    // these sets.
    if (horizontalStacks.contains(source))
        horizontalStacks.insert(copy);
    else if (verticalStacks.contains(source))
        verticalStacks.insert(copy);

    copy->beginUpdate();
    StyleObjectUpdateGuard guard(copy);
    // The copy starts with fresh metainfo and takes over only the export mark.
    StyleObjectMetainfo info;
    if (const StyleObjectMetainfo *sourceInfo = objectMetainfo(source))
        info.ForExport = sourceInfo->ForExport;
    setObjectMetainfo(copy, info);

    if (node.contains(QLatin1String("group")))
        readChildren(groupChildren(node), StyleObjectRef(copy), t);
    else if (node.contains(QLatin1String("shape")))
        readChildren(xdArray(xdObject(node, "shape"), "children"), StyleObjectRef(copy), t);

    // Without a transform the copied position stays. The empty object passed for ux means that a
    // rotation can only come from the matrix, or remain as copied.
    if (copy->isShape() && node.contains(QLatin1String("transform")))
        readTransform(node, AdobeXdJsonObject(), parentTransform, copy);
    return copy;
}

// Post-processing ----------------------------------------------------------------

void AdobeXdImporter::linkComponentStates(StyleObject *object)
{
    StyleComponentMeta *component = StyleComponentMeta::cast(object);
    if (!component)
        return;
    StyleComponentMeta *reference = component->masterComponent();
    if (StyleComponentMeta *outer = parentComponent(component)) {
        if (StyleComponentMeta *nested = StyleComponentMeta::cast(outer->inheritedObject(component)))
            reference = nested;
    }
    if (!reference)
        return;
    const QList<StyleComponentState *> states = component->states();
    // A component that is its own reference has nothing outside to inherit from, so its other
    // states inherit from its default state instead.
    if (reference == component) {
        StyleComponentState *defaultState = component->defaultState();
        if (!defaultState)
            return;
        for (StyleComponentState *state : states) {
            if (state != defaultState)
                component->setInherited(defaultState->uuid(), state->uuid());
        }
        return;
    }
    for (StyleComponentState *state : states) {
        // States are matched by id, not by place, so a different order in the two components does
        // no harm. A state the reference lacks stays unlinked.
        const int index = StyleComponent::indexOfStateId(reference, state->stateId());
        if (index >= 0)
            component->setInherited(reference->states().at(index)->uuid(), state->uuid());
    }
}

// Brings the states of one component's instances in line with its master: names for the instances,
// paddings for both the linked instance and the others. An id without an entry or master is
// ignored.
void AdobeXdImporter::syncComponentStates(const QUuid &componentId)
{
    const StyleComponentEntry *entry = tree->findComponentEntry(componentId);
    if (!entry)
        return;
    StyleComponentMeta *master = StyleComponentMeta::cast(entry->master);
    if (!master)
        return;
    const StyleObject *linked = entry->linkedInstance;
    // A copy of the list, so changes to the entry made while the loop runs cannot disturb it.
    const QList<StyleObject *> instances = entry->instances;
    for (StyleComponentState *state : master->states()) {
        state->beginUpdate();
        state->endUpdate();
    }
    copyStatePaddings(master, const_cast<StyleObject *>(linked));
    for (StyleObject *object : instances) {
        StyleComponentMeta *instance = StyleComponentMeta::cast(object);
        if (!instance)
            continue;
        for (StyleComponentState *state : instance->states())
            StyleComponentStateMeta::updateNameFromComponent(state);
        copyStatePaddings(master, instance);
    }
}

// Pairs states by index, unlike linkComponentStates. With three states here and two in the master,
// the third keeps its own paddings.
void AdobeXdImporter::copyStatePaddings(StyleObject *masterObject, StyleObject *otherObject)
{
    StyleComponentMeta *master = StyleComponentMeta::cast(masterObject);
    StyleComponentMeta *other = StyleComponentMeta::cast(otherObject);
    if (!master || !other)
        return;
    const QList<StyleComponentState *> masterStates = master->states();
    for (StyleComponentState *state : other->states()) {
        const int index = other->stateIndex(state);
        if (index < 0 || index >= masterStates.size())
            continue;
        state->beginUpdate();
        state->setPaddings(masterStates.at(index)->paddings());
        state->endUpdate();
    }
}

// Runs over the frames noted during reading, once their children have places. The client area
// starts at the rect's corner and has the paddings taken off its size, as children are counted
// from inside them.
void AdobeXdImporter::adjustFrameContainers()
{
    for (StyleObject *object : std::as_const(m_frameContainerOrder)) {
        IStyleFrame *frame = IStyleFrame::cast(object);
        if (!frame)
            continue;
        const QRectF r = object->rect();
        const QRectF client(r.topLeft(), shrunk(r.size(), frame->paddings()));
        if (StyleComponent *component = StyleComponent::cast(object)) {
            // A component's states share its one client area, but each has its own children to
            // adjust.
            for (StyleComponentState *state : component->states())
                adjustDockedChildMargins(state, client);
        } else {
            adjustDockedChildMargins(object, client);
        }
        if (object->kind() == StyleObjectKind::Compound) {
            const QRectF local = object->rect();
            const QRectF painted = object->boundingRect();
            // A compound's painted bounds can differ from its rect. The frame is then fixed at the
            // rect's size less the paddings, so that the painted outline does not decide it.
            if (!xdFuzzyEqual(local.topLeft(), painted.topLeft()) || !xdFuzzyEqual(local.size(), painted.size())) {
                object->beginUpdate();
                frame->setFrame(true);
                frame->setSize(shrunk(local.size(), frame->paddings()));
                object->endUpdate();
            }
        }
    }
}

// Turns the place of a stacked child across the stack into margins, because docking would
// otherwise stretch it to the full client area. In a client area from 0 to 100, a left-docked
// child from 20 to 70 gets 20 added at the top and 30 at the bottom. Children with other
// alignments are left alone.
void AdobeXdImporter::adjustDockedChildMargins(StyleObject *container, const QRectF &client)
{
    const int count = StyleObject::childCount(container);
    for (int i = 0; i < count; ++i) {
        StyleShape *child = StyleShape::cast(StyleObject::childAt(container, i).data());
        if (!child)
            continue;
        const int alignment = child->constraint().alignment();
        if (alignment != StyleShapeConstraint::AlignLeft && alignment != StyleShapeConstraint::AlignTop)
            continue;
        // Maps the child's rect through its own transform, so that it can be compared with the
        // client area of its container.
        const QRectF rect = objectTransform(child, false).mapRect(child->rect());
        StyleShapeMargins margins = child->margins();
        if (alignment == StyleShapeConstraint::AlignLeft) {
            margins.setMarginTop(margins.marginTop() + (rect.top() - client.top()));
            margins.setMarginBottom(margins.marginBottom() + (client.bottom() - rect.bottom()));
        } else {
            margins.setMarginLeft(margins.marginLeft() + (rect.left() - client.left()));
            margins.setMarginRight(margins.marginRight() + (client.right() - rect.right()));
        }
        // Unchanged margins cause no update.
        if (margins == child->margins())
            continue;
        child->beginUpdate();
        child->setMargins(margins);
        child->endUpdate();
    }
}

// Measures with fresh metrics for a run, without the cache that readText uses. A run whose font
// equals a default-made one has none of its own and takes defaultFont.
QRectF AdobeXdImporter::textRunsBounds(const QString &text, const QFont &defaultFont,
                                       const QList<AdobeXdTextParagraph> &paragraphs)
{
    return xdRunsBounds(text, paragraphs, [&](const AdobeXdTextRun &run, const QString &part) {
        static const StyleShapeFont defaultStyleFont;
        return xdMeasure(QFontMetricsF(run.font == defaultStyleFont ? defaultFont : run.font.toFont()), part);
    });
}

// Finds or makes the metrics of a font. The reference points into m_metrics and holds only until
// the next call, which may reorder the list or drop an entry, so callers use it at once or copy
// what they need.
AdobeXdImporter::FontMetrics &AdobeXdImporter::metricsFor(const StyleShapeFont &font)
{
    // What toFont reads; the postscript name and the link do not change metrics.
    auto same = [](const StyleShapeFont &a, const StyleShapeFont &b) {
        return a.family() == b.family() && a.weight() == b.weight() && a.style() == b.style()
            && a.size() == b.size() && a.capitalization() == b.capitalization() && a.underline() == b.underline()
            && a.strikeThrough() == b.strikeThrough() && a.letterSpacing() == b.letterSpacing()
            && a.charSpacing() == b.charSpacing() && a.lineSpacing() == b.lineSpacing();
    };
    for (qsizetype i = 0; i < m_metrics.size(); ++i) {
        if (same(m_metrics.at(i).font, font)) {
            // Most recently used first: texts come in runs of one font.
            if (i > 0)
                m_metrics.move(i, 0);
            return m_metrics.first();
        }
    }
    // A handful of fonts is the usual case; the list stays short whatever the file.
    if (m_metrics.size() >= 32)
        m_metrics.removeLast();
    const QFont qfont = font.toFont();
    const QFontMetricsF metrics(qfont);
    m_metrics.prepend(FontMetrics{font, qfont, metrics, metrics.ascent(), {}});
    return m_metrics.first();
}

QSizeF AdobeXdImporter::measure(const StyleShapeFont &font, const QString &part)
{
    // Labels repeat across a document; the sizes kept stay bounded whatever
    // the file.
    FontMetrics &entry = metricsFor(font);
    // The text alone is enough as a key, since the entry belongs to a single font.
    const auto it = entry.sizes.constFind(part);
    if (it != entry.sizes.constEnd())
        return *it;
    // A full table is emptied as a whole rather than entry by entry; the size measured next
    // becomes its first entry again.
    if (entry.sizes.size() >= 4096)
        entry.sizes.clear();
    const QSizeF size = xdMeasure(entry.metrics, part);
    entry.sizes.insert(part, size);
    return size;
}
