// The ribbon bar's right-click menu and its way into the customize dialog.

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"

#include "kavrin/ribbon/RibbonBarCustomizePage.h"
#include "kavrin/ribbon/RibbonCustomizeDialog.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>

namespace Kavrin {

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves the English in the array. The
// translation is looked up while a menu is being built, and each menu is built anew, so a changed
// language shows the next time one opens.
const char KvrRibbonCustomizeQuickAccessToolBarDotString[] =
    QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Customize Quick Access Toolbar...");
const char KvrRibbonCustomizeQuickAccessToolBarString[] =
    QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Customize Quick Access Toolbar");
const char KvrRibbonShowQuickAccessToolBarBelowString[] =
    QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Show Quick Access Toolbar Below the Ribbon");
const char KvrRibbonShowQuickAccessToolBarAboveString[] =
    QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Show Quick Access Toolbar Above the Ribbon");
const char KvrRibbonCustomizeActionString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Customize the Ribbon...");
const char KvrRibbonMinimizeActionString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Minimize the Ribbon");

// showCustomizeDialog compares the sender's object name with these two constants to choose the
// page, so a command meant to open a certain page has to carry the matching name.
const QString kvr_customizeQuickAccessBarName = QStringLiteral("customizeQAToolBar");
// The position command shares this name with the ribbon command; stored
// settings and scripts know both by it, so find them by text, not by name.
const QString kvr_customizeRibbonBarName = QStringLiteral("customizeRibbonBar");

// Builds a new menu at each call, parented to the bar; the caller disposes of it. While the
// backstage is visible the result is null, which execContextMenu takes as nothing to show.
QMenu *RibbonBarPrivate::createContextMenu()
{
    if (m_bar->isBackstageVisible())
        return nullptr;
    auto *menu = new QMenu(m_bar);
    RibbonQuickAccessBar *quickAccessBar = m_quickAccessBar;
    // The quick access bar's own customize action does not count: a bar holding just that one
    // leaves this false, and the menu then starts with the ribbon command. A hidden bar gives the
    // same result.
    bool hasCommands = false;
    if (quickAccessBar && !quickAccessBar->isHidden()) {
        const QList<QAction *> actions = quickAccessBar->actions();
        for (QAction *action : actions)
            hasCommands = hasCommands || action != quickAccessBar->customizeAction();
    }
    if (hasCommands) {
        QAction *customize = menu->addAction(kvr_ribbonTranslate(KvrRibbonCustomizeQuickAccessToolBarDotString));
        customize->setObjectName(kvr_customizeQuickAccessBarName);
        connect(customize, &QAction::triggered, this, &RibbonBarPrivate::toggledCustomizeBar);

        // The text names the move on offer, not the present place: with the bar at TopPosition the
        // command reads "Below the Ribbon".
        QAction *position = menu->addAction(kvr_ribbonTranslate(m_quickAccessBarPosition == RibbonBar::TopPosition
                                                                    ? KvrRibbonShowQuickAccessToolBarBelowString
                                                                    : KvrRibbonShowQuickAccessToolBarAboveString));
        position->setObjectName(kvr_customizeRibbonBarName);
        connect(position, &QAction::triggered, this, &RibbonBarPrivate::toggledQuickAccessBarPos);
        menu->addSeparator();
    }
    QAction *customizeRibbon = menu->addAction(kvr_ribbonTranslate(KvrRibbonCustomizeActionString));
    customizeRibbon->setObjectName(kvr_customizeRibbonBarName);
    connect(customizeRibbon, &QAction::triggered, this, &RibbonBarPrivate::toggledCustomizeBar);

    QAction *minimize = menu->addAction(kvr_ribbonTranslate(KvrRibbonMinimizeActionString));
    minimize->setCheckable(true);
    // Shows the current state as the tick. setChecked does not emit triggered, so toggledMinimized
    // runs when the command is picked and not here.
    minimize->setChecked(m_minimized);
    minimize->setVisible(true);
    connect(minimize, &QAction::triggered, this, &RibbonBarPrivate::toggledMinimized);
    return menu;
}

void RibbonBarPrivate::execContextMenu(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    if (!menu)
        return;
    // Frees the menu once it closes after exec(). A menu that is not shown does not close either,
    // hence the deleteLater() in the other branch below.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Accepted before the signal goes out, so that a directly connected listener can call ignore()
    // on the event to keep this menu from opening; the flag is read back right after the emit.
    event->accept();
    Q_EMIT m_bar->showRibbonContextMenu(menu, event);
    if (event->isAccepted())
        menu->exec(event->globalPos());
    else
        menu->deleteLater();
}

int RibbonBarPrivate::showCustomizeDialog()
{
    // Set while a menu command's triggered() runs toggledCustomizeBar; a
    // direct call leaves the dialog on the page it showed last.
    CustomizePage requested = CustomizeKeepPage;
    if (auto *action = qobject_cast<QAction *>(sender())) {
        if (action->objectName() == kvr_customizeQuickAccessBarName)
            requested = CustomizeQuickAccessPage;
        else if (action->objectName() == kvr_customizeRibbonBarName)
            requested = CustomizeRibbonPage;
    }
    if (requested != CustomizeKeepPage)
        m_customizePage = requested;
    // Built on the first call and kept, so later calls find the dialog with both page members
    // already set, as the setCurrentPage calls below need.
    if (!m_customizeDialog) {
        auto *dialog = new RibbonCustomizeDialog(m_bar->parentWidget());
        auto *quickAccessPage = new RibbonQuickAccessBarCustomizePage(m_bar);
        auto *ribbonPage = new RibbonBarCustomizePage(m_bar);
        dialog->addPage(quickAccessPage);
        dialog->addPage(ribbonPage);
        m_customizeDialog = dialog;
        m_customizeQuickAccessPage = quickAccessPage;
        m_customizeRibbonPage = ribbonPage;
    }
    if (requested == CustomizeQuickAccessPage)
        m_customizeDialog->setCurrentPage(m_customizeQuickAccessPage);
    else if (requested == CustomizeRibbonPage)
        m_customizeDialog->setCurrentPage(m_customizeRibbonPage);
    return m_customizeDialog->exec();
}

} // namespace Kavrin
