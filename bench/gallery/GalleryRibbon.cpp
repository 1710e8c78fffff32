// The demo ribbon window under every theme of the family style: narrowing
// widths (groups giving way step by step), contextual tabs, simplified mode,
// the quick access bar below, the minimized ribbon's popup and a reduced
// group's popup.

#include "Gallery.h"

#include "tests/kavrin/ribbon/RibbonDemo.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroupPopup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QPainter>
#include <QStyleFactory>

#include <memory>

using namespace Kavrin;

using VhGallery::shot;
using VhGallery::withPopup;

namespace {

const QString Area = QStringLiteral("ribbon");

// The studio style in each of its themes, the office style, and the family
// style over Fusion that the other gallery areas use.
void applyStyle(int index)
{
    VhGallery::applyStyle(index < 4 ? index : index == 4 ? VhGallery::OfficeLook : VhGallery::FamilyLook);
}

const char *const StyleNames[] = {"lightgray", "gray", "darkgray", "black", "office", "common"};

std::unique_ptr<RibbonMainWindow> window(int width)
{
    std::unique_ptr<RibbonMainWindow> w(RibbonDemo::makeWindow(width, 300));
    // The family caption hosts the strip under every style.
    w->ribbonBar()->setFrameThemeEnabled(true);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// Lets the switch's own slide (not driven by the style) come to rest.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void paintRibbon(VhGallery::Gallery &g)
{
    for (int index = 0; index < 6; ++index) {
        applyStyle(index);
        const QString state = QString::fromLatin1(StyleNames[index]);
        for (int width : {1600, 1000, 700, 400}) {
            auto w = window(width);
            g.save(Area, QStringLiteral("window%1").arg(width), state, shot(w.get()));
        }
        {
            auto w = window(1000);
            w->ribbonBar()->setCurrentPageIndex(3);
            g.save(Area, QStringLiteral("contextual"), state, shot(w.get()));
        }
        {
            auto w = window(1000);
            w->ribbonBar()->setSimplifiedMode(true);
            settle();
            g.save(Area, QStringLiteral("simplified1000"), state, shot(w.get()));
            w->resize(600, 300);
            g.save(Area, QStringLiteral("simplified600"), state, shot(w.get()));
        }
        {
            auto w = window(1000);
            w->ribbonBar()->setQuickAccessBarPosition(RibbonBar::BottomPosition);
            g.save(Area, QStringLiteral("quickaccessbelow"), state, shot(w.get()));
            w->ribbonBar()->setQuickAccessBarPosition(RibbonBar::TopPosition);
            w->ribbonBar()->setContextualTabsVisible(false);
            g.save(Area, QStringLiteral("quickaccessbeside"), state, shot(w.get()));
        }
        {
            auto w = window(1000);
            RibbonBar *bar = w->ribbonBar();
            bar->setMinimized(true);
            QCoreApplication::processEvents();
            RibbonBarPrivate::get(bar)->showPagePopup();
            QCoreApplication::processEvents();
            g.save(Area, QStringLiteral("minimizedpopup"), state,
                   withPopup(w.get(), RibbonBarPrivate::get(bar)->pagePopup()));
            RibbonBarPrivate::get(bar)->hidePagePopup();
        }
        {
            auto w = window(250);
            RibbonGroup *group = w->ribbonBar()->currentPage()->groups().last();
            if (group->isReduced()) {
                auto *popup = static_cast<RibbonGroupPopup *>(RibbonGroupPrivate::get(group)->popup(true));
                popup->popup(group->mapToGlobal(group->rect().bottomLeft()));
                QCoreApplication::processEvents();
                g.save(Area, QStringLiteral("grouppopup"), state, withPopup(w.get(), popup));
                popup->close();
            }
        }
    }
}

} // namespace

VH_GALLERY_AREA(60, "ribbon-window", paintRibbon);
