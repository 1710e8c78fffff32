// The group-by box and the field chooser: the box with its hint, the box
// grouped three levels deep as a staircase, narrow boxes whose tabs push the
// tools under them and wrap onto a second line, and the field chooser open over
// a table view and over a banded view (bands on the left), under each
// application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QStandardItemModel>

using namespace Kavrin;

namespace {

// Each region has two stores, and products recur across them, so grouping by the first three
// columns gives groups inside groups. The quantities and prices are stored as text like the rest.
QStandardItemModel *makeOrders()
{
    auto *model = new QStandardItemModel(0, 5);
    model->setHorizontalHeaderLabels({QStringLiteral("Region"), QStringLiteral("Store"), QStringLiteral("Product"),
                                      QStringLiteral("Quantity"), QStringLiteral("Price")});
    const char *const rows[][5] = {{"North", "Harbour", "Tea", "12", "3.40"},
                                   {"North", "Harbour", "Coffee", "7", "5.10"},
                                   {"North", "Market", "Tea", "3", "3.40"},
                                   {"South", "Station", "Cocoa", "9", "4.25"},
                                   {"South", "Station", "Tea", "15", "3.40"},
                                   {"South", "Bridge", "Coffee", "4", "5.10"}};
    for (const auto &row : rows) {
        QList<QStandardItem *> items;
        for (const char *text : row)
            items << new QStandardItem(QString::fromLatin1(text));
        model->appendRow(items);
    }
    return model;
}

// Each block builds a strip, changes it, lays it out and keeps only its picture, so that every
// grid is gone before the next is made. The four pictures with their captions are then joined into
// one sheet.
void paintBox(VhGallery::Gallery &g, const QString &state)
{
    VhGallery::Strips strips;
    {
        VhGallery::GridStrip strip(makeOrders(), QSize(620, 200));
        strip.lay();
        strips.emplace_back(QStringLiteral("Nothing grouped: the hint"), strip.picture());
    }
    {
        VhGallery::GridStrip strip(makeOrders(), QSize(620, 300));
        // Column and group level run together: Region is level 0, Store level 1 and Product level
        // 2. The grouping has to be set before lay(), or the picture would miss it.
        for (int level = 0; level < 3; ++level)
            strip.column(level)->setGroupIndex(level);
        strip.lay();
        strips.emplace_back(QStringLiteral("Grouped three levels deep"), strip.picture());
    }
    {
        // Tabs that reach the tool buttons push them out.
        VhGallery::GridStrip strip(makeOrders(), QSize(420, 200));
        // The same three levels as above at a width of 420 instead of 620, so the difference in
        // the tools' place comes from the width.
        for (int level = 0; level < 3; ++level)
            strip.column(level)->setGroupIndex(level);
        strip.lay();
        strips.emplace_back(QStringLiteral("Narrow: the tabs reach the tools"), strip.picture());
    }
    {
        VhGallery::GridStrip strip(makeOrders(), QSize(300, 260));
        // The fourth level adds Quantity, and at a width of 300 the tabs no longer fit on one
        // line.
        for (int level = 0; level < 4; ++level)
            strip.column(level)->setGroupIndex(level);
        strip.lay();
        strips.emplace_back(QStringLiteral("Narrower: four tabs on two lines"), strip.picture());
    }
    g.save(QStringLiteral("grid"), QStringLiteral("group-by-box"), state, VhGallery::stripSheet(strips));
}

// Works like paintBox(), one block per strip, but hides columns or bands before the chooser is
// opened.
void paintChooser(VhGallery::Gallery &g, const QString &state)
{
    VhGallery::Strips strips;
    {
        VhGallery::GridStrip strip(makeOrders(), QSize(620, 280));
        // Store is hidden here and Quantity on the next line, which gives the chooser two entries.
        strip.column(1)->setVisible(false);
        strip.column(3)->setVisible(false);
        strip.view->showFieldChooser();
        strip.lay();
        strips.emplace_back(QStringLiteral("Table view: two hidden columns"), strip.picture());
    }
    {
        VhGallery::GridStrip strip(makeOrders(), QSize(620, 280));
        // No column is hidden in this strip, so the chooser has nothing to list and shows its
        // hint.
        strip.view->showFieldChooser();
        strip.lay();
        strips.emplace_back(QStringLiteral("Nothing hidden: the hint"), strip.picture());
    }
    {
        // The third argument chooses the banded view, and the cast on the next line depends on it.
        VhGallery::GridStrip strip(makeOrders(), QSize(680, 300), Grid::BandedTableView);
        auto *banded = static_cast<GridBandedTableView *>(strip.grid.rootView());
        GridTableBand *sales = banded->addBand(QStringLiteral("Sales"));
        strip.column(3)->setVisible(false);
        // The new band is hidden just like the Quantity column above, so that the chooser has both
        // a band and a column to offer.
        sales->setVisible(false);
        strip.view->showFieldChooser();
        strip.lay();
        // Columns as wide as their values, as an application leaves them.
        strip.view->bestFit();
        // Fitting the columns changes their widths after the first layout, so a second one is
        // needed before the picture is taken.
        strip.lay();
        strips.emplace_back(QStringLiteral("Banded view: bands on the left"), strip.picture());
    }
    g.save(QStringLiteral("grid"), QStringLiteral("field-chooser"), state, VhGallery::stripSheet(strips));
}

// Both sheets are built from nothing within each look, since a strip's picture holds the style and
// colours of the moment it was taken.
void paintGridGroupBox(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        paintBox(g, state);
        paintChooser(g, state);
    });
}

} // namespace

VH_GALLERY_AREA(742, "grid", paintGridGroupBox);
