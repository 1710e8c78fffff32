// The grid's cell editors painting 100,000 cells, against Qt's item delegate
// painting the same values with the same options into the same rectangles:
//   vs-delegate: one case per editor kind (string, number, date, check box):
//     the kind's editor takes each cell's value, read through the model
//     (updateContext), and paints it (paintEvent); QStyledItemDelegate::paint
//     draws the same cell, reading it through the model too. "checkbox-widget"
//     paints the check box as a table cell shows it: the editor's widget,
//     which the cell always embeds, rendered into the cell.
// After each case a "check:" line compares one screen of cells (none drawn
// over another) as both sides draw it, cell by cell: each cell's ink, cut to
// its bounds on the background, must be the same picture on both sides, so
// that margins may differ but a missing, different or cut value does not
// (the run then exits with 1); --png saves those pictures.
// Prints one "vs-<peer>: <case> <ours ms> <peer ms> <ours/peer>" line per
// comparison (medians of --repeat rounds after a warm-up; each round runs
// both sides in turn, so that a load on the machine falls on both alike).
// Never run by CTest.
//   bench_gridview_editors [--repeat N] [--png DIR]

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/editors/GridDateTimeEditor.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"

#include <QAbstractTableModel>
#include "BenchCases.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Kavrin;
using BenchCases::Case;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Cells = 100000;
constexpr int CellWidth = 120;
constexpr int CellHeight = 22;
const QSize ImageSize(1920, 1080);

// Where cell i lands: the image is tiled, row after row, over and over.
QRect cellRect(int i)
{
    const int perRow = ImageSize.width() / CellWidth;
    const int rows = ImageSize.height() / CellHeight;
    return QRect((i % perRow) * CellWidth, ((i / perRow) % rows) * CellHeight, CellWidth, CellHeight);
}

// One column of values of one type for the delegate; check boxes answer
// their state as the check role of a user-checkable item.
class ValuesModel : public QAbstractTableModel
{
public:
    explicit ValuesModel(std::vector<QVariant> values)
        : m_values(std::move(values))
    {
    }
    int rowCount(const QModelIndex &) const override { return int(m_values.size()); }
    int columnCount(const QModelIndex &) const override { return 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant &value = m_values[size_t(index.row())];
        // The value itself, as the grid's editors take it.
        if (role == Qt::EditRole)
            return value;
        const bool check = value.typeId() == QMetaType::Bool;
        if (check)
            return role == Qt::CheckStateRole ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role == Qt::DisplayRole)
            return value;
        if (role == Qt::TextAlignmentRole)
            return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (m_values[size_t(index.row())].typeId() == QMetaType::Bool)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

private:
    std::vector<QVariant> m_values;
};

// The cell the editor paints in: its rectangle moves from cell to cell.
class BenchSite : public GridEditorSite
{
public:
    QRect cell;
    QStyleOptionViewItem base;
    // Where the delegate puts the kind's value: check boxes at the left.
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;

    void update(bool) override {}
    GridModelDataBinding *dataBinding() const override { return nullptr; }
    QModelIndex modelIndex() const override { return QModelIndex(); }
    QWidget *widget() const override { return nullptr; }
    QRect rect() const override { return cell; }
    bool isEnabled() const override { return true; }
    bool isSelected() const override { return false; }
    void initStyleOption(GridEditorStyleOption *option) override
    {
        option->rect = cell;
        option->state = base.state;
        option->palette = base.palette;
        option->font = base.font;
        option->fontMetrics = base.fontMetrics;
        option->direction = base.direction;
        option->displayAlignment = alignment;
        option->iconSize = QSize(16, 16);
    }
    void showToolTip(const QString &) override {}
    void setCursor(const QCursor &) override {}
    void linkActivated(const QString &) override {}
};

// What a cell draws: the smallest rectangle holding every pixel of the cell
// that is not its background (empty when the cell draws nothing).
QRect inkBounds(const QImage &image, const QRect &cell, QRgb background)
{
    const QRect area = cell & image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x] != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Cell by cell, what each side drew in the cell it was given: the two inks,
// each cut to its bounds, must be the same picture. Margins may differ; a
// missing, different or cut value does not pass. Answers 1 when a cell
// differs or draws nothing.
int checkSame(const QByteArray &what, const QImage &ours, const std::vector<QRect> &ourCells,
              const QImage &theirs, const std::vector<QRect> &theirCells, QRgb background)
{
    int differing = 0;
    int first = -1;
    const int cells = int(std::min(ourCells.size(), theirCells.size()));
    for (int i = 0; i < cells; ++i) {
        const QRect a = inkBounds(ours, ourCells[size_t(i)], background);
        const QRect b = inkBounds(theirs, theirCells[size_t(i)], background);
        // Every cell holds a value: a cell drawn blank on both sides fails too.
        if (!a.isValid() || a.size() != b.size() || ours.copy(a) != theirs.copy(b)) {
            ++differing;
            if (first < 0)
                first = i;
        }
    }
    const bool same = differing == 0 && cells > 0 && ourCells.size() == theirCells.size();
    std::printf("check: %s draws as the delegate: %s (%d of %d cells differ", what.constData(),
                same ? "yes" : "NO", differing, cells);
    if (first >= 0)
        std::printf(", first cell %d", first);
    std::printf(")\n");
    std::fflush(stdout);
    return same ? 0 : 1;
}

struct Kind
{
    const char *name;
    std::function<GridEditorRepository *()> make;
    std::function<QVariant(int)> value;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    int repeat = 9;
    QString pngDir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--repeat"))
            repeat = std::clamp(args[i + 1].toInt(), 1, 1000);
        else if (args[i] == QLatin1String("--png"))
            pngDir = args[i + 1];
    }

    QWidget styleWidget;
    QStyleOptionViewItem base;
    base.initFrom(&styleWidget);
    base.state |= QStyle::State_Enabled;
    base.font = styleWidget.font();
    base.fontMetrics = QFontMetrics(base.font);

    const QDate first(2020, 1, 1);
    const std::vector<Kind> kinds = {
        {"string", [] { return static_cast<GridEditorRepository *>(new GridStringEditorRepository()); },
         [](int i) { return QVariant(QStringLiteral("Customer %1").arg(i)); }},
        {"number", [] { return static_cast<GridEditorRepository *>(new GridNumericEditorRepository()); },
         [](int i) { return QVariant(1000.25 + i); }},
        {"date",
         [] {
             auto *r = new GridDateEditorRepository();
             // The date text the delegate writes for the same locale.
             r->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
             return static_cast<GridEditorRepository *>(r);
         },
         [first](int i) { return QVariant(first.addDays(i % 3000)); }},
        {"checkbox", [] { return static_cast<GridEditorRepository *>(new GridCheckBoxEditorRepository()); },
         [](int i) { return QVariant(i % 3 == 0); }},
    };

    QStyledItemDelegate delegate;
    int failures = 0;
    for (const Kind &kind : kinds) {
        std::vector<QVariant> values;
        values.reserve(Cells);
        for (int i = 0; i < Cells; ++i)
            values.push_back(kind.value(i));
        ValuesModel model(values);

        std::unique_ptr<GridEditorRepository> repository(kind.make());
        repository->setLocale(QLocale());
        BenchSite site;
        site.base = base;
        site.cell = cellRect(0);
        if (QByteArray(kind.name) == "checkbox")
            site.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        std::unique_ptr<GridEditor> editor(repository->createEditor());
        editor->initEditor(repository.get(), &site);

        QImage ours(ImageSize, QImage::Format_ARGB32_Premultiplied);
        QImage theirs(ImageSize, QImage::Format_ARGB32_Premultiplied);
        const Case delegateSide{[&] { theirs.fill(Qt::white); },
                                [&] {
                                    QPainter painter(&theirs);
                                    QStyleOptionViewItem option = base;
                                    for (int i = 0; i < Cells; ++i) {
                                        option.rect = cellRect(i);
                                        delegate.paint(&painter, option, model.index(i, 0));
                                    }
                                }};
        const std::vector<double> times = medianMs(repeat, {
            {[&] { ours.fill(Qt::white); },
             [&] {
                 QPainter painter(&ours);
                 GridEditorStyleOption option;
                 for (int i = 0; i < Cells; ++i) {
                     site.cell = cellRect(i);
                     editor->updateContext(model.index(i, 0).data(Qt::EditRole));
                     site.initStyleOption(&option);
                     editor->paintEvent(painter, option);
                 }
             }},
            delegateSide,
        });
        const QByteArray what = QByteArray("paint-100000-cells-") + kind.name;
        report("delegate", what.constData(), times[0], times[1]);
        // One screen of cells, none over another, drawn again untimed and
        // compared cell by cell; each side's cell is the rectangle it was
        // given: the site's for the editor, the option's for the delegate.
        const int screen = (ImageSize.width() / CellWidth) * (ImageSize.height() / CellHeight);
        std::vector<QRect> ourCells;
        std::vector<QRect> theirCells;
        const auto drawDelegateScreen = [&] {
            theirs.fill(Qt::white);
            theirCells.clear();
            QPainter painter(&theirs);
            QStyleOptionViewItem delegateOption = base;
            for (int i = 0; i < screen; ++i) {
                delegateOption.rect = cellRect(i);
                delegate.paint(&painter, delegateOption, model.index(i, 0));
                theirCells.push_back(delegateOption.rect);
            }
        };
        {
            ours.fill(Qt::white);
            QPainter painter(&ours);
            GridEditorStyleOption option;
            for (int i = 0; i < screen; ++i) {
                site.cell = cellRect(i);
                editor->updateContext(model.index(i, 0).data(Qt::EditRole));
                site.initStyleOption(&option);
                editor->paintEvent(painter, option);
                ourCells.push_back(site.rect());
            }
        }
        drawDelegateScreen();
        failures += checkSame(what, ours, ourCells, theirs, theirCells, QColor(Qt::white).rgba());
        if (!pngDir.isEmpty()) {
            QDir().mkpath(pngDir);
            ours.save(QDir(pngDir).filePath(QStringLiteral("editors-%1-ours.png").arg(QLatin1String(kind.name))));
            theirs.save(
                QDir(pngDir).filePath(QStringLiteral("editors-%1-delegate.png").arg(QLatin1String(kind.name))));
        }
        if (QByteArray(kind.name) == "checkbox") {
            // The widget a table cell embeds, rendered where the cell is.
            QWidget *box = editor->getCellWidget();
            box->resize(CellWidth, CellHeight);
            const std::vector<double> widgetTimes = medianMs(repeat, {
                {[&] { ours.fill(Qt::white); },
                 [&] {
                     QPainter painter(&ours);
                     for (int i = 0; i < Cells; ++i) {
                         editor->updateContext(model.index(i, 0).data(Qt::EditRole));
                         box->render(&painter, cellRect(i).topLeft(), QRegion(), QWidget::DrawChildren);
                     }
                 }},
                delegateSide,
            });
            report("delegate", "paint-100000-cells-checkbox-widget", widgetTimes[0], widgetTimes[1]);
            ours.fill(Qt::white);
            ourCells.clear();
            {
                QPainter painter(&ours);
                for (int i = 0; i < screen; ++i) {
                    editor->updateContext(model.index(i, 0).data(Qt::EditRole));
                    box->render(&painter, cellRect(i).topLeft(), QRegion(), QWidget::DrawChildren);
                    ourCells.push_back(QRect(cellRect(i).topLeft(), box->size()));
                }
            }
            drawDelegateScreen();
            failures += checkSame("paint-100000-cells-checkbox-widget", ours, ourCells, theirs, theirCells,
                                  QColor(Qt::white).rgba());
        }
        editor.reset();
    }
    return failures ? 1 : 0;
}
