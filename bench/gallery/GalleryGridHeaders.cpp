// A table's column headers in their states: unsorted, sorted both ways,
// hovered (with the menu button showing), pressed, with the pointer on the
// filter button, with columns fixed at both edges while the rest scroll, and
// with vertical captions, under each application style and theme. Each look
// gives one picture: the states one under the other, each named above its
// strip.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Kavrin;

namespace {

constexpr int StripWidth = 520;

QStandardItemModel *makeStaff(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 6, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City"),
                                      QStringLiteral("Since"), QStringLiteral("Projects"), QStringLiteral("Rating")});
    const struct
    {
        const char *name;
        const char *team;
        const char *city;
        int since;
        int projects;
        const char *rating;
    } staff[] = {{"Adler", "Design", "Porto", 2014, 12, "A"},
                 {"Berg", "Build", "Turku", 2019, 4, "B"},
                 {"Costa", "Design", "Lyon", 2011, 21, "A"}};
    for (const auto &each : staff) {
        auto number = [](int value) {
            auto *item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            return item;
        };
        model->appendRow({new QStandardItem(QString::fromLatin1(each.name)),
                          new QStandardItem(QString::fromLatin1(each.team)),
                          new QStandardItem(QString::fromLatin1(each.city)), number(each.since),
                          number(each.projects), new QStandardItem(QString::fromLatin1(each.rating))});
    }
    return model;
}

struct Table
{
    Table()
    {
        grid.setPalette(QApplication::palette());
        grid.resize(StripWidth, 110);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(makeStaff(&grid));
        for (int i = 0; i < view->getColumnCount(); ++i) {
            column(i)->setWidth(i == 0 ? 110 : 88);
            column(i)->setMenuButtonVisible(true);
            column(i)->setFilterButtonVisible(true);
        }
    }
    ~Table() { view->setModel(nullptr); }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    void lay()
    {
        grid.show();
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        settle();
    }
    // The gallery's looks turn animations off: hover and sort changes show
    // at once, once the posted events are through.
    void settle() { QCoreApplication::processEvents(); }
    GraphicPrimitive *header(int index) const
    {
        auto *layout = qobject_cast<GridTableViewPrimitive *>(view->layout());
        return layout ? layout->columnPrimitive(view->getColumn(index)) : nullptr;
    }
    // The viewport point at (dx, dy) from the primitive's top-left corner.
    QPoint at(const GraphicPrimitive *primitive, int dx, int dy) const
    {
        return grid.viewport()->mapFromGlobal(primitive->mapToGlobal(QPoint(dx, dy)));
    }
    void send(QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, grid.viewport()->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    }
    QImage picture()
    {
        settle();
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        grid.render(&image);
        return image;
    }

    Grid grid;
    GridTableView *view = nullptr;
};

struct State
{
    const char *caption;
    std::function<bool(Table &)> stage;
};

const std::vector<State> &states()
{
    static const std::vector<State> list = {
        {"Unsorted", [](Table &) { return true; }},
        {"Sorted up by Name",
         [](Table &t) {
             t.column(0)->setSortOrder(SortAscending);
             t.lay();
             return true;
         }},
        {"Sorted down by Since",
         [](Table &t) {
             t.column(3)->setSortOrder(SortDescending);
             t.lay();
             return true;
         }},
        {"Team hovered: menu and filter buttons show",
         [](Table &t) {
             GraphicPrimitive *header = t.header(1);
             if (!header)
                 return false;
             t.send(QEvent::MouseMove, t.at(header, header->width() / 2, header->height() / 2), Qt::NoButton);
             return header->isMouseOverRecursive();
         }},
        {"City pressed",
         [](Table &t) {
             GraphicPrimitive *header = t.header(2);
             if (!header)
                 return false;
             const QPoint point = t.at(header, header->width() / 2, header->height() / 2);
             t.send(QEvent::MouseMove, point, Qt::NoButton);
             t.send(QEvent::MouseButtonPress, point, Qt::LeftButton);
             return header->isMouseOverRecursive();
         }},
        {"Pointer on the filter button of Projects",
         [](Table &t) {
             auto *header = static_cast<GridTableColumnPrimitive *>(t.header(4));
             GraphicPrimitive *button = header ? header->filterButton() : nullptr;
             if (!button)
                 return false;
             t.send(QEvent::MouseMove, t.at(button, button->width() / 2, button->height() / 2), Qt::NoButton);
             return button->isMouseOver();
         }},
        {"Name fixed left, Rating right, scrolled",
         [](Table &t) {
             t.view->setColumnFixedPosition(t.view->getColumn(0), AtBeginning);
             t.view->setColumnFixedPosition(t.view->getColumn(5), AtEnd);
             t.lay();
             t.view->scrollToColumn(4, false);
             t.lay();
             return true;
         }},
        {"Vertical captions",
         [](Table &t) {
             for (int i = 0; i < t.view->getColumnCount(); ++i)
                 t.column(i)->setTextOrientation(Qt::Vertical);
             t.column(3)->setSortOrder(SortAscending);
             t.grid.resize(StripWidth, 170);
             t.lay();
             return true;
         }},
    };
    return list;
}

void paintGridHeaders(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        VhGallery::Strips strips;
        for (const State &each : states()) {
            Table table;
            table.lay();
            if (!each.stage(table)) {
                std::fprintf(stderr, "vh-gallery: headers: \"%s\" could not be staged\n", each.caption);
                g.fail();
                continue;
            }
            strips.emplace_back(QString::fromLatin1(each.caption), table.picture());
        }
        g.save(QStringLiteral("grid"), QStringLiteral("headers"), state, VhGallery::stripSheet(strips));
    });
}

} // namespace

VH_GALLERY_AREA(720, "grid", paintGridHeaders);
