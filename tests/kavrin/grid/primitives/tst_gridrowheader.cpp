// The row header of a table row: how it cuts its block among the pin
// button, the select box and the focus mark, and what its buttons do.

#include "../LookPixels.h"
#include "../views/GridTestModels.h"
#include "../views/SelectedRows.h"
#include "CellFixture.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridPinButtonPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickRowFrozenButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowSizingObject.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/EditorValidationEventArgs.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"
#include "kavrin/grid/primitives/GridViewSelectionTracker.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using GridViewsTest::LoggingTableModel;
using GridViewsTest::SmallTreeModel;
using Kavrin::GridRowLayoutItem;
using Kavrin::GridTableRowHeaderPrimitive;
using Kavrin::GridViewOptions;

Q_DECLARE_METATYPE(GridViewOptions::SelectionPolicy)

namespace {

using CellTest::Engine;
using CellTest::Item;

constexpr int HeaderWidth = 60;
constexpr int RowHeight = 24;

// A table view over a model, with row headers built by hand on top of its
// layout, one per row, each bound to a row as the rows engine would bind it.
struct Fixture
{
    // Takes the model.
    explicit Fixture(QAbstractItemModel *model)
        : ownedModel(model), tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        grid.resize(400, 300);
        grid.setViewType(Kavrin::Grid::TableView);
        view = qobject_cast<Kavrin::GridTableView *>(grid.rootView());
        view->setModel(model);
        // An engine on the view's rows, not a print engine: its items show
        // focus and selection.
        engine = std::make_unique<Engine>(view, view->layout()->rowsGP());
    }
    ~Fixture()
    {
        qDeleteAll(headers);
        qDeleteAll(items);
    }

    void setOptions(bool select, bool pin, bool customization)
    {
        view->tableOptions()->setRowsQuickSelection(select);
        view->tableOptions()->setRowFrozenButtonVisible(pin);
        view->tableOptions()->setColumnsQuickCustomization(customization);
    }
    GridTableRowHeaderPrimitive *addHeader(int rowIndex, int kind)
    {
        auto *item = new Item(engine.get());
        item->setRow(rowIndex, kind);
        auto *header = new GridTableRowHeaderPrimitive(view->layout(), item);
        header->setRect(QRect(0, int(headers.size()) * RowHeight, HeaderWidth, RowHeight));
        header->setVisibility(true);
        header->raise();
        header->updateLayout();
        items.append(item);
        headers.append(header);
        return header;
    }
    Kavrin::GridModelController *controller() const { return view->modelController(); }
    QWidget *viewport() const { return grid.gridViewport(); }
    // The centre of a primitive in the viewport.
    static QPoint centre(const Kavrin::GraphicPrimitive *primitive)
    {
        return primitive->mapToSite(QPoint(primitive->width() / 2, primitive->height() / 2));
    }
    QList<int> selectedRows() const { return GridViewsTest::selectedRows(controller()); }
    QImage picture(Kavrin::GraphicPrimitive *primitive) const
    {
        QImage image(primitive->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        primitive->print(painter);
        return image;
    }

    std::unique_ptr<QAbstractItemModel> ownedModel;
    QAbstractItemModelTester tester;
    Kavrin::Grid grid;
    Kavrin::GridTableView *view = nullptr;
    std::unique_ptr<Engine> engine;
    QList<Item *> items;
    QList<GridTableRowHeaderPrimitive *> headers;
};

LoggingTableModel *tableModel(int rows)
{
    QList<VectorTableModel::Row> values;
    for (int r = 0; r < rows; ++r)
        values << VectorTableModel::Row{r, QStringLiteral("v%1").arg(r)};
    return new LoggingTableModel(2, values);
}

// The slot of a rect's centre among the header's 20 px slots (-1: hidden).
int slotOf(const Kavrin::GraphicPrimitive *button, int slotWidth)
{
    if (!button->visibility())
        return -1;
    const QRect r = button->rect();
    // Centred: as much room on either side within its slot.
    const int slot = r.left() / slotWidth;
    const int before = r.left() - slot * slotWidth;
    const int after = (slot + 1) * slotWidth - (r.right() + 1);
    return qAbs(before - after) <= 1 ? slot : -2;
}

// A shown table view whose rows engine binds the row items, each with its
// own row header, as on screen.
struct LiveTable
{
    // Takes the model.
    explicit LiveTable(QAbstractItemModel *model)
        : ownedModel(model)
    {
        grid.resize(400, 300);
        grid.setViewType(Kavrin::Grid::TableView);
        view = qobject_cast<Kavrin::GridTableView *>(grid.rootView());
        view->setModel(model);
        // The mark needs the slot columns quick customization gives.
        view->tableOptions()->setColumnsQuickCustomization(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        layOut();
    }
    void layOut() const
    {
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
    }
    // The header of the item bound to a row of a kind, as the layout pass
    // placed it; null when no item is bound so.
    GridTableRowHeaderPrimitive *header(int rowIndex, int kind) const
    {
        Kavrin::GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        QList<GridRowLayoutItem *> items = engine->slotItems();
        items.append(engine->newRowItem());
        for (GridRowLayoutItem *item : items) {
            if (!item || item->kind() != kind || (kind != GridRowLayoutItem::NewRow && item->rowIndex() != rowIndex))
                continue;
            return static_cast<GridTableRowHeaderPrimitive *>(item->rowHeaderGP());
        }
        return nullptr;
    }
    QWidget *viewport() const { return grid.gridViewport(); }
    // Whether the picture shows the grid icon of a kind, of a side at zoom 1,
    // centred in a rect: where the icon is strong, the picture differs from
    // the ground beside it on the same line.
    bool showsIcon(const QImage &image, const QRect &rect, Kavrin::GridThemeManager::IconKind kind, int side) const
    {
        const QRect mark = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), rect);
        if (mark.left() - 2 < rect.left())
            return false;
        QImage icon(image.size(), QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        {
            QPainter painter(&icon);
            Kavrin::kvr_getGridIcon(kind, mark.size(), view->grid())
                .paint(&painter, mark, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
        int strong = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y) {
            const QRgb ground = image.pixel(mark.left() - 2, y);
            for (int x = mark.left(); x <= mark.right(); ++x) {
                if (qAlpha(icon.pixel(x, y)) < 128)
                    continue;
                ++strong;
                if (image.pixel(x, y) == ground)
                    return false;
            }
        }
        return strong > 0;
    }
    QImage picture(Kavrin::GraphicPrimitive *primitive) const
    {
        QImage image(primitive->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        primitive->print(painter);
        return image;
    }
    // What a header shows with the grid icon of a kind as its mark: the
    // picture of a header without one, the icon painted on it in the slot.
    QImage withMark(QImage image, const QRect &slot, Kavrin::GridThemeManager::IconKind kind) const
    {
        QPainter painter(&image);
        const int side = int(std::lround(11 * view->options()->zoomFactor()));
        const QRect mark = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), slot);
        Kavrin::kvr_getGridIcon(kind, mark.size(), view->grid())
            .paint(&painter, mark, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        return image;
    }
    QImage withMark(GridTableRowHeaderPrimitive *blank, Kavrin::GridThemeManager::IconKind kind) const
    {
        return withMark(picture(blank), blank->indicatorRect(), kind);
    }

    std::unique_ptr<QAbstractItemModel> ownedModel;
    Kavrin::Grid grid;
    Kavrin::GridTableView *view = nullptr;
};

} // namespace

class tst_GridRowHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blockSlots_data();
    void blockSlots();
    void rowWithChildrenShowsNoPin();
    void selectBoxClicks_data();
    void selectBoxClicks();
    void radioBoxCornersShowTheHeader();
    void pinButtonPinsAndUnpins();
    void focusMarkOnlyOnFocusedRow();
    void pinButtonGlyphFollowsAutoHide();
    void pinButtonStatesRead_data() { LookPixels::addLookRows(); }
    void pinButtonStatesRead();
    void rightPressOnCellKeepsSelection();
    void editMarks();
    void gripSizesTheRow();
    void widthFromOptions_data();
    void widthFromOptions();
    void newRowMarks();
    void gripDraggedWithMouse_data();
    void gripDraggedWithMouse();
};

void tst_GridRowHeader::blockSlots_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<bool>("customization");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("slotWidth");
    QTest::addColumn<int>("pinSlot");
    QTest::addColumn<int>("selectSlot");
    QTest::addColumn<QRect>("indicator");

    const int data = GridRowLayoutItem::DataRow;
    const QRect none(0, 0, 0, 0);
    QTest::addRow("all three, data row") << true << true << true << data << 20 << 0 << 1 << QRect(40, 0, 20, RowHeight);
    QTest::addRow("all three, pinned row")
        << true << true << true << int(GridRowLayoutItem::PinnedRow) << 20 << 0 << 1 << QRect(40, 0, 20, RowHeight);
    // A group row keeps the pin's slot empty.
    QTest::addRow("all three, group row")
        << true << true << true << int(GridRowLayoutItem::GroupRow) << 20 << -1 << 1 << QRect(40, 0, 20, RowHeight);
    QTest::addRow("all three, new row")
        << true << true << true << int(GridRowLayoutItem::NewRow) << 30 << -1 << -1 << QRect(30, 0, 30, RowHeight);
    QTest::addRow("pin and mark") << false << true << true << data << 30 << 0 << -1 << QRect(30, 0, 30, RowHeight);
    QTest::addRow("select and mark") << true << false << true << data << 30 << -1 << 0 << QRect(30, 0, 30, RowHeight);
    QTest::addRow("buttons only") << true << true << false << data << 30 << 0 << 1 << none;
    QTest::addRow("mark only") << false << false << true << data << 60 << -1 << -1 << QRect(0, 0, 60, RowHeight);
}

void tst_GridRowHeader::blockSlots()
{
    QFETCH(bool, select);
    QFETCH(bool, pin);
    QFETCH(bool, customization);
    QFETCH(int, kind);
    QFETCH(int, slotWidth);
    QFETCH(int, pinSlot);
    QFETCH(int, selectSlot);
    QFETCH(QRect, indicator);

    Fixture f(tableModel(4));
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.setOptions(select, pin, customization);
    GridTableRowHeaderPrimitive *header = f.addHeader(1, kind);
    QCOMPARE(header->hasQuickButtons(), select || pin);
    QCOMPARE(slotOf(header->rowFrozenButton(), slotWidth), pinSlot);
    QCOMPARE(slotOf(header->selectButton(), slotWidth), selectSlot);
    QCOMPARE(header->indicatorRect(), indicator);
    if (selectSlot >= 0)
        QCOMPARE(header->selectButton()->size(), header->selectButton()->sizeHint());
}

void tst_GridRowHeader::rowWithChildrenShowsNoPin()
{
    Fixture f(new SmallTreeModel);
    f.setOptions(true, true, true);
    // "a" has children, "c" has none.
    QCOMPARE(f.controller()->getGridRow(0).modelIndex(0).data().toString(), QStringLiteral("a"));
    QCOMPARE(f.controller()->getGridRow(2).modelIndex(0).data().toString(), QStringLiteral("c"));
    GridTableRowHeaderPrimitive *parentRow = f.addHeader(0, GridRowLayoutItem::DataRow);
    GridTableRowHeaderPrimitive *leafRow = f.addHeader(2, GridRowLayoutItem::DataRow);
    QVERIFY(!parentRow->rowFrozenButton()->visibility());
    QVERIFY(parentRow->selectButton()->visibility());
    QVERIFY(leafRow->rowFrozenButton()->visibility());
}

// The radio box is drawn through a pixmap of its own: around the circle the
// header shows through, whatever memory that pixmap was given.
void tst_GridRowHeader::radioBoxCornersShowTheHeader()
{
    Fixture f(tableModel(1));
    f.view->options()->setSelectionPolicy(GridViewOptions::RowSelection);
    f.setOptions(true, false, false);
    GridTableRowHeaderPrimitive *header = f.addHeader(0, GridRowLayoutItem::DataRow);
    Kavrin::GridTableQuickSelectButtonPrimitive *box = header->selectButton();
    QVERIFY(box->visibility());
    const QRect mark = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box->sizeHint(), box->boundedRect())
                           .translated(box->rect().topLeft());
    QVERIFY(mark.left() > 2);
    // Dirty memory of the pixmap's size, for the allocator to hand back.
    {
        QPixmap dirty(box->sizeHint());
        dirty.fill(Qt::red);
    }
    const QImage image = f.picture(header);
    for (const QPoint &corner : {mark.topLeft(), mark.topRight(), mark.bottomLeft(), mark.bottomRight()}) {
        const QRgb ground = image.pixel(mark.left() - 2, corner.y());
        QCOMPARE(QColor(image.pixel(corner)).name(), QColor(ground).name());
    }
}

void tst_GridRowHeader::selectBoxClicks_data()
{
    QTest::addColumn<GridViewOptions::SelectionPolicy>("policy");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QList<int>>("after");

    const auto multi = GridViewOptions::MultiRowSelection;
    const auto single = GridViewOptions::RowSelection;
    QTest::addRow("multi adds") << multi << QList<int>{0} << 2 << QList<int>({0, 2});
    QTest::addRow("multi removes") << multi << QList<int>({0, 2}) << 2 << QList<int>{0};
    QTest::addRow("single replaces") << single << QList<int>{0} << 2 << QList<int>{2};
    QTest::addRow("single clears") << single << QList<int>{2} << 2 << QList<int>{};
}

void tst_GridRowHeader::selectBoxClicks()
{
    QFETCH(GridViewOptions::SelectionPolicy, policy);
    QFETCH(QList<int>, before);
    QFETCH(int, clicked);
    QFETCH(QList<int>, after);

    Fixture f(tableModel(4));
    f.view->options()->setSelectionPolicy(policy);
    f.setOptions(true, false, false);
    f.view->deselectAll();
    for (int row : before)
        f.view->selectRow(row, Kavrin::SelectionOperator::Select);
    QCOMPARE(f.selectedRows(), before);
    for (int row = 0; row < 4; ++row)
        f.addHeader(row, GridRowLayoutItem::DataRow);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));

    Kavrin::GridTableQuickSelectButtonPrimitive *box = f.headers.at(clicked)->selectButton();
    QCOMPARE(box->isChecked(), before.contains(clicked));
    // Radio buttons in single-select views, check boxes otherwise.
    const Kavrin::GridCellMetrics &metrics = f.view->layout()->cellMetrics();
    QCOMPARE(box->sizeHint(), policy == GridViewOptions::RowSelection ? metrics.radioButtonSize : metrics.checkBoxSize);
    const QPoint at = Fixture::centre(box);
    QTest::mouseMove(f.viewport(), at);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(f.selectedRows(), after);
    QCOMPARE(box->isChecked(), after.contains(clicked));
}

void tst_GridRowHeader::pinButtonPinsAndUnpins()
{
    Fixture f(tableModel(5));
    f.setOptions(false, true, false);
    GridTableRowHeaderPrimitive *dataRow = f.addHeader(3, GridRowLayoutItem::DataRow);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QCOMPARE(f.controller()->getPinnedGridRowAtBeginningCount(), 0);

    QPoint at = Fixture::centre(dataRow->rowFrozenButton());
    QTest::mouseMove(f.viewport(), at);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(f.controller()->getPinnedGridRowAtBeginningCount(), 1);
    // The pinned row leads the grid now.
    const Kavrin::GridRow pinned = f.controller()->getGridRow(0);
    QVERIFY(pinned.isPinned());
    QCOMPARE(pinned.modelIndex(0).data().toInt(), 3);

    GridTableRowHeaderPrimitive *pinnedRow = f.addHeader(0, GridRowLayoutItem::PinnedRow);
    at = Fixture::centre(pinnedRow->rowFrozenButton());
    QTest::mouseMove(f.viewport(), at);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(f.controller()->getPinnedGridRowAtBeginningCount(), 0);
    QCOMPARE(f.controller()->getGridRow(3).modelIndex(0).data().toInt(), 3);

    // A press that leaves the button before the release pins nothing.
    at = Fixture::centre(dataRow->rowFrozenButton());
    QTest::mouseMove(f.viewport(), at);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(f.viewport(), at + QPoint(0, 3 * RowHeight));
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 3 * RowHeight));
    QCOMPARE(f.controller()->getPinnedGridRowAtBeginningCount(), 0);
}

void tst_GridRowHeader::focusMarkOnlyOnFocusedRow()
{
    // The pointer off the grid: a header under it, left there by another
    // test, would look hovered.
    QCursor::setPos(-10000, -10000);
    Fixture f(tableModel(4));
    f.setOptions(false, false, true);
    GridTableRowHeaderPrimitive *first = f.addHeader(0, GridRowLayoutItem::DataRow);
    GridTableRowHeaderPrimitive *second = f.addHeader(1, GridRowLayoutItem::DataRow);
    QVERIFY(f.view->setFocusedRowIndex(1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0)));
    // Items learn the focused row in a layout pass.
    f.engine->beginLayout(0, 0, 0, false);
    f.engine->endLayout();
    QVERIFY(second->item()->isFocused());
    const QImage focused = f.picture(second);
    const QImage plain = f.picture(first);
    QVERIFY(focused != plain);
    // The mark lies in the indicator's slot and nowhere else.
    const QRect mark = second->indicatorRect();
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (focused.pixel(x, y) != plain.pixel(x, y))
                QVERIFY2(mark.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // Without columns quick customization there is no mark at all.
    f.setOptions(false, false, false);
    second->updateLayout();
    first->updateLayout();
    QCOMPARE(f.picture(second), f.picture(first));
}

void tst_GridRowHeader::pinButtonGlyphFollowsAutoHide()
{
    Fixture f(tableModel(2));
    Kavrin::GridPinButtonPrimitive button(f.view->layout(), f.view);
    QCOMPARE(button.sizeHint(), Kavrin::kvr_DPIScaled(QSize(13, 13), f.viewport()));
    button.setRect(QRect(QPoint(0, 0), button.sizeHint()));
    f.view->options()->setFilterAutoHide(false);
    const QImage pinned = f.picture(&button);
    f.view->options()->setFilterAutoHide(true);
    const QImage autoHide = f.picture(&button);
    QVERIFY(pinned != autoHide);
    QImage blank(pinned.size(), pinned.format());
    blank.fill(Qt::white);
    QVERIFY(pinned != blank);
}

// Under the pointer the pin button frames itself on its header, and held it
// fills under a glyph that still reads, in the look's own colours.
void tst_GridRowHeader::pinButtonStatesRead()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    const auto restore = qScopeGuard([] { LookPixels::applyLook(LookPixels::FamilyLook); });
    Fixture f(tableModel(3));
    f.setOptions(false, true, false);
    GridTableRowHeaderPrimitive *header = f.addHeader(1, GridRowLayoutItem::DataRow);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    Kavrin::GraphicPrimitive *pin = header->rowFrozenButton();
    const QRect button = pin->rect();
    // Room beside the button for the header's own ground.
    QVERIFY(button.left() >= 2 && button.width() >= 8);
    auto settled = [&] {
        f.viewport()->repaint();
        if (!QTest::qWaitFor([&] { return header->fadeProgress() == 1.0; }, 5000))
            return QImage();
        return f.picture(header);
    };

    const QPoint at = Fixture::centre(pin);
    QTest::mouseMove(f.viewport(), at);
    QVERIFY(pin->isMouseOver());
    const QImage hovered = settled();
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(pin->isLeftButtonPressed());
    const QImage pressed = settled();
    const QPoint away(f.viewport()->width() - 2, f.viewport()->height() - 2);
    QTest::mouseMove(f.viewport(), away);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, away);
    QVERIFY(!hovered.isNull() && !pressed.isNull());

    // The frame on the header beside it.
    const int y = button.center().y();
    const QColor frame = hovered.pixelColor(button.left(), y);
    const QColor beside = hovered.pixelColor(button.left() - 2, y);
    QVERIFY2(Kavrin::kvr_contrastRatio(frame, beside) >= 3.0,
             qPrintable(QStringLiteral("frame %1 on %2").arg(frame.name(), beside.name())));
    // Inside the frame: the fill held apart from the hovered one, the glyph on each.
    const QRect inside = button.adjusted(1, 1, -2, -2);
    const QColor hoveredFill = LookPixels::commonestColour(hovered, inside);
    const QColor pressedFill = LookPixels::commonestColour(pressed, inside);
    QVERIFY2(Kavrin::kvr_contrastRatio(hoveredFill, pressedFill) >= 1.5,
             qPrintable(QStringLiteral("hovered %1, pressed %2").arg(hoveredFill.name(), pressedFill.name())));
    for (const QImage *image : {&hovered, &pressed}) {
        const double glyph = LookPixels::strongestContrast(*image, inside);
        QVERIFY2(glyph >= 3.0, qPrintable(QStringLiteral("glyph %1:1 %2").arg(glyph, 0, 'f', 2)
                                              .arg(image == &pressed ? "pressed" : "hovered")));
    }
}

void tst_GridRowHeader::rightPressOnCellKeepsSelection()
{
    // Cells of a table built by hand, as the cell tests build them.
    CellTest::Fixture f(6, 3);
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.view->deselectAll();
    f.view->selectRowRange(1, 3, Kavrin::SelectionOperator::Select);
    const Kavrin::GridModelController *controller = f.view->modelController();
    QWidget *viewport = f.control();

    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, f.centre(2, 1));
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(GridViewsTest::selectedRows(controller), QList<int>({1, 2, 3}));
    QVERIFY(!f.view->selectionTracker()->isKeepSelected());

    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, f.centre(5, 1));
    QCOMPARE(f.view->focusedRowIndex(), 5);
    QCOMPARE(GridViewsTest::selectedRows(controller), QList<int>{5});
}

void tst_GridRowHeader::editMarks()
{
    using Icons = Kavrin::GridThemeManager;
    LiveTable t(tableModel(4));
    t.view->options()->setNewRowPlace(Kavrin::AtEnd);
    QVERIFY(t.view->setCellFocus(1, 1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0)));
    t.layOut();
    GridTableRowHeaderPrimitive *edited = t.header(1, GridRowLayoutItem::DataRow);
    GridTableRowHeaderPrimitive *other = t.header(2, GridRowLayoutItem::DataRow);
    QVERIFY(edited && other);
    QVERIFY(!edited->indicatorRect().isEmpty());
    QCOMPARE(edited->size(), other->size());
    QCOMPARE(t.picture(edited), t.withMark(other, Icons::FocusRowIndicatorIcon));

    // Each state of the edit shows its own mark, and only on the edited row.
    QVERIFY(t.view->showEditor(Kavrin::GridEditor::F2Key));
    QVERIFY(t.view->isEditing() && !t.view->isModified());
    QCOMPARE(t.picture(edited), t.withMark(other, Icons::EditingRowIcon));

    // A change, not validated yet, shows the refused mark until a validation
    // (here a handler's) accepts it.
    QTest::keyClicks(t.grid.gridViewport(), QStringLiteral("x"));
    QVERIFY(t.view->isModified());
    QVERIFY(!t.view->activeEditor()->isValidated());
    QCOMPARE(t.picture(edited), t.withMark(other, Icons::EditingRowInvalidIcon));
    QObject::connect(t.view, &Kavrin::GridViewBase::editorValidating, t.view,
                     [](Kavrin::EditorValidationEventArgs *args) {
                         args->setValueValid(true);
                         args->setHandled(true);
                     });
    QVERIFY(t.view->validateEditor());
    QVERIFY(t.view->activeEditor()->isValidated());
    QCOMPARE(t.picture(edited), t.withMark(other, Icons::EditingRowValidIcon));
    t.view->hideEditor();
    QVERIFY(!t.view->isEditing());
    QCOMPARE(t.picture(edited), t.withMark(other, Icons::FocusRowIndicatorIcon));
}

void tst_GridRowHeader::gripSizesTheRow()
{
    LiveTable t(tableModel(6));
    GridTableRowHeaderPrimitive *header = t.header(2, GridRowLayoutItem::DataRow);
    QVERIFY(header);
    // Without row sizing there is no grip.
    QVERIFY(header->sizingGripRect().isEmpty());
    QVERIFY(!header->createDragDropObject(QPoint(header->width() / 2, header->height() - 1)));

    t.view->tableOptions()->setRowSizingEnabled(true);
    t.layOut();
    header = t.header(2, GridRowLayoutItem::DataRow);
    const int grip = Kavrin::kvr_DPIScaled(4, t.grid.gridViewport());
    QCOMPARE(header->sizingGripRect(), QRect(0, header->height() - grip, header->width(), grip));
    QVERIFY(!header->createDragDropObject(QPoint(header->width() / 2, 1)));
    {
        std::unique_ptr<Kavrin::GridDragDropObject> object(
            header->createDragDropObject(QPoint(header->width() / 2, header->height() - 1)));
        auto *sizing = qobject_cast<Kavrin::GridTableRowSizingObject *>(object.get());
        QVERIFY(sizing);
        QVERIFY(sizing->getImmediateStart());
        QCOMPARE(sizing->orientation(), int(Kavrin::GridTableRowSizingObject::HorizontalOrientation));
        QCOMPARE(sizing->row().modelIndex(0), header->item()->row().modelIndex(0));
    }

    // Dragged down by 15 pixels, the row grows by as much at once, and the
    // next row moves down with it; the control drives the object so.
    const int before = header->item()->rect().height();
    const int nextTop = t.header(3, GridRowLayoutItem::DataRow)->item()->rect().top();
    auto drag = [&](int rowIndex, int dy) {
        GridTableRowHeaderPrimitive *pressed = t.header(rowIndex, GridRowLayoutItem::DataRow);
        const QPoint local(pressed->width() / 2, pressed->height() - 1);
        std::unique_ptr<Kavrin::GridDragDropObject> object(pressed->createDragDropObject(local));
        QVERIFY(object);
        const QPoint press = pressed->mapToSite(local);
        object->beginEvent();
        QCOMPARE(object->acceptedCursor().shape(), Qt::SplitVCursor);
        object->moveEvent(press + QPoint(7, dy));
        object->acceptEvent();
        object->endEvent();
    };
    drag(2, 15);
    QCOMPARE(t.header(2, GridRowLayoutItem::DataRow)->item()->rect().height(), before + 15);
    QCOMPARE(t.header(3, GridRowLayoutItem::DataRow)->item()->rect().top(), nextTop + 15);
    // Kept through a new layout pass, and only for that row.
    t.layOut();
    QCOMPARE(t.header(2, GridRowLayoutItem::DataRow)->item()->rect().height(), before + 15);
    QCOMPARE(t.header(4, GridRowLayoutItem::DataRow)->item()->rect().height(), before);

    // Sized below its natural height, the row keeps that height.
    drag(2, -(before + 40));
    t.layOut();
    QCOMPARE(t.header(2, GridRowLayoutItem::DataRow)->item()->rect().height(), before);
}

void tst_GridRowHeader::widthFromOptions_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<bool>("customization");
    QTest::addRow("none") << false << false << false;
    QTest::addRow("select box") << true << false << false;
    QTest::addRow("pin") << false << true << false;
    QTest::addRow("marks") << false << false << true;
    QTest::addRow("all three") << true << true << true;
}

void tst_GridRowHeader::widthFromOptions()
{
    QFETCH(bool, select);
    QFETCH(bool, pin);
    QFETCH(bool, customization);

    // The options alone give the header its width; the corner button above takes the same.
    LiveTable t(tableModel(4));
    t.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    t.view->tableOptions()->setColumnsQuickCustomization(customization);
    t.view->tableOptions()->setRowsQuickSelection(select);
    t.view->tableOptions()->setRowFrozenButtonVisible(pin);
    t.layOut();
    QCOMPARE(t.view->layout()->headerPanelGP()->quickButton()->width(), t.view->layout()->rowHeaderWidth());
    GridTableRowHeaderPrimitive *header = t.header(1, GridRowLayoutItem::DataRow);
    QVERIFY(header);
    const int width = t.view->layout()->rowHeaderWidth();
    const bool any = select || pin || customization;
    QCOMPARE(width > 0, any);
    QCOMPARE(header->visibility(), any);
    // Cells and column headers start where the header ends.
    const Kavrin::GraphicPrimitive *dataRow = header->item()->dataRowGP();
    QCOMPARE(dataRow->rect().left(), width);
    QCOMPARE(t.view->layout()->columnPrimitive(t.view->getColumn(0))->rect().left(), width);
    if (!any)
        return;
    QCOMPARE(header->rect(), QRect(0, header->item()->rect().top(), width, header->item()->rect().height()));
    // Each button it shows gets its full size, inside the header, apart.
    const QRect pinRect = header->rowFrozenButton()->rect();
    const QRect boxRect = header->selectButton()->rect();
    QCOMPARE(header->rowFrozenButton()->visibility(), pin);
    QCOMPARE(header->selectButton()->visibility(), select);
    // The pin's square may overhang a short row, never the header's width.
    if (pin)
        QVERIFY(pinRect.left() >= 0 && pinRect.right() < width);
    if (select) {
        QCOMPARE(boxRect.size(), header->selectButton()->sizeHint());
        QVERIFY(QRect(0, 0, width, header->height()).contains(boxRect));
    }
    if (pin && select)
        QVERIFY(!pinRect.intersects(boxRect));
    if (customization)
        QVERIFY(!header->indicatorRect().isEmpty());

    // Wider at a larger zoom, and gone once every option is off again.
    t.view->options()->setZoomFactor(2.0);
    t.layOut();
    QVERIFY(t.view->layout()->rowHeaderWidth() > width);
    t.view->options()->setZoomFactor(1.0);
    t.view->tableOptions()->setColumnsQuickCustomization(false);
    t.view->tableOptions()->setRowsQuickSelection(false);
    t.view->tableOptions()->setRowFrozenButtonVisible(false);
    t.layOut();
    QCOMPARE(t.view->layout()->rowHeaderWidth(), 0);
    QVERIFY(!t.header(1, GridRowLayoutItem::DataRow)->visibility());
}

void tst_GridRowHeader::newRowMarks()
{
    using Icons = Kavrin::GridThemeManager;
    LiveTable t(tableModel(3));
    t.view->options()->setNewRowPlace(Kavrin::AtEnd);
    QVERIFY(t.view->setFocusedRowIndex(1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0)));
    t.layOut();
    const int width = t.view->layout()->rowHeaderWidth();
    QVERIFY(width > 0);

    // The line that adds a row carries its own mark in its header part.
    Kavrin::GridNewRowPrimitive *line = t.view->layout()->rowsGP()->newRowGP();
    QVERIFY(line && line->visibility());
    const QRect lineHeader(0, 0, width, line->height());
    QVERIFY(t.showsIcon(t.picture(line), lineHeader, Icons::NewRowIcon, 11));

    // A click on the line opens the new row: its header shows the edit mark,
    // and the data row that had the focus shows none.
    const QPoint at = line->mapToSite(QPoint(width + 40, line->height() / 2));
    QTest::mouseMove(t.viewport(), at);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(t.view->modelController()->isNewRowMode());
    t.layOut();
    GridTableRowHeaderPrimitive *added = t.header(-1, GridRowLayoutItem::NewRow);
    QVERIFY(added && added->visibility());
    QVERIFY(!added->indicatorRect().isEmpty());
    GridTableRowHeaderPrimitive *before = t.header(1, GridRowLayoutItem::DataRow);
    GridTableRowHeaderPrimitive *other = t.header(2, GridRowLayoutItem::DataRow);
    QCOMPARE(t.picture(before), t.picture(other));
    const Icons::IconKind editing = t.view->isEditing() ? Icons::EditingRowIcon : Icons::FocusRowIndicatorIcon;
    QVERIFY(t.showsIcon(t.picture(added), added->indicatorRect(), editing, 11));

    // Escape drops the untouched row; the focused data row shows its mark again.
    QTest::keyClick(t.viewport(), Qt::Key_Escape);
    QTest::keyClick(t.viewport(), Qt::Key_Escape);
    QVERIFY(!t.view->modelController()->isNewRowMode());
    t.layOut();
    GridTableRowHeaderPrimitive *focused = t.header(t.view->focusedRowIndex(), GridRowLayoutItem::DataRow);
    QVERIFY(focused);
    QVERIFY(t.showsIcon(t.picture(focused), focused->indicatorRect(), Icons::FocusRowIndicatorIcon, 11));
}

void tst_GridRowHeader::gripDraggedWithMouse_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 2") << 2.0;
}

// The row follows the pointer while it moves; the height is kept unzoomed,
// so that a zoomed row sized by an odd step keeps its half pixel.
void tst_GridRowHeader::gripDraggedWithMouse()
{
    QFETCH(double, zoom);
    LiveTable t(tableModel(6));
    t.view->tableOptions()->setRowSizingEnabled(true);
    t.view->options()->setZoomFactor(zoom);
    t.layOut();
    GridTableRowHeaderPrimitive *header = t.header(2, GridRowLayoutItem::DataRow);
    QVERIFY(header && header->visibility());
    QVERIFY(!header->sizingGripRect().isEmpty());
    const int before = header->item()->rect().height();
    const int nextTop = t.header(3, GridRowLayoutItem::DataRow)->item()->rect().top();
    const Kavrin::GridRow row = header->item()->row();

    // Over the grip the pointer offers to size; over the rest it does not.
    const QPoint grip = header->mapToSite(QPoint(header->width() / 2, header->height() - 1));
    QTest::mouseMove(t.viewport(), grip - QPoint(0, header->height() / 2));
    QVERIFY(t.viewport()->cursor().shape() != Qt::SplitVCursor);
    QTest::mouseMove(t.viewport(), grip);
    QCOMPARE(t.viewport()->cursor().shape(), Qt::SplitVCursor);

    QTest::mousePress(t.viewport(), Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(t.viewport(), grip + QPoint(3, 8));
    QTest::mouseMove(t.viewport(), grip + QPoint(5, 15));
    // Live: the row has its new height before the release.
    QCOMPARE(t.header(2, GridRowLayoutItem::DataRow)->item()->rect().height(), before + 15);
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(5, 15));
    t.layOut();
    QCOMPARE(t.header(2, GridRowLayoutItem::DataRow)->item()->rect().height(), before + 15);
    QCOMPARE(t.header(3, GridRowLayoutItem::DataRow)->item()->rect().top(), nextTop + 15);
    QCOMPARE(t.view->layout()->getRowValue(row, Kavrin::GridViewPrimitiveBase::RowHeightValue).toDouble(),
             (before + 15) / zoom);
    // The press sized the row; it did not move the focus to it.
    QVERIFY(t.view->focusedRowIndex() != 2);
}

QTEST_MAIN(tst_GridRowHeader)
#include "tst_gridrowheader.moc"
