// Ribbon elements, and the family's toggle switch, whose states must look
// apart in every look of the family: each row paints one element in two
// states and compares the pictures.

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/ImageCounts.h"
#include "common/StatesApart.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/base/BackstageButtonStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"

using namespace Kavrin;

// A widget whose meta-object name is the ribbon button's, whose parts the
// style lays out.
namespace Kavrin {
class RibbonButton : public QToolButton
{
    Q_OBJECT
};
} // namespace Kavrin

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

// An icon in the pen's colour, as the font icons of the ribbon and the studio
// draw themselves: a solid square.
class PenIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->fillRect(rect.adjusted(2, 2, -2, -2), painter->pen().color());
    }
    QIconEngine *clone() const override { return new PenIconEngine; }
};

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

// Ribbon parts a pointer or a press changes. Each is painted 4 px inside a
// picture on the window colour, as a page shows it.
enum Part { RibbonTool, ReducedGroup, OptionButton, GalleryFrame, GalleryScrollButton, GroupScrollButton,
            BackstageButton, FlatBackstageButton, CaptionPanel, RibbonTab, CustomizeButton, GalleryItemPart,
            SystemButtonPart, BackstageMenuItem, SliderButtonPart, SystemMenuItem, RecentFileItem,
            TitleBarButton, LargeRibbonTool, ToggleSwitch };

QSize partSize(Part part)
{
    switch (part) {
    case RibbonTool: return QSize(80, 22);
    case ReducedGroup: return QSize(72, 96);
    case OptionButton: return QSize(16, 16);
    case GalleryFrame: return QSize(160, 60);
    case GalleryScrollButton: return QSize(16, 20);
    case GroupScrollButton: return QSize(14, 90);
    case BackstageButton: return QSize(90, 80);
    case FlatBackstageButton: return QSize(140, 40);
    case CaptionPanel: return QSize(46, 30);
    case RibbonTab: return QSize(70, 24);
    case CustomizeButton: return QSize(16, 22);
    case GalleryItemPart: return QSize(40, 40);
    case SystemButtonPart: return QSize(56, 24);
    case BackstageMenuItem: return QSize(160, 30);
    case SliderButtonPart: return QSize(16, 16);
    case SystemMenuItem: return QSize(260, 24);
    case RecentFileItem: return QSize(220, 22);
    case TitleBarButton: return QSize(30, 30);
    case LargeRibbonTool: return QSize(56, 66);
    case ToggleSwitch: return QSize(160, 28);
    }
    return QSize();
}

// The palette the style hands the application.
QPalette lookPalette(QStyle *style)
{
    QPalette palette;
    style->polish(palette);
    return palette;
}

// The part in a state; its icon, where it has one, is the one given or a
// fixed swatch.
QImage paintPart(QStyle *style, Part part, QStyle::State state, const QIcon &icon = QIcon())
{
    const QSize size = partSize(part);
    QPalette palette = lookPalette(style);
    // As a disabled widget's option says it.
    if (!(state & QStyle::State_Enabled))
        palette.setCurrentColorGroup(QPalette::Disabled);
    QImage image(size + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(4, 4);
    const QRect rect(QPoint(), size);
    const QFont font = QApplication::font();
    painter.setFont(font);
    switch (part) {
    case RibbonTool:
    case LargeRibbonTool: {
        const bool large = part == LargeRibbonTool;
        QStyleOptionToolButton option;
        option.rect = rect;
        option.state = state | QStyle::State_AutoRaise;
        option.palette = palette;
        option.font = font;
        option.fontMetrics = QFontMetrics(font);
        option.activeSubControls = (state & QStyle::State_MouseOver) ? QStyle::SC_ToolButton : QStyle::SC_None;
        option.subControls = QStyle::SC_ToolButton;
        option.toolButtonStyle = large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;
        option.text = QStringLiteral("Copy");
        option.icon = swatch();
        option.iconSize = large ? QSize(32, 32) : QSize(16, 16);
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter);
        break;
    }
    case ReducedGroup: {
        RibbonGroupStyleOption option;
        option.rect = rect;
        option.state = state | QStyle::State_AutoRaise;
        option.palette = palette;
        option.fontMetrics = QFontMetrics(font);
        option.text = QStringLiteral("Font");
        option.icon = swatch();
        option.iconSize = QSize(16, 16);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &option, &painter);
        break;
    }
    case OptionButton:
    case CaptionPanel: {
        QStyleOptionTitleBar titleBar;
        QStyleOption plain;
        QStyleOption &option = part == CaptionPanel ? titleBar : plain;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        if (part == CaptionPanel)
            style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter);
        else
            style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonOptionButton), &option, &painter);
        break;
    }
    case GalleryFrame: {
        QStyleOptionFrame option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.features = QStyleOptionFrame::Flat;
        option.lineWidth = 1;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &option, &painter);
        break;
    }
    case GalleryScrollButton: {
        QToolButton button;
        button.setProperty("ScrollDownButtonGallery", true);
        QStyleOptionToolButton option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonGalleryButton), &option, &painter,
                                  &button);
        break;
    }
    case GroupScrollButton: {
        QStyleOptionToolButton option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.arrowType = Qt::RightArrow;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonGroupScrollButton), &option, &painter);
        break;
    }
    case FlatBackstageButton: {
        BackstageButtonStyleOption option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.font = font;
        option.fontMetrics = QFontMetrics(font);
        option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
        option.text = QStringLiteral("Protect");
        option.icon = swatch();
        option.iconSize = QSize(16, 16);
        option.flatStyle = true;
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &option, &painter);
        break;
    }
    case BackstageButton: {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setHtml(QStringLiteral("<p align=center>Share</p>"));
        BackstageButtonStyleOption option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.font = font;
        option.fontMetrics = QFontMetrics(font);
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.text = QStringLiteral("Share");
        option.document = &document;
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &option, &painter);
        break;
    }
    case SystemButtonPart: {
        RibbonSystemButtonStyleOption option;
        option.rect = rect;
        option.state = state;
        // The button's own blue with its white label, as the ribbon gives it,
        // on the look's window.
        option.palette = QPalette();
        option.palette.setColor(QPalette::Window, palette.color(QPalette::Window));
        option.palette.setColor(QPalette::ButtonText, Qt::white);
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.text = QStringLiteral("File");
        option.fontMetrics = QFontMetrics(font);
        // Held down, the button opens its menu.
        if (state & QStyle::State_Sunken)
            option.activeSubControls = QStyle::SC_ToolButtonMenu;
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, &painter);
        break;
    }
    case GalleryItemPart: {
        RibbonGalleryItemStyleOption option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.icon = icon.isNull() ? swatch() : icon;
        option.margins = QMargins(12, 12, 12, 12);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, &painter);
        break;
    }
    case ToggleSwitch: {
        // Checked is switched on.
        ToggleSwitchStyleOption option;
        option.rect = rect;
        option.state = (state & ~QStyle::State_On) | ((state & QStyle::State_On) ? QStyle::State_On : QStyle::State_Off);
        option.palette = palette;
        option.fontMetrics = QFontMetrics(font);
        option.switchSize = QSize(48, 24);
        option.subControls = 7;
        option.text = QStringLiteral("Autosave");
        option.stateText = (state & QStyle::State_On) ? QStringLiteral("On") : QStringLiteral("Off");
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter);
        break;
    }
    case SliderButtonPart: {
        QStyleOption option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, &painter);
        break;
    }
    case SystemMenuItem:
    case RecentFileItem:
    case BackstageMenuItem: {
        // The item under the pointer is the selected one; the backstage's
        // open page has the focus.
        StyleOptionMenuScrollItem option;
        option.rect = rect;
        option.state = state & ~QStyle::State_MouseOver;
        if (state & QStyle::State_MouseOver)
            option.state |= QStyle::State_Selected;
        option.palette = palette;
        option.font = font;
        option.fontMetrics = QFontMetrics(font);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.icon = !icon.isNull() && part != RecentFileItem ? icon : part == SystemMenuItem ? swatch() : QIcon();
        option.maxIconWidth = 16;
        option.text = part == SystemMenuItem ? QStringLiteral("&Close")
                      : part == RecentFileItem ? QStringLiteral("&1 landing page.vhd")
                                               : QStringLiteral("Open");
        const int element = part == SystemMenuItem ? CommonStyle::CE_RibbonSysMenuItem
                            : part == RecentFileItem ? CommonStyle::CE_RibbonSysRecentFileItem
                                                     : CommonStyle::CE_RibbonBackstageMenuItem;
        style->drawControl(QStyle::ControlElement(element), &option, &painter);
        break;
    }
    case TitleBarButton: {
        QStyleOptionTitleBar option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.icon = style->standardIcon(QStyle::SP_TitleBarCloseButton);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTitleBarButton), &option, &painter);
        break;
    }
    case CustomizeButton: {
        QStyleOption option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_ToolBarCustomizeButton), &option, &painter);
        break;
    }
    case RibbonTab: {
        RibbonOptionHeaderStyleOption option;
        option.rect = rect;
        option.state = state;
        option.palette = palette;
        option.text = QStringLiteral("&Insert");
        option.textAlignment = Qt::AlignCenter;
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, &painter);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabShapeLabel), &option, &painter);
        break;
    }
    }
    return image;
}

QRgb commonest(const QImage &image, const QRect &rect)
{
    return VHTest::commonestColor(image.copy(rect & image.rect()));
}

// The pixel of a rectangle that stands out most against a ground: a mark's
// or a glyph's ink.
QColor strongestPixel(const QImage &image, const QRect &rect, const QColor &ground)
{
    QColor ink = ground;
    double best = 1.0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = kvr_contrastRatio(pixel, ground);
            if (ratio > best) {
                best = ratio;
                ink = pixel;
            }
        }
    }
    return ink;
}

// The strongest contrast of any pixel of a rectangle against a ground.
double strongestIn(const QImage &image, const QRect &rect, const QColor &ground)
{
    return kvr_contrastRatio(strongestPixel(image, rect, ground), ground);
}

// The fill of a part: the commonest colour inside its edge.
QColor partFill(const QImage &image)
{
    return QColor::fromRgb(commonest(image, image.rect().adjusted(7, 7, -7, -7)));
}

// The part's rim: the two outermost rows and columns of its rectangle.
QList<QPoint> rimPoints(const QImage &image)
{
    QList<QPoint> points;
    const QRect r = image.rect().adjusted(4, 4, -4, -4);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (x <= r.left() + 1 || x >= r.right() - 1 || y <= r.top() + 1 || y >= r.bottom() - 1)
                points.append(QPoint(x, y));
        }
    }
    return points;
}

// The strongest contrast of the part's rim against the window around it.
double rimStrength(const QImage &image)
{
    const QColor ground = image.pixelColor(0, 0);
    double best = 1.0;
    for (const QPoint &point : rimPoints(image))
        best = std::max(best, kvr_contrastRatio(image.pixelColor(point), ground));
    return best;
}

// The strongest contrast between the rims of two pictures of a part.
double rimChange(const QImage &a, const QImage &b)
{
    double best = 1.0;
    for (const QPoint &point : rimPoints(a))
        best = std::max(best, kvr_contrastRatio(a.pixelColor(point), b.pixelColor(point)));
    return best;
}

QString describe(const QImage &a, const QImage &b)
{
    return QStringLiteral("fill %1 -> %2 (%3:1), rim %4:1 -> %5:1, rim change %6:1")
        .arg(partFill(a).name(), partFill(b).name())
        .arg(kvr_contrastRatio(partFill(a), partFill(b)), 0, 'f', 2)
        .arg(rimStrength(a), 0, 'f', 2)
        .arg(rimStrength(b), 0, 'f', 2)
        .arg(rimChange(a, b), 0, 'f', 2);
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
    void hoverShows_data();
    void hoverShows();
    void galleryFrameHoverOnPage_data();
    void galleryFrameHoverOnPage();
    void galleryInMenuHasNoFrame_data();
    void galleryInMenuHasNoFrame();
    void pressedShows_data();
    void pressedShows();
    void selectedTabStandsOut_data();
    void selectedTabStandsOut();
    void galleryCaptionReads_data();
    void galleryCaptionReads();
    void titleTextsRead_data();
    void titleTextsRead();
    void pixmapsWithoutOption_data();
    void pixmapsWithoutOption();
    void largeButtonLabelReads_data();
    void largeButtonLabelReads();
    void heldSplitPartsShareOneInk_data();
    void heldSplitPartsShareOneInk();
    void disabledGroupArrowGreys_data();
    void disabledGroupArrowGreys();
    void backstageLabelReads_data();
    void backstageLabelReads();
    void glyphsStandOut_data();
    void glyphsStandOut();
    void sliderButtonHoverShows_data();
    void sliderButtonHoverShows();
    void systemButtonHoverShows_data();
    void systemButtonHoverShows();
    void partStatesApart_data();
    void partStatesApart();
    void splitHalvesApart_data();
    void splitHalvesApart();
    void ribbonButtonStatesApart_data();
    void ribbonButtonStatesApart();
    void optionButtonRimOnFill_data();
    void optionButtonRimOnFill();
    void backstageButtonRimOnFill_data();
    void backstageButtonRimOnFill();
    void reducedGroupLongCaption_data();
    void reducedGroupLongCaption();
    void galleryCheckedApartFromPressed_data();
    void galleryCheckedApartFromPressed();
    void penIconsRead_data();
    void penIconsRead();
    void disabledSystemButtonDims_data();
    void disabledSystemButtonDims();
    void groupSeparatorAndCaption_data();
    void groupSeparatorAndCaption();
    void compactTabLabel_data();
    void compactTabLabel();
    void minimizedBarLineShows_data();
    void minimizedBarLineShows();
    void smallButtonIconClearOfRim_data();
    void smallButtonIconClearOfRim();
    void contextTabBar_data();
    void contextTabBar();
    void disabledScrollArrowShows_data();
    void disabledScrollArrowShows();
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

void tst_RibbonPainterStates::hoverShows_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    const struct
    {
        const char *name;
        Part part;
    } parts[] = { { "ribbon tool", RibbonTool },       { "reduced group", ReducedGroup },
                  { "option button", OptionButton },   { "gallery frame", GalleryFrame },
                  { "gallery scroll button", GalleryScrollButton }, { "backstage button", BackstageButton },
                  { "flat backstage button", FlatBackstageButton }, { "ribbon tab", RibbonTab },
                  { "customize button", CustomizeButton } };
    for (const auto &look : looks) {
        for (const auto &part : parts)
            QTest::addRow("%s, %s", look.name, part.name) << look.look << int(part.part);
    }
}

// Under the pointer a part shows it: its fill changes by 1.3:1, or a rim
// at 3:1 against the window comes that stands apart from the one at rest;
// and it never grows fainter than at rest.
void tst_RibbonPainterStates::hoverShows()
{
    QFETCH(int, look);
    QFETCH(int, part);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage normal = paintPart(style.get(), Part(part), QStyle::State_Enabled);
    const QImage hover = paintPart(style.get(), Part(part), QStyle::State_Enabled | QStyle::State_MouseOver);
    const double fill = kvr_contrastRatio(partFill(normal), partFill(hover));
    const bool rim = rimStrength(hover) >= 3.0 && rimChange(normal, hover) >= 1.5;
    QVERIFY2(fill >= 1.3 || rim, qPrintable(describe(normal, hover)));
    QVERIFY2(rimStrength(hover) >= rimStrength(normal) - 0.01, qPrintable(describe(normal, hover)));
}

void tst_RibbonPainterStates::galleryFrameHoverOnPage_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("hover");
    for (const auto &look : looks) {
        QTest::addRow("%s", look.name) << look.look << false << true;
        QTest::addRow("%s, rest", look.name) << look.look << false << false;
    }
    QTest::addRow("Common, dark page") << -2 << true << true;
    QTest::addRow("Common, dark page, rest") << -2 << true << false;
}

// A ribbon page is painted in the palette's Button, which a palette may set
// apart from its Window: a gallery's frame, the border a user must find,
// stands 3:1 from that page at rest and hovered, and hovered it is a state
// apart from the one at rest.
void tst_RibbonPainterStates::galleryFrameHoverOnPage()
{
    QFETCH(int, look);
    QFETCH(bool, dark);
    QFETCH(bool, hover);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    QPalette palette = lookPalette(style.get());
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
        palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
        palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
        palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    }
    const QColor page = palette.color(QPalette::Button);
    const auto paintFrame = [&](bool hot) {
        QStyleOptionFrame option;
        option.rect = QRect(4, 4, 160, 60);
        option.state = hot ? QStyle::State_Enabled | QStyle::State_MouseOver : QStyle::State_Enabled;
        option.palette = palette;
        option.features = QStyleOptionFrame::Flat;
        option.lineWidth = 1;
        QImage image(168, 68, QImage::Format_ARGB32_Premultiplied);
        image.fill(page);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &option, &painter);
        return image;
    };
    const QImage image = paintFrame(hover);
    const double edge = strongestIn(image, QRect(4, 10, 1, 48), page);
    QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("%1:1 %2 on %3").arg(edge).arg(image.pixelColor(4, 30).name(), page.name())));
    if (!hover)
        return;
    // Hovered, the frame is a state apart from the resting one, not a hue
    // (1.0-1.4:1 it was), or the face is.
    const QImage rest = paintFrame(false);
    const double rim = kvr_contrastRatio(image.pixelColor(4, 30), rest.pixelColor(4, 30));
    const double face = kvr_contrastRatio(image.pixelColor(84, 34), rest.pixelColor(84, 34));
    QVERIFY2(rim >= 1.5 || face >= 1.5,
             qPrintable(QStringLiteral("rim %1 from %2 (%3:1), face %4 from %5 (%6:1)")
                            .arg(image.pixelColor(4, 30).name(), rest.pixelColor(4, 30).name())
                            .arg(rim, 0, 'f', 2)
                            .arg(image.pixelColor(84, 34).name(), rest.pixelColor(84, 34).name())
                            .arg(face, 0, 'f', 2)));
}

void tst_RibbonPainterStates::galleryInMenuHasNoFrame_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : looks)
        QTest::addRow("%s", look.name) << look.look;
}

// A gallery a menu holds lies flat in it: its edge is its ground.
void tst_RibbonPainterStates::galleryInMenuHasNoFrame()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    QMenu menu;
    QWidget gallery(&menu);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 160, 60);
    option.state = QStyle::State_Enabled;
    option.palette = lookPalette(style.get());
    option.features = QStyleOptionFrame::Flat;
    option.lineWidth = 1;
    QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &option, &painter, &gallery);
    }
    const QColor ground = image.pixelColor(80, 30);
    for (const QPoint edge : { QPoint(0, 30), QPoint(159, 30), QPoint(80, 0), QPoint(80, 59) })
        QVERIFY2(image.pixelColor(edge) == ground,
                 qPrintable(QStringLiteral("%1 at (%2, %3) on ground %4")
                                .arg(image.pixelColor(edge).name())
                                .arg(edge.x())
                                .arg(edge.y())
                                .arg(ground.name())));
}

void tst_RibbonPainterStates::pressedShows_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    const struct
    {
        const char *name;
        Part part;
    } parts[] = { { "ribbon tool", RibbonTool },
                  { "backstage button", BackstageButton },
                  { "gallery item", GalleryItemPart },
                  { "caption panel", CaptionPanel },
                  { "group scroll button", GroupScrollButton },
                  { "gallery scroll button", GalleryScrollButton } };
    for (const auto &look : looks) {
        for (const auto &part : parts) {
            // The studio themes' caption buttons are their title bar's own.
            if (part.part == CaptionPanel && look.look >= 0)
                continue;
            QTest::addRow("%s, %s", look.name, part.name) << look.look << int(part.part);
        }
    }
}

// A pressed part keeps the highlight it had under the pointer, a shade of
// its own: its fill stands 1.3:1 from the one at rest and 1.2:1 from the
// hovered one, its rim is not lost, and where a rim told the hover, the
// press keeps it.
void tst_RibbonPainterStates::pressedShows()
{
    QFETCH(int, look);
    QFETCH(int, part);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QStyle::State hot = QStyle::State_Enabled | QStyle::State_MouseOver;
    const QImage normal = paintPart(style.get(), Part(part), QStyle::State_Enabled);
    const QImage hover = paintPart(style.get(), Part(part), hot);
    const QImage pressed = paintPart(style.get(), Part(part), hot | QStyle::State_Sunken);
    QVERIFY2(kvr_contrastRatio(partFill(normal), partFill(pressed)) >= 1.3, qPrintable(describe(normal, pressed)));
    QVERIFY2(kvr_contrastRatio(partFill(hover), partFill(pressed)) >= 1.2, qPrintable(describe(hover, pressed)));
    QVERIFY2(rimStrength(pressed) >= std::min(rimStrength(normal), 3.0) - 0.01, qPrintable(describe(normal, pressed)));
    if (kvr_contrastRatio(partFill(normal), partFill(hover)) < 1.3)
        QVERIFY2(rimStrength(pressed) >= std::min(rimStrength(hover), 3.0) - 0.01, qPrintable(describe(hover, pressed)));
    // A button that stays checked keeps a mark of its own, apart from a press
    // and from a button at rest.
    if (part == RibbonTool || part == BackstageButton) {
        const QImage checked = paintPart(style.get(), Part(part), QStyle::State_Enabled | QStyle::State_On);
        QVERIFY2(rimChange(pressed, checked) >= 1.5, qPrintable(describe(pressed, checked)));
        QVERIFY2(rimStrength(checked) >= 3.0 && rimChange(normal, checked) >= 1.5, qPrintable(describe(normal, checked)));
    }
}

void tst_RibbonPainterStates::selectedTabStandsOut_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("contextual");
    for (const auto &look : looks) {
        QTest::addRow("%s, plain", look.name) << look.look << false;
        QTest::addRow("%s, contextual", look.name) << look.look << true;
    }
}

// The open page's tab is outlined at 3:1 against the tab row, a contextual
// one too, in its context's hue.
void tst_RibbonPainterStates::selectedTabStandsOut()
{
    QFETCH(int, look);
    QFETCH(bool, contextual);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    RibbonOptionHeaderStyleOption option;
    option.rect = QRect(4, 4, 70, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.palette = lookPalette(style.get());
    if (contextual)
        option.contextColor = CommonStyle::contextColorToColor(ContextColorBlue);
    const QColor row = option.palette.color(QPalette::Window);
    QImage image(78, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(row);
    {
        QPainter painter(&image);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, &painter);
    }
    const double best = strongestIn(image, QRect(4, 10, 1, 10), row);
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1 %2 on %3").arg(best).arg(image.pixelColor(4, 15).name(), row.name())));
    // A hovered tab shows itself, yet less than the open page's, which
    // carries the accent along its top in every look,
    if (!contextual) {
        QCOMPARE(image.pixelColor(39, 6).name(), option.palette.color(QPalette::Highlight).name());
        const QImage hover = paintPart(style.get(), RibbonTab, QStyle::State_Enabled | QStyle::State_MouseOver);
        const double hovered = strongestIn(hover, QRect(4, 10, 1, 10), row);
        QVERIFY2(hovered < best, qPrintable(QStringLiteral("hovered %1:1, selected %2:1").arg(hovered).arg(best)));
        // never lighter than the row, which the open tab joined to a light
        // page is (Gray's hovered tab was a bright box beside it),
        const QColor fill = partFill(hover);
        QVERIFY2(kvr_contrastRatio(fill, Qt::black) <= kvr_contrastRatio(row, Qt::black),
                 qPrintable(fill.name() + QStringLiteral(" on ") + row.name()));
        // and its name still reads on its fill.
        const QRect name = hover.rect().adjusted(8, 8, -8, -8);
        const double reads = strongestIn(hover, name, fill);
        QVERIFY2(reads >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(reads).arg(fill.name())));
    }
}

void tst_RibbonPainterStates::galleryCaptionReads_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : looks)
        QTest::addRow("%s", look.name) << look.look;
}

// A gallery's group caption ("Theme Colors") reads as body text on its strip.
void tst_RibbonPainterStates::galleryCaptionReads()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    RibbonGalleryItemStyleOption option;
    option.rect = QRect(0, 0, 160, 24);
    option.state = QStyle::State_Enabled;
    option.palette = lookPalette(style.get());
    option.separator = true;
    option.text = QStringLiteral("Theme Colors");
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, &painter);
    }
    const QRect caption(0, 2, 120, 18);
    const QColor ground = QColor::fromRgb(commonest(image, caption));
    const double best = strongestIn(image, caption, ground);
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(ground.name())));
}

void tst_RibbonPainterStates::titleTextsRead_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("context");
    for (const auto &look : looks) {
        for (int context = ContextColorGreen; context <= ContextColorOrange; ++context)
            QTest::addRow("%s, context %d", look.name, context) << look.look << context;
    }
}

// The title bar's texts read as body text on what they lie on: a context
// header's title on its colour, a hovered caption button's label on the
// highlight.
void tst_RibbonPainterStates::titleTextsRead()
{
    QFETCH(int, look);
    QFETCH(int, context);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    TitleBarStyleOption title;
    title.rect = QRect(0, 0, 200, 30);
    title.state = QStyle::State_Enabled;
    title.palette = palette;
    title.titleFont = QApplication::font();
    title.mdiTitleFont = QApplication::font();
    title.leftRect = QRect(0, 0, 100, 30);
    title.textRect = QRect(100, 0, 100, 30);
    const QColor header = CommonStyle::contextColorToColor(ContextColor(context));
    title.contextData.append({ QRect(0, 0, 100, 30), QStringLiteral("Table Tools"), header, QColor() });
    QImage image(title.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonTitleBarWidget), &title, &painter);
    }
    const double onHeader = strongestIn(image, QRect(0, 0, 100, 30), header);
    QVERIFY2(onHeader >= 4.5, qPrintable(QStringLiteral("header %1:1 on %2").arg(onHeader).arg(header.name())));

    QStyleOptionTitleBar button;
    button.rect = QRect(0, 0, 80, 30);
    button.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    button.palette = palette;
    button.text = QStringLiteral("Help");
    QImage hovered(button.rect.size(), QImage::Format_ARGB32_Premultiplied);
    hovered.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&hovered);
        painter.setFont(QApplication::font());
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTitleBarButton), &button, &painter);
    }
    const QColor fill = hovered.pixelColor(2, 2);
    const double onFill = strongestIn(hovered, QRect(30, 3, 48, 24), fill);
    QVERIFY2(onFill >= 4.5, qPrintable(QStringLiteral("caption button %1:1 on %2").arg(onFill).arg(fill.name())));
}

void tst_RibbonPainterStates::pixmapsWithoutOption_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("pixmap");
    const struct
    {
        const char *name;
        QStyle::StandardPixmap pixmap;
    } pixmaps[] = { { "popup menu", QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu) },
                    { "group option", QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption) },
                    { "shaded arrow up", QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowUp) },
                    { "shaded arrow down", QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowDown) },
                    { "arrow up", QStyle::SP_ArrowUp },
                    { "arrow down", QStyle::SP_ArrowDown },
                    { "dock pin", QStyle::StandardPixmap(CommonStyle::SP_DockAutoHidePin) },
                    { "dock pinned", QStyle::StandardPixmap(CommonStyle::SP_DockAutoHidePinned) },
                    { "navigation back", QStyle::StandardPixmap(CommonStyle::SP_NavigationBack) },
                    { "title bar minimise", QStyle::SP_TitleBarMinButton },
                    { "title bar maximise", QStyle::SP_TitleBarMaxButton },
                    { "title bar close", QStyle::SP_TitleBarCloseButton },
                    { "title bar restore", QStyle::SP_TitleBarNormalButton },
                    { "title bar help", QStyle::SP_TitleBarContextHelpButton } };
    for (const auto &look : looks) {
        for (const auto &pixmap : pixmaps)
            QTest::addRow("%s, %s", look.name, pixmap.name) << look.look << int(pixmap.pixmap);
    }
}

// A ribbon pixmap, an arrow or a dock, navigation or caption glyph asked for
// without an option is the enabled one, not its disabled grey.
void tst_RibbonPainterStates::pixmapsWithoutOption()
{
    QFETCH(int, look);
    QFETCH(int, pixmap);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    QStyleOption enabled;
    enabled.state = QStyle::State_Enabled;
    enabled.palette = lookPalette(style.get());
    enabled.palette.setColor(QPalette::Window, Qt::white);
    // The arrows take their ink from the text; without an option it is black.
    enabled.palette.setColor(QPalette::WindowText, Qt::black);
    const QImage plain = style->standardPixmap(QStyle::StandardPixmap(pixmap), nullptr).toImage();
    const QImage normal = style->standardPixmap(QStyle::StandardPixmap(pixmap), &enabled).toImage();
    QVERIFY(!normal.isNull());
    QCOMPARE(plain, normal);
}

namespace {

// A split button with a symbol drawn in the label's pen, as the ribbon's
// commands show theirs: a large one's label under its icon on the menu part,
// a small one's beside its icon on the main part.
struct SplitButton
{
    SplitButton(QStyle *style, bool large, int state, int active)
    {
        const QPalette palette = lookPalette(style);
        option.rect = large ? QRect(0, 0, 56, 66) : QRect(0, 0, 100, 22);
        option.state = QStyle::State(state) | QStyle::State_AutoRaise;
        option.palette = palette;
        option.font = QApplication::font();
        option.fontMetrics = QFontMetrics(option.font);
        option.activeSubControls = QStyle::SubControls(active);
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu;
        option.toolButtonStyle = large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;
        option.text = QStringLiteral("MMMM");
        option.icon = SegoeMDL2Font::icon(SegoeMDL2Font::Document);
        option.iconSize = large ? QSize(32, 32) : QSize(16, 16);
        button.setProperty("wordWrap", true);
        button.resize(option.rect.size());
        image = QImage(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(palette.color(QPalette::Window));
        QPainter painter(&image);
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter, &button);
    }

    QStyleOptionToolButton option;
    RibbonButton button;
    QImage image;
};

} // namespace

void tst_RibbonPainterStates::largeButtonLabelReads_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    const int on = QStyle::State_Enabled;
    const int hot = on | QStyle::State_MouseOver;
    const struct
    {
        const char *name;
        int state;
        int active;
    } states[] = { { "normal", on, QStyle::SC_None },
                   { "hover", hot, QStyle::SC_ToolButton },
                   { "hover menu", hot, QStyle::SC_ToolButtonMenu },
                   { "pressed", hot | QStyle::State_Sunken, QStyle::SC_ToolButton },
                   { "pressed menu", hot | QStyle::State_Sunken, QStyle::SC_ToolButtonMenu },
                   { "checked", on | QStyle::State_On, QStyle::SC_None } };
    for (const auto &look : looks) {
        for (const bool large : { true, false }) {
            for (const auto &state : states)
                QTest::addRow("%s, %s, %s", look.name, large ? "large" : "small", state.name)
                    << look.look << large << state.state << state.active;
        }
    }
}

// A split button's label reads as body text on whatever the part it lies on
// shows in each state: a large one's under its icon on the menu part, a
// small one's beside its icon on the main part; an icon drawn in the
// label's pen stands out as a mark on the main part.
void tst_RibbonPainterStates::largeButtonLabelReads()
{
    QFETCH(int, look);
    QFETCH(bool, large);
    QFETCH(int, state);
    QFETCH(int, active);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    SplitButton split(style.get(), large, state, active);
    const QStyleOptionToolButton &option = split.option;
    const QImage &image = split.image;
    RibbonButton &button = split.button;
    const QRect menu = style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option,
                                             QStyle::SC_ToolButtonMenu, &button);
    QVERIFY(menu.isValid());
    // The label's line: the menu part's top row of text, or the main part
    // right of the icon, clear of the edges.
    const QRect line = large ? QRect(menu.left() + 3, menu.top() + 2, menu.width() - 6, option.fontMetrics.height() - 2)
                             : QRect(24, 3, menu.left() - 28, 16);
    const QColor ground = QColor::fromRgb(commonest(image, line));
    const double best = strongestIn(image, line, ground);
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(ground.name())));

    // The icon stands out at 3:1 on what the main part shows.
    const QRect main = style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option,
                                             QStyle::SC_ToolButton, &button);
    const QRect iconArea = large ? main.adjusted(3, 3, -3, -3) : QRect(3, 3, 16, 16);
    const QColor iconGround = QColor::fromRgb(commonest(image, iconArea));
    const double icon = strongestIn(image, iconArea, iconGround);
    QVERIFY2(icon >= 3.0, qPrintable(QStringLiteral("icon %1:1 on %2").arg(icon).arg(iconGround.name())));

    // The arrow: alone on a small button's menu part, under a large one's label.
    const int lineHeight = option.fontMetrics.height();
    const QRect arrowArea = large ? QRect(menu.left() + 3, menu.top() + lineHeight, menu.width() - 6, lineHeight)
                                  : menu.adjusted(2, 2, -2, -2);
    const QColor arrowGround = QColor::fromRgb(commonest(image, arrowArea));
    if (!large) {
        const double arrow = strongestIn(image, arrowArea, arrowGround);
        QVERIFY2(arrow >= 3.0, qPrintable(QStringLiteral("arrow %1:1 on %2").arg(arrow).arg(arrowGround.name())));
    }

    // Icon, label and arrow lying on one fill take one ink (a pressed menu
    // part lit the whole button, and a black icon and label sat there beside
    // a white arrow). A small icon's thin strokes never reach their full ink;
    // the family looks' arrow is their base style's own grey picture.
    if (look < 0)
        return;
    const struct
    {
        const char *name;
        QColor ground;
        QColor ink;
    } marks[] = { { "icon", iconGround, strongestPixel(image, iconArea, iconGround) },
                  { "label", ground, strongestPixel(image, line, ground) },
                  { "arrow", arrowGround, strongestPixel(image, arrowArea, arrowGround) } };
    for (const auto &a : marks) {
        for (const auto &b : marks) {
            if (&a >= &b || a.ground != b.ground || (!large && &a == &marks[0]))
                continue;
            const double apart = kvr_contrastRatio(a.ink, b.ink);
            QVERIFY2(apart < 1.25, qPrintable(QStringLiteral("%1 %2 and %3 %4 on %5 (%6:1 apart)")
                                                  .arg(QLatin1String(a.name), a.ink.name(), QLatin1String(b.name),
                                                       b.ink.name(), a.ground.name())
                                                  .arg(apart, 0, 'f', 2)));
        }
    }
}

void tst_RibbonPainterStates::heldSplitPartsShareOneInk_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("large");
    for (const auto &look : looks) {
        QTest::addRow("%s, large", look.name) << look.look << true;
        QTest::addRow("%s, small", look.name) << look.look << false;
    }
}

// Whichever part of a split button is held, what lies on its main part (a
// large one's icon, a small one's label) takes one ink, and the hover before
// the press had it too: a held main part took the pale text where a held
// menu part took black.
void tst_RibbonPainterStates::heldSplitPartsShareOneInk()
{
    QFETCH(int, look);
    QFETCH(bool, large);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const int hot = QStyle::State_Enabled | QStyle::State_MouseOver;
    const struct
    {
        const char *name;
        int state;
        int active;
    } states[] = { { "held main", hot | QStyle::State_Sunken, QStyle::SC_ToolButton },
                   { "held menu", hot | QStyle::State_Sunken, QStyle::SC_ToolButtonMenu },
                   { "hovered main", hot, QStyle::SC_ToolButton } };
    QStringList inks;
    for (const auto &state : states) {
        SplitButton split(style.get(), large, state.state, state.active);
        const QRect main = style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &split.option,
                                                 QStyle::SC_ToolButton, &split.button);
        const QRect menu = style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &split.option,
                                                 QStyle::SC_ToolButtonMenu, &split.button);
        const QRect marks = large ? main.adjusted(3, 3, -3, -3) : QRect(24, 3, menu.left() - 28, 16);
        const QColor ground = QColor::fromRgb(commonest(split.image, marks));
        inks.append(QStringLiteral("%1 %2 on %3").arg(QLatin1String(state.name),
                                                     strongestPixel(split.image, marks, ground).name(), ground.name()));
    }
    const auto ink = [](const QString &line) { return line.section(QLatin1Char(' '), 2, 2); };
    QVERIFY2(ink(inks[0]) == ink(inks[1]) && ink(inks[0]) == ink(inks[2]), qPrintable(inks.join(QStringLiteral("; "))));
}

void tst_RibbonPainterStates::disabledGroupArrowGreys_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : looks)
        QTest::addRow("%s", look.name) << look.look;
}

// A disabled reduced group's arrow greys with its caption: it stands out
// less than an enabled one's.
void tst_RibbonPainterStates::disabledGroupArrowGreys()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const auto arrowStrength = [&](QStyle::State state) {
        QPalette palette = lookPalette(style.get());
        if (!(state & QStyle::State_Enabled))
            palette.setCurrentColorGroup(QPalette::Disabled);
        RibbonGroupStyleOption option;
        option.rect = QRect(0, 0, 72, 96);
        option.state = state;
        option.palette = palette;
        option.fontMetrics = QFontMetrics(QApplication::font());
        option.text = QStringLiteral("Font");
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(palette.color(QPalette::Window));
        {
            QPainter painter(&image);
            painter.setFont(QApplication::font());
            style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &option, &painter);
        }
        // Below the one-line caption, in the middle: the arrow alone.
        const int top = 4 * 6 + option.fontMetrics.height() + 2;
        const QRect area(24, top, 24, 12);
        const QColor ground = QColor::fromRgb(commonest(image, area));
        const double best = strongestIn(image, area, ground);
        return best;
    };
    const double enabled = arrowStrength(QStyle::State_Enabled);
    const double disabled = arrowStrength(QStyle::State_None);
    QVERIFY2(enabled >= 3.0, qPrintable(QString::number(enabled)));
    QVERIFY2(disabled < enabled - 0.5, qPrintable(QStringLiteral("%1 %2").arg(disabled).arg(enabled)));
}

void tst_RibbonPainterStates::backstageLabelReads_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("state");
    const int on = QStyle::State_Enabled;
    for (const auto &look : looks) {
        for (const Part part : { BackstageButton, FlatBackstageButton }) {
            const char *name = part == BackstageButton ? "text only" : "flat";
            QTest::addRow("%s, %s, normal", look.name, name) << look.look << int(part) << on;
            QTest::addRow("%s, %s, hover", look.name, name) << look.look << int(part) << (on | QStyle::State_MouseOver);
            QTest::addRow("%s, %s, checked", look.name, name) << look.look << int(part) << (on | QStyle::State_On);
        }
    }
}

// A backstage button's label reads as body text on its fill in each state.
void tst_RibbonPainterStates::backstageLabelReads()
{
    QFETCH(int, look);
    QFETCH(int, part);
    QFETCH(int, state);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage image = paintPart(style.get(), Part(part), QStyle::State(state));
    const QColor fill = partFill(image);
    // Right of a flat button's icon: the label alone.
    const QRect inside = image.rect().adjusted(Part(part) == FlatBackstageButton ? 32 : 8, 8, -8, -8);
    const double best = strongestIn(image, inside, fill);
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(fill.name())));
}

void tst_RibbonPainterStates::glyphsStandOut_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("state");
    const int on = QStyle::State_Enabled;
    const int hot = on | QStyle::State_MouseOver;
    for (const auto &look : looks) {
        for (const Part part : { GalleryScrollButton, OptionButton, CustomizeButton }) {
            const char *name = part == GalleryScrollButton ? "gallery scroll button"
                               : part == OptionButton      ? "option button"
                                                           : "customize button";
            QTest::addRow("%s, %s, normal", look.name, name) << look.look << int(part) << on;
            QTest::addRow("%s, %s, hover", look.name, name) << look.look << int(part) << hot;
            QTest::addRow("%s, %s, pressed", look.name, name) << look.look << int(part) << (hot | QStyle::State_Sunken);
        }
    }
}

// The small glyphs of gallery scroll buttons, option buttons and the quick
// access bar's customize button stand out at 3:1 on what lies under them,
// the highlight too.
void tst_RibbonPainterStates::glyphsStandOut()
{
    QFETCH(int, look);
    QFETCH(int, part);
    QFETCH(int, state);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage image = paintPart(style.get(), Part(part), QStyle::State(state));
    const QRect inside = image.rect().adjusted(6, 6, -6, -6);
    const QColor ground = QColor::fromRgb(commonest(image, inside));
    const double best = strongestIn(image, inside, ground);
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(ground.name())));
}

void tst_RibbonPainterStates::sliderButtonHoverShows_data()
{
    QTest::addColumn<int>("look");
    for (const auto &look : looks)
        QTest::addRow("%s", look.name) << look.look;
}

// The zoom slider's plus shows the pointer (its ink turned to the highlight
// grew fainter, 9.8:1 to 3:1 on a dark window): the button is told from the
// one at rest, and its ink reads on what lies under it at least as well as
// at rest, or as body text.
void tst_RibbonPainterStates::sliderButtonHoverShows()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    const QColor window = palette.color(QPalette::Window);
    const auto paintButton = [&](QStyle::State state) {
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(window);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = image.rect();
        option.state = state;
        option.palette = palette;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, &painter);
        return image;
    };
    const QImage rest = paintButton(QStyle::State_Enabled);
    const QImage hover = paintButton(QStyle::State_Enabled | QStyle::State_MouseOver);
    const VHTest::StatesApart apart = VHTest::statesApart(rest, hover);
    QVERIFY2(apart.apart(), qPrintable(apart.describe()));
    const QPoint centre = rest.rect().center();
    const double atRest = kvr_contrastRatio(rest.pixelColor(centre), rest.pixelColor(2, 2));
    const double hovered = kvr_contrastRatio(hover.pixelColor(centre), hover.pixelColor(2, 2));
    QVERIFY2(hovered >= std::min(atRest, 4.5) - 0.01,
             qPrintable(QStringLiteral("%1:1 at rest, %2:1 hovered on %3")
                            .arg(atRest)
                            .arg(hovered)
                            .arg(hover.pixelColor(2, 2).name())));
}

void tst_RibbonPainterStates::systemButtonHoverShows_data()
{
    sliderButtonHoverShows_data();
}

// The File button's own colour changes by 1.3:1 under the pointer (1.26:1
// before), its label still reading on it.
void tst_RibbonPainterStates::systemButtonHoverShows()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage normal = paintPart(style.get(), SystemButtonPart, QStyle::State_Enabled);
    const QImage hover = paintPart(style.get(), SystemButtonPart, QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY2(kvr_contrastRatio(partFill(normal), partFill(hover)) >= 1.3, qPrintable(describe(normal, hover)));
    const double label = strongestIn(hover, hover.rect().adjusted(6, 6, -6, -6), partFill(hover));
    QVERIFY2(label >= 4.5, qPrintable(QString::number(label)));
}

void tst_RibbonPainterStates::partStatesApart_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("neighbour");
    const int on = QStyle::State_Enabled;
    const int hover = on | QStyle::State_MouseOver;
    const int pressed = hover | QStyle::State_Sunken;
    const int checked = on | QStyle::State_On;
    const int focus = on | QStyle::State_HasFocus;
    const int off = QStyle::State_None;
    const int selected = on | QStyle::State_Selected;
    enum Has { Hover = 1, Press = 2, Check = 4, Disable = 8, Focus = 16, Select = 32 };
    const struct
    {
        const char *name;
        Part part;
        int has;
    } parts[] = {
        { "ribbon tool", RibbonTool, Hover | Press | Check | Disable },
        { "large ribbon tool", LargeRibbonTool, Hover | Press | Check | Disable },
        { "toggle switch", ToggleSwitch, Hover | Press | Check | Disable },
        { "reduced group", ReducedGroup, Hover | Press | Disable },
        { "option button", OptionButton, Hover | Press },
        { "gallery frame", GalleryFrame, Hover },
        { "gallery scroll button", GalleryScrollButton, Hover | Press },
        { "group scroll button", GroupScrollButton, Hover | Press | Disable },
        { "backstage button", BackstageButton, Hover | Press | Check },
        { "flat backstage button", FlatBackstageButton, Hover | Press | Check },
        { "ribbon tab", RibbonTab, Hover | Select | Disable },
        { "customize button", CustomizeButton, Hover | Press },
        { "gallery item", GalleryItemPart, Hover | Press | Check | Disable },
        { "system button", SystemButtonPart, Hover | Press | Disable },
        { "backstage menu item", BackstageMenuItem, Hover | Focus },
        { "slider button", SliderButtonPart, Hover | Disable },
        { "system menu item", SystemMenuItem, Hover | Disable },
        { "recent file", RecentFileItem, Hover },
        { "title bar button", TitleBarButton, Hover },
    };
    const struct
    {
        const char *name;
        int needs;
        int state;
        int neighbour;
    } pairs[] = {
        { "hover / normal", Hover, hover, on },
        { "pressed / hover", Press, pressed, hover },
        { "pressed / normal", Press, pressed, on },
        { "checked / normal", Check, checked, on },
        { "checked / hover", Check, checked, hover },
        { "checked / pressed", Check | Press, checked, pressed },
        { "disabled / normal", Disable, off, on },
        { "focus / normal", Focus, focus, on },
        { "focus / hover", Focus, focus, hover },
        { "selected / normal", Select, selected, on },
        { "selected / hover", Select | Hover, selected, hover },
    };
    for (const auto &look : looks) {
        for (const auto &part : parts) {
            for (const auto &pair : pairs) {
                if ((part.has & pair.needs) == pair.needs)
                    QTest::addRow("%s, %s, %s", look.name, part.name, pair.name)
                        << look.look << int(part.part) << pair.state << pair.neighbour;
            }
        }
    }
}

// Each state of a ribbon part is told from the states a user moves between,
// in every look: a mark changes 3:1 or a fill 1.5:1.
void tst_RibbonPainterStates::partStatesApart()
{
    QFETCH(int, look);
    QFETCH(int, part);
    QFETCH(int, state);
    QFETCH(int, neighbour);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage a = paintPart(style.get(), Part(part), QStyle::State(state));
    const QImage b = paintPart(style.get(), Part(part), QStyle::State(neighbour));
    const VHTest::StatesApart result = VHTest::statesApart(a, b);
    QVERIFY2(result.apart(), qPrintable(result.describe()));
}

void tst_RibbonPainterStates::splitHalvesApart_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("large");
    for (const auto &look : looks) {
        QTest::addRow("%s, large", look.name) << look.look << true;
        QTest::addRow("%s, small", look.name) << look.look << false;
    }
}

// Under the pointer a split button shows which of its halves a click runs:
// the hot half is told from the same half when the other one is hot.
void tst_RibbonPainterStates::splitHalvesApart()
{
    QFETCH(int, look);
    QFETCH(bool, large);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    RibbonButton button;
    const auto paintHot = [&](QStyle::SubControl hot, QRect *main, QRect *menu,
                              QStyle::State state = QStyle::State_MouseOver) {
        QStyleOptionToolButton option;
        option.rect = large ? QRect(0, 0, 56, 66) : QRect(0, 0, 100, 22);
        option.state = QStyle::State_Enabled | state | QStyle::State_AutoRaise;
        option.palette = palette;
        option.font = QApplication::font();
        option.fontMetrics = QFontMetrics(option.font);
        option.activeSubControls = hot;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu;
        option.toolButtonStyle = large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;
        option.text = QStringLiteral("MMMM");
        option.icon = swatch();
        option.iconSize = large ? QSize(32, 32) : QSize(16, 16);
        button.resize(option.rect.size());
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(palette.color(QPalette::Window));
        QPainter painter(&image);
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter, &button);
        const auto cc = QStyle::ComplexControl(CommonStyle::CC_RibbonButton);
        *main = style->subControlRect(cc, &option, QStyle::SC_ToolButton, &button);
        *menu = style->subControlRect(cc, &option, QStyle::SC_ToolButtonMenu, &button);
        return image;
    };
    QRect main, menu;
    const QImage mainHot = paintHot(QStyle::SC_ToolButton, &main, &menu);
    const QImage menuHot = paintHot(QStyle::SC_ToolButtonMenu, &main, &menu);
    // Each half away from the divider, which moves a pixel with the hot
    // half and so changes whatever the halves show.
    const QRect away[] = { large ? main.adjusted(0, 0, 0, -2) : main.adjusted(0, 0, -2, 0),
                           large ? menu.adjusted(0, 2, 0, 0) : menu.adjusted(2, 0, 0, 0) };
    for (const QRect &half : away) {
        const VHTest::StatesApart result =
            VHTest::statesApart(mainHot.copy(half), menuHot.copy(half), palette.color(QPalette::Window));
        QVERIFY2(result.apart(), qPrintable(result.describe()));
    }
    // A checked button away from the pointer does not show its menu part
    // as if the pointer were over it.
    const QImage checked = paintHot(QStyle::SC_None, &main, &menu, QStyle::State_On);
    const VHTest::StatesApart result = VHTest::statesApart(checked.copy(menu), menuHot.copy(menu));
    QVERIFY2(result.apart(), qPrintable(QStringLiteral("checked against a hot menu part: ") + result.describe()));
}

namespace {

// The ribbon's buttons as a page shows them: a large split button with its
// label under the icon, a small split one and a text-only one (the plain
// one is the ribbon tool part above).
enum RibbonButtonKind { LargeSplit, SmallSplit, TextButton };

QImage paintRibbonButton(QStyle *style, RibbonButtonKind kind, QStyle::State state, QStyle::SubControls active)
{
    const QPalette palette = lookPalette(style);
    const QSize size = kind == LargeSplit ? QSize(56, 66) : kind == TextButton ? QSize(60, 22) : QSize(80, 22);
    RibbonButton button;
    button.resize(size);
    QStyleOptionToolButton option;
    option.rect = QRect(QPoint(), size);
    option.state = state | QStyle::State_AutoRaise;
    option.palette = palette;
    if (!(state & QStyle::State_Enabled))
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.activeSubControls = active;
    option.subControls = QStyle::SC_ToolButton;
    if (kind == LargeSplit || kind == SmallSplit) {
        option.subControls |= QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu;
    }
    option.toolButtonStyle = kind == LargeSplit  ? Qt::ToolButtonTextUnderIcon
                             : kind == TextButton ? Qt::ToolButtonTextOnly
                                                  : Qt::ToolButtonTextBesideIcon;
    option.text = kind == LargeSplit ? QStringLiteral("Paste Special") : QStringLiteral("Bullets");
    if (kind != TextButton) {
        option.icon = swatch();
        option.iconSize = kind == LargeSplit ? QSize(32, 32) : QSize(16, 16);
    }
    QImage image(size + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(4, 4);
    painter.setFont(option.font);
    style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter, &button);
    return image;
}

} // namespace

void tst_RibbonPainterStates::ribbonButtonStatesApart_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("neighbour");
    QTest::addColumn<int>("neighbourActive");
    const int on = QStyle::State_Enabled;
    const int hover = on | QStyle::State_MouseOver;
    const int pressed = hover | QStyle::State_Sunken;
    const int checked = on | QStyle::State_On;
    const int off = QStyle::State_None;
    const int none = QStyle::SC_None;
    const int main = QStyle::SC_ToolButton;
    const int menu = QStyle::SC_ToolButtonMenu;
    const struct
    {
        const char *name;
        RibbonButtonKind kind;
        bool split;
    } kinds[] = {
        { "large split", LargeSplit, true },
        { "small split", SmallSplit, true },
        { "text", TextButton, false },
    };
    const struct
    {
        const char *name;
        bool splitOnly;
        int state;
        int active;
        int neighbour;
        int neighbourActive;
    } pairs[] = {
        { "hover / normal", false, hover, main, on, none },
        { "pressed / hover", false, pressed, main, hover, main },
        { "pressed / normal", false, pressed, main, on, none },
        { "checked / normal", false, checked, none, on, none },
        { "checked / hover", false, checked, none, hover, main },
        { "checked / pressed", false, checked, none, pressed, main },
        { "disabled / normal", false, off, none, on, none },
        { "menu hover / normal", true, hover, menu, on, none },
        { "menu pressed / menu hover", true, pressed, menu, hover, menu },
        { "menu pressed / pressed", true, pressed, menu, pressed, main },
        { "checked / menu hover", true, checked, none, hover, menu },
    };
    for (const auto &look : looks) {
        for (const auto &kind : kinds) {
            for (const auto &pair : pairs) {
                if (!pair.splitOnly || kind.split)
                    QTest::addRow("%s, %s, %s", look.name, kind.name, pair.name)
                        << look.look << int(kind.kind) << pair.state << pair.active << pair.neighbour
                        << pair.neighbourActive;
            }
        }
    }
}

// Every state a ribbon button moves between shows, whole button against
// whole button, in every look: the split buttons with either half active,
// and the text-only one.
void tst_RibbonPainterStates::ribbonButtonStatesApart()
{
    QFETCH(int, look);
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(int, neighbour);
    QFETCH(int, neighbourActive);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage a = paintRibbonButton(style.get(), RibbonButtonKind(kind), QStyle::State(state),
                                       QStyle::SubControls(active));
    const QImage b = paintRibbonButton(style.get(), RibbonButtonKind(kind), QStyle::State(neighbour),
                                       QStyle::SubControls(neighbourActive));
    const VHTest::StatesApart result = VHTest::statesApart(a, b);
    QVERIFY2(result.apart(), qPrintable(result.describe()));
}

void tst_RibbonPainterStates::reducedGroupLongCaption_data()
{
    sliderButtonHoverShows_data();
}

// A reduced group whose caption needs more than two lines keeps its icon and
// shows two lines, the second cut with an ellipsis: wrapped to five, the
// caption ran past the button.
void tst_RibbonPainterStates::reducedGroupLongCaption()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, 72, 140);
    option.state = QStyle::State_Enabled;
    option.palette = palette;
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.text = QStringLiteral("Arrange and Align the Selected Objects on the Page");
    option.icon = swatch();
    option.iconSize = QSize(16, 16);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor ground = palette.color(QPalette::Window);
    image.fill(ground);
    {
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &option, &painter);
    }
    const QColor icon(0x20, 0x70, 0xC0);
    QVERIFY(VHTest::countPixels(image, [&icon](QRgb pixel) { return pixel == icon.rgb(); }) >= 100);
    // Below the icon, what stands out from the button's face: two lines of
    // the caption and the arrow, no more.
    // The icon's frame ends 6 px below it, 12 px from the top.
    const QColor face = image.pixelColor(4, image.height() / 2);
    int top = -1;
    int bottom = -1;
    for (int y = 12 + 16 + 6 + 2; y < image.height() - 3; ++y) {
        for (int x = 6; x < image.width() - 6; ++x) {
            if (kvr_contrastRatio(image.pixelColor(x, y), face) >= 3.0) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    QVERIFY(top >= 0);
    const int line = option.fontMetrics.height();
    QVERIFY2(bottom - top < 3 * line, qPrintable(QStringLiteral("ink %1 to %2, line %3").arg(top).arg(bottom).arg(line)));
}

void tst_RibbonPainterStates::galleryCheckedApartFromPressed_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    for (const auto &look : looks) {
        QTest::addRow("%s, gallery item", look.name) << look.look << int(GalleryItemPart);
        QTest::addRow("%s, ribbon button", look.name) << look.look << int(RibbonTool);
        QTest::addRow("%s, backstage button", look.name) << look.look << int(BackstageButton);
    }
}

// A gallery's current choice, and a checked button, is told from one
// held down by more than a thin outline of another hue (2:1 in the studio
// themes, one fill shared): a mark 3:1 apart or a fill 1.5:1 apart.
void tst_RibbonPainterStates::galleryCheckedApartFromPressed()
{
    QFETCH(int, look);
    QFETCH(int, part);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QStyle::State on = QStyle::State_Enabled;
    const QImage checked = paintPart(style.get(), Part(part), on | QStyle::State_On);
    const QImage pressed = paintPart(style.get(), Part(part), on | QStyle::State_MouseOver | QStyle::State_Sunken);
    const VHTest::StatesApart result = VHTest::statesApart(checked, pressed);
    QVERIFY2(result.marks >= VHTest::StatesApart::Enough || result.fills >= VHTest::StatesApart::Enough,
             qPrintable(result.describe()));
}

void tst_RibbonPainterStates::disabledSystemButtonDims_data()
{
    sliderButtonHoverShows_data();
}

// A disabled File button sinks towards the window and its label dims to a
// mark: greyed at its own brightness it stood out more than the enabled one
// on a dark window, its white label reading at 4-5:1 as if it worked.
void tst_RibbonPainterStates::disabledSystemButtonDims()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage enabled = paintPart(style.get(), SystemButtonPart, QStyle::State_Enabled);
    const QImage disabled = paintPart(style.get(), SystemButtonPart, QStyle::State_None);
    const QColor window = enabled.pixelColor(0, 0);
    const QColor on = partFill(enabled);
    const QColor off = partFill(disabled);
    const QString figures = QStringLiteral("window %1, enabled %2 (%3:1), disabled %4 (%5:1)")
                                .arg(window.name(), on.name())
                                .arg(kvr_contrastRatio(on, window), 0, 'f', 2)
                                .arg(off.name())
                                .arg(kvr_contrastRatio(off, window), 0, 'f', 2);
    QVERIFY2(kvr_contrastRatio(off, window) < kvr_contrastRatio(on, window), qPrintable(figures));
    const QRect inside = enabled.rect().adjusted(6, 6, -6, -6);
    const double enabledLabel = strongestIn(enabled, inside, on);
    const double disabledLabel = strongestIn(disabled, inside, off);
    QVERIFY2(disabledLabel >= 3.0 && disabledLabel < enabledLabel,
             qPrintable(QStringLiteral("label %1:1 enabled, %2:1 disabled; %3").arg(enabledLabel).arg(disabledLabel).arg(figures)));
}

namespace {

// The first and last columns of a rectangle holding a pixel that stands out
// from the ground by the ratio; -1 when none does.
QPair<int, int> inkColumns(const QImage &image, const QRect &rect, const QColor &ground, double ratio)
{
    QPair<int, int> ink(-1, -1);
    const QRect r = rect & image.rect();
    for (int x = r.left(); x <= r.right(); ++x) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (kvr_contrastRatio(image.pixelColor(x, y), ground) >= ratio) {
                ink.first = ink.first < 0 ? x : ink.first;
                ink.second = x;
                break;
            }
        }
    }
    return ink;
}

} // namespace

void tst_RibbonPainterStates::groupSeparatorAndCaption_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("optionButton");
    for (const auto &look : looks) {
        QTest::addRow("%s", look.name) << look.look << 0;
        QTest::addRow("%s, option button", look.name) << look.look << 16;
    }
}

// A group's separator stands out as a mark in every look (DarkGray drew
// none: the line was the window's own colour; the dark looks' stood 1.4:1),
// and its caption, cut with an ellipsis, ends at
// least four pixels short of it (the ellipsis touched it) and of the option
// button.
void tst_RibbonPainterStates::groupSeparatorAndCaption()
{
    QFETCH(int, look);
    QFETCH(int, optionButton);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    const QColor window = palette.color(QPalette::Window);
    RibbonGroupStyleOption option;
    option.rect = QRect(0, 0, 140, 90);
    option.state = QStyle::State_Enabled;
    option.palette = palette;
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.text = QStringLiteral("Paragraph settings for the page");
    option.textElideMode = Qt::ElideRight;
    option.titleHeight = int(1.2 * option.fontMetrics.height());
    option.optionButtonWidth = optionButton;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(window);
    {
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGroup), &option, &painter);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGroupLabel), &option, &painter);
    }
    const QPair<int, int> line = inkColumns(image, QRect(100, 10, 40, 20), window, 3.0);
    QVERIFY2(line.first >= 0, qPrintable(QStringLiteral("no separator on %1").arg(window.name())));
    const QRect strip(0, 90 - option.titleHeight, line.first, option.titleHeight);
    const QPair<int, int> caption = inkColumns(image, strip, window, 2.0);
    QVERIFY(caption.first >= 0);
    QVERIFY2(caption.second <= line.first - optionButton - 4,
             qPrintable(QStringLiteral("caption ends at %1, separator at %2").arg(caption.second).arg(line.first)));
}

void tst_RibbonPainterStates::minimizedBarLineShows_data()
{
    sliderButtonHoverShows_data();
}

// A minimized bar's bottom line, all that parts its tabs from the document,
// stands out as a mark on the bar (1.4-1.7:1 before).
void tst_RibbonPainterStates::minimizedBarLineShows()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 60, 20);
    option.state = QStyle::State_Enabled;
    option.palette = lookPalette(style.get());
    option.minimized = true;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &option, &painter);
    }
    const QColor bar = image.pixelColor(30, 5);
    const double line = kvr_contrastRatio(image.pixelColor(30, 19), bar);
    QVERIFY2(line >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(line).arg(bar.name())));
}

void tst_RibbonPainterStates::smallButtonIconClearOfRim_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

// A small button's icon keeps three pixels of face between itself and the
// rim at its side, as much as above it (it kept two).
void tst_RibbonPainterStates::smallButtonIconClearOfRim()
{
    QFETCH(int, direction);

    const std::unique_ptr<QStyle> style = makeStyle(0);
    const QPalette palette = lookPalette(style.get());
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 80, 22);
    option.direction = Qt::LayoutDirection(direction);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_AutoRaise;
    option.activeSubControls = QStyle::SC_ToolButton;
    option.subControls = QStyle::SC_ToolButton;
    option.palette = palette;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    option.text = QStringLiteral("Copy");
    option.icon = swatch();
    option.iconSize = QSize(16, 16);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter);
    }
    const QColor icon = swatch().pixmap(16).toImage().pixelColor(8, 8);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, 11) == icon) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    QVERIFY(first >= 0);
    QCOMPARE(last - first, 15);
    // The rim is the outermost column.
    const int clear = direction == Qt::LeftToRight ? first - 1 : image.width() - 2 - last;
    QVERIFY2(clear >= 3, qPrintable(QStringLiteral("icon %1 to %2").arg(first).arg(last)));
}

void tst_RibbonPainterStates::compactTabLabel_data()
{
    sliderButtonHoverShows_data();
}

// A compact tab's separator shows, and the tab, given less than its name
// asks for, shows the name cut with an ellipsis, centred between its left edge and its separator and clear of
// the separator (it started 31 px in and ended 4 px from it, touching it).
void tst_RibbonPainterStates::compactTabLabel()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    const QColor window = palette.color(QPalette::Window);
    RibbonOptionHeaderStyleOption option;
    option.rect = QRect(0, 0, 40, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Small;
    option.palette = palette;
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.text = QStringLiteral("Insert Pages");
    option.textAlignment = Qt::AlignCenter;
    QVERIFY(option.fontMetrics.horizontalAdvance(option.text) > option.rect.width());
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(window);
    {
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        painter.setClipRect(option.rect);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, &painter);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabShapeLabel), &option, &painter);
    }
    // The separator: the rightmost column standing out at all, a mark 3:1
    // on the row (a quiet line stood 1.4-2.2:1).
    const QPair<int, int> all = inkColumns(image, image.rect(), window, 1.3);
    QVERIFY(all.second >= 30);
    const int separator = all.second;
    const double line = strongestIn(image, QRect(separator, 0, 1, 24), window);
    QVERIFY2(line >= 3.0, qPrintable(QStringLiteral("separator %1:1 on %2").arg(line).arg(window.name())));
    // Any ink of the label: a small face's ellipsis dots are smoothed to
    // less than a stroke's contrast.
    const QPair<int, int> label = inkColumns(image, QRect(0, 0, separator - 1, 24), window, 1.5);
    QVERIFY(label.first >= 0);
    const QString where = QStringLiteral("label %1 to %2, separator at %3").arg(label.first).arg(label.second).arg(separator);
    QVERIFY2(label.second <= separator - 3, qPrintable(where));
    const int left = label.first;
    const int right = separator - 1 - label.second;
    QVERIFY2(std::abs(left - right) <= 4, qPrintable(where));
}

void tst_RibbonPainterStates::contextTabBar_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("first");
    for (const auto &look : looks) {
        for (const int scale : { 1, 2 }) {
            QTest::addRow("%s, %dx, first", look.name, scale) << look.look << scale << true;
            QTest::addRow("%s, %dx, last", look.name, scale) << look.look << scale << false;
        }
    }
}

// The bar at the outer edge of a context's first and last tab runs the
// tab's tinted height, two whole pixels wide at any scale: it stopped a few
// pixels short of the tab's foot, on half pixels.
void tst_RibbonPainterStates::contextTabBar()
{
    QFETCH(int, look);
    QFETCH(int, scale);
    QFETCH(bool, first);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    const QColor window = palette.color(QPalette::Window);
    const QSize size(70, 24);
    QImage image((size + QSize(8, 8)) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(window);
    {
        QPainter painter(&image);
        painter.translate(4, 4);
        RibbonOptionHeaderStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = QStyle::State_Enabled;
        option.palette = palette;
        option.contextColor = QColor(0xE0, 0x8A, 0x00);
        option.firstTab = first;
        option.lastTab = !first;
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, &painter);
    }
    // The tint's rows, down the tab's middle column.
    const int middle = image.width() / 2;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(middle, y) != window.rgb()) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    QVERIFY(top >= 0);
    // The bar's columns: those near the outer edge that differ from the
    // tint and from the window on the tab's first row.
    const int edge = first ? 4 * scale : (4 + size.width()) * scale - 1;
    const int step = first ? 1 : -1;
    int width = 0;
    for (int x = edge - 2 * step; std::abs(x - edge) <= 4 * scale; x += step) {
        if (image.pixel(x, top) != image.pixel(middle, top) && image.pixel(x, top) != window.rgb()) {
            ++width;
            // Down the whole tinted height, and no further.
            for (int y = top; y <= bottom; ++y)
                QVERIFY2(image.pixel(x, y) != image.pixel(middle, y),
                         qPrintable(QStringLiteral("column %1: the bar ends above row %2, the tint at %3").arg(x).arg(y).arg(bottom)));
            QVERIFY2(bottom + 1 >= image.height() || image.pixel(x, bottom + 1) == window.rgb(),
                     qPrintable(QStringLiteral("column %1 runs below the tint").arg(x)));
        }
    }
    QCOMPARE(width, 2 * scale);
}

namespace {

// Where an outline drawn 4 px inside a picture on the window fails to lie on
// the edge of its fill, one logical pixel wide on every side, its corners
// whole; empty when it does. A row and a column 2 px inside the outline are
// measured.
QString rimOnFillFault(const QImage &image, const QColor &window, int scale)
{
    const int across = (4 + 2) * scale;
    struct Line
    {
        const char *name;
        std::function<QRgb(int)> at;
        int length;
    };
    const Line lines[] = {
        { "row", [&](int i) { return image.pixel(i, across); }, image.width() },
        { "column", [&](int i) { return image.pixel(across, i); }, image.height() },
    };
    for (const Line &line : lines) {
        const QString name = QLatin1String(line.name);
        int first = 0;
        while (first < line.length && line.at(first) == window.rgb())
            ++first;
        int last = line.length - 1;
        while (last > first && line.at(last) == window.rgb())
            --last;
        if (last - first <= 4 * scale)
            return name + QStringLiteral(": no outline");
        // On whole logical pixels, as the fill is.
        if (first % scale != 0 || (last + 1) % scale != 0)
            return QStringLiteral("%1: outline from device pixel %2 to %3").arg(name).arg(first).arg(last);
        const QRgb rim = line.at(first);
        const QRgb fill = line.at(first + scale);
        if (rim == fill)
            return name + QStringLiteral(": no rim on the fill");
        for (int i = 0; i < scale; ++i) {
            if (line.at(first + i) != rim || line.at(last - i) != rim)
                return QStringLiteral("%1: rim %2..%3, %4 wide at the start, at the end %5")
                    .arg(name)
                    .arg(first)
                    .arg(last)
                    .arg(QColor::fromRgb(line.at(first + i)).name(), QColor::fromRgb(line.at(last - i)).name());
        }
        if (line.at(first + scale) != fill || line.at(last - scale) != fill)
            return QStringLiteral("%1: inside the rim %2 and %3, the fill %4")
                .arg(name, QColor::fromRgb(line.at(first + scale)).name(),
                     QColor::fromRgb(line.at(last - scale)).name(), QColor::fromRgb(fill).name());
    }
    // The outline's corners are whole: the pixel at each corner of what it
    // covers is the outline's.
    QRect covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != window.rgb())
                covered |= QRect(x, y, 1, 1);
    const QRgb rim = image.pixel(covered.left(), across);
    for (const QPoint &corner : { covered.topLeft(), covered.topRight(), covered.bottomLeft(), covered.bottomRight() }) {
        if (image.pixel(corner) != rim)
            return QStringLiteral("corner %1,%2 is %3, the outline %4")
                .arg(corner.x())
                .arg(corner.y())
                .arg(QColor::fromRgb(image.pixel(corner)).name(), QColor::fromRgb(rim).name());
    }
    return QString();
}

} // namespace

void tst_RibbonPainterStates::optionButtonRimOnFill_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("pressed");
    for (const auto &look : looks) {
        for (const int scale : { 1, 2 }) {
            QTest::addRow("%s, %dx, hover", look.name, scale) << look.look << scale << false;
            QTest::addRow("%s, %dx, pressed", look.name, scale) << look.look << scale << true;
        }
    }
}

// The hot option button's outline lies on the edge of its fill, one logical
// pixel wide on every side at any scale: no side half outside the fill, none
// thinner than the others.
void tst_RibbonPainterStates::optionButtonRimOnFill()
{
    QFETCH(int, look);
    QFETCH(int, scale);
    QFETCH(bool, pressed);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    const QColor window = palette.color(QPalette::Window);
    const QSize size(16, 16);
    QImage image((size + QSize(8, 8)) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(window);
    {
        QPainter painter(&image);
        painter.translate(4, 4);
        QStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver | (pressed ? QStyle::State_Sunken : QStyle::State_None);
        option.palette = palette;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonOptionButton), &option, &painter);
    }
    const QString fault = rimOnFillFault(image, window, scale);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_RibbonPainterStates::backstageButtonRimOnFill_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("state");
    const int hover = QStyle::State_Enabled | QStyle::State_MouseOver;
    const int checked = QStyle::State_Enabled | QStyle::State_On;
    for (const auto &look : looks) {
        for (const int scale : { 1, 2 }) {
            QTest::addRow("%s, %dx, hover", look.name, scale) << look.look << scale << false << hover;
            QTest::addRow("%s, %dx, checked", look.name, scale) << look.look << scale << false << checked;
            // A flat one is outlined when checked, and hovered as the others
            // are (DarkGray's stood alone, a column short of the rest).
            QTest::addRow("%s, %dx, flat, checked", look.name, scale) << look.look << scale << true << checked;
            QTest::addRow("%s, %dx, flat, hover", look.name, scale) << look.look << scale << true << hover;
        }
    }
}

// A backstage button's outline lies on the edge of its fill, one logical
// pixel on every side at any scale, its corners whole: at 2x each corner's
// outer device pixel showed the fill.
void tst_RibbonPainterStates::backstageButtonRimOnFill()
{
    QFETCH(int, look);
    QFETCH(int, scale);
    QFETCH(bool, flat);
    QFETCH(int, state);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QPalette palette = lookPalette(style.get());
    const QColor window = palette.color(QPalette::Window);
    const QSize size(140, 40);
    QImage image((size + QSize(8, 8)) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(window);
    {
        QPainter painter(&image);
        painter.translate(4, 4);
        BackstageButtonStyleOption option;
        option.rect = QRect(QPoint(), size);
        option.state = QStyle::State(state);
        option.palette = palette;
        option.flatStyle = flat;
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstagePanelButton), &option, &painter);
    }
    const QString fault = rimOnFillFault(image, window, scale);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_RibbonPainterStates::disabledScrollArrowShows_data()
{
    sliderButtonHoverShows_data();
}

// A disabled group scroll button's arrow is dimmer than an enabled one's and
// still found, 3:1 on its ground as the studio themes draw it (1.97:1 in the
// family looks).
void tst_RibbonPainterStates::disabledScrollArrowShows()
{
    QFETCH(int, look);

    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage enabled = paintPart(style.get(), GroupScrollButton, QStyle::State_Enabled);
    const QImage disabled = paintPart(style.get(), GroupScrollButton, QStyle::State_None);
    const auto arrow = [](const QImage &image) {
        const QRect inside = image.rect().adjusted(7, 7, -7, -7);
        return strongestIn(image, inside, QColor::fromRgb(commonest(image, inside)));
    };
    const QString figures = QStringLiteral("%1:1 enabled, %2:1 disabled").arg(arrow(enabled)).arg(arrow(disabled));
    QVERIFY2(arrow(disabled) >= 3.0 && arrow(disabled) < arrow(enabled), qPrintable(figures));
}

void tst_RibbonPainterStates::penIconsRead_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("state");
    const int on = QStyle::State_Enabled;
    const int hover = on | QStyle::State_MouseOver;
    const struct
    {
        const char *name;
        Part part;
        int state;
    } items[] = {
        { "gallery item, normal", GalleryItemPart, on },
        { "gallery item, hover", GalleryItemPart, hover },
        { "gallery item, pressed", GalleryItemPart, hover | QStyle::State_Sunken },
        { "gallery item, checked", GalleryItemPart, on | QStyle::State_On },
        { "system menu item, normal", SystemMenuItem, on },
        { "system menu item, selected", SystemMenuItem, hover },
        { "backstage menu item, normal", BackstageMenuItem, on },
        { "backstage menu item, selected", BackstageMenuItem, hover },
        { "backstage menu item, open page", BackstageMenuItem, on | QStyle::State_HasFocus },
    };
    for (const auto &look : looks) {
        for (const auto &item : items)
            QTest::addRow("%s, %s", look.name, item.name) << look.look << int(item.part) << item.state;
    }
}

// An icon that follows the text colour, as the ribbon's font icons do, reads
// 3:1 on whatever its item lies on in every state.
void tst_RibbonPainterStates::penIconsRead()
{
    QFETCH(int, look);
    QFETCH(int, part);
    QFETCH(int, state);
    const std::unique_ptr<QStyle> style = makeStyle(look);
    const QImage bare = paintPart(style.get(), Part(part), QStyle::State(state), QIcon(new PenIconEngine));
    // The same item with an icon of nothing: what the icon lies on.
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    const QImage ground = paintPart(style.get(), Part(part), QStyle::State(state), QIcon(clear));
    int ink = 0;
    double weakest = 21.0;
    QPoint at;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            if (bare.pixel(x, y) == ground.pixel(x, y))
                continue;
            ++ink;
            const double ratio = kvr_contrastRatio(bare.pixelColor(x, y), ground.pixelColor(x, y));
            if (ratio < weakest) {
                weakest = ratio;
                at = QPoint(x, y);
            }
        }
    }
    QVERIFY2(ink >= 16, qPrintable(QString::number(ink)));
    QVERIFY2(weakest >= 3.0, qPrintable(QStringLiteral("%1 on %2, %3:1")
                                            .arg(bare.pixelColor(at).name(), ground.pixelColor(at).name())
                                            .arg(weakest, 0, 'f', 2)));
}

QTEST_MAIN(tst_RibbonPainterStates)
#include "tst_ribbonpainterstates.moc"
