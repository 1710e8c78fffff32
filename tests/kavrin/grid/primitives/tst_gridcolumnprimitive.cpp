/*
 * Exercises a table column header through its public results: size hint, pixels, fade state,
 * background render count and the effects of pointer input. HeaderFixture places one extra header
 * over a small column model. Tests either paint it into an image, which needs no shown window, or
 * show the grid and drive the viewport with the mouse. Expected sizes and positions are worked out
 * again from the font and style, and icons are replaced by solid colours so that one pixel tells
 * which was drawn. Tests that need hovering show the grid first and move the pointer afterwards.
 */
#include "../views/GridColumnsFixture.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace Kavrin;
using namespace GridViewsTest;

namespace {

// A header that shows what its control's effects hold for it.
class Header : public GridTableColumnPrimitive
{
public:
    using GridTableColumnPrimitive::GridTableColumnPrimitive;
    // Null both when the control has no effects object and when no fade is held for this header,
    // so tests can read it at any moment.
    EffectAbstract *fade() const { return effects() ? effects()->smoothEffect(const_cast<Header *>(this)) : nullptr; }
};

// One flat colour lets a test sample the middle of the icon and compare exactly, even if the icon
// is scaled when drawn.
QPixmap solid(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

// A shown grid over the small model whose first column has a table header
// of its own on top of the view's tree.
struct HeaderFixture : ColumnsFixture
{
    explicit HeaderFixture(const QSize &headerSize = QSize(160, 32))
    {
        // Larger than the header, which starts at (10, 10), so that (400, 200) lies inside the
        // grid but off the header; several tests use that point as "pointer elsewhere".
        grid->resize(420, 240);
        column(0)->setCaption(QStringLiteral("Price"));
        header = new Header(view->layout(), column(0));
        header->setRect(QRect(QPoint(10, 10), headerSize));
        // The rectangle is set first because the layout of the header's parts depends on its size.
        // Tests that switch on buttons later call updateLayout again before asking for them.
        header->updateLayout();
    }
    bool show()
    {
        grid->show();
        return QTest::qWaitForWindowExposed(grid.get());
    }
    QWidget *viewport() const { return grid->gridViewport(); }
    // The header as a fresh paint of it shows it.
    QImage paint() const
    {
        // Calls the paint handler directly on a white image, so it works on a grid that was never
        // shown and bypasses the viewport's own painting.
        QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        header->paintEvent(painter);
        return image;
    }
    QPoint site(const QPoint &point) const { return header->mapToSite(point); }
    void moveTo(const QPoint &sitePoint)
    {
        // Starts at (1, 1), which is outside the header, so the second move is a real change of
        // position and enters the header even if the pointer was already at the target.
        QTest::mouseMove(viewport(), QPoint(1, 1));
        QTest::mouseMove(viewport(), sitePoint);
    }

    Header *header = nullptr;
};

int rounded(double value)
{
    // Rounds halves away from zero, where a plain cast would cut them off: 10.5 gives 11, not 10.
    return int(std::lround(value));
}

} // namespace

class tst_GridColumnPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order declared here, and the pointer position outlives a test.
    // This one ends by parking the pointer off the header, which the next relies on; moving slots
    // around can change what is hovered at the start.
    void hoverButtonsReadOnDarkHeader();
    void captionFitsBesideHiddenButtons_data();
    void captionFitsBesideHiddenButtons();
    void sizeHint_data();
    void sizeHint();
    void sortIndicatorIcon_data();
    void sortIndicatorIcon();
    void crossFadeAfterSortChange();
    void disabledViewSwitchesAtOnce();
    void backgroundCache_data();
    void backgroundCache();
    void cachedBackgroundDrawsTheSame();
    void linkClick_data();
    void linkClick();
    void bestFitWithoutRows_data();
    void bestFitWithoutRows();
    void filterButtonIcon_data();
    void filterButtonIcon();
    void menuButtonHiddenUntilHover();
    void menuButtonOpensColumnMenu();
};

void tst_GridColumnPrimitive::sizeHint_data()
{
    // A columnHeight of 0 means the property is not set and the height follows from the text and
    // icon.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("sortable");
    QTest::addColumn<int>("columnHeight");
    QTest::addRow("plain") << QStringLiteral("Price") << 1.0 << false << true << 0;
    QTest::addRow("not sortable") << QStringLiteral("Price") << 1.0 << false << false << 0;
    QTest::addRow("long caption") << QStringLiteral("Unit price in euros") << 1.0 << false << true << 0;
    QTest::addRow("zoomed") << QStringLiteral("Price") << 1.5 << false << true << 0;
    QTest::addRow("zoomed out") << QStringLiteral("Price") << 0.5 << false << false << 0;
    QTest::addRow("vertical") << QStringLiteral("Unit price") << 1.0 << true << true << 0;
    QTest::addRow("column height") << QStringLiteral("Price") << 1.5 << false << true << 30;
    QTest::addRow("vertical, column height") << QStringLiteral("Price") << 1.0 << true << false << 41;
}

void tst_GridColumnPrimitive::sizeHint()
{
    QFETCH(QString, caption);
    QFETCH(double, zoom);
    QFETCH(bool, vertical);
    QFETCH(bool, sortable);
    QFETCH(int, columnHeight);

    HeaderFixture fixture;
    GridColumn *column = fixture.column(0);
    column->setCaption(caption);
    column->setSortEnabled(sortable);
    column->setTextOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    fixture.view->options()->setZoomFactor(zoom);
    if (columnHeight > 0)
        fixture.grid->setProperty("columnHeight", columnHeight);

    // The sum measured here from the font and the style, independently.
    QWidget *grid = fixture.grid.get();
    // Margin and icon are scaled and rounded one by one before they are summed. With a margin of 4
    // and an icon of 16, zoom 1.5 gives 6 and 24; rounding the finished sum instead could differ
    // by a pixel.
    const int margin = rounded(grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) * zoom);
    const int icon = rounded(grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) * zoom);
    // Zoomed fonts keep whole sizes.
    QFont font = fixture.view->getColumnFont(column);
    if (zoom != 1.0) {
        // A font set in points reports a pixel size of -1, so the unit in use has to be found
        // before scaling. At zoom 1.5 a 13 pixel font becomes 19.5, rounded to 20; at zoom 0.5 a 9
        // point font becomes 4.5, rounded to 5.
        if (font.pixelSize() > 0)
            font.setPixelSize(rounded(font.pixelSize() * zoom));
        else
            font.setPointSizeF(rounded(font.pointSizeF() * zoom));
    }
    const QSize text = QFontMetrics(font).size(Qt::TextSingleLine, caption);
    // The icon and one more margin are counted only for a sortable column. With margin 6, icon 24
    // and a text 30 wide and no taller than the icon, the hint is 12 + 30 + 24 + 6 = 72 by 12 + 24
    // = 36.
    QSize expected(2 * margin + text.width() + (sortable ? icon + margin : 0),
                   2 * margin + qMax(text.height(), icon));
    // A fixed height replaces the measured one and is zoomed too: 30 at zoom 1.5 gives 45.
    if (columnHeight > 0)
        expected.setHeight(rounded(columnHeight * zoom));
    // Turned only after the fixed height is in place, so for a vertical header that height becomes
    // the width: the row with 41 expects a width of 41. The extra width is added after the turn
    // and therefore goes to the final width in both orientations.
    if (vertical)
        expected.transpose();
    expected.rwidth() += column->extraWidth();

    QCOMPARE(fixture.header->sizeHint(), expected);
}

void tst_GridColumnPrimitive::sortIndicatorIcon_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QColor>("expected");
    QTest::addRow("ascending: kind 6") << int(SortAscending) << false << QColor(Qt::red);
    QTest::addRow("descending: kind 7") << int(SortDescending) << false << QColor(Qt::blue);
    QTest::addRow("vertical ascending") << int(SortAscending) << true << QColor(Qt::red);
    QTest::addRow("vertical descending") << int(SortDescending) << true << QColor(Qt::blue);
}

void tst_GridColumnPrimitive::sortIndicatorIcon()
{
    QFETCH(int, order);
    QFETCH(bool, vertical);
    QFETCH(QColor, expected);

    // The long side follows the text direction, which leaves room for the indicator ahead of the
    // caption in both cases.
    HeaderFixture fixture(vertical ? QSize(40, 160) : QSize(160, 40));
    fixture.grid->setProperty("sortAscendingIcon", solid(Qt::red));
    fixture.grid->setProperty("sortDescendingIcon", solid(Qt::blue));
    GridColumn *column = fixture.column(0);
    column->setTextOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    fixture.view->setColumnSortOrder(column, SortOrder(order), false, false);

    // The indicator sits at the start of the text area: left and centred
    // across, or on top and centred along a vertical header.
    QWidget *grid = fixture.grid.get();
    const int m = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const int s = grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
    const QSize size = fixture.header->size();
    // With a margin of 4 and an icon of 16 the sampled point is (12, 20) in the 160 by 40 header
    // and (20, 12) in the 40 by 160 one.
    const QPoint centre = vertical ? QPoint(size.width() / 2, m + s / 2) : QPoint(m + s / 2, size.height() / 2);
    const QImage picture = fixture.paint();
    QCOMPARE(picture.pixelColor(centre), expected);

    // Without a sort order neither picture is drawn there.
    fixture.view->setColumnSortOrder(column, SortNone, false, false);
    const QColor unsorted = fixture.paint().pixelColor(centre);
    QVERIFY2(unsorted != QColor(Qt::red) && unsorted != QColor(Qt::blue), qPrintable(unsorted.name()));
}

void tst_GridColumnPrimitive::crossFadeAfterSortChange()
{
    HeaderFixture fixture;
    QVERIFY(fixture.show());
    // This first paint gives the header a look to fade from; the check after it makes sure that a
    // first paint alone starts no fade.
    fixture.viewport()->repaint();
    QVERIFY(!fixture.header->fade());

    fixture.view->setColumnSortOrder(fixture.column(0), SortAscending, false, false);
    fixture.viewport()->repaint();
    QVERIFY(fixture.header->fade());
    // Holds only while the fade is running, so nothing slow may be put between the sort change and
    // this check.
    QVERIFY(fixture.header->fadeProgress() < 1.0);
    // The fade lasts 150 ms, then the effects let it go.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.header->fade(), 2000);
    fixture.viewport()->repaint();
    QCOMPARE(fixture.header->fadeProgress(), 1.0);
}

void tst_GridColumnPrimitive::disabledViewSwitchesAtOnce()
{
    HeaderFixture fixture;
    QVERIFY(fixture.show());
    fixture.viewport()->repaint();

    // Disabled before the sort order changes, so the new look must appear without any fade being
    // created.
    fixture.grid->setEnabled(false);
    fixture.view->setColumnSortOrder(fixture.column(0), SortDescending, false, false);
    fixture.viewport()->repaint();
    QVERIFY(!fixture.header->fade());

    // A fade under way stops when the view is disabled.
    fixture.grid->setEnabled(true);
    fixture.viewport()->repaint();
    fixture.view->setColumnSortOrder(fixture.column(0), SortAscending, false, false);
    fixture.viewport()->repaint();
    QVERIFY(fixture.header->fade());
    fixture.grid->setEnabled(false);
    fixture.viewport()->repaint();
    QVERIFY(!fixture.header->fade());
}

void tst_GridColumnPrimitive::backgroundCache_data()
{
    QTest::addColumn<QString>("change");
    // The total number of renders after three paints, the first one included. 1 means the first
    // background served throughout; 2 means the change caused one new render, which the last paint
    // then reused. A caption change expects 1 because the text is not part of the cached
    // background.
    QTest::addColumn<int>("renders");
    QTest::addRow("nothing") << QString() << 1;
    QTest::addRow("caption") << QStringLiteral("caption") << 1;
    QTest::addRow("sort order") << QStringLiteral("sort") << 2;
    QTest::addRow("size") << QStringLiteral("size") << 2;
    QTest::addRow("palette") << QStringLiteral("palette") << 2;
    QTest::addRow("zoom") << QStringLiteral("zoom") << 2;
    QTest::addRow("background colour") << QStringLiteral("background") << 2;
    QTest::addRow("disabled") << QStringLiteral("disabled") << 2;
}

void tst_GridColumnPrimitive::backgroundCache()
{
    QFETCH(QString, change);
    QFETCH(int, renders);

    HeaderFixture fixture;
    fixture.paint();
    QCOMPARE(fixture.header->backgroundRenderCount(), 1);

    GridColumn *column = fixture.column(0);
    if (change == QLatin1String("caption")) {
        column->setCaption(QStringLiteral("Another"));
    } else if (change == QLatin1String("sort")) {
        fixture.view->setColumnSortOrder(column, SortAscending, false, false);
    } else if (change == QLatin1String("size")) {
        // One pixel is enough to make the cached picture the wrong size.
        fixture.header->setWidth(fixture.header->width() + 1);
    } else if (change == QLatin1String("palette")) {
        QPalette palette = fixture.grid->palette();
        palette.setColor(QPalette::Button, QColor(200, 10, 10));
        fixture.grid->setPalette(palette);
    } else if (change == QLatin1String("zoom")) {
        fixture.view->options()->setZoomFactor(1.25);
    } else if (change == QLatin1String("background")) {
        column->setBackgroundColor(QColor(0, 128, 0, 90));
    } else if (change == QLatin1String("disabled")) {
        fixture.grid->setEnabled(false);
    }
    // Painted twice on purpose: a cache that was dropped but not filled again would render both
    // times and reach 3.
    fixture.paint();
    fixture.paint();
    QCOMPARE(fixture.header->backgroundRenderCount(), renders);
}

void tst_GridColumnPrimitive::cachedBackgroundDrawsTheSame()
{
    HeaderFixture fixture;
    // A translucent colour is used, so a cached picture that lost its alpha or was blended twice
    // would differ from the fresh one.
    fixture.column(0)->setBackgroundColor(QColor(40, 90, 200, 120));
    fixture.view->setColumnSortOrder(fixture.column(0), SortDescending, false, false);
    fixture.paint();
    const QImage cached = fixture.paint();
    // A count of 1 after two paints proves that the second image, the one compared below, was
    // drawn from the cache.
    QCOMPARE(fixture.header->backgroundRenderCount(), 1);

    // A header that never painted renders everything afresh.
    Header fresh(fixture.view->layout(), fixture.column(0));
    // The same rectangle gives both images the same size, without which they could not compare
    // equal.
    fresh.setRect(fixture.header->rect());
    fresh.updateLayout();
    QImage rendered(fresh.size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        fresh.paintEvent(painter);
    }
    QCOMPARE(fresh.backgroundRenderCount(), 1);
    QCOMPARE(cached, rendered);
}

void tst_GridColumnPrimitive::linkClick_data()
{
    // What the handler writes back decides whether the click goes on to sort: a handled link
    // leaves the order at none, one given back sorts ascending. Beside the link the handler is not
    // called, so its answer plays no part.
    QTest::addColumn<bool>("keepHandled");
    QTest::addColumn<bool>("onLink");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("order");
    QTest::addRow("handled link does not sort") << true << true << 1 << int(SortNone);
    QTest::addRow("link given back sorts") << false << true << 1 << int(SortAscending);
    QTest::addRow("beside the link sorts") << true << false << 0 << int(SortAscending);
}

void tst_GridColumnPrimitive::linkClick()
{
    QFETCH(bool, keepHandled);
    QFETCH(bool, onLink);
    QFETCH(int, links);
    QFETCH(int, order);

    // Wide enough that the short caption leaves empty header at the right, where the third row
    // clicks.
    HeaderFixture fixture(QSize(300, 40));
    GridColumn *column = fixture.column(0);
    column->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->setHtmlCaption(QStringLiteral("<a href=\"#unit\">Unit</a>"));
    fixture.header->updateCaption();
    QVERIFY(fixture.header->captionDocument());
    QStringList anchors;
    connect(fixture.view, &GridViewBase::columnLinkActivated, this, [&](ColumnLinkEventArgs *args) {
        anchors.append(args->anchor());
        // Set inside the handler because the header looks at the answer once the signal returns.
        args->setHandled(keepHandled);
    });
    QVERIFY(fixture.show());
    // The caption rectangle tells where the text was drawn, so a paint has to come before it is
    // read.
    fixture.viewport()->repaint();
    const QRect caption = fixture.header->captionRect();
    QVERIFY(!caption.isNull());

    // The link's first letter (the document starts at the top left of where
    // it was drawn), or the empty end of the header.
    const QPoint point = onLink ? caption.topLeft() + QPoint(3, 5)
                                : QPoint(fixture.header->width() - 8, fixture.header->height() / 2);
    // Guards the test itself: the chosen point must really lie on or off the link before the click
    // means anything.
    QCOMPARE(fixture.header->anchorAt(point).isEmpty(), !onLink);
    fixture.moveTo(fixture.site(point));
    QTest::mouseClick(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.site(point));
    QCOMPARE(anchors.size(), links);
    if (links)
        QCOMPARE(anchors.first(), QStringLiteral("#unit"));
    QCOMPARE(int(column->sortOrder()), order);
}

void tst_GridColumnPrimitive::bestFitWithoutRows_data()
{
    QTest::addColumn<int>("flags");
    // The header counts towards the width only if its flag is set; rows add nothing, as there are
    // none. The expected height is the hint's in all four cases.
    QTest::addColumn<bool>("headerWidth");
    QTest::addRow("header") << int(BestFitHeader) << true;
    QTest::addRow("header and rows") << int(BestFitHeader | BestFitRowsOnScreen) << true;
    QTest::addRow("rows on screen") << int(BestFitRowsOnScreen) << false;
    QTest::addRow("all rows") << int(BestFitAllRows) << false;
}

void tst_GridColumnPrimitive::bestFitWithoutRows()
{
    QFETCH(int, flags);
    QFETCH(bool, headerWidth);

    HeaderFixture fixture;
    fixture.model.removeRows(0, fixture.model.rowCount());
    QCOMPARE(fixture.view->modelController()->getGridRowCount(), 0);
    // Read from the header itself, since the hint has its own test; here only the choice between
    // that width and 0 matters.
    const QSize hint = fixture.header->sizeHint();
    QCOMPARE(fixture.header->bestFitSize(BestFitMode(flags)), QSize(headerWidth ? hint.width() : 0, hint.height()));
}

void tst_GridColumnPrimitive::filterButtonIcon_data()
{
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("drawn");
    // The white of the first row is the image's own fill showing through, as nothing is drawn over
    // it.
    QTest::addRow("elsewhere: nothing") << QStringLiteral("away") << 0 << QColor(Qt::white);
    QTest::addRow("over the header: filter") << QStringLiteral("header") << 3 << QColor(Qt::green);
    QTest::addRow("over the button: filter active") << QStringLiteral("button") << 4 << QColor(Qt::magenta);
}

void tst_GridColumnPrimitive::filterButtonIcon()
{
    QFETCH(QString, pointer);
    QFETCH(int, kind);
    QFETCH(QColor, drawn);

    HeaderFixture fixture;
    fixture.grid->setProperty("columnFilterToolIcon", solid(Qt::green));
    fixture.grid->setProperty("columnFilterToolBoldIcon", solid(Qt::magenta));
    fixture.column(0)->setFilterButtonVisible(true);
    fixture.header->updateLayout();
    GridTableColumnFilterButton *button = fixture.header->filterButton();
    QVERIFY(button);
    QCOMPARE(button->id(), 6);
    QVERIFY(fixture.show());

    // Off the header by default; the two other cases replace it.
    QPoint at(400, 200);
    if (pointer == QLatin1String("header"))
        at = fixture.site(QPoint(20, fixture.header->height() / 2));
    else if (pointer == QLatin1String("button"))
        at = button->mapToSite(button->rect().center() - button->rect().topLeft());
    fixture.moveTo(at);
    QCOMPARE(button->iconKind(), kind);

    QImage picture(button->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    button->paintEvent(painter);
    // Ended by hand because the painter shares a scope with the image, which is read next.
    painter.end();
    QCOMPARE(picture.pixelColor(picture.rect().center()), drawn);
}

void tst_GridColumnPrimitive::menuButtonHiddenUntilHover()
{
    HeaderFixture fixture;
    fixture.column(0)->setMenuButtonVisible(true);
    fixture.header->updateLayout();
    GridTableColumnMenuButton *button = fixture.header->menuButton();
    QVERIFY(button);
    QVERIFY(fixture.show());

    fixture.moveTo(QPoint(400, 200));
    QCOMPARE(button->iconOpacity(), 0.0);
    // The middle of the header is over the header but not over the button, hence the value between
    // hidden and full.
    fixture.moveTo(fixture.site(QPoint(fixture.header->width() / 2, fixture.header->height() / 2)));
    QCOMPARE(button->iconOpacity(), 0.6);
    fixture.moveTo(button->mapToSite(QPoint(button->width() / 2, button->height() / 2)));
    QCOMPARE(button->iconOpacity(), 1.0);
}

void tst_GridColumnPrimitive::menuButtonOpensColumnMenu()
{
    HeaderFixture fixture;
    GridColumn *column = fixture.column(0);
    column->setMenuButtonVisible(true);
    auto *action = new QAction(QStringLiteral("Do it"), column);
    column->actionGroup().append(action);
    fixture.header->updateLayout();
    GridTableColumnMenuButton *button = fixture.header->menuButton();
    QVERIFY(button);
    QVERIFY(fixture.show());

    QString title;
    QList<QAction *> shown;
    // The menu runs its own loop: a timer looks at it and closes it.
    QTimer closer;
    closer.setInterval(20);
    // The menu may not be open at a given tick; the cast then gives null and the timer tries again
    // 20 ms later. Title and actions are copied before closing, since the menu need not exist once
    // the press returns.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            title = menu->title();
            shown = menu->actions();
            menu->close();
        }
    });
    closer.start();
    const QPoint centre = button->mapToSite(QPoint(button->width() / 2, button->height() / 2));
    fixture.moveTo(centre);
    // Does not return until the menu is closed, so the timer has to be running beforehand; started
    // after this line, it would not get its turn and the test would hang.
    QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    closer.stop();
    QTest::mouseRelease(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(title, QStringLiteral("Column Menu"));
    QVERIFY(shown.contains(action));
    // A popup left open would catch the mouse input of the tests that follow.
    QVERIFY(!QApplication::activePopupWidget());
}

// Under the pointer the menu and filter buttons of a header in a dark look
// stand out from the header's ground at 3:1: marks the theme gives no colour
// take the header's text colour.
void tst_GridColumnPrimitive::hoverButtonsReadOnDarkHeader()
{
    HeaderFixture fixture;
    QPalette palette = fixture.grid->palette();
    const QColor ground(0x35, 0x35, 0x35);
    // Only the text colour is changed in the palette. The dark ground is filled into the test's
    // own image below, and the contrast is measured against that fill.
    palette.setColor(QPalette::ButtonText, QColor(0xe1, 0xe1, 0xe1));
    fixture.grid->setPalette(palette);
    fixture.column(0)->setMenuButtonVisible(true);
    fixture.column(0)->setFilterButtonVisible(true);
    fixture.header->updateLayout();
    QVERIFY(fixture.show());
    // The buttons are hidden at rest, so the header must be hovered before they are painted; the
    // pointer is on neither button.
    fixture.moveTo(fixture.site(QPoint(fixture.header->width() / 2, fixture.header->height() / 2)));
    const GraphicPrimitive *buttons[] = {fixture.header->menuButton(), fixture.header->filterButton()};
    for (const GraphicPrimitive *button : buttons) {
        QVERIFY(button);
        QImage picture(button->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(ground);
        {
            QPainter painter(&picture);
            const_cast<GraphicPrimitive *>(button)->paintEvent(painter);
        }
        // 1.0 is the ratio of a colour to itself, the lowest possible. The best pixel counts
        // rather than the average, because antialiased edges of a thin mark blend into the ground.
        double strongest = 1.0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                strongest = qMax(strongest, kvr_contrastRatio(picture.pixelColor(x, y), ground));
        }
        QVERIFY2(strongest >= 3.0, qPrintable(QString::number(strongest)));
    }
    // The pointer leaves the header, as the next test expects it.
    fixture.moveTo(QPoint(400, 200));
}

void tst_GridColumnPrimitive::captionFitsBesideHiddenButtons_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addRow("unsorted") << false;
    QTest::addRow("sorted") << true;
}

// At rest the menu and filter buttons are hidden: a caption that fits the
// header beside the sort mark is drawn whole, with as much ink as in a header
// of twice the room.
void tst_GridColumnPrimitive::captionFitsBesideHiddenButtons()
{
    QFETCH(bool, sorted);
    HeaderFixture fixture(QSize(400, 32));
    GridColumn *column = fixture.column(0);
    column->setCaption(QStringLiteral("Since"));
    // Left alignment keeps the caption at the same place in the narrow and the wide header, so its
    // pixels can be counted against each other.
    column->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (sorted)
        column->setSortOrder(SortAscending);
    column->setMenuButtonVisible(true);
    column->setFilterButtonVisible(true);
    QVERIFY(fixture.show());
    // Counts the pixels that stand out from the ground at 3:1 or more. A shortened caption would
    // give another count. Each call sets the width itself, so the order in which the two calls
    // below run does not matter.
    const auto ink = [&fixture](int width) {
        fixture.header->setRect(QRect(QPoint(10, 10), QSize(width, 32)));
        fixture.header->updateLayout();
        const QImage image = fixture.paint();
        // The ground is sampled in the last column that is counted, at half height, so the caption
        // must not reach that far; the two columns to its right are left out of the count.
        const QColor ground = image.pixelColor(image.width() - 3, image.height() / 2);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width() - 2; ++x) {
                if (kvr_contrastRatio(image.pixelColor(x, y), ground) >= 3.0)
                    ++count;
            }
        }
        return count;
    };
    QWidget *grid = fixture.grid.get();
    const int margin = kvr_getPixelMetric(QStyle::PM_HeaderMargin, grid);
    const int icon = sorted ? kvr_getPixelMetric(QStyle::PM_SmallIconSize, grid) + margin : 0;
    // With a text 36 wide, a margin of 4 and an icon of 16, this is 36 + 1 + 8 + 0 + 12 = 57
    // unsorted and 57 + 20 = 77 sorted. No room is added for the two buttons, so a header that
    // reserved space for them at rest would have to cut the caption.
    const int needed = QFontMetrics(fixture.view->getColumnFont(column)).horizontalAdvance(column->caption()) + 1
        + 2 * margin + icon + 12;
    QCOMPARE(ink(needed), ink(2 * needed));
}

QTEST_MAIN(tst_GridColumnPrimitive)
#include "tst_gridcolumnprimitive.moc"
