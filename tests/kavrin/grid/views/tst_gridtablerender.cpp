// A table grid drawn off screen, with QWidget::render() or grab(), shows its
// rows as the screen would, however it came to its size and model.

#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridViewBase.h"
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

} // namespace

class tst_GridTableRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsPaintOffScreen_data();
    void rowsPaintOffScreen();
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

QTEST_MAIN(tst_GridTableRender)
#include "tst_gridtablerender.moc"
