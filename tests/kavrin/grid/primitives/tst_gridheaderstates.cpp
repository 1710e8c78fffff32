// A table's column header under the pointer, under each application style
// and theme: hovered and pressed, its caption area stands apart from the
// normal header and from each other, and its caption reads on each. The styles are set on the application
// (the dark themes bring their palette with them), so this test runs on
// its own.

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridTableColumnPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/KavrinAnimation.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace Kavrin;

namespace {

enum Look { FamilyLook = -1, OfficeLook = -2 };

QStyle *makeStyle(int look)
{
    if (look >= 0) {
        auto *style = new AdobePhotoshopStyle;
        style->setTheme(AdobePhotoshopStyle::Theme(look));
        return style;
    }
    if (look == OfficeLook)
        return new OfficeStyle;
    return new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// The ground of the caption area: its most frequent colour, whatever the
// letters on it.
QColor ground(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            best = it.key();
            most = it.value();
        }
    }
    return QColor::fromRgb(best);
}

// The caption's ink: the colour of the area standing out most from its
// ground (the letters' full-strength stems).
QColor ink(const QImage &image, const QRect &area, const QColor &ground)
{
    QColor best = ground;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (kvr_contrastRatio(c, ground) > kvr_contrastRatio(best, ground))
                best = c;
        }
    }
    return best;
}

int distance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// A table of three columns, shown, with the header of its middle column.
struct Table
{
    Table()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("City")});
        grid.resize(400, 200);
        grid.setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
    }
    bool open()
    {
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        view->layout()->updateLayout();
        auto *layout = qobject_cast<GridTableViewPrimitive *>(view->layout());
        header = layout ? layout->columnPrimitive(view->getColumn(1)) : nullptr;
        return header;
    }

    QStandardItemModel model{3, 3};
    Grid grid;
    GridTableView *view = nullptr;
    GridTableColumnPrimitive *header = nullptr;
};

// The control's effects, which it keeps to itself and its primitives.
struct EffectsOf : GraphicControl
{
    static Effects *control(GraphicControl *control) { return (control->*(&EffectsOf::effects))(); }
};

} // namespace

class tst_GridHeaderStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hoveredAndPressedStandApart_data();
    void hoveredAndPressedStandApart();
    void fadeEndsInTheNewLook_data();
    void fadeEndsInTheNewLook();
};

void addLooks()
{
    QTest::addColumn<int>("look");
    QTest::addRow("light gray") << int(AdobePhotoshopStyle::LightGray);
    QTest::addRow("gray") << int(AdobePhotoshopStyle::Gray);
    QTest::addRow("dark gray") << int(AdobePhotoshopStyle::DarkGray);
    QTest::addRow("black") << int(AdobePhotoshopStyle::Black);
    QTest::addRow("office") << int(OfficeLook);
    QTest::addRow("family") << int(FamilyLook);
}

void tst_GridHeaderStates::hoveredAndPressedStandApart_data()
{
    addLooks();
}

void tst_GridHeaderStates::hoveredAndPressedStandApart()
{
    QFETCH(int, look);
    QApplication::setStyle(makeStyle(look));
    const auto restore = qScopeGuard([] { QApplication::setStyle(makeStyle(FamilyLook)); });

    Table table;
    QVERIFY(table.open());
    Grid &grid = table.grid;
    GridTableColumnPrimitive *header = table.header;
    QVERIFY(header->width() > 20 && header->height() > 10);

    QWindow *window = grid.windowHandle();
    const QPoint centre =
        grid.gridViewport()->mapTo(&grid, header->mapToSite(QPoint(header->width() / 2, header->height() / 2)));
    const auto release = qScopeGuard([&] {
        if (header->isLeftButtonPressed())
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
    });
    // The header as it looks once any fade into its state is over.
    auto settled = [&] {
        grid.gridViewport()->repaint();
        if (!QTest::qWaitFor([&] { return header->fadeProgress() == 1.0; }, 5000))
            return QImage();
        QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        header->paintEvent(painter);
        return image;
    };
    const int m = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grid);
    const QRect caption = QRect(QPoint(0, 0), header->size()).adjusted(m, m, -m, -m);

    QTest::mouseMove(window, QPoint(grid.width() - 2, grid.height() - 2));
    const QImage normal = settled();
    QVERIFY(!normal.isNull());
    QVERIFY(!header->isMouseOverRecursive());

    QTest::mouseMove(window, centre);
    QVERIFY(header->isMouseOverRecursive());
    const QImage hovered = settled();
    QVERIFY(!hovered.isNull());

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(header->isLeftButtonPressed());
    const QImage pressed = settled();
    QVERIFY(!pressed.isNull());
    // The control lets go of a press that the pointer no longer holds; this
    // one is held.
    QVERIFY(header->isLeftButtonPressed());

    const QColor normalGround = ground(normal, caption);
    const QColor hoveredGround = ground(hovered, caption);
    const QColor pressedGround = ground(pressed, caption);
    const QByteArray grounds = QStringLiteral("normal %1, hovered %2, pressed %3")
                                   .arg(normalGround.name(), hoveredGround.name(), pressedGround.name())
                                   .toLatin1();
    // A step of 16 in one channel at least: one a user sees.
    QVERIFY2(distance(normalGround, hoveredGround) >= 16, grounds.constData());
    QVERIFY2(distance(normalGround, pressedGround) >= 16, grounds.constData());
    QVERIFY2(distance(hoveredGround, pressedGround) >= 16, grounds.constData());

    // The caption reads at 4.5:1 on each of its fills.
    const struct
    {
        const char *state;
        const QImage &image;
        QColor ground;
    } states[] = { { "normal", normal, normalGround },
                    { "hovered", hovered, hoveredGround },
                    { "pressed", pressed, pressedGround } };
    for (const auto &state : states) {
        const QColor letters = ink(state.image, caption, state.ground);
        const double ratio = kvr_contrastRatio(letters, state.ground);
        const QByteArray what = QStringLiteral("%1: caption %2 on %3, %4:1")
                                    .arg(QLatin1String(state.state), letters.name(), state.ground.name())
                                    .arg(ratio, 0, 'f', 2)
                                    .toLatin1();
        QVERIFY2(ratio >= 4.5, what.constData());
    }
}

void tst_GridHeaderStates::fadeEndsInTheNewLook_data()
{
    addLooks();
}

// The last picture of a fade into the hovered look, painted before the tick
// that ends the effect, is the hovered look alone, as after that tick: the
// old look does not show where the new one lets it through.
void tst_GridHeaderStates::fadeEndsInTheNewLook()
{
    QFETCH(int, look);
    QApplication::setStyle(makeStyle(look));
    static qint64 now = 0;
    KavrinAnimation::setClock([] { return now; });
    const auto restore = qScopeGuard([] {
        KavrinAnimation::setClock(nullptr);
        QApplication::setStyle(makeStyle(FamilyLook));
    });

    Table table;
    QVERIFY(table.open());
    Grid &grid = table.grid;
    GridTableColumnPrimitive *header = table.header;
    Effects *effects = EffectsOf::control(grid.gridViewport());
    QVERIFY(effects);
    auto picture = [&] {
        QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        header->paintEvent(painter);
        return image;
    };

    QWindow *window = grid.windowHandle();
    QTest::mouseMove(window, QPoint(grid.width() - 2, grid.height() - 2));
    grid.gridViewport()->repaint();
    QTRY_VERIFY(!effects->smoothEffect(header));
    QTest::mouseMove(window, grid.gridViewport()->mapTo(&grid, header->mapToSite(QPoint(header->width() / 2, 4))));
    QVERIFY(header->isMouseOverRecursive());
    // The change of state starts the fade; the clock then moves to its end.
    grid.gridViewport()->repaint();
    QVERIFY(effects->smoothEffect(header));
    now += GridColumnPrimitiveBase::TransitionDuration;
    const QImage ending = picture();
    QCOMPARE(header->fadeProgress(), 1.0);
    QVERIFY(effects->smoothEffect(header));
    QTRY_VERIFY(!effects->smoothEffect(header));
    QCOMPARE(picture(), ending);
}

QTEST_MAIN(tst_GridHeaderStates)
#include "tst_gridheaderstates.moc"
