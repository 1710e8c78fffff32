/*
 * Puts edits through a style document and checks that the Qt item models laid over it report the
 * matching rows, texts, flags and signals. Each test creates its own document, fills it with make,
 * wraps it in Models so that a model tester watches every model, and then edits through the
 * document, its theme, its component repository or a model. Edits placed between beginCommand and
 * endCommand form one history step, which the tests can undo, redo or read back by its text. A
 * document has to outlive the models built on it, so it is declared before them in each test.
 */
#include "design/document/ArtboardDocumentModel.h"
#include "design/document/ComponentsDocumentModel.h"
#include "design/document/DocumentHistoryManager.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentModel.h"
#include "design/document/StyleDocumentResourceModel.h"
#include "design/document/StyleDocumentThemeColorModel.h"
#include "design/document/StyleDocumentThemeFontModel.h"
#include "design/document/StyleDragData.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleThemeResource.h"
#include "kavrin/grid/GridIndexListMimeData.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Gives each object a fresh uuid and passes a null uuid as the second argument. The default index
// -1 appends: A, B and G made in turn under the workspace land at rows 0, 1 and 2. An index of 0
// inserts in front. Callers keep the raw pointer but do not delete it.
StyleObject *make(StyleDocument *document, StyleObject *parent, int kind, const QString &name, int index = -1)
{
    return document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), index, name);
}

StyleShapeFill solid(QColor color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// Reads the text of the command that the next undo would take back. With nothing to undo it gives
// an empty string, so a comparison fails cleanly instead of reading through null.
QString lastStepText(StyleDocument *document)
{
    IHistoryCommand *command = document->history()->undoCommand();
    return command ? command->text() : QString();
}

// A drag of rows of model as the grid builds it: the model's own data plus
// the index list.
std::unique_ptr<QMimeData> dragOf(QAbstractItemModel *model, const QModelIndexList &indexes)
{
    // mimeData hands its result over to the caller, so the unique_ptr takes it at once. The
    // indexes must be ones the model makes data for, because the next line uses the result
    // directly.
    std::unique_ptr<QMimeData> data(model->mimeData(indexes));
    data->setData(Kavrin::kavrinIndexListMimeType, Kavrin::kvr_indexListToData(model, indexes));
    return data;
}

// Every model of a document, each watched by a model tester.
struct Models
{
    // Two models stand on different nodes of the same tree: objects starts at the root and so has
    // a row for the artboards node, while artboards starts at that node and has the workspace as
    // its top row.
    explicit Models(StyleDocument *document)
        : objects(document, document->tree()->root()),
          artboards(document, document->tree()->artboards()),
          components(document, document->componentRepository()),
          colors(document, document->documentTheme()),
          fonts(document, document->documentTheme()),
          resources(document, document->documentTheme())
    {
        // The testers are attached here in the body, when every model member is already
        // constructed.
        for (QAbstractItemModel *model : all())
            testers.emplace_back(new QAbstractItemModelTester(model));
    }
    // The pointers lead to the members below, so the list is good only as long as this Models
    // object exists.
    QList<QAbstractItemModel *> all()
    {
        return {&objects, &artboards, &components, &colors, &fonts, &resources};
    }

    StyleDocumentModel objects;
    ArtboardDocumentModel artboards;
    ComponentsDocumentModel components;
    StyleDocumentThemeColorModel colors;
    StyleDocumentThemeFontModel fonts;
    StyleDocumentResourceModel resources;
    // Declared after the models, so it is destroyed before them and no tester is left watching a
    // model that is gone.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

QImage image(int width, int height, QColor color)
{
    QImage result(width, height, QImage::Format_ARGB32);
    // A QImage made from a size and a format has undefined pixels until it is filled.
    result.fill(color);
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, apart from init, which it calls before each of them.
// The class has no fields, so no test depends on what another one left behind.
class tst_ItemModels : public QObject
{
    Q_OBJECT

private slots:
    // A failOnWarning pattern holds only for the test function in progress, so it has to be set
    // again before each one.
    void init()
    {
        // Any complaint of a model tester (or of Qt about a model) fails.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void testersFollowEditsUndoAndRedo();
    void componentStatesInTreeAndComponentsMode();
    void objectColumnsAndTexts();
    void objectEditsAreSteps();
    void artboardMovesAndRemovals();
    void artboardDropAcceptsOnlyOwnLiveRows();
    void componentsPublishAndRemove();
    void parentRowsFollowInsertions();
};

// Runs a chain of edits, one history step each, with a tester on every model. After each step it
// undoes and redoes, and at the end it goes back to the empty document and forward again, so that
// the models must follow both directions singly and in bulk.
void tst_ItemModels::testersFollowEditsUndoAndRedo()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    Models models(document.get());
    StyleObject *workspace = document->artboardAt(0).data();
    IStyleDocumentTheme *theme = document->documentTheme();
    IStyleComponentRepository *repository = document->componentRepository();

    StyleObject *group = nullptr;
    StyleObject *boxes[3] = {};
    StyleComponent *master = nullptr;
    // The order matters. Later steps use boxes, group and master, which earlier ones set, and the
    // component is removed last because steps before it work on master. The raw pointers are used
    // again after an undo and redo, so redo has to bring back the same objects.
    const QList<std::function<void()>> steps = {
        [&] {
            for (int i = 0; i < 3; ++i)
                boxes[i] = make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("Box %1").arg(i));
            group = make(document.get(), workspace, StyleObjectKind::Group, QStringLiteral("Group"));
            make(document.get(), group, StyleObjectKind::Ellipse, QStringLiteral("Dot"));
        },
        [&] { document->addArtboard(QStringLiteral("Phone"), QSize(360, 640)); },
        [&] {
            document->makeComponent(StyleObjectRef(boxes[0]));
            // The document had no component before, so the new one is at 0.
            master = StyleComponent::cast(repository->componentAt(0).data());
        },
        [&] { make(document.get(), master->activeState(), StyleObjectKind::Text, QStringLiteral("Label")); },
        [&] { repository->addState(StyleObjectRef(master)); },
        [&] { make(document.get(), master->state(0), StyleObjectKind::Line, QStringLiteral("Hidden line")); },
        [&] { make(document.get(), master->activeState(), StyleObjectKind::Rect, QStringLiteral("Shown rect")); },
        [&] { document->setActiveState(StyleObjectRef(master), 0); },
        [&] { document->reparent(StyleObjectRef(boxes[1]), StyleObjectRef(group), 0, true); },
        [&] { document->reparent(StyleObjectRef(boxes[2]), StyleObjectRef(workspace), 0, true); },
        [&] { document->reparent(StyleObjectRef(group->childAt(0).data()), StyleObjectRef(master->activeState()), -1, true); },
        [&] {
            const QModelIndex top = models.artboards.index(0, 0);
            // The rename goes in through a model rather than the document, so here one model both
            // starts an edit and has to report it, while the others see it from outside.
            models.artboards.setData(models.artboards.index(0, 0, top), QStringLiteral("Renamed"), Qt::EditRole);
        },
        [&] {
            const QModelIndex top = models.objects.index(0, 0);
            QVERIFY(top.isValid());
        },
        [&] { document->remove(StyleObjectRef(group), false); },
        [&] { models.components.setData(models.components.index(0, 2), true, Qt::EditRole); },
        [&] {
            // The insertion rows 0 and 1 put the later colors in front of Red: first Red, then
            // Green, Red, then Green, Blue, Red. Row 1 in the rename below is therefore Blue.
            theme->addColor(QStringLiteral("Red"), QUuid::createUuid(), solid(Qt::red), -1);
            theme->addColor(QStringLiteral("Green"), QUuid::createUuid(), solid(Qt::green), 0);
            theme->addColor(QStringLiteral("Blue"), QUuid::createUuid(), solid(Qt::blue), 1);
        },
        [&] { theme->renameColor(1, QStringLiteral("Azure")); },
        [&] { theme->setColor(0, Qt::yellow, -1); },
        [&] { theme->moveColor(0, 3); },
        [&] { theme->moveColor(2, 0); },
        [&] { theme->removeColor(1); },
        [&] {
            // Title goes in at row 0, in front of Body, so both an append and an insertion at the
            // front are covered.
            theme->addFont(QStringLiteral("Body"), QUuid::createUuid(), StyleShapeFont(QFont("DejaVu Sans", 12)), -1);
            theme->addFont(QStringLiteral("Title"), QUuid::createUuid(), StyleShapeFont(QFont("DejaVu Sans", 20)), 0);
        },
        [&] { theme->moveFont(0, 2); },
        [&] { theme->setFont(1, StyleShapeFont(QFont("DejaVu Sans", 9)), -1); },
        [&] { theme->removeFont(0); },
        [&] {
            theme->addResource(StyleThemeResource(QUuid::createUuid(), "a", image(4, 4, Qt::red)), -1);
            theme->addResource(StyleThemeResource(QUuid::createUuid(), "b", image(4, 4, Qt::blue)), -1);
        },
        [&] { theme->moveResource(1, 0); },
        [&] { theme->renameResource(0, QStringLiteral("c")); },
        [&] { theme->removeResource(0); },
        [&] { theme->insertTheme(QStringLiteral("Dark"), -1); },
        [&] { theme->setCurrentTheme(1); },
        [&] { theme->setColor(0, Qt::black, -1); },
        [&] { repository->removeComponent(0); },
    };

    for (int i = 0; i < steps.size(); ++i) {
        // The command around the lambda joins its edits into one step, so that a lambda adding
        // three colors is undone as a whole.
        document->beginCommand(1, QStringLiteral("step %1").arg(i));
        steps.at(i)();
        document->endCommand(false);
        // A failing QVERIFY inside a lambda returns from that lambda only. Without this check the
        // loop would carry on with a broken document, and the report would not name the step.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1").arg(i)));
        // Undo and redo of each step, with the testers watching.
        const int at = document->history()->index();
        // At index 0 there is nothing to undo.
        if (at > 0) {
            document->history()->undo();
            document->history()->redo();
            // Shows that undo and redo cancelled out. If redo did nothing, the index would be one
            // lower.
            QCOMPARE(document->history()->index(), at);
        }
    }
    // All the way back and forth again.
    const int end = document->history()->index();
    // One call takes back the whole history, so the models have to follow a long run of changes
    // without a check in between.
    document->history()->setIndex(0);
    QCOMPARE(models.colors.rowCount(), 0);
    QCOMPARE(models.components.rowCount(), 0);
    QModelIndex artboards;
    // indexOfObject returns whether the object has a row in this model and writes the index into
    // its second argument. The artboards node has one because this model starts at the root of the
    // tree.
    QVERIFY(models.objects.indexOfObject(document->tree()->artboards().data(), artboards));
    QCOMPARE(models.objects.rowCount(artboards), 1); // the workspace alone
    QCOMPARE(models.objects.rowCount(models.objects.index(0, 0, artboards)), 0);
    document->history()->setIndex(end);
    QCOMPARE(models.fonts.rowCount(), theme->fontCount());
    // Three colors were added and one removed, which leaves 2. Two resources less one leave 1
    // below.
    QCOMPARE(models.colors.rowCount(), 2);
    QCOMPARE(models.resources.rowCount(), 1);
}

// The same component is shown in two ways. The object tree leaves out the states and hangs the
// children of the active state directly under the master; the components model has a row for each
// state, with the children below it. The test compares both on a state switch and on an insertion
// into the inactive state.
void tst_ItemModels::componentStatesInTreeAndComponentsMode()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("Box"));
    document->beginCommand(33, QStringLiteral("Box"));
    document->makeComponent(StyleObjectRef(rect));
    document->endCommand(false);
    IStyleComponentRepository *repository = document->componentRepository();
    StyleComponent *master = StyleComponent::cast(repository->componentAt(0).data());
    QVERIFY(master);
    // Built after the component exists, so the models must also pick up what is already in the
    // document, not just what is added later.
    Models models(document.get());

    document->beginCommand(1, QString());
    make(document.get(), master->activeState(), StyleObjectKind::Ellipse, QStringLiteral("Two"));
    make(document.get(), master->activeState(), StyleObjectKind::Line, QStringLiteral("Three"));
    repository->addState(StyleObjectRef(master));
    document->endCommand(false);
    // addState has made the new state the active one. Both shapes above were made before it and so
    // went into state 0.
    QCOMPARE(master->activeStateIndex(), 1);
    document->beginCommand(1, QString());
    document->setActiveState(StyleObjectRef(master), 0);
    document->endCommand(false);

    // Tree mode: three rows under the master, which come from its active state.
    QModelIndex masterIndex;
    QVERIFY(models.objects.indexOfObject(master, masterIndex));
    // State 0 holds what makeComponent put there, then Two and Three, which makes three rows with
    // Two at row 1.
    QCOMPARE(models.objects.rowCount(masterIndex), 3);
    QCOMPARE(models.objects.index(1, 0, masterIndex).data().toString(), QStringLiteral("Two"));
    // The way up has to skip the state as well: parent() gives the master, although the object's
    // own parent is the state.
    QCOMPARE(models.objects.index(1, 0, masterIndex).parent(), masterIndex);

    // Switching the state removes those rows and inserts the new state's.
    QSignalSpy removed(&models.objects, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&models.objects, &QAbstractItemModel::rowsInserted);
    // Read from the state itself before the switch, as a figure that does not come from the model
    // under test.
    const int newCount = master->state(1)->childCount();
    document->beginCommand(1, QString());
    document->setActiveState(StyleObjectRef(master), 1);
    document->endCommand(false);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).value<QModelIndex>(), masterIndex);
    // Argument 2 of rowsRemoved is the last removed row, so 2 stands for rows 0 to 2, all three in
    // one signal.
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
    // rowsInserted has no form for an empty range, so a new state without children must send no
    // signal at all.
    QCOMPARE(inserted.size(), newCount > 0 ? 1 : 0);
    QCOMPARE(models.objects.rowCount(masterIndex), newCount);

    // An insertion into the inactive state 0: nothing in tree mode, one row
    // in components mode (under state 0 of the master).
    removed.clear();
    // Drops the signals of the state switch, so that the counts below belong to the insertion
    // alone.
    inserted.clear();
    QSignalSpy componentsInserted(&models.components, &QAbstractItemModel::rowsInserted);
    // (Outside a command, so that no state synchronisation mirrors it.)
    make(document.get(), master->state(0), StyleObjectKind::Rect, QStringLiteral("Quiet"));
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(models.objects.rowCount(masterIndex), newCount);
    QCOMPARE(componentsInserted.size(), 1);
    // The inner index is the master, the outer one its state 0.
    const QModelIndex stateZero = models.components.index(0, 0, models.components.index(0, 0));
    QCOMPARE(componentsInserted.at(0).at(0).value<QModelIndex>(), stateZero);
    // The three children state 0 already had, and Quiet.
    QCOMPARE(models.components.rowCount(stateZero), 4);

    // Components mode shows the states themselves; the default state is bold.
    QCOMPARE(models.components.rowCount(models.components.index(0, 0)), 2);
    QCOMPARE(stateZero.data(Qt::FontRole).value<QFont>().weight(), int(QFont::Bold));
    // The other state gives no font at all, which leaves a view with its own, instead of an
    // explicit normal one.
    QVERIFY(!models.components.index(1, 0, models.components.index(0, 0)).data(Qt::FontRole).isValid());
}

// Goes through the cells of the three columns, the headers and the indexes a model has to turn
// away. makeComponent leaves an instance in the workspace where the rectangle was, and that
// instance is the row examined here.
void tst_ItemModels::objectColumnsAndTexts()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("Box"));
    document->beginCommand(33, QStringLiteral("Box"));
    document->makeComponent(StyleObjectRef(rect));
    document->endCommand(false);
    Models models(document.get());
    StyleComponent *master = StyleComponent::cast(document->componentRepository()->componentAt(0).data());

    ArtboardDocumentModel &artboards = models.artboards;
    const QModelIndex ws = artboards.index(0, 0);
    QCOMPARE(ws.data().toString(), workspace->name());
    QCOMPARE(artboards.index(0, 1).data().toString(), QStringLiteral("Artboard"));
    // An invalid variant does not equal QVariant(false), so the cell must really hold a false
    // value.
    QCOMPARE(artboards.index(0, 2).data(), QVariant(false));
    const QModelIndex instance = artboards.index(0, 0, ws);
    QCOMPARE(artboards.index(0, 1, ws).data().toString(), QStringLiteral("Component"));
    // The flags are compared exactly. The type cell can be dragged but not edited; the name cell
    // below adds editing, and neither one has ItemIsSelectable.
    QCOMPARE(artboards.flags(artboards.index(0, 1, ws)), Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    QCOMPARE(artboards.flags(instance), Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable);
    // Only column 0 has children; other models' indexes give nothing.
    QCOMPARE(artboards.rowCount(artboards.index(0, 1)), 0);
    QVERIFY(!artboards.index(0, 0, artboards.index(0, 1)).isValid());
    // This index belongs to the objects model. Its internal pointer might look usable, so the
    // artboard model has to check which model an index comes from.
    QVERIFY(!artboards.hasChildren(models.objects.index(0, 0)));
    // There is one artboard, so row 5 gives an invalid index, and data() must answer that with an
    // invalid variant.
    QVERIFY(!artboards.data(artboards.index(5, 0)).isValid());
    // The instance's tooltip shows its uuid and its active state.
    const QString tip = instance.data(Qt::ToolTipRole).toString();
    // The internal pointer of a row is its StyleObject, which later tests use as well to get from
    // an index to the object. WithBraces matches the form in which the tooltip prints the uuid.
    QVERIFY2(tip.startsWith(objectUuid(instance.internalPointer() ? static_cast<StyleObject *>(instance.internalPointer()) : nullptr).toString(QUuid::WithBraces)), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("\nActive State: {")), qPrintable(tip));
    // The master's row in the components model has no such line.
    QVERIFY(!models.components.index(0, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Active State")));

    QCOMPARE(artboards.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // The header text does not depend on a horizontal orientation or on the display role.
    QCOMPARE(artboards.headerData(2, Qt::Vertical, Qt::ToolTipRole).toString(), QStringLiteral("Hide"));
    QVERIFY(!artboards.headerData(3, Qt::Horizontal).isValid());
    // The third column has a different meaning in the two models: Hide for artboard rows,
    // Published for components.
    QCOMPARE(models.components.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Published"));

    // A state with an empty name reads "Default"; its Hide cell is false and
    // its Published cell is the disabled non-Qt flag.
    master->state(0)->setName(QString());
    const QModelIndex state = models.components.index(0, 0, models.components.index(0, 0));
    QCOMPARE(state.data().toString(), QStringLiteral("Default"));
    QCOMPARE(models.components.index(0, 2, models.components.index(0, 0)).data(), QVariant(false));
    QCOMPARE(int(models.components.flags(models.components.index(0, 2, models.components.index(0, 0)))), 0x10000);
    QCOMPARE(models.components.index(0, 2).data(), QVariant(document->componentRepository()->isPublished(0)));
    // Null data has to be refused, not read.
    QVERIFY(!artboards.canDropMimeData(nullptr, Qt::MoveAction, 0, 0, ws));
    // The index handed to mimeData comes from the artboard model, not from the objects model asked
    // to encode it. The temporary unique_ptr keeps the data alive until the call has returned.
    QVERIFY(!models.objects.canDropMimeData(std::unique_ptr<QMimeData>(models.objects.mimeData({ws})).get(),
                                            Qt::MoveAction, 0, 0, QModelIndex()));
}

// Here setData is called outside any command, so the model itself has to make a history step for
// each edit that changes something.
void tst_ItemModels::objectEditsAreSteps()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("Box"));
    Models models(document.get());
    const QModelIndex box = models.artboards.index(0, 0, models.artboards.index(0, 0));
    const int before = document->history()->index();

    QVERIFY(models.artboards.setData(box, QStringLiteral("Crate"), Qt::EditRole));
    QCOMPARE(box.data().toString(), QStringLiteral("Crate"));
    QCOMPARE(document->history()->index(), before + 1);
    // The text carries the old name, so it has to be put together before the rename takes effect.
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Change Name for 'Box'"));

    const QModelIndex hide = box.siblingAtColumn(2);
    QVERIFY(models.artboards.setData(hide, true, Qt::EditRole));
    QCOMPARE(hide.data(), QVariant(true));
    // The cell is the inverse of the shape's property: Hide set to true means isVisible() is
    // false.
    QVERIFY(!StyleShape::cast(static_cast<StyleObject *>(box.internalPointer()))->isVisible());
    QCOMPARE(document->history()->index(), before + 2);
    document->history()->undo();
    QCOMPARE(hide.data(), QVariant(false));

    QVERIFY(!models.artboards.setData(box, QStringLiteral("x"), Qt::DisplayRole));
    // The type column answers true without changing anything, so a true result does not prove that
    // an edit took place.
    QVERIFY(models.artboards.setData(box.siblingAtColumn(1), QStringLiteral("x"), Qt::EditRole));
    // Two edits less one undo leave before + 1. Neither call above has added a step.
    QCOMPARE(document->history()->index(), before + 1);
}

void tst_ItemModels::artboardMovesAndRemovals()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *a = make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("A"));
    make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("B"));
    StyleObject *group = make(document.get(), workspace, StyleObjectKind::Group, QStringLiteral("G"));
    make(document.get(), group, StyleObjectKind::Rect, QStringLiteral("inner"));
    Models models(document.get());
    ArtboardDocumentModel &model = models.artboards;
    const QModelIndex ws = model.index(0, 0);
    // The workspace holds A, B and G at rows 0, 1 and 2, and G holds inner.
    const QModelIndex g = model.index(2, 0, ws);
    const int before = document->history()->index();

    // A move of two rows at once is refused, and a refused move must not leave an empty step in
    // the history.
    QVERIFY(!model.moveRows(ws, 0, 2, g, 0));
    QCOMPARE(document->history()->index(), before);
    QVERIFY(!model.moveRows(ws, 7, 1, g, 0));
    // Destination row 1 puts A behind inner. moveRows needs no command around it: it makes its own
    // step and also selects the moved object.
    QVERIFY(model.moveRows(ws, 0, 1, g, 1));
    QCOMPARE(a->parent(), group);
    QCOMPARE(document->selectedObject().data(), a);
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Move 'A'"));
    // With A gone from row 0, G has moved up from row 2 to row 1. The index is fetched again
    // because g still holds the old row.
    QCOMPARE(model.rowCount(model.index(1, 0, ws)), 2);

    // The workspace artboard cannot go: nothing removed, false.
    document->beginCommand(1, QString());
    // Row 0 at the top level is the workspace.
    QVERIFY(!model.removeRows(0, 1));
    // One of two rows exists: the one is removed, the answer is false.
    QVERIFY(!model.removeRows(1, 2, ws));
    document->endCommand(false);
    // B and G were at rows 0 and 1. The call for rows 1 and 2 found only G, so B remains. The
    // result tells whether the full count was removed, not whether anything was.
    QCOMPARE(model.rowCount(ws), 1);
    // A count of zero is answered with false, like a removal that fell short.
    QVERIFY(!model.removeRows(0, 0, ws));
    document->beginCommand(1, QString());
    QVERIFY(model.removeRows(0, 1, ws));
    document->endCommand(false);
    QCOMPARE(model.rowCount(ws), 0);
}

// A drag carries two entries that must agree: the index list of the grid, and the mark that
// mimeData adds, with the source and the uuids of the dragged objects. The test starts from a good
// drag and spoils one entry at a time, so each refusal has a single cause.
void tst_ItemModels::artboardDropAcceptsOnlyOwnLiveRows()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("A"));
    StyleObject *group = make(document.get(), workspace, StyleObjectKind::Group, QStringLiteral("G"));
    make(document.get(), group, StyleObjectKind::Rect, QStringLiteral("inner"));
    Models models(document.get());
    ArtboardDocumentModel &model = models.artboards;
    const QModelIndex ws = model.index(0, 0);
    const QModelIndex a = model.index(0, 0, ws);
    const QModelIndex g = model.index(1, 0, ws);
    const QModelIndex inner = model.index(0, 0, g);

    // All three cells of one row, as when a whole row is dragged. They still count as a drag of
    // the single object A.
    std::unique_ptr<QMimeData> drag = dragOf(&model, {a, a.siblingAtColumn(1), a.siblingAtColumn(2)});
    QVERIFY(model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // False even for a drag that canDropMimeData accepts. The checks below go on using a and g, so
    // the call must also leave the rows where they are.
    QVERIFY(!model.dropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // The document refuses a group into its own child.
    std::unique_ptr<QMimeData> groupDrag = dragOf(&model, {g});
    QVERIFY(!model.canDropMimeData(groupDrag.get(), Qt::MoveAction, 0, 0, inner));
    // Dropping G back into its present parent is allowed.
    QVERIFY(model.canDropMimeData(groupDrag.get(), Qt::MoveAction, 0, 0, ws));

    // The same rows dragged from another model instance are not ours.
    ArtboardDocumentModel other(document.get(), document->tree()->artboards());
    // Same document and same object as in the model under test, so the model instance is the one
    // difference.
    std::unique_ptr<QMimeData> foreign = dragOf(&other, {other.index(0, 0, other.index(0, 0))});
    QVERIFY(!model.canDropMimeData(foreign.get(), Qt::MoveAction, 0, 0, g));

    // Index lists without a mark, with a mark of another source, with random
    // ids, or short.
    QMimeData bare;
    bare.setData(Kavrin::kavrinIndexListMimeType, Kavrin::kvr_indexListToData(&model, {a}));
    QVERIFY(!model.canDropMimeData(&bare, Qt::MoveAction, 0, 0, g));
    QMimeData otherSource;
    // The uuid is A's own, so the source is the only thing wrong with this mark.
    setStyleDragSource(&otherSource, 0, {objectUuid(static_cast<StyleObject *>(a.internalPointer()))});
    otherSource.setData(Kavrin::kavrinIndexListMimeType, Kavrin::kvr_indexListToData(&model, {a}));
    QVERIFY(!model.canDropMimeData(&otherSource, Qt::MoveAction, 0, 0, g));
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator random(20240611);
    QByteArray junk;
    QDataStream out(&junk, QIODevice::WriteOnly);
    // One entry is a row, a column and an id, 4 + 4 + 8 = 16 bytes. The id is made odd, so it is
    // never zero and never the address of an aligned object.
    for (int i = 0; i < 8; ++i)
        out << qint32(i % 2) << qint32(0) << qint64(random.generate64() | 1);
    // Rows that exist with ids that do not: the decoder hands out no index
    // for them, so no forged id can reach a pointer.
    const QList<QModelIndex> forged = Kavrin::kvr_dataToIndexList(&model, junk);
    // The decoder keeps the count and puts an invalid index in place of each bad entry, so callers
    // must test the indexes and not rely on the size.
    QCOMPARE(forged.size(), 8);
    QVERIFY(std::none_of(forged.cbegin(), forged.cend(), [](const QModelIndex &index) { return index.isValid(); }));
    QVERIFY(Kavrin::kvr_getRowsFromIndexList(forged).isEmpty());
    // Replaces the index list alone; the genuine mark stays in the drag.
    drag->setData(Kavrin::kavrinIndexListMimeType, junk);
    QVERIFY(!model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // Even behind a genuine entry.
    drag->setData(Kavrin::kavrinIndexListMimeType, Kavrin::kvr_indexListToData(&model, {a}) + junk.left(16));
    // One bad entry is enough to refuse the whole drag, whatever comes before it.
    QVERIFY(!model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // 20 bytes are one whole entry and the first 4 bytes of the next, so the list breaks off
    // inside an entry.
    drag->setData(Kavrin::kavrinIndexListMimeType, junk.left(20));
    QVERIFY(!model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // The same drag with its own list is accepted, so the refusals above are
    // the ids' doing.
    drag->setData(Kavrin::kavrinIndexListMimeType, Kavrin::kvr_indexListToData(&model, {a}));
    QVERIFY(model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // A mark whose uuid list names a live object does not vouch for other ids.
    drag = dragOf(&model, {a});
    QByteArray mixed = Kavrin::kvr_indexListToData(&model, {a});
    QDataStream extra(&mixed, QIODevice::Append);
    // The id is the address of a live object moved by 8 bytes, close to a real one but not equal
    // to it. It must be compared with known objects and never followed.
    extra << qint32(3) << qint32(0) << qint64(quintptr(group) + 8);
    drag->setData(Kavrin::kavrinIndexListMimeType, mixed);
    QVERIFY(!model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));
    // A truncated mark.
    drag = dragOf(&model, {a});
    // Now the index list is whole and the mark is cut off after 10 bytes.
    drag->setData(dragSourceMimeType, drag->data(dragSourceMimeType).left(10));
    QVERIFY(!model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, g));

    // A dragged object removed since the drag started is no longer accepted.
    drag = dragOf(&model, {inner});
    // Accepted first, so that the refusal below can only come from the removal in between.
    QVERIFY(model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, ws));
    document->beginCommand(1, QString());
    document->remove(StyleObjectRef(static_cast<StyleObject *>(inner.internalPointer())), false);
    document->endCommand(false);
    // The mime data is unchanged, so acceptance has to be worked out from the document as it is
    // now, not from what held when the drag began.
    QVERIFY(!model.canDropMimeData(drag.get(), Qt::MoveAction, 0, 0, ws));
}

void tst_ItemModels::componentsPublishAndRemove()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    for (const char *name : {"One", "Two"}) {
        StyleObject *rect = make(document.get(), workspace, StyleObjectKind::Rect, QString::fromLatin1(name));
        document->beginCommand(33, rect->name());
        document->makeComponent(StyleObjectRef(rect));
        document->endCommand(false);
    }
    Models models(document.get());
    ComponentsDocumentModel &model = models.components;
    IStyleComponentRepository *repository = document->componentRepository();
    QCOMPARE(model.rowCount(), 2);
    // Read from the repository, so the test does not assume which component comes first, and read
    // now because the component is removed further down.
    const QString first = repository->componentName(0);

    document->beginCommand(1, QString());
    // Starts from unpublished, so that setting true below is a real change. The spy is created
    // after this edit and does not count it.
    repository->setPublished(0, false);
    document->endCommand(false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0, 2), true, Qt::EditRole));
    QVERIFY(repository->isPublished(0));
    QCOMPARE(model.index(0, 2).data(), QVariant(true));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Component '%1' is published").arg(first));
    // The published cell takes DisplayRole as well, unlike the name cell of the artboard model,
    // which refuses it.
    QVERIFY(model.setData(model.index(0, 2), false, Qt::DisplayRole));
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Component '%1' is unpublished").arg(first));

    // With a parent given, the rows are states, and those cannot be removed this way.
    QVERIFY(!model.removeRows(0, 1, model.index(0, 0)));
    // Two asked, one removed: false.
    QVERIFY(!model.removeRows(0, 2));
    QCOMPARE(model.rowCount(), 1);
    // The step names the component that was at row 0, and removeRows has made that step without a
    // command around it.
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Remove Component '%1'").arg(first));
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(model.rowCount(), 0);
    // Nothing is left to remove, so the answer is false.
    QVERIFY(!model.removeRows(0, 1));
    document->history()->undo();
    // One undo brings back the component removed last, not both, since the two removals were
    // separate calls.
    QCOMPARE(model.rowCount(), 1);
}

void tst_ItemModels::parentRowsFollowInsertions()
{
    // Rows remembered for parent() are checked, so inserting in front of a
    // parent, moving it or removing siblings never gives a stale row.
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    QList<StyleObject *> groups;
    for (int i = 0; i < 5; ++i) {
        groups.append(make(document.get(), workspace, StyleObjectKind::Group, QStringLiteral("G%1").arg(i)));
        make(document.get(), groups.last(), StyleObjectKind::Rect, QStringLiteral("R%1").arg(i));
    }
    Models models(document.get());
    ArtboardDocumentModel &model = models.artboards;
    const QModelIndex ws = model.index(0, 0);
    // For each workspace row with children, goes down to the first child and back up twice. Asking
    // for parent() also gives the model a row to remember, which the next edit then makes out of
    // date.
    auto check = [&] {
        for (int r = 0; r < model.rowCount(ws); ++r) {
            const QModelIndex group = model.index(r, 0, ws);
            if (!model.hasChildren(group))
                continue;
            const QModelIndex child = model.index(0, 0, group);
            QCOMPARE(child.parent(), group);
            QCOMPARE(child.parent().parent(), ws);
        }
    };
    // Has to run before the first edit, so that there are remembered rows to go stale.
    check();
    document->beginCommand(1, QString());
    // Inserting at 0 shifts G0 to G4 from rows 0 to 4 to rows 1 to 5.
    make(document.get(), workspace, StyleObjectKind::Rect, QStringLiteral("front"), 0);
    document->endCommand(false);
    check();
    document->beginCommand(1, QString());
    // Moves G4 from row 5 to row 0, and the removal then takes out G1. The order becomes G4,
    // front, G0, G2, G3, so some parents have moved up and others down within one step.
    document->reparent(StyleObjectRef(groups.at(4)), StyleObjectRef(workspace), 0, false);
    document->remove(StyleObjectRef(groups.at(1)), false);
    document->endCommand(false);
    check();
    QCOMPARE(model.index(0, 0, ws).data().toString(), QStringLiteral("G4"));
}

// Supplies main(). The class with Q_OBJECT is defined in a source file, so its meta-object code
// has to be included after it.
QTEST_MAIN(tst_ItemModels)
#include "tst_itemmodels.moc"
