/*
 * Exercises the document layer with Qt Test, from a fresh StyleDocument through tree edits,
 * components, commands, listener notifications, themes and file round trips. Every test builds its
 * own document, so no test relies on the state another one leaves. Edits made outside
 * beginCommand() and endCommand() leave no history step, which the tests use to prepare a tree
 * without disturbing undo counts or the modified flag. Notifications are checked as the text lines
 * a RecordingDocumentListener collects, so both their content and their order count.
 */
#include "DocumentDump.h"
#include "RecordingDocumentListener.h"
#include "common/VHTest.h"

#include "design/document/DocumentHistoryManager.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleCommandText.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleClient.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"

#include <QtTest>

#include <memory>

namespace {

// Creates the object through the document, so an empty name becomes the default one, numbered when
// a sibling already has it. The default index of -1 appends. The result is null when the parent is
// null, and callers that pass a valid parent use it unchecked.
StyleObject *makeRect(StyleDocument *document, StyleObject *parent, const QString &name = QString(),
                      int index = -1)
{
    // The first id is the new object's own and has to be fresh, since tests look objects up by it.
    // The second is left null for plain shapes.
    return document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(parent),
                                  index, name);
}

// Works as makeRect() does but always appends, so tests that need a group at a given place must
// create it in that order.
StyleObject *makeGroup(StyleDocument *document, StyleObject *parent, const QString &name = QString())
{
    return document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(parent), -1,
                                  name);
}

// Searches depth first and tests the start object before its children, so the first match in tree
// order wins. Kind and name must both match, which keeps a component or state of the same name
// from being taken for the group looked for.
StyleObject *findNamed(StyleObject *object, const QString &name, int kind)
{
    // Lets a caller pass the result of a failed creation or lookup and get null back instead of a
    // crash.
    if (!object)
        return nullptr;
    if (object->kind() == kind && object->name() == name)
        return object;
    for (int i = 0; i < object->childCount(); ++i) {
        if (StyleObject *found = findNamed(object->childAt(i).data(), name, kind))
            return found;
    }
    // Reached when this whole branch holds no match; the caller's loop then goes on with the next
    // sibling.
    return nullptr;
}

// Reads the position relative to the parent, which is why grouping a shape at (40, 30) makes it
// read (0, 0). The cast is not checked, so the object must be a shape.
QPointF positionOf(StyleObject *object)
{
    return StyleShape::cast(object)->position();
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot whose name ends
// in _data is not a test but fills the table for the slot of the same name, which then runs once
// for each row.
class tst_Document : public QObject
{
    Q_OBJECT

private slots:
    void newDocument();
    void addArtboard();
    void artboardListFollowsTree();
    void moveArtboard();
    void createObjectInsideComponent();
    void uniqueNames();
    void removeClimbsEmptyGroups();
    void canReparent_data();
    void canReparent();
    void canReparentRefusesComponentInItself();
    void reparentRemovesEmptyParent();
    void groupObject();
    void makeComponent();
    void commandBracket();
    void cancelledCommandIsUndone();
    void selectionStepLeavesDocumentUnmodified();
    void selectingLoadedArtboardLeavesDocumentUnmodified();

    void changesOutsideCommandAreSilent();
    void renameVersusOpacity();
    void moveArguments();
    void nestedBatches();
    void stateSwitchReportsChildren();
    void publishedChanged();
    void themeCodes();
    void selectionOfCurrentSendsNothing();
    void saveAndOpen_data();
    void saveAndOpen();
    void openFailureKeepsListsUsable();
};

// Pins the starting state the other tests build on: one workspace artboard at index 0, one unnamed
// current theme, no components and an empty, unmodified history.
void tst_Document::newDocument()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    QCOMPARE(document->name(), QStringLiteral("Design Document"));
    QCOMPARE(document->artboardCount(), 1);
    StyleObject *workspace = document->artboardAt(0).data();
    QVERIFY(workspace);
    QCOMPARE(workspace->name(), QStringLiteral("Workspace"));
    QVERIFY(isWorkspaceArtboard(workspace));
    QCOMPARE(document->workspaceArtboard().data(), workspace);
    QCOMPARE(document->artboardName(0), QStringLiteral("Workspace"));
    // The workspace needs a real id, because tree lookups go by id.
    QVERIFY(!workspace->uuid().isNull());
    QVERIFY(document->componentRepository());
    QCOMPARE(document->componentRepository()->componentCount(), 0);
    QCOMPARE(document->tree()->theme()->themeCount(), 1);
    QCOMPARE(document->tree()->theme()->themeName(0), QString());
    QCOMPARE(document->tree()->theme()->currentTheme(), 0);
    QVERIFY(!document->isModified());
    QVERIFY(!document->isBusy());
    QVERIFY(!document->isCommandOpen());
    QCOMPARE(document->history()->index(), 0);
    // A second call finds the workspace instead of making another.
    QCOMPARE(document->ensureWorkspace().data(), workspace);
    QCOMPARE(document->artboardCount(), 1);

    // These objects are the fixed frame of the document, so canRemove() refuses them, as it does a
    // null handle.
    QVERIFY(!document->canRemove(StyleObjectRef(workspace)));
    QVERIFY(!document->canRemove(document->tree()->root()));
    QVERIFY(!document->canRemove(document->tree()->artboards()));
    QVERIFY(!document->canRemove(document->tree()->components()));
    QVERIFY(!document->canRemove(StyleObjectRef()));
    // remove() refuses by itself, so a caller that skips canRemove() still cannot take the
    // workspace away this way.
    QVERIFY(!document->remove(StyleObjectRef(workspace), true));
    QCOMPARE(document->artboardCount(), 1);
    QCOMPARE(document->artboardIndexOf(StyleObjectRef()), -1);
}

// Checks where new artboards land: 20 units to the right of everything in the container and level
// with its top. If the container's bounds are empty, the place is (20, 0).
void tst_Document::addArtboard()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *container = document->tree()->artboards().data();
    // The bounds must be read before the call, since the new artboard widens them and would shift
    // the expected position.
    QRectF bounds = container->boundingRect();
    QPointF expected = bounds.isEmpty() ? QPointF(20, 0) : QPointF(bounds.right() + 20, bounds.top());

    // The return value is the index in the artboard list. The workspace holds 0, so the first
    // added artboard gets 1.
    QCOMPARE(document->addArtboard(QString(), QSize(375, 812)), 1);
    StyleObject *first = document->artboardAt(1).data();
    QCOMPARE(first->name(), QStringLiteral("Artboard"));
    QCOMPARE(positionOf(first), expected);
    QCOMPARE(IStyleFrame::cast(first)->size(), QSizeF(375, 812));
    // An artboard starts with an opaque white fill without the caller setting one.
    const StyleShapeFill &fill = IStyleShapeAppearance::cast(first)->fill();
    QCOMPARE(fill.color(), QColor(Qt::white));
    QVERIFY(!fill.isTransparent());
    QCOMPARE(fill.opacity(), 1.0);
    QVERIFY(!isWorkspaceArtboard(first));
    QVERIFY(document->canRemove(StyleObjectRef(first)));

    // The bounds now include the first artboard, so they are read again before the second one is
    // added.
    bounds = container->boundingRect();
    QVERIFY(!bounds.isEmpty());
    expected = QPointF(bounds.right() + 20, bounds.top());
    QCOMPARE(document->addArtboard(QString(), QSize(375, 812)), 2);
    StyleObject *second = document->artboardAt(2).data();
    QCOMPARE(second->name(), QStringLiteral("Artboard - 1"));
    QCOMPARE(positionOf(second), expected);
    // Guards against overlap whatever the bounds were. With the first artboard at x 20 and 375
    // wide, the second must start beyond 395, and the gap puts it at 415 or further.
    QVERIFY(positionOf(second).x() > positionOf(first).x() + 375);

    // artboardIndexOf() also takes an object inside an artboard and answers with the index of the
    // artboard that holds it.
    StyleObject *inner = makeRect(document.get(), second);
    QCOMPARE(document->artboardIndexOf(StyleObjectRef(inner)), 2);
    document->renameArtboard(2, QStringLiteral("Phone"));
    QCOMPARE(document->artboardName(2), QStringLiteral("Phone"));
}

// The document keeps an artboard list beside the tree, and this test checks that the two agree
// when artboards go through the list, and also when one is removed directly from the tree.
void tst_Document::artboardListFollowsTree()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    document->addArtboard(QStringLiteral("A"), QSize(10, 10));
    document->addArtboard(QStringLiteral("B"), QSize(10, 10));
    QCOMPARE(document->artboardCount(), 3);
    // The list removes whatever is listed, the workspace included.
    QVERIFY(document->removeArtboard(1));
    // Removing A at index 1 closes the gap, so B moves from index 2 to 1.
    QCOMPARE(document->artboardCount(), 2);
    QCOMPARE(document->artboardName(1), QStringLiteral("B"));
    // Indexes outside the list return false and remove nothing.
    QVERIFY(!document->removeArtboard(5));
    QVERIFY(!document->removeArtboard(-1));

    RecordingDocumentListener listener;
    document->addListener(&listener);
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *container = document->tree()->artboards().data();
    // The listener logs parents by name, so the container gets one that is easy to recognise in
    // the expected lines.
    container->setName(QStringLiteral("boards"));
    // Taken before the removal, because both notifications carry the row the object had while it
    // was still in the tree.
    const int index = container->indexOf(workspace);
    document->tree()->remove(StyleObjectRef(workspace));
    // Out of the list before the observers hear of the removal.
    QCOMPARE(document->artboardCount(), 1);
    // The numbers after the parent's name are the first row and the count of rows, here one.
    QCOMPARE(listener.log, QStringList({QStringLiteral("aboutToBeRemoved boards %1 1").arg(index),
                                        QStringLiteral("removed boards %1 1").arg(index)}));
    // Once the workspace is gone the document reports none, until ensureWorkspace() makes a new
    // one. It comes first in the list, ahead of B, and does not simply go to the end.
    QVERIFY(!document->workspaceArtboard());
    QVERIFY(document->ensureWorkspace());
    QCOMPARE(document->artboardCount(), 2);
    QCOMPARE(document->artboardName(0), QStringLiteral("Workspace"));
}

// Checks that moveArtboard() counts only the artboards after the workspace, while artboardName()
// counts the workspace as 0. A is therefore 0 for the move and 1 for the name.
void tst_Document::moveArtboard()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    for (const char *name : {"A", "B", "C"})
        document->addArtboard(QString::fromLatin1(name), QSize(10, 10));
    StyleObject *container = document->tree()->artboards().data();
    // Reads the names from the tree rather than from the document's list, so the order seen is the
    // one the move really produced.
    auto order = [&] {
        QStringList names;
        for (int i = 0; i < container->childCount(); ++i)
            names << container->childAt(i).data()->name();
        return names;
    };
    // The second argument is the place the artboard ends up at: A goes from 0 to 2, behind B and
    // C.
    document->moveArtboard(0, 2);
    QCOMPARE(order(), QStringList({"Workspace", "B", "C", "A"}));
    // Moves A back to the front, where it still stays behind the workspace.
    document->moveArtboard(2, 0);
    QCOMPARE(order(), QStringList({"Workspace", "A", "B", "C"}));
    // Out of range is refused instead of asserting.
    document->moveArtboard(0, 7);
    document->moveArtboard(-1, 0);
    QCOMPARE(order(), QStringList({"Workspace", "A", "B", "C"}));
    // The list keeps its own order between rebuilds.
    QCOMPARE(document->artboardName(1), QStringLiteral("A"));
}

// Checks which parent createObject() really uses when it is given a component, and what the state
// queries answer for an object that is not a component.
void tst_Document::createObjectInsideComponent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = makeRect(document.get(), workspace, QStringLiteral("Box"));
    StyleObjectRef master = document->componentRepository()->createComponent(StyleObjectRef(rect));
    QVERIFY(master);
    StyleComponent *component = StyleComponent::cast(master.data());
    QVERIFY(component->activeState());

    // The master is passed as the parent, yet the new shape lands in its active state, because a
    // component's content lives in its states.
    StyleObject *inside = makeRect(document.get(), master.data());
    QCOMPARE(inside->parent(), component->activeState());
    // Counted beforehand, so that the check below does not depend on how many states a new
    // component starts with.
    const int states = component->stateCount();
    // A state is the exception to that redirection: it becomes a direct child of the master and
    // raises the state count by one.
    StyleObject *state = document->createObject(QUuid::createUuid(), QUuid::createUuid(),
                                                StyleObjectKind::ComponentState, master, -1, QString());
    QVERIFY(state);
    QCOMPARE(state->parent(), master.data());
    QCOMPARE(document->stateCount(master), states + 1);
    QVERIFY(!document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(), -1, {}));
    // The two queries differ for a plain shape: stateCount() gives -1, which tells it apart from a
    // component, while activeStateIndex() gives 0 and so cannot be used for that test.
    QCOMPARE(document->stateCount(StyleObjectRef(rect)), -1);
    QCOMPARE(document->activeStateIndex(StyleObjectRef(rect)), 0);
}

// Checks the numbering of names: the first object takes the plain name, and later ones of the same
// name get " - 1", " - 2" and so on.
void tst_Document::uniqueNames()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    QCOMPARE(makeRect(document.get(), workspace)->name(), QStringLiteral("Rectangle"));
    QCOMPARE(makeRect(document.get(), workspace)->name(), QStringLiteral("Rectangle - 1"));
    QCOMPARE(makeRect(document.get(), workspace)->name(), QStringLiteral("Rectangle - 2"));
    // A name given by the caller is kept as it is while free, and numbered in the same way once a
    // sibling has it.
    QCOMPARE(makeRect(document.get(), workspace, QStringLiteral("Box"))->name(), QStringLiteral("Box"));
    QCOMPARE(makeRect(document.get(), workspace, QStringLiteral("Box"))->name(), QStringLiteral("Box - 1"));
    // Equality is exact: another case is another name.
    QCOMPARE(makeRect(document.get(), workspace, QStringLiteral("box"))->name(), QStringLiteral("box"));
    // Names are unique among siblings only.
    StyleObject *group = makeGroup(document.get(), workspace);
    QCOMPARE(group->name(), QStringLiteral("Group"));
    // The workspace already has three objects named from "Rectangle", but the group is empty, so
    // the count starts afresh.
    QCOMPARE(makeRect(document.get(), group)->name(), QStringLiteral("Rectangle"));
    // The table of default names does not follow the kinds exactly: a state is called "Component",
    // and a container such as the artboards has no default name.
    QCOMPARE(StyleDocument::defaultName(StyleObjectKind::Text), QStringLiteral("Text"));
    QCOMPARE(StyleDocument::defaultName(StyleObjectKind::ComponentState), QStringLiteral("Component"));
    QCOMPARE(StyleDocument::defaultName(StyleObjectKind::Artboards), QString());
}

// Checks the second argument of remove(): when it is true, each parent group left empty by the
// removal goes too, up to the first one that still has a child or is not removable.
void tst_Document::removeClimbsEmptyGroups()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *outer = makeGroup(document.get(), workspace, QStringLiteral("outer"));
    StyleObject *inner = makeGroup(document.get(), outer, QStringLiteral("inner"));
    StyleObject *rect = makeRect(document.get(), inner);
    // The ids are copied first, because the objects must not be touched through their pointers
    // once they have been removed.
    const QUuid outerId = outer->uuid();
    const QUuid innerId = inner->uuid();
    const QUuid rectId = rect->uuid();

    // Removing the rectangle empties inner, and removing inner empties outer. The climb ends at
    // the workspace, which stays although it has no children left.
    QVERIFY(document->remove(StyleObjectRef(rect), true));
    QVERIFY(!document->tree()->find(outerId));
    QVERIFY(!document->tree()->find(innerId));
    QVERIFY(!document->tree()->find(rectId));
    QCOMPARE(workspace->childCount(), 0);

    // Without the climb only the object goes, and a group with a sibling stops it.
    outer = makeGroup(document.get(), workspace, QStringLiteral("outer"));
    inner = makeGroup(document.get(), outer, QStringLiteral("inner"));
    makeRect(document.get(), outer, QStringLiteral("sibling"));
    rect = makeRect(document.get(), inner);
    // With false the climb is off, so inner stays in the tree as an empty group.
    QVERIFY(document->remove(StyleObjectRef(rect), false));
    QCOMPARE(inner->childCount(), 0);
    rect = makeRect(document.get(), inner);
    // Now inner is emptied and goes, but outer still has the sibling, so the climb stops there.
    QVERIFY(document->remove(StyleObjectRef(rect), true));
    QCOMPARE(outer->childCount(), 1);
    QCOMPARE(outer->childAt(0).data()->name(), QStringLiteral("sibling"));
}

// The index is an insertion place counted while the object is still in its old position. For an
// object at 2, both 2 and 3 would leave it where it is, so both are illegal.
void tst_Document::canReparent_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("legal");
    // The object stands at index 2 of five.
    QTest::newRow("front") << 0 << true;
    QTest::newRow("just before") << 1 << true;
    QTest::newRow("own index") << 2 << false;
    QTest::newRow("after itself") << 3 << false;
    // Index 4 means in front of the fifth object, which puts the moved one at 3 after it has left
    // its old place.
    QTest::newRow("one further") << 4 << true;
    // With five children, 5 is the place behind the last one and still in range.
    QTest::newRow("end") << 5 << true;
}

// Asks canReparent() and then makes the same move with reparent(). The two must agree, or a drop
// that is offered as legal would fail.
void tst_Document::canReparent()
{
    QFETCH(int, index);
    QFETCH(bool, legal);
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    QList<StyleObject *> rects;
    for (int i = 0; i < 5; ++i)
        rects << makeRect(document.get(), workspace);
    StyleObjectRef object(rects.at(2));
    QCOMPARE(document->canReparent(object, StyleObjectRef(workspace), index), legal);
    QCOMPARE(document->reparent(object, StyleObjectRef(workspace), index, false), legal);
}

// Checks the rule that no component may come to show itself, directly or through another one, and
// that a part of a master may not move into a copy of itself. Either would make a structure that
// never ends.
void tst_Document::canReparentRefusesComponentInItself()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *outer = makeGroup(document.get(), workspace, QStringLiteral("outer"));
    StyleObject *inner = makeGroup(document.get(), outer, QStringLiteral("inner"));
    makeRect(document.get(), inner, QStringLiteral("dot"));
    document->beginCommand(33, QString());
    StyleObject *master = repository->createComponent(StyleObjectRef(outer)).data();
    QVERIFY(master);
    // addState() returns the index of the new state. The default state has 0, so the first added
    // one is 1.
    QCOMPARE(repository->addState(StyleObjectRef(master)), 1);
    // The master's direct children are its states, in state order, so they can be fetched by
    // index.
    StyleObject *defaultState = master->childAt(0).data();
    StyleObject *secondState = master->childAt(1).data();
    StyleObject *instance = repository->createInstance(StyleObjectRef(master), StyleObjectRef(workspace), -1).data();
    // This group only contains an instance and is not one itself. It checks that the rule looks
    // through everything inside the moved object.
    StyleObject *holder = makeGroup(document.get(), workspace, QStringLiteral("holder"));
    repository->createInstance(StyleObjectRef(master), StyleObjectRef(holder), -1);
    // A second master that shows the first one inside, and an instance of it.
    StyleObject *other = repository->createComponent(StyleObjectRef(makeRect(document.get(), workspace))).data();
    QVERIFY(other);
    // The instance goes into the state of the second master, so other now shows master. Placing an
    // instance of other inside master would then close a circle.
    repository->createInstance(StyleObjectRef(master), other->childAt(0), -1);
    StyleObject *otherInstance = repository->createInstance(StyleObjectRef(other), StyleObjectRef(workspace), -1).data();
    document->endCommand(false);
    QVERIFY(instance && otherInstance && defaultState && secondState);

    // The same group exists three times: in the default state, in the second state and in the
    // instance. All three are needed to test moves between a part and its copies.
    StyleObject *innerInMaster = findNamed(defaultState, QStringLiteral("inner"), StyleObjectKind::Group);
    StyleObject *innerInSecond = findNamed(secondState, QStringLiteral("inner"), StyleObjectKind::Group);
    StyleObject *innerInInstance = findNamed(instance, QStringLiteral("inner"), StyleObjectKind::Group);
    QVERIFY(innerInMaster && innerInSecond && innerInInstance);
    // If both names led to one object, the cases below would only test a move into itself.
    QVERIFY(innerInSecond != innerInMaster);

    // Each row holds a move and whether it is allowed. The rows are only asked about and not
    // carried out, so no row changes the tree for the next.
    const struct
    {
        const char *what;
        StyleObject *object;
        StyleObject *parent;
        bool legal;
    } cases[] = {
        {"instance into its master", instance, defaultState, false},
        {"group holding an instance into the master", holder, secondState, false},
        {"instance of a master that shows this one", otherInstance, defaultState, false},
        {"master's part into its copy in another state", innerInMaster, innerInSecond, false},
        {"master's part into its copy in an instance", innerInMaster, innerInInstance, false},
        {"instance into a plain group", instance, holder, true},
        {"plain shape into the master", makeRect(document.get(), workspace, QStringLiteral("free")), defaultState,
         true},
        {"master's part to the workspace", innerInMaster, workspace, true},
    };
    // The label is passed to QVERIFY2 so that a failure names the case, since all of them share
    // one line.
    for (const auto &c : cases)
        QVERIFY2(document->canReparent(StyleObjectRef(c.object), StyleObjectRef(c.parent), 0) == c.legal, c.what);
    // The refused moves change nothing.
    const QString before = DocumentDump::dump(document.get());
    // One refusal of each sort is tried for real, because a move could be refused halfway and
    // leave changes behind; comparing the dumps would show it.
    QVERIFY(!document->reparent(StyleObjectRef(instance), StyleObjectRef(defaultState), 0, false));
    QVERIFY(!document->reparent(StyleObjectRef(innerInMaster), StyleObjectRef(innerInSecond), 0, false));
    QCOMPARE(DocumentDump::dump(document.get()), before);
}

// Checks the last argument of reparent(): when it is true, the old parent is removed if the move
// leaves it empty. It also covers moves into an own descendant and queries out of range.
void tst_Document::reparentRemovesEmptyParent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *group = makeGroup(document.get(), workspace);
    StyleObject *inner = makeGroup(document.get(), group);
    StyleObject *rect = makeRect(document.get(), group);
    // Into its own descendant, or itself, is refused.
    QVERIFY(!document->canReparent(StyleObjectRef(group), StyleObjectRef(inner), 0));
    QVERIFY(!document->canReparent(StyleObjectRef(group), StyleObjectRef(group), 0));
    QVERIFY(!document->reparent(StyleObjectRef(group), StyleObjectRef(inner), 0, false));
    QVERIFY(!document->reparent(StyleObjectRef(), StyleObjectRef(workspace), 0, false));

    const QUuid groupId = group->uuid();
    // The rectangle leaves, but the group still holds the inner group and must survive despite the
    // flag.
    QVERIFY(document->reparent(StyleObjectRef(rect), StyleObjectRef(workspace), 0, true));
    QVERIFY(document->tree()->find(groupId)); // the inner group is still there
    // This takes away the last child, so now the group goes as well.
    QVERIFY(document->reparent(StyleObjectRef(inner), StyleObjectRef(workspace), 0, true));
    QVERIFY(!document->tree()->find(groupId));
    QCOMPARE(workspace->childCount(), 2);
    // Both moves used index 0, so the later one stands in front: inner at 0 and the rectangle
    // pushed to 1.
    QCOMPARE(document->childIndex(StyleObjectRef(inner)), 0);
    QCOMPARE(document->childIndex(StyleObjectRef(rect)), 1);
    QCOMPARE(document->parent(StyleObjectRef(rect)).data(), workspace);
    // An index beyond the last child gives a null handle instead of an assertion.
    QCOMPARE(document->childAt(StyleObjectRef(workspace), 7).data(), nullptr);
    QCOMPARE(document->childCount(StyleObjectRef(rect)), 0);
}

// Follows groupObject() through one command: the new group takes over the shape's place among its
// siblings and its position, the shape goes inside, and the group ends up selected. One undo has
// to reverse all of it.
void tst_Document::groupObject()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    makeRect(document.get(), workspace, QStringLiteral("first"));
    StyleObject *rect = makeRect(document.get(), workspace, QStringLiteral("Box"));
    // Set outside a command, so it is not part of the step, and undo returns to this position and
    // not to the origin.
    StyleShape::cast(rect)->setPosition(QPointF(40, 30));
    RecordingDocumentListener listener;
    document->addListener(&listener);

    document->beginCommand(32, QStringLiteral("Box"));
    document->groupObject(StyleObjectRef(rect));
    document->endCommand(false);

    // The group stands at index 1, where the shape was, behind "first".
    StyleObject *group = workspace->childAt(1).data();
    QCOMPARE(group->kind(), int(StyleObjectKind::Group));
    QCOMPARE(group->name(), QStringLiteral("Group"));
    // The offset moves from the shape to the group: (40, 30) plus (0, 0) gives the same place on
    // the artboard as before.
    QCOMPARE(positionOf(group), QPointF(40, 30));
    QCOMPARE(rect->parent(), group);
    QCOMPARE(positionOf(rect), QPointF(0, 0));
    QCOMPARE(document->selectedObject().data(), group);
    // One batch around the grouping, one around the history's push.
    QCOMPARE(listener.log.count(QStringLiteral("beginBatch")), 2);
    QCOMPARE(listener.log.count(QStringLiteral("endBatch")), 2);
    // Only the start of the command may come before the batch, so listeners are already in batch
    // mode when the first structural change arrives.
    QCOMPARE(listener.log.indexOf(QStringLiteral("beginBatch")), 1);
    QCOMPARE(document->history()->undoCommand()->text(), QStringLiteral("Make a Group from 'Box'"));

    // Not for the root or a null handle.
    QVERIFY(!document->canGroup(document->tree()->root()));
    // A null handle is ignored, and no step is added, so the undo below still meets the grouping.
    document->groupObject(StyleObjectRef());

    // The shape is the same object before and after, so its pointer can be used to check parent,
    // row and position.
    document->history()->undo();
    QCOMPARE(rect->parent(), workspace);
    QCOMPARE(workspace->childCount(), 2);
    QCOMPARE(workspace->indexOf(rect), 1);
    QCOMPARE(positionOf(rect), QPointF(40, 30));
}

// Checks that makeComponent() moves the original shape into a new master and leaves an instance in
// its old place, with the same name, row and position.
void tst_Document::makeComponent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    makeRect(document.get(), workspace, QStringLiteral("first"));
    StyleObject *rect = makeRect(document.get(), workspace, QStringLiteral("Box"));
    StyleShape::cast(rect)->setPosition(QPointF(40, 30));

    document->beginCommand(33, QStringLiteral("Box"));
    document->makeComponent(StyleObjectRef(rect));
    document->endCommand(false);

    IStyleComponentRepository *repository = document->componentRepository();
    QCOMPARE(repository->componentCount(), 1);
    StyleComponentMeta *master = StyleComponentMeta::cast(repository->componentAt(0).data());
    QVERIFY(master);
    // The master's name is built from the shape's by a prefix, while the instance keeps the plain
    // name.
    QCOMPARE(master->name(), QStringLiteral("Component - Box"));
    QCOMPARE(master->role(), int(StyleComponentMeta::Master));
    // The shape itself goes into the master, not a copy, and its offset is reset since the
    // instance now carries it.
    QCOMPARE(rect->parent(), master->activeState());
    QCOMPARE(positionOf(rect), QPointF(0, 0));

    StyleComponentMeta *instance = StyleComponentMeta::cast(workspace->childAt(1).data());
    QVERIFY(instance);
    QCOMPARE(instance->name(), QStringLiteral("Box"));
    QCOMPARE(positionOf(instance), QPointF(40, 30));
    QCOMPARE(instance->masterComponent(), master);
    QCOMPARE(document->selectedObject().data(), instance);
    // An instance leads to the index of its master, but a shape inside the master does not count
    // as a component.
    QCOMPARE(repository->componentIndexOf(StyleObjectRef(instance)), 0);
    QCOMPARE(repository->componentIndexOf(StyleObjectRef(rect)), -1);

    // Undo takes every part back.
    const QUuid rectId = rect->uuid();
    document->history()->undo();
    QCOMPARE(repository->componentCount(), 0);
    // Looked up by id instead of through the old pointer, so the check asks what the tree itself
    // holds after the undo.
    StyleObject *restored = document->tree()->find(rectId).data();
    QVERIFY(restored);
    QCOMPARE(restored->parent(), workspace);
    QCOMPARE(workspace->indexOf(restored), 1);
    QCOMPARE(positionOf(restored), QPointF(40, 30));
    QCOMPARE(workspace->childCount(), 2);
}

// Walks through the rules of the command bracket: when a step is made, which text it gets and what
// undo brings back. The history grows through the whole test, so the later indexes and undos
// depend on the earlier parts.
void tst_Document::commandBracket()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = makeRect(document.get(), workspace);

    // Nothing recorded and the selection unchanged: no step, not modified.
    document->beginCommand(7, QStringLiteral("x"));
    QVERIFY(document->isCommandOpen());
    // Ending with false keeps the command, but an empty one is dropped, so a click that changes
    // nothing leaves no entry to undo.
    document->endCommand(false);
    QCOMPARE(document->history()->index(), 0);
    QVERIFY(!document->isModified());
    QVERIFY(!document->isCommandOpen());

    // Nested brackets: one step, the outer kind and text.
    document->beginCommand(1, QStringLiteral("outer"));
    document->beginCommand(14, QStringLiteral("inner"));
    rect->setName(QStringLiteral("renamed"));
    document->endCommand(false);
    // The inner endCommand() only closes its own level, so the opacity change that follows still
    // joins the same step.
    QVERIFY(document->isCommandOpen());
    StyleShape::cast(rect)->setOpacity(0.5);
    document->endCommand(false);
    QCOMPARE(document->history()->index(), 1);
    // Kind 1 of the outer bracket decides the wording. The inner kind 14 would have given the text
    // for a property.
    QCOMPARE(document->history()->undoCommand()->text(), QStringLiteral("Change Name for 'outer'"));
    QVERIFY(document->isModified());

    // Kind and text can change while the command is open.
    document->beginCommand(1, QStringLiteral("a"));
    // The last values set before the command ends count, so the step reads as kind 14 with subject
    // 'b'.
    document->setCommandKind(14);
    document->setCommandText(QStringLiteral("b"));
    StyleShape::cast(rect)->setOpacity(0.25);
    document->endCommand(false);
    QCOMPARE(document->history()->undoCommand()->text(), QStringLiteral("Change property 'Opacity' for 'b'"));
    document->setCommandKind(3); // no command open: nothing happens

    // A selection-only step reads "Select" with the given subject.
    document->beginCommand(7, QStringLiteral("sel"));
    document->select(StyleObjectRef(rect));
    document->endCommand(false);
    // The steps so far are the nested one, the opacity change and this selection, which makes 3.
    QCOMPARE(document->history()->index(), 3);
    QCOMPARE(document->history()->undoCommand()->text(), QStringLiteral("Select 'sel'"));

    // A kind outside the table gives an empty text; the step still replays.
    document->beginCommand(80, QStringLiteral("odd"));
    rect->setName(QStringLiteral("odd"));
    document->endCommand(false);
    QCOMPARE(document->history()->undoCommand()->text(), QString());
    // The four undos run backwards: the name returns from "odd" to "renamed", then the selection
    // is cleared, then the opacity goes from 0.25 to 0.5, and the last restores "Rectangle" and
    // 1.0.
    document->history()->undo();
    QCOMPARE(rect->name(), QStringLiteral("renamed"));
    document->history()->undo();
    QVERIFY(!document->selectedObject());
    document->history()->undo();
    document->history()->undo();
    QCOMPARE(rect->name(), QStringLiteral("Rectangle"));
    QCOMPARE(StyleShape::cast(rect)->opacity(), 1.0);
    // Undo leaves the modified flag alone.
    QVERIFY(document->isModified());
}

// Separates two things that usually go together: a selection step enters the history, but it does
// not set the modified flag.
void tst_Document::selectionStepLeavesDocumentUnmodified()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *rect = makeRect(document.get(), document->artboardAt(0).data());
    QVERIFY(!document->isModified());

    // The step is kept for undo, but nothing a save writes has changed.
    document->beginCommand(7, QStringLiteral("Rectangle"));
    document->select(StyleObjectRef(rect));
    document->endCommand(false);
    QCOMPARE(document->history()->index(), 1);
    QCOMPARE(document->history()->undoCommand()->text(), QStringLiteral("Select 'Rectangle'"));
    QVERIFY(!document->isModified());
    // Replaying the step in either direction moves the selection and must not set the flag either.
    document->history()->undo();
    QVERIFY(!document->selectedObject());
    document->history()->redo();
    QCOMPARE(document->selectedObject().data(), rect);
    QVERIFY(!document->isModified());

    // A step that selects and changes something does mark it.
    document->beginCommand(14, QStringLiteral("Rectangle"));
    document->select(StyleObjectRef());
    // The opacity is what a save would write, so it marks the document even though the same step
    // also changes the selection.
    StyleShape::cast(rect)->setOpacity(0.5);
    document->endCommand(false);
    QVERIFY(document->isModified());
}

// Checks that sizes which a layout works out during a selection step do not count as an edit. The
// sample file is used because its artboards reach the step with those sizes still to be worked
// out.
void tst_Document::selectingLoadedArtboardLeavesDocumentUnmodified()
{
    // The bundled sample's children carry no canonical sizes: its artboards'
    // layouts derive them the first time a panel reads the selected artboard,
    // inside the step that selects it.
    StyleDocument document;
    QString error;
    QVERIFY2(document.open(VHTest::sourceDir() + QStringLiteral("/resources/samples/sample.design"), error, nullptr),
             qPrintable(error));
    StyleObject *phone = nullptr;
    // Stops at the first artboard with the name, and leaves the pointer null if the sample has
    // none.
    for (int i = 0; i < document.artboardCount() && !phone; ++i) {
        if (document.artboardAt(i).data()->name() == QLatin1String("Phone"))
            phone = document.artboardAt(i).data();
    }
    // Without children the layout would have no sizes to derive and the test would prove nothing.
    QVERIFY(phone && phone->childCount() > 0);
    IStyleClient *client = IStyleClient::cast(phone);
    QVERIFY(client);

    document.beginCommand(StyleCommandKind::Select, phone->name());
    // The client rectangle has to be read before the command ends, as that read sets off the
    // layout. Its result is not needed, only the effect on the step.
    document.select(StyleObjectRef(phone));
    (void)client->clientRect();
    document.endCommand(false);
    QCOMPARE(document.history()->index(), 1);
    QCOMPARE(document.history()->undoCommand()->text(), QStringLiteral("Select 'Phone'"));
    QVERIFY(!document.isModified());
    // The replay is checked too, as the step could carry derived sizes that mark the document when
    // they are applied again.
    document.history()->undo();
    document.history()->redo();
    QVERIFY(!document.isModified());
}

// Ending a command with true takes back what was done inside it, both the property change and the
// new object, and leaves neither a step nor a modified document.
void tst_Document::cancelledCommandIsUndone()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = makeRect(document.get(), workspace);
    document->beginCommand(38, QString());
    StyleShape::cast(rect)->setOpacity(0.3);
    StyleObject *other = makeRect(document.get(), workspace);
    // Kept because the object is expected to be gone after the cancel, when only its id can still
    // be asked for.
    const QUuid otherId = other->uuid();
    document->endCommand(true);
    QCOMPARE(StyleShape::cast(rect)->opacity(), 1.0);
    QVERIFY(!document->tree()->find(otherId));
    QCOMPARE(document->history()->index(), 0);
    QVERIFY(!document->isModified());
}

// Property changes outside a command reach neither the listeners nor the history, while a change
// to the tree's structure is reported even then.
void tst_Document::changesOutsideCommandAreSilent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *rect = makeRect(document.get(), document->artboardAt(0).data());
    RecordingDocumentListener listener;
    document->addListener(&listener);
    rect->setName(QStringLiteral("quiet"));
    StyleShape::cast(rect)->setVisible(false);
    StyleShape::cast(rect)->setOpacity(0.2);
    QVERIFY(listener.log.isEmpty());
    QCOMPARE(document->history()->index(), 0);
    // Structure is always reported.
    makeRect(document.get(), document->artboardAt(0).data());
    // mid(0, 1) keeps only the first string, so a single insertion is expected and no change line
    // after it. The new rectangle is at row 1, behind the quiet one.
    QCOMPARE(listener.log, QStringList({"inserted Workspace 1 1", "changed Workspace 1 1"}).mid(0, 1));
}

// Compares what listeners hear inside a command: a new name or visibility is reported for the
// object's row, an opacity is not, and only the command and batch lines remain.
void tst_Document::renameVersusOpacity()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    makeRect(document.get(), workspace);
    StyleObject *rect = makeRect(document.get(), workspace);
    RecordingDocumentListener listener;
    document->addListener(&listener);

    // The log names the parent, the row and the count, so the second rectangle in the workspace
    // reads "Workspace 1 1".
    document->beginCommand(1, QString());
    rect->setName(QStringLiteral("Named"));
    document->endCommand(false);
    // The history takes the step inside a batch.
    QCOMPARE(listener.take(), QStringList({"commandStarted", "aboutToChange Workspace 1 1", "changed Workspace 1 1",
                                           "beginBatch", "endBatch", "commandFinished"}));

    document->beginCommand(14, QString());
    StyleShape::cast(rect)->setOpacity(0.5);
    document->endCommand(false);
    QCOMPARE(listener.take(), QStringList({"commandStarted", "beginBatch", "endBatch", "commandFinished"}));

    document->beginCommand(2, QString());
    document->setVisible(StyleObjectRef(rect), false);
    document->endCommand(false);
    QCOMPARE(listener.take(), QStringList({"commandStarted", "aboutToChange Workspace 1 1", "changed Workspace 1 1",
                                           "beginBatch", "endBatch", "commandFinished"}));

    // Undo reaches the observers as one command around the replay.
    document->history()->undo();
    const QStringList replay = listener.take();
    QCOMPARE(replay.first(), QStringLiteral("commandStarted"));
    QCOMPARE(replay.last(), QStringLiteral("commandFinished"));
    QCOMPARE(replay.count(QStringLiteral("commandStarted")), 1);
    // The lines inside the replay are not fixed one by one; it is enough that the row is reported
    // as changed between start and finish.
    QVERIFY(replay.contains(QStringLiteral("changed Workspace 1 1")));
    QVERIFY(StyleShape::cast(rect)->isVisible());
}

// Pins the arguments of the move notifications: old parent, first row, count, new parent, and the
// insertion row there.
void tst_Document::moveArguments()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    QList<StyleObject *> rects;
    for (int i = 0; i < 4; ++i)
        rects << makeRect(document.get(), workspace, QStringLiteral("r%1").arg(i));
    RecordingDocumentListener listener;
    document->addListener(&listener);
    // Moves r2 from row 2 to 0, which leaves the order r2, r0, r1, r3, so r3 is still at row 3 for
    // the next move.
    QVERIFY(document->reparent(StyleObjectRef(rects.at(2)), StyleObjectRef(workspace), 0, false));
    QCOMPARE(listener.take(), QStringList({"aboutToBeMoved Workspace 2 1 Workspace 0",
                                           "moved Workspace 2 1 Workspace 0"}));
    QCOMPARE(workspace->indexOf(rects.at(2)), 0);

    StyleObject *group = makeGroup(document.get(), workspace, QStringLiteral("G"));
    // Creating the group was itself reported as an insertion, so the log is emptied before the
    // move under test.
    listener.clear();
    QVERIFY(document->reparent(StyleObjectRef(rects.at(3)), StyleObjectRef(group), 0, false));
    QCOMPARE(listener.take(), QStringList({"aboutToBeMoved Workspace 3 1 G 0", "moved Workspace 3 1 G 0"}));
}

// Batches nest by depth, and listeners hear only the outermost begin and end, however many levels
// lie between.
void tst_Document::nestedBatches()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    RecordingDocumentListener listener;
    document->addListener(&listener);
    document->beginBatch();
    QVERIFY(document->isBusy());
    document->beginBatch();
    {
        // The guard opens a third level and closes it when the inner scope ends, so the two
        // explicit endBatch() calls still match the two explicit begins.
        StyleDocumentBatchGuard guard(document.get());
    }
    document->endBatch();
    // Two of three levels are closed by now, but the outer one keeps the document busy.
    QVERIFY(document->isBusy());
    document->endBatch();
    QVERIFY(!document->isBusy());
    QCOMPARE(listener.log, QStringList({"beginBatch", "endBatch"}));

    // remove() brackets its work in a batch.
    listener.clear();
    StyleObject *rect = makeRect(document.get(), document->artboardAt(0).data());
    listener.clear();
    document->remove(StyleObjectRef(rect), false);
    QCOMPARE(listener.log.first(), QStringLiteral("beginBatch"));
    QCOMPARE(listener.log.last(), QStringLiteral("endBatch"));
    // Once removed, the listener must stay silent through a complete batch.
    document->removeListener(&listener);
    listener.clear();
    document->beginBatch();
    document->endBatch();
    QVERIFY(listener.log.isEmpty());
}

// Checks how a switch of state looks to listeners, who see a component's row with the children of
// its active state beneath it. The states get three and two children, so the counts tell which one
// is reported.
void tst_Document::stateSwitchReportsChildren()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *group = makeGroup(document.get(), workspace, QStringLiteral("G"));
    for (int i = 0; i < 3; ++i)
        makeRect(document.get(), group);
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObjectRef master = repository->createComponent(StyleObjectRef(group));
    QVERIFY(master);
    StyleComponent *component = StyleComponent::cast(master.data());
    component->state(0)->setName(QStringLiteral("S0"));
    QCOMPARE(component->state(0)->childCount(), 3);

    document->beginCommand(30, QString());
    // addState() copies the children of the existing state and also makes the new state the active
    // one.
    QCOMPARE(repository->addState(master), 1);
    document->endCommand(false);
    StyleComponentState *second = component->state(1);
    QCOMPARE(second->name(), QStringLiteral("State 1"));
    QCOMPARE(component->activeStateIndex(), 1);
    QCOMPARE(second->childCount(), 3);
    // The second state keeps two children.
    document->beginCommand(38, QString());
    document->remove(second->childAt(2), false);
    document->endCommand(false);
    QCOMPARE(second->childCount(), 2);
    // Back to the first state before the listener is attached, so that only the switch under test
    // is logged.
    document->setActiveState(master, 0);
    QCOMPARE(component->activeStateIndex(), 0);

    RecordingDocumentListener listener;
    document->addListener(&listener);
    StyleObject *components = document->tree()->components().data();
    // The listener is already attached, but outside a command a new name is silent, so the log
    // stays empty.
    components->setName(QStringLiteral("Components"));
    document->beginCommand(28, QString());
    document->setActiveState(master, 1);
    document->endCommand(false);
    // The three rows of the old state go first, then the component's own row changes around the
    // insertion of the two new ones. The old rows must be gone before the new state becomes
    // active, or the counts would not fit.
    QCOMPARE(listener.take(), QStringList({"commandStarted", "aboutToBeRemoved S0 0 3", "removed S0 0 3",
                                           "aboutToChange Components 0 1", "aboutToBeInserted State 1 0 2",
                                           "insertFinished State 1 0 2", "changed Components 0 1",
                                           "beginBatch", "endBatch", "commandFinished"}));
}

// Checks that publishing is reported inside the change of the component's row, and that the
// repository's queries by index cope with one that does not exist.
void tst_Document::publishedChanged()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *rect = makeRect(document.get(), document->artboardAt(0).data(), QStringLiteral("Box"));
    IStyleComponentRepository *repository = document->componentRepository();
    QVERIFY(repository->createComponent(StyleObjectRef(rect)));
    document->tree()->components().data()->setName(QStringLiteral("Components"));
    RecordingDocumentListener listener;
    document->addListener(&listener);
    // A new component starts published, so setting false below is a real change.
    QVERIFY(repository->isPublished(0));
    document->beginCommand(37, QString());
    repository->setPublished(0, false);
    document->endCommand(false);
    QCOMPARE(listener.take(), QStringList({"commandStarted", "aboutToChange Components 0 1",
                                           "published Component - Box 0", "changed Components 0 1",
                                           "beginBatch", "endBatch", "commandFinished"}));
    QVERIFY(!repository->isPublished(0));
    QCOMPARE(repository->componentName(0), QStringLiteral("Component - Box"));
    repository->renameComponent(0, QStringLiteral("Card"));
    QCOMPARE(repository->componentName(0), QStringLiteral("Card"));
    // Only index 0 exists. For 3 the name is empty and the published query answers false.
    QCOMPARE(repository->componentName(3), QString());
    QVERIFY(!repository->isPublished(3));
}

// Runs the theme operations in one command and compares the whole log, where each line is "theme",
// a code and two numbers. The order of the calls matters, since later indexes depend on earlier
// inserts, moves and removals.
void tst_Document::themeCodes()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    RecordingDocumentListener listener;
    document->addListener(&listener);
    StyleShapeFill red;
    red.setColor(Qt::red);
    StyleShapeFill blue;
    blue.setColor(Qt::blue);
    StyleShapeFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(12);
    StyleThemeResource image(QUuid::createUuid(), QStringLiteral("img"), QImage(2, 2, QImage::Format_ARGB32));

    document->beginCommand(58, QString());
    // Index -1 appends behind the unnamed theme at 0, so the new theme gets 1, as the line "theme
    // 0 1 1" shows.
    theme->insertTheme(QStringLiteral("Dark"), -1);            // 0
    theme->renameTheme(1, QStringLiteral("Night"));            // 2
    theme->setCurrentTheme(1);                                 // 3 old new
    theme->addColor(QStringLiteral("c0"), QUuid::createUuid(), red, -1);   // 4
    theme->addColor(QStringLiteral("c1"), QUuid::createUuid(), blue, -1);  // 4
    theme->renameColor(0, QStringLiteral("first"));            // 6
    theme->setColorFill(0, blue, 1);                           // 7
    // There are two colours, so 2 is the place behind the last. The moved colour ends at index 1
    // and is the one removed next.
    theme->moveColor(0, 2);                                    // 8, 9
    theme->removeColor(1);                                     // 5
    theme->addFont(QStringLiteral("f0"), QUuid::createUuid(), font, -1);  // 10
    theme->addFont(QStringLiteral("f1"), QUuid::createUuid(), font, -1);  // 10
    theme->renameFont(0, QStringLiteral("body"));              // 12
    // Changed so that the font set next differs from the one stored under index 0.
    font.setSize(14);
    theme->setFont(0, font, 0);                                // 13
    theme->moveFont(1, 0);                                     // 14, 15
    theme->removeFont(0);                                      // 11
    theme->addResource(image, -1);                             // 16
    StyleThemeResource media(QUuid::createUuid(), QStringLiteral("clip"), QImage(), QByteArray("xyz"), 1);
    theme->addResource(media, -1);                             // 16
    theme->renameResource(0, QStringLiteral("picture"));       // 19
    document->tree()->resourceChanged(image, 0);               // 18, only through the tree
    // Again an insertion place past the end of two entries: the picture lands at 1, which is where
    // the removal that follows finds it.
    theme->moveResource(0, 2);                                 // 20, 21
    theme->removeResource(1);                                  // 17
    theme->setCurrentTheme(0);                                 // 3 old new
    theme->setCurrentTheme(1);
    // Theme 1 is current at this point. The log still has just one line for the removal and none
    // with code 3 for the change of current theme.
    theme->removeTheme(1);                                     // 1 only after the removal
    document->endCommand(false);

    const QStringList expected = {
        "commandStarted", "theme 0 1 1",  "theme 2 1 1",  "theme 3 0 1",  "theme 4 0 0",  "theme 4 1 1",
        "theme 6 0 0",    "theme 7 0 0",  "theme 8 0 2",  "theme 9 0 2",  "theme 5 1 1",  "theme 10 0 0",
        "theme 10 1 1",   "theme 12 0 0", "theme 13 0 0", "theme 14 1 0", "theme 15 1 0", "theme 11 0 0",
        "theme 16 0 0",   "theme 16 1 1", "theme 19 0 0", "theme 18 0 0", "theme 20 0 2", "theme 21 0 2",
        "theme 17 1 1",   "theme 3 1 0",  "theme 3 0 1",  "theme 1 1 1",  "beginBatch",   "endBatch",
        "commandFinished"};
    QCOMPARE(listener.take(), expected);
    // The unchanged current theme is not set again.
    theme->setCurrentTheme(theme->currentTheme());
    QVERIFY(listener.log.isEmpty());
}

// Listeners hear of a selection only when it really changes. The test also covers the silent
// clearSelection() and a listener added more than once.
void tst_Document::selectionOfCurrentSendsNothing()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *rect = makeRect(document.get(), document->artboardAt(0).data(), QStringLiteral("Box"));
    RecordingDocumentListener listener;
    document->addListener(&listener);
    document->select(StyleObjectRef(rect));
    // The same object again, so the log below holds one line for two calls.
    document->select(StyleObjectRef(rect));
    QCOMPARE(listener.take(), QStringList({"selection none Box"}));
    // Unlike select() with a null handle, this clears the selection without telling the listeners.
    document->clearSelection();
    QVERIFY(listener.log.isEmpty());
    QVERIFY(!document->selectedObject());
    // Adding a listener twice tells it twice; removing drops every entry.
    document->addListener(&listener);
    document->select(StyleObjectRef(rect));
    QCOMPARE(listener.take().size(), 2);
    document->removeListener(&listener);
    // This is a real change from the box to nothing, so a leftover registration would show in the
    // log.
    document->select(StyleObjectRef());
    QVERIFY(listener.log.isEmpty());
}

// Both storage forms go through the same test, so they must carry the same content.
void tst_Document::saveAndOpen_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// Saves a document with an artboard, a component and a second theme, opens it in another one and
// compares the dumps. It also checks that loading is silent and that recording works again
// afterwards.
void tst_Document::saveAndOpen()
{
    QFETCH(bool, compressed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    document->addArtboard(QStringLiteral("Phone"), QSize(375, 812));
    StyleObject *rect = makeRect(document.get(), document->artboardAt(1).data(), QStringLiteral("Box"));
    // Done in a command because edits outside one do not mark the document as modified, which the
    // check below needs.
    document->beginCommand(33, QStringLiteral("Box"));
    document->makeComponent(StyleObjectRef(rect));
    document->documentTheme()->insertTheme(QStringLiteral("Dark"), -1);
    StyleShapeFill fill;
    fill.setColor(Qt::red);
    document->documentTheme()->colorFor(fill);
    document->endCommand(false);
    QVERIFY(document->isModified());
    document->clearSelection();
    const QString fileName = dir.filePath(QStringLiteral("sample.design"));
    // A successful save clears the modified flag and names the document after the file, without
    // its extension.
    QVERIFY(document->save(fileName, compressed, false));
    QVERIFY(!document->isModified());
    QCOMPARE(document->name(), QStringLiteral("sample"));

    StyleDocument opened;
    RecordingDocumentListener listener;
    // Attached before opening, so that anything sent during the load would be caught.
    opened.addListener(&listener);
    QString error;
    QVERIFY2(opened.open(fileName, error, nullptr), qPrintable(error));
    // Loading records nothing and tells nobody.
    QVERIFY(listener.log.isEmpty());
    QCOMPARE(opened.history()->index(), 0);
    QCOMPARE(opened.name(), QStringLiteral("sample"));
    QCOMPARE(opened.artboardCount(), 2);
    QCOMPARE(opened.componentRepository()->componentCount(), 1);
    // Two separate documents are compared by their dumps, since their objects can never be the
    // same pointers.
    QCOMPARE(DocumentDump::dump(&opened), DocumentDump::dump(document.get()));
    // Edits after the load are recorded again.
    opened.beginCommand(1, QString());
    opened.artboardAt(1).data()->setName(QStringLiteral("Renamed"));
    opened.endCommand(false);
    QCOMPARE(opened.history()->index(), 1);
    QVERIFY(!listener.log.isEmpty());
}

// Checks that a failed open() returns false with a numbered message and leaves a document whose
// lists can still be used.
void tst_Document::openFailureKeepsListsUsable()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    QString error = QStringLiteral("old");
    QVERIFY(!document->open(QStringLiteral("/nonexistent/file.design"), error, nullptr));
    // The old text must be gone from the front, so open() does not merely add to what the caller
    // passed in.
    QVERIFY(error.startsWith(QStringLiteral("Error: 1. ")));
    QCOMPARE(document->name(), QStringLiteral("Design Document"));
    QVERIFY(document->componentRepository());
    // Each listed artboard must belong to the tree the document holds now. One left from a
    // replaced tree would be a dangling entry.
    for (int i = 0; i < document->artboardCount(); ++i)
        QCOMPARE(document->artboardAt(i).data()->tree(), static_cast<StyleObjectTree *>(document->tree()));
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.design"));
    QFile file(junk);
    // This file exists and can be read but holds no design, so it fails at a later stage than the
    // missing one and gives the second number.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04 not a design");
    file.close();
    QVERIFY(!document->open(junk, error, nullptr));
    // Looks for the number anywhere in the message, so other text may stand before it.
    QVERIFY(error.contains(QStringLiteral("Error: 2. ")));
    QString untouched = QStringLiteral("keep");
    // These two imports answer false and leave the error text alone, so a caller cannot expect a
    // message from them.
    QVERIFY(!document->importReservedA(junk, untouched, nullptr));
    QVERIFY(!document->importReservedB(junk, untouched, nullptr));
    QCOMPARE(untouched, QStringLiteral("keep"));
    // The directory does not exist, so the file cannot be created, and save() has to report that
    // through its return value.
    QVERIFY(!document->save(QStringLiteral("/nonexistent/dir/x.design"), false, false));
}

// Supplies main() and runs the class. The moc output is included below because a class with
// Q_OBJECT that is declared in a source file needs its generated code in the same unit.
QTEST_MAIN(tst_Document)
#include "tst_document.moc"
