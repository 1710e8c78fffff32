/*
 * Tests a style object tree that files its objects by uuid, keeps an index of components, reports
 * changes to a listener and records which copy inherits from which source. Each test builds its
 * own trees, drives them through the public calls and compares the objects, the uuid lookups and
 * the text log of a RecordingListener with what is expected. A listener declared after its tree is
 * destroyed before it, so such tests set the tree's listener to null before they end. Two tests
 * compare a pair of implementations step by step instead: a heard tree with an unheard one, and
 * the inherited links with a QMultiHash.
 */
#include "RecordingListener.h"

#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeObject.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextPaintInfo.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <functional>
#include <memory>

namespace {

// Readable fixed uuids: id(7) is 00000007-0000-0000-0000-000000000000.
QUuid id(uint n)
{
    // The number fills the first 32-bit field, which componentIndex reads back through data1.
    // id(0) is the null uuid, so objects that are to be filed take numbers from 1 up.
    return QUuid(n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The tree's calls take handles while the tests keep raw pointers, so this wraps one for a call;
// data() goes the other way.
StyleObjectRef ref(StyleObject *object)
{
    return StyleObjectRef(object);
}

// The parent decides the role the new component is filed under: below the tree's components
// container it is a master, on an artboard an instance. The cast answers null outside a meta tree,
// so this works with a StyleObjectTreeMeta only.
StyleComponentMeta *component(StyleObjectTreeMeta &tree, const QUuid &uuid, StyleObject *parent,
                              const QUuid &componentId)
{
    return StyleComponentMeta::cast(tree.createComponent(uuid, ref(parent), componentId));
}

// Sets just the two fields that the tests compare; anything else in the record keeps its default
// value.
StyleObjectMetainfo record(int mod, bool forExport)
{
    StyleObjectMetainfo info;
    info.mod = mod;
    info.ForExport = forExport;
    return info;
}

// A listener that reacts to a change by renaming another object, as a
// document's reaction might.
class ReactingListener : public RecordingListener
{
public:
    // The object whose change sets off the reaction. The two reactions below are independent of
    // each other, and each is off while its pointers are null.
    StyleObject *reactTo = nullptr;
    // Renamed from inside the callback. It has to differ from reactTo, or the reaction would
    // change the very object being reported.
    StyleObject *other = nullptr;
    StyleObjectTreeMeta *tree = nullptr;
    // Takes over as the tree's listener in the middle of a call; needs tree to be set as well.
    StyleObjectTreeListener *replaceWith = nullptr;

    void objectChanged(StyleObject *object, quint64 value) override
    {
        // Logged before reacting, so the entry for the outer change stands in the log ahead of
        // anything the reaction could cause.
        RecordingListener::objectChanged(object, value);
        if (object == reactTo && other)
            other->setName(other->name() + QLatin1Char('+'));
        if (object == reactTo && replaceWith && tree)
            tree->setListener(replaceWith);
    }
};

// Every value a placement sets, bit for bit, and the tree's change count.
QString placedState(StyleObjectTreeMeta &tree)
{
    // Bit patterns instead of decimal numbers: QCOMPARE on doubles allows a small difference, and
    // 0.0 equals -0.0, while their patterns 0 and 8000000000000000 differ. A rounding difference
    // in the last bit therefore shows up as well.
    const auto bits = [](double v) { return QString::number(std::bit_cast<quint64>(v), 16); };
    // The change count is the first line, so two trees with equal geometry still differ if one of
    // them counted more changes.
    QStringList out{QString::number(tree.changeStamp())};
    // A std::function, because the lambda calls itself for the children, which a plain auto lambda
    // cannot do by its own name.
    const std::function<void(StyleObject *)> dump = [&](StyleObject *object) {
        if (StyleShape *shape = StyleShape::cast(object)) {
            // Read before the rect, which measures again what was dropped.
            const StyleObjectPaintInfo *info = shape->existingPaintInfo();
            // -1 stands for no paint info at all, which differs from paint info that exists with
            // no valid parts and prints 0.
            const int parts = info ? info->validParts() : -1;
            const StyleCanonicalSize &cv = shape->canonicalSize();
            const QRectF r = shape->rect();
            out << QStringList{bits(shape->x()),         bits(shape->y()),           bits(r.x()),
                               bits(r.y()),              bits(r.width()),            bits(r.height()),
                               bits(cv.canonicalWidth),  bits(cv.canonicalLeft),     bits(cv.canonicalBottom),
                               QString::number(shape->scaleAlgorithmX() * 2 + shape->scaleAlgorithmY()),
                               QString::number(parts)}
                       .join(QLatin1Char(' '));
        }
        // Parents come before their children and siblings keep their order, so equal text also
        // means the same order of shapes. Only what hangs below the artboards is dumped.
        for (int i = 0; i < object->childCount(); ++i)
            dump(object->childAt(i).data());
    };
    dump(tree.artboards().data());
    return out.join(QLatin1Char('\n'));
}

// Adds one shape to group as a file builder does (content, name, place),
// moves one already there, or resets one's canonical size; the same random
// numbers give the same steps.
void buildStep(StyleObjectTreeMeta &tree, StyleObject *group, QRandomGenerator &random, quint32 &next)
{
    // Gives 0.00 to 999.99 in steps of a hundredth. Most such values have no exact binary form, so
    // sums taken in a different order would round differently and be seen by placedState.
    const auto coordinate = [&] { return double(random.bounded(100000)) / 100.0; };
    const int count = group->childCount();
    // The chance is drawn only when the group has more than three children. Both trees hold
    // equally many at the same step, so they draw equally often and their random streams stay
    // aligned. With enough children, 4 steps in 32 reset, 7 in 32 move and the remaining 21 add a
    // shape.
    if (count > 3 && random.bounded(8) == 0) {
        // A reset under a measured group: the group's geometry must go.
        (void)group->rect();
        // bounded(count) answers 0 to count - 1, a valid child index because count is above 3
        // here.
        StyleShape::cast(group->childAt(int(random.bounded(count))).data())->resetCanonicalSize();
        return;
    }
    if (count > 3 && random.bounded(4) == 0) {
        StyleShape::cast(group->childAt(int(random.bounded(count))).data())
            ->setPosition(QPointF(coordinate(), coordinate()));
        return;
    }
    const StyleObjectRef parent(group);
    // The counter advances only when a shape is added. The texts below read it after the
    // increment, so the shape with uuid id(100) is named "Shape 101".
    const QUuid uuid = id(next++);
    StyleObject *object = nullptr;
    switch (random.bounded(5)) {
    case 0:
        object = tree.createRect(uuid, parent);
        // Only the size is random here; the place comes from setPosition at the end, as for the
        // other kinds.
        StyleRect::cast(object)->setRect(QRectF(0, 0, coordinate(), coordinate()));
        break;
    case 1:
        object = tree.createEllipse(uuid, parent);
        StyleEllipse::cast(object)->setCenter(QPointF(coordinate(), coordinate()));
        StyleEllipse::cast(object)->setRadius(QPointF(coordinate(), coordinate()));
        break;
    case 2:
        object = tree.createText(uuid, parent);
        StyleText::cast(object)->setText(QStringLiteral("Label %1").arg(next));
        break;
    case 3: {
        object = tree.createPath(uuid, parent);
        QList<StylePathElement> elements;
        for (int i = 0; i < 4; ++i)
            elements.append(StylePathElement(qint8(i == 0 ? 0 : 1), QPointF(coordinate(), coordinate())));
        StylePath::cast(object)->setElements(elements);
        break;
    }
    default:
        object = tree.createLine(uuid, parent);
        StyleLine::cast(object)->setP1(QPointF(coordinate(), coordinate()));
        StyleLine::cast(object)->setP2(QPointF(coordinate(), coordinate()));
        break;
    }
    // Name and position follow the content for whichever kind was made, so the position is applied
    // to a shape that already has its geometry.
    object->setName(QStringLiteral("Shape %1").arg(next));
    StyleShape::cast(object)->setPosition(QPointF(coordinate(), coordinate()));
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot named before the suffix, which then runs once per row and reads its columns with QFETCH.
// The slots share no members, so they do not depend on the order they run in.
class tst_MetaTree : public QObject
{
    Q_OBJECT

private slots:
    void factoryFilesUuids();
    void duplicateUuidStaysSilent();
    void removalDropsDescendants();
    void destructionTellsOfEveryObject();
    void componentIndex_data();
    void componentIndex();
    void componentIndexAfterMove();
    void listenerForwarding();
    void syncWithoutListener();
    void unheardChangesCountAsHeard_data();
    void unheardChangesCountAsHeard();
    void kindNamesAndCasts_data();
    void kindNamesAndCasts();
    void roles();
    void metainfoCopyAndEquality();
    void setObjectMetainfoByKind();
    void inheritedLinks();
    void inheritedLinksAnswerAsMultiHash_data();
    void inheritedLinksAnswerAsMultiHash();
    void cloneHandlerClearsLinks();
    void crossTreePasteTwice();
    void freshCopiesAreRepeatableAndUnique();
    void statesSeenFromInstances();
};

// Follows one tree from empty through its factories to a reset. The root and the containers are
// made when first asked for, which is why the log is taken after each request. objectCount covers
// objects filed by uuid, so the root, which has a null uuid, never adds to it.
void tst_MetaTree::factoryFilesUuids()
{
    StyleObjectTreeMeta tree;
    RecordingListener listener;
    tree.setListener(&listener);
    QVERIFY(tree.isMeta());
    QCOMPARE(tree.objectCount(), 0);

    StyleObject *root = tree.root().data();
    QVERIFY(root->uuid().isNull());
    QVERIFY(root->isDetached());
    // Asking for the root reports a theme and no inserted object, because the root itself stays
    // detached.
    QCOMPARE(listener.take(), QStringList{QStringLiteral("themeInserted(,0)")});

    StyleObject *components = tree.components().data();
    QCOMPARE(components->uuid(), QUuid::fromString(QStringLiteral("FF000000-0000-0000-0000-000000000002")));
    QCOMPARE(tree.find(components->uuid()).data(), components);
    QCOMPARE(listener.take(), QStringList{QStringLiteral("objectInserted(Components)")});

    StyleObject *artboards = tree.artboards().data();
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleObject *rect = tree.createRect(id(2), ref(artboard));
    QCOMPARE(rect->uuid(), id(2));
    QCOMPARE(rect->parent(), artboard);
    QCOMPARE(tree.find(id(2)).data(), rect);
    QCOMPARE(tree.objectCount(), 4); // components, artboards, artboard, rect
    // The artboards container has a fixed uuid, the same in any tree, just as the components
    // container above has.
    QCOMPARE(objectUuid(artboards), StyleObjectTree::artboardsUuid());

    // Links take their uuid without being filed.
    StyleObject *link = tree.createLink(id(3), ref(artboard));
    QCOMPARE(link->uuid(), id(3));
    QVERIFY(!link->isDetached());
    QVERIFY(tree.find(id(3)).isNull());
    QCOMPARE(tree.objectCount(), 4);

    // Kinds without a class make nothing.
    QVERIFY(tree.create(id(9), QUuid(), StyleObjectKind::Unused, ref(artboard)).isNull());
    // 18 is the highest kind that kindNamesAndCasts_data lists; 19 lies just past it and must give
    // a null handle without filing the uuid.
    QVERIFY(tree.create(id(9), QUuid(), 19, ref(artboard)).isNull());
    QVERIFY(tree.find(id(9)).isNull());

    // Text objects lose the documents drawing made on request, not their
    // measures; the next drawing builds the document again. Measuring makes
    // none, and the thread's count shows when the walk has nothing to drop.
    StyleObject *text = tree.createText(id(4), ref(artboard));
    StyleText::cast(text)->setText(QStringLiteral("Drawn"));
    // The count belongs to the thread, not to this tree, so earlier tests may have raised it
    // already. Only the difference from this starting value means something.
    const quint64 documentsBefore = StyleTextPaintInfo::documentsMadeOnThisThread();
    text->rect();
    QCOMPARE(StyleTextPaintInfo::documentsMadeOnThisThread(), documentsBefore);
    const auto *textInfo = static_cast<const StyleTextPaintInfo *>(text->paintInfo(StyleObject::AllParts));
    // Gives the rect paint info of its own, so that the check after resetTextPaintInfo can tell
    // that shapes other than text keep theirs.
    rect->rect();
    QVERIFY(textInfo->hasDocument());
    QCOMPARE(StyleTextPaintInfo::documentsMadeOnThisThread(), documentsBefore + 1);
    tree.resetTextPaintInfo();
    // The paint info object itself has to survive the reset, since textInfo goes on being read
    // below; only the document inside it is dropped.
    QCOMPARE(text->existingPaintInfo(), textInfo);
    QVERIFY(!textInfo->hasDocument());
    QVERIFY(textInfo->hasMeasure());
    QVERIFY(rect->existingPaintInfo());
    text->paintInfo(StyleObject::AllParts);
    QVERIFY(textInfo->hasDocument());
    QCOMPARE(textInfo->document().toRawText(), QStringLiteral("Drawn"));

    // A container keeps the bounds it measured with the dropped layout, and
    // measures again when that text changes.
    StyleObject *group = tree.createGroup(id(5), ref(artboard));
    StyleObject *label = tree.createText(id(6), ref(group));
    StyleText::cast(label)->setText(QStringLiteral("Label"));
    // The bounds measured here are what the later frame change is compared with. The group itself
    // is not touched again, so its new bounds can only come from the change of its child.
    const QRectF measured = group->boundingRect();
    tree.resetTextPaintInfo();
    QVERIFY(group->hasValidPaintInfo());
    StyleText::cast(label)->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 300, 200));
    QVERIFY(label->boundingRect() != measured);
    // The label is the group's only child and neither has been moved, so both bounds must be the
    // same rectangle.
    QCOMPARE(group->boundingRect(), label->boundingRect());

    // reset: a new unattached root, the containers come back on request.
    listener.clear();
    // The objects made so far go with the reset. No pointer taken before it is used from here on;
    // the containers are asked for again.
    tree.reset();
    QCOMPARE(tree.objectCount(), 0);
    QVERIFY(tree.root().data()->isDetached());
    QVERIFY(!tree.components().isNull());
    QCOMPARE(tree.objectCount(), 1);
    QCOMPARE(tree.find(StyleObjectTree::componentsUuid()).data(), tree.components().data());
    QVERIFY(listener.log.contains(QStringLiteral("objectInserted(Components)")));
    // The listener was declared after the tree and is destroyed first. Without this the tree would
    // still hold a pointer to it when its own objects go.
    tree.setListener(nullptr);
}

// Creating an object with a uuid that is already filed still hands out a usable object, but one
// with a null uuid and detached. It can be edited and removed, and neither the listener nor the
// uuid index learns of it.
void tst_MetaTree::duplicateUuidStaysSilent()
{
    StyleObjectTreeMeta tree;
    RecordingListener listener;
    tree.setListener(&listener);
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleRect *first = StyleRect::cast(tree.createRect(id(2), ref(artboard)));
    listener.clear();

    StyleRect *second = StyleRect::cast(tree.createRect(id(2), ref(artboard)));
    QVERIFY(second);
    QVERIFY(second->uuid().isNull());
    QVERIFY(second->isDetached());
    QCOMPARE(tree.find(id(2)).data(), first);
    // The artboards container, the artboard and the first rect; the duplicate is not counted.
    QCOMPARE(tree.objectCount(), 3);
    second->setName(QStringLiteral("silent"));
    second->setRect(QRectF(0, 0, 10, 10));
    QVERIFY(listener.log.isEmpty());

    // Removing the duplicate must not take the original out of the index.
    tree.remove(ref(second));
    QCOMPARE(tree.find(id(2)).data(), first);
    tree.setListener(nullptr);
}

// Removing a group must also unfile what lies below it at any depth, here across two nested
// groups.
void tst_MetaTree::removalDropsDescendants()
{
    StyleObjectTreeMeta tree;
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleObject *group = tree.createGroup(id(2), ref(artboard));
    tree.createRect(id(3), ref(group));
    StyleObject *inner = tree.createGroup(id(4), ref(group));
    tree.createEllipse(id(5), ref(inner));
    tree.createText(id(6), ref(inner));
    const int before = tree.objectCount();

    tree.remove(ref(group));
    // Five go: the group 2, rect 3, inner group 4, ellipse 5 and text 6. Of the seven filed
    // before, the artboards container and the artboard remain.
    QCOMPARE(tree.objectCount(), before - 5);
    for (uint n = 2; n <= 6; ++n)
        QVERIFY2(tree.find(id(n)).isNull(), qPrintable(id(n).toString()));
    QCOMPARE(tree.find(id(1)).data(), artboard);

    // The freed uuids can be used again.
    QVERIFY(!tree.createRect(id(3), ref(artboard))->uuid().isNull());
}

// A listener that checks, as each object goes, that its old parent no
// longer lists it.
class ParentCheckingListener : public RecordingListener
{
public:
    // Counts objectRemoved calls, whether or not the old parent could be checked.
    int removed = 0;
    // Names of the objects their old parent still listed when their removal was reported; it must
    // stay empty.
    QStringList stillListed;

    void objectRemoved(StyleObject *object, StyleObject *oldParent) override
    {
        ++removed;
        // There may be no old parent, or one whose cast gives no container. Such a removal is
        // counted and logged without being checked.
        const IStyleObjectContainer *list = oldParent ? IStyleObjectContainer::cast(oldParent) : nullptr;
        if (list && list->indexOf(object) >= 0)
            stillListed << nameOf(object);
        RecordingListener::objectRemoved(object, oldParent);
    }
};

// When the whole tree goes, the listener still hears of every object with
// its parent, each one gone from its parent's list, linked ones included.
void tst_MetaTree::destructionTellsOfEveryObject()
{
    // Declared before the tree so that it outlives it: the tree is destroyed while this listener
    // is still set, which is the point of the test.
    ParentCheckingListener listener;
    auto tree = std::make_unique<StyleObjectTreeMeta>();
    tree->setListener(&listener);
    StyleObjectTheme *theme = tree->theme();
    theme->insertTheme(QStringLiteral("Light"), -1);
    StyleShapeFill red;
    red.setColor(Qt::red);
    theme->addColor(QStringLiteral("Red"), id(90), red);
    StyleObject *artboard = tree->createArtboard(id(1));
    StyleObject *group = tree->createGroup(id(2), ref(artboard));
    // The log names objects by kind, so the two groups would both read "Group". The aliases keep
    // them apart in the expected list.
    listener.alias(group, QStringLiteral("outer"));
    auto *linked = StyleShapeObject::cast(tree->createRect(id(3), ref(group)));
    // Starts as a copy of the red fill and is then tied to the theme colour filed as id(90), which
    // makes the rect an object the theme keeps in its own list.
    StyleShapeFill fill = red;
    fill.setColorLink(id(90));
    linked->setFill(fill);
    // Makes sure the link really was registered. Otherwise the destruction below would not cover
    // an object that the theme also points to.
    QVERIFY(theme->linkedObjects().contains(linked));
    listener.alias(linked, QStringLiteral("linked"));
    StyleObject *inner = tree->createGroup(id(4), ref(group));
    listener.alias(inner, QStringLiteral("inner"));
    tree->createEllipse(id(5), ref(inner));
    tree->createText(id(6), ref(inner));
    StyleShape::cast(group)->setPosition(QPointF(12, 8));
    // The root, the artboards and the six made.
    std::function<int(StyleObject *)> count = [&count](StyleObject *object) {
        int n = 1;
        for (int i = 0; i < object->childCount(); ++i)
            n += count(object->childAt(i).data());
        return n;
    };
    const int objects = count(tree->root().data());
    QCOMPARE(objects, 8);
    listener.clear();

    // Destroys the tree through the unique_ptr. The object pointers above are dangling afterwards,
    // so only the counts and the log are read.
    tree.reset();
    // All but the root, which was never attached, children first.
    QCOMPARE(listener.removed, objects - 1);
    QVERIFY2(listener.stillListed.isEmpty(), qPrintable(listener.stillListed.join(u' ')));
    // Seven objects with two entries each. Both entries of an object come before its next
    // sibling's, and a parent's pair follows those of all its children, so a parent can still be
    // named when a child reports it as its old parent.
    QCOMPARE(listener.log, (QStringList{"objectAboutToBeRemoved(linked)", "objectRemoved(linked,outer)",
                                        "objectAboutToBeRemoved(Ellipse)", "objectRemoved(Ellipse,inner)",
                                        "objectAboutToBeRemoved(Text)", "objectRemoved(Text,inner)",
                                        "objectAboutToBeRemoved(inner)", "objectRemoved(inner,outer)",
                                        "objectAboutToBeRemoved(outer)", "objectRemoved(outer,Artboard)",
                                        "objectAboutToBeRemoved(Artboard)", "objectRemoved(Artboard,Artboards)",
                                        "objectAboutToBeRemoved(Artboards)", "objectRemoved(Artboards,Root)"}));
}

// Each step: "master", "instance", "linked" create a component of the id
// (0: id(100), 1: id(101)); "remove N" removes the N-th component made;
// "link N" / "unlink N" switch the linked flag.
void tst_MetaTree::componentIndex_data()
{
    QTest::addColumn<QStringList>("steps");
    // One line for each component id left in the index. The number before the colon is the id less
    // 100; the other numbers are positions in the order of creation, and - means none. With one
    // line at most in any row, the order of componentIds is not tested.
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("second master replaces the first")
        << QStringList{"master 0", "master 0"} << QStringList{"0: master=1 linked=- instances="};
    // Removing the replaced master must not clear the entry, which already points to the second
    // one. The index has to compare the object before it lets go.
    QTest::addRow("removing a replaced master keeps the live one")
        << QStringList{"master 0", "master 0", "remove 0"} << QStringList{"0: master=1 linked=- instances="};
    // The first master is still in the tree but is not put back in place, so the entry ends up
    // empty and disappears.
    QTest::addRow("removing the live master keeps nothing stale")
        << QStringList{"master 0", "master 0", "remove 1"} << QStringList{};
    QTest::addRow("instances in registration order")
        << QStringList{"master 0", "instance 0", "instance 0", "instance 0"}
        << QStringList{"0: master=0 linked=- instances=1,2,3"};
    // Removal does not keep the order of registration: taking 1 out of 1,2,3 leaves 3,2, the last
    // instance having moved into the gap.
    QTest::addRow("removing an instance keeps the others")
        << QStringList{"master 0", "instance 0", "instance 0", "instance 0", "remove 1"}
        << QStringList{"0: master=0 linked=- instances=3,2"};
    QTest::addRow("linking refiles an instance")
        << QStringList{"instance 0", "instance 0", "link 1"} << QStringList{"0: master=- linked=1 instances=0"};
    // There is room for a single linked instance per id. The replaced one is filed nowhere, so
    // removing it must leave the second one alone.
    QTest::addRow("a second linked instance replaces the first")
        << QStringList{"linked 0", "linked 0", "remove 0"} << QStringList{"0: master=- linked=1 instances="};
    QTest::addRow("unlinking files it back as an instance")
        << QStringList{"linked 0", "unlink 0"} << QStringList{"0: master=- linked=- instances=0"};
    // The two components have different ids, so only the entry of id(100) goes; the instance of
    // id(101) keeps its own.
    QTest::addRow("removing the last component erases the entry")
        << QStringList{"master 0", "instance 1", "remove 0"} << QStringList{"1: master=- linked=- instances=1"};
    QTest::addRow("components without an id are not filed")
        << QStringList{"master -", "instance -"} << QStringList{};
}

// Replays a row's steps on a fresh tree, then prints the index in the notation of the expected
// column and compares the two.
void tst_MetaTree::componentIndex()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    StyleObjectTreeMeta tree;
    StyleObject *components = tree.components().data();
    StyleObject *artboard = tree.createArtboard(id(1));
    QList<StyleComponentMeta *> made;
    // Uuids of the components themselves, apart from the artboard's 1 and from the component ids,
    // which start at 100.
    uint next = 10;
    for (const QString &step : std::as_const(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.at(0);
        const QString &arg = words.at(1);
        if (verb == QLatin1String("remove")) {
            // The removed component keeps its slot in made, so that the numbers of the others do
            // not shift. From then on its pointer is only compared, not followed.
            tree.remove(ref(made.at(arg.toInt())));
            continue;
        }
        if (verb == QLatin1String("link") || verb == QLatin1String("unlink")) {
            made.at(arg.toInt())->setLinked(verb == QLatin1String("link"));
            continue;
        }
        // "0" becomes id(100), "1" becomes id(101) and "-" the null uuid, which must not be filed.
        const QUuid componentId = arg == QLatin1String("-") ? QUuid() : id(100 + arg.toUInt());
        StyleObject *parent = verb == QLatin1String("master") ? components : artboard;
        StyleComponentMeta *c = component(tree, id(next++), parent, componentId);
        // A linked component is first filed as an ordinary instance of the artboard, so setting
        // the role also tests that it is moved to the linked place.
        if (verb == QLatin1String("linked"))
            c->setRole(StyleComponentMeta::LinkedInstance);
        made.append(c);
    }

    // Turns a pointer from the index into its position in made. It searches by address alone, so a
    // pointer left over from a removed component would print its number and fail the comparison;
    // "?" means one that was never made here.
    auto label = [&made](const StyleObject *object) -> QString {
        if (!object)
            return QStringLiteral("-");
        const qsizetype at = made.indexOf(static_cast<StyleComponentMeta *>(const_cast<StyleObject *>(object)));
        return at < 0 ? QStringLiteral("?") : QString::number(at);
    };
    QStringList dump;
    for (const QUuid &componentId : tree.componentIds()) {
        const StyleComponentEntry *entry = tree.findComponentEntry(componentId);
        QVERIFY(entry);
        QStringList instances;
        for (const StyleObject *instance : entry->instances)
            instances.append(label(instance));
        // data1 gives back the number passed to id(), so id(101) prints as 1. The last three
        // values go in through a single arg call, which replaces their markers together.
        dump.append(QStringLiteral("%1: master=%2 linked=%3 instances=%4")
                        .arg(componentId.data1 - 100)
                        .arg(label(entry->master), label(entry->linkedInstance), instances.join(QLatin1Char(','))));
    }
    QCOMPARE(dump, expected);
}

void tst_MetaTree::componentIndexAfterMove()
{
    // A master moved onto an artboard and removed there must leave no
    // pointer behind, although its role changed in between.
    StyleObjectTreeMeta tree;
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleComponentMeta *master = component(tree, id(2), tree.components().data(), id(100));
    StyleComponentMeta *instance = component(tree, id(3), artboard, id(100));
    QCOMPARE(instance->masterComponent(), master);

    // Leaving the components container turns the master into an instance, so the index must move
    // it from the master place to the instances before it is removed.
    QVERIFY(master->setParent(artboard, -1));
    QCOMPARE(master->role(), int(StyleComponentMeta::Instance));
    tree.remove(ref(master));
    const StyleComponentEntry *entry = tree.findComponentEntry(id(100));
    // The entry outlives its master because the other instance still needs it.
    QVERIFY(entry);
    QCOMPARE(entry->master, nullptr);
    QCOMPARE(entry->instances, QList<StyleObject *>{instance});
    QCOMPARE(instance->masterComponent(), nullptr);
    // An instance takes its count and names of states from its master. Without one it reports no
    // states and empty names instead of failing.
    QCOMPARE(instance->stateCount(), 0);
    QVERIFY(instance->stateName(0).isEmpty());

    tree.remove(ref(instance));
    QCOMPARE(tree.findComponentEntry(id(100)), nullptr);
    QVERIFY(tree.componentIds().isEmpty());
}

// Covers what may happen to the listener while it is being called: it changes the tree itself, or
// it is replaced. In the first case the tree must have it set again afterwards, in the second the
// replacement has to win.
void tst_MetaTree::listenerForwarding()
{
    StyleObjectTreeMeta tree;
    ReactingListener listener;
    tree.setListener(&listener);
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleObject *a = tree.createRect(id(2), ref(artboard));
    StyleObject *b = tree.createRect(id(3), ref(artboard));
    listener.alias(a, QStringLiteral("a"));
    listener.alias(b, QStringLiteral("b"));
    listener.reactTo = a;
    listener.other = b;
    listener.clear();

    // The listener's own rename of b is not delivered back to it.
    a->setName(QStringLiteral("x"));
    // Only the two entries for a appear, although b was renamed during the same call. The next
    // check shows that the rename itself took effect: the empty name became "+".
    QCOMPARE(listener.take(), (QStringList{"objectAboutToChange(a,0x1)", "objectChanged(a,0x1)"}));
    QCOMPARE(b->name(), QStringLiteral("+"));
    QCOMPARE(tree.listener(), &listener);

    // Later notifications are delivered again.
    b->setName(QStringLiteral("y"));
    QCOMPARE(listener.take(), (QStringList{"objectAboutToChange(b,0x1)", "objectChanged(b,0x1)"}));

    // A listener replaced during its own call stays replaced.
    RecordingListener second;
    // Turns the rename off, so that this change of a does nothing but swap the listener.
    listener.other = nullptr;
    listener.tree = &tree;
    listener.replaceWith = &second;
    a->setName(QStringLiteral("z"));
    QCOMPARE(tree.listener(), &second);
    b->setName(QStringLiteral("w"));
    // The rename of b arrives as the usual pair, about to change and changed, which shows that the
    // new listener is in full use.
    QCOMPARE(second.log.size(), 2);

    // Changes made without a listener reach none; one set again hears them.
    second.clear();
    tree.setListener(nullptr);
    b->setName(QStringLiteral("v"));
    QVERIFY(second.log.isEmpty());
    tree.setListener(&second);
    b->setName(QStringLiteral("u"));
    // The aliases were given to the first listener only, so b is logged here by its kind.
    QCOMPARE(second.take(), (QStringList{"objectAboutToChange(Rect,0x1)", "objectChanged(Rect,0x1)"}));
    tree.setListener(nullptr);
}

// Renames the source in a master's state and looks at the copy in an instance. The copy must
// follow while synchronisation is on, even though no listener was ever set on this tree.
void tst_MetaTree::syncWithoutListener()
{
    // Synchronisation hears the changes of a tree nobody listens to.
    StyleObjectTreeMeta tree;
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleComponentMeta *master = component(tree, id(10), tree.components().data(), id(100));
    StyleComponentState *state = master->createState(id(11), id(100));
    StyleObject *rect = tree.createRect(id(12), ref(state));
    // Has to come before createInstance: the link from copy to source is recorded while the clone
    // is reported, and nothing would record it with synchronisation off.
    tree.setSyncEnabled(true);
    StyleComponentMeta *instance = master->createInstance(artboard);
    QVERIFY(instance);
    StyleObject *copy = instance->states().first()->childAt(0).data();
    QCOMPARE(instance->inheritedObject(copy), rect);
    rect->setName(QStringLiteral("renamed"));
    QCOMPARE(copy->name(), QStringLiteral("renamed"));

    // Off again, the copy keeps its name.
    tree.setSyncEnabled(false);
    rect->setName(QStringLiteral("again"));
    QCOMPARE(copy->name(), QStringLiteral("renamed"));
}

void tst_MetaTree::unheardChangesCountAsHeard_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // The first four steps can only add shapes, as buildStep moves or resets nothing in a group of
    // fewer than four. With six steps, at most the last two do something else.
    QTest::addRow("few shapes") << 3u << 6;
    QTest::addRow("group shifted often") << 42u << 60;
    QTest::addRow("two groups") << 7u << 120;
}

// Runs the same random steps on a tree with a listener and on one without, and compares their
// complete geometry after each step, so a failure points to the first step where they part.
void tst_MetaTree::unheardChangesCountAsHeard()
{
    // Nobody hearing a tree, its objects take the steps of a change at once
    // (moves, and the canonical values a placement sets and resets): every
    // value and the change count must come out as a heard tree's, step by step.
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    RecordingListener listener;
    StyleObjectTreeMeta heard, unheard;
    heard.setListener(&listener);
    // One generator for each tree, from the same seed. With a shared one, the two trees would take
    // alternate numbers and be given different shapes.
    QRandomGenerator heardRandom(seed), unheardRandom(seed);
    quint32 heardNext = 100, unheardNext = 100;
    StyleObject *heardGroup = nullptr, *unheardGroup = nullptr;
    StyleObject *heardBoard = heard.createArtboard(id(1));
    StyleObject *unheardBoard = unheard.createArtboard(id(1));
    for (int step = 0; step < steps; ++step) {
        // Also true for step 0, so both groups are set before the first buildStep. Earlier groups
        // stay in their tree and go on being compared.
        if (step % 50 == 0) {
            heardGroup = heard.createGroup(id(2 + quint32(step)), ref(heardBoard));
            unheardGroup = unheard.createGroup(id(2 + quint32(step)), ref(unheardBoard));
            StyleShape::cast(heardGroup)->setPosition(QPointF(10.5, 20.25));
            StyleShape::cast(unheardGroup)->setPosition(QPointF(10.5, 20.25));
        }
        buildStep(heard, heardGroup, heardRandom, heardNext);
        buildStep(unheard, unheardGroup, unheardRandom, unheardNext);
        // Reading rect measures what was dropped, so placedState affects a tree. It is called once
        // per step on both, which keeps them comparable.
        const QString expected = placedState(heard);
        QCOMPARE(placedState(unheard), expected);
    }
    // Guards the test itself: if the listener had heard nothing, the loop would have compared two
    // unheard trees.
    QVERIFY(listener.log.size() > steps);
}

void tst_MetaTree::kindNamesAndCasts_data()
{
    // Kinds are written as plain numbers, so a change in the numbering of StyleObjectKind fails
    // here instead of passing unnoticed.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addRow("root") << 1 << "Root";
    QTest::addRow("components") << 2 << "Components";
    QTest::addRow("artboards") << 3 << "Unknown";
    // Named after its target, and it has none.
    QTest::addRow("link") << 4 << "Unknown";
    QTest::addRow("state") << 6 << "State";
    QTest::addRow("component") << 7 << "Component";
    QTest::addRow("artboard") << 8 << "Artboard";
    QTest::addRow("rect") << 9 << "Rect";
    QTest::addRow("line") << 10 << "Line";
    QTest::addRow("ellipse") << 11 << "Ellipse";
    QTest::addRow("polygon") << 12 << "Polygon";
    QTest::addRow("path") << 13 << "Path";
    QTest::addRow("text") << 14 << "Text";
    QTest::addRow("group") << 15 << "Group";
    QTest::addRow("compound") << 16 << "Compound";
    QTest::addRow("grid") << 17 << "Grid";
    QTest::addRow("mask") << 18 << "Mask";
}

// The meta kind casts answer their own kind, and only inside a meta tree.
void tst_MetaTree::kindNamesAndCasts()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    // Takes the interface, so that the same code builds the object in a meta tree and in a plain
    // one.
    const auto make = [kind](IStyleObjectTree &tree) {
        // A state can only live in a component. The other kinds are put on an artboard.
        StyleObject *holder = kind == StyleObjectKind::ComponentState
            ? tree.createComponent(id(1), tree.components(), id(100))
            : tree.createArtboard(id(1));
        StyleObject *parent = kind <= StyleObjectKind::Artboards ? nullptr : holder;
        // The root and the two containers exist once per tree and are asked for by name; only
        // kinds above Artboards go through create.
        return kind == StyleObjectKind::Root     ? tree.root().data()
            : kind == StyleObjectKind::Components ? tree.components().data()
            : kind == StyleObjectKind::Artboards  ? tree.artboards().data()
                                                  : tree.create(id(2), id(3), kind, ref(parent)).data();
    };
    StyleObjectTreeMeta tree;
    StyleObject *object = make(tree);
    QVERIFY(object);
    QCOMPARE(object->kind(), kind);
    QCOMPARE(objectKindName(object), name);

    const StyleObject *constObject = object;
    // object is not null, so a cast that answers null makes the left side false. One comparison
    // thus checks both that the right kind is accepted and that the others are refused.
    QCOMPARE(StyleArtboardMeta::cast(object) == object, kind == StyleObjectKind::Artboard);
    QCOMPARE(StyleArtboardMeta::cast(constObject) == constObject, kind == StyleObjectKind::Artboard);
    QCOMPARE(StyleObjectLinkMeta::cast(object) == object, kind == StyleObjectKind::Link);
    QCOMPARE(StyleObjectLinkMeta::cast(constObject) == constObject, kind == StyleObjectKind::Link);
    QCOMPARE(StyleComponentMeta::cast(object) == object, kind == StyleObjectKind::Component);
    QCOMPARE(StyleComponentStateMeta::cast(object) == object, kind == StyleObjectKind::ComponentState);
    // What the cast hands out is the meta object with its own record.
    if (StyleArtboardMeta *artboard = StyleArtboardMeta::cast(object))
        QCOMPARE(&artboard->metainfo(), objectMetainfo(object));
    if (StyleObjectLinkMeta *link = StyleObjectLinkMeta::cast(object))
        QCOMPARE(&link->metainfo(), objectMetainfo(object));

    // The same kinds without metadata: the objects are made and report their kind, yet each meta
    // cast answers null, so callers have to check the result even when the kind is right.
    StyleObjectTree plain;
    StyleObject *plainObject = make(plain);
    QVERIFY(plainObject);
    QCOMPARE(plainObject->kind(), kind);
    QCOMPARE(StyleArtboardMeta::cast(plainObject), nullptr);
    QCOMPARE(StyleObjectLinkMeta::cast(plainObject), nullptr);
    QCOMPARE(StyleComponentMeta::cast(plainObject), nullptr);
    QCOMPARE(StyleComponentStateMeta::cast(plainObject), nullptr);
    QCOMPARE(StyleArtboardMeta::cast(static_cast<StyleObject *>(nullptr)), nullptr);
    QCOMPARE(StyleObjectLinkMeta::cast(static_cast<StyleObject *>(nullptr)), nullptr);
}

// Moves one component through its roles. The role follows from where the component is and from its
// linked flag together, and is worked out again when either changes.
void tst_MetaTree::roles()
{
    StyleObjectTreeMeta tree;
    StyleObject *artboard = tree.createArtboard(id(1));
    QVERIFY(objectKindName(nullptr).isEmpty());

    // A link of a meta tree is named after what it shows.
    StyleObject *rect = tree.createRect(id(2), ref(artboard));
    StyleObjectLink *link = StyleObjectLink::cast(tree.createLink(id(3), ref(artboard)));
    QCOMPARE(objectKindName(link), QStringLiteral("Unknown"));
    link->setTargetUuid(rect->uuid());
    QCOMPARE(objectKindName(link), QStringLiteral("Rect"));

    StyleComponentMeta *c = component(tree, id(4), tree.components().data(), id(100));
    QCOMPARE(c->role(), int(StyleComponentMeta::Master));
    // A master stays a master whatever the flag says, but the flag is kept: the move to the
    // artboard below makes it a linked instance without another call.
    c->setLinked(true);
    QCOMPARE(c->role(), int(StyleComponentMeta::Master));
    QVERIFY(c->setParent(artboard, -1));
    QCOMPARE(c->role(), int(StyleComponentMeta::LinkedInstance));
    c->setLinked(false);
    QCOMPARE(c->role(), int(StyleComponentMeta::Instance));
    // With no parent it has no place, though it still knows its component id.
    QVERIFY(c->setParent(nullptr, -1));
    QCOMPARE(c->role(), int(StyleComponentMeta::NotPlaced));
    QCOMPARE(componentId(c), id(100));
    QVERIFY(componentId(rect).isNull());
    // Out of the hierarchy, it is the caller's to remove.
    tree.remove(ref(c));
    QCOMPARE(tree.findComponentEntry(id(100)), nullptr);

    // The linked instance is never placed by its parent's layout.
    StyleComponentMeta *linked = component(tree, id(5), artboard, id(101));
    linked->setLinked(true);
    QCOMPARE(tree.parentLayout(linked), nullptr);
}

void tst_MetaTree::metainfoCopyAndEquality()
{
    StyleObjectTreeMeta tree;
    RecordingListener listener;
    tree.setListener(&listener);
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleObject *a = tree.createRect(id(2), ref(artboard));
    StyleObject *b = tree.createRect(id(3), ref(artboard));
    listener.alias(b, QStringLiteral("b"));
    // Two rects with different uuids are equal, so equality is about content and leaves identity
    // out.
    QVERIFY(a->equals(*b));

    setObjectMetainfo(a, record(7, true));
    QVERIFY(!a->equals(*b));
    listener.clear();
    tree.assign(b, a, StyleObjectProperty::All);
    // One pair for the whole assignment, however many properties it copied. The record goes along,
    // but b keeps its own uuid.
    QCOMPARE(listener.take().size(), 2);
    QCOMPARE(objectMetainfo(b)->mod, 7);
    QVERIFY(objectMetainfo(b)->ForExport);
    QCOMPARE(b->uuid(), id(3));
    QVERIFY(a->equals(*b));
    // The two are equal by now, so the assignment must report nothing.
    tree.assign(b, a, StyleObjectProperty::All);
    QVERIFY(listener.log.isEmpty());

    // objectMetainfo hands out the object's own record, not a copy, so writing through it changes
    // the object at once.
    objectMetainfo(b)->ForExport = false;
    QVERIFY(!a->equals(*b));

    // A state copies its state id; a component its id, links and flag.
    StyleComponentMeta *m = component(tree, id(10), tree.components().data(), id(100));
    StyleComponentState *s1 = m->createState(id(11), id(100));
    StyleComponentState *s2 = m->createState(id(12), id(200));
    // Both states are new and empty; their state ids alone make them differ.
    QVERIFY(!s1->equals(*s2));
    s2->copyFrom(*s1, 0);
    QCOMPARE(s2->stateId(), id(100));
    QCOMPARE(s2->uuid(), id(12));

    // Lies on an artboard, so the linked flag copied from m makes it a linked instance, while m,
    // below the components container, stays the master.
    StyleComponentMeta *other = component(tree, id(20), artboard, id(300));
    m->setInherited(id(11), id(13));
    m->setLinked(true);
    other->copyFrom(*m, 0);
    QCOMPARE(other->componentId(), id(100));
    QVERIFY(other->isLinked());
    QCOMPARE(other->inheritedValues(id(11)), QList<QUuid>{id(13)});
    QCOMPARE(other->inherited(id(13)), id(11));
    // Refiled under the new id and role.
    QCOMPARE(tree.findComponentEntry(id(100))->linkedInstance, other);
    // This component was the only one filed under id(300), so the entry goes when its id changes.
    QCOMPARE(tree.findComponentEntry(id(300)), nullptr);

    // Plain trees have no metainfo.
    StyleObjectTree plain;
    StyleObject *plainRect = plain.createRect(id(2), plain.artboards());
    QCOMPARE(objectMetainfo(plainRect), nullptr);
    // Does nothing on an object without a record, which lets callers pass objects of either kind
    // of tree.
    setObjectMetainfo(plainRect, record(1, true));
    // A plain tree does not keep the uuid it was given: id(2) was passed, and the rect has none.
    QVERIFY(plainRect->uuid().isNull());
    tree.setListener(nullptr);
}

// Writes whole records into objects of different kinds. None of these writes is reported to the
// listener, as the empty log at the end shows, unlike setInherited, which reports its change.
void tst_MetaTree::setObjectMetainfoByKind()
{
    StyleObjectTreeMeta tree;
    RecordingListener listener;
    tree.setListener(&listener);
    StyleComponentMeta *m = component(tree, id(10), tree.components().data(), id(100));
    StyleComponentState *state = m->createState(id(11), id(100));
    listener.clear();

    QCOMPARE(objectMetainfo(tree.components().data()), nullptr);
    QCOMPARE(objectMetainfo(nullptr), nullptr);
    // The container has no record to write to, so the call must simply return.
    setObjectMetainfo(tree.components().data(), record(1, true));

    // The record for a state also carries the state id, so writing it replaces the id(100) the
    // state was created with.
    StyleComponentStateMetainfo stateRecord(id(500));
    stateRecord.mod = 4;
    setObjectMetainfo(state, stateRecord);
    QCOMPARE(state->stateId(), id(500));
    QCOMPARE(objectMetainfo(state)->mod, 4);

    StyleComponentMetainfo componentRecord;
    componentRecord.mod = 9;
    componentRecord.Inherited.insert(id(1), id(2));
    componentRecord.Inherited.insert(id(1), id(3));
    setObjectMetainfo(m, componentRecord);
    QCOMPARE(m->metainfo().mod, 9);
    // One source can have several copies. They come back newest first, while the lookup from a
    // copy answers its single source.
    QCOMPARE(m->inheritedValues(id(1)), (QList<QUuid>{id(3), id(2)}));
    QCOMPARE(m->inherited(id(2)), id(1));

    // A plain record given to a component sets only what it has.
    setObjectMetainfo(m, record(5, true));
    QCOMPARE(m->metainfo().mod, 5);
    // The two links written before are still there, since a plain record has no links to replace
    // them with.
    QCOMPARE(m->metainfo().Inherited.size(), 2);
    QVERIFY(listener.log.isEmpty());
    tree.setListener(nullptr);
}

// A link runs from a source uuid to the uuid of its copy. The first half works on bare uuids that
// belong to no object; the second looks up real objects through them.
void tst_MetaTree::inheritedLinks()
{
    StyleObjectTreeMeta tree;
    RecordingListener listener;
    tree.setListener(&listener);
    StyleComponentMeta *m = component(tree, id(10), tree.components().data(), id(100));
    listener.alias(m, QStringLiteral("m"));
    listener.clear();

    m->setInherited(id(1), id(2));
    QCOMPARE(listener.take(), (QStringList{"objectAboutToChange(m,0x0)", "objectChanged(m,0x0)"}));
    m->setInherited(id(1), id(3));
    m->setInherited(id(1), id(4));
    QCOMPARE(m->inheritedValues(id(1)), (QList<QUuid>{id(4), id(3), id(2)}));
    QCOMPARE(m->inherited(id(3)), id(1));
    QVERIFY(m->inherited(id(9)).isNull());

    m->setInherited(id(5), id(6));
    m->setInherited(id(5), id(6));
    // The same link set twice is held twice, but a single removal by the copy's uuid takes out
    // both.
    QCOMPARE(m->inheritedValues(id(5)).size(), 2);
    m->removeInherited(id(6));
    QVERIFY(!m->metainfo().Inherited.contains(id(5)));
    QVERIFY(!m->hasInherited(id(6)));
    // What is left are the links from id(1) to 2, 3 and 4.
    QCOMPARE(m->metainfo().Inherited.size(), 3);

    // Removing an unknown value still reports, and changes nothing.
    listener.clear();
    m->removeInherited(id(9));
    QCOMPARE(listener.take().size(), 2);
    QCOMPARE(m->metainfo().Inherited.size(), 3);

    // Objects are followed both ways through the uuid index.
    StyleComponentState *state = m->createState(id(20), id(100));
    StyleObject *source = tree.createRect(id(21), ref(state));
    StyleObject *copyA = tree.createRect(id(22), ref(state));
    StyleObject *copyB = tree.createRect(id(23), ref(state));
    m->setInherited(source->uuid(), copyA->uuid());
    m->setInherited(source->uuid(), copyB->uuid());
    m->setInherited(source->uuid(), id(99));
    // No object has the uuid id(99), so its place in the list holds null. The result matches the
    // links one for one, and callers must expect null among the objects.
    QCOMPARE(m->inheritingObjects(source), (QList<StyleObject *>{nullptr, copyB, copyA}));
    QCOMPARE(m->inheritedObject(copyA), source);
    QCOMPARE(m->inheritedObject(source), nullptr);
    QVERIFY(isInheritedObject(copyB));
    QVERIFY(!isInheritedObject(source));
    tree.setListener(nullptr);
}

void tst_MetaTree::inheritedLinksAnswerAsMultiHash_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<uint>("keys");
    // Every n-th step removes instead of inserting; 0 means no removals at all.
    QTest::addColumn<int>("removeEvery");
    // Steps 5, 10, 15 and 20 remove, so at most 16 links are ever held.
    QTest::newRow("few links, scanned") << 20 << 3u << 5;
    QTest::newRow("many links per key, indexed") << 300 << 7u << 9;
    QTest::newRow("many keys, indexed") << 400 << 150u << 4;
    // All 200 steps insert, so the index only ever grows and is not rebuilt because of a removal.
    QTest::newRow("no removals, index kept up") << 200 << 11u << 0;
}

// The links answer every question as the multi-hash they stand in for, on
// both sides of the size where a key index takes over from a scan, and while
// the index is kept up through inserts and dropped by removals.
void tst_MetaTree::inheritedLinksAnswerAsMultiHash()
{
    QFETCH(int, steps);
    QFETCH(uint, keys);
    QFETCH(int, removeEvery);
    // A fixed seed gives the same steps on every run, so a failing row can be repeated.
    quint32 seed = 12345;
    auto next = [&seed](uint bound) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The upper half is
        // used because the low bits of such a generator repeat quickly. From 12345 the first seed
        // is 3554416254, its upper half 54236, and with 3 keys the first key is id(2).
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    StyleInheritedLinks links;
    QMultiHash<QUuid, QUuid> reference;
    // values is compared as a list, so the order of a key's links counts too: newest first, as
    // QMultiHash gives them.
    auto sameAnswers = [&](const QUuid &key) {
        QCOMPARE(links.values(key), reference.values(key));
        QCOMPARE(links.value(key), reference.value(key));
        QCOMPARE(links.contains(key), reference.contains(key));
    };
    for (int step = 1; step <= steps; ++step) {
        const QUuid key = id(next(keys));
        // Few values, so that pairs repeat and a removal takes several.
        const QUuid value = id(1000 + next(keys + 3));
        if (removeEvery && step % removeEvery == 0) {
            // The pair is random and may not be present. Both sides must then answer 0, and
            // otherwise the number of equal pairs they took out.
            QCOMPARE(links.remove(key, value), reference.remove(key, value));
        } else {
            links.insert(key, value);
            reference.insert(key, value);
        }
        QCOMPARE(links.size(), reference.size());
        sameAnswers(key);
        // A second key, which may have no links at all, checks that the step left the others
        // alone. It draws from the same generator, so adding or dropping a draw changes all later
        // steps.
        sameAnswers(id(next(keys)));
    }
    for (uint key = 0; key < keys; ++key)
        sameAnswers(id(key));
    QList<std::pair<QUuid, QUuid>> listed, expected;
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        listed.append({it.key(), it.value()});
    for (auto it = reference.cbegin(); it != reference.cend(); ++it)
        expected.append({it.key(), it.value()});
    // The two containers may list their links in different orders, so both lists are sorted before
    // they are compared.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(listed, expected);

    // Equality as the multi-hash has it: the same links in another order are
    // equal; a link that goes, or becomes a copy of another of its key, or
    // moves to a key of its own, is compared as the multi-hash compares it.
    auto rebuilt = [&](qsizetype changed, int how, StyleInheritedLinks &otherLinks,
                       QMultiHash<QUuid, QUuid> &otherReference) {
        // Going backwards through the sorted list inserts the links in another order than they
        // were first made in. how 0 keeps them all, 1 leaves out the one at changed, 2 gives it
        // its neighbour's value, 3 moves it to another key.
        for (qsizetype i = expected.size() - 1; i >= 0; --i) {
            std::pair<QUuid, QUuid> link = expected.at(i);
            if (i == changed && how == 1)
                continue;
            // Needs a neighbour under the same key and otherwise leaves the link as it is. From
            // (k,a),(k,b) it makes (k,a),(k,a): the size and the links per key still agree, so
            // only comparing how often a value occurs can tell them apart.
            if (i == changed && how == 2 && i > 0 && expected.at(i - 1).first == link.first)
                link.second = expected.at(i - 1).second;
            // Keys stay below 150, so id(9999) belongs to no other link.
            if (i == changed && how == 3)
                link.first = id(9999);
            otherLinks.insert(link.first, link.second);
            otherReference.insert(link.first, link.second);
        }
    };
    for (int how = 0; how <= 3; ++how) {
        // Tries up to seven places spread over the list rather than all of them: with 200 links
        // the stride is 29, giving 0, 29 and so on up to 174.
        for (qsizetype changed = 0; changed < expected.size(); changed += 1 + expected.size() / 7) {
            StyleInheritedLinks otherLinks;
            QMultiHash<QUuid, QUuid> otherReference;
            rebuilt(changed, how, otherLinks, otherReference);
            QCOMPARE(links == otherLinks, reference == otherReference);
            // Asked the other way round as well, because a comparison that walks only the left
            // side could miss links that only the right side has.
            QCOMPARE(otherLinks == links, otherReference == reference);
        }
    }
    QVERIFY(links == StyleInheritedLinks(links));
    links.clear();
    // Clearing has to drop the key index together with the links, or a lookup could still find old
    // ones.
    QVERIFY(links.isEmpty());
    QVERIFY(links.values(id(0)).isEmpty());
}

// Clones the same component with and without the handler. With it the copy starts without
// inherited links but keeps the rest of its record; without it the links are copied too.
void tst_MetaTree::cloneHandlerClearsLinks()
{
    StyleObjectTreeMeta tree;
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleComponentMeta *m = component(tree, id(10), tree.components().data(), id(100));
    StyleComponentMetainfo info;
    info.mod = 3;
    info.ForExport = true;
    info.Inherited.insert(id(7), id(8));
    m->setMetainfo(info);

    StyleComponentMeta::CloneHandler handler;
    StyleComponentMeta *copy =
        StyleComponentMeta::cast(tree.clone(ref(m), ref(artboard), -1, true, &handler).data());
    QVERIFY(copy);
    QCOMPARE(copy->componentId(), id(100));
    QCOMPARE(copy->metainfo().mod, 3);
    QVERIFY(copy->metainfo().ForExport);
    QVERIFY(copy->metainfo().Inherited.isEmpty());
    QVERIFY(copy->inherited(id(8)).isNull());
    // The original is in the same tree and holds its uuid, so the copy must get another.
    QVERIFY(copy->uuid() != m->uuid());

    StyleComponentMeta *plainCopy =
        StyleComponentMeta::cast(tree.clone(ref(m), ref(artboard), -1, true, nullptr).data());
    // The link from id(7) to id(8) came along, which shows that it was the handler that cleared it
    // above.
    QCOMPARE(plainCopy->inherited(id(8)), id(7));
}

// Pastes a group from one tree into another. The uuids are kept as long as the target has none of
// them; the second paste finds them taken.
void tst_MetaTree::crossTreePasteTwice()
{
    StyleObjectTreeMeta source;
    StyleObject *sourceBoard = source.createArtboard(id(1));
    StyleObject *group = source.createGroup(id(2), ref(sourceBoard));
    source.createRect(id(3), ref(group));
    source.createEllipse(id(4), ref(group));

    StyleObjectTreeMeta target;
    RecordingListener listener;
    target.setListener(&listener);
    StyleObject *board = target.createArtboard(id(50));
    const int before = target.objectCount();
    listener.clear();

    StyleObject *first = target.clone(ref(group), ref(board), -1, true, nullptr).data();
    QCOMPARE(first->uuid(), id(2));
    QCOMPARE(first->childAt(0).data()->uuid(), id(3));
    QCOMPARE(listener.log.count(QStringLiteral("objectInserted(Group)")), 1);

    // The second paste gets fresh identities instead of silent copies.
    listener.clear();
    StyleObject *second = target.clone(ref(group), ref(board), -1, true, nullptr).data();
    QVERIFY(second);
    QVERIFY(!second->isDetached());
    QCOMPARE(second->childCount(), 2);
    QStringList inserted;
    // Checks the group and both its children, since a fresh uuid for the group alone would leave
    // the children unfiled and silent.
    for (StyleObject *object : {second, second->childAt(0).data(), second->childAt(1).data()}) {
        QVERIFY(!object->uuid().isNull());
        QVERIFY(object->uuid() != id(2) && object->uuid() != id(3) && object->uuid() != id(4));
        QCOMPARE(target.find(object->uuid()).data(), object);
        QVERIFY(!object->isDetached());
    }
    // Parents are reported before their children, and the children in order.
    QCOMPARE(listener.log.filter(QStringLiteral("objectInserted")),
             (QStringList{"objectInserted(Group)", "objectInserted(Rect)", "objectInserted(Ellipse)"}));
    // Two pastes of three objects.
    QCOMPARE(target.objectCount(), before + 6);

    listener.clear();
    second->childAt(0).data()->setName(QStringLiteral("edited"));
    QCOMPARE(listener.take().size(), 2);
    target.setListener(nullptr);
}

// Fresh identities of copies follow from what was done, so the same edits
// write the same file, and never take an identity the tree already holds.
void tst_MetaTree::freshCopiesAreRepeatableAndUnique()
{
    // Returns uuids, not objects, because the source tree is local and the callers only need the
    // identities of the second paste. When taken is not null, a rect occupies that uuid in the
    // target before anything is pasted.
    auto pasteTwice = [](StyleObjectTreeMeta &target, const QUuid &taken) {
        StyleObjectTreeMeta source;
        StyleObject *group = source.createGroup(id(2), ref(source.createArtboard(id(1))));
        source.createRect(id(3), ref(group));
        StyleObject *board = target.createArtboard(id(50));
        if (!taken.isNull())
            target.createRect(taken, ref(board));
        // The first paste keeps id(2) and id(3), so it is the second that needs fresh identities.
        target.clone(ref(group), ref(board), -1, true, nullptr);
        StyleObject *second = target.clone(ref(group), ref(board), -1, true, nullptr).data();
        return QList<QUuid>{second->uuid(), second->childAt(0).data()->uuid()};
    };
    // Two separate trees given the same edits must arrive at the same uuids, so nothing random may
    // go into them.
    StyleObjectTreeMeta a, b;
    const QList<QUuid> first = pasteTwice(a, QUuid());
    QCOMPARE(pasteTwice(b, QUuid()), first);
    // The counter runs on from object to object: the pasted group takes 1 and its rect 2, so the
    // two differ in the number as well as in the uuid they start from.
    QVERIFY(first.at(0) != first.at(1));
    // The n-th fresh identity follows from the copied one and n; files keep them.
    QCOMPARE(first, (QList<QUuid>{QUuid::createUuidV5(id(2), QByteArray("1")),
                                  QUuid::createUuidV5(id(3), QByteArray("2"))}));
    StyleObjectTreeMeta many;
    StyleObject *rect = many.createRect(id(3), ref(many.createArtboard(id(1))));
    // The original is in this tree, so already the first copy needs a fresh uuid. The numbers must
    // run from 1 to 120 without a gap, also where they grow to two and three digits.
    for (int n = 1; n <= 120; ++n) {
        const StyleObject *copy = many.clone(ref(rect), ref(rect->parent()), -1, true, nullptr).data();
        QCOMPARE(copy->uuid(), QUuid::createUuidV5(id(3), QByteArray::number(n)));
    }

    // With the identity the first copy would take already in use, another is made.
    StyleObjectTreeMeta c;
    const QList<QUuid> other = pasteTwice(c, first.at(0));
    QVERIFY(other.at(0) != first.at(0));
    QVERIFY(!other.at(0).isNull());
    QCOMPARE(c.find(other.at(0)).data()->kind(), int(StyleObjectKind::Group));
    // The rect that held the uuid first still answers to it; the copy had to give way.
    QCOMPARE(c.find(first.at(0)).data()->kind(), int(StyleObjectKind::Rect));
}

// An instance starts with the default state only and answers questions about the others from its
// master, creating a state of its own when that state is asked for.
void tst_MetaTree::statesSeenFromInstances()
{
    StyleObjectTreeMeta tree;
    StyleObject *artboard = tree.createArtboard(id(1));
    StyleComponentMeta *master = component(tree, id(10), tree.components().data(), id(100));
    StyleComponentState *first = master->createState(id(11), id(100));
    StyleComponentState *second = master->createState(id(12), id(101));
    first->setName(QStringLiteral("Default"));
    second->setName(QStringLiteral("Hover"));
    tree.createRect(id(13), ref(second));

    // Links are recorded by the clone notifications, which synchronisation
    // handles.
    tree.setSyncEnabled(true);
    StyleComponentMeta *instance = master->createInstance(artboard);
    QVERIFY(instance);
    QCOMPARE(instance->role(), int(StyleComponentMeta::Instance));
    QCOMPARE(instance->states().size(), 1);
    // Two, although the instance has one state of its own: the count is the master's.
    QCOMPARE(instance->stateCount(), 2);
    // The instance has no second state yet, so the name too comes from the master.
    QCOMPARE(instance->stateName(1), QStringLiteral("Hover"));
    QVERIFY(instance->isDefaultState(instance->states().first()));
    QCOMPARE(instance->defaultState(), instance->states().first());

    // The missing state is made on demand, with its content linked.
    StyleComponentState *made = instance->state(1);
    QVERIFY(made);
    QCOMPARE(made->stateId(), id(101));
    QCOMPARE(made->name(), QStringLiteral("Hover"));
    QCOMPARE(made->childCount(), 1);
    QCOMPARE(instance->inheritedObject(made->childAt(0).data()), second->childAt(0).data());
    QCOMPARE(instance->stateIndex(made), 1);
    // Asking again returns the state made before instead of a second copy.
    QCOMPARE(instance->state(1), made);

    // A master does not make states.
    QCOMPARE(master->findOrCreateState(id(999)), nullptr);
    StyleComponentState *third = master->createState(id(14), id(102));
    QCOMPARE(master->state(2), third);
    tree.remove(ref(third));
    // An index past the last state gives null, so callers that loop over indices must check.
    QCOMPARE(master->state(2), nullptr);

    // ensureComponentStates completes an instance; updateNameFromComponent
    // names a state after the master's.
    StyleComponentMeta *other = master->createInstance(artboard);
    // Makes at once the states that state() would otherwise make one by one as they are asked for.
    other->ensureComponentStates();
    QCOMPARE(other->states().size(), 2);
    other->states().at(1)->setName(QStringLiteral("renamed"));
    StyleComponentStateMeta::updateNameFromComponent(other->states().at(1));
    QCOMPARE(other->states().at(1)->name(), QStringLiteral("Hover"));
    // The default state is treated differently from the one before: it keeps the name it was given
    // here, and the master's "Default" is not copied over it.
    other->states().at(0)->setName(QStringLiteral("kept"));
    StyleComponentStateMeta::updateNameFromComponent(other->states().at(0));
    QCOMPARE(other->states().at(0)->name(), QStringLiteral("kept"));
}

// Supplies main, which sets up the application object before running the slots. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_MetaTree)
#include "tst_metatree.moc"
