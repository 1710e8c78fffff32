// A ribbon page as the window narrows: its groups of large and small buttons
// and a tool bar control at several widths (full size, medium, small, groups
// collapsed into buttons, scrolling), the popup of a collapsed group, and a
// collapsed group shown as a window wider than the screen, scrolled by one
// chunk, on a light and a dark window and under each studio theme.

#include "Gallery.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>

using namespace Kavrin;

namespace {

const QString Area = QStringLiteral("ribbon");

// The ink of the commands' symbols: none of their own, so that they take
// the application's text colour as the studio's icons do, except on the dark
// panel, whose palette the application does not carry (they stayed black on
// its ground, 1.4:1).
QColor ink;

// A font symbol for each command.
QIcon icon(QStyle::StandardPixmap pixmap)
{
    const int symbol = 12 + (int(pixmap) * 37) % 600;
    return SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(symbol), ink);
}

void fillPage(RibbonPage *page)
{
    RibbonGroup *clipboard = page->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(icon(QStyle::SP_DialogSaveButton), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    clipboard->addAction(icon(QStyle::SP_DialogDiscardButton), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(icon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(icon(QStyle::SP_BrowserReload), QStringLiteral("Format Painter"),
                         Qt::ToolButtonTextBesideIcon);
    clipboard->setOptionButtonVisible(true);

    RibbonGroup *font = page->addGroup(QStringLiteral("Font"));
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Segoe UI"), QStringLiteral("Arial") });
    font->addWidget(combo);
    auto *tools = new RibbonToolBarControl;
    tools->addAction(icon(QStyle::SP_ArrowUp), QStringLiteral("Grow"), Qt::ToolButtonIconOnly);
    tools->addAction(icon(QStyle::SP_BrowserStop), QStringLiteral("Shrink"), Qt::ToolButtonIconOnly);
    tools->addSeparator();
    tools->addAction(icon(QStyle::SP_MessageBoxInformation), QStringLiteral("Bold"), Qt::ToolButtonIconOnly);
    tools->addAction(icon(QStyle::SP_MessageBoxWarning), QStringLiteral("Italic"), Qt::ToolButtonIconOnly);
    tools->addAction(icon(QStyle::SP_MessageBoxCritical), QStringLiteral("Underline"), Qt::ToolButtonIconOnly);
    tools->addSeparator();
    tools->addAction(icon(QStyle::SP_ArrowLeft), QStringLiteral("Left"), Qt::ToolButtonIconOnly);
    tools->addAction(icon(QStyle::SP_ArrowRight), QStringLiteral("Right"), Qt::ToolButtonIconOnly);
    font->addControl(tools);

    RibbonGroup *paragraph = page->addGroup(QStringLiteral("Paragraph"));
    paragraph->addAction(icon(QStyle::SP_FileDialogListView), QStringLiteral("Bullets"),
                         Qt::ToolButtonTextBesideIcon);
    paragraph->addAction(icon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Numbering"),
                         Qt::ToolButtonTextBesideIcon);
    paragraph->addAction(icon(QStyle::SP_FileDialogContentsView), QStringLiteral("Indent"),
                         Qt::ToolButtonTextBesideIcon);
    paragraph->addSeparator();
    paragraph->addAction(icon(QStyle::SP_FileDialogInfoView), QStringLiteral("Line Spacing"),
                         Qt::ToolButtonTextBesideIcon);
    paragraph->addAction(icon(QStyle::SP_FileDialogToParent), QStringLiteral("Borders"),
                         Qt::ToolButtonTextBesideIcon);

    RibbonGroup *styles = page->addGroup(QStringLiteral("Styles"));
    styles->addAction(icon(QStyle::SP_DesktopIcon), QStringLiteral("Normal"), Qt::ToolButtonTextUnderIcon);
    styles->addAction(icon(QStyle::SP_ComputerIcon), QStringLiteral("Heading 1"), Qt::ToolButtonTextUnderIcon);
    styles->addAction(icon(QStyle::SP_DriveHDIcon), QStringLiteral("Change Styles"), Qt::ToolButtonTextUnderIcon);

    RibbonGroup *editing = page->addGroup(QStringLiteral("Editing"));
    editing->addAction(icon(QStyle::SP_FileDialogStart), QStringLiteral("Find"), Qt::ToolButtonTextBesideIcon);
    editing->addAction(icon(QStyle::SP_FileDialogEnd), QStringLiteral("Replace"), Qt::ToolButtonTextBesideIcon);
    editing->addAction(icon(QStyle::SP_DialogApplyButton), QStringLiteral("Select All"),
                       Qt::ToolButtonTextBesideIcon);
}

QString codes(const RibbonPage *page)
{
    QStringList parts;
    for (RibbonGroup *group : page->groups())
        parts.append(QString::number(RibbonGroupPrivate::get(group)->currentSize()));
    return parts.join(QLatin1Char('-'));
}

// A collapsed group of more buttons than the screen is wide, shown as a window
// and scrolled one chunk: its controls from the second chunk in its popup,
// both arrows on the group.
void paintGroupWindow(VhGallery::Gallery &gallery, const QString &theme, const QPalette &palette)
{
    RibbonPage page;
    page.setPalette(palette);
    RibbonGroup *group = page.addGroup(QStringLiteral("Shapes"));
    const QStyle::StandardPixmap pixmaps[] = { QStyle::SP_DesktopIcon, QStyle::SP_ComputerIcon,
                                               QStyle::SP_DriveHDIcon, QStyle::SP_DirIcon };
    for (int i = 0; i < 40; ++i)
        group->addAction(icon(pixmaps[i % 4]), QStringLiteral("Shape %1").arg(i + 1), Qt::ToolButtonTextUnderIcon);
    page.resize(40, page.sizeHint().height());
    page.show();
    page.updateLayout();
    RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
    if (!group->isReduced()) {
        std::fprintf(stderr, "vh-gallery: the Shapes group is not collapsed at 40 px\n");
        gallery.fail();
        return;
    }
    // A window takes no palette from the page.
    group->setWindowFlag(Qt::Window);
    group->setPalette(palette);
    group->showMinimized();
    d->pressRightScrollButton();
    if (d->m_scrollOffset <= 0 || !d->m_buttonScrollLeft || !d->m_buttonScrollLeft->isVisible()) {
        std::fprintf(stderr, "vh-gallery: the Shapes group window does not scroll\n");
        gallery.fail();
        return;
    }
    // Painted at its size hint, which gives the arrows room beside its button.
    group->resize(group->sizeHint().width(), group->height());
    d->updateGroupScroll();
    gallery.grab(Area, QStringLiteral("group-window"), theme + QStringLiteral("-scrolled"), group);
    QWidget *popup = d->popup(true);
    popup->setPalette(palette);
    popup->resize(popup->sizeHint());
    gallery.grab(Area, QStringLiteral("group-window-popup"), theme + QStringLiteral("-scrolled"), popup);
    popup->hide();
    group->hide();
}

void paintRibbonPage(VhGallery::Gallery &gallery)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        const QString theme = QLatin1String(look.name);
        const QPalette palette = VhGallery::applyPanelLook(look);
        ink = look.dark ? palette.color(QPalette::ButtonText) : QColor();
        for (int width : { 1000, 760, 560, 420, 300, 160 }) {
            QWidget window;
            window.setPalette(palette);
            window.setAutoFillBackground(true);
            auto *page = new RibbonPage(&window);
            fillPage(page);
            page->show();
            const int height = page->sizeHint().height();
            window.resize(width, height + 8);
            page->setGeometry(0, 4, width, height);
            page->updateLayout();
            gallery.grab(Area, QStringLiteral("page-%1").arg(width), theme + QLatin1Char('-') + codes(page),
                         &window);
        }

        // A collapsed group opened into its popup, over the window where the
        // screen shows it, and the popup alone.
        QWidget window;
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *page = new RibbonPage(&window);
        fillPage(page);
        page->show();
        const int height = page->sizeHint().height();
        window.resize(300, height + 8);
        page->setGeometry(0, 4, 300, height);
        window.show();
        page->updateLayout();
        RibbonGroup *group = page->group(3);
        if (!group->isReduced()) {
            std::fprintf(stderr, "vh-gallery: the Styles group is not collapsed at 300 px\n");
            gallery.fail();
            continue;
        }
        QWidget *popup = RibbonGroupPrivate::get(group)->popup(true);
        popup->setPalette(palette);
        page->updateLayout();
        popup->resize(popup->sizeHint());
        // Below the collapsed group, as a click on it opens the popup.
        popup->move(group->mapToGlobal(QPoint(0, group->height())));
        popup->show();
        QCoreApplication::processEvents();
        {
            // Both painted as widgets: the popup took the group's controls.
            const QRect windowRect(window.mapToGlobal(QPoint(0, 0)), window.size());
            const QRect popupRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
            const QRect all = windowRect.united(popupRect);
            QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(palette.color(QPalette::Window).rgb());
            QPainter painter(&image);
            painter.drawImage(windowRect.topLeft() - all.topLeft(), window.grab().toImage());
            painter.drawImage(popupRect.topLeft() - all.topLeft(), popup->grab().toImage());
            painter.end();
            gallery.save(Area, QStringLiteral("page-300"), theme + QStringLiteral("-window"), image);
        }
        gallery.grab(Area, QStringLiteral("group-popup"), theme, popup);
        popup->hide();

        paintGroupWindow(gallery, theme, palette);
    }
}

} // namespace

VH_GALLERY_AREA(40, "ribbon", paintRibbonPage);
