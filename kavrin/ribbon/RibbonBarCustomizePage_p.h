/*
 * Holds the working state behind a ribbon customize page: a plain form object with the widget
 * pointers, and a QObject that edits through them. Two parallel sets of fields track the command
 * source and the ribbon being edited, with a current page, group and command on both sides, and
 * maps leading from tree items to ribbon objects. Form pointers start null, so setupUi has to run
 * before code touches a widget. Tree items and map entries must change together, since the maps
 * hold raw pointers.
 */
#pragma once

// Not part of the family's interface: the "Customize Ribbon" page's form,
// its two trees and the maps from tree items to pages, groups and commands.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace Kavrin {

class RibbonBar;
class RibbonBarCustomizePage;
class RibbonCustomizeManager;
class RibbonGroup;
class RibbonPage;

// The page's form, built in code; texts in the "RibbonBarCustomizePage" context.
class RibbonBarCustomizePageForm
{
public:
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

    // These are plain pointers in a class without a destructor, so destroying the form frees no
    // widget or layout; their lifetime has to come from Qt parenting.
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelCommandsFrom = nullptr;
    QComboBox *comboBoxSourceCategory = nullptr;
    QTreeWidget *treeCommands = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QSpacerItem *verticalSpacer_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelCustomizeRibbon = nullptr;
    QComboBox *switchTabsBox = nullptr;
    QTreeWidget *treeRibbon = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *newTabButton = nullptr;
    QPushButton *newGroupButton = nullptr;
    QPushButton *renameButton = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *labelCustomizations = nullptr;
    QPushButton *resetButton = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QSpacerItem *verticalSpacer_3 = nullptr;
    QPushButton *upButton = nullptr;
    QPushButton *downButton = nullptr;
    QSpacerItem *verticalSpacer_4 = nullptr;
};

class RibbonBarCustomizePagePrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonBarCustomizePagePrivate(RibbonBarCustomizePage *page, RibbonBar *bar);
    RibbonBarCustomizePage *kvr_p() const { return m_page; }

    void init();
    RibbonCustomizeManager *manager() const;
    QStringList offeredCategories() const;

    void setupPageItem(RibbonPage *page);
    void fillPageItem(QTreeWidgetItem *pageItem, RibbonPage *page);
    void fillGroupItem(QTreeWidgetItem *groupItem, RibbonGroup *group, const QList<QAction *> &actions);
    void rebuildRibbonTree();
    void forgetItem(QTreeWidgetItem *item);
    void updateButtons();

    RibbonPage *createNewPage(RibbonPage *source);
    void copyGroups(RibbonPage *source, RibbonPage *target);
    // The tree index and the edit-state index are passed separately, so a caller must work out
    // both and not assume they are equal.
    void insertCommand(RibbonGroup *group, QAction *action, int treePosition, int editPosition);
    QTreeWidgetItem *addGroupCopy(QTreeWidgetItem *pageItem, int treePosition, RibbonPage *page, int editPosition,
                                  RibbonGroup *source, const QList<QAction *> &actions);
    QString displayPageText(RibbonPage *page) const;
    QString displayGroupText(RibbonGroup *group) const;
    void move(int direction);

    // Unlike the item pointers below, this and m_bar have no default value, so the constructor
    // must set them before they are read.
    RibbonBarCustomizePage *m_page;
    RibbonBar *m_bar;
    RibbonBarCustomizePageForm m_form;
    QString m_currentCategory;
    QStringList m_categories;

    QTreeWidgetItem *m_sourcePage = nullptr;
    QTreeWidgetItem *m_sourceGroup = nullptr;
    QTreeWidgetItem *m_sourceCommand = nullptr;
    // QMap sorts pointer keys by address, so iterating gives no tree order; walk the tree when
    // order matters.
    QMap<QTreeWidgetItem *, RibbonPage *> m_sourcePages;
    QMap<QTreeWidgetItem *, RibbonGroup *> m_sourceGroups;
    QMap<QTreeWidgetItem *, QAction *> m_sourceCommands;

    QTreeWidgetItem *m_targetPage = nullptr;
    QTreeWidgetItem *m_targetGroup = nullptr;
    QTreeWidgetItem *m_targetCommand = nullptr;
    // Pages and commands are mapped in both directions, so an insert or removal in one map needs
    // its counterpart in the other. Deleting a QTreeWidgetItem does not clear its entries, which
    // would then dangle.
    QMap<RibbonPage *, QTreeWidgetItem *> m_pageItems;
    QMap<QTreeWidgetItem *, RibbonPage *> m_itemPages;
    // One item per action: inserting the same QAction for a second item replaces the first, while
    // m_itemCommands can keep both.
    QMap<QAction *, QTreeWidgetItem *> m_commandItems;
    QMap<QTreeWidgetItem *, QAction *> m_itemCommands;
    // Groups have no reverse map, so finding the item of a group means searching the values.
    QMap<QTreeWidgetItem *, RibbonGroup *> m_itemGroups;

    QString m_customSuffix;
    bool m_shown = false;

private Q_SLOTS:
    void addClicked();
    void newTabClicked();
    void newGroupClicked();
    void removeClicked();
    void resetClicked();
    void upClicked();
    void downClicked();
    void renameClicked();
    void setCurrentCategoryText(const QString &text);
    void setCurrentTabsText(const QString &text);
    void currentSourceChanged(QTreeWidgetItem *current);
    void currentPageChanged(QTreeWidgetItem *current);
    // The signature matches QTreeWidget::itemChanged, which Qt also emits for changes made in
    // code, such as setText, not just for user edits.
    void itemPageChanged(QTreeWidgetItem *item, int column);
};

} // namespace Kavrin
