#pragma once

#include <QAction>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QToolBar;

namespace Kavrin {

class IXmlStreamReader;
class IXmlStreamWriter;
class RibbonBar;
class RibbonPage;
class RibbonGroup;
class RibbonCustomizeManager;
class RibbonCustomizeManagerPrivate;
class RibbonCustomizeStorageReader;

// Dynamic properties that mark what the customization made.
inline constexpr char kvr_widgetCustomProperty[] = "WidgetCustom";
inline constexpr char kvr_widgetCopyProperty[] = "WidgetCopy";
inline constexpr char kvr_pageCustomValue[] = "__kvr_Page_Custom";
inline constexpr char kvr_groupCustomValue[] = "__kvr_Group_Custom";
inline constexpr char kvr_groupCopyValue[] = "__kvr_Group_Copy";
// An action carrying this property with a true value is never customizable.
inline constexpr char kvr_actionInvisibleProperty[] = "__kvr_Action_Invisible";

bool kvr_isCustomPage(const QObject *page);
bool kvr_isCustomGroup(const QObject *group);
bool kvr_isCopyGroup(const QObject *group);

// Identifiers of actions and command categories. Passive: it stores and looks
// up; the manager edits, the commit applies.
class CustomizeEngine : public QObject
{
    Q_OBJECT
public:
    explicit CustomizeEngine(QObject *parent);
    ~CustomizeEngine() override;

    virtual QStringList categories() const;
    virtual void saveState(IXmlStreamWriter *writer) = 0;
    virtual bool restoreState(IXmlStreamReader *reader) = 0;

    void registerAction(QAction *action);
    QString actionId(QAction *action) const;
    QString uniqueActionId(QAction *action) const;
    QList<QAction *> allActions() const;
    QList<QAction *> actionsOfCategory(const QString &category) const;
    void removeActionFromCategory(const QString &category, QAction *action);
    // Files an action under a command category that the customize pages
    // offer ("Choose commands from:"); a destroyed action leaves its categories.
    void addActionToCategory(const QString &category, QAction *action)
    {
        if (!action || category.isEmpty() || m_categoryActions.value(category).contains(action))
            return;
        m_categoryActions[category].append(action);
        connect(action, &QObject::destroyed, this, [this, category, action] {
            removeActionFromCategory(category, action);
        });
    }

protected Q_SLOTS:
    virtual void actionDestroyed();

protected:
    // "[^a-zA-Z0-9_]" replaced by "_", or the object name when there is one;
    // suffixed "_1", "_2", ... when the base is taken.
    static QString uniqueId(const QString &objectName, const QString &text, const QStringList &taken,
                            const char *kind);

    QMap<QString, QAction *> m_actionIds;
    QMap<QString, QList<QAction *>> m_categoryActions;

private:
    Q_DISABLE_COPY_MOVE(CustomizeEngine)
};

// Action lists per tool bar: the quick access bar's commands.
class ToolBarCustomizeEngine : public CustomizeEngine
{
public:
    explicit ToolBarCustomizeEngine(QObject *parent);
    ~ToolBarCustomizeEngine() override;

    void saveState(IXmlStreamWriter *writer) override;
    bool restoreState(IXmlStreamReader *reader) override;

    void addDefaultToolBar(QToolBar *toolBar);
    QToolBar *findDefaultToolBar(const QString &name) const;
    // The tool bars recorded by addDefaultToolBar, in the order recorded.
    QList<QToolBar *> defaultToolBars() const { return m_defaultToolBars; }
    QList<QAction *> defaultToolBarActions(QToolBar *toolBar) const;

protected:
    void saveStateQuickAccessBar(IXmlStreamWriter *writer);
    bool restoreStateQuickAccessBar(IXmlStreamReader *reader);

    QMap<QToolBar *, QList<QAction *>> m_defaultToolBarActions;
    QMap<QToolBar *, QList<QAction *>> m_editToolBarActions;
    // Recording order, so that the document does not follow addresses.
    QList<QToolBar *> m_defaultToolBars;

private:
    Q_DISABLE_COPY_MOVE(ToolBarCustomizeEngine)
    friend class RibbonCustomizeManager;
    friend class RibbonCustomizeManagerPrivate;
    friend class RibbonCustomizeStorageReader;
};

// Pages, groups, their titles, visibility and commands of one ribbon bar:
// identifiers, the default state (the target of "Reset") and the edit state
// (the copy the customize dialog changes).
class RibbonBarCustomizeEngine : public ToolBarCustomizeEngine
{
public:
    RibbonBarCustomizeEngine(QObject *parent, RibbonBar *ribbonBar);
    ~RibbonBarCustomizeEngine() override;

    RibbonBar *ribbonBar() const { return m_ribbonBar; }

    void saveState(IXmlStreamWriter *writer) override;
    bool restoreState(IXmlStreamReader *reader) override;

    void registerPage(RibbonPage *page);
    void registerGroup(RibbonGroup *group);
    QString pageId(RibbonPage *page) const;
    QString groupId(RibbonGroup *group) const;
    QString uniquePageId(RibbonPage *page) const;
    QString uniqueGroupId(RibbonGroup *group) const;
    RibbonPage *findPage(const QString &id) const;
    RibbonGroup *findGroup(const QString &id) const;

    // Default-state lookups, read by the customize pages.
    QString defaultPageTitle(RibbonPage *page) const;
    QString defaultGroupTitle(RibbonGroup *group) const;
    QList<RibbonGroup *> defaultPageGroups(RibbonPage *page) const;
    QList<RibbonPage *> defaultPages() const { return m_defaultPages; }
    QList<RibbonPage *> defaultHiddenPages() const { return m_defaultHiddenPages; }
    QList<RibbonPage *> pagesOfCategory(const QString &category) const;
    // Offers a page, with its default groups and their commands, under a category.
    void setPageCategory(RibbonPage *page, const QString &category) { m_pageCategories.insert(page, category); }

    void addDefaultPages();
    void addDefaultGroups(RibbonPage *page);

    // The commit steps: the edit state onto the bar.
    void commitQuickAccessBar();
    void commitPages();
    void commitGroups();
    void commitCurrentPage();
    // Deletes the pages and groups this edit made and never placed; the
    // defaults and the groups a commit took off their pages stay. The edit
    // lists still name them afterwards: the caller replaces the lists.
    void deleteEditObjects();

protected:
    void saveStatePage(IXmlStreamWriter *writer);
    void saveStateGroup(IXmlStreamWriter *writer, RibbonPage *page);

    RibbonBar *m_ribbonBar;
    QList<RibbonPage *> m_defaultPages;
    QList<RibbonPage *> m_defaultHiddenPages;
    QList<RibbonPage *> m_editPages;
    QList<RibbonPage *> m_editHiddenPages;
    QMap<QString, RibbonPage *> m_pageIds;
    QMap<QString, RibbonGroup *> m_groupIds;
    QMap<RibbonPage *, QString> m_defaultPageTitles;
    QMap<RibbonGroup *, QString> m_defaultGroupTitles;
    QMap<RibbonPage *, QList<RibbonGroup *>> m_defaultPageGroups;
    QMap<RibbonPage *, QString> m_editPageTitles;
    QMap<RibbonGroup *, QString> m_editGroupTitles;
    QMap<RibbonPage *, QList<RibbonGroup *>> m_editPageGroups;
    QMap<RibbonGroup *, QList<QAction *>> m_editGroupActions;
    QMap<RibbonPage *, QString> m_pageCategories;
    // Default groups a commit took off their page: nobody else owns them.
    QList<QPointer<RibbonGroup>> m_detachedGroups;

private:
    Q_DISABLE_COPY_MOVE(RibbonBarCustomizeEngine)
    friend class RibbonCustomizeManager;
    friend class RibbonCustomizeManagerPrivate;
    friend class RibbonCustomizeStorageReader;
};

} // namespace Kavrin
