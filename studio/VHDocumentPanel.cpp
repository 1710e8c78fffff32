/*
 * Builds a document window in resumable steps and keeps its canvas, inspectors, property panel and
 * status panel in step with the document. The constructor runs the first step, repeated
 * buildNextPart calls run the others, and the last one registers the panel as the document's
 * listener, so notifications arrive only when all the widgets exist. User commands go from an
 * action through runObjectCommand to the document, and the resulting changes come back through the
 * listener methods, which refresh the widgets. Two pieces of state tie separate calls together:
 * m_nextPart tells how much is built, for settingsUpdated, fitDocks and the destructor, and
 * m_clearedSelection carries a dropped selection over to the removal that follows. The destructor
 * takes everything down in a fixed order, with the document last.
 */
#include "studio/VHDocumentPanel.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocument.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObject.h"
#include "design/document/ComponentsDocumentModel.h"
#include "design/document/IStyleComponentRepository.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "studio/ComboBoxEdit.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentEditorContainer.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHColorsInspector.h"
#include "studio/VHComponentsInspector.h"
#include "studio/VHComponentGallery.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHFontsInspector.h"
#include "studio/VHResourceInspector.h"
#include "studio/VHScrollWidgetArea.h"

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QMetaObject>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBox>

#include <cmath>

namespace {

// True when object is ancestor or lies below it.
bool isSameOrInside(const StyleObject *object, const StyleObject *ancestor)
{
    // A null ancestor would match nothing on the climb anyway; a null object skips the loop below
    // and also gives false, so callers may pass an empty selection.
    if (!ancestor)
        return false;
    for (const StyleObject *up = object; up; up = up->parent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

} // namespace

// Takes over the document, which the destructor deletes. The settings are only borrowed: the
// pointer is kept until the last part is built, so in an InParts build they must stay alive until
// then.
VHDocumentPanel::VHDocumentPanel(QWidget *parent, IStyleDocument *document, SDApplicationSettings *settings,
                                 Building building)
    : QWidget(parent), m_document(document), m_buildSettings(settings)
{
    // This first part is built in both modes, so the splitter, the artboard inspector and the
    // editor container exist when the constructor returns. With AtOnce the loop builds the other
    // seven parts, and its eighth call returns false and ends it.
    buildNextPart();
    if (building == AtOnce) {
        while (buildNextPart()) {
        }
    }
}

// Runs the part m_nextPart names and then moves on by one. The order is binding: the tool box
// needs all five inspectors, the scroll area needs the property panel, and the splitter takes the
// area only after both exist. Once BuiltPart is reached, the default branch returns false without
// counting further, so extra calls do nothing.
bool VHDocumentPanel::buildNextPart()
{
    // Each inspector takes a part of its own: one is a grid and its model,
    // a dozen milliseconds or more to make.
    switch (m_nextPart) {
    case WidgetsPart:
        buildWidgets();
        break;
    case ComponentsInspectorPart:
        m_componentsInspector = new VHComponentsInspector(this);
        break;
    case ColorsInspectorPart:
        m_colorsInspector = new VHColorsInspector(this);
        break;
    case FontsInspectorPart:
        m_fontsInspector = new VHFontsInspector(this);
        break;
    case ResourceInspectorPart:
        m_resourceInspector = new VHResourceInspector(this);
        break;
    case PropertyPanelPart:
        buildPropertyPanel();
        break;
    case AreaTakesPanelPart:
        m_propertyArea->setWidget(m_propertyPanel);
        break;
    case SplitterTakesAreaPart:
        m_splitter->addWidget(m_propertyArea);
        // Stretch 0 against the 3 of the tool box and of the canvas: extra window width goes to
        // those two, while the property panel keeps its own.
        m_splitter->setStretchFactor(m_splitter->indexOf(m_propertyArea), 0);
        // Runs before m_nextPart advances, so anything that reacts to its signal by calling
        // settingsUpdated is still turned away.
        finishBuilding();
        break;
    default:
        return false;
    }
    // Counted only when the part is done, so m_nextPart names the first unfinished part. The
    // destructor relies on this to tell which widgets have already found a parent.
    ++m_nextPart;
    return true;
}

void VHDocumentPanel::buildWidgets()
{
    // One row for each action: its key in m_actionTable, its text, its shortcut and the slot it
    // triggers. widgetAction says whether the panel itself carries the action.
    struct ActionRow {
        int key;
        const char *text;
        QKeySequence shortcut;
        void (VHDocumentPanel::*slot)();
        bool widgetAction;
    };
    const ActionRow rows[] = {
        {MakeGroupAction, QT_TR_NOOP("Make a Group"), QKeySequence(Qt::CTRL | Qt::Key_G), &VHDocumentPanel::makeGroup,
         true},
        {MakeComponentAction, QT_TR_NOOP("Make a Component"), QKeySequence(Qt::CTRL | Qt::Key_T),
         &VHDocumentPanel::makeComponent, true},
        {DeleteAction, QT_TR_NOOP("Delete"), QKeySequence(QKeySequence::Delete), &VHDocumentPanel::deleteObject, true},
        {BestSizeAction, QT_TR_NOOP("Best Size"), QKeySequence(Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_B),
         &VHDocumentPanel::bestSizeObject, false},
        {InsertAction, QT_TR_NOOP("Insert"), QKeySequence(Qt::CTRL | Qt::Key_I), &VHDocumentPanel::insertObject, true},
    };
    for (const ActionRow &row : rows) {
        // Made without a parent, so m_actionTable is the owner and the destructor has to delete
        // the actions itself.
        auto *action = new QAction(tr(row.text), nullptr);
        action->setShortcut(row.shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, row.slot);
        m_actionTable.insert(row.key, action);
        // A shortcut with this context fires only through a widget that holds the action. Best
        // Size is left out here, so its keys do nothing on the panel itself; it is offered through
        // objectActions.
        if (row.widgetAction)
            addAction(action);
    }

    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Qt emits splitterMoved when a handle is dragged, not on setSizes, so the widths fitDocks
    // sets are not mistaken for the user's wish. The count check passes over moves made before all
    // three panes are in, when index 0 may not be the tool box.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (m_splitter->count() == 3)
            m_toolsDragged = m_splitter->sizes().at(0);
    });
    m_artboardInspector = new VHArtboardInspector(this);
    m_editorContainer = new SDDocumentEditorContainer(this);
}

// Makes the remaining widgets and puts the first two panes, tool box and canvas, into the
// splitter. The property area is made here but stays without a parent until the last part, which
// is why the destructor handles it separately.
void VHDocumentPanel::buildPropertyPanel()
{
    m_propertyPanel = new VHDocumentPropertyPanel(this);
    m_statusPanel = new SDDocumentStatusBarPanel(this);
    // The gallery group works on the concrete StyleDocument only. With another implementation of
    // the interface m_galleryGroup stays null, hence the null checks wherever it is used.
    if (auto *styleDocument = dynamic_cast<StyleDocument *>(m_document))
        m_galleryGroup = new ComponentGalleryGroup(styleDocument);
    m_toolBox = new QToolBox();
    m_toolBox->setFrameShape(QFrame::NoFrame);
    // The order of the rows is the order of the pages. The inspectors were created as children of
    // the panel; addItem moves them into the tool box.
    const struct {
        QWidget *inspector;
        const char *text;
        int symbol;
    } pages[] = {
        {m_artboardInspector, QT_TR_NOOP("Artboard"), 774},
        {m_componentsInspector, QT_TR_NOOP("Components"), 1134},
        {m_colorsInspector, QT_TR_NOOP("Colors"), 241},
        {m_fontsInspector, QT_TR_NOOP("Fonts"), 424},
        {m_resourceInspector, QT_TR_NOOP("Assets"), 446},
    };
    for (const auto &page : pages) {
        m_toolBox->addItem(page.inspector,
                           Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::IconSymbol(page.symbol), QColor()),
                           tr(page.text));
    }
    m_splitter->addWidget(m_toolBox);
    m_splitter->setStretchFactor(m_splitter->indexOf(m_toolBox), 3);
    m_splitter->addWidget(m_editorContainer);
    m_splitter->setStretchFactor(m_splitter->indexOf(m_editorContainer), 3);
    m_propertyArea = new VHScrollWidgetArea();
    m_propertyArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_propertyArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_propertyPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

void VHDocumentPanel::finishBuilding()
{
    // The borrowed settings pointer is dropped as soon as it is read, since from here on settings
    // arrive through settingsUpdated.
    SDApplicationSettings *settings = m_buildSettings;
    m_buildSettings = nullptr;
    if (m_galleryGroup)
        m_galleryGroup->updateComponents();
    // Registered only now, so no listener method runs while inspectors or the property panel are
    // missing, and before setCurrentArtboard below, so that the panel hears of the selection it
    // makes.
    m_document->addListener(this);
    if (VHDocumentEditor *editor = documentEditor())
        editor->applySettings(settings);
    if (settings)
        m_propertyPanel->applySettings(*settings);
    m_statusPanel->applySettings(settings);
    Q_EMIT panelUpdated();
    m_colorsInspector->setTheme(m_document->documentTheme());
    m_fontsInspector->setTheme(m_document->documentTheme());
    // The artboard box is filled here too, so that the box answers the
    // artboard notifications whichever place the strip takes later.
    m_statusPanel->updateArtboards();
    m_statusPanel->updateThemes();
    // Last, because it touches the artboard inspector, the canvas and the tool box pages, all of
    // which must be in place. With no artboard at index 0 it does nothing.
    setCurrentArtboard(0);
}

VHDocumentPanel::~VHDocumentPanel()
{
    // Deleting an action also takes it off the widgets that hold it, so no removeAction is needed.
    qDeleteAll(m_actionTable);
    m_actionTable.clear();
    // Comes before the widgets go, so that no notification can reach a panel that is partly torn
    // down.
    m_document->removeListener(this);
    // The pointer is a QPointer: if the main window's status bar has already deleted the panel, it
    // is null here and the delete does nothing.
    delete m_statusPanel.data();
    delete m_galleryGroup;
    m_galleryGroup = nullptr;
    // Their models listen to the document, which goes last.
    delete m_artboardInspector;
    delete m_componentsInspector;
    delete m_colorsInspector;
    delete m_fontsInspector;
    delete m_resourceInspector;
    m_artboardInspector = nullptr;
    m_componentsInspector = nullptr;
    m_colorsInspector = nullptr;
    m_fontsInspector = nullptr;
    m_resourceInspector = nullptr;
    delete m_editorContainer;
    m_editorContainer = nullptr;
    // Deleted while being built: what the splitter has not taken yet is still ours.
    if (m_nextPart <= SplitterTakesAreaPart) {
        // Until the scroll area has taken the property panel, deleting the area would not free it.
        // Afterwards it would be freed twice if deleted here as well. For example, at
        // SplitterTakesAreaPart the area holds the panel but the splitter does not hold the area,
        // so only the area is deleted.
        if (m_nextPart <= AreaTakesPanelPart)
            delete m_propertyPanel;
        delete m_propertyArea;
    }
    // The splitter's child.
    m_toolBox = nullptr;
    // Frees the tool box and, in a finished window, the property area with the panel inside it.
    delete m_splitter;
    m_splitter = nullptr;
    m_propertyPanel = nullptr;
    m_propertyArea = nullptr;
    delete m_document;
}

void VHDocumentPanel::setPath(const QString &path)
{
    m_path = path;
}

SDDocumentStatusBarPanel *VHDocumentPanel::statusPanel() const
{
    return m_statusPanel.data();
}

VHDocumentEditor *VHDocumentPanel::documentEditor() const
{
    return m_editorContainer ? m_editorContainer->editor() : nullptr;
}

QFont VHDocumentPanel::headerFont() const
{
    // A font set in pixels reports a point size of -1, so the size grows by one in whichever unit
    // the font uses: 10 pt becomes 11 pt, 12 px becomes 13 px.
    QFont result = font();
    if (result.pointSizeF() > 0)
        result.setPointSizeF(result.pointSizeF() + 1);
    else
        result.setPixelSize(result.pixelSize() + 1);
    result.setWeight(QFont::Bold);
    return result;
}

int VHDocumentPanel::toolMode() const
{
    VHDocumentEditor *editor = documentEditor();
    // Without an editor the answer is 0, the mode setSelectionTool sets, so objectActions offers
    // no insert entry.
    return editor ? editor->toolMode() : 0;
}

void VHDocumentPanel::setSelectionTool()
{
    // The modes 0 to 8 passed by these setters are the ones objectActions switches on, so a change
    // of number has to be made in both places. Only mode 8 carries a component index; the others
    // pass -1. The editor must exist already, as it is used unchecked.
    documentEditor()->setToolMode(0, -1);
}

void VHDocumentPanel::setLineTool()
{
    documentEditor()->setToolMode(1, -1);
}

void VHDocumentPanel::setPolylineTool()
{
    documentEditor()->setToolMode(2, -1);
}

void VHDocumentPanel::setRectangleTool()
{
    documentEditor()->setToolMode(3, -1);
}

void VHDocumentPanel::setEllipseTool()
{
    documentEditor()->setToolMode(4, -1);
}

void VHDocumentPanel::setPathTool()
{
    documentEditor()->setToolMode(5, -1);
}

void VHDocumentPanel::setTextTool()
{
    documentEditor()->setToolMode(6, -1);
}

void VHDocumentPanel::setArtboardTool()
{
    documentEditor()->setToolMode(7, -1);
}

void VHDocumentPanel::setComponentTool(int componentIndex)
{
    // The tool is set first and stays set even if the component has no row to show: the rest only
    // moves the focus in the components list, and each failed lookup just ends the method.
    documentEditor()->setToolMode(8, componentIndex);
    ComponentsDocumentModel *model = m_componentsInspector ? m_componentsInspector->model() : nullptr;
    if (!model)
        return;
    StyleObject *component = m_document->object(m_document->componentRepository()->componentAt(componentIndex));
    QModelIndex index;
    if (!component || !model->indexOfObject(component, index) || !index.isValid())
        return;
    Kavrin::GridTreeView *view = m_componentsInspector->view();
    const Kavrin::GridRow row = view->getRow(index);
    if (row.isValid())
        view->setCellFocus(row.rowIndex(), 0, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0));
}

void VHDocumentPanel::createArtboard(const QString &name, const QSize &size)
{
    // The text is empty at first and becomes the artboard's name once the document has added it.
    // An index of 0 or less skips the name and the zoom, but endCommand still runs, so the command
    // never stays open.
    m_document->beginCommand(48, QString());
    const int index = m_document->addArtboard(name, size);
    if (index > 0) {
        m_document->setCommandText(m_document->artboardName(index));
        documentEditor()->zoomToObject(m_document->artboardAt(index), 1.0);
    }
    m_document->endCommand(false);
}

void VHDocumentPanel::setCurrentArtboard(int index)
{
    const StyleObjectRef artboard = m_document->artboardAt(index);
    if (!artboard)
        return;
    if (m_artboardInspector)
        m_artboardInspector->setArtboard(artboard);
    // In panorama mode the canvas gets an empty content object instead of this artboard; inspector
    // and selection follow the artboard in both modes.
    documentEditor()->setContentObject(m_panorama ? StyleObjectRef() : artboard);
    // A selection on the artboard or anywhere below it is kept, so going to the artboard one is
    // already working in does not lose the selected object.
    if (!isSameOrInside(m_document->object(m_document->selectedObject()), artboard.data()))
        m_document->select(artboard);
    showInspector(m_artboardInspector);
}

void VHDocumentPanel::showInspector(QWidget *inspector)
{
    if (m_toolBox && inspector && m_toolBox->indexOf(inspector) >= 0)
        m_toolBox->setCurrentWidget(inspector);
}

// Puts the list together afresh at each call from the shared actions. Best Size and Delete are
// listed even when disabled; the two Make actions only when updateObjectActions has enabled them.
// The caller must not delete the actions.
QList<QAction *> VHDocumentPanel::objectActions()
{
    QList<QAction *> actions;
    actions << m_actionTable.value(BestSizeAction) << nullptr;
    const char *insertText = nullptr;
    // Modes 0 and 7, selection and artboard, have no text here and so get no insert entry.
    switch (toolMode()) {
    case 1: insertText = QT_TR_NOOP("Insert Line"); break;
    case 2: insertText = QT_TR_NOOP("Insert Polyline"); break;
    case 3: insertText = QT_TR_NOOP("Insert Rectangle"); break;
    case 4: insertText = QT_TR_NOOP("Insert Ellipse"); break;
    case 5: insertText = QT_TR_NOOP("Insert Path"); break;
    case 6: insertText = QT_TR_NOOP("Insert Text"); break;
    case 8: insertText = QT_TR_NOOP("Insert Component"); break;
    default: break;
    }
    if (insertText) {
        // One insert action serves all the tools, so its text is set anew for the current one; in
        // mode 3, for instance, it reads Insert Rectangle.
        QAction *insert = m_actionTable.value(InsertAction);
        insert->setText(QObject::tr(insertText));
        actions << insert;
    }
    for (int key : {MakeComponentAction, MakeGroupAction}) {
        QAction *action = m_actionTable.value(key);
        if (action->isEnabled())
            actions << action;
    }
    actions << m_actionTable.value(DeleteAction);
    return actions;
}

void VHDocumentPanel::updateObjectActions(StyleObject *object)
{
    // The object may be null when nothing is selected; the document's can... checks then decide on
    // an empty reference.
    const StyleObjectRef ref(object);
    m_actionTable.value(MakeComponentAction)->setEnabled(m_document->canMakeComponent(ref));
    m_actionTable.value(MakeGroupAction)->setEnabled(m_document->canGroup(ref));
    m_actionTable.value(DeleteAction)->setEnabled(m_document->canRemove(ref));
    m_actionTable.value(BestSizeAction)->setEnabled(m_document->canApplyBestSize(ref));
}

void VHDocumentPanel::fitOnce()
{
    if (m_fitted)
        return;
    // The flag is set for good, so later calls leave the zoom and position the user has chosen
    // alone.
    m_fitted = true;
    documentEditor()->fitAtOnce(StyleObjectRef(), 1.0);
}

void VHDocumentPanel::activate()
{
    m_active = true;
}

void VHDocumentPanel::deactivate()
{
    m_active = false;
    // Drops every connection to panelUpdated, whoever made it. Code that wants the signal after a
    // later activate has to connect again, as activate only sets the flag.
    disconnect(this, &VHDocumentPanel::panelUpdated, nullptr, nullptr);
}

void VHDocumentPanel::setPanorama(bool panorama)
{
    m_panorama = panorama;
}

void VHDocumentPanel::setZoomFactor(double factor)
{
    // An unchanged factor stops here, which also ends any echo between canvas and status panel.
    // NaN is unequal even to itself, so it is passed on each time.
    if (factor == m_zoomFactor && !std::isnan(factor))
        return;
    m_zoomFactor = factor;
    if (m_statusPanel)
        m_statusPanel->setZoom(factor);
}

void VHDocumentPanel::settingsUpdated(SDApplicationSettings *settings)
{
    // A window still being built takes the settings as it is finished.
    if (m_nextPart != BuiltPart)
        return;
    documentEditor()->applySettings(settings);
    if (settings)
        m_propertyPanel->applySettings(*settings);
    if (m_statusPanel)
        m_statusPanel->applySettings(settings);
    Q_EMIT panelUpdated();
}

QSize VHDocumentPanel::sizeHint() const
{
    // The panel has no layout: the splitter answers for its size here, and resizeEvent sets the
    // splitter's geometry by hand.
    return m_splitter ? m_splitter->sizeHint() : QWidget::sizeHint();
}

QSize VHDocumentPanel::minimumSizeHint() const
{
    return m_splitter ? m_splitter->minimumSizeHint() : QWidget::minimumSizeHint();
}

void VHDocumentPanel::cut()
{
    Q_EMIT panelUpdated();
}

void VHDocumentPanel::copy()
{
    Q_EMIT panelUpdated();
}

void VHDocumentPanel::paste()
{
    Q_EMIT panelUpdated();
}

void VHDocumentPanel::undo()
{
    m_document->history()->undo();
}

void VHDocumentPanel::redo()
{
    m_document->history()->redo();
}

void VHDocumentPanel::makeGroup()
{
    runObjectCommand(32, MakeGroupAction);
}

void VHDocumentPanel::makeComponent()
{
    runObjectCommand(33, MakeComponentAction);
}

void VHDocumentPanel::deleteObject()
{
    runObjectCommand(38, DeleteAction);
}

void VHDocumentPanel::bestSizeObject()
{
    runObjectCommand(39, BestSizeAction);
    if (m_propertyPanel)
        m_propertyPanel->objectChanged(nullptr);
}

void VHDocumentPanel::insertObject()
{
    VHDocumentEditor *editor = documentEditor();
    // Uses the current tool and component at the point (0, 0), with the selected object as the
    // third argument, which is null when nothing is selected.
    editor->insertObjectAt(editor->toolMode(), QPointF(0.0, 0.0), m_document->object(m_document->selectedObject()),
                           editor->componentIndex());
}

// Wraps one change to the selected object in a beginCommand and endCommand pair. With nothing
// selected it returns before the command is opened, so the history gets no empty step.
void VHDocumentPanel::runObjectCommand(int kind, int action)
{
    const StyleObjectRef selected = m_document->selectedObject();
    StyleObject *object = m_document->object(selected);
    if (!object)
        return;
    // The name is read before the switch, because after a delete the object pointer must no longer
    // be used.
    m_document->beginCommand(kind, object->name());
    switch (action) {
    case MakeGroupAction: m_document->groupObject(selected); break;
    case MakeComponentAction: m_document->makeComponent(selected); break;
    case DeleteAction: m_document->remove(selected, true); break;
    case BestSizeAction: m_document->applyBestSize(selected); break;
    default: break;
    }
    m_document->endCommand(false);
}

void VHDocumentPanel::paintEvent(QPaintEvent *)
{
}

void VHDocumentPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_splitter)
        m_splitter->setGeometry(QRect(QPoint(0, 0), size()));
    // Once the splitter has shared out the new width, also on the first show.
    QMetaObject::invokeMethod(this, &VHDocumentPanel::fitDocks, Qt::QueuedConnection);
}

int VHDocumentPanel::inspectorsWidth() const
{
    // The tool box asks only for room its pages can be cut to: its titles
    // whole, and the layer list wide enough for a name of a couple of words
    // beside its Type and Hide columns.
    int width = m_toolBox->sizeHint().width();
    // Page and title widths exclude the tool box's own frame, so it is added on both sides; with
    // the NoFrame shape set in buildPropertyPanel it comes to 0.
    const int frame = 2 * m_toolBox->frameWidth();
    for (int i = 0; i < m_toolBox->count(); ++i) {
        if (const QWidget *page = m_toolBox->widget(i))
            width = qMax(width, page->sizeHint().width() + frame);
    }
    // Qt's tool box gives its title buttons this object name and has no public access to them.
    // Should the name not match, the loop finds nothing and the width rests on the pages and the
    // character count.
    for (const QAbstractButton *title : m_toolBox->findChildren<QAbstractButton *>(
             QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly))
        width = qMax(width, title->sizeHint().width() + frame);
    // The floor follows the font: at an average character width of 7 pixels and no frame it is 28
    // * 7 = 196.
    return qMax(width, fontMetrics().averageCharWidth() * ReadableInspectorChars + frame);
}

// Runs queued after each resize. It first folds the inspectors if the three panes do not fit, then
// unfolds them once they do, then widens them to a readable width. Each step only moves pixels
// between the panes, apart from the clamp at 0, so the splitter's total is kept.
void VHDocumentPanel::fitDocks()
{
    // A resize can come while the window is still being built, or its queued call while panes are
    // missing; the indexes 0 to 2 below count on all three.
    if (m_nextPart != BuiltPart || !m_splitter || !m_toolBox || !m_editorContainer || !m_propertyArea
        || m_toolBox->isHidden() || m_splitter->count() != 3)
        return;
    // The inspectors at a width their names read at, the canvas at the room
    // it asks for and the property panel at the least it is laid out in.
    const int handles = 2 * m_splitter->handleWidth();
    // Example: a least width of 120, a canvas asking for 400, a panel minimum of 200 and two
    // handles of 5 need 730. In a splitter 700 wide, sizes of 120, 370 and 200 become 0, 490 and
    // 200.
    const int least = m_toolBox->sizeHint().width();
    const int needed = least + m_editorContainer->sizeHint().width() + m_propertyArea->minimumSizeHint().width()
        + handles;
    const int width = m_splitter->width();
    QList<int> sizes = m_splitter->sizes();
    if (width < needed) {
        if (sizes.at(0) > 0) {
            // Squeezed, the inspectors showed a column of cut names and the
            // canvas too little to work in: they fold, their handle brings them back.
            m_docksFolded = true;
            sizes[1] += sizes.at(0);
            sizes[0] = 0;
            m_splitter->setSizes(sizes);
        }
        return;
    }
    // Only a fold made here is undone. Inspectors the user closed by dragging stay closed, because
    // the flag is not set for them; if the user has reopened folded ones by hand, just the flag is
    // cleared.
    if (m_docksFolded) {
        m_docksFolded = false;
        if (sizes.at(0) == 0) {
            sizes[1] = qMax(0, sizes.at(1) - least);
            sizes[0] = least;
        }
    }
    if (sizes.at(0) > 0) {
        // The splitter keeps the property panel (no stretch) at its width and
        // squeezes the inspectors to their least, a column of cut names: they
        // get the width their names read at (or the narrower one a drag gave
        // them), from the property panel down to its least width first, then
        // from the canvas down to the room it asks for.
        const int readable = inspectorsWidth();
        // A dragged width can make the inspectors narrower than the readable one but not wider; it
        // sets what they are widened to, and inspectors that are already wider are left as they
        // are.
        const int tools = m_toolsDragged >= 0 ? qMin(m_toolsDragged, readable) : readable;
        int missing = tools - sizes.at(0);
        if (missing > 0) {
            // With sizes of 120, 500 and 250, a target of 200, a panel minimum of 200 and a canvas
            // hint of 400, 80 are missing: the panel gives 50, the canvas the other 30, and the
            // result is 200, 470 and 200. A pane already below its limit has negative room, which
            // the bound turns into 0.
            const int fromPanel = qBound(0, sizes.at(2) - m_propertyArea->minimumSizeHint().width(), missing);
            missing -= fromPanel;
            const int fromCanvas = qBound(0, sizes.at(1) - m_editorContainer->sizeHint().width(), missing);
            sizes[2] -= fromPanel;
            sizes[1] -= fromCanvas;
            sizes[0] += fromPanel + fromCanvas;
        }
    }
    // Skipping equal sizes spares the splitter a pointless new layout.
    if (sizes != m_splitter->sizes())
        m_splitter->setSizes(sizes);
}

void VHDocumentPanel::objectsInserted(StyleObject *parent, int first, int count)
{
    // An insertion means the remembered selection was not followed by its removal, so it must not
    // influence a later one.
    m_clearedSelection = QUuid();
    if (m_propertyPanel)
        m_propertyPanel->objectsReplaced();
    if (m_galleryGroup && parent && parent->kind() == StyleObjectKind::Components)
        m_galleryGroup->updateComponents();
    // Artboards are created under the artboards container, not the root.
    ComboBoxEdit *box = m_statusPanel ? m_statusPanel->artboardBox() : nullptr;
    if (!box || !parent || parent->kind() != StyleObjectKind::Artboards)
        return;
    // Keeps the box silent while its items and current index follow the document; otherwise the
    // update would look like a choice made in the box.
    const QSignalBlocker blocker(box);
    for (int i = first; i < first + count; ++i) {
        const StyleObjectRef child = parent->childAt(i);
        if (!child || child.data()->kind() != StyleObjectKind::Artboard)
            continue;
        // The box position is the document's artboard index, not i, since the container's children
        // need not all be artboards. When several arrive at once, the last one ends up current.
        const int index = m_document->artboardIndexOf(child);
        if (index < 0)
            continue;
        box->insertItem(index, m_document->artboardName(index));
        box->setCurrentIndex(index);
    }
}

void VHDocumentPanel::objectsAboutToBeInserted(StyleObject *, int, int)
{
}

void VHDocumentPanel::objectsInsertFinished(StyleObject *, int, int)
{
}

StyleObject *VHDocumentPanel::takeClearedSelection()
{
    // Reads and forgets in one go, so one cleared selection can serve one removal only. The id is
    // looked up in the tree again, so no stale pointer is ever followed.
    const QUuid id = m_clearedSelection;
    m_clearedSelection = QUuid();
    return id.isNull() ? nullptr : m_document->object(m_document->objectTree()->find(id));
}

// Called while the children are still in the tree, so they can be read by index and compared by
// climbing parents. Moves the selection and the hover object off whatever is about to go.
void VHDocumentPanel::objectsAboutToBeRemoved(StyleObject *parent, int first, int count)
{
    // Taken even before the parent check, so that the memory is used up whatever happens next.
    StyleObject *cleared = takeClearedSelection();
    if (!parent)
        return;
    VHDocumentEditor *editor = documentEditor();
    for (int index = first; index < first + count; ++index) {
        StyleObject *child = parent->childAt(index).data();
        if (!child)
            continue;
        ComboBoxEdit *box = m_statusPanel ? m_statusPanel->artboardBox() : nullptr;
        if (box && parent->kind() == StyleObjectKind::Artboards && child->kind() == StyleObjectKind::Artboard) {
            const int artboard = m_document->artboardIndexOf(StyleObjectRef(child));
            if (artboard >= 0 && artboard < box->count()) {
                const QSignalBlocker blocker(box);
                box->removeItem(artboard);
            }
        }
        // Asked again for each child, since a select in an earlier round may have changed it. The
        // remembered object steps in only when the document has no selection.
        StyleObject *selected = m_document->object(m_document->selectedObject());
        if (!selected)
            selected = cleared;
        if (isSameOrInside(selected, child)) {
            // The selection moves to the parent: removing a selected rectangle from a group
            // selects the group. A component state is skipped in favour of its own parent, and for
            // the root or the artboards container, as when a selected artboard is deleted, the
            // workspace artboard is taken instead.
            StyleObject *next = parent;
            if (next->kind() == StyleObjectKind::ComponentState)
                next = next->parent();
            StyleObjectRef selection(next);
            if (!next || next->kind() == StyleObjectKind::Root || next->kind() == StyleObjectKind::Artboards)
                selection = m_document->workspaceArtboard();
            m_document->select(selection);
            cleared = nullptr;
        }
        // The canvas must not keep hovering over an object that is going away, or over one inside
        // it.
        if (editor && isSameOrInside(editor->hoverObject().data(), child))
            editor->assignHoverObject(StyleObjectRef());
    }
}

void VHDocumentPanel::objectsRemoved(StyleObject *parent, int, int)
{
    m_clearedSelection = QUuid();
    if (m_propertyPanel)
        m_propertyPanel->objectsReplaced();
    if (m_galleryGroup && parent && parent->kind() == StyleObjectKind::Components)
        m_galleryGroup->updateComponents();
}

void VHDocumentPanel::objectsAboutToBeMoved(StyleObject *, int, int, StyleObject *, int)
{
}

void VHDocumentPanel::objectsMoved(StyleObject *, int, int, StyleObject *, int)
{
}

void VHDocumentPanel::objectsAboutToChange(StyleObject *, int, int)
{
}

void VHDocumentPanel::objectsChanged(StyleObject *parent, int first, int count)
{
    ComboBoxEdit *box = m_statusPanel ? m_statusPanel->artboardBox() : nullptr;
    if (!parent)
        return;
    for (int i = first; i < first + count; ++i) {
        const StyleObjectRef child = parent->childAt(i);
        if (!child)
            continue;
        if (box && child.data()->kind() == StyleObjectKind::Artboard) {
            const int index = m_document->artboardIndexOf(child);
            // The box may not hold this artboard yet, so the index is checked against its count
            // before the text is replaced.
            if (index >= 0 && index < box->count())
                box->setItemText(index, m_document->artboardName(index));
        }
        if (m_propertyPanel)
            m_propertyPanel->objectChanged(child.data());
    }
}

void VHDocumentPanel::themeChanged(int code, int, int)
{
    // Codes 0 to 3 hand the theme to both inspectors and the status panel again, even while the
    // document is busy; the steps after the busy check are left out then. Code 1, for example,
    // does this and also refreshes the property panel, while code 5 only refreshes the panel and
    // repaints.
    if (code >= 0 && code <= 3) {
        if (m_colorsInspector)
            m_colorsInspector->setTheme(m_document->documentTheme());
        if (m_fontsInspector)
            m_fontsInspector->setTheme(m_document->documentTheme());
        if (m_statusPanel)
            m_statusPanel->updateThemes();
    }
    if (m_document->isBusy())
        return;
    const bool valueChange = code == 1 || code == 3 || code == 5 || code == 7 || code == 11 || code == 13
                             || (code >= 16 && code <= 19);
    if (valueChange && m_propertyPanel)
        m_propertyPanel->objectChanged(nullptr);
    if (code == 4)
        showInspector(m_colorsInspector);
    else if (code == 10)
        showInspector(m_fontsInspector);
    if (VHDocumentEditor *editor = documentEditor())
        editor->invalidate(QRect());
}

QList<Kavrin::GridViewBase *> VHDocumentPanel::inspectorViews() const
{
    // A window in the making has some of them yet.
    QList<Kavrin::GridViewBase *> views;
    if (m_artboardInspector)
        views << m_artboardInspector->view();
    if (m_componentsInspector)
        views << m_componentsInspector->view();
    if (m_fontsInspector)
        views << m_fontsInspector->view();
    if (m_colorsInspector)
        views << m_colorsInspector->view();
    if (m_resourceInspector)
        views << m_resourceInspector->view();
    return views;
}

void VHDocumentPanel::beginBatch()
{
    m_clearedSelection = QUuid();
    // A batch of changes refreshes the inspectors once, at its end.
    for (Kavrin::GridViewBase *view : inspectorViews())
        view->beginUpdate();
}

void VHDocumentPanel::endBatch()
{
    m_clearedSelection = QUuid();
    for (Kavrin::GridViewBase *view : inspectorViews())
        view->endUpdate();
    if (VHDocumentEditor *editor = documentEditor())
        editor->invalidate(QRect());
}

void VHDocumentPanel::selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject)
{
    StyleObject *previous = m_document->object(oldObject);
    // Remembered only when the selection goes from an object to nothing, the case in which a
    // removal may follow; selecting another object clears it. objectsAboutToBeRemoved picks it up.
    m_clearedSelection = !newObject && previous ? previous->uuid() : QUuid();
    if (m_artboardInspector)
        m_artboardInspector->selectObject(m_document->object(newObject));
    if (VHDocumentEditor *editor = documentEditor())
        editor->selectionChanged(oldObject, newObject);
    if (m_propertyPanel)
        m_propertyPanel->setObject(m_document->object(newObject));
    // Last step of a selection change: the actions' enabled state, which objectActions reads,
    // depends on the new object.
    updateObjectActions(m_document->object(newObject));
}

void VHDocumentPanel::publishedChanged(StyleObject *, bool)
{
    if (m_galleryGroup)
        m_galleryGroup->updateComponents();
}

void VHDocumentPanel::commandStarted()
{
    // Start and end of a command both clear the memory, so a selection dropped in one command
    // cannot steer a removal in the next.
    m_clearedSelection = QUuid();
    if (VHDocumentEditor *editor = documentEditor())
        editor->saveScrollAnchor();
}

void VHDocumentPanel::commandFinished()
{
    m_clearedSelection = QUuid();
    // Puts back the anchor commandStarted saved, before panelUpdated tells the main window of the
    // finished command.
    if (VHDocumentEditor *editor = documentEditor())
        editor->restoreScrollAnchor();
    Q_EMIT panelUpdated();
}
