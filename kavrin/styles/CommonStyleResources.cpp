// The style's images: standard pixmaps and icons, the tinted tables of the
// built-in and configured images, per-class pixmaps from the configuration,
// the per-class palettes and fonts it installs, and small drawing helpers the
// painters share.

#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/base/IconFontHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"

#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>
#include <qdrawutil.h>

namespace Kavrin {

namespace {

// Ends in a slash because both loadIcon() overloads append the file name directly.
const QString BaseImageFolder = QStringLiteral(":/res/Base/");

// Every pixel that is exactly opaque black takes the tint; anti-aliased
// edges and everything else stay as drawn.
QPixmap tinted(const QPixmap &pixmap, const QColor &tint)
{
    // An invalid tint means "leave as drawn", so callers can pass an unset colour through.
    if (pixmap.isNull() || !tint.isValid())
        return pixmap;
    QImage image = pixmap.toImage();
    // The loop below reads each pixel as one 32-bit value. Images of another depth have a
    // different line layout and are handed back untinted.
    if (image.depth() != 32)
        return pixmap;
    // Opaque pixels read the same in every 32-bit format.
    const QRgb target = tint.rgb() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The whole value must match: with the tint (90, 90, 90), 0xFF000000 becomes
            // 0xFF5A5A5A, while 0xFF010101 and the half-transparent 0x80000000 stay.
            if (line[x] == 0xFF000000u)
                line[x] = target;
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // The ratio is carried over so that a high-resolution image keeps its logical size after
    // tinting.
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

// The custom standard pixmaps drawn from the built-in images.
QString ribbonImageName(QStyle::StandardPixmap pixmap)
{
    // Compared as a number, since the style's own values lie outside the enumerators of
    // QStyle::StandardPixmap.
    switch (uint(pixmap)) {
    case CommonStyle::SP_RibbonButtonPopupMenu:
        return QStringLiteral("Image_RibbonButtonPopupMenu");
    case CommonStyle::SP_RibbonGroupOption:
        return QStringLiteral("Image_GroupOption");
    case CommonStyle::SP_RibbonShadedArrowUp:
        return QStringLiteral("Image_ShadedArrowUp");
    case CommonStyle::SP_RibbonShadedArrowDown:
        return QStringLiteral("Image_ShadedArrowDown");
    // An empty name tells ribbonStandardPixmap() that the pixmap is not one of its images.
    default:
        return QString();
    }
}

// Asked for without an option, an image is the enabled one.
bool isEnabled(const QStyleOption *option)
{
    return !option || (option->state & QStyle::State_Enabled);
}

// The colour of a symbol drawn for option; invalid without one. Hovered, it
// is meant for the title bar's hovered button, the highlight a fifth darker:
// the highlighted text leans until it reads there.
QColor symbolColor(const QStyleOption *option)
{
    if (!option)
        return QColor();
    if (!(option->state & QStyle::State_MouseOver))
        return option->palette.color(QPalette::WindowText);
    // darker(120) divides the brightness by 1.2, so a highlight of value 240 is judged as a panel
    // of value 200.
    const QColor panel = option->palette.color(QPalette::Highlight).darker(120);
    return StyleHelper::colorStandingOutOn(option->palette.color(QPalette::HighlightedText), panel, 4.5);
}

// A symbol drawn bold, as the title bar draws its buttons' glyphs: the
// regular strokes of a 9 to 13 pixel glyph are thinner than a pixel and came
// out pale grey arms.
QPixmap boldSymbolPixmap(SegoeMDL2Font::IconSymbol symbol, const QSize &size, const QColor &color)
{
    const ushort code = SegoeMDL2Font::code(symbol);
    // A symbol without a code gives a null pixmap, which standardPixmap() takes as "not drawn
    // here" and goes on to its next source.
    if (code == 0)
        return QPixmap();
    // Drawn on whole pixels already: bold would make them no firmer.
    if (SegoeMDL2Font::isDrawnSymbol(symbol))
        return SegoeMDL2Font::pixmap(symbol, size, color);
    SegoeMDL2Font font;
    font.setWeight(QFont::Bold);
    return kvr_iconGlyphPixmap(font, QString(QChar(code)), size, color);
}

// An arrow for a disabled control is drawn in the disabled text colour;
// without an option it is the plain black one, not a disabled grey.
QPixmap arrowSymbolPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget)
{
    if (option && !(option->state & QStyle::State_Enabled)) {
        // The caller's option is const, so the colour group is switched on a copy. The copy holds
        // only the plain QStyleOption fields, which is enough: the drawing code below reads just
        // the state, the palette and the rectangle.
        QStyleOption disabled(*option);
        disabled.palette.setCurrentColorGroup(QPalette::Disabled);
        return kvr_symbolStandardPixmap(pixmap, &disabled, widget);
    }
    return kvr_symbolStandardPixmap(pixmap, option, widget);
}

} // namespace

// Tries one source after another, and a null pixmap always means "ask the next one": first the
// ribbon, dock and navigation images, then the standard symbols in the switch, and last the base
// implementation. A new source must therefore return a null pixmap, not an empty transparent one,
// for whatever it does not know.
QPixmap CommonStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    if (!d->widgetStyleSupport(widget))
        return QProxyStyle::standardPixmap(pixmap, option, widget);

    QPixmap result = d->ribbonStandardPixmap(pixmap, option, widget);
    if (result.isNull())
        result = d->dockStandardPixmap(pixmap, option, widget);
    if (result.isNull())
        result = d->navigationStandardPixmap(pixmap, option, widget);

    if (result.isNull()) {
        switch (pixmap) {
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarContextHelpButton:
            // A dock widget's own buttons keep the base style's look.
            result = widget && widget->inherits("QDockWidget") ? QProxyStyle::standardPixmap(pixmap, option, widget)
                                                               : kvr_symbolStandardPixmap(pixmap, option, widget);
            break;
        case SP_MessageBoxInformation:
        case SP_MessageBoxWarning:
        case SP_MessageBoxCritical:
        case SP_MessageBoxQuestion:
            result = QProxyStyle::standardPixmap(pixmap, option, widget);
            break;
        case SP_ArrowUp:
            result = d->standardPixmap(QStringLiteral("Image_ArowUpMenu"),
                                       isEnabled(option) ? CommonStylePrivate::Black : CommonStylePrivate::Gray,
                                       widget);
            // Without the configured image the arrow is the chevron the down
            // arrow is: the base style's stood in as a large green ball.
            if (result.isNull())
                result = arrowSymbolPixmap(pixmap, option, widget);
            break;
        case SP_ArrowDown:
            result = arrowSymbolPixmap(pixmap, option, widget);
            break;
        default:
            break;
        }
    }

    if (result.isNull()) {
        // QCommonStyle is called directly to bypass the base style that QProxyStyle would forward
        // to; the other branch wants exactly that base style.
        result = d->isKavrinStyle() ? QCommonStyle::standardPixmap(pixmap, option, widget)
                                    : QProxyStyle::standardPixmap(pixmap, option, widget);
    }
    return result;
}

QIcon CommonStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // Dock widgets are turned away here for every icon, while standardPixmap() turns them away for
    // the title bar buttons only.
    if (!d->widgetStyleSupport(widget) || (widget && widget->inherits("QDockWidget")))
        return QProxyStyle::standardIcon(icon, option, widget);
    switch (icon) {
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarContextHelpButton: {
        // Drawn from the font at the size asked for: a pixmap made for one
        // size leaves a few blurred pixels in a larger button.
        return SegoeMDL2Font::icon(kvr_standardPixmapSymbol(icon), symbolColor(option));
    }
    default:
        break;
    }
    // The other icons wrap the single pixmap standardPixmap() finds, so they share its order of
    // sources and its colours for the given option.
    const QPixmap pixmap = standardPixmap(icon, option, widget);
    if (!pixmap.isNull())
        return QIcon(pixmap);
    return d->isKavrinStyle() ? QCommonStyle::standardIcon(icon, option, widget)
                              : QProxyStyle::standardIcon(icon, option, widget);
}

// Fills four image states for each built-in image: Black holds it as loaded, the other three hold
// tinted copies. updateStandardPixmap() leaves names that are already present alone, so these
// entries win over configured images of the same name until updateStyle() clears the tables.
void CommonStylePrivate::initStandardImages()
{
    static const QColor gray(0x5A, 0x5A, 0x5A);
    static const QColor ltGray(0x9A, 0x9A, 0x9A);
    static const QColor white(0xFF, 0xFF, 0xFF);

    struct BuiltIn
    {
        const char *name;
        const char *stem;
    };
    // Each also sits on dark windows and title bars: they get the light states.
    static const BuiltIn images[] = {
        { "Image_GroupOption", "group_option" },
        { "Image_RibbonButtonPopupMenu", "qaccess_button" },
        { "Image_ShadedArrowDown", "indicator_shadedarrowdown" },
        { "Image_ShadedArrowUp", "indicator_shadedarrowup" },
    };
    for (const BuiltIn &image : images) {
        // The null widget also selects the overload that builds a resource path from a file stem,
        // not the one that asks the configuration for a file name.
        const QPixmap loaded = loadIcon(QLatin1String(image.stem), nullptr);
        // A missing image is left out of the tables altogether, so a later request can still be
        // met by the configuration.
        if (loaded.isNull())
            continue;
        const QString name = QLatin1String(image.name);
        pixmaps[Black].insert(name, loaded);
        pixmaps[Gray].insert(name, tinted(loaded, gray));
        pixmaps[White].insert(name, tinted(loaded, white));
        pixmaps[LtGray].insert(name, tinted(loaded, ltGray));
    }
}

// Builds the palettes by class name, starting from the configured ones. Inserting into a QMap
// replaces an equal key, so each entry added here overrides a configured palette for the same
// class. The colours are worked out from the application's palettes at the time of the call, so a
// palette change shows only in a newly built list.
QMap<QString, QPalette> CommonStylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> list = config.getPaletteList();
    // Widget kinds the style is told to ignore get the base style's palette, matching
    // widgetStyleSupport(), which leaves their drawing to that style.
    if (ignoreScrollBars)
        list.insert(QStringLiteral("QScrollBar"), q->baseStyle()->standardPalette());
    if (ignoreDialogs)
        list.insert(QStringLiteral("QDialog"), q->baseStyle()->standardPalette());
    // With isKavrinStyle() true the configuration alone supplies the class palettes, and nothing
    // is derived from the application's.
    if (isKavrinStyle())
        return list;

    list.insert(QStringLiteral("Kavrin::GridBase"), QApplication::palette("QHeaderView"));

    {
        // The menu bar's palette, except that Base comes from the main window. It is copied group
        // by group, because one setBrush() without a group would give active, inactive and
        // disabled the same brush.
        QPalette p = QApplication::palette("QMenuBar");
        const QPalette mainWindow = QApplication::palette("QMainWindow");
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            p.setBrush(group, QPalette::Base, mainWindow.brush(group, QPalette::Base));
        list.insert(QStringLiteral("Kavrin::RibbonBar"), p);
    }
    {
        // A default-constructed palette starts with the application's colours, so the background
        // is derived from the current theme. Setting a role without naming a group sets it for all
        // groups.
        QPalette p;
        const QColor background = darkBackgroundLight(p);
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Button, background);
        list.insert(QStringLiteral("Kavrin::OfficePopupMenu"), p);
    }
    {
        QPalette p;
        // lighter(150) multiplies the brightness by 1.5, so a value of 160 becomes 240. Past the
        // maximum Qt takes the excess off the saturation, which makes a bright highlight paler.
        // Disabled keeps its ordinary window colour.
        p.setColor(QPalette::Active, QPalette::Window, p.color(QPalette::Highlight).lighter(150));
        p.setColor(QPalette::Inactive, QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
        list.insert(QStringLiteral("Kavrin::DockTitleBar"), p);
    }
    {
        QPalette p;
        // symbolColor() starts from HighlightedText for a hovered button, so with this palette a
        // hovered glyph starts from the ordinary button text colour.
        p.setColor(QPalette::HighlightedText, p.color(QPalette::ButtonText));
        list.insert(QStringLiteral("Kavrin::DockWidgetTitleButton"), p);
    }
    {
        QPalette p;
        // Mid and Highlight get the same colour within a group, so the two roles cannot drift
        // apart: the highlight while active, a darkened window colour while inactive.
        const QColor highlight = p.color(QPalette::Highlight);
        const QColor inactive = QColor::fromRgb(StyleHelper::colorMakeDarker(p.color(QPalette::Window).rgb(), 0.5));
        p.setColor(QPalette::Active, QPalette::Mid, highlight);
        p.setColor(QPalette::Active, QPalette::Highlight, highlight);
        p.setColor(QPalette::Inactive, QPalette::Mid, inactive);
        p.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
        list.insert(QStringLiteral("Kavrin::DockGuideDiamond"), p);
    }
    {
        QPalette p;
        p.setColor(QPalette::Active, QPalette::Highlight,
                   QColor::fromRgb(StyleHelper::colorMakeLighter(p.color(QPalette::Highlight).rgb(), 0.85)));
        list.insert(QStringLiteral("Kavrin::DockWidgetPhantomWidget"), p);
    }
    return list;
}

QMap<QString, QFont> CommonStylePrivate::getFontList() const
{
    QMap<QString, QFont> list;
    if (isKavrinStyle())
        return list;
    // A 9 point font becomes 7 points and a 2 point one stops at 1. A 12 pixel font becomes 9,
    // since two points are 2.67 pixels at 96 DPI. Qt reports -1 for the unit a font was not sized
    // in, hence the two tests below.
    QFont font = QApplication::font("QMenuBar");
    // Two points smaller; a font sized in pixels shrinks by as much at 96 DPI,
    // and neither drops below one unit.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(qMax(1.0, font.pointSizeF() - 2.0));
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, font.pixelSize() - 3));
    for (const char *className : { "Kavrin::RibbonBar", "Kavrin::RibbonStatusBar", "Kavrin::RibbonBackstageView" })
        list.insert(QLatin1String(className), font);
    return list;
}

// Picks an image state in steps, each overriding the one before: enabled or disabled, then a dark
// background, then hovering. An enabled image on a dark window goes from Black to White, and when
// hovered it follows the symbol colour instead.
QPixmap CommonStylePrivate::ribbonStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                                 const QWidget *widget) const
{
    const QString name = ribbonImageName(pixmap);
    if (name.isEmpty())
        return QPixmap();
    const bool enabled = isEnabled(option);
    ImageState state = enabled ? Black : Gray;
    // On a dark window or panel (a dark title bar, a dark palette) the images
    // are drawn light; the studio themes colour their states themselves.
    if (!isKavrinStyle() && option && !kvr_isColorLight(option->palette.color(QPalette::Window)))
        state = enabled ? White : LtGray;
    // Hovered, an image is meant for the hovered tile the other symbols turn
    // to the highlighted text on: it turns with them.
    if (enabled && option && (option->state & QStyle::State_MouseOver)) {
        const ImageState hot = kvr_isColorLight(symbolColor(option)) ? White : Black;
        // The state is switched only if an image exists for it. A configuration without a tint for
        // that state would otherwise make the image vanish under the mouse.
        if (!standardPixmap(name, hot, widget).isNull())
            state = hot;
    }
    return standardPixmap(name, state, widget);
}

QPixmap CommonStylePrivate::dockStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                               const QWidget *widget) const
{
    // Only the two pin pixmaps are drawn here; the null pixmap for all others sends
    // standardPixmap() on to navigationStandardPixmap().
    switch (uint(pixmap)) {
    case CommonStyle::SP_DockAutoHidePin:
    case CommonStyle::SP_DockAutoHidePinned:
        return kvr_symbolStandardPixmap(pixmap, option, widget);
    default:
        return QPixmap();
    }
}

QPixmap CommonStylePrivate::navigationStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                                     const QWidget *widget) const
{
    if (uint(pixmap) == CommonStyle::SP_NavigationBack)
        return kvr_symbolStandardPixmap(pixmap, option, widget);
    return QPixmap();
}

QPixmap CommonStylePrivate::standardPixmap(const QString &name, ImageState state, const QWidget *widget) const
{
    // The tables are filled on demand, so the update has to run before the lookup.
    updateStandardPixmap(name, widget);
    // Guards the array index below. A name that is absent from a valid state's table yields a null
    // pixmap from value().
    if (state < 0 || state >= ImageStateCount)
        return QPixmap();
    return pixmaps[state].value(name);
}

// Loads the image once for each state that has a configured tint and no entry yet. A failed load
// is stored as a null pixmap too, so a name the configuration does not know is not looked up again
// until updateStyle() clears the tables. States without a valid tint get no entry, which
// ribbonStandardPixmap() relies on when it tests for a hovered image.
void CommonStylePrivate::updateStandardPixmap(const QString &name, const QWidget *widget) const
{
    static const ImageState order[] = { Black, Gray, DkGray, LtGray, White, Black2, Color0, Color1, Color2, Color3 };
    for (ImageState state : order) {
        if (colors[state].isValid() && !pixmaps[state].contains(name))
            pixmaps[state].insert(name, loadIcon(name, colors[state], widget));
    }
}

QPixmap CommonStylePrivate::loadIcon(const QString &name, const QColor &tint, const QWidget *widget) const
{
    const QString file = config.standardPixmapName(name, widget);
    // Stops before the folder path alone would be opened as an image.
    if (file.isEmpty())
        return QPixmap();
    return tinted(QPixmap(BaseImageFolder + file), tint);
}

QPixmap CommonStylePrivate::loadIcon(const QString &fileStem, const QWidget *widget)
{
    // For the stem "group_option" the path is ":/res/Base/group_option-" plus the suffix for the
    // widget, which has to supply everything after the hyphen.
    return QPixmap(BaseImageFolder + fileStem + QLatin1Char('-') + kvr_standardPixmapSizeSuffix(widget));
}

namespace {

QPixmap keyedOut(const QPixmap &pixmap, const QColor &colorKey)
{
    if (!colorKey.isValid())
        return pixmap;
    QImage image = pixmap.toImage();
    // Pixels that match the key exactly become transparent and the others keep their opacity. A
    // near match, such as an edge blended with the key colour, stays visible.
    image.setAlphaChannel(image.createMaskFromColor(colorKey.rgb(), Qt::MaskOutColor));
    return QPixmap::fromImage(image);
}

} // namespace

// Finds the image file for a class, scales it to the size and keeps the result in the
// application-wide QPixmapCache. The key is built from class, image and size, for example
// "...@120*24". Margins and colour key are not part of it, so the first request for an image and
// size settles them for that entry. A missing file is not cached and is looked up again on the
// next call.
QPixmap CommonStylePrivate::getCachedPixmap(const QString &className, const QString &imageName, const QSize &size,
                                            const QMargins &margins, const QColor &colorKey) const
{
    const QString key = className + imageName + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('*')
                        + QString::number(size.height());
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;

    const QString file = widgetPixmapName(className, imageName);
    if (file.isEmpty())
        return QPixmap();
    QPixmap pixmap(file);
    if (pixmap.isNull())
        return QPixmap();
    pixmap = keyedOut(pixmap, colorKey);
    // A default QSize, which is -1 by -1, or one of 0 by 0 asks for the image's own size.
    const QSize target = size.isNull() || !size.isValid() ? pixmap.size() : size;
    result = scale(target.width(), target.height(), pixmap, margins);
    QPixmapCache::insert(key, result);
    return result;
}

// Works like the overload above for an image that holds several frames stacked from top to bottom,
// of which one is cut out, scaled and cached.
QPixmap CommonStylePrivate::getCachedPixmap(const QString &className, const QString &imageName, const QSize &size,
                                            int index, int count, const QMargins &margins,
                                            const QColor &colorKey) const
{
    // Index and count are kept apart in the key, so that frame 1 of 12 and
    // frame 11 of 2 do not share an entry.
    const QString key = className + imageName + QLatin1Char('@') + QString::number(index) + QLatin1Char(':')
                        + QString::number(count) + QLatin1Char('@') + QString::number(size.width())
                        + QLatin1Char('*') + QString::number(size.height());
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;

    const QString file = widgetPixmapName(className, imageName);
    if (file.isEmpty())
        return QPixmap();
    QPixmap strip(file);
    if (strip.isNull())
        return QPixmap();
    // The frame is cut out before scaling, so that smooth scaling cannot blend in rows from the
    // neighbouring frames.
    QPixmap frame = keyedOut(strip.copy(sourceRectImage(strip.rect(), index, count)), colorKey);
    const QSize target = size.isNull() || !size.isValid() ? frame.size() : size;
    result = scale(target.width(), target.height(), frame, margins);
    QPixmapCache::insert(key, result);
    return result;
}

QString CommonStylePrivate::widgetPixmapName(const QString &className, const QString &imageName) const
{
    return config.widgetPixmapName(className, imageName);
}

QPixmap CommonStylePrivate::scale(int width, int height, const QPixmap &pixmap, const QMargins &margins)
{
    // Reached by sizes such as 0 by 5, which are neither null nor invalid and so pass the callers'
    // size test.
    if (width <= 0 || height <= 0)
        return QPixmap();
    QPixmap result(width, height);
    // A new pixmap has undefined contents, and a partly transparent image would let them show
    // through.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The same margins serve source and target, so the corners keep their size and only the parts
    // between them stretch. With margins of 5, an image 30 pixels wide drawn at 100 has its middle
    // 20 pixels stretched to 90.
    qDrawBorderPixmap(&painter, QRect(0, 0, width, height), margins, pixmap, pixmap.rect(), margins, QTileRules());
    return result;
}

QRect CommonStylePrivate::sourceRectImage(const QRect &rect, int index, int count)
{
    // A strip of no frames is one frame.
    const int frameHeight = rect.height() / qMax(1, count);
    // The index counts from zero: in a strip 64 pixels high with 4 frames, frame 2 covers 16 rows
    // from row 32. The division rounds down, so a height of 50 gives frames of 12 rows and leaves
    // the last 2 out. Only the size of rect is used, not its position.
    return QRect(0, 0, rect.width(), frameHeight).translated(0, index * frameHeight);
}

QPixmap CommonStylePrivate::preparePixmap(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state,
                                          const QWidget *widget)
{
    // The size is in device-independent pixels: 16 by 16 at a ratio of 2 asks the icon for 32 by
    // 32 real pixels. Without a widget the application's ratio stands in.
    const qreal ratio = widget ? widget->devicePixelRatio() : qApp->devicePixelRatio();
    return icon.pixmap(size, ratio, mode, state);
}

bool CommonStylePrivate::isDarkColor(const QColor &color) const
{
    const QColor rgb = color.toRgb();
    // The weights add up to 1000, so the limit is a brightness of 143 on the scale to 255. Grey
    // 142 is dark and grey 143 is not; pure red gives 76245 and is dark, pure green gives 149685
    // and is not.
    return 299 * rgb.red() + 587 * rgb.green() + 114 * rgb.blue() < 143000;
}

QColor CommonStylePrivate::outlineLight(const QPalette &palette) const
{
    return palette.color(QPalette::Light);
}

QColor CommonStylePrivate::outlineMidlight(const QPalette &palette) const
{
    return palette.color(QPalette::Midlight).darker(105);
}

QColor CommonStylePrivate::textGalleryItem(const QPalette &palette) const
{
    // darker(200) halves the brightness: a window colour of value 240 gives text of value 120.
    return palette.color(QPalette::Window).darker(200);
}

QColor CommonStylePrivate::titleBarWindowColor(const QPalette &palette, bool active, bool) const
{
    // The group is named explicitly, so the result follows the active argument and not the
    // palette's current group.
    return palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Base);
}

QColor CommonStylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool) const
{
    return palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Mid);
}

// Adds a rounded rectangle to the path, clockwise from the left edge just below the top left
// corner. Each arcTo() also draws the straight edge that leads to its corner. With topOnly the
// path stays open and ends on the right edge below the top right corner, leaving the sides and the
// bottom to the caller.
void CommonStylePrivate::roundedAngle(QPainterPath &path, const QRectF &rect, double xRadius, double yRadius,
                                      bool topOnly) const
{
    const QRectF r = rect.normalized();
    if (r.isNull())
        return;
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    // These are the full widths and heights of the corner ellipses, not radii. A radius of 4 gives
    // 8; a radius of 20 in a rectangle 10 high is cut to 5 and gives 10, so that opposite corners
    // meet but never overlap.
    const double ax = w / 2 > 0 ? 2 * qMin(xRadius, w / 2) : 0;
    const double ay = h / 2 > 0 ? 2 * qMin(yRadius, h / 2) : 0;

    path.arcMoveTo(x, y, ax, ay, 180);
    path.arcTo(x, y, ax, ay, 180, -90);
    path.arcTo(x + w - ax, y, ax, ay, 90, -90);
    if (topOnly)
        return;
    path.arcTo(x + w - ax, y + h - ay, ax, ay, 0, -90);
    path.arcTo(x, y + h - ay, ax, ay, 270, -90);
    path.closeSubpath();
}

// Works out where a tab's text and icon go by shrinking one rectangle step by step: padding and
// shift, then the side buttons, then the icon, with the remainder left for the text. The order
// matters, since each step starts from the edges the previous one left.
void CommonStylePrivate::tabLayout(const QStyleOptionTab *option, const QWidget *widget, QRect *textRect,
                                   QRect *iconRect) const
{
    if (!option)
        return;
    const QStyle *style = q->proxy();
    QRect tr = option->rect;
    const bool verticalTabs = option->shape == QTabBar::RoundedEast || option->shape == QTabBar::RoundedWest
                              || option->shape == QTabBar::TriangularEast
                              || option->shape == QTabBar::TriangularWest;
    // A vertical tab is laid out as a horizontal one at the origin: 30 wide and 100 high becomes
    // 100 by 30 at (0, 0). The resulting rectangles are in that turned frame, not in widget
    // coordinates.
    if (verticalTabs)
        tr.setRect(0, 0, tr.height(), tr.width());

    int verticalShift = style->pixelMetric(QStyle::PM_TabBarTabShiftVertical, option, widget);
    const int horizontalShift = style->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, option, widget);
    const int hPadding = style->pixelMetric(QStyle::PM_TabBarTabHSpace, option, widget) / 2;
    const int vPadding = style->pixelMetric(QStyle::PM_TabBarTabVSpace, option, widget) / 2;
    // Tabs below the page move the other way when selected.
    if (option->shape == QTabBar::RoundedSouth || option->shape == QTabBar::TriangularSouth)
        verticalShift = -verticalShift;
    // The shift is applied to every tab here and taken back for the selected one below. With a
    // vertical shift of 2 and a padding of 3 the top moves by -1, and for the selected tab by -3,
    // so its contents sit higher.
    tr.adjust(hPadding, verticalShift - vPadding, horizontalShift - hPadding, vPadding);
    if (option->state & QStyle::State_Selected) {
        tr.setTop(tr.top() - verticalShift);
        tr.setRight(tr.right() - horizontalShift);
    }

    // In the turned frame a button's height runs along the tab's length, hence the choice of
    // dimension. Four pixels separate the button from the contents.
    if (!option->leftButtonSize.isEmpty())
        tr.setLeft(tr.left() + 4
                   + (verticalTabs ? option->leftButtonSize.height() : option->leftButtonSize.width()));
    if (!option->rightButtonSize.isEmpty())
        tr.setRight(tr.right() - 4
                    - (verticalTabs ? option->rightButtonSize.height() : option->rightButtonSize.width()));

    if (!option->icon.isNull()) {
        QSize iconSize = option->iconSize;
        if (!iconSize.isValid()) {
            const int extent = style->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
            iconSize = QSize(extent, extent);
        }
        const QSize actual = option->icon.actualSize(
            iconSize, (option->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
            (option->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off);
        // The icon may offer less than was asked for; using the size actually shown keeps the text
        // close to a small icon.
        const QSize shown = actual.boundedTo(iconSize);
        QRect ir(tr.left(), tr.center().y() - shown.height() / 2, shown.width(), shown.height());
        // Mirrors the icon within the tab for right-to-left layouts. Vertical tabs are left out
        // because their rectangle is not in the coordinates of option->rect.
        if (!verticalTabs)
            ir = QStyle::visualRect(option->direction, option->rect, ir);
        // Written only for a tab with an icon; otherwise the caller's rectangle keeps its earlier
        // value.
        if (iconRect)
            *iconRect = ir;
        // An icon 16 pixels wide at x 10 puts the start of the text at 30. The icon was placed
        // from the old left edge, so this has to come after it.
        tr.setLeft(tr.left() + shown.width() + 4);
    }

    // All steps above count from the left as in a left-to-right layout, so the text is mirrored
    // once, at the very end.
    if (!verticalTabs)
        tr = QStyle::visualRect(option->direction, option->rect, tr);
    if (textRect)
        *textRect = tr;
}

SegoeMDL2Font::IconSymbol kvr_standardPixmapSymbol(QStyle::StandardPixmap pixmap)
{
    // Switches on the number because some of the cases are the style's own values, which
    // QStyle::StandardPixmap does not list.
    switch (uint(pixmap)) {
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarUnshadeButton:
        return SegoeMDL2Font::ChromeMinimize;
    case QStyle::SP_TitleBarMaxButton:
        return SegoeMDL2Font::ChromeMaximize;
    case QStyle::SP_TitleBarCloseButton:
        return SegoeMDL2Font::ChromeClose;
    case QStyle::SP_TitleBarNormalButton:
        return SegoeMDL2Font::ChromeRestore;
    // The plain question mark, as the title bar draws it: the circled one
    // closed up into a blob at nine pixels.
    case QStyle::SP_TitleBarContextHelpButton:
        return SegoeMDL2Font::QuestionMark;
    // Shading rolls the window up (the restore glyph read as a second
    // restore), and the up arrow is the down arrow's chevron: both are the
    // down chevron turned over (kvr_isTurnedSymbol).
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_ArrowUp:
    case QStyle::SP_ArrowDown:
        return SegoeMDL2Font::ChevronDown;
    case CommonStyle::SP_DockAutoHidePin:
        return SegoeMDL2Font::Pin;
    case QStyle::SP_CustomBase + 8:
        return SegoeMDL2Font::PinOff;
    case CommonStyle::SP_DockAutoHidePinned:
        return SegoeMDL2Font::Pinned;
    case QStyle::SP_CustomBase + 10:
        return SegoeMDL2Font::PinnedOff;
    case CommonStyle::SP_NavigationBack:
        return SegoeMDL2Font::ChromeBack;
    // Callers get NoSymbol here, not an error, so any pixmap value may be passed in.
    default:
        return SegoeMDL2Font::NoSymbol;
    }
}

// Must agree with kvr_standardPixmapSymbol(): a pixmap listed here has to map to the same glyph as
// SP_ArrowDown. SP_ArrowDown itself must stay out, or kvr_symbolStandardPixmap() would call itself
// without end.
bool kvr_isTurnedSymbol(QStyle::StandardPixmap pixmap)
{
    return pixmap == QStyle::SP_TitleBarShadeButton || pixmap == QStyle::SP_ArrowUp;
}

QPixmap kvr_symbolStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget)
{
    if (kvr_isTurnedSymbol(pixmap)) {
        // One level of recursion draws the down arrow with the same option and widget, so both
        // directions agree in size, colour and weight. The image is then flipped top to bottom.
        const QPixmap down = kvr_symbolStandardPixmap(QStyle::SP_ArrowDown, option, widget);
        QPixmap up = QPixmap::fromImage(down.toImage().mirrored(false, true));
        up.setDevicePixelRatio(down.devicePixelRatio());
        return up;
    }
    const SegoeMDL2Font::IconSymbol symbol = kvr_standardPixmapSymbol(pixmap);
    const QColor color = option ? symbolColor(option) : QColor(Qt::black);
    // An option without a rectangle asks for the glyph at the DPI's size,
    // not for an empty picture.
    if (option && !option->rect.isEmpty())
        return boldSymbolPixmap(symbol, option->rect.size(), color);

    // The sizes of the standard images: 9, 11, 13 and 18 at 96, 120, 144 and 192 DPI.
    const int s = CommonStylePrivate::dpiScaled(9, widget);
    // Chooses the largest of the four sizes that does not exceed s, and never less than 9. For s =
    // 11, s + 1 is 12, above 11 but not above 13, so the side is 11; s = 17 still gives 13 and s =
    // 18 gives 18.
    int side = 9;
    if (s + 1 > 18)
        side = 18;
    else if (s + 1 > 13)
        side = 13;
    else if (s + 1 > 11)
        side = 11;
    return boldSymbolPixmap(symbol, QSize(side, side), color);
}

void kvr_paintToolButtonIcon(QPainter *painter, const QStyleOptionToolButton *option, const QRect &rect,
                             const QPalette &palette, QPalette::ColorRole role)
{
    if (!painter || !option || option->icon.isNull())
        return;
    const QStyle::State state = option->state;
    QIcon::Mode mode = QIcon::Normal;
    // Disabled is tested first, so a disabled button does not light up under the mouse. Hovering
    // counts only for auto-raise buttons.
    if (!(state & QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if ((state & QStyle::State_AutoRaise) && (state & QStyle::State_MouseOver))
        mode = QIcon::Active;
    const QIcon::State iconState = (state & QStyle::State_On) ? QIcon::On : QIcon::Off;
    // The icon is never drawn larger than its nominal size: a 32 pixel icon in a rectangle of 16
    // shrinks to 16, while a 16 pixel icon in one of 32 stays 16 and is centred.
    const QSize size = rect.size().boundedTo(option->iconSize);
    // Set before the icon paints, so that an icon engine drawing with the painter's pen picks up
    // the role's colour. The pen is not restored afterwards.
    painter->setPen(palette.color(role));
    const QRect target = QStyle::alignedRect(option->direction, Qt::AlignCenter, size, rect);
    option->icon.paint(painter, target, Qt::AlignCenter, mode, iconState);
}

} // namespace Kavrin
