/*
 * Drives a complete document panel with mouse, key, menu and drag events and checks that its five
 * side pages (object tree, components, colours, fonts, images) show the document and turn user
 * actions into single undo steps. init() builds a new document and panel before each test function
 * and each data row, and cleanup() takes them down, so tests leave nothing to each other. A
 * typical test shows a page, finds a row, asks the laid-out cell for its position, sends the event
 * to the grid's viewport and then compares the document, its history and the view. Cell positions
 * come from the current layout, so a page has to be shown before one is looked up. For drags,
 * dragRow() swaps the drag loop for a callback in which the test plays the receiving side.
 */
#include "StudioTestSupport.h"

#include "design/document/ArtboardDocumentModel.h"
#include "design/document/ComponentsDocumentModel.h"
#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "common/ImageCounts.h"
#include "design/document/StyleDocumentResourceModel.h"
#include "design/document/StyleDocumentThemeColorModel.h"
#include "design/document/StyleDocumentThemeFontModel.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleThemeResource.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/GridIndexListMimeData.h"
#include "design/document/StyleFillFragment.h"
#include "design/model/StyleShape.h"
#include "studio/AdobeXdWidget.h"
#include "studio/ComboBoxEdit.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHColorsInspector.h"
#include "studio/VHComponentsInspector.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHFontsInspector.h"
#include "studio/VHInspectorSupport.h"
#include "studio/VHResourceInspector.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDrag>
#include <QFont>
#include <QFontMetrics>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QMenu>
#include <QPointer>
#include <QToolBox>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// Gives the new object a fresh identifier and passes -1 as its position, which places it after the
// children already there; the reorder tests depend on that starting order. The caller names the
// parent, and the document keeps the object.
StyleObject *make(IStyleDocument *document, int kind, StyleObject *parent, const QString &name)
{
    return document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
}

// Depth-first search that tests the object itself before its children, so with equal names the one
// met first in tree order wins. Fixture names are kept distinct for that reason. A null start
// gives null, which is also the answer when nothing matches.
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

// Artboard "Board" with group "G" (rects "R1", "R2") and rect "Top";
// artboard "Second" with rect "Far"; a published component "Comp" with two
// states; two theme colours, one theme font and one image resource.
StyleDocument *makeFixture()
{
    // The fixture is built outside beginCommand() and endCommand(), so it leaves no undo steps:
    // tests such as clickingRowsSelects expect a history count of exactly 1 after their first
    // action.
    StyleDocument *document = StyleDocument::create();
    document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
    document->addArtboard(QStringLiteral("Second"), QSize(200, 200));
    // The added artboards are at 1 and 2, not 0 and 1. Position 0 belongs to the workspace, whose
    // name the artboard page shows before a test picks an artboard.
    StyleObject *board = document->artboardAt(1).data();
    StyleObject *group = make(document, StyleObjectKind::Group, board, QStringLiteral("G"));
    make(document, StyleObjectKind::Rect, group, QStringLiteral("R1"));
    make(document, StyleObjectKind::Rect, group, QStringLiteral("R2"));
    make(document, StyleObjectKind::Rect, board, QStringLiteral("Top"));
    make(document, StyleObjectKind::Rect, document->artboardAt(2).data(), QStringLiteral("Far"));
    // Master is turned into the component and does not stay among the board's children:
    // reorderOnThePages expects Board to hold just G and Top once the fixture is built.
    StyleObject *master = make(document, StyleObjectKind::Rect, board, QStringLiteral("Master"));
    IStyleComponentRepository *repository = document->componentRepository();
    const StyleObjectRef component = repository->createComponent(StyleObjectRef(master));
    document->setName(component, QStringLiteral("Comp"));
    repository->addState(component);
    repository->setPublished(repository->componentIndexOf(component), true);

    IStyleDocumentTheme *theme = document->documentTheme();
    StyleShapeFill red;
    red.setColor(Qt::red);
    // Red is added first and Blue second, and tests rely on it: row 0 of the colours page is Red,
    // and a colour added later gets index 2.
    theme->addColor(QStringLiteral("Red"), QUuid::createUuid(), red, -1);
    StyleShapeFill blue;
    blue.setColor(Qt::blue);
    theme->addColor(QStringLiteral("Blue"), QUuid::createUuid(), blue, -1);
    theme->addFont(QStringLiteral("Body"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("Sans"), 12)),
                   -1);
    // Width and height differ on purpose, so a swap of the two would show in the "8x6" text and in
    // the size comparisons.
    QImage image(8, 6, QImage::Format_ARGB32);
    // Pure green is what assetCardShowsItsImage looks for pixel by pixel. Another fill here needs
    // the same change there.
    image.fill(Qt::green);
    theme->addResource(StyleThemeResource(QUuid::createUuid(), QStringLiteral("leaf.png"), image), -1);
    return document;
}

// The cell of the row and column in the view's site, or an empty rectangle.
QRect cellRect(GridViewBase *view, int row, GridColumnBase *column)
{
    // The lookup goes from layout engine to row item to cell, and each step may yield null, for
    // instance for a row that has no layout item. The rectangle is in the same coordinates as a
    // grab of the viewport, so it can be used to cut the cell out of a screenshot.
    GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
    const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
    const GridTableCellPrimitive *cell = item && column ? item->getCellGP(column) : nullptr;
    return cell ? QRect(cell->mapToSite(QPoint(0, 0)), QSize(cell->width(), cell->height())) : QRect();
}

// Whether the text in the cell of the picture starts in its first quarter;
// the cell's lines, which run across its whole width, stay out.
bool startsLeft(const QImage &shot, const QRect &cell)
{
    // The next step trims two pixels from each side, so a cell under 8 pixels would leave fewer
    // than 4 to judge. An empty rectangle from cellRect() ends here too and counts as a failure.
    if (cell.width() < 8 || cell.height() < 8)
        return false;
    const QImage shown = shot.copy(cell.adjusted(2, 2, -2, -2));
    // The most frequent pixel value is taken as the background, so the check works with any
    // palette or selection colour as long as the text covers less of the cell than its ground
    // does.
    const QRgb ground = VHTest::commonestColor(shown);
    const QRect text = VHTest::boundsOf(shown, [ground](QRgb pixel) { return pixel != ground; });
    // The text's left edge is measured in the trimmed picture, two pixels less than its distance
    // from the cell's own edge. In a cell 100 pixels wide, text starting 12 pixels in gives 10,
    // which is under the limit of 25; centred text starting at 40 gives 38 and fails. The warning
    // prints the numbers that the plain true or false result hides.
    if (text.isEmpty() || text.left() >= cell.width() / 4)
        qWarning("text starts %d px into a %d px cell", int(text.left()), cell.width());
    return !text.isEmpty() && text.left() < cell.width() / 4;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row, with
// init() and cleanup() around each run.
class tst_Inspectors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolBoxPages();
    void viewOptions_data();
    void viewOptions();
    void columns();
    void headerTexts();
    void clickingRowsSelects();
    void noFocusedRowSelectsArtboard();
    void selectionInAnotherArtboard();
    void componentsMenu_data();
    void componentsMenu();
    void editComponentShortcut();
    void removeFromTheThemePages_data();
    void removeFromTheThemePages();
    void deleteKeyOnThePages();
    void themeAdditionsShowTheirPage();
    void artboardInspectorWidth();
    void previewWindowGoesWhenClosed();
    void resourceImagesAreDisplayValues();
    void assetCardShowsItsImage();
    void fontCardReads();
    void headerMatchesTheColumns_data();
    void headerMatchesTheColumns();
    void namesKeepToOneLineAndGiveWay_data();
    void namesKeepToOneLineAndGiveWay();
    void fontStylesShowTheirNames_data();
    void fontStylesShowTheirNames();
    void modelsPassTheTester();
    void batchRefreshesOnce();
    void reorderOnThePages_data();
    void reorderOnThePages();
    void dropsOnThePages_data();
    void dropsOnThePages();
    void componentDraggedOntoTheCanvas_data();
    void componentDraggedOntoTheCanvas();

private:
    // Pages are picked by the short names used in the data tables: artboard, components, colors,
    // fonts and assets. The names are not checked, and one that is not recognised gives the assets
    // page.
    QWidget *inspector(const QString &name) const;
    GridViewBase *viewOf(const QString &name) const;
    // The middle of a cell, or the point at height (0 top, 1 bottom) within it.
    QPoint cellCentre(GridViewBase *view, int row, int column, double height = 0.5) const;
    // Compares the display text of model column 0 and returns -1 if no row has it. It does not
    // suit the assets page, whose column 0 holds the image.
    int rowOf(GridViewBase *view, const QString &name) const;
    // The first row whose object is of the kind.
    int rowOfKind(GridViewBase *view, int kind) const;
    void showPage(QWidget *inspector);
    // The menu the view would show at the point, as the list of its action
    // texts ("-" for a separator); the menu itself never runs.
    QStringList menuAt(GridViewBase *view, const QPoint &point);
    // Focuses a row, presses on it and moves past the drag distance; the drag
    // loop, which cannot run offscreen, is loop (it tells where the drop went).
    using DragLoop = std::function<Qt::DropAction(QDrag *drag, Qt::DropActions supported, QObject **target)>;
    void dragRow(GridViewBase *view, int row, const DragLoop &loop);
    StyleObject *named(const QString &name) const
    {
        return findNamed(m_document->objectTree()->root().data(), name);
    }
    // Tests compare this number before and after an action: one more means that the action was
    // recorded as one undo step.
    int historyCount() const { return m_document->history()->index(); }

    // Declared before the panel because members are destroyed in reverse order: the panel holds a
    // raw pointer to the settings and must go first even if cleanup() did not run.
    std::unique_ptr<SDApplicationSettings> m_settings;
    std::unique_ptr<VHDocumentPanel> m_panel;
    // Not deleted by this class. It is set by init() and put back to null by cleanup() right after
    // the panel is destroyed, so nothing may use it past that point.
    StyleDocument *m_document = nullptr;
};

// Runs once, before the first init(), so that messages from building the first panel pass through
// the handler as well.
void tst_Inspectors::initTestCase()
{
    StudioTest::installMessageHandler();
}

// Builds the document before the panel because the panel takes it in its constructor. The fixed
// size of 1000 by 700 gives the pages the same room in each run, which the layout and hit tests
// count on.
void tst_Inspectors::init()
{
    m_settings = std::make_unique<SDApplicationSettings>(nullptr);
    m_document = makeFixture();
    m_panel = std::make_unique<VHDocumentPanel>(nullptr, m_document, m_settings.get());
    m_panel->resize(1000, 700);
    m_panel->show();
    // Cells have no usable position until the window is laid out, so the tests start from an
    // exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

// The panel goes first because it still points to the settings and the document.
void tst_Inspectors::cleanup()
{
    m_panel.reset();
    m_document = nullptr;
    m_settings.reset();
    // Checked last, so messages given while the panel and settings are being destroyed count as
    // well.
    StudioTest::checkMessages();
}

// Returns the page widget for a short page name; viewOf() returns the grid view for the same
// names. The two lists have to stay in step, and viewOptions checks that they do by comparing the
// grid's parent with the page returned here.
QWidget *tst_Inspectors::inspector(const QString &name) const
{
    if (name == QLatin1String("artboard"))
        return m_panel->artboardInspector();
    if (name == QLatin1String("components"))
        return m_panel->componentsInspector();
    if (name == QLatin1String("colors"))
        return m_panel->colorsInspector();
    if (name == QLatin1String("fonts"))
        return m_panel->fontsInspector();
    // "assets" ends up here, and so does a misspelt name, so a typing error in a data table shows
    // up as a test of the wrong page and not as a crash.
    return m_panel->resourceInspector();
}

GridViewBase *tst_Inspectors::viewOf(const QString &name) const
{
    if (name == QLatin1String("artboard"))
        return m_panel->artboardInspector()->view();
    if (name == QLatin1String("components"))
        return m_panel->componentsInspector()->view();
    if (name == QLatin1String("colors"))
        return m_panel->colorsInspector()->view();
    if (name == QLatin1String("fonts"))
        return m_panel->fontsInspector()->view();
    return m_panel->resourceInspector()->view();
}

// Brings the page to the front and waits until it is visible. A failed wait returns from this
// helper alone: the test is marked as failed, but the caller carries on with its next line.
void tst_Inspectors::showPage(QWidget *page)
{
    m_panel->showInspector(page);
    QTRY_VERIFY(page->isVisible());
    // Lets events posted by the page change, such as layout requests, run before a caller asks for
    // cell positions.
    QCoreApplication::processEvents();
}

QPoint tst_Inspectors::cellCentre(GridViewBase *view, int row, int column, double height) const
{
    GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
    const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
    const GridTableCellPrimitive *cell = item ? item->getCellGP(view->getColumn(column)) : nullptr;
    return cell ? cell->mapToSite(QPoint(cell->width() / 2, int(cell->height() * height))) : QPoint(-1, -1);
}

int tst_Inspectors::rowOf(GridViewBase *view, const QString &name) const
{
    for (int i = 0; i < view->getRowCount(); ++i) {
        if (view->getRow(i).modelIndex(0).data().toString() == name)
            return i;
    }
    return -1;
}

// Needed where names do not tell rows apart, as with a component and its states. Rows that stand
// for no object are skipped, and -1 means that no row is of the kind.
int tst_Inspectors::rowOfKind(GridViewBase *view, int kind) const
{
    for (int i = 0; i < view->getRowCount(); ++i) {
        StyleObject *object = VHInspectorSupport::rowObject(view, view->getRow(i));
        if (object && object->kind() == kind)
            return i;
    }
    return -1;
}

// Connects to the view's context menu signal for the length of one call and copies the action
// texts out while the menu exists. The order of the result is the order in the menu, so callers
// can compare it as a whole.
QStringList tst_Inspectors::menuAt(GridViewBase *view, const QPoint &point)
{
    QStringList texts;
    // The lambda writes to a local list by reference. View and test live in one thread, so the
    // signal is a direct call and the list is filled by the time showContextMenu() returns.
    const QMetaObject::Connection connection =
        connect(view, &GridViewBase::contextMenu, this, [&texts](ContextMenuEventArgs *args) {
            const QList<QAction *> actions = args->contextMenu()->actions();
            for (QAction *action : actions)
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            // A menu that really opened would wait for input that no one gives.
            args->setHandled(true);
        });
    view->showContextMenu(point);
    // Must happen before the return: a connection left behind would write to a list that no longer
    // exists the next time a menu is asked for.
    disconnect(connection);
    return texts;
}

// Checks the pages by position, so texts and pages list them in the same order, and a new page has
// to be added to both.
void tst_Inspectors::toolBoxPages()
{
    QToolBox *box = m_panel->toolBox();
    QVERIFY(box);
    const QStringList texts = {QStringLiteral("Artboard"), QStringLiteral("Components"), QStringLiteral("Colors"),
                               QStringLiteral("Fonts"), QStringLiteral("Assets")};
    const QList<QWidget *> pages = {m_panel->artboardInspector(), m_panel->componentsInspector(),
                                    m_panel->colorsInspector(), m_panel->fontsInspector(),
                                    m_panel->resourceInspector()};
    // Comes before the loop because the loop runs to the box's own count and indexes both lists
    // with it.
    QCOMPARE(box->count(), texts.size());
    for (int i = 0; i < box->count(); ++i) {
        QCOMPARE(box->itemText(i), texts.at(i));
        QCOMPARE(box->widget(i), pages.at(i));
        QVERIFY(!box->itemIcon(i).isNull());
    }
    QCOMPARE(box->currentWidget(), m_panel->artboardInspector());
}

// One row per page. The class name is compared with the meta-object's, which includes the
// namespace. Exactly one of tableView and cardView is true in each row and selects the further
// checks.
void tst_Inspectors::viewOptions_data()
{
    QTest::addColumn<QString>("inspector");
    QTest::addColumn<QString>("gridClass");
    QTest::addColumn<bool>("dragAndDrop");
    QTest::addColumn<bool>("tableView");
    QTest::addColumn<bool>("cardView");
    QTest::addRow("artboard") << "artboard" << "Kavrin::TreeGrid" << true << true << false;
    // The components page alone has no drag and drop mode here, yet its rows can still be dragged
    // out: componentDraggedOntoTheCanvas does so.
    QTest::addRow("components") << "components" << "Kavrin::TreeGrid" << false << true << false;
    QTest::addRow("colors") << "colors" << "Kavrin::Grid" << true << true << false;
    QTest::addRow("fonts") << "fonts" << "Kavrin::CardGrid" << true << false << true;
    QTest::addRow("assets") << "assets" << "Kavrin::CardGrid" << true << false << true;
}

// First checks the options that the pages share, then those of the row's kind of view.
void tst_Inspectors::viewOptions()
{
    QFETCH(QString, inspector);
    QFETCH(QString, gridClass);
    QFETCH(bool, dragAndDrop);
    QFETCH(bool, tableView);
    QFETCH(bool, cardView);
    GridViewBase *view = viewOf(inspector);
    QCOMPARE(QByteArray(view->grid()->metaObject()->className()), gridClass.toLatin1());
    // The fetched string hides the member function of the same name, hence the explicit this.
    QCOMPARE(view->grid()->parentWidget(), this->inspector(inspector));
    const GridViewOptions *options = view->options();
    QVERIFY(options->isScrollBarsTransparent());
    QCOMPARE(options->scrollRowStyle(), ScrollByPixel);
    QVERIFY(!options->isFieldChooserEnabled());
    QVERIFY(!options->isFilterEnabled());
    QVERIFY(!options->isGroupingEnabled());
    QVERIFY(!options->isColumnHidingEnabled());
    QCOMPARE(options->gridLines(), LinesHorizontal);
    QCOMPARE(options->groupsHeaderTextFont().weight(), QFont::Bold);
    QCOMPARE(options->dragDropMode(),
             dragAndDrop ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    // Copy is the one action on offer, so a drop never asks the source to take its row away.
    // Reordering inside a page is done by the page as a move of the document's own entry.
    if (dragAndDrop)
        QCOMPARE(options->supportedDropActions(), Qt::DropActions(Qt::CopyAction));
    if (inspector == QLatin1String("artboard")) {
        // The object tree may be left without a focused row, and noFocusedRowSelectsArtboard tests
        // what the document does then.
        QVERIFY(!options->isKeepFocusedRow());
        QVERIFY(options->isGestureEnabled());
    }
    if (tableView) {
        // The casts double as checks of the view type: a card view gives null here and fails
        // before its table options are read.
        auto *table = qobject_cast<GridTableView *>(view);
        QVERIFY(table);
        QVERIFY(table->tableOptions()->columnAutoWidth());
        QVERIFY(!table->tableOptions()->columnsQuickCustomization());
    }
    if (cardView) {
        auto *cards = qobject_cast<GridCardView *>(view);
        QVERIFY(cards);
        QCOMPARE(options->cellWidth(), 170);
        QCOMPARE(cards->cardOptions()->itemTitleHeight(), 0);
        QCOMPARE(cards->cardOptions()->itemAlignment(), Qt::Alignment(Qt::AlignCenter));
    }
}

// Checks editors and alignment column by column. Table columns are found by model column number
// and card columns by name, so moving a column in the view does not matter.
void tst_Inspectors::columns()
{
    for (const char *name : {"artboard", "components"}) {
        GridViewBase *view = viewOf(QLatin1String(name));
        auto *flag = qobject_cast<GridColumn *>(view->getColumnByModelColumn(2));
        // The page name goes into the failure text, since one loop covers two pages.
        QVERIFY2(flag, name);
        QCOMPARE(flag->editorType(), GridEditor::CheckBox);
        QVERIFY(flag->editorRepository()->immediatePost());
        QCOMPARE(flag->textAlignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
    }
    GridViewBase *colors = viewOf(QStringLiteral("colors"));
    auto *colorName = qobject_cast<GridColumn *>(colors->getColumnByModelColumn(0));
    auto *colorValue = qobject_cast<GridColumn *>(colors->getColumnByModelColumn(1));
    QVERIFY(colorName && colorValue);
    QCOMPARE(colorName->editorType(), GridEditor::String);
    QCOMPARE(colorValue->editorType(), GridEditor::Color);
    QVERIFY(colorValue->editorRepository()->immediatePost());

    GridColumn *preview = viewOf(QStringLiteral("fonts"))->getColumnByModelColumnName(QStringLiteral("Preview"));
    QVERIFY(preview);
    QCOMPARE(preview->rowSpan(), 5);
    QCOMPARE(preview->editorType(), GridEditor::Memo);
    QVERIFY(!preview->editorRepository()->isEditable());
    GridViewBase *assets = viewOf(QStringLiteral("assets"));
    GridColumn *image = assets->getColumnByModelColumnName(QStringLiteral("Image"));
    GridColumn *size = assets->getColumnByModelColumnName(QStringLiteral("Size"));
    QVERIFY(image && size);
    QCOMPARE(image->rowSpan(), 5);
    QCOMPARE(image->editorType(), GridEditor::Picture);
    QVERIFY(!image->editorRepository()->isEditable());
    // The size is text worked out from the image, "8x6" for the fixture's, so there is nothing in
    // it to edit.
    QVERIFY(!size->editorRepository()->isEditable());
    // The image is drawn once, by its picture cell.
    QVERIFY(!assets->options()->isModelDecoration());
    QCOMPARE(size->textAlignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
}

// Follows the header texts through four stages: as built, after a theme is renamed, after the
// artboard changes, and for pages that have no model yet.
void tst_Inspectors::headerTexts()
{
    const QString theme = m_document->documentTheme()->themeName(m_document->documentTheme()->currentTheme());
    // Spaces count in these comparisons. Artboard names have one in front, the colours text has
    // one after its dash and the fonts text has two.
    QCOMPARE(viewOf(QStringLiteral("artboard"))->options()->groupsHeaderText(), QStringLiteral(" Workspace"));
    QCOMPARE(viewOf(QStringLiteral("components"))->options()->groupsHeaderText(), QStringLiteral("Components"));
    QCOMPARE(viewOf(QStringLiteral("colors"))->options()->groupsHeaderText(),
             QStringLiteral("Colors for theme - ") + theme);
    QCOMPARE(viewOf(QStringLiteral("fonts"))->options()->groupsHeaderText(),
             QStringLiteral("Fonts for theme -  ") + theme);
    QCOMPARE(viewOf(QStringLiteral("assets"))->options()->groupsHeaderText(), QStringLiteral("Assets"));

    // The headers follow a renamed theme; an artboard switch renames the tree's.
    m_document->documentTheme()->renameTheme(m_document->documentTheme()->currentTheme(), QStringLiteral("Night"));
    // No events are processed between the renaming and this check, so the header has to follow
    // within the call itself.
    QCOMPARE(viewOf(QStringLiteral("colors"))->options()->groupsHeaderText(),
             QStringLiteral("Colors for theme - Night"));
    QCOMPARE(viewOf(QStringLiteral("fonts"))->options()->groupsHeaderText(),
             QStringLiteral("Fonts for theme -  Night"));
    m_panel->setCurrentArtboard(1);
    QCOMPARE(viewOf(QStringLiteral("artboard"))->options()->groupsHeaderText(), QStringLiteral(" Board"));
    // A null reference takes the artboard away: the page says so in its header and has no rows,
    // without failing on the missing object.
    m_panel->artboardInspector()->setArtboard(StyleObjectRef());
    QCOMPARE(viewOf(QStringLiteral("artboard"))->options()->groupsHeaderText(), QStringLiteral(" Empty"));
    QCOMPARE(viewOf(QStringLiteral("artboard"))->getRowCount(), 0);

    // Before any model the pages name themselves.
    VHColorsInspector colors(m_panel.get());
    // These three pages exist beside the panel's own and are never given a document, so they show
    // the texts set by their constructors.
    VHFontsInspector fonts(m_panel.get());
    VHArtboardInspector artboard(m_panel.get());
    QCOMPARE(colors.view()->options()->groupsHeaderText(), QStringLiteral("Colors"));
    QCOMPARE(fonts.view()->options()->groupsHeaderText(), QStringLiteral("Fonts"));
    QCOMPARE(artboard.view()->options()->groupsHeaderText(), QStringLiteral("Artboard"));
}

// Checks both directions of the link between focused row and selected object, and that they do not
// feed each other: a click selects and is recorded, a selection from the document moves the focus
// and is not.
void tst_Inspectors::clickingRowsSelects()
{
    m_panel->setCurrentArtboard(1);
    VHArtboardInspector *inspector = m_panel->artboardInspector();
    showPage(inspector);
    GridTreeView *view = inspector->view();
    // Mouse events go to the viewport, because that is the widget the rows are drawn on and whose
    // coordinates cellCentre() returns.
    QWidget *viewport = inspector->grid()->gridViewport();

    const int top = rowOf(view, QStringLiteral("Top"));
    QVERIFY(top >= 0);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(view, top, 0));
    QCOMPARE(m_document->object(m_document->selectedObject()), named(QStringLiteral("Top")));
    // The count is 1 and not more because neither the fixture nor the choice of the artboard is
    // recorded.
    QCOMPARE(historyCount(), 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Select 'Top'"));

    // The selected object's row again: nothing new.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(view, top, 1));
    // Another column of the same row is clicked, so this also shows that moving between cells of
    // one row does not select again.
    QCOMPARE(historyCount(), 1);

    const int g = rowOf(view, QStringLiteral("G"));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(view, g, 0));
    QCOMPARE(m_document->object(m_document->selectedObject()), named(QStringLiteral("G")));
    QCOMPARE(historyCount(), 2);

    // A selection made elsewhere focuses its row and records nothing more.
    m_document->select(StyleObjectRef(named(QStringLiteral("R2"))));
    QCOMPARE(view->focusedRowIndex(), rowOf(view, QStringLiteral("R2")));
    // The row focused by the document's selection must not select in return, or the user would
    // find an extra step to undo. The count therefore stays at 2.
    QCOMPARE(historyCount(), 2);
}

// An empty focus is not an empty selection: the document falls back to the artboard that the tree
// shows, and that counts as a user's step like a click.
void tst_Inspectors::noFocusedRowSelectsArtboard()
{
    m_panel->setCurrentArtboard(1);
    VHArtboardInspector *inspector = m_panel->artboardInspector();
    showPage(inspector);
    GridTreeView *view = inspector->view();
    m_document->select(StyleObjectRef(named(QStringLiteral("Top"))));
    // Taken after the selection of Top, so that the comparison below covers nothing but the loss
    // of focus.
    const int before = historyCount();
    // Makes sure there is a focus to lose; without it the call below would change nothing and the
    // test would say little.
    QVERIFY(view->focusedRowIndex() >= 0);
    // As the user leaves every row: the view reports no focused row.
    view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(4));
    QCOMPARE(m_document->object(m_document->selectedObject()), m_document->object(m_document->artboardAt(1)));
    QCOMPARE(historyCount(), before + 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Select 'Board'"));
}

// Selecting an object of another artboard must carry the whole panel along: tree, focused row,
// artboard box, canvas and current page. The checks below take them one by one.
void tst_Inspectors::selectionInAnotherArtboard()
{
    // The canvas is later expected to have the second artboard as its content object, so the test
    // first leaves the panorama and starts from a single artboard, the first.
    m_panel->setPanorama(false);
    m_panel->setCurrentArtboard(1);
    VHArtboardInspector *inspector = m_panel->artboardInspector();
    QCOMPARE(inspector->model()->rootObject(), m_document->object(m_document->artboardAt(1)));

    StyleObject *far = named(QStringLiteral("Far"));
    // The selection is wrapped in a command, as a recorded user action would be, and the panel is
    // checked after the command has closed.
    m_document->beginCommand(0, far->name());
    m_document->select(StyleObjectRef(far));
    m_document->endCommand(false);

    StyleObject *second = m_document->object(m_document->artboardAt(2));
    QCOMPARE(inspector->model()->rootObject(), second);
    QCOMPARE(inspector->view()->focusedRowIndex(), rowOf(inspector->view(), QStringLiteral("Far")));
    // The box uses the document's numbering, in which Second is at 2.
    QCOMPARE(m_panel->statusPanel()->artboardBox()->currentIndex(), 2);
    QCOMPARE(m_panel->documentEditor()->contentObject().data(), second);
    QCOMPARE(m_panel->toolBox()->currentWidget(), inspector);
    QCOMPARE(m_document->object(m_document->selectedObject()), far);

    // An object of no artboard keeps the artboard and clears the focus.
    StyleObject *component = m_document->object(m_document->componentRepository()->componentAt(0));
    m_document->select(StyleObjectRef(component));
    QCOMPARE(inspector->model()->rootObject(), second);
    // The component has no row in this tree, so the focus is cleared. Keeping the old row would
    // show Far as selected when it is not.
    QCOMPARE(inspector->view()->focusedRowIndex(), -1);
}

// The same menu is asked for on a component and on one of its states, where the commands for
// components must be missing.
void tst_Inspectors::componentsMenu_data()
{
    QTest::addColumn<bool>("componentRow");
    QTest::addRow("component") << true;
    QTest::addRow("state") << false;
}

void tst_Inspectors::componentsMenu()
{
    QFETCH(bool, componentRow);
    VHComponentsInspector *inspector = m_panel->componentsInspector();
    showPage(inspector);
    GridTreeView *view = inspector->view();
    // Found by kind, since the position of the rows depends on how the tree is expanded.
    const int row = rowOfKind(view, componentRow ? StyleObjectKind::Component : StyleObjectKind::ComponentState);
    QVERIFY(row >= 0);
    // Column 1: the first one holds the tree's marks.
    QTest::mouseClick(inspector->grid()->gridViewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(view, row, 1));
    // The menu depends on the row in focus, so the test makes sure the click landed before opening
    // it.
    QCOMPARE(view->focusedRowIndex(), row);

    const QStringList menu = menuAt(view, cellCentre(view, row, 1));
    // The general entries are read from the view's own actions, so a change of their wording does
    // not break the test. The two component commands are spelt out because their presence is what
    // is being tested.
    QStringList expected = {view->action(GridViewBase::FindPanelAction)->text(), QStringLiteral("-"),
                            view->action(GridViewBase::BestFitAction)->text(),
                            view->action(GridViewBase::ZoomInAction)->text(),
                            view->action(GridViewBase::ZoomOutAction)->text()};
    if (componentRow)
        expected << QStringLiteral("-") << QStringLiteral("Edit Component") << QStringLiteral("-")
                 << QStringLiteral("Remove Component");
    QCOMPARE(menu, expected);
}

// Ctrl+E acts on the focused row: on a component it starts editing as one step, on a state it does
// nothing.
void tst_Inspectors::editComponentShortcut()
{
    VHComponentsInspector *inspector = m_panel->componentsInspector();
    showPage(inspector);
    m_panel->activateWindow();
    // Keyboard focus and shortcuts need an active window; an exposed one is not enough.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    GridTreeView *view = inspector->view();
    // Choosing the component as the placing tool focuses its row.
    m_panel->setComponentTool(0);
    QCOMPARE(view->focusedRowIndex(), rowOfKind(view, StyleObjectKind::Component));
    // Going back to the selection tool leaves the component's row in focus, which is what the
    // shortcut works on.
    m_panel->setSelectionTool();
    inspector->grid()->setFocus();
    const int before = historyCount();
    QTest::keyClick(inspector->grid(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(historyCount(), before + 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Start Edit Component 'Comp'"));

    // On a state row nothing starts.
    QVERIFY(view->setFocusedRowIndex(rowOfKind(view, StyleObjectKind::ComponentState), Qt::NoModifier,
                                     GridEditor::ActivationPolicyFlag(0)));
    // The key is the same and the grid still has the keyboard, so the unchanged count can be put
    // down to the state's row.
    QTest::keyClick(inspector->grid(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(historyCount(), before + 1);
}

// The menu and the history use different words for an asset: "Remove Pixmap" in the menu, "Remove
// Resource" in the step. The named entries are the first of each kind in the fixture, matching row
// 0 below.
void tst_Inspectors::removeFromTheThemePages_data()
{
    QTest::addColumn<QString>("inspector");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<QString>("step");
    QTest::addRow("colors") << "colors" << "Remove Color" << "Remove Color 'Red'";
    QTest::addRow("fonts") << "fonts" << "Remove Font" << "Remove Font 'Body'";
    QTest::addRow("assets") << "assets" << "Remove Pixmap" << "Remove Resource 'leaf.png'";
}

// Removes through the grid's own action and checks that the page turns this into a document change
// with a named undo step.
void tst_Inspectors::removeFromTheThemePages()
{
    QFETCH(QString, inspector);
    QFETCH(QString, menuText);
    QFETCH(QString, step);
    showPage(this->inspector(inspector));
    GridViewBase *view = viewOf(inspector);
    const int rows = view->getRowCount();
    QVERIFY(rows > 0);
    QVERIFY(view->setFocusedRowIndex(0, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0)));
    // Row 0 is focused before the menu is opened, so menu and action refer to the same row.
    const QStringList menu = menuAt(view, cellCentre(view, 0, 0));
    // The removal entry stands last, set off by a separator, so the general entries before it may
    // change without touching this test.
    QCOMPARE(menu.last(), menuText);
    QCOMPARE(menu.at(menu.size() - 2), QStringLiteral("-"));
    QAction *remove = view->action(GridViewBase::RemoveRowAction);
    QVERIFY(remove->isEnabled());
    remove->trigger();
    // One row fewer in the view and one step in the history together show that the document was
    // changed and not just the display.
    QCOMPARE(view->getRowCount(), rows - 1);
    QCOMPARE(historyCount(), 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), step);
}

// The Delete key takes two different ways: on the colours page the grid removes its row, on the
// object tree the window deletes the selected object. The texts of the steps, "Remove Color" and
// "Delete", tell which one ran.
void tst_Inspectors::deleteKeyOnThePages()
{
    m_panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    VHColorsInspector *colors = m_panel->colorsInspector();
    showPage(colors);
    QVERIFY(colors->view()->setFocusedRowIndex(0, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0)));
    colors->grid()->setFocus();
    // Sent to the widget that really has the focus after setFocus(), which need not be the grid
    // itself, so the key takes the way a typed one does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(m_document->documentTheme()->colorCount(), 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Remove Color 'Red'"));

    // In the object tree the row is not removed by the grid, outside any
    // step, but deleted by the window's Delete command, even after a menu.
    m_panel->setCurrentArtboard(1);
    VHArtboardInspector *artboard = m_panel->artboardInspector();
    showPage(artboard);
    GridTreeView *view = artboard->view();
    const int top = rowOf(view, QStringLiteral("Top"));
    // The click also selects Top in the document, and the selected object is what the Delete
    // command works on.
    QTest::mouseClick(artboard->grid()->gridViewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(view, top, 1));
    menuAt(view, cellCentre(view, top, 1));
    // An enabled removal action would answer the key before the window's command could. Opening
    // the menu just before shows that building it does not switch the action on.
    QVERIFY(!view->action(GridViewBase::RemoveRowAction)->isEnabled());
    artboard->grid()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QVERIFY(!named(QStringLiteral("Top")));
    QCOMPARE(m_document->history()->undoCommand()->text(), QStringLiteral("Delete 'Top'"));
}

// An entry added to the theme within a command brings its page to the front. The test goes from
// colours to fonts, so the second check cannot pass on the result of the first.
void tst_Inspectors::themeAdditionsShowTheirPage()
{
    IStyleDocumentTheme *theme = m_document->documentTheme();
    StyleShapeFill fill;
    fill.setColor(Qt::yellow);
    m_document->beginCommand(62, QStringLiteral("Yellow"));
    theme->addColor(QStringLiteral("Yellow"), QUuid::createUuid(), fill, -1);
    m_document->endCommand(false);
    QCOMPARE(m_panel->toolBox()->currentWidget(), m_panel->colorsInspector());
    // Two colours from the fixture and the new one.
    QCOMPARE(viewOf(QStringLiteral("colors"))->getRowCount(), 3);

    m_document->beginCommand(67, QStringLiteral("Title"));
    theme->addFont(QStringLiteral("Title"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("Serif"), 20)),
                   -1);
    m_document->endCommand(false);
    QCOMPARE(m_panel->toolBox()->currentWidget(), m_panel->fontsInspector());
    QCOMPARE(viewOf(QStringLiteral("fonts"))->getRowCount(), 2);
}

// The preferred width is measured in text, the width of sixteen capital X, so it grows with the
// font; the height is simply the grid's.
void tst_Inspectors::artboardInspectorWidth()
{
    VHArtboardInspector *inspector = m_panel->artboardInspector();
    const int sixteen = inspector->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXXXXXXXXXX"));
    QCOMPARE(inspector->sizeHint().width(), sixteen);
    QCOMPARE(inspector->sizeHint().height(), inspector->grid()->sizeHint().height());
    QFont large = inspector->font();
    large.setPixelSize(40);
    inspector->setFont(large);
    // The font has changed since the first call, so a width worked out once and kept would fail
    // here.
    QCOMPARE(inspector->sizeHint().width(), QFontMetrics(large).horizontalAdvance(QStringLiteral("XXXXXXXXXXXXXXXX")));
}

// Checks that a double click in column 1 opens a preview of the object and that closing the
// preview deletes the window, so previews do not pile up.
void tst_Inspectors::previewWindowGoesWhenClosed()
{
    m_panel->setCurrentArtboard(1);
    VHArtboardInspector *inspector = m_panel->artboardInspector();
    showPage(inspector);
    GridTreeView *view = inspector->view();
    const int top = rowOf(view, QStringLiteral("Top"));
    QWidget *viewport = inspector->grid()->gridViewport();

    // Searches the top-level windows of the whole application, since the preview is not found
    // through the panel. Any preview left open by other code would be counted as well.
    const auto previews = [] {
        QList<AdobeXdWidget *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *preview = qobject_cast<AdobeXdWidget *>(widget))
                found << preview;
        }
        return found;
    };
    // A double click as the viewport receives it.
    const auto doubleClick = [&](int column) {
        // Worked out anew for each double click, because the layout may have changed in between.
        const QPoint at = cellCentre(view, top, column);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    };
    // Column 1 opens a preview of the row's object, which goes when closed.
    doubleClick(1);
    QCOMPARE(previews().size(), 1);
    // The guarded pointer turns null when the window is deleted, which is how the test sees the
    // deletion without touching freed memory.
    QPointer<AdobeXdWidget> preview = previews().constFirst();
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Top"));
    preview->close();
    // Deletion after closing may be left to the event loop, so the test waits for it and does not
    // check at once.
    QTRY_VERIFY(preview.isNull());
    // Any other column opens nothing.
    doubleClick(2);
    QVERIFY(previews().isEmpty());
}

// Follows the way a picture cell gets its value and checks that an image arrives, at its own size.
void tst_Inspectors::resourceImagesAreDisplayValues()
{
    // The model gives no display text for the image; the picture cells show
    // what their binding reads, the image itself.
    StyleDocumentResourceModel *model = m_panel->resourceInspector()->model();
    GridColumn *image = viewOf(QStringLiteral("assets"))->getColumnByModelColumnName(QStringLiteral("Image"));
    QVERIFY(image);
    // Asks for the role that the column's binding names, not for Qt::DisplayRole, since that is
    // what the cell itself reads.
    const QVariant value = model->index(0, 0).data(image->dataBinding()->displayRole());
    // The exact type matters: value<QImage>() on something that cannot be converted would just
    // give an empty image.
    QCOMPARE(value.metaType(), QMetaType::fromType<QImage>());
    QCOMPARE(value.value<QImage>().size(), QSize(8, 6));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("8x6"));
}

// The card shows its image no larger than the image is, smooth, in the middle
// of its cell, so no ground of the cell shows as a strip beside it; the name
// starts where text starts.
void tst_Inspectors::assetCardShowsItsImage()
{
    VHResourceInspector *inspector = m_panel->resourceInspector();
    showPage(inspector);
    GridViewBase *view = inspector->view();
    // Both cells are looked up by column name, so the check does not depend on where the card
    // places its fields.
    const QRect imageCell = cellRect(view, 0, view->getColumnByModelColumnName(QStringLiteral("Image")));
    const QRect nameCell = cellRect(view, 0, view->getColumnByModelColumnName(QStringLiteral("Name")));
    // The cell must be more than twice the image in both directions, over 16 by 12 pixels for the
    // 8 by 6 image. In a tighter cell an enlarged picture could not be told from one shown at its
    // own size.
    QVERIFY(imageCell.width() > 8 * 2 && imageCell.height() > 6 * 2);
    QVERIFY(!nameCell.isEmpty());
    const QImage shot = inspector->grid()->gridViewport()->grab().toImage();

    // Counts just pixels of exactly the fixture's green. Scaling up would give a larger box, and
    // scaling down or blending at the edges a smaller one.
    const QRect image = VHTest::boundsOf(shot.copy(imageCell), [](QRgb pixel) { return pixel == qRgb(0, 255, 0); });
    QCOMPARE(image.size(), QSize(8, 6));
    // Centres are whole pixels, so one pixel of difference is allowed. In a cell 101 wide the
    // centre is 50; an image in columns 46 to 53 has its centre at 49, an offset of -1 although it
    // could not sit any better.
    const QPoint offset = image.center() - QRect(QPoint(0, 0), imageCell.size()).center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("picture off the middle by %1, %2").arg(offset.x()).arg(offset.y())));

    QVERIFY(startsLeft(shot, nameCell));
}

// A font's card reads its values from the left, as their captions do, and
// its preview has room for a whole line of the font, however large.
void tst_Inspectors::fontCardReads()
{
    // At 60 points a line is far higher than those of the fixture's font, so a preview of fixed
    // height would be found out.
    const QFont huge(QStringLiteral("Sans"), 60);
    m_document->documentTheme()->addFont(QStringLiteral("Huge"), QUuid::createUuid(), StyleShapeFont(huge), -1);
    VHFontsInspector *inspector = m_panel->fontsInspector();
    showPage(inspector);
    GridViewBase *view = inspector->view();
    // Row 1 is used below, so the test first makes sure that the new font came after Body.
    QCOMPARE(view->getRow(1).modelIndex(0).data().toString(), QStringLiteral("Huge"));
    const auto field = [view](const char *name) {
        return cellRect(view, 1, view->getColumnByModelColumnName(QLatin1String(name)));
    };
    const QRect preview = field("Preview");
    const int line = QFontMetrics(huge).lineSpacing();
    // The preview needs a full line of this font plus 8 pixels. For a line of 90 pixels, a preview
    // of 97 fails and one of 98 passes.
    QVERIFY2(preview.height() >= line + 8,
             qPrintable(QStringLiteral("preview %1 px high for a line of %2").arg(preview.height()).arg(line)));

    const QImage shot = inspector->grid()->gridViewport()->grab().toImage();
    // Each field is tested on the same screenshot, and the name of the field is the failure text.
    for (const char *name : {"Name", "Family", "Size", "Style"})
        QVERIFY2(startsLeft(shot, field(name)), name);

    // The colours' names as well.
    showPage(m_panel->colorsInspector());
    GridViewBase *colors = m_panel->colorsInspector()->view();
    QVERIFY(startsLeft(m_panel->colorsInspector()->grid()->gridViewport()->grab().toImage(),
                       cellRect(colors, 0, colors->getColumn(0))));
}

// The cases with an added row matter because columns fitted earlier have to be fitted again when a
// wider name arrives.
void tst_Inspectors::headerMatchesTheColumns_data()
{
    QTest::addColumn<QString>("page");
    // Whether a row with a longer name comes after the page was fitted.
    QTest::addColumn<bool>("added");
    QTest::addRow("artboard") << "artboard" << false;
    QTest::addRow("components") << "components" << false;
    QTest::addRow("colors") << "colors" << false;
    QTest::addRow("artboard, row added") << "artboard" << true;
    QTest::addRow("colors, row added") << "colors" << true;
}

// Each header section lies over its column's cells once the page has fitted
// its columns, and a tree's names get the room their levels take.
void tst_Inspectors::headerMatchesTheColumns()
{
    QFETCH(QString, page);
    QFETCH(bool, added);
    m_panel->setCurrentArtboard(1);
    showPage(inspector(page));
    GridViewBase *view = viewOf(page);
    if (added) {
        const QString name = QStringLiteral("Navigation bar");
        // The long name is given to a colour or to an object, depending on the page. Pages other
        // than colours get an ellipse on the first artboard, which is the one shown.
        if (page == QLatin1String("colors")) {
            StyleShapeFill green;
            green.setColor(Qt::green);
            m_document->documentTheme()->addColor(name, QUuid::createUuid(), green, -1);
        } else {
            make(m_document, StyleObjectKind::Ellipse, m_document->artboardAt(1).data(), name);
        }
        // The row may appear later than the call that adds the entry, so the test waits for it and
        // then lets the remaining events run, so that the columns can be fitted again.
        QTRY_VERIFY(rowOf(view, name) != -1);
        QCoreApplication::processEvents();
    }
    auto *table = qobject_cast<GridTableView *>(view);
    QVERIFY(table);
    GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
    QVERIFY(engine);
    QVERIFY(view->getRowCount() > 0);
    // The column's font is the base for measuring text below; a row may bring a font of its own
    // that overrides parts of it.
    const QFont font = view->getColumnFont(view->getColumn(0));
    QVERIFY(view->options()->isModelDecoration());
    for (int row = 0; row < view->getRowCount(); ++row) {
        const GridRowLayoutItem *item = engine->findItem(row, false);
        QVERIFY(item);
        for (int c = 0; c < view->getColumnCount(); ++c) {
            // Header and cell come from different parts of the layout, which is why they can drift
            // apart and why both edges are compared: equal left sides and equal widths for each
            // column of each row.
            GridTableColumnPrimitive *header = table->layout()->columnPrimitive(view->getColumn(c));
            const GridTableCellPrimitive *cell = item->getCellGP(view->getColumn(c));
            QVERIFY(header && cell);
            QCOMPARE(cell->mapToSite(QPoint(0, 0)).x(), header->mapToSite(QPoint(0, 0)).x());
            QCOMPARE(cell->width(), header->width());
        }
        // The type shows whole; so does the name, unless the page has no
        // room for it beside the other columns: then it gives way, and they
        // stay whole in view.
        const GridColumnBase *last = view->getColumn(view->getColumnCount() - 1);
        const GridTableColumnPrimitive *lastHeader = table->layout()->columnPrimitive(last);
        // True if the right edge of the last column is still inside the viewport: a column
        // starting at 240 and 60 wide fits a viewport of 300 and not one of 299.
        const bool othersInView =
            lastHeader->mapToSite(QPoint(0, 0)).x() + lastHeader->width() <= view->grid()->gridViewport()->width();
        // Column 0 is the name and column 1 the type, the two whose text is measured.
        for (int c = 0; c < 2; ++c) {
            const GridTableCellPrimitive *cell = item->getCellGP(view->getColumn(c));
            const QModelIndex index = view->getRow(row).modelIndex(c);
            const QString text = index.data().toString();
            const QVariant own = index.data(Qt::FontRole);
            // Attributes set in the row's own font win and the column's font fills in the rest, so
            // a row with bold text is measured in bold.
            const QFontMetrics shown(own.isValid() ? own.value<QFont>().resolve(font) : font);
            // The indent grows with the depth in the tree, so a nested name needs more room than
            // the same name at the top. With an indent of 36 and a text of 70, the cell must be at
            // least 107 wide.
            const int needs = cell->leftIndent() + shown.horizontalAdvance(text);
            // The type has to fit without exception. The name may be too long for its cell, but
            // only while the last column is still in view: a cut name next to a column pushed out
            // of sight fails.
            QVERIFY2(needs < cell->width() || (c == 0 && othersInView),
                     qPrintable(QStringLiteral("%1 needs %2 of %3").arg(text).arg(needs).arg(cell->width())));
        }
    }
}

// One width too small for the long name and one with more room, so the name column is tested at
// both ends of its range.
void tst_Inspectors::namesKeepToOneLineAndGiveWay_data()
{
    QTest::addColumn<int>("width");
    QTest::addRow("narrow") << 190;
    QTest::addRow("wide") << 420;
}

// A name with a line break shows on one line of a row as tall as the others;
// a long name narrows itself, elided, and leaves Type and Hide whole in view,
// their headers included.
void tst_Inspectors::namesKeepToOneLineAndGiveWay()
{
    QFETCH(int, width);
    // The names are added before the inspector gets its artboard, so its first fitting of the
    // columns already has to deal with them.
    StyleObject *board = m_document->artboardAt(1).data();
    make(m_document, StyleObjectKind::Rect, board,
         QStringLiteral("A layer name long enough to run past the edge of any inspector panel"));
    StyleObject *twoLines = make(m_document, StyleObjectKind::Rect, board, QStringLiteral("Two\nlines"));
    QCOMPARE(twoLines->name(), QStringLiteral("Two\nlines"));

    // A second inspector of its own, outside the tool box, so that the test can set its width
    // freely.
    VHArtboardInspector inspector(m_panel.get(), nullptr);
    inspector.resize(width, 400);
    inspector.setArtboard(m_document->artboardAt(1));
    inspector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    QCoreApplication::processEvents();
    GridTreeView *view = inspector.view();
    auto *table = qobject_cast<GridTableView *>(view);
    QVERIFY(table);

    // Looked up with a space where the name has a line break, so finding the row already proves
    // that the shown text was joined into one line.
    const int row = rowOf(view, QStringLiteral("Two lines"));
    QVERIFY(row >= 0);
    // Edited as it is: only the shown text is one line.
    QCOMPARE(view->getRow(row).modelIndex(0).data(Qt::EditRole).toString(), QStringLiteral("Two\nlines"));
    GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
    const GridRowLayoutItem *item = engine->findItem(row, false);
    const GridRowLayoutItem *other = engine->findItem(rowOf(view, QStringLiteral("Top")), false);
    QVERIFY(item && other);
    // Top has an ordinary one-line name and serves as the measure: equal heights mean that the
    // line break did not make the row taller.
    QCOMPARE(item->getCellGP(view->getColumn(0))->height(), other->getCellGP(view->getColumn(0))->height());

    const int shown = inspector.grid()->gridViewport()->width();
    const QFontMetrics metrics(view->getColumnFont(view->getColumn(0)));
    // Starts at 1 because column 0, the name, is the one that may shrink.
    for (int c = 1; c < view->getColumnCount(); ++c) {
        GridTableColumnPrimitive *header = table->layout()->columnPrimitive(view->getColumn(c));
        QVERIFY(header);
        const int right = header->mapToSite(QPoint(0, 0)).x() + header->width();
        // The far edge of each header has to lie within the viewport. At a width of 190 this holds
        // only if the name column has given up the room.
        QVERIFY2(right <= shown, qPrintable(QStringLiteral("column %1 ends at %2 of %3").arg(c).arg(right).arg(shown)));
        const QString title = view->getColumn(c)->caption();
        // A column squeezed until it fits would pass the check above, so the header must also be
        // wider than its caption.
        QVERIFY2(header->width() > metrics.horizontalAdvance(title),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(title).arg(header->width())));
    }
}

// The numbers are those of QFont::Style: 0 upright, 1 italic, 2 oblique. A number outside the list
// has no name and is shown as it is.
void tst_Inspectors::fontStylesShowTheirNames_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("normal") << QVariant(0) << "Normal";
    QTest::addRow("italic") << QVariant(1) << "Italic";
    QTest::addRow("oblique") << QVariant(2) << "Oblique";
    QTest::addRow("unknown style") << QVariant(7) << "7";
}

// The fonts card names a font's style, where the model holds its number.
void tst_Inspectors::fontStylesShowTheirNames()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    GridViewBase *fonts = viewOf(QStringLiteral("fonts"));
    auto *style = qobject_cast<GridColumn *>(fonts->getColumnByModelColumnName(QStringLiteral("Style")));
    QVERIFY(style);
    // Asks the column's editor settings for the text, since the model goes on holding the number
    // and the naming happens on display.
    QCOMPARE(style->editorRepository()->valueToText(value), text);
    // Other columns keep their numbers.
    auto *size = qobject_cast<GridColumn *>(fonts->getColumnByModelColumnName(QStringLiteral("Size")));
    QVERIFY(size);
    QCOMPARE(size->editorRepository()->valueToText(QVariant(1)), QStringLiteral("1"));
    // The fixture's font is upright.
    QFont italic(QStringLiteral("Sans"), 12);
    italic.setItalic(true);
    m_document->documentTheme()->setFont(0, StyleShapeFont(italic), -1);
    // Takes the value from the model, column 3 being the style, and the text from the column, so
    // the two are tested together on a real font.
    QCOMPARE(style->editorRepository()->valueToText(m_panel->fontsInspector()->model()->index(0, 3).data()),
             QStringLiteral("Italic"));
}

// Attaches Qt's model tester to the five models and then changes the document in many ways; the
// tester fails the test as soon as a model's signals and its contents disagree.
void tst_Inspectors::modelsPassTheTester()
{
    using Tester = QAbstractItemModelTester;
    const auto watch = [](QAbstractItemModel *model) {
        // The model owns its tester, so the tester disappears with the model and needs no clean-up
        // here.
        return new Tester(model, Tester::FailureReportingMode::QtTest, model);
    };
    m_panel->setCurrentArtboard(1);
    watch(m_panel->artboardInspector()->model());
    watch(m_panel->componentsInspector()->model());
    watch(m_panel->colorsInspector()->model());
    watch(m_panel->fontsInspector()->model());
    watch(m_panel->resourceInspector()->model());

    IStyleDocumentTheme *theme = m_document->documentTheme();
    StyleObject *board = m_document->object(m_document->artboardAt(1));
    // The edits run in this order and build on each other: E must exist before it is renamed to
    // E2, and E2 before it becomes a component. The colour added at 0 makes three, so the move to
    // 2 and the removal at 1 find valid places, and theme 1 is there because the edit before
    // inserted it. A new edit has to keep such names and positions valid.
    const std::function<void()> edits[] = {
        [&] { make(m_document, StyleObjectKind::Ellipse, board, QStringLiteral("E")); },
        [&] { m_document->setName(StyleObjectRef(named(QStringLiteral("E"))), QStringLiteral("E2")); },
        [&] { m_document->groupObject(StyleObjectRef(named(QStringLiteral("Top")))); },
        [&] { m_document->remove(StyleObjectRef(named(QStringLiteral("R1"))), true); },
        [&] { m_document->componentRepository()->addState(m_document->componentRepository()->componentAt(0)); },
        [&] { m_document->makeComponent(StyleObjectRef(named(QStringLiteral("E2")))); },
        [&] {
            StyleShapeFill fill;
            fill.setColor(Qt::cyan);
            theme->addColor(QStringLiteral("Cyan"), QUuid::createUuid(), fill, 0);
        },
        [&] { theme->moveColor(0, 2); },
        [&] { theme->removeColor(1); },
        [&] { theme->addFont(QStringLiteral("Small"), QUuid::createUuid(), StyleShapeFont(QFont()), -1); },
        [&] { theme->removeFont(0); },
        [&] {
            QImage image(3, 3, QImage::Format_ARGB32);
            image.fill(Qt::black);
            theme->addResource(StyleThemeResource(QUuid::createUuid(), QStringLiteral("dot.png"), image), -1);
        },
        [&] { theme->removeResource(0); },
        [&] { theme->insertTheme(QStringLiteral("Other"), -1); },
        [&] { theme->setCurrentTheme(1); },
        [&] { m_document->history()->undo(); },
        [&] { m_document->history()->undo(); },
    };
    for (const auto &edit : edits) {
        // Each edit gets its own command, and events are processed after it, so that updates a
        // model puts off also run while the testers watch.
        m_document->beginCommand(1, QStringLiteral("edit"));
        edit();
        m_document->endCommand(false);
        QCoreApplication::processEvents();
    }
    // A new artboard's model is watched as well.
    m_panel->setCurrentArtboard(2);
    watch(m_panel->artboardInspector()->model());
    m_document->beginCommand(1, QStringLiteral("edit"));
    make(m_document, StyleObjectKind::Rect, m_document->object(m_document->artboardAt(2)), QStringLiteral("Near"));
    m_document->endCommand(false);
    m_document->history()->undo();
    // After the added object was undone, the artboard's original object must still have its row.
    QVERIFY(rowOf(m_panel->artboardInspector()->view(), QStringLiteral("Far")) >= 0);
}

// Groups twenty objects in one batch and counts how often the view's data controller reports a
// change. Without batching, the cost of such a command would grow with the number of objects times
// the size of the tree.
void tst_Inspectors::batchRefreshesOnce()
{
    m_panel->setCurrentArtboard(1);
    StyleObject *board = m_document->object(m_document->artboardAt(1));
    QList<StyleObject *> targets;
    for (int i = 0; i < 20; ++i)
        targets << make(m_document, StyleObjectKind::Rect, board, QStringLiteral("B%1").arg(i));
    // Refreshes caused by creating the objects are finished here, before the spy starts to count.
    QCoreApplication::processEvents();
    // Listens to the controller behind the view and not to the model, since the refresh of the
    // rows is what has to happen once.
    QSignalSpy refreshes(m_panel->artboardInspector()->view()->modelController(), &GridModelController::changed);
    m_document->beginCommand(32, QStringLiteral("B0"));
    m_document->beginBatch();
    for (StyleObject *target : std::as_const(targets))
        m_document->groupObject(StyleObjectRef(target));
    m_document->endBatch();
    // The batch's changes reach the tree in one pass; closing the command
    // (its history bracket) changes nothing more.
    QCOMPARE(refreshes.count(), 1);
    m_document->endCommand(false);
    QCoreApplication::processEvents();
    // The one refresh showed the result: every new group has its row.
    GridTreeView *view = m_panel->artboardInspector()->view();
    for (StyleObject *target : std::as_const(targets)) {
        // The tree is checked as well as the count: a single refresh that came too early would
        // also count as one but would miss groups. Each target must have a new parent of kind
        // group, and that parent a valid row.
        QCOMPARE(target->parent()->kind(), int(StyleObjectKind::Group));
        QModelIndex index;
        QVERIFY(m_panel->artboardInspector()->model()->indexOfObject(target->parent(), index));
        QVERIFY(view->getRow(index).isValid());
    }
}

// Plays the user's side of a drag; the callback plays the receiving side and returns the action of
// the drop. The callback runs inside the mouse move, so the drop is over when this method returns.
void tst_Inspectors::dragRow(GridViewBase *view, int row, const DragLoop &loop)
{
    int runs = 0;
    // The executor is set for the class and not for one object, so it applies to any grid until it
    // is reset.
    GridCellDragObject::setDragExecutor(
        [&](QDrag *drag, Qt::DropActions supported, Qt::DropAction, QObject **target) {
            ++runs;
            return loop(drag, supported, target);
        });
    // Resets the executor however the method ends, including the early return of a failed QVERIFY.
    // The executor refers to local variables here and must not outlive them.
    const auto reset = qScopeGuard([] { GridCellDragObject::setDragExecutor({}); });
    // A drag starts from the row the user had selected.
    QVERIFY(view->setFocusedRowIndex(row, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0)));
    QWidget *viewport = view->grid()->gridViewport();
    const QPoint from = cellCentre(view, row, 0);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Four pixels past the drag distance, so the move cannot be taken for a shaky click. With a
    // distance of 10 the pointer moves 14 pixels down.
    QTest::mouseMove(viewport, from + QPoint(0, QApplication::startDragDistance() + 4));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Makes sure the drag really started, once. Without this, a test that expects nothing to
    // change would pass even if no drag took place.
    QCOMPARE(runs, 1);
}

namespace {

// A null object gives an empty list, so a missing parent shows up as a failed comparison and not
// as a crash.
QStringList childNames(const StyleObject *object)
{
    QStringList names;
    for (int i = 0; object && i < object->childCount(); ++i)
        names << object->childAt(i).data()->name();
    return names;
}

} // namespace

// The number in each row says on which side of the target the entry goes: 0.25 is in the first
// half and puts it before, 0.75 is in the second half and puts it after.
void tst_Inspectors::reorderOnThePages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("onto");
    // Where on the target: the height within its cell, across a card.
    QTest::addColumn<double>("at");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("step");
    QTest::addRow("object up among its siblings")
        << "artboard" << "Top" << "G" << 0.25 << "Board" << QStringList{"Top", "G"} << "Move 'Top'";
    QTest::addRow("object down inside its group")
        << "artboard" << "R1" << "R2" << 0.75 << "G" << QStringList{"R2", "R1"} << "Move 'R1'";
    // The target decides the parent: Top is a child of Board, so R1 leaves G and becomes the child
    // of Board after Top.
    QTest::addRow("object out of its group")
        << "artboard" << "R1" << "Top" << 0.75 << "Board" << QStringList{"G", "Top", "R1"} << "Move 'R1'";
    QTest::addRow("colour up") << "colors" << "Blue" << "Red" << 0.25 << "" << QStringList{"Blue", "Red"}
                               << "Move Color 'Blue'";
    // Title is added by the test and comes second, so dropping it on the first quarter of Body
    // reverses the two.
    QTest::addRow("font before the first") << "fonts" << "Title" << "Body" << 0.25 << ""
                                           << QStringList{"Title", "Body"} << "Move Font 'Title'";
    QTest::addRow("asset after the next") << "assets" << "leaf.png" << "bark.png" << 0.75 << ""
                                          << QStringList{"bark.png", "leaf.png"} << "Move Resource 'leaf.png'";
}

// A row dragged to another place on its page: the object, colour, font or
// asset moves there in one undo step, and undoing it puts every order back.
void tst_Inspectors::reorderOnThePages()
{
    QFETCH(QString, page);
    QFETCH(QString, dragged);
    QFETCH(QString, onto);
    QFETCH(double, at);
    QFETCH(QString, parent);
    QFETCH(QStringList, order);
    QFETCH(QString, step);
    const bool colors = page == QLatin1String("colors");
    const bool fonts = page == QLatin1String("fonts");
    const bool assets = page == QLatin1String("assets");
    // Theme pages are compared by the names of the theme's entries, the artboard page by the
    // children of the parent object.
    const bool themed = colors || fonts || assets;
    IStyleDocumentTheme *theme = m_document->documentTheme();
    // The fixture has one font and one asset: a second gives them an order.
    if (fonts)
        theme->addFont(QStringLiteral("Title"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("Serif"), 20)),
                       -1);
    if (assets) {
        QImage bark(5, 7, QImage::Format_ARGB32);
        bark.fill(Qt::darkRed);
        theme->addResource(StyleThemeResource(QUuid::createUuid(), QStringLiteral("bark.png"), bark), -1);
    }
    // Reads the order from the document, not from the view. On the artboard page it lists the
    // assets, which a move of objects leaves as they are, so the final check holds there too.
    const auto themeNames = [=] {
        QStringList names;
        const int count = colors ? theme->colorCount() : fonts ? theme->fontCount() : theme->resourceCount();
        for (int i = 0; i < count; ++i)
            names << (colors ? theme->colorName(i) : fonts ? theme->fontName(i) : theme->resourceName(i));
        return names;
    };
    m_panel->setCurrentArtboard(1);
    // The object is selected before the history is counted. Focusing its row in dragRow() then
    // selects nothing new, so the move is the only step added.
    if (!themed)
        m_document->select(StyleObjectRef(named(dragged)));
    QWidget *inspector = this->inspector(page);
    showPage(inspector);
    GridViewBase *view = viewOf(page);
    auto *viewport = view->grid()->gridViewport();
    // The assets show their image in column 0: theme rows are found by the
    // name of their entry.
    const auto rowNamed = [&](const QString &name) {
        if (!themed)
            return rowOf(view, name);
        // Goes from view row to model row to theme entry. value() gives an empty string for a row
        // past the end, where at() would stop the program.
        const QStringList names = themeNames();
        for (int i = 0; i < view->getRowCount(); ++i) {
            if (names.value(view->getRow(i).modelIndex(0).row()) == name)
                return i;
        }
        return -1;
    };
    // Tables take the position down the cell, cards across the whole card, because cards stand
    // side by side. On a card 200 wide, 0.75 gives x = 150 at half its height.
    const auto target = [&](int row) {
        if (!fonts && !assets)
            return cellCentre(view, row, 0, at);
        GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        const GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
        const GraphicPrimitive *card = item ? item->dataRowGP() : nullptr;
        return card ? card->mapToSite(QPoint(int(card->width() * at), card->height() / 2)) : QPoint(-1, -1);
    };
    // The three orders are kept from before the drag, so the undo check covers the old parent, the
    // new parent and the theme.
    const QStringList boardBefore = childNames(named(QStringLiteral("Board")));
    const QStringList groupBefore = childNames(named(QStringLiteral("G")));
    const QStringList themeBefore = themeNames();
    QVERIFY(rowNamed(dragged) >= 0);
    QVERIFY(rowNamed(onto) >= 0);
    const int before = historyCount();

    dragRow(view, rowNamed(dragged), [&](QDrag *, Qt::DropActions, QObject **dropTarget) {
        // The drop as the viewport hands it to the grid's own drag.
        auto *drag = qobject_cast<GridCellDragObject *>(viewport->getDragDropObject());
        // Without a drag object of the grid's own there is nothing to drop; the order check after
        // the drag then reports it.
        if (!drag)
            return Qt::IgnoreAction;
        // Names the grid itself as the source, as in a drag that starts and ends on the same page.
        drag->setSourceObject(viewport->parent());
        // The target is worked out here, during the drag, so it matches the layout at the time of
        // the drop. The move also decides whether the place is accepted, which is why it comes
        // before the check and the drop.
        viewport->moveDragDropObject(target(rowNamed(onto)), drag);
        if (!drag->isAccepted())
            return Qt::IgnoreAction;
        drag->acceptEvent();
        *dropTarget = viewport;
        return drag->defaultDropAction();
    });

    if (themed) {
        QCOMPARE(themeNames(), order);
    } else {
        // The parent is compared by identity and then the whole list of its children, so an object
        // placed in the right parent at the wrong position fails too.
        QCOMPARE(named(dragged)->parent(), named(parent));
        QCOMPARE(childNames(named(parent)), order);
    }
    // Taking an object out of one parent and putting it into another must be a single step, or one
    // undo would leave it halfway.
    QCOMPARE(historyCount(), before + 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), step);
    QVERIFY(!m_document->isCommandOpen());
    // The moved row is still shown.
    QVERIFY(rowNamed(dragged) >= 0);

    // One undo has to restore both parents, even where the object changed from one to the other.
    m_document->history()->undo();
    QCOMPARE(childNames(named(QStringLiteral("Board"))), boardBefore);
    QCOMPARE(childNames(named(QStringLiteral("G"))), groupBefore);
    QCOMPARE(themeNames(), themeBefore);
}

namespace {

// The kinds of data that the drop test puts on the clipboard format. The data table stores them as
// int, since the enumeration is not known to Qt's type system, and the switch in the test builds
// the matching content.
enum DropData {
    ColorData,
    FillFragment,
    ImageData,
    ImageFile,
    KnownColor,
    PlainText,
    ForeignRows,
    ForeignRowsWithColor,
    ForeignRowsWithImage
};

} // namespace

// A row without a step text is a drop that must be refused: the test then checks that nothing at
// all has changed. The last column counts the resources that come along, 1 for an image on the
// colours page because the new colour is filled with that image.
void tst_Inspectors::dropsOnThePages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Qt::DropAction>("action");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("newResources");
    const Qt::DropAction copy = Qt::CopyAction;
    QTest::addRow("colour on colours") << "colors" << int(ColorData) << copy << "Add Color 'Color'" << "Color" << 0;
    QTest::addRow("fill on colours") << "colors" << int(FillFragment) << copy << "Add Color 'Sea'" << "Sea" << 0;
    QTest::addRow("image on colours") << "colors" << int(ImageData) << copy << "Add Color ''" << "" << 1;
    QTest::addRow("image file on colours")
        << "colors" << int(ImageFile) << copy << "Add Color 'tile.png'" << "tile.png" << 1;
    QTest::addRow("colour beside a foreign row list")
        << "colors" << int(ForeignRowsWithColor) << copy << "Add Color 'Color'" << "Color" << 0;
    QTest::addRow("colour already in the theme") << "colors" << int(KnownColor) << copy << "" << "" << 0;
    QTest::addRow("text on colours") << "colors" << int(PlainText) << copy << "" << "" << 0;
    QTest::addRow("foreign rows on colours") << "colors" << int(ForeignRows) << copy << "" << "" << 0;
    // The same data as in the first row, but offered as a move. The pages take copies, so this one
    // is refused.
    QTest::addRow("colour moved in") << "colors" << int(ColorData) << Qt::MoveAction << "" << "" << 0;
    QTest::addRow("foreign rows on the artboard") << "artboard" << int(ForeignRows) << copy << "" << "" << 0;
    QTest::addRow("image on assets") << "assets" << int(ImageData) << copy << "Add Resource ''" << "" << 1;
    QTest::addRow("image file on assets")
        << "assets" << int(ImageFile) << copy << "Add Resource 'tile.png'" << "tile.png" << 1;
    QTest::addRow("image beside a foreign row list")
        << "assets" << int(ForeignRowsWithImage) << copy << "Add Resource ''" << "" << 1;
    QTest::addRow("text on assets") << "assets" << int(PlainText) << copy << "" << "" << 0;
    QTest::addRow("colour on assets") << "assets" << int(ColorData) << copy << "" << "" << 0;
    QTest::addRow("foreign rows on assets") << "assets" << int(ForeignRows) << copy << "" << "" << 0;
}

// Data dropped from outside on the pages: a fill, colour or image on the
// colours becomes a theme colour in one step (an image brings its resource in
// the same step), an image on the assets a resource; anything else, a colour
// the theme already has, or another process's row list (whose identifiers
// would be taken for objects of this one) changes nothing.
void tst_Inspectors::dropsOnThePages()
{
    QFETCH(QString, page);
    QFETCH(int, kind);
    QFETCH(Qt::DropAction, action);
    QFETCH(QString, step);
    QFETCH(QString, name);
    QFETCH(int, newResources);
    QWidget *inspector = this->inspector(page);
    showPage(inspector);
    GridViewBase *view = viewOf(page);
    IStyleDocumentTheme *theme = m_document->documentTheme();
    const bool colors = page == QLatin1String("colors");
    const bool assets = page == QLatin1String("assets");
    // Counts what the page lists: assets, colours or, on the artboard page, the objects of the
    // whole document.
    const auto count = [&] {
        if (assets)
            return theme->resourceCount();
        return colors ? theme->colorCount() : m_document->objectTree()->objectCount();
    };
    if (!colors && !assets)
        m_panel->setCurrentArtboard(1);

    // The directory lives until the test ends, so the file is still there when the drop reads it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage tile(12, 9, QImage::Format_ARGB32);
    tile.fill(Qt::magenta);
    QMimeData data;
    switch (kind) {
    case ColorData:
        data.setColorData(QColor(Qt::darkCyan));
        break;
    // Uses two formats together: the fill itself and a name for it. The name ends up both on the
    // new colour and in the step, "Add Color 'Sea'".
    case FillFragment: {
        StyleShapeFill sea;
        sea.setColor(QColor(0, 90, 140));
        data.setData(QStringLiteral("vh-data/fill"), writeFillFragment(m_document, sea));
        data.setData(QStringLiteral("vh-data/fill-name"), QByteArrayLiteral("Sea"));
        break;
    }
    case ImageData:
        data.setImageData(tile);
        break;
    // The data holds just a link to the file, so the page has to load the image itself, and the
    // name of the file becomes the name of the entry.
    case ImageFile: {
        const QString file = dir.filePath(QStringLiteral("tile.png"));
        QVERIFY(tile.save(file));
        data.setUrls({QUrl::fromLocalFile(file)});
        break;
    }
    case KnownColor:
        data.setColorData(QColor(Qt::red));
        break;
    // The text is also the name of a colour in the theme, and still it must not be taken for a
    // colour.
    case PlainText:
        data.setText(QStringLiteral("Red"));
        break;
    // Three kinds share this branch: the same row list alone, with a colour or with an image. With
    // something usable beside it, the row list must not get in the way.
    case ForeignRowsWithColor:
    case ForeignRowsWithImage:
    case ForeignRows: {
        if (kind == ForeignRowsWithColor)
            data.setColorData(QColor(Qt::darkCyan));
        if (kind == ForeignRowsWithImage)
            data.setImageData(tile);
        // Row 0 with an identifier that means something only in its own process.
        QByteArray rows;
        QDataStream out(&rows, QIODevice::WriteOnly);
        // Two numbers of 4 bytes and one of 8, so 16 bytes in the grid's own row list format. The
        // page therefore meets data of a kind it knows but that did not come from this process.
        out << qint32(0) << qint32(0) << qint64(0x7f0012345678);
        data.setData(kavrinIndexListMimeType, rows);
        break;
    }
    }
    // Taken right before the drop. The number of items is also the index at which an appended
    // entry will be found.
    const int items = count();
    const int resources = theme->resourceCount();
    const int before = historyCount();

    QWidget *viewport = view->grid()->gridViewport();
    // Four pixels above the lower edge of the viewport and so below the few rows of the fixture,
    // where a drop means to append.
    const QPoint point(viewport->width() / 2, viewport->height() - 4);
    // Enter, move and drop are sent in the order Qt delivers them, since a grid may prepare on
    // entry what it uses for the drop.
    QDragEnterEvent enter(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent drop(point, action, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the event can be accepted later only if the page took the data.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(viewport, &drop);
    // Holds for refused drops too: a command opened and not closed would swallow the user's next
    // actions.
    QVERIFY(!m_document->isCommandOpen());

    if (step.isEmpty()) {
        // A refused drop must leave no entry, no resource and no step, not even an empty one.
        QCOMPARE(count(), items);
        QCOMPARE(theme->resourceCount(), resources);
        QCOMPARE(historyCount(), before);
        return;
    }
    QVERIFY(drop.isAccepted());
    QCOMPARE(count(), items + 1);
    QCOMPARE(theme->resourceCount(), resources + newResources);
    QCOMPARE(historyCount(), before + 1);
    QCOMPARE(m_document->history()->undoCommand()->text(), step);
    // Appended where the rows end, and shown.
    if (assets) {
        // With one asset before the drop, items is 1, and index 1 is the new asset.
        QCOMPARE(theme->resourceName(items), name);
        QCOMPARE(theme->resource(items).image().size(), tile.size());
        QCOMPARE(theme->resource(items).image().pixelColor(0, 0), QColor(Qt::magenta));
    } else {
        QCOMPARE(theme->colorName(items), name);
    }
    // The colour does not hold the image but refers to it: its texture has the identifier of the
    // resource added at the old end of the list.
    if (newResources && colors)
        QCOMPARE(theme->colorValue(items, -1).texture().uid(), theme->resource(resources).uid());
    QCOMPARE(view->getRowCount(), items + 1);

    // One undo removes the colour together with the image it brought.
    m_document->history()->undo();
    QCOMPARE(count(), items);
    QCOMPARE(theme->resourceCount(), resources);
}

// A state's row can be dragged like a component's, but the canvas must refuse it.
void tst_Inspectors::componentDraggedOntoTheCanvas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("placed");
    QTest::addRow("component") << int(StyleObjectKind::Component) << true;
    QTest::addRow("one of its states") << int(StyleObjectKind::ComponentState) << false;
}

// A component row dragged from the components page onto the canvas: one step
// places an instance where it was dropped, and the component itself stays.
// A state's row names no component to place.
void tst_Inspectors::componentDraggedOntoTheCanvas()
{
    QFETCH(int, kind);
    QFETCH(bool, placed);
    m_panel->activate();
    m_panel->setCurrentArtboard(1);
    StyleObject *board = named(QStringLiteral("Board"));
    VHDocumentEditor *canvas = m_panel->documentEditor();
    // A scale of 1 and a fixed scroll position put the board's corner 40 pixels into the viewport,
    // so the point (150, 100) on the board is in view, near (190, 140). The scale is set first
    // because scrolling works with the scaled document.
    canvas->setScaleFactor(1.0);
    canvas->scrollToViewport(canvas->documentRectOf(board).topLeft(), QPointF(40, 40));
    const QPointF boardPoint(150, 100);
    // Goes from board to document to widget and is then rounded to a whole pixel. The position
    // expected at the end is worked out back from this rounded point and not from boardPoint.
    const QPoint point =
        canvas->mapFromViewport(objectTransformTo(board, nullptr).map(boardPoint)).toPoint();

    VHComponentsInspector *inspector = m_panel->componentsInspector();
    showPage(inspector);
    GridViewBase *view = inspector->view();
    const int row = rowOfKind(view, kind);
    QVERIFY(row >= 0);
    IStyleComponentRepository *repository = m_document->componentRepository();
    // The counts are taken before the drag, so that a component removed or an object left behind
    // by a refused drop would show.
    const int components = repository->componentCount();
    const int objects = m_document->objectTree()->objectCount();
    const int before = historyCount();

    Qt::DropActions offered;
    bool accepted = false;
    // Asks the canvas as a real drag would, first whether it can take the data and then to drop
    // it, using the data that the page itself put into the drag.
    dragRow(view, row, [&](QDrag *drag, Qt::DropActions supported, QObject **target) {
        offered = supported;
        accepted = canvas->canDropData(drag->mimeData(), drag->source());
        if (!accepted || !canvas->dropData(drag->mimeData(), drag->source(), point))
            return Qt::IgnoreAction;
        *target = canvas->viewport();
        return Qt::CopyAction;
    });

    // Placing an instance never takes the component away.
    QCOMPARE(offered, Qt::DropActions(Qt::CopyAction));
    // The number of components is the same whether or not an instance was placed: placing one does
    // not define a new component.
    QCOMPARE(repository->componentCount(), components);
    QVERIFY(rowOfKind(view, StyleObjectKind::Component) >= 0);
    QVERIFY(!m_document->isCommandOpen());
    // The outcome is compared in both directions, so a canvas that accepts a state fails just like
    // one that refuses a component.
    QCOMPARE(accepted, placed);
    if (!placed) {
        QCOMPARE(historyCount(), before);
        QCOMPARE(m_document->objectTree()->objectCount(), objects);
        return;
    }
    QCOMPARE(historyCount(), before + 1);
    // The drop leaves the new object selected, which is how the test gets hold of it.
    StyleObject *instance = m_document->object(m_document->selectedObject());
    QVERIFY(instance);
    // An instance has the same kind as the component it stands for, so the kind does not tell them
    // apart. The parent does: the instance is a child of the board.
    QCOMPARE(instance->kind(), int(StyleObjectKind::Component));
    QCOMPARE(instance->parent(), board);
    QCOMPARE(m_document->history()->undoCommand()->text(),
             QStringLiteral("Insert Component '%1'").arg(instance->name()));
    // Turns the drop point back into the board's coordinates, the same space as the geometry of
    // the instance, so the two can be compared directly.
    const QPointF at = objectTransformTo(board, nullptr).inverted().map(canvas->mapToViewport(point));
    // Where it was dropped, to well under a pixel.
    QVERIFY(QLineF(StyleShape::cast(instance)->geometry().topLeft(), at).length() < 1e-3);
}

// The test class is declared in a source file, so the output of moc for it has to be included
// here, after the class, or its meta-object would be missing at link time.
VH_WIDE_SCREEN_MAIN(tst_Inspectors)
#include "tst_inspectors.moc"
