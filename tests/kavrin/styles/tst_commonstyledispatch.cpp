/*
 * Checks which painter method of CommonStylePrivate a draw call on CommonStyle ends up in, and
 * where the call goes when that painter returns false. Most tests put recording doubles on both
 * sides of the style, a private class that lists painter names and a base style that lists what
 * reaches it, send one element code through a public draw method and compare the two lists. One
 * shared table of kind, code and painter name drives the routing test and both fallback tests. The
 * remaining tests use a real CommonStyle, or cover transient scroll bars and widgets the style is
 * told to ignore.
 */
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

namespace {

// Unscoped on purpose of use: the values convert to int, which is the type of the "kind" test
// column and of SpyBase::Call::kind. The switches below treat whatever is neither Primitive nor
// Control as Complex.
enum Kind { Primitive, Control, Complex };

// A base style that only notes what reaches it.
class SpyBase : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style, which answers whatever is not overridden
    // here, such as metrics and most style hints.
    SpyBase()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    // The call stops here and is not passed to Fusion. Fusion draws parts of an element through
    // its proxy, so forwarding could add further records, and the tests that expect exactly one
    // call would no longer hold.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *,
                       const QWidget *widget) const override
    {
        note(Primitive, element, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *,
                     const QWidget *widget) const override
    {
        note(Control, element, option, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *,
                            const QWidget *widget) const override
    {
        note(Complex, control, option, widget);
    }
    // The transient hint comes from the field, so a test decides whether CC_ScrollBar takes the
    // transient path, whatever Fusion or the platform would answer.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ScrollBar_Transient)
            return transient;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // One recorded draw call. The pointers are kept to compare addresses, so they mean something
    // only while the caller's option and widget are alive.
    struct Call
    {
        int kind;
        // Unsigned, because custom codes such as 0xF0000001 do not fit in a positive int and must
        // compare equal to the "code" test column.
        quint32 code;
        const QStyleOption *option;
        const QWidget *widget;
    };
    // Mutable because the draw overrides that append to it are const.
    mutable QList<Call> calls;
    int transient = 0;

private:
    // The three enum types arrive as int here, and the cast brings back the unsigned number:
    // 0xF0000001 becomes -268435455 as an int and 0xF0000001 again as quint32.
    void note(int kind, int code, const QStyleOption *option, const QWidget *widget) const
    {
        calls.append({kind, quint32(code), option, widget});
    }
};

// Defines an override that records its own name. The #name operator turns the identifier into the
// text that the "painter" column is compared with, and override makes the build fail if
// CommonStylePrivate has no virtual method of that name and signature.
#define RECORD(name)                                                                     \
    bool name(const QStyleOption *, QPainter *, const QWidget *) const override          \
    {                                                                                    \
        return record(#name);                                                            \
    }
// The same for painters of complex controls. An override must repeat the parameter types exactly,
// so the QStyleOptionComplex pointer needs its own macro.
#define RECORD_COMPLEX(name)                                                             \
    bool name(const QStyleOptionComplex *, QPainter *, const QWidget *) const override   \
    {                                                                                    \
        return record(#name);                                                            \
    }

// Notes every painter the dispatch calls; answers true unless told to decline.
class RecordingPrivate : public CommonStylePrivate
{
public:
    // Selects the fallback for a declined element: false sends it to the base style, true to Qt's
    // common style. declinedPainterFallsBack() runs both.
    bool isKavrinStyle() const override { return kavrin; }

    // Written out because this painter also takes the element as its first argument, which the
    // macros do not provide for. The element is not recorded, so the four arrow directions all
    // give the same entry.
    bool drawIndicatorArrow(QStyle::PrimitiveElement, const QStyleOption *, QPainter *,
                            const QWidget *) const override
    {
        return record("drawIndicatorArrow");
    }
    // Serves both the add-line and the sub-line element; the list does not show which of the two
    // was drawn.
    bool drawScrollBarAddSubLine(QStyle::ControlElement, const QStyleOption *, QPainter *,
                                 const QWidget *) const override
    {
        return record("drawScrollBarAddSubLine");
    }
    bool drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *, QPainter *,
                                 const QWidget *) const override
    {
        return record("drawScrollBarAddSubPage");
    }
    // Each name must match the virtual method letter for letter, drawRadionButton included, and
    // the rows of routing_data() use the same spelling. A painter added to the dispatch needs an
    // entry here as well as a row there, or its real implementation runs and nothing is recorded.
    RECORD(drawFrame)
    RECORD(drawFrameWindow)
    RECORD(drawFrameTabWidget)
    RECORD(drawPanelMenu)
    RECORD(drawFrameGroupBox)
    RECORD(drawIndicatorCheckBox)
    RECORD(drawIndicatorItemCheck)
    RECORD(drawIndicatorRadioButton)
    RECORD(drawIndicatorMenuCheckMark)
    RECORD(drawIndicatorButtonDropDown)
    RECORD(drawIndicatorTabClose)
    RECORD(drawIndicatorToolBarHandle)
    RECORD(drawIndicatorToolBarSeparator)
    RECORD(drawIndicatorHeaderArrow)
    RECORD(drawIndicatorBranch)
    RECORD(drawDockWidgetPhantom)
    RECORD(drawFrameFocusRect)
    RECORD(drawFrameDockWidget)
    RECORD(drawFrameMenu)
    RECORD(drawFrameTabBarBase)
    RECORD(drawPanelItemViewItem)
    RECORD(drawPanelItemViewRow)
    RECORD(drawPanelTipLabel)
    RECORD(drawPanelMenuBar)
    RECORD(drawPanelButtonTool)
    RECORD(drawPanelButtonCommand)
    RECORD(drawFrameLineEdit)
    RECORD(drawPanelLineEdit)
    RECORD(drawFrameStatusBarItem)
    RECORD(drawPanelStatusBar)
    RECORD(drawMenuBarEmptyArea)
    RECORD(drawShapedFrame)
    RECORD(drawMenuBarItem)
    RECORD(drawMenuItem)
    RECORD(drawTabBarTabLabel)
    RECORD(drawItemViewItem)
    RECORD(drawSplitter)
    RECORD(drawProgressBar)
    RECORD(drawProgressBarContents)
    RECORD(drawProgressBarLabel)
    RECORD(drawComboBoxLabel)
    RECORD(drawToolBoxTab)
    RECORD(drawToolBoxTabLabel)
    RECORD(drawToolBoxTabShape)
    RECORD(drawToolButtonLabel)
    RECORD(drawSizeGrip)
    RECORD(drawToolBar)
    RECORD(drawPushButton)
    RECORD(drawCheckBox)
    RECORD(drawRadionButton)
    RECORD(drawScrollBarSlider)
    RECORD(drawTabBarTab)
    RECORD(drawTabBarTabShape)
    RECORD(drawHeader)
    RECORD(drawHeaderSection)
    RECORD(drawHeaderLabel)
    RECORD(drawDockWidgetTitle)
    RECORD(drawRibbonBarArea)
    RECORD(drawRibbonBarFrame)
    RECORD(drawRibbonFrameGroup)
    RECORD(drawRibbonFrameGallery)
    RECORD(drawRibbonSysFrameMenu)
    RECORD(drawRibbonSysFramePagePopupList)
    RECORD(drawRibbonSysFramePagePopup)
    RECORD(drawRibbonPanelButton)
    RECORD(drawRibbonOptionButton)
    RECORD(drawToolBarCustomizeButton)
    RECORD(drawRibbonBackstageFrame)
    RECORD(drawRibbonBackstagePanelButton)
    RECORD(drawRibbonBackstageCloseButton)
    RECORD(drawRibbonGroupScrollButton)
    RECORD(drawRibbonPopupBarButton)
    RECORD(drawWorkspace)
    RECORD(drawPanelButtonBevel)
    RECORD(drawRibbonSliderButton)
    RECORD(drawKeyTip)
    RECORD(drawRibbonTabBar)
    RECORD(drawRibbonTabShapeLabel)
    RECORD(drawRibbonTab)
    RECORD(drawRibbonGroupLabel)
    RECORD(drawRibbonSysMenuItem)
    RECORD(drawRibbonSysRecentFileItem)
    RECORD(drawRibbonGalleryItem)
    RECORD(drawRibbonBackstageMenuItem)
    RECORD(drawRibbonBackstageButtonLabel)
    RECORD(drawRibbonReducedGroup)
    RECORD(drawOfficePopupSizeGrip)
    RECORD(drawRibbonTitleBarButton)
    RECORD(drawNavigationBackButton)
    RECORD(drawToggleSwitch)
    RECORD(drawDockAutoHideFrameWindow)
    RECORD_COMPLEX(drawTitleBar)
    RECORD_COMPLEX(drawScrollBarTransient)
    RECORD_COMPLEX(drawScrollBar)
    RECORD_COMPLEX(drawMdiControls)
    RECORD_COMPLEX(drawComboBox)
    RECORD_COMPLEX(drawSlider)
    RECORD_COMPLEX(drawSpinBox)
    RECORD_COMPLEX(drawToolButton)
    RECORD_COMPLEX(drawGroupBox)
    RECORD_COMPLEX(drawGuideDiamond)
    RECORD_COMPLEX(drawRibbonSystemButton)
    RECORD_COMPLEX(drawRibbonButton)
    RECORD_COMPLEX(drawRibbonTitleBarWidget)
    RECORD_COMPLEX(drawRibbonGalleryButton)
    RECORD_COMPLEX(drawRibbonBackstageButton)
    bool record(const char *name) const
    {
        // The name is noted before the answer is worked out, so a painter that declines still
        // shows up in the list.
        calls.append(QString::fromLatin1(name));
        // True means "painted" and ends the dispatch. A name in declines turns down that painter
        // alone, while declineAll turns down all of them.
        return !declines.contains(QString::fromLatin1(name)) && !declineAll;
    }

    // Painter names in call order; transientScrollBar() depends on that order.
    mutable QStringList calls;
    QStringList declines;
    bool declineAll = false;
    bool kavrin = false;
};

class RecordingStyle : public CommonStyle
{
public:
    // The private object is handed to the CommonStyle constructor by reference, so it has to exist
    // before the style is built.
    RecordingStyle(RecordingPrivate *d, SpyBase *base)
        : CommonStyle(*d)
    {
        // Puts the spy underneath, so whatever the dispatch passes down is recorded there.
        setBaseStyle(base);
    }
};

// A style between the two recorders, with an image and options to draw with. Tests build a new one
// for each case, so the call lists start empty.
struct Fixture
{
    Fixture()
        : d(new RecordingPrivate)
        , base(new SpyBase)
        , style(d, base)
    {
        // A QImage created from a size has undefined pixels, so it is cleared before use.
        image.fill(Qt::transparent);
        // A default QStyleOption has an empty rectangle. Both options get the full 16 by 16 image
        // so that they differ in type and not in geometry.
        option.rect = QRect(0, 0, 16, 16);
        complexOption.rect = option.rect;
    }

    // Goes through the style's public draw methods, as a widget would. The painter is local and
    // ends when the method returns, which lets ignoredWidgets() call this four times in a row: an
    // image accepts only one active painter at a time.
    void draw(int kind, quint32 code, const QWidget *widget = nullptr)
    {
        QPainter painter(&image);
        switch (kind) {
        case Primitive:
            style.drawPrimitive(QStyle::PrimitiveElement(code), &option, &painter, widget);
            break;
        case Control:
            style.drawControl(QStyle::ControlElement(code), &option, &painter, widget);
            break;
        default:
            style.drawComplexControl(QStyle::ComplexControl(code), &complexOption, &painter, widget);
            break;
        }
    }

    // Members are initialised in the order they are declared, whatever the initialiser list says.
    // The pointers d and base must stay above style, whose constructor uses both.
    RecordingPrivate *d;
    SpyBase *base;
    RecordingStyle style;
    QImage image{16, 16, QImage::Format_ARGB32_Premultiplied};
    QStyleOption option;
    QStyleOptionComplex complexOption;
};

// Qt's styles warn about complex controls they do not know, so family codes
// of complex controls go on only to a family base style.
bool reachesQtBase(int kind, quint32 code)
{
    // Primitives and controls pass whatever their code. For complex controls CC_Dial passes, being
    // one of Qt's own, while 0xF0000007 lies above CC_CustomBase (0xF0000000) and does not.
    return kind != Complex || code < quint32(QStyle::CC_CustomBase);
}

// A family style as the base: it is handed the family's complex controls.
class FamilyBase : public CommonStyle
{
public:
    FamilyBase()
        : CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    // Overrides the public entry point, so a code is noted before any routing of this style's own,
    // and nothing is painted.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *, QPainter *,
                            const QWidget *) const override
    {
        controls.append(quint32(control));
    }
    mutable QList<quint32> controls;
};

} // namespace

class tst_CommonStyleDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: routing_data() fills the table, then routing() runs once for
    // each row. Renaming one without the other breaks the pair.
    void routing_data();
    void routing();
    // Reuses the routing table, so a row added there is also tested for its fallback.
    void declinedPainterFallsBack_data() { routing_data(); }
    void declinedPainterFallsBack();
    void unbuiltPaintersFallBack_data() { routing_data(); }
    void unbuiltPaintersFallBack();
    void unroutedElementsReachBase_data();
    void unroutedElementsReachBase();
    void ribbonTabBarNeverFallsBack();
    void familyBaseGetsFamilyComplexControls();
    void transientScrollBar_data();
    void transientScrollBar();
    void ignoredWidgets_data();
    void ignoredWidgets();
};

void tst_CommonStyleDispatch::routing_data()
{
    // QFETCH needs the column name and the exact type given here, so a change of type has to be
    // made in the tests that fetch the column too.
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("painter");

    // The row name joins painter and code, as in "drawRibbonTab f0000002". The code keeps names
    // apart where several elements share a painter, as the four arrows do.
    const auto row = [](int kind, quint32 code, const char *painter) {
        QTest::addRow("%s %08x", painter, code) << kind << code << QString::fromLatin1(painter);
    };

    // The family's custom codes; their numbers are fixed.
    row(Primitive, 0x0F000001, "drawRibbonBarArea");
    // The numbers are written out rather than taken from the CommonStyle enums, so renumbering an
    // enum makes these rows fail instead of moving along with it.
    row(Primitive, 0x0F000002, "drawRibbonBarFrame");
    row(Primitive, 0x0F000003, "drawRibbonFrameGroup");
    row(Primitive, 0x0F000004, "drawRibbonFrameGallery");
    row(Primitive, 0x0F000005, "drawRibbonSysFrameMenu");
    row(Primitive, 0x0F000006, "drawRibbonSysFramePagePopupList");
    row(Primitive, 0x0F000007, "drawRibbonSysFramePagePopup");
    row(Primitive, 0x0F000008, "drawRibbonPanelButton");
    row(Primitive, 0x0F000009, "drawRibbonOptionButton");
    row(Primitive, 0x0F00000A, "drawRibbonBackstageFrame");
    row(Primitive, 0x0F00000B, "drawRibbonBackstagePanelButton");
    row(Primitive, 0x0F00000C, "drawRibbonBackstageCloseButton");
    row(Primitive, 0x0F00000D, "drawRibbonGroupScrollButton");
    row(Primitive, 0x0F00000E, "drawRibbonPopupBarButton");
    row(Primitive, 0x0F00000F, "drawRibbonSliderButton");
    row(Primitive, 0x0F000010, "drawKeyTip");
    row(Primitive, 0x0F000011, "drawDockAutoHideFrameWindow");
    row(Primitive, 0x0F000012, "drawDockWidgetPhantom");
    row(Primitive, 0x0F000013, "drawWorkspace");
    row(Primitive, 0x0F000014, "drawToolBarCustomizeButton");
    // Controls and complex controls count from 0xF0000000, Qt's custom base for both, whereas
    // custom primitives count from 0x0F000000.
    row(Control, 0xF0000001, "drawRibbonTabShapeLabel");
    row(Control, 0xF0000002, "drawRibbonTab");
    row(Control, 0xF0000003, "drawRibbonTabBar");
    row(Control, 0xF0000004, "drawRibbonGroupLabel");
    row(Control, 0xF0000005, "drawRibbonSysMenuItem");
    row(Control, 0xF0000006, "drawRibbonBackstageMenuItem");
    row(Control, 0xF0000007, "drawRibbonBackstageButtonLabel");
    row(Control, 0xF0000008, "drawRibbonSysRecentFileItem");
    row(Control, 0xF0000009, "drawRibbonGalleryItem");
    row(Control, 0xF000000A, "drawRibbonReducedGroup");
    row(Control, 0xF000000B, "drawOfficePopupSizeGrip");
    row(Control, 0xF000000C, "drawRibbonTitleBarButton");
    row(Control, 0xF000000D, "drawNavigationBackButton");
    row(Control, 0xF000000E, "drawToggleSwitch");
    // The same numbers as the controls above: 0xF0000001 is drawRibbonTabShapeLabel as a control
    // and drawRibbonSystemButton as a complex control. A code identifies an element only together
    // with its kind.
    row(Complex, 0xF0000001, "drawRibbonSystemButton");
    row(Complex, 0xF0000002, "drawRibbonTitleBarWidget");
    row(Complex, 0xF0000003, "drawRibbonGalleryButton");
    row(Complex, 0xF0000004, "drawRibbonBackstageButton");
    row(Complex, 0xF0000005, "drawRibbonButton");
    row(Complex, 0xF0000006, "drawGuideDiamond");

    // Qt's elements.
    row(Primitive, QStyle::PE_Frame, "drawFrame");
    row(Primitive, QStyle::PE_FrameDockWidget, "drawFrameDockWidget");
    row(Primitive, QStyle::PE_FrameFocusRect, "drawFrameFocusRect");
    row(Primitive, QStyle::PE_FrameGroupBox, "drawFrameGroupBox");
    row(Primitive, QStyle::PE_FrameLineEdit, "drawFrameLineEdit");
    row(Primitive, QStyle::PE_FrameMenu, "drawFrameMenu");
    row(Primitive, QStyle::PE_FrameStatusBarItem, "drawFrameStatusBarItem");
    row(Primitive, QStyle::PE_FrameTabWidget, "drawFrameTabWidget");
    row(Primitive, QStyle::PE_FrameWindow, "drawFrameWindow");
    row(Primitive, QStyle::PE_FrameTabBarBase, "drawFrameTabBarBase");
    row(Primitive, QStyle::PE_PanelButtonCommand, "drawPanelButtonCommand");
    row(Primitive, QStyle::PE_PanelButtonBevel, "drawPanelButtonBevel");
    row(Primitive, QStyle::PE_PanelButtonTool, "drawPanelButtonTool");
    row(Primitive, QStyle::PE_PanelMenuBar, "drawPanelMenuBar");
    row(Primitive, QStyle::PE_PanelLineEdit, "drawPanelLineEdit");
    // Four elements, one painter; it receives the element as an argument to tell the directions
    // apart.
    row(Primitive, QStyle::PE_IndicatorArrowDown, "drawIndicatorArrow");
    row(Primitive, QStyle::PE_IndicatorArrowLeft, "drawIndicatorArrow");
    row(Primitive, QStyle::PE_IndicatorArrowRight, "drawIndicatorArrow");
    row(Primitive, QStyle::PE_IndicatorArrowUp, "drawIndicatorArrow");
    row(Primitive, QStyle::PE_IndicatorBranch, "drawIndicatorBranch");
    row(Primitive, QStyle::PE_IndicatorButtonDropDown, "drawIndicatorButtonDropDown");
    row(Primitive, QStyle::PE_IndicatorItemViewItemCheck, "drawIndicatorItemCheck");
    row(Primitive, QStyle::PE_IndicatorCheckBox, "drawIndicatorCheckBox");
    row(Primitive, QStyle::PE_IndicatorHeaderArrow, "drawIndicatorHeaderArrow");
    row(Primitive, QStyle::PE_IndicatorMenuCheckMark, "drawIndicatorMenuCheckMark");
    row(Primitive, QStyle::PE_IndicatorRadioButton, "drawIndicatorRadioButton");
    row(Primitive, QStyle::PE_IndicatorToolBarHandle, "drawIndicatorToolBarHandle");
    row(Primitive, QStyle::PE_IndicatorToolBarSeparator, "drawIndicatorToolBarSeparator");
    row(Primitive, QStyle::PE_PanelTipLabel, "drawPanelTipLabel");
    row(Primitive, QStyle::PE_PanelItemViewItem, "drawPanelItemViewItem");
    row(Primitive, QStyle::PE_PanelItemViewRow, "drawPanelItemViewRow");
    row(Primitive, QStyle::PE_PanelStatusBar, "drawPanelStatusBar");
    row(Primitive, QStyle::PE_IndicatorTabClose, "drawIndicatorTabClose");
    row(Primitive, QStyle::PE_PanelMenu, "drawPanelMenu");
    row(Control, QStyle::CE_PushButton, "drawPushButton");
    row(Control, QStyle::CE_CheckBox, "drawCheckBox");
    row(Control, QStyle::CE_RadioButton, "drawRadionButton");
    row(Control, QStyle::CE_TabBarTab, "drawTabBarTab");
    row(Control, QStyle::CE_TabBarTabShape, "drawTabBarTabShape");
    row(Control, QStyle::CE_TabBarTabLabel, "drawTabBarTabLabel");
    row(Control, QStyle::CE_ProgressBar, "drawProgressBar");
    row(Control, QStyle::CE_ProgressBarContents, "drawProgressBarContents");
    row(Control, QStyle::CE_ProgressBarLabel, "drawProgressBarLabel");
    row(Control, QStyle::CE_MenuItem, "drawMenuItem");
    row(Control, QStyle::CE_MenuBarItem, "drawMenuBarItem");
    row(Control, QStyle::CE_MenuBarEmptyArea, "drawMenuBarEmptyArea");
    row(Control, QStyle::CE_ToolButtonLabel, "drawToolButtonLabel");
    row(Control, QStyle::CE_Header, "drawHeader");
    row(Control, QStyle::CE_HeaderSection, "drawHeaderSection");
    row(Control, QStyle::CE_HeaderLabel, "drawHeaderLabel");
    row(Control, QStyle::CE_ToolBoxTab, "drawToolBoxTab");
    row(Control, QStyle::CE_SizeGrip, "drawSizeGrip");
    row(Control, QStyle::CE_Splitter, "drawSplitter");
    row(Control, QStyle::CE_DockWidgetTitle, "drawDockWidgetTitle");
    // Here too, pairs of elements share a painter: both line buttons use one, both page areas
    // another.
    row(Control, QStyle::CE_ScrollBarAddLine, "drawScrollBarAddSubLine");
    row(Control, QStyle::CE_ScrollBarSubLine, "drawScrollBarAddSubLine");
    row(Control, QStyle::CE_ScrollBarAddPage, "drawScrollBarAddSubPage");
    row(Control, QStyle::CE_ScrollBarSubPage, "drawScrollBarAddSubPage");
    row(Control, QStyle::CE_ScrollBarSlider, "drawScrollBarSlider");
    row(Control, QStyle::CE_ComboBoxLabel, "drawComboBoxLabel");
    row(Control, QStyle::CE_ToolBar, "drawToolBar");
    row(Control, QStyle::CE_ToolBoxTabShape, "drawToolBoxTabShape");
    row(Control, QStyle::CE_ToolBoxTabLabel, "drawToolBoxTabLabel");
    row(Control, QStyle::CE_ItemViewItem, "drawItemViewItem");
    row(Control, QStyle::CE_ShapedFrame, "drawShapedFrame");
    row(Complex, QStyle::CC_SpinBox, "drawSpinBox");
    row(Complex, QStyle::CC_ComboBox, "drawComboBox");
    // Expects the plain painter because SpyBase::transient starts at 0. With 1,
    // drawScrollBarTransient would be asked first, which transientScrollBar() covers.
    row(Complex, QStyle::CC_ScrollBar, "drawScrollBar");
    row(Complex, QStyle::CC_Slider, "drawSlider");
    row(Complex, QStyle::CC_ToolButton, "drawToolButton");
    row(Complex, QStyle::CC_TitleBar, "drawTitleBar");
    row(Complex, QStyle::CC_GroupBox, "drawGroupBox");
    row(Complex, QStyle::CC_MdiControls, "drawMdiControls");
}

void tst_CommonStyleDispatch::routing()
{
    QFETCH(int, kind);
    QFETCH(quint32, code);
    QFETCH(QString, painter);

    Fixture f;
    f.draw(kind, code);
    // Compares the whole list, so a second painter called for the same element fails the test as
    // well as a wrong one.
    QCOMPARE(f.d->calls, QStringList{painter});
    // The painter answered true, so the base style must not be asked.
    QVERIFY(f.base->calls.isEmpty());
}

void tst_CommonStyleDispatch::declinedPainterFallsBack()
{
    QFETCH(int, kind);
    QFETCH(quint32, code);
    QFETCH(QString, painter);

    // Runs the row with both fallbacks, each with a new fixture so that no calls carry over.
    for (const bool kavrin : {false, true}) {
        Fixture f;
        f.d->kavrin = kavrin;
        // Turns down every recorded painter, not just the expected one, because Qt's common style
        // may come back with requests for the element's parts.
        f.d->declineAll = true;
        f.draw(kind, code);
        if (kavrin) {
            // A style that paints everything itself falls back to Qt's common
            // style, which may ask this style for the element's parts.
            QVERIFY(!f.d->calls.isEmpty());
            // Only the first entry is fixed; how many parts follow depends on how Qt's common
            // style draws the element.
            QCOMPARE(f.d->calls.first(), painter);
            // Qt's common style is used in place of the base style here, so the spy sees nothing.
            QVERIFY(f.base->calls.isEmpty());
        } else {
            // The spy draws no parts, so in this branch the single expected painter is the whole
            // list.
            QCOMPARE(f.d->calls, QStringList{painter});
            // Family complex controls stop here: the painter was asked and declined, and the
            // Fusion-based spy is not handed the code.
            if (!reachesQtBase(kind, code)) {
                QVERIFY(f.base->calls.isEmpty());
                continue;
            }
            QCOMPARE(f.base->calls.size(), 1);
            QCOMPARE(f.base->calls.first().kind, kind);
            // The code must arrive unchanged. This holds for the ribbon tab bar as well, since the
            // recording painter declines it, unlike the real one in unbuiltPaintersFallBack().
            QCOMPARE(f.base->calls.first().code, code);
        }
    }
}

// Uses a plain CommonStyle with its own painters instead of the recording ones, and checks which
// of them decline a generic option.
void tst_CommonStyleDispatch::unbuiltPaintersFallBack()
{
    QFETCH(int, kind);
    QFETCH(quint32, code);
    // QFETCH declares a variable named after the column. Fetching inside a lambda keeps that name
    // apart from the QPainter called painter further down.
    const QString painterName = [] {
        QFETCH(QString, painter);
        return painter;
    }();
    // These paint whatever option they get, so the base never sees them.
    static const QStringList alwaysPainted = {QStringLiteral("drawToolBarCustomizeButton"),
                                              QStringLiteral("drawOfficePopupSizeGrip"),
                                              QStringLiteral("drawNavigationBackButton"),
                                              QStringLiteral("drawWorkspace"),
                                              // Swallow a record of another kind, or take any option.
                                              QStringLiteral("drawRibbonSysFrameMenu"),
                                              QStringLiteral("drawRibbonSysFramePagePopupList"),
                                              QStringLiteral("drawRibbonSysMenuItem"),
                                              QStringLiteral("drawRibbonSysRecentFileItem"),
                                              QStringLiteral("drawRibbonBackstageMenuItem"),
                                              QStringLiteral("drawRibbonGalleryItem"),
                                              QStringLiteral("drawKeyTip"),
                                              // Ribbon bar parts that take any option, or paint
                                              // nothing for a record of another kind.
                                              QStringLiteral("drawRibbonBarFrame"),
                                              QStringLiteral("drawRibbonFrameGroup"),
                                              QStringLiteral("drawRibbonPanelButton"),
                                              QStringLiteral("drawRibbonOptionButton"),
                                              QStringLiteral("drawRibbonSliderButton"),
                                              QStringLiteral("drawRibbonTabShapeLabel"),
                                              QStringLiteral("drawRibbonTab"),
                                              QStringLiteral("drawRibbonGroupLabel"),
                                              QStringLiteral("drawRibbonTitleBarButton")};

    auto *base = new SpyBase;
    CommonStyle style(base);
    // Left uncleared, because this test counts calls and never reads the pixels.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A default option has the generic type, so qstyleoption_cast to a specific option class
    // returns null. That is the case in which a painter may decline.
    QStyleOption option;
    option.rect = image.rect();
    QStyleOptionComplex complexOption;
    complexOption.rect = image.rect();
    switch (kind) {
    case Primitive: style.drawPrimitive(QStyle::PrimitiveElement(code), &option, &painter); break;
    case Control: style.drawControl(QStyle::ControlElement(code), &option, &painter); break;
    default: style.drawComplexControl(QStyle::ComplexControl(code), &complexOption, &painter); break;
    }
    // The ribbon tab bar is the one element the base class answers itself.
    const bool tabBar = kind == Control && code == CommonStyle::CE_RibbonTabBar;
    // A painter that stops declining generic options has to be added to the list above, and one
    // that starts declining them has to be removed.
    const bool painted = alwaysPainted.contains(painterName);
    // The conditional operator binds more loosely than ||, so any one of the three conditions
    // gives 0. PE_Frame meets none and expects one call; a complex control such as 0xF0000001
    // expects none, because a Qt base is not given it.
    QCOMPARE(base->calls.size(), tabBar || painted || !reachesQtBase(kind, code) ? 0 : 1);
}

// Elements for which the dispatch has no painter: some of Qt's own and, for each kind, one number
// the family does not use.
void tst_CommonStyleDispatch::unroutedElementsReachBase_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("code");

    QTest::addRow("PE_FrameDefaultButton") << int(Primitive) << quint32(QStyle::PE_FrameDefaultButton);
    QTest::addRow("PE_PanelToolBar") << int(Primitive) << quint32(QStyle::PE_PanelToolBar);
    // One past the last family primitive, 0x0F000014. The control and complex rows below do the
    // same with 0xF000000F and 0xF0000007. If the family takes one of these numbers, the row has
    // to move on to a free one.
    QTest::addRow("unknown custom primitive") << int(Primitive) << quint32(0x0F000015);
    QTest::addRow("CE_MenuScroller") << int(Control) << quint32(QStyle::CE_MenuScroller);
    QTest::addRow("CE_MenuEmptyArea") << int(Control) << quint32(QStyle::CE_MenuEmptyArea);
    QTest::addRow("unknown custom control") << int(Control) << quint32(0xF000000F);
    QTest::addRow("CC_Dial") << int(Complex) << quint32(QStyle::CC_Dial);
    QTest::addRow("unknown custom complex") << int(Complex) << quint32(0xF0000007);
}

void tst_CommonStyleDispatch::unroutedElementsReachBase()
{
    QFETCH(int, kind);
    QFETCH(quint32, code);

    Fixture f;
    // A real widget is passed so that the test can check that its pointer reaches the base style.
    QWidget widget;
    f.draw(kind, code, &widget);
    // With no matching case, no painter may be asked at all, not even one that would decline.
    QVERIFY(f.d->calls.isEmpty());
    if (!reachesQtBase(kind, code)) {
        QVERIFY(f.base->calls.isEmpty());
        return;
    }
    QCOMPARE(f.base->calls.size(), 1);
    const SpyBase::Call call = f.base->calls.first();
    QCOMPARE(call.kind, kind);
    QCOMPARE(call.code, code);
    QCOMPARE(call.widget, &widget);
    // Compares addresses: the base style must receive the caller's own option object, and which of
    // the two was used depends on the kind.
    QCOMPARE(call.option, kind == Complex ? static_cast<const QStyleOption *>(&f.complexOption) : &f.option);
}

void tst_CommonStyleDispatch::ribbonTabBarNeverFallsBack()
{
    auto *base = new SpyBase;
    CommonStyle style(base);
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // Gives the pixel check at the end a known starting value.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOption option;
    option.rect = image.rect();
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabBar), &option, &painter);
    // Painting is finished before the image is read.
    painter.end();
    QVERIFY(base->calls.isEmpty());
    // The centre pixel is still fully transparent: for a generic option the tab bar counts as
    // handled, although it leaves no mark there.
    QCOMPARE(image.pixel(8, 8), qRgba(0, 0, 0, 0));
}

void tst_CommonStyleDispatch::familyBaseGetsFamilyComplexControls()
{
    auto *base = new FamilyBase;
    CommonStyle style(base);
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionComplex option;
    option.rect = image.rect();
    // The system button declines a record that is not the family's.
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, &painter);
    // A number with no painter. A Qt base would not be given this code, but a base of the same
    // family is.
    style.drawComplexControl(QStyle::ComplexControl(0xF0000007), &option, &painter);
    style.drawComplexControl(QStyle::CC_Dial, &option, &painter);
    // All three arrive, in drawing order: one declined by its painter, one unknown to the dispatch
    // and one of Qt's own.
    QCOMPARE(base->controls,
             (QList<quint32>{CommonStyle::CC_RibbonSystemButton, 0xF0000007, quint32(QStyle::CC_Dial)}));
}

void tst_CommonStyleDispatch::transientScrollBar_data()
{
    QTest::addColumn<int>("transient");
    QTest::addColumn<bool>("transientPaints");
    QTest::addColumn<QStringList>("expected");

    // The columns are the base style's answer to the transient hint, whether the transient painter
    // accepts, and the painters expected in order.
    QTest::addRow("not transient") << 0 << true << QStringList{"drawScrollBar"};
    QTest::addRow("transient") << 1 << true << QStringList{"drawScrollBarTransient"};
    // Both names are expected: the transient painter is asked and returns false, then the plain
    // painter takes over before any fallback to the base style.
    QTest::addRow("transient declined") << 1 << false << QStringList{"drawScrollBarTransient", "drawScrollBar"};
}

void tst_CommonStyleDispatch::transientScrollBar()
{
    QFETCH(int, transient);
    QFETCH(bool, transientPaints);
    QFETCH(QStringList, expected);

    Fixture f;
    f.base->transient = transient;
    // Declines one painter by name. With declineAll the plain painter would refuse too, and the
    // call would go on to the base style.
    if (!transientPaints)
        f.d->declines << QStringLiteral("drawScrollBarTransient");
    f.draw(Complex, QStyle::CC_ScrollBar);
    QCOMPARE(f.d->calls, expected);
    QVERIFY(f.base->calls.isEmpty());
}

void tst_CommonStyleDispatch::ignoredWidgets_data()
{
    QTest::addColumn<bool>("ignoreDialogs");
    QTest::addColumn<bool>("ignoreScrollBars");
    QTest::addColumn<bool>("kavrin");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("toBase");

    QTest::addRow("scroll bar ignored") << false << true << false << "scrollbar" << true;
    // An ignored widget goes to the base style even when isKavrinStyle() is true, unlike a
    // declined painter, which then goes to Qt's common style.
    QTest::addRow("scroll bar ignored, style paints all") << false << true << true << "scrollbar" << true;
    QTest::addRow("scroll bar kept") << true << false << false << "scrollbar" << false;
    // The button's direct parent is a plain widget and the dialog is one level higher, so checking
    // the direct parent alone would miss it.
    QTest::addRow("button deep in a dialog") << true << false << false << "nested" << true;
    QTest::addRow("button deep in a dialog, style paints all") << true << false << true << "nested" << true;
    QTest::addRow("button deep in a dialog, dialogs kept") << false << true << false << "nested" << false;
    // Both flags are set, yet the family's painters still draw, because there is no widget to
    // which either flag could apply.
    QTest::addRow("no widget") << true << true << false << QString() << false;
}

void tst_CommonStyleDispatch::ignoredWidgets()
{
    QFETCH(bool, ignoreDialogs);
    QFETCH(bool, ignoreScrollBars);
    QFETCH(bool, kavrin);
    QFETCH(QString, widget);
    QFETCH(bool, toBase);

    // The order of declaration matters: locals are destroyed in reverse, so the button goes before
    // its parent and that before the dialog. Otherwise a parent would try to delete a child that
    // lives on the stack.
    QDialog dialog;
    QWidget inner(&dialog);
    QPushButton nested(&inner);
    QScrollBar bar;
    // The cast gives the branches a common type, since QScrollBar and QPushButton pointers do not
    // convert to each other. Any other name, as in the "no widget" row, gives null.
    const QWidget *target = widget == QLatin1String("scrollbar") ? static_cast<QWidget *>(&bar)
        : widget == QLatin1String("nested")                     ? &nested
                                                                : nullptr;

    Fixture f;
    f.d->kavrin = kavrin;
    // Sends CC_ScrollBar to the transient painter, which is the name expected in the last branch.
    f.base->transient = 1;
    // Both flags are set in every row, so the result does not depend on their defaults.
    f.style.setDialogsIgnored(ignoreDialogs);
    f.style.setScrollBarsIgnored(ignoreScrollBars);

    // One element of each kind plus a family primitive. All four are drawn for the same target,
    // even scroll bar parts for a button, because ignoring goes by widget and not by element.
    const quint32 codes[][2] = {{Primitive, QStyle::PE_PanelButtonCommand},
                                {Control, QStyle::CE_ScrollBarSlider},
                                {Complex, QStyle::CC_ScrollBar},
                                {Primitive, CommonStyle::PE_RibbonPanelButton}};
    for (const auto &code : codes)
        f.draw(int(code[0]), code[1], target);

    if (toBase) {
        QVERIFY(f.d->calls.isEmpty());
        // All four can reach the Fusion-based spy, since the only complex control among them is
        // one of Qt's own.
        QCOMPARE(f.base->calls.size(), 4);
        for (const SpyBase::Call &call : f.base->calls)
            QCOMPARE(call.widget, target);
    } else {
        // The names follow the order of the codes table, so the two must be changed together.
        QCOMPARE(f.d->calls, (QStringList{"drawPanelButtonCommand", "drawScrollBarSlider",
                                          "drawScrollBarTransient", "drawRibbonPanelButton"}));
        QVERIFY(f.base->calls.isEmpty());
    }
}

// Supplies main() with the application object that must exist before widgets are created. The moc
// file is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_CommonStyleDispatch)
#include "tst_commonstyledispatch.moc"
