// The column filter popup over a column of repeated values, blanks and mixed
// types: the sorted distinct values, the list a reused popup shows beside the
// other columns' filters, the links, OK with nothing checked, and the cap on
// the number of values.

#include "kavrin/grid/GeneratedTableModel.h"
#include "kavrin/grid/VectorTableModel.h"

#include "kavrin/grid/GridDistinctValues.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/filter/FilterValueGrid.h"
#include "kavrin/grid/filter/FilterValueModel.h"
#include "kavrin/grid/filter/GridColumnFilterPopup.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/widgets/TextLinkButton.h"

#include "../LookPixels.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

#include <cmath>

using namespace Kavrin;

namespace {

const QVariant Blank;
const QVariant NaN(std::nan(""));

// Column "Kind" repeats values, holds two blanks and two NaNs, and mixes
// texts, ints and doubles; column "Side" is "x" or "y" (1.5 and "b" stand
// on side "x" only, 2 and 7 on side "y" only).
struct Fixture
{
    Fixture()
        : model(2)
    {
        model.headers = {QStringLiteral("Kind"), QStringLiteral("Side")};
        const QList<QVariant> kinds{QStringLiteral("b"), 3,   Blank, QStringLiteral("a"), 1.5, QStringLiteral("a"),
                                    2,                   Blank, 3,   NaN,                 NaN, 7};
        const QString sides = QStringLiteral("xxyyxxyxyyxy");
        for (int row = 0; row < kinds.size(); ++row)
            model.rows.append({kinds.at(row), QString(sides.at(row))});
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(500, 300);
    }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GridColumnFilterPopup *open(int index)
    {
        GridColumn *c = column(index);
        c->showFilterPopup(grid.mapToGlobal(QPoint(100, 40)));
        return c->filterPopup();
    }
    // The values of the shown rows, as "type:text".
    static QStringList shown(const GridColumnFilterPopup *popup)
    {
        QStringList list;
        const FilterValueModel *values = popup->valueModel();
        for (int row = 0; row < values->rowCount(); ++row)
            list << describe(values->entries().at(values->visible().at(row)).value);
        return list;
    }
    static QString describe(const QVariant &value)
    {
        return value.isValid() ? QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString())
                               : QStringLiteral("blank");
    }
    // Checks the shown row whose value reads text, as the check box does.
    static void check(GridColumnFilterPopup *popup, const QString &text)
    {
        FilterValueModel *values = popup->valueModel();
        for (int row = 0; row < values->rowCount(); ++row) {
            if (describe(values->entries().at(values->visible().at(row)).value) == text) {
                QVERIFY(values->setData(values->index(row, 0), true, Qt::EditRole));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row %1").arg(text)));
    }
    static void clickLink(GridColumnFilterPopup *popup, const QString &name)
    {
        for (TextLinkButton *link : popup->findChildren<TextLinkButton *>()) {
            // The value list's own grid carries windows of its own with links
            // (its columns list); only the popup's links count.
            if (link->window() != popup)
                continue;
            if (link->text() == QStringLiteral("(%1)").arg(name)) {
                QTest::mouseClick(link, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no link %1").arg(name)));
    }
    int rows() const { return view->getRowCount(); }

    // Declared first: the grid lets go of the model before it goes.
    VectorTableModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

} // namespace

class tst_GridColumnFilterPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void distinctValuesInOneOrder();
    void reusedPopupShowsPassingAndChecked();
    void selectAllChecksHiddenEntries();
    void blankLinksApplyAtOnce_data();
    void blankLinksApplyAtOnce();
    void okWithNothingCheckedRemovesCondition();
    void okFollowsChecksAndCondition();
    void valueCap();
    void itemsReadOnTheShade_data();
    void itemsReadOnTheShade();
    void edgeStandsOut_data();
    void edgeStandsOut();
};

void tst_GridColumnFilterPopup::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void tst_GridColumnFilterPopup::cleanup()
{
    // Popups let go of themselves later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The grid's hidden style-sheet proxy, made once for a new style, stays.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() && !qobject_cast<const GridColumnFilterPopup *>(widget),
                 widget->metaObject()->className());
}

void tst_GridColumnFilterPopup::distinctValuesInOneOrder()
{
    Fixture f;
    GridColumnFilterPopup *popup = f.open(0);
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    // Blanks first, then by type (int, double, text), then by value; NaN
    // once, after the numbers of its type.
    QCOMPARE(Fixture::shown(popup), QStringList({QStringLiteral("blank"), QStringLiteral("int:2"),
                                                 QStringLiteral("int:3"), QStringLiteral("int:7"),
                                                 QStringLiteral("double:1.5"), QStringLiteral("double:nan"),
                                                 QStringLiteral("QString:a"), QStringLiteral("QString:b")}));
    // Equal numbers of any kinds are one value (true is 1); the text "3" is
    // another, NaN one more.
    GridDistinctValues values;
    for (const QVariant &value : {QVariant(3), QVariant(3.0), QVariant(3LL), QVariant(QStringLiteral("3")),
                                  QVariant(true), QVariant(1), NaN, NaN, Blank, Blank})
        values.insert(value);
    QCOMPARE(values.size(), 5);
}

void tst_GridColumnFilterPopup::reusedPopupShowsPassingAndChecked()
{
    Fixture f;
    GridColumnFilterPopup *sides = f.open(1);
    Fixture::check(sides, QStringLiteral("QString:y"));
    sides->okClick();
    QCOMPARE(f.rows(), 6);

    // Built anew beside the side filter: every value is an entry, but only
    // those of side "y" rows show (rows failing it count as blanks).
    GridColumnFilterPopup *kinds = f.open(0);
    QCOMPARE(kinds->valueModel()->entries().size(), 8);
    QCOMPARE(Fixture::shown(kinds), QStringList({QStringLiteral("blank"), QStringLiteral("int:2"),
                                                 QStringLiteral("int:3"), QStringLiteral("int:7"),
                                                 QStringLiteral("double:nan"), QStringLiteral("QString:a")}));
    Fixture::check(kinds, QStringLiteral("QString:a"));
    Fixture::check(kinds, QStringLiteral("int:2"));
    kinds->okClick();
    QCOMPARE(f.rows(), 2);

    // The side filter goes over to "x".
    QCOMPARE(f.open(1), sides);
    QCOMPARE(Fixture::shown(sides), QStringList({QStringLiteral("QString:x"), QStringLiteral("QString:y")}));
    Fixture::clickLink(sides, QStringLiteral("Unselect All"));
    Fixture::check(sides, QStringLiteral("QString:x"));
    sides->okClick();
    QCOMPARE(f.rows(), 1);

    // Reused: the values of side "x" rows, and the checked 2 although no
    // such row passes; 7 stays hidden.
    QCOMPARE(f.open(0), kinds);
    QCOMPARE(Fixture::shown(kinds), QStringList({QStringLiteral("blank"), QStringLiteral("int:2"),
                                                 QStringLiteral("int:3"), QStringLiteral("double:1.5"),
                                                 QStringLiteral("double:nan"), QStringLiteral("QString:a"),
                                                 QStringLiteral("QString:b")}));
    kinds->close();
}

void tst_GridColumnFilterPopup::selectAllChecksHiddenEntries()
{
    Fixture f;
    GridColumnFilterPopup *sides = f.open(1);
    Fixture::check(sides, QStringLiteral("QString:y"));
    sides->okClick();
    GridColumnFilterPopup *kinds = f.open(0);
    kinds->close();
    kinds = f.open(0);
    // 1.5 and "b" stand only on side "x": hidden.
    QCOMPARE(kinds->valueModel()->rowCount(), 6);
    Fixture::clickLink(kinds, QStringLiteral("Select All"));
    kinds->okClick();
    const GridFilterValueCondition *condition = f.column(0)->filterCondition();
    QVERIFY(condition);
    QCOMPARE(condition->values().size(), 8);
    // Every kind of the side-"y" rows passes.
    QCOMPARE(f.rows(), 6);
}

void tst_GridColumnFilterPopup::blankLinksApplyAtOnce_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("valueOperator");
    QTest::addColumn<int>("rows");

    QTest::newRow("blanks") << QStringLiteral("Blanks") << int(GridFilterCondition::EqualOperator) << 2;
    QTest::newRow("no blanks") << QStringLiteral("No blanks") << int(GridFilterCondition::NotEqualOperator) << 10;
}

void tst_GridColumnFilterPopup::blankLinksApplyAtOnce()
{
    QFETCH(QString, link);
    QFETCH(int, valueOperator);
    QFETCH(int, rows);

    Fixture f;
    GridColumnFilterPopup *popup = f.open(0);
    Fixture::clickLink(popup, link);
    // No OK: the popup is closed and the filter on.
    QVERIFY(!popup->isVisible());
    QVERIFY(f.view->isFilterPanelVisible());
    QVERIFY(f.view->filter()->isActive());
    const GridFilterValueCondition *condition = f.column(0)->filterCondition();
    QVERIFY(condition);
    QCOMPARE(int(condition->valueOperator()), valueOperator);
    QCOMPARE(condition->values(), QList<QVariant>{Blank});
    QCOMPARE(f.rows(), rows);
}

void tst_GridColumnFilterPopup::okWithNothingCheckedRemovesCondition()
{
    Fixture f;
    GridColumnFilterPopup *popup = f.open(0);
    Fixture::check(popup, QStringLiteral("QString:a"));
    popup->okClick();
    QCOMPARE(f.rows(), 2);
    QVERIFY(f.view->isFilterPanelVisible());

    QCOMPARE(f.open(0), popup);
    Fixture::clickLink(popup, QStringLiteral("Unselect All"));
    popup->okClick();
    QVERIFY(!f.column(0)->filterCondition());
    QVERIFY(!f.column(0)->filterPopup());
    QVERIFY(!f.view->isFilterPanelVisible());
    QVERIFY(!f.view->filter()->isActive());
    QCOMPARE(f.rows(), 12);
    // The next showing builds a new popup.
    QPointer<GridColumnFilterPopup> old = popup;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    GridColumnFilterPopup *fresh = f.open(0);
    QVERIFY(fresh);
    QCOMPARE(fresh->valueModel()->rowCount(), 8);
    fresh->close();
}

void tst_GridColumnFilterPopup::okFollowsChecksAndCondition()
{
    Fixture f;
    GridColumnFilterPopup *popup = f.open(1);
    QVERIFY(!popup->okButton()->isEnabled());
    Fixture::check(popup, QStringLiteral("QString:x"));
    QVERIFY(popup->okButton()->isEnabled());
    popup->valueModel()->setData(popup->valueModel()->index(0, 0), false, Qt::EditRole);
    QVERIFY(!popup->okButton()->isEnabled());
    Fixture::check(popup, QStringLiteral("QString:x"));
    popup->okClick();
    // With a condition, OK can always take it away.
    QCOMPARE(f.open(1), popup);
    Fixture::clickLink(popup, QStringLiteral("Unselect All"));
    QVERIFY(popup->okButton()->isEnabled());
    popup->close();
}

void tst_GridColumnFilterPopup::valueCap()
{
    GeneratedTableModel model(GridColumnFilterPopup::MaxValueCount + 50, 1);
    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.rootView()->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(0));
    column->showFilterPopup(QPoint(200, 200));
    GridColumnFilterPopup *popup = column->filterPopup();
    QVERIFY(popup);
    QCOMPARE(popup->valueModel()->rowCount(), GridColumnFilterPopup::MaxValueCount);
    // The first rows' values, sorted: the cap stops at row 99,999.
    QCOMPARE(popup->valueModel()->entries().constLast().value, QVariant(GridColumnFilterPopup::MaxValueCount - 1));
    popup->close();
}

void tst_GridColumnFilterPopup::itemsReadOnTheShade_data()
{
    LookPixels::addLookRows();
}

void tst_GridColumnFilterPopup::itemsReadOnTheShade()
{
    // The links and values are written in the popup's text colour over its
    // shaded balloon: they read on its darkest corner too.
    QFETCH(int, look);
    LookPixels::applyLook(look);
    Fixture f;
    GridColumnFilterPopup *popup = f.open(0);
    QVERIFY(popup);
    popup->resize(220, 260);
    QCoreApplication::processEvents();
    QImage ground(popup->size(), QImage::Format_ARGB32_Premultiplied);
    ground.fill(Qt::transparent);
    popup->render(&ground, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor text = popup->palette().color(QPalette::WindowText);
    // Inside the balloon, clear of its rounded border and its arrow.
    const QRect inside = ground.rect().adjusted(20, 30, -20, -20);
    double weakest = 21.0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            weakest = qMin(weakest, kvr_contrastRatio(text, QColor::fromRgb(ground.pixel(x, y))));
    }
    popup->close();
    QVERIFY2(weakest >= 4.5, qPrintable(QStringLiteral("%1:1").arg(weakest, 0, 'f', 2)));
}

void tst_GridColumnFilterPopup::edgeStandsOut_data()
{
    LookPixels::addLookRows();
}

// The balloon's edge parts it from the grid it lies over: 3:1 on the
// balloon's own ground and on the grid's, in the dark themes too.
void tst_GridColumnFilterPopup::edgeStandsOut()
{
    QFETCH(int, look);
    LookPixels::applyLook(look);
    Fixture f;
    GridColumnFilterPopup *popup = f.open(0);
    QVERIFY(popup);
    popup->resize(220, 260);
    QCoreApplication::processEvents();
    QImage picture(popup->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    popup->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor gridGround = f.grid.palette().color(QPalette::Base);
    popup->close();

    // Along the middle, from the left: the first pixels of the balloon are
    // its edge, a few further in its ground.
    const int y = picture.height() / 2;
    int x = 0;
    while (x < picture.width() && qAlpha(picture.pixel(x, y)) < 128)
        ++x;
    QVERIFY(x + 8 < picture.width());
    const QColor inside = QColor::fromRgb(picture.pixel(x + 8, y));
    double onBalloon = 1.0;
    double onGrid = 1.0;
    for (int edge = x; edge < x + 2; ++edge) {
        const QColor colour = QColor::fromRgb(picture.pixel(edge, y));
        onBalloon = qMax(onBalloon, kvr_contrastRatio(colour, inside));
        onGrid = qMax(onGrid, kvr_contrastRatio(colour, gridGround));
    }
    QVERIFY2(onBalloon >= 3.0, qPrintable(QStringLiteral("%1:1 on the balloon").arg(onBalloon, 0, 'f', 2)));
    QVERIFY2(onGrid >= 3.0, qPrintable(QStringLiteral("%1:1 on the grid").arg(onGrid, 0, 'f', 2)));
}

QTEST_MAIN(tst_GridColumnFilterPopup)
#include "tst_gridcolumnfilterpopup.moc"
