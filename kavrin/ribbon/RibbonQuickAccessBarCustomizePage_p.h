/*
 * Declares the widgets of the customize page and the object that drives them. The form creates the
 * widgets and holds plain pointers to them, while the private object receives their signals and
 * applies each edit to the customize manager and the visible list. Its item maps must change in
 * step with the lists, since they hold pointers to list items that the lists delete.
 */
#pragma once

// Not part of the family's interface: the "Quick Access Toolbar" page's form,
// its two lists and the maps from list items to commands.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpacerItem;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace Kavrin {

class RibbonBar;
class RibbonCustomizeManager;
class RibbonQuickAccessBarCustomizePage;

// The page's form, built in code; texts in the "RibbonQuickAccessBarCustomizePage" context.
class RibbonQuickAccessBarCustomizePageForm
{
public:
    // Call once, before using a member; the pointers below are null until then. The page and its
    // layouts own what they point to.
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *labelCommandsFrom = nullptr;
    QComboBox *comboBoxSourceCategory = nullptr;
    QLabel *labelCommands = nullptr;
    QListWidget *commandsList = nullptr;
    QCheckBox *checkBoxQATOn = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QSpacerItem *verticalSpacer_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QListWidget *quickAccessBarList = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QSpacerItem *verticalSpacer_3 = nullptr;
    QPushButton *upButton = nullptr;
    QPushButton *downButton = nullptr;
    QSpacerItem *verticalSpacer_4 = nullptr;
};

class RibbonQuickAccessBarCustomizePagePrivate : public QObject
{
    Q_OBJECT
public:
    RibbonQuickAccessBarCustomizePagePrivate(RibbonQuickAccessBarCustomizePage *page, RibbonBar *bar);
    RibbonQuickAccessBarCustomizePage *kvr_p() const { return m_page; }

    void init();
    RibbonCustomizeManager *manager() const;
    QToolBar *quickAccessBar() const;
    QStringList offeredCategories() const;
    void fillActions(const QList<QAction *> &actions);
    // Needs the widgets, so init must have run.
    void fillBarList();
    void updateButtons();
    // The edit-list index of a bar list row; rows and indexes differ when
    // entries without text have no row.
    int editIndex(int row) const;
    // The row item of a command, or null if it has none.
    QListWidgetItem *barItemOf(QAction *action) const;
    void move(int direction);

    RibbonQuickAccessBarCustomizePage *m_page;
    RibbonQuickAccessBarCustomizePageForm m_form;
    // May be null; the lists then have no manager or bar to work with.
    RibbonBar *m_bar;
    // Empty means that the manager's categories are offered.
    QStringList m_categories;
    QString m_separatorText;
    QString m_currentCategory;
    // Null when no source row is selected; the separator row is a real item here.
    QListWidgetItem *m_currentCommand = nullptr;
    QMap<QAction *, QListWidgetItem *> m_commandItems;
    // A null action stands for the separator.
    QMap<QListWidgetItem *, QAction *> m_itemCommands;
    QMap<QAction *, QListWidgetItem *> m_barItems;
    // Has an entry for each visible row, separators included, whereas m_barItems holds commands
    // only.
    QMap<QListWidgetItem *, QAction *> m_itemBars;
    // Set by showEvent; accepted does nothing while it is false.
    bool m_shown = false;

private Q_SLOTS:
    void setCurrentCategoryText(const QString &text);
    void currentCommandChanged(QListWidgetItem *current);
    void currentQTCommandChanged(QListWidgetItem *current);
    void addClicked();
    void removeClicked();
    void resetClicked();
    void upClicked();
    void downClicked();
};

} // namespace Kavrin
