// A table's rows in their kinds: plain (the second focused), grouped on two
// levels, pinned at the top and the bottom with the new row, previews in each
// expand style, and cells with buttons and check boxes; at zoom 0.5, 1 and 2,
// and the vertical variant, under each application style and theme. Each
// zoom gives one picture per look: the kinds one under the other, each named
// above its strip.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Kavrin;

namespace {

// The columns' widths at zoom 1; the header layout zooms them (a width set
// while zoomed is a zoomed width).
constexpr int Widths[] = {110, 90, 80, 64, 64, 96};
constexpr int TableWidth = 110 + 90 + 80 + 64 + 64 + 96;

QStandardItemModel *makeStaff(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 6, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City"),
                                      QStringLiteral("Hours"), QStringLiteral("Active"), QStringLiteral("Profile")});
    const struct
    {
        const char *name;
        const char *team;
        const char *city;
        int hours;
        bool active;
    } staff[] = {{"Adler", "Design", "Porto", 1240, true}, {"Berg", "Build", "Turku", 310, false},
                 {"Costa", "Design", "Lyon", 2085, true},  {"Duval", "Build", "Porto", 96, true},
                 {"Engel", "Design", "Porto", 870, false}, {"Fiore", "Build", "Turku", 455, true}};
    for (const auto &each : staff) {
        auto *name = new QStandardItem(QString::fromLatin1(each.name));
        // The preview shows the first column's "what's this" text.
        name->setData(QStringLiteral("<b>%1</b> works in the %2 team, from %3.")
                          .arg(QString::fromLatin1(each.name), QString::fromLatin1(each.team),
                               QString::fromLatin1(each.city)),
                      Qt::WhatsThisRole);
        auto *hours = new QStandardItem;
        hours->setData(each.hours, Qt::DisplayRole);
        auto *active = new QStandardItem;
        active->setData(each.active, Qt::DisplayRole);
        model->appendRow({name, new QStandardItem(QString::fromLatin1(each.team)),
                          new QStandardItem(QString::fromLatin1(each.city)), hours, active,
                          new QStandardItem(QStringLiteral("Open"))});
    }
    return model;
}

struct Table
{
    Table(Grid::GridViewType type, double zoom, int height)
    {
        grid.setPalette(QApplication::palette());
        grid.setViewType(type);
        view = static_cast<GridTableView *>(grid.rootView());
        model = makeStaff(&grid);
        view->setModel(model);
        // Widths are set as an application sets them, at zoom 1; the zoom
        // then scales them with the rest of the layout.
        for (int i = 0; i < view->getColumnCount(); ++i)
            column(i)->setWidth(Widths[i]);
        view->options()->setZoomFactor(zoom);
        // The group-by box and the scroll bar keep their size at every zoom:
        // zoomed out, the rows get the room they leave.
        constexpr int UnzoomedChrome = 64;
        const double zoomed = std::max(height * zoom, UnzoomedChrome + (height - UnzoomedChrome) * zoom);
        grid.resize(int(std::lround(TableWidth * zoom)) + 24, int(std::lround(zoomed)));
    }
    ~Table() { view->setModel(nullptr); }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    QImage picture()
    {
        VhGallery::layGrid(grid, view);
        return VhGallery::gridPicture(grid);
    }

    Grid grid;
    GridTableView *view = nullptr;
    QStandardItemModel *model = nullptr;
};

struct Kind
{
    const char *caption;
    int height;
    std::function<void(Table &)> stage;
};

void preview(Table &t, int style)
{
    t.view->options()->setPreviewRowEnabled(true);
    t.view->options()->setPreviewRowExpandStyle(GridViewOptions::PreviewRowExpandStyle(style));
    t.view->options()->setPreviewRowHeight(34);
    // With a button, the first row opens and the second stays closed.
    if (style != 0)
        t.view->setPreviewRowExpanded(t.view->modelController()->getGridRow(0), true);
}

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> list = {
        {"Plain rows, the second focused", 180,
         [](Table &t) {
             t.view->options()->setAlternatingRowColors(true);
             t.view->setFocusedRowIndex(1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
         }},
        {"Grouped by Team, then City", 250,
         [](Table &t) {
             t.column(1)->setGroupIndex(0);
             t.column(2)->setGroupIndex(1);
             t.view->expandAll();
         }},
        // Tall enough at 50 % for the new row and both pinned rows whole,
        // with a line of scrolled rows between them.
        {"Adler pinned at the top, Costa at the bottom, the new row first", 240,
         [](Table &t) {
             GridModelController *controller = t.view->modelController();
             controller->setIndexPinnedPosition(t.model->index(0, 0), AtBeginning);
             controller->setIndexPinnedPosition(t.model->index(2, 0), AtEnd);
             t.view->options()->setNewRowPlace(AtBeginning);
         }},
        {"Previews always shown", 250, [](Table &t) { preview(t, 0); }},
        {"Previews with an expand tab: the first open", 250, [](Table &t) { preview(t, 1); }},
        {"Previews with an expand icon: the first open", 250,
         [](Table &t) { preview(t, GridViewOptions::PreviewExpandIcon); }},
        {"Cell buttons, and check boxes under Active", 180,
         [](Table &t) {
             t.column(4)->setEditorType(GridEditor::CheckBox);
             t.column(5)->addButton(GridColumn::EllipsisButton);
             t.column(2)->addButton(GridColumn::RemoveButton, AtBeginning);
         }},
    };
    return list;
}

void paintGridRows(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        const struct
        {
            const char *what;
            double zoom;
        } zooms[] = {{"rows-zoom050", 0.5}, {"rows-zoom100", 1.0}, {"rows-zoom200", 2.0}};
        for (const auto &zoom : zooms) {
            VhGallery::Strips strips;
            for (const Kind &kind : kinds()) {
                Table table(Grid::TableView, zoom.zoom, kind.height);
                kind.stage(table);
                strips.emplace_back(QString::fromLatin1(kind.caption), table.picture());
            }
            g.save(QStringLiteral("grid"), QString::fromLatin1(zoom.what), state, VhGallery::stripSheet(strips));
        }
        // The vertical variant: records run left to right.
        VhGallery::Strips strips;
        for (const Kind &kind : kinds()) {
            // Every field's line whole under the studio themes' taller rows.
            Table table(Grid::TableViewVertical, 1.0, 280);
            kind.stage(table);
            strips.emplace_back(QString::fromLatin1(kind.caption), table.picture());
        }
        g.save(QStringLiteral("grid"), QStringLiteral("rows-vertical"), state, VhGallery::stripSheet(strips));
    });
}

} // namespace

VH_GALLERY_AREA(715, "grid", paintGridRows);
