// Key tips over a ribbon window (the first level after Alt, then a page's
// controls after its tab's keys, then the first level again over the
// backstage that the system button's tip opened, and in a narrow window with
// the quick access bar below the ribbon), the ribbon's right-click
// menu and a ribbon tooltip under the page, on a light and a dark window and
// under each studio theme.
// Tips, menus and tooltips are windows of their own: each picture lays them
// over the window where the screen shows them.

#include "Gallery.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonBackstagePage.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonKeyTip.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/widgets/ToolTip.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <utility>

using namespace Kavrin;

namespace {

const QString Area = QStringLiteral("ribbon");

// The symbols' ink: none of their own, so that they take the application's
// text colour, except on the dark panel, whose palette the application does
// not carry (they stayed black on its ground).
QColor ink;

QIcon icon(int symbol)
{
    return SegoeMDL2Font::icon(static_cast<SegoeMDL2Font::IconSymbol>(symbol), ink);
}

void fillRibbon(RibbonBar *bar)
{
    RibbonBarUpdateScope scope(bar);
    RibbonPage *home = bar->addPage(QStringLiteral("&Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    QAction *paste = clipboard->addAction(icon(12), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    paste->setToolTip(QStringLiteral("Paste the contents of the clipboard."));
    paste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    clipboard->addAction(icon(60), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(icon(61), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(icon(62), QStringLiteral("Format Painter"), Qt::ToolButtonTextBesideIcon);
    RibbonGroup *paragraph = home->addGroup(QStringLiteral("Paragraph"));
    for (const QString &text : {QStringLiteral("Bullets"), QStringLiteral("Numbering"), QStringLiteral("Indent")})
        paragraph->addAction(icon(300), text, Qt::ToolButtonTextBesideIcon);
    RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
    editing->addAction(icon(410), QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon);
    editing->addAction(icon(420), QStringLiteral("Replace"), Qt::ToolButtonTextBesideIcon);
    editing->addAction(icon(421), QStringLiteral("Select"), Qt::ToolButtonTextBesideIcon);
    bar->addPage(QStringLiteral("Help"))->addGroup(QStringLiteral("Help"));
    bar->addPage(QStringLiteral("&Insert"))->addGroup(QStringLiteral("Tables"));
    bar->addPage(QStringLiteral("&View"))->addGroup(QStringLiteral("Views"));

    QToolBar *quick = bar->quickAccessBar();
    quick->addAction(icon(800), QStringLiteral("Save"));
    quick->addAction(icon(810), QStringLiteral("Undo"));
    quick->addAction(icon(811), QStringLiteral("Redo"));
}

// The window with the given windows of its own (tips, menus, tooltips)
// painted where they stand on the screen; the picture grows to hold them.
QImage composite(QWidget *window, const QList<QWidget *> &overlays)
{
    QCoreApplication::processEvents();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QRect bounds(QPoint(0, 0), window->size());
    for (QWidget *overlay : overlays) {
        if (overlay->isVisible())
            bounds |= QRect(overlay->mapToGlobal(QPoint(0, 0)) - origin, overlay->size());
    }
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window->render(&image, -bounds.topLeft());
    QPainter painter(&image);
    for (QWidget *overlay : overlays) {
        if (!overlay->isVisible())
            continue;
        QImage layer(overlay->size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        overlay->render(&layer);
        const QPoint at = overlay->mapToGlobal(QPoint(0, 0)) - origin - bounds.topLeft();
        painter.save();
        if (!overlay->mask().isEmpty())
            painter.setClipRegion(overlay->mask().translated(at));
        painter.setOpacity(overlay->windowOpacity());
        painter.drawImage(at, layer);
        painter.restore();
    }
    return image;
}

QList<QWidget *> shownTips(RibbonBar *bar)
{
    QList<QWidget *> tips;
    for (RibbonKeyTip *tip : RibbonBarPrivate::get(bar)->keyTips()) {
        if (tip->isShown())
            tips.append(tip);
    }
    return tips;
}

void sendKey(QWidget *target, QEvent::Type type, int key, const QString &text = QString())
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

// A system button whose backstage holds an info page and two commands.
RibbonBackstageView *addBackstage(RibbonMainWindow *window)
{
    window->ribbonBar()->addSystemButton(QStringLiteral("&File"));
    auto *view = new RibbonBackstageView(window);
    auto *page = new RibbonBackstagePage;
    (new QVBoxLayout(page))->addWidget(new QLabel(QStringLiteral("Landing page.vhd")), 0, Qt::AlignTop);
    auto *info = new QWidgetAction(view);
    info->setText(QStringLiteral("&Info"));
    info->setIcon(icon(946));
    info->setDefaultWidget(page);
    view->addAction(info);
    view->addAction(icon(65), QStringLiteral("&Save"));
    view->addAction(QStringLiteral("&Close"));
    window->ribbonBar()->systemButton()->setBackstage(view);
    return view;
}

void paintRibbonKeyTips(VhGallery::Gallery &gallery)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        const QString theme = QLatin1String(look.name);
        const QPalette palette = VhGallery::applyPanelLook(look);
        ink = look.dark ? palette.color(QPalette::ButtonText) : QColor();
        RibbonMainWindow window;
        window.setPalette(palette);
        auto *edit = new QTextEdit;
        window.setCentralWidget(edit);
        RibbonBar *bar = window.ribbonBar();
        fillRibbon(bar);
        RibbonBackstageView *backstage = addBackstage(&window);
        window.resize(760, 360);
        window.show();
        window.activateWindow();
        edit->setFocus();
        QCoreApplication::processEvents();

        // Alt on its own, as the keyboard sends it: the first level.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
        sendKey(focus, QEvent::KeyPress, Qt::Key_Alt);
        sendKey(focus, QEvent::KeyRelease, Qt::Key_Alt);
        RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
        if (!d->isKeyTipsShowing()) {
            std::fprintf(stderr, "vh-gallery: Alt did not show the key tips\n");
            gallery.fail();
            continue;
        }
        gallery.save(Area, QStringLiteral("keytips-bar"), theme, composite(&window, shownTips(bar)));

        // "H" then "O" picks Home: the tips of its controls.
        for (const auto &[key, text] : {std::pair{Qt::Key_H, "h"}, std::pair{Qt::Key_O, "o"}}) {
            sendKey(bar, QEvent::KeyPress, key, QLatin1String(text));
            sendKey(bar, QEvent::KeyRelease, key, QLatin1String(text));
        }
        gallery.save(Area, QStringLiteral("keytips-page"), theme, composite(&window, shownTips(bar)));
        d->setKeyTipsVisible(false);

        // The system button's tip opens the backstage; Alt there shows the
        // first level again, whose "F" closes it.
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
        sendKey(focus, QEvent::KeyPress, Qt::Key_Alt);
        sendKey(focus, QEvent::KeyRelease, Qt::Key_Alt);
        sendKey(bar, QEvent::KeyPress, Qt::Key_F, QStringLiteral("f"));
        sendKey(bar, QEvent::KeyRelease, Qt::Key_F, QStringLiteral("f"));
        // Let the window settle first, as it has by the time a person presses Alt.
        QCoreApplication::processEvents();
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : backstage;
        sendKey(focus, QEvent::KeyPress, Qt::Key_Alt);
        sendKey(focus, QEvent::KeyRelease, Qt::Key_Alt);
        if (!backstage->isVisible() || !d->isKeyTipsShowing()) {
            std::fprintf(stderr, "vh-gallery: the backstage or its key tips did not show\n");
            gallery.fail();
        } else {
            gallery.save(Area, QStringLiteral("keytips-backstage"), theme, composite(&window, shownTips(bar)));
        }
        d->setKeyTipsVisible(false);
        backstage->close();

        // The right-click menu with the quick access commands.
        QMenu *menu = d->createContextMenu();
        menu->setPalette(palette);
        menu->popup(bar->mapToGlobal(QPoint(300, 12)));
        gallery.save(Area, QStringLiteral("contextmenu"), theme, composite(&window, {menu}));
        menu->close();
        delete menu;

        // A ribbon tooltip: title with the shortcut, text and icon, under the page.
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (!button->defaultAction() || button->defaultAction()->text() != QStringLiteral("Paste"))
                continue;
            const QPoint pos(10, 10);
            QHelpEvent event(QEvent::ToolTip, pos, button->mapToGlobal(pos));
            QCoreApplication::sendEvent(button, &event);
            if (ToolTip *tip = ToolTip::instance(); tip && tip->isVisible()) {
                // A window of its own, it takes the application's palette,
                // which the dark panel's look does not carry: it gets the
                // panel's, as a dark application's tooltips have.
                if (look.dark)
                    tip->setPalette(palette);
                gallery.save(Area, QStringLiteral("tooltip"), theme, composite(&window, {tip}));
            }
            else {
                std::fprintf(stderr, "vh-gallery: the ribbon tooltip did not show\n");
                gallery.fail();
            }
            ToolTip::hideToolTip();
        }

        // A narrow window with the quick access bar below the ribbon: no
        // band above the tabs, and little room beside their labels; narrower
        // still, the tab row scrolls and tabs out of view show no tip.
        bar->setQuickAccessBarPosition(RibbonBar::BottomPosition);
        for (const auto &[width, name] : {std::pair{360, "keytips-narrow"}, std::pair{220, "keytips-scrolled"}}) {
            window.resize(width, 360);
            QCoreApplication::processEvents();
            focus = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
            sendKey(focus, QEvent::KeyPress, Qt::Key_Alt);
            sendKey(focus, QEvent::KeyRelease, Qt::Key_Alt);
            if (d->isKeyTipsShowing())
                gallery.save(Area, QLatin1String(name), theme, composite(&window, shownTips(bar)));
            else {
                std::fprintf(stderr, "vh-gallery: Alt did not show the key tips at %d px\n", width);
                gallery.fail();
            }
            d->setKeyTipsVisible(false);
        }
        window.hide();
    }
}

} // namespace

VH_GALLERY_AREA(42, "ribbon", paintRibbonKeyTips);
