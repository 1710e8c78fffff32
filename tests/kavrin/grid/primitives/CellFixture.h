/*
 * Builds one table view over a filled model and puts cells on it at fixed places, so that a test
 * can address a cell by row and column without a layout pass. The constructor sets the style,
 * fills the model, fetches the table view and then calls addRow once per model row; the three
 * lists grow together, one entry per call. Tests take cells from those lists, point at them
 * through centre and control, or render them through picture. Tool buttons drawn on the way leave
 * their states in the style.
 */
#pragma once

// A table grid with a small model and rows of table cells built by hand: a
// test engine hands out row items, each row is a plain primitive on top of
// the view's layout with one cell per column, so that the cells' own
// behaviour is seen apart from the table's rows.

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

namespace CellTest {

// Model flags may carry a bit of the application's own.
class FlagsModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = QStandardItemModel::flags(index);
        // An unset hiddenValue equals an invalid index, so the validity check keeps the extra bit
        // off the invisible root. Until a test sets hiddenValue, no cell carries the bit.
        if (index.isValid() && index == hiddenValue)
            result |= Qt::ItemFlags(0x10000);
        return result;
    }
    // Being persistent, the index follows its cell when rows or columns are inserted or removed
    // before it.
    QPersistentModelIndex hiddenValue;
};

class Item : public Kavrin::GridRowLayoutItem
{
public:
    using GridRowLayoutItem::GridRowLayoutItem;
    void addColumn(Kavrin::GridColumnBase *) override {}
    void removeColumn(Kavrin::GridColumnBase *) override {}
    void createDataRow() override {}
    void createGroupRow() override {}
    void createGroupFooter() override {}
};

// Refuses rows in placeRow, so no geometry comes from the engine; addRow sets the rectangles
// itself.
class Engine : public Kavrin::GridRowsLayoutEngine
{
public:
    using GridRowsLayoutEngine::GridRowsLayoutEngine;
    void removeColumnCells(Kavrin::GridColumnBase *) override {}
    void updateColumnCells(Kavrin::GridColumnBase *) override {}
    Kavrin::GridRowLayoutItem *createItem() override { return new Item(this); }
    bool placeRow(const Kavrin::GridRow &, bool, int, QRect *) override { return false; }
};

// Tool buttons of a fixed width, and the state of every one drawn.
class ButtonStyle : public QProxyStyle
{
public:
    ButtonStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // Answered without the base style, so no margins of Fusion are added: contents of 30 by 16
        // give 8 by 16.
        if (type == CT_ToolButton)
            return QSize(ButtonWidth, size.height());
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control == CC_ToolButton)
            buttonStates.append(option->state);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    static constexpr int ButtonWidth = 8;
    // Mutable because drawing is const. Nothing here clears the list, so a test interested in one
    // paint has to clear it or count from its present size.
    mutable QList<QStyle::State> buttonStates;
};

constexpr int RowHeight = 20;
constexpr int CellWidth = 80;

struct Fixture
{
    // The model becomes a child of grid, which is declared before it and so already exists. The
    // tester is declared after the model it watches and, as members go in reverse order, is gone
    // before grid deletes the model.
    explicit Fixture(int rows = 4, int columns = 3)
        : model(new FlagsModel(rows, columns, &grid)),
          tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        style = std::make_unique<ButtonStyle>();
        // A widget does not take ownership of its style, so the fixture keeps it.
        grid.setStyle(style.get());
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                model->setItem(row, column, new QStandardItem(QStringLiteral("%1,%2").arg(row).arg(column)));
        }
        grid.resize(400, 300);
        grid.setViewType(Kavrin::Grid::TableView);
        view = grid.rootView();
        // The model has to be set before rows are added, because addRow makes one cell per column
        // the view has at that moment.
        view->setModel(model);
        engine = std::make_unique<Engine>(view, nullptr);
        for (int row = 0; row < rows; ++row)
            addRow(row);
    }
    ~Fixture()
    {
        // Rows before the items they show, items before the view.
        qDeleteAll(rowPrimitives);
        qDeleteAll(items);
    }

    // Stacks the new row below those already there, whatever its index: the third call puts it at
    // y = 2 * 20 = 40. A negative index gives an item that is not bound to a data row.
    void addRow(int rowIndex)
    {
        auto *item = new Item(engine.get());
        item->setRow(rowIndex, rowIndex < 0 ? Kavrin::GridRowLayoutItem::Unbound : Kavrin::GridRowLayoutItem::DataRow);
        auto *rowPrimitive = new Kavrin::GraphicPrimitive(view->layout());
        rowPrimitive->setRect(QRect(0, int(rowPrimitives.size()) * RowHeight, CellWidth * view->getColumnCount(),
                                    RowHeight));
        QList<Kavrin::GridTableCellPrimitive *> rowCells;
        for (int column = 0; column < view->getColumnCount(); ++column) {
            auto *cell = new Kavrin::GridTableCellPrimitive(view, rowPrimitive, item, view->getColumn(column));
            cell->setRect(QRect(column * CellWidth, 0, CellWidth, RowHeight));
            cell->setVisibility(true);
            rowCells.append(cell);
        }
        items.append(item);
        rowPrimitives.append(rowPrimitive);
        cells.append(rowCells);
    }
    Kavrin::GraphicControl *control() const { return grid.gridViewport(); }
    // Null if the view's column is not a GridTableColumn.
    Kavrin::GridTableColumn *column(int index) const
    {
        return qobject_cast<Kavrin::GridTableColumn *>(view->getColumn(index));
    }
    void focusCell(int row, int column)
    {
        view->setCellFocus(row, column, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0));
    }
    // The centre of a cell in the viewport.
    QPoint centre(int row, int column) const
    {
        // Here row is the place in the stack, not the item's row index. Cell (1, 2) has its centre
        // at x = 2 * 80 + 40 = 200 and y = 1 * 20 + 10 = 30, shifted by where the layout's origin
        // lies in the viewport.
        return QPoint(column * CellWidth + CellWidth / 2, row * RowHeight + RowHeight / 2)
               + view->layout()->mapToSite(QPoint());
    }
    // A picture of one cell as it paints itself.
    QImage picture(Kavrin::GridTableCellPrimitive *cell) const
    {
        QImage image(cell->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        cell->print(painter);
        return image;
    }

    Kavrin::Grid grid;
    std::unique_ptr<ButtonStyle> style;
    FlagsModel *model;
    QAbstractItemModelTester tester;
    Kavrin::GridViewBase *view = nullptr;
    std::unique_ptr<Engine> engine;
    QList<Item *> items;
    QList<Kavrin::GraphicPrimitive *> rowPrimitives;
    QList<QList<Kavrin::GridTableCellPrimitive *>> cells;
};

} // namespace CellTest
