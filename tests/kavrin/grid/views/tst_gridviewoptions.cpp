/*
 * Checks the options of a grid view through Qt Test: the defaults, the setters' effect on layout
 * and signals, and the order in which style-sheet values, stored values and theme or widget values
 * win. The tests build a fresh Fixture, whose grid, view and model are wired together, change
 * something through its options() and read the outcome back from the options, the layout metrics,
 * the grid widget or a signal spy. Slots with a matching _data slot run once for each row of that
 * table. The application style and the theme manager are shared between tests, so a test that
 * changes the theme has to put it back.
 */
#include "TestGridView.h"

#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QStandardItemModel>
#include <QtTest>
#include <QtWidgets>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace Kavrin;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

using Getter = std::function<QVariant(const GridViewOptions &)>;

// Every option's getter by name, for the table of defaults.
const std::map<QString, Getter> &getters()
{
    using O = GridViewOptions;
    // Built on the first call and kept for the rest of the run, so the references and iterators
    // handed out stay valid. Enum and flag getters are cast to int, which lets the table of
    // defaults state plain numbers for them.
    static const std::map<QString, Getter> table = {
        { "showWaitCursor", [](const O &o) { return QVariant(o.isShowWaitCursor()); } },
        { "scrollBars", [](const O &o) { return QVariant(int(o.scrollBars())); } },
        { "groupsHeader", [](const O &o) { return QVariant(o.isGroupsHeader()); } },
        { "scrollRowStyle", [](const O &o) { return QVariant(int(o.scrollRowStyle())); } },
        { "rowStyle", [](const O &o) { return QVariant(int(o.rowStyle())); } },
        { "columnAutoScroll", [](const O &o) { return QVariant(o.isColumnAutoScroll()); } },
        { "rowsAutoScroll", [](const O &o) { return QVariant(o.isRowsAutoScroll()); } },
        { "gridLines", [](const O &o) { return QVariant(int(o.gridLines())); } },
        { "gridLineWidth", [](const O &o) { return QVariant(o.gridLineWidth()); } },
        { "columnHeight", [](const O &o) { return QVariant(o.columnHeight()); } },
        { "cellWidth", [](const O &o) { return QVariant(o.cellWidth()); } },
        { "cellHeight", [](const O &o) { return QVariant(o.cellHeight()); } },
        { "sortEnabled", [](const O &o) { return QVariant(o.isSortEnabled()); } },
        { "groupSortEnabled", [](const O &o) { return QVariant(o.isGroupSortEnabled()); } },
        { "modelDecoration", [](const O &o) { return QVariant(o.isModelDecoration()); } },
        { "selectedDecorationOpacity", [](const O &o) { return QVariant(o.selectedDecorationOpacity()); } },
        { "rubberBandSelection", [](const O &o) { return QVariant(o.isRubberBandSelection()); } },
        { "borderColor", [](const O &o) { return QVariant(o.borderColor()); } },
        { "groupsHeaderBorderPen", [](const O &o) { return QVariant(o.groupsHeaderBorderPen()); } },
        { "groupsHeaderText", [](const O &o) { return QVariant(o.groupsHeaderText()); } },
        { "transparentBackground", [](const O &o) { return QVariant(o.isTransparentBackground()); } },
        { "filterEnabled", [](const O &o) { return QVariant(o.isFilterEnabled()); } },
        { "filterAutoHide", [](const O &o) { return QVariant(o.isFilterAutoHide()); } },
        { "filterPanelHeight", [](const O &o) { return QVariant(o.filterPanelHeight()); } },
        { "allowFilterEditor", [](const O &o) { return QVariant(o.isAllowFilterEditor()); } },
        { "findPanelPlaceholderText", [](const O &o) { return QVariant(o.findPanelPlaceholderText()); } },
        { "columnFilterPopupStyled", [](const O &o) { return QVariant(o.isColumnFilterPopupStyled()); } },
        { "dragEnabled", [](const O &o) { return QVariant(o.isDragEnabled()); } },
        { "dropEnabled", [](const O &o) { return QVariant(o.isDropEnabled()); } },
        { "dragDropMode", [](const O &o) { return QVariant(int(o.dragDropMode())); } },
        { "supportedDropActions", [](const O &o) { return QVariant(int(o.supportedDropActions())); } },
        { "modelItemsDragEnabled", [](const O &o) { return QVariant(o.isModelItemsDragEnabled()); } },
        { "zoomEnabled", [](const O &o) { return QVariant(o.isZoomEnabled()); } },
        { "zoomFactor", [](const O &o) { return QVariant(o.zoomFactor()); } },
        { "zoomIndicatorActive", [](const O &o) { return QVariant(o.isZoomIndicatorActive()); } },
        { "cellButtonAutoRaise", [](const O &o) { return QVariant(o.isCellButtonAutoRaise()); } },
        { "autoCreateColumns", [](const O &o) { return QVariant(o.isAutoCreateColumns()); } },
        { "mainMenuDisabled", [](const O &o) { return QVariant(o.isMainMenuDisabled()); } },
        { "summaryMenuDisabled", [](const O &o) { return QVariant(o.isSummaryMenuDisabled()); } },
        { "fieldChooserEnabled", [](const O &o) { return QVariant(o.isFieldChooserEnabled()); } },
        { "findEnabled", [](const O &o) { return QVariant(o.isFindEnabled()); } },
        { "findColumnList", [](const O &o) { return QVariant(o.findColumnList()); } },
        { "selectionPolicy", [](const O &o) { return QVariant(int(o.selectionPolicy())); } },
        { "multiSelect", [](const O &o) { return QVariant(o.isMultiSelect()); } },
        { "newRowPlace", [](const O &o) { return QVariant(int(o.newRowPlace())); } },
        { "newRowText", [](const O &o) { return QVariant(o.newRowText()); } },
        { "alternatingRowColors", [](const O &o) { return QVariant(o.isAlternatingRowColors()); } },
        { "focusFrameEnabled", [](const O &o) { return QVariant(o.isFocusFrameEnabled()); } },
        { "groupRowHeight", [](const O &o) { return QVariant(o.groupRowHeight()); } },
        { "footerSummaryVisible", [](const O &o) { return QVariant(o.isFooterSummaryVisible()); } },
        { "groupSummaryPlace", [](const O &o) { return QVariant(int(o.groupSummaryPlace())); } },
        { "columnHidingEnabled", [](const O &o) { return QVariant(o.isColumnHidingEnabled()); } },
        { "columnMovingEnabled", [](const O &o) { return QVariant(o.isColumnMovingEnabled()); } },
        { "lastColumnMovingEnabled", [](const O &o) { return QVariant(o.isLastColumnMovingEnabled()); } },
        { "columnHidingOnGroupingEnabled",
          [](const O &o) { return QVariant(o.isColumnHidingOnGroupingEnabled()); } },
        { "groupingEnabled", [](const O &o) { return QVariant(o.isGroupingEnabled()); } },
        { "rowRemoveEnabled", [](const O &o) { return QVariant(o.isRowRemoveEnabled()); } },
        { "keepFocusedRow", [](const O &o) { return QVariant(o.isKeepFocusedRow()); } },
        { "fastScrollEffect", [](const O &o) { return QVariant(o.isFastScrollEffect()); } },
        { "focusFollowsMouse", [](const O &o) { return QVariant(o.isFocusFollowsMouse()); } },
        { "previewRowEnabled", [](const O &o) { return QVariant(o.isPreviewRowEnabled()); } },
        { "keepGroupLevelExpanded", [](const O &o) { return QVariant(o.keepGroupLevelExpanded()); } },
        { "previewRowExpandStyle", [](const O &o) { return QVariant(int(o.previewRowExpandStyle())); } },
        { "previewRowHeight", [](const O &o) { return QVariant(o.previewRowHeight()); } },
        { "previewRowText", [](const O &o) { return QVariant(o.previewRowText()); } },
        { "newRowHighlightEffect", [](const O &o) { return QVariant(int(o.newRowHighlightEffect())); } },
        { "newRowFlashInterval", [](const O &o) { return QVariant(o.newRowFlashInterval()); } },
        { "newRowOpacity", [](const O &o) { return QVariant(o.newRowOpacity()); } },
        { "rowAutoHeight", [](const O &o) { return QVariant(o.isRowAutoHeight()); } },
        { "columnHeaderHints", [](const O &o) { return QVariant(o.isColumnHeaderHints()); } },
        { "gestureEnabled", [](const O &o) { return QVariant(o.isGestureEnabled()); } },
    };
    return table;
}

// QPen's equality takes in the cap and join styles as well as brush and width, so an expected pen
// has to spell them out. The solid line and square cap are fixed here; the join is an argument
// because the popup border expects a miter join and the other pens a bevel.
QPen pen(const QBrush &brush, qreal width, Qt::PenJoinStyle join)
{
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, join);
}

// A grid with the small test view as its root view, over a 10 x 4 model.
struct Fixture
{
    // The model is filled before the view gets it, so the view starts with complete data and the
    // items cause no change signals in it. The fixed size gives the layout the same room in every
    // test.
    Fixture()
    {
        view = grid.setTestView();
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 4; ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
        view->setModel(&model);
        grid.resize(300, 200);
    }

    // Hands out a modifiable reference even from a const fixture, so tests can call setters
    // straight on the result. The reference belongs to the current view and must not be used after
    // the grid's clearView().
    GridViewOptions &options() const { return *view->options(); }
    // A running count that already includes the passes made while the fixture was set up; only the
    // difference between two readings means something.
    int layoutPasses() const { return view->testLayout()->layoutPasses; }

    // Members are destroyed in reverse order, so the grid goes before the model it shows. Keep the
    // model declared first, or the grid would be torn down while holding a model that no longer
    // exists.
    QStandardItemModel model{ 10, 4 };
    TestGrid grid;
    TestGridView *view = nullptr;
};

} // namespace

// Lets a setter call travel as a test data column in updateBracket_data(). The macro has to stand
// at global scope, outside the anonymous namespace, and therefore names the type in full.
Q_DECLARE_METATYPE(std::function<void(Kavrin::GridViewOptions &)>)

class TestGridViewOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the first test, so the style is in place before a
    // Fixture creates its grid. paletteChange() depends on it and checks the base style by name.
    void initTestCase()
    {
        // The colours the style answers are stated for Fusion, whatever the
        // desktop's style; the grid wraps it in the family's style.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    // The option name serves both as the row's label and as the key into getters(). A new option
    // needs an entry in both tables: a row without a getter fails, while a getter without a row is
    // simply not tested.
    void defaults_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char *name, const QVariant &value) { QTest::newRow(name) << name << value; };
        row("showWaitCursor", true);
        row("scrollBars", 4); // the grid's root view
        row("groupsHeader", true);
        row("scrollRowStyle", 0);
        row("rowStyle", 0);
        row("columnAutoScroll", true);
        row("rowsAutoScroll", true);
        row("gridLines", 2);
        row("gridLineWidth", 1);
        // The getter answers -1 as long as no size was set; it does not give the height in use.
        // The measured size is found in the layout's cell metrics, where zoomMeasures() and
        // remeasure() read it.
        row("columnHeight", -1);
        row("cellWidth", -1);
        row("cellHeight", -1);
        row("sortEnabled", true);
        row("groupSortEnabled", true);
        row("modelDecoration", true);
        row("selectedDecorationOpacity", 0.5);
        row("rubberBandSelection", true);
        row("borderColor", QColor(Qt::black));
        // In Qt a pen of width 0 is a cosmetic one, drawn one pixel wide, not an absent one. It is
        // the transparent brush that keeps this border from showing.
        row("groupsHeaderBorderPen", pen(QBrush(Qt::transparent), 0, Qt::BevelJoin));
        row("groupsHeaderText", QStringLiteral("Drag a column header here to group by that column"));
        row("transparentBackground", false);
        row("filterEnabled", true);
        row("filterAutoHide", false);
        row("filterPanelHeight", -1);
        row("allowFilterEditor", true);
        row("findPanelPlaceholderText", QStringLiteral("Type here to find a text"));
        row("columnFilterPopupStyled", true);
        // Dragging is on at the start although the mode two rows below is NoDragDrop. The flags
        // follow the mode only once it is set: dragDropMode() sets that same mode explicitly and
        // expects dragging to be off, so the setter cannot skip an unchanged mode.
        row("dragEnabled", true);
        row("dropEnabled", false);
        row("dragDropMode", int(QAbstractItemView::NoDragDrop));
        // The flags combine to one number, 1 | 2 = 3, which matches the int that the getter table
        // makes of the drop actions.
        row("supportedDropActions", int(Qt::CopyAction | Qt::MoveAction));
        row("modelItemsDragEnabled", false);
        row("zoomEnabled", true);
        row("zoomFactor", 1.0);
        row("zoomIndicatorActive", true);
        row("cellButtonAutoRaise", false);
        row("autoCreateColumns", true);
        row("mainMenuDisabled", false);
        row("summaryMenuDisabled", false);
        row("fieldChooserEnabled", true);
        row("findEnabled", true);
        row("findColumnList", QStringList());
        row("selectionPolicy", 1);
        row("multiSelect", false);
        row("newRowPlace", 0);
        row("newRowText", QStringLiteral("Click here to add a new row"));
        row("alternatingRowColors", true);
        row("focusFrameEnabled", true);
        row("groupRowHeight", -1);
        row("footerSummaryVisible", false);
        row("groupSummaryPlace", 0);
        row("columnHidingEnabled", true);
        row("columnMovingEnabled", true);
        row("lastColumnMovingEnabled", false);
        row("columnHidingOnGroupingEnabled", true);
        row("groupingEnabled", true);
        row("rowRemoveEnabled", true);
        row("keepFocusedRow", true);
        row("fastScrollEffect", false);
        row("focusFollowsMouse", false);
        row("previewRowEnabled", false);
        row("keepGroupLevelExpanded", -1);
        row("previewRowExpandStyle", 0);
        row("previewRowHeight", 50);
        row("previewRowText", QStringLiteral("PREVIEW"));
        row("newRowHighlightEffect", 0);
        row("newRowFlashInterval", 170);
        row("newRowOpacity", 0.7);
        row("rowAutoHeight", false);
        row("columnHeaderHints", true);
        row("gestureEnabled", false);
    }

    // Takes a new fixture for each row, so a default is read from options that no earlier row has
    // touched.
    void defaults()
    {
        QFETCH(QString, option);
        QFETCH(QVariant, expected);
        Fixture f;
        const auto getter = getters().find(option);
        // QVERIFY2 returns from the test on failure, so the end iterator is never dereferenced
        // below. The message names the option that has no getter.
        QVERIFY2(getter != getters().end(), qPrintable(option));
        QCOMPARE(getter->second(f.options()), expected);
    }

    // Defaults that come from the grid, its style and the theme.
    void derivedDefaults()
    {
        // The expected values are worked out from the same grid, style and theme that the options
        // draw on, not written as constants, so the test holds for whatever fonts and palette the
        // desktop supplies.
        Fixture f;
        const GridViewOptions &o = f.options();
        // A QFont built with a paint device takes on that device's resolution. The column and cell
        // fonts are expected in that form, the groups header font as the grid's plain font.
        QCOMPARE(o.columnFont(), QFont(f.grid.font(), &f.grid));
        QCOMPARE(o.cellFont(), QFont(f.grid.font(), &f.grid));
        QCOMPARE(o.groupsHeaderTextFont(), f.grid.font());
        QCOMPARE(o.groupsHeaderHeight(), kvr_getPixelMetric(QStyle::PM_CustomBase + 10, &f.grid));

        // The style is asked with an option filled from the grid, so that its answer is based on
        // the grid's own palette and state and not on the application's.
        QStyleOptionViewItem item;
        item.initFrom(&f.grid);
        // styleHint() returns an int, and an opaque colour such as 0xff646464 is negative as one.
        // The cast to QRgb keeps the bits as they are, and fromRgba() reads the alpha from them,
        // which the plain QColor(QRgb) constructor would ignore.
        const QColor lineColor = QColor::fromRgba(
            QRgb(f.grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &item, &f.grid)));
        QCOMPARE(o.gridLinePen(), pen(lineColor, 1.0, Qt::BevelJoin));

        const QPalette palette = f.grid.palette();
        QCOMPARE(o.columnPen(), pen(palette.brush(palette.currentColorGroup(), QPalette::Text), 1.0, Qt::BevelJoin));
        // The popup border and the header text are taken from the theme manager's palette, unlike
        // the column pen above, which uses the palette of the grid widget.
        const QPalette &theme = GridBase::themeManager()->palette();
        // The theme's light edge, moved until it stands 3:1 on the balloon's window ground.
        const QColor edge = kvr_colorWithContrast(theme.color(theme.currentColorGroup(), QPalette::Light),
                                                  theme.color(theme.currentColorGroup(), QPalette::Window), 3.0);
        QCOMPARE(o.columnFilterPopupBorder(), pen(QBrush(edge), 1.0, Qt::MiterJoin));
        // The comparison above uses the same helper for the expected colour and so cannot tell
        // whether that helper reached its target. This line measures the contrast separately.
        QVERIFY(kvr_contrastRatio(edge, theme.color(theme.currentColorGroup(), QPalette::Window)) >= 3.0);
        QCOMPARE(o.groupsHeaderTextColor(), theme.color(theme.currentColorGroup(), QPalette::ButtonText));
        QCOMPARE(o.backgroundColor(), f.grid.palette().color(f.grid.backgroundRole()));
        QCOMPARE(o.groupsHeaderBrush().style(), Qt::TexturePattern);
        QVERIFY(!o.groupsHeaderBrush().texture().isNull());

        // The noise is faint, and decoded once for all the views.
        const QImage noise = o.groupsHeaderBrush().textureImage();
        // An alpha of 13 out of 255 is about 5 percent opacity.
        QVERIFY(qAlpha(noise.pixel(0, 0)) <= 13);
        Fixture other;
        // Two QImages have the same cache key only when they share one set of pixels, so decoding
        // the texture again for the second view would give a different key even with equal
        // content.
        QCOMPARE(other.options().groupsHeaderBrush().textureImage().cacheKey(), noise.cacheKey());
    }

    // The zoom has a floor of 0.25 and no ceiling; a change is announced once
    // in whole percent, rounded half away from zero.
    void zoomFactor_data()
    {
        // The percentage is derived from the stored factor, not the requested one: 0.1 is raised
        // to 0.25 and announced as 25. Both half cases are exact in binary, so no representation
        // error decides them: 1.125 gives 112.5 and becomes 113, where rounding to even would give
        // 112; 0.375 gives 37.5 and becomes 38.
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("percent");
        QTest::newRow("below the floor") << 0.1 << 0.25 << 25;
        QTest::newRow("negative") << -2.0 << 0.25 << 25;
        QTest::newRow("half percent") << 1.125 << 1.125 << 113;
        QTest::newRow("another half") << 0.375 << 0.375 << 38;
        QTest::newRow("beyond the buttons") << 4.0 << 4.0 << 400;
    }

    void zoomFactor()
    {
        QFETCH(double, factor);
        QFETCH(double, stored);
        QFETCH(int, percent);
        Fixture f;
        // The spy is attached after the fixture is complete, so whatever the view emits during
        // setup is not counted.
        QSignalSpy changed(f.view, &GridViewBase::zoomChanged);
        f.options().setZoomFactor(factor);
        QCOMPARE(f.options().zoomFactor(), stored);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), percent);
        QCOMPARE(f.grid.scaleFactor(), stored);

        // The same factor again, or one within the fuzzy comparison, does nothing.
        f.options().setZoomFactor(stored);
        // 1 + 1e-14 is a different double from 1, yet well within the relative tolerance of about
        // 1e-12 that qFuzzyCompare() uses. An exact comparison in the setter would announce the
        // zoom a second time here.
        f.options().setZoomFactor(stored * (1 + 1e-14));
        QCOMPARE(changed.count(), 1);
    }

    // NaN compares false with every number and positive infinity lies above the floor, so a lower
    // bound alone would not stop them; the setter is expected to ignore both. Starting from 2.0
    // instead of the default 1.0 would also reveal a fallback to the default.
    void zoomFactorNotANumber()
    {
        Fixture f;
        f.options().setZoomFactor(2.0);
        QSignalSpy changed(f.view, &GridViewBase::zoomChanged);
        f.options().setZoomFactor(std::nan(""));
        f.options().setZoomFactor(HUGE_VAL);
        QCOMPARE(f.options().zoomFactor(), 2.0);
        QCOMPARE(changed.count(), 0);
    }

    // The cells are measured for the new zoom whether or not the indicator
    // shows it.
    void zoomMeasures_data()
    {
        QTest::addColumn<bool>("indicator");
        QTest::newRow("indicator shown") << true;
        QTest::newRow("indicator off") << false;
    }

    void zoomMeasures()
    {
        QFETCH(bool, indicator);
        Fixture f;
        f.options().setZoomIndicatorActive(indicator);
        // The height is taken at zoom 1.0 and after the indicator is switched, so the zoom is the
        // only thing that changes between the two measurements.
        const int height = f.view->layout()->cellMetrics().cellSize.height();
        f.options().setZoomFactor(2.0);
        QCOMPARE(f.view->layout()->cellMetrics().zoomFactor, 2.0);
        // The layout is asked as well as its metrics, to show that the new factor has reached the
        // row heights: at zoom 2.0 a row is twice as high as before.
        QCOMPARE(f.view->testLayout()->rowHeight(Kavrin::GridRow(), false), 2 * height);
    }

    // Disabled zoom reads 1.0 whatever is stored; enabling it restores it.
    void zoomDisabled()
    {
        // The stored factor goes from 2.0 to 1.5 while zoom is disabled, and the getter answers
        // 1.0 throughout. Enabling it again has to give 1.5: the setter keeps storing while
        // disabled, and the value from before the switch is not brought back. The grid's scale
        // factor drops to 1.0 along with the getter.
        Fixture f;
        GridViewOptions &o = f.options();
        o.setZoomFactor(2.0);
        o.setZoomEnabled(false);
        QCOMPARE(o.zoomFactor(), 1.0);
        QCOMPARE(f.grid.scaleFactor(), 1.0);
        o.setZoomFactor(1.5);
        QCOMPARE(o.zoomFactor(), 1.0);
        o.setZoomEnabled(true);
        QCOMPARE(o.zoomFactor(), 1.5);
    }

    // Setters that change the look or the layout go through the view's
    // bracket: inside an outer bracket a whole batch is one layout pass, and
    // an unchanged value asks for none.
    void updateBracket_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<std::function<void(GridViewOptions &)>>("change");
        using O = GridViewOptions;
        // The parameter is declared as std::function so that each lambda is converted before it is
        // streamed. The data table checks the streamed type against the column's type, and a bare
        // lambda would not match.
        const auto row = [](const char *name, int passes, std::function<void(O &)> change) {
            QTest::newRow(name) << passes << change;
        };
        row("cell height", 1, [](O &o) { o.setCellHeight(40); });
        row("grid lines", 1, [](O &o) { o.setGridLines(LinesHorizontal); });
        row("grid line width", 1, [](O &o) { o.setGridLineWidth(3); });
        // The "unchanged" rows rely on the defaults: width 1 here and a visible groups header
        // below. If a default changes, these rows must change with it, or they would ask for a
        // layout pass.
        row("grid line width unchanged", 0, [](O &o) { o.setGridLineWidth(1); });
        // A colour alters no size, so nothing has to be laid out again.
        row("grid line colour alone", 0, [](O &o) { o.setGridLineColor(Qt::red); });
        row("groups header off", 1, [](O &o) { o.setGroupsHeader(false); });
        row("groups header unchanged", 0, [](O &o) { o.setGroupsHeader(true); });
        row("transparent background", 1, [](O &o) { o.setTransparentBackground(true); });
        // These three are read when they are needed and move nothing, so even together they ask
        // for no pass.
        row("stored only", 0, [](O &o) {
            o.setShowWaitCursor(false);
            o.setSelectionPolicy(GridViewOptions::MultiCellSelection);
            o.setNewRowOpacity(0.3);
        });
        // Five setters open and close their own brackets inside the outer one, and only the
        // outermost close may lay out: one pass instead of five.
        row("a batch", 1, [](O &o) {
            o.setCellHeight(40);
            o.setColumnHeight(30);
            o.setRowStyle(GridViewOptions::RowStyleNoGroupIndent);
            o.setPreviewRowHeight(20);
            o.setZoomFactor(1.5);
        });
    }

    void updateBracket()
    {
        QFETCH(int, passes);
        QFETCH(std::function<void(GridViewOptions &)>, change);
        Fixture f;
        // Building the fixture may already have caused passes, so the count is taken as a starting
        // point.
        const int before = f.layoutPasses();
        f.view->beginUpdate();
        change(f.options());
        // Nothing may be laid out while the outer bracket is open. Checking here separates a pass
        // that was put off from one that ran at once, since the total after endUpdate() could be
        // the same.
        QCOMPARE(f.layoutPasses(), before);
        f.view->endUpdate();
        QCOMPARE(f.layoutPasses() - before, passes);
    }

    // Measuring setters reach the cell metrics when the bracket closes.
    void remeasure()
    {
        // There is no outer bracket here, so the setter's own bracket is the outermost; it closes
        // before the setter returns, and the metrics can be read on the next line. The colour
        // change at the end must leave the width of the pen at 1.
        Fixture f;
        f.options().setCellHeight(40);
        QCOMPARE(f.view->layout()->cellMetrics().cellSize.height(), 40);
        f.options().setGridLineColor(Qt::red);
        QCOMPARE(f.options().gridLineColor(), QColor(Qt::red));
        QCOMPARE(f.options().gridLinePen().width(), 1);
    }

    // Switching sorting off drops the sort order and says so once; switching
    // it on changes nothing.
    void sortEnabled_data()
    {
        QTest::addColumn<bool>("group");
        QTest::newRow("sorting") << false;
        QTest::newRow("group sorting") << true;
    }

    // Both rows expect the same result on the same binding, whichever of the two switches is used.
    void sortEnabled()
    {
        QFETCH(bool, group);
        Fixture f;
        GridModelController *controller = f.view->modelController();
        GridModelDataBinding *binding = controller->getDataBinding(1);
        // The order is set before the spy exists, so only a signal caused by the switches is
        // counted.
        controller->setSortOrder(binding, 0, SortDescending);
        QSignalSpy changed(f.view, &GridViewBase::sortingChanged);
        const auto enable = [&](bool on) {
            group ? f.options().setGroupSortEnabled(on) : f.options().setSortEnabled(on);
        };
        // Sorting is already enabled by default, so this call must neither touch the sort order
        // nor emit a signal.
        enable(true);
        QCOMPARE(controller->getSortOrder(binding), SortDescending);
        QCOMPARE(changed.count(), 0);
        enable(false);
        QCOMPARE(controller->getSortOrder(binding), SortNone);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(group ? f.options().isGroupSortEnabled() : f.options().isSortEnabled(), false);
    }

    void dragDropMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("drop");
        QTest::newRow("NoDragDrop") << int(QAbstractItemView::NoDragDrop) << false << false;
        QTest::newRow("DragOnly") << int(QAbstractItemView::DragOnly) << true << false;
        QTest::newRow("DropOnly") << int(QAbstractItemView::DropOnly) << false << true;
        QTest::newRow("DragDrop") << int(QAbstractItemView::DragDrop) << true << true;
        QTest::newRow("InternalMove") << int(QAbstractItemView::InternalMove) << true << true;
    }

    // The mode is split into a drag flag and a drop flag, and the drop flag has to agree with
    // acceptDrops() of the grid widget, because Qt delivers drops only to widgets that accept
    // them. InternalMove needs both, since the items are dropped on the grid they came from.
    void dragDropMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, drag);
        QFETCH(bool, drop);
        Fixture f;
        f.options().setDragDropMode(QAbstractItemView::DragDropMode(mode));
        QCOMPARE(int(f.options().dragDropMode()), mode);
        QCOMPARE(f.options().isDragEnabled(), drag);
        QCOMPARE(f.grid.acceptDrops(), drop);
        QCOMPARE(f.options().isDropEnabled(), drop);
    }

    // Ten levels get ten shades of the base colour; level 10 repeats level 0
    // unless a stored palette or a style-sheet colour sets one of them.
    void groupPalette()
    {
        Fixture f;
        const GridViewOptions &o = f.options();
        const QColor window = f.grid.palette().color(QPalette::Window);
        // 24 levels cover the ten steps twice and start a third round, which shows that the level
        // is taken modulo 10. Level 13, for instance, has step 60.
        for (int level = 0; level < 24; ++level) {
            const int step = 20 * (level % 10);
            // A light window gets factors from 200 down to 20, a dark one from 120 up to 300.
            // Level 5 on a light window is darker(100), the colour unchanged; beyond it the factor
            // falls below 100, and darker() then lightens.
            const QColor shade = kvr_isColorLight(window) ? window.darker(200 - step) : window.lighter(120 + step);
            QCOMPARE(o.groupPalette(level).color(QPalette::Dark), shade);
        }
        QCOMPARE(o.groupPalette(10).color(QPalette::Dark), o.groupPalette(0).color(QPalette::Dark));
        QVERIFY(o.groupPalette(1).color(QPalette::Dark) != o.groupPalette(0).color(QPalette::Dark));
        const QColor expected = o.groupPalette(0).color(QPalette::Dark);
        QCOMPARE(o.groupPalette(0).color(QPalette::BrightText), f.grid.palette().color(QPalette::ButtonText));

        f.grid.styleSheetValue(GridStyleSheetInfo::GroupColorLevel0) = QColor(Qt::red);
        QCOMPARE(o.groupPalette(0).color(QPalette::Dark), QColor(Qt::red));
        // The style-sheet colour applies to exactly level 0. Level 10 shares only the derived
        // shade with it and must still show the one saved in expected before the override.
        QCOMPARE(o.groupPalette(10).color(QPalette::Dark), expected);
        QVERIFY(o.groupPalette(1).color(QPalette::Dark) != QColor(Qt::red));
        // An invalid QVariant takes the style-sheet value away again, so that level 0 is back to
        // its derived colour for the comparisons below.
        f.grid.styleSheetValue(GridStyleSheetInfo::GroupColorLevel0) = QVariant();

        // Only the Dark role is set. QPalette keeps track of the roles that were set explicitly,
        // which is what allows the others to be filled in from another palette.
        QPalette stored;
        stored.setColor(QPalette::Dark, Qt::blue);
        f.options().setGroupPalette(10, stored);
        QCOMPARE(o.groupPalette(10).color(QPalette::Dark), QColor(Qt::blue));
        // Roles the stored palette leaves alone come from the derived one.
        QCOMPARE(o.groupPalette(10).color(QPalette::BrightText), o.groupPalette(0).color(QPalette::BrightText));
    }

    // With a shade colour the group rows take the theme's colours.
    void groupPaletteShaded()
    {
        Fixture f;
        GridThemeManager *theme = GridBase::themeManager();
        // The theme manager is shared by the grids, so the shade would carry over into later
        // tests; the last line takes it back with an invalid colour.
        theme->setShadeColor(QColor(0x2b, 0x57, 0x9a));
        const QColor light = theme->palette().color(QPalette::Light);
        const QPalette palette = f.options().groupPalette(2);
        // The steps are those of groupPalette(), applied to the theme's Light colour instead of
        // the grid's Window colour. For level 2 both directions give the same factor: 200 - 40 =
        // 160 and 120 + 40 = 160.
        QCOMPARE(palette.color(QPalette::Dark), kvr_isColorLight(light) ? light.darker(160) : light.lighter(160));
        QCOMPARE(palette.color(QPalette::BrightText), theme->palette().color(QPalette::BrightText));
        QCOMPARE(palette.color(QPalette::Button), theme->palette().color(QPalette::Button));
        theme->setShadeColor(QColor());
    }

    // Group row fonts fall back to every level's font, then the cell font.
    void groupRowFont()
    {
        Fixture f;
        GridViewOptions &o = f.options();
        QCOMPARE(o.groupRowFont(3), o.cellFont());
        QFont bold;
        bold.setBold(true);
        // The negative level stores a font for every level that has none of its own, as the checks
        // on levels 3 and 1 show.
        o.setGroupRowFont(bold, -5);
        QVERIFY(o.groupRowFont(3).bold());
        // Only the weight was set on this font, so the family is still expected to come from the
        // cell font.
        QCOMPARE(o.groupRowFont(3).family(), o.cellFont().family());
        QFont italic;
        italic.setItalic(true);
        o.setGroupRowFont(italic, 2);
        QVERIFY(o.groupRowFont(2).italic());
        // A level's own font replaces the one for every level and is not merged with it: level 2
        // is italic but not bold, while level 1 keeps the bold font.
        QVERIFY(!o.groupRowFont(2).bold());
        QVERIFY(o.groupRowFont(1).bold());
    }

    // A font change of the grid replaces fonts set on the options.
    void fontChange()
    {
        // Three different sizes keep the cases apart. From a grid font of 9 points the cell font
        // is set to 16, then the grid to 19, and both the cell and the column font must report 19,
        // although only the cell font had been set.
        Fixture f;
        QFont big = f.grid.font();
        big.setPointSize(big.pointSize() + 7);
        f.options().setCellFont(big);
        QCOMPARE(f.options().cellFont().pointSize(), big.pointSize());
        QFont other = f.grid.font();
        other.setPointSize(big.pointSize() + 3);
        f.grid.setFont(other);
        QCOMPARE(f.options().cellFont().pointSize(), other.pointSize());
        QCOMPARE(f.options().columnFont().pointSize(), other.pointSize());
    }

    // The grid-line colour is the style's table grid-line colour for the
    // grid's palette, taken again on a palette change. Under Fusion, the
    // application style here, that is the window colour darkened by a factor
    // of 1.2, whatever the Mid colour.
    void paletteChange_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("expected");
        // The channels divide evenly by 1.2, so rounding cannot blur the result: 0x78 is 120 and
        // gives 100, or 0x64; in the blue row 60, 120 and 180 give 50, 100 and 150.
        QTest::addRow("grey") << QColor(0x78, 0x78, 0x78) << QColor(0x64, 0x64, 0x64);
        QTest::addRow("blue") << QColor(0x3c, 0x78, 0xb4) << QColor(0x32, 0x64, 0x96);
    }
    void paletteChange()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, expected);
        Fixture f;
        // The cast is checked first, as QVERIFY ends the test on failure and the static_cast below
        // is then not reached.
        QVERIFY(qobject_cast<QProxyStyle *>(f.grid.style()));
        QCOMPARE(static_cast<QProxyStyle *>(f.grid.style())->baseStyle()->name(), QStringLiteral("fusion"));
        // A colour set by hand comes first, to show that the palette change replaces it and does
        // not keep it.
        f.options().setGridLineColor(Qt::red);
        QPalette palette = f.grid.palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Mid, Qt::darkCyan);
        f.grid.setPalette(palette);
        QCOMPARE(f.options().gridLineColor(), expected);
    }

    // Options that live in the grid widget itself.
    void widgetOptions()
    {
        Fixture f;
        GridViewOptions &o = f.options();
        o.setBackgroundColor(Qt::darkYellow);
        // The Inactive group is read on purpose: the colour must hold for a window without focus
        // too, not just for the current colour group.
        QCOMPARE(f.grid.palette().color(QPalette::Inactive, f.grid.backgroundRole()), QColor(Qt::darkYellow));
        QCOMPARE(o.backgroundColor(), QColor(Qt::darkYellow));
        // The style sheet wins over the colour just set, and this takes effect on the next read
        // without a setter being called.
        f.grid.styleSheetValue(GridStyleSheetInfo::ViewBackgroundColor) = QColor(Qt::green);
        QCOMPARE(o.backgroundColor(), QColor(Qt::green));

        // Four different margins, so that two swapped sides would be noticed.
        o.setBorderMargins(QMargins(1, 2, 3, 4));
        QCOMPARE(f.grid.contentsMargins(), QMargins(1, 2, 3, 4));
        o.setBorderStyled(false);
        QCOMPARE(f.grid.frameShape(), QFrame::Panel);
        QVERIFY(!o.isBorderStyled());
        o.setBorderStyled(true);
        QVERIFY(o.isBorderStyled());
        o.setBorderWidth(3);
        QCOMPARE(f.grid.lineWidth(), 3);
        // The border width goes to both line widths of the QFrame, since a frame's total width is
        // made up from the two.
        QCOMPARE(f.grid.midLineWidth(), 3);
        QCOMPARE(o.borderWidth(), 3);
        o.setScrollBarsTransparent(true);
        QVERIFY(f.grid.isScrollBarsTransparent());
        QVERIFY(o.isScrollBarsTransparent());
        o.setGestureEnabled(true);
        QVERIFY(f.grid.viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
        o.setFilterAutoHide(true);
        QVERIFY(o.isFilterAutoHide());
        // Hiding the filter panel automatically is carried out by the layout, which keeps the
        // setting as its footer's auto-hide flag.
        QVERIFY(f.view->layout()->isFooterAutoHide());
    }

    // Options go with their view: drops are switched off, touch input too.
    void destruction()
    {
        // Both features are switched on first, otherwise the checks would pass on a grid that
        // never had them. After clearView() the state is read from the grid and its viewport
        // alone, because the options went with the view.
        Fixture f;
        f.options().setDragDropMode(QAbstractItemView::DragDrop);
        f.options().setGestureEnabled(true);
        f.grid.clearView();
        QVERIFY(!f.grid.acceptDrops());
        QVERIFY(!f.grid.viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
    }

    // The groups header reads the style-sheet values before its own settings.
    void groupsHeaderStyleSheet_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("penStyle");
        QTest::newRow("dashed") << 26 << int(Qt::DashLine);
        QTest::newRow("unknown is solid") << 30 << int(Qt::SolidLine);
    }

    void groupsHeaderStyleSheet()
    {
        QFETCH(int, style);
        QFETCH(int, penStyle);
        Fixture f;
        // The pen from before any style-sheet value is kept for comparison: setting the border
        // style alone must leave the colour as it was, so the parts of the pen are overridden one
        // by one.
        const QPen stored = f.options().groupsHeaderBorderPen();
        f.grid.styleSheetValue(GridStyleSheetInfo::HeaderBorderStyle) = style;
        QPen pen = f.options().groupsHeaderBorderPen();
        QCOMPARE(int(pen.style()), penStyle);
        QCOMPARE(pen.color(), stored.color());
        f.grid.styleSheetValue(GridStyleSheetInfo::HeaderBorderColor) = QColor(Qt::blue);
        f.grid.styleSheetValue(GridStyleSheetInfo::HeaderBorderSize) = 2;
        pen = f.options().groupsHeaderBorderPen();
        QCOMPARE(pen.color(), QColor(Qt::blue));
        QCOMPARE(pen.width(), 2);

        f.grid.styleSheetValue(GridStyleSheetInfo::HeaderTextFontSize) = 17;
        f.grid.styleSheetValue(GridStyleSheetInfo::HeaderTextFontFamily) = QStringLiteral("DejaVu Serif");
        // A font size from the style sheet counts in pixels, so it is read with pixelSize();
        // pointSize() is -1 for a font sized that way.
        QCOMPARE(f.options().groupsHeaderTextFont().pixelSize(), 17);
        QCOMPARE(f.options().groupsHeaderTextFont().family(), QStringLiteral("DejaVu Serif"));
        f.grid.styleSheetValue(GridStyleSheetInfo::HeaderHeight) = 33;
        QCOMPARE(f.options().groupsHeaderHeight(), 33);
        // The rest are not header values but follow the same order: the style sheet's 4, 2 and
        // true win over the defaults 1, -1 and false listed in defaults_data().
        f.grid.styleSheetValue(GridStyleSheetInfo::GridLineWidth) = 4;
        QCOMPARE(f.options().gridLineWidth(), 4);
        f.grid.styleSheetValue(GridStyleSheetInfo::KeepGroupLevelExpanded) = 2;
        QCOMPARE(f.options().keepGroupLevelExpanded(), 2);
        f.grid.styleSheetValue(GridStyleSheetInfo::RowAutoHeight) = true;
        QVERIFY(f.options().isRowAutoHeight());
    }
};

// Supplies main() with the QApplication that the widgets need and runs the private slots of the
// class. As the Q_OBJECT class is declared in a .cpp, its moc output has to be included after it;
// the moc output for the test view's header is compiled in here the same way.
QTEST_MAIN(TestGridViewOptions)
#include "tst_gridviewoptions.moc"
#include "moc_TestGridView.cpp"
