// Table, banded and card views printed to PDF at 96 dpi: the pages are
// counted with pdfinfo, rendered back with pdftoppm and their words placed
// with pdftotext (Debian: poppler-utils). Every record row has a ground
// colour of its own, so a rendered page tells which rows it shows, in which
// order, and whether a row is whole.

#include "common/VHTest.h"
#include "kavrin/grid/GridCell.h"
#include "kavrin/grid/GridCellSelectionRange.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QDir>
#include <QIdentityProxyModel>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using Kavrin::Grid;
using Kavrin::GridTableViewPrimitive;

namespace {

constexpr int Columns = 12;
// A4 at 96 dpi without margins: the sheet's width and the extent its rows get.
constexpr int PageWidth = 794;
constexpr int PageExtent = 1122;

// A colour per row that survives the PDF round trip: steps of 12 in red and green.
QColor rowColor(int row)
{
    return QColor(40 + (row % 16) * 12, 40 + (row / 16) * 12, 230);
}

// The row a rendered colour stands for, or -1.
int rowOfColor(QRgb pixel)
{
    if (qAbs(qBlue(pixel) - 230) > 4)
        return -1;
    const int r = qRed(pixel) - 40;
    const int g = qGreen(pixel) - 40;
    if (r < 0 || g < 0 || qAbs(r - (r + 6) / 12 * 12) > 3 || qAbs(g - (g + 6) / 12 * 12) > 3)
        return -1;
    const int row = (g + 6) / 12 * 16 + (r + 6) / 12;
    return (r + 6) / 12 < 16 ? row : -1;
}

QStandardItemModel *makeModel(int rows, QObject *parent)
{
    auto *model = new QStandardItemModel(rows, Columns, parent);
    for (int column = 0; column < Columns; ++column)
        model->setHeaderData(column, Qt::Horizontal, QStringLiteral("H%1").arg(column));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            auto *item = new QStandardItem(QStringLiteral("R%1C%2").arg(row).arg(column));
            item->setBackground(rowColor(row));
            model->setItem(row, column, item);
        }
    }
    return model;
}

// One run of a row's colour down a rendered page.
struct RowRun
{
    int row = -1;
    int top = 0;
    int height = 0;
};

// The rows a rendered page shows down the line x, in order.
QList<RowRun> rowRuns(const QImage &page, int x)
{
    QList<RowRun> runs;
    for (int y = 0; y < page.height(); ++y) {
        const int row = rowOfColor(page.pixel(x, y));
        if (row < 0)
            continue;
        if (!runs.isEmpty() && runs.last().row == row && runs.last().top + runs.last().height >= y - 2) {
            runs.last().height = y - runs.last().top + 1;
            continue;
        }
        runs.append(RowRun{row, y, 1});
    }
    return runs;
}

QList<int> rowsOf(const QList<RowRun> &runs)
{
    QList<int> rows;
    for (const RowRun &run : runs)
        rows.append(run.row);
    return rows;
}

// Counts the display values read while the grid counts as painting, and
// the rows they were read for.
class MarkWatcher : public QIdentityProxyModel
{
public:
    explicit MarkWatcher(QWidget *grid)
        : m_grid(grid)
    {
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && m_grid->testAttribute(Qt::WA_WState_InPaintEvent)) {
            ++readsWhileMarked;
            rowsRead.insert(index.row());
        }
        return QIdentityProxyModel::data(index, role);
    }
    mutable int readsWhileMarked = 0;
    mutable QSet<int> rowsRead;

private:
    QWidget *m_grid;
};

// The rows the rendered pages show down the line x, in order. Every page
// begins its rows at headerHeight, below the column header it repeats, and
// ends with a row that is whole: a row the page's end would cut begins the
// next page instead. Only a row taller than a page is printed cut, once, as
// its page's first. Failures go to *error.
QList<int> printedRows(const QList<QImage> &pages, int x, int headerHeight, const std::function<int(int)> &heightOf,
                       QString *error)
{
    QList<int> rows;
    // What of a row its ground leaves to the grid lines: the first row is whole.
    const RowRun first = rowRuns(pages.value(0), x).value(0);
    const int lines = heightOf(first.row) - first.height;
    for (int p = 0; p < pages.size(); ++p) {
        const QList<RowRun> runs = rowRuns(pages.at(p), x);
        if (runs.isEmpty()) {
            *error = QStringLiteral("page %1 shows no row").arg(p + 1);
            return rows;
        }
        if (runs.first().top != headerHeight) {
            *error = QStringLiteral("page %1 begins its rows at %2, not below the header at %3")
                         .arg(p + 1).arg(runs.first().top).arg(headerHeight);
            return rows;
        }
        for (int i = 0; i < runs.size(); ++i) {
            const RowRun &run = runs.at(i);
            const int height = heightOf(run.row);
            if (!rows.isEmpty() && run.row != rows.last() + 1) {
                *error = QStringLiteral("row %1 follows row %2 on page %3").arg(run.row).arg(rows.last()).arg(p + 1);
                return rows;
            }
            const bool taller = headerHeight + height > PageExtent;
            if (run.top + height > PageExtent && !(taller && i == 0)) {
                *error = QStringLiteral("row %1 is cut on page %2").arg(run.row).arg(p + 1);
                return rows;
            }
            if (!taller && run.height < height - lines - 1) {
                *error = QStringLiteral("row %1 on page %2 is %3 high, not %4")
                             .arg(run.row).arg(p + 1).arg(run.height).arg(height);
                return rows;
            }
            rows.append(run.row);
        }
    }
    return rows;
}

QList<int> rowRange(int count)
{
    QList<int> rows;
    for (int row = 0; row < count; ++row)
        rows.append(row);
    return rows;
}

struct PrintFixture
{
    Grid grid;
    QStandardItemModel *model = nullptr;
    Kavrin::GridTableView *view = nullptr;

    PrintFixture(int rows, int columnWidth)
    {
        grid.setViewType(Grid::TableView);
        grid.resize(640, 400);
        model = makeModel(rows, &grid);
        view = qobject_cast<Kavrin::GridTableView *>(grid.rootView());
        view->setModel(model);
        for (int i = 0; i < view->getColumnCount(); ++i)
            view->getColumn(i)->setWidth(columnWidth);
        layout()->updateLayout();
    }
    GridTableViewPrimitive *layout() const { return static_cast<GridTableViewPrimitive *>(view->layout()); }
    int rowHeight() const { return layout()->rowHeight(view->modelController()->getGridRow(0), false); }
    // The x of a record row's ground on paper inside column 0, left of its
    // text. Paper keeps no room for the row headers.
    int sampleX() const { return layout()->getGroupIndent(Kavrin::GridRow()) + 2; }
};

// A banded view over the same rows: "Top" holds "Band 1" (H0 to H5) and
// "Lower" (H6 to H11), whose H7 stands in a second line of its band.
struct BandedPrintFixture
{
    Grid grid;
    QStandardItemModel *model = nullptr;
    Kavrin::GridBandedTableView *view = nullptr;

    BandedPrintFixture(int rows, int columnWidth)
    {
        grid.setViewType(Grid::BandedTableView);
        grid.resize(640, 400);
        model = makeModel(rows, &grid);
        view = qobject_cast<Kavrin::GridBandedTableView *>(grid.rootView());
        view->setModel(model);
        Kavrin::GridTableBand *top = view->addBand(QStringLiteral("Top"));
        Kavrin::GridTableBand *lower = view->addBand(QStringLiteral("Lower"));
        view->getBand(0)->setBandIndex(1);
        lower->setBandIndex(1);
        Q_UNUSED(top);
        for (int i = 6; i < Columns; ++i)
            column(i)->setBandIndex(2);
        column(7)->setRowIndex(1);
        for (int i = 0; i < view->getColumnCount(); ++i)
            column(i)->setWidth(columnWidth);
        layout()->updateLayout();
    }
    Kavrin::GridBandedTableColumn *column(int index) const
    {
        return qobject_cast<Kavrin::GridBandedTableColumn *>(view->getColumn(index));
    }
    GridTableViewPrimitive *layout() const { return static_cast<GridTableViewPrimitive *>(view->layout()); }
    int rowHeight() const { return layout()->rowHeight(view->modelController()->getGridRow(0), false); }
    int sampleX() const { return layout()->getGroupIndent(Kavrin::GridRow()) + 2; }
};

class PdfJob
{
public:
    PdfJob() { m_path = m_dir.filePath(QStringLiteral("grid.pdf")); }
    QString path() const { return m_path; }

    // A4 without margins, so that a rendered pixel is a printed one.
    void print(Kavrin::GridViewBase *view)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        view->print(&printer);
    }

    int pageCount() const
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {m_path});
        if (!info.waitForFinished(60000) || info.exitCode() != 0)
            return -1;
        const QStringList lines = QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }

    // The words of every page with their boxes, as pdftotext places them.
    struct Word
    {
        QString text;
        QRectF box;
    };
    QList<QList<Word>> words() const
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_path, QStringLiteral("-")});
        QList<QList<Word>> pages;
        if (!text.waitForFinished(120000) || text.exitCode() != 0)
            return pages;
        QXmlStreamReader reader(text.readAllStandardOutput());
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("page")) {
                pages.append(QList<Word>());
            } else if (reader.name() == QLatin1String("word") && !pages.isEmpty()) {
                const QXmlStreamAttributes a = reader.attributes();
                const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
                const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                          a.value(QLatin1String("yMax")).toDouble());
                // Points to the 96 dpi pixels the grid printed in.
                const QRectF box(topLeft * 96.0 / 72.0, bottomRight * 96.0 / 72.0);
                pages.last().append(Word{reader.readElementText(), box});
            }
        }
        return pages;
    }

    QList<QImage> pages() const
    {
        const QString prefix = m_dir.filePath(QStringLiteral("page"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                  m_path, prefix});
        QList<QImage> images;
        if (!render.waitForFinished(120000) || render.exitCode() != 0)
            return images;
        QDir dir(m_dir.path());
        const QStringList names = dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
        for (const QString &name : names)
            images.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        return images;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The sheets a header of Columns columns of this width needs across a page
// of this width: whole columns per sheet, the corner on the first only.
// How far each sheet's whole columns reach across it.
QList<int> sheetWidths(int pageWidth, int corner, int firstColumnWidth, int columnWidth)
{
    QList<int> widths{corner};
    for (int column = 0; column < Columns; ++column) {
        const int width = column == 0 ? firstColumnWidth : columnWidth;
        if (widths.last() + width > pageWidth)
            widths.append(0);
        widths.last() += width;
    }
    return widths;
}

int sheetsFor(int pageWidth, int corner, int firstColumnWidth, int columnWidth)
{
    return int(sheetWidths(pageWidth, corner, firstColumnWidth, columnWidth).size());
}

enum Look { FamilyLook = -1, OfficeLook = -2 };

QStyle *makeStyle(int look)
{
    if (look >= 0) {
        auto *style = new Kavrin::AdobePhotoshopStyle;
        style->setTheme(Kavrin::AdobePhotoshopStyle::Theme(look));
        return style;
    }
    if (look == OfficeLook)
        return new Kavrin::OfficeStyle;
    return new Kavrin::CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

double luminance(QRgb pixel)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of an area: its ground, whatever is written on it.
QRgb groundOf(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = 0;
    for (const auto &[colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

} // namespace

class tst_GridPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void rowsBreakWholeBelowEveryPageHeader();
    void wideHeaderSlicesEveryPage();
    void footerFollowsLastRows_data();
    void footerFollowsLastRows();
    void footerReadableInEveryLook_data();
    void footerReadableInEveryLook();
    void footerTotalPrintedWhole();
    void printLookWhateverTheTheme_data();
    void printLookWhateverTheTheme();
    void samePagesInEveryLook_data();
    void samePagesInEveryLook();
    void noRowsPrintNothing();
    void noFocusOrSelection_data();
    void noFocusOrSelection();
    void scrollPositionsUnchanged();
    void lineTallerThanPageEndsJob();
    void paintingMarkRestored_data();
    void paintingMarkRestored();
    void bandedHeaderAboveItsRows_data();
    void bandedHeaderAboveItsRows();
    void cardViewPrintsCards();
    void verticalViewPagesAcross();
};

void tst_GridPrint::init()
{
    const bool needsPoppler = QByteArray(QTest::currentTestFunction()) != "paintingMarkRestored";
    if (needsPoppler
        && (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()))
        VH_SKIP_MISSING(QStringLiteral("pdfinfo and pdftoppm (poppler-utils) are not installed"));
}

void tst_GridPrint::rowsBreakWholeBelowEveryPageHeader()
{
    PrintFixture f(200, 50);
    MarkWatcher watcher(&f.grid);
    watcher.setSourceModel(f.model);
    f.view->setModel(&watcher);
    for (int i = 0; i < f.view->getColumnCount(); ++i)
        f.view->getColumn(i)->setWidth(50);
    f.layout()->updateLayout();
    const int height = f.rowHeight();
    QVERIFY(height > 0);
    PdfJob job;
    job.print(f.view);
    // Every row's cells show its own values, not those of the row their
    // recycled item printed on an earlier page.
    QCOMPARE(watcher.rowsRead.size(), 200);
    const QList<QImage> pages = job.pages();
    QVERIFY(pages.size() > 2);
    QCOMPARE(job.pageCount(), pages.size());
    // The page's end would cut some row.
    QVERIFY((PageExtent - f.layout()->columnsHeight()) % height != 0);

    QString error;
    const QList<int> rows = printedRows(pages, f.sampleX(), f.layout()->columnsHeight(),
                                        [height](int) { return height; }, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, rowRange(200));

    // Every page carries the column header above its rows.
    const QList<QList<PdfJob::Word>> words = job.words();
    QCOMPARE(words.size(), pages.size());
    for (int p = 0; p < words.size(); ++p) {
        for (int k = 0; k < Columns; ++k) {
            bool found = false;
            for (const PdfJob::Word &word : words.at(p))
                found = found || (word.text == QStringLiteral("H%1").arg(k) && word.box.bottom() <= f.layout()->columnsHeight());
            QVERIFY2(found, qPrintable(QStringLiteral("page %1 has no caption H%2 above its rows").arg(p + 1).arg(k)));
        }
    }
    f.view->setModel(nullptr);
}

void tst_GridPrint::wideHeaderSlicesEveryPage()
{
    PrintFixture narrow(200, 50);
    PdfJob narrowJob;
    narrowJob.print(narrow.view);
    const int pagesOfRows = narrowJob.pageCount();
    QVERIFY(pagesOfRows > 1);

    PrintFixture wide(200, 150);
    // The corner on paper: no room for the row headers.
    const int corner = 0;
    const int firstWidth = wide.layout()->columnPrimitive(wide.view->getColumn(0))->width();
    const int sheets = sheetsFor(PageWidth, corner, firstWidth, 150);
    QVERIFY(sheets > 1);
    PdfJob job;
    job.print(wide.view);
    QCOMPARE(job.pageCount(), pagesOfRows * sheets);

    // Every sheet of a page shows the same rows; the first sheet of each
    // page shows the rows the narrow print puts on that page.
    const QList<QImage> narrowPages = narrowJob.pages();
    const QList<QImage> pages = job.pages();
    QCOMPARE(pages.size(), pagesOfRows * sheets);
    for (int p = 0; p < pagesOfRows; ++p) {
        const QList<int> rows = rowsOf(rowRuns(narrowPages.at(p), narrow.sampleX()));
        QCOMPARE(rowsOf(rowRuns(pages.at(p * sheets), wide.sampleX())), rows);
        for (int s = 1; s < sheets; ++s)
            QCOMPARE(rowsOf(rowRuns(pages.at(p * sheets + s), 4)), rows);
    }

    // A column that does not fit goes whole to the next sheet: each sheet's
    // rows end with its last whole column, and white paper follows.
    const QList<int> widths = sheetWidths(PageWidth, corner, firstWidth, 150);
    const int y = wide.layout()->columnsHeight() + 4;
    for (int p = 0; p < pagesOfRows; ++p) {
        for (int s = 0; s < sheets; ++s) {
            const QImage &sheet = pages.at(p * sheets + s);
            int right = -1;
            for (int x = 0; x < sheet.width(); ++x) {
                if (rowOfColor(sheet.pixel(x, y)) >= 0)
                    right = x;
            }
            QVERIFY2(right < widths.at(s) && right > widths.at(s) - 150,
                     qPrintable(QStringLiteral("page %1, sheet %2: rows reach x %3, the whole columns %4")
                                    .arg(p + 1).arg(s + 1).arg(right).arg(widths.at(s))));
        }
    }
    // Each cell's text on one sheet only.
    const QList<QList<PdfJob::Word>> words = job.words();
    for (int k = 0; k < Columns; ++k) {
        int shown = 0;
        for (int s = 0; s < sheets; ++s) {
            for (const PdfJob::Word &word : words.at(s))
                shown += word.text == QStringLiteral("R0C%1").arg(k) ? 1 : 0;
        }
        QVERIFY2(shown == 1, qPrintable(QStringLiteral("R0C%1 printed %2 times").arg(k).arg(shown)));
    }
}

void tst_GridPrint::footerFollowsLastRows_data()
{
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("fillLastPage");
    QTest::addColumn<int>("extraPages");
    QTest::newRow("footer below the last rows") << true << false << 0;
    QTest::newRow("footer takes the last row along") << true << true << 1;
    QTest::newRow("no footer") << false << false << 0;
    QTest::newRow("no footer, last page full") << false << true << 0;
}

void tst_GridPrint::footerFollowsLastRows()
{
    QFETCH(bool, footer);
    QFETCH(bool, fillLastPage);
    QFETCH(int, extraPages);
    // Two pages of rows, each below its header: the second either full or
    // holding a few.
    PrintFixture probe(1, 50);
    const int height = probe.rowHeight();
    const int header = probe.layout()->columnsHeight();
    const int fullPage = (PageExtent - header) / height;
    const int rows = fullPage + (fillLastPage ? fullPage : 3);

    PrintFixture f(rows, 50);
    f.view->options()->setFooterSummaryVisible(footer);
    f.layout()->updateLayout();
    const int footerHeight = f.layout()->footerSummaryGP()->sizeHint().height();
    QCOMPARE(footerHeight > 0, footer);
    if (fillLastPage && footer)
        QVERIFY(PageExtent - header - fullPage * height < footerHeight);
    PdfJob job;
    job.print(f.view);
    QCOMPARE(job.pageCount(), 2 + extraPages);

    // The last page ends with the last row; what lies below it is the
    // footer, or the white page. A footer that the second page leaves no
    // room takes the last row with it to a third page, and stands never alone.
    const QList<QImage> pages = job.pages();
    const QImage &last = pages.last();
    const QList<RowRun> runs = rowRuns(last, f.sampleX());
    QVERIFY(!runs.isEmpty());
    QCOMPARE(runs.last().row, rows - 1);
    QCOMPARE(runs.first().top, header);
    if (extraPages)
        QCOMPARE(rowsOf(rowRuns(pages.at(1), f.sampleX())).last(), rows - 2);
    if (!footer && fillLastPage)
        return;
    const int footerTop = runs.last().top + height;
    const QRect below(0, footerTop + 2, f.layout()->columnsWidth(), qMax(1, footerHeight) - 4);
    int ink = 0;
    for (int y = below.top(); y <= below.bottom(); ++y) {
        for (int x = below.left(); x <= below.right(); x += 2)
            ink += last.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    if (footer)
        QVERIFY2(ink > below.width() / 4, "no footer below the last rows");
    else
        QCOMPARE(ink, 0);
}

void tst_GridPrint::footerReadableInEveryLook_data()
{
    QTest::addColumn<int>("look");
    QTest::addRow("light gray") << int(Kavrin::AdobePhotoshopStyle::LightGray);
    QTest::addRow("gray") << int(Kavrin::AdobePhotoshopStyle::Gray);
    QTest::addRow("dark gray") << int(Kavrin::AdobePhotoshopStyle::DarkGray);
    QTest::addRow("black") << int(Kavrin::AdobePhotoshopStyle::Black);
    QTest::addRow("office") << int(OfficeLook);
    QTest::addRow("family") << int(FamilyLook);
}

void tst_GridPrint::footerReadableInEveryLook()
{
    QFETCH(int, look);
    QApplication::setStyle(makeStyle(look));
    const auto restore = qScopeGuard([] { QApplication::setStyle(makeStyle(FamilyLook)); });

    PrintFixture f(3, 50);
    f.view->options()->setFooterSummaryVisible(true);
    auto *counted = qobject_cast<Kavrin::GridColumn *>(f.view->getColumn(1));
    QVERIFY(counted);
    counted->setWidth(120);
    counted->setFooterSummary(Kavrin::GridSummary::SummaryCount);
    f.layout()->updateLayout();
    const int height = f.rowHeight();
    const int footerHeight = f.layout()->footerSummaryGP()->sizeHint().height();
    QVERIFY(footerHeight > 4);
    PdfJob job;
    job.print(f.view);
    const QList<QImage> pages = job.pages();
    QCOMPARE(pages.size(), 1);
    const QList<RowRun> runs = rowRuns(pages.first(), f.sampleX());
    QCOMPARE(runs.last().row, 2);

    // Inside the counted column's summary box, its text stands out from the
    // box's ground as it does on screen.
    const int left = f.layout()->columnPrimitive(f.view->getColumn(0))->width();
    const QRect box(left + 6, runs.last().top + height + 6, 120 - 12, footerHeight - 12);
    const QImage &page = pages.first();
    const QRgb ground = groundOf(page, box);
    double best = 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            best = std::max(best, contrast(page.pixel(x, y), ground));
    }
    QVERIFY2(best >= 3, qPrintable(QStringLiteral("footer text contrast %1 on ground %2")
                                       .arg(best, 0, 'f', 2)
                                       .arg(QColor(ground).name())));
}

// Paper shows no tool tip: a total wider than its column takes the empty
// footer room beside it rather than print elided.
void tst_GridPrint::footerTotalPrintedWhole()
{
    PrintFixture f(3, 50);
    f.view->options()->setFooterSummaryVisible(true);
    for (int row = 0; row < 3; ++row)
        f.model->setData(f.model->index(row, 2), 4321987 + row, Qt::DisplayRole);
    auto *total = qobject_cast<Kavrin::GridColumn *>(f.view->getColumn(2));
    QVERIFY(total);
    total->setEditorType(Kavrin::GridEditor::Numeric);
    total->setWidth(60);
    total->setFooterSummary(Kavrin::GridSummary::SummarySum);
    f.layout()->updateLayout();
    QString text;
    const std::function<void(Kavrin::GraphicPrimitive *)> find = [&](Kavrin::GraphicPrimitive *primitive) {
        for (Kavrin::GraphicPrimitive *child : primitive->childrenGP()) {
            auto *cell = child->id() == 14 ? static_cast<Kavrin::GridSummaryCellPrimitive *>(child) : nullptr;
            if (cell && cell->column() == total) {
                cell->updateText();
                text = cell->text();
            }
            find(child);
        }
    };
    find(f.layout()->footerSummaryGP());
    QVERIFY(text.startsWith(QStringLiteral("SUM=")));
    const int textWidth = QFontMetrics(f.view->getColumnFont(total)).horizontalAdvance(text);
    QVERIFY(textWidth > 60);

    PdfJob job;
    job.print(f.view);
    const QList<QImage> pages = job.pages();
    QCOMPARE(pages.size(), 1);
    const QImage &page = pages.first();
    const int height = f.rowHeight();
    const int footerTop = rowRuns(page, f.sampleX()).last().top + height;
    const int footerHeight = f.layout()->footerSummaryGP()->sizeHint().height();
    // The ink of the total: from the leftmost dark pixel to the column's end.
    const int columnRight = f.layout()->columnPrimitive(total)->rect().right();
    int left = columnRight;
    for (int y = footerTop + 4; y < footerTop + footerHeight - 4; ++y) {
        for (int x = 0; x <= columnRight; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                left = qMin(left, x);
                break;
            }
        }
    }
    QVERIFY2(columnRight - left >= textWidth,
             qPrintable(QStringLiteral("%1 printed %2 wide, not %3").arg(text).arg(columnRight - left).arg(textWidth)));
}

void tst_GridPrint::printLookWhateverTheTheme_data()
{
    footerReadableInEveryLook_data();
}

// Paper is white: the gray and dark themes print no gray or near-black
// table on it. Header and rows print on a light ground with dark text.
void tst_GridPrint::printLookWhateverTheTheme()
{
    QFETCH(int, look);
    QApplication::setStyle(makeStyle(look));
    const auto restore = qScopeGuard([] { QApplication::setStyle(makeStyle(FamilyLook)); });

    PrintFixture f(3, 50);
    // The rows' own colours aside: the look's ground shows.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < Columns; ++column)
            f.model->setData(f.model->index(row, column), QVariant(), Qt::BackgroundRole);
    }
    const QPalette screen = f.grid.palette();
    PdfJob job;
    job.print(f.view);
    QCOMPARE(f.grid.palette(), screen);
    const QList<QImage> pages = job.pages();
    QCOMPARE(pages.size(), 1);
    const QImage &page = pages.first();
    const int header = f.layout()->columnsHeight();
    const int left = 0;
    const struct
    {
        const char *what;
        QRect area;
    } parts[] = {{"header", QRect(left + 2, 2, 3 * 50 - 4, header - 4)},
                 {"rows", QRect(left + 2, header + 2, 3 * 50 - 4, 3 * f.rowHeight() - 4)}};
    for (const auto &part : parts) {
        const QRgb ground = groundOf(page, part.area);
        double best = 1;
        for (int y = part.area.top(); y <= part.area.bottom(); ++y) {
            for (int x = part.area.left(); x <= part.area.right(); ++x)
                best = std::max(best, contrast(page.pixel(x, y), ground));
        }
        QVERIFY2(qGray(ground) >= 200 && best >= 4.5,
                 qPrintable(QStringLiteral("%1: ground %2, text contrast %3")
                                .arg(QLatin1String(part.what), QColor(ground).name())
                                .arg(best, 0, 'f', 2)));
    }
}

void tst_GridPrint::samePagesInEveryLook_data()
{
    QTest::addColumn<bool>("banded");
    QTest::addRow("table") << false;
    QTest::addRow("banded") << true;
}

// A printout does not depend on the screen's look: every look prints the
// same pages, with the header and the rows as high on paper as in any
// other. The screen keeps its own look's sizes.
void tst_GridPrint::samePagesInEveryLook()
{
    QFETCH(bool, banded);
    struct Paper
    {
        int pages = 0;
        int rowsTop = 0;
        int rowPitch = 0;
        bool operator==(const Paper &other) const
        {
            return pages == other.pages && rowsTop == other.rowsTop && rowPitch == other.rowPitch;
        }
    };
    const auto restore = qScopeGuard([] { QApplication::setStyle(makeStyle(FamilyLook)); });
    const auto printIn = [banded](int look, QString *screen) {
        QApplication::setStyle(makeStyle(look));
        std::unique_ptr<PrintFixture> table;
        std::unique_ptr<BandedPrintFixture> bands;
        Kavrin::GridViewBase *view = nullptr;
        GridTableViewPrimitive *layout = nullptr;
        int x = 0;
        if (banded) {
            bands = std::make_unique<BandedPrintFixture>(200, 50);
            view = bands->view;
            layout = bands->layout();
            x = bands->sampleX();
        } else {
            table = std::make_unique<PrintFixture>(200, 50);
            view = table->view;
            layout = table->layout();
            x = table->sampleX();
        }
        const auto sizes = [&] {
            return QStringLiteral("%1/%2").arg(layout->columnsHeight())
                .arg(layout->rowHeight(view->modelController()->getGridRow(0), false));
        };
        const QString before = sizes();
        PdfJob job;
        job.print(view);
        layout->updateLayout();
        *screen = before == sizes() ? QString() : before + QStringLiteral(" became ") + sizes();
        Paper paper;
        const QList<QImage> pages = job.pages();
        paper.pages = int(pages.size());
        const QList<RowRun> runs = rowRuns(pages.value(0), x);
        if (runs.size() > 1) {
            paper.rowsTop = runs.at(0).top;
            paper.rowPitch = runs.at(1).top - runs.at(0).top;
        }
        return paper;
    };
    QString screen;
    const Paper family = printIn(FamilyLook, &screen);
    QVERIFY(family.pages > 1 && family.rowPitch > 0);
    QVERIFY2(screen.isEmpty(), qPrintable(screen));
    const struct
    {
        const char *name;
        int look;
    } looks[] = {{"office", OfficeLook},
                 {"light gray", Kavrin::AdobePhotoshopStyle::LightGray},
                 {"gray", Kavrin::AdobePhotoshopStyle::Gray},
                 {"dark gray", Kavrin::AdobePhotoshopStyle::DarkGray},
                 {"black", Kavrin::AdobePhotoshopStyle::Black}};
    for (const auto &look : looks) {
        const Paper paper = printIn(look.look, &screen);
        QVERIFY2(paper == family,
                 qPrintable(QStringLiteral("%1: %2 pages, rows from %3 every %4 px; family: %5 pages, from %6 every %7")
                                .arg(QLatin1String(look.name))
                                .arg(paper.pages).arg(paper.rowsTop).arg(paper.rowPitch)
                                .arg(family.pages).arg(family.rowsTop).arg(family.rowPitch)));
        QVERIFY2(screen.isEmpty(), qPrintable(QLatin1String(look.name) + QLatin1String(": ") + screen));
    }
}

void tst_GridPrint::noRowsPrintNothing()
{
    PrintFixture f(0, 50);
    QVERIFY(f.layout()->columnsHeight() > 0);
    PdfJob job;
    job.print(f.view);
    QVERIFY(!QFile::exists(job.path()));
}

void tst_GridPrint::noFocusOrSelection_data()
{
    QTest::addColumn<bool>("rowHeaders");
    QTest::newRow("no row headers") << false;
    QTest::newRow("row headers: no focus mark, no chooser, no room for them") << true;
}

// The focus, the selection, the row headers' focus mark and the corner's
// column chooser are the screen's: paper shows the rows as they are, as a
// grid without row headers prints them (it kept a blank strip their width).
void tst_GridPrint::noFocusOrSelection()
{
    QFETCH(bool, rowHeaders);
    PdfJob plain;
    {
        PrintFixture f(40, 50);
        f.view->tableOptions()->setColumnsQuickCustomization(false);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        plain.print(f.view);
    }
    PdfJob marked;
    {
        PrintFixture f(40, 50);
        f.view->tableOptions()->setColumnsQuickCustomization(rowHeaders);
        f.view->tableOptions()->setColumnsQuickMenuVisible(true);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.grid.setFocus();
        Kavrin::GridModelController *controller = f.view->modelController();
        f.view->setFocusedRowIndex(2, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0));
        const Kavrin::GridCellSelectionRange range(controller, Kavrin::GridCell(controller, 0, 0),
                                                   Kavrin::GridCell(controller, 5, Columns - 1));
        controller->selectRanges({range}, Kavrin::SelectionOperator::Select);
        QVERIFY(controller->isCellSelected(Kavrin::GridCell(controller, 3, 3)));
        QCOMPARE(controller->focusedRowIndex(), 2);
        QCOMPARE(f.layout()->rowHeaderWidth() > 0, rowHeaders);
        marked.print(f.view);
    }
    const QList<QImage> a = plain.pages();
    const QList<QImage> b = marked.pages();
    QCOMPARE(b.size(), a.size());
    QVERIFY(!a.isEmpty());
    for (int i = 0; i < a.size(); ++i)
        QVERIFY2(a.at(i) == b.at(i),
                 qPrintable(QStringLiteral("page %1 shows focus, selection or room for row headers").arg(i + 1)));
}

void tst_GridPrint::scrollPositionsUnchanged()
{
    PrintFixture f(200, 150);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QTRY_VERIFY(f.grid.verticalScrollBar()->maximum() > 10);
    QTRY_VERIFY(f.grid.horizontalScrollBar()->maximum() > 10);
    f.grid.verticalScrollBar()->setValue(40);
    f.grid.horizontalScrollBar()->setValue(f.grid.horizontalScrollBar()->maximum() / 2);
    f.layout()->flushRowsScroll();
    const int scrollX = f.layout()->scrollX();
    const int scrollY = f.layout()->scrollY();
    const int firstRow = f.layout()->rowsLayoutEngine()->firstScrolledRowIndex();
    QVERIFY(scrollX > 0);
    QVERIFY(firstRow > 0);
    const QImage before = f.grid.grab().toImage();

    PdfJob job;
    job.print(f.view);
    QVERIFY(job.pageCount() > 1);
    QCOMPARE(f.layout()->scrollX(), scrollX);
    QCOMPARE(f.layout()->scrollY(), scrollY);
    QCOMPARE(f.layout()->rowsLayoutEngine()->firstScrolledRowIndex(), firstRow);
    QCOMPARE(f.grid.grab().toImage(), before);
}

void tst_GridPrint::lineTallerThanPageEndsJob()
{
    constexpr int Tall = 3000;
    PrintFixture f(120, 50);
    const int height = f.rowHeight();
    Kavrin::GridModelController *controller = f.view->modelController();
    f.layout()->setRowHeight(controller->getGridRow(3), Tall);
    QCOMPARE(f.layout()->rowHeight(controller->getGridRow(3), false), Tall);
    PdfJob job;
    job.print(f.view);
    const QList<QImage> pages = job.pages();
    QVERIFY(pages.size() > 2);
    QCOMPARE(job.pageCount(), pages.size());

    // Rows 0 to 2 on the first page; row 3 begins the second, cut there and
    // nowhere else; the job goes on with row 4 and ends with the last row.
    QCOMPARE(rowsOf(rowRuns(pages.at(0), f.sampleX())), (QList<int>{0, 1, 2}));
    QCOMPARE(rowsOf(rowRuns(pages.at(1), f.sampleX())), (QList<int>{3}));
    QString error;
    const QList<int> rows = printedRows(pages, f.sampleX(), f.layout()->columnsHeight(),
                                        [height](int row) { return row == 3 ? Tall : height; }, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, rowRange(120));
}

void tst_GridPrint::paintingMarkRestored_data()
{
    QTest::addColumn<bool>("markedBefore");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("writable");
    QTest::newRow("printed") << false << 5 << true;
    QTest::newRow("printed, marked before") << true << 5 << true;
    QTest::newRow("no rows") << false << 0 << true;
    QTest::newRow("printer refuses") << false << 5 << false;
    QTest::newRow("printer refuses, marked before") << true << 5 << false;
}

void tst_GridPrint::paintingMarkRestored()
{
    QFETCH(bool, markedBefore);
    QFETCH(int, rows);
    QFETCH(bool, writable);
    PrintFixture f(rows, 50);
    MarkWatcher watcher(&f.grid);
    watcher.setSourceModel(f.model);
    f.view->setModel(&watcher);
    f.grid.setAttribute(Qt::WA_WState_InPaintEvent, markedBefore);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(writable ? dir.filePath(QStringLiteral("grid.pdf"))
                                       : dir.filePath(QStringLiteral("missing/folder/grid.pdf")));
    watcher.readsWhileMarked = 0;
    f.view->print(&printer);
    QCOMPARE(f.grid.testAttribute(Qt::WA_WState_InPaintEvent), markedBefore);
    // The cells read their values while the grid counts as painting.
    QCOMPARE(watcher.readsWhileMarked > 0, rows > 0 && writable);
    f.view->setModel(nullptr);
}

void tst_GridPrint::bandedHeaderAboveItsRows_data()
{
    QTest::addColumn<int>("columnWidth");
    QTest::addRow("one sheet") << 50;
    QTest::addRow("header wider than the page") << 150;
}

// The bands print above their columns, a band's second line below its first,
// and on every sheet each column's header above the column's cells; every
// page goes over the same sheets, and cut rows print again whole.
void tst_GridPrint::bandedHeaderAboveItsRows()
{
    QFETCH(int, columnWidth);
    BandedPrintFixture narrow(200, 50);
    PdfJob narrowJob;
    narrowJob.print(narrow.view);
    const QList<QImage> narrowPages = narrowJob.pages();
    const int pagesOfRows = int(narrowPages.size());
    QVERIFY(pagesOfRows > 1);
    QCOMPARE(narrowJob.pageCount(), pagesOfRows);

    BandedPrintFixture f(200, columnWidth);
    PdfJob job;
    job.print(f.view);
    const QList<QImage> pages = job.pages();
    QCOMPARE(job.pageCount(), pages.size());
    QCOMPARE(pages.size() % pagesOfRows, 0);
    const int sheets = int(pages.size()) / pagesOfRows;
    const int headerWidth = f.layout()->columnsWidth();
    QCOMPARE(sheets > 1, headerWidth > PageWidth);
    QVERIFY(sheets >= (headerWidth + PageWidth - 1) / PageWidth);

    // Rows: the first sheet of each page as the one-sheet print, the others
    // the same rows again.
    const int height = f.rowHeight();
    QString error;
    QList<QImage> firstSheets;
    for (int p = 0; p < pagesOfRows; ++p)
        firstSheets << pages.at(p * sheets);
    QCOMPARE(printedRows(firstSheets, f.sampleX(), f.layout()->columnsHeight(), [height](int) { return height; },
                         &error),
             rowRange(200));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rowRuns(pages.first(), f.sampleX()).first().top, f.layout()->columnsHeight());
    for (int p = 0; p < pagesOfRows; ++p) {
        const QList<int> rows = rowsOf(rowRuns(narrowPages.at(p), narrow.sampleX()));
        QCOMPARE(rowsOf(rowRuns(pages.at(p * sheets), f.sampleX())), rows);
        for (int s = 1; s < sheets; ++s)
            QCOMPARE(rowsOf(rowRuns(pages.at(p * sheets + s), 4)), rows);
    }

    // Headers: each column's caption whole on some sheet of the first page,
    // over the same column span as its first cell.
    const QList<QList<PdfJob::Word>> words = job.words();
    QCOMPARE(words.size(), pages.size());
    const auto find = [&words](int sheet, const QString &text) {
        for (const PdfJob::Word &word : words.at(sheet)) {
            if (word.text == text && word.box.left() >= 0 && word.box.right() <= PageWidth)
                return word.box;
        }
        return QRectF();
    };
    for (int k = 0; k < Columns; ++k) {
        // H6 shares its line with H8 to H11 and is left too narrow for its
        // caption; H7 is checked against its line below.
        if (k == 6 || k == 7)
            continue;
        const int width = f.layout()->columnPrimitive(f.column(k))->width();
        bool aligned = false;
        for (int s = 0; s < sheets && !aligned; ++s) {
            const QRectF header = find(s, QStringLiteral("H%1").arg(k));
            const QRectF cell = find(s, QStringLiteral("R0C%1").arg(k));
            if (header.isNull() || cell.isNull())
                continue;
            QVERIFY2(cell.right() - header.left() < width && header.right() - cell.left() < width,
                     qPrintable(QStringLiteral("H%1 at %2 over R0C%1 at %3 on sheet %4")
                                    .arg(k).arg(header.left()).arg(cell.left()).arg(s + 1)));
            QVERIFY(header.top() < cell.top());
            aligned = true;
        }
        QVERIFY2(aligned, qPrintable(QStringLiteral("no sheet shows H%1 whole over its cells").arg(k)));
    }
    // The second line of "Lower" below its first, in the header and the rows.
    for (int s = 0; s < sheets; ++s) {
        const QRectF first = find(s, QStringLiteral("H11"));
        const QRectF second = find(s, QStringLiteral("H7"));
        if (!first.isNull() && !second.isNull())
            QVERIFY(second.top() > first.bottom());
    }
    QVERIFY(!find(sheets - 1, QStringLiteral("R0C7")).isNull());
    QVERIFY(find(sheets - 1, QStringLiteral("R0C7")).top() > find(sheets - 1, QStringLiteral("R0C11")).bottom());
    if (sheets == 1) {
        const QRectF top = find(0, QStringLiteral("Top"));
        const QRectF band = find(0, QStringLiteral("Band"));
        const QRectF lower = find(0, QStringLiteral("Lower"));
        QVERIFY(!top.isNull() && !band.isNull() && !lower.isNull());
        QVERIFY(top.bottom() <= band.top() + 1);
        QVERIFY(band.bottom() < find(0, QStringLiteral("H0")).top());
        QVERIFY(lower.bottom() < find(0, QStringLiteral("H11")).top());
        QCOMPARE(band.top(), lower.top());
    }
    // Every page carries the header over its sheets, each caption on one
    // sheet only: a column that does not fit goes whole to the next sheet.
    for (int p = 0; p < pagesOfRows; ++p) {
        for (int k = 0; k < Columns; ++k) {
            if (k == 6)
                continue;
            int shown = 0;
            for (int s = 0; s < sheets; ++s) {
                for (const PdfJob::Word &word : words.at(p * sheets + s))
                    shown += word.text == QStringLiteral("H%1").arg(k) ? 1 : 0;
            }
            QVERIFY2(shown == 1, qPrintable(QStringLiteral("H%1 printed %2 times on page %3").arg(k).arg(shown).arg(p + 1)));
        }
    }
}

// A card view prints its cards page by page: every record's card whole on
// some page, in record order, and a card line cut at a page's end again on
// the next.
void tst_GridPrint::cardViewPrintsCards()
{
    constexpr int Records = 40;
    Kavrin::CardGrid grid;
    grid.setViewType(Kavrin::CardGrid::CardView);
    grid.resize(640, 400);
    auto *view = qobject_cast<Kavrin::GridCardView *>(grid.rootView());
    QVERIFY(view);
    view->setModel(makeModel(Records, &grid));
    view->layout()->updateLayout();
    PdfJob job;
    job.print(view);
    const QList<QList<PdfJob::Word>> words = job.words();
    QCOMPARE(job.pageCount(), words.size());
    QVERIFY(words.size() > 1);

    int lastFirstPage = 0;
    for (int record = 0; record < Records; ++record) {
        int firstPage = -1;
        for (int p = 0; p < words.size() && firstPage < 0; ++p) {
            int fields = 0;
            for (const PdfJob::Word &word : words.at(p)) {
                if (word.text.startsWith(QStringLiteral("R%1C").arg(record)) && word.box.bottom() <= PageExtent
                    && word.text.mid(QStringLiteral("R%1C").arg(record).size()).toInt() < Columns)
                    ++fields;
            }
            if (fields == Columns)
                firstPage = p;
        }
        QVERIFY2(firstPage >= 0, qPrintable(QStringLiteral("record %1 is printed whole nowhere").arg(record)));
        QVERIFY(firstPage >= lastFirstPage);
        lastFirstPage = firstPage;
    }
    // Cards, each under its title, not table rows.
    bool titles = false;
    for (const PdfJob::Word &word : words.first())
        titles = titles || word.text == QStringLiteral("Record");
    QVERIFY(titles);
}

// A vertical view pages along x: each page begins its records right of the
// header it repeats, every record whole on one page only, in order.
void tst_GridPrint::verticalViewPagesAcross()
{
    constexpr int Records = 40;
    Grid grid;
    grid.setViewType(Grid::TableViewVertical);
    grid.resize(640, 400);
    auto *view = qobject_cast<Kavrin::GridTableView *>(grid.rootView());
    QVERIFY(view);
    view->setModel(makeModel(Records, &grid));
    auto *layout = static_cast<GridTableViewPrimitive *>(view->layout());
    layout->updateLayout();
    const int header = layout->columnsWidth();
    const int width = layout->rowHeight(view->modelController()->getGridRow(0), false);
    QVERIFY(header > 0 && width > 0);
    // The page's end would cut some record.
    QVERIFY((PageWidth - header) % width != 0);
    PdfJob job;
    job.print(view);
    const QList<QImage> pages = job.pages();
    QVERIFY(pages.size() > 1);
    // Records along the first cell line, at the top: paper gives them no
    // headers. Runs of a record's colour along x.
    const int y = 6;
    QList<int> records;
    for (int p = 0; p < pages.size(); ++p) {
        const QImage &page = pages.at(p);
        int first = -1;
        int last = -1;
        int lastRecord = -2;
        for (int x = 0; x < page.width(); ++x) {
            const int record = rowOfColor(page.pixel(x, y));
            if (record < 0)
                continue;
            if (first < 0)
                first = x;
            last = x;
            if (record != lastRecord) {
                QVERIFY2(records.isEmpty() || record == records.last() + 1,
                         qPrintable(QStringLiteral("record %1 after %2 on page %3").arg(record).arg(records.value(records.size() - 1)).arg(p + 1)));
                records.append(record);
                lastRecord = record;
            }
        }
        QVERIFY2(first >= header && first <= header + 1,
                 qPrintable(QStringLiteral("page %1 begins its records at %2, not right of the header at %3").arg(p + 1).arg(first).arg(header)));
        QVERIFY2(last < PageWidth - 1, qPrintable(QStringLiteral("page %1 cuts its last record").arg(p + 1)));
    }
    QCOMPARE(records, rowRange(Records));
}

QTEST_MAIN(tst_GridPrint)
#include "tst_gridprint.moc"
