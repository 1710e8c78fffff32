// A table's column headers under the real pointer, on an X display with a
// window manager (run through the frame tests' run-xvfb.sh): the pointer
// over a header fades it into its hovered look, and the column menu opens
// at the press on its button and closes with Escape.

#include "common/XPointer.h"

#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"
#include "kavrin/grid/primitives/GridTableHeaderPanelPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using namespace Kavrin;

namespace {

// A table of four columns in a window at a known place, active.
struct Table
{
    Table()
        : model(5, 4)
    {
        for (int column = 0; column < 4; ++column)
            model.setHeaderData(column, Qt::Horizontal, QStringLiteral("Column %1").arg(column));
        grid.setWindowTitle(QStringLiteral("table"));
        grid.setGeometry(100, 100, 520, 260);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
    }
    bool show()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        grid.activateWindow();
        return QTest::qWaitForWindowActive(&grid) && XPointer::placed(&grid);
    }
    GridViewport *viewport() const { return grid.gridViewport(); }
    GridColumnPrimitive *header(int index) const
    {
        return view->layout()->headerPanelGP()->getColumnPrimitive(view->getColumn(index));
    }
    QPoint global(const GraphicPrimitive *p, const QPoint &local) const
    {
        return viewport()->mapToGlobal(p->mapToSite(local));
    }

    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

// The fade a primitive runs, if any (the effects are the primitives' own).
struct Fade : GraphicPrimitive
{
    static EffectAbstract *of(const GraphicPrimitive *p)
    {
        Effects *effects = (p->*(&Fade::effects))();
        return effects ? effects->smoothEffect(const_cast<GraphicPrimitive *>(p)) : nullptr;
    }
};

// Notes, at each repaint of the viewport, whether the header is fading.
class FadeWatch : public QObject
{
public:
    FadeWatch(GridViewport *viewport, GraphicPrimitive *header)
        : m_header(header)
    {
        viewport->installEventFilter(this);
    }
    bool faded = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && Fade::of(m_header))
            faded = true;
        return false;
    }

private:
    GraphicPrimitive *m_header;
};

} // namespace

class xvfb_GridTableHeaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointerFadesHeaderIn();
    void columnMenuOpensUnderButton();
};

void xvfb_GridTableHeaders::pointerFadesHeaderIn()
{
    Table t;
    QVERIFY(t.show());
    GridColumnPrimitive *header = t.header(1);
    QVERIFY(header);
    QVERIFY(XPointer::moveMouse(t.global(t.header(3), QPoint(10, 200))));
    QTRY_VERIFY(!header->isMouseOver());
    t.viewport()->repaint();
    QVERIFY(!Fade::of(header));

    FadeWatch watch(t.viewport(), header);
    QVERIFY(XPointer::moveMouse(t.global(header, QPoint(header->width() / 2, header->height() / 2))));
    QTRY_VERIFY(header->isMouseOver());
    // The effect repaints the header while it runs, and lets it go at the end.
    QTRY_VERIFY(watch.faded);
    QTRY_VERIFY_WITH_TIMEOUT(!Fade::of(header), 3000);
    QStyleOptionHeader option;
    header->initStyleOption(option);
    QVERIFY(option.state & QStyle::State_MouseOver);

    // And out again, fading back.
    watch.faded = false;
    QVERIFY(XPointer::moveMouse(t.global(header, QPoint(header->width() / 2, 200))));
    QTRY_VERIFY(!header->isMouseOver());
    QTRY_VERIFY(watch.faded);
    QTRY_VERIFY_WITH_TIMEOUT(!Fade::of(header), 3000);
}

void xvfb_GridTableHeaders::columnMenuOpensUnderButton()
{
    Table t;
    auto *column = qobject_cast<GridColumn *>(t.view->getColumn(2));
    QVERIFY(column);
    column->setMenuButtonVisible(true);
    column->actionGroup().append(new QAction(QStringLiteral("Do it"), column));
    QVERIFY(t.show());
    t.view->layout()->updateLayout();
    GridTableColumnMenuButton *button = t.header(2)->menuButton();
    QVERIFY(button);
    const QPoint press = t.global(button, QPoint(button->width() / 2, button->height() / 2));

    // The menu runs its own loop: a timer watches for it there, notes where
    // it stands and presses Escape as the user would.
    QPointer<QMenu> menu;
    QRect shownAt;
    bool escaped = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || escaped || !popup->isVisible())
            return;
        menu = popup;
        shownAt = popup->geometry();
        escaped = XPointer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    });
    watcher.start();
    QVERIFY(XPointer::moveMouse(press));
    QTRY_VERIFY(t.header(2)->isMouseOver());
    QVERIFY(XPointer::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY(escaped);
    // Closed by the key, and deleted once its loop returned.
    QTRY_VERIFY(menu.isNull());
    QVERIFY(!QApplication::activePopupWidget());
    watcher.stop();
    QCOMPARE(shownAt.topLeft(), press);
    QCOMPARE(column->sortOrder(), SortNone);
}

QTEST_MAIN(xvfb_GridTableHeaders)
#include "xvfb_gridtableheaders.moc"
