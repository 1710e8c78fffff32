// The control and window painters a user meets outside the ribbon (a tab's
// label and close button, a window's caption, a dock's title, the dock
// guide's markers),
// staged in every look as the gallery's sheets stage them: each state is
// told from its neighbours by the pixels alone.

#include <QtTest>
#include <QtWidgets>

#include <memory>

#include "common/ImageCounts.h"
#include "common/StatesApart.h"
#include "kavrin/base/AutoHideWindowStyleOption.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/ribbon/RibbonLooks.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"

using Kavrin::CommonStyle;

// Stand-ins carrying the class names the tab and dock title painters look
// for; the dock title's also takes the palette a look gives its class.
namespace Kavrin {
class AbstractTab : public QWidget
{
    Q_OBJECT
};
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
} // namespace Kavrin

namespace {

enum Subject { TabClose, TabLabel, TitleBar, DockTitle, LongDockTitle, GuideMarker };

const QStyle::State on = QStyle::State_Enabled;

// A sizable window's caption, as the family's title bar fills it.
Kavrin::StyleOptionWindowTitleBar titleBarOption(const QWidget &host, const QSize &size, QStyle::State state,
                                                 QStyle::SubControl active)
{
    Kavrin::StyleOptionWindowTitleBar option;
    option.initFrom(&host);
    option.rect = QRect(QPoint(), size);
    option.state = state;
    if (!(state & QStyle::State_Enabled))
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.titleBarRect = QRectF(option.rect);
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // As the family's title bar says an active window: in both records.
    option.titleBarState = int(state & QStyle::State_Active);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = active;
    option.text = QStringLiteral("Document 1");
    return option;
}

// The subject in one state, 8 px inside a picture on the look's window.
QImage paintSubject(Subject subject, QStyle::State state, QStyle::SubControl active = QStyle::SC_None)
{
    QStyle *style = QApplication::style();
    QWidget host;
    host.ensurePolished();
    const QSize size = subject == TabClose   ? QSize(16, 16)
                       : subject == TabLabel ? QSize(150, 26)
                       : subject == TitleBar ? QSize(360, 30)
                       : subject == DockTitle || subject == LongDockTitle ? QSize(200, 24)
                                             : QSize(40, 40);
    QImage image(size + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    image.fill(host.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(8, 8);
    painter.setFont(host.font());
    const auto init = [&](QStyleOption &option) {
        option.initFrom(&host);
        option.rect = QRect(QPoint(), size);
        option.state = state;
        if (!(state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
    };
    switch (subject) {
    case TabClose: {
        // A tab widget's close button, with the states its paint event gives it.
        QTabBar bar;
        bar.setTabsClosable(true);
        bar.addTab(QStringLiteral("Fill"));
        QStyleOption option;
        init(option);
        QWidget *button = bar.tabButton(0, QTabBar::RightSide);
        style->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, button ? button : &bar);
        break;
    }
    case TabLabel: {
        Kavrin::AbstractTab tab;
        Kavrin::StyleOptionTab option;
        init(option);
        option.text = QStringLiteral("Document &1");
        option.icon = style->standardIcon(QStyle::SP_FileIcon);
        option.iconSize = QSize(16, 16);
        option.rightButtonSize = QSize(26, 16);
        // The close glyph's own hover is the active sub-control's.
        option.closeButtonState = active == QStyle::SC_TitleBarCloseButton ? on | QStyle::State_Raised : state & on;
        style->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, &tab);
        break;
    }
    case TitleBar: {
        const Kavrin::StyleOptionWindowTitleBar option = titleBarOption(host, size, state, active);
        style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
        break;
    }
    case DockTitle:
    case LongDockTitle: {
        // Filled as a title widget fills it: its palette, the window's state.
        // A title too long for a grip beside it shows the state by its colours.
        Kavrin::DockTitleBar dock;
        // Polished, it has the palette the look gives its class.
        dock.ensurePolished();
        Kavrin::DockTitleBarStyleOption option;
        option.initFrom(&dock);
        option.rect = QRect(QPoint(), size);
        option.state = state;
        option.title = subject == DockTitle ? QStringLiteral("Layers")
                                            : QStringLiteral("Properties of the selected element and its children");
        option.buttonsSize = QSize(36, 16);
        style->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, &dock);
        break;
    }
    case GuideMarker: {
        // A single guide's top marker; the pointer over it makes it hot.
        Kavrin::DockMarkerStyleOption option;
        init(option);
        option.subControls = QStyle::SubControls(2);
        option.activeSubControls = (state & QStyle::State_MouseOver) ? QStyle::SubControls(2) : QStyle::SC_None;
        option.state &= ~QStyle::State_MouseOver;
        style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, &painter, nullptr);
        break;
    }
    }
    return image;
}

} // namespace

class tst_ControlPainterStates : public QObject
{
    Q_OBJECT

private slots:
    void statesApart_data();
    void statesApart();
    void captionTileWhole_data();
    void captionTileWhole();
    void tabCloseCrossKeepsItsInk_data();
    void tabCloseCrossKeepsItsInk();
    void edgesShow_data();
    void edgesShow();
    void dockTitleReads_data();
    void dockTitleReads();
    void subWindowCaptionButtonsFramed_data();
    void subWindowCaptionButtonsFramed();
};

void tst_ControlPainterStates::statesApart_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("neighbour");
    QTest::addColumn<int>("neighbourActive");
    const int active = int(on | QStyle::State_Active);
    const int hover = int(on | QStyle::State_MouseOver);
    const int raise = int(on | QStyle::State_AutoRaise);
    const int raised = raise | QStyle::State_Raised | QStyle::State_MouseOver;
    const int held = raise | QStyle::State_Sunken | QStyle::State_MouseOver;
    const int enabled = int(on);
    const int none = QStyle::SC_None;
    const int close = QStyle::SC_TitleBarCloseButton;
    const int max = QStyle::SC_TitleBarMaxButton;
    const struct
    {
        const char *name;
        Subject subject;
        int state, active, neighbour, neighbourActive;
    } pairs[] = {
        { "tab close, hover / normal", TabClose, raised, none, raise, none },
        { "tab close, pressed / hover", TabClose, held, none, raised, none },
        { "tab close, pressed / normal", TabClose, held, none, raise, none },
        { "tab close, disabled / normal", TabClose, QStyle::State_AutoRaise, none, raise, none },
        { "tab label, selected / normal", TabLabel, enabled | QStyle::State_Selected, none, enabled, none },
        { "tab label, close hover / normal", TabLabel, enabled, close, enabled, none },
        { "tab label, focus / normal", TabLabel, enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
          none, enabled, none },
        { "tab label, disabled / normal", TabLabel, QStyle::State_None, none, enabled, none },
        { "title bar, inactive / active", TitleBar, enabled, none, active, none },
        { "title bar, close hover / normal", TitleBar, active | QStyle::State_MouseOver, close, active, none },
        { "title bar, close pressed / hover", TitleBar, active | QStyle::State_MouseOver | QStyle::State_Sunken,
          close, active | QStyle::State_MouseOver, close },
        { "title bar, maximize hover / normal", TitleBar, active | QStyle::State_MouseOver, max, active, none },
        { "dock title, inactive / active", DockTitle, enabled, none, active, none },
        { "long dock title, inactive / active", LongDockTitle, enabled, none, active, none },
        { "guide marker, hot / normal", GuideMarker, hover, none, enabled, none },
    };
    for (const auto &[name, look] : RibbonLooks::looks()) {
        for (const auto &pair : pairs)
            QTest::addRow("%s, %s", name, pair.name) << look << int(pair.subject) << pair.state << pair.active
                                                     << pair.neighbour << pair.neighbourActive;
    }
}

// A mark changes 3:1 or a fill 1.5:1 between a state and the one a user
// moves from, in every look.
void tst_ControlPainterStates::statesApart()
{
    QFETCH(int, look);
    QFETCH(int, subject);
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(int, neighbour);
    QFETCH(int, neighbourActive);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    const QImage a = paintSubject(Subject(subject), QStyle::State(state), QStyle::SubControl(active));
    const QImage b = paintSubject(Subject(subject), QStyle::State(neighbour), QStyle::SubControl(neighbourActive));
    const VHTest::StatesApart result = VHTest::statesApart(a, b);
    QVERIFY2(result.apart(), qPrintable(result.describe()));
}

void tst_ControlPainterStates::captionTileWhole_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("button");
    const int hover = int(on | QStyle::State_Active | QStyle::State_MouseOver);
    const struct
    {
        const char *name;
        int state;
        int button;
    } tiles[] = {
        { "close hover", hover, QStyle::SC_TitleBarCloseButton },
        { "close pressed", hover | QStyle::State_Sunken, QStyle::SC_TitleBarCloseButton },
        { "maximize hover", hover, QStyle::SC_TitleBarMaxButton },
        { "minimize pressed", hover | QStyle::State_Sunken, QStyle::SC_TitleBarMinButton },
    };
    for (const auto &[name, look] : RibbonLooks::looks()) {
        for (const auto &tile : tiles)
            QTest::addRow("%s, %s", name, tile.name) << look << tile.state << tile.button;
    }
}

// A hovered or held caption button is one tile from its top to its bottom in
// an active window: the band that marks the active caption stops at it.
void tst_ControlPainterStates::captionTileWhole()
{
    QFETCH(int, look);
    QFETCH(int, state);
    QFETCH(int, button);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    QWidget host;
    host.ensurePolished();
    const auto control = QStyle::SubControl(button);
    const Kavrin::StyleOptionWindowTitleBar option =
        titleBarOption(host, QSize(360, 30), QStyle::State(state), control);
    const QRect tile = QApplication::style()->subControlRect(QStyle::CC_TitleBar, &option, control, nullptr);
    QVERIFY(tile.height() > 12);
    const QImage image = paintSubject(TitleBar, QStyle::State(state), control);
    // A column beside the glyph, inside any rim the tile draws.
    const int x = tile.left() + 8 + 2;
    const QColor middle = image.pixelColor(x, tile.center().y() + 8);
    for (int y = tile.top() + 2; y <= tile.bottom() - 2; ++y) {
        const QColor at = image.pixelColor(x, y + 8);
        QVERIFY2(Kavrin::kvr_contrastRatio(at, middle) < 1.2,
                 qPrintable(QStringLiteral("%1 at row %2 of the %3x%4 tile, %5 in its middle")
                                .arg(at.name()).arg(y - tile.top())
                                .arg(tile.width()).arg(tile.height())
                                .arg(middle.name())));
    }
}

void tst_ControlPainterStates::tabCloseCrossKeepsItsInk_data()
{
    RibbonLooks::addLooks();
}

// A hot tab close cross keeps one red as the button goes down, read 4.5:1 on
// the hover's box and at least as a mark, 3:1, on the press's deeper one (in
// the mid-grey looks no ink reads 4.5:1 on both): each box leaning its own
// red made the cross flip from a dark red to a pale one.
void tst_ControlPainterStates::tabCloseCrossKeepsItsInk()
{
    QFETCH(int, look);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    const QStyle::State raise = on | QStyle::State_AutoRaise | QStyle::State_MouseOver;
    QColor inks[2];
    int i = 0;
    for (const QStyle::State state : { raise | QStyle::State_Raised, raise | QStyle::State_Sunken }) {
        // The middle of the button, where the cross's arms meet on the box.
        const QImage image = paintSubject(TabClose, state).copy(QRect(12, 12, 8, 8));
        const QColor box = QColor::fromRgb(VHTest::commonestColor(image));
        double strongest = 1.0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double ratio = Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), box);
                if (ratio > strongest) {
                    strongest = ratio;
                    inks[i] = image.pixelColor(x, y);
                }
            }
        }
        QVERIFY2(strongest >= (i == 0 ? 4.5 : 3.0), qPrintable(QStringLiteral("%1 on %2: %3:1").arg(inks[i].name(), box.name()).arg(strongest)));
        ++i;
    }
    QCOMPARE(inks[1].name(), inks[0].name());
}

void tst_ControlPainterStates::edgesShow_data()
{
    RibbonLooks::addLooks();
}

// Lines that part a thing from the window are marks, 3:1 on it in every
// look: an auto-hidden pane's edge (1.2-1.8:1 in the studio themes) and the
// windows the dock guide's cool markers show (2.3-2.9:1).
void tst_ControlPainterStates::edgesShow()
{
    QFETCH(int, look);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    QStyle *style = QApplication::style();
    QWidget host;
    host.ensurePolished();
    const QColor window = host.palette().color(QPalette::Window);
    const auto strongest = [&window](const QImage &image, const QRect &rect) {
        double best = 1.0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                best = std::max(best, Kavrin::StyleHelper::contrastRatio(image.pixelColor(x, y), window));
        return best;
    };

    // A pane docked left: its edge runs down its right side.
    Kavrin::AutoHideWindowStyleOption pane;
    pane.initFrom(&host);
    pane.rect = QRect(0, 0, 40, 30);
    pane.position = 1;
    QImage image(pane.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(window);
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &pane, &painter, nullptr);
    }
    const double edge = strongest(image, QRect(36, 0, 4, 30));
    QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("pane edge %1:1 on %2").arg(edge).arg(window.name())));

    // A single guide's top marker, the pointer elsewhere: the top of the
    // window it shows, clear of the marker's own edge and of its arrow.
    const QImage marker = paintSubject(GuideMarker, on);
    const double outline = strongest(marker, QRect(8 + 8, 8 + 8, 24, 4));
    QVERIFY2(outline >= 3.0, qPrintable(QStringLiteral("marker window %1:1 on %2").arg(outline).arg(window.name())));
}

void tst_ControlPainterStates::dockTitleReads_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("active");
    for (const auto &[name, look] : RibbonLooks::looks()) {
        QTest::addRow("%s, active", name) << look << true;
        QTest::addRow("%s, inactive", name) << look << false;
    }
}

// A dock's title reads 4.5:1 on its bar, active or not.
void tst_ControlPainterStates::dockTitleReads()
{
    QFETCH(int, look);
    QFETCH(bool, active);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    const QImage image = paintSubject(DockTitle, active ? on | QStyle::State_Active : on);
    // The bar's own colour beside the title, inside any edge it draws.
    const QColor bar = image.pixelColor(8 + 3, 8 + 3);
    double strongest = 1.0;
    for (int y = 8 + 4; y < 8 + 20; ++y)
        for (int x = 8 + 6; x < 8 + 40; ++x)
            strongest = std::max(strongest, Kavrin::kvr_contrastRatio(image.pixelColor(x, y), bar));
    QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(strongest, 0, 'f', 2).arg(bar.name())));
}

void tst_ControlPainterStates::subWindowCaptionButtonsFramed_data()
{
    QTest::addColumn<int>("look");
    for (const auto &[name, look] : RibbonLooks::looks()) {
        if (look >= 0)
            QTest::addRow("%s", name) << look;
    }
}

// A document window's caption buttons in the studio themes are framed, and
// the frame shows, 3:1 on the caption (1.2:1 before).
void tst_ControlPainterStates::subWindowCaptionButtonsFramed()
{
    QFETCH(int, look);
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    QStyle *style = QApplication::style();
    QWidget host;
    host.ensurePolished();
    QStyleOptionTitleBar option;
    option.initFrom(&host);
    option.rect = QRect(0, 0, 300, 22);
    option.state = on | QStyle::State_Active;
    option.titleBarState = QStyle::State_Active;
    option.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowMaximizeButtonHint;
    option.subControls = QStyle::SC_All;
    option.text = QStringLiteral("Document 1");
    const QColor caption = option.palette.color(QPalette::Window);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(caption);
    {
        QPainter painter(&image);
        painter.setFont(host.font());
        style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    }
    const QRect button = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMaxButton, nullptr);
    QVERIFY(!button.isEmpty());
    // Down the button's left side, clear of its rounded corners.
    double best = 1.0;
    for (int y = button.top() + 2; y <= button.bottom() - 2; ++y)
        best = std::max(best, Kavrin::StyleHelper::contrastRatio(image.pixelColor(button.left(), y), caption));
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("button frame %1:1 on %2").arg(best).arg(caption.name())));
}

QTEST_MAIN(tst_ControlPainterStates)
#include "tst_controlpainterstates.moc"
