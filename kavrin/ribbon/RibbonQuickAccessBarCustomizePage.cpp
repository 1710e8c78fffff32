/*
 * Lets the user choose which commands a ribbon's quick access bar holds, and in what order.
 * Construction only lays out widgets and connects signals; showing the page puts the customize
 * manager into edit mode and fills both lists. A chosen category runs through
 * setCurrentCategoryText into fillActions, and the bar's entries come in through fillBarList.
 * Adding, removing, moving and resetting then change the manager's list and the visible list
 * together, with editIndex turning a visible row into a manager index. The manager is told to
 * commit in accepted, which does nothing unless the page was shown first.
 */
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage_p.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeArrowTint.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeStyledItemDelegate.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/styles/CommonStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace Kavrin {

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools. The translated form is fetched
// once, in the private class's constructor, so the rows and the comparison in updateButtons share
// one string.
const char KvrRibbonSeparatorString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "<Separator>");

// Drops each '&', so "Cu&t" becomes "Cut". Menu texts carry mnemonic marks, which a list row would
// show literally. The parameter is a copy because remove edits the string in place.
QString kvr_withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The form

void RibbonQuickAccessBarCustomizePageForm::setupUi(QWidget *page)
{
    // A name the caller has already set is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("RibbonQuickAccessBarCustomizePage"));
    page->resize(600, 380);
    // The minimum equals the initial size, so the page can grow but not shrink below 600 by 380.
    page->setMinimumSize(QSize(600, 380));

    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    // The inner layouts are created without a parent; addLayout below hands each one to
    // horizontalLayout, which the page owns.
    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    labelCommandsFrom = new QLabel(page);
    labelCommandsFrom->setObjectName(QStringLiteral("labelCommandsFrom"));
    labelCommandsFrom->setTextFormat(Qt::AutoText);
    labelCommandsFrom->setWordWrap(false);
    labelCommandsFrom->setOpenExternalLinks(false);
    labelCommandsFrom->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    verticalLayout_3->addWidget(labelCommandsFrom);
    comboBoxSourceCategory = new QComboBox(page);
    comboBoxSourceCategory->setObjectName(QStringLiteral("comboBoxSourceCategory"));
    verticalLayout_3->addWidget(comboBoxSourceCategory);
    labelCommands = new QLabel(page);
    labelCommands->setObjectName(QStringLiteral("labelCommands"));
    labelCommands->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    verticalLayout_3->addWidget(labelCommands);
    commandsList = new QListWidget(page);
    commandsList->setObjectName(QStringLiteral("commandsList"));
    verticalLayout_3->addWidget(commandsList);
    checkBoxQATOn = new QCheckBox(page);
    checkBoxQATOn->setObjectName(QStringLiteral("checkBoxQATOn"));
    verticalLayout_3->addWidget(checkBoxQATOn);
    verticalLayout_3->setStretch(1, 1);
    horizontalLayout->addLayout(verticalLayout_3);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    verticalLayout->addItem(verticalSpacer);
    addButton = new QPushButton(page);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With auto-default off, pressing Enter elsewhere in the dialog does not pick this button as
    // the default one.
    addButton->setAutoDefault(false);
    verticalLayout->addWidget(addButton);
    removeButton = new QPushButton(page);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    removeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout->addWidget(removeButton);
    verticalSpacer_2 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    verticalLayout->addItem(verticalSpacer_2);
    verticalLayout->setStretch(2, 1);
    horizontalLayout->addLayout(verticalLayout);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    quickAccessBarList = new QListWidget(page);
    quickAccessBarList->setObjectName(QStringLiteral("quickAccessBarList"));
    verticalLayout_2->addWidget(quickAccessBarList);
    pushButtonReset = new QPushButton(page);
    pushButtonReset->setObjectName(QStringLiteral("pushButtonReset"));
    pushButtonReset->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout_2->addWidget(pushButtonReset);
    horizontalLayout->addLayout(verticalLayout_2);

    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalSpacer_3 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_4->addItem(verticalSpacer_3);
    upButton = new QPushButton(page);
    upButton->setObjectName(QStringLiteral("upButton"));
    upButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    upButton->setMinimumSize(QSize(0, 0));
    upButton->setMaximumSize(QSize(30, 30));
    verticalLayout_4->addWidget(upButton);
    downButton = new QPushButton(page);
    downButton->setObjectName(QStringLiteral("downButton"));
    downButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    downButton->setMinimumSize(QSize(0, 0));
    downButton->setMaximumSize(QSize(30, 30));
    downButton->setFlat(false);
    verticalLayout_4->addWidget(downButton);
    verticalSpacer_4 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_4->addItem(verticalSpacer_4);
    horizontalLayout->addLayout(verticalLayout_4);
    // Indexes count from 0 in the order the columns were added, so 3 is the column with the
    // arrows. A column inserted before it would shift the target of this call.
    horizontalLayout->setStretch(3, 1);

    // A buddy receives the focus when its label's mnemonic is pressed, so Alt+C reaches the combo
    // box and Alt+O the command list.
    labelCommandsFrom->setBuddy(comboBoxSourceCategory);
    labelCommands->setBuddy(commandsList);

    retranslateUi(page);
    // Looks up slots named on_<object name>_<signal> on the page, so the child widgets and their
    // object names must exist by now.
    QMetaObject::connectSlotsByName(page);
}

// Sets the visible texts apart from the layout, so it can run again after a language change
// without rebuilding widgets. The mnemonics C, O, H, A, R and S are all different; a new control
// needs a letter outside that set.
void RibbonQuickAccessBarCustomizePageForm::retranslateUi(QWidget *page)
{
    // This is the lookup key in the translation catalogues; changing it detaches the existing
    // translations and leaves the English texts.
    const char *context = "RibbonQuickAccessBarCustomizePage";
    page->setWindowTitle(QCoreApplication::translate(context, "Quick Access Toolbar"));
    page->setStatusTip(QCoreApplication::translate(context, "Customize the Quick Access Toolbar"));
    labelCommandsFrom->setText(QCoreApplication::translate(context, "&Choose commands from:"));
    labelCommands->setText(QCoreApplication::translate(context, "C&ommands:"));
    checkBoxQATOn->setText(QCoreApplication::translate(context, "S&how Quick Access Toolbar below the Ribbon"));
    addButton->setText(QCoreApplication::translate(context, "&Add > >"));
    removeButton->setText(QCoreApplication::translate(context, "< < &Remove"));
    pushButtonReset->setText(QCoreApplication::translate(context, "Re&set"));
    // The arrow buttons carry no text; init gives each one a RibbonCustomizeArrowTint with its
    // arrow.
    upButton->setText(QString());
    downButton->setText(QString());
}

// RibbonQuickAccessBarCustomizePagePrivate

RibbonQuickAccessBarCustomizePagePrivate::RibbonQuickAccessBarCustomizePagePrivate(
    RibbonQuickAccessBarCustomizePage *page, RibbonBar *bar)
    : m_page(page)
    , m_bar(bar)
    , m_separatorText(kvr_ribbonTranslate(KvrRibbonSeparatorString))
{
}

// Null when the page was made without a ribbon bar, so callers test the result before using it.
RibbonCustomizeManager *RibbonQuickAccessBarCustomizePagePrivate::manager() const
{
    return m_bar ? m_bar->customizeManager() : nullptr;
}

QToolBar *RibbonQuickAccessBarCustomizePagePrivate::quickAccessBar() const
{
    return m_bar ? m_bar->quickAccessBar() : nullptr;
}

// A list given through setCategories wins. An empty one counts as not set and falls back to the
// manager's own categories, and without a manager nothing is offered.
QStringList RibbonQuickAccessBarCustomizePagePrivate::offeredCategories() const
{
    if (!m_categories.isEmpty())
        return m_categories;
    RibbonCustomizeManager *customizeManager = manager();
    return customizeManager ? customizeManager->categories() : QStringList();
}

void RibbonQuickAccessBarCustomizePagePrivate::init()
{
    RibbonQuickAccessBarCustomizePage *page = m_page;
    m_form.setupUi(page);
    // setItemDelegate neither deletes the old delegate nor takes ownership of the new one. The old
    // one is therefore deleted by hand, after the view has stopped using it, and the new one gets
    // the list as its parent.
    QAbstractItemDelegate *previous = m_form.commandsList->itemDelegate();
    m_form.commandsList->setItemDelegate(new RibbonCustomizeStyledItemDelegate(m_form.commandsList));
    delete previous;

    m_form.upButton->setText(QString());
    new RibbonCustomizeArrowTint(m_form.upButton, CommonStyle::SP_RibbonShadedArrowUp);
    m_form.downButton->setText(QString());
    new RibbonCustomizeArrowTint(m_form.downButton, CommonStyle::SP_RibbonShadedArrowDown);

    // These string-based connections are matched at run time. Renaming a slot or changing its
    // parameters still compiles, but the connection then fails with only a warning.
    connect(m_form.comboBoxSourceCategory, SIGNAL(currentTextChanged(QString)), this,
            SLOT(setCurrentCategoryText(QString)));
    connect(m_form.addButton, SIGNAL(released()), this, SLOT(addClicked()));
    connect(m_form.removeButton, SIGNAL(released()), this, SLOT(removeClicked()));
    connect(m_form.pushButtonReset, SIGNAL(released()), this, SLOT(resetClicked()));
    connect(m_form.upButton, SIGNAL(released()), this, SLOT(upClicked()));
    connect(m_form.downButton, SIGNAL(released()), this, SLOT(downClicked()));
    // The signal also passes the previous item; a slot may take fewer arguments, so only the
    // current one arrives.
    connect(m_form.commandsList, SIGNAL(currentItemChanged(QListWidgetItem *, QListWidgetItem *)), this,
            SLOT(currentCommandChanged(QListWidgetItem *)));
    connect(m_form.quickAccessBarList, SIGNAL(currentItemChanged(QListWidgetItem *, QListWidgetItem *)), this,
            SLOT(currentQTCommandChanged(QListWidgetItem *)));

    if (m_bar)
        m_form.checkBoxQATOn->setChecked(m_bar->quickAccessBarPosition() != RibbonBar::TopPosition);
}

// Runs when the combo box text changes, including while showEvent refills it. Clearing the combo
// box reports an empty text, which is ignored here so that the command list is not filled for a
// category that does not exist.
void RibbonQuickAccessBarCustomizePagePrivate::setCurrentCategoryText(const QString &text)
{
    if (text.isEmpty())
        return;
    RibbonCustomizeManager *customizeManager = manager();
    fillActions(customizeManager ? customizeManager->actionsOfCategory(text) : QList<QAction *>());
    m_currentCategory = text;
}

// Rebuilds the source list: the separator row first, even for an empty category, then the commands
// sorted by text. The two maps are emptied along with the list because clear deletes the items
// they point to.
void RibbonQuickAccessBarCustomizePagePrivate::fillActions(const QList<QAction *> &actions)
{
    m_form.commandsList->clear();
    m_commandItems.clear();
    m_itemCommands.clear();

    auto *separator = new QListWidgetItem(m_separatorText, m_form.commandsList);
    m_commandItems.insert(nullptr, separator);
    // The null action marks the separator. The entry must exist before setCurrentItem, since that
    // call triggers currentCommandChanged, which accepts only items found in this map.
    m_itemCommands.insert(separator, nullptr);
    m_form.commandsList->setCurrentItem(separator);
    m_currentCommand = separator;

    // By text; among equal texts the later action first.
    QList<QPair<QString, int>> keys;
    // Null actions are skipped, but the stored index still refers to the original list, so
    // actions.at(key.second) finds the right action after sorting.
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i))
            keys.append(qMakePair(kvr_withoutMnemonic(actions.at(i)->text()), i));
    }
    // For example, two commands named "Copy" at indexes 1 and 4 come out as 4, then 1. The index
    // makes each key distinct, so the order does not depend on std::sort, which is not stable.
    std::sort(keys.begin(), keys.end(), [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second > b.second;
    });
    for (const auto &key : qAsConst(keys)) {
        QAction *action = actions.at(key.second);
        auto *item = new QListWidgetItem(action->icon(), key.first, m_form.commandsList);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_commandItems.insert(action, item);
        m_itemCommands.insert(item, action);
    }
    m_form.commandsList->setCurrentItem(separator);
}

// Rebuilds the right-hand list from the manager's entries and selects the first row. Used when the
// page is shown and after a reset, when old rows and map entries no longer apply.
void RibbonQuickAccessBarCustomizePagePrivate::fillBarList()
{
    m_form.quickAccessBarList->clear();
    m_barItems.clear();
    m_itemBars.clear();
    // Done before the early return, so the buttons match the emptied list even without a manager
    // or bar.
    updateButtons();

    RibbonCustomizeManager *customizeManager = manager();
    QToolBar *toolBar = quickAccessBar();
    if (!customizeManager || !toolBar)
        return;
    QListWidgetItem *first = nullptr;
    const QList<QAction *> actions = customizeManager->toolBarActions(toolBar);
    for (QAction *action : actions) {
        // A null entry in the manager's list is a separator and is shown with the separator text.
        const QString text = kvr_withoutMnemonic(action ? action->text() : m_separatorText);
        if (text.isEmpty())
            continue;
        auto *item = new QListWidgetItem(text, m_form.quickAccessBarList);
        if (action) {
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setIcon(action->property("icon").value<QIcon>());
            // Only commands go in here. Several separators would share the null key and overwrite
            // one another.
            m_barItems.insert(action, item);
        }
        // Every row knows its entry: rows and edit-list indexes differ when
        // entries without text have no row.
        m_itemBars.insert(item, action);
        if (!first)
            first = item;
    }
    if (first)
        m_form.quickAccessBarList->setCurrentItem(first);
}

// Matches the n-th row of an action with the n-th entry of that action, which also tells
// separators apart, as they all map to null. With entries A, separator, X without text, separator,
// B, the rows are A, separator, separator, B. Row 2 has one separator before it, so the search
// passes index 1 and returns 3. Returns -1 for an unknown row or a missing entry. The manager and
// the bar must exist; the callers check both.
int RibbonQuickAccessBarCustomizePagePrivate::editIndex(int row) const
{
    QListWidget *list = m_form.quickAccessBarList;
    QListWidgetItem *item = list->item(row);
    if (!item || !m_itemBars.contains(item))
        return -1;
    QAction *action = m_itemBars.value(item);
    int occurrence = 0;
    for (int i = 0; i < row; ++i) {
        QListWidgetItem *before = list->item(i);
        if (m_itemBars.contains(before) && m_itemBars.value(before) == action)
            ++occurrence;
    }
    const QList<QAction *> actions = manager()->toolBarActions(quickAccessBar());
    for (int index = 0; index < actions.size(); ++index) {
        // The counter goes down only on a matching entry, because && skips the right side
        // otherwise.
        if (actions.at(index) == action && occurrence-- == 0)
            return index;
    }
    return -1;
}

// Searches by value, since m_itemBars is keyed by item. Meant for real commands: null would match
// whichever separator comes first in pointer order.
QListWidgetItem *RibbonQuickAccessBarCustomizePagePrivate::barItemOf(QAction *action) const
{
    for (auto it = m_itemBars.cbegin(); it != m_itemBars.cend(); ++it) {
        if (it.value() == action)
            return it.key();
    }
    return nullptr;
}

void RibbonQuickAccessBarCustomizePagePrivate::currentCommandChanged(QListWidgetItem *current)
{
    // Testing contains rather than the mapped value keeps two cases apart: the separator is in the
    // map with a null action, while no selection is not in the map at all.
    m_currentCommand = m_itemCommands.contains(current) ? current : nullptr;
    updateButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::currentQTCommandChanged(QListWidgetItem *current)
{
    Q_UNUSED(current);
    updateButtons();
}

// Derives the button states from the current rows of both lists. It is also called directly after
// edits, because an edit can change the row count or the bar's contents without a change of
// current item.
void RibbonQuickAccessBarCustomizePagePrivate::updateButtons()
{
    QListWidgetItem *source = m_form.commandsList->currentItem();
    QListWidgetItem *entry = m_form.quickAccessBarList->currentItem();
    bool add = false;
    bool remove = false;
    // Adding needs a place to insert, which is the selected bar entry, or no entry at all when the
    // bar list is empty.
    if (source && (entry || m_form.quickAccessBarList->count() == 0)) {
        remove = true;
        // Separators may be added repeatedly, while a command can be added only if the bar does
        // not hold it yet.
        if (source->text() == m_separatorText) {
            add = true;
        } else if (QAction *action = m_itemCommands.value(source)) {
            RibbonCustomizeManager *customizeManager = manager();
            add = customizeManager && !customizeManager->containsToolBarAction(quickAccessBar(), action);
        }
    }
    m_form.addButton->setEnabled(add);
    m_form.removeButton->setEnabled(remove);
    const int row = m_form.quickAccessBarList->currentRow();
    m_form.upButton->setEnabled(row != 0);
    // With three rows, row 2 gives 2 < 2, so the last row cannot move down.
    m_form.downButton->setEnabled(row < m_form.quickAccessBarList->count() - 1);
}

// Puts the selected source command below the selected bar entry, or at the end when none is
// selected, in both the visible list and the manager's list.
void RibbonQuickAccessBarCustomizePagePrivate::addClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    QToolBar *toolBar = quickAccessBar();
    if (!m_currentCommand || !customizeManager || !toolBar)
        return;
    QListWidget *list = m_form.quickAccessBarList;
    QListWidgetItem *current = list->currentItem();
    QAction *action = m_itemCommands.value(m_currentCommand);

    QListWidgetItem *item = nullptr;
    if (action && customizeManager->toolBarActions(toolBar).contains(action)) {
        // Already on the bar: moved below the selected entry instead.
        item = barItemOf(action);
        // Nothing to do when the command has no row or is itself the selected entry, which cannot
        // go below itself.
        if (!item || item == current)
            return;
        // The old place is removed from both lists before the target is worked out, so the
        // positions below already allow for the gap. With A, B, C and C selected, adding A leaves
        // B, C and gives index 2, hence B, C, A.
        const int index = int(customizeManager->toolBarActions(toolBar).indexOf(action));
        list->takeItem(list->row(item));
        customizeManager->removeToolBarAction(toolBar, index);
    } else if (action) {
        item = new QListWidgetItem(action->icon(), kvr_withoutMnemonic(action->text()));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_barItems.insert(action, item);
        m_itemBars.insert(item, action);
    } else {
        // Each click makes a fresh item, so separators are not looked up or moved like commands.
        item = new QListWidgetItem(m_separatorText);
        m_itemBars.insert(item, nullptr);
    }

    // Row and index are kept separately because entries without text have no row. With A, X
    // without text, B and B selected, the new row is 2 but the manager's index is 3.
    int row = list->count();
    int index = int(customizeManager->toolBarActions(toolBar).size());
    if (current) {
        row = list->row(current) + 1;
        const int currentIndex = editIndex(row - 1);
        if (currentIndex >= 0)
            index = currentIndex + 1;
    }
    list->insertItem(row, item);
    customizeManager->insertToolBarAction(toolBar, action, index);

    // Steps the source selection down, so repeated clicks add successive commands. This changes
    // m_currentCommand, which is why the action was read beforehand.
    m_form.commandsList->setCurrentRow(m_form.commandsList->currentRow() + 1);
    list->setCurrentItem(item);
    updateButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::removeClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    QToolBar *toolBar = quickAccessBar();
    QListWidget *list = m_form.quickAccessBarList;
    QListWidgetItem *current = list->currentItem();
    if (!current || !customizeManager || !toolBar)
        return;
    const int row = list->row(current);
    // Must be worked out while the row and its map entry still exist, as editIndex relies on both.
    const int index = editIndex(row);
    if (index >= 0)
        customizeManager->removeToolBarAction(toolBar, index);
    // The take runs for separators too, which clears their entry; only the block is skipped, as
    // they have none in m_barItems. The comparison inside keeps the entry when it belongs to
    // another row of the same command.
    if (QAction *action = m_itemBars.take(current)) {
        if (m_barItems.value(action) == current)
            m_barItems.remove(action);
    }
    // Deleting an item also takes it out of its list, so the count below is already the reduced
    // one.
    delete current;
    const int count = list->count();
    if (count == 0)
        list->setCurrentItem(nullptr);
    else
        list->setCurrentRow(qMin(row, count - 1));
    updateButtons();
}

// Shifts the selected entry by one visible row, -1 for up and 1 for down. A step past either end
// is ignored.
void RibbonQuickAccessBarCustomizePagePrivate::move(int direction)
{
    RibbonCustomizeManager *customizeManager = manager();
    QToolBar *toolBar = quickAccessBar();
    QListWidget *list = m_form.quickAccessBarList;
    QListWidgetItem *current = list->currentItem();
    if (!current || !customizeManager || !toolBar)
        return;
    const int row = list->row(current);
    const int to = row + direction;
    if (to < 0 || to >= list->count())
        return;
    // Both indexes and the action list are read before anything changes. With A, X without text,
    // B, moving A down gives from 0 and editTo 2; removal leaves X, B and insertion at 2 gives X,
    // B, A, so A passes the hidden entry as well.
    const int from = editIndex(row);
    const int editTo = editIndex(to);
    const QList<QAction *> actions = customizeManager->toolBarActions(toolBar);
    // takeItem hands the item over without deleting it, so the same item goes back in and its map
    // entries stay valid.
    list->takeItem(row);
    list->insertItem(to, current);
    if (from >= 0 && editTo >= 0) {
        QAction *action = actions.at(from);
        customizeManager->removeToolBarAction(toolBar, from);
        customizeManager->insertToolBarAction(toolBar, action, editTo);
    }
    // Taking the item out moved the selection elsewhere; restoring it lets repeated clicks move
    // the same entry.
    list->setCurrentItem(current);
    updateButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::upClicked()
{
    move(-1);
}

void RibbonQuickAccessBarCustomizePagePrivate::downClicked()
{
    move(1);
}

void RibbonQuickAccessBarCustomizePagePrivate::resetClicked()
{
    RibbonCustomizeManager *customizeManager = manager();
    QToolBar *toolBar = quickAccessBar();
    if (!customizeManager || !toolBar)
        return;
    // The manager resets first, because fillBarList reads the entries back from it.
    customizeManager->reset(toolBar);
    fillBarList();
}

// RibbonQuickAccessBarCustomizePage

RibbonQuickAccessBarCustomizePage::RibbonQuickAccessBarCustomizePage(RibbonBar *bar)
    : QWidget(nullptr)
    , m_d(new RibbonQuickAccessBarCustomizePagePrivate(this, bar))
{
    // The lists stay empty until the page is shown; only the widgets and connections are made
    // here.
    m_d->init();
}

RibbonQuickAccessBarCustomizePage::~RibbonQuickAccessBarCustomizePage()
{
    // The private object has no parent, so it is deleted here. That happens before the QWidget
    // base destroys the child widgets, and its connections end with it, so no slot runs during
    // their teardown.
    delete m_d;
}

RibbonBar *RibbonQuickAccessBarCustomizePage::ribbonBar() const
{
    return m_d->m_bar;
}

QStringList RibbonQuickAccessBarCustomizePage::categories() const
{
    return m_d->m_categories;
}

void RibbonQuickAccessBarCustomizePage::setCategories(const QStringList &categories)
{
    m_d->m_categories = categories;
}

// To be called when the dialog is confirmed. Without a prior showing, this page has neither
// started edit mode nor read the check box state, so it leaves everything as it is.
void RibbonQuickAccessBarCustomizePage::accepted()
{
    if (!m_d->m_shown)
        return;
    if (RibbonCustomizeManager *customizeManager = m_d->manager())
        customizeManager->commit();
    QToolBar *toolBar = m_d->quickAccessBar();
    // A hidden bar keeps its position. A non-null tool bar also means that m_bar is set.
    if (toolBar && !toolBar->isHidden())
        m_d->m_bar->setQuickAccessBarPosition(m_d->m_form.checkBoxQATOn->isChecked() ? RibbonBar::BottomPosition
                                                                                      : RibbonBar::TopPosition);
}

void RibbonQuickAccessBarCustomizePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_d->m_shown = true;
    // Edit mode starts before fillBarList asks the manager for the bar's entries.
    if (RibbonCustomizeManager *customizeManager = m_d->manager())
        customizeManager->setEditMode(true);
    m_d->m_form.checkBoxQATOn->setChecked(m_d->m_bar
                                          && m_d->m_bar->quickAccessBarPosition() != RibbonBar::TopPosition);
    m_d->m_form.comboBoxSourceCategory->clear();
    // The first item added to an empty combo box becomes current, and that signal fills the
    // command list through setCurrentCategoryText. No direct call to fillActions is needed.
    m_d->m_form.comboBoxSourceCategory->addItems(m_d->offeredCategories());
    m_d->fillBarList();
    m_d->updateButtons();
}

} // namespace Kavrin
