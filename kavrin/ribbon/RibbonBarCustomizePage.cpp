/*
 * Lets the user rearrange the ribbon on a dialog page, with a source tree of commands, groups and
 * pages on one side and the ribbon's own tree on the other. Showing the page puts the
 * RibbonCustomizeManager into edit mode and fills both trees. Selection changes set the m_source
 * and m_target items, from which updateButtons decides what is enabled and the click handlers what
 * to act on. Edits change the ribbon tree and the manager's lists side by side, with maps linking
 * tree items to pages, groups and actions. accepted() commits the edits and rejected() cancels
 * them.
 */
#include "kavrin/ribbon/RibbonBarCustomizePage.h"
#include "kavrin/ribbon/RibbonBarCustomizePage_p.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeArrowTint.h"
#include "kavrin/ribbon/RibbonCustomizeEngine.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeManager_p.h"
#include "kavrin/ribbon/RibbonCustomizeStyledItemDelegate.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonRenameDialogForm.h"
#include "kavrin/styles/CommonStyle.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Kavrin {

namespace {

// The leading space joins the suffix to a title, as in "New Page (Custom)". Only item texts in the
// ribbon tree carry it; the titles handed to the manager do not.
const char KvrRibbonCustomSuffixString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", " (Custom)");
const char KvrRibbonNewPageString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "New Page");
const char KvrRibbonNewGroupString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "New Group");
const char KvrRibbonAddToCustomGroupString[] =
    QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "One should add commands to custom groups. To create a group, choose "
                                           "page in list and press button 'Create group'.");

// Removes every ampersand, so "&Open" becomes "Open". A text made only of ampersands becomes
// empty, and the tree builders then treat its owner as having no text.
QString kvr_withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Renders the action's icon at 16x16 in the given mode and stores that pixmap as the new icon's
// normal look. This is how a command can look disabled in the tree while its item stays enabled
// and selectable. An action without an icon gives a null icon.
QIcon kvr_actionIcon(const QAction *action, QIcon::Mode mode)
{
    const QIcon icon = action->property("icon").value<QIcon>();
    QIcon result(icon.pixmap(QSize(16, 16), mode, QIcon::Off));
    // The icon's own selected look, which keeps it apart from the selection.
    if (mode == QIcon::Normal && !result.isNull())
        result.addPixmap(icon.pixmap(QSize(16, 16), QIcon::Selected, QIcon::Off), QIcon::Selected, QIcon::Off);
    return result;
}

// Actions by their text without "&"; among equal texts the later one first.
QList<QAction *> kvr_sortedByText(const QList<QAction *> &actions)
{
    // Pairs each stripped text with the action's place in the input, which leads back to the
    // action after sorting. Null actions drop out here, so the result can be shorter than the
    // input.
    QList<QPair<QString, int>> keys;
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i))
            keys.append(qMakePair(kvr_withoutMnemonic(actions.at(i)->text()), i));
    }
    // The comparison is by character code and thus case-sensitive. The index as second key makes
    // the order total, which std::sort needs for a repeatable result, as it does not keep equal
    // elements in order. For "&Copy" at 0, "Copy" at 3 and "Bold" at 5 the result is 5, 3, 0.
    std::sort(keys.begin(), keys.end(), [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second > b.second;
    });
    QList<QAction *> sorted;
    for (const auto &key : qAsConst(keys))
        sorted.append(actions.at(key.second));
    return sorted;
}

} // namespace

// The form

void RibbonBarCustomizePageForm::setupUi(QWidget *page)
{
    // A name given by the caller is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("RibbonBarCustomizePage"));
    page->resize(600, 380);
    page->setMinimumSize(QSize(600, 380));

    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    labelCommandsFrom = new QLabel(page);
    labelCommandsFrom->setObjectName(QStringLiteral("labelCommandsFrom"));
    verticalLayout->addWidget(labelCommandsFrom);
    comboBoxSourceCategory = new QComboBox(page);
    comboBoxSourceCategory->setObjectName(QStringLiteral("comboBoxSourceCategory"));
    verticalLayout->addWidget(comboBoxSourceCategory);
    treeCommands = new QTreeWidget(page);
    treeCommands->headerItem()->setText(0, QStringLiteral("1"));
    treeCommands->setObjectName(QStringLiteral("treeCommands"));
    treeCommands->header()->setVisible(false);
    verticalLayout->addWidget(treeCommands);
    horizontalLayout->addLayout(verticalLayout);

    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_3->addItem(verticalSpacer);
    addButton = new QPushButton(page);
    addButton->setObjectName(QStringLiteral("addButton"));
    // The fixed policy keeps the button at its size hint, so the column stays as narrow as its
    // widest button.
    addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout_3->addWidget(addButton);
    removeButton = new QPushButton(page);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    removeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout_3->addWidget(removeButton);
    verticalSpacer_2 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_3->addItem(verticalSpacer_2);
    verticalLayout_3->setStretch(2, 1);
    horizontalLayout->addLayout(verticalLayout_3);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    labelCustomizeRibbon = new QLabel(page);
    labelCustomizeRibbon->setObjectName(QStringLiteral("labelCustomizeRibbon"));
    verticalLayout_2->addWidget(labelCustomizeRibbon);
    switchTabsBox = new QComboBox(page);
    switchTabsBox->setObjectName(QStringLiteral("switchTabsBox"));
    verticalLayout_2->addWidget(switchTabsBox);
    treeRibbon = new QTreeWidget(page);
    treeRibbon->headerItem()->setText(0, QStringLiteral("1"));
    treeRibbon->setObjectName(QStringLiteral("treeRibbon"));
    treeRibbon->header()->setVisible(false);
    treeRibbon->header()->setStretchLastSection(true);
    verticalLayout_2->addWidget(treeRibbon);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // A margin of -1 leaves that side at the layout's default; only the top is forced to zero
    // here.
    horizontalLayout_2->setContentsMargins(-1, 0, -1, -1);
    newTabButton = new QPushButton(page);
    newTabButton->setObjectName(QStringLiteral("newTabButton"));
    horizontalLayout_2->addWidget(newTabButton);
    newGroupButton = new QPushButton(page);
    newGroupButton->setObjectName(QStringLiteral("newGroupButton"));
    horizontalLayout_2->addWidget(newGroupButton);
    renameButton = new QPushButton(page);
    renameButton->setObjectName(QStringLiteral("renameButton"));
    horizontalLayout_2->addWidget(renameButton);
    verticalLayout_2->addLayout(horizontalLayout_2);

    horizontalLayout_3 = new QHBoxLayout();
    // The style's spacing: with none the label's colon touched the button.
    horizontalLayout_3->setSpacing(-1);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, -1, -1);
    labelCustomizations = new QLabel(page);
    labelCustomizations->setObjectName(QStringLiteral("labelCustomizations"));
    horizontalLayout_3->addWidget(labelCustomizations);
    resetButton = new QPushButton(page);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    horizontalLayout_3->addWidget(resetButton);
    // Index 1 is the reset button, which takes the spare width of the row while the label keeps
    // its own.
    horizontalLayout_3->setStretch(1, 1);
    verticalLayout_2->addLayout(horizontalLayout_3);
    horizontalLayout->addLayout(verticalLayout_2);

    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setContentsMargins(0, -1, -1, -1);
    // One expanding spacer above the two buttons and one below hold the pair at mid-height beside
    // the tree.
    verticalSpacer_3 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_4->addItem(verticalSpacer_3);
    upButton = new QPushButton(page);
    upButton->setObjectName(QStringLiteral("upButton"));
    upButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    upButton->setMinimumSize(QSize(0, 0));
    verticalLayout_4->addWidget(upButton);
    downButton = new QPushButton(page);
    downButton->setObjectName(QStringLiteral("downButton"));
    downButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    downButton->setMinimumSize(QSize(0, 0));
    verticalLayout_4->addWidget(downButton);
    verticalSpacer_4 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_4->addItem(verticalSpacer_4);
    horizontalLayout->addLayout(verticalLayout_4);

    // The buddy is what turns the ampersand in a label's text into an access key: Alt+C moves the
    // focus to the category box and Alt+B to the ribbon tree. A QLabel without a buddy would show
    // the ampersand.
    labelCommandsFrom->setBuddy(comboBoxSourceCategory);
    labelCustomizeRibbon->setBuddy(treeRibbon);

    // Has to come after all widgets are created, since it writes to them through the form's
    // pointers without checking.
    retranslateUi(page);
    // Matches slots by object name, so it can only run once the names above are set.
    QMetaObject::connectSlotsByName(page);
}

void RibbonBarCustomizePageForm::retranslateUi(QWidget *page)
{
    // The form's texts are looked up under this context, whereas the constants at the top of the
    // file are marked for "Kavrin::RibbonBar". A translation has to be filed under the right one
    // of the two to be found.
    const char *context = "RibbonBarCustomizePage";
    page->setWindowTitle(QCoreApplication::translate(context, "Customize Ribbon"));
    page->setStatusTip(QCoreApplication::translate(context, "Customize the Ribbon"));
    // The access keys on this page are all different: C, A, R, B, W, N, M and S. A translation or
    // a new button that reuses one makes that key ambiguous.
    labelCommandsFrom->setText(QCoreApplication::translate(context, "&Choose commands from:"));
    addButton->setText(QCoreApplication::translate(context, "&Add > >"));
    removeButton->setText(QCoreApplication::translate(context, "< < &Remove"));
    labelCustomizeRibbon->setText(QCoreApplication::translate(context, "Customize the Ri&bbon:"));
    newTabButton->setText(QCoreApplication::translate(context, "Ne&w Tab"));
    newGroupButton->setText(QCoreApplication::translate(context, "&New Group"));
    renameButton->setText(QCoreApplication::translate(context, "Rena&me..."));
    labelCustomizations->setText(QCoreApplication::translate(context, "Customizations:"));
    resetButton->setText(QCoreApplication::translate(context, "Re&set"));
    upButton->setText(QString());
    downButton->setText(QString());
}

// RibbonBarCustomizePagePrivate

RibbonBarCustomizePagePrivate::RibbonBarCustomizePagePrivate(RibbonBarCustomizePage *page, RibbonBar *bar)
    : m_page(page)
    , m_bar(bar)
    , m_customSuffix(kvr_ribbonTranslate(KvrRibbonCustomSuffixString))
{
}

// Null when the page has no bar. The event handlers check for that, while helpers such as
// displayPageText, insertCommand and createNewPage call straight through the result and rely on
// their caller having checked.
RibbonCustomizeManager *RibbonBarCustomizePagePrivate::manager() const
{
    return m_bar ? m_bar->customizeManager() : nullptr;
}

// A list given through setCategories wins over the manager's own categories. With neither a list
// nor a bar the result is empty and the source side stays blank.
QStringList RibbonBarCustomizePagePrivate::offeredCategories() const
{
    if (!m_categories.isEmpty())
        return m_categories;
    RibbonCustomizeManager *customizeManager = manager();
    return customizeManager ? customizeManager->categories() : QStringList();
}

// Runs once, from the page's constructor. It builds the widgets and wires them up but loads no
// data; that waits for showEvent.
void RibbonBarCustomizePagePrivate::init()
{
    RibbonBarCustomizePage *page = m_page;
    m_form.setupUi(page);
    // A view does not take ownership of its delegate, so each delegate gets its tree as parent and
    // is deleted with it.
    m_form.treeCommands->setItemDelegate(new RibbonCustomizeRibbonStyledItemDelegate(m_form.treeCommands));
    m_form.treeRibbon->setItemDelegate(new RibbonCustomizeRibbonStyledItemDelegate(m_form.treeRibbon));
    m_form.switchTabsBox->hide();
    m_form.comboBoxSourceCategory->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_form.upButton->setText(QString());
    new RibbonCustomizeArrowTint(m_form.upButton, CommonStyle::SP_RibbonShadedArrowUp);
    m_form.downButton->setText(QString());
    new RibbonCustomizeArrowTint(m_form.downButton, CommonStyle::SP_RibbonShadedArrowDown);

    // These connections are made by name at run time. Renaming a slot or changing its parameters
    // still compiles but leaves its button dead, with just a warning on the console.
    connect(m_form.addButton, SIGNAL(released()), this, SLOT(addClicked()));
    connect(m_form.newTabButton, SIGNAL(released()), this, SLOT(newTabClicked()));
    connect(m_form.newGroupButton, SIGNAL(released()), this, SLOT(newGroupClicked()));
    connect(m_form.removeButton, SIGNAL(released()), this, SLOT(removeClicked()));
    connect(m_form.resetButton, SIGNAL(released()), this, SLOT(resetClicked()));
    connect(m_form.upButton, SIGNAL(released()), this, SLOT(upClicked()));
    connect(m_form.downButton, SIGNAL(released()), this, SLOT(downClicked()));
    connect(m_form.renameButton, SIGNAL(released()), this, SLOT(renameClicked()));
    connect(m_form.comboBoxSourceCategory, SIGNAL(currentTextChanged(QString)), this,
            SLOT(setCurrentCategoryText(QString)));
    // The signal also carries the previous item, which the slot leaves out by taking one argument
    // only.
    connect(m_form.treeCommands, SIGNAL(currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *)), this,
            SLOT(currentSourceChanged(QTreeWidgetItem *)));
    connect(m_form.treeRibbon, SIGNAL(currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *)), this,
            SLOT(currentPageChanged(QTreeWidgetItem *)));
    // itemChanged reports changes made by code as well as by the user, for example a new text, so
    // the slot has to sort out the ones that matter.
    connect(m_form.treeRibbon, SIGNAL(itemChanged(QTreeWidgetItem *, int)), this,
            SLOT(itemPageChanged(QTreeWidgetItem *, int)));
}

// The title held by the manager comes first, because it reflects a rename that is not committed
// yet; the page's own title is the fallback. If both are empty the result is empty and
// rebuildRibbonTree leaves the page out.
QString RibbonBarCustomizePagePrivate::displayPageText(RibbonPage *page) const
{
    QString title = manager()->pageTitle(page);
    if (title.isEmpty())
        title = page->title();
    return kvr_withoutMnemonic(title);
}

// Follows the same order as displayPageText: the manager's title, then the group's own, then the
// ampersands removed.
QString RibbonBarCustomizePagePrivate::displayGroupText(RibbonGroup *group) const
{
    QString title = manager()->groupTitle(group);
    if (title.isEmpty())
        title = group->title();
    return kvr_withoutMnemonic(title);
}

// Rebuilds the right-hand tree from the manager's lists and selects the first page. Without a
// manager the tree is left empty.
void RibbonBarCustomizePagePrivate::rebuildRibbonTree()
{
    m_form.treeRibbon->clear();
    // The maps hold item pointers, all of them dead after clear(), so they are emptied together
    // with the target items before any new item is made.
    m_pageItems.clear();
    m_itemPages.clear();
    m_itemGroups.clear();
    m_commandItems.clear();
    m_itemCommands.clear();
    m_targetPage = m_targetGroup = m_targetCommand = nullptr;

    RibbonCustomizeManager *customizeManager = manager();
    if (!customizeManager)
        return;
    QTreeWidgetItem *first = nullptr;
    const QList<RibbonPage *> pages = customizeManager->pages();
    for (RibbonPage *page : pages) {
        if (!page)
            continue;
        // Leaving out untitled pages makes tree rows and manager indexes differ. With the titles
        // "Home", "" and "View", the last page is row 1 in the tree but index 2 in the manager, so
        // a row must not be used as a manager index.
        QString text = displayPageText(page);
        if (text.isEmpty())
            continue;
        if (kvr_isCustomPage(page))
            text += m_customSuffix;
        auto *item = new QTreeWidgetItem(m_form.treeRibbon, QStringList(text));
        // Set before the item enters m_itemPages, so that itemPageChanged does not know the item
        // yet and ignores the signal this causes.
        item->setCheckState(0, customizeManager->isPageHidden(page) ? Qt::Unchecked : Qt::Checked);
        m_pageItems.insert(page, item);
        m_itemPages.insert(item, page);
        fillPageItem(item, page);
        if (!first)
            first = item;
    }
    // Making the item current runs currentPageChanged, which sets m_targetPage and refreshes the
    // buttons. The item must be in the maps by then.
    if (first) {
        m_form.treeRibbon->setCurrentItem(first);
        first->setExpanded(true);
    }
}

// Adds one child per titled group in the manager's order. As with pages, untitled groups are
// skipped, so a child's row can be smaller than the group's index in pageGroups.
void RibbonBarCustomizePagePrivate::fillPageItem(QTreeWidgetItem *pageItem, RibbonPage *page)
{
    const QList<RibbonGroup *> groups = manager()->pageGroups(page);
    for (RibbonGroup *group : groups) {
        if (!group)
            continue;
        QString text = displayGroupText(group);
        if (text.isEmpty())
            continue;
        if (kvr_isCustomGroup(group))
            text += m_customSuffix;
        auto *item = new QTreeWidgetItem(pageItem, QStringList(text));
        m_itemGroups.insert(item, group);
        fillGroupItem(item, group, manager()->groupActions(group));
    }
}

void RibbonBarCustomizePagePrivate::fillGroupItem(QTreeWidgetItem *groupItem, RibbonGroup *group,
                                                  const QList<QAction *> &actions)
{
    // Goes backwards because deleting a child removes it from its parent and shifts the later ones
    // down. Each child is taken out of the maps before the delete, while its pointer can still
    // serve as a key.
    for (int i = groupItem->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = groupItem->child(i);
        forgetItem(child);
        delete child;
    }
    // Commands of a group that is not custom are shown for information only: grey text and the
    // disabled look of the icon.
    const bool custom = kvr_isCustomGroup(group);
    for (QAction *action : actions) {
        if (!action)
            continue;
        const QString text = kvr_withoutMnemonic(action->text());
        if (text.isEmpty())
            continue;
        auto *item = new QTreeWidgetItem(groupItem, QStringList(text));
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        if (!custom)
            item->setForeground(0, QBrush(Qt::gray));
        item->setIcon(0, kvr_actionIcon(action, custom ? QIcon::Normal : QIcon::Disabled));
        // Only commands of custom groups enter the maps. For the others m_itemCommands yields
        // null, which updateButtons reads as a command that cannot be moved.
        if (custom) {
            m_itemCommands.insert(item, action);
            m_commandItems.insert(action, item);
        }
    }
    if (custom)
        manager()->setGroupActions(group, manager()->groupActions(group));
}

// Drops an item and everything below it from the maps, before it is deleted.
void RibbonBarCustomizePagePrivate::forgetItem(QTreeWidgetItem *item)
{
    // Children go first, so the whole subtree is out of the maps before the caller deletes the
    // item. Items that were not entered do no harm, since take() returns null for an unknown key.
    for (int i = 0; i < item->childCount(); ++i)
        forgetItem(item->child(i));
    if (QAction *action = m_itemCommands.take(item)) {
        // The same action can sit in two custom groups, and m_commandItems then points to the item
        // entered last. The entry is dropped only if it belongs to this item, so removing one does
        // not lose the other.
        if (m_commandItems.value(action) == item)
            m_commandItems.remove(action);
    }
    m_itemGroups.remove(item);
    // The reverse entry is checked in the same way as for commands.
    if (RibbonPage *page = m_itemPages.take(item)) {
        if (m_pageItems.value(page) == item)
            m_pageItems.remove(page);
    }
    // Clearing the targets that name this item keeps the click handlers from following a pointer
    // to a deleted item.
    if (m_targetPage == item)
        m_targetPage = nullptr;
    if (m_targetGroup == item)
        m_targetGroup = nullptr;
    if (m_targetCommand == item)
        m_targetCommand = nullptr;
}

// Works out the three targets from the selected item. A page sets m_targetPage alone, a group sets
// page and group, and a command sets all three. removeClicked also calls it directly after a
// deletion.
void RibbonBarCustomizePagePrivate::currentPageChanged(QTreeWidgetItem *current)
{
    m_targetPage = m_targetGroup = m_targetCommand = nullptr;
    if (current) {
        for (QTreeWidgetItem *item = current; item; item = item->parent()) {
            if (m_itemPages.contains(item)) {
                m_targetPage = item;
                break;
            }
        }
        if (m_itemGroups.contains(current)) {
            m_targetGroup = current;
        } else {
            // A page item has no parent, so this loop does not run for it and both group and
            // command stay null.
            for (QTreeWidgetItem *item = current->parent(); item; item = item->parent()) {
                if (m_itemGroups.contains(item)) {
                    m_targetGroup = item;
                    break;
                }
            }
            if (m_targetGroup)
                m_targetCommand = current;
        }
    }
    updateButtons();
}

// Does for the source tree what currentPageChanged does for the ribbon tree. In a flat category
// the items have no parents, so only m_sourceCommand is set; addClicked uses this to tell the two
// layouts apart.
void RibbonBarCustomizePagePrivate::currentSourceChanged(QTreeWidgetItem *current)
{
    m_sourcePage = m_sourceGroup = m_sourceCommand = nullptr;
    if (current) {
        for (QTreeWidgetItem *item = current; item && !m_sourcePage; item = item->parent()) {
            if (m_sourcePages.contains(item))
                m_sourcePage = item;
        }
        for (QTreeWidgetItem *item = current; item && !m_sourceGroup; item = item->parent()) {
            if (m_sourceGroups.contains(item))
                m_sourceGroup = item;
        }
        if (m_sourceCommands.contains(current))
            m_sourceCommand = current;
    }
    updateButtons();
}

// Turns a tick on a page into its hidden state: unchecking a visible page gives hidden = true and
// calls setPageHidden. Items of groups and commands are not in m_itemPages and fall out at the
// first test.
void RibbonBarCustomizePagePrivate::itemPageChanged(QTreeWidgetItem *item, int column)
{
    if (m_itemPages.isEmpty() || !m_itemPages.contains(item))
        return;
    RibbonPage *page = m_itemPages.value(item);
    if (!page)
        return;
    const Qt::CheckState state = item->checkState(column);
    if (state == Qt::PartiallyChecked)
        return;
    const bool hidden = state == Qt::Unchecked;
    // A rename also arrives here with the tick unchanged. Comparing first keeps such signals from
    // writing to the manager.
    if (manager()->isPageHidden(page) != hidden)
        manager()->setPageHidden(page, hidden);
}

// Decides the state of all buttons from the current targets and sources. Every handler that
// changes either of them has to end up here, directly or through a selection change.
void RibbonBarCustomizePagePrivate::updateButtons()
{
    RibbonCustomizeManager *customizeManager = manager();
    if (!customizeManager)
        return;

    // Stays true for a selected source page, since copying a page makes a new one and needs no
    // free place in a target.
    bool add = true;
    if (m_sourceCommand) {
        RibbonGroup *group = m_itemGroups.value(m_targetGroup);
        QAction *action = m_sourceCommands.value(m_sourceCommand);
        // A group that is not custom passes this test too. The button stays enabled, and
        // addClicked answers with a message on how to create a group that accepts commands.
        add = group && action && !customizeManager->containsGroupAction(group, action);
    } else if (m_sourceGroup) {
        RibbonPage *sourcePage = m_sourcePages.value(m_sourcePage);
        RibbonPage *targetPage = m_itemPages.value(m_targetPage);
        // A group cannot be copied onto the page it comes from, nor onto a page that already has a
        // group with the same actions. The lists are compared in order, so Cut, Copy and Copy, Cut
        // count as different.
        add = sourcePage && targetPage && sourcePage != targetPage;
        if (add) {
            const QList<QAction *> sourceActions =
                customizeManager->groupActions(m_sourceGroups.value(m_sourceGroup));
            const QList<RibbonGroup *> groups = customizeManager->pageGroups(targetPage);
            for (RibbonGroup *group : groups) {
                if (group && group->actions() == sourceActions) {
                    add = false;
                    break;
                }
            }
        }
    }
    m_form.addButton->setEnabled(add);

    // Any group can be removed, but a command only from a custom group and a page only if it is
    // custom itself. A built-in page can be hidden with its tick instead.
    bool remove = false;
    if (m_targetCommand)
        remove = kvr_isCustomGroup(m_itemGroups.value(m_targetGroup));
    else if (m_targetGroup)
        remove = true;
    else if (m_targetPage)
        remove = kvr_isCustomPage(m_itemPages.value(m_targetPage));
    m_form.removeButton->setEnabled(remove);

    m_form.renameButton->setEnabled(m_targetGroup || m_targetPage);

    bool up = false;
    bool down = false;
    // Index and count come from the level of the selected item: the tree's rows for a page, the
    // manager's lists for a group or a command. Among three groups, index 0 allows only down,
    // index 1 both and index 2 only up; a single entry allows neither.
    if (m_targetPage) {
        int index = -1;
        int count = 0;
        bool known = true;
        if (!m_targetGroup) {
            index = m_form.treeRibbon->indexOfTopLevelItem(m_form.treeRibbon->currentItem());
            count = m_form.treeRibbon->topLevelItemCount();
        } else if (!m_targetCommand) {
            const QList<RibbonGroup *> groups = customizeManager->pageGroups(m_itemPages.value(m_targetPage));
            index = int(groups.indexOf(m_itemGroups.value(m_targetGroup)));
            count = int(groups.size());
        } else if (QAction *action = m_itemCommands.value(m_targetCommand)) {
            const QList<QAction *> actions = customizeManager->groupActions(m_itemGroups.value(m_targetGroup));
            index = int(actions.indexOf(action));
            count = int(actions.size());
        } else {
            known = false;
        }
        if (known) {
            up = index != 0;
            down = index < count - 1;
        }
    }
    m_form.upButton->setEnabled(up);
    m_form.downButton->setEnabled(down);

    // These three do not depend on the selection here. Their handlers check for themselves whether
    // there is something to act on.
    m_form.newTabButton->setEnabled(true);
    m_form.newGroupButton->setEnabled(true);
    m_form.resetButton->setEnabled(true);
}

// Fills the source tree for a category. A category with actions gives a flat sorted list; one
// without is shown as its pages with their groups and commands.
void RibbonBarCustomizePagePrivate::setCurrentCategoryText(const QString &text)
{
    // The text is empty when showEvent clears the combo box. The old tree then stays until a real
    // category arrives.
    if (text.isEmpty())
        return;
    // The maps are emptied before the tree, so that a selection signal sent during clear() finds
    // no entry for an item about to go.
    m_sourcePages.clear();
    m_sourceGroups.clear();
    m_sourceCommands.clear();
    m_sourcePage = m_sourceGroup = m_sourceCommand = nullptr;
    m_form.treeCommands->clear();
    if (auto *delegate = dynamic_cast<RibbonCustomizeRibbonStyledItemDelegate *>(m_form.treeCommands->itemDelegate()))
        delegate->clearFlushTexts();

    RibbonCustomizeManager *customizeManager = manager();
    const QList<QAction *> actions = customizeManager ? customizeManager->actionsOfCategory(text) : QList<QAction *>();
    if (!actions.isEmpty()) {
        // A flat list has nothing to expand, so the space for the branch markers is given up; the
        // page tree below asks for it again.
        m_form.treeCommands->setRootIsDecorated(false);
        QTreeWidgetItem *first = nullptr;
        const QList<QAction *> sorted = kvr_sortedByText(actions);
        for (QAction *action : sorted) {
            const QString actionText = kvr_withoutMnemonic(action->text());
            if (actionText.isEmpty())
                continue;
            auto *item = new QTreeWidgetItem(m_form.treeCommands, QStringList(actionText));
            item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
            item->setIcon(0, action->property("icon").value<QIcon>());
            m_sourceCommands.insert(item, action);
            if (!first)
                first = item;
        }
        // Selected only after every item is in m_sourceCommands, since currentSourceChanged looks
        // it up there. Add then has a source right away, whereas the page tree below starts
        // without a selection.
        if (first)
            m_form.treeCommands->setCurrentItem(first);
    } else if (customizeManager) {
        const QList<RibbonPage *> pages = customizeManager->pagesOfCategory(text);
        if (!pages.isEmpty()) {
            // Titles and groups on the source side come from the engine's default lookups, while
            // the ribbon tree asks the manager for its edited ones. The two trees can therefore
            // show different titles for the same page.
            RibbonBarCustomizeEngine *engine = RibbonCustomizeManagerPrivate::get(customizeManager)->m_engine;
            m_form.treeCommands->setRootIsDecorated(true);
            for (RibbonPage *page : pages) {
                const QString pageTitle = engine->defaultPageTitle(page);
                if (pageTitle.isEmpty())
                    continue;
                auto *pageItem = new QTreeWidgetItem(m_form.treeCommands, QStringList(kvr_withoutMnemonic(pageTitle)));
                m_sourcePages.insert(pageItem, page);
                const QList<RibbonGroup *> groups = engine->defaultPageGroups(page);
                for (RibbonGroup *group : groups) {
                    const QString groupTitle = kvr_withoutMnemonic(engine->defaultGroupTitle(group));
                    if (groupTitle.isEmpty())
                        continue;
                    auto *groupItem = new QTreeWidgetItem(pageItem, QStringList(groupTitle));
                    m_sourceGroups.insert(groupItem, group);
                    const QList<QAction *> groupActions = customizeManager->groupActions(group);
                    for (QAction *action : groupActions) {
                        if (!action)
                            continue;
                        const QString actionText = kvr_withoutMnemonic(action->text());
                        if (actionText.isEmpty())
                            continue;
                        auto *item = new QTreeWidgetItem(groupItem, QStringList(actionText));
                        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
                        item->setIcon(0, action->property("icon").value<QIcon>());
                        m_sourceCommands.insert(item, action);
                    }
                }
            }
        }
    }
    m_currentCategory = text;
    updateButtons();
}

void RibbonBarCustomizePagePrivate::setCurrentTabsText(const QString &text)
{
    Q_UNUSED(text);
    rebuildRibbonTree();
}

// Editing

void RibbonBarCustomizePagePrivate::insertCommand(RibbonGroup *group, QAction *action, int treePosition,
                                                  int editPosition)
{
    // An action without text gets neither an item nor an entry in the manager's list.
    const QString text = kvr_withoutMnemonic(action->text());
    if (text.isEmpty())
        return;
    auto *item = new QTreeWidgetItem(QStringList(text));
    item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    item->setIcon(0, kvr_actionIcon(action, QIcon::Normal));
    // The item goes under m_targetGroup, so the group passed in has to be the one that item stands
    // for. treePosition counts the visible rows and editPosition the manager's list, which may
    // also hold commands without text.
    m_targetGroup->insertChild(treePosition, item);
    m_itemCommands.insert(item, action);
    m_commandItems.insert(action, item);
    manager()->insertGroupAction(group, action, editPosition);
}

QTreeWidgetItem *RibbonBarCustomizePagePrivate::addGroupCopy(QTreeWidgetItem *pageItem, int treePosition,
                                                             RibbonPage *page, int editPosition, RibbonGroup *source,
                                                             const QList<QAction *> &actions)
{
    // Creates the group through the manager first, then mirrors it in the tree. The two positions
    // are separate because the tree may show fewer groups than the page has.
    RibbonGroup *copy = manager()->createGroup(page, source->title(), editPosition);
    copy->setIcon(source->icon());
    copy->setProperty(kvr_widgetCopyProperty, QString::fromLatin1(kvr_groupCopyValue));
    auto *item = new QTreeWidgetItem(QStringList(kvr_withoutMnemonic(source->title())));
    pageItem->insertChild(treePosition, item);
    m_itemGroups.insert(item, copy);
    // The copy holds the same QAction objects as the source, not clones, so both groups trigger
    // and show the same command. The actions must be added before the next call, which reads them
    // back from the copy.
    for (QAction *action : actions)
        copy->addAction(action);
    fillGroupItem(item, copy, copy->actions());
    return item;
}

// Adds an empty custom page right after the selected one and makes it current. The source lends
// only its title; its groups are copied by copyGroups afterwards. Without a source the title is
// "New Page".
RibbonPage *RibbonBarCustomizePagePrivate::createNewPage(RibbonPage *source)
{
    const QString title =
        source ? kvr_withoutMnemonic(source->title()) : kvr_ribbonTranslate(KvrRibbonNewPageString);
    // The manager's index and the tree row are worked out separately. With an untitled page among
    // the earlier ones, a target at index 2 may be in row 1, giving position 3 here and
    // treePosition 2 below.
    const int position = manager()->pageIndex(m_itemPages.value(m_targetPage)) + 1;
    RibbonPage *page = manager()->createPage(title, position);
    auto *item = new QTreeWidgetItem(QStringList(title + m_customSuffix));
    item->setCheckState(0, Qt::Checked);
    const int treePosition = m_targetPage ? m_form.treeRibbon->indexOfTopLevelItem(m_targetPage) + 1 : 0;
    m_form.treeRibbon->insertTopLevelItem(treePosition, item);
    // Both maps are filled before the item becomes current, because currentPageChanged looks it up
    // in them. Afterwards m_targetPage is the new page, on which newTabClicked relies.
    m_pageItems.insert(page, item);
    m_itemPages.insert(item, page);
    m_form.treeRibbon->setCurrentItem(item);
    return page;
}

// Copies the groups of a page into one just made by createNewPage. The target is found through
// m_pageItems, so a page that has no item in the tree gets nothing.
void RibbonBarCustomizePagePrivate::copyGroups(RibbonPage *source, RibbonPage *target)
{
    QTreeWidgetItem *pageItem = m_pageItems.value(target);
    if (!pageItem)
        return;
    // Counts the groups copied so far and serves as position in both the tree and the manager, so
    // skipped groups leave no gap. If the second of three groups is skipped, the first lands at 0
    // and the third at 1.
    int copied = 0;
    const QList<RibbonGroup *> groups = source->groups();
    for (RibbonGroup *group : groups) {
        if (kvr_isCopyGroup(group))
            continue;
        addGroupCopy(pageItem, copied, target, copied, group, group->actions());
        ++copied;
    }
}

// Handles three cases: a command goes into the selected group, a page becomes a new page, and a
// group is appended to the selected page. updateButtons disables the button for a command without
// a target group, so that combination is not expected in the later branches.
void RibbonBarCustomizePagePrivate::addClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    if (!customizeManager)
        return;
    if (m_sourceCommand && m_targetGroup) {
        RibbonGroup *group = m_itemGroups.value(m_targetGroup);
        if (!group || !kvr_isCustomGroup(group)) {
            QMessageBox::warning(m_page, m_page->windowTitle(), kvr_ribbonTranslate(KvrRibbonAddToCustomGroupString),
                                 QMessageBox::Ok);
            return;
        }
        QAction *action = m_sourceCommands.value(m_sourceCommand);
        if (!action) {
            updateButtons();
            return;
        }
        // Kept in a local because the setCurrentItem calls below run currentPageChanged, which
        // resets and reassigns the m_target members.
        QTreeWidgetItem *groupItem = m_targetGroup;
        int treePosition = 0;
        int editPosition = 0;
        // Places the new command after the selected one, or first if the group itself is selected.
        // If the edit list is an untitled command, Cut and Copy, then adding after Cut gives tree
        // position 1 and edit position 2.
        if (m_targetCommand) {
            treePosition = groupItem->indexOfChild(m_targetCommand) + 1;
            // The tree leaves out commands without text: place by the edit list.
            const int index = int(customizeManager->groupActions(group).indexOf(m_itemCommands.value(m_targetCommand)));
            editPosition = index >= 0 ? index + 1 : 0;
        }
        insertCommand(group, action, treePosition, editPosition);
        QTreeWidgetItem *current = groupItem->child(treePosition);
        if (!current && groupItem->childCount() > 0)
            current = groupItem->child(groupItem->childCount() - 1);
        if (current)
            m_form.treeRibbon->setCurrentItem(current);

        // Moves the source selection on to the next command, so that repeated clicks add a run of
        // commands. At the last one next is null and the selection stays.
        QTreeWidgetItem *sourceCommand = m_sourceCommand;
        QTreeWidgetItem *next = nullptr;
        if (m_sourceGroup)
            next = m_sourceGroup->child(m_sourceGroup->indexOfChild(sourceCommand) + 1);
        else
            next = m_form.treeCommands->topLevelItem(m_form.treeCommands->indexOfTopLevelItem(sourceCommand) + 1);
        if (next)
            m_form.treeCommands->setCurrentItem(next);
        groupItem->setExpanded(true);
    } else if (!m_sourceGroup) {
        RibbonPage *source = m_sourcePages.value(m_sourcePage);
        // The source page is already held in a local here, since selecting the next page changes
        // m_sourcePage.
        if (source) {
            const int index = m_form.treeCommands->indexOfTopLevelItem(m_sourcePage);
            if (QTreeWidgetItem *next = m_form.treeCommands->topLevelItem(index + 1))
                m_form.treeCommands->setCurrentItem(next);
            // The new page is made and entered in the maps first, as copyGroups needs its tree
            // item.
            RibbonPage *page = createNewPage(source);
            copyGroups(source, page);
        }
    } else {
        RibbonGroup *source = m_sourceGroups.value(m_sourceGroup);
        RibbonPage *page = m_itemPages.value(m_targetPage);
        if (source && page) {
            QTreeWidgetItem *pageItem = m_targetPage;
            // Appends the copy at the end of both lists. With four groups on the page, one of them
            // untitled, that is row 3 in the tree and index 4 in the manager.
            QTreeWidgetItem *item = addGroupCopy(pageItem, pageItem->childCount(), page,
                                                 int(customizeManager->pageGroups(page).size()), source,
                                                 customizeManager->groupActions(source));
            // A group item sits below a page item, so m_sourcePage is set whenever m_sourceGroup
            // is.
            if (QTreeWidgetItem *next = m_sourcePage->child(m_sourcePage->indexOfChild(m_sourceGroup) + 1))
                m_form.treeCommands->setCurrentItem(next);
            m_form.treeRibbon->setCurrentItem(item);
        }
    }
    updateButtons();
}

// Needs a selected page as the place to insert after. createNewPage makes the new page current, so
// newGroupClicked then puts a first group into it and also refreshes the buttons.
void RibbonBarCustomizePagePrivate::newTabClicked()
{
    if (m_targetPage && manager()) {
        createNewPage(nullptr);
        newGroupClicked();
        return;
    }
    updateButtons();
}

void RibbonBarCustomizePagePrivate::newGroupClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    if (!m_targetPage || !customizeManager) {
        updateButtons();
        return;
    }
    const QString title = kvr_ribbonTranslate(KvrRibbonNewGroupString);
    RibbonPage *page = m_itemPages.value(m_targetPage);
    QTreeWidgetItem *pageItem = m_targetPage;
    // With only a page selected the group becomes its first. With a group selected it follows that
    // one: a group at index 2 in the manager and row 1 in the tree gives 3 and 2.
    int editPosition = 0;
    int treePosition = 0;
    if (m_targetGroup) {
        editPosition = int(customizeManager->pageGroups(page).indexOf(m_itemGroups.value(m_targetGroup))) + 1;
        treePosition = pageItem->indexOfChild(m_targetGroup) + 1;
    }
    RibbonGroup *group = customizeManager->createGroup(page, title, editPosition);
    auto *item = new QTreeWidgetItem(QStringList(title + m_customSuffix));
    pageItem->insertChild(treePosition, item);
    // Marks a group that starts out empty; addGroupCopy sets kvr_widgetCopyProperty instead.
    group->setProperty(kvr_widgetCustomProperty, QString::fromLatin1(kvr_groupCustomValue));
    // Must come before setCurrentItem. An item missing from the map would make currentPageChanged
    // see just the page as target, and the next command could not be added to the new group.
    m_itemGroups.insert(item, group);
    m_form.treeRibbon->setCurrentItem(item);
    updateButtons();
}

// Removes the selected item, treated as a command, a group or a page according to the deepest
// target set. In each case the item leaves the maps before it is deleted, because the deletion can
// move the selection and so run currentPageChanged.
void RibbonBarCustomizePagePrivate::removeClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    QTreeWidgetItem *current = m_form.treeRibbon->currentItem();
    if (!current || !customizeManager)
        return;

    if (m_targetGroup && m_targetCommand) {
        RibbonGroup *group = m_itemGroups.value(m_targetGroup);
        // Repeats the rule from updateButtons that only custom groups give up commands, and checks
        // that the item really hangs below its parent.
        if (group && kvr_isCustomGroup(group) && current->parent()
            && current->parent()->indexOfChild(current) != -1) {
            if (QAction *action = m_itemCommands.value(m_targetCommand)) {
                // By the edit list: the tree leaves out commands without text.
                const int index = int(customizeManager->groupActions(group).indexOf(action));
                forgetItem(current);
                if (index >= 0)
                    customizeManager->removeGroupAction(group, index);
            } else {
                forgetItem(current);
            }
            delete current;
        }
    } else if (RibbonGroup *group = m_itemGroups.value(m_targetGroup)) {
        if (current->parent() && current->parent()->indexOfChild(current) != -1) {
            RibbonPage *page = m_itemPages.value(m_targetPage);
            // Looked up while the group is still in the list, since removeGroup takes a position
            // and not the object. The group is emptied before it is removed.
            const int index = int(customizeManager->pageGroups(page).indexOf(group));
            forgetItem(current);
            customizeManager->removeGroupActions(group);
            if (index >= 0)
                customizeManager->removeGroup(page, index);
            delete current;
        }
    } else if (RibbonPage *page = m_itemPages.value(m_targetPage)) {
        // The row is remembered so that the page moving up into it gets selected. Removing row 1
        // of four selects the former row 2; removing row 3 leaves three pages, and qBound turns 3
        // into 2, the new last row.
        const int index = m_form.treeRibbon->indexOfTopLevelItem(current);
        forgetItem(current);
        customizeManager->removePage(page);
        delete current;
        const int count = m_form.treeRibbon->topLevelItemCount();
        if (count == 0)
            m_form.treeRibbon->setCurrentItem(nullptr);
        else
            m_form.treeRibbon->setCurrentItem(m_form.treeRibbon->topLevelItem(qBound(0, index, count - 1)));
    }
    // Called by hand because the selection may have changed while the old item was still being
    // deleted, or not at all. This sets the targets from the final current item and refreshes the
    // buttons.
    currentPageChanged(m_form.treeRibbon->currentItem());
}

// Renames the selected page or group. A command is in neither map, so its name stays empty and the
// method returns before opening a dialog.
void RibbonBarCustomizePagePrivate::renameClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    QTreeWidgetItem *current = m_form.treeRibbon->currentItem();
    if (!current || !customizeManager)
        return;
    RibbonPage *page = m_itemPages.value(current);
    RibbonGroup *group = m_itemGroups.value(current);
    QString name;
    // The name is offered with its ampersands, unlike the text in the tree, so that the user can
    // keep or change the access key.
    if (page) {
        name = customizeManager->pageTitle(page);
        if (name.isEmpty())
            name = page->title();
    } else if (group) {
        name = customizeManager->groupTitle(group);
        if (name.isEmpty())
            name = group->title();
    }
    if (name.isEmpty())
        return;

    auto *dialog = new QDialog(m_page);
    // Drops the "?" button from the title bar, where the platform shows one.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    RibbonRenameDialogForm form;
    form.setupUi(dialog);
    form.lineEditName->setText(name);
    if (dialog->exec() == QDialog::Accepted) {
        const QString text = form.lineEditName->text();
        bool custom = false;
        // The manager gets the text as typed, and the tree gets it without ampersands and with the
        // suffix for a custom entry: "&Tools" on a custom page shows as "Tools (Custom)".
        if (page) {
            customizeManager->setPageTitle(page, text);
            custom = kvr_isCustomPage(page);
        } else {
            customizeManager->setGroupTitle(group, text);
            custom = kvr_isCustomGroup(group);
        }
        // The item may have gone while the dialog ran (a reset from elsewhere).
        if (m_itemPages.contains(current) || m_itemGroups.contains(current))
            current->setText(0, kvr_withoutMnemonic(text) + (custom ? m_customSuffix : QString()));
    }
    delete dialog;
}

// Moves the selected item by one visible row, with direction -1 for up and 1 for down. Tree and
// manager are moved separately; a step past either end changes nothing.
void RibbonBarCustomizePagePrivate::move(int direction)
{
    RibbonCustomizeManager *customizeManager = manager();
    QTreeWidgetItem *current = m_form.treeRibbon->currentItem();
    if (!current || !customizeManager)
        return;
    QTreeWidget *tree = m_form.treeRibbon;

    // The tree leaves out entries without text, so the edit lists are
    // addressed by the objects, not by the tree rows.
    if (m_targetGroup && m_targetCommand) {
        QAction *action = m_itemCommands.value(current);
        QTreeWidgetItem *parent = current->parent();
        RibbonGroup *group = m_itemGroups.value(m_targetGroup);
        if (action && parent && group) {
            const int row = parent->indexOfChild(current);
            const int to = row + direction;
            if (row != -1 && to >= 0 && to < parent->childCount()) {
                const QList<QAction *> actions = customizeManager->groupActions(group);
                const int from = int(actions.indexOf(action));
                // The neighbour's place in the edit list is the destination, so hidden entries
                // between the two are jumped over. With Cut, an untitled command and Copy, moving
                // Copy up gives from = 2 and editTo = 0, and the list becomes Copy, Cut, untitled.
                QAction *neighbour = m_itemCommands.value(parent->child(to));
                const int editTo = neighbour ? int(actions.indexOf(neighbour)) : from + direction;
                // Taking the item out moves the selection and with it the m_target members. The
                // group is therefore held in a local, and setCurrentItem below selects the moved
                // item again.
                parent->takeChild(row);
                parent->insertChild(to, current);
                // editTo was found before the removal. Moving Cut down past Copy in the list Cut,
                // Copy has from = 0 and editTo = 1; after the removal Copy is at 0, so inserting
                // at 1 puts Cut behind it.
                if (from >= 0 && editTo >= 0 && editTo < actions.size()) {
                    customizeManager->removeGroupAction(group, from);
                    customizeManager->insertGroupAction(group, action, editTo);
                }
                tree->setCurrentItem(current);
            }
        }
    } else if (RibbonPage *page = m_itemPages.value(current)) {
        const int row = tree->indexOfTopLevelItem(current);
        const int to = row + direction;
        if (row != -1 && to >= 0 && to < tree->topLevelItemCount()) {
            // Both indexes are read before the tree changes, while the row at "to" still holds the
            // neighbour.
            const int from = customizeManager->pageIndex(page);
            const int editTo = customizeManager->pageIndex(m_itemPages.value(tree->topLevelItem(to)));
            // The view forgets whether an item was expanded once it is taken out, so the state is
            // saved here and restored after the insert.
            const bool expanded = current->isExpanded();
            tree->takeTopLevelItem(row);
            tree->insertTopLevelItem(to, current);
            current->setExpanded(expanded);
            if (from >= 0 && editTo >= 0)
                customizeManager->movePage(from, editTo);
            tree->setCurrentItem(current);
        }
    } else if (RibbonGroup *group = m_itemGroups.value(current)) {
        QTreeWidgetItem *parent = current->parent();
        RibbonPage *groupPage = m_itemPages.value(parent);
        if (parent && groupPage) {
            const int row = parent->indexOfChild(current);
            const int to = row + direction;
            if (row != -1 && to >= 0 && to < parent->childCount()) {
                // Works as for pages, but with positions inside the group's own page; a group does
                // not move across pages.
                const QList<RibbonGroup *> groups = customizeManager->pageGroups(groupPage);
                const int from = int(groups.indexOf(group));
                const int editTo = int(groups.indexOf(m_itemGroups.value(parent->child(to))));
                const bool expanded = current->isExpanded();
                parent->takeChild(row);
                parent->insertChild(to, current);
                current->setExpanded(expanded);
                if (from >= 0 && editTo >= 0)
                    customizeManager->moveGroup(groupPage, from, editTo);
                tree->setCurrentItem(current);
            }
        }
    }
    updateButtons();
}

void RibbonBarCustomizePagePrivate::upClicked()
{
    move(-1);
}

void RibbonBarCustomizePagePrivate::downClicked()
{
    move(1);
}

// Resets the customization through the manager at once, without asking the user.
void RibbonBarCustomizePagePrivate::resetClicked()
{
    if (RibbonCustomizeManager *customizeManager = manager()) {
        customizeManager->reset(nullptr);
        // The tree is built anew rather than patched, since after a reset any item may stand for
        // something outdated. The selection goes back to the first page.
        rebuildRibbonTree();
    }
    updateButtons();
}

// RibbonBarCustomizePage

RibbonBarCustomizePage::RibbonBarCustomizePage(RibbonBar *bar)
    : QWidget(nullptr)
    , m_d(new RibbonBarCustomizePagePrivate(this, bar))
{
    // Called once m_d is assigned and the QWidget part is complete, as the form makes this widget
    // the parent of its controls.
    m_d->init();
}

RibbonBarCustomizePage::~RibbonBarCustomizePage()
{
    // The child widgets are deleted later, by the QWidget destructor. Deleting the private object
    // first cuts its connections, so signals sent by those widgets while they go do not reach it.
    delete m_d;
}

RibbonBar *RibbonBarCustomizePage::ribbonBar() const
{
    return m_d->m_bar;
}

// Returns the list given to setCategories, which is empty when the page offers the manager's
// categories instead.
QStringList RibbonBarCustomizePage::categories() const
{
    return m_d->m_categories;
}

// Takes effect the next time the page is shown, when showEvent refills the combo box. An empty
// list brings back the manager's own categories.
void RibbonBarCustomizePage::setCategories(const QStringList &categories)
{
    m_d->m_categories = categories;
}

// A page that has not been shown has made no edits and did not start edit mode itself, so there is
// nothing for it to commit.
void RibbonBarCustomizePage::accepted()
{
    if (m_d->m_shown && m_d->manager())
        m_d->manager()->commit();
}

void RibbonBarCustomizePage::rejected()
{
    if (m_d->manager())
        m_d->manager()->cancel();
}

// Runs on every show, also when the user comes back from another page of the dialog. Both sides
// are refilled from the manager each time, so edits made before are still visible.
void RibbonBarCustomizePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_d->m_shown = true;
    RibbonCustomizeManager *customizeManager = m_d->manager();
    // Comes before any list is read, so that the trees show the edited state. If edit mode is
    // already on it is left alone, which keeps pending edits going.
    if (customizeManager && !customizeManager->isEditMode())
        customizeManager->setEditMode(true);
    m_d->m_form.comboBoxSourceCategory->clear();
    const QStringList categories = m_d->offeredCategories();
    // Adding to the empty combo box makes the first category current, and currentTextChanged then
    // fills the source tree through setCurrentCategoryText.
    m_d->m_form.comboBoxSourceCategory->addItems(categories);
    // Category names come from the application: the column widens to show them whole.
    m_d->m_form.comboBoxSourceCategory->setMinimumWidth(m_d->m_form.comboBoxSourceCategory->sizeHint().width());
    if (!categories.isEmpty())
        m_d->m_form.comboBoxSourceCategory->setCurrentIndex(0);
    // Built last: its selection change runs updateButtons once more, now with both the source and
    // the target known.
    m_d->rebuildRibbonTree();
}

// Hiding neither commits nor cancels, so pending edits outlast a switch to another page and wait
// for accepted() or rejected().
void RibbonBarCustomizePage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}

} // namespace Kavrin
