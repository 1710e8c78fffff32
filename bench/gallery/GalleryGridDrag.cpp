// A column header in mid-drag, under each application style and theme: the
// header's image follows the pointer and two arrows mark the place it would
// go, in a table (above and below the header), a vertical table (at its
// sides) and a banded view (a new row of columns below a header). Image and
// arrows are windows of their own: they are painted where they stand, over
// and beside the grid.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/primitives/ColumnArrowWidget.h"
#include "kavrin/grid/primitives/DragColumnWidget.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QWindow>

#include <cstdio>

using namespace Kavrin;

namespace {

QStandardItemModel *makeModel()
{
    auto *model = new QStandardItemModel(3, 4);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City"), QStringLiteral("Since")});
    const char *cells[3][4] = {{"Adler", "Design", "Porto", "2014"},
                               {"Berg", "Build", "Turku", "2019"},
                               {"Costa", "Design", "Lyon", "2011"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            model->setItem(row, column, new QStandardItem(QString::fromLatin1(cells[row][column])));
    }
    return model;
}

// Where the pointer rests on the target header, by its own size.
struct Scene
{
    const char *caption;
    Grid::GridViewType type;
    QSize size;
    int dragged;
    int target;
    // The point on the target header, as fractions of its width and height.
    double fx;
    double fy;
};

// The grid with the windows of the drag painted where they stand.
QImage dragPicture(Grid &grid, const GridTableDragColumnObject *drag)
{
    QList<const QWidget *> windows{drag->dragWidget()};
    for (const QWidget *arrow : {static_cast<const QWidget *>(drag->topArrow()), static_cast<const QWidget *>(drag->bottomArrow()),
                                 static_cast<const QWidget *>(drag->leftArrow()), static_cast<const QWidget *>(drag->rightArrow())}) {
        if (arrow->isVisible())
            windows.append(arrow);
    }
    const QPoint origin = grid.mapToGlobal(QPoint(0, 0));
    QRect bounds(QPoint(0, 0), grid.size());
    for (const QWidget *window : windows)
        bounds |= window->geometry().translated(-origin);
    const QPoint shift = -bounds.topLeft() + QPoint(8, 8);
    QImage image(bounds.size() + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawImage(shift, VhGallery::gridPicture(grid));
    for (const QWidget *window : windows) {
        QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        const_cast<QWidget *>(window)->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.setOpacity(window->windowOpacity());
        painter.drawImage(window->geometry().topLeft() - origin + shift, picture);
    }
    return image;
}

void paintGridDrag(VhGallery::Gallery &g)
{
    // High enough for the three rows under every look: the studio themes'
    // rows and headers are taller than the family's.
    const Scene scenes[] = {
        {"Team dragged onto the right half of Since", Grid::TableView, QSize(520, 160), 1, 3, 0.75, 0.5},
        {"Since dragged onto the upper half of Name, vertical", Grid::TableViewVertical, QSize(360, 200), 3, 0, 0.5,
         0.3},
        {"Name dragged onto the bottom of City: a new row of columns", Grid::BandedTableView, QSize(520, 190), 0, 2,
         0.5, 0.95},
    };
    VhGallery::forEachLook([&](const QString &state) {
        VhGallery::Strips strips;
        for (const Scene &scene : scenes) {
            Grid grid;
            grid.setPalette(QApplication::palette());
            grid.resize(scene.size);
            grid.setViewType(scene.type);
            auto *view = static_cast<GridTableView *>(grid.rootView());
            QStandardItemModel *model = makeModel();
            model->setParent(&grid);
            view->setModel(model);
            for (int i = 0; i < view->getColumnCount(); ++i)
                view->getColumn(i)->setWidth(110);
            VhGallery::layGrid(grid, view);
            GridTableHeaderPanelPrimitive *panel = view->layout()->headerPanelGP();
            const GridColumnPrimitive *from = panel->getColumnPrimitive(view->getColumn(scene.dragged));
            const GridColumnPrimitive *to = panel->getColumnPrimitive(view->getColumn(scene.target));
            QWindow *window = grid.windowHandle();
            const auto inWindow = [&](const GraphicPrimitive *p, const QPoint &local) {
                return grid.gridViewport()->mapTo(&grid, p->mapToSite(local));
            };
            const QPoint press = inWindow(from, QPoint(from->width() / 2, from->height() / 2));
            const QPoint target = inWindow(to, QPoint(int(to->width() * scene.fx), int(to->height() * scene.fy)));
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
            QTest::mouseMove(window, target);
            auto *drag = qobject_cast<GridTableDragColumnObject *>(grid.gridViewport()->getDragDropObject());
            if (!drag || !drag->isAccepted()) {
                std::fprintf(stderr, "vh-gallery: drag: \"%s\" could not be staged\n", scene.caption);
                g.fail();
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, target);
                continue;
            }
            strips.emplace_back(QString::fromLatin1(scene.caption), dragPicture(grid, drag));
            // Back where it came from: the drop changes nothing.
            QTest::mouseMove(window, press);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, press);
            QCoreApplication::processEvents();
            view->setModel(nullptr);
        }
        g.save(QStringLiteral("grid"), QStringLiteral("drag"), state, VhGallery::stripSheet(strips));
    });
}

} // namespace

VH_GALLERY_AREA(721, "grid", paintGridDrag);
