// The row primitives over the table rows: group bands and the bottom line,
// the group caption and group ends, focus following the mouse, the data row's cell
// editors, and cells that follow their column's buttons.

#include "RowsFixture.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellButtonGraphic.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

using namespace Kavrin;
using namespace RowsTest;

namespace {

// The fills a paint makes, in device coordinates, with their colours.
struct Fill
{
    QRect rect;
    QColor color;
};

// Claims all features so that QPainter hands shapes over untransformed instead of emulating what
// an engine lacks. The engine therefore has to apply the transform itself before it records a
// rectangle.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // QPainter reports state lazily, before the next drawing call, and flags what changed. Values
    // without their dirty flag are left alone, so the brush and transform kept here are those of
    // the coming fill.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    // A rectangle drawn without a brush is an outline and is not recorded. Under a translation by
    // 15, a filled rectangle at x = 0 and 14 wide is recorded at x = 15, still 14 wide.
    void drawRects(const QRect *rects, int count) override
    {
        for (int index = 0; index < count; ++index) {
            if (m_brush.style() != Qt::NoBrush)
                fills.append({m_transform.mapRect(rects[index]), m_brush.color()});
        }
    }
    // The floating point twin of the overload above: QPainter picks one by the rectangle type the
    // caller used, so both must record. toRect rounds to whole pixels, which lets the tests
    // compare integers.
    void drawRects(const QRectF *rects, int count) override
    {
        for (int index = 0; index < count; ++index) {
            if (m_brush.style() != Qt::NoBrush)
                fills.append({m_transform.mapRect(rects[index]).toRect(), m_brush.color()});
        }
    }
    // Pixmaps, text and polygons are swallowed here and in the next two overrides, so they leave
    // nothing in the list of fills.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    QList<Fill> fills;

private:
    QBrush m_brush;
    QTransform m_transform;
};

// A paint device without pixels: a QPainter opened on it draws into the recording engine, and the
// fills stay readable after the painter has ended.
class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<Fill> &fills() const { return m_engine.fills; }

protected:
    // Fixed answers keep the painter's geometry independent of the screen the test runs on: 400 by
    // 100 pixels, 96 dpi, device pixel ratio 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        // Qt expects this metric as the ratio times a fixed scale and divides it out again, so a
        // plain 1 would be read as a ratio near zero.
        case PdmDevicePixelRatioScaled:
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    // Mutable because paintEngine is const in QPaintDevice yet has to return a pointer through
    // which the painter changes the engine.
    mutable RecordingEngine m_engine;
};

// One colour for each level, all different from each other, from the line colour and from white,
// so a colour found in a paint tells which level made it.
const QColor kLevelColors[] = {QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220)};
const QColor kLineColor(255, 0, 255);

// Two grouping levels over four rows: column 1 outside (groups of two),
// column 2 inside (groups of one).
struct GroupedFixture
{
    // Options and palettes come first, then grouping and expansion, and the layout pass last, so
    // the row items are bound to the finished rows.
    explicit GroupedFixture(int rowStyle = 0)
        : model(4, 3), fixture(&model)
    {
        // Run lengths by column: the value of column 1 changes every two rows, that of column 2
        // every row. Four model rows thus give two outer group rows, four inner ones and four data
        // rows.
        model.groupRuns = {0, 2, 1};
        GridViewOptions *options = view()->options();
        for (int level = 0; level < 3; ++level) {
            QPalette palette;
            palette.setColor(QPalette::Dark, kLevelColors[level]);
            options->setGroupPalette(level, palette);
        }
        options->setRowStyle(GridViewOptions::RowStyle(rowStyle));
        options->setGridLines(LinesBoth);
        options->setGridLineWidth(1);
        options->setGridLineColor(kLineColor);
        view()->setColumnGroupIndex(column(1), 0, true, false);
        view()->setColumnGroupIndex(column(2), 1, true, false);
        // The tests look for inner group rows and data rows by index, so the groups have to be
        // open before rowOf walks the grid rows.
        view()->expandAll();
        fixture.pass(10000, 0, 0);
    }

    RowsView *view() const { return fixture.view; }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view()->getColumn(index)); }
    GridRowLayoutItem *itemOf(int rowIndex) const { return view()->engine()->findItem(rowIndex, false); }

    // The grid row index of the first row of the type and depth.
    int rowOf(GridRow::Type type, int depth) const
    {
        GridModelController *controller = fixture.controller();
        for (int index = 0; index < controller->getGridRowCount(); ++index) {
            const GridRow row = controller->getGridRow(index);
            // A data row has the depth of the group row right above it: below two grouping levels
            // both the inner group row and its data row answer 1.
            if (row.type() == type && row.depth() == depth)
                return index;
        }
        // No such row. Callers that might meet this check for an index of at least 0 before they
        // use it.
        return -1;
    }
    GridRowPrimitiveAbstract *primitiveOf(int rowIndex) const
    {
        GridRowLayoutItem *item = itemOf(rowIndex);
        if (!item)
            return nullptr;
        // An item carries a primitive for each kind of row, so the kind decides which one is the
        // row on show. The cast below is unchecked and relies on both deriving from
        // GridRowPrimitiveAbstract.
        GraphicPrimitive *row = item->kind() == GridRowLayoutItem::GroupRow ? item->groupRowGP() : item->dataRowGP();
        return static_cast<GridRowPrimitiveAbstract *>(row);
    }

    // Declared before the fixture, which takes its address: members are built in this order and
    // destroyed in reverse, so the model outlives the view on it.
    GeneratedTableModel model;
    Fixture fixture;
};

// The editors the view announces as going, in order.
void recordDestroying(GridViewBase *view, QList<GridEditor *> *seen)
{
    QObject::connect(view, &GridViewBase::editorDestroying, view, [seen](GridEditor *editor) { seen->append(editor); });
}

} // namespace

// Qt Test runs each private slot as a test, and once for each row of the slot with the same name
// plus _data where there is one. The class has no members, so the tests share no state through it.
class tst_GridRowPrimitives : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupRowTextReads_data();
    void groupRowTextReads();
    void groupBands_data();
    void groupBands();
    void bottomLineStopsAtNextIndent_data();
    void bottomLineStopsAtNextIndent();
    void groupCaption();
    void groupEnd();
    void groupRowFocusFollowsMouse_data();
    void groupRowFocusFollowsMouse();
    void resetCellEditor();
    void cellsFollowColumnButtons();
};

// The bands lie 15 pixels apart from the left edge: level 0 at x = 0, level 1 at x = 15. A row of
// depth 1 shows both, unless the row style drops the one of its own level.
void tst_GridRowPrimitives::groupBands_data()
{
    QTest::addColumn<int>("rowStyle");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("depth");
    // The x and colour level of every band, in painting order.
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("levels");
    QTest::addRow("data row, two levels") << 0 << int(GridRow::DataRow) << 1 << QList<int>{0, 15}
                                          << QList<int>{0, 1};
    QTest::addRow("data row, row style 1: no band of its own level")
        << 1 << int(GridRow::DataRow) << 1 << QList<int>{0} << QList<int>{0};
    QTest::addRow("inner group row: its own level last") << 0 << int(GridRow::GroupRow) << 1 << QList<int>{0, 15}
                                                         << QList<int>{0, 1};
    QTest::addRow("outer group row") << 0 << int(GridRow::GroupRow) << 0 << QList<int>{0} << QList<int>{0};
}

void tst_GridRowPrimitives::groupBands()
{
    QFETCH(int, rowStyle);
    QFETCH(int, type);
    QFETCH(int, depth);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, levels);

    // The row style goes in through the constructor because it has to be set before the layout
    // pass that ends it.
    GroupedFixture grouped(rowStyle);
    const int index = grouped.rowOf(GridRow::Type(type), depth);
    QVERIFY(index >= 0);
    GridRowPrimitiveAbstract *row = grouped.primitiveOf(index);
    QVERIFY(row);

    RecordingDevice device;
    {
        // The enclosing block ends the painter before the fills are read.
        QPainter painter(&device);
        row->paintEvent(painter);
    }
    QList<int> bandLefts;
    QList<int> bandLevels;
    for (const Fill &fill : device.fills()) {
        // A group row's own background takes its level's colour too: the
        // bands are the fills of a band's width at most.
        if (fill.rect.width() > 15)
            continue;
        // Fills in other colours, such as the grid lines, match no level and drop out here.
        for (int level = 0; level < 3; ++level) {
            if (fill.color == kLevelColors[level]) {
                bandLefts.append(fill.rect.left());
                bandLevels.append(level);
                // A band is 15 pixels less the vertical grid line.
                QCOMPARE(fill.rect.width(), 15 - grouped.view()->layout()->cellMetrics().verticalLineWidth);
            }
        }
    }
    // Comparing whole lists makes a missing, an extra and a wrongly ordered band fail alike.
    QCOMPARE(bandLefts, lefts);
    QCOMPARE(bandLevels, levels);
}

void tst_GridRowPrimitives::bottomLineStopsAtNextIndent_data()
{
    QTest::addColumn<bool>("deeperNext");
    QTest::addRow("next row indented deeper") << true;
    QTest::addRow("last row") << false;
}

// Paints the row into an image and probes single pixels of its lowest pixel row, where either the
// line or the band of a level shows.
void tst_GridRowPrimitives::bottomLineStopsAtNextIndent()
{
    QFETCH(bool, deeperNext);
    GroupedFixture grouped;
    GridModelController *controller = grouped.fixture.controller();
    // The outer group row is followed by its inner group row (one level
    // deeper); the grid's last row is followed by nothing.
    const int index = deeperNext ? grouped.rowOf(GridRow::GroupRow, 0) : controller->getGridRowCount() - 1;
    GridRowPrimitiveAbstract *row = grouped.primitiveOf(index);
    QVERIFY(row);
    // The probes below read one pixel row, which is enough because the line is exactly one pixel
    // high.
    QCOMPARE(row->borderBottom(), 1);

    // White stands for unpainted: it is neither the line colour nor a level colour, so a part the
    // paint skipped cannot pass for either.
    QImage image(row->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The qualified call goes past the virtual override, so the base class's own painting is
        // tested without what a derived row adds on top.
        row->GridRowPrimitiveAbstract::paintEvent(painter);
    }
    const int bottom = row->height() - 1;
    const int nextIndent = deeperNext ? 15 : 0;
    // Past the next row's indent the line runs to the row's end.
    QCOMPARE(QColor(image.pixel(row->width() - 10, bottom)), kLineColor);
    // This is x = 18 for the outer group row and x = 3 for the last row. With nothing below it,
    // the last row's line has to cross its own bands as well.
    QCOMPARE(QColor(image.pixel(nextIndent + 3, bottom)), kLineColor);
    // Over the next row's indent, no line: the band reaches the row's bottom.
    if (deeperNext)
        QCOMPARE(QColor(image.pixel(5, bottom)), kLevelColors[0]);
}

// The caption is a space, the column's header, a colon and the group's value, and it is made from
// the layout item, not from the grid row.
void tst_GridRowPrimitives::groupCaption()
{
    GroupedFixture grouped;
    const int outer = grouped.rowOf(GridRow::GroupRow, 0);
    const int inner = grouped.rowOf(GridRow::GroupRow, 1);
    QCOMPARE(kvr_groupRowText(grouped.itemOf(outer)), QStringLiteral(" Col 1: group 0"));
    QCOMPARE(kvr_groupRowText(grouped.itemOf(inner)), QStringLiteral(" Col 2: group 0"));
    // An item that shows no row has no caption.
    QCOMPARE(kvr_groupRowText(grouped.view()->engine()->newRowItem()), QString());
}

// Collects the group ends and the data rows marked as last in one walk over the expanded grid,
// then compares the two lists of indexes.
void tst_GridRowPrimitives::groupEnd()
{
    GroupedFixture grouped;
    GridModelController *controller = grouped.fixture.controller();
    QList<int> ends;
    QList<int> lastRows;
    for (int index = 0; index < controller->getGridRowCount(); ++index) {
        const GridRow row = controller->getGridRow(index);
        if (kvr_isGroupEnd(row))
            ends.append(index);
        if (row.type() == GridRow::DataRow && row.last())
            lastRows.append(index);
    }
    // Expanded: the last data row of each inner group ends it, no group row.
    QCOMPARE(lastRows.size(), 4);
    // Equal lists also show that no expanded group row counts as an end, since lastRows takes data
    // rows alone.
    QCOMPARE(ends, lastRows);

    // A collapsed group row ends its group.
    const int outer = grouped.rowOf(GridRow::GroupRow, 0);
    // Collapsing hides rows below the group row and none above it, so its index still holds when
    // the row is read again.
    controller->getGridRow(outer).setGroupExpanded(false);
    QVERIFY(kvr_isGroupEnd(controller->getGridRow(outer)));
}

void tst_GridRowPrimitives::groupRowFocusFollowsMouse_data()
{
    QTest::addColumn<bool>("follows");
    QTest::addRow("on") << true;
    QTest::addRow("off") << false;
}

void tst_GridRowPrimitives::groupRowFocusFollowsMouse()
{
    QFETCH(bool, follows);
    GroupedFixture grouped;
    grouped.view()->options()->setFocusFollowsMouse(follows);
    const int last = grouped.fixture.controller()->getGridRowCount() - 1;
    // Focus starts on the last row, a data row, so a focus that moved to the outer group row
    // differs from one that stayed.
    grouped.view()->focusCell(last, 0);
    const int outer = grouped.rowOf(GridRow::GroupRow, 0);
    GraphicPrimitive *row = grouped.itemOf(outer)->groupRowGP();
    QVERIFY(row && row->visibility());
    const QPoint local(row->width() - 20, row->height() / 2);
    // The event carries the point in site coordinates while the handler is given the local one. No
    // button is down, so this is a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, local, row->mapToSite(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    row->mouseMoveEvent(local, &move);
    QCOMPARE(grouped.view()->focusedRowIndex(), follows ? outer : last);
}

void tst_GridRowPrimitives::resetCellEditor()
{
    GeneratedTableModel model(3, 2);
    Fixture fixture(&model);
    fixture.pass(1000, 0, 0);
    GridRowLayoutItem *item = fixture.view->engine()->findItem(1, false);
    QVERIFY(item);
    auto *dataRow = static_cast<GridDataRowPrimitive *>(item->dataRowGP());
    GridColumnBase *column = fixture.view->getColumn(1);
    GridTableCellPrimitive *cell = dataRow->cell(column);
    QVERIFY(cell);
    // QPointer turns null by itself once the editor is deleted, which is how the deletion is seen
    // below.
    QPointer<GridEditor> editor = cell->createEditor();
    QVERIFY(editor);
    QList<GridEditor *> destroying;
    recordDestroying(fixture.view, &destroying);
    // The bare address is kept for comparison after the editor is gone; it must not be
    // dereferenced then.
    GridEditor *const announced = editor.data();

    dataRow->resetCellEditor(column);
    // The signal came once, for this editor. The recorded pointer is compared by address alone.
    QCOMPARE(destroying, QList<GridEditor *>{announced});
    QVERIFY(editor.isNull());
    QCOMPARE(cell->editor(), nullptr);
    // The cell stays.
    QCOMPARE(dataRow->cell(column), cell);
    // A column without a cell in this row: nothing happens.
    dataRow->resetCellEditor(nullptr);
    // Still the one announcement from the first reset.
    QCOMPARE(destroying.size(), 1);
}

void tst_GridRowPrimitives::cellsFollowColumnButtons()
{
    GeneratedTableModel model(3, 2);
    Fixture fixture(&model);
    fixture.pass(1000, 0, 0);
    auto *column = qobject_cast<GridColumn *>(fixture.view->getColumn(0));
    QVERIFY(column);
    // Counts button graphics in the cells of all three rows. A row without an item or a cell gives
    // -1, which no real count can equal.
    auto buttonCounts = [&] {
        QList<int> counts;
        for (int row = 0; row < 3; ++row) {
            GridRowLayoutItem *item = fixture.view->engine()->findItem(row, false);
            auto *dataRow = item ? static_cast<GridDataRowPrimitive *>(item->dataRowGP()) : nullptr;
            GridTableCellPrimitive *cell = dataRow ? dataRow->cell(column) : nullptr;
            counts.append(cell ? int(cell->buttons().size()) : -1);
        }
        return counts;
    };
    QCOMPARE(buttonCounts(), (QList<int>{0, 0, 0}));
    // No layout pass follows, so the cells have to take up added buttons from the column's change
    // itself.
    column->addButton(GridColumn::EllipsisButton);
    column->addButton(GridColumn::RemoveButton);
    QCOMPARE(buttonCounts(), (QList<int>{2, 2, 2}));

    // The removed button's record is gone: no cell may keep a graphic of it.
    GridCellButtonInfo *kept = column->button(1);
    // Index 0 is the ellipsis button. The remove button moves down from 1 to 0, but its record
    // stays the same object.
    QVERIFY(column->removeButton(0));
    QCOMPARE(buttonCounts(), (QList<int>{1, 1, 1}));
    for (int row = 0; row < 3; ++row) {
        auto *dataRow = static_cast<GridDataRowPrimitive *>(fixture.view->engine()->findItem(row, false)->dataRowGP());
        // The right count could still hide a graphic for the wrong button, so the record's address
        // is compared too.
        QCOMPARE(dataRow->cell(column)->buttons().at(0)->info(), kept);
    }
}

// A theme whose group shade is close to its bright text still gets a caption
// that reads; one that already reads keeps its colour.
void tst_GridRowPrimitives::groupRowTextReads_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("kept");
    // By the WCAG formula this pair reaches about 1.6:1, far below the 4.5:1 asked of normal text,
    // so the colour has to be replaced. The two pairs below reach about 5.3:1 and 8.1:1 and keep
    // theirs.
    QTest::newRow("dark grey on mid grey") << QColor(0x40, 0x40, 0x40) << QColor(0x60, 0x60, 0x60) << false;
    QTest::newRow("black on mid grey") << QColor(Qt::black) << QColor(0x80, 0x80, 0x80) << true;
    QTest::newRow("white on dark grey") << QColor(Qt::white) << QColor(0x50, 0x50, 0x50) << true;
}

void tst_GridRowPrimitives::groupRowTextReads()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(bool, kept);
    QPalette palette;
    // BrightText is the caption's wanted colour and Dark the shade of the group row it stands on.
    palette.setColor(QPalette::BrightText, text);
    palette.setColor(QPalette::Dark, ground);
    palette.setColor(QPalette::HighlightedText, Qt::yellow);
    const QColor pen = kvr_groupRowTextColor(palette, false);
    QVERIFY2(kvr_contrastRatio(pen, ground) >= 4.5, qPrintable(pen.name()));
    // Compares two booleans: a readable colour must come back unchanged, and an unreadable one
    // must come back changed.
    QCOMPARE(pen == text, kept);
    // The highlighted text colour is returned as it is, without a contrast correction: on the 0x80
    // grey, yellow reaches only about 3.7:1 and is still expected.
    QCOMPARE(kvr_groupRowTextColor(palette, true), QColor(Qt::yellow));
}

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it.
QTEST_MAIN(tst_GridRowPrimitives)
#include "tst_gridrowprimitives.moc"
