/*
 * Checks the menu, gallery, key tip and backstage painters of CommonStyle by calling them directly
 * on the style's private object and reading back what they paint. MenusPrivate fixes the highlight
 * colours and testPalette() the role colours, so a sampled pixel can be traced to the choice that
 * produced it. Spy wraps the style and logs the texts, primitives and controls that come back
 * through it, for checks that pixels cannot express. The data tables ask both objects for metrics
 * and colours, so initTestCase() has to run before them, and init() empties the logs before each
 * row. pixels() goes through paint(), which turns a Scene into a filled option and one painter
 * call; the other tests build their options themselves.
 */
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextDocument>
#include <QtTest>

#include "kavrin/base/BackstageButtonStyleOption.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonFrameMenuStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

// Stand-ins with the class names the painters look for.
namespace Kavrin {
// Q_OBJECT matters although the class adds nothing: it puts the qualified name,
// "Kavrin::RibbonPageSystemPopup", into the meta-object. Without it className() and inherits()
// would know the object as a plain QWidget.
class RibbonPageSystemPopup : public QWidget
{
    Q_OBJECT
};
class RibbonSystemMenu : public QWidget
{
    Q_OBJECT
};
class OfficePopupMenu : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

// The values differ from one another by well over the tolerances used here, so a fill cannot pass
// for an outline, nor a pressed button for a hovered one.
const QColor hotFill(0x30, 0x60, 0xc0);
const QColor paleFill(0xf0, 0xf0, 0xf0);
const QColor hotOutline(0xe0, 0xa0, 0x40);
const QColor pressedFill(0xff, 0xc0, 0x60);
const QColor pressedOutline(0xc0, 0x80, 0x20);
// Slightly blue on purpose of comparison: the palette's greys have equal channels, so this ground
// cannot be mistaken for Base (0xfa) or Window (0xe0).
const QColor sideColumn(0xee, 0xee, 0xf8);

// Fixed highlight colours, so that every state shows its own colours.
class MenusPrivate : public CommonStylePrivate
{
public:
    // Pressed is decided first, then corner picks the outline instead of the fill. The pale flag
    // changes the hovered fill alone: not pressed, not corner and pale gives paleFill, while the
    // hovered outline stays hotOutline.
    QColor buttonHighlightColor(const QPalette &, bool pressed, bool corner, const QWidget *) const override
    {
        if (pressed)
            return corner ? pressedOutline : pressedFill;
        return corner ? hotOutline : (pale ? paleFill : hotFill);
    }
    // A base style with a pale hover colour.
    bool pale = false;
    // The palette is ignored, so an expected sideColumn pixel shows that the painter asked this
    // function and did not work out a ground of its own.
    QColor darkBackgroundLight(const QPalette &) const override { return sideColumn; }
};

class MenusStyle : public CommonStyle
{
public:
    // Passing the private object to the base constructor is what makes the painters' virtual calls
    // land in MenusPrivate. itemTexts() also depends on it when it casts d() down to reach the
    // pale flag.
    MenusStyle()
        : CommonStyle(*new MenusPrivate)
    {
    }
};

// Notes the texts and primitives the painters hand to the style.
class Spy : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style and makes itself that style's proxy, so what a
    // painter sends through proxy() arrives here first. The style must not be deleted separately
    // afterwards.
    explicit Spy(QStyle *style)
        : QProxyStyle(style)
    {
    }
    // The colour is looked up from palette and role at the time of the call, so a test can compare
    // it without knowing which role the painter used or whether it changed the palette.
    struct Text
    {
        QRect rect;
        int flags;
        QString text;
        QColor color;
    };
    // Logs first, then forwards, so the text is still painted and the same run can be checked by
    // pixels as well.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        texts.append({rect, flags, text, pal.color(role)});
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, role);
    }
    // The entry is added before forwarding, so a primitive that draws others through the proxy
    // stands ahead of them in the list. The option is read here and must not be null.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        primitives.append({element, option->rect, option->palette.color(QPalette::ButtonText), option->state});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Both lists grow by one together, so the same index in controls and controlStates describes
    // the same call.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        controls.append(element);
        controlStates.append(option->state);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Holds the ButtonText colour of the option as passed, which is where the submenu test looks
    // for the colour chosen for the arrow.
    struct Primitive
    {
        int element;
        QRect rect;
        QColor buttonText;
        QStyle::State state;
    };
    // The drawing functions of QStyle are const, so the logs have to be mutable to be filled from
    // them.
    mutable QList<Text> texts;
    mutable QList<Primitive> primitives;
    mutable QList<int> controls;
    mutable QList<QStyle::State> controlStates;
};

// Gives the roles the painters may draw with distinct colours, so that a wrong role shows up as a
// wrong pixel instead of passing by chance.
QPalette testPalette()
{
    QPalette pal;
    const QList<std::pair<QPalette::ColorRole, QColor>> roles = {
        {QPalette::Window, QColor(0xe0, 0xe0, 0xe0)},     {QPalette::Base, QColor(0xfa, 0xfa, 0xfa)},
        {QPalette::Mid, QColor(0xa0, 0xa0, 0xa0)},        {QPalette::Midlight, QColor(0xd0, 0xd0, 0xd0)},
        {QPalette::Light, QColor(0xfe, 0xfe, 0xfe)},      {QPalette::Dark, QColor(0x70, 0x70, 0x70)},
        {QPalette::Text, QColor(0x10, 0x10, 0x10)},       {QPalette::WindowText, QColor(0x20, 0x20, 0x20)},
        {QPalette::ButtonText, QColor(0x30, 0x10, 0x10)}, {QPalette::Button, QColor(0xc8, 0xc8, 0xc8)},
        {QPalette::Highlight, QColor(0x30, 0x60, 0xc0)},  {QPalette::HighlightedText, QColor(0xff, 0xff, 0xf0)},
    };
    // setColor() without a colour group sets the role for the active, inactive and disabled groups
    // alike. Scenes without State_Enabled can therefore be compared with the same numbers.
    for (const auto &[role, color] : roles)
        pal.setColor(role, color);
    return pal;
}

// The separator colour before any contrast correction. darker(105) divides the brightness by 1.05,
// so Midlight's 208 becomes about 198.
QColor sepDark()
{
    return testPalette().color(QPalette::Midlight).darker(105);
}

// A rule that parts groups of commands: moved from its colour until it
// stands out 3:1 on the ground under it, the menu's Base or its items' column.
QColor ruleOn(const QColor &color, const QColor &ground)
{
    // The expected colour comes from StyleHelper and not from a written number, so a row checks
    // which colour and which ground belong together, not the contrast arithmetic itself.
    return Kavrin::StyleHelper::colorStandingOut(color, ground, Kavrin::StyleHelper::farthestFrom(ground), 3.0);
}

QColor ruleOnBase(const QColor &color)
{
    return ruleOn(color, testPalette().color(QPalette::Base));
}

// The fill is needed because a new QImage holds undefined pixels. Starting fully transparent also
// lets a test prove that a spot was left alone, by its alpha of 0 or by comparing with a fresh
// canvas.
QImage canvas(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Number of pixels in the area close to colour.
int countColor(const QImage &image, const QRect &area, const QColor &color, int tolerance = 40)
{
    // The area must lie inside the image, as pixels are read without a bounds check here. An empty
    // area runs no loop and gives 0.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The tolerance applies to the sum of the three channel differences. Ink 0x20 in each
            // channel against a pixel of 0x40 differs by 3 * 32 = 96: counted with a tolerance of
            // 120, not with the default 40. pixelColor() undoes premultiplication, so a faint
            // glyph edge keeps the full ink colour; the alpha limit is what leaves it out.
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && qAbs(c.red() - color.red()) + qAbs(c.green() - color.green())
                                           + qAbs(c.blue() - color.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// Counts the rows holding at least one ink pixel, whatever the width of the glyphs. That makes it
// a measure of text height, good for telling one line from several. The wide tolerance of 120
// takes in antialiased strokes on an opaque ground.
int inkRows(const QImage &image, const QRect &area, const QColor &ink)
{
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (countColor(image, QRect(area.left(), y, area.width(), 1), ink, 120) > 0)
            ++rows;
    return rows;
}

// A value names one painter together with the option state it gets. A new one needs a case in
// paint(); without it paint() returns false and the row fails before a pixel is compared.
enum Scene {
    SysFrameMenu,
    SysFrameMenuNoPane,
    PagePopup,
    BackstageFrame,
    GalleryFrameFlatHot,
    GalleryFrameFlat,
    GalleryFrameInMenu,
    KeyTip,
    GallerySeparator,
    GalleryItemHot,
    GalleryItemSunken,
    GalleryItemDisabledHot,
    RecentFileSelected,
    BackstageItemSelected,
    BackstageItemFocus,
    BackstageSeparator,
    SysItemSelected,
    SysItemSeparator,
    SysItemSeparatorOffice,
    PanelNormal,
    PanelHot,
    PanelSunken,
    PanelOn,
    PanelMenuPressed,
    PanelDisabled,
    PanelFlatHot,
};

} // namespace

// Lets the enum travel through a QTest data column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and after the enum.
Q_DECLARE_METATYPE(Scene)

class tst_PaintersMenus : public QObject
{
    Q_OBJECT

private:
    // Belongs to spy once initTestCase() has run. It is kept as a pointer of its own because
    // kvr_d() is reached through the concrete style, not through the proxy.
    MenusStyle *style = nullptr;
    Spy *spy = nullptr;
    // The way to the painters without going through drawControl() and its dispatch, so a test sees
    // the bool a painter returns. The static type is the base class, the object behind it a
    // MenusPrivate.
    CommonStylePrivate *d() const { return style->kvr_d(); }
    bool paint(Scene scene, QImage &image);

private Q_SLOTS:
    // Runs before the _data functions, which already use spy for pixel metrics and d() for button
    // colours.
    void initTestCase()
    {
        style = new MenusStyle;
        spy = new Spy(style);
    }
    // Deleting the proxy deletes the style it owns; a second delete for style would free it twice.
    void cleanupTestCase() { delete spy; }
    // Called before each data row, not just once per test function. Tests that expect exactly one
    // text, primitive or control rely on starting from empty logs.
    void init()
    {
        spy->texts.clear();
        spy->primitives.clear();
        spy->controls.clear();
        spy->controlStates.clear();
    }

    void pixels_data();
    void pixels();
    void declines_data();
    void declines();
    void itemTexts_data();
    void itemTexts();
    void sysMenuItemText();
    void sysMenuSmallIcon();
    void sysMenuSubMenuArrow_data();
    void sysMenuSubMenuArrow();
    void backstageButton_data();
    void backstageButton();
    void backstageMenuArrowOnLastLine();
    void backstageLabelState_data();
    void backstageLabelState();
    void galleryButton();
};

// Fills the option the scene stands for and returns the painter's own answer. The option rectangle
// covers the whole image, so points in the table are item coordinates and image coordinates at
// once.
bool tst_PaintersMenus::paint(Scene scene, QImage &image)
{
    // The widgets are static locals, so they are built at the first call, when the application
    // object exists, and shared by later calls.
    static Kavrin::OfficePopupMenu office;
    static QMenu menu;
    // Declared after its parent so that it is destroyed before it. In the other order the menu's
    // destructor would try to delete a child that was not created with new.
    static QWidget inMenu(&menu);
    // Ends when the function returns, so the caller reads the image with no painter open on it.
    QPainter painter(&image);
    const QPalette pal = testPalette();
    const QRect rect(QPoint(0, 0), image.size());
    switch (scene) {
    case SysFrameMenu:
    case SysFrameMenuNoPane: {
        Kavrin::RibbonFrameMenuStyleOption opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.margins = QMargins(4, 4, 4, 4);
        opt.itemsWidth = 60;
        // Decides what happens where the column meets the content. With a side pane x 63 and 64
        // carry a dark and a light edge; without one the column colour runs up to x 63 and Base
        // begins at x 64.
        opt.hasSidePane = scene == SysFrameMenu;
        return d()->drawRibbonSysFrameMenu(&opt, &painter, nullptr);
    }
    case PagePopup: {
        QStyleOptionMenuItem opt;
        opt.rect = rect;
        opt.palette = pal;
        // The caption takes rows 1 to 24 (1 + 24 - 1), so its rule is looked for on row 23, one
        // above its last row.
        opt.menuRect = QRect(1, 1, rect.width() - 2, 24);
        // One narrow letter, so that the caption pixels sampled at x 150 are clear of any glyph.
        opt.text = QStringLiteral("i");
        return d()->drawRibbonSysFramePagePopup(&opt, &painter, nullptr);
    }
    case BackstageFrame: {
        Kavrin::RibbonBackstageStyleOption opt;
        opt.rect = rect;
        opt.palette = pal;
        return d()->drawRibbonBackstageFrame(&opt, &painter, nullptr);
    }
    case GalleryFrameFlatHot:
    case GalleryFrameFlat:
    case GalleryFrameInMenu: {
        QStyleOptionFrame opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.features = QStyleOptionFrame::Flat;
        opt.lineWidth = 1;
        opt.state = QStyle::State_Enabled | (scene == GalleryFrameFlatHot ? QStyle::State_MouseOver
                                                                          : QStyle::State_None);
        // Both the child and its parent menu get the test palette, so it makes no difference to
        // the expected colours which of the two a painter reads.
        inMenu.setPalette(pal);
        menu.setPalette(pal);
        return d()->drawRibbonFrameGallery(&opt, &painter, scene == GalleryFrameInMenu ? &inMenu : nullptr);
    }
    case KeyTip: {
        QStyleOption opt;
        opt.rect = rect;
        opt.palette = pal;
        return d()->drawKeyTip(&opt, &painter, nullptr);
    }
    case GallerySeparator:
    case GalleryItemHot:
    case GalleryItemSunken:
    case GalleryItemDisabledHot: {
        Kavrin::RibbonGalleryItemStyleOption opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.separator = scene == GallerySeparator;
        opt.text = QStringLiteral("Theme Colors");
        // The disabled scene keeps MouseOver but lacks Enabled, which checks that hovering alone
        // brings no highlight. The separator falls through to plain Enabled.
        opt.state = scene == GalleryItemDisabledHot ? QStyle::State_MouseOver
                  : scene == GalleryItemSunken      ? QStyle::State_Enabled | QStyle::State_Sunken
                  : scene == GalleryItemHot         ? QStyle::State_Enabled | QStyle::State_MouseOver
                                                    : QStyle::State_Enabled;
        return d()->drawRibbonGalleryItem(&opt, &painter, nullptr);
    }
    case RecentFileSelected: {
        QStyleOptionMenuItem opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.state = QStyle::State_Enabled | QStyle::State_Selected;
        // Short enough to leave x 150 free of text, where the selection fill and its outline are
        // sampled.
        opt.text = QStringLiteral("a.vhd");
        return d()->drawRibbonSysRecentFileItem(&opt, &painter, nullptr);
    }
    case BackstageItemSelected:
    case BackstageItemFocus:
    case BackstageSeparator: {
        QStyleOptionMenuItem opt;
        opt.rect = rect;
        opt.palette = pal;
        // The separator scene gets Selected too. Its rows still expect transparent pixels beside
        // the line, so a highlight painted under a separator would be caught.
        opt.state = QStyle::State_Enabled
                  | (scene == BackstageItemFocus ? QStyle::State_HasFocus : QStyle::State_Selected);
        opt.menuItemType = scene == BackstageSeparator ? QStyleOptionMenuItem::Separator
                                                       : QStyleOptionMenuItem::Normal;
        return d()->drawRibbonBackstageMenuItem(&opt, &painter, nullptr);
    }
    case SysItemSelected:
    case SysItemSeparator:
    case SysItemSeparatorOffice: {
        // It has to be this option type: given a plain QStyleOptionMenuItem the painter returns
        // true and leaves the image empty, as declines() checks.
        Kavrin::StyleOptionMenuScrollItem opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.state = QStyle::State_Enabled | (scene == SysItemSelected ? QStyle::State_Selected : QStyle::State_None);
        opt.menuItemType = scene == SysItemSelected ? QStyleOptionMenuItem::Normal : QStyleOptionMenuItem::Separator;
        return d()->drawRibbonSysMenuItem(&opt, &painter, scene == SysItemSeparatorOffice ? &office : nullptr);
    }
    case PanelNormal:
    case PanelHot:
    case PanelSunken:
    case PanelOn:
    case PanelMenuPressed:
    case PanelDisabled:
    case PanelFlatHot: {
        Kavrin::BackstageButtonStyleOption opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.state = QStyle::State_Enabled;
        if (scene == PanelHot || scene == PanelFlatHot)
            opt.state |= QStyle::State_MouseOver;
        if (scene == PanelSunken || scene == PanelMenuPressed)
            opt.state |= QStyle::State_Sunken;
        if (scene == PanelOn)
            opt.state |= QStyle::State_On;
        // Sunken together with this subcontrol means the press is on the menu part. The table
        // expects the same pressed fill as for the button part.
        if (scene == PanelMenuPressed)
            opt.activeSubControls = QStyle::SC_ToolButtonMenu;
        // An assignment, not an addition: it drops Enabled and leaves the hover flag, to check
        // that a disabled button shows no fill under the mouse.
        if (scene == PanelDisabled)
            opt.state = QStyle::State_MouseOver;
        opt.flatStyle = scene == PanelFlatHot;
        return d()->drawRibbonBackstagePanelButton(&opt, &painter, nullptr);
    }
    }
    // Reached only by a scene without a case above, since the cases return their painter's answer.
    return false;
}

// A row samples one pixel of one scene. An expected colour with alpha 0 means the pixel must stay
// unpainted; the tolerance is per channel, and 0 asks for the exact colour.
void tst_PaintersMenus::pixels_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");

    const QPalette pal = testPalette();
    const QColor base = pal.color(QPalette::Base);
    const QColor none(Qt::transparent);
    const QSize menuSize(200, 120);
    // Content area (4, 4)-(195, 115); side column 60 wide from x 4.
    // The outer edge stands out 3:1 from the window the menu opens over.
    QTest::newRow("sysframe outline") << SysFrameMenu << menuSize << QPoint(0, 50)
                                      << CommonStylePrivate::markColor(pal.color(QPalette::Mid), pal.color(QPalette::Window))
                                      << 0;
    // Rows 4 and 115 are the first and last of the content: 120 high with a margin of 4 leaves 120
    // - 4 - 1 = 115 as the last.
    QTest::newRow("sysframe content top line") << SysFrameMenu << menuSize << QPoint(120, 4) << ruleOnBase(pal.color(QPalette::Mid)) << 0;
    QTest::newRow("sysframe content bottom line") << SysFrameMenu << menuSize << QPoint(120, 115) << ruleOnBase(pal.color(QPalette::Mid)) << 0;
    QTest::newRow("sysframe content") << SysFrameMenu << menuSize << QPoint(120, 50) << base << 0;
    QTest::newRow("sysframe column") << SysFrameMenu << menuSize << QPoint(30, 5) << sideColumn << 0;
    // The dark edge lies on the last pixel column of the side column, 4 + 60 - 1 = 63, and so is
    // corrected against the column's ground. The light edge takes the first pixel column of the
    // content.
    QTest::newRow("sysframe column dark edge") << SysFrameMenu << menuSize << QPoint(63, 50) << ruleOn(sepDark(), sideColumn) << 0;
    QTest::newRow("sysframe column light edge") << SysFrameMenu << menuSize << QPoint(64, 50) << pal.color(QPalette::Light) << 0;
    QTest::newRow("sysframe no pane: column to its edge") << SysFrameMenuNoPane << menuSize << QPoint(63, 50) << sideColumn << 0;
    QTest::newRow("sysframe no pane: content after") << SysFrameMenuNoPane << menuSize << QPoint(64, 50) << base << 0;

    const QSize pageSize(200, 100);
    // The popup's edge stands out 3:1 on the window it lies over and on its own ground.
    QTest::newRow("page outline") << PagePopup << pageSize << QPoint(0, 50)
                                  << CommonStylePrivate::markColor(
                                         CommonStylePrivate::markColor(sepDark(), pal.color(QPalette::Window)),
                                         sideColumn)
                                  << 0;
    QTest::newRow("page body") << PagePopup << pageSize << QPoint(100, 60) << sideColumn << 0;
    QTest::newRow("page caption") << PagePopup << pageSize << QPoint(150, 5) << base << 0;
    // The rule lies on the caption's Base and not on the popup body, so it is corrected against
    // Base. The row below it must be Base again.
    QTest::newRow("page caption line") << PagePopup << pageSize << QPoint(150, 23) << ruleOnBase(sepDark()) << 0;
    QTest::newRow("page caption last row") << PagePopup << pageSize << QPoint(150, 24) << base << 0;

    QTest::newRow("backstage frame") << BackstageFrame << QSize(40, 40) << QPoint(20, 20) << base << 0;

    const QSize frame(60, 40);
    // Hovering lightens the gallery: its Base is darkened by 0.01 when hot and by 0.03 at rest.
    // The two rows keep the amounts from being swapped.
    QTest::newRow("gallery flat hot")
        << GalleryFrameFlatHot << frame << QPoint(30, 20) << QColor(Kavrin::StyleHelper::colorMakeDarker(base.rgb(), 0.01)) << 0;
    QTest::newRow("gallery flat")
        << GalleryFrameFlat << frame << QPoint(30, 20) << QColor(Kavrin::StyleHelper::colorMakeDarker(base.rgb(), 0.03)) << 0;
    // The separator's colour, taken to 3:1 from the page (Button) the gallery lies on.
    QTest::newRow("gallery outline") << GalleryFrameFlat << frame << QPoint(0, 20)
                                     << Kavrin::StyleHelper::colorStandingOut(
                                            sepDark(), testPalette().color(QPalette::Button),
                                            Kavrin::StyleHelper::farthestFrom(testPalette().color(QPalette::Button)), 3.0)
                                     << 0;
    // The edge pixel and the middle are expected to have the same colour, which is how a missing
    // outline shows. lighter(150) takes the brightness 248 to 372, beyond 255; QColor takes the
    // excess from the saturation, so the result is white.
    QTest::newRow("gallery in menu: no outline") << GalleryFrameInMenu << frame << QPoint(0, 20) << sideColumn.lighter(150) << 0;
    QTest::newRow("gallery in menu: fill") << GalleryFrameInMenu << frame << QPoint(30, 20) << sideColumn.lighter(150) << 0;

    const QSize tip(20, 40);
    // The ground goes from Base above to Midlight below, 250 to 208 over 40 rows, or about one
    // step per row. The samples lie a pixel inside the edges, hence a tolerance of 8 instead of 0.
    QTest::newRow("keytip top") << KeyTip << tip << QPoint(10, 1) << base << 8;
    QTest::newRow("keytip bottom") << KeyTip << tip << QPoint(10, 38) << pal.color(QPalette::Midlight) << 8;
    // The tip's edge stands out 3:1 on the window and on a ribbon page.
    const QColor tipEdge = Kavrin::StyleHelper::colorStandingOutOn(
        Kavrin::StyleHelper::colorStandingOutOn(pal.color(QPalette::Dark), pal.color(QPalette::Window), 3.0),
        pal.color(QPalette::Button), 3.0);
    QTest::newRow("keytip outline") << KeyTip << tip << QPoint(0, 20) << tipEdge << 0;

    const QSize item(80, 30);
    // The point (3, 3) lies left of the caption, which starts at x 10, so no glyph can cover it.
    QTest::newRow("gallery separator fill") << GallerySeparator << item << QPoint(3, 3) << base << 0;
    // The plain separator colour is expected here, with no contrast correction, unlike the rules
    // in the menus.
    QTest::newRow("gallery separator line") << GallerySeparator << item << QPoint(40, 28) << sepDark() << 0;
    QTest::newRow("gallery item hot fill") << GalleryItemHot << item << QPoint(40, 15) << hotFill << 0;
    // A hovered item's outline is a mark, 3:1 on the gallery's ground (flat,
    // hot or not) and on the page: the hot colour taken further from them.
    QColor hotMark = hotOutline;
    // The grounds are applied one after another, each starting from the colour the last one gave.
    // The order is part of the expected value, so a painter taking them in another order may end
    // at a different colour.
    for (const double amount : {0.03, 0.01})
        hotMark = CommonStylePrivate::markColor(hotMark, QColor(Kavrin::StyleHelper::colorMakeDarker(base.rgb(), amount)),
                                                3.0);
    hotMark = CommonStylePrivate::markColor(hotMark, pal.color(QPalette::Window), 3.0);
    QTest::newRow("gallery item hot outline") << GalleryItemHot << item << QPoint(0, 15) << hotMark << 0;
    // Pressed colours are asked from hotButtonColors(), whose first value is the fill and second
    // the outline, so gallery items stay in step with the pressed buttons checked further down.
    QTest::newRow("gallery item sunken fill") << GalleryItemSunken << item << QPoint(40, 15)
                                              << d()->hotButtonColors(pal, true, nullptr).first << 0;
    QTest::newRow("gallery item sunken outline") << GalleryItemSunken << item << QPoint(79, 15)
                                                 << d()->hotButtonColors(pal, true, nullptr).second << 0;
    QTest::newRow("gallery item disabled: no highlight") << GalleryItemDisabledHot << item << QPoint(40, 15) << none << 0;

    QTest::newRow("recent file selected fill") << RecentFileSelected << QSize(200, 24) << QPoint(150, 12) << hotFill << 0;
    QTest::newRow("recent file selected outline") << RecentFileSelected << QSize(200, 24) << QPoint(150, 0) << hotOutline << 0;

    // The highlight leaves 1 pixel on the left, 2 on the right and its
    // outline stops 1 above the bottom.
    const QSize bsItem(120, 40);
    QTest::newRow("backstage selected fill") << BackstageItemSelected << bsItem << QPoint(60, 20) << hotFill << 0;
    QTest::newRow("backstage selected outline") << BackstageItemSelected << bsItem << QPoint(1, 20) << hotOutline << 0;
    QTest::newRow("backstage selected: left pixel free") << BackstageItemSelected << bsItem << QPoint(0, 20) << none << 0;
    // With 2 pixels left free in a width of 120, the last painted column is 120 - 2 - 1 = 117.
    QTest::newRow("backstage selected: right edge") << BackstageItemSelected << bsItem << QPoint(117, 20) << hotOutline << 0;
    QTest::newRow("backstage selected: right free") << BackstageItemSelected << bsItem << QPoint(118, 20) << none << 0;
    // The fill stays inside its frame: the bottom row is free.
    QTest::newRow("backstage selected: bottom row free") << BackstageItemSelected << bsItem << QPoint(60, 39) << none << 0;
    QTest::newRow("backstage selected: outline bottom") << BackstageItemSelected << bsItem << QPoint(60, 38) << hotOutline << 0;
    QTest::newRow("backstage focus fill") << BackstageItemFocus << bsItem << QPoint(60, 20) << pressedFill << 0;
    // The open page's outline is its own, apart from a hovered command's.
    QTest::newRow("backstage focus outline") << BackstageItemFocus << bsItem << QPoint(1, 20)
                                             << CommonStylePrivate::checkedMarkColor(testPalette()) << 0;

    // Taken from the style rather than written as a number, so the separator rows hold whatever
    // icon size is in force.
    const int toolBarIcon = spy->pixelMetric(QStyle::PM_ToolBarIconSize);
    // The separator is a pair of lines at the middle of the item: dark on row 19 and light on row
    // 20 of 40. It starts 2 pixels after the icon column; the rows at icon + 1 and at x 117 pin
    // down both ends.
    QTest::newRow("backstage separator dark") << BackstageSeparator << bsItem << QPoint(toolBarIcon + 2, 19) << ruleOnBase(sepDark()) << 0;
    QTest::newRow("backstage separator light") << BackstageSeparator << bsItem << QPoint(115, 20) << pal.color(QPalette::Light) << 0;
    QTest::newRow("backstage separator start") << BackstageSeparator << bsItem << QPoint(toolBarIcon + 1, 19) << none << 0;
    QTest::newRow("backstage separator end") << BackstageSeparator << bsItem << QPoint(117, 19) << none << 0;

    const QSize sys(160, 30);
    const int smallIcon = spy->pixelMetric(QStyle::PM_SmallIconSize);
    QTest::newRow("sys item selected fill") << SysItemSelected << sys << QPoint(2, 2) << hotFill << 0;
    QTest::newRow("sys item selected outline") << SysItemSelected << sys << QPoint(0, 15) << hotOutline << 0;
    // Here the pair falls on rows 14 and 15 of 30. The dark line is corrected against the side
    // column, since that is the ground system menu items lie on.
    QTest::newRow("sys separator after icon") << SysItemSeparator << sys << QPoint(smallIcon + 2, 14) << ruleOn(sepDark(), sideColumn) << 0;
    QTest::newRow("sys separator icon column free") << SysItemSeparator << sys << QPoint(smallIcon + 1, 14) << none << 0;
    QTest::newRow("sys separator light") << SysItemSeparator << sys << QPoint(156, 15) << pal.color(QPalette::Light) << 0;
    // With an OfficePopupMenu as the widget the line begins at x 2 and no longer leaves the icon
    // column free. The widget's class is the one thing that differs from the scene above.
    QTest::newRow("office separator from x + 2") << SysItemSeparatorOffice << sys << QPoint(2, 14) << ruleOn(sepDark(), sideColumn) << 0;

    const QSize button(60, 40);
    // Darkened twice: Midlight's 208 goes to about 198 with 105, then to about 180 with 110.
    const QColor buttonOutline = pal.color(QPalette::Midlight).darker(105).darker(110);
    QTest::newRow("panel normal fill") << PanelNormal << button << QPoint(30, 20) << pal.color(QPalette::Button) << 0;
    QTest::newRow("panel normal outline") << PanelNormal << button << QPoint(0, 20) << buttonOutline << 0;
    QTest::newRow("panel hot fill") << PanelHot << button << QPoint(30, 20) << hotFill << 0;
    QTest::newRow("panel hot outline") << PanelHot << button << QPoint(59, 20) << hotOutline << 0;
    // Pressed and checked as the ribbon's buttons: the pressed fill, with the
    // pressed rim or the checked mark.
    const auto [pressed, pressedRim] = d()->hotButtonColors(pal, true, nullptr);
    QTest::newRow("panel sunken fill") << PanelSunken << button << QPoint(30, 20) << pressed << 0;
    QTest::newRow("panel sunken outline") << PanelSunken << button << QPoint(0, 20) << pressedRim << 0;
    // Checked at rest, a fill of its own, apart from the pressed and hovered ones.
    QTest::newRow("panel on fill") << PanelOn << button << QPoint(30, 20) << d()->checkedButtonFill(pal, nullptr) << 0;
    // Sampled on the bottom row, 39, where the other outline rows look at the left or right side.
    QTest::newRow("panel on outline") << PanelOn << button << QPoint(30, 39) << CommonStylePrivate::checkedMarkColor(pal)
                                      << 0;
    QTest::newRow("panel menu pressed fill") << PanelMenuPressed << button << QPoint(30, 20) << pressed << 0;
    QTest::newRow("panel disabled: no fill") << PanelDisabled << button << QPoint(30, 20) << none << 0;
    // A disabled button keeps a rim in Light although its inside stays transparent, so the painter
    // must not simply return early for it.
    QTest::newRow("panel disabled outline") << PanelDisabled << button << QPoint(0, 20) << pal.color(QPalette::Light) << 0;
    // A flat one hovered is outlined as a raised one is, its fill up to the rim.
    QTest::newRow("flat panel: outline") << PanelFlatHot << button << QPoint(0, 20) << hotOutline << 0;
    // x 58 is the last column inside the rim at x 59. The two rows together show that no gap is
    // left between fill and outline.
    QTest::newRow("flat panel: fill up to the rim") << PanelFlatHot << button << QPoint(58, 20) << hotFill << 0;
    QTest::newRow("flat panel: right outline") << PanelFlatHot << button << QPoint(59, 20) << hotOutline << 0;
}

void tst_PaintersMenus::pixels()
{
    QFETCH(Scene, scene);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    QImage image = canvas(size);
    // A false answer ends the row here, so an unhandled scene or a refused option is not reported
    // as a wrong colour.
    QVERIFY(paint(scene, image));
    const QColor got = image.pixelColor(point);
    // For a pixel that must stay free the alpha alone is compared, as the colour channels of a
    // transparent pixel carry no meaning.
    if (expected.alpha() == 0) {
        QCOMPARE(got.alpha(), 0);
        return;
    }
    // Compares 8-bit channels one by one, not their sum as countColor() does. QColor's own
    // comparison would also see the finer 16-bit values that darker() leaves, which an image
    // cannot hold. Full opacity is required besides the colour.
    QVERIFY2(qAbs(got.red() - expected.red()) <= tolerance && qAbs(got.green() - expected.green()) <= tolerance
                 && qAbs(got.blue() - expected.blue()) <= tolerance && got.alpha() == 255,
             qPrintable(QStringLiteral("got %1, expected %2").arg(got.name(QColor::HexArgb), expected.name())));
}

// Options of another kind: the table of the painters' answers.
void tst_PaintersMenus::declines_data()
{
    // The number is the case in declines() that calls the painter. An answer of true means the
    // painter claims the option and yet paints nothing; false means it turns the option down.
    QTest::addColumn<int>("painter");
    QTest::addColumn<bool>("answer");
    QTest::newRow("sys frame menu swallows") << 0 << true;
    QTest::newRow("page popup declines") << 1 << false;
    QTest::newRow("sys menu item swallows") << 2 << true;
    QTest::newRow("recent file swallows") << 3 << true;
    QTest::newRow("backstage frame declines") << 4 << false;
    QTest::newRow("backstage item swallows") << 5 << true;
    QTest::newRow("backstage label declines") << 6 << false;
    QTest::newRow("backstage panel declines") << 7 << false;
    QTest::newRow("gallery frame declines") << 8 << false;
    QTest::newRow("gallery item swallows") << 9 << true;
    QTest::newRow("plain tool button is no backstage button") << 10 << false;
    QTest::newRow("popup list without widget") << 11 << true;
}

void tst_PaintersMenus::declines()
{
    QFETCH(int, painter);
    QFETCH(bool, answer);
    QImage image = canvas(QSize(40, 20));
    QPainter p(&image);
    // A push button option is of a type none of the painters given it is made for, and its valid
    // rectangle means an empty image cannot be blamed on missing geometry.
    QStyleOptionButton wrong;
    wrong.rect = image.rect();
    // A closer miss than the push button: the right kind of option, but without the
    // BackstageButtonStyleOption part the backstage painters ask for.
    QStyleOptionToolButton tool;
    tool.rect = image.rect();
    // Starts as the opposite of the expected answer, so a row whose number has no case fails
    // instead of passing untouched.
    bool got = !answer;
    switch (painter) {
    case 0: got = d()->drawRibbonSysFrameMenu(&wrong, &p, nullptr); break;
    case 1: got = d()->drawRibbonSysFramePagePopup(&wrong, &p, nullptr); break;
    case 2: {
        QStyleOptionMenuItem plain; // a Qt menu item is no family record
        plain.rect = image.rect();
        plain.text = QStringLiteral("x");
        got = d()->drawRibbonSysMenuItem(&plain, &p, nullptr);
        break;
    }
    case 3: got = d()->drawRibbonSysRecentFileItem(&wrong, &p, nullptr); break;
    case 4: got = d()->drawRibbonBackstageFrame(&wrong, &p, nullptr); break;
    case 5: got = d()->drawRibbonBackstageMenuItem(&wrong, &p, nullptr); break;
    case 6: got = d()->drawRibbonBackstageButtonLabel(&tool, &p, nullptr); break;
    case 7: got = d()->drawRibbonBackstagePanelButton(&tool, &p, nullptr); break;
    case 8: got = d()->drawRibbonFrameGallery(&wrong, &p, nullptr); break;
    case 9: got = d()->drawRibbonGalleryItem(&wrong, &p, nullptr); break;
    case 10: got = d()->drawRibbonBackstageButton(&tool, &p, nullptr); break;
    case 11: got = d()->drawRibbonSysFramePagePopupList(&wrong, &p, nullptr); break;
    }
    // Closes the painter before the image is compared.
    p.end();
    QCOMPARE(got, answer);
    if (answer) // swallowed: nothing painted
        QCOMPARE(image, canvas(QSize(40, 20)));
}

// The texts handed to drawItemText: flags, colour, position and eliding.
void tst_PaintersMenus::itemTexts_data()
{
    // Selects the painter in itemTexts(): 0 backstage item, 1 recent file, 2 page caption, 3
    // gallery separator. 4 is the recent file again, with the pale hover colour switched on.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mnemonicFlags");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("left");

    const QPalette pal = testPalette();
    const int enabled = QStyle::State_Enabled;
    const int selected = enabled | QStyle::State_Selected;
    const QColor wt = pal.color(QPalette::WindowText);
    // The label's left edge depends on this metric, so the expected position is worked out from
    // it: with large icons of 32 pixels it would be 15 + 32 + 7 = 54.
    const int big = spy->pixelMetric(QStyle::PM_LargeIconSize);
    // Backstage items: 15 in, then the icon column as wide as a large icon,
    // then 7: one column for every label, icon or not.
    QTest::newRow("backstage & before a blank shows") << 0 << "Save & Close" << enabled << "Save & Close" << 0 << wt << 15 + big + 7;
    // With neither mnemonic flag Qt draws the ampersand as it is. The rows show the rule: a blank
    // anywhere after the ampersand makes it plain text, so "Sa&ve as copy" keeps it visible.
    QTest::newRow("backstage & later blank shows") << 0 << "Sa&ve as copy" << enabled << "Sa&ve as copy" << 0 << wt << 15 + big + 7;
    // No blank follows the ampersand here, so it counts as a mnemonic and is hidden. "Print
    // &Preview" below checks that a blank before it does not change that.
    QTest::newRow("backstage mnemonic hidden") << 0 << "&Open" << enabled << "&Open" << int(Qt::TextHideMnemonic) << wt << 15 + big + 7;
    QTest::newRow("backstage & last word hidden") << 0 << "Print &Preview" << enabled << "Print &Preview"
                                                  << int(Qt::TextHideMnemonic) << wt << 15 + big + 7;
    // File names are passed with TextShowMnemonic, unlike the backstage labels, and do not depend
    // on where a blank stands.
    QTest::newRow("recent file") << 1 << "report.vhd" << enabled << "report.vhd" << int(Qt::TextShowMnemonic) << wt << 7;
    QTest::newRow("recent file selected") << 1 << "report.vhd" << selected << "report.vhd" << int(Qt::TextShowMnemonic)
                                          << pal.color(QPalette::HighlightedText) << 7;
    // HighlightedText (255, 255, 240) would hardly be seen on the pale fill (240, 240, 240), so
    // the selected item must fall back to the normal text colour.
    QTest::newRow("recent file selected on pale highlight") << 4 << "report.vhd" << selected << "report.vhd"
                                                            << int(Qt::TextShowMnemonic) << wt << 7;
    // "elided" is a marker that itemTexts() recognises, not the text expected. Where the cut falls
    // depends on the font, so the exact string cannot be written in the table.
    QTest::newRow("recent file elided") << 1 << QString(60, QLatin1Char('w')) << enabled << "elided"
                                        << int(Qt::TextShowMnemonic) << wt << 7;
    // darker(150) divides the brightness by 1.5, taking Dark's 112 to about 75, so the caption is
    // darker than the role it comes from.
    QTest::newRow("page caption") << 2 << "Recent Documents" << enabled << "Recent Documents" << int(Qt::TextHideMnemonic)
                                  << pal.color(QPalette::Dark).darker(150) << 7;
    // darker(200) halves the brightness: Window's 224 becomes 112.
    QTest::newRow("gallery separator caption") << 3 << "Themes" << enabled << "Themes" << 0
                                               << pal.color(QPalette::Window).darker(200) << 10;
}

void tst_PaintersMenus::itemTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(QString, shown);
    QFETCH(int, mnemonicFlags);
    QFETCH(QColor, color);
    QFETCH(int, left);

    QImage image = canvas(QSize(200, 40));
    QPainter p(&image);
    QStyleOptionMenuItem item;
    item.rect = image.rect();
    item.palette = testPalette();
    item.state = QStyle::State(state);
    item.text = text;
    switch (kind) {
    case 0: QVERIFY(d()->drawRibbonBackstageMenuItem(&item, &p, nullptr)); break;
    case 1: QVERIFY(d()->drawRibbonSysRecentFileItem(&item, &p, nullptr)); break;
    case 4:
        // The cast holds because MenusStyle put a MenusPrivate behind d(). The flag is set just
        // around this call, as the other kinds expect the strong hover colour.
        static_cast<MenusPrivate *>(d())->pale = true;
        QVERIFY(d()->drawRibbonSysRecentFileItem(&item, &p, nullptr));
        static_cast<MenusPrivate *>(d())->pale = false;
        break;
    case 2:
        item.menuRect = QRect(0, 0, 200, 30);
        QVERIFY(d()->drawRibbonSysFramePagePopup(&item, &p, nullptr));
        break;
    case 3: {
        // Gallery items have an option class of their own, so the menu item filled above is of no
        // use for this kind and the fields are copied over.
        Kavrin::RibbonGalleryItemStyleOption gallery;
        gallery.rect = image.rect();
        gallery.palette = testPalette();
        gallery.state = QStyle::State(state);
        gallery.separator = true;
        gallery.text = text;
        QVERIFY(d()->drawRibbonGalleryItem(&gallery, &p, nullptr));
        break;
    }
    }
    p.end();
    // One entry exactly: a second text, such as a shadow or a description, would make first() an
    // unreliable choice for the checks below.
    QCOMPARE(spy->texts.size(), 1);
    const Spy::Text &got = spy->texts.first();
    if (shown == QLatin1String("elided")) {
        // U+2026 is the single ellipsis character Qt puts at the end of cut text. The width
        // allowed is that of the item less the left inset on both sides: 200 - 2 * 7 = 186 pixels
        // for a recent file.
        QVERIFY(got.text.endsWith(QChar(0x2026)));
        // As much room after the cut text as before it.
        QVERIFY2(item.fontMetrics.horizontalAdvance(got.text) <= 200 - 2 * left,
                 qPrintable(QString::number(item.fontMetrics.horizontalAdvance(got.text))));
    } else {
        QCOMPARE(got.text, shown);
    }
    // The mask leaves just the two mnemonic flags, so alignment or other flags a painter adds do
    // not disturb the comparison. Vertical centring is checked separately below.
    QCOMPARE(got.flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic), mnemonicFlags);
    QCOMPARE(got.color, color);
    QCOMPARE(got.rect.left(), left);
    QVERIFY(got.flags & Qt::AlignVCenter);
}

// System menu items: the split marker never shows, and a page shows the
// description under a bold title.
void tst_PaintersMenus::sysMenuItemText()
{
    // Paints one item and hands back the image. The description travels in the option's toolTip,
    // and the widget decides whether the item is laid out as on a page.
    const auto render = [&](const QString &text, const QString &description, const QWidget *widget) {
        QImage image = canvas(QSize(260, 64));
        QPainter p(&image);
        Kavrin::StyleOptionMenuScrollItem item;
        item.rect = image.rect();
        item.palette = testPalette();
        item.state = QStyle::State_Enabled;
        item.text = text;
        item.toolTip = description;
        d()->drawRibbonSysMenuItem(&item, &p, widget);
        return image;
    };
    const QColor ink = testPalette().color(QPalette::WindowText);

    // Proves there is ink before the comparison with the marked text. Two empty images would be
    // equal as well and say nothing.
    const QImage plain = render(QStringLiteral("Open"), QString(), nullptr);
    QVERIFY(countColor(plain, plain.rect(), ink, 120) > 0);
    // Equal images mean the prefix is dropped before the text is measured and drawn, so it moves
    // nothing either.
    QCOMPARE(render(QStringLiteral("SplitActionPopup_Open"), QString(), nullptr), plain);

    Kavrin::RibbonPageSystemPopup page;
    const QFont bold = [] { QFont f; f.setWeight(QFont::Bold); return f; }();
    // The title is expected to start 10 pixels down and take one bold line. With a bold font 16
    // high the title ends at 26, and the area below is the remaining 38 rows of 64.
    const int titleBottom = 10 + QFontMetrics(bold).height();
    const QRect below(0, titleBottom, 260, 64 - titleBottom);
    const QImage withDescription = render(QStringLiteral("Save"), QStringLiteral("Keep the design as it is"), &page);
    QVERIFY(inkRows(withDescription, QRect(0, 10, 260, titleBottom - 10), ink) > 0);
    QVERIFY(inkRows(withDescription, below, ink) > 0);
    // The control case: without a description the rows below the title must be empty. That shows
    // the ink found there before was the description and not the title reaching down.
    const QImage titleOnly = render(QStringLiteral("Save"), QString(), &page);
    QCOMPARE(inkRows(titleOnly, below, ink), 0);

    // A long description wraps onto more rows than one line takes.
    const QImage longDescription = render(QStringLiteral("Save"),
                                          QStringLiteral("Keep the design as it is, with every page and "
                                                         "every resource it holds"),
                                          &page);
    QVERIFY(inkRows(longDescription, below, ink) > inkRows(withDescription, below, ink));
}

// A small item's icon stays inside its selection frame, clear of its edges.
void tst_PaintersMenus::sysMenuSmallIcon()
{
    // An item 18 high has 14 rows left between margins of 2, so an icon of 16 cannot keep its full
    // height. An icon drawn unscaled would touch the frame.
    QImage image = canvas(QSize(200, 18));
    {
        QPainter p(&image);
        Kavrin::StyleOptionMenuScrollItem item;
        item.rect = image.rect();
        item.palette = testPalette();
        item.state = QStyle::State_Enabled | QStyle::State_Selected;
        item.text = QStringLiteral("Close");
        item.maxIconWidth = 16;
        QPixmap green(16, 16);
        green.fill(QColor(0, 255, 0));
        item.icon = QIcon(green);
        QVERIFY(d()->drawRibbonSysMenuItem(&item, &p, nullptr));
    }
    const QRect inside = image.rect().adjusted(2, 2, -2, -2);
    int icon = 0;
    // Counts exact green alone. Pixels blended with the selection fill at the icon's edge do not
    // match and are not judged.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 255, 0)) {
                ++icon;
                QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    // Without this the test would pass when no icon was painted, as no pixel would then be checked
    // against the frame.
    QVERIFY(icon > 0);
}

void tst_PaintersMenus::sysMenuSubMenuArrow_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("normal") << false << false;
    QTest::newRow("selected") << true << false;
    QTest::newRow("right to left") << false << true;
}

void tst_PaintersMenus::sysMenuSubMenuArrow()
{
    QFETCH(bool, selected);
    QFETCH(bool, rightToLeft);
    QImage image = canvas(QSize(200, 40));
    QPainter p(&image);
    Kavrin::StyleOptionMenuScrollItem item;
    item.rect = image.rect();
    item.palette = testPalette();
    // Focus and selection are given on purpose: the arrow must arrive with Enabled alone, as
    // checked below, so the painter has to strip the item's other flags before drawing it.
    item.state = QStyle::State_Enabled | QStyle::State_HasFocus
               | (selected ? QStyle::State_Selected : QStyle::State_None);
    item.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    item.menuItemType = QStyleOptionMenuItem::SubMenu;
    item.text = QStringLiteral("Export");
    QVERIFY(d()->drawRibbonSysMenuItem(&item, &p, nullptr));
    // The log must hold the arrow and nothing else, so that first() is sure to be it.
    QCOMPARE(spy->primitives.size(), 1);
    const Spy::Primitive &arrow = spy->primitives.first();
    QCOMPARE(arrow.element, int(rightToLeft ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight));
    // (40 - 4) / 3 gives a side of 12. The arrow then sits at x 200 - 12 - 8 = 180 and y 20 - 6 =
    // 14, filling rows 14 to 25 around the item's middle. Mirrored for right to left it starts at
    // x 8, keeping the same distance from the other edge.
    const int side = (40 - 4) / 3;
    const QRect expected(200 - side - 8, 20 - 36 / 6, side, side);
    QCOMPARE(arrow.rect, rightToLeft ? QStyle::visualRect(Qt::RightToLeft, item.rect, expected) : expected);
    QCOMPARE(arrow.state, QStyle::State(QStyle::State_Enabled));
    // The arrow is coloured through the ButtonText role of its option, so on a selected item the
    // painter has to replace that role with HighlightedText.
    QCOMPARE(arrow.buttonText, testPalette().color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
}

void tst_PaintersMenus::backstageButton_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<bool>("labelPaints");
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << false << false;
    QTest::newRow("text only with menu") << int(Qt::ToolButtonTextOnly) << true << false;
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << false << true;
    QTest::newRow("text under icon with menu") << int(Qt::ToolButtonTextUnderIcon) << true << true;
}

void tst_PaintersMenus::backstageButton()
{
    QFETCH(int, buttonStyle);
    QFETCH(bool, withMenu);
    QFETCH(bool, labelPaints);
    QPixmap iconPixmap(32, 32);
    iconPixmap.fill(QColor(0x00, 0xa0, 0x00));
    QTextDocument document;
    document.setHtml(QStringLiteral("<p align=center>Share</p>"));
    Kavrin::BackstageButtonStyleOption opt;
    opt.rect = QRect(0, 0, 100, 90);
    opt.palette = testPalette();
    opt.state = QStyle::State_Enabled;
    opt.toolButtonStyle = Qt::ToolButtonStyle(buttonStyle);
    opt.icon = QIcon(iconPixmap);
    opt.iconSize = QSize(32, 32);
    opt.text = QStringLiteral("Share");
    // The option holds a plain pointer, so the document must live until the last painter call.
    // Here it is a local declared before the option.
    opt.document = &document;
    if (withMenu)
        opt.features |= QStyleOptionToolButton::HasMenu;

    // The label alone: nothing for text-only buttons, the icon otherwise.
    QImage label = canvas(opt.rect.size());
    {
        QPainter p(&label);
        QVERIFY(d()->drawRibbonBackstageButtonLabel(&opt, &p, nullptr));
    }
    // Tolerance 0 looks for unblended icon pixels. The next check is stricter for text-only
    // buttons: their label image must be wholly empty, not just free of the icon.
    QCOMPARE(countColor(label, label.rect(), QColor(0x00, 0xa0, 0x00), 0) > 0, labelPaints);
    QCOMPARE(label == canvas(opt.rect.size()), !labelPaints);

    QImage image = canvas(opt.rect.size());
    {
        QPainter p(&image);
        QVERIFY(d()->drawRibbonBackstageButton(&opt, &p, nullptr));
    }
    // Shows that the button draws its label through the style's drawControl(), where a proxy can
    // step in. The direct call above does not go that way and leaves no entry.
    QVERIFY(spy->controls.contains(CommonStyle::CE_RibbonBackstageButtonLabel));
    // The document is drawn in ButtonText, below the icon when there is one.
    const QColor buttonText = testPalette().color(QPalette::ButtonText);
    QVERIFY(countColor(image, image.rect(), buttonText, 60) > 0);
    if (labelPaints) {
        const int fontHeight = opt.fontMetrics.height();
        // The text starts half a gap below the icon, with integer division throughout: a font
        // height of 16 gives (8 + 2) / 2 = 5, so rows 0 to 36 must hold no text ink. The icon's
        // green differs from ButtonText by 208 in sum and is not counted.
        const int docTop = 32 + (fontHeight / 2 + 2) / 2;
        QCOMPARE(countColor(image, QRect(0, 0, 100, docTop), buttonText, 60), 0);
    }
    bool arrow = false;
    // The log covers the label call and the button call of this row, since it is emptied between
    // rows alone. The arrow must appear exactly when the option has a menu.
    for (const Spy::Primitive &prim : spy->primitives)
        if (prim.element == QStyle::PE_IndicatorArrowDown) {
            arrow = true;
            QVERIFY(image.rect().contains(prim.rect));
        }
    QCOMPARE(arrow, withMenu);
}

// A label on two lines carries its menu arrow beside the second line, on
// that line's middle: counted in font heights from the document's top, it
// stood at the line's top.
void tst_PaintersMenus::backstageMenuArrowOnLastLine()
{
    QPixmap iconPixmap(32, 32);
    iconPixmap.fill(QColor(0x00, 0xa0, 0x00));
    QTextDocument document;
    document.setHtml(QStringLiteral("<p align=center>Manage the versions</p>"));
    Kavrin::BackstageButtonStyleOption opt;
    // Narrow enough for the label to break into two lines beside its menu arrow; the count of
    // bands below confirms that it did.
    opt.rect = QRect(0, 0, 90, 80);
    opt.palette = testPalette();
    opt.state = QStyle::State_Enabled;
    opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    opt.icon = QIcon(iconPixmap);
    opt.iconSize = QSize(32, 32);
    opt.document = &document;
    opt.features |= QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup;
    // The text must be laid out with the font the painter knows from the option. Another default
    // font would shift the lines against the arrow.
    document.setDefaultFont(opt.font);
    QImage image = canvas(opt.rect.size());
    {
        QPainter p(&image);
        QVERIFY(d()->drawRibbonBackstageButton(&opt, &p, nullptr));
    }
    // A default QRect is invalid, so the validity check below also tells whether an arrow was
    // drawn.
    QRect arrow;
    for (const Spy::Primitive &prim : spy->primitives)
        if (prim.element == QStyle::PE_IndicatorArrowDown)
            arrow = prim.rect;
    QVERIFY(arrow.isValid());
    // The text's ink left of the arrow, in bands of rows: the last band is
    // the second line's letters ("versions", nothing above or below them).
    const QColor buttonText = testPalette().color(QPalette::ButtonText);
    // A band is the first and last row, both included, of an unbroken run of rows with ink.
    QList<QPair<int, int>> bands;
    bool inBand = false;
    // Inside the button's rim.
    for (int y = 32; y < image.height() - 2; ++y) {
        // The strip runs from x 2 to two pixels before the arrow (2 + left - 3 - 1), so the
        // arrow's own ink cannot join a band.
        const bool ink = countColor(image, QRect(2, y, arrow.left() - 3, 1), buttonText, 60) > 0;
        // A new band is opened before its end is moved, because last() needs an entry to work on.
        if (ink && !inBand)
            bands.append({y, y});
        if (ink)
            bands.last().second = y;
        inBand = ink;
    }
    // Two lines, and an "i"'s dot standing apart over the last one.
    QVERIFY(bands.size() >= 2);
    // Halves are kept by dividing by 2.0. Letters on rows 60 to 67 have their middle at 63.5, and
    // so has an arrow 8 high with its top at 60: 60 + 7 / 2.0. Integer division would shift one
    // against the other.
    const double lineMiddle = (bands.last().first + bands.last().second) / 2.0;
    const double arrowMiddle = arrow.top() + (arrow.height() - 1) / 2.0;
    QVERIFY2(qAbs(lineMiddle - arrowMiddle) <= 2.0,
             qPrintable(QStringLiteral("arrow at %1, line at %2").arg(arrowMiddle).arg(lineMiddle)));
}

void tst_PaintersMenus::backstageLabelState_data()
{
    using S = QStyle;
    // The first two columns go into the button's option; the third is the state the label must be
    // given in return.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("label");
    QTest::newRow("sunken button part") << int(S::State_Enabled | S::State_Sunken) << int(S::SC_ToolButton)
                                        << int(S::State_Enabled | S::State_Sunken);
    // The press is on the menu part, so the label loses Sunken and does not move or change with
    // it.
    QTest::newRow("sunken menu part") << int(S::State_Enabled | S::State_Sunken) << int(S::SC_ToolButtonMenu)
                                      << int(S::State_Enabled);
    // An auto-raise button looks flat until hovered, so Raised is taken away while AutoRaise
    // stays.
    QTest::newRow("auto-raise, not hovered") << int(S::State_Enabled | S::State_Raised | S::State_AutoRaise)
                                             << int(S::SC_None) << int(S::State_Enabled | S::State_AutoRaise);
    QTest::newRow("auto-raise, hovered")
        << int(S::State_Enabled | S::State_Raised | S::State_AutoRaise | S::State_MouseOver) << int(S::SC_None)
        << int(S::State_Enabled | S::State_Raised | S::State_AutoRaise | S::State_MouseOver);
    // Hovering lifts an auto-raise button only while it is enabled. Raised is dropped here, but
    // MouseOver is passed on as it came.
    QTest::newRow("auto-raise, hovered but disabled") << int(S::State_Raised | S::State_AutoRaise | S::State_MouseOver)
                                                      << int(S::SC_None) << int(S::State_AutoRaise | S::State_MouseOver);
    // Without AutoRaise the raised look does not depend on the mouse, and the state passes through
    // unchanged.
    QTest::newRow("raised") << int(S::State_Enabled | S::State_Raised) << int(S::SC_None)
                            << int(S::State_Enabled | S::State_Raised);
}

void tst_PaintersMenus::backstageLabelState()
{
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(int, label);
    QImage image = canvas(QSize(60, 40));
    QPainter p(&image);
    Kavrin::BackstageButtonStyleOption opt;
    opt.rect = image.rect();
    opt.palette = testPalette();
    opt.state = QStyle::State(state);
    opt.activeSubControls = QStyle::SubControls(active);
    opt.toolButtonStyle = Qt::ToolButtonIconOnly;
    QVERIFY(d()->drawRibbonBackstageButton(&opt, &p, nullptr));
    // Compares the whole list, so a second control drawn by the button would fail here, and
    // first() below is sure to be the label's state.
    QCOMPARE(spy->controls, QList<int>{int(CommonStyle::CE_RibbonBackstageButtonLabel)});
    QCOMPARE(spy->controlStates.first(), QStyle::State(label));
}

void tst_PaintersMenus::galleryButton()
{
    QImage image = canvas(QSize(16, 20));
    QPainter p(&image);
    QStyleOptionToolButton opt;
    opt.rect = image.rect();
    opt.palette = testPalette();
    opt.state = QStyle::State_Enabled;
    QWidget widget;
    // The painter finds out which gallery button it is from the widget's properties, so with no
    // widget it has to decline.
    QVERIFY(!d()->drawRibbonGalleryButton(&opt, &p, nullptr));
    // Without one of the three properties the base style paints it.
    QVERIFY(!d()->drawRibbonGalleryButton(&opt, &p, &widget));
    // Neither refusal may leave a pixel behind, or it would show through whatever is painted next.
    QCOMPARE(image, canvas(QSize(16, 20)));
    // A dynamic property, read by name; setting it on the same widget and option is the only
    // change between the refused call and the accepted one.
    widget.setProperty("ScrollDownButtonGallery", true);
    QVERIFY(d()->drawRibbonGalleryButton(&opt, &p, &widget));
    p.end();
    // The left edge at half height carries the separator colour. rgb() brings both sides to 8
    // bits, as darker() leaves finer values than an image pixel can store.
    QCOMPARE(image.pixelColor(0, 10).rgb(), sepDark().rgb());
}

// Creates the application object before any slot runs, which the widgets and styles need. The moc
// include must follow the classes, as it defines the meta-objects of those declared with Q_OBJECT
// in this source.
QTEST_MAIN(tst_PaintersMenus)
#include "tst_paintersmenus.moc"
