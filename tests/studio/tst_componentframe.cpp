#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleObject.h"
#include "studio/ComboBoxEdit.h"
#include "studio/ComponentFrame.h"
#include "studio/VHComponentPreview.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// A document window over "Board" holding the rectangle "Box" and an
// instance of the component "Badge"; the component is open for editing, so
// the workspace holds its linked instance. It has three states, "State 2"
// active.
struct Window : StudioTest::CanvasFixture
{
    Window()
    {
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(20, 20, 60, 40), Qt::red);
        StyleObject *shape = addShape(StyleObjectKind::Rect, board, QStringLiteral("Badge"),
                                      QRectF(100, 80, 40, 20), Qt::blue);
        document->beginCommand(33, QStringLiteral("Badge"));
        document->makeComponent(StyleObjectRef(shape));
        document->endCommand(false);
        master = document->componentRepository()->componentAt(0).data();
        document->beginCommand(35, QStringLiteral("Badge"));
        instance = document->componentRepository()->editComponent(0).data();
        document->endCommand(false);
        name = instance->name();
        for (int i = 0; i < 2; ++i) {
            document->beginCommand(30, QStringLiteral("Badge"));
            document->componentRepository()->addState(StyleObjectRef(instance));
            document->endCommand(false);
        }
        showWindow(QSize(1000, 800), WaitFor::Active);
        properties = panel->propertyPanel();
        frame = properties->componentFrame();
    }

    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < frame->statesBox()->count(); ++i)
            items.append(frame->statesBox()->itemText(i));
        return items;
    }
    QStringList stateNames(StyleObject *component) const
    {
        QStringList names;
        for (int i = 0; i < document->stateCount(StyleObjectRef(component)); ++i)
            names.append(document->stateName(StyleObjectRef(component), i));
        return names;
    }
    int steps() const { return document->history()->index(); }
    QString lastStep() const
    {
        const IHistoryCommand *command = document->history()->undoCommand();
        return command ? command->text() : QString();
    }

    StyleObject *box = nullptr;
    StyleObject *master = nullptr;
    StyleObject *instance = nullptr;
    QString name;
    VHDocumentPropertyPanel *properties = nullptr;
    ComponentFrame *frame = nullptr;
};

QList<VHComponentPreview *> previews()
{
    QList<VHComponentPreview *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<VHComponentPreview *>(widget))
            found.append(preview);
    }
    return found;
}

} // namespace

class tst_ComponentFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StudioTest::installMessageHandler(); }
    void cleanup() { StudioTest::checkMessages(); }

    void roles_data();
    void roles();
    void stateEdits_data();
    void stateEdits();
    void renameOnReturn();
    void play();
    void editMaster();
    void stateChangeRefreshesComponent();
};

void tst_ComponentFrame::roles_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("master") << false;
    QTest::newRow("linked instance") << true;
}

// A master is edited on the canvas; a linked instance has its states
// added, removed and renamed here. Showing either emits no state change.
void tst_ComponentFrame::roles()
{
    QFETCH(bool, linked);
    Window w;
    QVERIFY(w.frame);
    StyleObject *component = linked ? w.instance : w.master;
    QCOMPARE(StyleComponent::cast(component)->role(), linked ? 2 : 1);

    QSignalSpy changed(w.frame, &ComponentFrame::stateChanged);
    w.properties->setObject(w.box);
    QVERIFY(w.frame->isHidden());
    QVERIFY(w.listed().isEmpty());
    w.properties->setObject(component);
    QVERIFY(!w.frame->isHidden());
    QCOMPARE(w.listed(), w.stateNames(component));
    QCOMPARE(w.listed().size(), 3);
    QCOMPARE(w.listed().first(), component->name()); // the default state has no name
    QCOMPARE(w.frame->statesBox()->currentIndex(), w.document->activeStateIndex(StyleObjectRef(component)));
    QCOMPARE(w.frame->addButton()->isHidden(), !linked);
    QCOMPARE(w.frame->removeButton()->isHidden(), !linked);
    QCOMPARE(w.frame->editButton()->isHidden(), linked);
    QCOMPARE(w.frame->statesBox()->isEditable(), linked);
    w.properties->objectChanged(component);
    QCOMPARE(changed.count(), 0);

    // Back and forth between the roles keeps one working line edit.
    w.properties->setObject(linked ? w.master : w.instance);
    QCOMPARE(w.frame->statesBox()->isEditable(), !linked);
    w.properties->setObject(component);
    QCOMPARE(w.frame->statesBox()->isEditable(), linked);
    QCOMPARE(changed.count(), 0);
}

void tst_ComponentFrame::stateEdits_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("step"); // empty: nothing recorded; %1 the component's name

    // The default state has no name and is listed under the component's.
    const QStringList before{QStringLiteral("%1"), QStringLiteral("State 1"), QStringLiteral("State 2")};
    QTest::newRow("add") << "add" << (before + QStringList{QStringLiteral("State 3")}) << 3
                         << "Add 'State' for '%1'";
    QTest::newRow("remove") << "remove" << before.mid(0, 2) << 0 << "Remove 'State' for '%1'";
    QTest::newRow("switch") << "switch" << before << 0 << "Change property 'State' for '%1'";
    QTest::newRow("switch to the active") << "same" << before << 2 << "";
    QTest::newRow("rename") << "rename"
                            << QStringList{QStringLiteral("%1"), QStringLiteral("State 1"), QStringLiteral("Pressed")}
                            << 2 << "Rename 'State' 'State 2'";
    QTest::newRow("rename to the same") << "rename same" << before << 2 << "";
}

// Each edit is one history step of its kind, shown at once in the list;
// its undo brings the states back. An unchanged value records nothing.
void tst_ComponentFrame::stateEdits()
{
    QFETCH(QString, action);
    QFETCH(QStringList, states);
    QFETCH(int, active);
    QFETCH(QString, step);

    Window w;
    for (QString &state : states)
        state.replace(QLatin1String("%1"), w.name);
    step.replace(QLatin1String("%1"), w.name);
    w.properties->setObject(w.instance);
    const QStringList before = w.stateNames(w.instance);
    const int steps = w.steps();
    if (action == QLatin1String("add")) {
        QTest::mouseClick(w.frame->addButton(), Qt::LeftButton);
    } else if (action == QLatin1String("remove")) {
        QTest::mouseClick(w.frame->removeButton(), Qt::LeftButton);
    } else if (action == QLatin1String("switch")) {
        w.frame->statesBox()->setCurrentIndex(0);
    } else if (action == QLatin1String("same")) {
        Q_EMIT w.frame->stateChanged(2);
    } else {
        QLineEdit *line = w.frame->statesBox()->lineEdit();
        QVERIFY(line);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, action == QLatin1String("rename") ? QStringLiteral("Pressed")
                                                                 : QStringLiteral("State 2"));
        QTest::keyClick(line, Qt::Key_Return);
    }

    QCOMPARE(w.stateNames(w.instance), states);
    QCOMPARE(w.document->activeStateIndex(StyleObjectRef(w.instance)), active);
    QCOMPARE(w.listed(), states);
    QCOMPARE(w.frame->statesBox()->currentIndex(), active);
    QCOMPARE(w.steps(), steps + (step.isEmpty() ? 0 : 1));
    if (step.isEmpty())
        return;
    QCOMPARE(w.lastStep(), step);
    w.document->history()->undo();
    QCOMPARE(w.stateNames(w.instance), before);
}

// Return renames once; the focus leaving afterwards adds nothing.
void tst_ComponentFrame::renameOnReturn()
{
    Window w;
    w.properties->setObject(w.instance);
    QLineEdit *line = w.frame->statesBox()->lineEdit();
    QVERIFY(line);
    QSignalSpy renamed(w.frame, &ComponentFrame::stateNameChanged);
    const int steps = w.steps();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Hover"));
    QCOMPARE(w.steps(), steps); // typing alone records nothing
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first().toString(), QStringLiteral("Hover"));
    // The focus leaving the edited name ends the editing once more.
    w.editor->setFocus();
    QTRY_VERIFY(!line->hasFocus());
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(w.steps(), steps + 1);
    QCOMPARE(w.document->stateName(StyleObjectRef(w.instance), 2), QStringLiteral("Hover"));
}

// Play opens a preview window of the shown component, deleted when closed.
void tst_ComponentFrame::play()
{
    Window w;
    w.properties->setObject(w.instance);
    QVERIFY(previews().isEmpty());
    const int steps = w.steps();
    QTest::mouseClick(w.frame->playButton(), Qt::LeftButton);
    const QList<VHComponentPreview *> opened = previews();
    QCOMPARE(opened.size(), 1);
    QPointer<VHComponentPreview> preview = opened.first();
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), w.name);
    QCOMPARE(w.steps(), steps);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(preview.isNull());
}

// A change reported for a state of the shown component refreshes the
// component's list; another object is handed back untouched.
// Edit on a master opens the component on the canvas: its linked instance
// is selected and shown with the linked instance's buttons.
void tst_ComponentFrame::editMaster()
{
    Window w;
    w.document->select(StyleObjectRef(w.box));
    w.properties->setObject(w.master);
    QTest::mouseClick(w.frame->editButton(), Qt::LeftButton);
    QCOMPARE(w.document->selectedObject().data(), w.instance);
    QCOMPARE(w.properties->currentObject(), w.instance);
    QVERIFY(!w.frame->addButton()->isHidden());
}

void tst_ComponentFrame::stateChangeRefreshesComponent()
{
    Window w;
    w.properties->setObject(w.instance);
    StyleComponentState *state = StyleComponent::cast(w.instance)->state(1);
    QVERIFY(state);
    QCOMPARE(state->kind(), int(StyleObjectKind::ComponentState));
    const QStringList states = w.stateNames(w.instance);
    // The list emptied behind the panel's back shows whether a report
    // refreshed it.
    w.frame->setComponent(nullptr);
    QCOMPARE(w.properties->objectChanged(w.box), w.box);
    QVERIFY(w.listed().isEmpty());
    QCOMPARE(w.properties->objectChanged(state), nullptr);
    QCOMPARE(w.listed(), states);
}

QTEST_MAIN(tst_ComponentFrame)
#include "tst_componentframe.moc"
