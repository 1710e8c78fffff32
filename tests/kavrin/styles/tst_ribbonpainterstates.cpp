// Ribbon elements whose states must look apart in every look of the family:
// each row paints one element in two states and compares the pictures.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"

using namespace Kavrin;

namespace {

// -1 the office style, -2 the family style over Fusion, 0 to 3 the studio themes.
std::unique_ptr<QStyle> makeStyle(int look)
{
    if (look >= 0) {
        auto style = std::make_unique<AdobePhotoshopStyle>();
        style->setTheme(AdobePhotoshopStyle::Theme(look));
        return style;
    }
    if (look == -1)
        return std::make_unique<OfficeStyle>();
    return std::make_unique<CommonStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

QIcon swatch()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0x20, 0x70, 0xC0));
    return QIcon(pixmap);
}

const struct
{
    const char *name;
    int look;
} looks[] = { { "LightGray", 0 }, { "Gray", 1 }, { "DarkGray", 2 }, { "Black", 3 }, { "Office", -1 }, { "Common", -2 } };

enum Element { SliderButton, SystemButton, GalleryItem, GuideMarker };

QImage paint(QStyle *style, Element element, QStyle::State state)
{
    const QSize size = element == SystemButton                          ? QSize(56, 24)
                       : element == GalleryItem || element == GuideMarker ? QSize(40, 40)
                                                                          : QSize(16, 16);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPalette palette = style->standardPalette();
    if (!(state & QStyle::State_Enabled))
        palette.setCurrentColorGroup(QPalette::Disabled);
    switch (element) {
    case SliderButton: {
        QStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = state;
        option.palette = palette;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, &painter);
        break;
    }
    case SystemButton: {
        RibbonSystemButtonStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = state;
        // The button's own blue, and one text colour in every group.
        option.palette = QPalette();
        option.palette.setColor(QPalette::ButtonText, Qt::white);
        option.palette.setCurrentColorGroup(palette.currentColorGroup());
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.text = QStringLiteral("File");
        option.fontMetrics = QFontMetrics(QApplication::font());
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, &painter);
        break;
    }
    case GalleryItem: {
        RibbonGalleryItemStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = state;
        option.palette = palette;
        option.icon = swatch();
        option.margins = QMargins(8, 8, 8, 8);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, &painter);
        break;
    }
    case GuideMarker: {
        // The top marker of a single guide; the pointer over it makes it hot.
        DockMarkerStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = QStyle::State_Enabled;
        option.palette = palette;
        option.subControls = QStyle::SubControls(2);
        option.activeSubControls = (state & QStyle::State_MouseOver) ? QStyle::SubControls(2) : QStyle::SC_None;
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, &painter);
        break;
    }
    }
    return image;
}

// A selected menu item of the given element, 200 x 40, painted over ground.
QImage paintSelectedItem(QStyle *style, int element, const QColor &ground)
{
    StyleOptionMenuScrollItem option;
    option.rect = QRect(0, 0, 200, 40);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.palette = style->standardPalette();
    option.text = QStringLiteral("MMMM");
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    style->drawControl(QStyle::ControlElement(element), &option, &painter);
    return image;
}

} // namespace

class tst_RibbonPainterStates : public QObject
{
    Q_OBJECT

private slots:
    void statesDiffer_data();
    void statesDiffer();
    void selectedTextReads_data();
    void selectedTextReads();
    void selectionStandsOut_data();
    void selectionStandsOut();
};

void tst_RibbonPainterStates::statesDiffer_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    const int on = QStyle::State_Enabled;
    const int hover = on | QStyle::State_MouseOver;
    const struct
    {
        const char *name;
        Element element;
        int first;
        int second;
    } pairs[] = {
        { "slider button: hover", SliderButton, on, hover },
        { "system button: disabled", SystemButton, on, QStyle::State_None },
        { "gallery item: disabled", GalleryItem, on, QStyle::State_None },
        { "gallery item: checked", GalleryItem, hover, on | QStyle::State_On },
        { "dock guide marker: hot", GuideMarker, on, hover },
    };
    for (const auto &look : looks) {
        for (const auto &pair : pairs)
            QTest::addRow("%s, %s", look.name, pair.name) << look.look << int(pair.element) << pair.first << pair.second;
    }
}

void tst_RibbonPainterStates::statesDiffer()
{
    QFETCH(int, look);
    QFETCH(int, element);
    QFETCH(int, first);
    QFETCH(int, second);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage a = paint(style.get(), Element(element), QStyle::State(first));
    const QImage b = paint(style.get(), Element(element), QStyle::State(second));
    QVERIFY(a != b);
}

void tst_RibbonPainterStates::selectedTextReads_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("element");
    for (const auto &look : looks) {
        QTest::addRow("%s, system menu item", look.name) << look.look << int(CommonStyle::CE_RibbonSysMenuItem);
        QTest::addRow("%s, backstage menu item", look.name) << look.look << int(CommonStyle::CE_RibbonBackstageMenuItem);
    }
}

// The text of a selected menu item reads as body text on the selection.
void tst_RibbonPainterStates::selectedTextReads()
{
    QFETCH(int, look);
    QFETCH(int, element);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage image = paintSelectedItem(style.get(), element, Qt::transparent);
    const QColor fill = image.pixelColor(190, 20);
    double best = 1.0;
    for (int y = 5; y < 35; ++y) {
        for (int x = 5; x < 180; ++x)
            best = std::max(best, kvr_contrastRatio(image.pixelColor(x, y), fill));
    }
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(fill.name())));
}

void tst_RibbonPainterStates::selectionStandsOut_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("element");
    // The looks whose hot button fill is all but the menu's ground.
    for (const auto &look : looks) {
        if (look.look >= 0)
            continue;
        QTest::addRow("%s, system menu item", look.name) << look.look << int(CommonStyle::CE_RibbonSysMenuItem);
        QTest::addRow("%s, backstage menu item", look.name) << look.look << int(CommonStyle::CE_RibbonBackstageMenuItem);
    }
}

// The outline of a selected menu item stands out from the menu's ground.
void tst_RibbonPainterStates::selectionStandsOut()
{
    QFETCH(int, look);
    QFETCH(int, element);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QColor ground = style->standardPalette().color(QPalette::Window);
    const QImage image = paintSelectedItem(style.get(), element, ground);
    double best = 1.0;
    for (int y = 36; y < 40; ++y) {
        for (int x = 0; x < 200; ++x)
            best = std::max(best, kvr_contrastRatio(image.pixelColor(x, y), ground));
    }
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(ground.name())));
}

QTEST_MAIN(tst_RibbonPainterStates)
#include "tst_ribbonpainterstates.moc"
