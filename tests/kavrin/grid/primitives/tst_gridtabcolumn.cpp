// Tab columns: a column's tab outside the header, its width bounds, its look
// as a tool box tab, and its close button that gives the column back to the
// header.

#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

#include <array>
#include <memory>

using Kavrin::GridTabColumnPrimitive;

namespace {

// Fusion, recording the tool box tabs drawn: shape states and label rects.
class TabStyle : public QProxyStyle
{
public:
    TabStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ToolBoxTabShape)
            shapes.append(option->state);
        if (element == CE_ToolBoxTabLabel) {
            const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(option);
            labels.append({tab ? tab->text : QString(), option->rect});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect)
            ++focusFrames;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    struct Label
    {
        QString text;
        QRect rect;
    };
    mutable QList<QStyle::State> shapes;
    mutable QList<Label> labels;
    mutable int focusFrames = 0;
};

// A table of three columns with one tab on top of its view.
struct Tabs
{
    Tabs()
        : style(std::make_unique<TabStyle>())
    {
        grid.setStyle(style.get());
        grid.gridViewport()->setStyle(style.get());
        grid.resize(600, 300);
        grid.setViewType(Kavrin::Grid::TableView);
        view = qobject_cast<Kavrin::GridTableView *>(grid.rootView());
        auto *model = new QStandardItemModel(5, 3, &grid);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column)
                model->setItem(row, column, new QStandardItem(QStringLiteral("%1").arg(row % 2)));
        }
        view->setModel(model);
        grid.show();
        exposed = QTest::qWaitForWindowExposed(&grid);
    }
    ~Tabs()
    {
        tab.reset();
        grid.setStyle(nullptr);
    }

    Kavrin::GridColumn *column(int index) const { return qobject_cast<Kavrin::GridColumn *>(view->getColumn(index)); }

    GridTabColumnPrimitive *makeTab(int columnIndex)
    {
        tab = std::make_unique<GridTabColumnPrimitive>(view->layout(), column(columnIndex));
        tab->setRect(QRect(QPoint(20, 40), tab->sizeHint()));
        tab->updateLayout();
        tab->raise();
        return tab.get();
    }

    // A pointer move as the window system delivers it, wherever the pointer
    // was left by an earlier test.
    void moveTo(const QPoint &point) const
    {
        QWidget *viewport = grid.gridViewport();
        QMouseEvent event(QEvent::MouseMove, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }

    void paintTab() const
    {
        QImage image(tab->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style->shapes.clear();
        style->labels.clear();
        style->focusFrames = 0;
        tab->paintEvent(painter);
    }

    std::unique_ptr<TabStyle> style;
    Kavrin::Grid grid;
    Kavrin::GridTableView *view = nullptr;
    std::unique_ptr<GridTabColumnPrimitive> tab;
    bool exposed = false;
};

} // namespace

class tst_GridTabColumn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthBounds_data();
    void widthBounds();
    void paintsToolBoxTab();
    void closeShowsColumn_data();
    void closeShowsColumn();
    void castById_data();
    void castById();
};

void tst_GridTabColumn::widthBounds_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("sortable");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<int>("expected"); // 0: within the bounds
    QTest::newRow("empty, no sort mark") << QString() << false << false << int(GridTabColumnPrimitive::MinimumWidth);
    QTest::newRow("one letter") << QStringLiteral("A") << true << false << 0;
    QTest::newRow("word") << QStringLiteral("Quantity ordered") << true << true << 0;
    QTest::newRow("very long") << QStringLiteral("Quantity ordered by the customer").repeated(8) << true << true
                               << int(GridTabColumnPrimitive::MaximumWidth);
    QTest::newRow("very long, no close") << QStringLiteral("W").repeated(200) << false << false
                                         << int(GridTabColumnPrimitive::MaximumWidth);
}

void tst_GridTabColumn::widthBounds()
{
    QFETCH(QString, caption);
    QFETCH(bool, sortable);
    QFETCH(bool, closeButton);
    QFETCH(int, expected);
    Tabs fixture;
    QVERIFY(fixture.exposed);
    fixture.column(0)->setCaption(caption);
    fixture.column(0)->setSortEnabled(sortable);
    GridTabColumnPrimitive *tab = fixture.makeTab(0);
    tab->closeButton()->setVisibility(closeButton);

    const QSize size = tab->sizeHint();
    QVERIFY(size.width() >= GridTabColumnPrimitive::MinimumWidth);
    QVERIFY(size.width() <= GridTabColumnPrimitive::MaximumWidth);
    if (expected > 0) {
        QCOMPARE(size.width(), expected);
        return;
    }
    // Within the bounds the caption, 15 pixels and a shown close button
    // with a margin make the width.
    const int text = QFontMetrics(fixture.view->getColumnFont(fixture.column(0))).horizontalAdvance(caption);
    QVERIFY(size.width() > text + 15);
    QVERIFY(size.width() < GridTabColumnPrimitive::MaximumWidth);
    const QSize close = tab->closeButton()->sizeHint();
    tab->closeButton()->setVisibility(!closeButton);
    const int other = tab->sizeHint().width();
    // The shown button and its margin are the whole difference: a hidden
    // one takes no room at all.
    const int margin = Kavrin::kvr_gridPixelMetric(QStyle::PM_HeaderMargin, &fixture.grid);
    QCOMPARE(closeButton ? size.width() - other : other - size.width(), close.width() + margin);
    QVERIFY(qMax(size.height(), tab->sizeHint().height()) >= close.height());
}

void tst_GridTabColumn::paintsToolBoxTab()
{
    Tabs fixture;
    QVERIFY(fixture.exposed);
    fixture.column(1)->setCaption(QStringLiteral("Amount"));
    GridTabColumnPrimitive *tab = fixture.makeTab(1);
    QCOMPARE(tab->id(), 5);

    fixture.paintTab();
    QCOMPARE(fixture.style->shapes.size(), 1);
    QVERIFY(!(fixture.style->shapes.first() & QStyle::State_MouseOver));
    QCOMPARE(fixture.style->labels.size(), 1);
    QCOMPARE(fixture.style->labels.first().text, QStringLiteral("Amount"));
    // The label stops before the close button and its margin.
    Kavrin::GridTabColumnCloseButtonPrimitive *close = tab->closeButton();
    QVERIFY(close->visibility());
    QCOMPARE(close->rect().right(), tab->boundedRect().right() - 5);
    QVERIFY(fixture.style->labels.first().rect.right() <= close->rect().left());
    // The tab of the focused column: the focus shows in the rows, not as a
    // frame around the tab's caption.
    QVERIFY(fixture.view->setCellFocus(0, 1, Qt::NoModifier, Kavrin::GridEditor::ActivationPolicyFlag(0)));
    QCOMPARE(fixture.view->focusedColumnIndex(), 1);
    fixture.paintTab();
    QCOMPARE(fixture.style->focusFrames, 0);

    // The mouse on the close button keeps the tab in its hovered look.
    fixture.moveTo(close->mapToSite(close->boundedRect().center()));
    QVERIFY(close->isMouseOver());
    fixture.paintTab();
    QVERIFY(fixture.style->shapes.first() & QStyle::State_MouseOver);
}

void tst_GridTabColumn::closeShowsColumn_data()
{
    QTest::addColumn<bool>("groupingEnabled");
    QTest::newRow("grouped column") << true;
    QTest::newRow("column without grouping") << false;
}

void tst_GridTabColumn::closeShowsColumn()
{
    QFETCH(bool, groupingEnabled);
    Tabs fixture;
    QVERIFY(fixture.exposed);
    Kavrin::GridColumn *column = fixture.column(2);
    column->setGroupingEnabled(groupingEnabled);
    if (groupingEnabled)
        column->setGroupIndex(0);
    column->setVisible(false);
    QCOMPARE(column->groupIndex(), groupingEnabled ? 0 : -1);
    GridTabColumnPrimitive *tab = fixture.makeTab(2);

    QSignalSpy updates(fixture.view, &Kavrin::GridViewBase::columnsUpdated);
    QSignalSpy grouping(fixture.view, &Kavrin::GridViewBase::groupingChanged);
    Kavrin::GridTabColumnCloseButtonPrimitive *close = tab->closeButton();
    // The pointer comes to the button before it presses.
    const QPoint at = close->mapToSite(close->boundedRect().center());
    fixture.moveTo(at);
    QVERIFY(close->isMouseOver());
    QTest::mouseClick(fixture.grid.gridViewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(column->isVisible());
    QCOMPARE(column->groupIndex(), -1);
    QCOMPARE(grouping.count(), groupingEnabled ? 1 : 0);
    // Both changes reach the view as one update.
    QCOMPARE(updates.count(), 1);
}

// A primitive under the mouse is known as a tab by its id, and the cast hands
// back the whole tab, not its primitive part.
void tst_GridTabColumn::castById_data()
{
    QTest::addColumn<int>("cast"); // index into the casts below
    QTest::addColumn<QList<int>>("ids"); // the primitive ids the cast accepts
    QTest::newRow("column header") << 0 << QList<int>{4};
    QTest::newRow("tab column") << 1 << QList<int>{5};
    QTest::newRow("table cell") << 2 << QList<int>{8};
    QTest::newRow("cell or preview row") << 3 << QList<int>{8, 9};
    QTest::newRow("data row") << 4 << QList<int>{10};
}

void tst_GridTabColumn::castById()
{
    using Kavrin::GraphicPrimitive;
    using Cast = GraphicPrimitive *(*)(GraphicPrimitive *);
    static const std::array<Cast, 5> casts = {
        [](GraphicPrimitive *p) -> GraphicPrimitive * { return Kavrin::kvr_columnGPCast(p); },
        [](GraphicPrimitive *p) -> GraphicPrimitive * { return Kavrin::kvr_tabColumnGPCast(p); },
        [](GraphicPrimitive *p) -> GraphicPrimitive * { return Kavrin::kvr_cellGPCast(p); },
        [](GraphicPrimitive *p) -> GraphicPrimitive * { return Kavrin::kvr_cellOrPreviewGPCast(p); },
        [](GraphicPrimitive *p) -> GraphicPrimitive * { return Kavrin::kvr_dataRowGPCast(p); },
    };
    QFETCH(int, cast);
    QFETCH(QList<int>, ids);
    Tabs fixture;
    QVERIFY(fixture.exposed);
    const Kavrin::GridRowLayoutItem *item = fixture.view->layout()->rowsLayoutEngine()->findItem(0, false);
    QVERIFY(item);
    auto *dataRow = dynamic_cast<Kavrin::GridDataRowPrimitive *>(item->dataRowGP());
    QVERIFY(dataRow);
    GridTabColumnPrimitive *tab = fixture.makeTab(1);
    // One primitive of each id the casts know, and the tab's close button,
    // whose id none of them accepts.
    const QList<GraphicPrimitive *> primitives = {
        fixture.view->layout()->headerPanelGP()->getColumnPrimitive(fixture.column(1)),
        tab,
        tab->closeButton(),
        item->getCellGP(fixture.column(1)),
        dataRow->previewRow(),
        dataRow,
    };

    QVERIFY(!casts[cast](nullptr));
    int accepted = 0;
    for (GraphicPrimitive *primitive : primitives) {
        QVERIFY(primitive);
        const bool accepts = ids.contains(primitive->id());
        accepted += accepts ? 1 : 0;
        QCOMPARE(casts[cast](primitive), accepts ? primitive : nullptr);
    }
    QCOMPARE(accepted, ids.size());
}

QTEST_MAIN(tst_GridTabColumn)
#include "tst_gridtabcolumn.moc"
