/*
 * Drives a document window panel through its commands and reads the results back from the document
 * tree, the undo history, the selection and the panelUpdated signal. Before each test a new
 * fixture document and settings object go into a new panel; afterwards the panel is destroyed
 * first, because it owns the document and was given a bare pointer to the settings. Tests about
 * construction and destruction build panels of their own. Objects are found by name, so the names
 * in the fixture have to stay unique.
 */
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentEditorContainer.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHScrollWidgetArea.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolBox>
#include <QtCore/private/qobject_p.h>
#include <QtTest>

#include <memory>

namespace {

// Gives each object a new random id, so nothing in the tests may depend on ids. The returned
// pointer is borrowed, and the caller must not delete it.
StyleObject *make(StyleDocument *document, int kind, StyleObject *parent, const QString &name)
{
    return document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
}

// Depth-first search that returns the first match, or null for a null object or an unknown name.
// An object is tested before its children, so a parent sharing a child's name would hide that
// child.
StyleObject *findNamed(StyleObject *object, const QString &name)
{
    if (!object)
        return nullptr;
    if (object->name() == name)
        return object;
    for (int i = 0; i < object->childCount(); ++i) {
        if (StyleObject *found = findNamed(object->childAt(i).data(), name))
            return found;
    }
    return nullptr;
}

// Workspace; artboard "Board" holding group "G" (rects "R1", "R2"), group "Solo"
// (rect "Only") and rect "Top"; a component made from rect "Master" whose
// active state also holds rect "Inner".
StyleDocument *makeFixture()
{
    StyleDocument *document = StyleDocument::create();
    document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
    // The workspace already occupies index 0, so the artboard just added is at index 1.
    StyleObject *board = document->artboardAt(1).data();
    // G gets two children so that deleting R1 leaves the group in place. Solo gets one, so that
    // deleting Only empties its group.
    StyleObject *group = make(document, StyleObjectKind::Group, board, QStringLiteral("G"));
    make(document, StyleObjectKind::Rect, group, QStringLiteral("R1"));
    make(document, StyleObjectKind::Rect, group, QStringLiteral("R2"));
    StyleObject *solo = make(document, StyleObjectKind::Group, board, QStringLiteral("Solo"));
    make(document, StyleObjectKind::Rect, solo, QStringLiteral("Only"));
    make(document, StyleObjectKind::Rect, board, QStringLiteral("Top"));
    StyleObject *master = make(document, StyleObjectKind::Rect, board, QStringLiteral("Master"));
    StyleObjectRef component = document->componentRepository()->createComponent(StyleObjectRef(master));
    // The deletion test expects the selection to land on an object with this name once Inner is
    // gone.
    document->setName(component, QStringLiteral("Comp"));
    make(document, StyleObjectKind::Rect, component.data(), QStringLiteral("Inner"));
    return document;
}

// Walks the tree from the root on every call, so null means the object is no longer in the
// document. Tests use that as their proof of removal, and look objects up again after an undo
// instead of keeping old pointers.
StyleObject *named(IStyleDocument *document, const QString &name)
{
    return findNamed(document->objectTree()->root().data(), name);
}

// Records every signal emission while installed; the construction of a panel
// emits before anybody can connect to it.
struct EmissionRecorder
{
    // Static because the hook is a plain function without a context argument and cannot reach a
    // particular recorder. All recorders therefore share one list, and two must not be installed
    // at the same time.
    static QList<QPair<QObject *, int>> &emissions()
    {
        static QList<QPair<QObject *, int>> list;
        return list;
    }
    // Stores the sender's address and the signal index. The address serves only for comparison, so
    // an entry may outlive its sender.
    static void signalBegin(QObject *caller, int index, void **) { emissions().append({caller, index}); }

    EmissionRecorder()
    {
        // Drops what an earlier recorder left in the shared list.
        emissions().clear();
        m_callbacks = {signalBegin, nullptr, nullptr, nullptr};
        // Qt keeps the address of the set and does not copy it, so the set is a member and lives
        // until the destructor unregisters it. The hook is process-wide: signals of other objects
        // are recorded too, not just those of the panel.
        qt_register_signal_spy_callbacks(&m_callbacks);
    }
    ~EmissionRecorder() { qt_register_signal_spy_callbacks(nullptr); }

    QSignalSpyCallbackSet m_callbacks;
};

// Notes its own destruction in static members, since the object can no longer be asked once the
// panel has deleted it.
class TrackedDocument : public StyleDocument
{
public:
    ~TrackedDocument() override
    {
        deleted = true;
        // The QPointer turns null when the container is destroyed, so this records whether the
        // container was already gone at the moment the document died.
        containerGoneFirst = !container;
    }
    // Statics keep their values from one test to the next, so a test sets this to false before the
    // delete it wants to observe.
    static inline bool deleted = false;
    static inline bool containerGoneFirst = false;
    static inline QPointer<SDDocumentEditorContainer> container;
};

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() and cleanup() around
// each test and around each row of a data-driven one. No row sees changes made by another.
class tst_DocumentPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionEmitsPanelUpdated();
    void destructionDeletesDocumentLast();
    void builtInParts();
    void deletedWhileBuilt_data();
    void deletedWhileBuilt();
    void deleteMovesSelection_data();
    void deleteMovesSelection();
    void deleteOnlyChildRemovesGroup();
    void shortcutsReachTheCommands();
    void objectCommandsWithoutSelection();
    void removalClearsHover();
    void objectActions_data();
    void objectActions();
    void deactivateDisconnects();
    void cutCopyPasteOnlyEmit();
    void undoRedoThroughHistory();
    void createArtboard();
    void setCurrentArtboard();
    void settingsUpdated();
    void themeAndBatchRepaintTheCanvas();
    void narrowWindowKeepsTheCanvas();

private:
    std::unique_ptr<SDApplicationSettings> m_settings;
    std::unique_ptr<VHDocumentPanel> m_panel;
    // Borrowed: the panel deletes the document, so the pointer is valid only while m_panel exists.
    StyleDocument *m_document = nullptr;
};

void tst_DocumentPanel::initTestCase()
{
    StudioTest::installMessageHandler();
}

// The settings come first because the panel receives a bare pointer to them. The panel stays
// hidden here; tests that need painting, focus or real layout show it themselves.
void tst_DocumentPanel::init()
{
    m_settings = std::make_unique<SDApplicationSettings>(nullptr);
    m_document = makeFixture();
    m_panel = std::make_unique<VHDocumentPanel>(nullptr, m_document, m_settings.get());
    m_panel->resize(800, 600);
}

// The panel goes before the settings it points to and takes the document with it, which is why
// m_document is cleared and not deleted. The message check comes last, after both destructors have
// run.
void tst_DocumentPanel::cleanup()
{
    m_panel.reset();
    m_document = nullptr;
    m_settings.reset();
    StudioTest::checkMessages();
}

// No QSignalSpy can be attached before the constructor returns, so the emissions are recorded
// globally. A later cut(), which emits panelUpdated once, shows which sender and index pair to
// look for among those of the construction.
void tst_DocumentPanel::constructionEmitsPanelUpdated()
{
    SDApplicationSettings settings(nullptr);
    QList<QPair<QObject *, int>> during;
    QList<QPair<QObject *, int>> after;
    {
        EmissionRecorder recorder;
        auto *panel = new VHDocumentPanel(nullptr, StyleDocument::create(), &settings);
        during = EmissionRecorder::emissions();
        // Emptied after the copy, so that the second snapshot holds the emissions of cut() alone.
        EmissionRecorder::emissions().clear();
        panel->cut(); // one known panelUpdated, to learn the signal's index
        after = EmissionRecorder::emissions();
        delete panel;
    }
    // Exactly one entry is required, otherwise first() might be some other signal. The
    // construction may emit many signals, but this pair of panel and index must occur among them
    // once.
    QCOMPARE(after.size(), 1);
    QCOMPARE(during.count(after.first()), 1);
}

void tst_DocumentPanel::destructionDeletesDocumentLast()
{
    SDApplicationSettings settings(nullptr);
    auto *document = new TrackedDocument;
    // Built by its constructor and not by create(), the document is asked for its workspace
    // explicitly.
    document->ensureWorkspace();
    auto *panel = new VHDocumentPanel(nullptr, document, &settings);
    TrackedDocument::container = panel->editorContainer();
    TrackedDocument::deleted = false;
    // Without a live container at this point, containerGoneFirst would come out true whatever the
    // order of destruction.
    QVERIFY(TrackedDocument::container);
    delete panel;
    QVERIFY(TrackedDocument::deleted);
    QVERIFY(TrackedDocument::containerGoneFirst);
}

// Returns the nearest scroll area above the widget, however many levels lie between, since a
// scroll area holds its content through a viewport. Null is accepted and gives null, as happens
// while the property panel is not yet made.
static VHScrollWidgetArea *scrollHostOf(QWidget *widget)
{
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<VHScrollWidgetArea *>(up))
            return area;
    }
    return nullptr;
}

// The constructor makes the editor container and the artboard inspector. Seven calls of
// buildNextPart() then return true: four for the other inspectors, the fifth for the property
// panel, the sixth for its scroll area and the seventh to join the splitter and finish. The eighth
// returns false.
void tst_DocumentPanel::builtInParts()
{
    // Part by part the window goes the same way as at once: the property panel
    // has no parent until its scroll area takes it, the area joins the splitter
    // after that, and the document is observed only by the complete window.
    SDApplicationSettings settings(nullptr);
    StyleDocument *document = makeFixture();
    const StyleObjectRef workspace = document->artboardAt(0);
    // The workspace must not be selected beforehand, or its selection at the end would not show
    // that the last part made it.
    QVERIFY(document->selectedObject() != workspace);
    VHDocumentPanel panel(nullptr, document, &settings, VHDocumentPanel::InParts);
    // Connected after the constructor, so the count covers the later parts alone.
    QSignalSpy panelUpdated(&panel, &VHDocumentPanel::panelUpdated);
    QVERIFY(panel.editorContainer());
    QVERIFY(panel.artboardInspector());
    QVERIFY(!panel.propertyPanel());

    // The other inspectors follow, one a part.
    auto inspectorsMade = [&panel] {
        // Counts the inspectors that exist without fixing the order in which they are made.
        return int(bool(panel.componentsInspector())) + int(bool(panel.colorsInspector()))
            + int(bool(panel.fontsInspector())) + int(bool(panel.resourceInspector()));
    };
    QCOMPARE(inspectorsMade(), 0);
    for (int made = 1; made <= 4; ++made) {
        QVERIFY(panel.buildNextPart());
        QCOMPARE(inspectorsMade(), made);
        QVERIFY(!panel.propertyPanel());
    }

    QVERIFY(panel.buildNextPart());
    QPointer<VHDocumentPropertyPanel> property = panel.propertyPanel();
    QVERIFY(property);
    QVERIFY(!property->parentWidget());

    QVERIFY(panel.buildNextPart());
    QPointer<VHScrollWidgetArea> area = scrollHostOf(property);
    QVERIFY(area);
    QCOMPARE(area->widget(), property.data());
    QVERIFY(!area->parentWidget());
    // Until the last part the window has neither touched the selection nor reported an update;
    // both happen together once it is complete.
    QVERIFY(document->selectedObject() != workspace);
    QCOMPARE(panelUpdated.count(), 0);

    QVERIFY(panel.buildNextPart());
    QVERIFY(panel.isAncestorOf(area));
    QCOMPARE(document->selectedObject(), workspace);
    QCOMPARE(panelUpdated.count(), 1);
    // A call on a complete window is harmless: it returns false and emits nothing more.
    QVERIFY(!panel.buildNextPart());
    QCOMPARE(panelUpdated.count(), 1);
}

// The number is how many times buildNextPart() runs after the constructor. With 2, two of the four
// inspectors exist; 5 adds the property panel, still without a parent; 6 puts it into its area,
// itself without a parent; 7 completes the window.
void tst_DocumentPanel::deletedWhileBuilt_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("propertyMade");
    QTest::addColumn<bool>("areaMade");
    QTest::newRow("first part only") << 0 << false << false;
    QTest::newRow("some inspectors made") << 2 << false << false;
    QTest::newRow("property panel made") << 5 << true << false;
    QTest::newRow("taken by its area") << 6 << true << true;
    QTest::newRow("complete") << 7 << true << true;
}

void tst_DocumentPanel::deletedWhileBuilt()
{
    // A window deleted halfway (its main window closed meanwhile) frees the
    // pieces that no parent holds yet, and its document.
    QFETCH(int, parts);
    QFETCH(bool, propertyMade);
    QFETCH(bool, areaMade);
    SDApplicationSettings settings(nullptr);
    auto *document = new TrackedDocument;
    document->ensureWorkspace();
    TrackedDocument::deleted = false;
    auto *panel = new VHDocumentPanel(nullptr, document, &settings, VHDocumentPanel::InParts);
    for (int i = 0; i < parts; ++i)
        QVERIFY(panel->buildNextPart());
    // Taken before the delete, so that the guarded pointers turn null if the panel frees the
    // pieces.
    QPointer<VHDocumentPropertyPanel> property = panel->propertyPanel();
    QPointer<VHScrollWidgetArea> area = scrollHostOf(property);
    // Confirms that the row reached the intended stage. Otherwise the null checks after the delete
    // would also pass for pieces that were never made.
    QCOMPARE(bool(property), propertyMade);
    QCOMPARE(bool(area), areaMade);
    delete panel;
    QVERIFY(TrackedDocument::deleted);
    QVERIFY(!property);
    QVERIFY(!area);
}

// In each row the selection moves to the nearest surviving container. R1 leads to G because R2
// keeps the group alive.
void tst_DocumentPanel::deleteMovesSelection_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected"); // empty: the workspace artboard
    QTest::newRow("child of a group") << "R1"
                                      << "G";
    QTest::newRow("top-level object of an artboard") << "Top"
                                                     << "Board";
    QTest::newRow("group") << "G"
                           << "Board";
    QTest::newRow("child of a component state") << "Inner"
                                                << "Comp";
    QTest::newRow("artboard") << "Board" << QString();
}

void tst_DocumentPanel::deleteMovesSelection()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    StyleObject *object = named(m_document, target);
    QVERIFY(object);
    m_document->select(StyleObjectRef(object));
    // Read after select(), so the later difference of one belongs to the deletion alone.
    const int index = m_document->history()->index();
    QSignalSpy updated(m_panel.get(), &VHDocumentPanel::panelUpdated);

    m_panel->deleteObject();

    QVERIFY(!named(m_document, target));
    StyleObject *selection = m_document->object(m_document->selectedObject());
    QVERIFY(selection);
    if (expected.isEmpty())
        QCOMPARE(selection, m_document->workspaceArtboard().data());
    else
        QCOMPARE(selection->name(), expected);
    // One deletion is one undo step, named after the object, for example "Delete 'R1'", and is
    // reported by one panelUpdated.
    QCOMPARE(m_document->history()->index(), index + 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Delete '%1'").arg(target));
    QCOMPARE(updated.count(), 1);
}

// Deleting the last child of a group removes the group as well, and both removals form a single
// history command.
void tst_DocumentPanel::deleteOnlyChildRemovesGroup()
{
    StyleObject *board = named(m_document, QStringLiteral("Board"));
    const int children = board->childCount();
    m_document->select(StyleObjectRef(named(m_document, QStringLiteral("Only"))));
    const int index = m_document->history()->index();

    m_panel->deleteObject();

    QVERIFY(!named(m_document, QStringLiteral("Only")));
    QVERIFY(!named(m_document, QStringLiteral("Solo")));
    // The board loses one direct child, Solo; Only was a child of Solo and never counted here.
    QCOMPARE(board->childCount(), children - 1);
    QCOMPARE(m_document->history()->index(), index + 1);
    auto *command = dynamic_cast<StyleObjectHistoryCommand *>(m_document->history()->undoCommand());
    QVERIFY(command);
    QCOMPARE(command->kind(), 38);
    QCOMPARE(m_document->object(m_document->selectedObject()), board);

    // One undo has to restore both objects. Comparing the parents shows that Only is back inside
    // Solo and not merely somewhere in the tree.
    m_panel->undo();
    QVERIFY(named(m_document, QStringLiteral("Solo")));
    QCOMPARE(named(m_document, QStringLiteral("Only"))->parent(), named(m_document, QStringLiteral("Solo")));
}

// Sends real key events instead of calling the panel's methods, which proves that the key bindings
// are connected to the commands.
void tst_DocumentPanel::shortcutsReachTheCommands()
{
    m_panel->show();
    m_panel->activateWindow();
    // Shortcuts are matched in the active window, so the keys are not sent before the window is
    // active and the viewport has the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    QWidget *viewport = m_panel->documentEditor()->viewport();
    viewport->setFocus();
    QVERIFY(viewport->hasFocus());

    StyleObject *top = named(m_document, QStringLiteral("Top"));
    m_document->select(StyleObjectRef(top));
    QTest::keyClick(viewport, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(top->parent()->kind(), int(StyleObjectKind::Group));
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Make a Group from 'Top'"));

    // R1 shares its group with R2, so G survives the Delete key and can take the selection.
    m_document->select(StyleObjectRef(named(m_document, QStringLiteral("R1"))));
    QTest::keyClick(viewport, Qt::Key_Delete);
    QVERIFY(!named(m_document, QStringLiteral("R1")));
    QCOMPARE(m_document->object(m_document->selectedObject())->name(), QStringLiteral("G"));
}

// With a null selection the four commands must do nothing at all: no history step, no change in
// the number of objects and no panelUpdated.
void tst_DocumentPanel::objectCommandsWithoutSelection()
{
    m_document->select(StyleObjectRef());
    const int index = m_document->history()->index();
    const int objects = m_document->objectTree()->objectCount();
    QSignalSpy updated(m_panel.get(), &VHDocumentPanel::panelUpdated);
    m_panel->makeGroup();
    m_panel->makeComponent();
    m_panel->deleteObject();
    m_panel->bestSizeObject();
    QCOMPARE(m_document->history()->index(), index);
    QCOMPARE(m_document->objectTree()->objectCount(), objects);
    QCOMPARE(updated.count(), 0);
}

void tst_DocumentPanel::removalClearsHover()
{
    StyleObject *group = named(m_document, QStringLiteral("G"));
    VHDocumentEditor *editor = m_panel->documentEditor();
    // The hovered object is a child of the group about to be deleted, not the group itself, so the
    // hover must also be dropped when an ancestor goes.
    editor->assignHoverObject(StyleObjectRef(named(m_document, QStringLiteral("R2"))));
    m_document->select(StyleObjectRef(group));
    m_panel->deleteObject();
    QVERIFY(editor->hoverObject().isNull());
}

// Modes 1 to 6 and 8 add an Insert entry; 0 and 7 do not. The two Make entries depend on the
// selection and not on the mode, so with Top selected they appear in mode 3 after Insert Rectangle
// and in mode 0 without it.
void tst_DocumentPanel::objectActions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("selected"); // empty: nothing selected
    QTest::addColumn<QStringList>("expected"); // "-" is a separator

    const QString none;
    QTest::newRow("selection") << 0 << none << QStringList{"Best Size", "-", "Delete"};
    QTest::newRow("line") << 1 << none << QStringList{"Best Size", "-", "Insert Line", "Delete"};
    QTest::newRow("polyline") << 2 << none << QStringList{"Best Size", "-", "Insert Polyline", "Delete"};
    QTest::newRow("rectangle") << 3 << none << QStringList{"Best Size", "-", "Insert Rectangle", "Delete"};
    QTest::newRow("ellipse") << 4 << none << QStringList{"Best Size", "-", "Insert Ellipse", "Delete"};
    QTest::newRow("path") << 5 << none << QStringList{"Best Size", "-", "Insert Path", "Delete"};
    QTest::newRow("text") << 6 << none << QStringList{"Best Size", "-", "Insert Text", "Delete"};
    QTest::newRow("artboard") << 7 << none << QStringList{"Best Size", "-", "Delete"};
    QTest::newRow("component") << 8 << none << QStringList{"Best Size", "-", "Insert Component", "Delete"};
    QTest::newRow("rectangle, a shape selected")
        << 3 << QStringLiteral("Top")
        << QStringList{"Best Size", "-", "Insert Rectangle", "Make a Component", "Make a Group", "Delete"};
    QTest::newRow("selection, a shape selected")
        << 0 << QStringLiteral("Top") << QStringList{"Best Size", "-", "Make a Component", "Make a Group", "Delete"};
}

void tst_DocumentPanel::objectActions()
{
    QFETCH(int, mode);
    QFETCH(QString, selected);
    QFETCH(QStringList, expected);
    m_document->select(selected.isEmpty() ? StyleObjectRef() : StyleObjectRef(named(m_document, selected)));
    m_panel->documentEditor()->setToolMode(mode, mode == 8 ? 0 : -1);
    QCOMPARE(m_panel->toolMode(), mode);

    QStringList texts;
    const QList<QAction *> actions = m_panel->objectActions();
    // A null entry in the list stands for a separator, so each action is tested before use.
    for (QAction *action : actions)
        texts << (action ? action->text() : QStringLiteral("-"));
    QCOMPARE(texts, expected);
    // Delete follows the selection; Insert is never disabled.
    for (QAction *action : actions) {
        if (action && action->text() == QLatin1String("Delete"))
            QCOMPARE(action->isEnabled(), !selected.isEmpty());
        if (action && action->text().startsWith(QLatin1String("Insert")))
            QVERIFY(action->isEnabled());
    }
}

// After deactivate() a listener connected from outside hears nothing more, though the panel's
// commands can still be called. The count stays at the one emission of the first cut().
void tst_DocumentPanel::deactivateDisconnects()
{
    int received = 0;
    connect(m_panel.get(), &VHDocumentPanel::panelUpdated, this, [&received] { ++received; });
    m_panel->activate();
    QVERIFY(m_panel->isActive());
    m_panel->cut();
    QCOMPARE(received, 1);

    m_panel->deactivate();
    QVERIFY(!m_panel->isActive());
    m_panel->cut();
    // deleteObject() emits nothing without a selection, so Top is selected to make the silence
    // meaningful.
    m_document->select(StyleObjectRef(named(m_document, QStringLiteral("Top"))));
    m_panel->deleteObject();
    QCOMPARE(received, 1);
}

void tst_DocumentPanel::cutCopyPasteOnlyEmit()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text in the clipboard reveals any write by cut() or copy(). Each of the three calls
    // reports one update and leaves document and history alone.
    clipboard->setText(QStringLiteral("kept"));
    m_document->select(StyleObjectRef(named(m_document, QStringLiteral("Top"))));
    const int index = m_document->history()->index();
    const int objects = m_document->objectTree()->objectCount();
    QSignalSpy updated(m_panel.get(), &VHDocumentPanel::panelUpdated);

    m_panel->cut();
    m_panel->copy();
    m_panel->paste();

    QCOMPARE(updated.count(), 3);
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
    QCOMPARE(m_document->history()->index(), index);
    QCOMPARE(m_document->objectTree()->objectCount(), objects);
    QVERIFY(named(m_document, QStringLiteral("Top")));
}

void tst_DocumentPanel::undoRedoThroughHistory()
{
    StyleObject *top = named(m_document, QStringLiteral("Top"));
    m_document->select(StyleObjectRef(top));
    m_panel->makeGroup();
    // The pointer to the group is used before the undo only; afterwards the test reaches the group
    // through Top's parent.
    StyleObject *group = top->parent();
    QCOMPARE(group->kind(), int(StyleObjectKind::Group));
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Make a Group from 'Top'"));
    QSignalSpy updated(m_panel.get(), &VHDocumentPanel::panelUpdated);

    m_panel->undo();
    QCOMPARE(top->parent(), named(m_document, QStringLiteral("Board")));
    QVERIFY(m_document->history()->canRedo());
    // The undone group took the selection with it; the step gives back the
    // selection it started from, Top, and the inspectors following the
    // change, however long the event loop runs, leave it there.
    QCOMPARE(m_document->object(m_document->selectedObject()), top);
    QCoreApplication::processEvents();
    QCOMPARE(m_document->object(m_document->selectedObject()), top);
    QVERIFY(m_document->history()->canRedo());

    m_panel->redo();
    QCOMPARE(top->parent()->kind(), int(StyleObjectKind::Group));
    QVERIFY(!m_document->history()->canRedo());
    // Undo and redo together must report at least two updates; further ones are allowed. The spy
    // was made after makeGroup(), whose own update is not counted.
    QVERIFY(updated.count() >= 2);
}

void tst_DocumentPanel::createArtboard()
{
    const int index = m_document->history()->index();
    QSignalSpy updated(m_panel.get(), &VHDocumentPanel::panelUpdated);
    m_panel->createArtboard(QStringLiteral("IPhone 14 Pro"), QSize(393, 852));

    // Three are the workspace, Board and the new artboard, which is appended at index 2.
    QCOMPARE(m_document->artboardCount(), 3);
    QCOMPARE(m_document->artboardName(2), QStringLiteral("IPhone 14 Pro"));
    QCOMPARE(m_document->history()->index(), index + 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Create Artboard 'IPhone 14 Pro'"));
    QCOMPARE(updated.count(), 1);

    m_panel->undo();
    QCOMPARE(m_document->artboardCount(), 2);
}

void tst_DocumentPanel::setCurrentArtboard()
{
    VHDocumentEditor *editor = m_panel->documentEditor();
    StyleObject *board = named(m_document, QStringLiteral("Board"));
    StyleObject *r1 = named(m_document, QStringLiteral("R1"));

    // Panorama shows the whole tree; the selection moves to the artboard.
    m_document->select(StyleObjectRef());
    m_panel->setCurrentArtboard(1);
    // The panel starts in panorama, where no single artboard is shown and the root of the tree is
    // the content.
    QVERIFY(editor->shownArtboard().isNull());
    QCOMPARE(editor->contentObject(), m_document->objectTree()->root());
    QCOMPARE(m_document->object(m_document->selectedObject()), board);

    // A selection inside the artboard stays.
    m_panel->setPanorama(false);
    m_document->select(StyleObjectRef(r1));
    m_panel->setCurrentArtboard(1);
    QCOMPARE(editor->contentObject().data(), board);
    QCOMPARE(editor->shownArtboard().data(), board);
    QCOMPARE(m_document->object(m_document->selectedObject()), r1);

    // A selection elsewhere gives way to the artboard.
    m_panel->setCurrentArtboard(0);
    QCOMPARE(editor->contentObject(), m_document->workspaceArtboard());
    QCOMPARE(m_document->selectedObject(), m_document->workspaceArtboard());

    // Outside the list nothing changes.
    m_panel->setCurrentArtboard(2);
    m_panel->setCurrentArtboard(-1);
    QCOMPARE(editor->contentObject(), m_document->workspaceArtboard());
    QCOMPARE(m_document->selectedObject(), m_document->workspaceArtboard());
}

void tst_DocumentPanel::settingsUpdated()
{
    // Separate from the settings the panel was built with, and with values that differ from the
    // editor's current ones, so the change can come only from the explicit call below.
    SDApplicationSettings settings(nullptr);
    settings.setGridSize(4.0);
    settings.setGridVisible(false);
    // Without an owner the change reaches no window.
    QCOMPARE(m_panel->documentEditor()->gridSize(), 1.0);

    QSignalSpy updated(m_panel.get(), &VHDocumentPanel::panelUpdated);
    m_panel->settingsUpdated(&settings);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(m_panel->documentEditor()->gridSize(), 4.0);
    QVERIFY(!m_panel->documentEditor()->isGridVisible());
}

void tst_DocumentPanel::themeAndBatchRepaintTheCanvas()
{
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    VHDocumentEditor *editor = m_panel->documentEditor();
    // repaint() paints at once, without waiting for the event loop, and so fills the valid region.
    // It has to be non-empty first, or finding it empty after the theme change would prove
    // nothing.
    editor->viewport()->repaint();
    QVERIFY(!editor->validRegion().isEmpty());

    m_document->beginCommand(58, QStringLiteral("T"));
    m_document->documentTheme()->insertTheme(QStringLiteral("T"), -1);
    m_document->endCommand(false);
    QCOMPARE(m_document->documentTheme()->themeCount(), 2);
    QVERIFY(editor->validRegion().isEmpty());

    // Fills the region again, since the theme change has already emptied it. The batch contains no
    // change at all: ending it is enough to make the canvas repaint.
    editor->viewport()->repaint();
    QVERIFY(!editor->validRegion().isEmpty());
    m_document->beginBatch();
    m_document->endBatch();
    QVERIFY(editor->validRegion().isEmpty());
}

// Supplies main(), which creates the application object and runs the test slots. The last test may
// be defined below it because the class already declares it.
QTEST_MAIN(tst_DocumentPanel)
// Too narrow for both docks, the canvas keeps the room it asks for and the
// property panel its least width: the inspectors fold rather than shrink to a
// column of cut names, and come back when the window widens.
void tst_DocumentPanel::narrowWindowKeepsTheCanvas()
{
    m_panel->resize(640, 420);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // Lets pending layout events arrive before the splitter sizes are read; the same is needed
    // after each resize.
    QCoreApplication::processEvents();
    auto *splitter = m_panel->findChild<QSplitter *>();
    QVERIFY(splitter);
    // The panes are, from left to right, the tool box, the canvas and the property panel; the
    // indexes below depend on that order.
    QCOMPARE(splitter->count(), 3);
    QWidget *tools = splitter->widget(0);
    QWidget *canvas = splitter->widget(1);
    QWidget *properties = splitter->widget(2);
    QCOMPARE(tools, m_panel->toolBox());
    // A folded pane has size 0 in the splitter, while an open one must have at least its size
    // hint. A failed check leaves the lambda only, so it is recorded and the following steps still
    // run.
    const auto check = [&](bool toolsShown) {
        const QList<int> sizes = splitter->sizes();
        QVERIFY2(sizes.at(1) >= canvas->sizeHint().width(),
                 qPrintable(QStringLiteral("canvas %1 wide for %2").arg(sizes.at(1)).arg(canvas->sizeHint().width())));
        QVERIFY(sizes.at(2) >= properties->minimumSizeHint().width());
        if (toolsShown)
            QVERIFY2(sizes.at(0) >= tools->sizeHint().width(), qPrintable(QString::number(sizes.at(0))));
        else
            QCOMPARE(sizes.at(0), 0);
    };
    // At 640 wide the tool box is folded; at 1000 it must be open again.
    check(false);
    m_panel->resize(1000, 420);
    QCoreApplication::processEvents();
    check(true);
    // Narrowing a second time shows that the tool box folds again after it has been reopened, not
    // just when the window is first shown.
    m_panel->resize(640, 420);
    QCoreApplication::processEvents();
    check(false);
}

#include "tst_documentpanel.moc"
