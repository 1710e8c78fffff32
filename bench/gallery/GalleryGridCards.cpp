// Card views: the cards of a small staff list in lines, left, centred and
// right aligned, grouped by team so that group rows take lines of their own,
// with the second card focused; the vertical card view; under each
// application style and theme. One picture per look: the kinds one under
// the other, each named above its strip.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/CardGrid.h"
#include "kavrin/grid/views/GridCardView.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QApplication>
#include <QStandardItemModel>

#include <functional>
#include <vector>

using namespace Kavrin;

namespace {

// Renders sets of small card grids and saves them as two sheets per look, one for each card view
// type. For each look, paintGridCards walks through the kinds and builds a fresh Cards for each,
// so that grouping, alignment and focus from one strip cannot carry into the next. stage then sets
// the options on the view, and picture lays the grid out and paints it, so stage has to run first.
// The model is a child of the grid and lives as long as it does.
QStandardItemModel *makeStaff(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City")});
    // The teams alternate, so grouping by Team has to gather rows that do not stand together:
    // three of Design and two of Build.
    const char *const staff[][3] = {{"Adler", "Design", "Porto"}, {"Berg", "Build", "Turku"},
                                    {"Costa", "Design", "Lyon"},  {"Duval", "Build", "Porto"},
                                    {"Engel", "Design", "Porto"}};
    for (const auto &each : staff) {
        model->appendRow({new QStandardItem(QString::fromLatin1(each[0])),
                          new QStandardItem(QString::fromLatin1(each[1])),
                          new QStandardItem(QString::fromLatin1(each[2]))});
    }
    return model;
}

struct Cards
{
    Cards(CardGrid::GridViewType type, const QSize &size)
    {
        grid.setPalette(QApplication::palette());
        grid.setViewType(type);
        // The cast is unchecked and rests on the line before: the root view is fetched only after
        // the card view type is set.
        view = static_cast<GridCardView *>(grid.rootView());
        model = makeStaff(&grid);
        view->setModel(model);
        grid.resize(size);
    }
    // The body runs before the members are destroyed, so the view lets go of the model while the
    // grid, which deletes the model as its child, still exists.
    ~Cards() { view->setModel(nullptr); }

    // Lays out anew before painting, so that what stage changed after construction is in the
    // picture.
    QImage picture()
    {
        VhGallery::layGrid(grid, view);
        return VhGallery::gridPicture(grid);
    }

    CardGrid grid;
    GridCardView *view = nullptr;
    QStandardItemModel *model = nullptr;
};

struct Kind
{
    const char *caption;
    Qt::Alignment alignment;
    bool grouped;
};

void stage(Cards &c, const Kind &kind)
{
    c.view->cardOptions()->setItemAlignment(kind.alignment);
    // At most two, so five ungrouped cards need three lines: 2 + 2 + 1.
    c.view->cardOptions()->setMaximumItemCount(2);
    if (kind.grouped) {
        qobject_cast<GridColumn *>(c.view->getColumn(1))->setGroupIndex(0);
        c.view->expandAll();
    }
    // When grouped, index 0 is the first group row and its cards follow at 1 and 2; ungrouped, the
    // cards start at 0. So 2 and 1 both mean the second card.
    c.view->setFocusedRowIndex(kind.grouped ? 2 : 1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
}

void paintGridCards(VhGallery::Gallery &g)
{
    const std::vector<Kind> kinds = {
        {"Two cards a line, left aligned, the second focused", Qt::AlignLeft, false},
        {"Centred, grouped by Team", Qt::AlignHCenter, true},
        {"Right aligned, grouped by Team", Qt::AlignRight, true},
    };
    VhGallery::forEachLook([&](const QString &state) {
        VhGallery::Strips strips;
        for (const Kind &kind : kinds) {
            // Every card whole under the studio themes' taller fields.
            Cards cards(CardGrid::CardView, QSize(620, kind.grouped ? 520 : 460));
            stage(cards, kind);
            strips.emplace_back(QString::fromLatin1(kind.caption), cards.picture());
        }
        g.save(QStringLiteral("grid"), QStringLiteral("cards"), state, VhGallery::stripSheet(strips));

        VhGallery::Strips vertical;
        // These kinds differ in their vertical alignment, top against centre, where the list above
        // varies the horizontal one.
        for (const Kind &kind : {Kind{"Vertical cards, top aligned", Qt::AlignTop, false},
                                 Kind{"Vertical cards, centred, grouped by Team", Qt::AlignVCenter, true}}) {
            Cards cards(CardGrid::CardViewVertical, QSize(620, 360));
            stage(cards, kind);
            vertical.emplace_back(QString::fromLatin1(kind.caption), cards.picture());
        }
        g.save(QStringLiteral("grid"), QStringLiteral("cards-vertical"), state, VhGallery::stripSheet(vertical));
    });
}

} // namespace

VH_GALLERY_AREA(718, "grid", paintGridCards);
