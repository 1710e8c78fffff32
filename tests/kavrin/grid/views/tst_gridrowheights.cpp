// Row heights and per-row values of the view primitive: group indents, the
// user's row heights, preview rows, automatic heights and their cache.

#include "../GeneratedTableModel.h"
#include "TestGridView.h"

#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Kavrin;
using namespace GridViewsTest;

namespace {

// A repository whose content height is the cell's value, and which notes
// the values it measured.
class MeasuringRepository : public GridEditorRepository
{
public:
    QList<int> measured;

    GridEditor *createEditor() override { return nullptr; }
    int heightForWidth(int width, const QFont &font, const QVariant &value) override
    {
        Q_UNUSED(width);
        Q_UNUSED(font);
        measured.append(value.toInt());
        return value.toInt();
    }
};

struct Fixture
{
    explicit Fixture(int rows, int columns = 3)
        : model(rows, columns),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest),
          grid(new TestGrid)
    {
        view = grid->setTestView();
        view->setModel(&model);
    }

    TestViewPrimitive *layout() const { return view->testLayout(); }
    GridRow row(int index) const { return view->modelController()->getGridRow(index); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }

    GeneratedTableModel model;
    QAbstractItemModelTester tester;
    std::unique_ptr<TestGrid> grid;
    TestGridView *view = nullptr;
};

} // namespace

class TestGridRowHeights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupIndent_data();
    void groupIndent();
    void userRowHeight_data();
    void userRowHeight();
    void previewRowValues();
    void previewExtent_data();
    void previewExtent();
    void cleanupKeepsPreviews();
    void autoHeightsOnlyForRowsAsked();
    void autoHeightsClamp();
    void rowSpanTurnsAutoHeightsOff();
};

void TestGridRowHeights::groupIndent_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<int>("rowStyle");
    QTest::addColumn<int>("indent");

    // Every value is distinct, so each group holds one record: with three
    // levels rows 0, 1, 2 are group rows of depth 0, 1, 2 and row 3 a data row.
    QTest::addRow("invalid row, two levels") << 2 << -1 << 0 << 30;
    QTest::addRow("group row of depth 1") << 2 << 1 << 0 << 15;
    QTest::addRow("group row of depth 1, first style") << 2 << 1 << 1 << 15;
    QTest::addRow("data row of depth 1") << 2 << 2 << 0 << 30;
    QTest::addRow("data row of depth 2") << 3 << 3 << 0 << 45;
    QTest::addRow("data row of depth 2, first style") << 3 << 3 << 1 << 30;
    QTest::addRow("ungrouped data row") << 0 << 0 << 0 << 0;
}

void TestGridRowHeights::groupIndent()
{
    QFETCH(int, levels);
    QFETCH(int, rowIndex);
    QFETCH(int, rowStyle);
    QFETCH(int, indent);

    Fixture f(6);
    for (int level = 0; level < levels; ++level)
        f.view->setColumnGroupIndex(f.column(level), level, false, false);
    f.view->expandAll();
    f.view->options()->setRowStyle(GridViewOptions::RowStyle(rowStyle));
    // Zoom and DPI leave the indent as it is.
    f.view->options()->setZoomFactor(2.0);

    QCOMPARE(f.view->modelController()->groupingDepth(), levels);
    QCOMPARE(f.layout()->getGroupIndent(f.row(rowIndex)), indent);
}

void TestGridRowHeights::userRowHeight_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("stored");

    QTest::addRow("below natural") << 1.0 << 10 << 22.0;
    QTest::addRow("below natural, zoom 2") << 2.0 << 10 << 11.0;
    QTest::addRow("below natural, zoom 0.5") << 0.5 << 10 << 44.0;
    QTest::addRow("above natural, zoom 2") << 2.0 << 40 << 20.0;
}

void TestGridRowHeights::userRowHeight()
{
    QFETCH(double, zoom);
    QFETCH(int, height);
    QFETCH(double, stored);

    Fixture f(5);
    f.view->options()->setZoomFactor(zoom);
    f.layout()->updateMetrics();
    const GridRow row = f.row(2);
    QCOMPARE(f.layout()->userRowHeight(row), -1);
    f.layout()->setUserRowHeight(row, height, 22);

    QCOMPARE(f.layout()->getRowValue(row, GridViewPrimitiveBase::RowHeightValue).toDouble(), stored);
    // Read back zoomed, as the rows are measured.
    QCOMPARE(f.layout()->userRowHeight(row), qMax(height, 22));
    QCOMPARE(f.layout()->userRowHeight(f.row(3)), -1);
}

void TestGridRowHeights::previewRowValues()
{
    Fixture f(5);
    GridViewOptions *options = f.view->options();
    options->setPreviewRowEnabled(true);
    const GridRow row = f.row(1);

    // Without an expand button every preview is open.
    QVERIFY(f.layout()->isPreviewRowExpanded(row));

    options->setPreviewRowExpandStyle(GridViewOptions::PreviewExpandButton);
    QVERIFY(!f.layout()->isPreviewRowExpanded(row));
    // A collapsed preview keeps no user height.
    f.layout()->setUserRowHeight(row, 60, 22);
    QCOMPARE(f.layout()->userRowHeight(row), -1);

    f.layout()->setPreviewRowExpanded(row, true);
    QVERIFY(f.layout()->isPreviewRowExpanded(row));
    f.layout()->setUserRowHeight(row, 60, 22);
    QCOMPARE(f.layout()->userRowHeight(row), 60);

    f.layout()->setPreviewRowExpanded(row, false);
    QVERIFY(!f.layout()->isPreviewRowExpanded(row));
    QCOMPARE(f.layout()->userRowHeight(row), -1);
    QVERIFY(!f.layout()->getRowValue(row, GridViewPrimitiveBase::PreviewExpandedValue).isValid());
}

void TestGridRowHeights::previewExtent_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("open");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("neighbour");
    // A 1-pixel line and previews of 40 pixels; the second row's preview is
    // opened when asked, the third's never.
    QTest::addRow("always shown") << 0 << false << 1.0 << 41 << 41;
    QTest::addRow("always shown, zoom 1.5") << 0 << false << 1.5 << 61 << 61;
    QTest::addRow("tab, closed") << 1 << false << 1.0 << 17 << 17;
    QTest::addRow("tab, closed, zoom 1.5") << 1 << false << 1.5 << 25 << 25;
    // Open, the tab's strip holds a whole line of text above the tab even
    // where the 40 pixels asked for would not (-1).
    QTest::addRow("tab, open") << 1 << true << 1.0 << -1 << 17;
    QTest::addRow("icon, closed") << 2 << false << 1.0 << 0 << 0;
    QTest::addRow("icon, open, zoom 1.5") << 2 << true << 1.5 << 61 << 0;
}

void TestGridRowHeights::previewExtent()
{
    QFETCH(int, style);
    QFETCH(bool, open);
    QFETCH(double, zoom);
    QFETCH(int, extent);
    QFETCH(int, neighbour);

    Fixture f(5);
    GridViewOptions *options = f.view->options();
    options->setPreviewRowEnabled(true);
    options->setPreviewRowHeight(40);
    options->setPreviewRowExpandStyle(GridViewOptions::PreviewRowExpandStyle(style));
    options->setZoomFactor(zoom);
    f.layout()->updateMetrics();
    if (open)
        f.layout()->setPreviewRowExpanded(f.row(1), true);

    if (extent == -1)
        extent = 1 + qMax(40, GridTablePreviewRowPrimitive::minimumOpenSize(f.view));
    QCOMPARE(GridTableHeaderPanelPrimitive::calculatePreviewRowSize(f.view, f.row(1), 1), extent);
    QCOMPARE(GridTableHeaderPanelPrimitive::calculatePreviewRowSize(f.view, f.row(2), 1), neighbour);
}

void TestGridRowHeights::cleanupKeepsPreviews()
{
    Fixture f(5);
    GridViewOptions *options = f.view->options();
    options->setPreviewRowEnabled(true);
    options->setPreviewRowExpandStyle(GridViewOptions::PreviewExpandButton);
    f.layout()->setPreviewRowExpanded(f.row(1), true);
    f.layout()->setUserRowHeight(f.row(1), 60, 22);
    f.layout()->setPreviewRowExpanded(f.row(3), true);

    // No row sizing in this view: heights go, open previews stay.
    f.layout()->cleanupRowValues(false);
    QVERIFY(f.layout()->isPreviewRowExpanded(f.row(1)));
    QVERIFY(f.layout()->isPreviewRowExpanded(f.row(3)));
    QCOMPARE(f.layout()->userRowHeight(f.row(1)), -1);

    f.layout()->cleanupRowValues(true);
    QVERIFY(!f.layout()->isPreviewRowExpanded(f.row(1)));
    QVERIFY(!f.layout()->isPreviewRowExpanded(f.row(3)));
}

void TestGridRowHeights::autoHeightsOnlyForRowsAsked()
{
    Fixture f(100000, 2);
    auto *repository = new MeasuringRepository;
    f.column(0)->setEditorRepository(repository);
    f.view->options()->setRowAutoHeight(true);
    f.layout()->resetRowHeights();
    QCOMPARE(f.layout()->autoHeightCellRowCount(), 1);
    QCOMPARE(f.layout()->rowHeightCache().size(), 100000);

    const int base = int(f.layout()->cellMetrics().cellSize.height() * f.layout()->cellMetrics().zoomFactor);
    // Column 0 holds the row number: a short row keeps the cell height, a
    // tall one grows to its content.
    QCOMPARE(f.layout()->getRowHeight(f.row(3)), base);
    QCOMPARE(f.layout()->getRowHeight(f.row(500)), 500);
    QCOMPARE(f.layout()->getRowHeight(f.row(500)), 500);

    QCOMPARE(repository->measured, (QList<int>{3, 500}));
    int computed = 0;
    for (quint16 height : f.layout()->rowHeightCache())
        computed += height != 0 ? 1 : 0;
    QCOMPARE(computed, 2);

    f.layout()->resetRowHeights();
    QCOMPARE(f.layout()->rowHeightCache().count(quint16(0)), 100000);
}

void TestGridRowHeights::autoHeightsClamp()
{
    Fixture f(100000, 1);
    f.column(0)->setEditorRepository(new MeasuringRepository);
    f.view->options()->setRowAutoHeight(true);
    f.view->options()->setZoomFactor(2.0);
    f.layout()->updateMetrics();
    f.layout()->resetRowHeights();

    // 40000 zoomed twice is past what 16 bits hold: the height stops at
    // 65535 instead of wrapping round to a small one.
    QCOMPARE(f.layout()->getRowHeight(f.row(40000)), 65535);
    QCOMPARE(f.layout()->getRowHeight(f.row(30000)), 60000);
}

// A cell spanning two cell rows has no one row to size: automatic heights
// are off while any visible column spans, and back when none does.
void TestGridRowHeights::rowSpanTurnsAutoHeightsOff()
{
    Fixture f(100, 2);
    auto *repository = new MeasuringRepository;
    f.column(0)->setEditorRepository(repository);
    f.view->options()->setRowAutoHeight(true);
    f.layout()->resetRowHeights();
    QCOMPARE(f.layout()->autoHeightCellRowCount(), 1);
    QCOMPARE(f.layout()->getRowHeight(f.row(50)), 50);

    f.column(1)->setRowSpan(2);
    f.layout()->resetRowHeights();
    QCOMPARE(f.layout()->autoHeightCellRowCount(), 0);
    QVERIFY(f.layout()->rowHeightCache().isEmpty());
    repository->measured.clear();
    QCOMPARE(f.layout()->getRowHeight(f.row(50)), 0);
    QVERIFY(repository->measured.isEmpty());

    f.column(1)->setRowSpan(1);
    f.layout()->resetRowHeights();
    QCOMPARE(f.layout()->autoHeightCellRowCount(), 1);
    QCOMPARE(f.layout()->getRowHeight(f.row(60)), 60);
}

QTEST_MAIN(TestGridRowHeights)
#include "tst_gridrowheights.moc"
