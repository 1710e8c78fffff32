// Summaries of a table: the footer below the rows, and the group summaries
// in the group row, under the group caption and in the group footers, under
// each application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QStandardItemModel>

using namespace Kavrin;

namespace {

// Orders by region, with amounts and a quantity to summarise.
QStandardItemModel *makeOrders(QObject *parent)
{
    // The parent owns the model. The three regions are unsorted, with Engel of North after the
    // South orders, so grouping has to gather them.
    auto *model = new QStandardItemModel(0, 4, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Region"), QStringLiteral("Customer"),
                                      QStringLiteral("Amount"), QStringLiteral("Quantity")});
    const struct
    {
        const char *region;
        const char *customer;
        double amount;
        int quantity;
    } orders[] = {{"North", "Adler", 120.5, 3}, {"North", "Berg", 80.0, 1},    {"South", "Costa", 310.25, 7},
                  {"South", "Duval", 42.0, 2},  {"North", "Engel", 99.9, 4},  {"East", "Fiore", 15.0, 1}};
    for (const auto &order : orders) {
        auto *amount = new QStandardItem;
        // Amounts and quantities are stored as numbers, not as text, so that they can be added up
        // and averaged.
        amount->setData(order.amount, Qt::DisplayRole);
        auto *quantity = new QStandardItem;
        quantity->setData(order.quantity, Qt::DisplayRole);
        model->appendRow({new QStandardItem(QString::fromLatin1(order.region)),
                          new QStandardItem(QString::fromLatin1(order.customer)), amount, quantity});
    }
    return model;
}

// Paints one picture with the footer always on. A place of 0 means no grouping; any other value is
// cast to GroupSummaryPlace and also groups the rows by Region, with summaries for each group.
void paintTable(VhGallery::Gallery &g, const QString &what, const QString &state, int place)
{
    Grid grid;
    // The grouped variants need more height for their group rows and group summaries.
    grid.resize(520, place == 0 ? 250 : 330);
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeOrders(&grid));
    GridViewOptions *options = view->options();
    options->setFooterSummaryVisible(true);
    auto column = [view](int index) { return qobject_cast<GridColumn *>(view->getColumn(index)); };
    // Room for the summaries, which the header's best fit does not measure.
    column(0)->setWidth(130);
    column(2)->setWidth(120);
    column(3)->setWidth(100);
    // For the six orders the footer has a count of 6, an amount sum of 667.65 and a quantity
    // average of 18 / 6 = 3.
    column(1)->setFooterSummary(GridSummary::SummaryCount);
    column(2)->setFooterSummary(GridSummary::SummarySum);
    column(3)->setFooterSummary(GridSummary::SummaryAvg);
    if (place != 0) {
        options->setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(place));
        column(0)->setGroupIndex(0);
        // Worked out per group: North has the sum 300.4 and the maximum 4, South 352.25 and 7,
        // East 15 and 1.
        column(2)->setDefaultGroupSummary(GridSummary::SummarySum);
        column(3)->setDefaultGroupSummary(GridSummary::SummaryMax);
        // Opens the groups so that their rows are in the picture too.
        view->expandAll();
    }
    VhGallery::alignTextColumns(view);
    // The grid is shown and its pending events handled before the layout is brought up to date, so
    // the rows are laid out for the final size when the picture is grabbed.
    grid.show();
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);
    g.grab(QStringLiteral("grid"), what, state, &grid);
}

// Each look gives four separate pictures, one without groups and one for each place a group
// summary can take here.
void paintGridSummaries(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        paintTable(g, QStringLiteral("summaries-footer"), state, 0);
        paintTable(g, QStringLiteral("summaries-inrow"), state, int(GridViewOptions::SummaryInGroupRow));
        paintTable(g, QStringLiteral("summaries-undercaption"), state,
                   int(GridViewOptions::SummaryUnderGroupCaption));
        paintTable(g, QStringLiteral("summaries-groupfooter"), state, int(GridViewOptions::SummaryInGroupFooter));
    });
}

} // namespace

VH_GALLERY_AREA(730, "grid", paintGridSummaries);
