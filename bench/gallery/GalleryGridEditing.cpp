// Working in a table: cells open for editing in each of several kinds (one
// changed, so that its row shows the modified mark), the new-row line
// untouched, being typed in, posted, narrower than its text and vertical,
// and the row header in its states, under each application style and theme.
// Each look gives one picture per subject: the strips one under the other,
// each named above it.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickRowFrozenButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableQuickSelectButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableRowHeaderPrimitive.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QColor>
#include <QDate>
#include <QStandardItemModel>
#include <QTest>

#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

using namespace Kavrin;
using VhGallery::GridStrip;

namespace {

// Brings a staff table of seven columns into a named state through key events, mouse events and
// view calls, and saves three sheets per look. Each Subject pairs a caption with a stage function
// and a factory for its table. paintSubject makes the table, fits its height with layRows, runs
// the stage and takes the picture only if the stage returned true; otherwise it marks the gallery
// as failed and goes on with the next. The helpers lay the table out again after a change, because
// later steps read positions and primitives from the layout.
const QString Area = QStringLiteral("grid");

// In column order, and matched by index with the headers, the values of each row and the editor
// kinds. A new column needs an entry in all of them.
constexpr int Widths[] = {104, 64, 96, 70, 96, 96, 86};
// The sum of Widths written out by hand, 612, so a changed width has to be changed here as well.
// The default table is 60 wider.
constexpr int TableWidth = 104 + 64 + 96 + 70 + 96 + 96 + 86;

QStandardItemModel *makeStaff()
{
    auto *model = new QStandardItemModel(0, 7);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Hours"), QStringLiteral("Since"),
                                      QStringLiteral("Active"), QStringLiteral("Colour"), QStringLiteral("Done"),
                                      QStringLiteral("Team")});
    const struct
    {
        const char *name;
        int hours;
        QDate since;
        bool active;
        QColor colour;
        int done;
        const char *team;
    } staff[] = {{"Adler", 1240, QDate(2014, 3, 1), true, QColor(0x2e, 0x7d, 0x32), 80, "Design"},
                 {"Berg", 310, QDate(2019, 9, 16), false, QColor(0xc6, 0x28, 0x28), 35, "Build"},
                 {"Costa", 2085, QDate(2011, 1, 10), true, QColor(0x15, 0x65, 0xc0), 100, "Design"},
                 {"Duval", 96, QDate(2023, 6, 5), true, QColor(0xf9, 0xa8, 0x25), 10, "Build"},
                 {"Engel", 870, QDate(2017, 11, 20), false, QColor(0x6a, 0x1b, 0x9a), 55, "Design"}};
    for (const auto &each : staff) {
        QList<QStandardItem *> row;
        for (const QVariant &value :
             {QVariant(QString::fromLatin1(each.name)), QVariant(each.hours), QVariant(each.since),
              QVariant(each.active), QVariant(each.colour), QVariant(each.done),
              QVariant(QString::fromLatin1(each.team))}) {
            auto *item = new QStandardItem;
            // The values keep their own types, int, QDate, bool, QColor, so the editors do not
            // have to parse text.
            item->setData(value, Qt::EditRole);
            row.append(item);
        }
        // A cell of the combo box kind lists its choices itself.
        row.last()->setData(QStringList{QStringLiteral("Build"), QStringLiteral("Design"), QStringLiteral("Research")},
                            ComboBoxItemsRole);
        // The model takes ownership of the items in the row.
        model->appendRow(row);
    }
    return model;
}

struct Staff : GridStrip
{
    // The base gets height 0, since the height depends on the rows and the view type; the real
    // size is set at the end.
    explicit Staff(int rows = 5, int width = TableWidth + 60, Grid::GridViewType type = Grid::TableView)
        : GridStrip(makeStaff(), QSize(width, 0), type)
    {
        auto *model = static_cast<QStandardItemModel *>(view->model());
        // Cuts the five people down to the first ones asked for. More than five would add rows
        // with no items.
        model->setRowCount(rows);
        const GridEditor::Type kinds[] = {GridEditor::String,   GridEditor::Numeric, GridEditor::Date,
                                          GridEditor::CheckBox, GridEditor::Color,   GridEditor::Progress,
                                          GridEditor::ComboBox};
        for (int i = 0; i < view->getColumnCount(); ++i) {
            column(i)->setWidth(Widths[i]);
            column(i)->setEditorType(kinds[i]);
        }
        // The focus mark needs the slot this option gives the row header.
        view->tableOptions()->setColumnsQuickCustomization(true);
        // Turned, every field's line whole under the studio themes' taller rows.
        const int height = type == Grid::TableView ? 34 + 25 * (rows + 1) : 290;
        // A first guess only: five rows in a table give 34 + 25 * 6 = 184. layRows replaces it
        // with a measured height, while a vertical table stays at 290.
        grid.resize(width, height);
    }

    // Opens the cell's editor as F2 does.
    bool edit(int row, int column)
    {
        // The cell must be laid out before it can take the focus and an editor.
        lay();
        // The order matters: the focus goes to the cell first, then the editor opens on the
        // focused cell. The last test makes sure that an editor is really there, as type uses it
        // without asking.
        if (!view->setCellFocus(row, column, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0))
            || !view->showEditor(GridEditor::F2Key) || !view->activeEditor())
            return false;
        // Once more, so that the open editor has its place before anything is typed or painted.
        lay();
        return true;
    }
    // Lays the table out at the height its rows take under the current look,
    // with a row's room to spare: headers and rows are taller under some
    // looks than the constructor's guess, a row below the bottom has no
    // header to drive, and grouping adds group rows. Measured from every
    // row laid out, group rows too; twice, as rows laid out only after the
    // first growth may be the taller ones.
    void layRows()
    {
        lay();
        // The measuring below assumes rows stacked from top to bottom, so a vertical table keeps
        // its size.
        if (grid.viewType() != Grid::TableView)
            return;
        const int rows = view->getRowCount();
        for (int pass = 0; pass < 2; ++pass) {
            // Below zero means that no row header has been found yet.
            int top = -1;
            int height = 0;
            for (GridRowLayoutItem *item : view->layout()->rowsLayoutEngine()->slotItems()) {
                const GraphicPrimitive *header = item && item->kind() != GridRowLayoutItem::Unbound
                                                     ? item->rowHeaderGP() : nullptr;
                if (!header)
                    continue;
                // The smallest y among the headers is the space above the first row.
                const int y = at(header, 0, 0).y();
                top = top < 0 ? y : qMin(top, y);
                // The tallest row stands for all of them, so rows of mixed height, such as group
                // rows, still fit.
                height = qMax(height, header->height());
            }
            // Without a single header there is nothing to measure, and the size stays as it was.
            if (top < 0)
                return;
            // What the grid takes up outside its viewport, added back because resize sets the
            // outer size.
            const int frame = grid.height() - grid.viewport()->height();
            // With a frame of 2, a top of 30 and five rows of 28, the height becomes 2 + 30 + 28 *
            // 6 = 200; the sixth is the spare row.
            grid.resize(grid.width(), frame + top + height * (rows + 1));
            lay();
        }
    }
    // Types into the open editor's widget, replacing what it shows.
    void type(const QString &text)
    {
        // Needs an open editor: call it only after edit has returned true.
        QWidget *widget = view->activeEditor()->getCellWidget();
        // A widget made of several parts can pass its focus to an inner one, and the keys have to
        // go there.
        QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
        // Selects the whole text, so that the first key typed replaces it.
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
        lay();
    }
};

struct Subject
{
    const char *caption;
    // Returns whether the state was reached; on false the strip is left out.
    std::function<bool(Staff &)> stage;
    // The caller owns the table it returns. A subject that gives no factory gets five rows at the
    // default width.
    std::function<Staff *()> make = [] { return new Staff; };
};

void paintSubject(VhGallery::Gallery &g, const QString &what, const QString &state,
                  const std::vector<Subject> &subjects)
{
    VhGallery::Strips strips;
    for (const Subject &each : subjects) {
        // A new table for each subject, deleted at the end of the round, so no focus, selection or
        // option reaches the next.
        std::unique_ptr<Staff> table(each.make());
        // Before the stage, so that the rows it drives have headers on screen.
        table->layRows();
        if (!each.stage(*table)) {
            std::fprintf(stderr, "vh-gallery: %s: \"%s\" could not be staged\n", qPrintable(what), each.caption);
            g.fail();
            continue;
        }
        strips.emplace_back(QString::fromLatin1(each.caption), table->picture());
    }
    // Also reached after a failed subject: the sheet then holds the strips that did succeed.
    g.save(Area, what, state, VhGallery::stripSheet(strips));
}

// The list is built at the first call and shared by all looks. That works because the functions
// capture nothing and get their table as an argument.
const std::vector<Subject> &editingCells()
{
    static const std::vector<Subject> list = {
        {"Name open on Berg and changed: the row shows the modified mark",
         [](Staff &t) {
             // Row 1 is Berg and column 0 is Name; the entries below count the same way.
             if (!t.edit(1, 0))
                 return false;
             t.type(QStringLiteral("Bergman"));
             // Confirms that the typed text arrived as a change, without which the row would have
             // no mark to show.
             return t.view->isModified();
         }},
        {"Hours open on Costa", [](Staff &t) { return t.edit(2, 1); }},
        {"Since open on Adler", [](Staff &t) { return t.edit(0, 2); }},
        {"Active open on Duval", [](Staff &t) { return t.edit(3, 3); }},
        {"Colour open on Berg", [](Staff &t) { return t.edit(1, 4); }},
        {"Done open on Engel", [](Staff &t) { return t.edit(4, 5); }},
        {"Team open on Costa", [](Staff &t) { return t.edit(2, 6); }},
    };
    return list;
}

// Always returns true, so a stage can pass it on as its own result; the stages that do more ignore
// it. The interval is set before the place, so the row never appears with the old one.
bool openNewRow(Staff &t, ItemPosition place)
{
    // The new row pulses while it waits for input, a step at each tick of a
    // timer: the picture shows its first step, not whichever step the timer
    // had reached by then.
    t.view->options()->setNewRowFlashInterval(std::numeric_limits<int>::max());
    t.view->options()->setNewRowPlace(place);
    t.lay();
    return true;
}

// The last two subjects bring their own tables: one 150 wide, less than the first two columns
// together (104 + 64 = 168), and one vertical with three rows.
const std::vector<Subject> &newRowLine()
{
    static const std::vector<Subject> list = {
        {"The new-row line at the top, untouched", [](Staff &t) { return openNewRow(t, AtBeginning); }},
        {"At the bottom, Costa focused",
         [](Staff &t) {
             openNewRow(t, AtEnd);
             return t.view->setFocusedRowIndex(2, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
         }},
        {"Clicked: the new row open, Name typed",
         [](Staff &t) {
             openNewRow(t, AtBeginning);
             // showNewRowEditor has to run first, as it puts the focus on the new row; only then
             // does focusedRowIndex name the row to edit. The short circuit keeps that order.
             if (!t.view->showNewRowEditor() || !t.edit(t.view->focusedRowIndex(), 0))
                 return false;
             t.type(QStringLiteral("Hale"));
             return t.view->isNewRowEditing() && t.view->isModified();
         }},
        {"The new row posted, the focus still in it",
         [](Staff &t) {
             openNewRow(t, AtBeginning);
             if (!t.view->showNewRowEditor() || !t.edit(t.view->focusedRowIndex(), 0))
                 return false;
             t.type(QStringLiteral("Hale"));
             // Closing the editor posts the typed name; if the view refuses, the subject fails.
             if (!t.view->closeEditor())
                 return false;
             t.lay();
             // The two conditions together describe this state: still in the new row, but with no
             // cell editor open.
             return t.view->isNewRowEditing() && !t.view->isEditing();
         }},
        {"Narrower than its text", [](Staff &t) { return openNewRow(t, AtBeginning); },
         [] { return new Staff(2, 150); }},
        {"Vertical", [](Staff &t) { return openNewRow(t, AtBeginning); },
         [] { return new Staff(3, TableWidth, Grid::TableViewVertical); }},
    };
    return list;
}

// Sets both options at each call, so passing false also switches off what was on. The layout after
// it gives the headers their buttons before a stage looks for them.
void quickButtons(Staff &t, bool select, bool pin)
{
    t.view->tableOptions()->setRowsQuickSelection(select);
    t.view->tableOptions()->setRowFrozenButtonVisible(pin);
    t.lay();
}

void focus(Staff &t, int row)
{
    t.view->setFocusedRowIndex(row, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    t.lay();
}

// A left click on the select box of a row, as the user gives it.
bool clickSelectBox(Staff &t, int row)
{
    GridTableRowHeaderPrimitive *header = t.rowHeader(row);
    // A row without a header, or a header whose box is absent or hidden, cannot be clicked, and
    // the subject fails.
    if (!header || !header->selectButton() || !header->selectButton()->visibility())
        return false;
    const QPoint point = t.centre(header->selectButton());
    // The pointer arrives before it presses, so the box is already under the mouse when the button
    // goes down.
    t.send(QEvent::MouseMove, point);
    t.send(QEvent::MouseButtonPress, point);
    t.send(QEvent::MouseButtonRelease, point);
    t.lay();
    return true;
}

const std::vector<Subject> &rowHeaders()
{
    static const std::vector<Subject> list = {
        {"The focus mark alone, on Berg",
         [](Staff &t) {
             focus(t, 1);
             return true;
         }},
        {"Pin slot, select box and mark; Berg focused",
         [](Staff &t) {
             quickButtons(t, true, true);
             focus(t, 1);
             return true;
         }},
        {"The pointer over Duval's header: its pin shows",
         [](Staff &t) {
             quickButtons(t, true, true);
             focus(t, 1);
             GridTableRowHeaderPrimitive *header = t.rowHeader(3);
             if (!header)
                 return false;
             // Aims 3 pixels inside the header's right edge, at half its height.
             t.send(QEvent::MouseMove, t.at(header, header->width() - 3, header->height() / 2));
             return header->isMouseOverRecursive();
         }},
        {"Duval's pin pressed",
         [](Staff &t) {
             quickButtons(t, true, true);
             focus(t, 1);
             GridTableRowHeaderPrimitive *header = t.rowHeader(3);
             if (!header || !header->rowFrozenButton()->visibility())
                 return false;
             const QPoint point = t.centre(header->rowFrozenButton());
             t.send(QEvent::MouseMove, point);
             // No release follows, so the picture shows the button held down.
             t.send(QEvent::MouseButtonPress, point);
             return header->rowFrozenButton()->isMouseOver();
         }},
        {"Berg focused, Costa and Engel added by their boxes, the pointer on Berg's box",
         [](Staff &t) {
             quickButtons(t, true, true);
             // Set before the clicks, since several rows can be chosen by their boxes only under
             // this policy.
             t.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
             focus(t, 1);
             if (!clickSelectBox(t, 2) || !clickSelectBox(t, 4))
                 return false;
             GridTableRowHeaderPrimitive *header = t.rowHeader(1);
             // The clicks left the pointer on Engel's box; this takes it to Berg's for the
             // picture.
             t.send(QEvent::MouseMove, t.centre(header->selectButton()));
             return header->selectButton()->isMouseOver();
         }},
        {"Adler pinned by its pin, Duval focused",
         [](Staff &t) {
             quickButtons(t, true, true);
             GridTableRowHeaderPrimitive *header = t.rowHeader(0);
             if (!header || !header->rowFrozenButton()->visibility())
                 return false;
             const QPoint point = t.centre(header->rowFrozenButton());
             t.send(QEvent::MouseMove, point);
             t.send(QEvent::MouseButtonPress, point);
             t.send(QEvent::MouseButtonRelease, point);
             // Moves the pointer to the bottom right corner, away from the pin just clicked, so
             // that no hover is left on Adler's header.
             t.send(QEvent::MouseMove, QPoint(t.grid.width() - 4, t.grid.height() - 4));
             focus(t, 3);
             // Asks the controller rather than the button, so the strip counts only if the row
             // really was pinned.
             return t.view->modelController()->getGridRow(0).isPinned();
         }},
        {"Single selection: radio boxes, Costa chosen",
         [](Staff &t) {
             quickButtons(t, true, false);
             // Only one row can be chosen here, so the click on Costa takes the selection from
             // Berg, who was focused first.
             t.view->options()->setSelectionPolicy(GridViewOptions::RowSelection);
             focus(t, 1);
             return clickSelectBox(t, 2);
         }},
        {"Grouped by Team: group rows carry the box, never the pin",
         [](Staff &t) {
             quickButtons(t, true, true);
             t.column(6)->setGroupIndex(0);
             t.view->expandAll();
             // Grouping adds rows after the first fit: four people in two teams make six rows, so
             // the height has to be measured again.
             t.layRows();
             return true;
         },
         // Wider by the group indent, so that the Team column shows whole.
         [] { return new Staff(4, TableWidth + 100); }},
    };
    return list;
}

// The second argument names the sheet and also appears in the message when a stage fails.
void paintGridEditing(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        paintSubject(g, QStringLiteral("editing"), state, editingCells());
        paintSubject(g, QStringLiteral("newrow"), state, newRowLine());
        paintSubject(g, QStringLiteral("rowheader"), state, rowHeaders());
    });
}

} // namespace

VH_GALLERY_AREA(716, "grid", paintGridEditing);
