// A turned table (records run left to right) shows every value whole: a
// record is as wide as its widest value with that value's cell buttons, so
// no value is cut short or hidden behind a button. Its previews run up their
// strips in lines, and a preview's expand icon keeps clear of the name.

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <functional>

using namespace Kavrin;

namespace {

QStandardItemModel *makeStaff(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Team"), QStringLiteral("City"), QStringLiteral("Hours")});
    const struct
    {
        const char *team;
        const char *city;
        int hours;
    } staff[] = {{"Design", "Porto", 1240}, {"Build", "Turku", 310}, {"Research", "Lyon", 2085}};
    for (const auto &each : staff) {
        auto *hours = new QStandardItem;
        // The hours go in as an int, not as text, so this cell holds a number while the other two
        // hold strings.
        hours->setData(each.hours, Qt::DisplayRole);
        auto *team = new QStandardItem(QString::fromLatin1(each.team));
        // The preview shows the first column's "what's this" text.
        team->setData(QStringLiteral("<b>%1</b> works from %2, %3 hours so far.")
                          .arg(QString::fromLatin1(each.team), QString::fromLatin1(each.city))
                          .arg(each.hours),
                      Qt::WhatsThisRole);
        // The model takes ownership of the three items, and rows keep the order of the array:
        // record 0 is Design, Porto, 1240, the one the preview test looks up.
        model->appendRow({team,
                          new QStandardItem(QString::fromLatin1(each.city)), hours});
    }
    return model;
}

// A turned table over the staff, configured, shown off screen and laid out.
struct Turned
{
    // Runs the caller's setup between two fixed points. It comes after the model is set, because
    // the setups reach for columns 1 and 2 or for the controller's row 0. It comes before the grid
    // is shown and laid out, so that buttons, zoom and previews count in the sizes the tests read.
    explicit Turned(const std::function<void(GridTableView *)> &configure)
    {
        grid.setViewType(Grid::TableViewVertical);
        // The cast is unchecked and leans on the view type set just above; the root view has to be
        // fetched after that call, not before.
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(makeStaff(&grid));
        view->options()->setZoomIndicatorActive(false);
        configure(view);
        grid.resize(700, 300);
        // Must be set before show(): the widget then goes through showing as usual but puts no
        // window on the screen.
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.show();
        // Lets the events queued by show() run first; the two explicit layout calls that follow
        // then leave the sizes settled, whatever those events did.
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        // Rendering takes the grid through its painting without a visible window. The image is
        // dropped when the constructor ends: the tests read the primitives, not the pixels.
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        grid.render(&image);
    }
    // The model is a child of the grid. A destructor's body runs before its members are destroyed,
    // so the view lets go of the model while grid, view and model all still exist.
    ~Turned() { view->setModel(nullptr); }

    Grid grid;
    // Points at the root view of the grid above, so it must not be used once this struct is gone.
    GridTableView *view = nullptr;
};

} // namespace

class tst_GridTurned : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesShowWhole_data();
    void valuesShowWhole();
    void previewsRunUpTheirStrips_data();
    void previewsRunUpTheirStrips();
};

// The two columns are handed to the setup function as they stand. The zoomed row keeps the buttons
// on, so that text and buttons both have to fit at a factor other than 1.
void tst_GridTurned::valuesShowWhole_data()
{
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<double>("zoom");
    QTest::newRow("plain values") << false << 1.0;
    QTest::newRow("values with cell buttons") << true << 1.0;
    QTest::newRow("with cell buttons, zoomed") << true << 1.5;
}

// Walks the items the layout engine made and asks the editor of every cell in each data row
// whether it had to elide. This tests the outcome, a whole value, and not a pixel width that would
// change with the font.
void tst_GridTurned::valuesShowWhole()
{
    QFETCH(bool, buttons);
    QFETCH(double, zoom);

    Turned turned([buttons, zoom](GridTableView *view) {
        view->options()->setZoomFactor(zoom);
        if (buttons) {
            // City gets its button at the beginning and Hours at the default place, while Team has
            // none, so cells with and without buttons are checked within one record.
            qobject_cast<GridColumn *>(view->getColumn(1))->addButton(GridColumn::RemoveButton, AtBeginning);
            qobject_cast<GridColumn *>(view->getColumn(2))->addButton(GridColumn::EllipsisButton);
        }
    });
    GridTableView *view = turned.view;

    int records = 0;
    for (GridRowLayoutItem *item : view->layout()->rowsLayoutEngine()->slotItems()) {
        // The slots can hold null entries and items of other kinds, and only data rows have the
        // cells wanted here.
        if (!item || item->kind() != GridRowLayoutItem::DataRow)
            continue;
        ++records;
        for (int c = 0; c < view->getColumnCount(); ++c) {
            GridColumnBase *column = view->getColumn(c);
            const GridTableCellPrimitive *cell = item->getCellGP(column);
            // A failed QVERIFY leaves the test function, so the lines below can use the cell and
            // its editor without checking again.
            QVERIFY(cell && cell->editor());
            // An elided value offers its whole text as the cell's tool tip.
            QVERIFY2(cell->editor()->getToolTipText().isEmpty(),
                     qPrintable(QStringLiteral("record %1, %2: \"%3\" cut short in %4 pixels")
                                    .arg(item->rowIndex())
                                    .arg(c)
                                    .arg(cell->editor()->getToolTipText())
                                    .arg(cell->width())));
        }
    }
    // Without this count the test would pass if the layout had made no data rows at all, since the
    // loop would then check nothing.
    QCOMPARE(records, 3);
}

void tst_GridTurned::previewsRunUpTheirStrips_data()
{
    // The enum travels as an int, which QtTest can store without a metatype declaration; the test
    // casts it back.
    QTest::addColumn<int>("style");
    QTest::newRow("always shown") << int(GridViewOptions::PreviewAlwaysExpanded);
    QTest::newRow("with an expand icon") << int(GridViewOptions::PreviewExpandIcon);
}

// Checks record 0 alone, from three sides: the length of the preview's lines, the name still being
// whole next to it, and, for the icon style, where the icon sits.
void tst_GridTurned::previewsRunUpTheirStrips()
{
    QFETCH(int, style);

    Turned turned([style](GridTableView *view) {
        view->options()->setPreviewRowEnabled(true);
        view->options()->setPreviewRowExpandStyle(GridViewOptions::PreviewRowExpandStyle(style));
        view->options()->setPreviewRowHeight(34);
        // With the icon style the preview is opened here by hand, for the first record only. The
        // row comes from the controller, which is why the model must already be set.
        if (style != GridViewOptions::PreviewAlwaysExpanded)
            view->setPreviewRowExpanded(view->modelController()->getGridRow(0), true);
    });
    GridTableView *view = turned.view;

    GridRowLayoutItem *first = nullptr;
    for (GridRowLayoutItem *item : view->layout()->rowsLayoutEngine()->slotItems()) {
        if (item && item->kind() == GridRowLayoutItem::DataRow && item->rowIndex() == 0)
            first = item;
    }
    QVERIFY(first);
    // The cast is unchecked; it relies on the search above having accepted only an item of the
    // DataRow kind.
    auto *dataRow = static_cast<GridDataRowPrimitive *>(first->dataRowGP());
    GridTablePreviewRowPrimitive *preview = dataRow->previewRow();
    QVERIFY(preview && preview->visibility());
    // The text is laid out along the strip's length: a few lines, not a
    // letter or a syllable a line.
    const QTextDocument *document = preview->document();
    // Lines run up the strip, so their width is held against the strip's height. Up to 10 pixels
    // may be lost: a strip 200 high needs a text width of at least 190.
    QVERIFY2(document->textWidth() >= preview->height() - 10,
             qPrintable(QStringLiteral("lines %1 pixels long in a strip %2 high")
                            .arg(document->textWidth())
                            .arg(preview->height())));
    const QTextLayout *lines = document->firstBlock().layout();
    QVERIFY(lines && lines->lineCount() > 0);
    QVERIFY2(lines->lineAt(0).textLength() >= 5,
             qPrintable(QStringLiteral("the first line holds %1 characters").arg(lines->lineAt(0).textLength())));

    // Opening the preview must not take room from the record's name, so the Team cell gets the
    // same elision check as in the other test.
    const GridTableCellPrimitive *name = first->getCellGP(view->getColumn(0));
    QVERIFY(name && name->editor());
    QVERIFY2(name->editor()->getToolTipText().isEmpty(),
             qPrintable(QStringLiteral("\"%1\" cut short in %2 pixels, the record %3 wide")
                            .arg(name->editor()->getToolTipText())
                            .arg(name->width())
                            .arg(first->rect().width())));
    if (style == GridViewOptions::PreviewExpandIcon) {
        const GraphicPrimitive *icon = preview->expandButton();
        // The icon is reached through the preview but has to be a child of the name's cell; that
        // is what makes it meaningful to compare its rectangle with the cell's indent and height
        // below.
        QCOMPARE(icon->parentGP(), name);
        // Beside the name, in the room its cell keeps at its start.
        QVERIFY(icon->rect().right() < name->leftIndent());
        QVERIFY(icon->rect().bottom() < name->height());
    }
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included here for the test
// to link.
QTEST_MAIN(tst_GridTurned)
#include "tst_gridturned.moc"
