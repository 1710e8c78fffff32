// The scrolling base widgets as real widgets: the popup menu with its scroll
// arrows, embedded widgets and a preview, the scroll widget bar
// with its arrow buttons, and the kinetic scroll area scrolled, mirrored and
// zoomed; the menu and the area also under each studio theme.

#include "Gallery.h"

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/AbstractScrollArea.h"
#include "kavrin/widgets/PopupMenu.h"
#include "kavrin/widgets/PopupMenuBar.h"
#include "kavrin/widgets/PopupMenu_p.h"
#include "kavrin/widgets/ScrollWidgetBar.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QWidgetAction>

using namespace Kavrin;
using VhGallery::panelPalette;

namespace {

// Puts scrolling widgets into chosen states and hands a picture of each state to the gallery,
// named by area, widget and state. The three paint functions, run in turn by paintScrolling(),
// build a widget, move it through its own calls and grab it between the moves, so a picture shows
// whatever the moves before it left behind. Menu and strip moves are animated: settle() waits for
// them before the grab, except for the sliding picture, which is caught midway on purpose. The
// menu and area loops apply one panel look per turn, and the family look is applied after them for
// the pictures that follow.
const QString Area = QStringLiteral("widget");

// Lets the slide animations of a strip run to their end.
void settle(AbstractScrollWidgetBar *strip)
{
    // The wait has a limit of three seconds: an animation that never ends delays the run but
    // cannot hang it, and the picture then shows the strip as it stands.
    QElapsedTimer timer;
    timer.start();
    while (strip->isScrollAnimationRunning() && timer.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more pass delivers what the last tick of the animation posted, such as layout or paint
    // requests, before the caller grabs.
    QApplication::processEvents();
}

// Asks for more height than the menu has: it is cut to the items' height.
class PreviewPane : public QLabel
{
public:
    PreviewPane() : QLabel(QStringLiteral("Preview")) {}
    QSize sizeHint() const override { return QSize(120, 600); }
    // With no minimum of its own, the pane can be made smaller than its text or its hint of 600
    // pixels.
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

// An easing curve with a single step: progress 0.01 and 0.99 both give 0.4, and 1 gives 1. It is a
// plain function because QEasingCurve takes a function pointer for a custom curve, which cannot
// carry captured state.
qreal heldTwoFifths(qreal progress)
{
    return progress < 1 ? 0.4 : 1;
}

// Makes a menu of twelve entries: eleven actions and a separator at index 4. Labels follow the
// index, so "Menu item 5" is skipped and "Menu item 6" sits at index 5. Item 3 has a shortcut,
// item 7 is checked and item 9 is disabled. The menu has no parent, so the caller must delete it.
PopupMenu *makeMenu(const QPalette &palette)
{
    auto *menu = new PopupMenu;
    menu->setPalette(palette);
    const QColor colors[] = { Qt::red, Qt::darkGreen, Qt::blue, QColor(0xe0, 0x90, 0x00) };
    for (int i = 0; i < 12; ++i) {
        if (i == 4) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(VhGallery::swatchIcon(colors[i % 4]), QStringLiteral("Menu item %1").arg(i + 1));
        if (i == 2)
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
        if (i == 6) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (i == 8)
            action->setEnabled(false);
    }
    // Twelve entries against a limit of five leave the menu something to scroll; the moves in
    // paintPopupMenus() count on that.
    menu->setMaxItemCount(5);
    return menu;
}

void paintPopupMenus(VhGallery::Gallery &g)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        const QString theme = QLatin1String(look.name);
        // The look is applied while the argument is worked out, so it is in force before the menu
        // is created.
        PopupMenu *menu = makeMenu(VhGallery::applyPanelLook(look));
        menu->popup(QPoint(100, 100));
        // popup() returns at once, unlike exec(), so the code goes on with the menu open. This
        // pass handles the events of showing it before the strip is fetched and the first picture
        // is taken.
        QApplication::processEvents();
        // The strip that moves the items is reached through the menu's private part. The pointer
        // must not be used after the menu is deleted at the end of the turn.
        PopupMenuBar *strip = PopupMenuPrivate::_get(menu)->scrollMenuBar();
        g.grab(Area, QStringLiteral("popupmenu"), theme + QStringLiteral("-top"), menu);

        // Index 1 is "Menu item 2". Setting it active shows the highlight without moving the real
        // pointer.
        menu->setActiveAction(menu->actions().at(1));
        g.grab(Area, QStringLiteral("popupmenu"), theme + QStringLiteral("-hover"), menu);

        strip->moveNext();
        settle(strip);
        g.grab(Area, QStringLiteral("popupmenu"), theme + QStringLiteral("-middle"), menu);

        strip->moveNext();
        settle(strip);
        g.grab(Area, QStringLiteral("popupmenu"), theme + QStringLiteral("-end"), menu);

        // Two fifths of the way through a slide back, whenever the animation's
        // ticks come: its curve holds there until the end. Halfway, the items
        // would stand two whole rows off and look like a page at rest.
        QEasingCurve held;
        held.setCustomType(heldTwoFifths);
        // The held curve jumps to its end at progress 1, so the slide has to outlast both the wait
        // and the grab below. The large first argument leaves ample time for that.
        strip->setAmimationSettings(60000, held);
        // The position is noted before the move starts, as a change from it is the sign that the
        // slide has begun.
        const QPoint resting = strip->viewWidget()->pos();
        strip->movePrev();
        QElapsedTimer timer;
        timer.start();
        // settle() would not do here: the animation is meant to be still running, so it would use
        // up its three seconds. This loop stops at the first change of position, with the same
        // limit in case none comes.
        while (strip->viewWidget()->pos() == resting && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        g.grab(Area, QStringLiteral("popupmenu"), theme + QStringLiteral("-sliding"), menu);
        menu->close();
        delete menu;
    }
    // The loop leaves the last panel look applied; the embedded menus below are drawn in the
    // family look.
    VhGallery::applyStyle(VhGallery::FamilyLook);

    {
        // An embedded widget just past the first page sits under the next arrow.
        PopupMenu *menu = makeMenu(panelPalette(false));
        auto *widgetAction = new QWidgetAction(menu);
        auto *label = new QLabel(QStringLiteral("  Embedded widget"));
        label->setMinimumHeight(28);
        label->setStyleSheet(QStringLiteral("background: #dde8f4"));
        // The action takes ownership of the label and is itself a child of the menu, so deleting
        // the menu frees both.
        widgetAction->setDefaultWidget(label);
        // Index 5 is "Menu item 6", after the separator at 4. Inserted before it, the widget
        // becomes the sixth entry, while the first page holds five, indexes 0 to 4.
        menu->insertAction(menu->actions().at(5), widgetAction);
        menu->popup(QPoint(100, 100));
        QApplication::processEvents();
        PopupMenuBar *strip = PopupMenuPrivate::_get(menu)->scrollMenuBar();
        g.grab(Area, QStringLiteral("popupmenu"), QStringLiteral("embedded-top"), menu);
        strip->moveNext();
        settle(strip);
        g.grab(Area, QStringLiteral("popupmenu"), QStringLiteral("embedded-middle"), menu);
        menu->close();
        delete menu;
    }

    // An embedded widget and a preview beside the items. Split items are the
    // system menu's, whose own painter draws them (the ribbon area shows them).
    auto *menu = new PopupMenu;
    QAction *open = menu->addAction(VhGallery::swatchIcon(Qt::blue), QStringLiteral("Open"));
    menu->addAction(VhGallery::swatchIcon(Qt::darkGreen), QStringLiteral("Save as"));
    auto *widgetAction = new QWidgetAction(menu);
    auto *label = new QLabel(QStringLiteral("  Embedded widget"));
    label->setMinimumHeight(28);
    label->setStyleSheet(QStringLiteral("background: #dde8f4"));
    widgetAction->setDefaultWidget(label);
    menu->addAction(widgetAction);
    menu->addAction(QStringLiteral("Close"));
    auto *preview = new PreviewPane;
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(QStringLiteral("background: #f4eedd"));
    menu->setPreviewWidget(preview);
    // Clear of the menu's one-pixel frame.
    PopupMenuPrivate::_get(menu)->setMargins(QMargins(1, 1, 1, 1));
    menu->popup(QPoint(100, 100));
    QApplication::processEvents();
    menu->setActiveAction(open);
    g.grab(Area, QStringLiteral("popupmenu"), QStringLiteral("embedded-preview"), menu);
    menu->close();
    delete menu;
}

// Makes a strip of twelve tool buttons, without a parent and not yet shown; the caller deletes it.
// The length is fixed at 340 pixels across or 220 down, to be shorter than the row of buttons, so
// that there is something to scroll. The other side comes from the size hint.
ScrollWidgetBar *makeStrip(Qt::Orientation orientation, bool dark)
{
    auto *strip = new ScrollWidgetBar(nullptr, orientation);
    strip->setPalette(panelPalette(dark));
    strip->setAutoFillBackground(true);
    strip->setItemIndent(6);
    strip->setMargins(QMargins(4, 4, 4, 4));
    strip->beginUpdate();
    for (int i = 0; i < 12; ++i) {
        auto *button = new QToolButton;
        button->setText(QStringLiteral("Tool %1").arg(i + 1));
        // Hues go up by 30 degrees, from 0 to 330, so the twelve icons differ; a thirteenth would
        // come round to 360, the first hue again.
        button->setIcon(VhGallery::swatchIcon(QColor::fromHsv(i * 30, 200, 220)));
        button->setToolButtonStyle(orientation == Qt::Horizontal ? Qt::ToolButtonTextUnderIcon
                                                                 : Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        strip->addWidget(button);
    }
    // The batch is closed before sizeHint() is asked below, so that the hint is taken with the
    // buttons in place.
    strip->endUpdate();
    if (orientation == Qt::Horizontal)
        strip->resize(340, strip->sizeHint().height());
    else
        strip->resize(strip->sizeHint().width(), 220);
    return strip;
}

void paintStrips(VhGallery::Gallery &g)
{
    for (const bool dark : { false, true }) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const bool beside : { false, true }) {
            // Gives names such as "light-middle" and "light-beside-middle", which keep the two
            // arrow placements apart.
            const QString mode = theme + (beside ? QStringLiteral("-beside") : QString());
            ScrollWidgetBar *strip = makeStrip(Qt::Horizontal, dark);
            strip->setScrollButtonsBeside(beside);
            strip->show();
            // No events are processed after show(), so the layout is asked for directly before the
            // first picture and the first move.
            strip->updateLayout();
            g.grab(Area, QStringLiteral("scrollstrip"), mode + QStringLiteral("-start"), strip);
            strip->moveNext();
            settle(strip);
            g.grab(Area, QStringLiteral("scrollstrip"), mode + QStringLiteral("-middle"), strip);
            // The forward arrow under the pointer, then held.
            if (QAbstractButton *next = strip->nextButton()) {
                // The attribute makes underMouse() true, which is what a button's style option
                // reads for hover, so the real pointer can be anywhere. It stays set for the
                // pressed picture as well.
                next->setAttribute(Qt::WA_UnderMouse, true);
                g.grab(Area, QStringLiteral("scrollstrip"), mode + QStringLiteral("-middle-hover"), strip);
                // setDown() changes the drawn state and emits no pressed() or clicked(), so it
                // does not by itself scroll the strip. Both states are undone before the strip
                // moves on, or they could show in the end picture.
                next->setDown(true);
                g.grab(Area, QStringLiteral("scrollstrip"), mode + QStringLiteral("-middle-pressed"), strip);
                next->setDown(false);
                next->setAttribute(Qt::WA_UnderMouse, false);
            }
            // Columns count from 0, so the last one is the count less one.
            strip->moveTo(strip->getColumnCount() - 1);
            settle(strip);
            g.grab(Area, QStringLiteral("scrollstrip"), mode + QStringLiteral("-end"), strip);
            delete strip;
        }
        ScrollWidgetBar *vertical = makeStrip(Qt::Vertical, dark);
        vertical->show();
        vertical->updateLayout();
        vertical->moveNext();
        settle(vertical);
        g.grab(Area, QStringLiteral("scrollstrip"), theme + QStringLiteral("-vertical"), vertical);
        delete vertical;
    }
}

// A checkerboard of numbered tiles that scales.
class TileArea : public AbstractScrollArea
{
public:
    TileArea()
    {
        resize(320, 220);
        // A hidden widget gets its resize event when it is shown, so the ranges are also set here,
        // for scrolling before that.
        updateRanges();
    }

    double scaleFactor() const override { return m_scale; }
    // Takes the factor as given and leaves the offset to the caller, though the new ranges may
    // clamp it. The factor must not be zero, as mapToViewport() divides by it.
    bool setScaleFactor(double factor) override
    {
        m_scale = factor;
        updateRanges();
        return true;
    }
    // Takes a point of the viewport and returns the content point under it: the offset is added
    // first, as it counts scaled pixels, and the scale is divided out. At scale 2 and offset 100,
    // x = 20 gives (20 + 100) / 2 = 60.
    QPointF mapToViewport(const QPointF &point) const override
    {
        return (point + QPointF(horizontalOffset(), verticalOffset())) / m_scale;
    }
    // The inverse of mapToViewport(): at scale 2 and offset 100, content x = 60 gives 60 * 2 - 100
    // = 20.
    QPointF mapFromViewport(const QPointF &point) const override
    {
        return point * m_scale - QPointF(horizontalOffset(), verticalOffset());
    }
    // Solves mapFromViewport() for the offset that puts the content point at the given place in
    // the viewport. False means it is there already; QPointF compares with a tolerance, so
    // rounding noise does not count as a move.
    bool scrollToViewport(const QPointF &content, const QPointF &viewportPoint) override
    {
        const QPointF offset = content * m_scale - viewportPoint;
        if (offset == QPointF(horizontalOffset(), verticalOffset()))
            return false;
        scrollTo(offset.x(), offset.y());
        return true;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().base());
        // The offset counts viewport pixels, so the shift comes before the scaling. The other way
        // round it would be multiplied by the scale, and the tiles would no longer agree with
        // mapFromViewport().
        painter.translate(-horizontalOffset(), -verticalOffset());
        painter.scale(m_scale, m_scale);
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        for (int row = 0; row < Tiles; ++row) {
            for (int column = 0; column < Tiles; ++column) {
                const QRectF tile(column * TileSize, row * TileSize, TileSize, TileSize);
                painter.fillRect(tile, (row + column) % 2 ? QColor(0xcf, 0xdf, 0xf0) : QColor(0xf7, 0xf2, 0xe4));
                painter.setPen(QColor(0x40, 0x40, 0x40));
                painter.drawText(tile, Qt::AlignCenter, QStringLiteral("%1,%2").arg(column).arg(row));
            }
        }
    }
    void resizeEvent(QResizeEvent *event) override
    {
        AbstractScrollArea::resizeEvent(event);
        updateRanges();
    }

private:
    static constexpr int Tiles = 12;
    static constexpr int TileSize = 60;

    // Lets each bar run until the content's far edge meets the viewport's. Twelve tiles of 60 make
    // 720 pixels at scale 1 and 979 at 1.36 (979.2 rounded), before any room added for overlay
    // bars. Content smaller than the viewport gives a range of 0 to 0, not a negative maximum. It
    // has to run after a change of scale or of viewport size.
    void updateRanges()
    {
        const int extent = qRound(Tiles * TileSize * m_scale);
        const QSize content = withOverlayBarRoom(QSize(extent, extent));
        horizontalScrollBar()->setRange(0, qMax(0, content.width() - viewport()->width()));
        verticalScrollBar()->setRange(0, qMax(0, content.height() - viewport()->height()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        verticalScrollBar()->setPageStep(viewport()->height());
    }

    double m_scale = 1.0;
};

// The area as it paints now, with no paint before: transparent bars show
// in the first paint after a scroll and fade from the next one on.
QImage paintedNow(QWidget *area)
{
    QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn over it.
    image.fill(Qt::transparent);
    area->render(&image);
    return image;
}

void paintScrollAreas(VhGallery::Gallery &g)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        TileArea area;
        area.setPalette(VhGallery::applyPanelLook(look));
        g.grab(Area, QStringLiteral("scrollarea"), VhGallery::lookState(QStringLiteral("start"), look), &area);
        area.scrollTo(75.5, 130.25);
        g.grab(Area, QStringLiteral("scrollarea"), VhGallery::lookState(QStringLiteral("scrolled"), look), &area);
        area.setScrollBarsTransparent(true);
        // Handles what the change of bars has posted before their maximums are read below.
        QCoreApplication::processEvents();
        // To the end both ways: the last row and column keep clear of the bars.
        area.scrollTo(area.horizontalScrollBar()->maximum(), area.verticalScrollBar()->maximum());
        g.save(Area, QStringLiteral("scrollarea"), VhGallery::lookState(QStringLiteral("transparent-bars"), look),
               paintedNow(&area));
    }
    VhGallery::applyStyle(VhGallery::FamilyLook);
    {
        TileArea area;
        // Offsets count from the content's left edge in either direction: a
        // right-to-left area starts at its right end, the bar's start.
        area.setLayoutDirection(Qt::RightToLeft);
        area.show();
        area.horizontalScrollBar()->setValue(0);
        g.grab(Area, QStringLiteral("scrollarea"), QStringLiteral("right-to-left-start"), &area);
        area.scrollTo(60, 0);
        g.grab(Area, QStringLiteral("scrollarea"), QStringLiteral("right-to-left-scrolled"), &area);
    }
    {
        // Zoomed around the tile under (100, 80), as one Ctrl+wheel notch does.
        TileArea area;
        // The content point is worked out before the call changes the scale: at scale 1 and offset
        // 0 it is (100, 80) itself. To keep it in place at 1.36 the offset has to become 100 *
        // 1.36 - 100 = 36 across and 80 * 1.36 - 80 = 28.8 down.
        area.scrollAndScale(area.mapToViewport(QPointF(100, 80)), QPointF(100, 80), 1.36);
        g.grab(Area, QStringLiteral("scrollarea"), QStringLiteral("zoomed"), &area);
    }
}

void paintScrolling(VhGallery::Gallery &g)
{
    paintPopupMenus(g);
    paintStrips(g);
    paintScrollAreas(g);
}

} // namespace

VH_GALLERY_AREA(310, "widget-scroll", paintScrolling);
