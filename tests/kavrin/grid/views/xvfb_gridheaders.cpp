// A table's column headers under the real pointer, on an X display with a
// window manager (run through the frame tests' run-xvfb.sh): the pointer
// entering a header fades it into its hovered look, and a click on the
// column menu button opens the menu there, which Escape closes.

#include "common/XPointer.h"

#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using namespace Kavrin;

namespace {

// A shown table of three columns over a few rows, its window active.
struct Table
{
    Table()
        : model(6, 3)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City")});
        grid.setWindowTitle(QStringLiteral("grid"));
        grid.setFrameShape(QFrame::NoFrame);
        grid.setGeometry(100, 100, 420, 300);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
    }
    ~Table()
    {
        // The pointer leaves before the grid goes.
        XPointer::moveMouse(QPoint(5, 5));
        const bool left = QTest::qWaitFor([this] { return !grid.viewport()->underMouse(); }, 20000);
        Q_UNUSED(left);
    }
    bool show()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        grid.activateWindow();
        if (!QTest::qWaitForWindowActive(&grid))
            return false;
        view->layout()->updateLayout();
        view->layout()->layoutRows(true);
        return true;
    }
    GridTableColumnPrimitive *header(int index) const
    {
        auto *layout = qobject_cast<GridTableViewPrimitive *>(view->layout());
        return layout ? layout->columnPrimitive(view->getColumn(index)) : nullptr;
    }
    QPoint global(const GraphicPrimitive *primitive, const QPoint &local) const
    {
        return grid.gridViewport()->mapToGlobal(primitive->mapToSite(local));
    }

    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

bool paintedHovered(const GridTableColumnPrimitive *header)
{
    return header->effectSettings().option().state & QStyle::State_MouseOver;
}

// What each paint of a header showed: hovered or not, and how far it had
// faded into that look. Read as the next paint of the viewport begins, and
// once more at the end.
class PaintLog : public QObject
{
public:
    PaintLog(QWidget *viewport, const GridTableColumnPrimitive *header)
        : m_header(header)
    {
        viewport->installEventFilter(this);
    }
    struct Entry
    {
        bool hovered;
        double progress;
    };
    QList<Entry> entries() const
    {
        QList<Entry> all = m_entries;
        all.append({paintedHovered(m_header), m_header->fadeProgress()});
        return all;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_entries.append({paintedHovered(m_header), m_header->fadeProgress()});
        return QObject::eventFilter(watched, event);
    }

private:
    const GridTableColumnPrimitive *m_header;
    QList<Entry> m_entries;
};

} // namespace

class xvfb_GridHeaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointerFadesHeaderIn();
    void columnMenuUnderItsButton();
};

void xvfb_GridHeaders::pointerFadesHeaderIn()
{
    Table t;
    QVERIFY(t.show());
    GridTableColumnPrimitive *header = t.header(1);
    QVERIFY(header);
    // The pointer over a cell first: the header is painted in its normal look.
    QVERIFY(XPointer::moveMouse(t.grid.gridViewport()->mapToGlobal(QPoint(200, 200))));
    QTRY_VERIFY_WITH_TIMEOUT(t.grid.gridViewport()->underMouse(), 20000);
    t.grid.gridViewport()->repaint();
    QVERIFY(!paintedHovered(header));
    QCOMPARE(header->fadeProgress(), 1.0);

    PaintLog log(t.grid.gridViewport(), header);
    QVERIFY(XPointer::moveMouse(t.global(header, QPoint(header->width() / 2, header->height() / 2))));
    // The fade ends in the hovered look.
    QTRY_VERIFY_WITH_TIMEOUT(header->isMouseOverRecursive() && paintedHovered(header)
                                 && header->fadeProgress() == 1.0,
                             20000);

    // It began from the normal look: the first hovered paint showed little
    // of the new one, and each later paint more.
    QList<PaintLog::Entry> hovered;
    for (const PaintLog::Entry &entry : log.entries()) {
        if (entry.hovered)
            hovered.append(entry);
    }
    QVERIFY(!hovered.isEmpty());
    QVERIFY2(hovered.first().progress < 0.5, qPrintable(QString::number(hovered.first().progress)));
    for (qsizetype i = 1; i < hovered.size(); ++i)
        QVERIFY(hovered.at(i).progress >= hovered.at(i - 1).progress);
    QCOMPARE(hovered.last().progress, 1.0);
}

void xvfb_GridHeaders::columnMenuUnderItsButton()
{
    Table t;
    auto *column = qobject_cast<GridColumn *>(t.view->getColumn(1));
    QVERIFY(column);
    column->setMenuButtonVisible(true);
    auto *action = new QAction(QStringLiteral("Do it"), column);
    column->actionGroup().append(action);
    QVERIFY(t.show());
    GridTableColumnPrimitive *header = t.header(1);
    QVERIFY(header);
    header->updateLayout();
    GridTableColumnMenuButton *button = header->menuButton();
    QVERIFY(button);
    const QPoint at = t.global(button, QPoint(button->width() / 2, button->height() / 2));

    // The menu runs modally inside the press; a timer looks at it from there.
    QPointer<QMenu> menu;
    QRect shownAt;
    bool escapeSent = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible() || escapeSent)
            return;
        menu = popup;
        shownAt = popup->geometry();
        escapeSent = XPointer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    });
    watch.start();

    QVERIFY(XPointer::moveMouse(t.global(header, QPoint(header->width() / 2, header->height() / 2))));
    QTRY_VERIFY_WITH_TIMEOUT(header->isMouseOverRecursive(), 20000);
    QVERIFY(XPointer::click(at));
    QTRY_VERIFY_WITH_TIMEOUT(escapeSent, 20000);
    // The button deletes the menu once it has closed.
    QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 20000);
    watch.stop();
    QVERIFY(!QApplication::activePopupWidget());
    // Its corner is where the button was pressed, on the button.
    QCOMPARE(shownAt.topLeft(), at);
    QVERIFY(QRect(t.global(button, QPoint(0, 0)), button->size()).contains(shownAt.topLeft()));
}

QTEST_MAIN(xvfb_GridHeaders)
#include "xvfb_gridheaders.moc"
