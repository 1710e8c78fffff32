/*
 * Exercises the measuring and styling code of a grid view: line widths, cell and summary sizes,
 * icons, header room, zoomed fonts, group rows and the style option of a cell. A slot ending in
 * _data fills a table of inputs and expected results, and the slot of the same name fetches one
 * row of it per run. Tests that need a grid build a fresh one, so no state passes between runs.
 * Options are set first and metrics.update(view) follows, because the checks read the fields that
 * update fills. A test that gives the view a local model takes it away again before returning.
 */
#include "TestGridView.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

using namespace GridViewsTest;
using Kavrin::GridCellMetrics;
using Kavrin::GridStyleSheetInfo;

class tst_GridCellMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridLines_data();
    void gridLines();
    void cellSize_data();
    void cellSize();
    void summaryItemHeightFromStyleSheet();
    void styleSheetIconKeepsItsProportions();
    void headerItemRoom_data();
    void headerItemRoom();
    void zoomedFont_data();
    void zoomedFont();
    void groupRows_data();
    void groupRows();
    void cellStyleOption_data();
    void cellStyleOption();
    void modelTextReadsOnTheGround_data();
    void modelTextReadsOnTheGround();
};

// Values of "lines" are cast straight to LinesStyle, so the table depends on the numeric order of
// that enum. Expected widths are either 0 or the full configured width, and a separated style
// draws the same lines as its plain partner: 3 and 4 both expect 0 and 3.
void tst_GridCellMetrics::gridLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    // Expected rowSeparators before the test touches the orientation; the next column holds the
    // value after the switch to Qt::Vertical.
    QTest::addColumn<bool>("separatorsHorizontalView");
    QTest::addColumn<bool>("separatorsVerticalView");
    // With a line width of 3.
    QTest::addRow("0 none") << 0 << 0 << 0 << false << false;
    QTest::addRow("1 both") << 1 << 3 << 3 << false << false;
    QTest::addRow("2 both, separated") << 2 << 3 << 3 << true << true;
    QTest::addRow("3 horizontal") << 3 << 0 << 3 << false << false;
    // Separators count only where the lines run between rows: horizontal lines give them in the
    // first orientation, vertical lines in the other, and style 2 in both.
    QTest::addRow("4 horizontal, separated") << 4 << 0 << 3 << true << false;
    QTest::addRow("5 vertical") << 5 << 3 << 0 << false << false;
    QTest::addRow("6 vertical, separated") << 6 << 3 << 0 << false << true;
}

void tst_GridCellMetrics::gridLines()
{
    QFETCH(int, lines);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QFETCH(bool, separatorsHorizontalView);
    QFETCH(bool, separatorsVerticalView);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    view->options()->setGridLines(Kavrin::LinesStyle(lines));
    // A width of 3 tells a width that was really copied from a mere 0 or 1 flag.
    view->options()->setGridLineWidth(3);

    GridCellMetrics metrics;
    metrics.update(view);
    QCOMPARE(metrics.verticalLineWidth, vertical);
    QCOMPARE(metrics.horizontalLineWidth, horizontal);
    QCOMPARE(metrics.rowSeparators, separatorsHorizontalView);

    // The same metrics object is updated a second time, so the earlier answer has to be
    // overwritten: style 4 goes from true to false and style 6 from false to true.
    view->layout()->setOrientation(Qt::Vertical);
    metrics.update(view);
    QCOMPARE(metrics.rowSeparators, separatorsVerticalView);
}

void tst_GridCellMetrics::cellSize_data()
{
    // A value of -1 leaves that dimension to the style. Width and height are independent, so the
    // second and third rows mix one set value with one measured value.
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<double>("zoom");
    QTest::addRow("style's size") << -1 << -1 << 1.0;
    QTest::addRow("height 30") << -1 << 30 << 1.0;
    QTest::addRow("width 70") << 70 << -1 << 1.0;
    // Expects 70 x 30 despite the zoom of 2.0, not 140 x 60.
    QTest::addRow("both, zoomed") << 70 << 30 << 2.0;
}

void tst_GridCellMetrics::cellSize()
{
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(double, zoom);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    Kavrin::GridViewOptions *options = view->options();

    // What the style answers for a "Hg" item in the cell font.
    QStyleOptionViewItem item;
    item.initFrom(&grid);
    item.viewItemPosition = QStyleOptionViewItem::Invalid;
    item.font = options->cellFont();
    // initFrom took the metrics from the grid's own font, so they must be replaced along with the
    // font or the text would be measured in the wrong one.
    item.fontMetrics = QFontMetrics(item.font);
    item.text = QStringLiteral("Hg");
    // The features decide which parts the style reserves room for. They have to match what
    // update() asks the style for, otherwise the two sizes could differ.
    item.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
        | QStyleOptionViewItem::HasDecoration;
    // Measured before the zoom is set, so the expected size belongs to the unzoomed cell font.
    const QSize style = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), &grid);

    options->setCellWidth(cellWidth);
    options->setCellHeight(cellHeight);
    options->setZoomFactor(zoom);
    GridCellMetrics metrics;
    metrics.update(view);
    QCOMPARE(metrics.zoomFactor, zoom);
    // Stored unzoomed.
    QCOMPARE(metrics.cellSize, QSize(cellWidth == -1 ? style.width() : cellWidth,
                                     cellHeight == -1 ? style.height() : cellHeight));
}

void tst_GridCellMetrics::summaryItemHeightFromStyleSheet()
{
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    GridCellMetrics metrics;
    metrics.update(view);
    QCOMPARE(metrics.footerSummaryItemSize.width(), 80);
    // Kept from before the style sheet is applied; the last check uses it to show that the group
    // items did not follow the footer.
    const int fromFont = metrics.footerSummaryItemSize.height();

    grid.setStyleSheet(QStringLiteral("Kavrin--GridBase { qproperty-summaryItemHeight: 40; }"));
    // The grid is never shown, so polishing is forced here; a qproperty value is written only when
    // the widget is polished.
    grid.ensurePolished();
    QCOMPARE(grid.styleSheetValue(GridStyleSheetInfo::SummaryItemHeight).toInt(), 40);
    metrics.update(view);
    QCOMPARE(metrics.footerSummaryItemSize, QSize(80, 40));
    // The group items keep their own measure.
    QCOMPARE(metrics.groupSummaryItemSize, QSize(80, fromFont));
}

void tst_GridCellMetrics::styleSheetIconKeepsItsProportions()
{
    TestGrid grid;
    QPixmap wide(32, 16);
    wide.fill(Qt::blue);
    // styleSheetValue returns a reference, so the entry can be filled directly without parsing a
    // sheet.
    grid.styleSheetValue(GridStyleSheetInfo::SortAscendingIcon) = QVariant::fromValue(wide);

    const QIcon icon = Kavrin::kvr_getGridIcon(Kavrin::GridThemeManager::SortAscendingIcon, QSize(8, 8), &grid);
    // The 32 x 16 pixmap is scaled by 8/32 to fit the 8 x 8 box, which gives 8 x 4. A stretched
    // icon would report 8 x 8.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(8, 4)});
    // Kinds the sheet does not set come from the theme.
    const QIcon theme = Kavrin::kvr_getGridIcon(Kavrin::GridThemeManager::SortDescendingIcon, QSize(8, 8), &grid);
    const QIcon expected = Kavrin::GridBase::themeManager()->getIcon(Kavrin::GridThemeManager::SortDescendingIcon);
    // Two null icons would render to equal images, so the comparison below means something only if
    // the theme has this icon.
    QVERIFY(!expected.isNull());
    // QIcon has no equality operator, so both are rendered at the same size and compared as
    // images.
    QCOMPARE(theme.pixmap(16).toImage(), expected.pixmap(16).toImage());
}

void tst_GridCellMetrics::headerItemRoom_data()
{
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<bool>("sortable");
    // Counts units of one small icon plus one header margin. The sort indicator and the column's
    // icon take one unit each, and they add up.
    QTest::addColumn<int>("extraRooms");
    QTest::addRow("sortable with icon") << true << true << 2;
    QTest::addRow("sortable without icon") << false << true << 1;
    QTest::addRow("icon only") << true << false << 1;
    QTest::addRow("neither") << false << false << 0;
}

void tst_GridCellMetrics::headerItemRoom()
{
    QFETCH(bool, withIcon);
    QFETCH(bool, sortable);
    QFETCH(int, extraRooms);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    QStandardItemModel model(2, 2);
    view->setModel(&model);
    auto *column = qobject_cast<Kavrin::GridColumn *>(view->getColumn(0));
    QVERIFY(column);
    if (withIcon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        column->setIcon(QIcon(pixmap));
    }
    // Set in both cases, so the result does not rest on the column's default.
    column->setSortEnabled(sortable);

    const QFont font = grid.font();
    const QString text = QStringLiteral("Caption");
    // Passing no column gives the caption alone, the baseline from which the extra width is
    // counted.
    const QSize plain = Kavrin::kvr_getItemSizeHint(&grid, nullptr, font, 1.0, text, nullptr);
    const QSize item = Kavrin::kvr_getItemSizeHint(&grid, column, font, 1.0, text, nullptr);
    // With an icon size of 16 and a margin of 4, for example, a sortable column with an icon must
    // be 40 pixels wider than the plain caption.
    const int room = Kavrin::kvr_getPixelMetric(QStyle::PM_SmallIconSize, &grid)
        + Kavrin::kvr_getPixelMetric(QStyle::PM_HeaderMargin, &grid);
    QCOMPARE(item.width() - plain.width(), extraRooms * room);
    QCOMPARE(item.height(), plain.height());
    // The model was declared after the grid and is destroyed first, so the view must let go of it
    // here.
    view->setModel(nullptr);
}

void tst_GridCellMetrics::zoomedFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("expectedPoints");
    QTest::addColumn<int>("expectedPixels");
    // 9 x 1.5 is 13.5 and becomes 14; in the next row 10 x 0.75 is 7.5 and becomes 8. Truncation
    // would fail both.
    QTest::addRow("points, half up") << 9 << -1 << 1.5 << 14 << -1;
    QTest::addRow("points, three quarters") << 10 << -1 << 0.75 << 8 << -1;
    // 12 x 1.25 is exactly 15. A font sized in pixels must stay in pixels; -1 is what QFont
    // reports for the unit that is not in use.
    QTest::addRow("pixels") << -1 << 12 << 1.25 << -1 << 15;
    QTest::addRow("unchanged at 1") << 11 << -1 << 1.0 << 11 << -1;
}

void tst_GridCellMetrics::zoomedFont()
{
    QFETCH(int, pointSize);
    QFETCH(int, pixelSize);
    QFETCH(double, zoom);
    QFETCH(int, expectedPoints);
    QFETCH(int, expectedPixels);
    QFont font;
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    else
        font.setPointSize(pointSize);
    const QFont zoomed = Kavrin::kvr_zoomedFont(font, zoom);
    // Only the unit the font was created with is compared.
    if (expectedPixels > 0)
        QCOMPARE(zoomed.pixelSize(), expectedPixels);
    else
        QCOMPARE(zoomed.pointSize(), expectedPoints);
}

void tst_GridCellMetrics::groupRows_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("fontPoints");
    QTest::addColumn<int>("expectedHeight");
    // The font is 12 points; -1 for the height: measured from the font.
    QTest::addRow("default") << 0 << -1 << 1.0 << 12 << -1;
    // With place 2 the group font shrinks from 12 to 9 points, and the measured height follows
    // that smaller font.
    QTest::addRow("summary under the caption") << 2 << -1 << 1.0 << 9 << -1;
    QTest::addRow("set height") << 0 << 30 << 1.0 << 12 << 30;
    // A set height is multiplied by the zoom, 30 x 1.5 = 45, while the font is still reported as 9
    // points: kvr_getGroupRowFont leaves the zoom out.
    QTest::addRow("set height, zoomed") << 2 << 30 << 1.5 << 9 << 45;
}

void tst_GridCellMetrics::groupRows()
{
    QFETCH(int, place);
    QFETCH(int, rowHeight);
    QFETCH(double, zoom);
    QFETCH(int, fontPoints);
    QFETCH(int, expectedHeight);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    Kavrin::GridViewOptions *options = view->options();
    QFont font = grid.font();
    font.setPointSize(12);
    // Stored under -1 but read below with 0, so the test relies on the entry for -1 reaching index
    // 0.
    options->setGroupRowFont(font, -1);
    options->setGroupSummaryPlace(Kavrin::GridViewOptions::GroupSummaryPlace(place));
    options->setGroupRowHeight(rowHeight);
    options->setZoomFactor(zoom);

    const QFont groupFont = Kavrin::kvr_getGroupRowFont(0, *options);
    QCOMPARE(groupFont.pointSize(), fontPoints);
    // The font is unzoomed, so the zoom is handed to the measuring call, where it is applied once.
    const int measured = Kavrin::kvr_getItemSizeHint(&grid, nullptr, groupFont, zoom, QStringLiteral("Ag"), nullptr)
                             .height();
    QCOMPARE(Kavrin::kvr_getGroupRowHeight(0, &grid, *options), expectedHeight == -1 ? measured : expectedHeight);
}

void tst_GridCellMetrics::cellStyleOption_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("decoration");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("alignment");
    // An invalid colour stands for "the model sets none": the text check is then skipped and the
    // background must have no brush.
    const QColor none;
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    // Row 1 has the focus and odd rows alternate; the model colours row 1 and
    // aligns it right.
    QTest::addRow("focused, model colours") << 1 << false << true << true << true << QColor(Qt::red)
                                            << QColor(0, 0, 255, 200) << right;
    // The opacity of 0.5 set in the test scales the alpha of the model's background from 200 to
    // 100; the text colour is left as it is.
    QTest::addRow("selected halves the background") << 1 << true << true << true << true << QColor(Qt::red)
                                                    << QColor(0, 0, 255, 100) << right;
    // Turning the decoration off drops the model's colours and its alignment together, but focus
    // and alternation remain because they do not come from the model.
    QTest::addRow("without model decoration") << 1 << false << false << true << true << none << none << left;
    QTest::addRow("plain even row") << 2 << false << true << false << false << none << none << left;
}

// A model's text colour that the grid's ground would swallow is moved until it
// reads, keeping its hue; one that reads is kept.
void tst_GridCellMetrics::modelTextReadsOnTheGround_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("model");
    // True when the model's colour must come through unchanged on the base; false when it must be
    // moved.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QColor>("highlight");
    // A selection blue that light text reads on.
    const QColor blue(0x00, 0x5a, 0x9e);
    // By the WCAG formula this pair has a contrast of about 2.4:1, far below the 4.5:1 checked in
    // the test.
    QTest::newRow("light red on white") << QColor(Qt::white) << QColor(255, 127, 127) << false << blue;
    QTest::newRow("light red on grey") << QColor(209, 209, 209) << QColor(255, 127, 127) << false << blue;
    // Above the mark's 3:1 yet under the 4.5:1 that text needs.
    QTest::newRow("light red on mid grey") << QColor(70, 70, 70) << QColor(255, 127, 127) << false << blue;
    // About 6.8:1 on the base, so the colour is kept there, yet only about 2.9:1 on the blue
    // highlight. The selected variant still has to be moved, which shows that the two grounds are
    // handled separately.
    QTest::newRow("light red on dark") << QColor(30, 30, 30) << QColor(255, 127, 127) << true << blue;
    QTest::newRow("dark red on white") << QColor(Qt::white) << QColor(Qt::darkRed) << true << blue;
    // Dark red reads on both grounds here, so this row covers a highlight that suits dark text
    // rather than light.
    QTest::newRow("dark red on white, pale highlight") << QColor(Qt::white) << QColor(Qt::darkRed) << true
                                                       << QColor(0xcc, 0xe8, 0xff);
}

void tst_GridCellMetrics::modelTextReadsOnTheGround()
{
    QFETCH(QColor, base);
    QFETCH(QColor, model);
    QFETCH(bool, kept);
    QFETCH(QColor, highlight);
    TestGrid grid;
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, base);
    // Both grounds get the same colour, so the result does not depend on whether the row counts as
    // alternate.
    palette.setColor(QPalette::AlternateBase, base);
    palette.setColor(QPalette::Highlight, highlight);
    grid.setPalette(palette);
    TestGridView *view = grid.setTestView();
    QStandardItemModel items(2, 1);
    items.setData(items.index(0, 0), model, Qt::ForegroundRole);
    view->setModel(&items);
    auto *column = qobject_cast<Kavrin::GridColumn *>(view->getColumn(0));
    Kavrin::GridEditorStyleOption option;
    // The cell is not selected in this call, yet the option must also carry a readable
    // HighlightedText, which is checked at the end.
    Kavrin::kvr_initCellStyleOption(view, &option, column->dataBinding(), view->modelController()->getGridRow(0), 0,
                                    false, false, false, false, QRect(0, 0, 80, 20),
                                    int(Qt::AlignLeft | Qt::AlignVCenter));
    const QColor shown = option.palette.color(QPalette::Active, QPalette::Text);
    if (kept) {
        QCOMPARE(shown, model);
    } else {
        QVERIFY2(Kavrin::kvr_contrastRatio(shown, base) >= 4.5, qPrintable(shown.name()));
        // A clear lead of red over the other channels rules out a fallback to black, white or
        // grey, which would pass the contrast check alone.
        QVERIFY2(shown.red() > shown.green() + 40 && shown.red() > shown.blue() + 40, qPrintable(shown.name()));
    }
    // A selected row shows it on the highlight, where it reads too.
    const QColor selected = option.palette.color(QPalette::Active, QPalette::HighlightedText);
    QVERIFY2(Kavrin::kvr_contrastRatio(selected, highlight) >= 4.5, qPrintable(selected.name()));
    // Looser than the check on the base: equal channels pass, so plain white is accepted on a dark
    // highlight.
    QVERIFY2(selected.red() >= selected.green() && selected.red() >= selected.blue(), qPrintable(selected.name()));
    view->setModel(nullptr);
}

void tst_GridCellMetrics::cellStyleOption()
{
    QFETCH(int, row);
    QFETCH(bool, selected);
    QFETCH(bool, decoration);
    QFETCH(bool, focus);
    QFETCH(bool, alternate);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(int, alignment);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    QStandardItemModel model(4, 2);
    // Only the cell at row 1, column 0 gets colours and an alignment; row 2 serves as the
    // undecorated case.
    model.setData(model.index(1, 0), QColor(Qt::red), Qt::ForegroundRole);
    model.setData(model.index(1, 0), QColor(0, 0, 255, 200), Qt::BackgroundRole);
    model.setData(model.index(1, 0), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    view->setModel(&model);
    // Focusing comes after setModel, since the cell exists only once the view has rows and
    // columns.
    view->focusCell(1, 0);
    view->options()->setModelDecoration(decoration);
    view->options()->setSelectedDecorationOpacity(0.5);

    auto *column = qobject_cast<Kavrin::GridColumn *>(view->getColumn(0));
    Kavrin::GridEditorStyleOption option;
    // Apart from the row and the selected flag, the arguments are the same for all data rows, so
    // differences in focus and alternation come from the row itself. The left alignment passed in
    // is the fallback that the model's right alignment replaces.
    Kavrin::kvr_initCellStyleOption(view, &option, column->dataBinding(), view->modelController()->getGridRow(row),
                                    0, false, selected, true, false, QRect(0, 0, 80, 20),
                                    int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(option.version, 101);
    QCOMPARE(option.state.testFlag(QStyle::State_HasFocus), focus);
    QCOMPARE(option.state.testFlag(QStyle::State_Selected), selected);
    QCOMPARE(option.features.testFlag(QStyleOptionViewItem::Alternate), alternate);
    QCOMPARE(int(option.displayAlignment), alignment);
    QCOMPARE(option.rect, QRect(0, 0, 80, 20));
    // Without a model colour the text depends on the palette in use, so there is no fixed value to
    // compare with.
    if (text.isValid())
        QCOMPARE(option.palette.color(QPalette::Active, QPalette::Text), text);
    if (background.isValid())
        QCOMPARE(option.backgroundBrush.color(), background);
    else
        QCOMPARE(option.backgroundBrush.style(), Qt::NoBrush);
    view->setModel(nullptr);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridCellMetrics)
#include "tst_gridcellmetrics.moc"
