// A table grid drawn off screen, with QWidget::render() or grab(), shows its
// rows as the screen would, however it came to its size and model.

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/primitives/GridNewRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QImage>
#include <QStandardItemModel>
#include <QtTest>

using Kavrin::Grid;

namespace {

QStandardItemModel *makeModel(int rows, QObject *parent)
{
    auto *model = new QStandardItemModel(rows, 2, parent);
    for (int row = 0; row < rows; ++row) {
        model->setItem(row, 0, new QStandardItem(QStringLiteral("WWW%1").arg(row)));
        model->setItem(row, 1, new QStandardItem(QStringLiteral("MMM%1").arg(row)));
    }
    return model;
}

int darkPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

// The bounding box of the dark pixels in a rect.
QRect inkBounds(const QImage &image, const QRect &rect)
{
    QRect bounds;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class tst_GridTableRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsPaintOffScreen_data();
    void rowsPaintOffScreen();
    void newRowTextStaysInView_data();
    void newRowTextStaysInView();
};

void tst_GridTableRender::rowsPaintOffScreen_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("sizedFirst");
    QTest::addColumn<bool>("grab");
    QTest::newRow("render, never shown") << false << true << false;
    QTest::newRow("render, sized after the model") << false << false << false;
    QTest::newRow("grab, shown off screen") << true << true << true;
    QTest::newRow("grab, model after show") << true << false << true;
}

void tst_GridTableRender::rowsPaintOffScreen()
{
    QFETCH(bool, shown);
    QFETCH(bool, sizedFirst);
    QFETCH(bool, grab);
    Grid grid;
    grid.setViewType(Grid::TableView);
    if (shown) {
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        grid.show();
        QCoreApplication::processEvents();
    }
    if (sizedFirst)
        grid.resize(300, 200);
    grid.rootView()->setModel(makeModel(50, &grid));
    grid.resize(300, 200);

    QImage image;
    if (grab) {
        image = grid.grab().toImage();
    } else {
        image = QImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        grid.render(&image);
    }

    // Where the second data row stands once the rows are laid out: the first
    // one is focused, white text on the selection colour.
    Kavrin::GridViewPrimitiveBase *layout = grid.rootView()->layout();
    layout->layoutRows(false);
    Kavrin::GridRowLayoutItem *second = nullptr;
    for (Kavrin::GridRowLayoutItem *item : layout->rowsLayoutEngine()->slotItems()) {
        if (item && item->rowIndex() == 1 && item->kind() == Kavrin::GridRowLayoutItem::DataRow)
            second = item;
    }
    QVERIFY(second);
    const QPoint origin = grid.gridViewport()->mapTo(&grid, layout->rowsGP()->mapToSite(QPoint(0, 0)));
    const QRect row = second->rect().translated(origin);
    QVERIFY2(darkPixels(image, row.adjusted(0, 2, 0, -2)) > 10, "the second row's text is not drawn");
}

void tst_GridTableRender::newRowTextStaysInView_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("zoom");
    // Ten columns of 200 pixels: the line spans all of them, the grid shows
    // a part that is narrower than the text.
    QTest::newRow("horizontal") << int(Grid::TableView) << QSize(150, 200) << 1.0;
    QTest::newRow("horizontal, zoom 2") << int(Grid::TableView) << QSize(260, 300) << 2.0;
    QTest::newRow("vertical") << int(Grid::TableViewVertical) << QSize(300, 120) << 1.0;
}

// The new-row line does not scroll with the columns: its text is fitted to
// the part the grid shows, elided there, instead of being centred on all the
// columns and cut at the grid's edge.
void tst_GridTableRender::newRowTextStaysInView()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    QFETCH(double, zoom);
    Grid grid;
    grid.setViewType(Grid::GridViewType(type));
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    auto *model = new QStandardItemModel(2, 10, &grid);
    Kavrin::GridViewBase *view = grid.rootView();
    view->setModel(model);
    for (int i = 0; i < view->getColumnCount(); ++i)
        qobject_cast<Kavrin::GridColumn *>(view->getColumn(i))->setWidth(200);
    view->options()->setZoomFactor(zoom);
    view->options()->setNewRowPlace(Kavrin::AtBeginning);
    grid.resize(size);
    grid.show();
    QCoreApplication::processEvents();
    Kavrin::GridViewPrimitiveBase *layout = view->layout();
    layout->updateLayout();
    layout->layoutRows(true);

    Kavrin::GridNewRowPrimitive *line = layout->rowsGP()->newRowGP();
    QVERIFY(line && line->visibility());
    const bool horizontal = type == Grid::TableView;
    const QImage image = grid.gridViewport()->grab().toImage();
    QRect shown = QRect(line->mapToSite(QPoint(0, 0)), line->size()) & image.rect();
    QVERIFY(horizontal ? shown.width() < line->width() : shown.height() < line->height());
    // The header part carries the line's own mark; the text lies beyond it.
    if (horizontal)
        shown.setLeft(shown.left() + layout->rowHeaderWidth());
    else
        shown.setTop(shown.top() + layout->rowHeaderWidth());
    const QRect inner = shown.adjusted(1, 1, -1, -1);
    QVERIFY2(darkPixels(image, inner) > 10, "the line's text is not drawn where the grid shows the line");
    // Centred on the shown part, not on all the columns.
    const QRect ink = inkBounds(image, inner);
    const int offCentre = horizontal ? ink.center().x() - inner.center().x() : ink.center().y() - inner.center().y();
    QVERIFY2(std::abs(offCentre) <= 4 * zoom, qPrintable(QStringLiteral("text off centre by %1").arg(offCentre)));
}

QTEST_MAIN(tst_GridTableRender)
#include "tst_gridtablerender.moc"
