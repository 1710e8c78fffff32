/*
 * Qt Test cases for the event records that a grid hands to its handlers. They check the values a
 * record starts with, the model indexes it works out, and whether a handler's changes can be read
 * back. Small fixtures supply the rows: a controller with a fake view, or a test grid with a real
 * model. A local emitter class plays the sender, building a record on the stack, emitting its
 * address, then reading the flag and fields once the handlers return. Data-driven tests take their
 * cases from the slot of the same name ending in _data.
 */
#include "../FakeGridView.h"
#include "TestGridView.h"

#include "kavrin/grid/views/GridCellButtonStyleOption.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace Kavrin;

namespace {

// A controller over a 3 x 2 model whose cells read "r<row>c<column>".
struct Rows
{
    // The view pointer already holds null when this body runs, and create() fills it through its
    // address, so it can be used only after the reset() call.
    Rows()
    {
        for (int r = 0; r < 3; ++r) {
            QList<QStandardItem *> items;
            // Row and column numbers are built into the text, so a wrong index shows up as wrong
            // text: row 1, column 1 reads "r1c1".
            for (int c = 0; c < 2; ++c)
                items.append(new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
            // The model takes ownership of the items here, so nothing else deletes them.
            model.appendRow(items);
        }
        controller.reset(FakeGridView::create(&view));
        controller->setModel(&model);
        for (int c = 0; c < 2; ++c)
            view->addColumn(c);
    }
    // Members are destroyed in reverse order, so the controller goes first and the model it was
    // given outlives it.
    QStandardItemModel model;
    // A plain pointer filled in by create(); this struct never deletes it.
    FakeGridView *view = nullptr;
    std::unique_ptr<GridModelController> controller;
};

} // namespace

// Qt Test runs the private slots as tests in declaration order. A slot ending in _data is not a
// test itself: it fills the table, and its partner then runs once per row.
class tst_GridEventArgs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsUnhandled();
    void dropDefaults_data();
    void dropDefaults();
    void summaryTextDefaults();
    void previewRowIndex_data();
    void previewRowIndex();
    void cellButtonCell();
    void handlerChangesReachEmitter();
    void cellButtonOptionCopies_data();
    void cellButtonOptionCopies();
    void customDrawThroughTheOption();
    void rowRemovingIndexes_data();
    void rowRemovingIndexes();
    void editorRecords();
};

// Every record starts with its handled flag clear and keeps what it was given.
void tst_GridEventArgs::startsUnhandled()
{
    Rows rows;
    const GridRow row = rows.controller->getGridRow(1);
    const GridCell cell(row, 1);
    CellButtonClickEventArgs buttonClick(2, nullptr, row);
    CellButtonEventArgs button(row, 1, 3);
    CellClickEventArgs cellClick(cell);
    ColumnLinkEventArgs link(nullptr, QStringLiteral("#a"));
    ColumnGroupArgs group(nullptr, 4);
    EditorValueToTextEventArgs toText(nullptr, 42);
    ErrorEventArgs error(nullptr, QStringLiteral("Data Error"), QStringLiteral("refused"));
    NewRowEventArgs newRow;
    PreviewRowLinkEventArgs previewLink(row, QStringLiteral("#b"));
    ContextMenuEventArgs menu(nullptr, nullptr, GridHitInfo(GridHitInfo::Cell, nullptr, QRect(1, 2, 3, 4), 1, 1));
    // The list holds addresses of the stack records above, seen through their common base, so one
    // loop can check the flag on each type.
    const QList<const BaseEventArgs *> all = {&buttonClick, &button, &cellClick, &link, &group, &toText,
                                              &error, &newRow, &previewLink, &menu};
    for (const BaseEventArgs *args : all)
        QVERIFY2(!args->isHandled(), args->metaObject()->className());

    QCOMPARE(buttonClick.buttonIndex(), 2);
    QCOMPARE(buttonClick.row().rowIndex(), 1);
    QCOMPARE(cellClick.cell(), cell);
    QCOMPARE(link.anchor(), QStringLiteral("#a"));
    QCOMPARE(group.groupIndex(), 4);
    QCOMPARE(toText.value(), QVariant(42));
    // Only the value 42 was supplied; the record does not turn it into text by itself.
    QVERIFY(toText.text().isEmpty());
    QCOMPARE(error.error(), QStringLiteral("Data Error"));
    error.setDescription(QStringLiteral("changed"));
    QCOMPARE(error.description(), QStringLiteral("changed"));
    QVERIFY(!newRow.isModified());
    QCOMPARE(previewLink.anchor(), QStringLiteral("#b"));
    QCOMPARE(previewLink.row().rowIndex(), 1);
    QCOMPARE(menu.hitInfo().info(), GridHitInfo::Cell);
    QCOMPARE(menu.hitInfo().rect(), QRect(1, 2, 3, 4));
    // The records are told apart by their class names, as handlers see them.
    QCOMPARE(QByteArray(link.metaObject()->className()), QByteArray("Kavrin::ColumnLinkEventArgs"));
    // Casting to QObject first makes this a run-time check through the meta-object: a link record
    // must also pass as a click record.
    QVERIFY(qobject_cast<ColumnClickEventArgs *>(static_cast<QObject *>(&link)));
}

void tst_GridEventArgs::dropDefaults_data()
{
    QTest::addColumn<bool>("drag");
    QTest::addRow("drop") << false;
    QTest::addRow("drag") << true;
}

// A drop starts accepted, offering copy and move with copy as the default;
// a drag has no place in the model.
void tst_GridEventArgs::dropDefaults()
{
    QFETCH(bool, drag);
    // Declared before the record and living on the stack, so it outlives the record, which must
    // not delete it.
    QMimeData data;
    QStandardItemModel model(2, 2);
    const QModelIndex parent = model.index(1, 1);
    // Both kinds are held through the base type; QObject's virtual destructor makes deletion
    // through that pointer correct for the drag record too.
    std::unique_ptr<DragDropArgs> args(drag ? new DragArgs(&data) : new DragDropArgs(&data, 5, 6, parent));
    QCOMPARE(args->mimeData(), &data);
    QVERIFY(args->isAccepted());
    QCOMPARE(args->supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(args->defaultDropAction(), Qt::CopyAction);
    // Row 5 and column 6 lie outside the 2 by 2 model, yet a drop must return them unchanged. A
    // drag reports -1 for both.
    QCOMPARE(args->row(), drag ? -1 : 5);
    QCOMPARE(args->column(), drag ? -1 : 6);
    QCOMPARE(args->parentIndex(), drag ? QModelIndex() : parent);
    args->setAccepted(false);
    args->setDefaultDropAction(Qt::MoveAction);
    QVERIFY(!args->isAccepted());
    QCOMPARE(args->defaultDropAction(), Qt::MoveAction);
    // The cast gives null for a plain drop, so these checks run for the "drag" row alone.
    if (auto *dragArgs = qobject_cast<DragArgs *>(args.get())) {
        QVERIFY(dragArgs->indexes().isEmpty());
        QVERIFY(dragArgs->pixmap().isNull());
    }
}

// Transparent colours mean that no handler chose one; the text sits right.
void tst_GridEventArgs::summaryTextDefaults()
{
    SummaryGroupTextEventArgs args(nullptr, GridSummary::SummarySum, 12.5, 3, QStringLiteral("SUM=12.5"));
    // Qt::transparent is a valid colour with zero alpha, so an invalid QColor() would not compare
    // equal here.
    QCOMPARE(args.textColor(), QColor(Qt::transparent));
    QCOMPARE(args.backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(int(args.textAlignment()), 130);
    QCOMPARE(args.type(), GridSummary::SummarySum);
    QCOMPARE(args.value(), QVariant(12.5));
    QCOMPARE(args.text(), QStringLiteral("SUM=12.5"));
    QCOMPARE(args.modelGroupColumn(), 3);
}

void tst_GridEventArgs::previewRowIndex_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addRow("a row") << 2 << QStringLiteral("r2c0");
    // A negative row stands for a default-built GridRow. Its index must be invalid, and data() on
    // an invalid index yields an empty string.
    QTest::addRow("no row") << -1 << QString();
}

void tst_GridEventArgs::previewRowIndex()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    Rows rows;
    const GridRow gridRow = row < 0 ? GridRow() : rows.controller->getGridRow(row);
    PreviewRowArgs args(gridRow, nullptr);
    QCOMPARE(args.index().isValid(), row >= 0);
    QCOMPARE(args.index().data().toString(), text);
    // The widget lives on the stack, so this function ends its life, not the record.
    QWidget widget;
    args.setWidget(&widget);
    QCOMPARE(args.widget(), &widget);
}

void tst_GridEventArgs::cellButtonCell()
{
    Rows rows;
    CellButtonEventArgs args(rows.controller->getGridRow(1), 1, 0);
    QCOMPARE(args.row().rowIndex(), 1);
    QCOMPARE(args.columnIndex(), 1);
    // The model index combines the row and the column: row 1 with column 1 leads to the text
    // "r1c1".
    QCOMPARE(args.modelIndex().data().toString(), QStringLiteral("r1c1"));
    QVERIFY(args.isEnabled());
    args.setEnabled(false);
    QVERIFY(!args.isEnabled());
}

// The emit pattern: the handler runs inside the emission and the emitter
// reads back the flag and the fields it changed.
class Emitter : public QObject
{
    Q_OBJECT
public:
    // Returns the text left by the handlers, or an empty string if one set the handled flag. With
    // no handler connected the initial "COUNT=3" comes back.
    QString format()
    {
        SummaryTextEventArgs args(nullptr, GridSummary::SummaryCount, 3, QStringLiteral("COUNT=3"));
        // The record dies when this function returns, so handlers must run directly within the
        // emission; a queued one would receive a pointer to a destroyed object.
        Q_EMIT summaryFooterTextChanging(&args);
        return args.isHandled() ? QString() : args.text();
    }
    // A cell button drawn on the image: the handler's drawing, or, unless it
    // handled the event, a black frame over it.
    bool drawButton(QImage *image, const QRect &rect, const QColor &button)
    {
        // Handlers draw with this same painter, and it stays active on the image until the
        // function returns, so callers read pixels only afterwards.
        QPainter painter(image);
        GridCellButtonStyleOption option;
        option.rect = rect;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.palette.setColor(QPalette::Button, button);
        GridCustomDrawEventArgs args(&painter, &option);
        Q_EMIT customDraw(&args);
        if (args.isHandled())
            return true;
        // The pen is set after the emission because a handler that left the event unhandled may
        // have changed it on the shared painter.
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel beyond the given width and height. For a rect at
        // (5, 6) sized 20 x 12, the reduced 19 x 11 outline ends at (24, 17), the rect's own last
        // pixel.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return false;
    }
Q_SIGNALS:
    // The record travels by pointer, so a handler's edits land in the emitter's own object.
    void summaryFooterTextChanging(Kavrin::SummaryTextEventArgs *args);
    void customDraw(Kavrin::GridCustomDrawEventArgs *args);
};

void tst_GridEventArgs::handlerChangesReachEmitter()
{
    Emitter emitter;
    QCOMPARE(emitter.format(), QStringLiteral("COUNT=3"));
    // The connection is kept so that this handler can be removed before the next is added, leaving
    // the last check to depend on the handled flag alone.
    const auto connection = connect(&emitter, &Emitter::summaryFooterTextChanging,
                                    [](SummaryTextEventArgs *args) { args->setText(QStringLiteral("3 rows")); });
    QCOMPARE(emitter.format(), QStringLiteral("3 rows"));
    disconnect(connection);
    connect(&emitter, &Emitter::summaryFooterTextChanging, [](SummaryTextEventArgs *args) { args->setHandled(true); });
    QCOMPARE(emitter.format(), QString());
}

void tst_GridEventArgs::cellButtonOptionCopies_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("type");
    QTest::addRow("the button's own") << int(GridCellButtonStyleOption::Version) << int(GridCellButtonStyleOption::Type);
    // A copy that fell back to the class's own version would pass the first row but fail this one.
    QTest::addRow("a later version") << GridCellButtonStyleOption::Version + 1 << int(GridCellButtonStyleOption::Type);
    QTest::addRow("another type") << 1 << int(QStyleOption::SO_Default);
}

// A copy is the same option: version, type and fields; casts accept only
// the button's own type, at its version or a later one.
void tst_GridEventArgs::cellButtonOptionCopies()
{
    QFETCH(int, version);
    QFETCH(int, type);

    GridCellButtonStyleOption option(version, type);
    option.rect = QRect(3, 4, 20, 10);
    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
    option.direction = Qt::RightToLeft;
    option.palette.setColor(QPalette::Button, Qt::darkCyan);
    const GridCellButtonStyleOption copy(option);
    QCOMPARE(copy.version, version);
    QCOMPARE(copy.type, type);
    QCOMPARE(copy.rect, option.rect);
    QCOMPARE(copy.state, option.state);
    QCOMPARE(copy.direction, Qt::RightToLeft);
    QCOMPARE(copy.palette.color(QPalette::Button), QColor(Qt::darkCyan));

    // Restates the cast's rule for the expected result: true for the first two rows, false for the
    // third, whose type differs.
    const bool own = type == GridCellButtonStyleOption::Type && version >= GridCellButtonStyleOption::Version;
    const QStyleOption &plain = copy;
    // A refused cast returns null, which never equals the copy's address, so one comparison covers
    // both acceptance and refusal.
    QCOMPARE(qstyleoption_cast<const GridCellButtonStyleOption *>(&plain) == &copy, own);
}

// A handler of the custom-draw event draws the button through the option it
// is handed, and the handled flag keeps the default drawing off.
void tst_GridEventArgs::customDrawThroughTheOption()
{
    Emitter emitter;
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QRect button(5, 6, 20, 12);
    QCOMPARE(emitter.drawButton(&image, button, Qt::red), false);
    QCOMPARE(image.pixelColor(button.topLeft()), QColor(Qt::black));
    // The default drawing is only a frame, so the centre, pixel (14, 11), keeps the white
    // background.
    QCOMPARE(image.pixelColor(button.center()), QColor(Qt::white));

    QRect seenRect;
    QStyle::State seenState;
    connect(&emitter, &Emitter::customDraw, [&](GridCustomDrawEventArgs *args) {
        // The option is a local of drawButton() and is gone after the call, so the handler copies
        // out the rect and state for the later checks.
        const GridCellButtonStyleOption *option = args->option();
        seenRect = option->rect;
        seenState = option->state;
        args->painter()->fillRect(option->rect, option->palette.color(QPalette::Button));
        args->setHandled(true);
    });
    // Wipes the frame left by the first call, so the pixels checked below come from the handler.
    image.fill(Qt::white);
    QCOMPARE(emitter.drawButton(&image, button, Qt::red), true);
    QCOMPARE(seenRect, button);
    QCOMPARE(seenState, QStyle::State_Enabled | QStyle::State_Raised);
    // Filled in the option's button colour, exactly over the option's rect.
    QCOMPARE(image.pixelColor(button.topLeft()), QColor(Qt::red));
    // The rect's last pixel is (24, 17); the two checks after this look just outside the corners,
    // at (4, 5) and (25, 18).
    QCOMPARE(image.pixelColor(button.bottomRight()), QColor(Qt::red));
    QCOMPARE(image.pixelColor(button.topLeft() - QPoint(1, 1)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(button.bottomRight() + QPoint(1, 1)), QColor(Qt::white));
}

void tst_GridEventArgs::rowRemovingIndexes_data()
{
    QTest::addColumn<bool>("underParent");
    QTest::addRow("top level") << false;
    QTest::addRow("under the controller's parent") << true;
}

// Row numbers are the model's, under the parent the controller shows.
void tst_GridEventArgs::rowRemovingIndexes()
{
    QFETCH(bool, underParent);
    QStandardItemModel model;
    // Builds four top rows, each with three child rows under its first item; both levels have two
    // columns. Here c counts child rows, so "child2.0" is the first child of "top2".
    for (int r = 0; r < 4; ++r) {
        auto *item = new QStandardItem(QStringLiteral("top%1").arg(r));
        for (int c = 0; c < 3; ++c)
            item->appendRow({new QStandardItem(QStringLiteral("child%1.%2").arg(r).arg(c)), new QStandardItem});
        model.appendRow({item, new QStandardItem(QStringLiteral("second%1").arg(r))});
    }
    GridViewsTest::TestGrid grid;
    GridViewsTest::TestGridView *view = grid.setTestView();
    // The same row numbers then name different items: row 0 is "top0" at the top level and
    // "child2.0" under the third top row.
    const QModelIndex parent = underParent ? model.index(2, 0) : QModelIndex();
    view->setModel(&model, parent);
    // Deliberately out of order: index() takes a position in this list, not a row number, so
    // position 0 gives row 2 and position 1 gives row 0.
    QList<int> rows = {2, 0};
    RowRemovingEventArgs args(view, rows);
    QCOMPARE(args.view(), view);
    QCOMPARE(args.count(), 2);
    // Equal addresses show that the record refers to the caller's list instead of holding a copy,
    // so the list must outlive the record.
    QCOMPARE(&args.rows(), &rows);
    QCOMPARE(args.index(0), model.index(2, 0, parent));
    QCOMPARE(args.index(1).data().toString(), underParent ? QStringLiteral("child2.0") : QStringLiteral("top0"));
    // With two entries, position 2 is the first past the end; it and a negative position must give
    // an invalid index.
    QVERIFY(!args.index(2).isValid());
    QVERIFY(!args.index(-1).isValid());
}

// The editing records name the column's binding when there is a bound
// column; a link carries no activation reason.
void tst_GridEventArgs::editorRecords()
{
    QStandardItemModel model(3, 2);
    GridViewsTest::TestGrid grid;
    GridViewsTest::TestGridView *view = grid.setTestView();
    view->setModel(&model);
    // No column is added by hand here, unlike in Rows, so the test relies on the view having a
    // second column once the model is set.
    auto *column = qobject_cast<GridColumn *>(view->getColumn(1));
    // Stops the test when the column is absent or of another type, before the pointer is
    // dereferenced below.
    QVERIFY(column);
    const GridRow row = view->modelController()->getGridRow(2);

    EditorEventArgs args(column, row, GridEditor::F2Key);
    QVERIFY(!args.isHandled());
    QCOMPARE(args.column(), column);
    QCOMPARE(args.row().rowIndex(), 2);
    QCOMPARE(args.activationPolicy(), GridEditor::F2Key);
    // Checked first because two null bindings would also pass the comparison that follows.
    QVERIFY(args.dataBinding());
    QCOMPARE(args.dataBinding(), column->dataBinding());

    EditorLinkEventArgs link(column, row, QStringLiteral("https://kavrin.example"));
    QCOMPARE(int(link.activationPolicy()), 0);
    QCOMPARE(link.anchor(), QStringLiteral("https://kavrin.example"));
    QCOMPARE(link.dataBinding(), column->dataBinding());

    // A null column is allowed: the record must answer with a null binding.
    EditorEventArgs noColumn(nullptr, row, GridEditor::EnterKey);
    QCOMPARE(noColumn.dataBinding(), nullptr);
}

// Supplies main() and the application object that the widgets here need. The generated .moc file
// must be included after it because this source file itself declares Q_OBJECT classes.
QTEST_MAIN(tst_GridEventArgs)
#include "tst_grideventargs.moc"
#include "moc_TestGridView.cpp"
