// Ribbon galleries: an in-ribbon gallery with its scroll and popup buttons,
// labelled items with group captions in their hover, pressed and current
// looks, and the resizable popup with its size grip; on a light and a dark
// panel and under each studio theme.

#include "Gallery.h"

#include "kavrin/ribbon/OfficePopupMenu.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryControl.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

using namespace Kavrin;

namespace {

const QString Area = QStringLiteral("ribbon");

QIcon swatch(int index)
{
    static const QColor colours[] = { QColor(0xc0392b), QColor(0x2980b9), QColor(0x27ae60), QColor(0x8e44ad),
                                      QColor(0xf39c12), QColor(0x16a085), QColor(0x7f8c8d), QColor(0xd35400) };
    QPixmap pixmap(48, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[index % 8]);
    p.setPen(colours[index % 8].darker(140));
    p.drawRoundedRect(QRectF(2.5, 2.5, 43, 31), 4, 4);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(index));
    return QIcon(pixmap);
}

void fill(RibbonGalleryGroup &group, int items, bool captions)
{
    for (int i = 0; i < items; ++i) {
        if (captions && i % 6 == 0) {
            auto *caption = new RibbonGalleryItem;
            caption->setSeparator(true);
            caption->setText(QStringLiteral("Set %1").arg(i / 6 + 1));
            group.appendItem(caption);
        }
        auto *item = new RibbonGalleryItem;
        item->setText(QStringLiteral("Style %1").arg(i));
        item->setIcon(swatch(i));
        group.appendItem(item);
    }
}

void paintGalleries(VhGallery::Gallery &g, const VhGallery::PanelLook &look)
{
    const QPalette palette = VhGallery::applyPanelLook(look);
    const auto state = [&](const char *name) { return VhGallery::lookState(QLatin1String(name), look); };
    RibbonGalleryGroup group;
    fill(group, 16, false);

    // In the ribbon: one row, scroll and popup buttons at the right, on the
    // ground a ribbon page paints (the palette's Button), which the gallery's
    // frame must stand out from.
    {
        QWidget page;
        page.setPalette(palette);
        page.setBackgroundRole(QPalette::Button);
        page.setAutoFillBackground(true);
        auto *control = new RibbonGalleryControl;
        control->setParent(&page);
        RibbonGallery *gallery = control->widget();
        gallery->setGalleryGroup(&group);
        gallery->setBorderVisible(true);
        OfficePopupMenu menu;
        gallery->setPopupMenu(&menu);
        control->setGeometry(6, 6, 5 * 64 + 40, 66);
        page.resize(control->width() + 12, control->height() + 12);
        gallery->setCurrentIndex(1);
        // The pointer the previous look's pictures left here is not over it.
        page.show();
        QCoreApplication::processEvents();
        gallery->setAttribute(Qt::WA_UnderMouse, false);
        g.grab(Area, QStringLiteral("gallery-inribbon"), state("normal"), &page);
        // The pointer over the third item, as a move onto it tells the gallery
        // (through its viewport: a scroll area passes on no mouse event of its own).
        const QPoint over = gallery->itemRect(2).center();
        QWidget *view = gallery->viewport();
        gallery->setAttribute(Qt::WA_UnderMouse);
        QTest::mouseMove(view, over + QPoint(1, 0));
        QTest::mouseMove(view, over);
        if (gallery->selectedIndex() != 2)
            gallery->setSelectedIndex(2);
        g.grab(Area, QStringLiteral("gallery-inribbon"), state("hover"), &page);
        // Pressed on it: the item under the button, not yet clicked.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, over);
        g.grab(Area, QStringLiteral("gallery-inribbon"), state("pressed"), &page);
        // Let go outside any item: nothing is chosen.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-5, -5), view->mapToGlobal(QPointF(-5, -5)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &release);
        gallery->clearSelection();
        gallery->setAttribute(Qt::WA_UnderMouse, false);
        gallery->setEnabled(false);
        g.grab(Area, QStringLiteral("gallery-inribbon"), state("disabled"), &page);
    }

    // Labelled items under group captions, as in a popup.
    {
        RibbonGalleryGroup captioned;
        fill(captioned, 12, true);
        RibbonGallery gallery;
        gallery.setPalette(palette);
        gallery.setLabelsVisible(true);
        gallery.setGalleryGroup(&captioned);
        gallery.resize(4 * 64 + 20, 260);
        gallery.setCurrentIndex(3);
        gallery.setSelectedIndex(5);
        g.grab(Area, QStringLiteral("gallery-labels"), state("current-and-hover"), &gallery);
    }

    // The resizable popup: a big gallery over the same group, grip at the bottom.
    {
        OfficePopupMenu menu;
        menu.setPalette(palette);
        auto *big = new RibbonGallery;
        big->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        big->setGalleryGroup(&group);
        big->setMinimumSize(5 * 64 + 20, 150);
        menu.addWidget(big);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Save Selection as a New Style..."));
        RibbonGallery inRibbon;
        inRibbon.resize(320, 60);
        menu.setPopupWidget(&inRibbon);
        menu.popup(QPoint(0, 0));
        menu.resize(menu.sizeHint().expandedTo(QSize(5 * 64 + 24, 240)));
        g.grab(Area, QStringLiteral("gallery-popup"), state("grip"), &menu);
        menu.hide();
    }
}

void paintGalleries(VhGallery::Gallery &g)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks)
        paintGalleries(g, look);
}

} // namespace

VH_GALLERY_AREA(40, "ribbon-gallery", paintGalleries);
