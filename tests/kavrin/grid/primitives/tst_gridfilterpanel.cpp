// The filter panel and its history popup over a small view: the height rule,
// the counts line, the active box, closing, and the history's entries.

#include "../views/TestGridView.h"

#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/primitives/FilterHistoryPopupPrimitive.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/primitives/GridFilterHistoryCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include "../LookPixels.h"

#include <QPainter>
#include <QtTest>

using namespace Kavrin;

namespace {

// Counts the update brackets the view opens.
class CountingView : public GridViewsTest::TestGridView
{
public:
    using TestGridView::TestGridView;
    int brackets = 0;
    void beginUpdate() override
    {
        ++brackets;
        TestGridView::beginUpdate();
    }
};

class CountingGrid : public GridViewsTest::TestGrid
{
public:
    CountingView *setCountingView()
    {
        auto *view = new CountingView(this);
        view->initialize();
        setRootView(view);
        return view;
    }
};

// Ten rows; rows 0, 4 and 8 hold "x" in the second column, the others "y"
// or a blank.
struct Fixture
{
    explicit Fixture(const QSize &size = QSize(600, 300))
        : model(2)
    {
        model.headers = {QStringLiteral("Name"), QStringLiteral("Kind")};
        for (int row = 0; row < 10; ++row) {
            const QVariant kind = row % 4 == 0 ? QVariant(QStringLiteral("x"))
                                  : row % 3 == 0 ? QVariant()
                                                 : QVariant(QStringLiteral("y"));
            model.rows.append({QStringLiteral("r%1").arg(row), kind});
        }
        view = grid.setCountingView();
        view->setModel(&model);
        grid.resize(size);
        grid.show();
        panel = view->layout()->filterPanelGP();
    }

    GridFilterGroupCondition *condition(const QVariant &value) const
    {
        auto *group = new GridFilterGroupCondition(view->filter());
        group->addValue(1, Qt::DisplayRole, value, GridFilterCondition::EqualOperator);
        return group;
    }
    // A new root condition, recorded in the history, and the panel shown.
    void applyFilter(const QVariant &value)
    {
        view->filter()->setCondition(condition(value), true);
        view->showFilterPanel();
    }

    VectorTableModel model;
    CountingGrid grid;
    CountingView *view = nullptr;
    GridFilterPanelPrimitive *panel = nullptr;
};

} // namespace

class tst_GridFilterPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heightRule_data();
    void heightRule();
    void countsLine();
    void activeBox();
    void closeHidesBeforeClearing();
    void historyPopupWidth_data();
    void historyPopupWidth();
    void historyEntryAppliesAndShowsPanel();
    void historyCrossReads_data();
    void historyCrossReads();
    void historyChangeRebuildsList();
};

void tst_GridFilterPanel::heightRule_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("fromFont");

    QTest::newRow("positive") << 40 << false;
    QTest::newRow("zero") << 0 << true;
    QTest::newRow("negative") << -5 << true;
}

void tst_GridFilterPanel::heightRule()
{
    QFETCH(int, option);
    QFETCH(bool, fromFont);

    Fixture f;
    f.view->options()->setFilterPanelHeight(option);
    const int counts =
        kvr_getItemSizeHint(f.panel->control(), nullptr, f.panel->control()->font(), 0.9, QStringLiteral("Ag"), nullptr)
            .height();
    const int expected = fromFont ? f.panel->filterTextButton()->sizeHint().height() + counts + 9 : option;
    QCOMPARE(f.panel->sizeHint(), QSize(0, expected));
}

void tst_GridFilterPanel::countsLine()
{
    Fixture f;
    f.applyFilter(QStringLiteral("x"));
    QVERIFY(f.view->isFilterPanelVisible());
    f.panel->updateFilterText();
    QCOMPARE(f.panel->text(), QStringLiteral("Quantity 10  <b>Filtered 3</b>   Conditions 1   "));
    QCOMPARE(f.panel->filterTextButton()->text(), f.view->filter()->getPresentation(f.view->filter()->condition()));
    QVERIFY(f.panel->activeBox()->checkBox()->isChecked());

    // Off by the box: all rows count again.
    f.panel->activeBox()->checkBox()->click();
    QVERIFY(!f.view->filter()->isActive());
    f.panel->updateFilterText();
    QCOMPARE(f.panel->text(), QStringLiteral("Quantity 10  <b>Filtered 10</b>   Conditions 1   "));
    QVERIFY(!f.panel->activeBox()->checkBox()->isChecked());
}

void tst_GridFilterPanel::activeBox()
{
    Fixture f;
    f.applyFilter(QStringLiteral("x"));
    const int before = f.view->brackets;
    f.panel->checkFilterActive(true);
    QCOMPARE(f.view->brackets, before);
    QVERIFY(f.view->filter()->isActive());
    f.panel->checkFilterActive(false);
    QCOMPARE(f.view->brackets, before + 1);
    QVERIFY(!f.view->filter()->isActive());
}

void tst_GridFilterPanel::closeHidesBeforeClearing()
{
    Fixture f;
    f.applyFilter(QStringLiteral("x"));
    f.panel->setHistoryVisible(true);
    QList<QPair<bool, int>> seen;
    connect(f.view, &GridViewBase::filterDeactivated, f.view,
            [&] { seen.append({f.view->isFilterPanelVisible(), f.view->filter()->conditionCount()}); });
    f.panel->closeFilterClicked();
    QVERIFY(!seen.isEmpty());
    // Deactivated with the panel already hidden and the condition still set.
    QCOMPARE(seen.constFirst(), qMakePair(false, 1));
    QCOMPARE(f.view->filter()->conditionCount(), 0);
    QVERIFY(!f.view->filter()->isActive());
    QVERIFY(!f.panel->historyPopup()->visibility());
    QCOMPARE(f.view->modelController()->getRecordCount(), 10);
}

void tst_GridFilterPanel::historyPopupWidth_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("maxWidth");

    // A long entry: the popup stops at 900 pixels on a wide grid, and keeps
    // the scaled margin of 7 from both ends of a narrow panel.
    QTest::newRow("wide grid") << 2000 << 900;
    QTest::newRow("narrow grid") << 400 << -14;
}

void tst_GridFilterPanel::historyPopupWidth()
{
    QFETCH(int, gridWidth);
    QFETCH(int, maxWidth);

    Fixture f(QSize(gridWidth, 300));
    f.applyFilter(QStringLiteral("a long value ").repeated(40));
    FilterHistoryPopupPrimitive *popup = f.panel->historyPopup();
    QVERIFY(popup->sizeHint().width() > 900);
    f.panel->filterTextClicked();
    QVERIFY(popup->visibility());
    const int margin = kvr_DPIScaled(7, f.panel->control());
    QVERIFY(f.panel->width() > 0);
    const int limit = maxWidth > 0 ? maxWidth : f.panel->width() - 2 * margin;
    QCOMPARE(popup->width(), limit);
    QCOMPARE(popup->height(), popup->sizeHint().height());
    QCOMPARE(popup->left(), f.view->layout()->rect().left() + margin);
    // Above the panel, with room for its arrow.
    QVERIFY(popup->rect().bottom() < f.panel->mapToSite(QPoint(0, 0)).y());
}

void tst_GridFilterPanel::historyEntryAppliesAndShowsPanel()
{
    Fixture f;
    f.applyFilter(QStringLiteral("x"));
    f.applyFilter(QStringLiteral("y"));
    FilterHistoryPopupPrimitive *popup = f.panel->historyPopup();
    QCOMPARE(popup->items().size(), 2);
    f.view->hideFilterPanel();
    QVERIFY(!f.view->isFilterPanelVisible());

    f.panel->filterTextClicked();
    QVERIFY(popup->visibility());
    emit popup->items().at(0)->clicked();
    QVERIFY(!popup->visibility());
    QVERIFY(f.view->isFilterPanelVisible());
    QVERIFY(f.view->filter()->isActive());
    QCOMPARE(f.view->modelController()->getRecordCount(), 3);
    QCOMPARE(f.view->filter()->history()->currentIndex(), 0);

    // The cross hides the popup without a click of its own.
    f.panel->filterTextClicked();
    QSignalSpy clicks(popup->closeButton(), &GridShadeButtonPrimitive::clicked);
    popup->closeButton()->click(nullptr);
    QVERIFY(!popup->visibility());
    QCOMPARE(clicks.count(), 0);
}

void tst_GridFilterPanel::historyChangeRebuildsList()
{
    Fixture f;
    FilterHistoryPopupPrimitive *popup = f.panel->historyPopup();
    QVERIFY(popup->items().isEmpty());
    const QSize empty = popup->sizeHint();
    QCOMPARE(empty.height(), 2 * popup->headerHeight());

    f.panel->setHistoryVisible(true);
    f.applyFilter(QStringLiteral("x"));
    QCOMPARE(popup->items().size(), 1);
    QCOMPARE(popup->items().at(0)->text(), f.view->filter()->getPresentation(f.view->filter()->condition()));
    QCOMPARE(popup->sizeHint().height(), empty.height() + popup->items().at(0)->sizeHint().height());
    f.view->filter()->history()->clear();
    QVERIFY(popup->items().isEmpty());
    QCOMPARE(popup->sizeHint(), empty);
}

void tst_GridFilterPanel::historyCrossReads_data()
{
    LookPixels::addLookRows();
}

void tst_GridFilterPanel::historyCrossReads()
{
    // The popup's cross stands on the popup's light balloon, not on the
    // grid's window: in the dark themes it took their light text.
    QFETCH(int, look);
    LookPixels::applyLook(look);
    Fixture f;
    Grid grid;
    grid.resize(600, 300);
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&f.model);
    // A long entry keeps the title clear of the cross.
    view->filter()->setCondition(f.condition(QStringLiteral("a value long enough")), true);
    view->showFilterPanel();
    grid.show();
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    GridFilterPanelPrimitive *panel = view->layout()->filterPanelGP();
    panel->filterTextClicked();
    FilterHistoryPopupPrimitive *popup = panel->historyPopup();
    QVERIFY(popup->visibility());
    GridFilterHistoryCloseButtonPrimitive *cross = popup->closeButton();
    QImage image(popup->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The grid paints its primitives with its text colour as the pen.
        QPainter painter(&image);
        painter.setPen(grid.palette().color(QPalette::WindowText));
        popup->paintContent(&painter);
        painter.translate(cross->rect().topLeft());
        cross->paintEvent(painter);
    }
    // A mark: 3:1 in its pixels.
    const double reached = LookPixels::strongestContrast(image, cross->rect());
    // The balloon is light in a light look and dark in a dark one: the dark
    // themes showed a light metallic balloon in the middle of their window.
    const QColor balloon = LookPixels::commonestColour(image, image.rect());
    const QColor window = grid.palette().color(QPalette::Window);
    view->setModel(nullptr);
    QVERIFY2(reached >= 3.0, qPrintable(QStringLiteral("%1:1").arg(reached, 0, 'f', 2)));
    QCOMPARE(kvr_isColorLight(balloon), kvr_isColorLight(window));

    // The rounded balloon stands in no square frame: outside its rounded
    // corner, where the square's corner was, the shadow runs on smoothly.
    const int margin = Kavrin::kvr_DPIScaled(50, &grid);
    QImage shown(popup->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.translate(margin, margin);
        popup->paintEvent(painter);
    }
    const QColor corner = shown.pixelColor(margin - 1, margin - 1);
    const QColor outside = shown.pixelColor(margin - 3, margin - 3);
    QVERIFY2(kvr_contrastRatio(corner, outside) < 1.2,
             qPrintable(QStringLiteral("a line at the corner: %1 beside %2").arg(corner.name(), outside.name())));
}

QTEST_MAIN(tst_GridFilterPanel)
#include "tst_gridfilterpanel.moc"
