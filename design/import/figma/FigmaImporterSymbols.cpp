// Figma symbols become states of components, instances become instances of
// those components with their overrides applied, and a page of clipped
// groups can be split into artboards.
#include "design/import/figma/FigmaImporter.h"
#include "design/import/figma/FigmaImporterFrames_p.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectMetainfo.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextBlock.h"

using namespace FigmaFrames;

// The overrides of one instance: the values, and the records that say which
// object of the instance takes which of them.
struct SymbolOverrideSet
{
    // One override for one object. The index fields point into the lists of the set, with -1 for a
    // property that is not overridden, so apply touches only what the override names.
    struct Record
    {
        // Leads from the instance to the object concerned; createInstance resolves it with
        // findByGuidPath.
        QList<QUuid> path;
        int nameIndex = -1;
        int fillIndex = -1;
        int strokeIndex = -1;
        int visible = 2;                // 0 hidden, 1 visible, 2 not overridden
        // -1 means not overridden. It cannot clash with a real value, because readSymbolOverride
        // keeps opacities within 0..1.
        double opacity = -1.0;
        int textIndex = -1;
        int layoutSizeIndex = -1;
        int blocksIndex = -1;
        QUuid overriddenState;
        // A default QSizeF is invalid, which apply takes as not overridden.
        QSizeF size;
        double grow = -1.0;
    };

    // Keeps references to the importer's stack tables, so the set must not outlive them.
    // createInstance uses it as a local variable.
    SymbolOverrideSet(const QHash<StyleObject *, FigmaImporter::StackRecord> &horizontal,
                      const QHash<StyleObject *, FigmaImporter::StackRecord> &vertical)
        : horizontalStacks(horizontal), verticalStacks(vertical)
    {
    }

    int apply(StyleObject *target, const Record &r) const;

    QStringList names;
    QList<StyleShapeFill> fills;
    // The number beside each stroke is a mask of the properties the override brings; apply copies
    // only those.
    QList<QPair<StyleShapeStroke, int>> strokes;
    QStringList texts;
    QList<QSizeF> layoutSizes;
    QList<QList<StyleTextBlock>> blocks;
    QList<Record> records;
    const QHash<StyleObject *, FigmaImporter::StackRecord> &horizontalStacks;
    const QHash<StyleObject *, FigmaImporter::StackRecord> &verticalStacks;
};

namespace {

// Takes both strokes by value because it changes them: b receives the transparency of a, so a
// difference in that flag alone does not count.
bool sameStrokeIgnoringTransparency(StyleShapeStroke a, StyleShapeStroke b)
{
    StyleShapeFill fa = a.fill();
    StyleShapeFill fb = b.fill();
    fb.setTransparent(fa.isTransparent());
    a.setFill(fa);
    b.setFill(fb);
    return a == b;
}

bool sameSize(const QSizeF &a, const QSizeF &b)
{
    return sameDouble(a.width(), b.width()) && sameDouble(a.height(), b.height());
}

} // namespace

// A stack entry decides before resizeToFit is looked at. Hugging in one direction only still
// counts as fixed, since the other direction keeps a size of its own. Without a stack or the key,
// the instance is fixed.
bool FigmaImporter::isFixedInstance(const KiwiObject &node, StyleObject *instance) const
{
    // The instance's own sizing, read as a symbol's is: an auto layout that
    // hugs both ways, or a frame that resizes to fit, follows its content.
    if (const auto it = horizontalStacks.constFind(instance); it != horizontalStacks.cend())
        return !(it->primaryHug && it->counterHug);
    if (const auto it = verticalStacks.constFind(instance); it != verticalStacks.cend())
        return !(it->primaryHug && it->counterHug);
    return !node.value("resizeToFit"_kiwi).toBool(false);
}

// Returns how many values were applied; switching the state and setting the grow constraint are
// not counted.
int SymbolOverrideSet::apply(StyleObject *target, const Record &r) const
{
    int n = 0;
    // Switches a nested instance to another state. A target that is not a component ignores this,
    // and the rest of the record is still processed.
    if (!r.overriddenState.isNull()) {
        if (StyleComponentMeta *component = StyleComponentMeta::cast(target)) {
            StyleComponentState *state = component->findOrCreateState(r.overriddenState);
            if (state)
                component->setActiveStateIndex(component->stateIndex(state));
        }
    }
    StyleObject *shapeObject = target;
    // A path may end at a component's state. Name, visibility, opacity, size and constraint then
    // go to the component that owns it, while fill and stroke stay with the state.
    if (target->kind() == StyleObjectKind::ComponentState)
        shapeObject = target->parent();
    StyleShape *shape = StyleShape::cast(shapeObject);
    // Leaves before beginUpdate, so no update stays open.
    if (!shape)
        return n;
    IStyleShapeAppearance *appearance = StyleShape::cast(target) ? static_cast<IStyleShapeAppearance *>(shape)
                                                                 : StyleComponentState::cast(target);
    shapeObject->beginUpdate();
    if (r.nameIndex >= 0 && r.nameIndex < names.size()) {
        shapeObject->setName(names.at(r.nameIndex));
        ++n;
    }
    if (r.fillIndex >= 0 && r.fillIndex < fills.size() && appearance) {
        appearance->setFill(fills.at(r.fillIndex));
        ++n;
    }
    if (r.strokeIndex >= 0 && r.strokeIndex < strokes.size()) {
        const StyleShapeStroke &s = strokes.at(r.strokeIndex).first;
        const int bits = strokes.at(r.strokeIndex).second;
        // A stroke that equals a default one apart from its transparency leaves the current stroke
        // alone, though it is still counted.
        if (appearance && !sameStrokeIgnoringTransparency(s, StyleShapeStroke())) {
            StyleShapeStroke current = appearance->stroke();
            // Lays only the properties named in bits over the current stroke. An override that
            // brings StrokeWeight alone changes the width and keeps paint, dash and alignment.
            if (bits & FigmaImporter::StrokePaint)
                current.setFill(s.fill());
            if (bits & FigmaImporter::StrokeWeight)
                current.setWidth(s.width());
            if (bits & FigmaImporter::StrokeDash)
                current.setStyle(s.style());
            if (bits & FigmaImporter::StrokeAlign)
                current.setAlignType(s.alignType());
            appearance->setStroke(current);
        }
        ++n;
    }
    StyleText *text = shapeObject->kind() == StyleObjectKind::Text ? static_cast<StyleText *>(shapeObject) : nullptr;
    if (text) {
        if (r.textIndex >= 0 && r.textIndex < texts.size()) {
            text->setText(texts.at(r.textIndex));
            ++n;
        }
        if (r.layoutSizeIndex >= 0 && r.layoutSizeIndex < layoutSizes.size()) {
            const QSizeF size = layoutSizes.at(r.layoutSizeIndex);
            text->setTextFrame(StyleTextFrame(StyleTextFrame::Area, size.width(), size.height()));
            ++n;
        }
        if (r.blocksIndex >= 0 && r.blocksIndex < blocks.size()) {
            text->setBlocks(blocks.at(r.blocksIndex));
            ++n;
        }
    }
    if (r.visible != 2) {
        shape->setVisible(r.visible == 1);
        ++n;
    }
    if (r.opacity != -1.0) {
        shape->setOpacity(r.opacity);
        ++n;
    }
    if (r.size.isValid()) {
        // Keeps the top left corner, so a resized object grows or shrinks to the right and
        // downwards.
        shape->setRect(QRectF(shapeObject->rect().topLeft(), r.size), StyleShape::FromCanonical);
        ++n;
    }
    // A grow of 0 constrains the length along the stack's direction and another value releases it:
    // in a horizontal stack, grow 1 leads to setConstraintWidth(false). If the parent has no
    // stack, the constraint goes back unchanged.
    if (r.grow != -1.0) {
        StyleShapeConstraint constraint = shape->constraint();
        StyleObject *frameParent = shapeObject->frameParent();
        if (horizontalStacks.contains(frameParent))
            constraint.setConstraintWidth(r.grow == 0);
        else if (verticalStacks.contains(frameParent))
            constraint.setConstraintHeight(r.grow == 0);
        shape->setConstraint(constraint);
    }
    shapeObject->endUpdate();
    return n;
}

// Returns false only when the node has no editInfo. If that holds no usable time, the result is
// true and modification keeps the caller's value, which is -1 in createSymbol.
bool FigmaImporter::readEditInfo(const KiwiObject &node, qint32 &modification) const
{
    const auto it = node.constFind("editInfo"_kiwi);
    if (it == node.constEnd())
        return false;
    // The metainfo keeps a time of day: the last edit (else the creation) in
    // UTC, as milliseconds since midnight.
    const KiwiObject info = it->toObject();
    qint64 seconds = info.value("lastEditedAt"_kiwi).toInteger(-1);
    if (seconds < 0)
        seconds = info.value("createdAt"_kiwi).toInteger(-1);
    if (seconds < 0)
        return true;
    // The remainder drops the whole days: 90061 seconds leave 3661, stored as 3661000. The largest
    // result, 86399000, fits into a qint32.
    modification = qint32((seconds % 86400) * 1000);
    return true;
}

// Symbols that share a componentId become states of one component: the first creates it, later
// ones find it through findComponentEntry. The returned reference is to the state, not to the
// component.
StyleObjectRef FigmaImporter::createSymbol(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    qint32 modification = -1;
    readEditInfo(node, modification);
    const StyleComponentEntry *entry = tree->findComponentEntry(record.componentId);
    StyleComponentMeta *component = StyleComponentMeta::cast(entry ? entry->master : nullptr);
    if (!component) {
        component = StyleComponentMeta::cast(tree->createComponent(newUuid(), parent, record.componentId));
        if (!component)
            return StyleObjectRef();
        // Name, export flag and edit time come from the symbol that creates the component; later
        // states do not change them.
        component->setName(record.componentName);
        StyleComponentMetainfo info;
        info.ForExport = false;
        info.mod = modification;
        setObjectMetainfo(component, info);
    }
    // The record's stateId is the same id that createInstance and readSymbolOverride take from
    // m_records, so instances can find this state again.
    StyleComponentState *state = component->createState(uuidOfGuid(record.guid), record.stateId);
    if (!state)
        return StyleObjectRef();
    state->setName(record.name);
    component->beginUpdate();
    state->beginUpdate();
    // Geometry goes to the component, while appearance, corners, paddings and clipping go to the
    // state, so the states of one component can look different.
    readGeometry(node, component, true);
    readAppearance(node, state);
    readCorners(node, state);
    // Only the presence of the key counts, not its value.
    state->setContentAware(node.contains("targetAspectRatio"_kiwi));
    double left = 0, top = 0, right = 0, bottom = 0;
    if (readStackPaddings(node, left, top, right, bottom))
        state->setPaddings(StyleShapePaddings(left, top, right, bottom));
    // A missing flag reads as disabled, and the state then does not clip.
    bool maskDisabled = node.value("frameMaskDisabled"_kiwi).toBool(true);
    bool fixed;
    if (const auto it = horizontalStacks.constFind(component); it != horizontalStacks.cend()) {
        // Fixed unless the layout hugs in both directions, the same rule as in isFixedInstance.
        fixed = !(it->primaryHug && it->counterHug);
    } else if (const auto vt = verticalStacks.constFind(component); vt != verticalStacks.cend()) {
        fixed = !(vt->primaryHug && vt->counterHug);
    } else {
        const bool resize = node.value("resizeToFit"_kiwi).toBool(false);
        fixed = !resize;
        // A symbol that resizes to fit is not clipped, whatever its mask flag says.
        if (resize)
            maskDisabled = true;
    }
    QSizeF size;
    if (readNodeSize(node.value("size"_kiwi), size)) {
        // A fixed symbol becomes a frame whose size frameContent works out from the node's size
        // and the paddings, so the paddings must be known by now. A symbol that follows its
        // content gets a rect but no frame to hold it at that size.
        if (fixed) {
            state->setFrame(true);
            state->setSize(frameContent(size, left, top, right, bottom).size());
        } else {
            state->doSetRect(QRectF(QPointF(0, 0), size), StyleShape::FromCanonical);
        }
    }
    state->setClipping(!maskDisabled);
    component->setPublished(node.value("isSymbolPublishable"_kiwi).toBool(true));
    state->endUpdate();
    component->endUpdate();
    return StyleObjectRef(state);
}

// The steps build on each other: resolve the symbol, get its master built, catch a component
// inside itself, create the object and assign the master, choose the state, and only then write
// geometry, overrides and size. An empty reference means that no instance could be made.
StyleObjectRef FigmaImporter::createInstance(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    const KiwiObject symbolData = node.value("symbolData"_kiwi).toObject();
    QUuid componentId = record.componentId;
    QUuid stateId = record.stateId;
    qint64 symbolGuid;
    // A symbolID replaces the ids of the record, and one that matches no record gives up on the
    // instance. Without a symbolID the record's own ids stand.
    if (readGuid(symbolData, "symbolID"_kiwi, symbolGuid)) {
        const int symbol = recordOf(symbolGuid);
        if (symbol < 0)
            return StyleObjectRef();
        componentId = m_records.at(symbol).componentId;
        stateId = m_records.at(symbol).stateId;
    }
    if (componentId.isNull())
        return StyleObjectRef();
    // The master has to exist before the instance, which takes its componentId and is assigned
    // from it below.
    StyleComponentMeta *master = StyleComponentMeta::cast(buildComponent(componentId));
    if (!master)
        return StyleObjectRef();
    const bool building = flags & BuildingComponentsFlag;
    // A symbol met on a page already gave its uuid to its component state.
    const QUuid uuid = building ? uuidOfGuid(record.guid) : newUuid();

    if (building) {
        // Climbs the whole parent chain, since the owning component may sit several levels above
        // the instance.
        for (StyleObject *ancestor = parent.data(); ancestor; ancestor = ancestor->parent()) {
            StyleComponentMeta *owner = StyleComponentMeta::cast(ancestor);
            if (!owner || owner->componentId() != componentId)
                continue;
            // The component would contain itself: a group with copies of the
            // state's content stands in for the instance. The content is taken
            // before the group joins it, so the group never copies itself.
            QList<StyleObject *> content;
            // An unknown state leaves content empty, and the group is then made without children.
            if (StyleComponentState *state = StyleComponent::stateById(owner, stateId)) {
                for (int i = 0; i < state->count(); ++i)
                    content.append(state->childAt(i).data());
            }
            StyleObject *group = tree->object(tree->create(uuid, QUuid(), StyleObjectKind::Group, parent, -1));
            StyleShapeContainer *container = StyleShapeContainer::cast(group);
            if (!container)
                return StyleObjectRef();
            group->setName(record.name);
            group->beginUpdate();
            readGeometry(node, group, true);
            for (auto child = content.crbegin(); child != content.crend(); ++child)
                tree->clone(StyleObjectRef(*child), StyleObjectRef(group), -1, true, nullptr);
            double left = 0, top = 0, right = 0, bottom = 0;
            if (readStackPaddings(node, left, top, right, bottom))
                container->setPaddings(StyleShapePaddings(left, top, right, bottom));
            QSizeF size;
            // Without a readable size the group does not become a frame.
            if (readNodeSize(node.value("size"_kiwi), size)) {
                container->setFrame(true);
                container->setSize(frameContent(size, left, top, right, bottom).size());
            }
            group->endUpdate();
            return StyleObjectRef(group);
        }
    }

    StyleObject *object =
        tree->object(tree->create(uuid, master->componentId(), StyleObjectKind::Component, parent, -1));
    if (!object)
        return StyleObjectRef();
    tree->assign(object, master, quint64(-1));
    StyleComponentMeta *instance = StyleComponentMeta::cast(object);
    if (!instance)
        return StyleObjectRef(object);
    // Sync is on only while the states are made and one is activated, and off again before
    // geometry and overrides are written. No return lies in between, so it cannot be left on; do
    // not add one there.
    tree->setSyncEnabled(true);
    if (building)
        instance->ensureComponentStates();
    StyleComponentState *state = instance->findOrCreateState(stateId);
    instance->setActiveState(state);
    tree->setSyncEnabled(false);

    instance->beginUpdate();
    if (state)
        state->beginUpdate();
    readGeometry(node, instance, true);
    if (state)
        state->setClipping(!node.value("frameMaskDisabled"_kiwi).toBool(true));

    if (!symbolData.isEmpty()) {
        SymbolOverrideSet set(horizontalStacks, verticalStacks);
        const KiwiArray overrides = symbolData.value("symbolOverrides"_kiwi).toArray();
        // The overrides are applied all or none: a single entry without a readable path drops the
        // whole set. An empty list applies nothing.
        bool all = !overrides.isEmpty();
        for (const KiwiValue &entry : overrides) {
            if (!readSymbolOverride(entry.toObject(), set))
                all = false;
        }
        if (all) {
            for (const SymbolOverrideSet::Record &r : std::as_const(set.records)) {
                // A path that leads to no object skips its own record only; the others are still
                // applied.
                if (StyleObject *target = findByGuidPath(instance, r.path))
                    set.apply(target, r);
            }
        }
    }

    QSizeF size;
    if (state && readNodeSize(node.value("size"_kiwi), size)) {
        // The plain rect is set first. The test below compares the size the state then has with
        // the wanted one, and only a difference can lead to a frame.
        state->doSetRect(QRectF(QPointF(0, 0), size), StyleShape::FromCanonical);
        // A master that hugs its content lends its instances no frame, so an
        // instance resized away from that content would shrink back to it.
        if (!state->isFrame() && isFixedInstance(node, instance) && !sameSize(state->rect().size(), size)) {
            // The paddings come from the state, as this branch reads none from the node.
            const StyleShapePaddings paddings = state->paddings();
            state->setFrame(true);
            state->setSize(frameContent(size, paddings.paddingLeft(), paddings.paddingTop(),
                                        paddings.paddingRight(), paddings.paddingBottom())
                               .size());
            // The room the content leaves goes where a frame's does, so that
            // the auto layout keeps the size when it runs again.
            if (const auto it = horizontalStacks.constFind(instance); it != horizontalStacks.cend())
                applyStack(state, *it);
            else if (const auto vt = verticalStacks.constFind(instance); vt != verticalStacks.cend())
                applyStack(state, *vt);
        }
    }
    if (state)
        state->endUpdate();
    instance->endUpdate();
    return StyleObjectRef(instance);
}

// Fails only when the path cannot be read, and then adds nothing to the set. Keys it does not know
// are ignored, and the record is appended once its fields are filled.
bool FigmaImporter::readSymbolOverride(const KiwiObject &o, SymbolOverrideSet &set)
{
    SymbolOverrideSet::Record record;
    if (!readGuidPath(o, record.path))
        return false;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("name")) {
            set.names.append(it->toString());
            // Taken right after the append, so the record points at the value just stored. Fills,
            // strokes, texts, layout sizes and blocks follow the same pattern.
            record.nameIndex = int(set.names.size() - 1);
        } else if (key == QLatin1String("fillPaints")) {
            StyleShapeFill fill;
            readFill(it->toArray(), fill);
            set.fills.append(fill);
            record.fillIndex = int(set.fills.size() - 1);
        } else if (key == QLatin1String("strokePaints")) {
            StyleShapeStroke stroke;
            int bits = 0;
            // Gets the whole override rather than just the paints, and bits comes back as the mask
            // that apply uses to choose what to copy.
            readStroke(o, bits, stroke);
            set.strokes.append(qMakePair(stroke, bits));
            record.strokeIndex = int(set.strokes.size() - 1);
        } else if (key == QLatin1String("textData")) {
            QString text;
            QList<StyleTextBlock> blocks;
            QSizeF layoutSize(-1, -1);
            readTextData(it->toObject(), StyleShapeFont(), text, blocks, layoutSize);
            set.texts.append(text);
            record.textIndex = int(set.texts.size() - 1);
            // (-1, -1) stands for no layout size, and one side that differs is enough to store it.
            // qFuzzyCompare is unreliable around zero, but here it compares with -1.
            if (!qFuzzyCompare(layoutSize.width(), -1.0) || !qFuzzyCompare(layoutSize.height(), -1.0)) {
                set.layoutSizes.append(layoutSize);
                record.layoutSizeIndex = int(set.layoutSizes.size() - 1);
            }
            set.blocks.append(blocks);
            record.blocksIndex = int(set.blocks.size() - 1);
        } else if (key == QLatin1String("visible")) {
            // A value that is not a boolean counts as visible.
            record.visible = it->toBool(true) ? 1 : 0;
        } else if (key == QLatin1String("opacity")) {
            // Only a damaged file holds an opacity outside 0..1; anything but
            // a number leaves the opacity as it is.
            const double opacity = it->toDouble(-1);
            // NaN is caught first, because its comparisons fail and qBound could not place it.
            // Numbers outside the range move to its nearest end: 1.5 becomes 1 and -0.2 becomes 0.
            if (it->isDouble())
                record.opacity = qIsNaN(opacity) ? 1.0 : qBound(0.0, opacity, 1.0);
        } else if (key == QLatin1String("size")) {
            QSizeF size;
            // A size that cannot be read leaves record.size invalid, and apply then skips it.
            if (readNodeSize(*it, size))
                record.size = size;
        } else if (key == QLatin1String("overriddenSymbolID")) {
            qint64 guid;
            if (readGuid(o, key, guid)) {
                // A symbol without a record leaves overriddenState null, so the nested instance
                // keeps the state it has.
                if (const int symbol = recordOf(guid); symbol >= 0)
                    record.overriddenState = m_records.at(symbol).stateId;
            }
        } else if (key == QLatin1String("stackChildPrimaryGrow")) {
            record.grow = it->toDouble(0);
        }
    }
    set.records.append(record);
    return true;
}

// Returns null before touching the group if the artboard cannot be made. On success the group has
// been removed from the tree, so callers must not go on using it.
StyleObject *FigmaImporter::promoteGroupToArtboard(StyleObject *group, StyleObject *page)
{
    StyleObject *artboard =
        tree->object(tree->create(newUuid(), QUuid(), StyleObjectKind::Artboard, tree->artboards(), -1));
    StyleShapeContainer *board = StyleShapeContainer::cast(artboard);
    if (!board)
        return nullptr;
    // Measured while the group still holds its content.
    const QRectF rect = group->rect();
    // Runs backwards because each setParent takes a child out of the group; from the end, the
    // indexes still to come stay valid.
    for (int i = group->childCount() - 1; i >= 0; --i)
        group->childAt(i).data()->setParent(artboard, -1);
    // A page "Home" with a group "Login" gives the artboard "Home_Login".
    artboard->setName(page->name() + QLatin1Char('_') + group->name());
    if (const StyleShape *shape = StyleShape::cast(group))
        board->setFill(shape->fill());
    // The group's place on the page is dropped: the artboard starts at the origin and takes over
    // only width and height.
    board->setX(0);
    board->setY(0);
    board->setFrameWidth(rect.width());
    board->setFrameHeight(rect.height());
    // By now the children belong to the artboard, so removing the group does not take them along.
    group->setParent(nullptr, -1);
    tree->remove(StyleObjectRef(group));
    return artboard;
}

// The first loop only checks: one child that is not a clipping group returns false with the page
// unchanged. A page without children passes the check, is removed and adds nothing to ordered.
bool FigmaImporter::splitPage(StyleObject *page, QList<ArtboardEntry> &ordered)
{
    // Collected up front, because promoting a group takes it out of the page and would shift the
    // indexes of a loop over its children.
    QList<StyleObject *> groups;
    for (int i = 0; i < page->childCount(); ++i) {
        StyleObject *child = page->childAt(i).data();
        const IStyleFrame *frame = IStyleFrame::cast(child);
        if (!child || child->kind() != StyleObjectKind::Group || !frame || !frame->isClipping())
            return false;
        groups.append(child);
    }
    for (StyleObject *group : std::as_const(groups)) {
        if (StyleObject *artboard = promoteGroupToArtboard(group, page))
            ordered.append(ArtboardEntry{ArtboardEntry::Visible, artboard});
    }
    // Has to come last, since promoteGroupToArtboard still reads the page's name.
    page->setParent(nullptr, -1);
    tree->remove(StyleObjectRef(page));
    return true;
}
