// A ribbon page as the window narrows: its groups of large and small buttons
// and a tool bar control at several widths (full size, medium, small, groups
// collapsed into buttons, scrolling), the popup of a collapsed group, on a
// light and a dark window.

#include "Gallery.h"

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

QIcon icon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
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

void paintRibbonPage(VhGallery::Gallery &gallery)
{
    for (bool dark : { false, true }) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (int width : { 1000, 760, 560, 420, 300, 160 }) {
            QWidget window;
            window.setPalette(VhGallery::panelPalette(dark));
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

        // A collapsed group opened into its popup.
        QWidget window;
        window.setPalette(VhGallery::panelPalette(dark));
        window.setAutoFillBackground(true);
        auto *page = new RibbonPage(&window);
        fillPage(page);
        page->show();
        const int height = page->sizeHint().height();
        window.resize(300, height + 8);
        page->setGeometry(0, 4, 300, height);
        page->updateLayout();
        gallery.grab(Area, QStringLiteral("page-300"), theme + QStringLiteral("-window"), &window);
        RibbonGroup *group = page->group(3);
        if (!group->isReduced()) {
            std::fprintf(stderr, "vh-gallery: the Styles group is not collapsed at 300 px\n");
            gallery.fail();
            continue;
        }
        QWidget *popup = RibbonGroupPrivate::get(group)->popup(true);
        popup->setPalette(VhGallery::panelPalette(dark));
        page->updateLayout();
        popup->resize(popup->sizeHint());
        gallery.grab(Area, QStringLiteral("group-popup"), theme, popup);
        popup->hide();
    }
}

} // namespace

VH_GALLERY_AREA(40, "ribbon", paintRibbonPage);
