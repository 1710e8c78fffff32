/*
 * Tests how a component behaves as a front for its active state: which state is active, where
 * appearance, frame and size values are stored, and which change reports reach a listener. Before
 * a test runs, a fresh tree is attached to the shared listener, and a helper fills a component
 * with named states and empties the log. The test then makes an edit, takes the log as text and
 * compares it with the exact expected sequence, then reads the model back. Taking or clearing the
 * log between steps matters, because reports left over from setup would otherwise show up in the
 * next comparison.
 */
#include "RecordingListener.h"

#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleRect.h"

#include <QTest>

namespace {

// Only the reports about a component's active state.
QStringList activeStateReports(const QStringList &log)
{
    // The leading comma and closing parenthesis make this match the whole mask.
    // "objectChanged(component,0x200000000)" is kept, while a report whose mask has further bits,
    // such as 0x200000008, is dropped. The order of the log is preserved.
    return log.filter(QStringLiteral(",0x200000000)"));
}

} // namespace

class tst_Components : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row, so
    // the four rows of removingStates() do not share a tree.
    void init();
    void cleanup();

    void newComponent();
    void firstStateBecomesActive();
    void insertBeforeActiveReports();
    void removingStates_data();
    void removingStates();
    void onlyStatesAreChildren();
    void appearanceIsTheActiveStates();
    void paddingsReportNested();
    void frameAndSizeFollowActiveState();
    void setActiveStateIndex();
    void copyFromKeepsActiveIndexAndPublished();
    void removalLocksActiveState();
    void stateQueries();

private:
    // Shares its name with a test slot but is not declared as a slot, so Qt Test does not run it.
    // The argument is what selects this overload.
    StyleComponent *newComponent(int states);

    // The tree holds a pointer to this listener, so the listener has to outlive the tree. As a
    // member it does: cleanup() deletes the tree first.
    RecordingListener m_listener;
    RecordingTree *m_tree = nullptr;
};

void tst_Components::init()
{
    // Assigning a new value drops what the previous test left in the listener while its address,
    // which the new tree receives, stays the same.
    m_listener = RecordingListener();
    m_tree = new RecordingTree(&m_listener);
    // The result is not needed. Asking for the root before the clear keeps anything reported by
    // that first access out of the test's log.
    m_tree->root();
    m_listener.clear();
}

void tst_Components::cleanup()
{
    // Runs even when a failed QCOMPARE has returned early from the test, so tests need no tree
    // teardown of their own.
    delete m_tree;
    m_tree = nullptr;
}

// A component in the components container with states named s0, s1, ...
StyleComponent *tst_Components::newComponent(int states)
{
    // The null ids are deliberate input for the tests: componentId() and stateId() are later
    // expected to be null.
    auto *component = StyleComponent::cast(m_tree->createComponent(QUuid(), m_tree->components(), QUuid()));
    m_listener.alias(component, QStringLiteral("component"));
    for (int i = 0; i < states; ++i) {
        // The first state created becomes the active one, so for any count above zero the tests
        // start with s0 active at index 0.
        StyleComponentState *state = component->createState(QUuid(), QUuid());
        state->setName(QStringLiteral("s%1").arg(i));
        m_listener.alias(state, state->name());
    }
    // Creating and naming the states is itself reported. Clearing here lets callers compare the
    // log with only their own edits.
    m_listener.clear();
    return component;
}

void tst_Components::newComponent()
{
    StyleComponent *component = newComponent(0);
    QCOMPARE(component->activeStateIndex(), -1);
    QVERIFY(!component->activeState());
    QVERIFY(component->isPublished());
    QCOMPARE(component->role(), 0);
    QVERIFY(component->componentId().isNull());

    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(component);
    QCOMPARE(appearance, static_cast<IStyleShapeAppearance *>(component));
    QCOMPARE(int(appearance->composition()), 0);
    QCOMPARE(appearance->opacity(), 1.0);
    QVERIFY(appearance->fill() == StyleShapeFill());
    const StyleShapeStroke &stroke = appearance->stroke();
    // A sum of 0 stands for four separate checks: as long as no enum value is negative, each of
    // them has to be 0.
    QCOMPARE(stroke.style() + stroke.alignType() + stroke.cap() + stroke.join(), 0);
    QCOMPARE(stroke.width(), 1.0);
    QCOMPARE(stroke.miterLimit(), 1.0);

    IStyleFrame *frame = IStyleFrame::cast(component);
    QVERIFY(!frame->isFrame() && !frame->isClipping() && !frame->isContentAware());
    QVERIFY(!frame->size().isValid());
    QCOMPARE(frame->paddings(), StyleShapePaddings());
    QCOMPARE(IStyleClient::cast(component)->clientRect(), QRectF());
    // With no active state there are no paddings or size to adjust against, so the answer is an
    // invalid size and not the 10 x 10 passed in.
    QVERIFY(!component->adjustedSize(QSizeF(10, 10)).isValid());
    QVERIFY(component->rect().isEmpty());
    QVERIFY(!StyleLayoutSupport::layoutOf(component, true));

    // Without a state the setters have nowhere to go.
    appearance->setOpacity(0.5);
    frame->setFrame(true);
    frame->setPaddings(StyleShapePaddings(1, 1, 1, 1));
    // The three setters are silent no-ops: nothing is reported, and the getter below still answers
    // the default opacity.
    QCOMPARE(m_listener.take(), QStringList());
    QCOMPARE(appearance->opacity(), 1.0);
}

void tst_Components::firstStateBecomesActive()
{
    StyleComponent *component = newComponent(0);
    StyleComponentState *first = component->createState(QUuid(), QUuid());
    QCOMPARE(activeStateReports(m_listener.take()), QStringList({"objectAboutToChange(component,0x200000000)",
                                                                  "objectChanged(component,0x200000000)"}));
    QCOMPARE(component->activeState(), first);
    QCOMPARE(component->activeStateIndex(), 0);
    QVERIFY(first->isActive());

    StyleComponentState *second = component->createState(QUuid(), QUuid());
    // The second state is added behind the active one, so neither the active state nor its index
    // changes and no active state report is due.
    QCOMPARE(activeStateReports(m_listener.take()), QStringList());
    QCOMPARE(component->activeState(), first);
    QVERIFY(!second->isActive());
}

void tst_Components::insertBeforeActiveReports()
{
    StyleComponent *component = newComponent(2);
    StyleComponentState *active = component->activeState();
    QCOMPARE(active->name(), QStringLiteral("s0"));

    // The last argument is the position. Inserting at 0 pushes the active s0 from index 0 to 1.
    // The same object stays active, yet the report pair is still expected because the index is
    // part of what listeners follow.
    m_tree->create(QUuid(), QUuid(), StyleObjectKind::ComponentState, StyleObjectRef(component), 0);
    QCOMPARE(activeStateReports(m_listener.take()), QStringList({"objectAboutToChange(component,0x200000000)",
                                                                  "objectChanged(component,0x200000000)"}));
    QCOMPARE(component->activeState(), active);
    QCOMPARE(component->activeStateIndex(), 1);
    QCOMPARE(component->count(), 3);
}

void tst_Components::removingStates_data()
{
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("removed");
    // Name of the state that is active afterwards; an empty string means there is none.
    QTest::addColumn<QString>("expected");
    // Counts single reports, so one change of the active state gives 2: the one before and the one
    // after.
    QTest::addColumn<int>("reports");

    // Removing s1 at index 1 falls back to its predecessor s0.
    QTest::newRow("the active second of three") << 3 << 1 << 1 << QStringLiteral("s0") << 2;
    // s2 stays active but moves from index 2 to 1, which is reported like a switch.
    QTest::newRow("one before the active") << 3 << 2 << 0 << QStringLiteral("s2") << 2;
    // Removing s2 leaves the active s0 at index 0, so nothing about it is reported.
    QTest::newRow("one after the active") << 3 << 0 << 2 << QStringLiteral("s0") << 0;
    QTest::newRow("the only state") << 1 << 0 << 0 << QString() << 2;
}

void tst_Components::removingStates()
{
    QFETCH(int, states);
    QFETCH(int, active);
    QFETCH(int, removed);
    QFETCH(QString, expected);
    QFETCH(int, reports);

    StyleComponent *component = newComponent(states);
    // Done before the clear, so that the reports of choosing the start state are not counted with
    // those of the removal.
    component->setActiveState(component->state(active));
    m_listener.clear();

    m_tree->remove(StyleObjectRef(component->state(removed)));
    QCOMPARE(activeStateReports(m_listener.take()).size(), reports);
    QCOMPARE(component->count(), states - 1);
    StyleComponentState *now = component->activeState();
    QCOMPARE(now ? now->name() : QString(), expected);
    if (!now)
        QCOMPARE(component->activeStateIndex(), -1);
}

void tst_Components::onlyStatesAreChildren()
{
    StyleComponent *component = newComponent(2);
    IStyleObjectContainer *list = IStyleObjectContainer::cast(component);
    // A shape that belongs elsewhere in the tree, used to show that the container interface turns
    // away anything that is not a state.
    auto *rect = static_cast<StyleRect *>(m_tree->createRect(QUuid(), m_tree->artboards()));

    QCOMPARE(list->append(rect), -1);
    QCOMPARE(list->insert(0, rect), -1);
    QVERIFY(!list->remove(rect));
    QCOMPARE(list->indexOf(rect), -1);
    QCOMPARE(list->append(nullptr), -1);
    // Both indexes are valid here, so the -1 comes from the ban on reordering and not from a range
    // check.
    QCOMPARE(list->move(0, 1), -1);

    // Re-parenting a shape into a component leaves it without a parent.
    QVERIFY(rect->setParent(component, -1));
    // setParent() answered true because the rectangle did leave its old parent; the result does
    // not say that the new parent took it in.
    QVERIFY(!rect->parent());
    QCOMPARE(component->count(), 2);
    // States cannot be reordered.
    QVERIFY(!component->state(1)->setParent(component, 0));
    QCOMPARE(component->state(0)->name(), QStringLiteral("s0"));
    // The rectangle no longer hangs below any container, so it is removed here by its own
    // reference.
    m_tree->remove(StyleObjectRef(rect));
}

void tst_Components::appearanceIsTheActiveStates()
{
    StyleComponent *component = newComponent(2);
    StyleComponentState *state = component->activeState();

    component->setOpacity(0.25);
    // The setter on the component writes to the active state, and only s0 reports. Contrast this
    // with paddings, where the component reports as well.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(s0,0x8)", "objectChanged(s0,0x8)"}));
    QCOMPARE(state->opacity(), 0.25);
    QCOMPARE(component->opacity(), 0.25);

    component->setCorners(StyleShapeCorners(3, 0, 0, 0));
    QCOMPARE(m_listener.take(),
             QStringList({"objectAboutToChange(s0,0x40000000)", "objectChanged(s0,0x40000000)"}));
    QCOMPARE(IStyleRoundedShape::cast(component)->corners().radiusTopLeft(), 3.0);

    // Switching the state switches what the component shows.
    component->setActiveState(component->state(1));
    // s1 still has the defaults, since the edits above were stored in s0 alone and are not spread
    // to the other states.
    QCOMPARE(component->opacity(), 1.0);
    QCOMPARE(component->corners(), StyleShapeCorners());

    // The component's own theme links stay empty: its looks live in its states.
    QVERIFY(!component->hasLinks());
}

void tst_Components::paddingsReportNested()
{
    StyleComponent *component = newComponent(1);
    StyleComponentState *state = component->activeState();
    state->setFrame(true);
    state->setSize(QSizeF(100, 50));
    QCOMPARE(component->rect(), QRectF(0, 0, 100, 50));
    m_listener.clear();

    component->setPaddings(StyleShapePaddings(10, 10, 10, 10));
    // The component's pair encloses the state's pair. A listener on the component is told before
    // the state changes and again once the state is done, because the paddings alter the
    // component's own rectangle.
    QCOMPARE(m_listener.take(), QStringList({
                                    "objectAboutToChange(component,0x20000000)",
                                    "objectAboutToChange(s0,0x20000000)",
                                    "objectChanged(s0,0x20000000)",
                                    "objectChanged(component,0x20000000)",
                                }));
    // The content keeps its size; the component grows around it.
    QCOMPARE(component->rect(), QRectF(0, 0, 120, 70));
    // The paddings set the lower limit: 50 x 40 exceeds 10 + 10 both ways and passes unchanged,
    // while 5 x 5 is raised to 20 x 20.
    QCOMPARE(component->adjustedSize(QSizeF(50, 40)), QSizeF(50, 40));
    QCOMPARE(component->adjustedSize(QSizeF(5, 5)), QSizeF(20, 20));

    // The state alone stores the paddings and resizes nothing itself.
    state->setPaddings(StyleShapePaddings());
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(s0,0x20000000)", "objectChanged(s0,0x20000000)"}));
    // The stored size never included the paddings, so it is 100 x 50 with them and without them.
    QCOMPARE(state->size(), QSizeF(100, 50));
}

void tst_Components::frameAndSizeFollowActiveState()
{
    StyleComponent *component = newComponent(2);
    m_listener.alias(component->state(1), QStringLiteral("s1"));

    // Through the active state's layout, which also fixes the frame size.
    component->setFrame(true);
    // One call gives two pairs, first for the frame flag and then for the size; the order is part
    // of the check.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(s0,0x8000000)", "objectChanged(s0,0x8000000)",
                                              "objectAboutToChange(s0,0x10000000)",
                                              "objectChanged(s0,0x10000000)"}));
    QVERIFY(component->isFrame());
    component->setSize(QSizeF(100, 50));
    component->state(1)->setFrame(true);
    component->state(1)->setSize(QSizeF(60, 30));
    // The inactive s1 has its own frame of 60 x 30, which must not show through while s0 is
    // active.
    QCOMPARE(component->rect(), QRectF(0, 0, 100, 50));

    // A resize goes to the active state, paddings taken off.
    component->setPaddings(StyleShapePaddings(5, 0, 5, 0));
    component->setRect(QRectF(0, 0, 80, 40));
    // The first and third paddings are horizontal: 80 - 5 - 5 = 70 for the width, and the height
    // stays 40. Reading the rectangle adds them back and gives 80 x 40 again.
    QCOMPARE(component->state(0)->size(), QSizeF(70, 40));
    QCOMPARE(component->rect(), QRectF(0, 0, 80, 40));

    component->setActiveState(component->state(1));
    // s1 has no paddings, so its rectangle and its size agree; those of s0 do not carry over.
    QCOMPARE(component->rect(), QRectF(0, 0, 60, 30));
    QCOMPARE(component->size(), QSizeF(60, 30));
    m_listener.clear();

    // Turning the frame off drops the frame size too.
    component->setFrame(false);
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(s1,0x8000000)", "objectChanged(s1,0x8000000)",
                                              "objectAboutToChange(s1,0x10000000)", "objectChanged(s1,0x10000000)"}));
    QVERIFY(!component->size().isValid());
}

void tst_Components::setActiveStateIndex()
{
    StyleComponent *component = newComponent(3);
    // Index 0 is already active, 7 is past the three states and -1 names none. All are ignored
    // without a report; an index is not clamped, and -1 does not deselect.
    component->setActiveStateIndex(0);
    component->setActiveStateIndex(7);
    component->setActiveStateIndex(-1);
    QCOMPARE(m_listener.take(), QStringList());

    component->beginUpdate();
    component->setActiveStateIndex(2);
    component->endUpdate();
    // An update bracket around the switch neither suppresses nor repeats the pair.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(component,0x200000000)",
                                              "objectChanged(component,0x200000000)"}));
    QCOMPARE(component->activeState()->name(), QStringLiteral("s2"));
    QVERIFY(!component->isChangingActiveState());

    // Listeners see the flag while the switch is reported.
    m_listener.probe = [component](StyleObject *) { return QString::number(component->isChangingActiveState()); };
    component->setActiveStateIndex(1);
    // The probe's result is appended in brackets. Both reports show 1, so the flag is raised
    // before the first and lowered only after the second.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(component,0x200000000) [1]",
                                              "objectChanged(component,0x200000000) [1]"}));
}

void tst_Components::copyFromKeepsActiveIndexAndPublished()
{
    StyleComponent *source = newComponent(3);
    source->setActiveState(source->state(2));
    source->setPublished(false);
    StyleComponent *target = newComponent(3);
    // The target still has s0 active and is published, so it differs from the source in both
    // respects.
    QVERIFY(!target->equals(*source));

    target->copyFrom(*source, 0);
    QCOMPARE(target->activeStateIndex(), 2);
    QVERIFY(!target->isPublished());
    // The active index and the published flag travel with the copy. The flag counts in equals(),
    // as flipping it below makes the two differ again.
    QVERIFY(target->equals(*source));

    target->setPublished(true);
    QVERIFY(!target->equals(*source));

    // The tree's assign reports the whole copy as one change.
    m_listener.alias(target, QStringLiteral("target"));
    m_listener.clear();
    m_tree->assign(target, source, StyleObjectProperty::Name);
    // The mask reported is the one passed to assign(), here 0x1 for the name. It does not limit
    // the copy: the published flag is taken over too.
    QCOMPARE(m_listener.take(), QStringList({"objectAboutToChange(target,0x1)", "objectChanged(target,0x1)"}));
    QVERIFY(!target->isPublished());
}

void tst_Components::removalLocksActiveState()
{
    StyleComponent *component = newComponent(3);
    component->setActiveState(component->state(1));
    StyleObject *child = m_tree->createRect(QUuid(), StyleObjectRef(component->state(1)));
    m_listener.alias(child, QStringLiteral("rect"));
    m_listener.clear();

    m_tree->remove(StyleObjectRef(component));
    // Removal goes depth first: the states in order, a state's children before the state, and the
    // component last. No active state report appears even though the active s1 goes and removing
    // s0 would shift its index; removing such states singly does report.
    QCOMPARE(m_listener.take(), QStringList({
                                    "objectAboutToBeRemoved(s0)",
                                    "objectRemoved(s0,component)",
                                    "objectAboutToBeRemoved(rect)",
                                    "objectRemoved(rect,s1)",
                                    "objectAboutToBeRemoved(s1)",
                                    "objectRemoved(s1,component)",
                                    "objectAboutToBeRemoved(s2)",
                                    "objectRemoved(s2,component)",
                                    "objectAboutToBeRemoved(component)",
                                    "objectRemoved(component,Components)",
                                }));
}

void tst_Components::stateQueries()
{
    StyleComponent *component = newComponent(2);
    StyleComponentState *first = component->state(0);
    StyleComponentState *second = component->state(1);

    QCOMPARE(component->stateCount(), 2);
    QCOMPARE(component->stateName(1), QStringLiteral("s1"));
    QCOMPARE(component->stateIndex(second), 1);
    QCOMPARE(component->stateIndex(nullptr), -1);
    QVERIFY(component->isDefaultState(first));
    QVERIFY(!component->isDefaultState(second));
    QCOMPARE(component->defaultState(), first);
    QVERIFY(!component->inUnlinkedComponent());
    QVERIFY(first->stateId().isNull());
    // A null id is a valid key and finds the first state, whose own id is null. An id that matches
    // nothing gives -1 from the index lookup.
    QCOMPARE(StyleComponent::stateById(component, QUuid()), first);
    QCOMPARE(StyleComponent::indexOfStateId(component, QUuid::createUuid()), -1);
    // A null component is accepted and yields no state.
    QVERIFY(!StyleComponent::stateById(nullptr, QUuid()));
    QCOMPARE(component->indexOf(second), 1);
    QCOMPARE(component->childAt(1).data(), second);
    QVERIFY(component->childAt(2).isNull());
    QCOMPARE(first->frameObject(), component);

    // A state's children answer the component as their frame parent.
    StyleObject *rect = m_tree->createRect(QUuid(), StyleObjectRef(first));
    // The state between the two is skipped: the rectangle's parent is the state, but its frame
    // parent is the component that shows it.
    QCOMPARE(rect->frameParent(), component);
}

// The test class is declared in a source file and uses Q_OBJECT, so the moc output has to be
// included after it for the program to link.
QTEST_MAIN(tst_Components)
#include "tst_components.moc"
