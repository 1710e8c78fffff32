// The corner's columns list open under its button, with a hidden column and
// one that may not be hidden; the bands list of a banded view; and the
// marker of a column sized on a copy of the header layout, across and in
// height, under each application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableView.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>

#include <cstdio>

using namespace Kavrin;

namespace {

// Builds four rows by five columns; the column order matters because the stages address columns by
// index: 0 Name, 1 Team, 2 City, 3 Since, 4 Rating. The two arrays need one entry per row.
QStandardItemModel *makeModel()
{
    auto *model = new QStandardItemModel(4, 5);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City"),
                                      QStringLiteral("Since"), QStringLiteral("Rating")});
    const char *names[] = {"Adler", "Berg", "Costa", "Dahl"};
    const char *teams[] = {"Design", "Build", "Design", "Ops"};
    for (int row = 0; row < 4; ++row) {
        model->setData(model->index(row, 0), QString::fromLatin1(names[row]));
        model->setData(model->index(row, 1), QString::fromLatin1(teams[row]));
        model->setData(model->index(row, 2), QStringLiteral("Porto"));
        // Stored as an int rather than text: 2010, 2013, 2016 and 2019 for rows 0 to 3.
        model->setData(model->index(row, 3), 2010 + row * 3);
        model->setData(model->index(row, 4), QStringLiteral("A"));
    }
    return model;
}

// "Since" holds years, which read without a group separator.
void showYears(VhGallery::GridStrip &strip)
{
    // If the column's repository is of another kind, the cast gives null and the years silently
    // keep their separator.
    if (auto *years = qobject_cast<GridNumericEditorRepository *>(strip.column(3)->editorRepository()))
        years->setGroupSeparatorShown(false);
}

// The grid with a list opened under the given corner button.
QImage withList(VhGallery::GridStrip &strip, GridColumnQuickButtonPrimitive *button)
{
    // The popup's position is a global point, here the button's lower left corner.
    button->showPopup(button->mapToGlobal(QPoint(0, button->height())));
    QCoreApplication::processEvents();
    strip.grid.gridViewport()->repaint();
    // The picture has to be composed while the popup is still open; hiding it first would leave
    // only the grid to show.
    const QImage image = VhGallery::withPopup(&strip.grid, button->popup());
    button->popup()->hide();
    return image;
}

// Hides City and forbids hiding Name before lay(), so that the header the button is taken from is
// already laid out with both settings.
QImage columnsList()
{
    VhGallery::GridStrip strip(makeModel(), QSize(460, 170));
    showYears(strip);
    strip.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    strip.view->tableOptions()->setRowsQuickSelection(true);
    strip.column(2)->setVisible(false);
    strip.column(0)->setHidingEnabled(false);
    strip.lay();
    return withList(strip, strip.view->layout()->headerPanelGP()->quickButton());
}

// The view type given to the strip is what makes the unchecked casts to the banded view and,
// further down, to the banded header panel valid. Change one and the others must follow.
QImage bandsList()
{
    VhGallery::GridStrip strip(makeModel(), QSize(460, 170), Grid::BandedTableView);
    showYears(strip);
    auto *banded = static_cast<GridBandedTableView *>(strip.view);
    GridTableBand *person = banded->addBand(QStringLiteral("Person"));
    GridTableBand *work = banded->addBand(QStringLiteral("Work"));
    GridTableBand *rating = banded->addBand(QStringLiteral("Rating"));
    for (int i = 0; i < strip.view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridBandedTableColumn *>(strip.view->getColumn(i));
        // Columns 0 and 1 go to Person, 2 and 3 to Work, and 4 to Rating. The index is looked up
        // in bands() instead of being assumed from the order of the addBand() calls.
        column->setBandIndex(int(banded->bands().indexOf(i < 2 ? person : i < 4 ? work : rating)));
        column->setWidth(80);
    }
    rating->setVisible(false);
    strip.lay();
    auto *panel = static_cast<GridBandedTableHeaderPanelPrimitive *>(strip.view->layout()->headerPanelGP());
    return withList(strip, panel->quickBandsButton());
}

// The press on a sizing edge and a move, as a user would size; the picture
// is taken before the release.
QImage sizingMarker(bool span)
{
    // The span flag picks the whole variant: a taller strip, the banded view, a Team header two
    // rows high, and a drag downwards instead of to the right.
    VhGallery::GridStrip strip(makeModel(), QSize(460, span ? 190 : 150),
                               span ? Grid::BandedTableView : Grid::TableView);
    showYears(strip);
    strip.view->tableOptions()->setShowResizeContent(false);
    for (int i = 0; i < strip.view->getColumnCount(); ++i)
        strip.column(i)->setFilterButtonVisible(false);
    if (span)
        strip.column(1)->setRowSpan(2);
    strip.lay();
    // Columns as wide as their values, as an application leaves them.
    strip.view->bestFit();
    strip.lay();
    // Fetched only after the second lay(), since bestFit() may have changed the widths and the
    // press point is computed from this header's size. A null image tells the caller that the
    // stage failed.
    GraphicPrimitive *header = strip.view->layout()->columnPrimitive(strip.view->getColumn(1));
    if (!header)
        return QImage();
    // The press lands just inside the edge to be dragged. For a header 80 wide and 20 high that is
    // (40, 19) on the lower edge when sizing in height, and (78, 10) near the right edge when
    // sizing across.
    const QPoint press = span ? strip.at(header, header->width() / 2, header->height() - 1)
                              : strip.at(header, header->width() - 2, header->height() / 2);
    const QPoint to = press + (span ? QPoint(0, header->height()) : QPoint(40, 0));
    strip.send(QEvent::MouseMove, press);
    strip.send(QEvent::MouseButtonPress, press);
    strip.send(QEvent::MouseMove, to);
    strip.grid.gridViewport()->repaint();
    const QImage image = strip.picture();
    // Released only after the picture, at the point the drag reached, so that the strip is not
    // destroyed in the middle of a drag.
    strip.send(QEvent::MouseButtonRelease, to);
    return image;
}

// Stages the four strips anew for each look and saves them as one sheet. A null strip is reported
// and marks the run as failed, but the loop goes on, so every failed strip is named and the sheet
// is still saved.
void paintGridQuickCustomization(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        VhGallery::Strips strips;
        strips.emplace_back(QStringLiteral("Columns list: City hidden, Name always shown"), columnsList());
        strips.emplace_back(QStringLiteral("Bands list: Rating hidden"), bandsList());
        strips.emplace_back(QStringLiteral("Sizing Team across: the marker 40 pixels right"), sizingMarker(false));
        strips.emplace_back(QStringLiteral("Sizing Team in height: the marker a row lower"), sizingMarker(true));
        for (const auto &strip : strips) {
            if (strip.second.isNull()) {
                std::fprintf(stderr, "vh-gallery: quick customization: \"%s\" could not be staged\n",
                             qPrintable(strip.first));
                g.fail();
            }
        }
        g.save(QStringLiteral("grid"), QStringLiteral("quickcustomization"), state, VhGallery::stripSheet(strips));
    });
}

} // namespace

VH_GALLERY_AREA(726, "grid", paintGridQuickCustomization);
