#pragma once

// Not part of the family's public interface: the style's private object, for
// the style's own files and for application styles that derive from it.

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleConfig.h"

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QMargins>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStyle>

class QMenu;
class QPainter;
class QPainterPath;
class QStyleOption;
class QStyleOptionComplex;
class QStyleOptionTab;
class QStyleOptionFocusRect;
class QStyleOptionTitleBar;
class QStyleOptionToolButton;
class QWidget;

namespace Kavrin {

class KavrinAnimation;
class RibbonGalleryItemStyleOption;

// What the style last painted on a widget or style object, kept there in
// dynamic properties that its transitions and fades compare against. The
// wrapped base style keeps "_q_" properties of its own on the same objects,
// so the style's records are named apart.
namespace StyleRecord {
inline constexpr char State[] = "kvr_styleState";
inline constexpr char Rect[] = "kvr_styleRect";
inline constexpr char Position[] = "kvr_stylePos";
inline constexpr char Minimum[] = "kvr_styleMin";
inline constexpr char Maximum[] = "kvr_styleMax";
inline constexpr char Controls[] = "kvr_styleControls";
inline constexpr char Value[] = "kvr_styleValue";
} // namespace StyleRecord

class CommonStylePrivate : public QObject
{
    Q_OBJECT
public:
    // Tint states of the standard images; the tables are indexed by value.
    enum ImageState {
        Black = 0,
        Gray = 1,
        LtGray = 2,
        White = 3,
        DkGray = 4,
        Black2 = 5,
        Color0 = 6,
        Color1 = 7,
        Color2 = 8,
        Color3 = 9,
        ImageStateCount = 10,
    };

    // The kind of element handed to paintAnimation.
    enum TypePaint {
        Primitive = 0,
        Control = 1,
        ComplexControl = 2,
    };

    // The value by which every link of the metric chain says "not mine".
    static constexpr int NotHandled = StyleConfig::NotSet;

    static const QColor m_clrCloseButton;
    static const QColor m_clrCloseButtonHighlight;

    CommonStylePrivate();
    ~CommonStylePrivate() override;

    CommonStyle *kvr_p() { return q; }
    const CommonStyle *kvr_p() const { return q; }

    // Virtual operations, in their fixed order: application styles override
    // single entries.
    virtual void init();
    virtual void initStandardPalette(QPalette &palette) const;
    virtual bool isKavrinStyle() const;
    virtual QMap<QString, QPalette> getPaletteList() const;
    virtual QMap<QString, QFont> getFontList() const;

    virtual bool drawGuideDiamondFrameShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGuideDiamondSubControl(QStyle::SubControl subControl, const QStyleOption *option,
                                            QPainter *painter, const QWidget *widget) const;
    virtual bool drawHighDpiAreaDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                           QPainter *painter, const QWidget *widget) const;
    virtual bool drawHighDpiWindowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                             QPainter *painter, const QWidget *widget) const;
    virtual bool drawHighDpiWindowClientDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                                   QPainter *painter, const QWidget *widget) const;
    virtual bool drawHighDpiArrowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                            QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameTabWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;
    virtual bool drawFrameGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorButtonDropDown(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual bool drawIndicatorTabClose(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const;
    virtual bool drawIndicatorHeaderArrow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorBranch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawDockWidgetPhantom(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameFocusRect(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    static QStyleOptionFocusRect toolButtonFocusRect(const QStyleOptionFocusRect &focus);
    virtual bool drawFrameDockWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelItemViewRow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelTipLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelMenuBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGroupControlEntry(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelButtonCommand(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameStatusBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelStatusBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    // The caption buttons and their glyphs, drawn from the symbol font; the
    // glyph colours are those of the caption's text.
    void drawTitleBarButtons(const QStyleOptionTitleBar *titleBar, QPainter *painter, const QWidget *widget,
                             const QColor &activeGlyph, const QColor &inactiveGlyph) const;
    // A held caption button's face: the hover's highlight a shade further from the window.
    static QColor titleBarPressedFill(const QPalette &palette);
    virtual bool drawMdiControls(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawDial(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const;
    virtual bool drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMenuBarEmptyArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawShapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTabBarTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawProgressBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    bool drawProgressBarGroove(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    bool drawMenuScroller(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawProgressBarContents(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawProgressBarLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawComboBoxLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGroupBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBoxTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBoxTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSizeGrip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRadionButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual void drawMenuItemSeparator(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option,
                                         QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option,
                                         QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBarSlider(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTabBarTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTabBarTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawHeader(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawHeaderSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawHeaderLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBarArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBarFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonFrameGroup(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysFramePagePopupList(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const;
    virtual bool drawRibbonSysFramePagePopup(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual bool drawRibbonPanelButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonOptionButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBarCustomizeButton(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const;
    virtual bool drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBackstagePanelButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const;
    virtual bool drawRibbonBackstageCloseButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const;
    virtual bool drawRibbonGroupScrollButton(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual bool drawRibbonPopupBarButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawWorkspace(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelButtonBevel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSliderButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawKeyTip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTabBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysRecentFileItem(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual bool drawRibbonButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBackstageMenuItem(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual bool drawRibbonBackstageButtonLabel(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const;
    virtual bool drawGuideDiamond(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonReducedGroup(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawOfficePopupSizeGrip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTitleBarButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawNavigationBackButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToggleSwitch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSystemButton(const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const;
    virtual bool drawRibbonButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTitleBarWidget(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const;
    virtual bool drawRibbonGalleryButton(const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const;
    virtual bool drawRibbonBackstageButton(const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const;

    virtual QRect ribbonSubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                       QStyle::SubControl subControl, const QWidget *widget) const;
    virtual QRect guideDiamondSubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                             QStyle::SubControl subControl, const QWidget *widget) const;
    virtual QSize ribbonSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                         const QSize &contentsSize, const QWidget *widget) const;
    virtual QSize guideDiamondSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                               const QSize &contentsSize, const QWidget *widget) const;
    virtual QSize toggleSwitchSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                               const QSize &contentsSize, const QWidget *widget) const;
    virtual QSize ribbonButtonSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                               const QSize &contentsSize, const QWidget *widget) const;
    virtual QRect ribbonSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const;
    virtual QRect navigationEdgeSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                               const QWidget *widget) const;
    virtual QRect dockSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                     const QWidget *widget) const;
    virtual int basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option, const QWidget *widget) const;
    virtual int ribbonPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                  const QWidget *widget) const;
    virtual int navigationEdgePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                          const QWidget *widget) const;
    virtual int gridPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option, const QWidget *widget) const;
    virtual int ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const;
    virtual QPixmap ribbonStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                         const QWidget *widget) const;
    virtual bool drawDockAutoHideFrameWindow(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual QPixmap dockStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                       const QWidget *widget) const;
    virtual QPixmap navigationStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                             const QWidget *widget) const;
    virtual void drawHighlightButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    virtual void drawGalleryItem(const RibbonGalleryItemStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const;
    virtual QBrush brushSubControl(const QString &className, const QString &subControl,
                                   QPalette::ColorGroup group, QPalette::ColorRole role) const;
    virtual QColor colorSubControl(const QString &className, const QString &subControl,
                                   QPalette::ColorGroup group, QPalette::ColorRole role) const;
    virtual QColor darkBackgroundLight(const QPalette &palette) const;
    virtual QColor textGalleryItem(const QPalette &palette) const;
    virtual QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool sampleCorner,
                                        const QWidget *widget) const;
    // The fill of a gallery's flat frame, under its items; invalid where none
    // is painted.
    virtual QColor galleryGroundColor(const QPalette &palette, bool hot) const;
    // A gallery item's resting ground, and its fills and rims under the
    // pointer and while current.
    QColor galleryItemGround(const QPalette &palette) const;
    QPair<QColor, QColor> galleryHoverColors(const QPalette &palette, const QWidget *widget) const;
    QColor galleryCurrentFill(const QPalette &palette, const QWidget *widget) const;
    // What the backstage's frame fills, under its menu.
    virtual QColor backstageGround(const QPalette &palette) const;
    virtual QColor titleBarWindowColor(const QPalette &palette, bool active, bool unused) const;
    virtual QColor titleBarFrameColor(const QPalette &palette, bool active, bool unused) const;

    // Configuration and polish.
    void setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const;
    void updateStyle();
    bool widgetStyleSupport(const QWidget *widget) const;
    static bool isUse96Dpi();

    // The done part of a progress bar on its groove, in every look: the
    // highlight, its lightness moved until it stands 3:1 on the groove; on a
    // disabled bar that fill greyed into the groove, still standing there by
    // the ratio given.
    static QColor progressFill(const QPalette &palette, bool enabled, const QColor &groove, double shows = 1.5);

    // The metric chain's system link.
    static int pixelMetricFromSystemDp(QStyle::PixelMetric metric, const QStyleOption *option,
                                       const QWidget *widget);

    // Whether a window shows the family's own title bar. The title bar
    // installs the test; until it does, no window has one.
    using WindowTitleBarTest = bool (*)(const QWidget *window);
    static void setWindowTitleBarTest(WindowTitleBarTest test);
    static bool hasVisibleWindowTitleBar(const QWidget *window);

    // Images. The built-in images are made once by init.
    void initStandardImages();
    QPixmap standardPixmap(const QString &name, ImageState state, const QWidget *widget) const;
    void updateStandardPixmap(const QString &name, const QWidget *widget) const;
    QPixmap loadIcon(const QString &name, const QColor &tint, const QWidget *widget) const;
    static QPixmap loadIcon(const QString &fileStem, const QWidget *widget);
    QPixmap getCachedPixmap(const QString &className, const QString &imageName, const QSize &size,
                            const QMargins &margins, const QColor &colorKey) const;
    QPixmap getCachedPixmap(const QString &className, const QString &imageName, const QSize &size, int index,
                            int count, const QMargins &margins, const QColor &colorKey) const;
    QString widgetPixmapName(const QString &className, const QString &imageName) const;
    static QPixmap scale(int width, int height, const QPixmap &pixmap, const QMargins &margins);
    static QRect sourceRectImage(const QRect &rect, int index, int count);
    static QPixmap preparePixmap(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state,
                                 const QWidget *widget);
    bool drawWidgetPixmap(const QString &className, const QString &imageName, const QRect &rect,
                          QPainter *painter, const QMargins &margins = QMargins(),
                          const QColor &colorKey = QColor()) const;
    bool drawWidgetPixmap(const QString &className, const QString &imageName, const QRect &rect,
                          QPainter *painter, int index, int count, const QMargins &margins = QMargins(),
                          const QColor &colorKey = QColor()) const;

    // Colours.
    static int colorBrightness(const QColor &color);
    // The preferred text colour when it reads on the ground, otherwise the
    // palette's colour that reads best there.
    static QColor readableTextColor(const QPalette &palette, const QColor &ground, const QColor &preferred);
    // The outline that tells a checked tool from a pressed one on the page.
    static QColor checkedMarkColor(const QPalette &palette);
    // The preferred colour of a mark, taken further from the ground (darker on
    // a light one, lighter on a dark one) until it reaches the ratio.
    static QColor markColor(const QColor &preferred, const QColor &ground, double ratio = 3.0);
    // The preferred colour leaning towards black or white until it stands
    // out by the ratio (a mark's 3:1 unless given) from every ground; where
    // no step reaches that on all of them, the one that stands out most from
    // the nearest.
    static QColor markColorOnAll(const QColor &preferred, const QList<QColor> &grounds,
                                 double ratio = 3.0);
    // A popup's one-pixel edge over what lies inside it (the frame painted
    // into the image) and the grounds it opens over.
    static void drawPopupEdge(QPainter *painter, const QImage &inside, const QColor &preferred,
                              const QList<QColor> &under);
    // A gallery's frame against the page it lies on (Button): at rest the
    // preferred colour taken to 3:1 from it; hovered, the highlight, no
    // fainter than at rest.
    static QColor galleryFrameColor(const QPalette &palette, const QColor &preferred, bool hot);
    // A menu's edge: apart from the window around it and its own ground.
    static QColor menuEdgeColor(const QPalette &palette);
    // Draws that frame round rect: one pixel at rest, two when hovered.
    static void drawGalleryFrame(QPainter *painter, const QRect &rect, const QPalette &palette,
                                 const QColor &preferred, bool hot);
    // The menu a gallery lies in, where it shows no frame; null elsewhere.
    static const QMenu *galleryMenu(const QWidget *gallery);
    // A small glyph of the ribbon in the ink that stands out on its ground:
    // the palette's text leaning to black or white until 4.5:1 there, the
    // disabled text for a disabled one. Its images keep one grey in every
    // look, which vanished on the highlight and on dark windows.
    static void paintGlyph(QPainter *painter, const QIcon &icon, const QRect &rect, const QStyleOption *option,
                           const QColor &ground);
    // Outlines a checked, unpressed tool button of a status bar (a view
    // switch); false, painting nothing, for any other.
    bool drawCheckedStatusMark(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    // Fill and outline of a selected system or backstage menu item.
    QPair<QColor, QColor> menuSelectionColors(const QPalette &palette, bool pressed, const QWidget *widget) const;
    // The fill and rim of a hot or pressed button of the ribbon.
    QPair<QColor, QColor> hotButtonColors(const QPalette &palette, bool pressed, const QWidget *widget) const;
    // The fill of a checked button at rest: a fill of its own, apart from the
    // page, the hovered and the pressed fill, where the look leaves room.
    QColor checkedButtonFill(const QPalette &palette, const QWidget *widget) const;
    // Whether a fill stands apart from both the hovered and the pressed fill.
    static bool fillApart(const QColor &fill, const QColor &hover, const QColor &pressed);
    static QColor leanedApart(const QColor &start, const QColor &hover, const QColor &pressed);
    // The fill (invalid for none) and outline of a backstage button in its state.
    QPair<QColor, QColor> backstageButtonColors(const QStyleOptionComplex *option, const QWidget *widget) const;
    QColor darkBackground(const QPalette &palette) const;
    bool isDarkColor(const QColor &color) const;
    QColor outlineLight(const QPalette &palette) const;
    QColor outlineMidlight(const QPalette &palette) const;

    // Drawing helpers.
    void roundedAngle(QPainterPath &path, const QRectF &rect, double xRadius, double yRadius, bool topOnly) const;
    void tabLayout(const QStyleOptionTab *option, const QWidget *widget, QRect *textRect, QRect *iconRect) const;

    // DPI.
    static int dpiScaled(int value, const QWidget *widget);
    static double dpiScaledF(double value, const QWidget *widget);
    static double dpiScaleFactor(const QWidget *widget);

    // Animations. Painting code is const; the list and the timer are the
    // object's mutable state.
    KavrinAnimation *findAnimation(const QObject *target) const;
    void startAnimation(KavrinAnimation *animation) const;
    void stopAnimation(const QObject *target) const;
    bool paintAnimation(TypePaint type, int element, const QStyleOption *option, QPainter *painter,
                        const QWidget *widget) const;
    void doTimer();

    // The bracket around a change that alters every widget's look.
    void beginUpdate(bool apply);
    void endUpdate(bool apply);

    CommonStyle *q = nullptr;
    StyleConfig config;
    mutable QHash<QString, QPixmap> pixmaps[ImageStateCount];
    uint animationEnabled : 1 = 1;
    uint ignoreDialogs : 1 = 0;
    uint ignoreScrollBars : 1 = 0;
    // Set while the application is re-polished or another style's widget
    // settings are undone: blocks palette polishing and re-entry.
    uint busy : 1 = 0;
    QColor colors[ImageStateCount];
    mutable QList<KavrinAnimation *> animations;
    mutable QBasicTimer timer;

private:
    bool styleInEffect(const QStyle *style) const;

    Q_DISABLE_COPY_MOVE(CommonStylePrivate)
};

// Free helpers of the style's images.
SegoeMDL2Font::IconSymbol kvr_standardPixmapSymbol(QStyle::StandardPixmap pixmap);
QPixmap kvr_symbolStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget);
// Whether the code's symbol is drawn turned over (an up chevron from the down one).
bool kvr_isTurnedSymbol(QStyle::StandardPixmap pixmap);
void kvr_paintToolButtonIcon(QPainter *painter, const QStyleOptionToolButton *option, const QRect &rect,
                             const QPalette &palette, QPalette::ColorRole role);

// The offset of a docking guide's marker inside the guide, in 96-DPI pixels;
// layout 1 is the compact guide, 2 the wide one, 0 none.
QPointF guideMarkerOffset(int layout, int marker);

// Whether the title bar shows that caption button, by its sub-controls,
// window flags and window state; codes it does not know are always shown.
bool kvr_isTitleBarButtonVisible(const QStyleOptionTitleBar *option, QStyle::SubControl subControl);
// Whether the widget or one of its parents inherits the class.
bool kvr_selfOrAncestorInherits(const QWidget *widget, const char *className);
// The corner radius of a window frame, in 96-DPI pixels, for the build
// number of the running system.
int kvr_windowFrameCornerRadius(bool maximized, int osBuild);
// The label of a ribbon button; with wrap, broken at the space that gives
// the narrowest two lines, extra being the room of the popup arrow.
QSize kvr_ribbonButtonTextSize(const QStyleOptionToolButton *option, const QString &text, bool wrap, int extra);

} // namespace Kavrin
