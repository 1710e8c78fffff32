/*
 * Checks the box above the grid that holds the tabs of the grouped columns and the tool buttons:
 * where tabs, connecting lines, hint and buttons stand, which drops it refuses, and who owns a
 * widget the application adds. Each test builds a Table, shows it, changes grouping or options
 * through the view, and then compares rectangles or painted pixels with values worked out from the
 * tab sizes. Positions are settled by a layout pass, so updateLayout() has to run between a change
 * and the reading of places. Tabs and the box use the box's own coordinates, while tool widgets
 * are children of the viewport and are converted first.
 */
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include "../LookPixels.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// A shown table view over twelve columns "Column 0" .. "Column 11".
struct Table
{
    // Three rows are enough for most tests. The width decides how much room the tabs, the hint and
    // the tools have to share.
    explicit Table(int width = 900)
        : model(3, 12)
    {
        for (int column = 0; column < model.columnCount(); ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("Column %1").arg(column));
        grid = std::make_unique<Grid>();
        grid->resize(width, 300);
        // The type is chosen before the root view is fetched, because a new type replaces the
        // view.
        grid->setViewType(Grid::TableView);
        view = grid->rootView();
        view->setModel(&model);
    }
    // Waits for the window, then runs one layout pass so that places can be read. False means the
    // window never appeared, and the callers stop there.
    bool show()
    {
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        view->layout()->updateLayout();
        return true;
    }
    // Counts the columns that exist now: after a column is removed, the same index gives the
    // column that followed it.
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // Asked for afresh each time, because the box goes with its view when the view type changes.
    GridGroupPanelPrimitive *box() const { return view->layout()->groupPanelGP(); }
    // Groups the first columns in their own order and lays the box out. Calling it again with a
    // larger count gives the earlier columns the index they already have and adds the new ones.
    void group(int count)
    {
        for (int i = 0; i < count; ++i)
            column(i)->setGroupIndex(i);
        view->layout()->updateLayout();
    }
    // A tool widget's rectangle in the box's coordinates.
    QRect inBox(const QWidget *widget) const
    {
        return QRect(box()->mapFromSite(widget->geometry().topLeft()), widget->size());
    }
    // What the box paints by itself, on a transparent ground.
    QImage paintBox() const
    {
        // The format has to keep alpha, since isInk() tells painted pixels from the ground by it.
        QImage image(box()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        box()->paintEvent(painter);
        return image;
    }

    // Declared before the grid, so that it is destroyed after the grid that shows it.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    // Borrowed from the grid. It has to be fetched again after a change of view type.
    GridViewBase *view = nullptr;
};

// Any pixel that is not fully transparent counts, so faint edges of smoothed text are ink too. The
// point must lie inside the image.
bool isInk(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 0;
}

} // namespace

// Each test makes its own Table and shows it before reading any place.
class tst_GridGroupPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staircase_data();
    void staircase();
    void connectors();
    void tabsFollowGrouping();
    void closeButtonFollowsGroupingEnabled();
    void hintStaysClearOfTools();
    void tabCaptionsRead_data();
    void tabCaptionsRead();
    void toolButtonsMoveRightOnTheNextPass_data();
    void toolButtonsMoveRightOnTheNextPass();
    void toolButtonsStayWhenTabsReachThem();
    void hiddenBoxHidesItsTools();
    void rowsBarStartsBesideTheRows_data();
    void rowsBarStartsBesideTheRows();
    void refusedDrops_data();
    void refusedDrops();
    void applicationWidgetStaysTheApplications();
    void applicationMayDeleteItsWidget();
};

void tst_GridGroupPanel::staircase_data()
{
    QTest::addColumn<int>("grouped");
    QTest::addColumn<int>("headerHeight");
    // Tells whether the tabs need more height than the option gives, in which case the box takes
    // its height from them.
    QTest::addColumn<bool>("grows");

    QTest::addRow("one tab, roomy box") << 1 << 120 << false;
    QTest::addRow("three tabs, roomy box") << 3 << 120 << false;
    QTest::addRow("three tabs, low box") << 3 << 20 << true;
    QTest::addRow("one tab, low box") << 1 << 10 << true;
}

void tst_GridGroupPanel::staircase()
{
    QFETCH(int, grouped);
    QFETCH(int, headerHeight);
    QFETCH(bool, grows);

    Table t;
    // Set before the table is shown, so that the first layout already works with it.
    t.view->options()->setGroupsHeaderHeight(headerHeight);
    QVERIFY(t.show());
    t.group(grouped);

    const QList<GridTabColumnPrimitive *> tabs = t.box()->columnTabs();
    QCOMPARE(tabs.size(), grouped);
    // Each further tab stands 7 pixels lower than the one before. Three tabs of height 20 need 20
    // + 14 = 34.
    const int stack = tabs.first()->height() + 7 * (grouped - 1);
    // In a roomy box the staircase is centred: (120 - 34) / 2 = 43. A box that has to grow leaves
    // 7 pixels above and below instead, 34 + 14 = 48 in all.
    const int top = grows ? 7 : (headerHeight - stack) / 2;
    QCOMPARE(t.box()->sizeHint().height(), grows ? stack + 14 : headerHeight);
    QCOMPARE(t.box()->height(), t.box()->sizeHint().height());
    // The first tab starts 5 pixels in, and 5 pixels follow each tab.
    int x = 5;
    for (int i = 0; i < grouped; ++i) {
        QCOMPARE(tabs.at(i)->column(), t.column(i));
        QCOMPARE(tabs.at(i)->rect().topLeft(), QPoint(x, top + 7 * i));
        QCOMPARE(tabs.at(i)->size(), tabs.at(i)->sizeHint());
        x += tabs.at(i)->width() + 5;
    }
    // tabsRight() includes the gap after the last tab, so it is where a further tab would start.
    QCOMPARE(t.box()->tabsRight(), x);
}

void tst_GridGroupPanel::connectors()
{
    Table t;
    t.view->options()->setGroupsHeaderHeight(120);
    QVERIFY(t.show());
    t.group(3);
    // The box alone is painted here, without its tabs, so a line cannot be mistaken for a tab's
    // border.
    const QImage image = t.paintBox();
    const QList<GridTabColumnPrimitive *> tabs = t.box()->columnTabs();
    for (int i = 0; i < tabs.size(); ++i) {
        const QRect r = tabs.at(i)->rect();
        // The line leaves the tab 5 pixels before its right end, and y is the first row below the
        // tab. For a tab at (5, 43) sized 80 x 20 that is x = 80 and y = 63.
        const int x = r.left() + r.width() - 5;
        const int y = r.top() + r.height();
        // The last tab leads nowhere, so the same pixels have to be empty below it.
        const bool joined = i + 1 < tabs.size();
        // Down from the tab's bottom, then along to the next tab's left edge.
        for (int dy = 0; dy <= 3; ++dy)
            QCOMPARE(isInk(image, x, y + dy), joined);
        // Ten pixels along is exactly the next tab's left edge: 5 up to the end of this tab and 5
        // for the gap, so 80 becomes 90.
        for (int dx = 0; dx <= 10; ++dx)
            QCOMPARE(isInk(image, x + dx, y + 3), joined);
        if (joined)
            QCOMPARE(tabs.at(i + 1)->left(), x + 10);
        // The pixel to the left of the upright line is empty, so the line does not spread that
        // way.
        QVERIFY(!isInk(image, x - 1, y + 2));
    }
}

void tst_GridGroupPanel::tabsFollowGrouping()
{
    Table t;
    QVERIFY(t.show());
    t.group(3);
    GridColumn *first = t.column(0);
    // No layout pass runs between the changes and these checks, so the list of tabs has to follow
    // the grouping at once.
    auto columnsOfTabs = [&] {
        QList<GridColumnBase *> columns;
        for (const GridTabColumnPrimitive *tab : t.box()->columnTabs())
            columns.append(tab->column());
        return columns;
    };
    // Moving the first column to index 2 shifts the other two down to 0 and 1.
    first->setGroupIndex(2);
    QCOMPARE(columnsOfTabs(), (QList<GridColumnBase *>{t.column(1), t.column(2), first}));
    // An index of -1 takes the column out of the grouping, and its tab goes too.
    first->setGroupIndex(-1);
    QCOMPARE(columnsOfTabs(), (QList<GridColumnBase *>{t.column(1), t.column(2)}));
    QVERIFY(!t.box()->getColumnPrimitive(first));
    // A column removed while grouped takes its tab with it.
    QVERIFY(t.view->removeColumn(1));
    // Column 1 here is the former column 2, which moved up when the one before it was removed.
    QCOMPARE(columnsOfTabs(), (QList<GridColumnBase *>{t.column(1)}));
    t.view->layout()->updateLayout();
    // Nothing is compared: laying out and painting simply have to run through without the removed
    // column.
    t.paintBox();
}

void tst_GridGroupPanel::closeButtonFollowsGroupingEnabled()
{
    Table t;
    QVERIFY(t.show());
    // The column is still grouped by the view's call below. Only its close button is left out,
    // because the user may not ungroup it.
    t.column(1)->setGroupingEnabled(false);
    t.view->setColumnGroupIndex(t.column(0), 0, false, false);
    t.view->setColumnGroupIndex(t.column(1), 1, false, false);
    t.view->layout()->updateLayout();
    QVERIFY(t.box()->getColumnPrimitive(t.column(0))->closeButton()->visibility());
    GridTabColumnPrimitive *locked = t.box()->getColumnPrimitive(t.column(1));
    QVERIFY(!locked->closeButton()->visibility());
    // The tab is as wide as its hint, which is worked out for a tab without the button.
    QCOMPARE(locked->width(), locked->sizeHint().width());
}

void tst_GridGroupPanel::hintStaysClearOfTools()
{
    // From too narrow for the hint to wide enough for it: the hint never
    // reaches the first tool's icon, and it is cut short only when the whole
    // of it would.
    for (int width = 300; width <= 700; width += 8) {
        // A new table for each width, so that no earlier layout can affect the result.
        Table t(width);
        QVERIFY(t.show());
        const QImage image = t.paintBox();
        // Grows to the smallest rectangle around everything painted. No column is grouped, so the
        // hint is all there is to find.
        QRect ink;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (isInk(image, x, y))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(!ink.isEmpty(), "the hint is drawn");
        // The leftmost shown tool and where its icon starts.
        QWidget *first = nullptr;
        // The leftmost tool is found by position, so the test does not rely on the order of the
        // list.
        for (QWidget *tool : t.box()->toolWidgets()) {
            if (tool->isVisible() && (!first || tool->x() < first->x()))
                first = tool;
        }
        QVERIFY(first);
        const QImage button = first->grab().toImage();
        // A pixel at the button's left edge, halfway down, stands for its ground. The icon starts
        // at the first column with a pixel more than 60 grey levels away from it, so light shading
        // is not taken for the icon.
        const QRgb blank = button.pixel(0, button.height() / 2);
        int iconLeft = -1;
        for (int x = 0; x < button.width() && iconLeft < 0; ++x) {
            for (int y = 0; y < button.height(); ++y) {
                if (qAbs(qGray(button.pixel(x, y)) - qGray(blank)) > 60) {
                    iconLeft = x;
                    break;
                }
            }
        }
        QVERIFY(iconLeft >= 0);
        // The column was counted from the button's own left edge, so the button's place in the box
        // is added.
        iconLeft += t.inBox(first).left();
        const QString where = QStringLiteral("width %1: hint %2..%3, icon at %4")
                                  .arg(width)
                                  .arg(ink.left())
                                  .arg(ink.right())
                                  .arg(iconLeft);
        // The hint keeps clear of the icon: for an icon at 400, the last painted column may be 395
        // at most.
        QVERIFY2(ink.right() < iconLeft - 4, qPrintable(where));
        const QFontMetrics metrics(t.view->options()->groupsHeaderTextFont());
        const int full = metrics.horizontalAdvance(t.view->options()->groupsHeaderText());
        // The advance width is slightly more than the ink, because letters have room at their
        // sides, so 4 pixels are allowed. With an advance of 200 and ink from 10, the hint is
        // whole if it reaches 206.
        const bool whole = ink.right() >= ink.left() + full - 4;
        // A shortened hint is accepted only if the whole of it would have come within 8 pixels of
        // the icon. From 10 with an advance of 200 that reaches 218, which excuses a cut at an
        // icon at 215 but not at 230.
        if (!whole)
            QVERIFY2(ink.left() + full + 8 > iconLeft, qPrintable(where + QStringLiteral(", cut short")));
    }
}

void tst_GridGroupPanel::tabCaptionsRead_data()
{
    // The shared helper adds the rows, and their column has to be an int called "look", because
    // the test fetches it by that name.
    LookPixels::addLookRows();
}

void tst_GridGroupPanel::tabCaptionsRead()
{
    // A grouped column's tab is the style's tab shape with the header's
    // caption on it: the caption reads at 4.5:1 on the shape.
    QFETCH(int, look);
    // The look is applied before the table exists, so the table is built and laid out with it.
    LookPixels::applyLook(look);
    Table t;
    QVERIFY(t.show());
    t.group(1);
    GridTabColumnPrimitive *tab = t.box()->getColumnPrimitive(t.column(0));
    QVERIFY(tab);
    QImage image(tab->size(), QImage::Format_ARGB32);
    // The tab is painted alone, so the ground it may let through is filled in first.
    image.fill(t.grid->palette().color(QPalette::Base));
    {
        QPainter painter(&image);
        tab->paintEvent(painter);
    }
    // The caption's end, right of the sort mark and left of the close button.
    const int end = tab->closeButton()->left();
    // Only the right half of the stretch before the close button is measured: with the button at
    // 90, columns 45 to 89.
    const QRect caption(end / 2, 0, end - end / 2, tab->height());
    // The inset leaves out the upper and lower edge of the tab, whose outline could otherwise give
    // a strong contrast without any caption.
    const double reached = LookPixels::strongestContrast(image, caption.adjusted(3, 3, -1, -3));
    QVERIFY2(reached >= 4.5, qPrintable(QStringLiteral("%1:1").arg(reached, 0, 'f', 2)));
}

void tst_GridGroupPanel::toolButtonsMoveRightOnTheNextPass_data()
{
    // The value is also the button's place in the lists below, counted from the right end of the
    // box.
    QTest::addColumn<int>("off");

    QTest::addRow("Fields off") << int(GridGroupPanelPrimitive::FieldChooserButton);
    QTest::addRow("Filter off") << int(GridGroupPanelPrimitive::FilterButton);
    QTest::addRow("find off") << int(GridGroupPanelPrimitive::FindButton);
}

void tst_GridGroupPanel::toolButtonsMoveRightOnTheNextPass()
{
    QFETCH(int, off);

    Table t;
    QVERIFY(t.show());
    GridGroupPanelPrimitive *box = t.box();
    QList<QWidget *> buttons;
    QList<QRect> before;
    for (int i = 0; i < GridGroupPanelPrimitive::ToolButtonCount; ++i) {
        buttons.append(box->toolButton(GridGroupPanelPrimitive::ToolButton(i)));
        QVERIFY(buttons.last()->isVisible());
        before.append(t.inBox(buttons.last()));
    }
    // From the right end leftwards, in order, one pixel apart.
    QCOMPARE(before.at(0).right(), box->width() - 5 - 1);
    // right() is the last pixel inside, so one is taken off for that and one for the gap. If the
    // first button starts at 800, the second ends at 798 and column 799 stays empty.
    QCOMPARE(before.at(1).right(), before.at(0).left() - 1 - 1);
    QCOMPARE(before.at(2).right(), before.at(1).left() - 1 - 1);
    QCOMPARE(qobject_cast<QAbstractButton *>(buttons.at(0))->text(), QStringLiteral("Fields"));
    QCOMPARE(buttons.at(0)->toolTip(), QStringLiteral("Field Chooser"));
    QCOMPARE(qobject_cast<QAbstractButton *>(buttons.at(1))->text(), QStringLiteral("Filter"));
    QCOMPARE(buttons.at(2)->toolTip(), QStringLiteral("Show Find Panel"));

    GridViewOptions *options = t.view->options();
    if (off == GridGroupPanelPrimitive::FieldChooserButton)
        options->setFieldChooserEnabled(false);
    else if (off == GridGroupPanelPrimitive::FilterButton)
        options->setFilterEnabled(false);
    else
        options->setFindEnabled(false);
    // The options are changed first and the places read after this pass, which closes the hole.
    t.view->layout()->updateLayout();

    // The others move by the width of the missing button and the one pixel beside it.
    const int shift = before.at(off).width() + 1;
    for (int i = 0; i < buttons.size(); ++i) {
        if (i == off) {
            QVERIFY(buttons.at(i)->isHidden());
            continue;
        }
        QVERIFY(buttons.at(i)->isVisible());
        // Only the buttons to the left of the hole move. With Filter off, the find button goes
        // right by Filter's width + 1 and Fields stays where it was.
        QCOMPARE(t.inBox(buttons.at(i)), before.at(i).translated(i > off ? shift : 0, 0));
    }
}

void tst_GridGroupPanel::toolButtonsStayWhenTabsReachThem()
{
    // However many tabs: every tool stays shown, inside the box and clear
    // of every tab; where the tabs reach them they stand on a line of their
    // own under the tabs, and the box grows by it.
    Table t(600);
    QVERIFY(t.show());
    // The columns are added one by one to the same table, so the tools are checked on both sides
    // of the point where the tabs reach them.
    for (int grouped = 1; grouped <= 6; ++grouped) {
        t.group(grouped);
        GridGroupPanelPrimitive *box = t.box();
        const QList<QWidget *> tools = box->toolWidgets();
        QCOMPARE(tools.size(), int(GridGroupPanelPrimitive::ToolButtonCount));
        for (QWidget *widget : tools) {
            QVERIFY2(widget->isVisible(), qPrintable(QStringLiteral("%1 tabs").arg(grouped)));
            const QRect place = t.inBox(widget);
            QVERIFY(QRect(QPoint(0, 0), box->size()).contains(place));
            for (int i = 0; i < grouped; ++i) {
                const GraphicPrimitive *tab = box->getColumnPrimitive(t.column(i));
                QVERIFY(tab);
                QVERIFY2(!tab->rect().intersects(place),
                         qPrintable(QStringLiteral("%1 tabs: a tool over tab %2").arg(grouped).arg(i)));
            }
        }
    }
    // Six tabs do not fit on one line: they wrap onto further lines, each
    // whole inside the box and clear of the others, still in group order.
    const QList<GridTabColumnPrimitive *> tabs = t.box()->columnTabs();
    QCOMPARE(tabs.size(), 6);
    int lines = 1;
    for (int i = 0; i < tabs.size(); ++i) {
        const QRect r = tabs.at(i)->rect();
        QVERIFY2(QRect(QPoint(0, 0), t.box()->size()).contains(r), qPrintable(QStringLiteral("tab %1").arg(i)));
        for (int j = 0; j < i; ++j)
            QVERIFY(!tabs.at(j)->rect().intersects(r));
        // A tab that does not start further right than the one before it has begun a new line. It
        // then stands at the usual 5 pixels from the left and below the whole of the previous tab.
        if (i > 0 && r.left() <= tabs.at(i - 1)->rect().left()) {
            ++lines;
            QCOMPARE(r.left(), 5);
            QVERIFY(r.top() > tabs.at(i - 1)->rect().bottom());
        }
    }
    QVERIFY(lines > 1);
    QVERIFY(t.box()->tabsRight() <= t.box()->width());
}

void tst_GridGroupPanel::hiddenBoxHidesItsTools()
{
    Table t;
    QVERIFY(t.show());
    auto *label = new QLabel(QStringLiteral("Mine"));
    t.view->addToolWidget(label);
    QVERIFY(label->isVisible());
    // The call switches the box over: the first one takes it away, the second one brings it back
    // with its tools.
    t.view->groupByBox();
    QCOMPARE(t.box()->sizeHint().height(), 0);
    // The list still holds every tool, the application's label included, because hiding the box
    // does not remove them.
    for (QWidget *widget : t.box()->toolWidgets())
        QVERIFY(widget->isHidden());
    t.view->groupByBox();
    QVERIFY(label->isVisible());
    // The label had no parent when it was added and remains the application's, so the test deletes
    // it.
    delete label;
}

void tst_GridGroupPanel::rowsBarStartsBesideTheRows_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addRow("table") << int(Grid::TableView);
    QTest::addRow("turned table") << int(Grid::TableViewVertical);
}

// The vertical bar scrolls the rows (the columns, turned): beside the box,
// and the headers above the rows, it has nothing to do. Its place there
// continues the box's ground.
void tst_GridGroupPanel::rowsBarStartsBesideTheRows()
{
    QFETCH(int, viewType);

    Table t;
    // With these 60 rows the model has 63, far more than a grid 240 pixels high can show, so the
    // plain table needs its vertical bar.
    t.model.insertRows(0, 60);
    t.grid->resize(t.grid->width(), 240);
    t.grid->setViewType(Grid::GridViewType(viewType));
    // The change of type may have replaced the view, so the pointer is fetched again and the new
    // view gets the model.
    t.view = t.grid->rootView();
    t.view->setModel(&t.model);
    QVERIFY(t.show());
    const QScrollBar *bar = t.grid->verticalScrollBar();
    QVERIFY(bar->isVisible());
    const QWidget *viewport = t.grid->gridViewport();
    GridViewPrimitiveBase *layout = t.view->layout();
    const int rowsTop = viewType == Grid::TableView ? layout->topRowsGP()->mapToSite(QPoint(0, 0)).y()
                                                     : layout->headerGP()->height();
    // Makes sure the start of the rows is not inside the box, so the bar's place below also proves
    // that it stays clear of the box.
    QVERIFY(rowsTop >= t.box()->height());
    QCOMPARE(bar->mapTo(t.grid.get(), QPoint(0, 0)).y(), viewport->geometry().top() + rowsTop);
    // The point at the bar's height is one past its last pixel, while bottom() is the viewport's
    // last pixel, hence the 1 added.
    QCOMPARE(bar->mapTo(t.grid.get(), QPoint(0, bar->height())).y(), viewport->geometry().bottom() + 1);

    const QImage image = t.grid->grab().toImage();
    // Halfway down the box, in the grid's coordinates. barX is the middle of the bar, so the
    // sampled point lies straight above the bar, beside the box.
    const int y = viewport->geometry().top() + t.box()->mapToSite(QPoint(0, t.box()->height() / 2)).y();
    const int barX = bar->mapTo(t.grid.get(), QPoint(bar->width() / 2, 0)).x();
    // The box's ground may be shaded across: next to it, not a step apart.
    const double step = kvr_contrastRatio(QColor(image.pixel(barX, y)),
                                          QColor(image.pixel(viewport->geometry().right(), y)));
    // A ratio of 1 means equal colours. Anything below 1.05 passes as a continued shade.
    QVERIFY2(step < 1.05, qPrintable(QStringLiteral("%1:1").arg(step)));
}

void tst_GridGroupPanel::refusedDrops_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<int>("answer");

    // The box leaves a foreign drag undecided but turns down a column it may not group.
    QTest::addRow("not a column drag") << "other drag" << int(GraphicPrimitive::DropUndecided);
    QTest::addRow("the column may not group") << "column" << int(GraphicPrimitive::DropNone);
    QTest::addRow("the view may not group") << "view" << int(GraphicPrimitive::DropNone);
}

void tst_GridGroupPanel::refusedDrops()
{
    QFETCH(QString, why);
    QFETCH(int, answer);

    Table t;
    QVERIFY(t.show());
    GridColumn *column = t.column(2);
    if (why == QLatin1String("column"))
        column->setGroupingEnabled(false);
    else if (why == QLatin1String("view"))
        t.view->options()->setGroupingEnabled(false);
    // The cast holds because the table was made with the plain table view.
    auto *layout = static_cast<GridTableViewPrimitive *>(t.view->layout());
    // The column is not grouped, so it still has a header, which serves as the source of the drag.
    GraphicPrimitive *header = layout->headerPanelGP()->getColumnPrimitive(column);
    QVERIFY(header);
    std::unique_ptr<GridDragDropObject> drag;
    if (why == QLatin1String("other drag"))
        drag = std::make_unique<GridDragDropObject>(header);
    else
        drag = std::make_unique<GridTableDragColumnObject>(QPoint(5, 5), column, header);
    // The point lies inside the box, so the answer depends on the drag and not on the place. Both
    // sides are ints because the data column is one.
    QCOMPARE(int(t.box()->checkDragDropEvent(QPoint(20, 10), drag.get())), answer);
}

void tst_GridGroupPanel::applicationWidgetStaysTheApplications()
{
    QWidget owner;
    // The guarded pointer turns null if anything deletes the label, which is how the checks below
    // notice it. The owner stands outside the inner block and so outlives the grid.
    QPointer<QLabel> label = new QLabel(QStringLiteral("Mine"), &owner);
    {
        Table t;
        QVERIFY(t.show());
        t.view->addToolWidget(label);
        QCOMPARE(label->parentWidget(), t.grid->gridViewport());
        QVERIFY(label->isVisible());
        // Left of the box's own buttons.
        const QWidget *find = t.box()->toolButton(GridGroupPanelPrimitive::FindButton);
        // The find button is the leftmost of the box's own, so being left of it means being left
        // of them all.
        QVERIFY(t.inBox(label).right() < t.inBox(find).left());
        // A new view type lets the old view, and its box, go.
        t.grid->setViewType(Grid::BandedTableView);
        QVERIFY(label);
        // The label goes back to the parent it had before it was added, and hidden, so that it
        // does not turn up by itself in the owner.
        QCOMPARE(label->parentWidget(), &owner);
        QVERIFY(label->isHidden());
        // Added through the grid's present root view, since t.view still points to the one that
        // was let go. The end of the block then tests the same return when the whole grid goes.
        t.grid->rootView()->addToolWidget(label);
        QCOMPARE(label->parentWidget(), t.grid->gridViewport());
    }
    // The grid went, the widget did not.
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), &owner);
}

void tst_GridGroupPanel::applicationMayDeleteItsWidget()
{
    Table t;
    QVERIFY(t.show());
    auto *label = new QLabel(QStringLiteral("Mine"));
    t.view->addToolWidget(label);
    // The box's three buttons and the label.
    QCOMPARE(t.box()->toolWidgets().size(), 4);
    // Deleted while the box still lists it. The box has to drop it by itself, and the next layout
    // pass must get by without it.
    delete label;
    t.view->layout()->updateLayout();
    QCOMPARE(t.box()->toolWidgets().size(), 3);
    // The box's own buttons are laid out as before and go with the grid.
    QVERIFY(t.box()->toolButton(GridGroupPanelPrimitive::FindButton)->isVisible());
}

// Widgets, painting and window exposure need the QApplication that this main() creates.
QTEST_MAIN(tst_GridGroupPanel)
#include "tst_gridgrouppanel.moc"
