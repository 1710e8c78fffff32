// Card views driven through a real card grid over a model: how many cards a
// line holds, how a line is aligned, group rows, automatic heights, the card
// options, the shadow cache and the keys.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"
#include "kavrin/grid/primitives/GridCardColumnTabPrimitive.h"
#include "kavrin/grid/primitives/GridCardDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridCardRowLayoutItem.h"
#include "kavrin/grid/primitives/GridCardRowsLayoutEngine.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridCardColumn.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include "../LookPixels.h"

#include <QPixmapCache>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Kavrin;

namespace {

// Measures a value as tall as the number it holds.
class NumberHeightRepository : public GridEditorRepository
{
public:
    GridEditor *createEditor() override { return nullptr; }
    int heightForWidth(int width, const QFont &font, const QVariant &value) override
    {
        Q_UNUSED(width);
        Q_UNUSED(font);
        return value.toInt();
    }
};

// A card grid over rows of a name and a group value, shown, its cards 300
// pixels wide in a rows area 1000 pixels wide.
struct CardFixture
{
    explicit CardFixture(const QStringList &groups, CardGrid::GridViewType type = CardGrid::CardView)
        : model(int(groups.size()), 2)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Group")});
        for (int row = 0; row < groups.size(); ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("r%1").arg(row)));
            model.setItem(row, 1, new QStandardItem(groups.at(row)));
        }
        grid = std::make_unique<CardGrid>();
        grid->setViewType(type);
        view = static_cast<GridCardView *>(grid->rootView());
        view->setModel(&model);
        grid->resize(1100, 700);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return;
        // Caption 190, value 80 and twice padding and margin: 300.
        view->getColumn(0)->setWidth(190);
        setRowsExtent(1000);
    }

    GridCardViewPrimitive *layout() const { return view->layout(); }
    GridRowsLayoutEngine *engine() const { return layout()->rowsLayoutEngine(); }
    GridCardViewOptions *options() const { return view->cardOptions(); }

    void setRowsExtent(int extent)
    {
        const int chrome = grid->width() - layout()->rowsAreaSize().width();
        grid->resize(extent + chrome, grid->height());
        QTRY_COMPARE(layout()->rowsAreaSize().width(), extent);
        relayout();
    }

    void relayout() { layout()->updateLayout(); }

    // The item showing the row (not its group footer); null when none does.
    GridCardRowLayoutItem *item(int row) const
    {
        return static_cast<GridCardRowLayoutItem *>(engine()->findItem(row, false));
    }
    QRect rect(int row) const
    {
        const GridRowLayoutItem *shown = item(row);
        return shown ? shown->rect() : QRect();
    }

    // Declared first: the grid lets go of the model before it goes.
    QStandardItemModel model;
    std::unique_ptr<CardGrid> grid;
    GridCardView *view = nullptr;
};

// A cell is also an editor site, whose rect() is its content area: the
// primitive's own rectangle.
QRect placeOf(const GraphicPrimitive *primitive)
{
    return primitive->rect();
}

QStringList plainRows(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("g");
    return rows;
}

} // namespace

class tst_GridCardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewTypes();
    void cardsPerLine_data();
    void cardsPerLine();
    void cardExtentZeroGivesOneCardALine();
    void lineAlignment_data();
    void lineAlignment();
    void groupRowTakesItsOwnLine();
    void autoHeightEvensOutALine();
    void optionClamps_data();
    void optionClamps();
    void equalValuesRequestNoRelayout();
    void paletteClearsShadowCache();
    void keyNavigation_data();
    void keyNavigation();
    void cardContent();
    void fieldOrderFollowsTheCards();
    void fieldTabFilterButton_data();
    void fieldTabFilterButton();
    void newRowLineReserve();
    void printEngine();
    void titleReadsOnItsGlass_data();
    void titleReadsOnItsGlass();
};

void tst_GridCardView::viewTypes()
{
    CardGrid grid;
    grid.setViewType(CardGrid::CardView);
    auto *horizontal = qobject_cast<GridCardView *>(grid.rootView());
    QVERIFY(horizontal);
    QVERIFY(!qobject_cast<GridCardViewVertical *>(horizontal));
    QCOMPARE(horizontal->layout()->orientation(), Qt::Horizontal);
    QCOMPARE(GridCardViewOptions::get(horizontal), horizontal->cardOptions());

    grid.setViewType(CardGrid::CardViewVertical);
    auto *vertical = qobject_cast<GridCardViewVertical *>(grid.rootView());
    QVERIFY(vertical);
    QCOMPARE(vertical->layout()->orientation(), Qt::Vertical);

    Grid table;
    table.setViewType(Grid::TableView);
    QVERIFY(!GridCardViewOptions::get(table.rootView()));
    QVERIFY(!GridCardViewOptions::get(nullptr));
}

void tst_GridCardView::cardsPerLine_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("scrollMax");

    QTest::addRow("three of 300 in 1000") << 1 << 10 << 3 << 1000 << 0;
    QTest::addRow("at least four") << 4 << 10 << 4 << 1200 << 200;
    QTest::addRow("at most two") << 1 << 2 << 2 << 1000 << 0;
    QTest::addRow("no maximum") << 1 << -1 << 3 << 1000 << 0;
}

void tst_GridCardView::cardsPerLine()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, perLine);
    QFETCH(int, lineLength);
    QFETCH(int, scrollMax);

    CardFixture f(plainRows(10));
    QCOMPARE(f.layout()->cardWidth(), 300);
    f.options()->setMinimumItemCount(minimum);
    f.options()->setMaximumItemCount(maximum);
    f.relayout();

    QCOMPARE(f.layout()->cardsPerLine(), perLine);
    QCOMPARE(f.layout()->cardsPerLineCache(), perLine);
    QCOMPARE(f.layout()->columnsWidth(), lineLength);
    // The cards of the first line side by side, the next one below them.
    for (int i = 0; i < perLine; ++i)
        QCOMPARE(f.rect(i).topLeft(), QPoint(300 * i, f.rect(0).top()));
    QCOMPARE(f.rect(perLine).left(), 0);
    QCOMPARE(f.rect(perLine).top(), f.rect(0).bottom() + 1);
    int count = 0;
    QCOMPARE(f.layout()->lineStart(perLine + 1, &count), perLine);
    QCOMPARE(count, qMin(perLine, 10 - perLine));

    QScrollBar *bar = f.grid->horizontalScrollBar();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), scrollMax);
    QCOMPARE(bar->pageStep(), 1000);
    QCOMPARE(bar->singleStep(), 333);
}

void tst_GridCardView::cardExtentZeroGivesOneCardALine()
{
    CardFixture f(plainRows(4), CardGrid::CardViewVertical);
    // Nothing left to give a card an extent down the line.
    f.view->options()->setCellHeight(0);
    f.options()->setItemTitleHeight(0);
    f.options()->setItemPadding(0);
    f.options()->setItemMargin(0);
    f.layout()->updateMetrics();
    f.relayout();
    QCOMPARE(f.layout()->cardExtentAlong(), 0);
    QCOMPARE(f.layout()->cardsPerLine(), 1);
    int count = 0;
    QCOMPARE(f.layout()->lineStart(2, &count), 2);
    QCOMPARE(count, 1);
}

void tst_GridCardView::lineAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("firstContent");
    QTest::addColumn<int>("second");

    QTest::addRow("left") << int(Qt::AlignLeft) << 0 << 300;
    // Gaps of (1000 - 600) / 3 before, between and after the cards.
    QTest::addRow("centred") << int(Qt::AlignHCenter) << 133 << 566;
    QTest::addRow("right") << int(Qt::AlignRight) << 400 << 700;
}

void tst_GridCardView::lineAlignment()
{
    QFETCH(int, alignment);
    QFETCH(int, firstContent);
    QFETCH(int, second);

    CardFixture f(plainRows(4));
    f.options()->setMaximumItemCount(2);
    f.options()->setItemAlignment(Qt::Alignment(alignment));
    f.relayout();

    GridCardRowLayoutItem *first = f.item(0);
    QVERIFY(first);
    QCOMPARE(first->rect().left(), 0);
    QCOMPARE(first->rect().width(), firstContent + 300);
    QCOMPARE(first->contentOffset(), firstContent);
    QCOMPARE(first->cardRowGP()->cellsRect(false).left(), firstContent);
    QCOMPARE(f.rect(1).left(), second);
    QCOMPARE(f.rect(1).width(), 300);
    // The second line is aligned alike.
    QCOMPARE(f.item(2)->contentOffset(), firstContent);
    QCOMPARE(f.rect(3).left(), second);
}

void tst_GridCardView::groupRowTakesItsOwnLine()
{
    CardFixture f({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"),
                   QStringLiteral("b")});
    auto *group = static_cast<GridColumn *>(f.view->getColumn(1));
    group->setGroupIndex(0);
    f.view->expandAll();
    f.relayout();
    // Rows: group a, two cards, group b, three cards.
    GridModelController *controller = f.view->modelController();
    QCOMPARE(controller->getGridRowCount(), 7);
    QCOMPARE(controller->getGridRow(3).type(), GridRow::GroupRow);
    // A card is numbered by its record, as when ungrouped: group rows count
    // for nothing.
    const QStringList titles = {QString(), QStringLiteral("Record 0"), QStringLiteral("Record 1"), QString(),
                                QStringLiteral("Record 2"), QStringLiteral("Record 3"), QStringLiteral("Record 4")};
    for (int row = 0; row < titles.size(); ++row) {
        if (!titles.at(row).isEmpty())
            QCOMPARE(f.item(row)->cardRowGP()->titleText(), titles.at(row));
    }

    const int line = f.layout()->lineLength();
    for (int groupRow : {0, 3}) {
        QCOMPARE(f.rect(groupRow).left(), 0);
        QCOMPARE(f.rect(groupRow).width(), line);
    }
    const int indent = f.layout()->getGroupIndent(controller->getGridRow(1));
    QVERIFY(indent > 0);
    // The first card of a line takes the group indent.
    QCOMPARE(f.rect(1).topLeft(), QPoint(0, f.rect(0).bottom() + 1));
    QCOMPARE(f.rect(1).width(), indent + 300);
    QCOMPARE(f.rect(2).left(), indent + 300);
    QCOMPARE(f.rect(3).top(), f.rect(1).bottom() + 1);
    QCOMPARE(f.rect(4).topLeft(), QPoint(0, f.rect(3).bottom() + 1));

    // Lines count from the row after each group row.
    int count = 0;
    QCOMPARE(f.layout()->lineStart(6, &count), 4);
    QCOMPARE(count, 3);
    QCOMPARE(f.layout()->lineStart(2, &count), 1);
    QCOMPARE(count, 2);
    QCOMPARE(f.layout()->lineStart(3, &count), 3);
    QCOMPARE(count, 1);
}

void tst_GridCardView::autoHeightEvensOutALine()
{
    CardFixture f({QStringLiteral("10"), QStringLiteral("90"), QStringLiteral("10"), QStringLiteral("12")});
    static_cast<GridColumn *>(f.view->getColumn(1))->setEditorRepository(new NumberHeightRepository);
    f.options()->setMaximumItemCount(2);
    f.view->options()->setRowAutoHeight(true);
    f.relayout();

    const GridModelController *controller = f.view->modelController();
    const int tall = f.layout()->cardHeight(controller->getGridRow(1));
    const int low = f.layout()->cardHeight(controller->getGridRow(3));
    QVERIFY2(tall > f.layout()->cardHeight(controller->getGridRow(0)), "the 90 pixel value makes its card taller");
    QCOMPARE(f.rect(0).height(), tall);
    QCOMPARE(f.rect(1).height(), tall);
    QCOMPARE(f.rect(2).height(), low);
    QCOMPARE(f.rect(3).height(), low);
    QCOMPARE(f.rect(2).top(), f.rect(0).top() + tall);

    // The value cell of the tall field takes the measured height.
    const GridCardDataRowPrimitive *card = f.item(1)->cardRowGP();
    QCOMPARE(card->cell(f.view->getColumn(1))->height(), 90);
}

void tst_GridCardView::optionClamps_data()
{
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    QTest::addRow("minimum 0") << true << 0 << 1;
    QTest::addRow("minimum -5") << true << -5 << 1;
    QTest::addRow("minimum 3") << true << 3 << 3;
    QTest::addRow("maximum -3") << false << -3 << -1;
    QTest::addRow("maximum 0") << false << 0 << 0;
    QTest::addRow("maximum 4") << false << 4 << 4;
}

void tst_GridCardView::optionClamps()
{
    QFETCH(bool, minimum);
    QFETCH(int, value);
    QFETCH(int, stored);

    CardGrid grid;
    grid.setViewType(CardGrid::CardView);
    GridCardViewOptions *options = GridCardViewOptions::get(grid.rootView());
    QCOMPARE(options->minimumItemCount(), 1);
    QCOMPARE(options->maximumItemCount(), 10);
    if (minimum) {
        options->setMinimumItemCount(value);
        QCOMPARE(options->minimumItemCount(), stored);
    } else {
        options->setMaximumItemCount(value);
        QCOMPARE(options->maximumItemCount(), stored);
    }
}

void tst_GridCardView::equalValuesRequestNoRelayout()
{
    CardGrid grid;
    grid.setViewType(CardGrid::CardView);
    GridViewBase *view = grid.rootView();
    GridCardViewOptions *options = GridCardViewOptions::get(view);
    QCOMPARE(options->itemTitleText(), QStringLiteral("Record"));
    // Inside an open bracket a relayout request shows as collected state.
    auto requests = [&](const std::function<void()> &change) {
        view->beginUpdate();
        view->setState({});
        change();
        const bool requested = view->state().testFlag(GridViewBase::LayoutChanged);
        view->endUpdate();
        return requested;
    };
    QVERIFY(!requests([&] { options->setMinimumItemCount(1); }));
    QVERIFY(!requests([&] { options->setMinimumItemCount(0); }));
    QVERIFY(requests([&] { options->setMinimumItemCount(2); }));
    QVERIFY(!requests([&] { options->setMaximumItemCount(10); }));
    QVERIFY(requests([&] { options->setMaximumItemCount(-3); }));
    QVERIFY(!requests([&] { options->setMaximumItemCount(-1); }));
    QVERIFY(!requests([&] { options->setItemAlignment(Qt::AlignLeft); }));
    QVERIFY(requests([&] { options->setItemAlignment(Qt::AlignRight); }));
    QVERIFY(!requests([&] { options->setItemMargin(10); }));
    QVERIFY(requests([&] { options->setItemMargin(4); }));
    QVERIFY(!requests([&] { options->setItemPadding(5); }));
    QVERIFY(requests([&] { options->setItemPadding(6); }));
    QVERIFY(!requests([&] { options->setItemWidth(250); }));
    QVERIFY(requests([&] { options->setItemWidth(260); }));
    QVERIFY(!requests([&] { options->setItemTitleHeight(30); }));
    QVERIFY(requests([&] { options->setItemTitleHeight(20); }));
    // The title is read at paint time.
    QVERIFY(!requests([&] { options->setItemTitleText(QStringLiteral("Card")); }));
    QCOMPARE(options->itemTitleText(), QStringLiteral("Card"));
}

void tst_GridCardView::paletteClearsShadowCache()
{
    CardFixture f(plainRows(3));
    f.grid->grab();
    // The card's box with its margin on every side.
    const QRect card = f.item(0)->cardRowGP()->cellsRect(true);
    const int margin = f.options()->itemMargin();
    const QString key = GridCardDataRowPrimitive::backgroundKey(card.size() + QSize(2 * margin, 2 * margin));
    QPixmap cached;
    QVERIFY(QPixmapCache::find(key, &cached));

    QEvent style(QEvent::StyleChange);
    QCoreApplication::sendEvent(f.grid.get(), &style);
    QVERIFY(QPixmapCache::find(key, &cached));

    QPalette palette = f.grid->palette();
    palette.setColor(QPalette::AlternateBase, Qt::darkCyan);
    f.grid->setPalette(palette);
    QVERIFY(!QPixmapCache::find(key, &cached));
    // Drawn again in the new colours.
    f.grid->grab();
    QVERIFY(QPixmapCache::find(key, &cached));
}

void tst_GridCardView::keyNavigation_data()
{
    QTest::addColumn<int>("type");
    QTest::addRow("horizontal") << int(CardGrid::CardView);
    QTest::addRow("vertical") << int(CardGrid::CardViewVertical);
}

void tst_GridCardView::keyNavigation()
{
    QFETCH(int, type);
    CardFixture f(plainRows(4), CardGrid::GridViewType(type));
    QVERIFY(f.view->setCellFocus(1, 0, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0)));
    auto key = [&](Qt::Key k) { QTest::keyClick(f.grid->viewport(), k); };

    // Down walks the fields of the card, right the cards.
    key(Qt::Key_Down);
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    key(Qt::Key_Up);
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.view->focusedColumnIndex(), 0);
    key(Qt::Key_Right);
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.view->focusedColumnIndex(), 0);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    QCOMPARE(f.view->focusedRowIndex(), 0);
    QCOMPARE(f.view->focusedColumnIndex(), 0);
}

void tst_GridCardView::cardContent()
{
    CardFixture f(plainRows(3));
    GridCardDataRowPrimitive *card = f.item(0)->cardRowGP();
    QCOMPARE(card->titleText(), QStringLiteral("Record 0"));
    QCOMPARE(f.item(2)->cardRowGP()->titleText(), QStringLiteral("Record 2"));
    GridColumnBase *name = f.view->getColumn(0);
    GridColumnBase *group = f.view->getColumn(1);
    QCOMPARE(GridCardColumnPrimitive::captionText(name), QStringLiteral("Name:"));

    // Caption left of its value, one field under the other, below the title.
    GridCardColumnPrimitive *caption = card->caption(name);
    QVERIFY(caption && caption->visibility());
    const QRect title = card->titleRect();
    QCOMPARE(caption->rect().top(), title.bottom() + 1);
    QCOMPARE(placeOf(card->cell(name)).left(), caption->rect().right() + 1);
    QCOMPARE(placeOf(card->cell(name)).top(), caption->rect().top());
    QCOMPARE(placeOf(card->cell(name)).width(), 80);
    QCOMPARE(card->caption(group)->rect().top(), caption->rect().bottom() + 1);
    QVERIFY(card->removeButton()->visibility());
    QVERIFY(title.contains(card->removeButton()->rect()));

    // A hidden field leaves every card, and the cards get shorter by its line.
    const int before = f.rect(0).height();
    const int line = caption->rect().height();
    group->setVisible(false);
    f.relayout();
    QVERIFY(!f.item(0)->cardRowGP()->caption(group)->visibility());
    QVERIFY(!f.item(2)->cardRowGP()->cell(group)->visibility());
    QCOMPARE(f.rect(0).height(), before - line);

    // A press on a caption focuses the card's value of that field.
    group->setVisible(true);
    f.relayout();
    GridCardColumnPrimitive *second = f.item(1)->cardRowGP()->caption(group);
    QWidget *viewport = f.grid->viewport();
    const QPoint local = second->mapToSite(second->rect().center() - second->rect().topLeft());
    QMouseEvent move(QEvent::MouseMove, local, viewport->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, local);
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
}

void tst_GridCardView::fieldOrderFollowsTheCards()
{
    CardFixture f({QStringLiteral("10"), QStringLiteral("90")});
    GridColumnBase *name = f.view->getColumn(0);
    GridColumnBase *group = f.view->getColumn(1);
    static_cast<GridColumn *>(group)->setEditorRepository(new NumberHeightRepository);
    f.view->options()->setRowAutoHeight(true);
    f.view->setVisualIndex(group, 0);
    f.relayout();

    // The field chooser lists the fields as the cards show them.
    const QList<GridColumnBase *> listed = f.view->fieldChooserProviders().first()->items();
    QCOMPARE(listed, (QList<GridColumnBase *>{group, name}));
    // The measured height goes with its field to the top of the card.
    const GridCardDataRowPrimitive *card = f.item(1)->cardRowGP();
    QCOMPARE(placeOf(card->cell(group)).height(), 90);
    QVERIFY(placeOf(card->cell(group)).top() < placeOf(card->cell(name)).top());
    QCOMPARE(placeOf(card->cell(name)).top(), placeOf(card->cell(group)).bottom() + 1);
}

void tst_GridCardView::fieldTabFilterButton_data()
{
    QTest::addColumn<bool>("fieldButton");
    QTest::addColumn<bool>("viewFilters");
    QTest::addRow("the field shows its filter button") << true << true;
    QTest::addRow("the field's filter button is off") << false << true;
    QTest::addRow("the view does not filter") << true << false;
}

// A field's tab in the field chooser carries the field's filter button at its
// start while the field shows one; a press on it opens the field's filter
// popup.
void tst_GridCardView::fieldTabFilterButton()
{
    QFETCH(bool, fieldButton);
    QFETCH(bool, viewFilters);
    const bool shown = fieldButton && viewFilters;

    CardFixture f(plainRows(3));
    auto *name = qobject_cast<GridColumn *>(f.view->getColumn(0));
    name->setFilterButtonVisible(fieldButton);
    f.view->options()->setFilterEnabled(viewFilters);
    f.view->showFieldChooser();
    f.relayout();
    auto *tab = static_cast<GridCardColumnTabPrimitive *>(f.layout()->fieldChooserGP()->panel1()->columnTab(name));
    QVERIFY(tab && tab->visibility());
    GridTableColumnFilterButton *button = tab->filterButton();
    QCOMPARE(button != nullptr, shown);

    // The tab's extra room: the check box and, with the button, the button,
    // each after a margin; the caption starts after the button.
    const int margin = kvr_getPixelMetric(QStyle::PM_HeaderMargin, f.grid.get());
    const int box = tab->checkBox()->sizeHint().width() + margin;
    if (shown) {
        QCOMPARE(button->column(), name);
        QCOMPARE(tab->closeButtonSizeHint(margin).width(), box + margin + button->sizeHint().width());
        QCOMPARE(tab->leftIndent(margin), margin + button->width());
        // At its size, 5 pixels in from the start of the tab inside its
        // borders, centred across it.
        const QRect inside = tab->boundedRect();
        QCOMPARE(button->size(), button->sizeHint());
        QCOMPARE(button->left(), inside.left() + 5);
        QCOMPARE(button->top(), inside.top() + inside.height() / 2 - button->height() / 2);
        QVERIFY(button->rect().right() < tab->checkBox()->rect().left());
    } else {
        QCOMPARE(tab->closeButtonSizeHint(margin).width(), box);
        QCOMPARE(tab->leftIndent(margin), 0);
    }

    // Pressed where the button stands (or would stand).
    QWidget *viewport = f.grid->viewport();
    const QPoint local = button ? button->rect().center() : QPoint(8, tab->height() / 2);
    const QPoint at = tab->mapToSite(local);
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    GridColumnFilterPopup *popup = name->filterPopup();
    QCOMPARE(popup && popup->isVisible(), shown);
    if (popup)
        popup->close();
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);

    // The button follows the field's setting at the chooser's next layout.
    if (viewFilters) {
        name->setFilterButtonVisible(!fieldButton);
        f.relayout();
        QCOMPARE(tab->filterButton() != nullptr, !fieldButton);
    }
}

void tst_GridCardView::newRowLineReserve()
{
    CardFixture f(plainRows(3));
    QCOMPARE(f.layout()->rowsGP()->topPinnedExtent(), 0);
    f.view->options()->setNewRowPlace(AtBeginning);
    f.relayout();
    // No card is being added: the line keeps its idle extent, and the
    // splitter under it.
    QCOMPARE(f.layout()->newRowHeight(), 50);
    QCOMPARE(f.layout()->rowsGP()->topPinnedExtent(), 55);
    QCOMPARE(f.rect(0).top(), 55);
}

void tst_GridCardView::printEngine()
{
    CardFixture f(plainRows(3));
    std::unique_ptr<GridRowsLayoutEngine> engine(f.layout()->rowsGP()->createLayoutEngine());
    auto *cards = qobject_cast<GridCardRowsLayoutEngine *>(engine.get());
    QVERIFY(cards);
    QVERIFY(cards->isPrintMode());
    QCOMPARE(cards->lineStartSlot(), -1);
    QCOMPARE(cards->lineExtent(), 0);
    QVERIFY(cards->newRowItem());

    // Placed from the top, three to a line, nothing focused.
    cards->beginLayout(1000, 2000, 0, false);
    for (int row = 0; row < 3; ++row)
        QVERIFY(cards->addRowWithFooters(f.view->modelController()->getGridRow(row)));
    cards->endLayout();
    QCOMPARE(cards->slotCount(), 3);
    QCOMPARE(cards->slotAt(0).rect.topLeft(), QPoint(0, 0));
    QCOMPARE(cards->slotAt(2).rect.topLeft(), QPoint(600, 0));

    // The accounting of a page 700 wide: two cards, the line not done.
    int extent = 700;
    int index = -1;
    QVERIFY(!f.layout()->printHeader(nullptr, &extent, &index));
    QCOMPARE(index, 2);
    QCOMPARE(extent, 100);
    extent = 700;
    QVERIFY(f.layout()->printHeader(nullptr, &extent, &index));
    QCOMPARE(index, 3);
}

void tst_GridCardView::titleReadsOnItsGlass_data()
{
    LookPixels::addLookRows();
}

// A card's title reads at 4.5:1 on every shade of the glass behind its
// glyphs, measured from the pixels: the glass shades from a light top, and in
// the dark looks light text read 3.7:1 on the rows its capitals reach into.
void tst_GridCardView::titleReadsOnItsGlass()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    CardFixture f(plainRows(1));
    const GridCardDataRowPrimitive *card = f.item(0)->cardRowGP();
    const QImage image = f.grid->gridViewport()->grab().toImage();
    const QRect title = card->titleRect();
    // Inside the glass's rim. Its shades run down it alike at every column:
    // the bar's middle, past the title, gives each row's ground.
    const QRect glass = QRect(card->mapToSite(title.topLeft()), title.size()).adjusted(2, 2, -2, -2);
    const int groundX = glass.center().x();
    QVERIFY(QFontMetrics(f.view->options()->cellFont()).horizontalAdvance(card->titleText()) < glass.width() / 3);
    QColor ink;
    double strongest = 1.0;
    QList<int> inkRows;
    for (int y = glass.top(); y <= glass.bottom(); ++y) {
        const QColor ground = image.pixelColor(groundX, y);
        bool touched = false;
        for (int x = glass.left(); x < groundX; ++x) {
            const double contrast = kvr_contrastRatio(image.pixelColor(x, y), ground);
            touched = touched || contrast > 1.02;
            if (contrast > strongest) {
                strongest = contrast;
                ink = image.pixelColor(x, y);
            }
        }
        if (touched)
            inkRows.append(y);
    }
    QVERIFY2(!inkRows.isEmpty(), "the title is drawn");
    for (const int y : std::as_const(inkRows)) {
        const QColor ground = image.pixelColor(groundX, y);
        const double contrast = kvr_contrastRatio(ink, ground);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2, row %3 of the bar: %4:1")
                                                 .arg(ink.name(), ground.name())
                                                 .arg(y - glass.top() + 2)
                                                 .arg(contrast, 0, 'f', 2)));
    }
}

QTEST_MAIN(tst_GridCardView)
#include "tst_gridcardview.moc"
