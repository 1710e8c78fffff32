// The tab bar as a real widget: selection, hover, close buttons, shrunk and
// elided tabs, side widgets, the scrolling strip and a tab being dragged, on
// the family's light and dark panels and under each studio theme.

#include "Gallery.h"

#include "kavrin/styles/StyleHelper.h"
#include "kavrin/widgets/AbstractTab.h"
#include "kavrin/widgets/AbstractTabBar.h"
#include "kavrin/widgets/AbstractTabBar_p.h"
#include "kavrin/widgets/AbstractTab_p.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabBarBase>
#include <QToolButton>

using namespace Kavrin;


namespace {

// Draws a tab bar in eight states for each panel look. Every state has a block of its own with a
// new Scene, so nothing set for one picture carries over to the next, and the window goes away
// with its bar at the end of the block. Hover and dragging are produced by widget attributes, a
// private flag and mouse events sent straight to a tab, not by the real pointer. The scrolling and
// dragging scenes show their window first, as they need live geometry and running events.
const QString Area = QStringLiteral("widget");

// Text colours chosen for a dark panel.
bool isDark(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so the split is at the middle: a window colour of 127 counts
    // as dark, 128 as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

class GalleryTab : public AbstractTab
{
public:
    using AbstractTab::AbstractTab;
    // Opens the tab's private part to the scenes, which set the hover flag of the close button
    // through it.
    AbstractTabPrivate *priv() const { return kvr_d(); }
};

class GalleryTabBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;
    // The cast holds because createTab() below makes the bar's tabs as GalleryTab. The scenes use
    // the result unchecked, so the index must be that of an existing tab.
    GalleryTab *tab(int index) { return static_cast<GalleryTab *>(tabAt(index)); }

protected:
    // The tab is made with the bar as its parent; the object passed in is not used.
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        return new GalleryTab(this, icon, text);
    }
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

// A window of the given width holding one bar with the given tabs.
struct Scene
{
    // Builds the window around the bar. The bar is a child of the window, so it is deleted with it
    // and must not be deleted by hand. The 8 pixel margins take 16 from the width: a scene 420
    // wide leaves the bar 404.
    Scene(const QPalette &palette, int width, const QStringList &texts)
    {
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(8, 8, 8, 8);
        bar = new GalleryTabBar(&window);
        bar->setElideMode(Qt::ElideRight);
        for (const QString &text : texts)
            bar->addTab(text);
        layout->addWidget(bar);
        layout->addStretch();
        // The height is taken after the tabs are added, since the hint depends on them. Of the
        // extra 24 pixels 16 are margins, and the stretch below the bar takes up what is left.
        window.resize(width, bar->sizeHint().height() + 24);
    }

    QWidget window;
    GalleryTabBar *bar = nullptr;
};

// The scenes refer to these pages by index, 0 for Home to 3 for View, so a change of order changes
// which tab is hovered, disabled or dragged.
const QStringList Pages = {QStringLiteral("&Home"), QStringLiteral("Insert"), QStringLiteral("Design"),
                           QStringLiteral("View")};

QToolButton *sideButton(const QString &text)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

// Lets the strip's slide finish.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    // Runs for the full 400 ms without asking whether anything is moving; a slide that took longer
    // would be caught on its way.
    while (timer.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Sends a mouse event to a tab at a position given in the bar's coordinates. A dragged tab moves
// under the pointer, so a position fixed in the tab would drift with it; here the bar position is
// mapped into the tab afresh for each event. The tab must lie inside an AbstractTabBar, which the
// loop finds by walking up the parents.
void sendMouse(QWidget *tab, QEvent::Type type, const QPoint &barPos, Qt::MouseButtons buttons)
{
    QWidget *bar = tab->parentWidget();
    while (bar && !qobject_cast<AbstractTabBar *>(bar))
        bar = bar->parentWidget();
    const QPointF local = tab->mapFrom(bar, barPos);
    // A move reports no button of its own, just the ones held in buttons. A release names the left
    // button, while buttons no longer holds it.
    QMouseEvent event(type, local, tab->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(tab, &event);
}

void paintTabs(VhGallery::Gallery &g)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        const QPalette palette = VhGallery::applyPanelLook(look);
        const QString theme = QLatin1Char('-') + QLatin1String(look.name);
        {
            Scene s(palette, 420, Pages);
            s.bar->setCurrentIndex(1);
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("selected") + theme, &s.window);
        }
        {
            Scene s(palette, 420, Pages);
            s.bar->setCurrentIndex(0);
            // Marks "Design" as hovered while "Home" is the current tab, so the two looks stand
            // side by side.
            s.bar->tab(2)->setAttribute(Qt::WA_UnderMouse);
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("hover") + theme, &s.window);
        }
        {
            Scene s(palette, 420, Pages);
            s.bar->setTabEnabled(3, false);
            // An application's tab colour, chosen to read on the face the
            // look gives the tab (an orange fixed per panel read 2.2:1 on Gray's),
            // with room for the strokes' smoothing: chosen at 4.5:1 exactly, the
            // label's darkest pixel came to 4.49:1.
            const QImage shot = s.window.grab().toImage();
            const QRect tabRect = s.bar->tabRect(1);
            // Reads the face from a picture taken before the text colour is set, three pixels
            // inside the right edge of "Insert" at mid height. The tab's rectangle is in the bar's
            // coordinates, so the point is mapped to the window, which is what was grabbed.
            const QColor face =
                shot.pixelColor(s.bar->mapTo(&s.window, QPoint(tabRect.right() - 3, tabRect.center().y())));
            // A light orange for a dark panel and a deep one for a light panel; it is the starting
            // colour that goes into colorStandingOut() with the sampled face.
            const QColor orange = isDark(palette) ? QColor(0xff, 0xb0, 0x60) : QColor(0xc0, 0x40, 0x00);
            s.bar->tab(1)->setTextColor(StyleHelper::colorStandingOut(orange, face, StyleHelper::farthestFrom(face), 5.0));
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("disabled-colored") + theme, &s.window);
        }
        {
            Scene s(palette, 520, Pages);
            s.bar->setTabsClosable(true);
            s.bar->setCurrentIndex(1);
            s.bar->tab(2)->setAttribute(Qt::WA_UnderMouse);
            // The close button has a hover flag apart from that of the tab, so both are set to
            // show the pointer resting on the button.
            s.bar->tab(2)->priv()->closeButtonHovered = true;
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("closable") + theme, &s.window);
        }
        {
            // Five long titles share 440 - 16 = 424 pixels, under 85 for each tab, so they have to
            // shrink; the Scene has already set eliding on the right.
            Scene s(palette, 440,
                    {QStringLiteral("Quarterly report"), QStringLiteral("Budget overview"),
                     QStringLiteral("Meeting notes"), QStringLiteral("Presentation draft"),
                     QStringLiteral("Annual summary")});
            s.bar->setCurrentIndex(2);
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("shrunk") + theme, &s.window);
        }
        {
            Scene s(palette, 480, Pages);
            s.bar->addWidgetToLeftSide(sideButton(QStringLiteral("File")));
            s.bar->addWidgetToRightSide(sideButton(QStringLiteral("Share")));
            s.bar->addWidgetToRightSide(sideButton(QStringLiteral("?")));
            s.bar->setCurrentIndex(1);
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("sidewidgets") + theme, &s.window);
        }
        {
            Scene s(palette, 260,
                    {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four"),
                     QStringLiteral("Five"), QStringLiteral("Six")});
            // Replaces the eliding set by Scene, so that the six tabs do not shorten their text to
            // fit the 244 pixels left to the bar.
            s.bar->setElideMode(Qt::ElideNone);
            s.bar->setScrollable(true);
            s.bar->setCurrentIndex(2);
            s.window.show();
            // The strip slides the current tab into view first.
            settle();
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("scrollable") + theme, &s.window);
        }
        {
            Scene s(palette, 420, Pages);
            s.bar->setMovable(true);
            s.window.show();
            // The tab's centre is read next and mapped to the screen, so the window has to be
            // shown and laid out by then.
            QCoreApplication::processEvents();
            // A press on "Insert" dragged 30 pixels to the right, short of a swap.
            const QPoint start = s.bar->tabRect(1).center();
            sendMouse(s.bar->tab(1), QEvent::MouseButtonPress, start, Qt::LeftButton);
            // The first move already goes beyond Qt's default drag distance of 10 pixels; the
            // second brings the tab to where the picture shows it.
            sendMouse(s.bar->tab(1), QEvent::MouseMove, start + QPoint(15, 0), Qt::LeftButton);
            sendMouse(s.bar->tab(1), QEvent::MouseMove, start + QPoint(30, 0), Qt::LeftButton);
            g.grab(Area, QStringLiteral("tabbar"), QStringLiteral("dragging") + theme, &s.window);
            // Ends the drag after the picture, so the scene is not torn down with a button still
            // held.
            sendMouse(s.bar->tab(1), QEvent::MouseButtonRelease, start + QPoint(30, 0), Qt::NoButton);
        }
    }
}

} // namespace

VH_GALLERY_AREA(320, "widget-tabs", paintTabs);
