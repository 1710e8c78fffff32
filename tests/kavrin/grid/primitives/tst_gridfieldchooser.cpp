/*
 * Runs the field chooser inside a real, shown grid and checks what it lists, where it stands, how
 * it paints and what closes it. Each test builds a View, shows the chooser and hides columns in
 * either order, then reads panel1 for columns or panel2 for bands. Geometry is compared after a
 * forced layout pass, and painting is checked by drawing single primitives into images. The later
 * tests send wheel, key and mouse events, offer drag objects and remove a column inside an update
 * bracket.
 */
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include "../LookPixels.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

struct View
{
    explicit View(Grid::GridViewType type, int columns = 12, QSize size = QSize(900, 500))
        : model(30, columns)
    {
        for (int column = 0; column < columns; ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("Column %1").arg(column));
        grid = std::make_unique<Grid>();
        grid->resize(size);
        grid->setViewType(type);
        // Read only after setViewType, so that the pointer belongs to the view of the requested
        // type.
        view = grid->rootView();
        view->setModel(&model);
    }
    // Returns false if the window is not exposed in time, so callers wrap it in QVERIFY. The
    // layout pass at the end lets them compare geometry at once.
    bool show()
    {
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        view->layout()->updateLayout();
        return true;
    }
    // Gives null when the entry at index is no GridColumn. The tests use the result unchecked, so
    // they must pass an index that exists.
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GridFieldChooserPrimitive *chooser() const { return view->layout()->fieldChooserGP(); }
    // What the chooser paints of itself, on a ground of fill.
    QImage chooserContent(const QColor &fill) const
    {
        QImage ground(chooser()->size(), QImage::Format_ARGB32);
        ground.fill(fill);
        {
            QPainter painter(&ground);
            chooser()->paintContent(&painter);
        }
        return ground;
    }
    // Keeps the panel's own order, so comparing the result with a list checks the order of the
    // tabs as well as their columns.
    QList<GridColumnBase *> listed(const GridFieldChooserPanel *panel) const
    {
        QList<GridColumnBase *> columns;
        for (const GridTabColumnPrimitiveBase *tab : panel->columnTabs())
            columns.append(tab->column());
        return columns;
    }
    // The panel as it paints itself, on a transparent ground.
    QImage paint(GraphicPrimitive *primitive) const
    {
        QImage image(primitive->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        primitive->paintEvent(painter);
        return image;
    }

    // Declared before grid, so it is destroyed after it: the grid and its view never outlive the
    // model they show.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridViewBase *view = nullptr;
};

// The area is clipped to the image first. An area wholly outside leaves an empty rectangle, the
// loops do not run and the answer is false.
bool hasInk(const QImage &image, const QRect &area)
{
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_GridFieldChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyListShowsHintAndCaption();
    void listsTheHiddenColumns();
    void bandedViewShowsBandsOnTheLeft();
    void topArea_data();
    void topArea();
    void textReadsOnTheShade_data();
    void textReadsOnTheShade();
    void groundFollowsTheLook_data();
    void groundFollowsTheLook();
    void longListScrollsItself();
    void showHideAndEscape();
    void tableViewOffersNoDropTarget();
    void noTabOutlivesItsColumn_data();
    void noTabOutlivesItsColumn();
};

void tst_GridFieldChooser::emptyListShowsHintAndCaption()
{
    View v(Grid::TableView);
    QVERIFY(v.show());
    v.view->showFieldChooser();
    QVERIFY(v.view->isFieldChooserVisible());
    GridFieldChooserPrimitive *chooser = v.chooser();
    // A plain table view has no second panel; the banded view in a later test does.
    QVERIFY(!chooser->panel2());
    GridFieldChooserPanel *panel = chooser->panel1();
    QVERIFY(panel->columnTabs().isEmpty());
    QVERIFY(panel->isEmpty());
    QCOMPARE(panel->provider()->caption(), QStringLiteral("Columns"));
    QCOMPARE(panel->provider()->hint(), QStringLiteral("Drag and drop columns here to customize layout"));

    // The hint wraps into the list's width, right of the caption's strip.
    QFont bold = v.grid->font();
    bold.setWeight(QFont::Bold);
    // The caption is turned on its side, so the height of its bold font becomes the width of the
    // strip, after a margin of 5. A font 16 high gives a strip of 21.
    const int strip = 5 + QFontMetrics(bold).height();
    const QFontMetrics metrics(v.grid->font());
    // Precondition for the second-line check below: a panel as wide as the hint would have no need
    // to wrap it.
    QVERIFY(panel->width() < metrics.horizontalAdvance(panel->provider()->hint()));
    const QImage image = v.paint(panel);
    QVERIFY2(hasInk(image, QRect(0, 0, strip, image.height())), "caption");
    // Lines start at y 5 and are one font height apart. With a height of 15 the first covers y 5
    // to 19 and the second y 20 to 34.
    QVERIFY2(hasInk(image, QRect(strip, 5, image.width() - strip, metrics.height())), "hint, first line");
    QVERIFY2(hasInk(image, QRect(strip, 5 + metrics.height(), image.width() - strip, metrics.height())),
             "hint, second line");
    // The caption runs up the strip: taller than wide.
    QRect caption;
    // Grows a bounding box around every painted pixel of the strip. Text running upwards makes
    // that box much taller than wide, which upright text would not.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < strip; ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                caption |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(caption.height() > 2 * caption.width());
}

void tst_GridFieldChooser::listsTheHiddenColumns()
{
    View v(Grid::TableView);
    QVERIFY(v.show());
    v.view->showFieldChooser();
    GridFieldChooserPanel *panel = v.chooser()->panel1();

    v.column(7)->setVisible(false);
    v.column(2)->setVisible(false);
    // Column 7 was hidden first, yet column 2 comes first in the list: the order does not follow
    // the order of hiding.
    QCOMPARE(v.listed(panel), (QList<GridColumnBase *>{v.column(2), v.column(7)}));
    QVERIFY(!panel->isEmpty());
    const QList<GridTabColumnPrimitiveBase *> tabs = panel->columnTabs();
    // The tabs are stacked without a gap, each starting where the one above ends.
    QCOMPARE(tabs.at(1)->top(), tabs.at(0)->top() + tabs.at(0)->height());
    QCOMPARE(tabs.at(0)->left(), tabs.at(1)->left());

    v.column(2)->setVisible(true);
    QCOMPARE(v.listed(panel), QList<GridColumnBase *>{v.column(7)});
    // A column shown again keeps its tab, only invisible: columnTab still finds it while
    // columnTabs leaves it out.
    QVERIFY(!panel->columnTab(v.column(2))->visibility());
    v.column(7)->setVisible(true);
    QVERIFY(v.listed(panel).isEmpty());
    QVERIFY(panel->isEmpty());
}

void tst_GridFieldChooser::bandedViewShowsBandsOnTheLeft()
{
    View v(Grid::BandedTableView, 6);
    // The cast is valid because the View was built with BandedTableView.
    auto *banded = static_cast<GridBandedTableView *>(v.view);
    GridTableBand *band = banded->addBand(QStringLiteral("Extra"));
    QVERIFY(v.show());
    v.view->showFieldChooser();
    // The pass inside show() ran before the chooser was visible, so another one is needed before
    // its panels' positions are compared.
    v.view->layout()->updateLayout();
    GridFieldChooserPanel *columns = v.chooser()->panel1();
    GridFieldChooserPanel *bands = v.chooser()->panel2();
    QVERIFY(bands);
    QCOMPARE(columns->provider()->caption(), QStringLiteral("Columns"));
    QCOMPARE(bands->provider()->caption(), QStringLiteral("Bands"));
    QVERIFY(bands->rect().right() < columns->rect().left());
    QCOMPARE(bands->height(), columns->height());

    band->setVisible(false);
    v.column(1)->setVisible(false);
    // Each panel lists its own kind: the hidden band goes to the left panel and the hidden column
    // to the right one.
    QCOMPARE(v.listed(bands), QList<GridColumnBase *>{band});
    QCOMPARE(v.listed(columns), QList<GridColumnBase *>{v.column(1)});
}

void tst_GridFieldChooser::topArea_data()
{
    QTest::addColumn<bool>("fieldsButton");
    QTest::addRow("Fields button shown") << true;
    QTest::addRow("Fields button off") << false;
}

void tst_GridFieldChooser::topArea()
{
    QFETCH(bool, fieldsButton);

    View v(Grid::TableView);
    v.view->options()->setFieldChooserEnabled(fieldsButton);
    QVERIFY(v.show());
    v.view->showFieldChooser();
    GridFieldChooserPrimitive *chooser = v.chooser();
    GridGroupPanelPrimitive *box = v.view->layout()->groupPanelGP();
    const QWidget *button = box->toolButton(GridGroupPanelPrimitive::FieldChooserButton);
    QCOMPARE(button->isVisible(), fieldsButton);
    // Exactly one of the two ways to close the chooser by mouse is offered: the box's Fields
    // button or the chooser's own close button.
    QCOMPARE(chooser->closeButton()->visibility(), !fieldsButton);

    const QRect chooserRect = chooser->rect();
    if (fieldsButton) {
        // Hanging from the box's right end below its tools, which it leaves
        // uncovered.
        const QPoint boxEnd = v.view->layout()->mapFromSite(box->mapToSite(QPoint(box->width(), box->height())));
        // QRect::right() is left + width - 1, hence the added 1: a chooser at x 600 and 300 wide
        // has right() 899 and ends at 900.
        QCOMPARE(chooserRect.right() + 1, boxEnd.x());
        QCOMPARE(chooserRect.top(), boxEnd.y());
        QCOMPARE(chooserRect.bottom() + 1, v.view->layout()->height());
        QCOMPARE(chooser->panel1()->top(), 5);
        const QRect onSite(v.view->layout()->mapToSite(chooserRect.topLeft()), chooserRect.size());
        // The tools and the chooser are compared in site coordinates. Hidden tools are skipped,
        // since their geometry covers nothing on screen.
        for (const QWidget *tool : box->toolWidgets()) {
            if (tool->isVisible())
                QVERIFY2(!tool->geometry().intersects(onSite), qPrintable(tool->toolTip()));
        }
    } else {
        QCOMPARE(chooserRect.height(), v.view->layout()->height());
        QCOMPARE(chooserRect.right() + 1, v.view->layout()->width());
        const QSize close = chooser->closeButton()->sizeHint();
        // The button's rectangle is relative to the chooser. With a chooser 200 wide and a button
        // of 16 x 16 it starts at x 200 - 5 - 16 = 179, and the panel below starts at y 5 + 16 + 5
        // = 26.
        QCOMPARE(chooser->closeButton()->rect(), QRect(QPoint(chooserRect.width() - 5 - close.width(), 5), close));
        QCOMPARE(chooser->panel1()->top(), 5 + close.height() + 5);
    }
}

void tst_GridFieldChooser::textReadsOnTheShade_data()
{
    LookPixels::addLookRows();
}

void tst_GridFieldChooser::textReadsOnTheShade()
{
    // "Bands" and "Columns" run up their strips and the hints wrap beside
    // them across the shade: every pixel of their text reads at 4.5:1 on the
    // shade under it, its darkest corner included.
    QFETCH(int, look);
    // Applied before the View is built, so the grid is created under the look being tested.
    LookPixels::applyLook(look);
    View v(Grid::BandedTableView, 6);
    QVERIFY(v.show());
    v.view->showFieldChooser();
    v.view->layout()->updateLayout();
    GridFieldChooserPrimitive *chooser = v.chooser();
    const QImage ground = v.chooserContent(Qt::white);
    // 21:1 is the highest contrast there is, black on white, so the first pixel measured can only
    // lower it.
    double weakest = 21.0;
    for (GridFieldChooserPanel *panel : {chooser->panel1(), chooser->panel2()}) {
        QVERIFY(panel);
        const QImage text = v.paint(panel);
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                const QRgb ink = text.pixel(x, y);
                // Smoothed edges are partly transparent and have no colour of their own to
                // measure, so only full ink counts.
                if (qAlpha(ink) < 255)
                    continue;
                // The text image starts at the panel's corner and the ground image at the
                // chooser's, so the panel's offset is added to reach the same spot.
                const QRgb under = ground.pixel(panel->rect().topLeft() + QPoint(x, y));
                weakest = qMin(weakest, kvr_contrastRatio(QColor::fromRgb(ink), QColor::fromRgb(under)));
            }
        }
    }
    QVERIFY2(weakest >= 4.5, qPrintable(QStringLiteral("%1:1").arg(weakest, 0, 'f', 2)));
}

void tst_GridFieldChooser::groundFollowsTheLook_data()
{
    LookPixels::addLookRows();
}

// The chooser's ground is light in a light look and dark in a dark one: the
// dark themes showed a light metallic panel in the middle of their window.
void tst_GridFieldChooser::groundFollowsTheLook()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    View v(Grid::BandedTableView, 6);
    QVERIFY(v.show());
    v.view->showFieldChooser();
    v.view->layout()->updateLayout();
    // Only the chooser's own content is painted here, not its panels, so captions and hints cannot
    // sway the commonest colour.
    const QImage ground = v.chooserContent(Qt::transparent);
    // The commonest colour of what the chooser paints under its lists.
    const QColor commonest = LookPixels::commonestColour(ground, ground.rect());
    const QColor window = v.grid->palette().color(QPalette::Window);
    // Compares only whether both are light or both dark; the two colours themselves may differ.
    QCOMPARE(kvr_isColorLight(commonest), kvr_isColorLight(window));
}

void tst_GridFieldChooser::longListScrollsItself()
{
    View v(Grid::TableView, 30, QSize(900, 320));
    QVERIFY(v.show());
    // Column 0 stays visible and the other 29 go to the list, far more than a grid 320 high can
    // show.
    for (int i = 1; i < 30; ++i)
        v.column(i)->setVisible(false);
    v.grid->verticalScrollBar()->setValue(0);
    v.view->showFieldChooser();
    GridFieldChooserPrimitive *chooser = v.chooser();
    GridFieldChooserPanel *panel = chooser->panel1();
    // The list keeps five margins free below it, besides the chooser's top
    // area and the box that the chooser hangs below.
    const int above = chooser->top() + panel->top() - 5;
    // Taking the 5 off panel->top() avoids counting the top margin twice. With a layout 300 high,
    // the chooser at 40 and the panel at 5, above is 40 and the panel is 300 - 25 - 40 = 235 high.
    QCOMPARE(panel->height(), v.view->layout()->height() - 5 * 5 - above);
    QVERIFY(panel->viewSize().height() > panel->height());
    QVERIFY(panel->isVerScrollBarVisible());
    QVERIFY(panel->scrollVer()->isVisible());

    const QPoint over = panel->mapToSite(QPoint(panel->width() / 2, panel->height() / 2));
    // An angle delta of -120 is one notch towards the user, which scrolls down. The event goes to
    // the viewport at a point over the middle of the list.
    QWheelEvent wheel(over, v.grid->gridViewport()->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.grid->gridViewport(), &wheel);
    QVERIFY(panel->scrollY() > 0);
    // The grid's bar was set to 0 before, so a value above 0 would mean that the wheel had reached
    // the rows as well.
    QCOMPARE(v.grid->verticalScrollBar()->value(), 0);

    // Hidden, the chooser takes its scroll bar away with it.
    v.view->hideFieldChooser();
    QVERIFY(panel->scrollVer()->isHidden());
}

void tst_GridFieldChooser::showHideAndEscape()
{
    View v(Grid::TableView);
    QVERIFY(v.show());
    QWidget *fields = v.view->layout()->groupPanelGP()->toolButton(GridGroupPanelPrimitive::FieldChooserButton);
    // The button is a toggle: the first click opens the chooser and the second closes it.
    QTest::mouseClick(fields, Qt::LeftButton);
    QVERIFY(v.view->isFieldChooserVisible());
    QTest::mouseClick(fields, Qt::LeftButton);
    QVERIFY(!v.view->isFieldChooserVisible());

    v.view->showFieldChooser();
    v.view->showFindPanel();
    // With both open, one Escape closes only the chooser, and it takes a second to close the find
    // panel.
    QTest::keyClick(v.grid.get(), Qt::Key_Escape);
    QVERIFY(!v.view->isFieldChooserVisible());
    // The find panel is next.
    QVERIFY(v.view->isFindPanelVisible());
    QTest::keyClick(v.grid.get(), Qt::Key_Escape);
    QVERIFY(!v.view->isFindPanelVisible());

    // Its own close button, shown while the box's button is not.
    v.view->options()->setFieldChooserEnabled(false);
    v.view->showFieldChooser();
    GridFieldChooserPrimitive *chooser = v.chooser();
    // rect() is relative to the chooser while mapToSite takes a point in the button's own space,
    // so the corner is subtracted. A 16 x 16 button at (179, 5) has its centre at (186, 12), which
    // becomes (7, 7).
    const QPoint close = chooser->closeButton()->mapToSite(chooser->closeButton()->rect().center()
                                                           - chooser->closeButton()->rect().topLeft());
    QTest::mouseMove(v.grid->gridViewport(), close);
    QTest::mouseClick(v.grid->gridViewport(), Qt::LeftButton, Qt::NoModifier, close);
    QVERIFY(!v.view->isFieldChooserVisible());
}

void tst_GridFieldChooser::tableViewOffersNoDropTarget()
{
    View v(Grid::TableView);
    QVERIFY(v.show());
    v.column(3)->setVisible(false);
    v.view->showFieldChooser();
    GridFieldChooserPanel *panel = v.chooser()->panel1();
    QVERIFY(!v.chooser()->isDropEnabled());
    GridTabColumnPrimitiveBase *tab = panel->columnTab(v.column(3));
    QVERIFY(tab);
    GridTableDragColumnObject drag(QPoint(5, 5), v.column(3), tab);
    // The answer depends on the kind of drag object. A dragged column is refused outright, while
    // for a plain drag object at the same point the panel leaves the decision open.
    QCOMPARE(panel->checkDragDropEvent(tab->rect().center(), &drag), GraphicPrimitive::DropNone);
    GridDragDropObject other(tab);
    QCOMPARE(panel->checkDragDropEvent(tab->rect().center(), &other), GraphicPrimitive::DropUndecided);
}

void tst_GridFieldChooser::noTabOutlivesItsColumn_data()
{
    QTest::addColumn<bool>("filterOnly");
    QTest::addColumn<bool>("grouped");
    QTest::addRow("plain bracket") << false << false;
    QTest::addRow("bracket ending with a filter-only change") << true << false;
    QTest::addRow("grouped column, filter-only change") << true << true;
}

void tst_GridFieldChooser::noTabOutlivesItsColumn()
{
    QFETCH(bool, filterOnly);
    QFETCH(bool, grouped);

    View v(Grid::TableView);
    QVERIFY(v.show());
    v.view->showFieldChooser();
    GridColumn *doomed = v.column(4);
    // A grouped column also concerns the group box, so the check there after the removal has
    // something to find in this case.
    if (grouped)
        doomed->setGroupIndex(0);
    doomed->setVisible(false);
    GridFieldChooserPanel *panel = v.chooser()->panel1();
    // Proves that the tab exists before the removal; otherwise its absence later would show
    // nothing.
    QVERIFY(panel->columnTab(doomed));

    v.view->beginUpdate();
    QVERIFY(v.view->removeColumn(4));
    // Added inside the bracket, so that endUpdate handles a filter change together with the
    // removal and must still drop the tab.
    if (filterOnly)
        v.view->modelController()->changes() |= GridModelController::FilterChanged;
    v.view->endUpdate();

    // After the removal doomed serves only as a key to look up and must not be dereferenced.
    // Unlike a column that is merely shown again, it has no tab left at all.
    QVERIFY(!panel->columnTab(doomed));
    QVERIFY(v.view->layout()->groupPanelGP()->columnTabs().isEmpty());
    // Laid out and painted again, nothing reaches the column that went.
    v.view->layout()->updateLayout();
    // grab() renders the grid at once, so the paint code runs here rather than at some later
    // event.
    v.grid->grab();
    // The columns after the removed one have moved up, so index 4 now names its former neighbour.
    // Hiding that one shows that the list still works.
    GridColumn *next = v.column(4);
    next->setVisible(false);
    QCOMPARE(v.listed(panel), QList<GridColumnBase *>{next});
}

QTEST_MAIN(tst_GridFieldChooser)
#include "tst_gridfieldchooser.moc"
