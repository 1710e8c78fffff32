// Pictures of what the family paints, for looking at after a change:
//   vh-gallery --out <folder>
// writes one PNG per widget or image and state, named <area>-<what>-<state>.png.
// Area "style": Qt's standard widgets painted through the family style in the
// states normal, hover, pressed, disabled and focus, and the style's standard
// pixmaps in their states (enlarged four times, on a light and a dark ground).

#include "kavrin/base/AutoHideWindowStyleOption.h"
#include "kavrin/base/BackstageButtonStyleOption.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/DockPhantomStyleOption.h"
#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/GridHeaderStyleOption.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonFrameMenuStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonKeyTip.h"
#include "kavrin/ribbon/RibbonPageSystemPopup.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/KavrinAnimation.h"
#include "kavrin/widgets/AbstractTab.h"

#include "gallery/Gallery.h"
#include "tests/common/StyleSamples.h"

#include <QTest>
#include <QtWidgets>

#include <cstdio>
#include <functional>

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

namespace {

using VhGallery::Gallery;

using namespace VHTest::StyleSamples;

// Paints one picture per sample and state through the application's style. Each picture gets a
// window and widget of its own, goes through the same steps (bring into the state, let events run,
// grab, undo the state) and is then destroyed, so no state is carried into the next one.
void paintWidgets(Gallery &gallery)
{
    for (const Sample &sample : samples()) {
        for (const QString &state : { QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("pressed"),
                                      QStringLiteral("disabled"), QStringLiteral("focus") }) {
            // A sample without a press action has no way to be shown held down, so it gets no
            // pressed picture.
            if (state == QLatin1String("pressed") && !sample.press)
                continue;
            // A widget that never takes the focus has no focus look, and a
            // progress bar has no hover look: pictures named so would show
            // the normal one.
            QWidget *probe = sample.create();
            // The probe answers for the widget before a window is staged for it. It is deleted
            // ahead of the skip test, so neither path leaves it behind.
            const bool skip = (state == QLatin1String("focus") && probe->focusPolicy() == Qt::NoFocus)
                || (state == QLatin1String("hover") && qobject_cast<QProgressBar *>(probe));
            delete probe;
            if (skip)
                continue;
            // Owns the window and the sample in it until the end of this round; w and window below
            // must not be used after that.
            SampleWindow staged(sample);
            QWidget &window = staged.window;
            QWidget *w = staged.sample;

            // Only the hover picture has the pointer over the sample, wherever
            // the platform put its pointer.
            hover(w, state == QLatin1String("hover"));
            if (state == QLatin1String("pressed"))
                sample.press(w);
            else if (state == QLatin1String("disabled"))
                w->setEnabled(false);
            else if (state == QLatin1String("focus")) {
                // Focus frames are drawn for focus that came from the keyboard.
                window.setAttribute(Qt::WA_KeyboardFocusChange);
                // The window attribute is what makes QStyleOption::initFrom add
                // State_KeyboardFocusChange, and the focus itself adds State_HasFocus. A focus
                // frame that asks for both needs both lines.
                w->setFocus(Qt::TabFocusReason);
            }
            // Lets the posted layout, focus and paint work run before the grab, which would
            // otherwise catch the widget half way into its state.
            QCoreApplication::processEvents();

            gallery.save(QStringLiteral("style"), sample.name, state, grabOnWindow(w));

            // Undone while the widget still exists. A sample that has a press action therefore
            // needs a release action too, since it is called here without a test.
            if (state == QLatin1String("hover"))
                hover(w, false);
            else if (state == QLatin1String("pressed"))
                sample.release(w);
        }
    }
}

// The samples under every studio theme, the office and the family look, one sheet per
// sample and look with its states side by side: the studio's users meet the
// style's painters in its themes, not in the family's light look alone.
void paintWidgetSheets(Gallery &gallery)
{
    // The numbers go to applyStyle as they are, and the names end up as the state part of the file
    // name, where paintWidgets puts "normal" or "hover".
    static const struct
    {
        int look;
        const char *name;
    } looks[] = {{0, "lightgray"}, {1, "gray"}, {2, "darkgray"}, {3, "black"}, {VhGallery::OfficeLook, "office"},
                 {VhGallery::FamilyLook, "family"}};
    for (const auto &look : looks) {
        // Replaces the style of the whole application. The cells below and the palette given to
        // the sheet both come from the look set here, so this has to run before either, and a
        // style pointer taken earlier must not be relied on afterwards.
        VhGallery::applyStyle(look.look);
        for (const Sample &sample : samples()) {
            QList<VhGallery::SheetCell> cells;
            for (const Cell &cell : sheetCells(sample))
                cells.append({cell.state, cell.image});
            // The cells form a single row, with one cell for each state that sheetCells returns
            // for the sample.
            gallery.save(QStringLiteral("style"), sample.name, QLatin1String(look.name),
                         VhGallery::sheet({cells}, QApplication::palette()));
        }
    }
}

// A pixmap enlarged four times, pixels kept square, on the given ground.
QImage enlarged(const QPixmap &pixmap, const QColor &ground)
{
    const int zoom = 4;
    // A null pixmap is given a nominal 9 x 9 so that there is room for the cross. A pixmap of 16 x
    // 16 makes an image of 72 x 72: 64 for the enlarged pixels and a margin of 4 on each side.
    const QSize size = pixmap.isNull() ? QSize(9, 9) : pixmap.deviceIndependentSize().toSize();
    QImage image(size * zoom + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    if (pixmap.isNull()) {
        // Nothing came back: a red cross says so plainly.
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
        painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
        return image;
    }
    // The painter has no smooth transform hint, so the enlargement repeats pixels instead of
    // blending them. The target is reckoned from the device independent size, so a pixmap with a
    // higher pixel ratio still fits between the margins.
    painter.drawImage(QRect(QPoint(4, 4), size * zoom), pixmap.toImage());
    return image;
}

// The colour a title bar fills its hovered button with: the button the
// glyph belongs to, the maximise button for glyphs of other places.
QColor hoveredCaptionGround(QStyle *style, QWidget *host, QStyle::StandardPixmap code)
{
    // The start values serve the glyphs that belong to no caption button, such as the arrows and
    // the dock pins, which reach the default case.
    QStyle::SubControl button = QStyle::SC_TitleBarMaxButton;
    Qt::WindowStates windowState = Qt::WindowNoState;
    switch (code) {
    case QStyle::SP_TitleBarCloseButton: button = QStyle::SC_TitleBarCloseButton; break;
    case QStyle::SP_TitleBarMinButton: button = QStyle::SC_TitleBarMinButton; break;
    case QStyle::SP_TitleBarContextHelpButton: button = QStyle::SC_TitleBarContextHelpButton; break;
    case QStyle::SP_TitleBarNormalButton:
        // The restore button belongs to a maximised window, so the state is changed along with the
        // button. The record then describes a window in which that button has a place.
        button = QStyle::SC_TitleBarNormalButton;
        windowState = Qt::WindowMaximized;
        break;
    default: break;
    }
    // As the family's window frame fills it.
    Kavrin::StyleOptionWindowTitleBar option;
    // Has to come first: initFrom overwrites the rectangle and the state from the host, which is
    // not shown and has no useful size.
    option.initFrom(host);
    option.rect = QRect(0, 0, 360, 30);
    option.titleBarRect = QRectF(option.rect);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    // Asks for all the caption buttons at once, so that whichever one the switch chose can be
    // found in the same bar.
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowContextHelpButtonHint;
    option.titleBarState = int(windowState);
    option.subControls = QStyle::SC_All;
    // Together with State_MouseOver this marks the chosen button alone as the one under the
    // pointer.
    option.activeSubControls = button;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, host);
    painter.end();
    // Reads the fill from the painted bar itself, two pixels in from the button's left edge and
    // half way down, clear of a glyph in the middle. A button at x 314, 46 wide and 30 high, is
    // read at (316, 14). If the style gives the button no place, the highlight colour stands in
    // for the fill.
    const QRect rect = style->subControlRect(QStyle::CC_TitleBar, &option, button, host);
    return rect.isEmpty() ? option.palette.color(QPalette::Highlight) : image.pixelColor(rect.left() + 2, rect.center().y());
}

// Pairs a code with the name its pictures are saved under. The code may be one of Qt's or one of
// the style's own, cast to Qt's type because standardPixmap takes nothing else.
struct PixmapCode
{
    const char *name;
    QStyle::StandardPixmap code;
};

// Saves four pictures per code (normal, hover, disabled and without an option) and then the
// built-in images in those tints the style has. Unlike paintWidgets it stages no windows: the
// style is asked for the pixmaps directly, with a host widget that is never shown.
void paintPixmaps(Gallery &gallery, CommonStyle *style)
{
    const PixmapCode codes[] = {
        { "SP_RibbonButtonPopupMenu", QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu) },
        { "SP_RibbonGroupOption", QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption) },
        { "SP_RibbonShadedArrowUp", QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowUp) },
        { "SP_RibbonShadedArrowDown", QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowDown) },
        { "SP_DockAutoHidePin", QStyle::StandardPixmap(CommonStyle::SP_DockAutoHidePin) },
        { "SP_DockAutoHidePinned", QStyle::StandardPixmap(CommonStyle::SP_DockAutoHidePinned) },
        { "SP_NavigationBack", QStyle::StandardPixmap(CommonStyle::SP_NavigationBack) },
        { "SP_TitleBarMinButton", QStyle::SP_TitleBarMinButton },
        { "SP_TitleBarMaxButton", QStyle::SP_TitleBarMaxButton },
        { "SP_TitleBarCloseButton", QStyle::SP_TitleBarCloseButton },
        { "SP_TitleBarNormalButton", QStyle::SP_TitleBarNormalButton },
        { "SP_TitleBarContextHelpButton", QStyle::SP_TitleBarContextHelpButton },
        { "SP_ArrowUp", QStyle::SP_ArrowUp },
        { "SP_ArrowDown", QStyle::SP_ArrowDown },
    };
    const QColor light(0xF3, 0xF3, 0xF3);
    QWidget host;
    host.setStyle(style);
    for (const PixmapCode &c : codes) {
        QStyleOption option;
        option.initFrom(&host);
        // Drops the rectangle that initFrom took from the host, which has nothing to do with the
        // size of a glyph.
        option.rect = QRect();
        option.state = QStyle::State_Enabled;
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("normal"),
                     enlarged(style->standardPixmap(c.code, &option, &host), light));
        // Hovered glyphs sit on a hovered caption button: on the ground the
        // title bar paints under its own button of that glyph.
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("hover"),
                     enlarged(style->standardPixmap(c.code, &option, &host), hoveredCaptionGround(style, &host, c.code)));
        // As a disabled widget's option says it.
        option.state = QStyle::State_None;
        // Colour lookups that name no group now answer with the disabled colours. The option is
        // shared by the states, so this must stay after the normal and hover pictures, which would
        // otherwise come out in those colours too.
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("disabled"),
                     enlarged(style->standardPixmap(c.code, &option, &host), light));
        // What a caller gets who passes neither an option nor a widget, so that the pixmap has to
        // come out without their state and palette.
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("nooption"),
                     enlarged(style->standardPixmap(c.code, nullptr, nullptr), light));
    }

    // The tinted tables of the built-in images, each state on the ground it is made for.
    const struct
    {
        const char *image;
        const char *what;
    } images[] = {
        { "Image_GroupOption", "image_groupoption" },
        { "Image_RibbonButtonPopupMenu", "image_ribbonbuttonpopupmenu" },
        { "Image_ShadedArrowDown", "image_shadedarrowdown" },
        { "Image_ShadedArrowUp", "image_shadedarrowup" },
    };
    // Pairs each tint with a ground it can be seen on: black and gray on the light one, light gray
    // and white on the dark one, where they would otherwise fade into the ground.
    const struct
    {
        CommonStylePrivate::ImageState state;
        const char *name;
        QColor ground;
    } states[] = {
        { CommonStylePrivate::Black, "black", light },
        { CommonStylePrivate::Gray, "gray", light },
        { CommonStylePrivate::LtGray, "ltgray", QColor(0x2B, 0x2B, 0x2B) },
        { CommonStylePrivate::White, "white", QColor(0x2B, 0x2B, 0x2B) },
    };
    for (const auto &image : images) {
        for (const auto &state : states) {
            // Asks the private object, whose overload takes an image name and a tint in place of a
            // standard code. A null result means that this pair is left out, so it is tested here
            // before enlarged could turn it into a red cross.
            const QPixmap p = style->kvr_d()->standardPixmap(QLatin1String(image.image), state.state, nullptr);
            // Only the states the style fills for that image.
            if (!p.isNull())
                gallery.save(QStringLiteral("style"), QLatin1String(image.what), QLatin1String(state.name),
                             enlarged(p, state.ground));
        }
    }
}

// Ribbon menus, backstage, galleries and key tips: the painters are asked
// directly with hand-filled option records, as the ribbon's widgets fill them.
class MenuPaintersSheet
{
public:
    // Polishing has to happen before any picture, because the options copy the host's palette and
    // font metrics and save() takes the ground colour and the font from it. The gallery is kept by
    // reference and the style by pointer, so both must outlive this object.
    MenuPaintersSheet(Gallery &gallery, CommonStyle *style)
        : m_gallery(gallery)
        , m_style(style)
    {
        m_host.setStyle(style);
        m_host.ensurePolished();
    }

    // Builds an option record of the type asked for, with the fields any QStyleOption has; the
    // caller adds the rest. The order matters: initFrom sets the rectangle, state and palette from
    // the host, so the values wanted here have to be written after it. The element lies at (0, 0),
    // and save() moves the painter instead.
    template <class Option>
    Option option(const QSize &size, QStyle::State state = QStyle::State_Enabled) const
    {
        Option opt;
        opt.initFrom(&m_host);
        opt.rect = QRect(QPoint(0, 0), size);
        opt.state = state;
        // As initFrom says it for a disabled widget.
        if (!(state & QStyle::State_Enabled))
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
        return opt;
    }

    // A picture on the window colour, 8 pixels of it around the element.
    void save(const char *what, const char *state, const QSize &size, const std::function<void(QPainter *)> &paint)
    {
        // An element of 240 x 160 makes an image of 256 x 176.
        QImage image(size + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
        image.fill(m_host.palette().color(QPalette::Window));
        QPainter painter(&image);
        painter.translate(8, 8);
        painter.setFont(m_host.font());
        // Runs before save() returns, which is why the callers may capture their loop variables
        // and local widgets by reference.
        paint(&painter);
        // Painting has to be finished before the image is handed on to be written.
        painter.end();
        m_gallery.save(QStringLiteral("style"), QLatin1String(what), QLatin1String(state), image);
    }

    QWidget m_host;
    Gallery &m_gallery;
    CommonStyle *m_style;
};

} // namespace

namespace {

// Draws the menu, backstage and gallery elements straight from option records, without opening a
// menu or a backstage view. The tables below hold what differs between the pictures of one
// element, and the lambda given to sheet.save() fills the record and makes the draw call. Widgets
// are built only where an element is handed one.
void paintMenuPainters(Gallery &gallery, CommonStyle *style)
{
    MenuPaintersSheet sheet(gallery, style);
    // The style's own elements are numbered in enums of CommonStyle, while the drawing calls take
    // Qt's enum types, so the codes need a cast.
    const auto pe = [](int code) { return QStyle::PrimitiveElement(code); };
    const auto ce = [](int code) { return QStyle::ControlElement(code); };
    const auto cc = [](int code) { return QStyle::ComplexControl(code); };
    // The menus' and galleries' commands carry symbols of the font the
    // ribbon's own commands use, which follow their row's text colour as the
    // real File menu's do: the style's folder picture kept its own colours,
    // 2.7:1 on the hover blue.
    const QIcon icon = Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::Document);
    const QIcon fileIcon = style->standardIcon(QStyle::SP_FileIcon);
    const QStyle::State on = QStyle::State_Enabled;

    // System menu frame, with and without the separator of its side column.
    for (const bool pane : {true, false}) {
        sheet.save("sysframemenu", pane ? "sidepane" : "normal", QSize(240, 160), [&](QPainter *p) {
            // The side column starts half way across, at 120 of 240 pixels, and both pictures use
            // the same geometry: what differs between them comes from hasSidePane alone.
            auto opt = sheet.option<Kavrin::RibbonFrameMenuStyleOption>(QSize(240, 160));
            opt.margins = QMargins(2, 24, 2, 30);
            opt.itemsWidth = 120;
            opt.hasSidePane = pane;
            style->drawPrimitive(pe(CommonStyle::PE_RibbonSysFrameMenu), &opt, p, nullptr);
        });
    }
    sheet.save("syspagepopup", "normal", QSize(240, 120), [&](QPainter *p) {
        auto opt = sheet.option<QStyleOptionMenuItem>(QSize(240, 120));
        // The caption strip sits one pixel inside the frame, 28 high. The text is longer than its
        // 238 pixels hold, so the picture shows how an overlong caption is treated.
        opt.menuRect = QRect(1, 1, 238, 28);
        opt.text = QStringLiteral("Recent Documents with a caption far too long for the page");
        style->drawPrimitive(pe(CommonStyle::PE_RibbonSysFramePagePopup), &opt, p, nullptr);
    });
    sheet.save("syspopuplist", "normal", QSize(240, 40), [&](QPainter *p) {
        // This element is given a plain option without a text field. The caption is the window
        // title of the widget passed along, so the widget is needed here, where the two pictures
        // above pass none.
        QWidget list;
        list.setWindowTitle(QStringLiteral("Recent Documents"));
        list.resize(240, 40);
        auto opt = sheet.option<QStyleOption>(QSize(240, 40));
        style->drawPrimitive(pe(CommonStyle::PE_RibbonSysFramePagePopupList), &opt, p, &list);
    });

    // System menu items.
    Kavrin::RibbonSystemMenu systemMenu;
    // The rows below come in three kinds that share one element code: 40 high with the system menu
    // as their widget, 64 high with this page, and 24 high with no widget. A new row must pair its
    // height with the right widget.
    Kavrin::RibbonPageSystemPopup page;
    const struct
    {
        const char *state;
        QStyle::State flags;
        QStyleOptionMenuItem::MenuItemType type;
        QString text;
        QWidget *widget;
        int height;
    } sysItems[] = {
        { "normal", on, QStyleOptionMenuItem::Normal, QStringLiteral("&Open\tCtrl+O"), &systemMenu, 40 },
        { "selected", on | QStyle::State_Selected, QStyleOptionMenuItem::Normal, QStringLiteral("&Open\tCtrl+O"),
          &systemMenu, 40 },
        { "disabled", QStyle::State_None, QStyleOptionMenuItem::Normal, QStringLiteral("&Print"), &systemMenu, 40 },
        { "default", on, QStyleOptionMenuItem::DefaultItem, QStringLiteral("&New"), &systemMenu, 40 },
        { "submenu", on, QStyleOptionMenuItem::SubMenu, QStringLiteral("Save &As"), &systemMenu, 40 },
        { "submenu_selected", on | QStyle::State_Selected, QStyleOptionMenuItem::SubMenu,
          QStringLiteral("Save &As"), &systemMenu, 40 },
        { "split_selected", on | QStyle::State_Selected, QStyleOptionMenuItem::SubMenu,
          QStringLiteral("SplitActionPopup_E&xport"), &systemMenu, 40 },
        { "separator", on, QStyleOptionMenuItem::Separator, QString(), &systemMenu, 8 },
        { "page", on, QStyleOptionMenuItem::Normal, QStringLiteral("Save a &copy"), &page, 64 },
        { "page_selected", on | QStyle::State_Selected, QStyleOptionMenuItem::Normal,
          QStringLiteral("Save a &copy"), &page, 64 },
        { "page_disabled", QStyle::State_None, QStyleOptionMenuItem::Normal, QStringLiteral("Save a &copy"), &page,
          64 },
        { "small", on, QStyleOptionMenuItem::Normal, QStringLiteral("&Close"), nullptr, 24 },
        { "small_selected", on | QStyle::State_Selected, QStyleOptionMenuItem::Normal, QStringLiteral("&Close"),
          nullptr, 24 },
    };
    for (const auto &item : sysItems) {
        const QSize size(260, item.height);
        sheet.save("sysmenuitem", item.state, size, [&](QPainter *p) {
            // The flags column decides the state, and a row whose flags lack State_Enabled also
            // gets the disabled colours from option().
            auto opt = sheet.option<Kavrin::StyleOptionMenuScrollItem>(size, item.flags);
            opt.menuItemType = item.type;
            // Follows Qt's convention for menu texts: the part after a tab is the shortcut, so
            // "&Open\tCtrl+O" is the label Open and the shortcut Ctrl+O.
            opt.text = item.text;
            opt.icon = item.type == QStyleOptionMenuItem::Separator ? QIcon() : icon;
            // A menu works out both widths over all its entries so that their columns line up. No
            // menu does so here, so they are fixed by hand: 16 for the icon and 60 for the
            // shortcut.
            opt.maxIconWidth = 16;
            opt.reservedShortcutWidth = 60;
            opt.toolTip = QStringLiteral("Keep a copy of the design under another name or in another folder");
            style->drawControl(ce(CommonStyle::CE_RibbonSysMenuItem), &opt, p, item.widget);
        });
    }
    for (const bool selected : {false, true}) {
        sheet.save("sysrecentfile", selected ? "selected" : "normal", QSize(220, 22), [&](QPainter *p) {
            // The selection is an extra flag on an enabled entry, so the normal and the selected
            // picture differ in nothing else.
            auto opt = sheet.option<QStyleOptionMenuItem>(QSize(220, 22),
                                                          on | (selected ? QStyle::State_Selected : QStyle::State_None));
            // As the recent documents pane words its entries.
            opt.text = Kavrin::RibbonPageSystemRecentFileList::entryText(
                1, QStringLiteral("/home/designer/projects/a rather long folder name/landing page.vhd"));
            style->drawControl(ce(CommonStyle::CE_RibbonSysRecentFileItem), &opt, p, nullptr);
        });
    }

    // Backstage.
    sheet.save("backstageframe", "normal", QSize(120, 60), [&](QPainter *p) {
        auto opt = sheet.option<Kavrin::RibbonBackstageStyleOption>(QSize(120, 60));
        // With its menu, as the backstage view shows it: the frame is the
        // pane's ground and the menu's edge, no more.
        opt.menuWidth = 40;
        style->drawPrimitive(pe(CommonStyle::PE_RibbonBackstageFrame), &opt, p, nullptr);
    });
    // The "ampersand" row has a space after its ampersand instead of a letter that could be a
    // mnemonic, which shows whether the sign itself survives. It and the separator carry no icon.
    const struct
    {
        const char *state;
        QStyle::State flags;
        QStyleOptionMenuItem::MenuItemType type;
        QString text;
        bool withIcon;
    } backstageItems[] = {
        { "normal", on, QStyleOptionMenuItem::Normal, QStringLiteral("&Info"), true },
        { "selected", on | QStyle::State_Selected, QStyleOptionMenuItem::Normal, QStringLiteral("&Info"), true },
        { "focus", on | QStyle::State_HasFocus, QStyleOptionMenuItem::Normal, QStringLiteral("&Info"), true },
        { "disabled", QStyle::State_None, QStyleOptionMenuItem::Normal, QStringLiteral("&Info"), true },
        { "submenu", on, QStyleOptionMenuItem::SubMenu, QStringLiteral("&Export"), true },
        { "ampersand", on, QStyleOptionMenuItem::Normal, QStringLiteral("Save & Close"), false },
        { "separator", on, QStyleOptionMenuItem::Separator, QString(), false },
    };
    for (const auto &item : backstageItems) {
        // A separator is 10 high, an entry 40; the width stays at 200 for both.
        const QSize size(200, item.type == QStyleOptionMenuItem::Separator ? 10 : 40);
        sheet.save("backstagemenuitem", item.state, size, [&](QPainter *p) {
            auto opt = sheet.option<QStyleOptionMenuItem>(size, item.flags);
            opt.menuItemType = item.type;
            opt.text = item.text;
            if (item.withIcon)
                opt.icon = icon;
            style->drawControl(ce(CommonStyle::CE_RibbonBackstageMenuItem), &opt, p, nullptr);
        });
    }
    // One document serves all the buttons below. The option keeps just a pointer to it, so it has
    // to outlive the draw calls, which is why it stands outside the loop. A text document does not
    // take its font from the sheet's host, so the font is set here.
    QTextDocument document;
    document.setDefaultFont(sheet.m_host.font());
    const struct
    {
        const char *state;
        Qt::ToolButtonStyle buttonStyle;
        QStyle::State flags;
        bool menu;
        bool flat;
        QString html;
    } buttons[] = {
        { "textonly", Qt::ToolButtonTextOnly, on, false, false, QStringLiteral("<p align=center>Share</p>") },
        { "textonly_hover", Qt::ToolButtonTextOnly, on | QStyle::State_MouseOver, false, false,
          QStringLiteral("<p align=center>Share</p>") },
        { "textonly_pressed", Qt::ToolButtonTextOnly, on | QStyle::State_Sunken, false, false,
          QStringLiteral("<p align=center>Share</p>") },
        { "textonly_disabled", Qt::ToolButtonTextOnly, QStyle::State_None, false, false,
          QStringLiteral("<p align=center>Share</p>") },
        { "undericon", Qt::ToolButtonTextUnderIcon, on, false, false, QStringLiteral("<p align=center>Open</p>") },
        { "undericon_hover", Qt::ToolButtonTextUnderIcon, on | QStyle::State_MouseOver, false, false,
          QStringLiteral("<p align=center>Open</p>") },
        { "undericon_on", Qt::ToolButtonTextUnderIcon, on | QStyle::State_On, false, false,
          QStringLiteral("<p align=center>Open</p>") },
        { "undericon_menu", Qt::ToolButtonTextUnderIcon, on, true, false,
          QStringLiteral("<p align=center>Manage</p>") },
        { "undericon_menu2", Qt::ToolButtonTextUnderIcon, on, true, false,
          QStringLiteral("<p align=center>Manage the versions</p>") },
        { "besideicon", Qt::ToolButtonTextBesideIcon, on, false, false, QString() },
        { "icononly", Qt::ToolButtonIconOnly, on, false, false, QString() },
        { "flat_hover", Qt::ToolButtonTextBesideIcon, on | QStyle::State_MouseOver, false, true, QString() },
    };
    for (const auto &button : buttons) {
        // A label beside the icon needs more width than one under it: 140 against 90.
        const QSize size(button.buttonStyle == Qt::ToolButtonTextBesideIcon ? 140 : 90, 80);
        sheet.save("backstagebutton", button.state, size, [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::BackstageButtonStyleOption>(size, button.flags);
            opt.toolButtonStyle = button.buttonStyle;
            opt.text = QStringLiteral("&Protect");
            if (button.buttonStyle != Qt::ToolButtonTextOnly)
                opt.icon = fileIcon;
            opt.iconSize = QSize(32, 32);
            opt.flatStyle = button.flat;
            // Added to whatever the record holds, so that just the rows marked as having a menu
            // get the button's menu part.
            if (button.menu)
                opt.features |= QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup;
            // Rows with an empty html string leave the document unset and carry the plain text
            // "&Protect" alone. The others refill the shared document right before drawing, which
            // is sound because the drawing is over before the next row changes it.
            if (!button.html.isEmpty()) {
                document.setHtml(button.html);
                opt.document = &document;
            }
            style->drawComplexControl(cc(CommonStyle::CC_RibbonBackstageButton), &opt, p, nullptr);
        });
    }

    // Galleries.
    QMenu menu;
    // A child of a QMenu, passed for the "inmenu" picture. That row has the same flags as
    // "normal", so the widget alone makes the difference. It has to be declared after the menu:
    // locals are destroyed in reverse, and a menu that went first would delete this child, which
    // lies on the stack.
    QWidget inMenu(&menu);
    const struct
    {
        const char *state;
        QStyle::State flags;
        bool inMenu;
    } frames[] = {
        { "normal", on, false }, { "hover", on | QStyle::State_MouseOver, false }, { "inmenu", on, true } };
    for (const auto &frame : frames) {
        sheet.save("galleryframe", frame.state, QSize(160, 60), [&](QPainter *p) {
            auto opt = sheet.option<QStyleOptionFrame>(QSize(160, 60), frame.flags);
            opt.features = QStyleOptionFrame::Flat;
            opt.lineWidth = 1;
            style->drawPrimitive(pe(CommonStyle::PE_RibbonFrameGallery), &opt, p, frame.inMenu ? &inMenu : nullptr);
        });
    }
    // Names of dynamic properties. The button painter is told which of the three buttons it draws
    // by the property set to true on the widget, not by the option.
    const char *galleryButtons[] = {"PopupButtonGallery", "ScrollUpButtonGallery", "ScrollDownButtonGallery"};
    const struct
    {
        const char *name;
        QStyle::State flags;
    } buttonStates[] = { { "normal", on },
                         { "hover", on | QStyle::State_MouseOver },
                         { "pressed", on | QStyle::State_Sunken | QStyle::State_MouseOver },
                         { "disabled", QStyle::State_None } };
    for (const char *property : galleryButtons) {
        // A new button for each name, so that no property from the round before is still set on
        // it.
        QToolButton button;
        button.setProperty(property, true);
        for (const auto &state : buttonStates) {
            // Cuts off the 13 letters of "ButtonGallery": "ScrollUpButtonGallery" becomes
            // "gallerybutton_scrollup". A name added to the list has to end in the same letters.
            const QString name = QStringLiteral("gallerybutton_%1").arg(QString::fromLatin1(property).chopped(13).toLower());
            // Lays the picture out as sheet.save() does, 8 pixels around an element of 16 x 20,
            // which gives 32 x 36. The steps are written out because that function takes plain
            // character strings, while this name is put together at run time.
            QImage image(QSize(16, 20) + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
            image.fill(sheet.m_host.palette().color(QPalette::Window));
            QPainter painter(&image);
            painter.translate(8, 8);
            auto opt = sheet.option<QStyleOptionToolButton>(QSize(16, 20), state.flags);
            style->drawComplexControl(cc(CommonStyle::CC_RibbonGalleryButton), &opt, &painter, &button);
            painter.end();
            gallery.save(QStringLiteral("style"), name, QLatin1String(state.name), image);
        }
    }
    const struct
    {
        const char *state;
        QStyle::State flags;
        bool separator;
    } items[] = {
        { "separator", on, true },
        { "normal", on, false },
        { "hover", on | QStyle::State_MouseOver, false },
        { "pressed", on | QStyle::State_Sunken, false },
        { "checked", on | QStyle::State_On, false },
        { "disabled", QStyle::State_None, false },
    };
    for (const auto &item : items) {
        // A separator is a wide, low heading of 160 x 24; an item is a square of 56.
        const QSize size(item.separator ? 160 : 56, item.separator ? 24 : 56);
        sheet.save("galleryitem", item.state, size, [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::RibbonGalleryItemStyleOption>(size, item.flags);
            opt.separator = item.separator;
            opt.text = QStringLiteral("Theme Colors");
            opt.icon = item.separator ? QIcon() : icon;
            // Leaves 40 x 40 of an item's 56 x 56 inside the margins. A heading has neither
            // margins nor an icon.
            opt.margins = item.separator ? QMargins() : QMargins(8, 8, 8, 8);
            style->drawControl(ce(CommonStyle::CE_RibbonGalleryItem), &opt, p, nullptr);
        });
    }

    // Key tip: the tip widget itself, with the palette a look gives its class.
    for (const bool enabled : {true, false}) {
        // Declared before the tip that points to it, so that it is still there when the tip is
        // destroyed.
        QWidget bar;
        Kavrin::RibbonKeyTip tip(&bar, &bar, QStringLiteral("&Home"), QPoint(), 0, enabled, nullptr);
        tip.setKeys(QStringLiteral("H"));
        tip.resize(18, 20);
        // Renders the tip into the painter that save() has already moved, so its 18 x 20 pixels
        // land inside the 8 pixel border.
        sheet.save("keytip", enabled ? "normal" : "disabled", tip.size(), [&](QPainter *p) { tip.render(p); });
    }
}

} // namespace

namespace {

// Ribbon bar: bar, page frame, tabs, groups, buttons, system button and the
// title, asked directly with hand-filled option records.
void paintRibbonBarPainters(Gallery &gallery, CommonStyle *style)
{
    // Works like paintMenuPainters but with a host, init and save of its own, because these
    // pictures are made at twice the resolution and their options must not start transitions. The
    // host is polished first, since init and save read its palette and fonts.
    QWidget host;
    host.setStyle(style);
    host.ensurePolished();
    // One real button stands behind all the ribbon button pictures as their widget. It is resized
    // for each of them, and the wordWrap property set below stays on it for the small ones too.
    Kavrin::RibbonButton ribbonButton;
    ribbonButton.setStyle(style);
    ribbonButton.ensurePolished();
    // As the ribbon sets it on its large buttons.
    ribbonButton.setProperty("wordWrap", true);
    const auto pe = [](int code) { return QStyle::PrimitiveElement(code); };
    const auto ce = [](int code) { return QStyle::ControlElement(code); };
    const auto cc = [](int code) { return QStyle::ComplexControl(code); };
    const QStyle::State on = QStyle::State_Enabled;
    const QStyle::State hover = on | QStyle::State_MouseOver;
    const QIcon icon = style->standardIcon(QStyle::SP_DirOpenIcon);
    // The style's standard icons come only at 16 px: a large button, which
    // asks for 32, showed one small in an empty face. Its icon is a symbol
    // of the font the ribbon's own commands use, drawn at any size in the
    // label's colour.
    const QIcon largeIcon = Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::Document);

    // Fills the caller's record in place through its base type, so the fields of a derived record
    // keep their defaults until the caller sets them. Whatever has to differ from the host is
    // written after initFrom, and a caller that moves the rectangle has to do so after init.
    auto init = [&](QStyleOption &opt, const QSize &size, QStyle::State state) {
        opt.initFrom(&host);
        // No transition between the pictures' states.
        opt.styleObject = nullptr;
        opt.rect = QRect(QPoint(0, 0), size);
        opt.state = state;
        // As a disabled widget's option says it.
        if (!(state & QStyle::State_Enabled))
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
    };
    // At twice the size, on the window colour with 8 pixels of it around.
    auto save = [&](const char *what, const char *state, const QSize &size,
                    const std::function<void(QPainter *)> &paint) {
        // A size of 200 x 40 becomes 216 x 56 with the border and 432 x 112 in real pixels. The
        // ratio set next makes the painter count in the smaller units, so the callers draw as if
        // nothing were enlarged. It must be set before the painter is opened.
        QImage image((size + QSize(16, 16)) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(host.palette().color(QPalette::Window));
        QPainter painter(&image);
        painter.translate(8, 8);
        painter.setFont(host.font());
        paint(&painter);
        painter.end();
        gallery.save(QStringLiteral("style"), QLatin1String(what), QLatin1String(state), image);
    };

    // Bar area and page frame.
    for (const bool minimized : {false, true}) {
        save("ribbonbararea", minimized ? "minimized" : "normal", QSize(200, 40), [&](QPainter *p) {
            Kavrin::RibbonStyleOption opt;
            init(opt, QSize(200, 40), on);
            opt.minimized = minimized;
            style->drawPrimitive(pe(CommonStyle::PE_RibbonBarArea), &opt, p, nullptr);
        });
    }
    // Going by the names, position 1 has the tabs above the page and 2 below it. An invalid colour
    // means that the current tab belongs to no context.
    const struct
    {
        const char *state;
        int position;
        QColor context;
    } frames[] = {
        {"tabsabove", 1, QColor()},
        {"tabsabove_context", 1, CommonStyle::contextColorToColor(Kavrin::ContextColorGreen)},
        {"tabsbelow", 2, QColor()},
    };
    for (const auto &frame : frames) {
        save("ribbonbarframe", frame.state, QSize(200, 60), [&](QPainter *p) {
            Kavrin::RibbonStyleOption opt;
            init(opt, QSize(200, 60), on);
            opt.tabBarPosition = frame.position;
            opt.contextColor = frame.context;
            // The same 50 x 20 tab at x 40 in all three pictures, so a gap or an edge drawn for it
            // can be compared between them.
            opt.currentTabRect = QRect(40, 0, 50, 20);
            style->drawPrimitive(pe(CommonStyle::PE_RibbonBarFrame), &opt, p, nullptr);
        });
    }

    // Tabs, with their labels.
    const QColor contextColor = CommonStyle::contextColorToColor(Kavrin::ContextColorBlue);
    // A context's tabs form a group with a first and a last tab. "context_selected" is both at
    // once, a group of a single tab.
    const struct
    {
        const char *state;
        QStyle::State flags;
        bool context;
        bool first;
        bool last;
    } tabs[] = {
        {"normal", on, false, false, false},
        {"hover", hover, false, false, false},
        {"selected", on | QStyle::State_Selected, false, false, false},
        {"compact", on | QStyle::State_Small, false, false, false},
        {"context_first", on, true, true, false},
        {"context_last", on, true, false, true},
        {"context_selected", on | QStyle::State_Selected, true, true, true},
        {"disabled", QStyle::State_None, false, false, false},
    };
    for (const auto &tab : tabs) {
        // A compact tab is one the bar gave less than its text asks for.
        const QSize size((tab.flags & QStyle::State_Small) ? 40 : 70, 24);
        save("ribbontab", tab.state, size, [&](QPainter *p) {
            Kavrin::RibbonOptionHeaderStyleOption opt;
            init(opt, size, tab.flags);
            opt.text = QStringLiteral("&Insert");
            opt.textAlignment = Qt::AlignCenter;
            // An ordinary tab gets an invalid colour, which is how the record says that there is
            // no context.
            opt.contextColor = tab.context ? contextColor : QColor();
            opt.firstTab = tab.first;
            opt.lastTab = tab.last;
            // The shape comes first, because drawn second it would cover the label. The clip is
            // set between the two calls and so limits the label alone; the shape may reach past
            // the tab's rectangle. The clip ends with this picture's painter.
            style->drawControl(ce(CommonStyle::CE_RibbonTab), &opt, p, nullptr);
            // The tab widget clips its label to its own rectangle.
            p->setClipRect(opt.rect);
            style->drawControl(ce(CommonStyle::CE_RibbonTabShapeLabel), &opt, p, nullptr);
        });
    }

    // A group: separator, caption and option button.
    for (const bool option : {false, true}) {
        save("ribbongroup", option ? "optionbutton" : "normal", QSize(140, 90), [&](QPainter *p) {
            Kavrin::RibbonGroupStyleOption opt;
            init(opt, QSize(140, 90), on);
            opt.text = QStringLiteral("Paragraph settings for the page");
            opt.textElideMode = Qt::ElideRight;
            // A font 15 pixels high gives a caption strip of 18, the fraction cut off.
            opt.titleHeight = int(1.2 * opt.fontMetrics.height());
            // A width of 0 says that the group has no option button, so the caption need not keep
            // clear of one.
            opt.optionButtonWidth = option ? 16 : 0;
            style->drawPrimitive(pe(CommonStyle::PE_RibbonFrameGroup), &opt, p, nullptr);
            style->drawControl(ce(CommonStyle::CE_RibbonGroupLabel), &opt, p, nullptr);
            if (option) {
                QStyleOption button;
                init(button, QSize(14, 14), on);
                // Puts the button in the caption strip's right end, where the width reserved above
                // is. With a strip of 18 in the 90 pixel high group, x is 122 and y is 72 + 2 =
                // 74, so the 14 pixels are centred in the strip with 2 above and 2 below. init
                // leaves the rectangle at (0, 0), hence the move after it.
                button.rect.moveTo(140 - 2 - 16, 90 - opt.titleHeight + (opt.titleHeight - 14) / 2);
                style->drawPrimitive(pe(CommonStyle::PE_RibbonOptionButton), &button, p, nullptr);
            }
        });
    }
    // The button of the group above once more, by itself and on 16 x 16, because the group picture
    // shows it at rest only.
    const struct
    {
        const char *state;
        QStyle::State flags;
    } optionButtons[] = {{"normal", on}, {"hover", hover}};
    for (const auto &optionButton : optionButtons) {
        save("ribbonoptionbutton", optionButton.state, QSize(16, 16), [&](QPainter *p) {
            QStyleOption opt;
            init(opt, QSize(16, 16), optionButton.flags);
            style->drawPrimitive(pe(CommonStyle::PE_RibbonOptionButton), &opt, p, nullptr);
        });
    }

    // Reduced groups: one-line caption, wrapped caption, in their states.
    const struct
    {
        const char *state;
        const char *text;
        QStyle::State flags;
        bool icon;
    } reduced[] = {
        {"normal", "Font", on, true},
        {"hover", "Font", hover | QStyle::State_AutoRaise, true},
        {"pressed", "Font", hover | QStyle::State_Sunken, true},
        {"disabled", "Font", QStyle::State_None, true},
        {"wrapped", "Clipboard Tools", on, true},
        // More words than two lines of the group's width hold.
        {"overflowing", "Arrange and Align the Selected Objects", on, true},
    };
    for (const auto &group : reduced) {
        // The size is the same for all the captions, so the wrapped and the overflowing one show
        // what the painter does with the text and not with a wider group.
        save("ribbonreducedgroup", group.state, QSize(72, 96), [&](QPainter *p) {
            Kavrin::RibbonGroupStyleOption opt;
            init(opt, QSize(72, 96), group.flags);
            opt.text = QLatin1String(group.text);
            if (group.icon) {
                opt.icon = icon;
                opt.iconSize = QSize(16, 16);
            }
            style->drawControl(ce(CommonStyle::CE_RibbonReducedGroup), &opt, p, nullptr);
        });
    }

    // Group scroll buttons.
    const struct
    {
        const char *state;
        QStyle::State flags;
        Qt::ArrowType arrow;
    } scrolls[] = {
        // One button in its states, side by side, and the other way once.
        {"normal", on, Qt::RightArrow},
        {"hover", hover, Qt::RightArrow},
        {"pressed", hover | QStyle::State_Sunken, Qt::RightArrow},
        {"disabled", QStyle::State_None, Qt::RightArrow},
        {"left", on, Qt::LeftArrow},
    };
    for (const auto &scroll : scrolls) {
        save("ribbongroupscrollbutton", scroll.state, QSize(14, 90), [&](QPainter *p) {
            QStyleOptionToolButton opt;
            init(opt, QSize(14, 90), scroll.flags);
            // The direction is a field of the record here, unlike the slider buttons further down,
            // which are turned by the layout direction.
            opt.arrowType = scroll.arrow;
            style->drawPrimitive(pe(CommonStyle::PE_RibbonGroupScrollButton), &opt, p, nullptr);
        });
    }

    // Ribbon buttons: large split, small split, plain, in their states.
    const struct
    {
        const char *what;
        Qt::ToolButtonStyle buttonStyle;
        QSize size;
        const char *text;
        bool split;
    } buttons[] = {
        {"ribbonbutton_large", Qt::ToolButtonTextUnderIcon, QSize(56, 66), "Paste Special", true},
        {"ribbonbutton_largeone", Qt::ToolButtonTextUnderIcon, QSize(44, 66), "Paste", true},
        {"ribbonbutton_small", Qt::ToolButtonTextBesideIcon, QSize(80, 22), "Bullets", true},
        {"ribbonbutton_plain", Qt::ToolButtonTextBesideIcon, QSize(80, 22), "Copy", false},
        {"ribbonbutton_text", Qt::ToolButtonTextOnly, QSize(60, 22), "&Format", false},
    };
    // Which half of a split button is hot is told by the active part, not by the flags: "hover"
    // and "hovermenu" have equal flags and differ in that column. The states are combined with all
    // five buttons, the ones without a menu included, which makes 35 pictures.
    const struct
    {
        const char *state;
        QStyle::State flags;
        QStyle::SubControls active;
    } buttonStates[] = {
        {"normal", on, QStyle::SC_None},
        {"hover", hover, QStyle::SC_ToolButton},
        {"hovermenu", hover, QStyle::SC_ToolButtonMenu},
        {"pressed", hover | QStyle::State_Sunken, QStyle::SC_ToolButton},
        {"pressedmenu", hover | QStyle::State_Sunken, QStyle::SC_ToolButtonMenu},
        {"checked", on | QStyle::State_On, QStyle::SC_None},
        {"disabled", QStyle::State_None, QStyle::SC_None},
    };
    for (const auto &button : buttons) {
        for (const auto &state : buttonStates) {
            save(button.what, state.state, button.size, [&](QPainter *p) {
                QStyleOptionToolButton opt;
                // The raise flag is added to each state, since the table lists only what differs
                // between them.
                init(opt, button.size, state.flags | QStyle::State_AutoRaise);
                opt.activeSubControls = state.active;
                opt.subControls = QStyle::SC_ToolButton;
                // A split button needs both: the sub-control says that the menu part is there to
                // be drawn, and the features say that the button has a menu.
                if (button.split) {
                    opt.subControls |= QStyle::SC_ToolButtonMenu;
                    opt.features = QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu;
                }
                opt.toolButtonStyle = button.buttonStyle;
                opt.text = QLatin1String(button.text);
                if (button.buttonStyle != Qt::ToolButtonTextOnly) {
                    // Text under the icon is what marks a large button in this table. It takes the
                    // font symbol at 32 pixels, the others the style's folder at 16.
                    const bool large = button.buttonStyle == Qt::ToolButtonTextUnderIcon;
                    opt.icon = large ? largeIcon : icon;
                    opt.iconSize = large ? QSize(32, 32) : QSize(16, 16);
                }
                // initFrom fills the font metrics but not this field, which belongs to the tool
                // button's record and would stay at the application's default font.
                opt.font = host.font();
                // Keeps the shared widget as large as the option's rectangle, in case the painter
                // measures the one and draws into the other.
                ribbonButton.resize(button.size);
                style->drawComplexControl(cc(CommonStyle::CC_RibbonButton), &opt, p, &ribbonButton);
            });
        }
    }

    // Slider buttons: the plus and the minus (right-to-left).
    const struct
    {
        const char *state;
        QStyle::State flags;
        Qt::LayoutDirection direction;
    } sliders[] = {
        {"plus", on, Qt::LeftToRight},
        {"plushover", hover, Qt::LeftToRight},
        {"minus", on, Qt::RightToLeft},
        {"disabled", QStyle::State_None, Qt::LeftToRight},
    };
    for (const auto &slider : sliders) {
        save("ribbonsliderbutton", slider.state, QSize(16, 16), [&](QPainter *p) {
            QStyleOption opt;
            init(opt, QSize(16, 16), slider.flags);
            // Set after init, which copies the direction of the host. Right to left is what turns
            // the plus into the minus.
            opt.direction = slider.direction;
            style->drawPrimitive(pe(CommonStyle::PE_RibbonSliderButton), &opt, p, nullptr);
        });
    }

    // System button.
    const struct
    {
        const char *state;
        QStyle::State flags;
        QStyle::SubControls active;
        bool ownColor;
        bool iconOnly;
    } systems[] = {
        {"normal", on, QStyle::SC_None, false, false},
        {"hover", hover, QStyle::SC_None, false, false},
        {"pressed", hover | QStyle::State_Sunken, QStyle::SC_ToolButtonMenu, false, false},
        {"owncolor", on, QStyle::SC_None, true, false},
        {"icononly", on, QStyle::SC_None, false, true},
        {"disabled", QStyle::State_None, QStyle::SC_None, false, false},
    };
    for (const auto &system : systems) {
        save("ribbonsystembutton", system.state, QSize(56, 24), [&](QPainter *p) {
            Kavrin::RibbonSystemButtonStyleOption opt;
            init(opt, QSize(56, 24), system.flags);
            // The button's own colour over the look's window, as on the bar.
            const QColor window = opt.palette.color(QPalette::Window);
            // A new palette has no role set by hand, so the button's colour counts as chosen just
            // where the "owncolor" row sets it below. The window colour saved above and the white
            // text are put back because the old palette took them along.
            opt.palette = QPalette();
            opt.palette.setColor(QPalette::Window, window);
            opt.palette.setColor(QPalette::ButtonText, Qt::white);
            // The replaced palette also lost the disabled group that init had chosen, so it is
            // chosen again. The colours are set without naming a group and so hold in all groups,
            // which keeps the text white in the disabled picture as well.
            if (!(system.flags & QStyle::State_Enabled))
                opt.palette.setCurrentColorGroup(QPalette::Disabled);
            if (system.ownColor)
                opt.palette.setColor(QPalette::Button, QColor(0x2E, 0x7D, 0x32));
            opt.activeSubControls = system.active;
            opt.toolButtonStyle = system.iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly;
            opt.text = QStringLiteral("&File");
            opt.icon = icon;
            opt.iconSize = QSize(16, 16);
            style->drawComplexControl(cc(CommonStyle::CC_RibbonSystemButton), &opt, p, nullptr);
        });
    }

    // Title bar: its caption buttons and the title with context headers.
    const struct
    {
        const char *state;
        QStyle::State flags;
        const char *text;
    } captionButtons[] = {{"normal", on, ""}, {"hover", hover, ""}, {"text", hover, "Help"}};
    for (const auto &captionButton : captionButtons) {
        // Tests the first character: the empty string starts with the closing zero and gives a
        // square button of 30, "Help" a wider one of 80.
        const QSize size(*captionButton.text ? 80 : 30, 30);
        save("ribbontitlebarbutton", captionButton.state, size, [&](QPainter *p) {
            QStyleOptionTitleBar opt;
            init(opt, size, captionButton.flags);
            // A labelled button shows the glyph its label names.
            opt.icon = style->standardIcon(*captionButton.text ? QStyle::SP_TitleBarContextHelpButton
                                                               : QStyle::SP_TitleBarCloseButton);
            opt.text = QLatin1String(captionButton.text);
            style->drawControl(ce(CommonStyle::CE_RibbonTitleBarButton), &opt, p, nullptr);
        });
    }
    const struct
    {
        const char *state;
        const char *title;
    } titles[] = {
        {"normal", "Book1 - Sheets"},
        {"elided", "Quarterly results for every region and product line - Sheets"},
    };
    for (const auto &title : titles) {
        save("ribbontitlebarwidget", title.state, QSize(400, 30), [&](QPainter *p) {
            Kavrin::TitleBarStyleOption opt;
            init(opt, QSize(400, 30), on);
            opt.text = QLatin1String(title.title);
            // The 400 pixels are halved: the title has the right side from 200 on, and the context
            // headers have the left. The longer title of the second row does not fit into its 200
            // pixels.
            opt.textRect = QRect(200, 0, 200, 30);
            opt.alignment = Qt::AlignCenter | Qt::TextSingleLine;
            opt.titleFont = host.font();
            opt.mdiTitleFont = host.font();
            opt.leftRect = QRect(0, 0, 200, 30);
            // The first header covers x 20 to 109 and the second starts at 110, so they touch, as
            // the headers of neighbouring contexts do. Both end inside the left part.
            opt.contextData.append({QRect(20, 0, 90, 30), QStringLiteral("Table Tools"),
                                    CommonStyle::contextColorToColor(Kavrin::ContextColorGreen), QColor()});
            opt.contextData.append({QRect(110, 0, 80, 30), QStringLiteral("Picture"),
                                    CommonStyle::contextColorToColor(Kavrin::ContextColorYellow), QColor()});
            style->drawComplexControl(cc(CommonStyle::CC_RibbonTitleBarWidget), &opt, p, nullptr);
        });
    }
}

// The quick-access bar's customize button and a caption panel, hovered,
// at rest or pressed.
void paintRibbonBarButtons(Gallery &gallery, CommonStyle *style)
{
    // Uses the sheet at plain size, not the doubled pictures of paintRibbonBarPainters.
    MenuPaintersSheet sheet(gallery, style);
    for (bool hovered : {false, true}) {
        const QStyle::State state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
        sheet.save("customizebutton", hovered ? "hover" : "normal", QSize(16, 22), [&](QPainter *p) {
            auto opt = sheet.option<QStyleOption>(QSize(16, 22), state);
            style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_ToolBarCustomizeButton), &opt, p, nullptr);
        });
    }
    for (bool pressed : {false, true}) {
        sheet.save("captionpanel", pressed ? "pressed" : "hover", QSize(46, 30), [&](QPainter *p) {
            // The panel has no resting picture: it is either under the pointer or held down.
            auto opt = sheet.option<QStyleOptionTitleBar>(
                QSize(46, 30), QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_MouseOver));
            // Called on the style's private object, since this panel is drawn by one of its
            // functions and not through an element code as the button above is.
            style->kvr_d()->drawPanelButtonTool(&opt, p, nullptr);
        });
    }
}

} // namespace

// A family of painters under each of the looks, one sheet per subject and
// look with its states side by side: the plain pictures show the family's
// light look alone. A subject a widget sample's sheet already names takes
// "painter" after its name.
struct SheetLook
{
    // Handed to applyStyle; the name beside it becomes a working folder and the last part of the
    // sheets' file names.
    int look;
    const char *name;
};

// Gets its sheets by way of files. Under each look the given painters write their single pictures
// into a working folder, as they do for the plain run. The files are then read back, grouped by
// the subject in their names and saved as one sheet per subject. The painters therefore need no
// knowledge of sheets, but the names they choose decide how the pictures are grouped.
void paintLookSheets(Gallery &gallery, const QList<SheetLook> &looks,
                     const std::function<void(Gallery &, CommonStyle *)> &paint)
{
    // paintWidgetSheets saves under the same area and the same look names, so a subject that
    // shares a sample's name would write over that sample's sheet.
    QSet<QString> taken;
    for (const Sample &sample : samples())
        taken.insert(sample.name);
    // Removed with everything in it when the function returns. The looks have separate folders in
    // it, because their pictures have the same file names.
    QTemporaryDir work;
    for (const SheetLook &look : looks) {
        VhGallery::applyStyle(look.look);
        // Fetched anew for each look: applyStyle has replaced the application's style, and the one
        // before may be gone. If the cast or the folder fails, the look is skipped and the run is
        // marked as failed, but the remaining looks are still painted.
        auto *style = qobject_cast<CommonStyle *>(QApplication::style());
        const QString folder = work.path() + u'/' + QLatin1String(look.name);
        if (!style || !QDir().mkpath(folder)) {
            gallery.fail();
            continue;
        }
        // A gallery of its own for the working files. Its failure has to be passed on by hand
        // below, and its pictures do not enter the count that main prints; the sheets do.
        Gallery pictures(folder);
        paint(pictures, style);
        if (pictures.failed())
            gallery.fail();
        // style-<subject>-<state>.png, gathered per subject, seven to a row.
        QMap<QString, QList<QList<VhGallery::SheetCell>>> subjects;
        // Sorted by name, so the cells of a sheet stand in alphabetical order of their states and
        // not in the order they were painted.
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            // "style-titlebar-hover-close" splits into four parts: the subject is "titlebar", and
            // the rest is joined again to the state "hover-close". A state may hold a hyphen, but
            // a subject may not, or its tail would be taken for part of the state. Names with
            // fewer than three parts are passed over.
            const QStringList parts = file.completeBaseName().split(u'-');
            if (parts.size() < 3)
                continue;
            QList<QList<VhGallery::SheetCell>> &rows = subjects[parts.at(1)];
            // Opens a row for the first picture and again after seven. The nine title bars make a
            // row of seven and one of two.
            if (rows.isEmpty() || rows.constLast().size() == 7)
                rows.append(QList<VhGallery::SheetCell>());
            // The picture is loaded into the cell at once, so the sheet does not depend on the
            // file afterwards.
            rows.last().append({parts.mid(2).join(u'-'), QImage(file.filePath())});
        }
        // The palette is read while this look is still the application's, so the sheet's
        // surroundings match its cells.
        for (auto it = subjects.cbegin(); it != subjects.cend(); ++it)
            gallery.save(QStringLiteral("style"), taken.contains(it.key()) ? it.key() + QLatin1String("painter") : it.key(),
                         QLatin1String(look.name), VhGallery::sheet(it.value(), QApplication::palette()));
    }
}

// The ribbon's painters under the studio themes and the office look.
void paintRibbonLookSheets(Gallery &gallery)
{
    // The same functions that main runs for the plain pictures, given another gallery and the
    // look's style. They must draw with the style they are handed, since the application's has
    // changed by then. One gallery takes all three, so their subjects are gathered in one pass.
    paintLookSheets(gallery,
                    {{0, "lightgray"}, {1, "gray"}, {2, "darkgray"}, {3, "black"}, {VhGallery::OfficeLook, "office"}},
                    [](Gallery &pictures, CommonStyle *style) {
                        paintMenuPainters(pictures, style);
                        paintRibbonBarPainters(pictures, style);
                        paintRibbonBarButtons(pictures, style);
                    });
}

// Control painters: toggle switches, tab labels and close glyphs, progress
// bars, the transient scroll bar and the small custom elements.

namespace {

// The parts some control painters keep for a style that paints everything.
class PaintsAllPrivate : public CommonStylePrivate
{
public:
    // Answers yes whatever base style is set, which opens the painting that the plain style leaves
    // out.
    bool isKavrinStyle() const override { return true; }
};

class PaintsAllStyle : public CommonStyle
{
public:
    // The override takes effect because the base constructor is given the derived private object
    // in place of a plain one.
    PaintsAllStyle()
        : CommonStyle(*new PaintsAllPrivate)
    {
        // This constructor passes no base style along, so Fusion is set here, as main does for its
        // own style. Without it, what the class leaves to its base would depend on the desktop.
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// Draws toggle switches, tab labels and close buttons, progress bars and a few single elements
// from hand-filled options. Where a painter takes more from its widget than from the option, a
// real widget is built and passed along: a tab, a tab bar and, for the zoomed header, a grid.
void paintControlPainters(Gallery &gallery, CommonStyle *style)
{
    MenuPaintersSheet sheet(gallery, style);
    const auto ce = [](int code) { return QStyle::ControlElement(code); };

    struct SwitchState
    {
        const char *name;
        QStyle::State state;
        // How far the knob has travelled, from 0 to 1. The value 0 also means that no slide is
        // under way.
        double position;
    };
    const SwitchState switchStates[] = {
        {"off", QStyle::State_Enabled | QStyle::State_Off, 0.0},
        {"on", QStyle::State_Enabled | QStyle::State_On, 0.0},
        {"disabled", QStyle::State_Off, 0.0},
        {"disabledon", QStyle::State_On, 0.0},
        {"sliding", QStyle::State_Enabled | QStyle::State_Off, 0.5},
    };
    // Indexed by the shape number, so the list and the loop below must keep the same length, six.
    static const char *const shapeNames[] = {"toggleswitch0", "toggleswitch1", "toggleswitch2",
                                             "toggleswitch3", "toggleswitch4", "toggleswitch5"};
    for (int shape = 0; shape < 6; ++shape) {
        for (const SwitchState &state : switchStates) {
            sheet.save(shapeNames[shape], state.name, QSize(160, 28), [&](QPainter *p) {
                auto opt = sheet.option<Kavrin::ToggleSwitchStyleOption>(QSize(160, 28), state.state);
                opt.switchSize = QSize(48, 24);
                opt.shape = shape;
                opt.subControls = 7;
                opt.text = QStringLiteral("Autosave");
                // Follows the On flag and not the row's name, so a disabled switch that is on
                // still reads "On".
                opt.stateText = (state.state & QStyle::State_On) ? QStringLiteral("On") : QStringLiteral("Off");
                // Just the "sliding" row has a position above 0. Its progress is given outright,
                // so the picture shows the middle of a slide without a running animation.
                opt.animated = state.position > 0;
                opt.animationProgress = state.position;
                style->drawControl(ce(CommonStyle::CE_ToggleSwitch), &opt, p, nullptr);
            });
        }
    }
    // An upright switch of 24 x 56 inside 40 x 64. It is given no text, unlike the ones above.
    for (bool on : {false, true}) {
        sheet.save("toggleswitchvertical", on ? "on" : "off", QSize(40, 64), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::ToggleSwitchStyleOption>(
                QSize(40, 64), QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off));
            opt.switchSize = QSize(24, 56);
            opt.orientation = Qt::Vertical;
            opt.textAlignment = Qt::AlignRight;
            opt.subControls = 3;
            style->drawControl(ce(CommonStyle::CE_ToggleSwitch), &opt, p, nullptr);
        });
    }

    // The widget behind the tab labels. Its own icon and title are empty; what the pictures show
    // comes from the option.
    Kavrin::AbstractTab tabHost(nullptr, QIcon(), QString());
    tabHost.setStyle(style);
    struct TabState
    {
        const char *name;
        QStyle::State state;
        // The close glyph has a state apart from its tab's. In "closehover" the tab stays at rest
        // while the glyph has the raised flag, which stands for the pointer being on it.
        QStyle::State closeState;
    };
    const TabState tabStates[] = {
        {"normal", QStyle::State_Enabled, QStyle::State_Enabled},
        {"selected", QStyle::State_Enabled | QStyle::State_Selected, QStyle::State_Enabled},
        {"closehover", QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_Raised},
        {"focus", QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
         QStyle::State_Enabled},
        {"disabled", QStyle::State_None, QStyle::State_None},
    };
    for (const TabState &state : tabStates) {
        sheet.save("tablabel", state.name, QSize(150, 26), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::StyleOptionTab>(QSize(150, 26), state.state);
            // The ampersand marks the 1 as the mnemonic, so the label reads "Document 1".
            opt.text = QStringLiteral("Document &1");
            opt.icon = style->standardIcon(QStyle::SP_FileIcon);
            opt.iconSize = QSize(16, 16);
            // The close button's room includes the 10 pixels of space before the glyph.
            opt.rightButtonSize = QSize(26, 16);
            opt.closeButtonState = state.closeState;
            style->drawControl(QStyle::CE_TabBarTabLabel, &opt, p, &tabHost);
        });
    }
    // The close button of a tab widget's tab, with the states its paint
    // event gives it; the family's own tabs show theirs in the labels above.
    QTabBar closableBar;
    closableBar.setStyle(style);
    closableBar.setTabsClosable(true);
    closableBar.addTab(QStringLiteral("Fill"));
    // Null when the style puts close buttons on the left side of a tab. The pictures then fall
    // back to a size of 16 x 16 and to the bar as their widget. The bar is made closable before
    // the tab is added, and it owns the button.
    QWidget *closeButton = closableBar.tabButton(0, QTabBar::RightSide);
    const QStyle::State autoRaise = QStyle::State_Enabled | QStyle::State_AutoRaise;
    const struct
    {
        const char *name;
        QStyle::State state;
    } closeStates[] = {
        {"normal", autoRaise},
        {"hover", autoRaise | QStyle::State_Raised | QStyle::State_MouseOver},
        {"pressed", autoRaise | QStyle::State_Sunken | QStyle::State_MouseOver},
        {"selected", autoRaise | QStyle::State_Selected},
        {"disabled", QStyle::State_AutoRaise},
    };
    for (const auto &closeState : closeStates) {
        const QSize size = closeButton ? closeButton->sizeHint() : QSize(16, 16);
        sheet.save("tabclose", closeState.name, size, [&](QPainter *p) {
            auto opt = sheet.option<QStyleOption>(size, closeState.state);
            style->drawPrimitive(QStyle::PE_IndicatorTabClose, &opt, p, closeButton ? closeButton : &closableBar);
        });
    }

    // Stands in for the style parameter in the progress bars alone. In the sheets of the other
    // looks, those bars therefore get their look through the palette in the option and not through
    // the look's own style.
    PaintsAllStyle paintsAll;
    struct ProgressState
    {
        const char *name;
        // Minimum and maximum both 0 is Qt's way of saying that a bar is busy without a known end.
        int minimum, maximum, progress;
        bool rightToLeft;
        bool enabled;
    };
    const ProgressState progressStates[] = {
        {"zero", 0, 100, 0, false, true},  {"half", 0, 100, 50, false, true},   {"full", 0, 100, 100, false, true},
        {"busy", 0, 0, 0, false, true},    {"halfrtl", 0, 100, 50, true, true}, {"halfdisabled", 0, 100, 50, false, false},
    };
    for (const ProgressState &state : progressStates) {
        sheet.save("progressbar", state.name, QSize(200, 20), [&](QPainter *p) {
            auto opt = sheet.option<QStyleOptionProgressBar>(
                QSize(200, 20), state.enabled ? QStyle::State_Enabled : QStyle::State_None);
            opt.minimum = state.minimum;
            opt.maximum = state.maximum;
            opt.progress = state.progress;
            opt.textVisible = true;
            // A busy bar has no percentage to show. In the others the last percent sign has no
            // digit after it, so arg() leaves it alone and 50 gives "50%".
            opt.text = state.maximum ? QStringLiteral("%1%").arg(state.progress) : QString();
            opt.direction = state.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
            // The bar as a progress bar shows it: in its groove.
            paintsAll.drawControl(QStyle::CE_ProgressBarGroove, &opt, p, nullptr);
            // The groove, the contents and the label are drawn in this order, each over the one
            // before. The label has to stay last, or the filled part would cover it.
            paintsAll.kvr_d()->drawProgressBarContents(&opt, p, nullptr);
            paintsAll.kvr_d()->drawProgressBarLabel(&opt, p, nullptr);
        });
    }

    sheet.save("sizegrip", "normal", QSize(16, 16), [&](QPainter *p) {
        auto opt = sheet.option<QStyleOptionSizeGrip>(QSize(16, 16));
        style->drawControl(ce(CommonStyle::CE_OfficePopupSizeGrip), &opt, p, nullptr);
    });
    for (bool hovered : {false, true}) {
        const QStyle::State state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
        sheet.save("navigationback", hovered ? "hover" : "normal", QSize(40, 40), [&](QPainter *p) {
            auto opt = sheet.option<QStyleOption>(QSize(40, 40), state);
            style->drawControl(ce(CommonStyle::CE_NavigationBackButton), &opt, p, nullptr);
        });
    }
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const QSize size = orientation == Qt::Horizontal ? QSize(200, 16) : QSize(16, 200);
        sheet.save("scrollbartransient", orientation == Qt::Horizontal ? "horizontal" : "vertical", size,
                   [&](QPainter *p) {
                       auto opt = sheet.option<QStyleOptionSlider>(size);
                       opt.orientation = orientation;
                       // initFrom knows nothing of orientation. Qt's own scroll bars report it
                       // twice, in the field and in this flag, so both are set and a painter may
                       // read either.
                       if (orientation == Qt::Horizontal)
                           opt.state |= QStyle::State_Horizontal;
                       opt.minimum = 0;
                       opt.maximum = 100;
                       opt.pageStep = 40;
                       // The dragged position and the value are equal, as they are when nobody is
                       // dragging. At 30 of 100 the handle touches neither end.
                       opt.sliderPosition = opt.sliderValue = 30;
                       opt.subControls = QStyle::SC_All;
                       style->kvr_d()->drawScrollBarTransient(&opt, p, nullptr);
                   });
    }

    Kavrin::GridBase grid;
    grid.setStyle(style);
    Kavrin::GridHeaderStyleOption record;
    // Has to be set before the record goes into the property, because the variant holds a copy.
    // The zoom reaches the painter by way of the grid's property, since the plain header option
    // has no field for it; that is why the grid is passed as the widget.
    record.zoomFactor = 1.5;
    grid.setProperty("kvr_header_style_option", QVariant::fromValue(record));
    sheet.save("gridheaderlabel", "zoomed", QSize(160, 30), [&](QPainter *p) {
        auto opt = sheet.option<QStyleOptionHeader>(QSize(160, 30));
        opt.text = QStringLiteral("Customer name");
        opt.icon = style->standardIcon(QStyle::SP_FileIcon);
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        style->drawControl(QStyle::CE_HeaderLabel, &opt, p, &grid);
    });
}

} // namespace

// Stand-in carrying the class name the dock title painter looks for.
namespace Kavrin {
// The macro gives the class a meta-object of its own, so that asking for its class name yields
// this one with its namespace and not QWidget. The moc file included at the end of the source
// supplies that meta-object, and the class must stay outside the unnamed namespace for the name to
// match.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

// Window, title bar and dock painters: caption buttons in their states, the
// window frame, dock titles, auto-hide windows, drag phantoms and guides.
void paintWindowPainters(Gallery &gallery, CommonStyle *style)
{
    // The title bars, frames and dock parts are drawn from records on the sheet, so no real window
    // is opened and the platform's own frame does not appear. The dock title is the one element
    // that gets a widget.
    MenuPaintersSheet sheet(gallery, style);
    const QStyle::State on = QStyle::State_Enabled;
    // The flags of an ordinary resizable window. The tool window and the window with shade and
    // help buttons list their own, because they have other buttons.
    const Qt::WindowFlags sizable = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                    | Qt::WindowMaximizeButtonHint;
    // The window state and the option state are separate columns: the first says whether the
    // window is maximised, the second whether it is active or under the pointer. The active column
    // then names the button concerned.
    const struct
    {
        const char *state;
        Qt::WindowFlags flags;
        Qt::WindowStates windowState;
        QStyle::State optionState;
        QStyle::SubControl active;
        const char *text;
    } titleBars[] = {
        { "normal", sizable, Qt::WindowNoState, on | QStyle::State_Active, QStyle::SC_None, "Document 1" },
        { "inactive", sizable, Qt::WindowNoState, on, QStyle::SC_None, "Document 1" },
        { "hover-close", sizable, Qt::WindowNoState, on | QStyle::State_Active | QStyle::State_MouseOver,
          QStyle::SC_TitleBarCloseButton, "Document 1" },
        { "pressed-close", sizable, Qt::WindowNoState,
          on | QStyle::State_Active | QStyle::State_MouseOver | QStyle::State_Sunken, QStyle::SC_TitleBarCloseButton,
          "Document 1" },
        { "hover-max", sizable, Qt::WindowNoState, on | QStyle::State_Active | QStyle::State_MouseOver,
          QStyle::SC_TitleBarMaxButton, "Document 1" },
        { "maximized", sizable, Qt::WindowMaximized, on | QStyle::State_Active, QStyle::SC_None, "Document 1" },
        { "tool-hover-close", Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint, Qt::WindowNoState,
          on | QStyle::State_Active | QStyle::State_MouseOver, QStyle::SC_TitleBarCloseButton, "Properties" },
        { "shade-help",
          Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
              | Qt::WindowShadeButtonHint | Qt::WindowContextHelpButtonHint,
          Qt::WindowNoState, on | QStyle::State_Active, QStyle::SC_None, "Settings" },
        { "long-caption", sizable, Qt::WindowNoState, on | QStyle::State_Active, QStyle::SC_None,
          "A very long document name that does not fit into the caption of this window.vhd" },
    };
    const QIcon windowIcon(QStringLiteral(":/res/kavrinlogo32x32.png"));
    for (const auto &t : titleBars) {
        sheet.save("titlebar", t.state, QSize(360, 30), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::StyleOptionWindowTitleBar>(QSize(360, 30), t.optionState);
            opt.titleBarRect = QRectF(opt.rect);
            opt.titleBarFlags = t.flags;
            // As the family's title bar says an active window: in both records.
            opt.titleBarState = int(t.windowState) | int(t.optionState & QStyle::State_Active);
            opt.subControls = QStyle::SC_All;
            opt.activeSubControls = t.active;
            opt.text = QLatin1String(t.text);
            // The window's own icon, as the studio gives its windows: without
            // one the caption showed the toolkit's.
            opt.icon = windowIcon;
            style->drawComplexControl(QStyle::CC_TitleBar, &opt, p, nullptr);
        });
    }

    for (const bool active : { true, false }) {
        sheet.save("framewindow", active ? "active" : "inactive", QSize(120, 80), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::StyleOptionWindowFrame>(QSize(120, 80),
                                                                    active ? on | QStyle::State_Active : on);
            opt.windowRect = QRectF(opt.rect);
            // The top margin is the title bar's 30 pixels and the other sides have one each, which
            // leaves 118 x 49 of the 120 x 80 for the content.
            opt.frameMargins = QMarginsF(1, 30, 1, 1);
            style->drawPrimitive(QStyle::PE_FrameWindow, &opt, p, nullptr);
        });
    }

    // Serves twice: the options take its palette, and the painter is handed it as the widget to
    // recognise. It is polished first, since the palette a look gives it may not be there earlier.
    Kavrin::DockTitleBar dockTitle;
    dockTitle.setStyle(style);
    dockTitle.ensurePolished();
    const struct
    {
        const char *state;
        bool active;
        bool icon;
        const char *text;
    } docks[] = {
        { "active", true, false, "Layers" },
        { "inactive", false, false, "Layers" },
        { "icon-long", true, true, "Properties of the selected element and its children" },
    };
    for (const auto &d : docks) {
        sheet.save("docktitle", d.state, QSize(200, 24), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::DockTitleBarStyleOption>(QSize(200, 24),
                                                                     d.active ? on | QStyle::State_Active : on);
            // The palette the look gives a dock title, as the title widget has it.
            opt.palette = dockTitle.palette();
            opt.title = QLatin1String(d.text);
            if (d.icon)
                opt.icon = style->standardIcon(QStyle::SP_FileDialogDetailedView);
            // The room kept for the title's buttons, 36 of the 200 pixels. Together with the icon
            // it makes the long title of the last row run out of space.
            opt.buttonsSize = QSize(36, 16);
            style->drawControl(QStyle::CE_DockWidgetTitle, &opt, p, &dockTitle);
        });
    }

    const char *sides[] = { "left", "right", "top", "bottom" };
    // The positions count from 1 in the order of the names, so 1 is left and 4 is bottom; the
    // array starts at 0, hence the subtraction.
    for (int side = 1; side <= 4; ++side) {
        sheet.save("autohide", sides[side - 1], QSize(80, 60), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::AutoHideWindowStyleOption>(QSize(80, 60));
            opt.position = side;
            style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &opt, p, nullptr);
        });
    }

    // The tab positions follow the numbering of the sides above, 3 for top and 4 for bottom. An
    // empty rectangle means a phantom without a tab.
    const struct
    {
        const char *state;
        bool outline;
        int tabPosition;
        QRect tab;
    } phantoms[] = {
        { "filled", false, 1, QRect() },
        { "tab-top", false, 3, QRect(0, 0, 50, 16) },
        { "tab-bottom", false, 4, QRect(0, 0, 50, 16) },
        { "outline", true, 1, QRect() },
    };
    for (const auto &ph : phantoms) {
        sheet.save("dockphantom", ph.state, QSize(140, 100), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::DockPhantomStyleOption>(QSize(140, 100));
            opt.outline = ph.outline;
            opt.tabPosition = ph.tabPosition;
            opt.tabRect = ph.tab;
            style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &opt, p, nullptr);
        });
    }

    // The markers are bits: 1 left, 2 top, 4 right and 8 bottom, as the single rows show, and
    // 0x1FF sets all nine bits from 1 to 256. The hot column holds the one bit that is
    // highlighted, or 0 for none, and should be among the row's markers.
    const struct
    {
        const char *state;
        int layout;
        int markers;
        int hot;
    } guides[] = {
        { "single-left", 0, 1, 0 }, { "single-top-hot", 0, 2, 2 }, { "single-right", 0, 4, 0 },
        { "single-bottom", 0, 8, 0 }, { "compact", 1, 0x1FF, 256 }, { "wide", 2, 0x1FF, 16 },
    };
    for (const auto &g : guides) {
        // Finds a square that holds the markers of the row. Each bit that is set is asked for its
        // offset in this layout, and the larger coordinate plus 40 is the room it needs: an offset
        // of (80, 40) asks for 120. The start value is enough for a marker at the origin.
        int extent = 40;
        for (int bit = 1; bit <= 256; bit <<= 1) {
            if (g.markers & bit) {
                const QPointF o = Kavrin::guideMarkerOffset(g.layout, bit);
                extent = qMax(extent, int(qMax(o.x(), o.y())) + 40);
            }
        }
        sheet.save("guidediamond", g.state, QSize(extent, extent), [&](QPainter *p) {
            auto opt = sheet.option<Kavrin::DockMarkerStyleOption>(QSize(extent, extent));
            // The names cross over here: the record's markerFlags take the layout, while the
            // markers themselves travel as sub-controls.
            opt.markerFlags = g.layout;
            opt.subControls = QStyle::SubControls(g.markers);
            opt.activeSubControls = QStyle::SubControls(g.hot);
            style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &opt, p, nullptr);
        });
    }

    sheet.save("workspace", "normal", QSize(80, 50), [&](QPainter *p) {
        auto opt = sheet.option<QStyleOption>(QSize(80, 50));
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_Workspace), &opt, p, nullptr);
    });
}

// The control and window painters under every look: the studio's users meet
// them in its themes.
void paintControlLookSheets(Gallery &gallery)
{
    // Unlike the ribbon's list, this one includes the family look, so its sheets can be held
    // against the other five.
    paintLookSheets(gallery,
                    {{0, "lightgray"}, {1, "gray"}, {2, "darkgray"}, {3, "black"}, {VhGallery::OfficeLook, "office"},
                     {VhGallery::FamilyLook, "family"}},
                    [](Gallery &pictures, CommonStyle *style) {
                        paintControlPainters(pictures, style);
                        paintWindowPainters(pictures, style);
                    });
}

} // namespace

namespace {

// Set by main and called by the handler for what it lets through. Qt hands back its default
// handler if none was installed before, so this is not null once main has stored it.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports every window whose size limits change; that
// says nothing about the pictures.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The whole text has to match; a message that differs in any way is passed on and stays
    // visible.
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // Before the application object, because its constructor loads the platform plugin and
    // messages can come from then on.
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of what the family style paints."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                       QStringLiteral("folder"));
    parser.addOption(outOption);
    const QCommandLineOption areaOption(
        QStringLiteral("area"),
        QStringLiteral("Paint only the areas of this name; \"style\" paints only the style's own pictures."),
        QStringLiteral("name"));
    parser.addOption(areaOption);
    // Ends the program by itself for --help and for an unknown option, so the code below sees only
    // arguments that parsed.
    parser.process(app);
    // Usage errors leave with 2, here and for an unknown area. A folder that cannot be made and
    // pictures that failed leave with 1.
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "vh-gallery: --out <folder> is required\n");
        return 2;
    }
    const QString folder = parser.value(outOption);
    // A folder that already exists is fine. It is not emptied, so pictures from an earlier run
    // stay unless they are written again under the same name.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vh-gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }

    // Pictures the same from run to run: fades end at once, and a caret
    // does not blink (a grab could catch it either way).
    Kavrin::KavrinAnimation::setClock(&VhGallery::settledClock);
    QApplication::setCursorFlashTime(0);

    // Fusion underneath, so that the pictures do not depend on the desktop.
    auto *style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The application owns the style from here on and deletes it when another one is set. The
    // pointer is thus good only up to the first look sheet.
    QApplication::setStyle(style);

    const QString area = parser.value(areaOption);
    const QLatin1String styleArea("style");
    // A misspelt area would paint nothing and pass.
    if (!area.isEmpty() && area != styleArea && !VhGallery::hasArea(area)) {
        std::fprintf(stderr, "vh-gallery: no area named %s\n", qPrintable(area));
        return 2;
    }
    Gallery gallery(folder);
    // With no area given both this part and the areas below run; "style" runs this part alone, and
    // another name skips it.
    if (area.isEmpty() || area == styleArea) {
        paintWidgets(gallery);
        paintPixmaps(gallery, style);
        paintMenuPainters(gallery, style);
        paintControlPainters(gallery, style);
        paintRibbonBarButtons(gallery, style);
        paintRibbonBarPainters(gallery, style);
        paintWindowPainters(gallery, style);
        // Last: they set styles of their own, and the one above goes with the first.
        paintWidgetSheets(gallery);
        paintRibbonLookSheets(gallery);
        paintControlLookSheets(gallery);
    }
    // With no area given this follows the look sheets, so the application then has the style of
    // the last look painted and no longer the one made above. An area must not count on finding
    // that one.
    if (area != styleArea)
        VhGallery::runAreas(gallery, area);
    // Counts what went through this gallery, the look sheets included, but not the single pictures
    // they were put together from.
    std::printf("vh-gallery: %d pictures in %s\n", gallery.count(), qPrintable(folder));
    return gallery.failed() ? 1 : 0;
}

#include "vh-gallery.moc"
