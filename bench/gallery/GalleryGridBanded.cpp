// A banded table: bands nested two deep over the columns, and inside the
// bands columns standing in two rows, one of them spanning both; plain, at
// zoom 1.5 with a hovered band header, without the band rows, and turned by
// a quarter (records left to right); under each application style and
// theme, the strips one under the other in one picture per look.
#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/primitives/GridTableBandPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QCursor>
#include <QStandardItemModel>
#include <QTest>

#include <cstdio>

#include <functional>
#include <vector>

using namespace Kavrin;

namespace {

QStandardItemModel *makeOrders()
{
    auto *model = new QStandardItemModel(0, 6);
    model->setHorizontalHeaderLabels({QStringLiteral("Customer"), QStringLiteral("City"), QStringLiteral("Country"),
                                      QStringLiteral("Product"), QStringLiteral("Quantity"), QStringLiteral("Price")});
    const struct
    {
        const char *customer;
        const char *city;
        const char *country;
        const char *product;
        int quantity;
        int price;
    } orders[] = {{"Adler", "Porto", "Portugal", "Desk", 2, 340},
                  {"Berg", "Turku", "Finland", "Lamp", 5, 45},
                  {"Costa", "Lyon", "France", "Chair", 4, 120},
                  {"Duval", "Porto", "Portugal", "Shelf", 1, 210}};
    for (const auto &order : orders) {
        auto *quantity = new QStandardItem;
        quantity->setData(order.quantity, Qt::DisplayRole);
        auto *price = new QStandardItem;
        price->setData(order.price, Qt::DisplayRole);
        model->appendRow({new QStandardItem(QString::fromLatin1(order.customer)),
                          new QStandardItem(QString::fromLatin1(order.city)),
                          new QStandardItem(QString::fromLatin1(order.country)),
                          new QStandardItem(QString::fromLatin1(order.product)), quantity, price});
    }
    return model;
}

// "Customer" over "Who" (the customer's name spanning two rows) and "Where"
// (city above country); "Order" holds the product above quantity and price.
struct Banded : VhGallery::GridStrip
{
    Banded(Grid::GridViewType type, const QSize &size)
        : VhGallery::GridStrip(makeOrders(), size, type)
    {
        banded = static_cast<GridBandedTableView *>(view);
        GridTableBand *customer = banded->getBand(0);
        customer->setCaption(QStringLiteral("Customer"));
        GridTableBand *who = banded->addBand(QStringLiteral("Who"));
        GridTableBand *where = banded->addBand(QStringLiteral("Where"));
        banded->addBand(QStringLiteral("Order"));
        who->setBandIndex(0);
        where->setBandIndex(0);
        for (int index = 0; index < 6; ++index)
            column(index)->setBandIndex(index == 0 ? 1 : index < 3 ? 2 : 3);
        column(0)->setRowSpan(2);
        column(2)->setRowIndex(1);
        column(4)->setRowIndex(1);
        column(5)->setRowIndex(1);
        // Turned, a width is that of a whole level: the defaults fit there.
        if (type == Grid::BandedTableView) {
            who->setWidth(90);
            where->setWidth(110);
            banded->getBand(3)->setWidth(200);
        }
    }
    GridBandedTableColumn *column(int index) const
    {
        return static_cast<GridBandedTableColumn *>(banded->getColumn(index));
    }
    GridBandedTableView *banded = nullptr;
};

struct Kind
{
    const char *caption;
    Grid::GridViewType type;
    QSize size;
    std::function<void(Banded &)> stage;
};

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> list = {
        {"Nested bands over columns in two rows", Grid::BandedTableView, QSize(520, 230), [](Banded &) {}},
        {"At zoom 1.5, the pointer over \"Where\"", Grid::BandedTableView, QSize(720, 330),
         [](Banded &b) {
             b.view->options()->setZoomIndicatorActive(false);
             b.view->options()->setZoomFactor(1.5);
             b.lay();
             // Through the window, as the platform hands it over; the header
             // fades into its hovered look.
             const GridTableBandPrimitive *where = b.banded->getBand(2)->columnGP();
             // A move to where the pointer already is (the last look's)
             // reaches nobody: it comes from the corner.
             QTest::mouseMove(b.grid.windowHandle(), QPoint(1, 1));
             const QPoint over = b.grid.viewport()->mapTo(&b.grid, b.centre(where));
             // The grid looks where the pointer is again after each layout:
             // the cursor goes there too, or the next layout drops the hover.
             QCursor::setPos(b.grid.mapToGlobal(over));
             QTest::mouseMove(b.grid.windowHandle(), over);
             if (!QTest::qWaitFor([where] { return where->isMouseOver() && where->fadeProgress() >= 1.0; }, 5000))
                 std::fprintf(stderr, "vh-gallery: banded: the hovered band never settled\n");
         }},
        {"Band rows hidden, the columns' rows kept", Grid::BandedTableView, QSize(520, 190),
         [](Banded &b) { b.banded->bandedOptions()->setBandsHeader(false); }},
        // Wide enough for the first record whole beside the captions in every
        // look: the studio themes' captions take more room than the family's.
        {"Turned: bands and columns at the left", Grid::BandedTableViewVertical, QSize(580, 250),
         [](Banded &) {}},
    };
    return list;
}

void paintGridBanded(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        VhGallery::Strips strips;
        for (const Kind &kind : kinds()) {
            Banded table(kind.type, kind.size);
            kind.stage(table);
            table.lay();
            strips.emplace_back(QString::fromLatin1(kind.caption), table.picture());
        }
        g.save(QStringLiteral("grid"), QStringLiteral("banded"), state, VhGallery::stripSheet(strips));
    });
}

} // namespace

VH_GALLERY_AREA(718, "grid", paintGridBanded);
