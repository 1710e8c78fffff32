// A tree grid with branch lines: three levels, one record collapsed, the
// mouse on a record's expand mark, a leaf focused; and the tabs of columns
// outside the header, at rest, hovered and with a long caption cut at their
// widest; under each application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/primitives/GridTabColumnCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTreeCellPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TreeGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

#include <memory>

using namespace Kavrin;

namespace {

// Screens of a small app, nested as a designer groups them.
QStandardItemModel *makeScreens(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Screen"), QStringLiteral("Size")});
    // Returns the item in column 0, because child rows hang from that one; appendRow() gives both
    // items to the model.
    const auto add = [](QStandardItem *under, const char *name, const char *size) {
        auto *item = new QStandardItem(QString::fromLatin1(name));
        under->appendRow({item, new QStandardItem(QString::fromLatin1(size))});
        return item;
    };
    QStandardItem *root = model->invisibleRootItem();
    QStandardItem *phone = add(root, "Phone", "390 x 844");
    QStandardItem *onboarding = add(phone, "Onboarding", "3 screens");
    add(onboarding, "Welcome", "390 x 844");
    add(onboarding, "Permissions", "390 x 844");
    add(onboarding, "Sign in", "390 x 844");
    QStandardItem *home = add(phone, "Home", "2 screens");
    add(home, "Feed", "390 x 1688");
    add(home, "Search", "390 x 844");
    add(phone, "Settings", "390 x 844");
    QStandardItem *tablet = add(root, "Tablet", "820 x 1180");
    // The inner call adds a second Home, under Tablet, and the outer one hangs Split view from it.
    // A search by name from the top meets Phone's Home first.
    add(add(tablet, "Home", "1 screen"), "Split view", "820 x 1180");
    add(root, "Watch", "198 x 242");
    return model;
}

// A tree grid with its model. Build it once the look is applied, as the constructor reads the
// application's palette, and call lay() before asking for cells. The model is the grid's child;
// view points at the grid's own root view.
struct TreeStrip
{
    TreeStrip()
    {
        grid.setPalette(QApplication::palette());
        grid.setViewType(TreeGrid::TreeView);
        view = static_cast<GridTreeView *>(grid.rootView());
        view->setModel(makeScreens(&grid));
        view->expandToLevel(3);
        view->getColumn(0)->setWidth(200);
        view->getColumn(1)->setWidth(110);
        grid.resize(340, 330);
    }
    // Runs before the grid member is destroyed, so the view lets go of the model while both still
    // exist.
    ~TreeStrip() { view->setModel(nullptr); }

    void lay() { VhGallery::layGrid(grid, view); }
    // Compares the first column's text from the top row down: a name used twice gives the upper
    // row, an unknown one -1. With the whole tree open, Phone is row 0, Permissions 3 and Phone's
    // Home 5. An index goes stale once rows above it are expanded or collapsed.
    int rowOf(const QString &name) const
    {
        for (int i = 0; i < view->getRowCount(); ++i) {
            if (view->getRow(i).modelIndex(0).data().toString() == name)
                return i;
        }
        return -1;
    }
    // Searches the rows the layout engine holds, so it depends on an earlier lay(). The result can
    // be null, and the unchecked cast relies on column 0 being drawn with tree cells.
    GridTreeCellPrimitive *cell(const QString &name) const
    {
        GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(rowOf(name), false);
        return item ? static_cast<GridTreeCellPrimitive *>(item->getCellGP(view->getColumn(0))) : nullptr;
    }
    // Takes a viewport point and sends the move straight to the viewport, with no button down;
    // events posted by it are handled before the call returns.
    void move(const QPoint &point)
    {
        QWidget *viewport = grid.gridViewport();
        QMouseEvent event(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
        QCoreApplication::processEvents();
    }
    QImage picture() { return VhGallery::gridPicture(grid); }

    TreeGrid grid;
    GridTreeView *view = nullptr;
};

QImage treePicture(bool hoverMark)
{
    TreeStrip strip;
    strip.lay();
    strip.view->collapseRow(strip.view->getRow(strip.rowOf(QStringLiteral("Home"))));
    // Looked up after the collapse, so that the index fits the rows as they now stand. The empty
    // policy sets no activation flag.
    strip.view->setFocusedRowIndex(strip.rowOf(QStringLiteral("Permissions")), Qt::NoModifier,
                                   GridEditor::ActivationPolicyFlag(0));
    // The collapse took Feed and Search out of the rows, so they are laid out afresh before cell()
    // reads them.
    strip.lay();
    if (hoverMark) {
        GridTreeCellPrimitive *cell = strip.cell(QStringLiteral("Onboarding"));
        if (cell)
            strip.move(cell->mapToSite(cell->branchRect().center()));
    }
    return strip.picture();
}

// Three tabs side by side on the grid's window colour: at rest, hovered
// (the mouse on the close button) and a long caption at the widest width.
QImage tabsPicture()
{
    TreeStrip strip;
    strip.grid.resize(620, 120);
    strip.lay();
    GridColumn *columns[] = {qobject_cast<GridColumn *>(strip.view->getColumn(0)),
                             qobject_cast<GridColumn *>(strip.view->getColumn(1))};
    columns[1]->setCaption(QStringLiteral("Size on the device, in points, before scaling"));
    // The first two tabs share column 0 and differ only by the mouse. Declared after strip, they
    // are destroyed before the grid whose layout and columns they were given.
    std::unique_ptr<GridTabColumnPrimitive> tabs[] = {
        std::make_unique<GridTabColumnPrimitive>(strip.view->layout(), columns[0]),
        std::make_unique<GridTabColumnPrimitive>(strip.view->layout(), columns[0]),
        std::make_unique<GridTabColumnPrimitive>(strip.view->layout(), columns[1])};
    int x = 10;
    // The tabs get places in the grid so that the mouse can be mapped to a close button. x ends
    // one gap past the last tab and becomes the picture's width: tabs 80, 80 and 200 wide start at
    // 10, 100 and 190 and give 400.
    for (const auto &tab : tabs) {
        tab->setRect(QRect(QPoint(x, 40), tab->sizeHint()));
        tab->updateLayout();
        tab->raise();
        x += tab->width() + 10;
    }
    strip.move(tabs[1]->closeButton()->mapToSite(tabs[1]->closeButton()->boundedRect().center()));
    QImage image(x, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(strip.grid.palette().color(QPalette::Window));
    QPainter painter(&image);
    // Painted by hand, without the grid around them: each tab draws from its own origin, moved to
    // its left edge and 20 down. The close button's offset adds to the tab's, and restore() drops
    // both before the next tab.
    for (const auto &tab : tabs) {
        painter.save();
        painter.translate(tab->left(), 20);
        tab->paintEvent(painter);
        painter.translate(tab->closeButton()->rect().topLeft());
        tab->closeButton()->paintEvent(painter);
        painter.restore();
    }
    painter.end();
    return image;
}

void paintGridTree(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        VhGallery::Strips strips;
        strips.emplace_back(QStringLiteral("A tree: Home collapsed, Permissions focused"), treePicture(false));
        strips.emplace_back(QStringLiteral("The mouse on Onboarding's expand mark"), treePicture(true));
        g.save(QStringLiteral("grid"), QStringLiteral("tree"), state, VhGallery::stripSheet(strips));
        VhGallery::Strips tabs;
        tabs.emplace_back(QStringLiteral("Column tabs: at rest, hovered, a long caption"), tabsPicture());
        g.save(QStringLiteral("grid"), QStringLiteral("tabcolumns"), state, VhGallery::stripSheet(tabs));
    });
}

} // namespace

VH_GALLERY_AREA(760, "grid", paintGridTree);
