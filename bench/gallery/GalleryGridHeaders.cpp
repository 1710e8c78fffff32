// A table's column headers in their states: unsorted, sorted both ways,
// hovered (with the menu button showing), pressed, with the pointer on the
// filter button, with columns fixed at both edges while the rest scroll, and
// with vertical captions, under each application style and theme. Each look
// gives one picture: the states one under the other, each named above its
// strip.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Kavrin;

namespace {

// Narrower than the columns as the Table constructor sets them, 110 + 5 * 88 = 550, so the last
// columns do not fit whole and there is something to scroll.
constexpr int StripWidth = 520;

// The parent owns the model, and the model owns the items appended to it.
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
        // Stores the value as an int; an item built from text would hold a string in its place.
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

// One grid for one state. paintGridHeaders() constructs it, calls lay(), runs the stage and then
// takes picture(); the pointer goes through send(), which needs the window that lay() brings up.
struct Table
{
    Table()
    {
        grid.setPalette(QApplication::palette());
        // Three rows under the box and the headers in every look.
        grid.resize(StripWidth, 182);
        grid.setViewType(Grid::TableView);
        // The cast is unchecked and relies on setViewType(TableView) having run just before.
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(makeStaff(&grid));
        // Must follow setModel(): the loop takes its count from the columns the view has by then.
        for (int i = 0; i < view->getColumnCount(); ++i) {
            column(i)->setWidth(i == 0 ? 110 : 88);
            column(i)->setMenuButtonVisible(true);
            column(i)->setFilterButtonVisible(true);
        }
        // "Since" holds years, which read without a group separator.
        if (auto *years = qobject_cast<GridNumericEditorRepository *>(column(3)->editorRepository()))
            years->setGroupSeparatorShown(false);
    }
    ~Table()
    {
        // The press ends here, so that the next table starts with no button down.
        if (pressedAt.x() >= 0)
            QTest::mouseRelease(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, pressedAt);
        // Runs while grid still lives, as members go after this body. The model is a child of the
        // grid, and the view lets go of it before both are torn down.
        view->setModel(nullptr);
    }

    // Null when the view's column is not a GridColumn. The callers use the result unchecked, so
    // the index must be one of the model's columns, 0 to 5.
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // Brings the layout up to date with the columns' settings. The first call also shows the grid,
    // without which windowHandle() has no window to give to send(). A stage that changes sorting,
    // fixing, orientation or size calls it again before the picture is taken.
    void lay()
    {
        VhGallery::alignTextColumns(view);
        grid.show();
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        settle();
    }
    void settle() { QCoreApplication::processEvents(); }
    // Null when the layout is not a table layout or has no primitive for the column. Stages test
    // for this and return false.
    GridTableColumnPrimitive *header(int index) const
    {
        auto *layout = qobject_cast<GridTableViewPrimitive *>(view->layout());
        return layout ? layout->columnPrimitive(view->getColumn(index)) : nullptr;
    }
    // The viewport point at (dx, dy) from the primitive's top-left corner.
    QPoint at(const GraphicPrimitive *primitive, int dx, int dy) const
    {
        // Goes through global coordinates, the one system that both the primitive and the viewport
        // can map to and from.
        return grid.viewport()->mapFromGlobal(primitive->mapToGlobal(QPoint(dx, dy)));
    }
    // Through the window, as the platform hands them over: the application's
    // button state follows, so that a press outlasts the control's check for
    // a release that never came.
    void send(QEvent::Type type, const QPoint &point)
    {
        QWindow *window = grid.windowHandle();
        // QTest wants window coordinates. The grid has no parent, so its own coordinates are those
        // of the window.
        const QPoint at = grid.viewport()->mapTo(&grid, point);
        // Only a press is told apart; whatever other type is passed ends as a plain move.
        if (type == QEvent::MouseButtonPress) {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
            // Kept in window coordinates, ready for the release in the destructor.
            pressedAt = at;
        } else {
            QTest::mouseMove(window, at);
        }
    }
    QImage picture()
    {
        settle();
        // A header fades into a new look over a few frames: the picture
        // shows the look it ends in.
        grid.gridViewport()->repaint();
        // Tests the headers again and again while events are processed, for at most five seconds.
        // A timeout is only reported: the picture is still taken, with the fade wherever it
        // stands.
        const bool settled = QTest::qWaitFor(
            [this] {
                for (int i = 0; i < view->getColumnCount(); ++i) {
                    // A column without a header primitive counts as settled, or the wait would run
                    // to its end.
                    if (const GridTableColumnPrimitive *each = header(i); each && each->fadeProgress() < 1.0)
                        return false;
                }
                return true;
            },
            5000);
        if (!settled)
            std::fprintf(stderr, "vh-gallery: headers: a header is still fading\n");
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        grid.render(&image);
        return image;
    }

    Grid grid;
    GridTableView *view = nullptr;
    // Where the left button went down; a negative x means that no press was sent and none has to
    // be released.
    QPoint pressedAt{-1, -1};
};

// A stage gets a table already laid out once and returns false when it could not bring about its
// state, which leaves that strip out and fails the gallery.
struct State
{
    const char *caption;
    std::function<bool(Table &)> stage;
};

const std::vector<State> &states()
{
    // Built on the first call and used again for every look, so the stages capture nothing and
    // work only on the table handed in. The order here is the order of the strips.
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
             t.send(QEvent::MouseMove, t.at(header, header->width() / 2, header->height() / 2));
             // Confirms that the simulated move really reached the header, since a lost event
             // would otherwise give a picture of the resting state under this caption.
             return header->isMouseOverRecursive();
         }},
        {"City pressed",
         [](Table &t) {
             GraphicPrimitive *header = t.header(2);
             if (!header)
                 return false;
             const QPoint point = t.at(header, header->width() / 2, header->height() / 2);
             // The move comes first, so that the header is already under the pointer when the
             // button goes down. No release follows here: the button stays down until the table is
             // destroyed, after the picture.
             t.send(QEvent::MouseMove, point);
             t.send(QEvent::MouseButtonPress, point);
             return header->isMouseOverRecursive();
         }},
        {"Pointer on the filter button of Projects",
         [](Table &t) {
             GridTableColumnPrimitive *header = t.header(4);
             // A missing header also gives a null button, so one test below covers both.
             GraphicPrimitive *button = header ? header->filterButton() : nullptr;
             if (!button)
                 return false;
             t.send(QEvent::MouseMove, t.at(button, button->width() / 2, button->height() / 2));
             return button->isMouseOver();
         }},
        {"Name fixed left, Rating right, scrolled",
         [](Table &t) {
             // The fixed columns take 110 + 88 = 198 of the 520 pixels. At most 322 remain for the
             // four columns between them, which need 4 * 88 = 352.
             t.view->setColumnFixedPosition(t.view->getColumn(0), AtBeginning);
             t.view->setColumnFixedPosition(t.view->getColumn(5), AtEnd);
             // Laid out once with the columns fixed, so that the scrolling starts from the new
             // arrangement, and once more after it for the picture.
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

// Every state gets a fresh table, so sorting, fixing, size or a held button cannot carry over into
// the next strip. A state that fails is reported and skipped, and the sheet is still saved with
// the others.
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
