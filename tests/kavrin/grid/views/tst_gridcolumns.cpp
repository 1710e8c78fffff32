/*
 * Checks how a grid view adds, numbers, finds, styles, hides and drops its columns, with a
 * ColumnsFixture supplying the model, the grid and the view. QtTest runs each private slot as a
 * test; a slot with a _data twin runs once per row that the twin adds, and QFETCH reads the row's
 * fields by the names given to addColumn. The tests build a fresh fixture on the stack, so no
 * column, sort or option passes from one run to the next. Its first argument sets the model's
 * column count, and false as the second leaves the view without columns, for tests that add their
 * own. Signal spies are created after the setup, so their counts cover the steps under test alone.
 */
#include "GridColumnsFixture.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QStyleOptionHeader>
#include <QtTest>

using namespace Kavrin;
using namespace GridViewsTest;

class tst_GridColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addColumnOutOfRange_data();
    void addColumnOutOfRange();
    void addColumnByName_data();
    void addColumnByName();
    void captions_data();
    void captions();
    void addColumnsOrder_data();
    void addColumnsOrder();
    void removeColumnReindexes();
    void sharedBinding();
    void lookups();
    void columnDefaults();
    void widthLimits_data();
    void widthLimits();
    void colours();
    void cellButtons();
    void editorRepositoryOwnership();
    void headerCheckBox();
    void hidingMovesFocus();
    void moveWhenAlone_data();
    void moveWhenAlone();
    void columnPen_data();
    void columnPen();
    void columnFont();
    void headerStyleOption_data();
    void headerStyleOption();
};

void tst_GridColumns::addColumnOutOfRange_data()
{
    QTest::addColumn<bool>("withModel");
    QTest::addColumn<int>("modelColumn");
    // With three model columns the valid numbers are 0 to 2, so -1 and 3 are the nearest ones
    // outside. The last row passes 0, which would be valid with a model, so that the absent model
    // alone explains the refusal.
    QTest::addRow("-1") << true << -1;
    QTest::addRow("the model's column count") << true << 3;
    QTest::addRow("no model") << false << 0;
}

void tst_GridColumns::addColumnOutOfRange()
{
    QFETCH(bool, withModel);
    QFETCH(int, modelColumn);
    ColumnsFixture fixture(3, false);
    if (!withModel)
        fixture.view->setModel(nullptr);
    // Created after setModel(nullptr), so that signals from detaching the model are not counted.
    QSignalSpy updated(fixture.view, &GridViewBase::columnsUpdated);

    QCOMPARE(fixture.view->addColumn(modelColumn, QString()), nullptr);
    // A valid name is added after the refused number, which shows that the refusal left the view
    // usable. Without a model the name finds nothing either.
    QCOMPARE(fixture.view->addColumn(QStringLiteral("Id"), QString()) != nullptr, withModel);
    if (withModel)
        QVERIFY(fixture.view->removeColumn(0));
    QCOMPARE(fixture.view->getColumnCount(), 0);
    // With a model, one successful add and one removal make 2 signals. The refused add contributes
    // none, and without a model nothing changes at all.
    QCOMPARE(updated.count(), withModel ? 2 : 0);
}

void tst_GridColumns::addColumnByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("modelColumn");
    // "Name" is the header text of model column 1. Matching is by exact case, so "name" finds
    // nothing, and an empty name matches no column rather than the first one.
    QTest::addRow("exact") << QStringLiteral("Name") << 1;
    QTest::addRow("another case") << QStringLiteral("name") << -1;
    QTest::addRow("unknown") << QStringLiteral("Weight") << -1;
    QTest::addRow("empty") << QString() << -1;
}

void tst_GridColumns::addColumnByName()
{
    QFETCH(QString, name);
    QFETCH(int, modelColumn);
    ColumnsFixture fixture(3, false);

    auto *column = qobject_cast<GridColumn *>(fixture.view->addColumn(name, QStringLiteral("Shown")));
    // A null column is turned into -1, so one comparison covers both the refusals and the found
    // column.
    QCOMPARE(column ? column->modelColumn() : -1, modelColumn);
    if (column)
        QCOMPARE(column->caption(), QStringLiteral("Shown"));
}

void tst_GridColumns::captions_data()
{
    QTest::addColumn<int>("modelColumn");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("caption");
    QTest::addRow("header text") << 1 << QString() << QStringLiteral("Name");
    QTest::addRow("given caption wins") << 1 << QStringLiteral("Title") << QStringLiteral("Title");
    // The fallback caption carries the model column's zero-based number. The view is empty when
    // the column is added, so its view index is 0 and could not give "Column 3".
    QTest::addRow("no header text") << 3 << QString() << QStringLiteral("Column 3");
}

void tst_GridColumns::captions()
{
    QFETCH(int, modelColumn);
    QFETCH(QString, given);
    QFETCH(QString, caption);
    ColumnsFixture fixture(4, false);

    GridColumnBase *column = fixture.view->addColumn(modelColumn, given);
    QVERIFY(column);
    QCOMPARE(column->caption(), caption);
    // Until a tool tip is set, the column answers with its caption; setToolTip() then replaces
    // that.
    QCOMPARE(column->toolTip(), caption);
    column->setToolTip(QStringLiteral("Tip"));
    QCOMPARE(column->toolTip(), QStringLiteral("Tip"));
}

void tst_GridColumns::addColumnsOrder_data()
{
    QTest::addColumn<QList<int>>("added");
    // The model columns expected from left to right once addColumns() has run, not the order in
    // which the test added them.
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QStringList>("captions");
    QTest::addRow("0 and 2 first") << QList<int>{2, 0} << QList<int>{0, 1, 2}
                                   << QStringList{"Id", "Name", "Price"};
    QTest::addRow("none first") << QList<int>{} << QList<int>{0, 1, 2} << QStringList{"Id", "Name", "Price"};
    // Two columns of one model column keep the order they were added in.
    QTest::addRow("a model column twice") << QList<int>{2, 1, 1} << QList<int>{0, 1, 1, 2}
                                          << QStringList{"Id", "Name", "Name 2", "Price"};
}

void tst_GridColumns::addColumnsOrder()
{
    QFETCH(QList<int>, added);
    QFETCH(QList<int>, order);
    QFETCH(QStringList, captions);
    ColumnsFixture fixture(3, false);
    QStringList seen;
    for (int modelColumn : added) {
        // A repeated model column gets its header text plus " 2" so the two can be told apart. For
        // {2, 1, 1} the captions passed are empty, empty and "Name 2"; the empty ones become the
        // header texts "Price" and "Name".
        const QString name = fixture.model.headerData(modelColumn, Qt::Horizontal).toString();
        const QString caption = seen.contains(name) ? name + QStringLiteral(" 2") : QString();
        seen.append(name);
        QVERIFY(fixture.view->addColumn(modelColumn, caption));
    }
    // Each column's index must equal its position while the columns still stand in the order they
    // were added, and again after addColumns() has rearranged them.
    for (GridColumnBase *column : fixture.view->columns())
        QCOMPARE(column->index(), fixture.view->columns().indexOf(column));

    // Adds a column for each model column that has none and puts the whole set in model order.
    // From {2, 0} it adds 1 and ends at {0, 1, 2}; columns already there are kept, not doubled.
    fixture.view->addColumns();

    QCOMPARE(fixture.modelColumns(), order);
    QStringList shown;
    for (int index = 0; index < fixture.view->getColumnCount(); ++index) {
        shown.append(fixture.view->getColumn(index)->caption());
        QCOMPARE(fixture.view->getColumn(index)->index(), index);
    }
    QCOMPARE(shown, captions);
}

void tst_GridColumns::removeColumnReindexes()
{
    ColumnsFixture fixture;
    // The pointer is kept so that the column can be recognised after its index has changed.
    GridColumnBase *second = fixture.view->getColumn(1);
    QCOMPARE(second->index(), 1);

    // The view holds indexes 0 to 2. Both neighbours outside that range must be refused without
    // removing anything, or the positions compared below would be off.
    QVERIFY(!fixture.view->removeColumn(-1));
    QVERIFY(!fixture.view->removeColumn(3));
    QVERIFY(fixture.view->removeColumn(0));

    QCOMPARE(fixture.view->getColumn(0), second);
    QCOMPARE(second->index(), 0);
    QCOMPARE(fixture.view->getColumn(1)->index(), 1);
    // From here view index and model column differ: view index 0 shows model column 1. The lookup
    // by model column 0 must therefore find nothing, although a column stands at index 0.
    QCOMPARE(fixture.modelColumns(), (QList<int>{1, 2}));
    QCOMPARE(fixture.view->getColumnByModelColumn(0), nullptr);
}

// Two columns over one model column share a single binding, which has to live until the last of
// them is removed.
void tst_GridColumns::sharedBinding()
{
    ColumnsFixture fixture(3, false);
    GridColumn *first = qobject_cast<GridColumn *>(fixture.view->addColumn(1, QString()));
    GridColumn *second = qobject_cast<GridColumn *>(fixture.view->addColumn(1, QStringLiteral("Again")));
    QCOMPARE(first->dataBinding(), second->dataBinding());

    // Takes away the first column while the second still uses the binding. The second then moves
    // down to index 0, which is why the later removal also passes 0.
    QVERIFY(fixture.view->removeColumn(0));
    QCOMPARE(second->dataBinding()->column(), 1);
    // Sorting through the remaining column gives the final removal a sort to clear.
    second->setSortOrder(SortDescending);
    QCOMPARE(second->sortOrder(), SortDescending);
    // The last column lets the binding go, and its sort with it.
    QVERIFY(fixture.view->removeColumn(0));
    QCOMPARE(fixture.view->modelController()->sortRules()->sortRuleCount(), 0);
}

void tst_GridColumns::lookups()
{
    ColumnsFixture fixture;
    GridColumn *name = fixture.column(1);
    name->setCaption(QStringLiteral("Product"));

    // Lookup by caption follows the caption now shown and minds case. Lookup by model column name
    // keeps using the model's "Name", so renaming a column does not break it.
    QCOMPARE(fixture.view->getColumnByCaption(QStringLiteral("Product")), name);
    QCOMPARE(fixture.view->getColumnByCaption(QStringLiteral("product")), nullptr);
    QCOMPARE(fixture.view->getColumnByModelColumnName(QStringLiteral("Name")), name);
    QCOMPARE(fixture.view->getColumnByModelColumnName(QStringLiteral("Product")), nullptr);
    QCOMPARE(fixture.view->getColumnByDataBinding(name->dataBinding()), name);
    QCOMPARE(fixture.view->getDataBinding(name), name->dataBinding());
    // A null column is allowed here and yields a null binding.
    QCOMPARE(fixture.view->getDataBinding(nullptr), nullptr);
    QCOMPARE(name->dataBinding()->column(), 1);
}

void tst_GridColumns::columnDefaults()
{
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(0);
    // 130 is 128 + 2, Qt::AlignVCenter with Qt::AlignRight; 129 is 128 + 1, the same with
    // Qt::AlignLeft.
    QCOMPARE(int(column->textAlignment()), 130);
    QCOMPARE(int(column->iconAlignment()), 129);
    QCOMPARE(column->minWidth(), 20);
    QCOMPARE(column->maxWidth(), 10000);
    // The column's QObject parent is the grid, not the view it is reached through.
    QCOMPARE(column->parent(), fixture.grid.get());
    QCOMPARE(column->editorType(), GridEditor::Auto);
    QVERIFY(column->isFilterButtonVisible());
    // The filter button needs the view's option as well as the column: switching the option off
    // hides it with the column untouched.
    fixture.view->options()->setFilterEnabled(false);
    QVERIFY(!column->isFilterButtonVisible());

    // The icon's place decides its alignment, so this moves it from 129 (left) to 130 (right).
    // IconOnly also makes the caption count as hidden.
    column->setIconApperance(GridColumnBase::IconAtEnd);
    QCOMPARE(int(column->iconAlignment()), int(Qt::AlignRight | Qt::AlignVCenter));
    column->setIconApperance(GridColumnBase::IconOnly);
    QVERIFY(!column->isCaptionVisible());

    column->setFixedKind(AtEnd);
    QCOMPARE(column->fixedPosition(), AtEnd);
}

void tst_GridColumns::widthLimits_data()
{
    QTest::addColumn<int>("setMin");
    QTest::addColumn<int>("setMax");
    QTest::addColumn<bool>("minFirst");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("maxWidth");
    // The order of the calls decides which setter meets the conflict. Here the maximum goes to 300
    // first and the minimum of 500 then lifts it to 500; in the next row the minimum is 20 first
    // and a maximum of 10 is held at 20.
    QTest::addRow("minimum above the maximum raises it") << 500 << 300 << false << 500 << 500;
    QTest::addRow("maximum below the minimum stops at it") << 20 << 10 << true << 20 << 20;
    QTest::addRow("both inside") << 30 << 400 << true << 30 << 400;
}

void tst_GridColumns::widthLimits()
{
    QFETCH(int, setMin);
    QFETCH(int, setMax);
    QFETCH(bool, minFirst);
    QFETCH(int, minWidth);
    QFETCH(int, maxWidth);
    ColumnsFixture fixture;
    GridColumnBase *column = fixture.view->getColumn(0);
    QSignalSpy updated(fixture.view, &GridViewBase::columnsUpdated);

    if (minFirst) {
        column->setMinWidth(setMin);
        column->setMaxWidth(setMax);
    } else {
        column->setMaxWidth(setMax);
        column->setMinWidth(setMin);
    }
    QCOMPARE(column->minWidth(), minWidth);
    QCOMPARE(column->maxWidth(), maxWidth);
    // Two setter calls give two signals in each row. Lifting the maximum from within setMinWidth()
    // adds no third, and the row that sets the minimum to 20, already the default in
    // columnDefaults(), still counts 2.
    QCOMPARE(updated.count(), 2);
}

void tst_GridColumns::colours()
{
    ColumnsFixture fixture;
    GridColumnBase *column = fixture.view->getColumn(0);
    column->setDecorationColor(Qt::red);
    // The decoration colour comes back with alpha 85, a third of 255, and the background getter
    // returns that same colour. setBackgroundColor() changes both getters too, but keeps its
    // colour opaque.
    QCOMPARE(column->backgroundColor(), QColor(255, 0, 0, 85));
    QCOMPARE(column->decorationColor(), QColor(255, 0, 0, 85));
    column->setBackgroundColor(Qt::blue);
    QCOMPARE(column->decorationColor(), QColor(Qt::blue));
    column->setTextColor(Qt::green);
    // The text colour and the pen's colour are one setting, so both getters follow setTextColor().
    QCOMPARE(column->pen().color(), QColor(Qt::green));
    QCOMPARE(column->textColor(), QColor(Qt::green));
}

void tst_GridColumns::cellButtons()
{
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(0);
    QSignalSpy updated(fixture.view, &GridViewBase::columnsUpdated);

    // addButton() returns the new button's index: 0 for the first, 1 for the second.
    QCOMPARE(column->addButton(GridColumn::CalendarButton, AtBeginning, GridColumn::ShowOnFocus), 0);
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    QCOMPARE(column->addButton(QIcon(picture), AtEnd, GridColumn::AlwaysShow, QStringLiteral("Go"),
                               QStringLiteral("Go on")),
             1);
    QCOMPARE(column->buttonCount(), 2);
    QCOMPARE(updated.count(), 2);

    const GridCellButtonInfo *calendar = column->button(0);
    QCOMPARE(calendar->kind(), int(GridColumn::CalendarButton));
    QVERIFY(calendar->icon().isNull());
    QCOMPARE(calendar->position(), int(AtBeginning));
    QCOMPARE(calendar->activatePolicy(), int(GridColumn::ShowOnFocus));
    const GridCellButtonInfo *custom = column->button(1);
    // The overload that takes an icon has no kind argument, and its button reports RemoveButton.
    // Code that needs to know custom buttons apart cannot go by the kind alone.
    QCOMPARE(custom->kind(), int(GridColumn::RemoveButton));
    QVERIFY(!custom->icon().isNull());
    QCOMPARE(custom->toolTip(), QStringLiteral("Go on"));
    QVERIFY(calendar->width() > 0);
    // The custom button carries an icon and the text "Go", so it has to be wider than the calendar
    // button.
    QVERIFY(custom->width() > calendar->width());

    // The header makes room for the cells' buttons when they need more than
    // its own buttons.
    const int headerButtons = fixture.column(1)->extraWidth();
    QVERIFY(headerButtons > 0);
    // The two cell buttons' widths are added up, since they share one cell, and the larger of that
    // sum and the header's own need wins. Column 1 has no cell buttons and so supplies the
    // header's figure.
    QCOMPARE(column->extraWidth(), qMax(headerButtons, calendar->width() + custom->width()));

    QVERIFY(!column->removeButton(-1));
    QVERIFY(!column->removeButton(column->buttonCount()));
    QCOMPARE(column->buttonCount(), 2);
    QVERIFY(column->removeButton(0));
    // The remaining button is the same object moved to index 0, not a copy made on removal.
    QCOMPARE(column->button(0), custom);
    QCOMPARE(column->buttonCount(), 1);
    // Two adds and one successful removal; the two refused removals raised no signal.
    QCOMPARE(updated.count(), 3);
}

// A column owns its editor repository: setting another or null destroys the one before and clears
// the default values held by the binding.
void tst_GridColumns::editorRepositoryOwnership()
{
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(1);
    GridModelDataBinding *binding = column->dataBinding();
    auto *first = new GridStringEditorRepository;
    column->setEditorRepository(first);
    QCOMPARE(column->editorRepository(), first);
    QCOMPARE(first->view(), fixture.view);
    QCOMPARE(first->dataBinding(), binding);

    binding->setDefaultValue(QStringLiteral("left over"), Qt::UserRole);
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    QPointer<GridEditorRepository> replaced(first);

    auto *second = new GridStringEditorRepository;
    column->setEditorRepository(second);
    QVERIFY(replaced.isNull());
    QCOMPARE(binding->defaultValue(Qt::UserRole), QVariant());
    QCOMPARE(second->dataBinding(), binding);

    // The column passes its alignment on to a repository that exists.
    column->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(second->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // An alignment alone makes no repository.
    fixture.column(0)->setTextAlignment(Qt::AlignCenter);
    QVERIFY(!fixture.column(0)->hasEditorRepository());

    QPointer<GridEditorRepository> watched(second);
    QSignalSpy created(fixture.view, &GridViewBase::editorRepositoryCreated);
    column->setEditorRepository(nullptr);
    QVERIFY(watched.isNull());
    QVERIFY(binding->defaultValues().isEmpty());
    // Setting null creates no replacement yet; that waits until the repository is next asked for.
    QCOMPARE(created.count(), 0);

    // The next use makes one for the column's kind.
    GridEditorRepository *made = column->editorRepository();
    QVERIFY(made);
    QCOMPARE(created.count(), 1);
    QCOMPARE(column->editorRepository(), made);
    column->setEditorType(GridEditor::Numeric);
    // Changing the kind makes the new repository at once: the count is 2 before editorRepository()
    // is called and stays 2 after it.
    QCOMPARE(created.count(), 2);
    QVERIFY(qobject_cast<GridNumericEditorRepository *>(column->editorRepository()));
    QCOMPARE(created.count(), 2);
}

void tst_GridColumns::headerCheckBox()
{
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(1);
    QSignalSpy toggled(column, &GridColumn::toggled);
    QSignalSpy written(&fixture.model, &QAbstractItemModel::headerDataChanged);

    // The column starts unchecked, so this changes nothing and must neither signal nor write to
    // the model.
    column->setChecked(false);
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(written.count(), 0);
    QVERIFY(!column->isChecked());

    column->setChecked(true);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    // A real change is also written to the model's header under Qt::CheckStateRole, as a bool and
    // not as a Qt::CheckState.
    QCOMPARE(written.count(), 1);
    QCOMPARE(fixture.model.headerData(1, Qt::Horizontal, Qt::CheckStateRole), QVariant(true));

    // The model's own header state wins over the stored flag.
    fixture.model.setHeaderData(1, Qt::Horizontal, QVariant(false), Qt::CheckStateRole);
    QVERIFY(!column->isChecked());
    // The first call already set the column to true. Setting it again raises no second toggled,
    // even though isChecked() has just read false from the model.
    column->setChecked(true);
    QCOMPARE(toggled.count(), 1);
}

void tst_GridColumns::hidingMovesFocus()
{
    ColumnsFixture fixture;
    fixture.view->focusCell(0, 1);
    QCOMPARE(fixture.view->focusedColumnIndex(), 1);
    QSignalSpy visible(fixture.view, &GridViewBase::columnVisibleChanged);

    // Indexes count hidden columns too, so hiding column 0 leaves the focus at 1. Hiding the
    // focused column 1 moves it to 2, and hiding 2, the last one visible, leaves no focused
    // column: -1.
    fixture.view->getColumn(0)->setVisible(false);
    QCOMPARE(fixture.view->focusedColumnIndex(), 1);
    fixture.view->getColumn(1)->setVisible(false);
    QCOMPARE(fixture.view->focusedColumnIndex(), 2);
    QVERIFY(!fixture.view->isColumnVisible(fixture.view->getColumn(1)));
    fixture.view->getColumn(2)->setVisible(false);
    QCOMPARE(fixture.view->focusedColumnIndex(), -1);

    fixture.view->getColumn(1)->setVisible(true);
    // With no column focused, the first one shown again takes the focus.
    QCOMPARE(fixture.view->focusedColumnIndex(), 1);
    // Three hides and one show. Showing a column that is already visible adds no signal.
    QCOMPARE(visible.count(), 4);
    fixture.view->getColumn(1)->setVisible(true);
    QCOMPARE(visible.count(), 4);
}

void tst_GridColumns::moveWhenAlone_data()
{
    QTest::addColumn<int>("visibleColumns");
    QTest::addColumn<bool>("lastMovable");
    QTest::addColumn<bool>("movable");
    QTest::addRow("alone") << 1 << false << false;
    QTest::addRow("alone, the last may move") << 1 << true << true;
    QTest::addRow("with another") << 2 << false << true;
}

void tst_GridColumns::moveWhenAlone()
{
    QFETCH(int, visibleColumns);
    QFETCH(bool, lastMovable);
    QFETCH(bool, movable);
    ColumnsFixture fixture;
    // Hides the columns from visibleColumns up to index 2: for 1 these are 1 and 2, for 2 just the
    // last.
    for (int index = visibleColumns; index < 3; ++index)
        fixture.view->getColumn(index)->setVisible(false);
    fixture.view->options()->setLastColumnMovingEnabled(lastMovable);

    GridColumn *first = fixture.column(0);
    QCOMPARE(fixture.view->checkMove(first), movable);
    // The column's own flag is a veto: it blocks the move even where the view's option allows it.
    first->setMovingEnabled(false);
    QVERIFY(!fixture.view->checkMove(first));
}

void tst_GridColumns::columnPen_data()
{
    QTest::addColumn<QPen>("columnPen");
    QTest::addColumn<QVariant>("foreground");
    QTest::addColumn<bool>("decoration");
    QTest::addColumn<QColor>("colour");
    // The colour of the view's own column pen, reached when neither the column nor the model
    // supplies one. The test sets the option to the same 1, 2, 3, so the two must change together.
    const QColor optionColour = QColor(1, 2, 3);
    // The pen is chosen in order: the column's own, then the model's foreground as colour or brush
    // if model decoration is on, then the option's. This row supplies all three, so red shows that
    // the column comes first.
    QTest::addRow("own pen over the model") << QPen(Qt::red) << QVariant(QColor(Qt::blue)) << true
                                            << QColor(Qt::red);
    QTest::addRow("model colour") << QPen() << QVariant(QColor(Qt::blue)) << true << QColor(Qt::blue);
    QTest::addRow("model brush") << QPen() << QVariant(QBrush(Qt::green)) << true << QColor(Qt::green);
    QTest::addRow("model decoration off") << QPen() << QVariant(QColor(Qt::blue)) << false << optionColour;
    QTest::addRow("no foreground") << QPen() << QVariant() << true << optionColour;
}

void tst_GridColumns::columnPen()
{
    QFETCH(QPen, columnPen);
    QFETCH(QVariant, foreground);
    QFETCH(bool, decoration);
    QFETCH(QColor, colour);
    ColumnsFixture fixture;
    fixture.view->options()->setColumnPen(QPen(QColor(1, 2, 3)));
    fixture.view->options()->setModelDecoration(decoration);
    fixture.model.setHeaderData(1, Qt::Horizontal, foreground, Qt::ForegroundRole);
    GridColumnBase *column = fixture.view->getColumn(1);
    column->setPen(columnPen);

    QCOMPARE(fixture.view->getColumnPen(column).color(), colour);
}

void tst_GridColumns::columnFont()
{
    ColumnsFixture fixture;
    QFont optionFont;
    optionFont.setItalic(true);
    optionFont.setPointSize(17);
    fixture.view->options()->setColumnFont(optionFont);
    QFont own;
    own.setPointSize(9);
    GridColumnBase *column = fixture.view->getColumn(0);
    column->setFont(own);

    // The font is merged property by property. The column sets just the size, 9, which beats the
    // option's 17; italic comes from the option, and the family, set by neither, from the grid.
    const QFont font = fixture.view->getColumnFont(column);
    QCOMPARE(font.pointSize(), 9);
    QVERIFY(font.italic());
    QCOMPARE(font.family(), fixture.grid->font().family());
    // The resolve mask records which properties were set explicitly. The style bit has to survive
    // the merge, or a later resolve could drop the italic.
    QVERIFY(font.resolveMask() & QFont::StyleResolved);
    // Without a column the option's font is returned, so the size is 17 again.
    QCOMPARE(fixture.view->getColumnFont(nullptr).pointSize(), 17);
}

void tst_GridColumns::headerStyleOption_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("indicator");
    QTest::addRow("unsorted") << int(SortNone) << int(QStyleOptionHeader::None);
    QTest::addRow("ascending") << int(SortAscending) << int(QStyleOptionHeader::SortUp);
    QTest::addRow("descending") << int(SortDescending) << int(QStyleOptionHeader::SortDown);
}

void tst_GridColumns::headerStyleOption()
{
    QFETCH(int, order);
    QFETCH(int, indicator);
    ColumnsFixture fixture;
    GridColumn *column = fixture.column(2);
    column->setSortOrder(SortOrder(order));
    // Focusing a cell in the column is what puts State_HasFocus on its header.
    fixture.view->focusCell(0, 2);

    QStyleOptionHeader option;
    column->initStyleOption(option);
    QCOMPARE(int(option.sortIndicator), indicator);
    QCOMPARE(option.text, QStringLiteral("Price"));
    QCOMPARE(option.section, 2);
    QCOMPARE(int(option.textAlignment), 130);
    QVERIFY(option.state & QStyle::State_HasFocus);
    QVERIFY(option.state & QStyle::State_Horizontal);
    // A new style option has an empty rectangle, so this size comes from initStyleOption().
    QCOMPARE(option.rect, QRect(0, 0, 30, 24));
}

// Supplies main() with the application object that widgets need. The class is declared in a .cpp,
// so its moc code must be included after it, or its meta-object is left undefined at link time.
QTEST_MAIN(tst_GridColumns)
#include "tst_gridcolumns.moc"
#include "moc_TestGridView.cpp"
