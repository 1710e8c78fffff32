// Paints every element Qt knows and every element code of the family through
// the family style, with default options, and watches for crashes, warnings
// and options that lose their family version or their style object on the way.

#include <QtWidgets>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "kavrin/base/AutoHideWindowStyleOption.h"
#include "kavrin/base/BackstageButtonStyleOption.h"
#include "kavrin/base/CaptionButtonStyleOption.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/DockPhantomStyleOption.h"
#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/base/GridHeaderStyleOption.h"
#include "kavrin/base/RibbonBackstageStyleOption.h"
#include "kavrin/base/RibbonFrameMenuStyleOption.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/RibbonQuickAccessBarStyleOption.h"
#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/base/StyleOptionPopupTitleBar.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/CommonStyle.h"

using Kavrin::CommonStyle;

namespace {

// Decides which draw call paint() makes and, with it, which option types a row may carry. The kind
// has to travel beside the code because Qt numbers the three enums separately: PE_Frame,
// CE_PushButton and CC_SpinBox all have the value 0.
enum Kind { Primitive, Control, Complex };

// Options are held through the base class; the shared pointer keeps the
// deleter of the real type (QStyleOption has no virtual destructor).
using Option = std::shared_ptr<QStyleOption>;
using OptionFactory = std::function<Option()>;

// Names an option type without building an option yet. The outer call returns the factory and
// calling that builds the record, which is why one-off uses read make<T>()().
template <class T>
OptionFactory make()
{
    // Builds a new default-constructed T per call, so nothing a painter or the test writes into
    // one option can leak into the next row. The T* must convert to QStyleOption*, so a type
    // outside Qt's option hierarchy does not compile here.
    return [] { return Option(std::make_shared<T>()); };
}

// One element to paint. Rows live in a table that is kept for the whole run, so they hold a recipe
// for the option and not the option itself.
struct Row
{
    QString name;
    Kind kind;
    // Unsigned, since the value comes from three different enums and family codes start at the
    // CustomBase values. CE_CustomBase is 0xf0000000, which would be negative in an int and break
    // the comparisons with the base.
    quint32 code;
    OptionFactory option;
};

// What reached the watching style, one entry per call that carried an option.
struct Arrival
{
    // The fields are copied out and no option pointer is kept: a style often builds its options on
    // the stack, so they may be gone by the time paintElement() looks at the list.
    QByteArray call;
    quint32 code;
    int version;
    int type;
    bool styleObject;
};

// Sits over the family style as its proxy, so every request the family style
// sends on through proxy() passes here too.
class SpyStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Mutable because QStyle's drawing and measuring functions are const. Entries pile up in call
    // order until init() clears them, an outer call standing before the calls it causes, since the
    // overrides note first and forward afterwards.
    mutable std::vector<Arrival> arrivals;

    // This override and those below follow one pattern: note the option, then hand the unchanged
    // arguments to QProxyStyle, which forwards them to the family style. The spy must not alter
    // anything, or the sweep would test the spy's behaviour instead.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        note("drawPrimitive", element, option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        note("drawControl", element, option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        note("drawComplexControl", control, option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        note("subElementRect", element, option);
        return QProxyStyle::subElementRect(element, option, widget);
    }
    // The requested sub-control is not recorded; the check in paintElement() reads just the
    // option's version, type and style object, and the control code is enough to name the call in
    // a failure.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override
    {
        note("subControlRect", control, option);
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        note("sizeFromContents", type, option);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    // Metrics and hints are often asked for with a null option. Such calls are still forwarded,
    // but note() leaves no entry for them.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        note("pixelMetric", metric, option);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        note("styleHint", hint, option);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const override
    {
        note("standardPixmap", pixmap, option);
        return QProxyStyle::standardPixmap(pixmap, option, widget);
    }

private:
    void note(const char *call, quint32 code, const QStyleOption *option) const
    {
        // A null option has no version or style object to check, and reading its fields would
        // crash. The style object is reduced to a bool, so the entry does not depend on how long
        // that object lives.
        if (option)
            arrivals.push_back({ call, code, option->version, option->type, option->styleObject != nullptr });
    }
};

// A Qt message handler is a plain function without a context argument, so the list it fills has to
// be reachable through a global. It points at the test object's m_messages between initTestCase()
// and cleanupTestCase() and is null otherwise.
QStringList *s_messages = nullptr;
// Kept both to pass messages on and to put the earlier handler back in cleanupTestCase().
QtMessageHandler s_previousHandler = nullptr;

void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warnings, critical and fatal messages count against the element; debug and info output does
    // not. With s_messages null the text is just passed on.
    if (type != QtDebugMsg && type != QtInfoMsg && s_messages)
        s_messages->append(message);
    // The earlier handler still gets the message, so it shows up in the output as usual. The
    // pointer can be null for a moment: qInstallMessageHandler() activates this function before
    // its return value is stored.
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

// Qt's own elements with the option type their widgets pass.
OptionFactory qtOption(Kind kind, quint32 code)
{
    // Matching types matter because styles read options through qstyleoption_cast, which yields
    // null for another type. A painter that gets null usually skips its work, so a wrong entry
    // here would let the row pass while hardly painting anything. The inner switches return on
    // each path, so no kind falls through into the next.
    switch (kind) {
    case Primitive:
        switch (QStyle::PrimitiveElement(code)) {
        case QStyle::PE_Frame:
        case QStyle::PE_FrameDockWidget:
        case QStyle::PE_FrameGroupBox:
        case QStyle::PE_FrameLineEdit:
        case QStyle::PE_FrameMenu:
        case QStyle::PE_FrameStatusBarItem:
        case QStyle::PE_FrameWindow:
        case QStyle::PE_FrameButtonBevel:
        case QStyle::PE_FrameButtonTool:
        case QStyle::PE_PanelLineEdit:
        case QStyle::PE_PanelTipLabel:
        case QStyle::PE_PanelMenu:
            return make<QStyleOptionFrame>();
        case QStyle::PE_FrameFocusRect:
            return make<QStyleOptionFocusRect>();
        case QStyle::PE_FrameTabWidget:
            return make<QStyleOptionTabWidgetFrame>();
        case QStyle::PE_FrameTabBarBase:
            return make<QStyleOptionTabBarBase>();
        case QStyle::PE_FrameDefaultButton:
        case QStyle::PE_PanelButtonCommand:
        case QStyle::PE_PanelButtonBevel:
        case QStyle::PE_IndicatorCheckBox:
        case QStyle::PE_IndicatorRadioButton:
            return make<QStyleOptionButton>();
        case QStyle::PE_PanelButtonTool:
        case QStyle::PE_IndicatorButtonDropDown:
            return make<QStyleOptionToolButton>();
        case QStyle::PE_IndicatorHeaderArrow:
            return make<QStyleOptionHeader>();
        case QStyle::PE_IndicatorItemViewItemCheck:
        case QStyle::PE_IndicatorBranch:
        case QStyle::PE_IndicatorColumnViewArrow:
        case QStyle::PE_PanelItemViewItem:
        case QStyle::PE_PanelItemViewRow:
            return make<QStyleOptionViewItem>();
        case QStyle::PE_IndicatorMenuCheckMark:
        case QStyle::PE_PanelMenuBar:
            return make<QStyleOptionMenuItem>();
        case QStyle::PE_IndicatorProgressChunk:
            return make<QStyleOptionProgressBar>();
        case QStyle::PE_IndicatorSpinUp:
        case QStyle::PE_IndicatorSpinDown:
        case QStyle::PE_IndicatorSpinPlus:
        case QStyle::PE_IndicatorSpinMinus:
            return make<QStyleOptionSpinBox>();
        case QStyle::PE_IndicatorTabTear:
        case QStyle::PE_IndicatorTabTearRight:
            return make<QStyleOptionTab>();
        case QStyle::PE_PanelToolBar:
        case QStyle::PE_IndicatorToolBarHandle:
        case QStyle::PE_IndicatorToolBarSeparator:
            return make<QStyleOptionToolBar>();
        // Elements without a case here, such as PE_Widget or the plain arrows, get the base
        // option.
        default:
            return make<QStyleOption>();
        }
    case Control:
        switch (QStyle::ControlElement(code)) {
        case QStyle::CE_PushButton:
        case QStyle::CE_PushButtonBevel:
        case QStyle::CE_PushButtonLabel:
        case QStyle::CE_CheckBox:
        case QStyle::CE_CheckBoxLabel:
        case QStyle::CE_RadioButton:
        case QStyle::CE_RadioButtonLabel:
            return make<QStyleOptionButton>();
        case QStyle::CE_TabBarTab:
        case QStyle::CE_TabBarTabShape:
        case QStyle::CE_TabBarTabLabel:
            return make<QStyleOptionTab>();
        case QStyle::CE_ProgressBar:
        case QStyle::CE_ProgressBarGroove:
        case QStyle::CE_ProgressBarContents:
        case QStyle::CE_ProgressBarLabel:
            return make<QStyleOptionProgressBar>();
        case QStyle::CE_MenuItem:
        case QStyle::CE_MenuScroller:
        case QStyle::CE_MenuVMargin:
        case QStyle::CE_MenuHMargin:
        case QStyle::CE_MenuTearoff:
        case QStyle::CE_MenuEmptyArea:
        case QStyle::CE_MenuBarItem:
        case QStyle::CE_MenuBarEmptyArea:
            return make<QStyleOptionMenuItem>();
        case QStyle::CE_ToolButtonLabel:
            return make<QStyleOptionToolButton>();
        case QStyle::CE_Header:
        case QStyle::CE_HeaderSection:
        case QStyle::CE_HeaderLabel:
        case QStyle::CE_HeaderEmptyArea:
            return make<QStyleOptionHeader>();
        case QStyle::CE_ToolBoxTab:
        case QStyle::CE_ToolBoxTabShape:
        case QStyle::CE_ToolBoxTabLabel:
            return make<QStyleOptionToolBox>();
        case QStyle::CE_SizeGrip:
            return make<QStyleOptionSizeGrip>();
        case QStyle::CE_RubberBand:
            return make<QStyleOptionRubberBand>();
        case QStyle::CE_DockWidgetTitle:
            return make<QStyleOptionDockWidget>();
        case QStyle::CE_ScrollBarAddLine:
        case QStyle::CE_ScrollBarSubLine:
        case QStyle::CE_ScrollBarAddPage:
        case QStyle::CE_ScrollBarSubPage:
        case QStyle::CE_ScrollBarSlider:
        case QStyle::CE_ScrollBarFirst:
        case QStyle::CE_ScrollBarLast:
            return make<QStyleOptionSlider>();
        case QStyle::CE_ComboBoxLabel:
            return make<QStyleOptionComboBox>();
        case QStyle::CE_ToolBar:
            return make<QStyleOptionToolBar>();
        case QStyle::CE_ItemViewItem:
            return make<QStyleOptionViewItem>();
        case QStyle::CE_ShapedFrame:
            return make<QStyleOptionFrame>();
        // CE_Splitter is one of the controls that end up here with the base option.
        default:
            return make<QStyleOption>();
        }
    case Complex:
        switch (QStyle::ComplexControl(code)) {
        case QStyle::CC_SpinBox:
            return make<QStyleOptionSpinBox>();
        case QStyle::CC_ComboBox:
            return make<QStyleOptionComboBox>();
        case QStyle::CC_ScrollBar:
        case QStyle::CC_Slider:
        case QStyle::CC_Dial:
            return make<QStyleOptionSlider>();
        case QStyle::CC_ToolButton:
            return make<QStyleOptionToolButton>();
        case QStyle::CC_TitleBar:
            return make<QStyleOptionTitleBar>();
        case QStyle::CC_GroupBox:
            return make<QStyleOptionGroupBox>();
        // Must be QStyleOptionComplex and not QStyleOption, because paint() casts the option of a
        // Complex row to that type without a check. CC_MdiControls takes this path.
        default:
            return make<QStyleOptionComplex>();
        }
    }
    // Reached just for a kind outside the enum, since the three cases above return on their own.
    return make<QStyleOption>();
}

// Reads the codes from QStyle's meta object instead of a hand-written list, so elements that Qt
// adds join the sweep without a change here; they get the default option until qtOption() learns
// about them.
template <class Enum>
void addQtRows(std::vector<Row> &rows, const char *enumName, Kind kind, quint32 customBase)
{
    const QMetaObject &meta = QStyle::staticMetaObject;
    // The name must match the enum's exactly. For an unknown name the index is -1, the enumerator
    // is invalid with a key count of 0, and no rows are added.
    const QMetaEnum e = meta.enumerator(meta.indexOfEnumerator(enumName));
    QSet<quint32> seen;
    for (int i = 0; i < e.keyCount(); ++i) {
        // QMetaEnum hands values out as int, so CE_CustomBase (0xf0000000) arrives as -268435456.
        // The cast turns it back into a large number. That matters below: the CustomBase entry is
        // itself a key of the enum, and the comparison with customBase has to drop it.
        const quint32 value = quint32(e.value(i));
        // Aliases (PE_IndicatorTabTear and PE_IndicatorTabTearLeft) once.
        if (value >= customBase || seen.contains(value))
            continue;
        // The first key with a given value names the row; later keys with the same value are
        // skipped. The set is local to one call, so equal values in different enums do not push
        // each other out.
        seen.insert(value);
        rows.push_back({ QString::fromLatin1(e.key(i)), kind, value, qtOption(kind, value) });
    }
}

// Every family element code with the record its widget passes; the codes
// whose widgets pass Qt's own options get those.
std::vector<Row> familyRows()
{
    using namespace Kavrin;
    // Complex rows need a record derived from QStyleOptionComplex, because of the cast in paint().
    // A code may appear more than once with different records, as CC_TitleBar does; the suffix
    // after the plus sign keeps those names apart from each other and from the row that
    // addQtRows() makes for the same code.
    return {
        { "PE_RibbonBarArea", Primitive, CommonStyle::PE_RibbonBarArea, make<RibbonStyleOption>() },
        { "PE_RibbonBarFrame", Primitive, CommonStyle::PE_RibbonBarFrame, make<RibbonStyleOption>() },
        { "PE_RibbonFrameGroup", Primitive, CommonStyle::PE_RibbonFrameGroup, make<RibbonGroupStyleOption>() },
        { "PE_RibbonFrameGallery", Primitive, CommonStyle::PE_RibbonFrameGallery, make<QStyleOptionFrame>() },
        { "PE_RibbonSysFrameMenu", Primitive, CommonStyle::PE_RibbonSysFrameMenu,
          make<RibbonFrameMenuStyleOption>() },
        { "PE_RibbonSysFramePagePopupList", Primitive, CommonStyle::PE_RibbonSysFramePagePopupList,
          make<QStyleOption>() },
        { "PE_RibbonSysFramePagePopup", Primitive, CommonStyle::PE_RibbonSysFramePagePopup,
          make<StyleOptionMenuScrollItem>() },
        { "PE_RibbonPanelButton", Primitive, CommonStyle::PE_RibbonPanelButton, make<QStyleOptionToolButton>() },
        { "PE_RibbonOptionButton", Primitive, CommonStyle::PE_RibbonOptionButton, make<QStyleOptionToolButton>() },
        { "PE_RibbonBackstageFrame", Primitive, CommonStyle::PE_RibbonBackstageFrame,
          make<RibbonBackstageStyleOption>() },
        { "PE_RibbonBackstagePanelButton", Primitive, CommonStyle::PE_RibbonBackstagePanelButton,
          make<BackstageButtonStyleOption>() },
        { "PE_RibbonBackstageCloseButton", Primitive, CommonStyle::PE_RibbonBackstageCloseButton,
          make<BackstageButtonStyleOption>() },
        { "PE_RibbonGroupScrollButton", Primitive, CommonStyle::PE_RibbonGroupScrollButton,
          make<QStyleOptionToolButton>() },
        { "PE_RibbonPopupBarButton", Primitive, CommonStyle::PE_RibbonPopupBarButton,
          make<QStyleOptionToolButton>() },
        { "PE_RibbonSliderButton", Primitive, CommonStyle::PE_RibbonSliderButton, make<QStyleOption>() },
        { "PE_KeyTip", Primitive, CommonStyle::PE_KeyTip, make<QStyleOption>() },
        { "PE_DockAutoHideFrameWindow", Primitive, CommonStyle::PE_DockAutoHideFrameWindow,
          make<AutoHideWindowStyleOption>() },
        { "PE_DockWidgetPhantom", Primitive, CommonStyle::PE_DockWidgetPhantom, make<DockPhantomStyleOption>() },
        { "PE_Workspace", Primitive, CommonStyle::PE_Workspace, make<QStyleOption>() },
        { "PE_ToolBarCustomizeButton", Primitive, CommonStyle::PE_ToolBarCustomizeButton,
          make<QStyleOptionToolButton>() },
        { "CE_RibbonTabShapeLabel", Control, CommonStyle::CE_RibbonTabShapeLabel,
          make<RibbonOptionHeaderStyleOption>() },
        { "CE_RibbonTab", Control, CommonStyle::CE_RibbonTab, make<RibbonOptionHeaderStyleOption>() },
        { "CE_RibbonTabBar", Control, CommonStyle::CE_RibbonTabBar, make<RibbonStyleOption>() },
        { "CE_RibbonGroupLabel", Control, CommonStyle::CE_RibbonGroupLabel, make<RibbonGroupStyleOption>() },
        { "CE_RibbonSysMenuItem", Control, CommonStyle::CE_RibbonSysMenuItem, make<StyleOptionMenuScrollItem>() },
        { "CE_RibbonBackstageMenuItem", Control, CommonStyle::CE_RibbonBackstageMenuItem,
          make<QStyleOptionMenuItem>() },
        { "CE_RibbonBackstageButtonLabel", Control, CommonStyle::CE_RibbonBackstageButtonLabel,
          make<BackstageButtonStyleOption>() },
        { "CE_RibbonSysRecentFileItem", Control, CommonStyle::CE_RibbonSysRecentFileItem,
          make<QStyleOptionMenuItem>() },
        { "CE_RibbonGalleryItem", Control, CommonStyle::CE_RibbonGalleryItem, make<RibbonGalleryItemStyleOption>() },
        { "CE_RibbonReducedGroup", Control, CommonStyle::CE_RibbonReducedGroup, make<RibbonGroupStyleOption>() },
        { "CE_OfficePopupSizeGrip", Control, CommonStyle::CE_OfficePopupSizeGrip, make<QStyleOptionSizeGrip>() },
        { "CE_RibbonTitleBarButton", Control, CommonStyle::CE_RibbonTitleBarButton,
          make<CaptionButtonStyleOption>() },
        { "CE_NavigationBackButton", Control, CommonStyle::CE_NavigationBackButton, make<QStyleOptionToolButton>() },
        { "CE_ToggleSwitch", Control, CommonStyle::CE_ToggleSwitch, make<ToggleSwitchStyleOption>() },
        { "CC_RibbonSystemButton", Complex, CommonStyle::CC_RibbonSystemButton,
          make<RibbonSystemButtonStyleOption>() },
        { "CC_RibbonTitleBarWidget", Complex, CommonStyle::CC_RibbonTitleBarWidget, make<TitleBarStyleOption>() },
        { "CC_RibbonGalleryButton", Complex, CommonStyle::CC_RibbonGalleryButton, make<QStyleOptionToolButton>() },
        { "CC_RibbonBackstageButton", Complex, CommonStyle::CC_RibbonBackstageButton,
          make<BackstageButtonStyleOption>() },
        { "CC_RibbonButton", Complex, CommonStyle::CC_RibbonButton, make<QStyleOptionToolButton>() },
        { "CC_GuideDiamond", Complex, CommonStyle::CC_GuideDiamond, make<DockMarkerStyleOption>() },
        // Family records that travel with Qt's own element codes.
        { "PE_FrameWindow+StyleOptionWindowFrame", Primitive, QStyle::PE_FrameWindow,
          make<StyleOptionWindowFrame>() },
        { "CE_TabBarTab+StyleOptionTab", Control, QStyle::CE_TabBarTab, make<StyleOptionTab>() },
        { "CE_TabBarTabLabel+StyleOptionTab", Control, QStyle::CE_TabBarTabLabel, make<StyleOptionTab>() },
        { "CE_HeaderLabel+GridHeaderStyleOption", Control, QStyle::CE_HeaderLabel, make<GridHeaderStyleOption>() },
        { "CE_ItemViewItem+GridEditorStyleOption", Control, QStyle::CE_ItemViewItem, make<GridEditorStyleOption>() },
        { "CE_DockWidgetTitle+DockTitleBarStyleOption", Control, QStyle::CE_DockWidgetTitle,
          make<DockTitleBarStyleOption>() },
        { "CE_ToolBar+RibbonQuickAccessBarStyleOption", Control, QStyle::CE_ToolBar,
          make<RibbonQuickAccessBarStyleOption>() },
        { "CC_TitleBar+StyleOptionWindowTitleBar", Complex, QStyle::CC_TitleBar, make<StyleOptionWindowTitleBar>() },
        { "CC_TitleBar+StyleOptionPopupTitleBar", Complex, QStyle::CC_TitleBar, make<StyleOptionPopupTitleBar>() },
        { "CC_TitleBar+TitleBarStyleOption", Complex, QStyle::CC_TitleBar, make<TitleBarStyleOption>() },
    };
}

// The order of this table is part of the test: paintElement_data() hands out positions in it and
// paintElement() looks them up again.
const std::vector<Row> &allRows()
{
    // Built once, on the first call, and const afterwards, so an index and a reference taken from
    // it stay valid for the rest of the run.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        // Each enum comes with its own upper limit, and they are not interchangeable:
        // PE_CustomBase is 0xf000000, one hex digit shorter than CE_CustomBase and CC_CustomBase.
        addQtRows<QStyle::PrimitiveElement>(r, "PrimitiveElement", Primitive, QStyle::PE_CustomBase);
        addQtRows<QStyle::ControlElement>(r, "ControlElement", Control, QStyle::CE_CustomBase);
        addQtRows<QStyle::ComplexControl>(r, "ComplexControl", Complex, QStyle::CC_CustomBase);
        // The temporary vector lives until the loop ends, so its rows can be moved out one by one.
        // The family rows land behind Qt's.
        for (Row &row : familyRows())
            r.push_back(std::move(row));
        return r;
    }();
    return rows;
}

} // namespace

// QtTest drives the slots: initTestCase() once, paintElement_data() once to build the data rows,
// then init() and paintElement() for each data row, and cleanupTestCase() at the end. The styles
// and the host widget are shared by all rows; the messages and arrivals belong to the current one.
class tst_StyleSweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void paintElement_data();
    void paintElement();

private:
    void paint(const Row &row, const QStyleOption *option);

    // Entry point for the painting calls. The test deletes it itself, as QWidget::setStyle() does
    // not take ownership.
    SpyStyle *m_spy = nullptr;
    // Belongs to m_spy once that is constructed and must not be deleted separately.
    CommonStyle *m_style = nullptr;
    // Not shown on screen. It supplies the size, palette and state for the options and serves as
    // their style object.
    QWidget *m_host = nullptr;
    // Filled by collectMessages() through s_messages.
    QStringList m_messages;
};

void tst_StyleSweep::initTestCase()
{
    // Fusion underneath on every machine, so that the sweep does not depend
    // on the desktop's style.
    m_style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // QProxyStyle takes ownership of the style it is given and makes itself that style's proxy.
    // This is what leads the family style's own proxy() calls back through the spy.
    m_spy = new SpyStyle(m_style);
    m_host = new QWidget;
    // Code that asks the widget for its style, instead of using proxy(), reaches the spy as well.
    m_host->setStyle(m_spy);
    // One size for everything: paint() makes its image and paintElement() the option's rectangle
    // from it, both 96 by 64.
    m_host->resize(96, 64);
    s_messages = &m_messages;
    // Installed after the styles and the host exist, so messages from creating them are not
    // collected. s_messages is already set, so the handler can store from its first call.
    s_previousHandler = qInstallMessageHandler(collectMessages);
}

void tst_StyleSweep::cleanupTestCase()
{
    // The old handler goes back first, so anything reported while the objects below are destroyed
    // no longer reaches the collector.
    qInstallMessageHandler(s_previousHandler);
    s_messages = nullptr;
    // The widget still refers to m_spy as its style without owning it, so it has to go before the
    // style does.
    delete m_host;
    delete m_spy; // owns the family style
}

void tst_StyleSweep::init()
{
    // QtTest calls init() before each data row, so a warning or arrival from one element is not
    // blamed on the next.
    m_messages.clear();
    m_spy->arrivals.clear();
}

void tst_StyleSweep::paintElement_data()
{
    // The values streamed into a row must follow the order and types of these columns: first the
    // int position in allRows(), then the bool.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("bare");
    const std::vector<Row> &rows = allRows();
    // Two data rows per table row. The first entry yields its plain name with (0, false) and the
    // same name plus "/bare" with (0, true).
    for (int i = 0; i < int(rows.size()); ++i) {
        QTest::addRow("%s", qPrintable(rows[i].name)) << i << false;
        // A plain option of the wrong kind: a painter must check before it reads.
        QTest::addRow("%s/bare", qPrintable(rows[i].name)) << i << true;
    }
}

// Sends one option through the spy, so the outermost call is recorded along with what it causes.
// It checks nothing itself; paintElement() judges the messages and arrivals afterwards.
void tst_StyleSweep::paint(const Row &row, const QStyleOption *option)
{
    QImage image(m_host->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Declared after the image and therefore destroyed before it, which ends the painting while
    // its target still exists.
    QPainter painter(&image);
    switch (row.kind) {
    case Primitive:
        m_spy->drawPrimitive(QStyle::PrimitiveElement(row.code), option, &painter, m_host);
        break;
    case Control:
        m_spy->drawControl(QStyle::ControlElement(row.code), option, &painter, m_host);
        break;
    case Complex:
        // The cast is unchecked. It holds because the callers give Complex rows a
        // QStyleOptionComplex or a type derived from it, in the bare case too.
        m_spy->drawComplexControl(QStyle::ComplexControl(row.code),
                                  static_cast<const QStyleOptionComplex *>(option), &painter, m_host);
        // Placing and hit-testing a family control must be as quiet as painting
        // it (Qt's own styles warn about some of Qt's codes, e.g. the dial).
        if (row.code < quint32(QStyle::CC_CustomBase))
            break;
        // The returned rectangle is dropped, since the interest is in messages and arrivals. The
        // condition above goes by the code and not by the record, so the CC_TitleBar rows with
        // family records are painted but not placed or hit-tested.
        m_spy->subControlRect(QStyle::ComplexControl(row.code), static_cast<const QStyleOptionComplex *>(option),
                              QStyle::SC_All, m_host);
        // SpyStyle does not override hit testing, so this call leaves no entry of its own.
        // Requests such as subControlRect that the family style makes through its proxy meanwhile
        // are still noted. The point (1, 1) lies inside the option's rectangle.
        m_spy->hitTestComplexControl(QStyle::ComplexControl(row.code),
                                     static_cast<const QStyleOptionComplex *>(option), QPoint(1, 1), m_host);
        break;
    }
}

// Builds the option, paints it, then judges in two steps: first the collected messages, then the
// recorded arrivals. A failed QVERIFY2 leaves the function, so a row that warned does not get its
// arrivals checked.
void tst_StyleSweep::paintElement()
{
    QFETCH(int, row);
    QFETCH(bool, bare);
    const Row &r = allRows()[row];

    // The bare option has the generic type, so a qstyleoption_cast to any specific record gives
    // null. Complex rows need the complex variant, since paint() casts to it; with QStyleOption
    // the cast would claim fields that do not exist.
    Option option = bare ? (r.kind == Complex ? make<QStyleOptionComplex>()() : make<QStyleOption>()())
                         : r.option();
    // Fills the common fields from the host and sets the style object to it, which the last check
    // below relies on. The version and type from the constructor stay as they are, and fields of
    // derived records keep their defaults.
    option->initFrom(m_host);
    // Covers exactly the image that paint() creates.
    option->rect = QRect(QPoint(0, 0), m_host->size());
    paint(r, option.get());

    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));

    // Whatever the family style passed on through its proxy: a family record
    // keeps its version (201 only for the ribbon page tab, the popup's and the
    // ribbon's title bars their own) and its style object.
    for (const Arrival &a : m_spy->arrivals) {
        // The code is printed in hex to match the way the CustomBase values are written. A
        // drawControl call with code 0xf0000001 and version 101 reads "drawControl(f0000001),
        // version 101".
        const QString where = QStringLiteral("%1(%2), version %3")
                                  .arg(QString::fromLatin1(a.call))
                                  .arg(a.code, 0, 16)
                                  .arg(a.version);
        // Version numbers are meaningful only together with the option type, so both have to
        // match. The two records named here may use their own version; other title bar options
        // fall under the general rule below.
        const bool titleBar = a.type == QStyleOption::SO_TitleBar
                              && (a.version == Kavrin::StyleOptionPopupTitleBar::Version
                                  || a.version == Kavrin::TitleBarStyleOption::Version);
        // Versions up to 1 pass as Qt's own and 101 passes for any type. 201 passes with SO_Tab,
        // but with SO_Button it fails unless a version is allowed for that type, and 102 on a tab
        // fails as well. A new family record with another version number needs its own exception
        // here.
        QVERIFY2(a.version <= 1 || a.version == 101 || (a.version == 201 && a.type == QStyleOption::SO_Tab)
                     || titleBar,
                 qPrintable(where));
        // Above 100 the option is taken for a family record, which must still carry its style
        // object. Options with version 0 or 1 may arrive without one, since a style may build such
        // helpers from scratch.
        if (a.version > 100)
            QVERIFY2(a.styleObject, qPrintable(where + QStringLiteral(": no style object")));
    }
}

// Creates the QApplication before the test object runs. Widgets, styles and pixmaps need it, so
// they are created in initTestCase() and not in static initialisers.
QTEST_MAIN(tst_StyleSweep)
#include "tst_stylesweep.moc"
