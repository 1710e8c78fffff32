// Cells that pick their value from an item list or a related table: the
// combo box kind and the table kind, over one relation model.

#include "FakeEditorSite.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/EditorPopup.h"
#include "kavrin/grid/editors/GridComboBoxEditor.h"
#include "kavrin/grid/editors/GridComboBoxEditorRepository.h"
#include "kavrin/grid/editors/GridTableEditor.h"
#include "kavrin/grid/editors/TableComboBox.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

QPixmap swatch(const QColor &color)
{
    // A new QPixmap has undefined content until it is filled.
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}

// Records with an id, a name and a picture. Id 20 has two records: a lookup
// finds the first, the detail records of 20 are both.
struct Relation : QStandardItemModel
{
    // The rows are 10, 20, 30 and 20 again at positions 0 to 3; the expected indexes in the data
    // tables below rest on this order. The header labels are the names by which the binding's role
    // mappings and foreign key refer to the columns.
    Relation()
    {
        setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("image")});
        add(10, QStringLiteral("ten"), swatch(Qt::red));
        add(20, QStringLiteral("twenty"), swatch(Qt::green));
        // A record without a picture: the null pixmap leaves its image cell empty.
        add(30, QStringLiteral("thirty"), QPixmap());
        add(20, QStringLiteral("twenty again"), swatch(Qt::blue));
    }
    void add(int id, const QString &name, const QPixmap &picture)
    {
        // The id goes in through setData() so that it stays an int; the text constructor would
        // store a string, and posted ids are compared with int values.
        auto *key = new QStandardItem;
        key->setData(id, Qt::DisplayRole);
        auto *image = new QStandardItem;
        image->setData(picture, Qt::DecorationRole);
        // The model takes ownership of the three items.
        appendRow({key, new QStandardItem(name), image});
    }
};

// One cell of a kind in column 0 of a grid model, optionally looking up in
// the relation model.
struct LookupCell
{
    // Sets things up in the order they build on each other: the model and its view, the relation
    // on the column's binding, a repository initialized with that binding, and last the editor,
    // which gets the site once its binding and index are filled in. The editor ends in edit mode,
    // so that its widget is there for comboBox() or tableBox().
    LookupCell(GridEditor::Type kind, GridModelDataBinding::RelationMode mode, bool foreignKey,
               const QVariant &cellItems = QVariant())
        : site(&host)
    {
        host.resize(300, 100);
        auto *item = new QStandardItem;
        // Only a placeholder; the tests hand the value to edit or paint directly to the editor.
        item->setData(0, Qt::DisplayRole);
        // A list stored in the cell itself, as opposed to the column default that a test sets on
        // the repository.
        if (cellItems.isValid())
            item->setData(cellItems, ComboBoxItemsRole);
        model.appendRow(item);
        view = grid.setTestView();
        view->setModel(&model);
        binding = qobject_cast<GridColumn *>(view->getColumn(0))->dataBinding();
        if (mode != GridModelDataBinding::NoRelation) {
            binding->setRelationModel(&relation, QModelIndex());
            binding->setRelationMode(mode);
            // The cell shows the relation's "name" column as text and "image" as decoration.
            // "name" is column 1 of the relation, the modelColumn() that the tests expect.
            binding->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"), Qt::DisplayRole);
            binding->setRoleMapping(Qt::DecorationRole, QStringLiteral("image"), Qt::DecorationRole);
            // With a foreign key the cell's value is matched against "id"; without one the value
            // is the row number in the relation.
            if (foreignKey)
                binding->setForeignKey(QStringLiteral("id"), Qt::DisplayRole, Qt::EditRole);
        }
        // A repository made for this test and owned by the unique_ptr, separate from any the
        // column makes for itself.
        repository.reset(kvr_createEditorRepository(kind));
        repository->initialize(view, binding);
        site.binding = binding;
        // The site points at the model cell only when that cell has its own list; with an invalid
        // index, only the column default can supply items.
        site.index = cellItems.isValid() ? model.index(0, 0) : QModelIndex();
        editor.reset(repository->createEditor());
        editor->initEditor(repository.get(), &site);
        editor->setEditMode(true);
    }

    // An unchecked cast, valid because the kinds tested here have editors that derive from
    // GridEditorBase.
    GridEditorBase *base() const { return static_cast<GridEditorBase *>(editor.get()); }
    // Null when the cell widget is of another class; the helpers below use the result unchecked,
    // so a test should verify it first.
    QComboBox *comboBox() const { return qobject_cast<QComboBox *>(editor->getCellWidget()); }
    TableComboBox *tableBox() const { return qobject_cast<TableComboBox *>(editor->getCellWidget()); }

    QStringList texts() const
    {
        QStringList result;
        for (int i = 0; i < comboBox()->count(); ++i)
            result << comboBox()->itemText(i);
        return result;
    }
    int iconCount() const
    {
        // Counts the items whose icon is not null.
        int icons = 0;
        for (int i = 0; i < comboBox()->count(); ++i)
            icons += comboBox()->itemIcon(i).isNull() ? 0 : 1;
        return icons;
    }
    QStringList captions() const
    {
        // Captions of the popup's columns in view order; a hidden foreign key column is not among
        // them.
        QStringList result;
        GridTableView *popupView = tableBox()->view();
        for (int i = 0; i < popupView->getColumnCount(); ++i)
            result << popupView->getColumn(i)->caption();
        return result;
    }
    QImage paint(const QVariant &value) { return paintCell(editor.get(), site, value); }
    // Commits the popup as OK does.
    bool commitPopup()
    {
        // The popup opens from a widget in the host window, so the host must be on screen first.
        // False means that the host or the popup did not appear, or that the popup did not close,
        // within the wait.
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        tableBox()->showPopup();
        // Asked for after showPopup() and checked for null before use.
        CustomComboBoxPopup *popup = tableBox()->popup();
        if (!popup || !QTest::qWaitFor([popup] { return popup->isVisible(); }))
            return false;
        popup->okClick();
        // Returns once the popup has closed, so callers can read the committed value straight
        // away.
        return QTest::qWaitFor([popup] { return !popup->isVisible(); });
    }

    // Members are destroyed from the last to the first: the editor before its repository, then the
    // site and host it works in, the grid, and finally the two models. Host also stands before
    // site because the constructor passes its address to the site.
    Relation relation;
    QStandardItemModel model;
    TestGrid grid;
    TestGridView *view = nullptr;
    GridModelDataBinding *binding = nullptr;
    QWidget host;
    FakeEditorSite site;
    std::unique_ptr<GridEditorRepository> repository;
    std::unique_ptr<GridEditor> editor;
};

} // namespace

class tst_GridLookupEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void comboBoxItems_data();
    void comboBoxItems();
    void comboBoxLookup_data();
    void comboBoxLookup();
    void tableLookup_data();
    void tableLookup();
    void tableDetails();
    void popupColumnsFitThePopup_data();
    void popupColumnsFitThePopup();
    void lookupNamesAlignAsTheCell_data();
    void lookupNamesAlignAsTheCell();
};

void tst_GridLookupEditors::initTestCase()
{
    // Runs once before the test functions and holds for the whole application, so that the waits
    // for popups do not depend on a fade animation.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void tst_GridLookupEditors::comboBoxItems_data()
{
    // "current" is the index expected after the value is loaded, "choose" the index then picked,
    // and "posted" the editing value that the pick must give.
    QTest::addColumn<QVariant>("items");
    QTest::addColumn<bool>("fromCell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("icons");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QVariant>("posted");

    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("strings: the second is current") << QVariant(abc) << true << QVariant(QStringLiteral("b")) << abc
                                                     << 0 << 1 << 2 << QVariant(QStringLiteral("c"));
    // "z" is not in the list, so the current index is -1; picking index 0 then posts "a".
    QTest::newRow("strings of the column default: none matches")
        << QVariant(abc) << false << QVariant(QStringLiteral("z")) << abc << 0 << -1 << 0
        << QVariant(QStringLiteral("a"));
    // The picture at index 1 has no text, so choosing it posts the number 1. The number 2.5 is
    // listed by its text.
    QTest::newRow("list: a picture shows only its icon and stands for its position")
        << QVariant(QVariantList{QStringLiteral("red"), swatch(Qt::green), 2.5}) << true << QVariant(0)
        << QStringList{QStringLiteral("red"), QString(), QStringLiteral("2.5")} << 1 << 0 << 1 << QVariant(1);
    // QVariantMap iterates in key order, giving a, b, c at 0, 1, 2. The value 1 fits both a and b
    // and index 1 is expected; choosing c posts its value 2, not its key.
    QTest::newRow("map with equal values: the later key")
        << QVariant(QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}})
        << true << QVariant(1) << abc << 0 << 1 << 2 << QVariant(2);
    // The keys are the texts and the pictures the icons: green is at 0 and red at 1, so "red"
    // makes 1 current and choosing 0 posts "green".
    QTest::newRow("map of pictures: the key is the value")
        << QVariant(QVariantMap{{QStringLiteral("green"), swatch(Qt::green)}, {QStringLiteral("red"), swatch(Qt::red)}})
        << true << QVariant(QStringLiteral("red")) << QStringList{QStringLiteral("green"), QStringLiteral("red")} << 2
        << 1 << 0 << QVariant(QStringLiteral("green"));
}

void tst_GridLookupEditors::comboBoxItems()
{
    QFETCH(QVariant, items);
    QFETCH(bool, fromCell);
    QFETCH(QVariant, value);
    QFETCH(QStringList, texts);
    QFETCH(int, icons);
    QFETCH(int, current);
    QFETCH(int, choose);
    QFETCH(QVariant, posted);

    // An invalid QVariant makes LookupCell store no list in the cell and leave the site's index
    // invalid.
    LookupCell cell(GridEditor::ComboBox, GridModelDataBinding::NoRelation, false,
                    fromCell ? items : QVariant());
    // The column default: for a cell with its own list, one that must not show.
    cell.repository->setDefaultValue(fromCell ? QVariant(QStringList{QStringLiteral("wrong")}) : items,
                                     Qt::ItemDataRole(ComboBoxItemsRole));
    // Comes after the default is set, so that the box is checked with its final list.
    cell.editor->updateContext(value);
    QVERIFY(cell.comboBox());
    QCOMPARE(cell.texts(), texts);
    QCOMPARE(cell.iconCount(), icons);
    QCOMPARE(cell.comboBox()->currentIndex(), current);
    // Loading a value does not count as an edit; the choice below does.
    QVERIFY(!cell.editor->isContextModified());

    cell.comboBox()->setCurrentIndex(choose);
    QCOMPARE(cell.base()->getEditingValue(), posted);
    QVERIFY(cell.editor->isContextModified());

    // A value of a type no item can hold neither clears nor refills the box.
    cell.editor->updateContext(QVariant(true));
    QCOMPARE(cell.texts(), texts);
    QCOMPARE(cell.comboBox()->currentIndex(), choose);
}

void tst_GridLookupEditors::comboBoxLookup_data()
{
    QTest::addColumn<bool>("foreignKey");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QVariant>("posted");

    // 20 is the id at rows 1 and 3, and the first is taken. Choosing row 2 posts its id, 30, not
    // its name or row.
    QTest::newRow("foreign key: the first record of the id, choosing posts an id")
        << true << QVariant(20) << 1 << 2 << QVariant(30);
    QTest::newRow("foreign key the relation lacks: no current item") << true << QVariant(99) << -1 << 0 << QVariant(10);
    // Without a key the value 2 selects row 2 and choosing row 0 posts 0. In the next case row 7
    // lies past the four records, so nothing is current.
    QTest::newRow("no foreign key: the value is the row") << false << QVariant(2) << 2 << 0 << QVariant(0);
    QTest::newRow("no foreign key, a row past the end") << false << QVariant(7) << -1 << 3 << QVariant(3);
}

void tst_GridLookupEditors::comboBoxLookup()
{
    QFETCH(bool, foreignKey);
    QFETCH(QVariant, value);
    QFETCH(int, current);
    QFETCH(int, choose);
    QFETCH(QVariant, posted);

    LookupCell cell(GridEditor::ComboBox, GridModelDataBinding::RelationLookup, foreignKey);
    cell.editor->updateContext(value);
    QComboBox *box = cell.comboBox();
    // The box works directly on the relation, not on a copy. QComboBox::clear() empties whatever
    // model the box has, so calling it in this state would delete the relation's records.
    QCOMPARE(box->model(), &cell.relation);
    QCOMPARE(box->modelColumn(), 1);
    QCOMPARE(box->currentIndex(), current);

    box->setCurrentIndex(choose);
    QCOMPARE(cell.base()->getEditingValue(), posted);

    // Back to an item list, the box lists it in a model of its own: the
    // relation keeps its records.
    cell.binding->setRelationMode(GridModelDataBinding::NoRelation);
    cell.repository->setDefaultValue(QVariant(QStringList{QStringLiteral("x")}), Qt::ItemDataRole(ComboBoxItemsRole));
    cell.editor->updateContext(QVariant(QStringLiteral("x")));
    QCOMPARE(cell.texts(), QStringList{QStringLiteral("x")});
    QCOMPARE(box->currentIndex(), 0);
    // All four records remain, so filling the box with "x" did not go through the relation model.
    QCOMPARE(cell.relation.rowCount(), 4);
}

void tst_GridLookupEditors::tableLookup_data()
{
    QTest::addColumn<bool>("foreignKey");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QVariant>("posted");

    // The captions expected with a foreign key: its "id" column is left out of the popup.
    const QStringList shown{QStringLiteral("name"), QStringLiteral("image")};
    QTest::newRow("foreign key: hidden; choosing posts an id") << true << shown << QVariant(20) << 1 << 2
                                                              << QVariant(30);
    QTest::newRow("foreign key the relation lacks: no focused row")
        << true << shown << QVariant(99) << -1 << 0 << QVariant(10);
    // All three columns show, and the value 3 focuses row 3, the second record with id 20, which a
    // search by id would not reach.
    QTest::newRow("no foreign key: every column; the value is the row")
        << false << QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("image")}
        << QVariant(3) << 3 << 0 << QVariant(0);
}

void tst_GridLookupEditors::tableLookup()
{
    QFETCH(bool, foreignKey);
    QFETCH(QStringList, captions);
    QFETCH(QVariant, value);
    QFETCH(int, focused);
    QFETCH(int, choose);
    QFETCH(QVariant, posted);

    LookupCell cell(GridEditor::Table, GridModelDataBinding::RelationLookup, foreignKey);
    TableComboBox *box = cell.tableBox();
    QVERIFY(box);
    GridTableView *popupView = box->view();
    QVERIFY(popupView);
    QCOMPARE(cell.captions(), captions);
    // A lookup is a choice to confirm or drop, so it has OK and Cancel, unlike the detail popup.
    QCOMPARE(box->popupButtons(), EditorPopup::OkButton | EditorPopup::CancelButton);
    // Counts the relation's columns, not the popup's: "name" is 1 even when "id" is hidden and
    // "name" comes first in the popup.
    QCOMPARE(box->modelColumn(), 1);
    QVERIFY(popupView->options()->isFocusFollowsMouse());
    for (int i = 0; i < popupView->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(popupView->getColumn(i));
        // Compares two conditions, so the image column must have the picture type and no other
        // column may have it.
        QCOMPARE(column->editorType() == GridEditor::Picture, column->caption() == QLatin1String("image"));
        QVERIFY(!column->editorRepository()->isEditable());
    }

    cell.editor->updateContext(value);
    QCOMPARE(popupView->focusedRowIndex(), focused);
    // With no row focused, the first row must not be left selected as if it were the value.
    if (focused < 0)
        QVERIFY(!popupView->modelController()->isRowSelected(popupView->getRow(0)));
    QVERIFY(!box->isModified());
    QVERIFY(!cell.editor->isContextModified());

    // The activation flag 0 gives no reason to open an editor, so this only moves the focus.
    popupView->setFocusedRowIndex(choose, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    QVERIFY(box->isModified());
    // Moving the focus marks the box as modified; the editing value is read only after OK has
    // committed the popup.
    QVERIFY(cell.commitPopup());
    QCOMPARE(cell.base()->getEditingValue(), posted);
    QVERIFY(cell.editor->isContextModified());
}

// In detail mode the cell's value is a key and the popup lists the relation's records that have
// it. The popup edits those records and leaves the key as it is, which explains the differences
// from the lookup: a different button, editable columns and a line for new records.
void tst_GridLookupEditors::tableDetails()
{
    LookupCell cell(GridEditor::Table, GridModelDataBinding::RelationDetail, true);
    TableComboBox *box = cell.tableBox();
    QVERIFY(box);
    GridTableView *popupView = box->view();
    QCOMPARE(cell.captions(), (QStringList{QStringLiteral("name"), QStringLiteral("image")}));
    QCOMPARE(box->popupButtons(), int(EditorPopup::CrossButton));
    QCOMPARE(popupView->options()->newRowPlace(), AtBeginning);
    // The detail records are edited in place, pictures as the view chose.
    for (int i = 0; i < popupView->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(popupView->getColumn(i));
        QCOMPARE(column->editorType(), GridEditor::Auto);
        QVERIFY(column->editorRepository()->isEditable());
    }

    GridModelController *details = popupView->modelController();
    // Key 20 has the records at rows 1 and 3, 30 has one, and 99 has none and so is shown as the
    // number itself.
    const struct
    {
        int key;
        int records;
        const char *shown;
    } keys[] = {{20, 2, "twenty"}, {30, 1, "thirty"}, {99, 0, "99"}};
    for (const auto &each : keys) {
        cell.editor->updateContext(QVariant(each.key));
        // The line for new records is not counted, as key 99 gives 0.
        QCOMPARE(popupView->getRowCount(), each.records);
        QCOMPARE(cell.editor->getContextValue(), QVariant(each.key));
        QCOMPARE(static_cast<GridTableEditor *>(cell.editor.get())->detailKey(), QVariant(each.key));
        // New detail records start with the key.
        QCOMPARE(details->getDataBinding(0)->defaultValue(Qt::EditRole), QVariant(each.key));
        // The open field names the key as the cell does, whichever detail
        // record the popup has focused: not a record's id.
        QCOMPARE(box->currentText(), QLatin1String(each.shown));
        // Only key 20 has a second record to focus. That one is named "twenty again", so a field
        // that followed the focus would show a different text from "twenty".
        if (each.records > 1) {
            popupView->setFocusedRowIndex(1, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
            QCOMPARE(box->currentText(), QLatin1String(each.shown));
        }
    }

    // The cell shows its key's name, as a lookup of the key shows it; a key
    // without records shows itself.
    cell.editor->setEditMode(false);
    const QImage twenty = cell.paint(QVariant(20));
    const QImage missing = cell.paint(QVariant(99));
    // Two keys must paint differently; otherwise the equal images below would prove nothing.
    QVERIFY(twenty != cell.paint(QVariant(30)));
    cell.binding->setRelationMode(GridModelDataBinding::RelationLookup);
    // In lookup mode the cell is painted from the name itself, so this compares the key 20 in
    // detail mode with the text "twenty".
    QCOMPARE(twenty, cell.paint(QVariant(QStringLiteral("twenty"))));
    cell.binding->setRelationMode(GridModelDataBinding::NoRelation);
    QCOMPARE(missing, cell.paint(QVariant(99)));
}

void tst_GridLookupEditors::popupColumnsFitThePopup_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreignKey");
    QTest::newRow("lookup") << int(GridModelDataBinding::RelationLookup) << true;
    // Without a foreign key no column is hidden, so the "id" column has to fit as well.
    QTest::newRow("detail records, every column") << int(GridModelDataBinding::RelationDetail) << false;
}

// A popup opened from a narrow cell is as wide and high as its records need:
// every caption and value shows whole, and the columns share the popup's
// width without running past its edge, also after the user made it wider.
void tst_GridLookupEditors::popupColumnsFitThePopup()
{
    QFETCH(int, mode);
    QFETCH(bool, foreignKey);
    LookupCell cell(GridEditor::Table, GridModelDataBinding::RelationMode(mode), foreignKey);
    cell.editor->updateContext(QVariant(20));
    cell.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell.host));
    TableComboBox *box = cell.tableBox();
    // Makes the box 96 pixels wide, so the popup cannot simply take over a width that happens to
    // be enough.
    box->setGeometry(0, 0, 96, 22);
    box->showPopup();
    CustomComboBoxPopup *popup = box->popup();
    QVERIFY(popup && QTest::qWaitFor([popup] { return popup->isVisible(); }));
    GridTableView *popupView = box->view();
    // An unchecked cast: a table view's layout is taken to be a GridTableViewPrimitive.
    auto *layout = static_cast<GridTableViewPrimitive *>(popupView->layout());
    // Runs for the popup as opened and again after it has grown; "when" names the stage in the
    // messages. A failing QVERIFY2 returns from the lambda only, so the second stage still runs
    // after a failure in the first.
    const auto check = [&](const char *when) {
        // Lets pending resize and layout events take effect before anything is measured.
        QCoreApplication::processEvents();
        // The few records show whole, below the new-row line where there is one.
        QVERIFY2(!box->grid()->verticalScrollBar()->isVisible(), when);
        QVERIFY2(!box->grid()->horizontalScrollBar()->isVisible(), when);
        // The width left for the columns: the viewport without the row header.
        const int rows = box->grid()->gridViewport()->width() - layout->rowHeaderWidth();
        int total = 0;
        for (int i = 0; i < popupView->getColumnCount(); ++i) {
            GridColumnBase *column = popupView->getColumn(i);
            const int width = layout->columnPrimitive(column)->width();
            // The width at which the caption and the values of all rows show whole. A column may
            // be wider than this but not narrower.
            const int wanted = layout->bestFitSize(column, BestFitHeader | BestFitAllRows).width();
            QVERIFY2(width >= wanted, qPrintable(QStringLiteral("%1: \"%2\" %3 px wide, needs %4")
                                                     .arg(QLatin1String(when), column->caption())
                                                     .arg(width)
                                                     .arg(wanted)));
            total += width;
        }
        // Allows one pixel either way: with 300 pixels available, totals from 299 to 301 pass.
        // Less would leave a gap and more would run past the edge.
        QVERIFY2(qAbs(total - rows) <= 1,
                 qPrintable(QStringLiteral("%1: columns %2 px in %3").arg(QLatin1String(when)).arg(total).arg(rows)));
    };
    check("shown");
    // The extra 150 pixels must be shared out among the columns, or their total falls short of the
    // new width.
    popup->resize(popup->width() + 150, popup->height() + 40);
    check("grown");
}

void tst_GridLookupEditors::lookupNamesAlignAsTheCell_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("centred") << int(Qt::AlignHCenter | Qt::AlignVCenter);
}

// The lookup's list of the names the cell shows lines them up as the cell
// does; the other columns keep their own alignment.
void tst_GridLookupEditors::lookupNamesAlignAsTheCell()
{
    QFETCH(int, alignment);
    LookupCell cell(GridEditor::Table, GridModelDataBinding::RelationLookup, true);
    // Asks for the box and its view on every call, so no column pointer is carried across the
    // switch of edit mode below.
    const auto columnOf = [&cell](const char *caption) -> GridColumn * {
        GridTableView *popupView = cell.tableBox()->view();
        for (int i = 0; i < popupView->getColumnCount(); ++i) {
            if (popupView->getColumn(i)->caption() == QLatin1String(caption))
                return qobject_cast<GridColumn *>(popupView->getColumn(i));
        }
        // Null when no caption matches, which the check below rules out for both columns in use.
        return nullptr;
    };
    QVERIFY(columnOf("name") && columnOf("image"));
    // Read before the alignment changes, for comparison at the end.
    const Qt::Alignment image = columnOf("image")->textAlignment();
    cell.repository->setAlignment(Qt::Alignment(alignment));
    // Leaving and entering edit mode again makes the editor take up the repository's new
    // alignment; the box is checked again before its columns are read.
    cell.editor->setEditMode(false);
    cell.editor->setEditMode(true);
    QVERIFY(cell.tableBox());
    QCOMPARE(columnOf("name")->textAlignment(), Qt::Alignment(alignment));
    QCOMPARE(columnOf("image")->textAlignment(), image);
}

QTEST_MAIN(tst_GridLookupEditors)
#include "tst_gridlookupeditors.moc"
