#include "GalleryGridTable.h"

#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <utility>

using namespace Kavrin;

namespace VhGallery {

GridStrip::GridStrip(QAbstractItemModel *model, const QSize &size, Grid::GridViewType type)
{
    grid.setPalette(QApplication::palette());
    grid.setViewType(type);
    view = static_cast<GridTableView *>(grid.rootView());
    model->setParent(&grid);
    view->setModel(model);
    grid.resize(size);
}

GridStrip::~GridStrip()
{
    // A press left held ends here: the next grid starts with no button down.
    if (pressedAt.x() >= 0)
        QTest::mouseRelease(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, pressedAt);
    view->setModel(nullptr);
}

GridColumn *GridStrip::column(int index) const
{
    return qobject_cast<GridColumn *>(view->getColumn(index));
}

// The grid right-aligns every column by default, as numbers want; the
// gallery's text columns say their own alignment, as an application would:
// a column whose first value is a text that is no number reads from the left.
void alignTextColumns(GridViewBase *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model || model->rowCount() == 0)
        return;
    const Qt::Alignment numbers = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
        if (!column || column->textAlignment() != numbers || column->modelColumn() < 0
            || column->modelColumn() >= model->columnCount())
            continue;
        const QVariant value = model->index(0, column->modelColumn()).data(Qt::EditRole);
        bool number = false;
        value.toString().toDouble(&number);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty() && !number)
            column->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void layGrid(GridBase &grid, GridViewBase *view)
{
    alignTextColumns(view);
    grid.show();
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);
    QCoreApplication::processEvents();
}

QImage gridPicture(GridBase &grid)
{
    const auto paint = [&grid] {
        QCoreApplication::processEvents();
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        grid.render(&image);
        return image;
    };
    // A change of state starts its fade when it is first painted, and the
    // fade shows the picture it started with until its timer steps: the
    // picture is taken once two paints agree (a fade ends at its first step
    // on the gallery's clock), not whenever the timer happened to come.
    QImage image = paint();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(5);
        QImage again = paint();
        if (again == image)
            break;
        image = std::move(again);
    }
    return image;
}

void GridStrip::lay()
{
    layGrid(grid, view);
}

QPoint GridStrip::at(const GraphicPrimitive *primitive, int dx, int dy) const
{
    return grid.viewport()->mapFromGlobal(primitive->mapToGlobal(QPoint(dx, dy)));
}

QPoint GridStrip::centre(const GraphicPrimitive *primitive) const
{
    return at(primitive, primitive->width() / 2, primitive->height() / 2);
}

// Through the window, as the platform hands them over: the application's
// button state follows, so that a press outlasts the control's check for a
// release that never came (which would end it whenever that check came first).
void GridStrip::send(QEvent::Type type, const QPoint &point)
{
    QWindow *window = grid.windowHandle();
    const QPoint at = grid.viewport()->mapTo(&grid, point);
    if (type == QEvent::MouseButtonPress) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        pressedAt = at;
    } else if (type == QEvent::MouseButtonRelease) {
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
        pressedAt = QPoint(-1, -1);
    } else {
        QTest::mouseMove(window, at);
    }
    QCoreApplication::processEvents();
}

GridTableRowHeaderPrimitive *GridStrip::rowHeader(int rowIndex) const
{
    const QList<GridRowLayoutItem *> items = view->layout()->rowsLayoutEngine()->slotItems();
    for (GridRowLayoutItem *item : items) {
        if (item && item->isRecordRow() && item->rowIndex() == rowIndex)
            return static_cast<GridTableRowHeaderPrimitive *>(item->rowHeaderGP());
    }
    return nullptr;
}

QImage GridStrip::picture()
{
    return gridPicture(grid);
}

QImage stripSheet(const Strips &strips)
{
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    const int line = QFontMetrics(font).height() + 6;
    int width = 0;
    int height = 8;
    for (const auto &strip : strips) {
        width = std::max(width, strip.second.width());
        height += line + strip.second.height() + 8;
    }
    QImage image(width + 16, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    int y = 8;
    for (const auto &[caption, strip] : strips) {
        painter.drawText(QRect(8, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, caption);
        y += line;
        painter.drawImage(8, y, strip);
        y += strip.height() + 8;
    }
    return image;
}

} // namespace VhGallery
