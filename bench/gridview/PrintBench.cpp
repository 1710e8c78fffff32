// Printing a table view of 10,000 rows x 12 columns to a PDF file at 96 dpi,
// A4 without margins, against a plain QPainter loop that writes the same cell
// texts, read from the same model, into the same cells on the same number of
// pages:
//   vs-painter: the whole job, printer set-up and file writing included.
// Each round prints both once; the line gives the median job.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"

#include "GridViewBench.h"
#include "../BenchCases.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace Kavrin;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Rows = 10000;
constexpr int Columns = 12;
constexpr int ColumnWidth = 60;

class TextModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QStringLiteral("R%1C%2").arg(index.row()).arg(index.column());
    }
};

void setUpPrinter(QPrinter *printer, const QString &path)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer->setResolution(96);
}

// The peer: the same texts into the same cells, page by page, with the
// header's height left free on the first page; rows cut at a page's end
// start the next page, as the grid's do.
int paintPeer(const QString &path, const QAbstractItemModel &model, int rowHeight, int headerHeight, int firstX,
              int pageHeight)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, path);
    QPainter painter(&printer);
    int pages = 1;
    int y = headerHeight;
    for (int row = 0; row < Rows; ++row) {
        if (y + rowHeight > pageHeight) {
            printer.newPage();
            ++pages;
            y = 0;
        }
        for (int column = 0; column < Columns; ++column) {
            const QRect cell(firstX + column * ColumnWidth, y, ColumnWidth, rowHeight);
            painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             model.index(row, column).data().toString());
        }
        y += rowHeight;
    }
    return pages;
}

int pageCount(const QString &path)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return -1;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(60000))
        return -1;
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

int runPrint(const GridViewBench::Options &options)
{
    TextModel model;
    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.resize(800, 600);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    for (int i = 0; i < view->getColumnCount(); ++i)
        view->getColumn(i)->setWidth(ColumnWidth);
    auto *layout = static_cast<GridTableViewPrimitive *>(view->layout());
    layout->updateLayout();
    const int rowHeight = layout->rowHeight(view->modelController()->getGridRow(0), false);
    const int headerHeight = layout->columnsHeight();
    const int firstX = layout->rowHeaderWidth() + layout->getGroupIndent(GridRow());

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("grid.pdf"));
    const QString theirs = dir.filePath(QStringLiteral("painter.pdf"));
    int peerPages = 0;
    const std::vector<double> times = medianMs(
        options.repeat, {{[] {},
                          [&] {
                              QPrinter printer(QPrinter::HighResolution);
                              setUpPrinter(&printer, ours);
                              view->print(&printer);
                          }},
                         {[] {}, [&] { peerPages = paintPeer(theirs, model, rowHeight, headerHeight, firstX, 1123); }}});
    report("painter", "print 10000 rows x 12 columns to PDF", times[0], times[1]);

    std::printf("info: PDF bytes %lld, peer %lld\n", QFileInfo(ours).size(), QFileInfo(theirs).size());
    int failures = 0;
    const int pages = pageCount(ours);
    if (pages >= 0) {
        const bool same = pages == peerPages;
        std::printf("check: %s pages %d, peer %d\n", same ? "ok" : "FAILED", pages, peerPages);
        failures += same ? 0 : 1;
    }
    std::fflush(stdout);
    return failures;
}

} // namespace

GRIDVIEW_BENCH_SECTION(print, "print", runPrint);
