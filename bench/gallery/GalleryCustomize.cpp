// The ribbon's customize dialog: its ribbon page with a custom page and group
// added and a command chosen in each tree, its quick access page with a
// command chosen, and the form that renames a page or group; each in the
// family style on the light palette and on a dark one, and in the studio's
// black theme.

#include "Gallery.h"

#include "tests/kavrin/ribbon/RibbonDemo.h"

#include "kavrin/base/FluentIcons.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBarCustomizePage.h"
#include "kavrin/ribbon/RibbonCustomizeDialog.h"
#include "kavrin/ribbon/RibbonCustomizeEngine.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeManager_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"
#include "kavrin/ribbon/RibbonRenameDialogForm.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

using namespace Kavrin;

using VhGallery::panelPalette;
using VhGallery::shot;

namespace {

const QString Area = QStringLiteral("customize");

std::unique_ptr<RibbonMainWindow> makeWindow(QList<QAction *> &loose)
{
    auto window = std::make_unique<RibbonMainWindow>();
    window->setCentralWidget(new QTextEdit);
    RibbonBar *bar = window->ribbonBar();
    RibbonDemo::fill(bar);
    bar->customizeManager()->setDefaultState();

    // Commands that sit on no page, offered as one category, and the pages
    // as another; each with its own symbol of the icon font.
    RibbonBarCustomizeEngine *engine = RibbonCustomizeManagerPrivate::get(bar->customizeManager())->m_engine;
    const struct
    {
        const char *text;
        int symbol;
    } commands[] = {{"&Print", 3803 /* printer */},
                    {"Print Preview", 1949 /* document under a magnifier */},
                    {"Find and Replace", 4055 /* magnifier */},
                    {"Spelling", 5151 /* proofing tools */},
                    {"Export as PDF", 1923 /* PDF document */}};
    for (const auto &command : commands) {
        auto *action = new QAction(FluentIcons::icon(FluentIcons::IconSymbol(command.symbol), RibbonDemo::iconColor),
                                   QString::fromLatin1(command.text), window.get());
        loose.append(action);
        engine->addActionToCategory(QStringLiteral("Commands Not in the Ribbon"), action);
    }
    for (RibbonPage *page : bar->pages())
        engine->setPageCategory(page, QStringLiteral("Main Tabs"));
    window->setGeometry(20, 20, 900, 520);
    return window;
}

void click(QWidget *page, const char *button)
{
    auto *push = page->findChild<QPushButton *>(QLatin1String(button));
    if (push && push->isEnabled())
        QTest::mouseClick(push, Qt::LeftButton);
}

void paintDialog(VhGallery::Gallery &g, const QString &state, bool dark)
{
    QList<QAction *> loose;
    auto window = makeWindow(loose);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        g.fail();
        return;
    }
    RibbonBar *bar = window->ribbonBar();

    // Built as the bar builds it, but shown rather than run: exec() would block.
    auto *dialog = new RibbonCustomizeDialog(window.get());
    auto *quickPage = new RibbonQuickAccessBarCustomizePage(bar);
    auto *ribbonPage = new RibbonBarCustomizePage(bar);
    const QStringList categories{QStringLiteral("Commands Not in the Ribbon"), QStringLiteral("Main Tabs")};
    quickPage->setCategories(categories);
    ribbonPage->setCategories(categories);
    dialog->addPage(quickPage);
    dialog->addPage(ribbonPage);
    dialog->setPalette(panelPalette(dark));
    dialog->resize(760, 520);
    dialog->setCurrentPage(ribbonPage);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog)) {
        g.fail();
        delete dialog;
        return;
    }

    // A custom page holding a custom group, and a command added to the group.
    auto *tree = ribbonPage->findChild<QTreeWidget *>(QStringLiteral("treeRibbon"));
    auto *source = ribbonPage->findChild<QTreeWidget *>(QStringLiteral("treeCommands"));
    if (tree && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    click(ribbonPage, "newTabButton");
    if (source && source->topLevelItemCount() > 3) {
        source->setCurrentItem(source->topLevelItem(0));
        click(ribbonPage, "addButton");
        click(ribbonPage, "addButton");
        source->setCurrentItem(source->topLevelItem(3));
    }
    // The commands of a default group, gray beside the custom ones.
    if (tree && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0)
        tree->topLevelItem(0)->child(0)->setExpanded(true);
    // Expanding pushed the chosen command down: where rows are tall (the
    // studio's black theme) it would lie below the view.
    if (tree && tree->currentItem())
        tree->scrollToItem(tree->currentItem());
    g.save(Area, QStringLiteral("ribbonpage"), state, shot(dialog));

    // The quick access page with a source command and a bar command chosen.
    dialog->setCurrentPage(quickPage);
    if (auto *commands = quickPage->findChild<QListWidget *>(QStringLiteral("commandsList")))
        commands->setCurrentRow(qMin(2, commands->count() - 1));
    click(quickPage, "addButton");
    if (auto *quick = quickPage->findChild<QListWidget *>(QStringLiteral("quickAccessBarList")))
        quick->setCurrentRow(1);
    g.save(Area, QStringLiteral("quickaccesspage"), state, shot(dialog));

    dialog->reject();
    delete dialog;
}

void paintRenameForm(VhGallery::Gallery &g, const QString &state, bool dark)
{
    QDialog dialog;
    RibbonRenameDialogForm form;
    form.setupUi(&dialog);
    dialog.setPalette(panelPalette(dark));
    form.lineEditName->setText(QStringLiteral("Page Layout"));
    form.lineEditName->selectAll();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        g.fail();
        return;
    }
    g.save(Area, QStringLiteral("rename"), state, shot(&dialog));
}

void paintCustomize(VhGallery::Gallery &g)
{
    // The family style on the light and on a dark palette, then the studio's black theme.
    const struct
    {
        const char *state;
        int look;
        bool dark;
    } variants[] = {{"light", VhGallery::FamilyLook, false}, {"dark", VhGallery::FamilyLook, true}, {"black", 3, false}};
    for (const auto &variant : variants) {
        VhGallery::applyStyle(variant.look);
        paintDialog(g, QString::fromLatin1(variant.state), variant.dark);
        paintRenameForm(g, QString::fromLatin1(variant.state), variant.dark);
    }
}

} // namespace

VH_GALLERY_AREA(350, "customize", paintCustomize);
