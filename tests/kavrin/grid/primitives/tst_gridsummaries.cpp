/*
 * Checks how column summaries are turned into text, placed, coloured and changed in the footer, in
 * group rows and on cards. Most tests build a Table, a shown grid over a small model, set grouping
 * and summaries through its columns, and call layOut before they look up cells. Painting refreshes
 * cell texts and sends them through the view's signals, where a handler may replace text and
 * colours. Results are read from the cells, from the model controller's GridSummary, which the
 * menu and the slots write to, or from the pixels of a grabbed viewport.
 */
#include "../LookPixels.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/primitives/GridCardSummaryLayoutEngine.h"
#include "kavrin/grid/primitives/GridFooterSummaryPrimitive.h"
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableGroupSummaryCellPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

using Kavrin::GridSummary;
using Kavrin::GridSummaryCellPrimitive;

namespace {

// Two groups ("a": 1, 2, 3 and "b": 4) in column 0, numbers in column 1 and 2.
QStandardItemModel *makeModel(QObject *parent)
{
    // Starts with no rows and three columns; the parent owns the model and the model owns the
    // items appended to it.
    auto *model = new QStandardItemModel(0, 3, parent);
    // The "b" row stands between the "a" rows, so grouping has to gather them. The sums are 6 for
    // "a", 4 for "b" and 10 for the column; column 2 holds ten times each number.
    const QList<QPair<QString, int>> rows = {{"a", 1}, {"a", 2}, {"b", 4}, {"a", 3}};
    for (const auto &row : rows) {
        auto *number = new QStandardItem;
        // Set as data and not through the text constructor, so that the cell holds an int the
        // summaries can add up, not a string.
        number->setData(row.second, Qt::DisplayRole);
        auto *other = new QStandardItem;
        other->setData(10 * row.second, Qt::DisplayRole);
        model->appendRow({new QStandardItem(row.first), number, other});
    }
    return model;
}

// A table view over the model with the footer shown, laid out on screen.
struct Table
{
    // Without a model of its own the table makes the standard one as a child of the grid. The
    // first layout waits until the window is exposed.
    explicit Table(QAbstractItemModel *model = nullptr)
    {
        grid.resize(480, 320);
        grid.setViewType(Kavrin::Grid::TableView);
        view = static_cast<Kavrin::GridTableView *>(grid.rootView());
        view->setModel(model ? model : makeModel(&grid));
        view->options()->setFooterSummaryVisible(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        layOut();
    }
    // The whole layout, then the rows pass that binds the row items.
    void layOut() const
    {
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
    }
    // Null if the view's column is not a GridColumn; the tests that use it on their own columns
    // rely on the cast succeeding.
    Kavrin::GridColumn *column(int index) const { return qobject_cast<Kavrin::GridColumn *>(view->getColumn(index)); }
    Kavrin::GridFooterSummaryPrimitive *footer() const
    {
        return static_cast<Kavrin::GridFooterSummaryPrimitive *>(view->layout()->footerSummaryGP());
    }
    // Cells are found by column, not by position, so the lookup holds when columns are added or
    // removed.
    GridSummaryCellPrimitive *footerCell(int index) const { return footer()->engine()->cell(column(index)); }
    // Paints the whole viewport as the screen would.
    QImage paint() const { return grid.gridViewport()->grab().toImage(); }
    // The group summary cells of the column in the rows laid out, in the
    // group rows or in the group footers as the option places them.
    QList<Kavrin::GridTableGroupSummaryCellPrimitive *> groupCells(int index) const
    {
        // Summaries in the row and under the caption both live in group row items; the footer
        // place alone uses items of their own kind.
        const bool footers = view->options()->groupSummaryPlace() == Kavrin::GridViewOptions::SummaryInGroupFooter;
        const int kind = footers ? Kavrin::GridRowLayoutItem::GroupFooter : Kavrin::GridRowLayoutItem::GroupRow;
        QList<Kavrin::GridTableGroupSummaryCellPrimitive *> found;
        Kavrin::GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        for (Kavrin::GridRowLayoutItem *item : engine->slotItems()) {
            // Slots may be empty, and an item may carry no summary layout. A layout without a cell
            // for the column adds a null, which keeps one entry for each group row or footer
            // found.
            if (item && item->summaryLayout() && item->kind() == kind)
                found.append(static_cast<Kavrin::GridTableGroupSummaryCellPrimitive *>(
                    item->summaryLayout()->cell(column(index))));
        }
        return found;
    }

    Kavrin::Grid grid;
    // The grid's root view, usable as long as the grid above lives.
    Kavrin::GridTableView *view = nullptr;
};

// A right click on a primitive, as the window system delivers it.
void contextClick(QWidget *viewport, const Kavrin::GraphicPrimitive *primitive)
{
    // The primitive's centre, turned from its own coordinates into those of the viewport that
    // receives the event.
    const QPoint at = primitive->mapToSite(QPoint(primitive->width() / 2, primitive->height() / 2));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // sendEvent is synchronous: when it returns, the handlers have run and a menu opened by the
    // click has closed.
    QCoreApplication::sendEvent(viewport, &event);
}

// The type comes as an int so that test tables can carry it: 0 none, 1 sum, 2 min, 4 max, 8 count,
// 16 average.
GridSummary::SummaryValue summaryValue(int type, const QVariant &value, int count)
{
    GridSummary::SummaryValue summary;
    summary.type = GridSummary::SummaryType(type);
    summary.value = value;
    summary.count = count;
    return summary;
}

} // namespace

class tst_GridSummaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryText_data();
    void summaryText();
    void footerTextFollowsTheSummaryOnly();
    void footerPaintsTheSummary();
    void colours_data();
    void colours();
    void groupSummariesByPlace_data();
    void groupSummariesByPlace();
    void groupRowMarksRead_data();
    void groupRowMarksRead();
    void groupCaptionsRead_data();
    void groupCaptionsRead();
    void summarySlots_data();
    void summarySlots();
    void cardCellsStackAtTheRight();
    void cellsFollowColumnsAddedLater();
    void summaryMenuByCell_data();
    void summaryMenuByCell();
    void summaryMenuSetsTheChosenType();
};

// The repository named in the first column decides the number format: numeric gives two decimals,
// string none. Its locale decides the separators, so 10.5 reads 10,50 in German.
void tst_GridSummaries::summaryText_data()
{
    QTest::addColumn<QString>("repository");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("sum, numeric decimals") << "numeric" << "en_US" << 1 << QVariant(1234.5) << 3 << "SUM=1,234.50";
    QTest::newRow("sum of years, ungrouped") << "numeric ungrouped" << "en_US" << 1 << QVariant(6044.0) << 3
                                             << "SUM=6044.00";
    QTest::newRow("sum, repository locale") << "numeric" << "de_DE" << 1 << QVariant(10.5) << 3 << "SUM=10,50";
    QTest::newRow("sum, no decimals") << "string" << "en_US" << 1 << QVariant(10.25) << 3 << "SUM=10";
    QTest::newRow("min as the value's text") << "numeric" << "en_US" << 2 << QVariant(3) << 3 << "MIN=3";
    QTest::newRow("max as the value's text") << "string" << "en_US" << 4 << QVariant("pear") << 3 << "MAX=pear";
    // The number of rows stands alone, without a label and without the repository's two decimals.
    QTest::newRow("count bare") << "numeric" << "en_US" << 8 << QVariant(7.0) << 7 << "7";
    // The value of an average is the sum; dividing by the count happens when the text is made: 10
    // / 4 = 2.50.
    QTest::newRow("average of 10 over 4") << "numeric" << "en_US" << 16 << QVariant(10.0) << 4 << "AVG=2.50";
    // A count of 0 gives an empty text, so there is no division by zero to show.
    QTest::newRow("average of no rows") << "numeric" << "en_US" << 16 << QVariant(0.0) << 0 << "";
    QTest::newRow("none") << "numeric" << "en_US" << 0 << QVariant(5) << 1 << "";
    // The empty name matches no branch in the test, so a null repository is passed and the text
    // must come back empty.
    QTest::newRow("no repository") << "" << "en_US" << 1 << QVariant(5) << 1 << "";
}

void tst_GridSummaries::summaryText()
{
    QFETCH(QString, repository);
    QFETCH(QString, locale);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, count);
    QFETCH(QString, text);

    // Stays null when no name matches, which is the case of a column without a repository.
    QScopedPointer<Kavrin::GridEditorRepository> owned;
    if (repository == QLatin1String("numeric"))
        owned.reset(new Kavrin::GridNumericEditorRepository);
    else if (repository == QLatin1String("string"))
        owned.reset(new Kavrin::GridStringEditorRepository);
    if (repository == QLatin1String("numeric ungrouped"))
        owned.reset(new Kavrin::GridNumericEditorRepository);
    if (owned)
        owned->setLocale(QLocale(locale));
    // After the locale: the switch lives in the repository's locale.
    if (repository == QLatin1String("numeric ungrouped"))
        static_cast<Kavrin::GridNumericEditorRepository *>(owned.data())->setGroupSeparatorShown(false);
    QCOMPARE(Kavrin::kvr_getSummaryText(summaryValue(type, value, count), owned.data()), text);
}

// Counts how often the text signal fires, to show that the cell keeps its text until the summary
// changes.
void tst_GridSummaries::footerTextFollowsTheSummaryOnly()
{
    Table t;
    t.column(1)->setFooterSummary(GridSummary::SummarySum);
    GridSummaryCellPrimitive *cell = t.footerCell(1);
    QVERIFY(cell);

    QList<QString> seen;
    Kavrin::GridModelDataBinding *binding = t.column(1)->dataBinding();
    QObject::connect(t.view, &Kavrin::GridViewBase::summaryFooterTextChanging, t.view,
                     [&seen, binding](Kavrin::SummaryTextEventArgs *args) {
                         // The signal is the view's and serves all footer cells, so the handler
                         // keeps just the texts of the column under test.
                         if (args->dataBinding() == binding)
                             seen.append(args->text());
                     });
    // Painted twice on purpose: the first paint makes the text and the second has to reuse it.
    t.paint();
    t.paint();
    QCOMPARE(cell->text(), QStringLiteral("SUM=10"));
    // Repainting an unchanged summary neither formats nor signals again.
    QCOMPARE(seen, QList<QString>{QStringLiteral("SUM=10")});

    // A new value in the model is a new summary: the text follows it.
    auto *model = static_cast<QStandardItemModel *>(t.view->model());
    // The first row goes from 1 to 11, so the sum is 11 + 2 + 4 + 3 = 20.
    model->item(0, 1)->setData(11, Qt::DisplayRole);
    t.paint();
    QCOMPARE(cell->text(), QStringLiteral("SUM=20"));
    QCOMPARE(seen.size(), 2);

    // The kept text is what a rebuild at this paint gives.
    cell->setChanged(true);
    // Marked as changed, the cell formats and signals again although the summary is the same,
    // hence the third entry.
    cell->updateText();
    QCOMPARE(cell->text(), QStringLiteral("SUM=20"));
    QCOMPARE(seen.size(), 3);
    // The forced rebuild must give the same text as the paint before it, which is the second
    // entry.
    QCOMPARE(seen.last(), seen.at(1));
}

// Lets a handler replace text and colours, then looks for them among the pixels of the cell.
void tst_GridSummaries::footerPaintsTheSummary()
{
    Table t;
    t.column(2)->setFooterSummary(GridSummary::SummaryMax);
    QObject::connect(t.view, &Kavrin::GridViewBase::summaryFooterTextChanging, t.view,
                     [](Kavrin::SummaryTextEventArgs *args) {
                         // Leaves cells with another summary type alone, so the colours searched
                         // for below come from the column 2 cell.
                         if (args->type() != GridSummary::SummaryMax)
                             return;
                         args->setText(QStringLiteral("XXXXXXXX"));
                         args->setTextColor(Qt::red);
                         args->setBackgroundColor(Qt::white);
                     });
    t.layOut();
    const QImage image = t.paint();
    GridSummaryCellPrimitive *cell = t.footerCell(2);
    QVERIFY(cell->visibility());
    // The cell's place on the viewport, which is also its place in the grabbed image.
    const QRect onSite(cell->mapToSite(QPoint(0, 0)), cell->size());
    QVERIFY2(t.footer()->rect().height() > 0, "the footer takes room below the rows");
    int red = 0;
    int white = 0;
    // QRect's bottom and right are the last pixels inside, so both loops include them.
    for (int y = onSite.top(); y <= onSite.bottom(); ++y) {
        for (int x = onSite.left(); x <= onSite.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each comparison adds 0 or 1. The bounds let slightly blended glyph edges count as
            // red, while the white below has to be exact.
            red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
            white += pixel == QColor(Qt::white);
        }
    }
    // The limits ask for clear traces, not exact counts, because glyph shapes depend on the font.
    QVERIFY2(red > 10, "the handler's text colour is painted");
    QVERIFY2(white > 100, "the handler's background is painted");

    // A column without a footer summary paints no box.
    GridSummaryCellPrimitive *none = t.footerCell(1);
    QVERIFY(none->text().isEmpty());
}

// Each row pairs a handler's colour with the sheet colours for footer and group. The order tested
// is the handler's colour first, the matching sheet's second, and a transparent handler colour
// means no choice.
void tst_GridSummaries::colours_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<QColor>("handler");
    QTest::addColumn<QColor>("footerSheet");
    QTest::addColumn<QColor>("groupSheet");
    QTest::addColumn<QColor>("expected");

    // An invalid colour means that the sheet sets nothing, which is different from transparent, a
    // valid colour that a handler can hand over.
    const QColor none;
    const QColor clear(Qt::transparent);
    QTest::newRow("footer: handler over sheet") << false << QColor(Qt::red) << QColor(Qt::blue) << none
                                                << QColor(Qt::red);
    QTest::newRow("footer: transparent keeps the sheet") << false << clear << QColor(Qt::blue) << none
                                                         << QColor(Qt::blue);
    // With no footer sheet to fall back on, the transparent colour stays, even though the group
    // sheet is green.
    QTest::newRow("footer: the group's sheet is not the footer's") << false << clear << none << QColor(Qt::green)
                                                                   << clear;
    QTest::newRow("group: handler over sheet") << true << QColor(Qt::red) << none << QColor(Qt::green)
                                               << QColor(Qt::red);
    QTest::newRow("group: transparent keeps the sheet") << true << clear << QColor(Qt::blue) << QColor(Qt::green)
                                                        << QColor(Qt::green);
}

// Sets the same colour for text and background in each source, so one expected value checks both
// getters.
void tst_GridSummaries::colours()
{
    QFETCH(bool, group);
    QFETCH(QColor, handler);
    QFETCH(QColor, footerSheet);
    QFETCH(QColor, groupSheet);
    QFETCH(QColor, expected);

    Table t;
    if (footerSheet.isValid()) {
        // setProperty returns false for a name the grid does not declare, so a misspelt property
        // fails here and does not pass unnoticed.
        QVERIFY(t.grid.setProperty("summaryItemTextColor", footerSheet));
        QVERIFY(t.grid.setProperty("summaryItemBackgroundColor", footerSheet));
    }
    if (groupSheet.isValid()) {
        QVERIFY(t.grid.setProperty("summaryGroupItemTextColor", groupSheet));
        QVERIFY(t.grid.setProperty("summaryGroupItemBackgroundColor", groupSheet));
    }
    // One handler serves both signals, so the group and the footer cases differ just in the cell
    // and the sheet.
    auto set = [handler](Kavrin::SummaryTextEventArgs *args) {
        args->setTextColor(handler);
        args->setBackgroundColor(handler);
    };
    QObject::connect(t.view, &Kavrin::GridViewBase::summaryFooterTextChanging, t.view, set);
    QObject::connect(t.view, &Kavrin::GridViewBase::summaryGroupTextChanging, t.view, set);

    GridSummaryCellPrimitive *cell = nullptr;
    if (group) {
        t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::SummaryInGroupFooter);
        t.column(0)->setGroupIndex(0);
        t.column(1)->setDefaultGroupSummary(GridSummary::SummarySum);
        // Group cells belong to row items, which are bound by the layout, so it has to run after
        // the grouping and before groupCells.
        t.layOut();
        const auto cells = t.groupCells(1);
        QVERIFY(!cells.isEmpty());
        cell = cells.first();
    } else {
        t.column(1)->setFooterSummary(GridSummary::SummarySum);
        cell = t.footerCell(1);
    }
    // Makes the text and runs the handler without a paint; the colours compared below come out of
    // this call.
    cell->updateText();
    QCOMPARE(cell->getTextColor(), expected);
    QCOMPARE(cell->getBackgroundColor(), expected);
}

void tst_GridSummaries::groupSummariesByPlace_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("in the group row") << int(Kavrin::GridViewOptions::SummaryInGroupRow);
    QTest::newRow("under the group caption") << int(Kavrin::GridViewOptions::SummaryUnderGroupCaption);
    QTest::newRow("in the group footer") << int(Kavrin::GridViewOptions::SummaryInGroupFooter);
}

// Runs the same grouped sum in each of the three places and checks which primitive holds the
// cells, at what height, and with what text.
void tst_GridSummaries::groupSummariesByPlace()
{
    QFETCH(int, place);
    Table t;
    t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::GroupSummaryPlace(place));
    t.column(0)->setGroupIndex(0);
    t.column(1)->setDefaultGroupSummary(GridSummary::SummarySum);
    t.layOut();
    t.paint();

    const auto cells = t.groupCells(1);
    // One cell for each of the two groups, "a" and "b".
    QCOMPARE(cells.size(), 2);
    QStringList texts;
    for (Kavrin::GridTableGroupSummaryCellPrimitive *cell : cells) {
        QVERIFY(cell->visibility());
        Kavrin::GridRowLayoutItem *item = cell->engine()->rowItem();
        // The cells live in the primitive the place names.
        QCOMPARE(cell->parentGP(), place == Kavrin::GridViewOptions::SummaryInGroupFooter ? item->groupFooterGP()
                                                                                          : item->groupRowGP());
        // The cell must answer with the row of the item it is bound to, since row items are looked
        // up by slot and not by row.
        QCOMPARE(cell->rowIndex(), item->rowIndex());
        texts.append(cell->text());
        // The height of the caption part alone. It depends on the grouping depth, so it is asked
        // for the item's own row.
        const int groupRowHeight = Kavrin::kvr_getGroupRowHeight(item->row().depth(), t.view->grid(),
                                                                 *t.view->options());
        // Under the caption the cell starts where the caption part ends; in the other two places
        // it starts at the top of its parent.
        if (place == Kavrin::GridViewOptions::SummaryUnderGroupCaption)
            QCOMPARE(cell->rect().top(), groupRowHeight);
        else
            QCOMPARE(cell->rect().top(), 0);
        // For the place under the caption this means that the group row has grown: a row of the
        // caption's height alone would leave the cell outside.
        QVERIFY(cell->rect().top() < cell->parentGP()->height());
    }
    // 1 + 2 + 3 = 6 for "a" and 4 for "b", in the order of the groups on screen.
    QCOMPARE(texts, (QStringList{QStringLiteral("SUM=6"), QStringLiteral("SUM=4")}));

    // Only an in-row summary carries the caption, in the first column's cell.
    const auto firstCells = t.groupCells(0);
    // Column 0 is the first column, so its cell takes on the caption when the summary shares the
    // row with it.
    QCOMPARE(firstCells.first()->isFirstCell(), place == Kavrin::GridViewOptions::SummaryInGroupRow);
    QVERIFY(!cells.first()->isFirstCell());
}

// One test row for each look in LookPixels, named after the look so that a failure tells which one
// is hard to read.
void tst_GridSummaries::groupRowMarksRead_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : LookPixels::looks)
        QTest::addRow("%s", look.name) << look.look;
}

void tst_GridSummaries::groupRowMarksRead()
{
    // On a group row's own shade, a summary under the caption is text
    // (4.5:1 on its box) and the expand arrow a mark (3:1 on the row).
    QFETCH(int, look);
    // Applied before the table is built, so the grid is created under the look being tested.
    LookPixels::applyLook(look);
    Table t;
    t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::SummaryUnderGroupCaption);
    t.column(0)->setGroupIndex(0);
    t.column(1)->setDefaultGroupSummary(GridSummary::SummarySum);
    t.layOut();
    t.paint();
    t.layOut();
    const QImage image = t.paint();

    const auto cells = t.groupCells(1);
    QVERIFY(!cells.isEmpty());
    Kavrin::GridTableGroupSummaryCellPrimitive *cell = cells.first();
    // The box leaves 4 pixels of the cell's top and bottom to the row.
    const QRect box = QRect(cell->mapToSite(QPoint(0, 0)), cell->size()).adjusted(6, 6, -2, -6);
    // Measured on painted pixels, so it covers the font smoothing that a comparison of two palette
    // colours would miss.
    const double text = LookPixels::strongestContrast(image, box);
    QVERIFY2(text >= 4.5, qPrintable(QStringLiteral("the summary reads at %1:1").arg(text, 0, 'f', 2)));

    auto *row = static_cast<Kavrin::GridGroupRowPrimitive *>(cell->engine()->rowItem()->groupRowGP());
    const Kavrin::GraphicPrimitive *arrow = row->branchButton();
    // The arrow's rectangle in viewport coordinates, which the grabbed image shares.
    const QRect arrowRect(arrow->mapToSite(QPoint(0, 0)), arrow->size());
    const double mark = LookPixels::strongestContrast(image, arrowRect);
    QVERIFY2(mark >= 3.0, qPrintable(QStringLiteral("the arrow stands at %1:1").arg(mark, 0, 'f', 2)));

    // The caption beside the arrow, three quarters of the group font, is
    // text too: its smoothed glyphs reached 3.8 to 4.1:1 on the middle greys.
    const QRect rowRect(row->mapToSite(QPoint(0, 0)), row->size());
    // Starts one pixel right of the arrow and ends two pixels below it: with the row's top at 0
    // and the arrow's bottom at 15 the height is 18, pixel rows 0 to 17.
    const QRect caption(arrowRect.right() + 1, rowRect.top(), 100, arrowRect.bottom() + 3 - rowRect.top());
    const double captionText = LookPixels::strongestContrast(image, caption);
    QVERIFY2(captionText >= 4.5, qPrintable(QStringLiteral("the caption reads at %1:1").arg(captionText, 0, 'f', 2)));
}

// The same looks as above, this time for the palettes and not for painted pixels.
void tst_GridSummaries::groupCaptionsRead_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : LookPixels::looks)
        QTest::addRow("%s", look.name) << look.look;
}

// A group row's caption reads on its shade at every nesting level: the
// middle greys of some looks reached 4.42:1 with white, nested ones 3.69:1.
void tst_GridSummaries::groupCaptionsRead()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    Table t;
    // Asks the options for the palette of each level, so ten levels can be checked without
    // grouping a single column.
    for (int level = 0; level < 10; ++level) {
        const QPalette palette = t.view->options()->groupPalette(level);
        // A calculation on the colour pair itself: the caption colour picked for the palette
        // against its Dark shade, with no painting and no highlight.
        const double ratio = Kavrin::kvr_contrastRatio(Kavrin::kvr_groupRowTextColor(palette, false),
                                                       palette.color(QPalette::Dark));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("level %1: %2:1").arg(level).arg(ratio, 0, 'f', 2)));
    }
}

// Pairs the name of each slot of the view with the summary type it must set.
void tst_GridSummaries::summarySlots_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("type");
    QTest::newRow("none") << "summaryNone" << 0;
    QTest::newRow("sum") << "summarySum" << 1;
    QTest::newRow("min") << "summaryMin" << 2;
    QTest::newRow("max") << "summaryMax" << 4;
    QTest::newRow("count") << "summaryCount" << 8;
    QTest::newRow("average") << "summaryAvg" << 16;
}

// Calls the slot with no cell, with a footer cell and with a group cell, and reads each result
// from the controller's GridSummary.
void tst_GridSummaries::summarySlots()
{
    QFETCH(QString, slot);
    QFETCH(int, type);
    Table t;
    t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::SummaryInGroupFooter);
    t.column(0)->setGroupIndex(0);
    // Something to replace, so that "none" has a setting to remove.
    t.column(2)->setFooterSummary(GridSummary::SummaryCount);
    t.column(2)->setDefaultGroupSummary(GridSummary::SummaryCount);
    t.layOut();
    GridSummary *summary = t.view->modelController()->summary();

    auto call = [&](GridSummaryCellPrimitive *cell) {
        // The slot is called by name, as a signal connected by string would. invokeMethod returns
        // false if the view has no slot of that name and argument type.
        QVERIFY(QMetaObject::invokeMethod(t.view, slot.toLatin1().constData(),
                                          Q_ARG(Kavrin::GridSummaryCellPrimitive *, cell)));
    };
    // A null cell must change nothing: the count set above remains the one footer setting.
    call(nullptr);
    QCOMPARE(summary->footerSettingsCount(), 1);

    GridSummaryCellPrimitive *footerCell = t.footerCell(2);
    call(footerCell);
    // A new type replaces the old setting and does not add a second one; none removes it.
    QCOMPARE(summary->footerSettingsCount(), type == 0 ? 0 : 1);
    QCOMPARE(int(summary->getFooterSummaryValue(t.column(2)->dataBinding()).type), type);

    // A group cell sets the summary of its grouping column's groups.
    t.layOut();
    // Fetched after a new layout, so the cells are those of the rows as they are now bound.
    const auto cells = t.groupCells(2);
    QVERIFY(!cells.isEmpty());
    call(cells.first());
    // Settings are kept by grouping column. Unlike in the footer, the count stays 1 for none as
    // well.
    QCOMPARE(summary->groupSettingsCount(t.column(0)->dataBinding()), 1);
    t.layOut();
    t.paint();
    // The cell is looked up again after layout and paint, so it shows that the new setting reached
    // the screen.
    QCOMPARE(t.groupCells(2).first()->summaryType(), type);
}

// Drives the card engine on its own, with a bare primitive of 400 by 300 as the area to fill.
void tst_GridSummaries::cardCellsStackAtTheRight()
{
    Table t;
    // The parent outlives the engine, which deletes the cells first.
    Kavrin::GraphicPrimitive parent(t.grid.gridViewport(), nullptr);
    Kavrin::GridCardSummaryLayoutEngine engine(t.view);
    parent.setRect(QRect(0, 0, 400, 300));
    engine.setParentPrimitive(&parent);
    for (int i = 0; i < 3; ++i)
        engine.addColumn(t.column(i));
    // Columns 0 and 2 get a summary and column 1 none, so one cell in the middle has to be left
    // out of the stack.
    t.column(0)->setFooterSummary(GridSummary::SummaryCount);
    t.column(2)->setFooterSummary(GridSummary::SummarySum);
    engine.updateCellsLayout();

    const int h = Kavrin::kvr_getSummaryItemHeight(t.view->grid(), *t.view->options(), false);
    // 170 wide and 4 from the right edge and the top, so the left side is 400 - 4 - 170 = 226.
    QCOMPARE(engine.cell(t.column(0))->rect(), QRect(400 - 4 - 170, 4, 170, h));
    QVERIFY(!engine.cell(t.column(1))->visibility());
    // One item height and a gap of 4 below the first cell. The hidden cell of column 1 takes no
    // room: with h = 20 the top is 28.
    QCOMPARE(engine.cell(t.column(2))->rect(), QRect(400 - 4 - 170, 4 + h + 4, 170, h));
    QVERIFY(engine.cell(t.column(2))->visibility());
    engine.removeColumn(t.column(1));
    // Looking up a removed column gives null, not a stale cell.
    QVERIFY(!engine.cell(t.column(1)));
    QCOMPARE(engine.cells().size(), 2);
}

// Adds a column while group footers are on screen, then removes it, and checks that the footer and
// each group's layout gain and lose its cell.
void tst_GridSummaries::cellsFollowColumnsAddedLater()
{
    Table t;
    t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::SummaryInGroupFooter);
    t.column(0)->setGroupIndex(0);
    t.layOut();
    t.paint();
    Kavrin::GridRowsLayoutEngine *rows = t.view->layout()->rowsLayoutEngine();
    // Collected anew on each call, because the layouts in the slots may differ after a layout
    // pass.
    auto groupEngines = [&] {
        QList<Kavrin::GridSummaryLayoutEngine *> engines;
        for (Kavrin::GridRowLayoutItem *item : rows->slotItems()) {
            if (item && item->summaryLayout())
                engines.append(item->summaryLayout());
        }
        return engines;
    };
    QVERIFY(!groupEngines().isEmpty());

    // A second column over the numbers, added once the rows are on screen.
    auto *added = qobject_cast<Kavrin::GridColumn *>(t.view->addColumn(1, QStringLiteral("again")));
    QVERIFY(added);
    added->setFooterSummary(GridSummary::SummarySum);
    added->setDefaultGroupSummary(GridSummary::SummaryMax);
    t.layOut();
    t.paint();
    GridSummaryCellPrimitive *footerCell = t.footer()->engine()->cell(added);
    QVERIFY(footerCell);
    QVERIFY(footerCell->visibility());
    // The new column reads model column 1, so its sum is the same 10 as over the original column.
    QCOMPARE(footerCell->text(), QStringLiteral("SUM=10"));
    // Asked by the column's own index, since its position in the view is where addColumn put it.
    QCOMPARE(t.groupCells(added->index()).size(), 2);
    QStringList texts;
    for (Kavrin::GridTableGroupSummaryCellPrimitive *cell : t.groupCells(added->index())) {
        QVERIFY(cell);
        QVERIFY(cell->visibility());
        texts.append(cell->text());
    }
    // The largest number in "a" is 3, and "b" holds just 4.
    QCOMPARE(texts, (QStringList{QStringLiteral("MAX=3"), QStringLiteral("MAX=4")}));

    // Removed again, it leaves no cell behind in the footer or in a group.
    t.view->removeColumn(added->index());
    // Checked before any new layout: the removal itself has to take the cell away, leaving those
    // of the three model columns.
    QCOMPARE(t.footer()->engine()->cells().size(), 3);
    for (Kavrin::GridSummaryLayoutEngine *engine : groupEngines()) {
        QCOMPARE(engine->cells().size(), 3);
        // Compares column pointers, so a cell that still referred to the removed column would be
        // caught here.
        for (GridSummaryCellPrimitive *cell : engine->cells())
            QVERIFY(t.view->columns().contains(cell->column()));
    }
    // A last layout and paint over the remaining cells, so that anything still tied to the removed
    // column would show up here.
    t.layOut();
    t.paint();
}

// The supported types are a set of bits: all five together make 1 + 2 + 4 + 8 + 16 = 31, and 0
// supports none.
void tst_GridSummaries::summaryMenuByCell_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("supported");
    QTest::addColumn<int>("current");
    const int all = GridSummary::SummarySum | GridSummary::SummaryMin | GridSummary::SummaryMax
        | GridSummary::SummaryCount | GridSummary::SummaryAvg;
    QTest::newRow("footer, all types") << false << all << int(GridSummary::SummaryAvg);
    QTest::newRow("footer, count only") << false << int(GridSummary::SummaryCount) << int(GridSummary::SummaryCount);
    QTest::newRow("footer, none supported, none set") << false << 0 << 0;
    QTest::newRow("group, min and max")
        << true << int(GridSummary::SummaryMin | GridSummary::SummaryMax) << int(GridSummary::SummaryMax);
    QTest::newRow("group, sum") << true << int(GridSummary::SummarySum) << int(GridSummary::SummarySum);
}

// Opens the menu with a right click on a footer or group cell and records, inside the signal
// handler, what the click hit and how each entry stands.
void tst_GridSummaries::summaryMenuByCell()
{
    QFETCH(bool, group);
    QFETCH(int, supported);
    QFETCH(int, current);
    Table t;
    const auto type = GridSummary::SummaryType(current);
    if (group) {
        t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::SummaryInGroupFooter);
        t.column(0)->setGroupIndex(0);
        t.column(1)->setDefaultGroupSummary(type);
    } else {
        t.column(1)->setFooterSummary(type);
    }
    // Narrows the types the menu offers as enabled; the summary set above is always 0 or one of
    // the supported types.
    t.column(1)->dataBinding()->setSupportedSummaryTypes(GridSummary::SummaryTypes(supported));
    t.layOut();
    t.paint();
    // The second group's cell, so a hit that reported the first group's row would fail. value
    // gives null when there are too few cells, which the next check catches.
    GridSummaryCellPrimitive *cell = group ? t.groupCells(1).value(1) : t.footerCell(1);
    QVERIFY(cell && cell->visibility());

    // The starting values differ from all expected ones. The row starts at -2 because -1 is a real
    // answer, the one for the footer.
    struct Seen
    {
        int calls = 0;
        int hitKind = -1;
        int hitRow = -2;
        int hitColumn = -2;
        QMap<int, QPair<bool, bool>> entries; // type: checked, enabled
        // Turns null when the menu is deleted, which shows that the view does not keep a handled
        // menu.
        QPointer<QMenu> menu;
    } seen;
    // Runs in step with the list of types below: the index of a text there gives its type, so both
    // must keep the same order.
    const QStringList texts = {"Sum", "Min", "Max", "Count", "Average", "None"};
    const QList<int> types = {1, 2, 4, 8, 16, 0};
    QObject::connect(t.view, &Kavrin::GridViewBase::contextMenu, t.view, [&](Kavrin::ContextMenuEventArgs *args) {
        ++seen.calls;
        seen.hitKind = int(args->hitInfo().info());
        seen.hitRow = args->hitInfo().cell().rowIndex();
        seen.hitColumn = args->hitInfo().columnIndex();
        seen.menu = args->contextMenu();
        for (QAction *action : args->contextMenu()->actions()) {
            if (action->isSeparator())
                continue;
            const int index = texts.indexOf(action->text());
            QVERIFY2(index >= 0, qPrintable(action->text()));
            QVERIFY(action->isCheckable());
            // Keyed by type, so a doubled entry would overwrite the first and the count of six
            // below would fail.
            seen.entries.insert(types.at(index), {action->isChecked(), action->isEnabled()});
        }
        // No menu runs in a test.
        args->setHandled(true);
    });
    contextClick(t.grid.gridViewport(), cell);

    QCOMPARE(seen.calls, 1);
    QCOMPARE(seen.hitKind, group ? 13 : 14);
    QCOMPARE(seen.hitColumn, 1);
    // A footer cell belongs to no row, so its hit reports -1.
    QCOMPARE(seen.hitRow, group ? cell->engine()->rowItem()->rowIndex() : -1);
    QCOMPARE(seen.entries.size(), 6);
    for (int entry : types) {
        // Exactly the entry of the set type is checked; with nothing set, that is None.
        QCOMPARE(seen.entries.value(entry).first, entry == current);
        // None stays open whatever the binding supports.
        QCOMPARE(seen.entries.value(entry).second, entry == 0 || (supported & entry) != 0);
    }
    // A handled menu is gone once the call returns.
    QVERIFY(!seen.menu);

    // Turned off by the option, a right click on a summary asks nothing.
    t.view->options()->setSummaryMenuDisabled(true);
    contextClick(t.grid.gridViewport(), cell);
    // The count is still that of the first click, so the contextMenu signal was not sent again.
    QCOMPARE(seen.calls, 1);
}

// Lets the real menu run and chooses by key press, first for the footer, then for a group, then
// None for the footer.
void tst_GridSummaries::summaryMenuSetsTheChosenType()
{
    Table t;
    t.view->options()->setGroupSummaryPlace(Kavrin::GridViewOptions::SummaryInGroupFooter);
    t.column(0)->setGroupIndex(0);
    Kavrin::GridModelDataBinding *binding = t.column(1)->dataBinding();
    binding->setSupportedSummaryTypes(GridSummary::SummarySum | GridSummary::SummaryMax);
    t.layOut();
    t.paint();
    GridSummary *summary = t.view->modelController()->summary();

    // The menu runs; the choice comes as a user's keys would make it.
    QString choice;
    // The event is not marked as handled, so the menu opens after this handler returns. The choice
    // is captured by reference, so one connection serves all three clicks.
    QObject::connect(t.view, &Kavrin::GridViewBase::contextMenu, t.view, [&choice](Kavrin::ContextMenuEventArgs *args) {
        QMenu *menu = args->contextMenu();
        // The menu blocks in its own event loop, so the key press has to be queued now and is
        // delivered once that loop runs. With the menu as context, the timer dies with it.
        QTimer::singleShot(0, menu, [menu, &choice] {
            for (QAction *action : menu->actions()) {
                // Return triggers the active action, so the wanted one is made active by its text
                // first.
                if (action->text() == choice)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
    });

    // Has to be set before the click, which does not return until the menu has closed.
    choice = QStringLiteral("Max");
    contextClick(t.grid.gridViewport(), t.footerCell(1));
    // The setting is in place as soon as the click returns; the paint that follows is needed for
    // the cell's text alone.
    QCOMPARE(int(summary->getFooterSummaryValue(binding).type), int(GridSummary::SummaryMax));
    t.paint();
    QCOMPARE(t.footerCell(1)->text(), QStringLiteral("MAX=4"));

    // A group cell sets its own groups' summary, the footer's stays.
    t.layOut();
    // The first group, "a", whose sum 1 + 2 + 3 = 6 is expected further down.
    GridSummaryCellPrimitive *groupCell = t.groupCells(1).value(0);
    QVERIFY(groupCell);
    choice = QStringLiteral("Sum");
    contextClick(t.grid.gridViewport(), groupCell);
    QCOMPARE(summary->groupSettingsCount(t.column(0)->dataBinding()), 1);
    t.layOut();
    t.paint();
    QCOMPARE(t.groupCells(1).value(0)->text(), QStringLiteral("SUM=6"));
    // The same column has a footer and a group summary at once, kept apart: the footer still shows
    // the maximum.
    QCOMPARE(int(summary->getFooterSummaryValue(binding).type), int(GridSummary::SummaryMax));

    // None takes the footer's summary away.
    choice = QStringLiteral("None");
    contextClick(t.grid.gridViewport(), t.footerCell(1));
    // Type 0 is none, which is also what a column without a setting answers.
    QCOMPARE(int(summary->getFooterSummaryValue(binding).type), 0);
}

// Creates the application object before the tests run, which the widgets and menus here need.
QTEST_MAIN(tst_GridSummaries)
#include "tst_gridsummaries.moc"
