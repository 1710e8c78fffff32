/*
 * Declares the widget style and the codes by which widgets ask it for custom elements, metrics,
 * hints and pictures. Each enum extends one of QStyle's own from its custom base, so a widget
 * casts a code to the QStyle type and calls the ordinary virtual function with it. The public
 * class holds no state but the pointer to its private object, which it creates or is given in the
 * constructor and deletes in the destructor. Polish and unpolish come in matching pairs, and the
 * timer and filter events keep the animations going or end them.
 */
#pragma once

#include <QImage>
#include <QProxyStyle>

namespace Kavrin {

// Only declared here, so that code including this header does not depend on the private object's
// layout.
class CommonStylePrivate;

// The colour of a ribbon page's context tab; 0 means none.
enum ContextColor {
    // The values run on from here: green is 1, blue 2 and so on up to orange, 7.
    ContextColorNone = 0,
    ContextColorGreen,
    ContextColorBlue,
    ContextColorRed,
    ContextColorYellow,
    ContextColorCyan,
    ContextColorPurple,
    ContextColorOrange,
};

// The family's widget style: a proxy over the platform (or any given) style
// that paints, measures and animates the family's widgets and leaves other
// widgets to the base style. Every decision lives in the private object's
// virtual operations, so an application style keeps this public class and
// hands its own private object to the protected constructor.
class CommonStyle : public QProxyStyle
{
    Q_OBJECT
    Q_PROPERTY(bool animationEnabled READ isAnimationEnabled WRITE setAnimationEnabled)
    Q_PROPERTY(bool ignoreDialogs READ isDialogsIgnored WRITE setDialogsIgnored)
    Q_PROPERTY(bool ignoreScrollBars READ isScrollBarsIgnored WRITE setScrollBarsIgnored)

public:
    // Element codes the family's widgets exchange with the style; the numbers
    // are fixed, every subsystem uses them.
    enum PrimitiveElementEx {
        // The codes count up one by one, from base + 1 here to base + 20 for
        // PE_ToolBarCustomizeButton. A new code belongs at the end, as one put in between would
        // shift all those after it.
        PE_RibbonBarArea = QStyle::PE_CustomBase + 1,
        PE_RibbonBarFrame,
        PE_RibbonFrameGroup,
        PE_RibbonFrameGallery,
        PE_RibbonSysFrameMenu,
        PE_RibbonSysFramePagePopupList,
        PE_RibbonSysFramePagePopup,
        PE_RibbonPanelButton,
        PE_RibbonOptionButton,
        PE_RibbonBackstageFrame,
        PE_RibbonBackstagePanelButton,
        PE_RibbonBackstageCloseButton,
        PE_RibbonGroupScrollButton,
        PE_RibbonPopupBarButton,
        PE_RibbonSliderButton,
        PE_KeyTip,
        PE_DockAutoHideFrameWindow,
        PE_DockWidgetPhantom,
        PE_Workspace,
        PE_ToolBarCustomizeButton,
    };

    // Unlike the primitive base, the custom bases from here on have the top bit of 32 set, so
    // these enums need an unsigned type to hold them.
    enum ControlElementEx : unsigned {
        CE_RibbonTabShapeLabel = QStyle::CE_CustomBase + 1,
        CE_RibbonTab,
        CE_RibbonTabBar,
        CE_RibbonGroupLabel,
        CE_RibbonSysMenuItem,
        CE_RibbonBackstageMenuItem,
        CE_RibbonBackstageButtonLabel,
        CE_RibbonSysRecentFileItem,
        CE_RibbonGalleryItem,
        CE_RibbonReducedGroup,
        CE_OfficePopupSizeGrip,
        CE_RibbonTitleBarButton,
        CE_NavigationBackButton,
        CE_ToggleSwitch,
    };

    enum ComplexControlEx : unsigned {
        // Runs from base + 1 to base + 6 for CC_GuideDiamond.
        CC_RibbonSystemButton = QStyle::CC_CustomBase + 1,
        CC_RibbonTitleBarWidget,
        CC_RibbonGalleryButton,
        CC_RibbonBackstageButton,
        CC_RibbonButton,
        CC_GuideDiamond,
    };

    enum PixelMetricEx : unsigned {
        PM_RibbonReducedGroupWidth = QStyle::PM_CustomBase + 1,
        PM_RibbonPopupListCaptionMargin,
        PM_RibbonPopupListCaptionIndent,
        PM_OfficePopupSizeGripHeight,
        PM_RibbonQuickAccessBarMargin,
        PM_RibbonPageMargin,
        PM_RibbonOverflowButtonSpacing,
        PM_RibbonOptionButtonIconSize,
        PM_RibbonTabsOverlap,
        PM_GridGroupsHeaderHeight,
        PM_GridButtonSize,
        PM_ToggleSwitchThumbSize,
    };

    enum StyleHintEx : unsigned {
        SH_RibbonStyledFrame = QStyle::SH_CustomBase + 1,
        SH_RibbonSysMenuButtonVisible,
        SH_RibbonBaseColor,
        SH_RibbonItemUpperCase,
        SH_RibbonBackstageHidesTabs,
        SH_WindowTitleBarPalette,
        SH_WindowTitleBarBorderThickness,
        SH_WindowTitleBarHeight,
        SH_WindowTitleBarNativeBorder,
    };

    enum ContentsTypeEx : unsigned {
        // Each number is written out, because the sequence has a gap: base + 5 is not used.
        CT_RibbonSliderButton = QStyle::CT_CustomBase + 1,
        CT_RibbonButton = QStyle::CT_CustomBase + 2,
        CT_RibbonSystemButton = QStyle::CT_CustomBase + 3,
        CT_ToggleSwitch = QStyle::CT_CustomBase + 4,
        CT_GuideDiamond = QStyle::CT_CustomBase + 6,
    };

    enum SubElementEx : unsigned {
        // The jump from 1 to 5 is part of the fixed numbering, so each value is spelled out.
        SE_RibbonPopupListCaption = QStyle::SE_CustomBase + 1,
        SE_ToggleSwitchHitArea = QStyle::SE_CustomBase + 5,
        // The button area of a dock title bar; the name is the one the dock
        // widgets ask by.
        SE_DockTitleBarText = QStyle::SE_CustomBase + 6,
    };

    enum StandardPixmapEx : unsigned {
        // Gaps again: 2, 3, 8 and 10 are not assigned, and the values must not be closed up.
        SP_RibbonButtonPopupMenu = QStyle::SP_CustomBase + 1,
        SP_RibbonGroupOption = QStyle::SP_CustomBase + 4,
        SP_RibbonShadedArrowUp = QStyle::SP_CustomBase + 5,
        SP_RibbonShadedArrowDown = QStyle::SP_CustomBase + 6,
        SP_DockAutoHidePin = QStyle::SP_CustomBase + 7,
        SP_DockAutoHidePinned = QStyle::SP_CustomBase + 9,
        SP_NavigationBack = QStyle::SP_CustomBase + 11,
    };

    // Takes ownership of the base style, as QProxyStyle does; null stands for the platform's
    // default style.
    explicit CommonStyle(QStyle *baseStyle = nullptr);
    // The key is a style name as QStyleFactory knows it.
    explicit CommonStyle(const QString &baseStyleKey);
    ~CommonStyle() override;

    // Returns the CommonStyle in use, found directly, under a style-sheet style or under one
    // proxy. If there is none, it wraps the current style and installs the result, so a call can
    // replace the application's style. The result belongs to the application or its wrapping
    // style; the caller must not delete it.
    static CommonStyle *ensureStyle();

    void setStyleConfig(const QString &path, const QString &theme);

    bool isAnimationEnabled() const;
    // Takes effect at the next paint and repolishes nothing: with animations off, painting no
    // longer consults the running ones.
    void setAnimationEnabled(bool enabled);
    bool isDialogsIgnored() const;
    // A real change repolishes the application and its widgets, so it is costly with many widgets
    // open. Setting the present value does nothing.
    void setDialogsIgnored(bool ignore);
    bool isScrollBarsIgnored() const;
    void setScrollBarsIgnored(bool ignore);

    static QImage addaptColors(const QImage &image, uint baseColor, uint toneColor, bool flag);
    static QColor contextColorToColor(ContextColor color);
    static uint darkColor(const uint &rgb, int factor);
    static uint lightColor(const uint &rgb, int factor);
    static QImage invertColors(const QImage &image);

    // The pointer is only lent: the style owns the object and deletes it in its destructor.
    CommonStylePrivate *kvr_d() { return d; }
    const CommonStylePrivate *kvr_d() const { return d; }

    // Picks out the ticks of the animation timer, which runs on this object.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Does nothing while the style itself is setting palettes, so that they arrive unchanged.
    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    // May be called repeatedly for one widget, since every update round does so.
    void polish(QWidget *widget) override;
    void unpolish(QApplication *application) override;
    void unpolish(QWidget *widget) override;

    QRect itemTextRect(const QFontMetrics &metrics, const QRect &rect, int flags, bool enabled,
                       const QString &text) const override;
    QRect itemPixmapRect(const QRect &rect, int flags, const QPixmap &pixmap) const override;
    QPalette standardPalette() const override;

    // A transition calls the drawing functions again to fill its two images, with the option moved
    // to the origin and its state exchanged. The drawing must therefore follow the option's rect
    // and state, or the images would not differ.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption *option = nullptr,
                      const QWidget *widget = nullptr) const override;

Q_SIGNALS:
    void widgetPolished(QWidget *w);

protected:
    // For derived styles. The object must come from new and belong to no one else, because this
    // style deletes it, even when init() throws.
    explicit CommonStyle(CommonStylePrivate &d);

    // Unpolishes and polishes everything that uses this style, with no setting changed.
    void reset();

private:
    // Called once per constructor; it does not delete an earlier object.
    void setPrivate(CommonStylePrivate *privateObject);

    CommonStylePrivate *d = nullptr;

    friend class CommonStylePrivate;
    Q_DISABLE_COPY_MOVE(CommonStyle)
};

} // namespace Kavrin
