// Finding and filtering in a table: the find panel open with its matches
// highlighted, the filter panel with and without its history popup, and a
// column filter popup open below its column, under each application style
// and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/filter/FilterValueModel.h"
#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/KavrinAnimation.h"

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>

using namespace Kavrin;

namespace {

// The letters "apple" occur at the start of a cell (Apple, Apple Cross), at the end of a word
// (Pineapple) and as a second word (Crab apple), so the find picture has matches in different
// places and in two columns. "yellow" occurs twice, for the filter and the popup.
QStandardItemModel *makeFruit(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Fruit"), QStringLiteral("Colour"), QStringLiteral("Origin")});
    const char *const rows[][3] = {{"Apple", "red", "Normandy"},        {"Banana", "yellow", "Canary Islands"},
                                   {"Pineapple", "yellow", "Azores"},    {"Cherry", "dark red", "Kent"},
                                   {"Crab apple", "green", "Apple Cross"}, {"Plum", "purple", "Agen"}};
    for (const auto &row : rows) {
        QList<QStandardItem *> items;
        for (const char *text : row)
            items << new QStandardItem(QString::fromLatin1(text));
        model->appendRow(items);
    }
    return model;
}

// The slides end at once: the picture shows the panels open.
qint64 farFuture()
{
    // The cast comes before the shift, because shifting a 32-bit int by 40 bits would be
    // undefined.
    return qint64(1) << 40;
}

// Brings the grid to a state that can be grabbed: shown, its pending events handled, then laid out
// directly. The callers run it again after each change that affects the layout, such as bestFit().
void settle(Grid &grid, GridViewBase *view)
{
    VhGallery::alignTextColumns(view);
    grid.show();
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    view->layout()->layoutRows(true);
}

// Opens the panel, carries its slide to the end by hand, then searches and lays out. The panel is
// handled before the first settle(), so the rows are laid out with it already open.
void paintFind(VhGallery::Gallery &g, const QString &state)
{
    Grid grid;
    grid.resize(560, 260);
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeFruit(&grid));
    view->showFindPanel();
    GridFindPanelPrimitive *panel = view->layout()->findPanelGP();
    // The first update sees time 0 and the second a time of 2 to the power of 40, so the time
    // between them is far longer than a slide. The clock isn't tied to this grid, so the gallery's
    // own clock must be put back before anything else is painted.
    KavrinAnimation::setClock([] { return qint64(0); });
    panel->updateLayoutTimeout();
    KavrinAnimation::setClock(&farFuture);
    panel->updateLayoutTimeout();
    KavrinAnimation::setClock(&VhGallery::settledClock);
    view->find(QStringLiteral("apple"));
    settle(grid, view);
    // Room to spare: the columns show their whole values, as a user would size them.
    view->bestFit();
    settle(grid, view);
    g.grab(QStringLiteral("grid"), QStringLiteral("find-panel"), state, &grid);
}

// Serves two pictures, which differ only in whether the panel's text is clicked before the grab.
// The flag also chooses the picture's name, so neither overwrites the other.
void paintFilter(VhGallery::Gallery &g, const QString &state, bool history)
{
    Grid grid;
    grid.resize(560, 300);
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeFruit(&grid));
    GridFilter *filter = view->filter();
    // Sets two conditions on column 1 one after the other, red and then yellow. Yellow is the one
    // set last, and red is the earlier one.
    for (const char *colour : {"red", "yellow"}) {
        auto *group = new GridFilterGroupCondition(filter);
        group->addValue(1, Qt::DisplayRole, QString::fromLatin1(colour), GridFilterCondition::EqualOperator);
        filter->setCondition(group, true);
    }
    view->showFilterPanel();
    settle(grid, view);
    view->bestFit();
    settle(grid, view);
    // The click comes after the grid is laid out, when the filter panel has its place. The
    // settle() that follows takes in whatever the click opened.
    if (history)
        view->layout()->filterPanelGP()->filterTextClicked();
    settle(grid, view);
    g.grab(QStringLiteral("grid"), history ? QStringLiteral("filter-history") : QStringLiteral("filter-panel"), state,
           &grid);
}

// The popup is a window of its own: the picture shows it over the grid, as
// far as its mask lets it be seen.
void paintColumnPopup(VhGallery::Gallery &g, const QString &state)
{
    Grid grid;
    grid.resize(460, 460);
    grid.setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(makeFruit(&grid));
    settle(grid, view);
    auto *column = qobject_cast<GridColumn *>(view->getColumn(1));
    // The effect is a setting of the whole application, so its old value is kept and restored once
    // the popup is open. With it off, the popup can't be caught half faded in.
    const bool fading = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    // Where its header's filter button opens it: under the button.
    QPoint under = grid.mapToGlobal(QPoint(200, 28));
    if (GridTableColumnPrimitive *header = static_cast<GridTableViewPrimitive *>(view->layout())->columnPrimitive(column)) {
        const GraphicPrimitive *button = header->filterButton();
        // Three cases in falling order: the lower left corner of the filter button; without a
        // visible button, the header's lower edge 16 pixels from its right end; without a header,
        // the fixed point set above. A header of 120 by 20 would give (104, 20) in the second
        // case.
        under = button && !button->rect().isEmpty() ? button->mapToGlobal(QPoint(0, button->height()))
                                                    : header->mapToGlobal(QPoint(header->width() - 16, header->height()));
    }
    column->showFilterPopup(under);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, fading);
    // Fetched only after showFilterPopup(). The pointer is good until deleteFilterPopup() at the
    // end.
    GridColumnFilterPopup *popup = column->filterPopup();
    // "yellow" checked, as a person mid-way through choosing.
    FilterValueModel *values = popup->valueModel();
    // The text to compare is in column 1 of the value model, and the check is set through column 0
    // of the same row.
    for (int row = 0; row < values->rowCount(); ++row) {
        if (values->index(row, 1).data().toString() == QLatin1String("yellow"))
            values->setData(values->index(row, 0), true, Qt::EditRole);
    }
    QCoreApplication::processEvents();
    // Grabbing the grid leaves the popup out, as that is a separate window. It is painted on
    // afterwards.
    QImage picture = grid.grab().toImage();
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&picture);
        // The position of a window is in screen coordinates, so it is turned into the grid's own.
        // The mask is moved by the same amount, or the clip would cut the popup in the wrong
        // place.
        const QPoint at = grid.mapFromGlobal(popup->pos());
        painter.setClipRegion(popup->mask().translated(at));
        painter.drawPixmap(at, popup->grab());
    }
    g.save(QStringLiteral("grid"), QStringLiteral("column-filter-popup"), state, picture);
    popup->close();
    column->deleteFilterPopup();
}

// Each of the four pictures of a look builds its own grid and model, so a search or filter from
// one can't show up in the next.
void paintGridFind(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        paintFind(g, state);
        paintFilter(g, state, false);
        paintFilter(g, state, true);
        paintColumnPopup(g, state);
    });
}

} // namespace

VH_GALLERY_AREA(745, "grid", paintGridFind);
