/*
 * Drives the popup list that shows and hides grid columns or bands, opened from the corner button
 * of a table header, and checks its contents, its effect on the view and its look. A test builds a
 * Table, reaches the popup through the header panel's quick button and reads the list back as
 * texts. Boxes take over changes made directly on a column when updateLayout() runs, so tests call
 * it after such a change. Tests that need geometry or mouse input call show() first, since sizes
 * and positions come from a layout pass on an exposed window.
 */
#include "../LookPixels.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridColumnCheckBox.h"
#include "kavrin/grid/primitives/GridColumnCustomizationBar.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"
#include "kavrin/grid/primitives/GridTableColumnFrozenPlaceButtonGraphic.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/widgets/TextLinkButton.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// A shown table or banded view over columns "C0".."C3".
struct Table
{
    // The view type is set before rootView() is read, so that the kept pointer belongs to the
    // requested view. The cast to GridTableView also serves the banded type, and tests cast
    // further down from it.
    explicit Table(Grid::GridViewType type = Grid::TableView)
        : model(3, 4)
    {
        // The header texts are in place before setModel(), because the columns take their captions
        // from them.
        for (int column = 0; column < 4; ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("C%1").arg(column));
        grid = std::make_unique<Grid>();
        grid->resize(500, 240);
        grid->setViewType(type);
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(&model);
    }
    // Waits for the window to be exposed and then forces a layout pass, so that button sizes and
    // positions are valid as soon as this returns true. Callers wrap it in QVERIFY, as a false
    // result leaves no geometry to test.
    bool show()
    {
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        view->layout()->updateLayout();
        return true;
    }
    GridColumnQuickButtonPrimitive *button() const { return view->layout()->headerPanelGP()->quickButton(); }
    GridColumnsQuickCustomization *popup() const { return button()->popup(); }
    QStringList texts(const GridColumnsQuickCustomization *list) const
    {
        // Reads the captions from the boxes in the bar's own order, so a comparison checks which
        // entries exist and how they are arranged in one go.
        QStringList result;
        for (int i = 0; i < list->bar()->getWidgetCount(); ++i)
            result << list->bar()->checkBox(i)->text();
        return result;
    }

    // Members are destroyed in reverse order, so the grid goes before the model it shows. The view
    // pointer is borrowed from the grid and must not be deleted here.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test. Where a slot with the same name plus "_data" exists,
// the test runs once per row it adds, and QFETCH reads the row by column name, so the names in
// both places must agree.
class tst_GridColumnsQuickCustomization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void popupFollowsColumns();
    void bandsHaveTheirOwnList();
    void checkAllInOneUpdate_data();
    void checkAllInOneUpdate();
    void boxShowsAndHidesItsColumn();
    void popupStaysOnScreen_data();
    void popupStaysOnScreen();
    void pressOpensOnlyWhenEnabled_data();
    void pressOpensOnlyWhenEnabled();
    void cornerCarriesRowHeaderButtons();
    void edgeStandsOut_data() { LookPixels::addLookRows(); }
    void edgeStandsOut();
};

// One box per column in the column order, added and removed with the
// columns; the popup itself is the styled, hidden popup of the grid.
void tst_GridColumnsQuickCustomization::popupFollowsColumns()
{
    // The grid is not shown in this test: the list has to be complete without any layout pass or
    // window.
    Table t;
    GridColumnsQuickCustomization *popup = t.popup();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), QStringLiteral("kvr_columns_customization"));
    QVERIFY(popup->windowFlags().testFlag(Qt::Popup));
    QCOMPARE(popup->parentWidget(), static_cast<QWidget *>(t.grid.get()));
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->selectAllButton()->text(), QStringLiteral("(Select All)"));
    QCOMPARE(popup->unselectAllButton()->text(), QStringLiteral("(Unselect All)"));
    QVERIFY(popup->selectAllButton()->isHyperlink());
    QCOMPARE(t.texts(popup), QStringList({"C0", "C1", "C2", "C3"}));

    // Nothing refreshes the popup between the change and the comparison, so adding a column must
    // update the list by itself.
    t.view->addColumn(1, QStringLiteral("Extra"));
    QCOMPARE(t.texts(popup), QStringList({"C0", "C1", "C2", "C3", "Extra"}));
    // A QPointer turns null when its object is deleted. Checking it straight after removeColumn(),
    // with no event loop in between, demands that the box is deleted at once and not by
    // deleteLater().
    QPointer<GridColumnCheckBox> box = popup->checkBoxOf(t.view->getColumn(2));
    QVERIFY(box);
    QVERIFY(t.view->removeColumn(2));
    QVERIFY(!box);
    QCOMPARE(t.texts(popup), QStringList({"C0", "C1", "C3", "Extra"}));

    // A caption changed since is taken on the next refresh.
    t.view->getColumn(0)->setCaption(QStringLiteral("Name"));
    popup->updateLayout();
    QCOMPARE(t.texts(popup).first(), QStringLiteral("Name"));
}

// The bands button lists the bands; the columns button keeps the columns.
// A column under a hidden band cannot be ticked on or off.
void tst_GridColumnsQuickCustomization::bandsHaveTheirOwnList()
{
    Table t(Grid::BandedTableView);
    auto *banded = static_cast<GridBandedTableView *>(t.view);
    GridTableBand *a = banded->addBand(QStringLiteral("A"));
    GridTableBand *b = banded->addBand(QStringLiteral("B"));
    QVERIFY(a && b);
    auto *panel = static_cast<GridBandedTableHeaderPanelPrimitive *>(t.view->layout()->headerPanelGP());
    GridColumnsQuickCustomization *bands = panel->quickBandsButton()->popup();
    QVERIFY(bands && bands != t.popup());
    // The checks use contains() in both directions, which proves that the two lists do not mix
    // without fixing the number or order of their entries.
    QVERIFY(t.texts(bands).contains(QStringLiteral("A")) && t.texts(bands).contains(QStringLiteral("B")));
    QVERIFY(!t.texts(bands).contains(QStringLiteral("C0")));
    QVERIFY(!t.texts(t.popup()).contains(QStringLiteral("A")));
    QVERIFY(t.texts(t.popup()).contains(QStringLiteral("C0")));

    auto *column = qobject_cast<GridBandedTableColumn *>(t.view->getColumn(0));
    QVERIFY(column);
    // A column is put under a band by the band's position in bands(), so the index is looked up
    // there; parentBandOf() then confirms the link before the test relies on it.
    column->setBandIndex(int(banded->bands().indexOf(a)));
    QCOMPARE(banded->parentBandOf(column), a);
    // Hiding the band leaves the column's own setting alone, yet its box must be disabled. The
    // enabled state is computed during updateLayout(), which is why a refresh follows each change
    // of the band.
    a->setVisible(false);
    t.popup()->updateLayout();
    QVERIFY(!t.popup()->checkBoxOf(column)->isEnabled());
    a->setVisible(true);
    t.popup()->updateLayout();
    QVERIFY(t.popup()->checkBoxOf(column)->isEnabled());
}

void tst_GridColumnsQuickCustomization::checkAllInOneUpdate_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("unselect all") << false;
    QTest::newRow("select all") << true;
}

// Every column changes, also one whose box is disabled, and all inside one
// view update: the columns are reported changed once.
void tst_GridColumnsQuickCustomization::checkAllInOneUpdate()
{
    QFETCH(bool, checked);
    Table t;
    QVERIFY(t.show());
    // Each column starts in the opposite state, so that the click has something to change in all
    // four. For "select all" they start hidden, for "unselect all" they start shown.
    for (int i = 0; i < t.view->getColumnCount(); ++i)
        t.view->getColumn(i)->setVisible(!checked);
    // Hiding is disabled after the starting state is set. This column's box cannot be clicked by a
    // user, but the two buttons must still change the column.
    GridColumnBase *locked = t.view->getColumn(1);
    locked->setHidingEnabled(false);
    t.popup()->updateLayout();
    QVERIFY(!t.popup()->checkBoxOf(locked)->isEnabled());

    // The handler notes at the moment of each change whether the view is inside an update. Reading
    // isUpdating() after the click would be too late, as the update has ended by then.
    QList<bool> updating;
    connect(t.view, &GridViewBase::columnVisibleChanged, t.view,
            [&](GridColumnBase *, bool) { updating << t.view->isUpdating(); });
    // Created after the preparation above, so the signals caused by it are not counted.
    QSignalSpy updates(t.view, &GridViewBase::columnsUpdated);
    (checked ? t.popup()->selectAllButton() : t.popup()->unselectAllButton())->click();

    // One comparison covers two rules: four entries mean that each column was reported, and four
    // times true means that each report came inside the update.
    QCOMPARE(updating, QList<bool>(4, true));
    QCOMPARE(updates.count(), 1);
    // No updateLayout() follows the click, so the boxes must have been set together with their
    // columns.
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        QCOMPARE(t.view->getColumn(i)->isVisible(), checked);
        QCOMPARE(t.popup()->checkBoxOf(t.view->getColumn(i))->isChecked(), checked);
    }
}

void tst_GridColumnsQuickCustomization::boxShowsAndHidesItsColumn()
{
    Table t;
    QVERIFY(t.show());
    GridColumnBase *column = t.view->getColumn(2);
    t.popup()->updateLayout();
    GridColumnCheckBox *box = t.popup()->checkBoxOf(column);
    QVERIFY(box->isChecked());
    // Each click toggles the box and must reach the column immediately: checked to unchecked hides
    // it, the next click shows it again.
    box->click();
    QVERIFY(!column->isVisible());
    QVERIFY(!box->isChecked());
    box->click();
    QVERIFY(column->isVisible());
    // A change made elsewhere shows when the list is refreshed.
    column->setVisible(false);
    t.popup()->updateLayout();
    QVERIFY(!box->isChecked());
}

void tst_GridColumnsQuickCustomization::popupStaysOnScreen_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("inside") << "inside";
    QTest::newRow("right edge") << "right";
    QTest::newRow("bottom edge") << "bottom";
    QTest::newRow("bottom-right corner") << "corner";
    QTest::newRow("left of the screen") << "negative";
}

// Opened near the right or bottom edge the list moves back onto the
// available area; it never goes to a negative coordinate.
void tst_GridColumnsQuickCustomization::popupStaysOnScreen()
{
    QFETCH(QString, where);
    Table t;
    QVERIFY(t.show());
    const QRect a = kvr_availableGeometry(t.popup());
    QVERIFY(a.isValid());
    QPoint at = a.topLeft() + QPoint(20, 20);
    // "corner" passes both conditions and so gets both coordinates near an edge. At a.right() - 5
    // there is room for just 6 pixels, so a list wider than that has to be moved.
    if (where == QLatin1String("right") || where == QLatin1String("corner"))
        at.setX(a.right() - 5);
    if (where == QLatin1String("bottom") || where == QLatin1String("corner"))
        at.setY(a.bottom() - 5);
    // The point lies left of and above an available area that starts at 0,0, so both coordinates
    // have to be corrected.
    if (where == QLatin1String("negative"))
        at = QPoint(-200, -200);

    t.button()->showPopup(at);
    QVERIFY(t.popup()->isVisible());
    const QRect g = t.popup()->frameGeometry();
    // More than 20 pixels each way guarantees that the list really did not fit in the 6 pixels
    // left at an edge, so the placement checks below cannot pass by accident.
    QVERIFY(g.width() > 20 && g.height() > 20);
    QVERIFY2(a.contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QVERIFY(g.x() >= 0 && g.y() >= 0);
    // With enough room the list must open exactly at the requested point. Near an edge it is
    // pushed back just far enough to share the last pixel row or column with the available area.
    if (where == QLatin1String("inside"))
        QCOMPARE(g.topLeft(), at);
    if (where == QLatin1String("right") || where == QLatin1String("corner"))
        QCOMPARE(g.right(), a.right());
    if (where == QLatin1String("bottom") || where == QLatin1String("corner"))
        QCOMPARE(g.bottom(), a.bottom());
    QCOMPARE(t.popup()->font(), t.view->options()->columnFont());
    t.popup()->hide();
}

void tst_GridColumnsQuickCustomization::pressOpensOnlyWhenEnabled_data()
{
    QTest::addColumn<bool>("customization");
    QTest::addColumn<bool>("menuVisible");
    QTest::addColumn<bool>("opens");
    QTest::newRow("on") << true << true << true;
    QTest::newRow("customization off") << false << true << false;
    QTest::newRow("menu hidden") << true << false << false;
}

// A press on the corner opens the list right under it, only with both
// options on; the corner keeps its width either way.
void tst_GridColumnsQuickCustomization::pressOpensOnlyWhenEnabled()
{
    QFETCH(bool, customization);
    QFETCH(bool, menuVisible);
    QFETCH(bool, opens);
    Table t;
    // The options are set before the grid is shown, so the first layout already takes them into
    // account.
    t.view->tableOptions()->setColumnsQuickCustomization(customization);
    t.view->tableOptions()->setColumnsQuickMenuVisible(menuVisible);
    t.view->tableOptions()->setRowsQuickSelection(true);
    QVERIFY(t.show());
    GridColumnQuickButtonPrimitive *button = t.button();
    QVERIFY(button->width() > 0);
    QCOMPARE(button->width(), t.view->layout()->headerPanelGP()->rowHeaderSizeHint(GridRow()).width());

    // Three pixels from the right edge, at half height: the press lands at the far end of the
    // corner, away from the buttons lined up from its start.
    const QPoint inside = button->mapToSite(QPoint(button->width() - 3, button->height() / 2));
    QTest::mousePress(t.grid->gridViewport(), Qt::LeftButton, {}, inside);
    QCOMPARE(t.popup()->isVisible(), opens);
    if (opens) {
        // The expected place is the global position of the corner's lower left point: the local
        // point (0, height) is mapped to the viewport and from there to the screen.
        const QPoint below = t.grid->gridViewport()->mapToGlobal(button->mapToSite(QPoint(0, button->height())));
        QCOMPARE(t.popup()->pos(), below);
        t.popup()->hide();
    }
    QTest::mouseRelease(t.grid->gridViewport(), Qt::LeftButton, {}, inside);
}

// The columns button carries the pinned-place and select-all buttons as the
// options ask, side by side from its start, and never the bands button.
void tst_GridColumnsQuickCustomization::cornerCarriesRowHeaderButtons()
{
    Table t;
    t.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    t.view->tableOptions()->setFrozenPlaceQuickSelection(true);
    t.view->tableOptions()->setRowsQuickSelection(true);
    QVERIFY(t.show());
    GridColumnQuickButtonPrimitive *button = t.button();
    GraphicPrimitive *pin = button->pinnedPlaceButton();
    GraphicPrimitive *box = button->quickSelectButton();
    QVERIFY(pin->visibility() && box->visibility());
    QVERIFY(!pin->rect().isEmpty() && !box->rect().isEmpty());
    // Compares the last pixel of one button with the first of the other, so a shared pixel already
    // counts as an overlap.
    QVERIFY(pin->rect().right() < box->rect().left());
    QVERIFY(QRect(QPoint(0, 0), button->size()).contains(box->rect()));

    // Both pointers are used again after the relayout: switching the options off must hide these
    // primitives, not destroy them.
    t.view->tableOptions()->setFrozenPlaceQuickSelection(false);
    t.view->tableOptions()->setRowsQuickSelection(false);
    t.view->layout()->updateLayout();
    QVERIFY(!pin->visibility() && !box->visibility());
}

// The list's edge parts it from its own ground and from the grid it opens
// over: the theme's shade of the Gray look stood 1.53:1 from the list.
void tst_GridColumnsQuickCustomization::edgeStandsOut()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    // A failing QVERIFY returns from the function early, and the guard still restores the look for
    // later tests. It is declared before the table, so the table is destroyed first.
    const auto restore = qScopeGuard([] { LookPixels::applyLook(LookPixels::FamilyLook); });
    Table t;
    QVERIFY(t.show());
    t.button()->showPopup(t.grid->mapToGlobal(QPoint(20, 20)));
    GridColumnsQuickCustomization *popup = t.popup();
    QVERIFY(popup->isVisible());
    const QImage picture = popup->grab().toImage();
    popup->hide();
    // Samples one row at half height, away from the corners. Pixel 0 belongs to the edge and pixel
    // 2 to the ground inside, leaving out the pixel between them.
    const int y = picture.height() / 2;
    const QColor edge = picture.pixelColor(0, y);
    const QColor inside = picture.pixelColor(2, y);
    const QColor grid = t.grid->palette().color(QPalette::Base);
    for (const QColor &ground : {inside, grid}) {
        const double ratio = kvr_contrastRatio(edge, ground);
        QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("edge %1 on %2: %3:1")
                                              .arg(edge.name(), ground.name()).arg(ratio, 0, 'f', 2)));
    }
}

// The test class is defined in this source file, so its moc output has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(tst_GridColumnsQuickCustomization)
#include "tst_gridcolumnsquickcustomization.moc"
