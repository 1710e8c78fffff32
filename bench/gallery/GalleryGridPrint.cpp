// A table printed to PDF on A6 pages and rendered back with pdftoppm: the
// header on every page, a header wider than the page on two sheets per page
// with each column whole on one of them, rows breaking whole at a page's end,
// and the footer summary after the last rows; and a banded table with nested
// bands whose columns stand in two lines, its header on two sheets per page.
// Under each application style and theme, which the printout does not follow:
// paper takes a light look of its own. The pages are laid side by side on a
// grey ground. Without pdftoppm (poppler-utils) the pictures are skipped.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace Kavrin;

namespace {

constexpr int Rows = 40;
constexpr int PageGap = 12;

QStandardItemModel *makeParts(QObject *parent)
{
    const QStringList names = {QStringLiteral("Bracket"), QStringLiteral("Hinge"), QStringLiteral("Spindle"),
                               QStringLiteral("Gasket"),  QStringLiteral("Rivet"), QStringLiteral("Washer")};
    auto *model = new QStandardItemModel(0, 6, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Part"), QStringLiteral("Name"), QStringLiteral("Bin"),
                                      QStringLiteral("Stock"), QStringLiteral("Price"), QStringLiteral("Supplier")});
    for (int row = 0; row < Rows; ++row) {
        auto *stock = new QStandardItem;
        stock->setData((row * 37) % 500, Qt::DisplayRole);
        auto *price = new QStandardItem;
        price->setData(1.25 + (row * 13) % 40, Qt::DisplayRole);
        model->appendRow({new QStandardItem(QStringLiteral("P-%1").arg(1000 + row)),
                          new QStandardItem(names.at(row % names.size())),
                          new QStandardItem(QStringLiteral("%1-%2").arg(QChar(u'A' + row % 5)).arg(row % 9)), stock,
                          price, new QStandardItem(QStringLiteral("Calderwick Supply %1").arg(row % 3 + 1))});
    }
    return model;
}

// The pages of the PDF, rendered at 96 dpi, laid side by side.
QImage renderPages(const QString &pdf, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                                              prefix});
    if (!render.waitForFinished(120000) || render.exitCode() != 0)
        return QImage();
    QDir dir(folder);
    QList<QImage> pages;
    for (const QString &name : dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.append(QImage(dir.filePath(name)));
    if (pages.isEmpty())
        return QImage();
    const QSize page = pages.first().size();
    QImage sheet(PageGap + int(pages.size()) * (page.width() + PageGap), page.height() + 2 * PageGap,
                 QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (int i = 0; i < pages.size(); ++i)
        painter.drawImage(PageGap + i * (page.width() + PageGap), PageGap, pages.at(i));
    return sheet;
}

// The view printed on A6 pages, rendered and saved under the name.
// Shows the view's grid with a focused, selected row that the pages must not
// show, prints it and saves the pages.
void savePrint(VhGallery::Gallery &g, GridViewBase *view, const QString &name, const QString &state)
{
    VhGallery::alignTextColumns(view);
    view->grid()->show();
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    view->setFocusedRowIndex(1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A6));
        printer.setPageMargins(QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
        view->print(&printer);
    }
    const QImage pages = renderPages(pdf, dir.path());
    if (pages.isNull()) {
        std::fprintf(stderr, "vh-gallery: the printed pages could not be rendered\n");
        g.fail();
        return;
    }
    g.save(QStringLiteral("grid"), name, state, pages);
}

void paintPrint(VhGallery::Gallery &g, const QString &state)
{
    Grid grid;
    grid.resize(520, 300);
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeParts(&grid));
    view->options()->setFooterSummaryVisible(true);
    auto column = [view](int index) { return qobject_cast<GridColumn *>(view->getColumn(index)); };
    column(1)->setWidth(110);
    column(5)->setWidth(170);
    column(0)->setFooterSummary(GridSummary::SummaryCount);
    column(3)->setFooterSummary(GridSummary::SummarySum);
    savePrint(g, view, QStringLiteral("print-pages"), state);
}

// "Item" holds "Part" above "Name"; "Storage" holds "Place" ("Bin" above
// "Stock") and "Source" ("Supplier" above "Price"): every record two full
// lines. The header needs two sheets of an A6 page.
void paintBandedPrint(VhGallery::Gallery &g, const QString &state)
{
    Grid grid;
    grid.resize(520, 300);
    grid.setViewType(Grid::BandedTableView);
    auto *view = static_cast<GridBandedTableView *>(grid.rootView());
    view->setModel(makeParts(&grid));
    view->options()->setFooterSummaryVisible(true);
    GridTableBand *item = view->getBand(0);
    item->setCaption(QStringLiteral("Item"));
    GridTableBand *storage = view->addBand(QStringLiteral("Storage"));
    GridTableBand *place = view->addBand(QStringLiteral("Place"));
    GridTableBand *source = view->addBand(QStringLiteral("Source"));
    place->setBandIndex(storage->index());
    source->setBandIndex(storage->index());
    auto column = [view](int index) { return qobject_cast<GridBandedTableColumn *>(view->getColumn(index)); };
    for (int index : {2, 3})
        column(index)->setBandIndex(place->index());
    for (int index : {4, 5})
        column(index)->setBandIndex(source->index());
    for (int index : {1, 3, 4})
        column(index)->setRowIndex(1);
    column(0)->setWidth(120);
    column(1)->setWidth(120);
    column(2)->setWidth(90);
    column(3)->setWidth(90);
    column(4)->setWidth(170);
    column(5)->setWidth(170);
    column(0)->setFooterSummary(GridSummary::SummaryCount);
    column(3)->setFooterSummary(GridSummary::SummarySum);
    savePrint(g, view, QStringLiteral("print-banded-pages"), state);
}

void paintGridPrint(VhGallery::Gallery &g)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        std::fprintf(stderr, "vh-gallery: pdftoppm (poppler-utils) is not installed; printed pages skipped\n");
        return;
    }
    VhGallery::forEachLook([&g](const QString &state) {
        paintPrint(g, state);
        paintBandedPrint(g, state);
    });
}

} // namespace

VH_GALLERY_AREA(735, "grid", paintGridPrint);
