// The ribbon window's status bar (action buttons, a separator, a group of
// view buttons and the zoom slider pane with its minus and plus buttons) and
// the ribbon search field: empty, compact, and typed into with its result list.

#include "Gallery.h"

#include "tests/kavrin/ribbon/RibbonDemo.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/ribbon/RibbonStatusBar.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/widgets/PopupMenu.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace Kavrin;

using VhGallery::shot;
using VhGallery::withPopup;

namespace {

// Paints a ribbon window's status bar and the ribbon search field once for each entry of Looks,
// with the look's style applied before the widgets are built. statusWindow returns a window
// already shown and laid out, and bottom keeps its lower strip, first wide and then narrow.
// SearchHost gives the search field a small window of its own, once normal and once compact,
// beside a second field that takes the focus away from it. Events or waitAnimations run before
// each picture, because layout and animation advance in the event loop.
const QString Area = QStringLiteral("ribbon");

// The name becomes the state part of each saved picture, so two entries with the same name would
// share their picture names.
struct Look
{
    const char *name;
    int theme; // a VhGallery look
};

const Look Looks[] = {{"common", -2}, {"office", -1}, {"lightgray", 0}, {"gray", 1}, {"darkgray", 2}, {"black", 3}};

void applyStyle(const Look &look)
{
    VhGallery::applyStyle(look.theme);
}

// The bottom strip of the window, where the status bar is.
QImage bottom(const QImage &image, int height)
{
    // Copies full-width rows up to the last one: an image 300 high with height 64 gives rows 236
    // to 299.
    return image.copy(0, image.height() - height, image.width(), height);
}

QIcon symbol(SegoeMDL2Font::IconSymbol s)
{
    return SegoeMDL2Font::icon(s);
}

// The caller owns the window, while the actions are children of the bar or of the view group and
// go with them.
std::unique_ptr<RibbonMainWindow> statusWindow(int width)
{
    std::unique_ptr<RibbonMainWindow> w(RibbonDemo::makeWindow(width, 300));
    auto *status = new RibbonStatusBar;
    w->setStatusBar(status);
    status->addWidget(new QLabel(QStringLiteral("Page 1 of 3")));
    QAction *words = new QAction(QStringLiteral("1,024 words"), status);
    status->addAction(words);
    QAction *separator = new QAction(status);
    separator->setSeparator(true);
    status->addAction(separator);
    QAction *spelling = new QAction(symbol(SegoeMDL2Font::Accept), QStringLiteral("Spelling"), status);
    spelling->setToolTip(QStringLiteral("No proofing errors"));
    status->addAction(spelling);

    auto *views = new RibbonStatusBarGroup;
    const struct
    {
        SegoeMDL2Font::IconSymbol icon;
        const char *text;
    } viewButtons[] = {{SegoeMDL2Font::Document, "Print Layout"},
                       {SegoeMDL2Font::Artboard, "Web Layout"},
                       {SegoeMDL2Font::Components, "Read Mode"}};
    for (const auto &v : viewButtons) {
        auto *action = new QAction(symbol(v.icon), QString::fromLatin1(v.text), views);
        action->setCheckable(true);
        views->addAction(action);
    }
    // After the loop, because the button must be checkable before it can show as checked; the
    // first one is Print Layout.
    views->actions().first()->setChecked(true);
    status->addPermanentWidget(views);

    auto *zoom = new RibbonSliderPane;
    zoom->setScrollButtons(true);
    zoom->setRange(10, 400);
    zoom->setSingleStep(10);
    zoom->setValue(100);
    zoom->setFixedWidth(160);
    status->addPermanentWidget(zoom);
    auto *percent = new QLabel(QStringLiteral("100%"));
    // Connected after setValue(100), so the label's starting text is written by hand above. A
    // later value of 150 gives "150%". With the label as context, the connection ends when the
    // label is destroyed.
    QObject::connect(zoom, &RibbonSliderPane::valueChanged, percent,
                     [percent](int value) { percent->setText(QStringLiteral("%1%").arg(value)); });
    status->addPermanentWidget(percent);

    w->show();
    QCoreApplication::processEvents();
    // The bar sorts its items at a resize after they changed.
    w->resize(width, 301);
    // The height differs by one from the 300 asked of makeWindow, as a resize to an unchanged size
    // would send no resize event.
    QCoreApplication::processEvents();
    return w;
}

// The search field's width animation runs its 250 ms.
void waitAnimations()
{
    // Runs the event loop instead of sleeping, since the animation's timers fire only there. 350
    // ms leaves 100 ms over the animation's length.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 350)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A host for the search field, laid out as the caption would hold it.
struct SearchHost
{
    SearchHost(RibbonBar *bar, bool compact)
    {
        window.resize(520, 240);
        auto *layout = new QHBoxLayout(&window);
        layout->setAlignment(Qt::AlignTop);
        layout->addWidget(new QLabel(QStringLiteral("Document1")));
        search = new RibbonSearchBar(bar);
        layout->addWidget(search);
        search->setCompact(compact);
        other = new QLineEdit;
        other->setPlaceholderText(QStringLiteral("elsewhere"));
        other->setMaximumWidth(90);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // Takes the focus off the search field, so that a host starts with the field at rest. The
        // window is shown and activated first, because a widget gets the keyboard focus only in
        // the active window.
        other->setFocus();
        waitAnimations();
    }
    // Held by value: its destruction also deletes the label and both fields, which the layout made
    // its children, so the two pointers below are valid only as long as the host.
    QWidget window;
    RibbonSearchBar *search = nullptr;
    QLineEdit *other = nullptr;
};

void paintStatus(VhGallery::Gallery &g)
{
    // A fading menu could be caught half transparent in the picture. The setting is
    // application-wide and stays off afterwards.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    for (const Look &look : Looks) {
        applyStyle(look);
        const QString state = QString::fromLatin1(look.name);
        {
            auto w = statusWindow(900);
            // The bar and 40 pixels of the window above it; the narrow picture reuses this height.
            const int height = w->statusBar()->height() + 40;
            g.save(Area, QStringLiteral("statusbar"), state, bottom(shot(w.get()), height));
            w->resize(560, 300);
            QCoreApplication::processEvents();
            g.save(Area, QStringLiteral("statusbar560"), state, bottom(shot(w.get()), height));
        }

        // Declared outside the two scopes below, so that it outlives both hosts whose search
        // fields are given it.
        RibbonBar commands;
        RibbonDemo::fill(&commands);
        {
            SearchHost host(&commands, false);
            g.save(Area, QStringLiteral("searchbar"), state, shot(&host.window).copy(0, 0, 520, 60));
            host.search->setFocus();
            waitAnimations();
            QTest::keyClicks(host.search, QStringLiteral("re"));
            QCoreApplication::processEvents();
            // A missing or hidden result list fails the gallery instead of saving a picture
            // without results.
            if (auto *popup = host.search->findChild<PopupMenu *>(); popup && popup->isVisible())
                g.save(Area, QStringLiteral("searchresults"), state, withPopup(&host.window, popup));
            else
                g.fail();
            host.search->closePopup();
        }
        {
            SearchHost host(&commands, true);
            g.save(Area, QStringLiteral("searchcompact"), state, shot(&host.window).copy(0, 0, 520, 60));
            host.search->setFocus();
            waitAnimations();
            g.save(Area, QStringLiteral("searchcompactfocus"), state, shot(&host.window).copy(0, 0, 520, 60));
        }
    }
}

} // namespace

VH_GALLERY_AREA(64, "ribbon-status", paintStatus);
