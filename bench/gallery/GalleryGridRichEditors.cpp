// The rich cell editors in a table: a combo box over an item list, a lookup
// table over a related model (and its detail records), a picture, a picture
// combo, a blob and a memo, shown in view mode, open in their cells and with
// their popups open; and the picture widget on its own; under each
// application style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/CustomComboBox.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridMemoEditor.h"
#include "kavrin/grid/editors/PictureEditorWidget.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Kavrin;
using VhGallery::GridStrip;

namespace {

const QString Area = QStringLiteral("grid");

// The enumerators are the column indices of the projects model. Widths, the editor kinds in
// Projects and the values in makeProjects() are listed in this same order, so a new column has to
// be added to all of them, before ColumnCount.
enum Column { Name, Mood, Owner, Photo, Badge, Notes, Memo, ColumnCount };
constexpr int Widths[] = {84, 90, 120, 72, 72, 110, 130};
// The sum of Widths, 678, written out by hand; it has to be changed along with them, as it sets
// the width of the grid in Projects.
constexpr int TableWidth = 84 + 90 + 120 + 72 + 72 + 110 + 130;

// A small landscape: sky, hill and sun, in the hue given.
QPixmap landscape(const QSize &size, int hue)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient is painted over the whole pixmap first, which matters because a new QPixmap
    // starts with undefined contents.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 250));
    sky.setColorAt(1, QColor::fromHsv(hue, 40, 255));
    painter.fillRect(pixmap.rect(), sky);
    painter.setPen(Qt::NoPen);
    // The sum is wrapped at 360 because fromHsv() takes hues from 0 to 359. Hue 200 gives a sun of
    // hue 240 and, from 380, a hill of hue 20.
    painter.setBrush(QColor::fromHsv((hue + 40) % 360, 200, 210));
    painter.drawEllipse(QPointF(size.width() * 0.75, size.height() * 0.3), size.height() * 0.16,
                        size.height() * 0.16);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 150, 140));
    // The ellipse is larger than the picture and mostly cut off, so only its upper arc shows as a
    // hill. At 64 by 40 it starts at x -12.8, is 89.6 wide and reaches from y 24 down to 64.
    painter.drawEllipse(QRectF(-size.width() * 0.2, size.height() * 0.6, size.width() * 1.4, size.height()));
    return pixmap;
}

QPixmap badge(const QColor &color)
{
    QPixmap pixmap(20, 20);
    // Keeps the corners around the disc clear; without it they would hold undefined pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(color.darker(160));
    // The half-pixel offsets put the centre of the one-pixel outline on pixel centres, which keeps
    // its edge crisp at the four extremes.
    painter.drawEllipse(QRectF(2.5, 2.5, 15, 15));
    return pixmap;
}

// The people a cell can name as owner: id, name and a picture.
QStandardItemModel *makeOwners()
{
    auto *model = new QStandardItemModel(0, 3);
    model->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("image")});
    // The key 20 is there twice on purpose: the stage that shows the owner as detail records needs
    // more than one record sharing a key.
    const struct
    {
        int id;
        const char *name;
        QColor colour;
    } owners[] = {{10, "Ines Roth", QColor(0xc6, 0x28, 0x28)},
                  {20, "Milo Hart", QColor(0x2e, 0x7d, 0x32)},
                  {30, "Noor Vale", QColor(0x15, 0x65, 0xc0)},
                  {20, "Milo Hart (stand-in)", QColor(0xf9, 0xa8, 0x25)}};
    for (const auto &each : owners) {
        auto *key = new QStandardItem;
        // Set as an int, not as text, to be of the same type as the owner number in the projects
        // model. QStandardItem keeps the display and edit roles as one value, so the key can be
        // read under either.
        key->setData(each.id, Qt::DisplayRole);
        auto *image = new QStandardItem;
        // The picture sits under the decoration role of its own column, which is where the role
        // mapping in Projects looks for it.
        image->setData(badge(each.colour), Qt::DecorationRole);
        model->appendRow({key, new QStandardItem(QString::fromLatin1(each.name)), image});
    }
    return model;
}

QStandardItemModel *makeProjects()
{
    auto *model = new QStandardItemModel(0, ColumnCount);
    model->setHorizontalHeaderLabels({QStringLiteral("Project"), QStringLiteral("Mood"), QStringLiteral("Owner"),
                                      QStringLiteral("Photo"), QStringLiteral("Badge"), QStringLiteral("Notes"),
                                      QStringLiteral("Memo")});
    const struct
    {
        const char *name;
        const char *mood;
        int owner;
        int hue;
        QColor badge;
        const char *notes;
        const char *memo;
    } projects[] = {
        {"Harbour", "calm", 10, 200, QColor(0x15, 0x65, 0xc0), "Quay lights to be replaced before winter.",
         "<b>Phase 2</b> starts in <i>March</i>."},
        {"Orchard", "busy", 20, 100, QColor(0x2e, 0x7d, 0x32), "Rows seven to twelve need new posts.",
         "Waiting for the <b>permit</b>."},
        {"Foundry", "tense", 30, 20, QColor(0xc6, 0x28, 0x28), "Kiln two is down.", "See the <u>report</u>."},
    };
    for (const auto &each : projects) {
        QList<QStandardItem *> row;
        // One value per column, in the order of Column. QVariant lets texts, the owner's number
        // and the pixmaps pass through the same loop with their types kept.
        const QVariant values[] = {QString::fromLatin1(each.name), QString::fromLatin1(each.mood), each.owner,
                                   landscape(QSize(64, 40), each.hue), badge(each.badge),
                                   QString::fromLatin1(each.notes), QString::fromLatin1(each.memo)};
        for (const QVariant &value : values) {
            auto *item = new QStandardItem;
            item->setData(value, Qt::EditRole);
            row.append(item);
        }
        // A cell of the combo box kind lists its choices itself.
        row[Mood]->setData(QStringList{QStringLiteral("calm"), QStringLiteral("busy"), QStringLiteral("tense"),
                                       QStringLiteral("stalled")},
                           ComboBoxItemsRole);
        model->appendRow(row);
    }
    return model;
}

// A table of projects with a different editor in each column and the owners as a related model.
// edit() opens a cell's editor and openPopup() builds on it to open the popup as well. The
// painting functions make a new instance for each stage, so no focus or open editor carries over
// from one strip to the next.
struct Projects : GridStrip
{
    explicit Projects(GridModelDataBinding::RelationMode ownerMode = GridModelDataBinding::RelationLookup)
        // Room for the three rows and every column under each look.
        : GridStrip(makeProjects(), QSize(TableWidth + 60, 170))
        , owners(makeOwners())
    {
        grid.move(40, 40);
        // In the order of Column, one kind for each.
        const GridEditor::Type kinds[] = {GridEditor::String,  GridEditor::ComboBox,        GridEditor::Table,
                                          GridEditor::Picture, GridEditor::PictureComboBox, GridEditor::Blob,
                                          GridEditor::Memo};
        for (int i = 0; i < ColumnCount; ++i) {
            column(i)->setWidth(Widths[i]);
            column(i)->setEditorType(kinds[i]);
        }
        // Has to follow the loop above, because the casts are unchecked and count on the editor
        // types set there. Memo texts hold markup and are read as HTML; the notes are plain text.
        static_cast<GridMemoEditorRepository *>(column(Memo)->editorRepository())->setHTML(true);
        static_cast<GridMemoEditorRepository *>(column(Notes)->editorRepository())->setHTML(false);
        GridModelDataBinding *binding = column(Owner)->dataBinding();
        // The binding gets a plain pointer while this object keeps ownership, so owners has to
        // live as long as the view uses it.
        binding->setRelationModel(owners.get(), QModelIndex());
        binding->setRelationMode(ownerMode);
        // The cell holds only the key; its text and picture come from the related record.
        // Orchard's 20 is thus shown as Milo Hart with his badge, not as a number.
        binding->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"), Qt::DisplayRole);
        binding->setRoleMapping(Qt::DecorationRole, QStringLiteral("image"), Qt::DecorationRole);
        // The owner's id is the key a lookup finds and detail records share.
        binding->setForeignKey(QStringLiteral("id"), Qt::DisplayRole, Qt::EditRole);
        view->tableOptions()->setColumnsQuickCustomization(true);
        // The owner is shown by name, though its key is a number: a text
        // column, as an application would align it.
        column(Owner)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The destructor body runs before the members are destroyed, and the members go before the
    // base with its grid. The view therefore lets go of its model while owners still exists.
    ~Projects() { view->setModel(nullptr); }

    // Returns true only when the cell took the focus, the editor opened and the view reports it as
    // active. The first lay() gives the view its cells before one is focused; the second settles
    // the layout with the editor open, ready for a picture.
    bool edit(int row, int column)
    {
        lay();
        // Focusing passes no activation flags, so opening the editor is left to the explicit
        // showEditor() call. The order counts, as showEditor() is given no cell and works on the
        // focused one.
        if (!view->setCellFocus(row, column, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0))
            || !view->showEditor(GridEditor::F2Key) || !view->activeEditor())
            return false;
        lay();
        return true;
    }
    // Null when no editor is active; the casts in openPopup() then give null too.
    QWidget *editorWidget() const { return view->activeEditor() ? view->activeEditor()->getCellWidget() : nullptr; }
    // Opens the editor's popup; the popup window, or null when it did not show.
    QWidget *openPopup(int row, int column)
    {
        if (!edit(row, column))
            return nullptr;
        QWidget *popup = nullptr;
        // A QComboBox does not hand out its popup, so the window is reached through the list view
        // inside it. A CustomComboBox returns its popup directly. With any other editor popup
        // stays null and the call reports failure.
        if (auto *combo = qobject_cast<QComboBox *>(editorWidget())) {
            combo->showPopup();
            popup = combo->view()->window();
        } else if (auto *custom = qobject_cast<CustomComboBox *>(editorWidget())) {
            custom->showPopup();
            popup = custom->popup();
        }
        // Lets the popup appear before its visibility is tested.
        QCoreApplication::processEvents();
        return popup && popup->isVisible() ? popup : nullptr;
    }

    std::unique_ptr<QStandardItemModel> owners;
};

// One strip to stage: its caption and the cell to open. Entries that leave out ownerMode get the
// lookup, so only the detail records stage has to name a mode.
struct Stage
{
    const char *caption;
    int row;
    int column;
    GridModelDataBinding::RelationMode ownerMode = GridModelDataBinding::RelationLookup;
};

// Paints one strip in view mode and one for each editor opened in its cell. A stage that does not
// open is reported, marks the run as failed and is left out; the sheet is saved with the others.
void paintCells(VhGallery::Gallery &g, const QString &state)
{
    VhGallery::Strips strips;
    {
        Projects table;
        table.lay();
        // Row 1 is Orchard; the empty activation flags focus it without asking for an editor.
        table.view->setFocusedRowIndex(1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
        table.lay();
        strips.emplace_back(QStringLiteral("In view mode, Orchard focused"), table.picture());
    }
    const Stage stages[] = {{"Mood open on Orchard", 1, Mood},       {"Owner open on Orchard", 1, Owner},
                            {"Photo open on Harbour", 0, Photo},     {"Badge open on Orchard", 1, Badge},
                            {"Notes open on Foundry", 2, Notes},     {"Memo open on Harbour", 0, Memo}};
    for (const Stage &stage : stages) {
        Projects table;
        if (!table.edit(stage.row, stage.column)) {
            std::fprintf(stderr, "vh-gallery: rich editors: \"%s\" did not open\n", stage.caption);
            g.fail();
            continue;
        }
        strips.emplace_back(QString::fromLatin1(stage.caption), table.picture());
    }
    g.save(Area, QStringLiteral("richeditors"), state, VhGallery::stripSheet(strips));
}

void paintPopups(VhGallery::Gallery &g, const QString &state)
{
    VhGallery::Strips strips;
    // Owner is opened twice on the same cell, and only the relation mode differs. The key 20
    // matches two owner records, which is what the detail variant is there to show.
    const Stage stages[] = {{"Mood's list open", 1, Mood},
                            {"Owner's table open", 1, Owner},
                            {"Owner as detail records of the key 20", 1, Owner, GridModelDataBinding::RelationDetail},
                            {"Badge's picture open", 1, Badge},
                            {"Notes open", 2, Notes}};
    for (const Stage &stage : stages) {
        Projects table(stage.ownerMode);
        QWidget *popup = table.openPopup(stage.row, stage.column);
        if (!popup) {
            std::fprintf(stderr, "vh-gallery: rich editors: \"%s\" showed no popup\n", stage.caption);
            g.fail();
            continue;
        }
        // The grid and its popup are separate windows, so they are joined into one picture here,
        // while the popup is still open.
        strips.emplace_back(QString::fromLatin1(stage.caption), VhGallery::withPopup(&table.grid, popup));
        // Closed before the table and its editor go out of scope at the end of this pass.
        popup->hide();
    }
    g.save(Area, QStringLiteral("richeditors-open"), state, VhGallery::stripSheet(strips));
}

void paintPictureWidget(VhGallery::Gallery &g, const QString &state)
{
    VhGallery::Strips strips;
    // The zoomIns number has a second use: -1 means that no picture is set at all, while 0 sets
    // one and leaves it unzoomed.
    const struct
    {
        const char *caption;
        int zoomIns;
    } stages[] = {{"A picture at its own size", 0}, {"Zoomed in twice: scroll bars", 2}, {"Empty", -1}};
    for (const auto &stage : stages) {
        PictureEditorWidget widget(nullptr);
        widget.setPalette(QApplication::palette());
        // Larger than the 200 by 120 picture, so that it fits at its own size and outgrows the
        // widget only when zoomed.
        widget.resize(260, 170);
        if (stage.zoomIns >= 0)
            widget.setPixmap(landscape(QSize(200, 120), 200));
        for (int i = 0; i < stage.zoomIns; ++i)
            widget.zoomIn();
        widget.show();
        QCoreApplication::processEvents();
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage is uninitialised, so it is cleared before the widget is rendered onto it.
        image.fill(Qt::transparent);
        widget.render(&image);
        strips.emplace_back(QString::fromLatin1(stage.caption), image);
    }
    g.save(Area, QStringLiteral("picturewidget"), state, VhGallery::stripSheet(strips));
}

void paintGridRichEditors(VhGallery::Gallery &g)
{
    // Popups open at once, as the tests open them.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    // The effects switched off above are application-wide, so setting them once before the looks
    // is enough.
    VhGallery::forEachLook([&g](const QString &state) {
        paintCells(g, state);
        paintPopups(g, state);
        paintPictureWidget(g, state);
    });
}

} // namespace

VH_GALLERY_AREA(717, "grid", paintGridRichEditors);
