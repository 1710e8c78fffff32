// Copying 10,000 selected rows of 10 columns: the table view's copy (the
// model's own MIME data, the HTML table and the tab-separated text, onto the
// clipboard) against a plain loop that reads the same cells from the model
// and builds the same text and HTML:
//   vs-loop: copy-10000x10 <ours ms> <loop ms> <ours/loop>
// Medians of --repeat rounds after a warm-up; each round runs both sides in
// turn. A check line tells whether both built the same text and HTML.

#include "kavrin/grid/GridCellSelectionRange.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridViewBase.h"

#include "GridViewBench.h"
#include "../BenchCases.h"
#include "../../tests/kavrin/grid/GeneratedTableModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

#include <cstdio>

using namespace Kavrin;
using BenchCases::Case;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int RowCount = 10000;
constexpr int ColumnCount = 10;

// What a program without the grid would write: every cell's text as the
// grid shows it (numbers in the locale, two decimals), escaped for the
// HTML, in the same table markup.
QString cellText(const QLocale &locale, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return locale.toString(value.toInt());
    case QMetaType::Double:
        return locale.toString(value.toDouble(), 'f', 2);
    default:
        return value.toString();
    }
}

void plainLoop(const QAbstractItemModel &model, QString &text, QString &html)
{
    const QLocale locale;
    text.clear();
    html = QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>");
    for (int row = 0; row < RowCount; ++row) {
        if (row > 0) {
            text += QLatin1Char('\n');
            html += QLatin1String("</td></tr><tr><td>");
        }
        for (int column = 0; column < ColumnCount; ++column) {
            if (column > 0) {
                text += QLatin1Char('\t');
                html += QLatin1String("</td><td>");
            }
            const QString s = cellText(locale, model.data(model.index(row, column)));
            text += s;
            html += s.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
        }
    }
    html += QLatin1String("</td></tr>");
}

int run(const GridViewBench::Options &options)
{
    GeneratedTableModel model(RowCount, ColumnCount);
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    GridModelController *controller = view->modelController();
    controller->selectRanges({GridCellSelectionRange(controller, GridCell(controller, 0, 0),
                                                     GridCell(controller, RowCount - 1, ColumnCount - 1))},
                             SelectionOperator::Select);

    QString text;
    QString html;
    const std::vector<double> times = medianMs(options.repeat, {
        Case{[] {}, [&] { view->copy(); }},
        Case{[] {}, [&] { plainLoop(model, text, html); }},
    });
    report("loop", "copy-10000x10", times[0], times[1]);
    // The part of copy that is the model's own: its MIME data of the cells.
    const QList<QModelIndex> indexes = controller->selection()->selectedIndexes();
    const std::vector<double> modelTimes = medianMs(options.repeat, {
        Case{[] {}, [&] { delete model.mimeData(indexes); }},
    });
    std::printf("info: of which the model's own MIME data %.2f ms\n", modelTimes[0]);

    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    const bool same = mime && mime->text() == text && mime->html() == html;
    std::printf("check: copy and the loop built the same text and HTML: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}

} // namespace

GRIDVIEW_BENCH_SECTION(copy, "copy", run);
