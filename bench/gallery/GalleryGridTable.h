// A grid view for the gallery's pictures: shown, laid out, driven with mouse
// events as a user would drive it and painted as one strip; and the sheet
// that stacks captioned strips one under the other.
#pragma once

#include "kavrin/grid/views/Grid.h"

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QString>

#include <utility>
#include <vector>

class QAbstractItemModel;

namespace Kavrin {
class GraphicPrimitive;
class GridBase;
class GridColumn;
class GridTableRowHeaderPrimitive;
class GridTableView;
class GridViewBase;
} // namespace Kavrin

namespace VhGallery {

// Shows a grid of any kind and lays out its headers and rows.
// Text columns read from the left, numbers from the right (the grid's default).
void alignTextColumns(Kavrin::GridViewBase *view);
void layGrid(Kavrin::GridBase &grid, Kavrin::GridViewBase *view);
// What the grid shows once pending events are handled, on a transparent ground.
QImage gridPicture(Kavrin::GridBase &grid);

class GridStrip
{
public:
    // The grid takes the model.
    GridStrip(QAbstractItemModel *model, const QSize &size, Kavrin::Grid::GridViewType type = Kavrin::Grid::TableView);
    ~GridStrip();

    Kavrin::GridColumn *column(int index) const;
    // Shows the grid and lays out its headers and rows.
    void lay();
    // The viewport point at (dx, dy) from the primitive's top-left corner.
    QPoint at(const Kavrin::GraphicPrimitive *primitive, int dx, int dy) const;
    QPoint centre(const Kavrin::GraphicPrimitive *primitive) const;
    // A move, or a press or release of the left button, at a viewport point.
    void send(QEvent::Type type, const QPoint &point);
    // The row header the last layout pass placed for a data or pinned row.
    Kavrin::GridTableRowHeaderPrimitive *rowHeader(int rowIndex) const;
    QImage picture();

    Kavrin::Grid grid;
    Kavrin::GridTableView *view = nullptr;

private:
    QPoint pressedAt{-1, -1};
};

using Strips = std::vector<std::pair<QString, QImage>>;
// The strips on the look's window colour, each with its caption above it.
QImage stripSheet(const Strips &strips);

} // namespace VhGallery
