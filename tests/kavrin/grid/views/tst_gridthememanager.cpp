#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/FluentIcons.h"
#include "kavrin/base/IconFontHelpers.h"
#include "kavrin/base/IconFontTables.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include "common/ImageCounts.h"

#include <QFontMetrics>
#include <QtTest>
#include <QtWidgets>

#include <memory>

using namespace Kavrin;

namespace {

using Manager = GridThemeManager;

enum class Tint { Shade, Red, None };

const QColor Red(194, 28, 20);

QImage iconImage(const QIcon &icon, int side = 32)
{
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour of the most covered pixel: antialiasing over a transparent
// ground changes only the alpha of a one-colour glyph.
QColor glyphColor(const QImage &image)
{
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    return QColor::fromRgb(qRed(best), qGreen(best), qBlue(best));
}

// Equal but for the rounding of a partly covered pixel.
bool isNear(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

// The grid's application palette; the class palette the manager falls back to.
QPalette classPalette()
{
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setBrush(QPalette::Dark, QColor(0x65, 0x43, 0x21));
    palette.setBrush(QPalette::Mid, QColor(0x40, 0x80, 0xC0));
    return palette;
}

void comparePalettes(const QPalette &actual, const QPalette &expected)
{
    for (int group = QPalette::Active; group <= QPalette::Inactive; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            QCOMPARE(actual.brush(g, r), expected.brush(g, r));
        }
}

} // namespace

Q_DECLARE_METATYPE(Tint)

class TestGridThemeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The first grid installs the family style, which sets the
        // application palette and so drops class palettes set before it.
        { GridBase grid; }
        QApplication::setPalette(classPalette(), kvr_gridClassName);
    }

    // One manager for every grid: it stays while any grid lives and goes with
    // the last one, overrides and all; the next grid starts afresh.
    void lifetime()
    {
        const QIcon marker = QIcon(QPixmap(8, 8));
        auto first = std::make_unique<GridBase>();
        auto second = std::make_unique<GridBase>();
        auto third = std::make_unique<GridBase>();
        Manager *manager = GridBase::themeManager();
        manager->setIcon(Manager::ColumnMenuIcon, marker);

        second.reset();
        QCOMPARE(GridBase::themeManager(), manager);
        first.reset();
        QCOMPARE(GridBase::themeManager(), manager);
        QCOMPARE(manager->getIcon(Manager::ColumnMenuIcon).cacheKey(), marker.cacheKey());

        third.reset();
        auto fresh = std::make_unique<GridBase>();
        QVERIFY(GridBase::themeManager()->getIcon(Manager::ColumnMenuIcon).cacheKey() != marker.cacheKey());
        QVERIFY(!GridBase::themeManager()->getIcon(Manager::ColumnMenuIcon).isNull());
    }

    // The shade colour's palette for every colour group.
    void shadeColor_data()
    {
        QTest::addColumn<QColor>("shade");
        QTest::newRow("blue") << QColor(0x2b, 0x57, 0x9a);
        QTest::newRow("light grey") << QColor(0xd0, 0xd0, 0xd0);
        QTest::newRow("dark red") << QColor(0x60, 0x10, 0x10);
    }

    void shadeColor()
    {
        QFETCH(QColor, shade);
        GridBase grid;
        Manager *manager = GridBase::themeManager();
        manager->setShadeColor(shade);
        QVERIFY(manager->hasShadeColor());
        QCOMPARE(manager->shadeColor(), shade);

        QPalette expected = classPalette();
        expected.setBrush(QPalette::Button, shade);
        expected.setBrush(QPalette::Base, shade);
        expected.setBrush(QPalette::Dark, shade.darker(300));
        expected.setBrush(QPalette::Light, shade.lighter(350));
        expected.setBrush(QPalette::ButtonText, shade.darker(200));
        expected.setBrush(QPalette::WindowText, shade.lighter(150));
        expected.setBrush(QPalette::BrightText, shade.lighter(380));
        comparePalettes(manager->palette(), expected);

        // An invalid colour goes back to the class palette without a shade.
        manager->setShadeColor(QColor());
        QVERIFY(!manager->hasShadeColor());
        comparePalettes(manager->palette(), QApplication::palette(kvr_gridClassName));
        QCOMPARE(manager->palette().color(QPalette::Button), QColor(0x12, 0x34, 0x56));
    }

    // A style change of any grid drops the shade of all grids.
    void styleChangeClearsShade()
    {
        GridBase first;
        GridBase second;
        Manager *manager = GridBase::themeManager();
        manager->setShadeColor(Qt::darkGreen);
        QEvent change(QEvent::StyleChange);
        QApplication::sendEvent(&second, &change);
        QVERIFY(!manager->hasShadeColor());
        comparePalettes(manager->palette(), QApplication::palette(kvr_gridClassName));
    }

    // From the class palette's Mid colour: twice as dark at the top left,
    // faint at the bottom right.
    void shadeGradient()
    {
        GridBase grid;
        const QGradient gradient = GridBase::themeManager()->shadeGradient(QRect(10, 10, 40, 20));
        QCOMPARE(gradient.type(), QGradient::LinearGradient);
        const auto &linear = static_cast<const QLinearGradient &>(gradient);
        QCOMPARE(linear.start(), QPointF(0, 0));
        QCOMPARE(linear.finalStop(), QPointF(40, 20));
        const QColor mid(0x40, 0x80, 0xC0);
        QColor faint = mid;
        faint.setAlpha(90);
        QCOMPARE(gradient.stops(), QGradientStops({ { 0.0, mid.darker(200) }, { 1.0, faint } }));
    }

    void iconOutsideKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << 0;
        QTest::newRow("42") << 42;
        QTest::newRow("-1") << -1;
    }

    void iconOutsideKinds()
    {
        QFETCH(int, kind);
        GridBase grid;
        Manager *manager = GridBase::themeManager();
        QVERIFY(manager->getIcon(Manager::IconKind(kind)).isNull());
        // Nor does an override make a kind of its own.
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        manager->setIcon(Manager::IconKind(kind), QIcon(pixmap));
        QVERIFY(manager->getIcon(Manager::IconKind(kind)).isNull());
    }

    // Every built-in icon is its symbol of the icon font, in the shade colour,
    // in red or in the font's own colour; a symbol the font lacks fails here
    // instead of painting nothing.
    void builtInIcons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<Tint>("tint");
        QTest::addColumn<int>("weight");
        const struct
        {
            int symbol;
            Tint tint;
        } table[] = {
            { 2721, Tint::Shade }, { 2550, Tint::Shade }, { 2098, Tint::Shade }, { 2100, Tint::Shade },
            { 4462, Tint::Shade }, { 4872, Tint::Shade }, { 4874, Tint::Shade }, { 3488, Tint::Shade },
            { 3492, Tint::Shade }, { 186, Tint::Shade },  { 226, Tint::Shade },  { 2610, Tint::Shade },
            { 1993, Tint::Shade }, { 1992, Tint::Shade }, { 1069, Tint::Shade }, { 5329, Tint::Shade },
            { 5331, Tint::Shade }, { 4189, Tint::Shade }, { 4882, Tint::Shade }, { 1654, Tint::Red },
            { 2715, Tint::Shade }, { 3878, Tint::Shade }, { 334, Tint::Shade },  { 3200, Tint::Shade },
            { 3208, Tint::Shade }, { 4016, Tint::Shade }, { 1084, Tint::Shade }, { 1080, Tint::Shade },
            { 59, Tint::Shade },   { 53, Tint::Shade },   { 61, Tint::Shade },   { 3137, Tint::Shade },
            { 3139, Tint::Shade }, { 4041, Tint::Shade }, { 4039, Tint::Shade }, { 14, Tint::Shade },
            { 2104, Tint::Shade }, { 2102, Tint::Shade }, { 1059, Tint::None },  { 3598, Tint::Red },
            { 1652, Tint::Red },
        };
        int kind = 1;
        for (const auto &entry : table) {
            // The pins stand at 11 pixels in the row header, where only bold strokes read.
            const bool pin = kind == Manager::PinIcon || kind == Manager::UnpinIcon;
            QTest::addRow("kind %d", kind) << kind << entry.symbol << entry.tint
                                           << int(pin ? QFont::Bold : QFont::Normal);
            ++kind;
        }
        QCOMPARE(kind, Manager::LastIcon + 1);
    }

    void builtInIcons()
    {
        QFETCH(int, kind);
        QFETCH(int, symbol);
        QFETCH(Tint, tint);
        QFETCH(int, weight);
        GridBase grid;
        Manager *manager = GridBase::themeManager();
        const QColor shade(0x10, 0x70, 0x30);
        manager->setShadeColor(shade);

        const QString glyph = kvr_fluentGlyphText(IconFontTables::fluentResizable,
                                                  IconFontTables::fluentResizableCount, symbol);
        QVERIFY2(glyph.size() > 0, "the symbol is not in the icon font's table");
        QVERIFY2(QFontMetrics(FluentIcons()).inFontUcs4(glyph.toUcs4().value(0)), "the font has no such glyph");

        const QImage image = iconImage(manager->getIcon(Manager::IconKind(kind)));
        QVERIFY2(VHTest::paintedPixels(image) > 20, "the icon paints nothing");
        // The red keeps off the ground: on the shade's dark base it turns lighter.
        const QColor base = manager->palette().color(QPalette::Base);
        const QColor red = kvr_colorWithContrast(Red, base, 3.5);
        const QColor expectedColor = tint == Tint::Shade ? shade : tint == Tint::Red ? red : QColor();
        QCOMPARE(image, iconImage(FluentIcons::icon(FluentIcons::IconSymbol(symbol), expectedColor,
                                                               QFont::Weight(weight))));
        const QColor drawn = glyphColor(image);
        if (tint == Tint::None)
            QVERIFY(!isNear(drawn, shade) && !isNear(drawn, Red));
        else
            QVERIFY2(isNear(drawn, expectedColor), qPrintable(drawn.name()));
        if (tint == Tint::Red)
            QVERIFY2(kvr_contrastRatio(drawn, base) >= 3.0, qPrintable(drawn.name() + QLatin1Char(' ') + base.name()));

        manager->setShadeColor(QColor());
    }

    // An override replaces the built-in icon until a null icon removes it;
    // a null icon without an override changes nothing.
    void iconOverride()
    {
        GridBase grid;
        Manager *manager = GridBase::themeManager();
        const QImage before = iconImage(manager->getIcon(Manager::SortAscendingIcon));

        manager->setIcon(Manager::SortDescendingIcon, QIcon());
        QCOMPARE(iconImage(manager->getIcon(Manager::SortDescendingIcon)),
                 iconImage(FluentIcons::icon(FluentIcons::TextSortDescending)));

        QPixmap red(16, 16);
        red.fill(Qt::red);
        const QIcon custom(red);
        manager->setIcon(Manager::SortAscendingIcon, custom);
        QCOMPARE(manager->getIcon(Manager::SortAscendingIcon).cacheKey(), custom.cacheKey());
        QCOMPARE(iconImage(manager->getIcon(Manager::SortDescendingIcon)),
                 iconImage(FluentIcons::icon(FluentIcons::TextSortDescending)));

        manager->setIcon(Manager::SortAscendingIcon, QIcon());
        QCOMPARE(iconImage(manager->getIcon(Manager::SortAscendingIcon)), before);
    }
};

QTEST_MAIN(TestGridThemeManager)
#include "tst_gridthememanager.moc"
