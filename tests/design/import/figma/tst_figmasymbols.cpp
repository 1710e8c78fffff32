/*
 * Builds small Figma node lists in memory, runs them through FigmaImporter into a
 * StyleObjectTreeMeta and checks how symbols, state groups, instances and overrides arrive there.
 * The helpers write the JSON nodes on one side and find the resulting objects on the other, by the
 * uuid derived from a node's guid or through an instance's link to its master. The importer's
 * nodeRecords must be read after the import, as they supply the component and state ids that the
 * objects are compared with. Table-driven tests take their input from the matching _data slot.
 */
#include "FigmaNodeFixture.h"

#include "design/model/IStyleFrame.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleText.h"

#include <QPainter>
#include <QtTest>

using namespace FigmaTest;

namespace {

// The tree is searched by the uuid that guidToUuid derives from the guid, with 0 as the second
// part throughout these tests. Callers use a null result as proof that a node left no object under
// its own uuid.
StyleObject *byGuid(StyleObjectTreeMeta &tree, int local)
{
    return tree.object(tree.find(guidToUuid(local, 0)));
}

// Key of a node in importer.nodeRecords(): the local id fills the upper 32 bits and the lower half
// stays zero, so 3 becomes 3 * 2^32 = 12884901888.
qint64 packed(int local)
{
    // Going through the unsigned types keeps the shift well defined and stops a sign from
    // spreading into the upper bits.
    return qint64(quint64(quint32(local)) << 32);
}

// A SYMBOL node is 40 x 20 unless extra brings its own size. The expected frame sizes in
// symbolFrames and the group size in selfReference count on this default.
QJsonObject symbol(int local, const QString &name, int parent, const QString &position, QJsonObject extra = {})
{
    if (!extra.contains(QStringLiteral("size")))
        extra.insert(QStringLiteral("size"), vec(40, 20));
    return figmaNode(local, QStringLiteral("SYMBOL"), name, parent, position, extra);
}

// Same scheme as symbol(), with a default of 10 x 10. pageSplitting relies on that default for
// Field, whose size decides the final artboard size.
QJsonObject frame(int local, const QString &name, int parent, const QString &position, QJsonObject extra = {})
{
    if (!extra.contains(QStringLiteral("size")))
        extra.insert(QStringLiteral("size"), vec(10, 10));
    return figmaNode(local, QStringLiteral("FRAME"), name, parent, position, extra);
}

// The symbol is named by symbolData.symbolID. There is no parameter for further members and the
// size is always 40 x 20, so a test that needs something else inserts it into the returned object,
// where insert replaces an existing key.
QJsonObject instance(int local, const QString &name, int parent, const QString &position, int symbolId,
                     const QJsonArray &overrides = {})
{
    QJsonObject data{{QStringLiteral("symbolID"), guidObject(symbolId)}};
    // An instance without overrides carries no symbolOverrides key at all, rather than an empty
    // list.
    if (!overrides.isEmpty())
        data.insert(QStringLiteral("symbolOverrides"), overrides);
    return figmaNode(local, QStringLiteral("INSTANCE"), name, parent, position,
                     {{QStringLiteral("symbolData"), data}, {QStringLiteral("size"), vec(40, 20)}});
}

// Makes one entry for symbolOverrides: the changed members plus a guidPath that tells which object
// below the symbol they apply to. The tests pass a single guid, for example {21} for a direct
// child of the symbol.
QJsonObject override(const QList<int> &path, QJsonObject members)
{
    QJsonArray guids;
    for (int local : path)
        guids.append(guidObject(local));
    // The members come by value, so adding the path leaves the caller's object as it was.
    members.insert(QStringLiteral("guidPath"), QJsonObject{{QStringLiteral("guids"), guids}});
    return members;
}

// Lists the children of the tree's components container in their order. The pointers are not owned
// by the list and are valid only as long as the tree keeps the objects.
QList<StyleObject *> componentsOf(StyleObjectTreeMeta &tree)
{
    QList<StyleObject *> list;
    StyleObject *container = tree.object(tree.components());
    for (int i = 0; i < container->childCount(); ++i)
        list.append(container->childAt(i).data());
    return list;
}

// The object of an instance that follows the master's object with guid local.
StyleObject *inInstance(StyleObjectTreeMeta &tree, StyleObject *instanceObject, int local)
{
    // Objects inside an instance have uuids of their own, so byGuid would return the master's
    // object. The instance is asked instead which of its objects inherit from the master's uuid.
    // The object passed in has to be a component, since the cast result is used at once.
    const QList<QUuid> values = StyleComponentMeta::cast(instanceObject)->inheritedValues(guidToUuid(local, 0));
    // Exactly one match is required. None or several both give null, so a doubled copy fails the
    // caller's check just as a missing one does.
    return values.size() == 1 ? tree.object(tree.find(values.first())) : nullptr;
}

} // namespace

// QtTest runs the private slots as tests and pairs each name with its _data slot, so the two must
// be renamed together. The tests share no members: each one creates its own tree and importer, and
// their order does not matter.
class TestFigmaSymbols : public QObject
{
    Q_OBJECT

private slots:
    void stateGroupMakesOneComponent();
    void symbolFrames_data();
    void symbolFrames();
    void symbolOnPageIsInstance();
    void missingSymbolMakesNothing();
    void overrides_data();
    void overrides();
    void textAndStrokeOverrides_data();
    void textAndStrokeOverrides();
    void overriddenSymbolSwitchesState();
    void selfReference();
    void fixedInstanceOfHuggingMaster_data();
    void fixedInstanceOfHuggingMaster();
    void pageSplitting_data();
    void pageSplitting();
};

void TestFigmaSymbols::stateGroupMakesOneComponent()
{
    // A frame marked isStateGroup holds three variants. The group should become the component and
    // the symbols its states, instead of three components.
    const QJsonArray nodes = pageWith({
        frame(2, QStringLiteral("Button"), 1, QStringLiteral("a"), {{QStringLiteral("isStateGroup"), true}}),
        symbol(3, QStringLiteral("State=Default"), 2, QStringLiteral("a")),
        symbol(4, QStringLiteral("State=Hover"), 2, QStringLiteral("b")),
        symbol(5, QStringLiteral("State=Pressed"), 2, QStringLiteral("c")),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));

    const QList<StyleObject *> components = componentsOf(tree);
    QCOMPARE(components.size(), 1);
    StyleComponentMeta *component = StyleComponentMeta::cast(components.first());
    QCOMPARE(component->name(), QStringLiteral("Button"));
    // Role 1 is what the component in the components list has; symbolOnPageIsInstance checks that
    // a placed one has a different role.
    QCOMPARE(component->role(), 1);
    QCOMPARE(component->states().size(), 3);
    QStringList names;
    for (int local : {3, 4, 5}) {
        StyleObject *state = byGuid(tree, local);
        QVERIFY(state);
        QCOMPARE(state->kind(), int(StyleObjectKind::ComponentState));
        QCOMPARE(state->parent(), component);
        // The state id is stored twice, on the object and in the importer's record for the node.
        // Both must agree, because instances find their active state by this id.
        QCOMPARE(StyleComponentState::cast(state)->stateId(), importer.nodeRecords().value(packed(local)).stateId);
        names.append(state->name());
    }
    QCOMPARE(names, QStringList({QStringLiteral("State=Default"), QStringLiteral("State=Hover"),
                                 QStringLiteral("State=Pressed")}));
    // The variants share the component id of the group.
    const QUuid shared = importer.nodeRecords().value(packed(3)).componentId;
    QCOMPARE(component->componentId(), shared);
    QCOMPARE(importer.nodeRecords().value(packed(5)).componentId, shared);
}

void TestFigmaSymbols::symbolFrames_data()
{
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QSizeF>("frameSize");
    QTest::addColumn<bool>("clipping");
    QTest::addColumn<bool>("published");

    // Without isSymbolPublishable the component counts as published, and frameMaskDisabled set to
    // false turns clipping on.
    QTest::newRow("fixed, clipped, published by default")
        << QJsonObject{{QStringLiteral("frameMaskDisabled"), false}} << true << QSizeF(40, 20) << true << true;
    // resizeToFit wins over the mask flag: the same false value that clips in the row above has no
    // effect here. The empty size is a filler, as the test compares sizes only for framed states.
    QTest::newRow("resize to fit: no frame, no clipping")
        << QJsonObject{{QStringLiteral("resizeToFit"), true}, {QStringLiteral("frameMaskDisabled"), false}} << false
        << QSizeF() << false << true;
    // Width 40 - 4 - 6 = 30 and height 20 - 2 = 18; no bottom padding is given, so nothing more
    // comes off. frameMaskDisabled is left out as well, and the state is expected not to clip.
    QTest::newRow("paddings of the auto layout come off, not publishable")
        << QJsonObject{{QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")},
                       {QStringLiteral("stackPrimarySizing"), QStringLiteral("FIXED")},
                       {QStringLiteral("stackHorizontalPadding"), 4},
                       {QStringLiteral("stackPaddingRight"), 6},
                       {QStringLiteral("stackVerticalPadding"), 2},
                       {QStringLiteral("isSymbolPublishable"), false}}
        << true << QSizeF(30, 18) << false << false;
}

void TestFigmaSymbols::symbolFrames()
{
    QFETCH(QJsonObject, members);
    QFETCH(bool, framed);
    QFETCH(QSizeF, frameSize);
    QFETCH(bool, clipping);
    QFETCH(bool, published);

    // The symbol lives on an internal page, so nothing is placed for it.
    const QJsonArray nodes = pageWith({
        figmaNode(9, QStringLiteral("CANVAS"), QStringLiteral("Hidden"), 0, QStringLiteral("#"),
                  {{QStringLiteral("internalOnly"), true}}),
        symbol(3, QStringLiteral("Chip"), 9, QStringLiteral("a"), members),
        // Fills the area inside the paddings, so the auto layout leaves the
        // frame as it is.
        frame(4, QStringLiteral("Content"), 3, QStringLiteral("a"),
              {{QStringLiteral("size"), vec(30, 18)}, {QStringLiteral("transform"), translation(4, 2)}}),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    StyleComponentState *state = StyleComponentState::cast(byGuid(tree, 3));
    QVERIFY(state);
    QCOMPARE(state->name(), QStringLiteral("Chip"));
    QCOMPARE(state->isFrame(), framed);
    if (framed)
        QCOMPARE(state->size(), frameSize);
    QCOMPARE(state->isClipping(), clipping);
    // A symbol outside a state group still gets a component around its state, and both carry the
    // symbol's name.
    StyleComponent *component = StyleComponent::cast(state->parent());
    QCOMPARE(component->name(), QStringLiteral("Chip"));
    QCOMPARE(component->isPublished(), published);
    // The content hangs directly below the state, with no extra object for the symbol's frame in
    // between.
    QCOMPARE(byGuid(tree, 4)->parent(), state);
}

void TestFigmaSymbols::symbolOnPageIsInstance()
{
    // The symbol is on an ordinary page here, so the import has to produce two things from one
    // node: a master among the components and an instance of it where the symbol stood.
    const QJsonArray nodes = pageWith({symbol(3, QStringLiteral("Logo"), 1, QStringLiteral("a"))});
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    // Identities that no node supplies come from this generator. A repeatable one is needed for
    // the comparison of two imports further down.
    importer.setUuidGenerator(countingUuids());
    QVERIFY(importNodes(importer, tree, nodes));

    StyleObject *page = byGuid(tree, 1);
    QCOMPARE(page->childCount(), 1);
    StyleComponentMeta *placed = StyleComponentMeta::cast(page->childAt(0).data());
    QVERIFY(placed);
    StyleComponentMeta *master = StyleComponentMeta::cast(componentsOf(tree).value(0));
    QVERIFY(master);
    QCOMPARE(placed->componentId(), master->componentId());
    // Besides the equal ids, the link must resolve to the very same master object in the tree.
    QCOMPARE(placed->masterComponent(), master);
    QVERIFY(placed->role() != 1);
    QCOMPARE(placed->activeState()->stateId(), importer.nodeRecords().value(packed(3)).stateId);
    // The symbol's own uuid is its state's; the placed instance gets a made-up
    // one, and the master another one before it.
    QCOMPARE(byGuid(tree, 3)->parent(), master);
    QVERIFY(placed->uuid() != guidToUuid(3, 0));
    QVERIFY(placed->uuid() != master->uuid());

    // With the same source of made-up identities the import repeats exactly.
    StyleObjectTreeMeta again;
    FigmaImporter second(0, false, false, nullptr);
    // The second importer gets a newly made generator, so that its made-up uuids begin at the same
    // point as those of the first run.
    second.setUuidGenerator(countingUuids());
    QVERIFY(importNodes(second, again, nodes));
    // The lookup uses the uuid from the first tree, so it already fails if a single made-up
    // identity was handed out in another order.
    StyleComponentMeta *placedAgain = StyleComponentMeta::cast(again.object(again.find(placed->uuid())));
    QVERIFY(placedAgain);
    QCOMPARE(placedAgain->componentId(), placed->componentId());
    QCOMPARE(placedAgain->activeState()->stateId(), placed->activeState()->stateId());
    QVERIFY(again.object(again.find(master->uuid())));
}

void TestFigmaSymbols::missingSymbolMakesNothing()
{
    // No node has the guid 77. The import must still report success, leaving the page empty and no
    // object under the instance's own guid.
    const QJsonArray nodes = pageWith({instance(3, QStringLiteral("Ghost"), 1, QStringLiteral("a"), 77)});
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    QCOMPARE(byGuid(tree, 1)->childCount(), 0);
    QVERIFY(!byGuid(tree, 3));
}

void TestFigmaSymbols::overrides_data()
{
    QTest::addColumn<QJsonArray>("list");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<double>("opacity");

    // One entry changes four members of the object 21 at once. The rows below reuse it, each
    // placing a copy in its own array, so the later inserts do not reach back into rows already
    // added.
    QJsonObject change = override({21}, {{QStringLiteral("visible"), false},
                                         {QStringLiteral("opacity"), 0.5},
                                         {QStringLiteral("name"), QStringLiteral("Renamed")},
                                         {QStringLiteral("stackChildPrimaryGrow"), 1}});
    QTest::newRow("applied") << QJsonArray{change} << true << 0.5;
    // An entry lacking guidPath makes the whole list void, including the valid one before it. The
    // expected opacity is therefore the untouched 1.0.
    QTest::newRow("one without path cancels all")
        << QJsonArray{change, QJsonObject{{QStringLiteral("name"), QStringLiteral("Other")}}} << false << 1.0;
    // In contrast to the row above, a path to the unknown guid 99 costs only its own entry, and
    // the entry after it still takes effect.
    QTest::newRow("path leading nowhere is skipped")
        << QJsonArray{override({99}, {{QStringLiteral("name"), QStringLiteral("Lost")}}), change} << true << 0.5;
    // Out-of-range values are clamped to 0..1 instead of being rejected: 7 ends as 1.0, and -3
    // below as 0.0. The other members of the entry still apply.
    change.insert(QStringLiteral("opacity"), 7);
    QTest::newRow("opacity above one is one") << QJsonArray{change} << true << 1.0;
    change.insert(QStringLiteral("opacity"), -3);
    QTest::newRow("negative opacity is zero") << QJsonArray{change} << true << 0.0;
}

void TestFigmaSymbols::overrides()
{
    QFETCH(QJsonArray, list);
    QFETCH(bool, applied);
    QFETCH(double, opacity);

    QJsonArray nodes = pageWith({
        figmaNode(9, QStringLiteral("CANVAS"), QStringLiteral("Library"), 0, QStringLiteral("#"),
                  {{QStringLiteral("internalOnly"), true}}),
        symbol(20, QStringLiteral("Card"), 9, QStringLiteral("a"),
               {{QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")}}),
        frame(21, QStringLiteral("Inner"), 20, QStringLiteral("a")),
    });
    // Instances repeat the auto layout of their symbol.
    QJsonObject useNode = instance(30, QStringLiteral("Use"), 1, QStringLiteral("a"), 20, list);
    useNode.insert(QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL"));
    nodes.append(useNode);
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    StyleObject *use = byGuid(tree, 1)->childAt(0).data();
    QVERIFY(StyleComponentMeta::cast(use));
    // The overrides are checked on the instance's own copy of Inner. The next two checks make sure
    // it exists and is not the master's object, otherwise the comparisons would say nothing about
    // the instance.
    StyleObject *inner = inInstance(tree, use, 21);
    QVERIFY(inner);
    QVERIFY(inner != byGuid(tree, 21));
    const StyleShape *shape = StyleShape::cast(inner);
    // The flag applied drives three checks: the new name, the hidden state and the dropped width
    // constraint go together. Opacity has its own column because of the clamping rows.
    QCOMPARE(inner->name(), applied ? QStringLiteral("Renamed") : QStringLiteral("Inner"));
    QCOMPARE(shape->isVisible(), !applied);
    QCOMPARE(shape->opacity(), opacity);
    // Growing along the horizontal stack drops the fixed width.
    QCOMPARE(shape->constraint().constraintWidth(), !applied);
    // The master keeps its own values.
    const StyleShape *master = StyleShape::cast(byGuid(tree, 21));
    QCOMPARE(master->name(), QStringLiteral("Inner"));
    QVERIFY(master->isVisible());
    QVERIFY(master->constraint().constraintWidth());
}

void TestFigmaSymbols::textAndStrokeOverrides_data()
{
    QTest::addColumn<bool>("withLayoutSize");
    QTest::newRow("text with layout size") << true;
    QTest::newRow("text without layout size") << false;
}

void TestFigmaSymbols::textAndStrokeOverrides()
{
    QFETCH(bool, withLayoutSize);
    // Makes a paint list with one opaque solid color, the form used by strokePaints.
    auto solid = [](double r, double g, double b) {
        return QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("SOLID")},
                                      {QStringLiteral("color"), QJsonObject{{QStringLiteral("r"), r},
                                                                            {QStringLiteral("g"), g},
                                                                            {QStringLiteral("b"), b},
                                                                            {QStringLiteral("a"), 1}}}}};
    };
    QJsonObject textData{{QStringLiteral("characters"), QStringLiteral("Bye")}};
    // layoutSize is the only difference between the two rows; the changed characters are present
    // in both.
    if (withLayoutSize)
        textData.insert(QStringLiteral("layoutSize"), vec(80, 24));
    // Two entries with different targets in one list: the caption gets new text, the border a new
    // paint and weight. The other stroke members are left out on purpose for the checks at the
    // end.
    const QJsonArray overrides{
        override({22}, {{QStringLiteral("textData"), textData}}),
        override({23}, {{QStringLiteral("strokePaints"), solid(0, 0, 1)}, {QStringLiteral("strokeWeight"), 5}}),
    };
    // Text data and stroke members are not in the fixture schema: the
    // decoded canvas is given directly.
    const QJsonArray nodes = pageWith({
        figmaNode(9, QStringLiteral("CANVAS"), QStringLiteral("Library"), 0, QStringLiteral("#"),
                  {{QStringLiteral("internalOnly"), true}}),
        symbol(20, QStringLiteral("Label"), 9, QStringLiteral("a")),
        figmaNode(22, QStringLiteral("TEXT"), QStringLiteral("Caption"), 20, QStringLiteral("a"),
                  {{QStringLiteral("size"), vec(30, 12)},
                   {QStringLiteral("textData"), QJsonObject{{QStringLiteral("characters"), QStringLiteral("Hello")}}}}),
        figmaNode(23, QStringLiteral("ROUNDED_RECTANGLE"), QStringLiteral("Border"), 20, QStringLiteral("b"),
                  {{QStringLiteral("size"), vec(40, 20)},
                   {QStringLiteral("strokePaints"), solid(1, 0, 0)},
                   {QStringLiteral("strokeWeight"), 2},
                   {QStringLiteral("strokeCap"), QStringLiteral("ROUND")},
                   {QStringLiteral("strokeAlign"), QStringLiteral("INSIDE")},
                   {QStringLiteral("dashPattern"), QJsonArray{4, 2}}}),
        instance(30, QStringLiteral("Use"), 1, QStringLiteral("a"), 20, overrides),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.importCanvas(&tree, QJsonObject{{QStringLiteral("nodeChanges"), nodes}}));
    StyleObject *use = byGuid(tree, 1)->childAt(0).data();

    StyleText *master = static_cast<StyleText *>(byGuid(tree, 22));
    StyleObject *copy = inInstance(tree, use, 22);
    // The kind is checked first because the static_cast that follows does no check at run time.
    QVERIFY(copy && copy->kind() == StyleObjectKind::Text);
    StyleText *text = static_cast<StyleText *>(copy);
    QCOMPARE(text->text(), QStringLiteral("Bye"));
    QCOMPARE(master->text(), QStringLiteral("Hello"));
    // A layout size in the override turns the text into an area of 80 x 24. Without one, the new
    // text keeps the master's text frame, although the characters have changed.
    if (withLayoutSize)
        QCOMPARE(text->textFrame(), StyleTextFrame(StyleTextFrame::Area, 80, 24));
    else
        QCOMPARE(text->textFrame(), master->textFrame());

    // Both strokes are read after the import, so the master's width of 2 also shows that the
    // override did not write through to it.
    const StyleShapeStroke before = StyleShape::cast(byGuid(tree, 23))->stroke();
    const StyleShapeStroke after = StyleShape::cast(inInstance(tree, use, 23))->stroke();
    QCOMPARE(after.fill().color(), QColor(Qt::blue));
    QCOMPARE(after.width(), 5.0);
    QCOMPARE(before.width(), 2.0);
    // Cap, join, dash and alignment stay the master's.
    QCOMPARE(after.cap(), before.cap());
    QCOMPARE(after.join(), before.join());
    QCOMPARE(after.style(), before.style());
    QCOMPARE(after.alignType(), before.alignType());
    // Pins the master's cap to the ROUND given in the node. Without this, two strokes that both
    // fell back to a default cap would pass the comparison above.
    QCOMPARE(before.cap(), int(StyleShapeStroke::RoundCap));
}

void TestFigmaSymbols::overriddenSymbolSwitchesState()
{
    // Two levels of components: Toolbar contains an instance of Kind=A, and Bar, an instance of
    // Toolbar, swaps that inner one for Kind=B. Both kinds belong to one state group, so the swap
    // only has to change the active state of the nested instance.
    const QJsonArray nodes = pageWith({
        figmaNode(9, QStringLiteral("CANVAS"), QStringLiteral("Library"), 0, QStringLiteral("#"),
                  {{QStringLiteral("internalOnly"), true}}),
        frame(39, QStringLiteral("Btn"), 9, QStringLiteral("a"), {{QStringLiteral("isStateGroup"), true}}),
        symbol(40, QStringLiteral("Kind=A"), 39, QStringLiteral("a")),
        symbol(41, QStringLiteral("Kind=B"), 39, QStringLiteral("b")),
        symbol(50, QStringLiteral("Toolbar"), 9, QStringLiteral("b")),
        instance(51, QStringLiteral("Nested"), 50, QStringLiteral("a"), 40),
        instance(60, QStringLiteral("Bar"), 1, QStringLiteral("a"), 50,
                 {override({51}, {{QStringLiteral("overriddenSymbolID"), guidObject(41)}})}),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    const QUuid stateA = importer.nodeRecords().value(packed(40)).stateId;
    const QUuid stateB = importer.nodeRecords().value(packed(41)).stateId;

    // Looked up by its own guid, 51 is the nested instance inside the master, which has to stay on
    // Kind=A.
    StyleComponentMeta *nestedInMaster = StyleComponentMeta::cast(byGuid(tree, 51));
    QVERIFY(nestedInMaster);
    QCOMPARE(nestedInMaster->activeState()->stateId(), stateA);

    StyleObject *bar = byGuid(tree, 1)->childAt(0).data();
    // The nested instance inside Bar is reached through its inheritance from 51, and only this
    // copy may show Kind=B.
    StyleComponentMeta *nested = StyleComponentMeta::cast(inInstance(tree, bar, 51));
    QVERIFY(nested);
    QCOMPARE(nested->activeState()->stateId(), stateB);
}

void TestFigmaSymbols::selfReference()
{
    // Symbol 70 contains an instance of itself, which could never be expanded to an end. The
    // positions matter: children are taken from the highest string to the lowest, so Box at "c"
    // and Dot at "b" already exist when the reference at "a" is met.
    const QJsonArray nodes = pageWith({
        figmaNode(9, QStringLiteral("CANVAS"), QStringLiteral("Library"), 0, QStringLiteral("#"),
                  {{QStringLiteral("internalOnly"), true}}),
        symbol(70, QStringLiteral("Loop"), 9, QStringLiteral("a")),
        frame(71, QStringLiteral("Box"), 70, QStringLiteral("c")),
        frame(73, QStringLiteral("Dot"), 70, QStringLiteral("b")),
        instance(72, QStringLiteral("LoopRef"), 70, QStringLiteral("a"), 70),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    StyleObject *group = byGuid(tree, 72);
    QVERIFY(group);
    // The reference ends as a plain group rather than a component, which breaks the cycle. It
    // keeps the uuid, name and parent that its node gives.
    QCOMPARE(group->kind(), int(StyleObjectKind::Group));
    QCOMPARE(group->name(), QStringLiteral("LoopRef"));
    QCOMPARE(group->parent(), byGuid(tree, 70));
    // Copies of what the state held when the reference was met, in reverse.
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->childAt(0).data()->name(), QStringLiteral("Dot"));
    QCOMPARE(group->childAt(1).data()->name(), QStringLiteral("Box"));
    // The children are copies with their own identity; the originals stay where they are in the
    // state.
    QVERIFY(group->childAt(0).data() != byGuid(tree, 73));
    QVERIFY(IStyleFrame::cast(group)->isFrame());
    QCOMPARE(IStyleFrame::cast(group)->size(), QSizeF(40, 20));
}

void TestFigmaSymbols::fixedInstanceOfHuggingMaster_data()
{
    QTest::addColumn<QString>("primarySizing");
    QTest::addColumn<QString>("counterSizing");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("painted");

    // The primary axis is the row's width and the counter axis its height, as the stack is
    // horizontal. An axis set to FIXED takes the node's size; a hugging one is measured from the
    // content.
    const QString fixed = QStringLiteral("FIXED");
    const QString hug = QStringLiteral("RESIZE_TO_FIT_WITH_IMPLICIT_SIZE");
    QTest::newRow("fixed both ways") << fixed << fixed << QSizeF(200, 48) << QSizeF(200, 48);
    // Only the width is the instance's own, 120. The height of 32 equals the hugged height, so it
    // is the same by either rule.
    QTest::newRow("fixed along the row") << fixed << hug << QSizeF(120, 32) << QSizeF(120, 32);
    QTest::newRow("fixed across the row") << hug << fixed << QSizeF(72, 40) << QSizeF(72, 40);
    // Hugging, the content decides whatever size the node gives.
    QTest::newRow("hugging like its master") << hug << hug << QSizeF(200, 48) << QSizeF(72, 32);
}

void TestFigmaSymbols::fixedInstanceOfHuggingMaster()
{
    QFETCH(QString, primarySizing);
    QFETCH(QString, counterSizing);
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, painted);

    auto solid = [](double r, double g, double b) {
        return QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("SOLID")},
                                      {QStringLiteral("color"), QJsonObject{{QStringLiteral("r"), r},
                                                                            {QStringLiteral("g"), g},
                                                                            {QStringLiteral("b"), b},
                                                                            {QStringLiteral("a"), 1}}}}};
    };
    // A button: a 40 x 16 label inside paddings of 16 and 8, hugged to 72 x 32.
    const QJsonObject stack{{QStringLiteral("stackMode"), QStringLiteral("HORIZONTAL")},
                            {QStringLiteral("stackHorizontalPadding"), 16},
                            {QStringLiteral("stackPaddingRight"), 16},
                            {QStringLiteral("stackVerticalPadding"), 8},
                            {QStringLiteral("stackPaddingBottom"), 8}};
    // Master and instance start from the same stack members and then differ in sizing modes and
    // size. The master hugs in both directions in every row.
    QJsonObject master = stack;
    master.insert(QStringLiteral("stackPrimarySizing"), QStringLiteral("RESIZE_TO_FIT_WITH_IMPLICIT_SIZE"));
    master.insert(QStringLiteral("stackCounterSizing"), QStringLiteral("RESIZE_TO_FIT_WITH_IMPLICIT_SIZE"));
    master.insert(QStringLiteral("size"), vec(72, 32));
    master.insert(QStringLiteral("fillPaints"), solid(0, 0, 1));
    // The instance gets no fill of its own. The blue that is looked for in the painted image can
    // only come from the master.
    QJsonObject use = instance(30, QStringLiteral("Use"), 1, QStringLiteral("a"), 20);
    for (auto it = stack.constBegin(); it != stack.constEnd(); ++it)
        use.insert(it.key(), it.value());
    use.insert(QStringLiteral("stackPrimarySizing"), primarySizing);
    use.insert(QStringLiteral("stackCounterSizing"), counterSizing);
    // Replaces the 40 x 20 that instance() put in.
    use.insert(QStringLiteral("size"), vec(size.width(), size.height()));
    const QJsonArray nodes = pageWith({
        figmaNode(9, QStringLiteral("CANVAS"), QStringLiteral("Library"), 0, QStringLiteral("#"),
                  {{QStringLiteral("internalOnly"), true}}),
        symbol(20, QStringLiteral("Button"), 9, QStringLiteral("a"), master),
        figmaNode(21, QStringLiteral("ROUNDED_RECTANGLE"), QStringLiteral("Label"), 20, QStringLiteral("a"),
                  {{QStringLiteral("size"), vec(40, 16)},
                   {QStringLiteral("transform"), translation(16, 8)},
                   {QStringLiteral("fillPaints"), solid(1, 0, 0)}}),
        use,
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    StyleObject *placed = byGuid(tree, 1)->childAt(0).data();
    QVERIFY(StyleComponentMeta::cast(placed));
    QCOMPARE(placed->rect().size(), painted);
    // The master keeps hugging.
    QCOMPARE(byGuid(tree, 20)->parent()->rect().size(), QSizeF(72, 32));

    // Laid out again, the instance keeps its size.
    StyleShape::cast(placed)->setRect(QRectF(QPointF(0, 0), painted));
    // A fixed size that lived only in the rect would be lost when the layout runs again, with the
    // instance shrinking back to its content.
    QCOMPARE(placed->rect().size(), painted);

    // Larger than the biggest case of 200 x 48, so that the probes 3 pixels outside the button
    // still fall within the image.
    QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. The alpha checks below need a transparent start.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        // Moves the instance's corner to the image origin, so the pixel coordinates below are
        // relative to the button.
        painter.translate(-StyleShape::cast(placed)->position());
        StyleObjectPainter(&tree).paintChildren(&painter, {placed}, QRegion(0, 0, 240, 80));
    }
    // The label sits inside the paddings, the button's fill reaches its far
    // corner, and nothing is painted beyond it.
    QCOMPARE(image.pixel(20, 10), qRgb(255, 0, 0));
    // For 72 x 32 this is the pixel (69, 29), which lies in the padding: the label ends at 56 and
    // 24. So the fill is seen here, and only if it spans the full size.
    QCOMPARE(image.pixel(int(painted.width()) - 3, int(painted.height()) - 3), qRgb(0, 0, 255));
    // With a width of 72 this reads x = 75. Any paint there would mean that the fill or the frame
    // is larger than the expected size.
    QCOMPARE(qAlpha(image.pixel(int(painted.width()) + 3, 10)), 0);
    QCOMPARE(qAlpha(image.pixel(10, int(painted.height()) + 3)), 0);
}

void TestFigmaSymbols::pageSplitting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<QStringList>("artboards");

    // After a split each top frame becomes an artboard named after page and frame, joined by an
    // underscore. The order is part of the expectation: Login at position "b" precedes Home at
    // "a", and Workspace comes first, while it is last when the page is kept.
    const QStringList split{QStringLiteral("Workspace"), QStringLiteral("Screens_Login"),
                            QStringLiteral("Screens_Home")};
    const QStringList kept{QStringLiteral("Screens"), QStringLiteral("Workspace")};
    QTest::newRow("mode 0 keeps the page") << 0 << true << kept;
    // The workspace artboard is in the list too, so a file with one page has
    // two entries there.
    QTest::newRow("mode 1 counts the workspace: kept") << 1 << true << kept;
    QTest::newRow("mode 2: split") << 2 << true << split;
    // Mode 2 alone is not enough. The top frames must also clip, otherwise they stay content of
    // the page's artboard.
    QTest::newRow("mode 2, unclipped frames: kept") << 2 << false << kept;
}

void TestFigmaSymbols::pageSplitting()
{
    QFETCH(int, mode);
    QFETCH(bool, clipped);
    QFETCH(QStringList, artboards);

    // The flag is stored the other way round: a clipped frame has frameMaskDisabled set to false.
    const QJsonObject members{{QStringLiteral("size"), vec(320, 480)},
                              {QStringLiteral("frameMaskDisabled"), !clipped}};
    QJsonObject home = members;
    // Home is moved 400 to the right, clear of Login with its width of 320.
    home.insert(QStringLiteral("transform"), translation(400, 0));
    const QJsonArray nodes = pageWith({
        frame(2, QStringLiteral("Login"), 1, QStringLiteral("b"), members),
        frame(3, QStringLiteral("Home"), 1, QStringLiteral("a"), home),
        frame(4, QStringLiteral("Field"), 2, QStringLiteral("a")),
    }, QStringLiteral("Screens"));
    StyleObjectTreeMeta tree;
    // The first constructor argument is the mode under test; the other tests pass 0, which leaves
    // pages whole.
    FigmaImporter importer(mode, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    QStringList names;
    StyleObject *container = tree.object(tree.artboards());
    for (int i = 0; i < container->childCount(); ++i)
        names.append(container->childAt(i).data()->name());
    QCOMPARE(names, artboards);
    // Three names occur only in the split row. The checks inside use fixed indexes that would mean
    // other artboards when the page is kept.
    if (artboards.size() == 3) {
        // Neither the page nor the Login frame survives under the uuid of its node; the artboard
        // that takes the frame's place has a different one.
        QVERIFY(!byGuid(tree, 1));
        QVERIFY(!byGuid(tree, 2));
        StyleObject *login = container->childAt(1).data();
        // Field keeps its own uuid and moves up to be a direct child of the new artboard.
        QCOMPARE(byGuid(tree, 4)->parent(), login);
        // Placement then fits every artboard to its content (Field, 10 x 10).
        QCOMPARE(StyleShapeContainer::cast(login)->frameWidth(), 10.0);
        QCOMPARE(StyleShapeContainer::cast(login)->frameHeight(), 10.0);
        // The Home frame had no children, and the frame itself does not reappear as content of its
        // artboard.
        QCOMPARE(container->childAt(2).data()->childCount(), 0);
    }
}

// Provides main() with an application object. The moc output has to be included after it because
// the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestFigmaSymbols)
#include "tst_figmasymbols.moc"
