/*
 * Tests the component repository of a document together with the renderers and the painter that
 * show its objects. Most tests build a small document in memory through make() or makeBox(), act
 * on it through the repository and check the resulting tree, names, roles and indexes. The
 * painting test compares single pixels of an offscreen image. The last test imports a generated
 * file twice, with the instance index off and on, and compares what dragLinkedChild() measured at
 * each step. The tests share no document, but the index switch is static and has to be back on
 * afterwards.
 */
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyledObjectRender.h"
#include "design/document/StyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentPainter.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleComponentSync.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "tests/design/import/figma/FigmaInstanceHeavy.h"
#include "tests/design/model/ChangeCounter.h"

#include <QImage>
#include <QHash>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Each object gets a fresh id and a null second id. The index -1 appends, which the tests rely on
// when they address children by the order of creation.
StyleObject *make(StyleDocument *document, int kind, StyleObject *parent, const QString &name = QString())
{
    return document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
}

// The count includes the object itself, not just what lies below it, and goes through all levels.
int countKind(StyleObject *object, int kind)
{
    int count = object->kind() == kind ? 1 : 0;
    for (int i = 0; i < object->childCount(); ++i)
        count += countKind(object->childAt(i).data(), kind);
    return count;
}

// The rectangle is split in two: its size becomes a local rectangle at the origin, its top left
// corner the position in the parent. A box given as (10, 10, 20, 20) has the local rectangle (0,
// 0, 20, 20) and the position (10, 10).
StyleObject *makeBox(StyleDocument *document, StyleObject *parent, const QString &name, const QRectF &rect,
                     const QColor &color)
{
    StyleObject *object = make(document, StyleObjectKind::Rect, parent, name);
    StyleShape *shape = StyleShape::cast(object);
    shape->setRect(QRectF(QPointF(), rect.size()));
    shape->setPosition(rect.topLeft());
    StyleShapeFill fill;
    fill.setColor(color);
    shape->setFill(fill);
    return object;
}

// Starts from a fully transparent image, so alpha 0 at a pixel afterwards means that nothing was
// painted there. The painter is ended before the image is returned, as an image should not be
// handed on while a painter is still active on it.
QImage paintedImage(const std::function<void(QPainter *, const QRegion &)> &paint)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, QRegion(0, 0, 100, 100));
    painter.end();
    return image;
}

// Where every shape of the tree under object lies in its parent.
void collectPlaces(StyleObject *object, QHash<const StyleObject *, QPointF> *places)
{
    // An object that is not a shape gets no entry, but its children are still visited.
    if (const StyleShape *shape = StyleShape::cast(object))
        places->insert(object, shape->position());
    for (int i = 0; i < object->childCount(); ++i)
        collectPlaces(object->childAt(i).data(), places);
}

// What each step of a drag of the first shape of a component's linked
// instance moved and looked at.
struct DragSteps
{
    // Number of shapes whose position in their parent differs after the step, the dragged one
    // included.
    QList<int> moved;
    // Instances looked at during the step, taken as the growth of a running counter.
    QList<quint64> visited;
    // Change reports that reached the counting listener during the step.
    QList<long> changes;
};

// Every call imports the file into a document of its own, so two runs start from the same state
// and can be compared step by step. If the import fails or no shape is found to drag, the lists
// come back empty, which the caller has to check.
DragSteps dragLinkedChild(const QString &file, int component, int steps)
{
    DragSteps result;
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    QString error;
    if (!document->importFigma(file, error, nullptr))
        return result;
    IStyleComponentRepository *repository = document->componentRepository();
    // As the canvas's Start Edit Component does it: one command.
    document->beginCommand(35, repository->componentName(component));
    // The edit gives the linked instance of the component, and the drag works on that instance
    // rather than on the master.
    StyleComponent *linked = StyleComponent::cast(repository->editComponent(component).data());
    document->endCommand(false);
    StyleObject *state = linked ? linked->activeState() : nullptr;
    // Each link may be missing: no linked instance, no active state, no child, or a first child
    // that is not a shape. All of these end in a null shape and an early return.
    StyleShape *shape = state && state->childCount() > 0 ? StyleShape::cast(state->childAt(0).data()) : nullptr;
    if (!shape)
        return result;
    StyleObject *root = document->tree()->root().data();
    // The counter takes the place of the tree's listener and keeps the former one, which next()
    // hands back at the end.
    ChangeCounter counter(document->tree()->listener());
    document->tree()->setListener(&counter);
    // All steps run inside one command, as in a drag that ends when the mouse is released.
    document->beginCommand(1, shape->name());
    for (int step = 0; step < steps; ++step) {
        // Places are taken before and after each step, so a step counts its own moves and not
        // those of earlier ones.
        QHash<const StyleObject *, QPointF> before, after;
        collectPlaces(root, &before);
        // The visit counter is static and keeps running, so its value has to be read right before
        // the move and subtracted after it. The change counter belongs to this run and is simply
        // reset.
        const quint64 visits = StyleComponentSync::instanceVisits();
        counter.changes = 0;
        shape->setPosition(shape->position() + QPointF(3, 2));
        result.visited.append(StyleComponentSync::instanceVisits() - visits);
        result.changes.append(counter.changes);
        collectPlaces(root, &after);
        int moved = 0;
        // The default for a missing key is the new position itself, so a shape that appeared
        // during the step does not count as moved. A shape that went from (0, 0) to (3, 2) adds 1.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            moved += before.value(it.key(), it.value()) != it.value() ? 1 : 0;
        result.moved.append(moved);
    }
    document->endCommand(false);
    // The counter is a local object that is destroyed before the document, so the former listener
    // must be back in place before the function returns.
    document->tree()->setListener(counter.next());
    return result;
}

} // namespace

class tst_ComponentRepository : public QObject
{
    Q_OBJECT

private slots:
    void createComponentFromGroup();
    void createInstanceUnderComponent();
    void addAndRemoveStates();
    void removeComponentLeavesGroups();
    void editComponentTwice();
    void rendererPagesArtboards();
    void rendererOfComponent();
    void paintSkipsSelectedAtAnyDepth();
    void instanceHeavyDragVisitsMovedCopies_data();
    void instanceHeavyDragVisitsMovedCopies();
};

// Turns a group with three children into a component and checks that the master takes over
// position, opacity, rotation and fill, while the children move into its active state.
void tst_ComponentRepository::createComponentFromGroup()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *group = make(document.get(), StyleObjectKind::Group, workspace, QStringLiteral("Card"));
    StyleShape *groupShape = StyleShape::cast(group);
    groupShape->setPosition(QPointF(12, 34));
    groupShape->setOpacity(0.75);
    groupShape->setRotation(15);
    StyleShapeFill fill;
    fill.setColor(Qt::yellow);
    groupShape->setFill(fill);
    QList<StyleObject *> children;
    for (const char *name : {"a", "b", "c"})
        children << make(document.get(), StyleObjectKind::Rect, group, QString::fromLatin1(name));
    // The id is noted before the group is converted, because the group is gone from the tree
    // afterwards and its pointer must not be read any more.
    const QUuid groupId = group->uuid();

    IStyleComponentRepository *repository = document->componentRepository();
    // The root cannot become a component: the result is an empty reference, and the component
    // count checked further down stays at 1.
    QVERIFY(!repository->createComponent(document->tree()->root()));
    StyleObjectRef masterRef = repository->createComponent(StyleObjectRef(group));
    StyleComponentMeta *master = StyleComponentMeta::cast(masterRef.data());
    QVERIFY(master);
    QCOMPARE(master->name(), QStringLiteral("Component - Card"));
    QCOMPARE(master->position(), QPointF(12, 34));
    QCOMPARE(master->opacity(), 0.75);
    QCOMPARE(master->rotation(), 15.0);
    QCOMPARE(master->fill().color(), QColor(Qt::yellow));
    StyleComponentState *state = master->activeState();
    QCOMPARE(state->childCount(), 3);
    // Pointers are compared, not names: the very same child objects have to be moved over in their
    // order, not copied.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(state->childAt(i).data(), children.at(i));
    QVERIFY(!document->tree()->find(groupId));
    QCOMPARE(repository->componentCount(), 1);
    QCOMPARE(repository->componentAt(0).data(), master);
    // An index past the last component gives an empty reference.
    QVERIFY(!repository->componentAt(1));
    QVERIFY(!master->componentId().isNull());
    QCOMPARE(master->metainfo().mod, -1);
    QVERIFY(!master->metainfo().ForExport);
}

// Covers instances placed in an artboard and inside another component, the unique names they get,
// and the lookup from an instance to the index of its component.
void tst_ComponentRepository::createInstanceUnderComponent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObjectRef first = document->componentRepository()->createComponent(
        StyleObjectRef(make(document.get(), StyleObjectKind::Rect, workspace, QStringLiteral("A"))));
    StyleObjectRef second = document->componentRepository()->createComponent(
        StyleObjectRef(make(document.get(), StyleObjectKind::Ellipse, workspace, QStringLiteral("B"))));
    IStyleComponentRepository *repository = document->componentRepository();
    // Both instances go into the same parent, so the second one has its name extended: "Component
    // - A" is followed by "Component - A - 1".
    StyleObjectRef a1 = repository->createInstance(first, StyleObjectRef(workspace), -1);
    StyleObjectRef a2 = repository->createInstance(first, StyleObjectRef(workspace), -1);
    QCOMPARE(a1.data()->name(), QStringLiteral("Component - A"));
    QCOMPARE(a2.data()->name(), QStringLiteral("Component - A - 1"));
    QCOMPARE(StyleComponentMeta::cast(a2.data())->role(), int(StyleComponentMeta::Instance));
    // A component as parent means its active state.
    StyleObjectRef nested = repository->createInstance(first, second, 0);
    QCOMPARE(nested.data()->parent(), StyleComponent::cast(second.data())->activeState());
    // An artboard is no component, so no instance can be made from it and the reference is empty.
    QVERIFY(!repository->createInstance(StyleObjectRef(workspace), StyleObjectRef(workspace), -1));
    // The lookup accepts an instance as well as a master: a1 leads to component 0, from which it
    // was made, and the second master to its own index 1.
    QCOMPARE(repository->componentIndexOf(a1), 0);
    QCOMPARE(repository->componentIndexOf(second), 1);
}

// Follows one component through adding, renaming and removing states. The checks build on each
// other, as each index depends on the calls before it.
void tst_ComponentRepository::addAndRemoveStates()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObjectRef master = repository->createComponent(
        StyleObjectRef(make(document.get(), StyleObjectKind::Rect, workspace, QStringLiteral("Button"))));
    QCOMPARE(document->stateCount(master), 1);
    // The first state goes by the name of the component, while added ones are numbered from "State
    // 1".
    QCOMPARE(document->stateName(master, 0), QStringLiteral("Component - Button"));
    // addState() returns the index of the new state and also makes it the active one, as the check
    // two lines below shows.
    QCOMPARE(repository->addState(master), 1);
    QCOMPARE(document->stateName(master, 1), QStringLiteral("State 1"));
    QCOMPARE(document->activeStateIndex(master), 1);
    QCOMPARE(repository->addState(master), 2);
    QCOMPARE(document->stateName(master, 2), QStringLiteral("State 2"));
    document->renameState(master, 2, QStringLiteral("Pressed"));
    QCOMPARE(document->stateName(master, 2), QStringLiteral("Pressed"));
    QVERIFY(!repository->removeState(master, 0)); // the default state stays
    // Of the three states the middle one goes, which leaves the default state and the renamed one.
    QVERIFY(repository->removeState(master, 1));
    QCOMPARE(document->stateCount(master), 2);
    // For an object that is not a component, adding gives -1 and removing gives false.
    QCOMPARE(repository->addState(StyleObjectRef(workspace)), -1);
    QVERIFY(!repository->removeState(StyleObjectRef(workspace), 1));
}

// Removes a component that has instances in two artboards and checks that each instance is
// replaced by a group that keeps its look and content.
void tst_ComponentRepository::removeComponentLeavesGroups()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    // addArtboard() returns an index, which artboardAt() turns into the object.
    StyleObject *phone = document->artboardAt(document->addArtboard(QStringLiteral("Phone"), QSize(300, 600))).data();
    StyleObject *group = make(document.get(), StyleObjectKind::Group, workspace, QStringLiteral("Card"));
    make(document.get(), StyleObjectKind::Rect, group, QStringLiteral("r"));
    make(document.get(), StyleObjectKind::Text, group, QStringLiteral("t"));
    IStyleComponentRepository *repository = document->componentRepository();

    document->beginCommand(33, QStringLiteral("Card"));
    document->makeComponent(StyleObjectRef(group));
    document->endCommand(false);
    StyleObjectRef master = repository->componentAt(0);
    // The master is changed before the phone gets its instances, so 0.5 on the groups checked
    // below shows that the look came along from the component.
    StyleShape::cast(master.data())->setOpacity(0.5);
    // Several instances, one of them linked, several in one parent.
    repository->createInstance(master, StyleObjectRef(phone), -1);
    repository->createInstance(master, StyleObjectRef(phone), -1);
    repository->editComponent(0);
    // The master is itself a component in the tree, hence the -1. The four are the instance that
    // makeComponent() left in place of the group, the two on the phone and the linked one from
    // editComponent().
    const int instances = countKind(document->tree()->root().data(), StyleObjectKind::Component) - 1;
    QCOMPARE(instances, 4);

    document->beginCommand(34, QStringLiteral("Card"));
    QVERIFY(repository->removeComponent(0));
    document->endCommand(false);
    QCOMPARE(countKind(document->tree()->root().data(), StyleObjectKind::Component), 0);
    QCOMPARE(repository->componentCount(), 0);
    // Two outcomes are accepted: the id is gone from the index, or it is still listed with no
    // entry or an empty one.
    QVERIFY(document->tree()->componentIds().isEmpty()
            || !document->tree()->findComponentEntry(document->tree()->componentIds().first())
            || document->tree()->findComponentEntry(document->tree()->componentIds().first())->isEmpty());
    // Each instance became a group with the instance's name, look and content.
    QStringList names;
    // The phone held nothing but its two instances, so each of its children now has to be a group
    // with the rectangle and the text inside.
    for (int i = 0; i < phone->childCount(); ++i) {
        StyleObject *child = phone->childAt(i).data();
        QCOMPARE(child->kind(), int(StyleObjectKind::Group));
        QCOMPARE(StyleShape::cast(child)->opacity(), 0.5);
        QCOMPARE(child->childCount(), 2);
        QCOMPARE(child->childAt(0).data()->name(), QStringLiteral("r"));
        names << child->name();
    }
    // Named after the instance, made unique while the instance still stood beside it.
    QCOMPARE(names.size(), 2);
    // The prefix ends in " - ", so the bare instance name would fail here: a number or similar has
    // to follow it.
    for (const QString &name : std::as_const(names))
        QVERIFY2(name.startsWith(QStringLiteral("Component - Card - ")), qPrintable(name));
    QVERIFY(names.at(0) != names.at(1));
    // With no component left, index 0 is out of range and the call reports false.
    QVERIFY(!repository->removeComponent(0));
    // The other two of the four instances stood in the workspace, so two groups remain there.
    QCOMPARE(countKind(workspace, StyleObjectKind::Group), 2);
}

// Editing a component creates a linked instance once and gives back the same one the next time.
// The test also fixes where that instance is placed and that it becomes the selection.
void tst_ComponentRepository::editComponentTwice()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = make(document.get(), StyleObjectKind::Rect, workspace, QStringLiteral("Box"));
    StyleShape::cast(rect)->setRect(QRectF(0, 0, 50, 40));
    StyleShape::cast(rect)->setPosition(QPointF(100, 10));
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObjectRef master = repository->createComponent(StyleObjectRef(rect));
    make(document.get(), StyleObjectKind::Ellipse, workspace, QStringLiteral("Far"));
    StyleShape::cast(workspace->childAt(0).data())->setPosition(QPointF(400, 5));
    // The bounds have to be taken before the edit, since the new instance lies outside them and
    // would widen them.
    const QRectF bounds = document->tree()->root().data()->boundingRect();

    StyleObjectRef first = repository->editComponent(0);
    StyleComponentMeta *instance = StyleComponentMeta::cast(first.data());
    QVERIFY(instance);
    QVERIFY(instance->isLinked());
    QCOMPARE(instance->role(), int(StyleComponentMeta::LinkedInstance));
    QCOMPARE(instance->parent(), workspace);
    // The instance goes 20 to the right of everything that was there, level with the top. For
    // bounds that end at x = 450 and start at y = 5 it would be placed at (470, 5).
    QCOMPARE(instance->position(), QPointF(bounds.right() + 20, bounds.top()));
    QCOMPARE(document->selectedObject(), first);
    // A second edit must return the existing instance rather than add another one beside it.
    QCOMPARE(repository->editComponent(0), first);
    QCOMPARE(StyleComponentMeta::cast(master.data())->linkedInstance(), instance);
    // Only component 0 exists, so index 3 gives an empty reference.
    QVERIFY(!repository->editComponent(3));
}

// A renderer made from the artboards object offers each artboard as a state that can be paged
// through.
void tst_ComponentRepository::rendererPagesArtboards()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    document->addArtboard(QStringLiteral("Phone"), QSize(100, 200));
    document->addArtboard(QStringLiteral("Tablet"), QSize(300, 400));
    std::unique_ptr<IStyledObjectRender> render(document->createRender(document->tree()->artboards()));
    // The workspace artboard comes first, so two added artboards make three states and "Phone" has
    // index 1.
    QCOMPARE(render->stateCount(), 3);
    QCOMPARE(render->stateName(1), QStringLiteral("Phone"));
    // A state index out of range gives an empty name.
    QCOMPARE(render->stateName(7), QString());
    QCOMPARE(render->currentState(), 0);
    render->setCurrentState(2);
    QCOMPARE(render->currentState(), 2);
    // The size follows the current state, here the tablet at index 2.
    QCOMPARE(render->size(), QSize(300, 400));
    // The copy is independent of later edits.
    document->renameArtboard(1, QStringLiteral("Watch"));
    QCOMPARE(render->stateName(1), QStringLiteral("Phone"));
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    render->paint(&painter, QRegion());
    // The renderer must leave the caller's painter without any transform of its own. This has to
    // be checked before end(), while the painter is still active.
    QVERIFY(painter.transform().isIdentity());
    painter.end();
}

// A renderer made from a component pages through its states, independently of the state that is
// active in the document.
void tst_ComponentRepository::rendererOfComponent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObjectRef master = repository->createComponent(
        StyleObjectRef(make(document.get(), StyleObjectKind::Rect, workspace, QStringLiteral("Toggle"))));
    repository->addState(master);
    document->renameState(master, 1, QStringLiteral("On"));
    std::unique_ptr<IStyledObjectRender> render(document->createRender(master));
    QCOMPARE(render->stateCount(), 2);
    QCOMPARE(render->stateName(1), QStringLiteral("On"));
    // Adding the state made it active in the master, so the renderer starts at 1 rather than at 0.
    QCOMPARE(render->currentState(), 1);
    render->setCurrentState(0);
    QCOMPARE(render->currentState(), 0);
    // Switching the renderer to state 0 must not reach back into the document, where state 1 stays
    // active.
    QCOMPARE(document->activeStateIndex(master), 1);
    std::unique_ptr<IStyledObjectRender> plain(document->createRender(StyleObjectRef(workspace)));
    // A single artboard has no states to page through, which is reported as a count of 0 and a
    // current state of -1.
    QCOMPARE(plain->stateCount(), 0);
    QCOMPARE(plain->currentState(), -1);
}

// Checks that the painter can leave out the selected object with its subtree while everything
// around it is still painted, first with a painter of its own and then through the document.
void tst_ComponentRepository::paintSkipsSelectedAtAnyDepth()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *outer = make(document.get(), StyleObjectKind::Group, workspace, QStringLiteral("outer"));
    StyleObject *middle = make(document.get(), StyleObjectKind::Group, outer, QStringLiteral("middle"));
    // The selected object is three levels below the artboard, with a sibling
    // beside it and a child of its own.
    StyleObject *deep = make(document.get(), StyleObjectKind::Group, middle, QStringLiteral("deep"));
    // One box lies inside the selected group, one beside it and one a level further up. They do
    // not overlap, so each pixel below belongs to one box alone.
    makeBox(document.get(), deep, QStringLiteral("inside"), QRectF(10, 10, 20, 20), Qt::red);
    makeBox(document.get(), middle, QStringLiteral("beside"), QRectF(60, 10, 20, 20), Qt::blue);
    makeBox(document.get(), outer, QStringLiteral("far"), QRectF(10, 60, 20, 20), Qt::green);
    // Each point is the centre of its box: the inside box covers 10 to 30 in both directions, so
    // (20, 20) is well away from its edges.
    const QPoint insidePixel(20, 20);
    const QPoint besidePixel(70, 20);
    const QPoint farPixel(20, 70);

    StyleDocumentPainter painter(document->tree());
    const auto paintWith = [&](QPainter *qp, const QRegion &region) { painter.paint(qp, workspace, region); };
    painter.setSelectedObject(deep);
    painter.setMode(StyleDocumentPainter::SkipSelected);
    QImage image = paintedImage(paintWith);
    // The red box is not selected itself; it disappears because its parent is skipped along with
    // all that lies in it.
    QCOMPARE(image.pixelColor(insidePixel).alpha(), 0);
    QCOMPARE(image.pixelColor(besidePixel), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(farPixel), QColor(Qt::green));
    painter.setMode(StyleDocumentPainter::PaintAll);
    image = paintedImage(paintWith);
    QCOMPARE(image.pixelColor(insidePixel), QColor(Qt::red));
    QCOMPARE(image.pixelColor(besidePixel), QColor(Qt::blue));
    // Mode 2 with the selected object a leaf: only that leaf goes.
    painter.setMode(StyleDocumentPainter::SkipSelected);
    // The deep group was created first in the middle group and is child 0, so child 1 is the blue
    // box. The check of the name on the next line confirms it.
    painter.setSelectedObject(middle->childAt(1).data());
    QCOMPARE(painter.selectedObject()->name(), QStringLiteral("beside"));
    image = paintedImage(paintWith);
    QCOMPARE(image.pixelColor(insidePixel), QColor(Qt::red));
    QCOMPARE(image.pixelColor(besidePixel).alpha(), 0);

    // The document paints with mode 2 after setSelectionPainted(false), and
    // everything again after the next effective select.
    const auto paintDocument = [&](QPainter *qp, const QRegion &region) {
        document->paint(qp, StyleObjectRef(workspace), region, 1.0);
    };
    // The selection has to come first: a later effective select would switch the painting of the
    // selection on again.
    document->select(StyleObjectRef(deep));
    document->setSelectionPainted(false);
    image = paintedImage(paintDocument);
    QCOMPARE(document->painter()->mode(), int(StyleDocumentPainter::SkipSelected));
    QCOMPARE(document->painter()->selectedObject(), deep);
    QCOMPARE(image.pixelColor(insidePixel).alpha(), 0);
    QCOMPARE(image.pixelColor(besidePixel), QColor(Qt::blue));
    // The image is thrown away here; this call is made for the scale, which the painter has to
    // take from the document's paint call.
    paintedImage([&](QPainter *qp, const QRegion &region) {
        document->paint(qp, StyleObjectRef(workspace), region, 2.0);
    });
    QCOMPARE(document->painter()->scale(), 2.0);
    // Selecting another object brings the painter back to painting everything, without a call of
    // setSelectionPainted(true).
    document->select(StyleObjectRef(middle));
    image = paintedImage(paintDocument);
    QCOMPARE(document->painter()->mode(), int(StyleDocumentPainter::PaintAll));
    QCOMPARE(image.pixelColor(insidePixel), QColor(Qt::red));
}

// The number is the index of the component in the imported document, so the rows drag a shape at
// three levels of the nesting.
void tst_ComponentRepository::instanceHeavyDragVisitsMovedCopies_data()
{
    QTest::addColumn<int>("component");
    QTest::newRow("leaf component") << 0;
    QTest::newRow("middle component") << 2;
    QTest::newRow("top component") << 4;
}

// A drag of a linked instance's child in a generated file of nested
// components and their instances: once the first step has built the
// indexes, each step looks at no more instances than it changes objects,
// and changes little more than the copies of the child, however many
// instances the components that nest it have; and it moves what a walk of
// every instance moves.
void tst_ComponentRepository::instanceHeavyDragVisitsMovedCopies()
{
    QFETCH(int, component);
    // The folder and the generated file are removed when the test function is left.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("instances.fig"));
    QVERIFY(FigmaTest::writeInstanceHeavy(file, 30, 4));
    constexpr int Steps = 3;
    // The index switch is static and outlives this test. The destructor turns it on again however
    // the function is left, so later tests do not run without the index.
    struct IndexOn
    {
        ~IndexOn() { StyleComponentSync::setInstanceIndexEnabled(true); }
    } restore;
    // The run without the index walks all instances and serves as the reference for the second
    // run. Both use the same file, component and number of steps.
    StyleComponentSync::setInstanceIndexEnabled(false);
    const DragSteps walked = dragLinkedChild(file, component, Steps);
    StyleComponentSync::setInstanceIndexEnabled(true);
    const DragSteps indexed = dragLinkedChild(file, component, Steps);
    // This has to come first: if both runs had failed, their empty lists would compare equal, and
    // at(0) below would read past the end.
    QCOMPARE(walked.moved.size(), Steps);
    // The index may change how the copies are found, but not which shapes move or how many changes
    // are reported, at every single step.
    QCOMPARE(indexed.moved, walked.moved);
    QCOMPARE(indexed.changes, walked.changes);
    // The first step walks until the walks have cost what building the
    // indexes does, then builds them.
    QVERIFY(indexed.visited.at(0) <= walked.visited.at(0));
    for (int step = 0; step < Steps; ++step) {
        // The linked instance's child, the master's and copies in instances.
        QVERIFY(indexed.moved.at(step) > 2);
        // The first step pays for building the indexes, so the limits below hold from the second
        // step on. With 10 shapes moved, a step may report up to 2 * 10 + 24 = 44 changes.
        if (step == 0)
            continue;
        // A layout pass resets and sets again the canonical sizes of the
        // children it places: only what it left changed reaches the copies.
        // The linked instance's own pass reports each reset and set of its
        // state's shapes, a few dozen reports at most.
        QVERIFY2(indexed.changes.at(step) <= 2 * indexed.moved.at(step) + 24,
                 qPrintable(QStringLiteral("step %1 changed %2 times for %3 shapes moved")
                                .arg(step + 1)
                                .arg(indexed.changes.at(step))
                                .arg(indexed.moved.at(step))));
        // As the changes are limited by the shapes moved, this limits the visits too: with 10
        // shapes moved, at most 44 instances may be looked at. The text on failure also gives the
        // visits of the plain walk for comparison.
        QVERIFY2(indexed.visited.at(step) <= quint64(indexed.changes.at(step)),
                 qPrintable(QStringLiteral("step %1 looked at %2 instances (a walk %3) for %4 changes, %5 shapes moved")
                                .arg(step + 1)
                                .arg(indexed.visited.at(step))
                                .arg(walked.visited.at(step))
                                .arg(indexed.changes.at(step))
                                .arg(indexed.moved.at(step))));
    }
}

// Creates an application object before the test functions run, as these tests paint and lay out
// text objects.
QTEST_MAIN(tst_ComponentRepository)
#include "tst_componentrepository.moc"
