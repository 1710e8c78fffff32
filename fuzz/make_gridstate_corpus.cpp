// Writes the seed corpus of fuzz_grid_state into the folder given as the only
// argument: layouts a table view and a banded view saved, each as plain XML
// and as Fast Infoset. Run it again whenever the grid-state document changes.

#include "fuzz/GridStateFixture.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// An empty array is how saved() reports a layout that could not be saved, so it counts as a
// failure here, with the same message as a file that cannot be opened or takes fewer bytes than
// given.
bool store(const QDir &dir, const QString &name, const QByteArray &data)
{
    QFile file(dir.filePath(name));
    // The empty test comes first because opening with WriteOnly truncates: a failed save then
    // leaves a seed already in the folder untouched.
    if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// A view over the fuzz target's model, arranged, then saved. A banded view
// has the fuzz target's bands: "Band 1" with the columns, "Top" and "Right".
QByteArray saved(const std::function<void(Kavrin::GridViewBase *)> &arrange, Kavrin::GridBase::SaveOptionFlags flags,
                 bool fastInfoset, Kavrin::Grid::GridViewType type = Kavrin::Grid::TableView)
{
    // Declared before the grid, so that it is destroyed after the grid that reads it.
    VectorTableModel model(4);
    GridStateFixture::fillModel(model);
    Kavrin::Grid grid;
    Kavrin::GridViewBase *view = GridStateFixture::setUp(grid, model, type);
    arrange(view);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<Kavrin::IXmlStreamWriter> writer;
    if (fastInfoset) {
        writer = std::make_unique<Kavrin::FastInfosetStreamWriter>(&buffer, nullptr);
    } else {
        writer = std::make_unique<Kavrin::XmlStreamWriter>(&buffer);
        writer->setAutoFormatting(true);
    }
    // The empty array makes store() fail, which ends the run with exit code 1.
    if (!grid.saveLayoutToXML(writer.get(), flags))
        return QByteArray();
    return buffer.data();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first; with it the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Counted after QApplication has taken the options it knows out of argc and argv, so only the
    // program name and the folder should be left.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    using Flags = Kavrin::GridBase::SaveOptionFlags;
    // The same five sections the fuzz target saves for its own first state.
    const Flags all = Flags(Kavrin::GridBase::SaveFilter) | Kavrin::GridBase::SaveFilterHistory
        | Kavrin::GridBase::SaveFindPanel | Kavrin::GridBase::SaveSummary | Kavrin::GridBase::SaveGroupRows;
    const auto plain = [](Kavrin::GridViewBase *) {};
    // Gives the optional sections something to hold: grouping, a footer sum, a filter condition
    // and a find text, none of which the plain layout sets up here.
    const auto arranged = [](Kavrin::GridViewBase *view) {
        auto *price = view->getColumnByModelColumnName(QStringLiteral("Price"));
        auto *group = view->getColumnByModelColumnName(QStringLiteral("Group"));
        view->setVisualIndex(group, 0);
        view->setColumnGroupIndex(group, 0, false, false);
        view->setColumnSortOrder(price, Kavrin::SortDescending, false, false);
        view->getColumnByModelColumnName(QStringLiteral("Name"))->setVisible(false);
        view->options()->setZoomFactor(1.5);
        view->options()->setFooterSummaryVisible(true);
        view->modelController()->summary()->setFooterSetting(price->dataBinding(), Qt::DisplayRole,
                                                             Kavrin::GridSummary::SummarySum);
        view->filter()->setHistoryEnabled(true);
        auto *condition = new Kavrin::GridFilterGroupCondition(view->filter());
        condition->addValue(3, Qt::DisplayRole, QStringLiteral("A"), Kavrin::GridFilterCondition::EqualOperator);
        view->filter()->setCondition(condition, true);
        view->showFilterPanel();
        view->showFindPanel(true);
        view->find(QStringLiteral("n1"), Qt::CaseSensitive, true);
    };
    // "Top" holds "Right" and "Band 1"; "Right" holds "Price" and "Group",
    // "Price" in a second row; "Id" spans two rows.
    const auto bands = [arranged](Kavrin::GridViewBase *view) {
        arranged(view);
        // Null for any view that is not banded, and used unchecked below, so this arrangement must
        // be passed together with BandedTableView.
        auto *banded = qobject_cast<Kavrin::GridBandedTableView *>(view);
        // Band numbers follow creation and stay put when bands are nested: 0 is "Band 1", 1 is
        // "Top", 2 is "Right". On a band setBandIndex() names the parent, on a column the band
        // that holds it.
        banded->getBand(0)->setBandIndex(1);
        banded->getBand(2)->setBandIndex(1);
        banded->getBand(2)->setVisualIndex(0);
        auto column = [view](const char *name) {
            return qobject_cast<Kavrin::GridBandedTableColumn *>(
                view->getColumnByModelColumnName(QString::fromLatin1(name)));
        };
        column("Price")->setBandIndex(2);
        column("Group")->setBandIndex(2);
        column("Price")->setRowIndex(1);
        column("Id")->setRowSpan(2);
    };
    // The folder must already exist, since QFile creates files but no directories.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Six files result: default, arranged and banded, first as .xml, then as .fi. The first
    // failure stops the run, and files written before it stay.
    for (bool fastInfoset : {false, true}) {
        const QString suffix = fastInfoset ? QStringLiteral(".fi") : QStringLiteral(".xml");
        if (!store(dir, QStringLiteral("default") + suffix, saved(plain, Kavrin::GridBase::SaveAutoFormatting, fastInfoset))
            || !store(dir, QStringLiteral("arranged") + suffix, saved(arranged, all, fastInfoset))
            || !store(dir, QStringLiteral("banded") + suffix,
                      saved(bands, all, fastInfoset, Kavrin::Grid::BandedTableView)))
            return 1;
    }
    return 0;
}
